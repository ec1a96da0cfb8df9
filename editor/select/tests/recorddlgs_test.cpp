// The record range, record number and confirmation dialogs offscreen.
#include "select/recorddlgs.h"
#include "select/dialogcontrols.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QValidator>

#include "editor/messages.h"
#include "platform/message.h"
#include "platform/qt_test_support.h"
#include "select_shot.h"
#include "select_test_support.h"

namespace {

using plat::qtest::control;

// Message boxes go to boxes_ instead of the screen for as long as scope_ lives. scope_ is declared
// after boxes_ and so is destroyed before it; the other order would leave the presenter pointing
// at a dead object. With the message numbers off, a box's text can be compared with the catalogue
// text directly.
class RecordDialogs : public ::testing::Test {
  protected:
    void SetUp() override {
        plat::qtest::application();
        doc_.Context()->messageNumbersOff = 1;
    }
    // Runs dialog; steps act on it and end it.
    int Run(QDialog& dialog, const std::function<void(QWidget*)>& steps) {
        // The steps are handed over before exec, because exec does not return until the dialog
        // ends, and it is the steps that end it. Steps that leave the dialog open would hang the
        // test.
        plat::qtest::when_modal(steps);
        const int r = dialog.exec();
        EXPECT_TRUE(plat::qtest::take_unanswered().empty());
        return r;
    }
    // In these dialogs id 1 is OK and id 2 is Cancel.
    static void Click(QWidget* w, int id) { control<QPushButton>(w, id)->click(); }
    editor::CMainDoc doc_;
    plat::ScriptedMessagePresenter boxes_;
    plat::ScopedMessagePresenter scope_{&boxes_};
};

// message is a catalogue number when positive, -1 for the range message of the first field and -2
// for that of the last. 5 to 100004 is 100004 - 5 + 1 = 100000 records, the most accepted; one
// more gives 20038. A last record of 0 sets no end, so 10 to 0 is in order while 10 to 9 is not.
// Where both fields are bad, as with two empty ones, the last field's message is the one shown.
// 4294967297 would become 1 if it were cut to 32 bits.
TEST_F(RecordDialogs, RecordRange) {
    struct Case {
        const char *first, *last;
        int message;  // 0: accepted
    } cases[] = {
        {"1", "0", 0},      {"5", "100004", 0}, {"5", "100005", 20038},
        {"10", "9", 47001}, {"10", "0", 0},     {"0", "5", -1},  // the range message
        // Numbers past 32 bits keep their value through the checks.
        {"1", "4294967296", 20038}, {"4294967297", "0", -1},
        {"99999999999999999999999", "0", -1}, {"2147483648", "2147483648", -2},
        // A field that holds no decimal integer (emptied, or text set into it)
        // is refused with its range message, never read as 0.
        {"1", "", -2}, {"", "0", -1}, {"", "", -2}, {"5", "abc", -2}, {"x1", "9", -1},
        {"3", "-1", -2}, {"3", "\uFF19", -2}, {"3", "9 ", -2}, {"0012", "00020", 0},
    };
    for (const Case& c : cases) {
        boxes_.clear();
        editor::ClRecRangeDlg dlg(&doc_);
        const int r = Run(dlg, [&](QWidget* w) {
            control<QLineEdit>(w, 1076)->setText(QString::fromUtf8(c.first));
            control<QLineEdit>(w, 1079)->setText(QString::fromUtf8(c.last));
            Click(w, 1);
            // A refused range leaves the dialog open, so Cancel has to end it and the result
            // becomes Rejected.
            if (c.message) Click(w, 2);
        });
        EXPECT_EQ(r, c.message ? QDialog::Rejected : QDialog::Accepted) << c.first << "-" << c.last;
        if (c.message > 0) {
            ASSERT_EQ(boxes_.count(), 1u);
            EXPECT_EQ(boxes_.shown()[0].text, editor::CatalogueText(c.message));
            EXPECT_EQ(boxes_.shown()[0].style & plat::kMbIconMask, plat::kMbIconExclamation);
        } else if (c.message < 0) {
            ASSERT_EQ(boxes_.count(), 1u);
            EXPECT_EQ(boxes_.shown()[0].text,
                      c.message == -1 ? "Please enter an integer between 1 and 2147483647."
                                      : "Please enter an integer between 0 and 2147483647.");
        } else {
            // stoul reads in base 10 here, so leading zeros do not matter: "0012" must arrive as
            // 12.
            EXPECT_EQ(dlg.first, std::stoul(c.first)) << c.first;
            EXPECT_EQ(dlg.last, std::stoul(c.last)) << c.last;
        }
    }
    // First 0 and last 0 show as 1 and 0; letters cannot be typed.
    editor::ClRecRangeDlg dlg(&doc_);
    Run(dlg, [&](QWidget* w) {
        EXPECT_EQ(control<QLineEdit>(w, 1076)->text(), "1");
        EXPECT_EQ(control<QLineEdit>(w, 1079)->text(), "0");
        QString letter = "1x";
        int pos = 2;
        // validate takes its text and cursor position by reference and may change them, hence the
        // two named variables.
        EXPECT_EQ(control<QLineEdit>(w, 1076)->validator()->validate(letter, pos),
                  QValidator::Invalid);
        control<QSpinBox>(w, 1078)->setValue(7);
        EXPECT_EQ(control<QLineEdit>(w, 1076)->text(), "7");
        EXPECT_EQ(control<QSpinBox>(w, 1080)->maximum(), 32767);
        // Both range controls speed up while held.
        for (int id : {1078, 1080})
            EXPECT_TRUE(dynamic_cast<editor::ClUpDown*>(control<QSpinBox>(w, id))->IsAccelerated());
        seltest::Shot(w, "edselect-recordrange");
        Click(w, 1);
    });
    // The 7 set through the up-down control went into the field and from there into the result on
    // OK.
    EXPECT_EQ(dlg.first, 7u);
}

TEST_F(RecordDialogs, RecordNumber) {
    editor::ClRecNoDlg dlg(&doc_);
    dlg.maxRecordNo = 250;
    boxes_.clear();
    int r = Run(dlg, [&](QWidget* w) {
        auto* updown = control<QSpinBox>(w, 1038);
        EXPECT_EQ(updown->minimum(), 0);  // 0 names the last record
        EXPECT_EQ(updown->maximum(), 250);
        // Only the range controls speed up while held.
        EXPECT_FALSE(dynamic_cast<editor::ClUpDown*>(updown)->IsAccelerated());
        // The up-down control is its two arrows (no sliver of its own
        // number) and steps from the number in the field.
        const QLineEdit* own = updown->findChild<QLineEdit*>();
        ASSERT_NE(own, nullptr);
        EXPECT_FALSE(own->isVisible());
        EXPECT_EQ(updown->focusPolicy(), Qt::NoFocus);
        control<QLineEdit>(w, 1036)->setText("41");
        updown->stepUp();
        EXPECT_EQ(control<QLineEdit>(w, 1036)->text(), "42");
        seltest::Shot(w, "edselect-recordno");
        // One run covers both sides of maxRecordNo: 251 is refused and leaves the dialog open,
        // then 250 is accepted. That is why the result is Accepted although one box was shown.
        control<QLineEdit>(w, 1036)->setText("251");
        Click(w, 1);
        control<QLineEdit>(w, 1036)->setText("250");
        Click(w, 1);
    });
    EXPECT_EQ(r, QDialog::Accepted);
    EXPECT_EQ(dlg.recordNo, 250u);
    ASSERT_EQ(boxes_.count(), 1u);
    EXPECT_EQ(boxes_.shown()[0].text,
              std::string(editor::CatalogueText(20014)) + "\n    250  Records");
}

TEST_F(RecordDialogs, RecordNumberIsADecimalInteger) {
    // Text that is no decimal integer is refused with the range message
    // (it never reads as 0, the last record, nor as its leading digits).
    const std::string range = "Please enter an integer between 0 and 100000.";
    // Two limits are at work. A number above maxRecordNo gets this message, and one that passes it
    // but exceeds 100000 gets the range message. So 100001 is within 200000 and gets range, while
    // the 23-digit number gets beyond. The negative one of the same length is not above the
    // maximum and gets range.
    const std::string beyond = std::string(editor::CatalogueText(20014)) + "\n    200000  Records";
    struct Case {
        const char* text;
        std::string message;  // empty: accepted
    } cases[] = {
        {"", range},      {"abc", range},    {"\uFF13", range}, {"3x", range},
        {" 3", range},    {"3 ", range},     {"-", range},       {"-1", range},
        {"100001", range}, {"-99999999999999999999999", range},
        {"99999999999999999999999", beyond}, {"0", ""},          {"100000", ""},
        {"+7", ""},
    };
    for (const Case& c : cases) {
        boxes_.clear();
        editor::ClRecNoDlg dlg(&doc_);
        dlg.maxRecordNo = 200000;
        // 9 is there to be found again: a refused number must leave recordNo as the caller set it,
        // while an accepted one replaces it.
        dlg.recordNo = 9;
        const int r = Run(dlg, [&](QWidget* w) {
            control<QLineEdit>(w, 1036)->setText(QString::fromUtf8(c.text));
            Click(w, 1);
            // A refused number leaves the dialog open.
            if (!c.message.empty()) {
                EXPECT_TRUE(w->isVisible()) << c.text;
                Click(w, 2);
            }
        });
        if (c.message.empty()) {
            EXPECT_EQ(r, QDialog::Accepted) << c.text;
            EXPECT_EQ(boxes_.count(), 0u) << c.text;
            EXPECT_EQ(dlg.recordNo, static_cast<uint32_t>(std::stoul(c.text))) << c.text;
        } else {
            EXPECT_EQ(r, QDialog::Rejected) << c.text;
            ASSERT_EQ(boxes_.count(), 1u) << c.text;
            EXPECT_EQ(boxes_.shown()[0].text, c.message) << c.text;
            EXPECT_EQ(dlg.recordNo, 9u) << c.text;
        }
    }
}

TEST_F(RecordDialogs, ConfirmUpdateSortOption) {
    // A work file that holds only part of the data file (a range, or a read
    // stopped at the limit) never offers the sort results.
    struct Case {
        int sorted;
        uint32_t updated;
        bool checked, enabled;
        // The two defaults describe a work file that holds the whole data file, so the first three
        // rows vary the sort and the update count alone. Sorted with nothing updated, the box is
        // checked and may be changed; with one update it stays checked but is locked; unsorted it
        // is clear and locked. The last two rows are sorted, yet a record limit hit or a range
        // clears and locks the box.
        int range = 0, limitHit = 0;
    } cases[] = {{1, 0, true, true},         {1, 1, true, false},
                 {0, 0, false, false},       {1, 0, false, false, 0, 1},
                 {1, 0, false, false, 2, 0}};
    for (const Case& c : cases) {
        doc_.sorted = c.sorted;
        doc_.Context()->rangeMode = c.range;
        doc_.subDocument.recordLimitHit = c.limitHit;
        editor::ClUpdateConfirmDlg dlg(&doc_);
        dlg.updated = c.updated;
        const int r = Run(dlg, [&](QWidget* w) {
            EXPECT_EQ(control<QCheckBox>(w, 1313)->isChecked(), c.checked);
            EXPECT_EQ(control<QCheckBox>(w, 1313)->isEnabled(), c.enabled);
            EXPECT_TRUE(control<QCheckBox>(w, 1155)->isChecked());
            EXPECT_EQ(control<QLineEdit>(w, 1134)->text(), QString::number(c.updated));
            if (c.enabled) seltest::Shot(w, "edselect-confirmupdate");
            control<QCheckBox>(w, 1155)->setChecked(false);
            Click(w, 1);
        });
        EXPECT_EQ(r, QDialog::Accepted);
        // The sort box is left as the dialog set it, so its state passes straight to
        // writeSortOrder, locked or not. The other box starts checked and was cleared by the
        // steps, which gives saveItems 0.
        EXPECT_EQ(dlg.writeSortOrder, c.checked ? 1 : 0);
        EXPECT_EQ(dlg.saveItems, 0);
    }
}

TEST_F(RecordDialogs, ExtractionConfirmation) {
    editor::ClExtractConfirmDlg dlg;
    dlg.number = 123456;
    // Cancel is pressed here, so the caller must get Rejected, the answer that stops an
    // extraction.
    EXPECT_EQ(Run(dlg,
                  [&](QWidget* w) {
                      EXPECT_EQ(control<QLineEdit>(w, 1010)->text(), "123456");
                      EXPECT_TRUE(control<QLineEdit>(w, 1010)->isReadOnly());
                      EXPECT_EQ(w->windowTitle(), "Extraction confirmation");
                      seltest::Shot(w, "edselect-extractconfirm");
                      Click(w, 2);
                  }),
              QDialog::Rejected);
}

}  // namespace
