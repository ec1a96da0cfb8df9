/* layanalyze: the layout-analysis library.
 *
 * LGOpnAna reads the information file of a data file (the record editor's
 * test-case file, "KW-RALDO V50L10") into one in-memory analysis table and
 * stores its address in the data-file context's analysisTable. The table
 * serves both views of a record layout: the plain item list (one LGItem per
 * data item, the record's own item first) and the expanded list (one
 * LGExpandedItem per occurrence of every item, OCCURS tables spelt out with
 * their subscripts). Callers only read the table; LGModItm records an item
 * selection in it and LGTrmAna releases it.
 *
 * Results: 0 success; negative codes for failure, nothing stored then:
 *   -1 the file cannot be opened, -2 the file is shorter than its counts say,
 *   -3 not an information file of the known version, -4 no memory,
 *   -5 the file's contents contradict themselves (counts, lengths, offsets
 *   outside the record), -6 no context, -7 a layout index or item number
 *   that the table does not hold. */
#ifndef LAYANALYZE_LAYANALYZE_H
#define LAYANALYZE_LAYANALYZE_H

#include <stdint.h>

#include "recaccess/datafile_context.h"

#ifdef __cplusplus
extern "C" {
#endif

#define LAYANALYZE_API __attribute__((visibility("default")))

/* Most subscripts of one occurrence. */
#define LG_MAX_SUBSCRIPTS 7
/* Longest item name kept (the information file holds up to 64 bytes). */
#define LG_NAME_SIZE 64

/* Key flags of a key component. */
enum {
    LG_KEY_MORE = 0x01,       /* another component follows */
    LG_KEY_DUPLICATES = 0x10, /* this key allows duplicates */
    LG_KEY_SAME_KEY = 0x20,   /* the next component belongs to the same key */
    LG_KEY_NATIONAL = 0x40    /* national (2-byte character) component */
};

/* One key component, 6 bytes as stored. */
typedef struct tagLGKeyEntry {
    uint16_t offset; /* from 0 */
    uint16_t length;
    uint8_t flags;
    uint8_t unused;
} LGKeyEntry;

/* One data item of a record layout (the plain list). */
typedef struct tagLGItem {
    int32_t itemNumber; /* identifier: the record item of the first layout is 1 */
    int32_t nameLength; /* bytes of name, at most 64 */
    char name[LG_NAME_SIZE + 1];
    int16_t level;               /* COBOL level number */
    int16_t depth;               /* nesting depth, the record item 0 */
    char sign;                   /* 'S' signed */
    char attribute;              /* attribute letter 'A'..'Z' */
    char excluded;               /* '1' excluded from display */
    char elementary;             /* '1' elementary data item, '2' group item */
    char occursMark;             /* '1' the item has an OCCURS clause */
    char redefineMark;           /* '1' the item redefines another */
    int32_t occursCount;         /* occurrences of an OCCURS item, else 0 */
    int32_t digits;              /* digits, characters, or bits of a bit item */
    int32_t length;              /* bytes of one occurrence */
    int32_t scale;               /* decimal places */
    int32_t bitOffset;           /* first bit within the first byte, 0 = most significant */
    int32_t offset;              /* byte offset of the first occurrence in the record */
    struct tagLGItem* redefined; /* the item this one redefines, or null */
    struct tagLGItem* parent;    /* the group it belongs to, null for the record item */
    struct tagLGItem* next;
} LGItem;

/* One occurrence of an item (the expanded list). */
typedef struct tagLGExpandedItem {
    int32_t itemNumber; /* running number in the expanded list of the layout, from 1 */
    int16_t level;
    int16_t subscriptCount; /* subscripts in use */
    int32_t subscripts[LG_MAX_SUBSCRIPTS];
    char redefineMark;
    char elementary;
    char bitGroup; /* nonzero: the occurrence's bits start its byte (one bit per position item) */
    char reserved;
    int32_t offset; /* byte offset of this occurrence in the record */
    LGItem* item;   /* the item whose attributes apply */
    struct tagLGExpandedItem* redefined;
    struct tagLGExpandedItem* next;
} LGExpandedItem;

/* One record layout. */
typedef struct tagLGRecordLayout {
    int32_t expandedCount;
    LGExpandedItem* expanded; /* first occurrence node */
    int32_t itemCount;
    LGItem* items;            /* the record's own item, then its subordinates */
    int32_t expandedSelected; /* not 0: the expanded list applies (selection made on it) */
    int32_t selectedCount;    /* 0: no selection */
    int32_t* selected;        /* selected item numbers */
    int32_t selectedHandle;   /* work-area handle of selected */
    int32_t secondSelection;
    int32_t recordLength;
} LGRecordLayout;

typedef struct tagLGAnalysisTable {
    int32_t layoutCount;
    int32_t layoutIndex; /* current layout, from 0 */
    int32_t keyCount;
    LGKeyEntry* keys; /* primary key first */
    LGRecordLayout** layouts;
} LGAnalysisTable;

LAYANALYZE_API int32_t LGOpnAna(tagDATAFILE_INF* ctx, const char* source, int32_t kind);
/* Records a selection of items of one layout and makes that layout the one
 * in use (the table's and the context's layoutIndex). list holds count item
 * numbers (of the expanded list when expanded is 1) in an area of the
 * work-area library with its handle; the table takes the area over on
 * success and on failure alike. A failure changes neither. */
LAYANALYZE_API int32_t LGModItm(tagDATAFILE_INF* ctx, int32_t layoutIndex, int32_t expanded,
                                int32_t count, int32_t handle, int32_t* list);
LAYANALYZE_API int32_t LGTrmAna(tagDATAFILE_INF* ctx);

/* Finds an item (or an occurrence) by its number; null when there is none.
 * Numbers have gaps once items were left out, so they are never indexes. */
static inline LGItem* LGFindItem(LGRecordLayout* layout, int32_t number) {
    for (LGItem* it = layout ? layout->items : 0; it; it = it->next)
        if (it->itemNumber == number) return it;
    return 0;
}
static inline LGExpandedItem* LGFindExpanded(LGRecordLayout* layout, int32_t number) {
    for (LGExpandedItem* it = layout ? layout->expanded : 0; it; it = it->next)
        if (it->itemNumber == number) return it;
    return 0;
}

#ifdef __cplusplus
}
#endif

#endif
