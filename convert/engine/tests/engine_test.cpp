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
