// The index makers of the preview.
//
// Index file (read back by the preview window):
//   offset 8*n + 0  uint32 little-endian  byte offset of record n in the data file
//   offset 8*n + 4  uint32 little-endian  length of record n in bytes
// Entries follow the records' order; nothing else is in the file.
#include <cstring>
#include <new>
#include <vector>

#include "convview/convview.h"
#include "hvcommon/aliases.h"
#include "hvcommon/message.h"
#include "preview_internal.h"

namespace {

void PutLE32(std::vector<unsigned char>& out, uint32_t value) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

// Writes the entries as the index file; a failed write is reported and leaves
// no index behind.
int WriteIndex(void* owner, const char* indexPath,
               const std::vector<convview::IndexEntry>& entries) {
    std::vector<unsigned char> bytes;
    bytes.reserve(entries.size() * 8);
    for (const auto& e : entries) {
        PutLE32(bytes, e.offset);
        PutLE32(bytes, e.length);
    }
    HVFileBlock index{};
    index.kind = HV_FILE_WORK;
    HVCopyText(index.path, sizeof index.path, indexPath);
    if (HVCreateWrite(&index) != 0) {
        HVReportFileError(owner, &index);
        return -1;
    }
    if (HVWriteBlock(&index, bytes.data(), static_cast<int32_t>(bytes.size())) != 0) {
        HVReportFileError(owner, &index);
        HVCloseFile(&index);
        HVDeleteFile(&index);
        return -1;
    }
    if (HVCloseFile(&index) != 0) {
        HVReportFileError(owner, &index);
        HVDeleteFile(&index);
        return -1;
    }
    return 0;
}

}  // namespace

extern "C" {

int HVprvtmp_FrecTmpMak(void* owner, const char* dataFile, const char* indexFile,
                        int32_t recordLength, int32_t maxRecords) try {
    if (dataFile == nullptr || indexFile == nullptr || recordLength < 1) {
        HVMessageBox(owner, 240, nullptr);
        return -1;
    }
    HVFileBlock data{};
    data.kind = HV_FILE_PLAIN;
    HVCopyText(data.path, sizeof data.path, dataFile);
    int64_t size = 0;
    // A size that cannot be read is a failure: an empty index would show an
    // empty preview as if the output had no records.
    if (HVGetFileSize64(&data, &size) != 0) {
        HVReportFileError(owner, &data);
        return -1;
    }
    int64_t records = size / recordLength;
    if (maxRecords < 0) maxRecords = 0;
    if (records > maxRecords) records = maxRecords;
    std::vector<convview::IndexEntry> entries;
    for (int64_t i = 0; i < records; ++i) {
        int64_t offset = i * recordLength;
        if (offset > UINT32_MAX) break;  // beyond what an entry can hold
        entries.push_back({static_cast<uint32_t>(offset), static_cast<uint32_t>(recordLength)});
    }
    return WriteIndex(owner, indexFile, entries);
} catch (const std::bad_alloc&) {
    return -1;
}

int HVprvtmp_VrecTmpMak(void* owner, const char* dataFile, const char* indexFile,
                        int32_t delimiterMode, int32_t maxRecords) try {
    if (dataFile == nullptr || indexFile == nullptr) {
        HVMessageBox(owner, 240, nullptr);
        return -1;
    }
    HVFileBlock data{};
    data.kind = HV_FILE_PLAIN;
    HVCopyText(data.path, sizeof data.path, dataFile);
    if (HVOpenRead(&data) != 0) {
        HVReportFileError(owner, &data);
        return -1;
    }
    if (maxRecords < 0) maxRecords = 0;
    std::vector<convview::IndexEntry> entries;
    std::vector<unsigned char> buffer(HV_PREVIEW_MAX_RECORD);
    int64_t recordStart = 0;
    int64_t position = 0;  // offset of the next byte read
    bool previousCr = false;
    bool failed = false;
    bool tooLong = false;
    while (static_cast<int32_t>(entries.size()) < maxRecords) {
        int32_t count = static_cast<int32_t>(buffer.size());
        int r = HVReadBlock(&data, buffer.data(), &count);
        if (r < 0) {
            HVReportFileError(owner, &data);
            failed = true;
            break;
        }
        if (r == 1 || count == 0) break;
        for (int32_t i = 0; i < count && static_cast<int32_t>(entries.size()) < maxRecords; ++i) {
            unsigned char b = buffer[i];
            int64_t here = position + i;
            // Mode 1: the first LF after a CR of the record ends it.
            bool ends = b == '\n' && (delimiterMode != 1 || previousCr);
            if (b == '\r') previousCr = true;
            if (here + 1 - recordStart > HV_PREVIEW_MAX_RECORD || recordStart > UINT32_MAX) {
                tooLong = true;
                break;
            }
            if (!ends) continue;
            entries.push_back({static_cast<uint32_t>(recordStart),
                               static_cast<uint32_t>(here + 1 - recordStart)});
            recordStart = here + 1;
            previousCr = false;
        }
        if (tooLong) {
            HVMessageBox(owner, 240, nullptr);
            failed = true;
            break;
        }
        position += count;
    }
    HVCloseFile(&data);
    if (failed) return -1;
    // The last record may end with the file.
    if (static_cast<int32_t>(entries.size()) < maxRecords && position > recordStart) {
        entries.push_back(
            {static_cast<uint32_t>(recordStart), static_cast<uint32_t>(position - recordStart)});
    }
    return WriteIndex(owner, indexFile, entries);
} catch (const std::bad_alloc&) {
    return -1;
}

}  // extern "C"
