// Four small dialogs about record numbers: Record Range (template 136),
// Specify Record Number (145), Confirm Update (144) and the extraction
// confirmation (9013). The caller sets the public members, runs exec() and
// reads them back after OK.
#pragma once

#include <QDialog>
#include <cstdint>

#include "editor/document.h"

class QCheckBox;
class QLineEdit;
class QSpinBox;

namespace editor {

class ClRecRangeDlg : public QDialog {
    Q_OBJECT
  public:
    explicit ClRecRangeDlg(CMainDoc* doc, QWidget* parent = nullptr);
    uint32_t first = 0;  // 0 is shown as 1
    uint32_t last = 0;   // 0: up to the last record
    int exec() override;
    void accept() override;

  private:
    CMainDoc* doc_;
    QLineEdit *first_, *last_;
};

class ClRecNoDlg : public QDialog {
    Q_OBJECT
  public:
    explicit ClRecNoDlg(CMainDoc* doc, QWidget* parent = nullptr);
    uint32_t recordNo = 0;
    uint32_t maxRecordNo = 0;  // the document's record count
    int exec() override;
    void accept() override;

  private:
    CMainDoc* doc_;
    QLineEdit* number_;
    QSpinBox* updown_;
};

class ClUpdateConfirmDlg : public QDialog {
    Q_OBJECT
  public:
    explicit ClUpdateConfirmDlg(CMainDoc* doc, QWidget* parent = nullptr);
    uint32_t updated = 0, added = 0, deleted = 0;
    int writeSortOrder = 0;  // "Update sort results in the data file."
    int saveItems = 1;       // "Save select Items."
    int exec() override;
    void accept() override;

  private:
    CMainDoc* doc_;
    QLineEdit *updated_, *added_, *deleted_;
    QCheckBox *sort_, *items_;
};

class ClExtractConfirmDlg : public QDialog {
    Q_OBJECT
  public:
    explicit ClExtractConfirmDlg(QWidget* parent = nullptr);
    int32_t number = 0;
    int exec() override;

  private:
    QLineEdit* number_;
};

}  // namespace editor
