/*
 * Runs the sort, search, replace and Unicode edit commands over one shared document. The search
 * and replace commands commit the value being typed, load pattern, direction and item range into
 * the document's search engine, and run it from gridCurrentRecord and gridCurrentItem. ShowFound
 * then brings that same pair into view, so the two fields carry the position between engine and
 * window. The replace dialogs call back into this class while they are open, so their work happens
 * inside exec. Sort and Unicode edit bypass the engine's search and work on the held records and
 * the work file, which must agree before either reloads anything.
 */
#include "searchcommands.h"

#include <QDialog>
#include <filesystem>

#include "commands.h"
#include "editor/messages.h"
#include "itemconv/codeconv.h"
#include "platform/message.h"
#include "platform/qt_text.h"
#include "search/sortdlg.h"
#include "select/itemfinddlg.h"
#include "valueeditors.h"
#include "wideedit/wideedit.h"

namespace recbench {

namespace {

std::string TraceText(const char* process, const char* function) {
    return std::string("\nInternal process") + process + "\nInternal function" + function;
}

// The text with its single-byte ASCII letters in one case; double-byte
// characters unchanged.
std::string AsciiCase(const std::string& text, bool upper) {
    std::string out = text;
    for (size_t i = 0; i < out.size(); ++i) {
        const auto b = static_cast<unsigned char>(out[i]);
        // These ranges are the lead bytes of double-byte characters, whose second byte can look
        // like an ASCII letter. Skipping it keeps the character intact: in upper case, the bytes
        // 83 61 61 become 83 61 41, where only the last one is a real letter.
        if ((b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC)) {
            ++i;
        } else if (upper && b >= 'a' && b <= 'z') {
            out[i] = char(b - 0x20);
        } else if (!upper && b >= 'A' && b <= 'Z') {
            out[i] = char(b + 0x20);
        }
    }
    return out;
}

using WaitCursor = editor::FrameWaitCursor;

}  // namespace

// The frame is the QObject parent, so Qt deletes this object together with the window. The
// registered handlers capture this and must not be called after that.
ClSearchCommands::ClSearchCommands(ClCommands& commands, editor::CMainFrame& frame)
    : QObject(&frame), commands_(commands), frame_(frame), doc_(frame.Document()) {
    commands.Add(32822, [this] { OnDataSort(); });
    commands.Add(32809, [this] { OnSearch(); });
    commands.Add(32812, [this] { OnSearchHex(); });
    commands.Add(32814, [this] { OnSearchPrev(); });
    commands.Add(32817, [this] { OnSearchNext(); });
    commands.Add(32815, [this] { OnSearchItem(); });
    commands.Add(32821, [this] { OnReplace(); });
    commands.Add(32825, [this] { OnReplaceHex(); });
    commands.Add(32826, [this] { OnUnicodeEdit(); });
}

// Callers go on only with 0. In the table, 0 also means that nothing was being typed. In the
// record format the length check comes first, and its failure leaves the input uncommitted. Any
// other view mode gives 1, which stops the commands that call this.
int ClSearchCommands::CommitPending() {
    if (doc_.GetViewMode() == VIEW_MODE_TABLE) {
        // Also a value typed in the hexadecimal bar while the cell editor is hidden.
        editor::ClGridEdit* cell = frame_.DataView()->CellEditor();
        const editor::ClHexBarEdit* hex =
            frame_.InputHexBar() ? frame_.InputHexBar()->Field() : nullptr;
        const bool hexTyped = hex && (hex->Modified() || hex->isModified());
        return cell && (cell->isVisible() || hexTyped) ? cell->CommitValue() : 0;
    }
    if (doc_.GetViewMode() == VIEW_MODE_RECORD) {
        if (const int rc = frame_.CheckRecLength()) return rc;
        return frame_.DataView()->RecordEditor()->CommitValue();
    }
    return 1;
}

// The record format keeps its current item in the record editor, the table in gridCurrentItem. An
// item number without a label gives an empty name.
std::string ClSearchCommands::CurrentItemName() const {
    const int item = doc_.GetViewMode() == VIEW_MODE_RECORD
                         ? frame_.DataView()->RecordEditor()->ItemNo()
                         : doc_.gridCurrentItem;
    const editor::ClLabel* l = doc_.labels.GetByNo(item);
    return l ? l->name : std::string();
}

void ClSearchCommands::TakeCursor() {
    // The table already keeps its cursor in the two grid fields. The record format must copy its
    // own there, with 0 raised to 1 because records and items count from 1.
    if (doc_.GetViewMode() != VIEW_MODE_RECORD) return;
    doc_.gridCurrentRecord = std::max(doc_.records.currentNo, 1);
    doc_.gridCurrentItem = std::max(frame_.DataView()->RecordEditor()->ItemNo(), 1);
}

void ClSearchCommands::ShowFound() {
    const int record = doc_.gridCurrentRecord, item = doc_.gridCurrentItem;
    if (doc_.GetViewMode() == VIEW_MODE_RECORD) {
        // A hit in the record already on screen needs no reload, only the editor moved to the
        // item. Otherwise the old record has to be dealt with before SetCurrentNo, while
        // GetCurrentRecord still returns it.
        if (record != doc_.records.currentNo) {
            if (editor::ClRecord* r = doc_.records.GetCurrentRecord()) {
                const int n = doc_.records.currentNo;
                // Edits are written under the old record number before the new record is loaded. A
                // failed write is shown and keeps the modified mark, and an unmodified record just
                // gives up its cells.
                if (r->modified) {
                    if (const int rc = doc_.workFile.WriteWorkFile(uint32_t(n), &doc_.labels,
                                                                   &doc_.records, true))
                        doc_.ShowError(rc);
                    else
                        r->modified = 0;
                } else {
                    r->DeleteCells();
                }
            }
            doc_.records.firstHeld = doc_.records.lastHeld = 0;
            if (const int rc = doc_.LoadData(record, record)) doc_.ShowError(rc);
            doc_.records.SetCurrentNo(record);
            if (const editor::ClRecord* r = doc_.records.GetCurrentRecord())
                frame_.UpdateRecBar(*r);
        }
        frame_.DataView()->PlaceRecordEditor(item);
    } else {
        editor::ClRecordList& records = doc_.records;
        editor::ClLabelList& labels = doc_.labels;
        // The table scrolls only when the target is outside the visible range. With records 11 to
        // 30 shown, a hit in 25 leaves the scrolling alone, while a hit in 31 makes 31 the first
        // record shown. Items follow the same rule.
        if (record < records.firstShown || record > records.lastShown) records.firstShown = record;
        if (item < labels.firstShown || item > labels.lastShown) labels.firstShown = item;
        frame_.DataView()->ShowFoundPosition();
    }
    frame_.RefreshViews();
    doc_.subDocument.SelectAllOnEntry(*doc_.Context());
}

// Codes other than 0 and 1 are all shown as 212 and add nothing to the history. A search that
// finds nothing (1) shows 16 but is still remembered. An empty addHistory, as Continue passes, is
// skipped.
void ClSearchCommands::Report(int rc, const std::function<void()>& addHistory) {
    if (rc != 0 && rc != 1) {
        doc_.ShowError(212);
        return;
    }
    if (rc == 1) doc_.ShowError(16);
    if (addHistory) addHistory();
    if (rc == 0) ShowFound();
}

void ClSearchCommands::OnSearch() {
    editor::ClSearchDlg dlg(&doc_, &frame_);
    if (CommitPending() != 0) return;
    dlg.itemName = CurrentItemName();
    if (dlg.exec() != QDialog::Accepted) return;
    WaitCursor wait(frame_);
    editor::ClSearch& s = doc_.search;
    // The bytes belong to the dialog, so they are handed over before FreeSearchData releases them
    // there.
    s.SetSearchData(int(dlg.GetSearchData().size()), dlg.GetSearchData().data());
    dlg.FreeSearchData();
    s.SetDataKind(1);
    s.SetBackward(dlg.Backward());
    // 1 marks a fresh search. Continue and SearchNext pass 0 to go on from the cursor.
    s.SetNewSearch(1);
    Restrict(dlg.GetItemNo());
    TakeCursor();
    // The lambda holds the dialog by reference, which works because Report calls it before
    // returning, while the dialog still exists.
    Report(s.Search(), [&] { s.AddHistory(dlg.searchText); });
}

void ClSearchCommands::OnSearchHex() {
    editor::ClHexSearchDlg dlg(&doc_, &frame_);
    if (CommitPending() != 0) return;
    if (dlg.exec() != QDialog::Accepted) return;
    WaitCursor wait(frame_);
    editor::ClSearch& s = doc_.search;
    s.SetSearchData(int(dlg.GetSearchData().size()), dlg.GetSearchData().data());
    dlg.FreeSearchData();
    s.SetDataKind(2);
    s.SetBackward(dlg.Backward());
    s.SetNewSearch(1);
    s.SetHexItemSpecified(dlg.specifyItem);
    // The item name is stored in the engine whenever the dialog yields a label, but the search is
    // limited to that item only when specifyItem is on.
    const editor::ClLabel* l = dlg.GetItemNo();
    if (l) s.SetHexItemName(dlg.itemName);
    Restrict(dlg.specifyItem ? l : nullptr);
    TakeCursor();
    Report(s.Search(), [&] { s.AddHexHistory(dlg.hexText); });
}

// Sets only the direction and the continue mark. Pattern, data kind and item range are whatever
// the engine was last given, whether by a search command or by a replace dialog, since they share
// one engine.
void ClSearchCommands::Continue(int backward) {
    WaitCursor wait(frame_);
    if (CommitPending() != 0) return;
    editor::ClSearch& s = doc_.search;
    s.SetBackward(backward);
    s.SetNewSearch(0);
    TakeCursor();
    Report(s.Search(), nullptr);
}

// Looks the name up in the label list without running the engine, so the record stays the same and
// only the item changes. An unknown name ends the command with no message.
void ClSearchCommands::OnSearchItem() {
    editor::ClItemFindDlg dlg(&doc_, &frame_);
    if (CommitPending() != 0) return;
    dlg.itemName = doc_.search.GetItemName();
    if (dlg.exec() != QDialog::Accepted) return;
    WaitCursor wait(frame_);
    const editor::ClLabel* l = doc_.labels.FindByName(dlg.itemName);
    if (!l) return;
    // Must come before gridCurrentItem is set: in the record format TakeCursor overwrites that
    // field with the editor's present item.
    TakeCursor();
    doc_.gridCurrentItem = l->seqNo;
    ShowFound();
    doc_.search.SetItemName(l->name);
}

// Built on the first call and then reused, so the callbacks are connected once and SearchNext,
// LoadReplace and RunReplace reach the same dialog that is on screen.
editor::ClReplaceDlg& ClSearchCommands::ReplaceDialog() {
    if (!replace_) {
        replace_ = std::make_unique<editor::ClReplaceDlg>(&doc_, &frame_);
        replace_->searchNext = [this] { return ReplaceSearchNext(); };
        replace_->replaceCurrent = [this] { return ReplaceCurrent(); };
        replace_->replaceAll = [this] { return ReplaceAll(); };
    }
    return *replace_;
}

editor::ClHexReplaceDlg& ClSearchCommands::HexReplaceDialog() {
    if (!hexReplace_) {
        hexReplace_ = std::make_unique<editor::ClHexReplaceDlg>(&doc_, &frame_);
        hexReplace_->searchNext = [this] { return HexReplaceSearchNext(); };
        hexReplace_->replaceCurrent = [this] { return HexReplaceCurrent(); };
        hexReplace_->replaceAll = [this] { return HexReplaceAll(); };
    }
    return *hexReplace_;
}

// The pending edit is committed before the dialog opens. Searching and replacing run from the
// dialog's callbacks during exec, so nothing remains to be done when it returns.
void ClSearchCommands::OnReplace() {
    if (CommitPending() != 0) return;
    editor::ClReplaceDlg& dlg = ReplaceDialog();
    dlg.itemName = CurrentItemName();
    dlg.exec();
}

void ClSearchCommands::OnReplaceHex() {
    if (CommitPending() != 0) return;
    editor::ClHexReplaceDlg& dlg = HexReplaceDialog();
    dlg.itemName = CurrentItemName();
    dlg.exec();
}

int ClSearchCommands::ReplaceSearchNext() {
    return SearchNext(false);
}

int ClSearchCommands::HexReplaceSearchNext() {
    return SearchNext(true);
}

// Returns a nonzero search result without a message, leaving the dialog to report it. The view and
// the history are updated only after a hit.
int ClSearchCommands::SearchNext(bool hex) {
    WaitCursor wait(frame_);
    // The two dialogs are different classes, so one arm is cast to the shared base to give the
    // conditional expression a single type.
    editor::ClReplaceDlgBase& dlg =
        hex ? static_cast<editor::ClReplaceDlgBase&>(HexReplaceDialog()) : ReplaceDialog();
    editor::ClSearch& s = doc_.search;
    // A copy of the data, because the dialog's own buffer is freed two lines below.
    const std::string data = hex ? HexReplaceDialog().GetSearchData() : dlg.searchText;
    s.SetSearchData(int(data.size()), data.data());
    hex ? HexReplaceDialog().FreeSearchData() : ReplaceDialog().FreeSearchData();
    s.SetDataKind(hex ? 2 : 1);
    s.SetBackward(dlg.Backward());
    s.SetNewSearch(0);
    if (hex) s.SetHexItemSpecified(1);
    if (const editor::ClLabel* l = dlg.GetItemNo()) {
        s.SetSearchItem(*l);
        if (hex) s.SetHexItemName(dlg.itemName);
    } else {
        s.SetSearchItems(doc_.labels);
    }
    TakeCursor();
    if (const int rc = s.Search()) return rc;
    ShowFound();
    hex ? HexReplaceDialog().LoadHistory(0) : ReplaceDialog().LoadHistory(0);
    return 0;
}

// Fills the engine for a character replace. A nonzero check returns at once, before LoadPatterns,
// so the caller must not run the replace after it.
int ClSearchCommands::LoadReplace() {
    editor::ClReplaceDlg& dlg = ReplaceDialog();
    editor::ClSearch& s = doc_.search;
    const std::string text = dlg.searchText;
    s.SetSearchData(int(text.size()), text.data());
    // Ignoring case needs an upper and a lower variant of the pattern: "Ab1" gives "AB1" and
    // "ab1". Each variant is checked before the engine gets it, and the text as typed is checked
    // last. With case matching on, no variant is made and no check is run here.
    if (!dlg.MatchCase()) {
        const std::string upper = AsciiCase(text, true), lower = AsciiCase(text, false);
        if (const int rc = dlg.CheckValue(upper, 1)) return rc;
        s.SetUpperPattern(int(upper.size()), upper.data());
        if (const int rc = dlg.CheckValue(lower, 1)) return rc;
        s.SetLowerPattern(int(lower.size()), lower.data());
        if (const int rc = dlg.CheckValue(text, 1)) return rc;
    }
    LoadPatterns(dlg, 1, text, dlg.GetReplaceData());
    return 0;
}

// Hexadecimal data has no case variants and is not checked here, so this returns 0 in every case.
// The int result lets RunReplace treat both loaders alike.
int ClSearchCommands::LoadHexReplace() {
    editor::ClHexReplaceDlg& dlg = HexReplaceDialog();
    LoadPatterns(dlg, 2, dlg.GetSearchData(), dlg.GetReplaceData());
    return 0;
}

void ClSearchCommands::LoadPatterns(const editor::ClReplaceDlgBase& dlg, int kind,
                                    const std::string& pattern, const std::string& with) {
    editor::ClSearch& s = doc_.search;
    // The length is passed with the pointer, so zero bytes inside hexadecimal data do not cut the
    // pattern short.
    s.SetPattern(int(pattern.size()), pattern.data());
    s.SetReplaceData(int(with.size()), with.data());
    s.SetDataKind(kind);
    s.SetBackward(dlg.Backward());
    Restrict(dlg.GetItemNo());
}

void ClSearchCommands::Restrict(const editor::ClLabel* label) {
    if (label)
        doc_.search.SetSearchItem(*label);
    else
        doc_.search.SetSearchItems(doc_.labels);
}

int ClSearchCommands::ReplaceCurrent() {
    const int rc = RunReplace(false, 0);
    // Both 0 and 1 lead on to the next search, so the value the dialog receives tells whether
    // another match was found, not whether this one was replaced. Other codes are returned without
    // searching.
    return rc == 0 || rc == 1 ? SearchNext(false) : rc;
}

int ClSearchCommands::HexReplaceCurrent() {
    const int rc = RunReplace(true, 0);
    return rc == 0 || rc == 1 ? SearchNext(true) : rc;
}

int ClSearchCommands::ReplaceAll() {
    return RunReplace(false, 1);
}

int ClSearchCommands::HexReplaceAll() {
    return RunReplace(true, 1);
}

// Works in a fixed order: load the patterns, take the cursor, replace, then bring the memory copy
// up to date. The history is reloaded for both 0 and 1, but not after a failure.
int ClSearchCommands::RunReplace(bool hex, int all) {
    WaitCursor wait(frame_);
    if (const int rc = hex ? LoadHexReplace() : LoadReplace()) return rc;
    TakeCursor();
    // The engine's failures (memory, the work file's open, read or write)
    // are shown by their own numbers; the dialog then reports the failure.
    const int rc = doc_.search.Replace(all);
    if (rc != 0 && rc != 1) {
        doc_.ShowError(rc);
        return rc;
    }
    if (all) {
        if (const int reload = AfterReplaceAll(hex)) return reload;
    } else if (doc_.search.GetReplacedCount() != 0) {
        doc_.workFile.ReadRecord(uint32_t(doc_.gridCurrentRecord), &doc_.labels, &doc_.records);
        frame_.RefreshViews();
    }
    hex ? HexReplaceDialog().LoadHistory(1) : ReplaceDialog().LoadHistory(1);
    return rc;
}

// The records held in memory read again after a Replace All that changed
// any: 0, or the code of a failed save or load (shown).
int ClSearchCommands::AfterReplaceAll(bool hex) {
    if (doc_.search.GetReplacedCount() == 0) return 0;
    // The held range is noted before the save and the reloads, so that the same records can be
    // loaded again.
    const int first = doc_.records.firstHeld, last = doc_.records.lastHeld;
    if (const int rc = doc_.SaveData()) {
        doc_.ShowError(rc);
        return rc;
    }
    if (doc_.GetViewMode() == VIEW_MODE_RECORD) {
        const int n = doc_.records.currentNo;
        if (const int rc = doc_.LoadData(n, n)) return doc_.ShowError(rc), rc;
        if (const editor::ClRecord* r = doc_.records.GetCurrentRecord()) frame_.UpdateRecBar(*r);
        ShowFound();
        return 0;
    }
    // Normally the same range is loaded again. If the last record shown lies within the first
    // window, the range restarts at record 1: with a window of 50, 1000 records and record 20
    // shown last, 1 to 50 are loaded. With a window of 50, 120 shown last and 101 to 150 held,
    // that range stays.
    const int window = doc_.records.heldCount;
    int from = first, to = last;
    if (doc_.records.lastShown < window) from = 1, to = std::min(window, doc_.records.Count());
    // Covers the case where no record was held (first is 0). At least one record is requested even
    // when the window is 0, and the range never goes past the record count.
    if (from < 1) from = 1, to = std::min(std::max(window, 1), doc_.records.Count());
    // The comma operator shows the error first and then returns the code.
    if (const int rc = doc_.LoadData(from, to)) return doc_.ShowError(rc), rc;
    if (hex) {
        if (const int rc = doc_.LoadData(doc_.records.firstHeld, doc_.records.lastHeld))
            return doc_.ShowError(rc), rc;
    }
    ShowFound();
    frame_.DataView()->UpdateInputBar();
    return 0;
}

// Sort.

void ClSearchCommands::OnDataSort() {
    const int mode = doc_.GetViewMode();
    if (mode != VIEW_MODE_TABLE && mode != VIEW_MODE_RECORD) return;
    editor::ClSortSet dlg(&doc_, &frame_);
    connect(&dlg, &editor::ClSortSet::helpRequested, this, [this](int templateId) {
        // The help number is the dialog's template number above a base of 0x20000, so template 300
        // asks for 0x2012C. Without a help handler the request is ignored.
        if (commands_.help) commands_.help(0x20000u + static_cast<unsigned>(templateId));
    });
    if (CommitPending() != 0) return;
    frame_.StaticView()->setFocus();
    // Item name and held range are kept now, because the record list is emptied after the dialog.
    const std::string key = CurrentItemName();
    const int first = doc_.records.firstHeld, last = doc_.records.lastHeld;
    const char* process = "CMainFrame::OnDataSort";
    // Edits held only in memory would be lost when the records are cleared below, so they go to
    // the work file before the dialog opens. A failed write is shown, but the command goes on.
    if (doc_.GetEditMode() != EDIT_MODE_VIEW) {
        if (mode == VIEW_MODE_TABLE) {
            bool modified = false;
            // With no records held, first is 0 and the loop ends at once. One modified record is
            // enough to have the whole held range written.
            for (int r = first; r >= 1 && r <= last; ++r)
                if (const editor::ClRecord* rec = doc_.records.GetByNo(r))
                    modified |= rec->modified;
            if (modified) {
                if (const int rc = doc_.workFile.UpdateWorkFile(uint32_t(first), uint32_t(last),
                                                                &doc_.labels, &doc_.records, false))
                    doc_.ShowError(rc, TraceText(process, "ClWorkFile::UpdateWorkFile"));
            }
        } else if (editor::ClRecord* r = doc_.records.GetCurrentRecord(); r && r->modified) {
            const int n = doc_.records.currentNo;
            if (const int rc =
                    doc_.workFile.WriteWorkFile(uint32_t(n), &doc_.labels, &doc_.records, false))
                doc_.ShowError(rc, TraceText(process, "ClWorkFile::WriteWorkFile"));
            else
                r->modified = 0;
        }
    }
    dlg.itemName = key;
    // Cancelling leaves the record order alone, but edits written above stay in the work file.
    if (dlg.exec() != QDialog::Accepted) {
        frame_.RefreshViews();
        return;
    }
    const editor::ClLabel* sortKey = doc_.labels.FindByName(dlg.itemName);
    // The records in memory still have the old order, so the list is emptied and its bounds reset
    // before it is read again.
    doc_.records.Clear();
    doc_.records.SetCurrentNo(0);
    doc_.records.firstHeld = doc_.records.lastHeld = 0;
    if (const int rc = doc_.ReadRecords()) doc_.ShowError(rc);
    const int count = doc_.records.Count();
    if (mode == VIEW_MODE_TABLE) {
        const int n = HeldWindowSize(doc_, count);
        doc_.records.heldCount = n;
        int from = std::max(first, 1), to = last;
        // Keeps a full window near the old position and shifts it back at the end of the data.
        // With first 41, a window of 50 and 60 records, to is cut from 90 to 60 and from becomes
        // 11.
        if (n > 0) {
            to = from + n - 1;
            if (to > count) to = count, from = std::max(to - n + 1, 1);
        }
        if (count > 0) {
            // The larger of the two bounds is used because to can be 0 when nothing was held
            // before. Any load failure is shown as 801.
            if (doc_.LoadData(from, std::max(to, from)) != 0)
                doc_.ShowError(801, TraceText(process, "CMainDoc::LoadData"));
        }
        // The cursor goes to record 1 in the column of the sort key, or to item 1 when the name
        // matches no label.
        const int item = sortKey ? sortKey->seqNo : 1;
        doc_.gridCurrentItem = item;
        doc_.gridCurrentRecord = 1;
        doc_.labels.firstShown = item;
        doc_.records.firstShown = 1;
        doc_.records.SetCurrentNo(1);
        frame_.DataView()->ShowFoundPosition();
    } else {
        doc_.records.SetCurrentNo(1);
        if (count > 0) {
            // ReadRecord is called directly here, so the held range is set by hand to the one
            // record that was read.
            if (const int rc = doc_.workFile.ReadRecord(1, &doc_.labels, &doc_.records))
                doc_.ShowError(rc);
            doc_.records.firstHeld = doc_.records.lastHeld = 1;
            if (const editor::ClRecord* r = doc_.records.GetCurrentRecord())
                frame_.UpdateRecBar(*r);
        }
        doc_.labels.firstShown = 1;
        // The editor goes to the first editable item of record 1 when the
        // views are refreshed below.
        frame_.DataView()->RecordEditor()->SetItemNo(0);
    }
    // Drops the search state that Next and Previous would otherwise continue from, as it belongs
    // to the old order.
    doc_.search.Clear();
    doc_.layoutPending = 1;
    frame_.RefreshViews();
}

// Unicode Edit.

void ClSearchCommands::OnUnicodeEdit() {
    const int mode = doc_.GetViewMode();
    if (mode != VIEW_MODE_TABLE && mode != VIEW_MODE_RECORD) return;
    const bool table = mode == VIEW_MODE_TABLE;
    if (!table) {
        const int item = frame_.DataView()->RecordEditor()->ItemNo();
        // In the record format the command does nothing without a current item or when that item
        // is scrolled out of view.
        if (item == 0 || item < doc_.labels.firstShown || item > doc_.labels.lastShown) return;
    }
    // The record format commits the input field before it checks the length.
    if (table
            ? CommitPending() != 0
            : frame_.DataView()->RecordEditor()->CommitValue() != 0 || frame_.CheckRecLength() != 0)
        return;
    // Taken only after the commits above, so that the record and cell looked up hold the value
    // just typed.
    const int recordNo = table ? doc_.gridCurrentRecord : doc_.records.currentNo;
    const int itemNo = table ? doc_.gridCurrentItem : frame_.DataView()->RecordEditor()->ItemNo();
    editor::ClRecord* record = doc_.records.GetByNo(recordNo);
    const editor::ClLabel* label = doc_.labels.GetByNo(itemNo);
    editor::ClSellData* cell = record ? record->cells.FindByItemNo(itemNo) : nullptr;
    if (!label || !cell) return;
    tagDATAFILE_INF* ctx = doc_.Context();
    const int B = label->byteLength;
    // Only character items of 1 to 32000 bytes can be edited. For others the message goes to the
    // status pane instead of a message box.
    if (!label->IsCharItem() || B > 32000 || B <= 0) {
        editor::GetMessageText(ctx, 20, -91);
        frame_.UpdateFocus();
        frame_.SetPaneText(4, ctx->messageText);
        return;
    }
    const std::string help = plat::program_folder() + "/HELP/";
    // The library is loaded on first use and stays loaded for later edits. After a failed load the
    // next call tries again.
    if (!wideEdit_.is_loaded() && !wideEdit_.load(wideEditName)) {
        editor::ShowMessage(ctx, 58, 101, editor::kMessageWarning);
        return;
    }
    auto edit = wideEdit_.entry<wideedit::EditFunction>("EditUnicode");
    if (!edit) {
        // Unloading makes is_loaded false, so the next call loads the library afresh instead of
        // reusing one without the entry point.
        wideEdit_.unload();
        editor::ShowMessage(ctx, 58, 101, editor::kMessageWarning);
        return;
    }
    // A record marked deleted can be looked at but not changed. The window still opens, and its
    // result is dropped below.
    const int readOnly =
        doc_.GetEditMode() == EDIT_MODE_VIEW || (record->status & editor::kStatusDelete) ? 1 : 0;
    // Items with these two attributes hold two-byte units and are copied directly, with a byte
    // swap if needed. Other character items go through the UTF-8 conversion.
    const bool ucs2 = label->attribute == 'I' || label->attribute == 'J';
    const bool bigEndian = ctx->Ucs2EndianMode == 0;
    // UTF-8 never yields more two-byte units than it has bytes, so B units plus a zero at the end
    // are enough. For B = 10 that is 22 bytes.
    std::vector<uint8_t> text(size_t(B + 1) * 2, 0);
    int characters = 0;
    std::string bytes(size_t(B), '\0');
    // Brings the value to exactly B bytes: longer data is cut, and shorter or missing data is
    // filled with zeros.
    if (cell->GetOrgData())
        bytes.assign(cell->GetOrgData(), size_t(std::min(cell->GetOrgLength(), B)));
    bytes.resize(size_t(B), '\0');
    auto swap = [](uint8_t* p, size_t n) {
        // An odd last byte has no partner and stays where it is.
        for (size_t i = 0; i + 1 < n; i += 2) std::swap(p[i], p[i + 1]);
    };
    if (ucs2) {
        std::memcpy(text.data(), bytes.data(), size_t(B));
        if (bigEndian) swap(text.data(), size_t(B));
        characters = B / 2;
    } else {
        // Two bytes are held back so the last unit stays zero. The call replaces capacity with the
        // bytes written, hence the division by 2 for the character count.
        int32_t capacity = int32_t(text.size()) - 2;
        if (itemconv::Utf8ToUcs2(reinterpret_cast<const uint8_t*>(bytes.data()), B, text.data(),
                                 &capacity, 1) != 0) {
            editor::ShowMessage(ctx, 60, 30, editor::kMessageWarning);
            return;
        }
        characters = capacity / 2;
    }
    std::vector<char16_t> units(size_t(B + 1), u'\0');
    // Each unit is put together from its low and high byte, so the result does not depend on the
    // byte order of the machine.
    for (size_t i = 0; i < units.size(); ++i)
        units[i] = char16_t(text[2 * i] | text[2 * i + 1] << 8);
    const QString title = plat::to_qstring(label->name + "  " + label->typeText).left(88);
    const QString folder = QString::fromUtf8(help.c_str()).left(260);
    wideedit::WideLogFont font{};
    const editor::FontDesc& f = doc_.unicodeLogFont;
    font.height = f.height, font.width = f.width, font.weight = f.weight;
    font.italic = f.italic, font.underline = f.underline, font.strikeOut = f.strikeOut;
    font.charSet = f.charSet;
    // The font structure starts zero-filled, so the units after the copied name remain zero and
    // end it.
    const QString face = plat::to_qstring(f.face).left(31);
    std::copy_n(reinterpret_cast<const char16_t*>(face.utf16()), face.size(), font.face);
    // The window edits units in place and writes the chosen font back through the pointer. Only a
    // result of 1 counts as accepted.
    const int result =
        edit(units.data(), reinterpret_cast<const char16_t*>(title.utf16()), characters, &font,
             readOnly, reinterpret_cast<const char16_t*>(folder.utf16()));
    editor::FontDesc& back = doc_.unicodeLogFont;
    // Size and style are kept even when the text was cancelled or read-only. The face is stored
    // further below, after an accepted and converted text.
    back.height = font.height, back.width = font.width, back.weight = font.weight;
    back.italic = font.italic, back.underline = font.underline, back.strikeOut = font.strikeOut;
    if (readOnly || result != 1) {
        frame_.UpdateFocus();
        return;
    }
    // The new text ends at the first zero unit, or at the character limit if there is none.
    size_t length = 0;
    while (length < size_t(characters) && units[length] != 0) ++length;
    std::string out(size_t(B), '\0');
    if (ucs2) {
        // Units after the text become ideographic spaces or zeros, depending on DefaultWord. With
        // B = 20 and 3 characters typed, units 3 to 9 are filled.
        const size_t room = size_t(B / 2);
        for (size_t i = 0; i < room; ++i) {
            const char16_t u = i < length
                                   ? units[i]
                                   : (ctx->DefaultWord == DEFAULT_WORD_SPACES ? u'\u3000' : u'\0');
            out[2 * i] = char(u & 0xFF);
            out[2 * i + 1] = char(u >> 8);
        }
        if (bigEndian) swap(reinterpret_cast<uint8_t*>(out.data()), room * 2);
    } else {
        std::vector<uint8_t> le(length * 2);
        for (size_t i = 0; i < length; ++i)
            le[2 * i] = uint8_t(units[i] & 0xFF), le[2 * i + 1] = uint8_t(units[i] >> 8);
        // Goes in as the room available and comes back as the bytes written. Two characters of
        // three bytes each in a 10-byte item leave 4 bytes, filled with spaces or left zero.
        int32_t capacity = B;
        if (itemconv::Ucs2ToUtf8(le.data(), int32_t(le.size()),
                                 reinterpret_cast<uint8_t*>(out.data()), &capacity, 1) != 0) {
            // Nothing has been stored in the cell yet, so a failed conversion leaves the item as
            // it was.
            editor::ShowMessage(ctx, 60, 30, editor::kMessageWarning);
            return;
        }
        if (ctx->DefaultWord == DEFAULT_WORD_SPACES)
            std::fill(out.begin() + capacity, out.end(), ' ');
    }
    back.face = plat::from_qstring(QString::fromUtf16(font.face));
    cell->SetOrgData(out.data(), B);
    // Mark and status are set only on the first change, so a record that is already modified keeps
    // its status bits.
    if (!record->modified) {
        record->modified = 1;
        record->status |= editor::kStatusUpdate;
        if (!table) frame_.UpdateRecBar(*record);
    }
    const int org = ctx->organization;
    if (record->inserted && (org == ORG_INDEXED || org == ORG_RELATIVE)) {
        // A new keyed record has no slot until it is placed: its cell shows
        // the new bytes now, and the placing writes them.
        std::vector<unsigned char> image(size_t(label->byteOffset) + size_t(B), 0);
        // The image ends with this item. At offset 40 with 10 bytes it is 50 bytes long, with the
        // new value in the last 10, where the label's offset expects it.
        std::memcpy(image.data() + label->byteOffset, out.data(), size_t(B));
        doc_.workFile.FillCell(*label, *cell, image.data());
    } else {
        int rc = 0;
        {
            // The inner block ends the wait cursor before a failure is shown.
            WaitCursor wait(frame_);
            rc = doc_.workFile.RewriteRecords(uint32_t(recordNo), &doc_.labels, &doc_.records,
                                              false);
            // Reading the record back makes its cells match the work file. After a failed rewrite
            // this is skipped, so the edited value stays in memory.
            if (rc == 0) doc_.workFile.ReadRecord(uint32_t(recordNo), &doc_.labels, &doc_.records);
        }
        if (rc != 0) doc_.ShowError(rc);
    }
    if (table) frame_.DataView()->UpdateInputBar();
    frame_.RefreshViews();
}

}  // namespace recbench
