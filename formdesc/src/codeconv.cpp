// The codeconv layer and the character conversions of the host code.
//
// codeconv takes the target code set first: iconv_open("sjis", "U90") opens
// a conversion from the EUC form to Shift_JIS. Each of the seven slots keeps
// its descriptor, a 160-byte parameter block (moveable global memory, handed
// to codeconv by its handle) and the mode it was opened with. Parameter
// block fields: 44 the single-byte substitute, 45 the value 2, 52 (32-bit) 1
// when a substitute is set else 3, 56 (32-bit) 3 (2 after the recovery of
// the control pair 0x30 0xC0 in the text engine).
#include <cstring>
#include <string>

#include "codeconv_state.h"
#include "convcodes/jiscodes.h"
#include "formdesc/hostcode.h"
#include "platform/globalmem.h"
#include "platform/module.h"
#include "platform/registry.h"
#include "tables.h"

namespace hostcode {

// Converts single characters between the host code, JIS, Shift_JIS and EUC, and keeps the
// process-wide link to codeconv. A codeconv conversion starts in cc_open_slot, which loads the
// library on demand, sizes the shared buffers and opens or reuses a slot; the caller then converts
// with the descriptor it got. The own conversions need none of this: they work by arithmetic on
// row and cell plus an exception table. The link's state sits in g_cc without a lock, and
// miconv_relase ends the use of the descriptors and buffers handed out before.
CodeconvState g_cc;

namespace {

constexpr const char* kKeyPath = "SOFTWARE\\Vantrel\\TRANZO\\Tranzo";

// Returns at once when the library is in place or an earlier load failed. miconv_relase clears
// loaded but not enabled, so a failure lasts for the process while a released library is loaded
// again at the next need.
bool LoadCodeconv() {
    if (g_cc.loaded) return true;
    if (!g_cc.enabled) return false;
    bool ok = false;
    plat::RegKey key;
    std::string folder;
    if (plat::reg_open_key(plat::RegRoot::LocalMachine, kKeyPath, plat::RegAccess::Read, key) ==
            plat::kRegSuccess &&
        plat::reg_get_string(key, "insdir", folder) == plat::kRegSuccess && !folder.empty() &&
        folder.size() <= 256) {
        // The value ends with its separator: the file name is appended as it is.
        g_cc.library = plat::load_module(folder + "codeconv.DLL");
        if (g_cc.library) {
            auto* m = g_cc.library;
            g_cc.open = reinterpret_cast<CodeconvOpen>(plat::module_symbol(m, "iconv_open"));
            g_cc.ext = reinterpret_cast<CodeconvExt>(plat::module_symbol(m, "iconv_ext"));
            g_cc.convert = reinterpret_cast<CodeconvConvert>(plat::module_symbol(m, "iconv"));
            g_cc.error = reinterpret_cast<CodeconvError>(plat::module_symbol(m, "iconv_error"));
            g_cc.close = reinterpret_cast<CodeconvClose>(plat::module_symbol(m, "iconv_close"));
            // cc_open_slot calls these pointers without a null test, so one missing symbol counts
            // as a failed load.
            ok = g_cc.open && g_cc.ext && g_cc.convert && g_cc.error && g_cc.close;
            if (!ok) {
                plat::free_module(g_cc.library);
                g_cc.library = nullptr;
            }
        }
    }
    if (!ok) {
        g_cc.enabled = false;  // never tried again in this process
        g_cc.open = nullptr;
        g_cc.ext = nullptr;
        g_cc.convert = nullptr;
        g_cc.error = nullptr;
        g_cc.close = nullptr;
        return false;
    }
    g_cc.loaded = true;
    return true;
}

void FreeBuffer(CodeconvState::Buffer& b) {
    if (b.handle) {
        plat::global_unlock(b.handle);
        plat::global_free(b.handle);
    }
    b = {};
}

// The old block goes before the new one is requested: its contents are lost, pointers into it end,
// and a failure leaves the buffer empty with size 0.
bool AllocBuffer(CodeconvState::Buffer& b, std::size_t size) {
    FreeBuffer(b);
    plat::HGlobal h = plat::global_alloc(plat::kGmemMoveable | plat::kGmemZeroInit, size);
    if (!h) return false;
    b.handle = h;
    b.data = static_cast<unsigned char*>(plat::global_lock(h));
    b.size = size;
    return true;
}

const char* HostSet(int mode) {
    return mode == 1 ? "kvfkana" : "kvfascii";
}

// The names of slots 1, 3 and 7 do not depend on the mode, which is why cc_open_slot may reuse
// those slots whatever the mode. Slot 6 with mode 1, for example, converts from kvfkana to sjis.
void SlotNames(int slot, int mode, const char** to, const char** from) {
    switch (slot) {
        case 1:
            *to = "sjis";
            *from = "U90";
            break;
        case 2:
            *to = HostSet(mode);
            *from = "U90";
            break;
        case 3:
            *to = "U90";
            *from = "sjis";
            break;
        case 4:
            *to = "U90";
            *from = HostSet(mode);
            break;
        case 5:
            *to = HostSet(mode);
            *from = "sjis";
            break;
        case 6:
            *to = "sjis";
            *from = HostSet(mode);
            break;
        default:
            *to = "jiskana8";
            *from = "kvfkana";
            break;
    }
}

void Put32(unsigned char* p, std::uint32_t v) {
    std::memcpy(p, &v, 4);
}

// Only slots 2 and 5, whose target is the host code, take a substitute, and only its first byte.
// It can differ from call to call, so the fields are set on reuse too.
void SetBlockFields(CodeconvState::Slot& s, int slot, const char* sub1) {
    unsigned char* b = s.block;
    if ((slot == 2 || slot == 5) && sub1 && *sub1) {
        b[44] = static_cast<unsigned char>(*sub1);
        b[45] = 2;
        Put32(b + 52, 1);
    } else if (slot != 2 && slot != 5) {
        Put32(b + 52, 3);
    }
    Put32(b + 56, 3);
}

}  // namespace

bool codeconv_enabled() {
    return g_cc.enabled;
}

// Prepares library, buffers, descriptor and parameter block in that order and stops at the first
// failure. The slots share both buffers, so the returned pointers hold only until a call needs
// more room or the layer is released. block_out receives the block's handle, not its address.
int cc_open_slot(std::intptr_t* cd_out, void** block_out, int slot, int mode, const char* sub1,
                 const char* /*sub2*/, unsigned char** buf1_out, std::size_t buf1_size,
                 unsigned char** buf2_out, std::size_t buf2_size) {
    if (slot < 1 || slot > 7) return -3;
    if (!LoadCodeconv()) return -3;
    if (g_cc.in.size < buf1_size || g_cc.out.size < buf2_size) {
        // The first use allocates both buffers; later only the one that is too small is replaced.
        // With 256 bytes in each, a request for 1000 and 100 renews the first alone.
        if (!g_cc.in.handle || g_cc.out.size == 0) {
            if (!AllocBuffer(g_cc.in, buf1_size)) return -4;
            if (!AllocBuffer(g_cc.out, buf2_size)) return -4;
        } else {
            if (g_cc.in.size < buf1_size && !AllocBuffer(g_cc.in, buf1_size)) return -4;
            if (g_cc.out.size < buf2_size && !AllocBuffer(g_cc.out, buf2_size)) return -4;
        }
    }
    if (buf1_out) *buf1_out = g_cc.in.data;
    if (buf2_out) *buf2_out = g_cc.out.data;
    CodeconvState::Slot& s = g_cc.slots[slot];
    bool fresh = false;
    if (s.cd && (slot == 1 || slot == 3 || slot == 7 || s.mode == mode)) {
        // Reuse: reset the conversion state and hand the fields over again.
        g_cc.convert(s.cd, nullptr, nullptr, nullptr, nullptr);
        SetBlockFields(s, slot, sub1);
    } else {
        if (!s.handle) {
            s.handle = plat::global_alloc(plat::kGmemMoveable | plat::kGmemZeroInit, 160);
            if (!s.handle) return -4;
            s.block = static_cast<unsigned char*>(plat::global_lock(s.handle));
        }
        if (s.cd) g_cc.close(s.cd);
        s.cd = 0;
        std::memset(s.block, 0, 160);
        s.mode = mode;
        const char *to, *from;
        SlotNames(slot, mode, &to, &from);
        std::intptr_t cd = g_cc.open(to, from);
        if (cd == -1) {
            // The slot now counts as closed, but its block stays allocated for the next attempt.
            s.mode = 0;
            return -3;
        }
        s.cd = cd;
        SetBlockFields(s, slot, sub1);
        fresh = true;
    }
    if (g_cc.ext(s.cd, s.handle) == -1) {
        int e = g_cc.error();
        // The descriptor stays open, but mode 0 no longer matches modes 1 to 3, so slots 2, 4, 5
        // and 6 are reopened on their next use.
        if (fresh) s.mode = 0;
        return e == 12 ? -4 : -3;
    }
    if (cd_out) *cd_out = s.cd;
    if (block_out) *block_out = s.handle;
    return 0;
}

namespace {

// The pair 00 00 is answered before the slot is opened, so it gives 0 even when codeconv is
// unavailable.
int kvftojis_cc(const unsigned char* src, std::uint16_t* dst) {
    if (src[0] == 0 && src[1] == 0) {
        *dst = 0;
        return 0;
    }
    std::intptr_t cd;
    int r = cc_open_slot(&cd, nullptr, 7, 1, "?", "\x81\x48", nullptr, 256, nullptr, 256);
    if (r < 0) return r;
    // The shift code 0x28 must lead, because the slot starts each call in its initial state and
    // would not take the pair as two-byte text.
    char in[3] = {0x28, static_cast<char>(src[0]), static_cast<char>(src[1])};
    char out[8] = {};
    const char* ip = in;
    char* op = out;
    std::size_t il = 3, ol = 8;
    if (g_cc.convert(cd, &ip, &il, &op, &ol) == -1) {
        int e = g_cc.error();
        return e == 50 ? 1 : e == 12 ? -4 : -1;
    }
    const unsigned char* o = reinterpret_cast<const unsigned char*>(out);
    // Output that opens with an escape sequence has three bytes ahead of the character.
    if (o[0] == 0x1B) o += 3;
    *dst = static_cast<std::uint16_t>(o[0] << 8 | o[1]);
    return 0;
}

int KvfToJisOwn(const unsigned char* src, std::uint16_t* dst) {
    std::uint16_t v = static_cast<std::uint16_t>(src[0] << 8 | src[1]);
    // The blank 0x4040 must be caught before the range check, which refuses a first byte below
    // 0x41.
    if (v == 0x4040 || v == 0xA1A1) {
        *dst = 0x2121;
        return 0;
    }
    if (src[0] < 0x41 || src[0] > 0xFE || src[1] < 0xA1 || src[1] > 0xFE) return -1;
    std::uint16_t jis;
    // The table comes before the range test below, so a listed code converts even where the
    // arithmetic has no equivalent.
    if (exception_to_jis(v, &jis)) {
        *dst = jis;
        return 0;
    }
    // Arithmetic covers first bytes 0x80-0x99 and 0xA1-0xFE. 0xB0A1 becomes 0x3021; 0x80A1 becomes
    // 0x0021, a row below 0x1A that kvftosjis_pair moves up.
    if (v < 0x80A1 || (v >= 0x9AA1 && v <= 0xA1A0)) return 1;
    *dst = v & 0x7F7F;
    return 0;
}

}  // namespace

int kvftosjis_pair(const unsigned char* src, unsigned char* dst) {
    std::uint16_t jis;
    int r = KvfToJisOwn(src, &jis);
    if (r != 0) return r;
    unsigned row = jis >> 8, cell = jis & 0xFF;
    // 0x0021 becomes row 0x7F, cell 0x21.
    if (row < 0x1A) row += 0x7F;  // the user rows 0x7F-0x98
    convcodes::JisRowCellToSjis(row, cell, dst);
    return 0;
}

namespace {

// Shift_JIS pair to JIS (rows 0x21-0x98); false for an invalid pair.
bool SjisToJis(const unsigned char* src, unsigned* row, unsigned* cell) {
    return convcodes::SjisToJisRowCell(src[0], src[1], row, cell);
}

}  // namespace

// Reverses kvftosjis_pair: user rows go back down by 0x7F before the exception lookup, and the
// high bits are set last. 0x889F is JIS 0x3021 and gives 0xB0A1.
int sjistokvf_pair(const unsigned char* src, std::uint16_t* dst) {
    unsigned row, cell;
    if (!SjisToJis(src, &row, &cell)) return -1;
    // By arithmetic the blank would come out as 0xA1A1 instead of 0x4040.
    if (src[0] == 0x81 && src[1] == 0x40) {
        *dst = 0x4040;
        return 0;
    }
    if (row >= 0x7F && row <= 0x98) row -= 0x7F;
    std::uint16_t jis = static_cast<std::uint16_t>(row << 8 | cell), kvf;
    if (exception_to_kvf(jis, &kvf)) {
        *dst = kvf;
        return 0;
    }
    *dst = jis | 0x8080;
    return 0;
}

int sjistoeuc_pair(const unsigned char* src, std::uint16_t* dst) {
    unsigned row, cell;
    if (!SjisToJis(src, &row, &cell)) return -1;
    if (row >= 0x7F && row <= 0x98) {
        *dst = static_cast<std::uint16_t>((row + 0x5E) << 8 | cell);
        return 0;
    }
    *dst = static_cast<std::uint16_t>((row << 8 | cell) | 0x8080);
    return 0;
}

int euctosjis_pair(std::uint16_t code, int set, unsigned char* dst) {
    unsigned r = code >> 8, c = code & 0xFF;
    if (r < 0xA1 || r > 0xFE || c < 0xA1 || c > 0xFE) return -1;
    if (set == 2) {
        // Supplementary rows 0xDD-0xF6 are the user rows 0x7F-0x98.
        if (r <= 0xDC || r >= 0xF7) return 1;
        convcodes::JisRowCellToSjis(r - 0x5E, c & 0x7F, dst);
        return 0;
    }
    convcodes::JisRowCellToSjis(r & 0x7F, c & 0x7F, dst);
    return 0;
}

}  // namespace hostcode

using hostcode::g_cc;

int kvftojis(const unsigned char* src, std::uint16_t* dst, std::uint8_t mode) {
    if (mode == 0 || mode == 1) {
        int r = hostcode::kvftojis_cc(src, dst);
        // In mode 0 the answer 1, no equivalent, is final; only negative results go on to the own
        // tables.
        if (mode == 1 || r >= 0) return r;
    }
    return hostcode::KvfToJisOwn(src, dst);
}

int kvftojis2(const unsigned char* src, std::uint16_t* dst, const unsigned char* subst,
              std::uint8_t mode) {
    if (!src || !dst) return -1;
    std::uint16_t v = 0;
    int r = kvftojis(src, &v, mode);
    // The own tables give user characters rows below 0x1A, so these fail the test and get the
    // substitute despite the result 0.
    if (r == 0 && (v >> 8) >= 0x21 && (v >> 8) <= 0x7E) {
        *dst = v;
        return 0;
    }
    if (r != 0 && r != 1) return r;
    if (!subst || subst[0] < 0x21 || subst[0] > 0x7E || subst[1] < 0x21 || subst[1] > 0x7E)
        return -2;
    std::memcpy(dst, subst, 2);
    return 1;
}

// Descriptors are closed before the library is unloaded, since close points into it. The cleared
// fields make a second call harmless and let the next use start afresh.
int miconv_relase() {
    for (auto& s : g_cc.slots) {
        if (s.cd && g_cc.close) g_cc.close(s.cd);
        s.cd = 0;
        if (s.handle) {
            plat::global_unlock(s.handle);
            plat::global_free(s.handle);
        }
        s.handle = nullptr;
        s.block = nullptr;
        s.mode = 0;
    }
    hostcode::FreeBuffer(g_cc.in);
    hostcode::FreeBuffer(g_cc.out);
    if (g_cc.library) plat::free_module(g_cc.library);
    g_cc.library = nullptr;
    g_cc.loaded = false;
    g_cc.open = nullptr;
    g_cc.ext = nullptr;
    g_cc.convert = nullptr;
    g_cc.error = nullptr;
    g_cc.close = nullptr;
    return 0;
}
