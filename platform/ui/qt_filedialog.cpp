#include "platform/qt_filedialog.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QListView>
#include <QStandardPaths>
#include <algorithm>

#include "platform/qt_path.h"
#include "platform/qt_text.h"

namespace plat {

namespace {

FileDialogAnswer& Answer() {
    static FileDialogAnswer answer;
    return answer;
}

// "text|pattern|text|pattern||" as the dialog's name filters. The dialog
// takes a filter's patterns only from the brackets of its name, separated by
// blanks, and there "*.*" wants a dot in the name. So each name shows the
// patterns of its pattern field in that form: ";" becomes a blank, and "*.*",
// which means every file in the filters the suite was written with, becomes
// "*". The text before the brackets stays as it is.
QStringList NameFilters(const std::string& filter) {
    QStringList parts = to_qstring(filter).split('|', Qt::SkipEmptyParts);
    QStringList out;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns;
        for (QString pattern : parts[i + 1].split(';', Qt::SkipEmptyParts)) {
            pattern = pattern.trimmed();
            if (pattern == "*.*") pattern = "*";
            if (!pattern.isEmpty() && !patterns.contains(pattern)) patterns << pattern;
        }
        if (patterns.isEmpty()) patterns << "*";
        const QString text = parts[i].left(parts[i].indexOf('(')).trimmed();
        out << (text.isEmpty() ? "" : text + " ") + "(" + patterns.join(' ') + ")";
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
    QString folder = path_to_qstring(request.folder);
    QString name = path_to_qstring(request.file_name);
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
        dialog.setDefaultSuffix(path_to_qstring(request.default_extension));
    }
    dialog.setDirectory(folder);
    if (!name.isEmpty()) dialog.selectFile(name);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return path_from_qstring(dialog.selectedFiles().front());
}

std::vector<std::string> file_dialog_listing(QWidget* dialog) {
    std::vector<std::string> names;
    auto* fileDialog = qobject_cast<QFileDialog*>(dialog);
    // The list view of the dialog's own (not the desktop's) widgets.
    auto* view = fileDialog ? fileDialog->findChild<QListView*>("listView") : nullptr;
    if (view == nullptr || view->model() == nullptr) return names;
    const QAbstractItemModel* model = view->model();
    const QModelIndex root = view->rootIndex();
    const QDir folder = fileDialog->directory();
    for (int row = 0; row < model->rowCount(root); ++row) {
        const QModelIndex index = model->index(row, 0, root);
        const QString name = model->data(index, Qt::DisplayRole).toString();
        if ((model->flags(index) & Qt::ItemIsEnabled) && QFileInfo(folder, name).isFile())
            names.push_back(path_from_qstring(name));
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace plat
