// The conversion program's main window (CHVPFrame) and its only view
// (CHVPView): the two-column settings summary (list 1009) and every command
// of the program. Commands carry their numeric ids (32771 Conversion Wizard,
// 32772 Preview, 32773 Convert, 32774 Display Errors, 32777 New Setup, 32778
// Environment Setup, 32781 Layout Definition, 57600 New, 57601 Open, 57603
// Save, 57604 Save As); the dialog bar's buttons carry the same ids.
#pragma once

#include <QMainWindow>
#include <QWidget>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "document.h"

class QLabel;

class QTableWidget;
class QMenu;

namespace recshift {

enum CommandId : int {
    ID_WIZARD = 32771,
    ID_PREVIEW = 32772,
    ID_CONVERT = 32773,
    ID_DISPLAY_ERRORS = 32774,
    ID_NEW_SETUP = 32777,
    ID_ENVIRONMENT = 32778,
    ID_LAYOUT_DEFINITION = 32781,
    ID_FILE_NEW = 57600,
    ID_FILE_OPEN = 57601,
    ID_FILE_SAVE = 57603,
    ID_FILE_SAVE_AS = 57604,
    ID_APP_EXIT = 57665,
    ID_HELP_TOPICS = 57667,
    ID_APP_ABOUT = 57664,
};

class CHVPFrame;

class CHVPView : public QWidget {
    Q_OBJECT
  public:
    CHVPView(CHVPFrame* frame, CHVPDoc* doc);
    QTableWidget* List() const { return list_; }
    bool errorFileExists = false;

    void OnInitialUpdate();
    void OnUpdate();
    void OnWizard();
    void OnConvert();
    void OnPreview();
    void OnDisplayErrors();
    void OnNewSetup();
    void OnEnvironment();
    void OnLayoutDefinition();
    void OnFileOpen();
    void OnFileSaveAs();
    // Whether a command is enabled by the document's state.
    bool IsEnabled(int id) const;

  private:
    bool ErrorFileExists() const;
    std::string ErrorFilePath() const;
    CHVPFrame* frame_;
    CHVPDoc* doc_;
    QTableWidget* list_;
    bool columnsMade_ = false;
};

class CHVPFrame : public QMainWindow {
    Q_OBJECT
  public:
    CHVPFrame();
    ~CHVPFrame() override;

  private:
    void DoCommand(int id);

  public:
    CHVPDoc& Document() { return *doc_; }
    CHVPView* View() const { return view_; }
    QAction* Action(int id) const;
    // Runs a command by its id; one that runs out of memory ends with
    // message 300 ("Memory allocation error.").
    void RunCommand(int id);
    void UpdateCommandStates();
    // The platform's New and Open: the save question first.
    bool NewDocument();
    bool OpenDocumentFile(const std::string& path);
    // The save dialog of the program (the last folder, replace asked).
    std::optional<std::string> AskSavePath();
    // Placement from DefWindowPosition on the desktop (tests set one).
    void PlaceFromSettings();
    void SetDesktop(const QRect& desktop) { desktop_ = desktop; }
    // Builds the bars' remaining steps: tool-manager link, splash, link mode.
    void OnCreate(bool splash);
    // The status bar's caps-lock and num-lock panes follow the keyboard (the
    // platform's key state); kana and scroll lock have no state to follow.
    void UpdateLockIndicators();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    QAction* AddCommand(QMenu* menu, const QString& text, int id, const QKeySequence& key = {});
    void RebuildRecentFiles();
    void UpdateTitle();
    std::unique_ptr<CHVPDoc> doc_;
    CHVPView* view_ = nullptr;
    QMenu* fileMenu_ = nullptr;
    // The recent-file entries stand in the File menu before this separator.
    QAction* recentEnd_ = nullptr;
    QLabel* capsPane_ = nullptr;
    QLabel* numPane_ = nullptr;
    std::vector<QAction*> recentActions_;
    std::map<int, QAction*> actions_;
    QRect desktop_;
};

}  // namespace recshift
