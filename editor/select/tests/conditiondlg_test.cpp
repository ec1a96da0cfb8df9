// The Set Conditions dialog offscreen by control id, over a condition file
// in a scratch folder and labels made in memory.
#include "select/conditiondlg.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>

#include "editor/messages.h"
#include "platform/message.h"
#include "platform/qt_test_support.h"
#include "platform/qt_text.h"
#include "recio/recio.h"
#include "select_shot.h"
#include "select_test_support.h"
#include "test_support.h"

namespace {

using plat::qtest::control;

// SetUp puts every test in the same state: the file is open and its header and conditions are read
// into ctx_ before the dialog is shown. The dialog edits a list of its own and passes it to ctx_
// when accepted, so tests look at Lines() while it runs and at ctx_ afterwards.
class ConditionDialog : public ::testing::Test {
  protected:
    void SetUp() override {
        plat::qtest::application();
        ctx_ = doc_.Context();
        ctx_->messageNumbersOff = 1;
        // The length decides which labels fit: LONG ends exactly at 30 + 70 = 100, while TAIL ends
        // at 95 + 10 = 105 and lies past the record.
        ctx_->recordLength = 100;
        edtest::BuildAsciiTables(ctx_);
        // Each entry is name, attribute letter, offset and length. The order counts too: AMOUNT is
        // the third entry, so its condition is saved with item number 3.
        seltest::AddLabels(doc_.labels, {{"Relative record number", 'Q', 0, 0},
                                         {"CODE", 'A', 0, 4},
                                         {"AMOUNT", 'Q', 4, 5},
                                         {"FLAG", 'K', 9, 1},
                                         {"NAME", 'A', 10, 20},
                                         {"LONG", 'A', 30, 70},
                                         {"TAIL", 'A', 95, 10}});
        path_ = seltest::ScratchFolder("cdlg") + "/DATA.RDE";
        source_.layoutSource = "CUST.cbl";
        source_.dataFile = "DATA";
        source_.libraryCode = '1';
        dlg_ = std::make_unique<editor::ClConditionDlg>(&doc_);
        dlg_->source = &source_;
        // Filled by CheckConditionFile and then turned into the create flag of OpenConditionFile,
        // so the check has to come first. A missing file is no error here.
        int notFound;
        ASSERT_EQ(dlg_->CheckConditionFile(path_, &notFound), 0);
        ASSERT_EQ(dlg_->OpenConditionFile(path_, notFound ? 1 : 0), 0);
        ASSERT_EQ(dlg_->ReadHeader(ctx_), 0);
        ASSERT_EQ(dlg_->ReadConditions(ctx_), 0);
    }
    // Runs even when an ASSERT in SetUp has failed, so the dialog may not have been made yet.
    void TearDown() override {
        if (dlg_) dlg_->CloseConditionFile(ctx_, path_);
    }

    // Runs the dialog with steps taken on it; the dialog's result.
    int Run(const std::function<void(QWidget*)>& steps) {
        // The steps must be queued before exec(), which does not return until the dialog is
        // closed. Steps therefore have to end with a click that closes it.
        plat::qtest::when_modal(steps);
        int r = dlg_->exec();
        EXPECT_TRUE(plat::qtest::take_unanswered().empty());
        return r;
    }
    // Only fills the edit controls; the list stays as it is until 1102 or 1100 is clicked. op is
    // the index in the operator box: the expected lines show 3 as >=, 4 as <, 6 as "Agreement
    // forward" and 7 as "Complete agreement".
    static void Edit(QWidget* w, const char* name, int op, const std::string& value,
                     bool orLink = false) {
        control<QLineEdit>(w, 1077)->setText(plat::to_qstring(name));
        control<QComboBox>(w, 1171)->setCurrentIndex(op);
        control<QLineEdit>(w, 1098)->setText(plat::to_qstring(value));
        control<QRadioButton>(w, orLink ? 1096 : 1094)->setChecked(true);
    }
    // The ids used below: 1102 adds the edited condition, 1100 updates the selected one, 1104
    // deletes it, 1284 opens the item selection, 1 accepts and 2 cancels.
    static void Click(QWidget* w, int id) { control<QPushButton>(w, id)->click(); }
    static QStringList Lines(QWidget* w) {
        QStringList out;
        auto* list = control<QListWidget>(w, 1302);
        for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
        return out;
    }

    // doc_ and source_ are declared before dlg_, which holds pointers to both. Members are
    // destroyed in reverse order, so the dialog goes first.
    editor::CMainDoc doc_;
    tagDATAFILE_INF* ctx_ = nullptr;
    std::string path_;
    editor::ConditionSource source_;
    std::unique_ptr<editor::ClConditionDlg> dlg_;
    // Has to precede scope_, which keeps its address and must be destroyed before it.
    plat::ScriptedMessagePresenter boxes_;
    plat::ScopedMessagePresenter scope_{&boxes_};
};

TEST_F(ConditionDialog, AddUpdateDeleteAndSave) {
    const int r = Run([&](QWidget* w) {
        EXPECT_TRUE(Lines(w).isEmpty());
        // Update and delete need a selected condition, and an empty list has none.
        EXPECT_FALSE(control<QPushButton>(w, 1100)->isEnabled());
        EXPECT_FALSE(control<QPushButton>(w, 1104)->isEnabled());
        Edit(w, "CODE", 6, "AB");
        Click(w, 1102);
        Edit(w, "AMOUNT", 3, "12");
        Click(w, 1102);
        Edit(w, "NAME", 7, "SMITH", true);
        Click(w, 1102);
        // The first line has four blanks where the later ones show "AND " or "OR  ", since a
        // leading condition has nothing before it to be linked to.
        EXPECT_EQ(Lines(w), QStringList({"    CODEAgreement forwardAB", "AND AMOUNT    >=    12",
                                         "OR  NAMEComplete agreementSMITH"}));
        // Update the second; delete the first: the former second leads.
        control<QListWidget>(w, 1302)->setCurrentRow(1);
        // Selecting a row loads its condition into the edit controls. The row stays current while
        // Edit overwrites them, and that is how 1100 knows which condition to replace.
        EXPECT_EQ(control<QLineEdit>(w, 1077)->text(), "AMOUNT");
        // Sets OR on purpose: once the first row is deleted this condition leads, and its link
        // must fall back to AND.
        Edit(w, "AMOUNT", 4, "7", true);
        Click(w, 1100);
        control<QListWidget>(w, 1302)->setCurrentRow(0);
        Click(w, 1104);
        EXPECT_EQ(Lines(w),
                  QStringList({"    AMOUNT    <     7", "OR  NAMEComplete agreementSMITH"}));
        // The selection stays on row 0, now the former second condition, and the controls follow
        // it: the AND button is checked although the update chose OR.
        EXPECT_EQ(control<QListWidget>(w, 1302)->currentRow(), 0);
        EXPECT_TRUE(control<QRadioButton>(w, 1094)->isChecked());
        seltest::Shot(w, "edselect-conditions");
        Click(w, 1);
    });
    ASSERT_EQ(r, QDialog::Accepted);
    EXPECT_EQ(boxes_.count(), 0u);
    const tagSELECT_HEAD* h = editor::ConditionHeader(ctx_);
    const tagSELECT_COND* c = editor::Conditions(ctx_);
    EXPECT_STREQ(h->version, "RALDO SELECT V50L10");
    EXPECT_STREQ(h->layoutSource, "CUST.cbl");
    EXPECT_EQ(h->libraryCode, '1');
    EXPECT_EQ(std::strlen(h->saveDate), 10u);
    ASSERT_EQ(h->count, 2);
    // Link 1 is AND and 0 is OR. The leading condition holds 1 despite the OR given in the update.
    EXPECT_EQ(c[0].link, 1);
    EXPECT_EQ(c[0].op, 4);
    // Item numbers count from 1 and include "Relative record number": that is 1, CODE is 2 and
    // AMOUNT is 3.
    EXPECT_EQ(c[0].itemNumber, 3);
    EXPECT_EQ(c[0].offset, 4);
    EXPECT_EQ(c[0].letter, 'Q');
    EXPECT_STREQ(c[0].valueText, "7");
    // The typed "7" is filled with zeros to the five bytes of AMOUNT. The comparison takes exactly
    // five bytes and does not count on a NUL after them.
    EXPECT_EQ(std::string(c[0].fileValue, 5), "00007");
    EXPECT_EQ(c[1].link, 0);
    EXPECT_STREQ(c[1].compareText, "SMITH");
    // The length of the typed text, not the 20 bytes of NAME.
    EXPECT_EQ(c[1].compareLength, 5);
    // Three conditions were added and one deleted, so the slot after the last one must be empty
    // again.
    EXPECT_EQ(c[2].itemName[0], 0);
    // The file holds the same, whole.
    EXPECT_EQ(std::filesystem::file_size(path_), 3992u);
    std::ifstream in(path_, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(std::memcmp(bytes.data(), h, sizeof *h), 0);
    // The conditions start at byte 592, and the remaining 3,400 bytes hold ten entries of 340. All
    // ten are compared, unused slots included.
    EXPECT_EQ(std::memcmp(bytes.data() + 592, c, 10 * sizeof *c), 0);
}

TEST_F(ConditionDialog, ChecksOfTheEditedCondition) {
    ctx_->organization = 4;
    // Each row breaks one rule and expects its message: no name, an unknown name, the relative
    // record number, an item past the record end (105 over 100), the 'K' item, operator 0 on an
    // 'A' item, operator 6 on a 'Q' item, and an empty value.
    struct Case {
        const char* name;
        int op;
        const char* value;
        int message;
    } cases[] = {
        {"", 0, "1", 53001},
        {"NOPE", 0, "1", 53002},
        {"Relative record number", 0, "1", 53003},
        {"TAIL", 6, "A", 53004},
        {"FLAG", 0, "1", 53005},
        {"CODE", 0, "A", 53006},
        {"AMOUNT", 6, "1", 53007},
        {"CODE", 7, "", 53008},
    };
    Run([&](QWidget* w) {
        for (const Case& c : cases) {
            // Emptied for each row, so that a count of 1 means this row's add gave exactly one
            // message.
            boxes_.clear();
            Edit(w, c.name, c.op, c.value);
            Click(w, 1102);
            ASSERT_EQ(boxes_.count(), 1u) << c.name;
            EXPECT_EQ(boxes_.shown()[0].text, editor::CatalogueText(c.message)) << c.name;
            // style also carries other bits, so the mask leaves just the icon to compare.
            EXPECT_EQ(boxes_.shown()[0].style & plat::kMbIconMask, plat::kMbIconExclamation);
        }
        // A value the item cannot take: the conversion message, then 53009.
        boxes_.clear();
        Edit(w, "AMOUNT", 0, "ABC");
        Click(w, 1102);
        ASSERT_EQ(boxes_.count(), 1u);
        // A search and not an equality, because the one box holds the conversion message as well.
        EXPECT_NE(boxes_.shown()[0].text.find(editor::CatalogueText(53009)), std::string::npos);
        // None of the refused adds may have left a line behind.
        EXPECT_TRUE(Lines(w).isEmpty());
        Click(w, 2);
    });
}

TEST_F(ConditionDialog, LongValuesAreCutAndTenConditionsFillTheList) {
    Run([&](QWidget* w) {
        // The 70 characters fit the 70 bytes of LONG, so the cut to 64 comes from the limit on
        // values and not from the item's length.
        Edit(w, "LONG", 6, std::string(70, 'x'));
        Click(w, 1102);
        EXPECT_EQ(control<QLineEdit>(w, 1098)->text(), QString(64, 'x'));
        // Starts at 1 because the LONG condition already fills one row: 1 + 9 = 10, the most the
        // list takes.
        for (int i = 1; i < 10; ++i) {
            Edit(w, "CODE", 7, "C" + std::to_string(i));
            Click(w, 1102);
        }
        EXPECT_EQ(Lines(w).size(), 10);
        EXPECT_FALSE(control<QPushButton>(w, 1102)->isEnabled());
        control<QListWidget>(w, 1302)->setCurrentRow(9);
        Click(w, 1104);
        EXPECT_TRUE(control<QPushButton>(w, 1102)->isEnabled());
        // No row follows the deleted last one, so the selection moves up from 9 to 8. Deleting row
        // 0 in the first test leaves it at 0 instead.
        EXPECT_EQ(control<QListWidget>(w, 1302)->currentRow(), 8);
        Click(w, 2);
    });
    // Cancel keeps what the context held.
    EXPECT_EQ(editor::ConditionHeader(ctx_)->count, 0);
}

TEST_F(ConditionDialog, SelectItemFillsTheName) {
    Run([&](QWidget* w) {
        // Queued from inside the outer steps and before the click on 1284, because that click does
        // not return until the inner dialog has closed.
        plat::qtest::when_modal([](QWidget* find) {
            auto* list = control<QTreeWidget>(find, 1114);
            // Rows count from 0, so row 2 is AMOUNT, the same item that is saved as number 3.
            list->setCurrentItem(list->topLevelItem(2));
            control<QPushButton>(find, 1)->click();
        });
        Click(w, 1284);
        EXPECT_EQ(control<QLineEdit>(w, 1077)->text(), "AMOUNT");
        Click(w, 2);
    });
}

TEST_F(ConditionDialog, FailedItemSelectionSaveKeepsTheDialogOpen) {
    // No analysis to take the selection from: 53011, and the flag stays set.
    dlg_->itemSelectionChanged = 1;
    // The first click must fail and leave the dialog up; the second one ends it. Had the first
    // click closed it, the result would be Accepted instead of Rejected.
    const int r = Run([&](QWidget* w) {
        Click(w, 1);
        ASSERT_EQ(boxes_.count(), 1u);
        EXPECT_EQ(boxes_.shown()[0].text, editor::CatalogueText(53011));
        Click(w, 2);
    });
    EXPECT_EQ(r, QDialog::Rejected);
    EXPECT_EQ(dlg_->itemSelectionChanged, 1);
}

TEST_F(ConditionDialog, EmptyListSavesCountZeroAndLoadingByConditionIsRefused) {
    ASSERT_EQ(Run([&](QWidget* w) { Click(w, 1); }), QDialog::Accepted);
    // Accepting with no conditions still writes the file at its full size.
    EXPECT_EQ(std::filesystem::file_size(path_), 3992u);
    // With range kind 2 the header check asks for at least one condition, so a count of 0 gives
    // -123.
    source_.rangeKind = 2;
    EXPECT_EQ(dlg_->CheckHeader(), -123);
}

}  // namespace

namespace {

// Conditions set in the dialog select, record for record, what a Python
// filter of the same GnuCOBOL-written line-sequential records selects (AND
// binding tighter than OR).
TEST_F(ConditionDialog, SelectsWhatAPythonFilterSelects) {
    if (::access("/usr/bin/cobc", X_OK) != 0 || std::system("python3 -c 1 2>/dev/null") != 0)
        GTEST_SKIP() << "GnuCOBOL or python3 is missing";
    const std::string dir = std::filesystem::path(path_).parent_path().string();
    // The temporary stream is closed at the end of the statement, so the source is complete before
    // cobc reads it. Record 13 becomes code "A1XY", amount 481 and name JONES: 13 mod 7 is not 0,
    // 13 mod 3 is 1, and 13 * 37 = 481.
    std::ofstream(dir + "/p.cob") << R"(       IDENTIFICATION DIVISION.
       PROGRAM-ID. P.
       ENVIRONMENT DIVISION.
       INPUT-OUTPUT SECTION.
       FILE-CONTROL.
           SELECT F ASSIGN TO "DATA.TXT" ORGANIZATION LINE SEQUENTIAL.
       DATA DIVISION.
       FILE SECTION.
       FD F.
       01 R.
          05 R-CODE PIC X(4).
          05 R-AMT PIC 9(5).
          05 R-NAME PIC X(20).
       WORKING-STORAGE SECTION.
       01 I PIC 9(3).
       01 D PIC 9.
       PROCEDURE DIVISION.
           OPEN OUTPUT F.
           PERFORM VARYING I FROM 1 BY 1 UNTIL I > 90
               MOVE SPACES TO R
               MOVE "A" TO R-CODE(1:1)
               IF FUNCTION MOD(I, 7) = 0
                   MOVE "B" TO R-CODE(1:1)
               END-IF
               MOVE FUNCTION MOD(I, 3) TO D
               MOVE D TO R-CODE(2:1)
               MOVE "XY" TO R-CODE(3:2)
               COMPUTE R-AMT = FUNCTION MOD(I * 37, 1000)
               MOVE "JONES" TO R-NAME
               IF FUNCTION MOD(I, 5) = 0
                   MOVE "SMITH" TO R-NAME
               END-IF
               WRITE R
           END-PERFORM.
           CLOSE F.
           STOP RUN.
)";
    // The cd matters because the program assigns its output to the relative name DATA.TXT. The &&
    // chain gives 0 only if every command succeeds.
    ASSERT_EQ(std::system(("cd '" + dir + "' && cobc -x -o p p.cob 2>cobc.err && ./p").c_str()), 0);
    doc_.labels.Clear();
    // Replaces the fixture's labels with the layout of the COBOL record: 4 + 5 + 20 = 29 bytes,
    // which is also the new record length.
    seltest::AddLabels(doc_.labels,
                       {{"CODE", 'A', 0, 4}, {"AMOUNT", 'Q', 4, 5}, {"NAME", 'A', 9, 20}});
    ctx_->recordLength = 29;
    // Builds (CODE starts with A1 AND AMOUNT >= 300) OR NAME is SMITH. Record 13 passes by the
    // first part and record 5 (A2XY, 185, SMITH) by the OR alone. If OR bound tighter, record 5
    // would be lost for its code.
    ASSERT_EQ(Run([&](QWidget* w) {
                  Edit(w, "CODE", 6, "A1");
                  Click(w, 1102);
                  Edit(w, "AMOUNT", 3, "300");
                  Click(w, 1102);
                  Edit(w, "NAME", 7, "SMITH", true);
                  Click(w, 1102);
                  Click(w, 1);
              }),
              QDialog::Accepted);
    ctx_->rangeMode = RANGE_CONDITION;
    std::string ours;
    std::ifstream data(dir + "/DATA.TXT");
    std::string line;
    // Counts from 1, as the filter's enumerate does, so that both lists name records alike.
    for (int record = 1; std::getline(data, line); ++record) {
        // Line-sequential output drops trailing spaces, so a line can be shorter than the record.
        // It is padded back to 29 because LICobSelect is told that length; the filter does the
        // same with ljust.
        line.resize(29, ' ');
        if (LICobSelect(ctx_, 29, line.data()) == 1) ours += std::to_string(record) + " ";
    }
    // The slices 0:4, 4:9 and 9:29 are the label offsets again. Each number is written with a
    // blank after it and no newline, which makes the output comparable to ours as plain text.
    const std::string filter =
        "python3 -c \"import sys\nfor n, r in enumerate(open(sys.argv[1]).read().splitlines(), "
        "1):\n"
        "    r = r.ljust(29)\n"
        "    if (r[0:4].startswith('A1') and int(r[4:9]) >= 300) or r[9:29].rstrip() == 'SMITH':\n"
        "        sys.stdout.write('%d ' % n)\" '" +
        dir + "/DATA.TXT'";
    FILE* p = popen(filter.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string theirs;
    char buffer[4096];
    while (std::size_t got = fread(buffer, 1, sizeof buffer, p)) theirs.append(buffer, got);
    pclose(p);
    // Without this, a filter that failed and printed nothing would agree with a selection that
    // found nothing.
    EXPECT_FALSE(theirs.empty());
    EXPECT_EQ(ours, theirs);
}

}  // namespace
