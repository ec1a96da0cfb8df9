// The edit controls a value is typed into. Each handles its own keys,
// shows the caret column in status pane 5 and commits what was typed: the
// text is converted to the item's file form and back, stored in the
// record's cell and, in table format, written into the work file at once.
//   ClInputValueEdit  the input bar's value field (302), table format
//   ClInputEdit       the record editor (2000), record format
//   ClGridEdit        the cell editor (3000) over the current cell
//   ClHexBarEdit      the hexadecimal bar's field (342), both formats
// A refused value keeps the text, the modified mark and the focus.
#pragma once

#include <QLineEdit>
#include <string>

#include "editor/document.h"

namespace editor {

class ClDataView;
class ClInputHexBar;

inline constexpr const char kReady[] = "Ready";

// Makes a field writable on white or read-only on silver (192, 192, 192).
void SetFieldWritable(QLineEdit* field, bool writable);

// The text limit of an item's field: 32767 characters for a character item,
// else its display length.
int FieldLimit(const ClLabel& label);

// The bytes of a UCS-2 hexadecimal text exchanged per character: in every
// unit of four digits the two halves change places ("0041" <-> "4100").
void SwapHexUnits(std::string& hex);

// A line edit that takes Tab and Shift+Tab as keys of its own instead of
// passing the focus on (the bars' and the grid's fields).
class ClKeyEdit : public QLineEdit {
  public:
    using QLineEdit::QLineEdit;

  protected:
    bool event(QEvent* event) override;
};

// Base of the grid's and the input bar's editors: the grid they serve and
// the caret column "%d/%d" (caret + 1, display length) in pane 5.
class ClValueEdit : public ClKeyEdit {
    Q_OBJECT
  public:
    ClValueEdit(CMainDoc& doc, QWidget* parent);
    void SetGrid(ClDataView* grid) { grid_ = grid; }
    int DispLength() const { return dispLength_; }
    void SetDispLength(int n) { dispLength_ = n; }
    void ShowCaretColumn();

  protected:
    // A key of the table format's editors: Up and Down are dropped, others
    // edit as usual; then the caret column.
    void TypeKey(QKeyEvent* event);
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    CMainDoc& doc_;
    ClDataView* grid_ = nullptr;
    int dispLength_ = 0;
};

class ClInputValueEdit : public ClValueEdit {
    Q_OBJECT
  public:
    using ClValueEdit::ClValueEdit;
    int itemNo = 1, recordNo = 1;

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
};

class ClInputEdit : public ClValueEdit {
    Q_OBJECT
  public:
    using ClValueEdit::ClValueEdit;
    // 0 stored or nothing to store, else the message number already shown.
    int CommitValue();
    void MoveToItem(bool forward);
    // 1 when the editor may stop on the item (cell null: no cell to ask).
    int IsEditable(const ClLabel& label, const ClSellData* cell) const;
    void SetItemNo(int n) { itemNo_ = n; }
    int ItemNo() const { return itemNo_; }

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    void RevertText();
    int itemNo_ = 0;
};

class ClGridEdit : public ClValueEdit {
    Q_OBJECT
  public:
    using ClValueEdit::ClValueEdit;
    // 0 stored or nothing to store; non-zero refused.
    int CommitValue();
    // Closes the editor as Esc does, when it is shown.
    void Cancel();
    // Shown while its rectangle is not empty.
    bool IsShown() const { return isVisible() && width() > 0 && height() > 0; }
    int itemNo = 0, recordNo = 0;

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
};

class ClHexBarEdit : public ClKeyEdit {
    Q_OBJECT
  public:
    ClHexBarEdit(CMainDoc& doc, ClInputHexBar* bar, QWidget* parent);
    void SetGrid(ClDataView* grid) { grid_ = grid; }
    // 1 committed or nothing to commit; 0 refused (message in pane 4, the
    // focus back in the field).
    int CommitValue();
    // 1 when the focus may move into the bar, 0 when a pending value
    // elsewhere cannot be committed.
    int EnterHexBar();
    // Position text, position field and pane 5 from the caret.
    void ShowPosition();
    bool Modified() const { return modified_; }
    void SetModifiedMark(bool on) {
        modified_ = on;
        setModified(on);
    }
    int maxChars = 0;
    int entered = 0;
    int lastKey = 0;  // 1 Tab, 2 Enter, 3 Esc
    std::string savedText;

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

  private:
    void Leave();
    void SetValueFieldByRules();
    CMainDoc& doc_;
    ClInputHexBar* bar_;
    ClDataView* grid_ = nullptr;
    bool modified_ = false;
};

}  // namespace editor
