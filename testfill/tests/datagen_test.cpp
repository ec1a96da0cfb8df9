/*
 * Runs the data generation dialog as a user would: a control file is written, Initialize loads it
 * into the list, and the tests select rows, press buttons and end with OK. Controls are found by
 * their numeric ids, where 1 is OK and 2 cancels. Message boxes go to a scripted presenter that
 * records the texts and gives queued answers, so no box waits for a user. The results are checked
 * in the list cells, in the saved format file and, where OK also generates, in the data file. The
 * last test makes the same dialog run through the functions exported by the shared library.
 */
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include "gen_job.h"
#include "platform/message.h"
#include "platform/qt_test_support.h"
#include "platform/registry.h"
#include "testfill/dialogs.h"
#include "testfill/listctrl.h"

namespace testfill {
namespace {

using plat::qtest::control;

// The Qt application has to exist before the first widget is built. Each test installs boxes
// through a ScopedMessagePresenter before it creates its dialog, so boxes shown while loading are
// recorded too.
class DataGen : public ::testing::Test {
  protected:
    void SetUp() override {
        plat::qtest::application();
        plat::registry_set_folder(dir / "registry");
    }
    void TearDown() override { plat::registry_set_folder(""); }

    // Control file of the items for the dialog, in call mode.
    void open(ClLWDataGenDlg& dlg, std::vector<FixtureItem> items, int mode = 2, int kind = 1) {
        ControlFixture f;
        f.system_kind = kind;
        f.work_folder = dir.path();
        f.format_path = dir / "X.LDF";
        f.data_path = dir / "~X.CSV";
        // Tests rely on this count: the generated file has four lines, the log starts with 4, and
        // the format file is reopened with the same value.
        f.record_count = 4;
        f.items = std::move(items);
        // The stream is a temporary, so the file is complete and closed before the dialog reads
        // it. Only the path and mode are set on the dialog; nothing is loaded until Initialize.
        std::ofstream(dir / "ctl.bin", std::ios::binary) << f.bytes();
        dlg.context.control_path = dir / "ctl.bin";
        dlg.context.call_mode = mode;
    }
    std::string cell(ClLWDataGenDlg& dlg, int row, int column) {
        return dlg.list()->topLevelItem(row)->text(column).toStdString();
    }
    static void shot(QWidget* w, const char* name) {
        // Pictures are saved only when TESTFILL_SHOTS names a folder; otherwise this does nothing.
        if (const char* out = std::getenv("TESTFILL_SHOTS"))
            w->grab().save(QString(out) + "/" + name + ".png");
    }
    Scratch dir;
    plat::ScriptedMessagePresenter boxes;
};

// FLAG, the last row, is the one that does not allow null, so deleting its rule makes OK ask a
// question. AMOUNT has 5 digits with 2 decimals, which leaves 3 integer digits: hence its default
// format %3.2D and end value 999.99.
const std::vector<FixtureItem> kItems = {
    {1, "CUSTOMER-CODE", "X(6)", 1, 0, 6, 6, 0},
    {2, "AMOUNT", "S9(3)V99", 4, 1, 6, 5, 2},
    {3, "BIRTHDAY", "DATE", 28, 0, 8, 8, 0},
    {4, "FLAG", "X", 1, 0, 1, 1, 0, 0},
};

TEST(Thousands, Separators) {
    // 999 and 1000 lie on either side of the first separator. 100000 has a digit count that
    // divides by three, where grouping must not put a comma in front.
    const std::pair<std::int64_t, const char*> rows[] = {
        {0, "0"}, {999, "999"}, {1000, "1,000"}, {1234567, "1,234,567"}, {100000, "100,000"}};
    for (const auto& [v, text] : rows) EXPECT_EQ(WithThousands(v), text);
}

TEST_F(DataGen, NewFileGetsDefaultRulesAndSavesThem) {
    plat::ScopedMessagePresenter scope(&boxes);
    ClLWDataGenDlg dlg(nullptr);
    open(dlg, kItems);
    ASSERT_TRUE(dlg.Initialize());
    const char* headings[] = {"Item",        "Desc",        "Format",
                              "Start Value", "End Value",   "Increment Value",
                              "Level",       "Repeat Value"};
    ASSERT_EQ(dlg.list()->columnCount(), 8);
    // Each column has to be wider than its heading in the header's own font, or the heading would
    // be cut off.
    const QFontMetrics metrics(dlg.list()->header()->font());
    for (int c = 0; c < 8; ++c) {
        EXPECT_EQ(dlg.list()->headerItem()->text(c), headings[c]);
        EXPECT_GT(dlg.list()->columnWidth(c), metrics.horizontalAdvance(headings[c]))
            << headings[c];
    }
    // The default text rule uses 5 characters although the item is 6 long.
    EXPECT_EQ(cell(dlg, 0, 2), "%5S");
    EXPECT_EQ(cell(dlg, 0, 3), "AAAAA");
    EXPECT_EQ(cell(dlg, 1, 2), "%3.2D");
    EXPECT_EQ(cell(dlg, 1, 3), "0.01");
    EXPECT_EQ(cell(dlg, 1, 4), "999.99");
    EXPECT_EQ(cell(dlg, 2, 2), "%4YMD");
    EXPECT_TRUE(control<QLineEdit>(&dlg, 1019)->text().contains(','));
    dlg.show();
    shot(&dlg, "8012");
    control<QPushButton>(&dlg, 1)->click();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(boxes.count(), 0u);
    // A separate ClFmtFile reads the rules back, so the check covers what is on disk and not what
    // the dialog holds. Open returns the number of columns it loaded, here 4.
    ClFmtFile saved;
    saved.SetFileNames(dir / "X.LDF", dir.path());
    EXPECT_EQ(saved.Open(1, 4, 4, 1), 4);
}

TEST_F(DataGen, RepeatControlsAndTheirChecks) {
    plat::ScopedMessagePresenter scope(&boxes);
    ClLWDataGenDlg dlg(nullptr);
    open(dlg, kItems);
    ASSERT_TRUE(dlg.Initialize());
    auto* repeats = control<QCheckBox>(&dlg, 1018);
    auto* level = control<QLineEdit>(&dlg, 1008);
    auto* count = control<QLineEdit>(&dlg, 1010);
    // The box can be used at once, but level and count stay disabled until it is checked; checking
    // it then proposes 1 for both.
    ASSERT_TRUE(repeats->isEnabled());
    EXPECT_FALSE(level->isEnabled());
    repeats->click();
    EXPECT_EQ(level->text(), "1");
    EXPECT_EQ(count->text(), "1");
    struct Row {
        const char *level, *count, *message;
    };
    // Refused values store nothing; the last row is taken.
    const Row rows[] = {
        {"0", "1", "99102:"},
        {"1", "0", "99103:"},
        {"", "1", "Please enter an integer."},
        {"1", " ", "Please enter an integer."},
        {"2147483648", "1", "Please enter an integer between 0 and 2147483647."},
        {"1", "99999999999", "Please enter an integer between 0 and 2147483647."},
        {"2", "3", ""},
    };
    // Button 1026 applies the two fields to the current row. The row with an empty message has to
    // be last: until then the level cell is expected to stay empty, which shows that no refused
    // value was stored. 2147483648 is one more than a 32-bit int can hold.
    for (const Row& r : rows) {
        level->setText(r.level);
        count->setText(r.count);
        boxes.clear();
        control<QPushButton>(&dlg, 1026)->click();
        if (*r.message) {
            ASSERT_EQ(boxes.count(), 1u) << r.level << "/" << r.count;
            // rfind with position 0 matches only at the start, so this tests for a prefix and
            // ignores the rest of the message.
            EXPECT_EQ(boxes.shown()[0].text.rfind(r.message, 0), 0u) << boxes.shown()[0].text;
            EXPECT_EQ(cell(dlg, 0, 6), "");
        } else {
            EXPECT_EQ(boxes.count(), 0u);
        }
    }
    EXPECT_EQ(cell(dlg, 0, 6), "2");
    EXPECT_EQ(cell(dlg, 0, 7), "3");
    // The next column proposes the level after the highest one.
    dlg.SelectRow(1);
    EXPECT_FALSE(repeats->isChecked());
    repeats->click();
    EXPECT_EQ(level->text(), "3");
    // Only levels 2 and 3: OK refuses with -108.
    control<QPushButton>(&dlg, 1026)->click();
    // Levels have to begin at 1. The number in the box is 99000 plus the code without its sign, so
    // -108 shows as 99108.
    dlg.OnOK();
    EXPECT_EQ(boxes.shown().back().text.substr(0, 6), "99108:");
    // The same level twice: -104 naming the first of them.
    level->setText("2");
    control<QPushButton>(&dlg, 1026)->click();
    dlg.OnOK();
    EXPECT_EQ(boxes.shown().back().text.substr(0, 6), "99104:");
    EXPECT_NE(boxes.shown().back().text.find("\nCUSTOMER-CODE : X(6)"), std::string::npos);
    // Three repeat columns against a limit of 2: -109 showing 2.
    level->setText("1");
    control<QPushButton>(&dlg, 1026)->click();
    // Row 0 has level 2 and row 1 now has level 1, so the third column is given the proposed 3.
    // Levels 1, 2, 3 break no other rule, which leaves the limit as the only reason to refuse.
    dlg.SelectRow(2);
    repeats->click();
    control<QPushButton>(&dlg, 1026)->click();
    dlg.context.repeat_level_limit = 2;
    dlg.OnOK();
    EXPECT_EQ(boxes.shown().back().text.substr(0, 6), "99109:");
    EXPECT_NE(boxes.shown().back().text.find("repeats is 2."), std::string::npos);
    EXPECT_FALSE(dlg.result() == QDialog::Accepted);
    // Clearing the box removes the repeat of the column.
    repeats->click();
    // Unchecking acts on the row immediately; button 1026 is not pressed.
    EXPECT_EQ(cell(dlg, 2, 6), "");
}

TEST_F(DataGen, ListSelectsItsCurrentRowAgainWhenItLosesTheFocus) {
    plat::ScopedMessagePresenter scope(&boxes);
    ClLWDataGenDlg dlg(nullptr);
    open(dlg, kItems);
    ASSERT_TRUE(dlg.Initialize());
    // The dialog is shown first so that the list is laid out and the row has a real position.
    // visualItemRect gives viewport coordinates, so the clicks go to the viewport and not to the
    // list.
    dlg.show();
    QTreeWidget* list = dlg.list();
    const QPoint row1 = list->visualItemRect(list->topLevelItem(1)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row1);
    ASSERT_EQ(dlg.current_row(), 1);
    // Ctrl+click takes the selection away from the row.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier, row1);
    ASSERT_TRUE(list->selectedItems().empty());
    // Sent directly, so the handler has run by the time sendEvent returns and the test does not
    // depend on the window system moving the focus.
    QFocusEvent out(QEvent::FocusOut, Qt::MouseFocusReason);
    QApplication::sendEvent(list, &out);
    ASSERT_EQ(list->selectedItems().size(), 1);
    EXPECT_EQ(list->indexOfTopLevelItem(list->selectedItems()[0]), 1);
    EXPECT_EQ(dlg.current_row(), 1);
}

TEST_F(DataGen, RepeatsSavedAtOKDriveTheGenerator) {
    plat::ScopedMessagePresenter scope(&boxes);
    ClLWDataGenDlg dlg(nullptr);
    open(dlg, {{1, "L", "X", 1, 0, 1, 1, 0}, {2, "N", "9", 4, 0, 1, 1, 0}}, 1);
    ASSERT_TRUE(dlg.Initialize());
    // SetFormat takes no column number and works on the current column, so that one has to be
    // chosen before each call.
    dlg.context.SetCurrentColumn(0);
    ASSERT_GE(dlg.context.SetFormat("%S", "X", "Y", "1", false, 0), 0);
    dlg.context.SetCurrentColumn(1);
    ASSERT_GE(dlg.context.SetFormat("%1U", "1", "2", "1", false, 0), 0);
    auto* repeats = control<QCheckBox>(&dlg, 1018);
    // Row 0 gets level 1 with count 1, row 1 gets level 2 with count 2.
    for (int row : {0, 1}) {
        dlg.SelectRow(row);
        repeats->click();
        control<QLineEdit>(&dlg, 1008)->setText(QString::number(row + 1));
        control<QLineEdit>(&dlg, 1010)->setText(QString::number(row + 1));
        control<QPushButton>(&dlg, 1026)->click();
    }
    dlg.OnOK();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(boxes.count(), 0u);
    // N goes through its values 1 and 2 twice, as its count says, which fills the four records
    // while L stays at X.
    EXPECT_EQ(Scratch::slurp(dir / "~X.CSV"), "X,1,\nX,2,\nX,1,\nX,2,\n");
    ClFmtFile saved;
    saved.SetFileNames(dir / "X.LDF", dir.path());
    ASSERT_EQ(saved.Open(1, 2, 4, 1), 2);
    EXPECT_EQ(saved.GetCurrentLevel()->repeat_columns(), 2);
}

TEST_F(DataGen, SetupRunsTheSetupFormatDialogOnTheCurrentRow) {
    plat::ScopedMessagePresenter scope(&boxes);
    ClLWDataGenDlg dlg(nullptr);
    open(dlg, kItems);
    ASSERT_TRUE(dlg.Initialize());
    dlg.SelectRow(2);
    QString shown;
    // The handler must be registered before the click, because the click opens a modal dialog and
    // does not return until that is closed. For the same reason shown is already filled when the
    // click returns.
    plat::qtest::when_modal([&](QWidget* w) {
        shown = control<QLineEdit>(w, 1034)->text();
        control<QComboBox>(w, 1422)->setCurrentIndex(0);
        control<QPushButton>(w, 1)->click();
    });
    control<QPushButton>(&dlg, 1420)->click();
    EXPECT_EQ(shown, "BIRTHDAY");
    EXPECT_EQ(cell(dlg, 2, 2), "Init Value");
    // An initial value cannot repeat: the repeat fields show 0.
    EXPECT_FALSE(control<QCheckBox>(&dlg, 1018)->isEnabled());
    EXPECT_EQ(control<QLineEdit>(&dlg, 1008)->text(), "0");
    // Confirms that no modal window came up without a handler to answer it.
    EXPECT_TRUE(plat::qtest::take_unanswered().empty());
}

TEST_F(DataGen, DeleteAndTheNotNullQuestion) {
    plat::ScopedMessagePresenter scope(&boxes);
    ClLWDataGenDlg dlg(nullptr);
    open(dlg, kItems);
    ASSERT_TRUE(dlg.Initialize());
    auto* del = control<QPushButton>(&dlg, 1421);
    // Row 3 is FLAG, which does not allow null, so OK without a rule for it has to ask first.
    // Answering No keeps the dialog open.
    dlg.SelectRow(3);
    ASSERT_TRUE(del->isEnabled());
    del->click();
    EXPECT_EQ(cell(dlg, 3, 2), "");
    EXPECT_FALSE(del->isEnabled());
    EXPECT_FALSE(control<QCheckBox>(&dlg, 1018)->isEnabled());
    EXPECT_FALSE(control<QPushButton>(&dlg, 1026)->isEnabled());
    EXPECT_EQ(control<QLineEdit>(&dlg, 1008)->text(), "0");
    EXPECT_EQ(control<QLineEdit>(&dlg, 1010)->text(), "0");
    boxes.queue_answer(plat::kIdNo);
    dlg.OnOK();
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.shown()[0].text.rfind("99066:", 0), 0u);
    EXPECT_NE(boxes.shown()[0].text.find("Name: FLAG "), std::string::npos);
    EXPECT_NE(dlg.result(), QDialog::Accepted);
    // A limit below the predicted size shows the limit.
    dlg.context.size_limit = 20;
    dlg.UpdateRecordCount();
    EXPECT_EQ(control<QLineEdit>(&dlg, 1020)->text(), "20 bytes are exceeded.");
}

TEST_F(DataGen, OKWithoutAnyRuleLeft) {
    const std::vector<FixtureItem> items = {{1, "CODE", "X(2)", 1, 0, 2, 2, 0},
                                            {2, "NAME", "X(3)", 1, 0, 3, 3, 0}};
    plat::ScopedMessagePresenter scope(&boxes);
    // Every rule deleted in the dialog.
    auto without_rules = [&](ClLWDataGenDlg& dlg) {
        // A new file gets default rules in Initialize and a saved one brings its own, so in both
        // cases the rules have to be deleted row by row.
        open(dlg, items);
        ASSERT_TRUE(dlg.Initialize());
        for (int row : {0, 1}) {
            dlg.SelectRow(row);
            control<QPushButton>(&dlg, 1421)->click();
        }
    };
    {
        // A new file without a rule: OK ends as cancelled without a message.
        ClLWDataGenDlg dlg(nullptr);
        without_rules(dlg);
        dlg.OnOK();
        EXPECT_EQ(dlg.result(), QDialog::Rejected);
        EXPECT_EQ(boxes.count(), 0u);
        EXPECT_FALSE(fs::exists(dir / "X.LDF"));
    }
    // A saved file whose rules are all deleted: -44 asks whether to delete
    // the file; the dialog ends with OK either way.
    for (int answer : {plat::kIdNo, plat::kIdYes}) {
        {
            // The first dialog leaves a saved file behind and is destroyed before the second one
            // loads it. In the second round the file still exists, because No was answered in the
            // first.
            ClLWDataGenDlg first(nullptr);
            open(first, items);
            ASSERT_TRUE(first.Initialize());
            first.OnOK();
            ASSERT_TRUE(fs::exists(dir / "X.LDF"));
        }
        ClLWDataGenDlg dlg(nullptr);
        without_rules(dlg);
        // Removes the box recorded in the round before, so that the count of 1 below refers to
        // this OK alone.
        boxes.clear();
        boxes.queue_answer(answer);
        dlg.OnOK();
        ASSERT_EQ(boxes.count(), 1u);
        EXPECT_EQ(boxes.shown()[0].text.rfind("99044:", 0), 0u);
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
        // Only No keeps the file. Yes comes last in the loop because it removes it.
        EXPECT_EQ(fs::exists(dir / "X.LDF"), answer == plat::kIdNo);
    }
}

TEST_F(DataGen, EnumerationFilesAreCheckedPastANotNullColumnWithoutRule) {
    plat::ScopedMessagePresenter scope(&boxes);
    ClLWDataGenDlg dlg(nullptr);
    open(dlg, {{4, "FLAG", "X", 1, 0, 1, 1, 0, 0}, {1, "CODE", "X(2)", 1, 0, 2, 2, 0}});
    ASSERT_TRUE(dlg.Initialize());
    // FLAG comes first and has no rule, while the broken enumeration file belongs to the second
    // column. The first box must be 99114, the missing file, so the check goes on past FLAG and
    // comes before the question about null.
    dlg.SelectRow(0);
    control<QPushButton>(&dlg, 1421)->click();
    // Changes the entry directly, past the format dialog, to give the column an enumeration file
    // that does not exist.
    ClLWCol& e = *dlg.context.items[1];
    e.gen_type = 4;
    e.enum_path = dir / "missing.txt";
    dlg.OnOK();
    ASSERT_GE(boxes.count(), 1u);
    EXPECT_EQ(boxes.shown()[0].text.rfind("99114:", 0), 0u);
    EXPECT_NE(dlg.result(), QDialog::Accepted);
}

TEST_F(DataGen, TableDataWithInitialNullFlag) {
    // A file whose level holds only another column.
    {
        GenJob other(dir, 2);
        other.edit({{9, "OTHER", "", 4, 0, 3, 3, 0}});
        ASSERT_EQ(other.set(0, {"%3U", "1", "5", "1"}), 1);
        ASSERT_EQ(other.save(), 0);
    }
    plat::ScopedMessagePresenter scope(&boxes);
    ClLWDataGenDlg dlg(nullptr);
    // The fixture asks for initial nulls by default. NAME allows null and starts as Init Null; KEY
    // has 0 as its ninth value and so starts without a rule. The column already in the file
    // belongs to neither of them.
    open(dlg, {{1, "NAME", "", 1, 0, 4, 4, 0}, {2, "KEY", "", 4, 0, 3, 3, 0, 0}}, 2, 2);
    ASSERT_TRUE(dlg.Initialize());
    EXPECT_EQ(dlg.list()->headerItem()->text(0), "Column");
    EXPECT_EQ(cell(dlg, 0, 2), "Init Null");
    EXPECT_EQ(cell(dlg, 1, 2), "");
    EXPECT_EQ(boxes.count(), 0u);
}

TEST_F(DataGen, CallMode1GeneratesAtOK) {
    plat::ScopedMessagePresenter scope(&boxes);
    ClLWDataGenDlg dlg(nullptr);
    open(dlg, kItems, 1);
    ASSERT_TRUE(dlg.Initialize());
    dlg.SelectRow(3);
    control<QPushButton>(&dlg, 1421)->click();
    // Yes accepts that FLAG has no rule, so OK goes on, saves and generates.
    boxes.queue_answer(plat::kIdYes);
    dlg.OnOK();
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.shown()[0].text.rfind("99066:", 0), 0u);

    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    const std::string data = Scratch::slurp(dir / "~X.CSV");
    // FLAG has no rule and therefore no field in the line. AMOUNT is signed and padded to its
    // three integer digits, giving +000.01, and a comma follows each value, the last one included.
    EXPECT_EQ(data.substr(0, data.find('\n')), "AAAAA,+000.01,19700101,");
    EXPECT_EQ(word(Scratch::slurp(dir / "~X.log"), 0), 4);
    // The result control file handed to the generator is gone.
    for (auto& f : fs::directory_iterator(dir.path()))
        EXPECT_NE(f.path().extension(), ".TMP") << f.path();
}

// Needs ORVANE_BIN_DIR to name the folder with testfill.so. The functions return the id of the
// button that ended the dialog: 2 for cancel, 1 for OK.
TEST_F(DataGen, ExportRunsTheDialog) {
    const char* bin = std::getenv("ORVANE_BIN_DIR");
    ASSERT_NE(bin, nullptr);
    void* lib = dlopen((std::string(bin) + "/testfill.so").c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(lib, nullptr) << dlerror();
    using Fn = int (*)(const char*, void*, int);
    // The cast has to match the exported function exactly, since the compiler cannot check it.
    // dlsym gives null for a name that is not exported, which is why the pointers are tested
    // before use.
    auto create_format = reinterpret_cast<Fn>(dlsym(lib, "LWCreateFormat"));
    auto create_file = reinterpret_cast<Fn>(dlsym(lib, "LWCreateFile"));
    ASSERT_TRUE(create_format && create_file);
    // This dialog is never shown; open() only needs one to write ctl.bin, which the exported
    // functions then read by its path.
    ClLWDataGenDlg setup(nullptr);
    open(setup, kItems);
    QString quotation_state;
    // Each exported call blocks in its dialog, so its handler has to be registered beforehand, and
    // a new one is registered for every call.
    plat::qtest::when_modal([&](QWidget* w) {
        auto* combo = control<QComboBox>(w, 1428);
        quotation_state = combo->isEnabled() ? "enabled" : "fixed";
        control<QPushButton>(w, 2)->click();
    });
    EXPECT_EQ(create_format((dir / "ctl.bin").c_str(), nullptr, 1), 2);
    EXPECT_EQ(quotation_state, "fixed");
    plat::qtest::when_modal([&](QWidget* w) { control<QPushButton>(w, 1)->click(); });
    plat::ScopedMessagePresenter scope(&boxes);
    EXPECT_EQ(create_file((dir / "ctl.bin").c_str(), nullptr, 0), 1);
    EXPECT_TRUE(fs::exists(dir / "~X.CSV"));
    auto replace_data = reinterpret_cast<int (*)(const char*, void*)>(dlsym(lib, "LWReplaceData"));
    ASSERT_NE(replace_data, nullptr);
    QString title;
    plat::qtest::when_modal([&](QWidget* w) {
        title = w->windowTitle();
        control<QPushButton>(w, 2)->click();
    });
    EXPECT_EQ(replace_data((dir / "ctl.bin").c_str(), nullptr), 2);
    EXPECT_EQ(title, "Item value update by Generation");
    EXPECT_TRUE(plat::qtest::take_unanswered().empty());
    // Has to be last: the function pointers taken from the library are invalid once it is
    // unloaded.
    dlclose(lib);
}

}  // namespace
}  // namespace testfill
