/*
 * Drives a document the way the program does, but with a recording host in place of the window and
 * a queue of answers in place of the message boxes. Fixture texts are written to files, opened,
 * changed through the grid rows or the working layout, saved, and read back as bytes. The view
 * core is built on the document and owns the grid rows the tests edit. Answers must be queued
 * before the call that asks, in the order of the questions. Tests of refusals also look at the
 * disk, the path and the modified flag, since these must stay as they were.
 */
#include "document.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "hvcommon/laycheck.h"
#include "hvcommon/layfile.h"
#include "layout_test_support.h"
#include "resstr.h"
#include "testsupport/layfile_fixtures.h"
#include "testsupport/read_failure.h"
#include "viewcore.h"

namespace hvl {
namespace {

using hvtest::kMulti;
using hvtest::kOldest;
using hvtest::kSingleBody;

// Version 7 is the multi-layout text, versions 0 and 1 share the oldest form, and 2 to 6 are one
// body under a different version line.
std::string Fixture(int version) {
    if (version == 7) return kMulti;
    if (version < 2) {
        char text[1024];
        // kOldest is a format string that takes the version number. The result is cut if it does
        // not fit the buffer.
        std::snprintf(text, sizeof text, kOldest, version);
        return text;
    }
    return "LAYOUT-VER=" + std::to_string(version) + "\n" + kSingleBody;
}

// Records what the document tells the window and answers its request for a path. An empty answer
// plays the user's Cancel.
class RecordingHost : public CHVLDocHost {
  public:
    void SetLayoutList(const std::vector<std::string>& n, int s) override {
        names = n;
        selected = s;
    }
    void SetConditionText(const std::string& text) override { condition = text; }
    bool AskSavePath(const std::string& preset, std::string* path) override {
        ++asked;
        // The preset is recorded before the answer is looked at, so a cancelled dialog counts too.
        presets.push_back(preset);
        if (answer.empty()) return false;
        *path = answer;
        return true;
    }
    std::vector<std::string> names;
    // Stays -1 until the document names a selected layout.
    int selected = -1;
    std::string condition;
    std::string answer;
    int asked = 0;
    std::vector<std::string> presets;  // the file names the dialogs were given
};

class DocumentTest : public hvltest::LayoutTest {
  protected:
    void SetUp() override {
        hvtest::CommonTest::SetUp();
        doc_.SetHost(&host_);
        view_ = std::make_unique<CHVLViewCore>(&doc_);
    }
    void TearDown() override {
        view_.reset();
        hvtest::CommonTest::TearDown();
    }
    // What the common library writes for the multi-layout of a file once its
    // check has completed it (record lengths, settings that do not apply).
    std::string LibraryCopy(const std::string& path) {
        tagMLAYOUT ml{};
        // The checks here are EXPECT because ASSERT can only be used in a function that returns
        // nothing.
        EXPECT_EQ(HVReadLayoutFile(nullptr, path.c_str(), &ml), 0);
        // The check has to come before the write: it fills in values, such as record lengths, that
        // the document's own save writes too.
        EXPECT_EQ(HVCheckMLayout(nullptr, &ml, 1), 0);
        // A file of its own, so that neither the input nor the document's output is overwritten
        // before the comparison.
        std::string out = Path("library.lay");
        EXPECT_EQ(HVWriteLayoutFile(nullptr, out.c_str(), &ml), 0);
        HVFreeMLayout(nullptr, &ml);
        return ReadFile(out);
    }
    CItemRows& Rows() { return view_->Rows(); }

    RecordingHost host_;
    CHVLDoc doc_;
    // Declared after doc_, so it is destroyed first: the view was built on the address of the
    // document.
    std::unique_ptr<CHVLViewCore> view_;
};

TEST_F(DocumentTest, NewGivesOneBlankItemAndNoLayoutName) {
    ASSERT_TRUE(doc_.NewFile());
    EXPECT_EQ(doc_.MultiLayout().count, 1);
    EXPECT_EQ(doc_.MultiLayout().entries[0].layout.itemCount, 1);
    EXPECT_EQ(host_.names, (std::vector<std::string>{"- NONE -"}));
    EXPECT_EQ(host_.condition, "None");
    ASSERT_EQ(Rows().Count(), 1);
    EXPECT_EQ(RowItemText(Rows().Row(0)), std::string(23, '\t'));
    EXPECT_EQ(Rows().Row(0).Text(COL_NUMBER), "1");
    EXPECT_EQ(doc_.GetTitle(), "Untitled");
    EXPECT_FALSE(doc_.IsModified());
}

TEST_F(DocumentTest, OpenOfAMissingPathGivesANewDocumentWithThatPath) {
    std::string path = Path("none.lay");
    // A missing file is no failure: the call returns true after the message, with one blank row
    // and the path kept for the title.
    ASSERT_TRUE(doc_.OpenFile(path));
    EXPECT_EQ(Texts(), (std::vector<std::string>{"File " + path +
                                                 " does not exist.\nNew file will be created."}));
    EXPECT_EQ(doc_.GetPathName(), path);
    EXPECT_EQ(doc_.GetTitle(), "none.lay");
    EXPECT_EQ(Rows().Count(), 1);
}

TEST_F(DocumentTest, ADamagedFileNeverBecomesTheDocumentsFile) {
    // Opened after a good file, so that a path left behind would show.
    WriteFile("good.lay", hvltest::Crlf(kMulti));
    ASSERT_TRUE(doc_.OpenFile(Path("good.lay")));
    // The version line is good and the count is not a number, so the refusal comes from the
    // content and not from an unknown version.
    const std::string damaged = "LAYOUT-VER=7\r\nLAYOUT-COUNT=x\r\n\x01\x02";
    WriteFile("bad.lay", damaged);
    // The call returns true for a refused file as well. What tells the refusal is the message and
    // the empty path, not the result.
    ASSERT_TRUE(doc_.OpenFile(Path("bad.lay")));
    EXPECT_GE(BoxCount(), 1u) << "the refusal is shown";
    EXPECT_EQ(doc_.GetPathName(), "");
    EXPECT_EQ(doc_.GetTitle(), "Untitled");
    EXPECT_FALSE(doc_.IsModified());

    // Save has no file to write to; the closing question asks for a name
    // (cancelled here). The file is left alone.
    doc_.SetModifiedFlag();
    // The layout is marked as changed, so the missing path alone keeps Save disabled.
    EXPECT_FALSE(view_->CanSave());
    EXPECT_FALSE(view_->OnFileSave());
    EXPECT_EQ(host_.asked, 0);
    EXPECT_TRUE(doc_.IsModified());
    presenter_.queue_answer(plat::kIdYes);
    // Yes leads to the file dialog, and the host's empty answer cancels it. False tells the caller
    // not to close.
    EXPECT_FALSE(doc_.SaveModified());
    EXPECT_EQ(presenter_.shown().back().text, "Save changes to Untitled?");
    EXPECT_EQ(host_.asked, 1);
    EXPECT_EQ(ReadFile(Path("bad.lay")), damaged);
}

// A file whose read fails part way (an I/O error) is refused as a damaged
// one is, with the file error shown, never opened as a shorter layout.
TEST_F(DocumentTest, AFileThatCannotBeReadNeverBecomesTheDocumentsFile) {
    WriteFile("good.lay", hvltest::Crlf(kMulti));
    // Read before the fault is set. The size gives the place where reading breaks off, and the
    // bytes show later that the file was not touched.
    const std::string bytes = ReadFile(Path("good.lay"));
    {
        // The fault lasts as long as this object, which is why the block ends before the file is
        // read and opened again.
        auto fail = testsupport::FailReads::FromByte(static_cast<std::int64_t>(bytes.size() / 2),
                                                     "good.lay");
        ASSERT_TRUE(doc_.OpenFile(Path("good.lay")));
        EXPECT_GT(fail.Failed(), 0) << "the read fault fired";
    }
    ASSERT_GE(BoxCount(), 1u) << "the refusal is shown";
    // Half a layout could also be refused for its content, so the text must name the I/O error.
    EXPECT_NE(presenter_.shown().back().text.find("File I/O error"), std::string::npos)
        << "the file error, not some other reason: " << presenter_.shown().back().text;
    EXPECT_EQ(doc_.GetPathName(), "");
    EXPECT_EQ(doc_.GetTitle(), "Untitled");
    EXPECT_EQ(ReadFile(Path("good.lay")), bytes);
    ASSERT_TRUE(doc_.OpenFile(Path("good.lay")));
    EXPECT_EQ(doc_.GetPathName(), Path("good.lay")) << "and opened once the disk reads";
}

TEST_F(DocumentTest, OpenAndSaveOfEveryFixtureWritesWhatTheLibraryWrites) {
    for (int version = 0; version <= 7; ++version) {
        SCOPED_TRACE(version);
        WriteFile("in.lay", hvltest::Crlf(Fixture(version)));
        ASSERT_TRUE(doc_.OpenFile(Path("in.lay")));
        ASSERT_GT(Rows().Count(), 0);
        std::string out = Path("out.lay");
        ASSERT_TRUE(doc_.OnSaveDocument(out)) << LastText();
        // The save went to another path, so in.lay still holds the fixture and the library starts
        // from the same bytes.
        EXPECT_EQ(ReadFile(out), LibraryCopy(Path("in.lay")));
        EXPECT_FALSE(doc_.IsModified());
        // A save moves the document to the new path. The next round opens in.lay again, so the
        // rounds do not depend on each other.
        EXPECT_EQ(doc_.GetPathName(), out);
    }
    // Counted after the last round: no version from 0 to 7 may bring up a message when opened or
    // saved.
    EXPECT_EQ(presenter_.count(), 0u) << LastText();
}

TEST_F(DocumentTest, OldFormatSaveWritesTheShownLayoutOnly) {
    WriteFile("m.lay", hvltest::Crlf(kMulti));
    ASSERT_TRUE(doc_.OpenFile(Path("m.lay")));
    doc_.SetModifiedFlag();
    ASSERT_TRUE(doc_.OnSaveOldDocument(Path("old.lay"))) << LastText();
    std::string old = ReadFile(Path("old.lay"));
    // Searching backwards from position 0 can match only at the start, so this tests the first
    // line of the file.
    EXPECT_EQ(old.rfind("LAYOUT-VER=6\r\n", 0), 0u);
    EXPECT_NE(old.find("ITEM=1;QTY,"), std::string::npos);
    // ALL is the item of the second layout. Its absence shows that only the first, shown layout
    // was written.
    EXPECT_EQ(old.find("ALL"), std::string::npos);
    // Writing the old format is an export: it clears no modified flag and does not move the
    // document to the new file, so the changes can still be saved in full.
    EXPECT_TRUE(doc_.IsModified());
    EXPECT_EQ(doc_.GetPathName(), Path("m.lay"));
}

TEST_F(DocumentTest, LayoutNamesAndConditions) {
    WriteFile("m.lay", hvltest::Crlf(kMulti));
    ASSERT_TRUE(doc_.OpenFile(Path("m.lay")));
    EXPECT_EQ(host_.names, (std::vector<std::string>{"FIRST", "SECOND"}));
    // The text ends in a blank after the dash because this condition has a minimum of 01 and no
    // maximum.
    EXPECT_EQ(host_.condition, "Equal Pos=1 : Length=2  Comp 01 - ");
    tagMLAYOUTITEM entry{};
    entry.condKind = HV_COND_NOT;
    entry.condPosition = 3;
    entry.condLength = 4;
    std::strcpy(entry.minimum, "A");
    std::strcpy(entry.maximum, "B");
    // "Not" is padded to the width of "Equal", so the positions line up.
    EXPECT_EQ(CHVLDoc::MakeConditionSetting(&entry), "Not   Pos=3 : Length=4  Comp A - B");
    entry.condKind = HV_COND_OTHER;
    EXPECT_EQ(CHVLDoc::MakeConditionSetting(&entry), "OTHER");
    entry.condKind = 9;
    // A kind outside the known ones gives an empty text and does not fall back to another kind.
    EXPECT_EQ(CHVLDoc::MakeConditionSetting(&entry), "");

    // Layouts without names are listed as "- NONE -" each.
    std::string text = kMulti;
    for (const char* name : {"FIRST", "SECOND"}) {
        // 13 is the length of "MLAYOUT-NAME=", so for FIRST 18 characters are replaced and the
        // line keeps its key with no value.
        text.replace(text.find(std::string("MLAYOUT-NAME=") + name), 13 + std::strlen(name),
                     "MLAYOUT-NAME=");
    }
    WriteFile("n.lay", hvltest::Crlf(text));
    ASSERT_TRUE(doc_.OpenFile(Path("n.lay")));
    EXPECT_EQ(host_.names, (std::vector<std::string>{"- NONE -", "- NONE -"}));
}

TEST_F(DocumentTest, StoringALayoutSharesOnlyTheLayoutWideSettings) {
    WriteFile("m.lay", hvltest::Crlf(kMulti));
    ASSERT_TRUE(doc_.OpenFile(Path("m.lay")));
    // Loads the second layout (index 1) into the working layout. The changes below reach the
    // entries only when LayoutToMultiLayout stores them.
    ASSERT_EQ(doc_.MultiLayoutToLayout(nullptr, 1), 0);
    tagLAYOUT& work = doc_.WorkingLayout();
    std::strcpy(work.recordName, "NEWREC");
    work.outNullDisplay = 1;
    work.inRecLength = 99;
    ASSERT_EQ(doc_.LayoutToMultiLayout(nullptr, 1), 0);
    const tagMLAYOUT& ml = doc_.MultiLayout();
    EXPECT_STREQ(ml.entries[0].layout.recordName, "NEWREC");
    EXPECT_EQ(ml.entries[0].layout.outNullDisplay, 1);
    // The record length belongs to one layout: the first keeps 40 while the second takes 99. The
    // record name and the NULL display setting reach the first entry although the second was
    // stored.
    EXPECT_EQ(ml.entries[0].layout.inRecLength, 40);
    EXPECT_EQ(ml.entries[1].layout.inRecLength, 99);
}

TEST_F(DocumentTest, SaveOfAnEmptyGridFailsAndKeepsTheChanges) {
    ASSERT_TRUE(doc_.NewFile());
    // Only the grid is emptied. The save must go by the rows, not by the blank item the new
    // document was made with.
    Rows().Clear();
    doc_.SetModifiedFlag();
    EXPECT_FALSE(doc_.OnSaveDocument(Path("x.lay")));
    EXPECT_EQ(LastText(), LoadResString(IDS_NO_ITEM_DEFINITION));
    EXPECT_TRUE(doc_.IsModified());
    // The refusal has to come before the file is created, or an empty file would be left behind.
    EXPECT_FALSE(std::filesystem::exists(Path("x.lay")));
}

// Save writes a layout to its own file: it is disabled, and does nothing,
// on an untitled layout, changed or not. Once a name is given (Save As
// saves under it) Save is enabled with the next change and writes there.
TEST_F(DocumentTest, SaveNeedsTheLayoutsOwnFile) {
    ASSERT_TRUE(doc_.NewFile());
    EXPECT_FALSE(view_->CanSave());
    // The item would pass the check, so a refusal below cannot be blamed on its content.
    hvltest::FillAcceptedItem(Rows().Row(0));
    doc_.SetModifiedFlag();
    EXPECT_FALSE(view_->CanSave());
    // A path stands ready, so if Save did open the dialog, a file would appear and the count of
    // dialogs would not be 0.
    host_.answer = Path("named.lay");
    EXPECT_FALSE(view_->OnFileSave());
    EXPECT_EQ(host_.asked, 0);
    EXPECT_EQ(BoxCount(), 0u) << LastText();
    EXPECT_TRUE(doc_.IsModified());
    EXPECT_FALSE(std::filesystem::exists(Path("named.lay")));

    ASSERT_TRUE(doc_.OnSaveDocument(Path("named.lay"))) << LastText();
    EXPECT_EQ(doc_.GetPathName(), Path("named.lay"));
    EXPECT_EQ(doc_.GetTitle(), "named.lay");
    // The path is there now, but nothing has changed since the save, and Save needs both.
    EXPECT_FALSE(view_->CanSave());
    Rows().Row(0).SetText(COL_NAME, "RENAMED");
    doc_.SetModifiedFlag();
    EXPECT_TRUE(view_->CanSave());
    EXPECT_TRUE(view_->OnFileSave()) << LastText();
    EXPECT_EQ(host_.asked, 0);
    EXPECT_FALSE(doc_.IsModified());
    EXPECT_NE(ReadFile(Path("named.lay")).find("RENAMED"), std::string::npos);
    EXPECT_FALSE(view_->CanSave());
}

TEST_F(DocumentTest, SaveOfAVanishedFileIsRefused) {
    WriteFile("v.lay", hvltest::Crlf(kMulti));
    ASSERT_TRUE(doc_.OpenFile(Path("v.lay")));
    doc_.SetModifiedFlag();
    // Enabling goes by the path and the modified flag, not by the disk, so Save stays enabled
    // after the file has gone. OnFileSave looks for the file itself and refuses.
    EXPECT_TRUE(view_->CanSave());
    std::filesystem::remove(Path("v.lay"));
    EXPECT_FALSE(view_->OnFileSave());
    EXPECT_EQ(LastText(), "File " + Path("v.lay") + " does not exist.");
    EXPECT_FALSE(std::filesystem::exists(Path("v.lay")));
}

TEST_F(DocumentTest, SaveModifiedStopsClosingWhenTheSaveFailsOrIsCancelled) {
    ASSERT_TRUE(doc_.NewFile());
    // An item the check refuses: input X without an output attribute.
    Rows().Row(0).SetText(COL_LEVEL, "0");
    Rows().Row(0).SetText(COL_NAME, "A");
    Rows().Row(0).SetText(COL_IN_ATTR, "X");
    // The offsets from the attribute column are 1 for sign, 2 for position and 3 for length, so
    // this is position 1 and length 1.
    Rows().Row(0).SetText(COL_IN_ATTR + 2, "1");
    Rows().Row(0).SetText(COL_IN_ATTR + 3, "1");
    doc_.SetModifiedFlag();

    // Cancel in the file dialog.
    presenter_.queue_answer(plat::kIdYes);
    EXPECT_FALSE(doc_.SaveModified());
    EXPECT_EQ(host_.asked, 1);
    EXPECT_TRUE(doc_.IsModified());

    // A path given, but the check's question is answered No.
    host_.answer = Path("bad.lay");
    presenter_.queue_answer(plat::kIdYes);
    // The answers are used in turn: Yes goes to the question about saving, No to the one the check
    // raises about the bad item.
    presenter_.queue_answer(plat::kIdNo);
    EXPECT_FALSE(doc_.SaveModified());
    EXPECT_TRUE(doc_.IsModified());
    EXPECT_FALSE(std::filesystem::exists(Path("bad.lay")));

    // Cancel in the prompt; No closes without saving.
    presenter_.queue_answer(plat::kIdCancel);
    EXPECT_FALSE(doc_.SaveModified());
    presenter_.queue_answer(plat::kIdNo);
    // True means that closing may go on. No gives it without a save, while Cancel gives false.
    EXPECT_TRUE(doc_.SaveModified());
    EXPECT_EQ(presenter_.shown().front().text, "Save changes to Untitled?");
    EXPECT_EQ(presenter_.shown().front().caption, "Vesna Converter");
}

// The closing question's dialog for a file that has gone starts in the
// last-used folder with no name of its own (the gone file's folder is not
// where the user saves), and the chosen name is saved.
TEST_F(DocumentTest, SaveModifiedOfAGoneFileAsksInTheLastUsedFolder) {
    WriteFile("gone.lay", hvltest::Crlf(kMulti));
    ASSERT_TRUE(doc_.OpenFile(Path("gone.lay")));
    // Removed while the document still holds its path, so the document has a name but no file.
    std::filesystem::remove(Path("gone.lay"));
    doc_.SetModifiedFlag();
    host_.answer = Path("kept.lay");
    presenter_.queue_answer(plat::kIdYes);
    EXPECT_TRUE(doc_.SaveModified()) << LastText();
    EXPECT_EQ(host_.presets, (std::vector<std::string>{""}));
    EXPECT_TRUE(std::filesystem::exists(Path("kept.lay")));
    EXPECT_FALSE(std::filesystem::exists(Path("gone.lay")));
}

TEST_F(DocumentTest, SaveModifiedWritesAValidDocument) {
    ASSERT_TRUE(doc_.NewFile());
    hvltest::FillAcceptedItem(Rows().Row(0));
    doc_.SetModifiedFlag();
    host_.answer = Path("good.lay");
    presenter_.queue_answer(plat::kIdYes);
    EXPECT_TRUE(doc_.SaveModified()) << LastText();
    EXPECT_FALSE(doc_.IsModified());
    EXPECT_NE(ReadFile(Path("good.lay")).find("ITEM=0;A,X;;1;3;"), std::string::npos);
    // A save made from the closing question adopts the chosen path, as any other save does.
    EXPECT_EQ(doc_.GetPathName(), Path("good.lay"));
}

// Insert and Add whose new entry the library cannot make (memory ran out)
// make no entry and leave every layout as it was; the condition dialog, which
// would read and write the entry, is not run.
TEST_F(DocumentTest, InsertOrAddTheLibraryCannotMakeChangesNoLayout) {
    struct Host : RecordingHost {
        // Hands back the index last set, so the view finds a selected layout without a window.
        int LayoutSelection() override { return selected; }
    } host;
    struct View : CHVLViewCore {
        using CHVLViewCore::CHVLViewCore;
        // Counts the call and accepts the dialog, so if it were run, the insertion would go on and
        // the count would show it.
        bool RunLayoutCondDlg(LayoutCondRequest*) override { return ++shown, true; }
        int shown = 0;
    };
    // The fixture's view goes first, so that only the local one works on the document.
    view_.reset();
    doc_.SetHost(&host);
    View view(&doc_);
    WriteFile("m.lay", hvltest::Crlf(kMulti));
    ASSERT_TRUE(doc_.OpenFile(Path("m.lay")));
    // Puts the count and each layout's name, condition kind, minimum, item count and item names
    // into one text, so one comparison covers them all. "[FIRST 1 01 4 CODE" reads as kind 1,
    // minimum 01, four items, the first named CODE.
    auto layouts = [this] {
        const tagMLAYOUT& ml = doc_.MultiLayout();
        std::string text = std::to_string(ml.count);
        for (int i = 0; i < ml.count; ++i) {
            const tagMLAYOUTITEM& e = ml.entries[i];
            text += std::string(" [") + e.name + " " + std::to_string(e.condKind) + " " +
                    e.minimum + " " + std::to_string(e.layout.itemCount);
            for (int k = 0; k < e.layout.itemCount; ++k)
                text += std::string(" ") + e.layout.items[k].name;
            text += "]";
        }
        return text;
    };
    const std::string before = layouts();
    ASSERT_EQ(before, "2 [FIRST 1 01 4 CODE GRP AMT QTY] [SECOND 2 01 1 ALL]");
    CHVLViewCore::SetInsertEntry(
        [](void*, tagMLAYOUT*, const tagMLAYOUTITEM*, int32_t) { return -1; });
    for (int selection : {0, 1}) {
        // Both layouts are tried with insert and with add, four cases in all, each starting from
        // unchanged layouts.
        for (bool after : {false, true}) {
            SCOPED_TRACE(std::to_string(selection) + (after ? " add" : " insert"));
            host.selected = selection;
            view.OnLayoutSelChange(selection);  // the grid shows that layout
            view.OnInsertLayout(after);
            EXPECT_EQ(layouts(), before);
            EXPECT_EQ(host.selected, selection);
            EXPECT_EQ(view.CurrentLayoutIndex(), selection);
            EXPECT_FALSE(view.LayoutInserted());
        }
    }
    // The function is set on the class and not on this view, so it would reach other tests in the
    // same process if it stayed.
    CHVLViewCore::SetInsertEntry(nullptr);
    EXPECT_EQ(view.shown, 0);
}

}  // namespace
}  // namespace hvl
