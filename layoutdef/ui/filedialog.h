// The layout file dialog: open or save a layout-definition file, starting in
// the last-used folder or, when there is none, in the user's documents folder.
#pragma once

#include <QWidget>
#include <functional>
#include <string>

namespace hvl {

inline constexpr const char* kLayoutFilter = "Layout file (*.lay)|*.lay|All files(*.*)|*.*||";

// Runs the dialog; false when cancelled. preset names the file shown at start.
bool RunLayoutFileDialog(QWidget* owner, bool open, const std::string& startFolder,
                         const std::string& preset, std::string* path);
// Tests answer the dialog through this hook (null: the real dialog).
extern std::function<bool(bool open, std::string* path)> g_fileDialogHook;

}  // namespace hvl
