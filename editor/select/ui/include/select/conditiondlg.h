// The Set Conditions dialog (template 9008, "Set Conditions"): up to ten
// extraction conditions edited over copies of the context's condition
// buffers and written to the condition file on OK. The dialog is the
// condition file's owner (ClConditionFile): the Select Data File dialog
// opens and reads the file through it before running it and closes it at
// its end.
#pragma once

#include <QDialog>
#include <QFont>
#include <string>

#include "editor/document.h"
#include "select/conditionfile.h"

class QButtonGroup;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace editor {

class ClConditionDlg : public QDialog, public ClConditionFile {
    Q_OBJECT
  public:
    explicit ClConditionDlg(CMainDoc* doc, QWidget* parent = nullptr);
    // The frame's item-selection-changed flag: when set, OK writes the item
    // selection into the test-case file and clears it.
    int itemSelectionChanged = 0;

    // Runs the dialog; the context's header and conditions must be read.
    int exec() override;
    void accept() override;

    // The list line of condition index (the first one's link becomes AND).
    std::string MakeListText(int index);

  private:
    struct Edited {
        int link = 1, op = 0;
        std::string name, value;
        const ClLabel* label = nullptr;
    };
    void OnInitDialog();
    void OnSelchangeConditionList();
    void OnAdd();
    void OnUpdate();
    void OnDelete();
    void OnSelectItem();
    bool GetCondition(Edited* e);
    void SetCondition(const Edited& e, int index);
    void ShowCondition(int index);
    void ShowConvError(int code);
    void SetLine(int index);
    void Warn(int detail);

    CMainDoc* doc_;
    tagSELECT_HEAD head_{};
    tagSELECT_COND cond_[kConditionMax]{};
    QListWidget* list_;
    QPushButton *add_, *update_, *delete_;
    QRadioButton *and_, *or_;
    QLineEdit *name_, *value_;
    QComboBox* op_;
    QFont listFont_;
    std::string shownName_, shownValue_;
};

}  // namespace editor
