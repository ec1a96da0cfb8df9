// Record layouts in memory: one layout (a header of per-file settings and an
// array of items) and a multi-layout (several layouts, each chosen for a record
// by its selection condition).
//
// These are plain fixed-layout records, copied byte for byte and exchanged
// between the conversion-side libraries. Item arrays, entry arrays and the
// first-item index are blocks of HVGlobalAlloc; whoever holds a layout owns
// the blocks it points to.
#pragma once

#include <cstdint>

extern "C" {

constexpr int HV_NAME_SIZE = 61;      // names: 60 characters and a zero
constexpr int HV_COMPARE_SIZE = 128;  // compare texts: 127 characters and a zero
constexpr int HV_MAX_ITEMS = 3000;
constexpr int HV_MAX_LEVEL = 7;

// Data types of a layout side.
enum HVDataType : int32_t { HV_DTYPE_DATA = 0, HV_DTYPE_CSV = 1, HV_DTYPE_XML = 2 };
// Sign kinds of an attribute part.
enum HVSignKind : int32_t {
    HV_SIGN_NONE = 0,
    HV_SIGN_SIGNED = 1,
    HV_SIGN_LEADING = 2,
    HV_SIGN_TRAILING = 3,
    HV_SIGN_LEADING_SEPARATE = 4,
    HV_SIGN_TRAILING_SEPARATE = 5
};
// Selection-condition kinds of a multi-layout entry.
enum HVConditionKind : uint8_t {
    HV_COND_NONE = 0,
    HV_COND_EQ = 1,
    HV_COND_NOT = 2,
    HV_COND_OTHER = 3
};

// One side (input or output) of an item.
struct tagLAYATTR {
    char attribute;    // converter letter, '-' = absent on this side, 0 on a repetition line
    int32_t sign;      // HVSignKind
    int32_t position;  // relative position from 1; 0 for CSV and XML sides
    int32_t length;    // area length in bytes
    int32_t digits;    // total digits, 0..18
    int32_t decimals;  // digits after the decimal point
    int32_t quote;     // 1 = quoted in CSV form
};

struct tagLAYITEM {
    int16_t level;            // nesting level inside repetition groups, 0..7
    char name[HV_NAME_SIZE];  // item name
    int32_t groupItems;       // repetition line: ordinary items the group covers
    int32_t repetitions;      // 0 ordinary item, 1..32767 repetition line
    tagLAYATTR in;            // input side
    tagLAYATTR out;           // output side
    int32_t inputCheck;       // check the input value
    int32_t noConversion;     // output the data without converting it
    int32_t fixedOutput;      // output in a fixed length
    int32_t zeroSuppress;     // suppress zeros
    int32_t nullMode;         // 0, 1 "I" or 2 "N"
    int32_t extendFlag;       // the EXTEND byte is set
    uint8_t extendByte;
    char maskMark;  // 'M' = masked
    char xmlTag;    // 0 start and end tag, 'A' attribute, 'E' empty tag, 'N' none
};

struct tagLAYOUT {
    char layoutName[HV_NAME_SIZE];
    char recordName[HV_NAME_SIZE];
    int32_t inDataType;
    int32_t inRecLength;
    int32_t outDataType;
    int32_t outRecLength;
    int32_t inNullDisplay;
    int32_t outNullDisplay;
    int32_t inEucKana;
    int32_t outEucKana;
    int32_t inNonReverse;
    int32_t outNonReverse;
    int32_t inNullEnd;
    int32_t itemCount;
    tagLAYITEM* items;
};

struct tagMLAYOUTITEM {
    uint8_t condKind;  // HVConditionKind
    int32_t condPosition;
    int32_t condLength;
    char name[HV_NAME_SIZE];
    char minimum[HV_COMPARE_SIZE];
    char maximum[HV_COMPARE_SIZE];
    tagLAYOUT layout;
};

struct tagMLAYOUT {
    int32_t count;
    int32_t totalItems;
    int32_t* firstItem;  // per entry: the number of items of the entries before it
    tagMLAYOUTITEM* entries;
};

static_assert(sizeof(tagLAYATTR) == 28);
static_assert(sizeof(tagLAYITEM) == 156);

int HVFreeLayItems(void* hwnd, tagLAYOUT* layout);
int HVInitMLayout(void* hwnd, tagMLAYOUT* mlayout);
int HVFreeMLayout(void* hwnd, tagMLAYOUT* mlayout);
int HVResizeMLayout(void* hwnd, tagMLAYOUT* mlayout, int32_t newCount);
int HVInsertMLayoutItem(void* hwnd, tagMLAYOUT* mlayout, const tagMLAYOUTITEM* entry,
                        int32_t index);
// Removes entry index and releases its item array.
int HVDeleteMLayoutItem(void* hwnd, tagMLAYOUT* mlayout, int32_t index);
int HVIndexMLayout(void* hwnd, tagMLAYOUT* mlayout);

// Side exchanges over every entry of a multi-layout.
int HVSwapMLayoutSides(void* hwnd, tagMLAYOUT* mlayout);
int HVCopyMLayoutInToOut(void* hwnd, tagMLAYOUT* mlayout);
int HVCopyMLayoutOutToIn(void* hwnd, tagMLAYOUT* mlayout);

// Exported by name from every deliverable that links this library.
__attribute__((visibility("default"))) int LayoutToMultiLayout(void* hwnd, tagMLAYOUT* mlayout,
                                                               const tagLAYOUT* layout,
                                                               int32_t index);
__attribute__((visibility("default"))) int MultiLayoutToLayout(void* hwnd,
                                                               const tagMLAYOUT* mlayout,
                                                               tagLAYOUT* layout, int32_t index);

}  // extern "C"
