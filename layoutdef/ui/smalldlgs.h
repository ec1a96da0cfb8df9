// Small dialogs that the layout commands run: All Items (144), COBOL Library
// Analysis option (150), Special Codes (138), Data Format (139) and Create
// COBOL Library (151). The caller fills the public members before exec() and
// reads them after OK.
#pragma once

#include <QDialog>
#include <string>

#include "dialogrules.h"

class QAbstractButton;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;

namespace hvl {

// The two formats go in. The operation code and the two flags come out, and CHVLView::AskAllItems
// reads them only when exec() returned Accepted.
class CAllItemsDlg : public QDialog {
    Q_OBJECT
  public:
    explicit CAllItemsDlg(QWidget* parent = nullptr);
    int operationCode = 0;
    int inFormat = 0, outFormat = 0;
    // Held as ints, but the view treats them as yes or no: a value other than 0 becomes true.
    int inputFlag = 0, outputFlag = 0;
    int exec() override;
    void accept() override;

  private:
    void SelectionChanged();
    QListWidget* list_;
    QLabel* explanation_;
    QCheckBox *input_, *output_;
};

class CCobolOptionDlg : public QDialog {
    Q_OBJECT
  public:
    explicit CCobolOptionDlg(QWidget* parent = nullptr);
    // A copy, not a reference. The view assigns the caller's options here and copies them back
    // after OK, so Cancel leaves the caller's set as it was.
    CobolOptions options;
    std::string addText;
    int exec() override;
    void accept() override;

  private:
    void Show();
    void Read();
    void Apply(const CobolEnables& e);
    void Changed();
    bool compiler_ = false, trz_ = false;
    QRadioButton *kind_[3], *method_[2], *ref_[3], *binary_[2], *group_[2];
    QCheckBox* addCopy_;
    QLabel* addLabel_;
    QLineEdit* addEdit_;
};

class CSpecialCodesDlg : public QDialog {
    Q_OBJECT
  public:
    explicit CSpecialCodesDlg(QWidget* parent = nullptr);
    std::string layoutName, recordName;
    int inEucKana = 0, inNullDisplay = 0, outEucKana = 0, outNullDisplay = 0;
    int inBigEndian = 0, outBigEndian = 0, inNullEnd = 0;
    // Input to the dialog only: AskSpecialCodes copies the names and flags back after OK, but not
    // these two.
    int inFormat = 0, outFormat = 0;
    int exec() override;
    void accept() override;

  private:
    QLineEdit *layout_, *record_;
    // One for each int flag above apart from the two formats, seven in all.
    QCheckBox* boxes_[7];
};

class CDataFormatDlg : public QDialog {
    Q_OBJECT
  public:
    explicit CDataFormatDlg(QWidget* parent = nullptr);
    // -1 lies outside the 0 to 2 range of formats the view has captions for. AskDataFormat
    // overwrites both before exec().
    int inFormat = -1, outFormat = -1;
    int exec() override;
    void accept() override;

  private:
    QRadioButton *in_[3], *out_[3];
};

class CCreateCopyDlg : public QDialog {
    Q_OBJECT
  public:
    explicit CCreateCopyDlg(QWidget* parent = nullptr);
    int side = 0;  // 0 output data chosen, -1 input data
    int exec() override;
    void accept() override;

  private:
    QRadioButton *input_, *output_;
};

}  // namespace hvl
