// The folder browser of the settings pages: the platform's folder chooser
// opened over the page at the folder entered so far.
#pragma once

#include <string>

class QWidget;

namespace editor {

class ClFolderBrowser {
  public:
    // folder: where the chooser starts (empty or missing: the current folder).
    ClFolderBrowser(QWidget* owner, std::string folder);
    // 1 when a folder was chosen (Folder() then holds it), 0 when the user
    // cancelled or no folder resulted.
    int Browse();
    const std::string& Folder() const { return folder_; }

  private:
    QWidget* owner_;
    std::string folder_;
};

}  // namespace editor
