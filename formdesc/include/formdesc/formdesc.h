// Form descriptors: the caller-owned records of a read or a write, the file
// primitives and the small services (error recording, work memory, checks).
//
// A form descriptor is the binary definition of one screen or print form,
// stored big-endian with its texts in host code: a header of 256, 384 or
// 1024 bytes followed by up to 43 sections whose start offsets and record
// counts stand in the header at the positions of a section layout table.
//
// Every record keeps the field order of the stored interface; pointers and
// handles have the machine's width. Results are 32-bit codes: negative
// numbers are failures by range (-201..-225 opening, reading and checking,
// -251..-254 the header check, -301..-353 writing, -401 memory, -901 refused
// parameters, -903 invalid data), recorded in the caller's FormError.
#pragma once

#include <cstdint>

#define FORMDESC_EXPORT __attribute__((visibility("default")))

extern "C" {

// Error reporting of one caller: filled before a call, read after it.
struct FormError {
    std::uint8_t quiet;             // non-zero: record without calling the report hook
    std::uint8_t answer;            // the report hook's answer to the last recorded error
    std::uint32_t report_context;   // handed to the report hook unchanged
    std::int32_t last_error;        // code of the last recorded error
};

// One block of work memory of a FormContext.
struct WorkArea {
    unsigned char* address;
    void* handle;                   // the global-memory handle of the block
    std::uint32_t size;             // bytes in the block
    std::uint32_t free;             // bytes still free at its end
};

// One section of a section set: where it lies, its size and its work area.
struct SectionEntry {
    unsigned char* address;
    std::uint16_t size;
    std::uint16_t area;             // number of the work area holding it (0 none)
};

// Rows of a section layout table: offset-field position, count-field
// position (0 = none), record description (low byte) and padding kind (high
// byte), processing kind, field-kind mask, and a reserved 0.
struct SectionLayoutRow {
    std::uint16_t offset_pos;
    std::uint16_t count_pos;
    std::uint16_t desc_pad;
    std::uint16_t processing;
    std::uint16_t kind_mask;
    std::uint16_t reserved;
};
struct SectionLayoutTable {
    SectionLayoutRow rows[44];
};

// Number of slots of a descriptor, slot entries per section set, and the
// position of the result set's first entry in the section table and of its
// first area in the work-area list (the source set's areas are 1 to 8).
inline constexpr int kFormSlots = 44;
inline constexpr int kFormSetEntries = 50;
inline constexpr int kFormResultAreaBase = 9;
// Work-area records a caller supplies: position 0 unused, eight for each set.
inline constexpr int kFormWorkAreas = 17;

// What to read or write and how; some results come back in it.
struct FormRequest {
    const char* name;               // file name, or the first byte in memory
    const char* sb_substitute;      // single-byte substitute text
    const char* db_substitute;      // two-byte substitute text
    std::uint8_t source_form;
    std::uint8_t result_form;
    std::uint8_t drop_flag;
    std::uint8_t flags;             // reading: bit 0 try suffixes, bit 1 append the suffix found
    std::uint8_t byte_order;        // 0 little-endian result, 1 big-endian as stored
    std::uint8_t code_byte;         // set by the read
    std::uint8_t generation;        // set by the read
    std::uint8_t medium_kind;       // set by the read
    std::uint8_t level;             // set by the read
    std::uint8_t target_level;      // 0..4, or 128 = the descriptor's own
    std::uint8_t state;             // 0 nothing open, 1 file open, 2 in memory
    std::uint8_t open_kind;         // 1 read-only shared, other: read-write exclusive
    std::uint8_t code_type;         // set by the read
    std::uint8_t target_code_type;  // 0 = derive
    std::uint8_t option_byte;       // handed to the conversion unchanged
    std::uint32_t handle_or_length; // open file handle (0 none) or length in memory
    std::uint32_t total_length;     // set by the read
};

// A loaded descriptor with its work memory.
struct FormContext {
    std::uint8_t tables_flag;
    std::uint8_t link_mode;         // 0 offsets, 1 addresses, 2 = 1 from the next call on
    std::uint8_t caller_areas;      // non-zero: the work areas are the caller's
    std::uint8_t cleanup_mode;      // the fcmfree mode of an error clean-up
    std::uint16_t write_mode;
    const SectionLayoutTable* layout;
    const void* tables[3];
    std::uint16_t source_count;     // work areas in use by the source set
    std::uint16_t result_count;     // work areas in use by the result set
    SectionEntry* sections;         // two sets of kFormSetEntries entries
    WorkArea* areas;                // source set at 1..8, result set from 9 on
};

// The parameters that a read or a write hands to the descriptor conversion.
struct ConversionParameters {
    const char* sb_substitute;      // put in place of a single-byte character without equivalent
    const char* db_substitute;      // put in place of a two-byte character without equivalent
    std::uint8_t source_form;       // 1: slot 25 is copied unconverted
    std::uint8_t result_form;       // 1: slot 26 is copied unconverted
    std::uint8_t phase;             // 1 or 2 reading, 3 writing
    std::uint8_t sub_phase;
    std::uint8_t level_pair;        // source level in bits 3-7, target level in bits 0-2
    std::uint8_t byte_order;        // 0 swap the numbers, 1 keep them
    std::uint8_t generation;
    std::uint8_t medium_kind;
    std::uint8_t code_byte;
    std::uint8_t option_byte;       // engine byte of the text converters
    std::uint8_t source_code_type;  // zoned-number forms 1..3
    std::uint8_t target_code_type;
    // Working fields of the conversion.
    std::uint16_t output_length;    // output of the last conversion step
    std::uint16_t kind_mask;        // field kinds converted in the current slot
    std::uint8_t slot;
    std::uint8_t machine_order;
    std::uint8_t alignment;
    std::uint8_t zoned_status;      // last zoned field: 0 zero, 1 blank, 2 converted
};

// File primitives. Handles are the system's file descriptors; syserr_out
// receives the system error number on failure only.
FORMDESC_EXPORT std::int32_t fcsopenfile(const char* name, std::uint32_t mode,
                                         std::uint32_t* handle_out, std::uint32_t* syserr_out);
FORMDESC_EXPORT std::uint32_t fcsread(std::uint32_t handle, void* buffer, std::uint32_t count,
                                      std::uint32_t* syserr_out);
FORMDESC_EXPORT std::uint32_t fcslseek(std::uint32_t handle, std::int32_t distance,
                                       std::uint32_t method, std::uint32_t* syserr_out);
FORMDESC_EXPORT std::int32_t fcsclose(std::uint32_t handle, std::uint32_t* syserr_out);

// Reads a descriptor from a file (trying the configured suffixes when the
// request's flag bit 0 asks) or from memory (state 2), checks it and converts
// it into the context's result set, in the normal section order. close = 1
// closes the file after reading. Result: a negative code, or the OR of the
// conversion flags.
FORMDESC_EXPORT std::int32_t fcrmain(FormRequest* request, FormContext* context, FormError* error,
                                     std::int32_t close);
// Abandons a read: closes an open file and frees both section sets.
FORMDESC_EXPORT std::int32_t fcrcancel(FormRequest* request, FormContext* context,
                                       FormError* error);
// Writes the context's descriptor to the request's file in stored form,
// converting it first when the link mode is 1 and the write mode 0. The file
// replaces an existing one only once every section is written.
FORMDESC_EXPORT std::int32_t fcwmain(FormRequest* request, FormContext* context, FormError* error,
                                     std::int32_t close);
// Closes a file that fcwmain left open.
FORMDESC_EXPORT std::int32_t fcwcancel(FormRequest* request, FormError* error);

// Work memory: zero-filled movable global memory, locked while in use.
FORMDESC_EXPORT void* fralloc(std::uint32_t size, void** handle_out);
FORMDESC_EXPORT std::int32_t frfree(void* address, void* handle);
// Frees the work areas of a context: mode 0 the source set, 1 the result
// set, 2 the result set and then the source set, 3 nothing.
FORMDESC_EXPORT std::int32_t fcmfree(FormContext* context, FormError* error, std::int32_t mode);

// Interface-level check of the decoder families 1..5: 1 accepted, -4 too
// high, 0 for level 0 or an unknown family.
FORMDESC_EXPORT std::int32_t frflvchk(std::int32_t family, std::int32_t level);
// Medium check of a decode context whose first field points at a loaded
// header: 1 valid, 0 no header, -2 flag bit 0x20 set, -3 unknown kind.
FORMDESC_EXPORT std::int32_t frmedchk(const void* decode_context);
// 1 for a print form (kind 14, or 0x80 and above), else 0.
FORMDESC_EXPORT std::int32_t fccIsPmdFile(std::uint32_t kind);

}  // extern "C"
