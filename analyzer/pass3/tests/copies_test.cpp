// Copy members through passes 1 to 3: the graph of members, programs and
// COPY statements, and the queries over it.
#include "passes_fixture.h"
#include "testsupport/path_names.h"

namespace {

// Fixture for the COPY tests. Each test passes its source text and its members as name and body
// pairs, gets back the analysis result, and then runs queries on it by name.
class CopyTest : public LayoutTest {
  protected:
    // Writes the members into a library folder and analyses the source.
    void* Analyze(const std::string& text, const std::vector<std::pair<std::string, std::string>>& members,
                  ana::AnalyzerPassBlock* b) {
        const fs::path lib = dir / "lib";
        fs::create_directories(lib);
        // The file name is the member name plus .CBL, which is also the form in which the queries
        // are expected to report a member: COPY RECA gives RECA.CBL.
        for (const auto& [name, body] : members) WriteAll(lib / (name + ".CBL"), body);
        WriteAll(dir / "MAIN.CBL", text);
        // The block belongs to the test and has to outlive this call, since its context is what
        // the test later hands to TerminateAnalyzer.
        return AnalyzeFile(dir / "MAIN.CBL", Profile(lib), b);
    }
};

// Four programs with different COPY patterns. MAINP copies in its file, working-storage and
// procedure parts, PARA twice; SECOND shares RECA with it; THIRD gets even its procedure division
// header from a member; NOCOPY has no COPY at all. The LineChanger test counts lines in this text,
// so a line added near the top shifts its expected numbers.
const char* const kSource =
    "       IDENTIFICATION DIVISION.\n"
    "       PROGRAM-ID. MAINP.\n"
    "       ENVIRONMENT DIVISION.\n"
    "       INPUT-OUTPUT SECTION.\n"
    "       FILE-CONTROL.\n"
    "           SELECT F1 ASSIGN TO 'F1'.\n"
    "       DATA DIVISION.\n"
    "       FILE SECTION.\n"
    "           COPY FDS.\n"
    "       WORKING-STORAGE SECTION.\n"
    "           COPY RECA.\n"
    "       01  OWN-REC PIC X.\n"
    "       PROCEDURE DIVISION.\n"
    "           COPY PARA.\n"
    "           COPY PARA.\n"
    "           STOP RUN.\n"
    "       END PROGRAM MAINP.\n"
    "       IDENTIFICATION DIVISION.\n"
    "       PROGRAM-ID. SECOND.\n"
    "       DATA DIVISION.\n"
    "       WORKING-STORAGE SECTION.\n"
    "           COPY RECA.\n"
    "       PROCEDURE DIVISION.\n"
    "           STOP RUN.\n"
    "       END PROGRAM SECOND.\n"
    "       IDENTIFICATION DIVISION.\n"
    "       PROGRAM-ID. THIRD.\n"
    "           COPY PROC.\n"
    "           COPY PARA.\n"
    "       END PROGRAM THIRD.\n"
    "       IDENTIFICATION DIVISION.\n"
    "       PROGRAM-ID. NOCOPY.\n"
    "       PROCEDURE DIVISION.\n"
    "           STOP RUN.\n"
    "       END PROGRAM NOCOPY.\n";

// Two members copy others: RECA brings in RECB, and PROC brings in PARA. PARA is therefore reached
// both directly from program text and through another member, which lets the tests tell the two
// cases apart.
const std::vector<std::pair<std::string, std::string>> kMembers = {
    {"RECA", "       01  REC-A.\n           05  A-ONE PIC X(4).\n           COPY RECB.\n"},
    {"RECB", "           05  A-TWO PIC 9(2).\n"},
    {"FDS", "       FD  F1.\n       01  F1-REC PIC X(10).\n"},
    {"PARA", "           DISPLAY 'X'.\n"},
    {"PROC", "       PROCEDURE DIVISION.\n           COPY PARA.\n"}};

TEST_F(CopyTest, MembersProgramsAndQueries) {
    ana::AnalyzerPassBlock b{};
    void* result = Analyze(kSource, kMembers, &b);
    ASSERT_NE(result, nullptr);
    std::vector<int> enters;  // work lines where each member's text begins
    // Maps a work line to the member whose text starts there, read from the token file so that the
    // lines in the query results are checked against a separate source.
    std::map<int, std::string> entered;
    {
        std::istringstream in(ReadAll(dir / "out.tok"));
        std::string line;
        std::smatch m;
        static const std::regex record(R"re(^->\s+(\d+)\s+\d+\s+"[^"]*/(\w+\.CBL)"\s+1\s)re");
        while (std::getline(in, line))
            if (std::regex_search(line, m, record) && m[2] != "MAIN.CBL") entered[std::stoi(m[1])] = m[2];
    }
    auto programs = Query("GetProgInModule", result);
    // This has to be an ASSERT: the next pointers followed below, up to third->next, exist only if
    // all four programs are in the list.
    ASSERT_EQ(Names<PROGRAMINFO>(programs), "MAINP SECOND THIRD NOCOPY");
    auto* mainp = reinterpret_cast<PROGRAMINFO*>(programs);
    PROGRAMINFO* second = mainp->next;
    PROGRAMINFO* third = second->next;

    // The COPY statements of a program's own text, each with the work line
    // just before the member's text.
    uintptr_t own = Query("GetCopyFileInProg", mainp);
    // PARA is listed twice because each COPY statement has its own record. RECB is absent because
    // its COPY stands in RECA, not in the program's text.
    EXPECT_EQ(Names<COPYINFO>(own), "FDS.CBL RECA.CBL PARA.CBL PARA.CBL");
    std::map<std::string, COPYINFO*> byName;
    // A result of 0 or 1 is no address, so it is turned into a null pointer before the walk.
    for (auto* c = own > 1 ? reinterpret_cast<COPYINFO*>(own) : nullptr; c; c = c->next) {
        EXPECT_EQ(entered[c->line + 1], c->name) << c->line;
        EXPECT_EQ(c->form, 1);
        // Keeps the first record of each name, so the four records give three entries and PARA
        // stands for its first COPY.
        if (!byName.count(c->name)) byName[c->name] = c;
    }
    ASSERT_EQ(byName.size(), 3u);

    // A member that copies another, and the way back.
    uintptr_t child = Query("GetChildCopyFile", byName["RECA.CBL"]);
    ASSERT_EQ(Names<COPYINFO>(child), "RECB.CBL");
    EXPECT_EQ(entered[reinterpret_cast<COPYINFO*>(child)->line + 1], "RECB.CBL");
    // The parent is asked for with the child record just returned, so the two queries must undo
    // each other.
    uintptr_t parent = Query("GetParentCopyFile", reinterpret_cast<void*>(child));
    EXPECT_EQ(Names<COPYINFO>(parent), "RECA.CBL");
    // The same through a member that the source includes only once.
    uintptr_t thirdOwn = Query("GetCopyFileInProg", third);
    // PARA appears once here although THIRD takes it in twice: the other COPY is written inside
    // PROC and shows up only as a child of PROC.
    ASSERT_EQ(Names<COPYINFO>(thirdOwn), "PROC.CBL PARA.CBL");
    uintptr_t procChild = Query("GetChildCopyFile", reinterpret_cast<void*>(thirdOwn));
    ASSERT_EQ(Names<COPYINFO>(procChild), "PARA.CBL");
    uintptr_t procParent = Query("GetParentCopyFile", reinterpret_cast<void*>(procChild));
    EXPECT_EQ(Names<COPYINFO>(procParent), "PROC.CBL");
    struct Empty {
        const char* query;
        void* argument;
    };
    // Each case has its own reason to be empty: PARA copies nothing; RECA is copied from program
    // text and so has no parent member; SECOND has no COPY in its procedure division; third->next
    // is NOCOPY; and MAINP's procedure header stands in the source itself. The last two pass a
    // program record and null to GetFirstItemInCopyFile.
    for (const Empty& e : {Empty{"GetChildCopyFile", byName["PARA.CBL"]}, Empty{"GetParentCopyFile", byName["RECA.CBL"]},
                           Empty{"GetChildCopyFileInProcedure", second},
                           Empty{"GetCopyFileInProg", third->next},
                           Empty{"GetCopyFileOfDefineProcedure", mainp}, Empty{"GetFirstItemInCopyFile", mainp},
                           Empty{"GetFirstItemInCopyFile", nullptr}})
        EXPECT_EQ(Query(e.query, e.argument), 0u) << e.query;

    // Programs that copy a member from their own text: one per COPY.
    uintptr_t masters = Query("GetMasterProgOfCopyFile", byName["RECA.CBL"]);
    EXPECT_EQ(Names<PROGRAMINFO>(masters), "MAINP SECOND");
    uintptr_t paraMasters = Query("GetMasterProgOfCopyFile", byName["PARA.CBL"]);
    // MAINP comes twice for its two statements. THIRD comes once, as its COPY of PARA through PROC
    // does not count.
    EXPECT_EQ(Names<PROGRAMINFO>(paraMasters), "MAINP MAINP THIRD");
    // RECB is copied only by RECA, never from a program's own text, so it has no master program.
    EXPECT_EQ(Query("GetMasterProgOfCopyFile", reinterpret_cast<void*>(child)), 0u);

    uintptr_t procedure = Query("GetChildCopyFileInProcedure", mainp);
    // FDS and RECA are left out because their COPY statements come before the procedure division.
    EXPECT_EQ(Names<COPYINFO>(procedure), "PARA.CBL PARA.CBL");
    // A procedure division header written in a member: its COPY statements,
    // then those of the program's text after the member.
    uintptr_t inMember = Query("GetChildCopyFileInProcedure", third);
    // The first PARA is the one inside PROC, after the header; the second is the one THIRD writes
    // itself.
    EXPECT_EQ(Names<COPYINFO>(inMember), "PARA.CBL PARA.CBL");
    uintptr_t header = Query("GetCopyFileOfDefineProcedure", third);
    EXPECT_EQ(Names<COPYINFO>(header), "PROC.CBL");

    // What a member describes: records of level 01 and 77 and files.
    uintptr_t items = Query("GetItemInCopyFile", byName["RECA.CBL"]);
    // A-ONE and the copied A-TWO are at level 05, below REC-A, and so are not listed.
    EXPECT_EQ(Names<ITEMINFO>(items), "REC-A");
    uintptr_t files = Query("GetDefineFileInCopyFile", byName["FDS.CBL"]);
    EXPECT_EQ(Names<FILEINFO>(files), "F1");
    EXPECT_EQ(Query("GetItemInCopyFile", byName["PARA.CBL"]), 0u);

    // The member that holds a description; none for the source's own.
    uintptr_t holder = Query("GetCopyFileOfDefineItem", reinterpret_cast<void*>(items));
    EXPECT_EQ(Names<COPYINFO>(holder), "RECA.CBL");
    uintptr_t fileHolder = Query("GetCopyFileOfDefineFile", reinterpret_cast<void*>(files));
    EXPECT_EQ(Names<COPYINFO>(fileHolder), "FDS.CBL");
    uintptr_t records = Query("GetDefineItemInWorking", mainp);
    ASSERT_EQ(Names<ITEMINFO>(records), "REC-A OWN-REC");
    // The second record is OWN-REC, written directly in the source, so no member holds it.
    EXPECT_EQ(Query("GetCopyFileOfDefineItem", reinterpret_cast<ITEMINFO*>(records)->next), 0u);

    auto freeCopies = Sym<void (*)(COPYINFO*)>(2, "DeleteCOPYINFO");
    // The test on list keeps the codes 0 and 1 from being followed as pointers. The next pointer
    // is read before the record is deleted, since it is gone afterwards.
    for (uintptr_t list : {own, child, parent, thirdOwn, procChild, procParent, procedure, inMember, header, holder, fileHolder})
        for (auto* c = reinterpret_cast<COPYINFO*>(list); list > 1 && c;) {
            COPYINFO* next = c->next;
            freeCopies(c);
            c = next;
        }
    auto freePrograms = Sym<void (*)(PROGRAMINFO*)>(2, "DeletePROGRAMINFO");
    // The programs list is released only now because mainp, second and third point into it and
    // served as query arguments above.
    for (uintptr_t list : {programs, masters, paraMasters})
        for (auto* p = reinterpret_cast<PROGRAMINFO*>(list); list > 1 && p;) {
            PROGRAMINFO* next = p->next;
            freePrograms(p);
            p = next;
        }
    // Ends the analysis after the deletions above, using the context that the passes left in the
    // block.
    Sym<void (*)(uint32_t)>(2, "TerminateAnalyzer")(b.context);
}

// A member whose name holds a double-byte character with the trail byte 0x5C
// (CP932 \x95\x5C) keeps its whole name: the byte cuts off no folder.
TEST_F(CopyTest, DoubleByteMemberNamesAreWhole) {
    // One constant supplies the file name, the COPY operand and the expected result, so all three
    // hold the same bytes. Its second byte equals an ASCII backslash, and code that split paths
    // there would lose the front of the name.
    const std::string member = "\x95\x5C";
    const std::string copy = "           COPY " + member + ".\n";
    ana::AnalyzerPassBlock b{};
    void* result = Analyze(
        "       IDENTIFICATION DIVISION.\n       PROGRAM-ID. MAINP.\n"
        "       DATA DIVISION.\n       WORKING-STORAGE SECTION.\n" +
            copy + "       PROCEDURE DIVISION.\n           STOP RUN.\n",
        {{member, "       01  REC-K PIC X.\n"}}, &b);
    ASSERT_NE(result, nullptr);
    auto* mainp = reinterpret_cast<PROGRAMINFO*>(Query("GetProgInModule", result));
    ASSERT_GT(reinterpret_cast<uintptr_t>(mainp), 1u);
    uintptr_t own = Query("GetCopyFileInProg", mainp);
    EXPECT_EQ(Names<COPYINFO>(own), member + ".CBL");
    ASSERT_GT(own, 1u);
    // REC-K is declared only in the member, so finding it shows that the file was opened and read,
    // not just that its name was kept.
    EXPECT_EQ(Names<ITEMINFO>(Query("GetItemInCopyFile", reinterpret_cast<void*>(own))), "REC-K");
    Sym<void (*)(uint32_t)>(2, "TerminateAnalyzer")(b.context);
}

// A library folder is the file system's bytes: in folders named in UTF-8,
// some ending in a byte that reads as a CP932 first byte, COPY MEMK. brings
// in the member MEMK.CBL of that folder, named -I before another -I switch.
TEST_F(CopyTest, MembersOfFoldersNamedInUtf8) {
    // This folder stays empty. It is there to give the profile a second -I switch, and the member
    // can't be found in it.
    fs::create_directories(dir / "other");
    WriteAll(dir / "MAIN.CBL",
             "       IDENTIFICATION DIVISION.\n       PROGRAM-ID. MAINP.\n"
             "       DATA DIVISION.\n       WORKING-STORAGE SECTION.\n"
             "           COPY MEMK.\n       PROCEDURE DIVISION.\n           STOP RUN.\n");
    // The source stays the same for all folders, while the member and the profile are written anew
    // in each round. The analysis is also started and terminated within the round.
    for (const char* name : testsupport::kPathNames) {
        SCOPED_TRACE(name);
        const fs::path lib = dir / name;
        fs::create_directories(lib);
        WriteAll(lib / "MEMK.CBL", "       01  REC-M PIC X.\n");
        const fs::path profile = dir / "prof.ini";
        // The profile is built by hand because the blank and the second -I must follow the folder
        // name directly. A reader that took the name's last byte as the first half of a pair would
        // swallow that blank and run the two switches together.
        WriteAll(profile, "[Other Options]\r\nERRORFILE=" + (dir / "err.txt").string() +
                              "\r\n[Compile Options]\r\n-WC,\"SRF(FIX,FIX)\" -I" + lib.string() +
                              " -I" + (dir / "other").string() + "\r\n");
        ana::AnalyzerPassBlock b{};
        void* result = AnalyzeFile(dir / "MAIN.CBL", profile, &b);
        ASSERT_NE(result, nullptr);
        // The token file must quote the folder's path byte for byte; a name converted on the way
        // would not be found.
        EXPECT_NE(ReadAll(dir / "out.tok").find("\"" + (lib / "MEMK.CBL").string() + "\""),
                  std::string::npos);
        auto* mainp = reinterpret_cast<PROGRAMINFO*>(Query("GetProgInModule", result));
        ASSERT_GT(reinterpret_cast<uintptr_t>(mainp), 1u);
        uintptr_t own = Query("GetCopyFileInProg", mainp);
        EXPECT_EQ(Names<COPYINFO>(own), "MEMK.CBL");
        // The check above is an EXPECT, so the test goes on after a mismatch and must not follow a
        // 0 or 1 as a record.
        if (own > 1) {
            uintptr_t items = Query("GetItemInCopyFile", reinterpret_cast<void*>(own));
            EXPECT_EQ(Names<ITEMINFO>(items), "REC-M");
            for (auto* i = reinterpret_cast<ITEMINFO*>(items); items > 1 && i;) {
                ITEMINFO* next = i->next;
                Sym<void (*)(ITEMINFO*)>(2, "DeleteITEMINFO")(i);
                i = next;
            }
            for (auto* c = reinterpret_cast<COPYINFO*>(own); c;) {
                COPYINFO* next = c->next;
                Sym<void (*)(COPYINFO*)>(2, "DeleteCOPYINFO")(c);
                c = next;
            }
        }
        // The source holds a single program, so deleting this one record releases the whole list.
        Sym<void (*)(PROGRAMINFO*)>(2, "DeletePROGRAMINFO")(mainp);
        Sym<void (*)(uint32_t)>(2, "TerminateAnalyzer")(b.context);
    }
}

// A COPY that brings a whole contained program is written in the text of
// the program around it, not in the program it brings; a COPY inside a
// contained program belongs to that program.
TEST_F(CopyTest, CopyOfAContainedProgramBelongsToTheProgramAroundIt) {
    ana::AnalyzerPassBlock b{};
    void* result = Analyze(
        "       IDENTIFICATION DIVISION.\n       PROGRAM-ID. OUTERP.\n"
        "       PROCEDURE DIVISION.\n           STOP RUN.\n"
        "           COPY INNERM.\n"
        "       IDENTIFICATION DIVISION.\n       PROGRAM-ID. SECONDP.\n"
        "       DATA DIVISION.\n       WORKING-STORAGE SECTION.\n"
        "           COPY RECM.\n"
        "       PROCEDURE DIVISION.\n           STOP RUN.\n"
        "       END PROGRAM SECONDP.\n"
        "       END PROGRAM OUTERP.\n",
        {{"INNERM",
          "       IDENTIFICATION DIVISION.\n       PROGRAM-ID. INNERP.\n"
          "       PROCEDURE DIVISION.\n           STOP RUN.\n       END PROGRAM INNERP.\n"},
         {"RECM", "       01  REC-M PIC X.\n"}},
        &b);
    ASSERT_NE(result, nullptr);
    auto* outer = reinterpret_cast<PROGRAMINFO*>(Query("GetProgInModule", result));
    ASSERT_GT(reinterpret_cast<uintptr_t>(outer), 1u);
    uintptr_t inner = Query("GetInternalProg", outer);
    // Both contained programs are expected in text order, although INNERP comes from a member and
    // SECONDP from the source.
    ASSERT_EQ(Names<PROGRAMINFO>(inner), "INNERP SECONDP");
    auto* innerp = reinterpret_cast<PROGRAMINFO*>(inner);
    // Only INNERM is expected: the COPY of RECM lies within OUTERP's text too, but inside SECONDP.
    EXPECT_EQ(Names<COPYINFO>(Query("GetCopyFileInProg", outer)), "INNERM.CBL");
    // INNERP contains no COPY, and the statement that brought it in must not be counted as its
    // own.
    EXPECT_EQ(Query("GetCopyFileInProg", innerp), 0u);
    EXPECT_EQ(Names<COPYINFO>(Query("GetCopyFileInProg", innerp->next)), "RECM.CBL");
    Sym<void (*)(uint32_t)>(2, "TerminateAnalyzer")(b.context);
}

// Every COPY statement of a corpus program's own text, in order, is a
// member of the program, and the program is among the member's programs.
TEST_F(CopyTest, CorpusCopyStatements) {
    // The expected names come from a plain text scan of each source, independent of the analyzer,
    // and are then compared with the query's list, order and repeats included.
    fs::path lib;
    const fs::path nist = Corpus(&lib);
    if (nist.empty()) GTEST_SKIP() << "COBOL corpus not found";
    const fs::path profile = Profile(lib);
    static const std::regex copy(R"re(\bCOPY\s+([A-Z0-9][A-Z0-9-]*))re");
    static const std::regex division(R"re(\b(ENVIRONMENT|DATA|PROCEDURE)\s+DIVISION\b)re");
    static const std::regex literal(R"re("[^"]*("|$)|'[^']*('|$))re");
    int statements = 0;
    for (const auto& e : fs::directory_iterator(nist)) {
        if (e.path().extension() != ".CBL") continue;
        std::string text, expected;
        std::istringstream lines(ReadAll(e.path()));
        for (std::string line; std::getline(lines, line);) {
            // Index 6 is column 7, the indicator column of fixed-form COBOL, where an asterisk
            // marks a comment line. Lines of seven characters or fewer have no program text.
            if (line.size() <= 7 || line[6] == '*') continue;
            // Takes columns 8 to 72 and leaves out the identification area after them.
            std::string code = line.substr(7, 65);
            // Literals name no member; a continued literal runs from the
            // first quote of its line.
            if (line[6] == '-' && code.find_first_of("\"'") != std::string::npos)
                code.erase(0, code.find_first_of("\"'") + 1);
            // A literal is replaced by a blank, so DISPLAY "COPY ABC" names no member; one left
            // open is cut to the end of its line. The added blank keeps words of neighbouring
            // lines apart and lets a COPY match a name on the next line.
            text += std::regex_replace(code, literal, " ") + " ";
        }
        // The first and last positions differ when the word occurs more than once. Such files are
        // skipped, because the scan can't tell which program a COPY belongs to and only the first
        // program is queried below.
        if (text.find("PROGRAM-ID") != text.rfind("PROGRAM-ID")) continue;
        // The paragraphs of the identification division are comment entries.
        std::smatch next;
        // Keeps what follows the first of these headers. A text without one stays whole.
        if (std::regex_search(text, next, division)) text = next.suffix().str();
        // The name stops at the first character outside the set, so COPY ABC. gives ABC.CBL
        // without the period.
        for (std::sregex_iterator m(text.begin(), text.end(), copy), end; m != end; ++m) {
            expected += std::string(expected.empty() ? "" : " ") + (*m)[1].str() + ".CBL";
            ++statements;
        }
        if (expected.empty()) continue;
        SCOPED_TRACE(e.path().filename().string());
        ana::AnalyzerPassBlock b{};
        void* result = AnalyzeFile(e.path(), profile, &b);
        uintptr_t program = result ? Query("GetProgInModule", result) : 0;
        ASSERT_GT(program, 1u);
        auto* p = reinterpret_cast<PROGRAMINFO*>(program);
        uintptr_t own = Query("GetCopyFileInProg", p);
        EXPECT_EQ(Names<COPYINFO>(own), expected);
        for (auto* c = own > 1 ? reinterpret_cast<COPYINFO*>(own) : nullptr; c; c = c->next) {
            uintptr_t masters = Query("GetMasterProgOfCopyFile", c);
            // The blanks around both strings make this a match of whole names: PROG1 is not found
            // in a list that holds only PROG10.
            EXPECT_NE((" " + Names<PROGRAMINFO>(masters) + " ").find(std::string(" ") + p->name + " "),
                      std::string::npos) << c->name;
            // These statements all stand in the program's own text, so no member can be their
            // parent.
            EXPECT_EQ(Query("GetParentCopyFile", c), 0u) << c->name;
        }
        Sym<void (*)(uint32_t)>(2, "TerminateAnalyzer")(b.context);
    }
    // Without this the test would pass on a corpus in which the scan found no COPY at all.
    EXPECT_GT(statements, 0);
}

}  // namespace

namespace {

// LineChanger: the file and line that a record's work-file line stands for.
TEST_F(CopyTest, LineChangerGivesTheFileAndLineOfARecord) {
    ana::AnalyzerPassBlock b{};
    void* result = Analyze(kSource, kMembers, &b);
    ASSERT_NE(result, nullptr);
    auto* mainp = reinterpret_cast<PROGRAMINFO*>(Query("GetProgInModule", result));
    ASSERT_GT(reinterpret_cast<uintptr_t>(mainp), 1u);
    auto change = Sym<uintptr_t (*)(void*, int32_t)>(2, "LineChanger");
    auto del = Sym<void (*)(POSITIONINFO*)>(2, "DeletePOSITIONINFO");
    // "file:line", the file by its last part.
    auto where = [&](void* record, int32_t kind) {
        uintptr_t r = change(record, kind);
        if (r <= 1) return std::to_string(r);
        auto* p = reinterpret_cast<POSITIONINFO*>(r);
        std::string out = fs::path(p->fileName).filename().string() + ":" + std::to_string(p->line);
        del(p);
        return out;
    };
    std::map<std::string, ITEMINFO*> items;
    uintptr_t records = Query("GetDefineItemInProg", mainp);
    // Collects the records and one level of children below them. That is enough to reach A-TWO,
    // which is a direct child of REC-A although its text comes from RECB.
    for (auto* i = records > 1 ? reinterpret_cast<ITEMINFO*>(records) : nullptr; i; i = i->next) {
        items[i->name] = i;
        uintptr_t children = Query("GetChildLevel", i);
        for (auto* c = children > 1 ? reinterpret_cast<ITEMINFO*>(children) : nullptr; c; c = c->next)
            items[c->name] = c;
    }
    // Looking up a missing name with [] would insert a null pointer, and the table below would
    // then pass null instead of an item.
    ASSERT_TRUE(items.count("A-ONE") && items.count("A-TWO") && items.count("OWN-REC"));
    auto* copies = reinterpret_cast<COPYINFO*>(Query("GetCopyFileInProg", mainp));
    ASSERT_GT(reinterpret_cast<uintptr_t>(copies), 1u);
    ASSERT_STREQ(copies->name, "FDS.CBL");
    const struct {
        void* record;
        int32_t kind;
        const char* expected;
    } cases[] = {
        {mainp, 1, "MAIN.CBL:1"},
        {mainp, 3, "MAIN.CBL:1"},
        {items["OWN-REC"], 9, "MAIN.CBL:12"},
        {items["A-ONE"], 3, "RECA.CBL:2"},
        {items["A-TWO"], 4, "RECB.CBL:1"},
        // A COPYINFO's line is its second word: the COPY statement.
        {copies, 2, "MAIN.CBL:9"},
        {mainp, 0, "0"},
        {mainp, 10, "0"},
        {nullptr, 1, "0"},
    };
    // The kind is printed on failure to help find the case; kinds 1 and 3 occur twice, so the
    // expected text is needed as well.
    for (const auto& c : cases) EXPECT_EQ(where(c.record, c.kind), c.expected) << c.kind;
    Sym<void (*)(uint32_t)>(2, "TerminateAnalyzer")(b.context);
}

}  // namespace
