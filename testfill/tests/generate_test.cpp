/*
 * Runs the generator end to end and compares the files it leaves with exact expected text. A test
 * works through a GenJob in the order edit, set, save, run: edit opens a context on a control file
 * of full items, save stores the rules in the format file and drops that context, and run writes a
 * second control file and generates from the stored rules. The checks then read the data file and
 * the binary result file ~X.log. References and column pointers taken from the editing context end
 * with save, so tests change records before it.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <csignal>

#include "gen_job.h"
#include "platform/message.h"
#include "platform/qt_test_support.h"
#include "platform/registry.h"
#include "testfill/progress.h"

namespace testfill {
namespace {

// The registry folder is process-wide state, so SetUp turns it to the test's own scratch folder
// and TearDown resets it while dir still exists, since fixture members are destroyed after
// TearDown. Tests that loop make a Scratch for each round and turn the registry to it again, so
// nothing saved in one round reaches the next.
class Generator : public ::testing::Test {
  protected:
    void SetUp() override { plat::registry_set_folder(dir / "registry"); }
    void TearDown() override { plat::registry_set_folder(""); }
    Scratch dir;
};

// The first field of each line.
std::vector<std::string> FirstFields(const std::vector<std::string>& lines) {
    std::vector<std::string> out;
    // A line without a comma is taken whole, because find then gives npos. A record whose only
    // value ran out is the line "," and gives an empty field, not a missing one.
    for (const std::string& l : lines) out.push_back(l.substr(0, l.find(',')));
    return out;
}

// Where a row asks for more records than its range holds, end action 1 goes back to the start
// value and 0 leaves the field empty. The restart carries no remainder over: from ay in steps of 2
// come ay and ba, the next value bc passes the end bb, and the row continues with ay.
TEST_F(Generator, ValuesOfOneItemByPartKind) {
    const std::string a = "\x82\xa0", i = "\x82\xa2", u = "\x82\xa4";  // three kana two codes apart
    struct Row {
        FixtureItem item;
        Rule rule;
        int records;
        std::vector<std::string> fields;
        int kind = 1;
    };
    // The %4YMA row counts through day 31 even in February: 20200229, 20200230, 20200231, then
    // 20200301. The %YMD row steps from 991231 to 000101, so with two-digit years an end may be
    // smaller than its start as text. Rows that leave out the end action or the kind take the
    // default of 1.
    const std::vector<Row> rows = {
        {{1, "N", "", 4, 0, 3, 3, 0},
         {"%3U", "1", "3", "1", 1},
         5,
         {"001", "002", "003", "001", "002"}},
        {{1, "N", "", 4, 0, 3, 3, 0}, {"%3U", "1", "3", "1", 0}, 5, {"001", "002", "003", "", ""}},
        {{1, "C", "", 1, 0, 2, 2, 0}, {"%2S", "AA", "AC", "1", 1}, 4, {"AA", "AB", "AC", "AA"}},
        {{1, "C", "", 1, 0, 2, 2, 0}, {"%2s", "ay", "bb", "2", 1}, 4, {"ay", "ba", "ay", "ba"}},
        {{1, "D", "", 28, 0, 8, 8, 0},
         {"%4YMD", "20380118", "20380119", "1", 1},
         3,
         {"20380118", "20380119", "20380118"}},
        {{1, "D", "", 28, 0, 8, 8, 0},
         {"%4YMD", "19700102", "19700101", "-1", 0},
         3,
         {"19700102", "19700101", ""}},
        {{1, "D", "", 28, 0, 6, 6, 0},
         {"%YMD", "991231", "000101", "1", 1},
         3,
         {"991231", "000101", "991231"}},
        {{1, "D", "", 28, 0, 8, 8, 0},
         {"%4YMA", "20200228", "20200301", "1", 1},
         6,
         {"20200228", "20200229", "20200230", "20200231", "20200301", "20200228"}},
        {{1, "T", "", 31, 0, 6, 6, 0},
         {"%T", "235958", "235959", "1", 1},
         3,
         {"235958", "235959", "235958"}},
        {{1, "T", "", 31, 0, 6, 6, 0},
         {"%T", "235958", "235959", "1", 0},
         3,
         {"235958", "235959", ""}},
        {{1, "S", "", 32, 0, 19, 15, 0},
         {"%TS", "20380119 031406", "20380119 031407", "1", 1},
         3,
         {"20380119 031406", "20380119 031407", "20380119 031406"}},
        {{1, "V", "", 4, 1, 4, 3, 0},
         {"%3D", "-2", "+1", "+1", 1},
         5,
         {"-002", "-001", "+000", "+001", "-002"}},
        {{1, "V", "", 4, 1, 4, 3, 0}, {"%3D", "+3", "+1", "-2", 1}, 3, {"+003", "+001", "+003"}},
        {{1, "V", "", 4, 1, 7, 5, 2},
         {"%3.2D", "0.01", "0.03", "0.01", 1},
         4,
         {"+000.01", "+000.02", "+000.03", "+000.01"}},
        // A decreasing unsigned range down to 0 restarts instead of failing.
        {{1, "N", "", 4, 0, 3, 3, 0}, {"%3U", "2", "0", "-1", 1}, 4, {"002", "001", "000", "002"}},
        {{1, "K", "", 11, 0, 2, 1, 0}, {"%N", a.c_str(), u.c_str(), "2", 1}, 4, {a, i, u, a}},
        {{1, "F", "", 1, 0, 6, 6, 0},
         {"'AB'%3U", "7", "9", "1", 0},
         4,
         {"AB007", "AB008", "AB009", ""}},
        // A fraction item (as many decimals as digits) of table data is written
        // without its integer zero; record data and other items keep it.
        {{1, "F", "", 4, 1, 4, 2, 2},
         {"%0.2D", "-0.01", "+0.01", "+0.01"},
         3,
         {"-0.01", "+0.00", "+0.01"}},
        {{1, "F", "", 4, 1, 4, 2, 2},
         {"%0.2D", "-0.01", "+0.01", "+0.01"},
         3,
         {"-.01", "+.00", "+.01"},
         2},
        {{1, "F", "", 4, 0, 3, 2, 2},
         {"%0.2U", "0.98", "0.99", "0.01"},
         3,
         {".98", ".99", ".98"},
         2},
        {{1, "F", "", 4, 1, 5, 3, 2},
         {"%0.2D", "+0.98", "+0.99", "+0.01"},
         3,
         {"+0.98", "+0.99", "+0.98"},
         2},
    };
    for (const Row& r : rows) {
        Scratch d;
        plat::registry_set_folder(d / "registry");
        GenJob job(d, r.kind);
        job.edit({r.item});
        // A result of 1 means a new rule and 0 a replaced one, so only a negative code stops the
        // test here.
        ASSERT_GE(job.set(0, r.rule), 0) << r.rule.format << " " << r.rule.start;
        ASSERT_EQ(job.save(), 0);
        ASSERT_EQ(job.run(r.records), 0) << r.rule.format;
        EXPECT_EQ(FirstFields(job.lines()), r.fields) << r.rule.format << " " << r.rule.start;
    }
}

TEST_F(Generator, LineShapeBySystemKindAndQuotation) {
    struct Row {
        int kind, quotation;
        const char* data;
    };
    // Kinds 1 and 2 end each field with a comma, while kind 3 only puts commas between fields.
    // Quotation wraps text, date and time but leaves the number and the empty initial value bare.
    // Dates and times are plain digits for kind 1, have slashes and colons for kind 2, and dashes
    // and colons for kind 3.
    const Row rows[] = {
        {1, 0, "001,,AA,20380118,235958,\n002,,AB,20380119,235959,\n"},
        {1, 1, "001,,\"AA\",\"20380118\",\"235958\",\n002,,\"AB\",\"20380119\",\"235959\",\n"},
        {2, 0, "001,,AA,2038/01/18,23:59:58,\n002,,AB,2038/01/19,23:59:59,\n"},
        {3, 1, "001,,\"AA\",\"2038-01-18\",\"23:59:58\"\n002,,\"AB\",\"2038-01-19\",\"23:59:59\"\n"},
    };
    for (const Row& r : rows) {
        Scratch d;
        plat::registry_set_folder(d / "registry");
        GenJob job2(d, r.kind);
        // Item 12 gets no rule below, so it must appear neither in the lines nor in the result
        // file: six items, five fields. The job owns ctx, which is gone after save.
        ClColMain& ctx = job2.edit({{7, "N", "", 4, 0, 3, 3, 0}, {8, "I", "", 1, 0, 4, 4, 0},
                                    {9, "C", "", 1, 0, 2, 2, 0}, {10, "D", "", 28, 0, 8, 8, 0},
                                    {11, "T", "", 31, 0, 6, 6, 0}, {12, "NONE", "", 4, 0, 3, 3, 0}});
        ASSERT_EQ(job2.set(0, {"%3U", "1", "9", "1"}), 1);
        // SetInitialValue works on the current entry, so entry 1 has to be selected first;
        // job2.set selects its entry itself.
        ctx.SetCurrentColumn(1);
        ASSERT_EQ(ctx.SetInitialValue(true), 0);
        ASSERT_EQ(job2.set(2, {"%2S", "AA", "AZ", "1"}), 1);
        ASSERT_EQ(job2.set(3, {"%4YMD", "20380118", "20380119", "1"}), 1);
        ASSERT_EQ(job2.set(4, {"%T", "235958", "235959", "1"}), 1);
        ASSERT_EQ(job2.save(r.quotation), 0);
        ASSERT_EQ(job2.run(2), 0);
        EXPECT_EQ(job2.data(), r.data) << r.kind << "/" << r.quotation;
        // The result file: records, level, the item numbers of the fields.
        const std::string log = job2.log();
        // Four words of four bytes come before one word for each field: 16 + 5 * 4 = 36 bytes. The
        // size is asserted first because the reads below depend on it.
        ASSERT_EQ(log.size(), 16u + 5 * 4);
        EXPECT_EQ(word(log, 0), 2);
        EXPECT_EQ(word(log, 4), 1);
        EXPECT_EQ(word(log, 8), 5);
        EXPECT_EQ(word(log, 12), 0);
        for (int k = 0; k < 5; ++k) EXPECT_EQ(word(log, 16 + 4 * static_cast<std::size_t>(k)), 7 + k);
    }
}

TEST_F(Generator, TwoRepeatLevelsNestAndHold) {
    for (int end_action : {1, 0}) {
        Scratch d;
        plat::registry_set_folder(d / "registry");
        GenJob job(d);
        job.edit({{1, "L", "", 1, 0, 1, 1, 0}, {2, "M", "", 4, 0, 1, 1, 0}});
        ASSERT_EQ(job.set(0, {"%S", "X", "Y", "1", end_action}), 1);
        ASSERT_EQ(job.set(1, {"%1U", "1", "2", "1", end_action}), 1);
        // repeat changes the column records and the repeat count of the level directly, so both
        // calls must come before save writes them.
        job.repeat(1, 1, 1);
        job.repeat(2, 2, 2);
        ASSERT_EQ(job.save(), 0);
        ASSERT_EQ(job.run(10), 0);
        // Item 2 runs through 1 and 2 twice before item 1 moves from X to Y, so the nest is used
        // up after 2 * 2 * 2 = 8 records. With end action 1 both items then step on each record
        // without holding, giving X,1 and Y,2; with 0 both fields stay empty.
        std::vector<std::string> expected = {"X,1,", "X,2,", "X,1,", "X,2,", "Y,1,", "Y,2,", "Y,1,", "Y,2,"};
        if (end_action == 1) {
            expected.insert(expected.end(), {"X,1,", "Y,2,"});
        } else {
            expected.insert(expected.end(), {",,", ",,"});
        }
        EXPECT_EQ(job.lines(), expected) << end_action;
    }
}

TEST_F(Generator, EnumerationValuesRunOutOrStartOver) {
    for (int end_action : {0, 1}) {
        Scratch d;
        plat::registry_set_folder(d / "registry");
        // The file mixes a CRLF ending, an empty line and plain LF endings. The values must be ab,
        // cd and ef, so neither the carriage return nor the empty line may reach the output.
        std::ofstream(d / "values.txt") << "ab\r\n\ncd\nef\n";
        GenJob job(d);
        ClColMain& ctx = job.edit({{1, "E", "", 1, 0, 2, 2, 0}});
        ctx.SetCurrentColumn(0);
        // The initial value gives the item a column that job.column can find; the lines below turn
        // its record into an enumeration rule before it is saved.
        ASSERT_EQ(ctx.SetInitialValue(true), 0);
        ClFmtColInf* c = job.column(1);
        c->record.set_i32(col::kGenType, 4);
        c->record.set_i32(col::kEndAction, end_action);
        c->record.set_text(col::kEnumPath, 268, d / "values.txt");
        ASSERT_EQ(job.save(), 0);
        ASSERT_EQ(job.run(5), 0);
        const std::vector<std::string> expected =
            end_action ? std::vector<std::string>{"ab", "cd", "ef", "ab", "cd"}
                       : std::vector<std::string>{"ab", "cd", "ef", "", ""};
        EXPECT_EQ(FirstFields(job.lines()), expected);
        EXPECT_FALSE(fs::exists(d / "values.txt.err"));
    }
}

// Each row starts from the same working rule for item 1 and then breaks or replaces it. The
// setting and saving must still succeed, so that the expected code comes from the run itself.
TEST_F(Generator, FailuresLeaveNoDataOrResultFile) {
    struct Row {
        const char* what;
        int expected;
        std::function<void(GenJob&)> rules;  // after the rule of item 1 is set
        int records = 5;
    };
    const std::vector<Row> rows = {
        // A part that is not the widest one leaves its digits: no value.
        {"-45", -45, [](GenJob& j) { ASSERT_EQ(j.set(0, {"%1U%2U", "2,09", "0,01", "-1"}), 0); }},
        {"-40", -40,
         [](GenJob& j) {
             ASSERT_EQ(j.set(0, {"%2D", "+1", "+5", "1"}), 0);
             // Written straight into the record that save stores, not through SetFormat, so the
             // value gets as far as the generator and fails there.
             j.column(1)->items[0]->record.set_i32(item::kProgression, 13);
         }},
        {"-7", -7, [](GenJob& j) { j.column(1)->items[0]->record.set_i32(item::kKind, 950); }},
        {"-135", -135,
         [](GenJob& j) {
             // Turns the text rule into an enumeration over the bad.txt written below, whose
             // second line has five characters for an item of three.
             ClFmtColInf* c = j.column(1);
             c->record.set_i32(col::kGenType, 4);
             c->record.set_text(col::kEnumPath, 268, j.f.work_folder + "/bad.txt");
         }},
    };
    for (const Row& r : rows) {
        Scratch d;
        plat::registry_set_folder(d / "registry");
        std::ofstream(d / "bad.txt") << "AB\nABCDE\n";
        GenJob job(d);
        job.edit({{1, "C", "", 1, 0, 3, 3, 0}});
        ASSERT_EQ(job.set(0, {"%3S", "AAA", "AAZ", "1"}), 1);
        // An ASSERT that fails inside the lambda leaves only the lambda, so the save and the run
        // still follow.
        r.rules(job);
        ASSERT_EQ(job.save(), 0);
        EXPECT_EQ(job.run(r.records), r.expected) << r.what;
        EXPECT_FALSE(fs::exists(job.f.data_path)) << r.what;
        EXPECT_FALSE(fs::exists(d / "~X.log")) << r.what;
    }
}

TEST_F(Generator, NoRuleAtTheLevelOrForTheItems) {
    GenJob job(dir);
    job.edit({{1, "N", "", 4, 0, 3, 3, 0}, {2, "M", "", 4, 0, 3, 3, 0}});
    ASSERT_EQ(job.set(0, {"%3U", "1", "3", "1"}), 1);
    ASSERT_EQ(job.save(), 0);
    // run writes job.f to the second control file, so a change after save alters what the
    // generator is asked for, while the stored rules stay as they are. Item 2 has no stored rule,
    // which gives -6.
    job.f.items = {{2, "M", "", 4, 0, 3, 3, 0}};
    EXPECT_EQ(job.run(3), -6);
    // A level without any rules gives -28, the same code as the format file that does not exist at
    // the end of this test.
    job.f.level = 2;
    EXPECT_EQ(job.run(3), -28);
    EXPECT_FALSE(fs::exists(dir / "~X.log"));
    job.f.items = {};
    job.f.level = 1;
    EXPECT_EQ(job.run(3), -6);
    GenJob missing(dir);
    missing.f.format_path = dir / "none.LDF";
    EXPECT_EQ(missing.run(3), -28);
}

// Saves the rules of one three-digit counter item: %3U from 1 to end.
void OneCounter(GenJob& job, const char* end) {
    // A failed ASSERT here returns only from this function, not from the test that called it. Each
    // record of this item is the five bytes "nnn,\n", which the tests of the output limit count
    // on.
    job.edit({{1, "N", "", 4, 0, 3, 3, 0}});
    ASSERT_EQ(job.set(0, {"%3U", "1", end, "1"}), 1);
    ASSERT_EQ(job.save(), 0);
}

// A record count of 0 or below gives an empty data file and a result of no
// records; it never runs on until the count wraps.
TEST_F(Generator, NoRecordsForACountOfZeroOrBelow) {
    // The last value is the smallest int, written as a difference because 2147483648 does not fit
    // an int.
    for (int records : {0, -1, -2147483647 - 1}) {
        Scratch d;
        plat::registry_set_folder(d / "registry");
        GenJob job(d);
        OneCounter(job, "3");
        ASSERT_EQ(job.run(records), 0) << records;
        EXPECT_EQ(job.data(), "") << records;
        const std::string log = job.log();
        // The 16 bytes are the header alone: without records the field count is 0 too, although
        // item 1 has a rule.
        ASSERT_EQ(log.size(), 16u) << records;
        EXPECT_EQ(word(log, 0), 0);
        EXPECT_EQ(word(log, 8), 0);
    }
}

TEST_F(Generator, OutputLimitKeepsTheLinesBeforeIt) {
    // Caller kind 2 stops with -76 at the limit and keeps only whole lines: four make 20 bytes,
    // and the fifth would pass 21. Caller kind 1 is not held to the limit and writes all ten.
    for (int caller : {2, 1}) {
        Scratch d;
        plat::registry_set_folder(d / "registry");
        GenJob job(d);
        OneCounter(job, "999");
        job.configure = [](ClGenerateDataFile& g) { g.output_limit = 21; };  // five lines of "nnn,\n" reach 25
        if (caller == 2) {
            EXPECT_EQ(job.run(10, caller), -76);
            EXPECT_EQ(job.data(), "001,\n002,\n003,\n004,\n");
            EXPECT_FALSE(fs::exists(d / "~X.log"));
        } else {
            EXPECT_EQ(job.run(10, caller), 0);
            EXPECT_EQ(job.lines().size(), 10u);
        }
    }
}

// When the lines before the limit cannot be written either, the user hears of
// the full disk, not of the limit, and no data file is left.
TEST_F(Generator, AFullDiskAtTheOutputLimitIsAWriteFailure) {
    GenJob job(dir);
    OneCounter(job, "999");
    struct rlimit old;
    ::getrlimit(RLIMIT_FSIZE, &old);
    // Writing past the file size limit raises SIGXFSZ, which ends the process by default. With the
    // signal ignored the write returns an error instead, as it does on a full disk.
    auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
    // run calls configure after it has written its control file, so the small limit starts with
    // the generator's own work.
    job.configure = [&old](ClGenerateDataFile& g) {
        g.output_limit = 21;
        struct rlimit small = old;
        // Only the soft limit is lowered. The hard limit keeps its old value, so the process may
        // raise the soft one again without special rights.
        small.rlim_cur = 8;  // the four lines before the limit are 16 bytes
        ::setrlimit(RLIMIT_FSIZE, &small);
    };
    const int code = job.run(10, 2);
    ::setrlimit(RLIMIT_FSIZE, &old);
    // Limit and handler are put back before the checks, so that a failing check can still write
    // its report when the output goes to a file.
    std::signal(SIGXFSZ, old_handler);
    EXPECT_EQ(code, -27);
    EXPECT_FALSE(fs::exists(job.f.data_path));
    EXPECT_FALSE(fs::exists(dir / "~X.log"));
}

TEST_F(Generator, RepeatsBeyondTheRecordCountAreAskedAbout) {
    for (int answer : {plat::kIdNo, plat::kIdYes}) {
        Scratch d;
        plat::registry_set_folder(d / "registry");
        GenJob job(d);
        job.edit({{1, "N", "", 4, 0, 1, 1, 0}});
        ASSERT_EQ(job.set(0, {"%1U", "1", "3", "1"}), 1);
        // Three values held for four records each need 12 records, more than the 5 that are asked
        // for below.
        job.repeat(1, 1, 4);
        ASSERT_EQ(job.save(), 0);
        plat::ScriptedMessagePresenter boxes;
        plat::ScopedMessagePresenter scope(&boxes);
        // The answer has to be queued before run, because the question is asked while Generate is
        // working.
        boxes.queue_answer(answer);
        // The number shown in the question comes from this member, so 12 must turn up in the text
        // checked below.
        job.configure = [](ClGenerateDataFile& g) { g.repeat_record_count = 12; };
        EXPECT_EQ(job.run(5, 2), answer == plat::kIdYes ? 0 : -110);
        ASSERT_EQ(boxes.count(), 1u);
        EXPECT_NE(boxes.shown()[0].text.find("larger than the specified number.12 data items"), std::string::npos);
        EXPECT_EQ(boxes.shown()[0].style, plat::kMbYesNo | plat::kMbIconQuestion);
        EXPECT_EQ(fs::exists(job.f.data_path), answer == plat::kIdYes);
    }
}

TEST_F(Generator, CancelAfterTheFirstRecord) {
    plat::qtest::application();
    GenJob job(dir);
    OneCounter(job, "999");
    int clicked = 0;
    // The timer can fire only when events are processed, which happens inside run. It looks for
    // the visible window 8013 and clicks its button 2 if that is enabled.
    QTimer::singleShot(0, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "8013" && w->isVisible())
                if (auto* b = plat::qtest::control<QPushButton>(w, 2); b && b->isEnabled()) {
                    b->click();
                    ++clicked;
                }
    });
    EXPECT_EQ(job.run(500, 2), -79);
    // Shows that the button was really found and pressed once, so -79 is the result of the click.
    EXPECT_EQ(clicked, 1);
    // The job keeps the generator after run, so its count can still be read. One record was done
    // before the click took effect, out of 500.
    EXPECT_EQ(job.gen->records_done, 1);
    EXPECT_FALSE(fs::exists(job.f.data_path));
    EXPECT_FALSE(fs::exists(dir / "~X.log"));
}

}  // namespace
}  // namespace testfill
