/*
 * Runs a modal dialog that either exports the open document through a separate converter process
 * or imports a CSV or XML file into the document's work file. exec fills the controls from the
 * members, the click handlers keep the controls consistent, and OnRunConverter copies the controls
 * back into members before it picks a path. Export saves a local copy, prepares layout and
 * conversion files and starts the process without waiting for it. CSV is parsed here into
 * fixed-length records, while XML is converted by an engine module loaded into this process. Both
 * imports back up the work file before ImportDataFile changes it, and rename the backup into place
 * if that fails.
 */
#include "env/convlinkdlg.h"

#include <unistd.h>

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QVBoxLayout>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <new>
#include <vector>

#include "convcore/engine.h"
#include "editor/fileutil.h"
#include "editor/itemvalues.h"
#include "editor/messages.h"
#include "env/convlink.h"
#include "hvcommon/layfile.h"
#include "layanalyze/layanalyze.h"
#include "platform/message.h"
#include "platform/module.h"
#include "platform/qt_filedialog.h"
#include "platform/qt_text.h"
#include "select/dialogcontrols.h"
#include "setup/laydef.h"

namespace editor {

namespace {

// Caps both the insert position and the number of records the document may hold after a CSV
// import.
constexpr int kImportLimit = 100000;
// Longest CSV line in bytes, without its line end; the rest of a longer line is cut off.
constexpr int kLineLimit = 32766;
constexpr const char kErrorFileName[] = "raldoimp.err";

// The current record layout of the analysis table, or null.
const LGRecordLayout* CurrentLayout(const tagDATAFILE_INF* ctx) {
    // The index is checked against both ends before use, so a missing table or an index outside 0
    // to layoutCount - 1 gives null, which OnInitDialog treats as no selection.
    const auto* table = static_cast<const LGAnalysisTable*>(ctx->analysisTable);
    if (!table || table->layoutIndex < 0 || table->layoutIndex >= table->layoutCount)
        return nullptr;
    return table->layouts[table->layoutIndex];
}

// A file name of the local time in the pattern ("WT%Y%b%d%H%M%S.BWK").
std::string TimeName(const char* pattern) {
    // The patterns used here resolve to one second, so the backup and the data file of one import
    // are told apart by their extensions.
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char name[64] = {};
    std::strftime(name, sizeof name, pattern, &local);
    return name;
}

// The folder part of a path (up to the last separator), "" without one.
std::string FolderOf(const std::string& path) {
    // The root keeps its slash: "/a.lay" gives "/", while "/work/a.lay" gives "/work".
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash == 0 ? 1 : slash);
}

// Copies into a fixed array whose size is deduced from the argument, so a plain pointer does not
// compile. Text longer than N - 1 bytes is cut, and the result is terminated in either case.
template <size_t N>
void Put(char (&field)[N], const std::string& text) {
    std::snprintf(field, N, "%s", text.c_str());
}

// Two numbers with different uses: id becomes the object name by which Enable finds the widget,
// and value is the group's button id, which checkedId later returns as direction, format or
// layoutChoice.
QRadioButton* Radio(const char* text, int id, QButtonGroup* group, int value) {
    auto* r = new QRadioButton(plat::to_qstring(text));
    r->setObjectName(QString::number(id));
    group->addButton(r, value);
    return r;
}

// An id of 0 leaves the label without an object name, so Enable cannot reach it.
QLabel* Static(const char* text, int id) {
    auto* l = new QLabel(plat::to_qstring(text));
    if (id) l->setObjectName(QString::number(id));
    return l;
}

// As with Static, only a nonzero id makes the box reachable through Enable.
QGroupBox* Group(const char* text, int id) {
    auto* g = new QGroupBox(plat::to_qstring(text));
    if (id) g->setObjectName(QString::number(id));
    return g;
}

// The error lines' message text without its number.
std::string ErrorText(int code) {
    // The remainder folds the code into a block of 400 catalogue entries: code 405 reads text
    // 60005. A code without a text gives an empty string, so the error line is still written.
    const char* text = CatalogueText(60000 + code % 400);
    return text ? text : "";
}

}  // namespace

// Reads the install folder of the converter from the registry. It returns false when the value
// cannot be read or is empty, so after true the folder has at least one character, which
// StartConverter relies on when it looks at the last one.
bool ConverterFolder(std::string* folder) {
    char buffer[260] = {};
    std::uint32_t size = sizeof buffer;
    if (GetRegValue(plat::RegRoot::LocalMachine, "SOFTWARE\\Vantrel\\ORVANE\\", "KW-HALVEX_32",
                    "Product_Directory", buffer, &size) != 0)
        return false;
    *folder = buffer;
    return !folder->empty();
}

// Only builds and connects the widgets; which of them are enabled or checked is decided by
// OnInitDialog each time the dialog is run. Widgets created without a parent get one when the
// layout tree is attached to the dialog.
ClConverterLinkDlg::ClConverterLinkDlg(CMainDoc* doc, QWidget* parent)
    : QDialog(parent), doc_(doc) {
    setWindowTitle(plat::to_qstring("Link to Vesna Converter"));
    direction_ = new QButtonGroup(this);
    format_ = new QButtonGroup(this);
    layoutChoice_ = new QButtonGroup(this);

    auto* way = Group("Import / Export", 0);
    auto* wayBox = new QHBoxLayout(way);
    wayBox->addWidget(Radio("&Import", 1179, direction_, 0));
    wayBox->addWidget(Radio("&Export", 1182, direction_, 1));

    auto* form = Group("Output Data Format", 0);
    auto* formBox = new QHBoxLayout(form);
    formBox->addWidget(Radio("&Data File Format", 1204, format_, 0));
    formBox->addWidget(Radio("&CSV Format", 1206, format_, 1));
    formBox->addWidget(Radio("&XML Format", 1500, format_, 2));

    auto* select = Group("Select Items Processing", 1278);
    auto* selectBox = new QVBoxLayout(select);
    auto* check = new QCheckBox(plat::to_qstring("&Output Select Items."));
    check->setObjectName("1210");
    selectBox->addWidget(check);
    selectBox->addWidget(Static("NULL embedded if box unchecked.", 1279));

    auto* where = Group("Import Data Location", 1316);
    auto* whereBox = new QGridLayout(where);
    position_ = new QLineEdit;
    position_->setObjectName("1189");
    // Limits typing to ten digits, but an empty field and 9999999999 still pass, so ReadControls
    // has to check the value again.
    position_->setValidator(
        new QRegularExpressionValidator(QRegularExpression("[0-9]{0,10}"), position_));
    spin_ = new QScrollBar(Qt::Vertical);
    spin_->setObjectName("1309");
    spin_->setFixedHeight(position_->sizeHint().height());
    // A vertical scroll bar's value grows downwards, so it is subtracted from the maximum to make
    // the number rise when the bar moves up. With a maximum of 500, bar value 500 shows 0 and 499
    // shows 1.
    connect(spin_, &QScrollBar::valueChanged, this,
            [this](int v) { position_->setText(QString::number(spin_->maximum() - v)); });
    // Each "&" label names its field's access key (and is not shown as "&").
    QLabel* positionLabel = Static("Insert at Record &Number:", 1314);
    positionLabel->setBuddy(position_);
    whereBox->addWidget(positionLabel, 0, 0);
    whereBox->addWidget(position_, 0, 1);
    whereBox->addWidget(spin_, 0, 2);
    whereBox->addWidget(Static("If '0' is specified, records are appended.", 1315), 1, 0, 1, 3);

    auto* quoteGroup = Group("Import Data Quotes", 1310);
    auto* quoteBox = new QHBoxLayout(quoteGroup);
    quotes_ = new QComboBox;
    quotes_->setObjectName("1308");
    quotes_->addItem(plat::to_qstring("no specified"));
    quotes_->addItem(QStringLiteral("\""));
    QLabel* quotesLabel = Static("&Quotes:", 1307);
    quotesLabel->setBuddy(quotes_);
    quoteBox->addWidget(quotesLabel);
    quoteBox->addWidget(quotes_);

    auto* dataGroup = Group("Output Data &File", 1509);
    auto* dataBox = new QHBoxLayout(dataGroup);
    dataFile_ = new QLineEdit;
    dataFile_->setObjectName("1510");
    dataBox->addWidget(dataFile_);
    auto* browseData = DialogButton(this, "&Browse...", 1511);
    dataBox->addWidget(browseData);

    auto* layoutGroup = Group("XML &Layout Definition File", 1501);
    auto* layoutBox = new QGridLayout(layoutGroup);
    layoutBox->addWidget(Radio("Exi&sting File", 1504, layoutChoice_, 0), 0, 0);
    layoutBox->addWidget(Radio("Ne&w File", 1505, layoutChoice_, 1), 0, 1);
    layout_ = new QLineEdit;
    layout_->setObjectName("1502");
    layoutBox->addWidget(layout_, 1, 0, 1, 2);
    auto* browseLayout = DialogButton(this, "B&rowse...", 1503);
    layoutBox->addWidget(browseLayout, 1, 2);

    auto* run = DialogButton(this, "Vesna Con&verter", 1202);
    run->setDefault(true);
    auto* cancel = DialogButton(this, "Cancel", 2);
    auto* help = DialogButton(this, "Help", 9);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(run);
    buttons->addWidget(cancel);
    buttons->addWidget(help);
    buttons->addStretch();

    auto* left = new QVBoxLayout;
    for (QWidget* w :
         {static_cast<QWidget*>(way), static_cast<QWidget*>(form), static_cast<QWidget*>(select),
          static_cast<QWidget*>(where), static_cast<QWidget*>(quoteGroup),
          static_cast<QWidget*>(dataGroup), static_cast<QWidget*>(layoutGroup)})
        left->addWidget(w);
    auto* top = new QHBoxLayout(this);
    top->addLayout(left);
    top->addLayout(buttons);

    // idClicked comes from user clicks and not from setChecked, so code that calls Select must
    // call UpdateControls itself.
    connect(direction_, &QButtonGroup::idClicked, this,
            [this](int id) { id == 0 ? OnImport() : OnExport(); });
    connect(format_, &QButtonGroup::idClicked, this, [this] { UpdateControls(); });
    connect(layoutChoice_, &QButtonGroup::idClicked, this, [this] { UpdateControls(); });
    connect(browseData, &QPushButton::clicked, this, &ClConverterLinkDlg::OnBrowseDataFile);
    connect(browseLayout, &QPushButton::clicked, this, &ClConverterLinkDlg::OnBrowseLayoutFile);
    connect(run, &QPushButton::clicked, this, &ClConverterLinkDlg::OnRunConverter);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(help, &QPushButton::clicked, this, [this] { emit helpRequested(161); });
}

// Looks the widget up by its number as object name; a number that no widget carries is silently
// ignored.
void ClConverterLinkDlg::Enable(int id, bool on) {
    if (QWidget* w = findChild<QWidget*>(QString::number(id))) w->setEnabled(on);
}

// The button groups are exclusive, so checking one button clears the one checked before.
void ClConverterLinkDlg::Select(QButtonGroup* group, int id) {
    if (QAbstractButton* b = group->button(id)) b->setChecked(true);
}

std::string ClConverterLinkDlg::WorkPath(const std::string& name) const {
    return std::string(doc_->Context()->workFolder) + "/" + name;
}

// Splits the number into a thousands part and a remainder for the catalogue: 49045 is passed as 49
// and 45, and 20030 as 20 and 30.
void ClConverterLinkDlg::Warn(int number) const {
    ShowCatalogueMessage(doc_->Context(), number / 1000, number % 1000, kMessageWarning);
}

// Controls are set up again on every run, so values the caller puts into members such as
// recordCount, insertPosition and layoutPath must be in place before this call.
int ClConverterLinkDlg::exec() {
    OnInitDialog();
    return QDialog::exec();
}

// Starts from an export-only state and opens up import only if the document allows it. The
// direction and format members are not taken as input: the buttons are preset here, and
// UpdateControls overwrites both members from them.
void ClConverterLinkDlg::OnInitDialog() {
    // Clears the process id of an earlier run, so that the document holds one again only after
    // StartConverter succeeds.
    doc_->SetConverterProcess(0);
    tagDATAFILE_INF* ctx = doc_->Context();
    const LGRecordLayout* layout = CurrentLayout(ctx);
    const bool selection = layout && layout->selectedCount != 0;
    Enable(1179, false);
    Select(direction_, 1);
    Select(format_, 0);
    auto* check = findChild<QCheckBox*>("1210");
    check->setChecked(selection);
    for (int id : {1316, 1314, 1189, 1309, 1315, 1310, 1307, 1308}) Enable(id, false);
    const int org = doc_->GetFileOrg();
    // Import needs a document that is not in view mode, a range mode other than 2, a file
    // organisation that is neither indexed nor relative, and no selected items. Otherwise the
    // import button stays disabled and export remains checked.
    if (doc_->GetEditMode() != EDIT_MODE_VIEW && ctx->rangeMode != 2 && org != ORG_INDEXED &&
        org != ORG_RELATIVE && !selection) {
        Enable(1179, true);
        Select(direction_, 0);
        // The data file format is for export only, so with import preset the choice moves to CSV.
        Enable(1204, false);
        Select(format_, 1);
        for (int id : {1278, 1210, 1279}) Enable(id, false);
        check->setChecked(false);
        for (int id : {1316, 1314, 1189, 1309, 1315, 1310, 1307, 1308}) Enable(id, true);
    }
    // The bar stops at 32767 even if there are more records: with 50000 records, positions above
    // 32767 have to be typed.
    spin_->setRange(0, recordCount >= 32768 ? 32767 : recordCount);
    position_->setText(QString::number(insertPosition));
    quotes_->setCurrentIndex(quotes);
    layout_->setText(plat::to_qstring(layoutPath));
    dataFile_->setText(plat::to_qstring(dataFilePath));
    Select(layoutChoice_, layoutChoice);
    UpdateControls();
}

// Moves the state of the controls into the members that the check, import and export methods read,
// so it has to run before them. A bad record number stops it halfway: format and direction are
// already updated by then, but the position, quotes and paths keep their old values. The number is
// checked for export too.
bool ClConverterLinkDlg::ReadControls() {
    outputSelectItems = findChild<QCheckBox*>("1210")->isChecked() ? 1 : 0;
    // checkedId returns -1 when no button is checked; that is raised to 0, the first choice.
    format = std::max(format_->checkedId(), 0);
    direction = std::max(direction_->checkedId(), 0);
    const std::string text = plat::from_qstring(position_->text());
    char* end = nullptr;
    errno = 0;
    const unsigned long long value = std::strtoull(text.c_str(), &end, 10);
    // The text is parsed in 64 bits so that ten digits fit, and is then held to 32 bits:
    // 4294967295 passes and 4294967296 is refused. The empty text needs its own test because
    // strtoull turns it into 0 without an error.
    if (text.empty() || *end != '\0' || errno != 0 || value > 0xFFFFFFFFull) {
        plat::message_box(this, "Please enter an unsigned integer.", kApplicationTitle,
                          plat::kMbOk | plat::kMbIconExclamation);
        position_->setFocus();
        return false;
    }
    insertPosition = static_cast<unsigned>(value);
    quotes = std::max(quotes_->currentIndex(), 0);
    layoutPath = plat::from_qstring(layout_->text());
    layoutChoice = std::max(layoutChoice_->checkedId(), 0);
    dataFilePath = plat::from_qstring(dataFile_->text());
    return true;
}

// Derives the enabled state of the controls from the checked direction and format, and refreshes
// both members on the way. Position and data file go with import, select items with the data file
// format, quotes with CSV import only, and the layout controls with XML in either direction.
void ClConverterLinkDlg::UpdateControls() {
    format = std::max(format_->checkedId(), 0);
    direction = std::max(direction_->checkedId(), 0);
    const bool import = direction == 0;
    const int where[] = {1316, 1314, 1189, 1309, 1315};
    const int data[] = {1509, 1510, 1511};
    const int selectItems[] = {1278, 1210, 1279};
    const int quoteControls[] = {1310, 1307, 1308};
    const int layoutControls[] = {1501, 1502, 1503};
    auto all = [this](const auto& ids, bool on) {
        for (int id : ids) Enable(id, on);
    };
    all(where, import);
    all(data, import);
    Enable(1204, !import);
    if (format == 0) {
        all(selectItems, true);
        all(quoteControls, false);
    } else {
        all(selectItems, false);
        all(quoteControls, format == 1 && import);
    }
    Enable(1504, format == 2);
    Enable(1505, format == 2);
    all(layoutControls, format == 2);
    if (format == 2) all(data, import);
}

void ClConverterLinkDlg::OnImport() {
    Enable(1204, false);
    // The member still holds the format from the last UpdateControls call, which every click on a
    // format button triggers. Coming from an export in data file format, 0 becomes CSV; CSV and
    // XML stay as they are.
    if (format == 0) Select(format_, 1);
    UpdateControls();
}

void ClConverterLinkDlg::OnExport() {
    Enable(1204, true);
    UpdateControls();
}

void ClConverterLinkDlg::OnBrowseDataFile() {
    format = std::max(format_->checkedId(), 0);
    // The data file format has no file to choose, since it is not offered for import.
    if (format == 0) return;
    plat::FileDialogRequest r;
    r.open = true;
    r.folder = doc_->Context()->workFolder;
    r.filter = format == 1 ? "CSV (*.csv)|*.csv||" : "XML (*.xml)|*.xml||";
    r.title = format == 1 ? "Specifying CSV Files" : "Specifying XML Files";
    // Cancelling the file dialog yields no value and leaves the path and the edit field unchanged.
    if (const auto chosen = plat::choose_file(this, r)) {
        dataFilePath = *chosen;
        dataFile_->setText(plat::to_qstring(dataFilePath));
    }
}

void ClConverterLinkDlg::OnBrowseLayoutFile() {
    plat::FileDialogRequest r;
    r.open = true;
    r.folder = doc_->Context()->workFolder;
    r.filter = "LAY (*.lay)|*.lay||";
    r.title = "Specifying Layout Definition File";
    if (const auto chosen = plat::choose_file(this, r)) {
        layoutPath = *chosen;
        layout_->setText(plat::to_qstring(layoutPath));
    }
}

// Checks come before any file is changed, and each refusal leaves the dialog open for a
// correction. Export needs a layout check for XML only, while import has to pass the position and
// record limits first and then the file checks.
void ClConverterLinkDlg::OnRunConverter() {
    if (!ReadControls()) return;
    if (direction == 1) {
        if (format == 2 && !CheckLayoutFile()) return;
        if (StartConverter()) accept();
        return;
    }
    if (insertPosition > static_cast<unsigned>(kImportLimit)) {
        Warn(49045);
        return;
    }
    if (recordCount >= kImportLimit) {
        Warn(49044);
        return;
    }
    // CheckLayoutFile accepts at once for CSV, so this line serves both import formats.
    if (!CheckImportFile() || !CheckLayoutFile()) return;
    int result = 0;
    if (format == 1) {
        result = ImportCsv();
    } else if (format == 2) {
        if (doc_->Context()->InCodeMode != 0) {
            Warn(49015);
            return;
        }
        result = ImportXml();
    }
    // Any nonzero result closes the dialog, including the -11 of a failed XML import. The imported
    // member, not the closing, shows that records were taken in.
    if (result != 0) accept();
}

int ClConverterLinkDlg::CheckImportFile() {
    if (dataFilePath.empty()) {
        Warn(49016);
        return 0;
    }
    // A path of exactly 260 bytes is still accepted.
    if (dataFilePath.size() > 260) {
        Warn(49017);
        return 0;
    }
    const int r = CheckReadFile(dataFilePath);
    if (r == -104) {
        Warn(49028);
        return 0;
    }
    if (r == -101 || r == -102 || r == -103) {
        Warn(49017);
        return 0;
    }
    // For XML the answer of this check is ignored; only a CSV import is refused because of it.
    if (CheckFolderWritable(dataFilePath, true) == 0 && format != 2) {
        Warn(49018);
        return 0;
    }
    return 1;
}

// Accepts at once unless the format is XML. Both layout choices need a folder that passes the
// space and write checks. After that a new file must not collide with one that is there, while an
// existing file is read, validated and compared with the direction.
int ClConverterLinkDlg::CheckLayoutFile() {
    if (format != 2) return 1;
    if (layoutPath.empty() || layoutPath.size() > 260) {
        Warn(49019);
        return 0;
    }
    const std::string folder = FolderOf(layoutPath);
    if (CheckFolderNotFull(folder) == 0) {
        Warn(20030);
        return 0;
    }
    if (CheckFolderWritable(folder) == 0) {
        Warn(49033);
        return 0;
    }
    const int r = CheckReadFile(layoutPath);
    // For a new layout the test is turned round: results 0 and -104 of the read check are the ones
    // that refuse the name, and other results let it through.
    if (layoutChoice == 1) {
        if (r == 0 || r == -104) {
            Warn(49025);
            return 0;
        }
        return 1;
    }
    if (r < 0) {
        Warn(49020);
        return 0;
    }
    if (CheckFolderWritable(layoutPath, true) == 0) {
        Warn(49021);
        return 0;
    }
    // Starts zeroed because HVFreeLayItems is also called on it when reading fails.
    tagLAYOUT layout{};
    if (ReadLayoutDefinition(nullptr, layoutPath.c_str(), &layout) != 0 ||
        CheckLayoutDefinition(nullptr, &layout, 0) != 0) {
        HVFreeLayItems(nullptr, &layout);
        Warn(49022);
        return 0;
    }
    int refusal = 0;
    // The layout must convert the right way round: from data to XML for export, from XML to data
    // for import.
    if (direction == 1) {
        if (layout.inDataType != HV_DTYPE_DATA || layout.outDataType != HV_DTYPE_XML)
            refusal = 49024;
    } else if (layout.inDataType != HV_DTYPE_XML || layout.outDataType != HV_DTYPE_DATA) {
        refusal = 49023;
    } else {
        // Kept for ImportXml, which passes it to ImportDataFile as the record length of the
        // converted file.
        outRecLength = layout.outRecLength;
    }
    // Both the accepted and the refused layout pass through here, so the items are released before
    // any message or return.
    HVFreeLayItems(nullptr, &layout);
    if (refusal) {
        Warn(refusal);
        return 0;
    }
    return 1;
}

// Puts the backup in the place of the work file. The backup is renamed and not copied, so it must
// lie on the same file system and no longer exists under its own name afterwards.
void ClConverterLinkDlg::RestoreWorkFile(const std::string& backup) {
    const std::string work = doc_->workFile.GetWorkFileName();
    if (std::FILE* f = std::fopen(work.c_str(), "rb")) {
        std::fclose(f);
        std::remove(work.c_str());
    }
    std::rename(backup.c_str(), work.c_str());
}

// Returns 0, which keeps the dialog open, only if the backup could not be made. Once reading has
// started it returns 1 even after a failure, and the backup then takes the place of the work file.
int ClConverterLinkDlg::ImportCsv() {
    const std::string backup = WorkPath(TimeName("WT%Y%b%d%H%M%S.BWK"));
    if (ClWorkFile::BackupWorkFile(doc_->workFile.GetWorkFileName(), backup, false) != 0) {
        Warn(49011);
        return 0;
    }
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const int rc = ReadCsvFile(WorkPath(TimeName("WT%Y%b%d%H%M%S.DT1")));
    // Restored before the result is examined, so the warning below appears with the normal cursor.
    QGuiApplication::restoreOverrideCursor();
    if (rc == 0) {
        imported = 1;
        std::remove(backup.c_str());
        return 1;
    }
    // With 302 ReadCsvFile has already shown its own message, so a second one is left out.
    if (rc != 302) Warn(49011);
    RestoreWorkFile(backup);
    return 1;
}

// Works in two stages: each CSV line becomes one fixed-length record in a temporary data file, and
// only a complete file is handed to ImportDataFile. A read or write error therefore leaves the
// work file untouched. Returns 0 on success, -11 on failure and 302 when memory ran out.
int ClConverterLinkDlg::ReadCsvFile(const std::string& dataPath) {
    tagDATAFILE_INF* ctx = doc_->Context();
    std::FILE* data = std::fopen(dataPath.c_str(), "wb");
    if (!data) return -11;
    std::FILE* csv = std::fopen(dataFilePath.c_str(), "r");
    if (!csv) {
        std::fclose(data);
        std::remove(dataPath.c_str());
        return -11;
    }
    const std::string errorPath = WorkPath(kErrorFileName);
    std::FILE* errorFile = nullptr;
    int result = 0;
    try {
        const int length = ctx->recordLength;
        std::vector<unsigned char> record(static_cast<size_t>(length) + 1, 0);
        const std::vector<unsigned char>& initial = doc_->workFile.InitialRecord();
        // Takes the shortest of the three lengths, so the copy below stays inside both buffers.
        // With a record length of 80, a layout length of 60 and 100 initial bytes, 60 bytes are
        // copied and the last 20 stay zero. Negative lengths count as 0 and do not turn into huge
        // sizes.
        const size_t initialBytes = std::min<size_t>(
            {static_cast<size_t>(std::max(ctx->recordLength, 0)),
             static_cast<size_t>(std::max(ctx->layoutRecordLength, 0)), initial.size()});
        // Holds a field that fills a whole line of the longest length, with one byte to spare.
        std::vector<char> field(static_cast<size_t>(kLineLimit) + 1);
        SplitSettings split;
        split.delimiter = ',';
        split.quote = quotes == 1 ? '"' : 0;
        split.doubledQuote = 1;
        split.pad = ' ';
        int lines = 0;
        char* buffer = nullptr;
        size_t capacity = 0;
        ssize_t got = 0;
        // getline allocates and enlarges the buffer itself, so it is freed once after the loop. It
        // returns -1 at the end of the file and on an error alike; ferror tells them apart later.
        while (result == 0 && (got = ::getline(&buffer, &capacity, csv)) >= 0) {
            ++lines;
            if (doc_->records.Count() + lines > kImportLimit) {
                --lines;
                break;
            }
            std::string line(buffer, static_cast<size_t>(got));
            // The line end is no part of the last field (CR LF as well).
            if (!line.empty() && line.back() == '\n') line.pop_back();
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (line.size() > static_cast<size_t>(kLineLimit)) line.resize(kLineLimit);
            // Every line starts again from zeros and the initial record, so a column whose value
            // is refused keeps its initial bytes and not those of the line before.
            std::fill(record.begin(), record.end(), 0);
            std::copy_n(initial.begin(), initialBytes, record.begin());
            SplitState state;
            state.line = line.data();
            state.lineLength = static_cast<int>(line.size());
            state.output = field.data();
            for (int n = 1; n <= doc_->labels.Count(); ++n) {
                const ClLabel& label = *doc_->labels.GetByNo(n);
                // A skipped label uses up no CSV column. The columns must therefore follow the
                // order of the remaining labels, because each SplitNextField call moves on by one
                // field.
                if (!label.isDataItem || label.excluded ||
                    (doc_->GetFileOrg() == ORG_RELATIVE && label.isRelativeNo))
                    continue;
                SplitNextField(split, state);
                const std::string value(field.data(), static_cast<size_t>(state.outputLength));
                ClSellData cell;
                // A refused value does not stop the import: it is logged, the item keeps its
                // initial bytes and the record is still written.
                if (const int e = SetItemValue(ctx, value.c_str(), label, cell)) {
                    errors = 1;
                    // Opened at the first refused value, so a run without one creates no error
                    // file.
                    if (!errorFile) errorFile = std::fopen(errorPath.c_str(), "w");
                    if (errorFile) {
                        if (std::fprintf(errorFile, "%.6d %30s %s\n", lines, label.name.c_str(),
                                         ErrorText(e).c_str()) < 0) {
                            result = -11;
                            // Leaves only the loop over the labels; the nonzero result then
                            // prevents the record from being written and ends the loop over the
                            // lines.
                            break;
                        }
                    }
                    continue;
                }
                // Bit items go through PutBitItem, as the memcpy below can only replace whole
                // bytes.
                if (label.IsBitItem()) {
                    PutBitItem(label, cell, record.data());
                } else if (cell.GetOrgData() && label.byteOffset < length) {
                    // Cuts a value that would run past the record: at offset 76 of an 80-byte
                    // record, an 8-byte value is reduced to 4.
                    const int n = std::min(cell.GetOrgLength(), length - label.byteOffset);
                    std::memcpy(record.data() + label.byteOffset, cell.GetOrgData(),
                                static_cast<size_t>(n));
                }
            }
            if (result == 0 && std::fwrite(record.data(), 1, static_cast<size_t>(length), data) !=
                                   static_cast<size_t>(length))
                result = -11;
        }
        std::free(buffer);
        if (result == 0 && std::ferror(csv)) result = -11;
        // Buffered output may fail only when it is flushed, so the result of closing counts too,
        // and the file must be complete before ImportDataFile reads it. The pointers are set to
        // null so that the catch block does not close a file twice.
        if (std::fclose(data) != 0 && result == 0) result = -11;
        data = nullptr;
        std::fclose(csv);
        csv = nullptr;
        if (errorFile && std::fclose(errorFile) != 0 && result == 0) result = -11;
        errorFile = nullptr;
        // A CSV file without a single line counts as a failure, not as an empty import.
        if (result == 0 && lines == 0) result = -11;
        if (result != 0) {
            std::remove(dataPath.c_str());
            return result;
        }
        if (doc_->workFile.ImportDataFile(insertPosition, dataPath, 0) != 0) {
            std::remove(dataPath.c_str());
            return -11;
        }
        return 0;
    } catch (const std::bad_alloc&) {
        // Only files that are still open have a non-null pointer here.
        if (data) std::fclose(data);
        if (csv) std::fclose(csv);
        if (errorFile) std::fclose(errorFile);
        std::remove(dataPath.c_str());
        ShowCatalogueMessage(ctx, 73, -3, kMessageError);
        return 302;
    }
}

// Converts the XML file into a temporary data file with the engine module and then imports that
// file. Returns 0 if preparation or conversion fails, which keeps the dialog open, -11 if the
// backup or the import fails, and 1 on success.
int ClConverterLinkDlg::ImportXml() {
    tagDATAFILE_INF* ctx = doc_->Context();
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // Restores the cursor on every return path through its destructor.
    struct Cursor {
        ~Cursor() { QGuiApplication::restoreOverrideCursor(); }
    } cursor;
    const std::string currentDir = std::filesystem::current_path().string();
    const bool newLayout = layoutChoice == 1;
    ConverterLink link;
    link.doc = doc_;
    link.owner = this;
    link.format = format;
    link.import = 1;
    convertedPath = TemporaryFileName(ctx);
    if (!convertedPath.empty()) std::remove(convertedPath.c_str());
    const std::string errorPath = WorkPath(kErrorFileName);
    if (CheckReadFile(errorPath) >= 0 && CheckWriteFile(errorPath) != 0) Warn(49029);
    // An old error file must be gone before the conversion, because the presence of this file
    // later decides whether a nonzero engine result still allows an import.
    std::remove(errorPath.c_str());
    if (newLayout) {
        link.layoutPath = layoutPath;
        if (!BuildXmlLayoutFile(link)) return 0;
    }
    layoutInUse = layoutPath;
    // Removes the layout only if this run created it; an existing file chosen by the user is left
    // alone.
    auto dropLayout = [&] {
        if (newLayout) std::remove(layoutInUse.c_str());
    };

    HVApiLink api{};
    Put(api.inFile, dataFilePath);
    Put(api.outFile, convertedPath);
    Put(api.errFile, errorPath);
    Put(api.layoutFile, layoutInUse);
    Put(api.currentDir, currentDir);
    // The kind is numbered one above the format id, so XML, with id 2, is passed as 3.
    api.inKind = format + 1;
    api.outKind = 1;
    api.errMax = 100;
    api.nonStop = 1;
    // Text input (CSV, XML) is read as variable-length lines.
    api.inRecordAttr = format == 0 ? 0 : 1;
    api.inDelimiter = format == 0 ? 0 : 1;

    std::string folder;
    if (!ConverterFolder(&folder)) {
        Warn(49001);
        dropLayout();
        return 0;
    }
    std::error_code ec;
    // The current directory belongs to the whole process, so every return after this point has to
    // put the old one back. The error code overload reports a failure without throwing.
    std::filesystem::current_path(folder, ec);
    auto restoreDir = [&] { std::filesystem::current_path(currentDir, ec); };
    plat::Module engine;
    if (!engine.load("convcore.DLL", folder)) {
        Warn(49026);
        dropLayout();
        restoreDir();
        return 0;
    }
    // The entry point is valid only while the module stays loaded, so unload comes after the last
    // use of convert.
    auto* convert = engine.entry<int32_t (*)(HVApiLink*)>("HVApi");
    if (!convert) {
        Warn(49027);
        engine.unload();
        dropLayout();
        restoreDir();
        return 0;
    }
    const int32_t rc = convert(&api);
    // 2: the conversion failed; whatever it wrote is not imported.
    if (rc == 2 || (rc != 0 && CheckReadFile(errorPath) < 0)) {
        Warn(49031);
        if (!convertedPath.empty()) std::remove(convertedPath.c_str());
        engine.unload();
        dropLayout();
        restoreDir();
        return 0;
    }
    if (rc != 0) {
        Warn(49030);
        plat::show_file(ctx->editorName ? ctx->editorName : "", errorPath);
    }
    engine.unload();
    restoreDir();

    const std::string backup = WorkPath(TimeName("WT%Y%b%d%H%M%S.BWK"));
    // Taken only after the conversion has succeeded, since nothing before this point changes the
    // work file.
    if (ClWorkFile::BackupWorkFile(doc_->workFile.GetWorkFileName(), backup, false) != 0) {
        Warn(49011);
        std::remove(convertedPath.c_str());
        return -11;
    }
    if (doc_->workFile.ImportDataFile(insertPosition, convertedPath,
                                      static_cast<uint32_t>(outRecLength)) != 0) {
        Warn(49011);
        std::remove(convertedPath.c_str());
        RestoreWorkFile(backup);
        return -11;
    }
    imported = 1;
    std::remove(backup.c_str());
    return 1;
}

// Gives the converter a file of its own to read. Pending edits are brought into the work file
// first, because the local copy is saved from there; the current record's modified mark is cleared
// only once that has worked.
bool ClConverterLinkDlg::CreateLocalFile() {
    if (doc_->workFile.UpdateWorkFile(1, 0, &doc_->labels, &doc_->records, false) != 0) {
        Warn(49005);
        return false;
    }
    if (ClRecord* r = doc_->records.GetCurrentRecord()) r->modified = 0;
    localPath = TemporaryFileName(doc_->Context());
    convertedPath = localPath;
    if (localPath.empty() || doc_->workFile.SaveLocalFile(localPath) != 0) {
        if (!localPath.empty()) std::remove(localPath.c_str());
        Warn(49006);
        return false;
    }
    return true;
}

// Prepares the input files in order: local copy, layout, then the conversion file that is passed
// to the process. Returns 1 as soon as the process has started, without waiting for it to finish.
int ClConverterLinkDlg::StartConverter() {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    struct Cursor {
        ~Cursor() { QGuiApplication::restoreOverrideCursor(); }
    } cursor;
    if (!CreateLocalFile()) return 0;
    ConverterLink link;
    link.doc = doc_;
    link.owner = this;
    link.format = format;
    link.import = 0;
    link.outputSelected = outputSelectItems;
    bool madeLayout = true;
    int built = 0;
    if (format == 2 && layoutChoice == 0) {
        // The layout belongs to the user here, so the clean-up must not delete it.
        madeLayout = false;
        link.layoutPath = layoutPath;
        Put(link.settings.layoutFile, layoutPath);
        built = 1;
    } else if (format == 2) {
        link.layoutPath = layoutPath;
        built = BuildXmlLayoutFile(link);
    } else {
        built = BuildLayoutFile(link);
    }
    layoutInUse = link.layoutPath;
    // Called on failure only: after a successful start the files have to stay for the running
    // converter. The flag is false as long as conversionPath may still name the file of an earlier
    // run.
    auto removeFiles = [&](bool conversion) {
        std::remove(localPath.c_str());
        if (madeLayout && !layoutInUse.empty()) std::remove(layoutInUse.c_str());
        if (conversion && !conversionPath.empty()) std::remove(conversionPath.c_str());
    };
    if (!built) {
        std::remove(localPath.c_str());
        return 0;
    }
    if (!CreateConversionFile(link, localPath)) {
        removeFiles(false);
        return 0;
    }
    conversionPath = link.conversionPath;
    std::string folder;
    if (!ConverterFolder(&folder)) {
        Warn(49001);
        removeFiles(true);
        return 0;
    }
    if (folder.back() != '/') folder += '/';
    // By its full path in the install folder, with an argument vector.
    if (plat::start_process({folder + "recshift.EXE", "/L", conversionPath}, {}, converter) != 0) {
        Warn(49002);
        removeFiles(true);
        return 0;
    }
    // The dialog closes while the converter is still running, so the document keeps its process
    // id.
    doc_->SetConverterProcess(converter.pid());
    return 1;
}

}  // namespace editor
