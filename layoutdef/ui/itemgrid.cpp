#include "itemgrid.h"

#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QToolTip>
#include <algorithm>

#include "cells.h"
#include "platform/qt_text.h"

namespace hvl {

namespace {
constexpr int kRowHeight = 13;
const QColor kGridLine(192, 192, 192);
}  // namespace

const std::vector<ColumnDef>& ColumnDefs() {
    static const std::vector<ColumnDef> kDefs = {
        {"  ", false, 0},          {"Lv", true, 1},           {"Repeat", true, 5},
        {"Item-name", false, 60},  {"Attribute", false, 1},   {"Sign", false, 2},
        {"Position", true, 5},     {"Length", true, 5},       {"Total digits", true, 2},
        {"Decimal", true, 2},      {"Quotes", false, 1},      {"Attribute", false, 1},
        {"Sign", false, 2},        {"Position", true, 5},     {"Length", true, 5},
        {"Total digits", true, 2}, {"Decimal", true, 2},      {"Quote", false, 1},
        {"Input check", false, 1}, {"No conversion", false, 1}, {"Fixed output", false, 1},
        {"Zero supress", false, 1}, {"NULL", false, 1},       {"EXTEND", false, 1},
        {"TAG", false, 1},         {"", false, 0},
    };
    return kDefs;
}

QString TagCellText(int column, const QString& text) {
    if (column == COL_TAG && !text.isEmpty() && text != "E" && text != "A" && text != "N") {
        return {};
    }
    return text;
}

// ---- model ----

CItemGridModel::CItemGridModel(CItemRows* rows, QObject* parent)
    : QAbstractTableModel(parent), rows_(rows) {
    rows_->SetObserver(this);
}

int CItemGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_->Count();
}
int CItemGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumnCount;
}

QVariant CItemGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rows_->Count()) return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole) {
        return plat::to_qstring(rows_->Row(index.row()).Text(index.column()));
    }
    if (role == Qt::TextAlignmentRole) {
        bool right = index.column() == 0 || ColumnDefs()[index.column()].right;
        return int((right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    }
    return {};
}

QVariant CItemGridModel::headerData(int section, Qt::Orientation o, int role) const {
    if (o == Qt::Horizontal && role == Qt::DisplayRole && section < kColumnCount) {
        return QString(ColumnDefs()[section].title);
    }
    // A narrow column cuts its title; the tip shows it whole.
    if (o == Qt::Horizontal && role == Qt::ToolTipRole && section < kColumnCount) {
        const QString title = QString(ColumnDefs()[section].title).trimmed();
        if (!title.isEmpty()) return title;
    }
    if (o == Qt::Horizontal && role == Qt::TextAlignmentRole && section < kColumnCount) {
        return int((ColumnDefs()[section].right ? Qt::AlignRight : Qt::AlignLeft) |
                   Qt::AlignVCenter);
    }
    return {};
}

Qt::ItemFlags CItemGridModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (index.isValid() && index.row() < rows_->Count() &&
        rows_->Row(index.row()).IsEditable(index.column())) {
        f |= Qt::ItemIsEditable;
    }
    return f;
}

bool CItemGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !index.isValid() || index.row() >= rows_->Count()) return false;
    CItemCellArray& row = rows_->Row(index.row());
    // A cell left as it was shown keeps its bytes. A TAB (pasted) becomes a
    // blank: the item row text that the item dialog and the data-format
    // change rebuild the item from is the cells joined and split at TAB.
    QString typed = value.toString();
    typed.replace(QLatin1Char('\t'), QLatin1Char(' '));
    const std::string text = plat::from_qstring(typed, row.Text(index.column()));
    if (row.Text(index.column()) != text) {
        row.SetText(index.column(), text);
        emit dataChanged(index, index);
    }
    return true;
}

void CItemGridModel::RowsAboutToBeInserted(int first, int count) {
    beginInsertRows({}, first, first + count - 1);
}
void CItemGridModel::RowsInserted() { endInsertRows(); }
void CItemGridModel::RowsAboutToBeRemoved(int first, int count) {
    beginRemoveRows({}, first, first + count - 1);
}
void CItemGridModel::RowsRemoved() { endRemoveRows(); }
void CItemGridModel::RowsChanged(int first, int last) {
    emit dataChanged(index(first, 0), index(last, kColumnCount - 1));
}

// ---- grid ----

CItemListCtrl::CItemListCtrl(CItemRows* rows, QWidget* parent)
    : QTableView(parent), rows_(rows), model_(new CItemGridModel(rows, this)) {
    setObjectName("1");
    setModel(model_);
    setItemDelegate(new CItemDelegate(this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false);
    setWordWrap(false);
    verticalHeader()->hide();
    verticalHeader()->setMinimumSectionSize(kRowHeight);
    verticalHeader()->setDefaultSectionSize(kRowHeight);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setMinimumSectionSize(0);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setHighlightSections(false);
    setStyleSheet("QTableView { gridline-color: rgb(192, 192, 192); }");
    // Rows are painted in the window colour (the palette's Base) with column
    // 0's label in the menu colour; the grid's own background, below the
    // rows and right of the last column, is the menu colour.
    QPalette pal = palette();
    cellColour_ = pal.color(QPalette::Base);
    pal.setColor(QPalette::Base, palette().color(QPalette::Window));
    setPalette(pal);
    // The row-number column widens as rows come, so that no number is cut.
    connect(model_, &QAbstractItemModel::rowsInserted, this, [this] {
        if (columnWidth(0) < RowNumberWidth()) setColumnWidth(0, RowNumberWidth());
    });
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        int row = FocusedRow();
        if (row >= 0 && selectionModel()->isRowSelected(row, {})) {
            rows_->SetBand(row);
            emit bandChanged();
        }
    });
}

// A column's width by the column rules: the width of its title in the
// grid's font plus a margin (20 for the row number, 100 for the item name,
// rightExtra for the right-aligned columns, 13 for the attribute and sign
// columns); the quote and extension columns 26 when extended, else 0; the
// last column 0. Texts wider than their cell are cut with an ellipsis.
int CItemListCtrl::ColumnWidthFor(int column, bool extended, int rightExtra) const {
    const ColumnDef& def = ColumnDefs()[column];
    const int title = fontMetrics().horizontalAdvance(QString(def.title));
    if (column == kColumnCount - 1) return 0;
    if (column == 10 || column == 17 || column >= 18) return extended ? 26 : 0;
    if (column == 0) return std::max(title + 20, RowNumberWidth());
    if (column == 3) return title + 100;
    if (def.right) return title + rightExtra;
    return title + 13;  // columns 4, 5, 11, 12
}

// The width at which the highest row number is painted whole, with the
// row number's insets (half the inset on the left, the inset less 3 on the
// right, the inset being twice a space).
int CItemListCtrl::RowNumberWidth() const {
    const QFontMetrics fm = fontMetrics();
    const int inset = 2 * fm.horizontalAdvance(' ');
    return fm.horizontalAdvance(QString::number(rows_->Count())) + inset / 2 + inset - 3;
}

// Each sets the last column to 0; a change of the grid's size (the frame
// fitted to the columns) widens it again by the room left.
void CItemListCtrl::InsertColumns(bool extended) {
    for (int c = 0; c < kColumnCount; ++c) setColumnWidth(c, ColumnWidthFor(c, extended, 14));
}

void CItemListCtrl::ApplyExtendedDisplay(bool extended) {
    for (int c : {10, 17, 18, 19, 20, 21, 22, 23, 24, kColumnCount - 1}) {
        setColumnWidth(c, ColumnWidthFor(c, extended, 14));
    }
}

void CItemListCtrl::ResetColumnWidths(bool extended) {
    for (int c = 0; c < kColumnCount; ++c) setColumnWidth(c, ColumnWidthFor(c, extended, 12));
}

void CItemListCtrl::FitLastColumn() {
    const int room = viewport()->width() - TotalColumnWidth();
    if (room > 0) setColumnWidth(kColumnCount - 1, columnWidth(kColumnCount - 1) + room);
}

bool CItemListCtrl::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::Resize) FitLastColumn();
    return QTableView::viewportEvent(event);
}

int CItemListCtrl::TotalColumnWidth() const {
    int total = 0;
    for (int c = 0; c < kColumnCount; ++c) total += columnWidth(c);
    return total;
}

void CItemListCtrl::SetCurrentColumn(int column) {
    rows_->currentColumn = std::clamp(column, kFirstEditColumn, kLastEditColumn);
    int row = FocusedRow();
    if (row >= 0) {
        selectionModel()->setCurrentIndex(model_->index(row, rows_->currentColumn),
                                          QItemSelectionModel::NoUpdate);
    }
    viewport()->update();
}

bool CItemListCtrl::IsCellEditable(int row, int column) const {
    return row >= 0 && row < rows_->Count() && rows_->Row(row).IsEditable(column);
}

bool CItemListCtrl::EditCell(int row, int column) {
    if (row < 0 || row >= rows_->Count() || column >= kColumnCount) return false;
    if (columnWidth(column) < 5 || !IsCellEditable(row, column)) return false;
    QModelIndex index = model_->index(row, column);
    scrollTo(index);
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    edit(index, QAbstractItemView::AllEditTriggers, nullptr);
    return indexWidget(index) != nullptr || findChild<QLineEdit*>("101") != nullptr;
}

std::vector<int> CItemListCtrl::SelectedRows() const {
    std::vector<int> rows;
    for (const QModelIndex& i : selectionModel()->selectedRows()) rows.push_back(i.row());
    std::sort(rows.begin(), rows.end());
    return rows;
}

int CItemListCtrl::FocusedRow() const {
    QModelIndex current = currentIndex();
    return current.isValid() ? current.row() : -1;
}

void CItemListCtrl::SelectRow(int row) {
    if (row < 0 || row >= rows_->Count()) return;
    QModelIndex index = model_->index(row, rows_->currentColumn);
    selectionModel()->setCurrentIndex(
        index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    rows_->SetBand(row);
    emit bandChanged();
}

void CItemListCtrl::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    viewport()->update();
}

void CItemListCtrl::keyPressEvent(QKeyEvent* event) {
    const int last = kLastEditColumn;  // the header's column count - 2
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter: {
            int row = FocusedRow();
            int column = rows_->currentColumn;
            if (row >= 0 && column >= 1 && column <= last && IsCellEditable(row, column) &&
                EditCell(row, column)) {
                emit modified();
            }
            return;
        }
        case Qt::Key_Left:
        case Qt::Key_Right: {
            bool left = event->key() == Qt::Key_Left;
            int column = rows_->currentColumn + (left ? -1 : 1);
            if (left ? column <= 0 : column > last) {
                rows_->currentColumn = left ? 1 : last;
                return;
            }
            if (columnWidth(column) == 0) {
                // The nearest shown column that way (not below 2, not up to 24).
                int found = -1;
                for (int c = column; left ? c >= 2 : c < last; c += left ? -1 : 1) {
                    if (columnWidth(c) > 0) {
                        found = c;
                        break;
                    }
                }
                if (found < 0) return;
                column = found;
            }
            SetCurrentColumn(column);
            scrollTo(currentIndex());
            return;
        }
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Home:
        case Qt::Key_End: {
            QTableView::keyPressEvent(event);
            // Moving between rows keeps the current column.
            SetCurrentColumn(rows_->currentColumn);
            return;
        }
        default:
            QTableView::keyPressEvent(event);
    }
}

void CItemListCtrl::mousePressEvent(QMouseEvent* event) {
    QModelIndex index = indexAt(event->position().toPoint());
    QTableView::mousePressEvent(event);
    if (index.isValid() && index.column() >= kFirstEditColumn && index.column() <= kLastEditColumn) {
        SetCurrentColumn(index.column());
    }
}

void CItemListCtrl::mouseDoubleClickEvent(QMouseEvent* event) {
    QModelIndex index = indexAt(event->position().toPoint());
    if (!index.isValid()) return;
    if (layItemEditor && *layItemEditor == 1) {
        int column = index.column();
        if (column >= kFirstEditColumn && column <= kLastEditColumn &&
            IsCellEditable(index.row(), column) && EditCell(index.row(), column)) {
            emit modified();
            SetCurrentColumn(column);
        }
    } else {
        emit templateRequested(index.row());
    }
}

// ---- cell editor ----

CCellEdit::CCellEdit(QWidget* parent) : QLineEdit(parent) { setObjectName("101"); }

bool CCellEdit::event(QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() & Qt::ControlModifier || key->key() == Qt::Key_Return ||
            key->key() == Qt::Key_Enter || key->key() == Qt::Key_Delete ||
            key->key() == Qt::Key_Escape) {
            event->accept();
            return true;
        }
    }
    return QLineEdit::event(event);
}

// ---- delegate ----

CItemDelegate::CItemDelegate(CItemListCtrl* grid) : QStyledItemDelegate(grid), grid_(grid) {}

namespace {
// Where a cell's text is painted: the cell moved in by the inset (twice a
// space) on both sides; the row number by half the inset on the left and
// the inset less 3 on the right.
QRect TextRect(const QRect& cell, int column, const QFontMetrics& fm) {
    const int inset = 2 * fm.horizontalAdvance(' ');
    return column == 0 ? cell.adjusted(inset / 2, 0, -(inset - 3), 0)
                       : cell.adjusted(inset, 0, -inset, 0);
}
}  // namespace

QString CItemDelegate::ShownText(const QStyleOptionViewItem& option, const QModelIndex& index) {
    const QString text = index.data(Qt::DisplayRole).toString();
    // The row number is never shortened: its column is as wide as the
    // highest number needs.
    if (index.column() == 0) return text;
    const QRect room = TextRect(option.rect, index.column(), option.fontMetrics);
    return option.fontMetrics.elidedText(text, Qt::ElideRight, room.width());
}

void CItemDelegate::paint(QPainter* p, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const {
    const QPalette& pal = option.palette;
    bool highlighted = option.state & QStyle::State_Selected;
    QRect r = option.rect;
    p->save();
    p->setClipRect(r);
    if (highlighted) {
        p->fillRect(r, pal.color(QPalette::Highlight));
        p->setPen(pal.color(QPalette::HighlightedText));
    } else {
        p->fillRect(r, index.column() == 0 ? pal.color(QPalette::Button) : grid_->CellColour());
        p->setPen(pal.color(QPalette::Text));
    }
    const QString shown = ShownText(option, index);
    if (!shown.isEmpty()) {
        int align = index.data(Qt::TextAlignmentRole).toInt();
        p->drawText(TextRect(r, index.column(), option.fontMetrics),
                    align | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip, shown);
    }
    // The focus frame around the current cell of the focused row.
    if (index.row() == grid_->FocusedRow() && index.column() == grid_->CurrentColumn()) {
        QPen pen(highlighted ? pal.color(QPalette::HighlightedText) : pal.color(QPalette::Text));
        pen.setStyle(Qt::DotLine);
        p->setPen(pen);
        p->drawRect(r.adjusted(0, 0, -2, -2));
    }
    p->restore();
}

// A text cut to fit its cell has the whole text as its tip.
bool CItemDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                              const QStyleOptionViewItem& option, const QModelIndex& index) {
    if (event->type() != QEvent::ToolTip || !index.isValid()) {
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    }
    const QString text = index.data(Qt::DisplayRole).toString();
    if (!text.isEmpty() && ShownText(option, index) != text) {
        QToolTip::showText(event->globalPos(), text, view, view->visualRect(index));
    } else {
        QToolTip::hideText();
        event->ignore();
    }
    return true;
}

QWidget* CItemDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                     const QModelIndex& index) const {
    auto* edit = new CCellEdit(parent);
    edit->setFrame(true);
    int max = ColumnDefs()[index.column()].maxLength;
    plat::set_byte_limit(edit, max);
    edit->setAlignment(ColumnDefs()[index.column()].right ? Qt::AlignRight : Qt::AlignLeft);
    return edit;
}

void CItemDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    auto* edit = static_cast<QLineEdit*>(editor);
    edit->setText(index.data(Qt::EditRole).toString());
    edit->selectAll();
}

void CItemDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                 const QModelIndex& index) const {
    auto* edit = static_cast<QLineEdit*>(editor);
    model->setData(index, TagCellText(index.column(), edit->text()), Qt::EditRole);
}

void CItemDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                         const QModelIndex&) const {
    // The editor grows with its text, up to the grid's width.
    auto* edit = static_cast<QLineEdit*>(editor);
    QRect r = option.rect;
    int needed = edit->fontMetrics().horizontalAdvance(edit->text()) + 10;
    int width = std::min(std::max(r.width(), needed), grid_->viewport()->width() - 2 - r.left());
    editor->setGeometry(QRect(r.left(), r.top(), std::max(width, 8),
                              std::max(r.height(), edit->sizeHint().height())));
}

}  // namespace hvl
