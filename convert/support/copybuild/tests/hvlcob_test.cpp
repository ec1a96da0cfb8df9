// HVLcob with a scripted stand-in for the compiler: the two program forms,
// the compile-options file, start and install failures, the design-tool
// version, the listing file, and that no work file is left behind.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>

#include "copybuild/copybuild.h"
#include "hvcommon/fileio.h"
#include "platform/module.h"
#include "platform/registry.h"
#include "cblcomp32/sai.h"
#include "testsupport/common_test.h"

namespace {

namespace fs = std::filesystem;

// The fake compiler keeps what it was given and answers as its folder's
// files say: "fail-with-record" fails a program holding the added record,
// "fail-always" fails every run, "answer.sai" is the structure file it writes.
const char kFakeCompiler[] =
    "#!/bin/sh\n"
    "here=$(dirname \"$0\")\n"
    "[ \"$1\" = -i ] && [ \"$3\" = -M ] || exit 99\n"
    "n=$(ls \"$here\"/program.* 2>/dev/null | wc -l)\n"
    "cp \"$2\" \"$here/options.seen\"\n"
    "cp \"$4\" \"$here/program.$n\"\n"
    "echo \"fake listing $n\"\n"
    "[ -f \"$here/fail-always\" ] && exit 8\n"
    "if [ -f \"$here/fail-with-record\" ] && grep -q KW-HALVEX-ADDREC \"$4\"; then exit 8; fi\n"
    "sai=$(echo \"$4\" | sed 's/...$/SAI/')\n"
    "cp \"$here/answer.sai\" \"$sai\"\n"
    "exit 0\n";

class HVLcobTest : public hvtest::CommonTest {
  public:
    tagLAYOUT layout_{};
    tagREGIST_INF settings_{};
    HVBatchInfo batch_{};
    fs::path product_, work_;

    void SetUp() override {
        CommonTest::SetUp();
        const char* bin = std::getenv("ORVANE_BIN_DIR");
        if (!bin || !fs::exists(fs::path(bin) / "structdb.so"))
            GTEST_SKIP() << "the structure-database stand-in is not built";
        product_ = Path("product");
        work_ = Path("work");
        fs::create_directories(product_);
        fs::create_directories(work_);
        fs::create_symlink(fs::path(bin) / "structdb.so", product_ / "structdb.so");
        WriteFile("product/cblcomp32", kFakeCompiler);
        fs::permissions(product_ / "cblcomp32", fs::perms::owner_all);
        HVRegSetString(HV_HKEY_LOCAL_MACHINE, "SOFTWARE\\Vantrel\\COBOL\\", "Product_Directory",
                       product_.c_str());
        std::snprintf(settings_.workFolder, sizeof settings_.workFolder, "%s/", work_.c_str());
        std::snprintf(settings_.logFile, sizeof settings_.logFile, "%s",
                      Path("RECSHIFT.LOG").c_str());
        settings_.CobolCopyType = 0;
        Answer(cblcomp::EncodeItem(Record("MEMREC")) + cblcomp::EncodeItem(Alnum("A", 0, 3)));
        WriteFile("MEMBER.CPY", "       05 A PIC X(3).\n");
    }
    void TearDown() override {
        if (layout_.items) HVGlobalFree(nullptr, layout_.items);
        layout_ = tagLAYOUT{};
        CommonTest::TearDown();
    }

    static cblcomp::SaiItem Record(const char* name) {
        cblcomp::SaiItem s;
        s.flags = cblcomp::kFlagGroup;
        s.usage = cblcomp::kUsageGroup;
        s.level = 1;
        s.name = name;
        return s;
    }
    static cblcomp::SaiItem Alnum(const char* name, uint32_t offset, uint32_t length,
                                  uint8_t usage = cblcomp::kUsageAlphanumeric) {
        cblcomp::SaiItem s;
        s.usage = usage;
        s.level = 5;
        s.name = name;
        s.offset = offset;
        s.length = length;
        return s;
    }
    void Answer(const std::string& bytes) { WriteFile("product/answer.sai", bytes); }
    void Script(const char* flag) { WriteFile(std::string("product/") + flag, ""); }

    int Run() {
        if (layout_.items) HVGlobalFree(nullptr, layout_.items);
        layout_ = tagLAYOUT{};
        return HVLcob(nullptr, &layout_, Path("MEMBER.CPY").c_str(), &settings_, &batch_);
    }
    int Programs() const {
        int n = 0;
        while (fs::exists(product_ / ("program." + std::to_string(n)))) ++n;
        return n;
    }
    // The work folder holds nothing but the listing file.
    void ExpectWorkFolderClean() {
        for (const auto& e : fs::directory_iterator(work_))
            EXPECT_EQ(e.path().filename(), "ANALYZE.ERR") << "left behind: " << e.path();
    }
};

TEST_F(HVLcobTest, MemberWithoutRecordCompilesInTheFirstForm) {
    ASSERT_EQ(Run(), 0) << LastText();
    EXPECT_EQ(Programs(), 1);
    EXPECT_NE(ReadFile((product_ / "program.0").string()).find("01 KW-HALVEX-ADDREC."),
              std::string::npos);
    EXPECT_STREQ(layout_.recordName, "MEMREC");
    ASSERT_EQ(layout_.itemCount, 1);
    EXPECT_STREQ(layout_.items[0].name, "A");
    EXPECT_EQ(layout_.items[0].out.length, 3);
    EXPECT_EQ(BoxCount(), 0u);
    const std::string folder = Path("");
    EXPECT_EQ(ReadFile((product_ / "options.seen").string()),
              "[Compile Options]\r\nOBJECT=No\r\nSAI=Yes \"" + work_.string() + "/\"\r\nLIB=\"" +
                  folder.substr(0, folder.size() - 1) + "\"\r\nFILELIB=\"" +
                  folder.substr(0, folder.size() - 1) + "\"\r\nSRF=VAR,FIX\r\nBINARY=WORD\r\n");
    EXPECT_EQ(ReadFile((work_ / "ANALYZE.ERR").string()), "fake listing 0\n");
    ExpectWorkFolderClean();
}

TEST_F(HVLcobTest, MemberWithItsOwnRecordCompilesInTheSecondForm) {
    Script("fail-with-record");
    settings_.CobolCopyType = 2;
    settings_.CobolBinary = 1;
    ASSERT_EQ(Run(), 0) << LastText();
    ASSERT_EQ(Programs(), 2);
    EXPECT_EQ(ReadFile((product_ / "program.1").string()).find("KW-HALVEX-ADDREC"),
              std::string::npos);
    EXPECT_NE(
        ReadFile((product_ / "options.seen").string()).find("SRF=VAR,FREE\r\nBINARY=BYTE\r\n"),
        std::string::npos);
    EXPECT_EQ(ReadFile((work_ / "ANALYZE.ERR").string()), "fake listing 1\n");
    ExpectWorkFolderClean();
}

TEST_F(HVLcobTest, FileDefinitionCompilesInTheSecondFormByName) {
    settings_.CobolFileType = 2;
    WriteFile("CUST.FFD", "definition");
    if (layout_.items) HVGlobalFree(nullptr, layout_.items);
    layout_ = tagLAYOUT{};
    ASSERT_EQ(HVLcob(nullptr, &layout_, Path("CUST.FFD").c_str(), &settings_, &batch_), 0)
        << LastText();
    ASSERT_EQ(Programs(), 1);
    const std::string program = ReadFile((product_ / "program.0").string());
    EXPECT_EQ(program.find("KW-HALVEX-ADDREC"), std::string::npos);
    EXPECT_NE(program.find("COPY CUST OF RECSRC."), std::string::npos) << program;
    ExpectWorkFolderClean();
}

TEST_F(HVLcobTest, Failures) {
    struct Row {
        const char* what;
        std::function<void(HVLcobTest&)> arrange;
        const char* text;
    } rows[] = {
        {"both forms fail", [](HVLcobTest& t) { t.Script("fail-always"); }, "Analysis error."},
        {"the compiler cannot be started",
         [](HVLcobTest& t) { fs::remove(t.product_ / "cblcomp32"); },
         "CreateProcess error:2\nFileName:"},
        {"no product folder",
         [](HVLcobTest&) {
             HVRegSetString(HV_HKEY_LOCAL_MACHINE, "SOFTWARE\\Vantrel\\COBOL\\",
                            "Product_Directory", "");
         },
         "Analysis library not installed."},
        {"no structure database", [](HVLcobTest& t) { fs::remove(t.product_ / "structdb.so"); },
         "LoadLibrary error:126"},
        {"no structure file", [](HVLcobTest& t) { fs::remove(t.product_ / "answer.sai"); },
         "Error during analysis."},
        {"a structure file without items",
         [](HVLcobTest& t) { t.Answer(cblcomp::EncodeItem(Record("R"))); },
         "Error during analysis."},
        {"a damaged structure file",
         [](HVLcobTest& t) { t.Answer(cblcomp::EncodeItem(Record("R")).substr(0, 9)); },
         "Error during analysis."},
        {"too many items",
         [](HVLcobTest& t) {
             std::string many = cblcomp::EncodeItem(Record("R"));
             for (int i = 0; i <= HV_MAX_ITEMS; ++i) many += cblcomp::EncodeItem(Alnum("I", i, 1));
             t.Answer(many);
         },
         "Cannot process due to the large number of items."},
        {"a negative source form", [](HVLcobTest& t) { t.settings_.CobolCopyType = -1; },
         "Error during analysis."},
        {"the structure database cannot be unloaded",
         [](HVLcobTest&) { plat::fail_module_unload(1); }, "FreeLibrary error:6"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        TearDown();
        SetUp();
        r.arrange(*this);
        EXPECT_EQ(Run(), -1);
        ASSERT_GE(BoxCount(), 1u);
        EXPECT_NE(LastText().find(r.text), std::string::npos) << LastText();
        ExpectWorkFolderClean();
    }
}

TEST_F(HVLcobTest, UnsupportedUsageStillBuildsTheLayout) {
    Answer(cblcomp::EncodeItem(Record("R")) +
           cblcomp::EncodeItem(Alnum("PTR", 0, 4, cblcomp::kUsagePointer)));
    ASSERT_EQ(Run(), 0);
    ASSERT_EQ(layout_.itemCount, 1);
    EXPECT_EQ(layout_.items[0].in.attribute, 'X');
    EXPECT_EQ(LastText(), "Cannot use item attributes. Alphanumeric attributes used.");
}

TEST_F(HVLcobTest, OldDesignToolCompilesNothing) {
    settings_.CobolFileType = 1;
    HVRegSetString(HV_HKEY_LOCAL_MACHINE, HV_TRZ_KEY, "Product_Directory", product_.c_str());
    HVRegSetString(HV_HKEY_LOCAL_MACHINE, HV_TRZ_KEY, "VersionLevel", "V4.1L9");
    EXPECT_EQ(Run(), -1);
    EXPECT_EQ(LastText(), "??????");
    EXPECT_EQ(Programs(), 0);
    ExpectWorkFolderClean();
}

TEST_F(HVLcobTest, DesignToolIncludeIsExpandedFirst) {
    const char* bin = std::getenv("ORVANE_BIN_DIR");
    if (!fs::exists(fs::path(bin) / "incexpand.so")) GTEST_SKIP() << "incexpand is not built";
    fs::create_symlink(fs::path(bin) / "incexpand.so", product_ / "incexpand.so");
    WriteFile("product/tzsetup.tzo", "/x\n");
    settings_.CobolFileType = 1;
    HVRegSetString(HV_HKEY_LOCAL_MACHINE, HV_TRZ_KEY, "Product_Directory", product_.c_str());
    HVRegSetString(HV_HKEY_LOCAL_MACHINE, HV_TRZ_KEY, "VersionLevel", "V4.1L10");
    WriteFile("PART.INC", "           05 B PIC 9(4).\n");
    WriteFile("MEMBER.CPY", "           05 A PIC X(2).\n       %INCLUDE PART.INC\n");
    ASSERT_EQ(Run(), 0) << LastText();
    // The program copies the expanded text, which is gone afterwards.
    const std::string program = ReadFile((product_ / "program.0").string());
    EXPECT_NE(program.find("COPY '" + work_.string() + "/CIF"), std::string::npos) << program;
    ExpectWorkFolderClean();
}

TEST_F(HVLcobTest, ListingReplacesALinkInsteadOfWritingThroughIt) {
    WriteFile("victim.txt", "keep");
    fs::create_symlink(Path("victim.txt"), work_ / "ANALYZE.ERR");
    ASSERT_EQ(Run(), 0) << LastText();
    EXPECT_EQ(ReadFile(Path("victim.txt")), "keep");
    EXPECT_FALSE(fs::is_symlink(work_ / "ANALYZE.ERR"));
    EXPECT_EQ(ReadFile((work_ / "ANALYZE.ERR").string()), "fake listing 0\n");
}

TEST_F(HVLcobTest, BatchModeLogsInsteadOfShowing) {
    batch_.batchFlag = 1;
    Script("fail-always");
    EXPECT_EQ(Run(), -1);
    EXPECT_EQ(BoxCount(), 0u);
    EXPECT_NE(ReadFile(Path("RECSHIFT.LOG")).find("Analysis error."), std::string::npos);
}

}  // namespace
