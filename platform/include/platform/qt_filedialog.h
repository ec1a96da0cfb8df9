// The file dialog (target platform_ui): open or save one file. Every window
// program asks for file names through choose_file, so a test answers all of
// them in one place (set_file_dialog_answer).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QWidget;

namespace plat {

struct FileDialogRequest {
    bool open = true;               // open an existing file, else save
    std::string filter;             // "Name (*.x)|*.x|All files(*.*)|*.*||"
    std::string default_extension;  // without the dot, added to a typed name without one
    std::string title;              // empty: the dialog's own
    std::string folder;             // initial folder; empty: the user's documents folder
    std::string file_name;          // initial file; a name with a folder opens there
    bool must_exist = false;        // the chosen file must exist (always so when open)
    bool confirm_overwrite = true;  // save: ask before replacing an existing file
};

// Shows the dialog over owner. Paths (folder, file_name and the answer) are
// the file system's own bytes (qt_path.h); filter and title are text. The
// chosen path, or nothing when the user cancelled or no window can be shown.
std::optional<std::string> choose_file(QWidget* owner, const FileDialogRequest& request);

// Tests answer every file dialog of the process with this function in place
// of the dialog (null: the real dialog again).
using FileDialogAnswer = std::function<std::optional<std::string>(const FileDialogRequest&)>;
void set_file_dialog_answer(FileDialogAnswer answer);

// The name filters of a "text|pattern|text|pattern||" filter, as the dialog
// shows them: the text, then the pattern field's patterns in brackets ("*.*"
// shown and applied as "*", so that it lists every file, as it always meant).
std::string file_dialog_name_filters(const std::string& filter);

// The names (the file system's bytes) of the files that a shown file dialog lists (and lets the
// user choose) in its folder at this moment, sorted; for tests and scripts that look at the real
// dialog. The dialog reads its folder in the background, so the list fills in after it is shown.
std::vector<std::string> file_dialog_listing(QWidget* dialog);

}  // namespace plat
