/*
 * Keeps the records being edited in a work file of equal slots, a header followed by the record's
 * data, and moves them between that file, the record list and the data files. Setup comes first,
 * as it sets the lengths and the record count the other calls use. Reading goes from the file
 * through slot_ into a record's cells, and writing goes back through PrepareByStatus and
 * BuildSlot. A slot changed in place is overwritten, while inserting rebuilds the file. Since
 * slot_ is shared, what it holds lasts until the next read or write.
 */
#include "editor/workfile.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>

#include "editor/filestream.h"
#include "editor/itemvalues.h"
#include "layanalyze/layanalyze.h"
#include "platform/files.h"
#include "platform/syserror.h"

namespace editor {

namespace {

constexpr size_t kSlotBufferSize = 32784;
// Setup refuses records longer than this, so an offset inside the record is also inside the
// initial record.
constexpr size_t kInitialRecordSize = 32760;

bool OpenRead(plat::File& f, const std::string& path) {
    return f.open(path, plat::Access::kRead, plat::Share::kDenyWrite,
                  plat::Disposition::kOpenExisting);
}

// The cell of a label: the record's own when its cells are built, else a new one.
ClSellData* CellFor(ClRecord& record, bool reuse, int index, const ClLabel& label,
                    std::unique_ptr<ClSellData>* made) {
    // Cell numbers start at 1 and index at 0. When an existing cell is reused, *made stays empty,
    // which tells the caller that there is nothing to append.
    ClSellData* cell = reuse ? record.cells.GetByNo(index + 1) : nullptr;
    if (!cell) {
        *made = std::make_unique<ClSellData>();
        cell = made->get();
    }
    cell->itemNo = label.seqNo;
    return cell;
}

// The relative record number as text and file form: five digits, "00042";
// a longer number keeps its first five.
void SetRelativeNumber(ClSellData& cell, uint32_t number) {
    std::string text = std::to_string(number);
    text = text.size() < 5 ? std::string(5 - text.size(), '0') + text : text.substr(0, 5);
    cell.SetDispData(text.data(), 5);
    cell.SetOrgData(text.data(), 5);
}

// Swaps the bytes pairwise; the last byte of an odd length stays where it is, and a length of 0
// does nothing.
void SwapUnits(unsigned char* p, size_t n) {
    for (size_t i = 0; i + 1 < n; i += 2) std::swap(p[i], p[i + 1]);
}

}  // namespace

// Stores the five words low byte first, whatever the machine's own order: a length of 300 becomes
// the bytes 2C 01 00 00. The order of the words must match GetSlotHeader, or existing work files
// would be misread.
void PutSlotHeader(unsigned char* p, const SlotHeader& h) {
    const uint32_t w[5] = {h.length, h.insertPos, h.reserved, h.source, h.status};
    for (int i = 0; i < 5; ++i)
        for (int b = 0; b < 4; ++b) p[4 * i + b] = static_cast<unsigned char>(w[i] >> (8 * b));
}

SlotHeader GetSlotHeader(const unsigned char* p) {
    uint32_t w[5];
    // Each byte is widened before the shift, since a byte of 0x80 or more moved up by 24 bits does
    // not fit a signed int.
    for (int i = 0; i < 5; ++i)
        w[i] = static_cast<uint32_t>(p[4 * i]) | (static_cast<uint32_t>(p[4 * i + 1]) << 8) |
               (static_cast<uint32_t>(p[4 * i + 2]) << 16) |
               (static_cast<uint32_t>(p[4 * i + 3]) << 24);
    return {w[0], w[1], w[2], w[3], w[4]};
}

ClWorkFile::ClWorkFile() : slot_(kSlotBufferSize, 0), initialRecord_(kInitialRecordSize, 0) {}

// Replaces the last character of the work file's name, so "work1" gives "work2". The two names
// differ only if the work file's name does not itself end in '2'.
std::string ClWorkFile::MakeTempFileName() const {
    if (fileName_.empty()) return {};
    std::string s = fileName_;
    s.back() = '2';
    return s;
}

// Slots count from 1: with a slot size of 100, slot 3 starts at byte 200. Number 0 would give a
// negative position, so callers that use 0 for the end of the file handle it before coming here.
int64_t ClWorkFile::SlotPosition(uint32_t n, uint32_t slotSize) {
    // Counted in 64 bits: work files beyond 2 and 4 GB are reached directly.
    return (static_cast<int64_t>(n) - 1) * slotSize;
}

// Prepares the object for the file named in fileName_. A failure before the counts are reset
// leaves the earlier ones standing, though ctx_ is by then already the new context if that was
// valid.
int ClWorkFile::Setup(tagDATAFILE_INF* ctx) {
    if (!ctx || !ctx->analysisTable) return kNoAnalysisTable;
    ctx_ = ctx;
    if (fileName_.empty()) return 501;
    plat::File f;
    if (!OpenRead(f, fileName_)) return 502;
    // Reset before the length check, so a refused record length does not leave the counts of an
    // earlier file.
    recordCount_ = recordLength_ = keyLength_ = 0;
    keySegments_.clear();
    const int64_t size = f.size();
    f.close();
    if (ctx->recordLength <= 0 || ctx->recordLength > 32760) return kOutOfRange;
    recordLength_ = static_cast<uint32_t>(ctx->recordLength);
    layoutLength_ = static_cast<uint32_t>(std::max(ctx->layoutRecordLength, 0));
    // Counts complete slots; a partial one at the end is dropped by the division.
    recordCount_ = static_cast<uint32_t>(std::max<int64_t>(size, 0) / SlotSize());
    organization_ = ctx->organization;
    if (organization_ == ORG_INDEXED) {
        const auto* table = static_cast<const LGAnalysisTable*>(ctx->analysisTable);
        // Takes the first key of the table only. A segment flagged LG_KEY_SAME_KEY is followed by
        // another of the same key, and the first one without the flag ends the loop. Segments of 4
        // and 6 bytes, the first of them flagged, give a key length of 10.
        for (int32_t i = 0; i < table->keyCount; ++i) {
            const LGKeyEntry& k = table->keys[i];
            keySegments_.push_back({k.flags, k.offset, k.length});
            keyLength_ += k.length;
            if (!(k.flags & LG_KEY_SAME_KEY)) break;
        }
        // A key that reaches past the record cannot be built from it.
        for (const KeySegment& s : keySegments_)
            if (s.offset + s.length > recordLength_) {
                keySegments_.clear();
                keyLength_ = 0;
                return kOutOfRange;
            }
    }
    return 0;
}

// Makes one record per complete slot, without cells; those are built when the slot is read for
// display. The list is emptied first, so it is also empty when the file cannot be opened.
int ClWorkFile::BuildRecordList(ClRecordList& list, bool newFile) {
    list.Clear();
    if (fileName_.empty()) return 501;
    plat::File f;
    if (!OpenRead(f, fileName_)) return 502;
    BufferedReader in(f);
    const uint32_t S = SlotSize();
    list.Reserve(static_cast<int>(std::min<int64_t>(f.size() / S, INT32_MAX)));
    std::vector<unsigned char> slot(S);
    // Records of a new file or in add mode have no place in a data file yet: they are marked
    // inserted and get neither key nor relative number from the slot.
    const bool place = newFile || (ctx_ && ctx_->EDITMODE == EDIT_MODE_ADD);
    std::string key(keyLength_, '\0');
    int64_t got = 0;
    for (int r = 1; (got = in.Read(slot.data(), S)) == static_cast<int64_t>(S); ++r) {
        const SlotHeader h = GetSlotHeader(slot.data());
        // Taken before the new record is appended, as Last() would afterwards return the new
        // record itself.
        ClRecord* prev = list.Last();
        ClRecord* rec = &list.AppendNew();
        rec->recordNo = r;
        rec->recordLength = static_cast<int>(h.length);
        const unsigned char* data = slot.data() + kSlotHeaderSize;
        if (organization_ == ORG_INDEXED) {
            rec->status = 0;
            if (place) {
                rec->inserted = 1;
            } else {
                // The buffer serves one record after another; without clearing it, a part that is
                // not filled would show the previous record's key.
                std::fill(key.begin(), key.end(), '\0');
                // Counts the key bytes placed so far and hides the loop's read count of the same
                // name, which the test after the loop still needs.
                uint32_t got = 0;
                for (const KeySegment& s : keySegments_) {
                    if (got + s.length > keyLength_) break;
                    if (ctx_->InCodeMode <= CODE_MODE_UNICODE) {
                        std::memcpy(&key[got], data + s.offset, s.length);
                        // The bytes are swapped in the copied key, so the slot's data stays as it
                        // was read.
                        if (ctx_->InCodeMode == CODE_MODE_UNICODE && ctx_->Ucs2EndianMode &&
                            (s.flags & 0x40))
                            SwapUnits(reinterpret_cast<unsigned char*>(&key[got]), s.length);
                    }
                    got += s.length;
                }
                rec->SetKey(key.data(), static_cast<int>(keyLength_));
                // Numbers neighbouring records with equal keys: keys A, A, B get 1, 2, 1.
                // Comparing with just the previous record is enough when equal keys stand next to
                // each other.
                if (list.allowDuplicates) {
                    rec->duplicateSeq =
                        prev && prev->CompareKey(rec->GetKey()) == 0 ? prev->duplicateSeq + 1 : 1;
                }
            }
        } else if (organization_ == ORG_RELATIVE) {
            rec->status = static_cast<int>(h.status);
            if (place)
                rec->inserted = 1;
            else
                rec->relativeNo = static_cast<int>(h.source);
        } else {
            rec->status = static_cast<int>(h.status);
            // The first slot tells which record of the data file the range starts with;
            // WriteUpdateFile later places insertions by it.
            if (r == 1 && ctx_) ctx_->rangeStart = static_cast<int32_t>(h.source);
        }
    }
    // A read error is no end of the file: a list of the records before it
    // would pass for the whole file.
    if (got < 0) {
        list.Clear();
        return 503;
    }
    return 0;
}

// Looks at no more than maxSlots slots and counts the signed values written in either of two
// conventions. Both counts are 0 on an error, so a part of the file cannot pass for a result.
int ClWorkFile::CountSignZones(const ClLabelList& labels, uint32_t maxSlots, int* gnu, int* suite) {
    *gnu = *suite = 0;
    if (fileName_.empty()) return 501;
    plat::File f;
    if (!OpenRead(f, fileName_)) return 502;
    BufferedReader in(f);
    const uint32_t S = SlotSize();
    std::vector<unsigned char> slot(S);
    int64_t got = 0;
    for (uint32_t r = 0; r < maxSlots && (got = in.Read(slot.data(), S)) == static_cast<int64_t>(S);
         ++r) {
        const SlotHeader h = GetSlotHeader(slot.data());
        // Records carrying an insert or add mark are not examined, but they still use up one of
        // the maxSlots.
        if (h.status & (kStatusInsert | kStatusAdd)) continue;
        // An item must lie wholly inside the record's own length; the header's length is also
        // limited to the record area of the slot.
        const uint32_t end = std::min(h.length, recordLength_);
        for (int no = 1; no <= labels.Count(); ++no) {
            const ClLabel* label = labels.GetByNo(no);
            // (The relative record number's pseudo item is no signed item.)
            if (!label->isDataItem || label->excluded ||
                label->byteOffset + label->byteLength > static_cast<int>(end))
                continue;
            // A value that shows neither convention adds to neither count.
            const SignZones z = StoredSignZones(
                *label,
                reinterpret_cast<const char*>(slot.data() + kSlotHeaderSize + label->byteOffset),
                label->byteLength);
            *gnu += z == SignZones::kGnuCobol;
            *suite += z == SignZones::kSuite;
        }
    }
    if (got < 0) {
        *gnu = *suite = 0;
        return 503;
    }
    return 0;
}

// Reads one slot into its record's cells; n = 0 means the last slot of the file and the last
// record of the list.
int ClWorkFile::ReadRecord(uint32_t n, ClLabelList* labels, ClRecordList* list) {
    if (n > recordCount_ || !labels || !list) return kOutOfRange;
    if (fileName_.empty()) return 501;
    plat::File f;
    if (!OpenRead(f, fileName_)) return 502;
    const uint32_t S = SlotSize();
    // For n = 0 the position is taken from the file's end. A file smaller than one slot gives a
    // negative position and so 503.
    const int64_t at = n == 0 ? f.size() - S : SlotPosition(n, S);
    if (at < 0 || f.seek(at) < 0) return 503;
    // The layout may be longer than the record. Clearing up to the layout's length keeps bytes of
    // an earlier record from standing behind the slot.
    std::fill(slot_.begin(),
              slot_.begin() + std::min<size_t>(slot_.size(), layoutLength_ + kSlotHeaderSize), 0);
    if (!f.read_exact(slot_.data(), S)) return 503;
    f.close();
    ++screenReads_;
    ClRecord* rec = n == 0 ? list->Last() : list->GetByNo(static_cast<int>(n));
    if (!rec) return kNoRecordThere;
    const int rc = MakeCells(*labels, *rec);
    // Set even when rc reports a conversion error: the cells exist then, and those concerned carry
    // an error flag.
    rec->cellsBuilt = 1;
    return rc;
}

int ClWorkFile::ReadWorkFile(uint32_t first, uint32_t last, ClLabelList* labels,
                             ClRecordList* list) {
    return ReadSlots(first, last, labels, list, false, true);
}

// Reads slots first..last into their records' cells: for the screen (slots
// cleared with zero bytes) or for printing (spaces, deleted records left
// out unless printDeleted, short records cut).
int ClWorkFile::ReadSlots(uint32_t first, uint32_t last, ClLabelList* labels, ClRecordList* list,
                          bool print, bool printDeleted) {
    // Slot numbers are checked against recordCount_, so a range past the end is refused before the
    // file is opened.
    if (first == 0 || first > recordCount_ || last > recordCount_ || (last != 0 && first > last) ||
        !labels || !list)
        return kOutOfRange;
    if (fileName_.empty()) return 501;
    plat::File f;
    if (!OpenRead(f, fileName_)) return 502;
    const uint32_t S = SlotSize();
    if (f.seek(SlotPosition(first, S)) < 0) return 503;
    BufferedReader in(f);
    for (uint32_t r = first; r <= last; ++r) {
        std::fill(slot_.begin(), slot_.begin() + S, print ? ' ' : 0);
        if (in.Read(slot_.data(), S) != static_cast<int64_t>(S)) return 503;
        if (!print) ++screenReads_;
        ClRecord* rec = list->GetByNo(static_cast<int>(r));
        if (!rec) return kNoRecordThere;
        // A deleted record passed over here gets no cells and stays unmarked. Reading for the
        // screen passes printDeleted as true, so deleted records keep being shown there.
        if (!printDeleted && (GetSlotHeader(slot_.data()).status & kStatusDelete)) continue;
        const int rc = print ? PrintMakeCells(*labels, *rec) : MakeCells(*labels, *rec);
        // A conversion error concerns one item, which its cell's error flag shows, so reading goes
        // on; any other code ends the range at this record.
        if (rc != 0 && !IsConvError(rc)) return rc;
        rec->cellsBuilt = 1;
    }
    return 0;
}

// Turns the slot in slot_ into the record's cells, one for each item from firstItem to lastItem in
// that order. Existing cells are refilled if the record was built before, otherwise new ones are
// appended. An item that cannot be converted does not stop the others; the last such error is
// returned.
int ClWorkFile::MakeCells(ClLabelList& labels, ClRecord& record) {
    const SlotHeader h = GetSlotHeader(slot_.data());
    const unsigned char* data = slot_.data() + kSlotHeaderSize;
    const bool reuse = record.cellsBuilt != 0;
    int result = 0;
    int index = 0;
    for (int no = labels.firstItem; no >= 1 && no <= labels.lastItem; ++no, ++index) {
        ClLabel* label = labels.GetByNo(no);
        if (!label) break;
        std::unique_ptr<ClSellData> made;
        ClSellData* cell = CellFor(record, reuse, index, *label, &made);
        // Group and excluded items get an empty cell instead of none, so that cell numbers keep
        // matching item positions.
        if (!label->isDataItem || label->excluded) {
            cell->SetDispData(nullptr, 0);
            cell->SetOrgData(nullptr, 0);
        } else if (label->isRelativeNo && organization_ == ORG_RELATIVE) {
            SetRelativeNumber(*cell, h.source);
            cell->errorFlag = 0;
        } else if (const int rc = FillCell(*label, *cell, data)) {
            result = rc;
        }
        if (made) record.cells.Append(std::move(made));
    }
    record.status = static_cast<int>(h.status);
    record.recordLength = static_cast<int>(h.length);
    // The cells now agree with the file, so earlier changes are no longer pending.
    record.modified = 0;
    return result;
}

// Fills the cell with the item's stored bytes and its display text, and returns 0 or the mapped
// conversion error. It works in ctx_->recordBuffer, whose former contents are lost.
int ClWorkFile::FillCell(const ClLabel& label, ClSellData& cell, const unsigned char* data) {
    const int n = label.FileBytes();
    // Items are bounded by the record area of the slot.
    const int avail = std::clamp(static_cast<int>(recordLength_) - label.byteOffset, 0, n);
    std::string bytes(static_cast<size_t>(n), '\0');
    if (avail > 0) std::memcpy(bytes.data(), data + label.byteOffset, static_cast<size_t>(avail));
    cell.SetOrgData(bytes.data(), n);
    char* buffer = ctx_->recordBuffer;
    std::memset(buffer, 0, DATAFILE_RECORD_BUFFER_SIZE);
    int32_t length = DATAFILE_RECORD_BUFFER_SIZE;
    const int rc = FileToDisp(ctx_, label, bytes.data(), n, buffer, &length);
    if (rc == 0) {
        cell.SetDispData(buffer, static_cast<int>(strnlen(buffer, DATAFILE_RECORD_BUFFER_SIZE)));
        cell.errorFlag = 0;
        return 0;
    }
    // The stored bytes were set above, so the cell keeps them even though they do not convert. The
    // text produced so far is shown, limited to the item's display length.
    cell.errorFlag = 1;
    cell.SetDispData(buffer, static_cast<int>(strnlen(
                                 buffer, static_cast<size_t>(std::max(label.dispLength, 0)))));
    return MapConvError(rc);
}

}  // namespace editor

namespace editor {

namespace {

// A failed write: 505 for a full disk, else 504.
int WriteCode(const BufferedWriter& out) {
    return out.Error() == 112 || out.Error() == 39 ? 505 : 504;
}

}  // namespace

// Writes the record's header fields and cells over what slot_ already holds. The caller must
// therefore have read the old slot or prepared a new one: insertPos, the reserved word and data
// bytes that no item covers come from there.
int ClWorkFile::BuildSlot(ClLabelList& labels, ClRecord& record) {
    SlotHeader h = GetSlotHeader(slot_.data());
    unsigned char* data = slot_.data() + kSlotHeaderSize;
    // Item 1 is the relative number in these files, so the number is put into the header when the
    // item range starts with it.
    if (organization_ == ORG_RELATIVE && labels.firstItem == 1)
        h.source = static_cast<uint32_t>(record.relativeNo);
    h.length = static_cast<uint32_t>(record.recordLength);
    h.status = static_cast<uint32_t>(record.status);
    PutSlotHeader(slot_.data(), h);
    const int cut = SettleCells(labels, record, data, h.length);
    // A record shorter than its items: the bytes up to the first item past
    // its length from the initial record.
    if (cut >= 0) {
        // With a length of 50 and the next item at offset 60, bytes 50 to 59 are filled. The upper
        // end is also held to recordLength_, as an item of the layout may start beyond the record.
        const uint32_t from = h.length,
                       to = std::min<uint32_t>(static_cast<uint32_t>(cut), recordLength_);
        if (to > from) std::memcpy(data + from, initialRecord_.data() + from, to - from);
    }
    return 0;
}

namespace {

// Lays a data item's cell into the record data: its bits for a bit item,
// else its bytes up to the record's end.
void LayCell(const ClLabel& label, const ClSellData& cell, unsigned char* data,
             uint32_t recordLength) {
    if (label.IsBitItem()) {
        PutBitItem(label, cell, data);
        return;
    }
    // With a record of 100 bytes, 4 stored bytes at offset 98 are cut to 2. An item that starts
    // past the record would give a negative number, which becomes 0.
    const int n =
        std::clamp(std::min(cell.GetOrgLength(), static_cast<int>(recordLength) - label.byteOffset),
                   0, cell.GetOrgLength());
    std::memcpy(data + label.byteOffset, cell.GetOrgData(), static_cast<size_t>(n));
}

}  // namespace

// Lays the cells into data in the order in which their values were set, so where items overlap the
// latest value wins. Afterwards the cells whose bytes were covered are brought into line. Returns
// the offset of the first item past length, or -1 if there is none.
int ClWorkFile::SettleCells(ClLabelList& labels, ClRecord& record, unsigned char* data,
                            uint32_t length) {
    struct Laid {
        const ClLabel* label;
        ClSellData* cell;
    };
    std::vector<Laid> laid;
    int cut = -1;
    int cellIndex = 1;
    for (int no = labels.firstItem; no >= 1 && no <= labels.lastItem; ++no, ++cellIndex) {
        const ClLabel* label = labels.GetByNo(no);
        ClSellData* cell = record.cells.GetByNo(cellIndex);
        // The cells run parallel to the items, so the loop stops at the first item that lacks
        // either a label or a cell.
        if (!label || !cell) break;
        // The relative record number is the slot header's, not record data.
        if (organization_ == ORG_RELATIVE && no == 1) continue;
        if (label->byteOffset > static_cast<int>(length)) {
            cut = label->byteOffset;
            break;
        }
        // Cells emptied for group or excluded items have no stored bytes to lay.
        if (!label->isDataItem || !cell->GetOrgData()) continue;
        laid.push_back({label, cell});
    }
    // A stable sort keeps items with the same stamp in layout order, so the result does not depend
    // on the sort's internals.
    std::stable_sort(laid.begin(), laid.end(), [](const Laid& a, const Laid& b) {
        return a.cell->OrgStamp() < b.cell->OrgStamp();
    });
    for (const Laid& l : laid) LayCell(*l.label, *l.cell, data, recordLength_);
    // A value still stands when laying it again changes no byte; an item
    // that a later value covered is read again from the record.
    std::string before;
    // Say item A covers bytes 0 to 3 and B, set later, bytes 2 to 5. Laying A again changes bytes
    // 2 and 3, so these are put back and A's cell is filled from the record. Laying B again
    // changes nothing, and its cell is left alone.
    for (const Laid& l : laid) {
        const int from = std::clamp(l.label->byteOffset, 0, static_cast<int>(recordLength_));
        const int to = std::clamp(l.label->byteOffset + l.label->FileBytes(), from,
                                  static_cast<int>(recordLength_));
        before.assign(reinterpret_cast<const char*>(data) + from, static_cast<size_t>(to - from));
        LayCell(*l.label, *l.cell, data, recordLength_);
        if (before.compare(0, before.size(), reinterpret_cast<const char*>(data) + from,
                           before.size()) == 0)
            continue;
        // The trial must be undone before FillCell, which reads the same bytes.
        std::memcpy(data + from, before.data(), before.size());
        FillCell(*l.label, *l.cell, data);
    }
    return cut;
}

namespace {

// Prepares the slot buffer for a record by its status; the caller has read
// the record's slot into it, or prepared a new record's slot.
void PrepareByStatus(ClWorkFile& wf, ClLabelList& labels, ClRecord& rec, int organization) {
    std::vector<unsigned char>& slot = wf.SlotBuffer();
    SlotHeader h = GetSlotHeader(slot.data());
    // Unchanged and deleted records get a new header only: the data in the slot stays as read, and
    // the cells are not used. A status of deletion alone is added to the marks already in the
    // slot, while a combined status replaces them.
    if (rec.status == 0 || (rec.status & kStatusDelete)) {
        h.length = static_cast<uint32_t>(rec.recordLength);
        if (rec.status == 0)
            h.status = 0;
        else
            h.status = rec.status == kStatusDelete ? (h.status | kStatusDelete)
                                                   : static_cast<uint32_t>(rec.status);
        PutSlotHeader(slot.data(), h);
        return;
    }
    // BuildSlot sets the relative number only when the item range starts with item 1, so it is put
    // into the header here for other ranges.
    if (!(rec.status & kStatusUpdate) && !rec.inserted) {
        h.length = static_cast<uint32_t>(rec.recordLength);
        h.status = static_cast<uint32_t>(rec.status);
        if (organization == ORG_RELATIVE) h.source = static_cast<uint32_t>(rec.relativeNo);
        PutSlotHeader(slot.data(), h);
    }
    wf.BuildSlot(labels, rec);
}

}  // namespace

// Overwrites slot n in place, so the file keeps its size and its other slots. The cells must
// exist, since the data is built from them. With release they are freed once the file has been
// closed successfully.
int ClWorkFile::RewriteRecords(uint32_t n, ClLabelList* labels, ClRecordList* list, bool release) {
    if (n == 0 || n > recordCount_ || !labels || !list) return kOutOfRange;
    ClRecord* rec = list->GetByNo(static_cast<int>(n));
    if (!rec) return kNoRecordThere;
    if (!rec->cellsBuilt && rec->cells.Count() == 0) return kNoCells;
    if (fileName_.empty()) return 501;
    plat::File f;
    if (!f.open(fileName_, plat::Access::kReadWrite, plat::Share::kDenyWrite,
                plat::Disposition::kOpenExisting))
        return 502;
    const uint32_t S = SlotSize();
    if (f.seek(SlotPosition(n, S)) < 0) return 503;
    // For an inserted record the file's slot is not read, and slot_ must already hold the prepared
    // new slot.
    if (!rec->inserted && !f.read_exact(slot_.data(), S)) return 503;
    PrepareByStatus(*this, *labels, *rec, organization_);
    rec->inserted = 0;
    // The read moved the file position past the slot, so it is set back before writing.
    if (f.seek(SlotPosition(n, S)) < 0) return 503;
    if (!f.write(slot_.data(), S)) return plat::last_error() == 112 ? 505 : 504;
    // A failed close counts as a failed write, so the record stays marked as modified and its
    // cells are kept.
    if (!f.close()) return 504;
    rec->modified = 0;
    if (release) rec->DeleteCells();
    return 0;
}

// Rebuilds the work file through a new file beside it: slots 1..n-1, what
// middle writes (it may read on from slot n), the rest; the new file takes
// the work file's place only when complete.
int ClWorkFile::RebuildAround(uint32_t n,
                              const std::function<int(BufferedReader&, BufferedWriter&)>& middle) {
    const uint32_t S = SlotSize();
    plat::File in;
    if (!OpenRead(in, fileName_)) return 502;
    FileReplacement out;
    if (!out.Begin(fileName_)) return 502;
    BufferedReader reader(in);
    BufferedWriter writer(out.File());
    std::vector<unsigned char> copy(S);
    // A read error ends the rebuild with 503: the new file would lack the
    // slots from there on, and it takes the work file's place.
    for (uint32_t i = 1; i < n; ++i) {
        const int64_t got = reader.Read(copy.data(), S);
        if (got < 0) return 503;
        // A file shorter than n - 1 slots ends the copying early, and middle writes at that point.
        if (got != static_cast<int64_t>(S)) break;
        if (!writer.Write(copy.data(), S)) return WriteCode(writer);
    }
    if (const int rc = middle(reader, writer)) return rc;
    int64_t got;
    // Copied by the bytes received, not by whole slots, so a short tail at the end is carried over
    // too.
    while ((got = reader.Read(copy.data(), S)) > 0)
        if (!writer.Write(copy.data(), static_cast<size_t>(got))) return WriteCode(writer);
    if (got < 0) return 503;
    // Bytes still in the writer's buffer would be missing from the new file if it were committed
    // first.
    if (!writer.Flush()) return WriteCode(writer);
    in.close();
    if (!out.Commit()) return plat::last_error() == 112 ? 505 : 504;
    return 0;
}

// Writes one record at the end (n = 0) or at slot n. In the slots A, B, C with n = 2, an inserted
// record X gives A, X, B, C, while an existing record gives A, B', C. The record needs cells in
// both cases.
int ClWorkFile::WriteWorkFile(uint32_t n, ClLabelList* labels, ClRecordList* list, bool release) {
    if (n > recordCount_ || !labels || !list) return kOutOfRange;
    ClRecord* rec = n == 0 ? list->Last() : list->GetByNo(static_cast<int>(n));
    if (!rec) return kNoRecordThere;
    if (rec->cells.Count() == 0) return kNoCells;
    if (fileName_.empty()) return 501;
    const uint32_t S = SlotSize();
    if (n == 0) {
        // Appending is for new records; one that already has a slot must be written by its number.
        if (!rec->inserted) return 503;
        plat::File f;
        if (!f.open(fileName_, plat::Access::kReadWrite, plat::Share::kDenyWrite,
                    plat::Disposition::kOpenExisting))
            return 502;
        PrepareByStatus(*this, *labels, *rec, organization_);
        if (f.seek(0, plat::SeekFrom::kEnd) < 0) return 503;
        if (!f.write(slot_.data(), S)) return plat::last_error() == 112 ? 505 : 504;
        if (!f.close()) return 504;
        ++recordCount_;
    } else {
        const int rc = RebuildAround(n, [&](BufferedReader& reader, BufferedWriter& writer) {
            // Reading slot n here takes it out of the copy that follows, so the new slot replaces
            // it. For an inserted record nothing is read, and the old slot n comes after the new
            // one.
            if (!rec->inserted && reader.Read(slot_.data(), S) != static_cast<int64_t>(S))
                return 503;
            PrepareByStatus(*this, *labels, *rec, organization_);
            return writer.Write(slot_.data(), S) ? 0 : WriteCode(writer);
        });
        if (rc) return rc;
        // Tested before the mark is cleared below: the count grows for a new slot but not for a
        // replaced one.
        if (rec->inserted) ++recordCount_;
    }
    rec->inserted = 0;
    rec->modified = 0;
    if (release) rec->DeleteCells();
    return 0;
}

// Writes the modified records of a range back to their slots; last = 0 means up to the end of the
// file. With release, the cells of the whole range are freed, those of unmodified records
// included.
int ClWorkFile::UpdateWorkFile(uint32_t first, uint32_t last, ClLabelList* labels,
                               ClRecordList* list, bool release) {
    if (first == 0 || first > recordCount_ || last > recordCount_ || (last != 0 && first > last) ||
        !labels || !list)
        return kOutOfRange;
    const uint32_t end = last ? last : recordCount_;
    uint32_t r0 = first;
    // Looks for the first modified record before opening the file, so a range without changes
    // costs no file access.
    for (; r0 <= end; ++r0) {
        ClRecord* rec = list->GetByNo(static_cast<int>(r0));
        if (rec && rec->modified) break;
        if (rec && release) rec->DeleteCells();
    }
    if (r0 > end) return 0;
    if (fileName_.empty()) return 501;
    plat::File f;
    if (!f.open(fileName_, plat::Access::kReadWrite, plat::Share::kDenyWrite,
                plat::Disposition::kOpenExisting))
        return 502;
    const uint32_t S = SlotSize();
    for (uint32_t r = r0; r <= end; ++r) {
        ClRecord* rec = list->GetByNo(static_cast<int>(r));
        // Skipped slots are not rewritten; a modified record without cells has nothing to build
        // its slot from.
        if (!rec || !rec->modified || rec->cells.Count() == 0) continue;
        if (f.seek(SlotPosition(r, S)) < 0 || !f.read_exact(slot_.data(), S)) return 503;
        PrepareByStatus(*this, *labels, *rec, organization_);
        if (f.seek(SlotPosition(r, S)) < 0) return 503;
        if (!f.write(slot_.data(), S)) return plat::last_error() == 112 ? 505 : 504;
        rec->modified = 0;
    }
    if (!f.close()) return 504;
    // Cells from the first modified record on are freed after a successful close, so a failed
    // write leaves the values of this part in memory.
    if (release)
        for (uint32_t r = r0; r <= end; ++r)
            if (ClRecord* rec = list->GetByNo(static_cast<int>(r))) rec->DeleteCells();
    return 0;
}

// Starts buf from the template and, while generated values remain, lets the generator write the
// next line's values over it. *result is set only when a line has been applied, so it keeps the
// code of the last one.
void ClWorkFile::NextNewRecord(const std::vector<unsigned char>& tmpl, unsigned char* buf,
                               uint32_t index, int* counter, int* result) {
    std::memcpy(buf, tmpl.data(), tmpl.size());
    // The counter stays at the last record once it is reached: records beyond
    // the generated ones keep the template rather than reading the values again.
    if (!generator.Active() || generator.ErrorState() < 0 ||
        index >= static_cast<uint32_t>(generator.RecordTotal()))
        return;
    // The generator writes into the buffer this points to, so it has to be set before each line is
    // applied.
    generator.recordImage = buf;
    *result = generator.ApplyNextLine(counter);
}

// Writes count new slots at the end (n = 0) or before slot n. Their template is the slot the
// caller has prepared in slot_, and generated values are laid over it if the generator is active.
int ClWorkFile::WriteNewRecords(uint32_t n, uint32_t count) {
    if (n > recordCount_) return kOutOfRange;
    if (fileName_.empty()) return 501;
    const uint32_t S = SlotSize();
    std::vector<unsigned char> tmpl(S, 0), buf(S);
    // Copies the header and the data up to the shorter of record and layout; the rest of the
    // template stays zero.
    std::memcpy(tmpl.data(), slot_.data(),
                kSlotHeaderSize + std::min(recordLength_, layoutLength_));
    // The counter is passed to the generator by address. A value other than 1 tells finish that
    // generation has begun and that there may be files to close.
    int counter = 1, generated = 0;
    // Error lines name the new records by their numbers in the file.
    if (generator.Active()) generator.recordNo = static_cast<int>(n == 0 ? recordCount_ + 1 : n);
    // Generation that stopped early leaves its files open; a failure stops it too.
    auto finish = [&](int rc) {
        if (generator.Active() && counter != 1 && (rc != 0 || generator.ErrorState() < 0))
            generator.CloseFiles();
        return rc;
    };
    if (n == 0) {
        plat::File f;
        if (!f.open(fileName_, plat::Access::kReadWrite, plat::Share::kDenyWrite,
                    plat::Disposition::kOpenExisting))
            return 502;
        // The size before writing, needed to cut the file back if the new records do not fit.
        const int64_t size = f.seek(0, plat::SeekFrom::kEnd);
        if (size < 0) return 503;
        BufferedWriter out(f);
        bool written = true;
        for (uint32_t i = 0; i < count && written; ++i) {
            NextNewRecord(tmpl, buf.data(), i, &counter, &generated);
            written = out.Write(buf.data(), S);
        }
        if (!written || !out.Flush()) {
            // A full disk leaves the work file as it was.
            f.seek(size);
            f.truncate_here();
            return finish(WriteCode(out));
        }
        if (!f.close()) return finish(504);
    } else {
        // The middle step reads nothing, so the former slot n follows the new ones.
        const int rc = RebuildAround(n, [&](BufferedReader&, BufferedWriter& writer) {
            for (uint32_t i = 0; i < count; ++i) {
                NextNewRecord(tmpl, buf.data(), i, &counter, &generated);
                if (!writer.Write(buf.data(), S)) return WriteCode(writer);
            }
            return 0;
        });
        if (rc) return finish(rc);
    }
    recordCount_ += count;
    finish(0);
    // The records have been written even if generation reported an error; the code tells the
    // caller that some may hold template values instead.
    return generator.Active() && generator.ErrorState() != 0 ? generated : 0;
}

// Lays generated values over the existing records from the first on. The rebuild starts at slot 1,
// so the middle step does the work and the remaining slots are copied behind it unchanged.
int ClWorkFile::ReplaceWorkFile(ClRecordList* list) {
    if (!list) return kOutOfRange;
    if (fileName_.empty()) return 501;
    const uint32_t S = SlotSize();
    std::vector<unsigned char> buf(S), old(S);
    // The new statuses are held back until the file has been replaced, so that a failed rebuild
    // does not leave the list ahead of the file.
    std::vector<std::pair<ClRecord*, int>> statuses;
    int counter = 1, result = 0;
    const bool variable = ctx_ && ctx_->recordFormat == 1;
    generator.recordNo = 1;  // error lines name the records from the first
    const int rc = RebuildAround(1, [&](BufferedReader& reader, BufferedWriter& writer) {
        for (int i = 1; i <= list->Count(); ++i) {
            ClRecord* rec = list->GetByNo(i);
            std::fill(buf.begin(), buf.end(), 0);
            const int64_t got = reader.Read(buf.data(), S);
            if (got < 0) return 503;
            // Ends at a short slot, a generator failure, a missing record or the last generated
            // line. The slot already read has to be written here, because RebuildAround copies
            // only what is still unread.
            if (got < static_cast<int64_t>(S) || generator.ErrorState() < 0 || !rec ||
                i > generator.RecordTotal()) {
                // The slot (or the short tail) goes over as it was.
                if (got > 0 && !writer.Write(buf.data(), static_cast<size_t>(got)))
                    return WriteCode(writer);
                break;
            }
            // The generator writes straight into buf and may stop halfway through a line, so a
            // copy is kept to write the record unchanged in that case.
            std::memcpy(old.data(), buf.data(), S);
            // Variable-length records pass their own length as the limit; for the others it is 0.
            generator.lengthLimit = variable ? rec->recordLength : 0;
            generator.recordImage = buf.data();
            if (const int code = generator.ApplyNextLine(&counter)) {
                result = code;
                if (!writer.Write(old.data(), S)) return WriteCode(writer);
                continue;
            }
            if (!writer.Write(buf.data(), S)) return WriteCode(writer);
            statuses.emplace_back(rec, static_cast<int>(GetSlotHeader(buf.data()).status));
        }
        return 0;
    });
    if (counter != 1 && (rc != 0 || generator.ErrorState() < 0)) generator.CloseFiles();
    if (rc) return rc;
    // Reached only after the new file has taken its place, so the list now shows what the file
    // holds.
    for (auto& [rec, status] : statuses) rec->status = status;
    return generator.ErrorState() != 0 ? result : 0;
}

namespace {

// Writes the slots a save needs, with their final status. With another set, the target is a
// different file: every record that is not deleted is written, unchanged ones as updates.
// Otherwise unchanged records are left out and deletions are passed on. On failure the incomplete
// file is removed.
int WriteUpdateFile(ClWorkFile& wf, ClRecordList& list, const std::string& updatePath,
                    bool another) {
    tagDATAFILE_INF* ctx = wf.Context();
    if (wf.GetWorkFileName().empty() || updatePath.empty()) return 501;
    plat::File in;
    if (!OpenRead(in, wf.GetWorkFileName())) return 502;
    plat::File out;
    if (!out.open(updatePath, plat::Access::kWrite, plat::Share::kDenyAll,
                  plat::Disposition::kCreateAlways))
        return 502;
    const bool duplicates = ctx && ctx->organization == ORG_INDEXED && list.allowDuplicates;
    // The renumbering works on the list; the list's own numbers are put back
    // afterwards, so the list is as before whatever becomes of the save.
    std::vector<int> saved;
    if (duplicates) {
        for (int i = 1; i <= list.Count(); ++i) saved.push_back(list.GetByNo(i)->duplicateSeq);
        list.RenumberDuplicates();
    }
    const bool sequential =
        ctx && (ctx->organization == ORG_SEQUENTIAL || ctx->organization == ORG_LINE_SEQUENTIAL);
    // The number of the last original record passed, after which an inserted one belongs. If the
    // list begins at record 5 of the data file, it starts as 4.
    uint32_t base = 0;
    if (!another && sequential && ctx->rangeStart >= 1)
        base = static_cast<uint32_t>(ctx->rangeStart - 1);
    const uint32_t S = wf.SlotSize();
    std::vector<unsigned char> slot(S);
    BufferedReader reader(in);
    BufferedWriter writer(out);
    bool addedSeen = false;
    int rc = 0;
    for (int i = 1; i <= list.Count() && rc == 0; ++i) {
        ClRecord* rec = list.GetByNo(i);
        std::fill(slot.begin(), slot.end(), 0);
        // One slot is read for each record of the list, even for those skipped below, so that the
        // list and the file stay in step.
        const int64_t got = reader.Read(slot.data(), S);
        if (got < 0) {
            rc = 503;
            break;
        }
        if (got != static_cast<int64_t>(S)) continue;
        SlotHeader h = GetSlotHeader(slot.data());
        // An insertPos of 0 with a source number marks a slot that came from the data file, so
        // base moves on to that record.
        if (sequential && h.insertPos == 0 && h.source != 0) base = h.source;
        if (duplicates) h.source = static_cast<uint32_t>(rec->duplicateSeq);
        const int st = rec->status;
        if (st == 0) {
            if (!another) continue;
            h.status = kStatusUpdate;
        } else if (st & kStatusDelete) {
            // A record both added and deleted in this session was never in the data file, so there
            // is nothing to delete there.
            if (another || (st & (kStatusAdd | kStatusInsert))) continue;
            h.status = kStatusDelete;
        } else if (st & kStatusAdd) {
            h.status = kStatusAdd;
            addedSeen = true;
        } else if (st & kStatusInsert) {
            // Indexed and relative files place a new record by its key or
            // number: it is written as an added one (the record-access
            // writers of those files know no insertion).
            if (addedSeen || !sequential) {
                h.status = kStatusAdd;
            } else {
                h.status = kStatusInsert;
                // Two records inserted after record 7 both get insertPos 7 and source 8, and their
                // order in the file keeps them in sequence.
                h.insertPos = base;
                // The plain writer places an inserted record after record
                // insertPos, the record-access library's rebuild before the
                // record number it carries. A new record has no number of
                // its own (0 would put it first): it carries the number of
                // the record it goes before, so both place it alike.
                if (!another) h.source = base + 1;
            }
        } else {
            h.status = kStatusUpdate;
        }
        PutSlotHeader(slot.data(), h);
        if (!writer.Write(slot.data(), S)) rc = WriteCode(writer);
    }
    // Errors may first show when the buffer is written out or the file closed, so both are tested
    // before the save counts as done.
    if (rc == 0 && !writer.Flush()) rc = WriteCode(writer);
    if (rc == 0 && !out.close()) rc = 504;
    if (duplicates)
        for (int i = 1; i <= list.Count(); ++i)
            list.GetByNo(i)->duplicateSeq = saved[static_cast<size_t>(i - 1)];
    if (rc) {
        // Closed before deletion, as the file was opened with sharing denied.
        out.close();
        plat::delete_file(updatePath);
    }
    return rc;
}

}  // namespace

int ClWorkFile::GetUpdateData(ClRecordList& list, const std::string& updatePath) {
    return WriteUpdateFile(*this, list, updatePath, false);
}

int ClWorkFile::GetUpdateDataAnother(ClRecordList& list, const std::string& updatePath) {
    return WriteUpdateFile(*this, list, updatePath, true);
}

}  // namespace editor

namespace editor {

// Writes the bare record data without slot headers. Each complete slot gives recordLength_ bytes,
// so the target is a file of fixed-length records.
int ClWorkFile::SaveLocalFile(const std::string& target) {
    if (fileName_.empty()) return 501;
    plat::File in;
    if (!OpenRead(in, fileName_)) return 502;
    // Built beside the target and put in its place only when complete.
    FileReplacement out;
    if (!out.Begin(target)) return 502;
    BufferedReader reader(in);
    BufferedWriter writer(out.File());
    const uint32_t S = SlotSize();
    std::vector<unsigned char> slot(S);
    int64_t got;
    while ((got = reader.Read(slot.data(), S)) == static_cast<int64_t>(S))
        if (!writer.Write(slot.data() + kSlotHeaderSize, recordLength_)) return WriteCode(writer);
    if (got < 0) return 503;  // the target keeps what it held
    if (!writer.Flush()) return WriteCode(writer);
    if (!out.Commit()) return plat::last_error() == 112 ? 505 : 504;
    return 0;
}

// Reads fixed-length records from source and makes slots of them, at the end (n = 0) or before
// slot n. The source is used up: once opened, it is deleted after the attempt unless the result is
// 503.
int ClWorkFile::ImportDataFile(uint32_t n, const std::string& source, uint32_t sourceLength) {
    if (n > recordCount_) return kOutOfRange;
    if (source.empty()) return 501;
    plat::File src;
    if (!src.open(source, plat::Access::kRead, plat::Share::kDenyAll,
                  plat::Disposition::kOpenExisting))
        return 502;
    const uint32_t S = SlotSize();
    // A source length of 0, or one not below the work file's record length, means that full
    // records are read.
    const uint32_t take =
        sourceLength != 0 && sourceLength < recordLength_ ? sourceLength : recordLength_;
    SlotHeader h;
    h.length = recordLength_;
    h.status = n == 0 || (ctx_ && ctx_->EDITMODE == EDIT_MODE_ADD) ? kStatusAdd : kStatusInsert;
    uint32_t imported = 0;
    BufferedReader in(src);
    auto writeImported = [&](BufferedWriter& writer) {
        std::vector<unsigned char> slot(S, 0);
        for (;;) {
            // Laid down again for each record before the source's bytes. With source records of 80
            // bytes and work records of 100, bytes 80 to 99 come from the initial record and not
            // from the record before.
            std::memcpy(slot.data() + kSlotHeaderSize, initialRecord_.data(), recordLength_);
            const int64_t got = in.Read(slot.data() + kSlotHeaderSize, take);
            if (got < 0) return 503;
            // The end of the source; a last record shorter than take is dropped.
            if (got != static_cast<int64_t>(take)) return 0;
            // Relative numbers count from 1 within the import.
            if (organization_ == ORG_RELATIVE) h.source = imported + 1;
            PutSlotHeader(slot.data(), h);
            // Past the layout's length the slot stays zero, as new slots are.
            if (layoutLength_ < recordLength_)
                std::memset(slot.data() + kSlotHeaderSize + layoutLength_, 0,
                            recordLength_ - layoutLength_);
            if (!writer.Write(slot.data(), S)) return WriteCode(writer);
            ++imported;
        }
    };
    int rc = 0;
    if (n == 0) {
        plat::File f;
        if (!f.open(fileName_, plat::Access::kReadWrite, plat::Share::kDenyWrite,
                    plat::Disposition::kOpenExisting)) {
            rc = 502;
        } else {
            // Remembered so that a failed import can be cut off again and the file gets back its
            // former length.
            const int64_t size = f.seek(0, plat::SeekFrom::kEnd);
            BufferedWriter writer(f);
            rc = writeImported(writer);
            if (rc == 0 && !writer.Flush()) rc = WriteCode(writer);
            if (rc) {
                f.seek(size);
                f.truncate_here();
            }
        }
    } else {
        rc = RebuildAround(
            n, [&](BufferedReader&, BufferedWriter& writer) { return writeImported(writer); });
    }
    // The source was opened with sharing denied, so it is closed before it is deleted.
    src.close();
    if (rc == 0) recordCount_ += imported;
    // A source that could not be read stays, so the import can be made again.
    if (rc != 503) plat::delete_file(source);
    return rc;
}

// Copies source to target byte by byte, without regard to slots. Without overwrite, an existing
// target that holds data is refused with 501, while an empty one may be replaced.
int ClWorkFile::BackupWorkFile(const std::string& source, const std::string& target,
                               bool overwrite) {
    if (source.empty() || target.empty()) return 501;
    plat::File in;
    if (!in.open(source, plat::Access::kRead, plat::Share::kDenyAll,
                 plat::Disposition::kOpenExisting))
        return 502;
    // An empty source would replace a good backup with nothing, so it is refused.
    if (in.size() == 0) return 501;
    if (!overwrite && plat::file_exists(target) && plat::file_size(target) > 0) return 501;
    FileReplacement out;
    if (!out.Begin(target)) return 502;
    BufferedReader reader(in);
    BufferedWriter writer(out.File());
    std::vector<unsigned char> block(4096);
    // A full disk is 501, as a backup that cannot be made at all; any other write failure 504.
    const auto failed = [&] { return WriteCode(writer) == 505 ? 501 : 504; };
    int64_t got;
    while ((got = reader.Read(block.data(), block.size())) > 0)
        if (!writer.Write(block.data(), static_cast<size_t>(got))) return failed();
    // A source that cannot be read whole fails as a backup that cannot be
    // made; the previous backup stays.
    if (got < 0) return 501;
    if (!writer.Flush()) return failed();
    // The copy becomes the target here: a target that cannot be made is 502.
    if (!out.Commit()) return 502;
    return 0;
}

}  // namespace editor

namespace editor {

// Uses the same reading loop as the screen, but the cells are made by PrintMakeCells, and deleted
// records are left out unless printDeleted is set.
int ClWorkFile::PrintReadWorkFile(uint32_t first, uint32_t last, ClLabelList* labels,
                                  ClRecordList* list, bool printDeleted) {
    return ReadSlots(first, last, labels, list, true, printDeleted);
}

// Unlike MakeCells, this follows the record's own length: items starting at or past its end get no
// cell, so a short record has fewer cells than the layout has items. An item cut by the end is
// shown as far as it goes and is the last one.
int ClWorkFile::PrintMakeCells(ClLabelList& labels, ClRecord& record) {
    const SlotHeader h = GetSlotHeader(slot_.data());
    const unsigned char* data = slot_.data() + kSlotHeaderSize;
    const int length = static_cast<int>(std::min(h.length, recordLength_));
    const bool reuse = record.cellsBuilt != 0;
    int result = 0;
    int index = 0;
    for (int no = labels.firstItem; no >= 1 && no <= labels.lastItem; ++no, ++index) {
        ClLabel* label = labels.GetByNo(no);
        if (!label) break;
        const bool relative = label->isRelativeNo && organization_ == ORG_RELATIVE;
        // The relative number comes from the slot header, so the length of the data does not
        // matter for it.
        if (!relative && label->byteOffset >= length) break;
        std::unique_ptr<ClSellData> made;
        ClSellData* cell = CellFor(record, reuse, index, *label, &made);
        bool last = false;
        if (!label->isDataItem || label->excluded) {
            cell->SetDispData(nullptr, 0);
            cell->SetOrgData(nullptr, 0);
        } else if (relative) {
            SetRelativeNumber(*cell, h.source);
        } else {
            // A copy, because the label is shared by the other records and the cut below must
            // apply to this one alone.
            ClLabel shown = *label;
            int n = label->FileBytes();
            // With a length of 50, a 4-byte item at offset 48 is cut to 2 bytes. Its original type
            // could not be decoded from part of its bytes, so the copy gets attribute 'B' and the
            // shorter length.
            if (label->byteOffset > length - label->byteLength) {
                // The item reaches past the record's end: what is there, as text.
                n = std::max(length - label->byteOffset, 0);
                shown.attribute = 'B';
                shown.byteLength = n;
                shown.digits = n;
                shown.bitOffset = 0;
                last = true;
            }
            cell->SetOrgData(reinterpret_cast<const char*>(data + label->byteOffset), n);
            // Cleared for each item, so that the text of the previous one cannot show through.
            std::memset(ctx_->recordBuffer, 0, DATAFILE_RECORD_BUFFER_SIZE);
            int32_t capacity = DATAFILE_RECORD_BUFFER_SIZE;
            const int rc = n > 0
                               ? FileToDisp(ctx_, shown,
                                            reinterpret_cast<const char*>(data + label->byteOffset),
                                            n, ctx_->recordBuffer, &capacity)
                               : 0;
            cell->errorFlag = rc ? 1 : 0;
            if (rc) result = MapConvError(rc);
            cell->SetDispData(
                ctx_->recordBuffer,
                static_cast<int>(strnlen(ctx_->recordBuffer, DATAFILE_RECORD_BUFFER_SIZE)));
        }
        // Appended before the loop is left, so the shortened last item also gets its cell.
        if (made) record.cells.Append(std::move(made));
        if (last) break;
    }
    record.status = static_cast<int>(h.status);
    record.recordLength = static_cast<int>(h.length);
    record.modified = 0;
    return result;
}

}  // namespace editor
