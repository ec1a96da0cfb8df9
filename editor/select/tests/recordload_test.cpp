// Loading records into the work file: the open-mode byte, the record
// limit, the extraction confirmation and the 2 GB guard of plain files
// (binary access), and a GnuCOBOL-written file through the record-access
// library (COBOL access).
#include "select/recordload.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "editor/document.h"
#include "platform/message.h"
#include "platform/registry.h"
#include "recio/recio.h"
#include "select_test_support.h"

namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes as they are, including NULs in slot headers and padding. A file that
// cannot be opened gives an empty string, not an error.
std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The byte is a sum of parts. Organisations '1', '2', '4' and '3' give 0, 1, 2 and 4; record form
// '2' adds 0x10; large-file access adds 0x08; index 1 adds 0x20, and 0 or 2 adds 0x60. So '3',
// '2', index 2 is 4 + 0x10 + 0x60 = 0x74, and '1', '2', index 1, large is 0x10 + 0x20 + 0x08 =
// 0x38.
TEST(RecordLoad, OpenModeByte) {
    struct Case {
        char org, form;
        int index, large;
        int mode;
    } cases[] = {
        {'1', '1', 0, 0, 0x60}, {'2', '1', 1, 0, 0x21}, {'3', '2', 2, 0, 0x74},
        {'4', '1', 1, 0, 0x22}, {'1', '2', 1, 1, 0x38}, {'2', '1', 0, 1, 0x69},
    };
    for (const Case& c : cases)
        EXPECT_EQ(editor::CobolOpenMode(static_cast<std::uint8_t>(c.org),
                                        static_cast<std::uint8_t>(c.form), c.index, c.large),
                  c.mode)
            << c.org << c.form << c.index << c.large;

    // Which setting decides depends on the index: for index 1 it is runTimeV60, for 0 and 2 it is
    // GBFileSize. The first two rows swap the two settings at index 1 and get 1 and 0; the next
    // two swap them at index 0 and get 0 and 1. Organisations '3' and '4' give 0 even with both
    // settings on.
    tagDATAFILE_INF ctx{};
    struct Large {
        char org;
        int index, v60, gb, large;
    } large[] = {
        {'1', 1, 1, 0, 1}, {'1', 1, 0, 1, 0}, {'2', 0, 1, 0, 0}, {'2', 0, 0, 1, 1},
        {'1', 2, 0, 1, 1}, {'3', 1, 1, 1, 0}, {'4', 0, 1, 1, 0},
    };
    for (const Large& c : large) {
        ctx.runTimeV60 = c.v60;
        ctx.GBFileSize = c.gb;
        EXPECT_EQ(editor::UseLargeFileAccess(ctx, static_cast<std::uint8_t>(c.org), c.index),
                  c.large)
            << c.org << c.index << c.v60 << c.gb;
    }
}

class Loading : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = seltest::ScratchFolder("recordload");
        fs::create_directories(dir + "/work");
        ctx = doc.Context();
        // With the numbers on, a message starts with its number, which is what Shown reads back
        // with atoi.
        ctx->messageNumbersOff = 0;
        std::strcpy(ctx->workFolder, (dir + "/work").c_str());
        std::strcpy(ctx->backupFolder, (dir + "/work").c_str());
        ctx->EDITMODE = 1;
        ctx->recordLength = 4;
        info.settings[editor::kInfoOrganization] = '1';
        info.settings[editor::kInfoRecordForm] = '1';
        info.setting556 = 4;
        request.info = &info;
        request.dataPath = dir + "/DATA.DAT";
        // The callback stands in for the confirmation dialog. It notes each count it is asked
        // about and gives the answer the test has chosen, so a test can change answer between two
        // loads.
        request.confirm = [this](std::int32_t count) {
            confirmed.push_back(count);
            return answer;
        };
        plat::set_message_presenter(&boxes);
    }
    // The work file is closed before its folder goes, and the presenter is taken back because
    // boxes ends with the fixture.
    void TearDown() override {
        doc.binaryIO.Close();
        plat::set_message_presenter(nullptr);
        fs::remove_all(dir);
    }
    // Files in the work folder.
    std::vector<std::string> WorkFiles() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir + "/work"))
            names.push_back(e.path().filename().string());
        return names;
    }
    // 0 means no box and -1 more than one, so a test that expects one number also fails when a
    // second message follows it.
    int Shown() const {
        if (boxes.count() != 1) return boxes.count() ? -1 : 0;
        return std::atoi(boxes.shown()[0].text.c_str());
    }
    // A plain file of count 4-byte records "0001", "0002", ...
    void PlainFile(int count) {
        std::string bytes;
        bytes.reserve(static_cast<std::size_t>(count) * 4);
        char record[8];
        for (int i = 1; i <= count; ++i) {
            // The number is taken modulo 10000 to stay at four digits: record 10000 reads "0000"
            // and record 100001 reads "0001" again.
            std::snprintf(record, sizeof record, "%04d", i % 10000);
            bytes.append(record, 4);
        }
        std::ofstream(request.dataPath, std::ios::binary) << bytes;
    }

    std::string dir;
    editor::CMainDoc doc;
    tagDATAFILE_INF* ctx = nullptr;
    editor::LFTestcaseInfo info{};
    editor::LoadRequest request;
    std::vector<std::int32_t> confirmed;
    bool answer = true;
    plat::ScriptedMessagePresenter boxes;
};

TEST_F(Loading, RecordLimitOfOneExtraction) {
    for (int count : {100000, 100001}) {
        SCOPED_TRACE(count);
        doc.binaryIO.Close();
        fs::remove_all(dir + "/work");
        fs::create_directories(dir + "/work");
        boxes.clear();
        confirmed.clear();
        PlainFile(count);
        // The flag starts at the opposite of what the load must leave: 1 before the file that
        // fits, 0 before the one that does not. A load that did not touch it would fail in both
        // rounds.
        doc.overLimit = count == 100000;  // cleared by the load
        ASSERT_EQ(editor::LoadBinaryRecords(&doc, request), 1);
        // The confirmation names the records found, 100001 in the second round, although no more
        // than 100000 of them are loaded.
        EXPECT_EQ(confirmed, std::vector<std::int32_t>{count});
        EXPECT_EQ(Shown(), count > 100000 ? 41046 : 0);
        EXPECT_EQ(doc.overLimit, count > 100000 ? 1 : 0);
        EXPECT_EQ(doc.subDocument.recordLimitHit, count > 100000 ? 1 : 0);
        const auto files = WorkFiles();
        ASSERT_EQ(files.size(), 1u);
        EXPECT_EQ(files[0], ctx->workFileName);
        // A slot in the work file is a 20-byte header followed by the record, here 20 + 4 = 24
        // bytes.
        EXPECT_EQ(fs::file_size(dir + "/work/" + files[0]), 100000u * 24);
        EXPECT_TRUE(doc.binaryIO.IsOpen());
    }
    // The sorted first 100,000 never take the data file's place.
    const std::string before = Slurp(request.dataPath);
    // The document still holds the second round, with 100000 of 100001 records. Writing that back
    // in sorted order would lose the last record, so the save must return 0 and leave the data
    // file as it is.
    ctx->AccessMode = 1;
    doc.sorted = doc.writeSortOrder = 1;
    boxes.clear();
    EXPECT_EQ(doc.DataFileSave(), 0);
    EXPECT_EQ(Slurp(request.dataPath), before);
}

TEST_F(Loading, CancelAtTheConfirmationLeavesNoWorkFile) {
    PlainFile(3);
    answer = false;
    EXPECT_EQ(editor::LoadBinaryRecords(&doc, request), 0);
    EXPECT_EQ(confirmed, std::vector<std::int32_t>{3});
    EXPECT_TRUE(WorkFiles().empty());
    EXPECT_FALSE(doc.binaryIO.IsOpen());
    EXPECT_STREQ(ctx->workFileName, "");
    EXPECT_EQ(Slurp(request.dataPath), "000100020003");
}

TEST_F(Loading, RangesAndPartialRecords) {
    PlainFile(5);
    struct Case {
        int first, last, count;
    } cases[] = {{1, 0, 5}, {5, 5, 1}, {2, 4, 3}, {4, 9, 2}};
    // The count is cut to what the file holds: 4 to 9 in a file of five records gives 2, and a
    // last record of 0 reads to the end. The first record's bytes start at 20, after the slot
    // header.
    for (const Case& c : cases) {
        doc.binaryIO.Close();
        confirmed.clear();
        ctx->rangeStart = c.first;
        ctx->rangeEnd = c.last;
        request.rangeKind = 1;
        ASSERT_EQ(editor::LoadBinaryRecords(&doc, request), 1) << c.first << "-" << c.last;
        EXPECT_EQ(confirmed, std::vector<std::int32_t>{c.count}) << c.first << "-" << c.last;
        const std::string work = Slurp(dir + "/work/" + ctx->workFileName);
        ASSERT_EQ(work.size(), c.count * 24u);
        char first[8];
        std::snprintf(first, sizeof first, "%04d", c.first);
        EXPECT_EQ(work.substr(20, 4), first);
        fs::remove(dir + "/work/" + ctx->workFileName);
    }
    // A last record cut short in Update mode is told, and loads.
    doc.binaryIO.Close();
    request.rangeKind = 0;
    // Two more bytes make 22: five records and half of a sixth. The sixth slot starts at 5 * 24 =
    // 120 and its data at 140, where "12" is filled up with two NULs to the record length of 4.
    std::ofstream(request.dataPath, std::ios::binary | std::ios::app) << "12";
    boxes.clear();
    ASSERT_EQ(editor::LoadBinaryRecords(&doc, request), 1);
    EXPECT_EQ(Shown(), 41101);
    EXPECT_EQ(Slurp(dir + "/work/" + ctx->workFileName).substr(5 * 24 + 20),
              std::string("12\0\0", 4));
}

TEST_F(Loading, TwoGigabyteGuardOfPlainFiles) {
    // Sparse files of 2^31 - 1 and 2^31 bytes, opened in Add mode so that
    // nothing is read.
    ctx->EDITMODE = 3;
    request.editModeIndex = 2;
    for (std::int64_t size : {std::int64_t{2147483647}, std::int64_t{2147483648}}) {
        SCOPED_TRACE(size);
        doc.binaryIO.Close();
        boxes.clear();
        { std::ofstream(request.dataPath, std::ios::binary); }
        fs::resize_file(request.dataPath, static_cast<std::uintmax_t>(size));
        // ok doubles as the expected return value, 1 for a load and 0 for a refusal. The first
        // size is the largest signed 32-bit number and the second is one past it.
        const int ok = size <= editor::kBinaryFileMax;
        EXPECT_EQ(editor::LoadBinaryRecords(&doc, request), ok);
        EXPECT_EQ(Shown(), ok ? 0 : 75060);
        EXPECT_TRUE(confirmed.empty());
        EXPECT_TRUE(WorkFiles().empty());
        EXPECT_STREQ(ctx->workFileName, "");
    }
}

// The shell's exit status tells whether cobc can be run; its output is thrown away.
bool HaveCobol() {
    return std::system("cobc --version >/dev/null 2>&1") == 0;
}

TEST_F(Loading, GnuCobolFileThroughRecordAccess) {
    if (!HaveCobol()) GTEST_SKIP() << "GnuCOBOL (cobc) is not installed";
    const char* bin = std::getenv("ORVANE_BIN_DIR");
    if (!bin) GTEST_SKIP() << "ORVANE_BIN_DIR is not set; the file manager cannot be found";
    fs::create_directories(dir + "/reg");
    plat::registry_set_folder(dir + "/reg");
    plat::RegKey key;
    ASSERT_EQ(plat::reg_create_key(plat::RegRoot::LocalMachine, "SOFTWARE\\Vantrel\\COBOL", key),
              0u);
    ASSERT_EQ(plat::reg_set_string(key, "RTS_Product_Directory", bin), 0u);
    std::ofstream(dir + "/w.cob")
        << "       IDENTIFICATION DIVISION.\n       PROGRAM-ID. W.\n"
           "       ENVIRONMENT DIVISION.\n       INPUT-OUTPUT SECTION.\n       FILE-CONTROL.\n"
           "           SELECT F ASSIGN TO \"DATA.DAT\" ORGANIZATION SEQUENTIAL.\n"
           "       DATA DIVISION.\n       FILE SECTION.\n       FD F.\n       01 R PIC X(6).\n"
           "       PROCEDURE DIVISION.\n           OPEN OUTPUT F.\n"
           "           MOVE \"ALPHA1\" TO R. WRITE R.\n           MOVE \"BETA 2\" TO R. WRITE R.\n"
           "           CLOSE F.\n           STOP RUN.\n";
    // The program names its file without a folder, so it has to be run from dir for the file to
    // land at request.dataPath.
    ASSERT_EQ(std::system(("cd '" + dir + "' && cobc -x -o w w.cob && ./w").c_str()), 0);
    ASSERT_EQ(LICobInit(ctx), 0) << ctx->messageText;
    info.setting556 = 6;
    ctx->organization = 1;
    // The load is declined first and then repeated on the same file, so a declined extraction must
    // leave nothing behind that stops the next one.
    answer = false;
    EXPECT_EQ(editor::LoadCobolRecords(&doc, request), 0);
    EXPECT_EQ(confirmed, std::vector<std::int32_t>{2});
    EXPECT_TRUE(WorkFiles().empty());
    answer = true;
    ASSERT_EQ(editor::LoadCobolRecords(&doc, request), 1) << ctx->messageText;
    const std::string work = Slurp(dir + "/work/" + ctx->workFileName);
    // Two slots of 20 + 6 bytes make 52; the second record's bytes start at 26 + 20 = 46.
    ASSERT_EQ(work.size(), 52u);
    EXPECT_EQ(work.substr(20, 6), "ALPHA1");
    EXPECT_EQ(work.substr(46, 6), "BETA 2");
    std::int32_t failures = 0;
    LICobWrite(ctx, 0x60, 0, 0, 6, 0, request.dataPath.c_str(),
               (dir + "/work/" + ctx->workFileName).c_str(), &failures);
    fs::remove(dir + "/work/" + ctx->workFileName);

    // Add mode reads no record into a work file and asks nothing; the file's
    // first records are kept apart (their sign zones decide those of the
    // records added) until the document is reset.
    confirmed.clear();
    ctx->EDITMODE = 3;
    request.editModeIndex = 2;
    ASSERT_EQ(editor::LoadCobolRecords(&doc, request), 1) << ctx->messageText;
    EXPECT_TRUE(confirmed.empty());
    EXPECT_STREQ(ctx->workFileName, "");
    // The kept records are in a file that workFileName does not name, so the folder has to be
    // listed to find it.
    const std::vector<std::string> kept = WorkFiles();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(Slurp(dir + "/work/" + kept[0]).substr(20, 6), "ALPHA1");
    doc.ResetData();
    EXPECT_TRUE(WorkFiles().empty());
    LICobWrite(ctx, 0x60, 0, 0, 6, 0, request.dataPath.c_str(), "", &failures);
    LICobTerm(ctx);
    // The registry folder is set for the whole program, so it is put back before dir is removed.
    plat::registry_set_folder("");
}

}  // namespace
