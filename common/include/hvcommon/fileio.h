// File, memory and text helpers of the converter common library.
//
// The file wrappers keep the name of the failed system call and its error code
// in the file block, so that one reporter (HVFileError) can turn any failure into
// a numbered message naming the file, the call and the error. Error codes use the
// numbering the messages are chosen by (2 file not found, 3 path not found,
// 5 access denied, 32 sharing violation, 112 disk full, 161 bad path, ...).
#pragma once

#include <cstddef>
#include <cstdint>

extern "C" {

// Length of a path field, terminating zero included.
constexpr int HV_MAX_PATH = 260;
// Longest line that the line reader and writer handle in one piece.
constexpr int HV_MAX_LINE = 310;
constexpr int HV_MAX_FIELDS = 50;
constexpr int HV_FIELD_SIZE = 100;

// How a file is named in error messages.
enum HVFileKind : int32_t { HV_FILE_PLAIN = 1, HV_FILE_WORK = 2, HV_FILE_SYSTEM = 3 };

// State of one file operation; zero-fill it, then set path and kind.
struct HVFileBlock {
    void* handle;            // the open file; null = not open
    char path[HV_MAX_PATH];  // file path, set by the caller
    int32_t kind;            // HVFileKind
    char failedCall[20];     // system call that failed, e.g. "SetCurrentDirectory"
    int32_t errorCode;       // its error code
};

// Seek origins of HVSeekFile.
enum HVSeekOrigin : int32_t { HV_SEEK_BEGIN = 0, HV_SEEK_CURRENT = 1, HV_SEEK_END = 2 };
// Standard handles of HVOpenStdHandle.
enum HVStdHandle : int32_t { HV_STD_INPUT = 0, HV_STD_OUTPUT = 1, HV_STD_ERROR = 2 };

int HVOpenRead(HVFileBlock* block);
int HVCreateWrite(HVFileBlock* block);
int HVOpenAppend(HVFileBlock* block);
// As HVOpenAppend, others may also write (the log file, shared by every program).
int HVOpenShared(HVFileBlock* block);
int HVCloseFile(HVFileBlock* block);
// Reads one text line into buffer (at least HV_MAX_LINE + 1 bytes): 0 line, 1 end, -1 failure.
int HVReadLine(HVFileBlock* block, char* buffer);
// Writes at most HV_MAX_LINE characters of text followed by CR LF.
int HVWriteLine(HVFileBlock* block, const char* text);
// Reads up to *count bytes; *count becomes the number read. 0 data, 1 end, -1 failure.
int HVReadBlock(HVFileBlock* block, void* buffer, int32_t* count);
int HVWriteBlock(HVFileBlock* block, const void* buffer, int32_t count);
int HVSeekFile(HVFileBlock* block, int32_t distance, int32_t origin, int64_t* position);
int HVDeleteFile(HVFileBlock* block);
int HVFileExists(const char* path);
int HVGetFileSize64(HVFileBlock* block, int64_t* size);
int HVSetCurrentFolder(HVFileBlock* block);
int HVOpenStdHandle(HVFileBlock* block, int32_t which);

// Reports a failed file operation with the message its error code selects; returns the button.
int HVFileError(void* hwnd, const HVFileBlock* block);

// Zero-filled memory blocks. A layout's item array may be allocated by one
// deliverable and released by another, each with its own copy of this library,
// so a block carries a header of its own by which any copy finds it back.
void* HVGlobalAlloc(void* hwnd, size_t size);
int HVGlobalFree(void* hwnd, void* pointer);
void* HVGlobalReAlloc(void* hwnd, void* pointer, size_t size);

// Field block of the field splitter and joiner.
struct HVFieldBlock {
    int32_t count;
    char field[HV_MAX_FIELDS][HV_FIELD_SIZE];
};
// Wide field block: fields of up to 255 characters, not trimmed.
constexpr int HV_WIDE_FIELD_SIZE = 256;
struct HVWideFieldBlock {
    int32_t count;
    char field[HV_MAX_FIELDS][HV_WIDE_FIELD_SIZE];
};

void HVSplitFields(const char* text, char separator, int maxFields, HVFieldBlock* block);
void HVSplitFieldsWide(const char* text, char separator, int maxFields, HVWideFieldBlock* block);
// text must hold HV_MAX_FIELDS * HV_FIELD_SIZE bytes.
void HVJoinFields(const HVFieldBlock* block, char separator, char* text);
// Unsigned decimal of at most five digits; *valid (when given) 1 or 0.
int32_t HVStrToNum(const char* text, int32_t* valid);
// Decodes hexadecimal pairs into at most *count bytes; 1, or 0 for a text of
// odd length that fits or a digit that is not hexadecimal. On success *count
// becomes the text's length / 2, above the bytes stored when it did not fit.
int HVHexToBytes(const char* text, int32_t* count, unsigned char* bytes);
int HVBytesToHex(int32_t count, const unsigned char* bytes, char* text);

void HVSwap8(uint8_t* a, uint8_t* b);
void HVSwap16(uint16_t* a, uint16_t* b);
void HVSwap32(uint32_t* a, uint32_t* b);
void HVSwapMemory(void* a, void* b, size_t size);

// Copies text into a fixed field of the given size, cut at size - 1 characters.
void HVCopyText(char* field, size_t size, const char* text);
// The same from a fixed field of textSize bytes that may lack its terminating zero.
void HVCopyField(char* field, size_t size, const char* text, size_t textSize);

}  // extern "C"

namespace hvcommon {

// Starts saving block->path: the data written through the block goes to a
// temporary file beside it (a link is saved through to its target). An
// existing read-only target is refused (5).
int BeginSave(HVFileBlock* block);
// complete: writes the new file through and puts it in place of the old one,
// keeping the old one's permissions ("CloseHandle" and the error on failure);
// otherwise drops it. Either way the temporary file is gone afterwards.
int EndSave(HVFileBlock* block, bool complete);

}  // namespace hvcommon
