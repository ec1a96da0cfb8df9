// The program under a tool manager: a STOP is answered BUSY while Select
// Data File runs or a data file is open, and closes the program once the
// dialog was cancelled or the file closed.
#include <gtest/gtest.h>

#include <QApplication>
#include <filesystem>

#include "app.h"
#include "editor/fileutil.h"
#include "grid_fixture.h"
#include "platform/registry.h"
#include "testsupport/toolmanager_driver.h"

namespace {

// Every test runs the application against a registry folder and a tool-message folder of its own
// under dir_, so nothing is read from or left in the user's real ones. SetUp asserts that start-up
// registered the program with the tool manager, since a STOP means nothing without that.
class ToolManaged : public edtest::GridFixture {
  protected:
    void SetUp() override {
        GridFixture::SetUp();
        plat::registry_set_folder(dir_ / "reg");
        std::filesystem::create_directories(dir_ / "msg");
        std::filesystem::permissions(dir_ / "msg", std::filesystem::perms::owner_all);
        ::setenv("ORVANE_TOOLMSG_DIR", (dir_ / "msg").c_str(), 1);
        ASSERT_EQ(editor::SetRegValue(plat::RegRoot::LocalMachine, "SOFTWARE\\Vantrel\\Benchmoor\\",
                                      "QGX", "Product_Directory", plat::program_folder()),
                  0);
        app_ = std::make_unique<recbench::CMainApp>();
        app_->programFolder = dir_.str();
        const char* argv[] = {"recbench"};
        ASSERT_TRUE(app_->InitInstance(1, const_cast<char**>(argv)));
        ASSERT_EQ(app_->toolRegistered, 1);
    }
    void TearDown() override {
        // The application goes first, while the message folder and registry folder still point
        // into dir_, so whatever its destruction does stays within the test's folders.
        app_.reset();
        ::unsetenv("ORVANE_TOOLMSG_DIR");
        plat::registry_set_folder("");
        GridFixture::TearDown();
    }
    std::string Stop() { return edtest::RunToolManager(dir_.str(), "STOP", 3000); }

    std::unique_ptr<recbench::CMainApp> app_;
};

TEST_F(ToolManaged, StopWaitsForTheSelectDataFileDialog) {
    editor::CMainDoc& doc = app_->Frame()->Document();
    Prepare(doc);
    std::strcpy(doc.Context()->testCasePath, dir_.str().c_str());
    std::string during;
    // The replacement handler sends the STOP from inside the call, which is the moment the real
    // dialog would be open. If the handler never ran, during would stay empty and the BUSY check
    // below would fail.
    app_->Commands()->selectDataFile = [&](editor::CMainFrame&, const std::string&,
                                           const std::string&, int*) {
        during = Stop();
        return 1;  // cancelled
    };
    app_->Commands()->InitialData(dir_.str(), "DATA.DAT");
    EXPECT_NE(during.find("DATA-KWRL BUSY 1"), std::string::npos) << during;
    EXPECT_TRUE(app_->Frame()->isVisible());
    // The same request is sent again after InitialData has returned, so only the end of the dialog
    // separates the two answers.
    const std::string after = Stop();
    EXPECT_NE(after.find("DATA-KWRL STOP 1"), std::string::npos) << after;
    EXPECT_FALSE(app_->Frame()->isVisible());
}

TEST_F(ToolManaged, StopWaitsUntilTheDataFileIsClosed) {
    editor::CMainDoc& doc = app_->Frame()->Document();
    Prepare(doc);
    OpenIn(doc, 5, 100);
    doc.LoadData(1, 0);
    app_->Frame()->CreateInputBar();
    // Set by hand because the file was opened through the fixture and not through the
    // application's own command.
    app_->stopAllowed = 0;  // as opening leaves it
    std::string lines = Stop();
    EXPECT_NE(lines.find("DATA-KWRL BUSY 1"), std::string::npos) << lines;
    EXPECT_TRUE(app_->Frame()->isVisible());
    // With a data file open this leaves the view mode at NONE; the window is expected to go only
    // with the next STOP.
    app_->Commands()->OnExit();  // Close Data File
    EXPECT_EQ(doc.GetViewMode(), VIEW_MODE_NONE);
    lines = Stop();
    EXPECT_NE(lines.find("DATA-KWRL STOP 1"), std::string::npos) << lines;
    EXPECT_FALSE(app_->Frame()->isVisible());
}

}  // namespace
