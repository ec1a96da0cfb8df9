// The page grid and the column pages of a print job, through a recording
// device.
#include <gtest/gtest.h>

#include "print_fixture.h"

namespace {

using prtest::Item;
using prtest::Page;

class Layout : public prtest::PrintFixture {};

TEST_F(Layout, MarginsBecomeHundredthsOfAnInchTruncated) {
    struct Case {
        int mm, units;
    };
    Items({{"A", 'X', 5, 5}});
    Records(1);
    for (const Case& c : {Case{0, 0}, Case{10, 39}, Case{20, 79}, Case{25, 99}}) {
        SCOPED_TRACE(c.mm);
        doc.print.PrnBlankTop = doc.print.PrnBlankBottom = c.mm;
        doc.print.PrnBlankLeft = doc.print.PrnBlankRight = c.mm;
        job.ResetPrintState();
        job.pageList.RemoveAll();
        job.itemCount = 1;
        dev.width = 850;
        dev.height = 1100;
        job.SetPageLayout(dev, info);
        ASSERT_EQ(job.error, 0);
        EXPECT_EQ(job.originX, -c.units);
        EXPECT_EQ(job.originY, c.units);
        EXPECT_EQ(job.columnsPerLine, static_cast<unsigned>((850 - 2 * c.units) / 10));
        EXPECT_EQ(job.linesPerPage, static_cast<unsigned>((1100 - 2 * c.units) / 15));
    }
}

TEST_F(Layout, ColumnPagesCutItemsWhereTheSheetEnds) {
    struct Case {
        const char* what;
        std::vector<Item> items;
        int recNoAll;  // PrnRecNoAllSet
        int status;    // PrnStatusSet
        std::vector<Page> pages;
    };
    const Case cases[] = {
        // Left block 15; 10+2 columns, then 13 fill the line to 40 exactly.
        {"exact fill",
         {{"A", 'X', 10, 10}, {"B", 'X', 13, 13}, {"C", 'X', 5, 5}},
         0,
         1,
         {{1, 2, 0, 0}, {3, 3, 0, 0}}},
        // 22 columns leave 3 for the gap: shortened, the line is full at 39.
        // A national item with 1 column left starts the next page.
        {"national after one column",
         {{"A", 'X', 22, 22}, {"N", 'J', 10, 10}},
         0,
         1,
         {{1, 1, 0, 0}, {2, 2, 1, 0}}},
        // Three columns left: a national item is cut after two.
        {"national cut even",
         {{"A", 'X', 20, 20}, {"N", 'J', 10, 10}},
         0,
         1,
         {{1, 2, 0, 2}, {2, 2, 3, 0}}},
        {"alphanumeric cut",
         {{"A", 'X', 20, 20}, {"N", 'X', 10, 10}},
         0,
         1,
         {{1, 2, 0, 3}, {2, 2, 4, 0}}},
        // 100 columns, 32 a sheet after the record number on every sheet.
        {"wide item, all pages",
         {{"W", 'X', 100, 100}},
         0,
         0,
         {{1, 1, 0, 32}, {1, 1, 33, 32}, {1, 1, 65, 32}, {1, 1, 97, 0}}},
        {"wide item then another",
         {{"W", 'X', 100, 100}, {"B", 'X', 5, 5}},
         0,
         0,
         {{1, 1, 0, 32}, {1, 1, 33, 32}, {1, 1, 65, 32}, {1, 2, 97, 0}}},
        // Record numbers on the top page only: later sheets give all 40.
        {"wide item, top page",
         {{"W", 'X', 100, 100}},
         1,
         0,
         {{1, 1, 0, 32}, {1, 1, 33, 40}, {1, 1, 73, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        doc.print.PrnRecNoAllSet = c.recNoAll;
        doc.print.PrnStatusSet = c.status;
        Items(c.items);
        job.pageList.RemoveAll();
        job.columnsPerLine = 40;
        ASSERT_TRUE(job.MakePageList());
        EXPECT_EQ(Pages(), c.pages);
    }
}

TEST_F(Layout, DumpFormatSplitsTheRecordLine) {
    doc.print.PrnDevideMode = 0;
    Items({{"A", 'X', 30, 30}, {"B", 'X', 40, 40}});
    job.columnsPerLine = 40;
    // The line of 70 bytes, 32 after the record number on every sheet.
    ASSERT_TRUE(job.MakePageList());
    EXPECT_EQ(Pages(), (std::vector<Page>{{2, 2, 0, 32}, {2, 2, 33, 32}, {2, 2, 65, 0}}));
}

TEST_F(Layout, TotalPagesAreRecordBlocksTimesColumnPages) {
    struct Case {
        int records, deleted, printDeleted, hex, columnPages, total;
    };
    // 20 lines: 13 records a page (headings: names, description, offset,
    // blank; header 3); with hexadecimal lines 4.
    host.description = host.offset = true;
    doc.print.PrnHeadFlg = 1;
    for (const Case& c :
         {Case{30, 0, 0, 0, 1, 3}, Case{30, 0, 0, 0, 4, 12}, Case{26, 0, 0, 0, 2, 4},
          Case{30, 0, 0, 1, 1, 8}, Case{30, 5, 0, 0, 1, 2}, Case{30, 5, 1, 0, 1, 3}}) {
        SCOPED_TRACE(testing::Message() << c.records << " records, " << c.columnPages
                                        << " column pages, hex " << c.hex);
        doc.records.Clear();
        doc.print.PrnHexFlg = c.hex;
        doc.print.PrnDelRecFlg = c.printDeleted;
        // Each item fills a sheet of 40 columns minus the left block.
        std::vector<Item> items(static_cast<size_t>(c.columnPages), Item{"I", 'X', 23, 23});
        Items(items);
        Records(c.records);
        doc.print.firstRecord = 1;
        doc.print.lastRecord = 0;
        job.ResetPrintState();
        job.pageList.RemoveAll();
        job.itemCount = static_cast<uint32_t>(items.size());
        job.deletedCount = c.deleted;
        Sheet(40, 20);
        job.SetPageLayout(dev, info);
        ASSERT_EQ(job.error, 0);
        EXPECT_EQ(job.columnPages, c.columnPages);
        EXPECT_EQ(job.recordsPerPage, c.hex ? 4 : 13);
        EXPECT_EQ(job.totalPages, c.total);
        EXPECT_EQ(info.maxPage, c.total);
    }
}

TEST_F(Layout, PageTooSmallIsRefusedWith50101) {
    struct Case {
        const char* what;
        int columns, lines, margin, hex;
    };
    Items({{"A", 'X', 5, 5}});
    Records(3);
    for (const Case& c :
         {Case{"margins wider than the sheet", 40, 20, 200, 0}, Case{"too few lines", 40, 2, 0, 0},
          Case{"no room for the hexadecimal lines", 40, 4, 0, 1},
          Case{"narrower than the left block", 14, 20, 0, 0}}) {
        SCOPED_TRACE(c.what);
        boxes.clear();
        doc.print.PrnHexFlg = c.hex;
        doc.print.PrnBlankLeft = doc.print.PrnBlankRight = c.margin;
        job.ResetPrintState();
        job.pageList.RemoveAll();
        job.itemCount = 1;
        Sheet(c.columns, c.lines);
        job.SetPageLayout(dev, info);
        EXPECT_EQ(job.error, 1);
        EXPECT_EQ(job.totalPages, 999);
        EXPECT_EQ(job.pageList.GetCount(), 0);
        ASSERT_EQ(boxes.count(), 1u);
        EXPECT_EQ(boxes.shown()[0].text.substr(0, 6), "50101:");
    }
    // The smallest page that holds one record line is accepted.
    doc.print.PrnHexFlg = 0;
    doc.print.PrnBlankLeft = doc.print.PrnBlankRight = 0;
    job.ResetPrintState();
    Sheet(15, 3);
    job.SetPageLayout(dev, info);
    EXPECT_EQ(job.error, 0);
    EXPECT_EQ(job.recordsPerPage, 1);
}

TEST_F(Layout, AFullWidthSheetAfterTheLeftBlockIsNoEndlessLoop) {
    // Record numbers on every sheet of 8 columns leave nothing for an item.
    doc.print.PrnStatusSet = 0;
    Items({{"A", 'X', 20, 20}});
    job.columnsPerLine = 8;
    EXPECT_FALSE(job.MakePageList());
}

}  // namespace
