/*
 * Tests the two functions that build the preview's index file from a data file:
 * HVprvtmp_FrecTmpMak cuts the data into records of a fixed length, and HVprvtmp_VrecTmpMak cuts
 * it after delimiters. A test writes data.out, calls one of them and, on success, reads data.idx
 * back as pairs of record offset and record length. Refused input must give -1 and a message, with
 * no index left on disk. The same two file names are used again within a test, so each call meets
 * what the call before it left.
 */
#include <filesystem>
#include <utility>
#include <vector>

#include "convview/convview.h"
#include "platform/files.h"
#include "testsupport/common_test.h"

namespace {

using Entries = std::vector<std::pair<uint32_t, uint32_t>>;

class IndexMakeTest : public hvtest::CommonTest {
  protected:
    // Decodes the index as 8-byte entries, each a 32-bit offset followed by a 32-bit length, both
    // little-endian.
    Entries ReadIndex() const {
        std::string raw = ReadFile(Path("data.idx"));
        Entries out;
        auto le = [&](size_t at) {
            uint32_t v = 0;
            // Goes from the highest byte down, so 50 00 00 00 gives 0x50 = 80. The cast to
            // unsigned char keeps bytes of 0x80 and above from being sign-extended into the upper
            // bits.
            for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(raw[at + i]);
            return v;
        };
        // A failure here does not stop the function, so the loop below has its own bound and skips
        // an incomplete last entry.
        EXPECT_EQ(raw.size() % 8, 0u);
        for (size_t at = 0; at + 8 <= raw.size(); at += 8) out.push_back({le(at), le(at + 4)});
        return out;
    }
    bool IndexExists() const { return std::filesystem::exists(Path("data.idx")); }
};

struct FixedCase {
    const char* name;
    size_t size;
    int32_t recordLength;
    int32_t maxRecords;
    Entries expected;
};

TEST_F(IndexMakeTest, FixedRecordsGetOneEntryPerWholeRecord) {
    // 250 bytes hold three records of 80 and 10 bytes over, which get no entry. 800 bytes would
    // give ten records, but a maximum of 2 ends the index at offset 160. Too little data for one
    // record is a success with an empty index, not an error.
    const FixedCase cases[] = {
        {"three records of 80", 240, 80, 100, {{0, 80}, {80, 80}, {160, 80}}},
        {"a partial last record is left out", 250, 80, 100, {{0, 80}, {80, 80}, {160, 80}}},
        {"the maximum cuts the index", 800, 80, 2, {{0, 80}, {80, 80}}},
        {"a file shorter than one record", 79, 80, 100, {}},
        {"an empty file", 0, 80, 100, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile("data.out", std::string(c.size, 'x'));
        // Stops the test on failure, because data.idx could still hold the entries of the case
        // before.
        ASSERT_EQ(HVprvtmp_FrecTmpMak(nullptr, Path("data.out").c_str(), Path("data.idx").c_str(),
                                      c.recordLength, c.maxRecords),
                  0);
        EXPECT_EQ(ReadIndex(), c.expected);
    }
    EXPECT_EQ(BoxCount(), 0u);
}

TEST_F(IndexMakeTest, FixedRecordsRefuseWhatCannotMakeAnIndex) {
    WriteFile("data.out", std::string(240, 'x'));
    // A record length below 1 has no records to count.
    for (int32_t length : {0, -80}) {
        EXPECT_EQ(HVprvtmp_FrecTmpMak(nullptr, Path("data.out").c_str(), Path("data.idx").c_str(),
                                      length, 100),
                  -1);
        EXPECT_EQ(LastText(), "Cannot display the preview.");
        EXPECT_FALSE(IndexExists());
    }
    // A data file whose size cannot be read gives no (empty) index as if it were good.
    EXPECT_EQ(HVprvtmp_FrecTmpMak(nullptr, Path("missing.out").c_str(), Path("data.idx").c_str(),
                                  80, 100),
              -1);
    EXPECT_NE(LastText().find("missing.out"), std::string::npos) << LastText();
    EXPECT_FALSE(IndexExists());
}

struct DelimitedCase {
    const char* name;
    std::string data;
    int32_t mode;
    int32_t maxRecords;
    Entries expected;
};

// Lengths include the delimiter, so each offset is the sum of the lengths before it. Mode 0 ends a
// record at any LF; mode 1 ends it at an LF only when the record already has a CR, which need not
// stand directly before the LF. Data left at the end of the file forms a last record without a
// delimiter.
TEST_F(IndexMakeTest, DelimitedRecordsEndAfterTheirDelimiter) {
    // Record 1 of the last case puts its CR as the last byte of the first
    // read and its LF as the first byte of the next.
    std::string straddle = "b\r\n" + std::string(32765, 'a') + "\r\nz";
    // In the straddle text the CR is at offset 32768 and the LF at 32769, so record 1 has 32765 +
    // 2 = 32767 bytes and "z" starts at 32770.
    const DelimitedCase cases[] = {
        {"LF lines, the last without LF", "AB\nCD\nEF", 0, 100, {{0, 3}, {3, 3}, {6, 2}}},
        {"CR LF lines in mode 0 end at the LF", "AB\r\nC", 0, 100, {{0, 4}, {4, 1}}},
        {"a lone LF does not end a record in mode 1", "A\nB\r\nC\r\n", 1, 100, {{0, 5}, {5, 3}}},
        {"mode 1 ends at the first LF after a CR of the record", "A\rB\nC\r\n", 1, 100,
         {{0, 4}, {4, 3}}},
        {"a CR alone does not end a record", "A\rBC", 1, 100, {{0, 4}}},
        {"the maximum cuts the index", "a\nb\nc\nd\n", 0, 2, {{0, 2}, {2, 2}}},
        {"an empty file", "", 0, 100, {}},
        {"a record of exactly 32769 bytes",
         std::string(32768, 'x') + "\nq",
         0,
         100,
         {{0, 32769}, {32769, 1}}},
        {"a CR LF split by the read buffer", straddle, 1, 100, {{0, 3}, {3, 32767}, {32770, 1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile("data.out", c.data);
        ASSERT_EQ(HVprvtmp_VrecTmpMak(nullptr, Path("data.out").c_str(), Path("data.idx").c_str(),
                                      c.mode, c.maxRecords),
                  0);
        EXPECT_EQ(ReadIndex(), c.expected);
    }
    EXPECT_EQ(BoxCount(), 0u);
}

// The longest record accepted is 32769 bytes with its delimiter. Here 32770 bytes come before any
// LF, so both texts are refused, whether an LF follows or the file ends. The valid record "ab" in
// front shows that entries already found do not survive the refusal.
TEST_F(IndexMakeTest, DelimitedRecordOverTheLimitIsRefused) {
    for (const std::string& data :
         {"ab\n" + std::string(32770, 'x') + "\n", "ab\n" + std::string(32770, 'x')}) {
        WriteFile("data.out", data);
        EXPECT_EQ(HVprvtmp_VrecTmpMak(nullptr, Path("data.out").c_str(), Path("data.idx").c_str(),
                                      0, 100),
                  -1);
        EXPECT_EQ(LastText(), "Cannot display the preview.");
        EXPECT_FALSE(IndexExists());
    }
    EXPECT_EQ(
        HVprvtmp_VrecTmpMak(nullptr, Path("missing.out").c_str(), Path("data.idx").c_str(), 0, 100),
        -1);
    EXPECT_FALSE(IndexExists());
}

TEST_F(IndexMakeTest, AnIndexThatCannotBeWrittenIsReported) {
    WriteFile("data.out", "a\nb\n");
    std::string index = Path("no-such-folder/data.idx");
    EXPECT_EQ(HVprvtmp_VrecTmpMak(nullptr, Path("data.out").c_str(), index.c_str(), 0, 100), -1);
    EXPECT_EQ(HVprvtmp_FrecTmpMak(nullptr, Path("data.out").c_str(), index.c_str(), 2, 100), -1);
    // One message for each of the two failed calls.
    EXPECT_EQ(BoxCount(), 2u);
    // A full disk leaves no partial index behind.
    for (int delimited : {0, 1}) {
        plat::fault::fail_write_after(1);
        int r = delimited ? HVprvtmp_VrecTmpMak(nullptr, Path("data.out").c_str(),
                                                Path("data.idx").c_str(), 0, 100)
                          : HVprvtmp_FrecTmpMak(nullptr, Path("data.out").c_str(),
                                                Path("data.idx").c_str(), 2, 100);
        plat::fault::clear();
        EXPECT_EQ(r, -1);
        EXPECT_NE(LastText().find("Insufficient disk space."), std::string::npos) << LastText();
        EXPECT_FALSE(IndexExists());
    }
}

}  // namespace
