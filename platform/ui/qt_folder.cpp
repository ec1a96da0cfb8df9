#include "platform/qt_folder.h"

#include <QApplication>
#include <QFileDialog>

#include "platform/files.h"
#include "platform/message.h"
#include "platform/qt_path.h"
#include "platform/qt_text.h"
#include "platform/syserror.h"

namespace plat {

namespace {

// Qt's own file dialog in folder mode, which refuses a folder whose path does
// not fit the caller's buffer and stays open for another choice.
class FolderDialog : public QFileDialog {
  public:
    FolderDialog(QWidget* owner, const QString& caption, std::size_t buffer)
        : QFileDialog(owner, caption), buffer_(buffer) {}

    // The buffer holds the path's bytes as the file system has them.
    void accept() override {
        const QStringList chosen = selectedFiles();
        if (buffer_ != 0 && !chosen.isEmpty() &&
            path_from_qstring(chosen.first()).size() >= buffer_) {
            message_box(this, error_text(kErrorFilenameExcedRange), from_qstring(windowTitle()),
                        kMbOk | kMbIconExclamation);
            return;
        }
        QFileDialog::accept();
    }

  private:
    std::size_t buffer_;
};

}  // namespace

std::optional<std::string> choose_folder(QWidget* owner, const std::string& caption,
                                         const std::string& initial_folder,
                                         std::size_t path_buffer) {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return std::nullopt;
    FolderDialog dialog(owner, to_qstring(caption), path_buffer);
    dialog.setObjectName(kFolderChooserName);
    // Our own dialog, so that it looks and behaves the same everywhere
    // (and can be driven offscreen).
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    if (!initial_folder.empty() && folder_exists(initial_folder)) {
        dialog.setDirectory(path_to_qstring(initial_folder));
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return path_from_qstring(dialog.selectedFiles().first());
}

}  // namespace plat
