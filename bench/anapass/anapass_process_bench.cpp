// Analyzer start-up: one `anapass -3` process per program of the COBOL-85
// corpus (passes 1 to 3 and every record's layout, as a shell user runs it)
// beside GnuCOBOL's syntax check of all of them in one invocation, and one
// small program analysed beside cobc checking it. Prints the best and the
// median elapsed time of each side's rounds, its processor time and page
// faults, and the ratios of the medians and of the bests; the rounds of the
// two sides take turns, each going first every other round, so that both
// meet the same load. Every run's exit code is checked: a side with a failed
// run is shown with the failure, and no ratio is printed for it (the small
// program is plain COBOL-85, which both accept).
//
//   anapass_process_bench [corpus folder] [rounds, 5 unless given]
//
// Both sides run on one processor (this program pins itself to the last one
// it may use: run it under `taskset -c N` to choose it).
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

double ChildProcessorSeconds() {
    rusage u{};
    getrusage(RUSAGE_CHILDREN, &u);
    return sidebyside::cpuOf(u);
}

long ChildPageFaults() {
    rusage u{};
    getrusage(RUSAGE_CHILDREN, &u);
    return u.ru_minflt + u.ru_majflt;
}

// Runs the commands one after another, once, and adds the round to `side`:
// its elapsed and processor (user + system, of the programs run) seconds and
// page faults (a fresh page costs a fault; on a virtual machine one costs as
// much as tens of thousands of instructions). A round with a failed command
// (exit code not 0) counts as a failure of the side.
void RunRound(const std::vector<std::vector<std::string>>& commands, sidebyside::Side* side) {
    plat::ProcessOptions quiet;
    quiet.stdout_file = "/dev/null";
    quiet.stderr_to_stdout = true;
    const double cpu = ChildProcessorSeconds();
    const long faults = ChildPageFaults();
    const auto start = std::chrono::steady_clock::now();
    std::string failure;
    for (const auto& c : commands) {
        int code = 0;
        if ((plat::run_process(c, quiet, &code) != 0 || code != 0) && failure.empty())
            failure = c.front() + " " + c.back() + " ended with exit code " + std::to_string(code);
    }
    sidebyside::Run round;
    round.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    round.cpuSeconds = ChildProcessorSeconds() - cpu;
    round.faults = ChildPageFaults() - faults;
    side->add(round, failure.empty(), failure);
}

// "name  best x ms  median y ms  processor z ms  faults n", or the side's
// failure (the shared printSide's peak memory is not known for a round of
// many processes).
void PrintSide(const char* name, const sidebyside::Side& s) {
    if (s.failures > 0) {
        std::printf("  %-36s FAILED %d time(s): %s\n", name, s.failures, s.firstFailure.c_str());
        return;
    }
    std::printf("  %-36s best %9.2f ms  median %9.2f ms  processor %8.2f ms  %6ld page faults\n",
                name, s.best() * 1e3, s.middle() * 1e3, s.cpuMiddle() * 1e3, s.faults);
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
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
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
    sidebyside::Side corpus, theirs, small1, theirsSmall;
    for (int r = 0; r < rounds; ++r) {
        for (int turn = 0; turn < 2; ++turn) {
            if ((r + turn) % 2 == 0)
                RunRound(ours, &corpus);
            else if (haveCobc)
                RunRound({cobc}, &theirs);
        }
        for (int turn = 0; turn < 2; ++turn) {
            if ((r + turn) % 2 == 1)
                RunRound(oneSmall, &small1);
            else if (haveCobc)
                RunRound(cobcSmall, &theirsSmall);
        }
    }
    std::printf("programs %zu, %d alternated rounds, on processor %d\n", programs.size(), rounds,
                cpu);
    std::printf("the corpus (a round: every program):\n");
    PrintSide("anapass -3, one process per program", corpus);
    if (haveCobc) {
        PrintSide("cobc -fsyntax-only, one invocation", theirs);
        sidebyside::printRatio("corpus (goal >= 1)", corpus, theirs, true, "cobc");
    } else {
        std::printf("  cobc not found: no comparison\n");
    }
    std::printf("the 15-line program (a round: %d runs):\n", smallRuns);
    PrintSide("anapass -3", small1);
    if (small1.ok())
        std::printf("  one anapass -3 run: median %.2f ms (goal: under 20 ms)\n",
                    small1.middle() / smallRuns * 1e3);
    if (haveCobc) {
        PrintSide("cobc -fsyntax-only", theirsSmall);
        sidebyside::printRatio("15-line program", small1, theirsSmall, true, "cobc");
    }
    unsetenv("ORVANE_REGISTRY");
    fs::remove_all(dir);
    const bool allOk =
        corpus.ok() && small1.ok() && (!haveCobc || (theirs.ok() && theirsSmall.ok()));
    return allOk ? 0 : 1;
}
