/* The code table that drives character conversion between a data file's code
 * set and the display code set. The record editor builds one per direction and
 * hands them to the item-conversion library through the data-file context; the
 * same table carries the numeric characters (digits, signs, decimal point) of
 * both sides for the numeric conversions.
 *
 * The block is plain C so that every library of the suite can read it. */
#ifndef RECACCESS_CODETABLE_H
#define RECACCESS_CODETABLE_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Code-set kinds of one side of a table. */
enum {
    LH_KIND_SYSTEM = 1,   /* system multi-byte code page, lead bytes */
    LH_KIND_EUC = 2,      /* lead bytes plus single-shift-2/-3 prefixes */
    LH_KIND_HOST = 3,     /* host code, shift-out / shift-in runs */
    LH_KIND_UCS2_LE = 4,  /* UCS-2 little-endian */
    LH_KIND_JIS = 5,      /* 7-bit JIS with escape sequences */
    LH_KIND_HOST2 = 6,    /* host code, second variant */
    LH_KIND_UCS2_BE = 7,  /* UCS-2 big-endian */
    LH_KIND_UCS2_LE2 = 8, /* UCS-2 little-endian, second variant */
    LH_KIND_UTF8 = 9      /* UTF-8 */
};

/* Flag bits of a lookup entry. */
enum {
    LH_MAP_PRESENT = 0x01, /* a mapping exists */
    LH_MAP_DOUBLE = 0x02,  /* the target character is two bytes */
    LH_MAP_TRIPLE = 0x04,  /* single-shift-3 prefix and two bytes */
    LH_MAP_LEAD = 0x80     /* single-byte flags only: a lead byte */
};

/* Number of entries in the lookup areas. */
#define LH_SINGLE_ENTRIES 256
#define LH_DOUBLE_ENTRIES 65536

/* One side (source or target) of a code table. Its first 36 bytes are the
 * code set's fixed description record as the editor's code-conversion setup
 * keeps it, followed by the single-shift prefixes. Sets hold up to four values;
 * unused members are 0. Zone values are high nibbles (0x30, 0xF0, ...), packed
 * sign values low nibbles (0x0C, 0x0D, 0x0F). */
typedef struct LHCodeSide {
    uint8_t kind;              /* code-set kind, above */
    uint8_t width;             /* character width of the code set (1 or 2); informative */
    uint8_t space;             /* space (on the target side: the pad character) */
    uint8_t dbSpace[2];        /* double-byte space (target: the double-byte pad) */
    uint8_t shiftOut[2];       /* shift-out sequence, second byte 0 when one byte */
    uint8_t shiftIn[2];        /* shift-in sequence, likewise */
    uint8_t digitZero;         /* the digit zero */
    uint8_t unsignedNibble;    /* sign nibble of an unsigned packed item */
    uint8_t positiveZone[4];   /* zone nibbles meaning positive */
    uint8_t negativeZone[4];   /* zone nibbles meaning negative */
    uint8_t plusChar[4];       /* separate plus characters */
    uint8_t minusChar[4];      /* separate minus characters */
    uint8_t positiveNibble[4]; /* packed sign nibbles meaning positive */
    uint8_t negativeNibble[4]; /* packed sign nibbles meaning negative */
    uint8_t decimalPoint;      /* the decimal point */
    uint8_t ss2;               /* single-shift-2 prefix */
    uint8_t ss3;               /* single-shift-3 prefix */
} LHCodeSide;

typedef struct LHCodeTable {
    LHCodeSide source;
    LHCodeSide target;
    uint8_t substitute;      /* single-byte substitute */
    uint8_t dbSubstitute[2]; /* double-byte substitute, second byte 0 for one byte */
    /* Lookup areas: each map entry is two bytes (output order), indexed by the
     * source character; flags hold the LH_MAP_* bits. */
    uint8_t* singleMap;   /* 256 x 2 bytes */
    uint8_t* singleFlags; /* 256 bytes */
    uint8_t* doubleMap;   /* 65,536 x 2 bytes, index first byte * 256 + second */
    uint8_t* doubleFlags; /* 65,536 bytes */
    uint8_t* tripleMap;   /* after a single-shift-3 prefix; null unless source kind 2 */
    uint8_t* tripleFlags;
} LHCodeTable;

#ifdef __cplusplus
}
#endif

#endif
