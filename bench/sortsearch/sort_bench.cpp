// sort_bench [records] [rounds]: the sort library sorting a file of slots
// (20-byte header and 200 bytes of record) by a 10-byte key, beside GNU sort
// sorting the same records as lines by the same key (LC_ALL=C, stable).
//
// Both sides are whole processes (`sort_side`, which loads the library as
// the editor does, and `sort`, started without a shell) on one core (the
// last of this process's affinity), alternated round by round after a
// warm-up run of each. After every run the output is checked against the
// other side's order; a ratio (GNU sort time / ours) is printed only when
// every run of both sides succeeded and the orders agree.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "../common/sidebyside.h"

namespace {

// Whether the sorted slots and the sorted lines hold the records in the
// same order.
bool SameOrder(const std::string& slots, const std::string& lines, int count) {
    const std::string a = sidebyside::slurp(slots), b = sidebyside::slurp(lines);
    if (a.size() != size_t(count) * 220 || b.size() != size_t(count) * 201) return false;
    for (int i = 0; i < count; ++i)
        if (a.compare(size_t(i) * 220 + 20, 200, b, size_t(i) * 201, 200) != 0) return false;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const int count = argc > 1 ? std::atoi(argv[1]) : 100000;
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 11;
    const int core = sidebyside::pinToOneCore();
    const std::string bin = std::filesystem::canonical("/proc/self/exe").parent_path().string();
    const std::string dir =
        (std::filesystem::temp_directory_path() / ("sort_bench_" + std::to_string(getpid())))
            .string();
    std::filesystem::create_directories(dir);
    const std::string slots = dir + "/in.slots", lines = dir + "/in.txt";
    const std::string sortedSlots = dir + "/out.slots", sortedLines = dir + "/out.txt";
    {
        std::mt19937 rng(42);
        std::ofstream s(slots, std::ios::binary), l(lines, std::ios::binary);
        for (int i = 0; i < count; ++i) {
            std::string rec(200, ' ');
            for (int k = 0; k < 10; ++k) rec[k] = char('A' + rng() % 26);
            std::snprintf(rec.data() + 10, 12, "%010d", i);
            rec[20] = ' ';
            std::string header(20, '\0');
            header[0] = char(200);
            s << header << rec;
            l << rec << '\n';
        }
    }
    const std::vector<std::string> ours = {bin + "/sort_side", bin + "/sortlib.so", slots,
                                           sortedSlots};
    const std::vector<std::string> peer = {"sort", "-s", "-k1.1,1.10", "-o", sortedLines, lines};
    sidebyside::Side oursSide, peerSide;
    bool sameWork = true;
    auto run = [&](bool mine, bool counted) {
        std::filesystem::remove(mine ? sortedSlots : sortedLines);
        const sidebyside::Run r = mine ? sidebyside::runProcess(ours, dir)
                                       : sidebyside::runProcess(peer, dir, {}, {"LC_ALL=C"});
        if (!counted) return;
        (mine ? oursSide : peerSide)
            .add(r, r.exitCode == 0, "exit " + std::to_string(r.exitCode) + " " + r.err);
    };
    run(true, false);
    run(false, false);
    for (int r = 0; r < rounds; ++r) {
        // Ours first in even rounds; after each round the two outputs of
        // this round are compared.
        run(r % 2 == 0, true);
        run(r % 2 != 0, true);
        if (!SameOrder(sortedSlots, sortedLines, count)) sameWork = false;
    }
    std::printf(
        "records %d of 200 bytes, key 10 bytes; core %d, %d rounds alternated, whole"
        " processes\n",
        count, core, rounds);
    sidebyside::printSide("sort library (sort_side)", oursSide);
    sidebyside::printSide("GNU sort -s, LC_ALL=C", peerSide);
    sidebyside::printRatio("sort", oursSide, peerSide, sameWork, "GNU sort");
    std::filesystem::remove_all(dir);
    return oursSide.ok() && peerSide.ok() && sameWork ? 0 : 1;
}
