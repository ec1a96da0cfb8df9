// Conversion by layout, whole process beside whole process.
//
// Converts N records of 200 EBCDIC bytes (10 zoned S9(9), 5 packed
// S9(9)V99, 5 text X(16)) into text lines of 245 bytes by layout with
// `recshift -B`, beside a GnuCOBOL program (-O2) doing the same field work:
// the text and zoned bytes through 256-entry translation tables (the text
// table is our engine's own EBCDIC table), the numbers moved to
// numeric-edited items, the file read and written in blocks of 320 records
// with the runtime's byte-stream routines. "dd conv=ascii" copying the same
// bytes through a code table is timed as well, as the floor of the copy.
//
// Every side runs as a process on one core with the installed page policy,
// in alternated rounds (each side first every other round); every run's exit
// code is checked and its output compared byte for byte with the expected
// lines, which the benchmark writes itself from the values it generated. A
// ratio is printed only when both sides succeeded every time with that
// output.
//
//   convcore_bench [records] [--rounds N] [--cpu N] [--program path-to-recshift]
//
// Defaults: 1,000,000 records, 5 rounds, the last processor this may use.
// --program times another build of recshift (for a before and after).
//
// Goal: recshift -B at least 3 times as fast as the COBOL program (median).
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "convcodes/codetables.h"
#include "sidebyside.h"

namespace fs = std::filesystem;
using sidebyside::Run;
using sidebyside::Side;

namespace {

constexpr int kRecordLength = 200;
constexpr int kLineLength = 246;  // 245 bytes and a line feed

unsigned char EbcdicOf(char c) {
    if (c >= '0' && c <= '9') return static_cast<unsigned char>(0xF0 + (c - '0'));
    if (c >= 'A' && c <= 'I') return static_cast<unsigned char>(0xC1 + (c - 'A'));
    if (c >= 'J' && c <= 'R') return static_cast<unsigned char>(0xD1 + (c - 'J'));
    if (c >= 'S' && c <= 'Z') return static_cast<unsigned char>(0xE2 + (c - 'S'));
    return 0x40;
}

// Record n of the input and the line both sides must write for it.
void RecordAndLine(long n, std::string* record, std::string* line) {
    record->clear();
    line->clear();
    char digits[32];
    for (int k = 0; k < 10; ++k) {
        const long v = (n * 7919 + k * 104729) % 1000000000;
        const bool negative = (n + k) % 3 == 0;
        std::snprintf(digits, sizeof digits, "%09ld", v);
        for (int j = 0; j < 9; ++j) record->push_back(static_cast<char>(EbcdicOf(digits[j])));
        if (negative) record->back() = static_cast<char>(0xD0 | (digits[8] - '0'));
        *line += negative && v != 0 ? '-' : '+';  // a negative zero is written as zero
        *line += digits;
    }
    for (int k = 0; k < 5; ++k) {
        const long long v = (n * 104729LL + k * 7919LL) % 100000000000LL;
        const bool negative = (n + k) % 2 == 1;
        std::snprintf(digits, sizeof digits, "%011lld", v);
        for (int j = 0; j < 10; j += 2)
            record->push_back(static_cast<char>((digits[j] - '0') << 4 | (digits[j + 1] - '0')));
        record->push_back(static_cast<char>((digits[10] - '0') << 4 | (negative ? 0x0D : 0x0C)));
        *line += negative && v != 0 ? '-' : '+';
        line->append(digits, 9);
        *line += '.';
        line->append(digits + 9, 2);
    }
    for (int k = 0; k < 5; ++k) {
        char text[40];
        std::snprintf(text, sizeof text, "ITEM%02dREC%-7ld", k, n % 10000000);
        for (int j = 0; j < 16; ++j) record->push_back(static_cast<char>(EbcdicOf(text[j])));
        line->append(text, 16);
    }
    *line += '\n';
}

void WriteInputAndExpected(const fs::path& input, const fs::path& expected, long records) {
    std::ofstream in(input, std::ios::binary | std::ios::trunc);
    std::ofstream out(expected, std::ios::binary | std::ios::trunc);
    std::string record, line, inBlock, outBlock;
    for (long n = 0; n < records; ++n) {
        RecordAndLine(n, &record, &line);
        inBlock += record;
        outBlock += line;
        if (inBlock.size() >= (1u << 20)) {
            in << inBlock;
            out << outBlock;
            inBlock.clear();
            outBlock.clear();
        }
    }
    in << inBlock;
    out << outBlock;
}

void WriteAll(const fs::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary | std::ios::trunc) << text;
}

std::string Layout() {
    std::string s =
        "LAYOUT-VER=6\r\nLAYOUT-NAME=B\r\nRECORD-NAME=R\r\nIN-DTYPE=DATA\r\nOUT-DTYPE=DATA\r\n"
        "IN-RECLENG=200\r\nOUT-RECLENG=245\r\nITEM-COUNT=20\r\n";
    int in = 1, out = 1;
    for (int k = 0; k < 10; ++k, in += 9, out += 10)
        s += "ITEM=0;Z" + std::to_string(k) + ",Z;S;" + std::to_string(in) + ";9;9;0;,V;LS;" +
             std::to_string(out) + ";10;9;0;,;;Y;;,;,,\r\n";
    for (int k = 0; k < 5; ++k, in += 6, out += 13)
        s += "ITEM=0;P" + std::to_string(k) + ",P;S;" + std::to_string(in) + ";6;11;2;,V;LS;" +
             std::to_string(out) + ";13;11;2;,;;Y;;,;,,\r\n";
    for (int k = 0; k < 5; ++k, in += 16, out += 16)
        s += "ITEM=0;T" + std::to_string(k) + ",X;;" + std::to_string(in) + ";16;0;0;,X;;" +
             std::to_string(out) + ";16;0;0;,;;;;,;,,\r\n";
    return s;
}

std::string Job(const std::string& input) {
    return "CONTROL-VER=3\r\nFILECV-MODE=DATA\r\nLAYOUT-FILE=b.lay\r\nERR-FILE=b.err\r\n"
           "ERR-MAX=100\r\nIN-CODE=KVF\r\nIN-FNAME=" +
           input +
           "\r\nIN-RATTR=FREC\r\nIN-RECL=200\r\nIN-DTYPE=DATA\r\nIN-FTYPE=BINARY\r\n"
           "OUT-CODE=SJIS\r\nOUT-FNAME=out.txt\r\nOUT-RATTR=FREC\r\nOUT-RECL=245\r\n"
           "OUT-RDLM=LF\r\nOUT-DTYPE=DATA\r\nOUT-FTYPE=BINARY\r\n";
}

// Our engine's table of single EBCDIC bytes to Shift-JIS (the substitute for
// a byte without a one-byte result); empty when the tables cannot be built.
std::string EngineTextTable() {
    CodeConvRequest request{};
    request.inIndex = kCodeIndexEbcdic;  // the job's KVF
    request.outIndex = kCodeIndexAscii;
    CodeConvError error{};
    CodeConvContext* context = CreateCodeConvContext(&request, &error);
    if (!context) return {};
    std::string table(256, static_cast<char>(context->out.substitute));
    for (int b = 0; b < 256; ++b) {
        const uint8_t flags = context->singleFlags[b];
        if ((flags & kCodeEntryDefined) && !(flags & (kCodeEntryTwoBytes | kCodeEntryLead)))
            table[b] = static_cast<char>(context->singleOut[2 * b]);
    }
    FreeCodeConvContext(context);
    return table;
}

// A 256-byte table as a COBOL group of eight hexadecimal literals with a
// one-byte view of OCCURS 256.
std::string CobolTable(const std::string& name, const std::string& table) {
    static const char* const hex = "0123456789ABCDEF";
    std::string s = "01 " + name + "-VALUES.\n";
    for (int at = 0; at < 256; at += 32) {
        s += "   05 FILLER PIC X(32) VALUE X\"";
        for (int b = at; b < at + 32; ++b) {
            const auto c = static_cast<unsigned char>(table[b]);
            s += hex[c >> 4];
            s += hex[c & 15];
        }
        s += "\".\n";
    }
    return s + "01 " + name + " REDEFINES " + name + "-VALUES.\n   05 " + name +
           "-BYTE PIC X OCCURS 256.\n";
}

// The COBOL side (free format). Zoned bytes go through ZONE-TABLE to ASCII
// zoned digits (negative last digit as "p" to "y"), text bytes through
// TEXT-TABLE; a byte is turned into its table subscript through a one-byte
// binary (COMP-X) view of it. Arguments: input path, output path.
std::string CobolSource(const std::string& textTable) {
    std::string zone(256, '0');
    for (int d = 0; d < 10; ++d) {
        zone[0xF0 + d] = static_cast<char>('0' + d);
        zone[0xC0 + d] = static_cast<char>('0' + d);
        zone[0xD0 + d] = static_cast<char>('p' + d);
    }
    return R"cob(IDENTIFICATION DIVISION.
PROGRAM-ID. CONVBENCH.
DATA DIVISION.
WORKING-STORAGE SECTION.
01 IN-NAME    PIC X(256).
01 OUT-NAME   PIC X(256).
01 IN-HANDLE  PIC X(4).
01 OUT-HANDLE PIC X(4).
01 IN-OFFSET  PIC X(8) COMP-X VALUE 0.
01 OUT-OFFSET PIC X(8) COMP-X VALUE 0.
01 IN-SIZE    PIC X(8) COMP-X VALUE 0.
01 BYTE-COUNT PIC X(4) COMP-X.
01 FLAGS      PIC X COMP-X.
01 REC-COUNT  PIC 9(9) COMP-5.
01 R          PIC 9(9) COMP-5.
01 K          PIC 9(4) COMP-5.
01 XB-CHAR    PIC X.
01 XB REDEFINES XB-CHAR PIC X COMP-X.
01 ZW.
   05 ZW-BYTE PIC X OCCURS 90.
01 ZW-NUMS REDEFINES ZW.
   05 Z-NUM PIC S9(9) OCCURS 10.
01 IN-BLOCK.
   05 IN-RECORD OCCURS 320.
      10 IN-ZONED-BYTE PIC X OCCURS 90.
      10 IN-PACKED PIC S9(9)V99 COMP-3 OCCURS 5.
      10 IN-TEXT-BYTE PIC X OCCURS 80.
01 OUT-BLOCK.
   05 OUT-RECORD OCCURS 320.
      10 OUT-ZONED  PIC +9(9) OCCURS 10.
      10 OUT-PACKED PIC +9(9).99 OCCURS 5.
      10 OUT-TEXT-BYTE PIC X OCCURS 80.
      10 OUT-LF PIC X.
)cob" + CobolTable("TEXT-TABLE", textTable) +
           CobolTable("ZONE-TABLE", zone) + R"cob(PROCEDURE DIVISION.
    ACCEPT IN-NAME FROM ARGUMENT-VALUE
    ACCEPT OUT-NAME FROM ARGUMENT-VALUE
    CALL "CBL_OPEN_FILE" USING IN-NAME 1 0 0 IN-HANDLE
    IF RETURN-CODE NOT = 0
        DISPLAY "convbench: cannot open the input" UPON SYSERR
        MOVE 3 TO RETURN-CODE
        STOP RUN
    END-IF
    CALL "CBL_CREATE_FILE" USING OUT-NAME 2 0 0 OUT-HANDLE
    IF RETURN-CODE NOT = 0
        DISPLAY "convbench: cannot create the output" UPON SYSERR
        MOVE 3 TO RETURN-CODE
        STOP RUN
    END-IF
    MOVE 128 TO FLAGS
    MOVE 1 TO BYTE-COUNT
    CALL "CBL_READ_FILE" USING IN-HANDLE IN-SIZE BYTE-COUNT FLAGS IN-BLOCK
    MOVE 0 TO FLAGS
    PERFORM UNTIL IN-OFFSET >= IN-SIZE
        COMPUTE BYTE-COUNT = FUNCTION MIN(64000, IN-SIZE - IN-OFFSET)
        CALL "CBL_READ_FILE" USING IN-HANDLE IN-OFFSET BYTE-COUNT FLAGS IN-BLOCK
        IF RETURN-CODE NOT = 0
            DISPLAY "convbench: cannot read the input" UPON SYSERR
            MOVE 3 TO RETURN-CODE
            STOP RUN
        END-IF
        ADD BYTE-COUNT TO IN-OFFSET
        DIVIDE BYTE-COUNT BY 200 GIVING REC-COUNT
        PERFORM VARYING R FROM 1 BY 1 UNTIL R > REC-COUNT
            PERFORM VARYING K FROM 1 BY 1 UNTIL K > 90
                MOVE IN-ZONED-BYTE(R, K) TO XB-CHAR
                MOVE ZONE-TABLE-BYTE(XB + 1) TO ZW-BYTE(K)
            END-PERFORM
            PERFORM VARYING K FROM 1 BY 1 UNTIL K > 10
                MOVE Z-NUM(K) TO OUT-ZONED(R, K)
            END-PERFORM
            PERFORM VARYING K FROM 1 BY 1 UNTIL K > 5
                MOVE IN-PACKED(R, K) TO OUT-PACKED(R, K)
            END-PERFORM
            PERFORM VARYING K FROM 1 BY 1 UNTIL K > 80
                MOVE IN-TEXT-BYTE(R, K) TO XB-CHAR
                MOVE TEXT-TABLE-BYTE(XB + 1) TO OUT-TEXT-BYTE(R, K)
            END-PERFORM
            MOVE X"0A" TO OUT-LF(R)
        END-PERFORM
        COMPUTE BYTE-COUNT = REC-COUNT * 246
        CALL "CBL_WRITE_FILE" USING OUT-HANDLE OUT-OFFSET BYTE-COUNT FLAGS OUT-BLOCK
        IF RETURN-CODE NOT = 0
            DISPLAY "convbench: cannot write the output" UPON SYSERR
            MOVE 3 TO RETURN-CODE
            STOP RUN
        END-IF
        ADD BYTE-COUNT TO OUT-OFFSET
    END-PERFORM
    CALL "CBL_CLOSE_FILE" USING IN-HANDLE
    CALL "CBL_CLOSE_FILE" USING OUT-HANDLE
    MOVE 0 TO RETURN-CODE
    STOP RUN.
)cob";
}

// Whether the two files hold the same bytes.
bool SameFile(const fs::path& a, const fs::path& b) {
    std::ifstream x(a, std::ios::binary), y(b, std::ios::binary);
    if (!x || !y) return false;
    std::vector<char> p(1 << 20), q(1 << 20);
    for (;;) {
        x.read(p.data(), static_cast<std::streamsize>(p.size()));
        y.read(q.data(), static_cast<std::streamsize>(q.size()));
        if (x.gcount() != y.gcount()) return false;
        if (x.gcount() == 0) return true;
        if (std::memcmp(p.data(), q.data(), static_cast<size_t>(x.gcount())) != 0) return false;
    }
}

}  // namespace

int main(int argc, char** argv) {
    long records = 1000000;
    int rounds = 5;
    int cpuWanted = -1;
    std::string program;
    for (int k = 1; k < argc; ++k) {
        const std::string a = argv[k];
        if (a == "--rounds" && k + 1 < argc) {
            rounds = std::atoi(argv[++k]);
        } else if (a == "--cpu" && k + 1 < argc) {
            cpuWanted = std::atoi(argv[++k]);
        } else if (a == "--program" && k + 1 < argc) {
            program = argv[++k];
        } else if (std::atol(a.c_str()) > 0) {
            records = std::atol(a.c_str());
        } else {
            std::fprintf(
                stderr,
                "usage: convcore_bench [records] [--rounds N] [--cpu N] [--program recshift]\n");
            return 2;
        }
    }
    if (rounds < 1) rounds = 1;
    const fs::path self = fs::canonical("/proc/self/exe");
    if (program.empty()) program = (self.parent_path() / "recshift").string();
    program = fs::absolute(program).string();
    const int cpu = sidebyside::pinToOneCore(cpuWanted);

    const fs::path dir = fs::temp_directory_path() / ("convcore_bench_" + std::to_string(getpid()));
    for (const char* sub : {"ours", "cobol", "dd", "registry", "work"})
        fs::create_directories(dir / sub);
    const std::string scratch = dir.string();
    auto cleanUp = [&]() { fs::remove_all(dir); };
    const fs::path input = dir / "in.dat", expected = dir / "expected.txt";
    WriteInputAndExpected(input, expected, records);
    WriteAll(dir / "ours" / "b.lay", Layout());
    WriteAll(dir / "ours" / "job.cif", Job(input.string()));
    const std::vector<std::string> env = {"ORVANE_REGISTRY=" + (dir / "registry").string(),
                                          "TMPDIR=" + (dir / "work").string()};

    // The COBOL side, compiled now with our engine's text table.
    const std::string cobolProgram = (dir / "convbench").string();
    bool haveCobol = false;
    const std::string textTable = EngineTextTable();
    if (textTable.empty()) {
        std::printf("the engine's EBCDIC table could not be built: no COBOL side, no ratio\n");
    } else if (sidebyside::runProcess({"cobc", "--version"}, scratch).exitCode != 0) {
        std::printf("cobc not found: no COBOL side, no ratio\n");
    } else {
        WriteAll(dir / "convbench.cob", CobolSource(textTable));
        const Run built = sidebyside::runProcess(
            {"cobc", "-x", "-free", "-O2", "-o", cobolProgram, (dir / "convbench.cob").string()},
            scratch);
        haveCobol = built.exitCode == 0;
        if (!haveCobol)
            std::printf("cobc could not compile the COBOL side (exit %d): %s\nno ratio\n",
                        built.exitCode, built.err.c_str());
    }

    enum Which { kOurs, kCobol, kDd };
    Side ours, cobol, dd;
    auto runSide = [&](Which which) {
        const fs::path out = dir / (which == kOurs    ? "ours/out.txt"
                                    : which == kCobol ? "cobol/out.txt"
                                                      : "dd/out.txt");
        fs::remove(out);
        Run r;
        if (which == kOurs) {
            r = sidebyside::runProcess({program, "-B", "job.cif", "-F"}, scratch,
                                       (dir / "ours").string(), env);
        } else if (which == kCobol) {
            r = sidebyside::runProcess({cobolProgram, input.string(), out.string()}, scratch, {},
                                       env);
        } else {
            r = sidebyside::runProcess({"dd", "if=" + input.string(), "of=" + out.string(), "bs=1M",
                                        "conv=ascii", "status=none"},
                                       scratch, {}, env);
        }
        // dd does other work (a whole-byte code conversion): only its size is checked.
        const bool sameOutput = which == kDd
                                    ? fs::exists(out) && fs::file_size(out) == fs::file_size(input)
                                    : SameFile(out, expected);
        Side* side = which == kOurs ? &ours : which == kCobol ? &cobol : &dd;
        side->add(r, r.exitCode == 0 && sameOutput,
                  "exit " + std::to_string(r.exitCode) +
                      (sameOutput ? std::string() : ", output not the expected lines") +
                      ", standard error: " + r.err.substr(0, 300));
        fs::remove(out);
    };
    // Alternated rounds: our side goes first every other round.
    for (int round = 0; round < rounds; ++round) {
        if (round % 2 == 0) {
            runSide(kOurs);
            if (haveCobol) runSide(kCobol);
        } else {
            if (haveCobol) runSide(kCobol);
            runSide(kOurs);
        }
        runSide(kDd);
    }

    std::printf(
        "conversion by layout: %ld records of %d bytes to lines of %d bytes, %d alternated"
        " rounds, on processor %d, installed page policy, whole processes\n",
        records, kRecordLength, kLineLength, rounds, cpu);
    sidebyside::printSide("recshift -B", ours);
    if (haveCobol) sidebyside::printSide("GnuCOBOL, table-driven", cobol);
    sidebyside::printSide("dd conv=ascii (copy floor)", dd);
    if (haveCobol) {
        sidebyside::printRatio("conversion", ours, cobol, true, "GnuCOBOL");
        std::printf(
            "goal: at least 3 times the COBOL program (median): %s\n",
            ours.ok() && cobol.ok() && cobol.middle() >= 3 * ours.middle() ? "met" : "not met");
    }
    if (ours.ok() && dd.ok())
        std::printf("recshift -B takes %.2f times dd's time (median)\n",
                    ours.middle() / dd.middle());
    cleanUp();
    return ours.ok() && (!haveCobol || cobol.ok()) ? 0 : 1;
}
