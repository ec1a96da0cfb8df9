// The generation context: the control file that describes one generation
// job, the item list read from it, the format-information file, the
// library's registry settings and the message texts of result codes.
//
// Control file (binary, 32-bit little-endian integers, texts NUL-terminated
// within their fields):
//   header 1020 bytes:  0 record count, 4 system kind (1 record data, 2 table
//     data, 3 a third kind), 8 initial-null flag, 12 record-format count,
//     16 level number, 20 item-record count, 24 data file path (256),
//     280 format-information file path (256), 536 work folder (256),
//     792 reserved (228)
//   item records, chosen by the reader's call mode:
//     modes 1 and 2, 136 bytes: 0 item number, 4 name (64), 68 description
//       (28), 96 attribute code, 100 signed flag, 104 length, 108 digits,
//       112 decimals, 116 control flag, 120 NULL-allowed flag, 124 reserved (12)
//     mode 3, 4 bytes: the item number
// The result control file handed to the generator has the header that was
// read, the item-record count replaced, and 4-byte item records.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "testfill/fmtfile.h"
#include "testfill/items.h"
#include "testfill/records.h"

namespace testfill {

using ControlHeader = Record<1020>;
using ControlItem = Record<136>;

namespace ctl {
inline constexpr std::size_t kRecordCount = 0, kSystemKind = 4, kInitNull = 8, kFormatCount = 12,
                             kLevel = 16, kItemCount = 20, kDataPath = 24, kFormatPath = 280,
                             kWorkFolder = 536, kPathSize = 256;
}

// The registry key of the record editor, under which the library keeps its own.
inline constexpr char kEditorRegistryKey[] = "Vantrel\\ORVANE\\KW-RALDO_32\\Cobol_Stand";

class ClColMain {
  public:
    ClColMain() = default;

    // Reads the control file at control_path in the layout of call_mode and
    // the registry settings; 0, -1, -2 or -3.
    int ReadControlFile();
    // Writes "LW<time>.TMP" in the work folder with the item numbers that the
    // last save collected, and makes it the control file; 0, -2, -26 or -27.
    int WriteResultControlFile();
    // Appends the message of code (see messages.h).
    void GetMessageText(int code, std::string& text) const;

    // Opens the format-information file for the level and merges its rules
    // into the item list: the number of entries with a rule, 0 for a new file
    // or level, a negative code, or the 1-based position of an entry that
    // does not match its stored rule (the file is then deleted).
    int MergeFormatFile();
    void SetCurrentColumn(int index) { current = index; }
    // Rule operations on the current entry: the count of added rules (or 1/0
    // for SetFormat: new or replaced) or a negative code.
    int SetInitialValue(bool not_null_check);
    int ResetInitialValue();
    int SetFormat(const std::string& format, const std::string& start, const std::string& end,
                  const std::string& increment, bool initialize_at_end, int custom);
    int SetReference(int referenced_index);
    int DeleteFormat();
    int GetVariablePartCount() const { return variable_parts; }
    // Default format, start, end and increment of the current entry; 0 or -1.
    int MakeDefaultFormat();
    int CheckRepeatLevel(int repeat_level, int entry_index);
    int End() { return 0; }

    // Checks an enumeration file line by line against the item of column;
    // the number of values, or -114/-115/-111 (file checks), -121 to -137.
    // With collect the values go to the column's value list; with
    // error_file each bad line is written to "<path>.err" and -135 returned.
    int CheckEnumerationFile(const std::string& path, const FmtColumnRecord& column, bool collect,
                             int& line_counter, bool error_file);
    void FreeEnumerationLists();
    int CheckFileExists(const std::string& path);
    int CheckFileNotLocked(const std::string& path);
    int CheckFileAccess(const std::string& path, bool read);
    int CheckFileWritable(const std::string& path);
    // Records and bytes the rules produce; size -1 when beyond the size
    // limit. 0 or -6 (nothing ruled, or no repeat with repeats_only).
    int PredictRecordCount(std::int64_t& count, std::int64_t& size, bool repeats_only);

    // Registry values of the library: 0, -60 (missing), -61, -62 (empty),
    // -63 (longer than buffer_size - 1); writing gives 0 or -61.
    int ReadRegistryValue(const std::string& name, std::string& value, std::size_t buffer_size = 1024) const;
    int WriteRegistryValue(const std::string& name, const std::string& value) const;
    // The library's key: "Software\<host key>\testfill" under the current user.
    std::string RegistryPath() const;

    // Job as read from the header.
    int record_count = 0;
    int level = 0;
    int format_count = 0;
    int item_count = 0;
    int system_kind = 0;
    std::string control_path;
    ControlHeader header;
    int call_mode = 0;
    ClLWColList items;
    ClFmtFile fmt;

    std::string host_registry_key = kEditorRegistryKey;
    int mismatch = 0;
    int invalid_code = 0;         // -75 when item records were invalid
    std::string invalid_names;    // their names, each followed by a blank
    std::string enum_error_file;  // last enumeration error file
    std::string message_detail;   // put in front of or behind a message by callers
    std::int64_t repeat_limit_for_message = 0;
    std::int64_t size_limit = 10000000000LL;  // CheckFileSizeMax
    std::int64_t repeat_level_limit = 0;      // RepeatLevelNumMax, 0: no limit

    int current = 0;
    int result = 0;
    int variable_parts = 0;
    std::string default_format, default_start, default_end, default_increment;

  private:
    void ReadSettings();
    ClLWCol* entry();
    int SetInitial(bool check_null, bool not_null_check);
    const char* initial_text() const { return system_kind == 1 ? "Init Value" : "Init Null"; }
};

}  // namespace testfill
