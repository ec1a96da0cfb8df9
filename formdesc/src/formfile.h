// Internal services of the form-descriptor library: the stored layout (layout
// tables, header shape, header check, section sizes), the path check before
// reading, the write primitive and the error recording.
#pragma once

#include <cstdint>

#include "formdesc/formdesc.h"

namespace formdesc {

// The section layout tables of the normal and the alternative section order.
extern const SectionLayoutTable kNormalLayout;
extern const SectionLayoutTable kAlternativeLayout;

// The overflow slot of a layout: 35 in the normal order, 36 in the other.
int overflow_slot(const SectionLayoutTable* table);

// Header size of a descriptor by generation and medium kind: 1024, 256 or 384.
std::uint32_t header_size(std::uint8_t generation, std::uint8_t kind);

// True for a print form (kind 14, or 0x80 and above).
bool is_print_form(std::uint8_t kind);

// Big-endian and little-endian readers and writers of header numbers.
std::uint32_t get32(const unsigned char* p, bool big_endian);
std::uint16_t get16(const unsigned char* p, bool big_endian);
void put32(unsigned char* p, std::uint32_t v, bool big_endian);
void put16(unsigned char* p, std::uint16_t v, bool big_endian);

// Checks a stored header (at least 256 bytes readable). 0 with the code
// byte, generation, kind, level, code type and total length stored in the
// request (when not null), or -251..-254.
std::int32_t check_header(const unsigned char* header, FormRequest* request);

// Computes the sizes of the slots of a set from a header whose numbers are
// big-endian (or little-endian) and whose size is header_bytes: fills the
// size fields of sizes[0..43]. too_big is the code given when a section
// cannot be sized without dropping bytes (-253 reading, -353 writing).
std::int32_t compute_section_sizes(const unsigned char* header, std::uint32_t header_bytes,
                                   std::uint32_t total_length, bool big_endian,
                                   const SectionLayoutTable* table, SectionEntry* sizes,
                                   std::int32_t too_big);

// The path check before a file is opened for reading: 0, or a negative code
// (recorded in error except -222).
std::int32_t read_path_check(const char* name, FormError* error);

// The code of fcsopenfile for a system error of a failed open.
std::int32_t open_error_code(std::uint32_t syserr);

// Writes count bytes: the count written, or -1 with syserr_out set (112 when
// the disk is full).
std::int32_t fcs_write(std::uint32_t handle, const void* buffer, std::uint32_t count,
                       std::uint32_t* syserr_out);

// Records code in error (when not null), calling the report hook as the
// quiet flag says. Returns code.
std::int32_t record_error(std::int32_t code, FormError* error);

// The detail number handed to the report hook for a code; 0 for none.
std::uint32_t detail_number(std::int32_t code);

// Frees the work areas of one section set (0 source, 1 result) and sets its
// area count to 0. clear_slots clears its section slots; otherwise they keep
// their sizes and lose their addresses.
void free_section_set(FormContext* context, int set, bool clear_slots);

}  // namespace formdesc
