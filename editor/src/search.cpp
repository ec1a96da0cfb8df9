// The search and replace engine (see editor/search.h).
#include "editor/search.h"

#include <algorithm>
#include <cstring>

#include "editor/document.h"
#include "editor/filestream.h"
#include "editor/itemvalues.h"
#include "platform/codepage.h"
#include "platform/files.h"

namespace editor {

namespace {

// Tells the first byte of a double-byte character. A second byte may fall into the same ranges or
// equal an ASCII letter, so a byte can be judged only by walking the text from its start.
bool IsLead(unsigned char b) {
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

bool IsAsciiLetter(unsigned char b) {
    return (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z');
}

// Sets a context value for the life of the object and puts the old one back.
class ScopedValue {
  public:
    // field_ is declared before old_, and the old value is read before the body overwrites it.
    ScopedValue(int32_t* field, int32_t value) : field_(field), old_(*field) { *field = value; }
    ~ScopedValue() { *field_ = old_; }
    ScopedValue(const ScopedValue&) = delete;
    ScopedValue& operator=(const ScopedValue&) = delete;

  private:
    int32_t* field_;
    int32_t old_;
};

// The work file, opened for one search or replace. Slots read in order go
// through a buffer; one read out of order (a backward search) is read alone.
class SlotFile {
  public:
    // The reader is bound to file_ before the file is opened, so file_ has to stay declared ahead
    // of it.
    SlotFile(const std::string& path, bool write) : reader_(file_) {
        ok_ = !path.empty() &&
              file_.open(path, write ? plat::Access::kReadWrite : plat::Access::kRead,
                         plat::Share::kDenyNone, plat::Disposition::kOpenExisting);
    }
    SlotFile(const SlotFile&) = delete;
    SlotFile& operator=(const SlotFile&) = delete;
    bool ok() const { return ok_; }
    // Slot n (from 1) into buffer: false when it cannot be read whole (the
    // end of the file, or a read error).
    bool Read(int n, std::vector<unsigned char>& buffer) {
        const int64_t at = ClWorkFile::SlotPosition(uint32_t(n), uint32_t(buffer.size()));
        const int64_t size = int64_t(buffer.size());
        bool whole;
        // next_ is where the previous read ended. It starts at -1, so the first slot is read
        // directly; that leaves the file at the next slot, where the emptied reader can go on.
        if (at == next_) {
            whole = reader_.Read(buffer.data(), buffer.size()) == size;
        } else {
            reader_.Reset();
            whole = file_.seek(at) >= 0 && file_.read_exact(buffer.data(), buffer.size());
        }
        // After a failed read the position is unknown, and -1 makes the next read seek.
        next_ = whole ? at + size : -1;
        return whole;
    }
    bool Write(int n, const std::vector<unsigned char>& buffer) {
        // A write moves the file and may change bytes the reader has buffered, so both the
        // expected position and the buffer are given up.
        next_ = -1;
        reader_.Reset();
        const int64_t at = ClWorkFile::SlotPosition(uint32_t(n), uint32_t(buffer.size()));
        return file_.seek(at) >= 0 && file_.write(buffer.data(), buffer.size());
    }

  private:
    plat::File file_;
    BufferedReader reader_;
    bool ok_ = false;
    int64_t next_ = -1;
};

}  // namespace

// Classifies byte k, counted from 1: 1 for a first and 2 for a second byte of a double-byte
// character, 3 for an ASCII letter, 0 for anything else or past the end. The bytes 0x83, 0x41,
// 0x41 give 1, 2, 3, so the same value is a letter or not depending on what stands before it.
int CharClass(const char* text, int k) {
    for (int i = 0; text[i] != '\0';) {
        const auto b = static_cast<unsigned char>(text[i]);
        if (IsLead(b)) {
            if (i + 1 == k) return 1;
            if (text[i + 1] == '\0') return 0;
            if (i + 2 == k) return 2;
            i += 2;
        } else {
            if (i + 1 == k) return IsAsciiLetter(b) ? 3 : 0;
            i += 1;
        }
    }
    return 0;
}

void ClSearch::Clear() {
    data_.clear(), pattern_.clear(), upper_.clear(), lower_.clear(), replace_.clear();
    items_.clear();
    itemName_.clear(), hexItemName_.clear();
    kind_ = method_ = op_ = sign_ = backwardChar_ = backwardHex_ = fresh_ = hexItem_ = 0;
    replaced_ = 0;
    // Case counts until it is switched off, so this flag does not start at 0 like the others.
    matchCase_ = 1;
}

void ClSearch::Store(std::string& field, int length, const char* bytes) {
    if (!bytes || length <= 0)
        field.clear();
    else
        field.assign(bytes, size_t(length));
}

// Keeps the list newest first and without repeats: adding A to B, A gives A, B. text must not
// refer to an entry of the list itself, since that entry may be erased before it is copied.
void ClSearch::Add(std::deque<std::string>& list, const std::string& text) {
    const auto it = std::find(list.begin(), list.end(), text);
    if (it != list.end()) list.erase(it);
    list.push_front(text);
    if (list.size() > size_t(kHistoryLimit)) list.pop_back();
}

std::string ClSearch::Get(const std::deque<std::string>& list, int n) {
    return n >= 1 && n <= int(list.size()) ? list[size_t(n - 1)] : std::string();
}

void ClSearch::SetBackward(int flag) {
    // Each of the two kinds keeps its own direction, so changing one leaves the other alone.
    if (kind_ == 1) backwardChar_ = flag;
    if (kind_ == 2) backwardHex_ = flag;
}

int ClSearch::GetBackward(int kind) const {
    return kind == 1 ? backwardChar_ : kind == 2 ? backwardHex_ : 1;
}

void ClSearch::SetSearchItem(const ClLabel& label) {
    // The last byte is inclusive: an item at offset 10 with 4 bytes covers 10 to 13.
    items_.assign(1, Item{label.seqNo, label.byteOffset, label.byteOffset + label.byteLength - 1});
}

int ClSearch::SetSearchItems(const ClLabelList& labels) {
    items_.clear();
    const int maximum = doc_->Context()->recordLength;
    for (int n = 1; n <= labels.Count(); ++n) {
        const ClLabel* l = labels.GetByNo(n);
        // An item shorter than the search data is left out, so the data must be set before the
        // items are gathered.
        if (l->byteLength < int(data_.size())) continue;
        // Labels are taken to come in offset order, so the first one beyond the record ends the
        // list.
        if (l->byteOffset > maximum) break;
        items_.push_back(Item{l->seqNo, l->byteOffset, l->byteOffset + l->byteLength - 1});
    }
    return 0;
}

// Works on copies of the grid position and stores them back on a hit alone, so a failed search
// leaves the grid where it was. A result of 0 is a hit, or an unknown method with nothing moved; 1
// means no match.
int ClSearch::Search() {
    record_ = doc_->gridCurrentRecord;
    found_ = doc_->gridCurrentItem;
    if (method_ < 1 || method_ > 3) return 0;
    const int rc = Run();
    if (rc != 0) return rc;
    doc_->gridCurrentRecord = record_;
    doc_->gridCurrentItem = found_;
    return 0;
}

int ClSearch::Run() {
    const int count = doc_->records.Count();
    if (items_.empty() || count == 0 || record_ < 1 || record_ > count) return 1;
    tagDATAFILE_INF* ctx = doc_->Context();
    // The display conversion of the whole search: NUL defaults for texts,
    // zero-filled fixed-width numbers for values.
    ScopedValue word(&ctx->DefaultWord, method_ == 1 ? DEFAULT_WORD_NULS : ctx->DefaultWord);
    ScopedValue zeros(&ctx->ZeroSuppress, method_ == 2 ? 0 : ctx->ZeroSuppress);
    SlotFile file(doc_->workFile.GetWorkFileName(), false);
    if (!file.ok()) return 502;
    // SlotFile takes the slot size from the buffer, so it must have its full length before the
    // first read.
    slot_.assign(doc_->workFile.SlotSize(), 0);
    const bool backward = GetBackward(kind_) != 0;
    const int c = found_;
    const int items = int(items_.size());
    for (int r = record_; r >= 1 && r <= count; r += backward ? -1 : 1) {
        // In the first record, the items from the current one on (a
        // continuation: from the one after it).
        int from = 0, to = items - 1;
        if (r == record_) {
            if (!backward) {
                // With item 3 current, a fresh forward search starts at item 3 and a continued one
                // at item 4.
                const int least = fresh_ ? c : c + 1;
                while (from < items && items_[size_t(from)].number < least) ++from;
            } else {
                const int most = fresh_ ? c : c - 1;
                while (to >= 0 && items_[size_t(to)].number > most) --to;
            }
            // No items are left in the starting record, so the search moves on without reading it.
            if (from > to) continue;
        }
        if (!file.Read(r, slot_)) return 503;
        const uint32_t actual = GetSlotHeader(slot_.data()).length;
        for (int k = 0; k <= to - from; ++k) {
            const Item& item = items_[size_t(backward ? to - k : from + k)];
            const int t = TestItem(item, actual);
            // A negative result ends the work on this record, not the search.
            if (t < 0) break;
            if (t > 0) {
                record_ = r;
                found_ = item.number;
                return 0;
            }
        }
    }
    return 1;
}

// Tests one item of the slot read last: 1 for a match, 0 for none, -1 to give up the record.
// Method 3 compares raw bytes; the other two compare the item's display text.
int ClSearch::TestItem(const Item& item, uint32_t actualLength) {
    const int n = int(data_.size());
    if (n == 0) return 0;
    const unsigned char* record = slot_.data() + kSlotHeaderSize;
    const int recordLength = int(slot_.size()) - kSlotHeaderSize;
    if (method_ == 3) {
        // Bytes past the record's actual length are not searched, even though the slot has room
        // for them.
        const int actual = std::min(int(actualLength), recordLength);
        if (item.first + n > actual) return -1;
        const int last = std::min(item.last, actual - 1);
        if (n > last - item.first + 1) return -1;
        // An item at 10 to 15 and data of 3 bytes give the starts 10 to 13.
        for (int s = item.first; s <= last - n + 1; ++s)
            if (std::memcmp(record + s, data_.data(), size_t(n)) == 0) return 1;
        return 0;
    }
    if (method_ == 2 && item.last >= int(actualLength)) return -1;
    const ClLabel* label = doc_->labels.GetByNo(item.number);
    if (!label || !label->isDataItem || label->excluded) return 0;
    tagDATAFILE_INF* ctx = doc_->Context();
    std::string number;
    const char* text = nullptr;
    size_t textLength = 0;
    if (label->isRelativeNo && ctx->organization == ORG_RELATIVE) {
        // The relative number is kept in the slot header, not in the record bytes. It is padded to
        // five digits, so 42 becomes "00042" and compares by value as text.
        number = std::to_string(GetSlotHeader(slot_.data()).source);
        if (number.size() < 5) number.insert(0, 5 - number.size(), '0');
        text = number.c_str(), textLength = number.size();
    } else {
        const int bytes = std::max(label->FileBytes(), 0);
        // With 100 record bytes, an item of 8 at offset 96 has 4 available, and the other 4 are
        // filled with zeros below.
        const int avail = std::clamp(recordLength - label->byteOffset, 0, bytes);
        // The item's bytes in the slot, or, for an item the record ends
        // inside, a copy filled up with zero bytes.
        const char* value = reinterpret_cast<const char*>(record) + label->byteOffset;
        if (avail < bytes) {
            value_.assign(size_t(bytes), '\0');
            if (avail > 0) std::memcpy(value_.data(), record + label->byteOffset, size_t(avail));
            value = value_.data();
        }
        // Room for the longest text the item gives (a byte may become up to
        // three, a numeric item its display length), cleared before use.
        const int room =
            std::min(DATAFILE_RECORD_BUFFER_SIZE, std::max(3 * bytes, label->dispLength) + 8);
        // The text lies in the context's own buffer, so it has to be matched before the next item
        // is converted.
        char* buffer = ctx->recordBuffer;
        std::memset(buffer, 0, size_t(room));
        int32_t length = room;
        FileToDisp(ctx, *label, value, bytes, buffer, &length);
        text = buffer, textLength = strnlen(buffer, size_t(room));
    }
    // An item without a text holds no match; the items after it are still
    // searched.
    if (textLength == 0) return 0;
    if (method_ == 1) return MatchText(text, int(textLength)) ? 1 : 0;
    return CompareValue(std::string(text, textLength).c_str()) ? 1 : 0;
}

bool ClSearch::MatchText(const char* t, int L) const {
    const int n = int(data_.size());
    const char* p = data_.c_str();
    if (n == 0 || L < n) return false;
    // A match must start on the same class of byte as the pattern. A pattern of "A" is therefore
    // not found in the second byte of 0x83 0x41, which has class 2 rather than 3.
    const int first = CharClass(p, 1);
    // Where the first byte can match: that byte itself, or, without regard
    // to case, its other case when it is an ASCII letter.
    const auto lead = static_cast<unsigned char>(p[0]);
    const bool foldLead = !matchCase_ && first == 3;
    for (int s = 0; s <= L - n; ++s) {
        if (!foldLead) {
            // Covers just the starts that leave room for the pattern: a text of 10 and a pattern
            // of 3 have 8 of them from s = 0.
            const void* at = std::memchr(t + s, lead, size_t(L - n - s + 1));
            if (!at) return false;
            // Jumps to the candidate; if it fails, the loop goes on one byte behind it.
            s = int(static_cast<const char*>(at) - t);
        }
        int i = 0;
        for (; i < n; ++i) {
            const auto a = static_cast<unsigned char>(t[s + i]);
            const auto b = static_cast<unsigned char>(p[i]);
            if (a == b) continue;
            // Flipping 0x20 changes the case of an ASCII letter, 'a' 0x61 to 'A' 0x41. The class
            // test keeps second bytes of double-byte characters out, so they must be equal.
            if (!matchCase_ && CharClass(p, i + 1) == 3 && (a ^ 0x20) == b) continue;
            break;
        }
        if (i == n && CharClass(t, s + 1) == first) return true;
    }
    return false;
}

bool ClSearch::CompareValue(const char* t) const {
    const size_t n = data_.size();
    const size_t L = std::strlen(t);
    // Compares over the shorter length. A text that runs out first counts as less, while one that
    // goes on after equal bytes counts as equal.
    int c = std::memcmp(t, data_.data(), std::min(n, L));
    if (c == 0 && L < n) c = -1;
    auto by = [](int op, int c) {
        switch (op) {
            case 0:
                return c == 0;
            case 1:
                return c > 0;
            case 2:
                return c >= 0;
            case 3:
                return c < 0;
            case 4:
                return c <= 0;
            default:
                return false;
        }
    };
    if (op_ < 0 || op_ > 4) return false;
    // For a plus value, a text without '+' counts as lower, so just "less" and "less or equal"
    // hold.
    if (sign_ == 1 && t[0] != '+') return op_ == 3 || op_ == 4;
    if (sign_ == 2) {
        if (t[0] != '-') return op_ == 1 || op_ == 2;
        // Between two negative values the greater digits mean the smaller number: "-5" against
        // "-3" compares as greater and is turned into less.
        return by(op_, -c);
    }
    return by(op_, c);
}

// Replaces in the first search item alone, over the whole list or just the current record. Method
// 2 compares values and has nothing to replace. The count of changed records is left in replaced_.
int ClSearch::Replace(int all) {
    record_ = doc_->gridCurrentRecord;
    replaced_ = 0;
    if (method_ != 1 && method_ != 3) return 0;
    if (items_.empty()) return 0;
    const ClLabel* label = doc_->labels.GetByNo(items_.front().number);
    if (!label) return 0;
    SlotFile file(doc_->workFile.GetWorkFileName(), true);
    if (!file.ok()) return 502;
    tagDATAFILE_INF* ctx = doc_->Context();
    ScopedValue word(&ctx->DefaultWord, DEFAULT_WORD_NULS);
    slot_.assign(doc_->workFile.SlotSize(), 0);
    const int count = doc_->records.Count();
    const int first = all ? 1 : record_, last = all ? count : record_;
    for (int r = std::max(first, 1); r <= last && r <= count; ++r) {
        if (!file.Read(r, slot_)) return 503;
        bool changed = false;
        // A record that cannot be converted or has no match is not written, so its slot and status
        // stay as they are.
        if (ReplaceRecord(*label, &changed) != 0 || !changed) continue;
        SlotHeader h = GetSlotHeader(slot_.data());
        h.status |= kStatusUpdate;
        PutSlotHeader(slot_.data(), h);
        // A slot that cannot be written is the work file's write failure
        // (504); the record keeps its status and the records written before
        // stay written.
        if (!file.Write(r, slot_)) return 504;
        // The record in memory takes the new status after the slot has been written, so the two do
        // not part on a failure.
        if (ClRecord* held = doc_->records.GetByNo(r)) held->status = int(h.status);
        doc_->gridCurrentRecord = r;
        ++replaced_;
    }
    if (replaced_ != 0) doc_->gridCurrentItem = items_.front().number;
    return 0;
}

// Replaces every match in the label's item of the slot; 0, or nonzero when
// the item cannot be converted (the record is passed over).
int ClSearch::ReplaceRecord(const ClLabel& label, bool* changed) {
    unsigned char* record = slot_.data() + kSlotHeaderSize;
    const int recordLength = int(slot_.size()) - kSlotHeaderSize;
    const int bytes = label.byteLength;
    // The whole item has to lie inside the slot's record area, since the bytes are changed in
    // place.
    if (label.byteOffset < 0 || bytes <= 0 || label.byteOffset + bytes > recordLength) return 1;
    unsigned char* item = record + label.byteOffset;
    const std::string& p = pattern_;
    const std::string& with = replace_;
    if (p.empty()) return 0;
    if (method_ == 3) {
        // A replacement of another length than the pattern overwrites as
        // many bytes as it holds; a match is only sought where both the
        // pattern and the replacement lie inside the item.
        const int span = int(std::max(with.size(), p.size()));
        for (int pos = 0; pos <= bytes - span;) {
            if (std::memcmp(item + pos, p.data(), p.size()) == 0) {
                std::memcpy(item + pos, with.data(), with.size());
                pos += int(with.size());
                *changed = true;
            } else {
                ++pos;
            }
        }
        return 0;
    }
    tagDATAFILE_INF* ctx = doc_->Context();
    // Rounds up to a multiple of four above the display length, which leaves room for the
    // terminator: 10 gives 12 and 12 gives 16.
    const size_t size = size_t((label.dispLength / 4) + 1) * 4;
    std::string buffer(size, '\0');
    int32_t length = int32_t(size);
    if (FileToDisp(ctx, label, reinterpret_cast<char*>(item), bytes, buffer.data(), &length) != 0)
        return 1;
    std::string text(buffer.c_str());
    const int n = int(p.size());
    for (int pos = 0; pos <= bytes - n && pos < int(text.size());) {
        const bool dbl = IsLead(static_cast<unsigned char>(text[size_t(pos)]));
        bool match = pos + n <= int(text.size());
        for (int j = 0; match && j < n;) {
            const auto pj = static_cast<unsigned char>(p[size_t(j)]);
            // A double-byte character must match in both bytes, whatever the case setting. Single
            // bytes may match the lower or upper form, which are looked up at the same index as in
            // the pattern.
            if (IsLead(pj)) {
                match = j + 1 < n && text.compare(size_t(pos + j), 2, p, size_t(j), 2) == 0;
                j += 2;
            } else {
                const char a = text[size_t(pos + j)];
                match = matchCase_ ? a == p[size_t(j)]
                                   : (size_t(j) < lower_.size() && a == lower_[size_t(j)]) ||
                                         (size_t(j) < upper_.size() && a == upper_[size_t(j)]);
                j += 1;
            }
        }
        if (!match) {
            // Steps over a whole character, so a second byte is not tried as the start of a match.
            pos += dbl ? 2 : 1;
            continue;
        }
        text.replace(size_t(pos), size_t(n), with);
        // The display text is cut to its buffer between characters.
        if (text.size() > size - 1) text.resize(plat::fit_length(text, size - 1));
        // Goes on behind the inserted text, so a replacement that contains the pattern, such as
        // "A" by "AA", is not replaced again.
        pos += int(with.size());
        *changed = true;
    }
    if (!*changed) return 0;
    // The text is converted into a separate buffer, so a failure leaves the item's bytes in the
    // slot unchanged.
    std::string converted(size_t(bytes), '\0');
    if (DispToFile(ctx, label, text.c_str(), int(text.size()), converted.data(), bytes) != 0) {
        *changed = false;
        return 1;
    }
    std::memcpy(item, converted.data(), size_t(bytes));
    return 0;
}

}  // namespace editor
