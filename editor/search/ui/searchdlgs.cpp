/*
 * Runs the modal dialogs that turn typed search and replacement data into settings for the
 * document's search engine. On opening, exec() fills the combos from the engine's histories and
 * takes the direction from it. OK, or a command button in the replace dialogs, reads the fields
 * and checks them in a fixed order, where the first failure shows its message and leaves the
 * dialog open. Only input that passes is followed by a change of the engine's method, after which
 * callers fetch the data and item through the accessors. Message text and conversion settings live
 * in the document's shared context, so a setting changed for a conversion is put back before the
 * method goes on.
 */
#include "search/searchdlgs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <cstring>

#include "editor/itemvalues.h"
#include "editor/messages.h"
#include "platform/message.h"
#include "platform/qt_text.h"
#include "select/dialogcontrols.h"
#include "select/itemfinddlg.h"

namespace editor {

namespace {

// Counted in bytes, not characters, and applied to the edit lines of the search and replacement
// combos. The limit of the chosen item is checked separately.
constexpr int kTextLimit = 256;

bool IsNational(const ClLabel& l) {
    return l.attribute == 'I' || l.attribute == 'J';
}

// Accepts null, so the result of a failed name lookup can be passed straight in and simply gives
// no choice.
bool CaseChoice(const ClLabel* l) {
    return l && (l->attribute == 'A' || l->attribute == 'B');
}

// Applies to the text search only; the hexadecimal search refuses letter K instead.
bool Unsearchable(const ClLabel& l) {
    return l.attribute == 'U' || l.attribute == 'V' || l.attribute == 'Z';
}

// The checks shared by the hexadecimal dialogs' texts: the message detail
// (odd, bad) or 0 with the bytes.
int ConvertHex(const tagDATAFILE_INF* ctx, const ClLabel* label, const std::string& text, int odd,
               int bad, std::string* bytes) {
    // Two digits make one byte, so an odd count is refused before anything is converted: "4142"
    // gives two bytes, "414" gives the message odd. The caller passes its own message numbers,
    // which must not be 0, since 0 means success.
    if (text.size() % 2) return odd;
    // The swap is done on the text, so the bytes come out in the order the data uses. The label
    // may be null when a search names no item.
    const std::string ordered = HexNeedsSwap(ctx, label) ? SwapUcs2Bytes(text) : text;
    return HexToBytes(ordered, bytes) ? 0 : bad;
}

}  // namespace

// Lays out the shared controls and leaves grid row 1 free, which each derived dialog fills with
// its own field. The object names are the control numbers by which the controls can be looked up.
ClSearchDlgBase::ClSearchDlgBase(CMainDoc* doc, const char* caption, QWidget* parent)
    : QDialog(parent), doc_(doc) {
    setWindowTitle(caption);
    grid_ = new QGridLayout(this);
    auto* what = new QLabel("Search &Data:", this);
    search_ = new QComboBox(this);
    search_->setObjectName("1259");
    search_->setEditable(true);
    plat::set_byte_limit(search_->lineEdit(), kTextLimit);
    what->setBuddy(search_);
    auto* item = new QLabel("&Item Name:", this);
    name_ = new QLineEdit(this);
    name_->setObjectName("1272");
    plat::set_byte_limit(name_, 60);
    item->setBuddy(name_);
    browse_ = DialogButton(this, "&Browse...", 32818);
    backward_ = new QRadioButton("Search B&ackward", this);
    backward_->setObjectName("1269");
    forward_ = new QRadioButton("Search &Forward", this);
    forward_->setObjectName("1267");
    grid_->addWidget(what, 0, 0);
    grid_->addWidget(search_, 0, 1);
    grid_->addWidget(item, 2, 0);
    grid_->addWidget(name_, 2, 1);
    grid_->addWidget(browse_, 2, 2);
    grid_->addWidget(backward_, 3, 1);
    grid_->addWidget(forward_, 4, 1);
    // Cancel returns false and leaves the caller's name as it was; the name passed in presets the
    // item dialog.
    selectItem = [this](std::string* name) {
        ClItemFindDlg dlg(doc_, this);
        dlg.itemName = *name;
        if (dlg.exec() != QDialog::Accepted) return false;
        *name = dlg.itemName;
        return true;
    };
}

// The text goes through the context's message buffer, which the next message overwrites. Returning
// nothing lets accept() write "return ShowMsg(n)", which skips QDialog::accept() and so keeps the
// dialog open.
void ClSearchDlgBase::ShowMsg(int n) {
    tagDATAFILE_INF* ctx = doc_->Context();
    GetMessageText(ctx, 51, n);
    plat::message_box(this, ctx->messageText, kApplicationTitle, plat::kMbOk);
}

void ClSearchDlgBase::SetDirectionFromEngine(int kind, bool historyEmpty) {
    // A first search goes forward; later ones keep the engine's direction.
    direction = historyEmpty ? 1 : (doc_->search.GetBackward(kind) ? 0 : 1);
    (direction == 0 ? backward_ : forward_)->setChecked(true);
}

// The search dialogs call this first in accept(), so the direction is kept even when a check then
// fails. The replace dialogs call it only after their checks have passed.
void ClSearchDlgBase::StoreDirection() {
    direction = backward_->isChecked() ? 0 : 1;
}

std::string ClSearchDlgBase::Text(QComboBox* combo) const {
    return plat::from_qstring(combo->currentText());
}

std::string ClSearchDlgBase::Name() const {
    return plat::from_qstring(name_->text());
}

// History entries are numbered from 1, while combo indexes start at 0, so entry 1 becomes index 0
// and is the one shown. With no entries nothing is selected and the text is blanked.
void ClSearchDlgBase::FillCombo(QComboBox* combo, int count,
                                const std::function<std::string(int)>& entry) {
    combo->clear();
    for (int n = 1; n <= count; ++n) combo->addItem(plat::to_qstring(entry(n)));
    combo->setCurrentIndex(count > 0 ? 0 : -1);
    if (count == 0) combo->setEditText(QString());
}

void ClSearchDlgBase::CheckPicks(QComboBox* combo, int n, std::function<int(const ClLabel&)> limit,
                                 std::function<void()> drop) {
    // activated is sent only when the user picks an entry, so FillCombo does not set off the
    // check. The item name is read at the moment of the pick, and limit and drop are captured by
    // value because they are used long after this call has returned.
    connect(combo, &QComboBox::activated, this, [this, combo, n, limit, drop](int index) {
        const std::string entry = plat::from_qstring(combo->itemText(index));
        const ClLabel* l = doc_->labels.FindByName(Name());
        // -1 stands both for an unknown item and for one without a limit, and either way the entry
        // is accepted. With a limit of 10, an entry of 11 bytes brings the message.
        const int allowed = l ? limit(*l) : -1;
        if (allowed >= 0 && static_cast<int>(entry.size()) > allowed) {
            ShowMsg(n);
            drop();
            return;
        }
        plat::set_byte_limit(combo->lineEdit(), kTextLimit);
    });
}

namespace {

// The longest text a history entry may have for a character item: its
// display length, or twice its byte length in hexadecimal; -1 for any other.
int CharacterTextLimit(const ClLabel& l) {
    return l.IsCharItem() ? l.dispLength : -1;
}
int CharacterHexLimit(const ClLabel& l) {
    return l.IsCharItem() ? 2 * l.byteLength : -1;
}

}  // namespace

// Search.

ClSearchDlg::ClSearchDlg(CMainDoc* doc, QWidget* parent) : ClSearchDlgBase(doc, "Search", parent) {
    setObjectName("170");  // its help page
    case_ = new QCheckBox("Case-&sensitive", this);
    case_->setObjectName("1262");
    grid_->addWidget(case_, 1, 1);
    setTabOrder(search_, case_);  // Tab goes down the rows
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName("1");
    buttons->button(QDialogButtonBox::Cancel)->setObjectName("2");
    grid_->addWidget(buttons, 5, 0, 1, 3);
    connect(buttons, &QDialogButtonBox::accepted, this, &ClSearchDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(qobject_cast<QPushButton*>(browse_), &QPushButton::clicked, this, &ClSearchDlg::Browse);
    // Items that are not character items get two more bytes than their display length, which is
    // room for a leading operator such as "<=".
    CheckPicks(
        search_, 1,
        [](const ClLabel& l) {
            return Unsearchable(l) ? -1 : l.IsCharItem() ? l.dispLength : l.dispLength + 2;
        },
        [this] { label_ = nullptr; });
}

// A preset item decides whether the case box can be used. An unknown name counts as no choice, so
// the box is disabled and the focus goes to the name field. Without a preset the box keeps its
// state.
int ClSearchDlg::exec() {
    ClSearch& s = doc_->search;
    FillCombo(search_, s.GetHistoryCount(), [&](int n) { return s.GetHistory(n); });
    SetDirectionFromEngine(1, s.GetHistoryCount() == 0);
    name_->setText(plat::to_qstring(itemName));
    case_->setChecked(s.GetMatchCase() != 0);
    if (!itemName.empty()) {
        const bool choice = CaseChoice(doc_->labels.FindByName(itemName));
        case_->setEnabled(choice);
        if (!choice) name_->setFocus();
    }
    return QDialog::exec();
}

// Fills in the chosen item and warns at once if the text already typed is too long for it. The
// warning undoes nothing; accept() looks the name up again and repeats the check.
void ClSearchDlg::Browse() {
    std::string name;
    if (!selectItem || !selectItem(&name)) return;
    label_ = doc_->labels.FindByName(name);
    name_->setText(plat::to_qstring(name));
    case_->setEnabled(CaseChoice(label_));
    if (!CaseChoice(label_)) name_->setFocus();
    if (label_) {
        const int allowed = label_->IsCharItem() ? label_->dispLength : label_->dispLength + 2;
        if (int(Text(search_).size()) > allowed) ShowMsg(1);
    }
}

void ClSearchDlg::accept() {
    StoreDirection();
    // Stays null until every check has passed, so GetItemNo() gives no item after a refused OK.
    label_ = nullptr;
    itemName = Name();
    searchText = Text(search_);
    tagDATAFILE_INF* ctx = doc_->Context();
    if (itemName.empty()) return ShowMsg(2);
    const ClLabel* l = doc_->labels.FindByName(itemName);
    if (!l) return ShowMsg(3);
    if (Unsearchable(*l)) return ShowMsg(8);
    // Offsets count from 0: with 33-byte records an item at offset 33 starts outside the record
    // and is refused.
    if (l->byteOffset >= ctx->recordLength) return ShowMsg(9);
    const int allowed = l->IsCharItem() ? l->dispLength : l->dispLength + 2;
    if (searchText.empty()) return ShowMsg(4);
    if (int(searchText.size()) > allowed) return ShowMsg(1);
    if (HasReservedCharacter(searchText)) return ShowMsg(11);
    // At least one byte is allocated, so the conversion has a buffer even if the item reports no
    // file bytes.
    std::string file(size_t(std::max(l->FileBytes(), 1)), '\0');
    ClSearch& s = doc_->search;
    if (l->IsCharItem()) {
        // For a character item the conversion only proves that the text is valid; the search data
        // stays in display form and the converted bytes are dropped.
        if (DispToFile(ctx, *l, searchText.data(), int(searchText.size()), file.data(),
                       int(file.size())) != 0)
            return ShowMsg(5);
        data_ = searchText;
        s.SetMethod(1);
        s.SetMatchCase(IsNational(*l) ? 1 : (case_->isChecked() ? 1 : 0));
    } else {
        struct Op {
            const char* text;
            int code;
        };
        // The first matching prefix wins, so "<=" must come before "<" and ">=" before ">". With
        // ">" first, ">=12" would leave "=12" as the value; as it stands it gives code 2 and "12".
        // Text without an operator keeps code 0, the same as "=".
        static const Op ops[] = {{"<=", 4}, {"<", 3}, {"=", 0}, {">=", 2}, {">", 1}};
        int op = 0;
        std::string value = searchText;
        for (const Op& o : ops) {
            if (value.rfind(o.text, 0) == 0) {
                op = o.code;
                value.erase(0, std::strlen(o.text));
                break;
            }
        }
        // The value goes to file form and back, so that however it was typed, data_ holds it in
        // the display form the item itself produces.
        if (DispToFile(ctx, *l, value.data(), int(value.size()), file.data(), int(file.size())) !=
            0)
            return ShowMsg(5);
        // Zero suppression is turned off for the conversion back only. The old setting is restored
        // before the result is looked at, so a failure cannot leave the shared context changed.
        const int32_t zeros = ctx->ZeroSuppress;
        ctx->ZeroSuppress = 0;
        char text[128] = {};
        int32_t length = sizeof text;
        const int rc = FileToDisp(ctx, *l, file.data(), int(file.size()), text, &length);
        ctx->ZeroSuppress = zeros;
        if (rc != 0) return ShowMsg(5);
        // The length is bounded by the buffer, in case the text fills it without a terminating
        // NUL.
        data_.assign(text, strnlen(text, sizeof text));
        s.SetMethod(2);
        s.SetCompareOp(op);
        // Derived from the converted text, not from what was typed. An empty string is fine here,
        // since data_[0] is then NUL and gives 0.
        s.SetValueSign(data_[0] == '+' ? 1 : data_[0] == '-' ? 2 : 0);
    }
    label_ = l;
    QDialog::accept();
}

// Search the hexadecimal data.

ClHexSearchDlg::ClHexSearchDlg(CMainDoc* doc, QWidget* parent)
    : ClSearchDlgBase(doc, "Search the hexadecimal data", parent) {
    setObjectName("9006");  // its help page
    specify_ = new QCheckBox("&Specify Search Item", this);
    specify_->setObjectName("1270");
    setTabOrder(search_, specify_);  // Tab goes down the rows
    format_ = new QLabel(" ", this);
    format_->setObjectName("1122");
    order_ = new QLabel(" ", this);
    order_->setObjectName("1353");
    grid_->addWidget(specify_, 1, 1);
    grid_->addWidget(format_, 5, 0);
    grid_->addWidget(order_, 5, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName("1");
    buttons->button(QDialogButtonBox::Cancel)->setObjectName("2");
    grid_->addWidget(buttons, 6, 0, 1, 3);
    connect(buttons, &QDialogButtonBox::accepted, this, &ClHexSearchDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(qobject_cast<QPushButton*>(browse_), &QPushButton::clicked, this,
            &ClHexSearchDlg::Browse);
    // toggled is sent only when the state changes. exec() therefore sets the enabled state itself,
    // because unchecking a box that is already unchecked would send nothing.
    connect(specify_, &QCheckBox::toggled, this, [this](bool on) {
        name_->setEnabled(on);
        browse_->setEnabled(on);
    });
}

void ClHexSearchDlg::SetFormat(const ClLabel* label) {
    const tagDATAFILE_INF* ctx = doc_->Context();
    if (ctx->InCodeMode == CODE_MODE_UNICODE && label && IsNational(*label)) {
        format_->setText("Hexadecimal Display Format of UCS2 :");
        order_->setText(ctx->HexInterface ? "Little Endian" : "Big Endian");
    } else {
        format_->setText(" ");
        order_->setText(" ");
    }
}

int ClHexSearchDlg::exec() {
    ClSearch& s = doc_->search;
    FillCombo(search_, s.GetHexHistoryCount(), [&](int n) { return s.GetHexHistory(n); });
    SetDirectionFromEngine(2, s.GetHexHistoryCount() == 0);
    // The item is restored from the engine's last hexadecimal search, not from itemName. Without
    // any history the dialog opens with no item specified.
    const bool on = s.GetHexHistoryCount() > 0 && s.IsHexItemSpecified();
    specify_->setChecked(on);
    name_->setEnabled(on);
    browse_->setEnabled(on);
    name_->setText(on ? plat::to_qstring(s.GetHexItemName()) : QString());
    SetFormat(on ? doc_->labels.FindByName(s.GetHexItemName()) : nullptr);
    return QDialog::exec();
}

void ClHexSearchDlg::Browse() {
    std::string name;
    if (!selectItem || !selectItem(&name)) return;
    name_->setText(plat::to_qstring(name));
    const ClLabel* l = doc_->labels.FindByName(name);
    SetFormat(l);
    // Only a warning, as in the text search; the name stays filled in and accept() checks the
    // length again.
    if (l && int(Text(search_).size()) > 2 * l->byteLength) ShowMsg(1);
}

// Without a specified item the checks on name, record position and length are skipped, and the
// caller gets a null item with the bytes.
void ClHexSearchDlg::accept() {
    StoreDirection();
    label_ = nullptr;
    hexText = Text(search_);
    specifyItem = specify_->isChecked() ? 1 : 0;
    itemName = Name();
    tagDATAFILE_INF* ctx = doc_->Context();
    if (hexText.empty()) return ShowMsg(6);
    const ClLabel* l = nullptr;
    if (specifyItem) {
        if (itemName.empty()) return ShowMsg(2);
        l = doc_->labels.FindByName(itemName);
        if (!l) return ShowMsg(3);
        if (l->attribute == 'K') return ShowMsg(8);
        if (l->byteOffset >= ctx->recordLength) return ShowMsg(9);
        // An item of 4 bytes takes at most 8 digits.
        if (int(hexText.size()) > 2 * l->byteLength) return ShowMsg(1);
    }
    // Message 10 stands for an odd number of digits and 7 for text that does not convert. The
    // method is set only after this, so a refused OK leaves it alone.
    if (const int n = ConvertHex(ctx, l, hexText, 10, 7, &bytes_)) return ShowMsg(n);
    doc_->search.SetMethod(3);
    label_ = l;
    QDialog::accept();
}

// The replace dialogs.

ClReplaceDlgBase::ClReplaceDlgBase(CMainDoc* doc, const char* caption, QWidget* parent)
    : ClSearchDlgBase(doc, caption, parent) {
    auto* what = new QLabel("Re&place With:", this);
    with_ = new QComboBox(this);
    with_->setObjectName("1261");
    with_->setEditable(true);
    plat::set_byte_limit(with_->lineEdit(), kTextLimit);
    what->setBuddy(with_);
    grid_->addWidget(what, 1, 0);
    grid_->addWidget(with_, 1, 1);
    setTabOrder(search_, with_);  // Tab goes down the rows, then to the buttons
    QPushButton* next = DialogButton(this, "&Next", 1);
    QPushButton* one = DialogButton(this, "&Replace", 1264);
    QPushButton* all = DialogButton(this, "Replace &All", 1265);
    QPushButton* cancel = DialogButton(this, "Cancel", 2);
    // Enter therefore means Next. None of the three command buttons closes the dialog; that is
    // left to Cancel.
    next->setDefault(true);
    grid_->addWidget(next, 0, 3);
    grid_->addWidget(one, 1, 3);
    grid_->addWidget(all, 2, 3);
    grid_->addWidget(cancel, 3, 3);
    // The numbers passed to Run are 0 for Next, 1 for Replace and 2 for Replace All. Check is
    // virtual, which works here because the clicks arrive after the derived dialog has been built.
    connect(next, &QPushButton::clicked, this, [this] { Run(0); });
    connect(one, &QPushButton::clicked, this, [this] { Run(1); });
    connect(all, &QPushButton::clicked, this, [this] { Run(2); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void ClReplaceDlgBase::Run(int button) {
    // Check reads these members and not the controls, so they must be filled before it is called.
    itemName = Name();
    searchText = Text(search_);
    replaceText = Text(with_);
    // Next passes false, so the replacement text is not checked for a plain search.
    if (Check(button != 0) != 0) {
        // Check sets the item before its later tests, so a failure there would otherwise leave an
        // item that was not accepted.
        label_ = nullptr;
        return;
    }
    StoreDirection();
    tagDATAFILE_INF* ctx = doc_->Context();
    int rc;
    // Replace All asks first. Any answer but Yes returns before the command runs, though the
    // checks have already set the engine's method.
    if (button == 2) {
        GetMessageText(ctx, 51, 24);
        if (plat::message_box(this, ctx->messageText, kApplicationTitle,
                              plat::kMbYesNo | plat::kMbIconQuestion) != plat::kIdYes)
            return;
        // A command the caller has not set counts as result 1, nothing found.
        rc = replaceAll ? replaceAll() : 1;
        if (rc == 0) {
            // Success with a count of 0 is also reported as nothing found, so the count message
            // appears only for at least one replacement.
            if (ReplacedCount() == 0) {
                rc = 1;
            } else {
                const std::string text =
                    FormatMessageText(ctx, 51, 22, std::to_string(ReplacedCount()));
                plat::message_box(this, text, kApplicationTitle,
                                  plat::kMbOk | plat::kMbIconInformation);
                return;
            }
        }
    } else {
        const auto& run = button == 0 ? searchNext : replaceCurrent;
        rc = run ? run() : 1;
    }
    // Result 0 shows nothing here: for Next and Replace, the command's own effect is the only
    // answer.
    if (rc == 1)
        ShowMessage(ctx, 20, 42, kMessageInfo);
    else if (rc != 0)
        ShowMessage(ctx, 20, 41, kMessagePlain);
}

ClReplaceDlg::ClReplaceDlg(CMainDoc* doc, QWidget* parent)
    : ClReplaceDlgBase(doc, "Replace", parent) {
    setObjectName("175");  // its help page
    case_ = new QCheckBox("Case-&sensitive", this);
    case_->setObjectName("1262");
    grid_->addWidget(case_, 5, 1);
    setTabOrder(forward_, case_);
    connect(qobject_cast<QPushButton*>(browse_), &QPushButton::clicked, this, [this] {
        std::string name;
        if (!selectItem || !selectItem(&name)) return;
        name_->setText(plat::to_qstring(name));
        case_->setEnabled(CaseChoice(doc_->labels.FindByName(name)));
    });
    // Items other than character items have no limit here, so their entries pass the pick; Check
    // refuses such items later.
    CheckPicks(search_, 1, CharacterTextLimit, [this] { label_ = nullptr; });
    CheckPicks(with_, 28, CharacterTextLimit, [this] { label_ = nullptr; });
}

int ClReplaceDlg::exec() {
    ClSearch& s = doc_->search;
    FillCombo(search_, s.GetHistoryCount(), [&](int n) { return s.GetHistory(n); });
    FillCombo(with_, s.GetReplaceHistoryCount(), [&](int n) { return s.GetReplaceHistory(n); });
    SetDirectionFromEngine(1, s.GetHistoryCount() == 0);
    case_->setChecked(s.GetMatchCase() != 0);
    name_->setText(plat::to_qstring(itemName));
    if (!itemName.empty()) {
        const bool choice = CaseChoice(doc_->labels.FindByName(itemName));
        case_->setEnabled(choice);
        if (!choice) name_->setFocus();
    }
    return QDialog::exec();
}

int ClReplaceDlg::MatchCase() const {
    const tagDATAFILE_INF* ctx = doc_->Context();
    if (label_ && IsNational(*label_) && ctx->InCodeMode != CODE_MODE_UNICODE) return 1;
    return case_->isChecked() ? 1 : 0;
}

// Keeps the typed text and its file form together, and changes neither when the conversion fails.
// Check later compares the file forms.
int ClReplaceDlg::CheckValue(const std::string& text, int search) {
    if (!label_) return 1;
    tagDATAFILE_INF* ctx = doc_->Context();
    const int32_t word = ctx->DefaultWord;
    // Set in the shared context for this one conversion and restored before any return, because
    // the length below is found by looking for the first NUL.
    ctx->DefaultWord = DEFAULT_WORD_NULS;
    // The buffer is 1 to 4 bytes longer than the item (5 bytes give 8, 8 give 12), while the
    // conversion is told only the item's length. The zeros left at the end stop the scan even when
    // the text fills the item.
    std::string file(size_t((label_->byteLength / 4) + 1) * 4, '\0');
    const int rc =
        DispToFile(ctx, *label_, text.data(), int(text.size()), file.data(), label_->byteLength);
    ctx->DefaultWord = word;
    if (rc != 0) return rc;
    size_t length = 0;
    // In two-byte text a single zero byte can be half of a character, so only a zero pair ends it:
    // 00 41 00 42 00 00 has length 4, where strnlen would give 0.
    if (IsNational(*label_) && ctx->InCodeMode == CODE_MODE_UNICODE) {
        while (length + 1 < file.size() && (file[length] || file[length + 1])) length += 2;
    } else {
        length = strnlen(file.data(), file.size());
    }
    (search ? search_text_ : replace_text_) = text;
    (search ? search_file_ : replace_file_) = file.substr(0, length);
    return 0;
}

int ClReplaceDlg::Check(bool replacing) {
    tagDATAFILE_INF* ctx = doc_->Context();
    // Returns the message number, which is never 0 here, so Check reports failure by the same
    // value it shows.
    auto fail = [this](int n) {
        ShowMsg(n);
        return n;
    };
    if (searchText.empty()) return fail(4);
    if (itemName.empty()) return fail(2);
    label_ = doc_->labels.FindByName(itemName);
    if (!label_) return fail(3);
    if (!label_->IsCharItem()) return fail(18);
    // In a relative file the first label can be searched but not replaced.
    if (replacing && ctx->organization == ORG_RELATIVE && label_ == doc_->labels.GetByNo(1))
        return fail(25);
    if (label_->byteOffset >= ctx->recordLength) return fail(9);
    if (int(searchText.size()) > label_->dispLength) return fail(1);
    if (HasReservedCharacter(searchText)) return fail(11);
    // Must come before the replacement is converted, since both file forms are needed for the size
    // comparison.
    if (CheckValue(searchText, 1) != 0) return fail(5);
    if (replacing) {
        if (replaceText.empty()) return fail(13);
        if (replaceText == searchText) return fail(23);
        if (HasReservedCharacter(replaceText)) return fail(21);
        if (CheckValue(replaceText, 0) != 0) return fail(15);
        // The sizes are compared in file form, not as typed characters, so a replacement always
        // takes exactly as many bytes as the text it replaces.
        if (search_file_.size() != replace_file_.size()) return fail(14);
    }
    doc_->search.SetMethod(1);
    doc_->search.SetMatchCase(MatchCase());
    return 0;
}

// The texts are added first and the combos refilled afterwards, so the lists include them.
// Refilling also resets each edit line to the first entry. The replacement is stored only when
// replacing is nonzero.
void ClReplaceDlg::LoadHistory(int replacing) {
    ClSearch& s = doc_->search;
    s.AddHistory(searchText);
    if (replacing) s.AddReplaceHistory(replaceText);
    FillCombo(search_, s.GetHistoryCount(), [&](int n) { return s.GetHistory(n); });
    FillCombo(with_, s.GetReplaceHistoryCount(), [&](int n) { return s.GetReplaceHistory(n); });
}

ClHexReplaceDlg::ClHexReplaceDlg(CMainDoc* doc, QWidget* parent)
    : ClReplaceDlgBase(doc, "Replace Hexadecimal", parent) {
    setObjectName("9014");  // its help page
    format_ = new QLabel(" ", this);
    format_->setObjectName("1122");
    order_ = new QLabel(" ", this);
    order_->setObjectName("1353");
    grid_->addWidget(format_, 5, 0);
    grid_->addWidget(order_, 5, 1);
    connect(qobject_cast<QPushButton*>(browse_), &QPushButton::clicked, this, [this] {
        std::string name;
        if (!selectItem || !selectItem(&name)) return;
        name_->setText(plat::to_qstring(name));
    });
    // The limit is in digits, twice the item's bytes, and each combo has its own message number.
    CheckPicks(search_, 29, CharacterHexLimit, [this] { label_ = nullptr; });
    CheckPicks(with_, 30, CharacterHexLimit, [this] { label_ = nullptr; });
}

int ClHexReplaceDlg::exec() {
    ClSearch& s = doc_->search;
    FillCombo(search_, s.GetHexHistoryCount(), [&](int n) { return s.GetHexHistory(n); });
    // The replacement list is filled only when there is a hexadecimal search history to go with
    // it.
    if (s.GetHexHistoryCount() > 0)
        FillCombo(with_, s.GetHexReplaceHistoryCount(),
                  [&](int n) { return s.GetHexReplaceHistory(n); });
    SetDirectionFromEngine(2, s.GetHexHistoryCount() == 0);
    name_->setText(plat::to_qstring(itemName));
    const ClLabel* l = doc_->labels.FindByName(itemName);
    const tagDATAFILE_INF* ctx = doc_->Context();
    // Decided from the preset item; an unknown name gives null and blank labels.
    const bool ucs2 = ctx->InCodeMode == CODE_MODE_UNICODE && l && IsNational(*l);
    format_->setText(ucs2 ? "Hexadecimal Display Format of UCS2 :" : " ");
    order_->setText(ucs2 ? (ctx->HexInterface ? "Little Endian" : "Big Endian") : " ");
    return QDialog::exec();
}

// Follows the order of the text version but compares bytes instead of file forms, and leaves the
// engine's case setting alone.
int ClHexReplaceDlg::Check(bool replacing) {
    tagDATAFILE_INF* ctx = doc_->Context();
    auto fail = [this](int n) {
        ShowMsg(n);
        return n;
    };
    if (searchText.empty()) return fail(6);
    if (itemName.empty()) return fail(2);
    label_ = doc_->labels.FindByName(itemName);
    if (!label_) return fail(3);
    if (!label_->IsCharItem()) return fail(8);
    if (label_->byteOffset >= ctx->recordLength) return fail(9);
    if (int(searchText.size()) > 2 * label_->byteLength) return fail(29);
    // Converts the search text even for Next, because these bytes are both the search data and the
    // measure for the replacement below.
    if (const int n = ConvertHex(ctx, label_, searchText, 10, 7, &search_bytes_)) return fail(n);
    if (replacing) {
        if (ctx->organization == ORG_RELATIVE && label_ == doc_->labels.GetByNo(1)) return fail(25);
        if (replaceText.empty()) return fail(16);
        if (replaceText == searchText) return fail(26);
        if (const int n = ConvertHex(ctx, label_, replaceText, 20, 17, &replace_bytes_))
            return fail(n);
        // With "4142" as search text, "4344" is accepted, while "43" is one byte short and is
        // refused.
        if (replace_bytes_.size() != search_bytes_.size()) return fail(19);
    }
    doc_->search.SetMethod(3);
    return 0;
}

// Uses the hexadecimal histories, which are separate from those of the text dialogs. As there,
// adding comes before refilling.
void ClHexReplaceDlg::LoadHistory(int replacing) {
    ClSearch& s = doc_->search;
    s.AddHexHistory(searchText);
    if (replacing) s.AddHexReplaceHistory(replaceText);
    FillCombo(search_, s.GetHexHistoryCount(), [&](int n) { return s.GetHexHistory(n); });
    FillCombo(with_, s.GetHexReplaceHistoryCount(),
              [&](int n) { return s.GetHexReplaceHistory(n); });
}

}  // namespace editor
