// The parts of the test-case file (the information file of a data file)
// that the layout builders write themselves. Numbers are little-endian.
//
// Header, 1,656 bytes: 0 "KW-RALDO V50L10"; 20 the date "%Y/%m/%d"; 32
// layout-source file name; 288 data-file name; 544-548 the block's first
// five flag bytes; 549 binary option; 550 layout-source kind; 552 layout
// record length; 556 maximum record length; 560 comment; 816 layout index;
// 820 number of record layouts; 824 number of key parts that follow the
// header (6 bytes each); 828 code set; 832 EUC/JIS8 flag; 836 minimum
// record length; 840, 844, 848 range kind, first and last record; 852
// Unicode type.
// Per record layout a count block of 32 bytes (0 item count, the record
// item included; 8 repetition flag; 12 record length), then its items.
// Item, 128 bytes: 0 item number (the record item is 1); 4 level (16-bit);
// 8 name length (at most 64); 12 name (64 bytes, not ended when 64 long);
// 76 sign ('S', '#' or blank); 77 attribute letter; 78 blank; 79 '1'
// redefines or blank; 80 '1' elementary, '2' group; 81 '1' repeats or
// blank; 82 '1' or blank; 84 repetition count; 88 digits; 92 byte offset
// from 0; 96 length in bytes; 100 digits after the decimal point; 104 bit
// start of a bit item; 108 number of the redefined item.
#pragma once

#include <cstdint>
#include <string_view>

#include "setup/infoblock.h"

namespace editor {

inline constexpr int kTestcaseHeaderSize = 1656;
inline constexpr int kTestcaseCountSize = 32;
inline constexpr int kTestcaseItemSize = 128;
inline constexpr int kTestcaseNameSize = 64;
inline constexpr int kMaxLayoutItems = 9999;
inline constexpr int kMaxRecordLength = 32760;

void PutLe32(unsigned char* at, std::int32_t value);
void PutLe16(unsigned char* at, std::int16_t value);

// The header of a test-case file of recordLayouts layouts from the block
// (the key count left 0; the callers that write keys set it).
void FillTestcaseHeader(const LFTestcaseInfo& block, std::int32_t recordLayouts,
                        unsigned char* header);

// An item of 128 zero bytes with blanks at 76 to 82.
void ClearTestcaseItem(unsigned char* item);

// The name at 8 and 12, cut to 64 bytes.
void PutTestcaseItemName(unsigned char* item, std::string_view name);

}  // namespace editor
