// The multi-layout commands of the view: insert, add, edit the condition of,
// delete and switch layouts. Each first stores the grid into the layout it
// shows and reloads the grid from the layout it ends on.
#include <algorithm>

#include "hvcommon/message.h"
#include "viewcore.h"

namespace hvl {

namespace {
constexpr int kMaxLayouts = 100;
CHVLViewCore::InsertEntryFunc g_insertEntry = nullptr;
}  // namespace

void CHVLViewCore::SetInsertEntry(InsertEntryFunc insert) {
    g_insertEntry = insert;
}

void* CHVLViewCore::Owner() const {
    return doc_->Host().MainWindow();
}

int CHVLViewCore::ComboSelection() const {
    int selection = doc_->Host().LayoutSelection();
    return selection < 0 ? 0 : selection;
}

void CHVLViewCore::RefillLayoutCombo(int selected) {
    doc_->Host().SetLayoutList(doc_->LayoutNames(), selected);
}

void CHVLViewCore::LoadLayout(int index) {
    doc_->MultiLayoutToLayout(Owner(), index);
    OnUpdate(0);
    rowCount = rows_.Count();
}

void CHVLViewCore::OnInsertLayout(bool after) {
    tagMLAYOUT& ml = doc_->MultiLayout();
    if (rows_.Count() == 0) {
        HVMessageBox(Owner(), 11164, nullptr);
        return;
    }
    if (ml.count >= kMaxLayouts) {
        HVMessageBox(Owner(), 11163, nullptr);
        return;
    }
    const int position = ComboSelection();
    OnUpdate(1);
    doc_->LayoutToMultiLayout(Owner(), position);
    const int inserted = after ? position + 1 : position;

    // A new entry: no condition, the header of the working layout, no items.
    tagMLAYOUTITEM entry{};
    entry.layout = doc_->WorkingLayout();
    entry.layout.itemCount = 0;
    entry.layout.items = nullptr;
    const int before = ml.count;
    const int result =
        (g_insertEntry ? g_insertEntry : HVInsertMLayoutItem)(Owner(), &ml, &entry, inserted);
    if (ml.count != before + 1) {
        // The library could not make the entry (it has said so): no new
        // layout, the grid stays on the one it showed.
        RefillLayoutCombo(position);
        LoadLayout(position);
        return;
    }
    layoutInserted_ = true;
    if (result == 0) {
        // The library gives an empty entry one blank item: the new layout
        // has none until the grid is stored into it.
        HVFreeLayItems(Owner(), &ml.entries[inserted].layout);
        ml.entries[inserted].layout.itemCount = 0;
        HVIndexMLayout(Owner(), &ml);
    }
    RefillLayoutCombo(inserted);
    // The new entry has no items: the grid keeps the rows it was made from.
    LoadLayout(inserted);

    LayoutCondRequest request;
    request.fields = ConditionOfEntry(ml.entries[inserted]);
    request.index = ComboSelection();
    request.multiLayout = &ml;
    if (RunLayoutCondDlg(&request)) {
        StoreCondition(request.fields, &ml.entries[request.index]);
        RefillLayoutCombo(request.index);
        currentLayout_ = request.index;
    } else if (!request.changed) {
        HVDeleteMLayoutItem(Owner(), &ml, inserted);
        currentLayout_ = std::min(inserted, ml.count - 1);
        RefillLayoutCombo(currentLayout_);
    } else {
        RefillLayoutCombo(inserted);
        currentLayout_ = inserted;
    }
    LoadLayout(currentLayout_);
    doc_->Host().SetConditionText(CHVLDoc::MakeConditionSetting(&ml.entries[currentLayout_]));
    doc_->SetModifiedFlag();
}

void CHVLViewCore::OnEditLayoutCondition() {
    tagMLAYOUT& ml = doc_->MultiLayout();
    if (rows_.Count() == 0) {
        HVMessageBox(Owner(), 11164, nullptr);
        return;
    }
    const int position = ComboSelection();
    OnUpdate(1);
    doc_->LayoutToMultiLayout(Owner(), position);

    LayoutCondRequest request;
    request.fields = ConditionOfEntry(ml.entries[position]);
    request.index = currentLayout_;
    request.multiLayout = &ml;
    if (RunLayoutCondDlg(&request)) {
        StoreCondition(request.fields, &ml.entries[request.index]);
        RefillLayoutCombo(request.index);
        doc_->Host().SetConditionText(CHVLDoc::MakeConditionSetting(&ml.entries[request.index]));
        currentLayout_ = request.index;
        LoadLayout(currentLayout_);
        doc_->SetModifiedFlag();
    } else if (request.changed) {
        RefillLayoutCombo(position);
        doc_->Host().SetConditionText(CHVLDoc::MakeConditionSetting(&ml.entries[position]));
        doc_->SetModifiedFlag();
    }
    if (layoutInserted_) {
        LoadLayout(position);
        doc_->SetModifiedFlag();
    }
    layoutInserted_ = false;
}

void CHVLViewCore::OnDeleteLayout() {
    tagMLAYOUT& ml = doc_->MultiLayout();
    const int selection = doc_->Host().LayoutSelection();
    if (selection < 0) {
        HVMessageBox(Owner(), 11150, nullptr);
        return;
    }
    if (ml.count <= 1) {
        HVMessageBox(Owner(), 11151, nullptr);
        return;
    }
    // The rows of the deleted layout go with it: nothing is stored first.
    HVDeleteMLayoutItem(Owner(), &ml, selection);
    currentLayout_ = selection >= ml.count ? selection - 1 : selection;
    RefillLayoutCombo(currentLayout_);
    LoadLayout(currentLayout_);
    doc_->Host().SetConditionText(CHVLDoc::MakeConditionSetting(&ml.entries[currentLayout_]));
    doc_->SetModifiedFlag();
}

void CHVLViewCore::OnLayoutSelChange(int selection) {
    if (rows_.Count() == 0) {
        doc_->Host().SelectLayout(currentLayout_);
        HVMessageBox(Owner(), 11164, nullptr);
        return;
    }
    if (selection == currentLayout_ || selection < 0 || selection >= doc_->MultiLayout().count) {
        return;
    }
    // The grid's edits go into the layout being left.
    OnUpdate(1);
    doc_->LayoutToMultiLayout(Owner(), currentLayout_);
    currentLayout_ = selection;
    LoadLayout(selection);
}

}  // namespace hvl
