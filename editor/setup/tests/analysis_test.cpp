// The layout analysis run end to end: copy members through the analyzer
// passes and through the compiler stand-in, checked against each other and
// against GnuCOBOL's own offsets and lengths; the run's files, questions
// and messages.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "analysis_support.h"
#include "platform/process.h"
#include "platform/qt_filedialog.h"
#include "setup/compile.h"

namespace {

using namespace edsetup_test;

// Every USAGE, signed zoned items with the sign in the digit and apart,
// binary items whose size depends on the binary option, nested OCCURS,
// REDEFINES, FILLER and the levels 66, 77 and 88, which neither method
// writes.
constexpr char kMember[] =
    "       01 REC.\n"
    "           05 F-A      PIC X(3).\n"
    "               88 F-FLAG VALUE 'YES'.\n"
    "           05 F-P      PIC S9(5)V99 COMP-3.\n"
    "           05 F-C      PIC S9(4) COMP.\n"
    "           05 F-C2     PIC 9(2) COMP.\n"
    "           05 F-C6     PIC S9(6) COMP.\n"
    "           05 F-SZ     PIC S9(5).\n"
    "           05 F-SZL    PIC S9(3)V9 SIGN LEADING.\n"
    "           05 F-SZT    PIC S9(2) SIGN IS TRAILING.\n"
    "           05 F-E      PIC -ZZ9.99.\n"
    "           05 F-X      PIC X OCCURS 2.\n"
    "           05 F-B      PIC S9(9) BINARY.\n"
    "           05 F-5      PIC S9(4) COMP-5.\n"
    "           05 F-L      PIC S9(3) SIGN LEADING SEPARATE.\n"
    "           05 F-T      PIC S9(3) SIGN TRAILING SEPARATE.\n"
    "           05 F-Z      PIC 9(3).\n"
    "           05 F-R      REDEFINES F-Z PIC X(3).\n"
    "           05 F-G      OCCURS 2.\n"
    "               10 F-H  OCCURS 3.\n"
    "                   15 F-H1 PIC X.\n"
    "               10 F-G2 PIC 9(2).\n"
    "           05 FILLER   PIC X(2).\n"
    "           05 F-N      PIC N(2).\n"
    "       66 F-RN RENAMES F-A THRU F-P.\n"
    "       77 F-S      PIC X.\n";

struct CaseItem {
    std::string name;
    char letter;
    int level, offset, length, digits, repetitions;
    std::string flags;  // sign, redefines, group, repeats (76, 79, 80, 81)
};

std::vector<CaseItem> RecordItems(const std::string& f, int* records) {
    std::vector<CaseItem> items;
    *records = Get32(f, 820);
    size_t at = 1656 + 6u * static_cast<size_t>(Get32(f, 824));
    const int count = Get32(f, at);
    at += 32;
    for (int i = 0; i < count && at + 128 <= f.size(); ++i, at += 128)
        items.push_back({f.substr(at + 12, static_cast<size_t>(Get32(f, at + 8))), f[at + 77],
                         Get32(f, at + 4) & 0xFFFF, Get32(f, at + 92), Get32(f, at + 96),
                         Get32(f, at + 88), Get32(f, at + 84),
                         std::string{f[at + 76], f[at + 79], f[at + 80], f[at + 81]}});
    return items;
}

// GnuCOBOL's offset and length of each named item of the member, its
// binary items of the sizes binarySize allows ("2-4-8" as the binary option
// WORD lays them out, "1--8" as BYTE does).
std::map<std::string, std::pair<int, int>> GnuCobolLayout(const fs::path& folder,
                                                          const std::vector<std::string>& names,
                                                          const std::string& binarySize) {
    std::string program =
        "       IDENTIFICATION DIVISION.\n       PROGRAM-ID. OFFS.\n       DATA DIVISION.\n"
        "       WORKING-STORAGE SECTION.\n       COPY 'REC.CPY'.\n"
        "       01 P0 USAGE POINTER.\n       01 N0 REDEFINES P0 PIC S9(18) COMP-5.\n"
        "       01 P1 USAGE POINTER.\n       01 N1 REDEFINES P1 PIC S9(18) COMP-5.\n"
        "       01 D  PIC -(9)9.\n       01 L  PIC -(9)9.\n"
        "       PROCEDURE DIVISION.\n           SET P0 TO ADDRESS OF REC\n";
    for (const std::string& n : names) {
        std::string ref = n == "F-H1"                               ? "F-H1(1 1)"
                          : n == "F-H"                              ? "F-H(1 1)"
                          : n == "F-G2" || n == "F-G" || n == "F-X" ? n + "(1)"
                                                                    : n;
        program += "           SET P1 TO ADDRESS OF " + ref +
                   "\n           COMPUTE D = N1 - N0\n"
                   "           MOVE LENGTH OF " +
                   ref + " TO L\n           DISPLAY '" + n + " ' D ' ' L\n";
    }
    program += "           STOP RUN.\n";
    WriteAll(folder / "OFFS.cbl", program);
    int exit = -1;
    plat::ProcessOptions o;
    o.working_folder = folder.string();
    o.stdout_file = (folder / "cobc.txt").string();
    o.stderr_to_stdout = true;
    if (plat::run_process({"cobc", "-x", "-fbinary-size=" + binarySize, "-o", "offs", "OFFS.cbl"},
                          o, &exit) != 0 ||
        exit != 0)
        return {};
    o.stdout_file = (folder / "offs.txt").string();
    if (plat::run_process({(folder / "offs").string()}, o, &exit) != 0 || exit != 0) return {};
    std::map<std::string, std::pair<int, int>> layout;
    std::istringstream lines(ReadAll(folder / "offs.txt"));
    std::string name;
    int offset = 0, length = 0;
    while (lines >> name >> offset >> length) layout[name] = {offset, length};
    return layout;
}

TEST_F(Installation, MembersByTheAnalyzerAndByTheCompilerMatchGnuCobol) {
    if (!HaveTools()) GTEST_SKIP() << "the analyzer passes or the compiler stand-in are not built";
    WriteAll(dir / "src" / "REC.CPY", kMember);
    int records = 0;
    ASSERT_EQ(Analyse(dir / "src" / "REC.CPY", 0), 1) << LastBox();
    const std::string analyzerFile = Case();
    const std::vector<CaseItem> byAnalyzer = RecordItems(analyzerFile, &records);
    EXPECT_EQ(records, 1);  // the 77 item is no record of its own
    ASSERT_EQ(Analyse(dir / "src" / "REC.CPY", 1), 1)
        << LastBox() << ReadAll(dir / "work" / "ANALYZE.ERR");
    const std::string compilerFile = Case();
    const std::vector<CaseItem> byCompiler = RecordItems(compilerFile, &records);
    EXPECT_EQ(records, 1);
    EXPECT_EQ(Get32(compilerFile, 552), Get32(analyzerFile, 552));
    EXPECT_EQ(block.recordLength, Get32(analyzerFile, 552));
    EXPECT_EQ(std::string(block.firstName), "REC.CPY");
    EXPECT_EQ(compilerFile.substr(32, 7), "REC.CPY");

    ASSERT_EQ(byAnalyzer.size(), byCompiler.size());
    for (size_t i = 0; i < byAnalyzer.size(); ++i) {
        const CaseItem& a = byAnalyzer[i];
        const CaseItem& c = byCompiler[i];
        SCOPED_TRACE(a.name);
        EXPECT_EQ(a.name, c.name);
        EXPECT_EQ(a.level, c.level);
        EXPECT_EQ(a.offset, c.offset);
        EXPECT_EQ(a.length, c.length);
        EXPECT_EQ(a.repetitions, c.repetitions);
        EXPECT_EQ(a.letter, c.letter);
    }

    std::vector<std::string> names;
    for (const CaseItem& a : byAnalyzer)
        if (a.name != "FILLER" && a.name != "REC") names.push_back(a.name);
    if (std::system("cobc --version > /dev/null 2>&1") != 0) return;
    const auto gnu = GnuCobolLayout(dir / "src", names, "2-4-8");
    ASSERT_FALSE(gnu.empty()) << ReadAll(dir / "src" / "cobc.txt");
    EXPECT_EQ(gnu.size(), names.size());
    for (const CaseItem& c : byCompiler) {
        if (!gnu.count(c.name)) continue;
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.offset, gnu.at(c.name).first);
        EXPECT_EQ(c.length, gnu.at(c.name).second);
    }
}

// Every road from a layout source to the information file gives the items
// GnuCOBOL lays out: a library as it is, converted from EUC or from UTF-8,
// and a design-tool include file expanded (and converted), through the
// analyzer and through the compiler with either binary option. The user's
// files stay as they were, the work folder keeps only the error file, and
// the block and the header name the chosen file and its kind.
// The analysis stamps the timing trace only while the trace is on, each
// run as a measured operation of its own.
TEST_F(Installation, TheAnalysisStampsTheTraceOnlyWhenItIsOn) {
    if (!HaveTools()) GTEST_SKIP() << "the analyzer passes or the compiler stand-in are not built";
    WriteAll(dir / "src" / "REC.CPY", kMember);
    editor::ClTraceList trace;
    const auto analyse = [&] {
        ctx->analysisOptions->AnlyzeType = 0;
        host.chosen = (dir / "src" / "REC.CPY").string();
        editor::LayoutAnalysis run(ctx, &block, &library, &host);
        run.dataFileName = "DATA.DAT";
        run.trace = &trace;
        return run.Run();
    };
    ASSERT_EQ(analyse(), 1) << LastBox();
    EXPECT_EQ(trace.Count(), 0u);
    trace.SetEnable(1);
    trace.AddEntry("an earlier operation");
    ASSERT_EQ(analyse(), 1) << LastBox();
    ASSERT_EQ(trace.Count(), 3u);
    const fs::path written = dir / "work" / "trace.abi";
    ASSERT_EQ(trace.WriteFile(written.string()), 0);
    const std::string text = ReadAll(written);
    EXPECT_NE(text.find("Analyzer start"), std::string::npos) << text;
    EXPECT_NE(text.find("Analysis end"), std::string::npos) << text;
    // The start stamp began a new operation: it reads no time of its own.
    const size_t start = text.find("Analyzer start");
    EXPECT_EQ(text.substr(text.find(',', start) + 1, 12), "00:00:00:000") << text;
}

TEST_F(Installation, EveryRoadGivesGnuCobolsLayout) {
    if (!HaveTools() || !fs::exists(dir / "install" / "incexpand.so"))
        GTEST_SKIP() << "the analyzer passes, the compiler or the include expansion are not built";
    if (std::system("cobc --version > /dev/null 2>&1") != 0) GTEST_SKIP() << "no cobc";
    fs::create_symlink(dir / "install" / "incexpand.so", dir / "tool" / "incexpand.so");
    WriteAll(dir / "tool" / "tzsetup.tzo", "/x\n");
    const std::string member = kMember;
    const std::string firstLine = member.substr(0, member.find('\n') + 1);
    const std::string rest = member.substr(firstLine.size());
    WriteAll(dir / "src" / "REC.CPY", member);
    fs::create_directories(dir / "cob");
    WriteAll(dir / "cob" / "REC.CPY", member);
    WriteAll(dir / "src" / "EUC.CPY", "      * \xB0\xA1\xB0\xA2\n" + member);
    WriteAll(dir / "src" / "UNI.CPY", "      * \xE3\x81\x82\n" + member);
    WriteAll(dir / "src" / "REC.TZA", firstLine + "%INCLUDE PART.TZB\n");
    WriteAll(dir / "src" / "PART.TZB", rest);
    WriteAll(dir / "src" / "EUC.TZA", "      * \xB0\xA1\n" + firstLine + "%INCLUDE EPART.TZB\n");
    WriteAll(dir / "src" / "EPART.TZB", "      * \xB0\xA2\n" + rest);
    std::map<fs::path, std::string> sources;
    for (const auto& e : fs::directory_iterator(dir / "src")) sources[e.path()] = ReadAll(e.path());

    struct Road {
        const char* file;
        int kind;
        const char* code;
        int anlyzeType;
        const char* binary;
    };
    const Road roads[] = {
        {"REC.CPY", 0, "ASCII", 0, "WORD"},   {"REC.CPY", 0, "ASCII", 1, "WORD"},
        {"REC.CPY", 0, "ASCII", 1, "BYTE"},   {"EUC.CPY", 0, "EUC", 0, "WORD"},
        {"EUC.CPY", 0, "EUC", 1, "BYTE"},     {"UNI.CPY", 0, "Unicode", 0, "WORD"},
        {"UNI.CPY", 0, "Unicode", 1, "WORD"}, {"REC.TZA", 1, "ASCII", 0, "WORD"},
        {"REC.TZA", 1, "ASCII", 1, "BYTE"},   {"EUC.TZA", 1, "EUC", 1, "WORD"},
    };
    std::vector<CaseItem> first;
    std::map<std::string, std::map<std::string, std::pair<int, int>>> gnu;
    for (const Road& r : roads) {
        SCOPED_TRACE(std::string(r.file) + " " + r.code + " " + std::to_string(r.anlyzeType) + " " +
                     r.binary);
        ctx->analysisOptions->CopyFileType = r.kind;
        std::strcpy(ctx->analysisOptions->Code, r.code);
        std::strcpy(ctx->analysisOptions->CopyOptBinary, r.binary);
        ASSERT_EQ(Analyse(dir / "src" / r.file, r.anlyzeType), 1)
            << LastBox() << ReadAll(dir / "work" / "ANALYZE.ERR");
        int records = 0;
        const std::string info = Case();
        const std::vector<CaseItem> items = RecordItems(info, &records);
        EXPECT_EQ(records, 1);
        EXPECT_EQ(std::string(block.firstName), r.file);
        EXPECT_EQ(library, (dir / "src").string());
        EXPECT_EQ(info.substr(32, 8), std::string(r.file) + '\0');
        EXPECT_EQ(info[550], r.kind);
        for (const auto& e : fs::directory_iterator(dir / "work"))
            EXPECT_EQ(e.path().filename(), "ANALYZE.ERR") << e.path();
        for (const auto& [path, text] : sources) EXPECT_EQ(ReadAll(path), text) << path;
        EXPECT_EQ(static_cast<size_t>(std::distance(fs::directory_iterator(dir / "src"), {})),
                  sources.size());

        // The analyzer lays binary items out as the option WORD does.
        const bool byte = r.anlyzeType != 0 && std::strcmp(r.binary, "BYTE") == 0;
        const std::string size = byte ? "1--8" : "2-4-8";
        if (first.empty()) first = items;
        if (!gnu.count(size)) {
            std::vector<std::string> names;
            for (const CaseItem& a : items)
                if (a.name != "FILLER") names.push_back(a.name);
            gnu[size] = GnuCobolLayout(dir / "cob", names, size);
            ASSERT_EQ(gnu[size].size(), names.size()) << ReadAll(dir / "cob" / "cobc.txt");
        }
        ASSERT_EQ(items.size(), first.size());
        for (size_t i = 0; i < items.size(); ++i) {
            const CaseItem& c = items[i];
            SCOPED_TRACE(c.name);
            EXPECT_EQ(c.name, first[i].name);
            EXPECT_EQ(c.level, first[i].level);
            EXPECT_EQ(c.letter, first[i].letter);
            EXPECT_EQ(c.digits, first[i].digits);
            EXPECT_EQ(c.repetitions, first[i].repetitions);
            EXPECT_EQ(c.flags, first[i].flags);
            if (c.name == "FILLER") continue;
            EXPECT_EQ(c.offset, gnu[size].at(c.name).first);
            EXPECT_EQ(c.length, gnu[size].at(c.name).second);
        }
        EXPECT_EQ(block.recordLength, gnu[size].at("REC").second);
    }
}

}  // namespace

namespace {

using namespace edsetup_test;

// The program the compiler method writes, in both forms (with the record
// line for a member of items below level 01, without it for a member of
// records), also with the user's additional text, is COBOL that GnuCOBOL
// accepts. An apostrophe in the path is doubled, as in any literal.
TEST_F(Installation, GeneratedProgramIsAcceptedByGnuCobol) {
    std::strcpy(block.firstName, "REC.CPY");
    std::strcpy(block.profileName, "X.CBI");
    library = (dir / "src" / "it's").string();
    block.sourceFolder = library.c_str();
    {
        editor::ClCobolAnalyzeSAI compiler;
        compiler.Setup(&block, ctx, "ANALYZE.ERR");
        ASSERT_EQ(compiler.WriteSource(1), 0);
        EXPECT_NE(ReadAll(compiler.SourcePath())
                      .find("     COPY  '" + (dir / "src").string() + "/it''s/REC.CPY'.\n"),
                  std::string::npos);
        std::remove(compiler.SourcePath().c_str());
    }
    if (std::system("cobc --version > /dev/null 2>&1") != 0) GTEST_SKIP() << "no cobc";
    library = (dir / "src").string();
    block.sourceFolder = library.c_str();
    struct Row {
        int firstPass, addString;
        const char* member;
    };
    const Row rows[] = {{1, 0, "           05 F-A PIC X(3).\n"},
                        {0, 0, "       01 R.\n           05 F-A PIC X(3).\n"},
                        {1, 1, "           05 F-A PIC X(3).\n"},
                        {0, 1, "       01 R.\n           05 F-A PIC X(3).\n"}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.firstPass * 10 + r.addString);
        WriteAll(dir / "src" / "REC.CPY", r.member);
        ctx->analysisOptions->CopyOptCheckAddString = r.addString;
        std::strcpy(ctx->analysisOptions->CopyOptAddString, r.addString ? "SUPPRESS" : "");
        editor::ClCobolAnalyzeSAI compiler;
        compiler.Setup(&block, ctx, "ANALYZE.ERR");
        ASSERT_EQ(compiler.WriteSource(r.firstPass), 0);
        const std::string program = ReadAll(compiler.SourcePath());
        EXPECT_EQ(program.find('\r'), std::string::npos);
        EXPECT_EQ(program.find(" 01 KW-RALDO-ADDREC.") != std::string::npos, r.firstPass == 1);
        // The library text is in variable format; GnuCOBOL 3.1's nearest
        // is free format (lines past column 72).
        int exit = -1;
        plat::ProcessOptions o;
        o.stdout_file = (dir / "cobc.txt").string();
        o.stderr_to_stdout = true;
        ASSERT_EQ(
            plat::run_process({"cobc", "-fsyntax-only", "-free", compiler.SourcePath()}, o, &exit),
            0u);
        EXPECT_EQ(exit, 0) << program << ReadAll(dir / "cobc.txt");
        std::remove(compiler.SourcePath().c_str());
    }
    // A file definition is copied by its member name from the library
    // RECSRC, in both passes the same text.
    fs::create_directories(dir / "src" / "RECSRC");
    WriteAll(dir / "src" / "RECSRC" / "REC.cpy", "       01 R.\n           05 F-A PIC X(3).\n");
    std::strcpy(block.firstName, "REC.FFD");
    block.copyAnalysis = 1;
    for (int firstPass : {1, 0}) {
        editor::ClCobolAnalyzeSAI compiler;
        compiler.Setup(&block, ctx, "ANALYZE.ERR");
        ASSERT_EQ(compiler.WriteSource(firstPass), 0);
        const std::string program = ReadAll(compiler.SourcePath());
        EXPECT_NE(program.find("           COPY REC OF RECSRC.\n"), std::string::npos) << program;
        EXPECT_EQ(program.find("KW-RALDO-ADDREC"), std::string::npos);
        int exit = -1;
        plat::ProcessOptions o;
        o.working_folder = (dir / "src").string();
        o.stdout_file = (dir / "cobc.txt").string();
        o.stderr_to_stdout = true;
        ASSERT_EQ(
            plat::run_process({"cobc", "-fsyntax-only", "-free", compiler.SourcePath()}, o, &exit),
            0u);
        EXPECT_EQ(exit, 0) << program << ReadAll(dir / "cobc.txt");
        std::remove(compiler.SourcePath().c_str());
    }
}

TEST_F(Installation, OptionFiles) {
    library = "/lib/copy";
    block.sourceFolder = library.c_str();
    std::strcpy(block.firstName, "REC.CPY");
    editor::LayoutAnalysis run(ctx, &block, &library, &host);
    const std::string work = (dir / "work").string();
    struct Row {
        int anlyzeType, fileDefinition;
        const char* alphal;
        std::string text;
    };
    const Row rows[] = {
        {0, 0, "NOALPHAL",
         "[Compile Options]\r\n-WC,\"SRF(VAR,VAR),NOALPHAL,LIB(/lib/copy)\"\r\n[Other Options]\r\n"
         "ANALYZE=All\r\nCOPY=Yes\r\nCODE=SJIS\r\nPARSERLEVEL=V10L20\r\nERRORFILEMODE=Write\r\n"
         "ERRORFILE=" +
             work + "/ANALYZE.ERR\r\nHEADER=No\r\n"},
        {0, 1, " ",
         "[Compile Options]\r\n-WC,\"SRF(VAR,VAR),FILEEXT(FFD),FILELIB(/lib/copy)\"\r\n"
         "[Other Options]\r\nANALYZE=All\r\nCOPY=Yes\r\nCODE=SJIS\r\nPARSERLEVEL=V10L20\r\n"
         "PASS1COPY=FILE\r\nERRORFILEMODE=Write\r\nERRORFILE=" +
             work + "/ANALYZE.ERR\r\nHEADER=No\r\n"},
        {1, 0, " ",
         "[Compile Options]\r\nOBJECT=No\r\nSAI=Yes \"" + work +
             "\"\r\nLIB=\"/lib/copy\"\r\nFILELIB=\"/lib/copy\"\r\nSRF=VAR,VAR\r\nBINARY=WORD\r\n"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text);
        ctx->analysisOptions->AnlyzeType = r.anlyzeType;
        std::strcpy(ctx->analysisOptions->Alphal, r.alphal);
        ASSERT_EQ(run.WriteOptionFile(r.fileDefinition), 1);
        const std::string name = block.profileName;
        EXPECT_EQ(name.substr(name.size() - 4), r.anlyzeType == 0 ? ".OPT" : ".CBI");
        EXPECT_EQ(ReadAll(dir / "work" / name), r.text);
    }
    // A folder the option line cannot carry is refused, and no file is left.
    const size_t before = std::distance(fs::directory_iterator(dir / "work"), {});
    for (const char* folder : {"/lib/a(b)", "/lib/a\"b", "/lib/a\nb"}) {
        SCOPED_TRACE(folder);
        library = folder;
        ctx->analysisOptions->AnlyzeType = 0;
        EXPECT_EQ(run.WriteOptionFile(0), 0);
        EXPECT_NE(LastBox().find("Cannot analyze the Library REC.CPY."), std::string::npos);
    }
    library = "/lib/a(b)";
    ctx->analysisOptions->AnlyzeType = 1;
    EXPECT_EQ(run.WriteOptionFile(0), 1);  // the compiler's file quotes it
    EXPECT_EQ(static_cast<size_t>(std::distance(fs::directory_iterator(dir / "work"), {})),
              before + 1);
}

// The format-information file of the data file: the question warns about
// it, a successful analysis removes it, a failed one keeps it.
TEST_F(Installation, FormatInformationFileAndCancel) {
    ctx->analysisOptions->CopyFileType = 3;
    WriteAll(dir / "cases" / "DATA.DAT.LDF", "format");
    WriteAll(dir / "src" / "bad.lay", "LAYOUT-VER=6\r\n");
    WriteAll(dir / "src" / "good.lay",
             "LAYOUT-VER=6\r\nIN-DTYPE=DATA\r\nOUT-DTYPE=DATA\r\nITEM-COUNT=1\r\n"
             "ITEM=0;A,X;;1;4;0;0;,X;;1;4;0;0;,;;;;,;,,\r\n");
    host.chosen.reset();
    editor::LayoutAnalysis cancelled(ctx, &block, &library, &host);
    EXPECT_EQ(cancelled.Run(), 0);
    EXPECT_EQ(boxes.count(), 0u);
    EXPECT_EQ(host.filter, "Layout Definition File (*.LAY)|*.LAY|All Files (*.*)|*.*||");

    EXPECT_EQ(Analyse(dir / "src" / "bad.lay", 0), 0);
    ASSERT_GE(boxes.count(), 2u);
    EXPECT_EQ(boxes.shown()[0].text.rfind("74101:All format information that was set in data "
                                          "generation would be deleted if the analysis were "
                                          "done.\n42015:Analyze the Library bad.lay?",
                                          0),
              0u)
        << boxes.shown()[0].text;
    EXPECT_NE(LastBox().find("76001:Failed to acquire information layout definition."),
              std::string::npos)
        << LastBox();
    EXPECT_TRUE(fs::exists(dir / "cases" / "DATA.DAT.LDF"));
    EXPECT_EQ(std::string(block.firstName), "");
    EXPECT_FALSE(fs::exists(dir / "cases" / block.testCaseName));

    boxes.clear();
    ASSERT_EQ(Analyse(dir / "src" / "good.lay", 0), 1) << LastBox();
    EXPECT_FALSE(fs::exists(dir / "cases" / "DATA.DAT.LDF"));
    EXPECT_EQ(std::string(block.firstName), "good.lay");
    EXPECT_EQ(block.recordLength, 4);
    EXPECT_EQ(std::string(ctx->copyFolder), (dir / "src").string());
    EXPECT_EQ(Case()[550], 3);

    // Without the file the question is the plain one; Cancel stops there.
    boxes.clear();
    boxes.queue_answer(plat::kIdCancel);
    EXPECT_EQ(Analyse(dir / "src" / "good.lay", 0), 0);
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, "42015:Analyze the Library good.lay?");
}

// The layout-source kind decides the file dialog's filter and the kind's
// display text; a value outside 1 to 3 is a COBOL library. The dialog shows
// each filter with its patterns and "All Files" as every file.
TEST_F(Installation, SourceKindsAndTheirFilters) {
    const struct {
        int copyFileType, kind;
        const char *filter, *shown, *text;
    } kinds[] = {
        {0, 0,
         "COBOL Libraries (*.CPY;*.COB;*.CBL;*.COBOL)|*.CPY;*.COB;*.CBL;*.COBOL|All Files "
         "(*.*)|*.*||",
         "COBOL Libraries (*.CPY *.COB *.CBL *.COBOL);;All Files (*)", "COBOL Libraries"},
        {1, 1, "TRZ Include (*.TZA;*.TZB)|*.TZA;*.TZB|All Files (*.*)|*.*||",
         "TRZ Include (*.TZA *.TZB);;All Files (*)", "TRZ Include"},
        {2, 2, "File Definition (*.FFD)|*.FFD|All Files (*.*)|*.*||",
         "File Definition (*.FFD);;All Files (*)", "File Definition"},
        {3, 3, "Layout Definition File (*.LAY)|*.LAY|All Files (*.*)|*.*||",
         "Layout Definition File (*.LAY);;All Files (*)", "Layout Definition"},
        {4, 0, nullptr, nullptr, "COBOL Libraries"},
        {-1, 0, nullptr, nullptr, "COBOL Libraries"},
    };
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.copyFileType);
        ctx->analysisOptions->CopyFileType = k.copyFileType;
        host.chosen.reset();
        editor::LayoutAnalysis run(ctx, &block, &library, &host);
        EXPECT_EQ(run.Run(), 0);
        EXPECT_EQ(run.SourceKind(), k.kind);
        EXPECT_STREQ(editor::kSourceKindTexts[k.kind], k.text);
        if (k.filter) {
            EXPECT_EQ(host.filter, k.filter);
            EXPECT_EQ(plat::file_dialog_name_filters(host.filter), k.shown);
        }
    }
    EXPECT_EQ(boxes.count(), 0u);
    EXPECT_EQ(block.settings[editor::kInfoSourceKind], 0);
}

// A run that fails after an earlier successful one (the dialog names one
// new information file for all its runs) leaves the earlier result: its
// file, and the block's source name, record length and kind.
TEST_F(Installation, FailedRunKeepsTheEarlierResult) {
    ctx->analysisOptions->CopyFileType = 3;
    WriteAll(dir / "src" / "good.lay",
             "LAYOUT-VER=6\r\nIN-DTYPE=DATA\r\nOUT-DTYPE=DATA\r\nITEM-COUNT=1\r\n"
             "ITEM=0;A,X;;1;4;0;0;,X;;1;4;0;0;,;;;;,;,,\r\n");
    ASSERT_EQ(Analyse(dir / "src" / "good.lay", 0), 1) << LastBox();
    const std::string earlier = Case();
    WriteAll(dir / "src" / "bad.lay", "LAYOUT-VER=6\r\n");
    WriteAll(dir / "src" / "REC.CPY", "       01 REC.\n           05 F-A PIC X(2).\n");
    WriteAll(dir / "src" / "REC.TZA", "       01 REC.\n");
    WriteAll(dir / "src" / "BAD.CPY", "       01 REC.\n           05 F-A PIC.\n");
    WriteAll(dir / "src" / "S77.CPY", "       77 F-S PIC X.\n");
    struct Failure {
        const char* file;
        int kind, anlyzeType;
        const char* code;
        bool tools;
        const char* message;
    };
    const Failure failures[] = {
        {"bad.lay", 3, 0, "ASCII", false, "76001:"},   // the definition is refused
        {"REC.CPY", 0, 0, "EBCDIC", false, "42018:"},  // the conversion fails
        {"REC.TZA", 1, 0, "ASCII", false, "42030:"},   // no design-tool options
        {"BAD.CPY", 0, 1, "ASCII", true, "70016:"},    // the compile fails
        {"BAD.CPY", 0, 0, "ASCII", true, "42016:"},    // the analysis fails
        {"S77.CPY", 0, 1, "ASCII", true, "70009:"},    // no record to write
    };
    for (const Failure& f : failures) {
        SCOPED_TRACE(f.file);
        if (f.tools && !HaveTools()) continue;
        ctx->analysisOptions->CopyFileType = f.kind;
        std::strcpy(ctx->analysisOptions->Code, f.code);
        boxes.clear();
        boxes.queue_answer(plat::kIdOk);
        boxes.queue_answer(plat::kIdNo);
        EXPECT_EQ(Analyse(dir / "src" / f.file, f.anlyzeType), 0);
        EXPECT_NE(LastBox().find(f.message), std::string::npos) << LastBox();
        EXPECT_TRUE(Case() == earlier) << "the earlier information file changed";
        EXPECT_EQ(std::string(block.firstName), "good.lay");
        EXPECT_EQ(library, (dir / "src").string());
        EXPECT_EQ(block.recordLength, 4);
        EXPECT_EQ(block.settings[editor::kInfoSourceKind], 3);
        EXPECT_EQ(host.progressShown, host.progressClosed);
        EXPECT_EQ(std::distance(fs::directory_iterator(dir / "cases"), {}), 1);
    }
}

// An EUC member is converted into a folder of its own and analysed; the
// user's library is neither renamed nor touched, and nothing is left in
// the work folder but the error file.
TEST_F(Installation, EucMemberIsConvertedWithoutRenamingTheLibrary) {
    if (!HaveTools()) GTEST_SKIP() << "the analyzer passes are not built";
    std::strcpy(ctx->analysisOptions->Code, "EUC");
    // A comment in EUC (two kanji) and a national item.
    const std::string member =
        "      * \xB0\xA1\xB0\xA2\n       01 REC.\n           05 F-A PIC X(2).\n";
    WriteAll(dir / "src" / "REC.CPY", member);
    ASSERT_EQ(Analyse(dir / "src" / "REC.CPY", 0), 1) << LastBox();
    EXPECT_EQ(ReadAll(dir / "src" / "REC.CPY"), member);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "src"), {}), 1);
    for (const auto& e : fs::directory_iterator(dir / "work"))
        EXPECT_EQ(e.path().filename(), "ANALYZE.ERR") << e.path();
    EXPECT_EQ(library, (dir / "src").string());
    EXPECT_EQ(block.recordLength, 2);
}

}  // namespace

namespace {

using namespace edsetup_test;

// A design-tool include file is expanded first; with a non-ASCII Code the
// expanded source (not the include file) is converted and analysed. The
// block then names the include file; nothing is left in the work folder.
TEST_F(Installation, IncludeFileIsExpandedThenConverted) {
    if (!HaveTools() || !fs::exists(dir / "install" / "incexpand.so"))
        GTEST_SKIP() << "the analyzer passes or the include expansion are not built";
    fs::create_symlink(dir / "install" / "incexpand.so", dir / "tool" / "incexpand.so");
    WriteAll(dir / "tool" / "tzsetup.tzo", "/x\n");
    ctx->analysisOptions->CopyFileType = 1;
    std::strcpy(ctx->analysisOptions->Code, "EUC");
    WriteAll(dir / "src" / "REC.TZA", "       01 REC.\n%INCLUDE PART.TZB\n");
    WriteAll(dir / "src" / "PART.TZB",
             "      * \xB0\xA1\n           05 F-A PIC X(2).\n           05 F-B PIC X(3).\n");
    ASSERT_EQ(Analyse(dir / "src" / "REC.TZA", 0), 1) << LastBox();
    EXPECT_EQ(block.recordLength, 5);
    EXPECT_EQ(std::string(block.firstName), "REC.TZA");
    EXPECT_EQ(library, (dir / "src").string());
    EXPECT_EQ(Case().substr(32, 7), "REC.TZA");
    EXPECT_EQ(Case()[550], 1);
    for (const auto& e : fs::directory_iterator(dir / "work"))
        EXPECT_EQ(e.path().filename(), "ANALYZE.ERR") << e.path();

    // An include that cannot be read: the expansion's code in 42029.
    WriteAll(dir / "src" / "BAD.TZA", "       01 REC.\n%INCLUDE NONE.TZB\n");
    boxes.clear();
    EXPECT_EQ(Analyse(dir / "src" / "BAD.TZA", 0), 0);
    EXPECT_EQ(LastBox(),
              "42029:An error occurred compiling TRZ INCLUDE. \nThe error code is 4. The "
              "analysis was halted.");
    EXPECT_EQ(boxes.shown().back().style, 0u);
    EXPECT_EQ(std::string(block.firstName), "REC.TZA");
    for (const auto& e : fs::directory_iterator(dir / "work"))
        EXPECT_EQ(e.path().filename(), "ANALYZE.ERR") << e.path();
}

// Whether the source is a file definition is told by its name, whatever the
// kind; without the analyzer's registry key the run stops there with 61002
// and leaves no option file.
TEST_F(Installation, FileDefinitionByNameAndAMissingAnalyzerKey) {
    WriteAll(dir / "reg" / "HKLM.reg", "REGEDIT4\r\n");
    const struct {
        int kind;
        const char* file;
        int fileDefinition;
    } rows[] = {{2, "rec.ffd", 1}, {0, "REC.FFD", 1}, {2, "rec.cpy", 0}, {0, "FFD", 0}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.file);
        ctx->analysisOptions->CopyFileType = r.kind;
        WriteAll(dir / "src" / r.file, "       01 REC.\n");
        block.copyAnalysis = -1;
        boxes.clear();
        EXPECT_EQ(Analyse(dir / "src" / r.file, 0), 0);
        EXPECT_EQ(block.copyAnalysis, r.fileDefinition);
        EXPECT_EQ(LastBox(), "61002:Registry key does not exist. Check the setup.");
        EXPECT_EQ(boxes.shown().back().style, plat::kMbOk | plat::kMbIconExclamation);
        EXPECT_EQ(std::string(block.firstName), "");
        for (const auto& e : fs::directory_iterator(dir / "work")) ADD_FAILURE() << e.path();
    }
}

// A run that fails leaves only its start entry in the timing trace (here it
// stops at the missing registry key of the analyzer).
TEST_F(Installation, AFailedAnalysisHasNoEndEntry) {
    WriteAll(dir / "reg" / "HKLM.reg", "REGEDIT4\r\n");
    WriteAll(dir / "src" / "REC.CPY", "       01 REC.\n");
    ctx->analysisOptions->CopyFileType = 0;
    ctx->analysisOptions->AnlyzeType = 0;
    editor::ClTraceList trace;
    trace.SetEnable(1);
    host.chosen = (dir / "src" / "REC.CPY").string();
    editor::LayoutAnalysis run(ctx, &block, &library, &host);
    run.dataFileName = "DATA.DAT";
    run.trace = &trace;
    ASSERT_EQ(run.Run(), 0);
    EXPECT_EQ(LastBox(), "61002:Registry key does not exist. Check the setup.");
    ASSERT_EQ(trace.Count(), 1u);
    const fs::path written = dir / "work" / "trace.abi";
    ASSERT_EQ(trace.WriteFile(written.string()), 0);
    const std::string text = ReadAll(written);
    EXPECT_NE(text.find("Analyzer start"), std::string::npos) << text;
    EXPECT_EQ(text.find("Analysis end"), std::string::npos) << text;
}

// The design tool's failures before anything is analysed: its option file
// missing (42030), its library missing (42028). Each is one warning, and
// neither the option copy nor the expanded source is left behind.
TEST_F(Installation, IncludeExpansionFailures) {
    ctx->analysisOptions->CopyFileType = 1;
    WriteAll(dir / "src" / "REC.TZA", "       01 REC.\n");
    const struct {
        bool options;
        const char* message;
    } rows[] = {
        {false,
         "42030:The option file of the TRZ/COBOL product was not found. The analysis was "
         "halted."},
        {true, "42028:Failure to read the library that defines the TRZ/COBOL product."},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.message);
        if (r.options) WriteAll(dir / "tool" / "tzsetup.tzo", "/x\n");
        boxes.clear();
        EXPECT_EQ(Analyse(dir / "src" / "REC.TZA", 0), 0);
        ASSERT_EQ(boxes.count(), 2u);
        EXPECT_EQ(LastBox(), r.message);
        EXPECT_EQ(boxes.shown().back().style, plat::kMbOk | plat::kMbIconExclamation);
        EXPECT_EQ(host.progressShown, host.progressClosed);
        for (const auto& e : fs::directory_iterator(dir / "work")) ADD_FAILURE() << e.path();
        EXPECT_FALSE(fs::exists(dir / "cases" / block.testCaseName));
        EXPECT_EQ(std::string(block.firstName), "");
    }
}

// A compile that fails twice asks whether to open the error file.
TEST_F(Installation, FailedCompileOffersTheErrorFile) {
    if (!HaveTools()) GTEST_SKIP() << "the compiler stand-in is not built";
    WriteAll(dir / "src" / "BAD.CPY", "       01 REC.\n           05 F-A PIC.\n");
    boxes.queue_answer(plat::kIdOk);
    boxes.queue_answer(plat::kIdNo);
    EXPECT_EQ(Analyse(dir / "src" / "BAD.CPY", 1), 0);
    EXPECT_EQ(LastBox(),
              "42016:Cannot analyze the Library BAD.CPY. \n70016:Analysis error. Open the "
              "error file?");
    EXPECT_EQ(boxes.shown().back().style, plat::kMbYesNo | plat::kMbIconExclamation);
    EXPECT_FALSE(ReadAll(dir / "work" / "ANALYZE.ERR").empty());
    EXPECT_EQ(host.progressShown, host.progressClosed);
    EXPECT_FALSE(fs::exists(dir / "cases" / block.testCaseName));
}

}  // namespace

namespace {

using namespace edsetup_test;

// A Code the conversion does not know fails as a conversion does: 42018
// names the side, the call and the error number; nothing is analysed.
TEST_F(Installation, UnknownCodeIsAFailedConversion) {
    std::strcpy(ctx->analysisOptions->Code, "EBCDIC");
    WriteAll(dir / "src" / "REC.CPY", "       01 REC.\n           05 F-A PIC X(2).\n");
    EXPECT_EQ(Analyse(dir / "src" / "REC.CPY", 0), 0);
    EXPECT_EQ(LastBox(),
              "42018:Library EUC SHIFT-JIS conversion error. \nSpecify the COPY clause "
              "again. \n Error at: Conversion source  CreateFile ER:0");
    EXPECT_EQ(host.progressShown, host.progressClosed);
    for (const auto& e : fs::directory_iterator(dir / "work")) ADD_FAILURE() << e.path();
    EXPECT_FALSE(fs::exists(dir / "cases" / block.testCaseName));
}

}  // namespace
