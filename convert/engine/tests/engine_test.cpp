// Conversion runs end to end: a layout file, a job, an input file and the
// expected output bytes, built by hand from the file formats.
#include "convcore/engine.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "hvcommon/fileio.h"
#include "hvcommon/settings.h"
#include "platform/codepage.h"
#include "platform/files.h"
#include "platform/module.h"
#include "run.h"
#include "testsupport/common_test.h"
#include "testsupport/read_failure.h"
#include "testsupport/text_util.h"

namespace {

using convtest::Crlf;

// One layout of version 7 with the given header values and ITEM lines.
std::string Layout(const std::string& inType, const std::string& outType, int inLength,
                   int outLength, const std::vector<std::string>& items,
                   const std::string& extra = "") {
    std::string s = "LAYOUT-VER=7\nLAYOUT-NAME=ORDERS\nRECORD-NAME=ORDER\nIN-DTYPE=" + inType +
                    "\nOUT-DTYPE=" + outType + "\nIN-RECLENG=" + std::to_string(inLength) +
                    "\nOUT-RECLENG=" + std::to_string(outLength) + "\n" + extra +
                    "LAYOUT-COUNT=1\nMLAYOUT-NAME=ONE\nCOMP-CONDITION=NONE\nCOMP-MIN=\nCOMP-MAX=\n"
                    "MIN-RECLENG=" +
                    std::to_string(inLength) + "\nMOUT-RECLENG=" + std::to_string(outLength) +
                    "\nITEM-COUNT=" + std::to_string(items.size()) + "\n";
    for (const auto& item : items) s += "ITEM=" + item + "\n";
    return Crlf(s);
}

class EngineTest : public hvtest::CommonTest {
  protected:
    void SetUp() override {
        CommonTest::SetUp();
        HVCopyText(job_.currentDir, sizeof job_.currentDir, dir_.c_str());
        HVCopyText(job_.layoutFile, sizeof job_.layoutFile, "job.lay");
        HVCopyText(job_.in.fileName, sizeof job_.in.fileName, Path("in.dat").c_str());
        HVCopyText(job_.out.fileName, sizeof job_.out.fileName, Path("out.dat").c_str());
        HVCopyText(job_.errFile, sizeof job_.errFile, Path("job.err").c_str());
        job_.errMax = 100;
        job_.settings = *HVGetProgramSettings();
        HVCopyText(job_.settings.workFolder, sizeof job_.settings.workFolder, (dir_ + "/").c_str());
    }
    void TearDown() override {
        HVFreeConvInfo(&job_);
        std::filesystem::current_path(cwd_);
        CommonTest::TearDown();
    }
    int32_t Convert() { return HVengine(&job_, 1, 0, 1); }
    // CSV output of lines ending LF, fields separated by commas.
    void CsvLines(bool titles) {
        job_.out.dataType = HV_DTYPE_CSV;
        job_.out.recordAttr = 1;
        job_.out.delimiter = HV_RDLM_LF;
        job_.out.csvSeparator = ',';
        job_.out.csvLabel = titles ? 1 : 0;
    }
    // Text mode, line to line, both ends delimited by d.
    void TextLines(HVDelimiter d) {
        job_.fileMode = 1;
        job_.in.recordAttr = job_.out.recordAttr = 1;
        job_.in.delimiter = job_.out.delimiter = d;
        job_.in.recordLength = 80;
    }
    std::string Out() { return ReadFile(Path("out.dat")); }
    // The temporary files of saves of out.dat left in the folder.
    size_t Temporaries() const {
        size_t n = 0;
        for (const auto& e : std::filesystem::directory_iterator(dir_))
            n += e.path().filename().string().rfind(".out.dat.", 0) == 0;
        return n;
    }
    // The bundled sample's two EBCDIC records as input, its five items put
    // out as outs give them.
    void SampleJob(const char* outType, int outLength, const std::vector<std::string>& outs);

    HVConvInfo job_{};
    std::filesystem::path cwd_ = std::filesystem::current_path();
};

// The bundled sample's record form: EBCDIC text, zoned and packed items.
std::string SampleRecord(const char* id, const char* name, const char* zoned, const char* packed,
                         const char* city) {
    auto ebcdic = [](std::string text, size_t width) {
        text.resize(width, ' ');
        std::string out;
        for (char c : text) {
            unsigned char e = 0x40;
            if (c >= '0' && c <= '9') e = static_cast<unsigned char>(0xF0 + (c - '0'));
            if (c >= 'A' && c <= 'I') e = static_cast<unsigned char>(0xC1 + (c - 'A'));
            if (c >= 'J' && c <= 'R') e = static_cast<unsigned char>(0xD1 + (c - 'J'));
            if (c >= 'S' && c <= 'Z') e = static_cast<unsigned char>(0xE2 + (c - 'S'));
            if (c >= 'a' && c <= 'i') e = static_cast<unsigned char>(0x81 + (c - 'a'));
            if (c >= 'j' && c <= 'r') e = static_cast<unsigned char>(0x91 + (c - 'j'));
            if (c >= 's' && c <= 'z') e = static_cast<unsigned char>(0xA2 + (c - 's'));
            out.push_back(static_cast<char>(e));
        }
        return out;
    };
    return ebcdic(id, 6) + ebcdic(name, 20) + std::string(zoned, 5) + std::string(packed, 5) +
           ebcdic(city, 4);
}

const std::vector<std::string> kSampleIn = {
    "0;CUST-ID,X;;1;6;0;0;,", "0;NAME,X;;7;20;0;0;,", "0;QTY,Z;S;27;5;5;0;,",
    "0;AMOUNT,P;S;32;5;9;2;,", "0;CITY,X;;37;4;0;0;,"};

std::vector<std::string> SampleItems(const std::vector<std::string>& outs) {
    std::vector<std::string> items;
    for (size_t k = 0; k < outs.size(); ++k) items.push_back(kSampleIn[k] + outs[k] + ",;;;;,;,,");
    return items;
}

std::string TwoSampleRecords() {
    return SampleRecord("C00001", "Yamada Taro", "\xF0\xF0\xF0\xF1\xC2", "\x00\x01\x23\x45\x0C",
                        "OSAK") +
           SampleRecord("C00002", "Suzuki", "\xF0\xF0\xF0\xF0\xD3", "\x00\x00\x08\x99\x9D",
                        "TKYO");
}

void EngineTest::SampleJob(const char* outType, int outLength,
                           const std::vector<std::string>& outs) {
    WriteFile("job.lay", Layout("DATA", outType, 40, outLength, SampleItems(outs)));
    WriteFile("in.dat", TwoSampleRecords());
    job_.in.code = HV_CODE_KVF;
    job_.in.recordLength = 40;
}

// The five items as CSV fields: texts quoted, numbers with their signs.
const std::vector<std::string> kSampleCsvItems = {"M;;0;6;0;0;Y", "M;;0;20;0;0;Y",
                                                  "V;LS;0;6;5;0;", "V;LS;0;11;9;2;",
                                                  "M;;0;4;0;0;Y"};

// The sample's records as text items of 51 bytes, and that text.
const std::vector<std::string> kSampleTextItems = {"X;;1;7;0;0;", "X;;8;21;0;0;",
                                                   "V;LS;29;7;5;0;", "V;LS;36;12;9;2;",
                                                   "X;;48;4;0;0;"};
const char* const kSampleText =
    "C00001 Yamada Taro          +12    +1234.50    OSAK\n"
    "C00002 Suzuki               -3     -89.99      TKYO\n";

TEST_F(EngineTest, EbcdicRecordsToAsciiText) {
    SampleJob("DATA", 51, kSampleTextItems);
    job_.out.recordLength = 51;
    job_.out.delimiter = HV_RDLM_LF;
    EXPECT_EQ(Convert(), 0) << LastText();
    EXPECT_EQ(Out(), kSampleText);
    EXPECT_NE(LastText().find("Conversion successful."), std::string::npos);
    EXPECT_NE(LastText().find("Number of input records: 2"), std::string::npos);
}

// The named host codes read and write EBCDIC single bytes (numbers in its
// zones and signs), both ways; a double byte has no code there without a
// user table: the one-byte substitute and an error, never a NUL.
TEST_F(EngineTest, NamedHostCodesConvertTheirSingleBytesBothWays) {
    for (const char* name : {"IBM", "KEIS", "JIPJ", "JIPE"}) {
        SCOPED_TRACE(name);
        SampleJob("DATA", 51, kSampleTextItems);
        job_.in.code = HV_CODE_NAMED;
        HVCopyText(job_.in.codeName, sizeof job_.in.codeName, name);
        job_.in.recordLength = 40;
        job_.out.code = HV_CODE_SJIS;
        job_.out.recordLength = 51;
        job_.out.delimiter = HV_RDLM_LF;
        EXPECT_EQ(Convert(), 0) << LastText();
        EXPECT_EQ(Out(), kSampleText);

        WriteFile("job.lay", Layout("DATA", "DATA", 8, 8,
                                    {"0;T,X;;1;6;0;0;,X;;1;6;0;0;,;;;;,;,,",
                                     "0;Q,Z;;7;2;2;0;,Z;;7;2;2;0;,;;;;,;,,"}));
        WriteFile("in.dat", "Ab1\x93\xFA" "c12");
        job_.in.code = HV_CODE_SJIS;
        job_.in.recordLength = 8;
        job_.out.code = HV_CODE_NAMED;
        HVCopyText(job_.out.codeName, sizeof job_.out.codeName, name);
        job_.out.recordLength = 8;
        job_.out.delimiter = HV_RDLM_NONE;
        EXPECT_EQ(Convert(), 2) << LastText();
        EXPECT_EQ(Out(), "\xC1\x82\xF1\x6D\x83\x40\xF1\xF2");
        job_.out.code = HV_CODE_SJIS;
        job_.out.codeName[0] = '\0';
    }
}

TEST_F(EngineTest, EbcdicRecordsToCsvWithTitles) {
    SampleJob("CSV", 0, kSampleCsvItems);
    job_.out.dataType = HV_DTYPE_CSV;
    job_.out.recordAttr = 1;
    job_.out.delimiter = HV_RDLM_CRLF;
    job_.out.csvSeparator = ',';
    job_.out.csvQuote = '"';
    job_.out.quoteDoubling = 1;
    job_.out.csvLabel = 1;
    EXPECT_EQ(Convert(), 0) << LastText();
    EXPECT_EQ(Out(),
              "\"CUST-ID\",\"NAME\",\"QTY\",\"AMOUNT\",\"CITY\"\r\n"
              "\"C00001\",\"Yamada Taro\",+12,+1234.50,\"OSAK\"\r\n"
              "\"C00002\",\"Suzuki\",-3,-89.99,\"TKYO\"\r\n");
    EXPECT_EQ(job_.out.recordLength, 0);  // restored after the run
}

// Titles are converted into the output's code like the data: toward EBCDIC
// the first title is "CUST-ID" in EBCDIC bytes, quotes included.
TEST_F(EngineTest, CsvTitlesAreWrittenInTheOutputsCode) {
    SampleJob("CSV", 0, kSampleCsvItems);
    job_.out.code = HV_CODE_KVF;
    CsvLines(true);
    job_.out.csvQuote = '"';
    EXPECT_EQ(Convert(), 0) << LastText();
    EXPECT_EQ(Out().substr(0, 9), "\x7F\xC3\xE4\xE2\xE3\x60\xC9\xC4\x7F");
}

}  // namespace

namespace {

// Reads every record of bytes with the plain-file reader.
std::vector<std::string> ReadRecords(const std::string& path, const HVFileDef& def) {
    HVFileBlock file{};
    HVCopyText(file.path, sizeof file.path, path.c_str());
    EXPECT_EQ(HVOpenRead(&file), 0);
    convcore::HVInputBuffer buffer;
    std::vector<uint8_t> record(convcore::kWorkSize);
    std::vector<std::string> records;
    int32_t length = 0;
    while (convcore::ReadTextRecord(nullptr, &def, record.data(), &length, &buffer, def.code,
                                    &file) == 0) {
        records.emplace_back(reinterpret_cast<char*>(record.data()), static_cast<size_t>(length));
        if (records.size() > 10) break;
    }
    HVCloseFile(&file);
    return records;
}

TEST_F(EngineTest, PlainFileRecords) {
    struct Case {
        const char* bytes;
        size_t size;
        int32_t recordAttr, recordLength, delimiter, code;
        std::vector<std::string> records;
    } const cases[] = {
        {"AB\r\nCD", 6, 1, 10, HV_RDLM_CRLF, 0, {"AB", "CD"}},
        {"AB\r\nCD", 6, 1, 10, HV_RDLM_LF, 0, {"AB\r", "CD"}},
        {"AB\x1A" "CD\n", 6, 1, 10, HV_RDLM_LF, 0, {"AB"}},
        {"ABCDE\nF\n", 8, 1, 3, HV_RDLM_LF, 0, {"ABC", "F"}},
        {"ABC\r\n", 5, 1, 3, HV_RDLM_CRLF, 0, {"ABC"}},
        {"0123456789", 10, 0, 4, 0, 0, {"0123", "4567", std::string("89\0\0", 4)}},
        {"A\0\r\0\n\0B\0", 8, 1, 10, HV_RDLM_CRLF, 8, {std::string("A\0", 2), std::string("B\0", 2)}},
        {"\0A\0\n", 4, 1, 10, HV_RDLM_LF, 7, {std::string("\0A", 2)}},
        {"", 0, 1, 10, HV_RDLM_LF, 0, {}},
    };
    int n = 0;
    for (const Case& c : cases) {
        WriteFile("r.dat", std::string(c.bytes, c.size));
        HVFileDef def{};
        def.recordAttr = c.recordAttr;
        def.recordLength = c.recordLength;
        def.delimiter = c.delimiter;
        def.code = c.code;
        EXPECT_EQ(ReadRecords(Path("r.dat"), def), c.records) << "case " << n;
        ++n;
    }
}

TEST_F(EngineTest, CsvFields) {
    struct Case {
        std::string line;
        uint8_t separator, quote;
        int32_t doubling;
        std::vector<std::string> fields;
    } const cases[] = {
        {"\"a\"\"b\",c", ',', '"', 1, {"a\"b", "c"}},
        {"\"a\"\"b\",c", ',', '"', 0, {"a", "c"}},
        {"a,", ',', '"', 0, {"a", ""}},
        {"a  b", ' ', 0, 0, {"a", "", "b"}},
        {"  x , y", ',', 0, 0, {"x ", "y"}},
    };
    for (const Case& c : cases) {
        convcore::HVRunWork work;
        work.in.assign(c.line.begin(), c.line.end());
        work.in.resize(64);
        work.inLength = static_cast<int32_t>(c.line.size());
        work.item.resize(64);
        HVFileDef def{};
        def.csvSeparatorCode = c.separator;
        def.csvQuoteCode = c.quote;
        def.quoteDoubling = c.doubling;
        convcore::Run().inPad = ' ';
        std::vector<std::string> fields;
        for (size_t k = 0; k < c.fields.size(); ++k) {
            convcore::GetCsvField(&def, &work, 0);
            fields.emplace_back(reinterpret_cast<char*>(work.item.data()),
                                static_cast<size_t>(work.itemLength));
        }
        EXPECT_EQ(fields, c.fields) << c.line;
    }
}

// A 2-byte X item from SJIS to EBCDIC: bytes without an EBCDIC code are errors.
class ErrorRunTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        WriteFile("job.lay", Layout("DATA", "DATA", 2, 2,
                                    {"0;CODE,X;;1;2;0;0;,X;;1;2;0;0;,;;;;,;,,"}));
        job_.in.recordLength = 2;
        job_.out.recordLength = 2;
        job_.out.code = HV_CODE_KVF;
    }
};

TEST_F(ErrorRunTest, ErrorFileListsCodesItemsAndRecords) {
    WriteFile("in.dat", "AB\x80" "C\x80\x81");
    EXPECT_EQ(Convert(), 2);
    EXPECT_NE(LastText().find("Number of errors: 3"), std::string::npos);
    const std::string report = ReadFile(Path("job.err"));
    EXPECT_NE(report.find("*** Vesna Converter conversion error file ***\r\n"), std::string::npos);
    EXPECT_NE(report.find("Conversion error count : 3\r\n"), std::string::npos);
    EXPECT_NE(report.find("[Code conversion error] Count in (), (*) for more than 100\r\n"
                          "80( 2),81( 1)\r\n"),
              std::string::npos)
        << report;
    EXPECT_NE(report.find("1:CODE:X( 3)\r\n"), std::string::npos) << report;
    EXPECT_NE(report.find("2-1 Code conversion error (0x80) 1:CODE:X\r\n"), std::string::npos)
        << report;
    EXPECT_NE(report.find("3-2 Code conversion error (0x81) 1:CODE:X\r\n"), std::string::npos)
        << report;
    // A second input of the same job appends its report after an empty line.
    EXPECT_EQ(HVengine(&job_, 1, 0, 0), 2);
    const std::string both = ReadFile(Path("job.err"));
    EXPECT_EQ(both.substr(0, report.size()), report);
    EXPECT_EQ(both.substr(report.size(), 2 + 45), "\r\n*** Vesna Converter conversion error file ***");
}

// Errors to standard error that cannot be written fail the run with the
// file error, as an error file does.
TEST_F(ErrorRunTest, AFailedWriteToStandardErrorShowsTheFileError) {
    WriteFile("in.dat", "AB\x80" "C");
    HVGetBatchInfo()->errorsToStderr = 1;
    const int saved = dup(2);
    const int full = open("/dev/full", O_WRONLY);
    ASSERT_GE(full, 0);
    dup2(full, 2);
    const int32_t r = Convert();
    dup2(saved, 2);
    close(saved);
    close(full);
    HVGetBatchInfo()->errorsToStderr = 0;
    EXPECT_EQ(r, -1);
    std::string all;
    for (const std::string& t : Texts()) all += t + "\n";
    EXPECT_NE(all.find("File : 'stderr'\nCall : WriteFile, Error : "), std::string::npos) << all;
}

// A batch run stops past the limit; its error file lists the errors so far
// (a limit of 0, the default, included).
TEST_F(ErrorRunTest, BatchRunStopsAtTheErrorLimit) {
    struct Case {
        int32_t errMax;
        bool second;  // the record's second error is listed
    } const cases[] = {{1, false}, {0, true}};
    HVGetBatchInfo()->batchFlag = 1;
    WriteFile("in.dat", "\x80\x80\x80\x80");
    for (const Case& c : cases) {
        job_.errMax = c.errMax;
        WriteFile("job.err", "old report");
        EXPECT_EQ(Convert(), -1);
        const std::string log = ReadFile(Path("RECSHIFT.LOG"));
        EXPECT_NE(log.find("Too many conversion errors."), std::string::npos);
        EXPECT_NE(log.find("Too many errors, conversion aborted."), std::string::npos);
        // A failed run leaves no output behind under the output's name.
        EXPECT_FALSE(std::filesystem::exists(Path("out.dat")));
        const std::string report = ReadFile(Path("job.err"));
        EXPECT_NE(report.find("1-1 Code conversion error (0x80)"), std::string::npos)
            << c.errMax << report;
        EXPECT_EQ(report.find("1-2 Code conversion error (0x80)") != std::string::npos, c.second)
            << c.errMax << report;
        EXPECT_EQ(report.find("2-1 Code"), std::string::npos) << c.errMax;
    }
}

TEST_F(ErrorRunTest, ContinueOnErrorsKeepsOnlyTheLimit) {
    job_.errMax = 2;
    job_.nonStop = 1;
    WriteFile("in.dat", "\x80\x80\x80\x80");
    EXPECT_EQ(Convert(), 2);
    const std::string report = ReadFile(Path("job.err"));
    EXPECT_NE(report.find("Conversion error count : 4"), std::string::npos);
    EXPECT_NE(report.find("1-2 Code"), std::string::npos);
    EXPECT_EQ(report.find("2-1 Code"), std::string::npos) << report;
}

TEST_F(ErrorRunTest, FailedRunKeepsThePreviousOutput) {
    WriteFile("out.dat", "previous");
    WriteFile("in.dat", "ABCD");
    job_.in.code = HV_CODE_NAMED;  // a host code without a code set
    HVCopyText(job_.in.codeName, sizeof job_.in.codeName, "NOPE");
    EXPECT_EQ(Convert(), -1);
    EXPECT_EQ(ReadFile(Path("out.dat")), "previous");
    EXPECT_NE(LastText().find("Cannot continue, conversion aborted."), std::string::npos);
}

// A read error in the middle of a file the run reads (the input, the
// layout file) fails the run with the file error, never as the end of the
// file: the previous output stays and no temporary file is left.
TEST_F(ErrorRunTest, AReadErrorFailsTheRunAndKeepsThePreviousOutput) {
    struct Case {
        const char* what;
        const char* failing;
        std::int64_t from;
    };
    const Case cases[] = {{"input", "in.dat", 100000}, {"layout", "job.lay", 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile("job.lay",
                  Layout("DATA", "DATA", 2, 2, {"0;K,X;;1;2;0;0;,X;;1;2;0;0;,;;;;,;,,"}));
        job_.in.recordLength = job_.out.recordLength = 2;
        WriteFile("in.dat", std::string(200000, 'A'));
        WriteFile("out.dat", "previous");
        int rc = 0;
        {
            auto fail = testsupport::FailReads::FromByte(c.from, c.failing);
            rc = Convert();
            EXPECT_GT(fail.Failed(), 0) << "the read fault fired";
        }
        EXPECT_EQ(rc, -1);
        EXPECT_EQ(ReadFile(Path("out.dat")), "previous");
        EXPECT_EQ(Temporaries(), 0u);
        std::string shown;
        for (const std::string& t : Texts()) shown += t + "\n";
        EXPECT_NE(shown.find("File I/O error"), std::string::npos) << shown;
    }
}

// A record shorter than its layout ends the item walk: the items that start
// at or after its end are left out (data output keeps their bytes zero, CSV
// output writes fewer fields), and that is no conversion error, also in a
// batch run whose error limit the short records would pass.
TEST_F(EngineTest, ShortRecordsLeaveTheirLastItemsOut) {
    auto Repeat = [](const std::string& line, int times) {
        std::string all;
        for (int k = 0; k < times; ++k) all += line;
        return all;
    };
    struct Case {
        const char* outType;
        int32_t batch;
        std::string input;
        std::string output;
    } const cases[] = {
        {"DATA", 0, "ABC\nABCDEF\n", std::string("ABC\0\0\0ABCDEF", 12)},
        {"CSV", 0, "ABCDEF\nAB\n", "ABC,DEF\nAB\n"},
        {"CSV", 1, "ABCDEF\n" + Repeat("AB\n", 101), "ABC,DEF\n" + Repeat("AB\n", 101)},
    };
    for (const Case& c : cases) {
        const bool csv = std::string(c.outType) == "CSV";
        WriteFile("job.lay", Layout("DATA", c.outType, 6, csv ? 0 : 6,
                                    {"0;A,X;;1;3;0;0;,X;;1;3;0;0;,;;;;,;,,",
                                     "0;B,X;;4;3;0;0;,X;;4;3;0;0;,;;;;,;,,"}));
        WriteFile("in.dat", c.input);
        std::filesystem::remove(Path("job.err"));
        job_.in.recordAttr = 1;
        job_.in.delimiter = HV_RDLM_LF;
        job_.in.recordLength = 6;
        job_.out.recordLength = csv ? 0 : 6;
        if (csv) CsvLines(false);
        job_.errMax = 100;
        HVGetBatchInfo()->batchFlag = c.batch;
        EXPECT_EQ(Convert(), 0) << c.outType << " " << LastText();
        EXPECT_EQ(Out(), c.output) << c.outType;
        EXPECT_EQ(ReadFile(Path("job.err")).find("Area overflow"), std::string::npos);
    }
    HVGetBatchInfo()->batchFlag = 0;
}

}  // namespace

namespace {

// The head of an XML output without a template.
#define SJIS_DECLARATION "<?xml version=\"1.0\" encoding=\"windows-31j\"?>\r\n"

class XmlOutputTest : public EngineTest {
  protected:
    void Run(const std::vector<std::string>& items, const std::string& input, int inLength) {
        WriteFile("job.lay", Layout("DATA", "XML", inLength, 0, items));
        WriteFile("in.dat", input);
        job_.in.recordLength = inLength;
        job_.out.dataType = HV_DTYPE_XML;
        job_.out.recordAttr = 1;
        job_.out.delimiter = HV_RDLM_CRLF;
        EXPECT_EQ(Convert(), 0) << LastText();
    }
};

TEST_F(XmlOutputTest, AttributesGoInsideTheirElementAndDataIsEscaped) {
    Run({"0;KIND,X;;1;1;0;0;,M;;0;0;0;0;,;;;;,;,,A", "0;ID,X;;2;4;0;0;,M;;0;0;0;0;,;;;;,;,,"},
        "a1   b<&\" ", 5);
    EXPECT_EQ(Out(), SJIS_DECLARATION
              "<ORDERS>\r\n"
              "<ORDER KIND=\"a\"><ID>1</ID></ORDER>\r\n"
              "<ORDER KIND=\"b\"><ID>&lt;&amp;\"</ID></ORDER>\r\n"
              "</ORDERS>\r\n");
    // An attribute after the element's other items still goes into its start tag.
    Run({"0;ID,X;;2;4;0;0;,M;;0;0;0;0;,;;;;,;,,", "0;KIND,X;;1;1;0;0;,M;;0;0;0;0;,;;;;,;,,A"},
        "q\"x\" ", 5);
    EXPECT_EQ(Out(), SJIS_DECLARATION
              "<ORDERS>\r\n<ORDER KIND=\"q\"><ID>\"x\"</ID></ORDER>\r\n</ORDERS>\r\n");
}

// The declaration names the code the bytes are in: CP932's own characters
// (here 0x8740, a circled one) are read by an XML reader that trusts it.
TEST_F(XmlOutputTest, DeclarationNamesTheProgramsCode) {
    Run({"0;ID,X;;1;2;0;0;,M;;0;0;0;0;,;;;;,;,,"}, "\x87\x40", 2);
    EXPECT_EQ(Out(),
              SJIS_DECLARATION "<ORDERS>\r\n<ORDER><ID>\x87\x40</ID></ORDER>\r\n</ORDERS>\r\n");
    if (std::system("xmllint --version >/dev/null 2>&1") == 0) {
        const std::string check = "xmllint --noout '" + Path("out.dat") + "' 2>/dev/null";
        EXPECT_EQ(std::system(check.c_str()), 0);
    }
}

TEST_F(XmlOutputTest, WithoutARecordNameTheItemsStandInTheRoot) {
    std::string layout = Layout("DATA", "XML", 2, 0,
                                {"0;A,X;;1;1;0;0;,M;;0;0;0;0;,;;;;,;,,",
                                 "0;B,X;;2;1;0;0;,M;;0;0;0;0;,;;;;,;,,"});
    layout.replace(layout.find("RECORD-NAME=ORDER"), 17, "RECORD-NAME=");
    WriteFile("job.lay", layout);
    WriteFile("in.dat", "12");
    job_.in.recordLength = 2;
    job_.out.dataType = HV_DTYPE_XML;
    job_.out.recordAttr = 1;
    job_.out.delimiter = HV_RDLM_CRLF;
    EXPECT_EQ(Convert(), 0) << LastText();
    EXPECT_EQ(Out(), SJIS_DECLARATION "<ORDERS>\r\n<A>1</A><B>2</B>\r\n</ORDERS>\r\n");
}

// Numbers in a UCS-2 document are UCS-2 text like every other value, of odd
// length too, in elements and in attributes.
TEST_F(XmlOutputTest, NumbersInUcs2OutputAreUcs2Text) {
    job_.out.code = HV_CODE_UCSL;
    Run({"0;N,Z;;1;3;3;0;,V;LS;0;0;3;0;,;;;;,;,,A", "0;AMT,Z;;4;5;5;2;,V;LS;0;0;5;2;,;;;;,;,,",
         "0;ID,X;;9;1;0;0;,M;;0;0;0;0;,;;;;,;,,"},
        "01212345A", 9);
    EXPECT_EQ(Out(), convtest::Ucs2le("<?xml version=\"1.0\" encoding=\"UTF-16LE\"?>\r\n"
                                      "<ADD-ROOTTAG1>\r\n"
                                      "<ORDER N=\"+12\"><AMT>+123.45</AMT><ID>A</ID></ORDER>\r\n"
                                      "</ADD-ROOTTAG1>\r\n"));
}

TEST_F(EngineTest, TextModeToUcs2) {
    TextLines(HV_RDLM_CRLF);
    job_.out.code = HV_CODE_UCSL;
    WriteFile("in.dat", "AB\r\nC\r\n");
    EXPECT_EQ(Convert(), 0) << LastText();
    EXPECT_EQ(Out(), std::string("\xFF\xFE" "A\0B\0\r\0\n\0C\0\r\0\n\0", 16));
}

TEST_F(EngineTest, Ucs2LinesEndingInsideACharacterFailTheRun) {
    TextLines(HV_RDLM_LF);
    job_.in.code = HV_CODE_UCSL;
    job_.out.recordLength = 80;
    WriteFile("out.dat", "older");
    WriteFile("in.dat", std::string("A\0\n\0B", 5));
    EXPECT_EQ(Convert(), -1);
    bool told = false;
    for (const std::string& t : Texts())
        told = told || t.find("The input file ends inside a character.") != std::string::npos;
    EXPECT_TRUE(told) << LastText();
    EXPECT_EQ(ReadFile(Path("out.dat")), "older");
    // Whole units convert.
    WriteFile("in.dat", std::string("A\0\n\0B\0", 6));
    EXPECT_EQ(Convert(), 0) << LastText();
    EXPECT_EQ(Out(), "A\nB\n");
}

TEST_F(EngineTest, TextModeCountsUtf8CharactersByTheirUcs2Code) {
    // UTF-8 to Shift-JIS: kanji and kana have no built-in code. The error
    // file lists each at its character place (1-based index among the
    // record's characters) with its bytes, and counts it by its UCS-2 code
    // (65E5, FF71), as the XML input counts its characters.
    job_.fileMode = 1;
    job_.in.code = HV_CODE_UTF8;
    job_.in.recordAttr = 1;
    job_.in.delimiter = HV_RDLM_LF;
    job_.in.recordLength = 80;
    job_.out.recordAttr = 1;
    job_.out.delimiter = HV_RDLM_LF;
    WriteFile("in.dat", "A\xE6\x97\xA5\xEF\xBD\xB1\n");
    EXPECT_EQ(Convert(), 2) << LastText();
    EXPECT_EQ(Out(), "A__\n");
    const std::string errors = ReadFile(Path("job.err"));
    EXPECT_NE(errors.find("65E5( 1),FF71( 1)\r\n"), std::string::npos) << errors;
    EXPECT_NE(errors.find("1-2 Code conversion error (0xE697A5) \r\n"), std::string::npos)
        << errors;
    EXPECT_NE(errors.find("1-3 Code conversion error (0xEFBDB1) \r\n"), std::string::npos)
        << errors;
    // A character outside the basic plane: all four of its bytes are shown.
    WriteFile("in.dat", "a\xF0\x9F\x98\x80" "b\n");
    EXPECT_EQ(Convert(), 2) << LastText();
    const std::string four = ReadFile(Path("job.err"));
    EXPECT_NE(four.find("1-2 Code conversion error (0xF09F9880) \r\n"), std::string::npos) << four;
}

TEST_F(EngineTest, UnicodeItemsCountTheirCharactersByTheirUcs2Code) {
    // The same in data mode: a UTF-8 (then UCS-2) CSV field to Shift-JIS.
    WriteFile("job.lay", Layout("CSV", "CSV", 0, 0, {"0;A,M;;0;0;0;0;,M;;0;0;0;0;,;;;;,;,,"}));
    job_.in.code = HV_CODE_UTF8;
    job_.in.dataType = HV_DTYPE_CSV;
    job_.in.recordAttr = 1;
    job_.in.delimiter = HV_RDLM_LF;
    job_.in.csvSeparator = ',';
    CsvLines(false);
    WriteFile("in.dat", "A\xE6\x97\xA5\xEF\xBD\xB1\n");
    EXPECT_EQ(Convert(), 2) << LastText();
    EXPECT_EQ(Out(), "A__\n");
    const std::string errors = ReadFile(Path("job.err"));
    EXPECT_NE(errors.find("65E5( 1),FF71( 1)\r\n"), std::string::npos) << errors;
    // Each at its 1-based byte place in the field.
    EXPECT_NE(errors.find("1-2 Code conversion error (0xE697A5) 1:A:M\r\n"), std::string::npos)
        << errors;
    EXPECT_NE(errors.find("1-5 Code conversion error (0xEFBDB1) 1:A:M\r\n"), std::string::npos)
        << errors;
    // UCS-2 little endian: the bytes as the file has them, the count by code.
    job_.in.code = HV_CODE_UCSL;
    WriteFile("in.dat", std::string("A\0\xE5\x65\x71\xFF\n\0", 8));
    EXPECT_EQ(Convert(), 2) << LastText();
    const std::string ucs2 = ReadFile(Path("job.err"));
    EXPECT_NE(ucs2.find("65E5( 1),FF71( 1)\r\n"), std::string::npos) << ucs2;
    EXPECT_NE(ucs2.find("1-3 Code conversion error (0xE565) 1:A:M\r\n"), std::string::npos)
        << ucs2;
}

// A job that did not pass the job check with a record length the work areas
// cannot hold is refused before anything is read or written.
TEST_F(EngineTest, RecordLengthsBeyondTheWorkAreasAreRefused) {
    WriteFile("job.lay", Layout("DATA", "DATA", 2, 2, {"0;K,X;;1;2;0;0;,X;;1;2;0;0;,;;;;,;,,"}));
    WriteFile("in.dat", std::string(70000, 'A'));
    for (const int32_t length : {32768, 200000, 4000000, -5}) {
        SCOPED_TRACE(length);
        job_.in.recordLength = length;
        job_.out.recordLength = 2;
        EXPECT_EQ(Convert(), -1);
        EXPECT_NE(LastText().find("Record length is out of range."), std::string::npos)
            << LastText();
        EXPECT_FALSE(std::filesystem::exists(Path("out.dat")));
    }
    job_.in.recordLength = 2;
    job_.out.recordLength = 40000;
    EXPECT_EQ(Convert(), -1);
}

TEST_F(EngineTest, NumberedOutputsDropUnselectedRecords) {
    WriteFile("job.lay", Layout("DATA", "DATA", 1, 1, {"0;K,X;;1;1;0;0;,X;;1;1;0;0;,;;;;,;,,"}));
    WriteFile("sales.dat", "ABC");
    HVCopyText(job_.in.fileName, sizeof job_.in.fileName, Path("sales.dat").c_str());
    HVCopyText(job_.out.fileName, sizeof job_.out.fileName, Path("part_*.txt").c_str());
    job_.in.recordLength = job_.out.recordLength = 1;
    job_.conds = HVCondListCreate();
    HVCondEntry drop{0, 1, const_cast<char*>("K"), 0, 7, 1, const_cast<char*>("B")};
    HVCondListInsert(job_.conds, 0, &drop);
    EXPECT_EQ(Convert(), 0) << LastText();
    EXPECT_EQ(ReadFile(Path("part_sales00000.txt")), "A");
    EXPECT_FALSE(std::filesystem::exists(Path("part_sales00001.txt")));
    EXPECT_EQ(ReadFile(Path("part_sales00002.txt")), "C");
    EXPECT_STREQ(job_.out.fileName, Path("part_*.txt").c_str());
    // Older files of the numbers whose records are not selected (the middle
    // one and the last) do not stay among the outputs once overwriting them
    // is approved (No: the conversion goes on).
    WriteFile("part_sales00001.txt", "OLD");
    WriteFile("sales.dat", "XBB");
    WriteFile("part_sales00002.txt", "OLD");
    presenter_.queue_answer(HV_IDNO);
    EXPECT_EQ(Convert(), 0) << LastText();
    EXPECT_EQ(ReadFile(Path("part_sales00000.txt")), "X");
    EXPECT_FALSE(std::filesystem::exists(Path("part_sales00001.txt")));
    EXPECT_FALSE(std::filesystem::exists(Path("part_sales00002.txt")));
}

// Every numbered XML file is a document of its own with one head: the
// mark of its code (if any) and the declaration, nothing between the
// declaration and the record.
TEST_F(EngineTest, NumberedXmlFilesHaveOneHeadEach) {
    using convtest::Ucs2le;
    const std::string decl = "<?xml version=\"1.0\" encoding=\"";
    struct Case {
        int32_t code;
        std::string head;
        bool wide;
    } const cases[] = {
        {HV_CODE_UTF8, "\xEF\xBB\xBF" + decl + "UTF-8\"?>\r\n", false},
        {HV_CODE_UCSL, Ucs2le(decl + "UTF-16LE\"?>\r\n"), true},
    };
    WriteFile("job.lay", Layout("DATA", "XML", 1, 0, {"0;K,X;;1;1;0;0;,M;;0;0;0;0;,;;;;,;,,"}));
    WriteFile("sales.dat", "ABC");
    HVCopyText(job_.in.fileName, sizeof job_.in.fileName, Path("sales.dat").c_str());
    job_.in.recordLength = 1;
    job_.out.dataType = HV_DTYPE_XML;
    job_.out.recordAttr = 1;
    job_.out.delimiter = HV_RDLM_CRLF;
    job_.overwrite = 1;
    HVGetBatchInfo()->batchFlag = 1;
    for (const Case& c : cases) {
        HVCopyText(job_.out.fileName, sizeof job_.out.fileName, Path("part_*.xml").c_str());
        job_.out.code = c.code;
        EXPECT_EQ(Convert(), 0) << LastText();
        const std::string names[] = {"part_sales00000.xml", "part_sales00001.xml",
                                     "part_sales00002.xml"};
        for (int k = 0; k < 3; ++k) {
            const std::string value(1, static_cast<char>('A' + k));
            const std::string record = "<ORDER><K>" + value + "</K></ORDER>\r\n";
            EXPECT_EQ(ReadFile(Path(names[k])), c.head + (c.wide ? Ucs2le(record) : record))
                << c.code << " " << names[k];
        }
    }
    HVGetBatchInfo()->batchFlag = 0;
}

class SelectionTest : public EngineTest {
  protected:
    void Multi(const std::string& first, const std::string& second) {
        std::string s =
            "LAYOUT-VER=7\nLAYOUT-NAME=M\nRECORD-NAME=R\nIN-DTYPE=DATA\nOUT-DTYPE=DATA\n"
            "IN-RECLENG=3\nOUT-RECLENG=3\nLAYOUT-COUNT=2\n" + first +
            "MIN-RECLENG=3\nMOUT-RECLENG=3\nITEM-COUNT=1\n"
            "ITEM=0;A,X;;1;3;0;0;,X;;1;3;0;0;,;;;;,;,,\n" + second +
            "MIN-RECLENG=3\nMOUT-RECLENG=3\nITEM-COUNT=1\n"
            "ITEM=0;B,X;;1;1;0;0;,X;;1;1;0;0;,;;;;,;,,\n";
        WriteFile("job.lay", convtest::Crlf(s));
        job_.in.recordLength = job_.out.recordLength = 3;
    }
};

TEST_F(SelectionTest, LayoutsChosenByCondition) {
    Multi("MLAYOUT-NAME=ONE\nCOMP-CONDITION=EQ,1,2\nCOMP-MIN=41\nCOMP-MAX=\n",
          "MLAYOUT-NAME=TWO\nCOMP-CONDITION=OTHER\nCOMP-MIN=\nCOMP-MAX=\n");
    WriteFile("in.dat", std::string("ABCA\0CXYZ", 9));
    EXPECT_EQ(Convert(), 0) << LastText();
    // Two bytes never equal the one-byte minimum: every record takes TWO.
    EXPECT_EQ(Out(), std::string("A\0\0A\0\0X\0\0", 9));
    Multi("MLAYOUT-NAME=ONE\nCOMP-CONDITION=EQ,3,1\nCOMP-MIN=30\nCOMP-MAX=39\n",
          "MLAYOUT-NAME=TWO\nCOMP-CONDITION=NOT,1,1\nCOMP-MIN=\"X\"\nCOMP-MAX=\n");
    WriteFile("in.dat", "AB5ABCXYZ");
    EXPECT_EQ(Convert(), 0) << LastText();
    EXPECT_EQ(Out(), std::string("AB5A\0\0", 6));  // XYZ matches no layout
    Multi("MLAYOUT-NAME=ONE\nCOMP-CONDITION=EQ,1,1\nCOMP-MIN=4G\nCOMP-MAX=\n",
          "MLAYOUT-NAME=TWO\nCOMP-CONDITION=OTHER\nCOMP-MIN=\nCOMP-MAX=\n");
    EXPECT_EQ(Convert(), -1);
    EXPECT_NE(Texts()[Texts().size() - 1].find("Used characters other than the hexadevimal"),
              std::string::npos);
}

TEST_F(SelectionTest, DataConditionsFoldInOrderAndFillTheUnmatchedFile) {
    WriteFile("job.lay",
              Layout("DATA", "DATA", 6, 6,
                     {"0;C,X;;1;2;0;0;,X;;1;2;0;0;,;;;;,;,,",
                      "0;N,Z;;3;4;4;1;,Z;;3;4;4;1;,;;;;,;,,"}));
    job_.in.recordLength = job_.out.recordLength = 6;
    job_.in.recordAttr = 1;
    job_.in.delimiter = HV_RDLM_LF;
    job_.conds = HVCondListCreate();
    job_.conds->outputUnmatched = 1;
    std::free(job_.conds->fileName);
    job_.conds->fileName = strdup(Path("un.dat").c_str());
    // (C = "AA" OR C >= "BB") AND N < 123.5
    HVCondEntry a{0, 1, const_cast<char*>("C"), 0, 1, 2, const_cast<char*>("AA")};
    HVCondEntry b{1, 1, const_cast<char*>("C"), 0, 6, 2, const_cast<char*>("BB")};
    HVCondEntry c{2, 1, const_cast<char*>("N"), 0, 3, 5, const_cast<char*>("123.5")};
    HVCondListInsert(job_.conds, 0, &a);
    HVCondListInsert(job_.conds, 1, &b);
    HVCondListInsert(job_.conds, 2, &c);
    WriteFile("in.dat", "AA1234\nAB1234\nBC1234\nAA1235\n");
    EXPECT_EQ(Convert(), 0) << LastText();
    EXPECT_EQ(Out(), "AA1234BC1234");
    EXPECT_EQ(ReadFile(Path("un.dat")), "AB1234\nAA1235\n");
    // A condition on an item the layout does not have is skipped: the first
    // one takes no part, and the next ones fold into a result of 0.
    std::free(job_.conds->entries[0].name);
    job_.conds->entries[0].name = strdup("MISSING");
    EXPECT_EQ(Convert(), 0) << LastText();
    EXPECT_EQ(Out(), "BC1234");
    EXPECT_EQ(ReadFile(Path("un.dat")), "AA1234\nAB1234\nAA1235\n");
    // With every condition skipped no record is selected.
    for (int32_t k = 0; k < job_.conds->count; ++k) {
        std::free(job_.conds->entries[k].name);
        job_.conds->entries[k].name = strdup("MISSING");
    }
    EXPECT_EQ(Convert(), 0) << LastText();
    EXPECT_EQ(Out(), "");
    EXPECT_EQ(ReadFile(Path("un.dat")), "AA1234\nAB1234\nBC1234\nAA1235\n");
}

// The first condition sets the result whatever its connector; a hexadecimal
// value's fields are joined and a character that is no hexadecimal digit
// counts as 0.
TEST_F(EngineTest, FirstDataConditionSetsTheResult) {
    struct Case {
        int32_t connector, hex;
        const char* value;
        const char* selected;
        const char* unmatched;
    } const cases[] = {
        {0, 0, "AB", "ABAB", "CD\n@B\n"},     {1, 0, "AB", "ABAB", "CD\n@B\n"},
        {2, 0, "AB", "ABAB", "CD\n@B\n"},     {2, 1, "41;42", "ABAB", "CD\n@B\n"},
        {0, 1, "4G42", "@B", "AB\nCD\nAB\n"},
    };
    WriteFile("job.lay", Layout("DATA", "DATA", 2, 2, {"0;C,X;;1;2;0;0;,X;;1;2;0;0;,;;;;,;,,"}));
    WriteFile("in.dat", "AB\nCD\n@B\nAB\n");
    job_.in.recordLength = job_.out.recordLength = 2;
    job_.in.recordAttr = 1;
    job_.in.delimiter = HV_RDLM_LF;
    for (const Case& c : cases) {
        job_.conds = HVCondListCreate();
        job_.conds->outputUnmatched = 1;
        std::free(job_.conds->fileName);
        job_.conds->fileName = strdup(Path("un.dat").c_str());
        HVCondEntry e{c.connector,
                      1,
                      const_cast<char*>("C"),
                      c.hex,
                      1,
                      static_cast<int32_t>(std::strlen(c.value)),
                      const_cast<char*>(c.value)};
        HVCondListInsert(job_.conds, 0, &e);
        EXPECT_EQ(Convert(), 0) << LastText();
        EXPECT_EQ(Out(), c.selected) << c.connector << " " << c.value;
        EXPECT_EQ(ReadFile(Path("un.dat")), c.unmatched) << c.connector << " " << c.value;
        HVCondListFree(job_.conds);
        job_.conds = nullptr;
    }
}

// An 18-digit item compared with a value of more decimal places: the values
// are brought to one scale without overflow, whatever the operator.
TEST_F(EngineTest, DataConditionsOnEighteenDigitsKeepTheirOrder) {
    struct Case {
        const char* record;
        int32_t op;
        const char* value;
        bool selected;
    } const cases[] = {
        {"999999999999999999", 4, "1.5", true},
        {"999999999999999999", 3, "1.5", false},
        {"999999999999999999", 4, "99999999999999999.9", true},
        {"999999999999999999", 5, "0.00000000000000001", false},
        {"999999999999999999", 1, "999999999999999999", true},
        {"000000000000000001", 4, "-99999999999999999.9", true},
    };
    WriteFile("job.lay", Layout("DATA", "DATA", 18, 18,
                                {"0;N,Z;;1;18;18;0;,Z;;1;18;18;0;,;;;;,;,,"}));
    job_.in.recordLength = job_.out.recordLength = 18;
    job_.in.recordAttr = 1;
    job_.in.delimiter = HV_RDLM_LF;
    for (const Case& c : cases) {
        WriteFile("in.dat", std::string(c.record) + "\n");
        job_.conds = HVCondListCreate();
        HVCondEntry e{0,    1, const_cast<char*>("N"), 0, c.op,
                      static_cast<int32_t>(std::strlen(c.value)), const_cast<char*>(c.value)};
        HVCondListInsert(job_.conds, 0, &e);
        EXPECT_EQ(Convert(), 0) << LastText();
        EXPECT_EQ(Out(), c.selected ? std::string(c.record) : std::string())
            << c.record << " op " << c.op << " " << c.value;
        HVCondListFree(job_.conds);
        job_.conds = nullptr;
    }
}

// CSV input: a condition reads the field the item loop gives its item, every
// occurrence of a repeated group taking fields of its own.
TEST_F(EngineTest, CsvDataConditionsCountTheFieldsOfRepeatedGroups) {
    WriteFile("job.lay", Layout("CSV", "CSV", 0, 0,
                                {"0;ID,M;;0;2;0;0;,M;;0;2;0;0;,;;;;,;,,", "0;MONTHS;3,,,,,,",
                                 "1;SALES,M;;0;2;0;0;,M;;0;2;0;0;,;;;;,;,,",
                                 "0;CITY,M;;0;4;0;0;,M;;0;4;0;0;,;;;;,;,,"}));
    job_.in.dataType = HV_DTYPE_CSV;
    job_.in.recordAttr = 1;
    job_.in.recordLength = 0;
    job_.in.delimiter = HV_RDLM_LF;
    job_.in.csvSeparator = ',';
    CsvLines(false);
    job_.out.recordLength = 0;
    job_.conds = HVCondListCreate();
    job_.conds->outputUnmatched = 1;
    std::free(job_.conds->fileName);
    job_.conds->fileName = strdup(Path("un.dat").c_str());
    HVCondEntry e{0, 1, const_cast<char*>("CITY"), 0, 1, 4, const_cast<char*>("OSAK")};
    HVCondListInsert(job_.conds, 0, &e);
    WriteFile("in.dat", "01,a1,a2,a3,OSAK\n02,b1,OSAK,b3,TKYO\n");
    EXPECT_EQ(Convert(), 0) << LastText();
    EXPECT_EQ(Out(), "01,a1,a2,a3,OSAK\n");
    EXPECT_EQ(ReadFile(Path("un.dat")), "02,b1,OSAK,b3,TKYO\n");
}

}  // namespace

namespace {

static_assert(offsetof(tagLAYITEM, in) + offsetof(tagLAYATTR, length) == 84,
              "the exit stand-ins read an item's input length at offset 84");

TEST_F(EngineTest, UserExitsByMark) {
    // "M" items go to the masking exit; "Y" items then go to no exit.
    WriteFile("job.lay", Layout("DATA", "DATA", 10, 10,
                                {"0;CARD,X;;1;8;0;0;,X;;1;8;0;0;,;;;;,;,M,",
                                 "0;K,X;;9;2;0;0;,X;;9;2;0;0;,;;;;,;,Y,"}));
    WriteFile("in.dat", "1234567890********AB");
    job_.in.recordLength = job_.out.recordLength = 10;
    EXPECT_EQ(Convert(), 2) << LastText();
    EXPECT_EQ(Out(), "****567890********AB");
    EXPECT_NE(ReadFile(Path("job.err")).find("2-1 Mask Option - Data check error. 1:CARD:X"),
              std::string::npos);
    // A named exit library that is not installed stops the run.
    HVCopyText(job_.exitLibrary, sizeof job_.exitLibrary, "nosuchexit.DLL");
    EXPECT_EQ(Convert(), -1);
    EXPECT_NE(LastText().find("LoadLibrary error:126"), std::string::npos);
    // The query exit hands items back unchanged.
    HVCopyText(job_.exitLibrary, sizeof job_.exitLibrary, "exitquery.DLL");
    WriteFile("job.lay", Layout("DATA", "DATA", 10, 10, {"0;K,X;;1;10;0;0;,X;;1;10;0;0;,;;;;,;,Y,"}));
    EXPECT_EQ(Convert(), 0) << LastText();
    EXPECT_EQ(Out(), "1234567890********AB");
}

}  // namespace

namespace {

TEST_F(EngineTest, SavedJobEntryConvertsEveryMatchingInput) {
    WriteFile("job.lay", Layout("DATA", "DATA", 2, 2, {"0;K,X;;1;2;0;0;,X;;1;2;0;0;,;;;;,;,,"}));
    std::filesystem::create_directories(Path("in"));
    std::filesystem::create_directories(Path("out"));
    WriteFile("in/a.dat", "AB");
    WriteFile("in/b.dat", "C\x80");
    // HVApi reads the settings itself: its log goes into the test folder.
    HVRegSetString(HV_HKEY_CURRENT_USER, HV_SETTINGS_KEY, "LogFile", Path("RECSHIFT.LOG").c_str());
    HVApiLink link{};
    HVCopyText(link.inFile, sizeof link.inFile, Path("in/*.dat").c_str());
    HVCopyText(link.outFile, sizeof link.outFile, Path("out/x.txt").c_str());
    HVCopyText(link.layoutFile, sizeof link.layoutFile, Path("job.lay").c_str());
    HVCopyText(link.errFile, sizeof link.errFile, Path("job.err").c_str());
    link.inKind = 1;
    link.outKind = 1;
    link.outCodeChoice = 2;  // KVF
    // The worst input decides: b.dat has a conversion error.
    EXPECT_EQ(HVApi(&link), 1) << ReadFile(Path("RECSHIFT.LOG"));
    EXPECT_EQ(ReadFile(Path("out/a.txt")), "\xC1\xC2");
    EXPECT_EQ(ReadFile(Path("out/b.txt")), "\xC3\x6D");
    EXPECT_EQ(HVGetBatchInfo()->batchFlag, 1);
    // An output name that is only an extension gives each input's name that one.
    HVCopyText(link.outFile, sizeof link.outFile, Path("out/.lst").c_str());
    EXPECT_EQ(HVApi(&link), 1) << ReadFile(Path("RECSHIFT.LOG"));
    EXPECT_EQ(ReadFile(Path("out/a.lst")), "\xC1\xC2");
    EXPECT_EQ(ReadFile(Path("out/b.lst")), "\xC3\x6D");
    HVCopyText(link.outFile, sizeof link.outFile, Path("out/x.txt").c_str());
    // The outputs exist now: the call stops before converting anything.
    EXPECT_EQ(HVApi(&link), 2);
    EXPECT_NE(ReadFile(Path("RECSHIFT.LOG")).find("Output file has already existed."),
              std::string::npos);
    // A malformed key text of an indexed output fails the call.
    link.outKind = 7;
    HVCopyText(link.outKeys, sizeof link.outKeys, "1;0");
    EXPECT_EQ(HVApi(&link), 2);
    // A clean input after one with conversion errors does not hide them.
    link.outKind = 1;
    link.outKeys[0] = '\0';
    std::filesystem::remove_all(Path("out"));
    std::filesystem::create_directories(Path("out"));
    WriteFile("in/a.dat", "C\x80");
    WriteFile("in/b.dat", "AB");
    EXPECT_EQ(HVApi(&link), 1) << ReadFile(Path("RECSHIFT.LOG"));
    EXPECT_EQ(ReadFile(Path("out/a.txt")), "\xC3\x6D");
    EXPECT_EQ(ReadFile(Path("out/b.txt")), "\xC1\xC2");
}

TEST_F(EngineTest, BatchBlockMirrorsInAndOut) {
    HVBatchInfo in{};
    in.batchFlag = 1;
    in.status = 0;
    HVCopyText(in.programTag, sizeof in.programTag, "JOB");
    HVdll_SetBatch(&in);
    WriteFile("job.lay", Layout("DATA", "DATA", 2, 2, {"0;K,X;;1;2;0;0;,X;;1;2;0;0;,;;;;,;,,"}));
    WriteFile("in.dat", "A\x80");
    job_.in.recordLength = job_.out.recordLength = 2;
    job_.out.code = HV_CODE_KVF;
    EXPECT_EQ(Convert(), 2);
    HVBatchInfo out{};
    HVdll_GetBatch(&out);
    EXPECT_EQ(out.status, 1);
    EXPECT_STREQ(out.programTag, "JOB");
}

TEST_F(EngineTest, BatchTagIsReplacedOnlyWhenTheBlockSaysTheEngineSetIt) {
    WriteFile("job.lay", Layout("DATA", "DATA", 2, 2, {"0;K,X;;1;2;0;0;,X;;1;2;0;0;,;;;;,;,,"}));
    WriteFile("in.dat", "AB");
    job_.in.recordLength = job_.out.recordLength = 2;
    struct Step {
        const char* tag;
        int32_t setByEngine;
        const char* after;
    } const steps[] = {
        {"", 0, "out.dat"},         // an empty tag takes the output's name
        {"JOB", 0, "JOB"},          // the caller's own tag stays, after an engine-set one
        {"old.dat", 1, "out.dat"},  // a tag the engine set is replaced
    };
    for (const Step& s : steps) {
        HVBatchInfo in{};
        in.batchFlag = 1;
        HVCopyText(in.programTag, sizeof in.programTag, s.tag);
        in.tagSetByEngine = s.setByEngine;
        HVdll_SetBatch(&in);
        EXPECT_EQ(Convert(), 0) << LastText();
        HVBatchInfo out{};
        HVdll_GetBatch(&out);
        EXPECT_STREQ(out.programTag, s.after) << "tag " << s.tag;
    }
    // A numbered run is tagged by the file it wrote last; the job keeps "*".
    HVBatchInfo in{};
    in.batchFlag = 1;
    HVdll_SetBatch(&in);
    WriteFile("in.dat", "ABCD");
    HVCopyText(job_.out.fileName, sizeof job_.out.fileName, Path("o*.dat").c_str());
    EXPECT_EQ(Convert(), 0) << LastText();
    HVBatchInfo out{};
    HVdll_GetBatch(&out);
    EXPECT_STREQ(out.programTag, "oin00001.dat");
    EXPECT_STREQ(job_.out.fileName, Path("o*.dat").c_str());
}

}  // namespace

namespace {

TEST_F(EngineTest, Ucs2TextInputFormComesFromItsByteOrderMark) {
    // Declared UCS-2 little endian, marked big endian: read as big endian.
    job_.fileMode = 1;
    job_.in.code = HV_CODE_UCS;
    job_.in.recordLength = 4;
    job_.out.recordLength = 2;
    WriteFile("in.dat", std::string("\xFE\xFF\0A\0B\0C\0D", 10));
    EXPECT_EQ(Convert(), 0) << LastText();
    EXPECT_EQ(Out(), "ABCD");
    EXPECT_EQ(job_.in.recordLength, 4);
    // The mark's form holds for its own file only: the job's next input
    // without a mark is read in the job's declared form.
    EXPECT_EQ(job_.in.code, HV_CODE_UCS);
    WriteFile("in.dat", std::string("A\0B\0C\0D\0", 8));
    EXPECT_EQ(Convert(), 0) << LastText();
    EXPECT_EQ(Out(), "ABCD");
}

TEST_F(EngineTest, AppendedXmlOutputKeepsOneRoot) {
    WriteFile("job.lay", Layout("DATA", "XML", 1, 0, {"0;V,X;;1;1;0;0;,M;;0;0;0;0;,;;;;,;,,"}));
    job_.in.recordLength = 1;
    job_.out.dataType = HV_DTYPE_XML;
    job_.out.recordAttr = 1;
    job_.out.delimiter = HV_RDLM_CRLF;
    WriteFile("in.dat", "a");
    job_.appendFollows = 1;
    EXPECT_EQ(Convert(), 0) << LastText();
    WriteFile("in.dat", "b");
    job_.append = 1;
    job_.appendFollows = 0;
    EXPECT_EQ(HVengine(&job_, 1, 0, 0), 0) << LastText();
    EXPECT_EQ(Out(), SJIS_DECLARATION
              "<ORDERS>\r\n<ORDER><V>a</V></ORDER>\r\n<ORDER><V>b</V></ORDER>\r\n</ORDERS>\r\n");
}

TEST_F(EngineTest, AppendedXmlOutputWithANonAsciiRootNameIsOneDocument) {
    // The root tag is the layout name (Shift_JIS) converted into the output
    // code, whose length differs: the end tag to replace is the converted one.
    std::string layout = Layout("DATA", "XML", 1, 0, {"0;V,X;;1;1;0;0;,M;;0;0;0;0;,;;;;,;,,"});
    layout.replace(layout.find("ORDERS"), 6, "\x92\x8D\x95\xB6");  // two kanji
    WriteFile("job.lay", layout);
    job_.in.recordLength = 1;
    job_.out.code = HV_CODE_UTF8;
    job_.out.dataType = HV_DTYPE_XML;
    job_.out.recordAttr = 1;
    job_.out.delimiter = HV_RDLM_CRLF;
    WriteFile("in.dat", "a");
    EXPECT_EQ(Convert(), 0) << LastText();
    // Without a template the declaration names the encoding of the bytes.
    const std::string head = "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n";
    const std::string first = Out();
    ASSERT_EQ(first.compare(0, head.size() + 1, head + "<"), 0);
    const size_t open = first.find("\r\n", head.size());
    ASSERT_NE(open, std::string::npos);
    const std::string root = first.substr(head.size() + 1, open - head.size() - 2);
    ASSERT_NE(root, "\x92\x8D\x95\xB6");
    // Now three inputs into one output: the first starts it, the others append.
    for (const char* record : {"a", "b", "c"}) {
        WriteFile("in.dat", record);
        job_.append = record[0] == 'a' ? 0 : 1;
        job_.appendFollows = record[0] == 'c' ? 0 : 1;
        EXPECT_EQ(HVengine(&job_, 1, 0, 0), 0) << LastText();
    }
    EXPECT_EQ(Out(), head + "<" + root + ">\r\n<ORDER><V>a</V></ORDER>\r\n" +
                         "<ORDER><V>b</V></ORDER>\r\n<ORDER><V>c</V></ORDER>\r\n</" + root +
                         ">\r\n");
    if (std::system("xmllint --version >/dev/null 2>&1") == 0) {
        const std::string check = "xmllint --noout '" + Path("out.dat") + "' 2>/dev/null";
        EXPECT_EQ(std::system(check.c_str()), 0) << "not one well-formed document";
    }
}

// The output of an appending job is built aside and put in place once, after
// the last input; whatever fails on the way, the old output stays whole and
// no temporary file stays behind.
TEST_F(EngineTest, AppendingJobPutsItsOutputInPlaceOnlyAfterTheLastInput) {
    WriteFile("job.lay", Layout("DATA", "DATA", 2, 2, {"0;K,X;;1;2;0;0;,X;;1;2;0;0;,;;;;,;,,"}));
    job_.in.recordLength = job_.out.recordLength = 2;
    struct Case {
        const char* what;
        std::vector<std::string> inputs;  // "" names a missing input
        int diskFullAt;                   // the input whose output cannot be written, or -1
        std::string out;
    } const cases[] = {
        {"three inputs", {"AB", "CD", "EF"}, -1, "ABCDEF"},
        {"a missing second input", {"AB", "", "EF"}, -1, "OLD!"},
        {"a full disk at the last input", {"AB", "CD", "EF"}, 2, "OLD!"},
        {"a full disk at the first input", {"AB", "CD"}, 0, "OLD!"},
    };
    for (const Case& c : cases) {
        WriteFile("out.dat", "OLD!");
        const size_t n = c.inputs.size();
        for (size_t k = 0; k < n; ++k) {
            const std::string name = "in" + std::to_string(k) + ".dat";
            if (!c.inputs[k].empty()) WriteFile(name, c.inputs[k]);
            HVCopyText(job_.in.fileName, sizeof job_.in.fileName,
                       Path(c.inputs[k].empty() ? "none.dat" : name).c_str());
            job_.append = k > 0 ? 1 : 0;
            job_.appendFollows = k + 1 < n ? 1 : 0;
            if (static_cast<int>(k) == c.diskFullAt) plat::fault::fail_write_after(1);
            const int32_t r = HVengine(&job_, 1, 0, k == 0 ? 1 : 0);
            plat::fault::clear();
            if (r != 0) break;  // callers give up the joined output here
            if (k + 1 < n) {
                EXPECT_EQ(Out(), "OLD!") << c.what << ": put in place after input " << k;
                EXPECT_EQ(Temporaries(), 1u) << c.what;
            }
        }
        EXPECT_EQ(Out(), c.out) << c.what;
        EXPECT_EQ(Temporaries(), 0u) << c.what;
    }
    // Appending without the earlier inputs' output (given up, or never begun)
    // fails rather than adding to the old file.
    WriteFile("out.dat", "OLD!");
    job_.append = 1;
    job_.appendFollows = 0;
    EXPECT_EQ(HVengine(&job_, 1, 0, 0), -1);
    EXPECT_EQ(Out(), "OLD!");
    // A new job gives up an output that a job left aside.
    job_.append = 0;
    job_.appendFollows = 1;
    EXPECT_EQ(HVengine(&job_, 1, 0, 1), 0);
    EXPECT_EQ(Temporaries(), 1u);
    job_.appendFollows = 0;
    HVCopyText(job_.out.fileName, sizeof job_.out.fileName, Path("other.dat").c_str());
    EXPECT_EQ(HVengine(&job_, 1, 0, 1), 0);
    EXPECT_EQ(Temporaries(), 0u);
    EXPECT_EQ(Out(), "OLD!");
}

// A TAB separator is the output code's horizontal tab (EBCDIC HT 05 in the
// host codes), and a CSV input in a host code is split at it again.
TEST_F(EngineTest, TabSeparatorsInEveryCode) {
    struct Case {
        int32_t code;
        std::string line;
    } const cases[] = {
        {HV_CODE_SJIS, "abc\tdef\n"},
        {HV_CODE_KVF, "\x81\x82\x83\x05\x84\x85\x86\n"},
        {HV_CODE_KVFA, "\x81\x82\x83\x05\x84\x85\x86\n"},
        {HV_CODE_LATIN1, "abc\tdef\n"},
    };
    for (const Case& c : cases) {
        WriteFile("job.lay", Layout("DATA", "CSV", 6, 0,
                                    {"0;A,X;;1;3;0;0;,M;;0;3;0;0;,;;;;,;,,",
                                     "0;B,X;;4;3;0;0;,M;;0;3;0;0;,;;;;,;,,"}));
        WriteFile("in.dat", "abcdef");
        job_.in = HVFileDef{};
        HVCopyText(job_.in.fileName, sizeof job_.in.fileName, Path("in.dat").c_str());
        job_.in.recordLength = 6;
        job_.out = HVFileDef{};
        HVCopyText(job_.out.fileName, sizeof job_.out.fileName, Path("out.dat").c_str());
        CsvLines(false);
        job_.out.csvSeparator = 0x09;
        job_.out.code = c.code;
        job_.out.recordLength = 0;
        ASSERT_EQ(Convert(), 0) << c.code << " " << LastText();
        EXPECT_EQ(Out(), c.line) << c.code;

        WriteFile("in.csv", c.line);
        WriteFile("job.lay", Layout("CSV", "DATA", 0, 6,
                                    {"0;A,M;;0;3;0;0;,X;;1;3;0;0;,;;;;,;,,",
                                     "0;B,M;;0;3;0;0;,X;;4;3;0;0;,;;;;,;,,"}));
        job_.in = job_.out;
        HVCopyText(job_.in.fileName, sizeof job_.in.fileName, Path("in.csv").c_str());
        job_.out = HVFileDef{};
        HVCopyText(job_.out.fileName, sizeof job_.out.fileName, Path("out.dat").c_str());
        job_.out.code = HV_CODE_SJIS;
        job_.out.recordLength = 6;
        ASSERT_EQ(Convert(), 0) << c.code << " " << LastText();
        EXPECT_EQ(Out(), "abcdef") << c.code;
    }
}

// A write that fails while the records are converted (a full disk) fails the
// run: the old output stays, and the summary counts no record as written.
TEST_F(EngineTest, AFailedWriteCountsNoOutputRecord) {
    WriteFile("job.lay", Layout("DATA", "DATA", 200, 200,
                                {"0;T,X;;1;200;0;0;,X;;1;200;0;0;,;;;;,;,,"}));
    job_.in.recordLength = job_.out.recordLength = 200;
    WriteFile("in.dat", std::string(200 * 8000, 'A'));  // past the first flush
    WriteFile("out.dat", "OLD!");
    plat::fault::fail_write_after(1);
    EXPECT_EQ(Convert(), -1);
    plat::fault::clear();
    const std::string last = LastText();
    EXPECT_NE(last.find("Number of output records: 0 "), std::string::npos) << last;
    EXPECT_EQ(Out(), "OLD!");
    EXPECT_EQ(Temporaries(), 0u);
}

// An output of several megabytes is flushed to the disk while it is written
// (by a thread of its own); it still goes in place only whole, after the
// last input, and a run that fails after the flushing began leaves the old
// output and no temporary file.
TEST_F(EngineTest, LargeOutputsFlushedWhileWrittenGoInPlaceOnlyWhole) {
    constexpr int kLength = 200;
    WriteFile("job.lay", Layout("DATA", "DATA", kLength, kLength,
                                {"0;T,X;;1;200;0;0;,X;;1;200;0;0;,;;;;,;,,"}));
    job_.in.recordLength = job_.out.recordLength = kLength;
    // Ten megabytes of records, each input's its own.
    auto input = [&](char first) {
        std::string bytes;
        for (int r = 0; r < 50000; ++r) {
            std::string record(kLength, static_cast<char>(first + r % 20));
            record.replace(0, 8, std::to_string(10000000 + r));
            bytes += record;
        }
        return bytes;
    };
    const std::string inputs[] = {input('A'), input('a')};
    WriteFile("in0.dat", inputs[0]);
    WriteFile("in1.dat", inputs[1]);
    struct Case {
        const char* what;
        int count;       // inputs converted into the one output
        int diskFullAt;  // the input whose output cannot be written, or -1
        bool written;
    } const cases[] = {
        {"one input", 1, -1, true},
        {"two inputs", 2, -1, true},
        {"a full disk past the first step", 1, 0, false},
        {"a full disk at the second input", 2, 1, false},
    };
    for (const Case& c : cases) {
        WriteFile("out.dat", "OLD!");
        for (int k = 0; k < c.count; ++k) {
            HVCopyText(job_.in.fileName, sizeof job_.in.fileName,
                       Path("in" + std::to_string(k) + ".dat").c_str());
            job_.append = k > 0 ? 1 : 0;
            job_.appendFollows = k + 1 < c.count ? 1 : 0;
            // The output goes out a megabyte at a time: the tenth write is
            // past the first eight megabytes handed to the disk.
            if (k == c.diskFullAt) plat::fault::fail_write_after(10);
            const int32_t r = HVengine(&job_, 1, 0, k == 0 ? 1 : 0);
            plat::fault::clear();
            EXPECT_EQ(r, k == c.diskFullAt ? -1 : 0) << c.what << ", input " << k;
            if (r != 0) break;
        }
        EXPECT_EQ(Temporaries(), 0u) << c.what;
        const std::string out = Out();
        if (c.written) {
            EXPECT_TRUE(out == (c.count == 1 ? inputs[0] : inputs[0] + inputs[1]))
                << c.what << ": " << out.size() << " bytes";
        } else {
            EXPECT_EQ(out, "OLD!") << c.what;
        }
    }
}

// No file a run writes or removes may be one it reads, by any name: each pair
// is refused before anything is written, and every file stays as it was.
TEST_F(EngineTest, FilesTheRunReadsAreNeverWritten) {
    WriteFile("job.lay", Layout("DATA", "DATA", 2, 2, {"0;K,X;;1;2;0;0;,X;;1;2;0;0;,;;;;,;,,"}));
    const std::string layout = ReadFile(Path("job.lay"));
    WriteFile("in.dat", "AB");
    std::filesystem::create_hard_link(Path("in.dat"), Path("hard.dat"));
    std::filesystem::create_symlink(Path("job.lay"), Path("soft.lay"));
    job_.in.recordLength = job_.out.recordLength = 2;
    const std::string folder = std::filesystem::path(dir_).filename().string();
    enum Field { kOut, kErr, kUnmatched };
    struct Case {
        Field field;
        std::string name;
    } const cases[] = {
        {kOut, Path("in.dat")},
        {kOut, dir_ + "/../" + folder + "/./job.lay"},
        {kOut, Path("soft.lay")},
        {kOut, Path("hard.dat")},
        {kErr, Path("in.dat")},
        {kErr, Path("job.lay")},
        {kErr, Path("./hard.dat")},
        {kUnmatched, Path("in.dat")},
        {kUnmatched, Path("soft.lay")},
        {kOut, Path("in*.dat")},  // numbered: in + "in" + 5 digits + ".dat"
    };
    WriteFile("inin00003.dat", "keep");
    std::filesystem::create_symlink(Path("job.lay"), Path("inin00001.dat"));
    HVCondList* list = HVCondListCreate();
    HVCondEntry entry{};
    entry.name = const_cast<char*>("K");
    entry.nameLength = 1;
    entry.op = 1;
    entry.value = const_cast<char*>("AB");
    entry.valueLength = 2;
    HVCondListInsert(list, 0, &entry);
    list->outputUnmatched = 1;
    for (const Case& c : cases) {
        HVCopyText(job_.out.fileName, sizeof job_.out.fileName, Path("out.dat").c_str());
        HVCopyText(job_.errFile, sizeof job_.errFile, Path("job.err").c_str());
        job_.conds = nullptr;
        if (c.field == kOut)
            HVCopyText(job_.out.fileName, sizeof job_.out.fileName, c.name.c_str());
        if (c.field == kErr) HVCopyText(job_.errFile, sizeof job_.errFile, c.name.c_str());
        if (c.field == kUnmatched) {
            std::free(list->fileName);
            list->fileName = strdup(c.name.c_str());
            job_.conds = list;
        }
        EXPECT_EQ(Convert(), -1) << c.name;
        EXPECT_NE(LastText().find("Input and output files are same."), std::string::npos)
            << c.name << ": " << LastText();
    }
    job_.conds = nullptr;
    HVCondListFree(list);
    EXPECT_EQ(ReadFile(Path("in.dat")), "AB");
    EXPECT_EQ(ReadFile(Path("job.lay")), layout);
    EXPECT_EQ(ReadFile(Path("inin00003.dat")), "keep");
    EXPECT_FALSE(std::filesystem::exists(Path("out.dat")));
}

TEST_F(EngineTest, PreviewConvertsAHundredRecordsSilently) {
    WriteFile("job.lay", Layout("DATA", "DATA", 1, 1, {"0;V,X;;1;1;0;0;,X;;1;1;0;0;,;;;;,;,,"}));
    job_.in.recordLength = job_.out.recordLength = 1;
    WriteFile("in.dat", std::string(500, 'x'));
    const size_t before = BoxCount();
    EXPECT_EQ(HVengine(&job_, 1, 1, 1), 0);
    EXPECT_EQ(Out(), std::string(100, 'x'));
    EXPECT_EQ(BoxCount(), before);
}

TEST_F(EngineTest, CsvInputWithVariableRecordsOfNoLength) {
    WriteFile("job.lay", Layout("CSV", "DATA", 0, 6,
                                {"0;A,M;;0;3;0;0;,X;;1;3;0;0;,;;;;,;,,",
                                 "0;B,V;;0;5;3;0;,Z;;4;3;3;0;,;;;;,;,,"}));
    job_.in.dataType = HV_DTYPE_CSV;
    job_.in.recordAttr = 1;
    job_.in.recordLength = 0;
    job_.in.delimiter = HV_RDLM_CRLF;
    job_.in.csvSeparator = ',';
    job_.in.csvQuote = '"';
    job_.out.recordLength = 6;
    WriteFile("in.dat", "\"x,y\",12\r\nab,7\r\n");
    EXPECT_EQ(Convert(), 0) << LastText();
    EXPECT_EQ(Out(), "x,y012ab 007");
    EXPECT_EQ(job_.in.recordLength, 0);
}

// A Shift-JIS CSV whose separator is the second byte of a character (83 7C,
// 83 5C): the character is read whole, never split at that byte.
TEST_F(EngineTest, CsvSeparatorsNeverSplitADoubleByteCharacter) {
    // Input and output in one code, the fields copied unconverted (a short
    // one leaves zero bytes after it); a host code's
    // double bytes stand between its shift codes (IBM 0E and 0F, JIPE 3F 75
    // and 3F 76), where "," is 6B and a quote 7F.
    struct Case {
        const char* code;
        uint8_t separator;
        std::string line;
        std::string data;
    } const cases[] = {
        {"SJIS", '|', "\x83\x7C|x\n", std::string("\x83\x7C\0\0\0\0x", 7)},
        {"SJIS", '|', "\"\x83\x7C\"|x\n", std::string("\x83\x7C\0\0\0\0x", 7)},
        {"SJIS", '\\', "\x83\x5C\\x\n", std::string("\x83\x5C\0\0\0\0x", 7)},
        {"SJIS", ',', "\x83\x7C,x\n", std::string("\x83\x7C\0\0\0\0x", 7)},
        {"IBM", ',', "\x0E\x44\x6B\x0F\x6B\xA7\n", std::string("\x0E\x44\x6B\x0F\0\0\xA7", 7)},
        {"IBM", ',', "\x7F\x0E\x44\x7F\x0F\x7F\x6B\xA7\n",
         std::string("\x0E\x44\x7F\x0F\0\0\xA7", 7)},
        {"IBM", ',', "\xC1\x0E\x44\x6B\x0F\xC2\x6B\xA7\n", "\xC1\x0E\x44\x6B\x0F\xC2\xA7"},
        {"JIPE", ',', "\x3F\x75\x44\x6B\x3F\x76\x6B\xA7\n", "\x3F\x75\x44\x6B\x3F\x76\xA7"},
    };
    WriteFile("job.lay", Layout("CSV", "DATA", 0, 7,
                                {"0;A,M;;0;6;0;0;,X;;1;6;0;0;,;;;;,;,,",
                                 "0;B,M;;0;1;0;0;,X;;7;1;0;0;,;;;;,;,,"}));
    job_.in.dataType = HV_DTYPE_CSV;
    job_.in.recordAttr = 1;
    job_.in.recordLength = 0;
    job_.in.delimiter = HV_RDLM_LF;
    job_.in.csvQuote = '"';
    job_.out.recordLength = 7;
    job_.noConv = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.line));
        job_.in.code = job_.out.code = std::strcmp(c.code, "SJIS") == 0 ? HV_CODE_SJIS : 3;
        HVCopyText(job_.in.codeName, sizeof job_.in.codeName, job_.in.code == 3 ? c.code : "");
        HVCopyText(job_.out.codeName, sizeof job_.out.codeName, job_.in.codeName);
        job_.in.csvSeparator = c.separator;
        WriteFile("in.dat", c.line);
        EXPECT_EQ(Convert(), 0) << LastText();
        EXPECT_EQ(testing::PrintToString(Out()), testing::PrintToString(c.data));
    }
}

TEST_F(EngineTest, InputsThatCannotBeConvertedFailCleanly) {
    WriteFile("job.lay", Layout("DATA", "DATA", 1, 1, {"0;V,X;;1;1;0;0;,X;;1;1;0;0;,;;;;,;,,"}));
    job_.in.recordLength = job_.out.recordLength = 1;
    // An XML input that is not XML data of the layout.
    WriteFile("in.dat", "<a/>");
    WriteFile("job.lay", Layout("XML", "DATA", 1, 1, {"0;V,X;;1;1;0;0;,X;;1;1;0;0;,;;;;,;,,"}));
    job_.in.dataType = HV_DTYPE_XML;
    EXPECT_EQ(Convert(), -1);
    EXPECT_FALSE(std::filesystem::exists(Path("out.dat")));
    // A missing input.
    job_.in.dataType = HV_DTYPE_DATA;
    WriteFile("job.lay", Layout("DATA", "DATA", 1, 1, {"0;V,X;;1;1;0;0;,X;;1;1;0;0;,;;;;,;,,"}));
    HVCopyText(job_.in.fileName, sizeof job_.in.fileName, Path("none.dat").c_str());
    EXPECT_EQ(Convert(), -1);
    EXPECT_NE(Texts()[Texts().size() - 2].find("File not found."), std::string::npos);
    // Tape input is refused, with message 3 once.
    job_.in.tapeUse = 1;
    const size_t shown = Texts().size();
    EXPECT_EQ(Convert(), -1);
    const std::vector<std::string> texts = Texts();
    std::vector<std::string> tape(texts.begin() + static_cast<long>(shown), texts.end());
    ASSERT_EQ(tape.size(), 1u);
    EXPECT_NE(tape[0].find("Cannot continue, conversion aborted."), std::string::npos);
    EXPECT_NE(tape[0].find("Tape input is not supported."), std::string::npos);
    // Job and layout disagree on the input data type.
    job_.in.tapeUse = 0;
    HVCopyText(job_.in.fileName, sizeof job_.in.fileName, Path("in.dat").c_str());
    job_.in.dataType = HV_DTYPE_CSV;
    EXPECT_EQ(Convert(), -1);
    EXPECT_EQ(HVGetBatchInfo()->status, 3);
}

}  // namespace

namespace {

TEST_F(ErrorRunTest, ErrorLimitQuestionDecidesWhatIsRecorded) {
    job_.errMax = 1;
    WriteFile("in.dat", "\x80\x80\x80\x80\x80\x80");
    presenter_.queue_answer(HV_IDYES);  // record every later error
    EXPECT_EQ(Convert(), 2);
    EXPECT_NE(ReadFile(Path("job.err")).find("3-2 Code"), std::string::npos);
    presenter_.queue_answer(HV_IDNO);  // keep only the first
    EXPECT_EQ(Convert(), 2);
    EXPECT_EQ(ReadFile(Path("job.err")).find("1-2 Code"), std::string::npos);
    EXPECT_NE(ReadFile(Path("job.err")).find("1-1 Code"), std::string::npos);
    presenter_.queue_answer(HV_IDCANCEL);
    EXPECT_EQ(Convert(), -1);
    EXPECT_NE(LastText().find("Too many errors, conversion aborted."), std::string::npos);
}

TEST_F(EngineTest, Utf8CsvWithTitlesHasOneMark) {
    WriteFile("job.lay", Layout("DATA", "CSV", 2, 0, {"0;K,X;;1;2;0;0;,M;;0;2;0;0;,;;;;,;,,"}));
    job_.in.recordLength = 2;
    job_.out.code = HV_CODE_UTF8;
    CsvLines(true);
    WriteFile("in.dat", "abcd");
    EXPECT_EQ(Convert(), 0) << LastText();
    EXPECT_EQ(Out(), "\xEF\xBB\xBFK\nab\ncd\n");
    job_.omitSig = 1;
    EXPECT_EQ(Convert(), 0) << LastText();
    EXPECT_EQ(Out(), "K\nab\ncd\n");
}

}  // namespace

namespace {

// One item from one code set and form into another, through a whole run.
struct GoldenCase {
    const char* name;
    int32_t inCode, outCode;
    std::string inItem;   // input attribute part of the ITEM line (position 1)
    std::string outItem;  // output attribute part (position 1)
    std::string input;
    std::string output;
};

TEST_F(EngineTest, GoldenItemConversions) {
    const GoldenCase cases[] = {
        {"SJIS to EBCDIC text", 0, 2, "X;;1;4;0;0;", "X;;1;4;0;0;", "Ab1 ", "\xC1\x82\xF1\x40"},
        {"EBCDIC to SJIS text", 2, 0, "X;;1;3;0;0;", "X;;1;3;0;0;", "\xC1\x81\x5B", "Aa$"},
        {"SJIS to UTF-8 text", 0, 9, "X;;1;2;0;0;", "X;;1;2;0;0;", "ok", "ok"},
        {"SJIS kanji to EUC", 0, 1, "N;;1;2;0;0;", "N;;1;2;0;0;", "\x88\x9F", "\xB0\xA1"},
        {"SJIS to UCS-2 little endian", 0, 8, "X;;1;1;0;0;", "X;;1;2;0;0;", "A",
         std::string("A\0", 2)},
        {"EBCDIC zoned to ASCII zoned", 2, 0, "Z;S;1;3;3;0;", "Z;S;1;3;3;0;", "\xF1\xF2\xD3",
         "12\x53"},
        {"packed to big-endian binary", 0, 0, "P;S;1;3;5;0;", "B;S;1;4;9;0;", "\x12\x34\x5D",
         "\xFF\xFF\xCF\xC7"},
        {"native binary to numeric text", 0, 0, "5;S;1;2;4;0;", "V;LS;1;5;4;0;", "\xFE\xFF",
         "-0002"},
        {"numeric text to packed", 0, 0, "V;LS;1;6;5;2;", "P;S;1;4;7;2;", "-12.5 ",
         std::string("\x00\x01\x25\x0D", 4)},
        {"zoned trailing separate to fixed text", 0, 0, "Z;TS;1;4;3;1;", "V;LS;1;6;3;1;",
         "123-", "-12.3 "},
        {"C string to fixed text", 0, 0, "C;;1;4;0;0;", "X;;1;4;0;0;", std::string("ab\0z", 4),
         "ab  "},
        {"text to length-prefixed", 0, 0, "X;;1;4;0;0;", "R;;1;6;0;0;", "abc ",
         std::string("\x03\0abc\0", 6)},
    };
    for (const GoldenCase& c : cases) {
        SCOPED_TRACE(c.name);
        const int inLength = static_cast<int>(c.input.size());
        const int outLength = static_cast<int>(c.output.size());
        std::string fixedFlag = c.outItem[0] == 'V' ? ";;Y;;" : ";;;;";
        WriteFile("job.lay", Layout("DATA", "DATA", inLength, outLength,
                                    {"0;I," + c.inItem + "," + c.outItem + "," + fixedFlag +
                                     ",;,,"}));
        WriteFile("in.dat", c.input);
        job_.in.code = c.inCode;
        job_.out.code = c.outCode;
        job_.in.recordLength = inLength;
        job_.out.recordLength = outLength;
        EXPECT_EQ(Convert(), 0) << ReadFile(Path("job.err"));
        EXPECT_EQ(Out(), c.output);
    }
}

}  // namespace

namespace {

TEST_F(EngineTest, RepeatedGroupsAreWalkedRepetitionByRepetition) {
    // K, then 2 x (G: A, 2 x (H: B)), then E.
    WriteFile("job.lay", Layout("DATA", "CSV", 8, 0,
                                {"0;K,X;;1;1;0;0;,M;;0;1;0;0;,;;;;,;,,",
                                 "0;G;2,,,,,,",
                                 "1;A,X;;2;1;0;0;,M;;0;1;0;0;,;;;;,;,,",
                                 "1;H;2,,,,,,",
                                 "2;B,Z;;3;1;1;0;,V;;0;1;1;0;,;;;;,;,,",
                                 "0;E,X;;8;1;0;0;,M;;0;1;0;0;,;;;;,;,,"}));
    job_.in.recordLength = 8;
    CsvLines(false);
    WriteFile("in.dat", "ka12b34e");
    EXPECT_EQ(Convert(), 0) << LastText() << ReadFile(Path("job.err"));
    EXPECT_EQ(Out(), "k,a,1,2,b,3,4,e\n");
}

TEST_F(EngineTest, CsvTitlesFollowTheWalkOneTitlePerField) {
    struct Case {
        const char* name;
        std::vector<std::string> items;
        const char* input;
        const char* output;
    } const cases[] = {
        {"repeated group",
         {"0;K,X;;1;1;0;0;,M;;0;1;0;0;,;;;;,;,,", "0;G;2,,,,,,",
          "1;A,X;;2;1;0;0;,M;;0;1;0;0;,;;;;,;,,", "0;E,X;;4;1;0;0;,M;;0;1;0;0;,;;;;,;,,"},
         "kabe",
         "K,A,A,E\nk,a,b,e\n"},
        {"nested repeated groups",
         {"0;K,X;;1;1;0;0;,M;;0;1;0;0;,;;;;,;,,", "0;G;2,,,,,,",
          "1;A,X;;2;1;0;0;,M;;0;1;0;0;,;;;;,;,,", "1;H;2,,,,,,",
          "2;B,Z;;3;1;1;0;,V;;0;1;1;0;,;;;;,;,,", "0;E,X;;8;1;0;0;,M;;0;1;0;0;,;;;;,;,,"},
         "ka12b34e",
         "K,A,B,B,A,B,B,E\nk,a,1,2,b,3,4,e\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int length = static_cast<int>(std::strlen(c.input));
        WriteFile("job.lay", Layout("DATA", "CSV", length, 0, c.items));
        WriteFile("in.dat", c.input);
        job_.in.recordLength = length;
        CsvLines(true);
        EXPECT_EQ(Convert(), 0) << LastText() << ReadFile(Path("job.err"));
        EXPECT_EQ(Out(), c.output);
    }
}

TEST_F(EngineTest, NullIndicatorsPassThrough) {
    WriteFile("job.lay", Layout("DATA", "DATA", 8, 8,
                                {"0;A,X;;1;2;0;0;,X;;1;2;0;0;,;;;;,;,,",
                                 "0;B,X;;5;2;0;0;,X;;5;2;0;0;,;;;;,;,,"},
                                "IN-NULLDSP=YES\nOUT-NULLDSP=YES\n"));
    job_.in.recordLength = job_.out.recordLength = 8;
    job_.out.code = HV_CODE_KVF;
    WriteFile("in.dat", std::string("\xFF\xFF" "AB\0\0CD", 8));
    EXPECT_EQ(Convert(), 0) << LastText() << ReadFile(Path("job.err"));
    EXPECT_EQ(Out(), std::string("\xFF\xFF\0\0\0\0\xC3\xC4", 8));
    // Without null marks in the output a null input is an empty value,
    // converted as any other (X 2 to X 3: three spaces).
    WriteFile("job.lay", Layout("DATA", "DATA", 4, 6,
                                {"0;A,X;;1;2;0;0;,X;;1;3;0;0;,;;;;,;,,"}, "IN-NULLDSP=YES\n"));
    job_.in.recordLength = 4;
    job_.out.recordLength = 3;
    job_.out.code = HV_CODE_SJIS;
    WriteFile("in.dat", std::string("\xFF\xFF" "AB\0\0CD", 8));
    EXPECT_EQ(Convert(), 0) << LastText() << ReadFile(Path("job.err"));
    EXPECT_EQ(Out(), "   CD ");
}

}  // namespace

namespace {

// The server's registration entry (an HRESULT, S_OK = 0).
using EntryFn = int32_t (*)();

// XML data input through the XML input library and the DOM server, which
// each test registers in its own registry.
class XmlInputRunTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        static plat::Module server;
        if (!server.is_loaded()) {
            ASSERT_TRUE(server.load(plat::program_folder() + "/domcom2.so"));
        }
        ASSERT_EQ(server.entry<EntryFn>("DllRegisterServer")(), 0);
        job_.in.dataType = HV_DTYPE_XML;
        HVCopyText(job_.in.fileName, sizeof job_.in.fileName, Path("in.xml").c_str());
        CsvLines(false);
    }
    std::string AllTexts() const {
        std::string all;
        for (const std::string& t : Texts()) all += t + "\n";
        return all;
    }
    static std::string In(const std::string& name, const std::string& tag = "") {
        return "0;" + name + ",M;;0;0;0;0;,M;;0;0;0;0;,;;;;,;,," + tag;
    }
    // The job of a round trip's first half: fixed records of `length` bytes
    // in "in.dat" to XML records, one a line, in "out.xml".
    void DataToXmlJob(int length) {
        job_.in.dataType = HV_DTYPE_DATA;
        HVCopyText(job_.in.fileName, sizeof job_.in.fileName, Path("in.dat").c_str());
        job_.in.recordLength = length;
        job_.out.dataType = HV_DTYPE_XML;
        job_.out.recordAttr = 1;
        job_.out.delimiter = HV_RDLM_CRLF;
        HVCopyText(job_.out.fileName, sizeof job_.out.fileName, Path("out.xml").c_str());
    }
    // Its second half: "out.xml" back to fixed records in "back.dat".
    void XmlToDataJob(int length) {
        job_.in.dataType = HV_DTYPE_XML;
        HVCopyText(job_.in.fileName, sizeof job_.in.fileName, Path("out.xml").c_str());
        job_.in.recordLength = 0;
        job_.out.dataType = HV_DTYPE_DATA;
        job_.out.recordAttr = 0;
        job_.out.delimiter = HV_RDLM_NONE;
        job_.out.recordLength = length;
        HVCopyText(job_.out.fileName, sizeof job_.out.fileName, Path("back.dat").c_str());
    }
    // The item lines of a round trip's two layouts, from (data side, XML
    // tag) pairs: a line without a data side ("0;G;2") is a group; Z items
    // are numbers in XML, the rest texts.
    static void RoundTripLayouts(const std::vector<std::pair<std::string, std::string>>& items,
                                 std::vector<std::string>* toXml,
                                 std::vector<std::string>* toData) {
        for (const auto& [data, tag] : items) {
            if (data.find(',') == std::string::npos) {
                toXml->push_back(data + ",,,,,," + tag);
                toData->push_back(data + ",,,,,," + tag);
                continue;
            }
            const std::string side = data.substr(data.find(',') + 1);
            const std::string xml = side[0] == 'Z' ? "V;;0;0;1;0;" : "M;;0;0;0;0;";
            toXml->push_back(data + "," + xml + ",;;;;,;,," + tag);
            toData->push_back(data.substr(0, data.find(',')) + "," + xml + "," + side +
                              ",;;;;,;,," + tag);
        }
    }
};

TEST_F(XmlInputRunTest, RecordsToCsvLines) {
    // Elements, an attribute of the record, a repeated group, an item without
    // XML counterpart; records among other children; Shift_JIS text.
    WriteFile("job.lay", Layout("XML", "CSV", 0, 0,
                                {In("ID"), In("KIND", "A"), "0;G;2,,,,,,", "1" + In("V").substr(1),
                                 In("NAME")}));
    WriteFile("in.xml",
              "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\n<ORDERS>\n"
              "<ORDER KIND=\"k\"><ID>1</ID><G><V>a</V></G><G><V>b</V></G>"
              "<NAME>\x93\xFA\x96\x7B</NAME></ORDER>\n<note>x</note>\n"
              "<ORDER><ID>2</ID><G><V>c&amp;d</V></G></ORDER>\n"
              "<ORDER><NAME><![CDATA[cd]]>e</NAME><ID>3</ID></ORDER>\n</ORDERS>\n");
    EXPECT_EQ(Convert(), 0) << AllTexts();
    EXPECT_EQ(Out(), "1,k,a,b,\x93\xFA\x96\x7B\n2,,c&d,,\n3,,,,e\n");

    // A data condition on an XML item value.
    job_.conds = HVCondListCreate();
    HVCondEntry drop{0, 1, const_cast<char*>("ID"), 0, 7, 1, const_cast<char*>("2")};
    HVCondListInsert(job_.conds, 0, &drop);
    EXPECT_EQ(Convert(), 0) << LastText();
    EXPECT_EQ(Out(), "1,k,a,b,\x93\xFA\x96\x7B\n3,,,,e\n");
}

TEST_F(XmlInputRunTest, Utf8CharactersWithoutAShiftJisCodeAreConversionErrors) {
    // The wave dash and minus that strict decoders give become CP932's; the
    // e with acute and the emoji have no code: two errors, as on other roads.
    WriteFile("job.lay", Layout("XML", "CSV", 0, 0, {In("ID"), In("NAME")}));
    WriteFile("in.xml",
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?><ORDERS><ORDER><ID>\xE3\x80\x9C"
              "\xE2\x88\x92</ID><NAME>\xC3\xA9t\xF0\x9F\x98\x80</NAME></ORDER></ORDERS>");
    EXPECT_EQ(Convert(), 2) << AllTexts();
    EXPECT_EQ(Out(), "\x81\x60\x81\x7C,?t?\n");
    const std::string errors = ReadFile(Path("job.err"));
    EXPECT_NE(errors.find("Conversion error count : 2"), std::string::npos) << errors;
    EXPECT_NE(errors.find("2:NAME:M( 2)"), std::string::npos) << errors;
    // Each at its 1-based byte position in the item's text, as the document
    // had it, and counted by its UCS-2 code.
    EXPECT_NE(errors.find("1-1 Code conversion error (0xC3A9) 2:NAME:M"), std::string::npos)
        << errors;
    EXPECT_NE(errors.find("1-4 Code conversion error (0xF09F9880) 2:NAME:M"), std::string::npos)
        << errors;
    EXPECT_NE(errors.find("00E9( 1)"), std::string::npos) << errors;
    // The same text as the record's own, read by the unmapped item after NAME.
    WriteFile("job.lay", Layout("XML", "CSV", 0, 0, {In("NAME"), In("REST", "N")}));
    WriteFile("in.xml",
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?><ORDERS><ORDER><NAME>n</NAME>"
              "\xC3\xA9t\xF0\x9F\x98\x80</ORDER></ORDERS>");
    EXPECT_EQ(Convert(), 2) << AllTexts();
    EXPECT_EQ(Out(), "n,?t?\n");
    const std::string rest = ReadFile(Path("job.err"));
    EXPECT_NE(rest.find("2:REST:M( 2)"), std::string::npos) << rest;
    EXPECT_NE(rest.find("1-4 Code conversion error (0xF09F9880) 2:REST:M"), std::string::npos)
        << rest;
}

TEST_F(XmlInputRunTest, ErrorsAreAtTheirBytePlacesInTheItemsText) {
    // To EBCDIC: a line feed and a kanji have no code there, and the euro
    // sign none in the program's code. Every error is at the 1-based place of
    // its first byte in the item's text as UTF-8.
    WriteFile("job.lay", Layout("XML", "CSV", 0, 0, {In("NAME")}));
    WriteFile("in.xml",
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?><ORDERS>"
              "<ORDER><NAME>AB&#10;CD</NAME></ORDER><ORDER><NAME>&#10;ABC</NAME></ORDER>"
              "<ORDER><NAME>ABC\xE2\x82\xAC&#10;</NAME></ORDER>"
              "<ORDER><NAME>\xE6\x97\xA5&#10;</NAME></ORDER></ORDERS>");
    job_.out.code = HV_CODE_KVF;
    EXPECT_EQ(Convert(), 2) << AllTexts();
    const std::string errors = ReadFile(Path("job.err"));
    for (const char* line :
         {"1-3 Code conversion error (0x0A) 1:NAME:M", "2-1 Code conversion error (0x0A) 1:NAME:M",
          "3-4 Code conversion error (0xE282AC) 1:NAME:M",
          "3-7 Code conversion error (0x0A) 1:NAME:M",
          "4-1 Code conversion error (0x93FA) 1:NAME:M",
          "4-4 Code conversion error (0x0A) 1:NAME:M"})
        EXPECT_NE(errors.find(std::string(line) + "\r\n"), std::string::npos) << line << "\n"
                                                                              << errors;
}

// The detail lines of the error file (after its "[Error details]" head).
std::vector<std::string> ErrorDetails(const std::string& report) {
    std::vector<std::string> lines;
    size_t at = report.find("[Error details]");
    if (at == std::string::npos) return lines;
    at = report.find("\r\n", at);
    while (at != std::string::npos && at + 2 < report.size()) {
        const size_t end = report.find("\r\n", at + 2);
        lines.push_back(report.substr(at + 2, end == std::string::npos ? end : end - at - 2));
        at = end;
    }
    return lines;
}

TEST_F(XmlInputRunTest, ErrorsAfterCharactersHeldAsAnotherAreAtTheirPlaces) {
    // ¢ £ ¬ arrive as CP932's ￠ ￡ ￢ (two UTF-8 bytes in the document, three
    // read back), 〜 as ～: what follows them is still placed by the bytes the
    // document had, whatever the output code and in a UTF-16 document too.
    WriteFile("job.lay", Layout("XML", "CSV", 0, 0, {In("NAME")}));
    const std::string cent = "\xC2\xA2", pound = "\xC2\xA3", no = "\xC2\xAC";
    const struct {
        std::string text;
        int32_t code;
        std::vector<std::string> lines;  // without " 1:NAME:M"
    } cases[] = {
        {cent + "&#10;", HV_CODE_KVF, {"1-1 (0x8191)", "1-3 (0x0A)"}},
        {pound + "&#10;", HV_CODE_KVF, {"1-1 (0x8192)", "1-3 (0x0A)"}},
        {no + "&#10;", HV_CODE_KVF, {"1-1 (0x81CA)", "1-3 (0x0A)"}},
        {"\xEF\xBF\xA0&#10;", HV_CODE_KVF, {"1-1 (0x8191)", "1-4 (0x0A)"}},  // ￠ itself
        {"a" + cent + "b" + pound + "c" + no + "d&#10;",
         HV_CODE_KVF,
         {"1-2 (0x8191)", "1-5 (0x8192)", "1-8 (0x81CA)", "1-11 (0x0A)"}},
        {"\xE3\x80\x9C" + cent + "&#10;",
         HV_CODE_KVF,
         {"1-1 (0x8160)", "1-4 (0x8191)", "1-6 (0x0A)"}},
        {cent + "\xE2\x82\xAC&#10;", HV_CODE_KVF, {"1-3 (0xE282AC)", "1-1 (0x8191)", "1-6 (0x0A)"}},
        {cent + "\xE2\x85\xB0", HV_CODE_EUC, {"1-3 (0xFA40)"}},  // ⅰ, an IBM row
        {no + "\xE6\x97\xA5", HV_CODE_LATIN1, {"1-1 (0x81CA)", "1-3 (0x93)", "1-3 (0xFA)"}},
        {pound + "\xF0\x9F\x98\x80" + cent + "x\xE2\x82\xAC",
         HV_CODE_SJIS,
         {"1-3 (0xF09F9880)", "1-10 (0xE282AC)"}},
    };
    for (const auto& c : cases) {
        for (bool utf16 : {false, true}) {
            SCOPED_TRACE(c.text + (utf16 ? " UTF-16" : " UTF-8"));
            std::string document =
                "<?xml version=\"1.0\" encoding=\"" + std::string(utf16 ? "UTF-16" : "UTF-8") +
                "\"?><ORDERS><ORDER><NAME>" + c.text + "</NAME></ORDER></ORDERS>";
            if (utf16) {
                const std::u16string wide = plat::to_utf16(document, plat::kCpUtf8);
                document = "\xFF\xFE";
                for (char16_t u : wide) {
                    document += static_cast<char>(u & 0xFF);
                    document += static_cast<char>(u >> 8);
                }
            }
            WriteFile("in.xml", document);
            job_.out.code = c.code;
            EXPECT_EQ(Convert(), 2) << AllTexts();
            std::vector<std::string> want;
            for (const std::string& line : c.lines)
                want.push_back(line.substr(0, line.find(' ')) + " Code conversion error" +
                               line.substr(line.find(' ')) + " 1:NAME:M");
            EXPECT_EQ(ErrorDetails(ReadFile(Path("job.err"))), want);
        }
    }
}

TEST_F(XmlInputRunTest, ExternalEntitiesAreNotReadAndTheErrorFileSaysSo) {
    // The text of a file an entity names never reaches a record; the error
    // file names each such reference by record, and the run has errors.
    WriteFile("secret.txt", "SECRET");
    WriteFile("job.lay", Layout("XML", "CSV", 0, 0, {In("ID"), In("NAME")}));
    WriteFile("in.xml", "<!DOCTYPE ORDERS [<!ENTITY f SYSTEM \"file://" + Path("secret.txt") +
                            "\"><!ENTITY ok \"fine\">]><ORDERS>"
                            "<ORDER><ID>1</ID><NAME>a&f;&ok;</NAME></ORDER>"
                            "<ORDER><ID>2</ID><NAME>b</NAME></ORDER></ORDERS>");
    EXPECT_EQ(Convert(), 2) << AllTexts();
    EXPECT_EQ(Out(), "1,afine\n2,b\n");
    const std::string errors = ReadFile(Path("job.err"));
    EXPECT_NE(errors.find("Conversion error count : 1\r\n"), std::string::npos) << errors;
    EXPECT_NE(errors.find("1-0 External entity not read (&f;) \r\n"), std::string::npos) << errors;
}

TEST_F(XmlInputRunTest, TheRootAsTheOneRecordAndUnmappedItemsTakingText) {
    // The root named like the record; an unmapped item takes the text the
    // record holds itself after the element of the item before it, and every
    // element keeps its own text.
    WriteFile("job.lay", Layout("XML", "CSV", 0, 0, {In("A"), In("REST", "N"), In("B")}));
    WriteFile("in.xml", "<ORDER><A>x</A><B>y</B></ORDER>");
    EXPECT_EQ(Convert(), 0) << LastText();
    EXPECT_EQ(Out(), "x,,y\n");
    WriteFile("in.xml", "<ORDER><A>x</A>r&amp;s<!--c-->t<B>y</B></ORDER>");
    EXPECT_EQ(Convert(), 0) << LastText();
    EXPECT_EQ(Out(), "x,r&st,y\n");
}

// Items tagged N are written as their element's own text and read back into
// the same items, in the record and in a group, first or between elements.
TEST_F(XmlInputRunTest, UnmappedItemsGoToXmlAndBack) {
    const std::vector<std::pair<std::string, std::string>> items = {
        {"0;AA,X;;1;3;0;0;", ""}, {"0;BB,X;;4;3;0;0;", "N"}, {"0;CC,X;;7;3;0;0;", ""},
        {"0;G;1", ""},            {"1;GN,X;;10;2;0;0;", "N"}, {"1;GX,X;;12;2;0;0;", ""},
        {"0;DD,X;;14;2;0;0;", "N"}};
    std::vector<std::string> toXml, toData;
    RoundTripLayouts(items, &toXml, &toData);
    const std::string records = "a11b22c33g1x1d1a22b33c44g2x2d2";
    WriteFile("in.dat", records);
    WriteFile("job.lay", Layout("DATA", "XML", 15, 0, toXml));
    DataToXmlJob(15);
    ASSERT_EQ(Convert(), 0) << AllTexts();
    const std::string xml = ReadFile(Path("out.xml"));
    EXPECT_NE(xml.find("<ORDER><AA>a11</AA>b22<CC>c33</CC><G>g1<GX>x1</GX></G>d1</ORDER>"),
              std::string::npos)
        << xml;
    WriteFile("job.lay", Layout("XML", "DATA", 0, 15, toData));
    XmlToDataJob(15);
    ASSERT_EQ(Convert(), 0) << AllTexts() << xml;
    EXPECT_EQ(ReadFile(Path("back.dat")), records) << xml;
}

// Two items tagged N whose texts would run together in one element are
// refused before anything is written; an element or a repetition's element
// between them keeps them apart.
TEST_F(XmlInputRunTest, AdjacentTextItemsAreRefused) {
    struct Case {
        std::vector<std::pair<std::string, std::string>> items;
        const char* refused;  // the message's item numbers, or "" when written
    } const cases[] = {
        {{{"0;AA,X;;1;3;0;0;", "N"}, {"0;BB,X;;4;3;0;0;", "N"}, {"0;CC,X;;7;3;0;0;", ""}},
         "Items 1 and 2"},
        {{{"0;AA,X;;1;3;0;0;", "N"}, {"0;KK,X;;4;3;0;0;", "A"}, {"0;BB,X;;7;3;0;0;", "N"}},
         "Items 1 and 3"},
        {{{"0;AA,X;;1;3;0;0;", "N"}, {"0;;2", ""}, {"1;BB,X;;4;3;0;0;", "N"}}, "Items 1 and 3"},
        {{{"0;AA,X;;1;3;0;0;", "N"}, {"0;BB,X;;4;3;0;0;", ""}, {"0;CC,X;;7;3;0;0;", "N"}}, ""},
        {{{"0;AA,X;;1;3;0;0;", "N"}, {"0;G;2", ""}, {"1;BB,X;;4;3;0;0;", "N"}}, ""},
    };
    for (const Case& c : cases) {
        std::vector<std::string> toXml, toData;
        RoundTripLayouts(c.items, &toXml, &toData);
        WriteFile("in.dat", "a11b22c33");
        WriteFile("job.lay", Layout("DATA", "XML", 9, 0, toXml));
        WriteFile("out.xml", "previous");
        DataToXmlJob(9);
        if (c.refused[0] != '\0') {
            EXPECT_EQ(Convert(), -1) << c.refused;
            EXPECT_NE(AllTexts().find(std::string(c.refused) + " are both tagged N"),
                      std::string::npos)
                << AllTexts();
            EXPECT_EQ(ReadFile(Path("out.xml")), "previous");
            continue;
        }
        ASSERT_EQ(Convert(), 0) << AllTexts();
        const std::string xml = ReadFile(Path("out.xml"));
        WriteFile("job.lay", Layout("XML", "DATA", 0, 9, toData));
        XmlToDataJob(9);
        ASSERT_EQ(Convert(), 0) << AllTexts() << xml;
        EXPECT_EQ(ReadFile(Path("back.dat")), "a11b22c33") << xml;
    }
}

TEST_F(XmlInputRunTest, FailuresShowTheCallAndCode) {
    struct Case {
        const char* layoutType;
        const char* xml;
        const char* message;
    } const cases[] = {
        {"XML", "<ORDERS><ORDER>", "Call : OpenXML, Error : -61"},
        {"XML", "<ORDERS/>", "Call : OpenXML, Error : -60"},
        {"XML", "<ORDERS><X/></ORDERS>", "Call : OpenXML, Error : -63"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        WriteFile("job.lay", Layout(c.layoutType, "CSV", 0, 0, {In("ID")}));
        WriteFile("in.xml", c.xml);
        std::filesystem::remove(Path("out.dat"));
        EXPECT_EQ(Convert(), -1);
        EXPECT_NE(AllTexts().find(c.message), std::string::npos) << AllTexts();
        EXPECT_FALSE(std::filesystem::exists(Path("out.dat")));
    }
}

}  // namespace

namespace {

// Repeated groups, nested, and a repetition line tagged N: the output writes
// one element per occurrence (none for N), the input reads the same shape
// back, and the document is valid by the DTD the layout program writes for
// such a layout.
TEST_F(XmlInputRunTest, RepeatedGroupsGoToXmlAndBack) {
    // Item lines without the output side: (data side, XML tag).
    const std::vector<std::pair<std::string, std::string>> items = {
        {"0;ID,X;;1;2;0;0;", ""}, {"0;LINES;2", ""},        {"1;SKU,X;;3;2;0;0;", ""},
        {"1;SUB;2", ""},          {"2;Q,Z;;5;1;1;0;", ""},  {"1;NOTE,X;;7;1;0;0;", "A"},
        {"0;PAIR;2", "N"},        {"1;K,X;;13;1;0;0;", ""}, {"0;LAST,X;;15;1;0;0;", ""}};
    std::vector<std::string> toXml, toData;
    RoundTripLayouts(items, &toXml, &toData);
    // ID, then per line SKU, Q, Q, NOTE; then K, K and LAST.
    const std::string records = std::string("r1") + "a112x" + "b234y" + "kl" + "z" +
                                std::string("r2") + "c556u" + "d778v" + "mn" + "w";
    WriteFile("in.dat", records);
    WriteFile("job.lay", Layout("DATA", "XML", 15, 0, toXml));
    DataToXmlJob(15);
    ASSERT_EQ(Convert(), 0) << AllTexts();
    const std::string xml = ReadFile(Path("out.xml"));
    EXPECT_NE(xml.find("<ORDER><ID>r1</ID><LINES NOTE=\"x\"><SKU>a1</SKU><SUB><Q>1</Q></SUB>"
                       "<SUB><Q>2</Q></SUB></LINES><LINES NOTE=\"y\"><SKU>b2</SKU><SUB><Q>3</Q>"
                       "</SUB><SUB><Q>4</Q></SUB></LINES><K>k</K><K>l</K><LAST>z</LAST></ORDER>"),
              std::string::npos)
        << xml;
    if (std::system("xmllint --version >/dev/null 2>&1") == 0) {
        // What the layout program's Create DTD writes for this layout.
        WriteFile("orders.dtd",
                  "<?xml version=\"1.0\" encoding=\"Shift_JIS\" ?>\r\n"
                  "<!ELEMENT   ORDERS   (ORDER*)>\r\n"
                  "<!ELEMENT   ORDER   (ID,LINES+,(K)+,LAST)>\r\n"
                  "<!ELEMENT   ID   (#PCDATA)>\r\n"
                  "<!ELEMENT   LINES   (SKU,SUB+)>\r\n"
                  "<!ELEMENT   SKU   (#PCDATA)>\r\n"
                  "<!ELEMENT   SUB   (Q)>\r\n"
                  "<!ELEMENT   Q   (#PCDATA)>\r\n"
                  "<!ATTLIST   LINES   NOTE   CDATA #IMPLIED>\r\n"
                  "<!-- ELEMENT   PAIR   (K) -->\r\n"
                  "<!ELEMENT   K   (#PCDATA)>\r\n"
                  "<!ELEMENT   LAST   (#PCDATA)>\r\n");
        // From the folder, by name: xmllint takes the DTD's argument for a URI,
        // which a folder name with blanks or letters beyond ASCII is not.
        const std::string check =
            "cd '" + dir_ + "' && xmllint --noout --dtdvalid orders.dtd out.xml";
        EXPECT_EQ(std::system(check.c_str()), 0) << xml;
    }

    WriteFile("job.lay", Layout("XML", "DATA", 0, 15, toData));
    XmlToDataJob(15);
    ASSERT_EQ(Convert(), 0) << AllTexts() << xml;
    EXPECT_EQ(ReadFile(Path("back.dat")), records) << xml;
}

// A repetition line without a name (one elementary item repeated) has no
// element of its own: its item's elements follow each other, and read back.
// An element without a name is refused before anything is written.
TEST_F(XmlInputRunTest, UnnamedRepetitionLineGoesToXmlAndBack) {
    WriteFile("in.dat", "r1abcr2def");
    WriteFile("job.lay", Layout("DATA", "XML", 5, 0,
                                {"0;ID,X;;1;2;0;0;,M;;0;0;0;0;,;;;;,;,,", "0;;3,,,,,,",
                                 "1;FLAG,X;;3;1;0;0;,M;;0;0;0;0;,;;;;,;,,"}));
    DataToXmlJob(5);
    ASSERT_EQ(Convert(), 0) << AllTexts();
    const std::string xml = ReadFile(Path("out.xml"));
    EXPECT_NE(xml.find("<ORDER><ID>r1</ID><FLAG>a</FLAG><FLAG>b</FLAG><FLAG>c</FLAG></ORDER>"),
              std::string::npos)
        << xml;
    WriteFile("job.lay", Layout("XML", "DATA", 0, 5,
                                {"0;ID,M;;0;0;0;0;,X;;1;2;0;0;,;;;;,;,,", "0;;3,,,,,,",
                                 "1;FLAG,M;;0;0;0;0;,X;;3;1;0;0;,;;;;,;,,"}));
    XmlToDataJob(5);
    ASSERT_EQ(Convert(), 0) << AllTexts() << xml;
    EXPECT_EQ(ReadFile(Path("back.dat")), "r1abcr2def") << xml;

    WriteFile("job.lay", Layout("DATA", "XML", 5, 0,
                                {"0;ID,X;;1;2;0;0;,M;;0;0;0;0;,;;;;,;,,",
                                 "0;,X;;3;3;0;0;,M;;0;0;0;0;,;;;;,;,,"}));
    DataToXmlJob(5);
    EXPECT_EQ(Convert(), -1);
    EXPECT_NE(AllTexts().find("An item without a name has no XML tag (layout 1, item 2)."),
              std::string::npos)
        << AllTexts();
    EXPECT_EQ(ReadFile(Path("out.xml")), xml);
}

TEST_F(XmlInputRunTest, DataToXmlAndBackGivesTheSameBytes) {
    // Elementary items and an attribute; markup characters and Shift-JIS text.
    const std::vector<std::pair<std::string, std::string>> items = {
        {"0;KIND,X;;1;1;0;0;", "A"}, {"0;ID,X;;2;4;0;0;", ""}, {"0;NAME,X;;6;6;0;0;", ""}};
    auto side = [](const std::string& data) { return data.substr(data.find(',') + 1); };
    std::vector<std::string> toXml, toData;
    for (const auto& [data, tag] : items) {
        toXml.push_back(data + ",M;;0;0;0;0;,;;;;,;,," + tag);
        toData.push_back(data.substr(0, data.find(',')) + ",M;;0;0;0;0;," + side(data) +
                         ",;;;;,;,," + tag);
    }
    const std::string records =
        std::string("a1<&2\x93\xFA\x96\x7B  ") + "b\"x' ABCDEF" + "c    \x82\xA0\x82\xA2\x82\xA4";
    WriteFile("in.dat", records);
    WriteFile("job.lay", Layout("DATA", "XML", 11, 0, toXml));
    DataToXmlJob(11);
    // The declaration of the Shift-JIS output comes from a template.
    WriteFile("head.xml", "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\r\n");
    HVCopyText(job_.xmlTemplate, sizeof job_.xmlTemplate, "head.xml");
    ASSERT_EQ(Convert(), 0) << AllTexts();

    WriteFile("job.lay", Layout("XML", "DATA", 0, 11, toData));
    XmlToDataJob(11);
    job_.xmlTemplate[0] = '\0';
    ASSERT_EQ(Convert(), 0) << AllTexts() << ReadFile(Path("out.xml"));
    EXPECT_EQ(ReadFile(Path("back.dat")), records) << ReadFile(Path("out.xml"));
}

}  // namespace
