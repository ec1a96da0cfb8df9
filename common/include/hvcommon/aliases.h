// Other names under which parts of the suite call the library's file and
// keyword-line services.
#pragma once

#include "hvcommon/fileio.h"
#include "hvcommon/laycheck.h"
#include "hvcommon/layfile.h"

using HVFileRecord = HVFileBlock;

inline int HVFileOpenRead(HVFileBlock* block) {
    return HVOpenRead(block);
}
// Same call as HVFileCreate below, so the two names are interchangeable and a change to
// HVCreateWrite reaches callers of both.
inline int HVFileOpenWrite(HVFileBlock* block) {
    return HVCreateWrite(block);
}
inline int HVFileCreate(HVFileBlock* block) {
    return HVCreateWrite(block);
}
inline int HVFileOpenAppend(HVFileBlock* block) {
    return HVOpenAppend(block);
}
inline int HVFileClose(HVFileBlock* block) {
    return HVCloseFile(block);
}
// A result of 1 means end of file, not failure, so loops must test for 0 rather than for a
// nonnegative value.
inline int HVFileReadLine(HVFileBlock* block, char* buffer) {
    return HVReadLine(block, buffer);
}
inline int HVFileWriteLine(HVFileBlock* block, const char* text) {
    return HVWriteLine(block, text);
}
// Set count again before each call: after asking for 4096 and getting 100, an unchanged count
// limits the next read to 100.
inline int HVFileRead(HVFileBlock* block, void* buffer, int32_t* count) {
    return HVReadBlock(block, buffer, count);
}
inline int HVFileWrite(HVFileBlock* block, const void* buffer, int32_t count) {
    return HVWriteBlock(block, buffer, count);
}
// The distance is 32-bit though the position is 64-bit, so one call cannot move 2 GB forward.
inline int HVFileSeek(HVFileBlock* block, int32_t distance, int32_t origin, int64_t* position) {
    return HVSeekFile(block, distance, origin, position);
}
inline int HVFileDelete(HVFileBlock* block) {
    return HVDeleteFile(block);
}
inline int HVFileSize(HVFileBlock* block, int64_t* size) {
    return HVGetFileSize64(block, size);
}
inline int HVFileStdHandle(HVFileBlock* block, int32_t which) {
    return HVOpenStdHandle(block, which);
}
// Returns the button pressed, not a status; call it before the block is reused, while it still
// holds the failed call and error code.
inline int HVReportFileError(void* hwnd, const HVFileBlock* block) {
    return HVFileError(hwnd, block);
}
inline int HVPutKeyLine(void* hwnd, HVFileBlock* file, int section, const char* name,
                        const char* value) {
    return HVWriteKeyValueLine(hwnd, file, section, name, value);
}
inline int HVWriteKeywordText(void* hwnd, HVFileBlock* file, int section, const char* name,
                              const char* text) {
    return HVWriteKeyValueLine(hwnd, file, section, name, text);
}
// May change part even when the check fails, so pass a copy if the original settings matter.
inline int HVCheckItemAttr(tagLAYATTR* part, int32_t dataType, char* errorText) {
    return HVCheckAttribute(part, dataType, errorText);
}
