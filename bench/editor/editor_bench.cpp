// Record editor: open and save of a sequential COBOL file of 100,000 records
// of 200 bytes, beside GnuCOBOL copying the same file record by record.
//
//   editor_bench [records] [rounds]
//
// Open: the record-access library reads the file into the work file, the
// labels come from the layout analysis, the record list is built and the
// first 128 records get their cells. Save: the same open, then 1,000 records
// updated and one inserted, written back and the data file rebuilt with a
// backup. Each is `editor_side open|save`, a whole process, as the COBOL
// copy (cobc -O2, compiled when the benchmark runs) is; both run on one core
// (the last of this process's affinity), alternated round by round after a
// warm-up run of each, with the data file put back before every run. The
// copy runs with equal page policy (its heap on large pages, as the editor's
// record list is).
//
// Each side's output is checked: the editor's open read every record (the
// count it prints), its save left count + 1 records in the data file; the
// copy ended with exit code 0 and a byte-identical copy. A ratio (copy time /
// ours) is printed only when every run of both sides passed its check.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "../common/sidebyside.h"
#include "cobol_copy.h"
#include "platform/registry.h"
#include "testsupport/infofile.h"

namespace fs = std::filesystem;

namespace {

// The folder as it was before a run: the data file put back, the work,
// backup and copy files of the last run removed.
void Reset(const std::string& dir) {
    for (const auto& e : fs::directory_iterator(dir)) {
        const std::string name = e.path().filename().string();
        if (name.rfind("WT", 0) == 0 || name.find(".bak") != std::string::npos ||
            name == "COPY.DAT" || name.rfind("RBK", 0) == 0)
            fs::remove(e.path());
    }
    fs::copy_file(dir + "/DATA.ORIG", dir + "/DATA.DAT", fs::copy_options::overwrite_existing);
}

// Whether two files hold the same bytes (read in pieces: this process stays
// small, so that the peak memory of the programs it starts is their own).
bool SameBytes(const std::string& a, const std::string& b) {
    std::ifstream x(a, std::ios::binary), y(b, std::ios::binary);
    if (!x || !y) return false;
    std::string p(1 << 16, '\0'), q(1 << 16, '\0');
    for (;;) {
        x.read(p.data(), static_cast<std::streamsize>(p.size()));
        y.read(q.data(), static_cast<std::streamsize>(q.size()));
        if (x.gcount() != y.gcount()) return false;
        if (x.gcount() == 0) return true;
        if (p.compare(0, static_cast<size_t>(x.gcount()), q, 0, static_cast<size_t>(y.gcount())) !=
            0)
            return false;
    }
}

}  // namespace

int main(int argc, char** argv) {
    const int count = argc > 1 ? std::atoi(argv[1]) : 100000;
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 7;
    const int core = sidebyside::pinToOneCore();
    const std::string bin = fs::canonical("/proc/self/exe").parent_path().string();
    const std::string dir = "/tmp/editor_bench_" + std::to_string(::getpid());
    fs::create_directories(dir + "/reg");
    plat::registry_set_folder(dir + "/reg");
    {
        plat::RegKey key;
        plat::reg_create_key(plat::RegRoot::LocalMachine, "SOFTWARE\\Vantrel\\COBOL", key);
        plat::reg_set_string(key, "RTS_Product_Directory", bin);
    }
    plat::registry_set_folder("");
    editorbench::WriteDataFile(dir + "/DATA.ORIG", count);
    fs::copy_file(dir + "/DATA.ORIG", dir + "/DATA.DAT");
    std::ofstream(dir + "/DATA.RDC", std::ios::binary)
        << infofile::Build({editorbench::DataLayout()});
    double unused = -1, unusedCpu = -1;
    editorbench::TimeCobolCopy(dir, &unused, &unusedCpu);  // compiles copyf
    const bool haveCopy = ::access((dir + "/copyf").c_str(), X_OK) == 0;

    auto copy = [&](sidebyside::Side* side) {
        Reset(dir);
        const sidebyside::Run r = sidebyside::runProcess({dir + "/copyf"}, dir, dir, {}, true);
        const bool ok = r.exitCode == 0 && SameBytes(dir + "/COPY.DAT", dir + "/DATA.ORIG");
        if (side)
            side->add(r, ok, "exit " + std::to_string(r.exitCode) + " or a copy that differs");
    };
    auto editor = [&](const char* mode, int expected, sidebyside::Side* side) {
        Reset(dir);
        const sidebyside::Run r =
            sidebyside::runProcess({bin + "/editor_side", mode, dir}, dir, dir);
        const bool ok = r.exitCode == 0 && std::atoi(r.out.c_str()) == expected;
        if (side)
            side->add(r, ok, "exit " + std::to_string(r.exitCode) + ", printed " + r.out + r.err);
    };

    std::printf("records %d of 200 bytes, core %d, %d rounds alternated, whole processes\n", count,
                core, rounds);
    for (const char* mode : {"open", "save"}) {
        const int expected = mode[0] == 'o' ? count : count + 1;
        sidebyside::Side ours, peer;
        editor(mode, expected, nullptr);
        if (haveCopy) copy(nullptr);
        for (int r = 0; r < rounds; ++r) {
            if (r % 2 == 0) {
                editor(mode, expected, &ours);
                if (haveCopy) copy(&peer);
            } else {
                if (haveCopy) copy(&peer);
                editor(mode, expected, &ours);
            }
        }
        std::printf("%s\n", mode[0] == 'o' ? "open (goal: ratio at least 0.67)"
                                           : "open, edit and save (goal: ratio at least 0.4)");
        sidebyside::printSide(mode[0] == 'o' ? "editor open" : "editor open, edit, save", ours);
        if (!haveCopy) {
            std::printf("  GnuCOBOL copy: not run (no cobc); no ratio\n");
            continue;
        }
        sidebyside::printSide("GnuCOBOL copy", peer);
        sidebyside::printRatio(mode, ours, peer, true, "copy");
    }
    fs::remove_all(dir);
    return 0;
}
