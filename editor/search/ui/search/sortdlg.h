// The Sort dialog (template 174, "Sort"): one item of the label list as the
// sort key, ascending or descending. Its OK checks the key and, answered,
// sorts the whole work file through the sort library (DataSort).
#pragma once

#include <QDialog>
#include <string>

#include "editor/document.h"

class QLineEdit;
class QRadioButton;

namespace editor {

class ClSortSet : public QDialog {
    Q_OBJECT
  public:
    explicit ClSortSet(CMainDoc* doc, QWidget* parent = nullptr);

    std::string itemName;  // preset by the caller; the key's name after OK
    int order = 0;         // 0 ascending, 1 descending

    int exec() override;
    void accept() override;
    // Sorts the work file by the item named in the dialog: 0 sorted (the
    // sorted file has replaced the work file by one rename), nonzero when
    // the sort failed (the work file and the records are as they were).
    int DataSort();

  signals:
    // The Help button: the help topic of the dialog's template (174).
    void helpRequested(int templateId);

  public:
    // The Select Item dialog behind the Select Item button; tests replace it.
    // Returns true with the chosen name.
    std::function<bool(std::string* name)> selectItem;

  private:
    void StoreData();
    void SelectItem();
    // The key check of OK steps 1 to 6: 0, or the message shown (52001..52006).
    int CheckKey(const ClLabel** key);

    CMainDoc* doc_;
    QLineEdit* name_;
    QRadioButton* ascending_;
    QRadioButton* descending_;
    std::string shown_;
};

}  // namespace editor
