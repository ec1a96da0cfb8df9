// Text conversion of old-generation records between the file's code set
// and the caller's, and the name records that reading builds.
//
// Code-set indexes of the converter table: 0 host code, 1 EUC form,
// 3 Shift_JIS. Converters: 1 host->EUC, 2 host->Shift_JIS, 3 EUC->Shift_JIS,
// 4 Shift_JIS->EUC, 5 Shift_JIS->host, 6 EUC->host; 0 none.
#include <algorithm>
#include <cstring>

#include "ffd.h"
#include "formdesc/hostcode.h"

namespace ffd {
namespace {

// Converts the texts inside one old-generation record in place, between the file's code set and
// the caller's. choose_directions looks up one converter for reading and one for writing in this
// table, indexed source * 4 + target, and keeps both in the file block. convert_old then picks the
// helper for the record's kind and gives it the converter of the requested direction, so the
// directions must be chosen first. The helpers convert through convert_text; the 16-byte names go
// through convert_name, which also moves them between the record and the caller's buffers or
// queues them as EX and ET records.
constexpr unsigned char kTable[16] = {0, 1, 0, 2, 6, 0, 0, 3, 0, 0, 0, 0, 5, 4, 0, 0};

// Number 0, like any number outside 1 to 6, gives null, which convert_text turns into -1. Code
// that accepts "no conversion" has to test the number before it calls convert_text.
hostcode::Converter ConverterFn(int n) {
    switch (n) {
        case 1:
            return hostcode::kvftoeuc;
        case 2:
            return ebkvftosjis;
        case 3:
            return hostcode::euctosjis;
        case 4:
            return hostcode::sjistoeuc;
        case 5:
            return hostcode::sjistokvf;
        case 6:
            return hostcode::euctokvf;
        default:
            return nullptr;
    }
}

// Any file code other than 0 and 1 counts as Shift_JIS, so the row used in kTable stays within its
// four rows.
int FileIndex(int code) {
    return code == 0 ? 0 : code == 1 ? 1 : 3;
}

}  // namespace

// The caller numbers code sets differently from the table: caller 0 is EUC (1), 1 is host code (0)
// and 2 is Shift_JIS (3). From 3 up the result is 4 or more, which lies outside the table and
// which choose_directions turns into converter 0.
int map_code_set(int caller) {
    if (caller == 0) return 1;
    if (caller == 1) return 0;
    if (caller == 2) return 3;
    return caller + 1;
}

// Both directions are worked out in one go, whichever was asked for, because both depend on the
// caller's code set.
void choose_directions(FfdFileBlock* b, bool writing, int fileCode) {
    // The stored converter number doubles as the "already chosen" mark. A nonzero read direction
    // ends the call even when writing is asked for, while a result of 0 leaves the mark clear and
    // is computed again next time.
    if (b->readDirectionSet) return;
    if (writing && b->writeDirectionSet) return;
    int caller = map_code_set(b->callerCodeSet), output = map_code_set(b->outputCodeSet);
    int f = FileIndex(fileCode);
    // Example: a host file (f = 0) and callerCodeSet 2 give caller = 3 and kTable[0 * 4 + 3] = 2,
    // host to Shift_JIS. With outputCodeSet 1, output is 0 and kTable[3 * 4 + 0] = 5 takes written
    // text back to host code.
    b->readConversion = caller < 4 ? kTable[f * 4 + caller] : 0;
    b->writeConversion = caller < 4 && output < 4 ? kTable[caller * 4 + output] : 0;
    b->readDirectionSet = b->readConversion;
    b->writeDirectionSet = b->writeConversion;
}

// Returns -1 on failure, 1 when the converter reports a positive result, which callers note in
// substitutionFlags, and 0 otherwise. *length holds the source length on entry and the result
// length on success; a failed call leaves it as it was. *capacity is only read.
int convert_text(int converter, const unsigned char* src, std::int32_t* length, unsigned char* dst,
                 std::int32_t* capacity, bool pad, int textKind) {
    hostcode::Converter f = ConverterFn(converter);
    if (!f) return -1;
    int kind = textKind == 1 ? 1 : textKind == 2 ? 2 : 3;
    // Converters 2 and 5 link host code and Shift_JIS directly; all the others have the EUC form
    // on one side, and those get the prefix bit.
    if (converter != 2 && converter != 5) kind |= kTextPrefixed;
    std::int32_t len = *length;
    // A kind 2 text that still carries its shift codes is cut down to what lies between them: 28
    // 41 42 29 with len 4 becomes the two bytes 41 42. Without a closing 0x29 everything behind
    // the 0x28 is kept. Kind 3 texts are not stripped, which Field relies on.
    if (textKind == 2 && len > 0 && src[0] == 0x28) {
        const unsigned char* end = static_cast<const unsigned char*>(
            std::memchr(src + 1, 0x29, static_cast<size_t>(len - 1)));
        len = end ? static_cast<std::int32_t>(end - src - 1) : len - 1;
        ++src;
    }
    // The substitutes are picked by the converter's target: 0x6D goes with the two that produce
    // host code, and 0x81 0x51 with the two that produce Shift_JIS.
    const char* sub1 = (converter == 5 || converter == 6) ? "\x6D" : "\x5F";
    const char* sub2 = (converter == 2 || converter == 3) ? "\x81\x51" : "\xA1\xB2";
    std::int32_t n = 0;
    int r = f(src, len, dst, *capacity, &n, 1, static_cast<std::uint8_t>(kind), sub1, sub2,
              kEngineCodeconvFirst);
    if (r < 0) return -1;
    if (pad) {
        // Rounds the result up to a multiple of 4, so 6 bytes become 8 but 8 stay 8; a zero behind
        // the text is not guaranteed. Running out of capacity here fails the call instead of
        // leaving the text unpadded.
        while (n % 4 != 0) {
            if (n >= *capacity) return -1;
            dst[n++] = 0;
        }
    }
    *length = n;
    return r != 0 ? 1 : 0;
}

// An odd mode writes and an even one reads; modes 2 and 3 mean the second name. Returns 1 when the
// name was handled, 3 when the field was left alone because of the block's name settings, and -1
// on failure. The flag is the bit set in substitutionFlags if the converter had to substitute.
int convert_name(FfdFileBlock* b, int mode, unsigned char* field, std::uint32_t flag) {
    bool second = mode >= 2;
    if (mode == 0 || mode == 2) {
        if (b->nameForm == 2) return 3;
        unsigned char pad = b->fileCodeSet == 0 ? 0x40 : b->fileCodeSet == 1 ? 0xA1 : 0x81;
        unsigned char text[40] = {};
        std::int32_t n = 0;
        // A name of blanks only: every pair of the field is the pad and 0x40.
        bool blank = true;
        for (int i = 0; i < 16; i += 2) blank = blank && field[i] == pad && field[i + 1] == 0x40;
        int count = 0;
        unsigned char scan[16];
        std::memcpy(scan, field, 16);
        if (scan[0] != 0) {
            // A field that begins with a blank is taken whole: the blank
            // stops the scan only after the name's first character.
            const bool whole = scan[0] == pad;
            // The name ends at the first pad and 0x40 pair, or at a single 0x81 in the last byte,
            // where no second byte can follow. count stays 0 when the field starts with a zero
            // byte, and then conversion is skipped altogether.
            for (int i = 0; i < 16; ++i) {
                if (!whole && i + 1 < 16 && scan[i] == pad && scan[i + 1] == 0x40) break;
                if (!whole && i == 15 && scan[i] == pad && pad == 0x81) break;
                if (scan[i] == 0x20) scan[i] = 0;
                count = i + 1;
            }
        }
        int conv = b->readConversion;
        if (conv && count > 0) {
            unsigned char src[20];
            std::int32_t len = 0;
            // Host text is put between 0x28 and 0x29, which takes at most 1 + 16 + 1 = 18 of the
            // 20 bytes in src. convert_text removes the pair again, since the text kind passed is
            // 2.
            if (b->fileCodeSet == 0) src[len++] = 0x28;
            // An all-blank host name is handed over as four zero bytes in place of its 16 blank
            // bytes.
            if (blank && b->fileCodeSet == 0) {
                std::memset(src + len, 0, 4);
                len += 4;
            } else {
                std::memcpy(src + len, scan, static_cast<size_t>(count));
                len += count;
            }
            if (b->fileCodeSet == 0) src[len++] = 0x29;
            std::int32_t cap = 28;
            int r = convert_text(conv, src, &len, text, &cap, true, 2);
            if (r < 0) return -1;
            if (r == 1) b->substitutionFlags |= flag;
            n = len;
        } else {
            std::memcpy(text, scan, static_cast<size_t>(count));
            n = count;
        }
        while (n > 0 && text[n - 1] == 0) --n;  // the text without its zero padding
        std::int32_t textBytes = n;
        // The record length must cover at least one zero behind the text: 5 bytes count as 8, and
        // 8 count as 12. An empty name adds nothing, which leaves a record of 8 bytes.
        if (n > 0) textBytes = n + 4 - n % 4;  // at least one zero behind it, to 4
        // On reading, the name leaves the record: it goes to the caller's buffer or into a queued
        // record, and the field itself is zeroed in either case.
        std::memset(field, 0, 16);
        if (b->namesToCaller) {
            char* dst = second ? b->secondNameBuffer : b->firstNameBuffer;
            if (dst) {
                std::memcpy(dst, text, static_cast<size_t>(n));
                if (n < 16) dst[n] = 0;
            }
            return 1;
        }
        if (!b->queuedRecords) return 1;
        // The queue has two fixed slots of 92 bytes, EX for the first name and ET for the second.
        // Length and kind are stored low byte first, as in the record area, and a 5-byte name
        // gives the length 8 + 8 = 16.
        unsigned char* slot = b->queuedRecords + (second ? 92 : 0);
        std::memset(slot, 0, 92);
        std::memcpy(slot + 8, text, static_cast<size_t>(n));
        PutLe16(slot, static_cast<unsigned>(8 + textBytes));
        std::uint16_t kind = second ? K("ET") : K("EX");
        slot[2] = static_cast<unsigned char>(kind);
        slot[3] = static_cast<unsigned char>(kind >> 8);
        slot[4] = n > 0 ? 2 : 0;
        // ConvertItem handles the first name before the second, so a record with both names ends
        // in state 3.
        b->queueState = second ? 3 : 1;
        return 1;
    }
    // Writing: the caller's name buffer goes into the record's name field.
    if (b->nameForm == 0 && b->namesToCaller == 0) return 3;
    const char* from = second ? b->secondNameBuffer : b->firstNameBuffer;
    unsigned char src[24] = {};
    std::int32_t len = 0;
    // Takes at most 24 bytes, ends at a zero byte or at the pair 0x81 0x40, and drops 0x20 bytes
    // on the way. A null buffer gives an empty name, so the field is then filled entirely with
    // padding.
    for (int i = 0; from && i < 24; ++i) {
        unsigned char c = static_cast<unsigned char>(from[i]);
        if (c == 0 || (c == 0x81 && i + 1 < 24 && static_cast<unsigned char>(from[i + 1]) == 0x40))
            break;
        if (c == 0x20) continue;
        src[len++] = c;
    }
    unsigned char text[40] = {};
    std::int32_t n = len;
    int conv = b->writeConversion;
    if (conv && len > 0) {
        std::int32_t cap = 28;
        int r = convert_text(conv, src, &n, text, &cap, true, 2);
        if (r < 0) return -1;
        if (r == 1) b->substitutionFlags |= flag;
        while (n > 0 && text[n - 1] == 0) --n;
    } else {
        std::memcpy(text, src, static_cast<size_t>(len));
    }
    // Shift codes the converter added stay out of the name field.
    std::int32_t start = 0;
    if (n > 0 && text[0] == 0x28) start = 1;
    // The closing code is looked for while n still counts from the start of text; start may only
    // be subtracted afterwards, or text[n - 1] would be the wrong byte.
    if (n > start && text[n - 1] == 0x29) --n;
    n -= start;
    // The limit is tested after the shift codes are gone, so they do not count towards the 16
    // bytes of the field.
    if (n > 16) return -1;
    // The padding has to match the code set the name is now in. That is the target of the write
    // converter, or without one the target of the read converter, and the file's own code set when
    // neither is set.
    int basis = conv ? conv : b->readConversion;
    bool alternate = false;
    unsigned char pad;
    if (basis == 5 || basis == 6) {
        pad = 0x40;
    } else if (basis == 1 || basis == 4) {
        pad = 0xA1;
    } else if (basis == 2 || basis == 3) {
        pad = 0x81;
        alternate = true;
    } else {
        pad = b->fileCodeSet == 0 ? 0x40 : b->fileCodeSet == 1 ? 0xA1 : 0x81;
        alternate = pad == 0x81;
    }
    std::memcpy(field, text + start, static_cast<size_t>(n));
    bool emptyMt = n == 0 && Word(b->recordArea + 2) == K("MT");
    // The pair 0x81 0x40 is counted from the end of the name, not from the start of the field, so
    // the filling starts with 0x81 whatever n is. An MT record without a name gets zeros instead.
    for (int i = n; i < 16; ++i) {
        if (emptyMt)
            field[i] = 0;
        else
            field[i] = alternate && (i - n) % 2 == 1 ? 0x40 : pad;
    }
    return 1;
}

namespace {

struct Ctx {
    FfdFileBlock* b;
    unsigned char* rec;
    std::int32_t len;
    int conv;
    bool writing;
};

// An 8-byte single-byte text, converted in place.
int Text8(Ctx& c, int off, std::uint32_t flag, bool onlyWhenSet = false) {
    // A field that does not lie wholly inside the record counts as done. This lets callers name
    // offsets that only the longer forms of a record have.
    if (!c.conv || off + 8 > c.len) return 1;
    unsigned char* p = c.rec + off;
    if (onlyWhenSet && p[0] == 0) return 1;
    unsigned char out[32];
    std::int32_t n = 8, cap = sizeof out;
    int r = convert_text(c.conv, p, &n, out, &cap, false, 1);
    if (r < 0) return -1;
    if (r == 1) c.b->substitutionFlags |= flag;
    // The field keeps its width of 8 bytes, so a longer result is cut; nothing behind it in the
    // record moves.
    std::memcpy(p, out, static_cast<size_t>(std::min(n, 8)));
    return 1;
}

// Runs even when the converter is 0, because convert_name also has to move the name between the
// record and the caller's buffers. Its result 3 is no failure and is reported as 1.
int Name(Ctx& c, int off, bool second, std::uint32_t flag) {
    if (off + 16 > c.len) return 1;
    int mode = (c.writing ? 1 : 0) + (second ? 2 : 0);
    return convert_name(c.b, mode, c.rec + off, flag) < 0 ? -1 : 1;
}

std::int32_t TextLen(const unsigned char* p, std::int32_t max) {
    std::int32_t n = max;
    while (n > 0 && p[n - 1] == 0) --n;
    return n;
}

// Converts the text at off (source length n) by kind; with host shift codes
// put around a two-byte text when reading a host file and taken off when
// writing one. The result replaces the text; returns its length or -1.
std::int32_t Field(Ctx& c, int off, std::int32_t n, int kind, std::int32_t capacity,
                   std::uint32_t flag) {
    unsigned char src[8200];
    unsigned char out[256];
    bool hostFile = c.b->fileCodeSet == 0;
    std::int32_t len = 0;
    int convKind = kind;
    // Host two-byte text stands in the record without shift codes, so they are added here and the
    // kind becomes 3. With kind 2, convert_text would strip them before the converter saw them.
    if (kind == 2 && hostFile && !c.writing) {
        src[len++] = 0x28;
        std::memcpy(src + len, c.rec + off, static_cast<size_t>(n));
        len += n;
        src[len++] = 0x29;
        convKind = 3;
    } else {
        std::memcpy(src, c.rec + off, static_cast<size_t>(n));
        len = n;
    }
    std::int32_t cap = capacity;
    int r = convert_text(c.conv, src, &len, out, &cap, false, convKind);
    if (r < 0) return -1;
    if (r == 1) c.b->substitutionFlags |= flag;
    std::int32_t start = 0;
    if (kind == 2 && c.writing && hostFile) {
        // On the way out the converter's shift codes are removed, since the record field holds the
        // text without them. As in convert_name, the end is tested before start is subtracted from
        // len.
        if (len > 0 && out[0] == 0x28) start = 1;
        if (len > start && out[len - 1] == 0x29) --len;
    }
    len -= start;
    std::memcpy(c.rec + off, out + start, static_cast<size_t>(len));
    return len;
}

// The length word in the record and c.len must change together, because the offset checks in the
// helpers go by c.len.
void SetLen(Ctx& c, std::int32_t len) {
    PutLe16(c.rec, static_cast<unsigned>(len));
    c.len = len;
}

int ConvertItem(Ctx& c, std::uint16_t kind) {
    if (Name(c, 4, false, 0x10) < 0) return -1;
    // Must follow the Name call, which may just have queued an EX record and set the state to 1;
    // resetting it withdraws that record for an MT.
    if (kind == K("MT") && !c.writing) c.b->queueState = 0;
    if (Text8(c, 20, 0x20) < 0 || Text8(c, 40, 0x2, true) < 0) return -1;
    if (kind == K("RT") || kind == K("RG")) {
        if (Name(c, 68, true, 0x40) < 0 || Text8(c, 84, 0x80) < 0) return -1;
    }
    return 1;
}

int ConvertNameText(Ctx& c) {
    if (!c.conv || c.len < 8) return 1;
    int kind = c.rec[4];
    if (kind == 0) return 1;
    std::int32_t n = static_cast<std::int32_t>(
        strnlen(reinterpret_cast<char*>(c.rec + 8), static_cast<size_t>(c.len - 8)));
    std::int32_t oldLen = c.len;
    int textKind = kind == 1 ? 1 : kind == 2 ? 2 : 3;
    // The result may be longer than the source, up to 92 bytes. The bytes left over from a longer
    // old text are zeroed next, so that TextLen and later readers do not pick them up.
    std::int32_t m = Field(c, 8, n, textKind, 92, 0x800);
    if (m < 0) return -1;
    if (8 + m < oldLen) std::memset(c.rec + 8 + m, 0, static_cast<size_t>(oldLen - 8 - m));
    std::int32_t t = TextLen(c.rec + 8, m);
    std::memset(c.rec + 8 + t, 0, 4);
    // Rounds up with at least one zero behind the text: t = 5 gives the length 16, t = 8 gives 20.
    // The memset before it supplies those zeros.
    SetLen(c, 8 + t / 4 * 4 + 4);
    c.rec[4] = kind == 1 ? 1 : kind == 2 ? 2 : 255;
    return 1;
}

// CN, CO, CF: the text from 4 to the end of the record.
int ConvertComment(Ctx& c, int kind) {
    if (!c.conv) return 1;
    std::int32_t n = TextLen(c.rec + 4, c.len - 4), oldLen = c.len;
    std::int32_t m = Field(c, 4, n, kind, 112, 0x8);
    if (m < 0) return -1;
    // Rounds up without forcing a zero at the end: 5 bytes take 8, and 8 take 8. The text is
    // delimited by the record length, and the zeroing reaches to the longer of the old and new
    // records.
    std::int32_t padded = (m + 3) / 4 * 4;
    std::int32_t end = std::max(oldLen, 4 + padded);
    std::memset(c.rec + 4 + m, 0, static_cast<size_t>(end - 4 - m));
    SetLen(c, 4 + padded);
    return 1;
}

// PR, P2, P3: the NUL-terminated text at 4.
int ConvertProgramText(Ctx& c, int kind) {
    if (!c.conv) return 1;
    std::int32_t n = static_cast<std::int32_t>(
        strnlen(reinterpret_cast<char*>(c.rec + 4), static_cast<size_t>(c.len - 4)));
    std::int32_t oldLen = c.len;
    std::int32_t m = Field(c, 4, n, kind, 92, 0x1);
    if (m < 0) return -1;
    // Adding 4 before dividing makes 8 bytes take 12, unlike the rounding in ConvertComment,
    // because this text is found again by its terminating zero.
    std::int32_t padded = (m + 4) / 4 * 4;  // at least one zero behind the text
    std::int32_t end = std::max(oldLen, 4 + padded);
    std::memset(c.rec + 4 + m, 0, static_cast<size_t>(end - 4 - m));
    SetLen(c, 4 + padded);
    return 1;
}

int ConvertSq(Ctx& c) {
    if (!c.conv) return 1;
    for (int k = 0; k < 2; ++k) {
        int off = 4 + 40 * k;
        // A record may hold one of the two 40-byte fields or both; the second is skipped when the
        // record ends before it.
        if (off + 40 > c.len) break;
        std::int32_t n =
            static_cast<std::int32_t>(strnlen(reinterpret_cast<char*>(c.rec + off), 40));
        unsigned char out[128];
        std::int32_t cap = 40;
        int r = convert_text(c.conv, c.rec + off, &n, out, &cap, false, 3);
        if (r < 0) return -1;
        if (r == 1) c.b->substitutionFlags |= k == 0 ? 0x8000 : 0x10000;
        // The result is at most 40 bytes by cap. Clearing the field first keeps the tail of a
        // longer old text from showing behind a shorter new one, and the record length stays
        // unchanged.
        std::memset(c.rec + off, 0, 40);
        std::memcpy(c.rec + off, out, static_cast<size_t>(n));
    }
    return 1;
}

}  // namespace

// Expects the record with its length low byte first in recordArea. Returns 1 also for kinds that
// hold no text to convert, and -1 when a conversion fails; fields converted before the failure
// keep their new contents.
int convert_old(FfdFileBlock* b, bool writing) {
    Ctx c{b, b->recordArea, Le16(b->recordArea), writing ? b->writeConversion : b->readConversion,
          writing};
    std::uint16_t kind = Word(c.rec + 2);
    if (kind == K("IT") || kind == K("IG") || kind == K("XT") || kind == K("XG") ||
        kind == K("MT") || kind == K("RT") || kind == K("RG"))
        return ConvertItem(c, kind);
    if (kind == K("EX") || kind == K("ET")) return ConvertNameText(c);
    if (kind == K("MA") || kind == K("MX")) {
        for (int off = 8, i = 0; off + 8 <= c.len && i < 8184; off += 8, ++i)
            if (Text8(c, off, 0x20) < 0) return -1;
        return 1;
    }
    if (kind == K("JO")) {
        // Each of the up to 14 entries takes 12 bytes from offset 4 and has its text 4 bytes in,
        // so the first text lies at offset 8 and the second at 20.
        for (int i = 0; i < 14 && 4 + 12 * i + 12 <= c.len; ++i)
            if (Text8(c, 4 + 12 * i + 4, 0x20) < 0) return -1;
        return 1;
    }
    if (kind == K("IX") || kind == K("IY")) {
        if (Name(c, 12, false, 0x100) < 0 || Text8(c, 28, 0x200, true) < 0) return -1;
        // The count byte is taken from the record as it is; parts that would lie behind the
        // record's end are passed over by the length check in Text8.
        int count = c.len > 8 ? c.rec[8] : 0;
        for (int i = 0; i < count; ++i)
            if (Text8(c, 36 + 8 * i, 0x2000, true) < 0) return -1;
        return 1;
    }
    if (kind == K("FR") || kind == K("FL")) {
        if (Name(c, 4, false, 0x4) < 0) return -1;
        return Text8(c, 20, 0x8);
    }
    if (kind == K("CN")) return ConvertComment(c, 1);
    if (kind == K("CO")) return ConvertComment(c, 2);
    if (kind == K("CF")) return ConvertComment(c, 3);
    if (kind == K("PR")) return ConvertProgramText(c, 2);
    if (kind == K("P2")) return ConvertProgramText(c, 1);
    if (kind == K("P3")) return ConvertProgramText(c, 3);
    if (kind == K("SQ")) return ConvertSq(c);
    return 1;
}

}  // namespace ffd
