// The tool-manager link driven by the developer tool toolmgr: the messaging
// library is the stand-in's, bound from the program folder by the registry
// value, or its static build with test hooks (another user, a failing
// foreground call).
#include "env/toollink.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QWidget>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "editor/fileutil.h"
#include "platform/module.h"
#include "platform/qt_test_support.h"
#include "platform/registry.h"
#include "testsupport/scratch_folder.h"
#include "testsupport/toolmanager_driver.h"
#include "toolmsg/toolmsg.h"
#include "toolmsg_internal.h"

namespace {

namespace fs = std::filesystem;

// What FailingForeground reports to the link. SetUp puts it back to 1, and a test sets 0 to make
// the call look failed.
int g_foregroundResult = 1;
int FailingForeground(void* window, int show, int activate) {
    // The real call still runs, so the window does change; only the reported result is the test's.
    RMMsgSetForeground(window, show, activate);
    return g_foregroundResult;
}

// The static library's entry points, the foreground call through the test's.
void* CoreEntry(const char* name) {
    // Maps entry names to functions linked into the test, in place of a lookup in a loaded
    // library. Only RMMsgSetForeground leads to a test function; a new entry point the link asks
    // for must be added here.
    static const std::map<std::string, void*> entries = {
        {"RMMsgOpen", reinterpret_cast<void*>(&RMMsgOpen)},
        {"RMMsgClose", reinterpret_cast<void*>(&RMMsgClose)},
        {"RMMsgRegister", reinterpret_cast<void*>(&RMMsgRegister)},
        {"RMMsgUnregister", reinterpret_cast<void*>(&RMMsgUnregister)},
        {"RMMsgSend", reinterpret_cast<void*>(&RMMsgSend)},
        {"RMMakeMessageID", reinterpret_cast<void*>(&RMMakeMessageID)},
        {"RMMsgGetErrorNo", reinterpret_cast<void*>(&RMMsgGetErrorNo)},
        {"RMMsgGetErrorMsg", reinterpret_cast<void*>(&RMMsgGetErrorMsg)},
        {"RMMsgGetSenderToolClass", reinterpret_cast<void*>(&RMMsgGetSenderToolClass)},
        {"RMMsgGetOriginator", reinterpret_cast<void*>(&RMMsgGetOriginator)},
        {"RMMsgGetMessageID", reinterpret_cast<void*>(&RMMsgGetMessageID)},
        {"RMMsgGetMessageType", reinterpret_cast<void*>(&RMMsgGetMessageType)},
        {"RMMsgGetToolClass", reinterpret_cast<void*>(&RMMsgGetToolClass)},
        {"RMMsgGetCommand", reinterpret_cast<void*>(&RMMsgGetCommand)},
        {"RMMsgGetMsgFilespec", reinterpret_cast<void*>(&RMMsgGetMsgFilespec)},
        {"RMMsgGetData", reinterpret_cast<void*>(&RMMsgGetData)},
        {"RMMsgSetExtraArea", reinterpret_cast<void*>(&RMMsgSetExtraArea)},
        {"RMMsgGetExtraArea", reinterpret_cast<void*>(&RMMsgGetExtraArea)},
        {"RMMsgClearExtraArea", reinterpret_cast<void*>(&RMMsgClearExtraArea)},
        {"RMMsgGetFilespec", reinterpret_cast<void*>(&RMMsgGetFilespec)},
        {"RMMsgFilespecToPathName", reinterpret_cast<void*>(&RMMsgFilespecToPathName)},
        {"RMMsgReadyCondition", reinterpret_cast<void*>(&RMMsgReadyCondition)},
        {"RMMsgSetForeground", reinterpret_cast<void*>(&FailingForeground)},
        {"RMMsgForegroundMode", reinterpret_cast<void*>(&RMMsgForegroundMode)},
    };
    // An unlisted name gives null, as a failed symbol lookup does.
    const auto it = entries.find(name);
    return it == entries.end() ? nullptr : it->second;
}

// Gives each test its own registry and message folders, a visible window and a host for the link,
// so no link state is carried from one test to the next through files.
class ToolLink : public ::testing::Test {
  protected:
    void SetUp() override {
        plat::qtest::application();
        scratch_ = std::make_unique<testsupport::ScratchFolder>("toollink");
        dir_ = scratch_->path();
        fs::create_directories(dir_ + "/reg");
        fs::create_directories(dir_ + "/msg");
        // Replaces the permission bits, so the folder is open to its owner alone whatever the
        // umask left.
        fs::permissions(dir_ + "/msg", fs::perms::owner_all);
        ::setenv("ORVANE_TOOLMSG_DIR", (dir_ + "/msg").c_str(), 1);
        plat::registry_set_folder(dir_ + "/reg");
        // This result and the peer user id below are global to the process, so a value set by an
        // earlier test would otherwise still apply.
        g_foregroundResult = 1;
        toolmsg::SetPeerUidForTest(-1);
        window_ = std::make_unique<QWidget>();
        window_->resize(300, 200);
        window_->show();
        // The host gets a pointer, not a value, so a test can change stopAllowed_ after
        // registering and the next STOP sees the change.
        host_.stopAllowed = &stopAllowed_;
        host_.mainWindow = [this]() -> QWidget* { return window_.get(); };
    }
    void TearDown() override {
        // The link ends first, while the window, the host and the message folder it was given
        // still exist.
        editor::EndToolManager();
        toolmsg::SetPeerUidForTest(-1);
        ::unsetenv("ORVANE_TOOLMSG_DIR");
        plat::registry_set_folder("");
        window_.reset();
        scratch_.reset();
    }
    std::string Manager(const char* command, int* exitCode = nullptr) {
        return edtest::RunToolManager(dir_, command, 1500, exitCode);
    }

    std::string dir_;
    std::unique_ptr<testsupport::ScratchFolder> scratch_;
    std::unique_ptr<QWidget> window_;
    int stopAllowed_ = 1;
    editor::ToolLinkHost host_;
};

TEST_F(ToolLink, WithoutTheRegistryValueTheEditorRunsUnlinked) {
    // With an empty registry folder there is nothing to bind: registering gives 0, and so does
    // ending a link that never began.
    EXPECT_EQ(editor::RegisterToolManager(host_), 0);
    EXPECT_FALSE(editor::ToolManagerCalled());
    EXPECT_EQ(editor::EndToolManager(), 0);
    EXPECT_FALSE(editor::ToolManagerCalled());
}

TEST_F(ToolLink, StopIsBusyWhileNotAllowedThenClosesTheWindow) {
    // Tells the link in which folder to find the library. SetUp starts with an empty registry
    // folder, so this must come before RegisterToolManager.
    ASSERT_EQ(editor::SetRegValue(plat::RegRoot::LocalMachine, "SOFTWARE\\Vantrel\\Benchmoor\\",
                                  "QGX", "Product_Directory", plat::program_folder() + "/"),
              0);
    ASSERT_EQ(editor::RegisterToolManager(host_), 1);
    EXPECT_NE(Manager("START").find("DATA-KWRL START 1"), std::string::npos);
    // The same STOP command is answered with BUSY while the flag is 0 and leaves the window open;
    // with 1 it is answered with STOP and closes it.
    stopAllowed_ = 0;
    std::string lines = Manager("STOP");
    EXPECT_NE(lines.find("DATA-KWRL BUSY 1"), std::string::npos) << lines;
    EXPECT_TRUE(window_->isVisible());
    stopAllowed_ = 1;
    lines = Manager("STOP");
    EXPECT_NE(lines.find("DATA-KWRL STOP 1"), std::string::npos) << lines;
    EXPECT_FALSE(window_->isVisible());
    // Ending still reports 1 here: closing the window did not end the link by itself.
    EXPECT_EQ(editor::EndToolManager(), 1);
}

// Whether the messaging library file is mapped into this process.
bool ToolLibraryLoaded() {
    // Linux lists the files mapped into the process here, so the library counts as loaded while a
    // listed path contains its name.
    std::ifstream maps("/proc/self/maps");
    std::stringstream text;
    text << maps.rdbuf();
    return text.str().find("toolmsg") != std::string::npos;
}

TEST_F(ToolLink, EndingTheLinkFreesTheLibraryAndALaterLinkLoadsItAgain) {
    ASSERT_EQ(editor::SetRegValue(plat::RegRoot::LocalMachine, "SOFTWARE\\Vantrel\\Benchmoor\\",
                                  "QGX", "Product_Directory", plat::program_folder() + "/"),
              0);
    ASSERT_EQ(editor::RegisterToolManager(host_), 1);
    // Without this check, finding the library gone later would prove nothing.
    ASSERT_TRUE(ToolLibraryLoaded());
    EXPECT_EQ(editor::EndToolManager(), 1);
    // Runs what is still queued before looking, so an unload finished from the event loop counts
    // too.
    QApplication::processEvents();
    EXPECT_FALSE(ToolLibraryLoaded());
    // A second registration shows that ending left nothing behind that blocks a new link, and the
    // STOP below shows that the new link really receives commands.
    ASSERT_EQ(editor::RegisterToolManager(host_), 1);
    EXPECT_TRUE(ToolLibraryLoaded());
    const std::string lines = Manager("STOP");
    EXPECT_NE(lines.find("DATA-KWRL STOP 1"), std::string::npos) << lines;
    EXPECT_FALSE(window_->isVisible());
}

TEST_F(ToolLink, AWindowCommandWhoseForegroundCallFailsIsNotAnswered) {
    // CoreEntry takes the place of the library lookup, so this test needs no registry value.
    ASSERT_EQ(editor::RegisterToolManager(host_, CoreEntry), 1);
    std::string lines = Manager("MINIMIZE");
    EXPECT_NE(lines.find("DATA-KWRL MINIMIZE 1"), std::string::npos) << lines;
    EXPECT_TRUE(window_->isMinimized());
    // The window call is still made, but the link now sees it fail and must stay silent, so the
    // manager prints no MAXIMIZE line.
    g_foregroundResult = 0;
    int code = 0;
    lines = Manager("MAXIMIZE", &code);
    EXPECT_EQ(lines.find("MAXIMIZE"), std::string::npos) << lines;
    EXPECT_EQ(code, 1);  // the manager waited in vain
}

TEST_F(ToolLink, AnotherUsersStopNeverArrives) {
    ASSERT_EQ(editor::RegisterToolManager(host_, CoreEntry), 1);
    // One above the test's own user id is certain to be a different user.
    toolmsg::SetPeerUidForTest(static_cast<long>(::getuid()) + 1);
    // The counter may already hold drops from earlier tests, so only its growth is compared.
    const int dropped = toolmsg::DroppedMessages();
    int code = 0;
    const std::string lines = Manager("STOP", &code);
    EXPECT_EQ(lines.find("STOP"), std::string::npos) << lines;
    EXPECT_GT(toolmsg::DroppedMessages(), dropped);
    EXPECT_TRUE(window_->isVisible());
}

}  // namespace
