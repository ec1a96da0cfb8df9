// Test fixture: runs the syntax pass on a marked source written by the test
// and reads back the token stream.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "analyzer/passblock.h"
#include "pass2/pass2.h"
#include "testsupport/scratch_folder.h"

namespace pass2::testing {

namespace fs = std::filesystem;

// Binary mode keeps carriage returns as they stand. A file that can't be opened gives an empty
// string, so Run reads a removed token stream as empty text.
inline std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void WriteAll(const fs::path& p, const std::string& text) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << text;
}

// The token text is empty both for an empty stream and for none, so tokensExist tells the two
// apart.
struct Pass2Result {
    int result = 0;
    unsigned status = 0;
    int errorLine = 0;
    std::string tokens;
    bool tokensExist = false;
};

class Pass2Test : public ::testing::Test {
  protected:
    fs::path dir;
    // Owns the scratch directory; dir is its path and is of use only until TearDown resets this
    // pointer.
    std::unique_ptr<testsupport::ScratchFolder> folder_;
    fs::path bin;
    std::string source = "PROG.CBL";  // the source the pass block names

    // A failed ASSERT here makes gtest skip the test body. The install folder named in the
    // registry file starts empty, so compopts is found only after InstallCompileOptions.
    void SetUp() override {
        const char* b = std::getenv("ORVANE_BIN_DIR");
        ASSERT_NE(b, nullptr) << "ORVANE_BIN_DIR is not set";
        bin = b;
        folder_ = std::make_unique<testsupport::ScratchFolder>("pass2_");
        dir = folder_->path();
        fs::create_directories(dir / "reg");
        fs::create_directories(dir / "install");
        WriteAll(dir / "reg" / "HKLM.reg",
                 "REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Vantrel\\ORVANE\\KESTLIB]\r\n"
                 "\"Product_Directory\"=\"" +
                     (dir / "install").string() + "\"\r\n");
        setenv("ORVANE_REGISTRY", (dir / "reg").c_str(), 1);
        ASSERT_EQ(LoadGrammarTables(bin.string() + "/"), 0);
    }

    // The variable belongs to the whole process and would otherwise point later tests at a deleted
    // folder.
    void TearDown() override {
        unsetenv("ORVANE_REGISTRY");
        folder_.reset();
    }

    // Makes compopts loadable from the install folder.
    void InstallCompileOptions() {
        fs::create_symlink(bin / "compopts.so", dir / "install" / "compopts.so");
    }

    // The caller ends each line of other with CR LF, because the next section header follows it
    // directly; options gets its line end here. Each call overwrites the same prof.ini.
    fs::path Profile(const std::string& other, const std::string& options = "") {
        fs::path p = dir / "prof.ini";
        std::string text = "[Other Options]\r\n" + other;
        if (!options.empty()) text += "[Compile Options]\r\n" + options + "\r\n";
        WriteAll(p, text);
        return p;
    }

    Pass2Result Run(const std::string& marked, const fs::path* profile = nullptr, int keep = 0,
                    ana::PassStatusRecord* record = nullptr) {
        WriteAll(dir / "in.msf", marked);
        // These strings must outlive the call of Pass2, since the block holds bare pointers into
        // them.
        std::string m = (dir / "in.msf").string(), t = (dir / "out.tok").string();
        std::string prof = profile ? profile->string() : "";
        const std::string& src = source;
        // Removed first, so that tokensExist speaks of this run and not of an earlier one in the
        // same test.
        fs::remove(dir / "out.tok");
        ana::AnalyzerPassBlock b{};
        b.optionsProfile = profile ? prof.c_str() : nullptr;
        b.source = src.c_str();
        b.markedSource = m.c_str();
        b.tokenStream = t.c_str();
        b.keep = static_cast<uint16_t>(keep);
        b.statusRecord = record;
        Pass2Result r;
        r.result = Pass2(&b);
        r.status = b.status;
        r.errorLine = b.errorLine;
        r.tokensExist = fs::exists(dir / "out.tok");
        r.tokens = ReadAll(dir / "out.tok");
        return r;
    }
};

// A program around the given procedure-division text, as pass 1 writes it
// (work-file line 2 holds the identification division).
inline std::string Program(const std::string& procedure, const std::string& data = "") {
    return " \n {file  \"PROG.CBL\" 1 }  {Div-h} IDENTIFICATION DIVISION . {Par-h} PROGRAM-ID . "
           "PROG . \n {Div-h} DATA DIVISION . {Sec-h} WORKING-STORAGE SECTION . \n" +
           data + " \n {Div-h} PROCEDURE DIVISION . \n" + procedure + " \n";
}

}  // namespace pass2::testing
