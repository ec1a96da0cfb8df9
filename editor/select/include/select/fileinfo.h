// What the Select Data File dialog knows of a data file before any record
// is read: the checks of the data-file path and of the configured folders,
// the display texts of the information block, its transfer into the
// data-file context, and the consistency checks of keys and Unicode items
// against the open layout analysis.
//
// Each check returns 1 when the path, folder or information is usable and
// 0 after showing its catalogue message (warning icon). Paths use "/" and
// their limits are byte counts.
#pragma once

#include <cstdint>
#include <string>

#include "editor/document.h"
#include "select/conditionfile.h"
#include "setup/infoblock.h"

namespace editor {

// The data file as the caller chose it.
struct DataFileChoice {
    std::string fullPath;
    std::string folder;    // what precedes the last "/"
    std::string fileName;  // what follows it
    int newFile = 1;       // 1 when the file does not exist yet
    int writable = 1;      // 0 when the file may only be viewed
};

// 41032 path over 255 bytes; 20030 no room in the folder; 41061 the folder
// takes no new file or the file cannot be read; 41001 a hidden file or a
// folder; 41026 an empty file. A read-only file only clears writable.
int CheckDataFilePath(tagDATAFILE_INF* ctx, const std::string& path, DataFileChoice* choice);
// The information-files folder: 41002 (folder + "/" + name over 255 bytes),
// 41010 (no new file, or a path of a forbidden form), 20030.
int CheckInfoFolder(tagDATAFILE_INF* ctx, const std::string& fileName);
// The work folder: 41003 (over 239 bytes), 41011, 20030.
int CheckWorkFolder(tagDATAFILE_INF* ctx);
// Only with BackupFlag 1: the backup "<backup folder>/<name>.bak": 41051
// (over 255 bytes), 41049, 20030; an existing one not readable 41067,
// read-only 41068.
int CheckBackupFile(tagDATAFILE_INF* ctx, const std::string& fileName);

// Display texts of the block's fields.
std::string OrganizationText(std::uint8_t organization);
std::string RecordFormText(std::uint8_t recordForm);
std::string BinaryOptionText(std::uint8_t option);
std::string SourceKindText(int kind);
// The code text of a code set: for Unicode (3) "Unicode/UCS2" + "LE"/"BE"
// or "Unicode/UTF8" by unicodeType for a line-sequential file, "Unicode" +
// "LE"/"BE" for any other organisation.
std::string CodeText(const LFTestcaseInfo& info, const tagDATAFILE_INF& ctx, int unicodeType);

// The block's file description into the context: layout length,
// organisation 1-4, record form 0/1, lengths, code set, EUC/JIS8 flag, and
// the input conversion keyword of the code set.
void InfoToContext(const LFTestcaseInfo& info, tagDATAFILE_INF* ctx);
// Every length, count and range the editor takes from an information file,
// checked against its limits before use: 0 when all hold; 76004 for a
// maximum record length above 32,760; 47001 for a selection range whose
// first record is not 1 or more or lies after its last; 41036 (shown with
// 70003) for any other value out of its limits: a damaged file.
int CheckInfoLimits(const LFTestcaseInfo& info);
// The five keys' duplicates flags from the key parts (prime key first).
void SetKeyDuplicateFlags(const LICobKeyEntry* keys, int count, tagDATAFILE_INF* ctx);
// 1 to go on; a key part past the layout length asks 41048: OK marks the
// document's keys invalid (1), Cancel stays (0).
int CheckKeyFit(CMainDoc* doc, const LICobKeyEntry* keys, int count, int layoutLength);
// A line-sequential Unicode file: 41071 without an analysis; 41072 national
// and other items together; 41073 UCS-2 without a national item; 41074
// UTF-8 without another item.
int CheckUnicodeItems(tagDATAFILE_INF* ctx, int unicodeType);
// An indexed Unicode file: every part of the prime key must be an item of
// the current layout at the same offset and length (41075; 41071 without
// an analysis). An existing file's national part matches a national item
// only; for a new file a part on a national item is marked national when
// UCS-2 is little endian.
int CheckUnicodeKeys(tagDATAFILE_INF* ctx, LICobKeyEntry* keys, int count, int newFile);

// The catalogue texts of messages first and second (full numbers), with
// between in the middle and after at the end, in one warning box.
void ShowJoinedMessages(tagDATAFILE_INF* ctx, int first, int second,
                        const std::string& between = "", const std::string& after = "");

// What the condition file keeps of the block.
ConditionSource ConditionSourceFromInfo(const LFTestcaseInfo& info);

}  // namespace editor
