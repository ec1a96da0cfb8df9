/*
 * Drives the dialog that sets up the rule of one item, on top of a main dialog loaded from a
 * control file with five items. A test selects a row in the main dialog, opens the setup dialog on
 * it, chooses a rule type, fills the controls and calls Apply. The outcome is read from the return
 * code, the recorded message boxes, and the item and rule file in the main dialog's context. That
 * context is shared by the setup dialogs of one test, so later steps see what earlier ones stored.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <chrono>
#include <thread>

#include "control_fixture.h"
#include "fake_viewer.h"
#include "platform/files.h"
#include "platform/message.h"
#include "platform/qt_path.h"
#include "platform/qt_test_support.h"
#include "platform/registry.h"
#include "scratch.h"
#include "testfill/dialogs.h"
#include "testsupport/path_names.h"

namespace testfill {
namespace {

using plat::qtest::control;

// The order of the members matters. They are destroyed from the last to the first, so the main
// dialog goes before the message presenter, and the scratch folder goes last.
class SetupFormat : public ::testing::Test {
  protected:
    void SetUp() override {
        plat::qtest::application();
        plat::registry_set_folder(dir / "registry");
        // Made here and not in the constructor because a widget needs the application, and because
        // the registry folder should be set before the dialog is initialized.
        parent = std::make_unique<ClLWDataGenDlg>(nullptr);
        ControlFixture f;
        f.work_folder = dir.path();
        f.format_path = dir / "X.LDF";
        // Rows count from 0 while rule columns count from 1, so row 0 is column 1. AMOUNT has five
        // integer digits and two decimals, seven in all. BIN and SHORT are binary items, limited
        // by the range of 32 and 16 bits as well as by their digits.
        f.items = {{1, "CODE", "X(6)", 1, 0, 6, 6, 0},
                   {2, "AMOUNT", "S9(5)V99", 4, 1, 8, 7, 2},
                   {3, "COUNT", "9(5)", 5, 0, 5, 5, 0},
                   {4, "BIN", "S9(9) COMP", 23, 1, 11, 10, 0},
                   {5, "SHORT", "S9(4) COMP", 24, 1, 6, 5, 0}};
        std::ofstream(dir / "ctl.bin", std::ios::binary) << f.bytes();
        parent->context.control_path = dir / "ctl.bin";
        parent->context.call_mode = 2;
        ASSERT_TRUE(parent->Initialize());
    }
    void TearDown() override { plat::registry_set_folder(""); }

    // The dialog on row, with the type chosen and the texts typed.
    void enter(ClLWSetupFormatDlg& dlg, int type, const char* format, const char* start = "",
               const char* end = "", const char* increment = "1") {
        // The type comes first because choosing it fills in defaults, such as the increment 1,
        // which would overwrite texts typed before. Types 0 and 3 need no typed text.
        dlg.OnTypeChosen(type);
        if (type == 1) {
            // setChecked emits no clicked signal, so the handler is called by hand.
            control<QCheckBox>(&dlg, 1419)->setChecked(true);
            dlg.OnCustom();
            control<QLineEdit>(&dlg, 1417)->setText(format);
            control<QLineEdit>(&dlg, 1406)->setText(start);
            control<QLineEdit>(&dlg, 1408)->setText(end);
            control<QLineEdit>(&dlg, 1410)->setText(increment);
        } else if (type == 2) {
            control<QComboBox>(&dlg, 1423)->setEditText(format);
        }
    }
    // Gives an empty text when no box was shown. Taking a prefix of it is still valid, so a
    // missing message shows up as a failed comparison.
    std::string LastBox() { return boxes.count() ? boxes.shown().back().text : ""; }

    Scratch dir;
    plat::ScriptedMessagePresenter boxes;
    plat::ScopedMessagePresenter scope{&boxes};
    std::unique_ptr<ClLWDataGenDlg> parent;
};

TEST_F(SetupFormat, ApplyChecksAndStores) {
    // Types are 0 for the initial value, 1 for a format, 2 for a reference to another item and 3
    // for an enumeration file. The texts may be null where the type does not use them.
    struct Row {
        int row, type;
        const char *format, *start, *end, *increment;
        const char* message;  // prefix of the box, empty: stored
        const char* stored;   // the row's format text afterwards
    };
    // The rows build on each other, since stored is the item's state after the rows before it.
    // COUNT keeps its first %5U until the range 1 to 50 is accepted, and shows %3U from then on.
    // For the binary items, 2147483648 has ten digits and fits %10D, but is one more than 32 bits
    // hold, so the range check refuses it. A start of -32768 passes with %5D but is too long for
    // %4D.
    const Row rows[] = {
        {2, 1, "'A''B'%3D", "1", "5", "1", "99011:", "%5U"},
        {2, 1, "", "1", "5", "1", "99036:", "%5U"},
        {2, 1, "%3U%2U", "1,1", "5,5", "1", "99012:", "%5U"},
        {2, 1, "%3U", "", "5", "1", "99037:", "%5U"},
        {2, 1, "%3U", "1", "5", "", "99039:", "%5U"},
        {2, 1, "%3U", "5", "5", "1", "99017:", "%5U"},
        {2, 1, "%3U", "1", "50", "1", "", "%3U"},
        {0, 1, "'AB'", "A", "B", "1", "", "'AB'"},
        {3, 1, "%10D", "-2147483648", "+100", "1", "", "%10D"},
        {3, 1, "%10D", "2147483648", "+100", "1", "99049:", "%10D"},
        {3, 1, "%10D", "1", "+2147483648", "1", "99050:", "%10D"},
        {4, 1, "%5D", "-32769", "+1", "1", "99049:", "%5D"},
        {4, 1, "%5D", "-32768", "+32768", "1", "99050:", "%5D"},
        {4, 1, "%4D", "-32768", "+1", "1", "99008:", "%5D"},
        {0, 2, "", nullptr, nullptr, nullptr, "99034:", "'AB'"},
        {0, 2, "NOPE", nullptr, nullptr, nullptr, "99074:", "'AB'"},
        {0, 2, "CODE", nullptr, nullptr, nullptr, "99029:", "'AB'"},
        {2, 2, "CODE", nullptr, nullptr, nullptr, "99031:", "%3U"},
        {0, 3, "", nullptr, nullptr, nullptr, "99138:", "'AB'"},
        {0, 0, "", nullptr, nullptr, nullptr, "", "Init Value"},
    };
    for (const Row& r : rows) {
        // The setup dialog works on the row selected in the main dialog, so the row is selected
        // before the dialog is made.
        parent->SelectRow(r.row);
        ClLWSetupFormatDlg dlg(parent.get());
        ASSERT_TRUE(dlg.Initialize());
        enter(dlg, r.type, r.format, r.start ? r.start : "", r.end ? r.end : "", r.increment ? r.increment : "");
        // Drops earlier boxes, so LastBox can only report what this Apply shows.
        boxes.clear();
        const int rc = dlg.Apply();
        if (*r.message) {
            EXPECT_EQ(rc, -1) << r.format;
            EXPECT_EQ(LastBox().substr(0, 6), r.message) << r.format << " " << (r.start ? r.start : "");
            // A binary item keeps nothing of a rule its range refuses.
            if (r.row >= 3) {
                // Compares with the raw pointer, which must not be null. The rows for the binary
                // items therefore always give a start text.
                EXPECT_NE(parent->context.items[static_cast<std::size_t>(r.row)]->start, r.start) << r.format;
            }
        } else {
            EXPECT_EQ(rc, 0) << r.format << " " << LastBox();
        }
        EXPECT_EQ(parent->context.items[static_cast<std::size_t>(r.row)]->format, r.stored) << r.format;
        // A format of fixed text has nothing to count, so Apply empties the value fields although
        // A and B were typed.
        if (r.type == 1 && std::string(r.format) == "'AB'") {
            EXPECT_TRUE(control<QLineEdit>(&dlg, 1406)->text().isEmpty());
            EXPECT_TRUE(control<QLineEdit>(&dlg, 1410)->text().isEmpty());
        }
    }
}

// The start and end values hold 256 bytes: full-width letters take two.
TEST_F(SetupFormat, StartAndEndValuesCountShiftJisBytes) {
    parent->SelectRow(0);
    ClLWSetupFormatDlg dlg(parent.get());
    ASSERT_TRUE(dlg.Initialize());
    enter(dlg, 1, "%3N", "", "", "1");
    auto* start = control<QLineEdit>(&dlg, 1406);
    auto* end = control<QLineEdit>(&dlg, 1408);
    // 130 letters would need 260 bytes; 128 of them fill the 256 bytes exactly, and the rest is
    // cut off.
    start->insert(QString::fromUtf16(u"Ａ").repeated(130));
    EXPECT_EQ(start->text(), QString::fromUtf16(u"Ａ").repeated(128));
    // insert replaces the selection, so the 128 letters make way for three that fit %3N.
    start->selectAll();
    start->insert(QString::fromUtf16(u"ＡＢＣ"));
    end->insert(QString::fromUtf16(u"ＸＹＺ"));
    boxes.clear();
    EXPECT_EQ(dlg.Apply(), 0) << LastBox();
    EXPECT_EQ(parent->context.items[0]->start, "\x82\x60\x82\x61\x82\x62");
    EXPECT_EQ(parent->context.items[0]->end, "\x82\x77\x82\x78\x82\x79");
}

TEST_F(SetupFormat, DefaultFormatAndStepping) {
    parent->SelectRow(1);
    // Removes the rule the item came with, so the dialog opens with no type chosen.
    parent->OnDelete();
    ClLWSetupFormatDlg dlg(parent.get());
    ASSERT_TRUE(dlg.Initialize());
    EXPECT_EQ(control<QComboBox>(&dlg, 1422)->currentIndex(), -1);
    EXPECT_FALSE(control<QPushButton>(&dlg, 1033)->isEnabled());
    dlg.OnTypeChosen(1);
    // The default format comes from the item: seven digits with two decimals give 5.2, and the
    // sign gives D. The format field stays locked until the custom box is used.
    EXPECT_EQ(control<QLineEdit>(&dlg, 1417)->text(), "%5.2D");
    EXPECT_EQ(control<QLineEdit>(&dlg, 1410)->text(), "1");
    EXPECT_FALSE(control<QLineEdit>(&dlg, 1417)->isEnabled());
    control<QLineEdit>(&dlg, 1406)->setText("1");
    control<QLineEdit>(&dlg, 1408)->setText("2");
    dlg.show();
    if (const char* out = std::getenv("TESTFILL_SHOTS")) dlg.grab().save(QString(out) + "/8011.png");
    // Changed entries: the step asks first; No drops them.
    boxes.queue_answer(plat::kIdNo);
    dlg.OnNext();
    EXPECT_EQ(LastBox().substr(0, 6), "99105:");
    EXPECT_EQ(parent->current_row(), 2);
    EXPECT_EQ(parent->context.items[1]->format, "");
    EXPECT_EQ(control<QLineEdit>(&dlg, 1034)->text(), "COUNT");
    // The dialog is unchanged from here on, so stepping must not ask. Three steps from row 2 reach
    // row 4 and stop there, and six steps back stop at row 0.
    const std::size_t asked = boxes.count();
    dlg.OnNext();
    dlg.OnNext();
    dlg.OnNext();
    EXPECT_EQ(parent->current_row(), 4);
    EXPECT_EQ(boxes.count(), asked);
    for (int i = 0; i < 6; ++i) dlg.OnPrevious();
    EXPECT_EQ(parent->current_row(), 0);
    // Yes stores the change before the step.
    control<QComboBox>(&dlg, 1422)->setCurrentIndex(0);
    // The answer must be queued before the step, because the box is shown and answered inside
    // OnNext.
    boxes.queue_answer(plat::kIdYes);
    dlg.OnNext();
    EXPECT_EQ(parent->context.items[0]->format, "Init Value");
    EXPECT_EQ(parent->current_row(), 1);
}

TEST_F(SetupFormat, EnumerationFileAndBrowse) {
    std::ofstream(dir / "good.txt") << "AB\nCD\n";
    // Seven characters, one more than the CODE item takes.
    std::ofstream(dir / "bad.txt") << "ABCDEFG\n";
    parent->SelectRow(0);
    parent->OnDelete();
    ClLWSetupFormatDlg dlg(parent.get());
    ASSERT_TRUE(dlg.Initialize());
    dlg.OnTypeChosen(3);
    dlg.SetEnumerationFile(dir / "bad.txt");
    EXPECT_EQ(control<QLineEdit>(&dlg, 1012)->text(), "bad.txt");
    EXPECT_EQ(dlg.Apply(), -1);
    EXPECT_EQ(LastBox().substr(0, 34), "1 line of a enum file Data longer ");
    // The temporary rule of an item that had none is removed again.
    EXPECT_EQ(parent->context.items[0]->gen_type, 0);
    // The failed Apply removed the temporary rule, so the type is chosen again before the good
    // file is tried.
    dlg.OnTypeChosen(3);
    dlg.SetEnumerationFile(dir / "good.txt");
    control<QRadioButton>(&dlg, 1402)->setChecked(true);
    EXPECT_EQ(dlg.Apply(), 0);
    const ClLWCol& e = *parent->context.items[0];
    EXPECT_EQ(e.format, "Enumeration type");
    // The stored type number differs from the dialog's: type 3 in the dialog becomes 4 in the
    // item.
    EXPECT_EQ(e.gen_type, 4);
    EXPECT_EQ(e.end_action, 1);
    // The field shows only the file name, but the rule file keeps the full path.
    EXPECT_EQ(parent->context.fmt.GetColumn(1)->record.text(col::kEnumPath, 268), dir / "good.txt");
    EXPECT_FALSE(dlg.IsChanged());

    // Browse: a file held exclusively by another program starts no editor.
    FakeViewer viewer(dir);
    {
        // The block limits how long the file is held. When holder is destroyed the file is free,
        // and the same call below opens it.
        plat::File holder;
        ASSERT_TRUE(holder.open(dir / "good.txt", plat::Access::kRead, plat::Share::kDenyAll,
                                plat::Disposition::kOpenExisting));
        boxes.clear();
        dlg.OnBrowse();
        EXPECT_EQ(LastBox().substr(0, 6), "99115:");
        // Gives a viewer started by mistake time to leave its mark. Checked at once, the test
        // could pass too early.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        EXPECT_FALSE(viewer.started());
    }
    boxes.clear();
    dlg.OnBrowse();
    EXPECT_EQ(boxes.count(), 0u);
    EXPECT_EQ(viewer.shown(), dir / "good.txt");
    // A file that reads but whose folder takes no files fails the folder's
    // check (-112) before any editor is started.
    dlg.SetEnumerationFile("/proc/self/comm");
    boxes.clear();
    dlg.OnBrowse();
    EXPECT_EQ(LastBox().substr(0, 6), "99112:");
}

TEST_F(SetupFormat, AnEnumerationFileIsChosenInFoldersNamedInTheUsersLanguage) {
    for (const char* name : testsupport::kOwnLanguageFolders) {
        SCOPED_TRACE(name);
        const std::string folder = dir / name;
        fs::create_directories(folder);
        std::ofstream(folder + "/enum.txt") << "AB\nCD\n";
        parent->SelectRow(0);
        ClLWSetupFormatDlg dlg(parent.get());
        ASSERT_TRUE(dlg.Initialize());
        dlg.OnTypeChosen(3);
        QString title;
        // Must be set up before the click, which does not return until the file dialog is closed.
        // The lambda runs during that click, so its references to the local variables are still
        // valid.
        plat::qtest::when_modal([&](QWidget* w) {
            auto* files = qobject_cast<QFileDialog*>(w);
            // Leaves only the lambda when it fails, not the test.
            ASSERT_NE(files, nullptr);
            title = files->windowTitle();
            files->setDirectory(plat::path_to_qstring(folder));
            files->selectFile("enum.txt");
            // accept is protected in QFileDialog, so it is called by name through the meta-object.
            QMetaObject::invokeMethod(files, "accept");
        });
        control<QPushButton>(&dlg, 1013)->click();
        // Shows that no other modal window came up without an answer prepared for it.
        EXPECT_TRUE(plat::qtest::take_unanswered().empty());
        EXPECT_EQ(title, "Specifying Enumeration Files");
        EXPECT_EQ(control<QLineEdit>(&dlg, 1012)->text(), "enum.txt");
        boxes.clear();
        EXPECT_EQ(dlg.Apply(), 0) << LastBox();
        // The same item is used for each folder, so the path must replace the one from the round
        // before, both in the item and in the rule file.
        EXPECT_EQ(parent->context.items[0]->enum_path, folder + "/enum.txt");
        EXPECT_EQ(parent->context.fmt.GetColumn(1)->record.text(col::kEnumPath, 268),
                  folder + "/enum.txt");
    }
}

}  // namespace
}  // namespace testfill
