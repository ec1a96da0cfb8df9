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
#include <QPixmap>
#include <string>

#include "editor/document.h"
#include "gridgeometry.h"
#include "gridnavigation.h"
#include "valueeditors.h"

class QPainter;
class QMenu;

namespace editor {

class ClInputBar;
class ClRecBar;
class ClInputHexBar;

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
    // While a print preview holds the records' cells for its pages, the view
    // keeps showing the picture it had (on) until the preview ends (off).
    void FreezePicture(bool on);
    // The table-format layout: brings the current record and item into
    // view, moves the memory windows and sets both scroll bars.
    void ShowFoundPosition();

    ClInputEdit* RecordEditor() const { return recordEditor_; }
    ClGridEdit* CellEditor() const { return cellEditor_; }

    // The bars the grid fills (each may be null: not created).
    void SetBars(ClInputBar* input, ClRecBar* record, ClInputHexBar* hex);
    ClInputBar* InputBar() const { return inputBar_; }
    ClRecBar* RecBar() const { return recBar_; }
    ClInputHexBar* HexBar() const { return hexBar_; }

    // Editing. A value may be typed unless the file is open for viewing,
    // the record is deleted or the item is the relative-number item.
    bool CellEditable(const ClRecord* record, const ClLabel* label) const;
    // Opens the cell editor over the current cell: with a typed character
    // (counting as a change) or, for first 0, with the cell's text.
    void PlaceCellEditor(char first);
    // An arrow key in the cell editor: the grid moves as for the key and
    // the editor opens on the new cell.
    void MoveFromCellEditor(int key);
    // Stores the input bar's text into the current cell before a move: 0,
    // or the work file's code after a failed rewrite (the caller reports).
    int CommitInputBar(const std::string& text);
    // The input bar shows the current cell; the hexadecimal bar follows.
    void UpdateInputBar();
    // The hexadecimal bar shows the current item's file-form bytes.
    void UpdateCurrentItem();
    // Pane 5 := "1/" and the display length of the record editor's item.
    void ShowEditColumn();
    // Record format: the record editor onto item's row with its text.
    void PlaceRecordEditor(int item);

    // The storing steps of a value typed in table format: converted to the
    // file form and back, kept in the cell, the record rewritten in the
    // work file. convError: the message number of a refused value (shown in
    // the status bar; the cell keeps its value); writeError: a failed
    // rewrite's code (the record was read back).
    struct StoreResult {
        int convError = 0, writeError = 0, readBack = 0;
        bool backConversion = false;  // the refusal came converting back
        std::string text;             // the stored display text
    };
    StoreResult StoreTableValue(int recordNo, int itemNo, const std::string& text,
                                bool byLabelLength);

    // "Ready" in the status bar.
    void ShowReady();
    // The grid and the other panes redraw.
    void UpdateAllViews();
    // The focus leaves an editor for the grid.
    void FocusGrid();
    // The value column's width of an item in record format: 0 for a group or
    // an excluded item.
    int ValueWidth(const ClLabel& label) const;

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
    // A stored value or a closed editor: the other panes redraw.
    void viewsUpdated();
    // An editor is left: the main frame lays out its bars and puts the
    // focus where it belongs.
    void focusWanted();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

  private:
    QPixmap frozen_;
    void LayOutRecordRows();
    // The table-format key handling (arrows, Enter, F2, typed characters).
    bool OnKeyDown(int key, Qt::KeyboardModifiers modifiers);
    // Commits before a move: false when the cell editor refuses.
    bool CommitBeforeMove(ScrollCode code);
    // Record format: the editor writable or read-only by the current record.
    void SetRecordEditorState();
    void ChooseRecordEditorItem();
    void RecordFormatClick(const QPoint& at);
    bool HexFieldRefuses();
    // The first item from..to (either direction) that may hold the record
    // editor in the current record, or 0.
    int EditableItemBetween(int from, int to) const;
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

    CMainDoc& doc_;
    ClInputEdit* recordEditor_ = nullptr;
    ClGridEdit* cellEditor_ = nullptr;
    ClInputBar* inputBar_ = nullptr;
    ClRecBar* recBar_ = nullptr;
    ClInputHexBar* hexBar_ = nullptr;
    bool layingOut_ = false;
};

}  // namespace editor
