// The Sort, Search and Replace commands on a window over a plain file of
// mixed items: what each hands to the engine and how the view follows.
#include "searchcommands.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>

#include "commands.h"
#include "editor/messages.h"
#include "search_fixture.h"

namespace {

using sstest::Control;

// Drives the commands by number on a shown main frame over thirty mixed records. A test arms a
// handler for the modal window, then emits the command; the handler fills in and closes the
// window, and the test checks what is left. The cells held in memory and the bytes of the work
// file are two copies of the data, so they are checked separately.
class SearchCommands : public sstest::Fixture {
  protected:
    void SetUp() override {
        Fixture::SetUp();
        frame_ = std::make_unique<editor::CMainFrame>();
        commands_ = new recbench::ClCommands(*frame_);
        editor::CMainDoc& doc = frame_->Document();
        Prepare(doc);
        sstest::AddDoubleByteIdentity(doc.Context());
        doc.Context()->messageNumbersOff = 1;
        std::string data;
        const char* names[] = {"delta", "ALPHA", "beta", "alpha", "Gamma"};
        // Record i gets names[i % 5] as NAME and (i * 7) % 11 - 5 as AMT. So ALPHA is in records
        // 1, 6, 11, alpha in 3, 8, 13, and AMT runs from -5 (record 11: 77 % 11 is 0) to 5 (record
        // 3: 21 % 11 is 10). The record numbers expected in the tests follow from this.
        for (int i = 1; i <= 30; ++i)
            data += sstest::MixedRecord(i, (i * 7) % 11 - 5, i, names[i % 5], i % 4, "\x82\xa0",
                                        uint16_t(i));
        OpenIn(doc, 30, 100, sstest::MixedLayout(), data);
        ASSERT_EQ(doc.LoadData(1, 30), 0);
        frame_->CreateInputBar();
        frame_->resize(900, 500);
        frame_->show();
        QApplication::setActiveWindow(frame_.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame_.get()));
        frame_->RefreshViews();
    }
    void TearDown() override {
        // The frame goes before the base fixture is torn down, because its document was prepared
        // by that fixture.
        frame_.reset();
        Fixture::TearDown();
    }
    editor::CMainDoc& doc() { return frame_->Document(); }
    // The tests check results right after this call, so the handler must run inside the emit. When
    // a modal window opens, it returns only once the armed handler has closed it.
    void Command(int id) { emit frame_->command(id); }
    int Item(const char* name) { return doc().labels.FindByName(name)->seqNo; }
    // Reads the cell held in memory, not the work file. A missing record, a missing cell and a
    // cell without text all give an empty string, so an empty result does not tell them apart.
    std::string FrameCell(int record, int item) {
        const editor::ClRecord* rec = doc().records.GetByNo(record);
        const editor::ClSellData* cell = rec ? rec->cells.FindByItemNo(item) : nullptr;
        return cell && cell->GetDispText() ? cell->GetDispText() : "";
    }
    // Replace: every "what" in the item becomes "with", through Replace All
    // answered Yes.
    void ReplaceAllInTheDialog(const char* what, const char* with) {
        // The answer is queued first because the question comes up while the click on Replace All
        // (1265) is still being handled. Cancel (2) then closes the dialog.
        boxes_.queue_answer(plat::kIdYes);
        plat::qtest::when_modal([&](QWidget* w) {
            Control<QComboBox>(w, 1259)->setEditText(what);
            Control<QComboBox>(w, 1261)->setEditText(with);
            Control<QPushButton>(w, 1265)->click();
            Control<QPushButton>(w, 2)->click();
        });
        Command(32821);
    }
    std::string Pane4() { return frame_->StatusPane(4)->text().toStdString(); }
    // The input bar shows the current cell (a value typed there goes to it).
    void ExpectBarOnCurrentCell() {
        const editor::ClInputValueEdit* value = frame_->InputBar()->Value();
        EXPECT_EQ(value->text().toStdString(),
                  FrameCell(doc().gridCurrentRecord, doc().gridCurrentItem));
        EXPECT_EQ(value->recordNo, doc().gridCurrentRecord);
        EXPECT_EQ(value->itemNo, doc().gridCurrentItem);
    }

    std::unique_ptr<editor::CMainFrame> frame_;
    recbench::ClCommands* commands_ = nullptr;
};

TEST_F(SearchCommands, SearchNextPreviousAndNotFound) {
    doc().gridCurrentRecord = 1;
    doc().gridCurrentItem = Item("NAME");
    // Search forward for "alpha" in either case from record 1's NAME.
    plat::qtest::when_modal([&](QWidget* w) {
        EXPECT_EQ(Control<QLineEdit>(w, 1272)->text(), "NAME");
        Control<QComboBox>(w, 1259)->setEditText("alpha");
        Control<QCheckBox>(w, 1262)->setChecked(false);
        Control<QRadioButton>(w, 1267)->setChecked(true);
        Control<QPushButton>(w, 1)->click();
    });
    Command(32809);
    // The first search may stop on the cell it starts from, so the record stays 1. Next goes on
    // after it, to 3 (3 % 5 is 3, alpha) and then 6 (6 % 5 is 1, ALPHA).
    EXPECT_EQ(doc().gridCurrentRecord, 1);  // "ALPHA" of record 1 (names[1])
    EXPECT_EQ(doc().gridCurrentItem, Item("NAME"));
    EXPECT_EQ(doc().search.GetHistory(1), "alpha");
    Command(32817);  // Next
    EXPECT_EQ(doc().gridCurrentRecord, 3);
    ExpectBarOnCurrentCell();
    Command(32817);
    EXPECT_EQ(doc().gridCurrentRecord, 6);
    ExpectBarOnCurrentCell();
    Command(32814);  // Previous
    EXPECT_EQ(doc().gridCurrentRecord, 3);
    // The last match, then Next: the status bar says so and nothing moves.
    doc().gridCurrentRecord = 28;
    // Record 28 is alpha, 29 Gamma and 30 delta, so no match follows. The search does not wrap
    // round to record 1, and a second Next ends the same way.
    Command(32817);
    EXPECT_EQ(doc().gridCurrentRecord, 28);
    Command(32817);
    EXPECT_EQ(doc().gridCurrentRecord, 28);
    EXPECT_EQ(Pane4(), editor::CatalogueText(20042));
    EXPECT_EQ(boxes_.count(), 0u);
}

TEST_F(SearchCommands, TheBackwardButtonSearchesTowardRecordOne) {
    // Record 20 is delta; going down, 19 is Gamma, 18 alpha and 17 beta, while a forward search
    // would reach 22. The result therefore shows which way it went.
    doc().gridCurrentRecord = 20;
    doc().gridCurrentItem = Item("NAME");
    plat::qtest::when_modal([&](QWidget* w) {
        Control<QComboBox>(w, 1259)->setEditText("beta");
        Control<QRadioButton>(w, 1269)->setChecked(true);
        Control<QPushButton>(w, 1)->click();
    });
    Command(32809);
    EXPECT_EQ(doc().gridCurrentRecord, 17);  // names[2] at 2, 7, 12, 17, 22
    EXPECT_EQ(doc().search.GetBackward(1), 1);
}

TEST_F(SearchCommands, ReplaceAllThroughTheDialogRewritesTheWorkFileAndTheHeldCells) {
    doc().gridCurrentItem = Item("NAME");
    ReplaceAllInTheDialog("beta", "BETA");
    // The first box is the question answered Yes, the second the report. Six strings are right
    // because i % 5 is 2 for records 2, 7, 12, 17, 22 and 27.
    ASSERT_EQ(boxes_.count(), 2u);
    EXPECT_EQ(boxes_.shown()[1].text, "Replaced the 6 string(s).");
    EXPECT_EQ(FrameCell(2, Item("NAME")).substr(0, 4), "BETA");
    EXPECT_TRUE(doc().records.GetByNo(7)->status & editor::kStatusUpdate);
    EXPECT_EQ(WorkFile().find("beta"), std::string::npos);
    EXPECT_EQ(doc().search.GetReplaceHistory(1), "BETA");
    ExpectBarOnCurrentCell();
}

// A work file the replace cannot use: the file-access message, then the
// dialog's report of the failure; nothing is read again.
TEST_F(SearchCommands, ReplaceAllOnAWorkFileThatDoesNotOpenShowsTheAccessError) {
    doc().gridCurrentItem = Item("NAME");
    const std::string workFile = doc().workFile.GetWorkFileName();
    // The held records were loaded before the name changes, so there are still cells to compare
    // after the replace has failed.
    doc().workFile.SetWorkFileName(dir_ / "missing.DT1");
    ReplaceAllInTheDialog("beta", "BETA");
    doc().workFile.SetWorkFileName(workFile);
    ASSERT_EQ(boxes_.count(), 3u);
    EXPECT_EQ(boxes_.shown()[1].text,
              "Internal file access error. Data may have been lost.\nExit and re-launch Vesna "
              "Editor.");
    EXPECT_EQ(boxes_.shown()[2].text, "The retrieval process terminated abnormally.");
    EXPECT_EQ(FrameCell(2, Item("NAME")).substr(0, 4), "beta");
}

TEST_F(SearchCommands, SortShowsRecordOneAtTheKeyAndForgetsTheSearch) {
    SetSortLibrary(SORTLIB_PATH);
    // Stands for an earlier search, so that the 0 checked after the sort shows it was cleared.
    doc().search.SetDataKind(1);
    doc().gridCurrentItem = Item("AMT");
    plat::qtest::when_modal([&](QWidget* w) {
        EXPECT_EQ(Control<QLineEdit>(w, 1304)->text(), "AMT");
        Control<QPushButton>(w, 1)->click();
    });
    doc().sortAvailable = 1;  // as the settings give it with the library's version there
    Command(32822);
    EXPECT_EQ(doc().sorted, 1);
    EXPECT_EQ(doc().gridCurrentRecord, 1);
    EXPECT_EQ(doc().gridCurrentItem, Item("AMT"));
    EXPECT_EQ(doc().search.GetDataKind(), 0);
    // Before the sort -5 was in records 11 and 22, and 5 in 3, 14 and 25. Ascending order brings
    // them to the two ends, shown as a sign and five digits.
    EXPECT_EQ(FrameCell(1, Item("AMT")), "-00005");
    EXPECT_EQ(FrameCell(30, Item("AMT")), "+00005");
    ExpectBarOnCurrentCell();
    // Cancel changes nothing.
    doc().search.SetDataKind(1);
    plat::qtest::when_modal([&](QWidget* w) { Control<QPushButton>(w, 2)->click(); });
    Command(32822);
    EXPECT_EQ(doc().search.GetDataKind(), 1);
}

// Unicode Edit through the wideedit window: what it shows and the bytes the
// typed text becomes in the work file.
TEST_F(SearchCommands, UnicodeEditRoundTrips) {
    editor::CMainDoc& d = doc();
    const uint32_t slot = d.workFile.SlotSize();
    // Each record takes one slot of the work file, and its item data starts 20 bytes in: an item
    // at offset 0 of record 2 begins at slot + 20. The file is read afresh on each call, so this
    // sees what the command wrote.
    auto itemBytes = [&](int record, const char* item) {
        const editor::ClLabel& l = *d.labels.FindByName(item);
        return WorkFile().substr(size_t(record - 1) * slot + 20 + size_t(l.byteOffset),
                                 size_t(l.byteLength));
    };
    // Overwrites as many bytes as it is given, so the file keeps its size and the other records
    // their places. ReadRecord then loads the record again; without it the held cell would still
    // have the old value.
    auto put = [&](int record, const char* item, const std::string& bytes) {
        std::string work = WorkFile();
        const editor::ClLabel& l = *d.labels.FindByName(item);
        work.replace(size_t(record - 1) * slot + 20 + size_t(l.byteOffset), bytes.size(), bytes);
        edtest::Spit(dir_ / "WT.DT1", work);
        d.workFile.ReadRecord(uint32_t(record), &d.labels, &d.records);
    };
    // The field written is the whole item after the edit. KANJI takes 4 bytes: typed U+65E5
    // becomes 65 E5, then 30 00 (the wide space) or 00 00 fills the rest, by defaultWord. With
    // endian 1 each pair is stored low byte first. NAME takes 6 bytes of UTF-8: an n and an
    // accented e make 3, so 3 spaces follow.
    struct Case {
        const char* item;
        int endian, defaultWord;
        std::string stored;
        std::u16string shown, typed;
        std::string written;
    } cases[] = {
        {"KANJI", 0, DEFAULT_WORD_SPACES, "\x30\xA2\x30\x42", u"\u30A2\u3042", u"\u65E5",
         std::string("\x65\xE5\x30\x00", 4)},
        {"KANJI", 0, DEFAULT_WORD_NULS, "\x30\xA2\x30\x42", u"\u30A2\u3042", u"\u65E5",
         std::string("\x65\xE5\x00\x00", 4)},
        {"KANJI", 1, DEFAULT_WORD_SPACES, "\xA2\x30\x42\x30", u"\u30A2\u3042", u"\u65E5\u672C",
         "\xE5\x65\x2C\x67"},
        {"NAME", 0, DEFAULT_WORD_SPACES, "h\xC3\xA9llo", u"h\u00E9llo", u"n\u00E9", "n\xC3\xA9   "},
        {"NAME", 0, DEFAULT_WORD_NULS, "h\xC3\xA9llo", u"h\u00E9llo", u"\u00E9\u00E9",
         std::string("\xC3\xA9\xC3\xA9\0\0", 6)},
    };
    d.Context()->InCodeMode = CODE_MODE_UNICODE;  // the command is offered for Unicode files
    // Each case edits its own record, so the update mark checked at the end cannot come from an
    // earlier case.
    int record = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.item) + " " + std::to_string(record));
        d.Context()->Ucs2EndianMode = c.endian;
        d.Context()->DefaultWord = c.defaultWord;
        put(record, c.item, c.stored);
        d.gridCurrentRecord = record;
        d.gridCurrentItem = Item(c.item);
        std::u16string shown;
        plat::qtest::when_modal([&](QWidget* w) {
            auto* edit = w->findChild<QPlainTextEdit*>("text");
            ASSERT_NE(edit, nullptr);
            shown = edit->toPlainText().toStdU16String();
            edit->setPlainText(QString::fromStdU16String(c.typed));
            for (QPushButton* b : w->findChildren<QPushButton*>())
                if (b->text().remove('&') == "OK") b->click();
        });
        Command(32826);
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(itemBytes(record, c.item), c.written);
        EXPECT_TRUE(d.records.GetByNo(record)->status & editor::kStatusUpdate);
        ++record;
    }
    EXPECT_EQ(boxes_.count(), 0u);
}

// A new keyed record is not in the work file until it is placed: the edit
// goes into its cell, bytes and text, with no error, and the work file is
// left alone.
TEST_F(SearchCommands, UnicodeEditOfANewKeyedRecordKeepsTheValueInItsCell) {
    editor::CMainDoc& d = doc();
    d.Context()->InCodeMode = CODE_MODE_UNICODE;
    d.Context()->DefaultWord = DEFAULT_WORD_SPACES;
    for (const int org : {ORG_INDEXED, ORG_RELATIVE}) {
        SCOPED_TRACE(org);
        d.Context()->organization = org;
        // Taken before the record is added, so the comparison at the end covers AddRecord as well
        // as the edit: neither may write to the file.
        const std::string work = WorkFile();
        ASSERT_EQ(d.AddRecord(1), 0);
        const int added = d.records.Count();
        ASSERT_TRUE(d.records.GetByNo(added)->inserted);
        d.gridCurrentRecord = added;
        d.gridCurrentItem = Item("NAME");
        plat::qtest::when_modal([&](QWidget* w) {
            w->findChild<QPlainTextEdit*>("text")->setPlainText("UNI");
            for (QPushButton* b : w->findChildren<QPushButton*>())
                if (b->text().remove('&') == "OK") b->click();
        });
        Command(32826);
        // The streamed text is evaluated only if the check fails, and then there is at least one
        // box for back() to return.
        EXPECT_EQ(boxes_.count(), 0u) << boxes_.shown().back().text;
        const editor::ClSellData* cell =
            d.records.GetByNo(added)->cells.FindByItemNo(Item("NAME"));
        ASSERT_TRUE(cell && cell->GetOrgData());
        // NAME is 6 bytes long, so the cell must hold UNI and three spaces: the value is padded to
        // the item's length even though it stays in memory.
        const int length = d.labels.FindByName("NAME")->byteLength;
        EXPECT_EQ(std::string(cell->GetOrgData(), size_t(length)),
                  "UNI" + std::string(size_t(length) - 3, ' '));
        EXPECT_EQ(FrameCell(added, Item("NAME")).substr(0, 3), "UNI");
        EXPECT_EQ(WorkFile(), work);
        // The position counts from 0, one less than the record number. The added record is taken
        // out and record 1 made current again so that the second organization starts from the same
        // thirty records.
        d.records.Remove(added - 1);
        d.records.SetCurrentNo(1);
        boxes_.clear();
    }
}

TEST_F(SearchCommands, UnicodeEditRefusals) {
    editor::CMainDoc& d = doc();
    d.Context()->InCodeMode = CODE_MODE_UNICODE;
    d.gridCurrentRecord = 1;
    // A numeric item (the menu does not offer it): 20091 in the status bar, no window.
    d.gridCurrentItem = Item("AMT");
    recbench::ClSearchCommands commands(*commands_, *frame_);  // the handlers are its own now
    commands.OnUnicodeEdit();
    EXPECT_EQ(Pane4(), editor::CatalogueText(20091));
    // A character item of 32,000 bytes opens the window; one of 32,001 does not.
    for (int length : {32000, 32001}) {
        SCOPED_TRACE(length);
        auto label = std::make_unique<editor::ClLabel>();
        label->seqNo = d.labels.Count() + 1;
        label->name = "BIG" + std::to_string(length);
        label->attribute = 'B';
        label->byteLength = label->dispLength = length;
        auto cell = std::make_unique<editor::ClSellData>();
        cell->itemNo = label->seqNo;
        cell->SetOrgData(std::string(size_t(length), 'a').data(), length);
        // The number is read before the label is moved into the document's list, because the move
        // leaves the pointer null.
        d.gridCurrentItem = label->seqNo;
        d.labels.Append(std::move(label));
        d.records.GetByNo(1)->cells.Append(std::move(cell));
        // Clears the message left by the refusal of AMT, which would otherwise be taken for this
        // pass's own result.
        frame_->SetPaneText(4, "");
        bool opened = false;
        // Only the accepted length gets a handler. At 32,001 no window opens to use one up, and it
        // could be left over for the View mode step.
        if (length == 32000)
            plat::qtest::when_modal([&](QWidget* w) {
                opened = true;
                qobject_cast<QDialog*>(w)->reject();
            });
        commands.OnUnicodeEdit();
        EXPECT_EQ(opened, length == 32000);
        EXPECT_EQ(Pane4(), length == 32000 ? "" : editor::CatalogueText(20091));
    }
    // Read-only in View mode: the window opens, nothing is written back.
    d.gridCurrentItem = Item("NAME");
    const std::string before = WorkFile();
    d.Context()->EDITMODE = EDIT_MODE_VIEW;
    bool readOnly = false;
    plat::qtest::when_modal([&](QWidget* w) {
        auto* edit = w->findChild<QPlainTextEdit*>("text");
        readOnly = edit->isReadOnly();
        // Setting the text from code works on a read-only editor too, so the window is accepted
        // with a changed text. The unchanged file then shows that View mode stops the write.
        edit->setPlainText("changed");
        qobject_cast<QDialog*>(w)->accept();
    });
    Command(32826);
    EXPECT_TRUE(readOnly);
    EXPECT_TRUE(WorkFile() == before);
    // Without the library: 58101.
    d.Context()->EDITMODE = EDIT_MODE_UPDATE;
    recbench::ClSearchCommands without(*commands_, *frame_);
    without.wideEditName = "nosuchlibrary";
    without.OnUnicodeEdit();
    // The boxes are not cleared in this test, so a count of 1 also shows that the refusals above
    // used the status bar alone.
    ASSERT_EQ(boxes_.count(), 1u);
    EXPECT_EQ(boxes_.shown()[0].text, editor::CatalogueText(58101));
}

}  // namespace

namespace {

// Record format: Unicode Edit commits the typed value first, then a refused
// record length ends it before the window.
TEST_F(SearchCommands, UnicodeEditCommitsTheFieldBeforeTheLengthCheck) {
    doc().Context()->recordFormat = 1;  // variable length: the bar's length is checked
    doc().gridCurrentRecord = 1;
    Command(32799);
    ASSERT_EQ(doc().GetViewMode(), VIEW_MODE_RECORD);
    doc().Context()->InCodeMode = CODE_MODE_UNICODE;
    editor::ClInputEdit* edit = frame_->DataView()->RecordEditor();
    frame_->DataView()->PlaceRecordEditor(Item("NAME"));
    ASSERT_EQ(edit->ItemNo(), Item("NAME"));
    edit->setText("ABCDEF");
    // Must come after setText, which clears the modified mark of a Qt line edit. The mark stands
    // for the user's typing.
    edit->setModified(true);
    ASSERT_TRUE(frame_->RecBar());
    frame_->RecBar()->LengthField()->setText("999");
    boxes_.clear();
    bool opened = false;
    // No window is expected. The handler is there so that one which does open is recorded and
    // rejected instead of blocking the test; the wait after the command lasts longer than its 300.
    plat::qtest::when_modal(
        [&](QWidget* w) {
            opened = true;
            qobject_cast<QDialog*>(w)->reject();
        },
        300);
    Command(32826);
    QTest::qWait(400);
    plat::qtest::take_unanswered();
    EXPECT_FALSE(opened);
    // The refused length does not undo the commit: the typed value is already in the cell.
    EXPECT_EQ(FrameCell(1, Item("NAME")).substr(0, 6), "ABCDEF");
    ASSERT_EQ(boxes_.count(), 1u);
    EXPECT_EQ(boxes_.shown()[0].text, editor::CatalogueText(20034));
}

// Record format: after the sort the record editor stands on record 1's first
// editable item, with no alarm.
TEST_F(SearchCommands, SortInRecordFormatShowsRecordOneWithoutAnAlarm) {
    SetSortLibrary(SORTLIB_PATH);
    doc().gridCurrentRecord = 4;
    doc().gridCurrentItem = Item("AMT");
    Command(32799);
    ASSERT_EQ(doc().GetViewMode(), VIEW_MODE_RECORD);
    plat::qtest::when_modal([&](QWidget* w) {
        // The key is written in, so the test does not depend on which item the dialog proposes in
        // record format.
        Control<QLineEdit>(w, 1304)->setText("AMT");
        Control<QPushButton>(w, 1)->click();
    });
    doc().sortAvailable = 1;
    // Drops any box from the change of view, so the zero checked below is about the sort alone.
    boxes_.clear();
    Command(32822);
    EXPECT_EQ(doc().sorted, 1);
    EXPECT_EQ(boxes_.count(), 0u) << (boxes_.count() ? boxes_.shown()[0].text : "");
    EXPECT_EQ(doc().records.currentNo, 1);
    editor::ClInputEdit* edit = frame_->DataView()->RecordEditor();
    EXPECT_TRUE(edit->isVisible());
    EXPECT_GE(edit->ItemNo(), 1);
    EXPECT_EQ(FrameCell(1, Item("AMT")), "-00005");
}

}  // namespace
