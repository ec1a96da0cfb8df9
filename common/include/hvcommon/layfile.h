// Keyword files (KEY=VALUE lines against a keyword table) and the
// layout-definition file (.lay) built on them.
#pragma once

#include <cstdint>

#include "hvcommon/fileio.h"
#include "hvcommon/layout.h"

extern "C" {

constexpr int HV_KEYWORD_SIZE = 20;
constexpr int HV_MAX_VALUE = 260;  // a value of this many characters or more is refused

enum HVKeywordKind : int32_t { HV_KIND_CHOICE = 1, HV_KIND_TEXT = 2, HV_KIND_NUMBER = 3 };

struct HVKeywordChoice {
    char word[HV_KEYWORD_SIZE];  // empty word ends the list
    int32_t value;
};

struct HVKeywordEntry {
    int32_t number;  // > 0; 0 ends the table
    char keyword[HV_KEYWORD_SIZE];
    int32_t kind;  // HVKeywordKind
    HVKeywordChoice choices[5];
};

// Keyword numbers of the layout-definition file.
enum HVLayoutKeyword : int32_t {
    HV_KEY_LAYOUT_VER = 1,
    HV_KEY_LAYOUT_NAME,
    HV_KEY_RECORD_NAME,
    HV_KEY_IN_DTYPE,
    HV_KEY_OUT_DTYPE,
    HV_KEY_IN_RECLENG,
    HV_KEY_OUT_RECLENG,
    HV_KEY_IN_NULLDSP,
    HV_KEY_OUT_NULLDSP,
    HV_KEY_IN_EUCKANA,
    HV_KEY_OUT_EUCKANA,
    HV_KEY_IN_NONREVERSE,
    HV_KEY_OUT_NONREVERSE,
    HV_KEY_IN_NULLEND,
    HV_KEY_ITEM_COUNT,
    HV_KEY_ITEM,
    HV_KEY_LAYOUT_COUNT,
    HV_KEY_MLAYOUT_NAME,
    HV_KEY_COMP_CONDITION,
    HV_KEY_COMP_MIN,
    HV_KEY_COMP_MAX,
    HV_KEY_MIN_RECLENG,
    HV_KEY_MOUT_RECLENG,
};

// Format versions of the layout-definition file.
constexpr int HV_LAYOUT_VERSION = 7;
constexpr int HV_LAYOUT_OLD_VERSION = 6;

// The layout keyword table (23 entries and the end entry).
const HVKeywordEntry* HVGetLayoutKeywords();

// key and value must hold HV_MAX_LINE + 1 bytes.
int HVReadKeyValueLine(void* hwnd, HVFileBlock* file, char* key, char* value);
// text must hold HV_MAX_VALUE bytes.
int HVReadKeywordLine(void* hwnd, HVFileBlock* file, const HVKeywordEntry* table, int32_t* number,
                      char* text, int32_t* value);
int HVWriteKeyValueLine(void* hwnd, HVFileBlock* file, int section, const char* key,
                        const char* value);
int HVWriteKeywordLine(void* hwnd, HVFileBlock* file, const HVKeywordEntry* table, int32_t number,
                       const char* text, int32_t value);

int HVReadLayoutFile(void* hwnd, const char* path, tagMLAYOUT* mlayout);
int HVReadSingleLayoutFile(void* hwnd, const char* path, tagLAYOUT* layout);
// The single-layout reader with stricter rules (flags below, 0 = the reader
// above): the record editor reads its layouts this way.
constexpr int HV_READ_FAIL_ON_BAD_LINE = 1;  // an unreadable line fails the file
constexpr int HV_READ_VERSION_ANYWHERE = 2;  // LAYOUT-VER may come after other keywords
int HVReadSingleLayoutFileAs(void* hwnd, const char* path, tagLAYOUT* layout, int flags);
int HVWriteLayoutFile(void* hwnd, const char* path, const tagMLAYOUT* mlayout);
int HVWriteOldLayoutFile(void* hwnd, const char* path, const tagLAYOUT* layout);
// The header lines of layout from LAYOUT-VER (written as version) to the
// keyword last, into a file open for writing; names are cut to 60 bytes,
// never inside a double-byte character. 0, or -1 after the failure was shown.
int HVWriteLayoutHeader(void* hwnd, HVFileBlock* file, const tagLAYOUT* layout, int32_t version,
                        int32_t last);

// ITEM line reader and writer. oldFormat: the file is of a version below 2.
// HVParseItemLine returns 0, or -1 when a number in the line has more than five digits.
int HVParseItemLine(const char* text, tagLAYITEM* item, int oldFormat = 0);
int HVParseItemAttr(const HVFieldBlock* fields, tagLAYATTR* part, int oldFormat = 0);
// text must hold HV_MAX_FIELDS * HV_FIELD_SIZE bytes.
void HVFormatItemLine(const tagLAYITEM* item, char* text);
void HVFormatItemAttr(const tagLAYATTR* part, HVFieldBlock* fields);

}  // extern "C"
