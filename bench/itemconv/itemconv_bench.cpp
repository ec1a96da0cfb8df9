// Item conversion speed against compiled COBOL.
//
// Our side converts 1,000,000 items of each of three forms (packed, zoned and
// binary, all S9(7)V99) to display text with LHNumberToChar and back with
// LHCharToNumber. The COBOL side (conversions.cob, compiled with -O2) does
// the same with MOVE statements to and from numeric-edited items; it is timed
// as a whole process, less a run that only does its set-up.
//
//   itemconv_bench [rounds]     rounds of 1,000 items of each form (default 1000)
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "itemconv/itemconv.h"
#include "platform/process.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kItems = 1000;
constexpr int kDigits = 9, kDecimals = 2;

struct Form {
    const char* name;
    char letter;
    int length;
};
const Form kForms[] = {{"packed", 'W', 5}, {"zoned", 'Q', 9}, {"binary", 'T', 4}};

LHCodeSide asciiSide() {
    LHCodeSide s{};
    s.kind = LH_KIND_SYSTEM;
    s.width = 2;
    s.space = ' ';
    s.digitZero = '0';
    s.unsignedNibble = 0x0F;
    s.positiveZone[0] = 0x30;
    s.negativeZone[0] = 0x70;
    s.plusChar[0] = '+';
    s.minusChar[0] = '-';
    s.positiveNibble[0] = 0x0C;
    s.positiveNibble[1] = 0x0F;
    s.negativeNibble[0] = 0x0D;
    s.decimalPoint = '.';
    return s;
}

double seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// Wall time of one run of the COBOL program, or a negative value when it fails.
double runCobol(const std::string& program, int phase, long rounds) {
    plat::ProcessOptions opts;
    opts.stdout_file = "/dev/null";
    opts.stderr_to_stdout = true;
    int code = -1;
    auto t0 = Clock::now();
    std::uint32_t err =
        plat::run_process({program, std::to_string(phase), std::to_string(rounds)}, opts, &code);
    auto t1 = Clock::now();
    if (err != 0 || code != 0) return -1;
    return seconds(t1 - t0);
}

// The COBOL program beside this one, or compiled now into a temporary folder.
std::string cobolProgram(const char* self) {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) exe = fs::absolute(self);
    fs::path beside = exe.parent_path() / "itemconv_bench_cobol";
    if (fs::exists(beside)) return beside.string();
    fs::path built = fs::temp_directory_path() / "itemconv_bench_cobol";
    plat::ProcessOptions opts;
    opts.stdout_file = "/dev/null";
    opts.stderr_to_stdout = true;
    int code = -1;
    if (plat::run_process({"cobc", "-x", "-O2", "-o", built.string(), ITEMCONV_BENCH_COBOL_SOURCE},
                          opts, &code) == 0 &&
        code == 0)
        return built.string();
    return {};
}

// Best of three runs, less the best set-up-only run.
double cobolTime(const std::string& program, int phase, long rounds, double setup) {
    double best = -1;
    for (int i = 0; i < 3; ++i) {
        double t = runCobol(program, phase, rounds);
        if (t < 0) return -1;
        if (best < 0 || t < best) best = t;
    }
    return best - setup;
}

}  // namespace

int main(int argc, char** argv) {
    long rounds = argc > 1 ? std::atol(argv[1]) : 1000;
    if (rounds <= 0) rounds = 1000;
    const long conversions = rounds * kItems * 3;

    LHCodeTable table{};
    table.source = asciiSide();
    table.target = asciiSide();
    tagDATAFILE_INF ctx{};
    ctx.DefaultWord = DEFAULT_WORD_SPACES;
    ctx.codeTables[CODE_TABLE_FILE_TO_DISPLAY] = &table;
    ctx.codeTables[CODE_TABLE_DISPLAY_TO_FILE] = &table;

    // The same values as the COBOL side: (j * 7919 - 3500000) / 100.
    std::vector<std::string> files[3];
    std::vector<std::string> texts[3];
    for (int f = 0; f < 3; ++f) {
        for (int j = 1; j <= kItems; ++j) {
            long cents = static_cast<long>(j) * 7919 - 3500000;
            char text[32];
            std::snprintf(text, sizeof text, "%+ld.%02ld", cents / 100, std::labs(cents % 100));
            if (cents < 0 && cents / 100 == 0) text[0] = '-';
            std::string file(static_cast<size_t>(kForms[f].length), '\0');
            if (LHCharToNumber(&ctx, kForms[f].length, file.data(),
                               static_cast<int32_t>(std::strlen(text)), text, 'S', kForms[f].letter,
                               kDigits, kDecimals, 0) != 0) {
                std::fprintf(stderr, "set-up failed for %s %s\n", kForms[f].name, text);
                return 1;
            }
            files[f].push_back(file);
            texts[f].emplace_back(12, '\0');
        }
    }

    long failures = 0;
    auto t0 = Clock::now();
    for (long r = 0; r < rounds; ++r) {
        for (int f = 0; f < 3; ++f) {
            for (int j = 0; j < kItems; ++j) {
                int32_t len = 12;
                failures += LHNumberToChar(&ctx, kForms[f].length, files[f][j].data(), &len,
                                           texts[f][j].data(), 'S', kForms[f].letter, kDigits,
                                           kDecimals, 0) != 0;
            }
        }
    }
    auto t1 = Clock::now();
    for (long r = 0; r < rounds; ++r) {
        for (int f = 0; f < 3; ++f) {
            for (int j = 0; j < kItems; ++j) {
                failures += LHCharToNumber(&ctx, kForms[f].length, files[f][j].data(), 11,
                                           texts[f][j].data(), 'S', kForms[f].letter, kDigits,
                                           kDecimals, 0) != 0;
            }
        }
    }
    auto t2 = Clock::now();
    if (failures) {
        std::fprintf(stderr, "%ld conversions failed\n", failures);
        return 1;
    }
    double oursToText = conversions / seconds(t1 - t0);
    double oursToItem = conversions / seconds(t2 - t1);
    std::printf("itemconv: %ld packed, zoned and binary conversions each way (sample %s)\n",
                conversions, texts[0][0].c_str());
    std::printf("  to display text : %12.0f items/s\n", oursToText);
    std::printf("  to item form    : %12.0f items/s\n", oursToItem);

    std::string cobol = cobolProgram(argv[0]);
    if (cobol.empty()) {
        std::printf(
            "GnuCOBOL side skipped: cobc is not installed and no compiled program was "
            "found\n");
        return 0;
    }
    double setup = -1;
    for (int i = 0; i < 3; ++i) {
        double t = runCobol(cobol, 0, rounds);
        if (t >= 0 && (setup < 0 || t < setup)) setup = t;
    }
    double cobolText = cobolTime(cobol, 1, rounds, setup);
    double cobolItem = cobolTime(cobol, 2, rounds, setup);
    if (setup < 0 || cobolText <= 0 || cobolItem <= 0) {
        std::printf("GnuCOBOL side failed to run (%s)\n", cobol.c_str());
        return 1;
    }
    std::printf("GnuCOBOL -O2 MOVE (less %.3f s start and set-up)\n", setup);
    std::printf("  to display text : %12.0f items/s\n", conversions / cobolText);
    std::printf("  to item form    : %12.0f items/s\n", conversions / cobolItem);
    std::printf("ratio itemconv / GnuCOBOL: to display text %.2f, to item form %.2f\n",
                oursToText / (conversions / cobolText), oursToItem / (conversions / cobolItem));
    return 0;
}
