// The pictures of the main window's tool bar. A command whose meaning has a
// freedesktop icon name (edit-cut, document-save, ...) shows the desktop
// theme's picture by that name; where the theme has none, and for the
// commands no standard name means (insert or append a line, the multi-layout
// commands), a small picture drawn here for the suite.
#pragma once

#include <QIcon>

namespace hvl {

// The picture of tool-bar command id (an ID_... of mainframe.h); a null icon
// for a command without one.
QIcon ToolIcon(int id);

}  // namespace hvl
