#include "platform/qt_folder.h"

#include <QApplication>
#include <QFileDialog>

#include "platform/codepage.h"
#include "platform/files.h"

namespace plat {

namespace {

QString FromSystem(const std::string& text) {
    std::u16string wide = to_utf16(text);
    return QString::fromUtf16(wide.data(), static_cast<qsizetype>(wide.size()));
}

std::string ToSystem(const QString& text) {
    return from_utf16(std::u16string(reinterpret_cast<const char16_t*>(text.utf16()),
                                     static_cast<size_t>(text.size())));
}

}  // namespace

std::optional<std::string> choose_folder(QWidget* owner, const std::string& caption,
                                         const std::string& initial_folder) {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return std::nullopt;
    QFileDialog dialog(owner, FromSystem(caption));
    dialog.setObjectName(kFolderChooserName);
    // Our own dialog, so that it looks and behaves the same everywhere
    // (and can be driven offscreen).
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    if (!initial_folder.empty() && folder_exists(initial_folder)) {
        dialog.setDirectory(FromSystem(initial_folder));
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return ToSystem(dialog.selectedFiles().first());
}

}  // namespace plat
