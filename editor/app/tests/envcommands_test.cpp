// Hexadecimal Edit, Key Information and Environment Setup in the running
// window, offscreen: the dialogs are driven by control ids when they appear.
#include "envcommands.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "env/convlinkdlg.h"
#include "grid_fixture.h"
#include "platform/registry.h"
#include "select/keyinfodlg.h"
#include "valueeditors.h"

namespace {

using plat::qtest::control;

// Builds a fresh main frame for each test, with the command objects wired to it. Tests call env_
// directly and answer its modal dialogs through a callback queued beforehand, because the command
// does not return until its dialog closes.
class EnvCommands : public edtest::GridFixture {
  protected:
    void SetUp() override {
        GridFixture::SetUp();
        // Set before the frame is built, so that settings the frame reads or stores through the
        // registry stay in the test's own folder.
        plat::registry_set_folder(dir_ / "reg");
        frame_ = std::make_unique<editor::CMainFrame>();
        commands_ = new recbench::ClCommands(*frame_);
        // The commands get the address of stopAllowed_, so a test can watch the flag change while
        // a command is still running.
        env_ = new recbench::ClEnvCommands(*commands_, *frame_, &stopAllowed_);
    }
    void TearDown() override {
        // The frame goes while the registry folder is still the test's own; the folder is reset
        // only afterwards.
        frame_.reset();
        plat::registry_set_folder("");
        GridFixture::TearDown();
    }
    editor::CMainDoc& doc() { return frame_->Document(); }
    // The plain file of 10-byte records "0001N00001"... shown in mode.
    void Show(int mode, int editMode = EDIT_MODE_UPDATE) {
        Prepare(doc());
        doc().Context()->viewMode = mode;
        doc().Context()->EDITMODE = editMode;
        // Five records are opened, the count that later totals build on: 6 after one import, 7
        // after two.
        OpenIn(doc(), 5, 100);
        std::strcpy(doc().Context()->workFileName, "WT.DT1");
        doc().gridVisible = 1;
        // The label window spans all items, so no column is left out of the view.
        doc().labels.firstItem = 1;
        doc().labels.lastItem = doc().labels.Count();
        if (mode == VIEW_MODE_RECORD) {
            // The record form holds just the record it shows, while the table loads 1 to 5. Each
            // format also gets its own bar: RecBar here, InputBar for the table.
            doc().LoadData(1, 1);
            doc().records.SetCurrentNo(1);
            frame_->CreateRecBar();
        } else {
            doc().LoadData(1, 5);
            frame_->CreateInputBar();
        }
        frame_->resize(900, 500);
        frame_->show();
        frame_->RefreshViews();
        // Lets the pending show and layout events run, so that a test starts with the views in
        // place.
        QApplication::processEvents();
    }
    // The cell's display text.
    std::string Text(int record, int item) {
        // A missing record, a missing cell and a cell without display text all give an empty
        // string, so an empty result does not tell which of them it was.
        const editor::ClRecord* rec = doc().records.GetByNo(record);
        const editor::ClSellData* cell = rec ? rec->cells.FindByItemNo(item) : nullptr;
        return cell && cell->GetDispText() ? std::string(cell->GetDispText(), cell->GetDispLength())
                                           : std::string();
    }
    // Answers the next Hexadecimal Edit dialog with hex and OK; remembers
    // what it showed.
    void AnswerHexDialog(const char* hex, int timeoutMs = 5000) {
        // Must be called before the command that opens the dialog. If none appears within
        // timeoutMs, the answer counts as unanswered, which take_unanswered() reports. The hex
        // pointer is kept until then, so pass a literal or something that lives as long.
        plat::qtest::when_modal(
            [this, hex](QWidget* dlg) {
                auto* field = control<QLineEdit>(dlg, 1121);
                // Read before the field is overwritten, so shownHex_ holds what the command put
                // there. With a null hex the dialog is accepted unchanged.
                shownHex_ = field->text().toStdString();
                if (hex) {
                    field->setText(QString::fromLatin1(hex));
                    // QLineEdit::setText clears the modified flag, so it is set by hand to make
                    // the text count as typed by a user.
                    field->setModified(true);
                }
                // Calls the accept slot by name, which needs no cast from QWidget to the dialog
                // class.
                QMetaObject::invokeMethod(dlg, "accept");
            },
            timeoutMs);
    }

    int stopAllowed_ = 1;
    std::unique_ptr<editor::CMainFrame> frame_;
    recbench::ClCommands* commands_ = nullptr;
    recbench::ClEnvCommands* env_ = nullptr;
    std::string shownHex_;
};

// Only the bar is switched on here, not HexEditDialog, so the command has no dialog to open and
// moves the focus instead.
TEST_F(EnvCommands, WithoutTheDialogCtrlHOnlyFocusesTheHexadecimalBar) {
    frame_->HexEditBar = 1;
    Show(VIEW_MODE_RECORD);
    ASSERT_EQ(frame_->CreateInputHexBar(), 0);
    frame_->DataView()->PlaceRecordEditor(2);
    // focusWidget() reports a widget of the active window, so the frame is made active before the
    // command runs.
    QApplication::setActiveWindow(frame_.get());
    env_->OnHexEdit();
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), frame_->InputHexBar()->Field());
    // The ID of record 1 is "0001", whose ASCII bytes are 30 30 30 31.
    EXPECT_EQ(frame_->InputHexBar()->Field()->text(), "30303031");
    EXPECT_EQ(doc().records.GetByNo(1)->modified, 0);
}

TEST_F(EnvCommands, TheDialogEditsTheCurrentCellOfTheTable) {
    frame_->HexEditDialog = 1;
    Show(VIEW_MODE_TABLE);
    // In the table the cell to edit is taken from these two document fields; the record form uses
    // its placed editor instead.
    doc().gridCurrentRecord = 2;
    doc().gridCurrentItem = 2;  // NAME (the table has no group items)
    // Six bytes of 5A are "ZZZZZZ", which fills the six-byte NAME exactly.
    AnswerHexDialog("5A5A5A5A5A5A");
    env_->OnHexEdit();
    EXPECT_TRUE(plat::qtest::take_unanswered().empty());
    // The old value "N00002" in hex: 4E for N, then 30 for each zero and 32 for the 2.
    EXPECT_EQ(shownHex_, "4E3030303032");
    EXPECT_EQ(Text(2, 2), "ZZZZZZ");
    const editor::ClRecord* rec = doc().records.GetByNo(2);
    // The status is a set of bits, so the update bit is masked out before comparing.
    EXPECT_EQ(rec->status & editor::kStatusUpdate, editor::kStatusUpdate);
    // The work file holds the new bytes at once.
    EXPECT_EQ(edtest::Slurp(dir_ / "WT.DT1").substr(30 + 20, 10), "0002ZZZZZZ");
    EXPECT_EQ(frame_->InputBar()->Value()->text(), "ZZZZZZ");
}

TEST_F(EnvCommands, WhatTheDialogMayNotChange) {
    // A view-only or deleted record still opens the dialog, to show the value, but OK changes
    // nothing. Without a current item the dialog does not open at all.
    struct Case {
        const char* what;
        int mode, editMode, item;
        bool deleted;
        bool opens;
    } cases[] = {
        {"view edit mode", VIEW_MODE_RECORD, EDIT_MODE_VIEW, 3, false, true},
        {"deleted record", VIEW_MODE_RECORD, EDIT_MODE_UPDATE, 3, true, true},
        {"no item in the form", VIEW_MODE_RECORD, EDIT_MODE_UPDATE, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one test body, so the fixture is rebuilt by hand for each. The calls
        // still pair up: the framework's first SetUp is undone here, and its final TearDown undoes
        // the last SetUp.
        TearDown();
        SetUp();
        frame_->HexEditDialog = 1;
        Show(c.mode, c.editMode);
        if (c.item)
            frame_->DataView()->PlaceRecordEditor(c.item);
        else
            frame_->DataView()->RecordEditor()->SetItemNo(0);
        if (c.deleted) doc().records.GetByNo(1)->status |= editor::kStatusDelete;
        shownHex_.clear();
        // Where no dialog is expected the answer waits just 300 ms, so the case does not hold up
        // the run for five seconds.
        AnswerHexDialog("414141414141", c.opens ? 5000 : 300);
        env_->OnHexEdit();
        if (c.opens) {
            EXPECT_TRUE(plat::qtest::take_unanswered().empty());
            EXPECT_EQ(shownHex_, "4E3030303031");
        } else {
            // The dialog never came: the waiting answer gave up.
            QTest::qWait(400);
            // The 400 ms wait outlasts the 300 ms limit, so the answer has expired by now. The one
            // entry shows that no dialog took it.
            EXPECT_EQ(plat::qtest::take_unanswered().size(), 1u);
        }
        EXPECT_EQ(Text(1, 3), "N00001");
        EXPECT_EQ(doc().records.GetByNo(1)->modified, 0);
    }
}

TEST_F(EnvCommands, AnEmptyRelativeRecordNumberAsksForTheKeyValue) {
    frame_->HexEditDialog = 1;
    Show(VIEW_MODE_RECORD);
    // ID stands for the relative record number here, its value empty.
    const_cast<editor::ClLabel*>(doc().labels.GetByNo(2))->isRelativeNo = 1;
    // The emptiness of the display value is what matters: the command then shows a message box in
    // place of the dialog.
    doc().records.GetByNo(1)->cells.FindByItemNo(2)->SetDispData("", 0);
    frame_->DataView()->PlaceRecordEditor(2);
    AnswerHexDialog("30303030", 300);
    env_->OnHexEdit();
    QTest::qWait(400);
    EXPECT_EQ(plat::qtest::take_unanswered().size(), 1u);  // no dialog
    ASSERT_EQ(boxes_.count(), 1u);
    EXPECT_EQ(boxes_.shown()[0].text, "20018:Enter the key value.");
}

TEST_F(EnvCommands, BytesPastTheEndOfAShortRecordLeaveItUnmodified) {
    frame_->HexEditDialog = 1;
    Show(VIEW_MODE_RECORD);
    // The record is cut to its first four bytes, the ID, so all six bytes of NAME lie beyond its
    // end. The cell takes the typed text, yet the record is not marked as changed.
    doc().records.GetByNo(1)->recordLength = 4;  // NAME starts at offset 4
    frame_->DataView()->PlaceRecordEditor(3);
    AnswerHexDialog("424242424242");
    env_->OnHexEdit();
    EXPECT_EQ(Text(1, 3), "BBBBBB");
    EXPECT_EQ(doc().records.GetByNo(1)->modified, 0);
    // Within the record the same edit marks it changed.
    frame_->DataView()->PlaceRecordEditor(2);
    // The ID covers offsets 0 to 3 and so ends exactly at the record length of 4, which still
    // counts as inside the record.
    AnswerHexDialog("31313131");
    env_->OnHexEdit();
    EXPECT_EQ(Text(1, 2), "1111");
    EXPECT_EQ(doc().records.GetByNo(1)->modified, 1);
    EXPECT_EQ(doc().records.GetByNo(1)->status & editor::kStatusUpdate, editor::kStatusUpdate);
}

TEST_F(EnvCommands, KeyInformationTogglesTheWindowAndTheCheckMark) {
    Show(VIEW_MODE_TABLE);
    env_->OnKeyInfo();
    ASSERT_TRUE(env_->KeyInfoWindow());
    EXPECT_TRUE(env_->KeyInfoWindow()->isVisible());
    // The window is not modal, so OnKeyInfo returns while it is open and a second call can close
    // it.
    EXPECT_FALSE(env_->KeyInfoWindow()->isModal());
    EXPECT_EQ(frame_->keyInfoShown, 1);
    EXPECT_TRUE(frame_->Command(32816)->isChecked());
    // Centred over the frame.
    const QPoint centre = env_->KeyInfoWindow()->frameGeometry().center();
    // manhattanLength() adds the horizontal and vertical distance; two pixels allow for rounding
    // when odd sizes are halved.
    EXPECT_LE((centre - frame_->frameGeometry().center()).manhattanLength(), 2);
    env_->OnKeyInfo();
    EXPECT_FALSE(env_->KeyInfoWindow());
    EXPECT_EQ(frame_->keyInfoShown, 0);
    EXPECT_FALSE(frame_->Command(32816)->isChecked());
    // A close command that clears the frame's flag takes the window along.
    env_->OnKeyInfo();
    frame_->keyInfoShown = 0;
    // The flag is cleared directly, so the command signal is sent by hand to let env_ notice the
    // change and drop its window.
    emit frame_->command(0);
    EXPECT_FALSE(env_->KeyInfoWindow());
}

TEST_F(EnvCommands, AStopIsRefusedWhileTheSheetRuns) {
    Show(VIEW_MODE_TABLE);
    // Starts at -1 so that a callback that never ran cannot be mistaken for the expected 0.
    int during = -1;
    QString caption;
    plat::qtest::when_modal([&](QWidget* sheet) {
        // Runs inside OnEnvironment, while the sheet is open; the flag must be 0 here and back at
        // 1 after the sheet is cancelled.
        during = stopAllowed_;
        caption = sheet->windowTitle();
        QMetaObject::invokeMethod(sheet, "reject");
    });
    env_->OnEnvironment();
    EXPECT_TRUE(plat::qtest::take_unanswered().empty());
    EXPECT_EQ(during, 0);
    EXPECT_EQ(caption, "Environment setup");
    EXPECT_EQ(stopAllowed_, 1);
}

// The converter link: the dialog's work is done by a stand-in that imports
// a CSV file as the dialog would.
class Halvex : public EnvCommands {
  protected:
    // The next link dialog imports text at position (0: appended).
    void ImportNext(const std::string& text, unsigned position) {
        edtest::Spit(dir_ / "in.csv", text);
        env_->runLinkDialog = [this, position](editor::ClConverterLinkDlg& d) {
            // The position and count are noted before the position is overwritten, so they show
            // what OnHalvex handed to the dialog.
            shownPosition_ = d.insertPosition;
            shownCount_ = d.recordCount;
            d.dataFilePath = dir_ / "in.csv";
            d.insertPosition = position;
            // The import itself is real and changes the document's records; just the user's part
            // of the dialog is replaced.
            d.ImportCsv();
            return int(QDialog::Accepted);
        };
    }
    unsigned shownPosition_ = 0;
    int shownCount_ = 0;
};

TEST_F(Halvex, AnExportLeavesTheViewsAsTheyWere) {
    Show(VIEW_MODE_RECORD);
    // The current record number is offered to the dialog as the insert position, hence the 3
    // expected below.
    doc().records.SetCurrentNo(3);
    unsigned helpContext = 0;
    env_->help = [&](unsigned context) { helpContext = context; };
    env_->runLinkDialog = [this](editor::ClConverterLinkDlg& d) {
        shownPosition_ = d.insertPosition;
        control<QPushButton>(&d, 9)->click();  // Help
        return int(QDialog::Accepted);         // imported stays 0
    };
    env_->OnHalvex();
    EXPECT_EQ(helpContext, 0x200A1u);
    EXPECT_EQ(shownPosition_, 3u);
    EXPECT_EQ(doc().records.currentNo, 3);
    EXPECT_EQ(doc().GetViewMode(), VIEW_MODE_RECORD);
}

TEST_F(Halvex, AppendedRecordsAreShownFromTheFirstNewOne) {
    Show(VIEW_MODE_RECORD);
    doc().records.SetCurrentNo(2);
    // The dialog is offered position 2, but 0 is chosen, so the two lines go behind the five
    // existing records as 6 and 7. Record 6 becomes the current one.
    ImportNext("77,NEW\n78,NEWER\n", 0);
    env_->OnHalvex();
    EXPECT_EQ(shownPosition_, 2u);
    EXPECT_EQ(shownCount_, 5);
    EXPECT_EQ(boxes_.count(), 0u);
    EXPECT_EQ(doc().records.Count(), 7);
    EXPECT_EQ(doc().records.currentNo, 6);
    EXPECT_EQ(Text(6, 3), "NEW");
    EXPECT_EQ(frame_->RecBar()->RecordNumberText().toStdString(), " Record Number : 6/7");
}

TEST_F(Halvex, TheErrorFileIsOfferedAfterTheViewsShowTheImport) {
    Show(VIEW_MODE_TABLE);
    const std::string viewer = dir_ / "viewer.sh";
    // The script writes its arguments, one per line, to a file named after itself plus ".args", so
    // the test can see what the viewer was started with.
    edtest::Spit(viewer, "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$0.args\"\n");
    ::chmod(viewer.c_str(), 0755);
    std::strcpy(doc().Context()->editorName, viewer.c_str());
    // The ID "1x" causes the conversion error, yet the record is still inserted in front of record
    // 1, making six in all.
    ImportNext("1x,BAD\n", 1);
    // The question notes how many records the views had by then.
    struct Presenter : plat::ScriptedMessagePresenter {
        int show(QWidget* owner, std::string_view text, std::string_view caption,
                 unsigned style) override {
            // Counted at the moment the question appears: 6 proves the views were reloaded before
            // the user was asked, 5 would mean too early.
            records = doc->records.Count();
            return ScriptedMessagePresenter::show(owner, text, caption, style);
        }
        editor::CMainDoc* doc = nullptr;
        int records = 0;
    } boxes;
    boxes.doc = &doc();
    plat::ScopedMessagePresenter scoped(&boxes);
    // The answer is queued beforehand because the question is raised and answered within OnHalvex.
    boxes.queue_answer(plat::kIdOk);
    env_->OnHalvex();
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.shown()[0].text,
              "49012:A data conversion error occurred after import. Review the error file?");
    EXPECT_EQ(boxes.shown()[0].style, plat::kMbOkCancel | plat::kMbIconInformation);
    const int shownRecords = boxes.records;
    EXPECT_EQ(shownRecords, 6);
    EXPECT_EQ(Text(1, 2), "BAD");
    // The viewer is a separate process, so its output is polled for up to 250 times 20 ms, five
    // seconds, and the loop ends as soon as there is any.
    for (int i = 0; i < 250 && edtest::Slurp(viewer + ".args").empty(); ++i) QTest::qWait(20);
    EXPECT_EQ(edtest::Slurp(viewer + ".args"), dir_ / "raldoimp.err\n");
}

// A reload that fails otherwise is shown and the table keeps the new window
// size.
TEST_F(Halvex, AFailedReloadKeepsTheNewWindowSize) {
    Show(VIEW_MODE_TABLE);
    // A held count of 3 differs from the new total of 6 (five records plus one), so the check
    // below can tell the old window size from the new.
    doc().records.heldCount = 3;
    ImportNext("77,NEW\n", 1);
    int asked = 0;
    // Replaces the reload, notes the last record asked for and fails with 502. Unlike 302 in the
    // test below, this code leaves the table view open.
    env_->loadRecords = [&](int, int to) {
        asked = to;
        return 502;
    };
    env_->OnHalvex();
    ASSERT_EQ(boxes_.count(), 1u);
    EXPECT_EQ(boxes_.shown()[0].text.substr(0, 6), "20009:");
    EXPECT_EQ(asked, 6);
    EXPECT_EQ(doc().records.heldCount, 6);
    EXPECT_EQ(doc().GetViewMode(), VIEW_MODE_TABLE);
}

// An import whose reload runs out of memory closes the data file in the
// views: the bar of the format shown goes with its records.
class ReloadOutOfMemory : public Halvex, public ::testing::WithParamInterface<int> {};

TEST_P(ReloadOutOfMemory, TakesTheBarOfTheShownFormat) {
    Show(GetParam());
    ImportNext("77,NEW\n", 1);
    // 302 is the result treated as out of memory; the import before it has already succeeded.
    env_->loadRecords = [](int, int) { return 302; };
    env_->OnHalvex();
    ASSERT_GE(boxes_.count(), 1u);
    // The message as the user reads it, then where it happened.
    EXPECT_EQ(boxes_.shown()[0].text.rfind(
                  "20001:Insufficient memory for this operation. \nTry closing other applications "
                  "and then retry this operation.\nInternal process",
                  0),
              0u)
        << boxes_.shown()[0].text;
    EXPECT_EQ(doc().GetViewMode(), VIEW_MODE_NONE);
    EXPECT_EQ(doc().records.Count(), 0);
    // Both bars are checked in both runs, although Show creates just the one that belongs to the
    // format.
    EXPECT_FALSE(frame_->InputBar());
    EXPECT_FALSE(frame_->RecBar());
    EXPECT_TRUE(std::filesystem::exists(dir_ / "WT.DT1"));  // the work file stays
}

INSTANTIATE_TEST_SUITE_P(Formats, ReloadOutOfMemory,
                         ::testing::Values(VIEW_MODE_TABLE, VIEW_MODE_RECORD),
                         [](const auto& info) {
                             // Gives the runs readable names; a test name suffix may hold only
                             // letters, digits and underscores.
                             return std::string(info.param == VIEW_MODE_TABLE ? "Table" : "Record");
                         });

}  // namespace
