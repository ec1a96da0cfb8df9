// The heading corner ClStaticView: its headings on screen and printing.
#include <QAction>
#include <QContextMenuEvent>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include "editor/messages.h"
#include "mainframe.h"
#include "platform/message.h"
#include "platform/message_path.h"
#include "platform/qt_path.h"
#include "platform/qt_text.h"
#include "print/printsetsheet.h"
#include "print/qtprintdevice.h"

namespace editor {

namespace {

// The caption of the print setup sheet opened from the preview.
constexpr const char kPreviewSetupCaption[] =
    "\x88\xF3\x8D\xFC\xCD\xDF\xB0\xBC\xDE\x90\xDD\x92\xE8";

// The heading cells of the corner and their widths in the display font.
struct Heading {
    const char* text;
    // Pixels in the display font; 0 marks a heading that is switched off, which the painting
    // skips.
    int width;
};

constexpr int32_t kMaxColumnLength = 60;

// The window library's text for a command that could not be carried out.
constexpr const char* kCommandFailed = "Command failed.";

// Measures anew on each call, so OnUpdate and paintEvent agree on the widths as long as the font
// and the check marks stay the same. The order of the four entries is also the order of the
// document's columns 1 to 4, which OnUpdate fills by index.
std::vector<Heading> RecordHeadings(CMainDoc& doc, const ClStaticView& view) {
    const QFontMetrics m(MakeQFont(doc.displayLogFont));
    auto width = [&m](const std::string& text) {
        return m.horizontalAdvance(plat::to_qstring(text));
    };
    // The setting as the Environment sheet stores it (0, or at most 60
    // letters); a value edited outside that range is taken as 0.
    const int32_t stored = doc.Context()->ColumnLength;
    // One letter more than the setting is measured: 20 gives the width of 21 N's, while 0 or 75
    // falls back to 62 and so 63 N's.
    const int n = stored > 0 && stored <= kMaxColumnLength ? stored : 62;
    return {{" Level No.", view.levelNo ? width(" Level No.") : 0},
            {" Item Name ", width(std::string(n + 1, 'N'))},
            {" Description       ", view.description ? width(" Description       ") : 0},
            {" Offset ", view.offset ? width("NNNNNNNN") : 0}};
}

// The blanks around the words are measured too, so they set the width of the two table columns.
std::vector<Heading> TableHeadings(const CMainDoc& doc) {
    const QFontMetrics m(MakeQFont(doc.displayLogFont));
    return {{"     Item     ", m.horizontalAdvance(QStringLiteral("     Item     "))},
            {"    Status    ", m.horizontalAdvance(QStringLiteral("    Status    "))}};
}

}  // namespace

ClStaticView::ClStaticView(CMainDoc& doc, ClSplit* split, QWidget* parent)
    : QWidget(parent), doc_(doc), split_(split) {
    // Qt no longer clears the background before a paint, so paintEvent must fill the whole
    // rectangle itself before it draws or returns.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    printSetup = [this](QWidget* parent) {
        ClPrintSetSheet sheet(doc_, kPreviewSetupCaption, parent, 0);
        sheet.exec();
    };
}

ClStaticView::~ClStaticView() {
    if (preview_) {
        // Cut the signals first: a closed signal sent during the deletion would otherwise run
        // EndPreview on an object that is being destroyed.
        disconnect(preview_, nullptr, this, nullptr);
        delete preview_;
    }
}

// Passes the measured widths to the document and the corner's size to the split, which is only
// told the numbers here and not laid out. In any view mode but table and record the old sizes
// stay.
void ClStaticView::OnUpdate() {
    const int mode = doc_.GetViewMode();
    if (mode != VIEW_MODE_TABLE && mode != VIEW_MODE_RECORD) return;
    const int lineH = doc_.GetLineHeight();
    int cornerWidth = 0, cornerHeight = lineH;
    if (mode == VIEW_MODE_RECORD) {
        const std::vector<Heading> columns = RecordHeadings(doc_, *this);
        for (int i = 0; i < 4; ++i) {
            // Index 0 to 3 goes to column 1 to 4. A heading that is switched off stores 0 and adds
            // nothing to the corner.
            doc_.SetRecordViewColumn(i + 1, columns[static_cast<size_t>(i)].width);
            cornerWidth += columns[static_cast<size_t>(i)].width;
        }
        if (split_ && cornerWidth > split_->width()) update();
    } else {
        // One line for the headings and one for each extra row shown: with a line height of 20 and
        // both rows on, the corner is 60 high. paintEvent must draw the same rows.
        cornerHeight += (description ? lineH : 0) + (offset ? lineH : 0);
        const std::vector<Heading> cells = TableHeadings(doc_);
        // The table format uses columns 2 and 5 only; the widths of 1, 3 and 4 are left as they
        // were.
        doc_.SetRecordViewColumn(2, cells[0].width);
        doc_.SetRecordViewColumn(5, cells[1].width);
        cornerWidth = cells[0].width + cells[1].width;
    }
    if (split_) {
        split_->cornerWidth = cornerWidth;
        split_->cornerHeight = cornerHeight;
    }
    update();
}

void ClStaticView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    const int mode = doc_.GetViewMode();
    if (mode != VIEW_MODE_TABLE && mode != VIEW_MODE_RECORD) return;
    p.setFont(MakeQFont(doc_.displayLogFont));
    const int lh = doc_.GetLineHeight();
    auto cell = [&](int x, int y, int w, const std::string& text) {
        DrawCell(p, kCellCurrent, 0, x, y, w, lh, text, Qt::AlignHCenter);
    };
    if (mode == VIEW_MODE_RECORD) {
        int x = 0;
        for (const Heading& h : RecordHeadings(doc_, *this)) {
            // A hidden heading does not advance x, so the ones after it close up to the left.
            if (h.width <= 0) continue;
            cell(x, 0, h.width, h.text);
            x += h.width;
        }
        return;
    }
    const std::vector<Heading> cells = TableHeadings(doc_);
    cell(0, 0, cells[0].width, cells[0].text);
    cell(cells[0].width, 0, cells[1].width, cells[1].text);
    // The optional rows start under the headings and y moves only for a row that is drawn, so with
    // the description off the offset row takes its place.
    int y = lh;
    for (const auto& [shown, text] :
         {std::pair{description, "     Desc     "}, std::pair{offset, "    Offset    "}}) {
        if (!shown) continue;
        cell(0, y, cells[0].width, text);
        // The empty cell under the status heading keeps the row filled to the corner's full width.
        cell(cells[0].width, y, cells[1].width, "");
        y += lh;
    }
}

void ClStaticView::contextMenuEvent(QContextMenuEvent* event) {
    PopUpGridMenu(this, doc_, event->globalPos());
}

// Printing.

int ClStaticView::CanPrint() {
    if (!frame) return 0;
    const int mode = doc_.GetViewMode();
    if (mode == VIEW_MODE_RECORD) {
        // The record is committed before its typed length is checked, and either refusal stops the
        // printing. The 0 passed as ask keeps the Add/Copy question from appearing.
        if (frame->CommitRecord(0) != 0 || frame->CheckRecLength() != 0) return 0;
        ClRecordList& records = doc_.records;
        const int n = records.currentNo;
        // Narrows the held and the shown range to the current record: with record 7 current both
        // become 7 to 7.
        records.firstHeld = records.lastHeld = n;
        records.firstShown = records.lastShown = n;
    } else if (mode == VIEW_MODE_TABLE) {
        // Any result but 0 means that the cell editor or the hexadecimal field kept its input, so
        // no job may start.
        if (frame->DataView()->CellEditor()->CommitValue() != 0) return 0;
    }
    frame->SetPaneText(5, "");
    return 1;
}

void ClStaticView::RestoreViews() {
    if (frame) frame->RefreshViews();
}

// The stored device mode is applied first, so that preparePrinter has the last word. The caller
// owns the printer.
std::unique_ptr<QPrinter> ClStaticView::NewPrinter() const {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    ApplyDeviceMode(doc_.PrinterMode(), printer.get());
    if (preparePrinter) preparePrinter(*printer);
    return printer;
}

bool ClStaticView::DoPreparePrinting(PrintInfo& info) {
    // Only a print started by OnFilePrint has a printer to ask about; a preview goes on without
    // the dialog.
    if (info.preview || !dialogPrinter_) return true;
    QPrinter& printer = *dialogPrinter_;
    // Without a printer the document can still be printed to a PDF file.
    if (QPrinterInfo::availablePrinters().isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        // A file name that is already set, for instance by preparePrinter, is kept. Otherwise the
        // name is the data file's with the ending added: ORDERS.DAT becomes ORDERS.DAT.pdf in the
        // same folder.
        if (printer.outputFileName().isEmpty())
            printer.setOutputFileName(
                plat::path_to_qstring(std::string(doc_.Context()->recentFolder1) + "/" +
                                      doc_.Context()->recentFile1 + ".pdf"));
    }
    bool accepted = false;
    if (printDialog) {
        accepted = printDialog(printer);
    } else {
        QPrintDialog dialog(&printer, window());
        dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
        // The job's page total is not used yet, so the dialog takes pages up to 65535 and
        // OnFilePrint cuts the range later.
        dialog.setMinMax(1, 0xFFFF);
        accepted = dialog.exec() == QDialog::Accepted;
    }
    if (!accepted) return false;
    // Keeps the choices in the document, from which NewPrinter sets up the next print or preview.
    // A cancelled dialog has returned before this and changes nothing.
    doc_.PrinterMode() = EncodeDeviceMode(DeviceModeFromPrinter(printer));
    info.pageRangeGiven = printer.printRange() == QPrinter::PageRange;
    info.fromPage = printer.fromPage();
    info.toPage = printer.toPage();
    return true;
}

void ClStaticView::OnFilePrint() {
    if (!CanPrint()) return;
    std::unique_ptr<QPrinter> printer = NewPrinter();
    // Lends the printer to DoPreparePrinting for the length of this call. The pointer does not own
    // it and must be reset before the local printer goes.
    dialogPrinter_ = printer.get();
    ClPrintJob job(doc_, *this);
    PrintInfo info;
    if (job.OnPreparePrinting(info)) {
        // Measuring needs no painter, so the job can begin before anything is sent to the printer.
        QtPrintDevice measure(nullptr, *printer);
        job.OnBeginPrinting(measure, info);
        const int from = info.pageRangeGiven ? info.fromPage : 1;
        // With 5 pages in all, a request for 3 to 9 prints 3 to 5. A request for 6 to 9 leaves
        // from above to, so nothing is printed and no message appears.
        const int to = info.pageRangeGiven ? std::min(info.toPage, job.totalPages) : job.totalPages;
        QPainter painter;
        if (!job.error && info.continuePrinting && from <= to && painter.begin(printer.get())) {
            QtPrintDevice device(&painter, *printer);
            for (int p = from; p <= to; ++p) {
                info.page = p;
                job.OnPrepareDC(info);
                // Tested before newPage, so a job that ends in OnPrepareDC leaves no blank page
                // behind it.
                if (!info.continuePrinting) break;
                // The painter starts on a fresh page already; only the later pages need a new one.
                if (p > from) printer->newPage();
                job.OnPrint(device, info);
                if (!info.continuePrinting) break;
            }
            painter.end();
        } else if (!job.error && info.continuePrinting && from <= to) {
            // Neither a printer nor a file took the pages: said, not dropped.
            plat::message_box(
                window(),
                "Nothing could be printed: the printer \"" +
                    (printer->printerName().isEmpty()
                         ? plat::shown_path(plat::path_from_qstring(printer->outputFileName()))
                         : plat::from_qstring(printer->printerName())) +
                    "\" cannot be used.\nChoose a printer, or Print to File (PDF), "
                    "and print again.",
                kApplicationTitle, plat::kMbOk | plat::kMbIconExclamation);
        }
    }
    // Runs on each way through, after a cancelled dialog or a failed job as well, before the views
    // are put back.
    job.OnEndPrinting(info);
    dialogPrinter_ = nullptr;
    RestoreViews();
}

void ClStaticView::OnFilePrintPreview() {
    // An open preview is tested first, so that a second command does not commit input behind it.
    if (preview_ || !CanPrint()) return;
    // The preview reads its pages' records into the cells the grid shows.
    if (frame && frame->DataView()) frame->DataView()->FreezePicture(true);
    // The job and its info are members because PaintPreview draws the pages later, after this
    // method has returned.
    previewJob_ = std::make_unique<ClPrintJob>(doc_, *this);
    previewInfo_ = PrintInfo();
    previewInfo_.preview = true;
    if (!previewJob_->OnPreparePrinting(previewInfo_)) {
        previewJob_.reset();
        if (frame && frame->DataView()) frame->DataView()->FreezePicture(false);
        // The preview could not start: the command failed, after the reason.
        plat::message_box(window(), kCommandFailed, kApplicationTitle,
                          plat::kMbOk | plat::kMbIconExclamation);
        return;
    }
    std::unique_ptr<QPrinter> printer = NewPrinter();
    QtPrintDevice measure(nullptr, *printer);
    previewJob_->OnBeginPrinting(measure, previewInfo_);
    // The preview takes over the printer, while preview_ is a plain pointer that EndPreview
    // clears.
    preview_ = new ClPrintPreview(std::move(printer), window());
    // The preview stands in the main window's place: F1 there is the main
    // window's help, which knows the preview is shown.
    if (auto* help = window()->findChild<QAction*>("help-context", Qt::FindDirectChildrenOnly))
        preview_->addAction(help);
    connect(preview_, &ClPrintPreview::paintRequested, this, &ClStaticView::PaintPreview);
    connect(preview_, &ClPrintPreview::closed, this, &ClStaticView::EndPreview);
    connect(preview_, &ClPrintPreview::setupRequested, this, &ClStaticView::OnPreviewSetup);
    connect(preview_, &ClPrintPreview::printRequested, this, [this] {
        // Read before ClosePreview, because EndPreview destroys the job. After a failed job the
        // preview closes and nothing is printed.
        const bool failed = previewJob_ && previewJob_->error;
        ClosePreview();
        if (!failed) OnFilePrint();
    });
    preview_->show();
}

void ClStaticView::PaintPreview(QPrinter* printer) {
    // A paint request without a job, as after EndPreview, draws nothing.
    if (!previewJob_) return;
    ClPrintJob& job = *previewJob_;
    QPainter painter(printer);
    QtPrintDevice device(&painter, *printer);
    for (int p = 1; p <= job.totalPages; ++p) {
        previewInfo_.page = p;
        job.OnPrepareDC(previewInfo_);
        if (!previewInfo_.continuePrinting) break;
        if (p > 1) printer->newPage();
        job.OnPrint(device, previewInfo_);
        if (!previewInfo_.continuePrinting) break;
    }
}

void ClStaticView::EndPreview() {
    preview_ = nullptr;  // the window deletes itself
    // The job ends before it is destroyed, and the grid is released before the refresh so that it
    // can draw its records again.
    if (previewJob_) previewJob_->OnEndPrinting(previewInfo_);
    previewJob_.reset();
    if (frame && frame->DataView()) frame->DataView()->FreezePicture(false);
    RestoreViews();
}

void ClStaticView::ClosePreview() {
    if (preview_) {
        // The rest of the closing follows from the preview's closed signal, which runs EndPreview.
        preview_->ClosePreview();
        return;
    }
    doc_.preview = 0;
    if (frame && frame->DataView()) frame->DataView()->FreezePicture(false);
    RestoreViews();
}

void ClStaticView::OnPreviewSetup() {
    if (printSetup) printSetup(nullptr);
    // OnFilePrintPreview returns at once while preview_ is set, so the old preview has to go
    // first. The new one is then prepared and measured with the new settings.
    ClosePreview();
    OnFilePrintPreview();
}

// The bars the preview takes away and gives back.

int ClStaticView::DestroyInputBar() {
    // Without a frame there is no bar to handle, and 0 counts as success, as in the frame's own
    // methods.
    return frame ? frame->DestroyInputBar() : 0;
}

int ClStaticView::DestroyRecBar() {
    return frame ? frame->DestroyRecBar() : 0;
}

int ClStaticView::DestroyInputHexBar() {
    return frame ? frame->DestroyInputHexBar() : 0;
}

int ClStaticView::CreateInputBar() {
    return frame ? frame->CreateInputBar() : 0;
}

int ClStaticView::CreateRecBar() {
    return frame ? frame->CreateRecBar() : 0;
}

int ClStaticView::CreateInputHexBar() {
    return frame ? frame->CreateInputHexBar() : 0;
}

void ClStaticView::UpdateBars() {
    if (!frame) return;
    if (doc_.GetViewMode() == VIEW_MODE_TABLE) {
        frame->DataView()->UpdateInputBar();
    } else if (const ClRecord* r = doc_.records.GetCurrentRecord()) {
        frame->UpdateRecBar(*r);
    }
    frame->DataView()->UpdateCurrentItem();
}

}  // namespace editor

namespace editor {

bool CMainFrame::DefaultPrinterDeviceMode(PrinterDeviceMode* mode) const {
    return DefaultDeviceMode(mode);
}

}  // namespace editor
