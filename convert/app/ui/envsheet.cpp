/*
 * Environment settings are edited here on two tab pages and kept as registry values. The
 * constructor reads the values into the public members, fills the controls from them, and only
 * then connects the handlers. Moving to the COBOL page or pressing OK on the basic page runs
 * LeaveBasic, which refuses a work folder that does not exist. When OK succeeds, accept copies the
 * controls back into the members, writes them to the registry and reloads the shared settings
 * block, so code that reads that block sees the new values. The COBOL switches take part only once
 * their page has been reached.
 */
#include "envsheet.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>

#include "app.h"
#include "appcore.h"
#include "foldpick/foldpick.h"
#include "hvcommon/fileio.h"
#include "hvcommon/settings.h"
#include "platform/files.h"
#include "platform/qt_path.h"
#include "platform/qt_text.h"
#include "resstr.h"

namespace recshift {

namespace {

// The buffer starts as an empty string, so the result is a valid string even if the read leaves it
// untouched.
std::string GetText(const char* name) {
    char buffer[261] = "";
    HVRegGetString(HV_HKEY_CURRENT_USER, HV_SETTINGS_KEY, name, buffer, 260);
    return buffer;
}

// Just the value 1 counts as on: a stored 0 gives false, and so does a stored 2.
bool GetFlag(const char* name) {
    return HVRegGetDword(HV_HKEY_CURRENT_USER, HV_SETTINGS_KEY, name) == 1;
}

// What an empty viewer (or the Windows default "NOTEPAD.EXE") starts here:
// the platform's default viewer of a file.
constexpr const char* kDefaultViewerNote =
    "Default is the editor named by VISUAL or EDITOR, else the desktop's viewer.";

}  // namespace

CHVPEnvSheet::CHVPEnvSheet(QWidget* parent) : QDialog(parent) {
    setWindowTitle(plat::to_qstring(LoadResString(IDS_ENV_CAPTION)));
    workFolder = GetText("TempDirectory");
    logFile = GetText("LogFile");
    errorViewer = GetText("ConvErrViwer");
    largeFile = GetFlag("LargeFile");
    binaryByte = GetFlag("BinaryByte");
    unicodeCobol = GetFlag("UnicodeCobol");

    auto* layout = new QVBoxLayout(this);
    tabs_ = new QTabWidget(this);
    auto* basic = new QWidget(tabs_);
    basic->setObjectName("111");
    auto* b = new QVBoxLayout(basic);
    // Builds one titled box of the basic page: an edit with its browse button, and a note below.
    // The edit is handed back through the reference, so the member pointer is set here, while the
    // button is returned for its click handler to be connected later.
    auto group = [&](const char* title, QLineEdit*& edit, int editId, int browseId,
                     const char* note) {
        auto* box = new QGroupBox(title, basic);
        auto* l = new QVBoxLayout(box);
        auto* row = new QHBoxLayout;
        edit = new QLineEdit(box);
        edit->setObjectName(QString::number(editId));
        plat::set_path_edit(edit, 260);  // a folder or file: its bytes count
        auto* browse = new QPushButton("B&rowse...", box);
        browse->setObjectName(QString::number(browseId));
        row->addWidget(edit, 1);
        row->addWidget(browse);
        l->addLayout(row);
        l->addWidget(new QLabel(note, box));
        b->addWidget(box);
        return browse;
    };
    QPushButton* workBrowse =
        group("&Work Folder", work_, 1027, 1029, "Default is the system work file folder.");
    QPushButton* logBrowse = group("&Log File for Batch Execution", log_, 1028, 1048,
                                   "By default \"RECSHIFT.LOG\" will be created in work folder.");
    QPushButton* viewerBrowse =
        group("&Program for Displaying Conversion Errors", viewer_, 1030, 1049, kDefaultViewerNote);
    b->addStretch(1);
    tabs_->addTab(basic, "Basic Information");

    auto* cobol = new QWidget(tabs_);
    cobol->setObjectName("150");
    auto* c = new QVBoxLayout(cobol);
    large_ = new QCheckBox("Allow &COBOL files to exceed 1GB.", cobol);
    large_->setObjectName("1062");
    bytes_ = new QCheckBox("Lengths specify number of &Bytes.", cobol);
    bytes_->setObjectName("1065");
    unicode_ = new QCheckBox("Binary &File is treated by the specification of COBOL.", cobol);
    unicode_->setObjectName("1066");
    c->addWidget(large_);
    c->addWidget(bytes_);
    c->addWidget(unicode_);
    c->addStretch(1);
    tabs_->addTab(cobol, "COBOL");
    layout->addWidget(tabs_);

    work_->setText(plat::path_to_qstring(workFolder));
    log_->setText(plat::path_to_qstring(logFile));
    viewer_->setText(plat::path_to_qstring(errorViewer));
    large_->setChecked(largeFile);
    bytes_->setChecked(binaryByte);
    unicode_->setChecked(unicodeCobol);

    auto* box = new QDialogButtonBox(this);
    box->addButton(QDialogButtonBox::Ok)->setObjectName("1");
    box->addButton(QDialogButtonBox::Cancel)->setObjectName("2");
    auto* help = box->addButton(QDialogButtonBox::Help);
    help->setObjectName("9");
    connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(box);
    auto showHelp = [this] {
        // Help follows the page in front. Both numbers are 131072 plus the object name of the
        // page: 131072 + 111 = 131183 for the basic page and 131072 + 150 = 131222 for the COBOL
        // page.
        CHVPApp::Instance().WinHelp(tabs_->currentIndex() == 0 ? 131183 : 131222, this);
    };
    connect(help, &QPushButton::clicked, this, showHelp);
    connect(new QShortcut(QKeySequence(Qt::Key_F1), this), &QShortcut::activated, this, showHelp);

    // Leaving the basic page checks the work folder.
    connect(tabs_, &QTabWidget::currentChanged, this, [this](int index) {
        // Going back to page 0 emits currentChanged again, but with index 0, so this handler does
        // not check the folder a second time. The jump back happens before cobolShown_ is set, so
        // a refused change does not count as having shown the COBOL page.
        if (index == 1) {
            if (!LeaveBasic()) {
                tabs_->setCurrentIndex(0);
                return;
            }
            cobolShown_ = true;
        }
    });
    connect(workBrowse, &QPushButton::clicked, this, [this] {
        char folder[260];
        HVCopyText(folder, sizeof folder, plat::path_from_qstring(work_->text()).c_str());
        // The picker gets the current folder in the buffer and leaves its choice there; the edit
        // is changed only on the result 1, so a cancelled dialog keeps the old text.
        if (HVcomdlg(this, "Work folder setup", folder, nullptr) == 1) {
            work_->setText(plat::path_to_qstring(folder));
        }
    });
    connect(logBrowse, &QPushButton::clicked, this, [this] {
        std::string start = plat::path_from_qstring(log_->text());
        auto chosen = CHVPApp::Instance().FileDialog(
            this, false, "Log file (*.log)|*.log|All files (*.*)|*.*", "LOG",
            start.empty() ? std::string("RECSHIFT.LOG") : start);
        if (chosen) log_->setText(plat::path_to_qstring(*chosen));
    });
    connect(viewerBrowse, &QPushButton::clicked, this, [this] {
        auto chosen = CHVPApp::Instance().FileDialog(
            this, true, "Executable file (*.exe)|*.exe|All files (*.*)|*.*", "EXE",
            plat::path_from_qstring(viewer_->text()),
            "Program for displaying conversion error setup", {}, true);
        if (chosen) viewer_->setText(plat::path_to_qstring(*chosen));
    });
    resize(520, sizeHint().height());
}

// An empty folder is accepted, since it stands for the system's work folder. For a folder that
// does not exist the message is shown, the focus returns to the edit and false tells the caller to
// stay on the page.
bool CHVPEnvSheet::LeaveBasic() {
    const std::string folder = plat::path_from_qstring(work_->text());
    if (!folder.empty() && !plat::folder_exists(folder)) {
        AppMessage(this, IDS_BAD_FOLDER);
        work_->setFocus();
        return false;
    }
    return true;
}

void CHVPEnvSheet::accept() {
    // The check is needed only from the basic page: the COBOL page cannot be reached before the
    // folder has passed it, and the folder edit is out of reach from there.
    if (tabs_->currentIndex() == 0 && !LeaveBasic()) return;
    workFolder = plat::path_from_qstring(work_->text());
    logFile = plat::path_from_qstring(log_->text());
    errorViewer = plat::path_from_qstring(viewer_->text());
    HVRegSetString(HV_HKEY_CURRENT_USER, HV_SETTINGS_KEY, "TempDirectory", workFolder.c_str());
    HVRegSetString(HV_HKEY_CURRENT_USER, HV_SETTINGS_KEY, "LogFile", logFile.c_str());
    HVRegSetString(HV_HKEY_CURRENT_USER, HV_SETTINGS_KEY, "ConvErrViwer", errorViewer.c_str());
    HVGetRegistInf(0, HVGetProgramSettings());
    // If the COBOL page was not shown, its three registry values are left as they are, even where
    // they have not been written yet.
    if (cobolShown_) {
        largeFile = large_->isChecked();
        binaryByte = bytes_->isChecked();
        unicodeCobol = unicode_->isChecked();
        HVRegSetDword(HV_HKEY_CURRENT_USER, HV_SETTINGS_KEY, "LargeFile", largeFile ? 1 : 0);
        HVRegSetDword(HV_HKEY_CURRENT_USER, HV_SETTINGS_KEY, "BinaryByte", binaryByte ? 1 : 0);
        HVRegSetDword(HV_HKEY_CURRENT_USER, HV_SETTINGS_KEY, "UnicodeCobol", unicodeCobol ? 1 : 0);
        // The settings block is read a second time because the three switches were written after
        // the first reload.
        HVGetRegistInf(0, HVGetProgramSettings());
    }
    QDialog::accept();
}

}  // namespace recshift
