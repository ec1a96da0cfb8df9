#include "platform/qt_filedialog.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QFileDialog>
#include <filesystem>
#include <fstream>

#include "platform/qt_test_support.h"

namespace {

class FileDialog : public ::testing::Test {
  protected:
    void SetUp() override {
        plat::qtest::application();
        folder_ = std::filesystem::temp_directory_path() /
                  ("qt_filedialog_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
        std::ofstream(folder_ / "a.cif") << "x";
    }
    void TearDown() override {
        plat::set_file_dialog_answer(nullptr);
        std::filesystem::remove_all(folder_);
        EXPECT_TRUE(plat::qtest::take_unanswered().empty());
    }
    std::filesystem::path folder_;
};

TEST(FileDialogFilters, PatternsAreShownInTheirNames) {
    EXPECT_EQ(plat::file_dialog_name_filters("Conversion file (*.cif)|*.cif|All files(*.*)|*.*||"),
              "Conversion file (*.cif);;All files(*.*)");
    EXPECT_EQ(plat::file_dialog_name_filters("Copy|*.cob;*.cbl||"), "Copy (*.cob *.cbl)");
}

TEST_F(FileDialog, OpensInTheFolderOfTheGivenFileWithItsFilter) {
    QString folder, title;
    QStringList filters;
    plat::qtest::when_modal([&](QWidget* w) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        folder = dialog->directory().absolutePath();
        filters = dialog->nameFilters();
        title = dialog->windowTitle();
        dialog->selectFile("a.cif");
        QMetaObject::invokeMethod(dialog, "accept");
    });
    plat::FileDialogRequest request;
    request.filter = "Conversion file (*.cif)|*.cif|All files(*.*)|*.*||";
    request.title = "Open it";
    request.folder = "/nowhere";
    request.file_name = (folder_ / "b.cif").string();
    std::optional<std::string> chosen = plat::choose_file(nullptr, request);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(*chosen, (folder_ / "a.cif").string());
    EXPECT_EQ(folder.toStdString(), folder_.string());
    EXPECT_EQ(filters.size(), 2);
    EXPECT_EQ(title, "Open it");
}

TEST_F(FileDialog, CancelGivesNothingAndAnAnswerReplacesTheDialog) {
    plat::qtest::when_modal([](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); });
    EXPECT_FALSE(plat::choose_file(nullptr, plat::FileDialogRequest{}));

    plat::FileDialogRequest seen;
    plat::set_file_dialog_answer([&](const plat::FileDialogRequest& r) {
        seen = r;
        return std::optional<std::string>("/x/y.cif");
    });
    plat::FileDialogRequest request;
    request.open = false;
    request.default_extension = "cif";
    EXPECT_EQ(plat::choose_file(nullptr, request), std::optional<std::string>("/x/y.cif"));
    EXPECT_FALSE(seen.open);
    EXPECT_EQ(seen.default_extension, "cif");
}

}  // namespace
