// COBOL files through the run time's file manager: GnuCOBOL writes the
// sequential, line-sequential and relative inputs the engine converts, and a
// COBOL program reads back the files the engine writes and checks every field.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <sys/resource.h>

#include "convcore/engine.h"
#include "hvcommon/fileio.h"
#include "platform/module.h"
#include "platform/registry.h"
#include "run.h"
#include "testsupport/common_test.h"
#include "testsupport/text_util.h"

using convtest::Crlf;

namespace {

// Runs the compiler through the shell with its output thrown away and looks only at the exit
// status. A shell that finds no cobc returns a non-zero status too, so a missing compiler and a
// broken one both give false.
bool HaveCobol() {
    return std::system("cobc --version >/dev/null 2>&1") == 0;
}

// ID X(4), QTY 9(5), AMT S9(5)V99 COMP-3, CNT S9(4) COMP, NAME X(5): 20 bytes.
const char* kRecord = R"(       01 R.
           05 R-ID   PIC X(4).
           05 R-QTY  PIC 9(5).
           05 R-AMT  PIC S9(5)V99 COMP-3.
           05 R-CNT  PIC S9(4) COMP.
           05 R-NAME PIC X(5).
)";

// Source of the program that makes the three input files in one run: the same two records go to
// seq.dat and rel.dat, and two short lines go to ls.dat. The second record has a negative AMT and
// CNT and a NAME one character short of its field, so sign handling and trailing spaces are both
// exercised. The file names have no folder, so they land wherever the program is started.
std::string Writer() {
    return std::string(R"(       IDENTIFICATION DIVISION.
       PROGRAM-ID. W.
       ENVIRONMENT DIVISION.
       INPUT-OUTPUT SECTION.
       FILE-CONTROL.
           SELECT SEQF ASSIGN TO "seq.dat" ORGANIZATION SEQUENTIAL.
           SELECT RELF ASSIGN TO "rel.dat" ORGANIZATION RELATIVE
               ACCESS SEQUENTIAL.
           SELECT LSF ASSIGN TO "ls.dat" ORGANIZATION LINE SEQUENTIAL.
       DATA DIVISION.
       FILE SECTION.
       FD SEQF.
)") + kRecord + R"(       FD RELF.
       01 RR PIC X(20).
       FD LSF.
       01 LR PIC X(12).
       PROCEDURE DIVISION.
           OPEN OUTPUT SEQF RELF LSF.
           MOVE "ID01" TO R-ID MOVE 12 TO R-QTY MOVE 12.25 TO R-AMT
           MOVE 7 TO R-CNT MOVE "ALPHA" TO R-NAME WRITE R.
           MOVE R TO RR WRITE RR.
           MOVE "ID02" TO R-ID MOVE 34567 TO R-QTY MOVE -3.5 TO R-AMT
           MOVE -2 TO R-CNT MOVE "BETA" TO R-NAME WRITE R.
           MOVE R TO RR WRITE RR.
           MOVE "LINE ONE" TO LR WRITE LR.
           MOVE "LINE TWO" TO LR WRITE LR.
           CLOSE SEQF RELF LSF.
           STOP RUN.
)";
}

// Source of the program that shows what the engine wrote, one DISPLAY line per record with a
// prefix for the file it came from. EOF is shared by the three loops and must go back to 0 between
// them, or the next loop would end before its first READ. SHOWN is an edited field nine characters
// wide, so 12.25 comes out with four spaces in front.
std::string Reader() {
    return std::string(R"(       IDENTIFICATION DIVISION.
       PROGRAM-ID. RD.
       ENVIRONMENT DIVISION.
       INPUT-OUTPUT SECTION.
       FILE-CONTROL.
           SELECT SEQF ASSIGN TO "out-seq.dat" ORGANIZATION SEQUENTIAL.
           SELECT RELF ASSIGN TO "out-rel.dat" ORGANIZATION RELATIVE
               ACCESS SEQUENTIAL.
           SELECT LSF ASSIGN TO "out-ls.dat" ORGANIZATION LINE SEQUENTIAL.
       DATA DIVISION.
       FILE SECTION.
       FD SEQF.
)") + kRecord + R"(       FD RELF.
       01 RR PIC X(20).
       FD LSF.
       01 LR PIC X(12).
       WORKING-STORAGE SECTION.
       01 EOF PIC 9 VALUE 0.
       01 SHOWN PIC -(5)9.99.
       PROCEDURE DIVISION.
           OPEN INPUT SEQF RELF LSF.
           PERFORM UNTIL EOF = 1
             READ SEQF AT END MOVE 1 TO EOF
             NOT AT END
               MOVE R-AMT TO SHOWN
               DISPLAY "SEQ " R-ID " " R-QTY " " SHOWN " " R-CNT " " R-NAME
             END-READ
           END-PERFORM.
           MOVE 0 TO EOF.
           PERFORM UNTIL EOF = 1
             READ RELF AT END MOVE 1 TO EOF
             NOT AT END MOVE RR TO R
               MOVE R-AMT TO SHOWN
               DISPLAY "REL " R-ID " " R-QTY " " SHOWN " " R-CNT " " R-NAME
             END-READ
           END-PERFORM.
           MOVE 0 TO EOF.
           PERFORM UNTIL EOF = 1
             READ LSF AT END MOVE 1 TO EOF
             NOT AT END DISPLAY "LSQ " LR
             END-READ
           END-PERFORM.
           CLOSE SEQF RELF LSF.
           STOP RUN.
)";
}

// Builds a layout whose input is the 20-byte record of kRecord; the output type and length vary
// with the caller. ITEM-COUNT is taken from the vector, so it stays in step with the ITEM lines.
// The text is put together with LF and turned into CR LF lines once, at the end.
std::string Layout(const std::string& outType, int outLength,
                   const std::vector<std::string>& items) {
    std::string s = "LAYOUT-VER=6\nLAYOUT-NAME=L\nRECORD-NAME=R\nIN-DTYPE=DATA\nOUT-DTYPE=" +
                    outType + "\nIN-RECLENG=20\nOUT-RECLENG=" + std::to_string(outLength) +
                    "\nITEM-COUNT=" + std::to_string(items.size()) + "\n";
    for (const auto& item : items) s += "ITEM=" + item + "\n";
    return Crlf(s);
}

// Fixture that joins two tools in one folder: RunCobol compiles and runs a program there, and
// Convert runs the engine on the files there. A test writes job.lay before it calls Convert, since
// the layout name is fixed. Without cobc the tests are skipped, including those that run no COBOL
// program.
class CobolTest : public hvtest::CommonTest {
  protected:
    void SetUp() override {
        CommonTest::SetUp();
        // GTEST_SKIP returns from SetUp, so the registry value below is not set and the test body
        // does not run. TearDown still runs, which is why it relies on nothing but cwd_ and the
        // base class.
        if (!HaveCobol()) GTEST_SKIP() << "GnuCOBOL (cobc) is not installed";
        const char* bin = std::getenv("ORVANE_BIN_DIR");
        plat::RegKey key;
        plat::reg_create_key(plat::RegRoot::LocalMachine, "SOFTWARE\\Vantrel\\COBOL", key);
        // The environment variable wins; when it is unset, getenv gives null and the development
        // build's folder is used instead. The key has to be created first, because that call fills
        // the handle used here.
        plat::reg_set_string(key, "RTS_Product_Directory", bin ? bin : "build/dev/bin");
    }
    void TearDown() override {
        // Convert moves the whole process into dir_. The old folder is restored before the base
        // class's TearDown, and a later test's cwd_ then starts from the same place as this one's.
        std::filesystem::current_path(cwd_);
        CommonTest::TearDown();
    }
    // Compiles name.cob and runs the result inside dir_, so the plain file names in the SELECT
    // clauses resolve there. The && chain stops at the first failure: true means that both the
    // compiler and the program ended with status 0. Compiler messages go to cobc.err, which the
    // next call overwrites, and the program's output to name.out. With -free the source columns
    // carry no meaning, so the indentation of the string literals is free to vary.
    bool RunCobol(const std::string& name, const std::string& source) {
        WriteFile(name + ".cob", source);
        std::string cmd = "cd '" + dir_ + "' && cobc -free -x -o " + name + " " + name +
                          ".cob 2>cobc.err && ./" + name + " > " + name + ".out 2>&1";
        return std::system(cmd.c_str()) == 0;
    }
    // Converts one file; the job's layout file is job.lay.
    int32_t Convert(int32_t inType, const std::string& in, int32_t inAttr, int32_t inLength,
                    int32_t outType, const std::string& out, int32_t outDtype, int32_t outLength,
                    int32_t outAttr = 0, const char* keys = nullptr,
                    int32_t inDtype = HV_DTYPE_DATA) {
        // Starts from all zeros, so a field that is not set below, such as a key or a CSV
        // separator, is zero or empty. The file names are given without a folder and currentDir
        // names the test folder.
        HVConvInfo job{};
        HVCopyText(job.currentDir, sizeof job.currentDir, dir_.c_str());
        HVCopyText(job.layoutFile, sizeof job.layoutFile, "job.lay");
        HVCopyText(job.in.fileName, sizeof job.in.fileName, in.c_str());
        HVCopyText(job.out.fileName, sizeof job.out.fileName, out.c_str());
        HVCopyText(job.errFile, sizeof job.errFile, "job.err");
        job.errMax = 100;
        // The program's settings are copied into the job by value, so the job has its own copy of
        // the structure for this run.
        job.settings = *HVGetProgramSettings();
        job.in.fileType = inType;
        job.in.recordAttr = inAttr;
        job.in.recordLength = inLength;
        job.in.dataType = inDtype;
        job.out.fileType = outType;
        job.out.dataType = outDtype;
        job.out.recordLength = outLength;
        job.out.recordAttr = outAttr;
        // Set for whatever output type is asked for. The text results compared in the tests
        // therefore end their lines with a bare LF, not CR LF.
        job.out.delimiter = HV_RDLM_LF;
        if (outDtype == HV_DTYPE_CSV) job.out.csvSeparator = ',';
        if (inDtype == HV_DTYPE_CSV) job.in.csvSeparator = ',';
        // The text of keys is not looked at; any non-null pointer asks for one key with a single
        // part at position 1, length 4. In the 20-byte test record that is R-ID.
        if (keys != nullptr) {
            job.out.keys[0].position[0] = 1;
            job.out.keys[0].length[0] = 4;
        }
        std::filesystem::current_path(dir_);
        int32_t r = HVengine(&job, 1, 0, 1);
        // The result is kept in r first, so the job can be released on the single way out, whether
        // the run worked or not.
        HVFreeConvInfo(&job);
        return r;
    }
    // Taken when the fixture is constructed, before SetUp or Convert can change the current
    // folder.
    std::filesystem::path cwd_ = std::filesystem::current_path();
};

// Each item gives a name, the data side and the CSV side. The data side reads type, sign, position
// from 1, length in bytes, digits and decimals. For AMT that is packed, signed, byte 10, four
// bytes, seven digits, two decimals: seven digits and a sign fill eight half bytes. The positions
// 1, 5, 10, 14 and 16 follow one another without gaps, and NAME ends at byte 20. A change to
// kRecord must be carried over here by hand.
const std::vector<std::string> kToCsv = {
    "0;ID,X;;1;4;0;0;,M;;0;4;0;0;,;;;;,;,,",    "0;QTY,Z;;5;5;5;0;,V;;0;5;5;0;,;;;;,;,,",
    "0;AMT,P;S;10;4;7;2;,V;LS;0;9;7;2;,;;;;,;,,", "0;CNT,B;S;14;2;4;0;,V;LS;0;5;4;0;,;;;;,;,,",
    "0;NAME,X;;16;5;0;0;,M;;0;5;0;0;,;;;;,;,,"};

// Takes the three files of one Writer run through the engine. The sequential and the relative file
// hold the same records, so one expected text serves both and a difference points at how that file
// type is read. ls.dat needs a layout of its own because its records are 12 bytes of text.
TEST_F(CobolTest, ConvertsWhatGnuCobolWrote) {
    ASSERT_TRUE(RunCobol("w", Writer())) << ReadFile(Path("cobc.err"));
    WriteFile("job.lay", Layout("CSV", 0, kToCsv));
    // Unsigned QTY loses its leading zeros, while the signed items show a plus as well as a minus.
    // The two decimals of AMT are kept, so -3.5 comes out as -3.50. ALPHA and BETA have no
    // padding, since the CSV side of NAME is variable.
    const std::string expected = "ID01,12,+12.25,+7,ALPHA\nID02,34567,-3.50,-2,BETA\n";
    EXPECT_EQ(Convert(HV_FTYPE_SEQ, "seq.dat", 0, 20, 0, "seq.csv", HV_DTYPE_CSV, 0, 1), 0)
        << LastText();
    EXPECT_EQ(ReadFile(Path("seq.csv")), expected);
    EXPECT_EQ(Convert(HV_FTYPE_REL, "rel.dat", 0, 20, 0, "rel.csv", HV_DTYPE_CSV, 0, 1), 0)
        << LastText();
    EXPECT_EQ(ReadFile(Path("rel.csv")), expected);
    // Replaces the CSV layout under the same name, as Convert has no argument for the layout file.
    WriteFile("job.lay", Crlf("LAYOUT-VER=6\nLAYOUT-NAME=L\nRECORD-NAME=R\nIN-DTYPE=DATA\n"
                              "OUT-DTYPE=DATA\nIN-RECLENG=12\nOUT-RECLENG=12\nITEM-COUNT=1\n"
                              "ITEM=0;T,X;;1;12;0;0;,X;;1;12;0;0;,;;;;,;,,\n"));
    EXPECT_EQ(Convert(HV_FTYPE_LSQ, "ls.dat", 0, 12, 0, "ls.txt", HV_DTYPE_DATA, 12), 0)
        << LastText();
    // Both sides are fixed text of 12, so the eight characters of LINE ONE are followed by four
    // spaces before the line end.
    EXPECT_EQ(ReadFile(Path("ls.txt")), "LINE ONE    \nLINE TWO    \n");
}

// The round trip in the other direction: the engine writes out-seq.dat, out-rel.dat and
// out-ls.dat, and Reader shows their contents. All three must exist before Reader starts, because
// it opens them in one statement. The indexed file takes a different way back: the engine converts
// it to CSV.
TEST_F(CobolTest, GnuCobolReadsBackWhatTheEngineWrote) {
    ASSERT_TRUE(RunCobol("w", Writer())) << ReadFile(Path("cobc.err"));
    // The input and output sides are the same for every item, so the 20 bytes should reach the
    // output with the same meaning at the same positions.
    const std::vector<std::string> copy = {
        "0;ID,X;;1;4;0;0;,X;;1;4;0;0;,;;;;,;,,",    "0;QTY,Z;;5;5;5;0;,Z;;5;5;5;0;,;;;;,;,,",
        "0;AMT,P;S;10;4;7;2;,P;S;10;4;7;2;,;;;;,;,,", "0;CNT,B;S;14;2;4;0;,B;S;14;2;4;0;,;;;;,;,,",
        "0;NAME,X;;16;5;0;0;,X;;16;5;0;0;,;;;;,;,,"};
    WriteFile("job.lay", Layout("DATA", 20, copy));
    EXPECT_EQ(Convert(HV_FTYPE_SEQ, "seq.dat", 0, 20, HV_FTYPE_SEQ, "out-seq.dat", 0, 20), 0)
        << LastText();
    EXPECT_EQ(Convert(HV_FTYPE_SEQ, "seq.dat", 0, 20, HV_FTYPE_REL, "out-rel.dat", 0, 20), 0)
        << LastText();
    // Indexed output by key, read back by the engine itself.
    EXPECT_EQ(Convert(HV_FTYPE_SEQ, "seq.dat", 0, 20, HV_FTYPE_IDX, "out.idx", 0, 20, 0, "key"), 0)
        << LastText();
    // The indexed file holds the 20-byte record, so the CSV layout can read it. From here on the
    // copy layout is gone from job.lay.
    WriteFile("job.lay", Layout("CSV", 0, kToCsv));
    EXPECT_EQ(Convert(HV_FTYPE_IDX, "out.idx", 0, 20, 0, "idx.csv", HV_DTYPE_CSV, 0, 1), 0)
        << LastText();
    // ID01 sorts before ID02, so key order and the order of writing agree and the text is the same
    // as from seq.dat.
    EXPECT_EQ(ReadFile(Path("idx.csv")), "ID01,12,+12.25,+7,ALPHA\nID02,34567,-3.50,-2,BETA\n");
    WriteFile("job.lay", Crlf("LAYOUT-VER=6\nLAYOUT-NAME=L\nRECORD-NAME=R\nIN-DTYPE=DATA\n"
                              "OUT-DTYPE=DATA\nIN-RECLENG=12\nOUT-RECLENG=12\nITEM-COUNT=1\n"
                              "ITEM=0;T,X;;1;12;0;0;,X;;1;12;0;0;,;;;;,;,,\n"));
    WriteFile("lines.txt", "first line\nsecond\n");
    // Record attribute 1 reads the text file as lines of varying length, here ten and six
    // characters, with 12 as the record length.
    EXPECT_EQ(Convert(0, "lines.txt", 1, 12, HV_FTYPE_LSQ, "out-ls.dat", 0, 12, 0), 0)
        << LastText();
    ASSERT_TRUE(RunCobol("rd", Reader())) << ReadFile(Path("cobc.err")) << ReadFile(Path("rd.out"));
    // R-QTY and R-CNT show all their digits because DISPLAY prints the full picture. BETA and the
    // two text lines show the spaces that fill their fields, so the trailing blanks in these
    // strings are part of the check.
    EXPECT_EQ(ReadFile(Path("rd.out")),
              "SEQ ID01 00012     12.25 +0007 ALPHA\n"
              "SEQ ID02 34567     -3.50 -0002 BETA \n"
              "REL ID01 00012     12.25 +0007 ALPHA\n"
              "REL ID02 34567     -3.50 -0002 BETA \n"
              "LSQ first line  \n"
              "LSQ second      \n");
}

// Writes signed zoned numbers whose sign takes no byte of its own: it shares the last digit's byte
// in S-AMT and the first digit's in S-LEAD. A record is therefore 7 + 3 = 10 bytes. The first
// record has two negative values, the second two positive ones.
const char* kSignedWriter = R"(       IDENTIFICATION DIVISION.
       PROGRAM-ID. SW.
       ENVIRONMENT DIVISION.
       INPUT-OUTPUT SECTION.
       FILE-CONTROL.
           SELECT SF ASSIGN TO "signed.dat" ORGANIZATION SEQUENTIAL.
       DATA DIVISION.
       FILE SECTION.
       FD SF.
       01 S.
           05 S-AMT  PIC S9(5)V99.
           05 S-LEAD PIC S9(3) SIGN LEADING.
       PROCEDURE DIVISION.
           OPEN OUTPUT SF.
           MOVE -99999.99 TO S-AMT MOVE -123 TO S-LEAD WRITE S.
           MOVE 1.5 TO S-AMT MOVE 7 TO S-LEAD WRITE S.
           CLOSE SF.
           STOP RUN.
)";

// LEAD is described with sign form L and AMT with S, to match where the COBOL items keep their
// sign. AMT covers bytes 1 to 7 and LEAD bytes 8 to 10. A sign taken from the wrong end of LEAD
// would lose the minus or spoil a digit, and -123 would not come out.
TEST_F(CobolTest, GnuCobolNegativeZonedItemsReadNegative) {
    ASSERT_TRUE(RunCobol("sw", kSignedWriter)) << ReadFile(Path("cobc.err"));
    WriteFile("job.lay", Crlf("LAYOUT-VER=6\nLAYOUT-NAME=L\nRECORD-NAME=R\nIN-DTYPE=DATA\n"
                              "OUT-DTYPE=CSV\nIN-RECLENG=10\nOUT-RECLENG=0\nITEM-COUNT=2\n"
                              "ITEM=0;AMT,Z;S;1;7;7;2;,V;LS;0;9;7;2;,Y;;;;,;,,\n"
                              "ITEM=0;LEAD,Z;L;8;3;3;0;,V;LS;0;4;3;0;,Y;;;;,;,,\n"));
    EXPECT_EQ(Convert(HV_FTYPE_SEQ, "signed.dat", 0, 10, 0, "signed.csv", HV_DTYPE_CSV, 0, 1), 0)
        << LastText() << ReadFile(Path("job.err"));
    EXPECT_EQ(ReadFile(Path("signed.csv")), "-99999.99,-123\n+1.50,+7\n");
}

// Checks the run's counters after a conversion has ended. The total must be the size of the COBOL
// file on disk, which for a given file type need not be the record count times 20.
TEST_F(CobolTest, ProgressTotalComesFromTheCobolInputsSize) {
    ASSERT_TRUE(RunCobol("w", Writer())) << ReadFile(Path("cobc.err"));
    WriteFile("job.lay", Layout("CSV", 0, kToCsv));
    for (const char* input : {"seq.dat", "rel.dat"}) {
        // The first letter of the name picks the file type, so a file added to the loop must start
        // with s if it is sequential and with another letter if it is relative.
        EXPECT_EQ(Convert(input[0] == 's' ? HV_FTYPE_SEQ : HV_FTYPE_REL, input, 0, 20, 0, "out.csv",
                          HV_DTYPE_CSV, 0, 1),
                  0)
            << LastText();
        // Run() gives the state that the conversion just made has left behind, so it is read after
        // Convert in each pass.
        const convcore::RunState& run = convcore::Run();
        EXPECT_TRUE(run.sizeKnown) << input;
        EXPECT_EQ(run.totalSize, static_cast<int64_t>(std::filesystem::file_size(Path(input))))
            << input;
        EXPECT_GT(run.bytesProcessed, 0) << input;
        // The count may stop short of the file's size, but it must not pass it, or progress would
        // go beyond the whole.
        EXPECT_LE(run.bytesProcessed, run.totalSize) << input;
    }
}

}  // namespace

namespace {

// A COBOL output that cannot be written (here past the process's file size
// limit, as on a full disk) fails the run: the message names the file and
// the cause, the summary counts no record as written, the previous file stays.
TEST_F(CobolTest, AFullDiskFailsTheCobolOutput) {
    WriteFile("job.lay", Layout("DATA", 20, {"0;ID,X;;1;20;0;0;,X;;1;20;0;0;,;;;;,;,,"}));
    // 5000 records of 20 bytes make 100000 bytes, well over the limit of 16384 set below. The file
    // is written before the limit is lowered, as the limit would stop this write as well.
    WriteFile("in.dat", std::string(20 * 5000, 'A'));
    WriteFile("out-seq.dat", "previous");
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit small = old;
    // Only the soft limit is lowered. The hard limit stays as it was, so the process can raise the
    // soft limit again afterwards.
    small.rlim_cur = 16384;
    // By default SIGXFSZ ends the process. With the signal ignored, a write past the limit returns
    // an error instead, which is what the engine has to handle.
    auto* previous = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const int32_t r = Convert(HV_FTYPE_BINARY, "in.dat", 0, 20, HV_FTYPE_SEQ, "out-seq.dat", 0, 20);
    // The limit and the signal handler belong to the whole process, so both are put back before
    // the checks. The result waits in r meanwhile.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previous);
    EXPECT_EQ(r, -1);
    std::string all;
    // The messages are joined into one text because the error and the summary are separate parts
    // of the run's output and their order is not under test.
    for (const std::string& t : Texts()) all += t + "\n";
    EXPECT_NE(all.find("File : 'out-seq.dat'\nCall : CloseFile, Error : 0x34000000 (no room "
                       "left for the file)"),
              std::string::npos)
        << all;
    EXPECT_NE(all.find("Number of output records: 0 "), std::string::npos) << all;
    // The failed output must leave the old file's bytes alone, and the loop after this makes sure
    // that no file whose name continues out-seq.dat with a dot stays behind.
    EXPECT_EQ(ReadFile(Path("out-seq.dat")), "previous");
    for (const auto& e : std::filesystem::directory_iterator(dir_))
        EXPECT_EQ(e.path().filename().string().find("out-seq.dat."), std::string::npos);
}

// Builds its own job instead of calling Convert, because the same job is run twice with one field
// changed between the runs. File names go through Path, so the current folder is not changed.
TEST_F(CobolTest, FailedRunKeepsThePreviousCobolFile) {
    WriteFile("job.lay", Layout("DATA", 20, {"0;ID,X;;1;20;0;0;,X;;1;20;0;0;,;;;;,;,,"}));
    WriteFile("in.dat", std::string(20, 'A'));
    WriteFile("out-seq.dat", "previous");
    HVConvInfo job{};
    HVCopyText(job.layoutFile, sizeof job.layoutFile, Path("job.lay").c_str());
    HVCopyText(job.in.fileName, sizeof job.in.fileName, Path("in.dat").c_str());
    HVCopyText(job.out.fileName, sizeof job.out.fileName, Path("out-seq.dat").c_str());
    job.errMax = 100;
    job.settings = *HVGetProgramSettings();
    job.in.recordLength = job.out.recordLength = 20;
    job.out.fileType = HV_FTYPE_SEQ;
    job.in.dataType = HV_DTYPE_CSV;  // the layout says data: refused after the output is made
    EXPECT_EQ(HVengine(&job, 1, 0, 1), -1);
    EXPECT_EQ(ReadFile(Path("out-seq.dat")), "previous");
    // The work file beside the output must be gone after the refusal, not just the old output
    // kept.
    EXPECT_FALSE(std::filesystem::exists(Path("out-seq.dat.~cv")));
    job.in.dataType = HV_DTYPE_DATA;
    // With the data type corrected the same job succeeds, and now the old content is replaced by
    // the one record of 20 bytes.
    EXPECT_EQ(HVengine(&job, 1, 0, 1), 0) << LastText();
    EXPECT_EQ(ReadFile(Path("out-seq.dat")), std::string(20, 'A'));
    HVFreeConvInfo(&job);
}

}  // namespace

namespace {

// Writes records of two lengths. VL must be set before WRITE, as it decides how much of VR is
// written. MOVE fills VR with spaces up to 10, so a length that was ignored would show up as
// trailing blanks.
const char* kVariableWriter = R"(       IDENTIFICATION DIVISION.
       PROGRAM-ID. VW.
       ENVIRONMENT DIVISION.
       INPUT-OUTPUT SECTION.
       FILE-CONTROL.
           SELECT VARF ASSIGN TO "var.dat" ORGANIZATION SEQUENTIAL.
       DATA DIVISION.
       FILE SECTION.
       FD VARF RECORD VARYING 1 TO 10 DEPENDING ON VL.
       01 VR PIC X(10).
       WORKING-STORAGE SECTION.
       01 VL PIC 9(4) COMP.
       PROCEDURE DIVISION.
           OPEN OUTPUT VARF.
           MOVE "AB" TO VR MOVE 2 TO VL WRITE VR.
           MOVE "CDEFG" TO VR MOVE 5 TO VL WRITE VR.
           CLOSE VARF.
           STOP RUN.
)";

// READ sets VL to the length of the record just read, and VR(1:VL) shows that part alone. The
// length is printed too, so padding added by the engine would be seen in the number as well as in
// the text.
const char* kVariableReader = R"(       IDENTIFICATION DIVISION.
       PROGRAM-ID. VR.
       ENVIRONMENT DIVISION.
       INPUT-OUTPUT SECTION.
       FILE-CONTROL.
           SELECT VARF ASSIGN TO "out-var.dat" ORGANIZATION SEQUENTIAL.
       DATA DIVISION.
       FILE SECTION.
       FD VARF RECORD VARYING 1 TO 10 DEPENDING ON VL.
       01 VR PIC X(10).
       WORKING-STORAGE SECTION.
       01 VL PIC 9(4) COMP.
       01 EOF PIC 9 VALUE 0.
       PROCEDURE DIVISION.
           OPEN INPUT VARF.
           PERFORM UNTIL EOF = 1
             READ VARF AT END MOVE 1 TO EOF
             NOT AT END DISPLAY VL " " VR(1:VL)
             END-READ
           END-PERFORM.
           CLOSE VARF.
           STOP RUN.
)";

// Runs variable-length records through the engine in both directions, with record attribute 1 on
// the COBOL side and 10 as the longest record.
TEST_F(CobolTest, VariableLengthRecordsBothWays) {
    ASSERT_TRUE(RunCobol("vw", kVariableWriter)) << ReadFile(Path("cobc.err"));
    WriteFile("job.lay", Crlf("LAYOUT-VER=6\nLAYOUT-NAME=L\nRECORD-NAME=R\nIN-DTYPE=DATA\n"
                              "OUT-DTYPE=CSV\nIN-RECLENG=10\nOUT-RECLENG=0\nITEM-COUNT=1\n"
                              "ITEM=0;T,X;;1;10;0;0;,M;;0;10;0;0;,;;;;,;,,\n"));
    EXPECT_EQ(Convert(HV_FTYPE_SEQ, "var.dat", 1, 10, 0, "var.csv", HV_DTYPE_CSV, 0, 1), 0)
        << LastText();
    EXPECT_EQ(ReadFile(Path("var.csv")), "AB\nCDEFG\n");
    // Lines into a variable-length COBOL file: each record as long as its line.
    WriteFile("job.lay", Crlf("LAYOUT-VER=6\nLAYOUT-NAME=L\nRECORD-NAME=R\nIN-DTYPE=DATA\n"
                              "OUT-DTYPE=CSV\nIN-RECLENG=10\nOUT-RECLENG=0\nITEM-COUNT=1\n"
                              "ITEM=0;T,X;;1;10;0;0;,M;;0;10;0;0;,;;;;,;,,\n"));
    WriteFile("lines.txt", "xyz\nlonger one\n");
    // The output is a COBOL sequential file although the data type is CSV: the single variable
    // item becomes the whole record. The line xyz gives a record of 3 bytes, and longer one fills
    // the maximum of 10 exactly.
    EXPECT_EQ(Convert(0, "lines.txt", 1, 10, HV_FTYPE_SEQ, "out-var.dat", HV_DTYPE_CSV, 10, 1), 0)
        << LastText();
    ASSERT_TRUE(RunCobol("vr", kVariableReader)) << ReadFile(Path("cobc.err"));
    EXPECT_EQ(ReadFile(Path("vr.out")), "0003 xyz\n0010 longer one\n");
}

// A record with a repeated group holding a repeated item, GnuCOBOL's own
// file: COBOL -> XML -> COBOL gives every value back, as GnuCOBOL reads it.
const char* kOccursRecord = R"(       01 O.
           05 O-ID PIC X(2).
           05 O-LINE OCCURS 2.
              10 O-SKU PIC X(2).
              10 O-Q PIC S9(3) COMP-3 OCCURS 2.
           05 O-LAST PIC X(1).
)";

// The divisions up to PROCEDURE DIVISION of a program of one sequential
// file fd (record) named file.
std::string OneFileProgram(const std::string& fd, const std::string& file, const char* record) {
    // The record description goes straight after the FD line, as COBOL requires. EOF is declared
    // here for the loop that ShowEveryRecord adds, even when the program only writes. PROGRAM-ID
    // is the same for all of them; the executables differ by the name given to RunCobol.
    return R"(       IDENTIFICATION DIVISION.
       PROGRAM-ID. P1.
       ENVIRONMENT DIVISION.
       INPUT-OUTPUT SECTION.
       FILE-CONTROL.
           SELECT )" +
           fd + " ASSIGN TO \"" + file + R"(" ORGANIZATION SEQUENTIAL.
       DATA DIVISION.
       FILE SECTION.
       FD )" + fd + ".\n" +
           record + R"(       WORKING-STORAGE SECTION.
       01 EOF PIC 9 VALUE 0.
       PROCEDURE DIVISION.
)";
}

// Statements that read fd to its end and show every record with show.
std::string ShowEveryRecord(const std::string& fd, const char* show) {
    // Relies on EOF being 0 from its VALUE clause and does not reset it, so a program can use this
    // for one file only. The text in show must end with a line end, because END-READ is appended
    // directly to it.
    return "           OPEN INPUT " + fd +
           ".\n           PERFORM UNTIL EOF = 1\n"
           "             READ " +
           fd + " AT END MOVE 1 TO EOF\n             NOT AT END " + show +
           "             END-READ\n           END-PERFORM.\n           CLOSE " + fd + ".\n";
}

// Gives the writer of occ.dat or the reader of back-occ.dat. Both use the same DISPLAY statement,
// the writer right after each WRITE, so the two outputs can be compared as whole texts without a
// list of expected values.
std::string OccursProgram(bool write) {
    std::string body = OneFileProgram("OCF", write ? "occ.dat" : "back-occ.dat", kOccursRecord);
    const char* show =
        "DISPLAY O-ID \" \" O-SKU(1) \" \" O-Q(1, 1) \" \" O-Q(1, 2) \" \" O-SKU(2) \" \"\n"
        "               O-Q(2, 1) \" \" O-Q(2, 2) \" \" O-LAST\n";
    if (write) {
        body += "           OPEN OUTPUT OCF.\n";
        const char* values[2][7] = {{"A1", "s1", "1", "-2", "s2", "3", "4"},
                                    {"B2", "t1", "-5", "6", "t2", "7", "-999"}};
        const char* last[2] = {"x", "y"};
        for (int r = 0; r < 2; ++r) {
            const char* const* v = values[r];
            body += std::string("           MOVE \"") + v[0] + "\" TO O-ID MOVE \"" + v[1] +
                    "\" TO O-SKU(1) MOVE " + v[2] + " TO O-Q(1, 1) MOVE " + v[3] +
                    " TO O-Q(1, 2)\n           MOVE \"" + v[4] + "\" TO O-SKU(2) MOVE " + v[5] +
                    " TO O-Q(2, 1) MOVE " + v[6] + " TO O-Q(2, 2) MOVE \"" + last[r] +
                    "\" TO O-LAST\n           WRITE O " + show + "           .\n";
        }
        body += "           CLOSE OCF.\n";
    } else {
        body += ShowEveryRecord("OCF", show);
    }
    return body + "           STOP RUN.\n";
}

TEST_F(CobolTest, OccursGroupsGoToXmlAndBackAsGnuCobolWroteThem) {
    using EntryFn = long (*)();
    // Static, so the library stays loaded after the test and a repeated run in the same process
    // does not load it again. Registration is still called each time and must return 0.
    static plat::Module server;
    if (!server.is_loaded()) {
        ASSERT_TRUE(server.load(plat::program_folder() + "/domcom2.so"));
    }
    ASSERT_EQ(server.entry<EntryFn>("DllRegisterServer")(), 0);
    ASSERT_TRUE(RunCobol("ow", OccursProgram(true))) << ReadFile(Path("cobc.err"));
    // Then with SKU and LAST tagged N: their values are the text of their
    // element (LINE, the record) and come back into the same items.
    for (const bool tagged : {false, true}) {
        SCOPED_TRACE(tagged ? "SKU and LAST tagged N" : "no N items");
        const char* n = tagged ? "N" : "";
        // (name part, data side, XML side, tag)
        const char* rows[][4] = {{"0;ID", "X;;1;2;0;0;", "M;;0;0;0;0;", ""},
                                 {"0;LINE;2", "", "", ""},
                                 {"1;SKU", "X;;3;2;0;0;", "M;;0;0;0;0;", n},
                                 {"1;QS;2", "", "", "N"},
                                 {"2;Q", "P;S;5;2;3;0;", "V;LS;0;0;3;0;", ""},
                                 {"0;LAST", "X;;15;1;0;0;", "M;;0;0;0;0;", n}};
        std::string toXml, toData;
        for (const auto& r : rows) {
            // An empty data side marks a group, LINE or QS, which has a repeat count but no type
            // or position. Its tail of six commas puts the tag in the same comma field as an
            // item's two sides and shorter tail do.
            const bool line = r[1][0] == '\0';
            const std::string tail =
                line ? std::string(",,,,,,") + r[3] : std::string(",;;;;,;,,") + r[3];
            // Both layouts come from the same rows with the two sides exchanged, so the way back
            // cannot drift from the way out. Positions are those of the first occurrence: SKU at 3
            // and Q at 5. A LINE takes 2 + 2 * 2 = 6 bytes, so two of them end at 14 and LAST is
            // at 15.
            toXml += std::string("ITEM=") + r[0] +
                     (line ? "" : std::string(",") + r[1] + "," + r[2]) + tail + "\n";
            toData += std::string("ITEM=") + r[0] +
                      (line ? "" : std::string(",") + r[2] + "," + r[1]) + tail + "\n";
        }
        // ITEM-COUNT is a fixed 6 and must change together with the rows. The record length of 15
        // is 2 for the ID, 12 for the two lines and 1 for LAST.
        auto layout = [](const char* in, const char* out, const std::string& items) {
            return Crlf(std::string("LAYOUT-VER=6\nLAYOUT-NAME=FILE\nRECORD-NAME=O\nIN-DTYPE=") +
                        in + "\nOUT-DTYPE=" + out +
                        "\nIN-RECLENG=15\nOUT-RECLENG=15\nITEM-COUNT=6\n" + items);
        };
        WriteFile("job.lay", layout("DATA", "XML", toXml));
        ASSERT_EQ(Convert(HV_FTYPE_SEQ, "occ.dat", 0, 15, 0, "occ.xml", HV_DTYPE_XML, 0, 1), 0)
            << LastText();
        const std::string xml = ReadFile(Path("occ.xml"));
        // QS is tagged N in both passes, so the repeated Q elements stand directly in LINE and no
        // QS element appears.
        EXPECT_NE(xml.find(tagged ? "<O><ID>A1</ID><LINE>s1<Q>+1</Q><Q>-2</Q></LINE>"
                                    "<LINE>s2<Q>+3</Q><Q>+4</Q></LINE>x</O>"
                                  : "<O><ID>A1</ID><LINE><SKU>s1</SKU><Q>+1</Q><Q>-2</Q></LINE>"
                                    "<LINE><SKU>s2</SKU><Q>+3</Q><Q>+4</Q></LINE><LAST>x</LAST></O>"),
                  std::string::npos)
            << xml;
        WriteFile("job.lay", layout("XML", "DATA", toData));
        // Removes the file of the first pass, so the second cannot succeed by reading back an old
        // result. In the first pass there is nothing to remove, which is not an error.
        std::filesystem::remove(Path("back-occ.dat"));
        ASSERT_EQ(Convert(0, "occ.xml", 1, 0, HV_FTYPE_SEQ, "back-occ.dat", HV_DTYPE_DATA, 15, 0,
                          nullptr, HV_DTYPE_XML),
                  0)
            << LastText() << xml;
        ASSERT_TRUE(RunCobol("or", OccursProgram(false))) << ReadFile(Path("cobc.err"));
        // The reader's output must match what the writer displayed as it wrote, for both records
        // and all their repeated items.
        EXPECT_EQ(ReadFile(Path("or.out")), ReadFile(Path("ow.out"))) << xml;
    }
    // Equal outputs alone could both be wrong in the same way, so the second record is also
    // checked against its literal values.
    EXPECT_NE(ReadFile(Path("ow.out")).find("B2 t1 -005 +006 t2 +007 -999 y"), std::string::npos)
        << ReadFile(Path("ow.out"));
}

}  // namespace

namespace {

// Every binary form and every separate and embedded sign GnuCOBOL writes,
// in one record of 25 bytes: the engine reads each as GnuCOBOL wrote it, and
// GnuCOBOL reads back what the engine writes of the binary, packed and
// separately signed items.
const char* kFormsRecord = R"(       01 F.
           05 F-C5 PIC S9(4) COMP-5.
           05 F-L5 PIC S9(9) COMP-5.
           05 F-UB PIC 9(4) COMP.
           05 F-UP PIC 9(3) COMP-3.
           05 F-LS PIC S9(3) SIGN LEADING SEPARATE.
           05 F-TS PIC S9(3)V9 SIGN TRAILING SEPARATE.
           05 F-LE PIC S9(3) SIGN LEADING.
           05 F-TE PIC S9(2)V9 SIGN TRAILING.
)";

// Works like OccursProgram: the writer shows each record as it is written and the reader shows it
// in the same form. The first row has a negative value in each signed item. The second has the
// largest values that F-C5, F-UB, F-UP and F-LS can hold.
std::string FormsProgram(bool write) {
    std::string body = OneFileProgram("FF", write ? "forms.dat" : "back-forms.dat", kFormsRecord);
    const char* show =
        "DISPLAY F-C5 \" \" F-L5 \" \" F-UB \" \" F-UP \" \" F-LS \" \" F-TS \" \" F-LE\n"
        "               \" \" F-TE\n";
    if (write) {
        body += "           OPEN OUTPUT FF.\n";
        const char* rows[][8] = {{"-1234", "-987654321", "65", "7", "-12", "-45.6", "-3", "-1.5"},
                                 {"9999", "2147483", "9999", "999", "999", "99.9", "42", "6.7"}};
        const char* names[] = {"F-C5", "F-L5", "F-UB", "F-UP", "F-LS", "F-TS", "F-LE", "F-TE"};
        for (const auto& row : rows) {
            body += "          ";
            for (int i = 0; i < 8; ++i) {
                // The line break after the fourth MOVE just keeps the source lines short; the
                // statement goes on.
                body += std::string(" MOVE ") + row[i] + " TO " + names[i] +
                        (i == 3 ? "\n          " : "");
            }
            body += "\n           WRITE F " + std::string(show) + "           .\n";
        }
        body += "           CLOSE FF.\n";
    } else {
        body += ShowEveryRecord("FF", show);
    }
    return body + "           STOP RUN.\n";
}

// Follows the same values from COBOL to CSV and back. The CSV text is checked in full, embedded
// signs included, while the way back is compared on the first six fields.
TEST_F(CobolTest, EveryBinaryAndSignFormToCsvAndBack) {
    ASSERT_TRUE(RunCobol("fw", FormsProgram(true))) << ReadFile(Path("cobc.err"));
    // (name part, data side, CSV side)
    const char* rows[][3] = {
        {"0;C5", "5;S;1;2;4;0;", "V;LS;0;0;4;0;"},   {"0;L5", "5;S;3;4;9;0;", "V;LS;0;0;9;0;"},
        {"0;UB", "B;;7;2;4;0;", "V;;0;0;4;0;"},      {"0;UP", "P;;9;2;3;0;", "V;;0;0;3;0;"},
        {"0;LS", "Z;LS;11;4;3;0;", "V;LS;0;0;3;0;"}, {"0;TS", "Z;TS;15;5;4;1;", "V;LS;0;0;4;1;"},
        {"0;LE", "Z;L;20;3;3;0;", "V;LS;0;0;3;0;"},  {"0;TE", "Z;T;23;3;3;1;", "V;LS;0;0;3;1;"}};
    std::string toCsv, toData;
    for (const auto& r : rows) {
        // The data sides in the rows follow the record without gaps: 2, 4, 2, 2, 4, 5, 3 and 3
        // bytes make 25. A separate sign adds a byte, so LS has three digits in four bytes and TS
        // four digits in five, whereas LE and TE take one byte per digit.
        toCsv += std::string("ITEM=") + r[0] + "," + r[1] + "," + r[2] + ",Y;;;;,;,,\n";
        toData += std::string("ITEM=") + r[0] + "," + r[2] + "," + r[1] + ",;;;;,;,,\n";
    }
    auto layout = [](const char* in, const char* out, const std::string& items) {
        return Crlf(std::string("LAYOUT-VER=6\nLAYOUT-NAME=L\nRECORD-NAME=F\nIN-DTYPE=") + in +
                    "\nOUT-DTYPE=" + out + "\nIN-RECLENG=25\nOUT-RECLENG=25\nITEM-COUNT=8\n" +
                    items);
    };
    WriteFile("job.lay", layout("DATA", "CSV", toCsv));
    ASSERT_EQ(Convert(HV_FTYPE_SEQ, "forms.dat", 0, 25, 0, "forms.csv", HV_DTYPE_CSV, 0, 1), 0)
        << LastText() << ReadFile(Path("job.err"));
    const std::string csv = ReadFile(Path("forms.csv"));
    // A plus is shown for signed items alone, so UB and UP stay bare. TS and TE keep the one
    // decimal of their pictures.
    EXPECT_EQ(csv,
              "-1234,-987654321,65,7,-12,-45.6,-3,-1.5\n"
              "+9999,+2147483,9999,999,+999,+99.9,+42,+6.7\n");
    WriteFile("job.lay", layout("CSV", "DATA", toData));
    ASSERT_EQ(Convert(0, "forms.csv", 1, 0, HV_FTYPE_SEQ, "back-forms.dat", HV_DTYPE_DATA, 25, 0,
                      nullptr, HV_DTYPE_CSV),
              0)
        << LastText() << ReadFile(Path("job.err"));
    ASSERT_TRUE(RunCobol("fr", FormsProgram(false))) << ReadFile(Path("cobc.err"));
    // GnuCOBOL reads back every field but the two with an embedded sign,
    // which the engine writes in the suite's zones (see the README).
    auto firstSix = [](const std::string& text) {
        std::string kept;
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);) {
            std::istringstream words(line);
            std::string word;
            // Splitting at blanks works because no displayed number contains one. The first six
            // words are C5 to TS; LE and TE are dropped. Each kept word is followed by a space, so
            // the expected text below has one before every line end.
            for (int i = 0; i < 6 && words >> word; ++i) kept += word + " ";
            kept += "\n";
        }
        return kept;
    };
    EXPECT_EQ(firstSix(ReadFile(Path("fr.out"))), firstSix(ReadFile(Path("fw.out")))) << csv;
    // Checks the writer's own output literally, so the comparison above cannot pass on two equally
    // wrong or empty texts. The sign of TS stands behind its digits, as in 045.6-.
    EXPECT_EQ(
        firstSix(ReadFile(Path("fw.out"))),
        "-01234 -0987654321 0065 007 -012 045.6- \n+09999 +0002147483 9999 999 +999 099.9+ \n");
}

}  // namespace
