// Result records of the query exports (in-process blocks: native pointer
// widths, fields in their documented order). Callers of the exports include
// this header alone.
#pragma once

#include <cstdint>

namespace pass3 {
struct AnalysisHandle;
}

extern "C" {

struct ITEMINFO {
    pass3::AnalysisHandle* handle;
    const char* name;
    int32_t line;
    ITEMINFO* next;
};

struct PROGRAMINFO {
    pass3::AnalysisHandle* handle;
    const char* name;
    int32_t line;
    int32_t nameForm;
    int32_t nesting;
    int32_t attributes;
    int32_t usingFlag;
    int32_t reserved;
    PROGRAMINFO* next;
};

struct DISPDATA {
    uint32_t session;
    int32_t byteOffset;
    int32_t bitOffset;
};

struct NUMERICDATA {
    uint32_t session;
    int32_t total;
    int32_t integer;
    int32_t fraction;
    int32_t flags;
};

}  // extern "C"

extern "C" {

struct KEYDATA {
    int32_t direction;  // 1 ascending, 2 descending
    ITEMINFO* keys;
    KEYDATA* next;
};

struct OCCURSDATA {
    uint32_t session;
    int32_t minimum;
    int32_t maximum;
    const char* minimumName;
    const char* maximumName;
    ITEMINFO* dependingOn;
    KEYDATA* keys;
    ITEMINFO* indexNames;
};

}  // extern "C"

extern "C" {

struct CLAUSEDATA {
    uint32_t session;
    uint32_t clauses;  // one bit per clause written
    uint32_t extra;    // 0x1 EXTERNAL, 0x2 BASED ON, 0x4 REDEFINES
};

}  // extern "C"

extern "C" {

struct LITERALDATA {
    uint32_t session;
    const char* value;       // the literal as written, a figurative-constant text, or none
    const char* thruValue;   // the THRU value of a range, or none
    const char* name;        // a symbolic-constant name written for the value, or none
    const char* thruName;
    LITERALDATA* next;
};

}  // extern "C"

extern "C" {

struct LABELINFO {
    pass3::AnalysisHandle* handle;  // fifth word: the LabelEntry, or none
    const char* name;
    uint32_t line;
    int32_t kind;  // 1 section, 2 paragraph
    LABELINFO* next;
};

// One element of a mixed list; `data` by kind: 4 a LABELINFO chain,
// 5 a PROGRAMINFO chain, 7 a text owned by the session.
struct OPERANDDATA {
    uint32_t session;
    int32_t kind;
    void* data;
    OPERANDDATA* next;
};

}  // extern "C"

extern "C" {

// One file of a FILE SECTION; the handle's object is its description item.
struct FILEINFO {
    pass3::AnalysisHandle* handle;
    const char* name;
    int32_t line;
    FILEINFO* next;
};

}  // extern "C"

extern "C" {

// The CHARACTER TYPE clause of an item: kind 1 a mode (data: its text),
// 2 one name (data: an ITEMINFO), 3 a list of names (data: an ITEMINFO
// chain; item: the DEPENDING item; next: the names after OR); -1 another
// shape.
struct CHARTYPEDATA {
    uint32_t session;
    int32_t kind;
    void* data;
    ITEMINFO* item;
    CHARTYPEDATA* next;
};

}  // extern "C"

extern "C" {

// The modes in which OPEN, SORT and MERGE statements use a file: 1 EXTEND,
// 2 I-O, 4 OUTPUT, 8 INPUT.
struct OPENMODEDATA {
    uint32_t session;
    uint32_t modes;
};

}  // extern "C"

extern "C" {

// One copy member: the handle's object is the CopyMember; `form` is 2 when
// the map record of the line carries an extra text (a replacing), else 1.
struct COPYINFO {
    pass3::AnalysisHandle* handle;
    const char* name;
    int32_t reserved;
    int32_t line;
    int32_t form;
    COPYINFO* next;
};

}  // extern "C"

extern "C" {

// Where a work-file line of a record lies: the file (the source or a copy
// member) and the line in that file (-1 when it cannot be translated).
struct POSITIONINFO {
    uint32_t session;
    const char* fileName;
    int32_t line;
};

}  // extern "C"
