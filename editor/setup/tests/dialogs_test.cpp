// The setup dialogs offscreen, driven by their control ids: the progress
// window, Key Information Setup (key texts and their messages as a table)
// and Data File Setup (its checks, the key dialog, an analysis and what OK
// and Cancel leave behind). With ORVANE_SHOT_DIR set, each dialog is saved
// as a picture there.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <cstdlib>

#include "analysis_support.h"
#include "areakeep/areakeep.h"
#include "datasetupdlg.h"
#include "keysetupdlg.h"
#include "platform/qt_filedialog.h"
#include "platform/qt_test_support.h"
#include "platform/qt_text.h"
#include "progressdlg.h"

namespace {

using namespace edsetup_test;
using plat::qtest::control;

// Does nothing unless the variable is set, so normal runs write no files. The result of save is
// ignored: a missing folder loses the picture but fails no test.
void Shoot(QWidget* w, const char* name) {
    if (const char* folder = std::getenv("ORVANE_SHOT_DIR"))
        w->grab().save(QString::fromUtf8(folder) + "/edsetup-" + name + ".png");
}

TEST(ProgressWindow, KindsAndPlacement) {
    // Qt needs its application object before the first widget is made.
    plat::qtest::application();
    QWidget owner;
    owner.setGeometry(100, 100, 600, 400);
    editor::ClProgressDlg progress(&owner);
    // An unknown kind before any valid one leaves the text empty; further down, -1 after kind 2
    // must leave the text of kind 2 in place.
    progress.SetMessage(4);
    EXPECT_EQ(progress.Message(), "");
    const char* texts[] = {"Extracting data.", "Updating data.", "Analyzing now.", "Sorting ..."};
    for (int kind = 0; kind < 4; ++kind) {
        progress.SetMessage(kind);
        EXPECT_EQ(progress.Message(), texts[kind]);
    }
    progress.SetMessage(2);
    progress.SetMessage(-1);
    // Shown without blocking, so the test goes on and can inspect the window.
    progress.ShowOver(&owner);
    EXPECT_EQ(control<QLabel>(&progress, 1237)->text(), "Analyzing now.");
    EXPECT_TRUE(progress.isVisible());
    EXPECT_FALSE(progress.isModal());
    // The centres may differ by a pixel in each direction, because halving an odd width or height
    // rounds.
    EXPECT_LE(
        (progress.frameGeometry().center() - owner.frameGeometry().center()).manhattanLength(), 2);
    Shoot(&progress, "progress");
}

// Needs no installation on disk. Message boxes go to the scripted presenter, which records them
// instead of waiting for a user.
class KeyDialog : public ::testing::Test {
  protected:
    void SetUp() override {
        plat::qtest::application();
        plat::set_message_presenter(&boxes);
    }
    // boxes dies with the fixture, so the global presenter must not go on pointing at it.
    void TearDown() override { plat::set_message_presenter(nullptr); }
    editor::CMainDoc doc;
    plat::ScriptedMessagePresenter boxes;
};

// Typed positions count from 1 and stored ones from 0, so "10,2" becomes 9 and 2. In the expected
// flags 0x10 marks a key with duplicates, 0x20 a part followed by another part of the same key,
// and 0x01 an entry that is not the last. The first part of "1,4/10,2" has all three, 0x31; its
// second part has 0x11.
TEST_F(KeyDialog, KeyTextsBecomeKeyParts) {
    struct Row {
        const char* keys[5];
        bool duplicates[5];
        std::vector<std::array<int, 3>> entries;  // offset, length, flags
    };
    const Row rows[] = {
        {{"1,8", "", "", "", ""}, {}, {{0, 8, 0x00}}},
        {{"1,4/10,2", "20,6", "", "", ""},
         {true, false},
         {{0, 4, 0x31}, {9, 2, 0x11}, {19, 6, 0x00}}},
        {{"1,2", "3,1", "", "", "5,5/11,1"},
         {false, false, false, false, true},
         {{0, 2, 0x01}, {2, 1, 0x01}, {4, 5, 0x31}, {10, 1, 0x10}}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.keys[0]);
        editor::ClKeySetupDlg dialog(doc.Context());
        // The limits are set before OnInitDialog, as a caller would do it, and all keys in the
        // table end within 100.
        dialog.maxRecordLength = 100;
        dialog.OnInitDialog();
        for (int k = 0; k < 5; ++k) {
            // Index 0 is the primary key and 1 to 4 are the secondary keys. The ids are not
            // consecutive, so both arrays must keep the same key order.
            static const int edits[] = {1106, 1109, 1111, 1112, 1049};
            static const int boxesIds[] = {1107, 1110, 1046, 1048, 1050};
            control<QLineEdit>(&dialog, edits[k])->setText(r.keys[k]);
            control<QCheckBox>(&dialog, boxesIds[k])->setChecked(r.duplicates[k]);
        }
        control<QPushButton>(&dialog, 1)->click();
        // On failure the first message box is printed, which tells which check refused the keys.
        ASSERT_EQ(dialog.result(), QDialog::Accepted)
            << (boxes.count() ? boxes.shown()[0].text : "");
        ASSERT_EQ(dialog.keyCount, static_cast<int>(r.entries.size()));
        for (size_t i = 0; i < r.entries.size(); ++i) {
            EXPECT_EQ(dialog.keyArea[i].position, r.entries[i][0]);
            EXPECT_EQ(dialog.keyArea[i].length, r.entries[i][1]);
            EXPECT_EQ(dialog.keyArea[i].flags, r.entries[i][2]);
        }
        // The area shown again gives the same texts, empty keys left out.
        editor::ClKeySetupDlg again(doc.Context());
        // Both dialogs now point at one area. The handle is not passed on, and the area is
        // released once at the end of the loop, through the first dialog.
        again.keyArea = dialog.keyArea;
        again.keyCount = dialog.keyCount;
        again.OnInitDialog();
        std::vector<std::string> typed, shown;
        // Gaps are left out on both sides: keys 1, 2 and 5 of the last row are compared as three
        // texts, whatever line the second dialog shows them on.
        for (int k = 0; k < 5; ++k) {
            if (r.keys[k][0]) typed.push_back(r.keys[k]);
            if (!again.keys.text[k].empty()) shown.push_back(again.keys.text[k]);
        }
        EXPECT_EQ(shown, typed);
        if (r.keys[4][0]) Shoot(&again, "keysetup");
        LKFreeArea(dialog.keyHandle, dialog.keyArea);
    }
}

// Each row must give exactly one box, so the first failing check ends OK. The numbers tell the
// cases apart, and the heading line tells which key was at fault.
TEST_F(KeyDialog, MessagesInTheirOrder) {
    struct Row {
        const char* primary;
        const char* secondary;  // secondary key 1
        bool duplicate1;        // its duplicate box
        const char* message;    // the start of the box's text
    };
    // The limit is 300 except for "96,6", which would cover bytes 96 to 101 of a 100-byte record.
    // "1,200/201,55" ends at 255, well inside 300, so it fails on the total of 255 key bytes and
    // not on its position.
    const Row rows[] = {
        {"", "", false, "43001:"},
        {"0,5", "", false, "Setting a Primary Key\n43004:"},
        {"5,", "", false, "Setting a Primary Key\n43003:"},
        {",5", "", false, "Setting a Primary Key\n43002:"},
        {"1,2,3", "", false, "Setting a Primary Key\n43019:"},
        {"1,2a", "", false, "Setting a Primary Key\n43020:"},
        {"1;2", "", false, "Setting a Primary Key\n43017:"},
        {"12", "", false, "Setting a Primary Key\n43017:"},
        {"/1,2", "", false, "Setting a Primary Key\n43018:"},
        {"1,2/", "", false, "Setting a Primary Key\n43018:"},
        {"1,0", "", false, "Setting a Primary Key\n43005:"},
        {"96,6", "", false, "43012:"},
        // Numbers past every integer type still end past the record.
        {"99999999999999999999,2", "", false, "43012:"},
        {"9223372036854775807,2", "", false, "43012:"},
        {"1,99999999999999999999", "", false, "43012:"},
        {"1,200/201,55", "", false, "43011:"},
        {"1,2", "1,200/201,55", false, "43013:"},
        {"1,2", "x", false, "Setting a Secondary Key 1\n43017:"},
        {"1,2", "", true, "43021:"},
        {"0,5", "x", true, "Setting a Primary Key\n43004:"},  // the primary key first
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.primary) + " | " + r.secondary);
        boxes.clear();
        editor::ClKeySetupDlg dialog(doc.Context());
        dialog.maxRecordLength = 300;
        if (std::string(r.primary) == "96,6") dialog.maxRecordLength = 100;
        dialog.OnInitDialog();
        control<QLineEdit>(&dialog, 1106)->setText(r.primary);
        control<QLineEdit>(&dialog, 1109)->setText(r.secondary);
        control<QCheckBox>(&dialog, 1110)->setChecked(r.duplicate1);
        control<QPushButton>(&dialog, 1)->click();
        EXPECT_NE(dialog.result(), QDialog::Accepted);
        // A refused dialog hands out no key area, so there is nothing to free in this loop.
        EXPECT_EQ(dialog.keyArea, nullptr);
        ASSERT_EQ(boxes.count(), 1u);
        // rfind with position 0 tests whether the text starts with the message; it does not search
        // further.
        EXPECT_EQ(boxes.shown()[0].text.rfind(r.message, 0), 0u) << boxes.shown()[0].text;
    }
    // 254 bytes in all pass; 95,6 ends at 100.
    editor::ClKeySetupDlg dialog(doc.Context());
    dialog.maxRecordLength = 300;
    dialog.OnInitDialog();
    control<QLineEdit>(&dialog, 1106)->setText("1,200/201,54");
    control<QLineEdit>(&dialog, 1109)->setText("95,6");
    control<QPushButton>(&dialog, 1)->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    LKFreeArea(dialog.keyHandle, dialog.keyArea);
}

// "45,10" ends at byte 54 and "1,60" at byte 60. Both lie past the minimum of 50, but there is one
// box, and the minimum goes straight to the larger end. The message does not stop OK.
TEST_F(KeyDialog, VariableLengthRaisesTheMinimumOnce) {
    boxes.clear();
    editor::ClKeySetupDlg dialog(doc.Context());
    dialog.maxRecordLength = 100;
    dialog.minRecordLength = 50;
    dialog.variableLength = 1;
    dialog.OnInitDialog();
    control<QLineEdit>(&dialog, 1106)->setText("45,10");
    control<QLineEdit>(&dialog, 1109)->setText("1,60");
    control<QPushButton>(&dialog, 1)->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.minRecordLength, 60);
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.shown()[0].text.substr(0, 6), "43022:");
    LKFreeArea(dialog.keyHandle, dialog.keyArea);
}

// Stands in for the dialog's caller, which owns a test case block in a handle-based area. OK may
// replace that block, so a test that accepts the dialog must copy callerBlock and callerHandle
// back into the fixture before it ends.
class SetupDialog : public Installation {
  protected:
    void SetUp() override {
        Installation::SetUp();
        plat::qtest::application();
        // Makes the Unicode entry available in the code list; the test of that entry sets it back
        // to 0.
        ctx->runTimeV60 = 1;
        caller = static_cast<editor::LFTestcaseInfo*>(
            LKGetArea(static_cast<int32_t>(sizeof(editor::LFTestcaseInfo)), &callerHandle));
        // The area is cleared so that names are empty and there is no key table until a test sets
        // them.
        std::memset(static_cast<void*>(caller), 0, sizeof *caller);
        std::strcpy(caller->secondName, "DATA.DAT");
    }
    void TearDown() override {
        // Frees whichever block the fixture holds by now. After an accepted OK that has to be the
        // new one.
        if (caller) LKFreeArea(callerHandle, caller);
        Installation::TearDown();
    }
    // A dialog over the caller's block, initialised.
    std::unique_ptr<editor::ClDataSetupDlg> Open(int newFile = 1) {
        auto d = std::make_unique<editor::ClDataSetupDlg>(&doc);
        d->callerBlock = caller;
        d->callerHandle = callerHandle;
        d->dataPath = (dir / "DATA.DAT").string();
        d->infoPath = (dir / "cases" / "DATA.RDC").string();
        d->dataName = "DATA.DAT";
        d->newFile = newFile;
        // host.chosen is read when the dialog asks, not when it is opened, so a test can change
        // the file between two analyses.
        d->chooseFile = [this](const std::string&, const std::string&, const std::string&) {
            return host.chosen;
        };
        EXPECT_EQ(d->OnInitDialog(), 1);
        return d;
    }
    // A layout-definition source of one item of length bytes, analysed.
    void Analyse(editor::ClDataSetupDlg* d, int length) {
        ctx->analysisOptions->CopyFileType = 3;
        WriteAll(
            dir / "src" / "L.lay",
            "LAYOUT-VER=6\r\nIN-DTYPE=DATA\r\nOUT-DTYPE=DATA\r\nITEM-COUNT=1\r\nITEM=0;A,X;;1;" +
                std::to_string(length) + ";0;0;,X;;1;" + std::to_string(length) +
                ";0;0;,;;;;,;,,\r\n");
        host.chosen = (dir / "src" / "L.lay").string();
        control<QPushButton>(d, 1035)->click();
    }
    void Click(editor::ClDataSetupDlg* d, int id) { control<QPushButton>(d, id)->click(); }
    void Choose(editor::ClDataSetupDlg* d, int id, int index) {
        auto* list = control<QComboBox>(d, id);
        // Setting the index from code does not send activated, which Qt keeps for a choice by the
        // user, so the signal is sent by hand for the dialog to react.
        list->setCurrentIndex(index);
        emit list->activated(index);
    }
    void Type(editor::ClDataSetupDlg* d, int id, const char* text) {
        control<QLineEdit>(d, id)->setText(text);
    }
    // Gives an empty text when there was no box, so a missing message shows up as a failed
    // comparison.
    std::string FirstBox() const { return boxes.count() ? boxes.shown()[0].text : ""; }

    editor::LFTestcaseInfo* caller = nullptr;
    int32_t callerHandle = 0;
};

// The minimum can be edited when two conditions meet, indexed organisation and variable form; they
// are tried singly and together. The key button depends on the organisation alone.
TEST_F(SetupDialog, MinimumAndKeyControlsFollowOrganisationAndForm) {
    auto d = Open();
    EXPECT_EQ(control<QLineEdit>(d.get(), 1346)->text(), "0");
    EXPECT_FALSE(control<QLineEdit>(d.get(), 1346)->isEnabled());
    EXPECT_FALSE(control<QPushButton>(d.get(), 1067)->isEnabled());
    control<QRadioButton>(d.get(), 1343)->click();
    EXPECT_FALSE(control<QLineEdit>(d.get(), 1346)->isEnabled());  // not indexed
    Choose(d.get(), 1341, 2);
    EXPECT_TRUE(control<QPushButton>(d.get(), 1067)->isEnabled());
    EXPECT_TRUE(control<QLineEdit>(d.get(), 1346)->isEnabled());
    // Going back to the fixed form both locks the minimum and puts it back to 0.
    control<QRadioButton>(d.get(), 1342)->click();
    EXPECT_FALSE(control<QLineEdit>(d.get(), 1346)->isEnabled());
    EXPECT_EQ(control<QLineEdit>(d.get(), 1346)->text(), "0");
    // The Unicode code type only for a new line-sequential Unicode file.
    Choose(d.get(), 1341, 1);
    Choose(d.get(), 1352, 2);
    EXPECT_TRUE(control<QComboBox>(d.get(), 1382)->isEnabled());
    Choose(d.get(), 1341, 0);
    EXPECT_FALSE(control<QComboBox>(d.get(), 1382)->isEnabled());
    d->reject();
}

// Without Unicode files in the run time the list has no Unicode entry, and a
// Unicode file becomes ASCII when the run time is there; while it is not,
// the file keeps its entry and OK keeps its code kind.
TEST_F(SetupDialog, UnicodeEntryNeedsTheRunTime) {
    const struct {
        int codeSet, ready;
        int entries;
        const char* shown;
        int kind;
    } rows[] = {
        {3, 1, 2, "ASCII", 0},
        {3, 0, 3, "Unicode", 3},
        {2, 0, 2, "EBCDIC", 2},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(row.codeSet) + " " + std::to_string(row.ready));
        // Undoes the fixture's setting before the dialog is opened, since the list is filled by
        // then.
        ctx->runTimeV60 = 0;
        caller->further[editor::kInfoCodeSet] = row.codeSet;
        doc.recordAccessReady = row.ready;
        auto d = Open();
        EXPECT_EQ(control<QComboBox>(d.get(), 1352)->count(), row.entries);
        EXPECT_EQ(control<QComboBox>(d.get(), 1352)->currentText(), row.shown);
        EXPECT_EQ(d->GetCodeKind(), row.kind);
        d->reject();
    }
}

TEST_F(SetupDialog, KeySetupChecksAndTheMinimumFromTheKeys) {
    auto d = Open();
    Choose(d.get(), 1341, 2);
    // One value below and one above the accepted range; without a usable record length the key
    // dialog must not open.
    for (const char* length : {"0", "32761"}) {
        boxes.clear();
        Type(d.get(), 1344, length);
        Click(d.get(), 1067);
        EXPECT_EQ(FirstBox().substr(0, 6), "42011:") << length;
    }
    control<QRadioButton>(d.get(), 1343)->click();
    Type(d.get(), 1344, "80");
    // A minimum equal to the maximum is refused, not just a larger one.
    Type(d.get(), 1346, "80");
    boxes.clear();
    Click(d.get(), 1067);
    EXPECT_EQ(FirstBox().substr(0, 6), "42025:");
    // An empty minimum: keys ending at 10 and 24 make it 24.
    Type(d.get(), 1346, "");
    // The handler has to be in place before the click, because the click returns only after the
    // modal key dialog has closed.
    plat::qtest::when_modal([this](QWidget* w) {
        Shoot(w, "keysetup-over-setup");
        control<QLineEdit>(w, 1106)->setText("1,10");
        control<QLineEdit>(w, 1109)->setText("21,4");
        control<QPushButton>(w, 1)->click();
    });
    Click(d.get(), 1067);
    EXPECT_EQ(control<QLineEdit>(d.get(), 1346)->text(), "24");
    d->reject();
}

// Each step mends what the last message complained of, so the next check in line becomes visible.
// The order of the steps follows the order of the checks.
TEST_F(SetupDialog, OkChecksInTheirOrder) {
    auto d = Open();
    boxes.clear();
    Click(d.get(), 1);
    EXPECT_EQ(FirstBox().substr(0, 6), "42003:");
    Analyse(d.get(), 81);
    // Later steps rely on this analysis, so the test stops if it failed. The analysed length is
    // also put into the record length field.
    ASSERT_EQ(control<QLabel>(d.get(), 1326)->text(), "81") << FirstBox();
    EXPECT_EQ(control<QLineEdit>(d.get(), 1344)->text(), "81");
    EXPECT_FALSE(control<QLabel>(d.get(), 1351)->isVisible());  // no analysis options
    // Line sequential, Unicode, UCS2: the odd layout length first, then the record length.
    Choose(d.get(), 1341, 1);
    Choose(d.get(), 1352, 2);
    boxes.clear();
    Click(d.get(), 1);
    EXPECT_EQ(FirstBox().substr(0, 6), "42034:");
    Analyse(d.get(), 80);
    // The layout is even now, and the typed record length is the odd one, which has a message of
    // its own.
    Type(d.get(), 1344, "81");
    boxes.clear();
    Click(d.get(), 1);
    EXPECT_EQ(FirstBox().substr(0, 6), "42035:");
    // A new indexed fixed file: a key beyond the record, then no key at all.
    Choose(d.get(), 1352, 0);
    Choose(d.get(), 1341, 2);
    Type(d.get(), 1344, "80");
    boxes.clear();
    Click(d.get(), 1);
    EXPECT_EQ(FirstBox().substr(0, 6), "42007:");
    // Keys set while the record was 100 bytes long, the record then made 80.
    for (const char* key : {"80,2", "80,1"}) {
        plat::qtest::when_modal([key](QWidget* w) {
            control<QLineEdit>(w, 1106)->setText(key);
            control<QPushButton>(w, 1)->click();
        });
        Type(d.get(), 1344, "100");
        Click(d.get(), 1067);
        Type(d.get(), 1344, "80");
        boxes.clear();
        if (std::string(key) == "80,1") Shoot(d.get(), "datasetup");
        Click(d.get(), 1);
        if (std::string(key) == "80,2") {
            EXPECT_EQ(FirstBox().substr(0, 6), "42021:");
        }
    }
    EXPECT_EQ(d->result(), QDialog::Accepted) << FirstBox();
    // OK has handed over a new block, which TearDown must free in place of the old one.
    caller = d->callerBlock;
    callerHandle = d->callerHandle;
    ASSERT_EQ(caller->tableCount, 1);
    // Typed position 80 is stored as 79.
    EXPECT_EQ(reinterpret_cast<LICobKeyEntry*>(caller->table)->position, 79);
    // The key table is an area of its own with its own handle, so freeing the block would not
    // release it. The pointer is cleared to keep the block from referring to freed memory.
    LKFreeArea(d->keyAreaHandle, caller->table);
    caller->table = nullptr;
    return;
    Shoot(d.get(), "datasetup");
    d->reject();
}

// An analysis writes its result under a name of its own first. Cancel deletes that file; OK moves
// the result to the information file's proper name and leaves no second file behind.
TEST_F(SetupDialog, OkInstallsTheAnalysisAndCancelRemovesIt) {
    WriteAll(dir / "cases" / "DATA.RDC", "old information");
    std::strcpy(caller->testCaseName, "DATA.RDC");
    {
        auto d = Open(0);
        Analyse(d.get(), 12);
        ASSERT_EQ(control<QLabel>(d.get(), 1340)->text(), "L.lay") << FirstBox();
        // Taken from the dialog's own block, which differs from the caller's until OK.
        const std::string fresh = d->Block()->testCaseName;
        EXPECT_TRUE(fs::exists(dir / "cases" / fresh));
        d->reject();
        EXPECT_FALSE(fs::exists(dir / "cases" / fresh));
        EXPECT_EQ(ReadAll(dir / "cases" / "DATA.RDC"), "old information");
        EXPECT_EQ(std::string(caller->testCaseName), "DATA.RDC");
    }
    auto d = Open(1);
    // For a new file an old format file of this name is out of date: the analysis reports it and
    // removes it.
    WriteAll(dir / "cases" / "DATA.DAT.LDF", "format information");
    boxes.clear();
    Analyse(d.get(), 12);
    EXPECT_EQ(FirstBox().substr(0, 6), "74101:");
    EXPECT_FALSE(fs::exists(dir / "cases" / "DATA.DAT.LDF"));
    // The comment holds 255 characters, so 45 of these 300 must be cut off, in the block and in
    // the information file alike.
    Type(d.get(), 1230, std::string(300, 'c').c_str());
    boxes.clear();
    Click(d.get(), 1);
    ASSERT_EQ(d->result(), QDialog::Accepted) << FirstBox();
    EXPECT_NE(d->callerBlock, caller);
    caller = d->callerBlock;
    callerHandle = d->callerHandle;
    EXPECT_EQ(std::string(caller->testCaseName), "DATA.RDC");
    EXPECT_EQ(std::string(caller->text), std::string(255, 'c'));
    const std::string info = ReadAll(dir / "cases" / "DATA.RDC");
    ASSERT_GE(info.size(), 1656u);
    EXPECT_EQ(info.substr(32, 5), "L.lay");
    EXPECT_EQ(info.substr(560, 255), std::string(255, 'c'));
    EXPECT_EQ(Get32(info, 556), 12);
    // Counts the files in the folder; the one left is DATA.RDC.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "cases"), {}), 1);

    // Again without an analysis: the same information file, its comment changed.
    auto again = Open(1);
    EXPECT_EQ(control<QLabel>(again.get(), 1340)->text(), "L.lay");
    EXPECT_EQ(control<QLabel>(again.get(), 1326)->text(), "12");
    Type(again.get(), 1230, "second");
    Click(again.get(), 1);
    ASSERT_EQ(again->result(), QDialog::Accepted) << FirstBox();
    caller = again->callerBlock;
    callerHandle = again->callerHandle;
    EXPECT_EQ(std::string(caller->testCaseName), "DATA.RDC");
    // Compares seven bytes so that the terminator is included; otherwise the rest of the longer
    // first comment could still follow "second".
    EXPECT_EQ(ReadAll(dir / "cases" / "DATA.RDC").substr(560, 7), std::string("second\0", 7));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "cases"), {}), 1);
}

// OK that fails after it has changed the keys (here: an indexed file made
// sequential, then the information file cannot be written) leaves the
// caller's key table held, so the caller's block stays usable after Cancel.
TEST_F(SetupDialog, CancelAfterAFailedOkLeavesTheCallersKeyTable) {
    int32_t keyHandle = 0;
    auto* keys = static_cast<uint8_t*>(LKGetArea(6, &keyHandle));
    ASSERT_NE(keys, nullptr);
    std::memset(keys, 0, 6);
    // The rest is zero, so this is a single key of 4 bytes at the start of the record.
    reinterpret_cast<LICobKeyEntry*>(keys)->length = 4;
    caller->table = keys;
    caller->tableCount = 1;
    caller->settings[editor::kInfoOrganization] = '3';
    std::strcpy(caller->firstName, "L.lay");
    // No such file exists in the cases folder, which is what makes OK fail late, after the keys
    // have been dealt with.
    std::strcpy(caller->testCaseName, "MISSING.RDC");
    caller->recordLength = 14;
    auto d = Open(1);
    // The handle travels in the dialog and not in the block, so it must be passed beside the
    // table.
    d->keyAreaHandle = keyHandle;
    Choose(d.get(), 1341, 0);
    Type(d.get(), 1344, "14");
    boxes.clear();
    Click(d.get(), 1);
    EXPECT_NE(d->result(), QDialog::Accepted);
    EXPECT_EQ(FirstBox().substr(0, 6), "42014:");
    // The keys typed in Key Information Setup go back to the dialog too.
    Choose(d.get(), 1341, 2);
    plat::qtest::when_modal([](QWidget* w) {
        control<QLineEdit>(w, 1106)->setText("1,2");
        control<QPushButton>(w, 1)->click();
    });
    Click(d.get(), 1067);
    boxes.clear();
    Click(d.get(), 1);
    EXPECT_EQ(FirstBox().substr(0, 6), "42014:");
    // Cancel must free the keys typed above and not the caller's table.
    d->reject();
    EXPECT_EQ(caller->table, keys);
    EXPECT_EQ(caller->tableCount, 1);
    EXPECT_EQ(d->keyAreaHandle, keyHandle);
    EXPECT_EQ(LKFreeArea(keyHandle, keys), 0);  // still held, released once here
    caller->table = nullptr;
}

// An indexed file the run time cannot read: 42012, the status word and the
// run time's own text.
TEST_F(SetupDialog, UnreadableIndexedFileShowsTheRunTimesText) {
    if (!fs::exists("/proc/self/mem")) GTEST_SKIP() << "no /proc/self/mem";
    // A source name and a record length make the block look analysed, so OK gets past its first
    // check and on to the data file.
    std::strcpy(caller->firstName, "L.lay");
    caller->recordLength = 14;
    auto d = Open(0);
    // Set after Open, so initialisation still worked with the ordinary path and the failure comes
    // from OK.
    d->dataPath = "/proc/self/mem";
    Choose(d.get(), 1341, 2);
    boxes.clear();
    Click(d.get(), 1);
    EXPECT_NE(d->result(), QDialog::Accepted);
    const std::string box = FirstBox();
    ASSERT_EQ(box.substr(0, 6), "42012:") << box;
    // The run time's text comes after the last colon of the message; its wording is not fixed
    // here, just that it is not empty.
    const std::size_t colon = box.rfind(':');
    ASSERT_NE(colon, std::string::npos);
    EXPECT_GT(box.size(), colon + 1) << box;  // text after "%8X:"
    d->reject();
}

}  // namespace

// A second analysis that fails leaves the first one to be installed by OK:
// the displays and the information file are the first analysis's.
TEST_F(SetupDialog, FailedSecondAnalysisKeepsTheFirstForOk) {
    auto d = Open(1);
    Analyse(d.get(), 12);
    ASSERT_EQ(control<QLabel>(d.get(), 1340)->text(), "L.lay") << FirstBox();
    // A version line with no items after it cannot be analysed.
    WriteAll(dir / "src" / "bad.lay", "LAYOUT-VER=6\r\n");
    host.chosen = (dir / "src" / "bad.lay").string();
    boxes.clear();
    Click(d.get(), 1035);
    // Looks at the last box, because the failing analysis may have shown others first.
    EXPECT_NE(boxes.shown().back().text.find("76001:"), std::string::npos) << FirstBox();
    EXPECT_EQ(control<QLabel>(d.get(), 1340)->text(), "L.lay");
    EXPECT_EQ(control<QLabel>(d.get(), 1326)->text(), "12");
    boxes.clear();
    Click(d.get(), 1);
    ASSERT_EQ(d->result(), QDialog::Accepted) << FirstBox();
    caller = d->callerBlock;
    callerHandle = d->callerHandle;
    const std::string info = ReadAll(dir / "cases" / "DATA.RDC");
    ASSERT_GE(info.size(), 1656u);
    // The sixth byte is the terminator, so a longer name that merely begins with L.lay would fail.
    EXPECT_EQ(info.substr(32, 6), std::string("L.lay\0", 6));
    EXPECT_EQ(Get32(info, 552), 12);
    EXPECT_EQ(info[550], 3);
    // Neither the failed analysis nor the first one's temporary name may leave a file.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "cases"), {}), 1);
}

namespace {

using namespace edsetup_test;

// An existing data file speaks for itself: a Unicode line-sequential file
// is shown as such with its code list locked; a file that is not indexed
// cannot be set up as an indexed one.
TEST_F(SetupDialog, ExistingFilesDecide) {
    // A byte order mark, then "a" and a line feed in two bytes each, low byte first. The literal
    // is split because the "a" would otherwise be read as part of the hex escape, and the count of
    // 6 keeps the zero bytes.
    WriteAll(dir / "DATA.DAT", std::string("\xFF\xFE"
                                           "a\0\n\0",
                                           6));
    auto d = Open(0);
    EXPECT_EQ(control<QComboBox>(d.get(), 1341)->currentText(), "Line Sequential");
    EXPECT_EQ(control<QComboBox>(d.get(), 1352)->currentText(), "Unicode");
    EXPECT_FALSE(control<QComboBox>(d.get(), 1352)->isEnabled());
    // The lock belongs to the line-sequential choice, so another organisation opens the code list
    // again.
    Choose(d.get(), 1341, 0);
    EXPECT_TRUE(control<QComboBox>(d.get(), 1352)->isEnabled());
    d->reject();

    WriteAll(dir / "DATA.DAT", "plain records\n");
    std::strcpy(caller->firstName, "L.lay");
    caller->recordLength = 14;
    auto e = Open(0);
    EXPECT_EQ(control<QComboBox>(e.get(), 1352)->currentText(), "ASCII");
    // The choice itself is allowed for an existing file; the refusal comes at OK, once the file is
    // examined.
    Choose(e.get(), 1341, 2);
    EXPECT_FALSE(control<QLineEdit>(e.get(), 1344)->isEnabled());  // the file supplies it
    boxes.clear();
    Click(e.get(), 1);
    EXPECT_NE(e->result(), QDialog::Accepted);
    EXPECT_EQ(FirstBox().substr(0, 6), "42009:");
    e->reject();
}

}  // namespace

namespace {

// Without a chooser of its own the dialog asks the platform's file dialog
// (which matches the patterns without regard to case).
TEST_F(SetupDialog, FormatFileComesFromThePlatformsFileDialog) {
    auto d = Open();
    // An empty function is what sends the dialog to the platform; Open had put the test's own
    // chooser there.
    d->chooseFile = nullptr;
    ctx->analysisOptions->CopyFileType = 3;
    WriteAll(dir / "src" / "L.lay",
             "LAYOUT-VER=6\r\nIN-DTYPE=DATA\r\nOUT-DTYPE=DATA\r\nITEM-COUNT=1\r\nITEM=0;A,X;;1;"
             "12;0;0;,X;;1;12;0;0;,;;;;,;,,\r\n");
    plat::FileDialogRequest asked;
    // The answer keeps the request for the checks below. It refers to locals of this test, so it
    // must be removed again before they go out of scope.
    plat::set_file_dialog_answer([&](const plat::FileDialogRequest& r) {
        asked = r;
        return std::optional<std::string>((dir / "src" / "L.lay").string());
    });
    Click(d.get(), 1035);
    plat::set_file_dialog_answer(nullptr);
    EXPECT_TRUE(asked.open);
    EXPECT_EQ(asked.title, "Specifying Format Files");
    // Pairs of description and pattern separated by bars, with two bars at the end. The first pair
    // comes from the file type set above.
    EXPECT_EQ(asked.filter, "Layout Definition File (*.LAY)|*.LAY|All Files (*.*)|*.*||");
    EXPECT_EQ(control<QLabel>(d.get(), 1340)->text(), "L.lay") << FirstBox();
    d->reject();
}

}  // namespace
