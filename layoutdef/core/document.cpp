/*
 * Carries layouts between a file, the multi-layout and the working layout, and tells the view when
 * to load them. Opening reads the file into mlayout_ and copies entry 0 to layout_; saving runs
 * StoreAndCheck and writes only what passed. NewFile and OpenFile wrap OnNewDocument and
 * OnOpenDocument and add the path, title, modified flag and first view update. The two layouts
 * must never share an item array, because each is freed separately. The view may be null and is
 * tested before use, while host_ always points to a host.
 */
#include "document.h"

#include <cstdio>
#include <cstring>

#include "commoninfo.h"
#include "hvcommon/fileio.h"
#include "hvcommon/laycheck.h"
#include "hvcommon/layfile.h"
#include "platform/files.h"
#include "platform/message.h"
#include "platform/message_path.h"
#include "resstr.h"

namespace hvl {

CHVLDoc::CHVLDoc() = default;

CHVLDoc::~CHVLDoc() {
    // A null owner keeps the destructor from calling host_, which the document does not own and
    // which may already be gone.
    HVFreeLayItems(nullptr, &layout_);
    HVFreeMLayout(nullptr, &mlayout_);
}

void CHVLDoc::SetPathName(const std::string& path) {
    path_ = path;
    // The title is the part after the last slash: "/data/a.lay" gives "a.lay", and a path without
    // a slash is used whole.
    std::size_t slash = path.rfind('/');
    title_ = slash == std::string::npos ? path : path.substr(slash + 1);
    host_->AddToRecentFiles(path);
    host_->TitleChanged();
}

void CHVLDoc::SetTitle(const std::string& title) {
    title_ = title;
    host_->TitleChanged();
}

void CHVLDoc::DeleteContents() {
    HVFreeLayItems(Owner(), &layout_);
    // Resets the formats and counts too, after the items were freed through the old pointer.
    layout_ = tagLAYOUT{};
}

bool CHVLDoc::NewFile() {
    if (!OnNewDocument()) return false;
    path_.clear();
    SetTitle(kUntitled);
    modified_ = false;
    if (view_) view_->OnInitialUpdate();
    return true;
}

bool CHVLDoc::OpenFile(const std::string& path) {
    if (!OnOpenDocument(path)) return false;
    // A file that could not be read left a new, untitled document: it must
    // never become the document's file, or a later Save would overwrite it.
    if (unreadable_) return true;
    // A path that does not exist also arrives here, since OnOpenDocument then returns true with
    // unreadable_ false. The new document takes that path, and a save creates the file.
    SetPathName(path);
    modified_ = false;
    if (view_) view_->OnInitialUpdate();
    return true;
}

bool CHVLDoc::OnNewDocument() {
    DeleteContents();
    layout_.inDataType = HV_DTYPE_DATA;
    layout_.outDataType = HV_DTYPE_DATA;
    HVFreeMLayout(Owner(), &mlayout_);
    if (HVInitMLayout(Owner(), &mlayout_) != 0) return false;
    tagLAYOUT& first = mlayout_.entries[0].layout;
    // A new document starts with one item line in its first layout. The array belongs to mlayout_
    // and is freed with it.
    first.items = static_cast<tagLAYITEM*>(HVGlobalAlloc(Owner(), sizeof(tagLAYITEM)));
    if (first.items == nullptr) return false;
    first.itemCount = 1;
    host_->SetLayoutList({kNoLayoutName}, 0);
    host_->SetConditionText("None");
    requestedLayoutIndex = 0;
    return true;
}

std::vector<std::string> CHVLDoc::LayoutNames() const {
    std::vector<std::string> names;
    for (int32_t i = 0; i < mlayout_.count; ++i) {
        const char* name = mlayout_.entries[i].name;
        // The length is capped, so a name that fills its field without a terminator is not read
        // past the end.
        names.push_back(name[0] ? std::string(name, strnlen(name, HV_NAME_SIZE - 1))
                                : kNoLayoutName);
    }
    return names;
}

void CHVLDoc::FillLayoutBar() {
    host_->SetLayoutList(LayoutNames(), 0);
}

bool CHVLDoc::OnOpenDocument(const std::string& path) {
    host_->BeginWaitCursor();
    unreadable_ = false;
    DeleteContents();
    if (!plat::file_exists(path)) {
        // The wait cursor ends before the message box, which waits for the user.
        host_->EndWaitCursor();
        hvcommon::ShowProgramText(Owner(),
                                  FormatResString(IDS_FILE_NOT_EXIST_NEW, plat::shown_path(path)));
        NewFile();
        return true;
    }
    // A file with no layouts is treated like a failed read, which also guarantees that entry 0
    // exists below.
    if (HVReadLayoutFile(Owner(), path.c_str(), &mlayout_) != 0 || mlayout_.count < 1) {
        // The read has shown its message; what is left is a new document.
        host_->EndWaitCursor();
        NewFile();
        unreadable_ = true;
        return true;
    }
    const tagLAYOUT& first = mlayout_.entries[0].layout;
    layout_ = first;
    // The assignment copied the pointer owned by mlayout_. It is dropped at once and replaced by a
    // separate array, or both layouts would free the same memory.
    layout_.items = nullptr;
    if (first.itemCount > 0 && first.items) {
        layout_.items = static_cast<tagLAYITEM*>(
            HVGlobalAlloc(Owner(), sizeof(tagLAYITEM) * static_cast<size_t>(first.itemCount)));
        if (layout_.items == nullptr) {
            host_->EndWaitCursor();
            return false;
        }
        std::memcpy(layout_.items, first.items, sizeof(tagLAYITEM) * first.itemCount);
    }
    FillLayoutBar();
    requestedLayoutIndex = 0;
    host_->EndWaitCursor();
    return true;
}

bool CHVLDoc::StoreAndCheck(bool wholeMultiLayout) {
    if (view_ == nullptr) return false;
    if (view_->Rows().Count() == 0) {
        // Nothing to write: the document keeps its changes and the save fails.
        AppMessage(Owner(), IDS_NO_ITEM_DEFINITION, plat::kMbOk);
        view_->FocusGrid();
        return false;
    }
    view_->OnUpdate(1);
    if (layout_.itemCount == 0) return false;
    int index = view_->CurrentLayoutIndex();
    bool stored = LayoutToMultiLayout(Owner(), index) == 0;
    // The check is skipped when storing failed. The old format is written from layout_ alone, so
    // OnSaveOldDocument has only that layout checked.
    bool checked = stored && (wholeMultiLayout ? HVCheckMLayout(Owner(), &mlayout_, 1)
                                               : HVCheckLayout(Owner(), &layout_, 1)) == 0;
    // Runs whether or not the check passed: the working layout is filled again from the stored
    // entry, and the grid is reloaded from it.
    MultiLayoutToLayout(Owner(), index);
    view_->OnUpdate(0);
    return checked;
}

bool CHVLDoc::OnSaveDocument(const std::string& path) {
    host_->BeginWaitCursor();
    bool saved = StoreAndCheck(true) && HVWriteLayoutFile(Owner(), path.c_str(), &mlayout_) == 0;
    if (saved) {
        // The grid holds the editing copy, so the working items can go once the file is written.
        // The flag and path change only on success.
        HVFreeLayItems(Owner(), &layout_);
        modified_ = false;
        SetPathName(path);
    }
    host_->EndWaitCursor();
    return saved;
}

bool CHVLDoc::OnSaveOldDocument(const std::string& path) {
    host_->BeginWaitCursor();
    bool saved = StoreAndCheck(false) && HVWriteOldLayoutFile(Owner(), path.c_str(), &layout_) == 0;
    if (saved) HVFreeLayItems(Owner(), &layout_);
    host_->EndWaitCursor();
    return saved;
}

bool CHVLDoc::SaveModified() {
    if (!modified_) return true;
    int answer = hvcommon::ShowProgramText(Owner(), FormatResString(IDS_ASK_TO_SAVE, title_),
                                           plat::kMbYesNoCancel | plat::kMbIconExclamation);
    if (answer == plat::kIdCancel) {
        if (view_) view_->FocusGrid();
        return false;
    }
    // The modified flag stays set after No; a caller that goes on to discard the document clears
    // it itself.
    if (answer == plat::kIdNo) return true;
    std::string target = path_;
    // An untitled document, one without a path, or a result of 2 from CheckFileSharing leads to
    // the dialog; otherwise the document's own file is the target.
    if (title_ == kUntitled || path_.empty() || CHVLCommonInfo::CheckFileSharing(path_, 2) == 2) {
        // The dialog starts in the last-used folder, without a name.
        if (!host_->AskSavePath("", &target)) return false;
        host_->SetLastFolder(target);
    }
    // A save that fails or is refused keeps the changes and the window open.
    return OnSaveDocument(target);
}

int CHVLDoc::SetClipFormat(int16_t rows) {
    if (HVFreeLayItems(Owner(), &layout_) != 0) return 0;
    // Zero until the allocation has succeeded, so a failure does not leave a count without items.
    layout_.itemCount = 0;
    if (rows > 0) {
        layout_.items = static_cast<tagLAYITEM*>(
            HVGlobalAlloc(Owner(), sizeof(tagLAYITEM) * static_cast<size_t>(rows)));
        if (layout_.items == nullptr) return 0;
    }
    layout_.itemCount = rows;
    SetLayoutitem();
    return 1;
}

int CHVLDoc::SetLayoutitem() {
    if (view_ == nullptr) return 0;
    CItemRows& rows = view_->Rows();
    for (int i = 0; i < layout_.itemCount; ++i) {
        // With 3 items but only 2 grid rows, items 0 and 1 are filled and the result is 0.
        if (i >= rows.Count()) return 0;
        // The following row comes from the grid, not from the item count: with 2 items and 3 rows,
        // item 1 still sees row 2. Only the last grid row gets null.
        const CItemCellArray* next = i + 1 < rows.Count() ? &rows.Row(i + 1) : nullptr;
        layout_.items[i] = ItemFromRow(rows.Row(i), next);
    }
    return 1;
}

tagLAYITEM CHVLDoc::SetItemClipFormat(const std::string& text) {
    return ItemFromRowText(text);
}

int CHVLDoc::LayoutToMultiLayout(void* owner, int index) {
    // The leading colons select the global function; without them the member of the same name
    // would hide it.
    return ::LayoutToMultiLayout(owner, &mlayout_, &layout_, index);
}

int CHVLDoc::MultiLayoutToLayout(void* owner, int index) {
    return ::MultiLayoutToLayout(owner, &mlayout_, &layout_, index);
}

std::string CHVLDoc::MakeConditionSetting(const tagMLAYOUTITEM* entry) {
    switch (entry->condKind) {
        case HV_COND_NONE:
            return "None";
        case HV_COND_EQ:
        case HV_COND_NOT: {
            // Strings 33130 and 33131 are printf formats, kept out of the
            // "%1" table so that the compiler checks them against the values.
            const bool equal = entry->condKind == HV_COND_EQ;
            std::string min(entry->minimum, strnlen(entry->minimum, HV_COMPARE_SIZE - 1));
            std::string max(entry->maximum, strnlen(entry->maximum, HV_COMPARE_SIZE - 1));
            char text[512];
            // Position 5, length 2 and the values 10 and 20 give "Equal Pos=5 : Length=2  Comp 10
            // - 20". Longer text is cut to fit the buffer.
            std::snprintf(text, sizeof text,
                          equal ? "Equal Pos=%d : Length=%d  Comp %s - %s"
                                : "Not   Pos=%d : Length=%d  Comp %s - %s",
                          entry->condPosition, entry->condLength, min.c_str(), max.c_str());
            return text;
        }
        case HV_COND_OTHER:
            return "OTHER";
        default:
            // An unknown condition kind gives an empty text, not "None".
            return {};
    }
}

}  // namespace hvl
