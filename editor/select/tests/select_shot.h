// Pictures of the editor_select dialogs for ORVANE_SHOT_DIR.
#pragma once

#include <QPixmap>
#include <QWidget>
#include <cstdlib>
#include <string>

namespace seltest {

// With ORVANE_SHOT_DIR set, saves a picture of the window as <dir>/<name>.png.
inline void Shot(QWidget* window, const char* name) {
    const char* dir = std::getenv("ORVANE_SHOT_DIR");
    if (!dir || !*dir) return;
    window->grab().save(QString::fromUtf8(dir) + "/" + name + ".png");
}

}  // namespace seltest
