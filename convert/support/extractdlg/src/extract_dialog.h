// The "Data Condition Setting" dialog (template 132) over the library's
// condition list. Its controls carry their numeric ids as object names.
#pragma once

#include <QDialog>
#include <string>

#include "conditions.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;
class QTableWidget;

namespace extractdlg {

class ExtractDataDialog : public QDialog {
  public:
    ExtractDataDialog(QWidget* owner, HVCondList* list, const ItemTable& items, std::string base);

    // The commands, also reached through their buttons.
    void Add();
    void Update();
    void Delete();
    void Browse();
    void Help();
    void accept() override;

  private:
    void Rebuild(int select);
    void LoadRow(int row);
    ConditionInput Input() const;
    // Shows a refusal in a warning box.
    void Warn(const std::string& text);
    // Stores the checked input at row (appended when row == count); false after a refusal.
    bool Store(int row, bool append);
    void StoreFileName();
    void ClearConnector();

    HVCondList* list_;
    const ItemTable& items_;
    std::string base_;
    QTableWidget* table_;
    QRadioButton* orButton_;
    QRadioButton* andButton_;
    QLineEdit* item_;
    QComboBox* op_;
    QCheckBox* hex_;
    QLineEdit* value_;
    QCheckBox* unmatched_;
    QLineEdit* file_;
};

// The library's list and item table (one of each per process).
HVCondList*& LibraryList();
ItemTable& LibraryItems();
std::string& LibraryBase();

}  // namespace extractdlg
