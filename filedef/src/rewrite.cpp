// The rewrite of a new-generation file into old-generation records.
//
// The source is read once, from its MG record to its EN record; the
// old-generation records it yields go into a work file "TEMP_nn" in the
// temporary folder ($TMPDIR, else /tmp), in seven sections of fixed-size
// slots, and are replayed from there in old-generation order:
//   1  292  item record (92), its EX (100), an ET of a second name (100)
//   2  136  FR record (36) and its EX (100); the FR's item count at 32
//   3 1176  IX record (1,076) and its EX (100)
//   4  140  HD record (72) and a PR record (68)
//   5  268  one PF record
//   6  172  the JO record
//   7  160  FL record (60) and its EX (100)
// Records in the work file are in file form: big-endian numbers, texts in
// host code (the PF texts in Shift_JIS). Between calls the replay state lives
// in the caller's rewriteSave area.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ffd.h"
#include "formdesc/hostcode.h"
#include "platform/files.h"
#include "platform/syserror.h"

namespace ffd {
namespace {

// Turns a new-generation file into old-generation records in two stages joined by a work file.
// rewrite reads the source once, through Header, Records, Items, Keys and Joins in that order;
// they check it, fill the caller's summary and append fixed-size slots to sections of the work
// file. It then saves a WorkState in the block. Each work_fill call loads that state, puts the
// next records into the I/O buffer and saves it again, until an EN record ends the replay.
// work_close closes and deletes the file. Without rewriteWanted the same phases run, but no work
// file is made.
constexpr int kSlotSize[8] = {0, 292, 136, 1176, 140, 268, 172, 160};
constexpr int kLongRecord = 8192;

// Open work files of this process, by the number kept in workFileHandle.
std::map<int, std::unique_ptr<plat::File>>& WorkFiles() {
    // WorkState is saved as plain bytes and so can carry only a number; the open File objects live
    // here and are found again by that number.
    static std::map<int, std::unique_ptr<plat::File>> files;
    return files;
}

// Replay state, kept in rewriteSave between calls.
struct WorkState {
    std::int32_t id;
    // Per section, the file offset of its first slot and the number of slots. Index 0 is not used,
    // since sections count from 1.
    std::int32_t first[8], count[8];
    std::int32_t step;       // 0 HD, 1 FL, 2 its EX, 3 PR, 4 PF, 5 FR part, 6 JO, 7 IX, 8 end
    std::int32_t slot;       // slot within the section of the step
    std::int32_t part;       // record within the slot
    // Runs on from one FR to the next and is not reset, because the items of all groups lie one
    // after the other in section 1.
    std::int32_t item;       // next item slot
    std::int32_t itemsLeft;  // items of the current FR still to deliver
    std::int32_t joPending;
    std::int32_t enDone;
    std::int32_t itemPart;  // 0 TM or item, 1 item, 2 EX, 3 ET
    std::int32_t pause;     // 1: the fill ends before the next record
    char path[264];
};
// The state is copied byte by byte into the caller's save area, so new fields must keep it within
// this size and must not need constructors or own memory.
static_assert(sizeof(WorkState) <= 3060);

// Gives a copy: changes to it are lost unless Save puts them back before the call ends.
WorkState Load(FfdFileBlock* b) {
    WorkState s;
    std::memcpy(&s, b->rewriteSave, sizeof s);
    return s;
}
void Save(FfdFileBlock* b, const WorkState& s) {
    std::memcpy(b->rewriteSave, &s, sizeof s);
}

// Null for an unknown number. Numbers start at 1, so the id 0 of a state that never got a work
// file finds nothing.
plat::File* WorkFile(int id) {
    auto it = WorkFiles().find(id);
    return it == WorkFiles().end() ? nullptr : it->second.get();
}

// Fills s.id and s.path and returns 1, or returns -4. The path is kept in the state because
// work_close needs it to delete the file.
int CreateWorkFile(WorkState& s) {
    const char* tmp = std::getenv("TMPDIR");
    std::string folder = tmp && *tmp && plat::folder_exists(tmp) ? tmp : "/tmp";
    if (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    // A folder whose work file's path would not fit is not used.
    if (folder.size() + sizeof "/TEMP_00" > sizeof s.path) folder = "/tmp";
    static int nextId = 1;
    int number = 0;
    // Creating with kCreateNew fails on a name that is taken, so a free number is found by trying
    // rather than by looking first. Taken names move on modulo 100, and 200 tries go round the
    // numbers twice; an error other than a taken name or "not found" gives up at once.
    for (int tries = 0; tries < 200; ++tries) {
        char name[16];
        std::snprintf(name, sizeof name, "TEMP_%02d", number);
        std::string path = folder + "/" + name;
        if (path.size() >= sizeof s.path) return -4;
        auto f = std::make_unique<plat::File>();
        if (f->open(path, plat::Access::kReadWrite, plat::Share::kDenyAll,
                    plat::Disposition::kCreateNew)) {
            std::error_code ec;
            std::filesystem::permissions(
                path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write, ec);
            // The earlier size check leaves room for at least one zero behind the path, which
            // work_close uses to find its end.
            std::memset(s.path, 0, sizeof s.path);
            std::memcpy(s.path, path.c_str(), path.size());
            s.id = nextId++;
            WorkFiles()[s.id] = std::move(f);
            return 1;
        }
        std::uint32_t e = plat::last_error();
        if (e == plat::kErrorFileExists || e == plat::kErrorSharingViolation)
            number = (number + 1) % 100;
        else if (e != plat::kErrorFileNotFound)
            return -4;
    }
    return -4;
}

// ---- reading the source -------------------------------------------------------

// Reads the source's records one after the other through the block's file
// layer (system calls or recalloc, as the file was opened).
struct Source {
    FfdFileBlock* b;
    std::vector<unsigned char> buf;
    std::int32_t pos = 0, fill = 0;
    bool eof = false;
    std::vector<unsigned char> rec;  // the current record (file form)
    bool have = false;
    bool tooLong = false;  // the last next() met a record over 8,192 bytes

    // The buffer is twice the longest accepted record, so after the unread rest is moved to the
    // front a whole record of 8,192 bytes always fits behind it.
    explicit Source(FfdFileBlock* block) : b(block), buf(16384) {}

    // -1 read failure, 0 end, 1 a record, -3 a record over 8,192 bytes.
    int next() {
        // Cleared first, so that after the end or a failure kind() and is() match no record and
        // the loops of the phases stop. The bytes of the previous record stay in rec.
        have = false;
        tooLong = false;
        for (;;) {
            std::int32_t avail = fill - pos;
            if (avail >= 4) {
                std::int32_t len = Be16(buf.data() + pos);
                // Zero bytes where a length or kind should stand count as the end of the file, not
                // as damage.
                if (len == 0 || Word(buf.data() + pos + 2) == 0) return 0;
                if (len < 4) return -1;
                if (len > kLongRecord) {
                    tooLong = true;
                    return -3;
                }
                if (len <= avail) {
                    rec.assign(buf.begin() + pos, buf.begin() + pos + len);
                    pos += len;
                    have = true;
                    return 1;
                }
            }
            // At the end of the input leftover bytes mean a record was cut off, which is a
            // failure. Only leftovers that begin with a zero length word pass as a normal end.
            if (eof) return avail > 0 && !(avail >= 2 && Be16(buf.data() + pos) == 0) ? -1 : 0;
            // Moves the incomplete record to the front of the buffer, so that the next read
            // continues it without a gap.
            std::memmove(buf.data(), buf.data() + pos, static_cast<size_t>(avail));
            fill = avail;
            pos = 0;
            std::int32_t n =
                read_loop(b, buf.data() + fill, static_cast<std::int32_t>(buf.size()) - fill);
            if (n < 0) return -1;
            if (n == 0) eof = true;
            fill += n;
        }
    }
    std::uint16_t kind() const { return have ? Word(rec.data() + 2) : 0; }
    std::uint16_t sub() const { return have && rec.size() >= 6 ? Word(rec.data() + 4) : 0; }
    // A null s asks for a blank subkind, not for any subkind: is("MG", nullptr) does not match an
    // MG record with subkind N1.
    bool is(const char* k, const char* s) const {
        return kind() == K(k) && sub() == (s ? K(s) : kBlank);
    }
    // These readers give 0 for an offset behind the record's end, so short records need no length
    // checks and their absent fields read as 0.
    unsigned at(size_t o) const { return o < rec.size() ? rec[o] : 0; }
    unsigned be16(size_t o) const { return o + 1 < rec.size() ? Be16(rec.data() + o) : 0; }
    std::uint32_t be32(size_t o) const { return o + 3 < rec.size() ? Be32(rec.data() + o) : 0; }
    std::int32_t size() const { return static_cast<std::int32_t>(rec.size()); }
};

// ---- building --------------------------------------------------------------------

struct Builder {
    FfdFileBlock* b;
    unsigned char* summary;
    // Set once from rewriteWanted, before rewrite may clear that for a kind filter. When false,
    // append writes nothing to disk.
    bool work;  // records go to the work file
    WorkState st{};
    Source src;
    unsigned mg12 = 0, mg17 = 0, mgLevel = 0;
    int levelFlags = 0, nameState = 0, floatKind = 0;
    unsigned char hd[140] = {};  // section 4 slot: HD and PR
    std::uint64_t end = 0;

    Builder(FfdFileBlock* block, unsigned char* s) : b(block), summary(s), src(block) {}

    // Filled even without a work file, since the redefinitions in Items and the key parts in Keys
    // refer back to earlier items by number.
    std::vector<std::vector<unsigned char>> itemSlots;  // section 1, for the phases that look back

    int append(int section, const unsigned char* slot) {
        if (section == 1) itemSlots.emplace_back(slot, slot + 292);
        if (!work) return 1;
        plat::File* f = WorkFile(st.id);
        std::int64_t at = f ? f->seek(0, plat::SeekFrom::kEnd) : -1;
        if (at < 0) return -4;
        // Only the first slot's offset is kept, and ReadSlot computes the rest from it. All slots
        // of a section must therefore be appended in one run, with no other section in between.
        if (st.count[section] == 0) st.first[section] = static_cast<std::int32_t>(at);
        if (!f->write(slot, static_cast<size_t>(kSlotSize[section]))) return -4;
        ++st.count[section];
        return 1;
    }
    // An item slot by its number from 0; -4 for one never written, as a
    // failed read of the work file gives.
    int readItemSlot(int number, unsigned char* slot) {
        if (number < 0 || number >= static_cast<int>(itemSlots.size())) return -4;
        std::memcpy(slot, itemSlots[static_cast<size_t>(number)].data(), 292);
        return 1;
    }
    // The summary is optional; this and sLe16 let the phases set its fields without testing for
    // null each time.
    void s8(int off, unsigned v) {
        if (summary) summary[off] = static_cast<unsigned char>(v);
    }
    void sLe16(int off, unsigned v) {
        if (summary) PutLe16(summary + off, v);
    }
    int next() { return src.next(); }
};

void Kind(unsigned char* r, const char* k) {
    std::uint16_t w = K(k);
    r[2] = static_cast<unsigned char>(w);
    r[3] = static_cast<unsigned char>(w >> 8);
}

// text8 from a name of at most 8 bytes at off, blank-filled.
void Text8(unsigned char* dst, const unsigned char* src, std::int32_t n) {
    // The blanks are laid down first, so a 3-byte name is followed by five bytes of 0x40. A
    // negative or too large n is clamped.
    std::memset(dst, 0x40, 8);
    std::memcpy(dst, src, static_cast<size_t>(std::clamp(n, 0, 8)));
}

std::int32_t NulLength(const unsigned char* p, std::int32_t max) {
    return static_cast<std::int32_t>(
        strnlen(reinterpret_cast<const char*>(p), static_cast<size_t>(std::max(0, max))));
}

// A long name (N2 record): text kind 1 or 2 and its bytes; -3 when refused.
int LongName(Builder& x, unsigned char* text, std::int32_t* n, int* kind) {
    Source& s = x.src;
    std::int32_t avail = std::max(0, s.size() - 12);
    const unsigned char* t = s.rec.data() + 12;
    // Byte 9 selects the text kind: 2 allows 30 bytes and yields kind 1, 0x40 allows 60 and yields
    // kind 2. Another nonzero byte right behind the limit means a longer name, which is refused,
    // not cut. The receiving buffers need room for 60 bytes.
    if (s.at(9) == 2) {
        if (avail > 30 && t[30] != 0) return -3;
        *n = NulLength(t, std::min(avail, 30));
        *kind = 1;
        x.nameState = 2;
    } else if (s.at(9) == 0x40) {
        if (avail > 60 && t[60] != 0) return -3;
        *n = NulLength(t, std::min(avail, 60));
        // A kind 2 name of up to 16 bytes leaves nameState alone, while a kind 1 name sets it at
        // any length. rewrite blank-fills the summary names only while it is still 0.
        if (*n > 16) x.nameState = 2;
        *kind = 2;
    } else {
        return -3;
    }
    std::memcpy(text, t, static_cast<size_t>(*n));
    return 1;
}

// An EX (or ET) record at p: text, kind byte, length by the rule of items.
void NameRecord(unsigned char* p, const char* kind, const unsigned char* text, std::int32_t n,
                int textKind) {
    std::memset(p, 0, 100);
    n = std::min(n, 60);
    Kind(p, kind);
    p[4] = static_cast<unsigned char>(n > 0 ? textKind : 0);
    std::memcpy(p + 8, text, static_cast<size_t>(n));
    // Leaves at least two zero bytes behind the text: n = 2 gives 4 + 8 = 12, n = 3 gives 8 + 8 =
    // 16. An empty name still makes a record of 12 bytes, and 60 bytes make 72, inside the
    // 100-byte part.
    PutBe16(p, static_cast<unsigned>((n + 5) / 4 * 4 + 8));
}

// 0 marks a type this code does not know, and Items refuses the file for it.
unsigned char ClassLetter(unsigned type) {
    switch (type) {
        case 1:
            return 0xC7;
        case 17:
        case 18:
            return 0xC2;
        case 33:
            return 0xE9;
        case 49:
            return 0xD7;
        case 65:
        case 66:
            return 0xC6;
        case 129:
            return 0xD5;
        case 145:
        case 146:
            return 0xE7;
        default:
            return 0;
    }
}

// Codes not in the list become 0x40 and are not refused, unlike an unknown type in ClassLetter.
unsigned char Usage(unsigned u) {
    const std::pair<unsigned, unsigned char> map[] = {
        {1, 0xF1},  {2, 0xF2},  {4, 0xF4},  {17, 0xC1}, {18, 0xC2}, {19, 0xC3}, {20, 0xC4},
        {33, 0xD1}, {34, 0xD2}, {35, 0xD3}, {36, 0xD4}, {37, 0xD5}, {49, 0xE2}, {50, 0xE3},
        {51, 0xE4}, {52, 0xE5}, {65, 0xE6}, {66, 0xE7}, {67, 0xE8}, {81, 0xE9}};
    for (auto [k, v] : map)
        if (k == u) return v;
    return 0x40;
}

unsigned char Sign(unsigned s) {
    return s == 1 ? 0x5B : s == 2 ? 0xE0 : s == 3 ? 0x4A : s == 17 ? 0x5C : 0x40;
}

// 0 stands for an unknown code; Header uses that as its test of byte 17 and refuses the file.
unsigned char TypeLetter(unsigned code) {
    switch (code) {
        case 1:
            return 0xC2;
        case 2:
            return 0xC3;
        case 4:
            return 0xC4;
        case 17:
            return 0xC5;
        case 33:
            return 0xD7;
        case 49:
            return 0xD3;
        case 50:
            return 0xD4;
        case 52:
            return 0xC1;
        case 53:
            return 0xD1;
        default:
            return 0;
    }
}

// Returns 1 with the first record behind the PF records as the current one, -1 on a read failure,
// -3 for a file it refuses and -4 when the work file fails. A file that ends before the PF records
// is refused as well.
int Header(Builder& x) {
    Source& s = x.src;
    int r = x.next();
    if (r <= 0) return r == 0 ? -3 : r;
    unsigned level = s.at(14);
    // A record that passes has nonzero bytes up to offset 17, since absent bytes read as 0. It is
    // therefore at least 18 bytes long, which makes the direct copies from offset 14 further down
    // stay inside it.
    if (!s.is("MG", nullptr) || s.at(10) != 2 || s.at(11) != 0x40 || s.at(15) != 1 || level < 1 ||
        level > 3 || !TypeLetter(s.at(17)) || s.at(16) != 0xC3)
        return -3;
    choose_directions(x.b, false, 0);
    x.mg12 = s.at(12);
    x.mg17 = s.at(17);
    // Byte 15 was checked to be 1, so the word is 256 + level; the later comparison with 259 picks
    // level 3.
    x.mgLevel = Le16(s.rec.data() + 14);
    x.s8(3, 0x30 + (level & 15));
    x.s8(1, TypeLetter(x.mg17));
    x.s8(0, 0xC3);
    x.s8(230, x.mg12);
    // The slot is collected over several records: HD in the first 72 bytes, PR or P2 behind it. It
    // can be appended only after the key count has been entered at offset 68.
    unsigned char* hd = x.hd;
    PutBe16(hd, 72);
    Kind(hd, "HD");
    hd[62] = static_cast<unsigned char>(s.at(16));
    hd[63] = static_cast<unsigned char>(s.at(17));
    std::memcpy(hd + 64, s.rec.data() + 14, 4);
    r = x.next();
    if (r > 0 && s.is("MG", "N1")) {
        std::memcpy(hd + 4, s.rec.data() + 12,
                    static_cast<size_t>(std::clamp(s.size() - 12, 0, 16)));
        r = x.next();
    }
    if (r > 0 && s.is("MG", "GE")) {
        std::memcpy(hd + 24, s.rec.data() + 12,
                    static_cast<size_t>(std::clamp(s.size() - 12, 0, 6)));
        std::int32_t last = -1;
        // Walks entries of varying length to find the last one. The word at 18 counts its own two
        // bytes, so lw = 10 means 8 bytes of text and a step of 28, while lw of 2 or less steps
        // 20. The loop condition also covers the six bytes copied from the last entry.
        for (std::int32_t at = 8; at + 20 <= s.size();) {
            last = at;
            std::int32_t lw = static_cast<std::int32_t>(s.be16(static_cast<size_t>(at) + 18));
            at += 20 + (lw > 2 ? lw - 2 : 0);
        }
        if (last >= 0) std::memcpy(hd + 52, s.rec.data() + last + 4, 6);
        r = x.next();
    }
    if (r <= 0) return r == 0 ? -3 : r;
    // The record name.
    for (std::int32_t i = 8 + 16; i < s.size(); ++i)
        if (s.rec[static_cast<size_t>(i)] != 0) return -3;
    if (x.work)
        std::memcpy(x.b->recordName, s.rec.data() + 8,
                    static_cast<size_t>(std::clamp(s.size() - 8, 0, 8)));
    r = x.next();
    // The long name is optional, and it is decoded only when option bit 0 is set or the records
    // are wanted. Otherwise the record is skipped, and the PR part of the slot keeps the length 0,
    // which the replay takes as "no PR record".
    if (r > 0 && s.is("MG", "N2") && ((x.b->optionBits & 1) || x.b->rewriteWanted)) {
        unsigned char text[64];
        std::int32_t n;
        int kind;
        if (LongName(x, text, &n, &kind) < 0) return -3;
        unsigned char* pr = hd + 72;
        std::memset(pr, 0, 68);
        // A single-byte text goes into a P2 record, which readers take as such.
        Kind(pr, kind == 1 ? "P2" : "PR");
        std::memcpy(pr + 4, text, static_cast<size_t>(std::min(n, 60)));
        // Counts at least one zero behind the text: 8 bytes give 4 + 12 = 16, and the longest, 60
        // bytes, give 68, exactly the room behind the HD record.
        PutBe16(pr, static_cast<unsigned>(4 + (std::min(n, 60) + 4) / 4 * 4));
        if (x.summary) {
            std::memcpy(x.summary + 132, text, static_cast<size_t>(n));
            x.summary[130] = static_cast<unsigned char>(kind);
        }
        r = x.next();
    } else if (r > 0 && s.is("MG", "N2")) {
        r = x.next();
    }
    if (r <= 0) return r == 0 ? -3 : r;
    if (s.at(8) != 0xC6) return -3;
    unsigned keys = s.at(11);
    if (keys >= 17 || s.be16(12) + keys >= 1026) return -3;
    if (!(x.mg12 == 1 && x.mg17 == 33) && s.be16(14) > 8) return -3;
    PutBe32(hd + 68, keys);
    x.sLe16(128, keys);
    x.sLe16(228, s.be32(16) & 0xFFFF);
    if (x.mgLevel == 259) x.s8(125, s.at(28) == 0xD4 ? 1 : s.at(28) == 0xC9 ? 2 : 0);
    // Takes the optional records in any order and stops at the first of another kind, which is
    // left as the current record for the PF loop.
    for (r = x.next(); r > 0; r = x.next()) {
        if (s.is("FL", "F3")) {
            x.s8(224, s.at(10));
        } else if (s.is("FL", "F5")) {
            for (int i = 0; i < 4; ++i) x.s8(224 + i, s.at(10 + static_cast<size_t>(i)));
        } else if (!s.is("IT", "TL")) {
            break;
        }
    }
    if (r < 0) return r;
    // Without a name or other extras this slot is still written, since the replay takes the HD
    // record from it.
    if (x.append(4, hd) < 0) return -4;
    bool anyPf = false;
    int pf = 0;
    while (r > 0 && s.is("PF", nullptr)) {
        unsigned char text[280] = {};
        std::int32_t n = std::clamp(s.size() - 12, 0, 260), cap = 268;
        std::int32_t m = n;
        // A path is host code in the definition and Shift_JIS for every
        // caller: it names a file of this system.
        if (convert_text(2, s.rec.data() + 12, &m, text, &cap, false, 1) < 0) return -1;
        m = NulLength(text, m);
        anyPf = anyPf || m > 0;
        // The path table has eight entries of 260 bytes and is filled only when no work file is
        // made. At most 259 bytes are copied, so every entry ends with a zero.
        if (!x.work && x.b->pathTable && pf < 8) {
            std::memset(x.b->pathTable + 260 * pf, 0, 260);
            std::memcpy(x.b->pathTable + 260 * pf, text, static_cast<size_t>(std::min(m, 259)));
        }
        ++pf;
        unsigned char slot[268] = {};
        Kind(slot, "PF");
        slot[4] = static_cast<unsigned char>(s.at(8));
        // Rounds the path up to 4 and stops at 260, so that with the 8 bytes in front the record
        // never exceeds its slot of 268.
        std::int32_t padded = std::min((m + 3) / 4 * 4, 260);
        std::memcpy(slot + 8, text, static_cast<size_t>(std::min(m, 260)));
        PutBe16(slot, static_cast<unsigned>(padded + 8));
        if (x.append(5, slot) < 0) return -4;
        r = x.next();
    }
    if (!anyPf) {  // no path text at all: one empty PF record stands for them
        unsigned char slot[268] = {};
        Kind(slot, "PF");
        PutBe16(slot, 24);
        if (x.append(5, slot) < 0) return -4;
    }
    return r < 0 ? r : 1;
}

// The first group becomes the FL record in section 7, the later ones become FR records in section
// 2, up to 16 groups in all. Group fields are taken out before the inner loop, because reading the
// next record replaces the current one.
int Records(Builder& x) {
    Source& s = x.src;
    int group = 0;
    bool longName0 = false;
    while (s.have && s.is("RC", "NO")) {
        if (group == 16) return -3;
        unsigned char slot[160] = {};  // FL (60) or FR (36), then the EX
        unsigned char* rec = slot;
        int exAt = group == 0 ? 60 : 36;
        unsigned char* ex = slot + exAt;
        std::memset(rec + 20, 0x40, 8);
        std::uint32_t length = s.be32(8);
        // Lengths over 4,096 raise the level digit in the summary through bit 0 of levelFlags.
        // They are refused when the caller asked for level 3, and beyond 32,767 in every case.
        if (length > 4096) {
            x.levelFlags |= 1;
            if (length > 32767 || x.b->levelAsked == 3) return -3;
        }
        // The number of items from the first and last item numbers, both included: 3 to 7 gives 5.
        // The mask makes a last number one below the first come out as 0, an empty group.
        unsigned count = (s.be16(18) - s.be16(16) + 1) & 0xFFFF;
        PutBe16(rec + 30, length & 0xFFFF);
        PutBe16(rec + 32, count);
        unsigned char text[64] = {};
        std::int32_t n = 0;
        int kind = 0;
        int r;
        for (r = x.next(); r > 0 && s.kind() == K("RC") && !s.is("RC", "NO"); r = x.next()) {
            if (s.is("RC", "N1")) {
                std::int32_t nl = NulLength(s.rec.data() + 8, s.size() - 8);
                if (nl > 8) return -3;
                Text8(rec + 20, s.rec.data() + 8, nl);
            } else if (s.is("RC", "N2")) {
                if (LongName(x, text, &n, &kind) < 0) return -3;
            } else if (!s.is("RC", "F3") && !s.is("RC", "F5") && !s.is("RC", "TL")) {
                return -3;
            }
        }
        if (r < 0) return r;
        if (group == 0) {
            if (x.summary) {
                std::memcpy(x.summary + 100, rec + 20, 8);
                PutLe16(x.summary + 108, length & 0xFFFF);
                PutLe16(x.summary + 110, count);
                if (n > 0) {
                    std::memcpy(x.summary + 8, text, static_cast<size_t>(n));
                    x.summary[99] = kind == 1 ? 3 : 2;
                    x.summary[7] = static_cast<unsigned char>(kind);
                }
            }
            PutBe16(rec, 60);
            Kind(rec, "FL");
            rec[29] = 0xC6;
            rec[56] = 0;
            rec[58] = 2;
            Kind(ex, "EX");
            if (n > 0) {
                ex[4] = static_cast<unsigned char>(kind);
                std::memcpy(ex + 8, text, static_cast<size_t>(n));
                // At least one zero follows the name: 3 bytes give 8 + 4 = 12, and 4 bytes give 8
                // + 4 + 4 = 16.
                PutBe16(ex, static_cast<unsigned>(8 + (n + 3) / 4 * 4 + (n % 4 == 0 ? 4 : 0)));
                longName0 = true;
            } else {
                PutBe16(ex, 12);
            }
            if (x.append(7, slot) < 0) return -4;
        } else {
            PutBe16(rec, 36);
            Kind(rec, "FR");
            // The name keeps all its bytes and a zero behind them (the
            // length rule of the items' names).
            NameRecord(ex, "EX", text, std::min(n, 59), kind);
            // An FR slot is shorter than the buffer, 36 + 100 bytes; only that part is stored.
            unsigned char fr[136] = {};
            std::memcpy(fr, slot, 136);
            if (x.append(2, fr) < 0) return -4;
        }
        (void)longName0;
        ++group;
    }
    return 1;
}

// Each IT NO record and the subrecords behind it make one slot: the item, its EX and, for a
// redefinition, an ET. Items are numbered from 1 by their order here, and redefinitions and keys
// use these numbers.
int Items(Builder& x) {
    Source& s = x.src;
    int items = 0;
    while (s.have && s.is("IT", "NO")) {
        if (items == 1024) return -3;
        unsigned char slot[292] = {};
        unsigned char* it = slot;
        std::memset(it + 20, 0x40, 8);
        unsigned type = s.at(15);
        unsigned size = s.be16(12), occSize = s.be16(24);
        // Bit 1 of levelFlags outranks bit 0 in LevelDigit. A value with its top bit set is
        // refused, so the stored words stay below 32,768.
        if (size > 4096 || occSize > 4096) {
            x.levelFlags |= 2;
            if (x.b->levelAsked == 3 || x.b->levelAsked == 4 || (size & 0x8000) ||
                (occSize & 0x8000))
                return -3;
        }
        if (s.at(23) > 1) return -3;
        unsigned char letter = ClassLetter(type);
        if (!letter) return -3;
        if (type == 146 && x.b->itemTypeOption == 2) return -3;
        if (type == 146 && x.b->itemTypeOption == 1) it[60] = 1;
        PutBe16(it + 28, s.be32(8) & 0xFFFF);
        PutBe16(it + 30, size);
        it[36] = static_cast<unsigned char>(s.at(14) - 1);
        it[33] = letter;
        it[34] = 0x40;
        if (type == 17 || type == 33 || type == 49) {
            if (s.at(16) == 1) it[34] = 0xE2;
            it[35] = static_cast<unsigned char>(s.at(20));
        }
        const char* kind = "IT";
        if (type == 1) {
            kind = "IG";
        } else if (type == 65 || type == 66) {
            // A file may use type 65 or type 66 but not both; the first one met decides, and a
            // later item of the other type is refused.
            int f = type == 65 ? 1 : 2;
            if (x.floatKind && x.floatKind != f) return -3;
            x.floatKind = f;
            x.s8(125, static_cast<unsigned>(f));
        } else {
            PutBe16(it + 54, s.be16(18));
        }
        if (type == 18) {
            // Type 18 gets a fixed number at offset 54 instead of the one from the source, 4 for
            // two bytes and 9 for four. It replaces what the branch above has just stored there.
            it[34] = 0xE2;
            it[32] = 1;
            if (size == 2)
                PutBe16(it + 54, 4);
            else if (size == 4)
                PutBe16(it + 54, 9);
            else
                return -3;
        }
        if (s.at(22)) {
            kind = type == 1 ? "XG" : "XT";
            if (s.at(22) == 1) {
                // Byte 57 is a private mark in the slot: it makes the replay deliver a TM record
                // ahead of the item and is cleared in what is delivered. The word at 58 is the
                // factor that multiplies the size there and in Keys.
                slot[57] = 1;
                PutBe16(it + 58, s.be16(24));
                if (x.summary) x.summary[112] |= 0x10;
            }
        }
        bool redefines = s.at(27) != 0;
        unsigned redefinedSlot = s.be16(28);
        unsigned redefKind = s.at(27);
        // Comes after the test of byte 22 so that RT or RG wins over XT or XG. Clearing the mark
        // also keeps the TM record away from a redefinition.
        if (redefines) {
            kind = type == 1 ? "RG" : "RT";
            slot[57] = 0;
        }
        it[52] = Usage(s.at(30));
        it[53] = Sign(s.at(31));
        if (x.mg17 == 1 || x.mg17 == 2 || x.mg17 == 4 || x.mg17 == 17 || x.mg17 == 33) {
            bool flag = s.at(16) != 0;
            if (type == 33) {
                it[38] = 0xF0;
                it[39] = flag ? 0xC0 : 0xF0;
            } else if (type == 49) {
                it[39] = flag ? 0x0C : 0x0F;
            } else if (type == 129 || type == 145 || type == 146) {
                it[38] = it[39] = 0x40;
            }
        }
        unsigned char text[64] = {};
        std::int32_t n = 0;
        int textKind = 0;
        bool haveLong = false;
        int r;
        for (r = x.next(); r > 0 && s.kind() == K("IT") && !s.is("IT", "NO"); r = x.next()) {
            if (s.is("IT", "N1")) {
                std::int32_t nl = NulLength(s.rec.data() + 8, s.size() - 8);
                if (nl > 8) return -3;
                Text8(it + 20, s.rec.data() + 8, nl);
            } else if (s.is("IT", "N2")) {
                if (LongName(x, text, &n, &textKind) < 0) return -3;
                haveLong = true;
            } else if (s.is("IT", "RL")) {
                it[37] = static_cast<unsigned char>(s.at(13));
                // The first entry's length word counts itself (text + 2).
                std::int32_t tl = static_cast<std::int32_t>(s.be16(14));
                // The length word includes its own two bytes, so 10 is the longest that fits the
                // 8-byte field.
                if (tl > 10) return -3;
                const std::int32_t text = std::max<std::int32_t>(tl - 2, 0);
                Text8(it + 40, s.rec.data() + std::min<std::int32_t>(16, s.size()),
                      std::max<std::int32_t>(std::min(text, s.size() - 16), 0));
            } else if (!s.is("IT", "F3") && !s.is("IT", "F5") && !s.is("IT", "VL") &&
                       !s.is("IT", "TL")) {
                return -3;
            }
        }
        if (r < 0) return r;
        if (!haveLong && x.summary) x.summary[112] |= 0x80;
        // A redefinition is longer because it names the other item, at 84 in the first 92 bytes;
        // the EX starts at 92 for every item.
        PutBe16(it, redefines ? 92 : 68);
        Kind(it, kind);
        NameRecord(slot + 92, "EX", text, n, textKind);
        // Only kinds 1 and 3 get an ET record. For all other items the ET part stays zero, and the
        // replay reads its zero length as "none".
        if (redefines && (redefKind == 1 || redefKind == 3)) {
            if (x.summary) x.summary[112] |= 0x01;
            unsigned char other[292];
            // The item's own slot is appended only later, so it can refer to earlier items alone.
            // A number of 0 or one not yet stored gives -4.
            int rr = x.readItemSlot(static_cast<int>(redefinedSlot) - 1, other);
            if (rr < 0) return rr;
            std::int32_t ol = NulLength(other + 92 + 8, 60);
            NameRecord(slot + 192, "ET", other + 100, ol, other[92 + 4]);
            std::memcpy(it + 84, other + 20, 8);
            if (ol == 0 && other[20] != 0) PutBe16(slot + 192, 12);
        }
        // Stored even when no work file is kept, through the in-memory copy that append makes for
        // section 1.
        if (x.append(1, slot) < 0) return -4;
        ++items;
    }
    return 1;
}

int Keys(Builder& x) {
    Source& s = x.src;
    bool consumeOnly = x.mg12 == 1 && x.mg17 == 33;
    int keys = 0;
    while (s.have && s.is("KY", "NO")) {
        if (keys == 8) return -3;
        std::vector<unsigned char> slot(1176, 0);
        unsigned char* ix = slot.data();
        std::memset(ix + 28, 0x40, 8);
        unsigned char text[64] = {};
        std::int32_t n = 0;
        int textKind = 0, r;
        bool built = false;
        for (r = x.next(); r > 0 && s.kind() == K("KY") && !s.is("KY", "NO"); r = x.next()) {
            // For this pair of header codes the key groups are read and counted, up to the same
            // limit of 8, but neither checked nor stored.
            if (consumeOnly) continue;
            if (s.is("KY", "N1")) {
                std::int32_t nl = NulLength(s.rec.data() + 8, s.size() - 8);
                if (nl > 8) return -3;
                Text8(ix + 28, s.rec.data() + 8, nl);
            } else if (s.is("KY", "N2")) {
                if (LongName(x, text, &n, &textKind) < 0) return -3;
            } else if (s.is("KY", nullptr)) {
                unsigned parts = s.be16(10);
                // More than 32 parts need the highest level digit. The limit of 128 keeps the last
                // part at 36 + 8 * 127 = 1,052, inside the 1,076 bytes of the IX record.
                if (parts > 32) x.levelFlags |= 2;
                if (parts > 128) return -3;
                ix[5] = s.at(12) == 1 ? 0x40 : 0xE6;
                ix[8] = static_cast<unsigned char>(parts);
                ix[9] = (s.at(13) == 1 || s.at(13) == 2) ? 0x40 : 0xE7;
                std::uint32_t keyLength = 0;
                for (unsigned p = 0; p < parts; ++p) {
                    unsigned number = s.be16(22 + 4 * p);
                    unsigned char item[292];
                    int rr = x.readItemSlot(static_cast<int>(number) - 1, item);
                    if (rr < 0) return rr;
                    // The IX record names its parts by their 8-byte names, so an item whose name
                    // is still blank cannot be a part of a key.
                    if (item[20] == 0x40) return -3;
                    std::memcpy(ix + 36 + 8 * p, item + 20, 8);
                    std::uint32_t size = Be16(item + 30), occurs = Be16(item + 58);
                    // A part counts with all its occurrences: size 10 and a factor of 5 add 50.
                    // The sum is tested after each part, and more than 500 refuses the file.
                    keyLength += occurs ? size * occurs : size;
                    if (keyLength > 500) return -3;
                }
                PutBe16(ix + 10, keyLength);
                // The record is never shorter than one with four parts: 8 * 4 + 52 = 84, and five
                // parts give 92.
                PutBe16(ix, parts < 5 ? 84 : 8 * parts + 52);
                built = true;
            } else if (!s.is("KY", "F3") && !s.is("KY", "F5") && !s.is("KY", "TL")) {
                return -3;
            }
        }
        // After the keys the rest of the file is only read, and a record too
        // long to be one ends that reading with 1: so it does as the first
        // record after the last key group.
        if (r < 0 && !(r == -3 && s.tooLong)) return r;
        if (consumeOnly) {
            ++keys;
            continue;
        }
        // A key group without its plain KY record still becomes an IX record, with no parts and
        // the minimum length.
        if (!built) PutBe16(ix, 84);
        Kind(ix, "IX");
        ix[4] = 0xC4;
        NameRecord(ix + 1076, "EX", text, n, textKind);
        if (x.append(3, ix) < 0) return -4;
        ++keys;
    }
    return 1;
}

// Valid only after Records, Items and Keys have run, since each of them may raise levelFlags.
unsigned char LevelDigit(Builder& x) {
    if (x.b->levelAsked == 64 || (x.levelFlags & 2)) return 0xF5;
    return (x.levelFlags & 1) ? 0xF4 : 0xF3;
}

// Reads the rest of the file to its end: -1 when a read fails or the file
// ends inside a record; a record too long to be one ends the reading.
int ReadToEnd(Builder& x) {
    for (int r = x.next(); r != 0; r = x.next()) {
        if (r == -1) return -1;
        if (r == -3) break;
    }
    return 1;
}

// Handles what follows the keys. A JO record is stored and the rest only read through, and an EN
// record ends the work with no further reading; its subkind must be blank. With no current record
// there is nothing left to check.
int Joins(Builder& x) {
    Source& s = x.src;
    if (s.have && s.is("JO", nullptr)) {
        unsigned char slot[172] = {};
        int entries = 0;
        // At most 14 entries, because 4 + 12 * 14 = 172 bytes fill the slot. Further entries are
        // ignored.
        for (std::int32_t at = 12; at + 8 <= s.size() && entries < 14; ++entries) {
            const unsigned char* e = s.rec.data() + at;
            std::int32_t lw = static_cast<std::int32_t>(Be16(e + 6));
            std::int32_t tl = std::max(0, lw - 2);
            unsigned char* o = slot + 4 + 12 * entries;
            o[0] = e[0];
            o[1] = e[1];
            o[2] = (e[0] == 0x41 || e[0] == 0xC1) ? 0 : 1;
            Text8(o + 4, e + 8, std::min({tl, 8, s.size() - at - 8}));
            // Entries vary in length and the word at 6 counts itself: 10 gives a step of 16, and
            // values below 2 step 8, so the loop always moves forward.
            at += 6 + std::max(lw, 2);
        }
        PutBe16(slot, static_cast<unsigned>(4 + 12 * entries));
        Kind(slot, "JO");
        if (x.append(6, slot) < 0) return -4;
        x.st.joPending = 1;
        return ReadToEnd(x);
    }
    if (s.have && s.kind() == K("EN")) return s.sub() == kBlank ? 1 : -1;
    return s.have ? ReadToEnd(x) : 1;
}

}  // namespace

// Returns 1 on success, -1 on a read failure, -3 for a refused source and -4 when the work file or
// the buffers do not serve. The summary may be null.
int rewrite(FfdFileBlock* b, unsigned char* summary) {
    Builder x(b, summary);
    // Taken before the next line can clear rewriteWanted. With a kind filter the work file is
    // therefore still made, but the replay leaves out the header records.
    x.work = b->rewriteWanted != 0;
    if (b->kindFilter) b->rewriteWanted = 0;
    if (b->ioBufferSize <= 1976 || !b->rewriteSave) {
        b->workFileHandle = -1;
        return -4;
    }
    std::memset(b->ioBuffer, 0, std::min<size_t>(3060, static_cast<size_t>(b->ioBufferSize)));
    if (x.work) {
        if (CreateWorkFile(x.st) < 0) {
            b->workFileHandle = -1;
            return -4;
        }
        b->workFileHandle = x.st.id;
    }
    // Each phase leaves the record that ended it as the current one, and the next phase begins
    // with it without reading. The order is fixed by the source's layout, and the first result
    // other than 1 skips the rest.
    int r = Header(x);
    if (r == 1) r = Records(x);
    if (r == 1) r = Items(x);
    if (r == 1) r = Keys(x);
    if (r == 1 && summary) {
        summary[2] = 0xF0;
        summary[3] = LevelDigit(x);
        summary[4] = 0xF0;
        summary[5] = 0xF1;
        summary[126] = static_cast<unsigned char>(x.nameState);
        if (x.nameState == 0) {
            for (int i = 8; i < 24; ++i)
                if (summary[i] == 0) summary[i] = 0x40;
            for (int i = 132; i < 148; ++i)
                if (summary[i] == 0) summary[i] = 0x40;
        }
    }
    if (r == 1) r = Joins(x);
    // The replay starts at the header records, or at the records behind them
    // when the caller only wanted the summary.
    x.st.step = b->rewriteWanted ? 0 : 5;
    // Done after a failure too, because work_close needs the id and path from the saved state to
    // remove the work file.
    Save(b, x.st);
    b->nameForm = 2;
    if (summary) summary[126] = 2;
    b->rewritePending = 0;
    b->bufferPos = b->bufferFill = 0;
    b->streamState = 0;
    if (r == -1) store_errno(b);
    return r;
}

namespace {

// Reads bytes of a slot from the work file.
bool ReadSlot(plat::File* f, const WorkState& s, int section, int slot, int offset,
              unsigned char* dst, int n) {
    // Slots are addressed by calculation: the EX of the third item is at first[1] + 2 * 292 + 92,
    // which is first[1] + 676.
    std::int64_t at =
        s.first[section] + static_cast<std::int64_t>(slot) * kSlotSize[section] + offset;
    return f->seek(at) >= 0 && f->read_exact(dst, static_cast<size_t>(n));
}

// Must differ from the lengths, from 0 for the end and from -1 for a failure, since all come back
// through the same result.
constexpr int kPause = -2;

// The next record of the replay into dst (room 1,176 bytes); its length, 0
// when nothing is left, -1 on a failure of the work file, kPause once after
// the PR record and once after the last PF record (the buffer fill ends
// there and the next one goes on).
int NextReplayRecord(WorkState& s, plat::File* f, unsigned char* dst) {
    if (s.pause) {
        s.pause = 0;
        return kPause;
    }
    for (;;) {
        // A step moves the state on before or while it delivers, so the next call carries on at
        // the right place. "continue" goes to the next step at once when a part is absent.
        switch (s.step) {
            case 0:
                s.step = 1;
                if (s.count[4] == 0) continue;
                return ReadSlot(f, s, 4, 0, 0, dst, 72) ? 72 : -1;
            case 1:
                s.step = 2;
                if (s.count[7] == 0) {
                    s.step = 3;
                    continue;
                }
                if (!ReadSlot(f, s, 7, 0, 0, dst, 60)) return -1;
                dst[58] = 2;
                return 60;
            case 2: {
                s.step = 3;
                if (!ReadSlot(f, s, 7, 0, 60, dst, 100)) return -1;
                int n = Be16(dst);
                if (n == 0) continue;
                return n;
            }
            case 3: {
                s.step = 4;
                s.slot = 0;
                if (s.count[4] == 0 || !ReadSlot(f, s, 4, 0, 72, dst, 68)) continue;
                int n = Be16(dst);
                if (n == 0) continue;
                s.pause = 1;
                return n;
            }
            case 4:
                if (s.slot >= s.count[5]) {
                    s.step = 5;
                    s.slot = 0;
                    s.part = 0;
                    continue;
                }
                if (!ReadSlot(f, s, 5, s.slot++, 0, dst, 268)) return -1;
                if (s.slot >= s.count[5]) s.pause = 1;
                return Be16(dst);
            case 5: {
                if (s.slot >= s.count[2]) {
                    s.step = 6;
                    continue;
                }
                if (s.part == 0) {
                    if (!ReadSlot(f, s, 2, s.slot, 0, dst, 36)) return -1;
                    // The group's own item count decides how many item slots follow its EX; part 2
                    // then hands them out until it reaches 0.
                    s.itemsLeft = Be16(dst + 32);
                    s.part = 1;
                    return 36;
                }
                if (s.part == 1) {
                    if (!ReadSlot(f, s, 2, s.slot, 36, dst, 100)) return -1;
                    s.part = 2;
                    s.itemPart = 0;
                    return Be16(dst);
                }
                // The group also ends when section 1 has no more items, so a count larger than the
                // stored items does not lead to a read past the section.
                if (s.itemsLeft <= 0 || s.item >= s.count[1]) {
                    ++s.slot;
                    s.part = 0;
                    continue;
                }
                unsigned char slot[292];
                if (!ReadSlot(f, s, 1, s.item, 0, slot, 292)) return -1;
                // One item slot yields up to four records over several calls, TM, item, EX and ET,
                // and is read again each time. An item without the mark falls through to its own
                // record in the same call.
                if (s.itemPart == 0) {
                    s.itemPart = 1;
                    if (slot[57] == 1) {
                        // A converted item is first delivered as a TM record.
                        std::memcpy(dst, slot, 92);
                        PutBe16(dst, 68);
                        Kind(dst, "TM");
                        // The TM record covers all occurrences at once: size 10 with a factor of 5
                        // is delivered with the length 50.
                        PutBe16(dst + 30, Be16(slot + 30) * Be16(slot + 58));
                        dst[33] = 0xE7;
                        dst[38] = dst[39] = dst[52] = dst[53] = 0x40;
                        PutBe16(dst + 54, 0);
                        PutBe16(dst + 58, 0);
                        dst[57] = dst[60] = 0;
                        slot[57] = 0;
                        return 68;
                    }
                }
                if (s.itemPart == 1) {
                    s.itemPart = 2;
                    std::memcpy(dst, slot, 92);
                    dst[57] = 0;
                    return Be16(slot);
                }
                if (s.itemPart == 2) {
                    s.itemPart = 3;
                    std::memcpy(dst, slot + 92, 100);
                    return Be16(dst);
                }
                // The counters move on before the ET is delivered, so the next call begins with
                // the next item whether or not there was an ET.
                s.itemPart = 0;
                ++s.item;
                --s.itemsLeft;
                if (Be16(slot + 192) != 0) {
                    std::memcpy(dst, slot + 192, 100);
                    return Be16(dst);
                }
                continue;
            }
            case 6:
                s.step = 7;
                s.slot = 0;
                s.part = 0;
                if (s.joPending && s.count[6]) {
                    s.joPending = 0;
                    if (!ReadSlot(f, s, 6, 0, 0, dst, 172)) return -1;
                    return Be16(dst);
                }
                continue;
            case 7:
                if (s.slot >= s.count[3]) {
                    s.step = 8;
                    continue;
                }
                if (s.part == 0) {
                    if (!ReadSlot(f, s, 3, s.slot, 0, dst, 1076)) return -1;
                    s.part = 1;
                    return Be16(dst);
                }
                if (!ReadSlot(f, s, 3, s.slot, 1076, dst, 100)) return -1;
                s.part = 0;
                ++s.slot;
                return Be16(dst);
            default:
                return 0;
        }
    }
}

}  // namespace

// Returns the number of bytes placed in the buffer, 0 when the replay is over or there is no work
// file, and -1 when the work file cannot be read.
int work_fill(FfdFileBlock* b) {
    WorkState s = Load(b);
    plat::File* f = WorkFile(s.id);
    b->bufferPos = 0;
    b->bufferFill = 0;
    if (!f || s.enDone) return 0;
    unsigned char rec[1176];
    // Goes on only while a record of the largest size would still fit, so no record is split
    // between two fills. The 4 bytes of the closing EN record are covered by the same test.
    while (b->ioBufferSize - b->bufferFill > 1175) {
        int n = NextReplayRecord(s, f, rec);
        if (n == kPause) {
            // A pause ends only a fill that has delivered something. With an empty buffer the 0
            // returned would look the same as the end of the replay, so the loop goes on instead.
            if (b->bufferFill > 0) break;
            continue;
        }
        if (n < 0) {
            Save(b, s);
            return -1;
        }
        if (n == 0) {
            // The EN record is made here and not stored in the work file. enDone makes every later
            // call return 0.
            PutBe16(b->ioBuffer + b->bufferFill, 4);
            Kind(b->ioBuffer + b->bufferFill, "EN");
            b->bufferFill += 4;
            s.enDone = 1;
            b->streamState = 1;
            break;
        }
        std::memcpy(b->ioBuffer + b->bufferFill, rec, static_cast<size_t>(n));
        b->bufferFill += n;
    }
    Save(b, s);
    return b->bufferFill;
}

// May be called again or without a work file: once the entry has left the map, nothing is closed
// or deleted.
void work_close(FfdFileBlock* b) {
    WorkState s = Load(b);
    auto it = WorkFiles().find(s.id);
    if (it != WorkFiles().end()) {
        // Closed before it is deleted, as the file was opened without sharing. The path comes from
        // the saved state, so rewriteSave must still be intact at this point.
        it->second->close();
        WorkFiles().erase(it);
        plat::delete_file(std::string(s.path, strnlen(s.path, sizeof s.path)));
    }
    b->workFileHandle = 0;
}

}  // namespace ffd
