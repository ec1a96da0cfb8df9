// Controls the editor's dialogs use: the hexadecimal text field of the
// Hexadecimal Edit dialog (ClHexEdit, control 1121, with the caret position
// in the dialog's static 1312), the item list of the Select Item dialog
// (ClItemListCtrl: whole-row selection, texts shortened with "..." to fit
// their columns, never inside a double-byte character), and the number
// fields, range check and buttons of the record dialogs.
#pragma once

#include <QElapsedTimer>
#include <QLineEdit>
#include <QSpinBox>
#include <QTreeWidget>
#include <functional>
#include <string>
#include <string_view>

#include "recaccess/datafile_context.h"
#include "select/shorttext.h"

class QDialog;
class QGridLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace editor {

// A push button of a dialog, named by its control id.
QPushButton* DialogButton(QWidget* parent, const char* text, int id);

// OK (1, the default button), Cancel (2) and, with help, Help (-7866) along
// the bottom of layout; OK accepts the dialog, Cancel rejects it.
void AddDialogButtons(QDialog* dialog, QVBoxLayout* layout, bool help);

// How a number field of AddNumberEdit behaves.
enum NumberEditOption : unsigned {
    kNumberDigitsOnly = 1,    // the edit takes digits only
    kNumberTracksTyping = 2,  // what the user types becomes the up-down's value
    kNumberAccelerated = 4,   // the up-down's step grows while it is held (UpDownIncrement)
};

// The step of an accelerated up-down control after an arrow was held for
// held milliseconds: 1 until 2 seconds, then 5, after 3 seconds 10, after 4
// seconds 20, from 5 seconds on 50.
int UpDownIncrement(qint64 held);

// A spin box whose arrows, with the schedule on, step by UpDownIncrement of
// the time the arrow has been held (Qt's own acceleration only shortens the
// repeat and keeps the step at one, so it stays off).
class ClUpDown : public QSpinBox {
  public:
    using QSpinBox::QSpinBox;
    void SetAccelerated(bool on) { accelerated_ = on; }
    bool IsAccelerated() const { return accelerated_; }

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void stepBy(int steps) override;

  private:
    bool accelerated_ = false;
    QElapsedTimer held_;
};

// The control ids of a number field; a label id of 0 leaves the label unnamed.
struct NumberEditIds {
    int label;
    int edit;
    int updown;
};

// A number field in row of grid: label, edit and an up-down control (range 0
// to maximum) whose value it writes into the edit. Returns the edit; updown
// (when given) receives the up-down control.
QLineEdit* AddNumberEdit(QWidget* parent, QGridLayout* grid, int row, const char* label,
                         NumberEditIds ids, int maximum, unsigned options,
                         QSpinBox** updown = nullptr);

// The reading of an unsigned dialog field: true with *value when the field
// holds digits only, at least one, for a number no larger than maximum;
// otherwise "Please enter an unsigned integer." is shown with owner as
// parent, the field gets the focus with its text selected, and the result
// is false (an emptied field is not read as 0).
bool ReadUnsignedField(QWidget* owner, QLineEdit* edit, unsigned long long maximum,
                       unsigned long long* value);

// The range check of a dialog field: true when value lies in [low, high];
// otherwise "Please enter an integer between low and high." is shown with
// owner as parent, the field gets the focus with its text selected, and the
// result is false.
bool FieldInRange(QWidget* owner, QLineEdit* edit, long long value, long long low, long long high);

class ClHexEdit : public QLineEdit {
    Q_OBJECT
  public:
    // caret: the dialog's static 1312; ctx: the context whose message text
    // receives 46001 (may be null).
    ClHexEdit(QWidget* parent, QLabel* caret, tagDATAFILE_INF* ctx);
    // 2 x the number of bytes edited; also the field's length limit.
    void SetMaximum(int maximum);
    // Fills the field; the text becomes the saved text.
    void SetHexText(const QString& text);
    QString SavedText() const { return saved_; }

  protected:
    void focusInEvent(QFocusEvent* event) override;

  private:
    void ShowCaretPosition();
    void CheckHex(const QString& text);

    QLabel* caret_;
    tagDATAFILE_INF* ctx_;
    int maximum_ = 0;
    QString saved_;
    bool restoring_ = false;
};

class ClItemListCtrl : public QTreeWidget {
    Q_OBJECT
  public:
    explicit ClItemListCtrl(QWidget* parent = nullptr);
    // Appends a row of CP932 texts (one per column).
    void AddRow(const std::string& item, const std::string& description);
    // The CP932 text of a cell.
    std::string CellText(int row, int column) const;
};

}  // namespace editor
