// The data generator: writes the records of a generation job as text lines.
//
// The control file (read with 4-byte item records) names the data file, the
// format-information file, the level and the number of records. Every item
// with a rule at the level gives one field per line, each field followed by
// "," (system kind 3: the last comma becomes the line feed); lines end in LF.
// Fields of character, national, date and time items are enclosed in double
// quotation marks when the format-information file asks for them. Beside
// the data file, "<work folder>/<data file base name>.log" receives the
// number of records written, the level, and the item numbers of the fields:
//   0 records written, 4 level, 8 item-number count n, 12 reserved (0),
//   16 n item numbers (32-bit little-endian)
// While it writes, the progress window (8013) is shown when the process has
// a Qt application; in caller kind 2 its Cancel ends the run with -79 and no
// data file.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "testfill/context.h"
#include "testfill/repeat.h"

class QWidget;

namespace testfill {

class ClLWProgressDlg;
struct ColumnRun;

class ClGenerateDataFile {
  public:
    ClGenerateDataFile();
    ~ClGenerateDataFile();
    ClGenerateDataFile(const ClGenerateDataFile&) = delete;
    ClGenerateDataFile& operator=(const ClGenerateDataFile&) = delete;

    // 0, or a negative result code. The caller sets context.control_path
    // (and caller_kind, owner, repeat_record_count) first.
    int Generate();

    ClColMain context;
    // 1 the record editor; 2 asks about repeats producing more records,
    // stops at the output limit and allows Cancel; 0 a dialog.
    int caller_kind = 0;
    QWidget* owner = nullptr;
    std::int64_t repeat_record_count = 0;
    // Caller kind 2 stops (-76) before a line that would bring the output to
    // this many bytes; the lines before it stay in the data file.
    std::uint32_t output_limit = 2147483647u;

    // The job as read, and what was written.
    int record_count = 0;
    int level = 0;
    int format_count = 0;
    int item_count = 0;
    int system_kind = 0;
    std::string data_path;
    std::string result_path;
    std::string format_path;
    int records_done = 0;
    int result_header[4] = {0, 0, 0, 0};
    std::vector<int> column_numbers;

  private:
    int WriteRecords();
    int WriteResultFile();
    int GenerateColumn(ColumnRun& c);
    int FormatValue(ColumnRun& c, bool into_repeat);
    int RepeatValue(ColumnRun& c);
    void EnumValue(ColumnRun& c);
    void RepeatEnumValue(ColumnRun& c);
    void AdvanceRepeats();
    void EmptyField(ColumnRun& c);
    int WriteLine();
    int flush();
    void FailCleanup();

    std::vector<std::unique_ptr<ColumnRun>> runs_;
    ClRepeatDataList repeats_;
    int quotation_ = 0;
    int repeat_levels_ = 0;
    bool hold_ = false;
    bool enumerations_ = false;
    std::string line_;
    std::string buffer_;
    std::uint32_t bytes_written_ = 0;
    plat::File data_;
    std::unique_ptr<ClLWProgressDlg> progress_;
};

}  // namespace testfill
