// Internals of the described-file access library.
#pragma once

#include <cerrno>
#include <cstdint>
#include <cstring>

#include "filedef/ffdaccess.h"

namespace ffd {

// ---- record kinds -----------------------------------------------------------

// EBCDIC of an upper-case letter or digit.
constexpr unsigned char Eb(char c) {
    return c >= '0' && c <= '9'   ? static_cast<unsigned char>(0xF0 + (c - '0'))
           : c >= 'A' && c <= 'I' ? static_cast<unsigned char>(0xC1 + (c - 'A'))
           : c >= 'J' && c <= 'R' ? static_cast<unsigned char>(0xD1 + (c - 'J'))
           : c >= 'S' && c <= 'Z' ? static_cast<unsigned char>(0xE2 + (c - 'S'))
                                  : static_cast<unsigned char>(0x40);
}

// A kind (or sub-kind) as the 16-bit word read in little-endian order from
// its two stored bytes: K("HD") is 0xC4C8.
constexpr std::uint16_t K(const char* s) {
    return static_cast<std::uint16_t>(Eb(s[0]) | Eb(s[1]) << 8);
}
constexpr std::uint16_t kBlank = 0x4040;

inline std::uint16_t Word(const unsigned char* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}
inline std::uint16_t Be16(const unsigned char* p) {
    return static_cast<std::uint16_t>(p[0] << 8 | p[1]);
}
inline std::uint32_t Be32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
           static_cast<std::uint32_t>(p[2]) << 8 | p[3];
}
inline void PutBe16(unsigned char* p, unsigned v) {
    p[0] = static_cast<unsigned char>(v >> 8);
    p[1] = static_cast<unsigned char>(v);
}
inline void PutBe32(unsigned char* p, std::uint32_t v) {
    p[0] = static_cast<unsigned char>(v >> 24);
    p[1] = static_cast<unsigned char>(v >> 16);
    p[2] = static_cast<unsigned char>(v >> 8);
    p[3] = static_cast<unsigned char>(v);
}
inline std::uint16_t Le16(const unsigned char* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}
inline void PutLe16(unsigned char* p, unsigned v) {
    p[0] = static_cast<unsigned char>(v);
    p[1] = static_cast<unsigned char>(v >> 8);
}
inline void Swap16(unsigned char* p) {
    unsigned char t = p[0];
    p[0] = p[1];
    p[1] = t;
}
inline void Swap32(unsigned char* p) {
    Swap16(p);
    Swap16(p + 2);
    unsigned char t0 = p[0], t1 = p[1];
    p[0] = p[2];
    p[1] = p[3];
    p[2] = t0;
    p[3] = t1;
}

// Records longer than this reach the caller as their 4-byte head only.
constexpr int kRecordAreaSize = 8200;

// ---- file layer (system calls or recalloc) ----------------------------------

enum OpenKind {
    kOpenRead = 1,
    kOpenOverwrite = 2,
    kOpenInPlace = 3,
    kOpenNew = 4,
    kOpenReplace = 5
};

// Drive class of the block's file (0x10000 without a file layer); 0, -1 or -2
// when the layer fails to tell.
std::int32_t drive_class(FfdFileBlock* b);
// Opens fileName by open kind; the handle goes to fileHandle. 1 or -1.
int file_open(FfdFileBlock* b, int kind, std::int32_t cls);
std::int32_t file_read(FfdFileBlock* b, void* buffer, std::int32_t count);
std::int32_t file_write(FfdFileBlock* b, const void* buffer, std::int32_t count);
std::int64_t file_seek(FfdFileBlock* b, std::int64_t distance, int method);
// Closes; commit: an output written to a new file replaces its target now
// (else the new file is dropped). 1 or -1.
int file_close(FfdFileBlock* b, bool commit);
// Deletes the block's file (only a file that was created by this open and
// not yet put in place is ever touched). 1 or -1.
int file_delete(FfdFileBlock* b);
void fetch_error(FfdFileBlock* b);
void unload_layer(FfdFileBlock* b);

// ---- record stream ------------------------------------------------------------

int read_record(FfdFileBlock* b);
int write_record(FfdFileBlock* b);
// Reads count bytes (repeating short reads); bytes read or -1.
std::int32_t read_loop(FfdFileBlock* b, unsigned char* buffer, std::int32_t count);
// Writes all count bytes; 1 or -1 (writeFailure 4).
int write_loop(FfdFileBlock* b, const unsigned char* buffer, std::int32_t count);
// Refill of the buffer from the file: new bufferFill, 0 at the end, -1.
int refill(FfdFileBlock* b);
// Fills the buffer from its source: the work file of a rewrite, else the file.
int fill_buffer(FfdFileBlock* b);
// Writes a rewritten buffer back to its place (open mode 1); 1 or -1.
int write_back(FfdFileBlock* b);
// Turns the numbers of an old-generation record between file and processor order.
void turn_old(unsigned char* rec, bool toProcessor);

inline void store_errno(FfdFileBlock* b) {
    b->errorNumber = errno;
}

// ---- text conversion ------------------------------------------------------------

// Code-set index of the converter table for a caller's code-set number.
int map_code_set(int caller);
void choose_directions(FfdFileBlock* b, bool writing, int fileCode);
int convert_old(FfdFileBlock* b, bool writing);
int convert_new_record(FfdFileBlock* b, bool writing);
int convert_text(int converter, const unsigned char* src, std::int32_t* length, unsigned char* dst,
                 std::int32_t* capacity, bool pad, int textKind);
// The name step: mode 0/2 reads the first/second name out of field, 1/3
// writes it from the caller's name buffer; flag marks substitutions.
int convert_name(FfdFileBlock* b, int mode, unsigned char* field, std::uint32_t flag);

// ---- header summary and rewrite ---------------------------------------------------

int fill_summary(FfdFileBlock* b);
// Runs the rewrite of a new-generation file; summary: the 356-byte area to
// fill (the record area) or null. 1, -1, -3, -4.
int rewrite(FfdFileBlock* b, unsigned char* summary);
// Fills the buffer from the work file (replay); bufferFill or 0.
int work_fill(FfdFileBlock* b);
// Closes and deletes the work file.
void work_close(FfdFileBlock* b);

}  // namespace ffd
