// The panes beside the record grid: ClRecView (left of the grid) shows the
// record numbers and status words of the shown records, or in record format
// the level, name, picture and position of the shown items; ClLabelView
// (above the grid) shows the shown items' headings, or "Data" in record
// format. Both draw exactly what the grid shows (the document's shown
// ranges), take no input and offer the grid's pop-up menus.
#pragma once

#include <QWidget>
#include <string>

#include "editor/document.h"

namespace editor {

// The status word and cell kind of a record status: "Delete" grey first,
// then " Add  " and "Insert" dark red, "Update" blue; an unknown status
// " Error " red; six blanks for none.
struct RecordStatusText {
    std::string text;
    int kind = 0;
};
RecordStatusText StatusText(int status);

// The offset column of an item row: its 1-based byte position right-aligned
// in six places, a blank for the relative number of a relative file.
std::string ItemOffsetText(const ClLabel& label, bool relativeFile);

class ClRecView : public QWidget {
    Q_OBJECT
  public:
    // grid: the grid pane; when it has no width this pane decides the last
    // shown record (or item) from its own height.
    ClRecView(CMainDoc& doc, const QWidget* grid, QWidget* parent = nullptr);

  signals:
    void command(int id);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

  private:
    void PaintTable(class QPainter& p);
    void PaintRecord(class QPainter& p);
    CMainDoc& doc_;
    const QWidget* grid_;
};

class ClLabelView : public QWidget {
    Q_OBJECT
  public:
    explicit ClLabelView(CMainDoc& doc, QWidget* parent = nullptr);
    // The View > Screen Format checks "&Description" (32801) and "&Offset"
    // (32788): a second and third heading line.
    void SetShowDescription(bool on) { description_ = on; }
    void SetShowOffset(bool on) { offset_ = on; }

  signals:
    void command(int id);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

  private:
    CMainDoc& doc_;
    bool description_ = false, offset_ = false;
};

}  // namespace editor
