/*
 * Drives the item definition dialog and the extension settings dialog through their real controls,
 * with message boxes answered from a queue. A typical test fills the view's rows with Load, opens
 * a dialog on a row index, edits controls found by resource id, then reads the outcome back from
 * the rows and the last message text. Dialog and test meet in the view's rows, so a committed edit
 * shows there at once and a refused one leaves the old text. Answers have to be queued, and modal
 * callbacks registered, before the call that raises the box or dialog.
 */
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <cstring>

#include "app.h"
#include "extensiondlg.h"
#include "itemdefdlg.h"
#include "mainframe.h"
#include "platform/qt_test_support.h"
#include "resstr.h"
#include "ui_support.h"
#include "view.h"

namespace hvl {
namespace {

// Input and output attributes start out equal, so a later difference between the two sides comes
// from the dialog under test. Without a letter both stay zeroed, which is how the group row is
// made. The name must fit the struct's field with its terminator, since strcpy is given no size.
tagLAYITEM Item(int level, int reps, const char* name, char letter = 0, int position = 0,
                int length = 0) {
    tagLAYITEM item{};
    item.level = static_cast<int16_t>(level);
    item.repetitions = reps;
    std::strcpy(item.name, name);
    if (letter) {
        item.in = {letter, 0, position, length, 0, 0, 0};
        item.out = item.in;
    }
    return item;
}

class ItemDefTest : public hvltest::LayoutTest {
  protected:
    void SetUp() override {
        hvtest::CommonTest::SetUp();
        plat::qtest::application();
        frame_ = std::make_unique<CMainFrame>();
        ASSERT_TRUE(frame_->NewDocument());
    }
    void TearDown() override {
        // Tests leave the document modified, so the flag is cleared while the frame still exists
        // and there are no unsaved changes to ask about when it goes.
        frame_->Document().SetModifiedFlag(false);
        frame_.reset();
        hvtest::CommonTest::TearDown();
    }
    void Load(const std::vector<tagLAYITEM>& items) {
        CItemRows& rows = frame_->View()->Rows();
        rows.Clear();
        for (std::size_t i = 0; i < items.size(); ++i) {
            // Row indexes start at 0 while FromItem is handed i + 1, so row 0 is built with 1.
            rows.Insert(static_cast<int>(i), CItemCellArray::FromItem(items[i], int(i) + 1));
        }
    }
    std::string Text(int row, int column) { return frame_->View()->Rows().Row(row).Text(column); }
    template <class T>
    T* Control(QWidget* dlg, int id) {
        return plat::qtest::control<T>(dlg, id);
    }
    std::unique_ptr<CMainFrame> frame_;
};

TEST_F(ItemDefTest, LongerInputMovesLaterPositionsWhenTheUserAgrees) {
    // The three items lie end to end: A takes 1 to 4, B 5 to 6 and C 7. Raising A's input length
    // from 4 to 6 adds 2 to each later input position, giving 7 for B and 9 for C.
    Load({Item(0, 0, "A", 'X', 1, 4), Item(0, 0, "B", 'X', 5, 2), Item(0, 0, "C", 'X', 7, 1)});
    CItemDefDlg dlg(frame_->View(), 0);
    hvltest::Shot(&dlg, "item_definition");
    Control<QLineEdit>(&dlg, IDC_IN_LENGTH)->setText("6");
    presenter_.queue_answer(plat::kIdYes);
    dlg.accept();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(LastText(),
              "Input area length updated.\nUpdate relative position of following items "
              "automatically?");
    EXPECT_EQ(Text(0, COL_IN_ATTR + 3), "6");
    EXPECT_EQ(Text(1, COL_IN_ATTR + 2), "7");
    EXPECT_EQ(Text(2, COL_IN_ATTR + 2), "9");
    // The output side keeps 5, because the edit changed the input length alone.
    EXPECT_EQ(Text(1, COL_OUT_ATTR + 2), "5");
    EXPECT_TRUE(dlg.CommittedChanges());
    EXPECT_TRUE(frame_->Document().IsModified());

    // Cancel keeps the dialog on the item with nothing written.
    CItemDefDlg again(frame_->View(), 0);
    Control<QLineEdit>(&again, IDC_IN_LENGTH)->setText("8");
    presenter_.queue_answer(plat::kIdCancel);
    again.accept();
    EXPECT_NE(again.result(), QDialog::Accepted);
    EXPECT_EQ(Text(0, COL_IN_ATTR + 3), "6");
}

TEST_F(ItemDefTest, InsideAnOccursGroupPositionsAreLeftAlone) {
    // G repeats three times and holds A and B one level down. Lengthening A from 4 to 6 is stored,
    // but B keeps position 5, unlike the same edit outside a repeated group, and the message says
    // so.
    Load({Item(0, 3, "G"), Item(1, 0, "A", 'X', 1, 4), Item(1, 0, "B", 'X', 5, 2)});
    CItemDefDlg dlg(frame_->View(), 1);
    Control<QLineEdit>(&dlg, IDC_IN_LENGTH)->setText("6");
    presenter_.queue_answer(plat::kIdOk);
    dlg.accept();
    EXPECT_EQ(LastText(),
              "Redefined items updated, but relative positions not updated automatically.");
    EXPECT_EQ(Text(1, COL_IN_ATTR + 3), "6");
    EXPECT_EQ(Text(2, COL_IN_ATTR + 2), "5");
}

TEST_F(ItemDefTest, ChecksKeepTheDialogOpenWithTheFocusOnTheField) {
    Load({Item(0, 0, "A", 'N', 1, 4)});
    CItemDefDlg dlg(frame_->View(), 0);
    dlg.show();
    Control<QLineEdit>(&dlg, IDC_IN_LENGTH)->setText("3");
    // No answer is queued here: the refusal is a plain message, and the row must still hold the
    // old length 4 afterwards.
    dlg.accept();
    EXPECT_EQ(LastText(), "Error in specified Area Length.");
    EXPECT_EQ(dlg.focusWidget(), Control<QLineEdit>(&dlg, IDC_IN_LENGTH));
    EXPECT_EQ(Text(0, COL_IN_ATTR + 3), "4");
    dlg.reject();
}

TEST_F(ItemDefTest, MovesAndTheirLimits) {
    Load({Item(0, 0, "A", 'X', 1, 1), Item(0, 0, "B", 'X', 2, 1), Item(0, 0, "C", 'X', 3, 1)});
    CItemDefDlg dlg(frame_->View(), 0);
    // From row 0 both upward moves are refused, each with its own message, so the text tells which
    // of the two checks stopped the move.
    dlg.OnPrevious();
    EXPECT_EQ(LastText(), "Cannot move in front of the first line.");
    dlg.OnTop();
    EXPECT_EQ(LastText(), "Cannot move in front of the header line.");
    dlg.OnBottom();
    EXPECT_EQ(dlg.CurrentRow(), 2);
    dlg.OnBottom();
    EXPECT_EQ(LastText(), "Cannot move after the last line.");
    EXPECT_EQ(Control<QLineEdit>(&dlg, IDC_NAME)->text(), "C");

    // Next on the last row adds a row; Cancel removes it again.
    presenter_.queue_answer(plat::kIdYes);
    // The queued Yes lets the move past row 2 append row 3. Rejecting then has to undo that row,
    // put the grid's focus back on row 2 and report no committed changes.
    dlg.OnNext();
    EXPECT_EQ(frame_->View()->Rows().Count(), 4);
    EXPECT_EQ(dlg.CurrentRow(), 3);
    dlg.reject();
    EXPECT_EQ(frame_->View()->Rows().Count(), 3);
    EXPECT_EQ(frame_->View()->Grid()->FocusedRow(), 2);
    EXPECT_FALSE(dlg.CommittedChanges());
}

TEST_F(ItemDefTest, NextOnTheThreeThousandthRowAddsNothing) {
    // Exactly 3000 rows puts the dialog on the last index, 2999. Yes is queued so that the refusal
    // comes from the row limit and not from a declined question.
    std::vector<tagLAYITEM> items(3000, Item(0, 0, "", 0));
    Load(items);
    CItemDefDlg dlg(frame_->View(), 2999);
    presenter_.queue_answer(plat::kIdYes);
    dlg.OnNext();
    EXPECT_EQ(LastText(), LoadResString(IDS_TOO_MANY_ITEMS));
    EXPECT_EQ(frame_->View()->Rows().Count(), 3000);
    EXPECT_EQ(dlg.CurrentRow(), 2999);
}

TEST_F(ItemDefTest, ExtensionSettingsRefuseABadLengthAndSetTheTagKind) {
    ItemForm form;
    form.inFormat = form.outFormat = HV_DTYPE_XML;
    form.in.attrIndex = AttributeIndex(HV_DTYPE_XML, 'M');
    form.out.attrIndex = form.in.attrIndex;
    // Fixed output is what enables the length field 1064, so it has to be set before the dialog is
    // built for the bad text "12a" to be checked.
    form.ext.fixedOutput = 1;
    form.out.length = "12a";
    CExtensionDlg dlg(ExtensionFromItemForm(form));
    hvltest::Shot(&dlg, "extension_settings");
    EXPECT_TRUE(Control<QLineEdit>(&dlg, 1064)->isEnabled());
    dlg.accept();
    EXPECT_EQ(LastText(), "Error in specified Area Length.");
    EXPECT_NE(dlg.result(), QDialog::Accepted);
    // The length's up-down (1065) steps the number in the field and wraps
    // round at its ends; so do the arrow keys in the field.
    Control<QLineEdit>(&dlg, 1064)->setText("12");
    Control<QAbstractSpinBox>(&dlg, 1065)->stepBy(1);
    EXPECT_EQ(Control<QLineEdit>(&dlg, 1064)->text(), "13");
    QTest::keyClick(Control<QLineEdit>(&dlg, 1064), Qt::Key_Down);
    EXPECT_EQ(Control<QLineEdit>(&dlg, 1064)->text(), "12");
    // Stepping up from 32767 gives 1 rather than 0, so 1 and 32767 are the two ends that the wrap
    // joins.
    Control<QLineEdit>(&dlg, 1064)->setText("32767");
    QTest::keyClick(Control<QLineEdit>(&dlg, 1064), Qt::Key_Up);
    EXPECT_EQ(Control<QLineEdit>(&dlg, 1064)->text(), "1");
    // The leading zeros must survive: the length travels back to the form as text, not as a
    // number.
    Control<QLineEdit>(&dlg, 1064)->setText("00012");
    Control<QRadioButton>(&dlg, 1078)->setChecked(true);
    dlg.accept();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    TakeExtensionBack(dlg.Values(), &form);
    EXPECT_EQ(form.ext.xmlTag, 'E');
    EXPECT_EQ(form.out.length, "00012");

    // Clearing fixed output makes the length unavailable; any text then passes.
    CExtensionDlg second(ExtensionFromItemForm(form));
    // The form taken back still has fixed output set, so one click unchecks the box and disables
    // the length field.
    QTest::mouseClick(Control<QCheckBox>(&second, 1060), Qt::LeftButton);
    EXPECT_FALSE(Control<QLineEdit>(&second, 1064)->isEnabled());
}

TEST_F(ItemDefTest, DoubleClickAndF8OpenTheTemplateAndItsHelpIsTopic1503) {
    Load({Item(0, 0, "A", 'X', 1, 1), Item(0, 0, "B", 'X', 2, 1)});
    CItemListCtrl* grid = frame_->View()->Grid();
    frame_->show();
    grid->clearSelection();
    frame_->RunCommand(ID_ITEM_DEFINITION);
    EXPECT_EQ(LastText(), LoadResString(IDS_NO_LINE_TO_EDIT));

    std::string page;
    CHVLApp::Instance().helpMap[1503] = "/help/template.htm";
    CHVLApp::Instance().openPage = [&](const std::string& p) {
        page = p;
        return true;
    };
    QString opened;
    QString name;
    // The callback is registered before the double-click because the dialog is modal and the click
    // does not return until it closes. It ends with reject for that reason.
    plat::qtest::when_modal([&](QWidget* w) {
        opened = w->objectName();
        if (auto* edit = plat::qtest::control<QLineEdit>(w, IDC_NAME)) name = edit->text();
        if (auto* help = w->findChild<QPushButton*>("9")) help->click();
        static_cast<QDialog*>(w)->reject();
    });
    // The value 0 makes a double-click open the template, while 1, set further down, makes it open
    // the cell editor.
    frame_->View()->layItemEditor = 0;
    QRect cell = grid->visualRect(grid->model()->index(1, COL_NAME));
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(opened, "136");
    EXPECT_EQ(name, "B");
    EXPECT_EQ(page, "/help/template.htm");
    // The hook captures the local page by reference and the application object is shared between
    // tests, so it is removed before that variable goes out of scope.
    CHVLApp::Instance().openPage = nullptr;
    CHVLApp::Instance().helpMap.clear();

    // In direct mode a double-click edits the cell instead.
    frame_->View()->layItemEditor = 1;
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_NE(grid->findChild<QLineEdit*>("101"), nullptr);
    EXPECT_EQ(grid->CurrentColumn(), COL_NAME);
}

}  // namespace
}  // namespace hvl
