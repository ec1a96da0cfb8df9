// Conversion file reader, writer and job checks.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <utility>

#include "convcore/convinfo.h"
#include "hvcommon/fileio.h"
#include "testsupport/common_test.h"
#include "testsupport/read_failure.h"
#include "testsupport/text_util.h"

namespace {

// Fixture with one job that successive reads in a test fill again. What the reader allocates for
// the job, such as its conditions, is released in TearDown. The current folder is restored as
// well, in case a call has moved it.
class ConvFileTest : public hvtest::CommonTest {
  protected:
    void TearDown() override {
        HVFreeConvInfo(&job_);
        std::filesystem::current_path(cwd_);
        CommonTest::TearDown();
    }
    // Reads a conversion file of the given lines (joined with CR LF).
    int Read(const std::string& body) {
        // The body is written as it is given. Tests that want CR LF pass it through Crlf, others
        // use bare LF, and the reader has to take both. The file is always job.cif, so a second
        // read replaces the first file.
        WriteFile("job.cif", body);
        return HVReadConvFile(nullptr, Path("job.cif").c_str(), &job_);
    }
    HVConvInfo job_{};
    std::filesystem::path cwd_ = std::filesystem::current_path();
};

using convtest::Crlf;

// One file with nearly every kind of entry, checked field by field. Several entries pack more than
// one value: 22,D in IN-CSV-QUOT gives the quote character in hex and turns quote doubling on, and
// 8148 in AMEND2 gives the two bytes 0x81 and 0x48.
TEST_F(ConvFileTest, ReadsEveryKindOfValue) {
    ASSERT_EQ(Read(Crlf("[COMMON-DEF]\nCONTROL-VER=3\nCURRENT-DIR=/data\nCODECV-MODE=CODETABLE\n"
                        "FILECV-MODE=DATA\nLAYOUT-FILE=a.lay\nERR-MAX=50,NONSTOP\n"
                        "AMEND1=5F00\nAMEND2=8148\nIN-CODE=keis\nIN-FNAME=in.dat\n"
                        "IN-RATTR=VREC\nIN-RECL=80\nIN-DTYPE=CSV\nIN-FTYPE=Marvolt,IDX,1;8;UNQ\n"
                        "IN-RDLM=CRLF\nIN-CSV-DLMT=2C\nIN-CSV-QUOT=22,D\nOUT-CODE=932\n"
                        "OUT-FNAME=out.dat\nOUT-FTYPE=Marvolt,IDX,1;8;UNQ,20;4;31;2;DUP\n"
                        "OUT-CSV-NULL=QUOT\nOUT-CSV-LABEL=YES\nOUT-OMIT-SIG=YES\nNOCONV=1\n"
                        "OUTPUT-LIMIT=YES\n")),
              0);
    EXPECT_STREQ(job_.currentDir, "/data");
    EXPECT_EQ(job_.codeMode, 2);
    EXPECT_EQ(job_.errMax, 50);
    EXPECT_EQ(job_.nonStop, 1);
    EXPECT_EQ(job_.amend1[0], 0x5F);
    EXPECT_EQ(job_.amend2[0], 0x81);
    EXPECT_EQ(job_.amend2[1], 0x48);
    EXPECT_EQ(job_.in.code, HV_CODE_NAMED);
    EXPECT_STREQ(job_.in.codeName, "keis");
    EXPECT_EQ(job_.in.recordAttr, 1);
    EXPECT_EQ(job_.in.recordLength, 80);
    EXPECT_EQ(job_.in.dataType, HV_DTYPE_CSV);
    EXPECT_EQ(job_.in.fileType, HV_FTYPE_IDX);
    EXPECT_EQ(job_.in.keys[0].position[0], 0);  // input keys are not read
    EXPECT_EQ(job_.in.csvSeparator, ',');
    EXPECT_EQ(job_.in.csvQuote, '"');
    EXPECT_EQ(job_.in.quoteDoubling, 1);
    // A code given as digits is taken as a code page, while a word the reader has no code for,
    // such as keis, is kept as a named code. In both cases the text itself stays in codeName.
    EXPECT_EQ(job_.out.code, HV_CODE_CODEPAGE);
    EXPECT_STREQ(job_.out.codeName, "932");
    EXPECT_EQ(job_.out.keys[0].position[0], 1);
    EXPECT_EQ(job_.out.keys[0].length[0], 8);
    EXPECT_EQ(job_.out.keys[0].duplicates, 0);
    // A key is a list of position and length pairs that ends with UNQ or DUP. 20;4;31;2;DUP is one
    // key of two parts, so 31 and 2 land in the second part of the second key and not in a third
    // key.
    EXPECT_EQ(job_.out.keys[1].position[1], 31);
    EXPECT_EQ(job_.out.keys[1].length[1], 2);
    EXPECT_EQ(job_.out.keys[1].duplicates, 1);
    EXPECT_EQ(job_.out.csvNull, 1);
    EXPECT_EQ(job_.out.csvLabel, 1);
    EXPECT_EQ(job_.omitSig, 1);
    EXPECT_EQ(job_.noConv, 1);
    EXPECT_EQ(job_.outputLimit, 1);
}

// The limit is capped at 9999, and a value above the cap also turns nonStop on without the word.
// NONSTOP counts in capitals only: 50,nonstop keeps the limit of 50 but not the flag.
// 4294967296000 is 1000 times 2 to the 32nd, so a value cut to 32 bits would read as 0 instead of
// reaching the cap. Text after the digits, as in 12x, gives 0.
TEST_F(ConvFileTest, ErrorLimitForms) {
    struct Case {
        const char* value;
        int32_t limit;
        int32_t nonStop;
    } const cases[] = {{"12000", 9999, 1},         {"50,NONSTOP", 50, 1},
                       {"50,nonstop", 50, 0},      {"99999", 9999, 1},
                       {"100000", 9999, 1},        {"100000,NONSTOP", 9999, 1},
                       {"4294967296000", 9999, 1}, {"12x", 0, 0}};
    for (const Case& c : cases) {
        ASSERT_EQ(Read("CONTROL-VER=3\nERR-MAX=" + std::string(c.value) + "\n"), 0) << c.value;
        EXPECT_EQ(job_.errMax, c.limit) << c.value;
        EXPECT_EQ(job_.nonStop, c.nonStop) << c.value;
    }
}

// Known words match whatever their case and leave codeName empty. Digits give code 11 and other
// words code 3, both with the text kept. The job is reused between cases, so an empty name also
// shows that the one before was cleared.
TEST_F(ConvFileTest, CodeWords) {
    struct Case {
        const char* value;
        int32_t code;
        const char* name;
    } const cases[] = {{"utf8", 9, ""}, {"Latin1", 10, ""}, {"UCSB", 7, ""},
                       {"932", 11, "932"}, {"keis", 3, "keis"}};
    for (const Case& c : cases) {
        ASSERT_EQ(Read("CONTROL-VER=3\nIN-CODE=" + std::string(c.value) + "\n"), 0);
        EXPECT_EQ(job_.in.code, c.code) << c.value;
        EXPECT_STREQ(job_.in.codeName, c.name) << c.value;
    }
}

// A name that does not fit is refused, not cut short. For OUT-ICONVKEY the edge is tested on both
// sides: 26 characters are read and 27 are refused.
TEST_F(ConvFileTest, NamesLongerThanTheirFieldsAreRefused) {
    EXPECT_EQ(Read("CONTROL-VER=3\nIN-CODE=AVERYLONGCODENAME\n"), -1);
    EXPECT_NE(LastText().find("Invalid file is specified."), std::string::npos);
    EXPECT_EQ(Read("CONTROL-VER=3\nOUT-ICONVKEY=" + std::string(27, 'k') + "\n"), -1);
    EXPECT_EQ(Read("CONTROL-VER=3\nOUT-ICONVKEY=" + std::string(26, 'k') + "\n"), 0);
}

// A separator or quote must be two hex digits: ZZ and G2 are not hex and 2 is one digit short. An
// empty separator is accepted. The cases share job_, and the check of fileMode after the loop
// depends on FILECV-MODE=TEXT being the last of them.
TEST_F(ConvFileTest, BadValuesAreRefusedNotReadAsDefaults) {
    struct Case {
        const char* line;
        int result;
    } const cases[] = {
        {"OUT-CSV-DLMT=ZZ", -1}, {"IN-CSV-DLMT=2", -1},    {"OUT-CSV-QUOT=G2,D", -1},
        {"OUT-CSV-DLMT=09", 0},  {"OUT-CSV-DLMT=", 0},     {"IN-CSV-QUOT=27,D", 0},
        {"FILECV-MODE=TEXT", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // The number of messages before the read, so that a refusal can be held to exactly one new
        // message. That message has to name the file as well.
        const size_t shown = Texts().size();
        EXPECT_EQ(Read(Crlf("CONTROL-VER=3\n" + std::string(c.line) + "\n")), c.result);
        if (c.result != 0) {
            ASSERT_EQ(Texts().size(), shown + 1);
            EXPECT_NE(LastText().find("Invalid file is specified."), std::string::npos);
            EXPECT_NE(LastText().find(Path("job.cif")), std::string::npos);
            EXPECT_EQ(HVGetBatchInfo()->status, 3);
        }
    }
    EXPECT_EQ(job_.fileMode, 1);
    // The loop checks just the result of the good values, so they are read once more here to see
    // what they store: 09 is a tab and 27 an apostrophe.
    ASSERT_EQ(Read("CONTROL-VER=3\nOUT-CSV-DLMT=09\nIN-CSV-QUOT=27,D\n"), 0);
    EXPECT_EQ(job_.out.csvSeparator, 0x09);
    EXPECT_EQ(job_.in.csvQuote, 0x27);
    EXPECT_EQ(job_.in.quoteDoubling, 1);
}

// A choice word is taken exactly; any other word is the choice 0.
TEST_F(ConvFileTest, FileModeWordsOutsideTheTableReadAsData) {
    const std::pair<std::string, int32_t> words[] = {
        {"TEXT", 1}, {"DATA", 0}, {"text", 0}, {"BINARY", 0}, {"", 0}};
    for (const auto& [word, mode] : words) {
        // Sets a value that no case expects, so a 0 afterwards was stored by the reader and is not
        // left from the case before.
        job_.fileMode = 7;
        ASSERT_EQ(Read("CONTROL-VER=3\nFILECV-MODE=" + word + "\n"), 0) << word;
        EXPECT_EQ(job_.fileMode, mode) << word;
    }
}

// The version is compared as text: above "3" is refused, below "2" is the
// old format, whose delimited records have no length.
TEST_F(ConvFileTest, VersionsAreComparedAsText) {
    // Text order explains the odd rows. 03, 10 and the empty version sort below 2, so they are the
    // old format and lose the length. 2.5 lies between 2 and 3. 3.0 begins with 3 but is longer,
    // and V comes after the digits, so both count as above 3 and are refused.
    struct Case {
        const char* version;
        int result;
        int32_t recordLength;
    } const cases[] = {{"3", 0, 80},   {"2", 0, 80},  {"2.5", 0, 80}, {"1", 0, 0},
                       {"03", 0, 0},   {"10", 0, 0},  {"", 0, 0},     {"4", -1, 0},
                       {"3.0", -1, 0}, {"V3", -1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        EXPECT_EQ(Read("CONTROL-VER=" + std::string(c.version) +
                       "\nIN-RATTR=VREC\nIN-RECL=80\nIN-RDLM=LF\n"),
                  c.result);
        if (c.result == 0) {
            EXPECT_EQ(job_.in.recordLength, c.recordLength);
        } else {
            EXPECT_NE(LastText().find("Version mismatch"), std::string::npos);
            EXPECT_EQ(HVGetBatchInfo()->status, 3);
        }
    }
}

// A file counts as a conversion file when its version entry comes before the other entries; a
// section line and a blank line may stand in front. Here IN-CODE comes first, so the file is
// refused although a valid version follows. An empty file and a missing one fail as well.
TEST_F(ConvFileTest, RefusesFilesThatAreNotConversionFiles) {
    EXPECT_EQ(Read("[COMMON-DEF]\n\nIN-CODE=SJIS\nCONTROL-VER=3\n"), -1);
    EXPECT_NE(LastText().find("This file is not specified conversion file."), std::string::npos);
    EXPECT_EQ(HVGetBatchInfo()->status, 3);
    EXPECT_EQ(Read("CONTROL-VER=4\n"), -1);
    EXPECT_NE(LastText().find("Version mismatch"), std::string::npos);
    EXPECT_EQ(Read(""), -1);
    EXPECT_EQ(HVReadConvFile(nullptr, Path("missing.cif").c_str(), &job_), -1);
    EXPECT_NE(LastText().find("File not found."), std::string::npos);
    // A file whose read fails part way is refused with the file error, not
    // taken for a shorter conversion file.
    const auto fail = testsupport::FailReads::FromByte(20, "job.cif");
    EXPECT_EQ(Read("CONTROL-VER=3\r\nIN-CODE=SJIS\r\nOUT-CODE=SJIS\r\n"), -1);
    // Makes sure the read failure was really triggered; without it the refusal might have another
    // cause.
    EXPECT_GT(fail.Failed(), 0);
    EXPECT_NE(LastText().find("File I/O error"), std::string::npos) << LastText();
}

// The input is both variable and delimited, so its length of 80 is dropped under version 1. The
// output has neither entry and keeps its 80, which shows that the rule goes by file definition and
// not by version alone.
TEST_F(ConvFileTest, OldFormatDelimitedRecordsHaveNoLength) {
    ASSERT_EQ(Read("CONTROL-VER=1\nIN-RATTR=VREC\nIN-RECL=80\nIN-RDLM=LF\nOUT-RECL=80\n"), 0);
    EXPECT_EQ(job_.in.recordLength, 0);
    EXPECT_EQ(job_.out.recordLength, 80);
}

// Eleven conditions are announced and given, but ten are kept: NAME0 to NAME9. The value is the
// rest of the line after the fourth comma, so a,b stays whole.
TEST_F(ConvFileTest, ConditionsKeepCommasAndStopAtTen) {
    std::string body = "CONTROL-VER=3\nEXT-DATA-CNT=11\nEXT-FNAME=un.dat\nEXT-OUT-FLAG=1\n";
    for (int k = 0; k < 11; ++k) body += "EXT-INFO=1,NAME" + std::to_string(k) + ",0,1,a,b\n";
    ASSERT_EQ(Read(body), 0);
    // Stops the test here if no conditions were made, as the checks below go through the pointer.
    ASSERT_NE(job_.conds, nullptr);
    EXPECT_EQ(job_.conds->count, 10);
    EXPECT_EQ(job_.conds->outputUnmatched, 1);
    EXPECT_STREQ(job_.conds->fileName, "un.dat");
    EXPECT_STREQ(job_.conds->entries[0].value, "a,b");
    EXPECT_STREQ(job_.conds->entries[9].name, "NAME9");
}

// Reads a job, writes it and reads the copy into a second job. The text is checked as well as the
// values, because an entry that text mode leaves out could not be noticed from the values.
TEST_F(ConvFileTest, WrittenFileReadsBackTheSameJob) {
    ASSERT_EQ(Read("CONTROL-VER=3\nCURRENT-DIR=/x\nFILECV-MODE=TEXT\nERR-MAX=7,NONSTOP\n"
                   "AMEND1=5F00\nIN-CODE=KVF\nIN-FNAME=a\nIN-RATTR=FREC\nIN-RECL=10\n"
                   "OUT-CODE=UTF8\nOUT-FNAME=b\nOUT-RATTR=VREC\nOUT-RDLM=LF\n"
                   "OUT-FTYPE=Marvolt,IDX,1;8;UNQ,20;4;31;2;DUP\nEXT-DATA-CNT=1\n"
                   "EXT-FNAME=u\nEXT-OUT-FLAG=1\nEXT-INFO=0,K,1,1,C1C2\n"),
              0);
    ASSERT_EQ(HVWriteConvFile(nullptr, Path("copy.cif").c_str(), &job_, 0), 0);
    std::string text = ReadFile(Path("copy.cif"));
    // A search from the end that is held to position 0 can match at the start only, so this tests
    // what the file begins with.
    EXPECT_EQ(text.rfind("[COMMON-DEF]\r\nCONTROL-VER=3\r\n", 0), 0u);
    EXPECT_EQ(text.find("LAYOUT-FILE"), std::string::npos);  // text mode
    EXPECT_EQ(text.find("CSV-DLMT"), std::string::npos);
    EXPECT_NE(text.find("OUT-FTYPE=Marvolt,IDX,1;8;UNQ,20;4;31;2;DUP\r\n"), std::string::npos);
    HVConvInfo back{};
    ASSERT_EQ(HVReadConvFile(nullptr, Path("copy.cif").c_str(), &back), 0);
    EXPECT_STREQ(back.currentDir, "/x");
    EXPECT_EQ(back.fileMode, 1);
    EXPECT_EQ(back.errMax, 7);
    EXPECT_EQ(back.nonStop, 1);
    EXPECT_EQ(back.in.code, HV_CODE_KVF);
    EXPECT_EQ(back.out.code, HV_CODE_UTF8);
    EXPECT_EQ(back.out.recordAttr, 1);
    EXPECT_EQ(back.out.delimiter, HV_RDLM_LF);
    // Compares the whole key tables, unused entries included. That works because both jobs start
    // zeroed.
    EXPECT_EQ(std::memcmp(back.out.keys, job_.out.keys, sizeof back.out.keys), 0);
    ASSERT_NE(back.conds, nullptr);
    EXPECT_STREQ(back.conds->entries[0].value, "C1C2");
    EXPECT_EQ(back.conds->entries[0].hex, 1);
    // The fixture releases job_ alone, so this second job has to be freed by the test.
    HVFreeConvInfo(&back);
}

// A save keeps the old file's permissions, writes through a link to its
// target, refuses a read-only file with a message and leaves it whole, and
// takes every path the reader takes.
TEST_F(ConvFileTest, SavesKeepModesAndLinksAndRefuseReadOnlyFiles) {
    ASSERT_EQ(Read("CONTROL-VER=3\nCURRENT-DIR=/x\nFILECV-MODE=TEXT\nIN-FNAME=a\nOUT-FNAME=b\n"),
              0);
    const std::string target = Path("job.cif");
    WriteFile("job.cif", "OLD");
    // An owner-only mode differs from what a new file usually gets, so a save that swapped in a
    // new file without copying the mode would be noticed.
    std::filesystem::permissions(target, std::filesystem::perms(0600));
    ASSERT_EQ(HVWriteConvFile(nullptr, target.c_str(), &job_, 0), 0) << LastText();
    EXPECT_EQ(std::filesystem::status(target).permissions(), std::filesystem::perms(0600));
    const std::string saved = ReadFile(target);
    EXPECT_EQ(saved.rfind("[COMMON-DEF]\r\n", 0), 0u);

    WriteFile("job.cif", "OLD");
    std::filesystem::create_symlink(target, Path("link.cif"));
    ASSERT_EQ(HVWriteConvFile(nullptr, Path("link.cif").c_str(), &job_, 0), 0) << LastText();
    // A save that replaced the link by a plain file would fail here, and one that wrote beside the
    // target would fail on the next line.
    EXPECT_TRUE(std::filesystem::is_symlink(Path("link.cif")));
    EXPECT_EQ(ReadFile(target), saved);

    WriteFile("job.cif", "OLD");
    std::filesystem::permissions(target, std::filesystem::perms(0444));
    // The refusal must add exactly one message, and it has to name the file.
    const size_t shown = Texts().size();
    EXPECT_EQ(HVWriteConvFile(nullptr, target.c_str(), &job_, 0), -1);
    EXPECT_EQ(Texts().size(), shown + 1);
    EXPECT_NE(LastText().find("job.cif"), std::string::npos) << LastText();
    EXPECT_EQ(ReadFile(target), "OLD");
    // Makes the file writable again once the refusal has been checked. The loop that follows looks
    // for work files left beside job.cif by the three saves.
    std::filesystem::permissions(target, std::filesystem::perms(0644));
    for (const auto& e : std::filesystem::directory_iterator(dir_))
        EXPECT_EQ(e.path().filename().string().find("job.cif."), std::string::npos) << e.path();

    // The longest paths the reader takes are saved too.
    for (size_t length = 255; length <= 259; ++length) {
        std::string path = dir_ + "/";
        // Leaves room for at least one n and the four characters of .cif. If the folder alone
        // takes more than that allows, the rest of the test is skipped.
        if (path.size() + 5 > length) GTEST_SKIP() << "the test folder's path is too long";
        // Fills the path up to the exact length. With a folder of 20 characters and its slash, a
        // length of 255 needs 255 - 21 - 4 = 230 times n.
        path += std::string(length - path.size() - 4, 'n') + ".cif";
        ASSERT_EQ(path.size(), length);
        EXPECT_EQ(HVWriteConvFile(nullptr, path.c_str(), &job_, 0), 0) << length << LastText();
        HVConvInfo back{};
        EXPECT_EQ(HVReadConvFile(nullptr, path.c_str(), &back), 0) << length;
        HVFreeConvInfo(&back);
        std::filesystem::remove(path);
    }
}

// Each refused case breaks one rule and is told apart by its text. A length of 0 is out of range
// for fixed records; for variable ones it is allowed, but then a delimiter must be set. Code 11 is
// refused when its codeName is empty. The last case passes, marked by an empty error.
TEST_F(ConvFileTest, FileDefinitionChecks) {
    struct Case {
        int32_t code;
        const char* codeName;
        const char* fileName;
        int32_t recordAttr, recordLength, delimiter;
        int isOutput;
        const char* error;
    } const cases[] = {
        {12, "", "a", 0, 10, 0, 0, "Error in code."},
        {11, "", "a", 0, 10, 0, 0, "Invalid code ID."},
        {0, "", "", 0, 10, 0, 1, "No file name."},
        {0, "", "a", 0, 40000, 0, 0, "Record length is out of range."},
        {0, "", "a", 0, 0, 0, 0, "Record length is out of range."},
        {0, "", "a", 1, 0, 0, 0, "Error in record delimiter."},
        {0, "", "a", 1, 0, 2, 0, ""},
    };
    for (const Case& c : cases) {
        HVFileDef def{};
        def.code = c.code;
        HVCopyText(def.codeName, sizeof def.codeName, c.codeName);
        HVCopyText(def.fileName, sizeof def.fileName, c.fileName);
        def.recordAttr = c.recordAttr;
        def.recordLength = c.recordLength;
        def.delimiter = c.delimiter;
        // Not initialised, so it is compared only when a refusal is expected.
        char text[64];
        int r = HVCheckFileDef(&def, text, c.isOutput);
        EXPECT_EQ(r, c.error[0] ? -1 : 0) << c.error;
        if (c.error[0]) {
            EXPECT_STREQ(text, c.error);
        }
    }
}

// Checks which pairs of codes are accepted and which codeMode is chosen, then that input and
// output may not be the same file. The layout and in.dat are made first so that the accepted cases
// have real files to refer to.
TEST_F(ConvFileTest, CodeModeAndSameFileChecks) {
    WriteFile("a.lay", Crlf("LAYOUT-VER=6\nLAYOUT-NAME=L\nRECORD-NAME=R\nIN-DTYPE=DATA\n"
                            "OUT-DTYPE=DATA\nIN-RECLENG=2\nOUT-RECLENG=2\nITEM-COUNT=1\n"
                            "ITEM=0;A,X;;1;2;0;0;,X;;1;2;0;0;,;;;;,;,,\n"));
    WriteFile("in.dat", "ab");
    struct Case {
        int32_t in, out;
        int result;
        int32_t mode;
        const char* message;
    } const cases[] = {{0, 9, 0, 0, ""},
                       {2, 9, 0, 2, ""},
                       {9, 1, -1, 0, "The standard conversion"},
                       {0, 5, -1, 0, "JIS"},
                       {0, 10, -1, 0, "The specified conversion path has not been supported."}};
    for (const Case& c : cases) {
        // The job is released and its fields are filled in again for each case, since the check
        // itself stores codeMode in it.
        HVFreeConvInfo(&job_);
        HVCopyText(job_.currentDir, sizeof job_.currentDir, dir_.c_str());
        HVCopyText(job_.layoutFile, sizeof job_.layoutFile, "a.lay");
        HVCopyText(job_.in.fileName, sizeof job_.in.fileName, "in.dat");
        HVCopyText(job_.out.fileName, sizeof job_.out.fileName, "out.dat");
        job_.in.recordLength = job_.out.recordLength = 2;
        job_.in.code = c.in;
        job_.out.code = c.out;
        EXPECT_EQ(HVCheckConvInfo(nullptr, &job_), c.result) << c.in << "->" << c.out << LastText();
        if (c.result == 0) {
            EXPECT_EQ(job_.codeMode, c.mode);
        }
        if (c.message[0]) {
            EXPECT_NE(LastText().find(c.message), std::string::npos);
        }
    }
    // Another spelling of the input's own path is the same file.
    HVCopyText(job_.out.fileName, sizeof job_.out.fileName, ("./../" +
               std::filesystem::path(dir_).filename().string() + "/in.dat").c_str());
    // The last case left a pair of codes that is refused by itself. Both go back to 0, so the
    // refusal below comes from the file names.
    job_.in.code = job_.out.code = 0;
    EXPECT_EQ(HVCheckConvInfo(nullptr, &job_), -1);
    EXPECT_NE(LastText().find("Input and output files are same."), std::string::npos);
    // A link to the input is the same file under another name, so comparing the path texts would
    // not be enough.
    std::filesystem::create_symlink(Path("in.dat"), Path("link.dat"));
    HVCopyText(job_.out.fileName, sizeof job_.out.fileName, "link.dat");
    EXPECT_EQ(HVCheckConvInfo(nullptr, &job_), -1);
}

}  // namespace
