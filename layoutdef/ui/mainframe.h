// The main window: menus, toolbar, status bar and the layout bar (layout
// combo box 1088 and condition text 1089) around the main view. It carries
// out the application's commands and is the document's host.
#pragma once

#include <QMainWindow>
#include <map>
#include <memory>
#include <vector>

#include "document.h"
#include "settings.h"

class QComboBox;
class QLabel;
class QMenu;

namespace hvl {

class CHVLView;

// One entry of the menu bar: its menu, text (null: a separator), command id
// and accelerators (";" between several).
struct MenuEntry {
    const char* menu;
    const char* text;
    int id;
    const char* keys;
};

class CMainFrame : public QMainWindow, public CHVLDocHost {
    Q_OBJECT
  public:
    CMainFrame();
    ~CMainFrame() override;

    CHVLDoc& Document() { return *doc_; }
    CHVLView* View() const { return view_; }
    QAction* Action(int id) const;
    // Runs a command by its id (menus, toolbar, accelerators and tests). A
    // command that runs out of memory ends with "The memory was not
    // allocated." and the focus on the grid.
    void RunCommand(int id);
    static const std::vector<MenuEntry>& MenuTable();

  private:
    void DoCommand(int id);

  public:
    static const std::vector<int>& ToolbarTable();
    // Enables and checks the commands by their update rules.
    void UpdateCommandStates();

    // New and Open as the application runs them (asking to save first).
    bool NewDocument();
    bool OpenDocumentFile(const std::string& path);

    // Places the window from the saved DefWindowPosition values.
    void PlaceFromSettings();
    // The window's placement as DefWindowPosition keeps it: the outer
    // frame's position (what move() takes) and the inside's size (what
    // resize() takes), of the restored window when it is maximised, so a
    // start puts the window back exactly where and as large as it was.
    Rect Placement() const;
    // The desktop's work area: the screen's, unless set (tests set one).
    QRect Desktop() const;
    void SetDesktop(const QRect& desktop) { desktop_ = desktop; }
    std::string LastFolder() const override;

    // CHVLDocHost
    void* MainWindow() override { return this; }
    void SetLayoutList(const std::vector<std::string>& names, int selected) override;
    void SetConditionText(const std::string& text) override;
    int LayoutSelection() override;
    void SelectLayout(int index) override;
    bool AskSavePath(const std::string& current, std::string* path) override;
    void AddToRecentFiles(const std::string& path) override;
    void SetLastFolder(const std::string& path) override;
    void TitleChanged() override;
    void SetStatusText(const std::string& text) override;
    void BeginWaitCursor() override;
    void EndWaitCursor() override;

  protected:
    void closeEvent(QCloseEvent* event) override;
    // A layout file dropped on the window is opened.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    void CreateMenus();
    void RebuildRecentFiles();
    QAction* AddCommand(QMenu* menu, const QString& text, int id, const QKeySequence& key = {});

    std::unique_ptr<CHVLDoc> doc_;
    CHVLView* view_ = nullptr;
    QComboBox* layoutCombo_ = nullptr;
    QLabel* conditionText_ = nullptr;
    // The recent files stand in the File menu in place of the "Latest Files"
    // entry, which shows (greyed) while there are none.
    QMenu* fileMenu_ = nullptr;
    QAction* recentPlaceholder_ = nullptr;
    std::vector<QAction*> recentActions_;
    std::map<int, QAction*> actions_;
    QRect desktop_;
};

}  // namespace hvl
