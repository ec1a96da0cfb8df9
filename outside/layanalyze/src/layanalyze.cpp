// layanalyze: the information file read into the layout-analysis table.
//
// The information file is the record editor's test-case file (numbers
// little-endian 32-bit unless stated):
//   header, 1,656 bytes: 0 version "KW-RALDO V50L10" (20); 552 record length
//     of the first record; 820 record count; 824 table entry count; the rest
//     is not read here.
//   the table: entry count x 6 bytes, the key components (offset 16-bit,
//     length 16-bit, flags byte, one unused byte).
//   per record: a count block of 32 bytes (item count, selection-entry
//     count, OCCURS flag, record length, expanded-selection flag, 12 bytes),
//     the items (128 bytes each), the selection entries (4 bytes each: item
//     numbers, or occurrence numbers of the expanded list when the
//     expanded-selection flag is 1).
//   item, 128 bytes: 0 item number; 4 level; 8 name length (at most 64);
//     12 name (64); 76 sign; 77 attribute letter; 79 '1' REDEFINES; 80 '1'
//     elementary, '2' group; 81 '1' OCCURS; 84 OCCURS count; 88 digits; 92
//     byte offset; 96 length in bytes; 100 decimal digits; 104 bit offset.
//
// Every count, length and offset is checked against the file's size and the
// record's length before it is used, so a truncated or damaged file is a
// failure and never a read outside the file or, later, outside a record.
#include "layanalyze/layanalyze.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "areakeep/areakeep.h"

namespace {

constexpr char kVersion[] = "KW-RALDO V50L10";
constexpr size_t kHeaderSize = 1656;
constexpr size_t kCountSize = 32;
constexpr size_t kItemSize = 128;
constexpr int32_t kMaxItems = 9999;
constexpr int32_t kMaxRecordLength = 32760;
constexpr int32_t kMaxItemLength = 32767;
constexpr int32_t kMaxKeyEntries = 255;
// Occurrences of one layout once OCCURS tables are spelt out; a larger
// expansion is refused rather than filling memory.
constexpr size_t kMaxExpanded = 1000000;

enum Code : int32_t {
    kCannotOpen = -1,
    kTruncated = -2,
    kWrongVersion = -3,
    kNoMemory = -4,
    kInconsistent = -5,
    kNoContext = -6,
    kNotFound = -7,
};

int32_t Get32(const std::vector<unsigned char>& b, size_t at) {
    return static_cast<int32_t>(
        static_cast<uint32_t>(b[at]) | (static_cast<uint32_t>(b[at + 1]) << 8) |
        (static_cast<uint32_t>(b[at + 2]) << 16) | (static_cast<uint32_t>(b[at + 3]) << 24));
}

void FreeLayout(LGRecordLayout* layout) {
    if (!layout) return;
    for (LGItem* it = layout->items; it;) {
        LGItem* next = it->next;
        delete it;
        it = next;
    }
    for (LGExpandedItem* it = layout->expanded; it;) {
        LGExpandedItem* next = it->next;
        delete it;
        it = next;
    }
    if (layout->selected) LKFreeArea(layout->selectedHandle, layout->selected);
    delete layout;
}

void FreeTable(LGAnalysisTable* table) {
    if (!table) return;
    for (int32_t i = 0; i < table->layoutCount; ++i) FreeLayout(table->layouts[i]);
    delete[] table->layouts;
    delete[] table->keys;
    delete table;
}

// Spells out the occurrences of item and its subordinates. delta is what
// the enclosing OCCURS tables add to the items' first-occurrence offsets.
struct Expander {
    LGRecordLayout* layout;
    std::vector<std::vector<size_t>> children;  // subordinates by position in order
    std::vector<LGItem*>* order;
    LGExpandedItem** tail;
    int32_t next = 1;
    size_t count = 0;

    int32_t Emit(size_t index, int32_t delta, const int32_t* subs, int depth,
                 LGExpandedItem* redefinedBase) {
        LGItem* item = (*order)[index];
        const int32_t repeats = item->occursMark == '1' ? item->occursCount : 1;
        int ownDepth = depth + (item->occursMark == '1' ? 1 : 0);
        if (ownDepth > LG_MAX_SUBSCRIPTS) return kInconsistent;
        for (int32_t i = 0; i < repeats; ++i) {
            if (++count > kMaxExpanded) return kInconsistent;
            auto* node = new (std::nothrow) LGExpandedItem{};
            if (!node) return kNoMemory;
            node->itemNumber = next++;
            node->level = item->level;
            node->subscriptCount = static_cast<int16_t>(ownDepth);
            for (int d = 0; d < depth; ++d) node->subscripts[d] = subs[d];
            if (ownDepth > depth) node->subscripts[depth] = i + 1;
            node->redefineMark = item->redefineMark;
            node->elementary = item->elementary;
            node->bitGroup = item->attribute == 'K' ? 1 : 0;
            const int64_t offset =
                static_cast<int64_t>(item->offset) + delta + static_cast<int64_t>(i) * item->length;
            // Every occurrence lies inside the record.
            const int64_t extent =
                item->attribute == 'K'
                    ? (static_cast<int64_t>(item->digits) + item->bitOffset + 7) / 8
                    : item->length;
            if (offset < 0 || offset + extent > layout->recordLength) {
                delete node;
                return kInconsistent;
            }
            node->offset = static_cast<int32_t>(offset);
            node->item = item;
            node->redefined = item->redefineMark == '1' ? redefinedBase : nullptr;
            *tail = node;
            tail = &node->next;
            ++layout->expandedCount;
            LGExpandedItem* previousSibling = nullptr;
            for (size_t child : children[index]) {
                LGExpandedItem* mine = nullptr;
                const int32_t rc = EmitChild(child, static_cast<int32_t>(offset - item->offset),
                                             node->subscripts, ownDepth, previousSibling, &mine);
                if (rc) return rc;
                if ((*order)[child]->redefineMark != '1') previousSibling = mine;
            }
        }
        return 0;
    }

    int32_t EmitChild(size_t index, int32_t delta, const int32_t* subs, int depth,
                      LGExpandedItem* redefinedBase, LGExpandedItem** first) {
        LGExpandedItem** before = tail;
        const int32_t rc = Emit(index, delta, subs, depth, redefinedBase);
        *first = *before;
        return rc;
    }
};

// Reads one record layout starting at `at`; moves `at` past it.
int32_t ReadLayout(const std::vector<unsigned char>& file, size_t* at, int32_t* totalItems,
                   LGRecordLayout** out) {
    if (*at + kCountSize > file.size()) return kTruncated;
    const int32_t items = Get32(file, *at);
    const int32_t selections = Get32(file, *at + 4);
    const int32_t recordLength = Get32(file, *at + 12);
    const bool expandedSelection = Get32(file, *at + 16) == 1;
    if (items < 1 || items > kMaxItems || selections < 0 || selections > kMaxItems ||
        recordLength < 0 || recordLength > kMaxRecordLength)
        return kInconsistent;
    *totalItems += items;
    if (*totalItems > kMaxItems) return kInconsistent;
    size_t pos = *at + kCountSize;
    const size_t need =
        static_cast<size_t>(items) * kItemSize + static_cast<size_t>(selections) * 4;
    if (pos + need > file.size()) return kTruncated;

    auto* layout = new (std::nothrow) LGRecordLayout{};
    if (!layout) return kNoMemory;
    layout->recordLength = recordLength;
    std::vector<LGItem*> order;
    std::vector<LGItem*> stack;
    LGItem** tail = &layout->items;
    int32_t rc = 0;
    for (int32_t i = 0; i < items && rc == 0; ++i, pos += kItemSize) {
        auto* item = new (std::nothrow) LGItem{};
        if (!item) {
            rc = kNoMemory;
            break;
        }
        *tail = item;
        tail = &item->next;
        order.push_back(item);
        ++layout->itemCount;
        item->itemNumber = Get32(file, pos);
        const int32_t level = Get32(file, pos + 4);
        const int32_t nameLength = Get32(file, pos + 8);
        if (level < 1 || level > 77 || nameLength < 0 || nameLength > LG_NAME_SIZE) {
            rc = kInconsistent;
            break;
        }
        item->level = static_cast<int16_t>(level);
        item->nameLength = nameLength;
        std::memcpy(item->name, &file[pos + 12], static_cast<size_t>(nameLength));
        item->sign = static_cast<char>(file[pos + 76]);
        item->attribute = static_cast<char>(file[pos + 77]);
        item->redefineMark = file[pos + 79] == '1' ? '1' : ' ';
        item->elementary = static_cast<char>(file[pos + 80]);
        item->occursMark = file[pos + 81] == '1' ? '1' : ' ';
        item->excluded = ' ';
        item->occursCount = Get32(file, pos + 84);
        item->digits = Get32(file, pos + 88);
        item->offset = Get32(file, pos + 92);
        item->length = Get32(file, pos + 96);
        item->scale = Get32(file, pos + 100);
        item->bitOffset = Get32(file, pos + 104);
        if (item->length < 0 || item->length > kMaxItemLength || item->offset < 0 ||
            item->digits < 0 || item->bitOffset < 0 || item->bitOffset > 7 ||
            (item->occursMark == '1' && (item->occursCount < 1 || item->occursCount > 65535))) {
            rc = kInconsistent;
            break;
        }
        // Nesting: the record item first, every other item below a group.
        while (!stack.empty() && stack.back()->level >= item->level) stack.pop_back();
        if (i > 0 && stack.empty()) {
            rc = kInconsistent;
            break;
        }
        item->parent = stack.empty() ? nullptr : stack.back();
        item->depth = static_cast<int16_t>(stack.size());
        if (item->redefineMark == '1') {
            // The item redefined is the last earlier sibling that redefines nothing.
            for (size_t k = order.size() - 1; k-- > 0;)
                if (order[k]->parent == item->parent && order[k]->level == item->level &&
                    order[k]->redefineMark != '1') {
                    item->redefined = order[k];
                    break;
                }
        }
        stack.push_back(item);
    }
    if (rc == 0 && !order.empty()) {
        Expander ex{layout, std::vector<std::vector<size_t>>(order.size()), &order,
                    &layout->expanded};
        for (size_t i = 1; i < order.size(); ++i)
            for (size_t k = i; k-- > 0;)
                if (order[k] == order[i]->parent) {
                    ex.children[k].push_back(i);
                    break;
                }
        rc = ex.Emit(0, 0, nullptr, 0, nullptr);
    }
    if (rc == 0 && selections > 0) {
        int32_t handle = 0;
        auto* list = static_cast<int32_t*>(LKGetArea(4 * selections, &handle));
        if (!list) {
            rc = kNoMemory;
        } else {
            for (int32_t s = 0; s < selections; ++s) list[s] = Get32(file, pos + 4u * s);
            layout->selected = list;
            layout->selectedHandle = handle;
            layout->selectedCount = selections;
            layout->expandedSelected = expandedSelection ? 1 : 0;
        }
    }
    if (rc) {
        FreeLayout(layout);
        return rc;
    }
    *at = pos + static_cast<size_t>(selections) * 4;
    *out = layout;
    return 0;
}

int32_t ReadTable(const char* source, LGAnalysisTable** out) {
    std::FILE* f = source ? std::fopen(source, "rb") : nullptr;
    if (!f) return kCannotOpen;
    std::vector<unsigned char> file;
    unsigned char block[65536];
    size_t n;
    while ((n = std::fread(block, 1, sizeof block, f)) > 0)
        file.insert(file.end(), block, block + n);
    const bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) return kTruncated;
    if (file.size() < sizeof kVersion - 1 ||
        std::memcmp(file.data(), kVersion, sizeof kVersion - 1) != 0)
        return kWrongVersion;
    if (file.size() < kHeaderSize) return kTruncated;
    const int32_t records = Get32(file, 820);
    const int32_t keys = Get32(file, 824);
    if (records < 1 || records > kMaxItems || keys < 0 || keys > kMaxKeyEntries)
        return kInconsistent;
    if (kHeaderSize + 6u * static_cast<size_t>(keys) > file.size()) return kTruncated;

    auto* table = new (std::nothrow) LGAnalysisTable{};
    if (!table) return kNoMemory;
    table->layouts = new (std::nothrow) LGRecordLayout* [static_cast<size_t>(records)] {};
    table->keys = keys ? new (std::nothrow) LGKeyEntry[static_cast<size_t>(keys)]{} : nullptr;
    if (!table->layouts || (keys && !table->keys)) {
        FreeTable(table);
        return kNoMemory;
    }
    table->keyCount = keys;
    for (int32_t k = 0; k < keys; ++k) {
        const unsigned char* p = &file[kHeaderSize + 6u * static_cast<size_t>(k)];
        table->keys[k].offset = static_cast<uint16_t>(p[0] | (p[1] << 8));
        table->keys[k].length = static_cast<uint16_t>(p[2] | (p[3] << 8));
        table->keys[k].flags = p[4];
        table->keys[k].unused = p[5];
    }
    size_t at = kHeaderSize + 6u * static_cast<size_t>(keys);
    int32_t total = 0;
    for (int32_t r = 0; r < records; ++r) {
        const int32_t rc = ReadLayout(file, &at, &total, &table->layouts[r]);
        if (rc) {
            FreeTable(table);
            return rc;
        }
        table->layoutCount = r + 1;
    }
    // Key components lie inside the first record.
    for (int32_t k = 0; k < keys; ++k)
        if (table->keys[k].length == 0 ||
            table->keys[k].offset + table->keys[k].length > table->layouts[0]->recordLength) {
            FreeTable(table);
            return kInconsistent;
        }
    *out = table;
    return 0;
}

}  // namespace

extern "C" {

int32_t LGOpnAna(tagDATAFILE_INF* ctx, const char* source, int32_t) try {
    if (!ctx) return kNoContext;
    LGAnalysisTable* table = nullptr;
    const int32_t rc = ReadTable(source, &table);
    if (rc) return rc;
    // A table opened before is replaced.
    FreeTable(static_cast<LGAnalysisTable*>(ctx->analysisTable));
    ctx->analysisTable = table;
    if (ctx->layoutIndex < 0 || ctx->layoutIndex >= table->layoutCount) ctx->layoutIndex = 0;
    table->layoutIndex = ctx->layoutIndex;
    return 0;
} catch (const std::bad_alloc&) {
    return kNoMemory;
}

int32_t LGModItm(tagDATAFILE_INF* ctx, int32_t layoutIndex, int32_t expanded, int32_t count,
                 int32_t handle, int32_t* list) {
    auto* table = ctx ? static_cast<LGAnalysisTable*>(ctx->analysisTable) : nullptr;
    auto drop = [&](int32_t rc) {
        if (list) LKFreeArea(handle, list);
        return rc;
    };
    if (!table) return drop(kNoContext);
    if (layoutIndex < 0 || layoutIndex >= table->layoutCount || count < 0 || (count > 0 && !list))
        return drop(kNotFound);
    LGRecordLayout* layout = table->layouts[layoutIndex];
    for (int32_t i = 0; i < count; ++i) {
        const bool known = expanded == 1 ? LGFindExpanded(layout, list[i]) != nullptr
                                         : LGFindItem(layout, list[i]) != nullptr;
        if (!known) return drop(kNotFound);
    }
    if (layout->selected) LKFreeArea(layout->selectedHandle, layout->selected);
    layout->selected = count ? list : nullptr;
    layout->selectedHandle = count ? handle : 0;
    if (!count && list) LKFreeArea(handle, list);
    layout->selectedCount = count;
    layout->expandedSelected = expanded == 1 ? 1 : 0;
    // The layout chosen becomes the one in use, in the table and the context.
    table->layoutIndex = layoutIndex;
    ctx->layoutIndex = layoutIndex;
    return 0;
}

int32_t LGTrmAna(tagDATAFILE_INF* ctx) {
    if (!ctx) return kNoContext;
    FreeTable(static_cast<LGAnalysisTable*>(ctx->analysisTable));
    ctx->analysisTable = nullptr;
    return 0;
}

}  // extern "C"
