#include "env/folderbrowser.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "platform/qt_folder.h"

namespace editor {

namespace {
// The longest folder path a setting keeps, terminator included.
constexpr std::size_t kFolderBuffer = 260;
}  // namespace

ClFolderBrowser::ClFolderBrowser(QWidget* owner, std::string folder)
    : owner_(owner), folder_(std::move(folder)) {}

int ClFolderBrowser::Browse() {
    // An empty folder starts the chooser in the process's current folder.
    std::string start = folder_;
    if (start.empty()) {
        std::error_code ec;
        start = std::filesystem::current_path(ec).string();
    }
    auto chosen = plat::choose_folder(owner_, "Select Folder.", start, kFolderBuffer);
    if (!chosen || chosen->empty()) return 0;
    folder_ = *chosen;
    return 1;
}

}  // namespace editor
