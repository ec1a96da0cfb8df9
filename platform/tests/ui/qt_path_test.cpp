// Paths at the widget boundary: the real file and folder choosers, path
// edits and message boxes, with folders named in the user's own language.
#include "platform/qt_path.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "platform/files.h"
#include "platform/message.h"
#include "platform/message_path.h"
#include "platform/qt_filedialog.h"
#include "platform/qt_folder.h"
#include "platform/qt_message.h"
#include "platform/qt_test_support.h"
#include "platform/qt_text.h"
#include "testsupport/path_names.h"
#include "testsupport/scratch_folder.h"

namespace {

// A path's bytes as Qt gives them back for a UTF-8 name.
QString Shown(const std::string& path) {
    return QString::fromUtf8(path.data(), static_cast<qsizetype>(path.size()));
}

class Paths : public ::testing::Test {
  protected:
    void SetUp() override {
        plat::qtest::application();
        scratch_ = std::make_unique<testsupport::ScratchFolder>("qt_path_");
        for (const char* name : testsupport::kOwnLanguageFolders) {
            std::filesystem::create_directories(*scratch_ / name);
            std::ofstream(*scratch_ / name + "/OLD.DAT") << "x";
        }
    }
    void TearDown() override {
        plat::set_file_dialog_answer(nullptr);
        scratch_.reset();
        EXPECT_TRUE(plat::qtest::take_unanswered().empty());
    }
    std::string Folder(const char* name) const { return *scratch_ / name; }
    // Answers the next file dialog: notes the folder it opened at and the
    // file it had selected, selects select (unless empty) and accepts.
    static void Accept(QString* opened, const QString& select = {}, QString* preset = nullptr) {
        plat::qtest::when_modal([opened, select, preset](QWidget* w) {
            auto* dialog = qobject_cast<QFileDialog*>(w);
            ASSERT_NE(dialog, nullptr);
            if (opened) *opened = dialog->directory().absolutePath();
            if (preset) *preset = dialog->selectedFiles().value(0);
            if (!select.isEmpty()) dialog->selectFile(select);
            QMetaObject::invokeMethod(dialog, "accept");
        });
    }

    std::unique_ptr<testsupport::ScratchFolder> scratch_;
    plat::ScriptedMessagePresenter boxes_;
    plat::ScopedMessagePresenter scope_{&boxes_};
};

TEST_F(Paths, ThePairKeepsAPathsBytes) {
    for (const char* name : testsupport::kOwnLanguageFolders) {
        const std::string path = Folder(name) + "/OLD.DAT";
        EXPECT_EQ(plat::path_to_qstring(path), Shown(path)) << name;
        EXPECT_EQ(plat::path_from_qstring(plat::path_to_qstring(path)), path) << name;
        // The text conversion would have named another file.
        EXPECT_NE(plat::from_qstring(Shown(path)), path) << name;
    }
}

TEST_F(Paths, TheFileDialogOpensInAndAnswersFoldersNamedInTheUsersLanguage) {
    for (const char* name : testsupport::kOwnLanguageFolders) {
        SCOPED_TRACE(name);
        const std::string folder = Folder(name);
        QString opened;
        Accept(&opened, "OLD.DAT");
        plat::FileDialogRequest request;
        request.folder = folder;
        const std::optional<std::string> chosen = plat::choose_file(nullptr, request);
        EXPECT_EQ(opened, Shown(folder));
        ASSERT_TRUE(chosen);
        EXPECT_EQ(*chosen, folder + "/OLD.DAT");
        EXPECT_TRUE(plat::file_exists(*chosen));

        // Save As with a file of that folder preset opens there with its name.
        QString preset;
        Accept(&opened, {}, &preset);
        request.open = false;
        request.folder.clear();
        request.file_name = folder + "/NEW.DAT";
        EXPECT_EQ(plat::choose_file(nullptr, request), folder + "/NEW.DAT");
        EXPECT_EQ(opened, Shown(folder));
        EXPECT_EQ(preset, Shown(folder + "/NEW.DAT"));
    }
}

// Answers the next folder chooser: notes the folder it opened at, selects
// select (unless empty) and accepts.
void AcceptFolder(std::string* opened, const std::string& select = {}) {
    plat::qtest::when_modal([opened, select](QWidget* w) {
        ASSERT_EQ(w->objectName(), plat::kFolderChooserName);
        if (opened) *opened = plat::folder_chooser_folder(w);
        if (!select.empty()) {
            EXPECT_TRUE(plat::folder_chooser_select(w, select)) << select;
        }
        QMetaObject::invokeMethod(w, "accept");
    });
}

TEST_F(Paths, TheFolderChooserOpensAtAndAnswersFoldersNamedInTheUsersLanguage) {
    for (const char* name : testsupport::kOwnLanguageFolders) {
        SCOPED_TRACE(name);
        const std::string folder = Folder(name);
        // Opened at the folder itself.
        std::string opened;
        AcceptFolder(&opened);
        EXPECT_EQ(plat::choose_folder(nullptr, "Select Folder.", folder), folder);
        EXPECT_EQ(opened, folder);

        // Browsed to from the folder above.
        AcceptFolder(nullptr, name);
        const std::optional<std::string> chosen =
            plat::choose_folder(nullptr, "Select Folder.", scratch_->path());
        EXPECT_EQ(chosen, folder);
        EXPECT_TRUE(chosen && plat::folder_exists(*chosen));
    }
}

// A folder named in CP932 bytes (ソ表, whose second bytes are both "\\") and
// one named in UTF-8 with a character outside the BMP and a blank are listed
// with their own bytes, opened by the user's double click and chosen as those
// bytes: the path a dropped URL of the same folder names.
TEST_F(Paths, TheFolderChooserBrowsesIntoFoldersByTheirOwnBytes) {
    const std::string names[] = {"\x83\x5c\x95\x5c",
                                 "Donn\xc3\xa9"
                                 "es \xf0\x9f\x98\x80"};
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const std::string folder = scratch_->path() + "/" + name;
        ASSERT_TRUE(plat::create_folders(folder + "/OUT"));
        std::string listed, inside;
        std::vector<std::string> above;
        plat::qtest::when_modal([&](QWidget* w) {
            above = plat::folder_chooser_listing(w);
            auto* list = w->findChild<QListWidget*>("folders");
            ASSERT_NE(list, nullptr);
            // The user double-clicks the folder as it is shown.
            const QList<QListWidgetItem*> shown =
                list->findItems(plat::path_to_qstring(name), Qt::MatchExactly);
            ASSERT_EQ(shown.size(), 1);
            list->scrollToItem(shown[0]);
            const QPoint at = list->visualItemRect(shown[0]).center();
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
            listed = plat::folder_chooser_choice(w);
            if (const char* dir = std::getenv("ORVANE_SHOT_DIR"))
                w->grab().save(QString::fromUtf8(dir) + "/platform-folderchooser-" +
                               QString::number(name.size()) + ".png");
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
            inside = plat::folder_chooser_folder(w);
            EXPECT_EQ(plat::folder_chooser_listing(w), std::vector<std::string>{"OUT"});
            QMetaObject::invokeMethod(w, "accept");
        });
        const std::optional<std::string> chosen =
            plat::choose_folder(nullptr, "Select Folder.", scratch_->path());
        EXPECT_NE(std::find(above.begin(), above.end(), name), above.end());
        EXPECT_EQ(listed, folder);
        EXPECT_EQ(inside, folder);
        // The path is shown name by name: the UTF-8 names of the scratch
        // folder stay as they are beside a CP932 name.
        EXPECT_EQ(plat::path_to_qstring(folder),
                  Shown(scratch_->path()) + "/" + plat::path_to_qstring(name));
        ASSERT_TRUE(chosen);
        EXPECT_EQ(*chosen, folder);
        EXPECT_TRUE(plat::folder_exists(*chosen));
        // A file manager's URL of the folder, escaped byte by byte.
        const QUrl dropped = QUrl::fromEncoded(
            "file://" + QByteArray(folder.data(), static_cast<qsizetype>(folder.size()))
                            .toPercentEncoding("/"));
        EXPECT_EQ(plat::path_from_local_url(dropped), *chosen);

        // Up from inside the folder, and the folder selected there.
        plat::qtest::when_modal([&](QWidget* w) {
            w->findChild<QPushButton*>("up")->click();
            EXPECT_EQ(plat::folder_chooser_folder(w), scratch_->path());
            EXPECT_TRUE(plat::folder_chooser_select(w, name));
            QMetaObject::invokeMethod(w, "accept");
        });
        EXPECT_EQ(plat::choose_folder(nullptr, "Select Folder.", folder), folder);
    }
}

TEST_F(Paths, TheFolderChooserStartsAtTheCurrentFolderWithoutAnExistingOne) {
    const std::string before = plat::current_folder();
    const std::string current = Folder("Café x");
    ASSERT_TRUE(plat::set_current_folder(current));
    for (const std::string& initial : {std::string(), scratch_->path() + "/missing"}) {
        std::string opened;
        AcceptFolder(&opened);
        EXPECT_EQ(plat::choose_folder(nullptr, "Select Folder.", initial), current) << initial;
        EXPECT_EQ(opened, current) << initial;
    }
    ASSERT_TRUE(plat::set_current_folder(before));
}

TEST_F(Paths, TheFolderChoosersBufferCountsThePathsBytes) {
    // "日本 語" takes 10 bytes in UTF-8, 7 as CP932 text.
    const std::string folder = Folder("日本 語");
    for (const bool fits : {false, true}) {
        SCOPED_TRACE(fits ? "fits" : "one byte short");
        boxes_.clear();
        bool stayed = false;
        plat::qtest::when_modal([&](QWidget* w) {
            auto* dialog = qobject_cast<QDialog*>(w);
            ASSERT_NE(dialog, nullptr);
            QMetaObject::invokeMethod(dialog, "accept");
            stayed = dialog->isVisible();
            if (stayed) dialog->reject();
        });
        const std::size_t buffer = folder.size() + (fits ? 1 : 0);
        const std::optional<std::string> chosen =
            plat::choose_folder(nullptr, "Select Folder.", folder, buffer);
        EXPECT_EQ(stayed, !fits);
        EXPECT_EQ(chosen, fits ? std::optional<std::string>(folder) : std::nullopt);
        EXPECT_EQ(boxes_.count(), fits ? 0u : 1u);
    }
}

TEST_F(Paths, APathEditTakesAnyNameAndCountsItsBytes) {
    QDialog dialog;
    auto* layout = new QVBoxLayout(&dialog);
    auto* path = new QLineEdit(&dialog);
    auto* text = new QLineEdit(&dialog);
    layout->addWidget(path);
    layout->addWidget(text);
    plat::set_path_edit(path, 11);
    plat::set_byte_limit(text, 11);
    dialog.show();
    QApplication::processEvents();
    for (QLineEdit* edit : {path, text}) {
        QInputMethodEvent event;
        event.setCommitString(QString::fromUtf8("Données 😀"));
        QApplication::sendEvent(edit, &event);
        QApplication::processEvents();
    }
    // 12 bytes, of which the emoji's 4 do not fit whole; the text edit
    // refuses the name, "é" being no CP932 character.
    EXPECT_EQ(path->text(), QString::fromUtf8("Données "));
    EXPECT_EQ(plat::path_from_qstring(path->text()), "Données ");
    EXPECT_EQ(text->text(), "");
    ASSERT_EQ(boxes_.count(), 1u);
    EXPECT_EQ(boxes_.shown()[0].text, plat::unencodable_message(0xE9));

    // A path the program sets is shown whole.
    path->setText(Shown(Folder("Données 😀")));
    EXPECT_EQ(plat::path_from_qstring(path->text()), Folder("Données 😀"));
    EXPECT_EQ(boxes_.count(), 1u);
}

TEST(PathsInMessages, AMessageBoxShowsANamedPathAsThePath) {
    plat::qtest::application();
    plat::install_qt_message_presenter();
    const std::string path = "/home/u/Données 😀/日本 語/OLD.DAT";
    QString text;
    plat::qtest::answer_message_box(plat::kIdOk, &text);
    // "テスト" in CP932, then the path's own bytes.
    plat::message_box(nullptr, "\x83\x65\x83\x58\x83\x67\nFile : '" + plat::shown_path(path) + "'",
                      "Caption", plat::kMbOk);
    plat::set_message_presenter(nullptr);
    EXPECT_EQ(text, QString::fromUtf16(u"テスト\nFile : '") + Shown(path) + "'");
    EXPECT_TRUE(plat::qtest::take_unanswered().empty());
}

}  // namespace
