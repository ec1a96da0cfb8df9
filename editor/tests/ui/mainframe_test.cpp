// The main window offscreen over a document opened in the test: its panes,
// bars and status panes by id, the settings it keeps in the registry, the
// record bar's display of a record, the record-length check and opening the
// file named on the command line.
#include "mainframe.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "grid_fixture.h"
#include "platform/qt_path.h"
#include "platform/registry.h"

namespace {

using editor::CMainFrame;

class Frame : public edtest::GridFixture {
  protected:
    void SetUp() override {
        GridFixture::SetUp();
        plat::registry_set_folder(dir_ / "reg");
    }
    void TearDown() override {
        plat::registry_set_folder("");
        GridFixture::TearDown();
    }
    // A setting as the registry holds it; "(none)" when it is missing.
    std::string Setting(const char* name) {
        char buffer[64] = {};
        const int rc = doc_.GetRegString(0, name, buffer, sizeof buffer);
        return rc == 0 || rc == 1 ? buffer : "(none)";
    }
    void SetSetting(const char* name, const char* value) {
        ASSERT_EQ(doc_.SetRegString(0, name, value), 0);
    }
    // The text of a record's cell for an item in the frame's own document.
    static std::string FrameCell(CMainFrame& frame, int record, int item) {
        const editor::ClRecord* rec = frame.Document().records.GetByNo(record);
        const editor::ClSellData* cell = rec ? rec->cells.FindByItemNo(item) : nullptr;
        return cell && cell->GetDispText()
                   ? std::string(cell->GetDispText(), size_t(cell->GetDispLength()))
                   : std::string();
    }
    // A frame showing the plain file in the given format with its bars.
    std::unique_ptr<CMainFrame> OpenFrame(int mode, int count = 40) {
        auto frame = std::make_unique<CMainFrame>();
        editor::CMainDoc& doc = frame->Document();
        Prepare(doc);
        doc.Context()->viewMode = mode;
        OpenIn(doc, count, 100);
        if (mode == VIEW_MODE_RECORD) {
            EXPECT_EQ(doc.LoadData(1, 0), 0);
            doc.records.SetCurrentNo(1);
        }
        EXPECT_EQ(frame->CreateInputBar(), 0);
        EXPECT_EQ(frame->CreateRecBar(), 0);
        EXPECT_EQ(frame->CreateInputHexBar(), 0);
        frame->resize(900, 500);
        frame->show();
        QApplication::setActiveWindow(frame.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(frame.get()));
        frame->RefreshViews();
        if (mode == VIEW_MODE_TABLE) frame->DataView()->UpdateInputBar();
        if (const editor::ClRecord* rec = doc.records.GetCurrentRecord()) frame->UpdateRecBar(*rec);
        frame->RefreshViews();
        return frame;
    }
};

TEST_F(Frame, PanesBarsAndStatusPanesCarryTheirIds) {
    SetSetting("HexEditBar", "1");
    auto frame = OpenFrame(VIEW_MODE_TABLE);
    EXPECT_NE(qobject_cast<editor::ClStaticView*>(frame->GetView(0, 0)), nullptr);
    EXPECT_EQ(frame->GetView(0, 1), frame->LabelView());
    EXPECT_EQ(frame->GetView(1, 0), frame->RecView());
    EXPECT_EQ(frame->GetView(1, 1), frame->DataView());
    for (const auto& [row, column] : {std::pair{2, 0}, {0, 2}, {-1, 1}, {1, -1}})
        EXPECT_EQ(frame->GetView(row, column), nullptr) << row << "," << column;
    for (int id : {300, 301, 302, 320, 321, 322, 323, 324, 340, 341, 342, 343, 344, 345, 346, 2000,
                   3000, 59648})
        EXPECT_NE(plat::qtest::find_control(frame.get(), id), nullptr) << id;
    for (int pane = 0; pane < 6; ++pane)
        EXPECT_NE(plat::qtest::find_control(frame->statusBar(), pane), nullptr) << pane;

    // The corner is sized from the header columns; the grid fills the rest.
    editor::ClSplit* split = frame->Splitter();
    const editor::CMainDoc& doc = frame->Document();
    EXPECT_EQ(split->cornerWidth, doc.GetRecordViewColumn(2) + doc.GetRecordViewColumn(5));
    EXPECT_EQ(split->cornerHeight, 3 * doc.GetLineHeight());  // name, description, offset
    EXPECT_EQ(frame->DataView()->geometry().topLeft(),
              QPoint(split->cornerWidth, split->cornerHeight));
    // The split bars do not move.
    const QRect before = frame->DataView()->geometry();
    QTest::mousePress(split, Qt::LeftButton, {}, before.topLeft() - QPoint(1, 1));
    QTest::mouseMove(split, before.topLeft() + QPoint(40, 40));
    QTest::mouseRelease(split, Qt::LeftButton, {}, before.topLeft() + QPoint(40, 40));
    EXPECT_EQ(frame->DataView()->geometry(), before);

    // The input bar shows the current cell, the grid has the focus.
    EXPECT_EQ(frame->InputBar()->ItemName()->text(), "ID");
    EXPECT_EQ(frame->InputBar()->Value()->text(), "0001");
    EXPECT_TRUE(frame->DataView()->hasFocus());
    QTest::keyClick(frame->DataView(), Qt::Key_X);
    EXPECT_EQ(frame->StatusPane(5)->text(), "2/4");
    edtest::GridFixture::Save(frame->grab().toImage(), "frame-table");
}

TEST_F(Frame, TheToolBarShowsIconsThatFitTheWindow) {
    if (!std::filesystem::exists("/usr/share/icons/Adwaita/index.theme"))
        GTEST_SKIP() << "no freedesktop icon theme is installed";
    auto frame = OpenFrame(VIEW_MODE_TABLE);
    auto* bar = frame->findChild<QToolBar*>("59392");
    ASSERT_TRUE(bar);
    for (QAction* a : bar->actions()) {
        if (a->isSeparator()) continue;
        EXPECT_FALSE(a->icon().isNull()) << a->objectName().toStdString();
    }
    // Nothing is pushed behind the bar's extension button.
    auto* more = bar->findChild<QToolButton*>("qt_toolbar_ext_button");
    EXPECT_TRUE(!more || !more->isVisible());
    edtest::GridFixture::Save(frame->grab().toImage(), "frame-toolbar");
}

// A command's status-bar prompt shows in the message pane while the pointer
// is on its entry, "Ready" after; the sort carries its own tool tip.
TEST_F(Frame, CommandsShowTheirPromptsInTheStatusBar) {
    auto frame = OpenFrame(VIEW_MODE_TABLE);
    const std::pair<int, const char*> prompts[] = {
        {32817, "Search data after the cursor"},
        {32799, "Display data in record format"},
        {32778, "Save changes and close data file"},
        {32798, "Close file and discard changes"},
        {32822, "Sort data"},
    };
    for (const auto& [id, prompt] : prompts) {
        SCOPED_TRACE(id);
        QAction* a = frame->Command(id);
        ASSERT_TRUE(a);
        EXPECT_EQ(a->statusTip().toStdString(), prompt);
        QStatusTipEvent over(a->statusTip());
        QApplication::sendEvent(frame.get(), &over);
        EXPECT_EQ(frame->StatusPane(4)->text().toStdString(), prompt);
    }
    QStatusTipEvent away{QString()};
    QApplication::sendEvent(frame.get(), &away);
    EXPECT_EQ(frame->StatusPane(4)->text(), "Ready");
    EXPECT_EQ(frame->Command(32822)->toolTip(), "Data Sort");
}

// Whether the tool bar and the status bar are shown is kept in the profile
// section "General" from one run of the window to the next.
TEST_F(Frame, ControlBarStateIsSavedAndRestored) {
    auto shown = [] {
        auto frame = std::make_unique<CMainFrame>();
        frame->show();
        return frame;
    };
    {
        auto frame = shown();
        EXPECT_TRUE(frame->Command(59392)->isChecked());
        frame->Command(59392)->setChecked(false);  // the tool bar hidden
        frame->SaveBarState();
    }
    auto frame = shown();
    EXPECT_FALSE(frame->Command(59392)->isChecked());
    EXPECT_FALSE(frame->findChild<QToolBar*>("59392")->isVisible());
    EXPECT_TRUE(frame->Command(59393)->isChecked());
    EXPECT_TRUE(frame->statusBar()->isVisible());
    frame->Command(59392)->setChecked(true);
    frame->Command(59393)->setChecked(false);
    frame->SaveBarState();
    frame = shown();
    EXPECT_TRUE(frame->findChild<QToolBar*>("59392")->isVisible());
    EXPECT_FALSE(frame->statusBar()->isVisible());
}

TEST_F(Frame, RecordFormatShowsTheRecordBar) {
    auto frame = OpenFrame(VIEW_MODE_RECORD, 12);
    editor::ClRecBar* bar = frame->RecBar();
    EXPECT_EQ(bar->RecordNumberText(), " Record Number : 1/12");
    EXPECT_EQ(bar->StatusText(), "Status : ");
    // A fixed-length file: its record length, locked.
    EXPECT_EQ(bar->LengthField()->text(), "10");
    EXPECT_TRUE(bar->LengthField()->isReadOnly());
    EXPECT_TRUE(frame->DataView()->RecordEditor()->hasFocus());
    EXPECT_EQ(frame->DataView()->RecordEditor()->text(), "0001");

    // A new record of a relative file has no number yet.
    editor::CMainDoc& doc = frame->Document();
    doc.Context()->organization = ORG_RELATIVE;
    editor::ClRecord* rec = doc.records.GetCurrentRecord();
    rec->inserted = 1;
    rec->status = editor::kStatusInsert | editor::kStatusAdd;
    frame->UpdateRecBar(*rec);
    EXPECT_EQ(bar->RecordNumberText(), " Record Number : ?/12");
    EXPECT_EQ(bar->StatusText(), "Status :  Insert ");
    edtest::GridFixture::Save(frame->grab().toImage(), "frame-record");
}

TEST_F(Frame, TypedRecordLengthIsCheckedOnlyWhenItChanged) {
    auto frame = OpenFrame(VIEW_MODE_RECORD, 12);
    editor::CMainDoc& doc = frame->Document();
    tagDATAFILE_INF* c = doc.Context();
    c->recordFormat = 1;
    editor::ClRecord* rec = doc.records.GetCurrentRecord();
    rec->recordLength = 8;
    rec->status = editor::kStatusAdd;  // a new record's length may be typed
    frame->UpdateRecBar(*rec);
    EXPECT_FALSE(frame->RecBar()->LengthField()->isReadOnly());
    struct Case {
        int organization, codeMode, lsqnType;
        const char* typed;
        int result;
        size_t boxes;
    } cases[] = {
        {ORG_SEQUENTIAL, 0, 0, "8", 0, 0},      {ORG_SEQUENTIAL, 0, 0, "0", 999, 1},
        {ORG_SEQUENTIAL, 0, 0, "11", 999, 1},   {ORG_LINE_SEQUENTIAL, 3, 0, "7", 999, 1},
        {ORG_LINE_SEQUENTIAL, 3, 1, "7", 0, 0}, {ORG_SEQUENTIAL, 0, 0, "6", 0, 0},
    };
    for (const Case& k : cases) {
        c->organization = k.organization;
        c->InCodeMode = k.codeMode;
        c->LsqnUnicodeType = k.lsqnType;
        boxes_.clear();
        frame->RecBar()->LengthField()->setText(k.typed);
        EXPECT_EQ(frame->CheckRecLength(), k.result) << k.typed;
        EXPECT_EQ(boxes_.count(), k.boxes) << k.typed;
        if (k.result) {
            EXPECT_TRUE(frame->RecBar()->LengthField()->hasFocus());
            EXPECT_TRUE(frame->RecBar()->LengthField()->isModified());
        }
    }
    EXPECT_EQ(boxes_.count(), 0u);
    frame->RecBar()->LengthField()->setText("0");
    frame->CheckRecLength();
    ASSERT_EQ(boxes_.count(), 1u);
    EXPECT_EQ(boxes_.shown()[0].text.rfind("20034:", 0), 0u);
}

TEST_F(Frame, SettingsFollowTheRegistryRules) {
    {
        CMainFrame frame;  // nothing stored yet: the defaults are written
        EXPECT_EQ(frame.LevelNo, 1);
        EXPECT_TRUE(frame.Command(32800)->isChecked());
        EXPECT_FALSE(frame.Command(32828)->isChecked());
    }
    for (const char* name : {"LevelNo", "Attribute", "SeqPos"}) EXPECT_EQ(Setting(name), "1");
    for (const char* name : {"HexEditBar", "HexEditDialog", "WindowSizeMax"})
        EXPECT_EQ(Setting(name), "0");

    SetSetting("HexEditDialog", "1");
    SetSetting("HexEditBar", "1");
    SetSetting("LevelNo", "abc");
    SetSetting("SeqPos", "");
    {
        CMainFrame frame;
        EXPECT_EQ(Setting("SeqPos"), "1");  // an empty value is put back at once
        EXPECT_EQ(frame.SeqPos, 1);
        EXPECT_EQ(frame.LevelNo, 0);
        EXPECT_FALSE(frame.Command(32800)->isChecked());
        // The dialog's way of editing: never the bar.
        EXPECT_EQ(frame.HexEditBar, 0);
        EXPECT_EQ(frame.CreateInputHexBar(), 0);
        EXPECT_EQ(frame.InputHexBar(), nullptr);
        EXPECT_FALSE(frame.Command(32828)->isChecked());
    }
    EXPECT_EQ(Setting("LevelNo"), "0");
    EXPECT_EQ(Setting("HexEditBar"), "1");  // not written back
    EXPECT_EQ(Setting("HexEditDialog"), "1");

    // A number past 32 bits gives the default back instead of a wrapped value.
    for (const char* text : {"2147483648", "4294967297", "-2147483649"}) {
        SetSetting("SeqPos", text);
        SetSetting("WindowSizeMax", text);
        CMainFrame frame;
        EXPECT_EQ(frame.SeqPos, 1) << text;
        EXPECT_EQ(frame.WindowSizeMax, 0) << text;
        EXPECT_EQ(Setting("SeqPos"), "1") << text;
        EXPECT_EQ(Setting("WindowSizeMax"), "0") << text;
    }
}

// The File menu names each recent file by its path's bytes: a "&" in a
// UTF-8 or a CP932 name is doubled, whatever bytes come before it.
TEST_F(Frame, RecentFileEntriesShowThePathsAsTheyAre) {
    CMainFrame frame;
    editor::CMainDoc& doc = frame.Document();
    tagDATAFILE_INF* c = doc.Context();
    std::strcpy(c->recentFolder1, "/data/\xE6\x97\xA5\xE6\x9C\xAC \xE8\xAA\x9E");  // 日本 語
    std::strcpy(c->recentFile1, "\xE3\x81\x82&B.DAT");                           // あ&B.DAT
    std::strcpy(c->recentFolder2, "/d");
    std::strcpy(c->recentFile2, "\x83\x5C&\x82\xA0&.DAT");  // a CP932 name
    doc.UpdateFileMenu();
    QAction* first = frame.findChild<QAction*>("32772");
    QAction* second = frame.findChild<QAction*>("32773");
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->text(), QString::fromUtf8("&1 /data/\u65E5\u672C \u8A9E/\u3042&&B.DAT"));
    EXPECT_EQ(second->text(), plat::path_to_qstring("&2 /d/\x83\x5C&&\x82\xA0&&.DAT"));
}

TEST_F(Frame, ASettingBeyondAnIntKeepsItsDefault) {
    // The stored text's decimal number; one that an int cannot hold is no
    // wrapped value but the default, which is also what is written at exit.
    struct Case {
        const char* stored;
        int levelNo, hexEditBar;
        const char* written;
    } cases[] = {
        {"4294967297", 1, 0, "1"}, {"4294967296", 1, 0, "1"},
        {"2147483648", 1, 0, "1"}, {"-2147483649", 1, 0, "1"},
        {"99999999999999999999999", 1, 0, "1"},
        {"2147483647", 2147483647, 2147483647, "2147483647"},
        {"-1", -1, -1, "-1"},      {"abc", 0, 0, "0"},
        {"7x", 7, 7, "7"},
    };
    for (const Case& c : cases) {
        SetSetting("LevelNo", c.stored);
        SetSetting("HexEditBar", c.stored);
        {
            CMainFrame frame;
            EXPECT_EQ(frame.LevelNo, c.levelNo) << c.stored;
            EXPECT_EQ(frame.HexEditBar, c.hexEditBar) << c.stored;
        }
        EXPECT_EQ(Setting("LevelNo"), c.written) << c.stored;
    }
}

TEST_F(Frame, CommandLineNamesFolderAndFile) {
    CMainFrame frame;
    std::string folder, name;
    int result = 0, calls = 0;
    frame.initialData = [&](const std::string& f, const std::string& n) {
        folder = f;
        name = n;
        ++calls;
        return result;
    };
    const std::string here = std::filesystem::current_path().string();
    struct Case {
        const char* text;
        std::string folder, name;
    } cases[] = {
        {"\"/dir/sub/data.dat\"", "/dir/sub", "data.dat"},
        {"/dir/data.dat", "/dir", "data.dat"},
        {"data.dat", here, "data.dat"},  // not "/data.dat"
        {"sub/data.dat", here + "/sub", "data.dat"},
    };
    for (const Case& c : cases) {
        frame.OpenFromCommandLine(c.text);
        EXPECT_EQ(folder, c.folder) << c.text;
        EXPECT_EQ(name, c.name) << c.text;
    }
    // A failed open leaves no data file.
    frame.Document().SetViewMode(VIEW_MODE_TABLE);
    result = 5;
    frame.OpenFromCommandLine("data.dat");
    EXPECT_EQ(frame.Document().GetViewMode(), VIEW_MODE_NONE);
    EXPECT_EQ(calls, 5);
}

TEST_F(Frame, WithoutADataFileTheCornerPaneFillsTheWindow) {
    CMainFrame frame;
    frame.Document().SetViewMode(VIEW_MODE_NONE);
    frame.resize(640, 420);
    frame.show();
    frame.resize(700, 460);
    QApplication::processEvents();
    EXPECT_EQ(frame.GetView(0, 0)->size(), frame.centralWidget()->size());
    EXPECT_EQ(frame.DataView()->width() * frame.DataView()->height(), 0);
}

TEST_F(Frame, CommitRecordAsksOnlyForAddAndCopy) {
    auto frame = OpenFrame(VIEW_MODE_RECORD, 12);
    editor::CMainDoc& doc = frame->Document();
    doc.Context()->organization = ORG_RELATIVE;
    frame->addCopyWarning = 1;
    EXPECT_EQ(frame->CommitRecord(0), 0);  // ask 0: no question
    EXPECT_EQ(boxes_.count(), 0u);
    boxes_.queue_answer(plat::kIdNo);
    EXPECT_EQ(frame->CommitRecord(1), 1);
    ASSERT_EQ(boxes_.count(), 1u);
    EXPECT_EQ(boxes_.shown()[0].text.rfind("20031:", 0), 0u);
    boxes_.queue_answer(plat::kIdYes);
    EXPECT_EQ(frame->CommitRecord(1), 0);
    frame->addCopyWarning = 0;
    doc.Context()->organization = ORG_SEQUENTIAL;  // never asked
    EXPECT_EQ(frame->CommitRecord(1), 0);
    EXPECT_EQ(boxes_.count(), 2u);

    // A refused value in the record editor stops the command first.
    editor::ClInputEdit* edit = frame->DataView()->RecordEditor();
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, "ab");
    EXPECT_NE(frame->CommitRecord(0), 0);
    EXPECT_TRUE(edit->isModified());
}

TEST_F(Frame, FocusStaysPutDuringPrintPreview) {
    auto frame = OpenFrame(VIEW_MODE_TABLE);
    frame->StaticView()->setFocus();
    frame->Document().preview = 1;
    frame->UpdateFocus();
    EXPECT_TRUE(frame->StaticView()->hasFocus());
    frame->Document().preview = 0;
    frame->UpdateFocus();
    EXPECT_TRUE(frame->DataView()->hasFocus());
}

TEST_F(Frame, WindowSizeMaxMaximisesTheFirstShowOnly) {
    SetSetting("WindowSizeMax", "1");
    CMainFrame frame;
    EXPECT_EQ(frame.WindowSizeMax, 1);
    frame.show();
    EXPECT_TRUE(frame.windowState() & Qt::WindowMaximized);
    EXPECT_EQ(frame.WindowSizeMax, 0);
    frame.showNormal();
    frame.hide();
    frame.show();
    EXPECT_FALSE(frame.windowState() & Qt::WindowMaximized);
}

}  // namespace

namespace {

// After a dialog closes and leaves no window active (a desktop without a
// window manager), the frame's focus step makes the frame active again, so
// its shortcuts reach it.
// Record format: activation gives the record editor the focus with its text
// selected under Select All Data, and a resize gives it the focus back.
TEST_F(Frame, RecordEditorTakesTheFocusOnActivationAndResize) {
    auto frame = OpenFrame(VIEW_MODE_RECORD, 12);
    frame->Document().subDocument.allSelEdit = 1;
    editor::ClInputEdit* edit = frame->DataView()->RecordEditor();
    ASSERT_TRUE(edit->hasFocus());
    edit->setCursorPosition(1);
    ASSERT_EQ(edit->selectedText(), "");
    {
        QWidget other;
        other.show();
        QApplication::setActiveWindow(&other);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    }
    QApplication::setActiveWindow(frame.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(edit->selectedText(), "0001");

    frame->GetView(0, 0)->setFocus();
    ASSERT_FALSE(edit->hasFocus());
    QWidget* grid = frame->DataView();
    grid->resize(grid->width(), grid->height() - 3);
    QApplication::processEvents();
    EXPECT_TRUE(edit->hasFocus());
}

TEST_F(Frame, TheFocusStepTakesTheKeyboardBackAfterADialog) {
    auto frame = OpenFrame(VIEW_MODE_TABLE, 12);
    {
        QWidget dialog;
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    }
    QApplication::setActiveWindow(nullptr);
    QApplication::processEvents();
    ASSERT_EQ(QApplication::activeWindow(), nullptr);
    frame->UpdateFocus();
    EXPECT_TRUE(QTest::qWaitForWindowActive(frame.get()));
}

}  // namespace

namespace {

// A narrow window keeps the input bar's value field in view (the fields give
// up width, none goes into the bar's overflow menu): a value being typed
// keeps the field, the focus and its modified mark while the window narrows
// and widens again, and Tab then stores it in the cell it was typed for.
TEST_F(Frame, ANarrowWindowKeepsTheInputBarsValueAndItsField) {
    auto frame = OpenFrame(VIEW_MODE_TABLE);
    editor::ClInputBar* bar = frame->InputBar();
    editor::ClInputValueEdit* value = bar->Value();
    QTest::keyClick(frame->DataView(), Qt::Key_Right);
    ASSERT_EQ(value->text(), "N00001");
    EXPECT_EQ(value->width(), 320);
    EXPECT_EQ(bar->ItemName()->width(), 250);
    value->setFocus();
    value->selectAll();
    QTest::keyClicks(value, "K7");
    for (const int width : {520, 360, 260, 900}) {
        SCOPED_TRACE(width);
        frame->resize(width, 500);
        QApplication::processEvents();
        EXPECT_TRUE(value->isVisible());
        EXPECT_TRUE(value->hasFocus());
        // Wholly inside the window, and at least as wide as its least width.
        const QRect shown(value->mapTo(frame.get(), QPoint(0, 0)), value->size());
        EXPECT_TRUE(frame->rect().contains(shown));
        EXPECT_GE(value->width(), 120);
        EXPECT_EQ(value->text(), "K7");
        EXPECT_TRUE(value->isModified());
        if (width == 360)
            edtest::GridFixture::Save(frame->grab().toImage(), "frame-narrow-input-bar");
    }
    EXPECT_EQ(value->width(), 320);
    QTest::keyClick(value, Qt::Key_Tab);
    EXPECT_EQ(FrameCell(*frame, 1, 2).substr(0, 2), "K7");
}

// Digits typed into the hexadecimal bar and not yet committed keep the
// field, the focus and its modified mark while the window narrows and widens
// again (each resize lays the grid out anew and refreshes the bar from the
// current cell), and Enter then stores them in the cell they were typed for.
TEST_F(Frame, AResizeKeepsTheHexBarsPendingDigits) {
    SetSetting("HexEditBar", "1");
    auto frame = OpenFrame(VIEW_MODE_TABLE);
    editor::ClInputHexBar* bar = frame->InputHexBar();
    ASSERT_NE(bar, nullptr);
    editor::ClHexBarEdit* hex = bar->Field();
    QTest::keyClick(frame->DataView(), Qt::Key_Right);
    const QString shown = hex->text();
    ASSERT_TRUE(shown.startsWith("4E3030"));
    EXPECT_EQ(hex->width(), 360);
    hex->setFocus();
    hex->selectAll();
    const QString typed = "4B37" + shown.mid(4);
    QTest::keyClicks(hex, typed);
    ASSERT_EQ(hex->text(), typed);
    for (const int width : {700, 520, 900}) {
        SCOPED_TRACE(width);
        frame->resize(width, 500);
        QApplication::processEvents();
        EXPECT_TRUE(hex->isVisible());
        EXPECT_TRUE(hex->hasFocus());
        EXPECT_EQ(hex->text(), typed);
        EXPECT_TRUE(hex->Modified());
        if (width == 520)
            edtest::GridFixture::Save(frame->grab().toImage(), "frame-narrow-hex-bar");
    }
    EXPECT_EQ(hex->width(), 360);
    QTest::keyClick(hex, Qt::Key_Return);
    EXPECT_EQ(FrameCell(*frame, 1, 2).substr(0, 2), "K7");
}

// In the record form a resize lays the record rows out again; the field of
// the hexadecimal bar being typed in keeps the focus.
TEST_F(Frame, AResizeLeavesTheFocusInTheHexBarOfTheRecordForm) {
    SetSetting("HexEditBar", "1");
    auto frame = OpenFrame(VIEW_MODE_RECORD, 12);
    ASSERT_NE(frame->InputHexBar(), nullptr);
    editor::ClHexBarEdit* hex = frame->InputHexBar()->Field();
    hex->setFocus();
    ASSERT_TRUE(hex->hasFocus());
    for (const int width : {700, 900}) {
        SCOPED_TRACE(width);
        frame->resize(width, 420);
        QApplication::processEvents();
        EXPECT_TRUE(hex->hasFocus());
    }
}

// At the least width the window takes (asked for less) every bar and status
// pane stays whole, under a long message too: no control of a record-form bar
// goes into the bar's overflow menu or leaves the window, no static text or
// status pane is cut or drawn over another, the tool bar's buttons stay
// reachable, and the hexadecimal field stays a field of its bar that keeps
// what is typed and the focus.
TEST_F(Frame, TheLeastWidthKeepsEveryBarAndPaneWhole) {
    const std::string message =
        "Cannot open /data/" + std::string(60, 'n') + "/customer master file.DAT";
    const QFont barFont = editor::MakeQFont(editor::BarLogFont());
    // The table format with the hexadecimal bar, the record format without.
    for (const int mode : {VIEW_MODE_TABLE, VIEW_MODE_RECORD}) {
        SCOPED_TRACE(mode);
        SetSetting("HexEditBar", mode == VIEW_MODE_TABLE ? "1" : "0");
        auto frame = OpenFrame(mode);
        frame->setWindowTitle(QString::fromStdString(message));
        for (const int width : {900, 520, 360}) {
            SCOPED_TRACE(width);
            frame->resize(width, 500);
            QApplication::processEvents();
            frame->SetStatusText(message);
            EXPECT_GE(frame->width(), std::min(width, frame->minimumWidth()));
            const std::string shot =
                "frame-" + std::to_string(width) + (mode == VIEW_MODE_TABLE ? "-table" : "-record");
            edtest::GridFixture::Save(frame->grab().toImage(), shot.c_str());
        }
        EXPECT_GT(frame->width(), 360);
        EXPECT_EQ(frame->width(), frame->minimumWidth());

        ASSERT_EQ(frame->InputHexBar() != nullptr, mode == VIEW_MODE_TABLE);
        for (QToolBar* bar :
             {static_cast<QToolBar*>(frame->InputBar()), static_cast<QToolBar*>(frame->RecBar()),
              static_cast<QToolBar*>(frame->InputHexBar())}) {
            if (!bar) continue;
            SCOPED_TRACE(bar->objectName().toStdString());
            auto* more = bar->findChild<QToolButton*>("qt_toolbar_ext_button");
            EXPECT_TRUE(!more || !more->isVisible());
            for (QWidget* control : bar->findChildren<QWidget*>()) {
                bool ok = false;
                const int id = control->objectName().toInt(&ok);
                if (!ok || id == 0) continue;
                SCOPED_TRACE(id);
                EXPECT_TRUE(control->isVisible());
                EXPECT_EQ(control->window(), frame.get());
                const QRect shown(control->mapTo(frame.get(), QPoint(0, 0)), control->size());
                EXPECT_TRUE(frame->rect().contains(shown));
                if (auto* label = qobject_cast<QLabel*>(control)) {
                    EXPECT_GE(label->contentsRect().width(),
                              QFontMetrics(barFont).horizontalAdvance(label->text()));
                }
            }
        }
        // The tool bar's buttons are shown, or reachable through its extension.
        auto* tools = frame->findChild<QToolBar*>("59392");
        auto* more = tools->findChild<QToolButton*>("qt_toolbar_ext_button");
        for (QAction* a : tools->actions()) {
            QWidget* button = tools->widgetForAction(a);
            if (!a->isSeparator() && button && !button->isVisible()) {
                EXPECT_TRUE(more && more->isVisible()) << a->objectName().toStdString();
            }
        }

        // Status panes side by side inside the bar, the fixed ones whole.
        QStatusBar* status = frame->statusBar();
        for (int pane = 0; pane < 6; ++pane) {
            SCOPED_TRACE(pane);
            QLabel* label = frame->StatusPane(pane);
            EXPECT_TRUE(label->isVisible());
            EXPECT_TRUE(status->rect().contains(label->geometry()));
            if (pane != 4) {
                EXPECT_GE(label->contentsRect().width(),
                          label->fontMetrics().horizontalAdvance(label->text()));
            }
            for (int other = pane + 1; other < 6; ++other)
                EXPECT_FALSE(label->geometry().intersects(frame->StatusPane(other)->geometry()))
                    << other;
        }
        EXPECT_EQ(frame->StatusPane(4)->text(), QString::fromStdString(message));

        // The hexadecimal field takes typing in its bar at this width.
        if (!frame->InputHexBar()) continue;
        editor::ClHexBarEdit* hex = frame->InputHexBar()->Field();
        hex->setFocus();
        hex->selectAll();
        const QString typed = "4B" + hex->text().mid(2);
        QTest::keyClicks(hex, typed);
        EXPECT_TRUE(hex->hasFocus());
        EXPECT_EQ(hex->text(), typed);
        EXPECT_TRUE(hex->Modified());
    }
}

}  // namespace
