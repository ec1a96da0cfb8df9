/*
 * Shows a document's records either as a table of cells or as the item rows of one record, and
 * turns scroll bars, keys, wheel and clicks into moves of the shown range and the current cell.
 * The positions live in the document: a table scroll or layout copies them into a TableGrid, lets
 * a function work out the new place, writes the result back and then releases and loads records to
 * match. Typed values are committed before a scroll or click moves on, because they belong to the
 * cell that is still current. Painting reads the same positions and changes none of them, so a
 * move ends with a viewport update and signals for the other panes.
 */
#include "dataview.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>
#include <cstdlib>

#include "controlbars.h"
#include "mainframe.h"
#include "platform/keystate.h"
#include "platform/qt_text.h"

namespace editor {

namespace {

const QColor kSilver(192, 192, 192);
const QColor kGrey(128, 128, 128);

// Any kind outside 1 to 5, 0 included, comes out black. PaintRecord passes 4 directly for a record
// without cells, so 4 has to stay the error colour.
QColor KindColour(int kind) {
    switch (kind) {
        case 1:
            return QColor(0, 0, 255);
        case 2:
            return QColor(128, 0, 0);
        case 3:
            return kGrey;
        case 4:
            return QColor(255, 0, 0);
        case 5:
            return QColor(0, 128, 128);
        default:
            return QColor(0, 0, 0);
    }
}

// Copies by stored length rather than up to a zero byte, so a zero inside the text does not cut it
// short. A missing cell or text gives an empty string, for which DrawCell paints the box without
// text.
std::string CellText(const ClSellData* cell) {
    if (!cell || !cell->GetDispText()) return {};
    return std::string(cell->GetDispText(), static_cast<size_t>(cell->GetDispLength()));
}

// The editors are children of the viewport, so they are moved in the same coordinates the cells
// are painted in: row 0 is at y 0. They start hidden and appear when an item or cell is given to
// them.
template <class Edit>
Edit* MakeEditor(CMainDoc& doc, ClDataView* grid, QWidget* parent, int id) {
    auto* edit = new Edit(doc, parent);
    edit->setObjectName(QString::number(id));
    edit->SetGrid(grid);
    edit->setFont(MakeQFont(doc.displayLogFont));
    SetFieldWritable(edit, true);
    plat::guard_text_input(edit);  // what CP932 cannot hold is refused where it is typed
    edit->hide();
    return edit;
}

}  // namespace

// The sign of the height is dropped, so -11 and 11 both give 11 pixels; a height of 0 becomes 1
// because Qt refuses a pixel size of 0. Weights collapse to two steps: 700 and above is bold,
// anything less is normal.
QFont MakeQFont(const FontDesc& desc) {
    // A face this desktop does not have (the default "MS Sans Serif") is
    // shown in its general sans-serif face.
    const QString face = plat::to_qstring(desc.face);
    QFont font(QFontDatabase::hasFamily(face) ? face : QStringLiteral("Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(std::max(std::abs(desc.height), 1));
    font.setWeight(desc.weight >= 700 ? QFont::Bold : QFont::Normal);
    font.setItalic(desc.italic != 0);
    font.setUnderline(desc.underline != 0);
    font.setStrikeOut(desc.strikeOut != 0);
    return font;
}

// The height is that of a line in the font and does not depend on the text, so an empty string
// still measures one line high and 0 wide.
TextMetrics::Size QtTextMetrics::Measure(const FontDesc& font, const std::string& text) const {
    const QFontMetrics m(MakeQFont(font));
    return {m.horizontalAdvance(plat::to_qstring(text)), m.height()};
}

// For the two cell states the outline and the face together cover the whole w by h box. With x 0
// and w 10, right is 9, the outlines take columns 0, 1, 8 and 9, and the face runs from 2 to 7. In
// any other state the two-pixel border is left as it was.
void DrawCell(QPainter& p, int state, int kind, int x, int y, int w, int h, const std::string& text,
              Qt::Alignment align) {
    if (w <= 0 || h <= 0) return;
    const int right = x + w - 1, bottom = y + h - 1;
    if (state == kCellCurrent || state == kCellOther) {
        // Two-pixel outlines: light above and left, dark below and right
        // (swapped for a sunken cell); each inner line one pixel shorter.
        const QColor topLeft = state == kCellCurrent ? QColor(Qt::white) : kGrey;
        const QColor bottomRight = state == kCellCurrent ? kGrey : QColor(Qt::white);
        // The dark or light bottom and right lines are drawn after the top and left ones, so they
        // win the corner pixels that both share.
        for (int inset = 0; inset < 2; ++inset) {
            p.fillRect(x + inset, y + inset, w - 2 * inset, 1, topLeft);
            p.fillRect(x + inset, y + inset, 1, h - 2 * inset, topLeft);
            p.fillRect(x + inset, bottom - inset, w - 2 * inset, 1, bottomRight);
            p.fillRect(right - inset, y + inset, 1, h - 2 * inset, bottomRight);
        }
    }
    // The face inside both outlines.
    const QRect face(QPoint(x + 2, y + 2), QPoint(right - 2, bottom - 2));
    p.fillRect(face, kSilver);
    if (text.empty()) return;
    p.setPen(KindColour(kind));
    p.drawText(face, int(align | Qt::AlignVCenter | Qt::TextSingleLine), plat::to_qstring(text));
}

// Both bars start switched off; a layout turns on those it needs. The constructor makes both
// editors for the life of the view, one for each format, and the format's update hides the other
// one.
ClDataView::ClDataView(CMainDoc& doc, QWidget* parent) : QAbstractScrollArea(parent), doc_(doc) {
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Qt no longer erases the background before a paint, so paintEvent has to cover the whole
    // viewport itself. An area left out would keep stale pixels, which is why the paint methods
    // fill the space beside and below the cells.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    recordEditor_ = MakeEditor<ClInputEdit>(doc_, this, viewport(), 2000);
    cellEditor_ = MakeEditor<ClGridEdit>(doc_, this, viewport(), 3000);
    // The thumb moves the grid only when it is released.
    for (QScrollBar* bar : {verticalScrollBar(), horizontalScrollBar()}) {
        bar->setTracking(false);
        // Qt sends this signal after it has moved the slider position but before that becomes the
        // value, and takes the value from the slider position once the handler returns. The scroll
        // handlers therefore put the slider where the grid really went, which overrides Qt's own
        // step.
        connect(bar, &QScrollBar::actionTriggered, this,
                [this, bar](int action) { OnBarAction(bar, action); });
        connect(bar, &QScrollBar::sliderReleased, this, [this, bar] {
            // With tracking off, value() still holds the place from before the drag at this point;
            // the slider position is where the thumb was dropped.
            const int track = bar->sliderPosition();
            if (bar == verticalScrollBar())
                OnVScroll(kScrollThumbPosition, track);
            else
                OnHScroll(kScrollThumbPosition, track);
        });
    }
}

// Translates Qt's slider actions to the grid's scroll codes. Going to either end is treated as a
// thumb dropped there: track 0 for the start, the bar's maximum for the end.
void ClDataView::OnBarAction(QScrollBar* bar, int action) {
    ScrollCode code;
    int track = 0;
    switch (action) {
        case QAbstractSlider::SliderSingleStepSub:
            code = kScrollLineBack;
            break;
        case QAbstractSlider::SliderSingleStepAdd:
            code = kScrollLineForward;
            break;
        case QAbstractSlider::SliderPageStepSub:
            code = kScrollPageBack;
            break;
        case QAbstractSlider::SliderPageStepAdd:
            code = kScrollPageForward;
            break;
        case QAbstractSlider::SliderToMinimum:
            code = kScrollThumbPosition;
            break;
        case QAbstractSlider::SliderToMaximum:
            code = kScrollThumbPosition;
            track = bar->maximum();
            break;
        default:
            return;  // the thumb dragged: nothing until it is released
    }
    if (bar == verticalScrollBar())
        OnVScroll(code, track);
    else
        OnHScroll(code, track);
}

// Takes a snapshot for the scroll and layout functions to change. The document keeps its old
// positions until the caller writes the result back.
TableGrid ClDataView::Grid() const {
    TableGrid g;
    g.recordCount = doc_.records.Count();
    g.heldSize = doc_.records.heldCount;
    g.firstShownRecord = doc_.records.firstShown;
    g.lastShownRecord = doc_.records.lastShown;
    g.firstShownItem = doc_.labels.firstShown;
    g.lastShownItem = doc_.labels.lastShown;
    g.firstHeld = doc_.records.firstHeld;
    g.lastHeld = doc_.records.lastHeld;
    g.windowFirst = doc_.labels.firstItem;
    g.windowLast = doc_.labels.lastItem;
    g.currentRecord = doc_.gridCurrentRecord;
    g.currentItem = doc_.gridCurrentItem;
    g.totalWidth = doc_.labels.totalWidth;
    return g;
}

// Leaves out the held range and the cell window on purpose. Those describe the records in memory,
// so they may change only along with a release or load; OnHScroll and ShowFoundPosition move the
// window themselves after the release.
void ClDataView::StoreShown(const TableGrid& g) {
    doc_.records.firstShown = g.firstShownRecord;
    doc_.records.lastShown = g.lastShownRecord;
    doc_.labels.firstShown = g.firstShownItem;
    doc_.labels.lastShown = g.lastShownItem;
    doc_.gridCurrentRecord = g.currentRecord;
    doc_.gridCurrentItem = g.currentItem;
}

// Changed records go back with the cells they carry now; then the cell
// window moves and first..last is read with it.
void ClDataView::ReloadWithCellWindow(int first, int last) {
    int rc = 0;
    // A firstHeld of 0 means no records are held, so there is nothing to give back. A failed
    // release skips the load, which would otherwise replace records whose changes had not been
    // taken back; a first of 0 means there is nothing to read.
    if (doc_.records.firstHeld) rc = doc_.ReleaseRecords(doc_.records.firstHeld, 0);
    if (rc == 0 && first > 0) rc = doc_.LoadData(first, last);
    if (rc != 0) doc_.ShowError(rc, "\nInternal process ClDataView::ReloadWithCellWindow");
}

void ClDataView::ApplyHeld(const HeldStep& step) {
    // Both ends are noted before anything is released, since the new range is worked out from the
    // old one. With 5 to 24 held, a line back to 4 releases 24 and loads 4 to 23; a line forward
    // to 25 releases 5 and loads 6 to 25.
    const int wf = doc_.records.firstHeld, wl = doc_.records.lastHeld;
    int rc = 0;
    switch (step.kind) {
        case HeldStep::kKeep:
            return;
        case HeldStep::kLineBack:
            // One record out at the end, one read in at the start.
            rc = doc_.ReleaseRecords(wl, wl);
            if (rc == 0) rc = doc_.LoadData(step.first, wl - 1);
            break;
        case HeldStep::kLineForward:
            rc = doc_.ReleaseRecords(wf, wf);
            if (rc == 0) rc = doc_.LoadData(wf + 1, step.last);
            break;
        case HeldStep::kRange:
            ReloadWithCellWindow(step.first, step.last);
            return;
    }
    if (rc != 0) doc_.ShowError(rc, "\nInternal process ClDataView::OnVScroll");
}

// Counts whole rows: a viewport 105 pixels high with 20-pixel lines gives 5. The floor of 1 keeps
// a page scroll moving when not even one row fits. The line height must not be 0.
int ClDataView::RowsPerPage() const {
    return std::max(viewport()->height() / doc_.GetLineHeight(), 1);
}

// In record format the bar moves through the items of one record and no records are read; in table
// format it moves through the records and the held range has to follow.
void ClDataView::OnVScroll(ScrollCode code, int track) {
    if (doc_.labels.Count() == 0) return;
    const int lineH = doc_.GetLineHeight();
    if (doc_.GetViewMode() == VIEW_MODE_RECORD) {
        SetRecordEditorState();
        // A value the record editor cannot commit stops the scroll, so the editor stays beside the
        // text to be corrected. While the thumb is still being tracked nothing is committed.
        if (code != kScrollThumbTrack && !recordEditor_->isReadOnly() &&
            recordEditor_->CommitValue() != 0)
            return;
        FrameWaitCursor wait(doc_.Frame());
        const int before = doc_.labels.firstShown;
        const GridMove mv =
            ScrollRecordRows(doc_.labels.Count(), &doc_.labels.firstShown, &doc_.labels.lastShown,
                             code, track, RowsPerPage(), lineH);
        {
            // QAbstractScrollArea listens to its bars' valueChanged. With the signals blocked the
            // bar takes its new place without setting off another scroll.
            const QSignalBlocker block(verticalScrollBar());
            verticalScrollBar()->setValue(mv.pos);
        }
        if (code == kScrollThumbTrack) return;
        UpdateCurrentItem();
        viewport()->update();
        emit shownItemsChanged();
        ShowReady();
        // The editor follows when its item left the shown rows.
        const int item = recordEditor_->ItemNo(), first = doc_.labels.firstShown,
                  last = doc_.labels.lastShown;
        if (item >= first && item <= last) {
            // The editor is a child widget and does not move with the painted rows. For item 7
            // with 5 as the first shown and 20-pixel lines it goes to y 40.
            if (recordEditor_->isVisible() && first != before)
                recordEditor_->move(0, (item - first) * lineH);
            return;
        }
        // The edge the item went past is passed first. With 5 to 12 shown, item 3 asks for 5 to 12
        // and item 15 asks for 12 to 5. A result of 0 means no shown item can be edited, and the
        // editor is hidden.
        const int to =
            item < first ? EditableItemBetween(first, last) : EditableItemBetween(last, first);
        if (to)
            PlaceRecordEditor(to);
        else
            recordEditor_->hide();
        return;
    }
    if (doc_.GetViewMode() != VIEW_MODE_TABLE) return;
    // Must come before the snapshot is taken: a refused value leaves both the grid and its current
    // cell as they are.
    if (!CommitBeforeMove(code)) return;
    doc_.Frame().BeginWaitCursor();
    TableGrid g = Grid();
    const GridMove mv = ScrollTableVertically(g, code, track, RowsPerPage(), lineH);
    // The shown range is stored before the records are exchanged; ApplyHeld does not depend on it,
    // as it takes the old held range from the document and the new end from the step.
    StoreShown(g);
    if (mv.moved) {
        ApplyHeld(mv.held);
        const QSignalBlocker block(verticalScrollBar());
        // With tracking off, setSliderPosition moves the thumb without changing the value, so both
        // are set to the same place.
        verticalScrollBar()->setSliderPosition(mv.pos);
        verticalScrollBar()->setValue(mv.pos);
        viewport()->update();
        emit shownRecordsChanged();
        if (mv.currentChanged) {
            emit currentCellChanged();
            UpdateInputBar();
        }
    } else {
        // Nothing moved: the bar stays where the grid is.
        const QSignalBlocker block(verticalScrollBar());
        // Turns a record number into a bar position in pixels: record 4 with 20-pixel lines is at
        // 60. An empty table, whose first shown record is 0, is treated as record 1 and gives 0.
        verticalScrollBar()->setSliderPosition((std::max(g.firstShownRecord, 1) - 1) * lineH);
    }
    doc_.Frame().EndWaitCursor();
}

// Works in table format only, since record format has no horizontal bar. Beyond the shown columns,
// a move may also change which columns the held records carry, and then the same records are read
// again.
void ClDataView::OnHScroll(ScrollCode code, int track) {
    if (doc_.GetViewMode() != VIEW_MODE_TABLE || doc_.labels.Count() == 0) return;
    if (!CommitBeforeMove(code)) return;
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const DocumentGridMetrics metrics(doc_, bar, bar);
    TableGrid g = Grid();
    const GridMove mv = ScrollTableHorizontally(metrics, g, code, track, viewport()->width());
    StoreShown(g);
    const QSignalBlocker block(horizontalScrollBar());
    if (!mv.moved) {
        // Qt has already moved the thumb for the action; this puts it back to the value the grid
        // still stands at.
        horizontalScrollBar()->setSliderPosition(horizontalScrollBar()->value());
        return;
    }
    if (mv.cellWindowMoved) {
        // The range is noted first because the release may change it. The records go back while
        // firstItem and lastItem still describe the cells they carry; moving the window earlier
        // would match those cells to the wrong items.
        const int first = doc_.records.firstHeld, last = doc_.records.lastHeld;
        if (first) doc_.ReleaseRecords(first, 0);
        doc_.labels.firstItem = g.windowFirst;
        doc_.labels.lastItem = g.windowLast;
        ReloadWithCellWindow(first, last);
    }
    horizontalScrollBar()->setSliderPosition(mv.pos);
    horizontalScrollBar()->setValue(mv.pos);
    viewport()->update();
    emit shownItemsChanged();
    if (mv.currentChanged) {
        emit currentCellChanged();
        UpdateInputBar();
    }
}

// Neither commits a typed value nor scrolls. The callers do that first, so that by now the cell is
// meant to be in view and the old one is finished with.
void ClDataView::MoveCurrent(int record, int item) {
    doc_.gridCurrentRecord = record;
    doc_.gridCurrentItem = item;
    viewport()->update();
    emit currentCellChanged();
    UpdateInputBar();
}

void ClDataView::keyPressEvent(QKeyEvent* event) {
    if (doc_.GetViewMode() != VIEW_MODE_TABLE || doc_.labels.Count() == 0 ||
        !OnKeyDown(event->key(), event->modifiers())) {
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    event->accept();
}

// Returns true when the key has been dealt with, also when there was nowhere to go, as with Up on
// the first record. False hands the key on to the base class.
bool ClDataView::OnKeyDown(int key, Qt::KeyboardModifiers modifiers) {
    const int r = doc_.gridCurrentRecord, i = doc_.gridCurrentItem;
    const int n = doc_.records.Count(), count = doc_.labels.Count();
    const int cw = viewport()->width();
    switch (key) {
        case Qt::Key_Up:
            if (r <= 1) break;
            // The new current record is stored before the scroll, because OnVScroll takes it into
            // its snapshot. With 5 to 14 shown and 5 current, Up sets 4 and scrolls back a line;
            // MoveCurrent then sets 4 again, repaints and tells the other panes.
            doc_.gridCurrentRecord = r - 1;
            if (r == doc_.records.firstShown) OnVScroll(kScrollLineBack);
            MoveCurrent(r - 1, i);
            break;
        case Qt::Key_Down:
            if (r >= n) break;
            doc_.gridCurrentRecord = r + 1;
            if (r == doc_.records.lastShown) OnVScroll(kScrollLineForward);
            MoveCurrent(r + 1, i);
            break;
        case Qt::Key_Left:
            if (i <= 1) break;
            doc_.gridCurrentItem = i - 1;
            if (i == doc_.labels.firstShown) OnHScroll(kScrollLineBack);
            MoveCurrent(doc_.gridCurrentRecord, i - 1);
            break;
        case Qt::Key_Right: {
            const int first = doc_.labels.firstShown, last = doc_.labels.lastShown;
            if (i >= count) {
                // There is no item to the right, but a last column wider than the view can still
                // be scrolled further.
                if (doc_.GetItemColumnWidth(count) > cw) OnHScroll(kScrollLineForward);
                break;
            }
            if (i == last || doc_.GetItemColumnWidth(first) > cw) {
                int rest = 0;
                // Adds up the columns that remain if the first one leaves. In a view of 300, shown
                // widths of 120, 100 and 150 leave 250, so the next item becomes current as the
                // grid scrolls. Widths of 100, 200 and 150 leave 350, so the grid scrolls and the
                // current cell stays.
                for (int k = first + 1; k <= last; ++k) rest += doc_.GetItemColumnWidth(k);
                if (rest <= cw) {
                    doc_.gridCurrentItem = i + 1;
                    OnHScroll(kScrollLineForward);
                    MoveCurrent(doc_.gridCurrentRecord, i + 1);
                } else {
                    OnHScroll(kScrollLineForward);
                }
            } else {
                MoveCurrent(r, i + 1);
            }
            break;
        }
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_F2:
            // 0 stands for no typed character, in contrast to the letter or digit passed further
            // down.
            PlaceCellEditor(0);
            break;
        default: {
            // A typed letter or digit opens the editor with it.
            const bool letter = key >= Qt::Key_A && key <= Qt::Key_Z;
            const bool digit = key >= Qt::Key_0 && key <= Qt::Key_9;
            if (!letter && !digit) return false;
            // With Num Lock off the digit keys of the keypad are movement keys and must not open
            // the editor.
            if (digit && (modifiers & Qt::KeypadModifier) && !plat::key_state().num_lock())
                return false;
            // Ctrl and Alt combinations are commands, not text, and go on to the base class.
            if (modifiers & (Qt::ControlModifier | Qt::AltModifier)) return false;
            const ClRecord* rec = doc_.records.GetByNo(r);
            // On a cell that cannot be edited the key is still used up, so it does not reach the
            // base class.
            if (!CellEditable(rec, doc_.labels.GetByNo(i))) break;
            // Qt's key codes for A to Z and 0 to 9 are the ASCII codes, with letters in upper case
            // whatever Shift says.
            char c = static_cast<char>(key);
            // Equal states mean lower case: neither key, or both, since Shift reverses Caps Lock.
            // A with Shift alone stays 'A'; with both it becomes 'a'. Digits pass unchanged.
            if (letter && plat::key_state().caps_lock() == plat::key_state().shift())
                c = static_cast<char>(c - 'A' + 'a');
            PlaceCellEditor(c);
            break;
        }
    }
    return true;
}

void ClDataView::wheelEvent(QWheelEvent* event) {
    // Only the vertical wheel moves between records: a sideways turn (a
    // tilted wheel, a touchpad's sideways swipe) moves nothing.
    if (doc_.GetViewMode() != VIEW_MODE_TABLE || event->angleDelta().y() == 0) {
        event->ignore();
        return;
    }
    // One notch, whatever its size, is one row.
    QKeyEvent key(QEvent::KeyPress, event->angleDelta().y() > 0 ? Qt::Key_Up : Qt::Key_Down,
                  Qt::NoModifier);
    // Going through the key handler makes the wheel move the current cell and scroll at the edge
    // of the shown rows, just as the arrow keys do. The event is accepted even at the first or
    // last record, so the turn does not pass to a parent widget.
    keyPressEvent(&key);
    event->accept();
}

// Values still being typed in the hexadecimal field, the cell editor and the input bar are dealt
// with in this order before the current cell changes, because they belong to the cell being left.
void ClDataView::mousePressEvent(QMouseEvent* event) {
    const int mode = doc_.GetViewMode();
    if (doc_.labels.Count() == 0 || event->button() != Qt::LeftButton ||
        (mode != VIEW_MODE_TABLE && mode != VIEW_MODE_RECORD)) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    event->accept();
    if (HexFieldRefuses()) return;
    const QPoint at = event->position().toPoint();
    if (mode == VIEW_MODE_RECORD) {
        RecordFormatClick(at);
        return;
    }
    // A refused value ends the click here: the current cell stays and the editor keeps its place.
    if (cellEditor_->CommitValue() != 0) return;
    if (inputBar_) {
        if (const int rc = CommitInputBar(plat::from_qstring(inputBar_->Value()->text())))
            doc_.ShowError(rc);
    }
    const int lineH = doc_.GetLineHeight();
    bool hit = false;
    // Finds the cell by walking the shown rows and adding up column widths. With 20-pixel lines
    // and record 8 at the top, a click at y 45 falls in the row from 40 to 59, record 10. A first
    // shown number of 0, meaning nothing is shown, ends the loop at once.
    for (int r = doc_.records.firstShown; r >= 1 && r <= doc_.records.lastShown && !hit; ++r) {
        const int y = (r - doc_.records.firstShown) * lineH;
        if (at.y() < y || at.y() >= y + lineH) continue;
        int x = 0;
        for (int i = doc_.labels.firstShown;
             i >= 1 && i <= doc_.labels.lastShown && i <= doc_.labels.Count(); ++i) {
            const int w = doc_.GetItemColumnWidth(i);
            if (at.x() >= x && at.x() < x + w) {
                MoveCurrent(r, i);
                hit = true;
                break;
            }
            x += w;
        }
    }
    // A field still marked as modified for the current cell is not refilled by ShowFoundPosition,
    // so the mark has to go once the click has dealt with its value.
    if (inputBar_) inputBar_->Value()->setModified(false);
    // A click beside the cells leaves the current cell alone and reopens the editor there only if
    // it was already open.
    if (hit || cellEditor_->IsShown()) PlaceCellEditor(0);
}

// Menu 132 is the table's and gets the search entries and the way to record format; another number
// gets the way back to table format. The caller shows the menu and sees to its deletion.
QMenu* ClDataView::MakeContextMenu(int menu, QWidget* parent) {
    struct Entry {
        int id;
        const char* text;
    };
    // 0: a separator.
    static const Entry kEntries[] = {
        {32779, "Undo"},
        {0, nullptr},
        {32780, "Insert ..."},
        {32781, "Append ..."},
        {32782, "Add"},
        {32783, "Copy ..."},
        {32784, "Delete ..."},
        {32785, "Restore"},
        {0, nullptr},
        {32802, "Hexadecimal Edit"},
        {32826, "Unicode Edit ..."},
    };
    auto* m = new QMenu(parent);
    m->setObjectName(QString::number(menu));
    auto add = [m](int id, const char* text) {
        if (id == 0) {
            m->addSeparator();
            return;
        }
        QAction* a = m->addAction(plat::to_qstring(text));
        a->setObjectName(QString::number(id));
        // PopUpGridMenu reads the command id from here, both to find the matching command and to
        // run it. Separators carry no data, which reads as 0.
        a->setData(id);
    };
    for (const Entry& e : kEntries) add(e.id, e.text);
    add(0, nullptr);
    if (menu == 132) {
        add(32809, "Search ...");
        add(32814, "Previous");
        add(32817, "Next");
        add(0, nullptr);
        add(32799, "Record Format");
    } else {
        add(32787, "Table Format");
    }
    return m;
}

void PopUpGridMenu(QWidget* pane, const CMainDoc& doc, const QPoint& globalPos) {
    const int mode = doc.GetViewMode();
    // Nothing while a print preview stands in for the panes.
    if ((mode != VIEW_MODE_TABLE && mode != VIEW_MODE_RECORD) || doc.preview) return;
    QMenu* menu = ClDataView::MakeContextMenu(mode == VIEW_MODE_TABLE ? 132 : 134, pane);
    // Each entry is enabled, and checked, as its command is by the command rules.
    if (auto* frame = dynamic_cast<CMainFrame*>(pane->window())) {
        // Brings the frame's commands up to date first, since their states are copied once, as the
        // menu opens.
        if (frame->updateCommands) frame->updateCommands();
        for (QAction* a : menu->actions())
            if (const int id = a->data().toInt())
                if (QAction* command = frame->Command(id)) {
                    a->setEnabled(command->isEnabled());
                    a->setCheckable(command->isCheckable());
                    a->setChecked(command->isChecked());
                }
    }
    // The command is called by name through Qt's meta-object, so panes of different classes can
    // share this function. A pane must have an invokable command taking an int; the compiler does
    // not check this.
    QObject::connect(menu, &QMenu::triggered, pane, [pane](QAction* a) {
        QMetaObject::invokeMethod(pane, "command", Q_ARG(int, a->data().toInt()));
    });
    // popup returns at once while the menu is still open, so the menu cannot be deleted here and
    // deletes itself when it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(globalPos);
}

void ClDataView::contextMenuEvent(QContextMenuEvent* event) {
    PopUpGridMenu(this, doc_, event->globalPos());
}

void ClDataView::SetBar(QScrollBar* bar, const GridScroll& s) {
    const QSignalBlocker block(bar);
    // A GridScroll gives the full extent, while Qt's maximum is the last place the thumb can
    // start. An extent of 1000 with a page of 300 gives 0 to 700; content smaller than a page
    // gives 0 to 0.
    bar->setRange(0, std::max(s.max - s.page, 0));
    bar->setPageStep(s.page);
    bar->setSingleStep(doc_.GetLineHeight());
    bar->setValue(s.pos);
}

// Lays the table out for the present widget size and brings the shown range, current cell, held
// records and bars into line with the result. Without a size, or outside table format, it does
// nothing.
void ClDataView::ShowFoundPosition() {
    if (width() <= 0 || height() <= 0 || doc_.GetViewMode() != VIEW_MODE_TABLE || layingOut_)
        return;
    // Switching the bars on or off below resizes the viewport, which comes back through
    // resizeEvent. The flag makes that call return instead of starting a second layout inside this
    // one.
    layingOut_ = true;
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const DocumentGridMetrics metrics(doc_, bar, bar);
    TableGrid g = Grid();
    const TableLayout t = LayOutTable(metrics, width(), height(), g);

    doc_.gridRecordCount = g.recordCount;
    doc_.gridColumnCount = doc_.labels.Count();
    doc_.gridClientWidth = t.clientWidth;
    doc_.gridClientHeight = t.clientHeight;
    doc_.labels.totalWidth = g.totalWidth;
    doc_.records.firstShown = g.firstShownRecord;
    doc_.records.lastShown = g.lastShownRecord;
    doc_.labels.firstShown = g.firstShownItem;
    doc_.labels.lastShown = g.lastShownItem;
    doc_.gridCurrentRecord = g.currentRecord;
    doc_.gridCurrentItem = g.currentItem;
    if (t.held.load || t.held.moveCells) {
        // Changed records go back with the cells they carry now; then the
        // cell window moves and the new range is read with it.
        int rc = 0;
        // Releasing comes before the new window is set, and a failed release leaves the window as
        // it was. When the layout asks to move the cells without a load, the records are given
        // back and none are read.
        if (doc_.records.firstHeld) rc = doc_.ReleaseRecords(doc_.records.firstHeld, 0);
        if (rc == 0) {
            doc_.labels.firstItem = g.windowFirst;
            doc_.labels.lastItem = g.windowLast;
            if (t.held.load) rc = doc_.LoadData(t.held.loadFirst, t.held.loadLast);
        }
        if (rc != 0) doc_.ShowError(rc, "\nInternal process ClDataView::ShowFoundPosition");
    }
    doc_.SetGridWidth(t.clientWidth);
    setVerticalScrollBarPolicy(t.verticalBar ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(t.horizontalBar ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    SetBar(horizontalScrollBar(), t.horizontal);
    SetBar(verticalScrollBar(), t.vertical);
    layingOut_ = false;
    // The input bar shows the current cell, which the layout may have moved
    // (a smaller window, a found or sorted record): a value typed into the
    // bar goes to the cell the bar shows. A value being typed for the cell
    // that is still current stays.
    if (inputBar_) {
        const ClInputValueEdit* value = inputBar_->Value();
        if (!value->isModified() || value->recordNo != doc_.gridCurrentRecord ||
            value->itemNo != doc_.gridCurrentItem)
            UpdateInputBar();
    }
}

// Record format needs no reading of records here: the rows are items, so fitting them sets just
// the shown item range and the vertical bar.
void ClDataView::LayOutRecordRows() {
    const RecordRows rows = FitRecordRows(doc_.labels.Count(), doc_.GetLineHeight(),
                                          viewport()->height(), doc_.labels.firstShown);
    doc_.gridColumnCount = doc_.labels.Count();
    doc_.labels.firstShown = rows.firstShown;
    doc_.labels.lastShown = rows.lastShown;
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    SetBar(horizontalScrollBar(), {});
    SetBar(verticalScrollBar(), rows.vertical);
    // This format shows a single record, so with none chosen the first becomes current.
    if (!doc_.records.GetCurrentRecord()) doc_.records.SetCurrentNo(1);
}

// Run after the document or its view mode has changed. Each format puts away the other's editor. A
// pending layout is done once and its flag cleared, before the editor is placed, since the
// editor's row depends on the shown range.
void ClDataView::OnUpdate() {
    if (doc_.GetViewMode() == VIEW_MODE_TABLE) {
        recordEditor_->hide();
        recordEditor_->setEnabled(false);
        // Clearing the marks drops text not yet committed, so that it cannot be stored later into
        // a cell that has since changed.
        recordEditor_->setModified(false);
        cellEditor_->setModified(false);
        if (doc_.layoutPending) {
            ShowFoundPosition();
            doc_.layoutPending = 0;
        }
    } else if (doc_.GetViewMode() == VIEW_MODE_RECORD) {
        cellEditor_->hide();
        SetRecordEditorState();
        if (doc_.layoutPending) {
            LayOutRecordRows();
            doc_.layoutPending = 0;
        }
        ChooseRecordEditorItem();
        UpdateCurrentItem();
    }
    viewport()->update();
}

void ClDataView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    if (layingOut_) return;
    // Tells the document whether the grid has any area. Without one the editors are put away and
    // no layout is tried.
    doc_.gridVisible = width() > 0 && height() > 0 ? 1 : 0;
    if (!doc_.gridVisible) {
        recordEditor_->hide();
        recordEditor_->setEnabled(false);
        recordEditor_->setModified(false);
        cellEditor_->hide();
        return;
    }
    // The pending layout belongs to OnUpdate, which will use the new size anyway.
    if (doc_.layoutPending) return;
    // While a print preview is shown the records held are its pages' (the
    // grid shows its frozen picture): laying out now would read the grid's
    // records into them. The grid lays out again when the preview ends.
    if (doc_.preview) return;
    if (doc_.GetViewMode() == VIEW_MODE_TABLE) {
        cellEditor_->hide();
        ShowFoundPosition();
    } else if (doc_.GetViewMode() == VIEW_MODE_RECORD) {
        SetRecordEditorState();
        LayOutRecordRows();
        // The record editor stays on a shown editable row.
        const int item = recordEditor_->ItemNo();
        // After the view shrinks, the editor's item may lie below the last row: with 3 to 10
        // shown, item 12 looks for an editable item from 10 back to 3.
        if (item > doc_.labels.lastShown) {
            const int to = EditableItemBetween(doc_.labels.lastShown, doc_.labels.firstShown);
            if (to)
                PlaceRecordEditor(to);
            else
                recordEditor_->hide();
        } else if (item >= doc_.labels.firstShown && recordEditor_->isVisible()) {
            recordEditor_->move(0, (item - doc_.labels.firstShown) * doc_.GetLineHeight());
            // A field of a bar being typed in keeps the focus: a bar shown
            // or a window resized lays the view out again.
            const QWidget* focus = QApplication::focusWidget();
            const bool inBar = focus && ((inputBar_ && inputBar_->isAncestorOf(focus)) ||
                                         (recBar_ && recBar_->isAncestorOf(focus)) ||
                                         (hexBar_ && hexBar_->isAncestorOf(focus)));
            if (!inBar) recordEditor_->setFocus();
        }
    }
    // Digits typed into the hexadecimal bar for the item that stays current
    // stay; the bar drops them when another item or record becomes current
    // (SetItem) or when it is cleared.
    UpdateCurrentItem();
}

void ClDataView::DrawClippedCell(QPainter& p, int state, int kind, int x, int y, int w,
                                 const std::string& text) {
    // The box is limited to the grid width the layout stored; 0 means none is known yet, and the
    // column keeps its full width. The text is cut separately, to the viewport's present width.
    const int viewWidth = doc_.GetGridWidth();
    DrawCell(p, state, kind, x, y, viewWidth > 0 ? std::min(w, viewWidth) : w, doc_.GetLineHeight(),
             ClipToViewWidth(text, viewport()->width(), doc_.GetCharWidth()));
}

void ClDataView::FreezePicture(bool on) {
    // A frozen grid takes no keys, clicks or wheel turns: a move would read
    // records into the window the preview's pages are drawn from.
    setEnabled(!on);
    // Dropped before rendering, since paintEvent would otherwise copy the old picture instead of
    // drawing the grid. When unfreezing, this alone brings back normal painting.
    frozen_ = QPixmap();
    if (on) {
        // The grid itself; its editors keep painting themselves.
        QPixmap picture(viewport()->size());
        viewport()->render(&picture, QPoint(), QRegion(), QWidget::DrawWindowBackground);
        frozen_ = picture;
    }
    viewport()->update();
}

void ClDataView::paintEvent(QPaintEvent*) {
    QPainter p(viewport());
    if (!frozen_.isNull()) {
        // The bars the preview took away leave room below the picture.
        p.fillRect(viewport()->rect(), kSilver);
        p.drawPixmap(0, 0, frozen_);
        return;
    }
    const int mode = doc_.GetViewMode();
    if (mode != VIEW_MODE_TABLE && mode != VIEW_MODE_RECORD) {
        p.fillRect(viewport()->rect(), palette().window());
        return;
    }
    p.setFont(MakeQFont(doc_.displayLogFont));
    if (mode == VIEW_MODE_TABLE)
        PaintTable(p);
    else
        PaintRecord(p);
}

void ClDataView::PaintTable(QPainter& p) {
    const int lineH = doc_.GetLineHeight();
    const QRect area = viewport()->rect();
    const ClLabelList& labels = doc_.labels;
    int rows = 0, drawnWidth = 0;
    for (int r = doc_.records.firstShown; r >= 1 && r <= doc_.records.lastShown; ++r, ++rows) {
        const ClRecord* rec = doc_.records.GetByNo(r);
        if (!rec) break;
        const int y = (r - doc_.records.firstShown) * lineH;
        int x = 0;
        for (int i = labels.firstShown; i >= 1 && i <= labels.lastShown; ++i) {
            const ClLabel* label = labels.GetByNo(i);
            if (!label) break;
            // A held record carries cells just for the column window, counted from 1. With the
            // window starting at item 10, item 12 is cell 3.
            const ClSellData* cell = rec->cells.GetByNo(i - labels.firstItem + 1);
            if (!cell) break;
            const bool current = r == doc_.gridCurrentRecord && i == doc_.gridCurrentItem;
            const int kind = CellKind(rec->status, cell->errorFlag != 0,
                                      label->isRelativeNo && label->isDataItem);
            DrawClippedCell(p, current ? kCellCurrent : kCellOther, kind, x, y, label->columnWidth,
                            CellText(cell));
            x += label->columnWidth;
        }
        // Keeps the widest row drawn. The space to its right is filled when the last item is among
        // the shown columns, or when no row was drawn.
        drawnWidth = std::max(drawnWidth, x);
    }
    // Silver right of the last column and below the last row.
    if (labels.lastShown == labels.Count() || rows == 0)
        p.fillRect(QRect(drawnWidth, 0, area.width() - drawnWidth, area.height()), kSilver);
    // The rectangle starts below the last row but has the full viewport height; the painter clips
    // what hangs over the bottom.
    p.fillRect(QRect(0, rows * lineH, std::min(drawnWidth, area.width()), area.height()), kSilver);
    if (rows == 0) p.fillRect(area, kSilver);
}

// A width of 0 marks an item without a value, and PaintRecord leaves its row silver. Otherwise 10
// characters of 7 pixels give 82, cut to the viewport's width if that is less.
int ClDataView::ValueWidth(const ClLabel& label) const {
    if (!label.isDataItem || label.excluded) return 0;
    return std::min(viewport()->width(), doc_.GetCharWidth() * label.dispLength + 12);
}

void ClDataView::PaintRecord(QPainter& p) {
    const int lineH = doc_.GetLineHeight();
    const QRect area = viewport()->rect();
    const ClRecord* rec = doc_.records.GetCurrentRecord();
    int y = 0;
    for (int i = doc_.labels.firstShown; i >= 1 && i <= doc_.labels.lastShown; ++i, y += lineH) {
        const ClLabel* label = doc_.labels.GetByNo(i);
        if (!label) break;
        const int w = ValueWidth(*label);
        // Fills the row to the right of the value; with a width of 0 this is the whole row.
        p.fillRect(QRect(w, y, area.width() - w, lineH), kSilver);
        if (w == 0) continue;
        // Looked up by item number, unlike in PaintTable, so the column window plays no part.
        // Without a current record each item that has a value gets the empty box below.
        const ClSellData* cell = rec ? rec->cells.FindByItemNo(i) : nullptr;
        if (!cell) {
            // A record without cells: a raised empty box in the error colour.
            DrawCell(p, kCellCurrent, 4, 0, y, w, lineH, {});
            continue;
        }
        const int kind =
            CellKind(rec->status, cell->errorFlag != 0, label->isRelativeNo && label->isDataItem);
        DrawCell(p, kCellOther, kind, 0, y, w, lineH,
                 ClipToViewWidth(CellText(cell), area.width(), doc_.GetCharWidth()));
    }
    // y has advanced one line for each row drawn, so it marks where the rows end; with no rows it
    // is 0 and the whole area is filled.
    if (y < area.height()) p.fillRect(QRect(0, y, area.width(), area.height() - y), kSilver);
}

}  // namespace editor
