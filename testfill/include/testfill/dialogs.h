// The rule dialogs of the test-data library. Every control carries its
// numeric id as object name, the dialogs theirs ("8012", ...).
//
// Each dialog is built by its constructor; Initialize() runs the start-up
// work (reading the control file, filling lists) and returns false when the
// dialog ends at once (its message shown); DoModal() initialises, runs the
// dialog and returns 1 for OK and 2 for Cancel.
#pragma once

#include <QDialog>
#include <cstdint>
#include <string>
#include <vector>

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
int RunModal(Dialog& d) {
    if (!d.Initialize()) return 2;
    return d.exec() == QDialog::Accepted ? 1 : 2;
}

// Select Item (8003): picks one item of a generation context by name.
class ClLWSelectItemDlg : public QDialog {
  public:
    ClLWSelectItemDlg(QWidget* parent, ClColMain& context);
    bool Initialize();
    int DoModal() { return RunModal(*this); }
    // The 0-based position of the chosen item (-1: none).
    int GetSelectedIndex() const { return selected_; }

    int system_kind = 1;
    std::string name;  // preset before, the chosen name after OK

    void OnOK();

  private:
    void OnRow(int row);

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
    int DoModal() { return RunModal(*this); }

    std::string format;  // preset before, the chosen text after OK

    void OnAdd();
    void OnDelete();
    void OnOK();
    void OnCancel();

  private:
    void UpdateButtons();
    void reject() override { OnCancel(); }

    ClColMain& context_;
    bool changed_ = false;
    QLineEdit* format_edit_ = nullptr;
    QListWidget* list_ = nullptr;
    QPushButton* add_ = nullptr;
    QPushButton* delete_ = nullptr;
};

// A number with "," before every group of three digits from the right.
std::string WithThousands(std::int64_t value);

class SpinButtons;

// Data Generation (8012): the rules of every item of a record format, the
// repeat levels, and at OK the checks of the whole set, the save of the
// format-information file and (call mode 1) the generation.
class ClLWDataGenDlg : public QDialog {
  public:
    explicit ClLWDataGenDlg(QWidget* parent);
    bool Initialize();
    int DoModal() { return RunModal(*this); }

    ClColMain context;
    ClGenerateDataFile generator;
    unsigned quotation_option = 0;  // 1: no quotation mark, fixed

    int current_row() const { return current_; }
    ClLWListCtrl* list() const { return list_; }
    void RefreshRow(int row);
    // Makes row the selected, focused and visible row of the list.
    void SelectRow(int row);
    void UpdateRecordCount();
    // Puts the eight columns into the list, headed "Item" (system kind 1) or
    // "Column"; 1, or 0 when the list does not take them.
    int LWListCtrlColumnInit(int system_kind);

    void OnSelect(int row);
    void OnDelete();
    void OnSetup();
    void OnRepeats();
    void OnUpdate();
    void OnOK();
    void OnCancel();

  private:
    void reject() override { OnCancel(); }
    void SetRepeatControls(bool group, bool fields, bool check);
    // Shows the dialog's repeat level and count in their edits.
    void ShowRepeatValues(int level, int count);
    void ClearRepeat(ClLWCol& entry);
    // Reads a repeat edit as a number 0..2147483647; false after the
    // standard number message (the edit then has the focus).
    bool ReadRepeatValue(QLineEdit* edit, int* value);

    int current_ = -1;
    int highest_level_ = 0;
    int count_only_ = 0;
    ClLWListCtrl* list_ = nullptr;
    QPushButton* setup_ = nullptr;
    QPushButton* delete_ = nullptr;
    QGroupBox* repeat_group_ = nullptr;
    QCheckBox* repeats_ = nullptr;
    QLabel* level_label_ = nullptr;
    QLineEdit* level_ = nullptr;
    SpinButtons* level_spin_ = nullptr;
    QLabel* count_label_ = nullptr;
    QLineEdit* count_ = nullptr;
    SpinButtons* count_spin_ = nullptr;
    QPushButton* update_ = nullptr;
    QComboBox* quotation_ = nullptr;
    QLabel* quotation_label_ = nullptr;
    QCheckBox* count_only_box_ = nullptr;
    QLineEdit* record_count_ = nullptr;
    QLineEdit* file_size_ = nullptr;
};

// Setup Format (8011): the rule of one item at a time, stepping through the
// items of its parent, the Data Generation dialog.
class ClLWSetupFormatDlg : public QDialog {
  public:
    explicit ClLWSetupFormatDlg(ClLWDataGenDlg* parent);
    bool Initialize();
    int DoModal() { return RunModal(*this); }

    void ShowCurrentItem();
    void UpdateControlStates();
    bool IsChanged();
    // Stores the entered rule in the current item: 0, or -1 after a message.
    int Apply();
    // The enumeration file chosen (what Select File does after its dialog).
    void SetEnumerationFile(const std::string& path);

    void OnTypeChosen(int index);
    void OnCustom();
    void OnSelectFile();
    void OnBrowse();
    void OnExample();
    void OnDelete();
    void OnPrevious() { Step(-1); }
    void OnNext() { Step(1); }
    void OnOK();
    void OnCancel();

  private:
    void reject() override { OnCancel(); }
    void Step(int direction);
    ClLWCol& item();
    int end_behaviour() const;
    void set_end_behaviour(int value);

    ClLWDataGenDlg* parent_;
    ClColMain& context_;
    std::string enum_path_;
    QLineEdit* name_ = nullptr;
    QLineEdit* desc_ = nullptr;
    QComboBox* type_ = nullptr;
    QLabel* file_label_ = nullptr;
    QLineEdit* file_ = nullptr;
    QPushButton* select_file_ = nullptr;
    QPushButton* browse_ = nullptr;
    QLabel* reference_label_ = nullptr;
    QComboBox* reference_ = nullptr;
    QLabel* format_label_ = nullptr;
    QLineEdit* format_ = nullptr;
    QCheckBox* custom_ = nullptr;
    QPushButton* example_ = nullptr;
    QLabel* start_label_ = nullptr;
    QLineEdit* start_ = nullptr;
    QLabel* end_label_ = nullptr;
    QLineEdit* end_ = nullptr;
    QLabel* increment_label_ = nullptr;
    QLineEdit* increment_ = nullptr;
    SpinButtons* spin_ = nullptr;
    QGroupBox* end_group_ = nullptr;
    QRadioButton* initialize_ = nullptr;
    QRadioButton* repeat_ = nullptr;
    QPushButton* delete_ = nullptr;
    QPushButton* setup_ = nullptr;
    QPushButton* previous_ = nullptr;
    QPushButton* next_ = nullptr;
    QGroupBox* item_group_ = nullptr;
    QLabel* item_label_ = nullptr;
};

// Item value update by Generation (8002): a new rule (initial value or a
// format) for one item chosen by name; at OK the rule and the user's format
// examples are saved (call mode 1: the data generated too).
class ClLWReplaceDataDlg : public QDialog {
  public:
    explicit ClLWReplaceDataDlg(QWidget* parent);
    bool Initialize();
    int DoModal() { return RunModal(*this); }

    ClColMain context;
    ClGenerateDataFile generator;

    // The position (0-based) of the item of that exact name, after the
    // -42 or -43 message when there is none; -1 then. The item shown (by
    // the start or Browse) when the name field still holds its name, else
    // the first item of that name.
    int CheckName();
    void OnBrowse();
    void OnTypeChanged(int index);
    void OnCustom();
    void OnAdd();
    void OnDelete();
    void OnOK();

  private:
    void ShowItem(int index);
    void SetFormatControls(bool format, bool values);

    int found_ = -1;
    int shown_ = -1;  // the item the name field and attribute label show
    int custom_value_ = 0;
    QLabel* name_label_ = nullptr;
    QLineEdit* name_ = nullptr;
    QLabel* attribute_ = nullptr;
    QComboBox* type_ = nullptr;
    QCheckBox* custom_ = nullptr;
    QLabel* format_label_ = nullptr;
    QLineEdit* format_ = nullptr;
    QPushButton* add_ = nullptr;
    QPushButton* delete_ = nullptr;
    QLabel* examples_label_ = nullptr;
    QListWidget* examples_ = nullptr;
    QLabel* start_label_ = nullptr;
    QLineEdit* start_ = nullptr;
    QLabel* end_label_ = nullptr;
    QLineEdit* end_ = nullptr;
    QLabel* increment_label_ = nullptr;
    QLineEdit* increment_ = nullptr;
    QRadioButton* initialize_ = nullptr;
    QRadioButton* repeat_ = nullptr;
};

}  // namespace testfill
