/*
 * Shows the layout's rows in a grid below a painted band, and carries out the line, file and
 * dialog commands on them. The rows come from the CHVLViewCore base through Rows(); the grid holds
 * a pointer to them. A line command takes the grid's selection, lets Rows() do the work and hands
 * the LineResult to AfterLineCommand, which updates the count, the modified flag and the
 * selection. The Ask functions run a dialog and report whether it was accepted. The band takes its
 * column positions from the grid, so scrolling or resizing columns must repaint it.
 */
#include "view.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QLayout>
#include <QMenu>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>

#include "envsetup.h"
#include "filedialog.h"
#include "itemdefdlg.h"
#include "layoutconddlg.h"
#include "mainframe.h"
#include "platform/qt_filedialog.h"
#include "platform/qt_text.h"
#include "resstr.h"
#include "smalldlgs.h"
#include "structoptions.h"

namespace hvl {

namespace {
// Room for two text rows: number and name above, the captions of the two sides below.
constexpr int kBandHeight = 30;
}

// The grid gets the address of layItemEditor, not its value, so a change made by
// OnEnvironmentSetup reaches it without another call. The columns are inserted before the signals
// are connected, so this first filling does not call the handlers below.
CHVLView::CHVLView(CHVLDoc* doc, CMainFrame* frame, QWidget* parent)
    : QWidget(parent), CHVLViewCore(doc), frame_(frame) {
    setObjectName("59648");  // the view pane
    setFocusPolicy(Qt::StrongFocus);
    grid_ = new CItemListCtrl(&Rows(), this);
    grid_->layItemEditor = &layItemEditor;
    Rows().SetOwner(frame);
    grid_->InsertColumns(extendedDisplay);
    columnsInserted_ = true;
    connect(grid_, &CItemListCtrl::modified, this, [this] { GetDocument()->SetModifiedFlag(); });
    connect(grid_, &CItemListCtrl::templateRequested, this, &CHVLView::OpenItemTemplate);
    connect(grid_, &CItemListCtrl::bandChanged, this,
            [this] { update(0, 0, width(), kBandHeight); });
    connect(grid_->horizontalHeader(), &QHeaderView::sectionResized, this, [this] { update(); });
    connect(grid_->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { update(); });
    connect(grid_->model(), &QAbstractItemModel::dataChanged, this,
            [this] { update(0, 0, width(), kBandHeight); });
}

// The grid and its model go first: they read the rows, which the core owns.
CHVLView::~CHVLView() {
    // Left to Qt, the grid would live on until the QWidget base deletes its children.
    delete grid_;
}

void CHVLView::FocusGrid() {
    grid_->setFocus();
}

void CHVLView::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    // The view passes focus on to its grid, so the commands that end with a plain setFocus() also
    // leave the grid ready for keys.
    grid_->setFocus();
}

void CHVLView::OnInitialUpdate() {
    CHVLViewCore::OnInitialUpdate();
    // Taken once, on the first call with a frame; 0 means not yet taken. OnResetCellSizes returns
    // the frame to this height.
    if (initialHeight_ == 0 && frame_) initialHeight_ = frame_->height();
    grid_->SetCurrentColumn(1);
    grid_->setFocus();
    update();
}

void CHVLView::SelectRow(int row) {
    grid_->SelectRow(row);
}

// The grid's width beside its columns: its frame and a vertical scroll bar.
int CHVLView::GridChromeWidth() const {
    // The size hint is used and not the current width, so room for the scroll bar is counted even
    // while it is hidden.
    return 2 * grid_->frameWidth() + grid_->verticalScrollBar()->sizeHint().width();
}

void CHVLView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The grid's last, empty column widens by the room the columns leave
    // (CItemListCtrl::FitLastColumn, as the grid's viewport resizes).
    grid_->setGeometry(0, kBandHeight, width(), std::max(0, height() - kBandHeight));
}

// Right edge of the given column, that column included, in view coordinates. With widths 40, 30,
// 50 and 60 and the grid scrolled by 25, ColumnRight(3) is 180 - 25 = 155. The result can be
// negative when scrolled far enough.
int CHVLView::ColumnRight(int column) const {
    int x = 0;
    for (int c = 0; c <= column; ++c) x += grid_->columnWidth(c);
    return x - grid_->horizontalScrollBar()->value();
}

void CHVLView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QPalette& pal = palette();
    p.fillRect(rect(), pal.color(QPalette::Window));
    p.setFont(grid_->font());
    int header = grid_->horizontalHeader()->height();
    // At most 15, half the band, so the two text rows cannot overlap even if the grid's header is
    // taller.
    int rowH = std::min(header, kBandHeight / 2);
    // Columns 0 to 3 describe the item, 4 to 10 belong to the input side and 11 to 17 to the
    // output side. A change in the grid's column order has to be followed here.
    int r3 = ColumnRight(3), r10 = ColumnRight(10), r17 = ColumnRight(17);
    p.setPen(pal.color(QPalette::WindowText));
    // Number and name of the focused row, as it reads now while it is selected.
    int focused = grid_->FocusedRow();
    // If the focused row is not selected, the band keeps the text it was last given.
    if (focused >= 0 && grid_->selectionModel()->isRowSelected(focused, {})) {
        Rows().SetBand(focused);
    }
    // The width is held at 0 or more, because r3 may be negative after scrolling.
    p.drawText(QRect(3, 0, std::max(0, r3 - 3), rowH), Qt::AlignLeft | Qt::AlignVCenter,
               "No: " + plat::to_qstring(Rows().bandNumber));
    p.drawText(QRect(r3 + 3, 0, std::max(0, r10 - r3 - 3), rowH), Qt::AlignLeft | Qt::AlignVCenter,
               "Item Name:" + plat::to_qstring(Rows().bandName));
    // Captions of the two sides by their data formats.
    static const char* const kIn[] = {"Input (Data format)", "Input (CSV format)",
                                      "Input (XML format)"};
    static const char* const kOut[] = {"Output (Data format)", "Output (CSV format)",
                                       "Output (XML format)"};
    int top = kBandHeight - rowH;
    const tagLAYOUT& layout = GetDocument()->WorkingLayout();
    // The format is an index into the captions: 1 shows the CSV text. Outside 0 to 2 nothing is
    // drawn, which also keeps the index inside the array.
    if (layout.inDataType >= 0 && layout.inDataType <= 2) {
        p.drawText(QRect(r3, top, r10 - r3, rowH), Qt::AlignCenter, kIn[layout.inDataType]);
    }
    if (layout.outDataType >= 0 && layout.outDataType <= 2) {
        p.drawText(QRect(r10, top, r17 - r10, rowH), Qt::AlignCenter, kOut[layout.outDataType]);
    }
    // Raised separators at the side boundaries.
    std::vector<int> edges = {r3, r10};
    // Adding the scroll position back gives the plain sum of columns 0 to 17. The third separator
    // is drawn if there is width beyond that sum, or if the extended display is on.
    if (grid_->TotalColumnWidth() > ColumnRight(17) + grid_->horizontalScrollBar()->value() ||
        extendedDisplay) {
        edges.push_back(r17);
    }
    // A white line with a grey one directly to its right gives the raised look.
    for (int x : edges) {
        p.setPen(Qt::white);
        p.drawLine(x - 1, top, x - 1, kBandHeight - 1);
        p.setPen(QColor(128, 128, 128));
        p.drawLine(x, top, x, kBandHeight - 1);
    }
}

// Common end of the line commands. A focusRow of -1 leaves the selection alone; a result without a
// change touches neither the document nor the selection.
void CHVLView::AfterLineCommand(const LineResult& result, int focusRow) {
    if (result.changed) {
        rowCount = Rows().Count();
        GetDocument()->SetModifiedFlag();
        if (focusRow >= 0 && Rows().Count() > 0) {
            // Clamped for when the last row has gone: after deleting row 4 of rows 0 to 4, four
            // rows are left and min(4, 3) selects row 3.
            grid_->SelectRow(std::min(focusRow, Rows().Count() - 1));
        } else if (Rows().Count() == 0) {
            // No row is left to name, so the band is set for no row.
            Rows().SetBand(-1);
        }
    }
    if (result.message != 0) grid_->setFocus();
    update();
}

void CHVLView::OnInsert() {
    auto selected = grid_->SelectedRows();
    LineResult r = Rows().InsertLine(selected);
    // Moves the selection one below the first selected row, from 3 to 4. front() is read only
    // after a change, so InsertLine must report none when nothing is selected; OnDelete and OnCut
    // rely on the same rule.
    AfterLineCommand(r, r.changed ? selected.front() + 1 : -1);
}

void CHVLView::OnAppend() {
    LineResult r = Rows().AppendLine();
    // Passes -1, so the selection stays where it was.
    AfterLineCommand(r, -1);
}

void CHVLView::OnDelete() {
    auto selected = grid_->SelectedRows();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    LineResult r = Rows().DeleteLines(selected);
    // Override cursors are stacked in Qt, so each one set needs its own restore. It is done before
    // AfterLineCommand, which may move the focus.
    QApplication::restoreOverrideCursor();
    AfterLineCommand(r, r.changed ? selected.front() : -1);
}

void CHVLView::OnCopy() {
    AfterLineCommand(Rows().CopyLines(grid_->SelectedRows()), -1);
}

void CHVLView::OnCut() {
    auto selected = grid_->SelectedRows();
    LineResult r = Rows().CutLines(selected);
    // The row number is that of the first line cut, so the selection stays at the place of the
    // cut.
    AfterLineCommand(r, r.changed ? selected.front() : -1);
}

void CHVLView::OnPaste() {
    auto selected = grid_->SelectedRows();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    LineResult r = Rows().PasteLines(selected);
    QApplication::restoreOverrideCursor();
    AfterLineCommand(r, -1);
}

void CHVLView::OnExtendedDisplay() {
    extendedDisplay = !extendedDisplay;
    // The grid has to take the new state first, since FitFrameWidth measures its total column
    // width.
    grid_->ApplyExtendedDisplay(extendedDisplay);
    FitFrameWidth();
    if (frame_) frame_->UpdateCommandStates();
    update();
    setFocus();
}

void CHVLView::OnResetCellSizes() {
    grid_->ResetColumnWidths(extendedDisplay);
    FitFrameWidth();
    if (frame_ && initialHeight_ > 0) {
        int desktop = frame_->screen() ? frame_->screen()->availableGeometry().height() : 0;
        frame_->resize(frame_->width(),
                       desktop > 0 ? std::min(initialHeight_, desktop) : initialHeight_);
    }
    update();
    setFocus();
}

void CHVLView::FitFrameWidth() {
    if (!frame_) return;
    // The frame's layout places the view even while the frame is hidden
    // (the first reload comes before it is shown), so the frame's width
    // beside the view is known; the view is made as wide as the columns.
    if (frame_->layout()) frame_->layout()->activate();
    // With columns of 900, a frame and scroll bar of 20 and a view of 800, extra is 120 and the
    // window grows by that much. A negative value shrinks it.
    const int wanted = grid_->TotalColumnWidth() + GridChromeWidth();
    const int extra = wanted - width();
    if (extra == 0) return;
    // Back to normal size before the geometry is read, so the sum below starts from the window's
    // normal rectangle.
    if (frame_->isMaximized() || frame_->isMinimized()) frame_->showNormal();
    const QRect geometry = frame_->geometry();
    // Only the right edge moves, and not past the edge of the desktop.
    const int right = std::min(geometry.right() + extra, frame_->Desktop().right());
    // QRect::right() is left + width - 1, hence the + 1: left 100 and right 1019 make a width of
    // 920. The width does not go below 200.
    frame_->resize(std::max(200, right - geometry.left() + 1), frame_->height());
}

void CHVLView::OnItemDefinition() {
    // An empty list is tested before an empty selection, as the two have different messages.
    if (Rows().Count() == 0) {
        AppMessage(frame_, IDS_NOT_ENOUGH_INFO);
        grid_->setFocus();
        return;
    }
    auto selected = grid_->SelectedRows();
    if (selected.empty()) {
        AppMessage(frame_, IDS_NO_LINE_TO_EDIT);
        grid_->setFocus();
        return;
    }
    // With several rows selected, only the first is opened.
    OpenItemTemplate(selected.front());
}

void CHVLView::OpenItemTemplate(int row) {
    // Also called by the grid's templateRequested signal, so the row is checked here as well.
    if (row < 0 || row >= Rows().Count()) return;
    CItemDefDlg dlg(this, row);
    // Restricts the grid to one selected row while the dialog is open; extended selection returns
    // afterwards.
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    dlg.exec();
    grid_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Asks the dialog whether changes were committed and does not go by the result of exec(). The
    // cells are synchronised from the texts first, then the view is updated, and last the current
    // layout is passed to the multi-layout.
    if (dlg.CommittedChanges()) {
        Rows().SyncCellsFromTexts();
        OnUpdate(1);
        GetDocument()->LayoutToMultiLayout(frame_, CurrentLayoutIndex());
    }
    grid_->setFocus();
}

void CHVLView::OnFileOpen() {
    std::string path;
    if (!RunLayoutFileDialog(this, true, frame_ ? frame_->LastFolder() : "", "", &path)) return;
    if (frame_) frame_->SetLastFolder(path);
    frame_->OpenDocumentFile(path);
}

// The dialog starts from the document's present path. Cancel returns before the folder or the
// document is touched.
void CHVLView::OnFileSaveAs() {
    std::string path;
    if (!RunLayoutFileDialog(this, false, frame_ ? frame_->LastFolder() : "",
                             GetDocument()->GetPathName(), &path)) {
        return;
    }
    if (frame_) frame_->SetLastFolder(path);
    GetDocument()->OnSaveDocument(path);
}

// The dialog works on the caller's request itself, so nothing is copied back here.
bool CHVLView::RunLayoutCondDlg(LayoutCondRequest* request) {
    CLayoutCondDlg dlg(request, this);
    return dlg.exec() == QDialog::Accepted;
}

bool CHVLView::AskFile(const FileRequest& request, std::string* path) {
    plat::FileDialogRequest dialog;
    dialog.open = request.open;
    dialog.filter = request.filter;
    dialog.title = request.title;
    const std::string folder = CHVLCommonInfo::GetFilePath(request.start);
    dialog.folder = folder;
    // Cuts the folder off the front, which needs GetFilePath to return the leading part of start
    // with its separator. From "/data/a.txt" and "/data/" this leaves "a.txt"; if start is only a
    // folder, no file name is set.
    if (request.start.size() > folder.size()) dialog.file_name = request.start.substr(folder.size());
    std::optional<std::string> chosen = plat::choose_file(this, dialog);
    if (!chosen) return false;
    *path = *chosen;
    return true;
}

bool CHVLView::AskCopySide(int* side) {
    CCreateCopyDlg dlg(this);
    // Output is the side offered first. The caller's value is not read, only written after OK.
    dlg.side = 0;
    if (dlg.exec() != QDialog::Accepted) return false;
    *side = dlg.side;
    return true;
}

bool CHVLView::AskSpecialCodes(SpecialCodes* codes) {
    CSpecialCodesDlg dlg(this);
    dlg.layoutName = codes->layoutName;
    dlg.recordName = codes->recordName;
    dlg.inFormat = codes->inFormat;
    dlg.outFormat = codes->outFormat;
    dlg.inNullDisplay = codes->inNullDisplay;
    dlg.outNullDisplay = codes->outNullDisplay;
    dlg.inEucKana = codes->inEucKana;
    dlg.outEucKana = codes->outEucKana;
    dlg.inBigEndian = codes->inBigEndian;
    dlg.outBigEndian = codes->outBigEndian;
    dlg.inNullEnd = codes->inNullEnd;
    // Cancel returns before the copying back, so the caller's codes stay whole.
    if (dlg.exec() != QDialog::Accepted) return false;
    codes->layoutName = dlg.layoutName;
    codes->recordName = dlg.recordName;
    codes->inNullDisplay = dlg.inNullDisplay;
    codes->outNullDisplay = dlg.outNullDisplay;
    codes->inEucKana = dlg.inEucKana;
    codes->outEucKana = dlg.outEucKana;
    codes->inBigEndian = dlg.inBigEndian;
    codes->outBigEndian = dlg.outBigEndian;
    codes->inNullEnd = dlg.inNullEnd;
    return true;
}

bool CHVLView::AskDataFormat(int* in, int* out) {
    CDataFormatDlg dlg(this);
    dlg.inFormat = *in;
    dlg.outFormat = *out;
    if (dlg.exec() != QDialog::Accepted) return false;
    *in = dlg.inFormat;
    *out = dlg.outFormat;
    // The repaint happens later, from the event loop, so the caller can still store the new
    // formats before the captions are drawn.
    update();
    return true;
}

bool CHVLView::AskAllItems(int inFormat, int outFormat, int* code, bool* in, bool* out) {
    CAllItemsDlg dlg(this);
    dlg.inFormat = inFormat;
    dlg.outFormat = outFormat;
    if (dlg.exec() != QDialog::Accepted) return false;
    *code = dlg.operationCode;
    *in = dlg.inputFlag != 0;
    *out = dlg.outputFlag != 0;
    return true;
}

bool CHVLView::AskCobolOption(CobolOptions* options, std::string* addText) {
    CCobolOptionDlg dlg(this);
    dlg.options = *options;
    dlg.addText = *addText;
    if (dlg.exec() != QDialog::Accepted) return false;
    *options = dlg.options;
    *addText = dlg.addText;
    return true;
}

bool CHVLView::AskStructOptions(int* in, int* out) {
    // The sheet writes into the caller's arrays itself in its accept(), so only the result is
    // passed on.
    CStructOptionSheet sheet(in, out, this);
    return sheet.exec() == QDialog::Accepted;
}

void CHVLView::OnEnvironmentSetup() {
    layItemEditor = RunEnvironmentSetup(this);
}

// The enabled states are worked out here, once, so a menu must be built afresh each time it is
// shown, as contextMenuEvent does.
QMenu* CHVLView::BuildContextMenu(QWidget* parent) {
    auto* menu = new QMenu(parent);
    struct Entry {
        const char* text;
        int id;
        bool enabled;
    };
    const Entry entries[] = {
        {"&Cut\tCtrl+X", ID_CUT, CanEditLines()},
        {"C&opy\tCtrl+C", ID_COPY, CanEditLines()},
        {"&Paste\tCtrl+V", ID_PASTE, CanPaste()},
        {nullptr, 0, false},
        {"&Insert\tCtrl+I", ID_INSERT, CanEditLines()},
        {"&Delete\tCtrl+D", ID_DELETE, CanEditLines()},
        {"&Append\tCtrl+A", ID_APPEND, true},
        {nullptr, 0, false},
        {"In&sert new layout", ID_INSERT_LAYOUT, true},
        {"Add &new layout", ID_ADD_LAYOUT, true},
        {"&Edit layout condition", ID_EDIT_LAYOUT, true},
        {"De&lete layout", ID_DELETE_LAYOUT, true},
    };
    for (const Entry& e : entries) {
        // A null text marks a separator.
        if (!e.text) {
            menu->addSeparator();
            continue;
        }
        // The part after the tab is shown in the shortcut column but sets no shortcut on the
        // action.
        QAction* a = menu->addAction(e.text);
        a->setObjectName(QString::number(e.id));
        a->setEnabled(e.enabled);
        int id = e.id;
        // The id is captured by value, because the entries are local and gone by the time an
        // action is triggered.
        connect(a, &QAction::triggered, this, [this, id] {
            if (frame_) frame_->RunCommand(id);
        });
    }
    return menu;
}

void CHVLView::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = BuildContextMenu(this);
    menu->exec(event->globalPos());
    // exec() returns once the menu is closed. Without the delete, menus would pile up as children
    // of the view.
    delete menu;
}

}  // namespace hvl
