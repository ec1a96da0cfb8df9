// The sort library through its entry points, against a stable sort in
// Python of the same records by the key's value.
#include "testsupport/shell.h"
#include "sortlib/sortlib.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "testsupport/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

// Reads in binary mode, since the records hold arbitrary key bytes. A file that cannot be opened
// gives an empty string.
std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Each test loads the library afresh, finds its two entry points by their exported names and works
// in a scratch folder of its own. Run is the one place that builds the control blocks; the tests
// compare the codes and files it leaves.
class SortLib : public ::testing::Test {
  protected:
    void SetUp() override {
        // RTLD_NOW makes an unresolved symbol fail here, where dlerror is printed, and not at the
        // first call into the library.
        lib_ = dlopen(SORTLIB_PATH, RTLD_NOW);
        ASSERT_NE(lib_, nullptr) << dlerror();
        open_ = reinterpret_cast<sortlib::OpenFunction>(dlsym(lib_, "bsrtopen"));
        close_ = reinterpret_cast<sortlib::CloseFunction>(dlsym(lib_, "bsrtclse"));
        ASSERT_TRUE(open_ && close_);
        scratch_ = std::make_unique<testsupport::ScratchFolder>("sortlib_");
        dir_ = scratch_->path();
        fs::create_directories(dir_);
    }
    void TearDown() override {
        // gtest runs TearDown even when an assertion in SetUp has failed, so lib_ may still be
        // null.
        if (lib_) dlclose(lib_);
        scratch_.reset();
    }
    std::string Path(const char* name) const { return (dir_ / name).string(); }

    // Sorts input into output; the open call's result, the detail code and
    // the close call's result.
    struct Outcome {
        int open, detail, close;
    };
    // One sort is an open call followed by a close call on the same handle and result areas, with
    // a single key and a single input file. pos counts from 0. The caller gets all three codes and
    // decides which are right for its case.
    Outcome Run(const std::string& input, const std::string& output, uint32_t reclen, uint32_t pos,
                uint32_t len, uint8_t type, uint8_t order) {
        unsigned char handle[sortlib::kHandleAreaSize] = {};
        unsigned char record[sortlib::kRecordBlockSize];
        unsigned char result[sortlib::kResultBlockSize] = {};
        unsigned char options[sortlib::kOptionBlockSize] = {};
        sortlib::FillRecordBlock(record, reclen);
        sortlib::KeyBlock key{1, pos, len, type, order, {}};
        sortlib::InputFiles inputs{1, 0, {input.c_str()}};
        sortlib::FileDescriptor files{&inputs, output.c_str(), {}};
        Outcome o{};
        o.open = open_(sortlib::kCallCode, handle, record, result, &key, &files, options);
        // The result block is a plain byte array, so the detail code is copied out of bytes 4 to 7
        // instead of being read through a cast pointer.
        std::memcpy(&o.detail, result + 4, 4);
        // An open that gives -2 gets no close call, and its close result is recorded as 0. After
        // -1 or 1 the close is still made.
        o.close = o.open == -2 ? 0 : close_(sortlib::kCallCode, handle, record, result);
        return o;
    }

    void* lib_ = nullptr;
    sortlib::OpenFunction open_ = nullptr;
    sortlib::CloseFunction close_ = nullptr;
    fs::path dir_;
    std::unique_ptr<testsupport::ScratchFolder> scratch_;
};

// A key's bytes of the given type holding value v (n bytes).
std::string Encode(uint8_t type, long long v, int n) {
    std::string s(n, '\0');
    const bool neg = v < 0;
    // Negating as unsigned keeps the magnitude defined even for the smallest long long, whose
    // positive counterpart does not exist.
    unsigned long long m = neg ? -static_cast<unsigned long long>(v) : v;
    // Writes the magnitude right-aligned with leading zeros: 12 with a count of 5 gives "00012".
    // Digits beyond count are lost, so a value must fit its key.
    auto digits = [&](int count) {
        std::string d(count, '0');
        unsigned long long x = m;
        for (int i = count - 1; i >= 0; --i, x /= 10) d[i] = char('0' + x % 10);
        return d;
    };
    switch (type) {
        case sortlib::kKeyZonedTrailing:
            s = digits(n);
            // A negative value changes the high half of the last digit from 3 to 7: -12 in 5 bytes
            // is "0001r", because '2' is 0x32 and becomes 0x72.
            if (neg) s[n - 1] = char((s[n - 1] & 0x0F) | 0x70);
            break;
        case sortlib::kKeyZonedLeading:
            s = digits(n);
            if (neg) s[0] = char((s[0] & 0x0F) | 0x70);
            break;
        case sortlib::kKeySeparateLeading:
            // The sign takes a byte of its own, which leaves n - 1 for digits: -12 in 5 bytes is
            // "-0012".
            s = (neg ? "-" : "+") + digits(n - 1);
            break;
        case sortlib::kKeySeparateTrailing:
            s = digits(n - 1) + (neg ? "-" : "+");
            break;
        case sortlib::kKeyPacked: {
            // n bytes hold 2n - 1 digits and a sign in the last half byte. For -12 in 3 bytes the
            // digits are "00012" and the bytes 00 01 2D.
            std::string d = digits(2 * n - 1);
            for (int i = 0; i < n; ++i) {
                int hi = d[2 * i] - '0';
                int lo = i + 1 < n ? d[2 * i + 1] - '0' : (neg ? 0xD : 0xC);
                s[i] = char(hi << 4 | lo);
            }
            break;
        }
        case sortlib::kKeyBinary:
        case sortlib::kKeyBinarySigned:
            // Two's complement with the highest byte first, so -2 in 4 bytes is FF FF FF FE. The
            // little-endian case below stores the same bytes in reverse.
            for (int i = 0; i < n; ++i)
                s[n - 1 - i] = char(static_cast<unsigned long long>(v) >> (8 * i));
            break;
        case sortlib::kKeyBinaryLittle:
        case sortlib::kKeyBinaryLittleSigned:
            for (int i = 0; i < n; ++i) s[i] = char(static_cast<unsigned long long>(v) >> (8 * i));
            break;
        case sortlib::kKeyFloat:
            if (n == 4) {
                // Dividing by a power of two gives fractions that binary floating point holds
                // exactly, such as -20 / 8 = -2.5, so no rounding enters the comparison.
                float f = float(v) / 8;
                std::memcpy(s.data(), &f, 4);
            } else {
                double d = double(v) / 16;
                std::memcpy(s.data(), &d, 8);
            }
            break;
        default:
            // The key depends on the value modulo 9 alone, so there are at most nine distinct keys
            // and many ties. Bytes above 0x7F are among them, which would expose a comparison of
            // signed chars.
            for (int i = 0; i < n; ++i) s[i] = char(" ABab09\x81\xFF"[(m + i * 7) % 9]);
    }
    return s;
}

// Thirteen key forms in two orders make 26 runs. Their inputs are written first, Python then
// produces every expected file in one process, and the library sorts last.
TEST_F(SortLib, MatchesPythonStableSortForEveryKeyType) {
    if (std::system("python3 -c 1 >/dev/null 2>&1") != 0) GTEST_SKIP() << "no python3";
    struct Case {
        uint8_t type;
        int length;
        bool isSigned;
    };
    const Case cases[] = {
        {sortlib::kKeyBytes, 3, false},
        {sortlib::kKeyZonedTrailing, 5, true},
        {sortlib::kKeyZonedLeading, 4, true},
        {sortlib::kKeySeparateLeading, 5, true},
        {sortlib::kKeySeparateTrailing, 4, true},
        {sortlib::kKeyPacked, 3, true},
        {sortlib::kKeyBinary, 2, false},
        {sortlib::kKeyBinarySigned, 4, true},
        {sortlib::kKeyBinaryLittle, 2, false},
        {sortlib::kKeyBinaryLittleSigned, 8, true},
        {sortlib::kKeyFloat, 4, true},
        {sortlib::kKeyFloat, 8, true},
        {sortlib::kKeyBits, 2, false},
    };
    // The fixed seed gives the same records on every run, so a failure can be repeated.
    std::mt19937 rng(7);
    // The longest key here, 8 bytes, ends at offset 31, inside the 36-byte record.
    const uint32_t reclen = 36, pos = 23;
    struct Run_ {
        std::string in, out, want;
        int length;
        uint8_t type, order;
    };
    std::vector<Run_> runs;
    std::string command = "python3 " + testsupport::ShellQuote(SORT_ORACLE);
    for (const Case& c : cases) {
        for (uint8_t order : {sortlib::kAscending, sortlib::kDescending}) {
            std::string data;
            for (int i = 0; i < 300; ++i) {
                std::string rec(reclen, ' ');
                // Few distinct values, so equal keys show whether the sort is stable;
                // zero of both signs among them.
                long long v = static_cast<long long>(rng() % 41) - (c.isSigned ? 20 : 0);
                // Values up to 599 need both bytes of a two-byte binary key, so a wrong byte order
                // changes the result.
                if (c.length == 2 && !c.isSigned) v = rng() % 600;
                rec.replace(pos, c.length, Encode(c.type, v, c.length));
                // A serial number from 10000 to 10299 tells records with equal keys apart; without
                // it a swap among them could go unseen.
                rec.replace(0, 5, std::to_string(10000 + i));
                data += rec;
            }
            // Minus zero in zoned form equals zero.
            if (c.type == sortlib::kKeyZonedTrailing) data.replace(pos + 4, 1, "p");
            const std::string n = std::to_string(runs.size());
            Run_ r{Path(("in" + n).c_str()),
                   Path(("out" + n).c_str()),
                   Path(("want" + n).c_str()),
                   c.length,
                   c.type,
                   order};
            // The temporary stream is closed at the end of this statement, so the file is complete
            // before Python or the library reads it.
            std::ofstream(r.in, std::ios::binary) << data;
            char args[64];
            // Type and order are passed in hexadecimal, the other numbers in decimal.
            std::snprintf(args, sizeof args, " %u %u %d %x %x", reclen, pos, c.length, c.type,
                          order);
            command += " " + testsupport::ShellQuote(r.in) + " " + testsupport::ShellQuote(r.want) + args;
            runs.push_back(r);
        }
    }
    ASSERT_EQ(std::system(command.c_str()), 0);
    for (const Run_& r : runs) {
        SCOPED_TRACE(::testing::Message() << std::hex << int(r.type) << " order " << int(r.order));
        const Outcome o = Run(r.in, r.out, reclen, pos, r.length, r.type, r.order);
        EXPECT_EQ(o.open, 0);
        EXPECT_EQ(o.close, 0);
        // EXPECT_TRUE on the comparison keeps two binary files of 10800 bytes out of the failure
        // message.
        EXPECT_TRUE(Slurp(r.out) == Slurp(r.want));
    }
}

TEST_F(SortLib, FailuresAndWarningsByTheirResults) {
    const std::string in = Path("in"), out = Path("out");
    // 64 bytes at a record length of 30 are two whole records and 4 bytes left over.
    std::ofstream(in, std::ios::binary) << std::string(30, 'b') + std::string(30, 'a') + "tail";
    // A short tail is a warning: the whole records are sorted and written.
    Outcome o = Run(in, out, 30, 0, 1, sortlib::kKeyBytes, sortlib::kAscending);
    EXPECT_EQ(o.open, 1);
    EXPECT_EQ(o.detail, sortlib::kDetailPartialRecord);
    EXPECT_EQ(o.close, 0);
    EXPECT_EQ(Slurp(out), std::string(30, 'a') + std::string(30, 'b'));

    struct Bad {
        const char* what;
        std::string input, output;
        uint32_t pos, len;
        uint8_t type;
        int open, detail;
    };
    const Bad bad[] = {
        {"missing input", Path("none"), out, 0, 1, sortlib::kKeyBytes, -2,
         sortlib::kDetailInputOpen},
        {"key beyond the record", in, out, 25, 6, sortlib::kKeyBytes, -2, sortlib::kDetailBadCall},
        {"unknown key type", in, out, 0, 1, 0x99, -2, sortlib::kDetailBadCall},
        {"output folder missing", in, Path("no/out"), 0, 1, sortlib::kKeyBytes, -1,
         sortlib::kDetailOutputOpen},
    };
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.what);
        o = Run(b.input, b.output, 30, b.pos, b.len, b.type, sortlib::kAscending);
        EXPECT_EQ(o.open, b.open);
        EXPECT_EQ(o.detail, b.detail);
        // Only the last case, whose open gives -1, reaches the library's close here; for the
        // others Run supplies the 0.
        EXPECT_EQ(o.close, 0);
    }
    // A close without an open sort fails.
    unsigned char handle[sortlib::kHandleAreaSize] = {};
    unsigned char record[sortlib::kRecordBlockSize] = {};
    unsigned char result[sortlib::kResultBlockSize] = {};
    EXPECT_EQ(close_(sortlib::kCallCode, handle, record, result), -1);
}

}  // namespace
