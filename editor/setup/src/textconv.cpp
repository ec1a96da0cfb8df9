// Text-file conversions of the layout analysis (see textconv.h).
#include "setup/textconv.h"

#include <cstring>
#include <memory>
#include <vector>

#include "convcodes/codetables.h"
#include "itemconv/codeconv.h"
#include "platform/codepage.h"
#include "platform/files.h"
#include "platform/syserror.h"

namespace editor {

namespace {

// Rewrites a text file line by line: EUC text becomes Shift-JIS, and UTF-8 or UCS-2 text goes
// through UTF-16 to a byte string. ConvertLines reads up to kPiece bytes, looks for the first line
// feed, converts what lies before it and seeks back to the byte after it for the next read. The
// two file functions differ in the source kind they hand over; the two line functions do the
// converting. Files keeps both handles and the first failure, and once the input is open each exit
// goes through Finish, which closes them and gives the result.
constexpr std::size_t kPiece = 4096;

// The conversion engine's EUC to Shift-JIS context, built once.
const CodeConvContext* EucToSjisContext() {
    // Built at the first call and kept until the program ends. EucToSjisLine copes with a null
    // context by writing '_' for each double-byte character.
    static const std::unique_ptr<CodeConvContext, void (*)(CodeConvContext*)> context = [] {
        CodeConvRequest request{};
        request.inIndex = kCodeIndexEuc;
        request.outIndex = kCodeIndexAscii;
        CodeConvError error{};
        return std::unique_ptr<CodeConvContext, void (*)(CodeConvContext*)>(
            CreateCodeConvContext(&request, &error), FreeCodeConvContext);
    }();
    return context.get();
}

bool IsEucDoubleByte(unsigned char b) {
    return b >= 0xA1 && b <= 0xFE;
}

// The length of the leading part of an EUC piece that ends on a character
// boundary (a piece cut by the read size may end inside a character).
std::size_t EucWholeLength(const unsigned char* p, std::size_t n) {
    // A lone lead byte at the very end, or a 0x8E or 0x8F sequence running past it, is left for
    // the next read. Other bytes count as one, so broken text cannot stall the walk.
    std::size_t i = 0;
    while (i < n) {
        std::size_t size = 1;
        if (IsEucDoubleByte(p[i]) && i + 1 < n && IsEucDoubleByte(p[i + 1]))
            size = 2;
        else if (IsEucDoubleByte(p[i]) && i + 1 == n)
            return i;
        else if (p[i] == 0x8E)
            size = 2;
        else if (p[i] == 0x8F)
            size = 3;
        if (i + size > n) return i;
        i += size;
    }
    return n;
}

// The same for UTF-8: never cut before a continuation byte.
std::size_t Utf8WholeLength(const unsigned char* p, std::size_t n) {
    // Steps back over continuation bytes to the lead byte. For n = 4096 and a piece ending in E3
    // 81, i becomes 4095; the lead byte asks for 3 bytes, only 2 are there, and 4094 is returned.
    // As n - 4 is unsigned, n must be at least 4; the caller passes only full pieces.
    std::size_t i = n;
    while (i > 0 && i > n - 4 && (p[i - 1] & 0xC0) == 0x80) --i;
    if (i == 0 || i <= n - 4) return n;  // no sequence to keep whole
    const unsigned char lead = p[i - 1];
    const std::size_t want = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    return n - (i - 1) >= want ? n : i - 1;
}

enum class Source { kEuc, kUnicode };

struct Files {
    plat::File in, out;
    TextConvertFailure* failure;
    bool failed = false;

    // Only the first failure is recorded, so a later failing close cannot hide the cause. It must
    // follow the failing call directly, because it reads the last error.
    int Fail(int side, const char* call) {
        if (!failed && failure) {
            failure->side = side;
            failure->call = call;
            failure->error = plat::last_error();
        }
        failed = true;
        return 0;
    }
    // Both files are closed; a failed close counts only when nothing failed before.
    int Finish() {
        const bool inClosed = in.close();
        if (!inClosed && !failed) Fail(1, "CloseHandle");
        const bool outClosed = out.close();
        if (!outClosed && !failed) Fail(0, "CloseHandle");
        return failed ? 0 : 1;
    }
};

int ConvertLines(const std::string& input, const std::string& output, TextConvertFailure* failure,
                 int lineEnds, Source source, int defaultForm) {
    Files f{{}, {}, failure};
    if (!f.in.open_read(input)) return f.Fail(1, "CreateFile");
    if (!f.out.create(output)) {
        f.Fail(0, "CreateFile");
        return f.Finish();
    }
    // Other values, such as the 0 passed for EUC, become big-endian. A mark at the start of a
    // Unicode file overrides the form chosen here.
    int form =
        defaultForm == kUcs2LittleEndian || defaultForm == kUtf8 ? defaultForm : kUcs2BigEndian;
    std::int64_t position = 0;
    if (source == Source::kUnicode) {
        unsigned char mark[3] = {};
        const std::int64_t got = f.in.read(mark, sizeof mark);
        if (got < 0) {
            f.Fail(1, "ReadFile");
            return f.Finish();
        }
        if (got >= 2 && mark[0] == 0xFF && mark[1] == 0xFE) {
            form = kUcs2LittleEndian, position = 2;
        } else if (got >= 2 && mark[0] == 0xFE && mark[1] == 0xFF) {
            form = kUcs2BigEndian, position = 2;
        } else if (got == 3 && mark[0] == 0xEF && mark[1] == 0xBB && mark[2] == 0xBF) {
            form = kUtf8, position = 3;
        }
        // The probe has read up to three bytes, so the file goes back to just behind the mark, or
        // to 0 when there is none.
        if (f.in.seek(position) < 0) {
            f.Fail(1, "SetFilePointer");
            return f.Finish();
        }
    }
    const bool ucs2 = source == Source::kUnicode && form != kUtf8;
    const std::size_t unit = ucs2 ? 2 : 1;
    std::string lineEnd;
    if (lineEnds & 2) lineEnd += '\r';
    if (lineEnds & 1) lineEnd += '\n';
    std::vector<unsigned char> piece(kPiece);
    // EucToSjisLine writes at most two bytes for one, so a full piece needs up to 8192 bytes and a
    // terminator.
    std::vector<char> text(2 * kPiece + 2);
    for (;;) {
        const std::int64_t got = f.in.read(piece.data(), kPiece);
        if (got < 0) return f.Fail(1, "ReadFile"), f.Finish();
        if (got == 0) break;
        const std::size_t n = static_cast<std::size_t>(got);
        std::size_t length = n, next = n;
        bool lineFound = false;
        // Steps by whole units: the big-endian bytes 30 00 0A 05 hold 00 0A across two characters,
        // which is no line feed.
        for (std::size_t i = 0; i + unit <= n; i += unit) {
            const bool lf =
                ucs2 ? (form == kUcs2LittleEndian ? piece[i] == 0x0A && piece[i + 1] == 0
                                                  : piece[i] == 0 && piece[i + 1] == 0x0A)
                     : piece[i] == 0x0A;
            if (!lf) continue;
            lineFound = true;
            length = i;
            next = i + unit;
            const bool cr = length >= unit &&
                            (ucs2 ? (form == kUcs2LittleEndian
                                         ? piece[length - 2] == 0x0D && piece[length - 1] == 0
                                         : piece[length - 2] == 0 && piece[length - 1] == 0x0D)
                                  : piece[length - 1] == 0x0D);
            if (cr) length -= unit;
            break;
        }
        if (!lineFound && n == kPiece) {
            // A line longer than a piece: written in pieces of whole characters.
            const std::size_t whole = source == Source::kEuc ? EucWholeLength(piece.data(), n)
                                      : form == kUtf8        ? Utf8WholeLength(piece.data(), n)
                                                             : n;
            // A length of 0 would leave the position where it is and read the same piece again
            // without end.
            if (whole > 0) length = next = whole;
        }
        // With "ab\r\ncd\r\n" the first read finds the line feed at 3, so length is 2 and next is
        // 4; the file goes back to 4 and the following read starts with "cd".
        position += static_cast<std::int64_t>(next);
        if (next != n && f.in.seek(position) < 0) return f.Fail(1, "SetFilePointer"), f.Finish();
        int ok;
        if (source == Source::kEuc) {
            const std::string line(reinterpret_cast<const char*>(piece.data()), length);
            ok = EucToSjisLine(line.c_str(), text.data(), text.size());
        } else {
            ok = UnicodeLineToAnsi(piece.data(), length, text.data(), text.size(), form);
        }
        if (!ok) {
            // Set before Fail, which records the last error: a full buffer is found by the line
            // converters' own size tests, not by a system call.
            plat::set_last_error(122);  // the converted line does not fit
            return f.Fail(1, "WideCharToMultiByte"), f.Finish();
        }
        // The line end follows every piece, so parts of an overlong line and a last line without a
        // line feed get one too.
        const std::string converted = std::string(text.data()) + lineEnd;
        if (!f.out.write(converted)) return f.Fail(0, "WriteFile"), f.Finish();
    }
    return f.Finish();
}

}  // namespace

int ConvertUnicodeTextFile(const std::string& input, const std::string& output,
                           TextConvertFailure* failure, int lineEnds, int defaultForm) {
    return ConvertLines(input, output, failure, lineEnds, Source::kUnicode, defaultForm);
}

int ConvertEucTextFile(const std::string& input, const std::string& output,
                       TextConvertFailure* failure, int lineEnds) {
    return ConvertLines(input, output, failure, lineEnds, Source::kEuc, 0);
}

int EucToSjisLine(const char* text, char* output, std::size_t outputSize) {
    const CodeConvContext* table = EucToSjisContext();
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    std::size_t at = 0;
    auto put = [&](std::initializer_list<unsigned char> bytes) {
        // Takes a character whole or not at all, and keeps one byte free for the terminator.
        if (at + bytes.size() + 1 > outputSize) return false;
        for (unsigned char b : bytes) output[at++] = static_cast<char>(b);
        return true;
    };
    bool whole = true;
    while (*p && whole) {
        const unsigned char c = *p;
        if (IsEucDoubleByte(c) && IsEucDoubleByte(p[1])) {
            // The table holds two output bytes for each pair: A4 A2 is pair 42146 and starts at
            // 84292.
            const std::size_t entry = 2 * (static_cast<std::size_t>(c) * 256 + p[1]);
            whole =
                table ? put({table->doubleOut[entry], table->doubleOut[entry + 1]}) : put({'_'});
            p += whole ? 2 : 0;
        } else if (IsEucDoubleByte(c) || c == 0x8F || (c == 0x8E && p[1] == 0)) {
            whole = put({'_'});
            p += whole ? 1 : 0;
        } else if (c == 0x8E) {
            // The byte after 0x8E is a half-width katakana, which has the same value in Shift-JIS.
            whole = put({p[1]});
            p += whole ? 2 : 0;
        } else if (c == '\r' && p[1] == '\n') {
            whole = put({'\r', '\n'});
            p += whole ? 2 : 0;
        } else if (c == '\n') {
            whole = put({'\r', '\n'});
            p += whole ? 1 : 0;
        } else {
            whole = put({c});
            p += whole ? 1 : 0;
        }
    }
    // A full buffer still leaves a terminated text, cut before the character that did not fit.
    if (outputSize > 0) output[at] = '\0';
    return whole ? 1 : 0;
}

int UnicodeLineToAnsi(const std::uint8_t* line, std::size_t length, char* output,
                      std::size_t outputSize, int form) {
    std::u16string wide;
    if (form == kUtf8) {
        const int n = static_cast<int>(strnlen(reinterpret_cast<const char*>(line), length));
        wide.resize(65534);
        const int units =
            plat::multibyte_to_wide(plat::kCpUtf8, reinterpret_cast<const char*>(line), n,
                                    wide.data(), static_cast<int>(wide.size()));
        wide.resize(units > 0 ? static_cast<std::size_t>(units) : 0);
    } else {
        // Drops an odd last byte: a length of 5 becomes 4.
        const auto bytes = static_cast<std::int32_t>(length & ~std::size_t{1});
        std::vector<std::uint8_t> units(line, line + bytes);
        if (form != kUcs2LittleEndian)
            itemconv::SwapUcs2Bytes(units.data(), units.data(), bytes, 0);
        const std::int32_t used = itemconv::Ucs2Length(units.data(), bytes);
        for (std::int32_t i = 0; i + 1 < used; i += 2)
            wide.push_back(static_cast<char16_t>(units[i] | (units[i + 1] << 8)));
    }
    const std::string ansi = plat::from_utf16(wide);
    // Unlike EucToSjisLine, this writes nothing when the text does not fit.
    if (ansi.size() + 1 > outputSize) return 0;
    std::memcpy(output, ansi.data(), ansi.size());
    output[ansi.size()] = '\0';
    return 1;
}

}  // namespace editor
