// Start-up of the conversion program, whole process beside whole process.
//
// Times `recshift -h` (its usage on standard error, exit code 3) and
// `recshift -B job.cif -F` of a one-record job (4 text bytes to EBCDIC by a
// one-item layout) beside a GnuCOBOL program doing the same work: the same
// usage text on standard error with exit code 3, and the same record read,
// converted and written with the same two log lines. Both sides run as
// processes on one core with the installed page policy, in alternated rounds;
// every run's exit code and output is checked (the usage text byte for byte,
// the output file against the expected bytes), and a ratio is printed only
// when both sides succeeded every time.
//
//   recshift_start_bench [rounds] [--program path-to-recshift] [--cpu N]
//
// --program times another build of recshift (an earlier one, for a before
// and after); --cpu names the processor (else the last one this may use).
//
// Goal: `recshift -h` and `recshift -B` each under 15 ms.
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "sidebyside.h"
#include "testsupport/text_util.h"

namespace fs = std::filesystem;
using sidebyside::Run;
using sidebyside::Side;
using convtest::Crlf;

namespace {

// Binary mode keeps the carriage returns that main puts into the text files and the exact record
// bytes. The stream closes when the function returns, so the file is written out before the
// process that reads it is started.
void WriteAll(const fs::path& p, const std::string& text) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << text;
}

// The lengths here, the IN-RECL and OUT-RECL of kJob and the size of kRecord must stay at the same
// 4 bytes. The line ends are plain newlines here; main passes the text through Crlf before writing
// it.
const char* const kLayout =
    "LAYOUT-VER=6\nLAYOUT-NAME=L\nRECORD-NAME=R\nIN-DTYPE=DATA\nOUT-DTYPE=DATA\n"
    "IN-RECLENG=4\nOUT-RECLENG=4\nITEM-COUNT=1\nITEM=0;A,X;;1;4;0;0;,X;;1;4;0;0;,;;;;,;,,\n";
// The file names carry no folder, so the job works only when the process runs in the folder
// holding a.lay and in.dat. The COBOL source uses the same in.dat and out.dat, which lets batchOf
// check both sides alike.
const char* const kJob =
    "CONTROL-VER=3\nFILECV-MODE=DATA\nLAYOUT-FILE=a.lay\nERR-FILE=job.err\nERR-MAX=100\n"
    "IN-CODE=SJIS\nIN-FNAME=in.dat\nIN-RATTR=FREC\nIN-RECL=4\nIN-DTYPE=DATA\nIN-FTYPE=BINARY\n"
    "OUT-CODE=KVF\nOUT-FNAME=out.dat\nOUT-RATTR=FREC\nOUT-RECL=4\nOUT-DTYPE=DATA\n"
    "OUT-FTYPE=BINARY\n";
const char* const kRecord = "ABCD";
// The EBCDIC codes of A to D. There is no zero byte among them, so comparing a std::string with
// this pointer covers all four bytes.
const char* const kConverted = "\xC1\xC2\xC3\xC4";

// An apostrophe-delimited COBOL literal of text.
std::string Literal(const std::string& text) {
    std::string out = "'";
    for (char c : text) {
        out += c;
        // A delimiter inside the literal is written twice, so it's becomes 'it''s'.
        if (c == '\'') out += '\'';
    }
    return out + "'";
}

// The COBOL side (free format): "-h" writes the log line and the usage text
// and ends with 3; "-B job" converts in.dat to out.dat (text to EBCDIC) with
// the start and end log lines.
std::string CobolSource(const std::string& usage) {
    std::string display;
    size_t at = 0;
    // One DISPLAY per usage line. The newline is left out of the literal because DISPLAY ends the
    // line itself. "a\nb\n" gives two statements and no empty third, as at then equals the size; a
    // last line without a newline is still taken, through the npos case.
    while (at < usage.size()) {
        size_t end = usage.find('\n', at);
        if (end == std::string::npos) end = usage.size();
        display += "    DISPLAY " + Literal(usage.substr(at, end - at)) + " UPON SYSERR\n";
        at = end + 1;
    }
    std::string from = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 ", to;
    const char* const hex = "0123456789ABCDEF";
    // Builds the hexadecimal text of the EBCDIC code for each character of from, in the same
    // order. The letters lie in three separate runs in EBCDIC, hence three bases: K is 0xD1 + 1 =
    // 0xD2 and is appended as "D2". The space matches no range and keeps 0x40.
    for (char c : from) {
        unsigned e = 0x40;
        if (c >= 'A' && c <= 'I') e = 0xC1 + static_cast<unsigned>(c - 'A');
        if (c >= 'J' && c <= 'R') e = 0xD1 + static_cast<unsigned>(c - 'J');
        if (c >= 'S' && c <= 'Z') e = 0xE2 + static_cast<unsigned>(c - 'S');
        if (c >= '0' && c <= '9') e = 0xF0 + static_cast<unsigned>(c - '0');
        to += hex[e >> 4];
        to += hex[e & 15];
    }
    // The raw string needs its own delimiter because the COBOL text contains a parenthesis
    // followed by a quote, after 20009. The DISPLAY lines go into the branch for a mode other than
    // -B, after its log line and before the return code is set. INSPECT CONVERTING needs two
    // operands of equal length: 37 characters in from, and 74 hexadecimal digits, so 37 bytes, in
    // to. WRITE-LOG opens and closes the log for each line, and creates it when extending fails.
    return R"cob(IDENTIFICATION DIVISION.
PROGRAM-ID. STARTCOB.
ENVIRONMENT DIVISION.
INPUT-OUTPUT SECTION.
FILE-CONTROL.
    SELECT IN-FILE ASSIGN TO "in.dat" ORGANIZATION IS SEQUENTIAL
        FILE STATUS IS IN-STATUS.
    SELECT OUT-FILE ASSIGN TO "out.dat" ORGANIZATION IS SEQUENTIAL
        FILE STATUS IS OUT-STATUS.
    SELECT LOG-FILE ASSIGN TO LOG-NAME ORGANIZATION IS LINE SEQUENTIAL
        FILE STATUS IS LOG-STATUS.
DATA DIVISION.
FILE SECTION.
FD IN-FILE.
01 IN-REC PIC X(4).
FD OUT-FILE.
01 OUT-REC PIC X(4).
FD LOG-FILE.
01 LOG-REC PIC X(200).
WORKING-STORAGE SECTION.
01 ARGS PIC X(300).
01 MODE-WORD PIC X(10).
01 JOB-NAME PIC X(200).
01 TMP-DIR PIC X(200).
01 LOG-NAME PIC X(300).
01 IN-STATUS PIC XX.
01 OUT-STATUS PIC XX.
01 LOG-STATUS PIC XX.
01 NOW PIC X(21).
01 STAMP PIC X(19).
01 LINE-TEXT PIC X(200).
01 RECORDS-IN PIC 9(9) VALUE 0.
01 RECORDS-OUT PIC 9(9) VALUE 0.
01 COUNT-TEXT PIC Z(8)9.
01 COUNT-IN-TEXT PIC X(9).
01 COUNT-OUT-TEXT PIC X(9).
01 AT-END-FLAG PIC X VALUE "N".
PROCEDURE DIVISION.
    ACCEPT ARGS FROM COMMAND-LINE
    UNSTRING ARGS DELIMITED BY ALL SPACE INTO MODE-WORD JOB-NAME
    ACCEPT TMP-DIR FROM ENVIRONMENT "TMPDIR"
    STRING TMP-DIR DELIMITED BY SPACE "/COBCONV.LOG" DELIMITED BY SIZE INTO LOG-NAME
    MOVE FUNCTION CURRENT-DATE TO NOW
    STRING NOW(1:4) "/" NOW(5:2) "/" NOW(7:2) " " NOW(9:2) ":" NOW(11:2) ":" NOW(13:2)
        DELIMITED BY SIZE INTO STAMP
    IF MODE-WORD NOT = "-B"
        MOVE SPACES TO LINE-TEXT
        STRING STAMP "[] Incorrect parameters specified. (20009)" DELIMITED BY SIZE
            INTO LINE-TEXT
        PERFORM WRITE-LOG
)cob" + display + R"cob(        MOVE 3 TO RETURN-CODE
        STOP RUN
    END-IF
    MOVE SPACES TO LINE-TEXT
    STRING STAMP "[" JOB-NAME DELIMITED BY SIZE INTO LINE-TEXT
    STRING FUNCTION TRIM(LINE-TEXT) "] Starts the conversion process." DELIMITED BY SIZE
        INTO LINE-TEXT
    PERFORM WRITE-LOG
    OPEN INPUT IN-FILE
    OPEN OUTPUT OUT-FILE
    IF IN-STATUS NOT = "00" OR OUT-STATUS NOT = "00"
        DISPLAY "startcob: cannot open in.dat or out.dat" UPON SYSERR
        MOVE 3 TO RETURN-CODE
        STOP RUN
    END-IF
    PERFORM UNTIL AT-END-FLAG = "Y"
        READ IN-FILE
            AT END MOVE "Y" TO AT-END-FLAG
            NOT AT END
                ADD 1 TO RECORDS-IN
                INSPECT IN-REC CONVERTING )cob" +
           Literal(from) + "\n                    TO X\"" + to + R"cob("
                WRITE OUT-REC FROM IN-REC
                ADD 1 TO RECORDS-OUT
        END-READ
    END-PERFORM
    CLOSE IN-FILE OUT-FILE
    MOVE RECORDS-IN TO COUNT-TEXT
    MOVE FUNCTION TRIM(COUNT-TEXT) TO COUNT-IN-TEXT
    MOVE RECORDS-OUT TO COUNT-TEXT
    MOVE FUNCTION TRIM(COUNT-TEXT) TO COUNT-OUT-TEXT
    MOVE SPACES TO LINE-TEXT
    STRING STAMP "[" FUNCTION TRIM(JOB-NAME) "] Conversion successful.   Number of input "
        "records: " FUNCTION TRIM(COUNT-IN-TEXT) "  Number of output records: "
        FUNCTION TRIM(COUNT-OUT-TEXT) " Number of errors: 0" DELIMITED BY SIZE INTO LINE-TEXT
    PERFORM WRITE-LOG
    MOVE 0 TO RETURN-CODE
    STOP RUN.
WRITE-LOG.
    OPEN EXTEND LOG-FILE
    IF LOG-STATUS NOT = "00" AND LOG-STATUS NOT = "05"
        OPEN OUTPUT LOG-FILE
    END-IF
    WRITE LOG-REC FROM LINE-TEXT
    CLOSE LOG-FILE.
)cob";
}

// The runs of one command on both sides; cobol stays empty when there is no compiled COBOL
// program.
struct Sides {
    Side ours, cobol;
};

}  // namespace

int main(int argc, char** argv) {
    int rounds = 30;
    std::string program;
    int cpuWanted = -1;
    // An option given last, without its value, falls through to the number test, where atoi yields
    // 0, and so ends in the usage message. Zero or negative rounds end there too.
    for (int k = 1; k < argc; ++k) {
        const std::string a = argv[k];
        if (a == "--program" && k + 1 < argc) {
            program = argv[++k];
        } else if (a == "--cpu" && k + 1 < argc) {
            cpuWanted = std::atoi(argv[++k]);
        } else if (std::atoi(a.c_str()) > 0) {
            rounds = std::atoi(a.c_str());
        } else {
            std::fprintf(stderr, "usage: recshift_start_bench [rounds] [--program recshift] [--cpu N]\n");
            return 2;
        }
    }
    const fs::path self = fs::canonical("/proc/self/exe");
    if (program.empty()) program = (self.parent_path() / "recshift").string();
    // The processes are started in the side's own folder, where a relative path would no longer
    // lead to the program.
    program = fs::absolute(program).string();
    // Done before any process is started, since child processes inherit the processor affinity.
    const int cpu = sidebyside::pinToOneCore(cpuWanted);

    // The process id keeps two benchmarks running at once out of each other's files.
    const fs::path dir = fs::temp_directory_path() / ("recshift_start_bench_" + std::to_string(getpid()));
    // Each side has a folder of its own because both read in.dat and write out.dat under the same
    // names.
    for (const char* sub : {"ours", "cobol", "registry", "work"}) fs::create_directories(dir / sub);
    WriteAll(dir / "ours" / "a.lay", Crlf(kLayout));
    WriteAll(dir / "ours" / "job.cif", Crlf(kJob));
    // The record is written without Crlf: it has a fixed length of 4 bytes and no line end.
    WriteAll(dir / "ours" / "in.dat", kRecord);
    WriteAll(dir / "cobol" / "in.dat", kRecord);
    // The COBOL program builds its log path from TMPDIR, so its log goes to work and disappears
    // with the folder.
    const std::vector<std::string> env = {"ORVANE_REGISTRY=" + (dir / "registry").string(),
                                          "TMPDIR=" + (dir / "work").string()};
    const std::string scratch = dir.string();
    auto cleanUp = [&]() { fs::remove_all(dir); };

    // Our usage text is the reference both sides must print.
    const Run reference = sidebyside::runProcess({program, "-h"}, scratch, (dir / "ours").string(), env);
    // This must hold before the COBOL source is generated, because the text becomes part of that
    // program and is what helpOf compares with. The run itself is not added to the timings.
    if (reference.exitCode != 3 || reference.err.find("usage: recshift") == std::string::npos) {
        std::fprintf(stderr, "%s -h did not print its usage with exit code 3 (exit %d): %s\n",
                     program.c_str(), reference.exitCode, reference.err.c_str());
        cleanUp();
        return 1;
    }
    const std::string usage = reference.err;

    // The COBOL side, compiled now.
    const std::string cobolProgram = (dir / "startcob").string();
    bool haveCobol = false;
    {
        // A missing compiler is no error: the rounds then run our side alone, and the exit code
        // depends on that side only.
        const Run version = sidebyside::runProcess({"cobc", "--version"}, scratch);
        if (version.exitCode != 0) {
            std::printf("cobc not found: only our side is timed, no ratio\n");
        } else {
            WriteAll(dir / "startcob.cob", CobolSource(usage));
            // -x builds an executable, and -free is needed because the generated source starts in
            // the first column.
            const Run built = sidebyside::runProcess(
                {"cobc", "-x", "-free", "-O2", "-o", cobolProgram, (dir / "startcob.cob").string()},
                scratch);
            haveCobol = built.exitCode == 0;
            if (!haveCobol)
                std::printf("cobc could not compile the COBOL side (exit %d): %s\nno ratio\n",
                            built.exitCode, built.err.c_str());
        }
    }

    Sides help, batch;
    auto helpOf = [&](bool cobolSide, Side* side) {
        const Run r = cobolSide ? sidebyside::runProcess({cobolProgram, "-h"}, scratch,
                                                         (dir / "cobol").string(), env)
                                : sidebyside::runProcess({program, "-h"}, scratch,
                                                         (dir / "ours").string(), env);
        // The comparison is exact, so even one additional message on standard error fails the run.
        const bool ok = r.exitCode == 3 && r.err == usage;
        side->add(r, ok, "exit " + std::to_string(r.exitCode) + ", standard error: " + r.err);
    };
    auto batchOf = [&](bool cobolSide, Side* side) {
        const fs::path folder = dir / (cobolSide ? "cobol" : "ours");
        // Without this, the file left by the previous round would pass the check even if this run
        // wrote nothing.
        fs::remove(folder / "out.dat");
        // The COBOL program uses job.cif only as a name in its log lines; its own folder holds no
        // such file.
        const Run r = cobolSide ? sidebyside::runProcess({cobolProgram, "-B", "job.cif"}, scratch,
                                                         folder.string(), env)
                                : sidebyside::runProcess({program, "-B", "job.cif", "-F"}, scratch,
                                                         folder.string(), env);
        const std::string out = sidebyside::slurp((folder / "out.dat").string());
        const bool ok = r.exitCode == 0 && out == kConverted;
        side->add(r, ok,
                  "exit " + std::to_string(r.exitCode) + ", output of " +
                      std::to_string(out.size()) + " bytes, standard error: " + r.err);
    };
    // Alternated rounds: each side goes first every other round.
    for (int round = 0; round < rounds; ++round) {
        for (int turn = 0; turn < 2; ++turn) {
            // Round 0 runs our side first for -h, and the test below starts -B with the COBOL
            // side; round 1 swaps both. Neither side thus gains from a fixed place in the order.
            const bool cobolSide = (round + turn) % 2 == 1;
            if (cobolSide && !haveCobol) continue;
            helpOf(cobolSide, cobolSide ? &help.cobol : &help.ours);
        }
        for (int turn = 0; turn < 2; ++turn) {
            const bool cobolSide = (round + turn) % 2 == 0;
            if (cobolSide && !haveCobol) continue;
            batchOf(cobolSide, cobolSide ? &batch.cobol : &batch.ours);
        }
    }

    std::printf("recshift start-up: %s, %d alternated rounds, on processor %d, installed page"
                " policy, whole process beside whole process\n",
                program.c_str(), rounds, cpu);
    std::printf("-h (usage on standard error, exit code 3):\n");
    sidebyside::printSide("recshift -h", help.ours);
    if (haveCobol) {
        sidebyside::printSide("GnuCOBOL program, same usage", help.cobol);
        sidebyside::printRatio("-h", help.ours, help.cobol, true, "GnuCOBOL");
    }
    std::printf("-B of a one-record job (4 bytes to EBCDIC, two log lines, exit code 0):\n");
    sidebyside::printSide("recshift -B job.cif -F", batch.ours);
    if (haveCobol) {
        sidebyside::printSide("GnuCOBOL program, same record", batch.cobol);
        sidebyside::printRatio("-B", batch.ours, batch.cobol, true, "GnuCOBOL");
    }
    // middle() is in seconds, so 0.015 is the 15 ms goal. A side with a failed run counts as not
    // met, whatever its times.
    std::printf("goal: recshift -h and -B each under 15 ms (median): -h %s, -B %s\n",
                help.ours.ok() && help.ours.middle() < 0.015 ? "met" : "not met",
                batch.ours.ok() && batch.ours.middle() < 0.015 ? "met" : "not met");
    cleanUp();
    // The exit code tells whether the runs were correct, not whether the goal was met. The COBOL
    // side counts only if it was built.
    return help.ours.ok() && batch.ours.ok() && (!haveCobol || (help.cobol.ok() && batch.cobol.ok())) ? 0 : 1;
}
