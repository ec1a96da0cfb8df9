// The small controls and dialogs offscreen by control id.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTreeWidget>
#include <memory>

#include "editor/messages.h"
#include "platform/message.h"
#include "platform/qt_test_support.h"
#include "platform/qt_text.h"
#include "select/dialogcontrols.h"
#include "select/itemfinddlg.h"
#include "select_shot.h"
#include "select_test_support.h"

namespace {

using plat::qtest::control;

// One unit of width per byte.
int Bytes(std::string_view s) {
    return static_cast<int>(s.size());
}

TEST(MakeShortString, FitsCutsAndNeverSplitsACharacter) {
    // The room for text is width minus offset. With 10 and 4 that is 6, so six bytes pass uncut.
    // Seven bytes are too many, and the result is two of them plus three dots, 5 in all: a cut
    // text with its dots stays below the room, while an uncut one may fill it. A room of 3 leaves
    // only the dots, and an empty text stays empty even where the room is negative.
    struct Case {
        const char* text;
        int width, offset;
        const char* shown;
    } cases[] = {
        {"ABCDEF", 10, 4, "ABCDEF"},
        {"ABCDEFG", 10, 4, "AB..."},
        {"", 3, 4, ""},
        // Three bytes would fit: the lead byte of the second character goes.
        {"\x82\xA0\x82\xA2\x82\xA4\x82\xA6", 11, 4, "\x82\xA0..."},
        {"A\x82\xA0\x82\xA2\x82\xA4\x82\xA6", 12, 4, "A\x82\xA0..."},
        {"ABCDEFGH", 7, 4, "..."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(editor::MakeShortString(c.text, c.width, c.offset, Bytes), c.shown) << c.text;
}

class Dialogs : public ::testing::Test {
  protected:
    // The application object must exist before a test makes its first widget. The record length of
    // 20 is the limit the labels are built around: TAIL ends at 14 + 10 = 24 and is out, LAST ends
    // at 18 + 2 = 20 and just fits.
    void SetUp() override {
        plat::qtest::application();
        ctx_ = doc_.Context();
        ctx_->messageNumbersOff = 1;
        ctx_->recordLength = 20;
        seltest::AddLabels(doc_.labels,
                           {{"Relative record number", 'Q', 0, 0, 1, 0, "N(9)"},
                            {"REC", 'A', 0, 20, 0, 0, "Group"},
                            {"CODE", 'A', 0, 4, 1, 0, "X(4)"},
                            {"NAME", 'A', 4, 10, 1, 0, "X(10)"},
                            {"OLD-NAME", 'A', 4, 10, 1, 1, "X(10)"},
                            {"TAIL", 'A', 14, 10, 1, 0, "X(10)"},  // ends beyond the record length
                            {"LAST", 'A', 18, 2, 1, 0, "X(2)"}});
    }
    editor::CMainDoc doc_;
    tagDATAFILE_INF* ctx_ = nullptr;
    // Keep this order. The scope holds a pointer to the presenter, and members are destroyed in
    // reverse, so the scope ends while the presenter is still alive.
    plat::ScriptedMessagePresenter boxes_;
    plat::ScopedMessagePresenter scope_{&boxes_};
};

TEST_F(Dialogs, HexFieldRefusesOtherCharactersAndShowsTheCaret) {
    // The dialog is the parent of both controls and deletes them, which is why they are made with
    // new and not freed here.
    QWidget dialog;
    auto* caret = new QLabel("128/256", &dialog);
    caret->setObjectName("1312");
    auto* hex = new editor::ClHexEdit(&dialog, caret, ctx_);
    hex->SetMaximum(8);
    hex->SetHexText("0A1B");
    EXPECT_EQ(hex->SavedText(), "0A1B");
    // The caret label counts from one: cursor position 2 stands before the third character, so
    // with a maximum of 8 it reads 3/8.
    hex->setCursorPosition(2);
    EXPECT_EQ(caret->text(), "3/8");
    // A refused character must leave both text and cursor as they were and raise exactly one
    // message.
    hex->insert("G");
    EXPECT_EQ(hex->text(), "0A1B");
    EXPECT_EQ(hex->cursorPosition(), 2);
    ASSERT_EQ(boxes_.count(), 1u);
    EXPECT_EQ(boxes_.shown()[0].text, editor::CatalogueText(46001));
    EXPECT_EQ(boxes_.shown()[0].style & plat::kMbIconMask, plat::kMbIconExclamation);
    // Hexadecimal letters of either case pass and are kept as typed. The message count stays at 1,
    // so this call raised none.
    hex->setText("ffAa01");
    EXPECT_EQ(hex->SavedText(), "ffAa01");
    EXPECT_EQ(boxes_.count(), 1u);
    EXPECT_EQ(hex->maxLength(), 8);
}

TEST_F(Dialogs, NumberFieldsFollowTheirOptions) {
    struct Case {
        int labelId;
        unsigned options;
        bool digitsOnly, tracksTyping, accelerated;
    } cases[] = {
        {1116, editor::kNumberDigitsOnly, true, false, false},
        {0, editor::kNumberTracksTyping | editor::kNumberAccelerated, false, true, true},
        {0, editor::kNumberDigitsOnly | editor::kNumberTracksTyping, true, true, false},
    };
    // The three ids go to the label, the edit and the up-down in that order. A label id of 0
    // leaves the object name of the label empty.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options);
        QWidget dialog;
        auto* grid = new QGridLayout(&dialog);
        QSpinBox* updown = nullptr;
        QLineEdit* edit = editor::AddNumberEdit(
            &dialog, grid, 0, "&Number:", {c.labelId, 1118, 1119}, 500, c.options, &updown);
        ASSERT_EQ(updown, control<QSpinBox>(&dialog, 1119));
        EXPECT_EQ(edit, control<QLineEdit>(&dialog, 1118));
        auto* label = qobject_cast<QLabel*>(grid->itemAtPosition(0, 0)->widget());
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->buddy(), edit);
        EXPECT_EQ(label->objectName(), c.labelId ? QString::number(c.labelId) : QString());
        EXPECT_EQ(updown->maximum(), 500);
        // The function hands back a plain QSpinBox, so the cast is needed to reach the
        // acceleration state that the derived class keeps itself.
        auto* arrows = dynamic_cast<editor::ClUpDown*>(updown);
        ASSERT_NE(arrows, nullptr);
        EXPECT_EQ(arrows->IsAccelerated(), c.accelerated);
        EXPECT_FALSE(updown->isAccelerated());  // Qt's own schedule stays off
        EXPECT_EQ(edit->validator() != nullptr, c.digitsOnly);
        updown->setValue(12);
        EXPECT_EQ(edit->text(), "12");
        // Typed text moves the up-down (when it follows) without writing back.
        edit->setFocus();
        // With the old text selected, the keys replace 12. Without this the typed digits would be
        // added to it.
        edit->selectAll();
        QTest::keyClicks(edit, "40");
        // Without the tracking option the up-down keeps 12 while the edit shows 40, so the two may
        // differ until something else brings them together.
        EXPECT_EQ(updown->value(), c.tracksTyping ? 40 : 12);
        EXPECT_EQ(edit->text(), "40");
    }
}

// The step of an accelerated up-down grows with the time an arrow is held:
// after 1 second by 1, 2 seconds by 5, 3 by 10, 4 by 20 and 5 by 50.
TEST(UpDownIncrement, FiveStepsByTheSecondsHeld) {
    // The rows sit on both sides of each full second: 1999 ms still steps by 1 and 2000 ms by 5.
    // The step is 1 from the very start, and after five seconds it stays at 50.
    const struct {
        qint64 held;
        int step;
    } rows[] = {{0, 1},     {999, 1},   {1000, 1},  {1999, 1},  {2000, 5},
                {2999, 5},  {3000, 10}, {3999, 10}, {4000, 20}, {4999, 20},
                {5000, 50}, {60000, 50}};
    for (const auto& row : rows) EXPECT_EQ(editor::UpDownIncrement(row.held), row.step) << row.held;
}

TEST_F(Dialogs, SelectItemListsTheItemsWithinTheRecord) {
    ctx_->organization = 4;
    editor::ClItemFindDlg dlg(&doc_);
    // The name is both input and output: it chooses the row marked at the start, and after OK it
    // holds the item picked.
    dlg.itemName = "NAME";
    // The callback has to be registered before exec, which blocks until the dialog closes.
    plat::qtest::when_modal([&](QWidget* w) {
        auto* list = control<QTreeWidget>(w, 1114);
        ASSERT_NE(list, nullptr);
        // No pseudo item of the relative file; the filling stops at TAIL.
        ASSERT_EQ(list->topLevelItemCount(), 4);
        // The four rows are REC, CODE, NAME and OLD-NAME. LAST would fit the record but comes
        // after TAIL, where the filling ends.
        EXPECT_EQ(list->topLevelItem(0)->text(0), "REC");
        EXPECT_EQ(list->topLevelItem(3)->text(1), "X(10)");
        EXPECT_EQ(list->currentItem()->text(0), "NAME");
        EXPECT_EQ(control<QLineEdit>(w, 1272)->text(), "NAME");
        // Moving the current row copies its name into the edit field, and OK then returns CODE in
        // place of the preset NAME.
        list->setCurrentItem(list->topLevelItem(1));
        EXPECT_EQ(control<QLineEdit>(w, 1272)->text(), "CODE");
        seltest::Shot(w, "edselect-selectitem");
        control<QPushButton>(w, 1)->click();
    });
    ASSERT_EQ(dlg.exec(), QDialog::Accepted);
    EXPECT_EQ(dlg.itemName, "CODE");
    EXPECT_TRUE(plat::qtest::take_unanswered().empty());
}

TEST_F(Dialogs, SelectItemRefusals) {
    ctx_->organization = 4;
    // A group and the item marked in its sixth value share one message. An unknown name, the
    // pseudo item and an item beyond the record share another. LAST is accepted although the list
    // stops before it, so the typed name is not looked up in the visible rows.
    struct Case {
        const char* name;
        int message;  // 0: accepted
    } cases[] = {
        {"", 51002},
        {"REC", 51012},
        {"OLD-NAME", 51012},
        {"NOPE", 51003},
        {"Relative record number", 51003},
        {"TAIL", 51003},
        {"LAST", 0},
    };
    for (const Case& c : cases) {
        // The presenter outlives the loop, so it is emptied to let the count of one hold for each
        // case.
        boxes_.clear();
        editor::ClItemFindDlg dlg(&doc_);
        dlg.itemName = c.name;
        plat::qtest::when_modal([&](QWidget* w) {
            control<QLineEdit>(w, 1272)->setText(plat::to_qstring(c.name));
            control<QPushButton>(w, 1)->click();
            // A refused OK leaves the dialog open. Cancel is what lets exec return, and without it
            // the test would hang.
            if (c.message) control<QPushButton>(w, 2)->click();
        });
        const int result = dlg.exec();
        EXPECT_EQ(result, c.message ? QDialog::Rejected : QDialog::Accepted) << c.name;
        if (c.message) {
            ASSERT_EQ(boxes_.count(), 1u) << c.name;
            EXPECT_EQ(boxes_.shown()[0].text, editor::CatalogueText(c.message)) << c.name;
        }
    }
}

TEST_F(Dialogs, SelectItemWithoutPresetTakesTheFirstRowAndEndsWithoutLabels) {
    editor::ClItemFindDlg dlg(&doc_);
    plat::qtest::when_modal([&](QWidget* w) {
        // The organization is not set to 4 here, so the pseudo item is kept and, being the first
        // label, becomes the default.
        EXPECT_EQ(control<QLineEdit>(w, 1272)->text(), "Relative record number");
        control<QPushButton>(w, 2)->click();
    });
    EXPECT_EQ(dlg.exec(), QDialog::Rejected);
    editor::CMainDoc empty;
    editor::ClItemFindDlg none(&empty);
    // No callback is registered for this one: with no labels exec has to return by itself.
    EXPECT_EQ(none.exec(), QDialog::Rejected);
}

}  // namespace
