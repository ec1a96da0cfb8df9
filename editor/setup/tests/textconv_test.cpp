// The text-file conversions of the layout analysis: EUC and Unicode sources
// become CP932 lines; EUC characters as glibc's iconv converts them, the
// UCS-2/UTF-8 helpers as Python's codecs encode.
#include "setup/textconv.h"

#include <gtest/gtest.h>
#include <iconv.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "hvcommon/fileio.h"
#include "itemconv/codeconv.h"
#include "testsupport/scratch_folder.h"

namespace fs = std::filesystem;

namespace {

// The buffer has one byte more than the digits need, as room for a terminator, and is then cut
// back to two digits per byte. The expected strings in this file depend on the digits being
// uppercase.
std::string Hex(const std::string& bytes) {
    std::string text(2 * bytes.size() + 1, '\0');
    HVBytesToHex(static_cast<int32_t>(bytes.size()),
                 reinterpret_cast<const unsigned char*>(bytes.data()), text.data());
    text.resize(2 * bytes.size());
    return text;
}

// count goes in as the room available and comes back as the number of bytes written. Both letter
// cases have to work, since the tables here are uppercase and Python prints lowercase.
std::string Bytes(const std::string& hex) {
    std::string bytes(hex.size() / 2, '\0');
    int32_t count = static_cast<int32_t>(bytes.size());
    EXPECT_EQ(HVHexToBytes(hex.c_str(), &count, reinterpret_cast<unsigned char*>(bytes.data())), 1);
    bytes.resize(static_cast<size_t>(count));
    return bytes;
}

class TextFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        scratch_ = std::make_unique<testsupport::ScratchFolder>("edsetup_text_");
        dir_ = scratch_->path();
        fs::create_directories(dir_);
    }
    void TearDown() override { scratch_.reset(); }
    std::string Path(const char* name) const { return (dir_ / name).string(); }
    // Opening for output empties an existing file, so the rows of a table can use the same name
    // again.
    void Write(const char* name, const std::string& bytes) const {
        std::ofstream(dir_ / name, std::ios::binary) << bytes;
    }
    // A missing file reads as an empty string, just like an empty one; the result of the
    // conversion has to be checked before the contents.
    std::string Read(const char* name) const {
        std::ifstream in(dir_ / name, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    fs::path dir_;
    std::unique_ptr<testsupport::ScratchFolder> scratch_;
};

TEST(EucToSjisLine, SmallCases) {
    struct Row {
        const char* euc;
        const char* sjis;
    };
    // A byte that cannot be converted becomes 5F, an underscore, and reading goes on with the very
    // next byte. So B0 41 gives 5F 41 and keeps the letter, and after a lone 8F the bytes B0 A1
    // still form a normal pair.
    const Row rows[] = {
        {"B0A1", "889F"},          // first kanji
        {"A4A2", "82A0"},          // hiragana
        {"8EB1", "B1"},            // halfwidth katakana
        {"8F", "5F"},              // three-byte prefix alone
        {"8FB0A1", "5F889F"},      // its two bytes on their own (here a pair)
        {"8E", "5F"},              // SS2 at the end
        {"B041", "5F41"},          // lead without a second byte
        {"410A42", "410D0A42"},    // a lone LF becomes CR LF
        {"410D0A42", "410D0A42"},  // CR LF stays
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.euc);
        char out[32];
        EXPECT_EQ(editor::EucToSjisLine(Bytes(r.euc).c_str(), out, sizeof out), 1);
        // Hex takes a std::string, which is built up to the first zero byte, so this also checks
        // that the output is terminated.
        EXPECT_EQ(Hex(out), r.sjis);
    }
    // The output becomes full: the character that does not fit is left out.
    char out[3];
    // After 41 and the terminator one of the three bytes is left, too few for the two-byte kanji.
    // The result is 0, but what did fit stays usable and no half character is written.
    EXPECT_EQ(editor::EucToSjisLine(Bytes("41B0A1").c_str(), out, sizeof out), 0);
    EXPECT_EQ(Hex(out), "41");
}

TEST(EucToSjisLine, EqualsIconvOnEveryJisX0208Character) {
    iconv_t cd = iconv_open("SHIFT_JIS", "EUC-JP");
    ASSERT_NE(cd, reinterpret_cast<iconv_t>(-1));
    int compared = 0;
    for (int c1 = 0xA1; c1 <= 0xFE; ++c1) {
        for (int c2 = 0xA1; c2 <= 0xFE; ++c2) {
            char in[3] = {static_cast<char>(c1), static_cast<char>(c2), 0};
            char want[8] = {};
            char* ip = in;
            char* op = want;
            size_t il = 2, ol = sizeof want;
            // The call without buffers puts the descriptor back into its initial state, so a pair
            // that failed cannot affect the next one.
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
            // Pairs that iconv refuses or does not consume completely have no reference value and
            // are passed over.
            if (iconv(cd, &ip, &il, &op, &ol) == static_cast<size_t>(-1) || il != 0) continue;
            char got[8];
            ASSERT_EQ(editor::EucToSjisLine(in, got, sizeof got), 1);
            // iconv moves op past the last byte it wrote, so the range from want to op is exactly
            // the converted character.
            ASSERT_EQ(Hex(got), Hex(std::string(want, op))) << std::hex << c1 << " " << c2;
            ++compared;
        }
    }
    iconv_close(cd);
    // Of the 94 * 94 = 8836 pairs many may be skipped; this lower limit keeps the test from
    // passing when hardly anything was compared.
    EXPECT_GT(compared, 6000);
}

TEST_F(TextFiles, UnicodeFilesBecomeAnsiLines) {
    struct Row {
        const char* name;
        const char* input;
        int lineEnds, form;
        const char* output;
    };
    // lineEnds chooses the line end written: 1 gives LF, 2 CR and 3 CR LF. form counts only
    // without a byte order mark, where 4 reads UTF-8 and 0 reads big-endian UCS-2; the rows with a
    // mark pass the other form to show that the mark wins. A last line without an end receives
    // one, so 42 becomes 42 0D 0A, while an empty file stays empty.
    const Row rows[] = {
        {"ucs2 le with mark, CR LF, no final LF", "FFFE41000D000A004200", 3, 0, "410D0A420D0A"},
        {"ucs2 be with mark", "FEFF0041000A3042", 1, 4, "410A82A00A"},
        {"utf-8 with mark", "EFBBBF410AE38182", 2, 0, "410D82A00D"},
        {"utf-8 without mark, default utf-8", "E381820D0A41", 3, 4, "82A00D0A410D0A"},
        {"no mark read as ucs2 be", "3042000A0041", 1, 0, "82A00A410A"},
        {"empty file", "", 3, 4, ""},
        {"empty lines", "0A0A", 1, 4, "0A0A"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Write("in.txt", Bytes(r.input));
        editor::TextConvertFailure failure;
        ASSERT_EQ(editor::ConvertUnicodeTextFile(Path("in.txt"), Path("out.txt"), &failure,
                                                 r.lineEnds, r.form),
                  1);
        EXPECT_EQ(Hex(Read("out.txt")), r.output);
    }
}

TEST_F(TextFiles, LongLinesAreWrittenInPiecesOfWholeCharacters) {
    // 4,095 ASCII bytes and then a three-byte character: the first piece
    // ends before the character instead of cutting it.
    Write("in.txt", std::string(4095, 'a') + Bytes("E38182") + "\n");
    editor::TextConvertFailure failure;
    ASSERT_EQ(editor::ConvertUnicodeTextFile(Path("in.txt"), Path("out.txt"), &failure, 1, 4), 1);
    // The line end after the first piece is not in the input: a line that is too long comes out as
    // two lines. With the three-byte character it would have 4,098 bytes.
    EXPECT_EQ(Read("out.txt"), std::string(4095, 'a') + "\n" + Bytes("82A0") + "\n");
    // The EUC pair would end at byte 4,097, so the cut has to come before B0; splitting the pair
    // would turn its lead byte into an underscore.
    Write("euc.txt", std::string(4095, 'a') + Bytes("B0A1") + "\n");
    ASSERT_EQ(editor::ConvertEucTextFile(Path("euc.txt"), Path("out.txt"), &failure, 1), 1);
    EXPECT_EQ(Read("out.txt"), std::string(4095, 'a') + "\n" + Bytes("889F") + "\n");
}

TEST_F(TextFiles, EucFileAndFailures) {
    Write("in.txt", Bytes("B0A10D0A8EB10A41"));
    editor::TextConvertFailure failure;
    ASSERT_EQ(editor::ConvertEucTextFile(Path("in.txt"), Path("out.txt"), &failure, 3), 1);
    // The input mixes CR LF, a lone LF and a last line without an end; all three come out with CR
    // LF.
    EXPECT_EQ(Hex(Read("out.txt")), "889F0D0AB10D0A410D0A");

    EXPECT_EQ(editor::ConvertEucTextFile(Path("missing.txt"), Path("out.txt"), &failure, 3), 0);
    // side tells which file failed: 1 for the input, 0 for the output. Error 2 is the Windows code
    // for a file that was not found.
    EXPECT_EQ(failure.side, 1);
    EXPECT_EQ(failure.call, "CreateFile");
    EXPECT_EQ(failure.error, 2u);
    EXPECT_EQ(
        editor::ConvertUnicodeTextFile(Path("in.txt"), Path("no/such/out.txt"), &failure, 3, 4), 0);
    EXPECT_EQ(failure.side, 0);
    EXPECT_EQ(failure.call, "CreateFile");
}

// Python's codecs against the shared helpers, on valid text of every range.
TEST(UnicodeHelpers, EqualPythonCodecs) {
    // The doubled backslashes leave the escapes for Python to interpret, while \n is a real line
    // break between its statements. The sample has characters of one to four UTF-8 bytes; U+1F600
    // needs a surrogate pair, so the helpers must handle more than plain UCS-2.
    const char* command =
        "python3 -c \"import sys\n"
        "t='A\\u00e9\\u07ff\\u0800\\u3042\\uffe5\\U0001F600~'\n"
        "print(t.encode('utf-16-be').hex(), t.encode('utf-16-le').hex(), "
        "t.encode('utf-8').hex())\"";
    FILE* p = popen(command, "r");
    ASSERT_NE(p, nullptr);
    char line[512] = {};
    const bool read = std::fgets(line, sizeof line, p) != nullptr;
    // The pipe is closed before the decision to skip, so the child process is collected on every
    // path. Without python3 there is no output and the status is not zero.
    const int status = pclose(p);
    if (!read || status != 0) GTEST_SKIP() << "python3 is not available";
    std::istringstream words(line);
    std::string be, le, utf8;
    words >> be >> le >> utf8;
    for (const auto& [ucs2, little] : {std::pair{be, false}, std::pair{le, true}}) {
        const std::string units = Bytes(ucs2);
        std::string out(64, '\0');
        int32_t size = static_cast<int32_t>(out.size());
        ASSERT_EQ(itemconv::Ucs2ToUtf8(reinterpret_cast<const uint8_t*>(units.data()),
                                       static_cast<int32_t>(units.size()),
                                       reinterpret_cast<uint8_t*>(out.data()), &size, little),
                  0);
        EXPECT_EQ(out.substr(0, static_cast<size_t>(size)), Bytes(utf8));
        const std::string text = Bytes(utf8);
        // The first conversion replaced size with the length of its result, so the full room must
        // be set again before the way back.
        size = static_cast<int32_t>(out.size());
        ASSERT_EQ(itemconv::Utf8ToUcs2(reinterpret_cast<const uint8_t*>(text.data()),
                                       static_cast<int32_t>(text.size()),
                                       reinterpret_cast<uint8_t*>(out.data()), &size, little),
                  0);
        EXPECT_EQ(Hex(out.substr(0, static_cast<size_t>(size))), Hex(units));
    }
}

}  // namespace
