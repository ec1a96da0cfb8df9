/*
 * Keeps the grid rows in step with the document's working layout and handles Save. The view
 * registers itself with the document on construction; OnUpdate then either rebuilds the rows from
 * the working layout or, for hint 1, reports the row count back to the document. OnInitialUpdate
 * fills the grid first and frees the layout's items afterwards, so from then on the rows hold the
 * content.
 */
#include "viewcore.h"

#include <new>

#include "commoninfo.h"
#include "hvcommon/layout.h"
#include "platform/message_path.h"
#include "resstr.h"
#include "settings.h"

namespace hvl {

// A null document is accepted only here and in the destructor; the other methods in this file
// dereference it unchecked.
CHVLViewCore::CHVLViewCore(CHVLDoc* doc) : doc_(doc) {
    layItemEditor = ReadLayItemEditor();
    if (doc_) doc_->SetView(this);
}

CHVLViewCore::~CHVLViewCore() {
    // The check leaves the registration alone when another view has since taken this one's place.
    if (doc_ && doc_->View() == this) doc_->SetView(nullptr);
}

// Needs the working layout's items to be loaded. When memory runs out, the rows inserted so far
// stay and a requested layout index is left pending.
int CHVLViewCore::ReloadRows() {
    rows_.Clear();
    rows_.SetBand(-1);
    const tagLAYOUT& layout = doc_->WorkingLayout();
    for (int32_t i = 0; i < layout.itemCount; ++i) {
        try {
            rows_.Insert(i, CItemCellArray::FromItem(layout.items[i], i + 1));
        } catch (const std::bad_alloc&) {
            AppMessage(doc_->Host().MainWindow(), IDS_NO_MEMORY);
            return 0;
        }
        if (i == 0) rows_.SetBand(0);
    }
    // The request is used once: with 2 requested, the current layout becomes 2 and the request
    // returns to -1, so later reloads stay on 2.
    if (doc_->requestedLayoutIndex >= 0) {
        currentLayout_ = doc_->requestedLayoutIndex;
        doc_->requestedLayoutIndex = -1;
    }
    const tagMLAYOUT& ml = doc_->MultiLayout();
    if (currentLayout_ >= 0 && currentLayout_ < ml.count) {
        doc_->Host().SetConditionText(CHVLDoc::MakeConditionSetting(&ml.entries[currentLayout_]));
    }
    return 1;
}

void CHVLViewCore::OnUpdate(int hint) {
    // Hint 1 goes from grid to document and leaves the rows untouched; a refusal empties the
    // working layout by setting its count to 0.
    if (hint == 1) {
        if (!doc_->SetClipFormat(static_cast<int16_t>(rows_.Count()))) {
            doc_->WorkingLayout().itemCount = 0;
        }
        return;
    }
    const tagLAYOUT& layout = doc_->WorkingLayout();
    // After the first update the working layout's items are released while
    // its count stays: the grid already holds them.
    if (layout.itemCount > 0 && layout.items == nullptr) return;
    doc_->Host().BeginWaitCursor();
    if (layout.itemCount > 0) {
        ReloadRows();
        SelectRow(0);
        rowCount = doc_->WorkingLayout().itemCount;
    } else {
        rows_.Clear();
        rows_.SetBand(-1);
        try {
            // An empty layout still shows one blank row, numbered 1, which rowCount below matches.
            rows_.Insert(0, CItemCellArray::Blank(1));
        } catch (const std::bad_alloc&) {
            AppMessage(doc_->Host().MainWindow(), IDS_NO_MEMORY);
        }
        rowCount = 1;
    }
    // The frame is fitted only on the first refresh that gets this far.
    if (fitWidthPending_) {
        FitFrameWidth();
        fitWidthPending_ = false;
    }
    doc_->Host().EndWaitCursor();
}

void CHVLViewCore::OnInitialUpdate() {
    OnUpdate(0);
    // Must follow OnUpdate, which builds the rows from these items. The count stays above 0 with
    // no items, the state in which OnUpdate returns early and keeps the grid.
    HVFreeLayItems(doc_->Host().MainWindow(), &doc_->WorkingLayout());
    rows_.currentColumn = 1;
}

// Save writes a changed layout back to its own file; an untitled layout
// is named with Save As (or by the closing question).
bool CHVLViewCore::CanSave() const {
    return doc_->IsModified() && !doc_->GetPathName().empty();
}

bool CHVLViewCore::OnFileSave() {
    const std::string path = doc_->GetPathName();
    if (path.empty()) return false;  // the command is disabled without a file
    // Only result 2 is handled here, so that Save doesn't recreate a file that has gone; with any
    // other result OnSaveDocument goes ahead and its outcome is returned.
    if (CHVLCommonInfo::CheckFileSharing(path, 2) == 2) {
        hvcommon::ShowProgramText(doc_->Host().MainWindow(),
                                  FormatResString(IDS_FILE_NOT_EXIST, plat::shown_path(path)));
        return false;
    }
    return doc_->OnSaveDocument(path);
}

}  // namespace hvl
