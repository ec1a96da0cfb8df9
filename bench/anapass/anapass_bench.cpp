// Analyzer speed: runs passes 1 and 2, then passes 1 to 3 with the
// record-layout queries (every item's level, length, offset and data class),
// over every program of the COBOL-85 corpus in one process, loaded as the
// callers load them, and GnuCOBOL's syntax check over the same files in one
// invocation; prints the source lines per second of both and the ratio.
//
//   anapass_bench [corpus folder] [rounds]
//   (ANAPASS_BENCH_NO_COBC=1 leaves out the cobc side, e.g. for profiling)
#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "analyzer/passblock.h"
#include "pass3/records.h"
#include "platform/module.h"
#include "platform/process.h"

namespace fs = std::filesystem;

namespace {

void WriteAll(const fs::path& p, const std::string& text) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << text;
}

// Counts newline bytes, so a last line without one is left out: "A\nB" counts as 1. A file that
// can't be opened counts as 0.
long LineCount(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    long n = 0;
    char c;
    while (in.get(c)) n += c == '\n';
    return n;
}

// The steady clock isn't moved by changes to the system time, so differences stay valid over a
// long round.
double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

}  // namespace

// Builds a throwaway installation, times the two analyzer parts and then cobc, and removes the
// installation. Failed passes show up in the printed counts, not in the exit code; a missing
// corpus or pass library ends the run early with 1.
int main(int argc, char** argv) {
    const fs::path bin = plat::program_folder();
    fs::path nist = argc > 1 ? fs::path(argv[1]) : fs::path("../shared/testdata/cobol/nist");
    // Text that isn't a number becomes 0 and is raised to 1, which also keeps the divisions by
    // rounds below valid.
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    if (!fs::exists(nist)) {
        std::fprintf(stderr, "corpus not found: %s\n", nist.c_str());
        return 1;
    }
    // The copybook links made below store this path as their target. A relative target would be
    // resolved from the link's own folder and lead nowhere.
    nist = fs::absolute(nist);
    std::vector<fs::path> programs;
    long lines = 0;
    for (const auto& e : fs::directory_iterator(nist)) {
        if (e.path().extension() == ".CBL") {
            programs.push_back(e.path());
            lines += LineCount(e.path());
        }
    }
    // Directory order is unspecified; sorting gives each run the same sequence of programs.
    std::sort(programs.begin(), programs.end());

    // A private install folder and registry, as in a real installation.
    const fs::path dir = fs::temp_directory_path() / ("anapass_bench_" + std::to_string(getpid()));
    // The process number in the folder's name keeps two benchmarks running at once apart.
    fs::create_directories(dir / "reg");
    fs::create_directories(dir / "install");
    fs::create_directories(dir / "lib");
    for (const auto& e : fs::directory_iterator(bin)) {
        std::string n = e.path().filename().string();
        if (n.rfind("cbtab", 0) == 0 || n == "compopts.so" || n == "formrec.so" ||
            n == "ffdloader.so" || n == "srcconv.so")
            fs::create_symlink(e.path(), dir / "install" / n);
    }
    // Each copybook is linked under its stem with the extension .CBL, whatever its own extension.
    // Two copybooks with the same stem would clash, and create_symlink would throw.
    for (const auto& e : fs::directory_iterator(nist / "copybooks"))
        fs::create_symlink(e.path(), dir / "lib" / (e.path().stem().string() + ".CBL"));
    WriteAll(dir / "reg" / "HKLM.reg",
             "REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Vantrel\\ORVANE\\KESTLIB]\r\n"
             "\"Product_Directory\"=\"" +
                 (dir / "install").string() + "\"\r\n");
    // The passes run inside this process, so its own environment has to name the private registry,
    // and it does so before their libraries are loaded.
    setenv("ORVANE_REGISTRY", (dir / "reg").c_str(), 1);
    const std::string profile = (dir / "prof.ini").string();
    WriteAll(profile,
             "[Compile Options]\r\n-WC,\"SRF(FIX,FIX)\" -I" + (dir / "lib").string() + "\r\n");

    // RTLD_NOW binds the library's functions while loading, which keeps that cost out of the timed
    // rounds. RTLD_LOCAL keeps its symbols from being used to resolve those of libraries loaded
    // later.
    void* p1 = dlopen((bin / "anapass1.so").c_str(), RTLD_NOW | RTLD_LOCAL);
    void* p2 = dlopen((bin / "anapass2.so").c_str(), RTLD_NOW | RTLD_LOCAL);
    void* p3 = dlopen((bin / "anapass3.so").c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!p1 || !p2 || !p3) {
        std::fprintf(stderr, "cannot load the pass libraries: %s\n", dlerror());
        fs::remove_all(dir);
        return 1;
    }
    using Fn = int (*)(ana::AnalyzerPassBlock*);
    auto pass1 = reinterpret_cast<Fn>(dlsym(p1, "PASS1"));
    auto pass2 = reinterpret_cast<Fn>(dlsym(p2, "PASS2"));
    const std::string marked = (dir / "out.msf").string();
    const std::string tokens = (dir / "out.tok").string();

    // Larger than any real round, so the first round replaces it. The fastest round is kept
    // because it was the least disturbed by other load.
    double best = 1e30;
    int failures = 0;
    for (int r = 0; r < rounds; ++r) {
        auto start = std::chrono::steady_clock::now();
        for (const auto& p : programs) {
            const std::string source = p.string();
            // A fresh, zeroed block per program carries nothing over. It borrows the strings'
            // pointers, so source must live until both passes are done. The two work files are
            // shared by all programs, which therefore can't be run in parallel.
            ana::AnalyzerPassBlock b{};
            b.optionsProfile = profile.c_str();
            b.source = source.c_str();
            b.markedSource = marked.c_str();
            b.tokenStream = tokens.c_str();
            // Pass 2 is skipped when pass 1 fails, as the work files could then still be those of
            // the program before.
            if (pass1(&b) != 0 || pass2(&b) != 0) ++failures;
            // The status record is released for failed programs too, once per program.
            if (b.statusRecord) ana::FreePassStatusRecord(b.statusRecord);
        }
        best = std::min(best, Seconds(start));
    }
    // Failures add up over all rounds, so the division gives those of one round: 6 in 3 rounds
    // prints 2. It is an integer division, so 7 prints 2 as well.
    std::printf("programs %zu, source lines %ld, failures %d\n", programs.size(), lines,
                failures / rounds);
    std::printf("passes 1+2:          %8.3f s  %12.0f lines/s (best of %d)\n", best, lines / best,
                rounds);

    // Passes 1 to 3 and the layout queries, one session per round.
    auto sym = [&](const char* name) { return dlsym(p3, name); };
    auto init = reinterpret_cast<int32_t (*)(uint32_t*, uint32_t*)>(sym("InitializeAnalyzer"));
    auto term = reinterpret_cast<void (*)(uint32_t)>(sym("TerminateAnalyzer"));
    auto pass3 = reinterpret_cast<int32_t (*)(void**, ana::AnalyzerPassBlock*)>(sym("PASS3"));
    auto programsOf = reinterpret_cast<uintptr_t (*)(void*)>(sym("GetProgInModule"));
    auto itemsOf = reinterpret_cast<uintptr_t (*)(PROGRAMINFO*)>(sym("GetDefineItemInProg"));
    auto nested = reinterpret_cast<uintptr_t (*)(PROGRAMINFO*)>(sym("GetInternalProg"));
    auto children = reinterpret_cast<uintptr_t (*)(ITEMINFO*)>(sym("GetChildLevel"));
    auto level = reinterpret_cast<int32_t (*)(ITEMINFO*)>(sym("GetLevelNo"));
    auto length = reinterpret_cast<uint32_t (*)(ITEMINFO*)>(sym("GetLength"));
    auto relative = reinterpret_cast<uintptr_t (*)(ITEMINFO*)>(sym("GetRelative"));
    auto dataClass = reinterpret_cast<int32_t (*)(ITEMINFO*)>(sym("GetDataClass"));
    auto delItem = reinterpret_cast<void (*)(ITEMINFO*)>(sym("DeleteITEMINFO"));
    auto delProgram = reinterpret_cast<void (*)(PROGRAMINFO*)>(sym("DeletePROGRAMINFO"));
    auto delDisp = reinterpret_cast<void (*)(DISPDATA*)>(sym("DeleteDISPDATA"));
    long items = 0;
    // Walks a list of items depth first and frees it on the way. A lambda can't name itself, so it
    // is passed in as self. List values 0 and 1 both mean that there is nothing to walk.
    auto walkItems = [&](auto&& self, uintptr_t list) -> void {
        for (auto* i = list > 1 ? reinterpret_cast<ITEMINFO*>(list) : nullptr; i;) {
            // Read before the item is deleted at the end of the loop body; afterwards i may no
            // longer be used.
            ITEMINFO* next = i->next;
            // Only items with a level above 0 are counted, but the others are queried as well. The
            // length and class are thrown away, since just the cost of asking matters here.
            items += level(i) > 0;
            length(i);
            dataClass(i);
            // The answer is an object that the caller must delete; values up to 1 are no object,
            // as with the lists.
            if (uintptr_t d = relative(i); d > 1) delDisp(reinterpret_cast<DISPDATA*>(d));
            self(self, children(i));
            delItem(i);
            i = next;
        }
    };
    // Handles a program's items, then its nested programs through self, and deletes the program
    // last, because both queries need it.
    auto walkPrograms = [&](auto&& self, uintptr_t list) -> void {
        for (auto* p = list > 1 ? reinterpret_cast<PROGRAMINFO*>(list) : nullptr; p;) {
            PROGRAMINFO* next = p->next;
            walkItems(walkItems, itemsOf(p));
            self(self, nested(p));
            delProgram(p);
            p = next;
        }
    };
    double best3 = 1e30;
    int failures3 = 0;
    for (int r = 0; r < rounds; ++r) {
        // Reset each round, so the printed number is the items of one round, not their sum.
        items = 0;
        auto start = std::chrono::steady_clock::now();
        // Starting and ending the session lie inside the timed stretch, so their cost is part of
        // this figure.
        ana::AnalyzerPassBlock session{};
        if (init(&session.context, &session.root) != 0) {
            std::fprintf(stderr, "InitializeAnalyzer failed\n");
            break;
        }
        for (const auto& p : programs) {
            const std::string source = p.string();
            // The copy shares the session's context and root, while the fields set for one program
            // don't leak into the next.
            ana::AnalyzerPassBlock b = session;
            b.optionsProfile = profile.c_str();
            b.source = source.c_str();
            b.markedSource = marked.c_str();
            b.tokenStream = tokens.c_str();
            void* result = nullptr;
            // The first failing pass stops the chain, so a program counts as one failure at most,
            // and result stays null if pass 3 wasn't reached.
            if (pass1(&b) != 0 || pass2(&b) != 0 || pass3(&result, &b) != 0) ++failures3;
            if (b.statusRecord) ana::FreePassStatusRecord(b.statusRecord);
            if (result) walkPrograms(walkPrograms, programsOf(result));
        }
        // Ends the session only after each program's result has been walked and freed.
        term(session.context);
        best3 = std::min(best3, Seconds(start));
    }
    std::printf(
        "passes 1-3 + layout: %8.3f s  %12.0f lines/s (best of %d, %ld items, failures %d)\n",
        best3, lines / best3, rounds, items, failures3 / rounds);

    plat::ProcessOptions quiet;
    quiet.stdout_file = "/dev/null";
    quiet.stderr_to_stdout = true;
    std::vector<std::string> command = {"cobc", "-fsyntax-only", "-std=cobol85", "-I",
                                        (nist / "copybooks").string()};
    for (const auto& p : programs) command.push_back(p.string());
    // A single timed run that includes the start of the cobc process, set against the best round
    // of the analyzer.
    auto start = std::chrono::steady_clock::now();
    int code = 0;
    // The variable's mere presence leaves cobc out, whatever its value, and the program isn't
    // started then.
    const bool haveCobc =
        !std::getenv("ANAPASS_BENCH_NO_COBC") && plat::run_process(command, quiet, &code) == 0;
    // One invocation checks all files, so its exit code says only whether something failed, not
    // how many programs did.
    const int cobolFailures = code != 0;
    const double cobc = Seconds(start);
    if (haveCobc) {
        std::printf("cobc -fsyntax-only:  %8.3f s  %12.0f lines/s (one invocation, exit %s)\n",
                    cobc, lines / cobc, cobolFailures ? "not 0" : "0");
        // Both sides handle the same lines, so the ratio of speeds is the inverse ratio of times:
        // cobc at 2 s against 0.5 s prints 4.00, the analyzer being four times as fast.
        std::printf("ratio (passes 1+2 / cobc speed): %.2f\n", cobc / best);
        std::printf("ratio (passes 1-3 + layout / cobc speed): %.2f\n", cobc / best3);
    } else {
        std::printf("cobc not found: no comparison\n");
    }
    // Must come after the last call through the looked-up pointers, since they point into these
    // libraries.
    dlclose(p3);
    dlclose(p2);
    dlclose(p1);
    unsetenv("ORVANE_REGISTRY");
    fs::remove_all(dir);
    return 0;
}
