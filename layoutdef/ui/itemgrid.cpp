#include "itemgrid.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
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
    // The last column follows the widths of the others.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int column) {
        if (column != kColumnCount - 1) FitLastColumn();
    });
    // Columns grow to show their texts whole as rows come and change.
    connect(model_, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int first, int last) { GrowToContent(first, last); });
    connect(model_, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& from, const QModelIndex& to) {
                GrowToContent(from.row(), to.row());
            });
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        int row = FocusedRow();
        if (row >= 0 && selectionModel()->isRowSelected(row, {})) {
            rows_->SetBand(row);
            emit bandChanged();
        }
    });
}

// The width at which the texts of rows first..last in column are painted
// whole: the widest text and the insets the rows are painted with (twice a
// space on each side), 0 when they are all empty.
int CItemListCtrl::ContentWidth(int column, int first, int last) const {
    const QFontMetrics fm = fontMetrics();
    int widest = 0;
    for (int r = std::max(0, first); r <= last && r < rows_->Count(); ++r) {
        const std::string& text = rows_->Row(r).Text(column);
        if (!text.empty()) widest = std::max(widest, fm.horizontalAdvance(plat::to_qstring(text)));
    }
    return widest == 0 ? 0 : widest + 4 * fm.horizontalAdvance(' ') + 2;
}

// The width at which the header paints the title of column whole.
int CItemListCtrl::TitleWidth(int column) const {
    const QHeaderView* header = horizontalHeader();
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    return header->fontMetrics().horizontalAdvance(QString(ColumnDefs()[column].title).trimmed()) +
           2 * margin + 2;
}

// The least width of a column, then as wide as its texts need. The
// extension columns are at least 26 wide, and every shown column shows its
// title whole.
int CItemListCtrl::ColumnWidthFor(int column, bool extended, int rightExtra) const {
    const ColumnDef& def = ColumnDefs()[column];
    int title = fontMetrics().horizontalAdvance(QString(def.title));
    int least;
    if (column == 25) {
        return 0;
    } else if (column == 10 || column == 17 || column >= 18) {
        least = extended ? std::max(26, TitleWidth(column)) : 0;
    } else if (column == 0) {
        least = title + 20;
    } else if (column == 3) {
        least = title + 100;
    } else if (def.right) {
        least = title + rightExtra;
    } else {
        least = title + 13;  // columns 4, 5, 11, 12
    }
    if (least == 0) return 0;  // not shown in this display
    least = std::max(least, TitleWidth(column));
    return std::max(least, ContentWidth(column, 0, rows_->Count() - 1));
}

void CItemListCtrl::GrowToContent(int first, int last) {
    for (int c = 0; c < kColumnCount - 1; ++c) {
        if (columnWidth(c) == 0) continue;  // not shown in this display
        const int needed = ContentWidth(c, first, last);
        if (needed > columnWidth(c)) setColumnWidth(c, needed);
    }
}

void CItemListCtrl::InsertColumns(bool extended) {
    for (int c = 0; c < kColumnCount - 1; ++c) setColumnWidth(c, ColumnWidthFor(c, extended, 14));
    FitLastColumn();
}

void CItemListCtrl::ApplyExtendedDisplay(bool extended) {
    for (int c : {10, 17, 18, 19, 20, 21, 22, 23, 24}) {
        setColumnWidth(c, ColumnWidthFor(c, extended, 14));
    }
    FitLastColumn();
}

void CItemListCtrl::ResetColumnWidths(bool extended) {
    for (int c = 0; c < kColumnCount - 1; ++c) setColumnWidth(c, ColumnWidthFor(c, extended, 12));
    FitLastColumn();
}

void CItemListCtrl::FitLastColumn() {
    int others = 0;
    for (int c = 0; c < kColumnCount - 1; ++c) others += columnWidth(c);
    setColumnWidth(kColumnCount - 1, std::max(0, viewport()->width() - others));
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

void CItemDelegate::paint(QPainter* p, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const {
    const QPalette& pal = option.palette;
    bool highlighted = option.state & QStyle::State_Selected;
    QRect r = option.rect;
    int inset = 2 * option.fontMetrics.horizontalAdvance(' ');
    p->save();
    if (highlighted) {
        p->fillRect(r, pal.color(QPalette::Highlight));
        p->setPen(pal.color(QPalette::HighlightedText));
    } else {
        p->fillRect(r, index.column() == 0 ? pal.color(QPalette::Button) : grid_->CellColour());
        p->setPen(pal.color(QPalette::Text));
    }
    QString text = index.data(Qt::DisplayRole).toString();
    if (!text.isEmpty()) {
        QRect textRect = index.column() == 0 ? r.adjusted(inset / 2, 0, -(inset - 3), 0)
                                             : r.adjusted(inset, 0, -inset, 0);
        int align = index.data(Qt::TextAlignmentRole).toInt();
        QString shown = option.fontMetrics.elidedText(text, Qt::ElideRight, textRect.width());
        p->drawText(textRect, align | Qt::AlignVCenter | Qt::TextSingleLine, shown);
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
