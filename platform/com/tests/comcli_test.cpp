// The script client's exit codes: 0 when every command did what it should,
// 1 when one did not (the script goes on), 2 for a malformed script.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/module.h"
#include "testsupport/scratch_folder.h"
#include "testsupport/shell.h"

namespace {

using testsupport::ScratchFolder;

// Each case's script is written to a scratch folder, run through the shell, and judged by its exit
// code and a piece of its output. The runner returns both in one struct, with -1 as the code when
// the process did not exit normally. Without the built program the test is skipped.
struct Outcome {
    int code;
    std::string output;
};

Outcome runScript(const std::string& script) {
    ScratchFolder scratch;
    const std::string in = scratch.put("s.comcli", script);
    // Order matters at the end: 2>&1 after the file redirection sends error messages into out.txt
    // too, where the table looks for them.
    const std::string cmd = "ORVANE_REGISTRY=" + testsupport::ShellQuote(scratch.path()) + " " +
                            testsupport::ShellQuote(plat::program_folder() + "/comcli") + " " + testsupport::ShellQuote(in) + " >" +
                            testsupport::ShellQuote(scratch / "out.txt") + " 2>&1";
    const int status = std::system(cmd.c_str());
    return Outcome{WIFEXITED(status) ? WEXITSTATUS(status) : -1,
                   ScratchFolder::slurp(scratch / "out.txt")};
}

TEST(Comcli, ExitCodes) {
    if (!std::filesystem::exists(plat::program_folder() + "/comcli"))
        GTEST_SKIP() << "comcli not built";
    struct Case {
        const char* script;
        int code;
        const char* output;
    };
    // The second and third scripts differ only in the expected error after "!", which turns the
    // failed create from 1 into 0.
    const Case cases[] = {
        {"# nothing but an echo\necho hello there\n", 0, "hello there\n"},
        {"create c Nothing.Here ! 0x800401F3\necho after\n", 0, "after"},
        {"create c Nothing.Here\necho after\n", 1, "after"},
        {"get x.Value == 1\n", 1, "x.Value: no such object"},
        {"frobnicate\necho never\n", 2, "unknown command"},
        {"echo \"unclosed\n", 2, "closing quote"},
        {"get novar\n", 2, "<var>.<Name> expected"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        const Outcome o = runScript(c.script);
        EXPECT_EQ(o.code, c.code) << o.output;
        EXPECT_NE(o.output.find(c.output), std::string::npos) << o.output;
    }
}

}  // namespace
