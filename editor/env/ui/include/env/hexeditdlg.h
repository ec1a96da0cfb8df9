// The Hexadecimal Edit dialog (template 141): the file-form bytes of one item
// of the current record as hexadecimal text. After OK the changed bytes are
// in the caller's buffer; OK without a change ends like Cancel, so the record
// keeps its modification state. A national item (I, J) of a Unicode data file
// is shown in the byte order of the context's hexadecimal-display setting.
#pragma once

#include <QDialog>
#include <string>

#include "editor/document.h"

class QLabel;
class QSpinBox;

namespace editor {

class ClHexEdit;

class ClHexEditDlg : public QDialog {
    Q_OBJECT
  public:
    // bytes: length bytes of the item, replaced on OK; itemText: the text of
    // static 1161; label and record decide whether the text may be changed
    // (either may be null).
    ClHexEditDlg(CMainDoc* doc, unsigned char* bytes, int length, int attribute,
                 const std::string& itemText, const ClLabel* label, const ClRecord* record,
                 QWidget* parent = nullptr);
    // Checks and takes the text (also when the window is closed).
    void accept() override;
    // Button 1446: the caret to the position in 1444 (from 1).
    void OnUpdate();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    // The text in the other byte order for a national item shown so.
    CMainDoc* doc_;
    unsigned char* bytes_;
    int length_;
    bool swapped_ = false;
    std::string shown_;
    ClHexEdit* hex_;
    QSpinBox* position_;
};

}  // namespace editor
