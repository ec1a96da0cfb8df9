// Data generation speed against compiled COBOL.
//
// Sets the rules of ten items (numeric %9U, signed decimal %7.2D, letters
// %5S, 'ID'%5U, national %4N, date %4YMD, time stamp %TS, time %T, an
// enumeration of ten values, %5U stepping by 3), then generates N records
// with LWCreateData from testfill.so (loaded by name, caller kind 1, the
// progress window shown offscreen), and runs a GnuCOBOL program (-O2,
// generate.cob) that writes the same lines. Prints records per second of
// both, the ratio, and whether the two files are byte for byte the same.
//
//   testfill_bench [records]     default: 1000000
#include <dlfcn.h>
#include <stdlib.h>

#include <QApplication>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/process.h"
#include "platform/registry.h"
#include "testfill/context.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using namespace testfill;

namespace {

// One column of the generated line. A null format marks the enumeration item, whose start, end and
// increment stay unused; the other items pass all four to SetFormat.
struct Item {
    int number, attribute, is_signed, length, digits, decimals;
    const char* format;
    std::string start, end;
    const char* increment;
};

// Writes the same header in both forms, then one entry per item: a bare 4-byte number in the short
// form (40 bytes for ten items), a full ControlItem in the long one. The forms go to different
// file names, so the second call leaves the first file intact.
std::string control_file(const std::vector<Item>& items, int records, bool short_items, const fs::path& dir) {
    ControlHeader h;
    h.set_i32(ctl::kRecordCount, records);
    h.set_i32(ctl::kSystemKind, 1);
    h.set_i32(ctl::kInitNull, 1);
    h.set_i32(ctl::kFormatCount, 1);
    h.set_i32(ctl::kLevel, 1);
    h.set_i32(ctl::kItemCount, static_cast<int>(items.size()));
    h.set_text(ctl::kDataPath, 256, (dir / "~BENCH.CSV").string());
    h.set_text(ctl::kFormatPath, 256, (dir / "BENCH.LDF").string());
    h.set_text(ctl::kWorkFolder, 256, dir.string());
    std::string out(h.data(), ControlHeader::kSize);
    for (const Item& it : items) {
        if (short_items) {
            Record<4> r;
            r.set_i32(0, it.number);
            out.append(r.data(), 4);
            continue;
        }
        ControlItem r;
        r.set_i32(0, it.number);
        r.set_text(4, 64, "ITEM-" + std::to_string(it.number));
        r.set_i32(96, it.attribute);
        r.set_i32(100, it.is_signed);
        r.set_i32(104, it.length);
        r.set_i32(108, it.digits);
        r.set_i32(112, it.decimals);
        r.set_i32(120, 1);
        out.append(r.data(), ControlItem::kSize);
    }
    const fs::path path = dir / (short_items ? "gen.ctl" : "edit.ctl");
    // The temporary stream is destroyed at the end of this statement, so the file is flushed and
    // closed before its path is handed out.
    std::ofstream(path, std::ios::binary) << out;
    return path.string();
}

// Compares in 1 MiB chunks. A difference in length shows up as unequal read counts; equal files
// end on a round where both reads give 0 bytes, so 2.5 MiB takes four rounds.
bool same_files(const fs::path& a, const fs::path& b) {
    std::ifstream x(a, std::ios::binary), y(b, std::ios::binary);
    std::vector<char> p(1 << 20), q(1 << 20);
    for (;;) {
        x.read(p.data(), static_cast<std::streamsize>(p.size()));
        y.read(q.data(), static_cast<std::streamsize>(q.size()));
        if (x.gcount() != y.gcount() || !std::equal(p.begin(), p.begin() + x.gcount(), q.begin())) return false;
        if (x.gcount() == 0) return true;
    }
}

}  // namespace

int main(int argc, char** argv) {
    const int records = argc > 1 ? std::atoi(argv[1]) : 1000000;
    // Must come before QApplication, which picks its platform plugin when constructed. The final 0
    // keeps a value already set in the environment.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    const fs::path bin = fs::canonical("/proc/self/exe").parent_path();
    const fs::path dir = fs::temp_directory_path() / ("testfill_bench." + std::to_string(::getpid()));
    fs::create_directories(dir);
    // Keeps the registry inside the scratch folder, so it is deleted with the rest at the end.
    plat::registry_set_folder((dir / "registry").string());

    // Two bytes per character: four repeats give the 8 bytes that item 5 declares as its length.
    const std::string kana = "\x82\xa0", last_kana = "\x82\xf1";
    std::string kana4, last4;
    for (int i = 0; i < 4; ++i) kana4 += kana, last4 += last_kana;
    const std::vector<Item> items = {
        {1, 4, 0, 9, 9, 0, "%9U", "1", "999999999", "1"},
        {2, 4, 1, 11, 9, 2, "%7.2D", "-99999.99", "+99999.99", "+0.01"},
        {3, 1, 0, 5, 5, 0, "%5S", "AAAAA", "ZZZZZ", "1"},
        {4, 1, 0, 7, 7, 0, "'ID'%5U", "1", "99999", "1"},
        {5, 11, 0, 8, 4, 0, "%4N", kana4, last4, "1"},
        {6, 28, 0, 8, 8, 0, "%4YMD", "19700101", "20380119", "1"},
        {7, 32, 0, 19, 15, 0, "%TS", "19700101 090000", "20380119 031407", "1"},
        {8, 31, 0, 6, 6, 0, "%T", "000000", "235959", "1"},
        {9, 1, 0, 5, 5, 0, nullptr, "", "", ""},
        {10, 4, 0, 5, 5, 0, "%5U", "1", "99999", "3"},
    };
    {
        // Ten lines, VAL00 to VAL09, each filling item 9's length of 5. The stream closes when
        // this block ends, ahead of the generation call.
        std::ofstream values(dir / "values.txt");
        for (int i = 0; i < 10; ++i) values << "VAL0" << i << "\n";
        ClColMain ctx;
        ctx.control_path = control_file(items, records, false, dir);
        ctx.call_mode = 2;
        if (ctx.ReadControlFile() != 0 || ctx.MergeFormatFile() < 0) return std::fprintf(stderr, "control file\n"), 1;
        for (std::size_t i = 0; i < items.size(); ++i) {
            // Columns are selected here by index from 0, while GetColumn below takes the item
            // number from 1: item 9 is index 8.
            ctx.SetCurrentColumn(static_cast<int>(i));
            const Item& it = items[i];
            // Only a negative result is an error; positive ones pass.
            const int rc = it.format ? ctx.SetFormat(it.format, it.start, it.end, it.increment, false, 0)
                                     : ctx.SetInitialValue(true);
            if (rc < 0) return std::fprintf(stderr, "rule of item %d: %d\n", it.number, rc), 1;
            if (!it.format) {
                // The enumeration has no format string, so its rule is written straight into the
                // column's record, which has to happen before Save.
                ClFmtColInf* c = ctx.fmt.GetColumn(it.number);
                c->record.set_i32(col::kGenType, 4);
                c->record.set_i32(col::kEndAction, 1);
                c->record.set_text(col::kEnumPath, 268, (dir / "values.txt").string());
            }
        }
        if (ctx.fmt.Save(0) != 0) return std::fprintf(stderr, "save\n"), 1;
    }
    const std::string control = control_file(items, records, true, dir);

    // RTLD_NOW resolves the library's symbols here, so an unresolved function fails at load and
    // not inside the timed call.
    void* lib = dlopen((bin / "testfill.so").c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!lib) return std::fprintf(stderr, "%s\n", dlerror()), 1;
    using Fn = int (*)(const char*, int, void*, unsigned int, int);
    auto create = reinterpret_cast<Fn>(dlsym(lib, "LWCreateData"));
    if (!create) return std::fprintf(stderr, "LWCreateData not found\n"), 1;

    // The clock starts after loading and lookup, so it covers the generation call alone.
    auto t0 = Clock::now();
    const int rc = create(control.c_str(), 1, nullptr, 0, 0);
    const double ours = std::chrono::duration<double>(Clock::now() - t0).count();
    if (rc != 0) return std::fprintf(stderr, "LWCreateData: %d\n", rc), 1;

    const fs::path cobol = bin / "testfill_bench_cobol";
    double theirs = 0;
    bool same = false;
    if (fs::exists(cobol)) {
        // Starting from -1, a run that never sets the code cannot count as a match.
        int exit_code = -1;
        t0 = Clock::now();
        plat::run_process({cobol.string(), std::to_string(records), (dir / "cobol.txt").string()}, {}, &exit_code);
        theirs = std::chrono::duration<double>(Clock::now() - t0).count();
        same = exit_code == 0 && same_files(dir / "~BENCH.CSV", dir / "cobol.txt");
    }
    // Whole-number average that includes line ends; the max avoids dividing by zero records.
    std::printf("records: %d, line bytes: %lld\n", records,
                static_cast<long long>(fs::file_size(dir / "~BENCH.CSV") / std::max(records, 1)));
    std::printf("testfill LWCreateData: %.3f s, %.0f records/s\n", ours, records / ours);
    if (theirs > 0) {
        std::printf("GnuCOBOL -O2:          %.3f s, %.0f records/s\n", theirs, records / theirs);
        // Times are inverted to compare speeds: 1 s here against 2 s for COBOL prints 2.00.
        std::printf("ratio (testfill / COBOL speed): %.2f; files identical: %s\n", theirs / ours, same ? "yes" : "NO");
    } else {
        std::printf("GnuCOBOL program not built\n");
    }
    dlclose(lib);
    fs::remove_all(dir);
    // A COBOL program that was not built leaves theirs at 0 and still exits 0; 2 means it ran but
    // failed or its file differed. Set-up and generation errors return 1 earlier.
    return same || theirs == 0 ? 0 : 2;
}
