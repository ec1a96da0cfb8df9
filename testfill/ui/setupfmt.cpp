// The Setup Format dialog (8011).
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <cstdlib>

#include "controls.h"
#include "platform/message.h"
#include "platform/message_path.h"
#include "platform/path.h"
#include "platform/process.h"
#include "platform/qt_filedialog.h"
#include "platform/qt_path.h"
#include "platform/qt_text.h"
#include "testfill/dialogs.h"
#include "testfill/helpers.h"
#include "testfill/listctrl.h"

namespace testfill {

using ui::Narrow;
using ui::Q;
using ui::WithId;

namespace {

// Whether a start or end text lies outside what attribute 23 (32-bit) or
// 24 (16-bit) binary items hold.
bool out_of_range(int attribute, const std::string& text) {
    // For 16-bit items the text is converted to a number. A text too long for long long is held at
    // that type's limit and so still counts as out of range. "-32768" passes and "32768" does not.
    if (attribute == 24) {
        char* end = nullptr;
        const long long v = std::strtoll(text.c_str(), &end, 10);
        return v < -32768 || v > 32767;
    }
    // For 32-bit items the digits are compared as text, so the sign is noted and taken off first;
    // it would upset both the length and the comparison.
    std::string digits = text;
    const bool negative = !digits.empty() && digits[0] == '-';
    if (!digits.empty() && (digits[0] == '+' || digits[0] == '-')) digits.erase(0, 1);
    if (digits.size() > 10) return true;
    // Texts of equal length compare in the same order as their numbers, so ten digits can be
    // checked without conversion. "2147483648" is out of range, while "-2147483648" still fits;
    // fewer than ten digits always fit.
    return digits.size() == 10 && digits > (negative ? "2147483648" : "2147483647");
}

}  // namespace

// The hint put after a message of a refused format rule.
const char* FormatHint(int code) {
    // The hints start with a line break because they are put behind a message. A code without a
    // hint gives an empty text, never null, so the result can be passed on unchecked.
    switch (code) {
        case -59: return "\nPlease check the start value and the end value.";
        case -24: case -23: return "\nPlease check the start value, the end value, and the increment value.";
        case -21: case -9: case -7: return "\nPlease check the format.";
        case -19: return "\nPlease check the format, the start value, and the end value.";
        default: return "";
    }
}

// Checks of the format texts shared with the Item value update dialog:
// 0, or the code already shown.
int CheckFormatEntries(QWidget* owner, const ClColMain& ctx, const ClLWCol& item,
                       const std::string& format, const std::string& start, const std::string& end,
                       const std::string& increment, bool fixed_limits_of_5, int style,
                       int* variable_out) {
    const int kind = ctx.system_kind;
    // The comma drops the answer of the message and returns the code itself, so callers need only
    // test for a negative result.
    if (format.empty()) return ShowCodeMessage(owner, kind, -36, style, "", 0), -36;
    if (format.size() >= 256) return ShowCodeMessage(owner, kind, -10, style, "", 0), -10;
    // CheckFormatSyntax fills in the two counts, and the limits below are tested against them.
    int variable = 0, fixed = 0;
    if (int rc = CheckFormatSyntax(format, &variable, &fixed); rc < 0) {
        ShowCodeMessage(owner, kind, rc, style,
                        rc == -9 || rc == -7 ? "\nPlease check the format." : "", 0);
        return rc;
    }
    const int a = item.attribute;
    // The attribute picks one of four limits. kCharacter allows three fixed parts, kOneOfEach one
    // fixed and one variable part, kNoFixed one variable part alone, and kFree, for attributes not
    // listed below, sets no limit on either.
    enum { kCharacter, kOneOfEach, kNoFixed, kFree } limits = kFree;
    // The order of the tests matters for attribute 4: the flag is looked at first, and without it
    // the digits decide. Attribute 20 with 5 digits gets kOneOfEach, with 0 digits kCharacter.
    if (a == 1 || a == 2 || a == 3 || a == 6 || a == 7) limits = kCharacter;
    else if (a == 5 || (a >= 11 && a <= 18) || a == 27) limits = kOneOfEach;
    else if (a == 4 && fixed_limits_of_5) limits = kOneOfEach;
    else if (a == 4 || (a >= 19 && a <= 26) || a == 29 || a == 30) limits = item.digits != 0 ? kOneOfEach : kCharacter;
    else if (a == 31 || a == 32) limits = kNoFixed;
    int code = 0;
    if (limits == kCharacter && fixed > 3) code = -11;
    // Fixed parts are judged before variable ones, so a format with two of each is reported as
    // -11.
    if (limits == kOneOfEach) code = fixed > 1 ? -11 : variable > 1 ? -12 : 0;
    if (limits == kNoFixed) code = fixed > 0 ? -11 : variable > 1 ? -12 : 0;
    // The values are asked for only when there is a variable part to count through and no limit
    // was broken. The first empty one is reported, in the order start, end, increment.
    if (code == 0 && variable > 0) code = start.empty() ? -37 : end.empty() ? -38 : increment.empty() ? -39 : 0;
    if (code) {
        ShowCodeMessage(owner, kind, code, style, "", 0);
        return code;
    }
    // The count is written only when all checks have passed, and the pointer may be null, as it is
    // from the update dialog.
    if (variable_out) *variable_out = variable;
    return 0;
}

// The first button gets no text here, because its wording differs between items and columns; each
// dialog sets it in Initialize. Both buttons belong to the returned group box, and the caller only
// receives pointers to them.
QGroupBox* EndBehaviourGroup(QWidget* parent, int group_id, QRadioButton** initialize, QRadioButton** repeat) {
    auto* group = WithId(new QGroupBox("If end value exceeded", parent), group_id);
    *initialize = WithId(new QRadioButton(group), 1416);
    *repeat = WithId(new QRadioButton("Re&peat from the start value", group), 1402);
    auto* radios = new QButtonGroup(group);
    radios->addButton(*initialize, 0);
    radios->addButton(*repeat, 1);
    auto* row = new QHBoxLayout(group);
    row->addWidget(*initialize);
    row->addWidget(*repeat);
    row->addStretch();
    return group;
}

// The dialog keeps no item of its own. item() looks up the parent's current row each time, so
// moving the parent's selection changes what the methods here show and edit. ShowCurrentItem fills
// the controls from the item, UpdateControlStates enables those that fit the type, and Apply
// writes the entries back.
ClLWSetupFormatDlg::ClLWSetupFormatDlg(ClLWDataGenDlg* parent)
    : QDialog(parent), parent_(parent), context_(parent->context) {
    plat::install_text_input_guard();
    setObjectName("8011");
    setWindowTitle("Setup Format");
    item_group_ = WithId(new QGroupBox(this), 1038);
    item_label_ = WithId(new QLabel(item_group_), 1036);
    name_ = WithId(new QLineEdit(item_group_), 1034);
    auto* desc_label = WithId(new QLabel("Desc:", item_group_), 1037);
    desc_ = WithId(new QLineEdit(item_group_), 1035);
    name_->setReadOnly(true);
    desc_->setReadOnly(true);
    auto* item_layout = new QGridLayout(item_group_);
    item_layout->addWidget(item_label_, 0, 0);
    item_layout->addWidget(name_, 0, 1);
    item_layout->addWidget(desc_label, 0, 2);
    item_layout->addWidget(desc_, 0, 3);

    auto* format_group = WithId(new QGroupBox("Format Information", this), 1027);
    auto* type_label = WithId(new QLabel("&Type:", format_group), 1424);
    type_ = WithId(new QComboBox(format_group), 1422);
    type_label->setBuddy(type_);
    file_label_ = WithId(new QLabel("File Name:", format_group), 1505);
    file_ = WithId(new QLineEdit(format_group), 1012);
    file_->setReadOnly(true);
    plat::set_path_edit(file_);  // the enumeration file's name
    select_file_ = WithId(new QPushButton("Se&lect File ...", format_group), 1013);
    browse_ = WithId(new QPushButton("&Browse ...", format_group), 1025);
    reference_label_ = WithId(new QLabel(format_group), 1003);
    reference_ = WithId(new QComboBox(format_group), 1423);
    // A name can be typed as well as picked. NoInsert keeps typed text out of the list, so its
    // rows go on matching the indices of context_.items, which IsChanged and Apply depend on.
    reference_->setEditable(true);
    reference_->setInsertPolicy(QComboBox::NoInsert);
    reference_label_->setBuddy(reference_);
    format_label_ = WithId(new QLabel("F&ormat:", format_group), 1418);
    format_ = WithId(new QLineEdit(format_group), 1417);
    format_label_->setBuddy(format_);
    custom_ = WithId(new QCheckBox("&Custom Format", format_group), 1419);
    example_ = WithId(new QPushButton("Select For&mat Example...", format_group), 1400);
    start_label_ = WithId(new QLabel("&Start Value:", format_group), 1407);
    start_ = WithId(new QLineEdit(format_group), 1406);
    end_label_ = WithId(new QLabel("&End Value:", format_group), 1409);
    end_ = WithId(new QLineEdit(format_group), 1408);
    increment_label_ = WithId(new QLabel("Increment &Value:", format_group), 1411);
    increment_ = WithId(new QLineEdit(format_group), 1410);
    spin_ = WithId(new SpinButtons(format_group, increment_, -9, 9), 1014);
    plat::set_byte_limit(start_, 256);
    plat::set_byte_limit(end_, 256);
    plat::set_byte_limit(increment_, 24);
    start_label_->setBuddy(start_);
    end_label_->setBuddy(end_);
    increment_label_->setBuddy(increment_);
    end_group_ = EndBehaviourGroup(format_group, 1028, &initialize_, &repeat_);

    auto* grid = new QGridLayout(format_group);
    grid->addWidget(type_label, 0, 0);
    grid->addWidget(type_, 0, 1, 1, 3);
    grid->addWidget(file_label_, 1, 0);
    grid->addWidget(file_, 1, 1);
    grid->addWidget(select_file_, 1, 2);
    grid->addWidget(browse_, 1, 3);
    grid->addWidget(reference_label_, 2, 0);
    grid->addWidget(reference_, 2, 1, 1, 3);
    grid->addWidget(format_label_, 3, 0);
    grid->addWidget(format_, 3, 1);
    grid->addWidget(custom_, 3, 2);
    grid->addWidget(example_, 3, 3);
    grid->addWidget(start_label_, 4, 0);
    grid->addWidget(start_, 4, 1, 1, 3);
    grid->addWidget(end_label_, 5, 0);
    grid->addWidget(end_, 5, 1, 1, 3);
    grid->addWidget(increment_label_, 6, 0);
    auto* inc_row = new QHBoxLayout;
    inc_row->addWidget(increment_);
    inc_row->addWidget(spin_);
    inc_row->addStretch();
    grid->addLayout(inc_row, 6, 1, 1, 3);
    grid->addWidget(end_group_, 7, 0, 1, 4);
    grid->setColumnStretch(1, 1);

    delete_ = WithId(new QPushButton("&Delete", this), 1401);
    setup_ = WithId(new QPushButton("Set&up", this), 1033);
    previous_ = WithId(new QPushButton(this), 1023);
    next_ = WithId(new QPushButton(this), 1022);
    auto* actions = new QHBoxLayout;
    actions->addWidget(delete_);
    actions->addStretch();
    actions->addWidget(setup_);
    actions->addWidget(previous_);
    actions->addWidget(next_);
    QPushButton *ok, *cancel;
    auto* bottom = ui::OkCancelHelp(this, &ok, &cancel);
    ok->setDefault(false);
    // With Setup as the default button, Enter in an entry field applies the entries and leaves the
    // dialog open, where OK would close it.
    setup_->setDefault(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(item_group_);
    layout->addWidget(format_group);
    layout->addLayout(actions);
    layout->addLayout(bottom);

    connect(type_, QOverload<int>::of(&QComboBox::activated), this, [this](int i) { OnTypeChosen(i); });
    connect(custom_, &QCheckBox::clicked, this, [this] { OnCustom(); });
    connect(select_file_, &QPushButton::clicked, this, [this] { OnSelectFile(); });
    connect(browse_, &QPushButton::clicked, this, [this] { OnBrowse(); });
    connect(example_, &QPushButton::clicked, this, [this] { OnExample(); });
    connect(delete_, &QPushButton::clicked, this, [this] { OnDelete(); });
    // The first rule given to an item makes Delete available, so the states are worked out again
    // after a successful Apply.
    connect(setup_, &QPushButton::clicked, this, [this] {
        if (Apply() == 0) UpdateControlStates();
    });
    connect(previous_, &QPushButton::clicked, this, [this] { OnPrevious(); });
    connect(next_, &QPushButton::clicked, this, [this] { OnNext(); });
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(cancel, &QPushButton::clicked, this, [this] { OnCancel(); });
}

bool ClLWSetupFormatDlg::Initialize() {
    const bool record = context_.system_kind == 1;
    item_group_->setTitle(record ? "Item Information" : "Column Information");
    item_label_->setText(record ? "Item:" : "Column:");
    reference_label_->setText(record ? "Re&ference Item :" : "Re&ference Column :");
    initialize_->setText(record ? "&Initializing" : "&Null");
    previous_->setText(record ? "Pre&vious Item" : "&Front Column");
    next_->setText(record ? "&Next Item" : "&Next Column");
    type_->clear();
    // The order is fixed: the other methods compare the index with 0 to 3, and each index is one
    // less than the matching gen_type.
    type_->addItems({record ? "Setup Default Value" : "Set Null Characters", "Setup Format",
                     record ? "Reference Other Item" : "Reference Other Column", "Setup enumeration type"});
    reference_->clear();
    // The names go in one for one, so that a row found in this list can be used directly as an
    // item index.
    for (const auto& e : context_.items) reference_->addItem(Q(e->name));
    // item() indexes with the parent's current row unchecked, so the dialog must not go on without
    // a row or without items.
    if (parent_->current_row() < 0 || context_.items.empty()) return false;
    ShowCurrentItem();
    return true;
}

// The result refers to the stored item and not to a copy, so what Apply writes through it takes
// effect at once. The parent must have a current row.
ClLWCol& ClLWSetupFormatDlg::item() {
    return *context_.items[static_cast<std::size_t>(parent_->current_row())];
}

// The numbers are those kept in end_action, with -1 when neither button is marked.
int ClLWSetupFormatDlg::end_behaviour() const {
    return initialize_->isChecked() ? 0 : repeat_->isChecked() ? 1 : -1;
}

void ClLWSetupFormatDlg::set_end_behaviour(int value) {
    initialize_->setAutoExclusive(false);
    repeat_->setAutoExclusive(false);
    initialize_->setChecked(value == 0);
    repeat_->setChecked(value == 1);
    initialize_->setAutoExclusive(true);
    repeat_->setAutoExclusive(true);
}

void ClLWSetupFormatDlg::ShowCurrentItem() {
    const ClLWCol& e = item();
    name_->setText(Q(e.name));
    desc_->setText(Q(e.description));
    // Each case below fills only the fields of its own rule, so all are emptied first. Otherwise
    // entries of the item shown before would remain, and OnTypeChosen would keep them because it
    // fills only empty fields.
    for (QLineEdit* w : {file_, format_, start_, end_, increment_}) w->clear();
    reference_->setCurrentIndex(-1);
    reference_->setEditText("");
    custom_->setChecked(false);
    enum_path_.clear();
    // An item without a rule keeps -1, which leaves the type list blank and the Setup button
    // disabled.
    int type = -1;
    switch (e.gen_type) {
        case 1:
            type = 0;
            set_end_behaviour(-1);
            break;
        case 2:
            type = 1;
            format_->setText(Q(e.format));
            custom_->setChecked(e.custom != 0);
            start_->setText(Q(e.start));
            end_->setText(Q(e.end));
            increment_->setText(Q(e.increment));
            set_end_behaviour(e.end_action);
            break;
        case 3:
            type = 2;
            // For a reference rule the format member holds the text shown as the name of the other
            // item.
            reference_->setEditText(Q(e.format));
            set_end_behaviour(e.end_action);
            break;
        case 4:
            type = 3;
            // The field shows just the file name, so the full path is kept beside it in enum_path_
            // for the file checks.
            file_->setText(plat::path_to_qstring(e.enum_name));
            enum_path_ = e.enum_path;
            set_end_behaviour(e.end_action);
            break;
        default:
            set_end_behaviour(-1);
            break;
    }
    // The type must be set before the states are updated, since they are worked out from the
    // current index. Setting it in code does not send the activated signal, so OnTypeChosen does
    // not run.
    type_->setCurrentIndex(type);
    UpdateControlStates();
}

void ClLWSetupFormatDlg::UpdateControlStates() {
    const int type = type_->currentIndex();
    const bool has_rule = item().gen_type != 0;
    // Delete depends on the stored rule, not on the type now chosen. An item without a rule has
    // nothing to delete even after a type is picked.
    delete_->setEnabled(has_rule && type >= 0);
    setup_->setEnabled(type >= 0);
    const bool file = type == 3, reference = type == 2, format = type == 1;
    // The format text opens only for a custom format, while the start, end and increment values
    // are open for any format rule.
    const bool custom = format && custom_->isChecked();
    file_label_->setEnabled(file);
    file_->setEnabled(file);
    select_file_->setEnabled(file);
    browse_->setEnabled(file && !file_->text().isEmpty());
    reference_label_->setEnabled(reference);
    reference_->setEnabled(reference);
    custom_->setEnabled(format);
    for (QWidget* w : std::initializer_list<QWidget*>{format_label_, format_, example_}) w->setEnabled(custom);
    for (QWidget* w : std::initializer_list<QWidget*>{start_label_, start_, end_label_, end_, increment_label_,
                                                     increment_, spin_})
        w->setEnabled(format);
    // The end behaviour applies to formats and to enumeration files; a default value and a
    // reference leave it disabled.
    for (QWidget* w : std::initializer_list<QWidget*>{end_group_, initialize_, repeat_}) w->setEnabled(format || file);
}

void ClLWSetupFormatDlg::OnTypeChosen(int index) {
    type_->setCurrentIndex(index);
    reference_->setCurrentIndex(-1);
    reference_->setEditText("");
    file_->clear();
    const ClLWCol& e = item();
    if (index == 1) {
        // The format and its values are not cleared when the type changes, so going to another
        // type and back keeps what was typed.
        if (format_->text().isEmpty()) {
            // The three texts compared here stand in the format member without being formats;
            // Apply itself writes "Enumeration type". They are passed over, and a default is built
            // from the item's attribute and lengths instead.
            if (!e.format.empty() && e.format != "Init Value" && e.format != "Init Null" &&
                e.format != "Enumeration type") {
                format_->setText(Q(e.format));
            } else {
                const std::string d =
                    DefaultFormatFor(e.attribute, e.length, e.digits, e.decimals, e.is_signed != 0);
                if (!d.empty()) format_->setText(Q(d));
            }
        }
        set_end_behaviour(e.end_action);
        // Only empty fields are filled from the stored rule, so entries already typed survive. An
        // increment that is stored empty becomes 1.
        if (start_->text().isEmpty()) start_->setText(Q(e.start));
        if (end_->text().isEmpty()) end_->setText(Q(e.end));
        if (increment_->text().isEmpty()) increment_->setText(e.increment.empty() ? "1" : Q(e.increment));
    } else if (index == 3) {
        set_end_behaviour(e.end_action);
    }
    UpdateControlStates();
}

void ClLWSetupFormatDlg::OnCustom() { UpdateControlStates(); }

// The path and the shown name have to change together, because Apply stores both. The update at
// the end makes Browse available, as the field is no longer empty.
void ClLWSetupFormatDlg::SetEnumerationFile(const std::string& path) {
    enum_path_ = path;
    file_->setText(plat::path_to_qstring(plat::path::file_name(path)));
    UpdateControlStates();
}

void ClLWSetupFormatDlg::OnSelectFile() {
    plat::FileDialogRequest request;
    request.title = "Specifying Enumeration Files";
    request.filter = "All files (*.*)|*.*|Data files (*.dat)|*.dat||";
    request.folder = context_.header.text(ctl::kWorkFolder, ctl::kPathSize);
    // When no file is chosen, the file set before stays in place.
    if (const auto chosen = plat::choose_file(this, request)) SetEnumerationFile(*chosen);
}

void ClLWSetupFormatDlg::OnBrowse() {
    const int kind = context_.system_kind;
    const std::string detail = "\n" + plat::shown_path(enum_path_);
    // Each check runs only if the one before it returned 0, so the message is about the first that
    // failed. The folder is checked as well as the file.
    int rc = context_.CheckFileExists(enum_path_);
    if (rc == 0) rc = context_.CheckFileAccess(enum_path_, true);
    if (rc == 0) rc = context_.CheckFileAccess(std::string(plat::path::folder(enum_path_)), false);
    if (rc == 0) rc = context_.CheckFileNotLocked(enum_path_);
    if (rc == 0) rc = context_.CheckFileWritable(enum_path_);
    if (rc < 0) {
        ShowCodeMessage(this, kind, rc, kWarning, detail, 0);
        return;
    }
    // Zero means that the viewer was started; any other number is shown to the user along with the
    // call.
    if (const std::uint32_t error = plat::show_file("notepad", enum_path_); error != 0) {
        plat::message_box(this,
                          "Call : notepad \"" + plat::shown_path(enum_path_) +
                              "\"\nError : " + std::to_string(error),
                          "Setup Format", plat::kMbOk);
    }
}

void ClLWSetupFormatDlg::OnExample() {
    if (type_->currentIndex() != 1) return;
    ClLWFormatExampleDlg dlg(this, context_);
    dlg.format = Narrow(format_->text());
    // An empty text coming back does not wipe the format already in the field.
    if (dlg.DoModal() == 1 && !dlg.format.empty()) format_->setText(Q(dlg.format));
}

// The parent deletes the rule of its current row, so all that remains here is to show the item
// again and bring this window back to the front.
void ClLWSetupFormatDlg::OnDelete() {
    parent_->OnDelete();
    ShowCurrentItem();
    activateWindow();
}

// The entries are compared with the stored item, so that Step and OnCancel ask only when something
// would be lost.
bool ClLWSetupFormatDlg::IsChanged() {
    const ClLWCol& e = item();
    const int type = type_->currentIndex();
    if (type == 2) {
        const int found = reference_->findText(reference_->currentText(), Qt::MatchExactly | Qt::MatchCaseSensitive);
        // A name that matches no item counts as a change. If the user then wants it applied, Apply
        // reports the bad name.
        if (found < 0) return true;
        const ClLWCol& r = *context_.items[static_cast<std::size_t>(found)];
        // A reference is judged by the rule of the item it names. If this item has a format rule
        // and the other one has the same format, values and end behaviour, nothing counts as
        // changed.
        switch (e.gen_type) {
            case 0: return true;
            case 1: return r.gen_type != 1;
            case 2:
                return !(r.gen_type == 2 && r.format == e.format && r.custom == e.custom && r.start == e.start &&
                         r.end == e.end && r.increment == e.increment && r.end_action == e.end_action);
            case 4: return !(r.gen_type == 4 && r.enum_name == e.enum_name && r.end_action == e.end_action);
            default: return false;
        }
    }
    switch (e.gen_type) {
        // Without a stored rule any chosen type is a change, while a blank type list, index -1, is
        // not.
        case 0: return type >= 0;
        case 1: return type != 0;
        case 2:
            // The type has to match as well as the entries. The check box is turned into 1 or 0 so
            // that it can be compared with the stored number.
            return !(type == 1 && Narrow(format_->text()) == e.format && (custom_->isChecked() ? 1 : 0) == e.custom &&
                     Narrow(start_->text()) == e.start && Narrow(end_->text()) == e.end &&
                     Narrow(increment_->text()) == e.increment && end_behaviour() == e.end_action);
        case 4:
            return !(type == 3 && plat::path_from_qstring(file_->text()) == e.enum_name &&
                     end_behaviour() == e.end_action);
        default: return false;
    }
}

// The result is 0 when the entries were taken over and -1 after a message has been shown. With no
// type chosen none of the branches runs, the row is just refreshed, and the result is still 0.
int ClLWSetupFormatDlg::Apply() {
    const int row = parent_->current_row();
    ClLWCol& e = item();
    const int kind = context_.system_kind;
    // The context calls that set, refer or reset take no item, so the column has to be current
    // before any branch runs.
    context_.SetCurrentColumn(row);
    const int type = type_->currentIndex();
    // Showing the message and returning -1 in one call lets each branch leave with a single
    // return.
    auto fail = [&](int code, const std::string& detail = "", std::int64_t value = 0) {
        ShowCodeMessage(this, kind, code, kWarning, detail, value);
        return -1;
    };
    if (type == 0) {
        if (int rc = context_.SetInitialValue(true); rc < 0) return fail(rc);
    } else if (type == 1) {
        const std::string format = Narrow(format_->text()), start = Narrow(start_->text()),
                          end = Narrow(end_->text()), increment = Narrow(increment_->text());
        int variable = 0;
        // The messages are already shown, so -1 is returned directly and not through fail. Passing
        // false lets the digits of attribute 4 decide its limits.
        if (CheckFormatEntries(this, context_, e, format, start, end, increment, false, kWarning,
                               &variable) < 0)
            return -1;
        // Binary items: a start or end they cannot hold is refused before
        // anything is stored.
        if ((e.attribute == 23 || e.attribute == 24) && variable > 0) {
            if (out_of_range(e.attribute, start)) return fail(-49);
            if (out_of_range(e.attribute, end)) return fail(-50);
        }
        const int rc = context_.SetFormat(format, start, end, increment, end_behaviour() == 0,
                                          custom_->isChecked() ? 1 : 0);
        if (rc < 0) return fail(rc, FormatHint(rc));
        // A format of fixed parts alone counts through nothing, so the values are emptied to match
        // the rule just set.
        if (context_.GetVariablePartCount() == 0) {
            start_->clear();
            end_->clear();
            increment_->clear();
        }
    } else if (type == 2) {
        const QString text = reference_->currentText();
        // The row found is also the item index, which SetReference takes. An empty name and an
        // unknown one get different codes.
        const int found = reference_->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (found < 0) return fail(text.isEmpty() ? -34 : -74);
        if (int rc = context_.SetReference(found); rc < 0) return fail(rc);
    } else if (type == 3) {
        if (enum_path_.empty()) return fail(-138);
        // An item that had no rule is reset before its column is looked up, and the parent's
        // delete takes that away again if the file is refused. An item with a rule is reset only
        // after the file has passed, so a refused file leaves the old rule in place.
        const bool had_rule = e.gen_type != 0;
        if (!had_rule && context_.ResetInitialValue() < 0) return fail(-36);
        const ClFmtColInf* c = context_.fmt.GetColumn(e.number);
        int line = 0;
        // Without a column entry the file is not checked at all, and the code is set to -36.
        const int rc = c ? context_.CheckEnumerationFile(enum_path_, c->record, false, line, false) : -36;
        if (rc < 0) {
            // The line number set by the check goes into the message together with the item's name
            // and description.
            fail(rc, "\n" + e.name + " : " + e.description, line);
            if (!had_rule) parent_->OnDelete();
            return -1;
        }
        if (had_rule) context_.ResetInitialValue();
        e.format = "Enumeration type";
        e.enum_name = plat::path_from_qstring(file_->text());
        e.enum_path = enum_path_;
        e.gen_type = 4;
        // With neither button marked end_behaviour gives -1, which is stored as 0.
        e.end_action = std::max(end_behaviour(), 0);
        // The column is looked up again because the item may have been reset since c was fetched.
        // Its record gets the same path, type and end behaviour as the item, and the two must stay
        // in step.
        if (ClFmtColInf* col = context_.fmt.GetColumn(e.number)) {
            col->record.set_text(col::kEnumPath, 268, enum_path_);
            col->record.set_i32(col::kGenType, 4);
            col->record.set_i32(col::kEndAction, e.end_action);
        }
    }
    parent_->RefreshRow(row);
    parent_->SelectRow(row);
    return 0;
}

void ClLWSetupFormatDlg::Step(int direction) {
    // The step is given up only when the user asks to apply and Apply fails, so that the entries
    // can be corrected. With another answer they are dropped.
    if (IsChanged() && ShowCodeMessage(this, context_.system_kind, -105, kQuestion, "", 0) == 6 && Apply() != 0)
        return;
    const int last = static_cast<int>(context_.items.size()) - 1;
    // The row stops at both ends and does not wrap: with 5 items, a step of 1 from row 4 stays at
    // 4. The list cannot be empty here, as Initialize refuses that.
    const int row = std::clamp(parent_->current_row() + direction, 0, last);
    // The parent's selection must move first, since ShowCurrentItem reads the item through the
    // parent's current row.
    parent_->SelectRow(row);
    ShowCurrentItem();
}

void ClLWSetupFormatDlg::OnOK() {
    // OK applies without asking, even when nothing was changed, and a failure keeps the dialog
    // open.
    if (Apply() == 0) accept();
}

void ClLWSetupFormatDlg::OnCancel() {
    // The question is the same as in Step. If the user chooses to apply and that fails, the dialog
    // stays open and the entries are kept.
    if (IsChanged() && ShowCodeMessage(this, context_.system_kind, -105, kQuestion, "", 0) == 6 && Apply() != 0)
        return;
    QDialog::reject();
}

}  // namespace testfill
