/*
 * Runs real programs such as sh, echo, sleep and small generated scripts and checks how their
 * start, end and output are reported. Two results are kept apart: the returned system error tells
 * whether the start worked, the exit code what the program then did. The fixture gives its tests a
 * scratch folder and puts the environment back afterwards. Viewers are started without a wait, so
 * that test polls for the file in which a script records its arguments.
 */
#include "platform/process.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>

#include "testsupport/scratch_folder.h"

namespace fs = std::filesystem;
using namespace plat;

namespace {

class ProcessTest : public ::testing::Test {
  protected:
    void SetUp() override {
        scratch_ = std::make_unique<testsupport::ScratchFolder>("orvane-proc-");
        // Symbolic links are resolved because a test compares this path with what pwd prints in a
        // child.
        folder_ = fs::canonical(scratch_->path());
        for (const char* name : {"PATH", "VISUAL", "EDITOR"})
            if (const char* v = std::getenv(name))
                saved_.emplace_back(name, v);
            else
                saved_.emplace_back(name, std::nullopt);
    }
    void TearDown() override {
        for (const auto& [name, value] : saved_)
            value ? setenv(name.c_str(), value->c_str(), 1) : unsetenv(name.c_str());
        scratch_.reset();
    }
    // A shell script that appends its arguments, one per line, to record.
    std::string script(const std::string& name, const std::string& record) {
        std::string path = folder_ + "/" + name;
        // The temporary stream closes at the end of this statement, so the script is complete
        // before it is run; Linux can refuse to execute a file that is still open for writing.
        std::ofstream(path) << "#!/bin/sh\nfor a in \"$@\"; do echo \"$a\" >> '" << record
                            << "'; done\n";
        chmod(path.c_str(), 0755);
        return path;
    }
    // Waits (bounded) for a file written by a program that is not waited for.
    std::string await(const std::string& path) {
        // Gives up after 500 rounds of 10 ms, about 5 s; a file that never came then reads as an
        // empty string.
        for (int i = 0; i < 500 && !fs::exists(path); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        // The file exists from the script's first echo on, so this pause leaves time for the
        // remaining lines.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        std::ifstream in(path);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    std::string folder_;
    std::unique_ptr<testsupport::ScratchFolder> scratch_;
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST_F(ProcessTest, RunsWaitsAndReportsExitCodes) {
    int code = -1;
    EXPECT_EQ(run_process({"sh", "-c", "exit 3"}, {}, &code), 0u);
    EXPECT_EQ(code, 3);
    EXPECT_EQ(run_process({"/bin/sh", "-c", "kill -TERM $$"}, {}, &code), 0u);
    // An end by signal is reported as 128 plus the signal number: SIGTERM is 15, so 143.
    EXPECT_EQ(code, 128 + 15);
    // Arguments reach the program as they are: no shell in between.
    std::string out = folder_ + "/out.txt";
    ProcessOptions opt;
    opt.stdout_file = out;
    opt.stderr_to_stdout = true;
    EXPECT_EQ(run_process({"/bin/echo", "a b", "$HOME;", "*"}, opt, &code), 0u);
    EXPECT_EQ(await(out), "a b $HOME; *\n");
    // Output file relative to the caller, program run in the working folder.
    fs::create_directory(folder_ + "/wd");
    opt.working_folder = folder_ + "/wd";
    EXPECT_EQ(run_process({"sh", "-c", "pwd; echo err >&2"}, opt, &code), 0u);
    EXPECT_EQ(await(out), folder_ + "/wd\nerr\n");
    // Output into a file the caller opened (and keeps open).
    int fd = ::open(out.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    ProcessOptions to_handle;
    to_handle.stdout_handle = fd;
    EXPECT_EQ(run_process({"sh", "-c", "echo compiled"}, to_handle, &code), 0u);
    ::close(fd);
    EXPECT_EQ(await(out), "compiled\n");
}

TEST_F(ProcessTest, StartFailuresGiveSystemErrors) {
    std::string plain = folder_ + "/plain.txt";
    std::ofstream(plain) << "data";
    Process p;
    struct Case {
        std::vector<std::string> argv;
        std::uint32_t error;
    };
    // 2 is expected for a program that is not found, by bare name or by path, 5 for a path that
    // exists but cannot be executed (a folder, a file without execute permission), and 87 for an
    // empty argument list.
    const std::vector<Case> cases = {
        {{"no-such-program-here"}, 2},
        {{folder_ + "/missing"}, 2},
        {{folder_}, 5},
        {{plain}, 5},
        {{}, 87},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(start_process(c.argv, {}, p), c.error) << (c.argv.empty() ? "" : c.argv[0]);
        EXPECT_FALSE(p.valid());
    }
    ProcessOptions bad;
    bad.working_folder = folder_ + "/missing";
    EXPECT_EQ(start_process({"/bin/true"}, bad, p), 2u);
}

TEST_F(ProcessTest, ExeSuffixFallsBack) {
    std::string record = folder_ + "/record.txt";
    script("cblcomp32", record);
    int code = -1;
    // No file has the .EXE name; the suffix is dropped and the script cblcomp32 runs in its place.
    EXPECT_EQ(run_process({folder_ + "/cblcomp32.EXE", "-i", "x"}, {}, &code), 0u);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(await(record), "-i\nx\n");
    setenv("PATH", folder_.c_str(), 1);
    EXPECT_EQ(run_process({"CBLCOMP32.exe"}, {}, &code), 2u);  // names stay case-sensitive
    EXPECT_EQ(run_process({"cblcomp32.exe", "y"}, {}, &code), 0u);
}

TEST_F(ProcessTest, TimeoutAndKill) {
    Process p;
    ASSERT_EQ(start_process({"sleep", "30"}, {}, p), 0u);
    EXPECT_TRUE(p.running());
    // Running out of time returns false and does not end the program; exit_code stays -1 until
    // there is a result.
    EXPECT_FALSE(p.wait(30));
    EXPECT_EQ(p.exit_code(), -1);
    EXPECT_EQ(p.kill(), 0u);
    // No wait is needed after kill: the end is already collected, as 128 + 9 for SIGKILL, and a
    // second kill still succeeds.
    EXPECT_FALSE(p.running());
    EXPECT_EQ(p.exit_code(), 128 + 9);
    EXPECT_EQ(p.kill(), 0u);

    ASSERT_EQ(start_process({"true"}, {}, p), 0u);
    EXPECT_TRUE(p.wait(5000));
    EXPECT_EQ(p.exit_code(), 0);
    Process moved = std::move(p);
    EXPECT_FALSE(p.valid());
    EXPECT_TRUE(moved.wait(0));
}

TEST(CommandLineTest, SplitsLikeTheSuitesCommandLines) {
    struct Case {
        const char* line;
        std::vector<std::string> words;
    };
    // Backslashes are special just before a quote: two of them before a letter both stay, one
    // before a quote makes the quote plain text, and two before a quote become one while the quote
    // still closes the word. Empty quotes make an empty word, and an open quote runs to the end of
    // the line.
    const Case cases[] = {
        {"", {}},
        {"   ", {}},
        {"NOTEPAD.EXE \"/tmp/a b/raldoimp.err\"", {"NOTEPAD.EXE", "/tmp/a b/raldoimp.err"}},
        {"prog  -i\t-M", {"prog", "-i", "-M"}},
        {"a\"b c\"d", {"ab cd"}},
        {"\"\" x", {"", "x"}},
        {"a\\\\b", {"a\\\\b"}},
        {"a\\\"b", {"a\"b"}},
        {"\"a\\\\\" b", {"a\\", "b"}},
        {"\"open", {"open"}},
    };
    for (const auto& c : cases) EXPECT_EQ(split_command_line(c.line), c.words) << c.line;
}

TEST_F(ProcessTest, ShowsFilesWithTheConfiguredViewer) {
    std::string record = folder_ + "/viewer.txt";
    std::string viewer = script("viewer", record);
    // A command line, as a shell reads it: the viewer's path may hold blanks.
    setenv("VISUAL", ("\"" + viewer + "\" --wait").c_str(), 1);
    EXPECT_EQ(default_viewer(), (std::vector<std::string>{viewer, "--wait"}));
    EXPECT_EQ(show_file("NOTEPAD.EXE", "/tmp/errors.err"), 0u);
    EXPECT_EQ(await(record), "--wait\n/tmp/errors.err\n");
    // The script appends, and await returns for a file already there, so the old record has to go
    // before the next call.
    fs::remove(record);

    // A viewer given by path is run itself, without the --wait from VISUAL, and the blank in the
    // file name does not split it.
    EXPECT_EQ(show_file(viewer, "/tmp/x y.err"), 0u);
    EXPECT_EQ(await(record), "/tmp/x y.err\n");
    fs::remove(record);

    // Nothing configured: the desktop's handler, found in PATH.
    unsetenv("VISUAL");
    unsetenv("EDITOR");
    EXPECT_EQ(default_viewer(), std::vector<std::string>{"xdg-open"});
    script("xdg-open", record);
    setenv("PATH", folder_.c_str(), 1);
    EXPECT_EQ(show_file("", "/tmp/log.txt"), 0u);
    EXPECT_EQ(await(record), "/tmp/log.txt\n");
    fs::remove(record);
    EXPECT_EQ(open_document("/tmp/doc.pdf"), 0u);
    EXPECT_EQ(await(record), "/tmp/doc.pdf\n");

    // A named viewer that is missing is an error; the xdg-open script in PATH does not step in.
    EXPECT_EQ(show_file("/no/such/viewer.exe", "/tmp/x"), 2u);
}

}  // namespace
