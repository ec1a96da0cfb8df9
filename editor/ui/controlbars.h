// The control bars of the record editor's main window, each a tool bar whose
// controls carry their numeric ids as object names:
//   ClInputBar    300: item name 301, value field 302 (table format)
//   ClRecBar      320: status 321, "Record Length : " 322, record length
//                      323, record number 324
//   ClInputHexBar 340: "Hexadecimal Edit:" 341, hexadecimal field 342,
//                      position text 343, "position:" 344, position field
//                      345, byte order 346
// The grid hands them the current item and record (dataview.h); the value
// field and the hexadecimal field are the value editors of valueeditors.h.
#pragma once

#include <QLineEdit>
#include <QToolBar>
#include <string>

#include "editor/document.h"
#include "valueeditors.h"

class QLabel;

namespace editor {

class ClDataView;
class ClRecBar;

// The bars' font: "MS Sans Serif" of height -11 as stored, at the widget an
// available sans font of that pixel height.
FontDesc BarLogFont();

// The least width at which a bar shows all of its controls whole (its slots
// at their least widths); a bar without a body of slots: its own least width.
int LeastBarWidth(const QToolBar* bar);

// Checks a record length n typed for the current record: n from 1 to the
// work file's record length, even for a UCS-2 line-sequential file, at
// least the minimum for an indexed file. 0 when it may stand; otherwise the
// message is shown (20034, or 42035 for the odd UCS-2 length) and 999 is
// returned.
int CheckTypedRecLength(CMainDoc& doc, int n);

// The record-length field (323): digits only; Tab or Enter commits the
// length into the current record, Esc puts the record's length back.
class ClRecLengthEdit : public ClKeyEdit {
    Q_OBJECT
  public:
    ClRecLengthEdit(CMainDoc& doc, ClRecBar* bar, QWidget* parent = nullptr);
    void SetGrid(ClDataView* grid) { grid_ = grid; }
    // 0 stored or nothing to store; 999 refused (message shown, the field
    // keeps its text, modified mark and the focus).
    int CommitLength();

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    CMainDoc& doc_;
    ClRecBar* bar_;
    ClDataView* grid_ = nullptr;
};

class ClInputBar : public QToolBar {
    Q_OBJECT
  public:
    ClInputBar(CMainDoc& doc, QWidget* parent = nullptr);
    void SetItemName(const std::string& text);
    void SetValue(const std::string& text, int recordNo, int itemNo);
    void SetBarFont();
    QLineEdit* ItemName() const { return itemName_; }
    ClInputValueEdit* Value() const { return value_; }

  private:
    QLineEdit* itemName_;
    ClInputValueEdit* value_;
};

class ClRecBar : public QToolBar {
    Q_OBJECT
  public:
    ClRecBar(CMainDoc& doc, int frameWidth, QWidget* parent = nullptr);
    // "Status : " and the word of the first of the bits 1, 2, 8, 4 present;
    // a status with none of them leaves the text.
    void SetStatus(int status);
    void SetRecLength(int n);
    // The typed length when the field was modified, else the last one set.
    int GetRecLength();
    void SetRecordCount(int total);
    void SetRecordNo(int n);
    void SetBarFont();
    ClRecLengthEdit* LengthField() const { return length_; }
    QString StatusText() const;
    QString RecordNumberText() const;

  private:
    void ShowRecordNumber();
    QLabel* status_;
    QLabel* lengthLabel_;
    ClRecLengthEdit* length_;
    QLabel* number_;
    int total_ = 0, current_ = 0, recLength_ = 0;
};

// The position field (345): a byte number to put the hexadecimal field's
// caret before.
class ClHexPosEdit : public ClKeyEdit {
    Q_OBJECT
  public:
    ClHexPosEdit(CMainDoc& doc, class ClInputHexBar* bar, QWidget* parent = nullptr);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    CMainDoc& doc_;
    ClInputHexBar* bar_;
};

class ClInputHexBar : public QToolBar {
    Q_OBJECT
  public:
    ClInputHexBar(CMainDoc& doc, QWidget* parent = nullptr);
    // The two fields go while the bar is whole: the focus a field leaves as it
    // goes may move to the other, which asks the bar for its field.
    ~ClInputHexBar() override;
    // The item the grid hands over: its file-form bytes, attribute letter,
    // record and item number (a different record or item resets the
    // field's modified mark first).
    void SetItem(const std::string& bytes, int attribute, int recordNo, int itemNo);
    // Shows the bytes handed over, unless the field holds an uncommitted
    // change.
    void ShowBytes();
    void SetReadOnly();
    void Clear();
    void Enable();
    void SetBarFont();

    ClHexBarEdit* Field() const { return hex_; }
    ClHexPosEdit* PositionField() const { return position_; }
    QLabel* PositionText() const { return positionText_; }
    QLabel* ByteOrderText() const { return byteOrder_; }
    const std::string& Bytes() const { return bytes_; }
    int Attribute() const { return attribute_; }
    int RecordNo() const { return recordNo_; }
    int ItemNo() const { return itemNo_; }
    // A national item of a Unicode file shown in the other byte order.
    bool SwappedForDisplay() const;

  private:
    CMainDoc& doc_;
    ClHexBarEdit* hex_;
    ClHexPosEdit* position_;
    QLabel* positionText_;
    QLabel* byteOrder_;
    std::string bytes_;
    int attribute_ = 0, recordNo_ = 0, itemNo_ = 0;
};

}  // namespace editor
