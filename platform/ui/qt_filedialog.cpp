#include "platform/qt_filedialog.h"

#include <QApplication>
#include <QFileDialog>
#include <QStandardPaths>

#include "platform/qt_text.h"

namespace plat {

namespace {

FileDialogAnswer& Answer() {
    static FileDialogAnswer answer;
    return answer;
}

// "text|pattern|text|pattern||" as the dialog's name filters; a text without
// its pattern in brackets gets it.
QStringList NameFilters(const std::string& filter) {
    QStringList parts = to_qstring(filter).split('|', Qt::SkipEmptyParts);
    QStringList out;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(';', ' ');
        out << (parts[i].contains('(') ? parts[i] : parts[i] + " (" + patterns + ")");
    }
    return out;
}

}  // namespace

void set_file_dialog_answer(FileDialogAnswer answer) {
    Answer() = std::move(answer);
}

std::string file_dialog_name_filters(const std::string& filter) {
    return from_qstring(NameFilters(filter).join(";;"));
}

std::optional<std::string> choose_file(QWidget* owner, const FileDialogRequest& request) {
    if (Answer()) return Answer()(request);
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return std::nullopt;
    QString folder = to_qstring(request.folder);
    QString name = to_qstring(request.file_name);
    const qsizetype slash = name.lastIndexOf('/');
    if (slash >= 0) {
        folder = name.left(slash + 1);
        name = name.mid(slash + 1);
    }
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QFileDialog dialog(owner);
    if (!request.title.empty()) dialog.setWindowTitle(to_qstring(request.title));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(request.open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog.setFileMode(request.open || request.must_exist ? QFileDialog::ExistingFile
                                                          : QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.confirm_overwrite);
    if (!request.filter.empty()) dialog.setNameFilters(NameFilters(request.filter));
    if (!request.default_extension.empty()) {
        dialog.setDefaultSuffix(to_qstring(request.default_extension));
    }
    dialog.setDirectory(folder);
    if (!name.isEmpty()) dialog.selectFile(name);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return from_qstring(dialog.selectedFiles().front());
}

}  // namespace plat
