// Every program of the COBOL-85 corpus goes through pass 1 without an
// error, and the marked source accounts for every line of the program and
// of each library member it copies.
#include <regex>

#include "testsupport/pass1_fixture.h"

namespace {

int LineCount(const fs::path& p) {
    std::string d = ReadAll(p);
    int n = 0;
    for (char c : d) n += c == '\n';
    if (!d.empty() && d.back() != '\n') ++n;
    return n;
}

// Follows the file-change records of a marked source and checks that each
// file ends one past its last line. Returns the faults found.
std::vector<std::string> CheckLines(const std::string& marked, const fs::path& source) {
    struct Open {
        std::string path;
        int line;
    };
    std::vector<Open> stack;
    std::vector<std::string> faults;
    static const std::regex record(R"re(^\.?\n \{file(2?)  "([^"]*)" (-?\d+) )re");
    for (size_t i = 0; i < marked.size();) {
        if (marked[i] == '\n' || (marked[i] == '.' && marked.compare(i, 3, ".\n ") == 0)) {
            std::smatch m;
            std::string window = marked.substr(i, 600);
            if (std::regex_search(window, m, record)) {
                int n = std::stoi(m[3]);
                if (m[1] == "") {
                    stack.push_back({m[2], n});
                } else if (stack.size() > 1) {
                    Open member = stack.back();
                    stack.pop_back();
                    int expect = LineCount(member.path) + 1;
                    if (member.line != expect) {
                        faults.push_back(member.path + " ends at " + std::to_string(member.line) +
                                         ", expected " + std::to_string(expect));
                    }
                    stack.back().line = n;
                }
                i += m.length(0);
                continue;
            }
            if (marked[i] == '\n' && !stack.empty()) ++stack.back().line;
        }
        ++i;
    }
    if (stack.size() != 1) {
        faults.push_back("unbalanced file records");
    } else if (stack[0].line != LineCount(source) + 1) {
        faults.push_back("main source ends at " + std::to_string(stack[0].line) + ", expected " +
                         std::to_string(LineCount(source) + 1));
    }
    return faults;
}

}  // namespace

TEST_F(Pass1Test, LineCheckFindsLostLines) {
    WriteAll(dir / "two.cbl", "A\nB\n");
    EXPECT_TRUE(CheckLines(" \n {file  \"x\" 1 }  A \n B \n", dir / "two.cbl").empty());
    EXPECT_FALSE(CheckLines(" \n {file  \"x\" 1 }  A B \n", dir / "two.cbl").empty());
}

TEST_F(Pass1Test, NistCorpusPassesWithEveryLineAccountedFor) {
    const char* root = std::getenv("ORVANE_SOURCE_DIR");
    fs::path nist = fs::path(root ? root : ".") / ".." / "shared" / "testdata" / "cobol" / "nist";
    if (!fs::exists(nist)) GTEST_SKIP() << "COBOL corpus not found at " << nist;
    // The library search knows the extensions CBL, COB and COBOL: the
    // members are offered under those names.
    fs::path lib = dir / "lib";
    fs::create_directories(lib);
    for (const auto& e : fs::directory_iterator(nist / "copybooks")) {
        fs::create_symlink(fs::absolute(e.path()), lib / (e.path().stem().string() + ".CBL"));
    }
    fs::path prof = Profile("", "-WC,\"SRF(FIX,FIX)\" -I" + lib.string());
    std::vector<fs::path> programs;
    for (const auto& e : fs::directory_iterator(nist)) {
        if (e.path().extension() == ".CBL") programs.push_back(e.path());
    }
    std::sort(programs.begin(), programs.end());
    ASSERT_FALSE(programs.empty());
    for (const auto& p : programs) {
        SCOPED_TRACE(p.filename().string());
        fs::remove(dir / "err.txt");
        PassRun r = Run(p, &prof);
        EXPECT_EQ(r.result, 0);
        EXPECT_EQ(r.status, 0) << r.errors;
        std::vector<std::string> faults = CheckLines(Lf(ReadAll(dir / "out.msf")), p);
        EXPECT_TRUE(faults.empty()) << faults.front();
        EXPECT_FALSE(r.programs.empty());
    }
}
