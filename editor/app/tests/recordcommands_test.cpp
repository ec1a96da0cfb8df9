// The record commands offscreen over a plain file of 10-byte records
// (ID PIC 9(4), NAME PIC X(6)): inserting, appending, adding and copying,
// the record limit, deleting, restoring and undoing, and a file GnuCOBOL
// wrote, edited by the commands, saved and read back by a COBOL program.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <filesystem>

#include "app.h"
#include "grid_fixture.h"
#include "platform/files.h"
#include "platform/module.h"
#include "platform/registry.h"
#include "records/generationlib.h"
#include "splash.h"

namespace {

// Shared fixture for the tests below. Start opens a generated or given file in a fresh app, Run
// and RunWith drive commands by id, and the results are checked from two sides: Slots reads the
// work file on disk, while Statuses and Shown read the records held in memory. A command that
// updates one side without the other is therefore caught.
class RecordCommands : public edtest::GridFixture {
  protected:
    // The base fixture goes first, because the registry folder and the program folder both lie
    // under its dir_.
    void SetUp() override {
        GridFixture::SetUp();
        plat::registry_set_folder(dir_ / "reg");
        app_ = std::make_unique<recbench::CMainApp>();
        app_->programFolder = dir_.str();
        app_->openPage = [](const std::string&) { return true; };
    }
    // Replaced library hooks and pending write faults are process-wide, so they are undone here,
    // or they would leak into the next test. The app goes before the registry folder is reset and
    // before the base class tears down its own part.
    void TearDown() override {
        editor::GenerationLibrary::Restore();
        plat::fault::clear();
        app_.reset();
        plat::registry_set_folder("");
        GridFixture::TearDown();
    }
    // The program with a file of count records (or data) open in record format.
    void Start(int count, const std::string& data = "", int organization = ORG_SEQUENTIAL,
               int mode = VIEW_MODE_RECORD) {
        // Both lambdas stay stored in the app and its frame after they are set, so the arguments
        // are captured by value. The data parameter in particular may refer to a temporary of the
        // caller. The hook has to be in place before InitInstance runs.
        app_->frameCreated = [this, count, data, organization, mode](editor::CMainFrame& frame) {
            frame.initialData = [this, &frame, count, data, organization, mode](
                                    const std::string&, const std::string&) {
                editor::CMainDoc& doc = frame.Document();
                Prepare(doc);
                doc.Context()->viewMode = mode;
                OpenIn(doc, count, 100, edtest::PlainLayout(), data);
                doc.Context()->organization = organization;
                std::strcpy(doc.Context()->testCasePath, dir_.str().c_str());
                std::strcpy(doc.Context()->testCaseFileName, "DATA.RBX");
                // Table and record format differ in the second LoadData argument and in the bar
                // that is created: the input bar for the table, the record bar for record format.
                // A test that uses RecBar() therefore needs the default mode.
                if (mode == VIEW_MODE_TABLE) {
                    doc.LoadData(1, 0);
                    doc.records.SetCurrentNo(1);
                    frame.CreateInputBar();
                    return 0;
                }
                doc.LoadData(1, 1);
                doc.records.SetCurrentNo(1);
                frame.CreateRecBar();
                return 0;
            };
        };
        const char* args[] = {"recbench", "DATA.DAT"};
        // A failed ASSERT in a void helper leaves only that helper, so a test goes on after a
        // failed Start. The frame does not exist before this call, which is why its size is set
        // afterwards.
        ASSERT_TRUE(app_->InitInstance(2, const_cast<char**>(args)));
        frame().resize(900, 500);
        QApplication::processEvents();
    }
    editor::CMainFrame& frame() { return *app_->Frame(); }
    editor::CMainDoc& doc() { return frame().Document(); }
    void Run(int id) { app_->Commands()->Execute(id); }
    // Runs the command with its dialog answered: fields by control id.
    void RunWith(int id, std::vector<std::pair<int, std::string>> fields, bool ok = true) {
        // The answer is registered before the command runs, because a modal dialog blocks inside
        // Run until something closes it. The fields are copied into the lambda, and they are
        // filled in the order given.
        plat::qtest::when_modal([fields, ok](QWidget* dlg) {
            for (const auto& [control, text] : fields)
                plat::qtest::control<QLineEdit>(dlg, control)
                    ->setText(QString::fromStdString(text));
            QMetaObject::invokeMethod(dlg, ok ? "accept" : "reject");
        });
        Run(id);
        // Catches a dialog that came up with no answer registered for it, for example a second one
        // the command was not expected to open.
        EXPECT_TRUE(plat::qtest::take_unanswered().empty());
    }
    // Moves through the program's own command and dialog instead of setting currentNo, so whatever
    // the program does when it leaves a record happens here too. Records count from 1.
    void GoTo(int n) {
        RunWith(32791, {{1036, std::to_string(n)}});
        ASSERT_EQ(doc().records.currentNo, n);
    }
    // Every slot of the work file: "<status>:<record>".
    std::vector<std::string> Slots() {
        // A slot is 30 bytes: a 20-byte head with the status in byte 16, then the 10 record bytes.
        // A new inserted record reads as "2:0000" followed by six spaces. Slots come in file order
        // and count from 0, so record 3 is element 2. An incomplete slot at the end is ignored.
        const std::string w = edtest::Slurp(dir_ / "WT.DT1");
        std::vector<std::string> out;
        for (size_t at = 0; at + 30 <= w.size(); at += 30)
            out.push_back(std::to_string(static_cast<unsigned char>(w[at + 16])) + ":" +
                          w.substr(at + 20, 10));
        return out;
    }
    // Reads the statuses held in memory, in contrast to Slots. GetByNo counts from 1, so element 0
    // of the result belongs to record 1.
    std::vector<int> Statuses() {
        std::vector<int> s;
        for (int i = 1; i <= doc().records.Count(); ++i)
            s.push_back(doc().records.GetByNo(i)->status);
        return s;
    }
    // Gives the display text of one item of the current record, or an empty string when there is
    // no record, no such cell or no text. The length comes from GetDispLength and not from a
    // terminator. In record format the group R is item 1, ID is 2 and NAME is 3.
    std::string Shown(int item) {
        const editor::ClRecord* r = doc().records.GetCurrentRecord();
        const editor::ClSellData* c = r ? r->cells.FindByItemNo(item) : nullptr;
        return c && c->GetDispText() ? std::string(c->GetDispText(), size_t(c->GetDispLength()))
                                     : std::string();
    }
    // NAME of the current record typed into the record editor, not committed.
    void Type(const char* text) {
        // The editor has to stand on NAME before the text is set. setModified comes last, because
        // setText on a Qt line edit clears the modified flag, and without the flag the text would
        // not count as typed.
        frame().DataView()->PlaceRecordEditor(3);
        auto* edit = frame().DataView()->RecordEditor();
        edit->setText(text);
        edit->setModified(true);
    }
    // Gives an empty string when no box was shown, so callers can take substr(0, 6) of it without
    // a check.
    std::string LastBox() { return boxes_.count() ? boxes_.shown().back().text : std::string(); }

    std::unique_ptr<recbench::CMainApp> app_;
};

// The bytes of a new record: zeros for the numeric ID and spaces for the alphanumeric NAME, not
// binary zeros.
const std::string kNew = "0000      ";

// Five records inserted at 3 take places 3 to 7, which are elements 2 to 6 of Slots. The old
// record 3 moves to place 8 and the old record 10 to place 15, both with status 0, since moving a
// record is not an edit.
TEST_F(RecordCommands, InsertPutsNewRecordsInFrontOfTheCurrentOne) {
    Start(10);
    GoTo(3);
    RunWith(32780, {{1169, "5"}});
    EXPECT_EQ(doc().records.Count(), 15);
    EXPECT_EQ(doc().records.currentNo, 3);
    const std::vector<std::string> got = Slots();
    ASSERT_EQ(got.size(), 15u);
    for (int i = 2; i <= 6; ++i) EXPECT_EQ(got[i], "2:" + kNew) << i;
    EXPECT_EQ(got[7], "0:0003N00003");
    EXPECT_EQ(got[14], "0:0010N00010");
    // Reads the moved record through the program as well, so that its numbering and the work file
    // are shown to agree.
    GoTo(8);
    EXPECT_EQ(Shown(3), "N00003");
}

// Appended records carry status 8, where inserted ones carry 2. With 10 records the first new one
// is 11, and the command moves there although record 1 was current.
TEST_F(RecordCommands, AppendAddsBehindTheLastAndShowsTheFirstNewOne) {
    Start(10);
    RunWith(32781, {{1169, "5"}});
    EXPECT_EQ(doc().records.Count(), 15);
    EXPECT_EQ(doc().records.currentNo, 11);
    EXPECT_EQ(Slots()[10], "8:" + kNew);
    EXPECT_EQ(Slots()[14], "8:" + kNew);
}

TEST_F(RecordCommands, CopyInsertsCopiesOfTheCurrentRecordWithItsEdits) {
    Start(10);
    GoTo(2);
    // The text is left uncommitted on purpose: the command itself has to commit it before it
    // copies. Slot 1 then shows status 4 with the new name, and the copies hold the edited bytes.
    Type("ZETA");
    // Position 0 puts the copies behind the last record, so with 10 records the three copies
    // become 11 to 13. They carry the insert status 2 and do not inherit the 4 of their source.
    RunWith(32783, {{1118, "0"}, {1162, "3"}});
    EXPECT_EQ(doc().records.Count(), 13);
    EXPECT_EQ(doc().records.currentNo, 11);
    const std::vector<std::string> got = Slots();
    EXPECT_EQ(got[1], "4:0002ZETA  ");
    for (int i = 10; i <= 12; ++i) EXPECT_EQ(got[i], "2:0002ZETA  ") << i;
    EXPECT_EQ(Shown(3), "ZETA");
}

TEST_F(RecordCommands, RefusalsChangeNothing) {
    struct Case {
        const char* what;
        int count;  // records of the file
        int id;
        std::vector<std::pair<int, std::string>> fields;
        const char* message;
    };
    // The limit is 100000 records: 99999 and 2 more would make 100001. A null message marks the
    // case that the dialog itself refuses, which takes the other branch below.
    const Case cases[] = {
        {"copy behind the end", 10, 32783, {{1118, "11"}}, nullptr},  // the dialog keeps it
        {"insert beyond the limit", 99999, 32780, {{1169, "2"}}, "20038:"},
        {"append beyond the limit", 99999, 32781, {{1169, "2"}}, "20038:"},
        {"copy beyond the limit", 99999, 32783, {{1118, "0"}, {1162, "2"}}, "20038:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The old app is destroyed before the next one is built. A plain assignment would
        // construct the second while the first was still alive.
        app_.reset();
        app_ = std::make_unique<recbench::CMainApp>();
        app_->programFolder = dir_.str();
        Start(c.count);
        // Taken after Start, so the comparison at the end covers the command alone. Clearing the
        // boxes likewise makes LastBox speak for this case only.
        const std::vector<std::string> before = Slots();
        boxes_.clear();
        if (c.message) {
            RunWith(c.id, c.fields);
            EXPECT_EQ(LastBox().substr(0, 6), c.message);
        } else {
            // The dialog refuses the position and stays; Cancel ends it.
            plat::qtest::when_modal([&c](QWidget* dlg) {
                for (const auto& [control, text] : c.fields)
                    plat::qtest::control<QLineEdit>(dlg, control)
                        ->setText(QString::fromStdString(text));
                QMetaObject::invokeMethod(dlg, "accept");
                QMetaObject::invokeMethod(dlg, "reject");
            });
            Run(c.id);
            EXPECT_NE(LastBox().find("Error in the specified record position."), std::string::npos);
            EXPECT_NE(LastBox().find("\n    10  Records"), std::string::npos);
        }
        EXPECT_EQ(doc().records.Count(), c.count);
        EXPECT_EQ(Slots(), before);
    }
}

TEST_F(RecordCommands, AddOnALimitFileOfOneLessWorks) {
    // One below the limit, so a single Add lands exactly on 100000, which is still allowed.
    Start(99999, "", ORG_RELATIVE);
    Run(32782);
    EXPECT_EQ(doc().records.Count(), 100000);
    // The enabled state is refreshed explicitly before it is read. At the limit all four commands
    // that add records have to be off.
    app_->Commands()->UpdateCommands();
    for (int id : {32780, 32781, 32782, 32783})
        EXPECT_FALSE(frame().Command(id)->isEnabled()) << id;
}

TEST_F(RecordCommands, AddAsksFirstWhenTheWarningIsOn) {
    Start(10, "", ORG_RELATIVE);
    // With MessageUp set, Add asks before it changes anything: No leaves 10 records, and Yes adds
    // the eleventh and makes it current.
    doc().Context()->MessageUp = 1;
    boxes_.queue_answer(plat::kIdNo);
    Run(32782);
    ASSERT_EQ(boxes_.count(), 1u);
    EXPECT_EQ(boxes_.shown()[0].text.substr(0, 6), "20031:");
    EXPECT_EQ(doc().records.Count(), 10);
    boxes_.queue_answer(plat::kIdYes);
    Run(32782);
    EXPECT_EQ(doc().records.Count(), 11);
    EXPECT_EQ(doc().records.currentNo, 11);
}

TEST_F(RecordCommands, CopyOnARelativeFileMakesOneCopyWithoutADialog) {
    Start(10, "", ORG_RELATIVE);
    GoTo(2);
    Run(32783);
    // No answer was registered for this run, so an empty list shows that the command opened no
    // dialog.
    EXPECT_TRUE(plat::qtest::take_unanswered().empty());
    EXPECT_EQ(doc().records.Count(), 11);
    EXPECT_EQ(doc().records.currentNo, 11);
    EXPECT_EQ(Shown(3), "N00002");
}

TEST_F(RecordCommands, DeleteMarksTheRangeToTheLastRecordInTheWorkFile) {
    Start(10);
    GoTo(9);
    RunWith(32784, {{1169, "1"}});  // an already deleted record stays so in a range
    GoTo(8);
    // Five records from 8 would reach 12, but the file ends at 10, so only 8, 9 and 10 are marked.
    // Record 9 was deleted before and keeps status 1: the command sets the mark and does not
    // toggle it.
    RunWith(32784, {{1169, "5"}});
    EXPECT_EQ(doc().records.currentNo, 8);
    EXPECT_EQ(Statuses(), std::vector<int>({0, 0, 0, 0, 0, 0, 0, 1, 1, 1}));
    const std::vector<std::string> got = Slots();
    for (int i = 7; i < 10; ++i) EXPECT_EQ(got[i].substr(0, 2), "1:") << i;
    // Moving there reads the mark back from the work file.
    GoTo(10);
    EXPECT_EQ(doc().records.GetCurrentRecord()->status, 1);
    GoTo(9);
    // Restore acts on the current record alone. The status returns to 0 and the bytes are
    // unchanged, since deleting only marked the slot.
    Run(32785);
    EXPECT_EQ(doc().records.GetCurrentRecord()->status, 0);
    EXPECT_EQ(Slots()[8], "0:0009N00009");
    EXPECT_EQ(doc().records.currentNo, 9);
}

// Delete redraws the records and leaves the keyboard where it was (a file
// of relative records asks no count); Restore puts it in the input field.
TEST_F(RecordCommands, DeleteLeavesTheFocusWhereItWas) {
    Start(10, "", ORG_RELATIVE);
    GoTo(2);
    QApplication::setActiveWindow(&frame());
    // Qt reports a focus widget only for the active window, so the focus checks mean nothing until
    // the window is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
    // Any widget other than the record editor serves here: had the editor held the focus already,
    // a command that moved it there would go unnoticed.
    QWidget* had = frame().StaticView();
    had->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), had);
    Run(32784);
    QApplication::processEvents();
    EXPECT_EQ(Statuses()[1], 1);
    EXPECT_EQ(Slots()[1].substr(0, 2), "1:");
    EXPECT_EQ(QApplication::focusWidget(), had);
    Run(32785);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), frame().DataView()->RecordEditor());
}

TEST_F(RecordCommands, AFailedDeleteLeavesTheStatusesTheWorkFileHolds) {
    // Runs once with a single record and once with a range, since a range could leave some records
    // marked in memory when a write fails.
    for (int number : {1, 3}) {
        SCOPED_TRACE(number);
        app_.reset();
        app_ = std::make_unique<recbench::CMainApp>();
        app_->programFolder = dir_.str();
        Start(10);
        GoTo(8);
        boxes_.clear();
        plat::fault::fail_write_after(1);
        RunWith(32784, {{1169, std::to_string(number)}});
        // Cleared at once, so that the checks and the next pass, which builds a new app and work
        // file, do not meet the fault.
        plat::fault::clear();
        EXPECT_NE(LastBox().find("Internal processCMainFrame::OnRecDelete\nInternal "
                                 "functionClWorkFile::WriteWorkFile"),
                  std::string::npos);
        // The marks set in memory have to be taken back along with the modified flags, or the
        // screen would show records as deleted that the work file holds as unchanged.
        EXPECT_EQ(Statuses(), std::vector<int>(10, 0));
        for (int i = 1; i <= 10; ++i) EXPECT_EQ(doc().records.GetByNo(i)->modified, 0);
    }
}

TEST_F(RecordCommands, UndoDropsTheEditsAfterTheQuestion) {
    Start(10);
    GoTo(4);
    Type("ZETA");
    // Commits explicitly, so the record has status kStatusUpdate before Undo runs. The test is
    // about a committed edit, not about text still in the field.
    ASSERT_EQ(frame().DataView()->RecordEditor()->CommitValue(), 0);
    ASSERT_EQ(Shown(3), "ZETA");
    ASSERT_EQ(doc().records.GetCurrentRecord()->status, editor::kStatusUpdate);
    // The answer is queued before the command, because the question is asked while Run is still
    // executing. Cancel has to leave the edit as it was.
    boxes_.queue_answer(plat::kIdCancel);
    Run(32779);
    EXPECT_EQ(Shown(3), "ZETA");
    boxes_.queue_answer(plat::kIdOk);
    Run(32779);
    EXPECT_EQ(boxes_.shown().back().text, "20016:Updated data will be lost. Continue with Undo?");
    EXPECT_EQ(Shown(3), "N00004");
    // The values go back; the status and the mark stay, and with them Undo.
    EXPECT_EQ(doc().records.GetCurrentRecord()->status, editor::kStatusUpdate);
    ASSERT_TRUE(frame().RecBar());
    EXPECT_EQ(frame().RecBar()->StatusText(), "Status :  Update ");
    EXPECT_EQ(doc().records.GetCurrentRecord()->modified, 1);
    app_->Commands()->UpdateCommands();
    EXPECT_TRUE(frame().Command(32779)->isEnabled());
}

// The frame's shortcuts go first in its fields: Ctrl+Z in the record
// editor is Record > Undo (not the field's own undo), Ctrl+A is Record >
// Append (not Select All); a right click on the frame's bars opens no menu
// that could hide them.
TEST_F(RecordCommands, CtrlZAndCtrlAInTheRecordEditorRunUndoAndAppend) {
    Start(10);
    // The splash takes every key while it is up.
    if (auto* splash = recbench::ClSplashWnd::Current()) splash->HideSplashScreen();
    GoTo(2);
    Type("EDITED");
    ASSERT_EQ(frame().DataView()->RecordEditor()->CommitValue(), 0);
    // Enables Undo after the edit. Qt does not fire the shortcut of a disabled action, and the key
    // would then stay with the field.
    app_->Commands()->UpdateCommands();
    frame().show();
    QApplication::setActiveWindow(&frame());
    // Shortcuts work only in the active window, and the key event needs the editor to have the
    // focus. Both are asserted before the key is sent, so a setup problem does not look like a
    // wrong shortcut.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
    editor::ClInputEdit* edit = frame().DataView()->RecordEditor();
    frame().DataView()->PlaceRecordEditor(3);
    edit->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(edit->text(), "EDITED");
    ASSERT_TRUE(frame().Command(32779)->isEnabled());
    ASSERT_TRUE(edit->hasFocus());
    boxes_.queue_answer(plat::kIdOk);
    QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
    // The field's own undo would change the text without a question, so the box is the proof that
    // the command ran.
    ASSERT_EQ(boxes_.count(), 1u);
    EXPECT_EQ(LastBox(), "20016:Updated data will be lost. Continue with Undo?");
    EXPECT_EQ(Shown(3), "N00002");

    bool appendShown = false;
    // Only notes that the Append dialog came up and rejects it, so the record count stays at 10.
    // With Select All the flag would remain false.
    plat::qtest::when_modal([&appendShown](QWidget* dlg) {
        appendShown = true;
        QMetaObject::invokeMethod(dlg, "reject");
    });
    app_->Commands()->UpdateCommands();
    // Undo redraws the record, so the editor is placed and focused again before the second key.
    frame().DataView()->PlaceRecordEditor(3);
    edit->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(edit->hasFocus());
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    EXPECT_TRUE(appendShown);
    EXPECT_TRUE(plat::qtest::take_unanswered().empty());
    EXPECT_EQ(doc().records.Count(), 10);

    ASSERT_TRUE(frame().RecBar());
    QWidget* bar = frame().RecBar();
    // sendEvent delivers the event directly, so a menu opened by it would already be the active
    // popup on the next line. Its position is given both within the bar and on the screen.
    QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(2, 2), bar->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(bar, &menu);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    // Closes an unwanted menu after the failed check, so that it does not grab the input of later
    // tests.
    if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
}

// Undo drops digits pending in the hexadecimal bar with the other edits:
// the bar shows the record's bytes again and nothing holds the record.
TEST_F(RecordCommands, UndoDropsTheDigitsPendingInTheHexadecimalBar) {
    // NAME has 6 bytes and so 12 digits. The first string is one byte short and could not be
    // committed, the second is complete and could be. Undo has to drop both alike.
    for (const char* digits : {"5A5A5A5A5A", "5A5A5A5A5A5A"}) {
        SCOPED_TRACE(digits);
        app_.reset();
        app_ = std::make_unique<recbench::CMainApp>();
        app_->programFolder = dir_.str();
        app_->openPage = [](const std::string&) { return true; };
        Start(10);
        // The command switches the bar, so it is run until the bar is there, at most twice,
        // whatever state the frame started in.
        for (int i = 0; i < 2 && !frame().InputHexBar(); ++i) Run(32828);
        ASSERT_TRUE(frame().InputHexBar());
        GoTo(2);
        Type("ZETA");
        // A committed edit comes first, so that Undo is available. The digits typed afterwards are
        // then a second, pending edit on top of it.
        ASSERT_EQ(frame().DataView()->RecordEditor()->CommitValue(), 0);
        frame().DataView()->PlaceRecordEditor(3);
        frame().RefreshViews();
        editor::ClHexBarEdit* hex = frame().InputHexBar()->Field();
        hex->setFocus();
        hex->selectAll();
        QTest::keyClicks(hex, digits);
        ASSERT_TRUE(hex->Modified());
        boxes_.queue_answer(plat::kIdOk);
        Run(32779);
        EXPECT_EQ(Shown(3), "N00002");
        EXPECT_FALSE(hex->Modified());
        // The bytes of "N00002" in ASCII: 4E for N, 30 for each zero and 32 for the 2.
        EXPECT_EQ(hex->text(), "4E3030303032");
        // Leaving the record is the real test: digits still pending would be committed or would
        // keep the program on record 2. Slot 1 shows the old name, with the update status 4 that
        // Undo leaves in place.
        Run(32794);  // Next Record
        EXPECT_EQ(doc().records.currentNo, 3);
        EXPECT_EQ(Slots()[1], "4:0002N00002");
    }
}

}  // namespace

namespace {

// The test-data library's generation, faked: the values of each record
// ("ID,NAME," lines) into the companion file named in the item list, and
// the result file beside it, as the library writes them.
class Generated : public RecordCommands {
  protected:
    void SetUp() override {
        RecordCommands::SetUp();
        edtest::Spit(dir_ / "DATA.LDF", "rules");
        // The hook captures this and reads result_, lines_ and skipped_ at the time of the call,
        // so a test can change them between two runs.
        editor::GenerationLibrary::Current().createData = [this](const std::string& path,
                                                                 QWidget*) {
            // The list is kept before the result is looked at, so itemLists_ counts failed calls
            // too. A negative result returns without writing any file.
            itemLists_.push_back(edtest::Slurp(path));
            if (result_ < 0) return result_;
            const std::string& f = itemLists_.back();
            std::string log(16, '\0'), values;
            // Writes a 32-bit value with the low byte first, so 258 becomes the bytes 2, 1, 0, 0.
            auto put = [](std::string& s, size_t at, uint32_t v) {
                for (int i = 0; i < 4; ++i) s[at + i] = static_cast<char>(v >> (8 * i));
            };
            // As used here, the item list holds the number of items in byte 20, the companion
            // file's path from byte 24 up to a null, and 4-byte item numbers from byte 1020. With
            // 2 items and 1 skipped, one item is reported, and its number is taken from byte 1024.
            const uint32_t items = static_cast<uint32_t>(f[20]) - skipped_;
            put(log, 0, static_cast<uint32_t>(lines_.size()));
            put(log, 8, items);
            // The result file is a 16-byte head with the number of lines at 0 and of items at 8,
            // followed by the numbers of the items generated. This is how the program learns which
            // items the values in each line belong to.
            log += f.substr(1020 + 4 * skipped_, 4 * items);
            for (const std::string& line : lines_) values += line + "\n";
            const std::filesystem::path companion(f.c_str() + 24);
            edtest::Spit(companion.string(), values);
            // The result file has the companion's name with the extension .log, so the two are
            // found together.
            edtest::Spit(std::filesystem::path(companion).replace_extension(".log").string(), log);
            return 0;
        };
    }
    // The work files of a generation run left in the folder.
    std::vector<std::string> WorkFiles() {
        // WT.DT1 is the work file of the open document and always belongs there, so it is left
        // out. Any other name that starts with WT is a leftover.
        std::vector<std::string> out;
        for (const auto& e : std::filesystem::directory_iterator(dir_.str()))
            if (e.path().filename().string().rfind("WT", 0) == 0 && e.path().filename() != "WT.DT1")
                out.push_back(e.path().filename().string());
        return out;
    }
    // Item lists are recognised by their extension. They are temporary, so the tests expect none
    // after a command, whether it succeeded or not.
    std::vector<std::string> ItemLists() {
        std::vector<std::string> out;
        for (const auto& e : std::filesystem::directory_iterator(dir_.str()))
            if (e.path().extension() == ".PRM2") out.push_back(e.path().string());
        return out;
    }
    // The answer runs inside Run, so holding the bare count pointer is enough. Check box 1311 is
    // what asks for generated values; without it the records get their initial values.
    void InsertGenerated(int id, const char* count) {
        plat::qtest::when_modal([count](QWidget* dlg) {
            plat::qtest::control<QLineEdit>(dlg, 1169)->setText(count);
            plat::qtest::control<QCheckBox>(dlg, 1311)->setChecked(true);
            QMetaObject::invokeMethod(dlg, "accept");
        });
        Run(id);
        EXPECT_TRUE(plat::qtest::take_unanswered().empty());
    }

    std::vector<std::string> itemLists_;
    // One line for each record, and every value ends with a comma, the last one included.
    std::vector<std::string> lines_ = {"42,GEN1,", "43,GEN2,"};
    // A negative value makes the fake fail before it writes its files.
    int result_ = 0;
    uint32_t skipped_ = 0;  // the first items of the list the library leaves alone
};

TEST_F(Generated, InsertedRecordsTakeTheGeneratedValues) {
    Start(10);
    GoTo(3);
    InsertGenerated(32780, "2");
    ASSERT_EQ(itemLists_.size(), 1u);
    // The low byte of the first word, which is enough for small counts.
    EXPECT_EQ(itemLists_[0][0], 2);  // records to generate
    EXPECT_EQ(doc().records.Count(), 12);
    const std::vector<std::string> got = Slots();
    // Status 6 is 2 for inserted and 4 for updated together. The value 42 is filled to four digits
    // for PIC 9(4), and GEN1 is padded with spaces to six characters.
    EXPECT_EQ(got[2], "6:0042GEN1  ");
    EXPECT_EQ(got[3], "6:0043GEN2  ");
    EXPECT_EQ(got[4], "0:0003N00003");
    EXPECT_EQ(Shown(3), "GEN1");
    EXPECT_TRUE(ItemLists().empty());
    EXPECT_EQ(boxes_.count(), 0u) << LastBox();
}

TEST_F(Generated, AppendedAndCopiedRecordsTakeThemToo) {
    Start(10);
    InsertGenerated(32781, "2");
    // Status 12 is 8 for appended and 4 for updated.
    EXPECT_EQ(Slots()[10], "12:0042GEN1  ");
    EXPECT_EQ(Slots()[11], "12:0043GEN2  ");
    EXPECT_EQ(doc().records.currentNo, 11);
    EXPECT_EQ(Shown(3), "GEN1");
    // Copies of record 1: generated values over the copied ones.
    GoTo(1);
    // The empty second value is a value too: NAME becomes spaces and does not keep the "N00001" of
    // the copied record.
    lines_ = {"7,,"};
    plat::qtest::when_modal([](QWidget* dlg) {
        plat::qtest::control<QLineEdit>(dlg, 1118)->setText("0");
        plat::qtest::control<QCheckBox>(dlg, 1311)->setChecked(true);
        QMetaObject::invokeMethod(dlg, "accept");
    });
    Run(32783);
    // The number of copies was left as the dialog offers it, which gives one: 12 records become
    // 13.
    EXPECT_EQ(doc().records.Count(), 13);
    EXPECT_EQ(Slots()[12].substr(2), "0007      ");
    EXPECT_TRUE(ItemLists().empty());
}

TEST_F(Generated, ErrorsOfferTheErrorFileInTheViewer) {
    // Start has to come first, since the viewer's name is set in the open document's context.
    Start(10);
    // The viewer: a program that writes what it was given, one line each.
    const std::string viewer = dir_ / "view er";
    edtest::Spit(viewer, "#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > \"$0.args\"\n");
    std::filesystem::permissions(viewer, std::filesystem::perms::owner_all);
    std::strcpy(doc().Context()->editorName, viewer.c_str());
    // 4X is not a number and cannot go into PIC 9(4). The record is inserted all the same, and the
    // error is reported in a file.
    lines_ = {"4X,GEN1,"};
    boxes_.queue_answer(plat::kIdOk);
    InsertGenerated(32780, "1");
    EXPECT_EQ(doc().records.Count(), 11);
    ASSERT_GE(boxes_.count(), 1u);
    EXPECT_EQ(boxes_.shown()[0].text.substr(0, 6), "20048:");
    const std::string args = viewer + ".args";
    // The viewer is a separate process, so its output is awaited for up to 100 times 50 ms, 5
    // seconds in all.
    for (int i = 0; i < 100 && edtest::Slurp(args).empty(); ++i) QTest::qWait(50);
    // One line means one argument: the path of the error file. The blank in the viewer's own name
    // must not split the command.
    EXPECT_EQ(edtest::Slurp(args), dir_ / "DATA.ERR\n");
    EXPECT_NE(edtest::Slurp(dir_ / "DATA.ERR").find("ID"), std::string::npos);
}

// Generate item values over every record, the library's dialog faked.
class ReplaceValues : public Generated {
  protected:
    void SetUp() override {
        Generated::SetUp();
        // Stands in for the rules dialog: it keeps a copy of the parameter file and writes a rules
        // file beside it. The last 4 characters of the path, its extension, are replaced by .RBF.
        editor::GenerationLibrary::Current().replaceData = [this](const std::string& path,
                                                                  QWidget*) {
            params_.push_back(edtest::Slurp(path));
            edtest::Spit(path.substr(0, path.size() - 4) + ".RBF", "rules");
            return replaceResult_;
        };
        lines_ = {"1,AAA,", "2,BBB,", "3,CCC,"};
    }
    // Joins only the two low bytes, low byte first, so it is right for values up to 65535.
    int32_t Word(const std::string& f, size_t at) {
        return static_cast<int32_t>(static_cast<uint8_t>(f[at]) |
                                    (static_cast<uint8_t>(f[at + 1]) << 8));
    }
    std::vector<std::string> params_;
    // 1 goes on to the generation, 2 means cancelled and a negative value means the dialog failed.
    int replaceResult_ = 1;
};

TEST_F(ReplaceValues, EveryRecordTakesTheGeneratedValues) {
    Start(3);
    GoTo(2);
    frame().DataView()->PlaceRecordEditor(3);
    Run(32823);
    ASSERT_EQ(params_.size(), 1u);
    const std::string& prm = params_[0];
    // The parameter file has a head of 1020 bytes and 136 bytes for each item, here ID and NAME.
    // The item list below has the same size of head but only a 4-byte number for each item.
    ASSERT_EQ(prm.size(), 1020u + 2 * 136);
    EXPECT_EQ(Word(prm, 0), 2);  // NAME, behind the group R and ID
    EXPECT_EQ(Word(prm, 20), 2);
    EXPECT_EQ(std::filesystem::path(prm.c_str() + 280).extension(), ".RBF");
    ASSERT_EQ(itemLists_.size(), 1u);
    const std::string& list = itemLists_[0];
    ASSERT_EQ(list.size(), 1020u + 2 * 4);
    EXPECT_EQ(Word(list, 0), 3);  // every record
    // The numbers 2 and 3 are ID and NAME; the group R, number 1, is not generated itself.
    EXPECT_EQ(Word(list, 1020), 2);
    EXPECT_EQ(Word(list, 1024), 3);
    EXPECT_EQ(Slots(), std::vector<std::string>({"4:0001AAA   ", "4:0002BBB   ", "4:0003CCC   "}));
    // The run starts on record 2 and ends on record 1. Existing records are rewritten in place, so
    // their status is 4 and the count is unchanged.
    EXPECT_EQ(doc().records.currentNo, 1);
    EXPECT_EQ(Shown(3), "AAA");
    EXPECT_EQ(Statuses(), std::vector<int>({4, 4, 4}));
    EXPECT_TRUE(WorkFiles().empty());
    EXPECT_EQ(boxes_.count(), 0u) << LastBox();
}

// Digits typed in the hexadecimal bar with the cell editor closed are
// committed before the records change; digits that cannot be committed end
// the command with their message and stay in the bar.
TEST_F(ReplaceValues, AValuePendingInTheHexadecimalBarIsCommittedFirst) {
    Start(3, "", ORG_SEQUENTIAL, VIEW_MODE_TABLE);
    for (int i = 0; i < 2 && !frame().InputHexBar(); ++i) Run(32828);
    ASSERT_TRUE(frame().InputHexBar());
    doc().gridCurrentRecord = 2;
    doc().gridCurrentItem = 1;  // ID
    frame().DataView()->UpdateInputBar();
    editor::ClHexBarEdit* hex = frame().InputHexBar()->Field();
    // The bytes of "0002", the ID of record 2. This confirms that the bar follows the table's
    // current cell before digits are put into it.
    ASSERT_EQ(hex->text(), "30303032");
    // As typed: the digits and the field's mark.
    hex->setText("393939");
    hex->SetModifiedMark(true);
    Run(32823);
    // Six digits are too few for a 4-byte item. The commit fails before the rules dialog is
    // reached, so no parameter file was recorded.
    EXPECT_TRUE(params_.empty());
    EXPECT_EQ(Slots(), std::vector<std::string>({"0:0001N00001", "0:0002N00002", "0:0003N00003"}));
    EXPECT_EQ(hex->text(), "393939");
    EXPECT_EQ(frame().StatusPane(4)->text(), "46002:Insufficient input data. Input 8 characters.");

    hex->setText("39393939");
    replaceResult_ = 2;  // the rules dialog cancelled: only the commit is left
    Run(32823);
    // The dialog was reached this time. It was cancelled, but the commit made before it stays, so
    // record 2 holds 9999 with status 4.
    EXPECT_EQ(params_.size(), 1u);
    EXPECT_EQ(Slots()[1], "4:9999N00002");
}

TEST_F(ReplaceValues, TheTableShowsTheNewValuesOfEveryRecord) {
    Start(3, "", ORG_SEQUENTIAL, VIEW_MODE_TABLE);
    lines_ = {"7,AAA,", "8,BBB,", "9,CCC,"};
    Run(32823);
    ASSERT_EQ(params_.size(), 1u);
    // The held records are read again: their cells show the new values.
    for (int r = 1; r <= 3; ++r) {
        // NAME, the second cell of the table's cell window.
        const editor::ClSellData* cell = doc().records.GetByNo(r)->cells.FindByItemNo(2);
        ASSERT_TRUE(cell && cell->GetDispText()) << r;
        EXPECT_EQ(std::string(cell->GetDispText(), size_t(cell->GetDispLength())),
                  std::string(3, static_cast<char>('A' + r - 1)));
    }
    EXPECT_EQ(doc().records.currentNo, 1);
    EXPECT_EQ(Slots()[2], "4:0009CCC   ");
    EXPECT_TRUE(WorkFiles().empty());
}

// The items named in the result file decide where the table's cursor goes. With ID skipped the
// first generated item is NAME, so the cursor is on 2; with both generated it moves back to 1.
TEST_F(ReplaceValues, TheFirstGeneratedItemBecomesTheCurrentItem) {
    Start(3, "", ORG_SEQUENTIAL, VIEW_MODE_TABLE);
    doc().gridCurrentItem = 2;
    skipped_ = 1;  // ID is left as it is, only NAME generated
    lines_ = {"AAA,", "BBB,", "CCC,"};
    Run(32823);
    ASSERT_EQ(params_.size(), 1u);
    EXPECT_EQ(boxes_.count(), 0u) << LastBox();
    EXPECT_EQ(Slots()[1], "4:0002BBB   ");
    // ID is the table's first label, NAME its second.
    EXPECT_EQ(doc().labels.GetByNo(2)->name, "NAME");
    EXPECT_EQ(doc().gridCurrentItem, 2);
    skipped_ = 0;
    lines_ = {"7,AAA,", "8,BBB,", "9,CCC,"};
    Run(32823);
    EXPECT_EQ(doc().gridCurrentItem, 1);
}

TEST_F(ReplaceValues, TheErrorFileOfARunStays) {
    Start(3);
    lines_ = {"X1,AAA,", "2,BBB,", "3,CCC,"};
    // Declines the viewer. The bad value in record 1 does not stop the run: record 2 still takes
    // its values, and DATA.ERR remains for later.
    boxes_.queue_answer(plat::kIdCancel);
    Run(32823);
    ASSERT_EQ(boxes_.count(), 1u);
    EXPECT_EQ(boxes_.shown()[0].text.substr(0, 6), "20048:");
    EXPECT_EQ(Slots()[1], "4:0002BBB   ");
    EXPECT_NE(edtest::Slurp(dir_ / "DATA.ERR").find("ID"), std::string::npos);
    EXPECT_TRUE(WorkFiles().empty());
}

TEST_F(ReplaceValues, ARunThatEndsEarlyChangesNothingAndLeavesNoFiles) {
    struct Case {
        const char* what;
        int replaceResult, generateResult;
        bool layoutWithoutCodes;
        const char* message;
    };
    const Case cases[] = {
        {"cancelled", 2, 0, false, nullptr},
        {"the dialog failed", -3, 0, false, "20045:"},
        {"the generation failed", 1, -3, false, nullptr},
        {"no item to generate", 1, 0, true, "20050:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        app_.reset();
        app_ = std::make_unique<recbench::CMainApp>();
        app_->programFolder = dir_.str();
        Start(3);
        if (c.layoutWithoutCodes)
            for (int no : {2, 3}) doc().labels.GetByNo(no)->attribute = 'J';
        // Set after Start and before Run. The library hooks from SetUp outlive the app that was
        // just replaced, and they read these members when called.
        replaceResult_ = c.replaceResult;
        result_ = c.generateResult;
        params_.clear();
        boxes_.clear();
        const std::vector<std::string> before = Slots();
        Run(32823);
        EXPECT_EQ(Slots(), before);
        EXPECT_EQ(Statuses(), std::vector<int>({0, 0, 0}));
        EXPECT_TRUE(WorkFiles().empty());
        // The rules dialog is reached in every case but the one without items, so a recorded
        // parameter file is expected exactly there.
        EXPECT_EQ(params_.empty(), c.layoutWithoutCodes);
        if (c.message) {
            ASSERT_EQ(boxes_.count(), 1u);
            EXPECT_EQ(boxes_.shown()[0].text.substr(0, 6), c.message);
        } else {
            EXPECT_EQ(boxes_.count(), 0u);
        }
    }
}

TEST_F(Generated, AFailedGenerationCreatesNothingAndLeavesNoItemList) {
    Start(10);
    result_ = -3;
    const std::vector<std::string> before = Slots();
    // The dialog has already written its item list when the generation fails, so the command has
    // to delete it as well as leave the records alone.
    InsertGenerated(32780, "2");
    EXPECT_EQ(doc().records.Count(), 10);
    EXPECT_EQ(Slots(), before);
    EXPECT_TRUE(ItemLists().empty());
    // Refused by the limit after the dialog wrote it: gone as well.
    itemLists_.clear();
    InsertGenerated(32780, "100000");
    // The limit is checked before the library is called: 10 and 100000 more is over it, and
    // nothing was generated.
    EXPECT_TRUE(itemLists_.empty());
    EXPECT_EQ(LastBox().substr(0, 6), "20038:");
    EXPECT_TRUE(ItemLists().empty());
}

}  // namespace

namespace {

// A fixed-format program whose text starts in column 8, which is why the raw string begins with
// blanks. %BODY% stands at the start of its line, so the inserted text brings its own margin. The
// writing and the reading program share this record layout.
const char* kCobol = R"(       IDENTIFICATION DIVISION.
       PROGRAM-ID. %NAME%.
       ENVIRONMENT DIVISION.
       INPUT-OUTPUT SECTION.
       FILE-CONTROL.
           SELECT F ASSIGN TO "DATA.DAT"
               ORGANIZATION SEQUENTIAL.
       DATA DIVISION.
       FILE SECTION.
       FD F.
       01 R.
           05 RID  PIC 9(4).
           05 NM   PIC X(6).
       WORKING-STORAGE SECTION.
       01 EOF PIC X VALUE 'N'.
       01 I PIC 99.
       PROCEDURE DIVISION.
%BODY%           STOP RUN.
)";

std::string Cobol(const char* name, const char* body) {
    // Both placeholders are 6 characters long, which is the length passed to replace. Each occurs
    // once in the template.
    std::string s = kCobol;
    s.replace(s.find("%NAME%"), 6, name);
    s.replace(s.find("%BODY%"), 6, body);
    return s;
}

TEST_F(RecordCommands, ACobolProgramReadsBackWhatTheCommandsMade) {
    if (!edtest::HaveCobol()) GTEST_SKIP() << "cobc not found";
    ASSERT_TRUE(edtest::RunCobol(dir_.str(), "w", Cobol("W", R"(           OPEN OUTPUT F.
           PERFORM VARYING I FROM 1 BY 1 UNTIL I > 10
             MOVE I TO RID
             STRING "N000" I DELIMITED BY SIZE INTO NM
             WRITE R
           END-PERFORM.
           CLOSE F.
)")));
    const std::string written = edtest::Slurp(dir_ / "DATA.DAT");
    ASSERT_EQ(written, edtest::PlainRecords(10));
    Start(10, written);
    // The steps follow on from each other, so the positions matter: 8 to 10 are deleted and 9
    // restored while the old numbers still hold, and only then do the insertions move records. The
    // count goes from 10 to 15, 16 and 19.
    GoTo(8);
    RunWith(32784, {{1169, "5"}});  // 8 to 10 deleted
    GoTo(9);
    Run(32785);  // 9 restored
    GoTo(3);
    RunWith(32780, {{1169, "5"}});  // five new records at 3
    RunWith(32781, {{1169, "1"}});  // one behind the last
    GoTo(1);
    Type("COPYME");
    RunWith(32783, {{1118, "0"}, {1162, "3"}});  // three copies behind the last
    GoTo(2);
    Type("JUNK");
    ASSERT_EQ(frame().DataView()->RecordEditor()->CommitValue(), 0);
    boxes_.queue_answer(plat::kIdOk);
    Run(32779);  // undone
    // Answers the dialog of the command that saves and closes. View mode NONE afterwards shows
    // that the file was really closed, and if not, the last box is printed.
    plat::qtest::when_modal([](QWidget* dlg) { QMetaObject::invokeMethod(dlg, "accept"); });
    Run(32778);
    ASSERT_EQ(doc().GetViewMode(), VIEW_MODE_NONE) << LastBox();

    ASSERT_TRUE(edtest::RunCobol(dir_.str(), "r", Cobol("R", R"(           OPEN INPUT F.
           PERFORM UNTIL EOF = 'Y'
             READ F AT END MOVE 'Y' TO EOF
             NOT AT END DISPLAY RID "|" NM "|"
             END-READ
           END-PERFORM.
           CLOSE F.
)")));
    // Of the 19 records the old 8 and 10 are marked as deleted and are left out on saving, so 17
    // lines remain: 1 and 2, five new ones, 3 to 7, 9, the appended one and three copies. Record 2
    // shows its old name because JUNK was undone.
    std::string expected = "0001|COPYME|\n0002|N00002|\n";
    for (int i = 0; i < 5; ++i) expected += "0000|      |\n";
    for (int i = 3; i <= 7; ++i)
        expected += "000" + std::to_string(i) + "|N0000" + std::to_string(i) + "|\n";
    expected += "0009|N00009|\n0000|      |\n";
    for (int i = 0; i < 3; ++i) expected += "0001|COPYME|\n";
    EXPECT_EQ(edtest::Slurp(dir_ / "r.out"), expected);
}

}  // namespace

#if RECBENCH_WITH_TESTFILL
#include "testfill/context.h"

namespace {

// The test-data library itself generates the values: the rules are set on
// the format definition the Details button hands over, as its Data
// Generation dialog would (ID from 1 by 1, NAME "AA", "AB", ...), and saved
// in the format-information file; Insert then runs the library's
// generation over the dialog's item list.
TEST_F(RecordCommands, TheLibraryGeneratesTheValuesOfItsRules) {
    if (!std::filesystem::exists(plat::program_folder() + "/testfill.so"))
        GTEST_SKIP() << "testfill.so not built";
    Start(5);
    // Only the dialog for the rules is replaced here; the generation stays the library's own.
    editor::GenerationLibrary::Current().createFormat = [](const std::string& path, QWidget*) {
        testfill::ClColMain rules;
        rules.control_path = path;
        rules.call_mode = 2;
        // The order matters: the control file is read and merged with the format first, so that
        // the columns exist when they are selected. Columns count from 0, ID being 0 and NAME 1.
        EXPECT_EQ(rules.ReadControlFile(), 0);
        EXPECT_GE(rules.MergeFormatFile(), 0);
        rules.SetCurrentColumn(0);
        EXPECT_EQ(rules.SetFormat("%4U", "1", "9999", "1", false, 0), 1);
        rules.SetCurrentColumn(1);
        EXPECT_EQ(rules.SetFormat("%2S", "AA", "AZ", "1", false, 0), 1);
        // The rules have to be in the file before this returns, because the later generation reads
        // them from there.
        EXPECT_GE(rules.fmt.Save(0), 0);
        return 1;
    };
    GoTo(2);
    plat::qtest::when_modal([](QWidget* dlg) {
        plat::qtest::control<QLineEdit>(dlg, 1169)->setText("3");
        plat::qtest::control<QCheckBox>(dlg, 1311)->setChecked(true);
        // The click runs the hook above to its end, so the rules are saved before the dialog is
        // accepted.
        plat::qtest::control<QPushButton>(dlg, 10)->click();
        QMetaObject::invokeMethod(dlg, "accept");
    });
    Run(32780);
    EXPECT_TRUE(plat::qtest::take_unanswered().empty());
    EXPECT_EQ(boxes_.count(), 0u) << LastBox();
    const std::vector<std::string> got = Slots();
    ASSERT_EQ(got.size(), 8u);
    // The first two characters, a one-digit status and the colon, are cut off, so only the
    // generated bytes are compared. ID counts up from 1 and NAME from AA, one step for each of the
    // three new records.
    EXPECT_EQ(got[1].substr(2), "0001AA    ");
    EXPECT_EQ(got[2].substr(2), "0002AB    ");
    EXPECT_EQ(got[3].substr(2), "0003AC    ");
    EXPECT_EQ(got[4], "0:0002N00002");
    EXPECT_EQ(Shown(3), "AA");
    for (const auto& e : std::filesystem::directory_iterator(dir_.str()))
        EXPECT_NE(e.path().extension(), ".PRM2") << e.path();
}

}  // namespace
#endif
