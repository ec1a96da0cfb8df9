/*
 * Holds the editor's data in memory: cells, records, the record list and the labels that describe
 * the columns. Records appended in bulk live in large blocks while inserted ones are separate heap
 * objects, and one vector of entries gives the order of both. The list finds where the current
 * record belongs by key or relative number, with the help of a cached pointer to it.
 * BuildFromAnalysis turns an analysed record layout into the label list.
 */
#include "editor/records.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <memory>
#include <new>

#include "itemconv/itemconv.h"
#include "layanalyze/layanalyze.h"
#include "platform/largepages.h"

namespace editor {

void ClSellData::SetDispData(const char* text, int length) {
    disp_.clear();
    if (text && length > 0) disp_.assign(text, static_cast<size_t>(length));
}

void ClSellData::SetOrgData(const char* bytes, int length) {
    // One counter serves the cells of the whole program. A new stamp is given even when the bytes
    // are the same or empty, so an equal stamp means that the bytes were not set again in between.
    static std::atomic<uint64_t> lastStamp{0};
    org_.clear();
    if (bytes && length > 0) org_.assign(bytes, static_cast<size_t>(length));
    stamp_ = ++lastStamp;
}

ClSellData* ClSellDataList::FindByItemNo(int n) const {
    for (const auto& c : cells_)
        if (c->itemNo == n) return c.get();
    return nullptr;
}

ClSellData* ClSellDataList::GetByNo(int n) const {
    return n >= 1 && n <= Count() ? cells_[static_cast<size_t>(n - 1)].get() : nullptr;
}

int ClRecord::DeleteCells() {
    cells.Clear();
    cellsBuilt = 0;
    return 0;
}

// The cells change owner without being copied. The record's own cells are dropped first, so other
// must be a different record.
int ClRecord::MoveCellsFrom(ClRecord& other) {
    DeleteCells();
    for (auto& c : other.cells.Cells()) cells.Append(std::move(c));
    // The moves left null pointers behind, and clearing removes them.
    other.cells.Clear();
    return 0;
}

// A key is stored as its length in four bytes, low byte first, followed by its bytes: "ABC"
// becomes 3, 0, 0, 0, 'A', 'B', 'C'. An empty key has no prefix at all, which is how GetKeyLength
// tells the two apart.
void ClRecord::SetKey(const char* bytes, int length) {
    key_.clear();
    if (!bytes || length <= 0) return;
    key_.resize(4);
    for (int b = 0; b < 4; ++b)
        key_[static_cast<size_t>(b)] = static_cast<char>(static_cast<uint32_t>(length) >> (8 * b));
    key_.append(bytes, static_cast<size_t>(length));
}

int ClRecord::GetKeyLength() const {
    return key_.size() < 4 ? 0 : static_cast<int>(key_.size() - 4);
}

// The sign runs opposite to memcmp: -1 means this key is the greater one, 1 that it is the
// smaller. "B" against "A" gives -1. The other string must carry the length prefix too, since both
// are compared from the fifth byte on.
int ClRecord::CompareKey(const std::string& other) const {
    if (key_.size() != other.size()) return kKeyLengthDiffers;
    const int c = std::memcmp(key_.data() + std::min<size_t>(4, key_.size()),
                              other.data() + std::min<size_t>(4, other.size()),
                              key_.size() < 4 ? 0 : key_.size() - 4);
    return c > 0 ? -1 : c < 0 ? 1 : 0;
}

ClRecordList::~ClRecordList() {
    Clear();
}

ClRecord* ClRecordList::GetByNo(int n) const {
    return n >= 1 && n <= Count() ? records_[static_cast<size_t>(n - 1)].record : nullptr;
}

// Records are built in place in the last block, and a new block is taken when that one is full.
// Blocks do not move, so a returned reference holds while the list grows, until the list is
// cleared or the record is removed.
ClRecord& ClRecordList::AppendNew() {
    if (blockUsed_ == kBlockRecords) {
        Block b{static_cast<ClRecord*>(plat::map_large_pages(kBlockBytes)), true};
        // Without large pages the block comes from the heap; mapped records which of the two has
        // to release it.
        if (!b.records) {
            b.records = static_cast<ClRecord*>(::operator new(kBlockRecords * sizeof(ClRecord)));
            b.mapped = false;
        }
        blocks_.push_back(b);
        blockUsed_ = 0;
    }
    ClRecord* r = new (&blocks_.back().records[blockUsed_]) ClRecord();
    ++blockUsed_;
    records_.push_back({r, false});
    return *r;
}

void ClRecordList::ReleaseBlocks() {
    for (size_t k = 0; k < blocks_.size(); ++k) {
        const Block& b = blocks_[k];
        // Earlier blocks are full, while the last holds blockUsed_ records. Records moved out by
        // Remove are still constructed objects in their places and are destroyed here with the
        // rest.
        std::destroy_n(b.records, k + 1 == blocks_.size() ? blockUsed_ : kBlockRecords);
        if (b.mapped)
            plat::unmap_large_pages(b.records, kBlockBytes);
        else
            ::operator delete(b.records);
    }
    blocks_.clear();
    // A full count makes the next AppendNew take a block, as there is none left to write into.
    blockUsed_ = kBlockRecords;
}

void ClRecordList::Insert(int index, std::unique_ptr<ClRecord> r) {
    // index counts from 0, unlike the record numbers. A negative one inserts at the front, one
    // past the end appends.
    index = std::clamp(index, 0, Count());
    records_.insert(records_.begin() + index, Entry{r.release(), true});
}

std::unique_ptr<ClRecord> ClRecordList::Remove(int index) {
    if (index < 0 || index >= Count()) return nullptr;
    const Entry e = records_[static_cast<size_t>(index)];
    records_.erase(records_.begin() + index);
    // The record leaves the list, so a cached pointer to it would outlive its object or point at
    // an emptied place.
    if (cached_ == e.record) cached_ = nullptr;
    // A record of the blocks leaves as a heap object with its contents; its
    // place in the block stays unused until the list is cleared.
    return e.owned ? std::unique_ptr<ClRecord>(e.record)
                   : std::make_unique<ClRecord>(std::move(*e.record));
}

void ClRecordList::Clear() {
    // Owned records are freed while the entries still name them; those in blocks go with their
    // blocks below.
    for (const Entry& e : records_)
        if (e.owned) delete e.record;
    records_.clear();
    ReleaseBlocks();
    cached_ = nullptr;
}

void ClRecordList::SetCurrentNo(int n) {
    currentNo = n;
    if (n == 0) cached_ = nullptr;
}

ClRecord* ClRecordList::GetCurrentRecord() {
    if (currentNo == 0 || currentNo > Count()) return nullptr;
    // The cache holds only while its recordNo equals currentNo, so moving to another number needs
    // no explicit reset.
    if (cached_ && cached_->recordNo == currentNo) return cached_;
    cached_ = GetByNo(currentNo);
    return cached_;
}

// Counts the records whose key sorts before the current one, which is its place from 0. The others
// must already ascend by key, because the first greater key ends the count. With the current key C
// listed ahead of A, B and D, pos becomes 2. A list of one record leaves pos untouched.
int ClRecordList::FindKeyPosition(int* pos) {
    ClRecord* cur = GetCurrentRecord();
    if (!cur) return kNoRecordThere;
    if (Count() <= 1) {
        cur->duplicateSeq = 1;
        return 0;
    }
    *pos = 0;
    int seq = 1;
    for (const Entry& e : records_) {
        const ClRecord* r = e.record;
        if (!r->HasKey()) return kKeyMissing;
        const int c = cur->CompareKey(r->GetKey());
        if (c == -1) {
            ++*pos;
        } else if (c == 0 && r != cur) {
            // Equal keys count as lying before the current record, so it goes behind them: with
            // one other equal key, seq becomes 2.
            ++*pos;
            ++seq;
            if (!allowDuplicates) return kDuplicateKey;
        } else if (c == 1) {
            cur->duplicateSeq = seq;
            return 0;
        }
    }
    cur->duplicateSeq = seq;
    return 0;
}

int ClRecordList::FindRelativePosition(int* pos) {
    ClRecord* cur = GetCurrentRecord();
    if (!cur) return kNoRecordThere;
    if (Count() <= 1) return 0;
    *pos = 0;
    // The numbers are compared as unsigned, so a negative one would sort after the positive ones.
    const auto mine = static_cast<uint32_t>(cur->relativeNo);
    for (const Entry& e : records_) {
        const ClRecord* r = e.record;
        const auto theirs = static_cast<uint32_t>(r->relativeNo);
        // The current record is in the list as well, so its own missing number is reported here
        // unless an earlier return ends the loop.
        if (theirs == 0) return kRelativeNoMissing;
        if (mine > theirs) {
            ++*pos;
        } else if (mine == theirs && r->recordNo != cur->recordNo) {
            ++*pos;
            return kDuplicateRelativeNo;
        } else if (mine < theirs) {
            return 0;
        }
    }
    return 0;
}

// Lowers each duplicate number by the deleted records before it in its run of equal keys: 1, 2, 3
// with the second deleted becomes 1, 2, 2. The list must ascend by key, as a greater key is what
// starts a new run. It subtracts from the stored number, so a second call would lower the numbers
// again.
int ClRecordList::RenumberDuplicates() {
    if (records_.empty()) return 0;
    ClRecord* runStart = records_.front().record;
    int deleted = 0;
    for (const Entry& e : records_) {
        ClRecord* r = e.record;
        if (r->CompareKey(runStart->GetKey()) == -1) {
            runStart = r;
            deleted = 0;
        }
        r->duplicateSeq -= deleted;
        // Counted after its own number is adjusted, so a deleted record lowers those behind it and
        // not itself.
        if (r->status & kStatusDelete) ++deleted;
    }
    return 0;
}

ClLabel* ClLabelList::GetByNo(int n) const {
    return n >= 1 && n <= Count() ? labels_[static_cast<size_t>(n - 1)].get() : nullptr;
}

ClLabel* ClLabelList::FindByName(const std::string& name) const {
    for (const auto& l : labels_)
        if (!l->name.empty() && l->name == name) return l.get();
    return nullptr;
}

// Sums the widths of the columns before n: widths of 40, 50 and 60 put column 3 at 90.
int ClLabelList::LeftEdge(int n) const {
    if (n < 2 || n > Count()) return 0;
    int sum = 0;
    for (int i = 1; i < n; ++i) sum += labels_[static_cast<size_t>(i - 1)]->columnWidth;
    return sum;
}

// Takes a position in x and puts the found column's left edge back there. With widths of 40 and
// 50, an x of 45 gives the second column and 40. Beyond the last column the answer is the first
// one with x at 0.
int ClLabelList::ItemAtX(unsigned* x) const {
    unsigned left = 0;
    for (const auto& l : labels_) {
        const unsigned right = left + static_cast<unsigned>(l->columnWidth);
        if (right > *x) {
            *x = left;
            return l->seqNo;
        }
        // A position exactly on a border belongs to the column on its right.
        if (right == *x) {
            *x = right;
            return l->seqNo + 1;
        }
        left = right;
    }
    *x = 0;
    return labels_.empty() ? 0 : labels_.front()->seqNo;
}

void ClLabelList::Clear() {
    labels_.clear();
    firstShown = lastShown = firstItem = lastItem = totalWidth = 0;
}

void ClLabelList::AddRelativeNoLabel() {
    auto l = std::make_unique<ClLabel>();
    l->levelText = " ";
    l->name = "Relative record number";
    l->attribute = 'Q';
    l->digits = 5;
    l->byteLength = 5;
    l->seqNo = 1;
    l->typeText = " ";
    l->dispLength = 5;
    l->isDataItem = 1;
    l->isRelativeNo = 1;
    // Goes in front of the other labels as number 1, which is why BuildFromAnalysis shifts the
    // rest by one.
    labels_.insert(labels_.begin(), std::move(l));
}

// Appends the nonzero subscripts to a name: "ITEM" with 2 and 3 at depth 1 becomes "ITEM(2,3)".
// The target needs 63 bytes, for 62 characters and the terminator. If nothing is appended, it is
// left as it was and must already be ended.
int MakeSubscriptName(char* target, int nameLength, int depth, const int32_t* subscripts) {
    if (nameLength < 0 || nameLength > 62 || !subscripts) return 0;
    std::string suffix;
    const int n = std::min(depth + 1, 7);
    for (int i = 0; i < n; ++i) {
        if (subscripts[i] == 0) continue;
        suffix += (suffix.empty() ? "(" : "") + std::to_string(subscripts[i]) + ",";
    }
    if (suffix.empty()) return 0;
    // Each number was added with a comma after it; the last comma becomes the closing bracket.
    suffix.back() = ')';
    const size_t room = static_cast<size_t>(62 - nameLength);
    if (suffix.size() > room) suffix.resize(room);
    std::memcpy(target + nameLength, suffix.data(), suffix.size());
    target[nameLength + static_cast<int>(suffix.size())] = '\0';
    return 0;
}

namespace {

// One label from an analysed item and its occurrence node.
std::unique_ptr<ClLabel> MakeLabel(const LGItem* item, const LGExpandedItem* node, bool useNode,
                                   bool dataItem, bool cutName) {
    auto l = std::make_unique<ClLabel>();
    // useNode decides whether level and offset come from the occurrence or from the item. The
    // name's subscripts and the item number use the node whenever there is one.
    l->levelNo = useNode && node ? node->level : item->level;
    char level[8] = {};
    LHItemLevel(level, l->levelNo, item->depth);
    l->levelText = level;
    std::string name(item->name,
                     static_cast<size_t>(std::clamp(item->nameLength, 0, LG_NAME_SIZE)));
    if (cutName && name.size() >= 62) name.resize(62);
    // Names longer than 62 keep their text without subscripts, because they would not fit into the
    // 64 bytes with a terminator.
    if (node && name.size() <= 62) {
        char named[64] = {};
        std::memcpy(named, name.data(), name.size());
        MakeSubscriptName(named, static_cast<int>(name.size()),
                          std::max(node->subscriptCount - 1, 0), node->subscripts);
        name = named;
    }
    l->name = name;
    l->itemId = node ? node->itemNumber : item->itemNumber;
    // A group keeps the defaults of a new label in these fields, so it has no type text or display
    // length from here.
    if (dataItem) {
        l->isDataItem = 1;
        l->attribute = static_cast<signed char>(item->attribute);
        l->digits = item->digits;
        l->byteLength = item->length;
        l->scale = item->scale;
        l->bitOffset = item->bitOffset;
        l->signChar = static_cast<signed char>(item->sign);
        char type[24] = {};
        int32_t width = 0;
        LHDataTypeDisplay(item->length, type, item->sign, item->attribute, item->digits,
                          item->scale, &width);
        l->typeText = type;
        l->dispLength = width;
    }
    l->byteOffset = useNode && node ? node->offset : item->offset;
    return l;
}

}  // namespace

// Rebuilds the labels from the chosen layout, either one per item or, for an expanded layout, one
// per occurrence. A selection limits them to the item numbers it lists. Old labels are dropped
// first, so after an error the list may be empty or incomplete.
int ClLabelList::BuildFromAnalysis(const tagDATAFILE_INF* ctx) {
    sortableItemPresent = 0;
    labels_.clear();
    firstShown = lastShown = firstItem = lastItem = totalWidth = 0;
    int offset = 0;
    if (ctx->organization == ORG_RELATIVE) {
        AddRelativeNoLabel();
        offset = 1;
    }
    const auto* table = static_cast<const LGAnalysisTable*>(ctx->analysisTable);
    if (table && table->layoutIndex >= 0 && table->layoutIndex < table->layoutCount) {
        LGRecordLayout* layout = table->layouts[table->layoutIndex];
        const bool expanded = layout->expandedSelected != 0;
        const bool selection = layout->selectedCount != 0;
        const bool tableFormat = ctx->viewMode == VIEW_MODE_TABLE;
        if (selection) {
            if (!layout->selected) return kNoRecordThere;
            const int limit =
                expanded && layout->secondSelection ? layout->expandedCount : layout->itemCount;
            if (layout->selectedCount > limit) return kSelectionMismatch;
        }
        int n = 1;
        auto add = [&](std::unique_ptr<ClLabel> l) {
            // seqNo matches the label's place in the list; offset leaves room for the relative
            // number in front.
            l->seqNo = n + offset;
            if (l->attribute != 'K' && l->attribute != 'U' && l->attribute != 'V' &&
                l->attribute != 'Z')
                sortableItemPresent = 1;
            labels_.push_back(std::move(l));
            ++n;
        };
        // The occurrence node of an item, looked for from the last one found.
        const LGExpandedItem* cursor = layout->expanded;
        auto nodeOf = [&](const LGItem* item) {
            // Starting at the last find keeps a walk in list order short, and lets a repeated item
            // find its node again.
            for (const LGExpandedItem* e = cursor; e; e = e->next)
                if (e->item == item) return cursor = e;
            // An item with no node from the cursor on gets the last node of the list, and the
            // cursor stays where it was.
            const LGExpandedItem* last = layout->expanded;
            while (last && last->next) last = last->next;
            return last;
        };
        auto excluded = [&](const LGItem* item) {
            // Items marked as redefining are left out in both views, groups just in the table
            // view. A selection is not filtered this way.
            return item->redefineMark == '1' || (item->elementary != '1' && tableFormat);
        };
        // The selection is walked in step with the items, so its numbers must come in list order.
        // A selection of 2, 5, 5 gives one label for item 2 and two for item 5.
        int entry = 0;
        if (!expanded) {
            for (const LGItem* item = layout->items; item; item = item->next) {
                if (selection) {
                    if (entry >= layout->selectedCount) break;
                    // Every entry naming this item gets its own label.
                    while (entry < layout->selectedCount &&
                           layout->selected[entry] == item->itemNumber) {
                        ++entry;
                        add(MakeLabel(item, nodeOf(item), false, true, false));
                    }
                } else if (!excluded(item)) {
                    add(MakeLabel(item, nodeOf(item), false, item->elementary == '1', false));
                }
            }
            // A number that was not met in order stops the walk, and the short count shows it
            // here.
            if (selection && Count() != layout->selectedCount + offset) return kSelectionMismatch;
        } else {
            for (const LGExpandedItem* node = layout->expanded; node; node = node->next) {
                const LGItem* item = node->item;
                if (selection) {
                    if (entry >= layout->selectedCount) break;
                    while (entry < layout->selectedCount &&
                           layout->selected[entry] == node->itemNumber) {
                        ++entry;
                        add(MakeLabel(item, node, true, true, false));
                    }
                } else if (!excluded(item)) {
                    add(MakeLabel(item, node, true, item->elementary == '1', true));
                }
            }
        }
    }
    // Nothing but the relative number, or nothing at all, means that the layout gave no columns.
    if (Count() == offset) return kSelectionMismatch;
    firstItem = 1;
    lastItem = Count();
    // The table view shows 300 columns at most; the labels beyond stay in the list.
    if (ctx->viewMode == VIEW_MODE_TABLE && lastItem > 300) lastItem = 300;
    return 0;
}

}  // namespace editor
