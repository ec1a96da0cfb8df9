// Folder and file names as users give them, for the tests of every road a
// path takes (a command line, a library folder, a system id, the current
// folder). A path is the file system's own bytes; these are UTF-8 names with
// letters outside CP932, blanks and a character outside the BMP, and names
// whose last byte reads as a CP932 first byte ("日本語" ends in 0x9E,
// "DATEN Е" in 0x95, "data ā" in 0x81), so that code which steps through a
// path as CP932 text and takes the "/" after them for half of a character,
// or converts a path as text, fails on them.
#pragma once

namespace testsupport {

inline constexpr const char* kPathNames[] = {
    "é ü", "データ dir", "Dätä o.xml", "Données 😀", "日本語", "DATEN Е", "data ā",
};

// Folder names for the window tests, which choose, drop and browse to them
// through the real dialogs: the same kinds of name, fewer of them (each is a
// round through a dialog).
inline constexpr const char* kOwnLanguageFolders[] = {"Café x", "日本 語", "Données 😀"};

}  // namespace testsupport
