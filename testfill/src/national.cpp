/*
 * Builds an ordered alphabet of two-byte characters in code page 932 and maps a code to its
 * position there, or to -1. Both tables are built once, on first use, the digit map from the
 * alphabet.
 */
#include "testfill/national.h"

#include <unordered_map>

#include "platform/codepage.h"

namespace testfill {

bool LegalDoubleByte(unsigned char lead, unsigned char trail) {
    if (!plat::is_lead_byte(lead, 932) || trail < 0x40 || trail == 0x7F || trail > 0xFC) return false;
    const char bytes[2] = {static_cast<char>(lead), static_cast<char>(trail)};
    char16_t out[2] = {};
    // Exactly one UTF-16 unit must come out; the second slot leaves room for a longer result to
    // show.
    if (plat::multibyte_to_wide(932, bytes, 2, out, 2) != 1) return false;
    // Undecodable bytes come back as U+30FB, which 0x8145 also is.
    return out[0] != 0x30FB || (lead == 0x81 && trail == 0x45);
}

const std::vector<unsigned>& NationalAlphabet() {
    static const std::vector<unsigned> alphabet = [] {
        std::vector<unsigned> a;
        for (unsigned code = 0x8142; code <= 0xEEF6; ++code)
            if (LegalDoubleByte(static_cast<unsigned char>(code >> 8), static_cast<unsigned char>(code)))
                a.push_back(code);
        for (unsigned code : {0xFA48u, 0xFA49u, 0x81CAu, 0xFA55u, 0xFA56u, 0xFA57u}) a.push_back(code);
        return a;
    }();
    return alphabet;
}

int NationalDigit(unsigned code) {
    static const std::unordered_map<unsigned, int> digits = [] {
        std::unordered_map<unsigned, int> m;
        const auto& a = NationalAlphabet();
        // Filling from the back lets the lowest position win where a code occurs twice.
        for (int i = static_cast<int>(a.size()) - 1; i >= 0; --i) m[a[i]] = i;
        return m;
    }();
    auto it = digits.find(code);
    return it == digits.end() ? -1 : it->second;
}

}  // namespace testfill
