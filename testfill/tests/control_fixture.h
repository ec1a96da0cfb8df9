// Control files for tests, built field by field as the record editor writes them.
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "testfill/context.h"

namespace testfill {

// Tests fill this by position, so the order of the members matters. null_allowed comes last and
// may be left out; a ninth value of 0 makes the item not null.
struct FixtureItem {
    int number;
    std::string name;
    std::string description;
    int attribute;
    int is_signed;
    int length;
    int digits;
    int decimals;
    int null_allowed = 1;
};

struct ControlFixture {
    int record_count = 10;
    int system_kind = 1;
    int init_null = 1;
    int level = 1;
    std::string data_path = "/tmp/~X.CSV";
    std::string format_path = "/tmp/X.LDF";
    std::string work_folder = "/tmp";
    std::vector<FixtureItem> items;
    bool short_items = false;  // 4-byte item numbers, as the generator reads them

    // Builds the header and then one record per item. The item count comes from items, so a file
    // with missing data is made by cutting the returned string.
    std::string bytes() const {
        ControlHeader h;
        h.set_i32(ctl::kRecordCount, record_count);
        h.set_i32(ctl::kSystemKind, system_kind);
        h.set_i32(ctl::kInitNull, init_null);
        h.set_i32(ctl::kFormatCount, 1);
        h.set_i32(ctl::kLevel, level);
        h.set_i32(ctl::kItemCount, static_cast<int>(items.size()));
        h.set_text(ctl::kDataPath, 256, data_path);
        h.set_text(ctl::kFormatPath, 256, format_path);
        h.set_text(ctl::kWorkFolder, 256, work_folder);
        std::string out(h.data(), ControlHeader::kSize);
        for (const FixtureItem& it : items) {
            // The generator's layout holds nothing but the number, so the other fields of the item
            // are dropped.
            if (short_items) {
                Record<4> r;
                r.set_i32(0, it.number);
                out.append(r.data(), 4);
                continue;
            }
            // The offsets follow from the sizes: the number takes 4 bytes, the name 64 up to 68,
            // the description 28 up to 96, then come 4-byte integers. Offset 116 is not set here.
            ControlItem r;
            r.set_i32(0, it.number);
            r.set_text(4, 64, it.name);
            r.set_text(68, 28, it.description);
            r.set_i32(96, it.attribute);
            r.set_i32(100, it.is_signed);
            r.set_i32(104, it.length);
            r.set_i32(108, it.digits);
            r.set_i32(112, it.decimals);
            r.set_i32(120, it.null_allowed);
            out.append(r.data(), ControlItem::kSize);
        }
        return out;
    }
};

}  // namespace testfill
