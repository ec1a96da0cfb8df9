// Remote control through the tool manager, driven by the toolmgr tool.
#include <QApplication>
#include <QDialog>
#include <cstdlib>
#include <filesystem>

#include "app.h"
#include "mainframe.h"
#include "platform/process.h"
#include "platform/qt_test_support.h"
#include "toolmgr.h"
#include "ui_support.h"

namespace fs = std::filesystem;

namespace recshift {
namespace {

// Holds a frame that the fixture does not yet link to the tool manager: each test calls OnCreate
// itself, after storing the registry value it needs or leaving it out.
class ToolManagerTest : public rstest::UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        fs::create_directories(Path("msg"));
        // Replaces the mode the folder was created with: the owner has full access, others none.
        fs::permissions(Path("msg"), fs::perms::owner_all);
        setenv("ORVANE_TOOLMSG_DIR", Path("msg").c_str(), 1);
        frame_ = std::make_unique<CHVPFrame>();
        frame_->NewDocument();
        frame_->show();
    }
    void TearDown() override {
        // RegisterTool is handed a bare pointer to the frame, so the link ends before the frame is
        // destroyed.
        CHVPApp::Instance().UnregisterTool();
        frame_.reset();
        unsetenv("ORVANE_TOOLMSG_DIR");
        UiTest::TearDown();
    }
    // Runs toolmgr with a command for our class, pumping our events until it
    // ends; its printed lines.
    std::string Manager(const char* command) {
        plat::ProcessOptions options;
        options.stdout_file = Path("manager.txt");
        plat::Process process;
        EXPECT_EQ(plat::start_process({binDir_ + "/toolmgr", "-w", "3000", "DATA-KWHV", command},
                                      options, process),
                  0u);
        while (process.running()) QApplication::processEvents(QEventLoop::AllEvents, 20);
        // One more pass for events still queued when toolmgr ended, so that a test sees their
        // effect.
        QApplication::processEvents();
        return ReadFile(Path("manager.txt"));
    }
    std::unique_ptr<CHVPFrame> frame_;
};

TEST_F(ToolManagerTest, WithoutTheRegistryValueNothingIsLoaded) {
    frame_->OnCreate(false);
    EXPECT_FALSE(CHVPApp::Instance().toolRegistered);
    EXPECT_FALSE(HVToolManagerCalled());
    // Ending a link that was never made must not call the library either.
    CHVPApp::Instance().UnregisterTool();
    EXPECT_FALSE(HVToolManagerCalled());
}

TEST_F(ToolManagerTest, BusyRefusesStopAndMinimizeThenStopCloses) {
    HVRegSetString(HV_HKEY_LOCAL_MACHINE, "SOFTWARE\\Vantrel\\Benchmoor\\QGX", "Product_Directory",
                   binDir_.c_str());
    frame_->OnCreate(false);
    ASSERT_TRUE(CHVPApp::Instance().toolRegistered);
    // A conversion keeps the program busy.
    CHVPApp::Instance().SetToolBusy(true);
    std::string lines = Manager("STOP");
    // The number after the command is the outcome: 2 while busy, with the window left open, and 1
    // further down, where the same STOP closes it.
    EXPECT_NE(lines.find("DATA-KWHV STOP 2"), std::string::npos) << lines;
    EXPECT_NE(lines.find("STATUS 1 BUSY"), std::string::npos) << lines;
    EXPECT_TRUE(frame_->isVisible());
    CHVPApp::Instance().SetToolBusy(false);
    // The wizard keeps it busy too: MINIMIZE is refused.
    plat::qtest::when_modal([&](QWidget* wizard) {
        // Sent from inside the wizard's modal loop. RunCommand returns only once reject has closed
        // the wizard, so lines is filled by the time it is checked.
        lines = Manager("MINIMIZE");
        qobject_cast<QDialog*>(wizard)->reject();
    });
    frame_->RunCommand(ID_WIZARD);
    EXPECT_NE(lines.find("DATA-KWHV MINIMIZE 2"), std::string::npos) << lines;
    EXPECT_FALSE(frame_->isMinimized());
    lines = Manager("STOP");
    EXPECT_NE(lines.find("DATA-KWHV STOP 1"), std::string::npos) << lines;
    EXPECT_FALSE(frame_->isVisible());
}

TEST_F(ToolManagerTest, EndingTheLinkFreesTheLibraryAndALaterLinkLoadsItAgain) {
    HVRegSetString(HV_HKEY_LOCAL_MACHINE, "SOFTWARE\\Vantrel\\Benchmoor\\QGX", "Product_Directory",
                   binDir_.c_str());
    // Whether the tool-message library is mapped into this process.
    auto ToolLibraryLoaded = [&] {
        // Linux lists each file mapped into the process here, so the library's name is gone once
        // it is unmapped.
        return ReadFile("/proc/self/maps").find("toolmsg") != std::string::npos;
    };
    frame_->OnCreate(false);
    ASSERT_TRUE(CHVPApp::Instance().toolRegistered);
    ASSERT_TRUE(ToolLibraryLoaded());
    CHVPApp::Instance().UnregisterTool();
    QApplication::processEvents();
    EXPECT_FALSE(ToolLibraryLoaded());
    CHVPApp::Instance().RegisterTool(frame_.get());
    ASSERT_TRUE(CHVPApp::Instance().toolRegistered);
    // An accepted STOP shows that the new link carries commands, beyond the flag being set.
    const std::string lines = Manager("STOP");
    EXPECT_NE(lines.find("DATA-KWHV STOP 1"), std::string::npos) << lines;
}

}  // namespace
}  // namespace recshift
