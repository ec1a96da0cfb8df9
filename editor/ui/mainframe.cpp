/*
 * Runs the editor's main window: it builds the menus, tool bar, status bar and the four-pane
 * client area, restores and saves their settings, and ties them to the document it owns. A menu
 * entry, tool button or pane gives rise to a command(id) signal, while the document calls back
 * through the frame to measure text, move the focus or show status. Actions are found by their
 * number as object name, so the menus have to exist before the tool bar, the status bar and the
 * saved bar state, which look them up. A typed value goes through the commit methods first, and a
 * new record of an indexed or relative file is put in its place only after that.
 */
#include "mainframe.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollBar>
#include <QSessionManager>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QStyle>
#include <QToolBar>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>

#include "editor/messages.h"
#include "platform/message.h"
#include "platform/qt_path.h"
#include "platform/qt_text.h"
#include "platform/registry.h"

namespace editor {

namespace {

// Menu 128: (menu title, or an entry: id, text, shortcut). id 0 is a
// separator, -1 starts a submenu, -2 ends it.
struct MenuEntry {
    // Besides the special values above, 1 opens a new top-level menu. A larger id is the command
    // number, which also becomes the action's object name.
    int id;
    const char* text;
    // Null for an entry without a shortcut.
    const char* keys;
};

// The order of the rows is the order on screen, and BuildMenus reads them in one pass: a title row
// (1) has to come before its entries, and a -2 row has to close a submenu before the parent's
// entries go on.
const MenuEntry kMenus[] = {
    {1, "&File", nullptr},
    {32805, "&New Data File ...", nullptr},
    {32771, "&Open Data File ...", "Ctrl+O"},
    {32819, "S&ave as Data File ...", nullptr},
    {32778, "&Save and Close Data File ...", "Ctrl+S"},
    {32798, "&Close Data File", nullptr},
    {0, nullptr, nullptr},
    {57607, "&Print ...", "Ctrl+P"},
    {57609, "Pre&view", nullptr},
    {57606, "S&etup Print Page ...", nullptr},
    {0, nullptr, nullptr},
    {57665, "E&xit", nullptr},
    {1, "&Record", nullptr},
    {32779, "&Undo", "Ctrl+Z"},
    {0, nullptr, nullptr},
    {32780, "&Insert ...", nullptr},
    {32781, "&Append ...", "Ctrl+A"},
    {32782, "A&dd", nullptr},
    {32783, "&Copy ...", nullptr},
    {32784, "D&elete ...", nullptr},
    {32785, "Res&tore", nullptr},
    {1, "&Edit", nullptr},
    {32802, "&Hexadecimal Edit", "Ctrl+H"},
    {32826, "&Unicode Edit ...", nullptr},
    {32823, "&Generate item values", nullptr},
    {1, "&Locate", nullptr},
    {32791, "&Record Number ...", nullptr},
    {32792, "Firs&t Record", "F5"},
    {32793, "&Previous Record", "F7"},
    {32794, "&Next Record", "F8"},
    {32795, "&Last Record", "F6"},
    {0, nullptr, nullptr},
    {32809, "&Search ...", "Ctrl+F"},
    {32812, "S&earch for Hexadecimal Data ...", nullptr},
    {32814, "Pre&vious", "Shift+F3"},
    {32817, "Ne&xt", "F3"},
    {32815, "Search for &Item Name ...", "Ctrl+I"},
    {0, nullptr, nullptr},
    {32821, "Repl&ace ...", "Ctrl+M"},
    {32825, "&Hexadecimal Data Replacement...", nullptr},
    {1, "&View", nullptr},
    {59392, "&Toolbar", nullptr},
    {59393, "&Status Bar", nullptr},
    {0, nullptr, nullptr},
    {32787, "&Table Format", nullptr},
    {32799, "&Record Format", nullptr},
    {-1, "&Screen Format", nullptr},
    {32800, "&Level Number", nullptr},
    {32801, "&Description", nullptr},
    {32788, "&Offset", nullptr},
    {-2, nullptr, nullptr},
    {32828, "&Hexadecimal Edit bar", nullptr},
    {32796, "&Font ...", nullptr},
    {0, nullptr, nullptr},
    {32789, "Select &Items ...", nullptr},
    {32816, "&Key Information ...", nullptr},
    {1, "&Options", nullptr},
    {32776, "&Environment Setup ...", nullptr},
    {32813, "&Link to Vesna Converter ...", nullptr},
    {1, "&Help", nullptr},
    {57667, "&Help Topics", nullptr},
    {57664, "&About Vesna Editor", nullptr},
};

// The commands that carry a check mark. An id missing here stays uncheckable, so the setChecked
// calls in BuildMenus and LoadBarState would show nothing and the toggled signal that hides a bar
// would not come.
bool IsCheckItem(int id) {
    return id == 32800 || id == 32801 || id == 32788 || id == 32828 || id == 59392 || id == 59393;
}

// The tool bar of resource 128 (0: a separator), with the desktop's icons;
// a name the icon themes lack takes the style's picture when one is given.
struct ToolButton {
    int id;
    const char* icon;
    // -1 means there is no substitute picture; BuildToolBar tests for >= 0 because the enumeration
    // starts at 0.
    int standard = -1;  // a QStyle::StandardPixmap
};
// Each id refers to an action made from the menu table, so a button shares its entry's text,
// prompt, shortcut and enabled state. An id without an action is left out of the bar.
const ToolButton kToolButtons[] = {
    {32805, "document-new"},
    {32771, "document-open"},
    {32819, "document-save-as"},
    {32778, "document-save"},
    {32798, "document-close", QStyle::SP_DialogCloseButton},
    {57607, "document-print"},
    {57609, "document-print-preview"},
    {0, nullptr},
    {32779, "edit-undo"},
    {32781, "list-add"},
    {32783, "edit-copy"},
    {32784, "edit-delete"},
    {0, nullptr},
    {32791, "go-jump"},
    {32792, "go-first"},
    {32793, "go-previous"},
    {32794, "go-next"},
    {32795, "go-last"},
    {0, nullptr},
    {32799, "view-form", QStyle::SP_FileDialogInfoView},
    {32787, "view-list-details", QStyle::SP_FileDialogDetailedView},
    {32789, "view-filter", QStyle::SP_FileDialogListView},
    {32828, "accessories-text-editor"},
    {0, nullptr},
    {32776, "preferences-system"},
    {32813, "system-run"},
    {0, nullptr},
    {57667, "help-contents"},
};

}  // namespace

// The split.

void ClSplit::SetPane(int row, int column, QWidget* pane) {
    // Row and column have to be 0 or 1; unlike Pane, this does not check them. Taking the split as
    // parent also hands it the ownership of the pane, so deleting the split deletes the panes.
    panes_[row][column] = pane;
    pane->setParent(this);
}

// Gives null for a place outside the 2 x 2 grid as well as for one that has not been filled.
QWidget* ClSplit::Pane(int row, int column) const {
    if (row < 0 || row > 1 || column < 0 || column > 1) return nullptr;
    return panes_[row][column];
}

// Places the four panes around the corner size, and adds a horizontal scroll bar when the corner
// leaves too little room for the data. For a width of 400 and a corner of 350, need is 350 +
// max(100, 120) = 470, so the bar scrolls from 0 to 70. At 70 the left column starts at -70 and
// the data pane fills 280 to 400.
void ClSplit::RecalcLayout() {
    const int mode = doc ? doc->GetViewMode() : VIEW_MODE_NONE;
    const bool data = mode == VIEW_MODE_TABLE || mode == VIEW_MODE_RECORD;
    // The data pane keeps at least a quarter of the width.
    const int need = data ? cornerWidth + std::max(width() / 4, 120) : width();
    // Without data need equals the width, so the bar can show only in table or record format.
    const bool scroll = need > width();
    if (scroll && !hbar_) {
        hbar_ = new QScrollBar(Qt::Horizontal, this);
        hbar_->setObjectName("split-hbar");
        // Scrolling just lays the panes out again at the new offset.
        connect(hbar_, &QScrollBar::valueChanged, this, [this] { RecalcLayout(); });
    }
    int barH = 0;
    if (hbar_) {
        // setRange and setValue may change the bar's value, and its signal would call this method
        // again in the middle of the layout.
        const QSignalBlocker block(hbar_);
        if (scroll) {
            barH = hbar_->sizeHint().height();
            hbar_->setGeometry(0, height() - barH, width(), barH);
            hbar_->setRange(0, need - width());
            hbar_->setPageStep(width());
            hbar_->show();
            hbar_->raise();
        } else {
            // Back to the left edge, so that a later narrowing does not start at an old offset.
            hbar_->setValue(0);
            hbar_->hide();
        }
    }
    // Read after the range is set, since a smaller range may have pulled the value back.
    const int x = scroll ? -hbar_->value() : 0;
    const int W = scroll ? need : width(), H = height() - barH;
    // The corner sizes may exceed the split, as they do when resizeEvent of the frame stores its
    // own full size; clamping gives the other panes zero width or height instead of a negative
    // one.
    const int w0 = std::clamp(cornerWidth, 0, W), h0 = std::clamp(cornerHeight, 0, H);
    const QRect cells[2][2] = {{QRect(x, 0, w0, h0), QRect(x + w0, 0, W - w0, h0)},
                               {QRect(x, h0, w0, H - h0), QRect(x + w0, h0, W - w0, H - h0)}};
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 2; ++c)
            if (panes_[r][c]) panes_[r][c]->setGeometry(cells[r][c]);
}

void ClSplit::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    RecalcLayout();
}

// The frame.

CMainFrame::CMainFrame(QWidget* parent) : QMainWindow(parent) {
    // Comes first because the settings are read through the document, and the panes and bars are
    // built on it.
    doc_ = std::make_unique<CMainDoc>(this);
    doc_->SetTextMetrics(this);
    setObjectName("CMainFrame");
    setWindowTitle(plat::to_qstring(kApplicationTitle));
    // The members' initial values are the defaults: ReadSetting leaves them, and stores them, when
    // a value is missing.
    for (const auto& [name, member] : {std::pair{"LevelNo", &LevelNo},
                                       {"Attribute", &Attribute},
                                       {"SeqPos", &SeqPos},
                                       {"HexEditBar", &HexEditBar},
                                       {"HexEditDialog", &HexEditDialog}})
        ReadSetting(name, member);
    // The dialog and the bar exclude each other. With HexEditBar at 0, CreateInputHexBar makes no
    // bar.
    if (HexEditDialog) HexEditBar = 0;
    ReadSetting("WindowSizeMax", &WindowSizeMax);

    // Two thirds of the screen, centred.
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        // On a screen of 1920 x 1080 this gives 1280 x 720 at 320, 180.
        const QRect s = screen->geometry();
        const int w = 2 * s.width() / 3, h = 2 * s.height() / 3;
        setGeometry(s.x() + (s.width() - w) / 2, s.y() + (s.height() - h) / 2, w, h);
    }
    // The order matters: BuildToolBar and BuildStatusBar connect to actions that BuildMenus makes,
    // without testing for null, and LoadBarState works by toggling those actions, so the bars have
    // to be connected by then.
    BuildMenus();
    BuildToolBar();
    BuildStatusBar();
    BuildClient();
    LoadBarState();
    doc_->UpdateFileMenu();
    setAcceptDrops(true);
    // A log-off or shutdown asks the document whether it may close.
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager& manager) {
        // An answer of 1 stops the log-off; any other answer, or no closeQuery at all, lets it go
        // on.
        if (closeQuery && closeQuery() == 1) manager.cancel();
    });
}

// Stores the view settings, then takes down the widgets by hand. Left to QMainWindow's own
// destructor they would outlive doc_, which goes as a member right after this body, while they
// hold references to it.
CMainFrame::~CMainFrame() {
    const auto write = [this](const char* name, int value) {
        doc_->SetRegString(0, name, std::to_string(value).c_str());
    };
    write("LevelNo", LevelNo);
    write("Attribute", Attribute);
    write("SeqPos", SeqPos);
    // Under HexEditDialog the constructor forced HexEditBar to 0; writing that would overwrite the
    // user's stored choice for the bar.
    if (HexEditDialog == 0) write("HexEditBar", HexEditBar);
    // The panes and bars go before the document they show.
    delete centralWidget();
    delete inputBar_;
    delete recBar_;
    delete hexBar_;
}

// Reads one number into the member, which holds the default on entry. The result codes not listed
// below leave both the member and the stored value alone, so a failed read of another kind does
// not overwrite a setting.
void CMainFrame::ReadSetting(const char* name, int* member) {
    char buffer[64] = {};
    const int rc = doc_->GetRegString(0, name, buffer, sizeof buffer);
    // The value's decimal number as far as it reads (0 for text without
    // one); a number beyond an int gives the default back, as a missing
    // value does.
    const bool fallBack = rc == 0 ? !editor::SettingNumber(buffer, INT32_MIN, INT32_MAX, member)
                                  : rc == 1 || rc == -2 || rc == -3;
    if (fallBack) {
        doc_->SetRegString(0, name, std::to_string(*member).c_str());
    }
}

// Walks kMenus with two pointers: top is the current top-level menu, menu the one that receives
// entries. A submenu moves menu only, so that -2 can return to top. Only one level of submenu is
// possible this way.
void CMainFrame::BuildMenus() {
    QMenu* menu = nullptr;
    QMenu* top = nullptr;
    for (const MenuEntry& e : kMenus) {
        if (e.id == 1) {
            menu = top = menuBar()->addMenu(plat::to_qstring(e.text));
        } else if (e.id == -1) {
            menu = top->addMenu(plat::to_qstring(e.text));
        } else if (e.id == -2) {
            menu = top;
        } else if (e.id == 0) {
            menu->addSeparator();
        } else {
            QAction* a = menu->addAction(plat::to_qstring(e.text));
            // The name under which Command finds the action.
            a->setObjectName(QString::number(e.id));
            a->setData(e.id);
            if (e.keys) a->setShortcut(QKeySequence(QString::fromLatin1(e.keys)));
            a->setCheckable(IsCheckItem(e.id));
            // Connected to triggered, which a user's choice sends but setChecked does not, so
            // setting the check marks from stored values starts no command.
            connect(a, &QAction::triggered, this, [this, id = e.id] { emit command(id); });
            // The Exit entry is remembered as the point before which the recent files are
            // inserted.
            if (e.id == 57665) {
                fileMenu_ = menu;
                exitAction_ = a;
            }
        }
    }
    // Commands kept without a menu entry: the sort, and two that do nothing.
    for (int id : {32822, 32808, 32810}) {
        auto* a = new QAction(this);
        a->setObjectName(QString::number(id));
        // Belonging to the frame is what lets Command find these actions and gives them a place
        // for a shortcut.
        addAction(a);
        if (id == 32822) connect(a, &QAction::triggered, this, [this] { emit command(32822); });
    }
    // The status-bar prompts of the commands, and the sort's tool tip.
    static const std::pair<int, const char*> kPrompts[] = {
        {32776, "Setup environment for Vesna Editor"},
        {32778, "Save changes and close data file"},
        {32798, "Close file and discard changes"},
        {57606, "Sets the Vesna Editor print environment"},
        {32787, "Display data in table format"},
        {32799, "Display data in record format"},
        {32800, "View /Hide level number"},
        {32801, "View /Hide attribute"},
        {32788, "View /Hide Offset"},
        {32796, "Specify system fonts"},
        {32802, "Hexadecimal edit"},
        {32828, "View /Hide hexadecimal edit bar"},
        {32789, "Display dialog to select items"},
        {32809, "Search data for specified character string"},
        {32812, "Search data for the specified hexadecimal"},
        {32814, "Search data prior to the cursor"},
        {32815, "Search for an item name"},
        {32817, "Search data after the cursor"},
        {32821, "Replace data for the specified character string"},
        {32825, "Replace data for the specified hexadecimal"},
        {32816, "Display key information for an indexed file"},
        {32813, "Invoke Vesna Converter using the current data file"},
        {32826, "Unicode Edit"},
        {32822, "Sort data"},
    };
    // Qt sends a prompt as a StatusTip event when the pointer rests on the entry; event() puts it
    // into the message pane.
    for (const auto& [id, prompt] : kPrompts)
        if (QAction* a = Command(id)) a->setStatusTip(QString::fromLatin1(prompt));
    Command(32822)->setToolTip(QStringLiteral("Data Sort"));
    // Attribute counts as on for any value but 0, the level number and offset only for 1: a stored
    // 2 checks the description but not the level number. BuildClient uses the same tests, and the
    // two have to agree or the marks would contradict the panes.
    Command(32801)->setChecked(Attribute != 0);
    Command(32800)->setChecked(LevelNo == 1);
    Command(32788)->setChecked(SeqPos == 1);
    Command(32828)->setChecked(HexEditBar == 1);
    Command(59392)->setChecked(true);
    Command(59393)->setChecked(true);
}

// Replaces the recent files in the File menu. Each entry goes in just before Exit, which keeps the
// given order, and a separator follows the last: entries A and B read A, B, separator, Exit. The
// separator is kept in recent_ too, so the next call removes it with the rest.
void CMainFrame::SetRecentFileEntries(const std::vector<std::pair<int, std::string>>& entries) {
    // Nothing can be inserted before BuildMenus has found the File menu and its Exit entry.
    if (!fileMenu_ || !exitAction_) return;
    for (QAction* a : recent_) {
        fileMenu_->removeAction(a);
        delete a;
    }
    recent_.clear();
    for (const auto& [id, text] : entries) {
        // An entry names a recent file: its path's bytes, after an ASCII number.
        auto* a = new QAction(plat::path_to_qstring(text), fileMenu_);
        a->setObjectName(QString::number(id));
        a->setData(id);
        if (id == 32807)
            a->setEnabled(false);  // the place of the list while it is empty
        else
            connect(a, &QAction::triggered, this, [this, id = id] { emit command(id); });
        fileMenu_->insertAction(exitAction_, a);
        recent_.push_back(a);
    }
    if (!recent_.empty()) {
        QAction* separator = new QAction(fileMenu_);
        separator->setSeparator(true);
        fileMenu_->insertAction(exitAction_, separator);
        recent_.push_back(separator);
    }
}

// Searches the children at all depths, since the actions belong to their menus. The tool bar is
// also named 59392 and the status bar 59393; asking for the QAction type keeps them apart. Null
// for an unknown id.
QAction* CMainFrame::Command(int id) const {
    return findChild<QAction*>(QString::number(id));
}

void CMainFrame::BuildToolBar() {
    QToolBar* bar = addToolBar(QStringLiteral("Standard"));
    bar->setObjectName("59392");
    bar->setIconSize(QSize(16, 16));
    bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // Without a desktop theme (a bare X server, offscreen) the freedesktop
    // icons installed with the system stand in, so that the bar shows icons
    // and not long texts it has no room for.
    if (QIcon::themeName().isEmpty()) {
        // The added folders come after Qt's own, so an icon found there still wins.
        QStringList paths = QIcon::themeSearchPaths();
        const char* data = std::getenv("XDG_DATA_DIRS");
        for (const QString& dir :
             QFile::decodeName(data && *data ? data : "/usr/local/share:/usr/share")
                 .split(':', Qt::SkipEmptyParts))
            paths << dir + QStringLiteral("/icons");
        QIcon::setThemeSearchPaths(paths);
        QIcon::setThemeName(QStringLiteral("hicolor"));
    }
    // A fallback theme that the desktop has chosen, other than hicolor, is left as it is.
    if (QIcon::fallbackThemeName().isEmpty() || QIcon::fallbackThemeName() == "hicolor")
        QIcon::setFallbackThemeName(QStringLiteral("Adwaita"));
    for (const ToolButton& b : kToolButtons) {
        if (b.id == 0) {
            bar->addSeparator();
            continue;
        }
        // The menu's own action is put on the bar rather than a copy, so enabling or disabling the
        // command changes both places.
        QAction* a = Command(b.id);
        if (!a) continue;
        QIcon icon = QIcon::fromTheme(QString::fromLatin1(b.icon));
        if (icon.isNull() && b.standard >= 0)
            icon = style()->standardIcon(static_cast<QStyle::StandardPixmap>(b.standard));
        a->setIcon(icon);
        bar->addAction(a);
    }
    // The check mark governs the visibility, whoever changes it: the user in the menu or
    // LoadBarState at the start.
    connect(Command(59392), &QAction::toggled, bar, &QToolBar::setVisible);
}

namespace {

// The message pane (4): a message wider than the pane ends in "..." instead
// of widening the status bar, so the other panes keep their places and
// their texts and the window keeps its width; the pane itself narrows down
// to a short message ("Ready").
class MessagePane : public QLabel {
  public:
    using QLabel::QLabel;
    // The width comes from the fixed word plus 8 pixels and not from the current text, so a change
    // of message asks for no new layout.
    QSize minimumSizeHint() const override {
        const QMargins m = contentsMargins();
        return {
            fontMetrics().horizontalAdvance(plat::to_qstring(kReady)) + m.left() + m.right() + 8,
            QLabel::minimumSizeHint().height()};
    }
    // QLabel's own hint grows with the text and would push the other panes aside.
    QSize sizeHint() const override { return minimumSizeHint(); }

  protected:
    // Draws the text cut to the room there is now; text() itself keeps the whole message, and
    // widening the window shows more of it.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const QRect room = contentsRect();
        style()->drawItemText(&painter, room, int(alignment()), palette(), isEnabled(),
                              fontMetrics().elidedText(text(), Qt::ElideRight, room.width()),
                              foregroundRole());
    }
};

}  // namespace

void CMainFrame::BuildStatusBar() {
    // The texts size the panes; pane 4, the message pane, stretches.
    static const char* const kSizes[6] = {"ORGN", "ATTR",       "MODE", "Code information    ",
                                          "",     "32768/32768"};
    QStatusBar* bar = statusBar();
    bar->setObjectName("59393");
    for (int i = 0; i < 6; ++i) {
        // Pane 4 gets no minimum from a sample text, as MessagePane gives its own, and it alone
        // has a stretch factor, so it takes the spare width.
        panes_[i] = i == 4 ? new MessagePane(bar) : new QLabel(bar);
        panes_[i]->setObjectName(QString::number(i));
        if (i != 4)
            panes_[i]->setMinimumWidth(
                panes_[i]->fontMetrics().horizontalAdvance(QString::fromLatin1(kSizes[i])) + 8);
        // Added as permanent widgets because the status bar hides normal ones while it shows a
        // temporary message.
        bar->addPermanentWidget(panes_[i], i == 4 ? 1 : 0);
    }
    // Until a data file is open the panes name what they will show.
    for (int i = 0; i < 4; ++i) panes_[i]->setText(QString::fromLatin1(kSizes[i]));
    panes_[4]->setText(plat::to_qstring(kReady));
    connect(Command(59393), &QAction::toggled, bar, &QStatusBar::setVisible);
}

// Fills the split: the corner, the headings above the grid, the record numbers to its left and the
// grid itself. Panes made without a parent get theirs in SetPane.
void CMainFrame::BuildClient() {
    split_ = new ClSplit(this);
    split_->doc = doc_.get();
    split_->setObjectName("59648");
    staticView_ = new ClStaticView(*doc_, split_);
    staticView_->frame = this;
    labelView_ = new ClLabelView(*doc_);
    dataView_ = new ClDataView(*doc_);
    // Needs the data view as its grid, so that one is made first.
    recView_ = new ClRecView(*doc_, dataView_);
    split_->SetPane(0, 0, staticView_);
    split_->SetPane(0, 1, labelView_);
    split_->SetPane(1, 0, recView_);
    split_->SetPane(1, 1, dataView_);
    setCentralWidget(split_);
    staticView_->levelNo = LevelNo == 1;
    staticView_->description = Attribute != 0;
    staticView_->offset = SeqPos == 1;
    labelView_->SetShowDescription(Attribute != 0);
    labelView_->SetShowOffset(SeqPos == 1);
    // For changes that touch both the headings and the left pane. A mere change of the shown
    // records repaints only the left pane, as the headings stay the same.
    const auto panesFollow = [this] {
        labelView_->update();
        recView_->update();
    };
    connect(dataView_, &ClDataView::shownRecordsChanged, recView_, qOverload<>(&QWidget::update));
    connect(dataView_, &ClDataView::shownItemsChanged, this, panesFollow);
    connect(dataView_, &ClDataView::viewsUpdated, this, panesFollow);
    connect(dataView_, &ClDataView::focusWanted, this, &CMainFrame::UpdateFocus);
    // The classes each declare their own command signal without a common base for it, so the
    // connection is made by name through QObject. It passes from signal to signal: the frame sends
    // on what a pane's pop-up menu chose.
    for (QObject* pane : {static_cast<QObject*>(dataView_), static_cast<QObject*>(labelView_),
                          static_cast<QObject*>(recView_), static_cast<QObject*>(staticView_)})
        connect(pane, SIGNAL(command(int)), this, SIGNAL(command(int)));
}

QWidget* CMainFrame::GetView(int row, int column) const {
    return split_->Pane(row, column);
}

QLabel* CMainFrame::StatusPane(int n) const {
    return n >= 0 && n < 6 ? panes_[n] : nullptr;
}

// Puts the bar on a row of its own, then tells the data view about all three bars; those not made
// yet are passed as null.
void CMainFrame::AddBar(QToolBar* bar) {
    addToolBarBreak(Qt::TopToolBarArea);
    addToolBar(Qt::TopToolBarArea, bar);
    dataView_->SetBars(inputBar_, recBar_, hexBar_);
}

// Does nothing when the bar exists, so it can be called again. CreateRecBar and CreateInputHexBar
// work the same way.
int CMainFrame::CreateInputBar() {
    if (!inputBar_) {
        inputBar_ = new ClInputBar(*doc_, this);
        AddBar(inputBar_);
    }
    return 0;
}

int CMainFrame::CreateRecBar() {
    if (!recBar_) {
        recBar_ = new ClRecBar(*doc_, width(), this);
        AddBar(recBar_);
    }
    return 0;
}

int CMainFrame::CreateInputHexBar() {
    if (HexEditBar == 0) return 0;
    if (!hexBar_) {
        hexBar_ = new ClInputHexBar(*doc_, this);
        AddBar(hexBar_);
    }
    return 0;
}

namespace {
// Takes the pointer by reference so that the frame's member becomes null. The callers then call
// SetBars, without which the data view would keep a pointer to the deleted bar.
template <class Bar>
int DestroyBar(QMainWindow* frame, Bar*& bar) {
    if (bar) {
        frame->removeToolBar(bar);
        delete bar;
        bar = nullptr;
    }
    return 0;
}
}  // namespace

int CMainFrame::DestroyInputBar() {
    DestroyBar(this, inputBar_);
    dataView_->SetBars(inputBar_, recBar_, hexBar_);
    return 0;
}

int CMainFrame::DestroyRecBar() {
    DestroyBar(this, recBar_);
    dataView_->SetBars(inputBar_, recBar_, hexBar_);
    return 0;
}

int CMainFrame::DestroyInputHexBar() {
    if (HexEditBar) DestroyBar(this, hexBar_);
    dataView_->SetBars(inputBar_, recBar_, hexBar_);
    return 0;
}

// Frame operations.

int CMainFrame::CommitRecord(int ask) {
    if (const int rc = dataView_->RecordEditor()->CommitValue()) return rc;
    tagDATAFILE_INF* ctx = doc_->Context();
    const int org = doc_->GetFileOrg();
    if ((org == ORG_INDEXED || org == ORG_RELATIVE) && addCopyWarning && ask) {
        GetMessageText(ctx, 20, -31);
        if (plat::message_box(this, ctx->messageText, kApplicationTitle,
                              plat::kMbYesNo | plat::kMbIconInformation) != plat::kIdYes) {
            UpdateFocus();
            return 1;
        }
    }
    ClRecord* rec = doc_->records.GetCurrentRecord();
    // Only an inserted record of an indexed or relative file has a place still to be found, by its
    // key or relative number. For anything else the committed value is enough.
    if (!rec || !rec->inserted || (org != ORG_INDEXED && org != ORG_RELATIVE)) return 0;
    // Placing the record rewrites the work file: the wait cursor meanwhile.
    BeginWaitCursor();
    const int rc = org == ORG_INDEXED ? doc_->PlaceIndexedRecord() : doc_->PlaceRelativeRecord();
    // Ended before the error is shown, so the message does not appear under a wait cursor.
    EndWaitCursor();
    if (rc != 0) {
        doc_->ShowError(rc);
        UpdateFocus();
        return rc;
    }
    // Fetched again instead of using rec, since the placing may have changed which record is
    // current.
    if (ClRecord* placed = doc_->records.GetCurrentRecord()) {
        if (org == ORG_INDEXED && recBar_)
            recBar_->SetRecordNo(doc_->records.currentNo);
        else if (org == ORG_RELATIVE)
            UpdateRecBar(*placed);
    }
    return 0;
}

namespace {

// The profile key of a control bar's state in section "General".
std::string BarStateKey(int bar) {
    // bar is the index into kBarIds and not the command number: the tool bar's key ends in Bar0,
    // the status bar's in Bar1.
    return std::string(kSettingsKey) + kSettingsSubkey + "\\" + kApplicationTitle +
           "\\General-Bar" + std::to_string(bar);
}

constexpr int kBarIds[2] = {59392, 59393};  // the tool bar, the status bar

}  // namespace

void CMainFrame::LoadBarState() {
    // A missing key or value skips the bar, which then keeps the check mark from BuildMenus and is
    // visible. Otherwise setChecked sends toggled, and that shows or hides the bar.
    for (int bar = 0; bar < 2; ++bar) {
        plat::RegKey key;
        std::uint32_t visible = 1;
        if (plat::reg_open_key(plat::RegRoot::CurrentUser, BarStateKey(bar), plat::RegAccess::Read,
                               key) != plat::kRegSuccess ||
            plat::reg_get_dword(key, "Visible", visible) != plat::kRegSuccess)
            continue;
        if (QAction* a = Command(kBarIds[bar])) a->setChecked(visible != 0);
    }
}

void CMainFrame::SaveBarState() {
    for (int bar = 0; bar < 2; ++bar) {
        // The check mark is stored rather than the widget's visibility, which is also false while
        // the frame itself is hidden.
        const QAction* a = Command(kBarIds[bar]);
        plat::RegKey key;
        if (!a || plat::reg_create_key(plat::RegRoot::CurrentUser, BarStateKey(bar), key) !=
                      plat::kRegSuccess)
            continue;
        plat::reg_set_dword(key, "BarID", static_cast<std::uint32_t>(kBarIds[bar]));
        plat::reg_set_dword(key, "Visible", a->isChecked() ? 1 : 0);
    }
}

// The variant of CommitRecord for closing: no question, no wait cursor and no move of the focus.
// The code is returned even for a duplicate, so the caller has to tell a duplicate from the other
// refusals itself.
int CMainFrame::CommitRecordOnClose() {
    if (const int rc = dataView_->RecordEditor()->CommitValue()) return rc;
    const int org = doc_->GetFileOrg();
    ClRecord* rec = doc_->records.GetCurrentRecord();
    if (!rec || !rec->inserted || (org != ORG_INDEXED && org != ORG_RELATIVE)) return 0;
    const int rc = org == ORG_INDEXED ? doc_->PlaceIndexedRecord() : doc_->PlaceRelativeRecord();
    // A duplicate is dropped by the close ("The duplicate record is
    // ignored."); any other refusal keeps the record and says why.
    if (rc == kDuplicateKey || rc == kDuplicateRelativeNo)
        doc_->ShowError(org == ORG_INDEXED ? 113 : 114);
    else if (rc != 0)
        doc_->ShowError(rc);
    return rc;
}

// Takes the length from the record bar into the current record, for record format 1 only. A record
// is marked modified only if the length really differs, so leaving the field untouched causes no
// update.
void CMainFrame::ApplyRecLength() {
    ClRecord* rec = doc_->records.GetCurrentRecord();
    if (doc_->GetRecFormat() != 1 || !recBar_ || !rec) return;
    const int typed = recBar_->GetRecLength();
    if (typed != rec->recordLength) {
        rec->recordLength = typed;
        rec->modified = 1;
    }
}

// Checks the typed length without storing it; that is left to ApplyRecLength. Returns 0 when there
// is nothing to check or the length is accepted, and 999 when it is refused, with the focus back
// in the field.
int CMainFrame::CheckRecLength() {
    const ClRecord* rec = doc_->records.GetCurrentRecord();
    if (doc_->GetViewMode() != VIEW_MODE_RECORD || doc_->GetRecFormat() != 1 || !recBar_ || !rec)
        return 0;
    QLineEdit* field = recBar_->LengthField();
    // Text that does not start with a number counts as 0.
    const int n = std::atoi(plat::from_qstring(field->text()).c_str());
    if (n == rec->recordLength) return 0;
    const bool modified = field->isModified();
    // The flag is down during the check. Afterwards an accepted length gets the earlier state
    // back, while a refused one is marked as edited, so that it still counts as unfinished input.
    field->setModified(false);
    if (CheckTypedRecLength(*doc_, n) == 0) {
        field->setModified(modified);
        return 0;
    }
    field->setFocus();
    field->setModified(true);
    return 999;
}

void CMainFrame::UpdateRecBar(const ClRecord& record) {
    if (!recBar_) return;
    recBar_->SetStatus(record.status);
    const bool variable = doc_->GetRecFormat() == 1;
    recBar_->SetRecLength(variable ? record.recordLength : doc_->Context()->recordLength);
    // The length can be typed only for a new record of variable length. A record that was added
    // and then deleted has both status bits, and the delete bit wins.
    const bool editable = variable && (record.status & (kStatusInsert | kStatusAdd)) &&
                          !(record.status & kStatusDelete);
    recBar_->LengthField()->setEnabled(editable);
    SetFieldWritable(recBar_->LengthField(), editable);
    recBar_->SetRecordCount(doc_->records.Count());
    const int org = doc_->GetFileOrg();
    // An inserted record of these files shows 0, because its number is known only once it has been
    // placed.
    recBar_->SetRecordNo(
        (org == ORG_INDEXED || org == ORG_RELATIVE) && record.inserted ? 0 : record.recordNo);
}

// A pane number outside 0 to 5 is ignored.
void CMainFrame::SetPaneText(int pane, const std::string& text) {
    // An unchanged text costs no new layout of the status bar.
    QLabel* label = StatusPane(pane);
    const QString shown = plat::to_qstring(text);
    if (label && label->text() != shown) label->setText(shown);
}

void CMainFrame::KeepBarsWhole() {
    // The platform's main-window layout lets the window narrow below its
    // bars' controls and its status panes: a bar then hides controls in its
    // overflow menu and the status panes are drawn over each other. The
    // least width is where every record-form bar and every status pane fits;
    // the tool bar and the menu bar keep their extension buttons.
    const QMargins margins = contentsMargins();
    // The widest bar decides, not the sum, as the bars stand on rows of their own. Bars needing
    // 500 and 640 and a status bar needing 580 give 640 plus the margins, unless the layout itself
    // asks for more.
    int least = 0;
    for (QToolBar* bar : findChildren<QToolBar*>(Qt::FindDirectChildrenOnly))
        if (bar->isVisibleTo(this)) least = std::max(least, LeastBarWidth(bar));
    if (statusBar()->isVisibleTo(this))
        least = std::max(least, statusBar()->minimumSizeHint().width());
    least += margins.left() + margins.right();
    if (layout()) least = std::max(least, layout()->minimumSize().width());
    // This runs on every layout request, and a new minimum can cause another one; setting it only
    // when it changes lets the exchange come to rest.
    if (minimumWidth() != least) setMinimumWidth(least);
}

bool CMainFrame::event(QEvent* event) {
    // A bar made, removed, shown or hidden, or a new font.
    if (event->type() == QEvent::LayoutRequest) {
        // The base class goes first, so that the widths are measured on the updated layout.
        const bool done = QMainWindow::event(event);
        KeepBarsWhole();
        return done;
    }
    // Handled here in place of QMainWindow, which would show the prompt as a temporary message of
    // the status bar. An empty tip means the pointer has left the entry.
    if (event->type() == QEvent::StatusTip) {
        const QString tip = static_cast<QStatusTipEvent*>(event)->tip();
        SetStatusText(tip.isEmpty() ? kReady : plat::from_qstring(tip));
        return true;
    }
    return QMainWindow::event(event);
}

void CMainFrame::SetStatusText(const std::string& text) {
    SetPaneText(4, text);
    // Painted at once rather than through the event loop, so the text is visible even when long
    // work follows.
    statusBar()->repaint();
}

// Override cursors are stacked, so each call needs its own EndWaitCursor.
void CMainFrame::BeginWaitCursor() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
}
void CMainFrame::EndWaitCursor() {
    QApplication::restoreOverrideCursor();
}

// Returns false and leaves both values untouched while there is no data view yet.
bool CMainFrame::TableViewSize(int* width, int* height) const {
    if (!dataView_) return false;
    *width = dataView_->viewport()->width();
    *height = dataView_->viewport()->height();
    return true;
}

// The style's measure, available whether or not a scroll bar is showing.
int CMainFrame::VerticalScrollBarWidth() const {
    return style()->pixelMetric(QStyle::PM_ScrollBarExtent);
}

// A negative end means the end of the text. With ten characters and start 3, an end of -1 selects
// seven and an end of 5 selects two.
void CMainFrame::SelectInputFieldText(int start, int end) {
    QLineEdit* edit = dataView_->RecordEditor();
    const int length = static_cast<int>(edit->text().size());
    edit->setSelection(start, (end < 0 ? length : end) - start);
}

TextMetrics::Size CMainFrame::Measure(const FontDesc& font, const std::string& text) const {
    return metrics_.Measure(font, text);
}

// Does nothing while a modal dialog is open or any window of the application is active, so it does
// not take the keyboard from them.
void CMainFrame::TakeKeyboardBack() {
    // A desktop without a window manager leaves no window active when a
    // dialog closes.
    if (isVisible() && !QApplication::activeModalWidget() && !QApplication::activeWindow())
        activateWindow();
}

// Chooses the widget that should have the keyboard: the corner pane when there is no grid or no
// shown item, the cell editor or the grid in table format, the record editor in record format.
// Pane 5 is emptied except in record format.
void CMainFrame::UpdateFocus() {
    if (doc_->preview) return;
    // The frame takes the keyboard back after a dialog.
    TakeKeyboardBack();
    const int mode = doc_->GetViewMode();
    const ClLabelList& labels = doc_->labels;
    const bool noneShown = labels.firstShown == 0 && labels.lastShown == 0;
    if (!doc_->gridVisible || mode == VIEW_MODE_NONE) {
        staticView_->setFocus();
        SetPaneText(5, "");
        return;
    }
    if (mode == VIEW_MODE_TABLE) {
        if (noneShown)
            staticView_->setFocus();
        else if (dataView_->CellEditor()->IsShown())
            dataView_->CellEditor()->setFocus();
        else
            dataView_->setFocus();
        SetPaneText(5, "");
    } else if (mode == VIEW_MODE_RECORD) {
        const int item = dataView_->RecordEditor()->ItemNo();
        // The editor's item is 0 or has been scrolled out of sight; the focus then stays where it
        // is.
        if (item == 0 || item < labels.firstShown || item > labels.lastShown) return;
        if (noneShown)
            staticView_->setFocus();
        else
            dataView_->RecordEditor()->setFocus();
    }
    if (noneShown)
        staticView_->setFocus();
    else
        dataView_->UpdateCurrentItem();
}

// Brings all four panes up to date with the document. With moveFocus the focus goes where
// UpdateFocus decides, otherwise it returns to the widget that had it.
void CMainFrame::RefreshViews(bool moveFocus) {
    // The data view's update takes the focus into the record editor it moves.
    const QPointer<QWidget> had = moveFocus ? nullptr : focusWidget();
    staticView_->OnUpdate();
    labelView_->update();
    recView_->update();
    split_->RecalcLayout();
    labelView_->update();
    recView_->update();
    dataView_->OnUpdate();
    if (moveFocus) {
        UpdateFocus();
        return;
    }
    if (had && had->isVisible() && had->isEnabled()) had->setFocus();
    if (!doc_->preview) TakeKeyboardBack();
    dataView_->UpdateCurrentItem();
}

// Opens the file named on the command line through the initialData callback. In the current folder
// /data, the text a.dat becomes folder /data and name a.dat.
void CMainFrame::OpenFromCommandLine(const std::string& text) {
    std::string path = text;
    if (!path.empty() && path.front() == '"')
        path = path.size() >= 2 ? path.substr(1, path.size() - 2) : "";
    if (path.empty()) return;
    // A relative name is taken in the current folder, not at the root.
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(path, ec);
    // If the absolute path cannot be formed, the name is used as typed.
    if (!ec) path = absolute.string();
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (!initialData) return;
    const int rc = initialData(folder, name);
    // A result of 1 leaves the document as it is; any other failure puts it back to the state
    // without a data file.
    if (rc == 1) return;
    if (rc != 0) {
        doc_->SetViewMode(VIEW_MODE_NONE);
        doc_->TermAnalyzeTable();
        doc_->ResetData();
        return;
    }
    RefreshViews();
}

void CMainFrame::resizeEvent(QResizeEvent* event) {
    if (doc_->GetViewMode() == VIEW_MODE_NONE) {
        // No data file: the heading pane covers the client area.
        split_->cornerWidth = event->size().width();
        split_->cornerHeight = event->size().height();
    }
    QMainWindow::resizeEvent(event);
    // Called directly because the split gets no resize event when only the corner has changed.
    split_->RecalcLayout();
}

void CMainFrame::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::ActivationChange || doc_->preview || !doc_->gridVisible ||
        doc_->GetViewMode() == VIEW_MODE_NONE)
        return;
    if (isActiveWindow()) {
        UpdateFocus();
        // Record format: the editor's text is selected whole under Select All Data.
        ClInputEdit* editor = dataView_->RecordEditor();
        // Only if UpdateFocus really gave the editor the focus, which it does not when the item is
        // out of sight.
        if (doc_->GetViewMode() == VIEW_MODE_RECORD && doc_->subDocument.allSelEdit &&
            editor->hasFocus())
            editor->selectAll();
    }
    if (hexBar_ && hexBar_->Field()->CommitValue() == 0) hexBar_->Field()->setFocus();
}

void CMainFrame::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (WindowSizeMax) {
        // Cleared before showMaximized, which may show the window again; it also means that later
        // shows keep the size the user has chosen.
        WindowSizeMax = 0;
        showMaximized();
    }
}

}  // namespace editor
