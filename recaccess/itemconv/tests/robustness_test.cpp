// Damaged or random data must never make a conversion write outside its
// areas or report more than it produced: every kind pair, option set and
// letter gets random bytes, and guard bytes around the output must survive.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "itemconv/codeconv.h"
#include "itemconv/itemconv.h"
#include "testsupport/test_tables.h"

using namespace itemconv;

namespace {

// Each output area is filled with this value before a call, so a byte around the output that no
// longer holds it shows a stray write.
constexpr uint8_t kGuard = 0xA5;
constexpr int kPad = 16;

// The area is kPad guard bytes, capacity output bytes, then kPad guard bytes again. With capacity
// 5 the loop checks indexes 0 to 15 and 21 to 36; with capacity 0 the two guards simply adjoin.
bool guardsIntact(const std::vector<uint8_t>& area, int32_t capacity) {
    for (int i = 0; i < kPad; ++i) {
        if (area[static_cast<size_t>(i)] != kGuard) return false;
        if (area[static_cast<size_t>(kPad + capacity + i)] != kGuard) return false;
    }
    return true;
}

}  // namespace

TEST(Robustness, CodeConversionOfRandomBytes) {
    // The fixed seed makes every run draw the same bytes, so a failing pair and round can be
    // reproduced. Adding or removing a draw changes all the cases after it.
    std::mt19937 rng(20240611);
    auto byte = [&] { return static_cast<uint8_t>(rng() & 0xFF); };
    testtables::Table tab;
    // Random lookup entries, lead bytes and flags of every kind.
    for (int i = 0; i < 256; ++i) {
        tab.singleMap[static_cast<size_t>(2 * i)] = byte();
        tab.singleMap[static_cast<size_t>(2 * i + 1)] = byte();
        tab.singleFlags[static_cast<size_t>(i)] = byte() & 0x87;
    }
    // Both maps' flag arrays are filled by the one index, so tripleFlags must have at least as
    // many entries as doubleFlags, and doubleMap two bytes for each.
    for (size_t i = 0; i < tab.doubleFlags.size(); ++i) {
        tab.doubleMap[2 * i] = byte();
        tab.doubleMap[2 * i + 1] = byte();
        tab.doubleFlags[i] = byte() & 0x07;
        tab.tripleFlags[i] = byte() & 0x07;
    }
    const testtables::Code codes[] = {testtables::Code::Sjis,   testtables::Code::Euc,
                                      testtables::Code::Ebcdic, testtables::Code::Ucs2Le,
                                      testtables::Code::Jis,    testtables::Code::Ucs2Be,
                                      testtables::Code::Utf8};
    for (auto from : codes) {
        for (auto to : codes) {
            testtables::setSides(tab.t, from, to);
            for (int round = 0; round < 60; ++round) {
                // The options are digits of the round number: 36 rounds pass through every mix of
                // trimming, termination and the two pure-double options. Round 23, for example,
                // gives emptySource 1, trimming 2, termination 1, pureDoubleSource 0 and
                // pureDoubleTarget 1.
                LHConvOptions o;
                o.emptySource = round & 1;
                o.trimming = round % 3;
                o.termination = (round / 3) % 3;
                o.pureDoubleSource = (round / 9) & 1;
                o.pureDoubleTarget = (round / 18) & 1;
                o.singleByteSource = (round / 5) & 1;
                o.noSingleShift2 = (round / 7) & 1;
                // Sources have 0 to 39 bytes and targets 0 to 23, drawn apart, so empty sources,
                // empty targets and results too long for their area all occur.
                std::vector<uint8_t> src(rng() % 40);
                for (auto& b : src) {
                    // Mostly shift bytes, escapes and lead bytes.
                    static const uint8_t special[] = {0x1B, 0x28, 0x29, 0x38, 0x24, 0x42,
                                                      0x8E, 0x8F, 0x00, 0x20, 0x82, 0xE3};
                    b = (rng() % 3) ? special[rng() % sizeof special] : byte();
                }
                int32_t capacity = static_cast<int32_t>(rng() % 24);
                std::vector<uint8_t> area(static_cast<size_t>(capacity + 2 * kPad), kGuard);
                // Goes in as the room available and comes back as the length produced, which the
                // checks below hold between 0 and capacity.
                int32_t len = capacity;
                LHConvertCode(&tab.t, o, static_cast<int32_t>(src.size()), src.data(), &len,
                              area.data() + kPad);
                ASSERT_GE(len, 0);
                ASSERT_LE(len, capacity);
                ASSERT_TRUE(guardsIntact(area, capacity))
                    << static_cast<int>(from) << "->" << static_cast<int>(to) << " round " << round;
            }
        }
    }
}

TEST(Robustness, ItemConversionsOfRandomBytes) {
    std::mt19937 rng(7);
    // Declared before the context, which keeps its address in both directions, so that it is
    // destroyed after it.
    LHCodeTable numeric = testtables::numericTable(testtables::side(testtables::Code::Sjis),
                                                   testtables::side(testtables::Code::Sjis));
    testtables::Context ctx;
    ctx->codeTables[CODE_TABLE_FILE_TO_DISPLAY] = &numeric;
    ctx->codeTables[CODE_TABLE_DISPLAY_TO_FILE] = &numeric;
    for (char letter = 'H'; letter <= 'Z'; ++letter) {
        if (letter == 'I' || letter == 'J') continue;
        for (int round = 0; round < 200; ++round) {
            // Digits (0 to 21), decimals (0 to 4) and length (1 to 12) are drawn independently, so
            // combinations no real item has, such as more decimals than digits, are tried too.
            int digits = static_cast<int>(rng() % 22);
            int decimals = static_cast<int>(rng() % 5);
            int length = 1 + static_cast<int>(rng() % 12);
            char sign = (rng() & 1) ? 'S' : ' ';
            ctx->ZeroSuppress = static_cast<int32_t>(rng() & 1);
            ctx->UnixBinaryMode = static_cast<int32_t>(rng() & 1);
            std::string file(static_cast<size_t>(length), '\0');
            for (auto& c : file) c = static_cast<char>(rng() & 0xFF);
            // The caller's area is the width it is told, as the editor sizes it.
            int32_t width = 0;
            char picture[48];
            LHDataTypeDisplay(length, picture, sign, letter, digits, decimals, &width);
            // Width 5, length 12 and digits 3, for example, give a capacity of 14 and an area of
            // 46 bytes with both guards.
            int32_t capacity = std::max<int32_t>({width, length, digits}) + 2;
            std::vector<uint8_t> area(static_cast<size_t>(capacity + 2 * kPad), kGuard);
            int32_t len = capacity;
            LHNumberToChar(ctx.get(), length, file.data(), &len,
                           reinterpret_cast<char*>(area.data() + kPad), sign, letter, digits,
                           decimals, static_cast<int32_t>(rng() % 8));
            ASSERT_LE(len, capacity) << letter;
            ASSERT_TRUE(guardsIntact(area, capacity)) << letter << " round " << round;

            // Random text back into an item.
            std::string text(rng() % 24, ' ');
            static const char chars[] = "0123456789+-. x";
            // The terminating NUL of chars is left out of the draw, so the text holds only the
            // visible characters and blanks.
            for (auto& c : text) c = chars[rng() % (sizeof chars - 1)];
            // The item gets exactly length bytes between its guards, however long the text is, so
            // digits that do not fit must be dropped.
            std::vector<uint8_t> item(static_cast<size_t>(length + 2 * kPad), kGuard);
            LHCharToNumber(ctx.get(), length, reinterpret_cast<char*>(item.data() + kPad),
                           static_cast<int32_t>(text.size()), text.data(), sign, letter, digits,
                           decimals, static_cast<int32_t>(rng() % 8));
            ASSERT_TRUE(guardsIntact(item, length)) << letter << " '" << text << "'";
        }
    }
}
