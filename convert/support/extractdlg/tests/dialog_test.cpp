/*
 * Runs the real dialog through the library's C calls and checks the list it leaves behind. Each
 * test queues an action, then opens the modal dialog; the action fills controls by numeric id,
 * clicks buttons and has to end the dialog itself, or the call would not return. Refusals are read
 * back through LastText and BoxCount, and the result through GetExtractDataDialog. The list and
 * item table are shared by the whole process, so the fixture initialises them before each test,
 * the list first and the items second.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "conditions.h"
#include "extract_dialog.h"
#include "extractdlg/extractdlg.h"
#include "fake_desktop.h"
#include "platform/qt_path.h"
#include "platform/qt_test_support.h"
#include "testsupport/common_test.h"
#include "testsupport/path_names.h"

namespace {

// Looks a control up by id. It uses EXPECT because ASSERT cannot be used in a function that
// returns a value; the id is thus logged before a caller uses a null result.
template <class T>
T* Control(QWidget* w, int id) {
    T* c = plat::qtest::control<T>(w, id);
    EXPECT_NE(c, nullptr) << "control " << id;
    return c;
}

// The click's handler runs before this returns, so its effects can be checked on the next line.
// The ids used are 1016 add, 1023 update, 1024 delete, 1038 browse, 1017 help, 1 OK and 2 Cancel.
void Click(QWidget* w, int id) {
    Control<QPushButton>(w, id)->click();
}

// Fills the edit controls: connector 0 none, 1 OR, 2 AND.
void Fill(QWidget* w, int connector, const char* item, int op, bool hex, const char* value) {
    // Connector 0 leaves both buttons as they are; it does not clear a choice made earlier.
    if (connector == 1) Control<QRadioButton>(w, 1020)->setChecked(true);
    if (connector == 2) Control<QRadioButton>(w, 1021)->setChecked(true);
    Control<QLineEdit>(w, 1011)->setText(item);
    // The operator code is also the index in the box: 0 is no operator, 1 is "=".
    Control<QComboBox>(w, 1036)->setCurrentIndex(op);
    Control<QCheckBox>(w, 1022)->setChecked(hex);
    Control<QLineEdit>(w, 1037)->setText(value);
}

QString Cell(QWidget* w, int row, int column) {
    QTableWidgetItem* item = Control<QTableWidget>(w, 1033)->item(row, column);
    return item ? item->text() : QString("<none>");
}

class ExtractDialogTest : public hvtest::CommonTest {
  protected:
    void SetUp() override {
        hvtest::CommonTest::SetUp();
        // Qt needs its application object before any widget is built.
        plat::qtest::application();
        base_ = Path("JOB");
        // Creates JOB as well as OUT; the browse tests pick files below them.
        std::filesystem::create_directories(base_ + "/OUT");
        InitializeExtractDataDialogDefault();
        SetUpItems();
    }
    // Initialising forgets the item table: the caller sets it up afterwards.
    void SetUpItems() {
        const char* names[] = {"REC", "CODE", "AMOUNT", "KANJI", "MEMO"};
        // Parallel to names: AMOUNT is numeric (1), KANJI national (3), and MEMO (4) may have an
        // empty value.
        const unsigned char kinds[] = {2, 0, 1, 3, 4};
        ASSERT_EQ(SetupExtractDataDialog(base_.c_str(), names, kinds, 5), 0);
    }
    // Runs the dialog; action works on it and ends it.
    int Run(std::function<void(QWidget*)> action) {
        // Has to be queued first, because the next call blocks until the dialog closes. That call
        // returns 1 after OK and 2 after Cancel.
        plat::qtest::when_modal(action);
        int r = RunExtractDataDialog(nullptr, nullptr);
        EXPECT_TRUE(plat::qtest::take_unanswered().empty());
        return r;
    }
    std::string base_;
};

TEST_F(ExtractDialogTest, AddsConditionsAndRefusesASecondWithoutConnector) {
    int r = Run([&](QWidget* w) {
        EXPECT_EQ(w->objectName(), "132");
        EXPECT_EQ(w->windowTitle(), "Data Condition Setting");
        EXPECT_EQ(Control<QComboBox>(w, 1036)->count(), 8);
        EXPECT_EQ(Control<QComboBox>(w, 1036)->itemText(1), "=(Complete agreement)");
        Fill(w, 0, "AMOUNT", 3, false, "-0001234.5");
        Click(w, 1016);
        Fill(w, 0, "CODE", 1, true, "4142;4344");
        Click(w, 1016);  // no connector on the second row: refused
        EXPECT_EQ(LastText(), "Connected condition not specified.");
        EXPECT_EQ(Control<QTableWidget>(w, 1033)->rowCount(), 1);
        // The same input as the refused one, now with AND, so the connector alone made the
        // difference.
        Fill(w, 2, "CODE", 1, true, "4142;4344");
        Click(w, 1016);
        Fill(w, 1, "CODE", 1, true, "41G2");
        Click(w, 1016);
        EXPECT_EQ(LastText(), "Characters other than 0-9,A-F,a-f cannot be used.");
        Fill(w, 1, "AMOUNT", 1, false, "12-3");
        Click(w, 1016);
        EXPECT_EQ(LastText(), "Error in condition value.");
        // The two bad inputs since the second add left the table as it was.
        EXPECT_EQ(Control<QTableWidget>(w, 1033)->rowCount(), 2);
        EXPECT_EQ(Cell(w, 0, 1), "");
        EXPECT_EQ(Cell(w, 0, 3), "<");
        EXPECT_EQ(Cell(w, 0, 4), "-0001234.5");
        EXPECT_EQ(Cell(w, 1, 0), "2");
        EXPECT_EQ(Cell(w, 1, 1), "AND");
        EXPECT_EQ(Cell(w, 1, 5), "YES");
        // Saves a picture when the variable names a folder. This has to happen before OK closes
        // the dialog.
        const char* dir = std::getenv("ORVANE_SHOT_DIR");
        if (dir && *dir) w->grab().save(QString("%1/extractdlg.png").arg(dir));
        Click(w, 1);
    });
    EXPECT_EQ(r, 1);
    // One box for each refusal: the connector, the hexadecimal digits and the number.
    EXPECT_EQ(presenter_.shown().size(), 3u);
    EXPECT_EQ(presenter_.shown()[0].caption, "Vesna Converter");
    HVCondList* list = GetExtractDataDialog();
    ASSERT_EQ(list->count, 2);
    EXPECT_EQ(list->entries[0].connector, 0);
    EXPECT_EQ(list->entries[0].op, 3);
    // Built from pointer and length, so the check does not depend on a terminating zero.
    EXPECT_EQ(std::string(list->entries[1].value, list->entries[1].valueLength), "4142;4344");
    EXPECT_EQ(list->entries[1].connector, 2);
    EXPECT_EQ(list->entries[1].hex, 1);
}

TEST_F(ExtractDialogTest, AnEleventhConditionIsRefusedBeforeAnyCheck) {
    HVCondList* start = HVCondListCreate();
    char name[] = "CODE";
    char value[] = "A";
    for (int i = 0; i < 10; ++i) {
        // The first entry has no connector and the other nine have OR, as the dialog itself would
        // store them.
        HVCondEntry e{i == 0 ? 0 : 1, 4, name, 0, 1, 1, value};
        ASSERT_EQ(HVCondListInsert(start, i, &e), 0);
    }
    // Replaces the list that SetUp initialised and forgets the items, which is why they are set up
    // again below.
    InitializeExtractDataDialog(start);
    const char* names[] = {"CODE"};
    const unsigned char kinds[] = {0};
    SetupExtractDataDialog(base_.c_str(), names, kinds, 1);
    Run([&](QWidget* w) {
        EXPECT_EQ(Control<QTableWidget>(w, 1033)->rowCount(), 10);
        Click(w, 1016);  // edit controls empty: the count is what refuses
        EXPECT_EQ(LastText(), "Cannot add more than 10 conditions.");
        Click(w, 2);
    });
    // The refused add left the ten conditions in place.
    EXPECT_EQ(GetExtractDataDialog()->count, 10);
    HVCondListFree(start);
}

TEST_F(ExtractDialogTest, SelectingARowLoadsItForUpdateAndDelete) {
    int r = Run([&](QWidget* w) {
        Fill(w, 0, "CODE", 1, false, "A");
        Click(w, 1016);
        Fill(w, 1, "MEMO", 7, false, "");
        Click(w, 1016);
        auto* table = Control<QTableWidget>(w, 1033);
        // Selecting a row copies it into the edit controls, which Fill had left holding the MEMO
        // condition.
        table->selectRow(0);
        EXPECT_EQ(Control<QLineEdit>(w, 1011)->text(), "CODE");
        EXPECT_FALSE(Control<QRadioButton>(w, 1020)->isChecked());  // never on the first row
        table->selectRow(1);
        EXPECT_TRUE(Control<QRadioButton>(w, 1020)->isChecked());
        EXPECT_EQ(Control<QComboBox>(w, 1036)->currentIndex(), 7);
        // Typed as Unicode but stored as the two Shift-JIS bytes 82 A0, which the check after the
        // dialog looks for.
        Fill(w, 2, "KANJI", 1, false, "\xE3\x81\x82");  // one double-byte character
        // Update works on the selected row, 1, so the row count stays at 2.
        Click(w, 1023);
        EXPECT_EQ(Cell(w, 1, 1), "AND");
        EXPECT_EQ(Cell(w, 1, 2), "KANJI");
        EXPECT_EQ(table->rowCount(), 2);
        table->selectRow(0);
        // With row 0 gone, the KANJI condition moves up and has to lose its AND, since the first
        // row takes no connector.
        Click(w, 1024);
        EXPECT_EQ(table->rowCount(), 1);
        EXPECT_EQ(Cell(w, 0, 2), "KANJI");
        EXPECT_EQ(Cell(w, 0, 1), "");  // now the first row
        Click(w, 2);
    });
    EXPECT_EQ(r, 2);
    // Cancel keeps the edits in the library's copy only.
    HVCondList* list = GetExtractDataDialog();
    ASSERT_EQ(list->count, 1);
    EXPECT_EQ(std::string(list->entries[0].value, 2), "\x82\xA0");
    EXPECT_EQ(BoxCount(), 0u);
}

TEST_F(ExtractDialogTest, TheUnmatchedFileIsCheckedOnOkAndShortenedByBrowse) {
    const std::string chosen = base_ + "/OUT/UNMATCH.TXT";
    int r = Run([&](QWidget* w) {
        Control<QCheckBox>(w, 1001)->setChecked(true);
        // The box is ticked but no file is named, so OK is refused and the dialog stays open.
        Click(w, 1);
        EXPECT_EQ(LastText(), "Unmatched Record File Setup.");
        // One byte over the limit of 100.
        Control<QLineEdit>(w, 1010)->setText(QString(101, 'F'));
        Click(w, 1);
        EXPECT_EQ(LastText(), "Unmatched record file name within 100 bytes.");
        EXPECT_TRUE(w->isVisible());
        // Cleared so that the file dialog starts in the base folder itself.
        Control<QLineEdit>(w, 1010)->setText("");
        // Queued before the Browse click, which blocks while the file dialog is open.
        plat::qtest::when_modal([&](QWidget* d) {
            auto* files = qobject_cast<QFileDialog*>(d);
            ASSERT_NE(files, nullptr);
            EXPECT_EQ(files->windowTitle(), "Unmatched record file setup");
            EXPECT_EQ(files->directory().absolutePath().toStdString(), base_);
            files->selectFile(QString::fromStdString(chosen));
            // QFileDialog makes accept() protected but QDialog has it public; being virtual, the
            // call still runs the file dialog's own version.
            static_cast<QDialog*>(files)->accept();  // as the OK button does
        });
        Click(w, 1038);
        EXPECT_EQ(Control<QLineEdit>(w, 1010)->text(), "OUT/UNMATCH.TXT");
        Click(w, 1);
    });
    EXPECT_EQ(r, 1);
    HVCondList* list = GetExtractDataDialog();
    EXPECT_EQ(list->outputUnmatched, 1);
    EXPECT_STREQ(list->fileName, "OUT/UNMATCH.TXT");
}

TEST_F(ExtractDialogTest, BrowseNamesFilesInFoldersNamedInTheUsersLanguage) {
    std::vector<std::string> names(std::begin(testsupport::kOwnLanguageFolders),
                                   std::end(testsupport::kOwnLanguageFolders));
    // In Shift-JIS both characters end in byte 0x5C, the backslash, so handling the path as
    // Shift-JIS bytes could split it in the wrong place.
    names.push_back("ソ表");
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const std::string relative = "OUT/" + name + "/UNMATCH.TXT";
        std::filesystem::create_directories(base_ + "/OUT/" + name);
        int r = Run([&](QWidget* w) {
            Control<QCheckBox>(w, 1001)->setChecked(true);
            plat::qtest::when_modal([&](QWidget* d) {
                auto* files = qobject_cast<QFileDialog*>(d);
                ASSERT_NE(files, nullptr);
                files->selectFile(plat::path_to_qstring(base_ + "/" + relative));
                static_cast<QDialog*>(files)->accept();
            });
            Click(w, 1038);
            EXPECT_EQ(Control<QLineEdit>(w, 1010)->text(), plat::path_to_qstring(relative));
            Click(w, 1);
        });
        EXPECT_EQ(r, 1);
        EXPECT_EQ(BoxCount(), 0u);
        // The file name keeps the bytes it was given, unlike a national condition value, which is
        // converted.
        EXPECT_STREQ(GetExtractDataDialog()->fileName, relative.c_str());
    }
    // The limit counts the name's bytes: 50 "é" and an "x" take 101.
    std::string longName;
    for (int i = 0; i < 50; ++i) longName += "é";
    int r = Run([&](QWidget* w) {
        // Only 51 characters, so a limit counting characters would let it pass.
        Control<QLineEdit>(w, 1010)->setText(plat::path_to_qstring(longName + "x"));
        Click(w, 1);
        EXPECT_EQ(LastText(), "Unmatched record file name within 100 bytes.");
        // Exactly 50 * 2 = 100 bytes, the longest name accepted.
        Control<QLineEdit>(w, 1010)->setText(plat::path_to_qstring(longName));
        Click(w, 1);
    });
    EXPECT_EQ(r, 1);
    EXPECT_EQ(GetExtractDataDialog()->fileName, longName);
}

TEST_F(ExtractDialogTest, CancelLeavesTheCallersListAsItWas) {
    HVCondList* job = HVCondListCreate();
    InitializeExtractDataDialog(job);
    SetUpItems();
    Run([&](QWidget* w) {
        Fill(w, 0, "CODE", 1, false, "A");
        Click(w, 1016);
        Click(w, 2);
    });
    // The dialog edits the library's own copy: the added condition is there, while the caller's
    // list is still empty.
    EXPECT_EQ(job->count, 0);
    EXPECT_EQ(GetExtractDataDialog()->count, 1);
    HVCondListFree(job);
}

TEST_F(ExtractDialogTest, HelpOpensThePageUnderTheProductFolder) {
    // Opens a new dialog each time, presses Help and cancels, so the three situations below run
    // the same steps.
    auto press = [&] {
        Run([&](QWidget* w) {
            Click(w, 1017);
            Click(w, 2);
        });
    };
    {
        // The inner block ends this desktop's life before the second one is created.
        supporttest::FakeDesktop desktop(Path("desktop"), true);
        press();
        // The folder setting is missing at this point, and Help needs it to build the page's path.
        EXPECT_EQ(LastText(), "ORVANE/KW-HALVEX Pro not installed.");
        ASSERT_EQ(HVRegSetString(HV_HKEY_LOCAL_MACHINE, HV_SETTINGS_KEY, "Product_Directory",
                                 "/opt/halvex"),
                  1);
        // Drops the box from the first press, so that the count below covers the second press
        // alone.
        presenter_.clear();
        press();
        EXPECT_EQ(desktop.Opened(), "/opt/halvex/help/html/hvp_089.htm");
        EXPECT_EQ(BoxCount(), 0u);
    }
    // The folder setting is still in place, so this press gets past the first refusal and fails at
    // opening the page.
    supporttest::FakeDesktop nothing(Path("nodesktop"), false);
    press();
    EXPECT_EQ(LastText(), "Help not found.");
}

TEST_F(ExtractDialogTest, F1OpensTheHelpPageAsTheButtonDoes) {
    ASSERT_EQ(
        HVRegSetString(HV_HKEY_LOCAL_MACHINE, HV_SETTINGS_KEY, "Product_Directory", "/opt/halvex"),
        1);
    supporttest::FakeDesktop desktop(Path("desktop"), true);
    Run([&](QWidget* w) {
        w->activateWindow();
        // Keyboard focus needs an active window, and activation may arrive late.
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        auto* item = Control<QLineEdit>(w, 1011);
        item->setFocus(Qt::OtherFocusReason);
        // The key goes to the item field, not to the dialog, so F1 has to work while a child
        // control has the focus.
        QTest::keyClick(item, Qt::Key_F1);
        Click(w, 2);
    });
    EXPECT_EQ(desktop.Opened(), "/opt/halvex/help/html/hvp_089.htm");
    EXPECT_EQ(BoxCount(), 0u) << LastText();
}

TEST_F(ExtractDialogTest, TabLeavesTheConditionListForTheNextControls) {
    std::vector<QString> visited;
    Run([&](QWidget* w) {
        // Two rows give Tab a further cell to move to, which is what a Qt table does with the key
        // by default.
        Fill(w, 0, "AMOUNT", 3, false, "12");
        Click(w, 1016);
        Fill(w, 2, "CODE", 1, false, "AB");
        Click(w, 1016);
        auto* list = Control<QTableWidget>(w, 1033);
        // Without an active window, focusWidget() could be null and the key would have no target.
        QApplication::setActiveWindow(w);
        list->setFocus();
        list->selectRow(0);
        for (int i = 0; i < 12; ++i) {
            // Each press goes to whichever control has the focus by then, so the loop follows the
            // real tab order.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited.push_back(QApplication::focusWidget()
                                  ? QApplication::focusWidget()->objectName()
                                  : QString());
        }
        Click(w, 2);
    });
    // The first Tab leaves the list; the item name and OK are reached.
    ASSERT_FALSE(visited.empty());
    // Still seeing 1033 here would mean that Tab moved between cells inside the list.
    EXPECT_NE(visited.front(), "1033");
    EXPECT_NE(std::find(visited.begin(), visited.end(), "1011"), visited.end());
    EXPECT_NE(std::find(visited.begin(), visited.end(), "1"), visited.end());
}

}  // namespace
