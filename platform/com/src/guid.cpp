/*
 * Converts GUIDs to and from their braced text form, and text between UTF-16 and UTF-8.
 * GuidToString and GuidFromString do the work on narrow strings, and the wide COM functions wrap
 * them, adding their own buffer checks and result codes. The two text converters never fail:
 * malformed input becomes U+FFFD. The functions keep no state between calls.
 */
#include <atomic>
#include <cstdio>

#include "platform/com/types.h"

namespace plat {

std::string GuidToString(REFGUID g) {
    // The text is always 38 characters, 39 with its terminator.
    char buf[40];
    std::snprintf(buf, sizeof buf, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
                  unsigned(g.Data1), unsigned(g.Data2), unsigned(g.Data3), g.Data4[0], g.Data4[1],
                  g.Data4[2], g.Data4[3], g.Data4[4], g.Data4[5], g.Data4[6], g.Data4[7]);
    return buf;
}

namespace {

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Does no bounds check of its own: the caller must know that pos + digits lies inside text. out is
// written on success alone.
bool readHex(std::string_view text, std::size_t pos, std::size_t digits, std::uint64_t* out) {
    std::uint64_t v = 0;
    for (std::size_t i = 0; i < digits; ++i) {
        const int d = hexValue(text[pos + i]);
        if (d < 0) return false;
        v = v * 16 + static_cast<unsigned>(d);
    }
    *out = v;
    return true;
}

}  // namespace

// Accepts exactly the 38-character form with braces and dashes. The fixed length makes every
// readHex below stay in range, the last one reading positions 35 and 36. guid is untouched on
// failure and may be null for a mere check.
bool GuidFromString(std::string_view t, GUID* guid) {
    if (t.size() != 38 || t[0] != '{' || t[37] != '}' || t[9] != '-' || t[14] != '-' ||
        t[19] != '-' || t[24] != '-')
        return false;
    std::uint64_t v = 0;
    GUID g{};
    if (!readHex(t, 1, 8, &v)) return false;
    g.Data1 = static_cast<std::uint32_t>(v);
    if (!readHex(t, 10, 4, &v)) return false;
    g.Data2 = static_cast<std::uint16_t>(v);
    if (!readHex(t, 15, 4, &v)) return false;
    g.Data3 = static_cast<std::uint16_t>(v);
    // Where the two digits of each Data4 byte start; the step from 22 to 25 passes over the dash
    // at 24.
    static const std::size_t bytePos[8] = {20, 22, 25, 27, 29, 31, 33, 35};
    for (int i = 0; i < 8; ++i) {
        if (!readHex(t, bytePos[i], 2, &v)) return false;
        g.Data4[i] = static_cast<std::uint8_t>(v);
    }
    if (guid) *guid = g;
    return true;
}

// The count returned includes the terminator, so success is 39 and a smaller buffer gets 0 with
// nothing written.
int StringFromGUID2(REFGUID guid, LPOLESTR buffer, int cchMax) {
    if (buffer == nullptr || cchMax < 39) return 0;
    const std::string text = GuidToString(guid);
    for (std::size_t i = 0; i < text.size(); ++i) buffer[i] = static_cast<OLECHAR>(text[i]);
    buffer[text.size()] = 0;
    return static_cast<int>(text.size() + 1);
}

HRESULT CLSIDFromString(LPCOLESTR text, CLSID* clsid) {
    if (clsid == nullptr) return E_INVALIDARG;
    if (text == nullptr) {
        *clsid = GUID_NULL;
        return S_OK;
    }
    std::string narrow;
    // Stopping at 40 characters is enough to tell that a text is too long, since GuidFromString
    // refuses any length but 38.
    for (std::size_t i = 0; text[i] && i < 40; ++i) {
        if (text[i] > 0x7F) return CO_E_CLASSSTRING;
        narrow += static_cast<char>(text[i]);
    }
    return GuidFromString(narrow, clsid) ? S_OK : CO_E_CLASSSTRING;
}

HRESULT IIDFromString(LPCOLESTR text, IID* iid) {
    const HRESULT hr = CLSIDFromString(text, iid);
    // Same parsing, but a malformed text is reported here as a bad argument and not as a bad class
    // string.
    return hr == CO_E_CLASSSTRING ? E_INVALIDARG : hr;
}

std::string Utf16ToUtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        std::uint32_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            // Each half carries ten bits: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 =
            // 0x1F600. The extra step of i passes over the second half.
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = 0xFFFD;
        }
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::u16string Utf8ToUtf16(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const unsigned char b = static_cast<unsigned char>(text[i]);
        std::uint32_t c = 0xFFFD;
        std::size_t len = 1;
        if (b < 0x80) {
            c = b;
        } else {
            std::size_t need = (b & 0xE0) == 0xC0   ? 2
                               : (b & 0xF0) == 0xE0 ? 3
                               : (b & 0xF8) == 0xF0 ? 4
                                                    : 0;
            if (need != 0 && i + need <= text.size()) {
                // Keeps the payload bits of the lead byte: five for a length of 2, four for 3,
                // three for 4. E2 82 AC starts with 2, then becomes 0x82 and 0x20AC.
                std::uint32_t v = b & (0xFF >> (need + 1));
                bool ok = true;
                for (std::size_t k = 1; k < need && ok; ++k) {
                    const unsigned char cb = static_cast<unsigned char>(text[i + k]);
                    ok = (cb & 0xC0) == 0x80;
                    v = v << 6 | (cb & 0x3F);
                }
                static const std::uint32_t minimum[5] = {0, 0, 0x80, 0x800, 0x10000};
                // Refuses overlong forms, values past the Unicode range and encoded surrogates. C0
                // 80 decodes to 0, below the minimum of 0x80 for two bytes. On refusal len stays
                // 1, so decoding resumes at the very next byte and C0 80 yields two U+FFFD.
                if (ok && v >= minimum[need] && v <= 0x10FFFF && !(v >= 0xD800 && v <= 0xDFFF)) {
                    c = v;
                    len = need;
                }
            }
        }
        i += len;
        if (c >= 0x10000) {
            c -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (c >> 10));
            out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
        } else {
            out += static_cast<char16_t>(c);
        }
    }
    return out;
}

}  // namespace plat
