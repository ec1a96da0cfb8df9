// A hand-made information file (the test-case file layout the layout
// analysis reads), for the tests of the analysis and of its callers.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace infofile {

// One item of a hand-made information file.
struct Item {
    int number, level;
    std::string name;
    char sign, letter;
    bool redefines = false, group = false;
    int occurs = 0;
    int digits = 0, offset = 0, length = 0, scale = 0, bitOffset = 0;
};

// The record's length is written in its own count block and, for the first record, also in the
// file header.
struct Record {
    int length;
    std::vector<Item> items;
    std::vector<int> selected;
};

// Stores the value low byte first whatever the host's order, so 1656 (0x678) becomes 78 06 00 00.
// The four bytes must already exist in the string, because indexing does not extend it.
inline void Put32(std::string& s, size_t at, int32_t v) {
    for (int i = 0; i < 4; ++i) s[at + i] = static_cast<char>(static_cast<uint32_t>(v) >> (8 * i));
}

// Lays out a 1656-byte header, the keys, then per record a 32-byte count block, 128 bytes per item
// and 4 per selected entry. One record with two items, one selected entry and no keys gives 1656 +
// 32 + 256 + 4 = 1948 bytes.
inline std::string Build(const std::vector<Record>& records, const std::string& keys = "") {
    std::string out(1656, '\0');
    std::memcpy(out.data(), "KW-RALDO V50L10", 15);
    Put32(out, 552, records.empty() ? 0 : records[0].length);
    Put32(out, 820, static_cast<int32_t>(records.size()));
    // A key takes 6 bytes, so the text passed in must be a multiple of 6 long for the records to
    // start where the count puts them.
    Put32(out, 824, static_cast<int32_t>(keys.size() / 6));
    out += keys;
    for (const Record& r : records) {
        std::string count(32, '\0');
        Put32(count, 0, static_cast<int32_t>(r.items.size()));
        Put32(count, 4, static_cast<int32_t>(r.selected.size()));
        Put32(count, 12, r.length);
        out += count;
        for (const Item& it : r.items) {
            std::string b(128, '\0');
            Put32(b, 0, it.number);
            Put32(b, 4, it.level);
            Put32(b, 8, static_cast<int32_t>(it.name.size()));
            // The limit of 64 keeps the name within bytes 12 to 75, clear of the sign at 76.
            std::memcpy(&b[12], it.name.data(), std::min<size_t>(64, it.name.size()));
            b[76] = it.sign;
            b[77] = it.letter;
            b[78] = ' ';
            b[79] = it.redefines ? '1' : ' ';
            b[80] = it.group ? '2' : '1';
            b[81] = it.occurs ? '1' : ' ';
            Put32(b, 84, it.occurs);
            Put32(b, 88, it.digits);
            Put32(b, 92, it.offset);
            Put32(b, 96, it.length);
            Put32(b, 100, it.scale);
            Put32(b, 104, it.bitOffset);
            out += b;
        }
        for (int s : r.selected) {
            std::string e(4, '\0');
            Put32(e, 0, s);
            out += e;
        }
    }
    return out;
}

}  // namespace infofile
