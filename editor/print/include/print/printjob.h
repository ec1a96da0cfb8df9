// Printing the records of the open data file: the job's state, the page
// layout on a grid of "M" cells with its column pages, and the drawing of
// one page, over a PrintDevice.
//
// A job runs PreparePrinting, BeginPrinting, then per page PrepareDC and
// Print, then EndPrinting. While it runs the document's record list and its
// cells are borrowed: the held window moves page by page to the records
// being printed, and EndPrinting puts the window, the cells and the
// embedded-character setting back.
#pragma once

#include <cstdint>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "editor/document.h"
#include "print/printdevice.h"

namespace editor {

// One column page: which print items it holds and where the first begins
// and the last ends. A new page has all four fields 0.
class ClPrintpage {
  public:
    uint32_t GetFirstItem() const { return first_; }
    uint32_t GetLastItem() const { return last_; }
    uint32_t GetStartColumn() const { return start_; }
    uint32_t GetPartWidth() const { return part_; }
    void SetFirstItem(uint32_t v) { first_ = v; }
    void SetLastItem(uint32_t v) { last_ = v; }
    // 1-based column of the first item at which this page begins; 0: the
    // item begins here.
    void SetStartColumn(uint32_t v) { start_ = v; }
    // Columns of the last item on this page; 0: printed to its end.
    void SetPartWidth(uint32_t v) { part_ = v; }

  private:
    uint32_t first_ = 0, last_ = 0, start_ = 0, part_ = 0;
};

// The column pages of one row of pages, in page order.
class ClPrintpageList {
  public:
    int GetCount() const { return static_cast<int>(pages_.size()); }
    // Page n (from 1); null outside.
    ClPrintpage* GetAt(int n) const {
        return n >= 1 && n <= GetCount() ? pages_[static_cast<size_t>(n - 1)].get() : nullptr;
    }
    void AddTail(std::unique_ptr<ClPrintpage> page) { pages_.push_back(std::move(page)); }
    void RemoveAll() { pages_.clear(); }

  private:
    std::vector<std::unique_ptr<ClPrintpage>> pages_;
};

// What the print loop tells a job about the page and what the job tells it
// back.
struct PrintInfo {
    bool preview = false;
    int page = 1;                  // current page, from 1
    int minPage = 1, maxPage = 0;  // the job's page range, set by the layout
    bool pageRangeGiven = false;   // the print dialog chose pages
    int fromPage = 0, toPage = 0;
    bool continuePrinting = true;
};

// What a job needs of the windows: the check marks of View > Screen Format,
// the print dialog and the control bars the preview takes away. Every
// operation has a default that does nothing (the tests' host).
class PrintHost {
  public:
    virtual ~PrintHost() = default;
    virtual bool DescriptionShown() const { return true; }
    virtual bool OffsetShown() const { return true; }
    // The print dialog (none in the preview); false when cancelled. On
    // success the dialog's printer settings are the document's.
    virtual bool DoPreparePrinting(PrintInfo& info) {
        (void)info;
        return true;
    }
    // The preview's bars: 0, or the code to show (601/602).
    virtual int DestroyInputBar() { return 0; }
    virtual int DestroyRecBar() { return 0; }
    virtual int DestroyInputHexBar() { return 0; }
    virtual int CreateInputBar() { return 0; }
    virtual int CreateRecBar() { return 0; }
    virtual int CreateInputHexBar() { return 0; }
    // After the bars are back: the input bar (table format) or the record
    // bar with the current record, then the current item.
    virtual void UpdateBars() {}
};

class ClPrintJob {
  public:
    ClPrintJob(CMainDoc& doc, PrintHost& host) : doc_(doc), host_(host) { ResetPrintState(); }

    // The job's steps. PreparePrinting: nonzero to go on (messages shown).
    int OnPreparePrinting(PrintInfo& info);
    void OnBeginPrinting(PrintDevice& dc, PrintInfo& info);
    // Before each page: tells the loop to stop once the error flag is set.
    void OnPrepareDC(PrintInfo& info);
    void OnPrint(PrintDevice& dc, PrintInfo& info);
    void OnEndPrinting(PrintInfo& info);

    // Pieces of the job, open to the tests.
    int ChengeDisplay();
    void FreePrintLabels();
    void ResetPrintState();
    void SetPageLayout(PrintDevice& dc, PrintInfo& info);
    // False when a page entry cannot be made (the list keeps what it has).
    bool MakePageList();
    int GetPrintSellData(const PrintInfo& info);
    int CountPrintItems(int length);
    static int IsLeadByteCut(const std::string& text);

    // The job's state.
    ClPrintpageList pageList;
    std::time_t startTime = 0;
    int prepared = 1;
    int error = 0;
    int originX = 0, originY = 0;
    int cellWidth = 0, cellHeight = 0, lineHeight = 0;
    unsigned linesPerPage = 0, columnsPerLine = 0;
    int recordsPerPage = 0;
    int deletedCount = 0;
    int columnPages = 0;
    int totalPages = 999;
    uint32_t itemCount = 0;
    int x = 0, y = 0, underlineY = 0;
    int firstColumnPage = 0;
    int loadedPage = 0;
    int recordsLoaded = 0;
    int lastItemCut = 0;
    std::string hexUpper, hexLower;
    int32_t savedDefaultWord = 0;
    uint32_t relativeWidth = 0;

  private:
    bool Standard() const { return doc_.print.PrnDevideMode != 0; }
    bool ShowDescription() const { return host_.DescriptionShown(); }
    bool ShowOffset() const { return host_.OffsetShown(); }
    int Reserve0() const;
    int ReserveN() const;
    int ItemWidth(int i) const;
    int DumpLineWidth() const;
    int LastRecordNo() const;
    bool PrintsRecord(const ClRecord& r) const;
    void Message(int detail);
    bool AddPage(uint32_t first, uint32_t last, uint32_t start, uint32_t part);

    void PrintHeader(PrintDevice& dc);
    void PrintFooter(PrintDevice& dc, const PrintInfo& info);
    int PrintItemHeading(PrintDevice& dc, const ClPrintpage& entry);
    void PrintScale(PrintDevice& dc, const ClPrintpage& entry);
    void PrintScaleLines(PrintDevice& dc, const ClPrintpage& entry);
    int PrintItemRecords(PrintDevice& dc, const ClPrintpage& entry, bool draw);
    int PrintDumpRecords(PrintDevice& dc, const ClPrintpage& entry, bool draw);
    int RecordColumns(PrintDevice& dc, const ClRecord& r, bool draw, bool status);
    std::string DumpLine(const ClRecord& r, int n);
    void PrintCellText(bool value, PrintDevice& dc, const ClPrintpage& entry, int i, int n, int y,
                       const std::string& text);
    void MakeHexLines(const ClSellData* cell, const ClLabel* label, const ClPrintpage& entry,
                      const std::string* bytes, int count, int n, int i);
    void PrintHexText(PrintDevice& dc, const ClPrintpage& entry, int i, int n, int y,
                      const std::string& line);
    void PrintUnderline(PrintDevice& dc, const ClPrintpage& entry, int i, int y, int length);
    void DrawFixedPitch(PrintDevice& dc, int x, int y, const std::string& text);
    std::vector<int> ScaleColumns(const ClPrintpage& entry, int* first) const;
    int PageReserve() const { return firstColumnPage ? Reserve0() : ReserveN(); }

    CMainDoc& doc_;
    PrintHost& host_;
};

}  // namespace editor
