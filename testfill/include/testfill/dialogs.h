// The rule dialogs of the test-data library. Every control carries its
// numeric id as object name, the dialogs theirs ("8012", ...).
//
// Each dialog is built by its constructor; Initialize() runs the start-up
// work (reading the control file, filling lists) and returns false when the
// dialog ends at once (its message shown); DoModal() initialises, runs the
// dialog and returns 1 for OK and 2 for Cancel.
#pragma once

#include <string>
#include <vector>

#include <QDialog>

#include "testfill/context.h"
#include "testfill/generate.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace testfill {

class ClLWListCtrl;

// Runs a dialog's Initialize and exec: 1 OK, 2 Cancel.
template <class Dialog>
int run_modal(Dialog& d) {
    if (!d.Initialize()) return 2;
    return d.exec() == QDialog::Accepted ? 1 : 2;
}

// Select Item (8003): picks one item of a generation context by name.
class ClLWSelectItemDlg : public QDialog {
  public:
    ClLWSelectItemDlg(QWidget* parent, ClColMain& context);
    bool Initialize();
    int DoModal() { return run_modal(*this); }
    // The 0-based position of the chosen item (-1: none).
    int GetSelectedIndex() const { return selected_; }

    int system_kind = 1;
    std::string name;  // preset before, the chosen name after OK

    void OnOK();

  private:
    void on_row(int row);

    ClColMain& context_;
    int selected_ = -1;
    bool initialising_ = true;
    QLabel* label_ = nullptr;
    QLineEdit* name_edit_ = nullptr;
    QGroupBox* group_ = nullptr;
    ClLWListCtrl* list_ = nullptr;
};

// Select Format Example (8005): the built-in and the user's own format
// examples; the user's are kept in the registry (examples.h).
class ClLWFormatExampleDlg : public QDialog {
  public:
    ClLWFormatExampleDlg(QWidget* parent, ClColMain& context);
    bool Initialize();
    int DoModal() { return run_modal(*this); }

    std::string format;  // preset before, the chosen text after OK

    void OnAdd();
    void OnDelete();
    void OnOK();
    void OnCancel();

  private:
    void update_buttons();
    void reject() override { OnCancel(); }

    ClColMain& context_;
    bool changed_ = false;
    QLineEdit* format_edit_ = nullptr;
    QListWidget* list_ = nullptr;
    QPushButton* add_ = nullptr;
    QPushButton* delete_ = nullptr;
};

}  // namespace testfill
