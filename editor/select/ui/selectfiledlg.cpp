/*
 * Lets the user settle how a data file will be opened, then loads its records into the document.
 * exec first runs OnInitDialog, which reads the settings, locates the data file and its
 * information file and fills the shared block_ through LoadInformation or NewInformation. The
 * handlers change block_, ctx_ and the display strings, and UpdateControls redraws the dialog from
 * them. accept checks the choice, writes the information file and reads the records. The key table
 * hangs from block_, so FreeKeyTable has to run before ReleaseAreas.
 */
#include "select/selectfiledlg.h"

#include <unistd.h>

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "areakeep/areakeep.h"
#include "casegen/casegen.h"
#include "controlid.h"
#include "datasetupdlg.h"
#include "editor/codetables.h"
#include "editor/fileutil.h"
#include "editor/messages.h"
#include "layanalyze/layanalyze.h"
#include "platform/codepage.h"
#include "platform/message.h"
#include "platform/module.h"
#include "platform/qt_path.h"
#include "platform/qt_text.h"
#include "recio/recio.h"
#include "select/contextconverters.h"
#include "select/itemselectdlg.h"
#include "select/keyinfodlg.h"
#include "select/recorddlgs.h"
#include "select/recordload.h"

namespace editor {
namespace {

// Size in bytes of the path areas and of the registry value buffer. UpdateRecentFiles also copies
// the context's recent entries at this size, so those buffers must hold at least 260 bytes.
constexpr int kArea = 260;
constexpr std::size_t kShownMax = 60;

QString Q(const std::string& text) {
    return plat::to_qstring(text);
}

// A folder or file name as shown: at most 60 characters and "..." (the
// labels show their text as it is, "&" included). A name is the file
// system's bytes: it is counted in the characters it shows as.
QString ShownPath(const std::string& path) {
    const QString text = plat::path_to_qstring(path);
    // Counting in UCS-4 keeps a character outside the basic plane from being cut in half, which a
    // cut in UTF-16 units could do. A name of 60 characters is shown whole; one of 61 becomes its
    // first 60 and "...".
    const auto chars = text.toUcs4();
    if (chars.size() <= static_cast<int>(kShownMax)) return text;
    return QString::fromUcs4(chars.data(), kShownMax) + "...";
}

// Fixed-size fields may be full to the last byte without a terminator; strnlen stops at the
// field's size, so the bytes that follow are not read.
std::string Field(const char* text, std::size_t size) {
    return std::string(text, strnlen(text, size));
}

std::string Number(long value) {
    return std::to_string(value);
}

// Holds the wait cursor for a scope.
struct WaitCursor {
    // Qt keeps override cursors as a stack, so one scope may sit inside another, and the
    // destructor takes its own entry off again on an early return too.
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

// The layout the context points at in the open analysis, or null.
const LGRecordLayout* CurrentLayout(const tagDATAFILE_INF* ctx) {
    const auto* table = static_cast<const LGAnalysisTable*>(ctx->analysisTable);
    // An empty table has to be turned away before the clamp, whose upper bound would otherwise be
    // -1, below its lower bound.
    if (!table || table->layoutCount <= 0) return nullptr;
    // The index is forced into the table: with 3 layouts, 7 gives layout 2 and -1 gives layout 0.
    const int index = std::clamp(table->layoutIndex, 0, table->layoutCount - 1);
    return table->layouts[index];
}

}  // namespace

// Builds the controls and connects them, but reads nothing about the data file. block_ and the
// other areas are obtained in OnInitDialog, so the labels stay blank until UpdateControls runs
// there.
ClSelectFileDlg::ClSelectFileDlg(CMainDoc* doc, QWidget* parent)
    : QDialog(parent), doc_(doc), ctx_(doc->Context()), conditionDlg_(doc) {
    setObjectName("130");
    setWindowTitle("Select Data File");
    setMinimumWidth(460);
    doc_->overLimit = 0;
    conditionDlg_.context = ctx_;
    // The condition dialog keeps a pointer to this member. Assigning conditionSource_ later is
    // enough to change what it sees, and the member must stay in place as long as conditionDlg_ is
    // used.
    conditionDlg_.source = &conditionSource_;

    auto* layout = new QVBoxLayout(this);
    // Never smaller than its controls need, also when Data File Setup ran
    // before the dialog was first laid out.
    layout->setSizeConstraint(QLayout::SetMinimumSize);
    auto* file = new QGridLayout;
    folder_ = WithId(new QLabel(this), 1317);
    fileName_ = WithId(new QLabel(this), 1318);
    file->addWidget(new QLabel("Folder:", this), 0, 0);
    file->addWidget(folder_, 0, 1, 1, 3);
    file->addWidget(new QLabel("File Name:", this), 1, 0);
    file->addWidget(fileName_, 1, 1, 1, 3);
    layout->addLayout(file);

    auto* modes = new QGroupBox("Data File Edit Mode", this);
    auto* modeRow = new QHBoxLayout(modes);
    update_ = WithId(new QRadioButton("&Update ", modes), 1319);
    view_ = WithId(new QRadioButton("&View", modes), 1320);
    add_ = WithId(new QRadioButton("&Add", modes), 1321);
    for (QRadioButton* r : {update_, view_, add_}) modeRow->addWidget(r);
    setup_ = WithId(new QPushButton("Data File &Setup ...", modes), 1021);
    modeRow->addStretch(1);
    modeRow->addWidget(setup_);
    layout->addWidget(modes);

    auto* format = new QGroupBox("Format Information", this);
    auto* fg = new QGridLayout(format);
    sourceName_ = WithId(new QLabel(format), 1323);
    recordName_ = WithId(new QLabel(format), 1325);
    layoutLength_ = WithId(new QLabel(format), 1326);
    sourceKind_ = WithId(new QLabel(format), 1329);
    binaryLabel_ = WithId(new QLabel("BINARY:", format), 1081);
    binary_ = WithId(new QLabel("WORD", format), 1330);
    selectItems_ = WithId(new QPushButton("Select &Items...", format), 32789);
    fg->addWidget(new QLabel("File Name:", format), 0, 0);
    fg->addWidget(sourceName_, 0, 1, 1, 3);
    fg->addWidget(new QLabel("Record Name:", format), 1, 0);
    fg->addWidget(recordName_, 1, 1, 1, 3);
    fg->addWidget(new QLabel("Length:", format), 2, 0);
    fg->addWidget(layoutLength_, 2, 1);
    fg->addWidget(new QLabel("File type:", format), 2, 2);
    fg->addWidget(sourceKind_, 2, 3);
    fg->addWidget(binaryLabel_, 3, 0);
    fg->addWidget(binary_, 3, 1);
    fg->addWidget(selectItems_, 3, 3);
    fg->setColumnStretch(1, 1);
    fg->setColumnStretch(3, 1);
    layout->addWidget(format);

    auto* data = new QGroupBox("Data File Information", this);
    auto* dg = new QGridLayout(data);
    organization_ = WithId(new QLabel(data), 1331);
    recordForm_ = WithId(new QLabel(data), 1332);
    maximum_ = WithId(new QLabel(data), 1333);
    minimum_ = WithId(new QLabel(data), 1334);
    keyInfo_ = WithId(new QPushButton("&Browse ...", data), 1150);
    code_ = WithId(new QLabel(data), 1187);
    dg->addWidget(new QLabel("File Org:", data), 0, 0);
    dg->addWidget(organization_, 0, 1);
    dg->addWidget(new QLabel("Format:", data), 0, 2);
    dg->addWidget(recordForm_, 0, 3);
    dg->addWidget(new QLabel("Length:", data), 1, 0);
    dg->addWidget(maximum_, 1, 1);
    dg->addWidget(new QLabel("Minimum:", data), 1, 2);
    dg->addWidget(minimum_, 1, 3);
    dg->addWidget(new QLabel("Key Info.", data), 2, 0);
    dg->addWidget(keyInfo_, 2, 1);
    dg->addWidget(new QLabel("Code:", data), 2, 2);
    dg->addWidget(code_, 2, 3);
    dg->setColumnStretch(1, 1);
    dg->setColumnStretch(3, 1);
    layout->addWidget(data);

    rangeGroup_ = WithId(new QGroupBox("Select Record Range", this), 1335);
    auto* rg = new QHBoxLayout(rangeGroup_);
    range_ = WithId(new QComboBox(rangeGroup_), 1337);
    range_->addItems({"All", "Selection", "Data Condition"});
    rangeLabel_ = WithId(new QLabel("&Range:", rangeGroup_), 1336);
    rangeLabel_->setBuddy(range_);
    rangeSetup_ = WithId(new QPushButton("S&etup ...", rangeGroup_), 1338);
    rg->addWidget(rangeLabel_);
    rg->addWidget(range_, 1);
    rg->addWidget(rangeSetup_);
    layout->addWidget(rangeGroup_);

    auto* commentRow = new QHBoxLayout;
    comment_ = WithId(new QLabel(this), 1339);
    commentRow->addWidget(new QLabel("Comment:", this));
    commentRow->addWidget(comment_, 1);
    layout->addLayout(commentRow);

    auto* buttons = new QDialogButtonBox(this);
    ok_ = WithId(buttons->addButton("OK", QDialogButtonBox::AcceptRole), 1);
    WithId(buttons->addButton("Cancel", QDialogButtonBox::RejectRole), 2);
    WithId(buttons->addButton("Help", QDialogButtonBox::HelpRole), 57670);
    layout->addWidget(buttons);

    // These labels show names and comments taken from files. By default a QLabel guesses whether
    // its text is rich text, so a name that looks like markup would be rendered instead of shown.
    for (QLabel* l : {folder_, fileName_, sourceName_, recordName_, layoutLength_, sourceKind_,
                      binary_, organization_, recordForm_, maximum_, minimum_, code_, comment_})
        l->setTextFormat(Qt::PlainText);

    connect(buttons, &QDialogButtonBox::accepted, this, &ClSelectFileDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &ClSelectFileDlg::reject);
    // clicked is not emitted by setChecked, so UpdateControls can set the radio buttons without
    // calling the mode handlers back.
    connect(update_, &QRadioButton::clicked, this, &ClSelectFileDlg::OnUpdateMode);
    connect(view_, &QRadioButton::clicked, this, &ClSelectFileDlg::OnViewMode);
    connect(add_, &QRadioButton::clicked, this, &ClSelectFileDlg::OnAddMode);
    connect(setup_, &QPushButton::clicked, this, &ClSelectFileDlg::RunDataFileSetup);
    connect(selectItems_, &QPushButton::clicked, this, &ClSelectFileDlg::OnSelectItems);
    connect(keyInfo_, &QPushButton::clicked, this, &ClSelectFileDlg::OnKeyInfo);
    connect(rangeSetup_, &QPushButton::clicked, this, &ClSelectFileDlg::OnRangeSetup);
    // activated reports a choice made by the user; setCurrentIndex does not emit it, so
    // UpdateControls does not re-enter OnSelendokRange.
    connect(range_, QOverload<int>::of(&QComboBox::activated), this,
            &ClSelectFileDlg::OnSelendokRange);
}

// ReleaseAreas sets block_ to null, so this does nothing after accept, reject or a failed start
// has already released the areas.
ClSelectFileDlg::~ClSelectFileDlg() {
    if (block_) {
        FreeKeyTable();
        ReleaseAreas();
    }
}

// The data is prepared before any window appears. If that fails, the caller gets Rejected and the
// dialog is not shown.
int ClSelectFileDlg::exec() {
    if (!OnInitDialog()) {
        setResult(QDialog::Rejected);
        return QDialog::Rejected;
    }
    // The window is made at its laid-out size: Data File Setup runs while it
    // is being shown, and the window system then reports the size the window
    // was made with, which must not be the bare default strip.
    adjustSize();
    return QDialog::exec();
}

// The numbers passed here join a message group and a message number, as 73003 stands for group 73,
// message 3 in PrepareCodeConversion. A negative return code is turned into such a number by
// subtraction: a state of -5 gives 70000 - (-5) = 70005.
void ClSelectFileDlg::ShowTwo(int first, int second, const std::string& between,
                              const std::string& after) {
    ShowJoinedMessages(ctx_, first, second, between, after);
}

// Returns 1 when the dialog can be shown and 0 when it cannot. Exits before block_ is obtained
// have nothing to free; those after it release what has been obtained so far.
int ClSelectFileDlg::OnInitDialog() {
    WaitCursor wait;
    // Settings the editor keeps.
    char value[kArea];
    // A value outside what the settings' dialog accepts leaves the one the
    // document holds (its default when the registry's was refused at start).
    auto setting = [&](const char* name, std::int32_t* target, int low, int high) {
        std::uint32_t size = sizeof value;
        if (doc_->GetRegString(0, name, value, size) == 0)
            SettingNumber(value, low, high, target);
    };
    setting("EDITMODE", &ctx_->EDITMODE, 1, 3);
    setting("InCodeMode", &ctx_->InCodeMode, 0, 3);
    setting("EucJis8Mode", &ctx_->EucJis8Mode, 0, 1);
    setting("LsqnUnicodeType", &ctx_->LsqnUnicodeType, 0, 1);
    std::uint32_t size = sizeof value;
    if (doc_->GetRegString(0, "UsrDefCnvTbl", value, size) == 0)
        userTablePath = value;
    else
        userTablePath = plat::program_folder() + "/Usertbl.def";
    std::error_code ec;
    // The error_code form gives false instead of throwing when the lookup fails, so a path that
    // cannot be examined counts as missing. An empty path then goes to MakeContextConverters.
    if (!std::filesystem::exists(userTablePath, ec)) userTablePath.clear();

    // Emptied here and filled again in accept, so a cancelled dialog leaves no information file
    // name behind in the context.
    if (ctx_->testCaseFileName) ctx_->testCaseFileName[0] = '\0';
    ctx_->organization = 1;
    ctx_->recordFormat = 0;
    ctx_->recordLength = ctx_->minRecordLength = 0;
    ctx_->rangeStart = ctx_->rangeEnd = 0;
    std::fill(std::begin(ctx_->keyDuplicates), std::end(ctx_->keyDuplicates), 0);

    if (ctx_->AccessMode == 1) setWindowTitle("Select Data File (BINARY)");
    // The comma form used throughout shows the message first and then yields 0, the failure
    // result.
    if (ctx_->AccessMode == 0 && !doc_->recordAccessReady)
        return ShowMessage(ctx_, 41, 27, kMessageWarning), 0;
    if (!doc_->codeConverterReady && ctx_->TranzoUse == 1)
        return ShowMessage(ctx_, 41, 33, kMessageWarning), 0;
    // The order matters: CheckDataFilePath fills choice, and the checks after it use
    // choice.fileName. The chain stops at the first check that fails.
    if (!CheckDataFilePath(ctx_, fullPath, &choice) || !CheckInfoFolder(ctx_, choice.fileName) ||
        !CheckWorkFolder(ctx_) || !CheckBackupFile(ctx_, choice.fileName))
        return 0;
    writable_ = choice.writable;
    newFileResult = choice.newFile;

    // The area is the larger of the two sizes, so it holds the whole structure and also the full
    // kInfoBlockAreaSize bytes.
    const auto blockSize =
        static_cast<std::int32_t>(std::max<std::size_t>(kInfoBlockAreaSize, sizeof *block_));
    block_ = static_cast<LFTestcaseInfo*>(LKGetArea(blockSize, &blockHandle_));
    if (!block_) return ShowMessage(ctx_, 41, 12, kMessageWarning), 0;
    // Zeroing makes the table pointer null and the text fields empty. FreeKeyTable relies on the
    // null pointer to know that there is no key table yet.
    std::memset(static_cast<void*>(block_), 0, static_cast<std::size_t>(blockSize));
    libraryArea_ = static_cast<char*>(LKGetArea(kArea, &libraryHandle_));
    // ReleaseAreas skips pointers that are still null, so it can be called when some of the areas
    // have been obtained and others have not.
    if (!libraryArea_)
        return ShowMessage(ctx_, 41, 13, kMessageWarning), ReleaseAreas(), 0;
    workbenchArea_ = static_cast<char*>(LKGetArea(kArea, &workbenchHandle_));
    if (!workbenchArea_)
        return ShowMessage(ctx_, 41, 14, kMessageWarning), ReleaseAreas(), 0;
    pathArea_ = static_cast<char*>(LKGetArea(kArea, &pathHandle_));
    if (!pathArea_) return ShowMessage(ctx_, 41, 15, kMessageWarning), ReleaseAreas(), 0;
    for (char* a : {libraryArea_, workbenchArea_, pathArea_}) std::memset(a, 0, kArea);
    // The block borrows this area and does not own it. RunDataFileSetup sets the pointer again,
    // because the setup dialog may hand back a different block.
    block_->sourceFolder = libraryArea_;

    const std::string srf = ctx_->analysisOptions ? ctx_->analysisOptions->SrfPrg2 : "";
    // Stores the source format as a digit character: "VAR" gives '2', "FREE" gives '3', and
    // anything else, including missing analysis options, gives '1'.
    block_->settings[kInfoSourceFormat] = srf == "VAR" ? '2' : srf == "FREE" ? '3' : '1';

    folderText_ = choice.folder;
    fileNameText_ = choice.fileName;

    std::string base = std::string(ctx_->testCasePath) + "/" + choice.fileName;
    // With 255 bytes, a four-character extension and the terminator, a path takes exactly 260
    // bytes and fits pathArea_.
    if (base.size() > 255) base.resize(255);
    // One information file per data file: "<name>.RBX", the name Save as writes; a file
    // that has only the older "<name>.RDC" keeps using it.
    infoPath = base + ".RBX";
    if (!std::filesystem::exists(infoPath, ec) && std::filesystem::exists(base + ".RDC", ec))
        infoPath = base + ".RDC";
    infoFileName = infoPath.substr(infoPath.rfind('/') + 1);
    conditionPath = base + ".RDE";
    CopyCut(pathArea_, kArea, infoPath);
    CopyCut(block_->secondName, sizeof block_->secondName, choice.fileName);
    CopyCut(block_->testCaseName, sizeof block_->testCaseName, infoFileName);

    // Only a file that already exists is tested for writing; without one there is nothing to
    // replace yet.
    if (std::filesystem::exists(infoPath, ec)) {
        if (!CheckFolderWritable(infoPath, true))
            return ShowMessage(ctx_, 41, 66, kMessageWarning), ReleaseAreas(), 0;
        if (CheckWriteFile(infoPath) != 0)
            return ShowMessage(ctx_, 70, 2, kMessageWarning), ReleaseAreas(), 0;
    }
    // A negative state is an error and 2 is refused. State 3 means the file has to be converted by
    // LFVerchngTestcase, after which it counts as 0. State 0 leads to LoadInformation, and what
    // remains, such as 1, leads to NewInformation.
    int state = LFFileChk(ctx_, infoPath.c_str());
    if (state < 0) return ShowTwo(41034, 70000 - state), ReleaseAreas(), 0;
    if (state == 2) return ShowMessage(ctx_, 70, 42, kMessageWarning), ReleaseAreas(), 0;
    if (state == 3) {
        const int rc = LFVerchngTestcase(ctx_, infoPath.c_str());
        if (rc < 0) return ShowMessage(ctx_, 70, rc, kMessageWarning), ReleaseAreas(), 0;
        state = 0;
    }
    infoState = state;

    // editModeIndex counts from 0 and EDITMODE from 1, so a stored 2 becomes index 1, the View
    // button. The stored choice gives way to the file: a new one can only be added to (index 2),
    // and one that is not writable is viewed (index 1).
    editModeIndex = std::clamp(ctx_->EDITMODE - 1, 0, 2);
    if (choice.newFile)
        editModeIndex = 2;
    else if (!writable_)
        editModeIndex = 1;
    // From here the mode is carried by editModeIndex. The context holds 3 until a mode button is
    // clicked or accept writes editModeIndex + 1.
    ctx_->EDITMODE = 3;

    if (!(infoState == 0 ? LoadInformation() : NewInformation())) {
        // The key table is reached through block_, so it must be freed while the block still
        // exists.
        FreeKeyTable();
        ReleaseAreas();
        return 0;
    }
    // This has to come before UpdateControls, which reads keyDuplicates[0] to decide whether the
    // range controls are usable.
    SetKeyDuplicateFlags(Keys(), KeyCount(), ctx_);
    UpdateControls();
    return 1;
}

void ClSelectFileDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // State 1 means that no information exists yet, so Data File Setup opens by itself. An
    // accepted setup sets the state to 0 and this does not repeat; after a cancelled one it would
    // run again the next time the dialog is shown.
    if (infoState == 1 && block_) {
        RunDataFileSetup();
        // Back on top of the main window when Data File Setup closes (a
        // desktop without a window manager keeps no dialog above its owner).
        raise();
        activateWindow();
    }
}

// The display strings of the block.
void ClSelectFileDlg::ShowBlock() {
    binaryText_ = BinaryOptionText(block_->settings[kInfoBinaryOption]);
    sourceKindText_ = SourceKindText(block_->settings[kInfoSourceKind]);
    commentText_ = Field(block_->text, sizeof block_->text);
    sourceNameText_ = Field(block_->firstName, sizeof block_->firstName);
    organizationText_ = OrganizationText(block_->settings[kInfoOrganization]);
    recordFormText_ = RecordFormText(block_->settings[kInfoRecordForm]);
    maximumText_ = Number(block_->setting556);
    minimumText_ = Number(block_->setting836);
}

// The record name and length of the current layout of the open analysis.
void ClSelectFileDlg::ShowLayout() {
    const LGRecordLayout* layout = CurrentLayout(ctx_);
    // Without a layout the earlier record name and length stay as they are.
    if (!layout) return;
    // The name of the layout's first item serves as the record name; a layout without items gets
    // an empty one.
    recordNameText_ = layout->items ? Field(layout->items->name, sizeof layout->items->name) : "";
    layoutLengthText_ = Number(layout->recordLength);
}

// Returns 1 when the analysis is open, 0 when the dialog may go on without it, and -1 when it must
// close. Codes from -1 to -5 give -1; another failure gives 0 and clears analysisReady, after
// which OK and the item, key and range setup buttons answer with message 76. The code shows up in
// the message number: -3 gives 71003.
int ClSelectFileDlg::OpenAnalysis(int kind, bool withoutInfo) {
    const int rc = LGOpnAna(ctx_, infoPath.c_str(), kind);
    if (rc != 0) {
        ShowTwo(41041, 71000 - rc);
        if (rc >= -5 && rc <= -1) {
            // Deletion is offered only if the caller says there was no information before.
            // RunDataFileSetup does so when infoState was 1 on entry, while LoadInformation passes
            // false, so an information file that was already in use is not offered for deletion.
            if (withoutInfo && (rc == -4 || rc == -5)) {
                GetMessageText(ctx_, 41, 77);
                if (plat::message_box(this, ctx_->messageText, kApplicationTitle,
                                      plat::kMbYesNo | plat::kMbIconInformation) == plat::kIdYes)
                    std::filesystem::remove(infoPath);
            }
            return -1;
        }
        analysisReady = 0;
        return 0;
    }
    ShowLayout();
    analysisReady = 1;
    return 1;
}

// SetLabel runs with view mode 2. The mode is set to 1 before the result is tested, so a failure
// does not leave 2 behind.
int ClSelectFileDlg::BuildLabels() {
    doc_->SetViewMode(2);
    const int rc = doc_->SetLabel();
    doc_->SetViewMode(1);
    if (rc != 0) return ShowMessage(ctx_, 41, 71, kMessageWarning), 0;
    return 1;
}

// Fills the dialog from an existing information file, then lets the data file itself correct what
// can be read from it. Returns 0 on failure and leaves the freeing to OnInitDialog.
int ClSelectFileDlg::LoadInformation() {
    // Operation '3' makes LFTstMain read the information file into the block; '2', used further
    // down and in accept, writes it.
    block_->operation = '3';
    int rc = LFTstMain(ctx_, block_);
    if (rc < 0) return ShowTwo(41036, 70000 - rc), 0;
    // Taken over at once, because the exits below end in FreeKeyTable, which frees the table with
    // this handle.
    keyHandle_ = block_->tableHandle;
    // Nothing the file says is used before it is known to be within limits.
    switch (CheckInfoLimits(*block_)) {
        case 0:
            break;
        case 76004:
            return ShowMessage(ctx_, 76, 4, kMessageWarning), 0;
        case 47001:
            // A range that cannot be read is not used: the dialog offers All.
            ShowMessage(ctx_, 47, 1, kMessageWarning);
            block_->further[kInfoRangeKind] = 0;
            block_->further[kInfoRangeFirst] = block_->further[kInfoRangeLast] = 0;
            break;
        default:
            return ShowTwo(41036, 70003), 0;
    }
    conditionSource_ = ConditionSourceFromInfo(*block_);
    if (!ctx_->runTimeV60 && block_->further[kInfoCodeSet] == 3)
        return ShowMessage(ctx_, 41, 78, kMessageWarning), 0;
    ShowBlock();
    const bool lineSequential = block_->settings[kInfoOrganization] == '2';
    int unicodeType = block_->further[kInfoUnicodeType];
    bool probeFailed = false;
    // For an existing line sequential file the probe decides: on success the code set becomes 3
    // and the type comes from the context. If the probe fails, the block takes the context's type
    // while unicodeType keeps the file's value for the display. A new line sequential file works
    // the other way round, its information setting the context.
    if (lineSequential && !choice.newFile) {
        if (LICobCodeGet(ctx_, choice.fullPath.c_str()) >= 0) {
            block_->further[kInfoCodeSet] = 3;
            unicodeType = block_->further[kInfoUnicodeType] = ctx_->LsqnUnicodeType ? 1 : 0;
        } else {
            block_->further[kInfoUnicodeType] = ctx_->LsqnUnicodeType;
            probeFailed = true;
        }
    } else if (lineSequential) {
        ctx_->LsqnUnicodeType = unicodeType;
    } else if (block_->further[kInfoCodeSet] == 3) {
        block_->further[kInfoUnicodeType] = ctx_->LsqnUnicodeType;
    }
    // A Unicode file the probe cannot tell apart is named without its form.
    codeText_ = probeFailed && block_->further[kInfoCodeSet] == 3
                    ? std::string("Unicode")
                    : CodeText(*block_, *ctx_, unicodeType);
    // The value is also the index in the range box: 0 is All, 1 is Selection and 2 is Data
    // Condition. Record numbers have a meaning for 1 alone and are zeroed for the others.
    rangeKind = block_->further[kInfoRangeKind];
    if (rangeKind == 1) {
        ctx_->rangeStart = block_->further[kInfoRangeFirst];
        ctx_->rangeEnd = block_->further[kInfoRangeLast];
    } else {
        ctx_->rangeStart = ctx_->rangeEnd = 0;
    }
    // Runs after the probe, so the context receives the code set and type as corrected above.
    InfoToContext(*block_, ctx_);

    // Organization '3' is the one with keys. For an existing file, its record form, lengths and
    // keys replace those in the information file.
    if (block_->settings[kInfoOrganization] == '3' && !choice.newFile) {
        rc = LICobCheck(ctx_, choice.fullPath.c_str());
        char status[16];
        // The status is shown in hexadecimal, padded with blanks to eight places: 31 gives six
        // blanks and "1F".
        std::snprintf(status, sizeof status, "%8X", static_cast<unsigned>(ctx_->lastError));
        if (rc < 0) {
            if (rc == -99) {
                // Copied first because GetMessageText puts its own text into the same messageText.
                const std::string library = ctx_->messageText;
                GetMessageText(ctx_, 41, 37);
                plat::message_box(this, ctx_->messageText + std::string(status) + ":" + library,
                                  kApplicationTitle, plat::kMbOk | plat::kMbIconExclamation);
            } else {
                ShowTwo(41037, 72000 - rc, "\n", status);
            }
            return 0;
        }
        // A positive result is the number of key entries. At 6 bytes each, a result of 3 needs an
        // area of 18 bytes. Zero leaves the information file's values in place.
        if (rc > 0) {
            if (ctx_->recordLength > 32760)
                return ShowMessage(ctx_, 76, 4, kMessageWarning), 0;
            block_->settings[kInfoRecordForm] = ctx_->recordFormat == 0 ? '1' : '2';
            block_->setting556 = ctx_->recordLength;
            block_->setting836 = ctx_->minRecordLength;
            ShowBlock();
            // The old table goes first: FreeKeyTable uses keyHandle_ and then clears it, so
            // calling it after the new area is obtained would lose the new handle.
            if (FreeKeyTable() != 0) return ShowMessage(ctx_, 41, 20, kMessageWarning), 0;
            auto* keys = static_cast<std::uint8_t*>(LKGetArea(6 * rc, &keyHandle_));
            if (!keys) return ShowMessage(ctx_, 41, 38, kMessageWarning), 0;
            // The new table is attached to the block before it is filled, so that the caller's
            // FreeKeyTable finds it if LICobKeyGet fails.
            block_->table = keys;
            block_->tableHandle = keyHandle_;
            block_->tableCount = rc;
            const int got = LICobKeyGet(ctx_, choice.fullPath.c_str(), rc,
                                        reinterpret_cast<LICobKeyEntry*>(keys));
            if (got < 0) {
                std::snprintf(status, sizeof status, "%8X", static_cast<unsigned>(ctx_->lastError));
                return ShowTwo(41039, 72000 - got, "", status), 0;
            }
            // The corrected form, lengths and keys are written back, so the information file
            // agrees with the data file even if the dialog is cancelled later.
            block_->operation = '2';
            const int written = LFTstMain(ctx_, block_);
            if (written < 0) {
                ShowTwo(41040, 70000 - written);
                FreeKeyTable();
                return 0;
            }
        }
    }
    if (!PrepareCodeConversion()) return 0;
    // A result of 0 does not stop the load: the dialog opens without an analysis, and the labels,
    // which depend on one, are not built.
    const int opened = OpenAnalysis(0, false);
    if (opened < 0) return 0;
    if (opened > 0 && !BuildLabels()) return 0;

    int notFound = 0;
    rc = conditionDlg_.CheckConditionFile(conditionPath, &notFound);
    // Result 302 ends the load without a further message from here.
    if (rc == 302) return 0;
    if (rc != 0) {
        // A damaged condition file is the user's to mend or delete (the
        // message says so): it is reported and left as it is.
        conditionDlg_.CloseConditionFile(ctx_, conditionPath);
        return ShowMessage(ctx_, 53, rc, kMessageWarning), 0;
    }
    // The flag tells OpenConditionFile whether the file has to be created; RenewConditionFile
    // passes 1 for the same purpose.
    conditionFileFlag = notFound;
    if ((rc = conditionDlg_.OpenConditionFile(conditionPath, conditionFileFlag)) != 0)
        return ShowMessage(ctx_, 53, rc, kMessageWarning), 0;
    if ((rc = conditionDlg_.ReadHeader(ctx_)) == 0) rc = conditionDlg_.ReadConditions(ctx_);
    if (rc == 302) return 0;
    if (rc != 0) return ShowMessage(ctx_, 53, rc, kMessageWarning), 0;
    return 1;
}

// Fills the block with starting values from the context and the analysis options when there is no
// information to read. Data File Setup, started from showEvent, supplies the rest.
int ClSelectFileDlg::NewInformation() {
    block_->settings[kInfoMirroredFlag] = ctx_->layoutFlag == 1 ? '1' : '2';
    const tagANALYSIS_OPTIONS* o = ctx_->analysisOptions;
    const std::string code = o ? o->Code : "", binary = o ? o->CopyOptBinary : "";
    block_->settings[kInfoLibraryCode] = code == "ASCII"     ? '1'
                                         : code == "EUC"     ? '2'
                                         : code == "Unicode" ? '3'
                                                             : ' ';
    // A word that is not recognized, or missing options, leaves a blank, which means that no
    // choice is recorded.
    block_->settings[kInfoBinaryOption] = binary == "WORD" ? '1' : binary == "BYTE" ? '2' : ' ';
    block_->headerWord816 = ctx_->layoutIndex;
    block_->settings[kInfoOrganization] = '1';
    block_->settings[kInfoRecordForm] = '1';
    // The empty strings matter: CheckInformation refuses OK while the source name, layout length
    // or maximum length is empty, so a cancelled Data File Setup cannot be passed over.
    sourceNameText_ = layoutLengthText_ = maximumText_ = commentText_ = minimumText_ = "";
    organizationText_ = "Sequential";
    recordFormText_ = "Fixed length";
    block_->further[kInfoCodeSet] = ctx_->InCodeMode;
    // The flag is kept for InCodeMode 1 only; with another code it is stored as 0 even if
    // EucJis8Mode is on.
    block_->further[kInfoEucJis8] = ctx_->InCodeMode == 1 && ctx_->EucJis8Mode ? 1 : 0;
    block_->further[kInfoUnicodeType] = ctx_->LsqnUnicodeType;
    codeText_ = CodeText(*block_, *ctx_, block_->further[kInfoUnicodeType]);
    if (ctx_->InCodeMode == 3)
        codeText_ = std::string("Unicode") + (ctx_->Ucs2EndianMode ? "LE" : "BE");
    conditionSource_ = ConditionSourceFromInfo(*block_);

    int notFound = 0;
    const int rc = conditionDlg_.CheckConditionFile(conditionPath, &notFound);
    // Unlike LoadInformation, another failure is not reported here: with no information to go with
    // it, an old condition file is replaced, damaged or not.
    if (rc == 302) return 0;
    return RenewConditionFile();
}

// Creates the condition file anew (an existing one is removed) and reads it.
int ClSelectFileDlg::RenewConditionFile() {
    // Closed before it is removed, so that the dialog does not go on using the deleted file.
    conditionDlg_.CloseConditionFile(ctx_, conditionPath);
    std::error_code ec;
    // With the error_code form a missing file is no error, which is the usual case for new
    // information.
    std::filesystem::remove(conditionPath, ec);
    conditionFileFlag = 1;
    int rc = conditionDlg_.OpenConditionFile(conditionPath, 1);
    if (rc != 0) return ShowMessage(ctx_, 53, rc, kMessageWarning), 0;
    if ((rc = conditionDlg_.ReadHeader(ctx_)) == 0) rc = conditionDlg_.ReadConditions(ctx_);
    if (rc == 302) return 0;
    if (rc != 0) return ShowMessage(ctx_, 53, rc, kMessageWarning), 0;
    return 1;
}

// Lends the block and its handles to the setup dialog and takes back whatever that dialog ends
// with. After a cancelled setup the members stay unchanged. After an accepted one, what was
// derived from the old block is rebuilt: texts, context, converters, analysis, labels and
// conditions.
void ClSelectFileDlg::RunDataFileSetup() {
    ClDataSetupDlg setup(doc_, this);
    setup.dataPath = choice.fullPath;
    setup.dataName = choice.fileName;
    setup.infoPath = infoPath;
    setup.newFile = choice.newFile;
    setup.infoState = infoState;
    setup.callerBlock = block_;
    setup.callerHandle = blockHandle_;
    setup.keyAreaHandle = keyHandle_;
    // runSetup, when set, stands in for the modal dialog and must return a QDialog result code.
    const int result = runSetup ? runSetup(setup) : setup.exec();
    if (result != QDialog::Accepted) return;
    // The setup may have put another area in place of the block or the key table, so the pointer
    // and both handles are taken together; a stale handle would free the wrong area.
    block_ = setup.callerBlock;
    blockHandle_ = setup.callerHandle;
    keyHandle_ = setup.keyAreaHandle;
    block_->sourceFolder = libraryArea_;
    conditionSource_ = ConditionSourceFromInfo(*block_);
    // The old state is kept for OpenAnalysis. Setting infoState to 0 stops showEvent from starting
    // the setup again.
    const int wasNew = infoState;
    infoState = 0;

    ShowBlock();
    const int unicodeType = block_->further[kInfoUnicodeType] ? 1 : 0;
    if (block_->further[kInfoCodeSet] == 3 && block_->settings[kInfoOrganization] == '2')
        ctx_->LsqnUnicodeType = unicodeType;
    codeText_ = CodeText(*block_, *ctx_, unicodeType);
    InfoToContext(*block_, ctx_);
    SetKeyDuplicateFlags(Keys(), KeyCount(), ctx_);
    // The earlier range was chosen for the earlier format, so the choice goes back to All.
    rangeKind = 0;
    range_->setCurrentIndex(0);
    if (!PrepareCodeConversion()) {
        FreeKeyTable();
        ReleaseAreas();
        QDialog::reject();
        return;
    }
    // The analysis of the earlier format is closed before another is opened in the same context.
    if (analysisReady) {
        doc_->TermAnalyzeTable();
        analysisReady = 0;
    }
    // The kind is the analysis type plus one: type 2 gives 3, and missing options give 1.
    // LoadInformation passes 0 instead.
    const int kind = (ctx_->analysisOptions ? ctx_->analysisOptions->AnlyzeType : 0) + 1;
    const int opened = OpenAnalysis(kind, wasNew == 1);
    if (opened < 0) {
        FreeKeyTable();
        ReleaseAreas();
        QDialog::reject();
        return;
    }
    if (opened > 0 && !BuildLabels()) return;
    // A flag of 0 means the file holds conditions from before. They refer to the former format, so
    // the file is made anew; with 1 it is already fresh.
    if (conditionFileFlag == 0 && !RenewConditionFile()) {
        FreeKeyTable();
        ReleaseAreas();
        QDialog::reject();
        return;
    }
    UpdateControls();
}

int ClSelectFileDlg::PrepareCodeConversion() {
    switch (MakeContextConverters(ctx_, userTablePath)) {
        case 0:
            return 1;
        case 73003:
            ShowMessage(ctx_, 73, 3, kMessageError);
            return 0;
        default:
            // For other failures the text to show is already in messageText, so no message number
            // is looked up.
            plat::message_box(this, ctx_->messageText, kApplicationTitle,
                              plat::kMbOk | plat::kMbIconExclamation);
            return 0;
    }
}

// Returns 0 when the choice is complete. Otherwise the first gap found decides: its detail is the
// message number in group 41 and, negated, the result, so a missing record form shows message 8
// and returns -8. A failed condition check returns its own code.
int ClSelectFileDlg::CheckInformation() {
    int detail = 0;
    if (sourceNameText_.empty() || layoutLengthText_.empty())
        detail = 6;
    else if (organizationText_.empty())
        detail = 7;
    else if (recordFormText_.empty())
        detail = 8;
    else if (maximumText_.empty())
        detail = 9;
    if (detail) {
        ShowMessage(ctx_, 41, detail, kMessageWarning);
        return -detail;
    }
    // The conditions are compared with the current labels only when they will be used; faulty ones
    // do not get in the way of All or Selection.
    if (rangeKind == 2) {
        conditionSource_ = ConditionSourceFromInfo(*block_);
        int rc = conditionDlg_.CheckHeader();
        if (rc == 0) rc = conditionDlg_.CheckConditionItems(doc_->labels);
        if (rc != 0) {
            ShowMessage(ctx_, 53, rc, kMessageWarning);
            return rc;
        }
    }
    return 0;
}

// Redraws the whole dialog from the members and the context and stores nothing itself, so it can
// be called after any change. The display strings must be up to date beforehand.
void ClSelectFileDlg::UpdateControls() {
    // Folder and names are paths: shown as the file system's bytes.
    folder_->setText(ShownPath(folderText_));
    fileName_->setText(ShownPath(fileNameText_));
    sourceName_->setText(plat::path_to_qstring(sourceNameText_));
    layoutLength_->setText(Q(layoutLengthText_));
    recordName_->setText(Q(recordNameText_));
    organization_->setText(Q(organizationText_));
    recordForm_->setText(Q(recordFormText_));
    maximum_->setText(Q(maximumText_));
    minimum_->setText(Q(minimumText_));
    code_->setText(Q(codeText_));
    comment_->setText(Q(commentText_));
    binary_->setText(Q(binaryText_));
    range_->setCurrentIndex(rangeKind);
    update_->setChecked(editModeIndex == 0);
    view_->setChecked(editModeIndex == 1);
    add_->setChecked(editModeIndex == 2);

    const bool layoutDefinition = sourceKindText_ == "Layout Definition";
    binaryLabel_->setVisible(!layoutDefinition);
    binary_->setVisible(!layoutDefinition);
    if (sourceKindText_ == "TRZ Include")
        sourceKind_->setText(Q("TRZ\xB2\xDD\xB8\xD9\xB0\xC4\xDE"));
    else if (sourceKindText_ == "File Definition")
        sourceKind_->setText(Q("\xCC\xA7\xB2\xD9\x92\xE8\x8B\x60\x91\xCC"));
    else if (sourceKindText_ == "COBOL Libraries" || layoutDefinition)
        sourceKind_->setText(Q(sourceKindText_));
    else
        sourceKind_->setText(QString());

    // A range picks from existing records, so it is closed for a new file and in Add mode, and
    // also when the first key is flagged for duplicates.
    if (choice.newFile || editModeIndex == 2 || ctx_->keyDuplicates[0] == 1) {
        for (QWidget* w : {static_cast<QWidget*>(rangeGroup_), static_cast<QWidget*>(rangeLabel_),
                           static_cast<QWidget*>(range_), static_cast<QWidget*>(rangeSetup_)})
            w->setEnabled(false);
    } else {
        rangeGroup_->setEnabled(true);
        rangeLabel_->setEnabled(true);
        range_->setEnabled(!sourceNameText_.empty() || !organizationText_.empty());
        // All has nothing to set up, so the button works for the other two choices only.
        rangeSetup_->setEnabled(rangeKind == 1 || rangeKind == 2);
    }
    update_->setEnabled(!choice.newFile);
    view_->setEnabled(!choice.newFile);
    keyInfo_->setEnabled(KeyCount() >= 0 && organizationText_ == "Indexed");
    selectItems_->setEnabled(!(ctx_->organization == 2 && ctx_->InCodeMode == 3));
}

void ClSelectFileDlg::OnUpdateMode() {
    editModeIndex = 0;
    ctx_->EDITMODE = 1;
    UpdateControls();
}

void ClSelectFileDlg::OnViewMode() {
    editModeIndex = 1;
    ctx_->EDITMODE = 2;
    UpdateControls();
}

void ClSelectFileDlg::OnAddMode() {
    editModeIndex = 2;
    ctx_->EDITMODE = 3;
    // Add mode takes no range. Resetting it here means that a later return to Update or View
    // starts from All.
    rangeKind = 0;
    UpdateControls();
}

void ClSelectFileDlg::OnSelendokRange() {
    if (editModeIndex == 2) return;
    rangeKind = range_->currentIndex();
    UpdateControls();
}

void ClSelectFileDlg::OnSelectItems() {
    if (!analysisReady) return void(ShowMessage(ctx_, 41, 76, kMessageWarning));
    ClItemSelectDlg dialog(ctx_, this);
    if (dialog.exec() != QDialog::Accepted) return;
    // Tells the condition dialog that the items have changed. The layout texts and labels are then
    // rebuilt, since the selection may have changed which layout is current.
    conditionDlg_.itemSelectionChanged = 1;
    ShowLayout();
    if (!BuildLabels()) return;
    UpdateControls();
}

void ClSelectFileDlg::OnKeyInfo() {
    if (!analysisReady) return void(ShowMessage(ctx_, 41, 76, kMessageWarning));
    ClKeyInfoDlg dialog(doc_, this);
    dialog.keyCount = KeyCount();
    // The dialog borrows the table; it is modal, so the block outlives its use.
    dialog.keys = reinterpret_cast<const LGKeyEntry*>(block_->table);
    dialog.exec();
}

void ClSelectFileDlg::OnRangeSetup() {
    if (!analysisReady) return void(ShowMessage(ctx_, 41, 76, kMessageWarning));
    if (rangeKind == 1) {
        ClRecRangeDlg dialog(doc_, this);
        // The bounds are kept signed in the context and unsigned in the dialog. They reach the
        // block, and with it the information file, in accept.
        dialog.first = static_cast<std::uint32_t>(ctx_->rangeStart);
        dialog.last = static_cast<std::uint32_t>(ctx_->rangeEnd);
        if (dialog.exec() != QDialog::Accepted) return;
        ctx_->rangeStart = static_cast<std::int32_t>(dialog.first);
        ctx_->rangeEnd = static_cast<std::int32_t>(dialog.last);
    } else if (rangeKind == 2) {
        // The condition dialog runs with DefaultWord 2; the earlier value is put back whether it
        // is accepted or cancelled.
        const std::int32_t mode = ctx_->DefaultWord;
        ctx_->DefaultWord = 2;
        const int result = conditionDlg_.exec();
        ctx_->DefaultWord = mode;
        // The condition file now holds the user's conditions, so a later Data File Setup must
        // renew it.
        if (result == QDialog::Accepted) conditionFileFlag = 0;
    }
}

// Checks come first, then the information file is written, the context is filled and the records
// are loaded. The areas are released at the very end, so a return before that leaves the dialog
// open and usable.
void ClSelectFileDlg::accept() {
    WaitCursor wait;
    if (!analysisReady) return void(ShowMessage(ctx_, 41, 76, kMessageWarning));
    // Binary access handles just one shape of file: organization '1' with record form '1', and no
    // data conditions.
    if (ctx_->AccessMode == 1) {
        if (block_->settings[kInfoOrganization] != '1')
            return void(ShowMessage(ctx_, 41, 102, kMessageWarning));
        if (block_->settings[kInfoRecordForm] != '1')
            return void(ShowMessage(ctx_, 41, 103, kMessageWarning));
        if (rangeKind == 2) return void(ShowMessage(ctx_, 41, 104, kMessageWarning));
    }
    // The range goes into the block before LFTstMain writes it, so the next start offers the same
    // choice.
    block_->further[kInfoRangeKind] = rangeKind;
    if (rangeKind == 1) {
        block_->further[kInfoRangeFirst] = ctx_->rangeStart;
        block_->further[kInfoRangeLast] = ctx_->rangeEnd;
    } else {
        block_->further[kInfoRangeFirst] = block_->further[kInfoRangeLast] = 0;
        ctx_->rangeStart = ctx_->rangeEnd = 0;
    }
    if (CheckInformation() != 0) return;
    if (ctx_->InCodeMode == 3) {
        if (ctx_->organization == 2 && !CheckUnicodeItems(ctx_, ctx_->LsqnUnicodeType)) return;
        if (ctx_->organization == 3 && !CheckUnicodeKeys(ctx_, Keys(), KeyCount(), choice.newFile))
            return;
    }
    block_->operation = '2';
    const int written = LFTstMain(ctx_, block_);
    if (written < 0) return ShowTwo(41040, 70000 - written);

    ctx_->EDITMODE = editModeIndex + 1;
    if (ctx_->testCaseFileName) CopyCut(ctx_->testCaseFileName, kArea, infoFileName);
    // The reverse of NewInformation: '1' gives 1 and '2' gives 0. Another character leaves
    // layoutFlag as it was.
    if (block_->settings[kInfoMirroredFlag] == '1')
        ctx_->layoutFlag = 1;
    else if (block_->settings[kInfoMirroredFlag] == '2')
        ctx_->layoutFlag = 0;
    if (const auto* table = static_cast<const LGAnalysisTable*>(ctx_->analysisTable)) {
        ctx_->layoutIndex = table->layoutIndex;
        if (const LGRecordLayout* layout = CurrentLayout(ctx_))
            ctx_->layoutRecordLength = layout->recordLength;
    }
    ctx_->rangeMode = rangeKind;
    // The length is read back from its display string, which CheckInformation has already required
    // to be filled.
    if (!CheckKeyFit(doc_, Keys(), KeyCount(), std::atoi(layoutLengthText_.c_str()))) return;
    SetKeyDuplicateFlags(Keys(), KeyCount(), ctx_);

    LoadRequest request;
    // The request points to the block without owning it, so the load has to finish before
    // ReleaseAreas.
    request.info = block_;
    request.dataPath = choice.fullPath;
    request.editModeIndex = editModeIndex;
    request.rangeKind = rangeKind;
    request.newFile = choice.newFile;
    request.writable = writable_;
    request.confirm = confirmExtraction;
    // Without a caller's function the user is asked, and the answer decides whether the extraction
    // of that many records goes on.
    if (!request.confirm)
        request.confirm = [this](std::int32_t count) {
            ClExtractConfirmDlg dialog;
            dialog.number = count;
            return dialog.exec() == QDialog::Accepted;
        };
    int loaded = 1;
    // reject and closeEvent look at this flag. If the dialog closed now, block_ would be freed
    // while the loader still uses it.
    loading_ = true;  // no closing while the records are read
    // A new file opened for record access has nothing to read, so loaded keeps its 1.
    if (ctx_->AccessMode == 1)
        loaded = LoadBinaryRecords(doc_, request);
    else if (!choice.newFile)
        loaded = LoadCobolRecords(doc_, request);
    loading_ = false;
    // A failed or declined load keeps the dialog and its state, and the
    // information file as written above: the user may change the choice.
    if (!loaded) return;

    FreeKeyTable();
    // Cleared before ReleaseAreas on purpose: that function then skips TermAnalyzeTable and
    // labels.Clear, and the analysis and labels stay available after the dialog. Cancelling leaves
    // the flag set, so there both are discarded.
    analysisReady = 0;
    ReleaseAreas();
    // View gives view mode 3; Update and Add both give 2.
    ctx_->viewMode = editModeIndex == 1 ? 3 : 2;
    UpdateRecentFiles();
    newFileResult = choice.newFile;
    QDialog::accept();
}

void ClSelectFileDlg::closeEvent(QCloseEvent* event) {
    if (loading_) return event->ignore();
    QDialog::closeEvent(event);
}

// Moves the current folder and file name to the front of a list of five pairs without storing the
// pair twice.
void ClSelectFileDlg::UpdateRecentFiles() {
    char* folders[] = {ctx_->recentFolder1, ctx_->recentFolder2, ctx_->recentFolder3,
                       ctx_->recentFolder4, ctx_->recentFolder5};
    char* files[] = {ctx_->recentFile1, ctx_->recentFile2, ctx_->recentFile3, ctx_->recentFile4,
                     ctx_->recentFile5};
    if (!folders[0] || !files[0]) return;
    int found = 4;  // the pair that goes: the equal one, else the fifth
    for (int k = 0; k < 5; ++k)
        if (folders[k] && files[k] && choice.folder == folders[k] && choice.fileName == files[k])
            found = k;
    // Runs from the back so that each entry is copied before it is overwritten. For a pair found
    // at index 2, entry 1 moves to 2 and 0 to 1, while 3 and 4 stay; for an unknown pair, entries
    // 0 to 3 move up and the fifth drops out.
    for (int k = found; k > 0; --k) {
        if (!folders[k] || !files[k]) continue;
        std::memcpy(folders[k], folders[k - 1], kArea);
        std::memcpy(files[k], files[k - 1], kArea);
    }
    CopyCut(folders[0], kArea, choice.folder);
    CopyCut(files[0], kArea, choice.fileName);
}

void ClSelectFileDlg::reject() {
    // Escape and Cancel arrive here as well as the window's close button, so the test also covers
    // keys pressed during a load.
    if (loading_) return;
    FreeKeyTable();
    ReleaseAreas();
    QDialog::reject();
}

// May be called repeatedly: a null block or table is skipped. The pointer, count and handle are
// cleared even if LKFreeArea reports a failure, and its code is returned to the caller.
int ClSelectFileDlg::FreeKeyTable() {
    int rc = 0;
    if (block_ && block_->table) {
        rc = LKFreeArea(keyHandle_, block_->table);
        block_->table = nullptr;
        block_->tableCount = 0;
    }
    keyHandle_ = 0;
    return rc;
}

// Frees the areas, closes the condition file and, if an analysis is still marked as open, ends it
// and clears the labels. It does not free the key table; once block_ is gone, FreeKeyTable can no
// longer reach it.
void ClSelectFileDlg::ReleaseAreas() {
    // The handle and pointer are taken by reference so that the members themselves are cleared; a
    // second call then finds null and does not free an area twice.
    auto release = [](std::int32_t& handle, auto*& area) {
        if (area) LKFreeArea(handle, area);
        area = nullptr;
        handle = 0;
    };
    release(pathHandle_, pathArea_);
    release(libraryHandle_, libraryArea_);
    release(workbenchHandle_, workbenchArea_);
    release(blockHandle_, block_);
    conditionDlg_.CloseConditionFile(ctx_, conditionPath);
    conditionFileFlag = 1;
    if (analysisReady) {
        doc_->TermAnalyzeTable();
        doc_->labels.Clear();
        analysisReady = 0;
    }
}

}  // namespace editor
