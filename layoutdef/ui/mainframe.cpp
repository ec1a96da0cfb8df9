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
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>

#include "app.h"
#include "commoninfo.h"
#include "filedialog.h"
#include "platform/qt_text.h"
#include "view.h"

namespace hvl {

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
    row->addWidget(layoutCombo_);
    conditionText_ = new QLabel(strip);
    conditionText_->setObjectName("1089");
    conditionText_->setMinimumWidth(320);
    row->addWidget(conditionText_, 1);
    bar->addWidget(strip);
    addToolBarBreak();
    addToolBar(Qt::TopToolBarArea, bar);

    auto* status = statusBar();
    status->showMessage("Ready");
    for (const char* pane : {"KANA", "CAPS", "NUM", "SCRL"}) {
        auto* label = new QLabel(pane, status);
        label->setEnabled(false);
        status->addPermanentWidget(label);
    }

    // Command states follow the document and the grid, checked when idle.
    auto* idle = new QTimer(this);
    connect(idle, &QTimer::timeout, this, &CMainFrame::UpdateCommandStates);
    idle->start(250);
    setAcceptDrops(true);
    TitleChanged();
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.isEmpty() || !urls.front().isLocalFile()) return;
    event->acceptProposedAction();
    if (OpenDocumentFile(plat::from_qstring(urls.front().toLocalFile()))) {
        view_->SetCurrentLayoutIndex(0);
    }
}

// The view goes before the document it shows.
CMainFrame::~CMainFrame() {
    delete view_;
    view_ = nullptr;
}

QAction* CMainFrame::Action(int id) const {
    auto it = actions_.find(id);
    return it == actions_.end() ? nullptr : it->second;
}

QAction* CMainFrame::AddCommand(QMenu* menu, const QString& text, int id, const QKeySequence& key) {
    QAction* a = menu->addAction(text);
    a->setObjectName(QString::number(id));
    if (!key.isEmpty()) a->setShortcut(key);
    connect(a, &QAction::triggered, this, [this, id] { RunCommand(id); });
    actions_[id] = a;
    return a;
}

void CMainFrame::CreateMenus() {
    QMenu* file = menuBar()->addMenu("&File");
    AddCommand(file, "&New", ID_FILE_NEW, QKeySequence("Ctrl+N"));
    AddCommand(file, "&Open...", ID_FILE_OPEN, QKeySequence("Ctrl+O"));
    AddCommand(file, "&Save", ID_FILE_SAVE, QKeySequence("Ctrl+S"));
    AddCommand(file, "Save &As...", ID_FILE_SAVE_AS);
    file->addSeparator();
    recentMenu_ = file->addMenu("Latest Files");
    recentMenu_->setObjectName("recentFiles");
    file->addSeparator();
    AddCommand(file, "E&xit", ID_EXIT);

    QMenu* edit = menuBar()->addMenu("&Edit");
    QAction* cut = AddCommand(edit, "&Cut", ID_CUT, QKeySequence("Ctrl+X"));
    QAction* copy = AddCommand(edit, "C&opy", ID_COPY, QKeySequence("Ctrl+C"));
    QAction* paste = AddCommand(edit, "&Paste", ID_PASTE, QKeySequence("Ctrl+V"));
    cut->setShortcuts({QKeySequence("Ctrl+X"), QKeySequence("Shift+Del")});
    copy->setShortcuts({QKeySequence("Ctrl+C"), QKeySequence("Ctrl+Ins")});
    paste->setShortcuts({QKeySequence("Ctrl+V"), QKeySequence("Shift+Ins")});
    edit->addSeparator();
    AddCommand(edit, "&Insert", ID_INSERT, QKeySequence("Ctrl+I"));
    AddCommand(edit, "&Delete", ID_DELETE, QKeySequence("Ctrl+D"));
    AddCommand(edit, "&Append", ID_APPEND, QKeySequence("Ctrl+A"));

    QMenu* layout = menuBar()->addMenu("&Layout");
    AddCommand(layout, "&Item Definition...", ID_ITEM_DEFINITION, QKeySequence("F8"));

    QMenu* view = menuBar()->addMenu("&View");
    QAction* toolbarToggle = AddCommand(view, "&Toolbar", ID_VIEW_TOOLBAR);
    QAction* statusToggle = AddCommand(view, "&Status Bar", ID_VIEW_STATUS);
    toolbarToggle->setCheckable(true);
    toolbarToggle->setChecked(true);
    statusToggle->setCheckable(true);
    statusToggle->setChecked(true);
    view->addSeparator();
    AddCommand(view, "&Reset Cell Sizes", ID_RESET_CELLS);
    AddCommand(view, "&Extended Display", ID_EXTENDED)->setCheckable(true);

    QMenu* options = menuBar()->addMenu("&Options");
    AddCommand(options, "&Environment Setup...", ID_ENV_SETUP);

    QMenu* help = menuBar()->addMenu("&Help");
    AddCommand(help, "Help &Topics...", ID_HELP_TOPICS, QKeySequence("F1"));
    help->addSeparator();
    AddCommand(help, "&About Vesna Converter...", ID_ABOUT);

    // Ctrl+L is taken and does nothing.
    auto* nothing = new QAction(this);
    nothing->setObjectName(QString::number(ID_NOTHING));
    nothing->setShortcut(QKeySequence("Ctrl+L"));
    addAction(nothing);

    QToolBar* tools = addToolBar("Main");
    tools->setObjectName("toolbar128");
    tools->setMovable(false);
    // Icons by the desktop's standard names, drawn by its theme; where the
    // theme has none, Qt's own picture for the same thing, and where Qt has
    // none either (cut, copy, paste) the button shows the command's name
    // rather than a picture that means something else.
    QStyle* s = style();
    struct Button {
        int id;
        const char* icon;
        int fallback;  // a QStyle::StandardPixmap, or -1 for none
        const char* tip;
    };
    const Button buttons[] = {
        {ID_FILE_NEW, "document-new", QStyle::SP_FileIcon, "New"},
        {ID_FILE_OPEN, "document-open", QStyle::SP_DialogOpenButton, "Open"},
        {ID_FILE_SAVE, "document-save", QStyle::SP_DialogSaveButton, "Save"},
        {ID_FILE_SAVE_AS, "document-save-as", QStyle::SP_DialogSaveButton, "Save As"},
        {0, nullptr, -1, nullptr},
        {ID_CUT, "edit-cut", -1, "Cut"},
        {ID_COPY, "edit-copy", -1, "Copy"},
        {ID_PASTE, "edit-paste", -1, "Paste"},
        {0, nullptr, -1, nullptr},
        {ID_INSERT, "list-add", QStyle::SP_ArrowUp, "Insert"},
        {ID_DELETE, "edit-delete", QStyle::SP_TrashIcon, "Delete"},
        {ID_APPEND, "go-bottom", QStyle::SP_ArrowDown, "Append"},
        {0, nullptr, -1, nullptr},
        {ID_ENV_SETUP, "preferences-system", QStyle::SP_ComputerIcon, "Environment Setup"},
        {0, nullptr, -1, nullptr},
        {ID_HELP_TOPICS, "help-contents", QStyle::SP_DialogHelpButton, "Help Topics"},
    };
    for (const Button& b : buttons) {
        if (b.id == 0) {
            tools->addSeparator();
            continue;
        }
        QAction* a = Action(b.id);
        const QIcon fallback =
            b.fallback < 0 ? QIcon()
                           : s->standardIcon(static_cast<QStyle::StandardPixmap>(b.fallback));
        a->setIcon(QIcon::fromTheme(b.icon, fallback));
        a->setIconText(b.tip);
        a->setToolTip(b.tip);
        a->setStatusTip(b.tip);
        tools->addAction(a);
    }
    connect(toolbarToggle, &QAction::toggled, tools, &QToolBar::setVisible);
    connect(statusToggle, &QAction::toggled, this, [this](bool on) { statusBar()->setVisible(on); });
    RebuildRecentFiles();
}

void CMainFrame::RebuildRecentFiles() {
    recentMenu_->clear();
    auto files = ReadRecentFiles();
    for (std::size_t i = 0; i < files.size(); ++i) {
        QString text = QString("&%1 %2").arg(i + 1).arg(plat::to_qstring(files[i]));
        std::string path = files[i];
        QAction* a = recentMenu_->addAction(text);
        a->setObjectName(QString::number(ID_FILE_MRU + static_cast<int>(i)));
        connect(a, &QAction::triggered, this, [this, path] {
            OpenDocumentFile(path);
            view_->SetCurrentLayoutIndex(0);
        });
    }
    recentMenu_->setEnabled(!files.empty());
}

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
    if (QAction* a = Action(ID_EXTENDED)) a->setChecked(view_->extendedDisplay);
    setWindowModified(doc_->IsModified());
}

void CMainFrame::RunCommand(int id) {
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

bool CMainFrame::NewDocument() {
    if (!doc_->SaveModified()) return false;
    bool done = doc_->NewFile();
    UpdateCommandStates();
    return done;
}

bool CMainFrame::OpenDocumentFile(const std::string& path) {
    if (!doc_->SaveModified()) return false;
    // Opening the file already open reads it again from disk.
    bool done = doc_->OpenFile(path);
    UpdateCommandStates();
    return done;
}

QRect CMainFrame::Desktop() const {
    if (desktop_.isValid()) return desktop_;
    return screen() ? screen()->availableGeometry() : QRect(0, 0, 1024, 768);
}

void CMainFrame::PlaceFromSettings() {
    const QRect d = Desktop();
    Rect placed = PlaceWindow(ReadWindowPosition(), Rect{d.left(), d.top(), d.width(), d.height()});
    move(placed.left, placed.top);
    resize(placed.width, placed.height);
}

Rect CMainFrame::Placement() const {
    const QPoint border = geometry().topLeft() - pos();
    const bool restored = !(isMaximized() || isMinimized() || isFullScreen());
    const QRect inside = restored || !normalGeometry().isValid() ? geometry() : normalGeometry();
    return Rect{inside.left() - border.x(), inside.top() - border.y(), inside.width(),
                inside.height()};
}

std::string CMainFrame::LastFolder() const { return CHVLApp::Instance().lastFolder; }

void CMainFrame::SetLayoutList(const std::vector<std::string>& names, int selected) {
    layoutCombo_->clear();
    for (const std::string& name : names) layoutCombo_->addItem(plat::to_qstring(name));
    layoutCombo_->setCurrentIndex(selected);
}

void CMainFrame::SetConditionText(const std::string& text) {
    conditionText_->setText(plat::to_qstring(text));
}

bool CMainFrame::AskSavePath(const std::string& current, std::string* path) {
    return RunLayoutFileDialog(this, false, LastFolder(), current, path);
}

void CMainFrame::AddToRecentFiles(const std::string& path) {
    AddRecentFile(path);
    RebuildRecentFiles();
}

void CMainFrame::SetLastFolder(const std::string& path) {
    CHVLApp::Instance().lastFolder = CHVLCommonInfo::GetFilePath(path);
}

void CMainFrame::TitleChanged() {
    setWindowTitle(plat::to_qstring(doc_->GetTitle()) + "[*] - Layout Definition");
}

void CMainFrame::BeginWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
void CMainFrame::EndWaitCursor() { QApplication::restoreOverrideCursor(); }

void CMainFrame::closeEvent(QCloseEvent* event) {
    if (!doc_->SaveModified()) {
        event->ignore();
        return;
    }
    WriteWindowPosition(Placement());
    event->accept();
}

}  // namespace hvl
