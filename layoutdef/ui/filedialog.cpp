/*
 * Passes the caller's folder and preset name to the platform's file dialog; *path is written only
 * when a file was chosen, so cancelling leaves it unchanged.
 */
#include "filedialog.h"

#include "platform/qt_filedialog.h"

namespace hvl {

bool RunLayoutFileDialog(QWidget* owner, bool open, const std::string& startFolder,
                         const std::string& preset, std::string* path) {
    plat::FileDialogRequest request;
    request.open = open;
    request.filter = kLayoutFilter;
    request.default_extension = "lay";
    request.folder = startFolder;
    request.file_name = preset;
    std::optional<std::string> chosen = plat::choose_file(owner, request);
    if (!chosen) return false;
    *path = *chosen;
    return true;
}

}  // namespace hvl
