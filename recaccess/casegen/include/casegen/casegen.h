/* casegen: the record editor's test-case file. A COBOL program or copy
 * member is analysed by the analyzer passes and each data item of its
 * level-01 records becomes a 128-byte test-case item.
 *
 * Every export returns 0 on success or a negative code (kept as the last
 * code as well); see casegen.cpp for the file format and the codes. */
#ifndef CASEGEN_CASEGEN_H
#define CASEGEN_CASEGEN_H

#include <stdint.h>

#include "recaccess/datafile_context.h"

#ifdef __cplusplus
extern "C" {
#endif

#define CASEGEN_API __attribute__((visibility("default")))

#define LF_NAME_SIZE 256

/* One entry of the request's table: an area and its work-area handle. */
typedef struct tagLFTABLE {
    void* area;
    int32_t handle;
} tagLFTABLE;

/* The test-case request, filled by the editor. */
typedef struct tagLFTESTCASE_REQ {
    char firstName[LF_NAME_SIZE];   /* the source member, also in the header */
    char secondName[LF_NAME_SIZE];  /* into the header */
    char profileName[LF_NAME_SIZE]; /* analysis option profile, in the work folder */
    char testCaseName[LF_NAME_SIZE];/* test-case file, in the test-case folder */
    uint8_t settings[8];            /* bytes 1-5 and 7-8 go to the header */
    int32_t recordLength;           /* written back: the first record's length */
    int32_t setting556;             /* header word 556 */
    int32_t setting836;             /* header word 836 */
    char text[LF_NAME_SIZE];        /* into the header */
    char operation;                 /* '1' analyse, '2' update header, '3' read header */
    char dummyProgramName[LF_NAME_SIZE];
    int32_t headerWord816;
    int32_t recordCount;
    int32_t tableCount;
    uint8_t* table;                 /* tableCount entries of 6 bytes */
    int32_t tableHandle;            /* areakeep handle of a table read by '3' */
    const char* sourceFolder;
    int32_t copyAnalysis;           /* 1: the source goes to the copy-member pass */
    int32_t further[6];             /* header words 828, 832, 840, 844, 848, 852 */
} tagLFTESTCASE_REQ;

CASEGEN_API int32_t LFTstMain(tagDATAFILE_INF* ctx, tagLFTESTCASE_REQ* request);
/* Operation '3' reads the header of the test-case file into the request
 * (the table into an area of the work-area library); '2' rewrites the file
 * with the request's header fields and table. */
CASEGEN_API int32_t LFRefSet(tagDATAFILE_INF* ctx, tagLFTESTCASE_REQ* request);
/* Replaces the selection entries of every record with the selected item
 * identifiers that belong to the record's items; with expanded not 0 the
 * identifiers are occurrence numbers of the current layout's (ctx's
 * layoutIndex) expanded item list, which that record takes as they are (the
 * others none), its count block marked so that the reader knows them. */
CASEGEN_API int32_t LFItemSelWrite(tagDATAFILE_INF* ctx, const int32_t* selected,
                                   const char* path, int32_t selectedCount, int32_t expanded);
CASEGEN_API int32_t LFFileChk(tagDATAFILE_INF* ctx, const char* path);
CASEGEN_API int32_t LFCheckItem(tagDATAFILE_INF* ctx, const char* path);
CASEGEN_API int32_t LFTransferTestcase(tagDATAFILE_INF* ctx, const char* source,
                                       const char* target, const char* secondName);
CASEGEN_API int32_t LFVerchngTestcase(tagDATAFILE_INF* ctx, const char* path);
/* The last code of the library. */
CASEGEN_API int32_t LFGetLastCode(void);

#ifdef __cplusplus
}
#endif

#endif
