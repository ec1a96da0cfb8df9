// Analyzer start-up: one `anapass -3` process per program of the COBOL-85
// corpus (passes 1 to 3 and every record's layout, as a shell user runs it)
// beside GnuCOBOL's syntax check of all of them in one invocation, and one
// small program analysed beside cobc checking it. Prints the elapsed and the
// processor time and the page faults of each side, and the ratios; the
// rounds of the two sides take turns, so that both meet the same load. Every
// run's exit code is checked: a side with a failed run is shown with the
// failure, and no ratio is printed for it (the small program is plain
// COBOL-85, which both accept).
//
//   anapass_process_bench [corpus folder] [rounds]
//
// Both sides run on one processor (this program pins itself to its last one).
//
// Goals: all the anapass processes together no slower than the one cobc
// invocation; the small program analysed in under 20 ms.
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/module.h"
#include "platform/process.h"
#include "sidebyside.h"

namespace fs = std::filesystem;

namespace {

void WriteAll(const fs::path& p, const std::string& text) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << text;
}

// Elapsed and processor (user + system, of the programs run) seconds, and
// the page faults of the programs run (a fresh page costs a fault; on a
// virtual machine one costs as much as tens of thousands of instructions).
struct Cost {
    double elapsed = 1e30;
    double processor = 1e30;
    long faults = 0;
};

double ChildProcessorSeconds() {
    rusage u{};
    getrusage(RUSAGE_CHILDREN, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

long ChildPageFaults() {
    rusage u{};
    getrusage(RUSAGE_CHILDREN, &u);
    return u.ru_minflt + u.ru_majflt;
}

// The runs that failed (exit code not 0) of one side, and the first of them.
struct Failures {
    int count = 0;
    std::string first;
};

// Runs the commands one after another, once; `best` keeps the best round so
// far. Commands that failed are added to `failures`.
void RunRound(const std::vector<std::vector<std::string>>& commands, Cost* best,
              Failures* failures) {
    plat::ProcessOptions quiet;
    quiet.stdout_file = "/dev/null";
    quiet.stderr_to_stdout = true;
    const double cpu = ChildProcessorSeconds();
    const long faults = ChildPageFaults();
    const auto start = std::chrono::steady_clock::now();
    for (const auto& c : commands) {
        int code = 0;
        if (plat::run_process(c, quiet, &code) != 0 || code != 0) {
            if (failures->count++ == 0)
                failures->first = c.front() + " ended with exit code " + std::to_string(code);
        }
    }
    const double elapsed =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    best->elapsed = std::min(best->elapsed, elapsed);
    best->processor = std::min(best->processor, ChildProcessorSeconds() - cpu);
    const long roundFaults = ChildPageFaults() - faults;
    best->faults = best->faults == 0 ? roundFaults : std::min(best->faults, roundFaults);
}

void Print(const char* what, const Cost& c, const Failures& failures) {
    std::printf("%-44s %8.3f s elapsed %8.3f s processor %9ld page faults  (%d failed)\n", what,
                c.elapsed, c.processor, c.faults, failures.count);
    if (failures.count > 0) std::printf("    first failure: %s\n", failures.first.c_str());
}

const char* const kSmallProgram =
    "       IDENTIFICATION DIVISION.\n"
    "       PROGRAM-ID. SMALL.\n"
    "       DATA DIVISION.\n"
    "       WORKING-STORAGE SECTION.\n"
    "       01  CUSTOMER-RECORD.\n"
    "           05  CUSTOMER-NO       PIC 9(6).\n"
    "           05  CUSTOMER-NAME     PIC X(30).\n"
    "           05  BALANCE           PIC S9(7)V99 COMP.\n"
    "           05  LAST-ORDER.\n"
    "               10  ORDER-YEAR    PIC 9(4).\n"
    "               10  ORDER-MONTH   PIC 99.\n"
    "           05  FLAGS             PIC X OCCURS 4.\n"
    "       PROCEDURE DIVISION.\n"
    "           DISPLAY CUSTOMER-NAME.\n"
    "           STOP RUN.\n";

}  // namespace

int main(int argc, char** argv) {
    const fs::path bin = plat::program_folder();
    const int cpu = sidebyside::pinToOneCore();
    fs::path nist = argc > 1 ? fs::path(argv[1]) : fs::path("../shared/testdata/cobol/nist");
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    if (!fs::exists(nist)) {
        std::fprintf(stderr, "corpus not found: %s\n", nist.c_str());
        return 1;
    }
    nist = fs::absolute(nist);
    std::vector<fs::path> programs;
    for (const auto& e : fs::directory_iterator(nist))
        if (e.path().extension() == ".CBL") programs.push_back(e.path());
    std::sort(programs.begin(), programs.end());

    // A private install folder and registry, as in a real installation.
    const fs::path dir =
        fs::temp_directory_path() / ("anapass_process_bench_" + std::to_string(getpid()));
    fs::create_directories(dir / "reg");
    fs::create_directories(dir / "install");
    fs::create_directories(dir / "lib");
    for (const auto& e : fs::directory_iterator(bin)) {
        const std::string n = e.path().filename().string();
        if (n.rfind("cbtab", 0) == 0 || n == "compopts.so" || n == "compoptsui.so" ||
            n == "formrec.so" || n == "ffdloader.so" || n == "srcconv.so")
            fs::create_symlink(e.path(), dir / "install" / n);
    }
    for (const auto& e : fs::directory_iterator(nist / "copybooks"))
        fs::create_symlink(e.path(), dir / "lib" / (e.path().stem().string() + ".CBL"));
    WriteAll(dir / "reg" / "HKLM.reg",
             "REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Vantrel\\ORVANE\\KESTLIB]\r\n"
             "\"Product_Directory\"=\"" +
                 (dir / "install").string() + "\"\r\n");
    setenv("ORVANE_REGISTRY", (dir / "reg").c_str(), 1);
    const std::string profile = (dir / "prof.ini").string();
    WriteAll(profile,
             "[Compile Options]\r\n-WC,\"SRF(FIX,FIX)\" -I" + (dir / "lib").string() + "\r\n");
    const fs::path small = dir / "SMALL.CBL";
    WriteAll(small, kSmallProgram);

    const std::string anapass = (bin / "anapass").string();
    std::vector<std::vector<std::string>> ours;
    for (const auto& p : programs) ours.push_back({anapass, "-3", "-s", p.string(), "-p", profile});
    // The small program: many runs, so that one run's cost is seen.
    const int smallRuns = 50;
    const std::vector<std::vector<std::string>> oneSmall(
        smallRuns, std::vector<std::string>{anapass, "-3", "-s", small.string(), "-p", profile});

    std::vector<std::string> cobc = {"cobc", "-fsyntax-only", "-std=cobol85", "-I",
                                     (nist / "copybooks").string()};
    for (const auto& p : programs) cobc.push_back(p.string());
    const std::vector<std::vector<std::string>> cobcSmall(
        smallRuns,
        std::vector<std::string>{"cobc", "-fsyntax-only", "-std=cobol85", small.string()});
    plat::ProcessOptions quiet;
    quiet.stdout_file = "/dev/null";
    quiet.stderr_to_stdout = true;
    int cobcCode = 0;
    const bool haveCobc = plat::run_process({"cobc", "--version"}, quiet, &cobcCode) == 0;

    // The rounds of each side take turns, each going first every other
    // round, so that both see the machine as it is at the time (a shared
    // machine's load comes and goes).
    Cost corpus, small1, theirs, theirsSmall;
    Failures failed, smallFailed, cobcFailed, cobcSmallFailed;
    for (int r = 0; r < rounds; ++r) {
        for (int turn = 0; turn < 2; ++turn) {
            if ((r + turn) % 2 == 0) {
                RunRound(ours, &corpus, &failed);
            } else if (haveCobc) {
                RunRound({cobc}, &theirs, &cobcFailed);
            }
        }
        for (int turn = 0; turn < 2; ++turn) {
            if ((r + turn) % 2 == 1) {
                RunRound(oneSmall, &small1, &smallFailed);
            } else if (haveCobc) {
                RunRound(cobcSmall, &theirsSmall, &cobcSmallFailed);
            }
        }
    }
    std::printf("programs %zu, best of %d alternated rounds, on processor %d\n", programs.size(),
                rounds, cpu);
    Print("anapass -3, one process per program:", corpus, failed);
    if (haveCobc) {
        Print("cobc -fsyntax-only, all in one invocation:", theirs, cobcFailed);
        if (failed.count == 0 && cobcFailed.count == 0) {
            std::printf(
                "ratio (cobc / anapass processes): elapsed %.2f, processor %.2f (goal >= 1)\n",
                theirs.elapsed / corpus.elapsed, theirs.processor / corpus.processor);
        } else {
            std::printf("no ratio for the corpus: a side failed\n");
        }
    } else {
        std::printf("cobc not found: no comparison\n");
    }
    const Cost smallOne{small1.elapsed / smallRuns, small1.processor / smallRuns,
                        small1.faults / smallRuns};
    Print("15-line program, one anapass -3 run:", smallOne, smallFailed);
    if (haveCobc) {
        const Cost theirsOne{theirsSmall.elapsed / smallRuns, theirsSmall.processor / smallRuns,
                             theirsSmall.faults / smallRuns};
        Print("15-line program, one cobc -fsyntax-only run:", theirsOne, cobcSmallFailed);
        if (smallFailed.count == 0 && cobcSmallFailed.count == 0) {
            std::printf("ratio (cobc / anapass), 15-line program: elapsed %.2f (goal: anapass"
                        " under 20 ms)\n",
                        theirsSmall.elapsed / small1.elapsed);
        } else {
            std::printf("no ratio for the 15-line program: a side failed\n");
        }
    }
    unsetenv("ORVANE_REGISTRY");
    fs::remove_all(dir);
    return failed.count + smallFailed.count + cobcFailed.count + cobcSmallFailed.count == 0 ? 0 : 1;
}
