// ClVersionDlg: the About box (template 9000): the program's name and
// version, two lines naming the maker, and the installed COBOL library's
// version level (control 1282, "Not Installed" when it cannot be read),
// looked up by OnInitDialog as the box opens.
#pragma once

#include <QDialog>

class QLabel;

namespace recbench {

class ClVersionDlg : public QDialog {
    Q_OBJECT
  public:
    explicit ClVersionDlg(QWidget* parent = nullptr);
    // Reads the COBOL library's level into control 1282; true.
    bool OnInitDialog();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    QLabel* level_ = nullptr;
    bool initialised_ = false;
};

}  // namespace recbench
