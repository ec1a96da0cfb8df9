/*
 * Checks the line commands of the item grid on a CItemRows without a window. Commands other than
 * append take the selected rows as indexes from 0, act on the rows and on a clipboard held by the
 * same object, and return a LineResult with a message id for a refusal. Rows are named after their
 * first place, so the names show what moved, while the number column must run from 1 without gaps
 * after a change.
 */
#include "itemrows.h"

#include <gtest/gtest.h>

#include "resstr.h"
#include "layout_test_support.h"

namespace hvl {
namespace {

class ItemRowsTest : public hvltest::LayoutTest {
  protected:
    // n rows named R1..Rn.
    void Fill(int n) {
        // Inserts from the top, so rows already there are pushed down. The tests call it on an
        // empty grid.
        for (int i = 0; i < n; ++i) {
            auto row = CItemCellArray::Blank(i + 1);
            row->SetText(COL_NAME, "R" + std::to_string(i + 1));
            rows_.Insert(i, std::move(row));
        }
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (int i = 0; i < rows_.Count(); ++i) names.push_back(rows_.Row(i).Text(COL_NAME));
        return names;
    }
    void ExpectNumbered() const {
        for (int i = 0; i < rows_.Count(); ++i) {
            EXPECT_EQ(rows_.Row(i).Text(COL_NUMBER), std::to_string(i + 1));
        }
    }
    CItemRows rows_;
};

TEST_F(ItemRowsTest, DeleteOfNonAdjacentRowsRenumbersWithoutGaps) {
    Fill(7);
    // The indexes mean the rows before the deletion: 1, 3 and 6 are R2, R4 and R7, even though the
    // rows shift as others go.
    LineResult r = rows_.DeleteLines({1, 3, 6});
    EXPECT_TRUE(r.changed);
    EXPECT_EQ(Names(), (std::vector<std::string>{"R1", "R3", "R5", "R6"}));
    ExpectNumbered();
}

TEST_F(ItemRowsTest, EmptySelectionIsRefusedByEveryLineCommand) {
    Fill(2);
    // The commands share one signature, so a member pointer can run through them. AppendLine is
    // not among them because it takes no selection.
    for (auto command : {&CItemRows::InsertLine, &CItemRows::DeleteLines, &CItemRows::CopyLines,
                         &CItemRows::CutLines, &CItemRows::PasteLines}) {
        EXPECT_EQ((rows_.*command)({}).message, IDS_NO_SELECTED_LINE);
    }
    EXPECT_EQ(presenter_.count(), 5u);
    EXPECT_EQ(rows_.Count(), 2);
}

TEST_F(ItemRowsTest, InsertGoesBeforeTheSelectedRowAndAppendAtTheEnd) {
    Fill(3);
    rows_.InsertLine({2});
    EXPECT_EQ(Names(), (std::vector<std::string>{"R1", "R2", "", "R3"}));
    rows_.AppendLine();
    EXPECT_EQ(Names(), (std::vector<std::string>{"R1", "R2", "", "R3", ""}));
    ExpectNumbered();
    EXPECT_TRUE(rows_.Row(2).IsEditable(COL_LEVEL));
}

TEST_F(ItemRowsTest, CutThenPasteAtTheTopMovesRowsAndPasteRepeats) {
    Fill(5);
    // Marks R4 with a value no column shows. It must come back at index 1 after the cut and paste.
    rows_.Row(3).hidden.extendByte = 0x7f;
    rows_.CutLines({1, 3});
    EXPECT_EQ(Names(), (std::vector<std::string>{"R1", "R3", "R5"}));
    EXPECT_EQ(rows_.ClipboardMode(), 0);
    rows_.PasteLines({0});
    EXPECT_EQ(Names(), (std::vector<std::string>{"R2", "R4", "R1", "R3", "R5"}));
    EXPECT_EQ(rows_.Row(1).hidden.extendByte, 0x7f);
    // Pasting does not use up the clipboard: 3 rows left by the cut and two pastes of 2 make 7.
    rows_.PasteLines({0});
    EXPECT_EQ(rows_.Count(), 7);
    ExpectNumbered();
}

TEST_F(ItemRowsTest, CopyTwiceReplacesTheClipboard) {
    Fill(4);
    rows_.CopyLines({0, 1});
    rows_.CopyLines({3});
    ASSERT_EQ(rows_.ClipboardCount(), 1);
    EXPECT_EQ(rows_.ClipboardRow(0).Text(COL_NAME), "R4");
    // A clipboard row has number 0. It gets a real number only when it is pasted.
    EXPECT_EQ(rows_.ClipboardRow(0).Text(COL_NUMBER), "0");
    EXPECT_EQ(rows_.ClipboardMode(), 1);
    EXPECT_EQ(rows_.Count(), 4);
}

TEST_F(ItemRowsTest, PasteStopsAtThreeThousandRows) {
    Fill(10);
    rows_.CopyLines({0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
    rows_.Clear();
    // Clear empties the grid but not the clipboard, so the ten copied rows can still be pasted
    // here.
    Fill(2995);
    LineResult r = rows_.PasteLines({1});
    EXPECT_EQ(r.message, IDS_TOO_MANY_ITEMS);
    // 2995 rows leave room for 5 of the 10. Those 5 stay in the grid at indexes 1 to 5, and the
    // old R2 moves to index 6.
    EXPECT_EQ(rows_.Count(), 3000);
    EXPECT_EQ(rows_.Row(1).Text(COL_NAME), "R1");
    EXPECT_EQ(rows_.Row(5).Text(COL_NAME), "R5");
    EXPECT_EQ(rows_.Row(6).Text(COL_NAME), "R2");
    EXPECT_EQ(LastText(), LoadResString(IDS_TOO_MANY_ITEMS));
    EXPECT_EQ(rows_.InsertLine({0}).message, IDS_TOO_MANY_ITEMS);
    EXPECT_EQ(rows_.AppendLine().message, IDS_TOO_MANY_ITEMS);
    EXPECT_EQ(rows_.Count(), 3000);
}

TEST_F(ItemRowsTest, OutOfMemoryInCutLeavesUncopiedRowsInTheGrid) {
    Fill(5);
    // One row may be allocated: R1 reaches the clipboard and leaves the grid, then the copy of R3
    // fails. R3 and R5 must stay, since a row taken out without a copy would be lost.
    SetRowAllocationLimit(1);
    LineResult r = rows_.CutLines({0, 2, 4});
    // The limit is not part of rows_. It has to be lifted, or later allocations would fail too.
    SetRowAllocationLimit(-1);
    EXPECT_EQ(r.message, IDS_NO_MEMORY);
    EXPECT_EQ(Names(), (std::vector<std::string>{"R2", "R3", "R4", "R5"}));
    EXPECT_EQ(rows_.ClipboardCount(), 1);
    ExpectNumbered();

    SetRowAllocationLimit(0);
    r = rows_.PasteLines({0});
    SetRowAllocationLimit(-1);
    EXPECT_EQ(r.message, IDS_NO_MEMORY);
    EXPECT_EQ(rows_.Count(), 4);
}

}  // namespace
}  // namespace hvl
