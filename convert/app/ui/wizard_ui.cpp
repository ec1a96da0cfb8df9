/*
 * Builds and runs the wizard that collects the settings of a conversion. CHVPPropertySheet owns
 * the one WizardData and a stack of five pages; a page copies its part into the widgets in
 * OnSetActive and stores it back in OnKillActive. Next, Back and Finish set the direction first,
 * then ask the current page to let go, and a page may refuse. Most checks run only when moving
 * forward, so a half-filled page can still be left with Back. Activate then looks for the next
 * page willing to be shown.
 */
#include "wizard_ui.h"

#include <QApplication>
#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QSpinBox>
#include <QStackedWidget>
#include <cstring>

#include "app.h"
#include "appcore.h"
#include "copybuild/copybuild.h"
#include "dialogs.h"
#include "foldpick/foldpick.h"
#include "hvcommon/cobol.h"
#include "hvcommon/fileio.h"
#include "hvcommon/laycheck.h"
#include "hvcommon/layfile.h"
#include "hvcommon/message.h"
#include "hvcommon/settings.h"
#include "layoutpage.h"
#include "platform/files.h"
#include "platform/message.h"
#include "platform/path.h"
#include "platform/qt_path.h"
#include "platform/qt_text.h"
#include "platform/qt_updown.h"
#include "resstr.h"

namespace recshift {

namespace {

QString Q(const std::string& s) {
    return plat::to_qstring(s);
}
std::string S(const QString& s) {
    return plat::from_qstring(s);
}
// A path's bytes to and from an edit (file and folder names).
QString PQ(const std::string& path) {
    return plat::path_to_qstring(path);
}
std::string PS(const QString& path) {
    return plat::path_from_qstring(path);
}

// The table ends at the row with an empty name. Rows are added in order, so a combo index is also
// the row's index in the table.
void FillList(QComboBox* combo, const ChoiceRow* rows) {
    combo->clear();
    for (int i = 0; rows[i].name[0] != '\0'; ++i) combo->addItem(rows[i].name);
}

}  // namespace

// --- page base ---------------------------------------------------------------

CHVPPage::CHVPPage(CHVPPropertySheet* sheet, int templateId)
    : QWidget(sheet), sheet_(sheet), templateId_(templateId) {
    setObjectName(QString("page%1").arg(templateId));
}

// Pages keep no copy of the settings: a change made by one page is seen by the next through the
// sheet.
WizardData& CHVPPage::data() {
    return sheet_->data;
}

// A text of its own goes before a message number, and the converter flag picks which of the two
// message functions shows the number. A negative number shows nothing, yet callers still treat it
// as a refusal, since they test for non-zero. Focus then goes to the control whose object name is
// the decimal form of r.control, with an edit's text selected for retyping.
void CHVPPage::Refuse(const PageRefusal& r) {
    if (!r.text.empty()) {
        hvcommon::ShowProgramText(this, r.text, plat::kMbOk | plat::kMbIconExclamation);
    } else if (r.id > 0) {
        if (r.converter) {
            HVMessageBox(this, r.id, nullptr);
        } else {
            AppMessage(this, r.id);
        }
    }
    if (QWidget* w = findChild<QWidget*>(QString::number(r.control))) {
        w->setFocus();
        if (auto* edit = qobject_cast<QLineEdit*>(w)) edit->selectAll();
    }
}

bool CHVPPage::NamesFit(std::initializer_list<QLineEdit*> edits) {
    // The limit is the size of the errFile field less one byte for the closing zero.
    constexpr std::size_t kNameField = sizeof HVConvInfo::errFile - 1;
    for (QLineEdit* e : edits) {
        // Every name the pages check is a path: its bytes count.
        if (PS(e->text()).size() <= kNameField) continue;
        // Number 0 together with a text makes Refuse show the text. Checking stops at the first
        // name that is too long, and the edit's object name must be numeric for the focus to land
        // on it.
        Refuse({0, false, e->objectName().toInt(),
                "Enter no more than " + std::to_string(kNameField) + " characters."});
        return false;
    }
    return true;
}

// --- common information ---------------------------------------------------------

CHVPPropInit::CHVPPropInit(CHVPPropertySheet* sheet) : CHVPPage(sheet, 103) {
    auto* layout = new QVBoxLayout(this);
    auto* mode = new QGroupBox("File Conversion Mode", this);
    auto* modes = new QVBoxLayout(mode);
    data_ = Named(new QRadioButton("&Data File Conversion", mode), 1000);
    text_ = Named(new QRadioButton("&Text Conversion", mode), 1001);
    modes->addWidget(data_);
    modes->addWidget(text_);
    layout->addWidget(mode);
    auto* row = new QHBoxLayout;
    auto* label = new QLabel("Default &Folder:", this);
    folder_ = Named(new QLineEdit(this), 1002);
    plat::set_path_edit(folder_, 100);
    label->setBuddy(folder_);
    auto* browse = Named(new QPushButton("&Browse...", this), 1039);
    row->addWidget(label);
    row->addWidget(folder_, 1);
    row->addWidget(browse);
    layout->addLayout(row);
    layout->addStretch(1);
    connect(browse, &QPushButton::clicked, this, [this] {
        // The buffer carries the typed folder into the dialog and the chosen one back. The edit
        // changes only on result 1, so any other outcome keeps what was typed.
        char folder[260];
        HVCopyText(folder, sizeof folder, PS(folder_->text()).c_str());
        if (HVcomdlg(this, nullptr, folder, nullptr) == 1) folder_->setText(PQ(folder));
    });
}

bool CHVPPropInit::OnSetActive() {
    (data().init.mode == 1 ? text_ : data_)->setChecked(true);
    folder_->setText(PQ(data().init.folder));
    return true;
}

// Runs the same checks in either direction, and changes the process's current folder as a side
// effect.
bool CHVPPropInit::OnKillActive() {
    if (!NamesFit({folder_})) return false;
    WizardData& w = data();
    w.init.mode = text_->isChecked() ? 1 : 0;
    w.init.folder = PS(folder_->text());
    if (!w.init.folder.empty()) {
        if (!plat::set_current_folder(w.init.folder)) {
            AppMessage(this, IDS_BAD_FOLDER);
            folder_->selectAll();
            folder_->setFocus();
            return false;
        }
        // Read back after the change, so a folder typed as a relative path is stored as the full
        // one: "data" typed while in /work becomes /work/data.
        w.init.folder = plat::current_folder();
        folder_->setText(PQ(w.init.folder));
    }
    // Text conversion skips the layout page, so whatever an earlier pass in data mode left behind
    // is cleared here: both sides return to the general code list, and no layouts or differing
    // lengths remain.
    if (w.init.mode == 1) {
        w.in.codes = w.out.codes = kGeneralCodes;
        w.layout.layoutCount = 0;
        w.layout.inLengthsDiffer = w.layout.outLengthsDiffer = false;
    }
    return true;
}

// --- layout ----------------------------------------------------------------------

CHVPPropLayout::CHVPPropLayout(CHVPPropertySheet* sheet) : CHVPPage(sheet, 104) {
    auto* layout = new QVBoxLayout(this);
    auto* box = new QGroupBox("Layout Definition File", this);
    auto* boxLayout = new QVBoxLayout(box);
    auto* row = new QHBoxLayout;
    auto* label = new QLabel("&File name:", box);
    name_ = Named(new QLineEdit(box), 1038);
    plat::set_path_edit(name_, 100);
    label->setBuddy(name_);
    auto* browse = Named(new QPushButton("B&rowse...", box), 1039);
    row->addWidget(label);
    row->addWidget(name_, 1);
    row->addWidget(browse);
    boxLayout->addLayout(row);
    auto* buttons = new QHBoxLayout;
    auto* update = Named(new QPushButton("&Update...", box), 1040);
    auto* analyze = Named(new QPushButton("&Analyze...", box), 1047);
    buttons->addStretch(1);
    buttons->addWidget(update);
    buttons->addWidget(analyze);
    boxLayout->addLayout(buttons);
    layout->addWidget(box);
    auto* conditions = new QGroupBox("Data Condition", this);
    auto* condLayout = new QHBoxLayout(conditions);
    auto* setting = Named(new QPushButton("&Setting...", conditions), 1074);
    condLayout->addStretch(1);
    condLayout->addWidget(setting);
    layout->addWidget(conditions);
    layout->addStretch(1);
    // textEdited fires for typing but not for setText, so code that fills the edit must store the
    // name itself.
    connect(name_, &QLineEdit::textEdited, this,
            [this](const QString& t) { data().layout.fileName = PS(t); });
    connect(browse, &QPushButton::clicked, this, &CHVPPropLayout::OnBrowse);
    connect(update, &QPushButton::clicked, this,
            [this] { CHVPApp::Instance().StartLayoutProgram(this, PS(name_->text())); });
    connect(analyze, &QPushButton::clicked, this, &CHVPPropLayout::OnAnalyze);
    connect(setting, &QPushButton::clicked, this, &CHVPPropLayout::OnSetting);
}

bool CHVPPropLayout::OnSetActive() {
    // Refusing makes Activate step over this page: in text mode Next leads from page 0 to page 2,
    // and Back from page 2 to page 0.
    if (data().init.mode == 1) return false;
    name_->setText(PQ(data().layout.fileName));
    return true;
}

bool CHVPPropLayout::OnKillActive() {
    if (!NamesFit({name_})) return false;
    data().layout.fileName = PS(name_->text());
    // Going back keeps the typed name but does not check the layout.
    if (data().direction != 1) return true;
    PageRefusal r = LeaveLayoutPage(data(), this);
    if (r.id != 0) {
        Refuse(r);
        return false;
    }
    // Set on every successful move forward, even when the name is the same as before.
    sheet_->layoutChanged = true;
    return true;
}

void CHVPPropLayout::OnBrowse() {
    const std::string& folder = data().init.folder;
    auto chosen = CHVPApp::Instance().FileDialog(
        this, true, "Layout file (*.lay)|*.lay|All files(*.*)|*.*||", "lay", PS(name_->text()),
        "Layout definition file setup", folder, true);
    if (!chosen) return;
    // The name is stored relative to the default folder, and the edit is then filled from the
    // stored value so the two agree.
    data().layout.fileName = RelativeToFolder(*chosen, folder);
    name_->setText(PQ(data().layout.fileName));
}

void CHVPPropLayout::OnSetting() {
    // Takes the name from the edit first, so the conditions dialog works on what is shown now.
    data().layout.fileName = PS(name_->text());
    RunLayoutConditions(data(), this, CHVPApp::Instance().installFolder);
}

// Turns a COBOL library into a layout file: choose the library, analyze it, ask for the name and
// data types, write the file, then make it this page's layout. Leaving at any step before the end
// keeps the current layout name.
void CHVPPropLayout::OnAnalyze() {
    tagREGIST_INF* settings = HVGetProgramSettings();
    if (HVGetRegistInf(0, settings) != 0) return;
    static const char* const kFilters[] = {
        "Copy(*.cob;*.cbl;*.cpy)|*.cob;*.cbl;*.cpy|All files(*.*)|*.*||",
        "TRZ Include(*.rez;*.rud)|*.rez;*.rud|All files(*.*)|*.*||",
        "File definition(*.ffd)|*.ffd|All files(*.*)|*.*||"};
    // Keeps the index within the three filters; a stored value such as 3 or -1 falls back to 0,
    // the copy library filter.
    const int type =
        settings->CobolFileType >= 0 && settings->CobolFileType <= 2 ? settings->CobolFileType : 0;
    const std::string folder = data().init.folder;
    auto library = CHVPApp::Instance().FileDialog(
        this, true, kFilters[type], "", "", "Specify saved COBOL library",
        folder.empty() ? folder : plat::path::with_trailing_separator(folder), true);
    if (!library) return;
    tagLAYOUT layout{};
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Stays -1 when the setting names neither analyzer, so an unknown type takes the same path as
    // a failed analysis.
    int analyzed = -1;
    if (settings->CobolAnalyzType == 0) {
        analyzed = HVAnalyzeCobol(this, &layout, library->c_str());
    } else if (settings->CobolAnalyzType == 1) {
        analyzed = HVLcob(this, &layout, library->c_str(), settings, HVGetBatchInfo());
    }
    QApplication::restoreOverrideCursor();
    // A failed analysis may have added items already, so they are freed here too. From this point
    // every way out must free the layout exactly once.
    if (analyzed != 0) {
        HVFreeLayItems(this, &layout);
        return;
    }
    CHVPLayoutCreateDlg create(this);
    create.fileName = ProposedLayoutName(*library);
    create.folder = folder;
    if (create.exec() != QDialog::Accepted) {
        HVFreeLayItems(this, &layout);
        return;
    }
    // A negative type means that none was chosen and counts as 0. The input and output sides are
    // set separately, by the second argument.
    ApplyAnalyzedDataType(layout, true, create.inType < 0 ? 0 : create.inType);
    ApplyAnalyzedDataType(layout, false, create.outType < 0 ? 0 : create.outType);
    // The result is kept in a variable so the items are freed whether or not the file was written.
    const bool written = WriteAnalyzedLayout(this, layout, create.fileName) == 0;
    HVFreeLayItems(this, &layout);
    if (!written) return;
    data().layout.fileName = RelativeToFolder(create.fileName, folder);
    name_->setText(PQ(data().layout.fileName));
    sheet_->layoutChanged = true;
}

// --- file pages ------------------------------------------------------------------

CHVPPropFile::CHVPPropFile(CHVPPropertySheet* sheet, bool input)
    : CHVPPage(sheet, 105), input_(input) {
    // Both file pages share template 105, so the name set by the base class would be the same for
    // the two; this one tells them apart.
    setObjectName(input ? "pageInput" : "pageOutput");
    auto* layout = new QVBoxLayout(this);
    title_ = Named(new QLabel(this), 1001);
    layout->addWidget(title_);
    auto* form = new QGridLayout;
    int row = 0;
    // Places the label in column 0 of the current row. It reads row by reference, so the row++
    // must stay in the last widget added to each row.
    auto label = [&](const char* text, QWidget* buddy) {
        auto* l = new QLabel(text, this);
        l->setBuddy(buddy);
        form->addWidget(l, row, 0);
    };
    codes_ = Named(new QComboBox(this), 1042);
    label("&Code system:", codes_);
    form->addWidget(codes_, row, 1);
    codePage_ = Named(new QLineEdit(this), 1085);
    plat::set_byte_limit(codePage_, 10);
    auto* cpLabel = new QLabel("Code &page number:", this);
    cpLabel->setBuddy(codePage_);
    form->addWidget(cpLabel, row, 2);
    form->addWidget(codePage_, row++, 3);
    name_ = Named(new QLineEdit(this), 1044);
    plat::set_path_edit(name_, 100);
    label("&File name:", name_);
    form->addWidget(name_, row, 1, 1, 3);
    browse_ = Named(new QPushButton("B&rowse...", this), 1039);
    form->addWidget(browse_, row++, 4);
    fileTypes_ = Named(new QComboBox(this), 1045);
    label("File &Type:", fileTypes_);
    form->addWidget(fileTypes_, row, 1);
    keys_ = Named(new QPushButton("&Key Information...", this), 1000);
    csv_ = Named(new QPushButton("Details &Setup", this), 1055);
    xml_ = Named(new QPushButton("X&ML Information Setup...", this), 1062);
    form->addWidget(keys_, row, 2);
    form->addWidget(csv_, row, 3);
    form->addWidget(xml_, row++, 4);
    layout->addLayout(form);

    unicodeGroup_ = Named(new QGroupBox("Unicode", this), 1059);
    auto* uni = new QGridLayout(unicodeGroup_);
    codeLabel_ = Named(new QLabel("Code", unicodeGroup_), 1060);
    ucs2_ = Named(new QRadioButton("UCS&2", unicodeGroup_), 1056);
    utf8_ = Named(new QRadioButton("UTF&8", unicodeGroup_), 1057);
    endianLabel_ = Named(new QLabel("Endian", unicodeGroup_), 1061);
    big_ = Named(new QRadioButton("Bi&g", unicodeGroup_), 1054);
    little_ = Named(new QRadioButton("L&ittle", unicodeGroup_), 1058);
    // Radio buttons with the same parent exclude one another by default. These four share one
    // group box, so without the two groups choosing UTF8 would clear the byte order.
    auto* forms = new QButtonGroup(this);
    forms->addButton(ucs2_);
    forms->addButton(utf8_);
    auto* orders = new QButtonGroup(this);
    orders->addButton(big_);
    orders->addButton(little_);
    uni->addWidget(codeLabel_, 0, 0);
    uni->addWidget(ucs2_, 0, 1);
    uni->addWidget(utf8_, 0, 2);
    uni->addWidget(endianLabel_, 1, 0);
    uni->addWidget(big_, 1, 1);
    uni->addWidget(little_, 1, 2);
    noSignature_ = Named(new QCheckBox("N&ot insert Unicode signature", this), 1074);
    auto* uniRow = new QHBoxLayout;
    uniRow->addWidget(unicodeGroup_);
    uniRow->addWidget(noSignature_);
    layout->addLayout(uniRow);

    auto* records = new QGroupBox("Record", this);
    auto* rec = new QGridLayout(records);
    fixed_ = Named(new QRadioButton("Fi&xed", records), 1048);
    variable_ = Named(new QRadioButton("&Variable", records), 1049);
    auto* attrs = new QButtonGroup(this);
    attrs->addButton(fixed_);
    attrs->addButton(variable_);
    newLines_ = Named(new QComboBox(records), 1046);
    length_ = Named(new QLineEdit(records), 1051);
    spin_ = Named(new plat::UpDown(length_, 0, 32767, false, records), 1050);
    layoutLength_ = Named(new QLabel(records), 1019);
    auto* nlLabel = new QLabel("N&ew Line Code:", records);
    nlLabel->setBuddy(newLines_);
    auto* lenLabel = new QLabel("Record &Length:", records);
    lenLabel->setBuddy(length_);
    rec->addWidget(fixed_, 0, 0);
    rec->addWidget(variable_, 0, 1);
    rec->addWidget(nlLabel, 0, 2);
    rec->addWidget(newLines_, 0, 3);
    rec->addWidget(lenLabel, 1, 0);
    rec->addWidget(length_, 1, 1);
    rec->addWidget(spin_, 1, 2);
    rec->addWidget(Named(new QLabel("Record Length from Layout Definition:", records), 1020), 2, 0,
                   1, 2);
    rec->addWidget(layoutLength_, 2, 2);
    layout->addWidget(records);
    layout->addStretch(1);
    FillList(fileTypes_, kFileTypes);
    FillList(newLines_, kNewLineCodes);
    FillList(codes_, kGeneralCodes);
    // Key information, XML information and the signature choice belong to the output page only.
    keys_->setVisible(!input);
    xml_->setVisible(!input);
    noSignature_->setVisible(!input);

    // Connected after the lists are filled: the first row added to an empty combo becomes current
    // and would otherwise run OnChange while the page is still being built.
    for (QComboBox* c : {codes_, fileTypes_, newLines_}) {
        connect(c, &QComboBox::currentIndexChanged, this, [this] { OnChange(); });
    }
    for (QRadioButton* r : {fixed_, variable_, ucs2_, utf8_, big_, little_}) {
        connect(r, &QRadioButton::toggled, this, [this] { OnChange(); });
    }
    connect(noSignature_, &QCheckBox::toggled, this, [this] { OnChange(); });
    // Records that the user named the file. Only typing fires this signal, so OnBrowse sets the
    // flag itself.
    connect(name_, &QLineEdit::textEdited, this, [this] { page().fileNameSet = true; });
    connect(browse_, &QPushButton::clicked, this, &CHVPPropFile::OnBrowse);
    connect(csv_, &QPushButton::clicked, this, &CHVPPropFile::OnCsvDetails);
    connect(keys_, &QPushButton::clicked, this, &CHVPPropFile::OnKeys);
    connect(xml_, &QPushButton::clicked, this, &CHVPPropFile::OnXmlInfo);
}

FilePage& CHVPPropFile::page() {
    return input_ ? data().in : data().out;
}

// Copies the page's data into the widgets. Setting a widget fires its change signal, and showing_
// makes OnChange ignore it; otherwise Take would store a mix of new and old widget values over the
// data being shown.
void CHVPPropFile::Show() {
    showing_ = true;
    FilePage& p = page();
    // The code list can change with the mode or the layout. The address of the table last shown is
    // kept in the "rows" property, so the combo is refilled only when a different table is in use.
    if (codes_->property("rows").value<quintptr>() != reinterpret_cast<quintptr>(p.codes)) {
        FillList(codes_, p.codes);
        codes_->setProperty("rows", QVariant::fromValue(reinterpret_cast<quintptr>(p.codes)));
    }
    codes_->setCurrentIndex(ChoiceIndex(p.codes, p.code));
    codePage_->setText(Q(p.codePage));
    name_->setText(PQ(p.fileName));
    fileTypes_->setCurrentIndex(ChoiceIndex(kFileTypes, p.fileType));
    newLines_->setCurrentIndex(ChoiceIndex(kNewLineCodes, p.newLine));
    (p.recordForm == 1 ? variable_ : fixed_)->setChecked(true);
    (p.unicodeForm == 1 ? utf8_ : ucs2_)->setChecked(true);
    (p.byteOrder == 1 ? little_ : big_)->setChecked(true);
    noSignature_->setChecked(p.noSignature);
    if (p.recordLength >= 0)  // text that is no number stays for the check to refuse
        length_->setText(p.recordLength ? QString::number(p.recordLength) : QString());
    showing_ = false;
}

// The reverse of Show: copies the widgets into the page's data without checking anything.
void CHVPPropFile::Take() {
    FilePage& p = page();
    // A code that is not in the current list shows as no selection. Nothing is stored then, so the
    // code survives until the user picks another.
    if (codes_->currentIndex() >= 0 || ChoiceIndex(p.codes, p.code) >= 0) {
        p.code = ChoiceCode(p.codes, codes_->currentIndex());
    }
    p.codePage = S(codePage_->text());
    p.fileName = PS(name_->text());
    p.fileType = ChoiceCode(kFileTypes, fileTypes_->currentIndex());
    p.newLine = ChoiceCode(kNewLineCodes, newLines_->currentIndex());
    p.recordForm = variable_->isChecked() ? 1 : 0;
    p.unicodeForm = utf8_->isChecked() ? 1 : 0;
    p.byteOrder = little_->isChecked() ? 1 : 0;
    p.noSignature = noSignature_->isChecked();
    // An empty length gives 0, "80" gives 80 and "8x" gives -1. toInt returns 0 on failure, so the
    // flag is needed to tell bad text from a real 0.
    bool number = false;
    const QString length = length_->text().trimmed();
    p.recordLength = length.isEmpty() ? 0 : length.toInt(&number);
    if (!length.isEmpty() && !number) p.recordLength = -1;
}

void CHVPPropFile::Enable(const FileEnabling& e) {
    fixed_->setEnabled(e.fixed);
    variable_->setEnabled(e.variable);
    codePage_->setEnabled(e.codePage);
    fileTypes_->setEnabled(e.fileType);
    newLines_->setEnabled(e.newLine);
    length_->setEnabled(e.recordLength);
    spin_->setEnabled(e.recordLength);
    unicodeGroup_->setEnabled(e.unicodeGroup);
    codeLabel_->setEnabled(e.codeLabel);
    ucs2_->setEnabled(e.ucs2);
    utf8_->setEnabled(e.utf8);
    endianLabel_->setEnabled(e.endian);
    big_->setEnabled(e.big);
    little_->setEnabled(e.little);
    noSignature_->setEnabled(e.noSignature);
    browse_->setEnabled(e.browse);
    keys_->setEnabled(e.keyInfo);
    csv_->setEnabled(e.csvDetails);
    xml_->setEnabled(e.xmlInfo);
    layoutLength_->setEnabled(e.layoutLength);
}

// Every change of a choice runs the full round: take the widgets, apply the rules, show the data,
// enable the controls. Typing a file name or a length does not come through here; Take collects
// those later.
void CHVPPropFile::OnChange() {
    if (showing_) return;
    Take();
    FileEnabling e = ApplyEnablingRules(page(), data());
    // These three are decided when the page is activated, so the values from then replace those
    // that ApplyEnablingRules returns.
    e.csvDetails = enabling_.csvDetails;
    e.xmlInfo = enabling_.xmlInfo;
    e.layoutLength = enabling_.layoutLength;
    enabling_ = e;
    // Shown again because the rules work on the page's data and the widgets must match it
    // afterwards.
    Show();
    Enable(enabling_);
}

// The page data is prepared first and shown second. The enabling is kept in enabling_, since
// OnChange, the check and the leaving step all use it.
bool CHVPPropFile::OnSetActive() {
    FileActivation a = ActivateFilePage(page(), data());
    title_->setText(Q(a.title));
    layoutLength_->setText(Q(a.layoutLength));
    enabling_ = a.enabling;
    Show();
    Enable(enabling_);
    return true;
}

bool CHVPPropFile::OnKillActive() {
    if (!NamesFit({name_})) return false;
    Take();
    // Going back stores the values without checking them.
    if (data().direction == 1) {
        PageRefusal r = CheckFilePage(page(), enabling_, data(), CHVPApp::Instance().rtsInstalled);
        if (r.id != 0) {
            Refuse(r);
            return false;
        }
    }
    // Runs in both directions, but not after a refusal, so the leaving step sees only values that
    // passed or were not checked.
    LeaveFilePage(page(), enabling_, data());
    return true;
}

void CHVPPropFile::OnBrowse() {
    const std::string folder = data().init.folder;
    std::string current = PS(name_->text());
    // A relative name is taken from the default folder, so the dialog starts at the file meant:
    // in.dat with the folder /work becomes /work/in.dat.
    if (!current.empty() && !plat::path::is_absolute(current) && !folder.empty()) {
        current = plat::path::join(folder, current);
    }
    // The input page asks for a file to open and the output page for one to save; input_ makes
    // that choice.
    auto chosen = CHVPApp::Instance().FileDialog(
        this, input_, "All files (*.*)|*.*|Object file(*.dat)|*.dat||", "", current,
        input_ ? "Input file setup" : "Output file setup", folder, input_);
    if (!chosen) return;
    name_->setText(PQ(RelativeToFolder(*chosen, folder)));
    page().fileNameSet = true;
    // Stores the name at once, because setText does not fire textEdited.
    Take();
}

void CHVPPropFile::OnCsvDetails() {
    FilePage& p = page();
    CHVPCsvDlg dialog(this);
    // The delimiter is kept as one character code: 9 is the tab, shown as a check, and 0 means
    // none. A comma therefore gives tab off and the text ",", while 9 gives tab on and an empty
    // text.
    dialog.tab = p.csvDelimiter == 9;
    dialog.delimiter =
        p.csvDelimiter != 0 && p.csvDelimiter != 9 ? std::string(1, p.csvDelimiter) : "";
    dialog.quote = p.csvQuote != 0 ? std::string(1, p.csvQuote) : "";
    dialog.quoteDoubling = p.csvQuoteDoubling;
    dialog.nullForm = p.csvNull;
    dialog.heading = p.csvLabel;
    dialog.isInput = input_;
    dialog.multiLayouts = data().layout.layoutCount > 1;
    if (dialog.exec() != QDialog::Accepted) return;
    // The reverse mapping: the tab choice wins over a typed delimiter, an empty text becomes 0,
    // and only the first byte of a text is kept.
    p.csvDelimiter = dialog.tab ? 9 : dialog.delimiter.empty() ? 0 : dialog.delimiter[0];
    p.csvQuote = dialog.quote.empty() ? 0 : dialog.quote[0];
    p.csvQuoteDoubling = dialog.quoteDoubling;
    p.csvNull = dialog.nullForm;
    p.csvLabel = dialog.heading;
}

void CHVPPropFile::OnKeys() {
    // Takes the widgets first so the dialog gets the record length now typed. That length is -1
    // when the text is not a number.
    Take();
    CHVPKeyDlg dialog(this);
    // Both copies use the size of the dialog's array, so the page's key array must have the same
    // type and length.
    std::memcpy(dialog.keys, page().keys, sizeof dialog.keys);
    dialog.recordLength = page().recordLength;
    if (dialog.exec() == QDialog::Accepted)
        std::memcpy(page().keys, dialog.keys, sizeof dialog.keys);
}

void CHVPPropFile::OnXmlInfo() {
    FilePage& p = page();
    CHVPXmlInfoDlg dialog(this);
    dialog.templateFile = p.xmlTemplate;
    dialog.standard = p.stdTemplate;
    dialog.folder = data().init.folder;
    if (dialog.exec() != QDialog::Accepted) return;
    p.xmlTemplate = dialog.templateFile;
    p.stdTemplate = dialog.standard;
}

// --- other information -------------------------------------------------------------

CHVPPropOther::CHVPPropOther(CHVPPropertySheet* sheet) : CHVPPage(sheet, 107) {
    auto* layout = new QVBoxLayout(this);
    auto* form = new QGridLayout;
    // Builds one row of label, edit and browse button. The edit is passed as a reference to the
    // member pointer, which is how table_ and errors_ get set.
    auto fileRow = [&](int row, const char* text, QLineEdit*& edit, int editId, const char* browse,
                       int browseId, const char* filter, const char* title) {
        auto* l = new QLabel(text, this);
        edit = Named(new QLineEdit(this), editId);
        plat::set_path_edit(edit, 100);
        l->setBuddy(edit);
        auto* b = Named(new QPushButton(browse, this), browseId);
        form->addWidget(l, row, 0);
        form->addWidget(edit, row, 1);
        form->addWidget(b, row, 2);
        // The button's handler outlives this call, so it captures a copy of the pointer and not
        // the reference.
        QLineEdit* target = edit;
        // Only the conversion table, edit 1004, must exist already and is opened; the error file
        // is chosen with a save dialog.
        const bool open = editId == 1004;
        connect(b, &QPushButton::clicked, this, [this, target, filter, title, open] {
            const std::string folder = data().init.folder;
            auto chosen = CHVPApp::Instance().FileDialog(this, open, filter, "", PS(target->text()),
                                                         title, folder, open);
            if (chosen) target->setText(PQ(RelativeToFolder(*chosen, folder)));
        });
    };
    fileRow(0, "User's defined conversion table:", table_, 1004, "Bro&wse...", 1003,
            "All files (*.*)|*.*||", "Code conversion table setup");
    fileRow(1, "Conversion error file:", errors_, 1022, "B&rowse...", 1040,
            "Error file (*.err)|*.err|All files (*.*)|*.*||", "Conversion error file setup");
    layout->addLayout(form);
    auto* row = new QHBoxLayout;
    auto* limitLabel = new QLabel("C&onversion Error Limit:", this);
    limit_ = Named(new QSpinBox(this), 1052);
    // The spin box forces values into this range, so a stored limit of 0 is shown as 1 and saved
    // as 1 when the page is left.
    limit_->setRange(1, 9999);
    limitLabel->setBuddy(limit_);
    row->addWidget(limitLabel);
    row->addWidget(limit_);
    row->addStretch(1);
    layout->addLayout(row);
    continue_ = Named(new QCheckBox(" Continue even if errors exceed the &limit.", this), 506);
    layout->addWidget(continue_);
    auto* rule = new QGroupBox("Continue rule", this);
    auto* ruleLayout = new QHBoxLayout(rule);
    outputErrors_ = Named(new QCheckBox("Output &errors.", rule), 1075);
    dontOutput_ = Named(new QCheckBox("Do&n't output error.", rule), 1076);
    ruleLayout->addWidget(outputErrors_);
    ruleLayout->addWidget(dontOutput_);
    layout->addWidget(rule);
    auto* subRow = new QHBoxLayout;
    auto* subLabel = new QLabel("&1 byte system substitute code:", this);
    substitute_ = Named(new QLineEdit(this), 500);
    plat::set_byte_limit(substitute_, 4);
    subLabel->setBuddy(substitute_);
    subRow->addWidget(subLabel);
    subRow->addWidget(substitute_);
    subRow->addStretch(1);
    layout->addLayout(subRow);
    noConv_ =
        Named(new QCheckBox(" Don't convert, if specify input code &same as output.", this), 1077);
    layout->addWidget(noConv_);
    layout->addStretch(1);
    connect(continue_, &QCheckBox::toggled, this, [this] { EnableRule(); });
    // The two boxes exclude each other, but unlike radio buttons both may be off. clicked fires
    // only for the user's action, so clearing the other box does not call back here.
    connect(outputErrors_, &QCheckBox::clicked, this, [this](bool on) {
        if (on) dontOutput_->setChecked(false);
    });
    connect(dontOutput_, &QCheckBox::clicked, this, [this](bool on) {
        if (on) outputErrors_->setChecked(false);
    });
}

// Disabling leaves the check marks as they are, so they return when the user turns continuing back
// on.
void CHVPPropOther::EnableRule() {
    outputErrors_->setEnabled(continue_->isChecked());
    dontOutput_->setEnabled(continue_->isChecked());
}

bool CHVPPropOther::OnSetActive() {
    OtherPage& o = data().other;
    // The result decides whether the box for skipping the conversion can be used at all.
    const bool same = ActivateOtherPage(data());
    table_->setText(PQ(o.cvTable));
    errors_->setText(PQ(o.errFile));
    limit_->setValue(o.errLimit);
    continue_->setChecked(o.continueOnErrors);
    outputErrors_->setChecked(o.outputErrors);
    dontOutput_->setChecked(o.dontOutputErrors);
    substitute_->setText(Q(o.substitute1));
    noConv_->setChecked(o.noConv);
    noConv_->setEnabled(same);
    EnableRule();
    return true;
}

void CHVPPropOther::Take() {
    OtherPage& o = data().other;
    o.cvTable = PS(table_->text());
    o.errFile = PS(errors_->text());
    o.errLimit = limit_->value();
    o.continueOnErrors = continue_->isChecked();
    o.outputErrors = outputErrors_->isChecked();
    o.dontOutputErrors = dontOutput_->isChecked();
    o.substitute1 = S(substitute_->text());
    // A disabled box counts as off, so a mark set while the choice was allowed is not stored once
    // it no longer applies.
    o.noConv = noConv_->isEnabled() && noConv_->isChecked();
}

bool CHVPPropOther::OnKillActive() {
    if (!NamesFit({table_, errors_})) return false;
    Take();
    if (data().direction != 1) return true;
    WizardData& w = data();
    // Data types come from the layout, which text mode does not use. Both are passed as 0 there,
    // so types left from an earlier data mode pass have no effect.
    const int inType = w.init.mode == 0 ? w.layout.inDataType : 0;
    const int outType = w.init.mode == 0 ? w.layout.outDataType : 0;
    // The last check of the wizard: the pair of types and codes must be one the converter
    // supports. A non-zero result keeps the user on this page.
    if (HVCheckConvKind(this, inType, outType, StoreCode(w.in), StoreCode(w.out)) != 0) {
        AppMessage(this, IDS_CANNOT_CONVERT);
        return false;
    }
    w.other.tranzo = false;
    return true;
}

// --- sheet ---------------------------------------------------------------------------

CHVPPropertySheet::CHVPPropertySheet(QWidget* parent) : QDialog(parent) {
    setObjectName("wizard");
    setWindowTitle(Q(LoadResString(IDS_WIZARD_CAPTION)));
    auto* layout = new QVBoxLayout(this);
    stack_ = new QStackedWidget(this);
    // The order added here is the page index used elsewhere: 0 common, 1 layout, 2 input, 3
    // output, 4 other. Start, the help contexts and the step functions depend on it.
    stack_->addWidget(new CHVPPropInit(this));
    stack_->addWidget(new CHVPPropLayout(this));
    stack_->addWidget(new CHVPPropFile(this, true));
    stack_->addWidget(new CHVPPropFile(this, false));
    stack_->addWidget(new CHVPPropOther(this));
    layout->addWidget(stack_, 1);
    auto* buttons = new QHBoxLayout;
    back_ = Named(new QPushButton("< &Back", this), 12323);
    next_ = Named(new QPushButton("&Next >", this), 12324);
    finish_ = Named(new QPushButton("Finish", this), 12325);
    auto* cancel = Named(new QPushButton("Cancel", this), 2);
    auto* help = Named(new QPushButton("Help", this), 9);
    buttons->addStretch(1);
    for (QPushButton* b : {back_, next_, finish_, cancel, help}) {
        // Buttons in a dialog are automatic defaults otherwise, and Enter in an edit would press
        // one of them.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);
    connect(back_, &QPushButton::clicked, this, &CHVPPropertySheet::Back);
    connect(next_, &QPushButton::clicked, this, &CHVPPropertySheet::Next);
    connect(finish_, &QPushButton::clicked, this, &CHVPPropertySheet::Finish);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto showHelp = [this] {
        if (CHVPPage* p = Page(active_)) {
            // One help context for each page index; the input and output pages share 131177.
            static const int kContexts[] = {131175, 131176, 131177, 131177, 131179};
            CHVPApp::Instance().WinHelp(kContexts[active_], p);
        }
    };
    connect(help, &QPushButton::clicked, this, showHelp);
    connect(new QShortcut(QKeySequence(Qt::Key_F1), this), &QShortcut::activated, this, showHelp);
    resize(620, 460);
}

// Gives null outside the page range, including the -1 of a sheet not yet started. The cast holds
// because only CHVPPage widgets are put on the stack.
CHVPPage* CHVPPropertySheet::Page(int index) const {
    return index < 0 || index >= kWizardPages ? nullptr
                                              : static_cast<CHVPPage*>(stack_->widget(index));
}

// Restarts from the beginning whatever page was active. A linked job opens at page 3, moving
// forward, because its input is already known.
void CHVPPropertySheet::Start() {
    active_ = -1;
    if (data.linked) {
        // The editor's job: the output page first, the input named already.
        data.direction = 1;
        Activate(3, 1);
        data.in.fileNameSet = true;
    } else {
        Activate(0, 1);
    }
}

// A sheet that was started before keeps its page, so a caller may call Start and prepare the pages
// before the dialog runs.
int CHVPPropertySheet::exec() {
    if (active_ < 0) Start();
    return QDialog::exec();
}

// Shows the first willing page from index on, going by step, which is 1 or -1. When the range runs
// out it returns false, and the active page and title stay as they were.
bool CHVPPropertySheet::Activate(int index, int step) {
    // A page that refuses activation is skipped in the direction of travel.
    while (index >= 0 && index < kWizardPages) {
        if (Page(index)->OnSetActive()) {
            active_ = index;
            stack_->setCurrentIndex(index);
            UpdateStep();
            return true;
        }
        index += step;
    }
    return false;
}

void CHVPPropertySheet::UpdateStep() {
    setWindowTitle(Q(StepCaption(active_, kWizardPages)));
    // Finish and Next are never visible together: the finish flag shows one and hides the other.
    const StepButtons b = StepButtonsFor(active_, kWizardPages, data.linked);
    back_->setEnabled(b.back);
    next_->setVisible(!b.finish);
    next_->setEnabled(b.next);
    finish_->setVisible(b.finish);
}

void CHVPPropertySheet::Next() {
    // Set before OnKillActive, because the pages read the direction to decide whether to check
    // their values.
    data.direction = 1;
    if (!Page(active_)->OnKillActive()) return;
    Activate(active_ + 1, 1);
}

void CHVPPropertySheet::Back() {
    data.direction = 0;
    // Back can be refused as well: a name that is too long, or on the first page a bad folder,
    // stops it in either direction.
    if (!Page(active_)->OnKillActive()) return;
    Activate(active_ - 1, -1);
}

// Checks the last page as Next would, then closes the dialog as accepted; the collected settings
// stay in data for the caller.
void CHVPPropertySheet::Finish() {
    data.direction = 1;
    if (!Page(active_)->OnKillActive()) return;
    accept();
}

}  // namespace recshift
