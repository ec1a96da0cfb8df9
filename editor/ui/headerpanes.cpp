/*
 * Paints the two header panes that go with the data grid. In table format one shows record numbers
 * and their status and the other the item names over the columns; in record format the first
 * describes the items and the second is a plain title. Both take the shown ranges from the shared
 * document, so they line up with the grid as long as they are repainted after a scroll. Painting
 * can also write to that document: the last shown number while the grid has no width, the grid
 * width, and a first shown item that is still 0.
 */
#include "headerpanes.h"

#include <QContextMenuEvent>
#include <QPainter>
#include <algorithm>
#include <cstdio>

#include "dataview.h"

namespace editor {

namespace {

const QColor kSilver(192, 192, 192);

bool RelativeNumberItem(const ClLabel& label) {
    return label.isRelativeNo && label.isDataItem;
}

// The format must take exactly one int. Output longer than 31 characters is cut off by snprintf,
// not written past the buffer.
std::string Format(const char* format, int n) {
    char text[32];
    std::snprintf(text, sizeof text, format, n);
    return text;
}

// Both panes paint only with a data file and a window.
bool Paintable(const QWidget& pane, const CMainDoc& doc) {
    const int mode = doc.GetViewMode();
    return (mode == VIEW_MODE_TABLE || mode == VIEW_MODE_RECORD) && pane.width() > 0 &&
           pane.height() > 0;
}

}  // namespace

// The first matching bit wins, so a record both updated and deleted shows as deleted. The numbers
// are the colour kinds of CellKind, and status 0 gives blanks so that its cell is still painted.
RecordStatusText StatusText(int status) {
    if (status == 0) return {"      ", 0};
    if (status & kStatusDelete) return {"Delete", 3};
    if (status & kStatusAdd) return {" Add  ", 2};
    if (status & kStatusInsert) return {"Insert", 2};
    if (status & kStatusUpdate) return {"Update", 1};
    return {" Error ", 4};
}

// byteOffset counts from 0 and is shown from 1. The relative number of a relative file gets a
// blank in place of an offset.
std::string ItemOffsetText(const ClLabel& label, bool relativeFile) {
    return label.isRelativeNo && relativeFile ? " " : Format("%6d ", label.byteOffset + 1);
}

ClRecView::ClRecView(CMainDoc& doc, const QWidget* grid, QWidget* parent)
    : QWidget(parent), doc_(doc), grid_(grid) {
    // Qt then does not erase the pane before a paint, so the silver fill is what clears old rows
    // below the cells.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ClRecView::paintEvent(QPaintEvent*) {
    if (!Paintable(*this, doc_)) return;
    QPainter p(this);
    p.setFont(MakeQFont(doc_.displayLogFont));
    if (doc_.GetViewMode() == VIEW_MODE_TABLE)
        PaintTable(p);
    else
        PaintRecord(p);
}

void ClRecView::PaintTable(QPainter& p) {
    const int lh = doc_.GetLineHeight();
    ClRecordList& records = doc_.records;
    // While the grid has no width, this pane works out the last shown record itself: first shown
    // 11, height 105 and 20-pixel lines give 15, as a part row is dropped. At least one row is
    // kept.
    if (grid_ && grid_->width() == 0)
        records.lastShown =
            std::min(records.firstShown + std::max(height() / lh, 1) - 1, records.Count());
    const int nameWidth = doc_.GetRecordViewColumn(2), statusWidth = doc_.GetRecordViewColumn(5);
    int y = 0;
    for (int n = records.firstShown; n >= 1 && n <= records.lastShown; ++n, y += lh) {
        const ClRecord* rec = records.GetByNo(n);
        if (!rec) break;
        const RecordStatusText status = StatusText(rec->status);
        DrawCell(p, kCellCurrent, status.kind, 0, y, nameWidth, lh, Format("%8d  ", n),
                 Qt::AlignHCenter);
        DrawCell(p, kCellCurrent, status.kind, nameWidth, y, statusWidth, lh, status.text,
                 Qt::AlignHCenter);
    }
    // An empty range such as 1..0 gives top 0, and the fill covers the whole pane.
    const int top = std::max(records.lastShown - records.firstShown + 1, 0) * lh;
    p.fillRect(QRect(0, top, width(), height() - top), kSilver);
}

void ClRecView::PaintRecord(QPainter& p) {
    const int lh = doc_.GetLineHeight();
    ClLabelList& labels = doc_.labels;
    if (grid_ && grid_->width() == 0)
        labels.lastShown =
            std::min(labels.firstShown + std::max(height() / lh, 1) - 1, labels.Count());
    const int level = doc_.GetRecordViewColumn(1), name = doc_.GetRecordViewColumn(2);
    const int description = doc_.GetRecordViewColumn(3), offset = doc_.GetRecordViewColumn(4);
    const bool relativeFile = doc_.GetFileOrg() == ORG_RELATIVE;
    int rows = 0, r = 0;
    for (int n = labels.firstShown; n >= 1 && n <= labels.lastShown; ++n, ++r) {
        const ClLabel* label = labels.GetByNo(n);
        if (!label) break;
        const int kind = RelativeNumberItem(*label) ? 5 : 0;
        const int y = r * lh;
        int x = 0;
        // A column width of 0 means the column is switched off: it is not drawn and takes no room.
        // The name column has no such test.
        if (level != 0) {
            DrawCell(p, kCellCurrent, kind, x, y, level, lh, "  " + label->levelText);
            x += level;
        }
        DrawCell(p, kCellCurrent, kind, x, y, name, lh, label->name);
        x += name;
        if (description != 0) {
            DrawCell(p, kCellCurrent, kind, x, y, description, lh, label->typeText);
            x += description;
        }
        if (offset != 0) {
            DrawCell(p, kCellCurrent, kind, x, y, offset, lh, ItemOffsetText(*label, relativeFile),
                     Qt::AlignRight);
        }
        rows = r + 1;
        // A last row that does not fit wholly is covered by the fill.
        if ((r + 1) * lh > height()) {
            // With 20-pixel lines and a height of 50 the third row would end at 60, so rows is 2
            // and the fill starts at 40, over the part row. A first row that does not fit is kept.
            rows = std::max(r, 1);
            break;
        }
    }
    if (height() > rows * lh)
        p.fillRect(QRect(0, rows * lh, width(), height() - rows * lh), kSilver);
}

void ClRecView::mousePressEvent(QMouseEvent* event) {
    // Accepting the event keeps Qt from passing the press on to the parent widget.
    event->accept();  // a click in the record header does nothing
}

void ClRecView::contextMenuEvent(QContextMenuEvent* event) {
    PopUpGridMenu(this, doc_, event->globalPos());
}

ClLabelView::ClLabelView(CMainDoc& doc, QWidget* parent) : QWidget(parent), doc_(doc) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ClLabelView::paintEvent(QPaintEvent*) {
    if (!Paintable(*this, doc_)) return;
    QPainter p(this);
    p.setFont(MakeQFont(doc_.displayLogFont));
    const int lh = doc_.GetLineHeight();
    if (doc_.GetViewMode() == VIEW_MODE_RECORD) {
        DrawCell(p, kCellCurrent, 0, 0, 0, width(), height(), "Data", Qt::AlignHCenter);
        return;
    }
    ClLabelList& labels = doc_.labels;
    doc_.SetGridWidth(width());
    if (labels.firstShown == 0) labels.firstShown = 1;
    int x = 0;
    for (int n = labels.firstShown; x < width() && n <= doc_.gridColumnCount; ++n) {
        const ClLabel* label = labels.GetByNo(n);
        if (!label) break;
        const int kind = RelativeNumberItem(*label) ? 5 : 0;
        // The drawn cell is cut to the pane, but x moves on by the full column width: a 500-pixel
        // column in a 300-pixel pane is drawn 300 wide and ends the loop.
        const int cw = std::min(label->columnWidth, width());
        // Captures x by reference, so it draws at the column the loop has reached. The text is
        // limited by the pane's width, not the column's.
        auto cell = [&](int y, const std::string& text) {
            DrawCell(p, kCellCurrent, kind, x, y, cw, lh,
                     ClipToViewWidth(text, width(), doc_.GetCharWidth()));
        };
        cell(0, label->name);
        // The lines stack without gaps: with the description off, the offset moves up to the
        // second line.
        int y = lh;
        if (description_) {
            cell(y, label->typeText);
            y += lh;
        }
        if (offset_) cell(y, Format(" %d", label->byteOffset + 1));
        x += label->columnWidth;
    }
    // Room to the right of the columns is filled just when the last column is shown; otherwise the
    // loop has columns left to draw there.
    if (labels.lastShown == doc_.gridColumnCount)
        p.fillRect(QRect(x, 0, width() - x, height()), kSilver);
}

void ClLabelView::contextMenuEvent(QContextMenuEvent* event) {
    PopUpGridMenu(this, doc_, event->globalPos());
}

}  // namespace editor
