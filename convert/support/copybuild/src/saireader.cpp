// The structure-analysis file is a sequence of records, each opening with
// a 4-byte header: uint16 LE length of the whole record (header included),
// uint8 record kind, one byte not read. Multi-byte fields are little-endian.
// The reader checks that every record it decodes ends exactly at its stated
// length; anything else makes the file invalid.
//
// Kind 13, data item, offsets from the start of the record:
//   +4   2, 4, 2 and 4 bytes, not read
//   +16  flags: 0x02 group item, 0x08 length counted in bits
//   +17  name kind (mask 0x60): 0x40 no name, 0x60 FILLER, otherwise named
//   +18  usage code (table in AttributeOf)
//   +19  sign: 0x02 SEPARATE, 0x04 LEADING, 0x08 signed
//   +20  not read
//   +21  six bytes of clause bits, numbered from the top bit of the first
//        byte: bit 5 (0x04 of byte 0) REDEFINES, bit 14 (0x02 of byte 1) SIGN
//   +27  binary sub-kind (18 counts as 0)
//   +28  COBOL level number
//   +29  uint32 length (bytes, or bits with flag 0x08)
//   +33  digit count
//   +34  int16 scale
//   +36  uint32 offset in the record from 0
//   +40  uint32 second offset, not read
//   +44  not read
//   +45  name: one length byte n and n bytes
//   +46+n two bytes not read
// Kind 18, OCCURS of the item before it: +4 flags (0x80 DEPENDING ON),
//   +5 uint32 maximum occurrence count, then three uint32 not read.
// Kind 14: +4 one byte, +5 two bytes, +7 uint16, +9 uint32, a length-prefixed
//   name, two bytes; read and ignored.
// Any other kind is skipped by its length.
#include "copybuild/saireader.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include "hvcommon/fileio.h"
#include "platform/files.h"

namespace copybuild {

namespace {

constexpr int kNameMax = 60;

// Fields of one record, read in order; fails once it would pass the end.
class Fields {
  public:
    Fields(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    bool Skip(size_t n) {
        if (pos_ + n > size_) return ok_ = false;
        pos_ += n;
        return true;
    }
    uint32_t U8() { return Take(1); }
    uint32_t U16() { return Take(2); }
    uint32_t U32() { return Take(4); }
    std::string Name() {
        const uint32_t n = U8();
        if (!ok_ || pos_ + n > size_) {
            ok_ = false;
            return {};
        }
        std::string s(reinterpret_cast<const char*>(data_ + pos_), n);
        pos_ += n;
        return s;
    }
    // Every field read and the record used up exactly.
    bool Complete() const { return ok_ && pos_ == size_; }
    // Every field read, within the record.
    bool Read() const { return ok_; }

  private:
    uint32_t Take(size_t n) {
        if (pos_ + n > size_) {
            ok_ = false;
            return 0;
        }
        uint32_t v = 0;
        for (size_t i = 0; i < n; ++i) v |= static_cast<uint32_t>(data_[pos_ + i]) << (8 * i);
        pos_ += n;
        return v;
    }
    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
    bool ok_ = true;
};

using ItemRecord = SaiItemRecord;

bool DecodeItem(const uint8_t* data, size_t size, ItemRecord* r) {
    return DecodeSaiItem(data, size, r, true);
}

bool IsGroup(const ItemRecord& r) {
    return (r.flags & 0x02) != 0 || r.usage == 192 || r.usage == 193;
}

// The attribute letter of an elementary item's usage; *unsupported for a
// usage the layout has no attribute for.
char AttributeOf(const ItemRecord& r, bool* unsupported) {
    *unsupported = false;
    switch (r.usage) {
        case 1:
            if (r.binaryKind == 15 || r.binaryKind == 20 || r.binaryKind == 21 ||
                r.binaryKind == 22)
                return '5';
            return r.binaryKind == 19 ? 'X' : 'B';
        case 8:
            return 'P';
        case 12:
            return 'Z';
        case 44:
        case 129:
        case 130:
        case 146:
            return 'X';
        case 132:
        case 148:
            return 'N';
    }
    *unsupported = true;
    return 'X';
}

int32_t SignKind(const ItemRecord& r, char letter) {
    if (!(r.sign & 0x08) || (letter != 'B' && letter != '5' && letter != 'P' && letter != 'Z'))
        return HV_SIGN_NONE;
    if (letter == 'Z' && r.signClause) {
        const bool separate = r.sign & 0x02, leading = r.sign & 0x04;
        if (leading) return separate ? HV_SIGN_LEADING_SEPARATE : HV_SIGN_LEADING;
        if (separate) return HV_SIGN_TRAILING_SEPARATE;
    }
    return HV_SIGN_SIGNED;
}

class Reader {
  public:
    Reader(tagLAYOUT* layout, bool dropPlainGroups, bool* alnum)
        : layout_(layout), drop_(dropPlainGroups), alnum_(alnum) {}

    // One record; false ends the reading (result_ says how).
    bool Record(uint32_t kind, const uint8_t* data, size_t size) {
        if (kind == 13) {
            ItemRecord r{};
            if (!DecodeItem(data, size, &r)) return Fail(SaiResult::kInvalid);
            return Item(r);
        }
        if (kind == 18) {
            Fields f(data, size);
            f.Skip(4);
            const uint32_t flags = f.U8();
            const uint32_t maximum = f.U32();
            f.U32();
            f.U32();
            f.U32();
            if (!f.Complete()) return Fail(SaiResult::kInvalid);
            return Occurs(flags, maximum);
        }
        if (kind == 14) {
            Fields f(data, size);
            f.Skip(4);
            f.U8();
            f.U16();
            f.U16();
            f.U32();
            f.Name();
            f.U16();
            if (!f.Complete()) return Fail(SaiResult::kInvalid);
        }
        return true;
    }

    SaiResult Finish() {
        if (result_ == SaiResult::kOk) {
            SettlePendingGroup();
            if (layout_->itemCount == 0) return SaiResult::kNoItems;
        }
        return result_;
    }

    const std::string& recordName() const { return recordName_; }

  private:
    bool Fail(SaiResult r) {
        result_ = r;
        return false;
    }

    bool Item(const ItemRecord& r) {
        SettlePendingGroup();
        lastInSkip_ = false;
        if (r.level == 1) {
            if (haveRecord_) return false;  // a second record: the rest is not read
            haveRecord_ = true;
            recordName_ = r.name.substr(0, kNameMax);
            if (r.usage == 192) return true;
        }
        if (r.level == 66 || r.level == 77 || r.level == 88) return true;
        if (skipping_) {
            if (r.level > skipLevel_) {
                lastInSkip_ = true;
                return true;
            }
            skipping_ = false;
        }
        if (r.redefines) {
            skipping_ = true;
            skipLevel_ = r.level;
            lastInSkip_ = true;
            return true;
        }
        if (layout_->itemCount >= HV_MAX_ITEMS) return Fail(SaiResult::kTooMany);
        const int32_t depth = Depth(static_cast<int32_t>(r.level));
        // Groups left out above this item lift it by one level each.
        while (!dropped_.empty() && dropped_.back() >= depth) dropped_.pop_back();
        tagLAYITEM& it = layout_->items[layout_->itemCount];
        it = tagLAYITEM{};
        it.level = static_cast<int16_t>(depth - static_cast<int32_t>(dropped_.size()));
        rawDepth_ = depth;
        if (r.nameKind == 0x60)
            HVCopyText(it.name, sizeof it.name, "FILLER");
        else if (r.nameKind != 0x40)
            HVCopyText(it.name, sizeof it.name, r.name.substr(0, kNameMax).c_str());
        if (IsGroup(r)) {
            it.repetitions = 1;
            pendingGroup_ = drop_;
        } else {
            bool unsupported = false;
            const char letter = AttributeOf(r, &unsupported);
            if (unsupported) *alnum_ = true;
            tagLAYATTR& a = it.in;
            a.attribute = letter;
            a.sign = SignKind(r, letter);
            a.length = static_cast<int32_t>((r.flags & 0x08) ? (r.length + 7) / 8 : r.length);
            if (r.usage == 1 || r.usage == 8 || r.usage == 12) {
                a.digits = static_cast<int32_t>(r.digits);
                a.decimals = r.scale;
            } else if (r.usage == 44) {
                a.digits = static_cast<int32_t>(r.digits);
            }
            a.position = static_cast<int32_t>(r.offset) + 1;
            it.out = it.in;
        }
        lastGroup_ = IsGroup(r);
        ++layout_->itemCount;
        return true;
    }

    bool Occurs(uint32_t flags, uint32_t maximum) {
        if (lastInSkip_ || layout_->itemCount == 0) return true;
        if (flags & 0x80) return Fail(SaiResult::kInvalid);
        tagLAYITEM* items = layout_->items;
        const int32_t last = layout_->itemCount - 1;
        if (lastGroup_) {
            items[last].repetitions = static_cast<int32_t>(maximum);
            pendingGroup_ = false;
            return true;
        }
        // An elementary item repeats under an unnamed group of its own.
        if (layout_->itemCount >= HV_MAX_ITEMS) return Fail(SaiResult::kTooMany);
        items[last + 1] = items[last];
        items[last + 1].level = static_cast<int16_t>(items[last].level + 1);
        tagLAYITEM& group = items[last];
        const int16_t level = group.level;
        group = tagLAYITEM{};
        group.level = level;
        group.repetitions = static_cast<int32_t>(maximum);
        ++layout_->itemCount;
        lastGroup_ = true;  // a second OCCURS record would apply to the group
        return true;
    }

    // A group that received no OCCURS record is taken out again when groups
    // without repetition are left out; its slot goes to the next item.
    void SettlePendingGroup() {
        if (!pendingGroup_) return;
        pendingGroup_ = false;
        --layout_->itemCount;
        layout_->items[layout_->itemCount] = tagLAYITEM{};
        dropped_.push_back(rawDepth_);
    }

    // Depth from the stack of level numbers: deeper for a greater level
    // number, back to the entry it matches for a smaller one.
    int32_t Depth(int32_t level) {
        if (levels_.empty()) {
            levels_.push_back(level);
            return 0;
        }
        if (level > levels_.back()) {
            levels_.push_back(level);
            return static_cast<int32_t>(levels_.size()) - 1;
        }
        if (level < levels_.back()) {
            while (levels_.size() > 1 && levels_.back() > level) levels_.pop_back();
            const int32_t top = static_cast<int32_t>(levels_.size()) - 1;
            if (levels_.back() < level && top > 0) {
                levels_.push_back(level);
                return top + 1;
            }
            return top;
        }
        return static_cast<int32_t>(levels_.size()) - 1;
    }

    tagLAYOUT* layout_;
    bool drop_;
    bool* alnum_;
    SaiResult result_ = SaiResult::kOk;
    bool haveRecord_ = false;
    std::string recordName_;
    bool skipping_ = false;
    uint32_t skipLevel_ = 0;
    bool lastInSkip_ = false;
    bool lastGroup_ = false;
    bool pendingGroup_ = false;
    int32_t rawDepth_ = 0;
    std::vector<int32_t> levels_;
    std::vector<int32_t> dropped_;
};

}  // namespace

bool DecodeSaiItem(const uint8_t* data, size_t size, SaiItemRecord* r, bool exact) {
    Fields f(data, size);
    f.Skip(4 + 2 + 4 + 2);
    r->itemNumber = f.U32();
    r->flags = f.U8();
    r->nameKind = f.U8() & 0x60;
    r->usage = f.U8();
    r->sign = f.U8();
    f.Skip(1);
    for (uint8_t& c : r->clauses) c = static_cast<uint8_t>(f.U8());
    r->redefines = (r->clauses[0] & 0x04) != 0;
    r->signClause = (r->clauses[1] & 0x02) != 0;
    r->category = f.U8();
    r->binaryKind = r->category == 18 ? 0 : r->category;
    r->level = f.U8();
    r->length = f.U32();
    r->digits = f.U8();
    r->scale = static_cast<int16_t>(f.U16());
    r->offset = f.U32();
    f.U32();
    r->bitStart = f.U8();
    r->name = f.Name();
    if (!exact) return f.Read();
    f.Skip(2);
    return f.Complete();
}

SaiResult ForEachStructureRecord(
    const std::string& path,
    const std::function<bool(uint32_t kind, const uint8_t* data, size_t size)>& visit) {
    plat::File file;
    if (!file.open_read(path)) return SaiResult::kCannotOpen;
    std::vector<uint8_t> record;
    for (;;) {
        uint8_t header[4];
        const int64_t got = file.read(header, sizeof header);
        if (got == 0) break;
        if (got != static_cast<int64_t>(sizeof header)) return SaiResult::kInvalid;
        const size_t length = header[0] | (header[1] << 8);
        if (length < sizeof header) return SaiResult::kInvalid;
        record.assign(header, header + sizeof header);
        record.resize(length);
        if (length > sizeof header && !file.read_exact(record.data() + 4, length - 4))
            return SaiResult::kInvalid;
        if (!visit(header[2], record.data(), record.size())) break;
    }
    return SaiResult::kOk;
}

SaiResult ReadStructureFile(const std::string& path, tagLAYOUT* layout, bool dropPlainGroups,
                            bool* alphanumericUsed) {
    *alphanumericUsed = false;
    layout->itemCount = 0;
    Reader reader(layout, dropPlainGroups, alphanumericUsed);
    const SaiResult read =
        ForEachStructureRecord(path, [&](uint32_t kind, const uint8_t* data, size_t size) {
            return reader.Record(kind, data, size);
        });
    if (read != SaiResult::kOk) return read;
    const SaiResult result = reader.Finish();
    if (result == SaiResult::kOk)
        HVCopyText(layout->recordName, sizeof layout->recordName, reader.recordName().c_str());
    return result;
}

}  // namespace copybuild
