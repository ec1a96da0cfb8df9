// Item conversion speed against compiled COBOL.
//
// Our side converts 1,000,000 items of each of three forms (packed, zoned and
// binary, all S9(7)V99) to display text with LHNumberToChar and back with
// LHCharToNumber. The COBOL side (conversions.cob, compiled with -O2) does
// the same with MOVE statements to and from numeric-edited items; it is timed
// as a whole process, less a run that only does its set-up. Both sides are
// timed in processor time (the machine may be shared), best of three runs;
// the default rounds keep each side's work above a second.
//
//   itemconv_bench [rounds]     rounds of 1,000 items of each form (default 20000)
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "itemconv/itemconv.h"
#include "platform/process.h"

namespace fs = std::filesystem;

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

// Processor time of this process so far.
double ownSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// Processor time (user and system) of the finished child processes so far.
double childSeconds() {
    rusage ru{};
    getrusage(RUSAGE_CHILDREN, &ru);
    auto sec = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
    };
    return sec(ru.ru_utime) + sec(ru.ru_stime);
}

// Processor time of one run of the COBOL program, or a negative value when it fails.
double runCobol(const std::string& program, int phase, long rounds) {
    plat::ProcessOptions opts;
    opts.stdout_file = "/dev/null";
    opts.stderr_to_stdout = true;
    int code = -1;
    double t0 = childSeconds();
    std::uint32_t err =
        plat::run_process({program, std::to_string(phase), std::to_string(rounds)}, opts, &code);
    double t1 = childSeconds();
    if (err != 0 || code != 0) return -1;
    return t1 - t0;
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
    long rounds = argc > 1 ? std::atol(argv[1]) : 20000;
    if (rounds <= 0) rounds = 20000;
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

    // Best of three runs each way.
    long failures = 0;
    double toText = -1, toItem = -1;
    for (int run = 0; run < 3; ++run) {
        double t0 = ownSeconds();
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
        double t1 = ownSeconds();
        for (long r = 0; r < rounds; ++r) {
            for (int f = 0; f < 3; ++f) {
                for (int j = 0; j < kItems; ++j) {
                    failures += LHCharToNumber(&ctx, kForms[f].length, files[f][j].data(), 11,
                                               texts[f][j].data(), 'S', kForms[f].letter, kDigits,
                                               kDecimals, 0) != 0;
                }
            }
        }
        double t2 = ownSeconds();
        if (toText < 0 || t1 - t0 < toText) toText = t1 - t0;
        if (toItem < 0 || t2 - t1 < toItem) toItem = t2 - t1;
    }
    if (failures) {
        std::fprintf(stderr, "%ld conversions failed\n", failures);
        return 1;
    }
    double oursToText = conversions / toText;
    double oursToItem = conversions / toItem;
    std::printf("itemconv: %ld packed, zoned and binary conversions each way (sample %s)\n",
                conversions, texts[0][0].c_str());
    std::printf("  to display text : %12.0f items/s (%.3f s)\n", oursToText, toText);
    std::printf("  to item form    : %12.0f items/s (%.3f s)\n", oursToItem, toItem);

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
    std::printf("GnuCOBOL -O2 MOVE (less %.3f s processor time for start and set-up)\n", setup);
    std::printf("  to display text : %12.0f items/s (%.3f s)\n", conversions / cobolText,
                cobolText);
    std::printf("  to item form    : %12.0f items/s (%.3f s)\n", conversions / cobolItem,
                cobolItem);
    std::printf("ratio itemconv / GnuCOBOL: to display text %.2f, to item form %.2f\n",
                oursToText / (conversions / cobolText), oursToItem / (conversions / cobolItem));
    return 0;
}
