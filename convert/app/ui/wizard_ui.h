// The conversion wizard's windows: CHVPPropertySheet with its five pages
// (common information 103, layout 104, input and output file 105, other
// information 107) over the wizard's data (core/wizard.h). The buttons are
// Back 12323, Next 12324, Finish 12325, Cancel 2 and Help 9.
#pragma once

#include <QDialog>
#include <QWidget>
#include <initializer_list>

#include "wizard.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStackedWidget;

namespace plat {
class UpDown;
}

namespace recshift {

class CHVPPropertySheet;

class CHVPPage : public QWidget {
    Q_OBJECT
  public:
    CHVPPage(CHVPPropertySheet* sheet, int templateId);
    int templateId() const { return templateId_; }
    // False: the page is skipped.
    virtual bool OnSetActive() = 0;
    // False: the page stays.
    virtual bool OnKillActive() = 0;

  protected:
    CHVPPropertySheet* sheet_;
    WizardData& data();
    // Shows a refusal and focuses its control.
    void Refuse(const PageRefusal& refusal);
    // A name longer than the job's name fields (a text the page was given,
    // typing stops at the edit's limit) is refused with "Enter no more than
    // N characters."; true when every name fits.
    bool NamesFit(std::initializer_list<QLineEdit*> edits);

  private:
    int templateId_;
};

class CHVPPropInit : public CHVPPage {
    Q_OBJECT
  public:
    explicit CHVPPropInit(CHVPPropertySheet* sheet);
    bool OnSetActive() override;
    bool OnKillActive() override;

  private:
    QRadioButton *data_, *text_;
    QLineEdit* folder_;
};

class CHVPPropLayout : public CHVPPage {
    Q_OBJECT
  public:
    explicit CHVPPropLayout(CHVPPropertySheet* sheet);
    bool OnSetActive() override;
    bool OnKillActive() override;
    void OnBrowse();
    void OnAnalyze();
    void OnSetting();

  private:
    QLineEdit* name_;
};

class CHVPPropFile : public CHVPPage {
    Q_OBJECT
  public:
    CHVPPropFile(CHVPPropertySheet* sheet, bool input);
    bool OnSetActive() override;
    bool OnKillActive() override;
    // Runs the enabling rules after a change of a choice.
    void OnChange();
    void OnBrowse();
    void OnCsvDetails();
    void OnKeys();
    void OnXmlInfo();

  private:
    FilePage& page();
    void Show();
    void Take();
    void Enable(const FileEnabling& e);
    bool input_;
    bool showing_ = false;
    FileEnabling enabling_;
    QLabel *title_, *layoutLength_;
    QComboBox *codes_, *fileTypes_, *newLines_;
    QLineEdit *codePage_, *name_, *length_;
    plat::UpDown* spin_;
    QPushButton *browse_, *keys_, *csv_, *xml_;
    QRadioButton *fixed_, *variable_, *ucs2_, *utf8_, *big_, *little_;
    QLabel *codeLabel_, *endianLabel_;
    QWidget* unicodeGroup_;
    QCheckBox* noSignature_;
};

class CHVPPropOther : public CHVPPage {
    Q_OBJECT
  public:
    explicit CHVPPropOther(CHVPPropertySheet* sheet);
    bool OnSetActive() override;
    bool OnKillActive() override;

  private:
    void Take();
    void EnableRule();
    QLineEdit *table_, *errors_, *substitute_;
    QSpinBox* limit_;
    QCheckBox *continue_, *outputErrors_, *dontOutput_, *noConv_;
};

class CHVPPropertySheet : public QDialog {
    Q_OBJECT
  public:
    explicit CHVPPropertySheet(QWidget* parent = nullptr);
    WizardData data;
    // Opens on the first page (the output page in link mode).
    void Start();
    int exec() override;
    CHVPPage* Page(int index) const;
    int ActiveIndex() const { return active_; }
    // Next, Back and Finish as the buttons run them.
    void Next();
    void Back();
    void Finish();
    // The caption and buttons of the active page.
    void UpdateStep();
    // The wizard has read the layout file (the layout page left forward) or
    // written one (Analyze): the file may differ from the multi-layout the
    // document holds, so Cancel reads the document's layout file again.
    bool layoutChanged = false;

  private:
    bool Activate(int index, int step);
    QStackedWidget* stack_;
    QPushButton *back_, *next_, *finish_;
    int active_ = -1;
};

}  // namespace recshift
