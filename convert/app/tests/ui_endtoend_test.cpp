// End to end with real peers: GnuCOBOL writes a file of zoned, packed and text
// items; a job for it is defined in the wizard, saved, reopened and run by
// Convert and by recshift -B; Python's csv module reads the output back.
#include <QApplication>
#include <QLineEdit>
#include <cstdlib>
#include <filesystem>

#include "app.h"
#include "mainframe.h"
#include "platform/process.h"
#include "platform/qt_filedialog.h"
#include "platform/qt_test_support.h"
#include "testsupport/text_util.h"
#include "ui_support.h"
#include "wizard_ui.h"

namespace fs = std::filesystem;
using convtest::Crlf;

namespace recshift {
namespace {

using plat::qtest::control;

// Each record is 20 bytes: 4 for the id, 7 zoned digits, 4 for the packed amount and 5 for the
// name. The V in a picture marks the decimal point and takes no byte, and seven packed digits plus
// the sign nibble fill four bytes. The rows cover a positive, a negative and a zero quantity and
// the largest amount the picture can hold.
const char* const kWriter = R"(       IDENTIFICATION DIVISION.
       PROGRAM-ID. W.
       ENVIRONMENT DIVISION.
       INPUT-OUTPUT SECTION.
       FILE-CONTROL.
           SELECT F ASSIGN TO "data.dat" ORGANIZATION SEQUENTIAL.
       DATA DIVISION.
       FILE SECTION.
       FD F.
       01 R.
           05 R-ID   PIC X(4).
           05 R-QTY  PIC S9(5)V99.
           05 R-AMT  PIC S9(5)V99 COMP-3.
           05 R-NAME PIC X(5).
       PROCEDURE DIVISION.
           OPEN OUTPUT F.
           MOVE "ID01" TO R-ID MOVE 123.45 TO R-QTY MOVE 12.25 TO R-AMT
           MOVE "ALPHA" TO R-NAME WRITE R.
           MOVE "ID02" TO R-ID MOVE -7.5 TO R-QTY MOVE -3.5 TO R-AMT
           MOVE "BETA" TO R-NAME WRITE R.
           MOVE "ID03" TO R-ID MOVE 0 TO R-QTY MOVE 99999.99 TO R-AMT
           MOVE "GAMMA" TO R-NAME WRITE R.
           CLOSE F.
           STOP RUN.
)";

// The items have to mirror the COBOL record: starts 1, 5, 12 and 16 with lengths 4, 7, 4 and 5 add
// up to IN-RECLENG=20. QTY and AMT both carry 7 digits with 2 decimals, but AMT is packed into 4
// bytes. A change to a picture in kWriter needs the same change here.
const char* const kLayout =
    "LAYOUT-VER=6\nLAYOUT-NAME=L\nRECORD-NAME=R\nIN-DTYPE=DATA\nOUT-DTYPE=CSV\n"
    "IN-RECLENG=20\nOUT-RECLENG=0\nITEM-COUNT=4\n"
    "ITEM=0;ID,X;;1;4;0;0;,M;;0;4;0;0;,;;;;,;,,\n"
    "ITEM=0;QTY,Z;S;5;7;7;2;,V;LS;0;9;7;2;,;;;;,;,,\n"
    "ITEM=0;AMT,P;S;12;4;7;2;,V;LS;0;9;7;2;,;;;;,;,,\n"
    "ITEM=0;NAME,X;;16;5;0;0;,M;;0;5;0;0;,;;;;,;,,\n";

class EndToEndTest : public rstest::UiTest {};

TEST_F(EndToEndTest, WizardJobConvertsLikeTheBatchRunAndPythonReadsTheValues) {
    // A machine without the two tools skips the test instead of failing it.
    if (std::system("cobc --version >/dev/null 2>&1") != 0 ||
        std::system("python3 --version >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "needs cobc and python3";
    }
    WriteFile("w.cob", kWriter);
    // The cd runs in a child shell, so the folder of the test process stays as it is. The && chain
    // stops at the first failing step and passes its status on.
    ASSERT_EQ(std::system(("cd '" + dir_ + "' && cobc -x -o w w.cob && ./w").c_str()), 0);
    // Three records of 20 bytes make 60, since a sequential COBOL file has no line ends. A
    // different size shows a mismatch in the input before the conversion can be blamed.
    ASSERT_EQ(fs::file_size(Path("data.dat")), 60u);
    WriteFile("job.lay", Crlf(kLayout));
    HVRegSetString(HV_HKEY_LOCAL_MACHINE, "SOFTWARE\\Vantrel\\COBOL", "RTS_Product_Directory",
                   binDir_.c_str());
    CHVPApp::Instance().Start();

    CHVPFrame frame;
    frame.NewDocument();
    frame.show();
    // The wizard: folder, layout, input; the output name is proposed.
    plat::qtest::when_modal([&](QWidget* w) {
        // The handler is registered first and runs inside RunCommand(ID_NEW_SETUP) below, which is
        // held by the modal sheet.
        auto* sheet = qobject_cast<CHVPPropertySheet*>(w);
        // An ASSERT in here leaves the lambda and not the test, so the IsLoaded check after the
        // command also catches a wizard that was not completed.
        ASSERT_NE(sheet, nullptr);
        control<QLineEdit>(sheet->Page(0), 1002)->setText(QString::fromStdString(dir_));
        sheet->Next();
        auto* layout = control<QLineEdit>(sheet->Page(1), 1038);
        layout->setText("job.lay");
        // QLineEdit sends textEdited for typing but not for setText, so the signal is emitted by
        // hand to make the page react as it does to a user.
        emit layout->textEdited(layout->text());
        sheet->Next();
        ASSERT_EQ(sheet->ActiveIndex(), 2);
        // Id 1044 is on the input page and on the output page, so the control is looked up in its
        // page and not in the whole sheet.
        auto* input = control<QLineEdit>(sheet->Page(2), 1044);
        input->setText("data.dat");
        emit input->textEdited(input->text());
        sheet->Next();
        ASSERT_EQ(sheet->ActiveIndex(), 3);
        EXPECT_EQ(control<QLineEdit>(sheet->Page(3), 1044)->text(), "data.csv");
        rstest::Shot(sheet, "endtoend_output");
        sheet->Next();
        ASSERT_EQ(sheet->ActiveIndex(), 4);
        sheet->Finish();
    });
    frame.RunCommand(ID_NEW_SETUP);
    ASSERT_TRUE(frame.Document().IsLoaded()) << LastText();
    // The test never enters an error file; the name comes with data.dat as its base, as data.csv
    // did.
    EXPECT_STREQ(frame.Document().Job().errFile, "data.err");
    // This one answer serves both Save As and Open, so the job just written is the one read back.
    plat::set_file_dialog_answer([this](const plat::FileDialogRequest&) {
        return std::optional<std::string>(Path("job.cif"));
    });
    frame.RunCommand(ID_FILE_SAVE_AS);
    ASSERT_TRUE(fs::exists(Path("job.cif"))) << LastText();
    frame.RunCommand(ID_FILE_OPEN);
    ASSERT_EQ(frame.Document().GetPathName(), Path("job.cif"));
    frame.RunCommand(ID_CONVERT);
    ASSERT_TRUE(fs::exists(Path("data.csv"))) << LastText();
    frame.close();

    // Starting at -1 keeps an exit code that was never filled in from passing as success.
    int code = -1;
    plat::ProcessOptions options;
    options.working_folder = dir_;
    // The batch run reads the test's registry store.
    ASSERT_EQ(plat::run_process({"/usr/bin/env", "ORVANE_REGISTRY=" + Path("registry"),
                                 binDir_ + "/recshift", "-B", Path("job.cif"), "-O", "batch.csv"},
                                options, &code),
              0u);
    // The check above covers starting the process and this one its exit code; the log is printed
    // when the run fails.
    EXPECT_EQ(code, 0) << ReadFile(Path("RECSHIFT.LOG"));
    EXPECT_EQ(ReadFile(Path("batch.csv")), ReadFile(Path("data.csv")));

    // Amounts are compared as decimals with two places, so -7.5 and -7.50 both become -7.50 and
    // the test does not depend on how many digits are written. The name loses its trailing blanks
    // because BETA fills a five-character field. The exit code carries the verdict back to the
    // test.
    WriteFile(
        "check.py",
        "import csv, decimal, sys\n"
        "rows = list(csv.reader(open(sys.argv[1], newline='', encoding='ascii')))\n"
        "want = [('ID01', '123.45', '12.25', 'ALPHA'), ('ID02', '-7.50', '-3.50', 'BETA'),\n"
        "        ('ID03', '0.00', '99999.99', 'GAMMA')]\n"
        "got = [(r[0], str(decimal.Decimal(r[1]).quantize(decimal.Decimal('0.01'))),\n"
        "        str(decimal.Decimal(r[2]).quantize(decimal.Decimal('0.01'))), r[3].rstrip())\n"
        "       for r in rows]\n"
        "print(got)\n"
        "sys.exit(0 if got == want else 1)\n");
    ASSERT_EQ(plat::run_process({"/usr/bin/env", "python3", Path("check.py"), Path("data.csv")},
                                options, &code),
              0u);
    EXPECT_EQ(code, 0) << ReadFile(Path("data.csv"));
}

}  // namespace
}  // namespace recshift
