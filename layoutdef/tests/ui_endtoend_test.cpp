// A layout typed into the grid offscreen and saved converts, by the
// conversion program, a file that a GnuCOBOL program wrote; Python's csv
// module reads back exactly the values the program wrote. Skipped when
// cobc, python3 or recshift (ORVANE_RECSHIFT, else ORVANE_BIN_DIR/recshift)
// is missing.
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <cstdlib>
#include <filesystem>

#include "mainframe.h"
#include "platform/qt_test_support.h"
#include "ui_support.h"
#include "view.h"

namespace hvl {
namespace {

// The fields fill 6+6+4+2+5 = 23 bytes: the separate sign adds a byte to the five digits of R-ZON,
// the seven packed digits of R-AMT and their sign nibble take four bytes, and S9(4) COMP takes
// two. A changed PICTURE shifts the later fields, so the grid positions and IN-RECL must change
// with it.
const char* const kWriter = R"(       IDENTIFICATION DIVISION.
       PROGRAM-ID. W.
       ENVIRONMENT DIVISION.
       INPUT-OUTPUT SECTION.
       FILE-CONTROL.
           SELECT F ASSIGN TO "rec.dat" ORGANIZATION SEQUENTIAL.
       DATA DIVISION.
       FILE SECTION.
       FD F.
       01 R.
           05 R-NAME PIC X(6).
           05 R-ZON  PIC S9(5) SIGN TRAILING SEPARATE.
           05 R-AMT  PIC S9(5)V99 COMP-3.
           05 R-CNT  PIC S9(4) COMP.
           05 R-TXT  PIC X(5).
       PROCEDURE DIVISION.
           OPEN OUTPUT F.
           MOVE "ALPHA" TO R-NAME MOVE 12345 TO R-ZON MOVE 123.45 TO R-AMT
           MOVE 7 TO R-CNT MOVE "TEXT1" TO R-TXT WRITE R.
           MOVE "BETA" TO R-NAME MOVE -42 TO R-ZON MOVE -3.5 TO R-AMT
           MOVE -2 TO R-CNT MOVE "TEXT2" TO R-TXT WRITE R.
           CLOSE F.
           STOP RUN.
)";

// Row and field counts are compared first because zip stops at the shorter list and would hide a
// missing one. A wanted value that is all digits once its minus and point are removed is compared
// as Decimal, so "-3.5" matches "-3.50"; other values are compared as text without surrounding
// blanks, which drops the padding of "BETA" in its six-byte field.
const char* const kCheck = R"(import csv, sys
from decimal import Decimal
expected = [["ALPHA", "12345", "123.45", "7", "TEXT1"],
            ["BETA", "-42", "-3.50", "-2", "TEXT2"]]
rows = list(csv.reader(open("rec.csv", newline="")))
if len(rows) != len(expected):
    sys.exit("rows: %r" % rows)
for got, want in zip(rows, expected):
    if len(got) != len(want):
        sys.exit("fields: %r" % got)
    for g, w in zip(got, want):
        same = g.strip() == w if not w.lstrip("-").replace(".", "").isdigit() \
            else Decimal(g) == Decimal(w)
        if not same:
            sys.exit("got %r, want %r" % (got, want))
)";

class EndToEndTest : public hvltest::LayoutTest {
  protected:
    // GTEST_SKIP returns from SetUp at once and keeps the test body from running, so the Qt
    // application is created only after all three tools were found.
    void SetUp() override {
        hvtest::CommonTest::SetUp();
        if (std::system("cobc --version >/dev/null 2>&1") != 0) GTEST_SKIP() << "no cobc";
        if (std::system("python3 --version >/dev/null 2>&1") != 0) GTEST_SKIP() << "no python3";
        const char* recshift = std::getenv("ORVANE_RECSHIFT");
        const char* bin = std::getenv("ORVANE_BIN_DIR");
        recshift_ = recshift ? recshift : std::string(bin ? bin : "build/dev/bin") + "/recshift";
        if (!std::filesystem::exists(recshift_)) GTEST_SKIP() << "no recshift at " << recshift_;
        plat::qtest::application();
    }
    // The cd happens in the child shell, so relative names in a command resolve in dir_ while the
    // test process keeps its own working directory. Zero means that both the cd and the command
    // succeeded.
    int Run(const std::string& command) {
        return std::system(("cd '" + dir_ + "' && " + command).c_str());
    }
    std::string recshift_;
};

TEST_F(EndToEndTest, LayoutTypedInTheGridConvertsWhatGnuCobolWrote) {
    WriteFile("w.cob", kWriter);
    // The writer runs only if it compiled, and rec.dat lands in the same folder as the later job
    // file.
    ASSERT_EQ(Run("cobc -free -x -o w w.cob 2>cobc.err && ./w"), 0) << ReadFile(Path("cobc.err"));

    CMainFrame frame;
    frame.resize(1000, 500);
    ASSERT_TRUE(frame.NewDocument());
    frame.show();
    // Columns 6 and 7 hold input position and length, and each position is the previous one plus
    // its length: 1+6=7, 7+6=13, 13+4=17, 17+2=19. Column 14 is the output length, with room for
    // sign and point: AMT needs 7 digits + 2 = 9, CNT 4 + 1 = 5.
    CItemListCtrl* grid = frame.View()->Grid();
    // One row per item: Lv, name, then both sides from the Attribute column on.
    const std::vector<std::vector<std::pair<int, const char*>>> rows = {
        {{1, "0"}, {3, "NAME"}, {4, "X"}, {6, "1"}, {7, "6"}, {11, "M"}, {14, "6"}},
        {{1, "0"}, {3, "ZON"}, {4, "Z"}, {5, "TS"}, {6, "7"}, {7, "6"}, {8, "5"},
         {11, "V"}, {12, "LS"}, {14, "6"}, {15, "5"}},
        {{1, "0"}, {3, "AMT"}, {4, "P"}, {5, "S"}, {6, "13"}, {7, "4"}, {8, "7"}, {9, "2"},
         {11, "V"}, {12, "LS"}, {14, "9"}, {15, "7"}, {16, "2"}},
        {{1, "0"}, {3, "CNT"}, {4, "B"}, {5, "S"}, {6, "17"}, {7, "2"}, {8, "4"},
         {11, "V"}, {12, "LS"}, {14, "5"}, {15, "4"}},
        {{1, "0"}, {3, "TXT"}, {4, "X"}, {6, "19"}, {7, "5"}, {11, "M"}, {14, "5"}},
    };
    for (std::size_t r = 0; r < rows.size(); ++r) {
        // The new document already supplies the row for the first item, so only the later ones are
        // appended.
        if (r > 0) frame.RunCommand(ID_APPEND);
        grid->SelectRow(static_cast<int>(r));
        for (auto [column, text] : rows[r]) {
            grid->SetCurrentColumn(column);
            QTest::keyClick(grid, Qt::Key_Return);
            auto* editor = grid->findChild<QLineEdit*>("101");
            ASSERT_NE(editor, nullptr) << r << "/" << column;
            // Selecting the old text makes the typed keys replace it instead of adding to it.
            editor->selectAll();
            QTest::keyClicks(editor, text);
            QTest::keyClick(editor, Qt::Key_Return);
            QApplication::processEvents();
            // processEvents does not deliver deferred deletions. Without this call an editor
            // released by deleteLater could still be a child of the grid, and the next findChild
            // could return it instead of the new one.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    hvltest::Shot(&frame, "end_to_end_layout");
    // The output side is CSV (the data-format command stands in for this).
    frame.Document().WorkingLayout().outDataType = HV_DTYPE_CSV;
    ASSERT_TRUE(frame.Document().OnSaveDocument(Path("rec.lay"))) << LastText();
    frame.Document().SetModifiedFlag(false);

    // The names must match the files made above, rec.dat and rec.lay, and the output name the
    // check opens. IN-RECL is the 23-byte sum of the COBOL fields, and the delimiter 2C is the
    // hexadecimal code of the comma that csv.reader expects by default.
    WriteFile("job.cif", hvltest::Crlf(
                             "CONTROL-VER=3\nFILECV-MODE=DATA\nLAYOUT-FILE=rec.lay\n"
                             "ERR-FILE=job.err\nERR-MAX=100\nIN-CODE=SJIS\nIN-FNAME=rec.dat\n"
                             "IN-RATTR=FREC\nIN-RECL=23\nIN-DTYPE=DATA\nIN-FTYPE=BINARY\n"
                             "OUT-CODE=SJIS\nOUT-FNAME=rec.csv\nOUT-RATTR=VREC\nOUT-RECL=0\n"
                             "OUT-DTYPE=CSV\nOUT-FTYPE=BINARY\nOUT-RDLM=LF\nOUT-CSV-DLMT=2C\n"));
    WriteFile("check.py", kCheck);
    std::filesystem::create_directories(Path("work"));
    // The two variables are set for this one command, pointing the registry and temporary files
    // into the test's own folder.
    int converted = Run("ORVANE_REGISTRY='" + dir_ + "/registry' TMPDIR='" + dir_ + "/work' '" +
                        recshift_ + "' -B job.cif 2>recshift.err");
    ASSERT_EQ(converted, 0) << ReadFile(Path("recshift.err")) << ReadFile(Path("rec.lay"));
    EXPECT_EQ(Run("python3 check.py 2>check.err"), 0)
        << ReadFile(Path("check.err")) << ReadFile(Path("rec.csv"));
}

}  // namespace
}  // namespace hvl
