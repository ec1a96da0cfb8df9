// The folder chooser (target platform_ui): a modal dialog in which the user
// picks an existing folder.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

class QWidget;

namespace plat {

// Shows the chooser over owner with the given caption. It opens at
// initial_folder when that folder exists (at the current folder otherwise),
// lists the folder's subfolders (an activated one is opened, "up" goes to the
// parent) and shows the chosen folder's path as the user moves: the selected
// subfolder, else the folder shown. The list is read from the names' own
// bytes, so a folder named in CP932 is listed, opened and chosen as those
// bytes (Qt's file model would decode it into replacement characters).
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

// A shown chooser, for tests and scripts (nothing for another widget): the
// folder it shows, the folder OK would choose, the subfolders it lists (their
// names' bytes, sorted), showing another folder, and selecting a listed
// subfolder by name (false when it is not listed).
std::string folder_chooser_folder(QWidget* chooser);
std::string folder_chooser_choice(QWidget* chooser);
std::vector<std::string> folder_chooser_listing(QWidget* chooser);
void folder_chooser_go(QWidget* chooser, const std::string& folder);
bool folder_chooser_select(QWidget* chooser, const std::string& name);

}  // namespace plat
