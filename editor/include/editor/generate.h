// Generated item values: the reader of the two files the test-data library
// leaves in the work folder after generating records.
//
// Generation log "~<base>.LOG" (base: the test-case file name without its
// last four characters), 32-bit little-endian: 0 record count (0..100,000);
// 4 a count that is not negative; 8 item count n (1..9,999); 12 not read;
// 16 n item identifiers (labels' itemId) in label order.
// Values file: one text line per record, one ","-separated field per item.
// Error file "<base>.ERR": "%.6d %-30s %s\n" per value that did not convert.
//
// Results: 0; 52 bad log; 54 values file cannot be opened or read; 58 error
// file not created; 503 values file ended early; 505 error line not
// written; or a conversion message number.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "editor/records.h"
#include "recaccess/datafile_context.h"

namespace editor {

class ClGenerateDataFile {
  public:
    ClGenerateDataFile() = default;
    ~ClGenerateDataFile();
    ClGenerateDataFile(const ClGenerateDataFile&) = delete;
    ClGenerateDataFile& operator=(const ClGenerateDataFile&) = delete;

    // Reads the log beside the values file; labels are the shown items.
    int ReadLog(tagDATAFILE_INF* ctx, const ClLabelList& labels, const std::string& valuesPath);
    int ReadLogFrom(tagDATAFILE_INF* ctx, const ClLabelList& labels, const std::string& valuesPath,
                    const std::string& logPath);
    // Merges the next line into recordImage (a work-file slot).
    int ApplyNextLine(int* counter);
    void Reset();
    // Active after a successful ReadLog: new records take generated values.
    bool Active() const { return logRead_ == 1; }
    // Closes the values and error files (generation stopped early).
    void CloseFiles();

    // Set: the next Reset leaves the error file in place (and clears this).
    int keepErrorFile = 0;
    unsigned char* recordImage = nullptr;
    int lengthLimit = 0;
    int fillEmpty = 0;
    int recordNo = 0;
    int LogRead() const { return logRead_; }
    // The items the log lists as generated, in their order.
    const std::vector<const ClLabel*>& GeneratedItems() const { return items_; }
    int RecordTotal() const { return recordTotal_; }
    int ErrorState() const { return errorState_; }
    int ErrorLines() const { return errorLines_; }
    const std::string& ErrorPath() const { return errorPath_; }

  private:
    tagDATAFILE_INF* ctx_ = nullptr;
    std::FILE* values_ = nullptr;
    std::FILE* errors_ = nullptr;
    std::vector<const ClLabel*> items_;
    std::string valuesPath_, errorPath_;
    int errorState_ = 0;
    int errorLines_ = 0;
    int logRead_ = 0;
    int recordTotal_ = 0;
};

}  // namespace editor
