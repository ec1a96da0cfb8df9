// File, folder and registry checks of the record editor.
//
// Small free functions that the commands, dialogs and settings pages share.
// Each answers with a code that the caller turns into a catalogue message;
// none throws and none shows anything except CheckSaveSize.
//
// A probe file is named "WT%Y%b%d%H%M%S.w" from the local time and created in
// the folder under test. Open failures are judged by the platform's error
// number: 2 file not found, 3 bad path, 5 access denied, 32 sharing
// violation, 112 disk full; any other number (an I/O error) is a failure of
// its own, never taken as "readable" or "writable".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/files.h"
#include "platform/registry.h"

namespace editor {

// The 64-bit length of a file; all bits set when it cannot be opened.
std::int64_t GetFileLength64(std::string_view path);

// 0 when the folder's disk is full (a probe file cannot be created for that
// reason, or cannot be removed again for lack of access), else 1.
int CheckFolderNotFull(std::string_view folder);

// Without existingFile: 1 when a probe file can be created in the folder
// path (it is removed again at once), else 0; a full disk is
// CheckFolderNotFull's to tell. With existingFile: path names a file; 1 when it
// opens for reading, does not exist or is held by another program (which
// CheckWriteFile tells), 0 when it exists but cannot be opened (access
// denied, a folder, an I/O error).
int CheckFolderWritable(std::string_view path, bool existingFile = false);

// True when both paths lead to the same file by their canonical form
// ("./a.dat", "b/../a.dat" or a link are the file they lead to); paths whose
// form cannot be worked out compare as text.
bool SameFile(std::string_view a, std::string_view b);

// -3 when path has no "/" or holds a "." or ".." step ("/a/./b", "../a", "/a/.."); else
// 0. Names that only start or end with a dot ("/home/u/.config/x", "/a/b.") pass.
int CheckPathSyntax(std::string_view path);

// 0 readable (also while another program holds it: CheckWriteFile tells
// that); -101 not found; -102 bad path (a folder on the way is missing);
// -103 there but cannot be opened (access denied, a folder, an I/O error);
// -104 empty.
int CheckReadFile(std::string_view path);

// 0 may be written (also: does not exist); -105 another program holds it;
// -106 it exists but cannot be opened (access denied, I/O error).
int CheckWriteFile(std::string_view path);

// What CheckSaveSize needs of the open data file.
struct SaveSizeInput {
    int accessMode = 0;             // 1: plain record file (binary access)
    std::int64_t fileLength = 0;    // length when the file was opened
    std::int64_t recordLength = 0;  // bytes per record
};
// 1 when the file may be saved; 0 (after warning message 10301) when
// saving the added and inserted records would take a plain file to 2 GB.
int CheckSaveSize(const SaveSizeInput& file, std::int64_t added, std::int64_t inserted,
                  std::int64_t deleted);

// 0 the folders differ, -1 they are the same folder, -2 cannot tell.
int CheckSameFolder(std::string_view folderA, std::string_view folderB);

// Splitting delimited text lines field by field.
struct SplitSettings {
    char delimiter = ',';
    char quote = '"';      // 0: fields are never quoted
    int doubledQuote = 1;  // non-zero: two quotes inside a quoted field stand for one
    char pad = ' ';
};
struct SplitState {
    int position = 0;
    const char* line = nullptr;
    int lineLength = 0;
    char* output = nullptr;  // at least lineLength bytes
    int outputLength = 0;
};
// Copies the next field into the output (not terminated; trailing pad
// characters kept) and moves the position past its delimiter. Always 0.
int SplitNextField(const SplitSettings& settings, SplitState& state);

// Registry string values under root\keyPath+subkey.
// 0 read; 1 empty string; 2 value longer than *size; -2 key missing;
// -3 value missing; -4 any other failure. *size in: buffer size, out: data size.
int GetRegValue(plat::RegRoot root, std::string_view keyPath, std::string_view subkey,
                std::string_view name, char* buffer, std::uint32_t* size);
// 0 stored, -1 failure.
int SetRegValue(plat::RegRoot root, std::string_view keyPath, std::string_view subkey,
                std::string_view name, std::string_view text);

// The probe file's name for the current local time (without folder).
std::string ProbeFileName();

// Removes from folder the temporary files that saves of an editor ended
// without finishing left (killed): the file replacements' "RDT*.TMP" and
// the platform's atomic-save files ".<name>.<hex>.tmp"; an older backup a
// save kept aside ("RBK*.TMP") is put back as its ".bak" when that is missing
// and goes otherwise. A save holds a lock on its temporary file (and on its
// aside) while it runs, so a file some running editor holds stays. Returns
// how many went (a backup put back counts).
int RemoveStaleTempFiles(const std::string& folder);

// The lock file every running editor holds (shared) in its work folder.
inline constexpr const char* kWorkFolderLockName = "RECBENCH.LCK";

// Takes this editor's share of the work folder (a shared lock on its
// "RECBENCH.LCK", kept in *hold for the editor's life). When no other editor
// uses the folder, first removes what editors killed there left: work files
// "WT*.DT1" and their update files "WT*.DTU"/"WT*.DTA", the COBOL saves'
// "<tick>.tmp" and "<tick>.tmp.rfmtmp", the test-case library's "LWF*.TMP",
// and the older backups a save kept
// aside ("RBK*.TMP"): one whose ".bak" is missing is put back as it, else it
// goes. While another editor uses the folder nothing is removed. Returns how
// many files went (a backup put back counts), or -1 when the folder cannot be
// locked (nothing is removed then).
int HoldWorkFolder(const std::string& folder, plat::File* hold);
// Takes this editor's share of a work folder chosen while it runs (kept for
// the rest of its life; nothing is removed there).
void ShareWorkFolder(const std::string& folder);

// A new, empty file beside the backup at bakPath under which a save keeps
// the older backup while it runs ("RBK<hex>.<backup name>.TMP"), so that the
// next start can put it back; empty on failure.
std::string CreateBackupAside(const std::string& bakPath);

}  // namespace editor
