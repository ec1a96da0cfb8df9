// The analyzer error list: the text file that all passes append their
// source errors to.
#pragma once

#include <cstdint>
#include <string>

#include "analyzer/memory.h"

namespace ana {

struct ErrorRecord {
    char* fileName;
    int32_t line;
    char* word;
    uint32_t code;
    ErrorRecord* next;
};

// The code of a source whose nesting overflows the parser's stack; its line
// names the word like a syntax error.
inline constexpr uint32_t kErrorNestingTooDeep = 7;

const char* ErrorMessageText(uint32_t code);
ErrorRecord* NewErrorRecord(const char* fileName, int32_t line, uint32_t code, const char* word,
                            TextBuffer* text);
void AppendErrorRecord(ErrorRecord** first, ErrorRecord** last, ErrorRecord* record);

struct DateTime {
    int year, month, day, weekday, hour, minute, second;
};
DateTime CurrentDateTime();

// "Parlenta V40L10  <name>  <Day>, MM/DD/YYYY hh:mm:ss" (no line end).
std::string ErrorListHeader(const char* sourcePath, const DateTime& when);
// The word of a message with the pass-1 escapes undone, at most 80 bytes.
std::string DecodeErrorWord(const char* word);
// A plain word in the escaped form DecodeErrorWord reads back unchanged (for
// words that were never escaped, such as pass 3's token texts).
std::string EncodeErrorWord(const char* word);
// The text of one record's line (no line end).
std::string ErrorRecordLine(const ErrorRecord* record);

// Opens the list with the C run-time mode ("a" or "w"), writes the header
// when asked and every record's line. A failing open or write is the fatal
// file-access error.
void WriteErrorList(const char* path, const char* mode, bool header, const char* sourcePath,
                    const ErrorRecord* first);

// Line end of the suite's own text files.
inline constexpr const char* kLineEnd = "\r\n";

}  // namespace ana
