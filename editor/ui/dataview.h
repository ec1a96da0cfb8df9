// The record grid: the view that shows the records of the open data file in
// table format (one row per record, one column per shown item) or record
// format (the current record, one row per item). Its geometry comes from
// gridgeometry.h; the state lives in the document, the view only draws it.
//
// Children by object name: the record editor "2000" (record format) and the
// cell editor "3000" (table format). Text reaches them and the painter only
// through the platform's CP932 conversion.
#pragma once

#include <QAbstractScrollArea>
#include <QFont>
#include <string>

#include "editor/document.h"
#include "gridgeometry.h"
#include "gridnavigation.h"

class QPainter;
class QPlainTextEdit;
class QMenu;

namespace editor {

// The display font at the widget: the stored font's pixel height in an
// available sans font.
QFont MakeQFont(const FontDesc& font);

// Text measured in the widget's fonts, for the document.
class QtTextMetrics : public TextMetrics {
  public:
    Size Measure(const FontDesc& font, const std::string& text) const override;
};

// The grid's metrics over the document's labels.
class DocumentGridMetrics : public GridMetrics {
  public:
    DocumentGridMetrics(const CMainDoc& doc, int verticalBar, int horizontalBar)
        : doc_(doc), vbar_(verticalBar), hbar_(horizontalBar) {}
    int LineHeight() const override { return doc_.GetLineHeight(); }
    int ItemCount() const override { return doc_.labels.Count(); }
    int ColumnWidth(int n) const override { return doc_.GetItemColumnWidth(n); }
    int VerticalBarWidth() const override { return vbar_; }
    int HorizontalBarHeight() const override { return hbar_; }

  private:
    const CMainDoc& doc_;
    int vbar_, hbar_;
};

// Cell states: 1 the current cell (raised), 2 any other (sunken).
enum CellState { kCellCurrent = 1, kCellOther = 2 };

// One cell: a 2-pixel border by state, a silver face and the text (CP932
// bytes) in the colour of kind, vertically centred on one line.
void DrawCell(QPainter& p, int state, int kind, int x, int y, int w, int h, const std::string& text,
              Qt::Alignment align = Qt::AlignLeft);

// Pops up the grid's menu for the view mode (132 table, 134 record format;
// none without a data file) at globalPos; the chosen command goes out
// through pane's signal command(int).
void PopUpGridMenu(QWidget* pane, const CMainDoc& doc, const QPoint& globalPos);

class ClDataView : public QAbstractScrollArea {
    Q_OBJECT
  public:
    explicit ClDataView(CMainDoc& doc, QWidget* parent = nullptr);

    // Lays the view out afresh when the document asks for it (its
    // layout-pending flag) and redraws.
    void OnUpdate();
    // The table-format layout: brings the current record and item into
    // view, moves the memory windows and sets both scroll bars.
    void ShowFoundPosition();

    QPlainTextEdit* RecordEditor() const { return recordEditor_; }
    QPlainTextEdit* CellEditor() const { return cellEditor_; }

    // The scroll codes of the bars (track: the thumb's position in pixels).
    void OnVScroll(ScrollCode code, int track = 0);
    void OnHScroll(ScrollCode code, int track = 0);

    // The commands of the pop-up menus 132 (table) and 134 (record format).
    static QMenu* MakeContextMenu(int menu, QWidget* parent);

  signals:
    // The shown records moved (the record header pane follows).
    void shownRecordsChanged();
    // The shown items moved (the item header pane follows).
    void shownItemsChanged();
    // The current cell changed (the input bar shows it).
    void currentCellChanged();
    // A command of the pop-up menu (its menu id) for the main frame.
    void command(int id);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

  private:
    // Width of a value in record format: 0 for a group or excluded item.
    int ValueWidth(const ClLabel& label) const;
    void LayOutRecordRows();
    void PaintTable(QPainter& p);
    void PaintRecord(QPainter& p);
    void DrawClippedCell(QPainter& p, int state, int kind, int x, int y, int w,
                         const std::string& text);
    void SetBar(class QScrollBar* bar, const GridScroll& s);
    TableGrid Grid() const;
    void StoreShown(const TableGrid& g);
    void ApplyHeld(const HeldStep& step);
    void ReloadWithCellWindow(int first, int last);
    void OnBarAction(QScrollBar* bar, int action);
    int RowsPerPage() const;
    void MoveCurrent(int record, int item);

    int key_ = 0;

    CMainDoc& doc_;
    QPlainTextEdit* recordEditor_ = nullptr;
    QPlainTextEdit* cellEditor_ = nullptr;
    bool layingOut_ = false;
};

}  // namespace editor
