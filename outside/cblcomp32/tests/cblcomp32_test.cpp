// The compiler stand-in: its options file, the binary sizes of BINARY BYTE,
// and whole runs over small programs (the structure-analysis file written,
// and the failures that give exit code 8).
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "cblcomp32/compile.h"
#include "cblcomp32/sai.h"
#include "platform/process.h"
#include "platform/registry.h"
#include "testsupport/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty string, not a failure, so it shows up in the
// comparison or search that follows.
std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Replaces an existing file. The stream closes when the function returns, so the bytes are written
// before anything else opens the file.
void WriteAll(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary);
    out << bytes;
}

TEST(CompileOptions, ReadsEveryKey) {
    const testsupport::ScratchFolder scratch("cblopt");
    const fs::path dir = scratch.path();
    fs::create_directories(dir);
    // The SAI folder contains a space, so its value is quoted after the Yes. SRF carries two
    // words, checked apart below: the program's form, then the library's.
    WriteAll(dir / "o.tmp",
             "[Compile Options]\r\nOBJECT=No\r\nSAI=Yes \"/w/work folder/\"\r\nLIB=\"/src\"\r\n"
             "FILELIB=\"/ffd\"\r\nSRF=VAR,FREE\r\nBINARY=BYTE\r\n");
    cblcomp::CompileOptions o;
    std::string error;
    ASSERT_TRUE(cblcomp::ReadCompileOptions((dir / "o.tmp").string(), &o, &error)) << error;
    EXPECT_TRUE(o.sai);
    EXPECT_EQ(o.saiFolder, "/w/work folder/");
    EXPECT_EQ(o.lib, "/src");
    EXPECT_EQ(o.fileLib, "/ffd");
    EXPECT_EQ(o.programForm, "VAR");
    EXPECT_EQ(o.libraryForm, "FREE");
    EXPECT_TRUE(o.binaryByte);
    EXPECT_EQ(cblcomp::SaiPathFor("/w/CIF1A.TMP", o), "/w/work folder/CIF1A.SAI");

    // One unknown value for each key: HALF for BINARY, and X as the second word of SRF after a
    // valid first one, so the second word has to be checked as well.
    for (const char* bad :
         {"[Compile Options]\r\nBINARY=HALF\r\n", "[Compile Options]\r\nSRF=VAR,X\r\n"}) {
        WriteAll(dir / "bad.tmp", bad);
        cblcomp::CompileOptions b;
        EXPECT_FALSE(cblcomp::ReadCompileOptions((dir / "bad.tmp").string(), &b, &error)) << bad;
    }
    EXPECT_FALSE(cblcomp::ReadCompileOptions((dir / "missing.tmp").string(), &o, &error));
}

// The two columns differ only at 7 and 12 digits. 9,999,999 is below 2^24 = 16,777,216 but above
// 2^23 - 1 = 8,388,607, so a sign costs a fourth byte; 999,999,999,999 lies between 2^39 and 2^40
// in the same way and needs a sixth.
TEST(CompileOptions, FewestBinaryBytes) {
    struct Row {
        int digits;
        int unsignedBytes, signedBytes;
    } rows[] = {{1, 1, 1},  {2, 1, 1},  {3, 2, 2},  {4, 2, 2},  {5, 3, 3},  {6, 3, 3},
                {7, 3, 4},  {8, 4, 4},  {9, 4, 4},  {10, 5, 5}, {11, 5, 5}, {12, 5, 6},
                {13, 6, 6}, {14, 6, 6}, {15, 7, 7}, {16, 7, 7}, {17, 8, 8}, {18, 8, 8}};
    for (const Row& r : rows) {
        EXPECT_EQ(cblcomp::FewestBinaryBytes(r.digits, false), r.unsignedBytes) << r.digits;
        EXPECT_EQ(cblcomp::FewestBinaryBytes(r.digits, true), r.signedBytes) << r.digits;
    }
}

// Runs the built cblcomp32 as a child process in a scratch folder. SetUp prepares the folder and
// the registry, Run writes the program and its options there, and the tests then read back the
// listing and CIF1.SAI.
class CompilerRun : public ::testing::Test {
  protected:
    fs::path dir_;
    std::unique_ptr<testsupport::ScratchFolder> scratch_;
    std::string bin_;

    void SetUp() override {
        const char* bin = std::getenv("ORVANE_BIN_DIR");
        // Without the built files the test is skipped before it touches the environment. TearDown
        // still runs then, with scratch_ null, which reset accepts.
        if (!bin || !fs::exists(fs::path(bin) / "anapass3.so") ||
            !fs::exists(fs::path(bin) / "cblcomp32"))
            GTEST_SKIP() << "the analyzer passes or the compiler are not built";
        bin_ = bin;
        scratch_ = std::make_unique<testsupport::ScratchFolder>("cblcomp");
        dir_ = scratch_->path();
        fs::create_directories(dir_ / "registry");
        // The registry folder is set twice: in the environment, for the compiler's process, and by
        // the call, for the key this process writes just below.
        setenv("ORVANE_REGISTRY", (dir_ / "registry").c_str(), 1);
        plat::registry_set_folder((dir_ / "registry").string());
        plat::RegKey key;
        ASSERT_EQ(plat::reg_create_key(plat::RegRoot::LocalMachine,
                                       "SOFTWARE\\Vantrel\\ORVANE\\KESTLIB", key),
                  plat::kRegSuccess);
        ASSERT_EQ(plat::reg_set_string(key, "Product_Directory", bin_), plat::kRegSuccess);
    }
    void TearDown() override {
        plat::registry_set_folder("");
        unsetenv("ORVANE_REGISTRY");
        scratch_.reset();
    }

    // Runs the compiler on a program whose working storage is `storage`.
    int Run(const std::string& storage, std::string* listing, const std::string& binary = "WORD") {
        std::string program =
            "       IDENTIFICATION DIVISION.\r\n       PROGRAM-ID. KW-HALVEX.\r\n"
            "       DATA DIVISION.\r\n       WORKING-STORAGE SECTION.\r\n" +
            storage + "       PROCEDURE DIVISION.\r\n       DUMMY-SECTION.\r\n";
        WriteAll(dir_ / "CIF1.TMP", program);
        WriteAll(dir_ / "opt.tmp", "[Compile Options]\r\nOBJECT=No\r\nSAI=Yes \"" + dir_.string() +
                                       "\"\r\nLIB=\"" + dir_.string() +
                                       "\"\r\nSRF=VAR,FIX\r\nBINARY=" + binary + "\r\n");
        plat::ProcessOptions po;
        po.stdout_file = (dir_ / "ANALYZE.ERR").string();
        // Starts at a value that is neither 0 nor 8, so a code that was not filled in cannot pass
        // for either outcome.
        int code = -1;
        EXPECT_EQ(plat::run_process({bin_ + "/cblcomp32", "-i", (dir_ / "opt.tmp").string(), "-M",
                                     (dir_ / "CIF1.TMP").string()},
                                    po, &code),
                  0u);
        *listing = ReadAll(dir_ / "ANALYZE.ERR");
        return code;
    }
};

TEST_F(CompilerRun, WritesItemsAndOccursRecords) {
    std::string listing;
    ASSERT_EQ(Run("       01 REC.\r\n         05 A PIC X(3).\r\n"
                  "         05 B PIC S9(4) COMP OCCURS 2.\r\n",
                  &listing),
              0)
        << listing;
    const std::string sai = ReadAll(dir_ / "CIF1.SAI");
    std::string expected = cblcomp::EncodeProgram("KW-HALVEX", 0);
    cblcomp::SaiItem rec;
    rec.flags = cblcomp::kFlagGroup;
    rec.usage = cblcomp::kUsageGroup;
    rec.level = 1;
    // 3 bytes for A plus two elements of 2 for B. The item of B holds the length of one element;
    // the repetition goes into the OCCURS record after it.
    rec.length = 7;
    rec.name = "REC";
    cblcomp::SaiItem a;
    a.usage = cblcomp::kUsageAlphanumeric;
    a.level = 5;
    a.length = 3;
    a.name = "A";
    cblcomp::SaiItem b;
    b.usage = cblcomp::kUsageBinary;
    b.binaryKind = cblcomp::kBinaryComp;  // COMP, told apart from BINARY
    b.sign = cblcomp::kSignSigned;
    b.level = 5;
    b.length = 2;
    b.digits = 4;
    b.offset = 3;
    b.name = "B";
    b.repeats = true;
    expected += cblcomp::EncodeItem(rec) + cblcomp::EncodeItem(a) + cblcomp::EncodeItem(b) +
                cblcomp::EncodeOccurs(2, 0, false);
    EXPECT_EQ(sai, expected) << listing;
    // The repeating item says so in its clause bits (byte 22, 0x40); the
    // others do not.
    for (const char* name : {"REC", "A", "B"}) {
        // The length byte before the name is byte 45 of an item record, so going back 45 from the
        // match gives the record's start.
        const size_t at = sai.find(std::string(1, static_cast<char>(std::strlen(name))) + name);
        ASSERT_NE(at, std::string::npos) << name;
        EXPECT_EQ(sai[at - 45 + 22] & 0x40, std::string(name) == "B" ? 0x40 : 0) << name;
    }

    ASSERT_EQ(Run("       01 REC.\r\n         05 A PIC X(3).\r\n"
                  "         05 B PIC S9(4) COMP OCCURS 2.\r\n         05 C PIC 9(7) BINARY.\r\n",
                  &listing, "BYTE"),
              0);
    // Two 2-byte items and a 3-byte one: C moves to offset 7.
    const std::string bytes = ReadAll(dir_ / "CIF1.SAI");
    // The two literals are kept apart because "\x01C" would be read as a single hex escape.
    const size_t last = bytes.rfind(std::string("\x01") + "C");
    ASSERT_NE(last, std::string::npos);
    const size_t start = last - 45;
    // Bytes 29 and 36 are the low bytes of length and offset: 7 unsigned digits take 3 bytes under
    // BINARY=BYTE, and C follows 3 + 2 * 2 bytes.
    EXPECT_EQ(static_cast<uint8_t>(bytes[start + 29]), 3);
    EXPECT_EQ(static_cast<uint8_t>(bytes[start + 36]), 7);
}

TEST_F(CompilerRun, FailuresGiveExitCodeEight) {
    struct Row {
        const char* what;
        const char* storage;
        const char* listingHas;
    } rows[] = {
        {"a record without PICTURE or subordinates",
         "       01 KW-HALVEX-ADDREC.\r\n       01 REC.\r\n         05 A PIC X.\r\n",
         "KW-HALVEX-ADDREC"},
        {"a syntax error", "       01 REC PIC X(3) VALUE.\r\n", "analysis failed"},
    };
    for (const Row& r : rows) {
        std::string listing;
        EXPECT_EQ(Run(r.storage, &listing), 8) << r.what;
        EXPECT_NE(listing.find(r.listingHas), std::string::npos) << r.what << "\n" << listing;
        // No row compiles and the folder is new for this test, so a CIF1.SAI found here would come
        // from a failed run.
        EXPECT_FALSE(fs::exists(dir_ / "CIF1.SAI")) << r.what;
    }
}

}  // namespace
