// Typing values offscreen: the cell editor (3000), the record editor
// (2000), the input bar's value field (302) and the hexadecimal field (342),
// what each commit stores in the cell and the work file, and how the bars
// follow the current cell.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <memory>

#include "controlbars.h"
#include "grid_fixture.h"
#include "platform/keystate.h"

namespace {

using editor::ClDataView;

// The grid with its bars in one window that has the focus.
struct Window {
    explicit Window(editor::CMainDoc& doc) {
        auto* box = new QVBoxLayout(&top);
        input = new editor::ClInputBar(doc, &top);
        hex = new editor::ClInputHexBar(doc, &top);
        record = new editor::ClRecBar(doc, 800, &top);
        grid = new ClDataView(doc, &top);
        box->addWidget(input);
        box->addWidget(record);
        box->addWidget(hex);
        box->addWidget(grid, 1);
        grid->SetBars(input, record, hex);
    }
    void Show(int width, int height) {
        top.resize(width, height);
        top.show();
        QApplication::setActiveWindow(&top);
        top.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&top));
        grid->OnUpdate();
        if (grid->CellEditor()->parentWidget() && !grid->RecordEditor()->isVisible())
            grid->setFocus();
    }
    QWidget top;
    editor::ClInputBar* input;
    editor::ClInputHexBar* hex;
    editor::ClRecBar* record;
    ClDataView* grid;
};

class Editing : public edtest::GridFixture {
  protected:
    void SetUp() override {
        GridFixture::SetUp();
        plat::set_key_state(&keys_);
    }
    void TearDown() override {
        plat::set_key_state(nullptr);
        GridFixture::TearDown();
    }
    // The work file's copy of a cell: the record read back from its slot.
    std::string Stored(int record, int item) {
        EXPECT_EQ(doc_.workFile.ReadRecord(record, &doc_.labels, &doc_.records), 0);
        return Cell(record, item);
    }
    plat::FixedKeyState keys_;
};

constexpr int kId = 1, kName = 2;  // the table's items (the group is left out)

TEST_F(Editing, TypedLetterOpensTheCellEditorWithItsCase) {
    Open(20, 100);
    Window w(doc_);
    w.Show(600, 300);
    struct Case {
        bool caps, shift;
        const char* shown;
    } cases[] = {{false, false, "x"}, {true, false, "X"}, {false, true, "X"}, {true, true, "x"}};
    for (const Case& c : cases) {
        keys_.caps = c.caps;
        keys_.shift_down = c.shift;
        doc_.gridCurrentRecord = 2;
        doc_.gridCurrentItem = kName;
        QTest::keyClick(w.grid, Qt::Key_X, c.shift ? Qt::ShiftModifier : Qt::NoModifier);
        editor::ClGridEdit* edit = w.grid->CellEditor();
        ASSERT_TRUE(edit->IsShown());
        EXPECT_EQ(edit->text(), c.shown) << c.caps << c.shift;
        EXPECT_EQ(edit->cursorPosition(), 1);
        EXPECT_TRUE(edit->isModified());
        EXPECT_EQ(frame_.panes[5], "2/6");
        // Over the current cell, the input bar's field locked meanwhile.
        EXPECT_EQ(edit->geometry(), QRect(doc_.GetItemColumnWidth(kId), doc_.GetLineHeight(),
                                          doc_.GetItemColumnWidth(kName), doc_.GetLineHeight()));
        EXPECT_FALSE(w.input->Value()->isEnabled());
        QTest::keyClick(edit, Qt::Key_Escape);
        EXPECT_FALSE(edit->IsShown());
        EXPECT_EQ(Cell(2, kName), "N00002");
    }
}

TEST_F(Editing, TypingDoesNothingWhereNoValueMayGo) {
    Open(20, 100);
    Window w(doc_);
    w.Show(600, 300);
    doc_.records.GetByNo(3)->status = editor::kStatusDelete;
    struct Case {
        int record, editMode;
    } cases[] = {{3, EDIT_MODE_UPDATE}, {2, EDIT_MODE_VIEW}};
    for (const Case& c : cases) {
        ctx()->EDITMODE = c.editMode;
        doc_.gridCurrentRecord = c.record;
        QTest::keyClick(w.grid, Qt::Key_7);
        EXPECT_FALSE(w.grid->CellEditor()->IsShown()) << c.record;
        // Enter still opens it: silver and read-only, with the cell's text.
        QTest::keyClick(w.grid, Qt::Key_Return);
        editor::ClGridEdit* edit = w.grid->CellEditor();
        EXPECT_TRUE(edit->IsShown());
        EXPECT_TRUE(edit->isReadOnly());
        EXPECT_EQ(edit->palette().color(QPalette::Base), QColor(192, 192, 192));
        EXPECT_EQ(edit->text().toStdString(), Cell(c.record, doc_.gridCurrentItem));
        QTest::keyClick(edit, Qt::Key_Escape);
        // The input bar's field stays locked for such a cell.
        EXPECT_TRUE(w.input->Value()->isReadOnly());
    }
}

TEST_F(Editing, EnterInTheCellEditorStoresTheValueAndMovesDown) {
    Open(20, 100);
    Window w(doc_);
    w.Show(600, 300);
    doc_.gridCurrentItem = kName;
    QTest::keyClick(w.grid, Qt::Key_Return);
    editor::ClGridEdit* edit = w.grid->CellEditor();
    edit->selectAll();
    QTest::keyClicks(edit, "ABC");
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(Cell(1, kName).substr(0, 3), "ABC");
    EXPECT_EQ(doc_.records.GetByNo(1)->status, editor::kStatusUpdate);
    EXPECT_EQ(Stored(1, kName).substr(0, 3), "ABC");
    // The editor opens again one row down, with that cell's text.
    EXPECT_EQ(doc_.gridCurrentRecord, 2);
    EXPECT_TRUE(edit->IsShown());
    EXPECT_EQ(edit->text(), "N00002");
    EXPECT_FALSE(edit->isModified());
    // The bars show the new current cell.
    EXPECT_EQ(w.input->Value()->text(), "N00002");
    EXPECT_EQ(w.hex->Field()->text(), "4E3030303032");

    // Unchanged text stores nothing.
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(doc_.records.GetByNo(2)->status, 0);
    EXPECT_EQ(doc_.gridCurrentRecord, 3);

    // Tab on the last item stores and opens the editor on the same cell
    // again: the input bar shows the stored value, not the one before.
    edit->selectAll();
    QTest::keyClicks(edit, "XYZ");
    QTest::keyClick(edit, Qt::Key_Tab);
    EXPECT_EQ(doc_.gridCurrentRecord, 3);
    EXPECT_EQ(doc_.gridCurrentItem, kName);
    EXPECT_EQ(Cell(3, kName).substr(0, 3), "XYZ");
    EXPECT_EQ(edit->text().left(3), "XYZ");
    EXPECT_EQ(w.input->Value()->text().left(3), "XYZ");
    EXPECT_FALSE(w.input->Value()->isModified());
}

TEST_F(Editing, CtrlArrowsCommitAndMovePlainArrowsMoveTheCaret) {
    Open(20, 100);
    Window w(doc_);
    w.Show(600, 300);
    QTest::keyClick(w.grid, Qt::Key_9);
    editor::ClGridEdit* edit = w.grid->CellEditor();
    QTest::keyClick(edit, Qt::Key_Left);
    EXPECT_EQ(edit->cursorPosition(), 0);
    EXPECT_EQ(doc_.gridCurrentItem, kId);
    QTest::keyClick(edit, Qt::Key_Down);  // dropped
    EXPECT_EQ(doc_.gridCurrentRecord, 1);
    QTest::keyClick(edit, Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(Cell(1, kId), "0009");
    EXPECT_EQ(doc_.gridCurrentItem, kName);
    EXPECT_TRUE(edit->IsShown());
}

TEST_F(Editing, RefusedValueKeepsTheEditorTextAndCell) {
    Open(20, 100);
    Window w(doc_);
    w.Show(600, 300);
    QTest::keyClick(w.grid, Qt::Key_A);  // a letter into PIC 9(4)
    editor::ClGridEdit* edit = w.grid->CellEditor();
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_NE(edit->CommitValue(), 0);
    EXPECT_TRUE(edit->IsShown());
    EXPECT_EQ(edit->text(), "a");
    EXPECT_EQ(doc_.gridCurrentRecord, 1);
    EXPECT_EQ(Cell(1, kId), "0001");
    EXPECT_EQ(doc_.records.GetByNo(1)->status, 0);
    EXPECT_EQ(frame_.panes[4].substr(0, 2), "60");  // a conversion message
    // A click elsewhere does not leave the refused value either.
    QTest::mouseClick(w.grid->viewport(), Qt::LeftButton, {},
                      QPoint(doc_.GetItemColumnWidth(kId) + 3, 3 * doc_.GetLineHeight() + 3));
    EXPECT_EQ(doc_.gridCurrentRecord, 1);
}

TEST_F(Editing, CharactersOutsideCp932AreRefusedWhereTheyAreTyped) {
    Open(20, 100);
    Window w(doc_);
    w.Show(600, 300);
    doc_.gridCurrentItem = kName;
    QTest::keyClick(w.grid, Qt::Key_F2);
    editor::ClGridEdit* edit = w.grid->CellEditor();
    edit->setCursorPosition(1);
    QKeyEvent typed(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromUtf8("\xF0\x9F\x98\x80"));
    QApplication::sendEvent(edit, &typed);
    EXPECT_EQ(edit->text(), "N00001");
    QApplication::processEvents();  // the message comes after the key
    EXPECT_EQ(boxes_.count(), 1u);
}

TEST_F(Editing, ClickSelectsACellAndOpensTheEditor) {
    Open(20, 100);
    Window w(doc_);
    w.Show(600, 300);
    QTest::mouseClick(w.grid->viewport(), Qt::LeftButton, {},
                      QPoint(doc_.GetItemColumnWidth(kId) + 3, 2 * doc_.GetLineHeight() + 3));
    EXPECT_EQ(doc_.gridCurrentRecord, 3);
    EXPECT_EQ(doc_.gridCurrentItem, kName);
    EXPECT_TRUE(w.grid->CellEditor()->IsShown());
    EXPECT_EQ(w.grid->CellEditor()->text(), "N00003");
    EXPECT_EQ(w.input->ItemName()->text(), "NAME");
}

TEST_F(Editing, InputBarValueIsStoredOnTabAndBeforeAMove) {
    Open(20, 100);
    Window w(doc_);
    w.Show(600, 300);
    QTest::keyClick(w.grid, Qt::Key_Right);
    editor::ClInputValueEdit* value = w.input->Value();
    EXPECT_EQ(value->text(), "N00001");
    EXPECT_EQ(w.grid->CommitInputBar("ignored"), 0);  // unchanged: nothing
    EXPECT_EQ(Cell(1, kName), "N00001");
    value->setFocus();
    value->selectAll();
    QTest::keyClicks(value, "Q1");
    const int waitsBefore = frame_.waitsShown;
    QTest::keyClick(value, Qt::Key_Tab);
    // The work file is written under the wait cursor.
    EXPECT_GT(frame_.waitsShown, waitsBefore);
    EXPECT_EQ(frame_.waits, 0);
    EXPECT_EQ(Cell(1, kName).substr(0, 2), "Q1");
    EXPECT_EQ(Stored(1, kName).substr(0, 2), "Q1");
    EXPECT_TRUE(w.grid->hasFocus());

    // A value left in the field is stored by the next move of the grid.
    value->setFocus();
    value->selectAll();
    QTest::keyClicks(value, "Z9");
    w.grid->OnVScroll(editor::kScrollLineForward);
    EXPECT_EQ(Cell(1, kName).substr(0, 2), "Z9");
    // The current record scrolled out of view: the next one is current and
    // the bar shows it.
    EXPECT_EQ(doc_.gridCurrentRecord, 2);
    EXPECT_EQ(value->text(), "N00002");

    // A value typed in hexadecimal is written under the wait cursor as well.
    editor::ClHexBarEdit* hex = w.hex->Field();
    hex->setFocus();
    hex->selectAll();
    QTest::keyClicks(hex, "595959595959");
    const int waitsBeforeHex = frame_.waitsShown;
    QTest::keyClick(hex, Qt::Key_Return);
    EXPECT_GT(frame_.waitsShown, waitsBeforeHex);
    EXPECT_EQ(frame_.waits, 0);
    EXPECT_EQ(Stored(2, kName), "YYYYYY");
}

TEST_F(Editing, HexFieldTakesHexDigitsAndChecksTheLength) {
    infofile::Record layout = edtest::PlainLayout();
    layout.items.push_back({4, 5, "CODE", ' ', 'B', false, false, 0, 2, 10, 2});
    layout.items[0].length = layout.length = 12;
    std::string data;
    for (int i = 1; i <= 5; ++i) data += edtest::PlainRecords(i).substr(10 * (i - 1)) + "ab";
    Open(5, 100, layout, data);
    Window w(doc_);
    w.Show(700, 300);
    doc_.gridCurrentItem = 3;
    w.grid->UpdateInputBar();
    editor::ClHexBarEdit* hex = w.hex->Field();
    EXPECT_EQ(hex->text(), "6162");
    hex->setFocus();
    hex->selectAll();
    QTest::keyClicks(hex, "0a");
    EXPECT_EQ(hex->text(), "0A");
    hex->selectAll();
    QTest::keyClicks(hex, "2a");
    EXPECT_EQ(hex->text(), "2A");
    QTest::keyClicks(hex, "g");  // not a digit: dropped
    EXPECT_EQ(hex->text(), "2A");
    QTest::keyClicks(hex, "4");
    QTest::keyClick(hex, Qt::Key_Return);
    EXPECT_EQ(frame_.panes[4], "46002:Insufficient input data. Input 4 characters.");
    EXPECT_TRUE(hex->hasFocus());
    EXPECT_EQ(Cell(1, 3), "ab");
    QTest::keyClicks(hex, "2");
    QTest::keyClick(hex, Qt::Key_Return);
    EXPECT_EQ(Cell(1, 3), "*B");
    EXPECT_EQ(doc_.records.GetByNo(1)->status, editor::kStatusUpdate);
    EXPECT_EQ(Stored(1, 3), "*B");
}

// A smaller window clamps the current record into the shown rows: the input
// bar follows it, so a value typed there goes to the record it shows.
TEST_F(Editing, InputBarFollowsTheCurrentRecordAWindowResizeMoves) {
    Open(40, 100);
    Window w(doc_);
    w.Show(600, 700);
    const int lineH = doc_.GetLineHeight();
    ASSERT_GE(doc_.records.lastShown, 18);
    doc_.gridCurrentRecord = 18;  // as a click on its row makes it
    doc_.gridCurrentItem = kName;
    w.grid->UpdateInputBar();
    editor::ClInputValueEdit* value = w.input->Value();
    EXPECT_EQ(value->text().toStdString(), Cell(18, doc_.gridCurrentItem));
    w.grid->resize(w.grid->width(), 6 * lineH);
    const int now = doc_.gridCurrentRecord;
    ASSERT_LT(now, 18);
    EXPECT_EQ(value->text().toStdString(), Cell(now, doc_.gridCurrentItem));
    EXPECT_EQ(value->recordNo, now);
    EXPECT_EQ(w.hex->Field()->text().isEmpty(), false);
    // Typed into the bar: stored in the record it shows, record 18 untouched.
    const std::string before18 = Cell(18, doc_.gridCurrentItem);
    value->setFocus();
    value->selectAll();
    QTest::keyClicks(value, "R6");
    QTest::keyClick(value, Qt::Key_Tab);
    EXPECT_EQ(Cell(now, doc_.gridCurrentItem).substr(0, 2), "R6");
    EXPECT_EQ(Cell(18, doc_.gridCurrentItem), before18);
}

// A window resize that keeps the current cell lays the grid out again but
// commits nothing: a value being typed into the bar for that cell stays in
// the bar, and Tab then stores it.
TEST_F(Editing, AResizeKeepsAValueBeingTypedIntoTheBar) {
    Open(40, 100);
    Window w(doc_);
    w.Show(900, 300);  // wide enough for the whole bar
    QTest::keyClick(w.grid, Qt::Key_Right);
    editor::ClInputValueEdit* value = w.input->Value();
    ASSERT_EQ(value->text(), "N00001");
    value->setFocus();
    value->selectAll();
    QTest::keyClicks(value, "K7");
    for (const QSize size : {QSize(1000, 420), QSize(900, 260)}) {
        w.top.resize(size);
        QApplication::processEvents();
        ASSERT_EQ(doc_.gridCurrentRecord, 1);
        EXPECT_EQ(value->text(), "K7");
        EXPECT_EQ(Cell(1, kName), "N00001");
    }
    QTest::keyClick(value, Qt::Key_Tab);
    EXPECT_EQ(Cell(1, kName).substr(0, 2), "K7");
}

// A move that scrolls commits the bar first: the value goes into the record
// it was typed for, whether a wheel notch or an arrow key on the last or
// first shown row makes the next record current.
TEST_F(Editing, InputBarValueGoesToItsOwnRecordWhenAMoveScrolls) {
    Open(40, 100);
    Window w(doc_);
    w.Show(600, 300);
    editor::ClInputValueEdit* value = w.input->Value();
    auto typeFor = [&](int record, const char* text) {
        doc_.gridCurrentRecord = record;
        doc_.gridCurrentItem = kName;
        w.grid->UpdateInputBar();
        value->setFocus();
        value->selectAll();
        QTest::keyClicks(value, text);
    };
    const int last = doc_.records.lastShown;
    ASSERT_LT(last, 40);
    const std::string next = Cell(last + 1, kName);
    typeFor(last, "WH");
    QWheelEvent notch(QPointF(10, 10), w.grid->mapToGlobal(QPointF(10, 10)), QPoint(),
                      QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(w.grid->viewport(), &notch);
    EXPECT_EQ(Cell(last, kName).substr(0, 2), "WH");
    EXPECT_EQ(Stored(last, kName).substr(0, 2), "WH");
    EXPECT_EQ(Cell(last + 1, kName), next);
    EXPECT_EQ(doc_.records.GetByNo(last + 1)->status, 0);
    EXPECT_EQ(doc_.gridCurrentRecord, last + 1);

    const int lastNow = doc_.records.lastShown;
    const std::string after = Cell(lastNow + 1, kName);
    typeFor(lastNow, "DN");
    QTest::keyClick(w.grid, Qt::Key_Down);
    EXPECT_EQ(Cell(lastNow, kName).substr(0, 2), "DN");
    EXPECT_EQ(Cell(lastNow + 1, kName), after);

    const int first = doc_.records.firstShown;
    ASSERT_GT(first, 1);
    const std::string before = Cell(first - 1, kName);
    typeFor(first, "UP");
    QTest::keyClick(w.grid, Qt::Key_Up);
    EXPECT_EQ(Cell(first, kName).substr(0, 2), "UP");
    EXPECT_EQ(Cell(first - 1, kName), before);
    EXPECT_EQ(doc_.gridCurrentRecord, first - 1);
}

class RecordEditing : public Editing {
  protected:
    void OpenRecord(int organization) {
        ctx()->viewMode = VIEW_MODE_RECORD;
        ctx()->organization = organization;
        Open(5, 100);
        ASSERT_EQ(doc_.LoadData(1, 0), 0);
        doc_.records.SetCurrentNo(2);
    }
};

TEST_F(RecordEditing, EnterStoresTheValueAndMovesToTheNextItem) {
    OpenRecord(ORG_SEQUENTIAL);
    Window w(doc_);
    w.Show(500, 300);
    editor::ClInputEdit* edit = w.grid->RecordEditor();
    // The group has no value: the editor starts on ID.
    ASSERT_EQ(edit->ItemNo(), 2);
    EXPECT_TRUE(edit->isVisible());
    EXPECT_EQ(edit->text(), "0002");
    EXPECT_EQ(edit->y(), doc_.GetLineHeight());
    EXPECT_EQ(frame_.panes[5], "1/4");
    EXPECT_EQ(w.hex->Field()->text(), "30303032");
    edit->selectAll();
    QTest::keyClicks(edit, "42");
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(Cell(2, 2), "0042");
    EXPECT_EQ(doc_.records.GetByNo(2)->status, editor::kStatusUpdate);
    EXPECT_EQ(w.record->findChild<QLabel*>("321")->text(), "Status :  Update ");
    EXPECT_EQ(edit->ItemNo(), 3);
    EXPECT_EQ(edit->text(), "N00002");
    EXPECT_EQ(edit->y(), 2 * doc_.GetLineHeight());

    // Past the last item the editor stays and takes the cell's text back.
    QTest::keyClicks(edit, "zz");
    QTest::keyClick(edit, Qt::Key_Escape);
    EXPECT_EQ(edit->text(), "N00002");
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(edit->ItemNo(), 3);

    // Backwards: the group is skipped, and before the first item the
    // editor stays where it is.
    QTest::keyClick(edit, Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(edit->ItemNo(), 2);
    QTest::keyClick(edit, Qt::Key_Up);
    EXPECT_EQ(edit->ItemNo(), 2);

    // A wheel notch toward the user is one item down.
    QWheelEvent wheel(QPointF(5, 5), edit->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -360),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(edit, &wheel);
    EXPECT_EQ(edit->ItemNo(), 3);
}

TEST_F(RecordEditing, RelativeNumberTakesDigitsAndRefusesZero) {
    OpenRecord(ORG_RELATIVE);
    doc_.records.GetByNo(2)->relativeNo = 0;  // a record not yet placed
    Window w(doc_);
    w.Show(500, 300);
    editor::ClInputEdit* edit = w.grid->RecordEditor();
    ASSERT_EQ(edit->ItemNo(), 1);
    edit->clear();
    QTest::keyClicks(edit, "a");
    EXPECT_EQ(edit->text(), "");
    QTest::keyClicks(edit, "0");
    QTest::keyClick(edit, Qt::Key_Return);
    ASSERT_EQ(boxes_.count(), 1u);
    EXPECT_NE(boxes_.shown()[0].text.find("The relative record number is out of range."),
              std::string::npos);
    EXPECT_EQ(edit->text(), "0");
    EXPECT_EQ(edit->ItemNo(), 1);
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_TRUE(edit->isModified());
}

TEST_F(RecordEditing, ClickOnARowMovesTheEditorThere) {
    OpenRecord(ORG_SEQUENTIAL);
    Window w(doc_);
    w.Show(500, 300);
    const int lineH = doc_.GetLineHeight();
    QTest::mouseClick(w.grid->viewport(), Qt::LeftButton, {}, QPoint(3, 2 * lineH + 3));
    EXPECT_EQ(w.grid->RecordEditor()->ItemNo(), 3);
    EXPECT_EQ(w.hex->Field()->text(), "4E3030303032");
    // The group's row holds no editor.
    QTest::mouseClick(w.grid->viewport(), Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(w.grid->RecordEditor()->ItemNo(), 3);
}

// With Select All Data on, the record editor placed on another item (moved
// to by a key or a click) holds that item's whole text selected.
TEST_F(RecordEditing, SelectAllDataSelectsTheTextOfTheItemMovedTo) {
    OpenRecord(ORG_SEQUENTIAL);
    Window w(doc_);
    w.Show(500, 300);
    editor::ClInputEdit* edit = w.grid->RecordEditor();
    const int lineH = doc_.GetLineHeight();
    ASSERT_EQ(edit->ItemNo(), 2);
    for (int setting : {0, 1}) {
        SCOPED_TRACE(setting);
        doc_.subDocument.allSelEdit = setting;
        QTest::keyClick(edit, Qt::Key_Tab);
        ASSERT_EQ(edit->ItemNo(), 3);
        EXPECT_EQ(edit->selectedText().toStdString(), setting ? "N00002" : "");
        QTest::keyClick(edit, Qt::Key_Tab, Qt::ShiftModifier);
        ASSERT_EQ(edit->ItemNo(), 2);
        EXPECT_EQ(edit->selectedText().toStdString(), setting ? "0002" : "");
        QTest::mouseClick(w.grid->viewport(), Qt::LeftButton, {}, QPoint(3, 2 * lineH + 3));
        ASSERT_EQ(edit->ItemNo(), 3);
        EXPECT_EQ(edit->selectedText().toStdString(), setting ? "N00002" : "");
        QTest::mouseClick(w.grid->viewport(), Qt::LeftButton, {}, QPoint(3, lineH + 3));
        ASSERT_EQ(edit->ItemNo(), 2);
    }
    // Typing replaces the selected text whole.
    QTest::keyClick(edit, Qt::Key_Tab);
    QTest::keyClicks(edit, "Q1");
    EXPECT_EQ(edit->text(), "Q1");
}

TEST_F(RecordEditing, HexFieldCommitShowsTheNewStatusInTheRecordBar) {
    OpenRecord(ORG_SEQUENTIAL);
    Window w(doc_);
    w.Show(1000, 300);  // the whole hexadecimal bar in view
    ASSERT_EQ(w.grid->RecordEditor()->ItemNo(), 2);
    editor::ClHexBarEdit* hex = w.hex->Field();
    hex->setFocus();
    hex->selectAll();
    QTest::keyClicks(hex, "31313131");
    QTest::keyClick(hex, Qt::Key_Return);
    EXPECT_EQ(Cell(2, 2), "1111");
    EXPECT_EQ(doc_.records.GetByNo(2)->status, editor::kStatusUpdate);
    EXPECT_EQ(w.record->StatusText(), "Status :  Update ");
    EXPECT_EQ(w.grid->RecordEditor()->text(), "1111");
    // Esc puts back the text the field had when it was entered (the frame
    // gave the focus back to the record editor after the commit).
    w.grid->RecordEditor()->setFocus();
    hex->setFocus();
    hex->selectAll();
    QTest::keyClicks(hex, "0");
    QTest::keyClick(hex, Qt::Key_Escape);
    EXPECT_EQ(hex->text(), "31313131");
    EXPECT_FALSE(hex->Modified());
}

TEST_F(RecordEditing, MovingPastTheShownRowsScrollsOneRowAtATime) {
    OpenRecord(ORG_SEQUENTIAL);
    Window w(doc_);
    w.Show(1000, 200);
    // Room for two rows only: the group and ID.
    w.grid->resize(w.grid->width(), 2 * doc_.GetLineHeight() + 4);
    ASSERT_EQ(doc_.labels.lastShown, 2);
    editor::ClInputEdit* edit = w.grid->RecordEditor();
    ASSERT_EQ(edit->ItemNo(), 2);
    QTest::keyClick(edit, Qt::Key_Tab);
    EXPECT_EQ(doc_.labels.firstShown, 2);
    EXPECT_EQ(doc_.labels.lastShown, 3);
    EXPECT_EQ(edit->ItemNo(), 3);
    EXPECT_EQ(edit->y(), doc_.GetLineHeight());
    EXPECT_EQ(edit->text(), "N00002");
    // Back: ID is shown; before it only the group, which holds no editor.
    QTest::keyClick(edit, Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(edit->ItemNo(), 2);
    EXPECT_EQ(edit->y(), 0);
    QTest::keyClick(edit, Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(edit->ItemNo(), 2);
    EXPECT_EQ(doc_.labels.firstShown, 1);  // scrolled up looking for one
}

// After a relayout that shows other rows (another format, other items, a
// font), the editor is placed on a shown editable item, never left hidden.
TEST_F(RecordEditing, RelayoutPlacesTheEditorOnAShownItem) {
    OpenRecord(ORG_SEQUENTIAL);
    Window w(doc_);
    w.Show(1000, 200);
    w.grid->resize(w.grid->width(), 2 * doc_.GetLineHeight() + 4);
    editor::ClInputEdit* edit = w.grid->RecordEditor();
    QTest::keyClick(edit, Qt::Key_Tab);
    ASSERT_EQ(edit->ItemNo(), 3);
    ASSERT_EQ(doc_.labels.firstShown, 2);
    // Laid out again from the top: the rows are the group and ID.
    doc_.labels.firstShown = 1;
    doc_.layoutPending = 1;
    w.grid->OnUpdate();
    ASSERT_EQ(doc_.labels.lastShown, 2);
    EXPECT_EQ(edit->ItemNo(), 2);
    EXPECT_TRUE(edit->isVisible());
    EXPECT_EQ(edit->text(), "0002");
    EXPECT_TRUE(edit->isEnabled());
}

}  // namespace
