// convview: the preview of a converted output file.
//
// The conversion program converts a job into a temporary output file, has one
// of the index makers write an index of its first records, and shows them with
// HVprview in a modal window that returns when the user closes it.
//
// Index file: one entry per record, in the records' order, each two 32-bit
// little-endian integers: the record's byte offset in the data file, then its
// length in bytes (delimiter bytes included).
//
// Every function returns 0 on success and -1 on failure, after the failure has
// been shown as a converter message (file errors name the file, the call and
// the error). A failed index maker leaves no index file behind.
#pragma once

#include <cstdint>

#include "hvcommon/settings.h"

#define CONVVIEW_API __attribute__((visibility("default")))

extern "C" {

// The longest record the preview shows and the variable-length index maker accepts.
constexpr int32_t HV_PREVIEW_MAX_RECORD = 32769;
// Records shown by the preview (rows beyond the index stay empty).
constexpr int32_t HV_PREVIEW_RECORDS = 100;

// Shows the records of dataFile through indexFile in a modal window owned by
// owner (a QWidget* or null). errorFile (null or empty: none) is offered to the
// error viewer, helpFile is opened by the Help command. The settings are copied.
CONVVIEW_API int HVprview(void* owner, const char* dataFile, const char* indexFile,
                          const char* errorFile, const char* helpFile,
                          const tagREGIST_INF* settings);

// Index of fixed-length records: one entry per whole record of recordLength
// bytes, at most maxRecords entries.
CONVVIEW_API int HVprvtmp_FrecTmpMak(void* owner, const char* dataFile, const char* indexFile,
                                     int32_t recordLength, int32_t maxRecords);

// Index of records ended by a line delimiter: a record ends after LF (with
// delimiterMode 1 only after an LF that directly follows a CR); the last
// record may end at the end of the file without one. At most maxRecords
// entries; a record longer than HV_PREVIEW_MAX_RECORD bytes is refused.
CONVVIEW_API int HVprvtmp_VrecTmpMak(void* owner, const char* dataFile, const char* indexFile,
                                     int32_t delimiterMode, int32_t maxRecords);

}  // extern "C"
