/*
 * Holds the program-wide state behind one CHVLApp object and the small services the dialogs share.
 * Construct fills the last-used folder from the recent file list, and LoadHelpMap fills the map
 * that WinHelp later searches, so the map has to be loaded before help can find a page.
 * ConnectHelp routes a dialog's Help button and F1 to WinHelp, and TextsFit checks edit lengths
 * before a dialog takes its texts.
 */
#include "app.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>
#include <QVBoxLayout>

#include "hvcommon/message.h"
#include "hvcommon/restext.h"
#include "hvcommon/settings.h"
#include "platform/files.h"
#include "platform/message.h"
#include "platform/process.h"
#include "platform/qt_text.h"
#include "resstr.h"
#include "settings.h"

namespace hvl {

CHVLApp& CHVLApp::Instance() {
    static CHVLApp app;
    return app;
}

void CHVLApp::Construct() {
    // No "File1": the file dialogs start in the user's documents folder.
    const std::string first = RecentFile(1);
    // The cut falls after the last slash, so "/home/u/a.lay" (slash at index 7) gives "/home/u/";
    // a name without a slash gives an empty folder.
    const std::size_t slash = first.rfind('/');
    lastFolder = slash == std::string::npos ? std::string() : first.substr(0, slash + 1);
    HVGetRegistInf(0, HVGetProgramSettings());
}

void CHVLApp::LoadHelpMap(const std::string& folder) {
    // Read whole or not at all: a map cut short by a read error would send
    // the later topics nowhere.
    std::string text;
    // A failed read returns before either member is touched, so a map loaded earlier stays usable.
    if (!plat::read_file(folder + "/KWHVP32.HMP", &text)) {
        HVMessageBox(nullptr, 216, nullptr);
        return;
    }
    htmlFolder = folder + "/help/";
    helpMap = ParseHelpMap(text, htmlFolder);
}

void CHVLApp::WinHelp(unsigned helpNumber, QWidget*) {
    auto it = helpMap.find(HelpTopic(helpNumber));
    if (it == helpMap.end()) {
        HVMessageBox(nullptr, 216, nullptr);
        return;
    }
    // The desktop's default browser shows the page; a page that cannot be
    // shown (no browser) is reported as the Layout Definition Template's
    // Help reports it, never passed over in silence.
    const bool opened = openPage ? openPage(it->second) : plat::open_document(it->second) == 0;
    if (!opened) HVMessageBox(nullptr, 216, nullptr);
}

void ConnectHelp(QWidget* dialog, QAbstractButton* button, int templateId) {
    // The lambda copies the pointer and the number, since it runs long after ConnectHelp has
    // returned. Template 106, for example, asks for help number 0x20000 + 106 = 131178.
    auto help = [dialog, templateId] { CHVLApp::Instance().WinHelp(0x20000 + templateId, dialog); };
    if (button) QObject::connect(button, &QAbstractButton::clicked, dialog, help);
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), dialog);
    // With this context F1 works while the focus is on the dialog or one of its children, but not
    // in other windows.
    f1->setContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(f1, &QShortcut::activated, dialog, help);
}

bool TextsFit(QWidget* dialog, std::initializer_list<std::pair<QLineEdit*, int>> fields) {
    for (const auto& [e, limit] : fields) {
        // The limit counts bytes, not characters, and a text of exactly that size passes. It must
        // not be negative, because the cast would turn it into a huge bound.
        if (plat::byte_length(e->text()) <= static_cast<std::size_t>(limit)) continue;
        hvcommon::ShowProgramText(dialog, FormatResString(IDS_TEXT_TOO_LONG, std::to_string(limit)),
                                  plat::kMbIconExclamation);
        e->setFocus();
        e->selectAll();
        return false;
    }
    return true;
}

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent) {
    setObjectName("100");
    setWindowTitle("Vesna Converter Version Information");
    auto* icon = new QLabel(this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_FileDialogDetailedView).pixmap(32, 32));
    char level[260] = {};
    QString version =
        HVGetCobolVersionLevel(level) ? plat::to_qstring(level) : QString("Not Installed");
    auto* value = new QLabel(version, this);
    value->setObjectName("1034");
    // The grid is created without a parent; addLayout below hands it over to the dialog's own
    // layout.
    auto* grid = new QGridLayout;
    grid->addWidget(icon, 0, 0, 3, 1, Qt::AlignTop);
    grid->addWidget(new QLabel("Layout Definition for Vesna Converter", this), 0, 1, 1, 2);
    grid->addWidget(new QLabel("V3.0L60 (3.60.0.0)", this), 1, 1, 1, 2);
    grid->addWidget(new QLabel("COBOL Analysis Library:", this), 2, 1);
    grid->addWidget(value, 2, 2);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName("1");
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(buttons);
}

}  // namespace hvl
