// Saving through the document: plain record files and COBOL files written by
// GnuCOBOL, edited in the work file and saved with a backup.
#include "editor/document.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "editor/filestream.h"
#include "editor/itemvalues.h"
#include "editor/messages.h"
#include "layanalyze/layanalyze.h"
#include "platform/files.h"
#include "platform/message.h"
#include "platform/registry.h"
#include "platform/syserror.h"
#include "recio/recio.h"
#include "test_support.h"
#include "testsupport/infofile.h"
#include "testsupport/read_failure.h"
#include "testsupport/test_tables.h"

namespace {

using edtest::Exists;
using edtest::ScratchFolder;
using edtest::Slurp;
using edtest::Spit;
using infofile::Item;
using infofile::Record;

class Document : public ::testing::Test {
  protected:
    // Tests that loop over cases call this again after putting a new document in docp_, because
    // the tables, folders and modes set here live in the document's context and a fresh one has
    // none of them. Calling it twice in one test is harmless: it just sets the same values and the
    // same presenter.
    void SetUp() override {
        plat::set_message_presenter(&boxes_);
        edtest::BuildAsciiTables(ctx());
        // recentFolder1 and recentFile1 together name the file that DataPath() gives. The COBOL
        // programs of the later tests write DATA.DAT into this same folder, so changing either
        // name here breaks the link between them.
        std::strcpy(ctx()->recentFolder1, dir_.str().c_str());
        std::strcpy(ctx()->recentFile1, "DATA.DAT");
        std::strcpy(ctx()->workFolder, dir_.str().c_str());
        std::strcpy(ctx()->backupFolder, dir_.str().c_str());
        ctx()->viewMode = VIEW_MODE_TABLE;
        ctx()->organization = ORG_SEQUENTIAL;
    }
    // The presenter is a member of the fixture, and the platform keeps a plain pointer to it. The
    // pointer has to be cleared before the fixture is destroyed, or the next message would go to
    // an object that is gone.
    void TearDown() override { plat::set_message_presenter(nullptr); }

    // Looks the context up through docp_ at each call, so it follows the document when a test
    // replaces it. A pointer kept from before the replacement would dangle.
    tagDATAFILE_INF* ctx() { return doc().Context(); }
    // A fixed name, so that tests can look for the files that go with it. The failed-save test
    // spells out the same stem with the extension DTU and the probe test names this file for its
    // read fault; both must change if this does.
    std::string work() const { return dir_ / "WT2026Dec14120000.DT1"; }

    // Writes the layout as an information file and has the analyser read it into the context; the
    // two record lengths are then taken from the layout by hand. As in the other helpers, a failed
    // ASSERT leaves just the helper, not the test that called it, so the first failure reported is
    // the one to look at.
    void Analyse(const Record& layout) {
        Spit(dir_ / "DATA.RDC", infofile::Build({layout}));
        ASSERT_EQ(LGOpnAna(ctx(), (dir_ / "DATA.RDC").c_str(), 0), 0);
        ctx()->recordLength = layout.length;
        ctx()->layoutRecordLength = layout.length;
    }
    // Labels, records and the cells of every record, once the work file is there.
    void Load() {
        // The order matters. The labels come first because ReadWorkFile needs them to build cells,
        // and Setup has to open the work file before its records can be listed and counted.
        // Whoever calls this must have filled the work file already.
        ASSERT_EQ(doc().labels.BuildFromAnalysis(ctx()), 0);
        doc().workFile.SetWorkFileName(work());
        ASSERT_EQ(doc().workFile.Setup(ctx()), 0);
        ASSERT_EQ(doc().workFile.BuildRecordList(doc().records), 0);
        ASSERT_EQ(doc().workFile.ReadWorkFile(1, doc().workFile.RecordCount(), &doc().labels,
                                              &doc().records),
                  0);
        // Record numbers count from 1 and the held window includes both ends. ReadWorkFile was
        // called directly rather than through LoadData, so the window is set here to match the
        // cells that now exist.
        doc().records.firstHeld = 1;
        doc().records.lastHeld = doc().records.Count();
    }
    // The road without the record-access library: AccessMode 1 and binaryIO in place of the LICob
    // calls, where the COBOL tests use 0. binaryIO is still open on return because DataFileSave
    // comes later; tests that run several cases on the same file name close it at the end of a
    // turn or replace the document.
    void OpenPlain(const Record& layout, const std::string& data) {
        Analyse(layout);
        Spit(doc().DataPath(), data);
        ctx()->AccessMode = 1;
        editor::DataFileParams p;
        p.dataFile = doc().DataPath();
        p.backupFolder = dir_.str();
        p.recordLength = layout.length;
        ASSERT_EQ(doc().binaryIO.SetParams(&p), 0);
        ASSERT_EQ(doc().binaryIO.Open(), 0);
        ASSERT_GE(doc().binaryIO.ReadRecords(work()), 0);
        Load();
    }

    // Record and item both count from 1, and the elementary items are what is counted: with
    // PlainLayout item 1 is ID and item 2 is NAME, the 01 level having no label. The text goes
    // through the same conversion as typed input, so "9" in a four-digit item is stored as 0009.
    void Set(int record, int item, const char* text) {
        editor::ClRecord* r = doc().records.GetByNo(record);
        ASSERT_EQ(editor::SetItemValue(ctx(), text, *doc().labels.GetByNo(item),
                                       *r->cells.FindByItemNo(item)),
                  0);
        r->modified = 1;
        // The bit is added rather than assigned, so a record that already carries the add or
        // insert bit keeps it and is still saved as a new one.
        r->status |= editor::kStatusUpdate;
    }
    // Deleting just marks the record. It stays in the list with its number, so after Delete(3) on
    // three records an appended one becomes number 4, not 3.
    void Delete(int record) {
        editor::ClRecord* r = doc().records.GetByNo(record);
        r->status |= editor::kStatusDelete;
        r->modified = 1;
    }
    // A new record at list position `at` (0 = appended), its items given as texts.
    void NewRecord(int at, const std::vector<const char*>& values) {
        auto rec = std::make_unique<editor::ClRecord>();
        rec->inserted = 1;
        // The two ways in are told apart by status: 0 gives the add bit, a position gives the
        // insert bit. CountChanges reports them separately.
        rec->status = at == 0 ? editor::kStatusAdd : editor::kStatusInsert;
        rec->recordLength = ctx()->recordLength;
        // Walks the labels, not the texts, so values must hold at least one text per label; the
        // index is not checked. PlainLayout needs two, CobolLayout six.
        for (int i = 1; i <= doc().labels.Count(); ++i) {
            auto cell = std::make_unique<editor::ClSellData>();
            cell->itemNo = i;
            ASSERT_EQ(editor::SetItemValue(ctx(), values[static_cast<size_t>(i - 1)],
                                           *doc().labels.GetByNo(i), *cell),
                      0);
            rec->cells.Append(std::move(cell));
        }
        auto& slot = doc().workFile.SlotBuffer();
        // The slot buffer belongs to the work file and is used again from record to record.
        // Zeroing it keeps bytes of the record handled before out of the new slot.
        std::fill(slot.begin(), slot.end(), 0);
        // The list index counts from 0 and record numbers from 1. With three records, at = 0 gives
        // n = 4 and an insert at index 3; at = 1 gives n = 1 and an insert at index 0, after which
        // the old records become 2 to 4.
        const int n = at == 0 ? doc().records.Count() + 1 : at;
        rec->recordNo = n;
        doc().records.Insert(n - 1, std::move(rec));
        // A record carries its own number, so those behind the new one have to be counted up to
        // match their places in the list. For an appended record the loop does not run.
        for (int i = n + 1; i <= doc().records.Count(); ++i) doc().records.GetByNo(i)->recordNo = i;
        // The work file gets the original position, with 0 still meaning the end, and not n. This
        // comes after the list insert and the renumbering, since the record is taken from the
        // list.
        ASSERT_EQ(doc().workFile.WriteWorkFile(at == 0 ? 0 : static_cast<uint32_t>(at),
                                               &doc().labels, &doc().records, false),
                  0);
        // The new record has its cells already, so the window is stretched over it. This relies on
        // the whole list being held, as Load leaves it.
        doc().records.lastHeld = doc().records.Count();
    }

    ScratchFolder dir_;
    plat::ScriptedMessagePresenter boxes_;
    // Declared after the folder and the presenter, so it is destroyed before them and the document
    // can still use both while it goes. It is a pointer so that a test can start a case with a
    // fresh document.
    std::unique_ptr<editor::CMainDoc> docp_ = std::make_unique<editor::CMainDoc>();
    editor::CMainDoc& doc() { return *docp_; }
};

// 01 R. 05 ID PIC 9(4). 05 NAME PIC X(6).
Record PlainLayout() {
    // The last two numbers of an entry are the item's offset and length in bytes: ID lies at 0 for
    // 4, NAME at 4 for 6, which ends at 10, the record length. Changing one item means changing
    // the offsets behind it, the group's length and the test data.
    return Record{10,
                  {{1, 1, "R", ' ', 'F', false, true, 0, 10, 0, 10},
                   {2, 5, "ID", ' ', 'Q', false, false, 0, 4, 0, 4},
                   {3, 5, "NAME", ' ', 'B', false, false, 0, 6, 4, 6}},
                  {}};
}

TEST_F(Document, PlainFileEditsAreSavedWithABackup) {
    const std::string original = "0001ALPHA 0002BETA  0003GAMMA ";
    OpenPlain(PlainLayout(), original);
    // The edits by number come before the insert at position 1, which moves the old records down
    // by one. Done afterwards, record 2 would be ALPHA and record 3 BETA.
    Set(2, 2, "BROWN");
    Delete(3);
    NewRecord(0, {"9", "OMEGA"});
    NewRecord(1, {"7", "FIRST"});
    ASSERT_EQ(doc().SaveData(), 0);
    ASSERT_EQ(doc().DataFileSave(), 0);
    // The first record is the one inserted at 1, BETA has become BROWN in place, GAMMA is dropped
    // and the appended 9 stands last.
    EXPECT_EQ(Slurp(doc().DataPath()), "0007FIRST 0001ALPHA 0002BROWN 0009OMEGA ");
    // This road writes its backup with the extension in capitals, while the record-access
    // library's saves leave one in small letters. On a file system that tells them apart, a test
    // has to look for the right one.
    EXPECT_EQ(Slurp(doc().DataPath() + ".BAK"), original);
    EXPECT_EQ(boxes_.count(), 0u);
}

// The record commands of the document, end to end on a plain file.
TEST_F(Document, RecordsAreInsertedAddedCopiedAndDeleted) {
    OpenPlain(PlainLayout(), "0001ALPHA 0002BETA  0003GAMMA ");
    // Prepares the values that InsertRecord and AddRecord give to a new record; the check for 0000
    // in ID below depends on it.
    doc().InitRecordValues();
    doc().records.firstHeld = doc().records.lastHeld = 0;
    // The window was emptied just before, so this loads from nothing. A last record of 0 means up
    // to the end of the list.
    ASSERT_EQ(doc().LoadData(1, 0), 0);
    ASSERT_EQ(doc().InsertRecord(2, 1), 0);  // before BETA, with initial values
    EXPECT_EQ(doc().records.currentNo, 2);
    EXPECT_EQ(std::string(doc().records.GetByNo(2)->cells.FindByItemNo(1)->GetDispText()), "0000");
    ASSERT_EQ(doc().SetCurrentItemValue("5", 1), 0);
    ASSERT_EQ(doc().SetCurrentItemValue("NEW", 2), 0);
    // Three records and the inserted one make four, so the added record is number 5 and becomes
    // the current one. The record list has changed by then, so the cells are loaded again before
    // its items are set.
    ASSERT_EQ(doc().AddRecord(1), 0);
    EXPECT_EQ(doc().records.currentNo, 5);
    ASSERT_EQ(doc().LoadData(1, 0), 0);
    ASSERT_EQ(doc().SetCurrentItemValue("8", 1), 0);
    ASSERT_EQ(doc().SetCurrentItemValue("ADDED", 2), 0);
    // GAMMA copied to the end: the work file's slot of the current record first.
    doc().records.SetCurrentNo(4);
    // The list now reads ALPHA, NEW, BETA, GAMMA, ADDED, which makes GAMMA number 4. Edits still
    // held in cells have to reach the work file before ReadRecord fetches the slot, because the
    // copy is made from the slot and not from the cells.
    ASSERT_EQ(doc().SaveData(), 0);
    ASSERT_EQ(doc().workFile.ReadRecord(4, &doc().labels, &doc().records), 0);
    // Copies the current record; position 0 means the end and the second number is how many copies
    // are made.
    ASSERT_EQ(doc().CopyRecord(0, 1), 0);
    ASSERT_EQ(doc().LoadData(1, 0), 0);
    doc().records.SetCurrentNo(3);
    ASSERT_EQ(doc().DeleteCurrentRecord(), 0);  // BETA
    int U, A, D, I;
    doc().CountChanges(&U, &A, &D, &I);
    // NEW, ADDED and the copy of GAMMA are the three new records. The sum is checked so that the
    // test does not depend on which of the two counts takes a copy made to the end.
    EXPECT_EQ(A + I, 3);
    EXPECT_EQ(D, 1);
    ASSERT_EQ(doc().SaveData(), 0);
    ASSERT_EQ(doc().DataFileSave(), 0);
    EXPECT_EQ(Slurp(doc().DataPath()), "0001ALPHA 0005NEW   0003GAMMA 0008ADDED 0003GAMMA ");
    // ResetData lets both label lists go.
    ASSERT_EQ(doc().SetPrintLabel(), 0);
    // Makes sure there is something to let go; without it the check for 0 after ResetData would
    // pass on a list that had been empty all along.
    ASSERT_GT(doc().printLabels.Count(), 0);
    doc().ResetData();
    EXPECT_EQ(doc().labels.Count(), 0);
    EXPECT_EQ(doc().printLabels.Count(), 0);
}

// New records of a file whose signed zoned values are in GnuCOBOL's zones
// (0x3 positive, 0x7 negative) are written in them too, whether their values
// are typed or initial; a file in the suite's zones, or one whose records tell
// nothing, keeps the converter's (0x4, 0x5).
TEST_F(Document, NewRecordsTakeTheFilesSignZones) {
    // 01 R. 05 ID PIC 9(4). 05 ZD PIC S9(3). 05 NM PIC X(3).
    const Record layout{10,
                        {{1, 1, "R", ' ', 'F', false, true, 0, 10, 0, 10},
                         {2, 5, "ID", ' ', 'Q', false, false, 0, 4, 0, 4},
                         {3, 5, "ZD", 'S', 'Q', false, false, 0, 3, 4, 3},
                         {4, 5, "NM", ' ', 'B', false, false, 0, 3, 7, 3}},
                        {}};
    struct Case {
        const char* what;
        const char* data;
        const char* saved;  // after a record inserted before the second (ZD -77), an
                            // added one (ZD 12) and one added with ZD untouched
    };
    // The last digit of ZD carries the sign in its upper half. In GnuCOBOL's zones -77 ends in
    // 0x77, "w", and +12 in 0x32, a plain "2"; in the suite's zones they end in 0x57, "W", and
    // 0x42, "B". An untouched zero is "000" in the first and "00@" in the second, "@" being 0x40.
    // The third file has blanks in ZD, so no sign can be read from it.
    const Case cases[] = {
        {"GnuCOBOL's zones", "000101rAAA0002099BBB",
         "0001"
         "01rAAA"
         "0005"
         "07wINS"
         "0002"
         "099BBB"
         "0006"
         "012ADD"
         "0007"
         "000NEW"},
        {"the suite's zones", "000101RAAA000209IBBB",
         "0001"
         "01RAAA"
         "0005"
         "07WINS"
         "0002"
         "09IBBB"
         "0006"
         "01BADD"
         "0007"
         "00@NEW"},
        {"nothing to tell", "0001   AAA0002   BBB",
         "0001"
         "   AAA"
         "0005"
         "07WINS"
         "0002"
         "   BBB"
         "0006"
         "01BADD"
         "0007"
         "00@NEW"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        docp_ = std::make_unique<editor::CMainDoc>();
        SetUp();
        // The converter writes the suite's zones and reads both.
        for (int slot : {CODE_TABLE_FILE_TO_DISPLAY, CODE_TABLE_DISPLAY_TO_FILE}) {
            // The file is the source of one table and the target of the other, so the zones are
            // set on opposite sides. This has to follow SetUp, which builds the tables of the new
            // document, and come before the file is read.
            LHCodeTable* t = ctx()->codeTables[slot];
            LHCodeSide& file = slot == CODE_TABLE_FILE_TO_DISPLAY ? t->source : t->target;
            file.positiveZone[0] = 0x40;
            file.positiveZone[1] = 0x30;
            file.negativeZone[0] = 0x50;
            file.negativeZone[1] = 0x70;
        }
        OpenPlain(layout, c.data);
        doc().InitRecordValues();
        doc().records.firstHeld = doc().records.lastHeld = 0;
        ASSERT_EQ(doc().LoadData(1, 0), 0);
        ASSERT_EQ(doc().InsertRecord(2, 1), 0);
        ASSERT_EQ(doc().SetCurrentItemValue("5", 1), 0);
        ASSERT_EQ(doc().SetCurrentItemValue("-77", 2), 0);
        ASSERT_EQ(doc().SetCurrentItemValue("INS", 3), 0);
        // An empty second text stands for an item that is left alone, so the last record is saved
        // with the initial value of ZD. The skip below is needed for that: setting an empty text
        // would be an edit and would not test the initial value.
        for (const auto& [id, zd, name] : {std::tuple{"6", "12", "ADD"}, {"7", "", "NEW"}}) {
            ASSERT_EQ(doc().AddRecord(1), 0);
            ASSERT_EQ(doc().LoadData(1, 0), 0);
            ASSERT_EQ(doc().SetCurrentItemValue(id, 1), 0);
            if (*zd) {
                ASSERT_EQ(doc().SetCurrentItemValue(zd, 2), 0);
            }
            ASSERT_EQ(doc().SetCurrentItemValue(name, 3), 0);
        }
        ASSERT_EQ(doc().SaveData(), 0);
        ASSERT_EQ(doc().DataFileSave(), 0);
        EXPECT_EQ(Slurp(doc().DataPath()), c.saved);
        // The next turn writes its own data under the same file name, so the file is closed first.
        doc().binaryIO.Close();
    }
}

// Inserted records take generated values and show them; a failed rebuild
// leaves the records and the work file as they were.
TEST_F(Document, InsertedRecordsTakeGeneratedValues) {
    struct Case {
        const char* what;
        int failRename;
        const char* saved;
    };
    // Two records are inserted but the CSV has one row. The first takes 7 and GEN, the second
    // finds no row left and keeps the initial values, zeros and blanks. When the rebuild fails
    // neither may appear.
    const Case cases[] = {
        {"written", 0, "0001ALPHA 0007GEN   0000      0002BETA  0003GAMMA "},
        {"rebuild fails", 1, "0001ALPHA 0002BETA  0003GAMMA "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        docp_ = std::make_unique<editor::CMainDoc>();
        SetUp();
        OpenPlain(PlainLayout(), "0001ALPHA 0002BETA  0003GAMMA ");
        doc().InitRecordValues();
        doc().records.firstHeld = doc().records.lastHeld = 0;
        ASSERT_EQ(doc().LoadData(1, 0), 0);
        // The two files written below carry this name's stem behind a tilde. ReadLog is given the
        // path of the CSV alone, so the log has to lie beside it under the matching name.
        std::strcpy(ctx()->testCaseFileName, "CUST.ZIZ");
        std::string log;
        // Writes six 32-bit words with the low byte first, whatever the machine's own byte order.
        // The last two are the item ids of ID and NAME, in the order of the CSV's columns; they
        // are taken from the loaded labels because the analysis assigns them.
        for (int32_t w :
             {1, 0, 2, 0, doc().labels.GetByNo(1)->itemId, doc().labels.GetByNo(2)->itemId})
            for (int b = 0; b < 4; ++b)
                log += static_cast<char>(static_cast<uint32_t>(w) >> (8 * b));
        Spit(dir_ / "~CUST.LOG", log);
        Spit(dir_ / "~CUST.CSV", "7,GEN\n");
        ASSERT_EQ(doc().workFile.generator.ReadLog(ctx(), doc().labels, dir_ / "~CUST.CSV"), 0);
        // The number says which rename fails, counted from here: 1 is the next one and 0 switches
        // the fault off.
        editor::fault::FailRenameAfter(c.failRename);
        // The result is kept so that the fault and the generator can be reset before a check has
        // the chance to leave the test. The save further down needs its own renames to work.
        const int rc = doc().InsertRecord(2, 2);
        editor::fault::FailRenameAfter(0);
        doc().workFile.generator.Reset();
        if (c.failRename) {
            EXPECT_NE(rc, 0);
            EXPECT_EQ(doc().records.Count(), 3);
            // The list and the work file must agree after a failed insert. The save that follows
            // shows it from outside: the data file comes out with its three old records.
            EXPECT_EQ(doc().workFile.RecordCount(), 3u);
        } else {
            ASSERT_EQ(rc, 0);
            EXPECT_EQ(std::string(doc().records.GetByNo(2)->cells.FindByItemNo(2)->GetDispText()),
                      "GEN");
        }
        ASSERT_EQ(doc().SaveData(), 0);
        ASSERT_EQ(doc().DataFileSave(), 0);
        EXPECT_EQ(Slurp(doc().DataPath()), c.saved);
        doc().binaryIO.Close();
    }
}

TEST_F(Document, HeldWindowMovesAsRecordsAreLoadedAndReleased) {
    std::string data;
    // The remainder keeps the ID at four digits: record 10 gets 0000, where 0010 built this way
    // would be 00010 and shift the record by a byte.
    for (int i = 1; i <= 10; ++i) data += "000" + std::to_string(i % 10) + "NAME  ";
    OpenPlain(PlainLayout(), data);
    // wf and wl are the window before the step, first and last the range that is loaded or
    // released, newFirst and newLast the window expected after it. A window of 0 to 0 holds
    // nothing.
    struct Case {
        const char* what;
        int wf, wl;
        bool load;
        int first, last;
        int newFirst, newLast;
    };
    // The window stays one unbroken run. Loading 5 to 10 over 1 to 3 would leave a gap at 4, so
    // the old part is dropped; loading 2 to 8 over 4 to 10 overlaps and joins to 2 to 10. A
    // release may reach outside the window or past the last record: 6 to 12 out of 4 to 10 leaves
    // 4 and 5.
    const Case cases[] = {
        {"load beyond the window", 1, 3, true, 5, 0, 5, 10},
        {"load before the window", 4, 10, true, 2, 8, 2, 10},
        {"load inside the window", 4, 10, true, 5, 6, 4, 10},
        {"release the window's tail", 4, 10, false, 6, 12, 4, 5},
        {"release the window's head", 4, 10, false, 2, 6, 7, 10},
        {"release around the window", 4, 6, false, 1, 9, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Takes the cells away and empties the window by hand, so that a case does not start from
        // what the one before it left behind.
        for (int i = 1; i <= 10; ++i) doc().records.GetByNo(i)->DeleteCells();
        doc().records.firstHeld = doc().records.lastHeld = 0;
        ASSERT_EQ(doc().LoadData(c.wf, c.wl), 0);
        ASSERT_EQ(c.load ? doc().LoadData(c.first, c.last) : doc().ReleaseRecords(c.first, c.last),
                  0);
        EXPECT_EQ(doc().records.firstHeld, c.newFirst);
        EXPECT_EQ(doc().records.lastHeld, c.newLast);
        // Looks at the cells of the ten records, not just at the limits. In the first case records
        // 1 to 3 must have lost their cells, or the window would say one thing and memory another.
        for (int i = 1; i <= 10; ++i)
            EXPECT_EQ(doc().records.GetByNo(i)->cellsBuilt,
                      i >= c.newFirst && i <= c.newLast && c.newFirst ? 1 : 0)
                << i;
    }
    // A first record behind the last one is refused. A last record that is too large is accepted
    // by a release, as the table shows.
    EXPECT_EQ(doc().LoadData(11, 0), editor::kOutOfRange);
}

TEST_F(Document, FailedPlainSavesCostNothing) {
    // failWrite and failRename give the number of the write or rename that fails, with 0 for none.
    // onlyUpdates leaves the deletion out, so that the save may change records where they stand
    // instead of merging a new file.
    struct Case {
        const char* what;
        int failWrite, failRename;
        bool onlyUpdates;
    };
    // Writes, in order: the update file, the backup, the new data file.
    const Case cases[] = {
        {"disk full in the update file", 1, 0, false},
        {"disk full in the backup", 2, 0, false},
        {"disk full while merging", 3, 0, false},
        {"the new file cannot take the old one's place", 0, 1, false},
        {"disk full while updating in place", 3, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string original = "0001ALPHA 0002BETA  0003GAMMA ";
        // Clears the backup and other files of the previous case, so that what is found after a
        // save was made by this case.
        for (const auto& e : std::filesystem::directory_iterator(dir_.str()))
            std::filesystem::remove(e.path());
        docp_ = std::make_unique<editor::CMainDoc>();
        SetUp();
        OpenPlain(PlainLayout(), original);
        Set(2, 2, "BROWN");
        if (!c.onlyUpdates) Delete(3);
        // The edits go to the work file before the fault is set, so the counted writes begin with
        // those of DataFileSave.
        ASSERT_EQ(doc().SaveData(), 0);
        const std::string workBefore = Slurp(work());
        // Keeps the status of the records to compare after the failure. If a failed save reset
        // them, the records would look saved and a second try would leave the edits out.
        std::vector<int> statuses;
        for (int i = 1; i <= doc().records.Count(); ++i)
            statuses.push_back(doc().records.GetByNo(i)->status);

        boxes_.clear();
        plat::fault::fail_write_after(c.failWrite);
        editor::fault::FailRenameAfter(c.failRename);
        // Keeps the result and switches both faults off before anything is checked, because the
        // retry at the end of the turn has to run without them.
        const int rc = doc().DataFileSave();
        plat::fault::clear();
        editor::fault::FailRenameAfter(0);
        EXPECT_NE(rc, 0);
        EXPECT_EQ(boxes_.count(), 1u);
        EXPECT_EQ(Slurp(work()), workBefore);
        for (int i = 1; i <= doc().records.Count(); ++i)
            EXPECT_EQ(doc().records.GetByNo(i)->status, statuses[static_cast<size_t>(i - 1)]);
        // Holds for the update in place too: there the third write is aimed at the data file
        // itself, and its old bytes must still be back after the failure.
        EXPECT_EQ(Slurp(doc().DataPath()), original);
        EXPECT_FALSE(Exists(dir_ / "WT2026Dec14120000.DTU"));

        // The same save goes through once the fault is gone.
        ASSERT_EQ(doc().DataFileSave(), 0);
        EXPECT_EQ(Slurp(doc().DataPath()),
                  c.onlyUpdates ? "0001ALPHA 0002BROWN 0003GAMMA " : "0001ALPHA 0002BROWN ");
    }
}

TEST_F(Document, SavingUnderAnotherNameWritesTheLiveRecords) {
    OpenPlain(PlainLayout(), "0001ALPHA 0002BETA  0003GAMMA ");
    Delete(2);
    ASSERT_EQ(doc().SaveData(), 0);
    doc().subDocument.otherDataPath = dir_ / "OTHER.DAT";
    // The target exists beforehand and holds other text, which shows that its contents are
    // replaced as a whole.
    Spit(doc().subDocument.otherDataPath, "old contents");
    ASSERT_EQ(doc().DataFileSaveAnother(), 0);
    EXPECT_EQ(Slurp(dir_ / "OTHER.DAT"), "0001ALPHA 0003GAMMA ");
    EXPECT_FALSE(Exists(doc().subDocument.otherUpdatePath));
    // The open file is untouched.
    EXPECT_EQ(Slurp(doc().DataPath()), "0001ALPHA 0002BETA  0003GAMMA ");
}

TEST_F(Document, CountsAndTestCaseChecks) {
    OpenPlain(PlainLayout(), "0001ALPHA 0002BETA  0003GAMMA ");
    NewRecord(0, {"4", "D"});
    Delete(4);  // added and deleted again: counts nowhere
    Set(1, 2, "X");
    Delete(2);
    int U, A, D, I;
    doc().CountChanges(&U, &A, &D, &I);
    // Record 1 is the update and record 2 the deletion. Four records are in the list and two of
    // them are marked deleted, so ALPHA and GAMMA are the two live ones.
    EXPECT_EQ(U, 1);
    EXPECT_EQ(A, 0);
    EXPECT_EQ(D, 1);
    EXPECT_EQ(I, 0);
    EXPECT_EQ(doc().CountLiveRecords(), 2);
    EXPECT_EQ(doc().TestcaseSave(1, 0), editor::kOutOfRange);
}

// A frame that records what the document hands it.
class FakeFrame : public editor::FrameServices {
  public:
    // Texts are appended and not overwritten, so a test can check how many were sent and in which
    // order.
    void SetPaneText(int pane, const std::string& text) override { panes.emplace_back(pane, text); }
    // Keeps just the latest list, which is what the menu would show after an update.
    void SetRecentFileEntries(const std::vector<std::pair<int, std::string>>& e) override {
        entries = e;
    }
    // Notes the folder asked for, which is why that field is mutable in a const method. The byte
    // count is filled in even when the result says it is not known, so the caller has to go by the
    // result.
    bool FreeSpace(const std::string& folder, uint64_t* bytes) const override {
        asked = folder;
        *bytes = free;
        return known;
    }
    std::vector<std::pair<int, std::string>> panes, entries;
    uint64_t free = 0;
    bool known = true;
    mutable std::string asked;
};

TEST(DocumentServices, ErrorsGoWhereTheirTableSays) {
    plat::ScriptedMessagePresenter boxes;
    // Declared after the presenter it refers to, so at the end of the test it is undone while that
    // object still exists.
    plat::ScopedMessagePresenter scope(&boxes);
    FakeFrame frame;
    editor::CMainDoc doc(&frame);
    // A null box or pane means that nothing may be shown there; number 2 has neither and must pass
    // in silence.
    struct Case {
        int number;
        const char* trace;
        const char* box;
        const char* pane;
    };
    // The number shown is not the number passed in: 8 becomes 20019, 505 becomes 20030 and -3
    // becomes 72003. The error table decides both this number and the place where the text goes.
    const Case cases[] = {
        {8, "", nullptr, "20019:First record."},
        {2, "", nullptr, nullptr},
        {302, "", "20001:Insufficient memory", nullptr},
        {505, "", "20030:Internal file access error.", nullptr},
        {801, "\nInternal processX", "20015:", nullptr},
        {-3, "", "72003:", nullptr},
        {408, "", nullptr,
         "60008:Numeric value conversion error. A non-numeric value was specified."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        boxes.clear();
        frame.panes.clear();
        EXPECT_EQ(doc.ShowError(c.number, c.trace), 1);
        ASSERT_EQ(boxes.count(), c.box ? 1u : 0u);
        ASSERT_EQ(frame.panes.size(), c.pane ? 1u : 0u);
        if (c.box) {
            // Searching backwards from position 0 can match at the start alone, so this tests what
            // the text begins with. The trace may follow anywhere; an empty one is found in any
            // text.
            EXPECT_EQ(boxes.shown()[0].text.rfind(c.box, 0), 0u) << boxes.shown()[0].text;
            EXPECT_NE(boxes.shown()[0].text.find(c.trace), std::string::npos);
        }
        if (c.pane) {
            EXPECT_EQ(frame.panes[0], std::make_pair(4, std::string(c.pane)));
        }
    }

    // Record-access failures: group 72 under its own caption with the
    // exclamation icon, other groups under the editor's caption, no icon.
    boxes.clear();
    // The shown number is the group times 1000 plus the error without its sign: 72 and -3 give
    // 72003, 20 and 45 give 20045.
    doc.ShowFileAccessError(72, -3, "\n    extra");
    doc.ShowFileAccessError(20, 45, "");
    ASSERT_EQ(boxes.count(), 2u);
    const auto shown = boxes.shown();
    EXPECT_EQ(shown[0].caption, "COBOL file access");
    EXPECT_EQ(shown[0].style, plat::kMbOk | plat::kMbIconExclamation);
    EXPECT_EQ(shown[0].text.rfind("72003:", 0), 0u);
    // The extra text is 10 characters long, a line break, four blanks and five letters, and has to
    // end the message unchanged.
    EXPECT_EQ(shown[0].text.substr(shown[0].text.size() - 10), "\n    extra");
    EXPECT_NE(shown[1].caption, "COBOL file access");
    EXPECT_EQ(shown[1].style, plat::kMbOk);
    EXPECT_EQ(shown[1].text, "20045:Data generation failure.");
}

TEST(DocumentServices, ConversionMessagesGoToTheStatusBar) {
    FakeFrame frame;
    editor::CMainDoc doc(&frame);
    EXPECT_EQ(doc.ShowConvError(420), 1);
    EXPECT_EQ(doc.ShowConvError(9), 1);
    EXPECT_EQ(doc.ShowConvError(33), 1);
    // Three calls send four texts, since "Ready" is put in the status bar between two of the
    // messages. The exact count shows that nothing else was sent.
    ASSERT_EQ(frame.panes.size(), 4u);
    EXPECT_EQ(frame.panes[0].second, "60020:Numeric value conversion error.");
    EXPECT_EQ(frame.panes[1].second, "20020:Last record.");
    EXPECT_EQ(frame.panes[2].second, "Ready");
    EXPECT_EQ(frame.panes[3].second.rfind("20033:", 0), 0u);
}

TEST(DocumentServices, DiskSpaceCountsInSixtyFourBits) {
    plat::ScriptedMessagePresenter boxes;
    plat::ScopedMessagePresenter scope(&boxes);
    FakeFrame frame;
    editor::CMainDoc doc(&frame);
    // The free space is asked for the folder of the data file; the last check of the test confirms
    // that this path reached the frame.
    std::strcpy(doc.Context()->recentFolder1, "/data/files");
    doc.Context()->organization = ORG_SEQUENTIAL;
    doc.Context()->recordLength = 200;
    struct Case {
        int organization, recordFormat;
        int64_t count;
        uint64_t free;
        bool known;
        int result;
    };
    // The need is the count times the record length. 30,000,000 records of 200 bytes need
    // 6,000,000,000; cut to 32 bits that would be 1,705,032,704 and would wrongly fit in the
    // 5,000,000,000 free. With variable records 1000 times 208 is 208,000, and exactly that much
    // is enough. Line-sequential records count for more than their 200 bytes too, as 201,999 is
    // refused.
    const Case cases[] = {
        {ORG_SEQUENTIAL, 0, 30000000, 5000000000ull, true,
         0},  // 6,000,000,000 bytes: above 32 bits
        {ORG_SEQUENTIAL, 0, 20000000, 5000000000ull, true, 1},
        {ORG_SEQUENTIAL, 1, 1000, 203000, true, 0},  // 8 more per variable record
        {ORG_SEQUENTIAL, 1, 1000, 208000, true, 1},
        {ORG_LINE_SEQUENTIAL, 0, 1000, 201999, true, 0},
        {ORG_INDEXED, 0, 1000000, 0, true, 1},
        {ORG_SEQUENTIAL, 0, 1000, 0, false, 1},  // free space unknown: no check
        {ORG_SEQUENTIAL, 0, 0, 0, true, 1},
    };
    for (const Case& c : cases) {
        doc.Context()->organization = c.organization;
        doc.Context()->recordFormat = c.recordFormat;
        frame.free = c.free;
        frame.known = c.known;
        boxes.clear();
        EXPECT_EQ(doc.CheckDiskSpace(c.count), c.result) << c.count << " " << c.free;
        // A refusal shows one message and a pass shows none, also when the check is skipped.
        EXPECT_EQ(boxes.count(), c.result ? 0u : 1u);
    }
    EXPECT_EQ(frame.asked, "/data/files");
}

TEST(DocumentServices, RecentFileTexts) {
    struct Case {
        const char* folder;
        const char* file;
        const char* text;
    };
    // In a menu a single "&" marks the shortcut letter, so one that belongs to a name has to be
    // doubled. A long path keeps its first folder and the file name, with dots for what lies
    // between; a file name that is still too long is cut after 20 characters.
    const Case cases[] = {
        {"/data", "A&B.DAT", "/data/A&&B.DAT"},
        {"/home/someone/projects/payroll/2026", "EMPLOYEES.DAT", "/home/.../EMPLOYEES.DAT"},
        {"/srv/a-rather-long-folder-name-here/x", "CUSTOMERS-MASTER-FILE.DAT",
         "/srv/.../CUSTOMERS-MASTER-FIL..."},
        // Every "&" byte is doubled: no byte before it is taken for a lead byte.
        {"/data", "\x81&&.DAT", "/data/\x81&&&&.DAT"},
        {"/data/\xE6\x97\xA5", "\xE3\x81\x82&B.DAT", "/data/\xE6\x97\xA5/\xE3\x81\x82&&B.DAT"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(editor::CMainDoc::ShortenPath(c.folder, c.file), c.text) << c.folder;
    // Lengths are characters as the menu shows them (CP932 names, or UTF-8
    // ones), and a cut never falls inside a character.
    auto times = [](const std::string& s, int n) {
        std::string out;
        for (int i = 0; i < n; ++i) out += s;
        return out;
    };
    // The first is a two-byte CP932 character whose second byte, 0x5C, is also the backslash. Code
    // that looks at single bytes would take it for a path separator. The second takes three bytes
    // in UTF-8.
    const std::string so = "\x83\x5C", nichi = "\xE6\x97\xA5";
    // The first path has 3 + 20 + 1 + 5 = 29 characters, though 49 bytes. The others show the cut
    // after 20 characters of a name: "A" and 19 two-byte characters, or 20 three-byte ones,
    // followed by the dots.
    const struct {
        std::string folder, file, text;
    } characters[] = {
        // 29 characters in 49 bytes: shown whole.
        {"/d/" + times(so, 20), "A.DAT", "/d/" + times(so, 20) + "/A.DAT"},
        {"/A" + times(so, 40), "F.DAT", "/A" + times(so, 19) + ".../F.DAT"},
        {"/" + times(nichi, 40), "F.DAT", "/" + times(nichi, 20) + ".../F.DAT"},
        {"/x", times(nichi, 50), "/x/" + times(nichi, 20) + "..."},
    };
    for (const auto& c : characters)
        EXPECT_EQ(editor::CMainDoc::ShortenPath(c.folder, c.file), c.text) << c.folder.size();

    FakeFrame frame;
    editor::CMainDoc doc(&frame);
    // With no recent file the menu gets a single entry that says what the place is for.
    doc.UpdateFileMenu();
    ASSERT_EQ(frame.entries.size(), 1u);
    EXPECT_EQ(frame.entries[0], std::make_pair(32807, std::string("File list")));
    std::strcpy(doc.Context()->recentFolder1, "/data");
    std::strcpy(doc.Context()->recentFile1, "ONE.DAT");
    std::strcpy(doc.Context()->recentFolder3, "/data");
    std::strcpy(doc.Context()->recentFile3, "THREE.DAT");
    // Slot 2 is empty and is skipped, but the third file keeps its own number and command: the
    // command is 32771 plus the slot, so 32774 belongs to slot 3 although it is the second entry.
    doc.UpdateFileMenu();
    ASSERT_EQ(frame.entries.size(), 2u);
    EXPECT_EQ(frame.entries[0], std::make_pair(32772, std::string("&1 /data/ONE.DAT")));
    EXPECT_EQ(frame.entries[1], std::make_pair(32774, std::string("&3 /data/THREE.DAT")));
}

TEST_F(Document, ProbeLeavesTheWorkFileAlone) {
    OpenPlain(PlainLayout(), "0001ALPHA 0002BETA  0003GAMMA ");
    const std::string before = Slurp(work());
    EXPECT_EQ(doc().ProbeWorkFileSpace(2), 0);
    EXPECT_EQ(doc().ProbeWorkFileSpace(8), 0);
    // The very next write fails, and the probe has to report it as 505 and not as a lack of
    // records. The fault is cleared before the read fault is tried, so that the two are not mixed.
    plat::fault::fail_write_after(1);
    EXPECT_EQ(doc().ProbeWorkFileSpace(8), 505);
    plat::fault::clear();
    {
        // A work file that cannot be read whole proves nothing about the
        // space it needs: the probe fails rather than taking it for room.
        const auto fail = testsupport::FailReads::Nth(1, "WT2026Dec14120000.DT1");
        // The read fault lasts as long as the object above, up to the closing brace, and the probe
        // after the block succeeds again. The count of one shows that the probe really met the
        // fault.
        EXPECT_EQ(doc().ProbeWorkFileSpace(2), 503);
        EXPECT_EQ(fail.Failed(), 1);
    }
    EXPECT_EQ(doc().ProbeWorkFileSpace(2), 0);
    EXPECT_EQ(Slurp(work()), before);
    // A file left behind by one of the probes, including the failed ones, would make this count
    // larger than three.
    int files = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir_.str()))
        files += e.is_regular_file();
    EXPECT_EQ(files, 3) << "data file, information file and work file";
}

// A data file's work file opened: what saves killed in its folder left there
// goes (a replacement's full copy, a merge's temporary file); a save that is
// running there keeps its own.
TEST_F(Document, OpeningClearsWhatKilledSavesLeftInTheDataFolder) {
    OpenPlain(PlainLayout(), "0001ALPHA 0002BETA  0003GAMMA ");
    for (const char* name : {"RDT1A2B.TMP", ".DATA.DAT.0123abcd.tmp"}) Spit(dir_ / name, "x");
    // Begins a replacement in the same folder and keeps it open for the rest of the test. Its
    // temporary file is of the kind that gets cleared, so what saves it is that its owner is still
    // running.
    editor::FileReplacement running;
    ASSERT_TRUE(running.Begin(dir_ / "OTHER.DAT"));
    // Opens the work file that OpenPlain has already filled; the clearing happens as part of this
    // call.
    ASSERT_EQ(doc().OpenWorkFile(work()), 0);
    EXPECT_FALSE(edtest::Exists(dir_ / "RDT1A2B.TMP"));
    EXPECT_FALSE(edtest::Exists(dir_ / ".DATA.DAT.0123abcd.tmp"));
    EXPECT_TRUE(edtest::Exists(running.TempPath()));
    EXPECT_EQ(Slurp(doc().DataPath()), "0001ALPHA 0002BETA  0003GAMMA ");
    EXPECT_EQ(doc().workFile.RecordCount(), 3u);
}

TEST(DocumentServices, VersionsCompareByNumber) {
    struct Case {
        const char* a;
        const char* b;
        int sign;
    };
    // Compared as text, V10.0 would come before V4.1 and L9 after L10. The leading zero of V02.0
    // must not count, and a higher level decides when the version before it is equal or lower, as
    // in V61L00 against V60L10.
    const Case cases[] = {
        {"V10.0L10", "V4.1L10", 1},
        {"V60L10", "V60L10", 0},
        {"V50L10", "V60L10", -1},
        {"V02.0L20", "V2.0L20", 0},
        {"V61L00", "V60L10", 1},
        {"V4.1L9", "V4.1L10", -1},
        // Digits beyond any level's: a large number, never a wrapped one.
        {"V99999999999999999999999999L10", "V3.0L30", 1},
        {"V3.0L30", "V3.0L99999999999999999999999999", -1},
    };
    for (const Case& c : cases) {
        const int r = editor::CompareVersions(c.a, c.b);
        // Reduces the result to -1, 0 or 1, because the size of the number returned carries no
        // promise.
        EXPECT_EQ((r > 0) - (r < 0), c.sign) << c.a << " " << c.b;
    }
}

TEST(DocumentServices, SettingsComeFromTheRegistryAndGoBack) {
    ScratchFolder dir;
    plat::registry_set_folder(dir.str());
    const std::string key = std::string(editor::kSettingsKey) + editor::kSettingsSubkey;
    {
        // The keys are made in a block of their own, so that they are closed again before the
        // document opens the same ones.
        plat::RegKey k;
        ASSERT_EQ(plat::reg_create_key(plat::RegRoot::CurrentUser, key, k), 0u);
        plat::reg_set_string(k, "WorkFolderPath", "/work/folder");
        plat::reg_set_string(k, "EDITMODE", "2");
        plat::reg_set_string(k, "DefaultWord", "");  // empty: the default goes back
        plat::reg_set_string(k, "DataFile1", std::string(300, 'x'));  // too long: the default stays
        plat::RegKey m;
        ASSERT_EQ(plat::reg_create_key(plat::RegRoot::LocalMachine, "SOFTWARE\\Vantrel\\COBOL", m),
                  0u);
        plat::reg_set_string(m, "RTS_CurrentVersion", "V100L10");
    }
    {
        // The block ends the document's life on purpose: its settings are written back when it is
        // destroyed, and no save is called here. The checks below read what that left in the
        // registry.
        editor::CMainDoc doc;
        doc.LoadSettings();
        tagDATAFILE_INF* c = doc.Context();
        EXPECT_STREQ(c->workFolder, "/work/folder");
        EXPECT_STREQ(c->backupFolder, "/work/folder");  // missing: the work folder
        EXPECT_EQ(c->EDITMODE, 2);
        EXPECT_EQ(c->DefaultWord, 1);
        EXPECT_STREQ(c->recentFile1, "");
        EXPECT_STRNE(c->editorName, "NOTEPAD.EXE");
        // V100 counts as at least V60 because the versions are compared by number; compared as
        // text it would come out lower.
        EXPECT_EQ(c->runTimeV60, 1);
        std::strcpy(c->recentFile1, "LAST.DAT");
        doc.print.PrnBlankTop = 30;
    }
    plat::RegKey k;
    ASSERT_EQ(plat::reg_open_key(plat::RegRoot::CurrentUser, key, plat::RegAccess::Read, k), 0u);
    std::string v;
    EXPECT_EQ(plat::reg_get_string(k, "DefaultWord", v), 0u);
    EXPECT_EQ(v, "1");
    EXPECT_EQ(plat::reg_get_string(k, "DataFile1", v), 0u);
    EXPECT_EQ(v, "LAST.DAT");
    EXPECT_EQ(plat::reg_get_string(k, "PrnBlankTop", v), 0u);
    EXPECT_EQ(v, "30");
    EXPECT_EQ(plat::reg_get_string(k, "PrnLimitCheckFlg", v), 0u);
    EXPECT_EQ(v, "1");
    EXPECT_NE(plat::reg_get_string(k, "BackUpFolderPath", v), 0u);
    plat::registry_set_folder("");
}

// A number setting outside the values its dialog accepts, or past 32 bits,
// keeps its default (written back), never a wrapped or cut number.
TEST(DocumentServices, NumberSettingsOutsideTheirRangeKeepTheDefault) {
    const std::string key = std::string(editor::kSettingsKey) + editor::kSettingsSubkey;
    // 32768 is one more than the largest column width, and 2147483648 is one more than a signed
    // 32-bit number can hold. 4294967306 is 2 to the power of 32 plus 10: cut to 32 bits it would
    // become 10 and pass for an ordinary setting.
    const char* const bad[] = {"-2", "32768", "300000000", "2147483648", "4294967306"};
    for (const char* text : bad) {
        ScratchFolder dir;
        plat::registry_set_folder(dir.str());
        {
            plat::RegKey k;
            ASSERT_EQ(plat::reg_create_key(plat::RegRoot::CurrentUser, key, k), 0u);
            for (const char* name : {"ColumnWidth", "PrnBlankTop", "EDITMODE"})
                plat::reg_set_string(k, name, text);
        }
        {
            editor::CMainDoc doc;
            doc.LoadSettings();
            EXPECT_EQ(doc.Context()->ColumnWidth, 0) << text;
            EXPECT_EQ(doc.print.PrnBlankTop, 25) << text;
            EXPECT_EQ(doc.Context()->EDITMODE, 1) << text;
        }
        plat::RegKey k;
        ASSERT_EQ(plat::reg_open_key(plat::RegRoot::CurrentUser, key, plat::RegAccess::Read, k),
                  0u);
        for (const char* name : {"ColumnWidth", "PrnBlankTop", "EDITMODE"}) {
            std::string v;
            EXPECT_EQ(plat::reg_get_string(k, name, v), 0u);
            // The first letter of the name picks the default expected: C for ColumnWidth, P for
            // PrnBlankTop, and EDITMODE for the rest.
            EXPECT_EQ(v, name[0] == 'C' ? "0" : name[0] == 'P' ? "25" : "1") << name << " " << text;
        }
        plat::registry_set_folder("");
    }
    // The edges of the ranges are taken as they stand.
    ScratchFolder dir;
    plat::registry_set_folder(dir.str());
    {
        plat::RegKey k;
        ASSERT_EQ(plat::reg_create_key(plat::RegRoot::CurrentUser, key, k), 0u);
        plat::reg_set_string(k, "ColumnWidth", "32767");
        plat::reg_set_string(k, "PrnBlankTop", "50");
        plat::reg_set_string(k, "ColumnLength", "60");
    }
    {
        editor::CMainDoc doc;
        doc.LoadSettings();
        EXPECT_EQ(doc.Context()->ColumnWidth, 32767);
        EXPECT_EQ(doc.print.PrnBlankTop, 50);
        EXPECT_EQ(doc.Context()->ColumnLength, 60);
    }
    plat::registry_set_folder("");
    int32_t value = 7;
    // Twenty nines do not fit in 64 bits either. The call refuses the text and leaves the caller's
    // value alone, so a default put there beforehand survives.
    EXPECT_FALSE(editor::SettingNumber("99999999999999999999", 0, 1, &value));
    EXPECT_EQ(value, 7);
}

// The COBOL run time's and the include tool's version states: 2 without the
// value, 0 from the wanted level on, 1 for an older or empty one. A new
// document holds no valid keys until a keyed file's keys are checked.
TEST(DocumentServices, VersionStatesAndKeysOfANewDocument) {
    struct Case {
        const char* value;  // nullptr: not set
        int state, includeState;
    };
    // The same level is given to both products, so where the states differ it is the wanted level
    // that differs: V50L10 is enough for the include tool but too old for the run time, which is
    // satisfied by V60L10.
    for (const Case& c : {Case{nullptr, 2, 2}, Case{"", 1, 1}, Case{"V4.0L10", 1, 1},
                          Case{"V50L10", 1, 0}, Case{"V60L10", 0, 0}}) {
        SCOPED_TRACE(c.value ? c.value : "(missing)");
        ScratchFolder dir;
        plat::registry_set_folder(dir.str());
        // Without a value the keys are not created at all. An empty value is another case and
        // gives state 1, not 2.
        if (c.value) {
            plat::RegKey m, t;
            ASSERT_EQ(
                plat::reg_create_key(plat::RegRoot::LocalMachine, "SOFTWARE\\Vantrel\\COBOL", m), 0u);
            plat::reg_set_string(m, "CurrentVersion", c.value);
            ASSERT_EQ(plat::reg_create_key(plat::RegRoot::LocalMachine,
                                           "SOFTWARE\\Vantrel\\TRZ/COBOL", t),
                      0u);
            plat::reg_set_string(t, "VersionLevel", c.value);
        }
        editor::CMainDoc doc;
        EXPECT_EQ(doc.GetKeysValid(), 0);
        doc.LoadSettings();
        EXPECT_EQ(doc.runTimeState, c.state);
        EXPECT_EQ(doc.includeToolState, c.includeState);
        plat::registry_set_folder("");
    }
}

// The code-conversion library found by its key: its level decides, and
// without it the use of code conversion is switched off and stored so.
TEST(DocumentServices, CodeConversionLibraryIsProbedByItsLevel) {
    struct Case {
        const char* what;
        const char* folder;  // nullptr: no "insdir"
        const char* version;
        int ready;
        const char* found;
    };
    // The level wanted lies above V2.0L90 and is met by V2.1L00. Where the library is refused,
    // codeConverterVersion reads V2.1L00 and not the version found in the registry. The last case
    // shows that a high level does not help when the folder is missing.
    const Case cases[] = {
        {"new enough", "/opt/tranzo", "V2.1L00", 1, "V2.1L00"},
        {"later by number", "/opt/tranzo", "V10.0L10", 1, "V10.0L10"},
        {"older", "/opt/tranzo", "V2.0L90", 0, "V2.1L00"},
        {"without its folder", nullptr, "V3.0L00", 0, "V2.1L00"},
    };
    const std::string key = std::string(editor::kSettingsKey) + editor::kSettingsSubkey;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The distance of c from the start of the table is the case's index and gives each case
        // its own folder. It works because c is a reference into the array; a copy would break it.
        ScratchFolder dir(std::to_string(&c - cases));
        plat::registry_set_folder(dir.str());
        {
            plat::RegKey k, m;
            ASSERT_EQ(plat::reg_create_key(plat::RegRoot::CurrentUser, key, k), 0u);
            // The setting starts switched on, so a stored 0 at the end shows that it was switched
            // off and not merely left at a default.
            plat::reg_set_string(k, "TranzoUse", "1");
            ASSERT_EQ(plat::reg_create_key(plat::RegRoot::LocalMachine,
                                           "SOFTWARE\\Vantrel\\TRANZO\\Tranzo", m),
                      0u);
            if (c.folder) plat::reg_set_string(m, "insdir", c.folder);
            plat::reg_set_string(m, "ver", c.version);
        }
        {
            editor::CMainDoc doc;
            doc.LoadSettings();
            EXPECT_EQ(doc.codeConverterReady, c.ready);
            EXPECT_EQ(doc.subDocument.codeConverterVersion, c.found);
            EXPECT_EQ(doc.Context()->TranzoUse, c.ready);
        }
        plat::RegKey k;
        ASSERT_EQ(plat::reg_open_key(plat::RegRoot::CurrentUser, key, plat::RegAccess::Read, k),
                  0u);
        std::string v;
        EXPECT_EQ(plat::reg_get_string(k, "TranzoUse", v), 0u);
        EXPECT_EQ(v, c.ready ? "1" : "0");
        plat::registry_set_folder("");
    }
}

// Settings values go to the hive asked for, and the context copies back whole.
TEST(DocumentServices, SettingsStringsAndContextCopies) {
    ScratchFolder dir;
    plat::registry_set_folder(dir.str());
    editor::CMainDoc doc;
    // The first argument picks the hive: 1 is the machine's and 0 the user's. The value written
    // here must not be found through the other one.
    EXPECT_EQ(doc.SetRegString(1, "Probe", "machine"), 0);
    char buffer[16] = {};
    EXPECT_EQ(doc.GetRegString(1, "Probe", buffer, sizeof buffer), 0);
    EXPECT_STREQ(buffer, "machine");
    EXPECT_LT(doc.GetRegString(0, "Probe", buffer, sizeof buffer), 0);  // not in the user's hive
    EXPECT_EQ(doc.SetRegString(0, "Probe", "a longer text than fits"), 0);
    // The text is longer than the 16 bytes of the buffer, and the call answers with 2. That
    // differs from a value that is missing, for which the result is negative.
    EXPECT_EQ(doc.GetRegString(0, "Probe", buffer, sizeof buffer), 2);
    plat::registry_set_folder("");

    tagDATAFILE_INF copy;
    doc.GetSettings(&copy);
    copy.EDITMODE = EDIT_MODE_ADD;
    copy.organization = ORG_RELATIVE;
    doc.SetSettings(copy);
    EXPECT_EQ(doc.GetEditMode(), EDIT_MODE_ADD);
    EXPECT_EQ(doc.GetFileOrg(), ORG_RELATIVE);
    // The copy carries the pointer to the record area, not the area itself. It stays the
    // document's property, and a copy must not be used once the document is gone.
    EXPECT_EQ(doc.GetRecordBuffer(), copy.recordBuffer);  // the areas stay the document's
}

// The application's printer settings and the data view's input field, as
// the window program keeps them.
class PrinterFrame : public editor::FrameServices {
  public:
    // Like its neighbour for the saved settings, this leaves the caller's mode untouched when it
    // answers false, so what the caller put there stands.
    bool DefaultPrinterDeviceMode(editor::PrinterDeviceMode* mode) const override {
        if (!printer) return false;
        *mode = defaultMode;
        return true;
    }
    bool SavedPrinterDeviceMode(editor::PrinterDeviceMode* mode) const override {
        if (!saved) return false;
        *mode = savedMode;
        return true;
    }
    // Counts the calls as well as keeping the mode, so that a test can tell settings that were
    // left alone from settings that were written again with the same value.
    void SetCurrentPrinterDeviceMode(const editor::PrinterDeviceMode& mode) override {
        current = mode;
        ++changes;
    }
    void SelectInputFieldText(int start, int end) override { selections.emplace_back(start, end); }
    bool printer = true, saved = true;
    // The three modes begin with different bytes, so a check can tell which one ended up where.
    editor::PrinterDeviceMode defaultMode{{'L', 'P', 1}}, savedMode{{'S', 'V', 2}};
    editor::PrinterDeviceMode current{{'C', 'U', 3}};
    int changes = 0;
    std::vector<std::pair<int, int>> selections;
};

// The document starts with the default printer's settings; when it goes,
// the settings the application saved become current again, whatever the
// print setup changed in the document meanwhile.
TEST(DocumentServices, PrinterSettingsAreTakenAndPutBack) {
    struct Case {
        bool printer, saved;
    };
    // The four combinations of having a default printer and having saved settings; what happens at
    // the start must not depend on what happens at the end.
    for (const Case c :
         {Case{true, true}, Case{false, true}, Case{true, false}, Case{false, false}}) {
        SCOPED_TRACE(testing::Message() << "printer " << c.printer << ", saved " << c.saved);
        PrinterFrame frame;
        frame.printer = c.printer;
        frame.saved = c.saved;
        const editor::PrinterDeviceMode before = frame.current;
        {
            editor::CMainDoc doc(&frame);
            EXPECT_EQ(doc.PrinterMode(),
                      c.printer ? frame.defaultMode : editor::PrinterDeviceMode{});
            // Stands for a change made in the print setup. It stays inside the document: no change
            // has reached the frame while the document lives, and the value must not appear in it
            // afterwards.
            doc.PrinterMode() = editor::PrinterDeviceMode{{'N', 'E', 'W'}};
            EXPECT_EQ(frame.changes, 0);
        }
        // Read after the block, when the document is gone. Without saved settings the frame keeps
        // what it had and is not called at all.
        EXPECT_EQ(frame.current, c.saved ? frame.savedMode : before);
        EXPECT_EQ(frame.changes, c.saved ? 1 : 0);
    }
}

// Entering a record selects the input field's whole text only with Select
// All Data on and the record format shown.
TEST(DocumentServices, SelectAllOnEntryFollowsTheSettingAndTheFormat) {
    struct Case {
        int allSelEdit, viewMode;
        bool selects;
    };
    // The setting is taken as on for 3 as well as for 1. It has no effect in the table view, with
    // no view, or with a view mode of 0.
    const Case cases[] = {
        {1, VIEW_MODE_RECORD, true},
        {3, VIEW_MODE_RECORD, true},
        {0, VIEW_MODE_RECORD, false},
        {1, VIEW_MODE_TABLE, false},
        {1, VIEW_MODE_NONE, false},
        {0, VIEW_MODE_TABLE, false},
        {1, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "setting " << c.allSelEdit << ", view " << c.viewMode);
        PrinterFrame frame;
        frame.saved = false;
        editor::CMainDoc doc(&frame);
        doc.subDocument.allSelEdit = c.allSelEdit;
        doc.SetViewMode(c.viewMode);
        doc.subDocument.SelectAllOnEntry(*doc.Context());
        if (c.selects) {
            // From 0 to -1 is the Windows way to name the whole text of an input field, whatever
            // its length. One entry means it was selected once.
            EXPECT_EQ(frame.selections, (std::vector<std::pair<int, int>>{{0, -1}}));
        } else {
            EXPECT_TRUE(frame.selections.empty());
        }
    }
    editor::ClSubDoc alone;  // no frame: nothing to select in
    alone.allSelEdit = 1;
    tagDATAFILE_INF settings{};
    settings.viewMode = VIEW_MODE_RECORD;
    alone.SelectAllOnEntry(settings);
}

// Every character 7 pixels wide and 13 high; "M" 9 wide.
class FakeMetrics : public editor::TextMetrics {
  public:
    // Also checks the font at each measurement. The width of "M" is made different from the rest
    // so that the results show which rule was used: widths counted in characters use 9, measured
    // texts use 7.
    Size Measure(const editor::FontDesc& font, const std::string& text) const override {
        EXPECT_EQ(font.face, "MS Sans Serif");
        if (text == "M") return {9, 13};
        return {static_cast<int>(text.size()) * 7, text.empty() ? 0 : 13};
    }
};

class SizedFrame : public editor::FrameServices {
  public:
    // Hands out sizes that the test changes between cases, so one document can be asked about many
    // window sizes.
    bool TableViewSize(int* width, int* height) const override {
        *width = width_;
        *height = height_;
        return true;
    }
    int VerticalScrollBarWidth() const override { return 17; }
    int width_ = 0, height_ = 0;
};

TEST(DocumentServices, ColumnWidthsFollowTheDisplayFont) {
    SizedFrame frame;
    editor::CMainDoc doc(&frame);
    FakeMetrics metrics;
    // 20 is the height used until there is something to measure. Setting the metrics is not
    // enough: with no label in the list the height stays the same, while the character width is
    // already taken from "M".
    EXPECT_EQ(doc.GetLineHeight(), 20);  // before any measurement
    doc.SetTextMetrics(&metrics);
    doc.CalcColumnWidths();
    EXPECT_EQ(doc.GetLineHeight(), 20);  // no label
    EXPECT_EQ(doc.GetCharWidth(), 9);

    struct Label {
        const char* name;
        const char* type;
        int dispLength;
        int dataItem;
    };
    // Name wider than the value; value wider than the name; attribute text widest; a group.
    for (const Label& l : {Label{"CUSTOMER-NAME", "X(2)", 2, 1}, Label{"ID", "9(4)", 10, 1},
                           Label{"N", "S9(3) COMP-3", 1, 1}, Label{"GROUP", "", 30, 0}}) {
        // The labels are made by hand with the fields the width depends on, so the test needs no
        // layout or data file.
        auto label = std::make_unique<editor::ClLabel>();
        label->name = l.name;
        label->typeText = l.type;
        label->dispLength = l.dispLength;
        label->isDataItem = l.dataItem;
        doc.labels.Append(std::move(label));
    }
    doc.CalcColumnWidths();
    // The widest of three texts decides, plus 8 pixels. Here the 13 letters of the name at 7 give
    // 91 against 2 value characters at 9, so 99. Label 3 is decided by its 12-character type text,
    // 84 plus 8. Numbers outside the list, 0 and 5, give 0.
    EXPECT_EQ(doc.GetItemColumnWidth(1), 13 * 7 + 8);
    EXPECT_EQ(doc.GetItemColumnWidth(2), 10 * 9 + 8);
    EXPECT_EQ(doc.GetItemColumnWidth(3), 12 * 7 + 8);
    EXPECT_EQ(doc.GetItemColumnWidth(4), 30 * 9 + 8);
    EXPECT_EQ(doc.GetItemColumnWidth(0), 0);
    EXPECT_EQ(doc.GetItemColumnWidth(5), 0);
    EXPECT_EQ(doc.GetLineHeight(), 13 + 8);
    // A column limit of 5 characters caps every width at 5 "M"s.
    doc.Context()->ColumnWidth = 5;
    doc.CalcColumnWidths();
    // The limit counts in widths of "M": 5 times 9 plus 8 is 53, well under the 99 of before.
    EXPECT_EQ(doc.GetItemColumnWidth(1), 5 * 9 + 8);
    // The sheet's largest limit caps nothing here; a negative one never
    // makes a column negative.
    for (int limit : {32767, -2}) {
        doc.Context()->ColumnWidth = limit;
        doc.CalcColumnWidths();
        EXPECT_EQ(doc.GetItemColumnWidth(1), 13 * 7 + 8) << limit;
    }
    // The limit of 5 is in force again for the grid cases. The expected 102 pixels for label 2
    // show that the grid's column does not follow it.
    doc.Context()->ColumnWidth = 5;
    doc.CalcColumnWidths();

    // The grid's column: the value's width, at most the view's (less the scroll
    // bar when four lines of 21 pixels do not fit).
    struct Case {
        int width, height, label, expected;
    };
    // Label 2 needs 10 times 9 plus 12, or 102 pixels. A view 84 high is already too low for four
    // lines of 21, so 17 comes off the 60. In a view 10 wide that would go below zero, and the
    // width stays at 10. The group, label 4, has no column.
    for (const Case& c : {Case{500, 400, 2, 10 * 9 + 12}, Case{60, 400, 2, 60},
                          Case{60, 84, 2, 60 - 17}, Case{10, 10, 2, 10}, Case{500, 400, 4, 0}}) {
        frame.width_ = c.width;
        frame.height_ = c.height;
        EXPECT_EQ(doc.GetColumnWidth(*doc.labels.GetByNo(c.label)), c.expected)
            << c.width << "x" << c.height << " label " << c.label;
    }
}

// ---- COBOL files written and read back by GnuCOBOL ----

using edtest::HaveCobol;
using edtest::RunCobol;

// Compiled into the writer and the reader alike, so both see the same record: 4 + 3 + 2 + 2 + 3 +
// 6 = 20 bytes, with five packed digits and a sign in 3 bytes. CobolLayout describes the same
// bytes and must be changed together with it.
const char* kRecord = R"(
       01 R.
           05 RID  PIC 9(4).
           05 AMT  PIC S9(5) COMP-3.
           05 CNT  PIC S9(4) COMP.
           05 N5   PIC S9(4) COMP-5.
           05 ZD   PIC S9(3).
           05 NM   PIC X(6).
)";

// Puts a whole program together in fixed format, where the blanks at the start of a line are part
// of the syntax. The file name has no folder, so the program has to run in the scratch folder to
// meet DATA.DAT. extraData goes in behind the end-of-file flag and must be complete entries.
std::string Program(const std::string& name, const std::string& org, const std::string& body,
                    const std::string& extraData = "") {
    return "       IDENTIFICATION DIVISION.\n       PROGRAM-ID. " + name +
           ".\n       ENVIRONMENT DIVISION.\n       INPUT-OUTPUT SECTION.\n       FILE-CONTROL.\n"
           "           SELECT F ASSIGN TO \"DATA.DAT\"\n               ORGANIZATION " +
           org + ".\n       DATA DIVISION.\n       FILE SECTION.\n       FD F." + kRecord +
           "       WORKING-STORAGE SECTION.\n       01 EOF PIC X VALUE 'N'.\n" + extraData +
           "       PROCEDURE DIVISION.\n" + body + "           STOP RUN.\n";
}

// The three records cover negative, positive and zero values in each numeric format. The expected
// outputs of the tests below repeat the values that were not edited, so a change here has to be
// carried there.
const char* kWriterBody = R"(           OPEN OUTPUT F.
           MOVE 1 TO RID. MOVE -123 TO AMT. MOVE 45 TO CNT.
           MOVE -7 TO N5. MOVE -12 TO ZD. MOVE "ALPHA" TO NM.
           WRITE R.
           MOVE 2 TO RID. MOVE 500 TO AMT. MOVE -1 TO CNT.
           MOVE 300 TO N5. MOVE 99 TO ZD. MOVE "BETA" TO NM.
           WRITE R.
           MOVE 3 TO RID. MOVE 0 TO AMT. MOVE 0 TO CNT.
           MOVE 0 TO N5. MOVE 0 TO ZD. MOVE "GAMMA" TO NM.
           WRITE R.
           CLOSE F.
)";

// Edited fields with a place for the sign in front: a minus or a blank, then all digits. That is
// why 45 is read back as a blank and 0045.
const char* kReaderData = R"(       01 E5 PIC -9(5).
       01 E4 PIC -9(4).
       01 E3 PIC -9(3).
)";

// Prints a record as one line with bars between the items. The numbers are moved to the edited
// fields first, so the packed and binary ones come out readable; the name is printed with its
// trailing blanks, which the expected texts contain.
const char* kReaderBody = R"(           OPEN INPUT F.
           PERFORM UNTIL EOF = 'Y'
             READ F AT END MOVE 'Y' TO EOF
             NOT AT END
               MOVE AMT TO E5
               DISPLAY RID "|" E5 "|" WITH NO ADVANCING
               MOVE CNT TO E4
               DISPLAY E4 "|" WITH NO ADVANCING
               MOVE N5 TO E4
               DISPLAY E4 "|" WITH NO ADVANCING
               MOVE ZD TO E3
               DISPLAY E3 "|" NM
             END-READ
           END-PERFORM.
           CLOSE F.
)";

// The offsets run on without a gap: 4 + 3 is 7, + 2 is 9, + 2 is 11, + 3 is 14, + 6 is 20. Only ID
// differs in name from the COBOL record; the tests address items by number. The group has no
// label, so AMT is item 2 and NM item 6.
Record CobolLayout() {
    return Record{20,
                  {{1, 1, "R", ' ', 'F', false, true, 0, 20, 0, 20},
                   {2, 5, "ID", ' ', 'Q', false, false, 0, 4, 0, 4},
                   {3, 5, "AMT", 'S', 'W', false, false, 0, 5, 4, 3},
                   {4, 5, "CNT", 'S', 'T', false, false, 0, 4, 7, 2},
                   {5, 5, "N5", 'S', 'Y', false, false, 0, 4, 9, 2},
                   {6, 5, "ZD", 'S', 'Q', false, false, 0, 3, 11, 3},
                   {7, 5, "NM", ' ', 'B', false, false, 0, 6, 14, 6}},
                  {}};
}

TEST_F(Document, CobolFilesRoundTripThroughGnuCobol) {
    if (!HaveCobol()) GTEST_SKIP() << "GnuCOBOL (cobc) is not installed";
    // The record-access library finds the run time's file manager through
    // the registry.
    if (!edtest::UseBuiltFileManager(dir_ / "reg")) GTEST_SKIP() << edtest::kNoFileManager;
    struct Case {
        const char* org;
        int organization;
    };
    for (const Case& c :
         {Case{"SEQUENTIAL", ORG_SEQUENTIAL}, Case{"LINE SEQUENTIAL", ORG_LINE_SEQUENTIAL}}) {
        SCOPED_TRACE(c.org);
        std::filesystem::remove(doc().DataPath());
        std::filesystem::remove(doc().DataPath() + ".bak");
        ASSERT_TRUE(RunCobol(dir_.str(), "w", Program("W", c.org, kWriterBody)))
            << Slurp(dir_ / "w.err");
        const std::string original = Slurp(doc().DataPath());
        ctx()->organization = c.organization;
        ctx()->AccessMode = 0;
        ctx()->BackupFlag = 1;
        Analyse(CobolLayout());
        ASSERT_EQ(LICobInit(ctx()), 0);
        // The low bits name the organization: 0 for sequential and 1 for line-sequential here,
        // with 2 for relative and 4 for indexed files in the tests below.
        const uint8_t readFlags =
            static_cast<uint8_t>((c.organization == ORG_SEQUENTIAL ? 0 : 1) | (1 << 5));
        // The result is the number of records read, three here. The work file is now filled, which
        // Load needs.
        ASSERT_EQ(
            LICobRead(ctx(), readFlags, 1, 0, 20, 0, doc().DataPath().c_str(), work().c_str()), 3)
            << ctx()->messageText;
        Load();
        EXPECT_EQ(std::string(doc().records.GetByNo(2)->cells.FindByItemNo(2)->GetDispText()),
                  "+00500");
        Set(2, 2, "-4321");  // AMT
        Set(2, 3, "77");     // CNT
        Set(1, 4, "-300");   // N5
        Delete(3);
        // The append comes first and does not move the others, so the insert at 2 still lands
        // between the first two records. With record 3 deleted the saved order is 1, 5, 2, 9.
        NewRecord(0, {"9", "1", "-2", "3", "-4", "OMEGA"});
        NewRecord(2, {"5", "-99999", "9999", "-9999", "-999", "INS"});
        ASSERT_EQ(doc().SaveData(), 0);
        ASSERT_EQ(doc().DataFileSave(), 0) << ctx()->messageText;
        LICobTerm(ctx());
        EXPECT_EQ(Slurp(doc().DataPath() + ".bak"), original);

        // GnuCOBOL itself reads the saved file, so the packed, binary and zoned values are judged
        // by another program and not by the code that wrote them.
        ASSERT_TRUE(RunCobol(dir_.str(), "r", Program("R", c.org, kReaderBody, kReaderData)))
            << Slurp(dir_ / "r.err");
        EXPECT_EQ(Slurp(dir_ / "r.out"),
                  "0001|-00123| 0045|-0300|-012|ALPHA \n"
                  "0005|-99999| 9999|-9999|-999|INS   \n"
                  "0002|-04321| 0077| 0300| 099|BETA  \n"
                  "0009| 00001|-0002| 0003|-004|OMEGA \n");
        // The next turn analyses the layout again in the same context, so the analysis of this one
        // is ended first.
        LGTrmAna(ctx());
    }
    plat::registry_set_folder("");
}

// A COBOL save that cannot put the new file in the data file's place (a
// read-only data file here) leaves the file as it was and says why, with the
// system's own reason.
TEST_F(Document, ASaveThatCannotReplaceTheDataFileSaysWhy) {
    if (!edtest::UseBuiltFileManager(dir_ / "reg")) GTEST_SKIP() << edtest::kNoFileManager;
    const std::string original = "0001ALPHA 0002BETA  ";
    ctx()->AccessMode = 0;
    Spit(doc().DataPath(), original);
    Analyse(PlainLayout());
    ASSERT_EQ(LICobInit(ctx()), 0);
    ASSERT_EQ(LICobRead(ctx(), 1 << 5, 1, 0, 10, 0, doc().DataPath().c_str(), work().c_str()), 2)
        << ctx()->messageText;
    Load();
    Set(2, 2, "GAMMA");
    ASSERT_EQ(doc().SaveData(), 0);
    // Set after the file has been read and the edit stored, so that the replacement at the end of
    // the save is what meets it.
    ASSERT_TRUE(plat::set_read_only(doc().DataPath(), true));
    EXPECT_LT(doc().DataFileSave(), 0);
    // Made writable again before the checks, so that the folder can be cleared even if one of them
    // fails.
    plat::set_read_only(doc().DataPath(), false);
    EXPECT_EQ(Slurp(doc().DataPath()), original);
    ASSERT_EQ(boxes_.count(), 1u);
    const std::string text = boxes_.shown()[0].text;
    EXPECT_NE(text.find("Cannot replace the data file with the saved data."), std::string::npos)
        << text;
    // Code 5 is the Windows error for access denied. Its text is fetched from the platform layer
    // and not spelled out, since its wording depends on the system.
    EXPECT_NE(text.find("Error code 5 (" + plat::error_text(5) + ")"), std::string::npos) << text;
    LICobTerm(ctx());
    plat::registry_set_folder("");
}

// Records inserted, copied and appended in the editor keep their places in
// the saved file, on each road a save takes: the plain writer and the
// record-access library's writers of sequential and line-sequential files.
// The saved file is read back record by record.
TEST_F(Document, NewRecordsKeepTheirPlacesInTheSavedFile) {
    struct Road {
        const char* what;
        int organization;  // -1: plain file, binary access
    };
    // Each edit: 'I' insert before record n, 'C' copy record from to n (0 =
    // the end) count times, 'A' append; new records get the ID given.
    struct Edit {
        char kind;
        int n, from, count;
        const char* id;
    };
    struct Case {
        const char* what;
        std::vector<Edit> edits;
        const char* ids;
    };
    // Positions are those of the list at the moment of the edit. In the third case the insert at 1
    // moves the others down, so record 10 is 0009 and record 4 is 0003, which is the one copied to
    // the end.
    const Case cases[] = {
        {"inserted before record 5",
         {{'I', 5, 0, 1, "0050"}},
         "0001 0002 0003 0004 0050 0005 0006 0007 0008 0009"},
        {"inserted at 5, record 2 copied twice to 8",
         {{'I', 5, 0, 1, "0050"}, {'C', 8, 2, 2, nullptr}},
         "0001 0002 0003 0004 0050 0005 0006 0002 0002 0007 0008 0009"},
        {"inserted first and before the last, record 4 copied to the end",
         {{'I', 1, 0, 1, "0010"}, {'I', 10, 0, 1, "0099"}, {'C', 0, 4, 1, nullptr}},
         "0010 0001 0002 0003 0004 0005 0006 0007 0008 0099 0009 0003"},
        {"appended, then inserted before record 9",
         {{'A', 0, 0, 1, "0070"}, {'I', 9, 0, 1, "0080"}},
         "0001 0002 0003 0004 0005 0006 0007 0008 0080 0009 0070"},
    };
    const Road roads[] = {{"plain, binary access", -1},
                          {"SEQUENTIAL", ORG_SEQUENTIAL},
                          {"LINE SEQUENTIAL", ORG_LINE_SEQUENTIAL}};
    // The same nine records in two forms: ten bytes each without a break, for the plain and
    // sequential roads, and with a line break behind each for the line-sequential one.
    std::string fixed, lines;
    for (int i = 1; i <= 9; ++i) {
        const std::string record = "000" + std::to_string(i) + "NAME" + std::to_string(i) + " ";
        fixed += record;
        lines += record + "\n";
    }
    const bool cobol = edtest::UseBuiltFileManager(dir_ / "reg");
    for (const Road& road : roads) {
        // A missing file manager counts as a failure here and not as a skip, and the plain road is
        // still tested.
        if (road.organization >= 0 && !cobol) {
            ADD_FAILURE() << road.what << ": " << edtest::kNoFileManager;
            continue;
        }
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(road.what) + ": " + c.what);
            docp_ = std::make_unique<editor::CMainDoc>();
            SetUp();
            ctx()->BackupFlag = 1;
            // The roads spell the extension of the backup differently, so both are removed to keep
            // one road's backup out of the next case.
            std::filesystem::remove(doc().DataPath() + ".bak");
            std::filesystem::remove(doc().DataPath() + ".BAK");
            if (road.organization < 0) {
                OpenPlain(PlainLayout(), fixed);
            } else {
                ctx()->organization = road.organization;
                ctx()->AccessMode = 0;
                Spit(doc().DataPath(), road.organization == ORG_SEQUENTIAL ? fixed : lines);
                Analyse(PlainLayout());
                ASSERT_EQ(LICobInit(ctx()), 0);
                const auto flags =
                    static_cast<uint8_t>((road.organization == ORG_SEQUENTIAL ? 0 : 1) | (1 << 5));
                ASSERT_EQ(
                    LICobRead(ctx(), flags, 1, 0, 10, 0, doc().DataPath().c_str(), work().c_str()),
                    9)
                    << ctx()->messageText;
                Load();
            }
            doc().InitRecordValues();
            for (const Edit& e : c.edits) {
                if (e.kind == 'C') {
                    // The current record's slot is the copy's source.
                    ASSERT_EQ(doc().SaveData(), 0);
                    doc().records.SetCurrentNo(e.from);
                    // CopyRecord works from the slot of the current record, so the slot is fetched
                    // after the current number has been set and before the copy.
                    ASSERT_EQ(doc().workFile.ReadRecord(static_cast<uint32_t>(e.from),
                                                        &doc().labels, &doc().records),
                              0);
                    ASSERT_EQ(doc().CopyRecord(e.n, e.count), 0);
                    continue;
                }
                // The new record becomes the current one, and the two item values set below go to
                // it. Its cells are loaded in between, because the list has just changed.
                ASSERT_EQ(e.kind == 'A' ? doc().AddRecord(1) : doc().InsertRecord(e.n, 1), 0);
                ASSERT_EQ(doc().LoadData(1, 0), 0);
                ASSERT_EQ(doc().SetCurrentItemValue(e.id, 1), 0);
                ASSERT_EQ(doc().SetCurrentItemValue("NEW", 2), 0);
            }
            ASSERT_EQ(doc().SaveData(), 0);
            ASSERT_EQ(doc().DataFileSave(), 0) << ctx()->messageText;
            if (road.organization >= 0) {
                LICobTerm(ctx());
                LGTrmAna(ctx());
            }
            // The IDs of the saved records, in file order.
            const std::string saved = Slurp(doc().DataPath());
            std::string ids;
            // A step of 0 means that the records are found by their line breaks. In a
            // line-sequential file the length of a line need not be the record length, so a fixed
            // step of 10 could drift off the IDs.
            const size_t step = road.organization == ORG_LINE_SEQUENTIAL ? 0 : 10;
            for (size_t at = 0; at + 4 <= saved.size();) {
                ids += (ids.empty() ? "" : " ") + saved.substr(at, 4);
                if (step) {
                    at += step;
                } else {
                    const size_t end = saved.find('\n', at);
                    if (end == std::string::npos) break;
                    at = end + 1;
                }
            }
            EXPECT_EQ(ids, c.ids);
        }
    }
    plat::registry_set_folder("");
}

// A sorted file rebuilt in its new order takes the data file's place; the old
// file becomes the backup. A failure at any step leaves the data file as it was.
TEST_F(Document, SortedCobolRebuildReplacesTheFileSafely) {
    if (!HaveCobol()) GTEST_SKIP() << "GnuCOBOL (cobc) is not installed";
    if (!edtest::UseBuiltFileManager(dir_ / "reg")) GTEST_SKIP() << edtest::kNoFileManager;
    ASSERT_TRUE(RunCobol(dir_.str(), "w", Program("W", "SEQUENTIAL", kWriterBody)))
        << Slurp(dir_ / "w.err");
    const std::string original = Slurp(doc().DataPath());
    // Three records of 20 bytes; the slices below depend on it.
    ASSERT_EQ(original.size(), 60u);
    const std::string reversed =
        original.substr(40, 20) + original.substr(20, 20) + original.substr(0, 20);
    struct Case {
        const char* what;
        int failRename;
        bool oldBackup;
        int result;
    };
    // The first rename moves the old file to the backup name, the second gives the new file its
    // name. If the first fails the backup is made by copying and the save still succeeds; if the
    // second fails the save ends with -23 and the old contents have to be in place.
    const Case cases[] = {
        {"no fault, an older backup replaced", 0, true, 0},
        {"the old file cannot become the backup: it is copied", 1, false, 0},
        {"the new file cannot take the name", 2, false, -23},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Spit(doc().DataPath(), original);
        std::filesystem::remove(doc().DataPath() + ".bak");
        if (c.oldBackup) Spit(doc().DataPath() + ".bak", "older");
        docp_ = std::make_unique<editor::CMainDoc>();
        SetUp();
        ctx()->BackupFlag = 1;
        Analyse(CobolLayout());
        ASSERT_EQ(LICobInit(ctx()), 0);
        ASSERT_EQ(LICobRead(ctx(), 1 << 5, 1, 0, 20, 0, doc().DataPath().c_str(), work().c_str()),
                  3);
        // The sort left the work file in the new order.
        std::string slots = Slurp(work());
        // A slot is 40 bytes, a header of 20 and the record of 20, so swapping these pieces
        // reverses the three records. Load comes afterwards, so that the list is built in the new
        // order.
        Spit(work(), slots.substr(80, 40) + slots.substr(40, 40) + slots.substr(0, 40));
        Load();
        // Set by hand because no sort was run in this document. No record has been edited, so the
        // order is the single thing there is to save.
        doc().sorted = 1;
        doc().writeSortOrder = 1;
        boxes_.clear();
        editor::fault::FailRenameAfter(c.failRename);
        EXPECT_EQ(doc().DataFileSave(), c.result);
        editor::fault::FailRenameAfter(0);
        LICobTerm(ctx());
        LGTrmAna(ctx());
        EXPECT_EQ(Slurp(doc().DataPath()), c.result == 0 ? reversed : original);
        if (c.result == 0) {
            EXPECT_EQ(Slurp(doc().DataPath() + ".bak"), original);
        }
        EXPECT_EQ(boxes_.count(), c.result == 0 ? 0u : 1u);
        // Counts other DAT files in the folder: a rebuilt file that was not moved into place or
        // removed would show up here, in the failing case too.
        int strays = 0;
        for (const auto& e : std::filesystem::directory_iterator(dir_.str()))
            strays += e.path().extension() == ".DAT" && e.path().filename() != "DATA.DAT";
        EXPECT_EQ(strays, 0);
    }
    plat::registry_set_folder("");
}

// Relative files: values changed and a record deleted in the
// editor; GnuCOBOL reads the result in key order.
TEST_F(Document, RelativeFilesRoundTripThroughGnuCobol) {
    if (!HaveCobol()) GTEST_SKIP() << "GnuCOBOL (cobc) is not installed";
    if (!edtest::UseBuiltFileManager(dir_ / "reg")) GTEST_SKIP() << edtest::kNoFileManager;
    struct Case {
        const char* clause;
        int organization, recioOrg;
        bool keyed;
    };
    const Case cases[] = {
        {"RELATIVE ACCESS SEQUENTIAL", ORG_RELATIVE, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clause);
        std::filesystem::remove(doc().DataPath());
        ASSERT_TRUE(RunCobol(dir_.str(), "w", Program("W", c.clause, kWriterBody)))
            << Slurp(dir_ / "w.err");
        const std::string original = Slurp(doc().DataPath());
        docp_ = std::make_unique<editor::CMainDoc>();
        SetUp();
        ctx()->organization = c.organization;
        ctx()->BackupFlag = 1;
        Record layout = CobolLayout();
        Spit(dir_ / "DATA.RDC",
             infofile::Build({layout}, c.keyed ? std::string("\0\0\4\0\0\0", 6) : ""));
        ASSERT_EQ(LGOpnAna(ctx(), (dir_ / "DATA.RDC").c_str(), 0), 0);
        ctx()->recordLength = ctx()->layoutRecordLength = 20;
        ASSERT_EQ(LICobInit(ctx()), 0);
        ASSERT_EQ(LICobRead(ctx(), static_cast<uint8_t>(c.recioOrg | (1 << 5)), 1, 0, 20, 0,
                            doc().DataPath().c_str(), work().c_str()),
                  3)
            << ctx()->messageText;
        Load();
        // In a relative file the record number is shown as item 1, so the data items move up by
        // one: AMT is item 3 and NM item 7. Without the shift the edits would go to the wrong
        // items.
        const int shift = c.organization == ORG_RELATIVE ? 1 : 0;  // the record-number column
        if (shift) {
            EXPECT_EQ(std::string(doc().records.GetByNo(2)->cells.FindByItemNo(1)->GetDispText()),
                      "00002");
        }
        Set(2, 2 + shift, "-4321");
        Set(3, 6 + shift, "ZETA");
        Delete(1);
        ASSERT_EQ(doc().SaveData(), 0);
        ASSERT_EQ(doc().DataFileSave(), 0) << ctx()->messageText;
        LICobTerm(ctx());
        LGTrmAna(ctx());
        EXPECT_EQ(Slurp(doc().DataPath() + ".bak"), original);
        ASSERT_TRUE(RunCobol(dir_.str(), "r", Program("R", c.clause, kReaderBody, kReaderData)))
            << Slurp(dir_ / "r.err");
        // Record 1 is gone while the other two keep the numbers they had. The items that were not
        // edited, such as -1 and 300 in record 2, must come back unchanged.
        EXPECT_EQ(Slurp(dir_ / "r.out"),
                  "0002|-04321|-0001| 0300| 099|BETA  \n"
                  "0003| 00000| 0000| 0000| 000|ZETA  \n");
    }
    plat::registry_set_folder("");
}

// Indexed files are in the run time's own format: built through the
// record-access library, edited, saved and read back through it.
TEST_F(Document, IndexedFilesRoundTrip) {
    if (!edtest::UseBuiltFileManager(dir_ / "reg")) GTEST_SKIP() << edtest::kNoFileManager;
    ctx()->organization = ORG_INDEXED;
    ctx()->BackupFlag = 1;
    Record layout = PlainLayout();
    // The length is given because the text holds zero bytes; without it the string would end at
    // the first one and be empty. The same bytes are used for the information file and for
    // building the data file, so both describe the same key.
    const std::string keys("\0\0\4\0\0\0", 6);
    Spit(dir_ / "DATA.RDC", infofile::Build({layout}, keys));
    ASSERT_EQ(LGOpnAna(ctx(), (dir_ / "DATA.RDC").c_str(), 0), 0);
    ctx()->recordLength = ctx()->layoutRecordLength = 10;
    ASSERT_EQ(LICobInit(ctx()), 0);
    // Makes work-file slots by hand: a header of 20 bytes with the record length and the status,
    // then the record. This is the form LICobBuild reads its records from.
    auto slots = [](const std::vector<std::string>& records, uint32_t status) {
        std::string out;
        for (const std::string& r : records) {
            unsigned char h[20];
            editor::PutSlotHeader(h, {10, 0, 0, 0, status});
            out += std::string(reinterpret_cast<char*>(h), 20) + r;
        }
        return out;
    };
    Spit(dir_ / "BUILD.DT1", slots({"0001ALPHA ", "0002BETA  ", "0003GAMMA "}, 8));
    int32_t failures = 0;
    ASSERT_EQ(
        LICobBuild(ctx(), 4 | 0x60, 3, 10, 0, reinterpret_cast<const LICobKeyEntry*>(keys.data()),
                   doc().DataPath().c_str(), (dir_ / "BUILD.DT1").c_str(), &failures),
        0)
        << ctx()->messageText;
    const std::string original = Slurp(doc().DataPath());
    ASSERT_EQ(LICobRead(ctx(), 4 | (1 << 5), 1, 0, 10, 0, doc().DataPath().c_str(), work().c_str()),
              3)
        << ctx()->messageText;
    Load();
    // The key's text begins after four other bytes, which is why they are skipped here and in the
    // checks below.
    EXPECT_EQ(doc().records.GetByNo(2)->GetKey().substr(4), "0002");
    Set(2, 2, "BROWN");
    Delete(3);
    ASSERT_EQ(doc().SaveData(), 0);
    ASSERT_EQ(doc().DataFileSave(), 0) << ctx()->messageText;
    EXPECT_EQ(Slurp(doc().DataPath() + ".bak"), original);
    ASSERT_EQ(LICobRead(ctx(), 4 | (1 << 5), 1, 0, 10, 0, doc().DataPath().c_str(),
                        (dir_ / "BACK.DT1").c_str()),
              2)
        << ctx()->messageText;
    LICobWrite(ctx(), 4 | 0x60, 0, 0, 10, 0, nullptr, nullptr, nullptr);
    const std::string back = Slurp(dir_ / "BACK.DT1");
    // Two slots of 30 bytes, 20 of header and 10 of record, so the records start at 20 and 50.
    // GAMMA has left no slot behind.
    ASSERT_EQ(back.size(), 60u);
    EXPECT_EQ(back.substr(20, 10), "0001ALPHA ");
    EXPECT_EQ(back.substr(50, 10), "0002BROWN ");
    LICobTerm(ctx());

    // New records take their place by key; a key in use is refused.
    ASSERT_EQ(LICobInit(ctx()), 0);
    ASSERT_EQ(LICobRead(ctx(), 4 | (1 << 5), 1, 0, 10, 0, doc().DataPath().c_str(), work().c_str()),
              2);
    // The same document goes on with the file it has just saved, so the old records are removed
    // before Load lists them anew.
    docp_->records.Clear();
    Load();
    // Marks the items that belong to a key, using the field isRelativeNo for it. ID is the key of
    // this file and NAME is not.
    doc().MarkKeyItems();
    EXPECT_EQ(doc().labels.GetByNo(1)->isRelativeNo, 1);
    EXPECT_EQ(doc().labels.GetByNo(2)->isRelativeNo, 0);
    struct New {
        const char* id;
        const char* name;
        int result;
    };
    // Each new record is filled in at the end of the list and then placed by its key. 2 is in use
    // and is refused, 0 has to move to the front and 7 stays behind the rest.
    for (const New& n :
         {New{"2", "DUP", editor::kDuplicateKey}, New{"0", "ZERO", 0}, New{"7", "SEVEN", 0}}) {
        SCOPED_TRACE(n.id);
        ASSERT_EQ(doc().InsertRecord(1, 1), 0);
        doc().records.SetCurrentNo(doc().records.Count());
        ASSERT_EQ(doc().SetCurrentItemValue(n.id, 1), 0);
        ASSERT_EQ(doc().SetCurrentItemValue(n.name, 2), 0);
        EXPECT_EQ(doc().PlaceIndexedRecord(), n.result);
        // A refused record stays in the list, so it is taken out by hand before the next one is
        // tried. Remove counts from 0, hence the last index is the count less one.
        if (n.result) doc().records.Remove(doc().records.Count() - 1);
    }
    // An added record's key is the user's to type: without it, no place.
    ASSERT_EQ(doc().AddRecord(1), 0);
    const editor::ClSellData* key = doc().records.GetCurrentRecord()->cells.FindByItemNo(1);
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->GetDispLength(), 0);
    EXPECT_EQ(doc().PlaceIndexedRecord(), editor::kKeyMissing);
    doc().records.Remove(doc().records.Count() - 1);
    ASSERT_EQ(doc().records.Count(), 4);
    EXPECT_EQ(doc().records.GetByNo(1)->GetKey().substr(4), "0000");
    EXPECT_EQ(doc().records.GetByNo(4)->GetKey().substr(4), "0007");
    // The list was changed by placing and removing records, so the window is set over the four
    // that remain before they are saved.
    doc().records.firstHeld = 1;
    doc().records.lastHeld = 4;
    ASSERT_EQ(doc().SaveData(), 0);
    ASSERT_EQ(doc().DataFileSave(), 0) << ctx()->messageText;
    ASSERT_EQ(LICobRead(ctx(), 4 | (1 << 5), 1, 0, 10, 0, doc().DataPath().c_str(),
                        (dir_ / "BACK.DT1").c_str()),
              4)
        << ctx()->messageText;
    LICobWrite(ctx(), 4 | 0x60, 0, 0, 10, 0, nullptr, nullptr, nullptr);
    const std::string after = Slurp(dir_ / "BACK.DT1");
    // Four slots of 30 bytes, with the records at 20, 50, 80 and 110. The file returns them in key
    // order, with the refused DUP and the record without a key absent.
    ASSERT_EQ(after.size(), 120u);
    EXPECT_EQ(
        after.substr(20, 10) + after.substr(50, 10) + after.substr(80, 10) + after.substr(110, 10),
        "0000ZERO  0001ALPHA 0002BROWN 0007SEVEN ");
    LICobTerm(ctx());
    plat::registry_set_folder("");
}

}  // namespace
