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

namespace {

namespace fs = std::filesystem;

void WriteAll(const fs::path& p, const std::string& text) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << text;
}

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class AnapassTool : public ::testing::Test {
  protected:
    fs::path dir, bin;
    void SetUp() override {
        const char* b = std::getenv("ORVANE_BIN_DIR");
        ASSERT_NE(b, nullptr) << "ORVANE_BIN_DIR is not set";
        bin = b;
        for (const char* need :
             {"anapass", "anapass3.so", "formrec.so", "ffdloader.so", "srcconv.so"})
            if (!fs::exists(bin / need)) GTEST_SKIP() << need << " is not built";
        dir = fs::temp_directory_path() / ("anapass_tool_" + std::to_string(getpid()));
        fs::remove_all(dir);
        for (const char* sub : {"reg", "tmp", "src"}) fs::create_directories(dir / sub);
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
    void TearDown() override {
        if (!dir.empty()) fs::remove_all(dir);
    }
    void Register(const std::string& folder) {
        WriteAll(dir / "reg" / "HKLM.reg",
                 "REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Vantrel\\ORVANE\\KESTLIB]\r\n"
                 "\"Product_Directory\"=\"" +
                     folder + "\"\r\n");
    }
    // Runs anapass in the source folder with the test's registry and
    // temporary folder; its output and exit code.
    std::string Run(const std::vector<std::string>& args, int* code) {
        std::vector<std::string> argv = {
            "/usr/bin/env", "ORVANE_REGISTRY=" + (dir / "reg").string(),
            "TMPDIR=" + (dir / "tmp").string(), (bin / "anapass").string()};
        argv.insert(argv.end(), args.begin(), args.end());
        plat::ProcessOptions o;
        o.working_folder = (dir / "src").string();
        o.stdout_file = (dir / "out.txt").string();
        o.stderr_to_stdout = true;
        *code = -1;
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
    const std::string named = Run({"-1", "-s", "PROG.CBL", "-m", "prog.msf"}, &code);
    EXPECT_EQ(code, 0) << named;
    EXPECT_TRUE(fs::exists(dir / "src" / "prog.msf"));
    EXPECT_TRUE(fs::is_empty(dir / "tmp"));
}

TEST_F(AnapassTool, AMissingInstallFolderIsNamedByItsRegistryKey) {
    int code = 0;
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
        EXPECT_TRUE(fs::is_empty(dir / "tmp"));
    }
}

}  // namespace
