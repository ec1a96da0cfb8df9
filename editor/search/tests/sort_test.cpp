// Sorting the work file: the sort library through ClWorkFile::SortWorkFile
// against Python's stable sort, the library's failure paths through a
// scripted library, and the Sort dialog's checks and questions.
#include <QLineEdit>
#include <QRadioButton>
#include <cstdlib>
#include <fstream>
#include <random>

#include "search/sortdlg.h"
#include "search_fixture.h"
#include "sortlib/sortlib.h"
#include "testsupport/shell.h"

namespace {

using sstest::MixedRecord;

// GoogleTest builds a new fixture object for each test, so a file opened by one test is not seen
// by the next. Environment variables belong to the process and do outlive a test, which is why the
// tests that script the library unset them.
class Sort : public sstest::Fixture {
  protected:
    void OpenMixed(int count) {
        // The fixed seed makes the generator yield the same numbers on every run, so a failing
        // sort can be repeated.
        std::mt19937 rng(11);
        std::string data;
        const char* names[] = {"ALPHA", "beta", "Gamma", "ALPHA", "delta"};
        const char* kanji[] = {"\x88\x9f", "\x82\xa0", "\x88\x9f\x82\xa0", "\x82\xa0\x88\x9f"};
        // The ranges are small on purpose of the checks: amounts run from -10 to 10, so 120
        // records must hold equal keys, and only a stable sort then gives one defined result. The
        // IDs count up from 1 in file order, which lets a test recognise the old order among equal
        // keys.
        for (int i = 1; i <= count; ++i)
            data += MixedRecord(i, long(rng() % 21) - 10, int32_t(rng() % 2001) - 1000,
                                names[rng() % 5], long(rng() % 15) - 7, kanji[rng() % 4],
                                uint16_t(rng() % 5 * 1000 + 3));
        Open(count, count, sstest::MixedLayout(), data);
    }
};

// Checks the mapping from an item's letter and sign to the key type byte handed to the sort
// library. The sign can decide the type: letter S gives 0xC2 with sign 'S' but 0xC6 with a blank.
// Several letters may share a type, as L and N do with 0xA2.
TEST(SortKeyType, ByLetterAndSign) {
    struct Case {
        int letter, sign;
        uint8_t type;
    } cases[] = {
        {'A', ' ', 0xA1}, {'J', ' ', 0xA1}, {'Z', ' ', 0xA1}, {'H', 'S', 0xC7}, {'Y', ' ', 0xAD},
        {'K', ' ', 0xC1}, {'L', ' ', 0xA2}, {'N', 'S', 0xA2}, {'Q', 'S', 0xA2}, {'M', 'S', 0xA5},
        {'O', 'S', 0xA3}, {'P', 'S', 0xA4}, {'R', 'S', 0xC5}, {'W', ' ', 0xC5}, {'S', 'S', 0xC2},
        {'S', ' ', 0xC6}, {'X', 'S', 0xC2}, {'T', ' ', 0xC6}, {'U', ' ', 0xC3}, {'V', ' ', 0xC3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(editor::SortKeyType(c.letter, c.sign), c.type) << char(c.letter) << char(c.sign);
}

// Sorts one file by seven items in both orders and compares each result byte for byte with the
// file the Python script wrote. Ties are part of the comparison, so a descending sort that
// reversed equal records would fail.
TEST_F(Sort, EveryItemBothOrdersMatchesPythonStableSort) {
    if (std::system("python3 -c 1 >/dev/null 2>&1") != 0) GTEST_SKIP() << "no python3";
    SetSortLibrary(SORTLIB_PATH);
    OpenMixed(120);
    const std::string original = WorkFile();
    const std::string before = dir_ / "before";
    edtest::Spit(before, original);
    const uint32_t slot = doc_.workFile.SlotSize();
    // The script is started once for all fourteen sorts. Each sort adds seven arguments: input
    // file, output file, slot size, key position, key length, key type and order.
    std::string command = "python3 " + testsupport::ShellQuote(SORT_ORACLE);
    struct Run {
        const editor::ClLabel* key;
        int descending;
        std::string want;
    };
    std::vector<Run> runs;
    for (const char* name : {"ID", "AMT", "BIN", "NAME", "PK", "KANJI", "UNS"}) {
        for (int descending : {0, 1}) {
            const editor::ClLabel* key = doc_.labels.FindByName(name);
            ASSERT_NE(key, nullptr);
            Run r{key, descending,
                  dir_ / (std::string("want") + name + std::to_string(descending))};
            char args[96];
            // The key position counts from the start of the slot, where 20 bytes precede the
            // record, so an item at offset 9 is passed as 29. Type and order are written in
            // hexadecimal without a prefix, and the script has to read them that way.
            std::snprintf(args, sizeof args, " %u %d %d %x %x", slot, key->byteOffset + 20,
                          key->byteLength, editor::SortKeyType(key->attribute, key->signChar),
                          descending ? 0x20 : 0x10);
            command += " " + testsupport::ShellQuote(before) + " " + testsupport::ShellQuote(r.want) + args;
            runs.push_back(r);
        }
    }
    ASSERT_EQ(std::system(command.c_str()), 0);
    // The expected files all exist by now, so the loop only runs the library and compares.
    for (const Run& r : runs) {
        SCOPED_TRACE(r.key->name + (r.descending ? " descending" : " ascending"));
        const std::string out = dir_ / "sorted";
        EXPECT_EQ(doc_.workFile.SortWorkFile(out, *r.key, r.descending), 0);
        // Comparing inside EXPECT_TRUE keeps a failure from printing both binary files, as
        // EXPECT_EQ would.
        EXPECT_TRUE(edtest::Slurp(out) == edtest::Slurp(r.want));
        // The work file itself is not touched.
        EXPECT_TRUE(WorkFile() == original);
    }
    EXPECT_EQ(boxes_.count(), 0u);
}

// A library that cannot be loaded must give -8, one warning box, no output file and an unchanged
// work file.
TEST_F(Sort, WithoutALoadableLibraryNothingHappens) {
    OpenMixed(5);
    const std::string original = WorkFile();
    for (const char* library : {"", "/nowhere/sortlib.so"}) {
        SCOPED_TRACE(library);
        boxes_.clear();
        // An empty name leaves the library setting as the fixture made it. That case comes first,
        // before the other one sets a path.
        if (*library) SetSortLibrary(library);
        EXPECT_EQ(doc_.workFile.SortWorkFile(dir_ / "out", *doc_.labels.FindByName("ID"), 0), -8);
        ASSERT_EQ(boxes_.count(), 1u);
        EXPECT_EQ(boxes_.shown()[0].text, editor::CatalogueText(52008));
        EXPECT_EQ(boxes_.shown()[0].style & plat::kMbIconMask, plat::kMbIconExclamation);
        EXPECT_FALSE(edtest::Exists(dir_ / "out"));
        EXPECT_TRUE(WorkFile() == original);
    }
}

// Drives SortWorkFile against the scripted library, whose results come from environment variables
// and whose calls are read back from a log file.
TEST_F(Sort, LibraryResultsCallsAndBlocks) {
    SetSortLibrary(FAKESORT_PATH);
    OpenMixed(3);
    const std::string log = dir_ / "calls.log";
    setenv("FAKESORT_LOG", log.c_str(), 1);
    setenv("FAKESORT_DETAIL", "417", 1);
    struct Case {
        const char* open;
        const char* close;
        int result;
        bool closeCalled, message;
    } cases[] = {
        {"0", "0", 0, true, false},   {"3", "0", 0, true, true},    {"-1", "0", -1, true, true},
        {"-2", "0", -2, false, true}, {"0", "-1", -3, true, false},
    };
    // An open result of 3 still counts as sorted but shows the detail message, while -1 and -2 are
    // passed on as the result. Close is still called after -1 but not after -2. A close failure
    // after a good open turns into -3 and shows no message.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("open ") + c.open + " close " + c.close);
        boxes_.clear();
        // The log must start empty for each case. A "close" left from an earlier case would make
        // the check for an uncalled close fail.
        std::remove(log.c_str());
        setenv("FAKESORT_OPEN", c.open, 1);
        setenv("FAKESORT_CLOSE", c.close, 1);
        EXPECT_EQ(doc_.workFile.SortWorkFile(dir_ / "out", *doc_.labels.FindByName("BIN"), 1),
                  c.result);
        const std::string calls = edtest::Slurp(log);
        // The record length 53 is the 20 bytes ahead of the record plus its 33 bytes. BIN lies at
        // offset 9 and so appears at position 29, and order=20 is the descending order asked for
        // by the last argument.
        EXPECT_NE(calls.find("open code=11500000 reclen=53 marks=73660101ed01 keys=1 pos=29 len=4 "
                             "type=c7 order=20 inputs=1"),
                  std::string::npos)
            << calls;
        EXPECT_EQ(calls.find("close") != std::string::npos, c.closeCalled);
        // This has to be an ASSERT, because the lines below index the first box and may run only
        // when there is one.
        ASSERT_EQ(boxes_.count(), c.message ? 1u : 0u);
        if (c.message) {
            EXPECT_EQ(boxes_.shown()[0].text,
                      "Detailed code 417 error was generated by the sorting application. \n Please "
                      "review the error details using Sortwell. Sorting failed; data was not "
                      "sorted.");
            EXPECT_EQ(boxes_.shown()[0].style & plat::kMbIconMask, plat::kMbIconExclamation);
        }
    }
    // A key at the start of the record sits at position 20 of the slot.
    std::remove(log.c_str());
    setenv("FAKESORT_OPEN", "0", 1);
    setenv("FAKESORT_CLOSE", "0", 1);
    EXPECT_EQ(doc_.workFile.SortWorkFile(dir_ / "out", *doc_.labels.FindByName("ID"), 0), 0);
    EXPECT_NE(edtest::Slurp(log).find("pos=20 len=4 type=a2 order=10"), std::string::npos);
    for (const char* v : {"FAKESORT_LOG", "FAKESORT_DETAIL", "FAKESORT_OPEN", "FAKESORT_CLOSE"})
        unsetenv(v);
}

// The Sort dialog run with the name typed and OK pressed (then Cancel when
// it stays open); its result.
int RunDialog(editor::ClSortSet& dlg, const std::string& name, int order) {
    // The handler is set up before exec(), which blocks in its own event loop until the dialog
    // closes; nothing after exec() could press a button.
    plat::qtest::when_modal([&](QWidget* w) {
        sstest::Control<QLineEdit>(w, 1304)->setText(QString::fromLatin1(name.c_str()));
        sstest::Control<QRadioButton>(w, order ? 1307 : 1306)->setChecked(true);
        sstest::Control<QPushButton>(w, 1)->click();
        // A dialog still visible after OK has refused the input. Without Cancel its exec() would
        // not return and the test would hang.
        if (w->isVisible()) sstest::Control<QPushButton>(w, 2)->click();
    });
    return dlg.exec();
}

// Each refused key must show its own message and leave the sorted flag at 0; accepted keys set the
// flag and the status pane.
TEST_F(Sort, DialogRefusesKeysThatCannotBeSortedBy) {
    SetSortLibrary(FAKESORT_PATH);
    OpenMixed(3);
    auto add = [&](const char* name, int letter, int offset, int length) {
        auto l = std::make_unique<editor::ClLabel>();
        // Continues the numbering after the labels already in the list; the count is read before
        // the new label is appended.
        l->seqNo = doc_.labels.Count() + 1;
        l->name = name;
        l->attribute = letter;
        l->byteOffset = offset;
        l->byteLength = length;
        doc_.labels.Append(std::move(l));
    };
    add("BITS", 'K', 0, 1);
    add("FLOAT", 'U', 0, 4);
    add("RAW", 'Z', 0, 2);
    // Bytes 30 to 33 are needed, but a 33-byte record ends at byte 32, so the key runs one byte
    // past the end.
    add("BEYOND", 'B', 30, 4);
    // 128 and 129 bytes stand on either side of the longest key the dialog takes.
    add("LONG128", 'B', 0, 128);
    add("LONG129", 'B', 0, 129);
    struct Case {
        const char* name;
        int recordLength, organization, message;  // message 0: sorted
    } cases[] = {
        {"", 33, ORG_SEQUENTIAL, 52001},         {"NOPE", 33, ORG_SEQUENTIAL, 52002},
        {"ID", 33, ORG_RELATIVE, 52003},         {"BEYOND", 33, ORG_SEQUENTIAL, 52004},
        {"LONG129", 200, ORG_SEQUENTIAL, 52005}, {"BITS", 33, ORG_SEQUENTIAL, 52006},
        {"FLOAT", 33, ORG_SEQUENTIAL, 52006},    {"RAW", 33, ORG_SEQUENTIAL, 52006},
        {"LONG128", 200, ORG_SEQUENTIAL, 0},     {"NAME", 33, ORG_SEQUENTIAL, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boxes_.clear();
        // The long keys are tried with a record length of 200, since at 33 they would also run
        // past the end of the record and the length limit would not be tested alone.
        ctx()->recordLength = c.recordLength;
        ctx()->organization = c.organization;
        // A case that sorts leaves the flag at 1, which would hide whether the next case set it.
        doc_.sorted = 0;
        editor::ClSortSet dlg(&doc_);
        const int result = RunDialog(dlg, c.name, 0);
        if (c.message) {
            EXPECT_EQ(result, QDialog::Rejected);
            ASSERT_EQ(boxes_.count(), 1u);
            EXPECT_EQ(boxes_.shown()[0].text, editor::CatalogueText(c.message));
            EXPECT_EQ(doc_.sorted, 0);
        } else {
            EXPECT_EQ(result, QDialog::Accepted);
            EXPECT_EQ(boxes_.count(), 0u);
            EXPECT_EQ(doc_.sorted, 1);
            EXPECT_EQ(frame_.panes[4], "Data is sorted.");
        }
    }
}

// Runs the dialog with the real library and checks the order from the records themselves, without
// the Python script.
TEST_F(Sort, DialogSortsAndReplacesTheWorkFile) {
    SetSortLibrary(SORTLIB_PATH);
    OpenMixed(40);
    editor::ClSortSet dlg(&doc_);
    dlg.itemName = "AMT";
    ASSERT_EQ(RunDialog(dlg, "AMT", 1), QDialog::Accepted);
    EXPECT_EQ(dlg.order, 1);
    EXPECT_EQ(doc_.sorted, 1);
    // The temporary file must be gone, as the sorted file takes the work file's place by a rename.
    EXPECT_FALSE(edtest::Exists(doc_.workFile.MakeTempFileName()));
    // Descending by the signed amount, equal amounts in their old order.
    const std::string work = WorkFile();
    const uint32_t slot = doc_.workFile.SlotSize();
    // Larger than any five-digit amount, so the first record passes the order check and does not
    // count as a tie.
    long last = 1000000;
    int lastId = 0;
    for (size_t at = 0; at + slot <= work.size(); at += slot) {
        const std::string rec = work.substr(at + 20, 33);
        // The amount is four digit characters and a fifth byte with the last digit in its low
        // half. A high half of 7 marks it negative: "0001" followed by 0x70 reads as 10 and
        // becomes -10.
        long amount = std::atol(rec.substr(4, 4).c_str()) * 10 + (rec[8] & 0x0F);
        if ((rec[8] & 0xF0) == 0x70) amount = -amount;
        const int id = std::atoi(rec.substr(0, 4).c_str());
        EXPECT_LE(amount, last);
        // IDs were handed out in file order, so within equal amounts they must still rise, even
        // though the sort is descending.
        if (amount == last) {
            EXPECT_GT(id, lastId);
        }
        last = amount, lastId = id;
    }
}

TEST_F(Sort, FailedSortLeavesTheWorkFileAndRecords) {
    SetSortLibrary(FAKESORT_PATH);
    OpenMixed(4);
    const std::string original = WorkFile();
    setenv("FAKESORT_OPEN", "-1", 1);
    editor::ClSortSet dlg(&doc_);
    EXPECT_EQ(RunDialog(dlg, "ID", 0), QDialog::Rejected);
    unsetenv("FAKESORT_OPEN");
    EXPECT_TRUE(WorkFile() == original);
    EXPECT_FALSE(edtest::Exists(doc_.workFile.MakeTempFileName()));
    EXPECT_EQ(doc_.sorted, 0);
    EXPECT_EQ(frame_.panes[4], "Sorting data failed.");
    ASSERT_EQ(boxes_.count(), 2u);  // the library's detail, then the sort failure
    // rfind with position 0 tests for a prefix: the catalogue text comes first and further detail,
    // including the function name, follows it.
    EXPECT_EQ(boxes_.shown()[1].text.rfind(editor::CatalogueText(20043), 0), 0u);
    EXPECT_NE(boxes_.shown()[1].text.find("ClWorkFile::SortWorkFile"), std::string::npos);
}

// Yes to the question is kept although the sort then fails: the next sort
// does not ask again and the data file is not saved over.
TEST_F(Sort, TheConsentOutlivesAFailedSort) {
    SetSortLibrary(FAKESORT_PATH);
    OpenMixed(3);
    ctx()->rangeMode = 2;
    ctx()->EDITMODE = EDIT_MODE_UPDATE;
    // The answer is queued beforehand because the question appears while RunDialog is blocked in
    // exec().
    boxes_.queue_answer(plat::kIdYes);
    setenv("FAKESORT_OPEN", "-1", 1);
    {
        editor::ClSortSet dlg(&doc_);
        EXPECT_EQ(RunDialog(dlg, "ID", 0), QDialog::Rejected);
    }
    unsetenv("FAKESORT_OPEN");
    ASSERT_GE(boxes_.count(), 1u);
    EXPECT_EQ(boxes_.shown()[0].text, editor::CatalogueText(52100));
    // The flag is 1 although the sort failed. In the failed sort above, where no question was
    // answered, it stays 0.
    EXPECT_EQ(doc_.sorted, 1);
    boxes_.clear();
    // No answer is queued for this second dialog, and the box count of 0 shows that it did not
    // ask.
    editor::ClSortSet again(&doc_);
    EXPECT_EQ(RunDialog(again, "ID", 0), QDialog::Accepted);
    EXPECT_EQ(boxes_.count(), 0u);
}

// In update mode, range mode 2 asks 52100 and an over-limit file asks 52104; No leaves the data
// unsorted. The over-limit case in view mode sorts without a question.
TEST_F(Sort, ExtractedOrOverLimitRecordsAskFirstUnlessViewed) {
    SetSortLibrary(FAKESORT_PATH);
    OpenMixed(3);
    struct Case {
        int rangeMode, overLimit, editMode, answer;
        int question;  // 0: none asked
        bool sorted;
    } cases[] = {
        {2, 0, EDIT_MODE_UPDATE, plat::kIdNo, 52100, false},
        {2, 0, EDIT_MODE_UPDATE, plat::kIdYes, 52100, true},
        {0, 1, EDIT_MODE_UPDATE, plat::kIdNo, 52104, false},
        {1, 1, EDIT_MODE_VIEW, plat::kIdNo, 0, true},
        {0, 0, EDIT_MODE_UPDATE, plat::kIdNo, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.question);
        boxes_.clear();
        // A flag left at 1 counts as consent already given and would suppress the next case's
        // question.
        doc_.sorted = 0;
        ctx()->rangeMode = c.rangeMode;
        ctx()->EDITMODE = c.editMode;
        doc_.overLimit = c.overLimit;
        if (c.question) boxes_.queue_answer(c.answer);
        editor::ClSortSet dlg(&doc_);
        RunDialog(dlg, "ID", 0);
        EXPECT_EQ(doc_.sorted, c.sorted ? 1 : 0);
        if (c.question) {
            ASSERT_GE(boxes_.count(), 1u);
            EXPECT_EQ(boxes_.shown()[0].text, editor::CatalogueText(c.question));
            EXPECT_EQ(boxes_.shown()[0].style & plat::kMbTypeMask, plat::kMbYesNo);
        } else {
            EXPECT_EQ(boxes_.count(), 0u);
        }
    }
}

}  // namespace
