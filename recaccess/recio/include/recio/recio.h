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

/* The condition block (conditionBlock): the number of conditions. */
typedef struct tagLICobConditionBlock {
    int32_t count;
} LICobConditionBlock;

/* Operators of a condition. */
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

/* One selection condition (conditionEntries: an array of count entries). */
typedef struct tagLICobCondition {
    int32_t connector; /* 1 AND, other values OR */
    int32_t op;        /* LICOB_OP_* */
    char letter;       /* the item's attribute letter */
    char sign;         /* 'S' for a signed item */
    char reserved[2];
    int32_t bitOffset;
    int32_t digits;
    int32_t decimals;
    int32_t offset; /* the item's place in the record */
    int32_t length;
    char numberText[64];   /* the value as numeric display text, sign character first */
    int32_t numberLength;  /* bytes of numberText compared */
    char text[256];        /* the value as text (NUL-terminated) */
    int32_t leadingLength; /* bytes compared for leading agreement */
} LICobCondition;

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
