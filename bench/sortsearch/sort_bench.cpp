// sort_bench [records]: the sort library sorting a file of slots (20-byte
// header and 200 bytes of record) by a 10-byte key, and GNU sort sorting
// the same records as lines by the same key (LC_ALL=C, stable), in one run.
// Prints both times and the ratio; each side's output is checked against
// the other's order.
#include <dlfcn.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "sortlib/sortlib.h"

namespace {

double Seconds(const std::chrono::steady_clock::time_point& from) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}

std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

int main(int argc, char** argv) {
    const int count = argc > 1 ? std::atoi(argv[1]) : 100000;
    const std::string dir =
        (std::filesystem::temp_directory_path() / ("sort_bench_" + std::to_string(getpid())))
            .string();
    std::filesystem::create_directories(dir);
    const std::string slots = dir + "/in.slots", lines = dir + "/in.txt";
    const std::string sortedSlots = dir + "/out.slots", sortedLines = dir + "/out.txt";
    std::mt19937 rng(42);
    std::string slotData, lineData;
    slotData.reserve(size_t(count) * 220);
    lineData.reserve(size_t(count) * 201);
    for (int i = 0; i < count; ++i) {
        std::string rec(200, ' ');
        for (int k = 0; k < 10; ++k) rec[k] = char('A' + rng() % 26);
        std::snprintf(rec.data() + 10, 12, "%010d", i);
        rec[20] = ' ';
        std::string header(20, '\0');
        header[0] = char(200);
        slotData += header + rec;
        lineData += rec + "\n";
    }
    std::ofstream(slots, std::ios::binary) << slotData;
    std::ofstream(lines, std::ios::binary) << lineData;

    std::string library = std::string(argv[0]);
    library = library.substr(0, library.rfind('/') + 1) + "sortlib.so";
    void* lib = dlopen(library.c_str(), RTLD_NOW);
    if (!lib) {
        std::fprintf(stderr, "cannot load %s\n", library.c_str());
        return 1;
    }
    auto open = reinterpret_cast<sortlib::OpenFunction>(dlsym(lib, "bsrtopen"));
    auto close = reinterpret_cast<sortlib::CloseFunction>(dlsym(lib, "bsrtclse"));
    unsigned char handle[sortlib::kHandleAreaSize] = {}, record[sortlib::kRecordBlockSize];
    unsigned char result[sortlib::kResultBlockSize] = {}, options[sortlib::kOptionBlockSize] = {};
    sortlib::FillRecordBlock(record, 220);
    sortlib::KeyBlock key{1, 20, 10, sortlib::kKeyBytes, sortlib::kAscending, {}};
    sortlib::InputFiles inputs{1, 0, {slots.c_str()}};
    sortlib::FileDescriptor files{&inputs, sortedSlots.c_str(), {}};

    auto t = std::chrono::steady_clock::now();
    const int rc = open(sortlib::kCallCode, handle, record, result, &key, &files, options);
    close(sortlib::kCallCode, handle, record, result);
    const double ours = Seconds(t);

    const std::string cmd = "LC_ALL=C sort -s -k1.1,1.10 -o " + sortedLines + " " + lines;
    t = std::chrono::steady_clock::now();
    const int grc = std::system(cmd.c_str());
    const double gnu = Seconds(t);

    // Both give the same order.
    const std::string a = Slurp(sortedSlots), b = Slurp(sortedLines);
    bool same = rc == 0 && grc == 0 && a.size() == size_t(count) * 220;
    for (int i = 0; same && i < count; ++i)
        same = a.compare(size_t(i) * 220 + 20, 200, b, size_t(i) * 201, 200) == 0;
    std::printf("records %d of 200 bytes, key 10 bytes\n", count);
    std::printf("sort library   %.3f s\n", ours);
    std::printf("GNU sort       %.3f s\n", gnu);
    std::printf("ratio (ours / GNU sort) %.2f%s\n", ours / gnu, same ? "" : "  OUTPUTS DIFFER");
    std::filesystem::remove_all(dir);
    dlclose(lib);
    return same ? 0 : 1;
}
