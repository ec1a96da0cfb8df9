/*
 * Implements small option dialogs that share one pattern: the caller sets public fields, exec()
 * loads them into the controls, and accept() writes the controls back and closes with OK. Radio
 * choices are stored as the button's position in its group, through the shared helpers RadioGroup,
 * Check and Checked. Which controls are enabled is decided by rule functions outside the dialogs,
 * from the formats or options the caller gave. The COBOL option dialog differs in that its options
 * are also working state, rewritten on each relevant click and not only on OK.
 */
#include "smalldlgs.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app.h"
#include "hvcommon/layout.h"
#include "hvcommon/settings.h"
#include "platform/qt_text.h"

namespace hvl {

namespace {

// OK, Cancel and Help (showing the help of template helpId) at the foot of a dialog.
QDialogButtonBox* Buttons(QDialog* dlg, int helpId) {
    auto* buttons = new QDialogButtonBox(
        QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, dlg);
    buttons->button(QDialogButtonBox::Ok)->setObjectName("1");
    buttons->button(QDialogButtonBox::Cancel)->setObjectName("2");
    // accept is virtual, so this connection reaches each dialog's own override, which can refuse
    // to close.
    QObject::connect(buttons, &QDialogButtonBox::accepted, dlg, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dlg, &QDialog::reject);
    ConnectHelp(dlg, buttons->button(QDialogButtonBox::Help), helpId);
    return buttons;
}

// Works for any widget built from a text and a parent. Id 0 leaves the object name empty for the
// caller to set afterwards.
template <class T>
T* Make(QWidget* parent, const char* text, int id) {
    auto* w = new T(text, parent);
    if (id) w->setObjectName(QString::number(id));
    return w;
}

// A group of exclusive radio buttons; returns the box.
QGroupBox* RadioGroup(QWidget* parent, const char* title, QRadioButton** buttons,
                      std::initializer_list<std::pair<const char*, int>> entries) {
    auto* box = new QGroupBox(title, parent);
    auto* layout = new QVBoxLayout(box);
    auto* group = new QButtonGroup(box);
    // The position i is the array index, the group id and the value the dialogs store: for the
    // reference format Fixed is 0, Variable 1 and Free 2. Reordering entries therefore changes the
    // meaning of stored values. The buttons array must have room for every entry.
    int i = 0;
    for (auto [text, id] : entries) {
        buttons[i] = Make<QRadioButton>(box, text, id);
        group->addButton(buttons[i], i);
        layout->addWidget(buttons[i]);
        ++i;
    }
    return box;
}

// The counterpart of Check: returns the position of the checked button, or -1 if none is.
int Checked(QRadioButton* const* buttons, int count) {
    for (int i = 0; i < count; ++i) {
        if (buttons[i]->isChecked()) return i;
    }
    return -1;
}

// setChecked emits toggled but not clicked. CCobolOptionDlg listens to clicked, so its Show can
// call this from within Changed without starting Changed again.
void Check(QRadioButton* const* buttons, int count, int index) {
    for (int i = 0; i < count; ++i) {
        buttons[i]->setAutoExclusive(false);
        buttons[i]->setChecked(i == index);
        buttons[i]->setAutoExclusive(true);
    }
}

}  // namespace

// ---- All Items ----

CAllItemsDlg::CAllItemsDlg(QWidget* parent) : QDialog(parent) {
    setObjectName("144");
    setWindowTitle("All Items");
    list_ = new QListWidget(this);
    list_->setObjectName("1047");
    auto* listLabel = new QLabel("&Setup Menu:", this);
    listLabel->setBuddy(list_);
    explanation_ = new QLabel(this);
    explanation_->setObjectName("1046");
    explanation_->setWordWrap(true);
    explanation_->setMinimumHeight(40);
    input_ = Make<QCheckBox>(this, "&Input", 1043);
    output_ = Make<QCheckBox>(this, "O&utput", 1044);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(listLabel);
    layout->addWidget(list_);
    layout->addWidget(explanation_);
    auto* sides = new QHBoxLayout;
    sides->addWidget(input_);
    sides->addWidget(output_);
    sides->addStretch();
    layout->addLayout(sides);
    layout->addWidget(Buttons(this, 144));
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    connect(list_, &QListWidget::itemSelectionChanged, this, &CAllItemsDlg::SelectionChanged);
}

int CAllItemsDlg::exec() {
    list_->clear();
    for (const auto& op : AllItemsOperations()) list_->addItem(op.name);
    // Starts with no operation chosen, so the user has to pick one before OK closes the dialog.
    list_->setCurrentRow(-1);
    input_->setChecked(inputFlag);
    output_->setChecked(outputFlag);
    return QDialog::exec();
}

namespace {
// The selected entry of a list (focus alone does not select one); -1 when none.
int SelectedRow(const QListWidget* list) {
    auto rows = list->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.front().row();
}
}  // namespace

void CAllItemsDlg::SelectionChanged() {
    int row = SelectedRow(list_);
    // Clearing the list can also end a selection; the boxes and the explanation then stay as they
    // are.
    if (row < 0) return;
    // The row is used directly as an index, which holds because exec() fills the list in table
    // order. Sorting the list would break this and the lookup in accept().
    const AllItemsOperation& op = AllItemsOperations()[row];
    // The caller must set inFormat and outFormat before exec(), as they decide with the operation
    // which sides can be chosen.
    SideEnables e = AllItemsEnables(op, inFormat, outFormat);
    input_->setEnabled(e.input);
    output_->setEnabled(e.output);
    explanation_->setText(op.explanation);
}

void CAllItemsDlg::accept() {
    inputFlag = input_->isChecked();
    outputFlag = output_->isChecked();
    int row = SelectedRow(list_);
    // Without a selected operation OK does nothing visible: the dialog stays open and
    // operationCode keeps its value.
    if (row < 0) return;
    operationCode = AllItemsOperations()[row].code;
    QDialog::accept();
}

// ---- COBOL Library Analysis option ----

CCobolOptionDlg::CCobolOptionDlg(QWidget* parent) : QDialog(parent) {
    setObjectName("150");
    setWindowTitle("COBOL Library Analysis option");
    QGroupBox* kind = RadioGroup(this, "Source", kind_,
                                 {{"COBOL library", 1294}, {"TRZ include", 1296},
                                  {"File definition", 1298}});
    // The group is hidden but still in use: its buttons carry options.sourceKind through Show and
    // Read, so the value survives the dialog.
    kind->setVisible(false);
    // Position counts, not the id: the analysis library is method 0 and the compiler method 1,
    // although their ids run the other way.
    QGroupBox* method = RadioGroup(this, "Analysis", method_,
                                   {{"COBOL Analysis &Library", 1301},
                                    {"Vantrel COBOL &Compiler", 1300}});
    QGroupBox* ref = RadioGroup(this, "Reference format", ref_,
                                {{"&Fixed", 1291}, {"&Variable", 1292}, {"Fr&ee", 1293}});
    QGroupBox* binary = RadioGroup(this, "BINARY", binary_, {{"&WORD", 1308}, {"&BYTE", 1310}});
    QGroupBox* group = RadioGroup(this, "Group items", group_, {{"&Show", 1297}, {"H&ide", 1299}});
    addCopy_ = Make<QCheckBox>(this, "Specifies the &additional character string to the COPY sentence.",
                               1328);
    addLabel_ = Make<QLabel>(this, "Cha&racter String :", 1327);
    addEdit_ = new QLineEdit(this);
    addEdit_->setObjectName("1322");
    plat::set_byte_limit(addEdit_, 64);
    addLabel_->setBuddy(addEdit_);
    auto* grid = new QGridLayout;
    grid->addWidget(method, 0, 0);
    grid->addWidget(ref, 0, 1);
    grid->addWidget(binary, 1, 0);
    grid->addWidget(group, 1, 1);
    auto* text = new QHBoxLayout;
    text->addSpacing(20);
    text->addWidget(addLabel_);
    text->addWidget(addEdit_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(kind);
    layout->addLayout(grid);
    layout->addWidget(addCopy_);
    layout->addLayout(text);
    layout->addWidget(Buttons(this, 150));
    // Only the source, the method and the COPY check box affect what else is available, so only
    // they call Changed. The other choices are picked up by the next Read, at the latest on OK.
    for (QRadioButton* b : {kind_[0], kind_[1], kind_[2], method_[0], method_[1]}) {
        connect(b, &QRadioButton::clicked, this, &CCobolOptionDlg::Changed);
    }
    connect(addCopy_, &QCheckBox::clicked, this, &CCobolOptionDlg::Changed);
}

// Copies options and addText into the controls; Read is the reverse, and the two must cover the
// same fields.
void CCobolOptionDlg::Show() {
    Check(kind_, 3, options.sourceKind);
    Check(method_, 2, options.method);
    Check(ref_, 3, options.refFormat);
    Check(binary_, 2, options.binary);
    Check(group_, 2, options.groupItems);
    addCopy_->setChecked(options.addCopy);
    addEdit_->setText(plat::to_qstring(addText));
}

void CCobolOptionDlg::Read() {
    options.sourceKind = Checked(kind_, 3);
    options.method = Checked(method_, 2);
    options.refFormat = Checked(ref_, 3);
    options.binary = Checked(binary_, 2);
    options.groupItems = Checked(group_, 2);
    options.addCopy = addCopy_->isChecked();
    addText = plat::from_qstring(addEdit_->text(), addText);
}

// Controls not named here, such as the Variable format and the analysis library, stay enabled
// under all rules, so a choice remains in those groups.
void CCobolOptionDlg::Apply(const CobolEnables& e) {
    binary_[0]->setEnabled(e.word);
    binary_[1]->setEnabled(e.byte);
    ref_[0]->setEnabled(e.fixed);
    ref_[2]->setEnabled(e.freeForm);
    method_[1]->setEnabled(e.compiler);
    kind_[1]->setEnabled(e.trz);
    addCopy_->setEnabled(e.addCopy);
    addLabel_->setEnabled(e.addText);
    addEdit_->setEnabled(e.addText);
}

int CCobolOptionDlg::exec() {
    char folder[261] = {};
    // Only the success of the lookup matters; the folder it returns isn't used further.
    compiler_ = HVRegGetString(HV_HKEY_LOCAL_MACHINE, "SOFTWARE\\Vantrel\\COBOL\\",
                               "Product_Directory", folder, sizeof folder) > 0;
    trz_ = HVTrzInstCheck() == 1;
    // Passes the options through the controls first, so the rules start from values the controls
    // can hold. CobolOptionInit may then alter options, hence the second Show.
    Show();
    Read();
    CobolEnables e = CobolOptionInit(&options, compiler_, trz_);
    Show();
    Apply(e);
    return QDialog::exec();
}

void CCobolOptionDlg::Changed() {
    // Read must come first: Show writes options over the controls, and without the Read the click
    // just made would be lost.
    Read();
    CobolEnables e = CobolOptionChanged(&options, compiler_, trz_);
    Show();
    Apply(e);
}

void CCobolOptionDlg::accept() {
    // One byte of the field is kept for the terminating null.
    constexpr int kAddStringField = sizeof tagREGIST_INF::CobolAddString - 1;
    // Tested before Read, so text that is too long leaves addText alone and the dialog open.
    if (!TextsFit(this, {{addEdit_, kAddStringField}})) return;
    Read();
    QDialog::accept();
}

// ---- Special Codes ----

CSpecialCodesDlg::CSpecialCodesDlg(QWidget* parent) : QDialog(parent) {
    setObjectName("138");
    setWindowTitle("Special Codes");
    layout_ = new QLineEdit(this);
    layout_->setObjectName("1034");
    plat::set_byte_limit(layout_, 60);
    record_ = new QLineEdit(this);
    record_->setObjectName("1035");
    plat::set_byte_limit(record_, 60);
    struct Box {
        const char* text;
        int id;
    };
    // The order of this table is fixed by its users: the values arrays in exec() and accept(), and
    // the index lists in exec() that enable the boxes. For example, index 4 is big endian input in
    // all of them.
    const Box boxes[] = {{"EUC kana (input)", 1045}, {"I&nput", 1043},  {"EUC kana (output)", 1046},
                         {"Ou&tput", 1044},          {"In&put", 1047}, {"Outp&ut", 1048},
                         {"Ta&ke NULL in the input data as string terminator.", 1050}};
    for (int i = 0; i < 7; ++i) boxes_[i] = Make<QCheckBox>(this, boxes[i].text, boxes[i].id);
    // The two kana boxes are never shown, but they are loaded and stored like the rest, so their
    // settings pass through.
    boxes_[0]->setVisible(false);
    boxes_[2]->setVisible(false);
    auto* names = new QGridLayout;
    auto* l1 = new QLabel("&Layout:", this);
    l1->setBuddy(layout_);
    auto* l2 = new QLabel("&Record:", this);
    l2->setBuddy(record_);
    names->addWidget(l1, 0, 0);
    names->addWidget(layout_, 0, 1);
    names->addWidget(l2, 1, 0);
    names->addWidget(record_, 1, 1);
    layout_->setMinimumWidth(280);
    auto* nullBox = new QGroupBox("NULL display area for all items:", this);
    auto* nullRow = new QHBoxLayout(nullBox);
    nullRow->addWidget(boxes_[1]);
    nullRow->addWidget(boxes_[3]);
    auto* endianBox = new QGroupBox("Use binary as big endian:", this);
    auto* endianRow = new QHBoxLayout(endianBox);
    endianRow->addWidget(boxes_[4]);
    endianRow->addWidget(boxes_[5]);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(names);
    layout->addWidget(nullBox);
    layout->addWidget(endianBox);
    layout->addWidget(boxes_[6]);
    layout->addWidget(boxes_[0]);
    layout->addWidget(boxes_[2]);
    layout->addWidget(Buttons(this, 138));
}

int CSpecialCodesDlg::exec() {
    layout_->setText(plat::to_qstring(layoutName));
    record_->setText(plat::to_qstring(recordName));
    int* values[] = {&inEucKana, &inNullDisplay, &outEucKana, &outNullDisplay,
                     &inBigEndian, &outBigEndian, &inNullEnd};
    for (int i = 0; i < 7; ++i) boxes_[i]->setChecked(*values[i]);
    SpecialCodesEnables e = SpecialCodesFor(inFormat, outFormat);
    // Index 6, NULL as string terminator, counts as an input box. Disabling a box keeps its check
    // mark, so accept() still stores its value.
    for (int i : {0, 1, 4, 6}) boxes_[i]->setEnabled(e.inputBoxes);
    for (int i : {2, 3, 5}) boxes_[i]->setEnabled(e.outputBoxes);
    return QDialog::exec();
}

void CSpecialCodesDlg::accept() {
    // Both names are tested before anything is written, so a refusal leaves every field as it was.
    if (!TextsFit(this, {{layout_, HV_NAME_SIZE - 1}, {record_, HV_NAME_SIZE - 1}})) return;
    layoutName = plat::from_qstring(layout_->text(), layoutName);
    recordName = plat::from_qstring(record_->text(), recordName);
    int* values[] = {&inEucKana, &inNullDisplay, &outEucKana, &outNullDisplay,
                     &inBigEndian, &outBigEndian, &inNullEnd};
    // Stores 0 or 1, so a field that came in with another nonzero value leaves as 1.
    for (int i = 0; i < 7; ++i) *values[i] = boxes_[i]->isChecked();
    QDialog::accept();
}

// ---- Data Format ----

CDataFormatDlg::CDataFormatDlg(QWidget* parent) : QDialog(parent) {
    setObjectName("139");
    setWindowTitle("Data Format");
    auto* row = new QHBoxLayout;
    row->addWidget(RadioGroup(this, "Input", in_,
                              {{"&Data file", 0}, {"&CSV file", 0}, {"&XML file", 0}}));
    row->addWidget(RadioGroup(this, "Output", out_,
                              {{"D&ata file", 0}, {"C&SV file", 0}, {"X&ML file", 0}}));
    // The entries were given id 0 and so have no object names yet; "input1" is the CSV button of
    // the input side.
    for (int i = 0; i < 3; ++i) {
        in_[i]->setObjectName(QString("input%1").arg(i));
        out_[i]->setObjectName(QString("output%1").arg(i));
    }
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(Buttons(this, 139));
}

int CDataFormatDlg::exec() {
    // Formats are positions in the group: 0 is a data file, 1 CSV and 2 XML, the same for both
    // sides.
    Check(in_, 3, inFormat);
    Check(out_, 3, outFormat);
    return QDialog::exec();
}

void CDataFormatDlg::accept() {
    inFormat = Checked(in_, 3);
    outFormat = Checked(out_, 3);
    QDialog::accept();
}

// ---- Create COBOL Library ----

CCreateCopyDlg::CCreateCopyDlg(QWidget* parent) : QDialog(parent) {
    setObjectName("151");
    setWindowTitle("Create COBOL Library");
    // The array only hands the pointers over. The buttons belong to the box and live on after it
    // goes out of scope.
    QRadioButton* buttons[2];
    auto* box = RadioGroup(this, "Data", buttons, {{"&Input Data", 0}, {"&Output Data", 0}});
    input_ = buttons[0];
    output_ = buttons[1];
    input_->setObjectName("inputData");
    output_->setObjectName("outputData");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(box);
    layout->addWidget(Buttons(this, 151));
}

int CCreateCopyDlg::exec() {
    // side is -1 for input data and 0 for output data.
    input_->setChecked(side == -1);
    output_->setChecked(side == 0);
    return QDialog::exec();
}

void CCreateCopyDlg::accept() {
    // Anything but a checked output button counts as input, so side leaves as 0 or -1 even if
    // neither button was checked.
    side = output_->isChecked() ? 0 : -1;
    QDialog::accept();
}

}  // namespace hvl
