// Layouts derived from sources: COBOL record descriptions (through the
// analyzer passes or the compiler, as CobolAnalyzType says), C headers, and
// the one layout of another layout-definition file.
#include <cstring>

#include "copybuild/copybuild.h"
#include "document.h"
#include "hvcommon/cobol.h"
#include "hvcommon/layfile.h"
#include "hvcommon/message.h"
#include "hvcommon/settings.h"
#include "structlay/structlay.h"

namespace hvl {

namespace {

// Clears the wait cursor on every path.
struct Waiting {
    // CreateFrom and ReplaceWith have already begun a wait cursor when they lead here, so Begin
    // and End calls can nest.
    explicit Waiting(CHVLDocHost& host) : host(host) { host.BeginWaitCursor(); }
    ~Waiting() { host.EndWaitCursor(); }
    CHVLDocHost& host;
};

}  // namespace

// Settings are read again so that the current CobolAnalyzType decides. A failed read returns with
// the old items still in place, while a type other than 0 or 1 fails after they were freed.
bool CHVLDoc::AnalyzeCobol(const std::string& path) {
    tagREGIST_INF* settings = HVGetProgramSettings();
    if (HVGetRegistInf(0, settings) == -1) return false;
    // The analysis makes the item array: the working layout holds none.
    HVFreeLayItems(Owner(), &layout_);
    switch (settings->CobolAnalyzType) {
        case 0:
            return HVAnalyzeCobol(Owner(), &layout_, path.c_str()) == 0;
        case 1:
            return HVLcob(Owner(), &layout_, path.c_str(), settings, HVGetBatchInfo()) == 0;
        default:
            return false;
    }
}

void CHVLDoc::StoreDerived(int index) {
    // The order matters: the multi-layout takes the items first, the view then reloads its grid
    // from layout_, and only after that may the items be freed.
    LayoutToMultiLayout(Owner(), index);
    modified_ = true;
    if (view_) view_->OnUpdate(0);
    HVFreeLayItems(Owner(), &layout_);
}

bool CHVLDoc::CopyAnalyzeNewDocument(const std::string& path) {
    Waiting wait(*host_);
    OnNewDocument();
    if (!AnalyzeCobol(path)) {
        HVFreeLayItems(Owner(), &layout_);
        return false;
    }
    StoreDerived(0);
    return true;
}

// Keeps the other layouts of the document. When the analysis fails only the working items are
// released; the entry at index is written by StoreDerived alone, so it stays as it was.
bool CHVLDoc::CopyAnalyzeReplaceDocument(const std::string& path, int index) {
    Waiting wait(*host_);
    if (!AnalyzeCobol(path)) {
        HVFreeLayItems(Owner(), &layout_);
        return false;
    }
    StoreDerived(index);
    return true;
}

bool CHVLDoc::LayoutReplaceDocument(const std::string& path, int index) {
    modified_ = true;
    // The file goes into a local multi-layout, so a refused or unreadable file leaves mlayout_
    // untouched.
    tagMLAYOUT file{};
    HVInitMLayout(Owner(), &file);
    bool replaced = false;
    if (HVReadLayoutFile(Owner(), path.c_str(), &file) != -1 && file.count >= 1) {
        const tagLAYOUT& source = file.entries[0].layout;
        if (file.count >= 2) {
            HVMessageBox(Owner(), 11161, nullptr);
        } else if (source.inDataType != layout_.inDataType ||
                   source.outDataType != layout_.outDataType) {
            HVMessageBox(Owner(), 11162, nullptr);
        } else {
            HVFreeLayItems(Owner(), &layout_);
            tagLAYITEM* items = nullptr;
            if (source.itemCount > 0 && source.items) {
                const std::size_t bytes =
                    sizeof(tagLAYITEM) * static_cast<size_t>(source.itemCount);
                items = static_cast<tagLAYITEM*>(HVGlobalAlloc(Owner(), bytes));
                if (items) std::memcpy(items, source.items, bytes);
            }
            // Null items pass only for a count of 0. With a count of 3, null means that the source
            // had no array or the allocation failed, and nothing is stored.
            if (items || source.itemCount == 0) {
                layout_ = source;
                // The assignment copied the pointer to the file's items, which HVFreeMLayout
                // releases below; layout_ must own its separate copy instead.
                layout_.items = items;
                StoreDerived(index);
                replaced = true;
            }
        }
    }
    HVFreeMLayout(Owner(), &file);
    return replaced;
}

bool CHVLDoc::StructAnalyzeNewDocument(const std::string& path) {
    Waiting wait(*host_);
    OnNewDocument();
    tagREGIST_INF* settings = HVGetProgramSettings();
    if (HVGetRegistInf(0, settings) == -1) return false;
    int result;
    {
        CHVCANA analyzer(Owner());
        result = analyzer.HVCanalyze(&layout_, path.c_str(), settings);
    }
    if (result != 0) {
        HVFreeLayItems(Owner(), &layout_);
        return false;
    }
    // An analysis that reports success but yields no items is still a failure to the caller.
    if (layout_.itemCount == 0 || layout_.items == nullptr) {
        if (view_) view_->OnUpdate(0);
        HVFreeLayItems(Owner(), &layout_);
        return false;
    }
    // A repeated member becomes a repetition line, which carries no name.
    for (int32_t i = 0; i < layout_.itemCount; ++i) {
        // A member with 10 repetitions loses its name; one with 1 or 0 keeps it.
        if (layout_.items[i].repetitions > 1) std::memset(layout_.items[i].name, 0, HV_NAME_SIZE);
    }
    StoreDerived(0);
    return true;
}

}  // namespace hvl
