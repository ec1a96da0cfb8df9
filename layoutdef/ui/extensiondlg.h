// The Extension Settings dialog (template 149): CSV quoting per side, input
// checking, conversion bypass, fixed-length output with its length, zero
// suppression, null tolerance and the XML tag kind of one item.
#pragma once

#include <QDialog>

#include "itemrules.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QRadioButton;

namespace plat {
class UpDown;
}

namespace hvl {

class CExtensionDlg : public QDialog {
    Q_OBJECT
  public:
    CExtensionDlg(const ExtensionForm& values, QWidget* parent = nullptr);
    const ExtensionForm& Values() const { return form_; }
    void accept() override;

  private:
    void Show();
    void Read();
    void ApplyState();

    ExtensionForm form_;
    ExtensionAvail avail_;
    QCheckBox *fixed_, *inputCheck_, *noNull_, *noConversion_, *zero_, *inQuote_, *outQuote_,
        *mask_;
    QLineEdit* length_;
    plat::UpDown* spin_;
    QGroupBox* xmlGroup_;
    QRadioButton* xml_[4];
};

}  // namespace hvl
