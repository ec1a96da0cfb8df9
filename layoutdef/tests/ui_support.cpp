#include "ui_support.h"

#include <QPixmap>
#include <cstdlib>

namespace hvltest {

void Shot(QWidget* widget, const std::string& name) {
    const char* dir = std::getenv("ORVANE_SHOT_DIR");
    if (!dir || !*dir) return;
    widget->grab().save(QString::fromStdString(std::string(dir) + "/" + name + ".png"));
}

}  // namespace hvltest
