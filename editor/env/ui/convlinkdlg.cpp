/*
 * Builds and runs the dialog that imports records from a CSV or XML file or starts an export
 * through the converter. exec() fills the controls from the dialog's fields; OnRunConverter reads
 * them back, checks them and hands them as a LinkRequest to the functions that do the work.
 * ShowResult then shows the messages that came back and copies the returned paths into the fields.
 * Controls are found again by their number, kept as the object name, so a control created without
 * one cannot be enabled through Enable().
 */
#include "env/convlinkdlg.h"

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
#include <QSpinBox>
#include <QVBoxLayout>
#include <cstdlib>

#include "editor/fileutil.h"
#include "editor/messages.h"
#include "layanalyze/layanalyze.h"
#include "platform/message.h"
#include "platform/message_kind.h"
#include "platform/qt_filedialog.h"
#include "platform/qt_path.h"
#include "platform/qt_text.h"
#include "select/dialogcontrols.h"

namespace editor {

namespace {

constexpr int kImportLimit = 100000;

// The current record layout of the analysis table, or null.
const LGRecordLayout* CurrentLayout(const tagDATAFILE_INF* ctx) {
    // Null means there is no table or its index lies outside 0 to layoutCount - 1; callers must
    // check for it.
    const auto* table = static_cast<const LGAnalysisTable*>(ctx->analysisTable);
    if (!table || table->layoutIndex < 0 || table->layoutIndex >= table->layoutCount)
        return nullptr;
    return table->layouts[table->layoutIndex];
}

// The two numbers serve different ends: id names the widget for Enable(), while value is what the
// group's checkedId() returns, for example 0 for import and 1 for export.
QRadioButton* Radio(const char* text, int id, QButtonGroup* group, int value) {
    auto* r = new QRadioButton(plat::to_qstring(text));
    r->setObjectName(QString::number(id));
    group->addButton(r, value);
    return r;
}

QLabel* Static(const char* text, int id) {
    auto* l = new QLabel(plat::to_qstring(text));
    // An id of 0 leaves the label without a name, for texts that are never enabled or disabled by
    // number.
    if (id) l->setObjectName(QString::number(id));
    return l;
}

QGroupBox* Group(const char* text, int id) {
    auto* g = new QGroupBox(plat::to_qstring(text));
    if (id) g->setObjectName(QString::number(id));
    return g;
}

// The wait cursor while a run lasts.
struct WaitCursor {
    // Qt keeps override cursors on a stack, so each one set must be restored. Callers place the
    // object in an inner block, so the normal cursor is back before ShowResult opens a message
    // box.
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
};

}  // namespace

ClConverterLinkDlg::ClConverterLinkDlg(CMainDoc* doc, QWidget* parent)
    : QDialog(parent), doc_(doc) {
    setWindowTitle(plat::to_qstring("Link to Vesna Converter"));
    // Direction, format and layout choice are three independent choices, so each has its own
    // group, and checkedId() reads each one as a number.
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
    // The up-down control steps the number in the field by one, from the
    // number the field holds.
    position_ = AddNumberEdit(where, whereBox, 0, "Insert at Record &Number:", {1314, 1189, 1309},
                              0, 0, &spin_);
    // Limits typing to ten digits and lets the field be empty. Ten digits can still exceed 32
    // bits, as 9999999999 does, so ReadControls checks the value again.
    position_->setValidator(
        new QRegularExpressionValidator(QRegularExpression("[0-9]{0,10}"), position_));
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
    plat::set_path_edit(dataFile_);
    dataFile_->setObjectName("1510");
    dataBox->addWidget(dataFile_);
    auto* browseData = DialogButton(this, "&Browse...", 1511);
    dataBox->addWidget(browseData);

    auto* layoutGroup = Group("XML &Layout Definition File", 1501);
    auto* layoutBox = new QGridLayout(layoutGroup);
    layoutBox->addWidget(Radio("Exi&sting File", 1504, layoutChoice_, 0), 0, 0);
    layoutBox->addWidget(Radio("Ne&w File", 1505, layoutChoice_, 1), 0, 1);
    layout_ = new QLineEdit;
    plat::set_path_edit(layout_);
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

    // idClicked comes from clicks and not from setChecked, so the presets made through Select() do
    // not run these handlers.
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

// Searches the whole widget tree below the dialog; a number that no widget carries is ignored.
void ClConverterLinkDlg::Enable(int id, bool on) {
    if (QWidget* w = findChild<QWidget*>(QString::number(id))) w->setEnabled(on);
}

void ClConverterLinkDlg::Select(QButtonGroup* group, int id) {
    if (QAbstractButton* b = group->button(id)) b->setChecked(true);
}

// The number joins message group and code: 49045 is group 49, code 45.
void ClConverterLinkDlg::Warn(int number) const {
    ShowMessage(doc_->Context(), number / 1000, number % 1000, kMessageWarning);
}

// The controls are filled on each run, not in the constructor, so recordCount, the paths and the
// other input fields must be set before this call.
int ClConverterLinkDlg::exec() {
    OnInitDialog();
    return QDialog::exec();
}

// Starts from export in data file format with the import controls off, then switches to import if
// the document allows it.
void ClConverterLinkDlg::OnInitDialog() {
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
    // Import is offered only if the document is not in view mode, rangeMode is not 2, the file is
    // neither indexed nor relative, and no items are selected.
    if (doc_->GetEditMode() != EDIT_MODE_VIEW && ctx->rangeMode != 2 && org != ORG_INDEXED &&
        org != ORG_RELATIVE && !selection) {
        Enable(1179, true);
        Select(direction_, 0);
        // Import reads only CSV or XML, so the data file format is switched off and CSV becomes
        // the preset.
        Enable(1204, false);
        Select(format_, 1);
        for (int id : {1278, 1210, 1279}) Enable(id, false);
        check->setChecked(false);
        for (int id : {1316, 1314, 1189, 1309, 1315, 1310, 1307, 1308}) Enable(id, true);
    }
    // The upper end is the record count, held at 32767: 500 records give 500, and 40000 give
    // 32767.
    spin_->setRange(0, recordCount >= 32768 ? 32767 : recordCount);
    position_->setText(QString::number(insertPosition));
    quotes_->setCurrentIndex(quotes);
    layout_->setText(plat::path_to_qstring(layoutPath));
    dataFile_->setText(plat::path_to_qstring(dataFilePath));
    Select(layoutChoice_, layoutChoice);
    // Select() sends no click signal, so the enabled state has to be brought into line with the
    // presets here, after the last of them.
    UpdateControls();
}

// Copies the controls into the fields. If the position cannot be read it returns false with the
// fields above it already updated and those below unchanged, so the caller must stop there.
bool ClConverterLinkDlg::ReadControls() {
    outputSelectItems = findChild<QCheckBox*>("1210")->isChecked() ? 1 : 0;
    // checkedId() is -1 while no button is checked; the maximum turns that into 0, the first
    // choice.
    format = std::max(format_->checkedId(), 0);
    direction = std::max(direction_->checkedId(), 0);
    unsigned long long value = 0;
    if (!ReadUnsignedField(this, position_, 0xFFFFFFFFull, &value)) return false;
    insertPosition = static_cast<unsigned>(value);
    quotes = std::max(quotes_->currentIndex(), 0);
    layoutPath = plat::path_from_qstring(layout_->text());
    layoutChoice = std::max(layoutChoice_->checkedId(), 0);
    dataFilePath = plat::path_from_qstring(dataFile_->text());
    return true;
}

// Refreshes format and direction from the buttons, then derives from these two alone which
// controls are usable. It can be called at any time and in any state.
void ClConverterLinkDlg::UpdateControls() {
    format = std::max(format_->checkedId(), 0);
    direction = std::max(direction_->checkedId(), 0);
    const bool import = direction == 0;
    const int where[] = {1316, 1314, 1189, 1309, 1315};
    const int data[] = {1509, 1510, 1511};
    const int selectItems[] = {1278, 1210, 1279};
    const int quoteControls[] = {1310, 1307, 1308};
    const int layoutControls[] = {1501, 1502, 1503};
    // Takes the arrays by reference, so their length is kept and one helper serves lists of
    // different sizes.
    auto all = [this](const auto& ids, bool on) {
        for (int id : ids) Enable(id, on);
    };
    all(where, import);
    all(data, import);
    Enable(1204, !import);
    // Item selection belongs to the data file format alone, and quotes matter only when a CSV file
    // is read in.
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
    // format still holds the value from the last UpdateControls, which is the choice before this
    // click. Import has no data file format, so that choice moves to CSV, while XML stays.
    if (format == 0) Select(format_, 1);
    UpdateControls();
}

void ClConverterLinkDlg::OnExport() {
    Enable(1204, true);
    UpdateControls();
}

void ClConverterLinkDlg::OnBrowseDataFile() {
    format = std::max(format_->checkedId(), 0);
    // The data file format has no file to browse for, so the button does nothing then.
    if (format == 0) return;
    plat::FileDialogRequest r;
    r.open = true;
    r.folder = doc_->Context()->workFolder;
    r.filter = format == 1 ? "CSV (*.csv)|*.csv||" : "XML (*.xml)|*.xml||";
    r.title = format == 1 ? "Specifying CSV Files" : "Specifying XML Files";
    if (const auto chosen = plat::choose_file(this, r)) {
        // The edit must be set too: ReadControls later takes the path from there and overwrites
        // this field.
        dataFilePath = *chosen;
        dataFile_->setText(plat::path_to_qstring(dataFilePath));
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
        layout_->setText(plat::path_to_qstring(layoutPath));
    }
}

// Runs the chosen direction and closes the dialog only when the run gives a reason to. Each
// refused check returns early and leaves the dialog open with its entries, so the user can correct
// them.
void ClConverterLinkDlg::OnRunConverter() {
    if (!ReadControls()) return;
    if (direction == 1) {
        // Of the export formats only XML uses a layout file, so the others skip the check.
        if (format == 2 && !CheckLayoutFile()) return;
        if (StartConverter()) accept();
        return;
    }
    // The limit itself is a valid position: 100000 passes and 100001 is refused.
    if (insertPosition > static_cast<unsigned>(kImportLimit)) {
        Warn(49045);
        return;
    }
    if (doc_->trace.IsEnabled())
        doc_->trace.AddEntry(std::string("Link to Vesna Converter: import started (") +
                             (format == 1 ? "CSV" : "XML") + ")");
    // Here the limit is exclusive, since an import adds records: 99999 existing records pass,
    // 100000 do not.
    if (recordCount >= kImportLimit) {
        Warn(49044);
        return;
    }
    // The data file is checked first, and a refusal there skips the layout check, so the user sees
    // one warning at a time.
    if (!CheckImportFile() || !CheckLayoutFile()) return;
    int result = 0;
    if (format == 1) {
        result = ImportCsv();
    } else if (format == 2) {
        // XML import works only with InCodeMode 0; otherwise the dialog stays open after the
        // warning.
        if (doc_->Context()->InCodeMode != 0) {
            Warn(49015);
            return;
        }
        result = ImportXml();
    }
    // Only 0, an import that did not start, keeps the dialog open. A failed run, such as -11 from
    // ImportXml, closes it like a finished one.
    if (result != 0) accept();
}

// Packs the fields as they are now, not the controls, so ReadControls must have run first.
LinkRequest ClConverterLinkDlg::Request() {
    LinkRequest r;
    r.format = format;
    r.direction = direction;
    r.outputSelectItems = outputSelectItems;
    r.insertPosition = insertPosition;
    r.quotes = quotes;
    r.dataFilePath = dataFilePath;
    r.layoutPath = layoutPath;
    r.layoutChoice = layoutChoice;
    r.outRecLength = outRecLength;
    r.owner = this;
    return r;
}

LinkOutcome ClConverterLinkDlg::ShowResult(const LinkResult& result) {
    tagDATAFILE_INF* ctx = doc_->Context();
    for (const LinkMessage& m : result.messages) {
        // A message with a detail cannot go through ShowMessage: its text is fetched into
        // ctx->messageText first, and the detail is appended for a box of the same kind.
        if (m.detail.empty()) {
            ShowMessage(ctx, m.group, m.code, m.kind);
        } else {
            GetMessageText(ctx, m.group, m.code);
            plat::message_box_of_kind(this, ctx->messageText + m.detail, kApplicationTitle, m.kind);
        }
        if (m.showErrorFile)
            plat::show_file(ctx->editorName ? ctx->editorName : "", result.errorFile);
    }
    // The flag is only set here, never cleared, so it survives a later run without errors.
    if (result.errors) errors = 1;
    // Applies one rule to four paths: an empty result leaves the earlier value in place.
    for (auto [field, value] : {std::pair{&convertedPath, &result.convertedPath},
                                {&layoutInUse, &result.layoutInUse},
                                {&localPath, &result.localPath},
                                {&conversionPath, &result.conversionPath}})
        if (!value->empty()) *field = *value;
    return result.outcome;
}

int ClConverterLinkDlg::CheckImportFile() {
    // The check returns 0 for a usable file, or else the number of the warning to show.
    if (const int refusal = CheckImportDataFile(Request())) {
        Warn(refusal);
        return 0;
    }
    return 1;
}

int ClConverterLinkDlg::CheckLayoutFile() {
    // The check may change the request, so it gets a named copy. Its outRecLength is copied back
    // even on a refusal, so that the next Request() carries it.
    LinkRequest request = Request();
    const int refusal = CheckXmlLayoutFile(&request);
    outRecLength = request.outRecLength;
    if (refusal) {
        Warn(refusal);
        return 0;
    }
    return 1;
}

// Returns 0 only if the import never started. A run that started and failed returns 1, which
// closes the dialog, but leaves imported unset; callers tell success by that field.
int ClConverterLinkDlg::ImportCsv() {
    LinkResult result;
    {
        WaitCursor wait;
        result = ImportCsvFile(*doc_, Request());
    }
    const LinkOutcome outcome = ShowResult(result);
    if (outcome == LinkOutcome::kDone) imported = 1;
    return outcome == LinkOutcome::kNotStarted ? 0 : 1;
}

// Returns 1 when done, 0 when not started and -11 for any other outcome; imported is set only for
// the first.
int ClConverterLinkDlg::ImportXml() {
    LinkResult result;
    {
        WaitCursor wait;
        result = ImportXmlFile(*doc_, Request());
    }
    switch (ShowResult(result)) {
        case LinkOutcome::kDone:
            imported = 1;
            return 1;
        case LinkOutcome::kNotStarted:
            return 0;
        default:
            return -11;
    }
}

// Stricter than the imports: any outcome but kDone returns 0 and so keeps the dialog open.
int ClConverterLinkDlg::StartConverter() {
    LinkResult result;
    {
        WaitCursor wait;
        result = StartExport(*doc_, Request(), converter);
    }
    return ShowResult(result) == LinkOutcome::kDone ? 1 : 0;
}

}  // namespace editor
