// The layout file dialog: open or save a layout-definition file, starting in
// the last-used folder or, when there is none, in the user's documents folder.
// It is the platform's file dialog (platform/qt_filedialog.h), which tests
// answer with plat::set_file_dialog_answer.
#pragma once

#include <QWidget>
#include <string>

namespace hvl {

inline constexpr const char* kLayoutFilter = "Layout file (*.lay)|*.lay|All files(*.*)|*.*||";

// Runs the dialog; false when cancelled. preset names the file shown at start.
bool RunLayoutFileDialog(QWidget* owner, bool open, const std::string& startFolder,
                         const std::string& preset, std::string* path);

}  // namespace hvl
