// Fuzz target of the test-data library's format-information file (the rules
// that Setup Format keeps): the input is the file. It is opened at the level
// and system kind its first directory entry and header name (an older
// version is converted on the way), every rule read is selected and stored
// again through the format language, and the file is saved and opened again.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "fuzz_scratch.h"
#include "testfill/fmtfile.h"

namespace {

std::filesystem::path g_dir, g_work;
std::string g_file;

constexpr int kItemSizeMax = 65535;

std::int32_t Le32(const std::uint8_t* data, std::size_t size, std::size_t at, std::int32_t none) {
    if (size < at + 4) return none;
    std::uint32_t v;
    std::memcpy(&v, data + at, 4);
    return static_cast<std::int32_t>(v);  // little-endian, as the file is
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    g_dir = fuzzana::MakeScratch("fuzz_testfill_");
    g_work = g_dir / "work";
    g_file = (g_work / "F.LDF").string();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::filesystem::create_directories(g_work);
    fuzzana::WriteFile(g_file, data, size);
    const int kind = Le32(data, size, 24, 1);
    const int level = Le32(data, size, 44, 1);
    {
        testfill::ClFmtFile f;
        f.SetFileNames(g_file, g_work.string());
        if (f.Open(level, 0, 10, kind) >= 0) {
            if (testfill::ClFmtLvlInf* lvl = f.GetCurrentLevel()) {
                std::vector<int> numbers;
                for (const auto& c : lvl->columns) numbers.push_back(c->number());
                for (int n : numbers) {
                    if (f.SelectColumn(n) != 1) continue;
                    // The setters take an item's sizes from its record layout,
                    // not from this file: only sizes a record can have are
                    // given back to them.
                    const auto e = f.edit;
                    if (e.length < 0 || e.length > kItemSizeMax || e.digits < 0 ||
                        e.digits > kItemSizeMax || e.decimals < 0 || e.decimals > kItemSizeMax)
                        continue;
                    f.SetFormatRule(n, e.attribute, e.length, e.digits, e.decimals, e.is_signed);
                }
            }
            if (f.Save(f.quotation()) == 0) {
                testfill::ClFmtFile g;
                g.SetFileNames(g_file, g_work.string());
                g.Open(level, 0, 10, kind);
            }
        }
    }
    // Work copies a failed save left behind go with the file.
    fuzzana::EmptyFolder(g_work);
    return 0;
}
