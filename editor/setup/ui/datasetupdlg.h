// Data File Setup (template 133): where the data file's record layout comes
// from (Format Information, analysed by the Setup button, analysis.h) and
// how the file is organised (Data File Information: organisation, record
// form and lengths, keys through Key Information Setup, code set, comment).
//
// The dialog works on its own copy of the caller's information block. The
// caller sets the members under "set by the caller" and runs it; after OK
// the dialog has written its block into the information file and the
// caller takes callerBlock, callerHandle and keyAreaHandle as its own (the
// caller's previous block has been released); Cancel leaves the caller's
// block and the information file as they were (a test-case file analysed
// meanwhile is removed).
//
// A newly analysed test-case file replaces the information file in one
// rename, so a failure never leaves the data file without one.
#pragma once

#include <QDialog>
#include <functional>
#include <optional>
#include <string>

#include "editor/document.h"
#include "setup/analysis.h"
#include "setup/infoblock.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace editor {

class ClProgressDlg;

class ClDataSetupDlg : public QDialog, private AnalysisHost {
  public:
    ClDataSetupDlg(CMainDoc* document, QWidget* parent = nullptr);
    ~ClDataSetupDlg() override;

    // Set by the caller; after OK the block, its handle and the key-area
    // handle are the dialog's.
    LFTestcaseInfo* callerBlock = nullptr;
    std::int32_t callerHandle = 0;
    std::int32_t keyAreaHandle = 0;
    std::string dataPath;  // the data file (full path)
    std::string infoPath;  // its information file (full path)
    int newFile = 1;       // 1 when the data file does not exist yet
    int infoState = 1;     // 0 when a current information file exists
    std::string dataName;  // the data file's name (format-information file)

    // The file dialog of the Setup button (tests answer it); by default the
    // platform's open-file dialog.
    std::function<std::optional<std::string>(const std::string& title, const std::string& filter,
                                             const std::string& initialFolder)>
        chooseFile;

    // exec() runs OnInitDialog first; a dialog that cannot take its block
    // ends as cancelled.
    int exec() override;
    int OnInitDialog();
    void accept() override;
    void reject() override;

    void UpdateControls();
    int CheckInput();
    int GetCodeKind() const;
    static int CodeKindToIndex(int kind);
    void OnFormatSetup();
    void OnKeySetup();
    void OnSelendokOrganization();
    void OnFixed();
    void OnVariable();
    void OnSelendokCode();
    void OnSelendokBinaryCode();

    LFTestcaseInfo* Block() const { return block_; }

  private:
    std::optional<std::string> ChooseFile(const std::string& title, const std::string& filter,
                                          const std::string& initialFolder) override;
    void ShowProgress(bool shown) override;
    void KeepPainting() override;
    void ReadBack();
    int ProbeUnicode();
    std::string MessageText(int group, int detail);
    const LICobKeyEntry* Keys(std::int32_t* count) const;

    CMainDoc* document_;
    tagDATAFILE_INF* context_;
    LFTestcaseInfo* block_ = nullptr;
    std::int32_t blockHandle_ = 0;
    const char* callerSourceFolder_ = nullptr;
    std::string libraryFolder_;
    LICobKeyEntry* ownKeys_ = nullptr;
    std::int32_t ownKeyHandle_ = 0, ownKeyCount_ = 0;
    int borrowed_ = 1;
    std::string savedInfoName_;
    int analysisPending_ = 1;
    int unicodeDetected_ = 0;
    // Values of the controls.
    int organization_ = 0, recordForm_ = 0, codeIndex_ = 0, unicodeType_ = 0, kanaJis8_ = 0;
    std::uint32_t recordLength_ = 0, minLength_ = 0;
    std::string comment_, recordLengthText_, minLengthText_;
    std::string sourceName_, layoutLengthText_, sourceKindText_, libraryCodeText_, binaryText_;
    int codeKinds_[3] = {0, 2, 3};
    int codeEntries_ = 3;

    QLabel *fileName_, *layoutLength_, *fileType_, *libraryCode_, *binary_;
    QLabel *optionCaption_, *codeLabel_, *binaryLabel_, *minimumLabel_, *keyLabel_, *charLabel_,
        *unicodeLabel_;
    QPushButton *formatSetup_, *keySetup_;
    QComboBox *organizationList_, *codeList_, *unicodeList_;
    QRadioButton *fixed_, *variable_;
    QLineEdit *recordLengthEdit_, *minimumEdit_, *commentEdit_;
    QCheckBox* kanaBox_;
    ClProgressDlg* progress_ = nullptr;
};

}  // namespace editor
