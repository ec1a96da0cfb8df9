// Controls the editor's dialogs use: the hexadecimal text field of the
// Hexadecimal Edit dialog (ClHexEdit, control 1121, with the caret position
// in the dialog's static 1312), the item list of the Select Item dialog
// (ClItemListCtrl: whole-row selection, texts shortened with "..." to fit
// their columns, never inside a double-byte character), and the number
// fields, range check and buttons of the record dialogs.
#pragma once

#include <QLineEdit>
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
class QSpinBox;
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
    kNumberAccelerated = 4,   // the up-down speeds up while it is held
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
