// Start-up cost of the registry store: a program that reads a few dozen
// settings (and writes back the missing ones on its first run).
//   bench_registry [rounds]
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/registry.h"

using namespace plat;
using Clock = std::chrono::steady_clock;

static double ms_since(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

int main(int argc, char** argv) {
    int rounds = argc > 1 ? std::atoi(argv[1]) : 200;
    char tmpl[] = "/tmp/orvane-bench-reg-XXXXXX";
    if (!mkdtemp(tmpl)) return 1;
    registry_set_folder(tmpl);
    const char* key_path = "Software\\Vantrel\\ORVANE\\KW-HALVEX_32";
    constexpr int kValues = 40;

    auto start = Clock::now();
    RegKey key;
    reg_create_key(RegRoot::CurrentUser, key_path, key);
    for (int i = 0; i < kValues; ++i) reg_set_dword(key, "Value" + std::to_string(i), i);
    std::printf("first run, %d write-backs: %.2f ms\n", kValues, ms_since(start));

    start = Clock::now();
    std::uint32_t sum = 0;
    for (int r = 0; r < rounds; ++r) {
        RegKey ro;
        reg_open_key(RegRoot::CurrentUser, key_path, RegAccess::Read, ro);
        for (int i = 0; i < kValues; ++i) {
            std::uint32_t v = 0;
            reg_get_dword(ro, "Value" + std::to_string(i), v);
            sum += v;
        }
    }
    std::printf("start-up read of %d values: %.4f ms (average of %d)\n", kValues,
                ms_since(start) / rounds, rounds);

    start = Clock::now();
    for (int r = 0; r < rounds; ++r) {
        // Looking at another (empty) folder and back loads the file afresh, as a new program does.
        RegKey ro;
        registry_set_folder(std::string(tmpl) + "/x");
        reg_open_key(RegRoot::CurrentUser, key_path, RegAccess::Read, ro);
        registry_set_folder(tmpl);
        reg_open_key(RegRoot::CurrentUser, key_path, RegAccess::Read, ro);
    }
    std::printf("loading the file: %.4f ms (average of %d)\n", ms_since(start) / rounds, rounds);
    std::filesystem::remove_all(tmpl);
    return sum == 0;
}
