// The item grid: a table view over the rows of a CItemRows, painted by the
// program (13-pixel rows, grey grid lines, a focus frame on the current cell)
// and edited cell by cell through a small line editor (object name "101").
#pragma once

#include <QAbstractTableModel>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QTableView>
#include <vector>

#include "itemrows.h"

namespace hvl {

// One column definition of the view: title, right-aligned, maximum edit
// length. A column's width follows from its title (CItemListCtrl's column
// rules); every title is also the header's tip.
struct ColumnDef {
    const char* title;
    bool right;
    int maxLength;  // 0: no editing limit
};
const std::vector<ColumnDef>& ColumnDefs();

class CItemGridModel : public QAbstractTableModel, public RowsObserver {
    Q_OBJECT
  public:
    explicit CItemGridModel(CItemRows* rows, QObject* parent = nullptr);
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    void RowsAboutToBeInserted(int first, int count) override;
    void RowsInserted() override;
    void RowsAboutToBeRemoved(int first, int count) override;
    void RowsRemoved() override;
    void RowsChanged(int first, int last) override;

  private:
    CItemRows* rows_;
};

class CItemListCtrl : public QTableView {
    Q_OBJECT
  public:
    CItemListCtrl(CItemRows* rows, QWidget* parent = nullptr);

    CItemRows& Rows() { return *rows_; }
    int CurrentColumn() const { return rows_->currentColumn; }
    void SetCurrentColumn(int column);

    void InsertColumns(bool extended);
    void ApplyExtendedDisplay(bool extended);
    void ResetColumnWidths(bool extended);
    // Opens the cell editor; false when the row or column cannot be edited.
    bool EditCell(int row, int column);
    bool IsCellEditable(int row, int column) const;
    // The selected rows in ascending order, the focused row (-1 when none).
    std::vector<int> SelectedRows() const;
    int FocusedRow() const;
    // Selects one row, focuses it and makes it current.
    void SelectRow(int row);
    // The double-click action: 1 edits in the sheet, else the template.
    int* layItemEditor = nullptr;
    int TotalColumnWidth() const;
    // When the viewport is wider than all columns together, the last, empty
    // column is widened by the difference (as the grid's size changes); it
    // never narrows here.
    void FitLastColumn();
    // The colour of a row's cells that are not highlighted.
    QColor CellColour() const { return cellColour_; }

  signals:
    void modified();
    void templateRequested(int row);
    void bandChanged();

  protected:
    bool viewportEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

  private:
    int ColumnWidthFor(int column, bool extended, int rightExtra) const;
    int RowNumberWidth() const;
    CItemRows* rows_;
    CItemGridModel* model_;
    QColor cellColour_;
};

// The cell editor. While it is open, Enter, Delete, Escape and every Ctrl
// combination belong to it, so no menu accelerator (Ctrl+D deletes lines)
// acts on the grid under the editor.
class CCellEdit : public QLineEdit {
    Q_OBJECT
  public:
    explicit CCellEdit(QWidget* parent);

  protected:
    bool event(QEvent* event) override;
};

// Paints the rows and makes the cell editor.
class CItemDelegate : public QStyledItemDelegate {
    Q_OBJECT
  public:
    explicit CItemDelegate(CItemListCtrl* grid);
    void paint(QPainter* p, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;
    // The text a cell shows: cut with an ellipsis when wider than its room.
    static QString ShownText(const QStyleOptionViewItem& option, const QModelIndex& index);

  private:
    CItemListCtrl* grid_;
};

// The TAG column accepts only "E", "A" and "N"; any other text becomes empty.
QString TagCellText(int column, const QString& text);

}  // namespace hvl
