// Throughput of the code-page conversions: CP932 (tables), UTF-8 (direct),
// CP1252 (iconv), ASCII (direct path), each way, in MB of narrow text per second.
#include <chrono>
#include <cstdio>
#include <string>

#include "platform/codepage.h"

namespace {

// Calls f at least once and goes on until half a second has passed. bytes is the narrow text that
// one call handles, and a megabyte is a million bytes: 1048576 bytes, 1000 times in 0.5 s, print
// as 2097.2 MB/s.
template <class F>
void measure(const char* what, std::size_t bytes, F&& f) {
    using clock = std::chrono::steady_clock;
    int rounds = 0;
    auto start = clock::now();
    std::chrono::duration<double> spent{};
    do {
        f();
        ++rounds;
        spent = clock::now() - start;
    } while (spent.count() < 0.5);
    std::printf("%-28s %8.1f MB/s\n", what, bytes * rounds / spent.count() / 1e6);
}

// Appends whole pieces, so a two-byte character is never cut, and the result may run past size by
// less than a piece: 30-byte pieces give 1048590 bytes for 1048576. An empty piece would loop
// forever.
std::string repeat(const std::string& piece, std::size_t size) {
    std::string out;
    while (out.size() < size) out += piece;
    return out;
}

}  // namespace

int main() {
    const std::size_t size = 1 << 20;
    const std::string sjis =
        repeat("\x83\x65\x83\x58\x83\x67 DATA-ITEM \x8A\xBF\x8E\x9A\xB1\xB2 ", size);
    const std::string ascii = repeat("01 CUSTOMER-RECORD PIC X(20). ", size);
    const std::string utf8 = plat::to_utf8(sjis, plat::kCp932);
    const std::string latin = repeat("caf\xE9 cr\xE8me \x80 ", size);

    // Converted before the timing starts, so that each direction is measured alone.
    const std::u16string wide_sjis = plat::to_utf16(sjis, plat::kCp932);
    const std::u16string wide_ascii = plat::to_utf16(ascii, plat::kCp932);
    const std::u16string wide_latin = plat::to_utf16(latin, plat::kCp1252);
    // Adding each result to a volatile keeps the compiler from dropping conversions whose output
    // isn't otherwise used.
    volatile std::size_t sink = 0;

    measure("CP932 -> UTF-16", sjis.size(),
            [&] { sink = sink + plat::to_utf16(sjis, plat::kCp932).size(); });
    // The narrow size is passed here too, although the input is wide, so both directions can be
    // compared.
    measure("UTF-16 -> CP932", sjis.size(),
            [&] { sink = sink + plat::from_utf16(wide_sjis, plat::kCp932).size(); });
    measure("ASCII CP932 -> UTF-16", ascii.size(),
            [&] { sink = sink + plat::to_utf16(ascii, plat::kCp932).size(); });
    measure("ASCII UTF-16 -> CP932", ascii.size(),
            [&] { sink = sink + plat::from_utf16(wide_ascii, plat::kCp932).size(); });
    measure("UTF-8 -> UTF-16", utf8.size(),
            [&] { sink = sink + plat::to_utf16(utf8, plat::kCpUtf8).size(); });
    measure("CP932 -> UTF-8", sjis.size(),
            [&] { sink = sink + plat::to_utf8(sjis, plat::kCp932).size(); });
    measure("CP1252 -> UTF-16 (iconv)", latin.size(),
            [&] { sink = sink + plat::to_utf16(latin, plat::kCp1252).size(); });
    measure("UTF-16 -> CP1252 (iconv)", latin.size(),
            [&] { sink = sink + plat::from_utf16(wide_latin, plat::kCp1252).size(); });

    // Short strings, as message texts and names are: the fixed cost per call.
    const std::string name = "\x83\x65\x83\x58\x83\x67.DAT";
    // The caller's buffer spares a string per call. The ten bytes of name become seven UTF-16
    // units, well within 64.
    char16_t buffer[64];
    // A thousand calls form one round, so reading the clock after it hardly weighs on the result.
    measure("short CP932 -> UTF-16 x1000", name.size() * 1000, [&] {
        for (int i = 0; i < 1000; ++i)
            sink = sink + plat::multibyte_to_wide(plat::kCp932, name.data(),
                                                  static_cast<int>(name.size()), buffer, 64);
    });
    return 0;
}
