// The descriptor conversion: converts a descriptor slot by slot from the
// source set of a FormContext into its result set (byte order, text level,
// zoned-number form), lays the result out anew and rewrites the header's
// offsets, counts, total length and summary fields. Also the planning of the
// work areas of both sets and the section converters of the slots whose
// records vary in length.
#pragma once

#include <cstdint>
#include <vector>

#include "formdesc/formdesc.h"
#include "records.h"

namespace formdesc {

// Largest work area, and the size of the staging area a slot is converted into.
inline constexpr std::uint32_t kMaxArea = 0x20000;
inline constexpr std::uint32_t kStaging = 0x10000;

// Flags of the section converters (besides the text flags 1 and 2).
inline constexpr std::int32_t kFlagDataLength = 0x10;
inline constexpr std::int32_t kFlagEditCut = 0x20;
inline constexpr std::int32_t kFlagPoolCut = 0x40;
inline constexpr std::int32_t kFlagTitleCut = 0x80;

// One reference into a pool slot, collected before the pool is converted.
struct PoolRef {
    unsigned char* field;         // the reference field (in the result set)
    unsigned char* length_field;  // the length field that goes with it, or null
    std::uint32_t source;         // the referenced entry's offset in the source pool
    std::uint16_t length;         // the entry's length
    std::uint8_t attribute;       // attribute byte (kind in the low four bits)
    std::uint8_t flag;            // prefixed text (edit data) / record count (attached)
    std::uint8_t flag2;           // zoned data held as text (edit data)
};

// The state of one conversion, shared by the engine and the converters.
struct Engine {
    ConversionParameters* params = nullptr;
    FormContext* context = nullptr;
    FormError* error = nullptr;
    SectionEntry* src = nullptr;  // source set
    SectionEntry* res = nullptr;  // result set
    int x = 0;                    // 1 in the alternative order
    bool src_big = true;          // byte order of the numbers read from the source
    bool res_big = true;          // byte order of the numbers written to the result
    bool large = false;           // large format (bit 0 of byte 33)
    bool newer = false;           // generation 16 or 17
    bool writing = false;
    std::uint32_t src_off[kFormSlots] = {};  // source offsets from the descriptor's start
    std::uint32_t new_off[kFormSlots] = {};  // result offsets
    std::uint32_t out_pos = 0;    // output position of the slot being converted
    std::vector<PoolRef> refs;
    std::vector<unsigned char> staging;

    std::uint16_t rd16(const unsigned char* p) const;
    std::uint16_t res16(const unsigned char* p) const;
    void wr16(unsigned char* p, std::uint16_t v) const;
    std::uint32_t rd32(const unsigned char* p) const;
    void wr32(unsigned char* p, std::uint32_t v) const;
    // A source or result slot as a byte range (null when absent).
    const unsigned char* src_slot(int slot, std::uint32_t* size) const;
    unsigned char* res_slot(int slot, std::uint32_t* size) const;
    // The space character of the target level.
    unsigned char space() const { return (params->level_pair & 7) <= 2 ? 0x40 : 0x20; }
    std::int32_t too_big() const { return writing ? -353 : -253; }
};

// An output buffer of a converter with its capacity: every write is checked.
struct Out {
    unsigned char* data;
    std::uint32_t capacity;
    std::uint32_t length = 0;
    bool put(const void* bytes, std::uint32_t n);
    bool fill(unsigned char value, std::uint32_t n);
    std::uint32_t room() const { return capacity - length; }
    unsigned char* end() { return data + length; }
};

// Converts the descriptor as the parameters' sub-phase says: 1 the header,
// 2 the sections (the converted header taken from header_area, which is
// freed), 3 both. Result: the OR of the converters' flags or a negative code.
std::int32_t cvt_descriptor(ConversionParameters* params, FormContext* context,
                            WorkArea* header_area, FormError* error);

// The kind mask of a level pair: text of every kind and zoned numbers when
// the code family changes (host, EUC form, Shift_JIS), zoned numbers alone
// between two equal EUC or Shift_JIS levels, nothing otherwise. The one rule
// behind the engine's mask and the mask table handed to callers.
std::uint16_t level_pair_mask(int source, int target);

// Work areas: one 1024-byte area for the header (phase_header 1), or the
// source slots packed into areas below kMaxArea each.
std::int32_t plan_source_areas(std::uint32_t size, FormContext* context, FormError* error,
                               int phase_header);
// One more result area sized from the estimates of the slots from slot on,
// and at least at_least bytes.
std::int32_t plan_result_area(const ConversionParameters* params, FormContext* context,
                              FormError* error, int slot, std::uint32_t at_least = 0);
// Gives a slot of a set (0 source, 1 result) room in the first area with
// enough free bytes; -401 when none has.
std::int32_t place_section(FormContext* context, int set, int slot);
// 0xFF padding by padding kind at an output position; the count goes to the
// parameters' output length. -903 for an unknown kind.
std::int32_t pad_section(Out& dst, std::uint32_t position, int kind, ConversionParameters* params);

// Cuts a converted text to at most limit bytes without leaving half a
// character or an open two-byte run; returns the length kept.
std::uint32_t cut_text(unsigned char* text, std::uint32_t length, std::uint32_t limit,
                       int target_level);

// The section converter of a processing kind (2 to 9 and 11 to 14): converts
// the source slot src (size bytes) into dst. Result: flags or a negative code.
std::int32_t convert_section(Engine& e, int slot, int kind, const unsigned char* src,
                             std::uint32_t size, Out& dst);

}  // namespace formdesc
