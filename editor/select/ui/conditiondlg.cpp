/*
 * Lets the user build the list of conditions that pick records, each made of an item name, an
 * operator, a value and an AND/OR link. Edits happen in a working copy, head_ and cond_, which
 * exec() loads from the context and accept() puts back and writes out. Add and Update both run
 * GetCondition to validate the fields, then SetCondition to fill an entry, then rebuild the list
 * row. Row numbers in the list are also indexes into cond_, so the two must change together, and
 * signals are blocked while they do.
 */
#include "select/conditiondlg.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cstring>
#include <ctime>
#include <vector>

#include "casegen/casegen.h"
#include "editor/itemvalues.h"
#include "editor/messages.h"
#include "layanalyze/layanalyze.h"
#include "platform/message.h"
#include "platform/qt_text.h"
#include "select/dialogcontrols.h"
#include "select/itemfinddlg.h"

namespace editor {
namespace {

// The position in this array is the operator number stored in a condition. kOpList must keep the
// same order. Numbers 0 to 5 compare non-character items, 6 and 7 are for character items, and
// GetCondition tests against that split.
constexpr const char* kOpCombo[] = {
    "=", "!=", ">", ">=", "<", "<=", "Agreement Forward", "Complete agreement"};
// The six signs are padded to ten characters each, so in the fixed-pitch list font every sign
// takes the same width.
constexpr const char* kOpList[] = {"    =     ",        "    !=    ",        "    >     ",
                                   "    >=    ",        "    <     ",        "    <=    ",
                                   "Agreement forward", "Complete agreement"};
constexpr int kRelativeFile = 4;
constexpr std::size_t kValueMax = 64;

}  // namespace

// Builds the widgets and connects them but loads no conditions; that waits for exec(). The widgets
// belong to their Qt parents, so nothing here is deleted by hand.
ClConditionDlg::ClConditionDlg(CMainDoc* doc, QWidget* parent) : QDialog(parent), doc_(doc) {
    context = doc->Context();
    setWindowTitle("Set Conditions");
    setObjectName("9008");  // its help page
    auto* top = new QVBoxLayout(this);

    auto* listBox = new QGroupBox("&Extraction Conditions", this);
    listBox->setObjectName("1002");
    auto* listLayout = new QHBoxLayout(listBox);
    list_ = new QListWidget(listBox);
    list_->setObjectName("1302");
    list_->setMinimumSize(480, 150);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    auto* listButtons = new QVBoxLayout;
    add_ = DialogButton(listBox, "A&dd", 1102);
    update_ = DialogButton(listBox, "&Update", 1100);
    delete_ = DialogButton(listBox, "D&elete", 1104);
    listButtons->addWidget(add_);
    listButtons->addWidget(update_);
    listButtons->addWidget(delete_);
    listButtons->addStretch();
    listLayout->addWidget(list_);
    listLayout->addLayout(listButtons);
    top->addWidget(listBox);

    auto* defBox = new QGroupBox("Condition Definition", this);
    defBox->setObjectName("1053");
    auto* grid = new QGridLayout(defBox);
    auto* linkLabel = new QLabel("Connected Condition:", defBox);
    linkLabel->setObjectName("1281");
    and_ = new QRadioButton("&AND", defBox);
    and_->setObjectName("1094");
    or_ = new QRadioButton("&OR", defBox);
    or_->setObjectName("1096");
    auto* radios = new QHBoxLayout;
    radios->addWidget(and_);
    radios->addWidget(or_);
    radios->addStretch();
    grid->addWidget(linkLabel, 0, 0);
    grid->addLayout(radios, 0, 1);
    auto* nameLabel = new QLabel("Item &Name:", defBox);
    nameLabel->setObjectName("1074");
    name_ = new QLineEdit(defBox);
    name_->setObjectName("1077");
    nameLabel->setBuddy(name_);
    auto* select = DialogButton(defBox, "&Select Item ...", 1284);
    grid->addWidget(nameLabel, 1, 0);
    grid->addWidget(name_, 1, 1);
    grid->addWidget(select, 1, 2);
    auto* opLabel = new QLabel("O&perator:", defBox);
    opLabel->setObjectName("1005");
    op_ = new QComboBox(defBox);
    op_->setObjectName("1171");
    for (const char* t : kOpCombo) op_->addItem(t);
    opLabel->setBuddy(op_);
    grid->addWidget(opLabel, 2, 0);
    grid->addWidget(op_, 2, 1);
    auto* valueLabel = new QLabel("Condition &Value:", defBox);
    valueLabel->setObjectName("1041");
    value_ = new QLineEdit(defBox);
    value_->setObjectName("1098");
    valueLabel->setBuddy(value_);
    grid->addWidget(valueLabel, 3, 0);
    grid->addWidget(value_, 3, 1, 1, 2);
    top->addWidget(defBox);

    auto* buttons = new QHBoxLayout;
    auto* ok = DialogButton(this, "OK", 1);
    ok->setDefault(true);
    auto* cancel = DialogButton(this, "Cancel", 2);
    auto* help = DialogButton(this, "Help", -7866);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addWidget(help);
    top->addLayout(buttons);

    connect(list_, &QListWidget::itemSelectionChanged, this,
            &ClConditionDlg::OnSelchangeConditionList);
    connect(add_, &QPushButton::clicked, this, &ClConditionDlg::OnAdd);
    connect(update_, &QPushButton::clicked, this, &ClConditionDlg::OnUpdate);
    connect(delete_, &QPushButton::clicked, this, &ClConditionDlg::OnDelete);
    connect(select, &QPushButton::clicked, this, &ClConditionDlg::OnSelectItem);
    connect(ok, &QPushButton::clicked, this, &ClConditionDlg::accept);
    connect(cancel, &QPushButton::clicked, this, &ClConditionDlg::reject);
}

// Reloads the working copy before each showing, so edits that never got past head_ and cond_ in an
// earlier run do not reappear.
int ClConditionDlg::exec() {
    OnInitDialog();
    return QDialog::exec();
}

void ClConditionDlg::OnInitDialog() {
    // A fixed pitch keeps the four-character link prefixes and the padded operator signs in line
    // from row to row.
    listFont_ = QFont("MS Sans Serif");
    listFont_.setStyleHint(QFont::TypeWriter);
    listFont_.setFixedPitch(true);
    listFont_.setPixelSize(12);
    list_->setFont(listFont_);
    list_->clear();
    // Start from an empty state, since either pointer from the context may be null and would then
    // leave its part uncopied.
    head_ = {};
    std::memset(cond_, 0, sizeof cond_);
    if (const tagSELECT_HEAD* h = ConditionHeader(context)) head_ = *h;
    if (const tagSELECT_COND* c = Conditions(context)) std::memcpy(cond_, c, sizeof cond_);
    // The count bounds the loops over cond_, so a value outside 0 to kConditionMax is treated as
    // an empty list.
    if (head_.count < 0 || head_.count > kConditionMax) head_.count = 0;
    // Selecting row 0 would otherwise run OnSelchangeConditionList; the fields and buttons are set
    // explicitly below instead.
    const QSignalBlocker block(list_);
    for (int i = 0; i < head_.count; ++i) list_->addItem(plat::to_qstring(MakeListText(i)));
    if (head_.count > 0) list_->setCurrentRow(0);
    ShowCondition(head_.count > 0 ? 0 : -1);
    update_->setEnabled(head_.count > 0);
    delete_->setEnabled(head_.count > 0);
    add_->setEnabled(head_.count < kConditionMax);
}

// Builds the row text, but also changes data: entry 0 has nothing before it to link to, so its
// link is forced to 1 and its prefix is four blanks. Whatever moves an entry into position 0 must
// therefore call this again. An operator outside 0 to 7 adds no text.
std::string ClConditionDlg::MakeListText(int index) {
    tagSELECT_COND& c = cond_[index];
    std::string line;
    if (index == 0) {
        c.link = 1;
        line = "    ";
    } else {
        line = c.link ? "AND " : "OR  ";
    }
    line += FieldText(c.itemName);
    if (c.op >= 0 && c.op < 8) line += kOpList[c.op];
    line += FieldText(c.valueText);
    return line;
}

void ClConditionDlg::SetLine(int index) {
    list_->item(index)->setText(plat::to_qstring(MakeListText(index)));
}

// Fills the edit fields from one entry. An index outside the list, such as the -1 passed when
// nothing is selected, gives AND, the first operator and empty texts. shownName_ and shownValue_
// remember what was put in the fields, because GetCondition hands them to from_qstring along with
// the field text.
void ClConditionDlg::ShowCondition(int index) {
    if (index < 0 || index >= head_.count) {
        and_->setChecked(true);
        op_->setCurrentIndex(0);
        shownName_.clear();
        shownValue_.clear();
    } else {
        const tagSELECT_COND& c = cond_[index];
        (c.link ? and_ : or_)->setChecked(true);
        op_->setCurrentIndex(c.op >= 0 && c.op < 8 ? c.op : 0);
        shownName_ = FieldText(c.itemName);
        shownValue_ = FieldText(c.valueText);
    }
    name_->setText(plat::to_qstring(shownName_));
    value_->setText(plat::to_qstring(shownValue_));
}

// Takes the detail number with its sign turned. Callers holding a result code r pass -r, so r
// itself reaches ShowMessage.
void ClConditionDlg::Warn(int detail) {
    ShowMessage(context, 53, -detail, kMessageWarning);
}

void ClConditionDlg::ShowConvError(int code) {
    const int mapped = MapConvError(code);
    GetMessageText(context, 60, mapped - 400);
    // Copied at once, because the next GetMessageText call puts its text in the same context
    // buffer.
    std::string text = context->messageText;
    GetMessageText(context, 53, -9);
    text += "\n";
    text += context->messageText;
    plat::message_box(this, text, kApplicationTitle, plat::kMbOk | plat::kMbIconExclamation);
}

// Reads the fields into e and checks them, stopping at the first failure with its own message. The
// working copy is not touched, so callers can simply return on false. e->label is set only on
// success, and SetCondition relies on it.
bool ClConditionDlg::GetCondition(Edited* e) {
    e->link = and_->isChecked() ? 1 : 0;
    e->op = op_->currentIndex();
    e->name = plat::from_qstring(name_->text(), shownName_);
    e->value = plat::from_qstring(value_->text(), shownValue_);
    if (e->name.empty()) return Warn(1), false;
    const ClLabel* l = doc_->labels.FindByName(e->name);
    if (!l) return Warn(2), false;
    if (context->organization == kRelativeFile && l == doc_->labels.GetByNo(1))
        return Warn(3), false;
    // The item must end inside the record: with a record length of 80, offset 70 and length 10
    // pass, while offset 71 and length 10 are refused.
    if (l->byteOffset + l->byteLength > context->recordLength) return Warn(4), false;
    // strchr also finds the terminating zero of its string, so an attribute of zero would count as
    // a match without the second test.
    if (std::strchr("KLUVZ", l->attribute) && l->attribute) return Warn(5), false;
    // For example, ">" is number 2 and is refused for a character item, while "Agreement Forward"
    // is number 6 and is refused for any other.
    if (l->IsCharItem() && e->op < 6) return Warn(6), false;
    if (!l->IsCharItem() && e->op >= 6) return Warn(7), false;
    if (e->value.empty()) return Warn(8), false;
    // The value is cut before the trial conversion, so the text that is checked is the same text
    // that SetCondition later receives.
    char cut[kValueMax + 1];
    CopyCut(cut, sizeof cut, e->value);
    e->value = cut;
    // One byte more than the item needs; the conversion is still told the true length.
    std::vector<char> file(static_cast<std::size_t>(l->byteLength) + 1);
    int r = DispToFile(context, *l, e->value.data(), static_cast<int>(e->value.size()), file.data(),
                       l->byteLength);
    if (r != 0) {
        ShowConvError(r);
        return false;
    }
    e->label = l;
    return true;
}

// Fills entry index from fields that GetCondition has accepted; e.label is dereferenced without a
// test. The entry is cleared first, so nothing of a replaced condition remains. The value ends up
// in three forms: as entered, as text for comparing, and as file bytes.
void ClConditionDlg::SetCondition(const Edited& e, int index) {
    tagSELECT_COND& c = cond_[index];
    const ClLabel& l = *e.label;
    c = {};
    c.link = e.link;
    c.op = e.op;
    c.itemNumber = l.seqNo;
    CopyCut(c.itemName, sizeof c.itemName, l.name);
    c.digits = l.digits;
    c.letter = l.attribute;
    c.sign = l.signChar;
    c.bitStart = l.bitOffset;
    c.digits2 = l.digits;
    c.decimals = l.scale;
    c.offset = l.byteOffset;
    c.length = l.byteLength;
    CopyCut(c.valueText, sizeof c.valueText, e.value);
    CopyCut(c.compareText, sizeof c.compareText, e.value);
    c.compareLength = static_cast<int32_t>(std::strlen(c.compareText));
    std::vector<char> file(static_cast<std::size_t>(l.byteLength) + 1);
    // The bytes the value itself takes in file form: converted once more
    // without the space padding, which the conversion would count too (a
    // leading agreement then had to match the whole item).
    const int32_t savedWord = context->DefaultWord;
    context->DefaultWord = DEFAULT_WORD_NULS;
    DispToFile(context, l, e.value.data(), static_cast<int>(e.value.size()), file.data(),
               l.byteLength);
    context->DefaultWord = savedWord;
    // Taken now, because the second conversion goes through the same context.
    const int32_t produced = context->convertedLength;
    // The buffer is used again, so the bytes of the first conversion are wiped before the one
    // whose result is kept.
    std::fill(file.begin(), file.end(), '\0');
    DispToFile(context, l, e.value.data(), static_cast<int>(e.value.size()), file.data(),
               l.byteLength);
    // For non-character items the compare text is replaced by the file bytes converted back to
    // display form, while valueText keeps what was entered. The context's recordBuffer serves as
    // work space and loses its former contents; MessageUp is zero just for this call.
    if (!l.IsCharItem()) {
        const int32_t savedFlag = context->MessageUp;
        context->MessageUp = 0;
        int32_t length = 32767;
        FileToDisp(context, l, file.data(), l.byteLength, context->recordBuffer, &length);
        context->MessageUp = savedFlag;
        std::memset(c.compareText, 0, sizeof c.compareText);
        CopyCut(c.compareText, sizeof c.compareText, std::string(context->recordBuffer, length));
        c.compareLength = static_cast<int32_t>(std::strlen(c.compareText));
    }
    // Copies at most kValueMax bytes: all of a 10-byte item, but the first 64 of a 100-byte one.
    std::memcpy(c.fileValue, file.data(), std::min<std::size_t>(l.byteLength, kValueMax));
    c.fileValueLength = produced;
}

// Appends at the end of the list. The count grows only after validation succeeds, and the Add
// button is disabled at kConditionMax, which keeps the new index within the limit.
void ClConditionDlg::OnAdd() {
    Edited e;
    if (!GetCondition(&e)) return;
    const int index = head_.count++;
    SetCondition(e, index);
    {
        const QSignalBlocker block(list_);
        list_->addItem(plat::to_qstring(MakeListText(index)));
        list_->setCurrentRow(index);
    }
    update_->setEnabled(true);
    delete_->setEnabled(true);
    add_->setEnabled(head_.count < kConditionMax);
    ShowCondition(index);
}

void ClConditionDlg::OnUpdate() {
    const int index = list_->currentRow();
    if (index < 0 || index >= head_.count) return;
    Edited e;
    if (!GetCondition(&e)) return;
    SetCondition(e, index);
    {
        const QSignalBlocker block(list_);
        SetLine(index);
        list_->setCurrentRow(index);
    }
    // Shows the entry as stored, which can differ from the fields: the value may have been cut,
    // and row 0 goes back to AND even if OR was chosen.
    ShowCondition(index);
}

void ClConditionDlg::OnDelete() {
    const int index = list_->currentRow();
    if (index < 0 || index >= head_.count) return;
    // Closes the gap and clears the freed slot. Deleting index 1 of 4 moves 2 to 1 and 3 to 2,
    // then empties slot 3 and leaves a count of 3.
    for (int i = index; i + 1 < head_.count; ++i) cond_[i] = cond_[i + 1];
    cond_[--head_.count] = {};
    const QSignalBlocker block(list_);
    // takeItem gives up ownership of the row, so it has to be deleted here.
    delete list_->takeItem(index);
    // The former second condition is now first, so its row is rebuilt to drop the "AND " or "OR  "
    // prefix and reset its link.
    if (index == 0 && head_.count > 0) SetLine(0);
    update_->setEnabled(head_.count > 0);
    delete_->setEnabled(head_.count > 0);
    add_->setEnabled(true);
    // Keeps the same position, or steps back when the last row went: deleting index 3 of 4 selects
    // 2. Deleting the sole row gives -1, which blanks the fields.
    const int select = index < head_.count ? index : head_.count - 1;
    if (select >= 0) list_->setCurrentRow(select);
    ShowCondition(select);
}

void ClConditionDlg::OnSelchangeConditionList() {
    const int index = list_->currentRow();
    // The list can have a current row while nothing is selected, so both are tested.
    const bool selected = index >= 0 && !list_->selectedItems().isEmpty();
    update_->setEnabled(selected);
    delete_->setEnabled(selected);
    ShowCondition(selected ? index : -1);
}

void ClConditionDlg::OnSelectItem() {
    ClItemFindDlg find(doc_, this);
    find.itemName = plat::from_qstring(name_->text(), shownName_);
    if (find.exec() != QDialog::Accepted) return;
    // Set together with the field text, so the remembered name stays in step with what is shown. A
    // cancelled search leaves both alone.
    shownName_ = find.itemName;
    name_->setText(plat::to_qstring(shownName_));
    name_->setFocus();
}

// Stamps the header, copies the working copy into the context, checks the items, then writes. Any
// failure warns and returns before QDialog::accept, so the dialog stays open.
void ClConditionDlg::accept() {
    std::memset(head_.version, 0, sizeof head_.version);
    std::strcpy(head_.version, kConditionVersion);
    std::time_t now = std::time(nullptr);
    std::memset(head_.saveDate, 0, sizeof head_.saveDate);
    std::strftime(head_.saveDate, sizeof head_.saveDate, "%Y/%m/%d", std::localtime(&now));
    // Without a source, the header keeps the layout and data file details it was loaded with.
    if (source) {
        std::memset(head_.layoutSource, 0, sizeof head_.layoutSource);
        std::memset(head_.dataFile, 0, sizeof head_.dataFile);
        CopyCut(head_.layoutSource, sizeof head_.layoutSource, source->layoutSource);
        CopyCut(head_.dataFile, sizeof head_.dataFile, source->dataFile);
        head_.libraryCode = source->libraryCode;
        head_.layoutIndex = source->layoutIndex;
        head_.layoutWord = source->layoutWord;
        head_.codeSet = source->codeSet;
        head_.eucJis8 = source->eucJis8;
    }
    // Has to come before the writes below, which are given just the context and not the working
    // copy.
    if (tagSELECT_HEAD* h = ConditionHeader(context)) *h = head_;
    if (tagSELECT_COND* c = Conditions(context)) std::memcpy(c, cond_, sizeof cond_);
    // An empty list skips the item check but is still written, so removing all conditions can be
    // saved.
    if (head_.count > 0) {
        if (int r = CheckConditionItems(doc_->labels)) return Warn(-r);
    }
    if (int r = WriteHeader(context)) return Warn(-r);
    if (int r = WriteConditions(context)) return Warn(-r);
    if (itemSelectionChanged) {
        auto* table = static_cast<LGAnalysisTable*>(context->analysisTable);
        LGRecordLayout* layout = nullptr;
        // An index outside the table leaves layout null, which ends in the same warning as a
        // failed write.
        if (table && context->layoutIndex >= 0 && context->layoutIndex < table->layoutCount)
            layout = table->layouts[context->layoutIndex];
        const std::string path = std::string(context->testCasePath ? context->testCasePath : "") +
                                 "/" + (source ? source->infoFileName : std::string());
        if (!layout || LFItemSelWrite(context, layout->selected, path.c_str(),
                                      layout->selectedCount, layout->expandedSelected) < 0)
            return Warn(11);
        // Cleared only after the write succeeded, so pressing OK again after a failure tries it
        // once more.
        itemSelectionChanged = 0;
    }
    QDialog::accept();
}

}  // namespace editor
