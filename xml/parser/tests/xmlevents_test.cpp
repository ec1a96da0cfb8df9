#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "testsupport/path_names.h"
#include "testsupport/scratch_folder.h"

namespace {

struct ToolRun {
    int status;
    std::string output;
};

ToolRun xmlevents(const std::string& file) {
    const char* bin = std::getenv("ORVANE_BIN_DIR");
    std::string out = "/tmp/xmlevents-out-" + std::to_string(::getpid());
    std::string command =
        std::string(bin ? bin : ".") + "/xmlevents '" + file + "' >" + out + " 2>/dev/null";
    int rc = std::system(command.c_str());
    std::ifstream in(out);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::remove(out.c_str());
    return {WIFEXITED(rc) ? WEXITSTATUS(rc) : -1, text};
}

}  // namespace

// The tool reads the external subset and external entities relative to the file.
TEST(XmlEventsTool, ExitStatusAndExternalEntities) {
    if (!std::getenv("ORVANE_BIN_DIR")) GTEST_SKIP() << "ORVANE_BIN_DIR is not set";
    const testsupport::ScratchFolder scratch("xmlevents-");
    std::string dir = scratch.path();
    std::ofstream(dir + "/doc.xml") << "<!DOCTYPE d SYSTEM 'sub/d.dtd'><d>&ext;</d>";
    ::mkdir((dir + "/sub").c_str(), 0700);
    std::ofstream(dir + "/sub/d.dtd") << "<!ENTITY ext SYSTEM 'e.xml'>";
    std::ofstream(dir + "/sub/e.xml") << "<?xml encoding='UTF-8'?><e/>";
    std::ofstream(dir + "/bad.xml") << "<d></e>";
    ToolRun ok = xmlevents(dir + "/doc.xml");
    EXPECT_EQ(ok.status, 0);
    EXPECT_NE(ok.output.find("startElement \"e\""), std::string::npos) << ok.output;
    EXPECT_EQ(xmlevents(dir + "/bad.xml").status, 1);
    EXPECT_EQ(xmlevents(dir + "/missing.xml").status, 2);
}

// A path on the command line is the file system's bytes: a document in a
// folder named in UTF-8, with its DTD and entity beside it, is read through
// its own name (the characters of the name are not taken for escapes).
TEST(XmlEventsTool, FilesInFoldersNamedInUtf8) {
    if (!std::getenv("ORVANE_BIN_DIR")) GTEST_SKIP() << "ORVANE_BIN_DIR is not set";
    const testsupport::ScratchFolder scratch("xmlevents-");
    for (const char* name : testsupport::kPathNames) {
        SCOPED_TRACE(name);
        const std::string dir = scratch.path() + "/" + name;
        ::mkdir(dir.c_str(), 0700);
        ::mkdir((dir + "/" + name).c_str(), 0700);
        const std::string doc = dir + "/café " + name + ".xml";
        std::ofstream(doc) << "<!DOCTYPE d SYSTEM '" << name << "/d.dtd'><d>&ext;</d>";
        std::ofstream(dir + "/" + name + "/d.dtd") << "<!ENTITY ext SYSTEM 'Dätä o.xml'>";
        std::ofstream(dir + "/" + name + "/Dätä o.xml") << "<?xml encoding='UTF-8'?><e/>";
        ToolRun run = xmlevents(doc);
        EXPECT_EQ(run.status, 0) << run.output;
        EXPECT_NE(run.output.find("startElement \"e\""), std::string::npos) << run.output;
    }
}
