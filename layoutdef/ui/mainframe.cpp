/*
 * Builds the main window around one document and its view, and turns menu, toolbar and keyboard
 * input into calls on them. CreateMenus makes the command actions from MenuTable and files them in
 * actions_, so the toolbar and the extra accelerators reuse the same objects and share their
 * enabled state. A command's action goes through RunCommand to DoCommand, which calls the view or
 * the document and then refreshes the command states. In the other direction the document reports
 * back through the CHVLDocHost methods, which fill the layout box, the title and the status bar.
 * The document must exist before the view and outlive it.
 */
#include "mainframe.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QScreen>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <algorithm>

#include "app.h"
#include "commoninfo.h"
#include "filedialog.h"
#include "platform/out_of_memory.h"
#include "platform/qt_path.h"
#include "platform/qt_text.h"
#include "resstr.h"
#include "toolicons.h"
#include "view.h"

namespace hvl {

// The order matters: the view takes the document's pointer, and the main toolbar made by
// CreateMenus must be added before the layout bar so that the layout bar lands on the row below
// it. The idle timer can't fire until the event loop runs, by which time every member it reads is
// set.
CMainFrame::CMainFrame() : doc_(std::make_unique<CHVLDoc>()) {
    setObjectName("128");
    plat::install_text_input_guard();
    doc_->SetHost(this);
    view_ = new CHVLView(doc_.get(), this, this);
    setCentralWidget(view_);
    CreateMenus();

    // The layout bar: " Layout :", the layout combo box and the condition text.
    auto* bar = new QToolBar("Layout", this);
    bar->setObjectName("159");
    bar->setMovable(false);
    auto* strip = new QWidget(bar);
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(4, 2, 4, 2);
    row->addWidget(new QLabel(" Layout :", strip));
    layoutCombo_ = new QComboBox(strip);
    layoutCombo_->setObjectName("1088");
    layoutCombo_->setMinimumContentsLength(20);
    // currentIndexChanged also fires for changes made by code, so SetLayoutList and SelectLayout
    // block the combo box's signals. Without that, filling the box would look like the user
    // switching layouts.
    connect(layoutCombo_, &QComboBox::currentIndexChanged, this, [this](int selection) {
        view_->OnLayoutSelChange(selection);
        UpdateCommandStates();
    });
    row->addWidget(layoutCombo_);
    conditionText_ = new QLabel(strip);
    conditionText_->setObjectName("1089");
    conditionText_->setMinimumWidth(320);
    row->addWidget(conditionText_, 1);
    bar->addWidget(strip);
    // The break starts a new toolbar row, which keeps the layout bar from sharing a row with the
    // main toolbar.
    addToolBarBreak();
    addToolBar(Qt::TopToolBarArea, bar);

    auto* status = statusBar();
    status->showMessage("Ready");
    // The idle prompt comes back whenever a command's prompt goes (a menu
    // closed, the mouse left a button, an analysis ended).
    connect(status, &QStatusBar::messageChanged, status, [status](const QString& text) {
        // showMessage emits messageChanged again, this time with "Ready". That text isn't empty,
        // so the nested call ends here and there is no loop.
        if (text.isEmpty()) status->showMessage("Ready");
    });
    for (const char* pane : {"KANA", "CAPS", "NUM", "SCRL"}) {
        auto* label = new QLabel(pane, status);
        label->setEnabled(false);
        status->addPermanentWidget(label);
    }

    // Command states follow the document and the grid, checked when idle.
    auto* idle = new QTimer(this);
    // Changes that come from no command, such as rows edited in the grid, show in the menus within
    // about a quarter of a second.
    connect(idle, &QTimer::timeout, this, &CMainFrame::UpdateCommandStates);
    idle->start(250);
    setAcceptDrops(true);
    TitleChanged();
}

// Takes any drag that carries URLs; whether the first one is a local file is decided at the drop.
void CMainFrame::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

// Opens the first URL only: of three dropped files the other two are ignored. A remote URL in
// first place leaves the drop unaccepted. Opening goes through the same save question as the menu
// command.
void CMainFrame::dropEvent(QDropEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.isEmpty() || !urls.front().isLocalFile()) return;
    event->acceptProposedAction();
    OpenDocumentFile(plat::path_from_local_url(urls.front()));
}

// The view goes before the document it shows.
CMainFrame::~CMainFrame() {
    // Qt deletes child widgets in the base class destructor, which runs after doc_ has been
    // destroyed. Deleting the view here keeps it from outliving the document whose pointer it was
    // given.
    delete view_;
    view_ = nullptr;
}

// Gives null for an id that was never filed in actions_, which includes ID_FILE_MRU and
// ID_NOTHING. CreateMenus uses that null to tell an extra key of a menu command from a command of
// its own.
QAction* CMainFrame::Action(int id) const {
    auto it = actions_.find(id);
    return it == actions_.end() ? nullptr : it->second;
}

// The id serves as object name, as key in actions_ and as argument to RunCommand. A second command
// with the same id would replace the first in the map, and state updates would then reach only the
// later action.
QAction* CMainFrame::AddCommand(QMenu* menu, const QString& text, int id, const QKeySequence& key) {
    QAction* a = menu->addAction(text);
    a->setObjectName(QString::number(id));
    if (!key.isEmpty()) a->setShortcut(key);
    connect(a, &QAction::triggered, this, [this, id] { RunCommand(id); });
    actions_[id] = a;
    return a;
}

// A new command needs a row here and a case in DoCommand. The menu text is also the key by which
// CreateMenus groups rows, so a row that spelt it differently would open a second menu. Menus
// appear in the order of their first row.
const std::vector<MenuEntry>& CMainFrame::MenuTable() {
    // Menu bar 128 in order; a null text is a separator, "Latest Files" the
    // recent-file list. Accelerators without a menu entry come after it.
    static const std::vector<MenuEntry> kMenus = {
        {"&File", "&Create from COBOL library...", ID_CREATE_FROM_COBOL, "Ctrl+R"},
        {"&File", "&New", ID_FILE_NEW, "Ctrl+N"},
        {"&File", "&Open...", ID_FILE_OPEN, "Ctrl+O"},
        {"&File", "&Save", ID_FILE_SAVE, "Ctrl+S"},
        {"&File", "Save &As...", ID_FILE_SAVE_AS, ""},
        {"&File", "Output layout file (old &Version)...", ID_OUTPUT_OLD, ""},
        {"&File", nullptr, 0, ""},
        {"&File", "Create COBOL li&brary...", ID_CREATE_COPY, "Ctrl+B"},
        {"&File", "Create D&TD...", ID_CREATE_DTD, "Ctrl+T"},
        {"&File", nullptr, 0, ""},
        {"&File", "Replace &Layout file...", ID_REPLACE_LAYOUT, ""},
        {"&File", "&Replace COBOL file...", ID_REPLACE_COBOL, ""},
        {"&File", nullptr, 0, ""},
        {"&File", "Latest Files", ID_FILE_MRU, ""},
        {"&File", nullptr, 0, ""},
        {"&File", "E&xit", ID_EXIT, ""},
        {"&Edit", "&Cut", ID_CUT, "Ctrl+X"},
        {"&Edit", "C&opy", ID_COPY, "Ctrl+C"},
        {"&Edit", "&Paste", ID_PASTE, "Ctrl+V"},
        {"&Edit", nullptr, 0, ""},
        {"&Edit", "&Insert", ID_INSERT, "Ctrl+I"},
        {"&Edit", "&Delete", ID_DELETE, "Ctrl+D"},
        {"&Edit", "&Append", ID_APPEND, "Ctrl+A"},
        {"&Edit", nullptr, 0, ""},
        {"&Edit", "In&sert new layout", ID_INSERT_LAYOUT, ""},
        {"&Edit", "Add &new layout", ID_ADD_LAYOUT, ""},
        {"&Edit", "&Edit layout condition", ID_EDIT_LAYOUT, ""},
        {"&Edit", "De&lete layout", ID_DELETE_LAYOUT, ""},
        {"&Layout", "&Item Definition...", ID_ITEM_DEFINITION, "F8"},
        {"&Layout", nullptr, 0, ""},
        {"&Layout", "&Special Codes...", ID_SPECIAL_CODES, ""},
        {"&Layout", "&Data Format...", ID_DATA_FORMAT, ""},
        {"&Layout", "&All Items...", ID_ALL_ITEMS, ""},
        {"&Layout", "&COBOL Library Analysis Option...", ID_COBOL_OPTION, ""},
        {"&View", "&Toolbar", ID_VIEW_TOOLBAR, ""},
        {"&View", "&Status Bar", ID_VIEW_STATUS, ""},
        {"&View", nullptr, 0, ""},
        {"&View", "&Reset Cell Sizes", ID_RESET_CELLS, ""},
        {"&View", "&Extended Display", ID_EXTENDED, ""},
        {"&Options", "&Environment Setup...", ID_ENV_SETUP, ""},
        {"&Help", "Help &Topics...", ID_HELP_TOPICS, ""},
        {"&Help", nullptr, 0, ""},
        {"&Help", "&About Vesna Converter...", ID_ABOUT, ""},
    };
    return kMenus;
}

// Each id other than 0 must also have a MenuTable row and an entry in the tips of CreateMenus,
// because the toolbar loop uses both lookups without testing for a miss.
const std::vector<int>& CMainFrame::ToolbarTable() {
    // Toolbar 128 in order; 0 is a gap.
    // clang-format off
    static const std::vector<int> kButtons = {
        ID_CREATE_FROM_COBOL, ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, ID_FILE_SAVE_AS, 0,
        ID_CUT, ID_COPY, ID_PASTE, 0,
        ID_INSERT, ID_DELETE, ID_APPEND, 0,
        ID_INSERT_LAYOUT, ID_ADD_LAYOUT, ID_EDIT_LAYOUT, ID_DELETE_LAYOUT, 0,
        ID_ENV_SETUP, 0,
        ID_HELP_TOPICS};
    // clang-format on
    return kButtons;
}

// Runs in a fixed order: menu actions first, then prompts, accelerators and toolbar, which all
// look those actions up by id, and last the recent files, which need the File menu and its
// placeholder.
void CMainFrame::CreateMenus() {
    std::map<std::string, QMenu*> menus;
    for (const MenuEntry& e : MenuTable()) {
        // A reference into the map: the first row of a menu finds a null pointer and stores the
        // new menu through it, and later rows with the same menu text find that menu again.
        QMenu*& menu = menus[e.menu];
        if (menu == nullptr) menu = menuBar()->addMenu(e.menu);
        if (e.text == nullptr) {
            menu->addSeparator();
        } else if (e.id == ID_FILE_MRU) {
            // RebuildRecentFiles later inserts before this placeholder, so it marks the position
            // of the list in the menu. It is not filed in actions_ and runs no command.
            fileMenu_ = menu;
            recentPlaceholder_ = menu->addAction(e.text);
            recentPlaceholder_->setObjectName("recentFiles");
            recentPlaceholder_->setEnabled(false);
        } else {
            QAction* a = AddCommand(menu, e.text, e.id);
            // An empty key text leaves the action without a shortcut.
            a->setShortcuts(QKeySequence::listFromString(e.keys));
        }
    }
    // Status-bar prompts of the commands that have their own.
    const std::pair<int, const char*> prompts[] = {
        {ID_CREATE_COPY, "Create COBOL library"},
        {ID_CREATE_DTD, "Create DTD"},
        {ID_OUTPUT_OLD, "Outputs old version of layout definition file."},
        {ID_REPLACE_LAYOUT, "Replaces a new layout from a layout definition file."},
        {ID_REPLACE_COBOL, "Replaces a new layout from a COBOL library."},
        {ID_INSERT_LAYOUT, "Inserts a new layout before the current layout"},
        {ID_ADD_LAYOUT, "Adds a new layout after the current layout"},
        {ID_EDIT_LAYOUT, "Edits a current layout"},
        {ID_DELETE_LAYOUT, "Deletes a current layout"},
        {ID_ENV_SETUP, "Environment Setup"},
    };
    // Action's result is used directly, so an id listed here or in the loops below must have a
    // menu row.
    for (auto [id, prompt] : prompts) Action(id)->setStatusTip(prompt);
    for (int id : {ID_VIEW_TOOLBAR, ID_VIEW_STATUS}) {
        Action(id)->setCheckable(true);
        // The initial check is set before toggled is connected further down, so it doesn't touch
        // the bars.
        Action(id)->setChecked(true);
    }
    Action(ID_EXTENDED)->setCheckable(true);

    // Accelerators without a menu entry: Ctrl+H creates from a C header,
    // Ctrl+L is taken and does nothing; the others are further keys of menu
    // commands, which they trigger (so a greyed command stays inactive), and
    // F1 is the framework's key of Help Topics.
    const std::pair<int, const char*> accelerators[] = {
        {ID_CREATE_FROM_C, "Ctrl+H"},
        {ID_NOTHING, "Ctrl+L"},
        {ID_ADD_LAYOUT, "Ctrl+Shift+A"},
        {ID_INSERT_LAYOUT, "Ctrl+Shift+I"},
        {ID_EDIT_LAYOUT, "Ctrl+Shift+E"},
        {ID_DELETE_LAYOUT, "Ctrl+Shift+D"},
        {ID_REPLACE_LAYOUT, "Ctrl+Shift+L"},
        {ID_REPLACE_COBOL, "Ctrl+Shift+C"},
        {ID_OUTPUT_OLD, "Ctrl+Shift+O"},
        {ID_COPY, "Ctrl+Ins"},
        {ID_PASTE, "Shift+Ins"},
        {ID_CUT, "Shift+Del"},
        {ID_HELP_TOPICS, "F1"},
    };
    for (auto [id, key] : accelerators) {
        auto* a = new QAction(this);
        a->setShortcut(QKeySequence(key));
        // Ctrl+Ins finds the Copy action and triggers it, and trigger does nothing on a disabled
        // action. Ctrl+H finds none, since creating from a C header has no menu row, so the new
        // action becomes that command's own and is filed in actions_.
        if (QAction* command = Action(id)) {
            a->setObjectName("accel" + QString::number(id));
            connect(a, &QAction::triggered, command, &QAction::trigger);
        } else {
            a->setObjectName(QString::number(id));
            if (id != ID_NOTHING) {
                // The init-capture copies the id into the lambda; a structured binding can't be
                // captured by plain name in C++17.
                connect(a, &QAction::triggered, this, [this, id = id] { RunCommand(id); });
                actions_[id] = a;
            }
        }
        // A shortcut works only when its action belongs to a widget, and these actions sit in no
        // menu or toolbar, so the window holds them.
        addAction(a);
    }

    QToolBar* tools = addToolBar("Main");
    tools->setObjectName("toolbar128");
    // Docked at the top; the user may move it to any side or float it.
    tools->setAllowedAreas(Qt::AllToolBarAreas);
    // The tips name the commands; the pictures are ToolIcon's.
    const std::pair<int, const char*> tips[] = {
        {ID_CREATE_FROM_COBOL, "Create from COBOL library"},
        {ID_FILE_NEW, "New"},
        {ID_FILE_OPEN, "Open"},
        {ID_FILE_SAVE, "Save"},
        {ID_FILE_SAVE_AS, "Save As"},
        {ID_CUT, "Cut"},
        {ID_COPY, "Copy"},
        {ID_PASTE, "Paste"},
        {ID_INSERT, "Insert"},
        {ID_DELETE, "Delete"},
        {ID_APPEND, "Append"},
        {ID_INSERT_LAYOUT, "Insert new layout"},
        {ID_ADD_LAYOUT, "Add new layout"},
        {ID_EDIT_LAYOUT, "Edit layout condition"},
        {ID_DELETE_LAYOUT, "Delete layout"},
        {ID_ENV_SETUP, "Environment Setup"},
        {ID_HELP_TOPICS, "Help Topics"},
    };
    for (int id : ToolbarTable()) {
        if (id == 0) {
            tools->addSeparator();
            continue;
        }
        // Dereferences the search result at once, so a toolbar id with no tip would read past the
        // end of the array.
        const char* tip = std::find_if(std::begin(tips), std::end(tips), [id](const auto& t) {
                              return t.first == id;
                          })->second;
        // This is the menu's own action, not a copy, so greying the menu entry greys the button as
        // well.
        QAction* a = Action(id);
        a->setIcon(ToolIcon(id));
        a->setIconText(tip);
        a->setToolTip(tip);
        // A prompt set above wins over the tip: the edit layout button keeps "Edits a current
        // layout", while Cut has no prompt of its own and shows "Cut".
        if (a->statusTip().isEmpty()) a->setStatusTip(tip);
        tools->addAction(a);
    }
    QAction* toolbarToggle = Action(ID_VIEW_TOOLBAR);
    QAction* statusToggle = Action(ID_VIEW_STATUS);
    // The two bars are shown and hidden by these connections. Their ids have no case in DoCommand,
    // where a click on them only refreshes the command states.
    connect(toolbarToggle, &QAction::toggled, tools, &QToolBar::setVisible);
    connect(statusToggle, &QAction::toggled, this,
            [this](bool on) { statusBar()->setVisible(on); });
    RebuildRecentFiles();
}

void CMainFrame::RebuildRecentFiles() {
    // Deleting a QAction also takes it out of the menu, so no separate removal is needed.
    for (QAction* a : recentActions_) delete a;
    recentActions_.clear();
    auto files = ReadRecentFiles();
    for (std::size_t i = 0; i < files.size(); ++i) {
        // The first file reads "&1" and its path, which makes 1 its key in the menu. The path is
        // filled in last, so a percent sign followed by a digit in it isn't taken for a
        // placeholder.
        QString text = QString("&%1 %2").arg(i + 1).arg(plat::path_to_qstring(files[i]));
        std::string path = files[i];
        auto* a = new QAction(text, fileMenu_);
        a->setObjectName(QString::number(ID_FILE_MRU + static_cast<int>(i)));
        connect(a, &QAction::triggered, this, [this, path] { OpenDocumentFile(path); });
        // Inserting each file before the placeholder keeps them in the order ReadRecentFiles
        // returned.
        fileMenu_->insertAction(recentPlaceholder_, a);
        recentActions_.push_back(a);
    }
    recentPlaceholder_->setVisible(files.empty());
}

// Runs after each completed command, after a layout switch and from the idle timer, so it must
// stay cheap and must not change the document.
void CMainFrame::UpdateCommandStates() {
    bool rows = view_->Rows().Count() != 0;
    auto enable = [this](int id, bool on) {
        if (QAction* a = Action(id)) a->setEnabled(on);
    };
    enable(ID_INSERT, rows);
    enable(ID_DELETE, rows);
    enable(ID_COPY, rows);
    enable(ID_CUT, rows);
    enable(ID_PASTE, rows && view_->Rows().ClipboardFilled());
    enable(ID_FILE_SAVE, view_->CanSave());
    enable(ID_CREATE_DTD, view_->CanCreateDtd());
    // A click flips the check mark by itself before the command runs; this sets it back to the
    // view's own flag. setChecked emits toggled but not triggered, so the command isn't run again.
    if (QAction* a = Action(ID_EXTENDED)) a->setChecked(view_->extendedDisplay);
    // Drives the "[*]" mark that TitleChanged puts in the window title.
    setWindowModified(doc_->IsModified());
}

// A command abandoned for lack of memory doesn't reach the state refresh at the end of DoCommand;
// the idle timer makes up for it.
void CMainFrame::RunCommand(int id) {
    plat::RunReportingOutOfMemory([&] { DoCommand(id); },
                                  [this] {
                                      AppMessage(this, IDS_NO_MEMORY);
                                      view_->FocusGrid();
                                  });
}

// An id without a case does nothing except refresh the command states.
void CMainFrame::DoCommand(int id) {
    switch (id) {
        case ID_FILE_NEW:
            NewDocument();
            break;
        case ID_FILE_OPEN:
            view_->OnFileOpen();
            break;
        case ID_FILE_SAVE:
            view_->OnFileSave();
            break;
        case ID_FILE_SAVE_AS:
            view_->OnFileSaveAs();
            break;
        case ID_EXIT:
            // Goes through closeEvent, so Exit asks to save and stores the window position just as
            // the close button does.
            close();
            break;
        case ID_INSERT:
            view_->OnInsert();
            break;
        case ID_DELETE:
            view_->OnDelete();
            break;
        case ID_APPEND:
            view_->OnAppend();
            break;
        case ID_COPY:
            view_->OnCopy();
            break;
        case ID_CUT:
            view_->OnCut();
            break;
        case ID_PASTE:
            view_->OnPaste();
            break;
        case ID_ITEM_DEFINITION:
            view_->OnItemDefinition();
            break;
        case ID_EXTENDED:
            view_->OnExtendedDisplay();
            break;
        case ID_RESET_CELLS:
            view_->OnResetCellSizes();
            break;
        case ID_ENV_SETUP:
            view_->OnEnvironmentSetup();
            break;
        case ID_SPECIAL_CODES:
            view_->OnSpecialCodes();
            break;
        case ID_DATA_FORMAT:
            view_->OnDataFormat();
            view_->update();
            break;
        case ID_ALL_ITEMS:
            view_->OnAllItems();
            view_->update();
            break;
        case ID_CREATE_FROM_COBOL:
            view_->OnCreateFromCobol();
            break;
        case ID_CREATE_FROM_C:
            view_->OnCreateFromC();
            break;
        case ID_COBOL_OPTION:
            view_->OnCobolOption();
            break;
        case ID_C_OPTIONS:
            view_->OnStructOptions();
            break;
        case ID_REPLACE_LAYOUT:
            view_->OnReplaceLayout();
            break;
        case ID_REPLACE_COBOL:
            view_->OnReplaceCobol();
            break;
        case ID_OUTPUT_OLD:
            view_->OnOutputOld();
            break;
        case ID_CREATE_COPY:
            view_->OnCreateCobolCopy();
            break;
        case ID_CREATE_DTD:
            // The accelerator follows the menu entry's state.
            if (view_->CanCreateDtd()) view_->OnCreateDtd();
            break;
        case ID_INSERT_LAYOUT:
        case ID_ADD_LAYOUT:
            // One handler serves both commands: true adds after the current layout, false inserts
            // before it.
            view_->OnInsertLayout(id == ID_ADD_LAYOUT);
            break;
        case ID_EDIT_LAYOUT:
            view_->OnEditLayoutCondition();
            break;
        case ID_DELETE_LAYOUT:
            view_->OnDeleteLayout();
            break;
        case ID_HELP_TOPICS:
            CHVLApp::Instance().WinHelp(0x20000 + 128, this);
            break;
        case ID_ABOUT: {
            CAboutDlg about(this);
            about.exec();
            break;
        }
        default:
            break;
    }
    UpdateCommandStates();
}

// False means either that the user cancelled the save question, with the document untouched, or
// that NewFile itself failed.
bool CMainFrame::NewDocument() {
    if (!doc_->SaveModified()) return false;
    bool done = doc_->NewFile();
    UpdateCommandStates();
    return done;
}

bool CMainFrame::OpenDocumentFile(const std::string& path) {
    // Cancelled at the save question, the Layout box, the grid and the current
    // layout index all stay where they were: the next layout switch stores the
    // grid into the layout it came from.
    if (!doc_->SaveModified()) return false;
    // Opening the file already open reads it again from disk.
    bool done = doc_->OpenFile(path);
    // Reached only once the save question is passed, and then whatever OpenFile returned.
    view_->SetCurrentLayoutIndex(0);
    UpdateCommandStates();
    return done;
}

// Tries the set rectangle first, then the screen's work area, then 1024 by 768 when the window has
// no screen. A default QRect isn't valid, so an unset desktop_ falls through.
QRect CMainFrame::Desktop() const {
    if (desktop_.isValid()) return desktop_;
    return screen() ? screen()->availableGeometry() : QRect(0, 0, 1024, 768);
}

// Reads back what closeEvent stored through Placement, after PlaceWindow has weighed it against
// the work area.
void CMainFrame::PlaceFromSettings() {
    const QRect d = Desktop();
    Rect placed = PlaceWindow(ReadWindowPosition(), Rect{d.left(), d.top(), d.width(), d.height()});
    move(placed.left, placed.top);
    resize(placed.width, placed.height);
}

// The border is the distance from the frame's corner to the inside's corner. With the frame at
// (100, 100) and the inside at (108, 131) it is (8, 31), and subtracting it from the inside's
// corner gives (100, 100) again, the value move() needs.
Rect CMainFrame::Placement() const {
    const QPoint border = geometry().topLeft() - pos();
    const bool restored = !(isMaximized() || isMinimized() || isFullScreen());
    // A maximised, minimised or full-screen window reports its normal geometry instead, and falls
    // back to the present one if Qt has no valid normal geometry.
    const QRect inside = restored || !normalGeometry().isValid() ? geometry() : normalGeometry();
    return Rect{inside.left() - border.x(), inside.top() - border.y(), inside.width(),
                inside.height()};
}

std::string CMainFrame::LastFolder() const {
    return CHVLApp::Instance().lastFolder;
}

void CMainFrame::SetLayoutList(const std::vector<std::string>& names, int selected) {
    // Adding the first item to an empty combo box selects it and emits the change signal, so the
    // signals stay blocked until the final selection is made.
    const QSignalBlocker quiet(layoutCombo_);
    layoutCombo_->clear();
    for (const std::string& name : names) layoutCombo_->addItem(plat::to_qstring(name));
    layoutCombo_->setCurrentIndex(selected);
}

// Gives -1 while the box is empty or nothing is selected.
int CMainFrame::LayoutSelection() {
    return layoutCombo_->currentIndex();
}

void CMainFrame::SelectLayout(int index) {
    const QSignalBlocker quiet(layoutCombo_);
    layoutCombo_->setCurrentIndex(index);
}

void CMainFrame::SetConditionText(const std::string& text) {
    conditionText_->setText(plat::to_qstring(text));
}

bool CMainFrame::AskSavePath(const std::string& current, std::string* path) {
    return RunLayoutFileDialog(this, false, LastFolder(), current, path);
}

// The file is stored first because the rebuild reads the whole list back from the settings.
void CMainFrame::AddToRecentFiles(const std::string& path) {
    AddRecentFile(path);
    RebuildRecentFiles();
}

void CMainFrame::SetLastFolder(const std::string& path) {
    CHVLApp::Instance().lastFolder = CHVLCommonInfo::GetFilePath(path);
}

void CMainFrame::TitleChanged() {
    // Qt shows "[*]" as an asterisk while the window is marked modified and as nothing otherwise.
    setWindowTitle(plat::path_to_qstring(doc_->GetTitle()) + "[*] - Layout Definition");
}

void CMainFrame::SetStatusText(const std::string& text) {
    statusBar()->showMessage(plat::to_qstring(text));
    // Repaints at once, since a caller in the middle of long work may not return to the event loop
    // for some time.
    statusBar()->repaint();
}

// Qt keeps override cursors on a stack, so each call needs a matching EndWaitCursor; nested pairs
// work, and the normal cursor returns with the last one.
void CMainFrame::BeginWaitCursor() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
}
void CMainFrame::EndWaitCursor() {
    QApplication::restoreOverrideCursor();
}

// Cancelling the save question keeps the window open. The position is written only when the close
// goes ahead, while the window still has its geometry.
void CMainFrame::closeEvent(QCloseEvent* event) {
    if (!doc_->SaveModified()) {
        event->ignore();
        return;
    }
    WriteWindowPosition(Placement());
    event->accept();
}

}  // namespace hvl
