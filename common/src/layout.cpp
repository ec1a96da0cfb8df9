// Container operations on layouts and multi-layouts.
#include "hvcommon/layout.h"

#include <cstring>
#include <utility>

#include "hvcommon/fileio.h"

namespace {

// A new block holding a copy of count items (zero-filled when there is no source).
tagLAYITEM* CopyItems(void* hwnd, const tagLAYITEM* items, int32_t count) {
    // At least one item is allocated, so a null result means the allocation failed and never that
    // the count was zero. With a source given, a count of 0 still copies one item, so such a
    // source must hold at least one.
    if (count < 1) count = 1;
    auto* copy = static_cast<tagLAYITEM*>(
        HVGlobalAlloc(hwnd, sizeof(tagLAYITEM) * static_cast<size_t>(count)));
    if (copy != nullptr && items != nullptr) {
        std::memcpy(copy, items, sizeof(tagLAYITEM) * static_cast<size_t>(count));
    }
    return copy;
}

// Allocates at least one entry, so a multi-layout resized to 0 or emptied by a delete still has a
// non-null entries block.
tagMLAYOUTITEM* NewEntries(void* hwnd, int32_t count) {
    size_t n = count < 1 ? 1 : static_cast<size_t>(count);
    return static_cast<tagMLAYOUTITEM*>(HVGlobalAlloc(hwnd, sizeof(tagMLAYOUTITEM) * n));
}

// Carries over only the settings that entries of one multi-layout share. Data types, record
// lengths, item counts and items stay as they are in the target.
void CopyHeaderSettings(tagLAYOUT* to, const tagLAYOUT* from) {
    std::memcpy(to->layoutName, from->layoutName, sizeof to->layoutName);
    std::memcpy(to->recordName, from->recordName, sizeof to->recordName);
    to->inNullDisplay = from->inNullDisplay;
    to->outNullDisplay = from->outNullDisplay;
    to->inEucKana = from->inEucKana;
    to->outEucKana = from->outEucKana;
    to->inNonReverse = from->inNonReverse;
    to->outNonReverse = from->outNonReverse;
    to->inNullEnd = from->inNullEnd;
}

// Calls fn on each layout and then on that layout's items, so fn must accept both types. A null
// multi-layout or entries block counts as nothing to do, and the result is 0 in every case.
template <typename Fn>
int ForEachLayout(tagMLAYOUT* mlayout, Fn fn) {
    if (mlayout == nullptr || mlayout->entries == nullptr) return 0;
    for (int32_t i = 0; i < mlayout->count; ++i) {
        tagLAYOUT& layout = mlayout->entries[i].layout;
        fn(layout);
        // HVFreeLayItems clears the pointer but leaves itemCount, so the count alone does not
        // prove that items exist.
        if (layout.items == nullptr) continue;
        for (int32_t k = 0; k < layout.itemCount; ++k) fn(layout.items[k]);
    }
    return 0;
}

template <typename T>
void Swap(T& a, T& b) {
    T t = a;
    a = b;
    b = t;
}

// The fields a layout holds once for its input side and once for its output.
constexpr std::pair<int32_t tagLAYOUT::*, int32_t tagLAYOUT::*> kLayoutSides[] = {
    {&tagLAYOUT::inDataType, &tagLAYOUT::outDataType},
    {&tagLAYOUT::inRecLength, &tagLAYOUT::outRecLength},
    {&tagLAYOUT::inNullDisplay, &tagLAYOUT::outNullDisplay},
    {&tagLAYOUT::inEucKana, &tagLAYOUT::outEucKana},
    {&tagLAYOUT::inNonReverse, &tagLAYOUT::outNonReverse},
};

// Applies op(in, out) to the two sides of every layout and of its items.
template <typename Op>
int ForEachSide(tagMLAYOUT* mlayout, Op op) {
    // The two overloads let ForEachLayout's single fn serve layouts and items. Layout sides are
    // int32_t fields while item sides are whole members, which is why the callers pass generic
    // lambdas as op.
    struct Fn {
        Op op;
        void operator()(tagLAYOUT& l) const {
            for (auto [in, out] : kLayoutSides) op(l.*in, l.*out);
        }
        void operator()(tagLAYITEM& item) const { op(item.in, item.out); }
    };
    return ForEachLayout(mlayout, Fn{op});
}

}  // namespace

extern "C" {

// Frees the item block and clears the pointer, so a repeated call does nothing and returns 0.
// itemCount keeps its old value.
int HVFreeLayItems(void* hwnd, tagLAYOUT* layout) {
    if (layout == nullptr || layout->items == nullptr) return 0;
    int result = HVGlobalFree(hwnd, layout->items);
    layout->items = nullptr;
    return result;
}

// Rebuilds firstItem, where slot i holds the number of items in the entries before i, and
// totalItems. Item counts of 3, 2 and 4 give 0, 3, 5 and a total of 9. Call it after the entry
// array changes; mlayout must not be null.
int HVIndexMLayout(void* hwnd, tagMLAYOUT* mlayout) {
    int32_t count = mlayout->count < 1 ? 0 : mlayout->count;
    auto* index = static_cast<int32_t*>(
        HVGlobalAlloc(hwnd, sizeof(int32_t) * static_cast<size_t>(count < 1 ? 1 : count)));
    // The old index and total are still in place here, because the new block is filled before the
    // old one is released.
    if (index == nullptr) return -1;
    int32_t sum = 0;
    for (int32_t i = 0; i < count; ++i) {
        index[i] = sum;
        sum += mlayout->entries[i].layout.itemCount;
    }
    int result = 0;
    // A failed free is reported as -1, yet the new index is installed all the same.
    if (mlayout->firstItem != nullptr && HVGlobalFree(hwnd, mlayout->firstItem) != 0) result = -1;
    mlayout->firstItem = index;
    mlayout->totalItems = sum;
    return result;
}

// Starts with one entry. A previous entries pointer is overwritten without being freed, while a
// non-null firstItem is freed by HVIndexMLayout, so that field must be null or a live block on
// entry.
int HVInitMLayout(void* hwnd, tagMLAYOUT* mlayout) {
    tagMLAYOUTITEM* entries = NewEntries(hwnd, 1);
    if (entries == nullptr) return -1;
    mlayout->entries = entries;
    mlayout->count = 1;
    return HVIndexMLayout(hwnd, mlayout);
}

int HVFreeMLayout(void* hwnd, tagMLAYOUT* mlayout) {
    if (mlayout == nullptr) return 0;
    int result = 0;
    if (mlayout->entries != nullptr) {
        // The items go first, since their pointers live in the entries block. A failed free only
        // marks the result, and the remaining blocks are still released.
        for (int32_t i = mlayout->count - 1; i >= 0; --i) {
            if (HVFreeLayItems(hwnd, &mlayout->entries[i].layout) != 0) result = -1;
        }
        if (HVGlobalFree(hwnd, mlayout->entries) != 0) result = -1;
    }
    if (mlayout->firstItem != nullptr && HVGlobalFree(hwnd, mlayout->firstItem) != 0) result = -1;
    // With pointers and counts cleared, a second call finds nothing to free and returns 0.
    mlayout->entries = nullptr;
    mlayout->firstItem = nullptr;
    mlayout->count = 0;
    mlayout->totalItems = 0;
    return result;
}

int HVResizeMLayout(void* hwnd, tagMLAYOUT* mlayout, int32_t newCount) {
    if (newCount < 0) newCount = 0;
    // An unchanged count returns early without rebuilding the index, unless entries are expected
    // and the block is null.
    if (mlayout->count == newCount && (mlayout->entries != nullptr || newCount == 0)) return 0;
    tagMLAYOUTITEM* entries = NewEntries(hwnd, newCount);
    if (entries == nullptr) return -1;
    int32_t keep = mlayout->count < newCount ? mlayout->count : newCount;
    // The bytewise copy hands the item pointers to the new array, so the kept entries' items must
    // not be freed with the old one. Going from 5 entries to 3 keeps 0 to 2 and frees the items of
    // 3 and 4; growing frees no items.
    if (keep > 0) std::memcpy(entries, mlayout->entries, sizeof(tagMLAYOUTITEM) * keep);
    // Entries beyond the new count go, with their items.
    int released = 0;
    for (int32_t i = keep; i < mlayout->count; ++i) {
        if (HVFreeLayItems(hwnd, &mlayout->entries[i].layout) != 0) released = -1;
    }
    if (mlayout->entries != nullptr && HVGlobalFree(hwnd, mlayout->entries) != 0) released = -1;
    mlayout->entries = entries;
    mlayout->count = newCount;
    int indexed = HVIndexMLayout(hwnd, mlayout);
    return released != 0 ? released : indexed;
}

// Inserts a deep copy of entry, so the caller keeps ownership of its own items. An index outside
// the range is clamped to the start or the end.
int HVInsertMLayoutItem(void* hwnd, tagMLAYOUT* mlayout, const tagMLAYOUTITEM* entry,
                        int32_t index) {
    int32_t count = mlayout->count < 0 ? 0 : mlayout->count;
    if (index < 0) index = 0;
    if (index > count) index = count;
    tagMLAYOUTITEM* entries = NewEntries(hwnd, count + 1);
    if (entries == nullptr) return -1;
    tagMLAYOUTITEM copy = *entry;
    // An inserted entry has at least one item; when the source count is below 1, its items pointer
    // is ignored and a blank item is used.
    if (copy.layout.itemCount < 1) copy.layout.itemCount = 1;
    copy.layout.items = CopyItems(
        hwnd, entry->layout.itemCount >= 1 ? entry->layout.items : nullptr, copy.layout.itemCount);
    if (copy.layout.items == nullptr) {
        HVGlobalFree(hwnd, entries);
        return -1;
    }
    // old advances only when an existing entry is taken. With 3 entries and index 1, the new array
    // receives old 0, the copy, old 1, old 2.
    for (int32_t k = 0, old = 0; k <= count; ++k) {
        entries[k] = (k == index) ? copy : mlayout->entries[old++];
    }
    int released = 0;
    if (mlayout->entries != nullptr && HVGlobalFree(hwnd, mlayout->entries) != 0) released = -1;
    mlayout->entries = entries;
    mlayout->count = count + 1;
    mlayout->totalItems += copy.layout.itemCount;
    int indexed = HVIndexMLayout(hwnd, mlayout);
    return released != 0 ? released : indexed;
}

// An index out of range changes nothing and returns 0. Otherwise the remaining entries move to a
// smaller array with their item pointers.
int HVDeleteMLayoutItem(void* hwnd, tagMLAYOUT* mlayout, int32_t index) {
    if (index < 0 || index >= mlayout->count) return 0;
    tagMLAYOUTITEM* entries = NewEntries(hwnd, mlayout->count - 1);
    if (entries == nullptr) return -1;
    for (int32_t k = 0, to = 0; k < mlayout->count; ++k) {
        if (k != index) entries[to++] = mlayout->entries[k];
    }
    // The removed entry's items go with it: no caller can reach them any more.
    tagLAYOUT removed = mlayout->entries[index].layout;
    int released = HVGlobalFree(hwnd, mlayout->entries);
    mlayout->entries = entries;
    mlayout->count -= 1;
    if (HVFreeLayItems(hwnd, &removed) != 0) released = -1;
    int indexed = HVIndexMLayout(hwnd, mlayout);
    return released != 0 ? released : indexed;
}

// Replaces one entry's layout with a deep copy, then spreads the shared header settings to the
// other entries.
int LayoutToMultiLayout(void* hwnd, tagMLAYOUT* mlayout, const tagLAYOUT* layout, int32_t index) {
    if (mlayout == nullptr || layout == nullptr || index < 0 || index >= mlayout->count ||
        mlayout->entries == nullptr) {
        return -1;
    }
    tagLAYOUT& target = mlayout->entries[index].layout;
    // The copy is taken before the old array goes: the given layout may be this very entry.
    tagLAYITEM* items = nullptr;
    if (layout->items != nullptr && layout->itemCount > 0) {
        items = CopyItems(hwnd, layout->items, layout->itemCount);
    }
    // Saved before the free, which clears target.items and so would also alter layout when both
    // are the same entry.
    tagLAYOUT header = *layout;
    int released = HVFreeLayItems(hwnd, &target);
    target = header;
    // Replaces the caller's pointer that came with the header, so that the two layouts do not own
    // one block.
    target.items = items;
    for (int32_t i = 0; i < mlayout->count; ++i) {
        if (i != index) CopyHeaderSettings(&mlayout->entries[i].layout, layout);
    }
    if (items == nullptr && layout->items != nullptr && layout->itemCount > 0) return -1;
    return released;
}

int MultiLayoutToLayout(void* hwnd, const tagMLAYOUT* mlayout, tagLAYOUT* layout, int32_t index) {
    if (mlayout == nullptr || layout == nullptr || index < 0 || index >= mlayout->count ||
        mlayout->entries == nullptr) {
        return -1;
    }
    const tagLAYOUT& source = mlayout->entries[index].layout;
    // An entry without items leaves the destination untouched and counts as success.
    if (source.items == nullptr) return 0;
    tagLAYITEM* items = CopyItems(hwnd, source.items, source.itemCount);
    int released = HVFreeLayItems(hwnd, layout);
    *layout = source;
    // The assignment above copied the entry's own pointer; the private copy must replace it, or
    // both layouts would free the same block. If the copy failed, items becomes null and -1 is
    // returned, with the old items already gone.
    layout->items = items;
    return items == nullptr ? -1 : released;
}

// Exchanges the field pairs listed in kLayoutSides and each item's in and out, so a second call
// restores the first state. Fields outside that table, such as the names and inNullEnd, are not
// touched.
int HVSwapMLayoutSides(void*, tagMLAYOUT* mlayout) {
    return ForEachSide(mlayout, [](auto& in, auto& out) { Swap(in, out); });
}

int HVCopyMLayoutInToOut(void*, tagMLAYOUT* mlayout) {
    return ForEachSide(mlayout, [](auto& in, auto& out) { out = in; });
}

int HVCopyMLayoutOutToIn(void*, tagMLAYOUT* mlayout) {
    return ForEachSide(mlayout, [](auto& in, auto& out) { in = out; });
}

}  // extern "C"
