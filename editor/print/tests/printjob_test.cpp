// The print job over a real work file: the checks before the first page,
// writing back the record being edited, loading each block of records
// once, and putting the window back afterwards.
#include <gtest/gtest.h>

#include "job_fixture.h"

namespace {

using infofile::Item;
using infofile::Record;

// Runs the print job through its callbacks over a work file and checks what each stage refuses,
// reads, writes and restores. OnPreparePrinting checks the record range and the items and builds
// the print labels, OnBeginPrinting lays out the pages and checks the page range, OnPrint draws,
// and OnEndPrinting undoes the setup. The tests call them in that order and end with OnEndPrinting
// even after a refusal, because the cases of a loop share one job and document. Refusals are
// recognised by the number that starts the message text.
class Job : public prtest::JobFixture {
  protected:
    void FiveRecords() {
        Open(prtest::SmallLayout(),
             {"0001alpha ", "0002bravo ", "0003charli", "0004delta ", "0005echo  "});
    }
    // The item is counted among the cells the record holds now, not in the record layout, so the
    // same text can move to another number when fewer items are loaded. A missing cell gives an
    // empty string.
    std::string Shown(int record, int item) {
        const editor::ClSellData* c = doc.records.GetByNo(record)->cells.GetByNo(item);
        return c && c->GetDispText() ? c->GetDispText() : "";
    }
};

TEST_F(Job, RangeOfDeletedRecordsOnly) {
    struct Case {
        int rangeGiven, first, last, printDeleted;
        int message;  // 0: the job goes on to the print dialog
    };
    FiveRecords();
    doc.records.GetByNo(2)->status = editor::kStatusDelete;
    // Delete together with another status still counts as deleted.
    doc.records.GetByNo(3)->status = editor::kStatusDelete | editor::kStatusAdd;
    // Refused when the given range holds no record to print: 2..3 are both deleted, and 3..2 is
    // empty. The range 2..4 passes because record 4 is live, and without a given range the two
    // numbers are not looked at.
    for (const Case& c : {Case{1, 2, 3, 0, 50103}, Case{1, 2, 3, 1, 0}, Case{1, 3, 2, 0, 50103},
                          Case{1, 2, 4, 0, 0}, Case{0, 2, 3, 0, 0}}) {
        SCOPED_TRACE(testing::Message() << c.first << ".." << c.last << " deleted printed "
                                        << c.printDeleted << " range " << c.rangeGiven);
        boxes.clear();
        host.dialogs = 0;
        doc.print.rangeGiven = c.rangeGiven;
        doc.print.firstRecord = c.first;
        doc.print.lastRecord = c.last;
        doc.print.PrnDelRecFlg = c.printDeleted;
        editor::PrintInfo info;
        const int ok = job.OnPreparePrinting(info);
        EXPECT_EQ(ok != 0, c.message == 0);
        EXPECT_EQ(job.prepared, c.message == 0 ? 1 : 0);
        // A refused range never reaches the print dialog.
        EXPECT_EQ(host.dialogs, c.message == 0 ? 1 : 0);
        if (c.message) {
            ASSERT_EQ(boxes.count(), 1u);
            EXPECT_EQ(boxes.shown()[0].text.substr(0, 6), std::to_string(c.message) + ":");
            // A refused job leaves no print labels behind.
            EXPECT_EQ(doc.printLabels.Count(), 0);
        } else {
            EXPECT_EQ(boxes.count(), 0u);
            EXPECT_EQ(job.itemCount, static_cast<uint32_t>(doc.printLabels.Count()));
        }
        job.OnEndPrinting(info);
    }
}

TEST_F(Job, ItemLimitAndItemsWithinTheRecordLength) {
    struct Case {
        int items;
        const char* limitSetting;  // null: the value is missing
        int message;
    };
    for (const Case& c : {Case{1500, nullptr, 0}, Case{1501, nullptr, 50104},
                          Case{1501, "1", 50104}, Case{1501, "0", 0}}) {
        SCOPED_TRACE(testing::Message() << c.items << " items, limit "
                                        << (c.limitSetting ? c.limitSetting : "missing"));
        TearDown();
        // Each case needs a fresh document. It is rebuilt in the same storage, so references to it
        // stay valid, and the fixture's destructor later finds a live object to destroy. TearDown
        // has to run before this and SetUp after it.
        doc.~CMainDoc();
        new (&doc) editor::CMainDoc();
        SetUp();
        // Written only after SetUp, so that it lands in the new document's settings. A missing
        // value keeps the limit of 1500 items in force, as "1" does; "0" lifts it.
        if (c.limitSetting) doc.SetRegString(0, "PrnLimitCheckFlg", c.limitSetting);
        // One group over the whole record, then one-byte items side by side, so the record is as
        // many bytes long as it has items and no item falls outside it.
        Record layout{c.items, {{1, 1, "R", ' ', 'F', false, true, 0, c.items, 0, c.items}}, {}};
        for (int i = 0; i < c.items; ++i)
            layout.items.push_back(
                {i + 2, 5, "I" + std::to_string(i), ' ', 'B', false, false, 0, 1, i, 1});
        Open(layout, {std::string(static_cast<size_t>(c.items), 'x')});
        boxes.clear();
        editor::PrintInfo info;
        EXPECT_EQ(job.OnPreparePrinting(info) != 0, c.message == 0);
        if (c.message) {
            ASSERT_EQ(boxes.count(), 1u);
            EXPECT_EQ(boxes.shown()[0].text.substr(0, 6), "50104:");
        }
        job.OnEndPrinting(info);
    }
}

TEST_F(Job, ShortDataRecordsPrintOnlyTheItemsThatBeginInThem) {
    struct Case {
        int recordLength;
        uint32_t items;
        int cut;
    };
    FiveRecords();
    // ID covers bytes 0 to 3 and NAME bytes 4 to 9. With 6 bytes NAME begins inside and is cut;
    // with 4 it begins just past the end and is dropped, leaving ID whole. With 2 only a cut ID
    // remains, and with 0 there is nothing to print, which gives 50106.
    for (const Case& c :
         {Case{10, 2, 0}, Case{6, 2, 1}, Case{4, 1, 0}, Case{2, 1, 1}, Case{0, 0, 0}}) {
        SCOPED_TRACE(c.recordLength);
        boxes.clear();
        ctx()->recordLength = c.recordLength;
        editor::PrintInfo info;
        const int ok = job.OnPreparePrinting(info);
        EXPECT_EQ(job.itemCount, c.items);
        EXPECT_EQ(job.lastItemCut, c.cut);
        if (c.items == 0) {
            EXPECT_EQ(ok, 0);
            ASSERT_EQ(boxes.count(), 1u);
            EXPECT_EQ(boxes.shown()[0].text.substr(0, 6), "50106:");
        }
        job.OnEndPrinting(info);
    }
}

TEST_F(Job, ChangedRecordIsWrittenBeforeTheFirstPageInUpdateModeOnly) {
    for (const int mode : {EDIT_MODE_UPDATE, EDIT_MODE_VIEW}) {
        SCOPED_TRACE(mode);
        TearDown();
        doc.~CMainDoc();
        new (&doc) editor::CMainDoc();
        SetUp();
        ctx()->EDITMODE = mode;
        FiveRecords();
        const std::string before = edtest::Slurp(Work());
        editor::ClRecord* r = doc.records.GetByNo(1);
        // The change is made in memory only, in both the shown and the file form, and then
        // flagged. The work file still holds "alpha " at this point.
        r->cells.GetByNo(2)->SetDispData("zulu  ", 6);
        r->cells.GetByNo(2)->SetOrgData("zulu  ", 6);
        r->modified = 1;
        r->status |= editor::kStatusUpdate;
        editor::PrintInfo info;
        ASSERT_NE(job.OnPreparePrinting(info), 0);
        editor::RecordingDevice dev;
        job.OnBeginPrinting(dev, info);
        const std::string after = edtest::Slurp(Work());
        // The change must be in the file once OnBeginPrinting returns, because pages are read from
        // there. In view mode the file stays byte for byte the same, even with the record flagged.
        if (mode == EDIT_MODE_UPDATE)
            EXPECT_NE(after.find("0001zulu  "), std::string::npos);
        else
            EXPECT_EQ(after, before);
        job.OnEndPrinting(info);
    }
}

TEST_F(Job, EachBlockOfRecordsIsReadOnceAndTheWindowIsPutBack) {
    FiveRecords();
    doc.print.PrnHeadFlg = 0;
    doc.print.PrnBlankTop = doc.print.PrnBlankBottom = 0;
    doc.print.PrnBlankLeft = doc.print.PrnBlankRight = 0;
    // A window that differs from what printing needs, records 2 to 4 and item 2 only, so that
    // putting it back can be told from leaving it alone.
    doc.records.firstHeld = 2;
    doc.records.lastHeld = 4;
    doc.labels.firstItem = 2;
    doc.labels.lastItem = 2;
    editor::RecordingDevice dev;
    // Two records a page and two column pages: ID fills the first sheet of 19
    // columns, NAME the second.
    dev.width = 190;
    // Four lines: headings, a blank line and two records. In the width, 15 columns of left block
    // and 4 of ID make exactly 19.
    dev.height = 4 * 15;
    editor::PrintInfo info;
    info.preview = true;
    ASSERT_NE(job.OnPreparePrinting(info), 0);
    job.OnBeginPrinting(dev, info);
    ASSERT_EQ(job.error, 0);
    ASSERT_EQ(job.columnPages, 2);
    ASSERT_EQ(job.recordsPerPage, 2);
    // Five records at two a page make three blocks, times two column pages.
    EXPECT_EQ(job.totalPages, 6);
    EXPECT_EQ(doc.preview, 1);
    EXPECT_EQ(host.destroyed, 1);
    EXPECT_EQ(ctx()->DefaultWord, 1);

    info.page = 1;
    job.OnPrint(dev, info);
    EXPECT_EQ(doc.records.firstHeld, 1);
    EXPECT_EQ(doc.records.lastHeld, 2);
    // Page 2 is the second column page of the same records: nothing is
    // read again, so a mark left in memory is what it prints.
    doc.records.GetByNo(1)->cells.GetByNo(2)->SetDispData("MARK  ", 6);
    dev.Clear();
    info.page = 2;
    job.OnPrint(dev, info);
    bool marked = false;
    // Looks for a text that starts with the mark. The work file holds "alpha " there, so reading
    // the block again would have lost it.
    for (const auto& t : dev.texts) marked |= t.bytes.rfind("MARK", 0) == 0;
    EXPECT_TRUE(marked);
    // Page 3 holds the next block, read from the work file.
    info.page = 3;
    job.OnPrint(dev, info);
    EXPECT_EQ(doc.records.firstHeld, 3);
    EXPECT_EQ(doc.records.lastHeld, 4);
    // Loading the new block drops the cells of the records that left it, so the mark on record 1
    // is gone too.
    EXPECT_EQ(doc.records.GetByNo(1)->cellsBuilt, 0);
    EXPECT_EQ(Shown(3, 2), "charli");

    job.OnEndPrinting(info);
    EXPECT_EQ(doc.records.firstHeld, 2);
    EXPECT_EQ(doc.records.lastHeld, 4);
    EXPECT_EQ(doc.labels.firstItem, 2);
    EXPECT_EQ(doc.labels.lastItem, 2);
    EXPECT_EQ(ctx()->DefaultWord, 2);
    EXPECT_EQ(doc.preview, 0);
    EXPECT_EQ(host.created, 1);
    EXPECT_EQ(host.updates, 1);
    EXPECT_EQ(doc.printLabels.Count(), 0);
    EXPECT_EQ(job.pageList.GetCount(), 0);
    // The window's cells come back from the work file with the shown items.
    EXPECT_EQ(doc.records.GetByNo(3)->cells.Count(), 1);
    // Only item 2 is loaded for the window, so NAME is now cell 1; during printing, with both
    // items loaded, it was cell 2.
    EXPECT_EQ(Shown(3, 1), "charli");
}

TEST_F(Job, PageRangeBeyondTheJobStopsIt) {
    struct Case {
        int from, to, message;
    };
    FiveRecords();
    // The job has one page. A range that starts past it gives 50107, one that only ends past it
    // gives 50108.
    for (const Case& c : {Case{1, 1, 0}, Case{9, 9, 50107}, Case{1, 9, 50108}}) {
        SCOPED_TRACE(testing::Message() << c.from << "-" << c.to);
        boxes.clear();
        editor::PrintInfo info;
        info.pageRangeGiven = true;
        info.fromPage = c.from;
        info.toPage = c.to;
        // The page range cannot be refused yet: the number of pages depends on the device, which
        // is first passed to OnBeginPrinting.
        ASSERT_NE(job.OnPreparePrinting(info), 0);
        editor::RecordingDevice dev;
        job.OnBeginPrinting(dev, info);
        EXPECT_EQ(job.totalPages, 1);
        EXPECT_EQ(info.continuePrinting, c.message == 0);
        EXPECT_EQ(job.error, c.message ? 1 : 0);
        if (c.message) {
            ASSERT_EQ(boxes.count(), 1u);
            EXPECT_EQ(boxes.shown()[0].text.substr(0, 6), std::to_string(c.message) + ":");
        }
        // Called after the refusal to show that it does not switch printing on again.
        job.OnPrepareDC(info);
        EXPECT_EQ(info.continuePrinting, c.message == 0);
        job.OnEndPrinting(info);
    }
}

}  // namespace
