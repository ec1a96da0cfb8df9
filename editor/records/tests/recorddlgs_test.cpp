// The Record and Copy Current Record dialogs offscreen: their numbers and
// refusals, and the generation files they write for the test-data library
// (read back field by field), with the library's entry points faked.
#include "records/recorddlgs.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "grid_fixture.h"
#include "editor/recordops.h"
#include "editor/records.h"
#include "platform/files.h"
#include "records/generationlib.h"

namespace {

// 01 R. 05 ID 9(4). 05 NM X(6). 05 KJ N(3). 05 TAIL X(10). 05 LAST 9(4).
// The file's records are 20 bytes: TAIL and LAST end beyond them.
infofile::Record Layout() {
    // The last three numbers of a row are the character count, the byte offset and the byte
    // length: KJ has 3 national characters in 6 bytes from offset 10, so it ends at 16. R is the
    // group around the others and has number 1, so the items are numbered 2 to 6.
    return infofile::Record{30,
                            {{1, 1, "R", ' ', 'F', false, true, 0, 30, 0, 30},
                             {2, 5, "ID", ' ', 'Q', false, false, 0, 4, 0, 4},
                             {3, 5, "NM", ' ', 'B', false, false, 0, 6, 4, 6},
                             {4, 5, "KJ", ' ', 'I', false, false, 0, 3, 10, 6},
                             {5, 5, "TAIL", ' ', 'B', false, false, 0, 10, 16, 10},
                             {6, 5, "LAST", 'S', 'Q', false, false, 0, 4, 26, 4}},
                            {}};
}

// Reads a 32-bit little-endian number: the bytes 07 00 00 00 give 7. The top byte is widened to
// unsigned first, since shifting it as an int could run into the sign bit. There is no length
// check, so the tests assert the file size before they call this.
int32_t Word(const std::string& s, size_t at) {
    return static_cast<int32_t>(static_cast<uint8_t>(s[at]) |
                                (static_cast<uint8_t>(s[at + 1]) << 8) |
                                (static_cast<uint8_t>(s[at + 2]) << 16) |
                                (static_cast<uint32_t>(static_cast<uint8_t>(s[at + 3])) << 24));
}

// Stops at the first zero byte, so the padding of a fixed-width text field drops out of the
// comparison.
std::string Text(const std::string& s, size_t at) {
    return std::string(s.c_str() + at);
}

// Opens a document on Layout() and replaces the library's createFormat entry with a fake, so that
// no test using this fixture needs the real library for Details. The tests then drive the dialogs
// by control id.
class RecordDialogs : public edtest::GridFixture {
  protected:
    void SetUp() override {
        GridFixture::SetUp();
        // The 90 spaces are three records of the layout's 30 bytes. The context is then told 20,
        // which leaves ID, NM and KJ (ending at 4, 10 and 16) inside the record.
        Open(3, 10, Layout(), std::string(90, ' '));
        std::strcpy(ctx()->testCasePath, dir_.str().c_str());
        std::strcpy(ctx()->testCaseFileName, "DATA.RBX");
        ctx()->recordLength = 20;
        editor::GenerationLibrary::Current().createFormat = [this](const std::string& path,
                                                                   QWidget*) {
            // The content is copied during the call because the dialog deletes the file
            // afterwards.
            formatCalls_.push_back(edtest::Slurp(path));
            return formatResult_;
        };
    }
    void TearDown() override {
        // The fake holds a pointer to this fixture, so it must be gone before the fixture is.
        editor::GenerationLibrary::Restore();
        GridFixture::TearDown();
    }
    // The format file has the stem of the test case file, DATA. Without it, OK with generation
    // checked asks question 20044.
    void FormatFile() { edtest::Spit(dir_ / "DATA.LDF", "rules"); }
    // Files of that extension in the work folder.
    std::vector<std::string> Files(const std::string& extension) {
        std::vector<std::string> out;
        // The whole extension is compared, so a search for .PRM does not find .PRM2 files.
        for (const auto& e : std::filesystem::directory_iterator(dir_.str()))
            if (e.path().extension() == extension) out.push_back(e.path().string());
        return out;
    }
    // Runs the dialog; act works on it while it is shown (it closes it).
    static int Run(QDialog& dlg, std::function<void(QWidget*)> act) {
        // The action is registered before exec(), which blocks until the dialog closes; an action
        // that leaves the dialog open would hang the test.
        plat::qtest::when_modal(std::move(act));
        const int rc = dlg.exec();
        EXPECT_TRUE(plat::qtest::take_unanswered().empty());
        return rc;
    }
    static void Set(QWidget* dlg, int id, const char* text) {
        plat::qtest::control<QLineEdit>(dlg, id)->setText(text);
    }
    static void Check(QWidget* dlg) {
        plat::qtest::control<QCheckBox>(dlg, 1311)->setChecked(true);
    }
    // A QWidget pointer has no accept(), so the slot is called by name.
    static void Accept(QWidget* dlg) { QMetaObject::invokeMethod(dlg, "accept"); }
    // Runs dlg with text typed into field id, then OK.
    static int RunTyped(QDialog& dlg, int id, const char* text) {
        return Run(dlg, [id, text](QWidget* d) {
            Set(d, id, text);
            Accept(d);
        });
    }

    std::vector<std::string> formatCalls_;
    int formatResult_ = 1;
};

TEST_F(RecordDialogs, OkWithGenerationWritesTheItemList) {
    FormatFile();
    editor::ClRecordDlg dlg(&doc_);
    dlg.recordCount = 3;
    ASSERT_EQ(Run(dlg,
                  [](QWidget* d) {
                      Set(d, 1169, "7");
                      Check(d);
                      Accept(d);
                  }),
              QDialog::Accepted);
    EXPECT_EQ(dlg.number, 7u);
    ASSERT_EQ(dlg.prepared, 1);
    const std::string f = edtest::Slurp(dlg.paramPath);
    // A header of 1020 bytes, then one 32-bit number for each of the five items. The header is six
    // numbers (24 bytes), three text fields of 256 bytes at 24, 280 and 536, and 228 zero bytes
    // from 792.
    ASSERT_EQ(f.size(), 1020u + 5 * 4);
    EXPECT_EQ(Word(f, 0), 7);
    EXPECT_EQ(Word(f, 4), 1);
    EXPECT_EQ(Word(f, 8), 1);
    EXPECT_EQ(Word(f, 12), 1);  // one record format
    EXPECT_EQ(Word(f, 16), 0);  // the first in use
    // The number of items that follow the header.
    EXPECT_EQ(Word(f, 20), 5);
    EXPECT_EQ(Text(f, 24), dir_ / "~DATA.CSV");
    EXPECT_EQ(Text(f, 280), dir_ / "DATA.LDF");
    EXPECT_EQ(Text(f, 536), dir_.str());
    EXPECT_EQ(f.substr(792, 228), std::string(228, '\0'));
    // National items and items beyond the records are filled too.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Word(f, 1020 + 4 * i), i + 2) << i;
    EXPECT_NE(std::filesystem::path(dlg.paramPath).filename().string().find("WT"),
              std::string::npos);
    EXPECT_EQ(std::filesystem::path(dlg.paramPath).extension(), ".PRM2");
}

TEST_F(RecordDialogs, DetailsDescribesTheItemsWithinTheRecordAndRemovesItsFile) {
    editor::ClRecCopyDlg dlg(&doc_);
    dlg.recordCount = 3;
    Run(dlg, [](QWidget* d) {
        Set(d, 1162, "4");
        // Details is enabled only once the generation box is checked, so the click has to come
        // after Check().
        EXPECT_FALSE(plat::qtest::control<QPushButton>(d, 10)->isEnabled());
        Check(d);
        plat::qtest::control<QPushButton>(d, 10)->click();
        QMetaObject::invokeMethod(d, "reject");
    });
    ASSERT_EQ(formatCalls_.size(), 1u);
    const std::string& f = formatCalls_[0];
    // Here each item takes 136 bytes instead of 4, the second starting at 1156. Two are left of
    // five: KJ is national and is passed over, and TAIL ends at 26, beyond the 20 bytes, which
    // ends the walk before LAST.
    ASSERT_EQ(f.size(), 1020u + 2 * 136);
    EXPECT_EQ(Word(f, 0), 4);
    EXPECT_EQ(Word(f, 20), 2);
    struct Expected {
        int number;
        const char* name;
        int code, sign, digits;
    };
    // The code follows from the attribute letter in Layout(): Q gives 17 and B gives 2.
    const Expected items[] = {{2, "ID", 17, 0, 4}, {3, "NM", 2, 0, 6}};
    for (size_t i = 0; i < 2; ++i) {
        const size_t at = 1020 + 136 * i;
        EXPECT_EQ(Word(f, at), items[i].number);
        EXPECT_EQ(Text(f, at + 4), items[i].name);
        EXPECT_EQ(Word(f, at + 96), items[i].code);
        EXPECT_EQ(Word(f, at + 100), items[i].sign);
        EXPECT_EQ(Word(f, at + 108), items[i].digits);
        EXPECT_EQ(Word(f, at + 116), 0);
        EXPECT_EQ(Word(f, at + 120), 1);
    }
    EXPECT_TRUE(Files(".PRM").empty());
    EXPECT_TRUE(Files(".PRM2").empty());
}

// A group that ends beyond the record does not end the walk; the first item
// that does ends it, for the format definition file only.
TEST(GenerationItems, GroupsArePassedOverBeforeTheRecordLengthStopsTheWalk) {
    // With a record length of 10 the group ends at 15 and is passed over, the third label ends at
    // 8 and is taken, and the fourth ends at 15 and stops the walk. The fifth would fit, but it is
    // national and comes after the stop.
    editor::ClLabelList list;
    // offset, length, 1 for an item (0 a group), attribute letter
    const int labels[][4] = {{0, 5, 1, 'B'}, {5, 10, 0, ' '}, {5, 3, 1, 'B'}, {8, 7, 1, 'B'},
                             {0, 2, 1, 'I'}};
    for (const auto& l : labels) {
        list.Append(std::make_unique<editor::ClLabel>());
        // GetByNo() counts from 1, so Count() is the number of the label just appended.
        editor::ClLabel* label = list.GetByNo(list.Count());
        // Assigning one tuple of references to another sets the four fields at once, each
        // converted from int to its own type.
        std::tie(label->byteOffset, label->byteLength, label->isDataItem, label->attribute) =
            std::tie(l[0], l[1], l[2], l[3]);
    }
    std::vector<const editor::ClLabel*> described = editor::GenerationItems(list, 10, true);
    ASSERT_EQ(described.size(), 2u);
    EXPECT_EQ(described[0], list.GetByNo(1));
    EXPECT_EQ(described[1], list.GetByNo(3));
    // The item list names every item with a code, national ones too.
    EXPECT_EQ(editor::GenerationItems(list, 10, false).size(), 4u);
}

TEST_F(RecordDialogs, DetailsSaysWhenThereIsNothingToDescribeAndKeepsQuietWhenTheLibraryFails) {
    struct Case {
        const char* what;
        int recordLength;  // 3: no item ends within the record
        int libraryResult;
        const char* box;     // the message shown, or null for none
        const char* buffer;  // what the message buffer holds afterwards
        size_t calls;
    };
    // With a record length of 3 even ID, which ends at 4, does not fit, so the library is never
    // called and its result of 1 plays no part.
    const Case cases[] = {
        {"no item within the record", 3, 1, "20050:", "20050:", 0},
        // Why the library's dialog did not run is left in the buffer only.
        {"the library cannot run its dialog", 20, -3, nullptr,
         "20046:Data generation error.\n74003:Failed to read the control file.", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ctx()->recordLength = c.recordLength;
        // Emptied for each case, so that a message left by the previous one cannot satisfy the
        // check.
        ctx()->messageText[0] = '\0';
        formatResult_ = c.libraryResult;
        formatCalls_.clear();
        boxes_.clear();
        editor::ClRecordDlg dlg(&doc_);
        Run(dlg, [](QWidget* d) {
            Check(d);
            plat::qtest::control<QPushButton>(d, 10)->click();
            QMetaObject::invokeMethod(d, "reject");
        });
        EXPECT_EQ(formatCalls_.size(), c.calls);
        if (c.box) {
            ASSERT_EQ(boxes_.count(), 1u);
            EXPECT_EQ(boxes_.shown()[0].text.substr(0, 6), c.box);
        } else {
            EXPECT_EQ(boxes_.count(), 0u);
        }
        EXPECT_EQ(std::string(ctx()->messageText).substr(0, std::strlen(c.buffer)), c.buffer);
        EXPECT_TRUE(Files(".PRM").empty());
    }
}

TEST_F(RecordDialogs, AMissingFormatFileIsAskedAbout) {
    struct Case {
        bool copy;
        int answer;
        bool closes;
        bool unreadable;  // the format file is there but does not open for reading
    };
    // The unreadable cases have to stay last: FormatFile() leaves DATA.LDF in the folder, and a
    // later case that expects it missing would no longer be asked.
    for (const Case c :
         {Case{false, plat::kIdNo, false, false}, Case{false, plat::kIdYes, true, false},
          Case{true, plat::kIdCancel, false, false}, Case{true, plat::kIdOk, true, false},
          Case{true, plat::kIdOk, true, true}, Case{false, plat::kIdNo, false, true}}) {
        SCOPED_TRACE(std::to_string(c.answer) + (c.unreadable ? " unreadable" : ""));
        plat::fault::clear();
        if (c.unreadable) {
            FormatFile();
            plat::fault::fail_open(dir_.str() + "/DATA.LDF", 5);
        }
        boxes_.clear();
        // The answer is queued before the dialog runs, because the box appears inside Accept().
        boxes_.queue_answer(c.answer);
        std::unique_ptr<editor::ClGenerationDlg> dlg;
        if (c.copy)
            dlg = std::make_unique<editor::ClRecCopyDlg>(&doc_);
        else
            dlg = std::make_unique<editor::ClRecordDlg>(&doc_);
        bool open = false;
        Run(*dlg, [&open](QWidget* d) {
            Check(d);
            Accept(d);
            // Whether OK closed the dialog is read here, since the reject that follows in every
            // case makes the result of exec() useless for that.
            open = d->isVisible();
            QMetaObject::invokeMethod(d, "reject");
        });
        EXPECT_EQ(open, !c.closes);
        ASSERT_EQ(boxes_.count(), 1u);
        EXPECT_EQ(boxes_.shown()[0].text.substr(0, 6), "20044:");
        // The low four bits of the style are the buttons; the mask leaves the icon out.
        EXPECT_EQ(boxes_.shown()[0].style & 0xF, c.copy ? plat::kMbOkCancel : plat::kMbYesNo);
        // Agreeing to go on closes the dialog but still prepares no file.
        EXPECT_EQ(dlg->prepared, 0);
        EXPECT_TRUE(Files(".PRM2").empty());
    }
    plat::fault::clear();
}

// With the timing trace on, OK of the Record dialog records the number once, as the
// entry's label in the written trace.
TEST_F(RecordDialogs, TheTimingTraceRecordsTheNumber) {
    for (int enabled : {0, 1}) {
        doc_.trace.SetEnable(enabled);
        const size_t before = doc_.trace.Count();
        editor::ClRecordDlg dlg(&doc_);
        EXPECT_EQ(RunTyped(dlg, 1169, "27"), QDialog::Accepted);
        EXPECT_EQ(dlg.number, 27u);
        // The expected growth is the flag itself: 0 entries with the trace off, 1 with it on.
        EXPECT_EQ(doc_.trace.Count(), before + static_cast<size_t>(enabled));
    }
    doc_.trace.SetEnable(0);
    ASSERT_EQ(doc_.trace.WriteFile(dir_ / "TRACE.TXT"), 0);
    std::string text = edtest::Slurp(dir_ / "TRACE.TXT");
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    // The line ends were stripped first, or the last line would come out empty. With a single line
    // find_last_of() gives npos, and npos + 1 wraps to 0, which takes the whole text.
    const std::string last = text.substr(text.find_last_of('\n') + 1);
    // The label is padded to 36 characters before the comma: 16 of text and 20 spaces, 37 in all.
    EXPECT_EQ(last.substr(0, 37), "Record count: 27" + std::string(20, ' ') + ",") << last;
}

TEST_F(RecordDialogs, NumbersAndPositionsOutsideTheirRangesAreRefused) {
    struct Case {
        bool copy;
        int field;
        const char* value;
        const char* message;  // the start of the box
    };
    // Two kinds of refusal are told apart: 100001 is a number outside the range, while 4294967296,
    // one more than 32 bits can hold, is not accepted as a number at all. Position 4 fails because
    // the dialog is told of 3 records, and the message names that limit.
    const Case cases[] = {
        {false, 1169, "0", "Please enter an integer between 1 and 100000."},
        {false, 1169, "100001", "Please enter an integer between 1 and 100000."},
        {true, 1162, "0", "Please enter an integer between 1 and 100000."},
        {true, 1118, "4", "20014:Error in the specified record position.\n    3  Records"},
        // An emptied field is no number (not 0, which would append), nor is
        // one past 32 bits.
        {true, 1118, "", "Please enter an unsigned integer."},
        {true, 1162, "", "Please enter an unsigned integer."},
        {false, 1169, "", "Please enter an unsigned integer."},
        {false, 1169, "4294967296", "Please enter an unsigned integer."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        boxes_.clear();
        std::unique_ptr<editor::ClGenerationDlg> dlg;
        if (c.copy)
            dlg = std::make_unique<editor::ClRecCopyDlg>(&doc_);
        else
            dlg = std::make_unique<editor::ClRecordDlg>(&doc_);
        dlg->recordCount = 3;
        bool open = false;
        Run(*dlg, [&c, &open](QWidget* d) {
            Set(d, c.field, c.value);
            Accept(d);
            // A refusal must leave the dialog open for another try, which is checked before the
            // reject closes it.
            open = d->isVisible();
            QMetaObject::invokeMethod(d, "reject");
        });
        EXPECT_TRUE(open);
        ASSERT_EQ(boxes_.count(), 1u);
        EXPECT_EQ(boxes_.shown()[0].text.substr(0, std::strlen(c.message)), c.message);
    }
    // The last position is allowed.
    editor::ClRecCopyDlg dlg(&doc_);
    dlg.recordCount = 3;
    EXPECT_EQ(RunTyped(dlg, 1118, "3"), QDialog::Accepted);
    EXPECT_EQ(dlg.position, 3u);
}

TEST_F(RecordDialogs, DeleteModeOffersNoGeneration) {
    // With the format file present, a missing file cannot be the reason that nothing is generated.
    FormatFile();
    editor::ClRecordDlg dlg(&doc_);
    dlg.deleteMode = 1;
    // Set beforehand to show that delete mode overrides it: the box comes up unchecked as well as
    // disabled.
    dlg.generate = 1;
    Run(dlg, [](QWidget* d) {
        EXPECT_FALSE(plat::qtest::control<QCheckBox>(d, 1311)->isEnabled());
        EXPECT_FALSE(plat::qtest::control<QCheckBox>(d, 1311)->isChecked());
        EXPECT_FALSE(plat::qtest::control<QPushButton>(d, 10)->isEnabled());
        Set(d, 1169, "2");
        Accept(d);
    });
    EXPECT_EQ(dlg.number, 2u);
    EXPECT_EQ(dlg.prepared, 0);
    EXPECT_TRUE(Files(".PRM2").empty());
}

}  // namespace
