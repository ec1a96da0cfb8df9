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

// An embedded-SQL object (schema, table, cursor or column): the handle's
// object is the SqlSchema, SqlTable, SqlCursor or SqlColumn; the line is
// that of its declaring statement, else of its first use, else 0.
struct SQLOBJECTINFO {
    pass3::AnalysisHandle* handle;
    const char* name;
    int32_t line;
    SQLOBJECTINFO* next;
};
typedef SQLOBJECTINFO SCHEMAINFO;
typedef SQLOBJECTINFO TABLEINFO;
typedef SQLOBJECTINFO CURSORINFO;
typedef SQLOBJECTINFO COLUMNINFO;
// How statements handle a table: 0x01 single-row SELECT, 0x02 searched
// UPDATE, 0x04 searched DELETE, 0x08 INSERT, 0x10 FETCH, 0x20 UPDATE WHERE
// CURRENT OF, 0x40 DELETE WHERE CURRENT OF.
struct TABLEHANDLING {
    uint32_t session;
    uint32_t flags;
};
// A key of an ORDER BY: the column name or the column number as written.
struct ORDERBY {
    uint32_t session;
    const char* key;
    int32_t ascending;  // 1 ascending, 0 DESC
    ORDERBY* next;
};
// Per statement: its ORDER BY keys, or one keyless record for a statement
// with a condition; flags 0x01 ascending, 0x02 another key follows.
struct ORDERDATA {
    uint32_t session;
    const char* key;
    uint32_t flags;
    ORDERDATA* next;
};
// The rebuilt condition text of a statement (owned by the session), the
// cursor of a WHERE CURRENT OF, or none.
struct EXTRACTDATA {
    uint32_t session;
    const char* text;
    EXTRACTDATA* next;
};
}  // extern "C"
