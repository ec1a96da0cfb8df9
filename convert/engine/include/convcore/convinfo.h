// The conversion job block and its conversion file (.cif).
//
// One conversion job is held in memory as HVConvInfo and stored on disk as a
// keyword text file (CONTROL-VER ... OUTPUT-LIMIT). The reader, writer and
// checks below are carried by every program that runs jobs (the conversion
// program and the engine's saved-job entry); each shows its own messages
// through the converter message box (logged in batch mode) and returns 0 or -1.
// Refusals of the reader and of the checks also set the batch block's status
// word to 3.
#pragma once

#include <cstdint>
#include <memory>

#include "hvcommon/layout.h"
#include "hvcommon/settings.h"

extern "C" {

// Code sets of a file definition.
enum HVCode : int32_t {
    HV_CODE_SJIS = 0,
    HV_CODE_EUC = 1,
    HV_CODE_KVF = 2,
    HV_CODE_NAMED = 3,
    HV_CODE_UCS = 4,
    HV_CODE_JIS = 5,
    HV_CODE_KVFA = 6,
    HV_CODE_UCSB = 7,
    HV_CODE_UCSL = 8,
    HV_CODE_UTF8 = 9,
    HV_CODE_LATIN1 = 10,
    HV_CODE_CODEPAGE = 11,
};

// File types of a file definition.
enum HVFileType : int32_t {
    HV_FTYPE_BINARY = 0,
    HV_FTYPE_SEQ = 1,
    HV_FTYPE_REL = 2,
    HV_FTYPE_IDX = 3,
    HV_FTYPE_LSQ = 4,
};

// Record delimiters.
enum HVDelimiter : int32_t { HV_RDLM_NONE = 0, HV_RDLM_CRLF = 1, HV_RDLM_LF = 2, HV_RDLM_RDW = 3 };

constexpr int HV_KEY_PARTS = 11;
constexpr int HV_MAX_KEYS = 5;
constexpr int HV_MAX_CONDITIONS = 10;

// One key of an indexed file: the parts up to the first position that is not above 0.
struct HVFileKey {
    int32_t position[HV_KEY_PARTS];
    int32_t length[HV_KEY_PARTS];
    int32_t duplicates;
};

struct HVFileDef {
    int32_t code;          // HVCode
    char codeName[9];      // code page number (11) or code name (3)
    char iconvKey[27];     // code name for the code-conversion product
    char fileName[260];    // may hold "*" and "?"
    int32_t nameGiven;     // the name was set from the file or a command line
    int32_t tapeUse;       // input only
    char tapeDrive[52];    // input only
    int32_t tapeFileNumber;
    int32_t recordAttr;    // 0 fixed, 1 variable
    int32_t recordLength;  // 1..32767; 0 where a delimiter ends the records
    int32_t dataType;      // HVDataType
    int32_t fileType;      // HVFileType
    HVFileKey keys[HV_MAX_KEYS];
    int32_t delimiter;     // HVDelimiter
    uint8_t csvSeparator;  // as given, and the engine's copy in the file's code
    uint8_t csvSeparatorCode;
    uint8_t csvQuote;      // 0 = no quotes
    uint8_t csvQuoteCode;
    int32_t quoteDoubling;
    int32_t csvNull;   // output: 1 an empty item is written as two quotes
    int32_t csvLabel;  // output: 1 the first record is a line of item names
};

struct HVCondEntry {
    int32_t connector;  // 0 none (first), 1 OR, 2 AND
    int32_t nameLength;
    char* name;
    int32_t hex;       // the value is hexadecimal text
    int32_t op;        // 0 none, 1 =, 2 begins with, 3 <, 4 >, 5 <=, 6 >=, 7 !=
    int32_t valueLength;
    char* value;
};

struct HVCondList {
    int32_t outputUnmatched;  // write unselected records to the unmatched-record file
    char* fileName;
    int32_t count;
    HVCondEntry* entries;
};

struct HVConvInfo {
    void* owner;
    char currentDir[260];
    int32_t codeMode;  // 0 standard, 1 iconv keys, 2 code tables, 3 code page
    int32_t fileMode;  // 0 data by layout, 1 text
    char layoutFile[260];
    tagLAYOUT layout;  // working layout (engine)
    char cvTable[260];
    uint8_t amend1[2];
    uint8_t amend2[2];
    HVFileDef in;
    HVFileDef out;
    char errFile[260];
    int32_t errMax;
    int32_t nonStop;
    void* codeContext;  // engine
    tagREGIST_INF settings;
    char xmlTemplate[260];
    int32_t stdTemplate;
    int32_t append;  // 1 = append to the output (later inputs of one batch output)
    // 1 = a later input is appended to this output: the engine keeps the
    // output aside, not in its place, until the run of the last input.
    int32_t appendFollows;
    char exitLibrary[260];
    int32_t overwrite;
    int32_t omitSig;
    HVCondList* conds;
    tagMLAYOUT mlayout;
    int16_t layoutIndex;  // engine
    int32_t noConv;
    int32_t outputLimit;
};

int HVReadConvFile(void* hwnd, const char* path, HVConvInfo* job);
int HVWriteConvFile(void* hwnd, const char* path, const HVConvInfo* job, int readOnly);
int HVCheckConvInfo(void* hwnd, HVConvInfo* job);
int HVCheckConvKind(void* hwnd, int32_t inDataType, int32_t outDataType, int32_t inCode,
                    int32_t outCode);
// errorText receives the refusal (at most 63 characters and a zero).
int HVCheckFileDef(const HVFileDef* def, char* errorText, int isOutput);
// Makes the job's default folder the current folder and keeps it as a full
// path, so that relative names are resolved against it once; -1 after
// message 215 when it cannot be entered.
int HVEnterJobFolder(void* hwnd, HVConvInfo* job);

HVCondList* HVCondListCreate();
int HVCondListInsert(HVCondList* list, int32_t index, const HVCondEntry* entry);
void HVCondListFree(HVCondList* list);
HVCondList* HVCondListCopy(HVCondList* target, const HVCondList* source);

// Releases what a job block owns (conditions and multi-layout) and zeroes it.
void HVFreeConvInfo(HVConvInfo* job);

// Whether two paths name the same file once made absolute, with links and
// "." / ".." resolved (a missing file is compared by its resolved folder).
int HVSameFile(const char* a, const char* b);

// Refuses a job that would write or remove a file it reads. Written or
// removed: the output (with "*" in its name also every existing file of its
// numbered names), a COBOL output's work file, the error file and the
// unmatched-record file. Read: the input, the layout-definition file at
// layoutPath (null for none) and the readCount names of reads (the conversion
// file, the other inputs of a batch). Files are compared as HVSameFile does.
// Shows message 214 with the written name and returns -1; 0 when none is read.
int HVCheckWrittenFiles(void* hwnd, const HVConvInfo* job, const char* layoutPath,
                        const char* const* reads, int32_t readCount);

}  // extern "C"

// A job block on the heap that releases what it owns when it goes.
struct HVConvInfoRelease {
    void operator()(HVConvInfo* job) const {
        HVFreeConvInfo(job);
        delete job;
    }
};
using HVConvInfoPtr = std::unique_ptr<HVConvInfo, HVConvInfoRelease>;
