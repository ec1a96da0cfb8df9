// The COBOL-85 corpus through pass 1 and then this pass, with the libraries
// loaded as their callers load them: every program parses without error,
// the table-driven driver reduces exactly as byacc's own parser does, and
// every token of the marked source that carries a text (names, numbers,
// literals, PICTURE strings, comment entries, SQL text) appears exactly once
// in the token stream, in source order; and the token stream of every
// program is the one recorded in corpus_stream_fingerprints.txt.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "analyzer/memory.h"
#include "analyzer/passblock.h"
#include "differential.h"
#include "lalr/tables.h"
#include "pass2/grammar_counts.h"
#include "pass2/lexer.h"
#include "pass2/token.h"
#include "pass2/vocabulary.h"
#include "testsupport/scratch_folder.h"

namespace pass2 {
namespace {

namespace fs = std::filesystem;

// Reads in binary so that CR LF pairs survive. A file that cannot be opened gives an empty string,
// which lets failure messages quote err.txt even when no pass has written it.
std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Binary mode keeps the CR LF line ends that the callers write out themselves; an existing file is
// replaced.
void WriteAll(const fs::path& p, const std::string& text) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << text;
}

// Text of blanks and tabs alone becomes empty. Only the marked-source side is trimmed, so the
// texts in the token stream are expected without leading blanks.
std::string LeftTrim(const std::string& s) {
    size_t i = s.find_first_not_of(" \t");
    return i == std::string::npos ? std::string() : s.substr(i);
}

// The texts of the text-bearing tokens of a marked source, in order; the
// codes of all its tokens go to `codes`.
std::vector<std::string> MarkedTexts(const fs::path& marked, std::vector<int32_t>* codes) {
    // The lexer runs here in the test's own process state, so the steps of a pass start are
    // repeated: a current allocator first, then fresh pools and an empty token free list.
    ana::AreaAllocator area;
    ana::AreaAllocator* previous = ana::CurrentAllocator();
    ana::SetCurrentAllocator(&area);
    std::vector<std::string> texts;
    // The token writer needs a file, but its output is of no interest here; the tokens are
    // inspected directly.
    std::FILE* sink = std::fopen("/dev/null", "w");
    ana::TextResetPool(60);
    ResetCellPools();
    ClearTokenFreeList();
    const KeywordTable* k = GetKeywordTable();
    ResetTokenWriter(sink, k);
    // Uses the same keyword table and phrase list as the vocabulary offers, so folded phrases
    // arrive as one code, as the grammar expects.
    PassTwoLexer* lexer =
        CreateLexer(marked.c_str(), k, BuildPhraseTable(GetKeywordSequenceList()));
    while (Token* t = NextLexerToken(lexer)) {
        codes->push_back(t->code);
        // The text is copied before the token is freed, since FreeToken may reuse its storage.
        if (t->text) texts.push_back(LeftTrim(ana::TextData(t->text)));
        FreeToken(t);
    }
    // The lexer goes before the previous allocator is restored, while the area it was created in
    // is still current.
    DestroyLexer(lexer);
    std::fclose(sink);
    ana::SetCurrentAllocator(previous);
    return texts;
}

// The texts of a token stream (token texts, names of name lists, function
// names) in order; `ordered` is false when a token's first line goes back.
std::vector<std::string> StreamTexts(const std::string& stream, bool* ordered) {
    std::vector<std::string> texts;
    std::istringstream in(stream);
    std::string line;
    long last = -1;
    *ordered = true;
    while (std::getline(in, line)) {
        // Token lines have the form [code ...]; others, such as the closing "end of parsing", are
        // passed over. The empty check has to come first because back() needs a character.
        if (line.empty() || line[0] != '[' || line.back() != ']') continue;
        line.pop_back();
        // Searching from the right finds the position suffix even if the token's text contains the
        // same characters. For [726 {ABC} [l 12]] the line number is 12, and [726 {ABC} remains
        // after the erase.
        size_t pos = line.rfind(" [l ");
        if (pos != std::string::npos) {
            long first = std::atol(line.c_str() + pos + 4);
            // Equal line numbers are fine, as many tokens share a line. A token without a position
            // leaves last unchanged.
            if (first < last) *ordered = false;
            last = first;
            line.erase(pos);
        }
        // Skips the bracket and then the code, with a minus sign allowed because marker codes are
        // negative.
        size_t i = 1;
        while (i < line.size() &&
               (line[i] == '-' || std::isdigit(static_cast<unsigned char>(line[i]))))
            ++i;
        const long code = std::atol(line.c_str() + 1);
        std::string rest = line.substr(i);
        if (code == code::kNameList) {
            // "{ {A}  {B} }"
            for (size_t a = rest.find(" {"); a != std::string::npos; a = rest.find(" {", a + 1)) {
                // For the form above, a is 1 and b is 4, so one character from index 3 gives A.
                // The search resumes at the closing brace and finds B the same way.
                size_t b = rest.find("} ", a + 2);
                if (b == std::string::npos) break;
                texts.push_back(rest.substr(a + 2, b - a - 2));
                a = b;
            }
        } else if (code == code::kFunction) {
            // The four names that are also reserved words come from no text.
            if (rest.rfind("{FUNCTION ", 0) == 0 && rest.back() == '}') {
                // "{FUNCTION " has 10 characters; the closing brace makes the 11 taken off the
                // length.
                std::string name = rest.substr(10, rest.size() - 11);
                if (name != "RANDOM" && name != "RANGE" && name != "SUM" && name != "LENGTH")
                    texts.push_back(name);
            }
        } else if (rest.rfind(" {", 0) == 0 && !rest.empty() && rest.back() == '}') {
            // Drops the leading blank and brace and the closing brace: " {ABC}" has 6 characters,
            // and 3 from index 2 give ABC.
            texts.push_back(rest.substr(2, rest.size() - 3));
        }
    }
    return texts;
}

// FNV-1a, 64 bits: a fingerprint of a token stream.
uint64_t Fingerprint(const std::string& text) {
    uint64_t h = 0xcbf29ce484222325ull;
    // The unsigned char keeps bytes from 0x80 up from being sign-extended before the exclusive or.
    // The product is meant to wrap at 64 bits, which unsigned arithmetic guarantees.
    for (unsigned char c : text) {
        h ^= c;
        h *= 0x100000001b3ull;
    }
    return h;
}

// Replaces every occurrence of `from` by `to`.
std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
    // The search goes on behind the inserted text, so a replacement that contains the searched
    // text is not replaced again. The searched text must not be empty, as it would match at every
    // position.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// The recorded fingerprints of the corpus's token streams: "NAME HEX" lines.
std::map<std::string, std::string> RecordedFingerprints(const fs::path& list) {
    // A list that cannot be read gives an empty map, and each program is then reported as having
    // no recorded fingerprint. If a name occurs twice, the last line counts.
    std::map<std::string, std::string> recorded;
    std::ifstream in(list);
    std::string name, hex;
    while (in >> name >> hex) recorded[name] = hex;
    return recorded;
}

// Sets up a scratch installation for the two pass libraries and loads them from the build folder.
// The folder holds the registry file, the links to the libraries and tables, and later the
// profiles and outputs of the tests.
class CorpusTest : public ::testing::Test {
  protected:
    fs::path dir, bin;
    std::unique_ptr<testsupport::ScratchFolder> scratch_;
    void* pass1 = nullptr;
    void* pass2 = nullptr;

    // A failed assertion or a skip leaves this method early and TearDown still runs, so the
    // handles start as null and are checked there.
    void SetUp() override {
        const char* b = std::getenv("ORVANE_BIN_DIR");
        ASSERT_NE(b, nullptr) << "ORVANE_BIN_DIR is not set";
        bin = b;
        if (!fs::exists(bin / "anapass1.so")) GTEST_SKIP() << "pass 1 is not built";
        scratch_ = std::make_unique<testsupport::ScratchFolder>("pass2_corpus_");
        dir = scratch_->path();
        fs::create_directories(dir / "reg");
        fs::create_directories(dir / "install");
        // Links only the parser tables (names starting with cbtab2) and the four named helper
        // libraries, so the installation holds just what is listed here.
        for (const auto& e : fs::directory_iterator(bin)) {
            std::string n = e.path().filename().string();
            if (n.rfind("cbtab2", 0) == 0 || n == "compopts.so" || n == "formrec.so" ||
                n == "ffdloader.so" || n == "srcconv.so")
                fs::create_symlink(e.path(), dir / "install" / n);
        }
        // Points the product directory at the scratch installation. The file and the environment
        // variable are in place before dlopen, so lookups made while a library loads or runs can
        // already find them.
        WriteAll(dir / "reg" / "HKLM.reg",
                 "REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Vantrel\\ORVANE\\KESTLIB]\r\n"
                 "\"Product_Directory\"=\"" +
                     (dir / "install").string() + "\"\r\n");
        setenv("ORVANE_REGISTRY", (dir / "reg").c_str(), 1);
        // RTLD_NOW makes an unresolved symbol fail here with a dlerror message instead of in the
        // middle of a run. RTLD_LOCAL keeps the symbols of one pass from being used to resolve
        // those of the other.
        pass1 = dlopen((bin / "anapass1.so").c_str(), RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(pass1, nullptr) << dlerror();
        pass2 = dlopen((bin / "anapass2.so").c_str(), RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(pass2, nullptr) << dlerror();
    }

    // The libraries are closed before the scratch folder goes, since their files and outputs are
    // linked or written there.
    void TearDown() override {
        if (pass2) dlclose(pass2);
        if (pass1) dlclose(pass1);
        unsetenv("ORVANE_REGISTRY");
        scratch_.reset();
    }
};

TEST_F(CorpusTest, NistProgramsParseAndKeepEveryTextInOrder) {
    const char* root = std::getenv("ORVANE_SOURCE_DIR");
    fs::path nist = fs::path(root ? root : ".") / ".." / "shared" / "testdata" / "cobol" / "nist";
    if (!fs::exists(nist)) GTEST_SKIP() << "COBOL corpus not found at " << nist;
    fs::path lib = dir / "lib";
    fs::create_directories(lib);
    // Copybooks are linked under their stem with the extension .CBL in the folder that -I names.
    // The targets are made absolute because a relative link would be resolved from the lib folder.
    for (const auto& e : fs::directory_iterator(nist / "copybooks"))
        fs::create_symlink(fs::absolute(e.path()), lib / (e.path().stem().string() + ".CBL"));
    fs::path prof = dir / "prof.ini";
    WriteAll(prof, "[Other Options]\r\nERRORFILE=" + (dir / "err.txt").string() +
                       "\r\n[Compile Options]\r\n-WC,\"SRF(FIX,FIX)\" -I" + lib.string() + "\r\n");
    using Fn = int (*)(ana::AnalyzerPassBlock*);
    auto run1 = reinterpret_cast<Fn>(dlsym(pass1, "PASS1"));
    auto run2 = reinterpret_cast<Fn>(dlsym(pass2, "PASS2"));
    ASSERT_NE(run1, nullptr);
    ASSERT_NE(run2, nullptr);

    std::vector<fs::path> programs;
    for (const auto& e : fs::directory_iterator(nist))
        if (e.path().extension() == ".CBL") programs.push_back(e.path());
    // Directory order is unspecified; sorting gives a stable run order and a stable order in a
    // rewritten fingerprint list.
    std::sort(programs.begin(), programs.end());
    // Without this check an empty folder would let the test pass without looking at a program.
    ASSERT_FALSE(programs.empty());
    lalr::ParserTableSet tables;
    // The expected sizes come from the generated grammar counts, so tables that belong to another
    // grammar do not slip in unnoticed; Missing must then be 0.
    tables.Load(bin.string() + "/", 20,
                {kGrammarRules, kGrammarStates, kGrammarNonterminals, kGrammarTableEntries,
                 kGrammarFinalState});
    ASSERT_EQ(tables.Missing(), 0);
    const std::string profile = prof.string();
    const std::string marked = (dir / "out.msf").string();
    const std::string tokens = (dir / "out.tok").string();
    // The token stream of every program is pinned by its fingerprint, taken
    // with the run's folders replaced by fixed names. A change of the
    // grammar must leave every stream as it is; a deliberate change of the
    // output writes the new list with ORVANE_WRITE_STREAM_FINGERPRINTS=FILE.
    const fs::path fingerprints = fs::path(root ? root : ".") / "analyzer" / "pass2" / "tests" /
                                  "corpus_stream_fingerprints.txt";
    const std::map<std::string, std::string> recorded = RecordedFingerprints(fingerprints);
    const char* rewrite = std::getenv("ORVANE_WRITE_STREAM_FINGERPRINTS");
    std::ofstream written_list;
    if (rewrite) written_list.open(rewrite, std::ios::trunc);
    for (const auto& p : programs) {
        SCOPED_TRACE(p.filename().string());
        // Removes the errors of the previous program so that a failure message shows only those of
        // this one.
        fs::remove(dir / "err.txt");
        const std::string source = p.string();
        // The block stores plain pointers, so the strings behind them have to outlive both runs.
        // Zero initialisation clears the fields that are not set here.
        ana::AnalyzerPassBlock b{};
        b.optionsProfile = profile.c_str();
        b.source = source.c_str();
        b.markedSource = marked.c_str();
        b.tokenStream = tokens.c_str();
        // Pass 1 must succeed first, because it writes the marked source that pass 2 reads. A
        // failure ends the test, as the files would otherwise be those of the previous program.
        ASSERT_EQ(run1(&b), 0) << ReadAll(dir / "err.txt");
        ASSERT_EQ(run2(&b), 0) << ReadAll(dir / "err.txt");
        EXPECT_EQ(b.status, 0u);
        if (b.statusRecord) ana::FreePassStatusRecord(b.statusRecord);
        b.statusRecord = nullptr;
        const std::string stream = ReadAll(tokens);
        // "end of parsing\n" is 15 characters long. On a shorter stream size() - 15 would wrap
        // around and substr would throw.
        ASSERT_GE(stream.size(), 15u);
        EXPECT_EQ(stream.substr(stream.size() - 15), "end of parsing\n");
        char hex[24];
        // The corpus folder is replaced in two spellings, since the path built above contains ".."
        // and its canonical form does not. The hash is padded to 16 digits, which with the final
        // zero fits the 24 characters.
        std::snprintf(hex, sizeof hex, "%016llx",
                      static_cast<unsigned long long>(Fingerprint(ReplaceAll(
                          ReplaceAll(ReplaceAll(stream, lib.string(), "LIB"), nist.string(),
                                     "NIST"),
                          fs::canonical(nist).string(), "NIST"))));
        // A rewriting run still compares with the old list afterwards, so it writes the new values
        // and reports the changed streams as failures too.
        if (written_list.is_open()) written_list << p.filename().string() << " " << hex << "\n";
        auto pinned = recorded.find(p.filename().string());
        if (pinned == recorded.end())
            ADD_FAILURE() << "no fingerprint recorded in " << fingerprints;
        else
            EXPECT_EQ(pinned->second, hex) << "the token stream changed";
        bool ordered = false;
        std::vector<std::string> written = StreamTexts(stream, &ordered);
        EXPECT_TRUE(ordered) << "a token line goes back in the source";
        std::vector<int32_t> codes;
        // Reads the same marked source again with the lexer alone; this gives the texts the stream
        // should hold and the codes for the parser comparison.
        std::vector<std::string> read = MarkedTexts(marked, &codes);
        // The table-driven driver and byacc's parser agree on every reduction.
        ParseRun ours = RunDriver(tables.View(), codes);
        ParseRun reference = RunReference(codes);
        EXPECT_EQ(ours.result, 0);
        EXPECT_EQ(ours.log, reference.log);
        // Compares the common part before the counts, so that a lost or doubled text is reported
        // at the index where the two sides first differ.
        for (size_t i = 0; i < std::min(read.size(), written.size()); ++i) {
            ASSERT_EQ(written[i], read[i]) << "text " << i;
        }
        ASSERT_EQ(written.size(), read.size());
    }
}

// With only the procedure division or only the data division analysed,
// every program still goes through both passes.
TEST_F(CorpusTest, NistProgramsParseInEachAnalysisMode) {
    const char* root = std::getenv("ORVANE_SOURCE_DIR");
    fs::path nist = fs::path(root ? root : ".") / ".." / "shared" / "testdata" / "cobol" / "nist";
    if (!fs::exists(nist)) GTEST_SKIP() << "COBOL corpus not found at " << nist;
    fs::path lib = dir / "lib";
    fs::create_directories(lib);
    for (const auto& e : fs::directory_iterator(nist / "copybooks"))
        fs::create_symlink(fs::absolute(e.path()), lib / (e.path().stem().string() + ".CBL"));
    using Fn = int (*)(ana::AnalyzerPassBlock*);
    auto run1 = reinterpret_cast<Fn>(dlsym(pass1, "PASS1"));
    auto run2 = reinterpret_cast<Fn>(dlsym(pass2, "PASS2"));
    ASSERT_NE(run1, nullptr);
    ASSERT_NE(run2, nullptr);
    const std::string marked = (dir / "out.msf").string();
    const std::string tokens = (dir / "out.tok").string();
    for (const char* mode : {"Proc", "Data"}) {
        fs::path prof = dir / (std::string(mode) + ".ini");
        // Each mode has its own profile, which differs in the ANALYZE line. No ERRORFILE is set,
        // so the message for pass 2 quotes the token stream instead.
        WriteAll(prof, "[Other Options]\r\nANALYZE=" + std::string(mode) +
                           "\r\n[Compile Options]\r\n-WC,\"SRF(FIX,FIX)\" -I" + lib.string() +
                           "\r\n");
        const std::string profile = prof.string();
        for (const auto& e : fs::directory_iterator(nist)) {
            if (e.path().extension() != ".CBL") continue;
            SCOPED_TRACE(std::string(mode) + " " + e.path().filename().string());
            const std::string source = e.path().string();
            ana::AnalyzerPassBlock b{};
            b.optionsProfile = profile.c_str();
            b.source = source.c_str();
            b.markedSource = marked.c_str();
            b.tokenStream = tokens.c_str();
            // Stops the test if pass 1 fails, as pass 2 would then read a marked source left by
            // another program. A failure of pass 2 is only recorded, and the remaining programs
            // still run.
            ASSERT_EQ(run1(&b), 0);
            EXPECT_EQ(run2(&b), 0) << ReadAll(tokens);
            // The record belongs to the caller after the run and is freed for each program, since
            // the block is built anew in the next round.
            if (b.statusRecord) ana::FreePassStatusRecord(b.statusRecord);
        }
    }
}

}  // namespace
}  // namespace pass2
