// A scratch installation for the analysis tests: a registry whose
// companion-product keys name a folder holding the built analyzer passes,
// the compiler stand-in and the include expansion; work, information-files
// and source folders; a document whose context points at them; a fake
// window that answers the file dialog and counts the progress window.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "editor/document.h"
#include "platform/message.h"
#include "setup/analysis.h"
#include "testsupport/scratch_folder.h"

namespace edsetup_test {

namespace fs = std::filesystem;

// Yields an empty string when the file cannot be opened, so a missing file and an empty one look
// alike here. Binary mode keeps CR LF pairs intact for byte-exact comparison.
inline std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Replaces existing content. The temporary stream closes at the end of the statement, so the text
// is on file before the caller goes on. The parent folder must already exist.
inline void WriteAll(const fs::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
}

// Reads a little-endian 32-bit value; the caller ensures that at + 4 does not pass the end of s.
// Bytes 10 27 00 00 (hex) give 10000.
inline int32_t Get32(const std::string& s, size_t at) {
    const auto* p = reinterpret_cast<const unsigned char*>(s.data() + at);
    // The top byte is widened to unsigned first, because shifting a byte of 0x80 or more by 24
    // would overflow int. FF FF FF FF gives -1.
    return static_cast<int32_t>(p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t{p[3]} << 24));
}

class FakeHost : public editor::AnalysisHost {
  public:
    // Left empty, this plays the user cancelling the file dialog.
    std::optional<std::string> chosen;
    std::string filter, initialFolder;
    int progressShown = 0, progressClosed = 0;
    std::optional<std::string> ChooseFile(const std::string&, const std::string& f,
                                          const std::string& initial) override {
        filter = f;
        initialFolder = initial;
        return chosen;
    }
    // The conditional selects which counter to increment; equal counts after a run mean that no
    // progress window was left open.
    void ShowProgress(bool shown) override { ++(shown ? progressShown : progressClosed); }
};

class Installation : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_ = std::make_unique<testsupport::ScratchFolder>("edsetup_");
        dir = folder_->path();
        for (const char* d : {"reg", "install", "work", "cases", "src", "tool"})
            fs::create_directories(dir / d);
        // Without the variable nothing is linked, HaveTools() is false and the tests that need the
        // tools skip themselves.
        if (const char* bin = std::getenv("ORVANE_BIN_DIR"))
            for (const auto& e : fs::directory_iterator(bin)) {
                const std::string n = e.path().filename().string();
                if (n.rfind("cbtab", 0) == 0 || e.path().extension() == ".so" || n == "cblcomp32")
                    fs::create_symlink(e.path(), dir / "install" / n);
            }
        WriteRegistry(dir / "install");
        setenv("ORVANE_REGISTRY", (dir / "reg").c_str(), 1);
        ctx = doc.Context();
        std::strcpy(ctx->workFolder, (dir / "work").c_str());
        std::strcpy(ctx->testCasePath, (dir / "cases").c_str());
        // Clears the block before the names are filled in; doing it later would wipe them.
        std::memset(&block, 0, sizeof block);
        std::strcpy(block.testCaseName, "WT2026Jan01000000.TST");
        std::strcpy(block.secondName, "DATA.DAT");
        // Points into library's own buffer, so a test that assigns library must set this again.
        block.sourceFolder = library.c_str();
        plat::set_message_presenter(&boxes);
    }
    void TearDown() override {
        // The presenter is a member of this fixture, so it is unregistered before the fixture is
        // destroyed.
        plat::set_message_presenter(nullptr);
        unsetenv("ORVANE_REGISTRY");
        folder_.reset();
    }
    // The companion products' keys; compiler names the compiler's folder.
    void WriteRegistry(const fs::path& compiler) {
        // Rewrites the whole registry file, so all three keys are given each time.
        WriteAll(dir / "reg" / "HKLM.reg",
                 "REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Vantrel\\ORVANE\\KESTLIB]\r\n"
                 "\"Product_Directory\"=\"" +
                     (dir / "install").string() +
                     "\"\r\n\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Vantrel\\COBOL]\r\n"
                     "\"Product_Directory\"=\"" +
                     compiler.string() +
                     "\"\r\n\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Vantrel\\TRZ/COBOL]\r\n"
                     "\"Product_Directory\"=\"" +
                     (dir / "tool").string() + "\"\r\n");
    }
    bool HaveTools() const {
        // The check follows symbolic links, so a link whose target is gone counts as not built.
        return fs::exists(dir / "install" / "anapass3.so") &&
               fs::exists(dir / "install" / "cblcomp32");
    }
    std::string Case() const { return ReadAll(dir / "cases" / block.testCaseName); }
    // One run of the Setup button on the chosen path.
    int Analyse(const fs::path& chosen, int anlyzeType) {
        ctx->analysisOptions->AnlyzeType = anlyzeType;
        host.chosen = chosen.string();
        // Each call builds a new run, but ctx, block, library and host carry over, which lets a
        // test check what a failed run leaves of an earlier success.
        editor::LayoutAnalysis run(ctx, &block, &library, &host);
        run.dataFileName = "DATA.DAT";
        return run.Run();
    }
    // The count guards back(), which must not be called on an empty list.
    std::string LastBox() const { return boxes.count() ? boxes.shown().back().text : ""; }

    fs::path dir;
    std::unique_ptr<testsupport::ScratchFolder> folder_;
    editor::CMainDoc doc;
    tagDATAFILE_INF* ctx = nullptr;
    editor::LFTestcaseInfo block;
    std::string library;
    FakeHost host;
    plat::ScriptedMessagePresenter boxes;
};

}  // namespace edsetup_test
