// Conversion runs end to end: a layout file, a job, an input file and the
// expected output bytes, built by hand from the file formats.
#include <gtest/gtest.h>

#include "text_util.h"

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "convcore/engine.h"
#include "hvcommon/fileio.h"
#include "run.h"
#include "test_support.h"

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
    std::string Out() { return ReadFile(Path("out.dat")); }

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

TEST_F(EngineTest, EbcdicRecordsToAsciiText) {
    WriteFile("job.lay", Layout("DATA", "DATA", 40, 51,
                                SampleItems({"X;;1;7;0;0;", "X;;8;21;0;0;", "V;LS;29;7;5;0;",
                                             "V;LS;36;12;9;2;", "X;;48;4;0;0;"})));
    WriteFile("in.dat", TwoSampleRecords());
    job_.in.code = HV_CODE_KVF;
    job_.in.recordLength = 40;
    job_.out.recordLength = 51;
    job_.out.delimiter = HV_RDLM_LF;
    EXPECT_EQ(Convert(), 0) << LastText();
    EXPECT_EQ(Out(),
              "C00001 Yamada Taro          +12    +1234.50    OSAK\n"
              "C00002 Suzuki               -3     -89.99      TKYO\n");
    EXPECT_NE(LastText().find("Conversion successful."), std::string::npos);
    EXPECT_NE(LastText().find("Number of input records: 2"), std::string::npos);
}

TEST_F(EngineTest, EbcdicRecordsToCsvWithTitles) {
    WriteFile("job.lay", Layout("DATA", "CSV", 40, 0,
                                SampleItems({"M;;0;6;0;0;Y", "M;;0;20;0;0;Y", "V;LS;0;6;5;0;",
                                             "V;LS;0;11;9;2;", "M;;0;4;0;0;Y"})));
    WriteFile("in.dat", TwoSampleRecords());
    job_.in.code = HV_CODE_KVF;
    job_.in.recordLength = 40;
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

TEST_F(ErrorRunTest, BatchRunStopsAtTheErrorLimit) {
    HVGetBatchInfo()->batchFlag = 1;
    job_.errMax = 1;
    WriteFile("in.dat", "\x80\x80\x80\x80");
    EXPECT_EQ(Convert(), -1);
    const std::string log = ReadFile(Path("RECSHIFT.LOG"));
    EXPECT_NE(log.find("Too many conversion errors."), std::string::npos);
    EXPECT_NE(log.find("Too many errors, conversion aborted."), std::string::npos);
    // A failed run leaves no output behind under the output's name.
    EXPECT_FALSE(std::filesystem::exists(Path("out.dat")));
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

TEST_F(ErrorRunTest, ShortRecordItemsCountAsErrors) {
    WriteFile("job.lay", Layout("DATA", "DATA", 4, 4,
                                {"0;A,X;;1;2;0;0;,X;;1;2;0;0;,;;;;,;,,",
                                 "0;B,X;;3;2;0;0;,X;;3;2;0;0;,;;;;,;,,"}));
    job_.in.recordAttr = 1;
    job_.in.delimiter = HV_RDLM_LF;
    job_.in.recordLength = 4;
    job_.out.recordLength = 4;
    WriteFile("in.dat", "AB\nABCD\n");
    EXPECT_EQ(Convert(), 2);
    EXPECT_EQ(Out(), std::string("\xC1\xC2\0\0\xC1\xC2\xC3\xC4", 8));
    EXPECT_NE(ReadFile(Path("job.err")).find("1-3 Area overflow 2:B:X"), std::string::npos);
}

}  // namespace
