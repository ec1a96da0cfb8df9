// The conversion program without its windows: document, summary, wizard
// rules, key texts, derived names and the application's registry values.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <tuple>

#include "appcore.h"
#include "batch.h"
#include "document.h"
#include "hvcommon/fileio.h"
#include "hvcommon/layfile.h"
#include "layoutpage.h"
#include "resstr.h"
#include "summary.h"
#include "testsupport/common_test.h"
#include "testsupport/text_util.h"
#include "wizard.h"

namespace fs = std::filesystem;
using convtest::Crlf;

namespace recshift {
namespace {

// One layout with a single item at position 1, length 4, so it agrees with the record lengths of 4
// here and in Job(). The lines end in a bare newline; a test passes the text through Crlf() before
// writing it.
const char* const kLayout =
    "LAYOUT-VER=6\nLAYOUT-NAME=L\nRECORD-NAME=R\nIN-DTYPE=DATA\nOUT-DTYPE=DATA\n"
    "IN-RECLENG=4\nOUT-RECLENG=4\nITEM-COUNT=1\nITEM=0;A,X;;1;4;0;0;,X;;1;4;0;0;,;;;;,;,,\n";

// Gives each test its own folder as working folder, with a readable a.lay in it. Tests can
// therefore use bare names such as "m.lay" as well as full paths from Path().
class CoreTest : public hvtest::CommonTest {
  protected:
    // The base class goes first because dir_ is used right after it. The working folder belongs to
    // the whole process, so the old one is kept for TearDown.
    void SetUp() override {
        CommonTest::SetUp();
        old_ = fs::current_path();
        fs::current_path(dir_);
        WriteFile("a.lay", Crlf(kLayout));
    }
    // Undoes SetUp in reverse: the process leaves dir_ before the base class does its own
    // clean-up.
    void TearDown() override {
        fs::current_path(old_);
        CommonTest::TearDown();
    }
    // Text of a complete job on a.lay, from SJIS to KVF with fixed records of 4 bytes. CURRENT-DIR
    // is the test's folder, which the short file names in the job belong to. The extra lines go at
    // the end before the line ends are converted, so each must end in a newline of its own.
    std::string Job(const std::string& extra = "") {
        return Crlf("CONTROL-VER=3\nCURRENT-DIR=" + dir_ +
                    "\nFILECV-MODE=DATA\nLAYOUT-FILE=a.lay\nERR-FILE=job.err\nERR-MAX=100\n"
                    "IN-CODE=SJIS\nIN-FNAME=in.dat\nIN-RATTR=FREC\nIN-RECL=4\nIN-DTYPE=DATA\n"
                    "IN-FTYPE=BINARY\nOUT-CODE=KVF\nOUT-FNAME=out.dat\nOUT-RATTR=FREC\n"
                    "OUT-RECL=4\nOUT-DTYPE=DATA\nOUT-FTYPE=BINARY\n" +
                    extra);
    }
    fs::path old_;
};

// --- document --------------------------------------------------------------

TEST_F(CoreTest, OpenWithAMissingLayoutStillOpensAndSaveIsRefused) {
    WriteFile("job.cif", Job());
    // The job is written first and its layout removed afterwards, so the layout is the one thing
    // the open cannot find.
    fs::remove(Path("a.lay"));
    CHVPDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(Path("job.cif")));
    EXPECT_TRUE(doc.IsLoaded());
    // The open succeeds, but not silently: the last message has to name the layout file.
    ASSERT_FALSE(Texts().empty());
    EXPECT_NE(LastText().find(".lay"), std::string::npos) << LastText();
    // The open has already shown a message, so its count is the base against which the message of
    // the refused save is measured.
    const size_t shown = BoxCount();
    EXPECT_FALSE(doc.OnSaveDocument(Path("copy.cif")));
    EXPECT_GT(BoxCount(), shown);
    // A refused save must not leave a file behind, not even an empty one.
    EXPECT_FALSE(fs::exists(Path("copy.cif")));
}

TEST_F(CoreTest, SaveQuestionKeepsTheDocumentWhenTheSaveFails) {
    WriteFile("job.cif", Job());
    CHVPDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(Path("job.cif")));
    // Without this flag there would be nothing to ask about, and the queued answers would not be
    // used up by the boxes they are meant for. Each answer is queued just before the call whose
    // question it answers.
    doc.SetModifiedFlag();
    // Cancel keeps it open; Yes asks for the file also for a job with a
    // name, and saves there.
    presenter_.queue_answer(plat::kIdCancel);
    // The argument is the file choice, called for a path to save to; an empty optional stands for
    // a choice the user cancelled.
    EXPECT_FALSE(doc.SaveModified([] { return std::optional<std::string>(); }));
    EXPECT_EQ(presenter_.shown().back().text, "Save changes to job.cif?");
    EXPECT_EQ(presenter_.shown().back().caption, "Vesna Converter");
    const std::string before = ReadFile(Path("job.cif"));
    // The change goes straight into the job and does not touch the modified flag, which is still
    // set because Cancel does not clear it. The value 77 differs from the 100 that Job() writes,
    // so it shows that the file was really written again.
    doc.Job().errMax = 77;
    presenter_.queue_answer(plat::kIdYes);
    bool asked = false;
    // The document already has this path, yet the choice must still be called; "asked" records
    // that, since the saved file alone could not show it.
    EXPECT_TRUE(doc.SaveModified([&] {
        asked = true;
        return std::optional<std::string>(Path("job.cif"));
    }));
    EXPECT_TRUE(asked);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_NE(ReadFile(Path("job.cif")), before);
    EXPECT_NE(ReadFile(Path("job.cif")).find("ERR-MAX=77"), std::string::npos);
    // An untitled job: Yes with a cancelled file choice keeps it open.
    ASSERT_TRUE(doc.OnNewDocument());
    // Reads the job past the document, into its data only. That gives an untitled document with
    // contents that could be saved, so a false result below comes from the cancelled choice and
    // not from an empty job.
    ASSERT_EQ(HVReadConvFile(nullptr, Path("job.cif").c_str(), &doc.Job()), 0);
    doc.SetModifiedFlag();
    presenter_.queue_answer(plat::kIdYes);
    EXPECT_FALSE(doc.SaveModified([] { return std::optional<std::string>(); }));
    // Yes and a save that fails (a folder that does not exist).
    presenter_.queue_answer(plat::kIdYes);
    // The folder "no" does not exist, so the write itself fails after a valid choice. The flag has
    // to stay set, or the next close would drop the changes without a question.
    EXPECT_FALSE(doc.SaveModified([&] { return std::optional<std::string>(Path("no/x.cif")); }));
    EXPECT_TRUE(doc.IsModified());
    // Yes and a good save, or No, go on closing.
    presenter_.queue_answer(plat::kIdYes);
    EXPECT_TRUE(doc.SaveModified([&] { return std::optional<std::string>(Path("x.cif")); }));
    EXPECT_FALSE(doc.IsModified());
    EXPECT_TRUE(fs::exists(Path("x.cif")));
    // A save under a chosen name also makes that name the document's own path.
    EXPECT_EQ(doc.GetPathName(), Path("x.cif"));
    doc.SetModifiedFlag();
    presenter_.queue_answer(plat::kIdNo);
    // After No nothing is to be saved, so the empty file choice does not hold up closing, unlike
    // the same choice after Yes.
    EXPECT_TRUE(doc.SaveModified([] { return std::optional<std::string>(); }));
}

// In link mode, clearing the document deletes the temporary job together with the input and layout
// it names, but just those that are export files: the name begins with RDO and the file lies in
// the job's folder. The two cases differ in where the named files are.
TEST_F(CoreTest, LinkModeRemovesOnlyTheEditorsExportFiles) {
    fs::create_directories(Path("work"));
    fs::create_directories(Path("other"));
    WriteFile("work/RDOin.dat", "abcd");
    WriteFile("work/RDOa.lay", Crlf(kLayout));
    WriteFile("other/RDOkeep.dat", "abcd");
    WriteFile("keep.lay", Crlf(kLayout));
    // The fields in, layout and out go into the job text as they are; gone and kept are the paths,
    // relative to the test's folder, to look for afterwards.
    struct Case {
        const char* name;
        std::string in, layout, out;
        std::vector<std::string> gone, kept;
    } cases[] = {
        {"editor job",
         "RDOin.dat",
         "RDOa.lay",
         "out.dat",
         {"work/RDOin.dat", "work/RDOa.lay", "work/RDOjob.cif"},
         {}},
        {"crafted job",
         Path("other/RDOkeep.dat"),
         Path("keep.lay"),
         "o.dat",
         {"work/RDOjob.cif"},
         {"other/RDOkeep.dat", "keep.lay"}},
    };
    // The second job names other/RDOkeep.dat, which has the right name in the wrong folder, and
    // keep.lay, which has neither. Both must survive although the job refers to them, while the
    // job file itself is still removed.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile("work/RDOjob.cif",
                  Crlf("CONTROL-VER=3\nCURRENT-DIR=" + Path("work") +
                       "\nFILECV-MODE=DATA\nLAYOUT-FILE=" + c.layout + "\nIN-CODE=SJIS\nIN-FNAME=" +
                       c.in + "\nIN-RATTR=FREC\nIN-RECL=4\nOUT-CODE=SJIS\nOUT-FNAME=" + c.out +
                       "\nOUT-RATTR=FREC\nOUT-RECL=4\n"));
        {
            // The block ends the document's life before the files are looked at, so the checks
            // also cover what its destructor does. linkMode is set before the open, as the program
            // would have it for a linked job.
            CHVPDoc doc;
            doc.linkMode = true;
            ASSERT_TRUE(doc.OnOpenDocument(Path("work/RDOjob.cif")));
            doc.DeleteContents();
        }
        for (const std::string& f : c.gone) EXPECT_FALSE(fs::exists(Path(f))) << f;
        for (const std::string& f : c.kept) EXPECT_TRUE(fs::exists(Path(f))) << f;
    }
    // A link named like an export file is not followed.
    WriteFile("target.dat", "x");
    // The link has an export file's name and lies in the job's folder, so the refusal can come
    // only from its being a link.
    ASSERT_EQ(::symlink(Path("target.dat").c_str(), Path("work/RDOlink").c_str()), 0);
    EXPECT_FALSE(IsLinkedExportFile(Path("work/RDOlink"), Path("work/RDOjob.cif")));
    // The path takes a detour through "..". No test step creates RDOa2, so the right side is false
    // and the answer has to be false too.
    EXPECT_TRUE(IsLinkedExportFile(Path("work/../work/RDOa2"), Path("work/RDOjob.cif")) ==
                fs::exists(Path("work/RDOa2")));
}

// --- summary ---------------------------------------------------------------

TEST_F(CoreTest, SummaryHasThirtyRowsAndShowsTheSubstituteByOutputCode) {
    // The rows have fixed positions, which the tests use as indexes; a new row in the middle would
    // shift the numbers here and in the next test.
    HVConvInfo job{};
    job.amend1[0] = 0x5F;
    job.out.code = HV_CODE_UTF8;
    std::vector<SummaryRow> rows = BuildSummary(job);
    ASSERT_EQ(rows.size(), 30u);
    EXPECT_EQ(rows[29].label, "  Substitute Code");
    // The substitute is one byte, 0x5F, in the job, but its display depends on the output code:
    // UTF-8 shows two bytes, 0x5F00, SJIS shows one, 0x5F. A zero first byte means that none was
    // set and gives the default text.
    EXPECT_EQ(rows[29].value, "0x5F00");
    job.out.code = HV_CODE_SJIS;
    EXPECT_EQ(BuildSummary(job)[29].value, "0x5F");
    job.amend1[0] = 0;
    EXPECT_EQ(BuildSummary(job)[29].value, "Default(_)");
    // These headings are read from the first summary, built for UTF-8; the later calls did not
    // store their rows.
    EXPECT_EQ(rows[8].label, "Input Information");
    EXPECT_EQ(rows[17].label, "Output Information");
    EXPECT_EQ(rows[26].label, "Conversion Error Information");
}

TEST_F(CoreTest, SummaryRowsFollowTheJob) {
    // The job starts as zeros, so each value expected below comes from a field set here.
    HVConvInfo job{};
    HVCopyText(job.layoutFile, sizeof job.layoutFile, "a.lay");
    job.in.dataType = HV_DTYPE_CSV;
    job.in.csvQuote = '"';
    // 9 is the code of the tab character. It is shown as [TAB], because the character itself would
    // be invisible in the row.
    job.in.csvSeparator = 9;
    job.in.quoteDoubling = 1;
    job.out.code = HV_CODE_CODEPAGE;
    HVCopyText(job.out.codeName, sizeof job.out.codeName, "932");
    job.out.delimiter = HV_RDLM_CRLF;
    job.out.recordAttr = 1;
    job.omitSig = 1;
    job.codeMode = 1;
    HVCopyText(job.in.iconvKey, sizeof job.in.iconvKey, "sjis");
    HVCopyText(job.out.iconvKey, sizeof job.out.iconvKey, "UCS2");
    job.errMax = 7;
    job.nonStop = 1;
    job.outputLimit = 1;
    std::vector<SummaryRow> rows = BuildSummary(job);
    EXPECT_EQ(rows[3].value, "a.lay");
    // Code mode 1 with both keys present puts the two keys into the text, input first.
    EXPECT_EQ(rows[4].value, "Conversion according to Rondelix(sjis->UCS2)");
    EXPECT_EQ(rows[9].value, "CSV");
    EXPECT_EQ(rows[15].value, "Quotes:(\"),Arrange in 2,Delimiter:([TAB])");
    EXPECT_EQ(rows[19].value, "CodePage(932)(Not insert Unicode signature)");
    EXPECT_EQ(rows[22].value, "Variable Length(CR+LF)");
    EXPECT_EQ(rows[23].value, "");
    // Three fields meet in this row: the limit 7 from errMax and the addition in brackets from
    // nonStop and outputLimit.
    EXPECT_EQ(rows[28].value, "7(Continue on error,and output.)");
    // Text conversion shows no layout, format type or CSV rows.
    job.fileMode = 1;
    // The rows are built again from the same job with only the file mode changed. The values that
    // do not apply go blank but their rows stay in place, so the indexes still hold.
    rows = BuildSummary(job);
    EXPECT_EQ(rows[1].value, "Text Conversion");
    for (int r : {3, 9, 15, 18, 24}) EXPECT_EQ(rows[r].value, "") << r;
    // The entry with 0 and an empty text closes the table. The search for 2 runs into it and gives
    // an empty text.
    const HVPNameEntry table[] = {{1, "one"}, {0, ""}};
    EXPECT_EQ(LookupName(table, 1), "one");
    EXPECT_EQ(LookupName(table, 2), "");
}

// --- command line ----------------------------------------------------------

// The parser's state after a whole command line: what is echoed (for the
// event log), whether it runs in batch, is refused or starts the window with
// a message first.
TEST_F(CoreTest, CommandLineEchoBatchAndRefusals) {
    // One command line and the state expected after it. The echo has a blank after each word,
    // turns "-" into "/" and keeps the letter's case, as "/x" shows; -q and -L are accepted
    // without being echoed. batch and refused are separate results and can both be true, which is
    // why main tests refused first.
    struct Case {
        std::vector<const char*> words;
        const char* echo;
        bool batch, refused;
        const char* windowMessage;
    } cases[] = {
        {{"-B", "job.cif", "-F", "-q"}, "/B job.cif /F ", true, false, ""},
        {{"/x", "job.cif", "-I", "in.dat"}, "/x job.cif /I in.dat ", true, false, ""},
        // A refused option is not echoed; a later B sets batch again, but the
        // line stays refused.
        {{"-Z", "-F", "-B", "job.cif"}, "/F /B job.cif ", true, true, ""},
        {{"-B", "job.cif", "-XB"}, "/B job.cif ", false, true, ""},
        {{"-B"}, "/B ", false, true, ""},
        // -L without its file: the window program starts and says so first.
        {{"-L"}, "", false, false, "File name not specified."},
        {{"-L", "job.cif"}, "", false, false, ""},
    };
    for (const Case& c : cases) {
        // Parse takes the arguments as main gets them, so the program name fills the first place
        // and the constness of the literals is cast away.
        std::vector<char*> argv = {const_cast<char*>("recshift")};
        std::string line;
        for (const char* w : c.words) {
            argv.push_back(const_cast<char*>(w));
            line += std::string(w) + " ";
        }
        SCOPED_TRACE(line);
        // A new object for each case: the flags and the echo build up during a parse and would
        // carry over.
        recshift::CommandLine cl;
        cl.Parse(static_cast<int>(argv.size()), argv.data());
        EXPECT_EQ(cl.echo, c.echo);
        EXPECT_EQ(cl.batch, c.batch);
        EXPECT_EQ(cl.refused, c.refused);
        EXPECT_EQ(cl.windowMessage, c.windowMessage);
    }
}

// --- wizard ----------------------------------------------------------------

TEST_F(CoreTest, JobAndWizardMapUnicodeSubstitutesAndKeepIconvKeys) {
    // AMEND1 and AMEND2 are the substitute characters in hex, two bytes each: 5F 00 and 81 48.
    // They reappear below first as wizard texts and then as bytes.
    WriteFile("job.cif", Job("AMEND1=5F00\nAMEND2=8148\n"));
    HVConvInfo job{};
    ASSERT_EQ(HVReadConvFile(nullptr, Path("job.cif").c_str(), &job), 0);
    // Job codes 4, 7, 8 and 9 share one Unicode choice in the wizard, code 4, and StoreCode has to
    // find the job's code again. 7, 8 and 9 come back unchanged; a plain 4 comes back as 8. Code 2
    // stands for those outside this group and passes through as it is.
    struct Case {
        int32_t code, fileType;
        int32_t back;
    } cases[] = {{4, 0, 8}, {7, 0, 7}, {8, 0, 8}, {9, 0, 9}, {4, 4, 8},
                 {9, 4, 9}, {7, 1, 7}, {8, 3, 8}, {2, 0, 2}};
    for (const Case& c : cases) {
        job.out.code = c.code;
        job.out.fileType = c.fileType;
        WizardData w;
        // The wizard data is new for each case, so the form that StoreCode relies on comes from
        // this job and not from the case before.
        JobToWizard(job, w);
        EXPECT_EQ(w.out.code, c.code == 2 ? 2 : 4) << c.code;
        EXPECT_EQ(StoreCode(w.out), c.back) << c.code << "/" << c.fileType;
    }
    // The loop has left its last code, 2, in the job. The blocks below start from this UTF-8 job
    // with mode 1 and both keys, each with wizard data of its own.
    job.out.code = HV_CODE_UTF8;
    job.out.fileType = 0;
    job.codeMode = 1;
    HVCopyText(job.in.iconvKey, sizeof job.in.iconvKey, "sjisms");
    HVCopyText(job.out.iconvKey, sizeof job.out.iconvKey, "UTF8");
    {
        WizardData w;
        JobToWizard(job, w);
        EXPECT_EQ(w.other.substitute1, "5F00");
        EXPECT_EQ(w.other.substitute2, "8148");
        HVConvInfo back{};
        // With nothing changed in the wizard the way back must lose nothing: the keys have no part
        // in the change and the mode stays 1.
        ASSERT_EQ(WizardToJob(w, back, nullptr), 0);
        EXPECT_EQ(back.codeMode, 1);
        EXPECT_STREQ(back.in.iconvKey, "sjisms");
        EXPECT_STREQ(back.out.iconvKey, "UTF8");
        EXPECT_EQ(back.amend1[0], 0x5F);
        EXPECT_EQ(back.amend2[0], 0x81);
        EXPECT_EQ(back.amend2[1], 0x48);
        EXPECT_EQ(back.out.code, HV_CODE_UTF8);
        HVFreeConvInfo(&back);
    }
    {
        // A changed code system settles the mode as for a new job.
        WizardData w;
        JobToWizard(job, w);
        // The keys were chosen for the old output code. After the change they no longer fit, so
        // they are dropped and the mode is worked out anew, here 3.
        w.out.code = HV_CODE_LATIN1;
        HVConvInfo back{};
        ASSERT_EQ(WizardToJob(w, back, nullptr), 0);
        EXPECT_EQ(back.codeMode, 3);
        EXPECT_STREQ(back.in.iconvKey, "");
        HVFreeConvInfo(&back);
    }
    {
        // A new job: mode 1 without keys.
        HVConvInfo fresh{};
        // Mode 1 stands for a conversion by keys, but this job has none, so the mode cannot be
        // kept as in the first block and becomes 0.
        fresh.codeMode = 1;
        WizardData w;
        JobToWizard(fresh, w);
        // The job of zeros has no error limit; once the page has been activated the wizard holds
        // 100.
        EXPECT_TRUE(ActivateOtherPage(w));
        EXPECT_EQ(w.other.errLimit, 100);
        HVConvInfo back{};
        ASSERT_EQ(WizardToJob(w, back, nullptr), 0);
        EXPECT_EQ(back.codeMode, 0);
        HVFreeConvInfo(&back);
    }
    {
        // A layout file that cannot be read ends the store after the mode,
        // the folder and the layout file name; what follows stays cleared.
        WizardData w;
        JobToWizard(job, w);
        w.init.mode = 0;
        w.init.folder = "/data/jobs";
        w.layout.fileName = "/data/jobs/none.lay";
        // Starts cleared, so that a field the store did not reach can be told from one it wrote:
        // the source job has mode 1 and a key, and finding 0 and an empty text here proves that
        // the store stopped before them.
        HVConvInfo back{};
        EXPECT_NE(WizardToJob(w, back, nullptr), 0);
        EXPECT_EQ(back.fileMode, 0);
        EXPECT_STREQ(back.currentDir, "/data/jobs");
        EXPECT_STREQ(back.layoutFile, "/data/jobs/none.lay");
        EXPECT_EQ(back.codeMode, 0);
        EXPECT_STREQ(back.in.iconvKey, "");
        EXPECT_EQ(back.mlayout.count, 0);
        // The result is freed after a failed store just as after a good one.
        HVFreeConvInfo(&back);
    }
    HVFreeConvInfo(&job);
}

TEST_F(CoreTest, StepCaptionAndButtons) {
    // The index counts from 0, the caption from 1.
    EXPECT_EQ(StepCaption(0, 5), "Conversion Wizard - Step 1 of 5");
    // The buttons are given in the order back, next, finish. In a linked job step 3 has no Back,
    // since the pages before it are not open to the user, while step 4 can still go back to it.
    // The last step swaps Next for Finish.
    struct Case {
        int index;
        bool linked;
        StepButtons buttons;
    } cases[] = {{0, false, {false, true, false}}, {1, false, {true, true, false}},
                 {3, false, {true, true, false}},  {3, true, {false, true, false}},
                 {4, false, {true, false, true}},  {4, true, {true, false, true}}};
    for (const Case& c : cases) {
        StepButtons b = StepButtonsFor(c.index, 5, c.linked);
        EXPECT_EQ(b.back, c.buttons.back) << c.index << c.linked;
        EXPECT_EQ(b.next, c.buttons.next) << c.index << c.linked;
        EXPECT_EQ(b.finish, c.buttons.finish) << c.index << c.linked;
    }
}

TEST_F(CoreTest, FilePageEnablingRules) {
    // The settings of a file page and the controls they enable. As the case names show, mode 1 is
    // text conversion; data type 0 is data, 1 CSV, 2 XML; code 0 is ASCII, 2 EBCDIC, 4 Unicode;
    // record form 0 is fixed, 1 variable; Unicode form 0 is UCS-2, 1 UTF-8. The values are given
    // by position, so a new field must be added in the same place in each case.
    struct Case {
        const char* name;
        int mode, dataType, code, fileType, recordForm, unicodeForm;
        bool input;
        int layouts;
        bool differ;
        // expected
        bool fileTypeList, newLine, recordLength, variable, fixed, unicode, ucs2, endian, noSig,
            keyInfo;
        // The rules may also change the record form. An EBCDIC data file with one layout goes from
        // variable (1) to fixed (0); several layouts of differing lengths go from fixed to
        // variable, as no single length would fit them.
        int recordFormAfter;
    } cases[] = {
        {"ascii binary input fixed",
         0,
         0,
         0,
         0,
         0,
         0,
         true,
         1,
         false,
         true,
         false,
         true,
         true,
         true,
         false,
         false,
         false,
         false,
         false,
         0},
        {"ascii binary input variable",
         0,
         0,
         0,
         0,
         1,
         0,
         true,
         1,
         false,
         true,
         true,
         false,
         true,
         true,
         false,
         false,
         false,
         false,
         false,
         1},
        {"ascii output fixed",
         0,
         0,
         0,
         0,
         0,
         0,
         false,
         1,
         false,
         true,
         true,
         true,
         true,
         true,
         false,
         false,
         false,
         false,
         false,
         0},
        {"ascii cobol indexed output",
         0,
         0,
         0,
         3,
         0,
         0,
         false,
         1,
         false,
         true,
         false,
         true,
         true,
         true,
         false,
         false,
         false,
         false,
         true,
         0},
        {"ebcdic data binary",
         0,
         0,
         2,
         0,
         1,
         0,
         true,
         1,
         false,
         true,
         false,
         true,
         false,
         true,
         false,
         false,
         false,
         false,
         false,
         0},
        {"ebcdic csv", 0,    1,     2,    0,     1,     0,     true,  1,     false, false,
         false,        true, false, true, false, false, false, false, false, 0},
        {"ebcdic text mode",
         1,
         0,
         2,
         0,
         1,
         0,
         true,
         1,
         false,
         false,
         false,
         true,
         true,
         true,
         false,
         false,
         false,
         false,
         false,
         1},
        {"unicode binary ucs2",
         0,
         0,
         4,
         0,
         1,
         0,
         false,
         1,
         false,
         true,
         true,
         false,
         true,
         true,
         true,
         true,
         true,
         false,
         false,
         1},
        {"unicode binary utf8",
         0,
         0,
         4,
         0,
         1,
         1,
         false,
         1,
         false,
         true,
         true,
         false,
         true,
         true,
         true,
         true,
         false,
         false,
         false,
         1},
        {"unicode csv", 0,     1,    4,    0,    1,    1,     false, 1,     false, false,
         true,          false, true, true, true, true, false, true,  false, 1},
        {"unicode text mode",
         1,
         0,
         4,
         0,
         1,
         0,
         false,
         1,
         false,
         false,
         true,
         false,
         true,
         true,
         true,
         true,
         true,
         true,
         false,
         1},
        {"unicode xml", 0,     2,    4,    0,    1,     0,     false, 1,     false, false,
         true,          false, true, true, true, false, false, true,  false, 1},
        {"unicode sequential",
         0,
         0,
         4,
         1,
         0,
         1,
         false,
         1,
         false,
         true,
         false,
         true,
         true,
         true,
         true,
         false,
         true,
         false,
         false,
         0},
        {"unicode line sequential input",
         0,
         0,
         4,
         4,
         0,
         0,
         true,
         1,
         false,
         true,
         false,
         true,
         true,
         true,
         false,
         false,
         false,
         false,
         false,
         0},
        {"multi lengths differ",
         0,
         0,
         0,
         0,
         0,
         0,
         false,
         3,
         true,
         true,
         true,
         false,
         true,
         false,
         false,
         false,
         false,
         false,
         false,
         1},
        {"ebcdic multi differ",
         0,
         0,
         2,
         0,
         0,
         0,
         true,
         3,
         true,
         true,
         false,
         true,
         true,
         false,
         false,
         false,
         false,
         false,
         false,
         1},
        // Several layouts of CSV: neither the one-layout rule (Fixed for a
        // binary file) nor the rule of several Data layouts applies, so the
        // record form stays as chosen and both are enabled.
        {"ebcdic CSV one layout", 0, 1, 2, 0, 1, 0, true, 1, false,
         false, false, true, false, true, false, false, false, false, false, 0},
        {"ebcdic CSV several layouts", 0, 1, 2, 0, 1, 0, true, 2, false,
         false, false, true, true, true, false, false, false, false, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WizardData w;
        w.init.mode = c.mode;
        w.layout.layoutCount = c.layouts;
        // One flag serves both directions, so a case need not say which side's lengths differ.
        w.layout.inLengthsDiffer = w.layout.outLengthsDiffer = c.differ;
        // A reference into the wizard data, not a copy: the rules get the page and the whole
        // wizard and must see the same settings in both.
        FilePage& p = c.input ? w.in : w.out;
        p.dataType = c.dataType;
        p.code = c.code;
        p.fileType = c.fileType;
        p.recordForm = c.recordForm;
        p.unicodeForm = c.unicodeForm;
        // Does two things at once: it returns what is enabled and corrects p.recordForm, which is
        // checked further down.
        FileEnabling e = ApplyEnablingRules(p, w);
        EXPECT_EQ(e.fileType, c.fileTypeList);
        EXPECT_EQ(e.newLine, c.newLine);
        EXPECT_EQ(e.recordLength, c.recordLength);
        EXPECT_EQ(e.variable, c.variable);
        EXPECT_EQ(e.fixed, c.fixed);
        // The UCS-2 button counts only inside an enabled Unicode group; its own flag means nothing
        // while the group is off, so the two are compared together.
        EXPECT_EQ(e.unicodeGroup && e.ucs2, c.unicode && c.ucs2);
        EXPECT_EQ(e.unicodeGroup, c.unicode);
        EXPECT_EQ(e.endian, c.endian);
        EXPECT_EQ(e.noSignature, c.noSig);
        EXPECT_EQ(e.keyInfo, c.keyInfo);
        EXPECT_EQ(p.recordForm, c.recordFormAfter);
        // No case uses code 11, the code page choice, so the code page edit stays disabled
        // throughout.
        EXPECT_EQ(e.codePage, false);
    }
}

TEST_F(CoreTest, DerivedNames) {
    // The output name takes the input's name with an extension for the data type. An input with a
    // wildcard has no single name to build on, so just the extension is left and the error file
    // gets a fixed name. In "/d.x/IN" the dot belongs to the folder, so nothing is cut off.
    struct Case {
        const char* input;
        int dataType;
        const char* output;
        const char* errors;
    } cases[] = {{"/data/IN.DAT", HV_DTYPE_CSV, "/data/IN.csv", "/data/IN.err"},
                 {"*.DAT", HV_DTYPE_DATA, ".out", "Recshift.err"},
                 {"a?.DAT", HV_DTYPE_XML, ".xml", "Recshift.err"},
                 {"/d.x/IN", HV_DTYPE_DATA, "/d.x/IN.out", "/d.x/IN.err"}};
    for (const Case& c : cases) {
        EXPECT_EQ(DeriveOutputName(c.input, c.dataType), c.output) << c.input;
        EXPECT_EQ(DeriveErrorFile(c.input), c.errors) << c.input;
    }
    // Activating the output page proposes the name; leaving it derives the error file.
    WizardData w;
    w.in.fileName = "/data/IN.DAT";
    w.in.fileNameSet = true;
    w.out.dataType = HV_DTYPE_CSV;
    // The output name is still empty here, which lets the page propose one. The activation also
    // returns the enabling state, which leaving the page needs.
    FileActivation a = ActivateFilePage(w.out, w);
    EXPECT_EQ(w.out.fileName, "/data/IN.csv");
    EXPECT_EQ(a.title, "OUTPUT File Information Setup.Format: CSV");
    // The CSV delimiter was not set above; activating the page for CSV output fills in the comma.
    EXPECT_EQ(w.out.csvDelimiter, ',');
    LeaveFilePage(w.out, a.enabling, w);
    EXPECT_EQ(w.other.errFile, "/data/IN.err");
    EXPECT_EQ(RelativeToFolder("/data/x/a.lay", "/data"), "x/a.lay");
    // The comparison respects case, so /DATA is another folder than /data and the path stays
    // whole.
    EXPECT_EQ(RelativeToFolder("/DATA/a.lay", "/data"), "/DATA/a.lay");
    // The text begins with "/data", but the folder has to match as a whole name, up to a slash.
    EXPECT_EQ(RelativeToFolder("/database/a.lay", "/data"), "/database/a.lay");
}

TEST_F(CoreTest, FilePageLeaveChecks) {
    // One page and the refusal expected on leaving it; id 0 means that the page may be left. For
    // output cases "other" is the input file's name, with /data/in.dat in place of an empty one;
    // input cases do not use it. The members with defaults come last, so that a case can leave
    // them out.
    struct Case {
        const char* name;
        bool input;
        std::string file, other;
        int fileType, recordForm, newLine, code;
        std::string codePage;
        // Whether COBOL is installed, handed to the check from outside so that the result does not
        // depend on the machine.
        bool cobol;
        int id;
        // Tells the plain message numbers 251 and 252 apart from the IDS_ strings, which have
        // numbers of their own.
        bool converter;
        int recordLength = 4;  // -1: the edit holds no number
        bool differingLayouts = false;
        int mode = 0;
    } cases[] = {
        {"no name", true, "", "", 0, 0, 0, 0, "", true, IDS_NO_FILE_NAME, false},
        {"same name", false, "in.dat", "./in.dat", 0, 0, 0, 0, "", true, IDS_SAME_NAME, false},
        {"same name by folder", false, "in.dat", "", 0, 0, 0, 0, "", true, IDS_SAME_NAME, false},
        {"other case is another file", false, "IN.dat", "in.dat", 0, 0, 0, 0, "", true, 0, false},
        {"variable without delimiter", true, "a", "", 0, 1, 0, 0, "", true,
         IDS_VARIABLE_NEEDS_DELIMITER, false},
        {"variable with LF", true, "a", "", 0, 1, 2, 0, "", true, 0, false},
        {"cobol not installed", true, "a", "", 1, 0, 0, 0, "", false, IDS_NO_COBOL, false},
        {"no code page", true, "a", "", 0, 0, 0, 11, "", true, 251, true},
        {"code page too large", true, "a", "", 0, 0, 0, 11, "4294967296", true, 252, true},
        {"code page longer than the job keeps", true, "a", "", 0, 0, 0, 11, "000000932", true, 252,
         true},
        {"code page", true, "a", "", 0, 0, 0, 11, "932", true, 0, false},
        // The record length while its edit is enabled: 1 to 32767.
        {"record length 0", true, "a", "", 0, 0, 0, 0, "", true, IDS_INT_RANGE, false, 0},
        {"record length 1", true, "a", "", 0, 0, 0, 0, "", true, 0, false, 1},
        {"record length 32767", false, "b", "a", 0, 0, 0, 2, "", true, 0, false, 32767},
        {"record length 32768", false, "b", "a", 0, 0, 0, 2, "", true, IDS_INT_RANGE, false, 32768},
        {"record length 99999", true, "a", "", 0, 0, 0, 0, "", true, IDS_INT_RANGE, false, 99999},
        {"record length not a number", true, "a", "", 0, 0, 0, 0, "", true, IDS_INT_RANGE, false,
         -1},
        {"record length of variable records is not asked", true, "a", "", 0, 1, 2, 0, "", true, 0,
         false, 99999},
        // EBCDIC keeps the edit enabled, but delimited records do without it.
        {"EBCDIC variable records of several lengths", true, "a", "", 0, 1, 1, 2, "", true, 0,
         false, 100, true},
        {"EBCDIC variable records of several output lengths", false, "b", "a", 0, 1, 1, 2, "", true,
         0, false, 100, true},
        {"EBCDIC variable records in text mode", true, "a", "", 0, 1, 1, 2, "", true, 0, false, 100,
         false, 1},
        {"EBCDIC fixed records in text mode", true, "a", "", 0, 0, 0, 2, "", true, IDS_INT_RANGE,
         false, 0, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WizardData w;
        w.init.folder = "/data";
        FilePage& p = c.input ? w.in : w.out;
        p.fileName = c.file;
        // With the folder /data, the output "in.dat" and the input "/data/in.dat" are the same
        // file although the texts differ. "./in.dat" against "in.dat" tests the same for two short
        // names.
        if (!c.input) w.in.fileName = c.other.empty() ? "/data/in.dat" : c.other;
        p.fileType = c.fileType;
        p.recordForm = c.recordForm;
        p.newLine = c.newLine;
        p.code = c.code;
        p.codePage = c.codePage;
        p.recordLength = c.recordLength;
        w.init.mode = c.mode;
        if (c.differingLayouts) {
            w.layout.layoutCount = 2;
            w.layout.inLengthsDiffer = w.layout.outLengthsDiffer = true;
        }
        // Comes before the check because a value is judged only while its control is enabled: the
        // length 99999 passes for variable ASCII records, whose length edit is off. It also needs
        // the layout settings made just above.
        FileEnabling e = ApplyEnablingRules(p, w);
        PageRefusal r = CheckFilePage(p, e, w, c.cobol);
        EXPECT_EQ(r.id, c.id);
        EXPECT_EQ(r.converter, c.converter);
        // The range message has its limits filled in already and names the control at fault; the
        // other refusals are checked by number only.
        if (r.id == IDS_INT_RANGE) {
            EXPECT_EQ(r.text, "Please enter an integer between 1 and 32767.");
            EXPECT_EQ(r.control, 1051);
        }
    }
}

TEST_F(CoreTest, KeyTexts) {
    // A key is a list of position and length pairs, positions counted from 1. A part must end
    // inside the record: with length 30, "23,8" ends at 23+8-1=30 and fits, "25,8" ends at 32 and
    // does not. Ten parts are accepted, eleven are not. Empty parts between slashes are skipped,
    // but at least one real part must remain.
    struct Case {
        const char* text;
        int recordLength;
        bool ok;
        const char* formatted;
    } cases[] = {
        {"1;8;20;4", 30, true, "1,8/20,4"},
        {"1,8/20,4", 30, true, "1,8/20,4"},
        {"1,8/25,8", 30, false, ""},
        {"1,8/23,8", 30, true, "1,8/23,8"},
        {"1,1/2,1/3,1/4,1/5,1/6,1/7,1/8,1/9,1/10,1", 30, true,
         "1,1/2,1/3,1/4,1/5,1/6,1/7,1/8,1/9,1/10,1"},
        {"1,1/2,1/3,1/4,1/5,1/6,1/7,1/8,1/9,1/10,1/11,1", 30, false, ""},
        {"0,4", 30, false, ""},
        {"1", 30, false, ""},
        {"1,2,3", 30, false, ""},
        {"x,1", 30, false, ""},
        {"31,1", 30, false, ""},
        {"", 30, false, ""},
        {"1,8/", 30, true, "1,8"},
        {"/1,8//20,4/", 30, true, "1,8/20,4"},
        {"/", 30, false, ""},
    };
    for (const Case& c : cases) {
        HVFileKey key{};
        EXPECT_EQ(ParseKeyText(c.text, c.recordLength, &key), c.ok) << c.text;
        // The formatted text is compared for accepted keys only; it uses commas and slashes
        // whatever separators were typed, so "1;8;20;4" comes back as "1,8/20,4".
        if (c.ok) {
            EXPECT_EQ(FormatKey(key), c.formatted);
        }
    }
}

TEST_F(CoreTest, LayoutPageHandsLengthsAndTypesToTheFilePages) {
    std::string body;
    // Each condition text carries a line break and the COMP-MIN line after it, so one string fills
    // two lines of the file. The input lengths 100, 80 and 100 differ on purpose, while the output
    // length is 0 in all three layouts.
    for (auto [name, length, cond] :
         {std::tuple{"A", 100, "EQ,1,1\nCOMP-MIN=A"}, std::tuple{"B", 80, "EQ,1,1\nCOMP-MIN=B"},
          std::tuple{"C", 100, "OTHER,0,0\nCOMP-MIN="}}) {
        const std::string n = std::to_string(length);
        body += std::string("MLAYOUT-NAME=") + name + "\nCOMP-CONDITION=" + cond +
                "\nCOMP-MAX=\nMIN-RECLENG=" + n +
                "\nMOUT-RECLENG=0\nITEM-COUNT=1\n"
                "ITEM=0;A,X;;1;" +
                n + ";0;0;,M;;0;" + n + ";0;0;,;;;;,;,,\n";
    }
    WriteFile("m.lay", Crlf("LAYOUT-VER=7\nLAYOUT-NAME=M\nRECORD-NAME=R\nIN-DTYPE=DATA\n"
                            "OUT-DTYPE=CSV\nIN-RECLENG=100\nOUT-RECLENG=0\nLAYOUT-COUNT=3\n" +
                            body));
    WizardData w;
    // The same wizard data goes through both refusals and then the good file, so a refusal must
    // leave it fit for another try.
    EXPECT_EQ(LeaveLayoutPage(w, nullptr).id, IDS_NO_FILE_NAME);
    w.layout.fileName = "none.lay";
    EXPECT_EQ(LeaveLayoutPage(w, nullptr).id, IDS_FILE_MISSING);
    w.layout.fileName = "m.lay";
    PageRefusal r = LeaveLayoutPage(w, nullptr);
    ASSERT_EQ(r.id, 0) << LastText();
    EXPECT_EQ(w.layout.layoutCount, 3);
    EXPECT_EQ(w.layout.inLength, 100);
    // Set by layout B, whose 80 differs from the 100 of A and C. The output lengths are all 0 and
    // therefore count as equal.
    EXPECT_TRUE(w.layout.inLengthsDiffer);
    EXPECT_FALSE(w.layout.outLengthsDiffer);
    // The type comes from OUT-DTYPE in the layout file; the wizard was not told it otherwise.
    EXPECT_EQ(w.out.dataType, HV_DTYPE_CSV);
    EXPECT_EQ(ProposedLayoutName("/x/ORDER.CBL"), "/x/ORDER.lay");
    // The dot is in the folder's name, so the extension is added and nothing is replaced.
    EXPECT_EQ(ProposedLayoutName("/x.y/ORDER"), "/x.y/ORDER.lay");
    EXPECT_EQ(ConditionItemKind('Z'), 1);
    EXPECT_EQ(ConditionItemKind('X'), 0);
    EXPECT_EQ(ConditionItemKind('M'), 4);
    EXPECT_EQ(ConditionItemKind('N'), 3);
    EXPECT_EQ(ConditionItemKind('G'), 2);
}

TEST_F(CoreTest, AnalyzedLayoutIsTheFilesOnlyLayout) {
    // A layout as Analyze gives it: one record of two fields.
    WriteFile("two.lay", Crlf("LAYOUT-VER=6\nLAYOUT-NAME=L\nRECORD-NAME=ORDER\nIN-DTYPE=DATA\n"
                              "OUT-DTYPE=DATA\nIN-RECLENG=11\nOUT-RECLENG=11\nITEM-COUNT=2\n"
                              "ITEM=0;ID,X;;1;4;0;0;,X;;1;4;0;0;,;;;;,;,,\n"
                              "ITEM=0;AMT,Z;;5;7;7;2;,Z;;5;7;7;2;,;;;;,;,,\n"));
    tagMLAYOUT read{};
    ASSERT_EQ(HVReadLayoutFile(nullptr, "two.lay", &read), 0) << LastText();
    tagLAYOUT layout{};
    // Takes the first layout out of the file's list. The list is freed right after while the
    // layout is used further and freed separately, so the layout must not depend on the list's
    // memory.
    ASSERT_EQ(MultiLayoutToLayout(nullptr, &read, &layout, 0), 0);
    HVFreeMLayout(nullptr, &read);
    // With false the type is set for the output side, as the outDataType read back below shows.
    ApplyAnalyzedDataType(layout, false, HV_DTYPE_CSV);
    // ORDER.lay does not exist yet, so there is no old file to ask about.
    ASSERT_EQ(WriteAnalyzedLayout(nullptr, layout, "ORDER.lay"), 0) << LastText();
    HVFreeLayItems(nullptr, &layout);
    // No question on the way, and the file reads back as that one layout.
    EXPECT_EQ(BoxCount(), 0u) << LastText();
    // The variable was freed above and is filled again here; after the checks it is freed a second
    // time for this second read.
    ASSERT_EQ(HVReadLayoutFile(nullptr, "ORDER.lay", &read), 0) << LastText();
    EXPECT_EQ(read.count, 1);
    EXPECT_EQ(read.entries[0].layout.itemCount, 2);
    EXPECT_STREQ(read.entries[0].layout.recordName, "ORDER");
    EXPECT_EQ(read.entries[0].layout.outDataType, HV_DTYPE_CSV);
    HVFreeMLayout(nullptr, &read);
    // The written file must also do for the wizard, which sees one layout and hence no differing
    // lengths.
    WizardData w;
    w.layout.fileName = "ORDER.lay";
    ASSERT_EQ(LeaveLayoutPage(w, nullptr).id, 0) << LastText();
    EXPECT_EQ(w.layout.layoutCount, 1);
    EXPECT_FALSE(w.layout.inLengthsDiffer);
}

TEST_F(CoreTest, ConditionDialogWithoutTheLibraryKeepsTheList) {
    HVCondList* list = HVCondListCreate();
    const char* names[] = {"A"};
    const unsigned char kinds[] = {0};
    // The dialog's library is not found, so the call reports that and hands back the very list it
    // was given. The caller can go on using the result and frees it once. names and kinds run in
    // parallel, with 1 as their common count.
    EXPECT_EQ(HVRunConditionDialog(nullptr, nullptr, list, "/", names, kinds, 1, dir_), list);
    EXPECT_EQ(LastText(), "extractdlg.DLL not found.");
    HVCondListFree(list);
}

// --- application -----------------------------------------------------------

TEST_F(CoreTest, HelpMapWindowPlacementAndRecentFiles) {
    // A line without a comma is skipped, and of two lines with the same number the later one wins,
    // which leaves two entries from four lines. Lines may end with or without a carriage return,
    // and the folder is put before each page.
    auto map = ReadHelpMap("1100,html/a.htm\r\nno comma\r\n1100,html/b.htm\r\n1201,html/c.htm\n",
                           "/p/help/");
    EXPECT_EQ(map.size(), 2u);
    EXPECT_EQ(map[1100], "/p/help/html/b.htm");
    EXPECT_EQ(HelpKeyOfContext(131200), 1100);
    EXPECT_EQ(HelpKeyOfContext(131223), 1209);
    // 0 stands for a context without a help page.
    EXPECT_EQ(HelpKeyOfContext(131201), 0);

    const WindowRect desktop{0, 0, 1280, 1024};
    // No position has been stored yet, so the defaults appear: the left edge and 600 by 450.
    WindowRect r = PlaceWindow(ReadWindowPosition(), desktop);
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.width, 600);
    EXPECT_EQ(r.height, 450);
    // Left, top, width and height, two of them unusable on the desktop of 1280 by 1024. Left 5000
    // is pulled back to 1160, which keeps 120 of the width in view; height 2000 is more than the
    // desktop has and falls back to 450 rather than to 1024. The good values 10 and 700 stay.
    WriteWindowPosition({5000, 10, 700, 2000});
    r = PlaceWindow(ReadWindowPosition(), desktop);
    EXPECT_EQ(r.left, 1160);
    EXPECT_EQ(r.top, 10);
    EXPECT_EQ(r.width, 700);
    EXPECT_EQ(r.height, 450);

    // The newest name goes to the front, and a name already listed moves there instead of
    // appearing twice. Adding /a.cif again gives a, b; after c, d and e the list would have five
    // names, so the oldest, /b.cif, drops out at the limit of four.
    for (const char* f : {"/a.cif", "/b.cif", "/a.cif", "/c.cif", "/d.cif", "/e.cif"})
        AddRecentFile(f);
    EXPECT_EQ(ReadRecentFiles(),
              (std::vector<std::string>{"/e.cif", "/d.cif", "/c.cif", "/a.cif"}));
    // The command is a list of arguments, so a file name with a blank stays one argument without
    // quotes. Quotes appear only in the text form, around the argument that needs them.
    EXPECT_EQ(LayoutProgramCommand("/opt/p", "a b.lay"),
              (std::vector<std::string>{"/opt/p/layout", "a b.lay"}));
    EXPECT_EQ(CommandText({"/opt/p/layout", "a b.lay"}), "/opt/p/layout \"a b.lay\"");
    // Asked before and after the registry value is written, so the value alone accounts for the
    // change. The folder /x is not created here; the entry is enough.
    EXPECT_FALSE(HVRtsInstalled());
    HVRegSetString(HV_HKEY_LOCAL_MACHINE, "SOFTWARE\\Vantrel\\Marvolt", "RTS_Product_Directory",
                   "/x");
    EXPECT_TRUE(HVRtsInstalled());
}

}  // namespace
}  // namespace recshift
