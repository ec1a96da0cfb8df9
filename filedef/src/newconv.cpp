// Conversion of new-generation records, dispatched on kind and sub-kind:
// binary fields change byte order, texts change between host code (the only
// code set of this generation) and the caller's code set. A record whose
// kind and sub-kind pair is unknown is an error.
#include <algorithm>
#include <cstring>
#include <vector>

#include "ffd.h"
#include "formdesc/hostcode.h"

namespace ffd {
namespace {

// Converter numbers as four rows of four, indexed by source code set * 4 + target code set, with 0
// for no conversion. Host code is index 0, so caller index 3 reads with kTable[3] = 2 and writes
// with kTable[12] = 5.
constexpr unsigned char kTable[16] = {0, 1, 0, 2, 6, 0, 0, 3, 0, 0, 0, 0, 5, 4, 0, 0};

// State of one record's conversion, which works in place on the block's record area. A conv of 0
// means that texts are left alone.
struct Ctx {
    FfdFileBlock* b;
    unsigned char* rec;
    bool writing;
    int conv;
    // The record's first two bytes hold its length, counted from the start of the record. They are
    // low byte first in both directions, so bounds can be checked before or after other fields are
    // turned.
    std::int32_t len() const { return Le16(rec); }
    void setLen(std::int32_t n) { PutLe16(rec, static_cast<unsigned>(n)); }
};

// Text kind of an attribute byte: 1 single-byte, 2 two-byte, -1 invalid.
int attribute_kind(unsigned a) {
    if (a <= 3) return 1;
    if (a == 0x40) return 2;
    return -1;
}

// The converter step of this generation; only host <-> Shift_JIS is done.
// The converter writes at most cap bytes; the padding to a multiple of 4
// follows them, so dst holds cap rounded up to a multiple of 4.
int convert_text_new(int conv, const unsigned char* src, std::int32_t* len, unsigned char* dst,
                     std::int32_t cap, int kind) {
    std::int32_t n = 0;
    int r = 0;
    if (conv == 2 || conv == 5) {
        // The substitutes for characters without a counterpart, one single-byte and one two-byte,
        // must be in the code being produced, so they differ by direction.
        const char* sub1 = conv == 2 ? "\x5F" : "\x6D";
        const char* sub2 = conv == 2 ? "\x81\x51" : "\xA1\xB2";
        hostcode::Converter f = conv == 2 ? ebkvftosjis : hostcode::sjistokvf;
        r = f(src, *len, dst, cap, &n, 1, static_cast<std::uint8_t>(kind), sub1, sub2,
              kEngineCodeconvFirst);
        if (r < 0) return -1;
    }
    while (n % 4 != 0) dst[n++] = 0;
    *len = n;
    // A positive result of the converter means that substitutes were used; callers turn this 1
    // into the substitution flag.
    return r != 0 ? 1 : 0;
}

// Turns 16-bit fields at the given offsets and skips one that does not lie wholly within the
// record: offset 12 needs a length of at least 14. Swapping undoes itself, so one call serves
// reading and writing.
void Turn16(Ctx& c, std::initializer_list<int> offs) {
    for (int o : offs)
        if (o + 2 <= c.len()) Swap16(c.rec + o);
}
// The same for 32-bit fields, where offset 24 needs a length of at least 28.
void Turn32(Ctx& c, std::initializer_list<int> offs) {
    for (int o : offs)
        if (o + 4 <= c.len()) Swap32(c.rec + o);
}

// Takes off trailing zeros, such as the padding added by convert_text_new, so that they are not
// converted as text. Zeros inside the text stay, and a negative n comes back unchanged.
std::int32_t Trimmed(const unsigned char* p, std::int32_t n) {
    while (n > 0 && p[n - 1] == 0) --n;
    return n;
}

// Converts the text at off (source n bytes, of kind) into at most cap bytes
// and makes it the end of the record.
int TextAt(Ctx& c, int off, std::int32_t n, int kind, std::int32_t cap) {
    if (!c.conv) return 1;
    // An offset equal to the length is allowed and means an empty text. The test also keeps the
    // upper bound of the clamp below from going negative.
    if (off > c.len()) return -1;
    unsigned char out[600];
    n = std::clamp(n, 0, c.len() - off);
    int r = convert_text_new(c.conv, c.rec + off, &n, out, std::min<std::int32_t>(cap, sizeof out),
                             kind);
    if (r < 0) return -1;
    if (r == 1) c.b->substitutionFlags |= 0x800;
    // The old length is needed to clear what a shorter text leaves behind. With offset 12, an old
    // length of 24 and 5 converted bytes, the padded text is 8 long, the record becomes 20 and
    // bytes 20 to 23 are zeroed.
    std::int32_t old = c.len();
    std::memcpy(c.rec + off, out, static_cast<size_t>(n));
    if (off + n < old) std::memset(c.rec + off + n, 0, static_cast<size_t>(old - off - n));
    c.setLen(off + n);
    return 1;
}

// attr is the offset of the attribute byte, not its value. An offset beyond the record gives a
// negative length here, which TextAt then rejects.
int Text(Ctx& c, int off, int attr, std::int32_t cap) {
    if (!c.conv) return 1;
    int kind = attribute_kind(c.rec[attr]);
    if (kind < 0) return -1;
    return TextAt(c, off, Trimmed(c.rec + off, c.len() - off), kind, cap);
}

// Takes the whole rest of the record as single-byte text, trailing zeros included, unlike Text.
int Text1(Ctx& c, int off, std::int32_t cap) {
    return TextAt(c, off, c.len() - off, 1, cap);
}

// Length of an N2 text by its code.
std::int32_t scan_length(const unsigned char* t, int conv, unsigned attr, std::int32_t limit) {
    std::int32_t n = 0;
    if (attr == 0x40 && conv == 2) {
        // Host two-byte text runs as long as the first byte of a pair lies in 0xA1 to 0xFE; a zero
        // or another value ends it.
        for (std::int32_t i = 0; i + 1 < limit && t[i] != 0 && t[i] > 0xA0 && t[i] != 0xFF; i += 2)
            n += (t[i + 1] < 0xA1 || t[i + 1] == 0xFF) ? 1 : 2;
        return n;
    }
    if (attr == 0x40 && conv == 5) {
        for (std::int32_t i = 0; i + 1 < limit; i += 2) {
            unsigned a = t[i], b = t[i + 1];
            // Shift_JIS pairs start with 0x81-0x9F or 0xE0-0xFC and go on with 0x40-0xFC except
            // 0x7F. The bytes 82 A0 83 41 00 00 give 4, as the third pair starts with zero.
            if (a == 0 || !((a >= 0x81 && a <= 0x9F) || (a >= 0xE0 && a <= 0xFC))) break;
            if (b < 0x40 || b > 0xFC || b == 0x7F) break;
            n += 2;
        }
        return n;
    }
    if (attr <= 3)
        return static_cast<std::int32_t>(
            strnlen(reinterpret_cast<const char*>(t), static_cast<size_t>(limit)));
    return 0;
}

// Finds the text's end by scanning its code rather than by the record length, so bytes behind the
// terminator are not converted. The limit is held at 0 for records that end before offset 12.
int N2(Ctx& c, std::int32_t cap) {
    if (!c.conv) return 1;
    int kind = attribute_kind(c.rec[9]);
    if (kind < 0) return -1;
    std::int32_t n = scan_length(c.rec + 12, c.conv, c.rec[9], std::max(0, c.len() - 12));
    return TextAt(c, 12, n, kind, cap);
}

// Tells single-byte from two-byte text by its first byte. Callers pass !writing for ebcdic because
// the source is in host code when reading and in the caller's code when writing. Host letters lie
// in three separate runs, hence the three ranges.
bool Alnum(unsigned ch, bool ebcdic) {
    if (ebcdic)
        return (ch >= 0xF0 && ch <= 0xF9) || (ch >= 0xC1 && ch <= 0xC9) ||
               (ch >= 0xD1 && ch <= 0xD9) || (ch >= 0xE2 && ch <= 0xE9);
    return (ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z');
}

// A text in a list entry: converted into out, its new length returned (-1).
std::int32_t EntryText(Ctx& c, const unsigned char* src, std::int32_t n, int kind, std::int32_t cap,
                       unsigned char* out) {
    // The converter takes its length by pointer and overwrites it, so a copy is used. out must
    // have room for cap rounded up to a multiple of 4.
    std::int32_t m = n;
    int r = convert_text_new(c.conv, src, &m, out, cap, kind);
    if (r < 0) return -1;
    if (r == 1) c.b->substitutionFlags |= 0x800;
    return m;
}

// Rebuilds a record whose entries' texts change length: head bytes first,
// then each entry as the walker rebuilt it.
int Rebuild(Ctx& c, const std::vector<unsigned char>& bytes) {
    // Tested before anything is copied, so a list that has grown past the record area leaves the
    // record untouched.
    if (bytes.size() > static_cast<size_t>(kRecordAreaSize)) return -1;
    std::int32_t old = c.len();
    std::memcpy(c.rec, bytes.data(), bytes.size());
    if (static_cast<std::int32_t>(bytes.size()) < old)
        std::memset(c.rec + bytes.size(), 0, static_cast<size_t>(old) - bytes.size());
    // The copied head brought the old length along, so the new one has to be set after the copy.
    c.setLen(static_cast<std::int32_t>(bytes.size()));
    return 1;
}

// Reads a length word in the order of the source side; PutLengthWord writes it in that of the
// target side. On reading, bytes 00 0A are taken as 10 and put back as 0A 00. Fields handled this
// way must not be given to Turn16 as well.
std::uint16_t LengthWord(Ctx& c, unsigned char* p) {
    // Stored big-endian; the caller sees processor order.
    return c.writing ? Le16(p) : Be16(p);
}
void PutLengthWord(Ctx& c, unsigned char* p, unsigned v) {
    if (c.writing)
        PutBe16(p, v);
    else
        PutLe16(p, v);
}

// Generic list walker: head bytes up to start, then entries. head: bytes of
// an entry before its text, lw: offset of its length word (text + 2), kind
// and capacity of its text.
int List(Ctx& c, int start, int head, int lw, int kind, std::int32_t cap,
         bool textAfterHead = true) {
    std::int32_t len = c.len();
    // The new list is built in a separate buffer because entries can grow and would overwrite
    // those not read yet. A bad entry thus returns -1 with the entries in the record unchanged.
    std::vector<unsigned char> out(c.rec, c.rec + std::min(start, len));
    for (std::int32_t at = start; at + head <= len;) {
        unsigned char* e = c.rec + at;
        // The word counts its own two bytes, so a value of 2 means no text. Smaller values are
        // rejected below.
        std::int32_t tl = LengthWord(c, e + lw) - 2;
        if (tl < 0 || at + head + tl > len) return -1;
        // An offset is kept rather than a pointer, since the inserts below may move the vector's
        // storage.
        size_t base = out.size();
        out.insert(out.end(), e, e + head);
        unsigned char buf[600];
        std::int32_t m = tl;
        if (tl > 0 && textAfterHead) {
            std::int32_t n = Trimmed(e + head, tl);
            m = EntryText(c, e + head, n, kind, cap, buf);
            if (m < 0) return -1;
            out.insert(out.end(), buf, buf + m);
        }
        PutLengthWord(c, out.data() + base + lw, static_cast<unsigned>(m + 2));
        // Steps by the source length, not the converted one. With head 8, a word of 7 means 5 text
        // bytes and a step of 13, while the new entry may take 16 bytes with a word of 10.
        at += head + tl;
    }
    return Rebuild(c, out);
}

// Each entry has 20 fixed bytes holding a name at 4, an attribute at 17 and a length word at 18,
// followed by a text. The name keeps its 13-byte field while the text may change length.
int GeList(Ctx& c) {
    std::int32_t len = c.len();
    std::vector<unsigned char> out(c.rec, c.rec + std::min(8, len));
    for (std::int32_t at = 8; at + 20 <= len;) {
        unsigned char* e = c.rec + at;
        std::int32_t lwv = LengthWord(c, e + 18);
        // Words 0, 1 and 2 all stand for an entry without text and are accepted, unlike in List.
        std::int32_t tl = lwv > 2 ? lwv - 2 : 0;
        if (at + 20 + tl > len) return -1;
        size_t base = out.size();
        out.insert(out.end(), e, e + 20);
        unsigned char name[40] = {};
        std::int32_t n = static_cast<std::int32_t>(strnlen(reinterpret_cast<char*>(e + 4), 13));
        std::int32_t m = EntryText(c, e + 4, n, 1, 16, name);
        if (m < 0) return -1;
        // Padding can stretch a 13-byte name to 16, so the copy is cut at 13; otherwise it would
        // run into the attribute and the length word. The field is zeroed first because the new
        // name may be shorter.
        std::memset(out.data() + base + 4, 0, 13);
        std::memcpy(out.data() + base + 4, name, static_cast<size_t>(std::min(m, 13)));
        std::int32_t newTl = tl;
        int kind = attribute_kind(e[17]);
        // A zero attribute means that the bytes are not to be converted; they are copied as they
        // are. An invalid attribute is thus an error only where there is text to convert.
        if (e[17] != 0 && lwv != 2 && tl > 0) {
            if (kind < 0) return -1;
            unsigned char buf[600];
            newTl = EntryText(c, e + 20, Trimmed(e + 20, tl), kind, 460, buf);
            if (newTl < 0) return -1;
            out.insert(out.end(), buf, buf + newTl);
        } else {
            out.insert(out.end(), e + 20, e + 20 + tl);
        }
        // A word of 2 stays 2. Others are recomputed, so an entry that came with 0 leaves with 2.
        PutLengthWord(c, out.data() + base + 18, static_cast<unsigned>(lwv == 2 ? 2 : newTl + 2));
        at += 20 + tl;
    }
    return Rebuild(c, out);
}

int ValueText(Ctx& c) {
    if (!c.conv) return 1;
    if (c.len() < 16) return -1;
    std::int32_t tl = LengthWord(c, c.rec + 14) - 2;
    if (tl < 0 || 16 + tl > c.len()) return -1;
    int kind = 1;
    // With 2 in byte 10 the value may be in either code, and its first character decides: a letter
    // or digit means single-byte, anything else two-byte.
    if (c.rec[10] == 2 && tl > 0) kind = Alnum(c.rec[16], !c.writing) ? 1 : 2;
    unsigned char buf[64];
    std::int32_t m = EntryText(c, c.rec + 16, Trimmed(c.rec + 16, tl), kind, 24, buf);
    if (m < 0) return -1;
    std::int32_t old = c.len();
    std::memcpy(c.rec + 16, buf, static_cast<size_t>(m));
    if (16 + m < old) std::memset(c.rec + 16 + m, 0, static_cast<size_t>(old - 16 - m));
    // Both lengths must follow the new text: the word at 14 counts the text and itself, the record
    // length the 16 bytes before it as well.
    PutLengthWord(c, c.rec + 14, static_cast<unsigned>(m + 2));
    c.setLen(16 + m);
    return 1;
}

int OwText(Ctx& c, std::uint16_t sub) {
    // The word 0xE3C1 is "AT" in host code, accepted at offset 6 for sub-kind F3 alone. This is
    // checked even when no text conversion is active.
    if (sub != K("F3") && c.len() >= 8 && Word(c.rec + 6) == 0xE3C1) return -1;
    if (!c.conv || c.len() < 16 || c.rec[11] == 1) return 1;
    unsigned char buf[64];
    std::int32_t m = EntryText(c, c.rec + 16, Trimmed(c.rec + 16, c.len() - 16), 3, 20, buf);
    if (m < 0) return -1;
    std::int32_t old = c.len();
    std::memcpy(c.rec + 16, buf, static_cast<size_t>(m));
    if (16 + m < old) std::memset(c.rec + 16 + m, 0, static_cast<size_t>(old - 16 - m));
    PutLengthWord(c, c.rec + 14, static_cast<unsigned>(m));
    c.setLen(16 + m);
    return 1;
}

// SL entries: own length word at 0, kind word at 2, a length word at 10 and
// a NUL-terminated text at 12 (a second one behind it in RG entries).
int SlList(Ctx& c) {
    std::int32_t len = c.len();
    std::vector<unsigned char> out(c.rec, c.rec + std::min(16, len));
    for (std::int32_t at = 16; at + 12 <= len;) {
        unsigned char* e = c.rec + at;
        std::int32_t el = LengthWord(c, e);
        // An entry holds at least its 10 fixed bytes and one length word. Refusing less also
        // ensures that the loop moves forward.
        if (el < 12 || at + el > len) return -1;
        size_t base = out.size();
        out.insert(out.end(), e, e + 10);
        std::int32_t pos = 10;
        int texts = Word(e + 2) == K("RG") ? 2 : 1;
        // The second text of an RG entry is optional: it is taken when its length word still fits
        // into the entry.
        for (int t = 0; t < texts && pos + 2 <= el; ++t) {
            std::int32_t tl = LengthWord(c, e + pos) - 2;
            if (tl < 0 || pos + 2 + tl > el) return -1;
            const unsigned char* text = e + pos + 2;
            int kind = 1;
            if (e[6] == 2 && tl > 0) kind = Alnum(text[0], !c.writing) ? 1 : 2;
            unsigned char buf[64];
            // The text ends at its first NUL and at 20 bytes at most, though the length word may
            // cover more. Stepping by tl below skips the rest.
            std::int32_t n = static_cast<std::int32_t>(strnlen(
                reinterpret_cast<const char*>(text), static_cast<size_t>(std::min(tl, 20))));
            std::int32_t m = EntryText(c, text, n, kind, 24, buf);
            if (m < 0) return -1;
            unsigned char lw[2];
            PutLengthWord(c, lw, static_cast<unsigned>(m + 2));
            out.insert(out.end(), lw, lw + 2);
            out.insert(out.end(), buf, buf + m);
            pos += 2 + tl;
        }
        out.insert(out.end(), e + pos, e + el);
        // Written last, when the entry's new size is known. An entry of 15 bytes with a 3-byte
        // text grows to 16: 10 fixed bytes, a length word going from 5 to 6, and the text padded
        // to 4.
        PutLengthWord(c, out.data() + base, static_cast<unsigned>(out.size() - base));
        at += el;
    }
    return Rebuild(c, out);
}

// From offset 20 on there are 4-byte entries of which the second half is a number; the first half
// is left as it is. An incomplete last entry is not touched.
int KyEntries(Ctx& c) {
    std::int32_t len = c.len();
    for (std::int32_t at = 20; at + 4 <= len; at += 4) Swap16(c.rec + at + 2);
    return 1;
}

int KyList(Ctx& c) {
    // Without a text conversion the record is passed on whole, so its numbers are not turned
    // either.
    if (!c.conv) return 1;
    Turn16(c, {10});
    std::int32_t len = c.len();
    std::vector<unsigned char> out(c.rec, c.rec + std::min(12, len));
    for (std::int32_t at = 12; at + 12 <= len;) {
        unsigned char* e = c.rec + at;
        std::int32_t tl = LengthWord(c, e + 10) - 2;
        if (tl < 0 || at + 12 + tl > len) return -1;
        size_t base = out.size();
        out.insert(out.end(), e, e + 12);
        // The numbers are turned in the copy, not in the record. The length word at 10 is left out
        // here because PutLengthWord sets its order.
        Swap16(out.data() + base + 2);
        Swap16(out.data() + base + 6);
        unsigned char buf[64];
        std::int32_t m = EntryText(c, e + 12, Trimmed(e + 12, tl), 3, 10, buf);
        if (m < 0) return -1;
        out.insert(out.end(), buf, buf + m);
        PutLengthWord(c, out.data() + base + 10, static_cast<unsigned>(m + 2));
        at += 12 + tl;
    }
    return Rebuild(c, out);
}

// Sets the conversions from the caller's code set when an MG record with blank sub-kind comes by.
// The current record's Ctx already holds its conv, so the choice takes effect with the next
// record.
int Directions(Ctx& c) {
    FfdFileBlock* b = c.b;
    // A direction that is already set is kept, so later MG records do not change it.
    if ((!c.writing && b->readDirectionSet) || (c.writing && b->writeDirectionSet)) return 0;
    if (b->callerCodeSet == 0) return -1;
    if (c.len() > 8 && c.rec[8] != 2 && c.rec[8] != 0x40) return -1;
    int caller = map_code_set(b->callerCodeSet);
    // The table has four columns; a higher index would read from another row or past its end.
    if (caller > 3) return -1;
    b->readConversion = kTable[0 * 4 + caller];
    // The converter number doubles as the "set" mark. A result of 0 therefore leaves the direction
    // open, and the next such record goes through the choice again.
    b->readDirectionSet = b->readConversion;
    // Writing sets the read direction too, whereas reading leaves the write direction alone.
    if (c.writing) {
        b->writeConversion = kTable[caller * 4 + 0];
        b->writeDirectionSet = b->writeConversion;
    }
    return 0;
}

// Picks the treatment by kind, then sub-kind. Both are compared in host code in either direction,
// so these bytes must reach here unconverted. A result of 1 or 0 is success, and a pair not listed
// gives -1.
int Dispatch(Ctx& c) {
    std::uint16_t kind = Word(c.rec + 2), sub = c.len() >= 6 ? Word(c.rec + 4) : 0;
    auto is = [&](const char* s) { return sub == K(s); };
    bool blank = sub == kBlank;
    // Lists are rebuilt only when texts are converted; otherwise they pass through with their
    // length words in the order they came in.
    bool listed = c.conv != 0;
    if (kind == K("EN")) return 1;
    if (kind == K("RC")) {
        if (blank) return Turn32(c, {8}), Turn16(c, {12, 14, 16, 18}), 1;
        if (is("TL")) return Text(c, 12, 9, 64);
        if (is("NO")) return Turn16(c, {10}), 1;
        if (is("N1")) return Text1(c, 8, 12);
        if (is("N2")) return N2(c, 64);
        if (is("F5")) return 1;
        return -1;
    }
    if (kind == K("PF")) return blank ? Text1(c, 12, 260) : -1;
    if (kind == K("MG")) {
        if (blank) return Directions(c);
        if (is("GE")) return listed ? GeList(c) : 1;
        if (is("N1")) return Text(c, 12, 9, 20);
        return -1;
    }
    if (kind == K("FL")) {
        if (blank) return Turn16(c, {12, 14}), Turn32(c, {16, 20, 24}), 1;
        if (is("TL")) return Text(c, 12, 9, 56);
        if (is("N1")) return Text1(c, 8, 12);
        if (is("N2")) return N2(c, 68);
        if (is("F3")) return Turn32(c, {12}), 1;
        if (is("F5")) return 1;
        return -1;
    }
    if (kind == K("SL")) {
        if (blank) {
            // Turned whether or not the list is rebuilt, unlike the JO and RL cases below, where
            // the number in the head is turned together with the list.
            Turn16(c, {10, 14});
            return listed ? SlList(c) : 1;
        }
        if (is("MG")) return Turn16(c, {12, 14}), 1;
        if (is("E3") || is("F3") || is("F5")) return 1;
        return -1;
    }
    if (kind == K("JO")) {
        if (blank) return listed ? (Turn16(c, {8}), List(c, 12, 8, 6, 3, 12)) : 1;
        if (is("F5")) return Turn16(c, {8}), 1;
        return -1;
    }
    if (kind == K("IT")) {
        if (blank) return Turn32(c, {8}), Turn16(c, {12, 18, 24, 28}), 1;
        if (is("RL")) return listed ? (Turn16(c, {8}), List(c, 12, 4, 2, 1, 12)) : 1;
        if (is("TL")) return Text(c, 12, 9, 56);
        if (is("VL")) return ValueText(c);
        if (is("NO")) return Turn16(c, {10}), 1;
        if (is("N1")) return Text1(c, 8, 12);
        if (is("N2")) return N2(c, 64);
        if (is("F5")) return Turn16(c, {10, 14}), 1;
        return -1;
    }
    if (kind == K("OW")) {
        if (is("E3") || is("F3") || is("F5")) return OwText(c, sub);
        return -1;
    }
    if (kind == K("KY")) {
        if (blank) return Turn16(c, {8, 10}), KyEntries(c);
        if (is("MG")) return Turn16(c, {10}), 1;
        if (is("TL")) return Text(c, 12, 9, 8);
        if (is("NO")) return Turn16(c, {10}), 1;
        if (is("N1")) return Text1(c, 8, 12);
        if (is("N2")) return N2(c, 64);
        if (is("E3") || is("F3") || is("F5")) return KyList(c);
        return -1;
    }
    return -1;
}

}  // namespace

// Converts the record in the block's record area in place, with the converter of the given
// direction. The record's length word may change, so callers must read it again afterwards.
int convert_new_record(FfdFileBlock* b, bool writing) {
    Ctx c{b, b->recordArea, writing, writing ? b->writeConversion : b->readConversion};
    // A record too short to hold a sub-kind is accepted as an EN record alone, which carries
    // nothing to convert.
    if (c.len() < 6) return Word(c.rec + 2) == K("EN") ? 1 : -1;
    int r = Dispatch(c);
    // Leaves a reason in errno, from where store_errno can take it into the block.
    if (r < 0) errno = EINVAL;
    return r;
}

}  // namespace ffd
