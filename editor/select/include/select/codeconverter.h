// The record editor's character-code converters.
//
// A converter (`CodeConverter`, the item-conversion library's LHCodeTable)
// holds the tables of one direction between two codes: file code to display
// code and back, and the UCS-2 pair of a Unicode file. CreateCodeConverter
// builds one by one of four means, chosen by the pair of codes:
//   1. the outside library codeconv (iconv interface) when the request asks
//      for it: it converts the whole code space of the non-Unicode side once;
//   2. Shift-JIS <-> a Unicode code: the platform's code page 932;
//   3. a code named by its code ID, or EBCDIC <-> Unicode: a code table file
//      "<name><name>.TBL" in the table folder;
//   4. the built-in rules (single-byte tables, and the Shift-JIS / EUC /
//      EBCDIC double-byte arithmetic shared with the conversion engine).
// A user definition table may then override single mappings.
//
// A converter and its tables are zeroed heap blocks like the tables of the
// core's BuildCodeTable: FreeCodeConverter releases one, and so does the
// document when a converter sits in a slot of its context.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "recaccess/codetable.h"

namespace editor {

using CodeConverter = LHCodeTable;

// Code identifiers of a request.
enum : int32_t {
    kCodeSjis = 0,
    kCodeEuc = 1,
    kCodeEbcdic = 2,
    kCodeUcs2Le = 3,
    kCodeJis = 4,
    kCodeKvf = 5,
    kCodeUcs2Be = 6,
    kCodeUcs2Le2 = 7,
    kCodeUtf8 = 8,
    kCodeById = 9,  // a code of a code table file, named by its code ID
};

struct CodeConvRequest {
    int32_t source = 0;
    int32_t target = 0;
    int32_t iconv = 0;          // non-zero: build through codeconv
    std::string sourceKeyword;  // codeconv keywords
    std::string targetKeyword;
    std::string sourceCodeId;  // 1 to 4 characters, for identifier 9
    std::string targetCodeId;
    std::string tableFolder;    // empty or ending in a path separator
    std::string userTablePath;  // empty: no user definition table
};

// Why a converter could not be built; FormatConvError gives the text.
struct ConvErrorBlock {
    int32_t code = 0;    // 101 ... 900 (see FormatConvError)
    int32_t number = 0;  // system error, library error or line number
    char text1[260] = {};
    char text2[260] = {};
};

// A user definition table line may hold this many bytes; a longer one is a
// syntax error (502) of its line.
inline constexpr std::size_t kUserTableLineMax = 4096;

// A new converter, or null with the error block filled.
CodeConverter* CreateCodeConverter(const CodeConvRequest& request, ConvErrorBlock* error);
// Frees the tables that exist and the converter; null is accepted.
void FreeCodeConverter(CodeConverter* converter);
// The message text of the block, cut to size - 1 bytes.
void FormatConvError(const ConvErrorBlock& error, char* buffer, std::size_t size);

}  // namespace editor
