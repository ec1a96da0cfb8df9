// The developer tool from a shell: `anapass -3 -s prog.cbl` with nothing
// else named works with temporary work files, and a missing install folder
// is reported by its registry key.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/process.h"
#include "testsupport/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

// Truncating replaces earlier contents, so a test that writes HKLM.reg twice leaves just the later
// registry for the next run.
void WriteAll(const fs::path& p, const std::string& text) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << text;
}

// A file that can't be opened reads as an empty string, so the checks on the output fail instead
// of this throwing.
std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Gives each test its own scratch folder: reg holds the registry file, tmp the tool's temporary
// files, src the program to analyse. The registry must be written, by Register or by hand, before
// Run, which only points the tool at it.
class AnapassTool : public ::testing::Test {
  protected:
    fs::path dir, bin;
    // Owns the folder on disk, while dir is a mere copy of its path. It stays null when SetUp
    // fails or skips early, and the reset in TearDown copes with that.
    std::unique_ptr<testsupport::ScratchFolder> scratch_;
    void SetUp() override {
        const char* b = std::getenv("ORVANE_BIN_DIR");
        // A fatal failure or a skip in SetUp keeps the test body from running, so the tests can
        // rely on bin and dir being set.
        ASSERT_NE(b, nullptr) << "ORVANE_BIN_DIR is not set";
        bin = b;
        for (const char* need :
             {"anapass", "anapass3.so", "formrec.so", "ffdloader.so", "srcconv.so"})
            if (!fs::exists(bin / need)) GTEST_SKIP() << need << " is not built";
        scratch_ = std::make_unique<testsupport::ScratchFolder>("anapass_tool_");
        dir = scratch_->path();
        for (const char* sub : {"reg", "tmp", "src"}) fs::create_directories(dir / sub);
        // The record is small enough to check by hand: A takes bytes 0 to 2, and B packs five
        // digits and a sign into six half-bytes, so it starts at offset 3 with length 3.
        WriteAll(dir / "src" / "PROG.CBL",
                 "       IDENTIFICATION DIVISION.\n"
                 "       PROGRAM-ID. PROG.\n"
                 "       DATA DIVISION.\n"
                 "       WORKING-STORAGE SECTION.\n"
                 "       01 REC.\n"
                 "           05 A PIC X(3).\n"
                 "           05 B PIC S9(5) COMP-3.\n"
                 "       PROCEDURE DIVISION.\n"
                 "           STOP RUN.\n");
    }
    void TearDown() override { scratch_.reset(); }
    void Register(const std::string& folder) {
        WriteAll(dir / "reg" / "HKLM.reg",
                 "REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Vantrel\\ORVANE\\KESTLIB]\r\n"
                 "\"Product_Directory\"=\"" +
                     folder + "\"\r\n");
    }
    // Runs anapass in the source folder with the test's registry and
    // temporary folder; its output and exit code.
    std::string Run(const std::vector<std::string>& args, int* code) {
        // Going through env sets the two variables for the child alone and leaves the test
        // process's own environment as it was.
        std::vector<std::string> argv = {
            "/usr/bin/env", "ORVANE_REGISTRY=" + (dir / "reg").string(),
            "TMPDIR=" + (dir / "tmp").string(), (bin / "anapass").string()};
        argv.insert(argv.end(), args.begin(), args.end());
        plat::ProcessOptions o;
        o.working_folder = (dir / "src").string();
        // The output file lies beside tmp and src, not in them, so it can't upset the checks that
        // tmp is empty. Error messages join it, so one search covers both streams.
        o.stdout_file = (dir / "out.txt").string();
        o.stderr_to_stdout = true;
        *code = -1;
        // Checks that the process could be run at all; the tool's own exit code is left to the
        // caller, since some tests expect a failure.
        EXPECT_EQ(plat::run_process(argv, o, code), 0u);
        return ReadAll(dir / "out.txt");
    }
};

TEST_F(AnapassTool, LayoutOfARelativeSourceWithTemporaryWorkFiles) {
    Register(bin.string());
    int code = 0;
    const std::string out = Run({"-3", "-s", "PROG.CBL"}, &code);
    EXPECT_EQ(code, 0) << out;
    EXPECT_NE(out.find("result 0 status 0 error line 0"), std::string::npos) << out;
    EXPECT_NE(out.find("05 B "), std::string::npos) << out;
    EXPECT_NE(out.find("offset 3 length 3"), std::string::npos) << out;
    // The temporary work files are gone; the named ones stay.
    EXPECT_TRUE(fs::is_empty(dir / "tmp"));
    // Only one work file is named here, relative to the working folder src, so that file must stay
    // there while tmp must still end up empty.
    const std::string named = Run({"-1", "-s", "PROG.CBL", "-m", "prog.msf"}, &code);
    EXPECT_EQ(code, 0) << named;
    EXPECT_TRUE(fs::exists(dir / "src" / "prog.msf"));
    EXPECT_TRUE(fs::is_empty(dir / "tmp"));
}

// The passes the program carries and the pass libraries loaded from -d give
// the same result for every pass.
TEST_F(AnapassTool, CarriedPassesAndLoadedLibrariesAgree) {
    Register(bin.string());
    for (const char* pass : {"-1", "-2", "-3"}) {
        SCOPED_TRACE(pass);
        int carriedCode = -1, loadedCode = -1;
        // Pass 2 reads the work files pass 1 wrote.
        const std::vector<std::string> work = {"-m", "prog.msf", "-t", "prog.tok"};
        std::vector<std::string> args = {pass, "-s", "PROG.CBL"};
        // Only pass 2 depends on an earlier run, so it alone gets named work files; passes 1 and 3
        // run without them.
        if (std::string(pass) == "-2") {
            std::vector<std::string> first = {"-1", "-s", "PROG.CBL"};
            first.insert(first.end(), work.begin(), work.end());
            Run(first, &carriedCode);
            ASSERT_EQ(carriedCode, 0);
            args.insert(args.end(), work.begin(), work.end());
        }
        const std::string carried = Run(args, &carriedCode);
        // The same arguments are used again with -d added. For pass 2 this means that the loaded
        // library reads the very work files the carried pass has just read.
        args.insert(args.end(), {"-d", bin.string()});
        const std::string loaded = Run(args, &loadedCode);
        EXPECT_EQ(carriedCode, 0) << carried;
        EXPECT_EQ(loadedCode, carriedCode);
        // The whole text is compared, so nothing that changes from run to run, such as a temporary
        // file's name, may be printed.
        EXPECT_EQ(loaded, carried);
        EXPECT_NE(carried.find("result 0 status 0"), std::string::npos) << carried;
    }
    // A folder without the pass libraries is named in the failure.
    int code = 0;
    // src exists but holds no libraries. The expected message names pass 1 although -3 was asked
    // for, and uses the .dll name although the files on disk end in .so.
    const std::string out = Run({"-3", "-s", "PROG.CBL", "-d", (dir / "src").string()}, &code);
    EXPECT_EQ(code, 1) << out;
    EXPECT_NE(out.find("cannot load anapass1.dll from " + (dir / "src").string()),
              std::string::npos)
        << out;
}

// The helper libraries the program carries must still be in the install
// folder: without one, the run fails as the pass libraries' run does.
TEST_F(AnapassTool, ACarriedHelperLibraryMissingFromTheInstallFolderFailsTheRun) {
    const fs::path install = dir / "install";
    for (const char* helper : {"compopts.so", "formrec.so", "ffdloader.so"}) {
        SCOPED_TRACE(helper);
        // Clears the last round's links, which would otherwise still supply the helper now left
        // out and make create_symlink throw on names already there. Only links are deleted, not
        // the built libraries.
        fs::remove_all(install);
        fs::create_directories(install);
        for (const auto& e : fs::directory_iterator(bin)) {
            const std::string n = e.path().filename().string();
            // Searching from position 0 only makes this a prefix test, so each table file whose
            // name begins with cbtab is linked.
            if ((n.rfind("cbtab", 0) == 0 || n == "compopts.so" || n == "formrec.so" ||
                 n == "ffdloader.so" || n == "srcconv.so") &&
                n != helper)
                fs::create_symlink(e.path(), install / n);
        }
        Register(install.string());
        int carriedCode = -1, loadedCode = -1;
        const std::string carried = Run({"-3", "-s", "PROG.CBL"}, &carriedCode);
        // The pass libraries come from the build folder, but the helpers are still looked up
        // through the registered install folder, so both runs miss the same file.
        const std::string loaded = Run({"-3", "-s", "PROG.CBL", "-d", bin.string()}, &loadedCode);
        EXPECT_NE(carriedCode, 0) << carried;
        EXPECT_EQ(carried.find("result 0 status 0"), std::string::npos) << carried;
        EXPECT_EQ(carriedCode, loadedCode);
        EXPECT_EQ(carried, loaded);
    }
}

TEST_F(AnapassTool, AMissingInstallFolderIsNamedByItsRegistryKey) {
    int code = 0;
    // Two ways to lack an install folder: the registry has no such key, or the key names an
    // existing folder that holds only the source.
    for (const std::string& folder : {std::string(), (dir / "src").string()}) {
        SCOPED_TRACE(folder);
        if (folder.empty())
            WriteAll(dir / "reg" / "HKLM.reg", "REGEDIT4\r\n\r\n");
        else
            Register(folder);
        const std::string out = Run({"-3", "-s", "PROG.CBL"}, &code);
        EXPECT_EQ(code, 1) << out;
        EXPECT_NE(
            out.find(
                "\"Product_Directory\" of HKEY_LOCAL_MACHINE\\SOFTWARE\\Vantrel\\ORVANE\\KESTLIB"),
            std::string::npos)
            << out;
        // A run that fails this early must not leave temporary work files behind either.
        EXPECT_TRUE(fs::is_empty(dir / "tmp"));
    }
}

}  // namespace
