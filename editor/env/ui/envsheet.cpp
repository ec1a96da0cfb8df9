/*
 * Builds the settings sheet, a dialog of six tabbed pages. Each page fills its controls in its
 * constructor, checks them in OnKillActive when the user leaves the tab or presses OK, and stores
 * them in OnOK, in both the document's context and the registry. The sheet tracks the active page,
 * returns to it when its check fails, and on OK stores only the pages that have been open. Until
 * then edits stay in the widgets and page members, so Cancel has nothing to undo. The sheet's
 * workFolder carries a newly checked folder from the Folders page to the Backup page.
 */
#include "env/envsheet.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "editor/fileutil.h"
#include "editor/messages.h"
#include "env/envrules.h"
#include "env/folderbrowser.h"
#include "platform/codepage.h"
#include "platform/message.h"
#include "platform/qt_filedialog.h"
#include "platform/qt_path.h"
#include "platform/qt_text.h"

namespace editor {

namespace {

constexpr int kFolderLimit = 240;
// This and the next two limits go to set_byte_limit, so they count bytes: a character stored in
// several bytes uses up several.
constexpr int kEditorLimit = 256;
constexpr int kAddStringLimit = 64;
constexpr int kKeywordLimit = 19;

// Names a widget by its control number and returns it with its own type, so it can be created and
// named in one expression.
template <class W>
W* Id(W* widget, int id) {
    widget->setObjectName(QString::number(id));
    return widget;
}

// Q and S convert displayed text, PathQ and PathS convert file paths. Keep the pairs apart: the
// bytes of a file name need not be valid text.
QString Q(std::string_view text) {
    return plat::to_qstring(text);
}
std::string S(const QString& text) {
    return plat::from_qstring(text);
}
// A path's bytes to and from an edit.
QString PathQ(std::string_view path) {
    return plat::path_to_qstring(path);
}
std::string PathS(const QString& text) {
    return plat::path_from_qstring(text);
}

// A folder edit with its Browse button in one row.
QHBoxLayout* FolderRow(QWidget* page, QLineEdit* edit, QPushButton* browse) {
    plat::set_path_edit(edit, kFolderLimit);
    auto* row = new QHBoxLayout;
    row->addWidget(edit, 1);
    row->addWidget(browse);
    // The page is the context object, so the connection ends with it. The edit is captured as a
    // bare pointer and must live as long as the page.
    QObject::connect(browse, &QPushButton::clicked, page, [page, edit] {
        const std::string folder = PathS(edit->text());
        ClFolderBrowser browser(page, folder.substr(0, plat::fit_length(folder, 260)));
        // The edit changes only if the browser reports a choice; otherwise the typed folder stays.
        if (browser.Browse()) edit->setText(PathQ(browser.Folder()));
    });
    return row;
}

// The order of the items matters, because callers store or translate the index: with "Big" and
// "Little", Little is 1.
QComboBox* Combo(int id, std::initializer_list<const char*> items, bool editable = false) {
    auto* combo = Id(new QComboBox, id);
    combo->setEditable(editable);
    for (const char* item : items) combo->addItem(Q(item));
    return combo;
}

// A group box of two radio buttons side by side, one of them checked.
QGroupBox* RadioPair(const char* title, QRadioButton* first, QRadioButton* second,
                     bool secondChecked) {
    // Radio buttons with the same parent exclude each other by default, so the group box alone
    // makes the pair a single choice.
    auto* group = new QGroupBox(Q(title));
    auto* row = new QHBoxLayout(group);
    (secondChecked ? second : first)->setChecked(true);
    row->addWidget(first);
    row->addWidget(second);
    return group;
}

// The framework's check of a whole number typed into an edit.
bool ReadUnsigned(QWidget* owner, QLineEdit* edit, unsigned maximum, unsigned* value) {
    // Empty text or a fraction fails the conversion; a number above the maximum, such as 70 where
    // 60 is allowed, gets a message with the range. On either failure *value is left untouched.
    bool ok = false;
    const unsigned long v = edit->text().trimmed().toULong(&ok);
    const char* text = nullptr;
    char range[80];
    if (!ok) {
        text = "Please enter an integer.";
    } else if (v > maximum) {
        std::snprintf(range, sizeof range, "Please enter an integer between 0 and %u.", maximum);
        text = range;
    }
    if (text) {
        plat::message_box(owner, text, kApplicationTitle, plat::kMbOk | plat::kMbIconExclamation);
        // Puts the user back in the field with the wrong text selected, so typing replaces it.
        edit->setFocus();
        edit->selectAll();
        return false;
    }
    *value = static_cast<unsigned>(v);
    return true;
}

}  // namespace

// ---------------------------------------------------------------- pages

ClEnvPage::ClEnvPage(ClEnvSetSheet* sheet, int templateId)
    : sheet_(sheet), templateId_(templateId) {
    // The template id serves as object name, as the key for Page() and as the help topic.
    setObjectName(QString::number(templateId));
}

CMainDoc* ClEnvPage::Doc() const {
    return sheet_->Doc();
}
tagDATAFILE_INF* ClEnvPage::Ctx() const {
    return sheet_->Doc()->Context();
}

// A failed write only warns, with group 10 and the caller's code. The context has been changed by
// then, so the new setting still holds for the running editor.
void ClEnvPage::Write(const char* name, const std::string& text, int failure) const {
    if (Doc()->SetRegString(0, name, text.c_str()) != 0)
        ShowMessage(Ctx(), 10, failure, kMessageWarning);
}

void ClEnvPage::WriteLong(const char* name, long value, int failure) const {
    // The longest 64-bit value takes 20 characters with its sign, so 24 bytes leave room for the
    // terminator.
    char text[24];
    std::snprintf(text, sizeof text, "%ld", value);
    Write(name, text, failure);
}

// Returns false in every case, so that a failed check can warn and refuse in one return statement;
// 45022 is group 45, code 22.
bool ClEnvPage::Refuse(int number) const {
    ShowMessage(Ctx(), number / 1000, number % 1000, kMessageWarning);
    return false;
}

// Folders -----------------------------------------------------------------

ClEnvFolderSet::ClEnvFolderSet(ClEnvSetSheet* sheet) : ClEnvPage(sheet, 149) {
    info_ = Id(new QLineEdit(PathQ(Ctx()->testCasePath)), 1142);
    work_ = Id(new QLineEdit(PathQ(Ctx()->workFolder)), 1141);
    auto* layout = new QVBoxLayout(this);
    auto* infoLabel = new QLabel(Q("Folder for Vesna Editor &Information (.RBX) Files"));
    infoLabel->setBuddy(info_);
    layout->addWidget(infoLabel);
    layout->addLayout(FolderRow(this, info_, Id(new QPushButton(Q("B&rowse...")), 1139)));
    auto* workLabel = new QLabel(Q("Folder for Vesna Editor &Workfiles"));
    workLabel->setBuddy(work_);
    layout->addWidget(workLabel);
    layout->addLayout(FolderRow(this, work_, Id(new QPushButton(Q("Br&owse...")), 1140)));
    layout->addStretch(1);
}

bool ClEnvFolderSet::OnKillActive() {
    const std::string info = PathS(info_->text()), work = PathS(work_->text());
    if (int m = CheckFolderPage(info, work)) return Refuse(m);
    // Passed on only after the check succeeded, so the Backup page can propose the new folder
    // before OK has stored it.
    sheet_->workFolder = work;
    return true;
}

void ClEnvFolderSet::OnOK() {
    const std::string info = PathS(info_->text()), work = PathS(work_->text());
    CopyCut(Ctx()->testCasePath, DATAFILE_PATH_SIZE, info);
    CopyCut(Ctx()->workFolder, DATAFILE_PATH_SIZE, work);
    editor::ShareWorkFolder(Ctx()->workFolder);  // before any work file is made there
    Write("TestCasePath", info, 1);
    Write("WorkFolderPath", work, 2);
    // An empty backup folder follows the work folder, here in the context only. The Backup page
    // stores after this one, so if it was opened, its own entry replaces this value.
    if (!Ctx()->backupFolder[0]) CopyCut(Ctx()->backupFolder, DATAFILE_PATH_SIZE, work);
}

// Work Environment --------------------------------------------------------

ClEnvWorkenvSet::ClEnvWorkenvSet(ClEnvSetSheet* sheet) : ClEnvPage(sheet, 154) {
    tagDATAFILE_INF* c = Ctx();
    // The preset comes from the registry and not from the context's EDITMODE, so the page offers
    // the stored setting even if the running session uses another.
    char mode[32] = {};
    int editMode = 0;
    if (Doc()->GetRegString(0, "EDITMODE", mode, sizeof mode) == 0) editMode = std::atoi(mode);
    const bool cobolAccess = Doc()->recordAccessReady != 0;
    // Without COBOL record access binary is the only possible mode, whatever AccessMode says.
    const bool binaryChosen = !cobolAccess || c->AccessMode == 1;
    editorPath_ = c->editorName;

    auto* layout = new QGridLayout(this);
    auto* modeLabel = new QLabel(Q("&Edit Mode:"));
    editMode_ = Combo(1147, {"Update", "View", "Add"});
    // 1 selects Update and 2 View; any other value, including the 0 left by a failed read, selects
    // Add.
    editMode_->setCurrentIndex(editMode == 1 ? 0 : editMode == 2 ? 1 : 2);
    modeLabel->setBuddy(editMode_);
    auto* modeRow = new QHBoxLayout;
    modeRow->addWidget(modeLabel);
    modeRow->addWidget(editMode_);
    modeRow->addStretch(1);
    layout->addLayout(modeRow, 0, 0, 1, 2);

    null_ = Id(new QRadioButton(Q("&NULL")), 1143);
    blank_ = Id(new QRadioButton(Q("&BLANK")), 1144);
    // Only DefaultWord 1 selects BLANK; any other value shows NULL. OnOK stores 1 or 2.
    layout->addWidget(RadioPair("COBOL Embedded Characters", null_, blank_, c->DefaultWord == 1), 1,
                      0);
    cobolIo_ = Id(new QRadioButton(Q("&COBOL IO")), 1434);
    binary_ = Id(new QRadioButton(Q("B&INARY")), 1435);
    layout->addWidget(RadioPair("Access Mode", cobolIo_, binary_, binaryChosen), 1, 1);
    standard_ = Id(new QRadioButton(Q("&Standard ")), 1355);
    large_ = Id(new QRadioButton(Q("&Large")), 1356);
    sizeGroup_ = Id(RadioPair("COBOL File Size", standard_, large_, c->GBFileSize == 1), 1354);
    layout->addWidget(sizeGroup_, 2, 0);

    warningGroup_ = new QGroupBox(Q("Warning message on Add / Copy for lndexed / Relative Files"));
    auto* warningRow = new QHBoxLayout(warningGroup_);
    warning_ = Id(new QCheckBox(Q("&Display message")), 1233);
    warning_->setChecked(c->MessageUp != 0);
    warningRow->addWidget(warning_);
    layout->addWidget(warningGroup_, 2, 1);

    auto* editorGroup = new QGroupBox(Q("Editor to Display an Error File"));
    auto* editorRow = new QHBoxLayout(editorGroup);
    // The name part of the editor's path; the path comes only from Browse,
    // so the field shows what OK will store.
    editorName_ = Id(new QLineEdit, 1178);
    plat::set_byte_limit(editorName_, kEditorLimit);
    editorName_->setReadOnly(true);
    // Shows the part behind the last slash, as "vi" for "/usr/bin/vi"; a path without a slash is
    // shown whole.
    const auto slash = editorPath_.find_last_of('/');
    editorName_->setText(
        PathQ(slash == std::string::npos ? editorPath_ : editorPath_.substr(slash + 1)));
    auto* browse = Id(new QPushButton(Q("Bro&wse...")), 1181);
    connect(browse, &QPushButton::clicked, this, &ClEnvWorkenvSet::OnBrowseEditor);
    editorRow->addWidget(editorName_, 1);
    editorRow->addWidget(browse);
    layout->addWidget(editorGroup, 3, 0, 1, 2);

    selectAll_ = Id(new QCheckBox(Q("Selec&t All Data")), 1293);
    selectAll_->setChecked(Doc()->subDocument.allSelEdit != 0);
    layout->addWidget(selectAll_, 4, 0, 1, 2);
    layout->setRowStretch(5, 1);

    // The file size choice depends on runTimeV60; without it both buttons start greyed.
    if (!Doc()->subDocument.runTimeV60) {
        standard_->setEnabled(false);
        large_->setEnabled(false);
    }
    // File size and the add or copy warning concern COBOL access only, so binary mode greys them,
    // here at the start and below on each click.
    if (binaryChosen) EnableCobolControls(false);
    // Leaves BINARY as the only choice; it is already checked, because binaryChosen is true in
    // this case.
    if (!cobolAccess) cobolIo_->setEnabled(false);
    connect(binary_, &QRadioButton::clicked, this, [this] { EnableCobolControls(false); });
    connect(cobolIo_, &QRadioButton::clicked, this, [this] { EnableCobolControls(true); });
}

void ClEnvWorkenvSet::EnableCobolControls(bool enable) {
    // The buttons are switched one by one as well as their groups: in Qt a widget disabled by its
    // own call stays disabled when its parent is enabled again.
    for (QWidget* w :
         std::initializer_list<QWidget*>{sizeGroup_, standard_, large_, warningGroup_, warning_})
        w->setEnabled(enable);
}

void ClEnvWorkenvSet::OnBrowseEditor() {
    plat::FileDialogRequest request;
    request.open = true;
    request.filter = "Text Editor|*||";
    request.title = "Specifying the Editor Used to Display an Error File";
    request.must_exist = true;
    request.file_name = editorPath_;
    auto chosen = plat::choose_file(this, request);
    if (!chosen) return;
    // A file that exists but cannot be run is refused with 45011, and the earlier editor stays
    // chosen.
    if (!IsExecutableFile(*chosen)) {
        Refuse(45011);
        return;
    }
    editorPath_ = *chosen;
    // Without a slash npos + 1 wraps to 0, so the whole text is shown.
    editorName_->setText(PathQ(editorPath_.substr(editorPath_.find_last_of('/') + 1)));
}

void ClEnvWorkenvSet::OnOK() {
    tagDATAFILE_INF* c = Ctx();
    // List indexes 0 to 2 are stored as 1 to 3, the reverse of the translation in the constructor.
    c->EDITMODE = editMode_->currentIndex() + 1;
    c->DefaultWord = blank_->isChecked() ? 1 : 2;
    c->GBFileSize = large_->isChecked() ? 1 : 0;
    c->MessageUp = warning_->isChecked() ? 1 : 0;
    // The full path is stored, not the name in the field. The registry write below takes it from
    // the context, so both hold the same, possibly cut, text.
    CopyCut(c->editorName, DATAFILE_PATH_SIZE, editorPath_);
    Doc()->subDocument.allSelEdit = selectAll_->isChecked() ? 1 : 0;
    c->AccessMode = binary_->isChecked() ? 1 : 0;
    WriteLong("DefaultWord", c->DefaultWord, 3);
    WriteLong("AccessMode", c->AccessMode, 35);
    WriteLong("GBFileSize", c->GBFileSize, 29);
    WriteLong("EDITMODE", c->EDITMODE, 4);
    WriteLong("MessageUp", c->MessageUp, 17);
    Write("EditorName", c->editorName, 19);
    WriteLong("AllSelEditFlg", Doc()->subDocument.allSelEdit, 30);
}

// Backup --------------------------------------------------------------------

ClEnvBackSet::ClEnvBackSet(ClEnvSetSheet* sheet) : ClEnvPage(sheet, 151) {
    auto* layout = new QVBoxLayout(this);
    flag_ = Id(new QCheckBox(Q("Create &Backup file")), 1149);
    // Only the value 1 counts as on.
    flag_->setChecked(Ctx()->BackupFlag == 1);
    layout->addWidget(flag_);
    auto* note = new QLabel(
        Q("A backup file (.BAK) of the data file is created before it is written in Update or "
          "Add mode."));
    note->setWordWrap(true);
    layout->addWidget(note);
    auto* label = new QLabel(Q("&Folder to Create Backup File"));
    folder_ = Id(new QLineEdit(PathQ(Ctx()->backupFolder)), 1276);
    label->setBuddy(folder_);
    layout->addWidget(label);
    browse_ = Id(new QPushButton(Q("B&rowse...")), 1277);
    layout->addLayout(FolderRow(this, folder_, browse_));
    layout->addStretch(1);
    // One rule for the start and for each click: the folder can be edited only while backups are
    // on. Greying keeps the text, so ticking the box again brings it back.
    auto enable = [this] {
        folder_->setEnabled(flag_->isChecked());
        browse_->setEnabled(flag_->isChecked());
    };
    enable();
    connect(flag_, &QCheckBox::clicked, this, enable);
}

void ClEnvBackSet::OnSetActive() {
    // Proposes the sheet's work folder, which may have been entered on the Folders page moments
    // ago. A folder already present is never replaced.
    if (flag_->isChecked() && folder_->text().isEmpty())
        folder_->setText(PathQ(sheet_->workFolder));
}

bool ClEnvBackSet::OnKillActive() {
    // The box's state goes into the check along with the folder, because the folder is used only
    // when backups are on.
    if (int m = CheckBackupPage(flag_->isChecked(), PathS(folder_->text()))) return Refuse(m);
    return true;
}

void ClEnvBackSet::OnOK() {
    Ctx()->BackupFlag = flag_->isChecked() ? 1 : 0;
    // Stored even with the box off, so the folder is there again when backups are turned back on.
    CopyCut(Ctx()->backupFolder, DATAFILE_PATH_SIZE, PathS(folder_->text()));
    WriteLong("BackupFlag", Ctx()->BackupFlag, 5);
    Write("BackUpFolderPath", Ctx()->backupFolder, 20);
}

// COBOL Library Analysis Method ------------------------------------------------

ClEnvAnalyzSet::ClEnvAnalyzSet(ClEnvSetSheet* sheet) : ClEnvPage(sheet, 9007) {
    const tagANALYSIS_OPTIONS* o = Ctx()->analysisOptions;
    compilerAvailable_ = Doc()->runTimeState == 0;
    // CopyFileType 3 stands for a layout definition file; any other value is treated as a COBOL
    // library, and OnOK stores 0 for it.
    const bool layoutFile = o->CopyFileType == 3;

    auto* layout = new QVBoxLayout(this);
    library_ = Id(new QRadioButton(Q("COBOL lib&rary")), 1294);
    layoutFile_ = Id(new QRadioButton(Q("Layout &Definition File")), 1082);
    layout->addWidget(RadioPair("File Type", library_, layoutFile_, layoutFile));
    analysisLibrary_ = Id(new QRadioButton(Q("COBOL Analysis &Library")), 1301);
    compiler_ = Id(new QRadioButton(Q("COBOL &Compiler")), 1300);
    // The compiler method is preset only if the compiler is available; otherwise a stored
    // AnlyzeType of 1 falls back to the analysis library.
    methodGroup_ = RadioPair("Analysis Method", analysisLibrary_, compiler_,
                             compilerAvailable_ && o->AnlyzeType == 1);
    layout->addWidget(methodGroup_);

    optionGroup_ = new QGroupBox(Q("Analysis Option"));
    auto* grid = new QGridLayout(optionGroup_);
    // The seven option buttons share one parent, where Qt would treat them as a single choice. A
    // separate group for each row keeps format, binary option and character code independent.
    auto group = [this](std::initializer_list<QRadioButton*> buttons) {
        auto* g = new QButtonGroup(this);
        for (QRadioButton* b : buttons) g->addButton(b);
        return g;
    };
    formatLabel_ = new QLabel(Q("Reference Format Type:"));
    fixed_ = Id(new QRadioButton(Q("&Fixed")), 1291);
    variable_ = Id(new QRadioButton(Q("&Variable")), 1292);
    free_ = Id(new QRadioButton(Q("Fr&ee")), 1293);
    format_ = group({fixed_, variable_, free_});
    binaryLabel_ = new QLabel(Q("BINARY Option:"));
    word_ = Id(new QRadioButton(Q("&WORD")), 1308);
    byte_ = Id(new QRadioButton(Q("&BYTE")), 1310);
    group({word_, byte_});
    codeLabel_ = new QLabel(Q("Character Code:"));
    ascii_ = Id(new QRadioButton(Q("A&SCII")), 1006);
    unicode_ = Id(new QRadioButton(Q("U&nicode")), 1208);
    code_ = group({ascii_, unicode_});
    const std::pair<QLabel*, std::vector<QRadioButton*>> rows[] = {
        {formatLabel_, {fixed_, variable_, free_}},
        {binaryLabel_, {word_, byte_}},
        {codeLabel_, {ascii_, unicode_}}};
    int r = 0;
    // Each entry becomes one grid row: the label in column 0 and its buttons from column 1 on.
    for (const auto& [label, buttons] : rows) {
        grid->addWidget(label, r, 0);
        int col = 1;
        for (QRadioButton* b : buttons) grid->addWidget(b, r, col++);
        ++r;
    }
    layout->addWidget(optionGroup_);

    // A stored text other than these three checks no button. OnOK then leaves the option as it is
    // instead of replacing it with a default.
    const std::string format = o->SrfPrg2;
    if (format == "FIX") fixed_->setChecked(true);
    if (format == "VAR") variable_->setChecked(true);
    if (format == "FREE") free_->setChecked(true);
    (std::strcmp(o->CopyOptBinary, "WORD") == 0 ? word_ : byte_)->setChecked(true);
    // With a layout definition file ASCII is preset whatever code is stored. For a library an
    // unknown code leaves both buttons unchecked.
    if (layoutFile) {
        ascii_->setChecked(true);
    } else if (std::strcmp(o->Code, "ASCII") == 0) {
        ascii_->setChecked(true);
    } else if (std::strcmp(o->Code, "Unicode") == 0) {
        unicode_->setChecked(true);
    }

    addFlag_ = Id(new QCheckBox(Q("COPY Sentence &Additional Character String")), 1328);
    addFlag_->setChecked(o->CopyOptCheckAddString != 0);
    addLabel_ = Id(new QLabel(Q("C&haracter string:")), 1327);
    addString_ = Id(new QLineEdit(Q(o->CopyOptAddString)), 1322);
    plat::set_byte_limit(addString_, kAddStringLimit);
    addLabel_->setBuddy(addString_);
    layout->addWidget(addFlag_);
    auto* addRow = new QHBoxLayout;
    addRow->addWidget(addLabel_);
    addRow->addWidget(addString_, 1);
    layout->addLayout(addRow);
    layout->addStretch(1);

    // Called directly because setChecked above sends no clicked signal.
    UpdateControls();
    connect(library_, &QRadioButton::clicked, this, &ClEnvAnalyzSet::UpdateControls);
    connect(layoutFile_, &QRadioButton::clicked, this, &ClEnvAnalyzSet::UpdateControls);
    // The compiler accepts either binary option, so both become available.
    connect(compiler_, &QRadioButton::clicked, this, [this] {
        word_->setEnabled(true);
        byte_->setEnabled(true);
        ApplyAddStringRule();
    });
    connect(analysisLibrary_, &QRadioButton::clicked, this, [this] {
        // The analysis library works with WORD only, so WORD is selected before BYTE is greyed;
        // otherwise a greyed BYTE could stay checked and be stored.
        word_->setChecked(true);
        byte_->setEnabled(false);
        ApplyAddStringRule();
    });
    connect(addFlag_, &QCheckBox::clicked, this, [this](bool on) {
        addLabel_->setEnabled(on);
        addString_->setEnabled(on);
    });
}

void ClEnvAnalyzSet::ApplyAddStringRule() {
    // The added string applies to COBOL libraries only. For a layout file nothing is done here,
    // and UpdateControls greys the controls itself.
    if (!library_->isChecked()) return;
    addFlag_->setEnabled(true);
    addLabel_->setEnabled(addFlag_->isChecked());
    addString_->setEnabled(addFlag_->isChecked());
}

// Sets the enabled state in layers, and later layers override earlier ones: file type, analysis
// method, added string, then the two cases that switch controls off. Changing the order would let
// an earlier rule enable what a later one must grey.
void ClEnvAnalyzSet::UpdateControls() {
    const bool library = library_->isChecked();
    const std::initializer_list<QWidget*> options = {
        methodGroup_, analysisLibrary_, compiler_,  optionGroup_, formatLabel_, fixed_, variable_,
        free_,        binaryLabel_,     codeLabel_, ascii_,       unicode_};
    // Greying does not uncheck, so the choices return when the user switches to a layout file and
    // back.
    for (QWidget* w : options) w->setEnabled(library);
    if (analysisLibrary_->isChecked()) {
        word_->setChecked(true);
        word_->setEnabled(false);
        byte_->setEnabled(false);
    } else {
        word_->setEnabled(true);
        byte_->setEnabled(true);
    }
    ApplyAddStringRule();
    // Must follow the method rule above, which may just have enabled WORD and BYTE without looking
    // at the file type.
    if (!library) {
        for (QWidget* w :
             std::initializer_list<QWidget*>{word_, byte_, addFlag_, addLabel_, addString_})
            w->setEnabled(false);
    }
    // Comes last because it holds for both file types: without the compiler, neither it nor a
    // binary option can be picked.
    if (!compilerAvailable_) {
        compiler_->setEnabled(false);
        word_->setEnabled(false);
        byte_->setEnabled(false);
    }
}

bool ClEnvAnalyzSet::OnKillActive() {
    // The string is required only where it would be used: with the box ticked and a COBOL library
    // chosen.
    if (addFlag_->isChecked() && library_->isChecked() && addString_->text().isEmpty())
        return Refuse(45022);
    return true;
}

void ClEnvAnalyzSet::OnOK() {
    tagANALYSIS_OPTIONS* o = Ctx()->analysisOptions;
    o->AnlyzeType = compiler_->isChecked() ? 1 : 0;
    o->CopyFileType = layoutFile_->isChecked() ? 3 : 0;
    // There is no default branch: if neither button of the pair is checked, the stored code stays
    // unchanged. The same holds for the three format buttons below.
    if (ascii_->isChecked()) CopyCut(o->Code, sizeof o->Code, "ASCII");
    if (unicode_->isChecked()) CopyCut(o->Code, sizeof o->Code, "Unicode");
    if (fixed_->isChecked()) CopyCut(o->SrfPrg2, sizeof o->SrfPrg2, "FIX");
    if (variable_->isChecked()) CopyCut(o->SrfPrg2, sizeof o->SrfPrg2, "VAR");
    if (free_->isChecked()) CopyCut(o->SrfPrg2, sizeof o->SrfPrg2, "FREE");
    CopyCut(o->CopyOptBinary, sizeof o->CopyOptBinary, byte_->isChecked() ? "BYTE" : "WORD");
    // The string counts only with the check box on for a COBOL library.
    o->CopyOptCheckAddString = addFlag_->isChecked() && library_->isChecked() ? 1 : 0;
    // Stored whatever the flag says, so an unused string is offered again the next time.
    CopyCut(o->CopyOptAddString, sizeof o->CopyOptAddString, S(addString_->text()));
    auto number = [](int v) {
        char text[16];
        std::snprintf(text, sizeof text, "%d", v);
        return std::string(text);
    };
    Write("AnlyzeType", number(o->AnlyzeType), 23);
    Write("CopyFileType", number(o->CopyFileType), 26);
    Write("Code", o->Code, 10);
    Write("SrfPrg2", o->SrfPrg2, 7);
    Write("CopyOptBinary", o->CopyOptBinary, 24);
    Write("CopyOptCheckAddString", number(o->CopyOptCheckAddString), 26);
    Write("CopyOptAddString", o->CopyOptAddString, 25);
}

// Code Conversion -------------------------------------------------------------

namespace {
// The code types of the Code Type list, in list order.
constexpr int kCodeTypes[] = {0, 2, 3};
}  // namespace

ClEnvCodeSet::ClEnvCodeSet(ClEnvSetSheet* sheet) : ClEnvPage(sheet, 9001) {
    tagDATAFILE_INF* c = Ctx();
    // A value in the registry wins over the context. The fallback counts only when the read fails;
    // stored text that is not a number gives 0.
    auto registryNumber = [this](const char* name, int fallback) {
        char text[32] = {};
        return Doc()->GetRegString(0, name, text, sizeof text) == 0 ? std::atoi(text) : fallback;
    };
    int codeIndex = 0;
    // The fallback -1 matches no code type, so a missing value leaves index 0, ASCII. A stored 3
    // is found at index 2, Unicode.
    const int inCode = registryNumber("InCodeMode", -1);
    for (int i = 0; i < 3; ++i)
        if (kCodeTypes[i] == inCode) codeIndex = i;

    auto* layout = new QVBoxLayout(this);
    auto* typeGroup = new QGroupBox(Q("Data Code Type"));
    auto* typeRow = new QHBoxLayout(typeGroup);
    codeType_ = Combo(1165, {"ASCII", "EBCDIC", "Unicode"});
    auto* typeLabel = new QLabel(Q("&Code Type:"));
    typeLabel->setBuddy(codeType_);
    typeRow->addWidget(typeLabel);
    typeRow->addWidget(codeType_);
    typeRow->addStretch(1);
    layout->addWidget(typeGroup);

    auto* unicodeGroup = new QGroupBox(Q("Unicode Details"));
    auto* unicodeGrid = new QGridLayout(unicodeGroup);
    unicodeGrid->addWidget(new QLabel(Q("UCS2 Endian")), 0, 0, 1, 2);
    fileMode_ = Combo(1378, {"Big", "Little"});
    hexDisplay_ = Combo(1377, {"Big", "Little"});
    auto* modeLabel = new QLabel(Q("Data File &Mode:"));
    modeLabel->setBuddy(fileMode_);
    auto* hexLabel = new QLabel(Q("&Hexadecimal Display:"));
    hexLabel->setBuddy(hexDisplay_);
    unicodeGrid->addWidget(modeLabel, 1, 0);
    unicodeGrid->addWidget(fileMode_, 1, 1);
    unicodeGrid->addWidget(hexLabel, 2, 0);
    unicodeGrid->addWidget(hexDisplay_, 2, 1);
    unicodeGrid->setColumnStretch(2, 1);
    layout->addWidget(unicodeGroup);

    auto* binaryGroup = new QGroupBox(Q("Binary File Code Type"));
    auto* binaryRow = new QHBoxLayout(binaryGroup);
    defaultCode_ = Combo(1382, {"UCS2", "UTF8"});
    auto* defaultLabel = new QLabel(Q("&Default Code:"));
    defaultLabel->setBuddy(defaultCode_);
    binaryRow->addWidget(defaultLabel);
    binaryRow->addWidget(defaultCode_);
    binaryRow->addStretch(1);
    layout->addWidget(binaryGroup);
    layout->addStretch(1);

    // The code-conversion product's settings: kept on the page, never shown.
    conversionGroup_ = new QGroupBox(Q("Code Conversion"), this);
    // These controls are never put into a layout, so they get their parent here; it owns them and
    // deletes them with the page.
    use_ = Id(new QCheckBox(Q("Use TRANZO"), conversionGroup_), 1180);
    jis8_ = Id(new QCheckBox(Q("&Kana JIS8 Mode for EUC"), conversionGroup_), 1184);
    iconvGroup_ = new QGroupBox(Q("inconv conversion"), this);
    ascii_ = Combo(1168, {"sjis", "sjisdos", "sjisms"}, true);
    euc_ = Combo(1173, {"S90", "U90"}, true);
    kvf_ = Combo(1176, {"Kvfkana", "Kvfaugkana", "Kvfcorekana"}, true);
    const char* captions[] = {"A&SCII :", "&EUC :", "&KVF :"};
    QComboBox* keywords[] = {ascii_, euc_, kvf_};
    const char* values[] = {c->sjisKeyword, c->eucKeyword, c->kvfKeyword};
    // Captions, boxes and values are parallel arrays in the order ASCII, EUC, KVF; keep them in
    // step.
    for (int i = 0; i < 3; ++i) {
        keywordLabels_.push_back(new QLabel(Q(captions[i]), iconvGroup_));
        keywords[i]->setParent(iconvGroup_);
        plat::set_byte_limit(keywords[i]->lineEdit(), kKeywordLimit);
        keywords[i]->setEditText(Q(values[i]));
    }
    // Hidden does not mean unused: OnKillActive and OnOK still read these controls, so the stored
    // keywords pass through the page and are written back.
    for (QWidget* w : std::initializer_list<QWidget*>{conversionGroup_, iconvGroup_}) {
        w->setEnabled(false);
        w->hide();
    }
    use_->setChecked(c->TranzoUse != 0);

    // Unicode must be removed before an index is set. With a stored type of Unicode, index 2 then
    // lies outside the two remaining entries, so nothing is selected, and OnKillActive refuses
    // with 45007 until the user picks a type.
    if (!c->runTimeV60) codeType_->removeItem(2);
    codeType_->setCurrentIndex(codeIndex < codeType_->count() ? codeIndex : -1);
    fileMode_->setCurrentIndex(c->Ucs2EndianMode ? 1 : 0);
    // This setting and the next come from the registry, with the context as fallback, while the
    // file mode above comes from the context alone. Any non-zero value selects the second entry.
    defaultCode_->setCurrentIndex(registryNumber("LsqnUnicodeType", c->LsqnUnicodeType) ? 1 : 0);
    hexDisplay_->setCurrentIndex(registryNumber("HexInterface", c->HexInterface) ? 1 : 0);
    UpdateControls();

    connect(codeType_, &QComboBox::activated, this, [this] {
        // Enabled first on purpose: UpdateControls greys it again if no code converter is ready.
        use_->setEnabled(true);
        UpdateControls();
    });
    // Choosing a file mode sets the hexadecimal display to match. It works one way only, so the
    // display can be changed afterwards without touching the file mode.
    connect(fileMode_, &QComboBox::activated, this,
            [this](int index) { hexDisplay_->setCurrentIndex(index); });
    connect(use_, &QCheckBox::clicked, this, &ClEnvCodeSet::UpdateControls);
}

void ClEnvCodeSet::UpdateControls() {
    // Without a converter the box is unchecked as well as greyed, so OnOK stores TranzoUse as 0
    // and OnKillActive asks for no keywords.
    if (!Doc()->codeConverterReady) {
        use_->setChecked(false);
        use_->setEnabled(false);
        conversionGroup_->setEnabled(false);
    }
    // Read after the block above, which may just have cleared it; the keyword controls follow the
    // final state.
    const bool on = use_->isChecked();
    iconvGroup_->setEnabled(on);
    for (QLabel* l : keywordLabels_) l->setEnabled(on);
    for (QComboBox* k : {ascii_, euc_, kvf_}) k->setEnabled(on);
}

bool ClEnvCodeSet::OnKillActive() {
    if (codeType_->currentIndex() < 0) return Refuse(45007);
    // The three keywords are required only if conversion is in use; each empty one has its own
    // message.
    if (use_->isChecked()) {
        if (ascii_->currentText().isEmpty()) return Refuse(45008);
        if (euc_->currentText().isEmpty()) return Refuse(45009);
        if (kvf_->currentText().isEmpty()) return Refuse(45010);
    }
    return true;
}

void ClEnvCodeSet::OnOK() {
    tagDATAFILE_INF* c = Ctx();
    // The index must not be -1 here. OnKillActive guarantees that: the sheet lets nobody leave
    // this page or press OK on it without a selected type.
    c->InCodeMode = kCodeTypes[codeType_->currentIndex()];
    c->EucJis8Mode = 0;
    c->TranzoUse = use_->isChecked() ? 1 : 0;
    CopyCut(c->sjisKeyword, DATAFILE_KEYWORD_SIZE, S(ascii_->currentText()));
    CopyCut(c->eucKeyword, DATAFILE_KEYWORD_SIZE, S(euc_->currentText()));
    CopyCut(c->kvfKeyword, DATAFILE_KEYWORD_SIZE, S(kvf_->currentText()));
    // The input keyword follows the code type: 0 takes the SJIS keyword and 2 the KVF one. For
    // type 3 the earlier keyword stays.
    if (c->InCodeMode == 0) CopyCut(c->inKeyword, DATAFILE_KEYWORD_SIZE, c->sjisKeyword);
    if (c->InCodeMode == 2) CopyCut(c->inKeyword, DATAFILE_KEYWORD_SIZE, c->kvfKeyword);
    // Without conversion the output keyword is fixed to "sjisms", whatever stands in the greyed
    // field.
    CopyCut(c->outKeyword, DATAFILE_KEYWORD_SIZE, c->TranzoUse ? c->sjisKeyword : "sjisms");
    c->Ucs2EndianMode = fileMode_->currentIndex();
    c->LsqnUnicodeType = defaultCode_->currentIndex();
    c->HexInterface = hexDisplay_->currentIndex();
    WriteLong("TranzoUse", c->TranzoUse, 11);
    WriteLong("EucJis8Mode", c->EucJis8Mode, 12);
    WriteLong("InCodeMode", c->InCodeMode, 13);
    Write("SJISIconvKeyword", c->sjisKeyword, 15);
    Write("EUCIconvKeyword", c->eucKeyword, 15);
    Write("KVFIconvKeyword", c->kvfKeyword, 15);
    Write("InIconvKeyword", c->inKeyword, 15);
    Write("OutIconvKeyword", c->outKeyword, 16);
    WriteLong("Ucs2EndianMode", c->Ucs2EndianMode, 99);
    WriteLong("LsqnUnicodeType", c->LsqnUnicodeType, 27);
    WriteLong("HexInterface", c->HexInterface, 28);
}

// Display Format ------------------------------------------------------------------

ClEnvDispSet::ClEnvDispSet(ClEnvSetSheet* sheet) : ClEnvPage(sheet, 163) {
    tagDATAFILE_INF* c = Ctx();
    auto* layout = new QVBoxLayout(this);
    // Builds one group with caption, number field and note, and returns the field for the page to
    // keep. Capturing by reference is fine because it is called only inside this constructor.
    auto numberGroup = [&](const char* title, const char* caption, int id, int value,
                           const char* note) {
        auto* group = new QGroupBox(Q(title));
        auto* grid = new QGridLayout(group);
        auto* edit = Id(new QLineEdit(QString::number(value)), id);
        auto* label = new QLabel(Q(caption));
        label->setBuddy(edit);
        grid->addWidget(label, 0, 0);
        grid->addWidget(edit, 0, 1);
        grid->setColumnStretch(2, 1);
        grid->addWidget(new QLabel(Q(note)), 1, 0, 1, 3);
        layout->addWidget(group);
        return edit;
    };
    maxWidth_ =
        numberGroup("Table Format : Limit Item Display width", "&Maximum Display Width:", 1177,
                    c->ColumnWidth, "If set to \"0\", item size determines width of display.");
    itemWidth_ = numberGroup("Record Format : Display Item Width", "Display &Item Width:", 1183,
                             c->ColumnLength, "If set to \"0\" display in maximum width.");
    auto* procedure = new QGroupBox(Q("Edit Procedure"));
    auto* row = new QHBoxLayout(procedure);
    zero_ = Id(new QCheckBox(Q("&Suppress display of leading zeros.")), 1232);
    zero_->setChecked(c->ZeroSuppress != 0);
    row->addWidget(zero_);
    layout->addWidget(procedure);
    layout->addStretch(1);
}

bool ClEnvDispSet::OnKillActive() {
    // The parsed number goes into a member that OnOK uses, so a page that is stored must have
    // passed this check first. The width may be 0 to 32767, the item width below 0 to 60.
    if (!ReadUnsigned(this, maxWidth_, 32767, &maxWidthValue_)) return false;
    if (!ReadUnsigned(this, itemWidth_, 60, &itemWidthValue_)) return false;
    // At least the width of the heading " Item Name ".
    if (int m = CheckItemWidth(itemWidthValue_)) {
        // The focus is moved before the warning opens, so the user is back in the wrong field once
        // it closes.
        itemWidth_->setFocus();
        return Refuse(m);
    }
    return true;
}

void ClEnvDispSet::OnOK() {
    tagDATAFILE_INF* c = Ctx();
    // The casts lose nothing: OnKillActive has limited the values to 32767 and 60.
    c->ColumnWidth = static_cast<int32_t>(maxWidthValue_);
    c->ColumnLength = static_cast<int32_t>(itemWidthValue_);
    c->ZeroSuppress = zero_->isChecked() ? 1 : 0;
    WriteLong("ColumnWidth", c->ColumnWidth, 21);
    WriteLong("ColumnLength", c->ColumnLength, 22);
    WriteLong("ZeroSuppress", c->ZeroSuppress, 18);
}

// ---------------------------------------------------------------- the sheet

ClEnvSetSheet::ClEnvSetSheet(CMainDoc* doc, QWidget* parent, int firstPage, const char* caption)
    : QDialog(parent), doc_(doc) {
    // Set before the pages are built, as is doc_ in the initialiser list: the page constructors
    // already reach the document through the sheet.
    workFolder = doc->Context()->workFolder;
    setWindowTitle(Q(caption));
    tabs_ = new QTabWidget;
    // Every page's title in full: the sheet is as wide as its tabs.
    tabs_->setUsesScrollButtons(false);
    tabs_->tabBar()->setElideMode(Qt::ElideNone);
    // The order counts in three ways: it must match the titles below, it gives the indexes for
    // firstPage and SetActivePage, and it is the order of storing in accept(), where Folders must
    // precede Backup.
    pages_ = {new ClEnvFolderSet(this), new ClEnvWorkenvSet(this), new ClEnvBackSet(this),
              new ClEnvAnalyzSet(this), new ClEnvCodeSet(this),    new ClEnvDispSet(this)};
    const char* titles[] = {"Folders ",        "Work Environment",
                            "Backup",          "COBOL Library Analysis Method",
                            "Code Conversion", "Display Format"};
    for (std::size_t i = 0; i < pages_.size(); ++i) tabs_->addTab(pages_[i], Q(titles[i]));
    auto* buttons = new QDialogButtonBox;
    auto* ok = Id(new QPushButton(Q("OK")), 1);
    ok->setDefault(true);
    buttons->addButton(ok, QDialogButtonBox::AcceptRole);
    buttons->addButton(Id(new QPushButton(Q("Cancel")), 2), QDialogButtonBox::RejectRole);
    auto* help = Id(new QPushButton(Q("Help")), 9);
    buttons->addButton(help, QDialogButtonBox::HelpRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &ClEnvSetSheet::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &ClEnvSetSheet::reject);
    // active_ is read at the click, so Help opens the topic of the page in front at that moment.
    connect(help, &QPushButton::clicked, this,
            [this] { emit helpRequested(pages_[active_]->TemplateId()); });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_);
    layout->addWidget(buttons);

    // An index outside 0 to 5 opens the first page.
    active_ = firstPage >= 0 && firstPage < static_cast<int>(pages_.size()) ? firstPage : 0;
    tabs_->setCurrentIndex(active_);
    // The tab signal is not connected yet, so the first page is marked and activated by hand;
    // otherwise OK would not store it.
    pages_[active_]->shown = true;
    pages_[active_]->OnSetActive();
    // Connected last, so that adding tabs and choosing the first page do not run TabChanged on a
    // half-built sheet.
    connect(tabs_, &QTabWidget::currentChanged, this, &ClEnvSetSheet::TabChanged);
}

ClEnvPage* ClEnvSetSheet::Page(int templateId) const {
    // Searches by template id, not by tab index; an unknown id gives null.
    for (ClEnvPage* p : pages_)
        if (p->TemplateId() == templateId) return p;
    return nullptr;
}

bool ClEnvSetSheet::SetActivePage(int index) {
    // TabChanged runs inside this call and may switch back, so active_ tells afterwards whether
    // the change went through. An index without a tab changes nothing and gives false.
    tabs_->setCurrentIndex(index);
    return active_ == index;
}

void ClEnvSetSheet::TabChanged(int index) {
    // The flag ignores the signal caused by switching back, and the comparison ignores a signal
    // for the page already in front.
    if (reverting_ || index == active_) return;
    // The tab widget has already changed when the signal arrives. A refusal can therefore only
    // switch back, and active_ must still name the old page until the check has passed.
    if (!pages_[active_]->OnKillActive()) {
        reverting_ = true;
        tabs_->setCurrentIndex(active_);
        reverting_ = false;
        return;
    }
    active_ = index;
    pages_[active_]->shown = true;
    pages_[active_]->OnSetActive();
}

void ClEnvSetSheet::accept() {
    // Checking the active page is enough: each other page that was opened passed its check when
    // the user left it.
    if (!pages_[active_]->OnKillActive()) return;
    // A page never opened is skipped, so its stored settings stay as they are. Pages are stored in
    // tab order, and the dialog closes even if a registry write warned.
    for (ClEnvPage* p : pages_)
        if (p->shown) p->OnOK();
    QDialog::accept();
}

}  // namespace editor
