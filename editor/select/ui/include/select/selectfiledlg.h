// Select Data File (template 130): how a chosen data file will be edited.
//
// The dialog checks the file and the configured folders, reads the file's
// information file ("<name>.RBX" in the information-files folder, or an
// older "<name>.RDC" when only that one exists) or
// starts new information and runs Data File Setup as soon as it is shown,
// opens the layout analysis, builds the code converters, and lets the user
// pick the edit mode (Update, View, Add) and the range (All, Selection,
// Data Condition). OK checks the choice, writes the information file back,
// loads the records into a new work file and moves the file to the top of
// the recent files; everything it decides is left in the data-file
// context. Its areas come from the area library and go back on every exit.
//
// The caller sets fullPath (the chosen file) and runs exec(); after OK it
// reads newFileResult. Controls carry their ids as object names.
#pragma once

#include <QDialog>
#include <cstdint>
#include <functional>
#include <string>

#include "editor/document.h"
#include "select/conditiondlg.h"
#include "select/fileinfo.h"
#include "setup/infoblock.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace editor {

class ClDataSetupDlg;

class ClSelectFileDlg : public QDialog {
    Q_OBJECT
  public:
    explicit ClSelectFileDlg(CMainDoc* doc, QWidget* parent = nullptr);
    ~ClSelectFileDlg() override;

    // Set by the caller: the chosen data file's full path.
    std::string fullPath;
    // After OK: 1 when the data file did not exist.
    int newFileResult = 0;

    // How Data File Setup and the extraction confirmation are run (tests
    // answer them); by default the dialogs themselves.
    std::function<int(ClDataSetupDlg&)> runSetup;
    std::function<bool(std::int32_t)> confirmExtraction;

    int exec() override;
    // 1 when the dialog may be shown; 0 after a failure (areas returned).
    int OnInitDialog();
    void accept() override;
    void reject() override;

    void UpdateControls();
    void OnUpdateMode();
    void OnViewMode();
    void OnAddMode();
    void OnSelendokRange();
    void RunDataFileSetup();
    void OnSelectItems();
    void OnKeyInfo();
    void OnRangeSetup();

    // State, readable by tests.
    int rangeKind = 0;       // 0 all, 1 selection, 2 data condition
    int editModeIndex = -1;  // 0 update, 1 view, 2 add
    int infoState = 1;       // 0 information file read, 1 none yet
    int analysisReady = 0;
    int conditionFileFlag = 1;
    DataFileChoice choice;
    std::string infoPath, conditionPath, infoFileName, userTablePath;
    LFTestcaseInfo* Block() const { return block_; }

  protected:
    void showEvent(QShowEvent* event) override;
    // Refused while the records are being loaded.
    void closeEvent(QCloseEvent* event) override;

  private:
    int LoadInformation();
    int NewInformation();
    int PrepareCodeConversion();
    int CheckInformation();
    // 1 open, 0 not open but the dialog goes on, -1 the dialog ends
    // (withoutInfo: Data File Setup started without an information file).
    int OpenAnalysis(int kind, bool withoutInfo);
    int BuildLabels();
    int RenewConditionFile();
    void ShowBlock();
    void ShowLayout();
    void ReleaseAreas();
    // Returns the key table the block holds; LKFreeArea's result (0 done).
    int FreeKeyTable();
    void UpdateRecentFiles();
    void ShowTwo(int first, int second, const std::string& between = "",
                 const std::string& after = "");
    LICobKeyEntry* Keys() const { return reinterpret_cast<LICobKeyEntry*>(block_->table); }
    int KeyCount() const { return block_ && block_->table ? block_->tableCount : 0; }

    CMainDoc* doc_;
    tagDATAFILE_INF* ctx_;
    LFTestcaseInfo* block_ = nullptr;
    std::int32_t blockHandle_ = 0, keyHandle_ = 0, libraryHandle_ = 0, workbenchHandle_ = 0,
                 pathHandle_ = 0;
    char *libraryArea_ = nullptr, *workbenchArea_ = nullptr, *pathArea_ = nullptr;
    ConditionSource conditionSource_;
    ClConditionDlg conditionDlg_;
    int writable_ = 1;
    bool loading_ = false;  // OK is reading the records: the dialog cannot be closed

    // Display strings.
    std::string binaryText_, codeText_, commentText_, organizationText_, sourceNameText_,
        layoutLengthText_, sourceKindText_, minimumText_, maximumText_, recordFormText_,
        recordNameText_, fileNameText_, folderText_;

    QLabel *folder_, *fileName_, *sourceName_, *recordName_, *layoutLength_, *sourceKind_,
        *binaryLabel_, *binary_, *organization_, *recordForm_, *maximum_, *minimum_, *code_,
        *rangeLabel_, *comment_;
    QRadioButton *update_, *view_, *add_;
    QPushButton *setup_, *selectItems_, *keyInfo_, *rangeSetup_, *ok_;
    QComboBox* range_;
    QGroupBox* rangeGroup_;
};

}  // namespace editor
