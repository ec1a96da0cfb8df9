// The structure-analysis file ("SAI") that the compiler writes beside the
// program it compiles, one record per data item of working storage.
//
// Every record starts with a 4-byte header:
//   +0  uint16 LE  length of the whole record, header included
//   +2  uint8      record kind (13 data item, 14 program, 18 OCCURS)
//   +3  uint8      reserved (0)
// Kind 13, data item (48 bytes + name):
//   +4  uint16, +6 uint32, +10 uint16, +12 uint32   reserved (0)
//   +16 uint8   flags: 0x02 group item, 0x08 length counted in bits
//   +17 uint8   name kind: 0x40 no name, 0x60 FILLER, 0x00 named
//   +18 uint8   usage code (1 binary, 8 packed, 12 zoned, 44 numeric edited,
//               129 alphabetic, 130 alphanumeric, 146 alphanumeric edited,
//               132 national, 148 national edited, 192 group, 193 variable
//               group; 16 bit, 17 pointer, 28 index, 64 external floating,
//               131 COMP-1, 133 COMP-2, 134 boolean)
//   +19 uint8   sign: 0x02 SEPARATE, 0x04 LEADING, 0x08 signed
//   +20 uint8   reserved
//   +21 6 bytes clause bits, counted from the top bit of the first byte:
//               bit 5 (0x04 of byte 0) REDEFINES, bit 9 (0x40 of byte 1)
//               OCCURS (a kind 18 record follows), bit 14 (0x02 of byte 1) SIGN
//   +27 uint8   category: binary 2 COMP, 6 COMP-4, 15 COMP-5 (BINARY 0);
//               packed 5 COMP-3 (PACKED-DECIMAL 0)
//   +28 uint8   level number
//   +29 uint32 LE  length in bytes (in bits with flag 0x08)
//   +33 uint8   digit count
//   +34 int16 LE   scale
//   +36 uint32 LE  offset of the item in its record, from 0
//   +40 uint32 LE  the same offset again
//   +44 uint8   reserved
//   +45 uint8   name length n, then n bytes of name
//   +46+n 2 bytes reserved
// Kind 18, OCCURS of the item just before it (21 bytes):
//   +4  uint8   0x80 DEPENDING ON
//   +5  uint32 LE  maximum occurrence count
//   +9  uint32 LE  minimum occurrence count, +13 and +17 reserved
// Kind 14, program (16 bytes + name):
//   +4 uint8 0, +5 uint16 0, +7 uint16 nesting, +9 uint32 0,
//   +13 uint8 name length n, n bytes of name, then 2 bytes reserved
#pragma once

#include <cstdint>
#include <string>

namespace cblcomp {

enum SaiKind : uint8_t { kSaiItem = 13, kSaiProgram = 14, kSaiOccurs = 18 };

enum SaiUsage : uint8_t {
    kUsageBinary = 1,
    kUsagePacked = 8,
    kUsageZoned = 12,
    kUsageBit = 16,
    kUsagePointer = 17,
    kUsageIndex = 28,
    kUsageNumericEdited = 44,
    kUsageFloatDisplay = 64,
    kUsageAlphabetic = 129,
    kUsageAlphanumeric = 130,
    kUsageComp1 = 131,
    kUsageNational = 132,
    kUsageComp2 = 133,
    kUsageBoolean = 134,
    kUsageAlnumEdited = 146,
    kUsageNationalEdited = 148,
    kUsageGroup = 192,
    kUsageVariableGroup = 193,
};

constexpr uint8_t kFlagGroup = 0x02;
constexpr uint8_t kFlagBits = 0x08;
constexpr uint8_t kNameNone = 0x40;
constexpr uint8_t kNameFiller = 0x60;
constexpr uint8_t kSignSeparate = 0x02;
constexpr uint8_t kSignLeading = 0x04;
constexpr uint8_t kSignSigned = 0x08;
constexpr uint8_t kBinaryComp = 2;
constexpr uint8_t kBinaryComp4 = 6;
constexpr uint8_t kBinaryComp5 = 15;
constexpr uint8_t kPackedComp3 = 5;

struct SaiItem {
    uint8_t flags = 0;
    uint8_t nameKind = 0;
    uint8_t usage = 0;
    uint8_t sign = 0;
    bool redefines = false;
    bool repeats = false;  // OCCURS
    bool signClause = false;
    uint8_t binaryKind = 0;
    uint8_t level = 0;
    uint32_t length = 0;
    uint8_t digits = 0;
    int16_t scale = 0;
    uint32_t offset = 0;
    std::string name;  // at most 255 bytes are written
};

// One record each, ready to be appended to the file.
std::string EncodeItem(const SaiItem& item);
std::string EncodeOccurs(uint32_t maximum, uint32_t minimum, bool dependingOn);
std::string EncodeProgram(const std::string& name, uint16_t nesting);

}  // namespace cblcomp
