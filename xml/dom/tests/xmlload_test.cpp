// The xmlload developer tool: exit status, error text with its position, and the save.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "testsupport/scratch_folder.h"

namespace {

// Runs the built tool through the shell and judges it from outside, by its exit status, its
// captured standard error and the file it saves. Both tests write small documents into a scratch
// folder, hand their paths to xmlload() in single quotes, and read the saved copy back as text.
// Without ORVANE_BIN_DIR they are skipped.
struct ToolRun {
    int status;
    std::string errors;
};

ToolRun xmlload(const std::string& arguments) {
    const char* bin = std::getenv("ORVANE_BIN_DIR");
    // The process id keeps test processes that run side by side from sharing this file.
    std::string err = "/tmp/xmlload-err-" + std::to_string(::getpid());
    std::string command =
        std::string(bin ? bin : ".") + "/xmlload " + arguments + " >/dev/null 2>" + err;
    int rc = std::system(command.c_str());
    std::ifstream in(err);
    std::stringstream text;
    text << in.rdbuf();
    std::remove(err.c_str());
    // -1 stands for a shell that did not exit normally, so it matches none of the expected
    // statuses 0, 1 and 2.
    return {WIFEXITED(rc) ? WEXITSTATUS(rc) : -1, text.str()};
}

}  // namespace

TEST(XmlLoadTool, LoadsValidatesAndSaves) {
    if (!std::getenv("ORVANE_BIN_DIR")) GTEST_SKIP() << "ORVANE_BIN_DIR is not set";
    const testsupport::ScratchFolder scratch("xmlload-");
    std::string dir = scratch.path();
    std::ofstream(dir + "/ok.xml")
        << "<!DOCTYPE d [<!ELEMENT d (e)><!ELEMENT e EMPTY>]><d><e/></d>";
    std::ofstream(dir + "/invalid.xml") << "<!DOCTYPE d [<!ELEMENT d (e)><!ELEMENT e EMPTY>]><d/>";
    std::ofstream(dir + "/bad.xml") << "<d>\n<e></d>";
    EXPECT_EQ(xmlload("'" + dir + "/ok.xml' -v -o '" + dir + "/out.xml'").status, 0);
    std::ifstream saved(dir + "/out.xml");
    std::stringstream text;
    text << saved.rdbuf();
    EXPECT_NE(text.str().find("<d><e/></d>"), std::string::npos) << text.str();
    // The missing <e/> breaks only the DTD's content model, so the same file loads when -v is not
    // given.
    EXPECT_EQ(xmlload("'" + dir + "/invalid.xml'").status, 0);
    ToolRun invalid = xmlload("'" + dir + "/invalid.xml' -v");
    EXPECT_EQ(invalid.status, 1);
    EXPECT_NE(invalid.errors.find("0x1207"), std::string::npos) << invalid.errors;
    ToolRun bad = xmlload("'" + dir + "/bad.xml'");
    EXPECT_EQ(bad.status, 1);
    EXPECT_NE(bad.errors.find("Line 2"), std::string::npos) << bad.errors;
    EXPECT_EQ(xmlload("").status, 2);
}

// Paths on the command line are the file system's bytes: a folder named in CP932 bytes
// (second bytes "\\" and "|") holds the document, its DTD and the saved copy.
TEST(XmlLoadTool, FolderNamedInCp932Bytes) {
    if (!std::getenv("ORVANE_BIN_DIR")) GTEST_SKIP() << "ORVANE_BIN_DIR is not set";
    const testsupport::ScratchFolder scratch("xmlload-");
    // The single quotes put around this path later keep the shell from acting on its backslash,
    // blank and bar.
    const std::string dir = scratch.path() + "/\x83\x5C \x83\x7C";
    ASSERT_EQ(::mkdir(dir.c_str(), 0700), 0);
    std::ofstream(dir + "/d.dtd") << "<!ELEMENT d (e)><!ELEMENT e EMPTY>";
    std::ofstream(dir + "/ok.xml") << "<!DOCTYPE d SYSTEM 'd.dtd'><d><e/></d>";
    ToolRun run = xmlload("'" + dir + "/ok.xml' -v -o '" + dir + "/out.xml'");
    EXPECT_EQ(run.status, 0) << run.errors;
    std::ifstream saved(dir + "/out.xml");
    std::stringstream text;
    text << saved.rdbuf();
    EXPECT_NE(text.str().find("<d><e/></d>"), std::string::npos) << text.str();
}
