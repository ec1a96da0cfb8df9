/* The record editor's data-file context: one flat record holding the editor's
 * settings, the description of the open data file, the state that the
 * editor's libraries report back, and pointers to the work areas that go with
 * it. The editor's document owns exactly one and passes its address as the
 * first argument to every library that works on the data file (record access,
 * item conversion, test cases, layout analysis).
 *
 * The setup dialogs work on copies of the whole record, so it stays a plain,
 * copyable block: its text fields are pointers to areas owned by the document
 * that the copies share. Fields that cross a library boundary keep their
 * sizes (32-bit ints, fixed character arrays); pointers are native.
 *
 * All areas come from the work-area library (LKGetArea) and are zero-filled;
 * every field not set by the document is 0. */
#ifndef RECACCESS_DATAFILE_CONTEXT_H
#define RECACCESS_DATAFILE_CONTEXT_H

#include <stdint.h>

#include "recaccess/codetable.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Sizes of the areas the text pointers and buffers refer to. */
#define DATAFILE_PATH_SIZE 260
#define DATAFILE_KEYWORD_SIZE 20
#define DATAFILE_MESSAGE_SIZE 256
#define DATAFILE_RECORD_BUFFER_SIZE 32767
#define DATAFILE_IDENT_SIZE 12
#define DATAFILE_KEY_COUNT 5
/* Size of the area the document obtains for the context (zero-filled); the
 * record always fits in it. */
#define DATAFILE_CONTEXT_AREA_SIZE 712
/* Size of the area of the analysis option block. */
#define DATAFILE_ANALYSIS_OPTIONS_SIZE 476

/* Values of DefaultWord. */
enum { DEFAULT_WORD_SPACES = 1, DEFAULT_WORD_NULS = 2 };
/* Values of EDITMODE. */
enum { EDIT_MODE_UPDATE = 1, EDIT_MODE_VIEW = 2, EDIT_MODE_ADD = 3 };
/* Values of viewMode. */
enum { VIEW_MODE_NONE = 1, VIEW_MODE_RECORD = 2, VIEW_MODE_TABLE = 3 };
/* Values of organization. */
enum { ORG_SEQUENTIAL = 1, ORG_LINE_SEQUENTIAL = 2, ORG_INDEXED = 3, ORG_RELATIVE = 4 };
/* Values of InCodeMode / OutCodeMode. */
enum { CODE_MODE_ASCII = 0, CODE_MODE_EUC = 1, CODE_MODE_EBCDIC = 2, CODE_MODE_UNICODE = 3 };
/* Values of rangeMode. */
enum { RANGE_ALL = 0, RANGE_SELECTION = 1, RANGE_CONDITION = 2 };
/* Index of the code tables in codeTables. */
enum {
    CODE_TABLE_FILE_TO_DISPLAY = 0,
    CODE_TABLE_DISPLAY_TO_FILE = 1,
    CODE_TABLE_NATIONAL_FILE_TO_DISPLAY = 2,
    CODE_TABLE_NATIONAL_DISPLAY_TO_FILE = 3
};

/* The analysis option block, allocated with the context (476 bytes): the
 * registry values handed to the layout analysis. */
typedef struct tagANALYSIS_OPTIONS {
    int32_t AnlyzeType;            /* 0 */
    int32_t CopyFileType;          /* 0 */
    char sourceFormat[12];         /* "VAR" */
    char SrfPrg2[12];              /* "VAR" */
    char Alphal[12];               /* " " */
    char Tab[12];                  /* " " */
    char Code[12];                 /* "ASCII" */
    char ErrorFile[260];           /* "ANALYZE.ERR" */
    char CopyOptBinary[16];        /* "WORD" */
    int32_t CopyOptCheckAddString; /* 0 */
    char CopyOptAddString[128];    /* "" */
} tagANALYSIS_OPTIONS;

typedef struct tagDATAFILE_INF {
    char identification[DATAFILE_IDENT_SIZE]; /* 10 characters, then NUL bytes */
    int16_t limitWords[4];                    /* 40, 0, 10, 0 */

    /* The five most recent data files, pair 1 the most recent and also the
     * open data file. Each a 260-byte area. */
    char* recentFolder1;
    char* recentFile1;
    char* recentFolder2;
    char* recentFile2;
    char* recentFolder3;
    char* recentFile3;
    char* recentFolder4;
    char* recentFile4;
    char* recentFolder5;
    char* recentFile5;

    char* testCasePath;     /* folder of test-case files */
    char* testCaseFileName; /* test-case file of the open data file (".ZIZ"), or "" */
    char* workFolder;       /* folder of work files */
    char* workFileName;     /* current work file, without folder */
    char* commonFolder;
    char* copyFolder;
    char* editorName;    /* text editor for error files; "NOTEPAD.EXE" */
    void* analysisTable; /* layout-analysis table, null when none */

    int32_t DefaultWord; /* character items filled with: 1 spaces, 2 NUL bytes */
    int32_t EDITMODE;    /* 1 update, 2 view, 3 add */
    int32_t BackupFlag;  /* 1: back up the data file before writing it */
    int32_t viewMode;    /* 1 no data file, 2 record format, 3 table format */
    int32_t layoutIndex; /* chosen layout entry of the analysis table */
    int32_t lastError;   /* last error code of the record-access library */
    char messageText[DATAFILE_MESSAGE_SIZE]; /* text of the last message */
    int32_t rangeStart;                      /* first record number of the range read */
    int32_t rangeEnd;                        /* last record number; 0 = to the end */
    void* recordAccessSession;               /* record-access session record */
    tagANALYSIS_OPTIONS* analysisOptions;    /* the analysis option block */

    int32_t organization;       /* 1 sequential, 2 line seq., 3 indexed, 4 relative */
    int32_t recordFormat;       /* 0 fixed length, 1 variable length */
    int32_t recordLength;       /* (maximum) record length */
    int32_t layoutRecordLength; /* record length of the chosen layout entry */
    int32_t layoutFlag;
    int32_t ColumnWidth;                       /* grid column limit in characters; 0 = none */
    int32_t messageNumbersOff;                 /* 0: message texts begin with "number:" */
    int32_t keyDuplicates[DATAFILE_KEY_COUNT]; /* 1: the key allows duplicates */
    int32_t TranzoUse;
    int32_t EucJis8Mode; /* 1: EUC alphanumeric items hold 8-bit characters */

    char* sjisKeyword;  /* 20-byte keyword areas: "sjisms" */
    char* eucKeyword;   /* "S90" */
    char* kvfKeyword;   /* "Kvfkana" */
    char* ucs2Keyword;  /* "UCS2" */
    int32_t InCodeMode; /* code set of the data file: 0 ASCII, 1 EUC, 2 EBCDIC, 3 Unicode */
    int32_t OutCodeMode;
    char* inKeyword;  /* "sjisms" */
    char* outKeyword; /* "sjisms" */
    /* file-to-display, display-to-file, national file-to-display, national
     * display-to-file (CODE_TABLE_* above). */
    LHCodeTable* codeTables[4];
    int32_t MessageUp;
    int32_t ZeroSuppress;    /* 1: numeric display text without zero fill */
    char* recordBuffer;      /* 32,767-byte scratch area */
    char* backupFolder;      /* default: the work folder */
    int32_t minRecordLength; /* variable-length files, else 0 */
    int32_t UnixBinaryMode;  /* 0: native binary and pointer items little-endian */
    int32_t ColumnLength;    /* width of the item-name heading; 0 = 62 */
    int32_t rangeMode;       /* 0 all, 1 selection, 2 data condition */
    void* conditionBlock;    /* selection conditions: the count block */
    void* conditionEntries;  /* the condition entries */
    int32_t LsqnUnicodeType; /* line-sequential Unicode files: 0 UCS-2, other UTF-8 */
    int32_t HexInterface;    /* hex display order of UCS-2 items: 0 big, 1 little */
    int32_t Ucs2EndianMode;  /* byte order of UCS-2 data: 0 big, 1 little */
    int32_t GBFileSize;      /* 1: data files may exceed 2 GB */
    int32_t runTimeV60;      /* 1: the COBOL run time is "V60L10" or later */
    int32_t AccessMode;      /* 1 when the record-access session could not be opened */
    int32_t copyOption;      /* copy option for the COPY line of test cases */
    int32_t convertedLength; /* file-form bytes produced by the last LHDispToOrg */
} tagDATAFILE_INF;

#ifdef __cplusplus
static_assert(sizeof(tagDATAFILE_INF) <= DATAFILE_CONTEXT_AREA_SIZE,
              "the data-file context must fit its area");
static_assert(sizeof(tagANALYSIS_OPTIONS) == DATAFILE_ANALYSIS_OPTIONS_SIZE,
              "the analysis option block has a fixed size");
#else
_Static_assert(sizeof(tagDATAFILE_INF) <= DATAFILE_CONTEXT_AREA_SIZE,
               "the data-file context must fit its area");
_Static_assert(sizeof(tagANALYSIS_OPTIONS) == DATAFILE_ANALYSIS_OPTIONS_SIZE,
               "the analysis option block has a fixed size");
#endif

#ifdef __cplusplus
}
#endif

#endif
