/*
 * Lets a user describe a data file and writes that description into an information block.
 * OnInitDialog copies the block into members, UpdateControls shows the members, and ReadBack
 * fetches what was typed. Handlers that redraw run ReadBack first, since UpdateControls would
 * otherwise overwrite fresh input with old values. accept checks the members, stores them in the
 * block, has LFTstMain process it and only then releases the caller's areas, while reject drops
 * the working copy. Key entries come either from the block's own table or from a separate area
 * filled by the key dialog, and borrowed_ tells which one counts.
 */
#include "datasetupdlg.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "areakeep/areakeep.h"
#include "controlid.h"
#include "editor/messages.h"
#include "keysetupdlg.h"
#include "platform/files.h"
#include "platform/message.h"
#include "platform/qt_filedialog.h"
#include "platform/qt_path.h"
#include "platform/qt_text.h"
#include "progressdlg.h"
#include "recio/recio.h"

namespace editor {

namespace {

// A caption whose "&" marks the key that moves to buddy.
QLabel* Caption(const char* text, QWidget* buddy, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setBuddy(buddy);
    return label;
}

QString Q(const std::string& text) {
    return plat::to_qstring(text);
}

std::string Number(long value) {
    return std::to_string(value);
}

}  // namespace

// Only builds and connects the controls. The working block does not exist until OnInitDialog runs,
// so exec, or a test calling OnInitDialog itself, has to come before any handler that uses block_.
ClDataSetupDlg::ClDataSetupDlg(CMainDoc* document, QWidget* parent)
    : QDialog(parent), document_(document), context_(document->Context()) {
    setObjectName("133");
    setWindowTitle("Data File Setup");
    auto* layout = new QVBoxLayout(this);

    auto* format = new QGroupBox("Format Information", this);
    auto* formatGrid = new QGridLayout(format);
    fileName_ = WithId(new QLabel(format), 1340);
    layoutLength_ = WithId(new QLabel(format), 1326);
    fileType_ = WithId(new QLabel(format), 1329);
    formatSetup_ = WithId(new QPushButton("S&etup ...", format), 1035);
    formatGrid->addWidget(new QLabel("File Name:", format), 0, 0);
    formatGrid->addWidget(fileName_, 0, 1, 1, 3);
    formatGrid->addWidget(formatSetup_, 0, 4);
    formatGrid->addWidget(new QLabel("Length:", format), 1, 0);
    formatGrid->addWidget(layoutLength_, 1, 1);
    formatGrid->addWidget(new QLabel("File Type:", format), 1, 2);
    formatGrid->addWidget(fileType_, 1, 3);
    optionCaption_ = WithId(new QLabel("COBOL Analysis Option", format), 1435);
    codeLabel_ = WithId(new QLabel("Character Code:", format), 1436);
    libraryCode_ = WithId(new QLabel(format), 1351);
    binaryLabel_ = WithId(new QLabel("BINARY:", format), 1437);
    binary_ = WithId(new QLabel(format), 1330);
    formatGrid->addWidget(optionCaption_, 2, 0, 1, 2);
    formatGrid->addWidget(codeLabel_, 3, 0);
    formatGrid->addWidget(libraryCode_, 3, 1);
    formatGrid->addWidget(binaryLabel_, 3, 2);
    formatGrid->addWidget(binary_, 3, 3);
    formatGrid->setColumnStretch(3, 1);
    layout->addWidget(format);

    auto* data = new QGroupBox("Data File Information", this);
    auto* dataGrid = new QGridLayout(data);
    organizationList_ = WithId(new QComboBox(data), 1341);
    // The order is part of the stored format: the list index is organization_, and accept writes
    // it as the digit '1' plus the index, so Indexed at index 2 is stored as '3'.
    organizationList_->addItems({"Sequential", "Line Sequential", "Indexed", "Relative"});
    dataGrid->addWidget(Caption("F&ile Organization:", organizationList_, data), 0, 0);
    dataGrid->addWidget(organizationList_, 0, 1, 1, 2);
    fixed_ = WithId(new QRadioButton("&Fixed", data), 1342);
    variable_ = WithId(new QRadioButton("&Variable ", data), 1343);
    // The button ids match recordForm_: 0 is fixed and 1 is variable.
    auto* forms = new QButtonGroup(this);
    forms->addButton(fixed_, 0);
    forms->addButton(variable_, 1);
    dataGrid->addWidget(new QLabel("Record Format:", data), 1, 0);
    dataGrid->addWidget(fixed_, 1, 1);
    dataGrid->addWidget(variable_, 1, 2);
    recordLengthEdit_ = WithId(new QLineEdit(data), 1344);
    minimumEdit_ = WithId(new QLineEdit(data), 1346);
    for (QLineEdit* e : {recordLengthEdit_, minimumEdit_}) {
        // Six digits may be typed here, more than is accepted in the end: OnKeySetup and accept
        // limit the record length to 32760. The edit is the validator's parent and deletes it.
        e->setValidator(new QIntValidator(0, 999999, e));
        e->setMaxLength(6);
    }
    minimumLabel_ = WithId(Caption("&Minimum:", minimumEdit_, data), 1334);
    dataGrid->addWidget(Caption("&Length:", recordLengthEdit_, data), 2, 0);
    dataGrid->addWidget(recordLengthEdit_, 2, 1);
    dataGrid->addWidget(minimumLabel_, 2, 2);
    dataGrid->addWidget(minimumEdit_, 2, 3);
    keyLabel_ = WithId(new QLabel("Key Info.", data), 1434);
    keySetup_ = WithId(new QPushButton("Se&tup ...", data), 1067);
    dataGrid->addWidget(keyLabel_, 3, 0);
    dataGrid->addWidget(keySetup_, 3, 1);
    auto* code = new QGroupBox("Code Information", data);
    auto* codeGrid = new QGridLayout(code);
    codeList_ = WithId(new QComboBox(code), 1352);
    charLabel_ = WithId(Caption("C&haracter Code:", codeList_, code), 1187);
    // The entries must stay in the order of codeKinds_ and of the table in CodeKindToIndex, which
    // translate between list index and stored kind: ASCII 0, EBCDIC 2, Unicode 3.
    codeList_->addItems({"ASCII", "EBCDIC", "Unicode"});
    kanaBox_ = WithId(new QCheckBox("kana &JIS8", code), 1228);
    kanaBox_->hide();
    unicodeList_ = WithId(new QComboBox(code), 1382);
    unicodeLabel_ = WithId(Caption("&Binary File Code Type:", unicodeList_, code), 1381);
    // The index is stored directly as unicodeType_, and CheckInput relies on UCS2 being 0.
    unicodeList_->addItems({"UCS2", "UTF8"});
    codeGrid->addWidget(charLabel_, 0, 0);
    codeGrid->addWidget(codeList_, 0, 1);
    codeGrid->addWidget(kanaBox_, 0, 2);
    codeGrid->addWidget(unicodeLabel_, 1, 0);
    codeGrid->addWidget(unicodeList_, 1, 1);
    dataGrid->addWidget(code, 4, 0, 1, 4);
    commentEdit_ = WithId(new QLineEdit(data), 1230);
    dataGrid->addWidget(Caption("C&omment:", commentEdit_, data), 5, 0);
    dataGrid->addWidget(commentEdit_, 5, 1, 1, 3);
    layout->addWidget(data);

    auto* buttons = new QDialogButtonBox(this);
    WithId(buttons->addButton(QDialogButtonBox::Ok), 1);
    WithId(buttons->addButton(QDialogButtonBox::Cancel), 2);
    WithId(buttons->addButton(QDialogButtonBox::Help), 57670);
    // accept and reject are virtual, so these connections reach the overrides below.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    // The signals used here, activated and clicked, come from user actions only. UpdateControls
    // can therefore call setCurrentIndex and setChecked without starting these handlers again.
    connect(formatSetup_, &QPushButton::clicked, this, [this] { OnFormatSetup(); });
    connect(keySetup_, &QPushButton::clicked, this, [this] { OnKeySetup(); });
    connect(organizationList_, qOverload<int>(&QComboBox::activated), this,
            [this] { OnSelendokOrganization(); });
    connect(fixed_, &QRadioButton::clicked, this, [this] { OnFixed(); });
    connect(variable_, &QRadioButton::clicked, this, [this] { OnVariable(); });
    connect(codeList_, qOverload<int>(&QComboBox::activated), this, [this] { OnSelendokCode(); });
    connect(unicodeList_, qOverload<int>(&QComboBox::activated), this,
            [this] { OnSelendokBinaryCode(); });
}

// A dialog destroyed without OK or Cancel still returns its areas.
ClDataSetupDlg::~ClDataSetupDlg() {
    // accept and reject set these pointers to null once the areas are released or handed over, so
    // nothing is freed twice here.
    if (ownKeys_) LKFreeArea(ownKeyHandle_, ownKeys_);
    if (block_) LKFreeArea(blockHandle_, block_);
}

// GetMessageText leaves its text in context_->messageText, which the next call overwrites.
// Returning a string of its own lets callers join two messages in one expression.
std::string ClDataSetupDlg::MessageText(int group, int detail) {
    GetMessageText(context_, group, detail);
    return context_->messageText;
}

// Gives 0, the ASCII kind, when nothing is selected (index -1) or when the index lies beyond the
// entries left after Unicode was removed.
int ClDataSetupDlg::GetCodeKind() const {
    return codeIndex_ >= 0 && codeIndex_ < codeEntries_ ? codeKinds_[codeIndex_] : 0;
}

// The inverse of GetCodeKind for a full list: kind 3 gives index 2. A kind that is not in the
// table, such as 1, falls back to index 0.
int ClDataSetupDlg::CodeKindToIndex(int kind) {
    static const int kKinds[3] = {0, 2, 3};
    for (int i = 0; i < 3; ++i)
        if (kKinds[i] == kind) return i;
    return 0;
}

// Returns the keys in force: the block's table until the key dialog has been accepted, the
// separately held entries afterwards. The caller does not own the result, which may be null.
const LICobKeyEntry* ClDataSetupDlg::Keys(std::int32_t* count) const {
    if (borrowed_) {
        *count = block_->table ? block_->tableCount : 0;
        return reinterpret_cast<const LICobKeyEntry*>(block_->table);
    }
    *count = ownKeyCount_;
    return ownKeys_;
}

// When OnInitDialog fails the window is never shown, and the result is set by hand because
// QDialog::exec does not run.
int ClDataSetupDlg::exec() {
    if (!OnInitDialog()) {
        setResult(QDialog::Rejected);
        return QDialog::Rejected;
    }
    return QDialog::exec();
}

// 1 when the data file is a Unicode line-sequential file (the probe succeeded).
int ClDataSetupDlg::ProbeUnicode() {
    // A negative return means the file is not of this kind, and the members stay as they were. On
    // success the code list is locked through unicodeDetected_ and the type is reduced to 0 or 1.
    if (LICobCodeGet(context_, dataPath.c_str()) < 0) return 0;
    unicodeDetected_ = 1;
    unicodeType_ = context_->LsqnUnicodeType != 0 ? 1 : 0;
    codeIndex_ = CodeKindToIndex(3);
    return 1;
}

int ClDataSetupDlg::OnInitDialog() {
    // The area is at least as large as the structure and may be larger. Clearing all of it also
    // gives the bytes behind the structure a defined value.
    const auto size = static_cast<std::int32_t>(
        std::max<std::size_t>(kInfoBlockAreaSize, sizeof(LFTestcaseInfo)));
    block_ = static_cast<LFTestcaseInfo*>(LKGetArea(size, &blockHandle_));
    if (!block_) {
        ShowMessage(context_, 41, 12, kMessageWarning);
        return 0;
    }
    std::memset(static_cast<void*>(block_), 0, static_cast<std::size_t>(size));
    // The structure assignment copies pointers, not what they point to, so the key table is still
    // shared with the caller's block. This is why borrowed_ starts at 1 and why accept takes care
    // over when that table is released.
    if (callerBlock) *block_ = *callerBlock;
    // The block points at this dialog's own folder string while it is open. The caller's pointer
    // is kept so that accept can put it back, since libraryFolder_ ends with the dialog.
    callerSourceFolder_ = block_->sourceFolder;
    libraryFolder_ = block_->sourceFolder ? block_->sourceFolder : "";
    block_->sourceFolder = libraryFolder_.c_str();
    borrowed_ = 1;
    ownKeys_ = nullptr;
    ownKeyHandle_ = ownKeyCount_ = 0;
    // The block works under a fresh .TST name so that an analysis cannot write over the existing
    // information file. The real name is kept for accept to restore.
    savedInfoName_ = block_->testCaseName;
    const std::string fresh = plat::work_file_name(std::time(nullptr), ".TST");
    CopyCut(block_->testCaseName, sizeof block_->testCaseName, fresh);
    // Stays 1 until a format analysis succeeds. At 0 there is a new file under the work name,
    // which accept has to move into place and reject has to delete.
    analysisPending_ = 1;

    const tagANALYSIS_OPTIONS* o = context_->analysisOptions;
    sourceName_ = block_->firstName;
    layoutLengthText_ = Number(block_->recordLength);
    libraryCodeText_ = o->Code;
    binaryText_ = o->CopyOptBinary;
    sourceKindText_ =
        kSourceKindTexts[o->CopyFileType >= 1 && o->CopyFileType <= 3 ? o->CopyFileType : 0];
    // Stored digits become list indexes: '3' gives 2, Indexed. Anything outside '1' to '4' is
    // shown as Sequential.
    const char org = static_cast<char>(block_->settings[kInfoOrganization]);
    organization_ = org >= '1' && org <= '4' ? org - '1' : 0;
    recordForm_ = block_->settings[kInfoRecordForm] == '2' ? 1 : 0;
    // Negative stored lengths become 0 before the conversion to unsigned, which would otherwise
    // turn -1 into 4294967295.
    recordLength_ = static_cast<std::uint32_t>(std::max(0, block_->setting556));
    minLength_ = static_cast<std::uint32_t>(std::max(0, block_->setting836));
    recordLengthText_ = Number(recordLength_);
    minLengthText_ = Number(minLength_);
    codeIndex_ = CodeKindToIndex(block_->further[kInfoCodeSet]);
    kanaJis8_ = block_->further[kInfoEucJis8];
    unicodeType_ = block_->further[kInfoUnicodeType] != 0 ? 1 : 0;
    // strnlen stops at the end of the array, so a comment that fills it without a terminating null
    // is still read correctly.
    comment_ = std::string(block_->text, strnlen(block_->text, sizeof block_->text));
    // What the probe finds in an existing file overrides the stored description: line sequential
    // (digit '2', index 1) with code set 3. The block is changed along with the members so that
    // the Unicode decision below sees the same state.
    if (!newFile && ProbeUnicode()) {
        block_->settings[kInfoOrganization] = '2';
        organization_ = 1;
        block_->further[kInfoCodeSet] = 3;
        block_->further[kInfoUnicodeType] = unicodeType_;
    }
    // Without Unicode files in the run time the Unicode entry goes, and a
    // Unicode file's code kind becomes ASCII when the run time is there. A
    // Unicode file set up while the run time is missing keeps its entry, so
    // that the list shows the file's code set and OK does not rewrite it.
    const bool keepUnicode =
        block_->further[kInfoCodeSet] == 3 && !document_->GetRecordAccessReady();
    if (!context_->runTimeV60 && codeEntries_ == 3 && !keepUnicode) {
        // Unicode is the last entry, so removing it leaves the indexes of ASCII and EBCDIC
        // unchanged. codeEntries_ must shrink with the list because GetCodeKind uses it as its
        // limit.
        codeList_->removeItem(2);
        codeEntries_ = 2;
        if (block_->further[kInfoCodeSet] == 3) {
            block_->further[kInfoCodeSet] = 0;
            codeIndex_ = 0;
        }
    }
    if (codeIndex_ >= codeEntries_) codeIndex_ = 0;
    commentEdit_->setText(Q(comment_));
    recordLengthEdit_->setText(Q(recordLengthText_));
    UpdateControls();
    return 1;
}

// The texts typed into the comment and record length edits.
void ClDataSetupDlg::ReadBack() {
    comment_ = plat::from_qstring(commentEdit_->text());
    recordLengthText_ = plat::from_qstring(recordLengthEdit_->text());
    // An empty edit also converts to 0. Checks that must tell an empty field from a typed 0
    // therefore look at the text member, not at the number.
    recordLength_ =
        static_cast<std::uint32_t>(std::strtoul(recordLengthText_.c_str(), nullptr, 10));
    minLengthText_ = plat::from_qstring(minimumEdit_->text());
    minLength_ = static_cast<std::uint32_t>(std::strtoul(minLengthText_.c_str(), nullptr, 10));
    organization_ = organizationList_->currentIndex();
    recordForm_ = variable_->isChecked() ? 1 : 0;
    codeIndex_ = codeList_->currentIndex();
    unicodeType_ = unicodeList_->currentIndex();
    kanaJis8_ = kanaBox_->isChecked() ? 1 : 0;
}

// Writes the members to the controls, then decides what may be edited from the organisation, the
// record form, newFile and the code kind. It also changes members: the minimum text becomes "0"
// when the file is not indexed, and the kana flag is cleared for kinds 0, 2 and 3.
void ClDataSetupDlg::UpdateControls() {
    fileName_->setText(plat::path_to_qstring(CMainDoc::EscapeAmpersand(sourceName_)));
    layoutLength_->setText(Q(layoutLengthText_));
    fileType_->setText(Q(sourceKindText_));
    libraryCode_->setText(Q(libraryCodeText_));
    binary_->setText(Q(binaryText_));
    organizationList_->setCurrentIndex(organization_);
    codeList_->setCurrentIndex(codeIndex_);
    unicodeList_->setCurrentIndex(unicodeType_);
    fixed_->setChecked(recordForm_ == 0);
    variable_->setChecked(recordForm_ == 1);
    recordLengthEdit_->setText(Q(recordLengthText_));
    commentEdit_->setText(Q(comment_));
    kanaBox_->setChecked(kanaJis8_ != 0);
    const bool indexed = organization_ == 2;
    if (!indexed) {
        minLengthText_ = "0";
        for (QWidget* w : {static_cast<QWidget*>(fixed_), static_cast<QWidget*>(variable_),
                           static_cast<QWidget*>(recordLengthEdit_)})
            w->setEnabled(true);
        for (QWidget* w :
             {static_cast<QWidget*>(keySetup_), static_cast<QWidget*>(keyLabel_),
              static_cast<QWidget*>(minimumEdit_), static_cast<QWidget*>(minimumLabel_)})
            w->setEnabled(false);
    } else {
        // For an existing indexed file, accept takes form, lengths and keys from the file itself,
        // so these controls open only for a new one.
        for (QWidget* w : {static_cast<QWidget*>(fixed_), static_cast<QWidget*>(variable_),
                           static_cast<QWidget*>(recordLengthEdit_),
                           static_cast<QWidget*>(keySetup_), static_cast<QWidget*>(keyLabel_)})
            w->setEnabled(newFile != 0);
        // A minimum length applies only to a new indexed file with variable records.
        const bool minimum = newFile != 0 && recordForm_ == 1;
        minimumEdit_->setEnabled(minimum);
        minimumLabel_->setEnabled(minimum);
    }
    // Set after the branches above so that the reset to "0" reaches the edit.
    minimumEdit_->setText(Q(minLengthText_));
    codeList_->setEnabled(!unicodeDetected_);
    charLabel_->setEnabled(!unicodeDetected_);
    // These three start disabled and are opened again below only for the code kind that needs
    // them.
    kanaBox_->setEnabled(false);
    unicodeList_->setEnabled(false);
    unicodeLabel_->setEnabled(false);
    const int kind = GetCodeKind();
    if (kind == 0 || kind == 2 || kind == 3) {
        kanaBox_->setChecked(false);
        kanaJis8_ = 0;
    }
    if (kind == 1) kanaBox_->setEnabled(true);
    // The choice between UCS2 and UTF8 is open only for a new line sequential file in Unicode. For
    // an existing one the type comes from the probe or from the stored block.
    if (kind == 3 && newFile && organization_ == 1) {
        unicodeList_->setEnabled(true);
        unicodeLabel_->setEnabled(true);
    }
    const bool options = sourceKindText_ != "Layout Definition";
    for (QWidget* w : {static_cast<QWidget*>(optionCaption_), static_cast<QWidget*>(codeLabel_),
                       static_cast<QWidget*>(libraryCode_), static_cast<QWidget*>(binaryLabel_),
                       static_cast<QWidget*>(binary_)})
        w->setVisible(options);
}

void ClDataSetupDlg::OnSelendokOrganization() {
    ReadBack();
    // Choosing Line Sequential for an existing file repeats the probe made on opening. Any other
    // choice, or a new file, unlocks the code list again.
    if (!newFile && organization_ == 1) {
        const int saved = codeIndex_;
        if (!ProbeUnicode()) codeIndex_ = saved;
    } else {
        unicodeDetected_ = 0;
    }
    UpdateControls();
}

// ReadBack comes first because it reloads the minimum from its edit and would undo the reset to
// "0" if it ran afterwards.
void ClDataSetupDlg::OnFixed() {
    ReadBack();
    minLengthText_ = "0";
    minimumEdit_->setText("0");
    minimumEdit_->setEnabled(false);
    minimumLabel_->setEnabled(false);
}

void ClDataSetupDlg::OnVariable() {
    ReadBack();
    const bool minimum = newFile != 0 && organization_ == 2;
    minimumEdit_->setEnabled(minimum);
    minimumLabel_->setEnabled(minimum);
}

void ClDataSetupDlg::OnSelendokCode() {
    ReadBack();
    UpdateControls();
}

void ClDataSetupDlg::OnSelendokBinaryCode() {
    unicodeType_ = unicodeList_->currentIndex();
}

void ClDataSetupDlg::OnKeySetup() {
    ReadBack();
    // The key dialog receives the record length as its upper bound, so a usable length from 1 to
    // 32760 has to be there before it opens.
    if (recordLength_ < 1 || recordLength_ > 32760) {
        ShowMessage(context_, 42, 11, kMessageWarning);
        return;
    }
    int minimum = 0;
    if (recordForm_ == 1 && !minLengthText_.empty()) {
        // The minimum must be smaller than the record length: with a length of 100, 99 is accepted
        // and 100 is refused. An empty minimum passes as 0 and is worked out from the keys after
        // the dialog.
        if (minLength_ >= recordLength_) {
            ShowMessage(context_, 42, 25, kMessageWarning);
            return;
        }
        minimum = static_cast<int>(minLength_);
    }
    ClKeySetupDlg keys(context_, this);
    std::int32_t count = 0;
    keys.keyArea = const_cast<LICobKeyEntry*>(Keys(&count));
    keys.keyCount = count;
    // The handle must belong to the same area as the pointer given above: keyAreaHandle for the
    // block's table, ownKeyHandle_ for separately held keys.
    keys.keyHandle = borrowed_ ? keyAreaHandle : ownKeyHandle_;
    keys.maxRecordLength = static_cast<int>(recordLength_);
    keys.minRecordLength = minimum;
    keys.variableLength = recordForm_;
    if (keys.exec() != QDialog::Accepted) return;
    if (ownKeys_ && LKFreeArea(ownKeyHandle_, ownKeys_) != 0)
        ShowMessage(context_, 43, 7, kMessageWarning);
    ownKeys_ = keys.keyArea;
    ownKeyHandle_ = keys.keyHandle;
    ownKeyCount_ = keys.keyCount;
    // From here on Keys returns the new entries. The block keeps its old table until accept, so
    // Cancel has nothing to undo there.
    borrowed_ = 0;
    if (recordForm_ == 1) {
        int value = keys.minRecordLength;
        // With no minimum typed, the shortest record that still holds every key is used. Keys at
        // position 0 with length 8 and position 10 with length 5 end at 8 and 15, which gives 15.
        if (minLengthText_.empty()) {
            value = 0;
            for (int i = 0; i < ownKeyCount_; ++i)
                value = std::max(value, ownKeys_[i].position + ownKeys_[i].length);
        }
        minLength_ = static_cast<std::uint32_t>(value);
        minLengthText_ = Number(value);
        minimumEdit_->setText(Q(minLengthText_));
    }
}

// Returns 0 when the input is complete, otherwise the negative number of the message just shown.
// The checks stop at the first failure, so the user sees one message at a time.
int ClDataSetupDlg::CheckInput() {
    auto fail = [this](int detail) {
        ShowMessage(context_, 42, detail, kMessageWarning);
        return -detail;
    };
    if (sourceName_.empty() || layoutLengthText_.empty()) return fail(3);
    if (organization_ < 0 || organization_ > 3) return fail(4);
    const bool indexed = organization_ == 2;
    // An existing indexed file supplies its own record form and length in accept, so neither is
    // required here.
    if (!(indexed && !newFile)) {
        if (recordForm_ != 0 && recordForm_ != 1) return fail(5);
        if (recordLengthText_.empty()) return fail(6);
    }
    if (indexed && newFile) {
        if (recordForm_ == 1) {
            if (minLengthText_.empty()) return fail(26);
            if (recordLength_ <= minLength_) return fail(25);
        }
        std::int32_t count = 0;
        const LICobKeyEntry* keys = Keys(&count);
        for (std::int32_t i = 0; keys && i < count; ++i) {
            // A key has to lie inside every record, so its end is compared with the record length
            // for fixed records and with the minimum for variable ones. In fixed records of 80,
            // position 74 with length 6 ends at 80 and passes, while position 76 ends at 82 and
            // fails.
            const std::uint32_t end = keys[i].position + keys[i].length;
            if (recordForm_ == 0 && end > recordLength_) return fail(21);
            if (recordForm_ == 1 && end > minLength_) return fail(27);
        }
        if (borrowed_ && (!keys || count == 0)) return fail(7);
    }
    // UCS2 characters take two bytes, so the layout length and the record length must both be
    // even: 80 passes, 81 does not. UTF8, type 1, has no such condition.
    if (organization_ == 1 && GetCodeKind() == 3 && unicodeType_ == 0) {
        if (block_->recordLength % 2 != 0) return fail(34);
        if (recordLength_ % 2 != 0) return fail(35);
    }
    return 0;
}

// Works in a fixed order: check, fill the block, call LFTstMain, move a newly analysed file into
// place, release the old areas, hand over the block. Releasing comes last because the steps before
// it can still fail and leave the dialog open for another try.
void ClDataSetupDlg::accept() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The destructor restores the cursor on each of the many returns below.
    struct Restore {
        ~Restore() { QApplication::restoreOverrideCursor(); }
    } restore;
    ReadBack();
    if (CheckInput() != 0) return;
    // The key table the block holds on entry is the caller's until OK ends:
    // it is released only then, and a failure puts it (and the keys typed in
    // Key Information Setup) back, so Cancel leaves the caller's block whole.
    const struct {
        std::uint8_t* table;
        std::int32_t count, handle;
    } keep{block_->table, block_->tableCount, keyAreaHandle};
    std::uint8_t* fetched = nullptr;
    std::int32_t fetchedHandle = 0;
    // Needed on failures after the block's table has been replaced. The returns before that point
    // leave the table alone and do not call it.
    auto fail = [&] {
        if (fetched) LKFreeArea(fetchedHandle, fetched);
        block_->table = keep.table;
        block_->tableCount = keep.count;
        keyAreaHandle = keep.handle;
    };
    const bool indexed = organization_ == 2;
    if (indexed && !newFile) {
        // A positive result is the number of keys in the file, 0 leads to a message of its own,
        // and a negative value is an error code.
        const int rc = LICobCheck(context_, dataPath.c_str());
        char status[16];
        // The width of 8 pads with blanks, so 0x23 becomes six blanks and "23". Eight digits and
        // the terminating null fit well within the 16 bytes.
        std::snprintf(status, sizeof status, "%8X", static_cast<unsigned>(context_->lastError));
        if (rc == 0) {
            ShowMessage(context_, 42, 9, kMessageWarning);
            return;
        }
        if (rc < 0) {
            // -99: the run time's own text follows the status word.
            const std::string library = context_->messageText;
            // The run time's text had to be copied beforehand, because MessageText overwrites
            // context_->messageText.
            std::string text = MessageText(42, 12);
            text += rc == -99 ? std::string(status) + ":" + library : MessageText(72, rc) + status;
            plat::message_box(this, text, kApplicationTitle,
                              plat::kMbOk | plat::kMbIconExclamation);
            return;
        }
        // The form and lengths found in the file replace whatever the controls held, in the block
        // as well as in the members.
        block_->settings[kInfoRecordForm] = context_->recordFormat ? '2' : '1';
        recordForm_ = context_->recordFormat ? 1 : 0;
        fixed_->setChecked(recordForm_ == 0);
        variable_->setChecked(recordForm_ == 1);
        block_->setting556 = context_->recordLength;
        block_->setting836 = context_->minRecordLength;
        recordLength_ = static_cast<std::uint32_t>(context_->recordLength);
        // Reserves six bytes for each key counted by LICobCheck, so 3 keys take 18 bytes.
        fetched = static_cast<std::uint8_t*>(LKGetArea(6 * rc, &fetchedHandle));
        if (!fetched) {
            ShowMessage(context_, 42, 8, kMessageWarning);
            return;
        }
        keyAreaHandle = fetchedHandle;
        block_->table = fetched;
        block_->tableCount = rc;
        const int keys =
            LICobKeyGet(context_, dataPath.c_str(), rc, reinterpret_cast<LICobKeyEntry*>(fetched));
        if (keys != 0) {
            // Formatted again because the status from LICobCheck is out of date after the
            // LICobKeyGet call.
            std::snprintf(status, sizeof status, "%8X", static_cast<unsigned>(context_->lastError));
            plat::message_box(this, MessageText(42, 13) + MessageText(72, keys) + status,
                              kApplicationTitle, plat::kMbOk | plat::kMbIconExclamation);
            return fail();
        }
    } else {
        block_->settings[kInfoRecordForm] = recordForm_ == 1 ? '2' : '1';
        context_->recordFormat = recordForm_;
        // CheckInput does not test this range, so an entry such as 0 or 40000 is stopped here.
        if (recordLength_ < 1 || recordLength_ > 32760) {
            ShowMessage(context_, 42, 11, kMessageWarning);
            return;
        }
        block_->setting556 = static_cast<std::int32_t>(recordLength_);
        context_->recordLength = static_cast<std::int32_t>(recordLength_);
        if (indexed && recordForm_ == 1) {
            if (recordLength_ <= minLength_) {
                ShowMessage(context_, 42, 25, kMessageWarning);
                return;
            }
            block_->setting836 = static_cast<std::int32_t>(minLength_);
            context_->minRecordLength = static_cast<std::int32_t>(minLength_);
        } else {
            block_->setting836 = 0;
            context_->minRecordLength = 0;
        }
        // Keys from the key dialog take the place of the block's table. The earlier table stays
        // reachable through keep, either to be restored or to be released at the end.
        if (!borrowed_) {
            block_->table = reinterpret_cast<std::uint8_t*>(ownKeys_);
            block_->tableCount = ownKeyCount_;
            keyAreaHandle = ownKeyHandle_;
        }
        // Other organisations have no keys. Clearing the pointer here releases nothing: the areas
        // involved are freed after the file has been written.
        if (!indexed) {
            block_->table = nullptr;
            block_->tableCount = 0;
            keyAreaHandle = 0;
        }
    }
    block_->settings[kInfoOrganization] = static_cast<std::uint8_t>('1' + organization_);
    // The context counts organisations from 1, the list from 0.
    context_->organization = organization_ + 1;
    const int kind = GetCodeKind();
    block_->further[kInfoCodeSet] = kind;
    block_->further[kInfoEucJis8] = kind == 1 ? kanaJis8_ : 0;
    block_->further[kInfoUnicodeType] = unicodeType_;
    // Clearing first keeps the rest of a longer old comment from staying behind a shorter new one.
    std::memset(block_->text, 0, sizeof block_->text);
    CopyCut(block_->text, sizeof block_->text, comment_);
    const std::string fresh = block_->testCaseName;
    // Without a new analysis the block goes back to its real name before LFTstMain. With one it
    // keeps the work name, and the resulting file is moved over infoPath below.
    if (analysisPending_)
        CopyCut(block_->testCaseName, sizeof block_->testCaseName, savedInfoName_);
    block_->operation = '2';
    const int rc = LFTstMain(context_, block_);
    if (rc < 0) {
        plat::message_box(this, MessageText(42, 14) + MessageText(70, rc), kApplicationTitle,
                          plat::kMbOk | plat::kMbIconExclamation);
        // Puts the work name back so that the dialog can stay open and a second OK starts from the
        // same state.
        if (analysisPending_) CopyCut(block_->testCaseName, sizeof block_->testCaseName, fresh);
        return fail();
    }
    if (!analysisPending_) {
        // One rename puts the new file in place of the old one.
        const std::string analysed =
            std::string(context_->testCasePath ? context_->testCasePath : "") + "/" + fresh;
        if (!plat::move_file(analysed, infoPath, true)) {
            plat::message_box(this, MessageText(42, 14) + MessageText(70, 7), kApplicationTitle,
                              plat::kMbOk | plat::kMbIconExclamation);
            // analysisPending_ is still 0 here, so another OK tries the move again and Cancel
            // deletes the analysed file.
            return fail();
        }
        CopyCut(block_->testCaseName, sizeof block_->testCaseName, savedInfoName_);
        // The work file has been moved away, so reject must no longer look for it.
        analysisPending_ = 1;
    }
    // The file holds the new keys: the caller's old table goes now (own keys
    // typed in Key Information Setup are the block's from here on).
    if (ownKeys_ && reinterpret_cast<std::uint8_t*>(ownKeys_) != block_->table)
        LKFreeArea(ownKeyHandle_, ownKeys_);
    // The block now owns the key table. Forgetting the separate pointer keeps reject and the
    // destructor from freeing it, and borrowed_ makes Keys read the block again.
    ownKeys_ = nullptr;
    ownKeyHandle_ = ownKeyCount_ = 0;
    borrowed_ = 1;
    if (keep.table && keep.table != block_->table && LKFreeArea(keep.handle, keep.table) != 0) {
        ShowMessage(context_, 42, 8, kMessageWarning);
        return;
    }
    if (callerBlock && LKFreeArea(callerHandle, callerBlock) != 0) {
        ShowMessage(context_, 42, 8, kMessageWarning);
        return;
    }
    // The block outlives this dialog, so it must not keep pointing into libraryFolder_.
    block_->sourceFolder = callerSourceFolder_;
    callerBlock = block_;
    callerHandle = blockHandle_;
    // Ownership has passed to the caller, and a null pointer stops the destructor from releasing
    // the block.
    block_ = nullptr;
    QDialog::accept();
}

// Releases only what the dialog itself obtained: separately held keys, the analysed work file and
// the working block. The block's key table is left alone because it still belongs to the caller.
// If an area cannot be released, a message appears and the dialog stays open.
void ClDataSetupDlg::reject() {
    if (ownKeys_) {
        if (LKFreeArea(ownKeyHandle_, ownKeys_) != 0) {
            ShowMessage(context_, 42, 8, kMessageWarning);
            return;
        }
        ownKeys_ = nullptr;
        ownKeyHandle_ = ownKeyCount_ = 0;
    }
    // The work file's name is read from the block, so this has to happen before the block is
    // released.
    if (block_ && !analysisPending_) {
        const std::string analysed =
            std::string(context_->testCasePath ? context_->testCasePath : "") + "/" +
            block_->testCaseName;
        std::remove(analysed.c_str());
    }
    if (block_ && LKFreeArea(blockHandle_, block_) != 0) {
        ShowMessage(context_, 42, 8, kMessageWarning);
        return;
    }
    block_ = nullptr;
    QDialog::reject();
}

void ClDataSetupDlg::OnFormatSetup() {
    // Saves what was typed so far, because UpdateControls at the end rewrites the edits from the
    // members.
    ReadBack();
    LayoutAnalysis analysis(context_, block_, &libraryFolder_, this);
    analysis.dataFileName = dataName;
    analysis.trace = &document_->trace;
    if (!analysis.Run()) return;
    sourceName_ = block_->firstName;
    layoutLengthText_ = Number(block_->recordLength);
    sourceKindText_ = kSourceKindTexts[analysis.SourceKind()];
    // The layout length becomes the record length for a new file or when none was given. With a
    // layout of 120, an entry of 0 becomes 120, but 100 typed for an existing sequential file
    // stays. An existing indexed file is left out because its length is read from the file on OK.
    const bool existingIndexed = organization_ == 2 && !newFile;
    const bool empty = analysis.SourceKind() != 3 && recordLengthText_.empty();
    if (!existingIndexed && (empty || recordLength_ == 0 || newFile)) {
        recordLength_ = static_cast<std::uint32_t>(block_->recordLength);
        recordLengthText_ = Number(block_->recordLength);
    }
    analysisPending_ = 0;
    UpdateControls();
}

std::optional<std::string> ClDataSetupDlg::ChooseFile(const std::string& title,
                                                      const std::string& filter,
                                                      const std::string& initialFolder) {
    // A function set by the caller takes the place of the platform dialog completely.
    if (chooseFile) return chooseFile(title, filter, initialFolder);
    plat::FileDialogRequest request;
    request.title = title;
    request.filter = filter;
    request.folder = initialFolder;
    request.must_exist = true;
    return plat::choose_file(this, request);
}

void ClDataSetupDlg::ShowProgress(bool shown) {
    if (shown) {
        if (!progress_) progress_ = new ClProgressDlg(this);
        progress_->SetMessage(2);
        progress_->ShowOver(this);
        // Override cursors form a stack, so this one needs the matching restore in the hiding
        // branch.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        return;
    }
    // Without a progress window no cursor was set, so a call to hide that had no call to show
    // before it changes nothing.
    if (progress_) {
        QApplication::restoreOverrideCursor();
        progress_->hide();
        // Deletion waits for the event loop, so events still being handled for the window do not
        // meet a destroyed object.
        progress_->deleteLater();
        progress_ = nullptr;
    }
}

void ClDataSetupDlg::KeepPainting() {
    // Lets windows repaint during a long analysis while clicks and keys wait in the queue, so the
    // user cannot start a handler of this dialog in the middle of it.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace editor
