// The Environment Setup sheet: six pages that edit the record editor's
// settings (Folders, Work Environment, Backup, COBOL Library Analysis
// Method, Code Conversion, Display Format).
//
// Every page reads its values from the document when the sheet is built,
// checks them when the user leaves it (a failed check shows its message and
// keeps the page) and, on OK, stores them in the document's context and
// writes them under the editor settings key. A failed registry write shows
// its group-10 message as a warning; the value in memory has changed all the
// same and the other writes go on. Cancel stores nothing. Controls carry
// their control ids as object names; pages are found by their template ids.
#pragma once

#include <QDialog>
#include <string>
#include <vector>

#include "editor/document.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace editor {

class ClEnvSetSheet;

// One page of the sheet.
class ClEnvPage : public QWidget {
    Q_OBJECT
  public:
    ClEnvPage(ClEnvSetSheet* sheet, int templateId);
    int TemplateId() const { return templateId_; }
    // Checks on leaving the page (and on OK); false after a message.
    virtual bool OnKillActive() { return true; }
    // The page becomes the active one.
    virtual void OnSetActive() {}
    // Stores the values (only pages that were shown).
    virtual void OnOK() = 0;
    bool shown = false;

  protected:
    CMainDoc* Doc() const;
    tagDATAFILE_INF* Ctx() const;
    // A group-10 warning when the write fails.
    void Write(const char* name, const std::string& text, int failure) const;
    void WriteLong(const char* name, long value, int failure) const;
    // A catalogue message of kind 3; always false (a failed check).
    bool Refuse(int number) const;
    ClEnvSetSheet* sheet_;

  private:
    int templateId_;
};

class ClEnvFolderSet : public ClEnvPage {
    Q_OBJECT
  public:
    explicit ClEnvFolderSet(ClEnvSetSheet* sheet);
    bool OnKillActive() override;
    void OnOK() override;

  private:
    QLineEdit *info_, *work_;
};

class ClEnvWorkenvSet : public ClEnvPage {
    Q_OBJECT
  public:
    explicit ClEnvWorkenvSet(ClEnvSetSheet* sheet);
    void OnOK() override;
    void OnBrowseEditor();

  private:
    void EnableCobolControls(bool enable);
    QComboBox* editMode_;
    QRadioButton *null_, *blank_, *standard_, *large_, *cobolIo_, *binary_;
    QGroupBox *warningGroup_, *sizeGroup_;
    QCheckBox *warning_, *selectAll_;
    QLineEdit* editorName_;
    std::string editorPath_;
};

class ClEnvBackSet : public ClEnvPage {
    Q_OBJECT
  public:
    explicit ClEnvBackSet(ClEnvSetSheet* sheet);
    bool OnKillActive() override;
    void OnSetActive() override;
    void OnOK() override;

  private:
    QCheckBox* flag_;
    QLineEdit* folder_;
    QPushButton* browse_;
};

class ClEnvAnalyzSet : public ClEnvPage {
    Q_OBJECT
  public:
    explicit ClEnvAnalyzSet(ClEnvSetSheet* sheet);
    bool OnKillActive() override;
    void OnOK() override;
    void UpdateControls();

  private:
    void ApplyAddStringRule();
    bool compilerAvailable_;
    QRadioButton *library_, *layoutFile_, *analysisLibrary_, *compiler_;
    QRadioButton *fixed_, *variable_, *free_, *word_, *byte_, *ascii_, *unicode_;
    QButtonGroup *format_, *code_;
    QGroupBox *methodGroup_, *optionGroup_;
    QLabel *formatLabel_, *binaryLabel_, *codeLabel_, *addLabel_;
    QCheckBox* addFlag_;
    QLineEdit* addString_;
};

class ClEnvCodeSet : public ClEnvPage {
    Q_OBJECT
  public:
    explicit ClEnvCodeSet(ClEnvSetSheet* sheet);
    bool OnKillActive() override;
    void OnOK() override;
    void UpdateControls();

  private:
    QComboBox *codeType_, *fileMode_, *hexDisplay_, *defaultCode_;
    QComboBox *ascii_, *euc_, *kvf_;
    QCheckBox *use_, *jis8_;
    QGroupBox *conversionGroup_, *iconvGroup_;
    std::vector<QLabel*> keywordLabels_;
};

class ClEnvDispSet : public ClEnvPage {
    Q_OBJECT
  public:
    explicit ClEnvDispSet(ClEnvSetSheet* sheet);
    bool OnKillActive() override;
    void OnOK() override;

  private:
    QLineEdit *maxWidth_, *itemWidth_;
    QCheckBox* zero_;
    unsigned maxWidthValue_ = 0, itemWidthValue_ = 0;
};

class ClEnvSetSheet : public QDialog {
    Q_OBJECT
  public:
    // firstPage: the index of the page shown first.
    ClEnvSetSheet(CMainDoc* doc, QWidget* parent = nullptr, int firstPage = 0,
                  const char* caption = "Environment setup");
    CMainDoc* Doc() const { return doc_; }
    // The page of a template id (149, 154, 151, 9007, 9001, 163); null when
    // there is none.
    ClEnvPage* Page(int templateId) const;
    // Makes page index the active one after the current page's checks; false
    // when they keep the current page.
    bool SetActivePage(int index);
    int ActiveIndex() const { return active_; }
    // The work folder the Folders page accepted last (the Backup page
    // starts from it).
    std::string workFolder;
    void accept() override;

  signals:
    // Help for the active page (its template id).
    void helpRequested(int templateId);

  private:
    void TabChanged(int index);
    CMainDoc* doc_;
    QTabWidget* tabs_;
    std::vector<ClEnvPage*> pages_;
    int active_ = 0;
    bool reverting_ = false;
};

}  // namespace editor
