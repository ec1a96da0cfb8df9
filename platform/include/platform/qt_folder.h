// The folder chooser (target platform_ui): a modal dialog in which the user
// picks an existing folder.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

class QWidget;

namespace plat {

// Shows the chooser over owner with the given caption. It opens at
// initial_folder when that folder exists (at the current folder otherwise),
// lists folders only and shows the selected folder's path as the user moves.
// Paths are the file system's bytes (qt_path.h). The chosen folder, or nothing when the
// user cancelled or no window can be shown (no Qt application).
// With a path_buffer size (the path's bytes, terminator included), a folder whose path
// does not fit is refused with the system's "name too long" text (error 206)
// and the chooser stays open for another choice.
std::optional<std::string> choose_folder(QWidget* owner, const std::string& caption,
                                         const std::string& initial_folder,
                                         std::size_t path_buffer = 0);

// The object name of the chooser's dialog, by which tests find it.
inline constexpr const char* kFolderChooserName = "FolderChooser";

}  // namespace plat
