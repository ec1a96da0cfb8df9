// The record-access exports over the real file manager: reading files that
// GnuCOBOL wrote, writing changes back, building files, selection, messages.
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include "itemconv/itemconv.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "recio/cobfile.h"
#include "recio_fixture.h"

using namespace reciotest;

namespace {

// Fixture shared by the tests: each one gets its own folder, library context and work file.
// Records travel through the file work_ in both directions. A test writes its changes there before
// a build or save, and a read puts the records it found in the same place. A pending set of
// changes must therefore be written after the last read, or the read replaces it.
class Recio : public ::testing::Test {
  protected:
    // The folder takes the running test's name, so files of different tests do not meet. The
    // product folder is set before LICobInit and work_ is filled in last. If LICobInit fails, the
    // assertion leaves SetUp at once and googletest does not run the test body, so no test sees an
    // empty work_.
    void SetUp() override {
        dir_ = makeFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
        setProductFolder(dir_, "SOFTWARE\\Vantrel\\COBOL", binFolder());
        ctx_ = std::make_unique<Context>(dir_);
        ASSERT_EQ(LICobInit(ctx_->get()), 0);
        work_ = dir_ + "/work.DT1";
    }
    tagDATAFILE_INF* ctx() { return ctx_->get(); }
    // Builds a file from records through the library itself.
    void build(const std::string& path, std::uint8_t f, const std::vector<WorkRecord>& records,
               int size, const LICobKeyEntry* keys = nullptr, int minLength = 0) {
        // The records go to work_ first, so whatever a test had left there is lost. The count
        // announced to LICobBuild is the size of the same vector, which keeps the announced number
        // and the work file in step.
        writeWork(work_, records, size);
        std::int32_t failures = 0;
        // An assertion in a helper returns from the helper alone. After a failed build the calling
        // test is marked failed but still runs on, so later failures in the same test may follow
        // from this one.
        ASSERT_EQ(LICobBuild(ctx(), f, static_cast<int>(records.size()), size, minLength, keys,
                             path.c_str(), work_.c_str(), &failures),
                  0);
    }
    // Runs LICobRead with work_ as its target and hands its return value back through result, so
    // tests can check error numbers as well as data. The defaults, start 1 and count 0, take the
    // file from its first record to its end. The data file is left open in the context; tests that
    // need it closed make a write of no records.
    std::vector<WorkRecord> readAll(const std::string& path, std::uint8_t f, int size,
                                    std::int32_t* result, int start = 1, int count = 0) {
        *result = LICobRead(ctx(), f, start, count, size, 0, path.c_str(), work_.c_str());
        // The work file is parsed for a positive result and no other. After an error or a count of
        // zero it may still hold records of an earlier step, which would look like a successful
        // read.
        return *result > 0 ? readWork(work_, size) : std::vector<WorkRecord>{};
    }
    std::string dir_, work_;
    std::unique_ptr<Context> ctx_;
};

// COBOL source in fixed format: the seven blanks before each line matter, and the raw string opens
// directly before the first line so that it has them too. The variable file gets records of 2 and
// 5 bytes. The relative file is written at numbers 3 and 5, which leaves 1, 2 and 4 unused. The
// table in the next test depends on these values.
const char* kCobolWriter = R"(       IDENTIFICATION DIVISION.
       PROGRAM-ID. P.
       ENVIRONMENT DIVISION.
       INPUT-OUTPUT SECTION.
       FILE-CONTROL.
           SELECT FIXF ASSIGN TO "fix.dat" ORGANIZATION SEQUENTIAL.
           SELECT VARF ASSIGN TO "var.dat" ORGANIZATION SEQUENTIAL.
           SELECT LSF ASSIGN TO "ls.dat" ORGANIZATION LINE SEQUENTIAL.
           SELECT RELF ASSIGN TO "rel.dat" ORGANIZATION RELATIVE
               ACCESS RANDOM RELATIVE KEY RK.
       DATA DIVISION.
       FILE SECTION.
       FD FIXF.
       01 FR PIC X(10).
       FD VARF RECORD VARYING 1 TO 10 DEPENDING ON VL.
       01 VR PIC X(10).
       FD LSF.
       01 LR PIC X(10).
       FD RELF.
       01 RR PIC X(10).
       WORKING-STORAGE SECTION.
       01 VL PIC 9(4) COMP.
       01 RK PIC 9(4).
       PROCEDURE DIVISION.
           OPEN OUTPUT FIXF VARF LSF RELF.
           MOVE "ONE" TO FR WRITE FR.
           MOVE "TWO" TO FR WRITE FR.
           MOVE "THREE" TO FR WRITE FR.
           MOVE "AB" TO VR MOVE 2 TO VL WRITE VR.
           MOVE "CDEFG" TO VR MOVE 5 TO VL WRITE VR.
           MOVE "LINE1" TO LR WRITE LR.
           MOVE "LINE 2" TO LR WRITE LR.
           MOVE 3 TO RK MOVE "R3" TO RR WRITE RR.
           MOVE 5 TO RK MOVE "R5" TO RR WRITE RR.
           CLOSE FIXF VARF LSF RELF.
           STOP RUN.
)";

// One file of the COBOL program with what reading it must give. records and lengths run in
// parallel, so a row needs as many lengths as records; the test indexes both with the same
// counter.
struct ReadCase {
    const char* file;
    std::uint8_t flags;
    std::vector<std::pair<std::uint32_t, std::string>> records;  // (number, data)
    std::vector<std::uint32_t> lengths;
};

// Reads each file the COBOL program wrote with a record size of 10 and compares number, data,
// length and status. It needs cobc on the machine and is skipped without it. When the program
// fails to compile or run, the compiler's error text becomes the failure message.
TEST_F(Recio, ReadsWhatGnuCobolWrote) {
    if (!haveCobol()) GTEST_SKIP() << "GnuCOBOL (cobc) is not installed";
    ASSERT_TRUE(runCobol(dir_, kCobolWriter)) << slurp(dir_ + "/cobc.err");
    const std::string pad = "          ";
    // Padding depends on the format. Records of fixed length, and lines read as such, are filled
    // with spaces and report length 10. Records of variable length keep their own length and are
    // filled with NUL bytes, so "AB" arrives as 2 bytes followed by 8 NULs. The relative file
    // gives two records numbered 3 and 5: empty numbers are skipped, not returned.
    const std::vector<ReadCase> cases = {
        {"fix.dat",
         flags(0, 1),
         {{1, "ONE       "}, {2, "TWO       "}, {3, "THREE     "}},
         {10, 10, 10}},
        {"var.dat",
         flags(0, 1, true),
         {{1, std::string("AB") + std::string(8, '\0')},
          {2, std::string("CDEFG") + std::string(5, '\0')}},
         {2, 5}},
        {"ls.dat", flags(1, 1), {{1, "LINE1     "}, {2, "LINE 2    "}}, {10, 10}},
        {"rel.dat", flags(2, 1), {{3, "R3        "}, {5, "R5        "}}, {10, 10}},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.file);
        std::int32_t result = 0;
        auto got = readAll(dir_ + "/" + c.file, c.flags, 10, &result);
        // Both counts are asserted, not just expected, since the loop below indexes the expected
        // rows by position and would run past their end if more records came back.
        ASSERT_EQ(result, static_cast<int>(c.records.size()));
        ASSERT_EQ(got.size(), c.records.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].number, c.records[i].first);
            EXPECT_EQ(got[i].data, c.records[i].second);
            EXPECT_EQ(got[i].length, c.lengths[i]);
            EXPECT_EQ(got[i].status, 0u);
        }
        EXPECT_EQ(LICobWrite(ctx(), c.flags, 0, 0, 10, 0, nullptr, nullptr, nullptr), 0);  // closes
    }
    // A range: from record 2, one record.
    std::int32_t result = 0;
    auto got = readAll(dir_ + "/fix.dat", flags(0, 1), 10, &result, 2, 1);
    ASSERT_EQ(result, 1);
    EXPECT_EQ(got[0].number, 2u);
    EXPECT_EQ(got[0].data, "TWO       ");
}

// Goes through the return values of a read in one file's life: a start past the end, open without
// reading, close, close again, a missing file, a file held by someone else and an empty file. The
// steps build on each other, because what is open in the context carries over from one to the
// next.
TEST_F(Recio, ReadLimitsAndFailures) {
    const std::string path = dir_ + "/s.dat";
    build(path, flags(0, 2), {{10, 0, 8, "A"}, {10, 0, 8, "B"}, {10, 0, 8, "C"}}, 10);
    std::int32_t result = 0;
    readAll(path, flags(0, 1), 10, &result, 5);
    EXPECT_EQ(result, -26);  // start beyond the end
    // A negative count only opens the file; a write of no records closes it.
    EXPECT_EQ(LICobRead(ctx(), flags(0, 1), 1, -1, 10, 0, path.c_str(), work_.c_str()), 0);
    EXPECT_EQ(LICobWrite(ctx(), flags(0, 1), 0, 0, 10, 0, path.c_str(), work_.c_str(), nullptr), 0);
    // The same call as the one before it, now with no file open any more. The first closes and
    // returns 0, the second finds nothing to close and returns -13.
    EXPECT_EQ(LICobWrite(ctx(), flags(0, 1), 0, 0, 10, 0, path.c_str(), work_.c_str(), nullptr),
              -13);
    // A missing file and a file kept open by another session.
    readAll(dir_ + "/missing", flags(0, 1), 10, &result);
    EXPECT_EQ(result, -99);
    EXPECT_NE(std::string(ctx()->messageText), "");
    // Opens the file in the first context and leaves it open on purpose. The second context made
    // below has its own session, and its read of the same path must then end with -25.
    EXPECT_EQ(LICobRead(ctx(), flags(0, 1), 1, -1, 10, 0, path.c_str(), work_.c_str()), 0);
    Context other(dir_);
    ASSERT_EQ(LICobInit(other.get()), 0);
    EXPECT_EQ(
        LICobRead(other.get(), flags(0, 1), 1, 0, 10, 0, path.c_str(), (dir_ + "/w2").c_str()),
        -25);
    EXPECT_STREQ(other->messageText, "File is being used by another program.");
    // An empty file has no records.
    build(dir_ + "/empty", flags(0, 2), {}, 10);
    readAll(dir_ + "/empty", flags(0, 1), 10, &result);
    EXPECT_EQ(result, -7);
}

// A fixed-length file whose last record is cut short opens with all its
// records, the short one filled with spaces; GnuCOBOL reads the same records
// (the last with status 04).
TEST_F(Recio, AShortLastRecordOfAFixedFileIsRead) {
    const std::string path = dir_ + "/short.dat";
    // 23 bytes with a record size of 10: two whole records and three bytes of a third.
    spit(path, "ONE       TWO       THR");
    std::int32_t result = 0;
    auto got = readAll(path, flags(0, 1), 10, &result);
    ASSERT_EQ(result, 3);
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[2].data, "THR       ");
    EXPECT_EQ(got[2].length, 10u);
    EXPECT_EQ(got[2].number, 3u);
    // Closes the data file in this context before the COBOL program opens the same one.
    EXPECT_EQ(LICobWrite(ctx(), flags(0, 1), 0, 0, 10, 0, nullptr, nullptr, nullptr), 0);
    // A plain return and not a skip: the library's half has been checked by now, and the test
    // should count as passed on a machine without cobc.
    if (!haveCobol()) return;
    ASSERT_TRUE(runCobol(dir_, R"(       IDENTIFICATION DIVISION.
       PROGRAM-ID. SHORTRD.
       ENVIRONMENT DIVISION.
       INPUT-OUTPUT SECTION.
       FILE-CONTROL.
           SELECT F ASSIGN TO "short.dat" ORGANIZATION RECORD SEQUENTIAL
               FILE STATUS IS FS.
       DATA DIVISION.
       FILE SECTION.
       FD F.
       01 R PIC X(10).
       WORKING-STORAGE SECTION.
       01 FS PIC XX.
       PROCEDURE DIVISION.
           OPEN INPUT F.
           PERFORM UNTIL FS NOT = "00" AND FS NOT = "04"
              READ F
              DISPLAY FS R(1:3)
           END-PERFORM.
           CLOSE F.
           STOP RUN.
)")) << slurp(dir_ + "/cobc.err");
    // Each successful read prints two status characters, three data characters and a line end, so
    // three records take 18 characters. The next read prints status 10, end of file, which makes
    // 20. The output is cut there because the record area after the end of the file is not part of
    // the comparison.
    EXPECT_EQ(slurp(dir_ + "/p.out").substr(0, 20), "00ONE\n00TWO\n04THR\n10");
}

TEST_F(Recio, ReadStopsAtTheRecordLimit) {
    const std::string path = dir_ + "/big.dat";
    // One record of two bytes more than the limit allows.
    spit(path, std::string((LICOB_RECORD_LIMIT + 1) * 2, 'x'));
    std::int32_t result = LICobRead(ctx(), flags(0, 1), 1, 0, 2, 0, path.c_str(), work_.c_str());
    EXPECT_EQ(result, LICOB_RECORD_LIMIT + 1);
    // The result is one above the limit, yet the work file holds no more than the limit. Each work
    // record takes 22 bytes here, 20 in front of the data and 2 of data. A caller must not use
    // such a result as the number of records stored.
    EXPECT_EQ(plat::file_size(work_), static_cast<std::int64_t>(LICOB_RECORD_LIMIT) * 22);
}

// Reads of many records, long enough that the work file is written in
// several blocks: every record lands once, in order, under its number, and
// the work file holds nothing beyond the last record taken.
TEST_F(Recio, LongReadsKeepEveryRecordInOrder) {
    const std::string path = dir_ + "/long.dat";
    // With 20 bytes in front of each record's data, a work record is 117 bytes and a full read
    // gives 702,000 bytes. Making either number smaller may leave fewer write blocks, and the loop
    // over failing blocks at the end of the test counts on three.
    constexpr int kSize = 97, kRecords = 6000;
    std::string bytes;
    // Each record starts with its own number and is filled up with a letter that changes from one
    // record to the next. Record 1 is "1" and 96 times 'b'. A record that is lost, doubled or
    // shifted therefore cannot pass for its neighbour.
    for (int i = 1; i <= kRecords; ++i) {
        std::string rec = std::to_string(i);
        rec.resize(kSize, static_cast<char>('a' + i % 26));
        bytes += rec;
    }
    spit(path, bytes);
    struct Case {
        int start, count, expected;
    };
    // The second and third ranges meet without a gap: 1 to 2703, then 2704 to the end, which is
    // 3297 records. The last one asks for five records starting at the final one and must get just
    // that one.
    for (const Case& c : std::vector<Case>{{1, 0, kRecords},
                                           {1, 2703, 2703},
                                           {2704, 0, kRecords - 2703},
                                           {kRecords, 5, 1}}) {
        SCOPED_TRACE(std::to_string(c.start) + "+" + std::to_string(c.count));
        std::int32_t result = 0;
        auto got = readAll(path, flags(0, 1), kSize, &result, c.start, c.count);
        ASSERT_EQ(result, c.expected);
        // The size of the work file is compared as well as its records, since surplus bytes after
        // the last record would show up in neither the result nor the loop below.
        ASSERT_EQ(plat::file_size(work_), static_cast<std::int64_t>(c.expected) * (20 + kSize));
        for (int i = 0; i < c.expected; ++i) {
            const int n = c.start + i;
            ASSERT_EQ(got[i].number, static_cast<std::uint32_t>(n));
            ASSERT_EQ(got[i].length, static_cast<std::uint32_t>(kSize));
            ASSERT_EQ(got[i].status, 0u);
            // Record n starts at byte (n - 1) * 97 of the source, so record 2704 is compared with
            // the 97 bytes from 262,191 on.
            ASSERT_EQ(got[i].data, bytes.substr(static_cast<std::size_t>(n - 1) * kSize, kSize));
        }
        EXPECT_EQ(LICobWrite(ctx(), flags(0, 1), 0, 0, kSize, 0, nullptr, nullptr, nullptr), 0);
    }
    // A work file that cannot be written fails the read, whichever of its
    // three blocks fails.
    for (int nth : {1, 2, 3}) {
        plat::fault::fail_write_after(nth);
        std::int32_t result = LICobRead(ctx(), flags(0, 1), 1, 0, kSize, 0, path.c_str(),
                                        work_.c_str());
        // The fault is cleared before the check, so it cannot reach the writes of the next round
        // or of a later test.
        plat::fault::clear();
        EXPECT_EQ(result, -5) << nth;
    }
}

// A condition record as the editor stores it.
tagSELECT_COND condition(int link, int op, char letter, int offset, int length,
                         const std::string& fileValue, int fileValueLength = 0,
                         const char* compare = "", const char* typed = "") {
    // The structure starts zeroed, and the copies of the two texts stop one byte short of their
    // arrays. Together this keeps both texts ended by a NUL even when the source is too long.
    tagSELECT_COND c{};
    c.link = link;
    c.op = op;
    c.letter = letter;
    c.offset = offset;
    c.length = length;
    // At most 64 bytes of the value are taken. Its length is a separate argument, because a value
    // may be padded: "ABC" followed by 61 spaces is passed with length 3.
    std::memcpy(c.fileValue, fileValue.data(), std::min<std::size_t>(fileValue.size(), 64));
    c.fileValueLength = fileValueLength;
    std::strncpy(c.compareText, compare, sizeof c.compareText - 1);
    c.compareLength = static_cast<int>(std::strlen(compare));
    std::strncpy(c.valueText, typed, sizeof c.valueText - 1);
    return c;
}

// A display-to-file table for EBCDIC files that knows A, B, C and the space.
struct HostTable {
    // The table holds bare pointers into the four vectors beside it. The object has to stay alive,
    // and in its place, for as long as a context refers to its table; a copy would still point
    // into the vectors of the object it was copied from.
    LHCodeTable t{};
    // Maps have two bytes for each code and flags have one: 256 single-byte codes need 512 and 256
    // bytes, 65536 double-byte codes need 131072 and 65536.
    std::vector<std::uint8_t> singleMap = std::vector<std::uint8_t>(512),
                              singleFlags = std::vector<std::uint8_t>(256),
                              doubleMap = std::vector<std::uint8_t>(131072),
                              doubleFlags = std::vector<std::uint8_t>(65536);
    HostTable() {
        t.source.kind = LH_KIND_SYSTEM;
        t.source.space = ' ';
        t.target.kind = LH_KIND_HOST;
        t.target.space = 0x40;
        t.target.dbSpace[0] = t.target.dbSpace[1] = 0x40;
        t.target.shiftOut[0] = 0x28;
        t.target.shiftIn[0] = 0x29;
        t.substitute = 0x6D;
        t.singleMap = singleMap.data();
        t.singleFlags = singleFlags.data();
        t.doubleMap = doubleMap.data();
        t.doubleFlags = doubleFlags.data();
        for (auto [from, to] :
             {std::pair<int, int>{' ', 0x40}, {'A', 0xC1}, {'B', 0xC2}, {'C', 0xC3}}) {
            // The index is doubled because each entry is two bytes wide. 'A' is 65, so its target
            // 0xC1 goes to byte 130 of the map, while its flag sits at index 65. Codes that are
            // not listed keep a flag of zero.
            singleMap[2 * from] = static_cast<std::uint8_t>(to);
            singleFlags[from] = LH_MAP_PRESENT;
        }
    }
};

// Calls LICobSelect directly on records in memory first, then checks that LICobRead applies the
// same condition to a file. The context is given pointers to the local head and entries, so
// changing these variables changes the condition in force without setting the context again.
TEST_F(Recio, SelectionByCondition) {
    tagSELECT_HEAD head{};
    head.count = 1;
    tagSELECT_COND c[2];
    ctx()->rangeMode = RANGE_CONDITION;
    ctx()->conditionBlock = &head;
    ctx()->conditionEntries = c;
    // Character items. The record keeps the value's first 64 bytes in file
    // form; complete agreement still compares the whole item.
    const std::string abc = "ABC" + std::string(61, ' ');
    struct Row {
        int op, length;
        std::string item, value;
        int valueLength, want;
    };
    // The first two rows differ at offset 80 of the item, past the 64 bytes a condition keeps. The
    // second must fail, so the part beyond is compared too, as blanks. Rows three and four show
    // that a short value agrees with an item filled up by spaces or by NULs. A leading comparison
    // looks at the value's length alone, and fails when that is longer than the item.
    const std::vector<Row> rows = {
        {LICOB_OP_COMPLETE, 100, "ABC" + std::string(97, ' '), abc, 3, 1},
        {LICOB_OP_COMPLETE, 100, "ABC" + std::string(77, ' ') + "X" + std::string(19, ' '), abc, 3,
         0},
        {LICOB_OP_COMPLETE, 10, "AB        ", "AB        ", 2, 1},
        {LICOB_OP_COMPLETE, 10, std::string("AB\0\0\0\0\0\0\0\0", 10), "AB", 2, 1},
        {LICOB_OP_COMPLETE, 10, "ABC       ", "AB        ", 2, 0},
        {LICOB_OP_COMPLETE, 4, std::string("AB\0Z", 4), "AB", 2, 1},  // up to the first NUL
        {LICOB_OP_LEADING, 10, "ABCDEFGHIJ", "ABC", 3, 1},
        {LICOB_OP_LEADING, 10, "ABXDEFGHIJ", "ABC", 3, 0},
        {LICOB_OP_LEADING, 10, "ABCDEFGHIJ", "ABCDEFGHIJK", 11, 0},  // longer than the item
        {LICOB_OP_LT, 10, "ABCDEFGHIJ", "B", 1, 0},                  // no order on character items
    };
    for (const Row& r : rows) {
        c[0] = condition(0, r.op, 'A', 0, r.length, r.value, r.valueLength);
        EXPECT_EQ(LICobSelect(ctx(), r.length, r.item.data()), r.want)
            << "op " << r.op << " item \"" << r.item << "\"";
    }
    // An item that ends beyond the record never holds.
    c[0] = condition(0, LICOB_OP_LEADING, 'A', 90, 20, "A", 1);
    // The item would cover bytes 90 to 109 of a record of 100. The record consists of nothing but
    // 'A', so the condition would hold if just the bytes that exist were compared.
    EXPECT_EQ(LICobSelect(ctx(), 100, std::string(100, 'A').data()), 0);

    // An EBCDIC file: the part of a long item beyond the 64 kept bytes holds
    // the file's own spaces, which the editor's conversion gives again.
    HostTable host;
    ctx()->codeTables[CODE_TABLE_DISPLAY_TO_FILE] = &host.t;
    // An arbitrary value to be found again further down. It shows that a selection which converts
    // text on the way does not leave its own length in the context.
    ctx()->convertedLength = 77;
    const std::string hostAbc = "\xC1\xC2\xC3" + std::string(61, '\x40');
    c[0] = condition(0, LICOB_OP_COMPLETE, 'A', 0, 100, hostAbc, 3, "", "ABC");
    std::string hostItem = "\xC1\xC2\xC3" + std::string(97, '\x40');
    EXPECT_EQ(LICobSelect(ctx(), 100, hostItem.data()), 1);
    // Offset 90 lies beyond the 64 bytes kept in the condition. The change can be noticed only if
    // the rest of the item is compared with the file's own spaces, 0x40.
    hostItem[90] = '\xC1';
    EXPECT_EQ(LICobSelect(ctx(), 100, hostItem.data()), 0);
    EXPECT_EQ(ctx()->convertedLength, 77);  // the editor's own value is kept
    // The table belongs to a local object and is for EBCDIC data. It is taken out again because
    // the conditions that follow work on plain text.
    ctx()->codeTables[CODE_TABLE_DISPLAY_TO_FILE] = nullptr;

    // AND and OR, left to right.
    const std::string record(100, 'a');
    head.count = 2;
    // On a record full of 'a' the first condition fails and the second holds. With link 0 in the
    // second entry the pair passes, with link 1 it does not: the link of the second entry decides
    // how it is joined to the first, 0 as OR and 1 as AND.
    c[0] = condition(1, LICOB_OP_LEADING, 'A', 0, 4, "x", 1);
    c[1] = condition(0, LICOB_OP_LEADING, 'A', 0, 4, "a", 1);
    EXPECT_EQ(LICobSelect(ctx(), 100, record.data()), 1);
    c[1].link = 1;
    EXPECT_EQ(LICobSelect(ctx(), 100, record.data()), 0);
    // Not in use: every record passes.
    ctx()->rangeMode = RANGE_ALL;
    EXPECT_EQ(LICobSelect(ctx(), 100, record.data()), 1);
    ctx()->rangeMode = RANGE_CONDITION;
    // No records pass: the read says so.
    const std::string path = dir_ + "/s.dat";
    // The condition entries are switched off while the file is built and on again before it is
    // read, so both records are in the file whatever the condition left over from the steps above
    // says.
    head.count = 0;
    build(path, flags(0, 2), {{10, 0, 8, "A"}, {10, 0, 8, "B"}}, 10);
    head.count = 1;
    c[0] = condition(1, LICOB_OP_LEADING, 'A', 0, 10, "Z", 1);
    std::int32_t result = 0;
    readAll(path, flags(0, 1), 10, &result);
    EXPECT_EQ(result, -30);
    c[0] = condition(1, LICOB_OP_LEADING, 'A', 0, 10, "B", 1);
    auto got = readAll(path, flags(0, 1), 10, &result);
    ASSERT_EQ(result, 1);
    EXPECT_EQ(got[0].number, 2u);  // rejected records still count
}

// Checks each comparison operator on packed numbers of both signs. The texts to compare with are
// produced by LHNumberToChar and not written out by hand, so the test does not depend on how that
// function lays out sign and digits.
TEST_F(Recio, NumericConditionsWithSigns) {
    tagSELECT_HEAD head{};
    head.count = 1;
    tagSELECT_COND c{};
    ctx()->rangeMode = RANGE_CONDITION;
    ctx()->conditionBlock = &head;
    ctx()->conditionEntries = &c;
    // A packed item S9(3): display text with its sign first.
    char text[32] = {};
    // The length is passed by address and is set again to the buffer's size less one before the
    // second conversion, since the first call may have changed it.
    std::int32_t len = sizeof text - 1;
    ctx()->ZeroSuppress = 0;
    // Packed decimal: one digit in each half byte, with the sign in the last half, C for plus and
    // D for minus. The bytes 01 2D read as 0, 1, 2 and minus, which is -12. The explicit length of
    // 2 is needed because the bytes 00 5C begin with a NUL.
    std::string plus5("\x00\x5C", 2), minus5("\x00\x5D", 2), minus12("\x01\x2D", 2);
    ASSERT_EQ(LHNumberToChar(ctx(), 2, plus5.data(), &len, text, 'S', 'R', 3, 0, 0), 0);
    const std::string pos = text;
    len = sizeof text - 1;
    ASSERT_EQ(LHNumberToChar(ctx(), 2, minus5.data(), &len, text, 'S', 'R', 3, 0, 0), 0);
    const std::string neg = text;
    // If both signs gave the same text, the rows below would compare nothing useful, so the test
    // stops here in that case.
    ASSERT_NE(pos, neg);
    struct Row {
        const std::string* item;
        const std::string* value;
        int op;
        int want;
    };
    // The pairs with -12 and -5 tell a comparison of numbers from one of digits: 12 is greater
    // than 5, but -12 is less than -5. So LT must hold and GE must not.
    const std::vector<Row> rows = {
        {&plus5, &pos, LICOB_OP_EQ, 1},   {&plus5, &neg, LICOB_OP_NE, 1},
        {&minus5, &pos, LICOB_OP_NE, 1},  {&minus5, &pos, LICOB_OP_LT, 1},
        {&minus5, &pos, LICOB_OP_GE, 0},  {&plus5, &neg, LICOB_OP_GT, 1},
        {&plus5, &neg, LICOB_OP_LE, 0},   {&minus5, &neg, LICOB_OP_EQ, 1},
        {&minus5, &neg, LICOB_OP_LT, 0},  {&minus12, &neg, LICOB_OP_LT, 1},
        {&minus12, &neg, LICOB_OP_GE, 0},  // -12 < -5
    };
    // The texts above were made with the setting at 0. It is now 1 for the comparisons, and the
    // check after the loop makes sure that the selection leaves it at 1.
    ctx()->ZeroSuppress = 1;  // the comparison does not depend on it
    for (const Row& r : rows) {
        c = condition(1, r.op, 'R', 0, 2, "", 0, (r.value == &pos ? pos : neg).c_str());
        c.sign = 'S';
        c.digits = c.digits2 = 3;
        EXPECT_EQ(LICobSelect(ctx(), 2, r.item->data()), r.want)
            << (r.item == &plus5 ? "+5" : "-5") << " op " << r.op;
    }
    EXPECT_EQ(ctx()->ZeroSuppress, 1);
}

// Sends a delete, an update and two adds to an indexed file in a single save, one of which must
// fail, then reads back the file and its key description. It shows that one refused record does
// not undo or stop the others.
TEST_F(Recio, WritesIndexedChangesAndCountsFailures) {
    const std::string path = dir_ + "/k.idx";
    // One key of four bytes from position 0.
    const LICobKeyEntry keys[1] = {{0, 4, 0, 0}};
    build(path, flags(4, 2),
          {{10, 0, 8, "K001aaaaaa"}, {10, 0, 8, "K002bbbbbb"}, {10, 0, 8, "K003cccccc"}}, 10, keys);
    std::int32_t result = 0;
    auto got = readAll(path, flags(4, 3), 10, &result);
    ASSERT_EQ(result, 3);
    EXPECT_EQ(got[0].number, 0u);  // addressed by key
    writeWork(work_,
              {{10, 0, 1, "K002"},           // delete
               {10, 0, 4, "K003CHANGED"},    // update
               {10, 0, 8, "K001duplicate"},  // add with an existing key: fails
               {10, 0, 8, "K009new!!!"}},    // add
              10);
    std::int32_t failures = 0;
    // The add of K001 fails because that key exists. The save goes on after it: failures is 1, the
    // result is -27, and the add of K009 behind it is still carried out.
    EXPECT_EQ(LICobWrite(ctx(), flags(4, 3), 0, 4, 10, 0, path.c_str(), work_.c_str(), &failures),
              -27);
    EXPECT_EQ(failures, 1);
    got = readAll(path, flags(4, 1), 10, &result);
    // Three records at the start, less K002, plus K009. The updated record reads K003CHANGE
    // because the eleven characters given were cut to the record size of 10.
    ASSERT_EQ(result, 3);
    EXPECT_EQ(got[0].data, "K001aaaaaa");
    EXPECT_EQ(got[1].data, "K003CHANGE");
    EXPECT_EQ(got[2].data, "K009new!!!");
    LICobWrite(ctx(), 0, 0, 0, 10, 0, nullptr, nullptr, nullptr);
    // Keys and lengths of the file.
    EXPECT_EQ(LICobCheck(ctx(), path.c_str()), 1);
    EXPECT_EQ(ctx()->recordLength, 10);
    EXPECT_EQ(ctx()->recordFormat, 0);
    LICobKeyEntry k[2];
    // The file has a single key entry, so asking for two is refused with -12, and the same number
    // is left in lastError. Asking for one works.
    EXPECT_EQ(LICobKeyGet(ctx(), path.c_str(), 2, k), -12);
    EXPECT_EQ(ctx()->lastError, -12);
    EXPECT_EQ(LICobKeyGet(ctx(), path.c_str(), 1, k), 0);
    EXPECT_EQ(k[0].position, 0);
    EXPECT_EQ(k[0].length, 4);
    EXPECT_EQ(LICobCheck(ctx(), (dir_ + "/nothing").c_str()), 0);
    // The work file exists but is no indexed file, which gives -8; the check of a name that does
    // not exist, just above, simply counts zero keys.
    EXPECT_EQ(LICobKeyGet(ctx(), work_.c_str(), 1, k), -8);
}

// Where the prime key may repeat, the key alone does not identify a record. The number then
// carries the position within the run of equal keys: the two AA records get 1 and 2, and BB starts
// again at 1. Updates and deletes send that number back.
TEST_F(Recio, IndexedDuplicatesAreAddressedByOrdinal) {
    const std::string path = dir_ + "/d.idx";
    const LICobKeyEntry keys[1] = {{0, 2, 0x10, 0}};  // prime key with duplicates
    build(path, flags(4, 2), {{6, 0, 8, "AAone"}, {6, 0, 8, "AAtwo"}, {6, 0, 8, "BBone"}}, 6, keys);
    std::int32_t result = 0;
    auto got = readAll(path, flags(4, 3), 6, &result);
    ASSERT_EQ(result, 3);
    EXPECT_EQ(got[0].number, 1u);
    EXPECT_EQ(got[1].number, 2u);
    EXPECT_EQ(got[2].number, 1u);
    // A range that starts inside a run of equal keys counts the records
    // skipped before it.
    got = readAll(path, flags(4, 3), 6, &result, 2, 1);
    ASSERT_EQ(result, 1);
    EXPECT_EQ(got[0].data.substr(0, 5), "AAtwo");
    EXPECT_EQ(got[0].number, 2u);
    // Both numbers are the ones the read gave out. The update goes to the second AA record and the
    // delete to the first, so exactly "AAtwo!" must remain under that key.
    writeWork(work_, {{6, 2, 4, "AAtwo!"}, {6, 1, 1, "AA"}}, 6);
    std::int32_t failures = 0;
    EXPECT_EQ(LICobWrite(ctx(), flags(4, 3), 0, 2, 6, 0, path.c_str(), work_.c_str(), &failures),
              0);
    got = readAll(path, flags(4, 1), 6, &result);
    ASSERT_EQ(result, 2);
    EXPECT_EQ(got[0].data, "AAtwo!");
    EXPECT_EQ(got[1].data.substr(0, 5), "BBone");
}

// Follows one sequential file through four saves, each starting from the result of the one before.
// The argument after the flags is 0 for the save of updates and an added record, and 1 for those
// with inserts and deletes.
TEST_F(Recio, SequentialUpdatesAndRebuilds) {
    const std::string path = dir_ + "/q.dat";
    build(path, flags(0, 2),
          {{4, 0, 8, "r1.."}, {4, 0, 8, "r2.."}, {4, 0, 8, "r3.."}, {4, 0, 8, "r4.."}}, 4);
    // Updates only.
    std::int32_t result = 0;
    readAll(path, flags(0, 3), 4, &result);
    ASSERT_EQ(result, 4);
    writeWork(work_, {{4, 2, 4, "R2!!"}, {4, 4, 4, "R4!!"}, {4, 5, 8, "r5.."}}, 4);
    EXPECT_EQ(LICobWrite(ctx(), flags(0, 3), 0, 3, 4, 0, path.c_str(), work_.c_str(), nullptr), 0);
    EXPECT_EQ(slurp(path), "r1..R2!!r3..R4!!r5..");
    // Inserts and deletes rebuild the file.
    readAll(path, flags(0, 3), 4, &result);
    // The numbers refer to the file as it was read, not to the one taking shape. Record 1 goes,
    // "new3" is placed before the old record 3, record 4 is replaced and "add6" follows the fifth.
    // That gives R2!!, new3, r3.., upd4, r5.., add6, although the first delete has already moved
    // everything up.
    writeWork(work_, {{4, 1, 1, ""}, {4, 3, 2, "new3"}, {4, 4, 4, "upd4"}, {4, 6, 8, "add6"}}, 4);
    EXPECT_EQ(LICobWrite(ctx(), flags(0, 3), 1, 4, 4, 0, path.c_str(), work_.c_str(), nullptr), 0);
    EXPECT_EQ(slurp(path), "R2!!new3r3..upd4r5..add6");
    // A failed replace leaves the data file as it was and says so.
    readAll(path, flags(0, 3), 4, &result);
    writeWork(work_, {{4, 1, 1, ""}}, 4);
    // The first write after this call fails, so the rebuild is interrupted as it begins. The fault
    // is removed before the checks, and the old content must still be there in full.
    plat::fault::fail_write_after(1);
    std::int32_t r =
        LICobWrite(ctx(), flags(0, 3), 1, 1, 4, 0, path.c_str(), work_.c_str(), nullptr);
    plat::fault::clear();
    EXPECT_LT(r, 0);
    EXPECT_EQ(slurp(path), "R2!!new3r3..upd4r5..add6");
    std::vector<plat::FolderEntry> left;
    EXPECT_FALSE(plat::find_files(dir_ + "/*.tmp", &left));  // no temporary file left behind
    // A record inserted after one added at the end follows it.
    readAll(path, flags(0, 3), 4, &result);
    // The file has six records by now. Number 7 is added behind them, and the insert at 8 counts
    // that new record as present, so it lands after it.
    writeWork(work_, {{4, 7, 8, "add7"}, {4, 8, 2, "ins8"}}, 4);
    EXPECT_EQ(LICobWrite(ctx(), flags(0, 3), 1, 2, 4, 0, path.c_str(), work_.c_str(), nullptr), 0);
    EXPECT_EQ(slurp(path), "R2!!new3r3..upd4r5..add6add7ins8");
}

TEST_F(Recio, BackupBeforeWriting) {
    const std::string path = dir_ + "/b.dat";
    build(path, flags(0, 2), {{4, 0, 8, "old1"}}, 4);
    // Switched on after the build, so the first backup is the one made by the save below.
    ctx()->BackupFlag = 1;
    std::int32_t result = 0;
    readAll(path, flags(0, 3), 4, &result);
    writeWork(work_, {{4, 1, 4, "new1"}}, 4);
    EXPECT_EQ(LICobWrite(ctx(), flags(0, 3), 0, 1, 4, 0, path.c_str(), work_.c_str(), nullptr), 0);
    EXPECT_EQ(slurp(path), "new1");
    EXPECT_EQ(slurp(dir_ + "/b.dat.bak"), "old1");
    // A backup that cannot be written: nothing is written, the old backup stays.
    readAll(path, flags(0, 3), 4, &result);
    writeWork(work_, {{4, 1, 4, "new2"}}, 4);
    // The first write of this save belongs to the backup and fails. The result is -22 and the data
    // file keeps "new1". The backup keeps "old1", which shows that the previous one is not
    // overwritten until its successor is complete.
    plat::fault::fail_write_after(1);
    EXPECT_EQ(LICobWrite(ctx(), flags(0, 3), 0, 1, 4, 0, path.c_str(), work_.c_str(), nullptr),
              -22);
    plat::fault::clear();
    EXPECT_EQ(slurp(path), "new1");
    EXPECT_EQ(slurp(dir_ + "/b.dat.bak"), "old1");
    // A backup name of 260 characters or more: nothing is written.
    std::string longFolder(260, 'f');
    // The folder name is cut to 259 characters, so any file name added to it takes the whole path
    // to 260 or more. The save must then refuse with -22 before it touches the data file.
    std::strncpy(ctx()->backupFolder, ("/" + longFolder).substr(0, 259).c_str(), 259);
    readAll(path, flags(0, 3), 4, &result);
    writeWork(work_, {{4, 1, 4, "xxxx"}}, 4);
    EXPECT_EQ(LICobWrite(ctx(), flags(0, 3), 0, 1, 4, 0, path.c_str(), work_.c_str(), nullptr),
              -22);
    EXPECT_EQ(slurp(path), "new1");
}

// A relative file keeps its record numbers through gaps: records 2 and 7 are built, then 2 is
// deleted, 7 changed and 9 added, and the numbers read back are 7 and 9. The second half does the
// same for the lengths of an indexed file with variable records.
TEST_F(Recio, RelativeAndVariableFilesRoundTrip) {
    const std::string rel = dir_ + "/r.rel";
    build(rel, flags(2, 2), {{6, 2, 8, "two"}, {6, 7, 8, "seven"}}, 6);
    std::int32_t result = 0;
    auto got = readAll(rel, flags(2, 3), 6, &result);
    ASSERT_EQ(result, 2);
    EXPECT_EQ(got[1].number, 7u);
    writeWork(work_, {{6, 2, 1, ""}, {6, 7, 4, "SEVEN!"}, {6, 9, 8, "nine"}}, 6);
    EXPECT_EQ(LICobWrite(ctx(), flags(2, 3), 0, 3, 6, 0, rel.c_str(), work_.c_str(), nullptr), 0);
    got = readAll(rel, flags(2, 1), 6, &result);
    ASSERT_EQ(result, 2);
    EXPECT_EQ(got[0].number, 7u);
    EXPECT_EQ(got[0].data, "SEVEN!");
    EXPECT_EQ(got[1].number, 9u);
    // Closes the relative file before the context goes on to the indexed one.
    LICobWrite(ctx(), 0, 0, 0, 6, 0, nullptr, nullptr, nullptr);

    const std::string var = dir_ + "/v.idx";
    const LICobKeyEntry keys[1] = {{0, 3, 0, 0}};
    // Records of 5 and 12 bytes within a range of 4 to 20. The key takes the first three bytes, so
    // it lies inside even the shortest record allowed. The minimum of 4 has to come back from
    // LICobCheck, together with record format 1 for variable length.
    build(var, flags(4, 2, true), {{5, 0, 8, "abcde"}, {12, 0, 8, "xyz123456789"}}, 20, keys, 4);
    EXPECT_EQ(LICobCheck(ctx(), var.c_str()), 1);
    EXPECT_EQ(ctx()->recordFormat, 1);
    EXPECT_EQ(ctx()->minRecordLength, 4);
    got = readAll(var, flags(4, 1, true), 20, &result);
    ASSERT_EQ(result, 2);
    EXPECT_EQ(got[0].length, 5u);
    EXPECT_EQ(got[1].length, 12u);
    EXPECT_EQ(got[1].data.substr(0, 12), "xyz123456789");
}

TEST_F(Recio, UnicodeLineFiles) {
    ctx()->organization = ORG_LINE_SEQUENTIAL;
    ctx()->InCodeMode = CODE_MODE_UNICODE;
    ctx()->LsqnUnicodeType = 0;  // UTF-16 little-endian
    const std::string path = dir_ + "/u.txt";
    // Text as UTF-16 little-endian: each character is its code followed by a NUL. The lengths must
    // be given, because a string built from the bare literal would end at the first NUL.
    const std::string a = std::string("a\0b\0", 4), c = std::string("c\0", 2);
    writeWork(work_, {{4, 0, 8, a}, {2, 0, 8, c}}, 8);
    std::int32_t failures = 0;
    // Mode 1 is made mode 2 for the creation.
    ASSERT_EQ(LICobUniBuild(ctx(), flags(1, 1, true), 2, 8, 0, nullptr, path.c_str(), work_.c_str(),
                            &failures),
              0);
    // The library adds the mark FF FE at the front and a two-byte line end after each record.
    // Neither is part of the records handed over.
    EXPECT_EQ(slurp(path),
              std::string("\xFF\xFE", 2) + a + std::string("\n\0", 2) + c + std::string("\n\0", 2));
    EXPECT_EQ(LICobCodeGet(ctx(), path.c_str()), 0);
    EXPECT_EQ(ctx()->LsqnUnicodeType, 0);
    std::int32_t result =
        LICobUniRead(ctx(), flags(1, 2, true), 1, 0, 8, 0, path.c_str(), work_.c_str());
    ASSERT_EQ(result, 2);
    // Only an update pending: the file is still rebuilt, and stays UTF-16.
    writeWork(work_, {{2, 2, 4, std::string("d\0", 2)}}, 8);
    EXPECT_EQ(
        LICobUniWrite(ctx(), flags(1, 3, true), 0, 1, 8, 0, path.c_str(), work_.c_str(), &failures),
        0);
    EXPECT_EQ(slurp(path),
              std::string("\xFF\xFE", 2) + a + std::string("\n\0", 2) + std::string("d\0\n\0", 4));
    // A big-endian file counts as the second Unicode type, yet a rebuild keeps
    // its form: its untouched records are copied as they stand.
    const std::string be = dir_ + "/be.txt";
    // Ten bytes: the mark FE FF and four characters, 'a', line end, 'b', line end, with the high
    // byte first.
    spit(be, std::string("\xFE\xFF\0a\0\n\0b\0\n", 10));
    EXPECT_EQ(LICobCodeGet(ctx(), be.c_str()), 0);
    EXPECT_EQ(ctx()->LsqnUnicodeType, 1);
    ASSERT_EQ(LICobUniRead(ctx(), flags(1, 3, true), 1, 0, 8, 0, be.c_str(), work_.c_str()), 2);
    // The replacement is given in the file's own byte order, high byte first. The rebuilt file
    // differs from the old one in that one character, with its mark and line ends unchanged.
    writeWork(work_, {{2, 2, 4, std::string("\0c", 2)}}, 8);
    EXPECT_EQ(
        LICobUniWrite(ctx(), flags(1, 3, true), 0, 1, 8, 0, be.c_str(), work_.c_str(), &failures),
        0);
    EXPECT_EQ(slurp(be), std::string("\xFE\xFF\0a\0\n\0c\0\n", 10));
    // No mark at all.
    spit(dir_ + "/plain.txt", "abc\n");
    EXPECT_EQ(LICobCodeGet(ctx(), (dir_ + "/plain.txt").c_str()), -31);
    // With this field at 0 the call returns -1 even for a file whose mark was recognised a few
    // lines earlier, so the answer depends on this setting as well as on the file.
    ctx()->runTimeV60 = 0;
    EXPECT_EQ(LICobCodeGet(ctx(), path.c_str()), -1);
}

// The bytes of a literal, its NULs included.
template <std::size_t N>
std::string bytes(const char (&text)[N]) {
    // The array reference makes the compiler supply the literal's size. N counts the closing NUL
    // as well, which is left off: "\xFF\xFE" has N = 3 and gives two bytes.
    return std::string(text, N - 1);
}

// Unicode line files as users bring them: each form's mark, CR LF and LF line
// ends, a last line without an end, empty, short and long lines, in records
// of fixed and of variable length (counted in bytes); a file cut inside a
// character, or with a mark the file does not carry, is refused.
TEST_F(Recio, UnicodeLineFilesAsTheyCome) {
    ctx()->organization = ORG_LINE_SEQUENTIAL;
    ctx()->InCodeMode = CODE_MODE_UNICODE;
    const std::string le = bytes("\xFF\xFE"), be = bytes("\xFE\xFF"), u8 = "\xEF\xBB\xBF";
    struct Rec {
        std::string data;
        std::uint32_t length;
    };
    struct Case {
        const char* name;
        std::string file;
        bool variable;
        int type;  // LsqnUnicodeType LICobCodeGet finds
        int result;
        std::vector<Rec> records;  // record size 8
    };
    const std::string sp16le = bytes(" \0"), sp16be = bytes("\0 ");
    // All cases use a record size of 8 bytes. A line of six UTF-16 characters is 12 bytes: the
    // first four characters are kept and the rest is dropped, not carried over into another
    // record. Padding uses the blank of the file's own form, two bytes in UTF-16 and four in
    // UTF-32. Type 0 stands for both little-endian forms, type 1 for UTF-16 big-endian and UTF-8.
    const std::vector<Case> cases = {
        {"utf-16le, CR LF and LF, no end on the last line",
         le + bytes("a\0b\0\r\0\n\0c\0\n\0d\0"),
         false,
         0,
         3,
         {{bytes("a\0b\0") + sp16le + sp16le, 8},
          {bytes("c\0") + sp16le + sp16le + sp16le, 8},
          {bytes("d\0") + sp16le + sp16le + sp16le, 8}}},
        {"utf-16le, empty and long lines",
         le + bytes("\n\0a\0b\0c\0d\0e\0f\0\n\0g\0\n\0"),
         false,
         0,
         3,
         {{sp16le + sp16le + sp16le + sp16le, 8},
          {bytes("a\0b\0c\0d\0"), 8},
          {bytes("g\0") + sp16le + sp16le + sp16le, 8}}},
        {"utf-16le, variable length",
         le + bytes("a\0b\0\r\0\n\0\n\0a\0b\0c\0d\0e\0\n\0"),
         true,
         0,
         3,
         {{bytes("a\0b\0") + bytes("\0\0\0\0"), 4},
          {std::string(8, '\0'), 0},
          {bytes("a\0b\0c\0d\0"), 8}}},
        {"utf-16be",
         be + bytes("\0a\0\r\0\n\0b\0c"),
         false,
         1,
         2,
         {{bytes("\0a") + sp16be + sp16be + sp16be, 8}, {bytes("\0b\0c") + sp16be + sp16be, 8}}},
        {"utf-8, a character of three bytes",
         u8 + "\xE3\x81\x82x\r\n\nyz",
         false,
         1,
         3,
         {{"\xE3\x81\x82x    ", 8}, {"        ", 8}, {"yz      ", 8}}},
        {"utf-8, variable length", u8 + "ab\r\n\n", true, 1, 2, {{"ab", 2}, {"", 0}}},
        {"utf-32le",
         bytes("\xFF\xFE\0\0a\0\0\0\r\0\0\0\n\0\0\0"),
         false,
         0,
         1,
         {{bytes("a\0\0\0 \0\0\0"), 8}}},
        {"only the mark", le, false, 0, -7, {}},
        {"utf-16le cut inside a character", le + bytes("a\0\n\0b"), false, 0, -99, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir_ + "/uni.txt";
        spit(path, c.file);
        // Called before each read, since it stores the type it finds in the context. The context
        // is shared by all cases and would otherwise still hold the type of the previous file.
        ASSERT_EQ(LICobCodeGet(ctx(), path.c_str()), 0);
        EXPECT_EQ(ctx()->LsqnUnicodeType, c.type);
        const std::uint8_t f = flags(1, 1, c.variable);
        std::int32_t result = LICobUniRead(ctx(), f, 1, 0, 8, 0, path.c_str(), work_.c_str());
        ASSERT_EQ(result, c.result) << ctx()->messageText;
        // Negative results are complete at this point. A file with nothing but its mark counts as
        // empty and gives -7; a file with half a character at its end gives -99 and the message.
        if (result < 0) {
            if (result == -99) {
                EXPECT_STREQ(ctx()->messageText, "Unrecognized characters in the code set.");
            }
            continue;
        }
        auto got = readWork(work_, 8);
        ASSERT_EQ(got.size(), c.records.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            std::string want = c.records[i].data;
            // Expected data shorter than the record is filled with NULs, which is how the unused
            // part of a variable-length record comes back: "ab" is followed by six NULs and has
            // length 2. Data that already has 8 bytes is not changed.
            want.resize(8, '\0');
            EXPECT_EQ(got[i].data, want) << i;
            EXPECT_EQ(got[i].length, c.records[i].length) << i;
            EXPECT_EQ(got[i].number, i + 1);
        }
        // Closes the file, as the next case writes another one under the same name.
        EXPECT_EQ(LICobUniWrite(ctx(), f, 0, 0, 8, 0, nullptr, nullptr, nullptr), 0);
    }
}

// Changes written back to a UTF-16 line file go through a rebuild whatever
// the changed-only argument says: deletions, insertions and additions land
// where they belong, trailing blanks are not written, and a record the form
// cannot hold (a line end inside it) fails the save with the file as it was.
TEST_F(Recio, UnicodeLineFilesWrittenBack) {
    ctx()->organization = ORG_LINE_SEQUENTIAL;
    ctx()->InCodeMode = CODE_MODE_UNICODE;
    ctx()->LsqnUnicodeType = 0;
    const std::string path = dir_ + "/w16.txt";
    const std::string le = bytes("\xFF\xFE"), eol = bytes("\n\0");
    const std::string original = le + bytes("a\0") + eol + bytes("b\0") + eol + bytes("c\0") + eol;
    struct Case {
        const char* name;
        std::vector<WorkRecord> changes;
        int result;
        std::string file;
    };
    const std::vector<Case> cases = {
        {"delete, insert, add",
         {{2, 1, 1, bytes("a\0")}, {6, 3, 2, bytes("x\0 \0 \0")}, {2, 0, 8, bytes("z\0")}},
         0,
         le + bytes("b\0") + eol + bytes("x\0") + eol + bytes("c\0") + eol + bytes("z\0") + eol},
        {"a line end inside a record", {{4, 2, 4, bytes("q\0\n\0")}}, -99, original},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from the same three lines, so a failure in one does not carry over to
        // the next.
        spit(path, original);
        ASSERT_EQ(LICobUniRead(ctx(), flags(1, 3, true), 1, 0, 8, 0, path.c_str(), work_.c_str()),
                  3);
        writeWork(work_, c.changes, 8);
        std::int32_t failures = 0;
        EXPECT_EQ(LICobUniWrite(ctx(), flags(1, 3, true), 0, static_cast<int>(c.changes.size()), 8,
                                0, path.c_str(), work_.c_str(), &failures),
                  c.result);
        if (c.result == -99) {
            EXPECT_STREQ(ctx()->messageText,
                         "Unrecognized characters in the line sequential file record.");
        }
        EXPECT_EQ(slurp(path), c.file);
    }
    // A new file takes the form the caller chose: UTF-8 with its mark.
    ctx()->LsqnUnicodeType = 1;
    // Three bytes: a character of two bytes and a blank. The blank is dropped on writing, so the
    // file holds the mark, the two bytes and a line end.
    writeWork(work_, {{3, 0, 8, "\xC3\xA9 "}}, 8);
    std::int32_t failures = 0;
    ASSERT_EQ(LICobUniBuild(ctx(), flags(1, 1, true), 1, 8, 0, nullptr, (dir_ + "/n8.txt").c_str(),
                            work_.c_str(), &failures),
              0);
    EXPECT_EQ(slurp(dir_ + "/n8.txt"), "\xEF\xBB\xBF\xC3\xA9\n");
    // A sequential file is no Unicode line file: an output open reads nothing.
    ctx()->organization = ORG_SEQUENTIAL;
    spit(dir_ + "/seq.dat", "ab");
    // Mode 2 opens for output. The call must fail with -99, and the check after it shows that the
    // two bytes in the file have survived.
    EXPECT_EQ(
        LICobUniRead(ctx(), flags(0, 2), 1, 0, 2, 0, (dir_ + "/seq.dat").c_str(), work_.c_str()),
        -99);
    EXPECT_EQ(slurp(dir_ + "/seq.dat"), "ab");
}

// A UTF-8 line file with its mark, written by GnuCOBOL (the mark is the
// first record's first bytes there) and by the library: the same bytes, and
// each reads the other's records as its own.
TEST_F(Recio, Utf8LineFilesBesideGnuCobol) {
    if (!haveCobol()) GTEST_SKIP() << "GnuCOBOL (cobc) is not installed";
    ASSERT_TRUE(runCobol(dir_, R"(       IDENTIFICATION DIVISION.
       PROGRAM-ID. U8.
       ENVIRONMENT DIVISION.
       INPUT-OUTPUT SECTION.
       FILE-CONTROL.
           SELECT F ASSIGN TO "cob.txt" ORGANIZATION LINE SEQUENTIAL.
       DATA DIVISION.
       FILE SECTION.
       FD F.
       01 R PIC X(12).
       PROCEDURE DIVISION.
           OPEN OUTPUT F.
           MOVE X"EFBBBFE38182E38184" TO R WRITE R.
           MOVE SPACES TO R WRITE R.
           MOVE "AB  CD" TO R WRITE R.
           MOVE X"E6BCA2E5AD97E6BCA2E5AD97" TO R WRITE R.
           CLOSE F.
           STOP RUN.
)")) << slurp(dir_ + "/cobc.err");
    const std::string cob = dir_ + "/cob.txt", ours = dir_ + "/ours.txt";
    ctx()->organization = ORG_LINE_SEQUENTIAL;
    ctx()->InCodeMode = CODE_MODE_UNICODE;
    ASSERT_EQ(LICobCodeGet(ctx(), cob.c_str()), 0);
    EXPECT_EQ(ctx()->LsqnUnicodeType, 1);
    // The result is 4 and not 5: the mark that the COBOL program moved into its first record
    // belongs to that record there, while the library takes it as the file's mark and leaves it
    // out of the data.
    std::int32_t result = LICobUniRead(ctx(), flags(1, 1), 1, 0, 12, 0, cob.c_str(), work_.c_str());
    ASSERT_EQ(result, 4) << ctx()->messageText;
    auto got = readWork(work_, 12);
    // Sizes are in bytes, not characters. Two characters of three bytes each leave room for six
    // blanks, and four of them fill the 12 bytes exactly. The blanks inside "AB  CD" stay; those
    // at the end exist in the record and not in the file.
    const std::vector<std::string> want = {"\xE3\x81\x82\xE3\x81\x84      ", std::string(12, ' '),
                                           "AB  CD      ",
                                           "\xE6\xBC\xA2\xE5\xAD\x97\xE6\xBC\xA2\xE5\xAD\x97"};
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) EXPECT_EQ(got[i].data, want[i]) << i;
    EXPECT_EQ(LICobUniWrite(ctx(), flags(1, 1), 0, 0, 12, 0, nullptr, nullptr, nullptr), 0);
    // The same records built by the library: GnuCOBOL's bytes.
    std::vector<WorkRecord> records;
    for (const std::string& r : want) records.push_back({12, 0, 8, r});
    writeWork(work_, records, 12);
    std::int32_t failures = 0;
    ASSERT_EQ(LICobUniBuild(ctx(), flags(1, 2), 4, 12, 0, nullptr, ours.c_str(), work_.c_str(),
                            &failures),
              0);
    EXPECT_EQ(slurp(ours), slurp(cob));
    // And an update written back keeps them so.
    ASSERT_EQ(LICobUniRead(ctx(), flags(1, 3), 1, 0, 12, 0, ours.c_str(), work_.c_str()), 4);
    // The update replaces record 3 with its own content. The save still goes through, and the file
    // must come out byte for byte as before.
    writeWork(work_, {{12, 3, 4, "AB  CD      "}}, 12);
    ASSERT_EQ(
        LICobUniWrite(ctx(), flags(1, 3), 1, 1, 12, 0, ours.c_str(), work_.c_str(), &failures), 0);
    EXPECT_EQ(slurp(ours), slurp(cob));
}

TEST_F(Recio, MessagesOfStatuses) {
    struct Row {
        std::uint32_t word;
        const char* text;
        int result;
    };
    // The first two words share their leading byte and differ in the second, which selects the
    // longer text with "(Code set)". The last two have no message: the text is then empty and the
    // result is 0.
    const std::vector<Row> rows = {
        {0x39070000u, "File attribute mismatch. (Code set)", -99},
        {0x390B0000u, "File attribute mismatch.", -99},
        {0x24010000u, "Record number of Relative file is zero.", -99},
        {0xA0100000u, "Error in loading COBOL run time system. ", -99},
        {0x97000000u, "", 0},
        {0x55000000u, "", 0},
    };
    for (const Row& r : rows) {
        cobfile::setErrorWord(r.word);
        EXPECT_EQ(LICobMsg(ctx()), r.result);
        EXPECT_STREQ(ctx()->messageText, r.text);
        // The word is stored in lastError whether or not there is a message for it, so a caller
        // can still see a status that has no text.
        EXPECT_EQ(static_cast<std::uint32_t>(ctx()->lastError), r.word);
    }
}

TEST_F(Recio, SeekModes) {
    // Without a file the return value and lastError differ, -20 against -21, so a caller has to
    // look at the right one of the two.
    EXPECT_EQ(LICobSeek(ctx(), nullptr, 3, 1, nullptr), -20);
    EXPECT_EQ(ctx()->lastError, -21);
    EXPECT_EQ(LICobTerm(ctx()), 0);
    EXPECT_EQ(ctx()->recordAccessSession, nullptr);
    // Ending twice is allowed: the first call has cleared the session pointer, and the second
    // still returns 0.
    EXPECT_EQ(LICobTerm(ctx()), 0);
}

}  // namespace

namespace {

// Indexed files at the edges of their layout: built through the library, read
// back whole, their key descriptions read back from the header, and each
// record found again by its prime key.
TEST_F(Recio, IndexedFilesAtTheirLimits) {
    struct Case {
        const char* name;
        int recordSize;
        std::vector<LICobKeyEntry> keys;
        int records;
    };
    // Many one-byte components: the descriptions run over the first block.
    std::vector<LICobKeyEntry> many;
    // Makes 120 components of one byte that form two keys of 60. Bit 0x20 says that the key goes
    // on with the next entry; it is missing at 59 and 119, where a key ends. Bit 1 is set on all
    // entries except the last one.
    for (int i = 0; i < 120; ++i)
        many.push_back({static_cast<std::uint16_t>(i), 1,
                        static_cast<std::uint8_t>((i % 60 != 59 ? 0x20 : 0) | (i < 119 ? 1 : 0)),
                        0});
    // Each row takes one property to its edge: a key as long as the record, records of up to 32767
    // bytes, a key in the last bytes, and no records at all. The large sizes come with few
    // records.
    const std::vector<Case> cases = {
        {"one byte", 1, {{0, 1, 0, 0}}, 50},
        {"key at the end", 10, {{6, 4, 0, 0}}, 300},
        {"key is the record", 300, {{0, 300, 0, 0}}, 300},
        {"long record", 30000, {{29990, 10, 0, 0}}, 20},
        {"longest record", 32767, {{32757, 10, 0, 0}}, 5},
        {"split keys", 120, many, 200},
        {"no records", 10, {{0, 4, 0, 0}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir_ + "/edge.idx";
        std::vector<WorkRecord> records;
        for (int i = 0; i < c.records; ++i) {
            std::string data(c.recordSize, ' ');
            // A distinct prime key: the record number in the key's bytes, read
            // backwards so that the file is not written in key order.
            std::string digits = std::to_string(1000000 + (c.records - i) * 7919 % 1000003);
            std::size_t at = 0;
            // The position in the digits runs on from one component to the next, so a split key
            // gets one digit in each of its first seven bytes and 'x' after that. The loop ends
            // with the first entry that lacks 0x20, which is the end of the prime key.
            for (std::size_t k = 0; k < c.keys.size(); ++k) {
                const LICobKeyEntry& e = c.keys[k];
                for (int b = 0; b < e.length; ++b, ++at)
                    data[e.position + b] = static_cast<char>(
                        at < digits.size() ? digits[digits.size() - 1 - at]
                                           : (c.recordSize == 1 ? 'A' + i % 50 : 'x'));
                if (!(e.flags & 0x20)) break;
            }
            // A key of one byte has no room for seven digits and would repeat. It gets a character
            // of its own instead, from the blank upwards for 50 records.
            if (c.recordSize == 1) data[0] = static_cast<char>(' ' + i);
            // The second key of the split case: a copy of the first.
            if (c.keys.size() == 120)
                for (int b = 0; b < 60; ++b) data[60 + b] = data[b];
            records.push_back({static_cast<std::uint32_t>(c.recordSize), 0, 8, data});
        }
        writeWork(work_, records, c.recordSize);
        std::int32_t failures = 0;
        ASSERT_EQ(LICobBuild(ctx(), flags(4, 2), c.records, c.recordSize, 0, c.keys.data(),
                             path.c_str(), work_.c_str(), &failures),
                  0)
            << ctx()->messageText;
        // For the split case the expected number is 120: components are counted, not keys.
        ASSERT_EQ(LICobCheck(ctx(), path.c_str()), static_cast<int>(c.keys.size()));
        EXPECT_EQ(ctx()->recordLength, c.recordSize);
        std::vector<LICobKeyEntry> back(c.keys.size());
        ASSERT_EQ(LICobKeyGet(ctx(), path.c_str(), static_cast<int>(back.size()), back.data()), 0);
        for (std::size_t k = 0; k < back.size(); ++k) {
            EXPECT_EQ(back[k].position, c.keys[k].position) << k;
            EXPECT_EQ(back[k].length, c.keys[k].length) << k;
            EXPECT_EQ(back[k].flags, c.keys[k].flags) << k;
        }
        std::int32_t result = 0;
        auto got = readAll(path, flags(4, 3), c.recordSize, &result);
        // An indexed file without records can be built and described, but reading it gives -5. An
        // empty sequential file gives -7 instead.
        if (c.records == 0) {
            EXPECT_EQ(result, -5);
            continue;
        }
        ASSERT_EQ(result, c.records);
        std::vector<std::string> want;
        for (const WorkRecord& r : records) want.push_back(r.data);
        std::vector<std::string> have;
        for (const WorkRecord& r : got) have.push_back(r.data);
        std::vector<std::string> sortedWant = want;
        // The records come back in order of the prime key, not in the order they were written, so
        // the expected list is sorted the same way. The key is put together from its components up
        // to the first entry without 0x20, and later keys play no part.
        std::sort(sortedWant.begin(), sortedWant.end(),
                  [&](const std::string& a, const std::string& b) {
                      auto key = [&](const std::string& d) {
                          std::string k;
                          for (const LICobKeyEntry& e : c.keys) {
                              k += d.substr(e.position, e.length);
                              if (!(e.flags & 0x20)) break;
                          }
                          return k;
                      };
                      return key(a) < key(b);
                  });
        EXPECT_EQ(have, sortedWant);
        // Each record rewritten by its key, then the file read again.
        auto inKey = [&](int b) {
            for (const LICobKeyEntry& e : c.keys)
                if (b >= e.position && b < e.position + e.length) return true;
            return false;
        };
        std::vector<WorkRecord> updates;
        for (std::string d : want) {
            for (int b = 0; b < c.recordSize; ++b)
                if (!inKey(b)) d[b] = '*';
            // The number is 0 because the record is found through its key. The updates are sent in
            // the order of building, which differs from key order, so each one needs a search of
            // its own.
            updates.push_back({static_cast<std::uint32_t>(c.recordSize), 0, 4, d});
        }
        writeWork(work_, updates, c.recordSize);
        ASSERT_EQ(LICobWrite(ctx(), flags(4, 3), 0, static_cast<int>(updates.size()), c.recordSize,
                             0, path.c_str(), work_.c_str(), &failures),
                  0)
            << ctx()->messageText;
        got = readAll(path, flags(4, 1), c.recordSize, &result);
        ASSERT_EQ(result, c.records);
        for (const WorkRecord& r : got) {
            for (int b = 0; b < c.recordSize; ++b) {
                if (!inKey(b)) {
                    ASSERT_EQ(r.data[b], '*') << b;
                }
            }
        }
        // Closes the file before the next case builds another one under the same name.
        LICobWrite(ctx(), 0, 0, 0, c.recordSize, 0, nullptr, nullptr, nullptr);
    }
}

}  // namespace

namespace {

// A build that fails for want of records gives up the file it was making:
// an existing file of the name stays as it was, a new name stays free.
TEST_F(Recio, AFailedBuildLeavesNoFile) {
    // One file that exists beforehand and one name that is not in use. Both are checked after each
    // case, whichever of them the build was aimed at.
    const std::string existing = dir_ + "/old.dat", fresh = dir_ + "/new.dat";
    build(existing, flags(0, 2), {{4, 0, 8, "old1"}, {4, 0, 8, "old2"}}, 4);
    const LICobKeyEntry keys[1] = {{0, 2, 0, 0}};
    struct Case {
        const char* name;
        const std::string* path;
        std::uint8_t flags;
        bool workFile;  // false: the work file is missing
        int result;
    };
    // A work file that ends too early gives -4, and one that is not there gives -3.
    const std::vector<Case> cases = {
        {"sequential, work file short", &existing, flags(0, 2), true, -4},
        {"indexed, work file short", &fresh, flags(4, 2), true, -4},
        {"sequential, no work file", &existing, flags(0, 2), false, -3},
        {"relative, no work file", &fresh, flags(2, 2), false, -3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeWork(work_, {{4, 1, 8, "new1"}}, 4);  // one record where three are announced
        const std::string work = c.workFile ? work_ : dir_ + "/no-such-work";
        std::int32_t failures = 0;
        EXPECT_EQ(
            LICobBuild(ctx(), c.flags, 3, 4, 0, keys, c.path->c_str(), work.c_str(), &failures),
            c.result);
        EXPECT_EQ(slurp(existing), "old1old2");
        EXPECT_EQ(plat::file_attributes(fresh), plat::kInvalidAttributes);
        std::vector<plat::FolderEntry> left;
        // The folder is searched as well, so a partly written file under a temporary name would
        // also be noticed.
        EXPECT_FALSE(plat::find_files(dir_ + "/*.rfm*", &left));
    }
}

}  // namespace

namespace {

// The exported loops take the caller's record area of the record size; a
// file with longer records is read through an area of the library's own.
TEST_F(Recio, LoopsKeepToTheCallersRecordArea) {
    // Calls the exported loop LICobReadIdx directly, with a session, an open file and a work file
    // set up by the test. The record area given is 10 bytes, while the file allows records of 80
    // and holds one of 60.
    const std::string path = dir_ + "/long.idx";
    const LICobKeyEntry keys[1] = {{0, 4, 0, 0}};
    build(path, flags(4, 2, true), {{60, 0, 8, "K001" + std::string(56, 'x')}}, 80, keys, 4);
    cobfile::SessionBlock* s = cobfile::StartSession(2);
    ASSERT_NE(s, nullptr);
    cobfile::OpenFile* f = cobfile::Open(s, path, flags(4, 1), 10);
    ASSERT_NE(f, nullptr);
    // Makes sure that the file really allows longer records than the area holds; otherwise the
    // test would pass without checking anything.
    ASSERT_EQ(f->maxLength, 80u);
    plat::File w;
    ASSERT_TRUE(w.open(work_, plat::Access::kReadWrite, plat::Share::kDenyWrite,
                       plat::Disposition::kCreateAlways));
    std::vector<char> area(10);
    EXPECT_EQ(LICobReadIdx(ctx(), f, &w, 1, 0, 10, area.data()), 1);
    // The work file is closed before readWork opens it by name, and the data file is closed before
    // its session ends.
    ASSERT_TRUE(w.close());
    auto got = readWork(work_, 10);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].data, "K001xxxxxx");
    // The reported length is that of the part delivered, 10, and not the 60 bytes the record has
    // in the file.
    EXPECT_EQ(got[0].length, 10u);
    cobfile::Close(f);
    EXPECT_EQ(cobfile::EndSession(s), 0);
}

}  // namespace

namespace {

// An output open would empty the data file: reads refuse it, and writers
// that change a file in place open it for update whatever the flags say.
TEST_F(Recio, NoReadOrChangeEmptiesTheFile) {
    const std::string seq = dir_ + "/m.dat", rel = dir_ + "/m.rel", idx = dir_ + "/m.idx";
    const LICobKeyEntry keys[1] = {{0, 2, 0, 0}};
    build(seq, flags(0, 2), {{4, 0, 8, "aa11"}, {4, 0, 8, "bb22"}}, 4);
    build(rel, flags(2, 2), {{4, 1, 8, "aa11"}, {4, 2, 8, "bb22"}}, 4);
    build(idx, flags(4, 2), {{4, 0, 8, "aa11"}, {4, 0, 8, "bb22"}}, 4, keys);
    std::int32_t result = 0;
    readAll(seq, flags(0, 2), 4, &result);
    EXPECT_EQ(result, -99);
    EXPECT_STREQ(ctx()->messageText, "Program error.");
    // The content is compared as well as the result, since a refusal that comes after the open
    // would return the same error over an empty file.
    EXPECT_EQ(slurp(seq), "aa11bb22");
    struct Case {
        const std::string* path;
        int org;
        std::uint32_t number;
    };
    // Sequential and relative records are addressed by number 2. The indexed one passes 0 and is
    // found through its key "bb", which the new data "bb33" keeps.
    for (const Case& c : {Case{&seq, 0, 2}, Case{&rel, 2, 2}, Case{&idx, 4, 0}}) {
        SCOPED_TRACE(*c.path);
        ASSERT_EQ(LICobRead(ctx(), flags(c.org, 3), 1, -1, 4, 0, c.path->c_str(), work_.c_str()),
                  0);
        writeWork(work_, {{4, c.number, 4, "bb33"}}, 4);
        std::int32_t failures = 0;
        // Mode 2 is passed here although the file has been opened with mode 3. If the flags were
        // followed, the first record would be gone; both must be there afterwards, the second one
        // changed.
        EXPECT_EQ(LICobWrite(ctx(), flags(c.org, 2), 0, 1, 4, 0, c.path->c_str(), work_.c_str(),
                             &failures),
                  0);
        auto got = readAll(*c.path, flags(c.org, 1), 4, &result);
        ASSERT_EQ(result, 2);
        EXPECT_EQ(got[0].data, "aa11");
        EXPECT_EQ(got[1].data, "bb33");
        LICobWrite(ctx(), 0, 0, 0, 4, 0, nullptr, nullptr, nullptr);
    }
}

}  // namespace

namespace {

// A save killed at any moment leaves a sequential, line-sequential or
// relative data file exactly as it was or exactly as saved: COBOL programs
// that read it know no journal.
TEST_F(Recio, AKilledSaveLeavesTheOldFileOrTheNewOne) {
    constexpr int kRecords = 40000, kSize = 80;
    // A small page cache, so that a save writes blocks out while it runs.
    setenv("RTFILEMAN_CACHE_PAGES", "16", 1);
    // Removes the setting when the test ends by whichever way, including the early return of a
    // failed assertion, so that later tests in the same process run with the normal cache.
    struct Unset {
        ~Unset() { unsetenv("RTFILEMAN_CACHE_PAGES"); }
    } unset;
    struct Case {
        const char* name;
        int org;
    };
    for (const Case& c : {Case{"k.dat", 0}, Case{"k.txt", 1}, Case{"k.rel", 2}}) {
        SCOPED_TRACE(c.name);
        const std::string path = dir_ + "/" + c.name, update = dir_ + "/update.DTU";
        std::vector<WorkRecord> records, changes;
        for (int i = 1; i <= kRecords; ++i) {
            std::string data = "record " + std::to_string(i);
            data.resize(kSize, c.org == 1 ? 'a' : '.');
            records.push_back({kSize, static_cast<std::uint32_t>(i), 8, data});
            if (i % 2 == 0) {
                // "record" and "CHANGE" both have six letters, so record 2 turns from "record 2"
                // into "CHANGE 2" with its length unchanged. Every second record is changed,
                // 20,000 in all and spread over the file, so a partly applied save shows up as a
                // mixture.
                data.replace(0, 6, "CHANGE");
                changes.push_back({kSize, static_cast<std::uint32_t>(i), 4, data});
            }
        }
        build(path, flags(c.org, 2), records, kSize);
        writeWork(update, changes, kSize);
        const std::string before = slurp(path);
        // Opens the file with a count of -1, which reads nothing, then saves the changes. They are
        // kept in a file other than work_, so the same set serves the timing run and all the
        // rounds.
        const auto save = [&](tagDATAFILE_INF* on) {
            ASSERT_EQ(LICobRead(on, flags(c.org, 3), 1, -1, kSize, 0, path.c_str(), work_.c_str()),
                      0);
            std::int32_t failures = 0;
            ASSERT_EQ(LICobWrite(on, flags(c.org, 3), 0, static_cast<int>(changes.size()), kSize, 0,
                                 path.c_str(), update.c_str(), &failures),
                      0);
        };
        const std::uint64_t start = plat::tick_count64();
        save(ctx());
        // Measures a complete save, in milliseconds, to spread the kills over its duration. The
        // lower bound of 8 keeps the delays apart when the save is too quick for the clock.
        const std::uint64_t took = std::max<std::uint64_t>(plat::tick_count64() - start, 8);
        const std::string after = slurp(path);
        // If the save changed nothing, the comparison at the end would hold in every round and
        // prove nothing.
        ASSERT_NE(after, before);
        for (int round = 0; round < 8; ++round) {
            spit(path, before);
            int fds[2];
            ASSERT_EQ(pipe(fds), 0);
            const pid_t child = fork();
            if (child == 0) {
                // The child opens a session of its own and does not use the parent's. It leaves
                // through _exit throughout, so neither the test framework's shutdown nor the
                // destructors of objects copied from the parent run a second time.
                Context own(dir_);
                if (LICobInit(own.get()) != 0) _exit(2);
                if (LICobRead(own.get(), flags(c.org, 3), 1, -1, kSize, 0, path.c_str(),
                              work_.c_str()) != 0)
                    _exit(3);
                char go = 'g';
                // Tells the parent that the file is open and the save is about to begin. Without
                // it the delay would also cover the start of the child, and early kills would miss
                // the save.
                if (write(fds[1], &go, 1) != 1) _exit(4);
                std::int32_t failures = 0;
                LICobWrite(own.get(), flags(c.org, 3), 0, static_cast<int>(changes.size()), kSize,
                           0, path.c_str(), update.c_str(), &failures);
                _exit(0);
            }
            char go = 0;
            ASSERT_EQ(read(fds[0], &go, 1), 1);
            // The delay is in microseconds and grows from nothing in round 0 to the full measured
            // time in round 7. With a save of 70 ms, round 3 waits 30,000 microseconds.
            usleep(static_cast<useconds_t>(took * 1000 * static_cast<std::uint64_t>(round) / 7));
            // SIGKILL cannot be caught, so the child has no chance to finish or clean up. Waiting
            // for it afterwards makes sure that it is gone before the file is read.
            kill(child, SIGKILL);
            int status = 0;
            waitpid(child, &status, 0);
            close(fds[0]);
            close(fds[1]);
            const std::string now = slurp(path);
            // Both outcomes are right in any round, since a save may finish before the signal
            // arrives. Anything else means that old and new records stand side by side, or that
            // part of the file is missing.
            EXPECT_TRUE(now == before || now == after)
                << "round " << round << ": a mixed file of " << now.size() << " bytes";
        }
    }
}

}  // namespace
