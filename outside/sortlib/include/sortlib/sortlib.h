// The sort library: sorts the fixed-length records of one input file by one
// key into an output file, stably (records with equal keys keep their input
// order, in either direction).
//
// The caller hands over plain blocks. Numbers are 32-bit little-endian words
// unless said; pointer fields have the width of a pointer on this platform.
//
//   input-files block   number of input files (1), pointer to each file name
//   file descriptor     pointer to the input-files block, pointer to the
//                       output path, seven words 0
//   key block           number of keys (1), key position (from 0, counted in
//                       the record), key length, key type (1 byte), order
//                       (1 byte: 0x10 ascending, 0x20 descending), 6 bytes 0
//   record block        44 bytes; the word at byte 12 is the record length
//   result block        44 bytes; the library puts a detail code at byte 4
//   handle area         32 bytes, filled by bsrtopen, handed to bsrtclse
//
// bsrtopen(0x11500000, handle, record, result, key, files, options) sorts at
// once and writes the output; it returns 0, -1 (failed; bsrtclse still due),
// -2 (failed before anything was opened) or a positive warning (the output
// is written; bsrtclse still due). bsrtclse(0x11500000, handle, record,
// result) ends the sort: 0, or -1 when the handle is not an open sort.
#pragma once

#include <cstdint>

namespace sortlib {

inline constexpr uint32_t kCallCode = 0x11500000;

// Key types: how the key bytes hold their value.
enum KeyType : uint8_t {
    kKeyBytes = 0xA1,               // unsigned bytes
    kKeyZonedTrailing = 0xA2,       // zoned decimal, sign in the zone of the last byte
    kKeySeparateLeading = 0xA3,     // digits with a separate leading sign character
    kKeySeparateTrailing = 0xA4,    // digits with a separate trailing sign character
    kKeyZonedLeading = 0xA5,        // zoned decimal, sign in the zone of the first byte
    kKeyBinaryLittle = 0xAD,        // unsigned binary, least significant byte first
    kKeyBits = 0xC1,                // bit strings: compared as unsigned bytes
    kKeyBinarySigned = 0xC2,        // two's complement binary, most significant byte first
    kKeyFloat = 0xC3,               // IEEE float (4 bytes) or double (8 bytes), native order
    kKeyPacked = 0xC5,              // packed decimal, sign in the last nibble
    kKeyBinary = 0xC6,              // unsigned binary, most significant byte first
    kKeyBinaryLittleSigned = 0xC7,  // two's complement binary, least significant byte first
};

inline constexpr uint8_t kAscending = 0x10;
inline constexpr uint8_t kDescending = 0x20;

// Detail codes left in the result block.
enum Detail : int32_t {
    kDetailNone = 0,
    kDetailBadCall = 1,        // call code, block or key description not usable
    kDetailInputOpen = 2,      // the input file cannot be opened
    kDetailOutputOpen = 3,     // the output file cannot be created
    kDetailRead = 4,           // the input cannot be read whole
    kDetailWrite = 5,          // the output cannot be written whole
    kDetailMemory = 6,         // not enough memory for the records
    kDetailPartialRecord = 7,  // warning: a short tail of the input was left out
};

#pragma pack(push, 1)
struct InputFiles {
    uint32_t count;
    uint32_t reserved;
    const char* names[1];
};
struct FileDescriptor {
    const InputFiles* inputs;
    const char* output;
    uint32_t zero[7];
};
struct KeyBlock {
    uint32_t count;
    uint32_t position;
    uint32_t length;
    uint8_t type;
    uint8_t order;
    uint8_t zero[6];
};
#pragma pack(pop)
static_assert(sizeof(KeyBlock) == 20);

inline constexpr int kRecordBlockSize = 44;
inline constexpr int kResultBlockSize = 44;
inline constexpr int kHandleAreaSize = 32;
inline constexpr int kOptionBlockSize = 16;

// The record block's marks and its record-length word.
inline void FillRecordBlock(unsigned char* block, uint32_t recordLength) {
    for (int i = 0; i < kRecordBlockSize; ++i) block[i] = 0;
    block[4] = 0x73, block[5] = 0x66, block[6] = 1, block[9] = 1, block[10] = 0xED, block[11] = 1;
    for (int i = 0; i < 4; ++i) block[12 + i] = static_cast<unsigned char>(recordLength >> (8 * i));
}

using OpenFunction = int (*)(uint32_t code, void* handle, void* record, void* result, void* keys,
                             void* files, void* options);
using CloseFunction = int (*)(uint32_t code, void* handle, void* record, void* result);

}  // namespace sortlib
