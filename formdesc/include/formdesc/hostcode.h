// Host-code text conversion: the maker's host code (EBCDIC single bytes and
// the two-byte code KVF, switched by the shift codes 0x28 "(" and 0x29 ")"),
// Shift_JIS and the EUC form (EUC-JP, "prefixed", or its packed shape).
//
// Two layers:
// - characters: one KVF character to JIS X 0208 (kvftojis, kvftojis2), KVF
//   and Shift_JIS pairs by arithmetic and the exception table, the EBCDIC
//   single-byte tables;
// - texts: six converters, one per ordered pair of the three code families.
//   Each tries the outside library codeconv first (when the engine byte asks
//   for it) and falls back to our own tables.
//
// codeconv is loaded on first use from the folder in the registry value
// "insdir" under HKLM "SOFTWARE\Vantrel\TRANZO\Tranzo"; when it is missing the
// own tables do all the work. Its state (seven conversion slots and two
// shared buffers) is process-wide and unguarded: one thread at a time.
//
// Converter results: 0 or flags (1 a substitute was written, 2 host control
// pairs were dropped); -1 invalid input (or no room left in the
// destination), -2 a needed substitute is missing or invalid, -3 codeconv
// unavailable (codeconv-only engine), -4 out of memory.
#pragma once

#include <cstdint>

// Text kinds (low four bits) and the prefix bit of the EUC form.
inline constexpr std::uint8_t kTextSingle = 1;
inline constexpr std::uint8_t kTextDouble = 2;
inline constexpr std::uint8_t kTextMixed = 3;
inline constexpr std::uint8_t kTextPrefixed = 0x10;

// Engine byte of the converters.
inline constexpr std::uint8_t kEngineCodeconvFirst = 0;
inline constexpr std::uint8_t kEngineOwnTables = 2;

// The entry points that codeconv exports (the suite calls nothing else).
// A descriptor is an opaque word; -1 is a failed open.
extern "C" {
using CodeconvOpen = std::intptr_t (*)(const char* to, const char* from);
using CodeconvExt = int (*)(std::intptr_t cd, void* block_handle);
using CodeconvConvert = std::intptr_t (*)(std::intptr_t cd, const char** in, std::size_t* in_left,
                                          char** out, std::size_t* out_left);
using CodeconvError = int (*)();
using CodeconvClose = int (*)(std::intptr_t cd);

// One KVF character (src: its two bytes) to a JIS X 0208 value in *dst (row
// in the high byte). mode 0: codeconv first, own tables when it fails;
// 1: codeconv only; other: own tables only. 0 converted, 1 no equivalent
// (dst unchanged), -1 invalid, -3 codeconv unavailable, -4 out of memory.
__attribute__((visibility("default"))) int kvftojis(const unsigned char* src, std::uint16_t* dst, std::uint8_t mode);
// As kvftojis; a character without a JIS X 0208 equivalent gets the
// two-byte substitute subst (both bytes 0x21-0x7E, stored in text order into
// the bytes of *dst) and the result 1; a missing or bad substitute gives -2.
__attribute__((visibility("default"))) int kvftojis2(const unsigned char* src, std::uint16_t* dst, const unsigned char* subst,
              std::uint8_t mode);
// Gives back everything the codeconv layer holds; always 0.
__attribute__((visibility("default"))) int miconv_relase();

// Host code to Shift_JIS (exported by the form-descriptor library).
__attribute__((visibility("default"))) int ebkvftosjis(const unsigned char* src, std::int32_t length, unsigned char* dst,
                std::int32_t capacity, std::int32_t* written, std::uint16_t mode, std::uint8_t kind,
                const char* sub1, const char* sub2, std::uint8_t engine);
}

namespace hostcode {

// The other five converters, with the arguments of ebkvftosjis.
int sjistokvf(const unsigned char* src, std::int32_t length, unsigned char* dst,
              std::int32_t capacity, std::int32_t* written, std::uint16_t mode, std::uint8_t kind,
              const char* sub1, const char* sub2, std::uint8_t engine);
int kvftoeuc(const unsigned char* src, std::int32_t length, unsigned char* dst,
             std::int32_t capacity, std::int32_t* written, std::uint16_t mode, std::uint8_t kind,
             const char* sub1, const char* sub2, std::uint8_t engine);
int euctokvf(const unsigned char* src, std::int32_t length, unsigned char* dst,
             std::int32_t capacity, std::int32_t* written, std::uint16_t mode, std::uint8_t kind,
             const char* sub1, const char* sub2, std::uint8_t engine);
int sjistoeuc(const unsigned char* src, std::int32_t length, unsigned char* dst,
              std::int32_t capacity, std::int32_t* written, std::uint16_t mode, std::uint8_t kind,
              const char* sub1, const char* sub2, std::uint8_t engine);
int euctosjis(const unsigned char* src, std::int32_t length, unsigned char* dst,
              std::int32_t capacity, std::int32_t* written, std::uint16_t mode, std::uint8_t kind,
              const char* sub1, const char* sub2, std::uint8_t engine);

using Converter = int (*)(const unsigned char*, std::int32_t, unsigned char*, std::int32_t,
                          std::int32_t*, std::uint16_t, std::uint8_t, const char*, const char*,
                          std::uint8_t);

// Character helpers of the own tables.
// One KVF character to one Shift_JIS character (as kvftojis with mode 2).
int kvftosjis_pair(const unsigned char* src, unsigned char* dst);
// One Shift_JIS character to one KVF value; 0 or -1.
int sjistokvf_pair(const unsigned char* src, std::uint16_t* dst);
// One Shift_JIS character to an EUC code (supplementary codes keep a second
// byte 0x21-0x7E); 0 or -1.
int sjistoeuc_pair(const unsigned char* src, std::uint16_t* dst);
// One EUC code (set 1 two-byte, 2 supplementary) to Shift_JIS; 0, 1 (no
// equivalent) or -1.
int euctosjis_pair(std::uint16_t code, int set, unsigned char* dst);

// EBCDIC single-byte tables by variant (mode 1, 2 or 3): 0xFF = no equivalent.
const unsigned char* ebcdic_to_pc(int mode);
const unsigned char* pc_to_ebcdic(int mode);

// Packed <-> prefixed EUC form; 0 or -1.
int euc_expand(const unsigned char* src, std::int32_t length, unsigned char* dst,
               std::int32_t capacity, std::int32_t* written, int kind);
int euc_pack(const unsigned char* src, std::int32_t length, unsigned char* dst,
             std::int32_t capacity, std::int32_t* written, int kind);

// The exception table (KVF -> JIS X 0208), for tests: count of pairs and
// the pairs in KVF order.
int kvf_exception_count();
void kvf_exception_pair(int index, std::uint16_t* kvf, std::uint16_t* jis);

// Opens (or reuses) a codeconv conversion slot (1-7); see the implementation.
int cc_open_slot(std::intptr_t* cd_out, void** block_out, int slot, int mode, const char* sub1,
                 const char* sub2, unsigned char** buf1_out, std::size_t buf1_size,
                 unsigned char** buf2_out, std::size_t buf2_size);
// Whether codeconv may still be tried in this process (cleared by a failed load).
bool codeconv_enabled();

}  // namespace hostcode
