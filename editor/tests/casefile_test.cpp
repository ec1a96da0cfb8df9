// The information file as the test-case library writes it from a COBOL
// record description, read by the layout analysis into labels, and the item
// selection written back into it through the document.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "areakeep/areakeep.h"
#include "casegen/casegen.h"
#include "editor/document.h"
#include "layanalyze/layanalyze.h"
#include "testsupport/scratch_folder.h"

namespace fs = std::filesystem;

namespace {

// Gives each test its own folder tree and a registry file inside it, so the library finds its
// product folder there and not in an installed one. SetUp links the built passes into "install";
// the tests fill the other folders themselves.
class CaseFile : public ::testing::Test {
  protected:
    void SetUp() override {
        scratch_ = std::make_unique<testsupport::ScratchFolder>("editor_casefile_");
        dir_ = scratch_->path();
        for (const char* d : {"reg", "install", "work", "cases", "src"})
            fs::create_directories(dir_ / d);
        // When the variable is not set "install" stays empty, which the test below takes as a
        // reason to skip and not to fail.
        if (const char* bin = std::getenv("ORVANE_BIN_DIR"))
            for (const auto& e : fs::directory_iterator(bin)) {
                const std::string n = e.path().filename().string();
                // rfind with start position 0 can match at the front of the name alone, so this is
                // a prefix test.
                if (n.rfind("cbtab", 0) == 0 || e.path().extension() == ".so")
                    fs::create_symlink(e.path(), dir_ / "install" / n);
            }
        Write(dir_ / "reg" / "HKLM.reg",
              "REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Vantrel\\ORVANE\\KESTLIB]\r\n"
              "\"Product_Directory\"=\"" +
                  (dir_ / "install").string() + "\"\r\n");
        setenv("ORVANE_REGISTRY", (dir_ / "reg").c_str(), 1);
    }
    void TearDown() override {
        // Unset before the folder object goes, so that later code in the process is not pointed at
        // a registry folder that has been removed.
        unsetenv("ORVANE_REGISTRY");
        scratch_.reset();
    }
    static void Write(const fs::path& p, const std::string& text) {
        // Binary mode keeps the \r\n pairs as written, and the temporary stream closes at the end
        // of the statement, so the file is complete when Write returns.
        std::ofstream(p, std::ios::binary) << text;
    }
    fs::path dir_;
    std::unique_ptr<testsupport::ScratchFolder> scratch_;
};

TEST_F(CaseFile, TestCaseFileBecomesLabelsAndKeepsTheSelection) {
    if (!fs::exists(dir_ / "install" / "anapass3.so"))
        GTEST_SKIP() << "the analyzer passes are not built";
    editor::CMainDoc doc;
    tagDATAFILE_INF* ctx = doc.Context();
    std::strcpy(ctx->workFolder, (dir_ / "work").c_str());
    std::strcpy(ctx->testCasePath, (dir_ / "cases").c_str());
    std::strcpy(ctx->testCaseFileName, "CASE.ZIZ");
    Write(dir_ / "src" / "REC.CPY",
          "       01 REC.\n"
          "           05 F-ID PIC 9(4).\n"
          "           05 F-AMT PIC S9(5) COMP-3.\n"
          "           05 F-TAB OCCURS 2.\n"
          "               10 F-C PIC X.\n"
          "           05 F-NM PIC X(5).\n");
    // As the editor writes it: the generated program, whose COPY line holds the
    // member's full path (as long as the temporary folder makes it), in
    // variable form; the member in fixed form.
    Write(dir_ / "work" / "ANALYZE.INI",
          "[Compile Options]\r\n-WC,\"SRF(VAR,FIX)\"\r\n[Other Options]\r\nANALYZE=All\r\n");
    tagLFTESTCASE_REQ req{};
    std::strcpy(req.firstName, "REC.CPY");
    std::strcpy(req.profileName, "ANALYZE.INI");
    std::strcpy(req.testCaseName, "CASE.ZIZ");
    std::strcpy(req.dummyProgramName, "DUMMY.CBL");
    req.operation = '1';
    const std::string src = (dir_ / "src").string();
    req.sourceFolder = src.c_str();
    ASSERT_EQ(LFTstMain(ctx, &req), 0) << LFGetLastCode();

    const std::string path = (dir_ / "cases" / "CASE.ZIZ").string();
    ASSERT_EQ(LGOpnAna(ctx, path.c_str(), 0), 0);
    auto* table = static_cast<LGAnalysisTable*>(ctx->analysisTable);
    ASSERT_EQ(table->layoutCount, 1);
    // 4 digits, 3 bytes for the packed field (5 digits and a sign are 6 half bytes), 2 occurrences
    // of 1 byte and 5 characters: 4 + 3 + 2 + 5 = 14.
    EXPECT_EQ(table->layouts[0]->recordLength, 14);
    ctx->viewMode = VIEW_MODE_TABLE;
    ctx->organization = ORG_SEQUENTIAL;
    ASSERT_EQ(doc.SetLabel(), 0);
    struct Want {
        const char* name;
        int offset, length, attribute;
    };
    // Byte 8 holds the second occurrence of F-C and gets no label of its own, so F-NM follows at
    // offset 9.
    const Want want[] = {
        {"F-ID", 0, 4, 'Q'}, {"F-AMT", 4, 3, 'W'}, {"F-C(1)", 7, 1, 'B'}, {"F-NM", 9, 5, 'B'}};
    ASSERT_EQ(doc.labels.Count(), 4);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(want[i].name);
        const editor::ClLabel* l = doc.labels.GetByNo(i + 1);
        EXPECT_EQ(l->name, want[i].name);
        EXPECT_EQ(l->byteOffset, want[i].offset);
        EXPECT_EQ(l->byteLength, want[i].length);
        EXPECT_EQ(l->attribute, want[i].attribute);
    }

    // Two items chosen: the selection goes into the file and comes back.
    const int32_t amt = LGFindItem(table->layouts[0], 3) ? 3 : 0;
    // Item numbers count the record itself as 1, so F-ID is 2 and F-AMT is 3; a 0 here means the
    // layout has no item 3.
    ASSERT_NE(amt, 0);
    int32_t handle = 0;
    // Eight bytes hold the two 32-bit item numbers.
    auto* list = static_cast<int32_t*>(LKGetArea(8, &handle));
    list[0] = 2;
    list[1] = amt;
    ASSERT_EQ(LGModItm(ctx, 0, 0, 2, handle, list), 0);
    ASSERT_EQ(doc.TestcaseSave(1, 0), 0);
    ASSERT_EQ(LGOpnAna(ctx, path.c_str(), 0), 0);
    // The file was opened again, so the table is fetched anew from the context; the pointer from
    // the first open must not be used further.
    table = static_cast<LGAnalysisTable*>(ctx->analysisTable);
    ASSERT_EQ(table->layouts[0]->selectedCount, 2);
    ASSERT_EQ(doc.SetLabel(), 0);
    // With a selection stored, labels are made for the chosen items alone: 2 where the same layout
    // gave 4 before.
    ASSERT_EQ(doc.labels.Count(), 2);
    EXPECT_EQ(doc.labels.GetByNo(1)->name, "F-ID");
    EXPECT_EQ(doc.labels.GetByNo(2)->name, "F-AMT");
}

}  // namespace
