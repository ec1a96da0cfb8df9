// Test fixtures of the described-file access library: a builder that writes
// file definitions record by record (big-endian numbers, texts in the
// file's code set), and a caller's block with its areas.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "filedef/ffdaccess.h"
#include "platform/registry.h"
#include "testsupport/scratch_folder.h"

namespace ffdtest {

using testsupport::ScratchFolder;

// EBCDIC of ASCII letters, digits, blank and hyphen.
inline unsigned char Ebc(char c) {
    // EBCDIC letters lie in three separate runs, so each needs its own base: 'K' is 0xD1 + 1 =
    // 0xD2. Characters without a case here, lower-case letters among them, become the blank 0x40.
    if (c >= '0' && c <= '9') return static_cast<unsigned char>(0xF0 + (c - '0'));
    if (c >= 'A' && c <= 'I') return static_cast<unsigned char>(0xC1 + (c - 'A'));
    if (c >= 'J' && c <= 'R') return static_cast<unsigned char>(0xD1 + (c - 'J'));
    if (c >= 'S' && c <= 'Z') return static_cast<unsigned char>(0xE2 + (c - 'S'));
    if (c == '-') return 0x60;
    if (c == '_') return 0x6D;
    if (c == '/') return 0x61;
    return 0x40;
}

inline std::string Ebcdic(const std::string& s) {
    std::string e;
    // One byte for each character, so the length and all offsets into the text stay the same.
    for (char c : s) e += static_cast<char>(Ebc(c));
    return e;
}

// Takes zero bytes too, which a plain string literal would end at; of each value the low eight
// bits are kept.
inline std::string Bytes(std::initializer_list<int> bytes) {
    std::string s;
    for (int b : bytes) s += static_cast<char>(b);
    return s;
}

// One record under construction.
struct Rec {
    std::string b;
    // Bytes 0 and 1 hold the length, high byte first (72 gives 0x00 0x48), 2 and 3 the kind, 4 and
    // 5 the sub-kind if given; the rest stays zero. length must cover these, so at least 4, or 6
    // with a sub-kind.
    Rec(const char* kind, int length, const char* sub = nullptr)
        : b(static_cast<size_t>(length), '\0') {
        b[0] = static_cast<char>(length >> 8);
        b[1] = static_cast<char>(length);
        b[2] = static_cast<char>(Ebc(kind[0]));
        b[3] = static_cast<char>(Ebc(kind[1]));
        if (sub) {
            b[4] = static_cast<char>(Ebc(sub[0]));
            b[5] = static_cast<char>(Ebc(sub[1]));
        }
    }
    // Keeps the low byte of v, which be16 relies on. off must lie inside the record, since this
    // does not grow it.
    Rec& u8(int off, int v) {
        b[static_cast<size_t>(off)] = static_cast<char>(v);
        return *this;
    }
    Rec& be16(int off, int v) {
        u8(off, v >> 8);
        return u8(off + 1, v);
    }
    Rec& be32(int off, std::uint32_t v) {
        be16(off, static_cast<int>(v >> 16));
        return be16(off + 2, static_cast<int>(v & 0xFFFF));
    }
    // Overwrites in place, but bytes running past the end make the record longer while its length
    // word keeps the old value; call fixLength afterwards.
    Rec& put(int off, const std::string& bytes) {
        b.replace(static_cast<size_t>(off), bytes.size(), bytes);
        return *this;
    }
    Rec& fill(int off, int n, int v) {
        b.replace(static_cast<size_t>(off), static_cast<size_t>(n), static_cast<size_t>(n),
                  static_cast<char>(v));
        return *this;
    }
    // Sets the length word to the record's size (after it grew).
    Rec& fixLength() {
        be16(0, static_cast<int>(b.size()));
        return *this;
    }
};

// Old-generation records. code: the file's code set (0 host, 1 EUC, 3 SJIS).
inline Rec Hd(char type, const std::string& level = Bytes({0xF0, 0xF3, 0xF0, 0xF1})) {
    Rec r("HD", 72);
    // The default level is the four EBCDIC digits 0301.
    r.put(64, level).u8(63, Ebc(type)).u8(62, Ebc('X'));
    return r;
}

// text must already be in the file's code set; here it is only padded to 16 bytes, or cut. For
// code 3 the filler is the pair 0x81 0x40, counted from the end of the text: 12 bytes of text get
// that pair twice.
inline std::string NameField(int code, const std::string& text) {
    std::string f = text;
    while (f.size() < 16) {
        if (code == 0)
            f += '\x40';
        else if (code == 1)
            f += '\xA1';
        else
            f += (f.size() - text.size()) % 2 == 0 ? '\x81' : '\x40';
    }
    return f.substr(0, 16);
}

// Converts only for code 0, then pads with that code set's blank or cuts to 8 bytes: "CUST"
// becomes C3 E4 E2 E3 and four times 40.
inline std::string Text8(int code, const std::string& ascii) {
    std::string t = code == 0 ? Ebcdic(ascii) : ascii;
    while (t.size() < 8) t += code == 0 ? '\x40' : ' ';
    return t.substr(0, 8);
}

// name16 and short8 have to be exactly 16 and 8 bytes, as NameField and Text8 make them, because
// they are put at fixed places next to each other.
inline Rec Fl(int code, int nameForm, const std::string& name16, const std::string& short8,
              int recordLength = 0) {
    Rec r("FL", 60);
    r.put(4, name16)
        .put(20, short8)
        .be16(30, recordLength)
        .be16(32, 1)
        .u8(56, code)
        .u8(58, nameForm);
    return r;
}

inline Rec Item(const char* kind, const std::string& name16, const std::string& short8, int offset,
                int size, int type, int depth, int digits = 0) {
    // A kind starting with R makes the longer record, 92 bytes instead of 68, which carries name16
    // a second time at offset 68.
    bool redef = kind[0] == 'R';
    Rec r(kind, redef ? 92 : 68);
    r.put(4, name16).put(20, short8).be16(28, offset).be16(30, size).u8(33, type).u8(36, depth);
    r.be16(54, digits);
    if (redef) r.put(68, name16);
    return r;
}

inline Rec NameText(const char* kind, int textKind, const std::string& text) {
    // Rounds up so that at least one zero byte always follows the text: 3 characters take 4 bytes,
    // but 4 characters take 8, for a record of 16.
    size_t n = 8 + (text.size() / 4 + 1) * 4;
    Rec r(kind, static_cast<int>(n));
    r.u8(4, textKind).put(8, text);
    return r;
}

inline Rec En() {
    return Rec("EN", 4);
}

// A whole definition: records one after the other, zero fill to a block.
struct Definition {
    std::string bytes;
    Definition& add(const Rec& r) {
        bytes += r.b;
        return *this;
    }
    // Adds nothing when the size is already a multiple of block, which must not be 0.
    Definition& zeroFill(size_t block) {
        while (bytes.size() % block != 0) bytes += '\0';
        return *this;
    }
};

// A fresh folder, removed with everything in it; also the private registry,
// so that no test sees the machine's settings.
class Folder : public ScratchFolder {
  public:
    Folder() : ScratchFolder("ffd") {
        static const ScratchFolder registry("ffdreg");
        // A static initialiser runs once, so the first Folder of the program chooses the registry
        // folder and later ones share it. The registry folder is static as well and so outlives
        // each test's Folder.
        static const bool chosen = (plat::registry_set_folder(registry.path()), true);
        (void)chosen;
    }
};

// A caller's block with its areas, set up as analyzer pass 1 sets it up.
struct Caller {
    std::vector<unsigned char> record = std::vector<unsigned char>(8201);
    std::vector<unsigned char> buffer;
    std::vector<unsigned char> queue = std::vector<unsigned char>(185);
    std::vector<unsigned char> save = std::vector<unsigned char>(3060);
    char first[32] = {}, second[32] = {};
    std::string path;
    // Holds plain pointers into the other members, so a Caller must not be copied or moved, nor
    // its vectors resized, while the block is in use.
    FfdFileBlock b{};
    explicit Caller(const std::string& file, int bufferSize = 3072, int callerCode = 2)
        : path(file) {
        // The area is one byte longer than the size the block states.
        buffer.assign(static_cast<size_t>(bufferSize) + 1, 0);
        // Points into the member path, not the argument, so the name lives as long as the Caller.
        b.fileName = path.c_str();
        b.recordArea = record.data();
        b.ioBuffer = buffer.data();
        b.ioBufferSize = bufferSize;
        b.queuedRecords = queue.data();
        b.rewriteSave = save.data();
        b.firstNameBuffer = first;
        b.secondNameBuffer = second;
        b.callerCodeSet = static_cast<std::uint8_t>(callerCode);
        b.outputCodeSet = static_cast<std::uint8_t>(callerCode);
        b.itemTypeOption = 1;
        b.rewriteWanted = 1;
    }
    int open(int mode = 0) {
        b.openMode = static_cast<std::uint8_t>(mode);
        return fiopffd(&b);
    }
    int read() { return firdffd(&b); }
    // Uses the same area as read(), so the last record read is lost. rec must fit its 8201 bytes
    // and bring its own length word, as no size is passed along.
    int write(const std::string& rec) {
        std::memcpy(record.data(), rec.data(), rec.size());
        return fiwtffd(&b);
    }
    int close() { return ficlffd(&b); }
    // The record just read: its kind letters and length (processor order).
    std::string kind() const {
        std::string k;
        // Looks each byte up by trying the letters through Ebc: C6 D3 gives "FL". A byte that is
        // neither letter nor digit adds nothing, so the result may be shorter than two characters.
        for (int i = 2; i < 4; ++i) {
            unsigned char c = record[static_cast<size_t>(i)];
            for (char a = 'A'; a <= 'Z'; ++a)
                if (Ebc(a) == c) k += a;
            if (c >= 0xF0 && c <= 0xF9) k += static_cast<char>('0' + (c - 0xF0));
        }
        return k;
    }
    // Low byte first, the reverse of what Rec writes: 0x48 0x00 is 72. Like le16, it never gives a
    // negative number.
    int length() const { return record[0] | record[1] << 8; }
    int le16(int off) const {
        return record[static_cast<size_t>(off)] | record[static_cast<size_t>(off) + 1] << 8;
    }
    // Raw bytes without any conversion, zero bytes included; cstr instead stops at the first zero
    // byte.
    std::string text(int off, int n) const {
        return std::string(reinterpret_cast<const char*>(record.data()) + off,
                           static_cast<size_t>(n));
    }
    std::string cstr(int off) const {
        return std::string(reinterpret_cast<const char*>(record.data()) + off);
    }
};

}  // namespace ffdtest

namespace ffdtest {

// New-generation records: kind and sub-kind ("  " for blank).
inline Rec Mg(int type = 33, int level = 1) {
    // A blank sub-kind is stored as two 0x40 bytes, unlike a sub-kind left out, where bytes 4 and
    // 5 stay zero.
    Rec r("MG", 72, "  ");
    r.u8(8, 2).u8(10, 2).u8(11, 0x40).u8(12, 0).u8(14, level).u8(15, 1).u8(16, 0xC3).u8(17, type);
    return r;
}

// A record whose text starts at off, sized to hold it (length a multiple of 4).
inline Rec WithText(const char* kind, const char* sub, int off, const std::string& text) {
    // Pads to a multiple of 4 but, unlike NameText, adds nothing to a text that already fits: at
    // offset 12, 6 characters give 20 bytes, and so do 8.
    int n = off + static_cast<int>((text.size() + 3) / 4 * 4);
    Rec r(kind, n, sub);
    r.put(off, text);
    return r;
}

// An empty longName leaves out the N2 record, and redefines 0 means that the item redefines
// nothing.
struct ItemSpec {
    std::string shortName, longName;
    int offset, size, type, level, digits;
    int occurs = 0;
    int redefines = 0;  // item number redefined
    std::string relation = {};  // the text of an IT/RL record, when not empty
};

// A new-generation definition: header, one record description (group 1)
// with its items, and keys.
inline Definition NewGen(const std::vector<ItemSpec>& items, int groups = 2, int keyParts = 1,
                         int mg16 = 0xC3, bool join = false,
                         const std::string& path = "/DATA/CUST") {
    Definition d;
    Rec mg = Mg(33);
    mg.u8(16, mg16);
    d.add(mg);
    d.add(WithText("MG", "N1", 12, Ebcdic("MEMBER")));
    d.add(WithText("FL", "N1", 8, Ebcdic("CUSTFILE")));
    d.add(WithText("MG", "N2", 12, Ebcdic("PROGRAM TEXT")).u8(9, 2));
    d.add(Rec("FL", 32, "  ").u8(8, 0xC6).u8(11, 1).be32(16, 99));
    d.add(WithText("PF", "  ", 12, Ebcdic(path)));
    // Each group states the full item count, yet the items are written just once, after the last
    // group. With groups = 1 there is only CUSTHDR and no long name.
    for (int g = 0; g < groups; ++g) {
        Rec no("RC", 20, "NO");
        no.be32(8, 100).be16(16, 1).be16(18, static_cast<int>(items.size()));
        d.add(no);
        d.add(WithText("RC", "N1", 8, Ebcdic(g == 0 ? "CUSTHDR" : "CUSTREC")));
        if (g == 1) d.add(WithText("RC", "N2", 12, Ebcdic("CUSTOMER-RECORD")).u8(9, 2));
    }
    for (const ItemSpec& it : items) {
        Rec no("IT", 32, "NO");
        // The level is stored one higher than the spec gives it: level 1 is written as 2.
        no.be32(8, static_cast<std::uint32_t>(it.offset)).be16(12, it.size).u8(14, it.level + 1);
        no.u8(15, it.type).be16(18, it.digits).be16(24, it.occurs);
        if (it.redefines) no.u8(27, 1).be16(28, it.redefines);
        d.add(no).add(WithText("IT", "N1", 8, Ebcdic(it.shortName)));
        if (!it.longName.empty()) d.add(WithText("IT", "N2", 12, Ebcdic(it.longName)).u8(9, 2));
        if (!it.relation.empty()) {
            // One entry: a count word, then the entry's length word (text + 2) and text.
            const int n = static_cast<int>(it.relation.size());
            // The record is padded to a multiple of 4 while the entry's length word is not: a
            // relation of 5 characters makes 24 bytes with an entry length of 7.
            Rec rl("IT", 16 + (n + 3) / 4 * 4, "RL");
            rl.be16(8, 1).u8(13, 1).be16(14, n + 2).put(16, Ebcdic(it.relation));
            d.add(rl);
        }
    }
    // keyParts 0 leaves out both KY records. Otherwise each part takes 4 bytes from offset 20: two
    // parts make 28 bytes, with the 1 at offsets 22 and 26.
    if (keyParts) {
        d.add(Rec("KY", 12, "NO"));
        Rec ky("KY", 20 + 4 * keyParts, "  ");
        ky.be16(10, keyParts);
        for (int p = 0; p < keyParts; ++p) ky.be16(22 + 4 * p, 1);
        d.add(ky);
    }
    if (join) {
        Rec jo("JO", 12 + 6 + 6, "  ");
        // The entry starts at 18 with its length 6, which counts the length word and the four
        // letters at 20 to 23, and so ends exactly with the 24-byte record.
        jo.u8(12, 0xC1).be16(12 + 6, 2 + 4).put(12 + 8, Ebcdic("JOIN"));
        d.add(jo);
    }
    d.add(Rec("EN", 8, "  "));
    return d;
}

}  // namespace ffdtest
