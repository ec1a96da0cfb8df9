// The format-information file: the generation rules of a data file, one
// level per record format, one column record per item that has a rule, one
// item record per part of the column's format.
//
// Layout (binary, little-endian, fixed-size records without separators):
//   header     44 bytes at 0:  0 identifier (24, NUL-padded, compared whole),
//                              24 system kind, 28 quotation mark (0 none,
//                              1 double quotation mark), 32 level count,
//                              36 and 40 reserved
//   directory  32 bytes each from 44: 0 level number, 4 offset of the level's
//              block (0: none), 8 record count, 12 block size, 16 column
//              count, 20 repeat-column count, 24 reserved (8)
//   blocks     column records of 660 bytes, each followed by its item records
//              of 608 bytes (field offsets below)
// The previous version ("RALDO DATA FORMAT V2L1") has 388-byte column records
// (no repeat fields, no enumeration path) and is converted on every open.
//
// ClFmtFile keeps the selected level parsed into objects and every other level
// as raw bytes, and saves by writing a complete work copy that is then renamed
// over the file: the file is never deleted first, so a failed rename leaves the
// old file and the work copy. Results are 0 or a count, or a negative code of
// messages.h.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/files.h"
#include "testfill/records.h"

namespace testfill {

inline constexpr char kFormatVersion[] = "RALDO DATA FORMAT V3L1";
inline constexpr char kFormatVersionOld[] = "RALDO DATA FORMAT V2L1";

using FmtHeader = Record<44>;
using FmtDirectory = Record<32>;
using FmtColumnRecord = Record<660>;
using FmtItemRecord = Record<608>;

// Field offsets of the column record.
namespace col {
inline constexpr std::size_t kNumber = 0, kItemCount = 4, kWidestPart = 8, kAttribute = 12,
                             kSigned = 16, kLength = 20, kDigits = 24, kDecimals = 28,
                             kIncrement = 32, kIncrementText = 84, kFormat = 108,
                             kEndAction = 364, kGenType = 368, kReference = 372,
                             kCustom = 376, kRepeat = 380, kRepeatLevel = 384,
                             kRepeatCount = 388, kEnumPath = 392;
}
// Field offsets of the item record (one part of a format).
namespace item {
inline constexpr std::size_t kPart = 0, kKind = 4, kProgression = 8, kLength = 12,
                             kIntDigits = 16, kDecDigits = 20, kCurrent = 24, kStart = 76,
                             kEnd = 128, kFixedText = 180, kStartText = 312, kEndText = 444,
                             kWidthLow = 576, kWidthHigh = 580, kSeparator = 584;
inline constexpr int kFixedPart = 999, kNationalPart = 905;
}

// One part of a column's format.
struct ClFmtItemInf {
    FmtItemRecord record;
    int state[2] = {0, 0};
    std::string current_text;  // the text the next generated value starts from
};

// The rule of one column.
struct ClFmtColInf {
    enum : unsigned char { kLoaded = 1, kByReference = 4, kDeleted = 16 };
    FmtColumnRecord record;
    std::vector<std::unique_ptr<ClFmtItemInf>> items;
    unsigned char state = 0;
    int system_kind = 0;

    // Generator state, not stored.
    int repeat_mode = 0;  // 0 none, 1 repeat, 2 enumeration, 3 both
    int repeat_ordinal = 0;
    int in_repeat = 0;
    int repeat_level = 0;
    int repetitions = 0;
    int repetition = 0;
    std::string repeat_text;
    bool cycle_complete = false;
    std::vector<std::string> enum_values;
    std::size_t enum_next = 0;

    int number() const { return record.i32(col::kNumber); }
};

// The rules of one record format.
struct ClFmtLvlInf {
    FmtDirectory directory;
    std::vector<std::unique_ptr<ClFmtColInf>> columns;
    std::vector<char> raw;  // the block of a level that is not selected
    bool has_raw = false;
    int system_kind = 0;

    int level() const { return directory.i32(0); }
    int offset() const { return directory.i32(4); }
    int record_count() const { return directory.i32(8); }
    int size() const { return directory.i32(12); }
    int column_count() const { return directory.i32(16); }
    int repeat_columns() const { return directory.i32(20); }
    void set_repeat_columns(int count) { directory.set_i32(20, count); }
};

class ClFmtFile {
  public:
    ClFmtFile() = default;
    ~ClFmtFile();
    ClFmtFile(const ClFmtFile&) = delete;
    ClFmtFile& operator=(const ClFmtFile&) = delete;

    // The file's path and the folder where save work copies are made.
    void SetFileNames(std::string path, std::string work_folder);
    // Converts a previous-version file, reads the file and selects the level;
    // the number of columns read for it (0: new file or new level) or < 0.
    int Open(int level, int column_count, int record_count, int system_kind);
    // Writes every level into a work copy and renames it over the file.
    int Save(int quotation);
    // Deletes the file when it exists (the held file is closed first).
    void DeleteFile();
    void FreeLevels();
    int ConvertOldVersion(int system_kind);

    ClFmtLvlInf* GetCurrentLevel();
    ClFmtColInf* GetColumn(int number);
    ClFmtItemInf* GetItem(int column, int part);

    const std::string& path() const { return path_; }
    const std::string& WorkPath() const { return work_path_; }
    int quotation() const { return header_.i32(28); }
    bool holding() const { return holding_; }
    const std::vector<std::unique_ptr<ClFmtLvlInf>>& levels() const { return levels_; }
    // Column numbers collected by the last save in call mode 1.
    const std::vector<int>& saved_columns() const { return saved_columns_; }

    int call_mode = 0;

    // The rule being edited (rules.cpp): loaded by SelectColumn, read by the
    // rule setters.
    struct Edit {
        int column = 0;
        int attribute = 0;
        int gen_type = 0;
        int replaced = 0;
        int reference = 0;
        int end_action = 0;
        std::string format;
        std::string start;
        std::string end;
        std::string increment;
        int custom = 0;
        int is_signed = 0;
        int length = 0;
        int digits = 0;
        int decimals = 0;
        int variable_parts = 0;
    } edit;

    // 1 when the column has a rule (its fields are then in edit), 0 when not,
    // -68 when no level is selected.
    int SelectColumn(int column);
    int SetInitialRule(int column, int attribute, int length, int digits, int decimals, int is_signed);
    // A format rule from edit's format, start, end, increment, end action and
    // custom flag; 0 or a negative code.
    int SetFormatRule(int column, int attribute, int length, int digits, int decimals, int is_signed);
    int SetReferenceRule(int column, int referenced);
    int DeleteRule(int column);

  private:
    void NewLevel(int level, int record_count, int system_kind);
    void CloseHeld();
    int FailOpen(int code);

    plat::File held_;
    bool holding_ = false;
    std::string path_;
    std::string work_folder_;
    std::string work_path_;
    FmtHeader header_;
    int selected_ = -1;
    std::vector<std::unique_ptr<ClFmtLvlInf>> levels_;
    std::vector<int> saved_columns_;
    int widest_part_ = 0;
    std::array<char, 52> increment_{};
};

// -27 when the last system error says the disk is full, else -26.
int WriteFailure();

}  // namespace testfill
