// A print job's steps before the first page and after the last.
#include "print/printjob.h"

#include <cstdlib>
#include <cstring>

#include "editor/itemvalues.h"
#include "editor/messages.h"

namespace editor {

namespace {

std::string Trace(const char* process, const char* function) {
    return std::string("\nInternal process") + process + "\nInternal function" + function;
}

// The 1500-item limit is on unless "PrnLimitCheckFlg" reads as 0.
bool LimitChecked(const CMainDoc& doc) {
    char text[32] = {};
    // A nonzero result is treated as no setting, so the limit stays on. Text that does not start
    // with a number converts to 0 below and lifts it.
    if (doc.GetRegString(0, "PrnLimitCheckFlg", text, sizeof text) != 0) return true;
    return std::strtol(text, nullptr, 10) != 0;
}

// Ties the wait cursor to a scope: the destructor ends it on every return path, so the early
// returns in the print steps need no cleanup of their own.
class WaitCursor {
  public:
    explicit WaitCursor(CMainDoc& doc) : frame_(doc.Frame()) { frame_.BeginWaitCursor(); }
    ~WaitCursor() { frame_.EndWaitCursor(); }

  private:
    FrameServices& frame_;
};

}  // namespace

void ClPrintJob::ResetPrintState() {
    prepared = 1;
    // Stands in until SetPageLayout works out the real count; it stays 999 if the layout stops
    // early.
    totalPages = 999;
    error = 0;
    itemCount = 0;
    x = y = underlineY = 0;
    firstColumnPage = 0;
    originX = originY = 0;
    cellWidth = cellHeight = lineHeight = 0;
    linesPerPage = columnsPerLine = 0;
    recordsPerPage = deletedCount = columnPages = 0;
    // Pages count from 1, so 0 makes GetPrintSellData miss its first test and load the first page.
    loadedPage = 0;
    recordsLoaded = 0;
    lastItemCut = 0;
    relativeWidth = 0;
}

void ClPrintJob::FreePrintLabels() {
    ClLabelList& l = doc_.printLabels;
    l.Clear();
    l.firstShown = l.lastShown = 0;
    l.firstItem = l.lastItem = 0;
    l.totalWidth = 0;
}

// Builds the print labels as the table view would. The user's view mode is put back before the
// result is tested, so a failure cannot leave the document in table mode.
int ClPrintJob::ChengeDisplay() {
    const int mode = doc_.GetViewMode();
    doc_.SetViewMode(VIEW_MODE_TABLE);
    const int rc = doc_.SetPrintLabel();
    doc_.SetViewMode(mode);
    if (rc != 0) {
        doc_.ShowError(602, Trace("ClStaticView::ChengeDisplay", "CMainDoc::SetPrintLabel\n"));
        return 0;
    }
    return 1;
}

bool ClPrintJob::PrintsRecord(const ClRecord& r) const {
    return doc_.print.PrnDelRecFlg || !(r.status & kStatusDelete);
}

// Returns 1 to go on and 0 to stop. The checks run before the host's own step, so a job with
// nothing to print, or too many items, never reaches it.
int ClPrintJob::OnPreparePrinting(PrintInfo& info) {
    WaitCursor wait(doc_);
    PrintSettings& ps = doc_.print;
    if (ps.rangeGiven == 0) {
        ps.firstRecord = 1;
        ps.lastRecord = doc_.records.Count();
    }
    ResetPrintState();
    // Clearing prepared matters as much as freeing the labels: OnEndPrinting then returns before
    // it restores values that OnBeginPrinting has not saved.
    auto fail = [this] {
        FreePrintLabels();
        prepared = 0;
        return 0;
    };
    if (!ChengeDisplay()) return fail();
    prepared = 1;
    deletedCount = 0;
    const int last = LastRecordNo();
    // Counts deleted records inside the range only, because SetPageLayout subtracts deletedCount
    // from the size of that same range. When deleted records print too, the count stays 0 and
    // nothing is subtracted.
    if (!ps.PrnDelRecFlg) {
        int live = 0;
        for (int n = ps.firstRecord; n <= last; ++n) {
            const ClRecord* r = doc_.records.GetByNo(n);
            if (!r) continue;
            if (r->status & kStatusDelete)
                ++deletedCount;
            else
                ++live;
        }
        if (ps.firstRecord > last || live == 0) {
            Message(103);
            return fail();
        }
    }
    const int items = doc_.printLabels.Count();
    // Exactly 1500 items still pass; 1501 are refused while the limit is on.
    if (items > 1500 && LimitChecked(doc_)) {
        Message(104);
        return fail();
    }
    const tagDATAFILE_INF* ctx = doc_.Context();
    // Records shorter than the layout hold only its leading items, so itemCount may be less than
    // the number of print labels. Later steps must use itemCount, not the label count.
    if (ctx->recordLength < ctx->layoutRecordLength) {
        itemCount = static_cast<uint32_t>(CountPrintItems(ctx->recordLength));
        if (itemCount == 0) {
            Message(106);
            return fail();
        }
    } else {
        itemCount = static_cast<uint32_t>(items);
    }
    if (host_.DoPreparePrinting(info)) return 1;
    prepared = 0;
    return 0;
}

// Writes pending edits, lays out the pages and saves the state that OnEndPrinting restores. A
// failure sets error but does not return, so the saves further down still take place.
void ClPrintJob::OnBeginPrinting(PrintDevice& dc, PrintInfo& info) {
    WaitCursor wait(doc_);
    ClRecordList& records = doc_.records;
    if (doc_.GetEditMode() != EDIT_MODE_VIEW) {
        ClRecord* current = records.GetCurrentRecord();
        if (current && current->modified) {
            const uint32_t n = static_cast<uint32_t>(current->recordNo);
            // A record inserted in the editor is written as new; one that already existed is
            // rewritten.
            const int rc = current->inserted
                               ? doc_.workFile.WriteWorkFile(n, &doc_.labels, &records, false)
                               : doc_.workFile.RewriteRecords(n, &doc_.labels, &records, false);
            if (rc != 0) {
                doc_.ShowError(
                    rc, Trace("ClStaticView::OnPreparePrinting", "ClWorkFile::WriteWorkFile"));
                error = 1;
            }
        }
    }
    startTime = std::time(nullptr);
    const ClLabel* first = doc_.printLabels.GetByNo(1);
    relativeWidth =
        doc_.GetFileOrg() == ORG_RELATIVE && first ? static_cast<uint32_t>(first->byteLength) : 0;
    SetPageLayout(dc, info);
    // Needs totalPages, so it must follow SetPageLayout. With 6 pages, a range from 7 gives
    // message 107, and one from 2 to 9 gives 108.
    if (!info.preview && info.pageRangeGiven) {
        int message = 0;
        if (info.fromPage > totalPages)
            message = 107;
        else if (info.toPage > totalPages)
            message = 108;
        if (message) {
            Message(message);
            error = 1;
            info.continuePrinting = false;
        }
    }
    // Saved before the first page because GetPrintSellData overwrites the held range for each
    // block of records it loads.
    records.savedFirstHeld = records.firstHeld;
    records.savedLastHeld = records.lastHeld;
    doc_.labels.savedFirstItem = doc_.labels.firstItem;
    doc_.labels.savedLastItem = doc_.labels.lastItem;
    if (doc_.GetEditMode() != EDIT_MODE_VIEW) {
        int updated = 0, added = 0, deleted = 0, inserted = 0;
        doc_.CountChanges(&updated, &added, &deleted, &inserted);
        // Puts the held records' changes into the work file now. GetPrintSellData deletes their
        // cells, and both it and OnEndPrinting fill cells from that file again.
        if (updated || added || deleted || inserted) {
            const int rc = doc_.workFile.UpdateWorkFile(static_cast<uint32_t>(records.firstHeld),
                                                        static_cast<uint32_t>(records.lastHeld),
                                                        &doc_.labels, &records, false);
            if (rc != 0) {
                doc_.ShowError(
                    rc, Trace("ClStaticView::OnPreparePrinting", "ClWorkFile::UpdateWorkFile"));
                error = 1;
            }
        }
    }
    if (info.preview) {
        const bool table = doc_.GetViewMode() == VIEW_MODE_TABLE;
        if ((table ? host_.DestroyInputBar() : host_.DestroyRecBar()) != 0) {
            doc_.ShowError(
                602, Trace("ClStaticView::OnPreparePrinting",
                           table ? "CMainFrame::DestroyInputBar" : "CMainFrame::DestroyRecBar"));
            error = 1;
        }
        // Unlike the bar above, a failure here is only reported; the job goes on.
        if (host_.DestroyInputHexBar() != 0)
            doc_.ShowError(
                602, Trace("ClStaticView::OnPreparePrinting", "CMainFrame::DestroyInputHexBar"));
        doc_.preview = 1;
    }
    // The value is saved just before it is replaced. A second call without OnEndPrinting between
    // them would save the 1 set here and lose the user's value.
    savedDefaultWord = doc_.Context()->DefaultWord;
    doc_.Context()->DefaultWord = 1;
}

// Turns an error from an earlier step into the end of the page loop.
void ClPrintJob::OnPrepareDC(PrintInfo& info) {
    if (error) info.continuePrinting = false;
}

void ClPrintJob::OnEndPrinting(PrintInfo& info) {
    WaitCursor wait(doc_);
    pageList.RemoveAll();
    FreePrintLabels();
    // The page list and labels are released in any case, but the rest undoes OnBeginPrinting and
    // applies only to a job that passed preparation.
    if (!prepared) return;
    doc_.Context()->DefaultWord = savedDefaultWord;
    ClRecordList& records = doc_.records;
    // Frees the cells loaded for printing while the held range still names them; after the next
    // lines that range is gone. A first number of 0 means nothing is held, and the loop does not
    // run.
    for (int n = records.firstHeld; n >= 1 && n <= records.lastHeld; ++n)
        if (ClRecord* r = records.GetByNo(n)) r->DeleteCells();
    records.firstHeld = records.savedFirstHeld;
    records.lastHeld = records.savedLastHeld;
    doc_.labels.firstItem = doc_.labels.savedFirstItem;
    doc_.labels.lastItem = doc_.labels.savedLastItem;
    // Refills the cells of the records the editor held before the job, this time with the
    // document's own labels instead of the print labels.
    if (records.firstHeld >= 1) {
        const int rc = doc_.workFile.ReadWorkFile(static_cast<uint32_t>(records.firstHeld),
                                                  static_cast<uint32_t>(records.lastHeld),
                                                  &doc_.labels, &records);
        if (rc != 0)
            doc_.ShowError(rc, Trace("ClStaticView::OnEndPrinting", "ClWorkFile::ReadWorkFile"));
    }
    if (info.preview) {
        const bool table = doc_.GetViewMode() == VIEW_MODE_TABLE;
        if ((table ? host_.CreateInputBar() : host_.CreateRecBar()) != 0)
            doc_.ShowError(
                601, Trace("ClStaticView::OnEndPrinting",
                           table ? "CMainFrame::CreateInputBar" : "CMainFrame::CreateRecBar"));
        if (host_.CreateInputHexBar() != 0)
            doc_.ShowError(602,
                           Trace("ClStaticView::OnEndPrinting", "CMainFrame::CreateInputHexBar"));
        host_.UpdateBars();
        doc_.preview = 0;
    }
}

// Makes the records of the requested page available, returning 1 on success and 0 if there is no
// such page or the read fails.
int ClPrintJob::GetPrintSellData(const PrintInfo& info) {
    WaitCursor wait(doc_);
    const int p = info.page;
    if (p == loadedPage) return 1;
    // Both are divisors or step sizes below, and they stay 0 when the layout failed.
    if (columnPages <= 0 || recordsPerPage <= 0) return 0;
    ClRecordList& records = doc_.records;
    const int first = doc_.print.firstRecord;
    const int last = LastRecordNo();
    // Column pages of one block of records come one after another. With 3 column pages and 20
    // records per page, pages 1 to 3 share block 0, and page 4 opens block 1 with k = 21.
    const int block = (p - 1) / columnPages;
    const int k = block * recordsPerPage + 1;
    // One past the range marks "not found", which the range test below turns into 0.
    int start = last + 1;
    // Deleted records do not use up a place, so the k-th live record has to be searched for. With
    // first = 1, k = 21 and only record 5 deleted, start becomes 22.
    if (!doc_.print.PrnDelRecFlg) {
        int seen = 0;
        for (int n = first; n <= last; ++n) {
            const ClRecord* r = records.GetByNo(n);
            if (r && !(r->status & kStatusDelete) && ++seen == k) {
                start = n;
                break;
            }
        }
    } else {
        start = first + k - 1;
    }
    // The next column page of the same block needs no new read. The flag is tested too, because
    // the editor may have held records from the same number on with cells for its own labels.
    if (start == records.firstHeld && recordsLoaded == 1) return 1;
    if (start > records.Count() || start > last) return 0;
    int end = start, taken = 0;
    // Deleted records passed on the way widen the span without being counted. For 3 records per
    // page from record 4, with 5 deleted, the span is 4 to 7.
    for (int n = start; n <= last && taken < recordsPerPage; ++n) {
        const ClRecord* r = records.GetByNo(n);
        if (!r) break;
        if (PrintsRecord(*r)) ++taken;
        end = n;
    }
    for (int n = records.firstHeld; n >= 1 && n <= records.lastHeld; ++n)
        if (ClRecord* r = records.GetByNo(n)) r->DeleteCells();
    records.firstHeld = start;
    records.lastHeld = end;
    doc_.printLabels.firstItem = 1;
    doc_.printLabels.lastItem = static_cast<int>(itemCount);
    const int rc =
        doc_.workFile.PrintReadWorkFile(static_cast<uint32_t>(start), static_cast<uint32_t>(end),
                                        &doc_.printLabels, &records, doc_.print.PrnDelRecFlg != 0);
    // Conversion errors do not stop the page; any other read error ends the job through
    // OnPrepareDC.
    if (rc != 0 && !IsConvError(rc)) {
        error = 1;
        if (rc == -105)
            Message(105);
        else
            doc_.ShowError(
                rc, Trace("ClStaticView::GetPrintSellData", "ClWorkFile::PrintReadWorkFile"));
        return 0;
    }
    recordsLoaded = 1;
    loadedPage = p;
    return 1;
}

// Counts the items that a record of this length reaches, and sets lastItemCut if the last is only
// partly there. Labels must be in ascending byte order. With items at bytes 0 to 3 and 4 to 9,
// length 4 gives 1 item, and length 7 gives 2 with the second cut.
int ClPrintJob::CountPrintItems(int length) {
    lastItemCut = 0;
    const ClLabelList& l = doc_.printLabels;
    const int mode = doc_.GetViewMode();
    if (mode != VIEW_MODE_RECORD && mode != VIEW_MODE_TABLE) return l.Count();
    const bool relative = doc_.GetFileOrg() == ORG_RELATIVE;
    // In a relative file item 1 is counted without comparing its bytes with the length.
    for (int n = relative ? 2 : 1; n <= l.Count(); ++n) {
        const ClLabel* label = l.GetByNo(n);
        if (length < label->byteOffset + 1) return n - 1;
        if (length < label->byteOffset + label->byteLength) {
            lastItemCut = 1;
            return n;
        }
        if (length == label->byteOffset + label->byteLength) return n;
    }
    return l.Count();
}

}  // namespace editor
