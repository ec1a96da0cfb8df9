/* The record-access library: whole-file operations on COBOL data files for
 * the record editor, through the COBOL run time's file manager.
 *
 * Every export takes the editor's data-file context first and keeps its
 * session and the open data file there between calls. Results are 0 (or a
 * count) for success and a small negative code for failure; the detail is in
 * the context's lastError and messageText:
 *   -1 no memory, -2 no memory for the session record, -3 work or data file
 *   not created or opened, -4 work-file read failed while writing, -5 work-file
 *   write or read failed, -6 work-file positioning failed, -7 no records,
 *   -8 not an indexed file, -10 session not started, -11 session not ended,
 *   -12 key count mismatch, -13 open failed, -14 read failed, -15 key
 *   descriptions not read, -16 end of file while skipping, -17 creation failed,
 *   -18 write failed, -19 close failed, -20 invalid reading mode, -22 backup
 *   failed, -23 temporary file not deleted, -25 file in use by another program,
 *   -26 start beyond the end of the file, -27 duplicate key, -29 probe failed,
 *   -30 no record matched the selection, -31 no Unicode mark, -99 the run
 *   time's message text is in the context.
 *
 * Records pass through the editor's work file: per record a 20-byte header of
 * five 32-bit little-endian words (record length, 0, 0, record number, status
 * bits: 1 delete, 2 insert, 4 update, 8 add) and the record area. */
#ifndef RECIO_RECIO_H
#define RECIO_RECIO_H

#include <stdint.h>

#include "recaccess/datafile_context.h"

#ifdef __cplusplus
extern "C" {
#endif

#define RECIO_API __attribute__((visibility("default")))

/* Record limit of one read. */
#define LICOB_RECORD_LIMIT 100000
/* Most selection conditions. */
#define LICOB_MAX_CONDITIONS 10

/* One key component of an indexed file (6 bytes). Flags: 0x01 another
 * component follows, 0x10 the key allows duplicates, 0x20 the next component
 * belongs to the same key, 0x40 and 0x80 as the file gives them. */
typedef struct tagLICobKeyEntry {
    uint16_t position; /* from 0 */
    uint16_t length;
    uint8_t flags;
    uint8_t unused;
} LICobKeyEntry;

/* Operators of a selection condition. */
enum {
    LICOB_OP_EQ = 0,
    LICOB_OP_NE = 1,
    LICOB_OP_GT = 2,
    LICOB_OP_GE = 3,
    LICOB_OP_LT = 4,
    LICOB_OP_LE = 5,
    LICOB_OP_LEADING = 6, /* leading agreement */
    LICOB_OP_COMPLETE = 7 /* complete agreement */
};

/* The selection conditions as the editor keeps them (and stores them in its
 * condition file): conditionBlock points to one tagSELECT_HEAD, whose count
 * says how many of the tagSELECT_COND records at conditionEntries are in use.
 * Integers are 32-bit; texts are NUL-terminated inside their fields. */
typedef struct tagSELECT_HEAD {
    char version[20];       /* "RALDO SELECT V50L10" */
    char saveDate[12];      /* "%Y/%m/%d" */
    char layoutSource[256]; /* layout-source file name */
    char dataFile[256];     /* data-file name without folder */
    int32_t libraryCode;
    int32_t layoutIndex;
    int32_t layoutWord;
    int32_t codeSet;
    int32_t eucJis8;
    int32_t reserved1;
    int32_t count; /* conditions in use, 0 to 10 */
    char reserved2[20];
} tagSELECT_HEAD;

typedef struct tagSELECT_COND {
    int32_t link;       /* 1 AND, 0 OR with the conditions before it */
    int32_t op;         /* LICOB_OP_* */
    int32_t itemNumber; /* the item's place in the item list */
    char itemName[64];
    int32_t digits;
    int32_t letter;   /* attribute letter of the item */
    int32_t sign;     /* 'S' for a signed item */
    int32_t bitStart; /* bit items: the first bit */
    int32_t digits2;  /* the digits again */
    int32_t decimals;
    int32_t offset;          /* the item's place in the record */
    int32_t length;          /* the item's length in bytes */
    char valueText[68];      /* the value as typed */
    char compareText[68];    /* numeric items: the value as display text, sign first */
    int32_t compareLength;   /* bytes of compareText compared */
    char fileValue[68];      /* the value in the item's file form (first 64 bytes) */
    int32_t fileValueLength; /* bytes the value took in file form (leading agreement) */
    char reserved[20];
} tagSELECT_COND;

#ifdef __cplusplus
static_assert(sizeof(tagSELECT_HEAD) == 592, "the condition header has a fixed size");
static_assert(sizeof(tagSELECT_COND) == 340, "a condition record has a fixed size");
#else
_Static_assert(sizeof(tagSELECT_HEAD) == 592, "the condition header has a fixed size");
_Static_assert(sizeof(tagSELECT_COND) == 340, "a condition record has a fixed size");
#endif

RECIO_API int32_t LICobInit(tagDATAFILE_INF* ctx);
RECIO_API int32_t LICobTerm(tagDATAFILE_INF* ctx);
RECIO_API int32_t LICobCheck(tagDATAFILE_INF* ctx, const char* fileName);
RECIO_API int32_t LICobKeyGet(tagDATAFILE_INF* ctx, const char* fileName, int32_t count,
                              LICobKeyEntry* keys);
RECIO_API int32_t LICobCodeGet(tagDATAFILE_INF* ctx, const char* fileName);

RECIO_API int32_t LICobRead(tagDATAFILE_INF* ctx, uint8_t flags, int32_t start, int32_t count,
                            int32_t recordSize, int32_t keyNumber, const char* dataFile,
                            const char* workFile);
/* openFile: the open-file block of the layer below (as kept in the session). */
RECIO_API int32_t LICobSeek(tagDATAFILE_INF* ctx, void* openFile, int32_t mode, int32_t count,
                            char* recordArea);
/* The per-organisation loops of LICobRead: read from openFile into the open
 * work file workFile (a plat::File), numbering records from start. */
RECIO_API int32_t LICobReadSqn(tagDATAFILE_INF* ctx, void* openFile, void* workFile, int32_t start,
                               int32_t count, int32_t recordSize, char* recordArea);
RECIO_API int32_t LICobReadRel(tagDATAFILE_INF* ctx, void* openFile, void* workFile, int32_t start,
                               int32_t count, int32_t recordSize, char* recordArea);
RECIO_API int32_t LICobReadIdx(tagDATAFILE_INF* ctx, void* openFile, void* workFile, int32_t start,
                               int32_t count, int32_t recordSize, char* recordArea);

RECIO_API int32_t LICobWrite(tagDATAFILE_INF* ctx, uint8_t flags, int32_t changedOnly,
                             int32_t count, int32_t recordSize, int32_t keyNumber,
                             const char* dataFile, const char* workFile, int32_t* failureCount);
/* The writers of LICobWrite: apply count work-file records (from the open
 * work file workFile) to dataFile. */
RECIO_API int32_t LICobWriteSqn(tagDATAFILE_INF* ctx, uint8_t flags, int32_t count,
                                int32_t recordSize, const char* dataFile, void* workFile,
                                char* recordArea);
RECIO_API int32_t LICobWriteRel(tagDATAFILE_INF* ctx, uint8_t flags, int32_t count,
                                int32_t recordSize, const char* dataFile, void* workFile,
                                char* recordArea);
RECIO_API int32_t LICobWriteIdx(tagDATAFILE_INF* ctx, uint8_t flags, int32_t count,
                                int32_t recordSize, const char* dataFile, void* workFile,
                                char* recordArea);
RECIO_API int32_t LICobWriteChgSqn(tagDATAFILE_INF* ctx, uint8_t flags, int32_t count,
                                   int32_t recordSize, const char* dataFile, void* workFile,
                                   char* recordArea);
RECIO_API int32_t LICobSeekWrite(tagDATAFILE_INF* ctx, void* sourceFile, void* targetFile,
                                 int32_t count, char* recordArea);
RECIO_API int32_t LICobBuild(tagDATAFILE_INF* ctx, uint8_t flags, int32_t count, int32_t recordSize,
                             int32_t minRecordLength, const LICobKeyEntry* keys,
                             const char* dataFile, const char* workFile, int32_t* failureCount);
RECIO_API int32_t LICobMsg(tagDATAFILE_INF* ctx);
RECIO_API int32_t LICobSelect(tagDATAFILE_INF* ctx, int32_t recordLength, const char* record);

/* Line sequential files in Unicode (organization 2, InCodeMode 3); for any
 * other file they are their counterparts above. */
RECIO_API int32_t LICobUniRead(tagDATAFILE_INF* ctx, uint8_t flags, int32_t start, int32_t count,
                               int32_t recordSize, int32_t keyNumber, const char* dataFile,
                               const char* workFile);
RECIO_API int32_t LICobUniBuild(tagDATAFILE_INF* ctx, uint8_t flags, int32_t count,
                                int32_t recordSize, int32_t minRecordLength,
                                const LICobKeyEntry* keys, const char* dataFile,
                                const char* workFile, int32_t* failureCount);
RECIO_API int32_t LICobUniWrite(tagDATAFILE_INF* ctx, uint8_t flags, int32_t changedOnly,
                                int32_t count, int32_t recordSize, int32_t keyNumber,
                                const char* dataFile, const char* workFile, int32_t* failureCount);
RECIO_API int32_t LICobWriteUnilSqn(tagDATAFILE_INF* ctx, uint8_t flags, int32_t count,
                                    int32_t recordSize, const char* dataFile, void* workFile,
                                    char* recordArea);

#ifdef __cplusplus
}
#endif

#endif
