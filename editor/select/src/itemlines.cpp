/*
 * Builds the fixed-column text shown for one item of a record layout, and finds the first item
 * whose bytes or bits an earlier one already takes. A line points to an item and, where it stands
 * for one occurrence, to an entry whose level, subscripts and elementary mark take precedence over
 * the item's. MakeItemLine lays out level, position and type, then appends the name from
 * ItemLineName. CheckItemOverlap works on offsets and lengths alone, and nothing is kept between
 * calls.
 */
#include "select/itemlines.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "editor/records.h"
#include "itemconv/itemconv.h"

namespace editor {
namespace {

constexpr int kLineLength = 96;
constexpr int kRecordBytes = 32767;

}  // namespace

std::string ItemLineName(const ItemLine& line, bool occurrences) {
    const LGItem& item = *line.item;
    std::string name(item.name, static_cast<std::size_t>(std::min(item.nameLength, kItemNameRoom)));
    if (line.occurrence) {
        // The zeroed spare byte keeps a name of the full kItemNameRoom terminated; the subscripted
        // result is read back as a C string.
        char buffer[kItemNameRoom + 1] = {};
        std::memcpy(buffer, name.data(), name.size());
        MakeSubscriptName(buffer, static_cast<int>(name.size()),
                          line.occurrence->subscriptCount - 1, line.occurrence->subscripts);
        name = buffer;
    } else if (!occurrences && item.occursMark == '1' && item.nameLength <= 59) {
        name += "(1)";
    }
    return name;
}

bool ItemLine::Group() const {
    const char e = occurrence ? occurrence->elementary : item->elementary;
    return e != '1';
}

bool ItemLine::Excluded() const {
    return item->excluded == '1';
}

std::string MakeItemLine(const ItemLine& line, bool occurrences) {
    const LGItem& item = *line.item;
    // Columns count from 0: level within 0 to 7 by depth, one-based position ending at 15, type in
    // 17 to 31, name from 33. Offset 0 prints as 00001 in columns 11 to 15.
    std::string text(33, ' ');
    const bool redefines = occurrences && line.occurrence ? line.occurrence->redefined != nullptr
                                                          : item.redefined != nullptr;
    if (line.Excluded() && redefines) text[0] = 'R';
    char level[8];
    std::snprintf(level, sizeof level, "%02d",
                  (line.occurrence ? line.occurrence->level : item.level) % 100);
    const int depth = item.depth;
    const int column = depth >= 0 && depth <= 6 ? depth : 6;
    text.replace(static_cast<std::size_t>(column), 2, level);
    char offset[16];
    std::snprintf(offset, sizeof offset, "%05d", line.offset + 1);
    const std::size_t digits = std::strlen(offset);
    text.replace(16 - digits, digits, offset);
    char description[64] = {};
    int32_t width = 0;
    LHDataTypeDisplay(item.length, description, item.sign, item.attribute, item.digits, item.scale,
                      &width);
    std::string shownDescription(description, std::min<std::size_t>(std::strlen(description), 15));
    text.replace(17, shownDescription.size(), shownDescription);
    text += ItemLineName(line, occurrences);
    if (text.size() > kLineLength) text.resize(kLineLength);
    return text;
}

int CheckItemOverlap(const std::vector<ItemLine>& lines) {
    std::vector<uint8_t> map(kRecordBytes, 0);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const LGItem& item = *lines[i].item;
        const int offset = lines[i].offset;
        // Returns false when a wanted bit is already taken. Bytes outside the map count as free,
        // so they cause no overlap.
        auto mark = [&](int byte, uint8_t bits) {
            if (byte < 0 || byte >= kRecordBytes) return true;
            if (map[static_cast<std::size_t>(byte)] & bits) return false;
            map[static_cast<std::size_t>(byte)] |= bits;
            return true;
        };
        bool ok = true;
        if (item.attribute != 'K') {
            for (int b = offset; b < offset + item.length && ok; ++b) {
                if (b >= 0 && b < kRecordBytes && map[static_cast<std::size_t>(b)]) ok = false;
                ok = ok && mark(b, 0xFF);
            }
        } else {
            int s = item.bitOffset, n = item.digits, byte = offset;
            if (s + n <= 8) {
                // Bits count from the high end: s = 2 and n = 3 give 0x3F & 0xF8, which is 0x38.
                ok = mark(byte, static_cast<uint8_t>(((0xFF >> s) & (0xFF << (8 - s - n))) & 0xFF));
            } else {
                // A run over several bytes: s = 6 and n = 12 mark 0x03, then one full byte, then
                // 0xC0 for the last two bits.
                if (s > 0) {
                    ok = mark(byte++, static_cast<uint8_t>(0xFF >> s));
                    n -= 8 - s;
                }
                for (; n >= 8 && ok; n -= 8) ok = mark(byte++, 0xFF);
                if (n > 0 && ok) ok = mark(byte, static_cast<uint8_t>(0xFF << (8 - n)));
            }
        }
        if (!ok) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace editor
