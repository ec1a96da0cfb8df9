// The small dialogs of the conversion program: CSV information (130), key
// specification (132), code-conversion keys (139), replace confirmation (102),
// XML information (151), layout-definition file creation (148) and the About
// box (100). Controls carry their numeric ids as object names.
#pragma once

#include <QDialog>
#include <string>

#include "convcore/convinfo.h"

class QBoxLayout;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace recshift {

// Gives a control its numeric id as object name.
template <class W>
W* Named(W* widget, int id) {
    widget->setObjectName(QString::number(id));
    return widget;
}

// F1 (and a Help button when given) opens the help of a window's template.
void ConnectHelp(QDialog* dialog, int templateId, QPushButton* button = nullptr);
// A row of OK, Cancel and Help buttons (ids 1, 2, 9) added to a layout.
QPushButton* AddButtons(QDialog* dialog, QBoxLayout* layout, bool help = true);

class CHVPCsvDlg : public QDialog {
    Q_OBJECT
  public:
    explicit CHVPCsvDlg(QWidget* parent = nullptr);
    std::string delimiter, quote;
    bool quoteDoubling = false, nullForm = false, heading = false, tab = false;
    bool isInput = false, multiLayouts = false;
    int exec() override;
    void accept() override;
    // The presets of the "&Reference Settings: >>" menu (1 Oracle .. 5 Excel).
    void ApplyPreset(int entry);

  private:
    void Show();
    void Take();
    QComboBox* quotes_;
    QComboBox* delimiters_;
    QCheckBox *tab_, *doubling_, *null_, *heading_;
};

class CHVPKeyDlg : public QDialog {
    Q_OBJECT
  public:
    explicit CHVPKeyDlg(QWidget* parent = nullptr);
    HVFileKey keys[HV_MAX_KEYS]{};
    int recordLength = 0;
    int exec() override;
    void accept() override;

  private:
    QLineEdit* edits_[HV_MAX_KEYS];
    QCheckBox* dups_[HV_MAX_KEYS];
};

class CHVPTranzoDlg : public QDialog {
    Q_OBJECT
  public:
    explicit CHVPTranzoDlg(QWidget* parent = nullptr);
    int inCode = 0, outCode = 0;
    std::string inCodeName, outCodeName;
    int inIndex = 0, outIndex = 0;
    int exec() override;
    void accept() override;
    // The entries offered for a code (with the other side's code).
    static std::vector<std::string> Entries(int code, const std::string& codeName, int otherCode);

  private:
    QComboBox *inList_, *outList_;
    QLabel *inLabel_, *outLabel_;
};

class CHVPReplaceDlg : public QDialog {
    Q_OBJECT
  public:
    explicit CHVPReplaceDlg(QWidget* parent = nullptr);
    std::string fileName;
    // 0 Cancel, 1 No (also Escape), 2 Yes, 3 Overwrite All.
    int exec() override;
    void reject() override { done(1); }

  private:
    QLabel* name_;
};

class CHVPXmlInfoDlg : public QDialog {
    Q_OBJECT
  public:
    explicit CHVPXmlInfoDlg(QWidget* parent = nullptr);
    std::string templateFile, folder;
    bool standard = false;
    int exec() override;
    void accept() override;

  private:
    void Enable();
    QCheckBox* standard_;
    QLineEdit* name_;
    QPushButton* browse_;
};

class CHVPLayoutCreateDlg : public QDialog {
    Q_OBJECT
  public:
    explicit CHVPLayoutCreateDlg(QWidget* parent = nullptr);
    std::string fileName, folder;
    int inType = -1, outType = -1;  // -1 none chosen, 0 Data, 1 CSV, 2 XML
    int exec() override;
    void accept() override;

  private:
    QLineEdit* name_;
    QRadioButton* in_[3];
    QRadioButton* out_[3];
};

class CAboutDlg : public QDialog {
    Q_OBJECT
  public:
    explicit CAboutDlg(QWidget* parent = nullptr);
};

}  // namespace recshift
