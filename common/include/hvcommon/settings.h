// Converter settings: the per-user settings block read from the registry store,
// with every missing or out-of-range value replaced by its default and written back.
#pragma once

#include <cstdint>

extern "C" {

// Registry roots of the helpers below.
enum HVRegRoot : int32_t { HV_HKEY_CURRENT_USER = 1, HV_HKEY_LOCAL_MACHINE = 2 };

// Key of the converter settings under the current user.
#define HV_SETTINGS_KEY "Software\\Vantrel\\ORVANE\\KW-HALVEX_32"
#define HV_KESTLIB_KEY "SOFTWARE\\Vantrel\\ORVANE\\KESTLIB"
#define HV_TRZ_KEY "SOFTWARE\\Vantrel\\TRZ/COBOL\\"
#define HV_LOG_FILE_NAME "RECSHIFT.LOG"

struct tagREGIST_INF {
    char workFolder[260];   // "TempDirectory", or the system temporary folder; ends with "/"
    char logFile[260];      // "LogFile", or RECSHIFT.LOG in the work folder
    char errorViewer[260];  // "ConvErrViwer", or "NOTEPAD.EXE"
    int32_t LargeFile;
    int32_t BinaryByte;
    int32_t CobolFileType;    // 0 library member, 1 TRZ include, 2 file definition
    int32_t CobolAnalyzType;  // 0 analyzer passes, 1 compiler
    int32_t CobolCopyType;    // 0 fixed, 1 variable, 2 free
    int32_t CobolBinary;
    int32_t CobolAddCopy;
    char CobolAddString[128];
    int32_t CobolDBSize;
    int32_t CobolDispType;
    int32_t UnicodeCobol;
};

static_assert(sizeof(tagREGIST_INF) == 948);

// This deliverable's own settings block: read at start-up with HVGetRegistInf and
// used by the layout checks and the COBOL analysis.
tagREGIST_INF* HVGetProgramSettings();

int HVGetRegistInf(int mode, tagREGIST_INF* info);
int HVGetWorkFolder(void* hwnd, char* buffer);
int HVGetLogFileName(void* hwnd, char* buffer);
int HVGetErrViewer(void* hwnd, char* buffer);
int HVRegGetTempDirectory(void* hwnd, char* buffer);

int HVRegGetString(int32_t root, const char* key, const char* name, char* buffer, int32_t size);
int32_t HVRegGetDword(int32_t root, const char* key, const char* name);
int HVRegSetString(int32_t root, const char* key, const char* name, const char* text);
int HVRegSetDword(int32_t root, const char* key, const char* name, int32_t value);
int HVRegGetPath(int32_t root, const char* key, const char* name, char* buffer);

int HVGetCobolVersionLevel(char* buffer);
int HVTrzInstCheck();
int HVTrzGetVersionLevel(char* buffer);
int HVTrzAvailable();
int HVIsTrzSource();
int HVIsFileDefinition();

// Compares two version-level texts such as "V4.1L10" by their numbers
// (version, release, level): <0, 0 or >0.
int HVCompareVersionLevel(const char* a, const char* b);

}  // extern "C"
