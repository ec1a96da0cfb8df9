// The folder chooser entry point over the platform's chooser.
#include "foldpick/foldpick.h"

#include <cstring>

#include "platform/qt_folder.h"

namespace {

// The caller's buffer: a Windows path buffer.
constexpr size_t kFolderBuffer = 260;

}  // namespace

extern "C" int HVcomdlg(void* owner, const char*, char* folder, uint32_t*) {
    if (folder == nullptr) return 0;
    std::string initial(folder, strnlen(folder, kFolderBuffer));
    // A folder whose path does not fit the buffer is refused inside the
    // chooser, with a message, so the user can pick another one.
    auto chosen =
        plat::choose_folder(static_cast<QWidget*>(owner), "Select Folder.", initial, kFolderBuffer);
    if (!chosen || chosen->size() >= kFolderBuffer) return 0;
    std::memcpy(folder, chosen->c_str(), chosen->size() + 1);
    return 1;
}
