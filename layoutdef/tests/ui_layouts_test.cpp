// The menus and toolbar of the main window and the multi-layout commands,
// driven by control ids.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <cstring>

#include "app.h"
#include "hvcommon/settings.h"
#include "layoutconddlg.h"
#include "mainframe.h"
#include "platform/qt_test_support.h"
#include "testsupport/layfile_fixtures.h"
#include "ui_support.h"
#include "view.h"

namespace hvl {
namespace {

class LayoutsTest : public hvltest::FrameTest {
  protected:
    // Puts two layouts, FIRST and SECOND, in the document by way of a real file. Pending events
    // are run so that the combo box and grid have settled before a test touches them.
    void OpenMulti() {
        WriteFile("m.lay", hvltest::Crlf(hvtest::kMulti));
        ASSERT_TRUE(frame_->OpenDocumentFile(Path("m.lay")));
        QApplication::processEvents();
    }
    // The combo box selects the current layout. Its index has to agree with the view's
    // CurrentLayoutIndex, which is why many tests check both.
    QComboBox* Combo() { return plat::qtest::control<QComboBox>(frame_.get(), 1088); }
    QString Condition() { return plat::qtest::control<QLabel>(frame_.get(), 1089)->text(); }
    // These are the rows being edited in the grid. They reach the matching entry of Multi when the
    // layout is left, so until then the two can differ.
    CItemRows& Rows() { return frame_->View()->Rows(); }
    tagMLAYOUT& Multi() { return frame_->Document().MultiLayout(); }
    std::string EntryName(int i) { return Multi().entries[i].name; }
    std::string ItemName(int layout, int item) {
        return Multi().entries[layout].layout.items[item].name;
    }
    // Runs a command whose Layout Definition Template is answered by act.
    void WithDialog(int id, std::function<void(QWidget*)> act) {
        // Registered before the command runs, because RunCommand does not return until the modal
        // dialog is closed. The callback must therefore accept or reject it.
        plat::qtest::when_modal(act);
        frame_->RunCommand(id);
        // An empty list shows that no modal window came up without a callback to answer it.
        EXPECT_TRUE(plat::qtest::take_unanswered().empty());
    }
    template <class T>
    static T* Control(QWidget* w, int id) {
        return plat::qtest::control<T>(w, id);
    }
    static void Press(QWidget* w, int id) { Control<QPushButton>(w, id)->click(); }
    static void Accept(QWidget* w) { static_cast<QDialog*>(w)->accept(); }
    static void Reject(QWidget* w) { static_cast<QDialog*>(w)->reject(); }
};

// The order of the table matters: within one menu the rows must follow the menu from top to
// bottom, since each entry is checked to stand after the one before it. A new command belongs in
// the row that matches its place.
TEST_F(LayoutsTest, EveryMenuEntryHasItsIdTextAndAccelerators) {
    struct Expected {
        const char* menu;
        int id;
        const char* text;
        const char* keys;
    };
    const Expected table[] = {
        {"&File", 32789, "&Create from COBOL library...", "Ctrl+R"},
        {"&File", 57600, "&New", "Ctrl+N"},
        {"&File", 57601, "&Open...", "Ctrl+O"},
        {"&File", 57603, "&Save", "Ctrl+S"},
        {"&File", 57604, "Save &As...", ""},
        {"&File", 32812, "Output layout file (old &Version)...", ""},
        {"&File", 32806, "Create COBOL li&brary...", "Ctrl+B"},
        {"&File", 32802, "Create D&TD...", "Ctrl+T"},
        {"&File", 32813, "Replace &Layout file...", ""},
        {"&File", 32814, "&Replace COBOL file...", ""},
        {"&File", 57665, "E&xit", ""},
        {"&Edit", 57635, "&Cut", "Ctrl+X"},
        {"&Edit", 57634, "C&opy", "Ctrl+C"},
        {"&Edit", 57637, "&Paste", "Ctrl+V"},
        {"&Edit", 32774, "&Insert", "Ctrl+I"},
        {"&Edit", 32775, "&Delete", "Ctrl+D"},
        {"&Edit", 32777, "&Append", "Ctrl+A"},
        {"&Edit", 32809, "In&sert new layout", ""},
        {"&Edit", 32816, "Add &new layout", ""},
        {"&Edit", 32810, "&Edit layout condition", ""},
        {"&Edit", 32811, "De&lete layout", ""},
        {"&Layout", 32781, "&Item Definition...", "F8"},
        {"&Layout", 32782, "&Special Codes...", ""},
        {"&Layout", 32780, "&Data Format...", ""},
        {"&Layout", 32793, "&All Items...", ""},
        {"&Layout", 32798, "&COBOL Library Analysis Option...", ""},
        {"&View", 59392, "&Toolbar", ""},
        {"&View", 59393, "&Status Bar", ""},
        {"&View", 32776, "&Reset Cell Sizes", ""},
        {"&View", 32788, "&Extended Display", ""},
        {"&Options", 32801, "&Environment Setup...", ""},
        {"&Help", 57667, "Help &Topics...", ""},
        {"&Help", 57664, "&About Vesna Converter...", ""},
    };
    // Separators are left out, so positions count commands alone. The ids are the actions' object
    // names, which is why they are compared as text later.
    std::map<QString, QStringList> menus;  // menu title -> its entries' ids in order
    for (QAction* top : frame_->menuBar()->actions()) {
        for (QAction* a : top->menu()->actions()) {
            if (!a->isSeparator()) menus[top->text()] << a->objectName();
        }
    }
    std::map<QString, int> lastPosition;
    for (const Expected& e : table) {
        SCOPED_TRACE(e.id);
        QAction* a = frame_->Action(e.id);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->text(), e.text);
        // Qt's listToString joins several shortcuts with "; ", so a table entry with ", " between
        // keys is brought to that form before comparing.
        EXPECT_EQ(QKeySequence::listToString(a->shortcuts(), QKeySequence::PortableText),
                  QString(e.keys).replace(", ", "; "));
        // In its menu, after the entry before it.
        int at = menus[e.menu].indexOf(QString::number(e.id));
        EXPECT_GE(at, 0);
        // The first entry of a menu is compared with -1, so position 0 passes. Other entries may
        // stand between two table rows, as the check asks for a later position and not for the
        // next one.
        EXPECT_GT(at, lastPosition.count(e.menu) ? lastPosition[e.menu] : -1);
        lastPosition[e.menu] = at;
    }

    EXPECT_EQ(frame_->Action(32813)->statusTip(),
              "Replaces a new layout from a layout definition file.");
    EXPECT_EQ(frame_->Action(32809)->statusTip(), "Inserts a new layout before the current layout");
    // Ctrl+H creates from a C header without a menu entry; further keys of
    // menu commands trigger them without showing in the menus.
    ASSERT_NE(frame_->Action(32795), nullptr);
    EXPECT_EQ(frame_->Action(32795)->shortcut().toString(), "Ctrl+H");
    const std::pair<int, const char*> further[] = {
        {32816, "Ctrl+Shift+A"}, {32809, "Ctrl+Shift+I"}, {32810, "Ctrl+Shift+E"},
        {32811, "Ctrl+Shift+D"}, {32813, "Ctrl+Shift+L"}, {32814, "Ctrl+Shift+C"},
        {32812, "Ctrl+Shift+O"}, {57634, "Ctrl+Ins"},     {57637, "Shift+Ins"},
        {57635, "Shift+Del"},    {57667, "F1"},
    };
    for (auto [id, key] : further) {
        SCOPED_TRACE(key);
        // A further key sits on an action of its own, named "accel" plus the command id, which
        // passes its trigger on to the command's action.
        auto* a = frame_->findChild<QAction*>("accel" + QString::number(id));
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->shortcut().toString(QKeySequence::PortableText), key);
        int triggered = 0;
        // Counts triggers of the command itself, not of the accelerator action, so a forwarded
        // trigger is noticed even while the command is disabled.
        auto seen = QObject::connect(frame_->Action(id), &QAction::triggered, [&] { ++triggered; });
        frame_->Action(id)->setEnabled(false);
        a->trigger();  // a greyed command stays inactive
        frame_->Action(id)->setEnabled(true);
        // The lambda holds a reference to the local counter, while the action lives on with the
        // frame, so the connection has to end within this pass.
        QObject::disconnect(seen);
        EXPECT_EQ(triggered, 0);
    }
    // An active command runs by its further key: Ctrl+Ins copies.
    int copies = 0;
    auto seen = QObject::connect(frame_->Action(57634), &QAction::triggered, [&] { ++copies; });
    // The loop above left this command enabled. Together with the disabled case it shows that the
    // forwarding depends on the command's own state.
    ASSERT_TRUE(frame_->Action(57634)->isEnabled());
    frame_->findChild<QAction*>("accel57634")->trigger();
    QObject::disconnect(seen);
    EXPECT_EQ(copies, 1);
    // The recent files stand in the File menu itself; "Latest Files" shows
    // greyed while there are none.
    auto* placeholder = frame_->findChild<QAction*>("recentFiles");
    ASSERT_NE(placeholder, nullptr);
    EXPECT_EQ(placeholder->text(), "Latest Files");
    EXPECT_EQ(placeholder->menu(), nullptr);
    // The tool bar docks on every side.
    EXPECT_TRUE(frame_->findChild<QToolBar*>("toolbar128")->isMovable());
    EXPECT_EQ(frame_->findChild<QToolBar*>("toolbar128")->allowedAreas(), Qt::AllToolBarAreas);

    QStringList buttons;
    for (QAction* a : frame_->findChild<QToolBar*>("toolbar128")->actions()) {
        // Separators become "|" so that the grouping of the buttons is checked along with their
        // order.
        buttons << (a->isSeparator() ? "|" : a->objectName());
    }
    EXPECT_EQ(buttons.join(" ").toStdString(),
              "32789 57600 57601 57603 57604 | 57635 57634 57637 | 32774 32775 32777 | 32809 32816 "
              "32810 32811 | 32801 | 57667");
}

TEST_F(LayoutsTest, InsertThenCancelLeavesOneLayoutAndOkAddsOneBeforeIt) {
    // Cancelling straight away must take back the inserted entry, leaving one layout in both the
    // document and the combo box.
    WithDialog(ID_INSERT_LAYOUT, Reject);
    EXPECT_EQ(Multi().count, 1);
    EXPECT_EQ(Combo()->count(), 1);

    WithDialog(ID_INSERT_LAYOUT, [](QWidget* w) {
        // A new layout starts without a condition, and the position field stays disabled for that
        // kind.
        EXPECT_EQ(Control<QComboBox>(w, 1091)->currentText(), "NONE");
        EXPECT_FALSE(Control<QLineEdit>(w, 1092)->isEnabled());
        hvltest::Shot(w, "layout_condition");
        Control<QLineEdit>(w, 1034)->setText("NEWONE");
        Accept(w);
    });
    ASSERT_EQ(Multi().count, 2);
    EXPECT_EQ(EntryName(0), "NEWONE");
    EXPECT_EQ(Combo()->count(), 2);
    // The layout that was there before has moved from index 0 to 1, and the new one took its place
    // and became current.
    EXPECT_EQ(Combo()->itemText(1), "- NONE -");
    EXPECT_EQ(Combo()->currentIndex(), 0);
    EXPECT_EQ(frame_->View()->CurrentLayoutIndex(), 0);
    EXPECT_TRUE(frame_->Document().IsModified());
}

TEST_F(LayoutsTest, AddAppendsALayoutThatTakesTheRowsOnTheNextStore) {
    OpenMulti();
    // The second layout is made current first, because the added layout shows a copy of the rows
    // current at that moment. The check on ItemName(1, 0) below relies on this.
    Combo()->setCurrentIndex(1);
    WithDialog(ID_ADD_LAYOUT, [](QWidget* w) {
        Control<QLineEdit>(w, 1034)->setText("THIRD");
        Control<QComboBox>(w, 1091)->setCurrentIndex(HV_COND_OTHER);
        Accept(w);
    });
    ASSERT_EQ(Multi().count, 3);
    EXPECT_EQ(EntryName(2), "THIRD");
    EXPECT_EQ(Multi().entries[2].condKind, HV_COND_OTHER);
    EXPECT_EQ(Combo()->currentIndex(), 2);
    EXPECT_EQ(Condition(), "OTHER");
    // Switching away stores the rows it shows: a copy of the second layout's.
    const int rows = Rows().Count();
    // The switch is what writes the grid into entry 2. Its item count and first name are therefore
    // compared after this line.
    Combo()->setCurrentIndex(0);
    EXPECT_EQ(Multi().entries[2].layout.itemCount, rows);
    EXPECT_EQ(ItemName(2, 0), ItemName(1, 0));
}

TEST_F(LayoutsTest, HundredLayoutsRefuseAnotherAndOnlyLayoutIsNotDeleted) {
    // With a single layout the command shows a message and removes nothing. No answer is queued,
    // since it is not a question.
    frame_->RunCommand(ID_DELETE_LAYOUT);
    EXPECT_EQ(LastText(), "don't erase this layout data.");
    // A zeroed entry is enough to fill the list up to the limit. Going through the library call
    // avoids answering one dialog per layout.
    tagMLAYOUTITEM entry{};
    while (Multi().count < 100) HVInsertMLayoutItem(nullptr, &Multi(), &entry, 1);
    // No modal callback is registered here, as the limit must be reported before any condition
    // dialog opens. The count staying at 100 shows that nothing was inserted first.
    frame_->RunCommand(ID_INSERT_LAYOUT);
    EXPECT_EQ(LastText(), "The layout that exceeds 100 cannot be used.");
    EXPECT_EQ(Multi().count, 100);
}

TEST_F(LayoutsTest, DeletingTheLastOfThreeMakesTheSecondCurrent) {
    OpenMulti();
    Combo()->setCurrentIndex(1);
    WithDialog(ID_ADD_LAYOUT, [](QWidget* w) {
        Control<QLineEdit>(w, 1034)->setText("THIRD");
        Accept(w);
    });
    ASSERT_EQ(Combo()->currentIndex(), 2);
    // Index 2 is deleted and no layout follows it, so the one before it, index 1, becomes current.
    // Combo box, view and condition label all have to follow.
    frame_->RunCommand(ID_DELETE_LAYOUT);
    EXPECT_EQ(Multi().count, 2);
    EXPECT_EQ(Combo()->count(), 2);
    EXPECT_EQ(Combo()->currentIndex(), 1);
    EXPECT_EQ(frame_->View()->CurrentLayoutIndex(), 1);
    EXPECT_EQ(Condition().left(4), "Not ");
    EXPECT_EQ(EntryName(1), "SECOND");
}

TEST_F(LayoutsTest, SwitchingLayoutsKeepsTheGridsEdits) {
    OpenMulti();
    ASSERT_EQ(Rows().Row(0).Text(COL_NAME), "CODE");
    // This changes the grid's row but not entry 0 of the document. The switch on the next line has
    // to store it, which ItemName(0, 0) confirms.
    Rows().Row(0).SetText(COL_NAME, "EDITED");
    Combo()->setCurrentIndex(1);
    QApplication::processEvents();
    EXPECT_EQ(frame_->View()->CurrentLayoutIndex(), 1);
    EXPECT_EQ(Rows().Row(0).Text(COL_NAME), ItemName(1, 0));
    EXPECT_EQ(Condition().left(4), "Not ");
    EXPECT_EQ(ItemName(0, 0), "EDITED");
    Combo()->setCurrentIndex(0);
    EXPECT_EQ(Rows().Row(0).Text(COL_NAME), "EDITED");
    EXPECT_EQ(Condition().left(5), "Equal");

    // An empty grid cannot be left.
    Rows().Clear();
    Combo()->setCurrentIndex(1);
    EXPECT_EQ(LastText(), "The layout of zero items cannot be processed.");
    EXPECT_EQ(Combo()->currentIndex(), 0);
    EXPECT_EQ(frame_->View()->CurrentLayoutIndex(), 0);
}

// An Open cancelled at the save question leaves the box, the grid and the
// current layout together, whichever road the Open took: switching layouts
// afterwards stores the grid into the layout it shows.
TEST_F(LayoutsTest, OpenCancelledAtTheSaveQuestionKeepsTheLayoutInStep) {
    // Each pair holds a name for the trace and the steps that start an Open, so both ways run
    // through the same checks.
    const std::vector<std::pair<const char*, std::function<void()>>> roads = {
        {"File Open",
         [this] {
             plat::set_file_dialog_answer([this](const plat::FileDialogRequest&) {
                 return std::optional<std::string>(Path("m.lay"));
             });
             frame_->RunCommand(ID_FILE_OPEN);
         }},
        {"recent file",
         [this] {
             frame_->AddToRecentFiles(Path("m.lay"));
             // The first recent-file action carries the id ID_FILE_MRU, and the path added just
             // before is expected behind it.
             auto* entry = frame_->findChild<QAction*>(QString::number(ID_FILE_MRU));
             ASSERT_NE(entry, nullptr);
             entry->trigger();
         }},
    };
    for (const auto& [road, open] : roads) {
        SCOPED_TRACE(road);
        OpenMulti();
        Combo()->setCurrentIndex(1);
        QApplication::processEvents();
        const std::string second = ItemName(1, 0);
        Rows().Row(0).SetText(COL_NAME, "EDITED");
        // The save question depends on the modified flag, so it is set by hand after the direct
        // change to the row. The queued Cancel then answers that question.
        frame_->Document().SetModifiedFlag();
        presenter_.queue_answer(plat::kIdCancel);
        open();
        EXPECT_EQ(frame_->View()->CurrentLayoutIndex(), 1);
        EXPECT_EQ(Combo()->currentIndex(), 1);
        EXPECT_EQ(Rows().Row(0).Text(COL_NAME), "EDITED");

        // Leaving layout 1 stores the grid there. Had the current index slipped to 0 during the
        // cancelled Open, EDITED would have landed in entry 0 and CODE would be lost.
        Combo()->setCurrentIndex(0);
        QApplication::processEvents();
        EXPECT_EQ(ItemName(0, 0), "CODE");
        EXPECT_EQ(ItemName(1, 0), "EDITED");
        EXPECT_EQ(Rows().Row(0).Text(COL_NAME), "CODE");
        // Clears the flag so that OpenMulti in the next round is not stopped by the save question.
        frame_->Document().SetModifiedFlag(false);
    }
}

TEST_F(LayoutsTest, EditConditionWithPreviousStoresBothLayouts) {
    OpenMulti();
    Combo()->setCurrentIndex(1);
    // The answer is queued before the dialog opens because the question comes up when Previous
    // checks and stores SECOND.
    presenter_.queue_answer(plat::kIdNo);  // SECOND's one-byte minimum against length 2: keep it
    WithDialog(ID_EDIT_LAYOUT, [](QWidget* w) {
        EXPECT_EQ(Control<QLineEdit>(w, 1034)->text(), "SECOND");
        Control<QLineEdit>(w, 1034)->setText("SECOND2");
        Press(w, 1099);  // Previous: stores layout 2, shows layout 1
        EXPECT_EQ(Control<QLineEdit>(w, 1034)->text(), "FIRST");
        // The dialog already shows the first layout, so this press is refused with the message
        // checked below and leaves the fields on FIRST.
        Press(w, 1099);  // no layout before it
        Control<QComboBox>(w, 1091)->setCurrentIndex(HV_COND_EQ);
        // The quotes are not counted: AB is two characters and matches the length 2 set next. OK
        // therefore asks nothing, and the refusal from Previous stays the last message.
        Control<QLineEdit>(w, 1096)->setText("\"AB\"");
        Control<QLineEdit>(w, 1094)->setText("2");
        Accept(w);
    });
    EXPECT_EQ(LastText(), "The layout cannot be moved.");
    EXPECT_EQ(EntryName(1), "SECOND2");
    // The quotation marks are stored with the value, which is how quoted text is told from
    // hexadecimal digits.
    EXPECT_STREQ(Multi().entries[0].minimum, "\"AB\"");
    EXPECT_EQ(frame_->View()->CurrentLayoutIndex(), 0);
    EXPECT_EQ(Combo()->currentIndex(), 0);
    EXPECT_EQ(Combo()->itemText(1), "SECOND2");
    EXPECT_EQ(Rows().Row(0).Text(COL_NAME), "CODE");
    EXPECT_TRUE(frame_->Document().IsModified());
}

TEST_F(LayoutsTest, InsertCancelledAfterNextKeepsTheNewLayout) {
    OpenMulti();
    WithDialog(ID_INSERT_LAYOUT, [](QWidget* w) {
        Control<QLineEdit>(w, 1034)->setText("NEW");
        Press(w, 2000);  // Next stores the new layout's name, shows FIRST
        EXPECT_EQ(Control<QLineEdit>(w, 1034)->text(), "FIRST");
        // Next has already stored the new layout, so this cancel no longer removes it. The count
        // goes from 2 to 3, in contrast to a cancel straight after the insert.
        Reject(w);
    });
    ASSERT_EQ(Multi().count, 3);
    EXPECT_EQ(EntryName(0), "NEW");
    EXPECT_EQ(Combo()->currentIndex(), 0);
    EXPECT_EQ(frame_->View()->CurrentLayoutIndex(), 0);
}

TEST_F(LayoutsTest, ConditionHelpOpensItsPageInTheProductFolder) {
    CHVLViewCore::LayoutCondRequest request;
    CLayoutCondDlg dlg(&request);
    std::vector<std::string> opened;
    bool opens = true;
    // Stands in for the desktop: it records the page asked for and returns whatever opens holds,
    // so one case can act out a page that fails to open.
    CHVLApp::Instance().openPage = [&](const std::string& page) {
        opened.push_back(page);
        return opens;
    };
    // Help by its button, and by F1 in a field of the dialog.
    auto help = [&dlg](bool f1) {
        plat::qtest::when_modal([f1](QWidget* w) {
            if (f1) {
                // A key press needs a focused field in an active window, so the window is
                // activated and waited for before F1 is sent.
                w->activateWindow();
                EXPECT_TRUE(QTest::qWaitForWindowActive(w));
                auto* name = Control<QLineEdit>(w, 1034);
                name->setFocus(Qt::OtherFocusReason);
                QTest::keyClick(name, Qt::Key_F1);
            } else {
                w->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Help)->click();
            }
            // Help leaves the dialog open, so it is closed here for either road to let exec
            // return.
            Reject(w);
        });
        dlg.exec();
    };
    // The cases build on each other: a registry value written for one stays for those after it.
    // The rows with nothing installed must come first, and the last row relies on the
    // Product_Directory set by the row before.
    const struct {
        const char* setting;  // what the registry holds before the request
        const char* page;     // the page opened, or null
        const char* message;  // the message shown, or ""
    } kCases[] = {
        {"no converter key", nullptr, "ORVANE/KW-HALVEX Pro not installed."},
        {"the key without Product_Directory", nullptr, "ORVANE/KW-HALVEX Pro not installed."},
        {"Product_Directory", "/opt/kw/help/html/hvp_110.htm", ""},
        {"a page the desktop cannot open", "/opt/kw/help/html/hvp_110.htm", "Help not found."},
    };
    for (const auto& c : kCases) {
        if (std::strcmp(c.setting, "the key without Product_Directory") == 0)
            HVRegSetString(HV_HKEY_LOCAL_MACHINE, HV_SETTINGS_KEY, "TempDirectory", "/tmp");
        if (std::strcmp(c.setting, "Product_Directory") == 0)
            HVRegSetString(HV_HKEY_LOCAL_MACHINE, HV_SETTINGS_KEY, "Product_Directory", "/opt/kw");
        opens = std::strcmp(c.setting, "a page the desktop cannot open") != 0;
        for (bool f1 : {false, true}) {
            SCOPED_TRACE(std::string(c.setting) + (f1 ? ", F1" : ", Help button"));
            // Messages and recorded pages are cleared for each road, so F1 cannot pass on what the
            // Help button left behind.
            presenter_.clear();
            opened.clear();
            help(f1);
            EXPECT_EQ(opened,
                      c.page ? std::vector<std::string>{c.page} : std::vector<std::string>{});
            EXPECT_EQ(BoxCount() ? LastText() : "", c.message);
        }
    }
    // The hook refers to local variables of this test, so it is removed from the shared
    // application object before they go.
    CHVLApp::Instance().openPage = nullptr;
}

TEST_F(LayoutsTest, ConditionDataChecks) {
    struct Case {
        int kind;
        const char* minimum;
        const char* maximum;
        int length;
        int answer;  // to a length question
        bool accepted;
        const char* message;  // last message, "" none
    };
    // Unquoted values are hexadecimal, two digits to a byte: "414243" gives 3 bytes and matches
    // length 3, while "4142" gives 2 and raises the length question. Yes returns false so that the
    // value can be corrected, and No accepts it as it stands. "414" fails for its odd digit count
    // and "41G2" for the G. HV_COND_NONE accepts empty values, and the HV_COND_NOT row shows that
    // a maximum is checked as well.
    const Case cases[] = {
        {HV_COND_EQ, "414243", "", 3, 0, true, ""},
        {HV_COND_EQ, "4142", "", 3, plat::kIdYes, false,
         "Unmatch length of Field data and length of minimum data."},
        {HV_COND_EQ, "4142", "", 3, plat::kIdNo, true,
         "Unmatch length of Field data and length of minimum data."},
        {HV_COND_EQ, "\"ABC\"", "", 3, 0, true, ""},
        {HV_COND_EQ, "\"ABC", "", 3, 0, false, "A character is wrong. "},
        // A lone quotation mark opens a quoted value that nothing closes.
        {HV_COND_EQ, "\"", "", 1, 0, false, "A character is wrong. "},
        {HV_COND_EQ, "41G2", "", 2, 0, false,
         "A character that is not the hexadecimal number is used."},
        {HV_COND_EQ, "414", "", 2, 0, false, "A length the hexadecimal number is wrong."},
        {HV_COND_EQ, "", "", 1, 0, false, "Set no condition data. "},
        {HV_COND_NONE, "", "", 1, 0, true, ""},
        {HV_COND_NOT, "", "4142", 3, plat::kIdYes, false,
         "Unmatch length of Field data and length of Maximum data."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.minimum);
        presenter_.clear();
        // An answer of 0 means that no length question is expected, so nothing is queued.
        if (c.answer) presenter_.queue_answer(c.answer);
        LayoutCondition cond;
        cond.kind = c.kind;
        cond.minimum = c.minimum;
        cond.maximum = c.maximum;
        cond.length = c.length;
        EXPECT_EQ(CheckConditionData(nullptr, cond), c.accepted);
        EXPECT_EQ(BoxCount() ? LastText() : "", c.message);
    }
}

// OK applies the field limits (100 characters for the compare values) also
// to a value read from a file that is longer than one typed can be: the
// dialog stays open with the field focused.
TEST_F(LayoutsTest, OkRefusesACompareValueOverItsLimitFromTheFile) {
    for (int length : {100, 110}) {
        SCOPED_TRACE(length);
        presenter_.clear();
        CHVLViewCore::LayoutCondRequest request;
        request.fields.kind = HV_COND_EQ;
        // The limit counts the two quotation marks: 98 letters make exactly 100 characters and
        // pass, 108 make 110 and are refused. The field length is set to the letter count so that
        // no length question gets in the way.
        request.fields.minimum = "\"" + std::string(static_cast<size_t>(length - 2), 'A') + "\"";
        request.fields.position = 1;
        request.fields.length = length - 2;
        CLayoutCondDlg dlg(&request);
        bool stayed = false, focused = false;
        plat::qtest::when_modal([&](QWidget* w) {
            Accept(w);
            stayed = w->isVisible();
            focused = w->focusWidget() == Control<QLineEdit>(w, 1096);
            // After a refusal the dialog is still running and has to be closed here, or exec would
            // not return. In the accepted case it is already closed.
            if (stayed) Reject(w);
        });
        const int result = dlg.exec();
        EXPECT_EQ(result, length <= 100 ? QDialog::Accepted : QDialog::Rejected);
        EXPECT_EQ(stayed, length > 100);
        if (length > 100) {
            EXPECT_TRUE(focused);
            EXPECT_EQ(LastText(), "Please enter no more than 100 characters.");
        } else {
            EXPECT_EQ(BoxCount(), 0u) << LastText();
        }
    }
}

TEST_F(LayoutsTest, UpDownStaysWithinItsLimits) {
    CHVLViewCore::LayoutCondRequest request;
    request.fields.kind = HV_COND_EQ;
    request.fields.minimum = "01";
    CLayoutCondDlg dlg(&request);
    plat::qtest::when_modal([](QWidget* w) {
        auto* position = Control<QLineEdit>(w, 1092);
        auto* length = Control<QLineEdit>(w, 1094);
        auto down = Control<QWidget>(w, 1095)->findChild<QToolButton*>("down");
        auto up = Control<QWidget>(w, 1095)->findChild<QToolButton*>("up");
        // Stepping down stops at 1 instead of wrapping round, unlike the length field of the
        // extension settings.
        down->click();
        EXPECT_EQ(length->text(), "1");
        position->setText("32760");
        // Position and length share one limit: the last byte, position + length - 1, may not pass
        // 32767. From 32760 the length therefore stops at 8, although ten clicks would carry it to
        // 11.
        for (int i = 0; i < 10; ++i) up->click();
        EXPECT_EQ(length->text(), "8");
        // The same limit holds from the other side: position 32761 with length 8 would end at
        // 32768, so the position does not move.
        Control<QWidget>(w, 1093)->findChild<QToolButton*>("up")->click();
        EXPECT_EQ(position->text(), "32760");
        Reject(w);
    });
    dlg.exec();
    // A text that is not a number gives -1 and a message instead of a stepped value.
    EXPECT_EQ(StepCompareField(nullptr, true, "1", "4x", 1), -1);
    EXPECT_EQ(LastText(), "Used characters other than figure.");
    // A number already past the range is brought back to it: 40000 stepped by 1 comes out as
    // 32767, the highest position for a length of 1.
    EXPECT_EQ(StepCompareField(nullptr, false, "40000", "1", 1), 32767);
}

}  // namespace
}  // namespace hvl
