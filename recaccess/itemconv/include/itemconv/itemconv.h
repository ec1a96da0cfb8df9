/* The item-conversion library: turns the bytes of one record item (its file
 * form) into the text the record editor shows and edits (its display form),
 * and back, by the item's attribute letter 'A' to 'Z'.
 *
 * Conversions read their settings from the data-file context (DefaultWord,
 * EucJis8Mode, InCodeMode, ZeroSuppress, UnixBinaryMode, the four code tables)
 * and LHDispToOrg stores its produced length there (convertedLength).
 * Results are 0 for success and a negative code otherwise:
 *   character conversions: -20 letter not handled, -30 a character had no
 *   mapping and was replaced, -31 the output did not fit and was cut, -39 the
 *   code table names an unsupported code set;
 *   numeric conversions: -8 invalid digit, -3 invalid sign, -9 digits lost
 *   (overflow or cut decimals), -11 invalid zone, -4 malformed text, -99 too
 *   many digits or output area too short, -2 other, -20 letter not handled.
 * Conversions share work buffers per thread; calls on one thread never
 * overlap, and different threads do not disturb each other. */
#ifndef ITEMCONV_ITEMCONV_H
#define ITEMCONV_ITEMCONV_H

#include <stdint.h>

#include "recaccess/datafile_context.h"

#ifdef __cplusplus
extern "C" {
#endif

#define ITEMCONV_API __attribute__((visibility("default")))

/* Character items (A to G, I, J): file form to display text. displayLength
 * holds the capacity of displayText on entry and the text length (without the
 * terminating NUL) on return. */
ITEMCONV_API int32_t LHOrgToDisp(tagDATAFILE_INF* ctx, int32_t fileLength, const char* fileBytes,
                                 int32_t* displayLength, char* displayText, char letter);

/* Character items: display text (ending at its first NUL) to file form,
 * padded to fileCapacity. Stores the produced length in ctx->convertedLength. */
ITEMCONV_API int32_t LHDispToOrg(tagDATAFILE_INF* ctx, int32_t fileCapacity, char* fileBytes,
                                 int32_t displayLength, const char* displayText, char letter);

/* Numeric, bit, boolean, pointer and floating items: file form to display
 * text. displayLength receives the display width of the item before the
 * conversion and the text length after it. When it holds a positive value on
 * entry, that value is the capacity of displayText and a wider text is refused
 * (-99) without writing. sign is 'S' for a signed item. Floating items (U, V,
 * Z) copy their fileLength raw bytes (displayLength = fileLength) and give 0.
 * Zero has no sign: a negative zero in the item shows as +0, and "-0" entered
 * into a signed item is stored as +0. */
ITEMCONV_API int32_t LHNumberToChar(tagDATAFILE_INF* ctx, int32_t fileLength, const char* fileBytes,
                                    int32_t* displayLength, char* displayText, char sign,
                                    char letter, int32_t digits, int32_t decimals,
                                    int32_t bitOffset);

/* The reverse of LHNumberToChar into an item of fileCapacity bytes. */
ITEMCONV_API int32_t LHCharToNumber(tagDATAFILE_INF* ctx, int32_t fileCapacity, char* fileBytes,
                                    int32_t displayLength, const char* displayText, char sign,
                                    char letter, int32_t digits, int32_t decimals,
                                    int32_t bitOffset);

/* Bits of a one-bit-per-position boolean item as '0'/'1' characters, starting
 * at bit bitOffset of the first byte (bit 0 the most significant). No NUL. */
ITEMCONV_API int32_t LHBitToChar(int32_t fileLength, const char* fileBytes, int32_t* count,
                                 char* text, char sign, int32_t bits, int32_t decimals,
                                 int32_t bitOffset);

/* A one-byte-per-position boolean item as '0'/'1' characters. */
ITEMCONV_API int32_t LHBitToChar1(tagDATAFILE_INF* ctx, int32_t fileLength, const char* fileBytes,
                                  int32_t* count, char* text, char sign, int32_t bits,
                                  int32_t decimals);

/* '0'/'1' characters into the bits of an item from bit bitOffset on. */
ITEMCONV_API int32_t LHCharToBit(int32_t fileCapacity, char* fileBytes, int32_t count,
                                 const char* text, char sign, int32_t bits, int32_t decimals,
                                 int32_t bitOffset);

/* '0'/'1' characters into a one-byte-per-position boolean item. */
ITEMCONV_API int32_t LHCharToBit1(tagDATAFILE_INF* ctx, int32_t fileCapacity, char* fileBytes,
                                  int32_t count, const char* text);

/* Writes the initial value of an item. Always 0. */
ITEMCONV_API int32_t LHNumberInit(tagDATAFILE_INF* ctx, int32_t fileLength, char* fileBytes,
                                  char sign, char letter, int32_t digits, int32_t decimals);

/* Copies source into target up to its end, a line feed or the delimiter,
 * keeping double-byte characters whole. length receives the bytes copied. */
ITEMCONV_API int32_t LHGetString(const char* source, char* target, char delimiter, int32_t* length);

/* The picture text of an item ("S9(5)V9(2) PD", "X(4)", "N(5)", ...) and its
 * display width. 1, or 0 for a letter outside 'A'..'Z'. */
ITEMCONV_API int32_t LHDataTypeDisplay(int32_t byteLength, char* text, char sign, char letter,
                                       int32_t digits, int32_t decimals, int32_t* width);

/* The level column of the item list (8 bytes): the level in two digits,
 * indented by the nesting depth. Returns 1. */
ITEMCONV_API int32_t LHItemLevel(char* text, int32_t level, int32_t depth);

#ifdef __cplusplus
}
#endif

#endif
