#include "env/folderbrowser.h"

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
    auto chosen = plat::choose_folder(owner_, "Select Folder.", folder_, kFolderBuffer);
    if (!chosen || chosen->empty()) return 0;
    folder_ = *chosen;
    return 1;
}

}  // namespace editor
