// The rules of the Environment Setup pages and of the Hexadecimal Edit
// dialog, without a window: the checks a page runs when it is left (each
// gives the message number it refuses with, 0 when it passes) and the
// conversions of an item's bytes to the hexadecimal text shown and back.
#pragma once

#include <string>

#include "editor/document.h"

namespace editor {

// 0 when the folder may hold the editor's files, else the message number:
// relative (not from "/" or holding "." steps), 45031 for the root folder
// however written, access when no file can be created in it.
int CheckFolderSetting(const std::string& folder, int relative, int access);
// Folders (149): the information-files and work folders.
int CheckFolderPage(const std::string& infoFolder, const std::string& workFolder);
// Backup (151): the backup folder, checked only when backups are made.
int CheckBackupPage(bool makeBackups, const std::string& folder);
// Display Format (163): an item width of 0 (no limit) or at least the
// heading " Item Name " (45018).
int CheckItemWidth(unsigned width);
// A regular file that the user may run (the error-file editor, 45011).
bool IsExecutableFile(const std::string& path);

// Hexadecimal Edit: a national item (I, J) of a Unicode file is shown in the
// byte order of HexInterface (HexShowsByteOrder); HexShownSwapped is true when
// that is not the file's order.
bool HexShowsByteOrder(const tagDATAFILE_INF* ctx, int attribute);
bool HexShownSwapped(const tagDATAFILE_INF* ctx, int attribute);
// The text shown for length bytes (two digits a byte, upper case).
std::string HexEditText(const unsigned char* bytes, int length, bool swapped);
// The bytes of a typed text into out (length bytes): 0, or 46002 for a text
// of another length than 2 x length, 46003 for one that is not hexadecimal.
int HexEditBytes(std::string text, int length, bool swapped, unsigned char* out);
// An item that cannot be changed here: View mode, a deleted record, the
// relative-number item of the table format.
bool HexEditReadOnly(CMainDoc& doc, const ClLabel* label, const ClRecord* record);

}  // namespace editor
