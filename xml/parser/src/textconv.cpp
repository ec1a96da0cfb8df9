// Code page 932 tables, built once from the C library's converter.
#include "textconv.h"

#include <iconv.h>

#include <mutex>
#include <vector>

namespace RAVAZ::textconv {

// n counts UTF-16 units, not characters. A high surrogate is joined only with a low surrogate
// directly after it; one standing alone passes on as its own value into the three-byte branch.
std::string toUtf8(const char16_t* p, unsigned long n) {
    std::string out;
    out.reserve(n);
    for (unsigned long i = 0; i < n; ++i) {
        uint32_t cp = p[i];
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < n && p[i + 1] >= 0xDC00 && p[i + 1] <= 0xDFFF) {
            // D83D DE00 gives 0x3D << 10 = 0xF400, plus 0x200, plus 0x10000 = U+1F600. The extra
            // step of i skips the low half, which would otherwise come out a second time.
            cp = 0x10000 + ((cp - 0xD800) << 10) + (p[i + 1] - 0xDC00);
            ++i;
        }
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | cp >> 6));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            // U+3042 becomes E3 81 82: the top four bits go into the lead byte, then six bits into
            // each following byte.
            out.push_back(static_cast<char>(0xE0 | cp >> 12));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | cp >> 18));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

// The lead byte alone decides the length k. A byte that cannot begin a sequence (0x80 to 0xBF, or
// 0xF8 and above) gives one U+FFFD, and reading goes on at the next byte.
std::u16string fromUtf8(const std::string& s) {
    std::u16string out;
    for (size_t i = 0; i < s.size();) {
        unsigned char b = s[i];
        uint32_t cp;
        int k;
        if (b < 0x80)
            cp = b, k = 1;
        else if (b >= 0xC0 && b < 0xE0)
            cp = b & 0x1F, k = 2;
        else if (b >= 0xE0 && b < 0xF0)
            cp = b & 0x0F, k = 3;
        else if (b >= 0xF0 && b < 0xF8)
            cp = b & 0x07, k = 4;
        else
            cp = 0xFFFD, k = 1;
        // A sequence cut short by the end of the text gives a single U+FFFD and ends the
        // conversion, which keeps s[i + j] below inside the string.
        if (i + k > s.size()) {
            out.push_back(0xFFFD);
            break;
        }
        for (int j = 1; j < k; ++j) cp = (cp << 6) | (static_cast<unsigned char>(s[i + j]) & 0x3F);
        i += k;
        if (cp >= 0x10000) {
            // The reverse of the joining in toUtf8: U+1F600 less 0x10000 is 0xF600, whose upper
            // part 0x3D gives D83D and whose lower ten bits 0x200 give DE00.
            out.push_back(static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
    }
    return out;
}

namespace {

struct Tables {
    // Has 0x10000 entries, so a 16-bit code needs no range check; U+FFFD marks a code without a
    // character.
    std::vector<unsigned short> toUni;   // index: one byte, or lead << 8 | trail
    // Also 0x10000 entries; 0 marks a unit without a Shift_JIS form.
    std::vector<unsigned short> toSjis;  // index: UTF-16 unit
};

// The first call fills the tables and call_once holds back other threads until that is done.
// Afterwards they are only read, so no lock is needed.
const Tables& tables() {
    static Tables t;
    static std::once_flag once;
    std::call_once(once, [] {
        // Both tables start as "no mapping", so pairs the converter refuses, or a converter that
        // cannot be opened, still give a defined answer. ASCII and the half-width katakana do not
        // depend on iconv.
        t.toUni.assign(0x10000, 0xFFFD);
        t.toSjis.assign(0x10000, 0);
        for (unsigned b = 0; b < 0x80; ++b) t.toUni[b] = static_cast<unsigned short>(b);
        // The single bytes of the half-width katakana lie in the same order as U+FF61 to U+FF9F:
        // 0xB1 gives 0xFF61 + 0x10 = U+FF71.
        for (unsigned b = 0xA1; b <= 0xDF; ++b)
            t.toUni[b] = static_cast<unsigned short>(0xFF61 + b - 0xA1);
        iconv_t cd = iconv_open("UTF-16LE", "CP932");
        if (cd != reinterpret_cast<iconv_t>(-1)) {
            for (unsigned lead = 0x81; lead <= 0xFC; ++lead) {
                if (!isSjisLead(lead)) continue;
                for (unsigned trail = 0x40; trail <= 0xFC; ++trail) {
                    if (trail == 0x7F) continue;
                    char in[2] = {static_cast<char>(lead), static_cast<char>(trail)};
                    char out[8];
                    char* ip = in;
                    char* op = out;
                    size_t il = 2, ol = sizeof out;
                    // Puts the converter back into its initial state, so a failed pair cannot
                    // influence the next one.
                    iconv(cd, nullptr, nullptr, nullptr, nullptr);
                    // Taken only when both bytes were used up and exactly one UTF-16 unit came
                    // out; otherwise the entry stays U+FFFD.
                    if (iconv(cd, &ip, &il, &op, &ol) != static_cast<size_t>(-1) && il == 0 &&
                        op - out == 2) {
                        // The output is little-endian, low byte first: 82 A0 yields 42 30, stored
                        // as 0x3042 at index 0x82A0.
                        unsigned short u = static_cast<unsigned char>(out[0]) |
                                           static_cast<unsigned char>(out[1]) << 8;
                        t.toUni[lead << 8 | trail] = u;
                    }
                }
            }
            iconv_close(cd);
        }
        cd = iconv_open("CP932", "UTF-16LE");
        if (cd != reinterpret_cast<iconv_t>(-1)) {
            for (unsigned u = 0x80; u < 0x10000; ++u) {
                // Half of a surrogate pair is no character, so these units keep 0.
                if (u >= 0xD800 && u <= 0xDFFF) continue;
                char in[2] = {static_cast<char>(u & 0xFF), static_cast<char>(u >> 8)};
                char out[8];
                char* ip = in;
                char* op = out;
                size_t il = 2, ol = sizeof out;
                iconv(cd, nullptr, nullptr, nullptr, nullptr);
                if (iconv(cd, &ip, &il, &op, &ol) == static_cast<size_t>(-1) || il != 0) continue;
                size_t k = static_cast<size_t>(op - out);
                if (k == 1)
                    t.toSjis[u] = static_cast<unsigned char>(out[0]);
                else if (k == 2)
                    t.toSjis[u] =
                        static_cast<unsigned short>(static_cast<unsigned char>(out[0]) << 8 |
                                                    static_cast<unsigned char>(out[1]));
            }
            iconv_close(cd);
        }
        for (unsigned b = 0; b < 0x80; ++b) t.toSjis[b] = static_cast<unsigned short>(b);
        // Runs after the converter loop, so these fixed values win over whatever iconv gave for
        // U+FF61 to U+FF9F.
        for (unsigned b = 0xA1; b <= 0xDF; ++b)
            t.toSjis[0xFF61 + b - 0xA1] = static_cast<unsigned short>(b);
        if (t.toSjis[0] == 0) t.toSjis[0] = 0;
    });
    return t;
}

}  // namespace

char16_t sjisToUnicode(unsigned code) {
    return tables().toUni[code & 0xFFFF];
}

unsigned short unicodeToSjis(char16_t unit) {
    if (unit == 0) return 0;
    return tables().toSjis[unit];
}

}  // namespace RAVAZ::textconv
