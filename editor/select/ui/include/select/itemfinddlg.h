// The Select Item dialog (template 9003, "Select Item"): the items of the
// document's label list with their descriptions; the caller presets and
// reads back itemName.
#pragma once

#include <QDialog>
#include <string>

#include "editor/document.h"

class QLineEdit;

namespace editor {

class ClItemListCtrl;

class ClItemFindDlg : public QDialog {
    Q_OBJECT
  public:
    ClItemFindDlg(CMainDoc* doc, QWidget* parent = nullptr);
    std::string itemName;  // preset and result (at most 60 characters)
    int exec() override;
    void accept() override;

  private:
    void RowSelected();
    void SetName(const std::string& name);
    CMainDoc* doc_;
    QLineEdit* name_;
    ClItemListCtrl* list_;
    std::vector<const ClLabel*> rows_;
    int selectedRow_ = -1;
    bool initialising_ = false;
    std::string shown_;  // the bytes last put into the name field
};

}  // namespace editor
