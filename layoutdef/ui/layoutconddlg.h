// The Layout Definition Template (template 160): name and selection condition
// of one layout, with Previous and Next stepping through the multi-layout in
// edit mode. The caller fills the request before exec() and reads it after OK.
#pragma once

#include <QDialog>

#include "viewcore.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace hvl {

class CLayoutCondDlg : public QDialog {
    Q_OBJECT
  public:
    CLayoutCondDlg(CHVLViewCore::LayoutCondRequest* request, QWidget* parent = nullptr);
    int exec() override;
    void accept() override;

    // One step of a compare field's up-down control (+1 up, -1 down).
    void StepField(bool lengthField, int delta);

  private:
    void Show(const LayoutCondition& c);
    LayoutCondition Shown() const;
    void ApplyAvailability();
    void Move(int step);
    void Help();

    CHVLViewCore::LayoutCondRequest* request_;
    QLineEdit *name_, *position_, *length_, *minimum_, *maximum_;
    QComboBox* kind_;
    QWidget *positionSpin_, *lengthSpin_;
};

}  // namespace hvl
