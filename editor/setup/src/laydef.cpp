// Layout-definition reading and checks of the editor (see laydef.h).
#include "setup/laydef.h"

#include <cstdio>
#include <vector>

#include "hvcommon/fileio.h"
#include "hvcommon/laycheck.h"
#include "hvcommon/layfile.h"
#include "hvcommon/message.h"

namespace editor {

namespace {

// The settings of an item that the common item check clears and the
// editor keeps as read.
struct KeptSettings {
    int32_t inputCheck, fixedOutput, nullMode;
    char maskMark;
    int32_t inQuote, outQuote;

    static KeptSettings Of(const tagLAYITEM& item) {
        return {item.inputCheck, item.fixedOutput, item.nullMode,
                item.maskMark,   item.in.quote,    item.out.quote};
    }
    // Back into an item that passed the check; a quote survives only where
    // the attribute check keeps it (attribute V).
    void Restore(tagLAYITEM* item) const {
        item->inputCheck = inputCheck;
        item->fixedOutput = fixedOutput;
        item->nullMode = nullMode;
        item->maskMark = maskMark;
        if (item->in.attribute == 'V') item->in.quote = inQuote;
        if (item->out.attribute == 'V') item->out.quote = outQuote;
    }
    // Back into a repetition line, which the item check leaves as read.
    void RestoreAll(tagLAYITEM* item) const {
        // Both quotes come back whatever the attribute, so they are set again after Restore.
        Restore(item);
        item->in.quote = inQuote;
        item->out.quote = outQuote;
    }
};

// Gives 0 only when keeping the layout was offered and the answer was Yes. Without the offer a
// report is always a failure.
int Report(void* owner, const char* text, int offerToKeep) {
    if (!offerToKeep) {
        HVMessageBox(owner, 202, text);
        return -1;
    }
    return HVMessageBox(owner, 203, text) == HV_IDYES ? 0 : -1;
}

}  // namespace

namespace {

// The file's LAYOUT-VER, or -1 when it cannot be told (the reader then
// reports why).
int32_t PeekVersion(const char* path) {
    HVFileBlock file{};
    file.kind = HV_FILE_PLAIN;
    HVCopyText(file.path, sizeof file.path, path);
    if (HVOpenRead(&file) != 0) return -1;
    int32_t version = -1, number = 0, value = 0;
    char text[HV_MAX_VALUE];
    // Stops at the first LAYOUT-VER line; when reading ends or fails before one, the version stays
    // -1.
    while (HVReadKeywordLine(nullptr, &file, HVGetLayoutKeywords(), &number, text, &value) == 0) {
        if (number == HV_KEY_LAYOUT_VER) {
            version = value;
            break;
        }
    }
    HVCloseFile(&file);
    return version;
}

// A file of the multi-layout version: its layouts' items in one layout,
// under the first layout's header.
int ReadMultiLayoutFile(void* owner, const char* path, tagLAYOUT* layout) {
    tagMLAYOUT all{};
    HVInitMLayout(owner, &all);
    int result = HVReadLayoutFile(owner, path, &all) == 0 && all.count > 0 ? 0 : -1;
    // The first layout supplies the header and, for now, the items; with more than one layout the
    // items are replaced below.
    if (result == 0) result = MultiLayoutToLayout(owner, &all, layout, 0) == 0 ? 0 : -1;
    if (result == 0 && all.count > 1) {
        // Layouts of 3 and 2 items give one array of 5, with the second layout's items at 3 and 4.
        // The first layout's own items are freed only after the new array is filled, so a failed
        // allocation leaves them in place.
        int32_t total = 0;
        for (int32_t i = 0; i < all.count; ++i) total += all.entries[i].layout.itemCount;
        auto* items = static_cast<tagLAYITEM*>(
            HVGlobalAlloc(owner, sizeof(tagLAYITEM) * static_cast<size_t>(total)));
        if (items == nullptr) {
            result = -1;
        } else {
            int32_t at = 0;
            for (int32_t i = 0; i < all.count; ++i)
                for (int32_t k = 0; k < all.entries[i].layout.itemCount; ++k)
                    items[at++] = all.entries[i].layout.items[k];
            HVFreeLayItems(owner, layout);
            layout->items = items;
            layout->itemCount = total;
        }
    }
    // Reached on every path, so the layouts read are released after a failure too.
    HVFreeMLayout(owner, &all);
    return result;
}

}  // namespace

// Releases the layout's old items before reading, then picks the reader by the version. A version
// that cannot be told goes to the single-layout reader, and every failure comes back as -1.
int ReadLayoutDefinition(void* owner, const char* path, tagLAYOUT* layout) {
    if (HVFreeLayItems(owner, layout) != 0) return -1;
    if (PeekVersion(path) == HV_LAYOUT_VERSION) return ReadMultiLayoutFile(owner, path, layout);
    return HVReadSingleLayoutFileAs(owner, path, layout,
                                    HV_READ_FAIL_ON_BAD_LINE | HV_READ_VERSION_ANYWHERE) == 0
               ? 0
               : -1;
}

int CheckLayoutItem(tagLAYITEM* item, int32_t inDataType, int32_t outDataType, char* errorText) {
    // Taken before the check, because HVCheckItem changes the item in place. After a failure the
    // item stays as the check left it.
    const tagLAYITEM read = *item;
    if (HVCheckItem(item, inDataType, outDataType, errorText) != 0) return -1;
    // A valid repetition line passes unchanged.
    if (item->repetitions != 0)
        *item = read;
    else
        KeptSettings::Of(read).Restore(item);
    return 0;
}

int CheckLayoutDefinition(void* owner, tagLAYOUT* layout, int offerToKeep) {
    // Filled only for an item count from 1 to HV_MAX_ITEMS, so that a wild count does not send the
    // loop past the items. Otherwise it stays empty and nothing is restored below.
    std::vector<KeptSettings> kept;
    if (layout->items != nullptr && layout->itemCount > 0 && layout->itemCount <= HV_MAX_ITEMS)
        for (int32_t k = 0; k < layout->itemCount; ++k)
            kept.push_back(KeptSettings::Of(layout->items[k]));
    const int result = HVCheckLayout(owner, layout, offerToKeep);
    // Runs even when the check has failed. Settings and items are paired by index, so this relies
    // on the check leaving the items in their places.
    for (size_t k = 0; k < kept.size(); ++k)
        if (layout->items[k].repetitions == 0)
            kept[k].Restore(&layout->items[k]);
        else
            kept[k].RestoreAll(&layout->items[k]);
    return result;
}

// The first limit broken decides the result: Yes in its box gives 0 at once, and the common check
// does not run. 1000 items pass, 1001 are reported.
int CheckLayoutForOldConverter(void* owner, tagLAYOUT* layout, int offerToKeep) {
    constexpr int32_t kOldConverterItems = 1000;
    auto dataOrCsv = [](int32_t type) { return type == HV_DTYPE_DATA || type == HV_DTYPE_CSV; };
    if (!dataOrCsv(layout->inDataType))
        return Report(owner, "Error in input data format.", offerToKeep);
    if (!dataOrCsv(layout->outDataType))
        return Report(owner, "Error in output data format.", offerToKeep);
    if (layout->itemCount > kOldConverterItems) {
        char text[HV_CHECK_TEXT];
        std::snprintf(text, sizeof text, "Item definition number (%ld) is out of range.",
                      static_cast<long>(layout->itemCount));
        return Report(owner, text, offerToKeep);
    }
    return CheckLayoutDefinition(owner, layout, offerToKeep);
}

}  // namespace editor
