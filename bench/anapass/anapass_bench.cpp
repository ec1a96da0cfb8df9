// Analyzer speed: runs pass 1 and pass 2 over every program of the COBOL-85
// corpus, loaded as the callers load them, and GnuCOBOL's syntax check over
// the same files; prints the source lines per second of both and the ratio.
//
//   anapass_bench [corpus folder] [rounds]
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
#include "platform/module.h"
#include "platform/process.h"

namespace fs = std::filesystem;

namespace {

void WriteAll(const fs::path& p, const std::string& text) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << text;
}

long LineCount(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    long n = 0;
    char c;
    while (in.get(c)) n += c == '\n';
    return n;
}

double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

}  // namespace

int main(int argc, char** argv) {
    const fs::path bin = plat::program_folder();
    fs::path nist = argc > 1 ? fs::path(argv[1]) : fs::path("../shared/testdata/cobol/nist");
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    if (!fs::exists(nist)) {
        std::fprintf(stderr, "corpus not found: %s\n", nist.c_str());
        return 1;
    }
    nist = fs::absolute(nist);
    std::vector<fs::path> programs;
    long lines = 0;
    for (const auto& e : fs::directory_iterator(nist)) {
        if (e.path().extension() == ".CBL") {
            programs.push_back(e.path());
            lines += LineCount(e.path());
        }
    }
    std::sort(programs.begin(), programs.end());

    // A private install folder and registry, as in a real installation.
    const fs::path dir = fs::temp_directory_path() / ("anapass_bench_" + std::to_string(getpid()));
    fs::create_directories(dir / "reg");
    fs::create_directories(dir / "install");
    fs::create_directories(dir / "lib");
    for (const auto& e : fs::directory_iterator(bin)) {
        std::string n = e.path().filename().string();
        if (n.rfind("cbtab2", 0) == 0 || n == "compopts.so" || n == "formrec.so" ||
            n == "ffdloader.so" || n == "srcconv.so")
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

    void* p1 = dlopen((bin / "anapass1.so").c_str(), RTLD_NOW | RTLD_LOCAL);
    void* p2 = dlopen((bin / "anapass2.so").c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!p1 || !p2) {
        std::fprintf(stderr, "cannot load the pass libraries: %s\n", dlerror());
        fs::remove_all(dir);
        return 1;
    }
    using Fn = int (*)(ana::AnalyzerPassBlock*);
    auto pass1 = reinterpret_cast<Fn>(dlsym(p1, "PASS1"));
    auto pass2 = reinterpret_cast<Fn>(dlsym(p2, "PASS2"));
    const std::string marked = (dir / "out.msf").string();
    const std::string tokens = (dir / "out.tok").string();

    double best = 1e30;
    int failures = 0;
    for (int r = 0; r < rounds; ++r) {
        auto start = std::chrono::steady_clock::now();
        for (const auto& p : programs) {
            const std::string source = p.string();
            ana::AnalyzerPassBlock b{};
            b.optionsProfile = profile.c_str();
            b.source = source.c_str();
            b.markedSource = marked.c_str();
            b.tokenStream = tokens.c_str();
            if (pass1(&b) != 0 || pass2(&b) != 0) ++failures;
            if (b.statusRecord) ana::FreePassStatusRecord(b.statusRecord);
        }
        best = std::min(best, Seconds(start));
    }
    std::printf("programs %zu, source lines %ld, failures %d\n", programs.size(), lines,
                failures / rounds);
    std::printf("passes 1+2:          %8.3f s  %12.0f lines/s (best of %d)\n", best, lines / best,
                rounds);

    plat::ProcessOptions quiet;
    quiet.stdout_file = "/dev/null";
    quiet.stderr_to_stdout = true;
    auto start = std::chrono::steady_clock::now();
    int cobolFailures = 0;
    bool haveCobc = true;
    for (const auto& p : programs) {
        int code = 0;
        if (plat::run_process(
                {"cobc", "-fsyntax-only", "-I", (nist / "copybooks").string(), p.string()}, quiet,
                &code) != 0) {
            haveCobc = false;
            break;
        }
        cobolFailures += code != 0;
    }
    const double cobc = Seconds(start);
    if (haveCobc) {
        std::printf("cobc -fsyntax-only:  %8.3f s  %12.0f lines/s (failures %d)\n", cobc,
                    lines / cobc, cobolFailures);
        std::printf("ratio (analyzer / cobc speed): %.1f\n", cobc / best);
    } else {
        std::printf("cobc not found: no comparison\n");
    }
    dlclose(p2);
    dlclose(p1);
    unsetenv("ORVANE_REGISTRY");
    fs::remove_all(dir);
    return 0;
}
