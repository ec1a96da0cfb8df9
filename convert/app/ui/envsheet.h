// The "Environment Setup" sheet: the basic page (111: work folder, batch log
// file, error viewer) and the COBOL page (150: three switches). OK writes the
// values of each page shown to the program's registry key and reloads the
// settings block; Cancel writes nothing.
#pragma once

#include <QDialog>
#include <string>

class QCheckBox;
class QLineEdit;
class QTabWidget;

namespace recshift {

class CHVPEnvSheet : public QDialog {
    Q_OBJECT
  public:
    explicit CHVPEnvSheet(QWidget* parent = nullptr);
    std::string workFolder, logFile, errorViewer;
    bool largeFile = false, binaryByte = false, unicodeCobol = false;
    void accept() override;
    QTabWidget* Tabs() const { return tabs_; }

  private:
    bool LeaveBasic();
    QTabWidget* tabs_;
    QLineEdit *work_, *log_, *viewer_;
    QCheckBox *large_, *bytes_, *unicode_;
    bool cobolShown_ = false;
};

}  // namespace recshift
