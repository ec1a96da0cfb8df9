/*
 * Checks the message library from both ends: the test process opens itself as a tool, and most
 * tests start the real toolmgr program against it, then compare its exit code and printed lines.
 * The two processes meet in the folder named by ORVANE_TOOLMSG_DIR, which the fixture points into
 * a new scratch folder for each test. The tool's handlers run in this process, so the helper that
 * waits for toolmgr keeps Qt events flowing meanwhile. g_handled counts the handler runs and shows
 * whether a message was carried out or stopped earlier.
 */
#include "toolmsg/toolmsg.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/process.h"
#include "platform/qt_test_support.h"
#include "testsupport/scratch_folder.h"
#include "toolmsg_internal.h"

namespace {

// The tool under test answers like the conversion program: START is carried
// out, STOP is refused as busy and followed by the state BUSY.
int g_handled = 0;
// The answer carries the same command as the request, because toolmgr ends its wait on a matching
// command. RMMsgGetMessageID works only while a handler is running; elsewhere it gives null, as
// RoutingAndRefusals checks.
int OnStart() {
    ++g_handled;
    RMMsgFilespecToPathName(RMMsgGetMsgFilespec());
    RMMsgSend(
        RMMsgGetMessageID(RM_TYPE_DONE, "DATA-KWHV", "START", RMMsgGetMsgFilespec(), nullptr));
    return 1;
}
int OnStop() {
    ++g_handled;
    RMFILESPEC spec = RMMsgGetMsgFilespec();
    // Goes out before STATUS: this line ends the manager's wait for STOP, and the state that
    // follows is caught by the 200 ms it keeps listening after its last answer.
    RMMsgSend(RMMsgGetMessageID(RM_TYPE_REFUSED, "DATA-KWHV", "STOP", spec, nullptr));
    RMMsgSend(RMMakeMessageID(1, "DATA-KWHV", "STATUS", spec, "BUSY", nullptr));
    return 1;
}

class ToolMsgTest : public ::testing::Test {
  protected:
    void SetUp() override {
        plat::qtest::application();
        scratch_ = std::make_unique<testsupport::ScratchFolder>("toolmsg");
        dir_ = scratch_->path();
        // Only named here, not created, so a test can either let RMMsgOpen make the folder or put
        // an unsuitable one in its place first.
        folder_ = dir_ + "/channel";
        ::setenv("ORVANE_TOOLMSG_DIR", folder_.c_str(), 1);
        g_handled = 0;
        toolmsg::SetPeerUidForTest(-1);
    }
    void TearDown() override {
        // Harmless when a test has already closed the channel or never opened it. It comes before
        // the scratch folder, which holds the channel, is removed.
        RMMsgClose();
        toolmsg::SetPeerUidForTest(-1);
        ::unsetenv("ORVANE_TOOLMSG_DIR");
        scratch_.reset();
    }
    void OpenTool() {
        ASSERT_EQ(RMMsgOpen("DATA-KWHV"), 0) << RMMsgGetErrorMsg(RMMsgGetErrorNo(1));
        RMFILESPEC any = RMMsgGetFilespec("*", 0);
        ASSERT_EQ(RMMsgRegister(0, "DATA-KWHV", "START", any, OnStart), 0);
        ASSERT_EQ(RMMsgRegister(0, "DATA-KWHV", "STOP", any, OnStop), 0);
        EXPECT_EQ(RMMsgReadyCondition(), 0);
    }
    // Runs toolmgr with args while this process serves its messages.
    int RunManager(const std::vector<std::string>& args, std::string* out) {
        const char* bin = std::getenv("ORVANE_BIN_DIR");
        EXPECT_NE(bin, nullptr);
        std::vector<std::string> argv = {std::string(bin ? bin : ".") + "/toolmgr"};
        argv.insert(argv.end(), args.begin(), args.end());
        plat::ProcessOptions options;
        options.stdout_file = dir_ + "/out.txt";
        plat::Process manager;
        EXPECT_EQ(plat::start_process(argv, options, manager), 0u);
        QElapsedTimer timer;
        timer.start();
        // Blocking here instead would leave the commands unserved until the manager gave up. The
        // 20 s limit is well above its default wait of 5 s for an answer.
        while (manager.running() && timer.elapsed() < 20000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        EXPECT_TRUE(manager.wait(1000));
        std::ifstream in(dir_ + "/out.txt");
        std::stringstream text;
        text << in.rdbuf();
        *out = text.str();
        return manager.exit_code();
    }
    std::string dir_, folder_;
    std::unique_ptr<testsupport::ScratchFolder> scratch_;
};

TEST_F(ToolMsgTest, ManagerSendsStartAndStopAndGetsTheAnswers) {
    OpenTool();
    std::string out;
    int code = RunManager({"DATA-KWHV", "START", "STOP"}, &out);
    // The refused STOP counts as answered too, since toolmgr compares the command and not the
    // type.
    EXPECT_EQ(code, 0) << out;
    EXPECT_EQ(g_handled, 2);
    EXPECT_EQ(out, "DATA-KWHV START 1\nDATA-KWHV STOP 2\nDATA-KWHV STATUS 1 BUSY\n");
    // The folder is the user's own.
    struct stat st {};
    ASSERT_EQ(::stat(folder_.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST_F(ToolMsgTest, MessagesOfAnotherUserAreDropped) {
    OpenTool();
    // The manager really runs under this process's user, so expecting uid + 1 makes its message
    // look foreign.
    toolmsg::SetPeerUidForTest(static_cast<long>(getuid()) + 1);
    // The counter is not reset between tests, so only its growth is compared.
    int dropped = toolmsg::DroppedMessages();
    std::string out;
    // Not answered (1), or refused while still being written (2): never carried out.
    EXPECT_NE(RunManager({"-w", "500", "DATA-KWHV", "STOP"}, &out), 0);
    EXPECT_EQ(g_handled, 0);
    EXPECT_EQ(out, "");
    EXPECT_EQ(toolmsg::DroppedMessages(), dropped + 1);
}

TEST_F(ToolMsgTest, RoutingAndRefusals) {
    // A manager's command to a class nobody runs is an error; the tool's own
    // news without a manager is not.
    std::string out;
    EXPECT_EQ(RunManager({"-w", "200", "DATA-KWRL", "START"}, &out), 2);
    OpenTool();
    RMFILESPEC any = RMMsgGetFilespec("*", 0);
    // Asking twice for the same path gives the same handle.
    EXPECT_EQ(RMMsgGetFilespec("*", 0), any);
    EXPECT_STREQ(RMMsgFilespecToPathName(any), "*");
    EXPECT_EQ(RMMsgSend(RMMakeMessageID(1, "DATA-KWHV", "STATUS", any, "READY", nullptr)), 0);
    EXPECT_EQ(RMMsgSend(RMMakeMessageID(1, "DATA-KWRL", "START", any, nullptr)), -1);
    EXPECT_EQ(RMMsgGetErrorNo(1), RM_ERR_NO_RECEIVER);
    // Outside a handler there is nothing to answer.
    EXPECT_EQ(RMMsgGetMessageID(1, "DATA-KWHV", "START", any, nullptr), nullptr);
    EXPECT_EQ(RMMsgGetErrorNo(1), RM_ERR_NO_MESSAGE);
    EXPECT_EQ(RMMsgOpen("DATA-KWHV"), -1);
    EXPECT_EQ(RMMsgGetErrorNo(1), RM_ERR_ALREADY_OPEN);
    // The first close ends an open channel and returns nonzero; the second finds nothing open and
    // returns 0.
    EXPECT_NE(RMMsgClose(), 0);
    EXPECT_EQ(RMMsgClose(), 0);
    // Tool classes name files: no separators.
    EXPECT_EQ(RMMsgOpen("../x"), -1);
    EXPECT_EQ(RMMsgGetErrorNo(1), RM_ERR_ARGUMENT);
}

TEST_F(ToolMsgTest, AFolderOthersMayEnterIsRefused) {
    ASSERT_EQ(::mkdir(folder_.c_str(), 0755), 0);
    // The umask may have narrowed the mode given to mkdir; chmod makes it exactly 0755.
    ASSERT_EQ(::chmod(folder_.c_str(), 0755), 0);
    EXPECT_EQ(RMMsgOpen("DATA-KWHV"), -1);
    EXPECT_EQ(RMMsgGetErrorNo(1), RM_ERR_FOLDER);
    std::filesystem::remove(folder_);
    // The link points to an existing folder, so the refusal cannot come from a dangling link.
    std::filesystem::create_directory_symlink(dir_, folder_);
    EXPECT_EQ(RMMsgOpen("DATA-KWHV"), -1);
    EXPECT_EQ(RMMsgGetErrorNo(1), RM_ERR_FOLDER);
}

TEST_F(ToolMsgTest, MalformedMessagesAreIgnored) {
    OpenTool();
    // The tool's socket is named by its class and process id.
    std::string path = folder_ + "/DATA-KWHV." + std::to_string(getpid());
    // The explicit lengths matter: the last text holds zero bytes, and without the 12 the string
    // would end after its fifth byte.
    for (std::string bytes : {std::string("junk"), std::string("RMM1\xff\xff\xff\x7f", 8),
                              std::string("RMM1\x04\x00\x00\x00\x01\x00\x00\x00", 12)}) {
        int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
        ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        ASSERT_EQ(::write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
        ::close(fd);
        // Lets the library accept and read this connection before the next one is made.
        for (int i = 0; i < 10; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    EXPECT_EQ(g_handled, 0);
    // Still serving.
    std::string out;
    EXPECT_EQ(RunManager({"DATA-KWHV", "START"}, &out), 0);
    EXPECT_EQ(out, "DATA-KWHV START 1\n");
}

}  // namespace
