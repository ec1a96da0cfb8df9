// The two dialogs of the record commands: Record (template 158: how many
// records to insert, append or delete) and Copy Current Record (template
// 140: where to insert copies of the current record, and how many). For
// inserted, appended and copied records both offer "&Generate item values":
// "&Details ..." lets the user edit the generation rules of the items in
// the test-data library's Data Generation dialog, and OK with the option
// checked writes the item-list file "WT%Y%b%d%H%M%S.PRM2" in the work
// folder that the caller hands to the library's generation.
//
// The caller sets the members, runs exec() and reads them back after OK;
// the item-list file is the caller's to remove.
#pragma once

#include <QDialog>
#include <cstdint>
#include <string>

#include "editor/document.h"

class QCheckBox;
class QVBoxLayout;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace editor {

// What the two dialogs share: the generation option and its files.
class ClGenerationDlg : public QDialog {
    Q_OBJECT
  public:
    ClGenerationDlg(CMainDoc* doc, QWidget* parent);
    int generate = 0;          // "&Generate item values" (preset by the caller)
    int prepared = 0;          // OK wrote the item-list file
    std::string paramPath;     // its path
    uint32_t recordCount = 0;  // the document's record count

  protected:
    // The generation controls below the number fields.
    void AddGenerationControls(QVBoxLayout* layout);
    // OK with the option: writes the item-list file of count records.
    // false: the dialog stays open (the missing format-information file
    // was answered so); yesNo: that question is asked with Yes and No.
    bool PrepareGeneration(int count, bool yesNo);
    void OnDetails();
    // The number of records the rules are for (the number field).
    virtual int GenerationCount() const = 0;
    static long long Read(const QLineEdit* edit);

    CMainDoc* doc_;
    QCheckBox* check_;
    QPushButton* details_;
};

class ClRecordDlg : public ClGenerationDlg {
    Q_OBJECT
  public:
    explicit ClRecordDlg(CMainDoc* doc, QWidget* parent = nullptr);
    uint32_t number = 1;  // 1 to 100,000
    int deleteMode = 0;   // Delete: no generation offered
    int exec() override;
    void accept() override;

  private:
    int GenerationCount() const override;
    QLineEdit* number_;
    QSpinBox* updown_;
};

class ClRecCopyDlg : public ClGenerationDlg {
    Q_OBJECT
  public:
    explicit ClRecCopyDlg(CMainDoc* doc, QWidget* parent = nullptr);
    uint32_t position = 0;  // 0 to 100,000; 0: behind the last record
    uint32_t copies = 1;    // 1 to 100,000
    int exec() override;
    void accept() override;

  private:
    int GenerationCount() const override;
    QLineEdit *position_, *copies_;
    QSpinBox *positionUpdown_, *copiesUpdown_;
};

}  // namespace editor
