// The six text converters between host code, Shift_JIS and the EUC form,
// with the codeconv text engine that each of them tries first.
//
// Every own-table walk writes through Out, which refuses to pass the
// destination's capacity (-1): callers size destinations for the largest
// result, and a text that would not fit is a failure, never an overrun.
#include <cstring>

#include "codeconv_state.h"
#include "formdesc/hostcode.h"
#include "tables.h"

namespace hostcode {
namespace {

// Writes forward from dst, with n as the count of bytes stored so far. After a refused write n
// still tells how much of dst was filled.
struct Out {
    unsigned char* dst;
    std::int32_t cap;
    std::int32_t n = 0;
    bool put(unsigned char b) {
        if (n >= cap) return false;
        dst[n++] = b;
        return true;
    }
    // The first byte may already be stored when the second one is refused, so a failed call can
    // leave half a character behind.
    bool put2(unsigned a, unsigned b) {
        return put(static_cast<unsigned char>(a)) && put(static_cast<unsigned char>(b));
    }
    // Copies up to the terminating zero, so a substitute is written at its full length and cannot
    // contain a zero byte.
    bool text(const char* s) {
        for (; *s; ++s)
            if (!put(static_cast<unsigned char>(*s))) return false;
        return true;
    }
};

// The gap from 0xA0 to 0xDF holds the half-width katakana 0xA1 to 0xDF, which are complete
// characters of one byte in Shift_JIS.
bool IsSjisLead(unsigned b) {
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

bool Empty(const char* s) {
    return !s || !*s;
}

// The two-byte substitute of a Shift_JIS target: it must begin with a
// Shift_JIS two-byte character.
bool SjisDoubleSubstitute(const char* s) {
    if (Empty(s)) return false;
    // The empty test above ensures that s[1] exists; for a string of one byte it is the
    // terminator, which fails the test for 0x40.
    unsigned a = static_cast<unsigned char>(s[0]), b = static_cast<unsigned char>(s[1]);
    return IsSjisLead(a) && b >= 0x40 && b <= 0xFC && b != 0x7F;
}

// The same value as for malformed input, so a caller cannot tell from the result which of the two
// happened.
constexpr int kNoRoom = -1;

// ---- codeconv text engine --------------------------------------------------

void Put32(unsigned char* p, std::uint32_t v) {
    // Copies the bytes in the machine's own order and needs no alignment of p.
    std::memcpy(p, &v, 4);
}

// Runs a text through codeconv in up to three stages: reshape the input in inBuf, convert, then
// trim or pack the result from outBuf into dst. Returns 4 if the engine byte asks for the own
// tables, a negative value on failure, and otherwise flags: 1 for a substituted character, 2 for a
// 0x30C0 code met in host text. Slots 1 and 2 read EUC, 3 and 5 read Shift_JIS, 4 and 6 read host
// code.
int cvt_text(const unsigned char* src, std::int32_t len, unsigned char* dst, std::int32_t cap,
             std::int32_t* written, int mode, int kind, const char* sub1, const char* sub2,
             int engine, int slot) {
    if (engine == kEngineOwnTables) return 4;
    std::intptr_t cd;
    void* blockHandle;
    unsigned char *inBuf, *outBuf;
    // Twice the length covers the largest growth in euc_expand, where each katakana byte gains a
    // prefix. The extra byte matters for the shift codes put around host text below: a text of 1
    // byte needs 1 + 2 = 3, which is 1 * 2 + 1.
    std::size_t inSize = static_cast<std::size_t>(len) * 2 + 1;
    std::size_t outSize = static_cast<std::size_t>(cap) * 2 + 1;
    int r =
        cc_open_slot(&cd, &blockHandle, slot, mode, sub1, sub2, &inBuf, inSize, &outBuf, outSize);
    if (r < 0) return r;
    bool prefixed = (kind & kTextPrefixed) != 0;
    int k = kind & 0x0F;
    const unsigned char* in = src;
    std::size_t inLeft = static_cast<std::size_t>(len);
    unsigned char* out = dst;
    std::size_t room = static_cast<std::size_t>(cap);
    bool viaOut = false;
    // The conversion works on the prefixed EUC form, so packed input is expanded first. Malformed
    // input already ends here with -1.
    if (!prefixed && (slot == 1 || slot == 2)) {
        std::int32_t n = 0;
        if (euc_expand(src, len, inBuf, len * 2, &n, k) != 0) return -1;
        in = inBuf;
        inLeft = static_cast<std::size_t>(n);
    }
    // Host output may begin with a shift code that the caller did not ask for. It is collected
    // aside with room for one byte more than cap, and the shift code is dropped after the loop.
    if (!prefixed && (slot == 2 || slot == 5)) {
        std::memset(outBuf, 0, outSize);
        out = outBuf;
        room = static_cast<std::size_t>(cap) + 1;
        viaOut = true;
    }
    // Pure two-byte host text carries no shift codes, so it is enclosed in 0x28 and 0x29 to put
    // the converter into its two-byte state. A text that begins with a zero byte goes in as it is.
    if ((slot == 4 || slot == 6) && k == kTextDouble && len > 0 && src[0] != 0) {
        inBuf[0] = 0x28;
        std::memcpy(inBuf + 1, src, static_cast<std::size_t>(len));
        inBuf[len + 1] = 0x29;
        in = inBuf;
        inLeft = static_cast<std::size_t>(len) + 2;
    }
    // The converter writes the prefixed EUC form, which can take twice the space of the packed
    // form: katakana 0xB1 arrives as 0x8E 0xB1. The final size is checked against cap after the
    // loop.
    if (slot == 3 || slot == 4) {
        std::memset(outBuf, 0, outSize);
        out = outBuf;
        room = static_cast<std::size_t>(cap) * 2;
        viaOut = true;
    }
    // Output is measured as the room used up, which works for dst and outBuf alike.
    const std::size_t roomStart = room;
    int flags = 0;
    CodeconvState::Slot& s = g_cc.slots[slot];
    // Each call takes as much input as it can and moves both pointers. After a character that it
    // cannot convert, the loop deals with that character itself and calls again for the rest.
    while (inLeft > 0) {
        const char* ip = reinterpret_cast<const char*>(in);
        char* op = reinterpret_cast<char*>(out);
        std::size_t before = inLeft;
        std::intptr_t rc = g_cc.convert(cd, &ip, &inLeft, &op, &room);
        in = reinterpret_cast<const unsigned char*>(ip);
        out = reinterpret_cast<unsigned char*>(op);
        if (rc == -1) {
            int e = g_cc.error();
            // Error 50 is the one that the steps below can handle; any other error ends the text.
            if (e != 50) {
                r = -1;
                break;
            }
            // Host code 0x30C0 gets its own treatment: flag 2 is raised, the value 2 is stored in
            // the slot's block and the ext call is made before converting goes on. If that call
            // fails, the results -4 and -3 also keep the collected output from being copied to
            // dst.
            if (inLeft >= 2 && in[0] == 0x30 && in[1] == 0xC0 && (slot == 4 || slot == 6)) {
                flags |= 2;
                Put32(s.block + 56, 2);
                if (g_cc.ext(cd, blockHandle) == -1) {
                    r = g_cc.error() == 12 ? -4 : -3;
                    break;
                }
                continue;
            }
            // Replacing a character takes a substitute, two input bytes to skip and two free
            // output bytes. If one of them is lacking, the text fails with -2.
            if (Empty(sub2) || inLeft < 2 || room < 2) {
                r = -2;
                break;
            }
            // A supplementary EUC character has three bytes. Stepping over 0x8F here lets the
            // common step of two below finish it: for 0x8F 0xB0 0xA1 that step skips 0xB0 0xA1.
            // Without this, 0xA1 would be read as the start of the next character.
            if (slot == 1 && in[0] == 0x8F) {
                if (inLeft < 3) {
                    r = -2;
                    break;
                }
                ++in;
                --inLeft;
            }
            *out++ = static_cast<unsigned char>(sub2[0]);
            *out++ = static_cast<unsigned char>(sub2[1]);
            // The converter did not write these two bytes, so the room must be reduced by hand to
            // keep the count after the loop right.
            room -= 2;
            in += 2;
            inLeft -= 2;
            flags |= 1;
            continue;
        }
        // On the way to host code a positive result counts as a substitution made by the
        // converter. It is accepted only if the caller supplied a single-byte substitute.
        if (rc >= 1 && (slot == 2 || slot == 5)) {
            if (Empty(sub1)) {
                r = -2;
                break;
            }
            flags |= 1;
        }
        if (inLeft == before) {  // no progress: the library would spin
            r = -1;
            break;
        }
    }
    // Also set after a failure, so the caller learns how much was converted before the stop.
    std::int32_t n = static_cast<std::int32_t>(roomStart - room);
    // After -1 or -2 from the loop the part converted so far is still delivered; after -3 or -4 a
    // collected output is not.
    if (r != -3 && r != -4 && viaOut) {
        if (slot == 2 || slot == 5) {
            const unsigned char* from = outBuf;
            // Single-byte and two-byte texts are delivered without shift codes. An output of 0x28
            // 0xB0 0xA1 is copied from its second byte, and n drops from 3 to 2. Mixed text keeps
            // the byte, since its reader needs it.
            if (n > 0 && (from[0] == 0x28 || from[0] == 0x29) && k != kTextMixed) {
                ++from;
                --n;
            }
            // Must come after the strip: cap + 1 collected bytes are acceptable if the first was a
            // shift code.
            if (n > cap) return -1;
            std::memcpy(dst, from, static_cast<std::size_t>(n));
        } else if (!prefixed) {
            // Brings the prefixed output into the packed form; euc_pack itself checks the result
            // against cap.
            std::int32_t packed = 0;
            if (euc_pack(outBuf, n, dst, cap, &packed, k) != 0) return -1;
            n = packed;
        } else {
            // Up to twice cap bytes may have been collected, so the size has to be tested before
            // the copy.
            if (n > cap) return -1;
            std::memcpy(dst, outBuf, static_cast<std::size_t>(n));
        }
    }
    *written = n;
    if (r < 0) return r;
    if (n > cap) return -1;
    return flags;
}

// The frame every converter shares: codeconv (by the engine byte), then the
// own tables.
template <class Own>
int Frame(const unsigned char* src, std::int32_t len, unsigned char* dst, std::int32_t cap,
          std::int32_t* written, int mode, int kind, const char* sub1, const char* sub2, int engine,
          int slot, Own own) {
    // The count goes into a local first, so a codeconv attempt that is given up does not show in
    // the caller's count.
    std::int32_t n = 0;
    int r = cvt_text(src, len, dst, cap, &n, mode, kind, sub1, sub2, engine, slot);
    // With engine 0 a failed codeconv attempt is not final: the own tables convert the whole text
    // again. With other engine values codeconv's result stands, failures included, unless it is 4.
    if (engine == 0) {
        if (r >= 0 && r != 4) {
            *written = n;
            return r;
        }
    } else if (r != 4) {
        *written = n;
        return r;
    }
    // Starts again at the beginning of dst and overwrites whatever a failed codeconv attempt left
    // there.
    Out o{dst, cap};
    *written = 0;
    int flags = 0;
    int rr = own(o, flags);
    *written = o.n;
    // Flags are reported for a completed text only; after a failure the negative code replaces
    // them, while the count still covers the bytes written.
    return rr < 0 ? rr : flags;
}

// Host two-byte pair value; false for a short text.
bool Pair(const unsigned char* src, std::int32_t len, std::int32_t i, unsigned* a, unsigned* b) {
    // A text of 3 bytes has no pair at i = 2, because 2 + 1 is not below 3.
    if (i + 1 >= len) return false;
    *a = src[i];
    *b = src[i + 1];
    return true;
}

}  // namespace

// ---- host -> Shift_JIS -----------------------------------------------------

}  // namespace hostcode

using namespace hostcode;

// Walks the host text with one state, dbMode, which the shift codes 0x28 and 0x29 switch in mixed
// text. Single bytes go through the EBCDIC table of the mode, two-byte codes through
// kvftosjis_pair. The shift codes themselves are not written, since Shift_JIS tells the two sorts
// apart by the lead byte.
int ebkvftosjis(const unsigned char* src, std::int32_t len, unsigned char* dst, std::int32_t cap,
                std::int32_t* written, std::uint16_t mode, std::uint8_t kind, const char* sub1,
                const char* sub2, std::uint8_t engine) {
    return Frame(src, len, dst, cap, written, mode, kind, sub1, sub2, engine, 6,
                 [&](Out& o, int& flags) -> int {
                     // The low four bits choose single, two-byte or mixed text; the prefix bit has
                     // no effect on this walk.
                     int k = kind & 0x0F;
                     if (k < 1 || k > 3) return -1;
                     // Null for an unknown mode. That becomes a failure only when a single byte
                     // has to be converted, so pure two-byte text passes with any mode.
                     const unsigned char* table = ebcdic_to_pc(mode);
                     bool dbMode = false;
                     for (std::int32_t i = 0; i < len;) {
                         unsigned b = src[i];
                         // Tested only where a character begins. A 0x28 or 0x29 as the second byte
                         // of a pair is consumed with its pair and does not switch the state.
                         if (k == kTextMixed && (b == 0x28 || b == 0x29)) {
                             dbMode = b == 0x28;
                             ++i;
                             continue;
                         }
                         bool single = k == kTextSingle || (k == kTextMixed && !dbMode);
                         // A zero byte within two-byte text stands alone and is copied as one
                         // byte, so the next pair starts right after it.
                         if (!single && b == 0) {
                             if (!o.put(0)) return kNoRoom;
                             ++i;
                             continue;
                         }
                         if (single) {
                             if (!table) return -1;
                             unsigned char pc = table[b];
                             if (pc == 0xFF) {
                                 // A substitute that begins with a lead byte is refused, since a
                                 // reader of the result would take it for a two-byte character.
                                 if (Empty(sub1) || IsSjisLead(static_cast<unsigned char>(*sub1)))
                                     return -2;
                                 if (!o.text(sub1)) return kNoRoom;
                                 flags |= 1;
                             } else if (!o.put(pc)) {
                                 return kNoRoom;
                             }
                             ++i;
                             continue;
                         }
                         unsigned a, c;
                         if (!Pair(src, len, i, &a, &c)) return -1;
                         i += 2;
                         // These two codes leave nothing in the output; flag 2 tells the caller
                         // that they occurred.
                         if (a == 0x30 && (c == 0xC0 || c == 0xC1)) {
                             flags |= 2;
                             continue;
                         }
                         unsigned char pair[2] = {static_cast<unsigned char>(a),
                                                  static_cast<unsigned char>(c)};
                         unsigned char sj[2];
                         int r = kvftosjis_pair(pair, sj);
                         if (r < 0) return -1;
                         // A result of 1 means that the pair has no Shift_JIS counterpart, so the
                         // two-byte substitute is used. A negative result ends the text instead.
                         if (r == 1) {
                             if (!SjisDoubleSubstitute(sub2)) return -2;
                             if (!o.text(sub2)) return kNoRoom;
                             flags |= 1;
                         } else if (!o.put2(sj[0], sj[1])) {
                             return kNoRoom;
                         }
                     }
                     return 0;
                 });
}

namespace hostcode {

// ---- Shift_JIS -> host -----------------------------------------------------

int sjistokvf(const unsigned char* src, std::int32_t len, unsigned char* dst, std::int32_t cap,
              std::int32_t* written, std::uint16_t mode, std::uint8_t kind, const char* sub1,
              const char* sub2, std::uint8_t engine) {
    // Shift_JIS marks two-byte characters by their lead byte, host text by shift codes. For mixed
    // text this walk therefore inserts 0x28 and 0x29 wherever the width changes; the pure kinds
    // get none.
    return Frame(src, len, dst, cap, written, mode, kind, sub1, sub2, engine, 5,
                 [&](Out& o, int& flags) -> int {
                     int k = kind & 0x0F;
                     if (k < 1 || k > 3) return -1;
                     const unsigned char* table = pc_to_ebcdic(mode);
                     // Converts one byte. A lead byte fails with -1, as does a mode without a
                     // table.
                     auto single = [&](unsigned b) -> int {
                         if (IsSjisLead(b) || !table) return -1;
                         unsigned char e = table[b];
                         if (e == 0xFF) {
                             if (Empty(sub1)) return -2;
                             // Written as it stands, without a table lookup, so the caller must
                             // pass it in host code.
                             if (!o.text(sub1)) return kNoRoom;
                             flags |= 1;
                             return 0;
                         }
                         return o.put(e) ? 0 : kNoRoom;
                     };
                     // Gets i by value, so the loop has to step over the two bytes itself. The
                     // code is stored high byte first.
                     auto pair = [&](std::int32_t i) -> int {
                         if (i + 1 >= len) return -1;
                         std::uint16_t v;
                         if (sjistokvf_pair(src + i, &v) < 0) return -1;
                         return o.put2(v >> 8, v & 0xFF) ? 0 : kNoRoom;
                     };
                     bool dbMode = false;
                     for (std::int32_t i = 0; i < len;) {
                         unsigned b = src[i];
                         int r;
                         if (k == kTextSingle) {
                             r = single(b);
                             ++i;
                         } else if (k == kTextDouble) {
                             if (b == 0) {
                                 r = o.put(0) ? 0 : kNoRoom;
                                 ++i;
                             } else {
                                 r = pair(i);
                                 i += 2;
                             }
                         } else if (IsSjisLead(b)) {
                             // The shift code is written only at a change of width. The source
                             // 0x41 0x88 0x9F 0x42 becomes one EBCDIC byte, 0x28, two bytes of
                             // host code, 0x29 and one EBCDIC byte: 4 bytes grow to 6, which the
                             // destination must allow for.
                             if (!dbMode && !o.put(0x28)) return kNoRoom;
                             dbMode = true;
                             r = pair(i);
                             i += 2;
                         } else {
                             if (dbMode && !o.put(0x29)) return kNoRoom;
                             dbMode = false;
                             r = single(b);
                             ++i;
                         }
                         if (r < 0) return r;
                     }
                     // Closes a text that ends in two-byte characters, so that whatever is
                     // appended to it starts in the single-byte state.
                     if (dbMode && !o.put(0x29)) return kNoRoom;
                     return 0;
                 });
}

// ---- host -> EUC form ------------------------------------------------------

int kvftoeuc(const unsigned char* src, std::int32_t len, unsigned char* dst, std::int32_t cap,
             std::int32_t* written, std::uint16_t mode, std::uint8_t kind, const char* sub1,
             const char* sub2, std::uint8_t engine) {
    // Produces either EUC form. The prefixed form puts 0x8E before katakana and 0x8F before
    // supplementary codes; the packed form omits both and marks a supplementary code by a second
    // byte below 0x80.
    return Frame(
        src, len, dst, cap, written, mode, kind, sub1, sub2, engine, 4,
        [&](Out& o, int& flags) -> int {
            int k = kind & 0x0F;
            bool prefixed = (kind & kTextPrefixed) != 0;
            // Mixed text needs the prefixes: without 0x8E, a katakana byte such as 0xB1 could not
            // be told from the first byte of a two-byte code.
            if (k < 1 || k > 3 || (k == kTextMixed && !prefixed)) return -1;
            const unsigned char* table = ebcdic_to_pc(mode);
            bool dbMode = false;
            for (std::int32_t i = 0; i < len;) {
                unsigned b = src[i];
                if (k == kTextMixed && (b == 0x28 || b == 0x29)) {
                    dbMode = b == 0x28;
                    ++i;
                    continue;
                }
                bool single = k == kTextSingle || (k == kTextMixed && !dbMode);
                if (single) {
                    if (!table) return -1;
                    unsigned char pc = table[b];
                    ++i;
                    if (pc == 0xFF) {
                        if (Empty(sub1)) return -2;
                        // Only pure single-byte text refuses a lead byte here; mixed text takes
                        // the substitute as given.
                        if (k == kTextSingle && IsSjisLead(static_cast<unsigned char>(*sub1)))
                            return -2;
                        if (!o.text(sub1)) return kNoRoom;
                        flags |= 1;
                        continue;
                    }
                    // Half-width katakana takes two bytes in the prefixed form: 0xB1 is written as
                    // 0x8E 0xB1.
                    if (prefixed && pc >= 0xA1 && pc <= 0xDF && !o.put(0x8E)) return kNoRoom;
                    if (!o.put(pc)) return kNoRoom;
                    continue;
                }
                if (b == 0) {
                    if (!o.put(0)) return kNoRoom;
                    ++i;
                    continue;
                }
                unsigned a, c;
                if (!Pair(src, len, i, &a, &c)) return -1;
                i += 2;
                if (a == 0x30 && (c == 0xC0 || c == 0xC1)) {
                    flags |= 2;
                    continue;
                }
                // The host's two-byte space has to be replaced before the range test, which would
                // reject its second byte 0x40.
                if (a == 0x40 && c == 0x40) a = c = 0xA1;
                if (a < 0x41 || a > 0xFE || c < 0xA1 || c > 0xFE) return -1;
                std::uint16_t host = static_cast<std::uint16_t>(a << 8 | c), euc = 0;
                bool supp = false, none = false;
                // The exceptions must be asked first, because their codes also fall into the
                // ranges below. Host 0x76A7 is 0xA2CC by the table, whereas the arithmetic would
                // make it 0xF7A7.
                if (!host_to_euc_table(host, &euc, &supp)) {
                    // Moves the first bytes 0x41 to 0x75 to the supplementary rows 0xA1 to 0xD5.
                    if (a >= 0x41 && a <= 0x75) {
                        euc = static_cast<std::uint16_t>((a + 0x60) << 8 | c);
                        supp = true;
                    } else if (a >= 0x76 && a <= 0x78) {
                        // First bytes 0x76 to 0x78 become 0xF7 to 0xF9 of the main set, so supp
                        // stays false.
                        euc = static_cast<std::uint16_t>((a + 0x81) << 8 | c);
                    } else if (a >= 0x79 && a <= 0xA0) {
                        // Continues the supplementary rows where the first range stopped: 0x79
                        // becomes 0xD6 and 0xA0 becomes 0xFD.
                        euc = static_cast<std::uint16_t>((a + 0x5D) << 8 | c);
                        supp = true;
                    } else if (a == 0xF8) {
                        // The last supplementary row, 0xFE, comes from host row 0xF8.
                        euc = static_cast<std::uint16_t>(0xFE << 8 | c);
                        supp = true;
                    } else if (a == 0xF7 || a == 0xF9) {
                        // Host rows 0xF7 and 0xF9 have no EUC code here. The values 0xF7 to 0xF9
                        // are already taken by host rows 0x76 to 0x78, so passing these through
                        // would make two host codes share one EUC code.
                        none = true;
                    } else {
                        euc = host;
                    }
                }
                if (none) {
                    flags |= 1;
                    if (Empty(sub2)) return -2;
                    const unsigned char* s = reinterpret_cast<const unsigned char*>(sub2);
                    if (prefixed) {
                        // A supplementary substitute brings its own 0x8F. It is written at once
                        // and skipped, so that the test below sees the two code bytes in both
                        // cases.
                        if (s[0] == 0x8F) {
                            if (!o.put(0x8F)) return kNoRoom;
                            ++s;
                        }
                        // The first byte is tested before the second is read, so a string that
                        // ends early is rejected at its terminator.
                        if (s[0] < 0xA1 || s[0] > 0xFE || s[1] < 0xA1 || s[1] > 0xFE) return -2;
                    } else if (!((s[0] >= 0x21 && s[0] <= 0x7E) ||
                                 (s[0] >= 0xA1 && s[0] <= 0xFE)) ||
                               s[1] < 0xA1 || s[1] > 0xFE) {
                        return -2;
                    }
                    if (!o.text(reinterpret_cast<const char*>(s))) return kNoRoom;
                    continue;
                }
                unsigned e1 = euc >> 8, e2 = euc & 0xFF;
                // Host 0x41A1 has the supplementary code 0xA1A1. The prefixed form writes it as
                // 0x8F 0xA1 0xA1, the packed form as 0xA1 0x21, with the high bit of the second
                // byte cleared as the mark.
                if (supp) {
                    if (prefixed) {
                        if (!o.put(0x8F) || !o.put2(e1, e2)) return kNoRoom;
                    } else if (!o.put2(e1, e2 & 0x7F)) {
                        return kNoRoom;
                    }
                } else if (!o.put2(e1, e2)) {
                    return kNoRoom;
                }
            }
            return 0;
        });
}

// ---- EUC form -> host ------------------------------------------------------

namespace {

// The inverse of the arithmetic in kvftoeuc: a change to a range in one of them must be made in
// the other too. The exceptions again come first, so 0xA2CC gives 0x76A7.
std::uint16_t EucToHost(std::uint16_t code, bool supp) {
    std::uint16_t host;
    if (euc_to_host_table(code, supp, &host)) return host;
    unsigned r = code >> 8, c = code & 0xFF;
    if (!supp) {
        if (code == 0xA1A1) return 0x4040;
        if (r >= 0xF7 && r <= 0xF9) return static_cast<std::uint16_t>((r - 0x81) << 8 | c);
        return code;
    }
    // The supplementary rows split between 0xD5 and 0xD6, since host rows go from 0x75 to 0x79
    // there; rows 0x76 to 0x78 belong to the main set.
    if (r >= 0xA1 && r <= 0xD5) return static_cast<std::uint16_t>((r - 0x60) << 8 | c);
    if (r >= 0xD6 && r <= 0xFD) return static_cast<std::uint16_t>((r - 0x5D) << 8 | c);
    if (r == 0xFE) return static_cast<std::uint16_t>(0xF8 << 8 | c);
    return code;
}

// Reads one two-byte EUC code at i (prefixed: 0x8F introduces a
// supplementary code; packed: a second byte 0x21-0x7E marks one). Advances i.
bool EucCode(const unsigned char* src, std::int32_t len, std::int32_t& i, bool prefixed,
             std::uint16_t* code, bool* supp) {
    *supp = false;
    // The caller must pass an i below len, as this byte is read without a test. On failure i stays
    // where it was.
    if (prefixed && src[i] == 0x8F) {
        if (i + 2 >= len) return false;
        unsigned a = src[i + 1], b = src[i + 2];
        if (a < 0xA1 || a > 0xFE || b < 0xA1 || b > 0xFE) return false;
        *code = static_cast<std::uint16_t>(a << 8 | b);
        *supp = true;
        i += 3;
        return true;
    }
    if (i + 1 >= len) return false;
    unsigned a = src[i], b = src[i + 1];
    if (a < 0xA1 || a > 0xFE) return false;
    // Sets the high bit again, so both forms yield the same code: packed 0xA1 0x21 and prefixed
    // 0x8F 0xA1 0xA1 both give 0xA1A1 with the supplementary mark.
    if (!prefixed && b >= 0x21 && b <= 0x7E) {
        *code = static_cast<std::uint16_t>(a << 8 | (b | 0x80));
        *supp = true;
    } else if (b >= 0xA1 && b <= 0xFE) {
        *code = static_cast<std::uint16_t>(a << 8 | b);
    } else {
        return false;
    }
    i += 2;
    return true;
}

}  // namespace

// Reads either EUC form and writes host text. EucCode reads a two-byte code and EucToHost
// translates it; single bytes go through the PC to EBCDIC table. As in sjistokvf, mixed output
// gets shift codes at each change of width.
int euctokvf(const unsigned char* src, std::int32_t len, unsigned char* dst, std::int32_t cap,
             std::int32_t* written, std::uint16_t mode, std::uint8_t kind, const char* sub1,
             const char* sub2, std::uint8_t engine) {
    return Frame(src, len, dst, cap, written, mode, kind, sub1, sub2, engine, 2,
                 [&](Out& o, int& flags) -> int {
                     int k = kind & 0x0F;
                     bool prefixed = (kind & kTextPrefixed) != 0;
                     if (k < 1 || k > 3 || (k == kTextMixed && !prefixed)) return -1;
                     const unsigned char* table = pc_to_ebcdic(mode);
                     auto single = [&](unsigned b) -> int {
                         if ((b >= 0x80 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC) || !table)
                             return -1;
                         unsigned char e = table[b];
                         if (e == 0xFF) {
                             if (Empty(sub1)) return -2;
                             if (!o.text(sub1)) return kNoRoom;
                             flags |= 1;
                             return 0;
                         }
                         return o.put(e) ? 0 : kNoRoom;
                     };
                     // Takes i by reference, because EucCode moves on by two or three bytes
                     // depending on the prefix.
                     auto dbl = [&](std::int32_t& i) -> int {
                         std::uint16_t code;
                         bool supp;
                         if (!EucCode(src, len, i, prefixed, &code, &supp)) return -1;
                         std::uint16_t h = EucToHost(code, supp);
                         return o.put2(h >> 8, h & 0xFF) ? 0 : kNoRoom;
                     };
                     bool dbMode = false;
                     for (std::int32_t i = 0; i < len;) {
                         unsigned b = src[i];
                         int r;
                         if (k == kTextSingle) {
                             // Drops the katakana prefix and converts the byte after it. A 0x8E at
                             // the very end has no partner; it stays in b and single() rejects it.
                             if (b == 0x8E && i + 1 < len) b = src[++i];
                             r = single(b);
                             ++i;
                         } else if (k == kTextDouble) {
                             if (b == 0) {
                                 r = o.put(0) ? 0 : kNoRoom;
                                 ++i;
                             } else {
                                 r = dbl(i);
                             }
                         } else if (b < 0xA1 && b != 0x8F) {
                             // Bytes below 0xA1 are single here, including the prefix 0x8E. Only
                             // 0x8F is excepted, as it opens a supplementary two-byte code.
                             if (dbMode && !o.put(0x29)) return kNoRoom;
                             dbMode = false;
                             if (b == 0x8E && i + 1 < len) b = src[++i];
                             r = single(b);
                             ++i;
                         } else {
                             if (!dbMode && !o.put(0x28)) return kNoRoom;
                             dbMode = true;
                             r = dbl(i);
                         }
                         if (r < 0) return r;
                     }
                     // Returns a text that ends in two-byte characters to the single-byte state.
                     if (dbMode && !o.put(0x29)) return kNoRoom;
                     return 0;
                 });
}

// ---- Shift_JIS -> EUC form -------------------------------------------------

int sjistoeuc(const unsigned char* src, std::int32_t len, unsigned char* dst, std::int32_t cap,
              std::int32_t* written, std::uint16_t mode, std::uint8_t kind, const char* sub1,
              const char* sub2, std::uint8_t engine) {
    // This walk uses neither the mode nor the substitutes: single bytes keep their value and a
    // pair that cannot be converted ends the text with -1. The mode and the substitutes serve the
    // codeconv attempt alone, and so the flags stay 0 here.
    return Frame(src, len, dst, cap, written, mode, kind, sub1, sub2, engine, 3,
                 [&](Out& o, int&) -> int {
                     int k = kind & 0x0F;
                     bool prefixed = (kind & kTextPrefixed) != 0;
                     if (k < 1 || k > 3 || (k == kTextMixed && !prefixed)) return -1;
                     auto pair = [&](std::int32_t i) -> int {
                         if (i + 1 >= len) return -1;
                         std::uint16_t v;
                         if (sjistoeuc_pair(src + i, &v) < 0) return -1;
                         unsigned a = v >> 8, b = v & 0xFF;
                         // sjistoeuc_pair delivers the packed form, where a second byte from 0x21
                         // to 0x7E marks a supplementary code. For prefixed output the mark
                         // becomes a leading 0x8F and the high bit is set again.
                         if (a >= 0xA1 && a <= 0xFE && b >= 0x21 && b <= 0x7E && prefixed) {
                             if (!o.put(0x8F) || !o.put2(a, b | 0x80)) return kNoRoom;
                             return 0;
                         }
                         return o.put2(a, b) ? 0 : kNoRoom;
                     };
                     for (std::int32_t i = 0; i < len;) {
                         unsigned b = src[i];
                         int r = 0;
                         if (k == kTextSingle) {
                             if (IsSjisLead(b)) return -1;
                             if (prefixed && b >= 0xA1 && b <= 0xDF && !o.put(0x8E)) return kNoRoom;
                             if (!o.put(static_cast<unsigned char>(b))) return kNoRoom;
                             ++i;
                         } else if (k == kTextDouble) {
                             if (b == 0) {
                                 if (!o.put(0)) return kNoRoom;
                                 ++i;
                             } else {
                                 r = pair(i);
                                 i += 2;
                             }
                         } else if (b >= 0xA1 && b <= 0xDF) {
                             // Katakana must be sorted out before the test for 0x80 below, which
                             // would otherwise take it for the first byte of a pair. Mixed text
                             // implies the prefixed form, so 0x8E is written without a further
                             // test.
                             if (!o.put2(0x8E, b)) return kNoRoom;
                             ++i;
                         } else if (b >= 0x80) {
                             r = pair(i);
                             i += 2;
                         } else {
                             if (!o.put(static_cast<unsigned char>(b))) return kNoRoom;
                             ++i;
                         }
                         if (r < 0) return r;
                     }
                     return 0;
                 });
}

// ---- EUC form -> Shift_JIS -------------------------------------------------

int euctosjis(const unsigned char* src, std::int32_t len, unsigned char* dst, std::int32_t cap,
              std::int32_t* written, std::uint16_t mode, std::uint8_t kind, const char* sub1,
              const char* sub2, std::uint8_t engine) {
    // The prefixes are removed on the way, since Shift_JIS writes katakana as one byte and tells
    // pairs by their lead byte. This walk needs no EBCDIC table and uses only the two-byte
    // substitute.
    return Frame(src, len, dst, cap, written, mode, kind, sub1, sub2, engine, 1,
                 [&](Out& o, int& flags) -> int {
                     int k = kind & 0x0F;
                     bool prefixed = (kind & kTextPrefixed) != 0;
                     if (k < 1 || k > 3 || (k == kTextMixed && !prefixed)) return -1;
                     auto code = [&](std::uint16_t c, bool supp) -> int {
                         unsigned char sj[2];
                         // The second argument tells the two code sets apart, as the same two
                         // bytes can be a different character in each.
                         int r = euctosjis_pair(c, supp ? 2 : 1, sj);
                         if (r < 0) return -1;
                         if (r == 1) {
                             if (!SjisDoubleSubstitute(sub2)) return -2;
                             if (!o.text(sub2)) return kNoRoom;
                             flags |= 1;
                             return 0;
                         }
                         return o.put2(sj[0], sj[1]) ? 0 : kNoRoom;
                     };
                     for (std::int32_t i = 0; i < len;) {
                         unsigned b = src[i];
                         int r = 0;
                         if (k == kTextSingle) {
                             // In the prefixed form the byte after 0x8E is the character. A 0x8E
                             // at the end of the text stays in b and fails the lead byte test.
                             if (prefixed && b == 0x8E && i + 1 < len) b = src[++i];
                             if (IsSjisLead(b)) return -1;
                             if (!o.put(static_cast<unsigned char>(b))) return kNoRoom;
                             ++i;
                         } else if (k == kTextDouble && b == 0) {
                             if (!o.put(0)) return kNoRoom;
                             ++i;
                         } else if (k == kTextMixed && b < 0x7F) {
                             if (!o.put(static_cast<unsigned char>(b))) return kNoRoom;
                             ++i;
                         } else if (k == kTextMixed && b == 0x8E) {
                             if (i + 1 >= len) return -1;
                             if (!o.put(src[i + 1])) return kNoRoom;
                             i += 2;
                         } else {
                             std::uint16_t c;
                             bool supp;
                             // EucCode moves i past the code, so this branch has no step of its
                             // own.
                             if (!EucCode(src, len, i, prefixed || k == kTextMixed, &c, &supp))
                                 return -1;
                             r = code(c, supp);
                         }
                         if (r < 0) return r;
                     }
                     return 0;
                 });
}

// ---- packed <-> prefixed EUC form ------------------------------------------

int euc_expand(const unsigned char* src, std::int32_t len, unsigned char* dst, std::int32_t cap,
               std::int32_t* written, int kind) {
    // Puts in the prefixes that the packed form lacks. The output can be longer than the input, up
    // to double for katakana, so the two buffers must not overlap. The count stays 0 unless the
    // whole text was converted.
    Out o{dst, cap};
    *written = 0;
    kind &= 0x0F;
    for (std::int32_t i = 0; i < len;) {
        unsigned b = src[i];
        if (kind == kTextSingle) {
            if (b >= 0xA1 && b <= 0xDF && !o.put(0x8E)) return -1;
            if (!o.put(static_cast<unsigned char>(b))) return -1;
            ++i;
        } else if (kind == kTextDouble) {
            if (i + 1 >= len) return -1;
            unsigned c = src[i + 1];
            if (b == 0) {
                // A zero first byte makes the whole pair zero, whatever its second byte was.
                // Unlike the converters above, this walk takes two bytes for it.
                if (!o.put2(0, 0)) return -1;
            } else if (b >= 0xA1 && b <= 0xFE && c >= 0x21 && c <= 0x7E) {
                // A second byte below 0x80 marks a supplementary code: 0xA1 0x21 becomes 0x8F 0xA1
                // 0xA1.
                if (!o.put(0x8F) || !o.put2(b, c | 0x80)) return -1;
            } else if (b >= 0xA1 && b <= 0xFE && c >= 0xA1 && c <= 0xFE) {
                if (!o.put2(b, c)) return -1;
            } else {
                return -1;
            }
            i += 2;
        } else if (kind == kTextMixed) {
            // Mixed text has no packed form, so it passes unchanged.
            if (!o.put(static_cast<unsigned char>(b))) return -1;
            ++i;
        } else {
            return -1;
        }
    }
    *written = o.n;
    return 0;
}

int euc_pack(const unsigned char* src, std::int32_t len, unsigned char* dst, std::int32_t cap,
             std::int32_t* written, int kind) {
    // Undoes euc_expand by removing the prefixes, so the result is at most as long as the input.
    // As there, the count is set only after the whole text went through.
    Out o{dst, cap};
    *written = 0;
    kind &= 0x0F;
    for (std::int32_t i = 0; i < len;) {
        unsigned b = src[i];
        if (kind == kTextSingle) {
            if (b == 0x8E) {
                if (i + 1 >= len) return -1;
                b = src[++i];
            } else if (b >= 0xA1 && b <= 0xDF) {
                // In the prefixed form katakana must follow 0x8E, so a bare one means that the
                // input is not in that form.
                return -1;
            }
            if (!o.put(static_cast<unsigned char>(b))) return -1;
            ++i;
        } else if (kind == kTextDouble) {
            bool supp = false;
            if (b == 0x8F) {
                supp = true;
                ++i;
            }
            // Tested after the step over 0x8F, so it covers the two code bytes in both cases.
            if (i + 1 >= len) return -1;
            unsigned a = src[i], c = src[i + 1];
            if (a == 0) {
                if (!o.put2(0, c)) return -1;
            } else {
                if (a < 0xA1 || a > 0xFE || c < 0xA1 || c > 0xFE) return -1;
                // The lost prefix lives on as a cleared high bit in the second byte: 0x8F 0xA1
                // 0xA1 is stored as 0xA1 0x21.
                if (!o.put2(a, supp ? (c & 0x7F) : c)) return -1;
            }
            i += 2;
        } else if (kind == kTextMixed) {
            if (!o.put(static_cast<unsigned char>(b))) return -1;
            ++i;
        } else {
            return -1;
        }
    }
    *written = o.n;
    return 0;
}

}  // namespace hostcode
