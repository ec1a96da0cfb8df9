#include "analyzer/options.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "analyzer/host.h"
#include "analyzer/memory.h"
#include "platform/message.h"
#include "testsupport/scratch_folder.h"

using namespace ana;
namespace fs = std::filesystem;

namespace {

struct TempRegistry {
    testsupport::ScratchFolder folder{"anareg_"};
    fs::path dir = folder.path();
    TempRegistry() { setenv("ORVANE_REGISTRY", dir.c_str(), 1); }
    ~TempRegistry() { unsetenv("ORVANE_REGISTRY"); }
    void SetProductDirectory(const std::string& folder) {
        std::ofstream out(dir / "HKLM.reg", std::ios::binary);
        out << "REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Vantrel\\ORVANE\\KESTLIB]\r\n"
            << "\"Product_Directory\"=\"" << folder << "\"\r\n";
    }
};

const char* g_caption;
std::string g_text;
void Catch(const char* caption, const char* text) {
    g_caption = caption;
    g_text = text;
}

}  // namespace

TEST(OtherOption, ProfileMissingAndCut) {
    char buf[8];
    std::memset(buf, 'x', sizeof buf);
    EXPECT_EQ(GetOtherOption(nullptr, "ANALYZE", buf, sizeof buf), 0u);
    for (char c : buf) EXPECT_EQ(c, 0);
    fs::path p = fs::temp_directory_path() / ("anaprof_" + std::to_string(getpid()) + ".ini");
    {
        std::ofstream out(p);
        out << "[Other Options]\r\nERRORFILEMODE=Appendix\r\nANALYZE = Data\r\n";
    }
    char mode[7];
    EXPECT_EQ(GetOtherOption(p.c_str(), "ERRORFILEMODE", mode, sizeof mode), 6u);
    EXPECT_STREQ(mode, "Append");
    char a[5];
    GetOtherOption(p.c_str(), "analyze", a, sizeof a);
    EXPECT_STREQ(a, "Data");
    EXPECT_EQ(GetOtherOption(p.c_str(), "HEADER", a, sizeof a), 0u);
    EXPECT_STREQ(a, "");
    fs::remove(p);
}

TEST(InstallFolder, ReadAddsSlashAndMissingKeyFails) {
    TempRegistry reg;
    char buf[256];
    EXPECT_EQ(GetAnalyzerDirectory(buf, sizeof buf), 0u);
    uint32_t status = 0;
    EXPECT_EQ(LoadAnalyzerLibrary(nullptr, "compopts.dll", &status), nullptr);
    EXPECT_EQ(status, kLoadNoFolder);
    reg.SetProductDirectory("/opt/cobol/lib");
    EXPECT_EQ(GetAnalyzerDirectory(buf, sizeof buf), 15u);
    EXPECT_STREQ(buf, "/opt/cobol/lib/");
}

TEST(Registry, KindsValuesAndNameLists) {
    TempRegistry reg;
    reg.SetProductDirectory("/opt/x");
    char buf[64];
    uint32_t size = sizeof buf;
    EXPECT_EQ(ReadRegistryValue(99, "", "v", "", buf, &size), kRegBadKind);
    EXPECT_EQ(ReadRegistryValue(110, "", "Product_Directory", "", buf, &size), kRegOk);
    EXPECT_STREQ(buf, "/opt/x");
    size = sizeof buf;
    EXPECT_EQ(ReadRegistryValue(110, "", "Missing", "dflt", buf, &size), kRegNoValue);
    EXPECT_STREQ(buf, "dflt");
    size = 3;
    EXPECT_EQ(ReadRegistryValue(110, "", "Product_Directory", "", buf, &size), kRegSmall);
    size = sizeof buf;
    EXPECT_EQ(ReadRegistryValue(110, "", nullptr, "", buf, &size), kRegOk);
    EXPECT_STREQ(buf, "Product_Directory");
    EXPECT_EQ(size, 19u);
    size = sizeof buf;
    EXPECT_EQ(ReadRegistryValue(110, "NoSuchKey", "x", "", buf, &size), kRegNoKey);
}

TEST(InstallFolder, EmptyFolderLoadsNothingFromTheSearchPath) {
    TempRegistry reg;
    reg.SetProductDirectory("");
    uint32_t status = 0;
    // libc is on every search path: it must still not be loaded by bare name.
    EXPECT_EQ(LoadAnalyzerLibrary(nullptr, "libc.so.6", &status), nullptr);
    EXPECT_EQ(status, kLoadNoFolder);
    EXPECT_EQ(LoadAnalyzerLibrary(nullptr, "", &status), nullptr);
    EXPECT_EQ(status, kLoadNoName);
}

// A library that does not load gives the system's error code of the load:
// 126 for a missing file, 193 for a file that is no library.
TEST(InstallFolder, FailedLoadGivesTheSystemsCode) {
    TempRegistry reg;
    const fs::path folder = reg.dir / "install";
    fs::create_directories(folder);
    std::ofstream(folder / "notlib.so") << "not a library";
    reg.SetProductDirectory(folder.string());
    uint32_t status = 0;
    EXPECT_EQ(LoadAnalyzerLibrary(nullptr, "missing.dll", &status), nullptr);
    EXPECT_EQ(status, 126u);
    EXPECT_EQ(LoadAnalyzerLibrary(nullptr, "notlib.dll", &status), nullptr);
    EXPECT_EQ(status, 193u);
}

// A folder that does not fit with the file name, or not even with its own
// final "/", is too long; it is not a missing folder.
TEST(InstallFolder, TooLongPath) {
    for (size_t length : {1018u, 1022u, 1030u}) {
        SCOPED_TRACE(length);
        TempRegistry reg;
        reg.SetProductDirectory("/" + std::string(length, 'a'));
        uint32_t status = 0;
        EXPECT_EQ(LoadAnalyzerLibrary(nullptr, "0123456789", &status), nullptr);
        EXPECT_EQ(status, kLoadTooLong);
    }
}

TEST(Paths, NormalizeAndSplit) {
    struct {
        const char* in;
        bool add;
        const char* out;
    } cases[] = {
        {"", true, ""}, {"/a/b", true, "/a/b/"}, {"/a/b/", false, "/a/b"}, {"/", false, "/"}};
    for (auto c : cases) {
        std::string s = c.in;
        NormalizeFolder(s, c.add);
        EXPECT_EQ(s, c.out) << c.in;
    }
    std::string folder, name;
    SplitSourcePath("/src/PROG1.cob", &folder, &name);
    EXPECT_EQ(folder, "/src");
    EXPECT_EQ(name, "PROG1.cob");
    SplitSourcePath("PROG1.cob", &folder, &name);
    EXPECT_EQ(folder, "");
    EXPECT_EQ(name, "PROG1.cob");
}

TEST(Fatal, ShowsTextAndUnwindsWithoutEndingTheProcess) {
    SetFatalMessageHook(Catch);
    try {
        AnalyzerFatal(2);
        FAIL();
    } catch (const AnalyzerFatalError& e) {
        EXPECT_EQ(e.code, 2);
    }
    EXPECT_STREQ(g_caption, "Parlenta");
    EXPECT_EQ(g_text, "File access error occured in analyzing.\nExit application.");
    SetFatalMessageHook(nullptr);
    // Without a hook the box has no owner, is task-modal, has OK only and no icon.
    plat::ScriptedMessagePresenter presenter;
    plat::ScopedMessagePresenter scope(&presenter);
    ShowFatalMessage("Parlenta", "text");
    ASSERT_EQ(presenter.shown().size(), 1u);
    EXPECT_EQ(presenter.shown()[0].style, plat::kMbOk | plat::kMbTaskModal);
}

TEST(Registry, ProductKeysOpenCreateAndList) {
    TempRegistry reg;
    reg.SetProductDirectory("/opt/x");
    ProductKey key;
    struct {
        int kind;
        const char* sub;
        int mode;
        int result;
    } cases[] = {
        {99, "", 0, kRegBadKind},           // no such kind
        {107, "", 0, kRegBadKind},          // a gap in the kinds
        {110, "", 3, kRegNoKey},            // no such mode
        {110, "", 0, kRegOk},               // read
        {110, "\\", 0, kRegOk},             // one trailing backslash goes
        {110, "", 2, kRegOk},               // full access
        {101, "Tools\\New", 0, kRegNoKey},  // missing, not created for reading
        {101, "Tools\\New", 1, kRegOk},     // created
        {101, "Tools\\New\\", 0, kRegOk},   // and there afterwards
    };
    for (auto c : cases) {
        EXPECT_EQ(OpenProductKey(c.kind, c.sub, &key, c.mode), c.result)
            << c.kind << " " << c.sub << " " << c.mode;
        EXPECT_EQ(key.open, c.result == kRegOk);
        CloseProductKey(&key);
    }
    EXPECT_EQ(OpenProductKey(110, "", nullptr, 0), kRegBadKind);
    ASSERT_EQ(OpenProductKey(110, "", &key, 0), kRegOk);
    EXPECT_EQ(key.path, "SOFTWARE\\Vantrel\\ORVANE\\KESTLIB");
    char buf[8];
    uint32_t size = sizeof buf;
    // "Product_Directory" does not fit: left out, and the size asks for room.
    EXPECT_EQ(ListRegistryValueNames(key, buf, &size), kRegSmall);
    EXPECT_EQ(size, 19u);
    EXPECT_EQ(buf[0], '\0');
    CloseProductKey(&key);
    size = sizeof buf;
    EXPECT_EQ(ListRegistryValueNames(key, buf, &size), kRegBadKind);
}

namespace {

// A work file opens as fopen(path, "wb") would: made when missing, emptied
// when it has content, and what is written replaces what was there.
TEST(WorkFiles, OpenFromTheStartWhateverWasThere) {
    const testsupport::ScratchFolder scratch("anawork_");
    const fs::path dir = scratch.path();
    fs::create_directories(dir);
    struct Case {
        const char* what;
        const char* before;  // null: no file
    } cases[] = {
        {"a missing file", nullptr},
        {"an empty file", ""},
        {"a shorter file", "ab"},
        {"a longer file", "a longer text than the new one\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path path = dir / "work.tmp";
        fs::remove(path);
        if (c.before) std::ofstream(path, std::ios::binary) << c.before;
        std::FILE* f = OpenWorkFile(path.c_str());
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(std::fputs("new\r\n", f), 1);
        EXPECT_EQ(std::fclose(f), 0);
        std::ifstream in(path, std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "new\r\n");
    }
    // A folder, or a file in a folder that is not there, cannot be opened.
    EXPECT_EQ(OpenWorkFile(dir.c_str()), nullptr);
    EXPECT_EQ(OpenWorkFile((dir / "none" / "work.tmp").c_str()), nullptr);
    EXPECT_EQ(OpenWorkFile(nullptr), nullptr);
}

}  // namespace
