// Indexed files: our file manager against GnuCOBOL's (Berkeley DB on Debian),
// whole process against whole process.
//
// The work, the same on both sides, for n records of 100 bytes (a 10-digit
// prime key, then 90 letters from the (key mod 26)th of the alphabet on):
//   write      the records of keys (i * 7919 + 13) mod n for i from 0, in that order
//   keyed      every key read in ascending order
//   scattered  every key read in the order the records were written
//   next       the whole file read in sequence
// Each phase is a process of its own on each side (nothing of the file is in
// the process when it starts): our side is rtfileman_side (built beside this
// program, through rtfileman's entry points), GnuCOBOL's a COBOL program
// compiled with cobc when the benchmark runs. Both check every record they
// read and print "COUNT c SUM s BAD b"; a run counts only when it exited with
// 0 and printed n records, the sum of the keys 0 to n-1 and nothing bad:
// otherwise that side failed and no ratio is printed.
//
// Both sides run on one processor, as installed (the same page policy for
// both: the system's; the equal-pages tunable would back every malloc arena
// with huge pages and count them as the process's memory), in alternated
// rounds (the side that goes first in each phase changes every round); each
// phase's whole process is timed.
//
//   rtfileman_bench [records...]      (default: 200000 2000000 5000000)
//   RTFILEMAN_BENCH_RUNS=k rounds (default 3): best and median of each side.
//
// Prints per size and phase both sides' best and median seconds, processor
// time and peak memory, and the ratio GnuCOBOL time / ours; then the goals:
// scattered keyed reads at least 3 times GnuCOBOL, our peak at most 64 MB.
//
// After the scattered phase of each round, "rtfileman_side floor" makes one
// plain 104-byte read per record at random places of our file, with no file
// manager at all: what a reader that needs one system call per record costs
// on this machine. GnuCOBOL's time over that is the most any such reader
// could reach against it, printed beside the scattered phase's ratio.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "sidebyside.h"

namespace fs = std::filesystem;

namespace {

const char* const kPhases[] = {"write", "keyed", "scattered", "next"};
const char* const kPhaseNames[] = {"write", "keyed reads, key order",
                                   "keyed reads, scattered order", "sequential reads"};
constexpr int kPhaseCount = 4;

const char* kCobol = R"(       IDENTIFICATION DIVISION.
       PROGRAM-ID. BENCH.
       ENVIRONMENT DIVISION.
       INPUT-OUTPUT SECTION.
       FILE-CONTROL.
           SELECT IDX ASSIGN TO "gnucobol.idx" ORGANIZATION INDEXED
               ACCESS DYNAMIC RECORD KEY IK.
       DATA DIVISION.
       FILE SECTION.
       FD IDX.
       01 IR.
          05 IK PIC 9(10).
          05 IDATA PIC X(90).
       WORKING-STORAGE SECTION.
       01 PHASE PIC X(10).
       01 ARG PIC X(20).
       01 N PIC 9(9) COMP.
       01 I PIC 9(9) COMP.
       01 K PIC 9(10) COMP.
       01 M PIC 9(4) COMP.
       01 CNT PIC 9(10) COMP VALUE 0.
       01 SUMK PIC 9(18) COMP VALUE 0.
       01 BAD PIC 9(10) COMP VALUE 0.
       01 EOFF PIC X VALUE "N".
       01 ALPHA.
          05 FILLER PIC X(26) VALUE "ABCDEFGHIJKLMNOPQRSTUVWXYZ".
          05 FILLER PIC X(26) VALUE "ABCDEFGHIJKLMNOPQRSTUVWXYZ".
          05 FILLER PIC X(26) VALUE "ABCDEFGHIJKLMNOPQRSTUVWXYZ".
          05 FILLER PIC X(26) VALUE "ABCDEFGHIJKLMNOPQRSTUVWXYZ".
          05 FILLER PIC X(26) VALUE "ABCDEFGHIJKLMNOPQRSTUVWXYZ".
       01 SHOW PIC Z(17)9.
       PROCEDURE DIVISION.
           ACCEPT PHASE FROM ARGUMENT-VALUE.
           ACCEPT ARG FROM ARGUMENT-VALUE.
           COMPUTE N = FUNCTION NUMVAL(ARG).
           EVALUATE PHASE
               WHEN "write" PERFORM WRITE-ALL
               WHEN "keyed" PERFORM READ-KEYED
               WHEN "scattered" PERFORM READ-KEYED
               WHEN "next" PERFORM READ-NEXT
               WHEN OTHER DISPLAY "BAD PHASE" STOP RUN
           END-EVALUATE.
           MOVE CNT TO SHOW.
           DISPLAY "COUNT " FUNCTION TRIM(SHOW) WITH NO ADVANCING.
           MOVE SUMK TO SHOW.
           DISPLAY " SUM " FUNCTION TRIM(SHOW) WITH NO ADVANCING.
           MOVE BAD TO SHOW.
           DISPLAY " BAD " FUNCTION TRIM(SHOW).
           STOP RUN.
       WRITE-ALL.
           OPEN OUTPUT IDX.
           PERFORM VARYING I FROM 0 BY 1 UNTIL I >= N
               COMPUTE K = FUNCTION MOD(I * 7919 + 13, N)
               MOVE K TO IK
               COMPUTE M = FUNCTION MOD(K, 26) + 1
               MOVE ALPHA(M:90) TO IDATA
               WRITE IR INVALID KEY ADD 1 TO BAD END-WRITE
               ADD 1 TO CNT
               ADD K TO SUMK
           END-PERFORM.
           CLOSE IDX.
       READ-KEYED.
           OPEN INPUT IDX.
           PERFORM VARYING I FROM 0 BY 1 UNTIL I >= N
               IF PHASE = "scattered"
                   COMPUTE K = FUNCTION MOD(I * 7919 + 13, N)
               ELSE
                   MOVE I TO K
               END-IF
               MOVE K TO IK
               READ IDX KEY IS IK INVALID KEY ADD 1 TO BAD
                   NOT INVALID KEY PERFORM CHECK-RECORD
               END-READ
           END-PERFORM.
           CLOSE IDX.
       READ-NEXT.
           OPEN INPUT IDX.
           PERFORM UNTIL EOFF = "Y"
               READ IDX NEXT AT END MOVE "Y" TO EOFF
                   NOT AT END MOVE CNT TO K PERFORM CHECK-RECORD
               END-READ
           END-PERFORM.
           CLOSE IDX.
       CHECK-RECORD.
           ADD 1 TO CNT.
           ADD IK TO SUMK.
           COMPUTE M = FUNCTION MOD(IK, 26) + 1.
           IF IK NOT = K OR IDATA NOT = ALPHA(M:90)
               ADD 1 TO BAD
           END-IF.
)";

// A phase's output when it did the whole work right on n records.
std::string expectedOutput(long n) {
    const unsigned long long sum =
        static_cast<unsigned long long>(n) * static_cast<unsigned long long>(n - 1) / 2;
    return "COUNT " + std::to_string(n) + " SUM " + std::to_string(sum) + " BAD 0\n";
}

// Compiles GnuCOBOL's side in dir; false when cobc fails.
bool compileCobol(const fs::path& dir) {
    std::ofstream(dir / "bench.cob") << kCobol;
    const std::string cd = "cd '" + dir.string() + "' && ";
    return std::system((cd + "cobc -x -O2 -o gnucobol_side bench.cob").c_str()) == 0;
}

struct Sides {
    sidebyside::Side ours, peer;
    bool sameWork = true;
};

// One run of a phase on one side; an output other than expected fails the run.
void runPhase(sidebyside::Side* side, bool* sameWork, const std::vector<std::string>& argv,
              const fs::path& dir, const std::string& expected) {
    std::fflush(stdout);
    const sidebyside::Run r = sidebyside::runProcess(argv, dir.string(), dir.string());
    const bool ok = r.exitCode == 0 && r.out == expected && r.err.empty();
    if (r.exitCode == 0 && !ok) *sameWork = false;
    side->add(r, ok,
              "exit code " + std::to_string(r.exitCode) + ", output \"" + r.out + r.err + "\"");
}

void removeFiles(const fs::path& dir) {
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("ours.idx", 0) == 0 || name.rfind("gnucobol.idx", 0) == 0)
            fs::remove(entry.path());
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<long> sizes;
    for (int i = 1; i < argc; ++i) sizes.push_back(std::atol(argv[i]));
    if (sizes.empty()) sizes = {200000, 2000000, 5000000};
    for (long n : sizes)
        if (n <= 0 || n > 10000000 || n % 7919 == 0) {
            std::fprintf(stderr,
                         "usage: rtfileman_bench [records...] (each 1 to 10,000,000, not a "
                         "multiple of 7919)\n");
            return 2;
        }
    const fs::path bin = fs::canonical("/proc/self/exe").parent_path();
    const std::string oursProgram = (bin / "rtfileman_side").string();
    if (::access(oursProgram.c_str(), X_OK) != 0) {
        std::fprintf(stderr, "%s is not built\n", oursProgram.c_str());
        return 1;
    }
    if (std::system("command -v cobc >/dev/null 2>&1") != 0) {
        std::fprintf(stderr, "cobc is not installed (scripts/setup.sh installs gnucobol3)\n");
        return 1;
    }
    const fs::path dir =
        fs::temp_directory_path() / ("rtfileman_bench_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    if (!compileCobol(dir)) {
        std::fprintf(stderr, "cobc could not compile the GnuCOBOL side\n");
        fs::remove_all(dir);
        return 1;
    }
    const char* runsText = std::getenv("RTFILEMAN_BENCH_RUNS");
    const int runs = std::max(1, runsText ? std::atoi(runsText) : 3);
    const int cpu = sidebyside::pinToOneCore();

    std::printf(
        "100-byte records, 10-byte prime key; each phase a whole process per side,"
        " %d alternated round(s), processor %d, both sides as installed\n",
        runs, cpu);
    int status = 0;
    double scatteredWorst = 0, peakWorst = 0;
    for (long n : sizes) {
        Sides phases[kPhaseCount];
        sidebyside::Side floor;
        bool floorSame = true;
        const std::string count = std::to_string(n);
        for (int round = 0; round < runs; ++round) {
            removeFiles(dir);
            for (int p = 0; p < kPhaseCount; ++p) {
                for (int turn = 0; turn < 2; ++turn) {
                    const bool oursNow = (round + turn) % 2 == 0;
                    if (oursNow)
                        runPhase(&phases[p].ours, &phases[p].sameWork,
                                 {oursProgram, kPhases[p], count, (dir / "ours.idx").string()}, dir,
                                 expectedOutput(n));
                    else
                        runPhase(&phases[p].peer, &phases[p].sameWork,
                                 {"./gnucobol_side", kPhases[p], count}, dir, expectedOutput(n));
                }
                if (p == 2)  // the floor (see above), over our file as the phase left it
                    runPhase(&floor, &floorSame,
                             {oursProgram, "floor", count, (dir / "ours.idx").string()}, dir,
                             "READS " + count + "\n");
            }
        }
        const std::uintmax_t size =
            fs::exists(dir / "ours.idx") ? fs::file_size(dir / "ours.idx") : 0;
        std::printf("\n%ld records (our file %.1f MB)\n", n, static_cast<double>(size) / 1e6);
        for (int p = 0; p < kPhaseCount; ++p) {
            const Sides& s = phases[p];
            std::printf(" %s\n", kPhaseNames[p]);
            sidebyside::printSide("ours", s.ours);
            sidebyside::printSide("GnuCOBOL", s.peer);
            sidebyside::printRatio(kPhaseNames[p], s.ours, s.peer, s.sameWork, "GnuCOBOL");
            if (p == 2) {
                sidebyside::printSide("floor (a pread per record)", floor);
                if (floor.ok() && floorSame && s.peer.ok())
                    std::printf(
                        "  GnuCOBOL / floor %.2f median, %.2f best (the most a reader making one"
                        " system call per record could reach); ours / floor %.2f median\n",
                        s.peer.middle() / floor.middle(), s.peer.best() / floor.best(),
                        s.ours.ok() ? s.ours.middle() / floor.middle() : 0.0);
            }
            if (!s.ours.ok() || !s.peer.ok() || !s.sameWork) status = 1;
            peakWorst = std::max(peakWorst, s.ours.peakKb / 1024.0);
            if (p == 2 && s.ours.ok() && s.peer.ok() && s.sameWork) {
                const double ratio = s.peer.middle() / s.ours.middle();
                scatteredWorst = scatteredWorst == 0 ? ratio : std::min(scatteredWorst, ratio);
            }
        }
        std::fflush(stdout);
    }
    if (scatteredWorst > 0)
        std::printf(
            "\nlowest median ratio of scattered keyed reads: %.2f (goal: at least 3 at"
            " 5,000,000 records)\n",
            scatteredWorst);
    std::printf("our largest peak %.1f MB (goal: at most 64 MB)\n", peakWorst);
    fs::remove_all(dir);
    return status;
}
