// Special Codes, Data Format and All Items run from the Layout menu; the
// grid, the working layout and every layout of the multi-layout follow.
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <sstream>

#include "layoutwide.h"
#include "platform/qt_test_support.h"
#include "testsupport/layfile_fixtures.h"
#include "ui_support.h"
#include "view.h"

namespace hvl {
namespace {

// Each test arms an answer for the coming dialog or question, runs a command by its id and then
// compares the grid cells, the working layout and the stored entries, which must agree. A new
// document already has Entry(0); Entry(1) needs OpenMulti first.
class LayoutWideTest : public hvltest::FrameTest {
  protected:
    // A failed ASSERT_TRUE leaves only this helper, so the calling test would go on with the
    // document it had before.
    void OpenMulti() {
        WriteFile("m.lay", hvltest::Crlf(hvtest::kMulti));
        ASSERT_TRUE(frame_->OpenDocumentFile(Path("m.lay")));
    }
    CItemRows& Rows() { return frame_->View()->Rows(); }
    // Returns a reference, so a test that needs the text from before a command copies it into a
    // std::string first.
    const std::string& Cell(int row, int column) { return Rows().Row(row).Text(column); }
    tagLAYOUT& Working() { return frame_->Document().WorkingLayout(); }
    tagLAYOUT& Entry(int i) { return frame_->Document().MultiLayout().entries[i].layout; }
    // Data Format choosing the formats given (-1: Cancel).
    void DataFormat(int in, int out) {
        // The handler must be in place before RunCommand, because the dialog is modal and the
        // command does not return until it closes. The numbers become object names: in = 1 checks
        // "input1". A negative in rejects the dialog before any button is looked up, so out is
        // then ignored.
        plat::qtest::when_modal([in, out](QWidget* w) {
            hvltest::Shot(w, "data_format");
            if (in < 0) return static_cast<QDialog*>(w)->reject();
            w->findChild<QRadioButton*>(QString("input%1").arg(in))->setChecked(true);
            w->findChild<QRadioButton*>(QString("output%1").arg(out))->setChecked(true);
            static_cast<QDialog*>(w)->accept();
        });
        frame_->RunCommand(ID_DATA_FORMAT);
    }
    // The codes count from 1 and the list rows from 0, so code 4 selects row 3. The two flags set
    // the check boxes for the input and the output side.
    void AllItems(int code, bool in, bool out) {
        plat::qtest::when_modal([code, in, out](QWidget* w) {
            plat::qtest::control<QListWidget>(w, 1047)->setCurrentRow(code - 1);
            plat::qtest::control<QCheckBox>(w, 1043)->setChecked(in);
            plat::qtest::control<QCheckBox>(w, 1044)->setChecked(out);
            static_cast<QDialog*>(w)->accept();
        });
        frame_->RunCommand(ID_ALL_ITEMS);
        EXPECT_TRUE(plat::qtest::take_unanswered().empty());
    }
};

TEST_F(LayoutWideTest, ItemConversionRule) {
    tagLAYITEM item{};
    std::strcpy(item.name, "AMT");
    // The values run attribute, sign, position, length, digits, decimals, quote: P with sign 3 at
    // position 5, length 4, must turn into V with sign 1 and no numbers.
    item.in = {'P', 3, 5, 4, 7, 2, 0};
    item.out = {'X', 0, 9, 3, 0, 0, 0};
    ConvertItem(item, HV_DTYPE_DATA, HV_DTYPE_DATA, HV_DTYPE_CSV, HV_DTYPE_XML);
    EXPECT_EQ(item.in.attribute, 'V');
    EXPECT_EQ(item.in.sign, 1);
    // One sum covers four fields; it is 0 only if each of them is, as long as none is negative.
    EXPECT_EQ(item.in.position + item.in.length + item.in.digits + item.in.decimals, 0);
    EXPECT_EQ(item.out.attribute, 'M');
    EXPECT_EQ(item.out.quote, 0);
    // A fixed-length output keeps its numbers.
    item.out = {'X', 0, 9, 3, 0, 0, 0};
    item.fixedOutput = 1;
    // The bool picks the side: false converts item.out, true converts item.in.
    ConvertItemSide(item, false, HV_DTYPE_DATA, HV_DTYPE_CSV);
    EXPECT_EQ(item.out.quote, 1);
    EXPECT_EQ(item.out.length, 3);
    // Back to the data-file format: character X, numeric Z, lengths as they are.
    ConvertItem(item, HV_DTYPE_CSV, HV_DTYPE_CSV, HV_DTYPE_DATA, HV_DTYPE_DATA);
    EXPECT_EQ(item.in.attribute, 'Z');
    EXPECT_EQ(item.out.attribute, 'X');
    EXPECT_EQ(item.out.quote, 0);
    EXPECT_EQ(item.in.length, 0);
    // Here the name decides and not the attribute: an X that went to M above must become "-" for
    // these two names. The attribute is set again in each pass, since the first pass leaves "-"
    // behind.
    for (const char* name : {"@DUMMY1", "*FILLER"}) {
        std::strcpy(item.name, name);
        item.in.attribute = 'X';
        ConvertItemSide(item, true, HV_DTYPE_DATA, HV_DTYPE_XML);
        EXPECT_EQ(item.in.attribute, '-');
    }
}

TEST_F(LayoutWideTest, DataFormatConvertsGridAndEveryLayout) {
    OpenMulti();
    Rows().Row(0).SetText(COL_NAME, "@DUMMY1");
    // The cell shows the sign as a letter: T is the 3 of ItemConversionRule, and the S expected
    // below is its 1.
    Rows().Row(2).SetText(COL_IN_ATTR + 1, "T");  // AMT: P with sign 3
    presenter_.queue_answer(plat::kIdYes);
    DataFormat(1, 1);
    EXPECT_EQ(LastText(), "Data format updated, existing item information will be lost.");
    EXPECT_EQ(Cell(0, COL_IN_ATTR), "-");
    EXPECT_EQ(Cell(2, COL_IN_ATTR), "V");
    EXPECT_EQ(Cell(2, COL_IN_ATTR + 1), "S");
    // Offsets 2 to 5 are position, length, digits and decimals; a value of 0 is shown as an empty
    // cell.
    for (int c = 2; c <= 5; ++c) EXPECT_EQ(Cell(2, COL_IN_ATTR + c), "");
    EXPECT_EQ(Working().inDataType, 1);
    for (int e = 0; e < 2; ++e) {
        EXPECT_EQ(Entry(e).inDataType, 1);
        EXPECT_EQ(Entry(e).outDataType, 1);
    }
    // The stored layouts converted too (AMT of layout 0 is its third item).
    EXPECT_EQ(Entry(0).items[2].in.attribute, 'V');
    EXPECT_EQ(Entry(0).items[2].in.position, 0);
    EXPECT_TRUE(frame_->Document().IsModified());

    // Back to the data-file format: M becomes X, V becomes Z, lengths stay 0.
    presenter_.queue_answer(plat::kIdYes);
    DataFormat(0, 0);
    // The way back is not an undo: AMT started as P and ends as Z, which is the loss the question
    // warns of.
    EXPECT_EQ(Cell(2, COL_IN_ATTR), "Z");
    EXPECT_EQ(Cell(2, COL_IN_ATTR + 3), "");
    EXPECT_EQ(Cell(0, COL_OUT_ATTR), "X");
    EXPECT_EQ(Entry(1).inDataType, 0);

    // No answers Yes: nothing changes.
    presenter_.queue_answer(plat::kIdNo);
    DataFormat(2, 2);
    EXPECT_EQ(Working().inDataType, 0);
    EXPECT_EQ(Cell(2, COL_IN_ATTR), "Z");
    // Cancel asks nothing.
    const std::size_t boxes = BoxCount();
    DataFormat(-1, -1);
    EXPECT_EQ(BoxCount(), boxes);
}

TEST_F(LayoutWideTest, ANewDocumentSwitchesWithoutAQuestion) {
    // The two formats differ, so a mix-up of input and output would show in the checks below.
    DataFormat(2, 1);
    EXPECT_EQ(BoxCount(), 0u);
    EXPECT_EQ(Working().inDataType, 2);
    EXPECT_EQ(Working().outDataType, 1);
    EXPECT_EQ(Entry(0).inDataType, 2);
    EXPECT_FALSE(frame_->Document().IsModified());
}

TEST_F(LayoutWideTest, UpdateOffsetsOnOutputOnly) {
    // Both sides data files; every position off by 100.
    std::vector<std::vector<std::string>> rows = {
        {"0", "", "A", "X", "", "101", "10", "", "", "", "X", "", "101", "10"},
        {"0", "", "G"},
        {"1", "", "B", "Z", "", "111", "3", "3", "", "", "Z", "", "111", "3", "3"},
        {"1", "", "C", "X", "", "114", "2", "", "", "", "X", "", "114", "2"},
    };
    // A new document starts with one blank row, which would otherwise stay in the grid with the
    // four inserted here.
    Rows().Clear();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        auto row = CItemCellArray::Blank(static_cast<int>(i) + 1);
        // Column 0 already holds the row number given to Blank, so the texts start at column 1. A
        // short row, such as the group G, leaves its other cells blank.
        for (std::size_t c = 0; c < rows[i].size(); ++c) row->SetText(c + 1, rows[i][c]);
        Rows().Insert(static_cast<int>(i), std::move(row));
    }
    AllItems(1, false, true);
    // Output offsets restart at 1 and grow by the lengths: A takes 10, so B is at 11; B takes 3,
    // so C is at 14. G has no attribute and gets no position. The unticked input side keeps its
    // 111.
    EXPECT_EQ(Cell(0, COL_OUT_ATTR + 2), "1");
    EXPECT_EQ(Cell(1, COL_OUT_ATTR + 2), "");
    EXPECT_EQ(Cell(2, COL_OUT_ATTR + 2), "11");
    EXPECT_EQ(Cell(3, COL_OUT_ATTR + 2), "14");
    EXPECT_EQ(Cell(2, COL_IN_ATTR + 2), "111");
    EXPECT_TRUE(frame_->Document().IsModified());
}

TEST_F(LayoutWideTest, ExchangeCopyAndNoItem) {
    OpenMulti();
    const std::string in = Cell(0, COL_IN_ATTR), out = Cell(0, COL_OUT_ATTR);
    AllItems(2, false, false);
    EXPECT_EQ(Cell(0, COL_IN_ATTR), out);
    EXPECT_EQ(Cell(0, COL_OUT_ATTR), in);
    // The formats move with the items: input 0 and output 1 have become input 1 and output 0, in
    // the stored layouts too.
    EXPECT_EQ(Working().inDataType, 1);
    EXPECT_EQ(Entry(1).inDataType, 1);
    EXPECT_EQ(Entry(1).outDataType, 0);

    // Equal formats in two layouts: asked; Cancel changes nothing.
    AllItems(2, false, false);
    // The second exchange restored input 0 and output 1; copying input to output then makes both
    // 0, which is the equal state that the next command asks about.
    AllItems(3, false, false);  // formats now differ: all layouts, no question
    EXPECT_EQ(Entry(1).outDataType, 0);
    EXPECT_EQ(Cell(0, COL_OUT_ATTR), Cell(0, COL_IN_ATTR));
    // The commands above changed the document, so the flag is cleared to show that Cancel does not
    // set it.
    frame_->Document().SetModifiedFlag(false);
    const std::size_t boxes = BoxCount();
    presenter_.queue_answer(plat::kIdCancel);
    AllItems(4, false, false);
    EXPECT_EQ(BoxCount(), boxes + 1);
    EXPECT_FALSE(frame_->Document().IsModified());
    // No: the present layout only.
    Rows().Row(0).SetText(COL_OUT_ATTR, "M");
    // Q is a marker in the other layout: it would be overwritten if the copy from output to input
    // reached beyond the present one.
    Entry(1).items[0].in.attribute = 'Q';
    presenter_.queue_answer(plat::kIdNo);
    AllItems(4, false, false);
    EXPECT_EQ(Cell(0, COL_IN_ATTR), "M");
    EXPECT_EQ(Entry(1).items[0].in.attribute, 'Q');

    // No Item keeps TAG.
    const std::string tag = Cell(0, COL_TAG);
    // An empty TAG would make the comparison at the end pass without proving anything.
    ASSERT_FALSE(tag.empty());
    AllItems(5, true, false);
    EXPECT_EQ(Cell(0, COL_IN_ATTR), "-");
    EXPECT_EQ(Cell(0, COL_IN_ATTR + 3), "");
    EXPECT_EQ(Cell(0, COL_OUT_ATTR), "M");
    EXPECT_EQ(Cell(0, COL_INPUT_CHECK), "");
    EXPECT_EQ(Cell(0, COL_TAG), tag);
}

TEST_F(LayoutWideTest, SpecialCodesWriteBackAllNine) {
    OpenMulti();  // input data file, output CSV
    // Control ids hold only within one dialog: 1047 is a check box here and the list in All Items.
    plat::qtest::when_modal([](QWidget* w) {
        EXPECT_EQ(plat::qtest::control<QLineEdit>(w, 1034)->text(), "SAMPLE");
        EXPECT_TRUE(plat::qtest::control<QCheckBox>(w, 1047)->isChecked());  // IN-NONREVERSE
        plat::qtest::control<QLineEdit>(w, 1035)->setText("NEWREC");
        static_cast<QDialog*>(w)->accept();
    });
    frame_->RunCommand(ID_SPECIAL_CODES);
    EXPECT_STREQ(Working().recordName, "NEWREC");
    EXPECT_EQ(Working().inNonReverse, 1);
    EXPECT_EQ(Working().outEucKana, 0);  // not a data file: cleared
    EXPECT_TRUE(frame_->Document().IsModified());
}

}  // namespace
}  // namespace hvl
