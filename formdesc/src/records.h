// Record conversion by field tables: the record layouts of a form
// descriptor as data, the walk that converts a record by its layout, the
// zoned-number and byte-order conversions and the text fields.
#pragma once

#include <cstdint>

#include "formdesc/formdesc.h"

namespace formdesc {

// Field kinds of a field description (also the bits of a kind mask).
inline constexpr std::uint16_t kFieldOpaque = 0;
inline constexpr std::uint16_t kFieldZoned = 0x0400;
inline constexpr std::uint16_t kFieldN32 = 0x0800;
inline constexpr std::uint16_t kFieldN16 = 0x1000;
inline constexpr std::uint16_t kFieldSingle = 0x2000;
inline constexpr std::uint16_t kFieldDouble = 0x4000;
inline constexpr std::uint16_t kFieldMixed = 0x8000;

struct FieldDesc {
    std::uint16_t size;    // element size in bytes
    std::uint16_t offset;  // offset in the record (documentation only)
    std::uint16_t count;   // elements
    std::uint16_t kind;
};

struct RecordDesc {
    std::uint16_t field_count;
    std::uint16_t first_field;  // index into the field table
    std::uint16_t record_size;
    std::uint16_t count;        // records to convert
};

// Record descriptions 1 to 83 (0 unused).
inline constexpr int kRecordDescs = 84;

// The field table and the record table.
const FieldDesc* field_desc_table();
const RecordDesc* record_desc_table();
// The description of desc for a generation: desc 41 lays out differently in
// the newer generations. Null for an unknown desc.
const RecordDesc* record_desc(int desc, std::uint8_t generation);

// Copies a 16- or 32-bit number, reversing its bytes when keep is 0.
int swap16(const unsigned char* src, unsigned char* dst, int keep);
int swap32(const unsigned char* src, unsigned char* dst, int keep);

// Converts one zoned field of size bytes between the parameters' source and
// target code types; -903 for an invalid byte or code type.
std::int32_t cvt_zoned(const unsigned char* src, unsigned char* dst, std::uint16_t size,
                       ConversionParameters* params, FormError* error);

// Text fields: count items of item_length bytes converted one after the
// other by the parameters' level pair, the results appended to dst (at most
// capacity bytes in all). The total length goes to total_out. Result: the
// OR of the converter flags, or -901 (level pair), -903, -905, -116, -401.
std::int32_t cvt_field_sb(const unsigned char* src, std::uint16_t item_length, unsigned char* dst,
                          std::uint32_t capacity, std::uint16_t* total_out, std::uint16_t count,
                          ConversionParameters* params, FormError* error);
std::int32_t cvt_field_db(const unsigned char* src, std::uint16_t item_length, unsigned char* dst,
                          std::uint32_t capacity, std::uint16_t* total_out, std::uint16_t count,
                          ConversionParameters* params, FormError* error);
std::int32_t cvt_field_mixed(const unsigned char* src, std::uint16_t item_length,
                             unsigned char* dst, std::uint32_t capacity, std::uint16_t* total_out,
                             std::uint16_t count, ConversionParameters* params, FormError* error);

// Converts one record by field_count field descriptions into dst (at most
// capacity bytes); the output length goes to params->output_length. Result:
// the OR of the text flags or a negative error.
std::int32_t cvt_record(const unsigned char* src, unsigned char* dst, std::uint32_t capacity,
                        int field_count, const FieldDesc* fields, ConversionParameters* params,
                        FormError* error);

// Converts desc->count records of desc's layout; the total output length
// goes to params->output_length. desc_number names the layout for the
// fix-up of desc 74 (0 when none applies).
std::int32_t cvt_records(const unsigned char* src, unsigned char* dst, std::uint32_t capacity,
                         const RecordDesc* desc, int desc_number, ConversionParameters* params,
                         FormError* error);

}  // namespace formdesc
