/*
 * Drives HVcomdlg through the real chooser dialog, with code answering in place of a user. Pick
 * arms a callback with plat::qtest::when_modal and then calls HVcomdlg, which blocks while the
 * dialog is up; the callback checks the dialog and hands it to the test's action, which browses,
 * accepts or rejects. The tests then compare the return value and the 260-byte buffer, which
 * carries the initial folder in and the choice out. SetUp creates the folders below dir_ that most
 * actions start from.
 */
#include "foldpick/foldpick.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QDir>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "platform/message.h"
#include "platform/qt_folder.h"
#include "platform/qt_path.h"
#include "platform/qt_test_support.h"
#include "testsupport/path_names.h"
#include "testsupport/scratch_folder.h"

namespace {

class FoldPickTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The application object has to come first, as Qt widgets cannot be created without one.
        plat::qtest::application();
        scratch_ = std::make_unique<testsupport::ScratchFolder>("foldpick");
        dir_ = scratch_->path();
        std::filesystem::create_directories(dir_ + "/jobs/out");
    }
    void TearDown() override { scratch_.reset(); }

    // Runs the chooser from folder; action answers it.
    int Pick(char* folder, std::function<void(QDialog*)> action) {
        // Armed before HVcomdlg because that call does not return until the dialog closes.
        // ASSERT_NE leaves the lambda, not Pick, so a widget that is no QDialog does not reach
        // action.
        plat::qtest::when_modal([action](QWidget* w) {
            auto* dialog = qobject_cast<QDialog*>(w);
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->objectName(), "FolderChooser");
            EXPECT_EQ(dialog->windowTitle(), "Select Folder.");
            action(dialog);
        });
        // 77 is an arbitrary mark: finding it again after the call shows that HVcomdlg did not
        // write to *error.
        uint32_t error = 77;
        int r = HVcomdlg(nullptr, "Default folder", folder, &error);
        EXPECT_EQ(error, 77u);
        EXPECT_TRUE(plat::qtest::take_unanswered().empty());
        return r;
    }
    std::string dir_;
    std::unique_ptr<testsupport::ScratchFolder> scratch_;
};

TEST_F(FoldPickTest, OpensAtAnExistingFolderAndReturnsTheChoice) {
    char folder[260];
    std::snprintf(folder, sizeof folder, "%s/jobs", dir_.c_str());
    int r = Pick(folder, [&](QDialog* d) {
        EXPECT_EQ(plat::folder_chooser_folder(d), dir_ + "/jobs");
        const char* shots = std::getenv("ORVANE_SHOT_DIR");
        // The picture is saved just when ORVANE_SHOT_DIR is set and not empty; no check depends on
        // it.
        if (shots && *shots) d->grab().save(QString("%1/foldpick.png").arg(shots));
        static_cast<QDialog*>(d)->accept();  // OK at once: the folder it opened at
    });
    EXPECT_EQ(r, 1);
    EXPECT_EQ(std::string(folder), dir_ + "/jobs");

    // The user goes into "out" and chooses it.
    r = Pick(folder, [&](QDialog* d) {
        // This run starts from the buffer the first one filled, so it opens at jobs and moves down
        // before OK.
        plat::folder_chooser_go(d, dir_ + "/jobs/out");
        static_cast<QDialog*>(d)->accept();
    });
    EXPECT_EQ(r, 1);
    EXPECT_EQ(std::string(folder), dir_ + "/jobs/out");
}

TEST_F(FoldPickTest, FoldersNamedInTheUsersLanguageOpenAndAreChosenAsTheyAre) {
    std::vector<std::string> names(std::begin(testsupport::kOwnLanguageFolders),
                                   std::end(testsupport::kOwnLanguageFolders));
    names.push_back("ソ表");  // its UTF-8 bytes hold CP932 lead and trail bytes
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const std::string folder = dir_ + "/" + name;
        std::filesystem::create_directories(folder + "/OUT");
        char buffer[260];
        std::snprintf(buffer, sizeof buffer, "%s", folder.c_str());
        // Opened at the folder and OK at once: that folder.
        int r = Pick(buffer, [&](QDialog* d) {
            EXPECT_EQ(plat::folder_chooser_folder(d), folder);
            static_cast<QDialog*>(d)->accept();
        });
        EXPECT_EQ(r, 1);
        EXPECT_EQ(std::string(buffer), folder);
        // Browsed into its "OUT".
        r = Pick(buffer, [&](QDialog* d) {
            EXPECT_TRUE(plat::folder_chooser_select(d, "OUT"));
            static_cast<QDialog*>(d)->accept();
        });
        EXPECT_EQ(r, 1);
        EXPECT_EQ(std::string(buffer), folder + "/OUT");
    }
}

TEST_F(FoldPickTest, CancelKeepsTheBufferAndAMissingFolderOpensElsewhere) {
    char folder[260];
    // This folder is not created, so the chooser has to open elsewhere. The buffer still reads
    // "missing" afterwards because HVcomdlg copies into it after a choice alone.
    std::snprintf(folder, sizeof folder, "%s/missing", dir_.c_str());
    int r = Pick(folder, [&](QDialog* d) {
        EXPECT_NE(plat::folder_chooser_folder(d), dir_ + "/missing");
        d->reject();
    });
    EXPECT_EQ(r, 0);
    EXPECT_EQ(std::string(folder), dir_ + "/missing");
}

TEST_F(FoldPickTest, AFolderTooLongForTheBufferIsRefusedAndTheChooserStaysOpen) {
    // 259 bytes is the longest path the 260-byte buffer holds.
    std::string deep = dir_;
    while (deep.size() < 300) deep += "/" + std::string(40, 'd');
    // The folder exists on disk, so its length is the reason for the refusal.
    std::filesystem::create_directories(deep);
    // Installed before Pick, so that the message raised inside the chooser is recorded in boxes
    // and can be counted.
    plat::ScriptedMessagePresenter boxes;
    plat::ScopedMessagePresenter scope(&boxes);
    char folder[260];
    std::snprintf(folder, sizeof folder, "%s/jobs", dir_.c_str());
    bool stayedOpen = false;
    int r = Pick(folder, [&](QDialog* d) {
        plat::folder_chooser_go(d, deep);
        static_cast<QDialog*>(d)->accept();
        // Sampled between the two accepts: the second one closes the dialog and would hide whether
        // the first was refused.
        stayedOpen = d->isVisible() && d->result() != QDialog::Accepted;
        plat::folder_chooser_go(d, dir_ + "/jobs/out");
        static_cast<QDialog*>(d)->accept();
    });
    EXPECT_TRUE(stayedOpen);
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, "The filename or extension is too long.");
    EXPECT_EQ(boxes.shown()[0].caption, "Select Folder.");
    EXPECT_EQ(r, 1);
    EXPECT_EQ(std::string(folder), dir_ + "/jobs/out");
}

}  // namespace
