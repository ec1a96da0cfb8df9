// Folder names as users name them in their own language: the file system's
// bytes (UTF-8), with letters that the system code page lacks, a space, and a
// character outside the basic plane. Tests choose, drop and browse to such
// folders to show that a path keeps its bytes from widget to file.
#pragma once

namespace testsupport {

inline constexpr const char* kOwnLanguageFolders[] = {"Café x", "日本 語", "Données 😀"};

}  // namespace testsupport
