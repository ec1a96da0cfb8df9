// Text-file conversions of the layout analysis and the small Unicode
// helpers of the editor.
//
// The layout analysis turns a COBOL source kept in EUC or in Unicode into
// the system code page (CP932) before it analyses it. The two file
// converters never show anything: they return 1 on success, or 0 with the
// failing side (1 the input file, 0 the output file), the name of the
// failed call ("CreateFile", "ReadFile", "SetFilePointer", "WriteFile",
// "CloseHandle") and the system error number, for the caller to report.
//
// Lines are read in pieces of at most 4,096 bytes up to a line feed; a CR
// just before the line feed is dropped; a longer line is written in pieces
// (each followed by the line end), never cut inside a character. lineEnds: 2
// writes a CR after each line, 1 an LF, 3 both.
//
// The other helpers are shared with the rest of the suite: byte order and
// UCS-2/UTF-8 (itemconv/codeconv.h: Ucs2Length, SwapUcs2Bytes, Ucs2ToUtf8,
// Utf8ToUcs2) and hexadecimal text (hvcommon/fileio.h: HVHexToBytes,
// HVBytesToHex).
#pragma once

#include <cstdint>
#include <string>

namespace editor {

// The form of a Unicode text without a byte-order mark.
enum UnicodeForm { kUcs2BigEndian = 2, kUcs2LittleEndian = 3, kUtf8 = 4 };

struct TextConvertFailure {
    int side = 0;      // 1 the input file, 0 the output file
    std::string call;  // the failed call
    std::uint32_t error = 0;
};

// A Unicode text file to CP932 lines. The input's byte-order mark (FF FE,
// FE FF, EF BB BF) decides its form; without one defaultForm applies (0
// counts as UCS-2 big-endian).
int ConvertUnicodeTextFile(const std::string& input, const std::string& output,
                           TextConvertFailure* failure, int lineEnds, int defaultForm);

// An EUC text file to Shift-JIS lines (EucToSjisLine).
int ConvertEucTextFile(const std::string& input, const std::string& output,
                       TextConvertFailure* failure, int lineEnds);

// EUC text (up to its zero byte) to Shift-JIS. A character is written only
// when it and the terminating zero still fit: 1 when the whole text was
// converted, 0 when the output became full. The output always ends with a
// zero byte (outputSize >= 1). Double-byte characters take the conversion
// engine's EUC to Shift-JIS table; 0x8E with a byte gives that byte; an
// unpaired lead byte, a 0x8E at the end and the three-byte prefix 0x8F give
// '_' (the bytes after them are taken on their own); a lone LF becomes CR LF.
int EucToSjisLine(const char* text, char* output, std::size_t outputSize);

// One line of length bytes in form (UCS-2 of either order, or UTF-8) to
// CP932 with a terminating zero: 1, or 0 when it does not fit outputSize.
int UnicodeLineToAnsi(const std::uint8_t* line, std::size_t length, char* output,
                      std::size_t outputSize, int form);

}  // namespace editor
