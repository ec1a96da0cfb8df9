#include "filedialog.h"

#include <QFileDialog>
#include <QStandardPaths>

#include "platform/qt_text.h"

namespace hvl {

std::function<bool(bool, std::string*)> g_fileDialogHook;

namespace {

// "text|pattern|text|pattern||" as the dialog's name filters.
QStringList NameFilters(const char* filter) {
    QStringList parts = QString(filter).split('|', Qt::SkipEmptyParts);
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        out << (parts[i].contains('(') ? parts[i] : parts[i] + " (" + parts[i + 1] + ")");
    }
    return out;
}

}  // namespace

bool RunLayoutFileDialog(QWidget* owner, bool open, const std::string& startFolder,
                         const std::string& preset, std::string* path) {
    if (g_fileDialogHook) return g_fileDialogHook(open, path);
    QString folder = plat::to_qstring(startFolder);
    if (!preset.empty()) {
        std::size_t slash = preset.rfind('/');
        if (slash != std::string::npos) folder = plat::to_qstring(preset.substr(0, slash + 1));
    }
    if (folder.isEmpty()) {
        folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    }
    QFileDialog dialog(owner);
    dialog.setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog.setFileMode(open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setNameFilters(NameFilters(kLayoutFilter));
    dialog.setDefaultSuffix("lay");
    dialog.setDirectory(folder);
    if (!preset.empty()) {
        std::size_t slash = preset.rfind('/');
        dialog.selectFile(
            plat::to_qstring(slash == std::string::npos ? preset : preset.substr(slash + 1)));
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
    *path = plat::from_qstring(dialog.selectedFiles().front());
    return true;
}

}  // namespace hvl
