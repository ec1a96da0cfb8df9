// The main road with a real COBOL program on both ends: GnuCOBOL writes a
// line-sequential file; the window types new values into the cell editor
// (3000) and the record editor (2000); the document saves; a second COBOL
// program reads the file and shows exactly the typed values.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <filesystem>
#include <memory>

#include "grid_fixture.h"
#include "mainframe.h"
#include "platform/registry.h"
#include "recio/recio.h"

namespace {

// Shared frame of both COBOL programs; %NAME% and %BODY% are filled in by Program. Because writer
// and reader use the same FD, they agree on the 18-byte record: 4 digits, 3 zoned digits, 3 packed
// bytes, 2 binary bytes and 6 characters. E5, E4 and E3 are edited fields that the reader uses to
// show signs as text.
const char* kProgram = R"(       IDENTIFICATION DIVISION.
       PROGRAM-ID. %NAME%.
       ENVIRONMENT DIVISION.
       INPUT-OUTPUT SECTION.
       FILE-CONTROL.
           SELECT F ASSIGN TO "DATA.DAT"
               ORGANIZATION LINE SEQUENTIAL.
       DATA DIVISION.
       FILE SECTION.
       FD F.
       01 R.
           05 RID  PIC 9(4).
           05 ZD   PIC S9(3).
           05 AMT  PIC S9(5) COMP-3.
           05 CNT  PIC S9(4) COMP.
           05 NM   PIC X(6).
       WORKING-STORAGE SECTION.
       01 EOF PIC X VALUE 'N'.
       01 E5 PIC -9(5).
       01 E4 PIC -9(4).
       01 E3 PIC -9(3).
       PROCEDURE DIVISION.
%BODY%           STOP RUN.
)";

// Two records with mixed signs in the zoned, packed and binary fields. The values the test leaves
// alone, such as record 1's AMT of -123, must come through both saves unchanged.
const char* kWriter = R"(           OPEN OUTPUT F.
           MOVE 1 TO RID. MOVE -12 TO ZD. MOVE -123 TO AMT.
           MOVE 45 TO CNT. MOVE "ALPHA" TO NM.
           WRITE R.
           MOVE 2 TO RID. MOVE 99 TO ZD. MOVE 500 TO AMT.
           MOVE -1 TO CNT. MOVE "BETA" TO NM.
           WRITE R.
           CLOSE F.
)";

// The numeric fields go through the edited pictures first, so each prints at a fixed width with a
// minus or a blank in front: -7 in E3 shows as "-007", 99 as " 099".
const char* kReader = R"(           OPEN INPUT F.
           PERFORM UNTIL EOF = 'Y'
             READ F AT END MOVE 'Y' TO EOF
             NOT AT END
               MOVE ZD TO E3
               MOVE AMT TO E5
               DISPLAY RID "|" E3 "|" E5 "|" WITH NO ADVANCING
               MOVE CNT TO E4
               DISPLAY E4 "|" NM
             END-READ
           END-PERFORM.
           CLOSE F.
)";

// Both markers are six characters long, hence the 6 in each replace. Each stands once in kProgram,
// and a marker that was not found would make replace throw.
std::string Program(const std::string& name, const std::string& body) {
    std::string text = kProgram;
    text.replace(text.find("%NAME%"), 6, name);
    text.replace(text.find("%BODY%"), 6, body);
    return text;
}

// The FD of kProgram as an analysed layout, to be kept in step with it. The last two numbers of an
// item are its offset and its bytes: AMT has 5 digits but takes 3 bytes at offset 7, so CNT starts
// at 10 and NM at 12, ending at 18.
infofile::Record Layout() {
    return infofile::Record{18,
                            {{1, 1, "R", ' ', 'F', false, true, 0, 18, 0, 18},
                             {2, 5, "RID", ' ', 'Q', false, false, 0, 4, 0, 4},
                             {3, 5, "ZD", 'S', 'Q', false, false, 0, 3, 4, 3},
                             {4, 5, "AMT", 'S', 'W', false, false, 0, 5, 7, 3},
                             {5, 5, "CNT", 'S', 'T', false, false, 0, 4, 10, 2},
                             {6, 5, "NM", ' ', 'B', false, false, 0, 6, 12, 6}},
                            {}};
}

// Each window goes through OpenWindow, typing, then Save, which also ends the reading and analysis
// that OpenWindow started.
class MainRoad : public edtest::GridFixture {
  protected:
    // The data file opened in a new window in the given format.
    std::unique_ptr<editor::CMainFrame> OpenWindow(int mode, const std::string& work) {
        auto frame = std::make_unique<editor::CMainFrame>();
        editor::CMainDoc& doc = frame->Document();
        tagDATAFILE_INF* c = doc.Context();
        Prepare(doc);
        std::strcpy(c->backupFolder, dir_.str().c_str());
        c->viewMode = mode;
        c->organization = ORG_LINE_SEQUENTIAL;
        c->AccessMode = 0;
        c->BackupFlag = 1;
        // The layout goes to disk first because LGOpnAna opens it by its path.
        edtest::Spit(dir_ / "DATA.RDC", infofile::Build({Layout()}));
        EXPECT_EQ(LGOpnAna(c, (dir_ / "DATA.RDC").c_str(), 0), 0);
        c->recordLength = c->layoutRecordLength = 18;
        EXPECT_EQ(LICobInit(c), 0);
        // The expected 2 matches the two records kWriter writes.
        EXPECT_EQ(LICobRead(c, 1 | (1 << 5), 1, 0, 18, 0, doc.DataPath().c_str(), work.c_str()), 2)
            << c->messageText;
        EXPECT_EQ(doc.labels.BuildFromAnalysis(c), 0);
        doc.workFile.SetWorkFileName(work);
        EXPECT_EQ(doc.workFile.Setup(c), 0);
        EXPECT_EQ(doc.workFile.BuildRecordList(doc.records), 0);
        doc.records.heldCount = 100;
        doc.CalcColumnWidths();
        doc.layoutPending = 1;
        // Only the record format loads data here and makes record 1 current, since its editor
        // works on the current record.
        if (mode == VIEW_MODE_RECORD) {
            EXPECT_EQ(doc.LoadData(1, 0), 0);
            doc.records.SetCurrentNo(1);
        }
        frame->CreateInputBar();
        frame->CreateRecBar();
        frame->resize(800, 400);
        frame->show();
        // The key events and focus changes that follow need an active window, so the test waits
        // for it before refreshing the views.
        QApplication::setActiveWindow(frame.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(frame.get()));
        frame->RefreshViews();
        return frame;
    }
    void Save(editor::CMainFrame& frame) {
        editor::CMainDoc& doc = frame.Document();
        // The record is committed before anything is written: the test types NM without pressing
        // Enter, so this call has to pick that value up.
        ASSERT_EQ(frame.CommitRecord(0), 0);
        ASSERT_EQ(doc.SaveData(), 0);
        ASSERT_EQ(doc.DataFileSave(), 0) << doc.Context()->messageText;
        LICobTerm(doc.Context());
        LGTrmAna(doc.Context());
    }
    // Types text over the whole of an editor's value and presses Enter.
    static void Type(QLineEdit* edit, const char* text) {
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    }
};

TEST_F(MainRoad, TypedValuesReachAGnuCobolReader) {
    if (!edtest::HaveCobol()) GTEST_SKIP() << "GnuCOBOL (cobc) is not installed";
    if (!edtest::UseBuiltFileManager(dir_ / "reg")) GTEST_SKIP() << edtest::kNoFileManager;
    // The writer runs in the scratch folder, so its relative DATA.DAT lands where the fixture and
    // later the reader look for it.
    ASSERT_TRUE(edtest::RunCobol(dir_.str(), "w", Program("W", kWriter)))
        << edtest::Slurp(dir_ / "w.err");

    {
        // Table format: the cell editor over record 2's AMT, then CNT.
        auto frame = OpenWindow(VIEW_MODE_TABLE, dir_ / "WT2026Dec14120000.DT1");
        editor::CMainDoc& doc = frame->Document();
        editor::ClDataView* grid = frame->DataView();
        doc.gridCurrentRecord = 2;
        // Positions count the table's columns: without the group, RID is 1, ZD 2, AMT 3 and CNT 4.
        doc.gridCurrentItem = 3;  // AMT (the group is left out of the table)
        QTest::keyClick(grid, Qt::Key_F2);
        auto* cell = plat::qtest::control<QLineEdit>(frame.get(), 3000);
        ASSERT_TRUE(cell && cell->isVisible());
        // The packed value is shown with its sign and all five digits of the picture.
        EXPECT_EQ(cell->text(), "+00500");
        Type(cell, "-4321");
        // The position is set again, so the test does not depend on where Enter left the cell.
        doc.gridCurrentRecord = 2;
        doc.gridCurrentItem = 4;  // CNT
        // No F2 this time: the first 7 goes to the grid and has to open the editor and be kept as
        // its first character. The second goes to the editor itself, giving 77.
        QTest::keyClick(grid, Qt::Key_7);
        QTest::keyClick(cell, Qt::Key_7);
        QTest::keyClick(cell, Qt::Key_Return);
        Save(*frame);
    }
    {
        // Record format: the record editor over record 1's ZD and NM.
        auto frame = OpenWindow(VIEW_MODE_RECORD, dir_ / "WT2026Dec14120001.DT1");
        auto* edit = plat::qtest::control<editor::ClInputEdit>(frame.get(), 2000);
        ASSERT_TRUE(edit && edit->isVisible());
        // ItemNo follows the numbering of Layout, where the group R is 1, so the first field to
        // edit is 2.
        EXPECT_EQ(edit->ItemNo(), 2);  // RID
        QTest::keyClick(edit, Qt::Key_Return);
        ASSERT_EQ(edit->ItemNo(), 3);
        // The Enter inside Type moves on to AMT; the two that follow pass AMT and CNT, which
        // brings the editor to item 6.
        Type(edit, "-7");
        QTest::keyClick(edit, Qt::Key_Return);  // AMT unchanged
        QTest::keyClick(edit, Qt::Key_Return);  // CNT unchanged
        ASSERT_EQ(edit->ItemNo(), 6);
        edit->selectAll();
        QTest::keyClicks(edit, "OMEGA");
        Save(*frame);
    }

    ASSERT_TRUE(edtest::RunCobol(dir_.str(), "r", Program("R", kReader)))
        << edtest::Slurp(dir_ / "r.err");
    // Record 1 has the values typed in the second window, record 2 those from the first, which
    // shows that the second save kept the first one's work. OMEGA and BETA are padded to NM's six
    // characters.
    EXPECT_EQ(edtest::Slurp(dir_ / "r.out"),
              "0001|-007|-00123| 0045|OMEGA \n"
              "0002| 099|-04321| 0077|BETA  \n");
    plat::registry_set_folder("");
}

}  // namespace
