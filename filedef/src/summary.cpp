// The header summary: the 356-byte FfdFileInformation area that fissffd
// writes to the record area (numbers in processor order when it returns).
//
//   0 HD byte 62          1 type letter        2-5 format level (4 bytes)
//   6 HD byte 31          7 text kind of the name at 8
//   8-99 record name      100-107 FL bytes 20-27 (8-byte text)
//   108 i16 FL 30-31      110 i16 FL 32-33     112 FL byte 34
//   116 i32 FL 48-51      120 i32 FL 52-55     124 code set  125 FL byte 57
//   126 name form         127 FL byte 28       128 i16 VR 4-5 (1 without VR)
//   130 text kind at 132 (2 PR, 1 P2, 255 P3)  132-223 program text
//   224-227 new-generation FL/F3, FL/F5 bytes  228 i16 FL 30-31
//   230 MG byte 12        231 bit 0 HD byte 31 bit 2, bit 1 an SQ record
#include <algorithm>
#include <cstring>
#include <string>

#include "ffd.h"

namespace ffd {
namespace {

constexpr int kSummarySize = 356;

// The record at bufferPos, whole in the buffer (refilled when needed); null
// at the end or on failure (*failed set).
unsigned char* Peek(FfdFileBlock* b, bool* failed) {
    // Nothing is consumed here: bufferPos stays, so the caller steps over a record itself and can
    // leave one of another type for later. The returned pointer lies in ioBuffer, so finish with
    // it, or copy from it, before the next Peek, which may refill the buffer.
    std::int32_t avail = b->bufferFill - b->bufferPos;
    if (avail < 4 || avail < Be16(b->ioBuffer + b->bufferPos)) {
        int r = fill_buffer(b);
        if (r < 0) {
            *failed = true;
            return nullptr;
        }
        avail = b->bufferFill - b->bufferPos;
    }
    if (avail < 4) return nullptr;
    unsigned char* at = b->ioBuffer + b->bufferPos;
    std::int32_t len = Be16(at);
    // A length below 4 can't cover the record's own header and would stall the loops that add it
    // to bufferPos. A zero type word counts as the end, with *failed left unset.
    if (len < 4 || len > avail || Word(at + 2) == 0) return nullptr;
    return at;
}

// Converts a text into the area (capacity 92) by its kind byte: 1 single,
// 2 two-byte (in shift codes for a host file), other mixed.
int SummaryText(FfdFileBlock* b, const unsigned char* src, std::int32_t n, int kind,
                unsigned char* dst, std::uint32_t flag) {
    std::memset(dst, 0, 92);
    if (!b->readConversion) {
        std::int32_t m = static_cast<std::int32_t>(
            strnlen(reinterpret_cast<const char*>(src), static_cast<size_t>(std::min(n, 92))));
        std::memcpy(dst, src, static_cast<size_t>(m));
        return 1;
    }
    unsigned char buf[200];
    std::int32_t len = 0;
    int textKind = kind == 1 ? 1 : 3;
    // The two shift bytes make the text a mixed one, so textKind stays 3. Callers pass at most 92
    // bytes, so 94 at most go into buf. In other code sets the text stays bare and goes as kind 2.
    if (kind == 2 && b->fileCodeSet == 0) {
        buf[len++] = 0x28;
        std::memcpy(buf + len, src, static_cast<size_t>(n));
        len += n;
        buf[len++] = 0x29;
    } else {
        std::memcpy(buf, src, static_cast<size_t>(n));
        len = n;
        if (kind == 2) textKind = 2;
    }
    std::int32_t cap = 92;
    int r = convert_text(b->readConversion, buf, &len, dst, &cap, false, textKind);
    if (r < 0) return -1;
    // A result of 1 is still a success. It only marks, in the caller's bit, that characters were
    // substituted: 0x800 for a name, 0x1 for program text.
    if (r == 1) b->substitutionFlags |= flag;
    return 1;
}

// An FL or FR record into the summary: its name, 8-byte text and numbers
// (left in file order).
int TakeFileRecord(FfdFileBlock* b, unsigned char* s, unsigned char* fl, std::int32_t len,
                   bool whole) {
    // The zero-filled copy lets the fixed offsets below be read from a record shorter than 64
    // bytes; what it lacks counts as zero.
    unsigned char rec[64] = {};
    std::memcpy(rec, fl, static_cast<size_t>(std::min<std::int32_t>(len, 64)));
    s[7] = 2;
    // For form 0 convert_name delivers the name outside the summary, to the caller's buffer or the
    // queue, and up to 32 bytes are copied from there. Other forms carry the name in the record,
    // and its 16 bytes are taken as they are.
    if (b->nameForm == 0) {
        int r = convert_name(b, 0, rec + 4, 0x4);
        if (r < 0) return -1;
        const char* text = nullptr;
        if (b->namesToCaller)
            text = b->firstNameBuffer;
        else if (b->queuedRecords && b->queueState == 1)
            text = reinterpret_cast<const char*>(b->queuedRecords + 8);
        if (text) std::memcpy(s + 8, text, strnlen(text, 32));
        if (!b->namesToCaller && b->queueState == 1) b->queueState = 0;
    } else {
        std::memcpy(s + 8, rec + 4, 16);
    }
    std::memcpy(s + 100, rec + 20, 8);
    if (b->readConversion) {
        unsigned char out[32];
        std::int32_t n = 8, cap = sizeof out;
        int r = convert_text(b->readConversion, rec + 20, &n, out, &cap, false, 1);
        if (r < 0) return -1;
        if (r == 1) b->substitutionFlags |= 0x8;
        std::memcpy(s + 100, out, static_cast<size_t>(std::min(n, 8)));
    }
    std::memcpy(s + 108, rec + 30, 2);
    std::memcpy(s + 110, rec + 32, 2);
    // Only the first call wants these. For a later record they stay zero, since fill_summary
    // clears the area each time.
    if (whole) {
        std::memcpy(s + 228, rec + 30, 2);
        s[112] = rec[34];
        std::memcpy(s + 116, rec + 48, 4);
        std::memcpy(s + 120, rec + 52, 4);
        s[124] = rec[56];
        s[125] = rec[57];
        // Form 0 is reported as 1 unless the names go to the caller's buffers; other forms pass
        // unchanged.
        s[126] = rec[58] == 0 && !b->namesToCaller ? 1 : rec[58];
        s[127] = rec[28];
    }
    return 1;
}

// An EX record behind the FL or FR record replaces the name.
int TakeNameRecord(FfdFileBlock* b, unsigned char* s, bool* failed) {
    unsigned char* ex = Peek(b, failed);
    // Any other record stays unread for the caller's loop, and the name from TakeFileRecord
    // stands.
    if (!ex || Word(ex + 2) != K("EX")) return *failed ? -1 : 1;
    std::int32_t len = Be16(ex);
    b->bufferPos += len;
    s[7] = ex[4];
    // Kind 0 consumes the record but keeps the name already at 8; only the kind byte changes.
    if (ex[4] == 0) return 1;
    std::int32_t n = static_cast<std::int32_t>(
        strnlen(reinterpret_cast<const char*>(ex + 8), static_cast<size_t>(std::max(0, len - 8))));
    return SummaryText(b, ex + 8, std::min(n, 92), ex[4], s + 8, 0x800);
}

// Swaps in place, so it must run exactly once per summary, after the last number is stored.
// Without all, only the two numbers that a later record fills are turned.
void TurnNumbers(unsigned char* s, bool all) {
    Swap16(s + 108);
    Swap16(s + 110);
    if (!all) return;
    Swap32(s + 116);
    Swap32(s + 120);
    Swap16(s + 128);
    Swap16(s + 228);
}

// Cuts the file name at its first 0xFF byte, then keeps what follows the last slash: "/a/b/x.ffd"
// gives "x.ffd". With the closing zero up to 260 bytes are written, which the caller's buffer must
// hold.
void BaseName(FfdFileBlock* b) {
    if (!b->options || !b->options->baseName || !b->fileName) return;
    std::string name = b->fileName;
    size_t ff = name.find('\xFF');
    if (ff != std::string::npos) name.resize(ff);
    size_t slash = name.rfind('/');
    if (slash != std::string::npos) name = name.substr(slash + 1);
    if (name.size() > 259) name.resize(259);
    std::memcpy(b->options->baseName, name.c_str(), name.size() + 1);
}

int FirstOld(FfdFileBlock* b, unsigned char* s) {
    if (b->levelAsked == 0 || b->levelAsked > 8) b->levelAsked = 8;
    bool failed = false;
    if (refill(b) < 0) return -1;
    unsigned char* hd = Peek(b, &failed);
    if (!hd || Word(hd + 2) != K("HD") || Be16(hd) != 72) {
        errno = EINVAL;
        return -1;
    }
    s[0] = hd[62];
    s[1] = hd[63];
    std::memcpy(s + 2, hd + 64, 4);
    s[6] = hd[31];
    if (hd[31] & 4) s[231] |= 1;
    b->bufferPos += 72;
    unsigned char* fl = Peek(b, &failed);
    if (!fl || Word(fl + 2) != K("FL") || Be16(fl) < 60) {
        errno = EINVAL;
        return -1;
    }
    // The directions, name form and code set must be settled before the first text is taken,
    // because TakeFileRecord and SummaryText choose their conversion by them.
    choose_directions(b, false, fl[56]);
    b->nameForm = fl[58];
    b->fileCodeSet = fl[56];
    std::int32_t flLen = Be16(fl);
    b->bufferPos += flLen;
    if (TakeFileRecord(b, s, fl, flLen, true) < 0) return -1;
    if (TakeNameRecord(b, s, &failed) < 0) return -1;
    bool vr = false;
    // These records may come in any order or be absent; a repeated one overwrites the earlier
    // value. The first record of another type ends the loop unread.
    for (;;) {
        unsigned char* r = Peek(b, &failed);
        if (!r) break;
        std::uint16_t kind = Word(r + 2);
        std::int32_t len = Be16(r);
        if (kind == K("VR")) {
            std::memcpy(s + 128, r + 4, 2);
            vr = true;
        } else if (kind == K("PR") || kind == K("P2") || kind == K("P3")) {
            int k = kind == K("PR") ? 2 : kind == K("P2") ? 1 : 255;
            s[130] = static_cast<unsigned char>(k);
            if (SummaryText(b, r + 4, std::min(len - 4, 92), k, s + 132, 0x1) < 0) return -1;
        } else if (kind == K("SQ")) {
            s[231] |= 2;
        } else {
            break;
        }
        b->bufferPos += len;
    }
    // Up to eight path records fill slots of 260 bytes, so the table needs 2080. A path is cut to
    // 259 bytes to keep its closing zero. Without a table the records are still stepped over.
    for (int i = 0; i < 8; ++i) {
        unsigned char* r = Peek(b, &failed);
        if (!r || Word(r + 2) != K("PF")) break;
        std::int32_t len = Be16(r);
        if (b->pathTable) {
            char* entry = b->pathTable + 260 * i;
            std::memset(entry, 0, 260);
            std::memcpy(entry, r + 8, static_cast<size_t>(std::clamp(len - 8, 0, 259)));
        }
        b->bufferPos += len;
    }
    // Peek returns null both at the end and on failure, and both loops simply stop on it, so the
    // two are told apart here.
    if (failed) return -1;
    // Stored in file order like a real VR number, since TurnNumbers still has to turn it.
    if (!vr) PutBe16(s + 128, 1);
    BaseName(b);
    TurnNumbers(s, true);
    // The low half of a digit is its value in ASCII and EBCDIC alike. With levelAsked 8, "0700"
    // passes and "0900" gives -3. The fourth byte isn't checked, and the summary is already filled
    // when -3 returns.
    if ((s[2] & 0x0F) != 0 || (s[4] & 0x0F) != 0 || (s[3] & 0x0F) > b->levelAsked) return -3;
    return 1;
}

// Serves the calls after the first, for one further record and its EX. At the end of the data it
// returns 1 with the area still zero. The record type isn't tested, so bufferPos must stand at an
// FL or FR record.
int Later(FfdFileBlock* b, unsigned char* s) {
    bool failed = false;
    unsigned char* r = Peek(b, &failed);
    if (!r) return failed ? -1 : 1;
    std::int32_t len = Be16(r);
    b->bufferPos += len;
    if (TakeFileRecord(b, s, r, len, false) < 0) return -1;
    if (TakeNameRecord(b, s, &failed) < 0) return -1;
    TurnNumbers(s, false);
    return 1;
}

// The rewrite filled the new-generation column: convert its host texts.
int FirstNew(FfdFileBlock* b, unsigned char* s) {
    if (b->levelAsked > 8 && b->levelAsked != 64) b->levelAsked = 64;
    int r = rewrite(b, s);
    if (r < 0) return r;
    // Cleared only after a successful rewrite; from then on fill_summary no longer comes here.
    b->newGeneration = 0;
    if (s[126] == 0 && !b->namesToCaller) s[126] = 1;
    int conv = b->readConversion;
    if (!conv) {
        s[99] = 0;
        return 1;
    }
    unsigned char src[100];
    std::memcpy(src, s + 8, 92);
    // Until here byte 99 holds the text kind of the name, not text. It is read before the area is
    // cleared, and the limit of 91 below keeps it out of the name.
    int kind = s[99] == 2 ? 2 : 3;
    s[99] = 0;
    std::int32_t n = static_cast<std::int32_t>(strnlen(reinterpret_cast<char*>(src), 91));
    std::int32_t cap = 92;
    std::memset(s + 8, 0, 92);
    if (convert_text(conv, src, &n, s + 8, &cap, false, kind) < 0) return -1;
    unsigned char out[32];
    std::int32_t m = 8, cap8 = sizeof out;
    if (convert_text(conv, s + 100, &m, out, &cap8, false, 1) < 0) return -1;
    std::memcpy(s + 100, out, static_cast<size_t>(std::min(m, 8)));
    std::memcpy(src, s + 132, 92);
    n = static_cast<std::int32_t>(strnlen(reinterpret_cast<char*>(src), 92));
    std::memset(s + 132, 0, 92);
    cap = 92;
    if (convert_text(conv, src, &n, s + 132, &cap, false, s[130] == 2 ? 2 : 1) < 0) return -1;
    return 1;
}

}  // namespace

// Picks the path by state: a new-generation file definition is rewritten first, an untouched
// buffer without a work file means the first call on an old one, anything else continues. Only -1
// stores errno; other negative results, such as -3 for the level, pass through as they are.
int fill_summary(FfdFileBlock* b) {
    unsigned char* s = b->recordArea;
    std::memset(s, 0, kSummarySize);
    int r;
    if (b->definitionKind == 1 && b->newGeneration && b->workFileHandle == 0)
        r = FirstNew(b, s);
    else if (b->bufferFill == 0 && b->workFileHandle == 0)
        r = FirstOld(b, s);
    else
        r = Later(b, s);
    if (r == -1) store_errno(b);
    return r;
}

}  // namespace ffd
