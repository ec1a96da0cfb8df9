// Record layouts against a real COBOL compiler: passes 1 to 3 run over a
// source as the layout callers run them (libraries loaded by name, one
// session, the query exports), and every item's offset and length must equal
// what GnuCOBOL assigns. GnuCOBOL's symbol listing gives each item's size;
// offsets follow from the sizes with the compiler's rules (items follow each
// other, REDEFINES starts where the redefined item starts, a table takes its
// size times its occurrences, the next item follows the longest of an item
// and its redefinitions).
//
// Justified deviations, handled below:
// - cobc runs in its IBM dialect (-std=ibm) with -flarger-redefines-ok (a
//   REDEFINES may be longer than the item it redefines, which IBM's compiler
//   allows for records and this analyzer at every level): binary items of 2, 4 and 8
//   bytes as this analyzer assigns them (its default packs 1 to 2 digits in
//   one byte), and COMP-3 and the other USAGE extensions known.
// - The listing shows no slack bytes of SYNCHRONIZED items; their offsets are
//   checked against known values instead (the group sizes still compare).
// - cobc lists names that begin with FILLER (FILLER-1A) as FILLER, and lists
//   a record of an SD entry twice; names are compared case-blind.
// - DEBUG-ITEM is the compiler's own special register, not in the source.
#include <functional>

#include "passes_fixture.h"

namespace {


TEST_F(LayoutTest, CorpusRecordsMatchTheCompiler) {
    fs::path lib;
    const fs::path nist = Corpus(&lib);
    if (nist.empty()) GTEST_SKIP() << "COBOL corpus not found";
    const fs::path profile = Profile(lib);
    std::vector<fs::path> programs;
    for (const auto& e : fs::directory_iterator(nist))
        if (e.path().extension() == ".CBL") programs.push_back(e.path());
    std::sort(programs.begin(), programs.end());
    int compared = 0;
    for (const auto& p : programs) compared += Compare(p, profile, fs::absolute(nist / "copybooks"));
    EXPECT_GT(compared, 20000);
}

// The syntax pass writes other streams when only the procedure division or
// only the data division is analysed: every corpus program still parses.
TEST_F(LayoutTest, CorpusParsesInEachAnalysisMode) {
    fs::path lib;
    const fs::path nist = Corpus(&lib);
    if (nist.empty()) GTEST_SKIP() << "COBOL corpus not found";
    for (const char* mode : {"Proc", "Data"}) {
        const fs::path profile = dir / (std::string(mode) + ".ini");
        WriteAll(profile, "[Other Options]\r\nANALYZE=" + std::string(mode) + "\r\nERRORFILE=" +
                              (dir / "err.txt").string() + "\r\n[Compile Options]\r\n-WC,\"SRF(FIX,FIX)\" -I" +
                              lib.string() + "\r\n");
        for (const auto& e : fs::directory_iterator(nist)) {
            if (e.path().extension() != ".CBL") continue;
            SCOPED_TRACE(std::string(mode) + " " + e.path().filename().string());
            AnalyzerRows(e.path(), profile);
        }
    }
}

// Record descriptions for the rules that decide layouts.
TEST_F(LayoutTest, EdgeCaseRecordsMatchTheCompiler) {
    // One entry per line; every name is unique.
    const char* const entries[] = {
        // OCCURS, nested OCCURS, OCCURS DEPENDING ON
        "01 R1.", "05 A1 PIC X(3) OCCURS 4.", "05 B1 OCCURS 3.", "10 C1 PIC 9(2).",
        "10 D1 OCCURS 2.", "15 E1 PIC X.", "15 F1 PIC S9(3) COMP-3.", "05 G1 PIC X.",
        "01 N2 PIC 99.", "01 R2.", "05 H2 PIC X.", "05 T2 OCCURS 1 TO 10 DEPENDING ON N2.",
        "10 I2 PIC X(2).",
        // REDEFINES and RENAMES, level 88, FILLER
        "01 R3.", "05 A3 PIC X(4).", "05 B3 REDEFINES A3 PIC 9(4).", "05 C3.",
        "10 C31 PIC X.", "10 C32 PIC X(3).", "05 D3 REDEFINES C3.", "10 D31 PIC 9(2).",
        "05 FILLER PIC X(5).", "05 E3 PIC X.", "88 E3-ON VALUE 'Y'.",
        "66 RN3 RENAMES A3 THRU C3.",
        // A REDEFINES longer than what it redefines (tables, several
        // redefinitions, at the end of a group, inside a table)
        "01 R9.", "05 K9 PIC XX.", "05 T96.", "10 T96E PIC X(45) OCCURS 6.",
        "05 T99 REDEFINES T96.", "10 T99E PIC X(45) OCCURS 9.", "05 L9 PIC X.",
        "01 R10.", "05 A10 PIC X(10).", "05 B10 REDEFINES A10 PIC X(30).",
        "05 C10 REDEFINES A10 PIC X(20).", "05 D10 PIC X.",
        "01 R11.", "05 G11.", "10 H11 PIC X(2).", "10 I11 REDEFINES H11 PIC X(6).",
        "05 J11 OCCURS 3.", "10 P11 PIC X.", "10 Q11 REDEFINES P11 PIC 9(4).", "05 S11 PIC X.",
        // COMP, COMP-3, COMP-4, BINARY of each digit count
        "01 R4.", "05 B41 PIC S9 COMP.", "05 B44 PIC S9(4) COMP.", "05 B45 PIC S9(5) BINARY.",
        "05 B49 PIC 9(9) COMP-4.", "05 B410 PIC S9(10) COMP.", "05 B418 PIC S9(18) COMP.",
        "05 P41 PIC S9 COMP-3.", "05 P42 PIC 9(2) COMP-3.",
        "05 P47 PIC S9(7)V99 PACKED-DECIMAL.",
        // SIGN forms
        "01 R5.", "05 S51 PIC S9(3) SIGN LEADING SEPARATE.",
        "05 S52 PIC S9(3) SIGN TRAILING SEPARATE.", "05 S53 PIC S9(3) SIGN LEADING.",
        "05 S54 PIC S9(3).",
        // Edited pictures
        "01 R6.", "05 E61 PIC ZZ,ZZ9.99.", "05 E62 PIC +++9.", "05 E63 PIC 9(3)CR.",
        "05 E64 PIC $9(3)+.", "05 E65 PIC XXBXX.", "05 E66 PIC 99/99/99.",
        "05 E67 PIC ***9.99DB.", "05 E68 PIC P(2)9(3).",
        // SYNCHRONIZED on a record and on its first items
        "01 R7 SYNC.", "05 Y71 PIC S9(4) COMP SYNC.", "05 Y72 PIC X.",
        // SYNCHRONIZED items after others: slack bytes before each
        "01 R8.", "05 Z81 PIC X.", "05 Z82 PIC S9(4) COMP SYNC.", "05 Z83 PIC X.",
        "05 Z84 PIC S9(9) COMP SYNC.", "05 Z85 COMP-2 SYNC.",
    };
    std::string text =
        "       IDENTIFICATION DIVISION.\n       PROGRAM-ID. EDGES.\n"
        "       DATA DIVISION.\n       WORKING-STORAGE SECTION.\n";
    for (const char* e : entries)
        text += std::string(e[0] == '0' || e[0] == '6' ? "       " : "           ") + e + "\n";
    text += "       PROCEDURE DIVISION.\n           STOP RUN.\n";
    const fs::path src = dir / "EDGES.CBL";
    WriteAll(src, text);
    std::vector<Row> rows;
    EXPECT_GT(Compare(src, Profile({}), {}, &rows, "Z8"), 50);
    const std::pair<const char*, int> synchronized[] = {
        {"Z81", 0}, {"Z82", 2}, {"Z83", 4}, {"Z84", 8}, {"Z85", 16}};
    for (auto [name, offset] : synchronized) {
        auto r = std::find_if(rows.begin(), rows.end(), [&](const Row& x) { return x.name == name; });
        ASSERT_NE(r, rows.end()) << name;
        EXPECT_EQ(r->offset, offset) << name;
    }
}

// PASS3 on a token stream written here: its status, the error list and
// the dump.
class EntryTest : public LayoutTest {
  protected:
    uint32_t session = 0, root = 0;
    void SetUp() override {
        LayoutTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_EQ(Sym<int32_t (*)(uint32_t*, uint32_t*)>(2, "InitializeAnalyzer")(&session, &root), 0);
    }
    void TearDown() override {
        if (session) Sym<void (*)(uint32_t)>(2, "TerminateAnalyzer")(session);
        LayoutTest::TearDown();
    }
    // Runs PASS3 over `tokens` for `source` with the options given.
    int Run(const std::string& source, const std::string& tokens, const std::string& options,
            ana::PassStatusRecord* status = nullptr, void** result = nullptr) {
        WriteAll(dir / "t.tok", tokens);
        WriteAll(dir / "o.ini", "[Other Options]\r\n" + options);
        const std::string prof = (dir / "o.ini").string(), tok = (dir / "t.tok").string();
        ana::AnalyzerPassBlock b{};
        b.context = session;
        b.root = root;
        b.optionsProfile = prof.c_str();
        b.source = source.c_str();
        b.tokenStream = tok.c_str();
        b.statusRecord = status;
        void* r = nullptr;
        const int rc = Sym<int32_t (*)(void**, ana::AnalyzerPassBlock*)>(2, "PASS3")(&r, &b);
        lastStatus = b.status;
        lastErrorLine = b.errorLine;
        if (result) *result = r;
        return rc;
    }
    uint16_t lastStatus = 0;
    int32_t lastErrorLine = 0;
};

const char* const kProgram =
    "->  2  1  \"STDINPUT\"  2  \"\"  1\n"
    "[724 [l 2 2]]\n[425]\n[355]\n[729]\n[727 [l 3 3]]\n[515]\n[729]\n[726 {P}]\n[729]\n"
    "[724 [l 4 4]]\n[327]\n[355]\n[729]\n[725 [l 5 5]]\n[629]\n[557]\n[729]\n"
    "[687 {01} [l 6 6]]\n[726 {R}]\n[502]\n[728 {X(2)}]\n[729]\n[736]\n[729]\nend of parsing\n";

TEST_F(EntryTest, SameSourceTwiceKeepsTheFirstModule) {
    const std::string err = (dir / "err.txt").string();
    void* first = nullptr;
    ASSERT_EQ(Run("A.CBL", kProgram, "ERRORFILE=" + err + "\r\n", nullptr, &first), 0);
    EXPECT_EQ(lastStatus, 0);
    EXPECT_EQ(Run("A.CBL", kProgram, "ERRORFILE=" + err + "\r\n"), 1);
    EXPECT_EQ(lastStatus, 3);
    EXPECT_NE(ReadAll(err).find("A.CBL (0): Cannot analyze the same source file again."),
              std::string::npos);
    auto* p = reinterpret_cast<PROGRAMINFO*>(Sym<uintptr_t (*)(void*)>(2, "GetProgInModule")(first));
    ASSERT_GT(reinterpret_cast<uintptr_t>(p), 1u);
    EXPECT_STREQ(p->name, "P");
}

TEST_F(EntryTest, SyntaxErrorsAreListedAndTheModuleRemoved) {
    const std::string err = (dir / "err.txt").string();
    std::string bad = kProgram;
    bad.replace(bad.find("[726 {R}]"), 9, "[688 {'Q'}]");
    // Every error up to the hundredth is listed: each entry fails on its own.
    std::string many = kProgram;
    std::string entries;
    for (int i = 0; i < 150; ++i)
        entries += "[687 {05}]\n[726 {F}]\n[502]\n[728 {X}]\n[688 {'Q'}]\n[729]\n";
    many.insert(many.find("[736]"), entries);
    EXPECT_EQ(Run("B.CBL", bad, "ERRORFILE=" + err + "\r\n"), 1);
    EXPECT_EQ(lastStatus, 3);
    // The error line is the source's line of the failing token, as pass 2's.
    EXPECT_EQ(lastErrorLine, 5);
    std::string list = ReadAll(err);
    EXPECT_EQ(list.rfind("Parlenta V40L10  B.CBL  ", 0), 0u) << list;
    EXPECT_NE(list.find("B.CBL (5): Cannot analyze the syntax. (word : 'Q')"), std::string::npos) << list;
    // The word is listed as the source holds it: a tilde, a brace and a
    // double-byte character whose second byte is a tilde.
    std::string marks = kProgram;
    marks.replace(marks.find("[726 {R}]"), 9, "[688 {'A~VB~S\x81~V1'}]");
    std::filesystem::remove(err);
    EXPECT_EQ(Run("D.CBL", marks, "ERRORFILE=" + err + "\r\n"), 1);
    EXPECT_NE(ReadAll(err).find("D.CBL (5): Cannot analyze the syntax. (word : 'A~B{\x81~1')"),
              std::string::npos)
        << ReadAll(err);
    // The module went with the failure: the source analyses again.
    EXPECT_EQ(Run("B.CBL", kProgram, ""), 0);
    std::filesystem::remove(err);
    EXPECT_EQ(Run("C.CBL", many, "ERRORFILE=" + err + "\r\nHEADER=No\r\n"), 1);
    list = ReadAll(err);
    EXPECT_EQ(std::count(list.begin(), list.end(), '\n'), 100) << list.substr(0, 300);
    EXPECT_EQ(list.find("Parlenta"), std::string::npos);
    // The old interface writes no list; a list begun by an earlier pass gets
    // no second header.
    std::filesystem::remove(err);
    EXPECT_EQ(Run("D.CBL", bad, "ERRORFILE=" + err + "\r\nPARSERLEVEL=V10L10A\r\n"), 1);
    EXPECT_FALSE(std::filesystem::exists(err));
    ana::PassStatusRecord status{};
    status.errorListWritten = 1;
    EXPECT_EQ(Run("E.CBL", bad, "ERRORFILE=" + err + "\r\n", &status), 1);
    EXPECT_EQ(ReadAll(err).find("Parlenta"), std::string::npos);
}

TEST_F(EntryTest, AnUnreadableTokenStreamFailsTheCallOnly) {
    ana::AnalyzerPassBlock b{};
    b.context = session;
    b.root = root;
    b.source = "H.CBL";
    b.tokenStream = "/nonexistent/folder/t.tok";
    void* result = nullptr;
    EXPECT_EQ(Sym<int32_t (*)(void**, ana::AnalyzerPassBlock*)>(2, "PASS3")(&result, &b), 1);
    EXPECT_NE(b.status, 0);
    EXPECT_EQ(result, nullptr);
    // The session goes on: the same source analyses once its stream exists.
    EXPECT_EQ(Run("H.CBL", kProgram, ""), 0);
}

// Each KEY phrase of an OCCURS is one KEYDATA, in order; a phrase that
// names an item the program lacks gives none.
TEST_F(EntryTest, OccursReportsEveryKeyAndIndexName) {
    std::string program = kProgram;
    program.insert(program.find("[736]"),
                   "[687 {05} [l 7 7]]\n[726 {T}]\n[483]\n[687 {10}]\n[604]\n"
                   "[277]\n[445]\n[-3{ {K1} }]\n[344]\n[445]\n[-3{ {K2} }]\n"
                   "[277]\n[445]\n[-3{ {K2} }]\n[-3{ {K9} }]\n"
                   "[429]\n[289]\n[726 {I1}]\n[726 {I2}]\n[729]\n"
                   "[687 {10} [l 8 8]]\n[726 {K1}]\n[502]\n[728 {X}]\n[729]\n"
                   "[687 {10} [l 9 9]]\n[726 {K2}]\n[502]\n[728 {X}]\n[729]\n");
    program.replace(program.find("[502]\n[728 {X(2)}]\n"), 19, "");
    void* result = nullptr;
    ASSERT_EQ(Run("I.CBL", program, "", nullptr, &result), 0);
    auto q = [&](const char* name) { return Sym<uintptr_t (*)(void*)>(2, name); };
    auto* p = reinterpret_cast<PROGRAMINFO*>(q("GetProgInModule")(result));
    auto* r = reinterpret_cast<ITEMINFO*>(q("GetDefineRecInProg")(p));
    auto* t = reinterpret_cast<ITEMINFO*>(q("GetChildLevel")(r));
    ASSERT_GT(reinterpret_cast<uintptr_t>(t), 1u);
    ASSERT_STREQ(t->name, "T");
    auto* o = reinterpret_cast<OCCURSDATA*>(q("GetOccurs")(t));
    ASSERT_GT(reinterpret_cast<uintptr_t>(o), 1u);
    EXPECT_EQ(o->minimum, 0);
    EXPECT_EQ(o->maximum, 10);
    EXPECT_EQ(o->dependingOn, nullptr);
    ASSERT_NE(o->keys, nullptr);
    EXPECT_EQ(o->keys->direction, 1);
    EXPECT_STREQ(o->keys->keys->name, "K1");
    ASSERT_NE(o->keys->next, nullptr);
    EXPECT_EQ(o->keys->next->direction, 2);
    EXPECT_STREQ(o->keys->next->keys->name, "K2");
    // A KEY phrase that names an item the program lacks (K9) reports no keys.
    EXPECT_EQ(o->keys->next->next, nullptr);
    ASSERT_NE(o->indexNames, nullptr);
    EXPECT_STREQ(o->indexNames->name, "I1");
    ASSERT_NE(o->indexNames->next, nullptr);
    EXPECT_STREQ(o->indexNames->next->name, "I2");
    Sym<void (*)(OCCURSDATA*)>(2, "DeleteOCCURSDATA")(o);
    // T occurs 10 times: R is 20 bytes long, T 2 (one occurrence).
    EXPECT_EQ(Sym<uint32_t (*)(void*)>(2, "GetLength")(r), 20u);
    EXPECT_EQ(Sym<uint32_t (*)(void*)>(2, "GetLength")(t), 2u);
}

// Damaged token streams (lines dropped, repeated, swapped or cut, tokens
// with odd codes) fail cleanly or parse; nothing crashes or reads astray.
TEST_F(EntryTest, DamagedTokenStreamsFailCleanly) {
    std::string base = kProgram;
    base.insert(base.find("[736]"),
                "[687 {05} [l 7 7]]\n[726 {T}]\n[483]\n[687 {3}]\n[429]\n[289]\n[726 {I}]\n[729]\n"
                "[687 {10}]\n[726 {U}]\n[502]\n[728 {S9(3)}]\n[310]\n[623]\n[687 {0}]\n[729]\n"
                "[724 [l 9 9]]\n[510]\n[355]\n[729]\n[727]\n[726 {P1}]\n[729]\n[466]\n"
                "[-3{ {T}  {R} }]\n[605]\n[-3{ {U} }]\n[729]\n");
    std::vector<std::string> lines;
    std::istringstream in(base);
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    unsigned seed = 12345;
    auto next = [&]() { return seed = seed * 1103515245u + 12345u, (seed >> 16) & 0x7FFF; };
    const char* odd[] = {"[-999]", "[0]", "[899 {x}]", "[-3{ {A}", "[-3{}]", "[687]", "[726 {~S~U~~}]",
                         "[729 [l 99999999999 -5]]", "->  x", "[", "[-16{FUNCTION LENGTH}]"};
    for (int round = 0; round < 300; ++round) {
        std::vector<std::string> m = lines;
        for (int k = 1 + static_cast<int>(next() % 3); k > 0 && !m.empty(); --k) {
            const size_t at = next() % m.size();
            switch (next() % 5) {
                case 0: m.erase(m.begin() + static_cast<long>(at)); break;
                case 1: m.insert(m.begin() + static_cast<long>(at), m[at]); break;
                case 2: std::swap(m[at], m[next() % m.size()]); break;
                case 3: m[at] = m[at].substr(0, next() % (m[at].size() + 1)); break;
                default: m[at] = odd[next() % std::size(odd)];
            }
        }
        std::string text;
        for (const auto& l : m) text += l + "\n";
        const int rc = Run("M" + std::to_string(round) + ".CBL", text, "");
        ASSERT_TRUE(rc == 0 || rc == 1) << text;
        if (rc == 1) {
            EXPECT_NE(lastStatus, 0);
        }
    }
}

TEST_F(EntryTest, FiftySessionsAtMost) {
    auto init = Sym<int32_t (*)(uint32_t*, uint32_t*)>(2, "InitializeAnalyzer");
    auto term = Sym<void (*)(uint32_t)>(2, "TerminateAnalyzer");
    std::vector<uint32_t> open;
    for (int i = 1; i < 50; ++i) {
        uint32_t s = 0, r = 0;
        ASSERT_EQ(init(&s, &r), 0) << i;
        open.push_back(s);
    }
    uint32_t s = 0, r = 0;
    EXPECT_EQ(init(&s, &r), 1);
    // The limit is checked first: a missing parser table changes nothing then.
    fs::remove(dir / "install" / "cbtab25.tbl");
    EXPECT_EQ(init(&s, &r), 1);
    fs::create_symlink(bin / "cbtab25.tbl", dir / "install" / "cbtab25.tbl");
    // The fixture's session still analyses; after one is closed a new one opens.
    EXPECT_EQ(Run("S.CBL", kProgram, ""), 0);
    term(open[10]);
    EXPECT_EQ(init(&s, &r), 0);
    open[10] = s;
    for (uint32_t o : open) term(o);
    EXPECT_EQ(Run("T.CBL", kProgram, ""), 0);
}

// A parser table of either pass missing from the installation: no session
// (2, nothing set); back in place, sessions open again.
TEST_F(EntryTest, MissingParserTableOpensNoSession) {
    auto init = Sym<int32_t (*)(uint32_t*, uint32_t*)>(2, "InitializeAnalyzer");
    auto term = Sym<void (*)(uint32_t)>(2, "TerminateAnalyzer");
    for (const char* table : {"cbtab20.tbl", "cbtab25.tbl", "cbtab30.tbl", "cbtab38.tbl"}) {
        SCOPED_TRACE(table);
        const fs::path link = dir / "install" / table;
        fs::remove(link);
        uint32_t s = 0, r = 0;
        EXPECT_EQ(init(&s, &r), 2);
        EXPECT_EQ(s, 0u);
        EXPECT_EQ(r, 0u);
        fs::create_symlink(bin / table, link);
        ASSERT_EQ(init(&s, &r), 0);
        EXPECT_NE(s, 0u);
        term(s);
    }
}

// The install folder is looked up in 150 bytes: a value without its final
// separator must leave room for it and a byte to spare. Relative values of
// exact lengths, read from the fixture's folder.
TEST_F(EntryTest, InstallFolderLeavesRoomForItsSeparator) {
    auto init = Sym<int32_t (*)(uint32_t*, uint32_t*)>(2, "InitializeAnalyzer");
    auto term = Sym<void (*)(uint32_t)>(2, "TerminateAnalyzer");
    fs::create_directory_symlink("install", dir / "xinstall");
    const fs::path home = fs::current_path();
    fs::current_path(dir);
    std::string dots;
    for (int i = 0; i < 70; ++i) dots += "./";
    const std::pair<std::string, int32_t> cases[] = {
        {dots + "install", 0},    // 147 characters: 147 + 2 < 150
        {dots + "xinstall", 1},   // 148 characters: no room to spare
        {dots + "xinstall/", 0},  // 149 with its separator: nothing to add
    };
    for (const auto& [value, expected] : cases) {
        SCOPED_TRACE(value.size());
        WriteAll(dir / "reg" / "HKLM.reg",
                 "REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Vantrel\\ORVANE\\KESTLIB]\r\n"
                 "\"Product_Directory\"=\"" + value + "\"\r\n");
        uint32_t s = 0, r = 0;
        EXPECT_EQ(init(&s, &r), expected);
        if (s) term(s);
    }
    fs::current_path(home);
}

TEST_F(EntryTest, MessageBoxesOfTheCallers) {
    plat::ScriptedMessagePresenter presenter;
    plat::ScopedMessagePresenter scope(&presenter);
    Sym<int32_t (*)(void*, const char*, uint32_t, int32_t)>(2, "PARSERMessageBox")(nullptr, nullptr, 0, 16);
    Sym<int32_t (*)(void*, const char*, uint32_t, int32_t)>(2, "PARSERMessageBox")(nullptr, "C", 16, 18);
    Sym<int32_t (*)(void*, const char*, uint16_t)>(2, "EXAPIMessageBoxByPtr")(nullptr, "C", 1);
    const auto shown = presenter.shown();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(plat::to_utf8(shown[0].text), "ﾌｧｲﾙ定義体解析に必要なﾓｼﾞｭｰﾙがありません。");
    EXPECT_EQ(plat::to_utf8(shown[0].caption), "COBOL Toolyard ｱﾅﾗｲｻﾞ");
    EXPECT_EQ(shown[0].style, 48u);
    EXPECT_EQ(plat::to_utf8(shown[1].text), "解析処理中に予期しないｴﾗｰを検出しました。");
    EXPECT_EQ(plat::to_utf8(shown[2].text), "解析情報取得中にﾒﾓﾘ不足が発生しました。");
}

TEST_F(EntryTest, DumpHoldsTheLastSourcesTree) {
    const std::string dump = (dir / "tree.txt").string();
    ASSERT_EQ(Run("F.CBL", kProgram, "DEEPPRINT=" + dump + "\r\n"), 0);
    std::string other = kProgram;
    other.replace(other.find("{R}"), 3, "{SECOND}");
    ASSERT_EQ(Run("G.CBL", other, "DEEPPRINT=" + dump + "\r\n"), 0);
    const std::string text = ReadAll(dump);
    EXPECT_NE(text.find("                    ITEM:{ {SECOND} }\r\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("{R}"), std::string::npos);
    EXPECT_EQ(text.rfind("Node:NodeId_program_dummy\r\n  Node:NodeId_program_header\r\n", 0), 0u);
    // Every line ends in CR LF.
    for (size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 1))
        ASSERT_EQ(text[at - 1], '\r') << at;
}

// The program and record-list queries the layout callers walk with.
TEST_F(LayoutTest, ProgramAndRecordListQueries) {
    const std::string text =
        "       IDENTIFICATION DIVISION.\n"
        "       PROGRAM-ID. LISTS IS INITIAL.\n"
        "       DATA DIVISION.\n"
        "       WORKING-STORAGE SECTION.\n"
        "       77  W PIC X.\n"
        "       01  R.\n"
        "           05 A.\n"
        "              10 A1 PIC X.\n"
        "           05 B REDEFINES A.\n"
        "              10 B1 PIC X.\n"
        "           05 C PIC X.\n"
        "              88 C-ON VALUE 'Y'.\n"
        "       LINKAGE SECTION.\n"
        "       01  L PIC X.\n"
        "       PROCEDURE DIVISION USING L.\n"
        "           STOP RUN.\n";
    ana::AnalyzerPassBlock b{};
    void* result = nullptr;
    ASSERT_NO_FATAL_FAILURE(RunProgram("LISTS", text, &b, &result));
    auto q = [&](const char* name) { return Sym<uintptr_t (*)(void*)>(2, name); };
    auto names = [](uintptr_t list) { return Names<ITEMINFO>(list); };
    auto* program = reinterpret_cast<PROGRAMINFO*>(q("GetProgInModule")(result));
    ASSERT_GT(reinterpret_cast<uintptr_t>(program), 1u);
    EXPECT_STREQ(program->name, "LISTS");
    EXPECT_EQ(program->nameForm, 1);
    EXPECT_EQ(program->nesting, 1);
    EXPECT_EQ(program->attributes, 1);
    EXPECT_EQ(program->usingFlag, 0);
    EXPECT_EQ(program->line, 2);  // a line of the pass-1 work file (its first line is a marker)
    EXPECT_EQ(program->next, nullptr);
    EXPECT_EQ(names(q("GetDefineRecInProg")(program)), "R L");
    EXPECT_EQ(names(q("GetDefineItemInProg")(program)), "W R L");
    auto* r = reinterpret_cast<ITEMINFO*>(q("GetDefineRecInProg")(program));
    EXPECT_EQ(names(q("GetChildLevel")(r)), "A B C");
    EXPECT_EQ(names(q("GetChildItem")(r)), "A C");
    EXPECT_EQ(q("GetParentItem")(r), 0u);
    auto* a = reinterpret_cast<ITEMINFO*>(q("GetChildLevel")(r));
    auto* a1 = reinterpret_cast<ITEMINFO*>(q("GetNextItem")(a));
    EXPECT_STREQ(a1->name, "A1");
    EXPECT_EQ(names(q("GetParentItem")(a1)), "A");
    auto* c = reinterpret_cast<ITEMINFO*>(q("GetNextItem")(a1));
    ASSERT_GT(reinterpret_cast<uintptr_t>(c), 1u);
    EXPECT_STREQ(c->name, "C");
    EXPECT_EQ(q("GetNextItem")(c), 0u);
    EXPECT_EQ(Sym<int32_t (*)(void*)>(2, "GetLevelNo")(c), 5);
    Sym<void (*)(uint32_t)>(2, "TerminateAnalyzer")(b.context);
}

// VALUE, PICTURE, RENAMES and the displacement in the parent.
TEST_F(LayoutTest, ItemValuesPicturesAndRenames) {
    const std::string text =
        "       IDENTIFICATION DIVISION.\n"
        "       PROGRAM-ID. VALS.\n"
        "       DATA DIVISION.\n"
        "       WORKING-STORAGE SECTION.\n"
        "       01  R.\n"
        "           05 A PIC X(4) VALUE 'AB'.\n"
        "           05 B PIC 9(3).\n"
        "              88 B-OK VALUE 1 THRU 5 9.\n"
        "           05 C PIC X VALUE ALL 'X'.\n"
        "           05 D PIC X VALUE SPACE.\n"
        "           05 E PIC S9(3) VALUE -12.\n"
        "       66  RN RENAMES A THRU C.\n"
        "       01 R6.\n           05 A6 PIC X(1000).\n"
        "           05 B6 PIC X(2147483000).\n"
        "       66 N6 RENAMES A6 THRU B6.\n"
        "       PROCEDURE DIVISION.\n"
        "           STOP RUN.\n";
    ana::AnalyzerPassBlock b{};
    void* result = nullptr;
    ASSERT_NO_FATAL_FAILURE(RunProgram("VALS", text, &b, &result));
    auto q = [&](const char* name) { return Sym<uintptr_t (*)(void*)>(2, name); };
    auto* program = reinterpret_cast<PROGRAMINFO*>(q("GetProgInModule")(result));
    auto* r = reinterpret_cast<ITEMINFO*>(q("GetDefineRecInProg")(program));
    auto* a = reinterpret_cast<ITEMINFO*>(q("GetChildLevel")(r));
    ASSERT_GT(reinterpret_cast<uintptr_t>(a), 1u);
    ITEMINFO* bItem = a->next;
    ITEMINFO* c = bItem->next;
    ITEMINFO* d = c->next;
    ITEMINFO* e = d->next;
    auto value = [&](ITEMINFO* item) {
        std::string out;
        uintptr_t v = q("GetValue")(item);
        for (auto* l = v > 1 ? reinterpret_cast<LITERALDATA*>(v) : nullptr; l; l = l->next) {
            out += std::string(out.empty() ? "" : ";") + (l->value ? l->value : "-");
            if (l->thruValue) out += std::string("..") + l->thruValue;
        }
        return out;
    };
    EXPECT_EQ(value(a), "'AB'");
    EXPECT_EQ(value(c), "ALL 'X'");
    EXPECT_EQ(value(d), "SPACE");
    EXPECT_EQ(value(e), "-12");
    EXPECT_EQ(value(bItem), "");
    auto* okList = reinterpret_cast<ITEMINFO*>(q("GetNextItem")(a));  // B (88 passed over)
    ASSERT_STREQ(okList->name, "B");
    EXPECT_STREQ(reinterpret_cast<const char*>(q("GetPictureData")(e)), "S9(3)");
    EXPECT_EQ(q("GetPictureData")(r), 0u);
    auto* disp = reinterpret_cast<DISPDATA*>(q("GetDisplacementOfParent")(c));
    EXPECT_EQ(disp->byteOffset, 7);
    disp = reinterpret_cast<DISPDATA*>(q("GetDisplacementOfParent")(a));
    EXPECT_EQ(disp->byteOffset, 0);
    disp = reinterpret_cast<DISPDATA*>(q("GetDisplacementOfParent")(r));
    EXPECT_EQ(disp->byteOffset, 0);
    // RN covers A to C; A, B and C are renamed by it.
    uintptr_t by = q("GetRenameBy")(bItem);
    ASSERT_GT(by, 1u);
    auto* rn = reinterpret_cast<ITEMINFO*>(by);
    EXPECT_STREQ(rn->name, "RN");
    uintptr_t of = q("GetRenameOf")(rn);
    ASSERT_GT(of, 1u);
    EXPECT_STREQ(reinterpret_cast<ITEMINFO*>(of)->name, "A");
    EXPECT_STREQ(reinterpret_cast<ITEMINFO*>(of)->next->name, "C");
    EXPECT_EQ(Sym<uint32_t (*)(void*)>(2, "GetLength")(rn), 8u);
    EXPECT_EQ(q("GetRenameBy")(e), 0u);
    // A range that ends past what a 32-bit length holds has no known length.
    ASSERT_NE(r->next, nullptr);
    auto* a6 = reinterpret_cast<ITEMINFO*>(q("GetChildLevel")(r->next));
    ASSERT_GT(reinterpret_cast<uintptr_t>(a6), 1u);
    by = q("GetRenameBy")(a6);
    ASSERT_GT(by, 1u);
    EXPECT_STREQ(reinterpret_cast<ITEMINFO*>(by)->name, "N6");
    EXPECT_EQ(Sym<int32_t (*)(void*)>(2, "GetLength")(reinterpret_cast<ITEMINFO*>(by)), -1);
    Sym<void (*)(uint32_t)>(2, "TerminateAnalyzer")(b.context);
}

// VALUE clauses that name SYMBOLIC CONSTANT values of the program or of a
// program that contains it.
TEST_F(LayoutTest, SymbolicConstantValues) {
    const std::string text =
        "       IDENTIFICATION DIVISION.\n"
        "       PROGRAM-ID. SYMS.\n"
        "       ENVIRONMENT DIVISION.\n"
        "       CONFIGURATION SECTION.\n"
        "       SPECIAL-NAMES.\n"
        "           CONSOLE IS CRT\n"
        "           SYMBOLIC CONSTANT N1 IS 10 N2 \"AB\"\n"
        "           SYMBOLIC CHARACTERS BEL IS 8.\n"
        "       DATA DIVISION.\n"
        "       WORKING-STORAGE SECTION.\n"
        "       01 A PIC 99 VALUE N1.\n"
        "       01 B PIC XX VALUE N2.\n"
        "       01 C PIC 99 VALUE NX.\n"
        "          88 D VALUE 1 THRU N1.\n"
        "       01 T.\n"
        "          05 F OCCURS N1 TIMES PIC X.\n"
        "          05 G OCCURS 1 TO NX TIMES DEPENDING ON A PIC X.\n"
        "       PROCEDURE DIVISION.\n"
        "           STOP RUN.\n"
        "       IDENTIFICATION DIVISION.\n"
        "       PROGRAM-ID. INNER.\n"
        "       DATA DIVISION.\n"
        "       WORKING-STORAGE SECTION.\n"
        "       01 E PIC 99 VALUE N1.\n"
        "       01 U.\n"
        "          05 H OCCURS 2 TO N1 TIMES DEPENDING ON E PIC X.\n"
        "       PROCEDURE DIVISION.\n"
        "           EXIT PROGRAM.\n"
        "       END PROGRAM INNER.\n"
        "       END PROGRAM SYMS.\n";
    ana::AnalyzerPassBlock b{};
    void* result = nullptr;
    ASSERT_NO_FATAL_FAILURE(RunProgram("SYMS", text, &b, &result));
    auto q = [&](const char* name) { return Sym<uintptr_t (*)(void*)>(2, name); };
    auto* outer = reinterpret_cast<PROGRAMINFO*>(q("GetProgInModule")(result));
    ASSERT_GT(reinterpret_cast<uintptr_t>(outer), 1u);
    auto* inner = reinterpret_cast<PROGRAMINFO*>(q("GetInternalProg")(outer));
    ASSERT_GT(reinterpret_cast<uintptr_t>(inner), 1u);
    std::map<std::string, ITEMINFO*> item;
    for (PROGRAMINFO* p : {outer, inner}) {
        uintptr_t all = q("GetDefineItemInProg")(p);
        for (auto* i = all > 1 ? reinterpret_cast<ITEMINFO*>(all) : nullptr; i; i = i->next) item[i->name] = i;
    }
    ASSERT_TRUE(item.count("C"));
    uintptr_t conditions = q("GetConditionName")(item["C"]);
    ASSERT_GT(conditions, 1u);
    item["D"] = reinterpret_cast<ITEMINFO*>(conditions);
    // "value(name)" per record, a range as "first..thru".
    auto value = [&](ITEMINFO* i) {
        std::string out;
        uintptr_t v = q("GetValue")(i);
        auto one = [](const char* value, const char* name) {
            return std::string(value ? value : "-") + "(" + (name ? name : "") + ")";
        };
        for (auto* l = v > 1 ? reinterpret_cast<LITERALDATA*>(v) : nullptr; l; l = l->next) {
            out += std::string(out.empty() ? "" : ";") + one(l->value, l->name);
            if (l->thruValue || l->thruName) out += ".." + one(l->thruValue, l->thruName);
        }
        return out;
    };
    const struct {
        const char* item;
        const char* values;
    } cases[] = {
        {"A", "10(N1)"},
        {"B", "\"AB\"(N2)"},
        {"C", "-(NX)"},  // not a symbolic constant: the name alone
        {"D", "1()..10(N1)"},
        {"E", "10(N1)"},  // from the containing program
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        ASSERT_TRUE(item.count(c.item));
        EXPECT_EQ(value(item[c.item]), c.values);
    }
    // OCCURS counts given by names: a constant's value (also from the
    // containing program); any other name counts 0.
    auto occurs = [&](ITEMINFO* i) {
        uintptr_t o = q("GetOccurs")(i);
        if (o <= 1) return std::string("none");
        auto* d = reinterpret_cast<OCCURSDATA*>(o);
        std::string out = std::to_string(d->minimum) + "(" + (d->minimumName ? d->minimumName : "") + ")" +
                          std::to_string(d->maximum) + "(" + (d->maximumName ? d->maximumName : "") + ")";
        if (d->dependingOn) out += " " + std::string(d->dependingOn->name);
        Sym<void (*)(OCCURSDATA*)>(2, "DeleteOCCURSDATA")(d);
        return out;
    };
    std::vector<std::string> counts;
    for (const char* record : {"T", "U"}) {
        ASSERT_TRUE(item.count(record));
        uintptr_t c = q("GetChildLevel")(item[record]);
        for (auto* i = c > 1 ? reinterpret_cast<ITEMINFO*>(c) : nullptr; i; i = i->next)
            counts.push_back(std::string(i->name) + ":" + occurs(i));
    }
    EXPECT_EQ(counts, (std::vector<std::string>{"F:0()10(N1)", "G:1()0(NX) A", "H:2()10(N1) E"}));
    // The layouts count a table whose count is a constant's name; a range
    // to another name counts its lower bound (F 10 bytes, G 1).
    auto length = Sym<uint32_t (*)(ITEMINFO*)>(2, "GetLength");
    EXPECT_EQ(length(item["T"]), 11u);
    EXPECT_EQ(length(item["U"]), 10u);
    Sym<void (*)(uint32_t)>(2, "TerminateAnalyzer")(b.context);
}

// Data classes, lengths and numeric attributes of single items.
TEST_F(LayoutTest, ClassesLengthsAndNumericAttributes) {
    struct Case {
        const char* entry;
        int dataClass, length, total, integer, fraction, flags;
    };
    const Case cases[] = {
        {"PIC X(10).", 2, 10, -1, -1, -1, -1},
        {"PIC A(3).", 1, 3, -1, -1, -1, -1},
        {"PIC XXBXX.", 3, 5, -1, -1, -1, -1},
        {"PIC N(4).", 4, 8, -1, -1, -1, -1},
        {"PIC S9(5)V99.", 10, 7, 7, 5, 2, 0x60},
        {"PIC S9(5)V99 COMP-3.", 11, 4, 7, 5, 2, 0x60},
        {"PIC S9(5)V99 COMP.", 12, 4, 7, 5, 2, 0x60},
        {"PIC S9(5)V99 COMP-5.", 19, 4, 7, 5, 2, 0x60},
        {"PIC 9(19).", -1, -1, -1, -1, -1, -1},
        {"PIC 9(3) BLANK WHEN ZERO.", 16, 3, 3, 3, 0, 0},
        {"PIC ZZ9.99.", 16, 6, 6, 3, 2, 0x41},
        {"PIC +9(3)CR.", -1, -1, -1, -1, -1, -1},
        {"PIC +9.9(5)E+99.", 13, 12, 6, 1, 5, 0x41},
        {"PIC P(2)9(3).", 10, 3, 3, 0, 5, 0x40},
        {"PIC 9(3)P(2).", 10, 3, 3, 5, 0, 0},
        {"PIC S9(3) SIGN LEADING SEPARATE.", 10, 4, 3, 3, 0, 0x38},
        {"PIC 9(3) SIGN LEADING SEPARATE.", 10, 3, 3, 3, 0, 0},
        {"COMP-1.", 14, 4, 8, 0, 8, 0x47},
        {"COMP-2.", 15, 8, 17, 0, 17, 0x47},
        {"USAGE POINTER.", 6, 4, -1, -1, -1, -1},
        {"USAGE INDEX.", 9, 4, -1, -1, -1, -1},
        {"PIC 1(8) USAGE BIT.", 7, 8, -1, -1, -1, -1},
        {"PIC 1(10) USAGE IS BIT.", 7, 10, -1, -1, -1, -1},
        {"PIC 1(3) BIT.", 7, 3, -1, -1, -1, -1},
        {"PIC 1(8).", 8, 8, -1, -1, -1, -1},
        {"PIC X(3).", 2, 3, -1, -1, -1, -1},
        {"PIC AX9.", 2, 3, -1, -1, -1, -1},
        {"PIC NBN.", 5, 6, -1, -1, -1, -1},
        {"PIC S9(3) BLANK WHEN ZERO.", -1, -1, -1, -1, -1, -1},
        {"PIC ZZ,ZZ9.99.", 16, 9, 9, 6, 2, 0x41},
        {"PIC +++9.", 16, 4, 4, 4, 0, 0},
        {"PIC 9(3)CR.", 16, 5, 5, 5, 0, 0},
        {"PIC $9(3)+.", 16, 5, 5, 5, 0, 0},
        {"PIC 9V9(5)E+99.", 13, 11, 6, 1, 5, 0x40},
        {"PIC +99E+99.", -1, -1, -1, -1, -1, -1},
        {"PIC +9.9E+999.", -1, -1, -1, -1, -1, -1},
        {"PIC P(12)9.", 10, 1, 1, 0, 13, 0x40},
        {"PIC 9(2)P9.", -1, -1, -1, -1, -1, -1},
        {"PIC S9(5)V99 USAGE INDEX.", -1, -1, -1, -1, -1, -1},
        {"USAGE DISPLAY.", -1, -1, -1, -1, -1, -1},
    };
    std::string text =
        "       IDENTIFICATION DIVISION.\n       PROGRAM-ID. CLASSES.\n"
        "       DATA DIVISION.\n       WORKING-STORAGE SECTION.\n       01 R.\n";
    int n = 0;
    for (const Case& c : cases) text += "           05 F" + std::to_string(n++) + " " + c.entry + "\n";
    text += "       PROCEDURE DIVISION.\n           STOP RUN.\n";
    const fs::path src = dir / "CLASSES.CBL";
    WriteAll(src, text);
    std::vector<Row> rows = AnalyzerRows(src, Profile({}));
    ASSERT_EQ(rows.size(), std::size(cases) + 1);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        const Row& r = rows[i + 1];
        EXPECT_EQ(r.dataClass, c.dataClass) << c.entry;
        EXPECT_EQ(r.length, c.length) << c.entry;
        EXPECT_EQ(r.total, c.total) << c.entry;
        EXPECT_EQ(r.integer, c.integer) << c.entry;
        EXPECT_EQ(r.fraction, c.fraction) << c.entry;
        EXPECT_EQ(r.flags, c.flags) << c.entry;
    }
    // An invalid item makes every later offset of its record negative.
    EXPECT_LT(rows[std::size(cases)].offset, 0);
}

// A level number past 32 bits is no level number: never the level its low
// bits make (88 from 2^32 + 88, 05 from 2^32 + 5).
TEST_F(LayoutTest, LevelNumbersPastThirtyTwoBitsAreNoLevels) {
    for (const char* level : {"4294967384", "4294967301"}) {
        SCOPED_TRACE(level);
        const std::string text =
            "       IDENTIFICATION DIVISION.\n       PROGRAM-ID. LV.\n"
            "       DATA DIVISION.\n       WORKING-STORAGE SECTION.\n"
            "       01 R.\n           05 X PIC X.\n           " + std::string(level) +
            " Y PIC X.\n       PROCEDURE DIVISION.\n       P.\n"
            "           IF Y = 'A' CONTINUE.\n           STOP RUN.\n";
        const fs::path src = dir / "LV.CBL";
        WriteAll(src, text);
        std::string names;
        for (const Row& r : AnalyzerRows(src, Profile({})))
            names += r.name + "@" + std::to_string(r.level) + "/" + std::to_string(r.length) + " ";
        EXPECT_EQ(names, "R@1/1 X@5/1 ");
    }
}

// A table whose end lies past what a 32-bit position holds: its record's
// length and the offsets after it are unknown, never wrapped.
TEST_F(LayoutTest, TablesPastThirtyTwoBitsHaveNoKnownEnd) {
    const std::string text =
        "       IDENTIFICATION DIVISION.\n       PROGRAM-ID. HUGE.\n"
        "       DATA DIVISION.\n       WORKING-STORAGE SECTION.\n"
        "       01 R1.\n           05 T1 PIC X(1500000000) OCCURS 3 TIMES.\n"
        "           05 U1 PIC X.\n"
        "       01 R2.\n           05 G2 OCCURS 3 TIMES.\n"
        "             10 T2 PIC X(1000000000).\n           05 U2 PIC X.\n"
        "       01 R3.\n           05 T3 PIC X(700000000) OCCURS 3 TIMES.\n"
        "           05 U3 PIC X.\n"
        // Aligning a binary item, or moving past the bits of a bit item,
        // at the very end of the range.
        "       01 R4.\n           05 A4 PIC X(2147483645).\n"
        "           05 B4 PIC S9(9) COMP SYNC.\n           05 C4 PIC X.\n"
        "       01 R5.\n           05 A5 PIC X(2147483647).\n"
        "           05 B5 PIC 1(3) USAGE BIT.\n           05 C5 PIC X.\n"
        "       PROCEDURE DIVISION.\n           STOP RUN.\n";
    const fs::path src = dir / "HUGE.CBL";
    WriteAll(src, text);
    std::map<std::string, Row> row;
    for (const Row& r : AnalyzerRows(src, Profile({}))) row[r.name] = r;
    for (const char* name : {"R1", "R2", "U1", "U2", "R3", "U3", "R4", "B4", "C4", "R5", "B5", "C5"})
        ASSERT_EQ(row.count(name), 1u) << name;
    for (const char* name : {"R4", "R5"}) EXPECT_EQ(row[name].length, -1) << name;
    for (const char* name : {"B4", "C4", "C5"}) EXPECT_LT(row[name].offset, 0) << name;
    EXPECT_EQ(row["B5"].offset, 2147483647);
    EXPECT_EQ(row["R1"].length, -1);
    EXPECT_LT(row["U1"].offset, 0);
    EXPECT_EQ(row["R2"].length, -1);
    EXPECT_LT(row["U2"].offset, 0);
    // Within the range the sizes add up.
    EXPECT_EQ(row["U3"].offset, 2100000000);
    EXPECT_EQ(row["R3"].length, 2100000001);
}

// The clauses of report groups and screen items that CheckClauseData
// reports: LINE, COLUMN, TYPE, SOURCE, SUM, GROUP INDICATE and the screen
// attributes, each item of the two sections in order.
TEST_F(LayoutTest, ReportAndScreenClauses) {
    const std::string text =
        "       IDENTIFICATION DIVISION.\n"
        "       PROGRAM-ID. REPSCR.\n"
        "       ENVIRONMENT DIVISION.\n"
        "       INPUT-OUTPUT SECTION.\n"
        "       FILE-CONTROL.\n"
        "           SELECT PRT-FILE ASSIGN TO 'OUT.TXT'.\n"
        "       DATA DIVISION.\n"
        "       FILE SECTION.\n"
        "       FD PRT-FILE REPORT IS R1.\n"
        "       WORKING-STORAGE SECTION.\n"
        "       01 W1 PIC 9(4).\n"
        "       01 W2 PIC X(4).\n"
        "       REPORT SECTION.\n"
        "       RD R1 PAGE LIMIT 60 LINES.\n"
        "       01 RPT-HEAD TYPE IS REPORT HEADING.\n"
        "          05 LINE 1 COLUMN 10 PIC X(5) VALUE \"HELLO\".\n"
        "       01 DL TYPE DETAIL.\n"
        "          05 LINE NUMBER IS PLUS 1.\n"
        "             10 COLUMN 2 PIC 9(4) SOURCE W1 GROUP INDICATE.\n"
        "             10 COLUMN 8 PIC 9(6) SUM W1.\n"
        "       SCREEN SECTION.\n"
        "       01 S1.\n"
        "          05 SF1 LINE 2 COLUMN 5 PIC X(4) USING W2 HIGHLIGHT BELL.\n"
        "          05 SF2 LINE 3 COLUMN 5 PIC X(4) FROM W2 BLINK LOWLIGHT\n"
        "             REVERSE-VIDEO UNDERLINE FOREGROUND-COLOR 2\n"
        "             BACKGROUND-COLOR 3 AUTO SECURE REQUIRED FULL.\n"
        "          05 SF3 BLANK SCREEN.\n"
        "          05 SF4 LINE 4 ERASE EOL.\n"
        "       PROCEDURE DIVISION.\n"
        "           OPEN OUTPUT PRT-FILE.\n"
        "           INITIATE R1.\n"
        "           GENERATE DL.\n"
        "           TERMINATE R1.\n"
        "           CLOSE PRT-FILE.\n"
        "           DISPLAY S1.\n"
        "           STOP RUN.\n";
    EXPECT_TRUE(CobcAccepts("REPSCR", text));
    ana::AnalyzerPassBlock b{};
    void* result = nullptr;
    ASSERT_NO_FATAL_FAILURE(RunProgram("REPSCR", text, &b, &result));
    auto q = [&](const char* name) { return Sym<uintptr_t (*)(void*)>(2, name); };
    auto* program = reinterpret_cast<PROGRAMINFO*>(q("GetProgInModule")(result));
    ASSERT_GT(reinterpret_cast<uintptr_t>(program), 1u);
    std::vector<std::pair<std::string, uint32_t>> flags;
    std::function<void(uintptr_t)> walk = [&](uintptr_t list) {
        for (auto* i = list > 1 ? reinterpret_cast<ITEMINFO*>(list) : nullptr; i; i = i->next) {
            auto* c = reinterpret_cast<CLAUSEDATA*>(q("CheckClauseData")(i));
            flags.emplace_back(i->name ? i->name : "-",
                               reinterpret_cast<uintptr_t>(c) > 1 ? c->clauses : 1);
            walk(q("GetChildLevel")(i));
        }
    };
    walk(q("GetDefineItemInReport")(program));
    walk(q("GetDefineItemInScreen")(program));
    const std::vector<std::pair<std::string, uint32_t>> expected = {
        {"RPT-HEAD", 0x00000008},
        {"FILLER", 0x40800060},
        {"DL", 0x00000008},
        {"FILLER", 0x00000040},
        {"FILLER", 0x40000025},
        {"FILLER", 0x40000022},
        {"S1", 0},
        {"SF1", 0x40001260},
        {"SF2", 0x4007E9F0},
        {"SF3", 0x00080000},
        {"SF4", 0x00000440},
    };
    EXPECT_EQ(flags, expected);
    Sym<void (*)(uint32_t)>(2, "TerminateAnalyzer")(b.context);
}

// Bit items lie at bit offsets within their bytes; SYNCHRONIZED starts the
// next one on a byte.
TEST_F(LayoutTest, BitItemsLieAtBitOffsets) {
    const std::string text =
        "       IDENTIFICATION DIVISION.\n       PROGRAM-ID. BITS.\n"
        "       DATA DIVISION.\n       WORKING-STORAGE SECTION.\n"
        "       01 R.\n"
        "           05 B1 PIC 1(3) USAGE BIT.\n           05 B2 PIC 1(3) USAGE BIT.\n"
        "           05 B3 PIC 1(3) USAGE BIT.\n           05 B4 PIC 1(3) USAGE BIT.\n"
        "       01 S.\n"
        "           05 S1 PIC 1(3) USAGE BIT SYNCHRONIZED.\n           05 S2 PIC 1(3) USAGE BIT.\n"
        "       PROCEDURE DIVISION.\n           STOP RUN.\n";
    EXPECT_TRUE(CobcAccepts("BITS", text));
    ana::AnalyzerPassBlock b{};
    void* result = nullptr;
    ASSERT_NO_FATAL_FAILURE(RunProgram("BITS", text, &b, &result));
    auto q = [&](const char* name) { return Sym<uintptr_t (*)(void*)>(2, name); };
    auto* program = reinterpret_cast<PROGRAMINFO*>(q("GetProgInModule")(result));
    std::vector<std::pair<int, int>> offsets;
    for (auto* r = reinterpret_cast<ITEMINFO*>(q("GetDefineRecInProg")(program)); r; r = r->next)
        for (auto* i = reinterpret_cast<ITEMINFO*>(q("GetChildLevel")(r)); i; i = i->next) {
            auto* d = reinterpret_cast<DISPDATA*>(q("GetRelative")(i));
            ASSERT_GT(reinterpret_cast<uintptr_t>(d), 1u) << i->name;
            offsets.emplace_back(d->byteOffset, d->bitOffset);
        }
    const std::vector<std::pair<int, int>> expected = {{0, 0}, {0, 3}, {0, 6},
                                                       {1, 1}, {0, 0}, {1, 0}};
    EXPECT_EQ(offsets, expected);
    Sym<void (*)(uint32_t)>(2, "TerminateAnalyzer")(b.context);
}

}  // namespace
