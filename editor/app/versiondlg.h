// ClVersionDlg: the About box (template 9000): the program's name and
// version, two lines naming the maker, and the installed COBOL library's
// version level (control 1282, "Not Install" when it cannot be read).
#pragma once

#include <QDialog>

namespace recbench {

class ClVersionDlg : public QDialog {
    Q_OBJECT
  public:
    explicit ClVersionDlg(QWidget* parent = nullptr);
};

}  // namespace recbench
