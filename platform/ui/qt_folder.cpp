#include "platform/qt_folder.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/files.h"
#include "platform/message.h"
#include "platform/path.h"
#include "platform/qt_path.h"
#include "platform/qt_text.h"
#include "platform/syserror.h"

namespace plat {

namespace {

// The chooser lists folders from their names' own bytes, not through Qt's
// file model: that one decodes each name as UTF-8 and turns a name written in
// CP932 into replacement characters, a folder the user could see but never
// open or choose. Each listed folder keeps its bytes (kNameRole); what is
// shown goes through path_to_qstring.
constexpr int kNameRole = Qt::UserRole;
// The folder shown (its bytes), and a folder to show next.
constexpr const char* kShownProperty = "shownFolder";
constexpr const char* kGoProperty = "goToFolder";

QByteArray Bytes(const std::string& s) {
    return QByteArray(s.data(), static_cast<qsizetype>(s.size()));
}

std::string Text(const QByteArray& b) {
    return std::string(b.constData(), static_cast<std::size_t>(b.size()));
}

class FolderChooser : public QDialog {
  public:
    FolderChooser(QWidget* owner, const QString& caption, std::size_t buffer)
        : QDialog(owner), buffer_(buffer) {
        setObjectName(kFolderChooserName);
        setWindowTitle(caption);
        auto* layout = new QVBoxLayout(this);
        auto* row = new QHBoxLayout;
        auto* label = new QLabel("Folder:", this);
        chosen_ = new QLineEdit(this);
        chosen_->setObjectName("folder");
        chosen_->setReadOnly(true);
        label->setBuddy(chosen_);
        up_ = new QPushButton(style()->standardIcon(QStyle::SP_FileDialogToParent), "", this);
        up_->setObjectName("up");
        up_->setToolTip("Parent folder");
        row->addWidget(label);
        row->addWidget(chosen_, 1);
        row->addWidget(up_);
        layout->addLayout(row);
        list_ = new QListWidget(this);
        list_->setObjectName("folders");
        list_->setMinimumSize(560, 280);
        layout->addWidget(list_, 1);
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
        layout->addWidget(buttons);
        connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
        connect(up_, &QPushButton::clicked, this,
                [this] { Go(std::string(path::folder(folder_))); });
        connect(list_, &QListWidget::itemActivated, this,
                [this](QListWidgetItem* item) { Go(path::join(folder_, Name(item))); });
        connect(list_, &QListWidget::itemSelectionChanged, this, [this] { ShowChosen(); });
    }

    // Shows folder's subfolders, nothing selected.
    void Go(const std::string& folder) {
        folder_ = folder;
        while (folder_.size() > 1 && folder_.back() == '/') folder_.pop_back();
        if (folder_.empty()) folder_ = "/";
        list_->clear();
        std::vector<FolderEntry> entries;
        if (find_files(path::join(folder_, "*"), &entries)) {
            const QIcon icon = style()->standardIcon(QStyle::SP_DirIcon);
            for (const FolderEntry& e : entries) {
                if (!(e.attributes & kAttrDirectory) || (e.attributes & kAttrHidden)) continue;
                auto* item = new QListWidgetItem(icon, path_to_qstring(e.name), list_);
                item->setData(kNameRole, Bytes(e.name));
            }
        }
        up_->setEnabled(folder_ != "/");
        setProperty(kShownProperty, Bytes(folder_));
        list_->setCurrentItem(nullptr);
        ShowChosen();
    }

    // The selected subfolder, else the folder shown.
    std::string Chosen() const {
        const QListWidgetItem* item = list_->currentItem();
        return item && item->isSelected() ? path::join(folder_, Name(item)) : folder_;
    }

    // The buffer holds the path's bytes as the file system has them.
    void accept() override {
        if (buffer_ != 0 && Chosen().size() >= buffer_) {
            message_box(this, error_text(kErrorFilenameExcedRange), from_qstring(windowTitle()),
                        kMbOk | kMbIconExclamation);
            return;
        }
        QDialog::accept();
    }

  protected:
    // folder_chooser_go's request to show another folder.
    bool event(QEvent* event) override {
        if (event->type() == QEvent::DynamicPropertyChange &&
            static_cast<QDynamicPropertyChangeEvent*>(event)->propertyName() == kGoProperty) {
            const QVariant to = property(kGoProperty);
            if (to.isValid()) {
                setProperty(kGoProperty, QVariant());
                Go(Text(to.toByteArray()));
            }
            return true;
        }
        return QDialog::event(event);
    }

  private:
    static std::string Name(const QListWidgetItem* item) {
        return Text(item->data(kNameRole).toByteArray());
    }
    // The field widens the dialog to show the whole path (up to a limit; a
    // longer path shows its end, the folder that would be chosen).
    void ShowChosen() {
        const QString shown = path_to_qstring(Chosen());
        const int room = chosen_->fontMetrics().horizontalAdvance(shown) + 16;
        chosen_->setMinimumWidth(std::min(std::max(room, chosen_->minimumWidth()), 900));
        chosen_->setText(shown);
        chosen_->end(false);
    }

    std::size_t buffer_;
    std::string folder_;
    QLineEdit* chosen_;
    QPushButton* up_;
    QListWidget* list_;
};

// The helpers below reach a shown chooser through its object name, its
// widgets and its properties alone, never its class: a library that links its
// own copy of this layer shows choosers of its own type.
QListWidget* List(QWidget* chooser) {
    return chooser && chooser->objectName() == kFolderChooserName
               ? chooser->findChild<QListWidget*>("folders")
               : nullptr;
}

}  // namespace

std::optional<std::string> choose_folder(QWidget* owner, const std::string& caption,
                                         const std::string& initial_folder,
                                         std::size_t path_buffer) {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return std::nullopt;
    FolderChooser dialog(owner, to_qstring(caption), path_buffer);
    std::string start = path::make_absolute(initial_folder);
    if (initial_folder.empty() || start.empty() || !folder_exists(start)) start = current_folder();
    dialog.Go(start);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.Chosen();
}

std::string folder_chooser_folder(QWidget* chooser) {
    return List(chooser) ? Text(chooser->property(kShownProperty).toByteArray()) : std::string();
}

std::string folder_chooser_choice(QWidget* chooser) {
    const QListWidget* list = List(chooser);
    if (!list) return {};
    const QListWidgetItem* item = list->currentItem();
    const std::string folder = folder_chooser_folder(chooser);
    return item && item->isSelected()
               ? path::join(folder, Text(item->data(kNameRole).toByteArray()))
               : folder;
}

std::vector<std::string> folder_chooser_listing(QWidget* chooser) {
    std::vector<std::string> names;
    if (const QListWidget* list = List(chooser))
        for (int i = 0; i < list->count(); ++i)
            names.push_back(Text(list->item(i)->data(kNameRole).toByteArray()));
    return names;
}

void folder_chooser_go(QWidget* chooser, const std::string& folder) {
    if (List(chooser)) chooser->setProperty(kGoProperty, Bytes(folder));
}

bool folder_chooser_select(QWidget* chooser, const std::string& name) {
    QListWidget* list = List(chooser);
    if (!list) return false;
    for (int i = 0; i < list->count(); ++i)
        if (Text(list->item(i)->data(kNameRole).toByteArray()) == name) {
            list->setCurrentRow(i);
            return true;
        }
    return false;
}

}  // namespace plat
