// The own conversion tables: the EBCDIC single-byte tables (three variants
// and their inverses, over the engine's EBCDIC table) and the KVF characters that do not sit at
// their JIS X 0208 code + 0x8080 (KVF -> JIS, sorted both ways).
#include "tables.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "convcodes/jiscodes.h"
#include "formdesc/hostcode.h"

namespace hostcode {
namespace {

using Table = std::array<unsigned char, 256>;

// Variant 1 puts half-width katakana where the other variants have small
// letters and a few symbols: EBCDIC range and first PC byte.
struct KanaRun {
    // Both ends of the range belong to the run, and the PC bytes rise in step with the EBCDIC
    // bytes. With {0x81, 0x89, 0xB1}, EBCDIC 0x83 becomes 0xB1 + 2 = 0xB3.
    int from, to, pc;
};
constexpr KanaRun kKana[] = {
    {0x41, 0x49, 0xA1}, {0x51, 0x56, 0xAA}, {0x58, 0x58, 0xB0}, {0x81, 0x89, 0xB1},
    {0x8A, 0x8A, 0xBA}, {0x8C, 0x8F, 0xBB}, {0x90, 0x90, 0xBF}, {0x91, 0x99, 0xC0},
    {0x9A, 0x9A, 0xC9}, {0x9D, 0x9F, 0xCA}, {0xA2, 0xA9, 0xCD}, {0xAA, 0xAA, 0xD5},
    {0xAC, 0xAF, 0xD6}, {0xBA, 0xBF, 0xDA},
};

// Builds both directions once, from one list of rules, so that the inverse tables cannot drift
// from the forward ones. In either direction 0xFF means that the byte has no counterpart; the text
// converters test for it and write their substitute instead.
struct Tables {
    Table toPc[2];  // [0] variants 2 and 3, [1] variant 1
    Table toEb[2];
    Tables() {
        for (int v = 0; v < 2; ++v) {
            // Everything starts as unmapped, so a byte that no later step sets stays 0xFF.
            toPc[v].fill(0xFF);
            toEb[v].fill(0xFF);
            Table& t = toPc[v];
            // Control bytes, the same in every variant.
            const std::pair<int, int> controls[] = {
                {0x00, 0x00}, {0x01, 0x01}, {0x02, 0x02}, {0x03, 0x03}, {0x05, 0x09}, {0x07, 0x7F},
                {0x0B, 0x0B}, {0x0C, 0x0C}, {0x0D, 0x0D}, {0x0E, 0x0E}, {0x0F, 0x0F}, {0x10, 0x10},
                {0x11, 0x11}, {0x12, 0x12}, {0x13, 0x13}, {0x15, 0x0A}, {0x16, 0x08}, {0x18, 0x18},
                {0x19, 0x19}, {0x1C, 0x1C}, {0x1D, 0x1D}, {0x1E, 0x1E}, {0x1F, 0x1F}, {0x26, 0x17},
                {0x27, 0x1B}, {0x2D, 0x05}, {0x2E, 0x06}, {0x2F, 0x07}, {0x32, 0x16}, {0x37, 0x04},
                {0x3C, 0x14}, {0x3D, 0x15}, {0x3F, 0x1A}};
            for (auto [e, p] : controls) t[e] = static_cast<unsigned char>(p);
            // Graphic bytes: the suite's one EBCDIC table.
            for (int e = 0; e < 256; ++e)
                if (convcodes::kEbcdicToAscii[e]) t[e] = convcodes::kEbcdicToAscii[e];
            // The variant 1 changes must follow the shared graphic table, because they replace
            // entries which that table may already have set.
            if (v == 1) {
                for (const KanaRun& r : kKana) {
                    for (int e = r.from; e <= r.to; ++e)
                        t[e] = static_cast<unsigned char>(r.pc + (e - r.from));
                }
                // Variant 1 has PC byte 0x5C at EBCDIC 0x5B and PC byte 0x24 at 0xE0.
                t[0x5B] = 0x5C;
                t[0xE0] = 0x24;
            }
            // Inverts the finished forward table. If two EBCDIC bytes lead to the same PC byte,
            // the higher one wins, since the loop runs upwards and overwrites.
            for (int e = 0; e < 256; ++e)
                if (t[e] != 0xFF) toEb[v][t[e]] = static_cast<unsigned char>(e);
        }
        // A one-way entry: PC byte 0xA0 goes to EBCDIC 0x40, while the forward table stays as it
        // is. It must come after the inversion above.
        toEb[1][0xA0] = 0x40;
    }
};

// Built at the first call, and by one thread only, as the language guarantees for a local static.
// The pointers handed out below stay valid until the program ends.
const Tables& All() {
    static const Tables t;
    return t;
}

}  // namespace

// Modes 2 and 3 share one table here. Any other mode gives a null pointer, which the caller must
// test before indexing.
const unsigned char* ebcdic_to_pc(int mode) {
    if (mode == 1) return All().toPc[1].data();
    if (mode == 2 || mode == 3) return All().toPc[0].data();
    return nullptr;
}

const unsigned char* pc_to_ebcdic(int mode) {
    if (mode == 1) return All().toEb[1].data();
    if (mode == 2 || mode == 3) return All().toEb[0].data();
    return nullptr;
}

// KVF -> JIS X 0208 for the characters the maker placed away from JIS + 0x8080.
const std::uint16_t kKvfJis[kExceptionCount][2] = {
    {0x76A7, 0x224C}, {0x76A8, 0x2268}, {0x76A9, 0x2262}, {0x76AA, 0x2261}, {0x76D1, 0x2272},
    {0x76D3, 0x2273}, {0x7CC0, 0x283A}, {0x7CC1, 0x2823}, {0x7CC2, 0x2824}, {0x7CC3, 0x2825},
    {0x7CC4, 0x2826}, {0x7CC5, 0x2828}, {0x7CC6, 0x282A}, {0x7CC7, 0x2827}, {0x7CC8, 0x2829},
    {0x7CC9, 0x282B}, {0x7CCA, 0x2837}, {0x7CCB, 0x2838}, {0x7CCC, 0x2839}, {0x7CCD, 0x2840},
    {0x7CCE, 0x283B}, {0x7CD1, 0x2821}, {0x7CD2, 0x2822}, {0x7CE6, 0x282E}, {0x7CE7, 0x282F},
    {0x7CE8, 0x2830}, {0x7CE9, 0x2831}, {0x7CF1, 0x2833}, {0x7CF2, 0x2835}, {0x7CF3, 0x2832},
    {0x7CF4, 0x2834}, {0x7CF5, 0x2836}, {0x7CF6, 0x282C}, {0x7CF7, 0x282D}, {0x7FA1, 0x283F},
    {0x7FA2, 0x283C}, {0x7FA3, 0x283D}, {0x7FA4, 0x283E}, {0x7FD0, 0x223A}, {0x7FD1, 0x223B},
    {0x7FD2, 0x223C}, {0x7FD3, 0x223D}, {0x7FD4, 0x223E}, {0x7FD5, 0x223F}, {0x7FD6, 0x2240},
    {0x7FD7, 0x2241}, {0x7FD8, 0x224A}, {0x7FD9, 0x224B}, {0x7FDA, 0x224D}, {0x7FDB, 0x224E},
    {0x7FDC, 0x224F}, {0x7FDD, 0x2250}, {0x7FDE, 0x225C}, {0x7FDF, 0x225D}, {0x7FE0, 0x225E},
    {0x7FE1, 0x225F}, {0x7FE2, 0x2260}, {0x7FE3, 0x2263}, {0x7FE4, 0x2264}, {0x7FE5, 0x2265},
    {0x7FE6, 0x2266}, {0x7FE7, 0x2267}, {0x7FE8, 0x2269}, {0x7FE9, 0x226A}, {0x7FEA, 0x2274},
    {0x7FEB, 0x2275}, {0x7FEC, 0x2276}, {0x7FED, 0x2277}, {0x7FEE, 0x2278}, {0x7FEF, 0x2279},
    {0x7FF0, 0x227E}, {0xB0B3, 0x724D}, {0xB2A9, 0x7274}, {0xB3C2, 0x695A}, {0xB3C9, 0x5978},
    {0xB3F6, 0x635E}, {0xB4C3, 0x5E75}, {0xB4D2, 0x6B5D}, {0xB7DB, 0x7074}, {0xB9DC, 0x6268},
    {0xBCC9, 0x6922}, {0xBFD9, 0x7057}, {0xC1A8, 0x6C4D}, {0xC4DB, 0x5464}, {0xC5D7, 0x626A},
    {0xC5EE, 0x5B6D}, {0xC5F3, 0x5E39}, {0xC6F6, 0x6D6E}, {0xC7E8, 0x6A24}, {0xC9B0, 0x5B58},
    {0xCBF9, 0x5056}, {0xCCF9, 0x692E}, {0xCFB6, 0x6446}, {0xD0D6, 0x4B79}, {0xD4E4, 0x445B},
    {0xD9F8, 0x3349}, {0xDBD8, 0x4930}, {0xDBED, 0x456E}, {0xDEB9, 0x4573}, {0xDEF5, 0x3443},
    {0xE2E8, 0x395C}, {0xE2EA, 0x4557}, {0xE3DE, 0x3376}, {0xE4C6, 0x4F36}, {0xE9A2, 0x3C49},
    {0xE9AE, 0x4C79}, {0xE9DA, 0x3342}, {0xEAA4, 0x4768}, {0xEBDD, 0x3452}, {0xECCD, 0x4128},
    {0xEDEE, 0x4676}, {0xF0D7, 0x3F59}, {0xF0F4, 0x375B}, {0xF2CD, 0x3033}, {0xF2F4, 0x3229},
};

namespace {

// Parallel arrays closed by 0, the second pair sorted by the JIS column.
struct Columns {
    // The columns are split because search_sorted needs the keys side by side; the index it finds
    // then picks the partner from the other array. The first pair keeps the order of kKvfJis, so
    // new entries there must keep the KVF column ascending.
    std::uint16_t kvf[kExceptionCount + 1], jis[kExceptionCount + 1];
    std::uint16_t rjis[kExceptionCount + 1], rkvf[kExceptionCount + 1];
    Columns() {
        std::array<std::pair<std::uint16_t, std::uint16_t>, kExceptionCount> byJis;
        for (int i = 0; i < kExceptionCount; ++i) {
            kvf[i] = kKvfJis[i][0];
            jis[i] = kKvfJis[i][1];
            byJis[i] = {kKvfJis[i][1], kKvfJis[i][0]};
        }
        // Pairs compare by their first member, which is the JIS code here, so the partner moves
        // along with its key.
        std::sort(byJis.begin(), byJis.end());
        for (int i = 0; i < kExceptionCount; ++i) {
            rjis[i] = byJis[i].first;
            rkvf[i] = byJis[i].second;
        }
        kvf[kExceptionCount] = jis[kExceptionCount] = 0;
        rjis[kExceptionCount] = rkvf[kExceptionCount] = 0;
    }
};

const Columns& Cols() {
    static const Columns c;
    return c;
}

}  // namespace

// The search keeps a half-open window from low up to but not including high, so it ends when the
// two meet. The keys must ascend, or present values can be missed.
int search_sorted(const std::uint16_t* keys, int count, std::uint16_t value) {
    // The count is tested first, since an empty array has no first or last key to read.
    if (count <= 0 || value < keys[0] || value > keys[count - 1]) return -1;
    int low = 0, high = count;
    while (low < high) {
        int middle = (low + high) / 2;
        if (keys[middle] == value) return middle;
        if (keys[middle] > value)
            high = middle;
        else
            low = middle + 1;
    }
    return -1;
}

// For KVF 0x76A7 this gives JIS 0x224C, whose regular place would be 0x224C + 0x8080 = 0xA2CC. On
// false the result is left untouched and the caller applies the regular rule.
bool exception_to_jis(std::uint16_t kvf, std::uint16_t* jis) {
    int i = search_sorted(Cols().kvf, kExceptionCount, kvf);
    if (i < 0) return false;
    *jis = Cols().jis[i];
    return true;
}

// The reverse lookup searches the pair that was sorted by JIS.
bool exception_to_kvf(std::uint16_t jis, std::uint16_t* kvf) {
    int i = search_sorted(Cols().rjis, kExceptionCount, jis);
    if (i < 0) return false;
    *kvf = Cols().rkvf[i];
    return true;
}

int kvf_exception_count() {
    return kExceptionCount;
}

// The index is not checked: it must lie from 0 to kvf_exception_count() - 1. Pairs come in
// ascending KVF order.
void kvf_exception_pair(int index, std::uint16_t* kvf, std::uint16_t* jis) {
    *kvf = kKvfJis[index][0];
    *jis = kKvfJis[index][1];
}

// The host <-> EUC tables hold what we know of the maker's assignments: the
// exception pairs (as EUC codes) in the two-byte part; no supplementary pairs.
struct EucTables {
    // Setting the high bit of both bytes turns a JIS code into its EUC code, 0x224C into 0xA2CC.
    // Every JIS byte in the list is below 0x80, so this keeps the sort order, and rEuc2 can be
    // searched like rjis.
    std::uint16_t host2[kExceptionCount], euc2[kExceptionCount];
    std::uint16_t rEuc2[kExceptionCount], rHost2[kExceptionCount];
    EucTables() {
        for (int i = 0; i < kExceptionCount; ++i) {
            host2[i] = kKvfJis[i][0];
            euc2[i] = static_cast<std::uint16_t>(kKvfJis[i][1] | 0x8080);
            rEuc2[i] = static_cast<std::uint16_t>(Cols().rjis[i] | 0x8080);
            rHost2[i] = Cols().rkvf[i];
        }
    }
};

const EucTables& Euc() {
    static const EucTables t;
    return t;
}

// Both results are written only on a hit. After false the caller derives the code by arithmetic.
bool host_to_euc_table(std::uint16_t host, std::uint16_t* euc, bool* supplementary) {
    int i = search_sorted(Euc().host2, kExceptionCount, host);
    if (i >= 0) {
        *euc = Euc().euc2[i];
        *supplementary = false;
        return true;
    }
    return false;
}

bool euc_to_host_table(std::uint16_t euc, bool supplementary, std::uint16_t* host) {
    // The table holds no supplementary pairs, and the same two bytes without the mark would be
    // another character, so a search could give a wrong hit.
    if (supplementary) return false;
    int i = search_sorted(Euc().rEuc2, kExceptionCount, euc);
    if (i < 0) return false;
    *host = Euc().rHost2[i];
    return true;
}

}  // namespace hostcode
