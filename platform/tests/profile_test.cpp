/*
 * Writes small INI files byte by byte, reads them back through the profile calls and compares
 * values, returned lengths and the exact file text after a write. Names are matched without regard
 * to case, and the first of several equal sections or keys answers a read. A write saves the whole
 * file again with CRLF line ends, keeping comments and lines it does not understand. Further tests
 * cover copies kept in memory, two processes writing at once, and saves that fail.
 */
#include "platform/profile.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/files.h"
#include "testsupport/scratch_folder.h"

namespace fs = std::filesystem;
using namespace plat;

namespace {

class ProfileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        scratch_ = std::make_unique<testsupport::ScratchFolder>("orvane-ini-");
        folder_ = scratch_->path();
        file_ = folder_ + "/options.ini";
    }
    void TearDown() override {
        // An armed write failure is not tied to the fixture, so it is cleared here even when a
        // test stops early.
        fault::clear();
        scratch_.reset();
    }
    // The stream is a temporary, so the text is flushed and closed before the next statement reads
    // the file.
    void put(const std::string& text) { std::ofstream(file_, std::ios::binary) << text; }
    std::string contents() const {
        std::ifstream in(file_, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    std::string folder_, file_;
    std::unique_ptr<testsupport::ScratchFolder> scratch_;
};

TEST_F(ProfileTest, ReadsValuesWithDefaultsAndCuts) {
    put("; options of the analysis\r\n"
        "[Other Options]\r\n"
        "  PARSERLEVEL = V10L10A  \r\n"
        "ERRORFILE=/tmp/err list.txt\n"
        "HEADER=\"No\"\n"
        ";ANALYZE=Proc\n"
        "EMPTY=\n"
        "ERRORFILE=second\n"
        "[Compile Options]\n"
        "-WC,\"SRF(FIX),ALPHAL\"\n"
        "[other options]\n"
        "COPY=No\n");
    // size is the whole buffer including the closing NUL; result is the number of characters
    // stored without it.
    struct Case {
        const char* section;
        const char* key;
        const char* def;
        std::uint32_t size;
        const char* text;
        std::uint32_t result;
    };
    // PARSERLEVEL shows the limits: V10L10A has 7 characters and fits a size of 8, a size of 7
    // leaves room for 6, and a size of 1 holds the NUL alone. A default is cut in the same way and
    // loses its trailing blanks, a null default counts as empty, and a key that is there but empty
    // gives an empty text, not the default.
    const Case cases[] = {
        {"Other Options", "PARSERLEVEL", "", 8, "V10L10A", 7},
        {"OTHER OPTIONS", "parserlevel", "", 7, "V10L10", 6},  // cut to size - 1
        {"Other Options", "ERRORFILE", "", 260, "/tmp/err list.txt", 17},
        {"Other Options", "HEADER", "", 3, "No", 2},         // quotes removed
        {"Other Options", "ANALYZE", "Both", 5, "Both", 4},  // commented out
        {"Other Options", "EMPTY", "dflt", 5, "", 0},
        {"Other Options", "COPY", "", 5, "", 0},  // only the first section counts
        {"Other Options", "MISSING", "dflt  ", 10, "dflt", 4},
        {"Other Options", "MISSING", "default", 4, "def", 3},
        {"Other Options", "MISSING", nullptr, 4, "", 0},
        {"No Such", "PARSERLEVEL", "", 8, "", 0},
        {"Other Options", "PARSERLEVEL", "", 1, "", 0},
        {" Other Options\t", " PARSERLEVEL ", "", 8, "V10L10A", 7},  // names looked up trimmed
        {"Compile Options", "-WC,\"SRF(FIX),ALPHAL\"", "none", 9, "none", 4},  // no '=': no value
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.section) + "/" + c.key + "/" + std::to_string(c.size));
        char buf[300];
        // Filled with a visible letter so that a result without its closing NUL would not compare
        // equal by luck.
        std::memset(buf, 'z', sizeof buf);
        EXPECT_EQ(get_profile_string(c.section, c.key, c.def, buf, c.size, file_), c.result);
        EXPECT_STREQ(buf, c.text);
    }
    EXPECT_EQ(get_profile_string("other options", "errorfile", "", file_), "/tmp/err list.txt");
    EXPECT_EQ(get_profile_string("x", "y", "fallback", folder_ + "/missing.ini"), "fallback");
    EXPECT_EQ(get_profile_keys("compile options", file_),
              std::vector<std::string>{"-WC,\"SRF(FIX),ALPHAL\""});
    // A line without '=' is listed as a key but has no value, so the number falls back to the
    // default.
    EXPECT_EQ(get_profile_int("Compile Options", "-WC,\"SRF(FIX),ALPHAL\"", 9, file_), 9);
    // Listing does not merge: the repeated section appears again in its own spelling, and the
    // repeated ERRORFILE below is listed twice.
    EXPECT_EQ(get_profile_section_names(file_),
              (std::vector<std::string>{"Other Options", "Compile Options", "other options"}));
    EXPECT_EQ(
        get_profile_keys("Other Options", file_),
        (std::vector<std::string>{"PARSERLEVEL", "ERRORFILE", "HEADER", "EMPTY", "ERRORFILE"}));
}

TEST_F(ProfileTest, EnumerationBuffers) {
    put("[A]\nk1=1\nk2=2\n[BB]\n");
    char buf[32];
    std::uint32_t n = get_profile_string(nullptr, nullptr, nullptr, buf, sizeof buf, file_);
    // Each name is followed by a NUL and one more closes the list, which the result does not
    // count: A, NUL, B, B, NUL makes 5.
    EXPECT_EQ(n, 5u);
    EXPECT_EQ(std::string(buf, 6), std::string("A\0BB\0\0", 6));
    n = get_profile_string("a", nullptr, nullptr, buf, sizeof buf, file_);
    EXPECT_EQ(std::string(buf, n + 1), std::string("k1\0k2\0\0", 7));
    // Too small: cut, closed by two NULs, size - 2 returned.
    n = get_profile_string("A", nullptr, nullptr, buf, 5, file_);
    // Of 5 bytes, 2 go to the closing NULs, which leaves 3 for k1 and its own NUL; k2 is dropped.
    EXPECT_EQ(n, 3u);
    EXPECT_EQ(std::string(buf, 5), std::string("k1\0\0\0", 5));
    n = get_profile_string("none", nullptr, nullptr, buf, sizeof buf, file_);
    EXPECT_EQ(n, 0u);
    EXPECT_EQ(buf[0], '\0');
}

TEST_F(ProfileTest, Integers) {
    put("[N]\na=42\nb=-7\nc=12abc\nd=abc\ne=99999999999\n");
    struct Case {
        const char* key;
        int value;
    };
    // Digits are read up to the first other character, so 12abc gives 12 and abc gives 0, not the
    // default 5. The default is for a missing key. A number too large stops at 2147483647.
    const Case cases[] = {{"a", 42}, {"b", -7},         {"c", 12},
                          {"d", 0},  {"e", 2147483647}, {"missing", 5}};
    for (const auto& c : cases) EXPECT_EQ(get_profile_int("n", c.key, 5, file_), c.value) << c.key;
}

TEST_F(ProfileTest, WritesKeepTheRestAndUseCrLf) {
    EXPECT_EQ(write_profile_string("Other Options", "ERRORFILE", "/tmp/e.txt", file_), 0u);
    EXPECT_EQ(contents(), "[Other Options]\r\nERRORFILE=/tmp/e.txt\r\n");

    put("; keep me\n[Other Options]\nERRORFILE=/old\n\n[Compile Options]\n-WC,\"\"\n");
    EXPECT_EQ(write_profile_string("other options", "errorfile", "/new", file_), 0u);
    EXPECT_EQ(write_profile_string("Other Options", "HEADER", "No", file_), 0u);
    EXPECT_EQ(write_profile_string("IN/OF Libraries", "LIB", "/a;/b", file_), 0u);
    // The old spelling ERRORFILE stays although the write said errorfile, HEADER goes in before
    // the blank line that ends its section, and the new section is set off by a blank line. The LF
    // line ends have all become CRLF.
    EXPECT_EQ(contents(),
              "; keep me\r\n[Other Options]\r\nERRORFILE=/new\r\nHEADER=No\r\n\r\n"
              "[Compile Options]\r\n-WC,\"\"\r\n\r\n[IN/OF Libraries]\r\nLIB=/a;/b\r\n");
    EXPECT_EQ(get_profile_string("Other Options", "HEADER", "", file_), "No");

    // A null value deletes the key and a null key the whole section; deleting what is not there
    // succeeds too.
    EXPECT_EQ(write_profile_string("Other Options", "ERRORFILE", nullptr, file_), 0u);
    EXPECT_EQ(write_profile_string("Compile Options", nullptr, nullptr, file_), 0u);
    EXPECT_EQ(write_profile_string("Nothing", "here", nullptr, file_), 0u);
    EXPECT_EQ(
        contents(),
        "; keep me\r\n[Other Options]\r\nHEADER=No\r\n\r\n[IN/OF Libraries]\r\nLIB=/a;/b\r\n");
}

// A one-shot program keeps what it read: every read form answers from the
// copy until a write of its own, after which the files are read again.
TEST_F(ProfileTest, KeptProfilesAreReadOnceUntilAWrite) {
    // The destructor switches keeping off even when an assertion leaves the test early, so later
    // tests do not read stale copies.
    struct Keeping {
        Keeping() { keep_profiles_read(true); }
        ~Keeping() { keep_profiles_read(false); }
    } keeping;
    const std::string other = folder_ + "/other.ini";
    // Not there at the first read: nothing is kept of it.
    EXPECT_EQ(get_profile_string("S", "K", "none", other), "none");
    std::ofstream(other, std::ios::binary) << "[S]\nK=here\n";
    EXPECT_EQ(get_profile_string("S", "K", "none", other), "here");

    put("[Other Options]\nHEADER=No\nCOPY=7\n");
    // Joins the answers of the string, buffer, integer, section and key forms, so that one
    // comparison shows whether they all use the same copy.
    auto reads = [&] {
        char buffer[64];
        std::string all = get_profile_string("Other Options", "HEADER", "", file_) + "|";
        get_profile_string("Other Options", "HEADER", "", buffer, sizeof buffer, file_);
        all += std::string(buffer) + "|" +
               std::to_string(get_profile_int("Other Options", "COPY", 0, file_));
        for (const std::string& s : get_profile_section_names(file_)) all += "|" + s;
        for (const std::string& k : get_profile_keys("Other Options", file_)) all += "|" + k;
        return all;
    };
    const std::string first = reads();
    EXPECT_EQ(first, "No|No|7|Other Options|HEADER|COPY");
    put("[Changed]\nHEADER=Yes\n");
    EXPECT_EQ(reads(), first);
    EXPECT_EQ(write_profile_string("Changed", "COPY", "8", file_), 0u);
    // HEADER=Yes was put into the file behind the kept copy, so finding it shows that the write
    // started from the file on disk and not from the copy.
    EXPECT_EQ(get_profile_string("Changed", "HEADER", "", file_), "Yes");
    EXPECT_EQ(get_profile_int("Changed", "COPY", 0, file_), 8);
    // The write dropped the other file's copy too.
    std::ofstream(other, std::ios::binary) << "[S]\nK=changed\n";
    EXPECT_EQ(get_profile_string("S", "K", "none", other), "changed");

    // Switching off ends the use of kept copies: the next read sees a change made without any
    // write call.
    keep_profiles_read(false);
    put("[Changed]\nHEADER=Again\n");
    EXPECT_EQ(get_profile_string("Changed", "HEADER", "", file_), "Again");
}

TEST_F(ProfileTest, RepeatedSectionsAndKeysWithoutValue) {
    put("[S]\nflag\nk=1\n[T]\nt=1\n[s]\nk=2\nonly=here\n");
    EXPECT_EQ(get_profile_string("S", "only", "none", file_), "none");  // the first copy counts
    // A key without '=' gets its value in place.
    EXPECT_EQ(write_profile_string("S", "FLAG", "on", file_), 0u);
    EXPECT_EQ(get_profile_string("S", "flag", "", file_), "on");
    // Deleting the section removes every copy, so no stale copy shows up.
    EXPECT_EQ(write_profile_string(" S ", nullptr, nullptr, file_), 0u);
    // The name is trimmed before it is matched, and both [S] and the later [s] are gone.
    EXPECT_EQ(contents(), "[T]\r\nt=1\r\n");
    EXPECT_EQ(get_profile_string("S", "k", "gone", file_), "gone");
}

TEST_F(ProfileTest, TwoProgramsWritingAtOnceLoseNothing) {
    constexpr int kEach = 30;
    // Both processes change the same file from here on. Their keys differ by prefix, so an update
    // lost between one's read and save would leave fewer than 2 * 30 = 60 keys.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    const std::string who = child == 0 ? "child" : "parent";
    bool ok = true;
    for (int i = 0; i < kEach && ok; ++i)
        ok = write_profile_string("Shared", (who + std::to_string(i)).c_str(), "1", file_) == 0;
    // _exit ends the child without running TearDown, which would remove the scratch folder under
    // the parent, and without going on to the remaining tests.
    if (child == 0) _exit(ok ? 0 : 1);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(ok);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(get_profile_keys("Shared", file_).size(), 2u * kEach);
}

TEST_F(ProfileTest, WriteErrors) {
    put("[S]\nk=old\n");
    EXPECT_EQ(write_profile_string(nullptr, "k", "v", file_), 87u);
    // A line break, a '=' in the key or a ']' in the section name would change how the line reads
    // back, so they are refused before anything is saved.
    EXPECT_EQ(write_profile_string("S", "k", "two\nlines", file_), 87u);
    EXPECT_EQ(write_profile_string("S", "a=b", "v", file_), 87u);
    EXPECT_EQ(write_profile_string("S]", "k", "v", file_), 87u);
    // Keys that would read back as a section header or a comment.
    EXPECT_EQ(write_profile_string("S", "[T", "v", file_), 87u);
    EXPECT_EQ(write_profile_string("S", " ;k", "v", file_), 87u);
    // A save that fails leaves the old file.
    fault::fail_write_after(1);
    EXPECT_EQ(write_profile_string("S", "k", "new", file_), 112u);
    fault::clear();
    // The LF line ends are still there too, so the file was not even rewritten in part.
    EXPECT_EQ(contents(), "[S]\nk=old\n");
    EXPECT_NE(write_profile_string("S", "k", "v", folder_ + "/no/such/folder.ini"), 0u);
    std::vector<std::string> left;
    for (const auto& e : fs::directory_iterator(folder_)) left.push_back(e.path().filename());
    // Neither the refused nor the failed writes leave a temporary or lock file beside the profile.
    EXPECT_EQ(left, std::vector<std::string>{"options.ini"});
}

}  // namespace
