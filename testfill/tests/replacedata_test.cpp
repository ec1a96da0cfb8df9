/*
 * Drives the replace-data dialog without a user: a control file is written, the dialog is
 * initialized from it, and its fields and handlers are used directly. Message boxes go to a
 * scripted presenter, so a refusal is recognised by the number its text begins with. After an
 * accepted OK the format file is opened again, separately from the dialog, to see which column
 * received the rule.
 */
#include <gtest/gtest.h>
#include <dlfcn.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "control_fixture.h"
#include "platform/message.h"
#include "platform/qt_test_support.h"
#include "platform/registry.h"
#include "scratch.h"
#include "testfill/dialogs.h"
#include "testfill/examples.h"

namespace testfill {
namespace {

using plat::qtest::control;

// Keeps the registry and the files of each test in one scratch folder. The presenter is declared
// before the scope that points to it, so it is destroyed after the scope has ended.
class ReplaceData : public ::testing::Test {
  protected:
    void SetUp() override {
        plat::qtest::application();
        plat::registry_set_folder(dir / "registry");
    }
    void TearDown() override { plat::registry_set_folder(""); }
    // The control file; its first word names the item the dialog starts on.
    std::string ControlFile(int first_word, bool sameNames = false) {
        ControlFixture f;
        // The record count is written as the first word of the file, which is how a test chooses
        // the starting item.
        f.record_count = first_word;
        f.work_folder = dir.path();
        f.format_path = dir / "X.LDF";
        f.items = {{1, "CODE", "X(4)", 1, 0, 4, 4, 0}, {2, "PRICE", "9(5)", 4, 0, 5, 5, 0},
                   {3, "WHOLE", "9(5)", 4, 0, 5, 0, 0}};
        if (sameNames)
            f.items = {{1, "CODE", "9(5)", 4, 0, 5, 5, 0}, {2, "NAME", "X(4)", 1, 0, 4, 4, 0},
                       {3, "CODE", "9(3)", 4, 0, 3, 3, 0}};
        std::ofstream(dir / "ctl.bin", std::ios::binary) << f.bytes();
        return dir / "ctl.bin";
    }
    // Returns the five-digit number and colon that open the latest message, or an empty text if no
    // box has been shown.
    std::string LastBox() { return boxes.count() ? boxes.shown().back().text.substr(0, 6) : ""; }
    Scratch dir;
    plat::ScriptedMessagePresenter boxes;
    plat::ScopedMessagePresenter scope{&boxes};
};

// Numbers outside the three items, here 0 and 4, fall back to the first one. A control file that
// does not exist makes Initialize fail with a message.
TEST_F(ReplaceData, StartsOnTheItemTheHeaderNames) {
    const std::pair<int, const char*> rows[] = {{0, "CODE"}, {2, "PRICE"}, {3, "WHOLE"}, {4, "CODE"}};
    for (const auto& [word, name] : rows) {
        ClLWReplaceDataDlg dlg(nullptr);
        dlg.context.control_path = ControlFile(word);
        dlg.context.call_mode = 2;
        ASSERT_TRUE(dlg.Initialize());
        EXPECT_EQ(control<QLineEdit>(&dlg, 1430)->text(), name) << word;
    }
    ClLWReplaceDataDlg missing(nullptr);
    missing.context.control_path = dir / "none.bin";
    missing.context.call_mode = 2;
    EXPECT_FALSE(missing.Initialize());
    EXPECT_EQ(LastBox(), "99002:");
}

TEST_F(ReplaceData, NamesExamplesAndRules) {
    ClLWReplaceDataDlg dlg(nullptr);
    dlg.context.control_path = ControlFile(2);
    dlg.context.call_mode = 2;
    ASSERT_TRUE(dlg.Initialize());
    auto* name = control<QLineEdit>(&dlg, 1430);
    auto* format = control<QLineEdit>(&dlg, 1417);
    auto* examples = control<QListWidget>(&dlg, 1413);
    EXPECT_FALSE(format->isEnabled());
    // An unknown name: -43 on opening the type list and at OK.
    name->setText("NOPE");
    dlg.OnTypeChanged(1);
    EXPECT_EQ(LastBox(), "99043:");
    dlg.OnOK();
    EXPECT_EQ(LastBox(), "99043:");
    name->clear();
    dlg.OnOK();
    EXPECT_EQ(LastBox(), "99042:");
    // Without Custom Format the default of the item is proposed and stored.
    name->setText("PRICE");
    dlg.OnTypeChanged(1);
    EXPECT_EQ(format->text(), "%5U");
    EXPECT_FALSE(format->isEnabled());
    control<QLineEdit>(&dlg, 1406)->setText("1");
    control<QLineEdit>(&dlg, 1408)->setText("9");
    // Nothing was typed into this field; the 1 appears once start and end are filled in.
    EXPECT_EQ(control<QLineEdit>(&dlg, 1410)->text(), "1");
    // Examples: a duplicate and a built-in cannot be added or deleted.
    control<QCheckBox>(&dlg, 1419)->click();
    EXPECT_TRUE(format->isEnabled());
    format->setText("%D");
    // This format is already in the list, so the count must stay at 9. Row 8 is the last of these
    // built-in entries, and the format added further down becomes the tenth.
    dlg.OnAdd();
    EXPECT_EQ(LastBox(), "99047:");
    EXPECT_EQ(examples->count(), 9);
    examples->setCurrentRow(8);
    dlg.OnDelete();
    EXPECT_EQ(LastBox(), "99048:");
    format->setText("'X'%2U");
    dlg.OnAdd();
    EXPECT_EQ(examples->count(), 10);
    dlg.show();
    if (const char* out = std::getenv("TESTFILL_SHOTS")) dlg.grab().save(QString(out) + "/8002.png");
    // Two variable parts for attribute 4 are refused whatever its digits.
    format->setText("%2U%3U");
    control<QLineEdit>(&dlg, 1406)->setText("1,1");
    control<QLineEdit>(&dlg, 1408)->setText("9,9");
    boxes.clear();
    dlg.OnOK();
    EXPECT_EQ(LastBox(), "99012:");
    // Every refusal at OK is a plain box, the format checks included.
    EXPECT_EQ(boxes.shown().back().style, plat::kMbOk);
    // PRICE has 5 digits and WHOLE has 0, yet both are refused with the same number.
    name->setText("WHOLE");
    dlg.OnOK();
    EXPECT_EQ(LastBox(), "99012:");
    format->setText("%3U");
    control<QLineEdit>(&dlg, 1406)->setText("1");
    control<QLineEdit>(&dlg, 1408)->setText("9");
    name->setText("PRICE");
    dlg.OnOK();
    EXPECT_EQ(dlg.result(), QDialog::Accepted) << LastBox();
    ClColMain settings;
    // The added example has outlived the dialog: a fresh context finds it next to the nine
    // built-in ones.
    EXPECT_EQ(LoadFormatExamples(settings).size(), 10u);
    ClFmtFile saved;
    saved.SetFileNames(dir / "X.LDF", dir.path());
    ASSERT_EQ(saved.Open(1, 3, 2, 1), 1);
    ASSERT_EQ(saved.SelectColumn(2), 1);
    EXPECT_EQ(saved.edit.format, "%3U");
}

// Of two items with the same name, the one the dialog shows is the one whose
// default is proposed and whose rule OK stores.
TEST_F(ReplaceData, TheItemShownIsTheItemUpdated) {
    ClLWReplaceDataDlg dlg(nullptr);
    // Item 3 is the second CODE. Its picture 9(3) leads to %3U, where the first CODE with 9(5)
    // would give %5U, so the proposed format shows which of the two was used.
    dlg.context.control_path = ControlFile(3, true);
    dlg.context.call_mode = 2;
    ASSERT_TRUE(dlg.Initialize());
    EXPECT_EQ(control<QLineEdit>(&dlg, 1430)->text(), "CODE");
    EXPECT_EQ(control<QLabel>(&dlg, 1428)->text(), "9(3)");
    dlg.OnTypeChanged(1);
    EXPECT_EQ(control<QLineEdit>(&dlg, 1417)->text(), "%3U");
    control<QLineEdit>(&dlg, 1406)->setText("1");
    control<QLineEdit>(&dlg, 1408)->setText("9");
    dlg.OnOK();
    ASSERT_EQ(dlg.result(), QDialog::Accepted) << LastBox();
    ClFmtFile saved;
    saved.SetFileNames(dir / "X.LDF", dir.path());
    ASSERT_EQ(saved.Open(1, 3, 2, 1), 1);
    ASSERT_EQ(saved.SelectColumn(3), 1);
    EXPECT_EQ(saved.edit.format, "%3U");
    // The first CODE must have no stored rule; a search by name alone would have put it there.
    EXPECT_NE(saved.SelectColumn(1), 1);
}

}  // namespace
}  // namespace testfill
