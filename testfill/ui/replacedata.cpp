// The Item value update by Generation dialog (8002).
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>

#include "controls.h"
#include "platform/files.h"
#include "platform/qt_text.h"
#include "testfill/dialogs.h"
#include "testfill/examples.h"
#include "testfill/helpers.h"

namespace testfill {

using ui::Narrow;
using ui::Q;
using ui::WithId;

namespace {

// A drop-down list that tells before it opens.
class OpeningCombo : public QComboBox {
  public:
    // The callback is kept by the combo and run from showPopup, so whatever it captures must live
    // as long as the combo does.
    OpeningCombo(QWidget* parent, std::function<void()> on_open) : QComboBox(parent), on_open_(std::move(on_open)) {}
    // The callback runs before the list opens and returns nothing, so it can show a message but
    // cannot hold the list back.
    void showPopup() override {
        on_open_();
        QComboBox::showPopup();
    }

  private:
    std::function<void()> on_open_;
};

}  // namespace

// The constructor builds the controls and connects them. Wording that depends on the system kind,
// the example list and the enabled states come from Initialize, which first reads the control
// file. Widgets belong to their Qt parents, so nothing is deleted by hand.
ClLWReplaceDataDlg::ClLWReplaceDataDlg(QWidget* parent) : QDialog(parent) {
    plat::install_text_input_guard();
    setObjectName("8002");
    setWindowTitle("Item value update by Generation");
    auto* top = WithId(new QGroupBox("Auto-Generation Information", this), 1405);
    name_label_ = WithId(new QLabel(top), 1427);
    name_ = WithId(new QLineEdit(top), 1430);
    name_label_->setBuddy(name_);
    auto* browse = WithId(new QPushButton("B&rowse...", top), 1431);
    auto* attribute_label = WithId(new QLabel("Attribute :", top), 1236);
    attribute_ = WithId(new QLabel(top), 1428);
    auto* top_grid = new QGridLayout(top);
    top_grid->addWidget(name_label_, 0, 0);
    top_grid->addWidget(name_, 0, 1);
    top_grid->addWidget(browse, 0, 2);
    top_grid->addWidget(attribute_label, 1, 0);
    top_grid->addWidget(attribute_, 1, 1, 1, 2);

    auto* info = WithId(new QGroupBox("Format Information", this), 1412);
    auto* type_label = WithId(new QLabel("&Type :", info), 1424);
    // CheckName's result is dropped here: an empty or unknown name brings up its message and the
    // list opens all the same. OnTypeChanged and OnOK therefore check the name again before they
    // use an item.
    type_ = WithId(new OpeningCombo(info, [this] { CheckName(); }), 1422);
    type_label->setBuddy(type_);
    auto* format_group = new QGroupBox("Format", info);
    custom_ = WithId(new QCheckBox("&Custom Format", format_group), 1419);
    format_label_ = WithId(new QLabel("&Format :", format_group), 1418);
    format_ = WithId(new QLineEdit(format_group), 1417);
    format_label_->setBuddy(format_);
    add_ = WithId(new QPushButton("&Add", format_group), 1400);
    delete_ = WithId(new QPushButton("&Delete", format_group), 1401);
    examples_label_ = WithId(new QLabel("F&ormat Example :", format_group), 1414);
    examples_ = WithId(new QListWidget(format_group), 1413);
    examples_label_->setBuddy(examples_);
    examples_->setMinimumHeight(120);
    auto* format_grid = new QGridLayout(format_group);
    format_grid->addWidget(custom_, 0, 0, 1, 4);
    format_grid->addWidget(format_label_, 1, 0);
    format_grid->addWidget(format_, 1, 1);
    format_grid->addWidget(add_, 1, 2);
    format_grid->addWidget(delete_, 1, 3);
    format_grid->addWidget(examples_label_, 2, 0);
    format_grid->addWidget(examples_, 2, 1, 1, 3);
    auto* range = new QGroupBox("Range Specification", info);
    start_label_ = WithId(new QLabel("&Start Value :", range), 1407);
    start_ = WithId(new QLineEdit(range), 1406);
    end_label_ = WithId(new QLabel("&End Value :", range), 1409);
    end_ = WithId(new QLineEdit(range), 1408);
    increment_label_ = WithId(new QLabel("I&ncrement Value :", range), 1411);
    increment_ = WithId(new QLineEdit(range), 1410);
    plat::set_byte_limit(start_, 256);
    plat::set_byte_limit(end_, 256);
    plat::set_byte_limit(increment_, 24);
    start_label_->setBuddy(start_);
    end_label_->setBuddy(end_);
    increment_label_->setBuddy(increment_);
    auto* range_grid = new QGridLayout(range);
    range_grid->addWidget(start_label_, 0, 0);
    range_grid->addWidget(start_, 0, 1);
    range_grid->addWidget(end_label_, 1, 0);
    range_grid->addWidget(end_, 1, 1);
    range_grid->addWidget(increment_label_, 2, 0);
    range_grid->addWidget(increment_, 2, 1);
    auto* end_group = EndBehaviourGroup(info, 1415, &initialize_, &repeat_);
    auto* info_grid = new QGridLayout(info);
    info_grid->addWidget(type_label, 0, 0);
    info_grid->addWidget(type_, 0, 1);
    info_grid->addWidget(format_group, 1, 0, 1, 2);
    info_grid->addWidget(range, 2, 0, 1, 2);
    info_grid->addWidget(end_group, 3, 0, 1, 2);
    info_grid->setColumnStretch(1, 1);

    QPushButton *ok, *cancel;
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(top);
    layout->addWidget(info);
    layout->addLayout(ui::OkCancelHelp(this, &ok, &cancel));

    connect(browse, &QPushButton::clicked, this, [this] { OnBrowse(); });
    // The activated signal comes from a choice by the user and not from setCurrentIndex, so
    // Initialize and OnBrowse can put the type back to 0 without running OnTypeChanged.
    connect(type_, QOverload<int>::of(&QComboBox::activated), this, [this](int i) { OnTypeChanged(i); });
    connect(custom_, &QCheckBox::clicked, this, [this] { OnCustom(); });
    connect(add_, &QPushButton::clicked, this, [this] { OnAdd(); });
    connect(delete_, &QPushButton::clicked, this, [this] { OnDelete(); });
    // A double click copies the example into the format field; it neither adds anything to the
    // list nor closes the dialog.
    connect(examples_, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { format_->setText(item->text()); });
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(cancel, &QPushButton::clicked, this, [this] { reject(); });
}

// Two switches cover the three states in use: false, false for type 0; false, true for a format
// rule whose format text is locked; true, true once a custom format is ticked.
void ClLWReplaceDataDlg::SetFormatControls(bool format, bool values) {
    for (QWidget* w : std::initializer_list<QWidget*>{format_, add_, delete_, examples_, format_label_,
                                                     examples_label_})
        w->setEnabled(format);
    // These two narrow what the loop above has just enabled, so they must follow it. A full list
    // takes no more entries, and the first kBuiltInExamples entries cannot be deleted. The limits
    // hold for the current count, so the method is called again after an add or a delete.
    if (format) {
        add_->setEnabled(examples_->count() < kMaxExamples);
        delete_->setEnabled(examples_->count() > kBuiltInExamples);
    }
    // The custom check box goes with the values and not with the format text, because it has to be
    // reachable while the text is still locked.
    for (QWidget* w : std::initializer_list<QWidget*>{initialize_, repeat_, custom_, start_, end_, increment_,
                                                     start_label_, end_label_, increment_label_})
        w->setEnabled(values);
}

bool ClLWReplaceDataDlg::Initialize() {
    ui::WaitCursor wait;
    // For both indices -1 means no item, and CheckName tests shown_ against that before using it.
    found_ = -1;
    shown_ = -1;
    custom_value_ = 0;
    // A control file that cannot be read ends the dialog with its message.
    if (int rc = context.ReadControlFile(); rc < 0) {
        ShowCodeMessage(parentWidget(), context.system_kind, rc, kPlain, "", 0);
        return false;
    }
    // The flag is cleared before the merge so that the test after it sees nothing left from an
    // earlier run.
    context.mismatch = 0;
    if (int rc = context.MergeFormatFile(); rc < 0) {
        ShowCodeMessage(parentWidget(), context.system_kind, rc, kPlain, "", 0);
        return false;
    }
    // A mismatch ends the dialog without a message from here, unlike the negative codes above.
    if (context.mismatch) return false;
    const int count = static_cast<int>(context.items.size());
    const int position = context.header.i32(ctl::kRecordCount);
    // The header value is used as a position counted from 1. With 3 items, position 3 shows index
    // 2, while 0 or 4 falls back to index 0. With no items nothing is shown and shown_ stays -1.
    if (count > 0) ShowItem(position >= 1 && position <= count ? position - 1 : 0);
    const bool record = context.system_kind == 1;
    type_->clear();
    // The order is fixed: OnTypeChanged and OnOK test index 0 for the default value and index 1
    // for the format.
    type_->addItems({record ? "Setup Default Value" : "Set Null Characters", "Setup Format"});
    type_->setCurrentIndex(0);
    initialize_->setText(record ? "&Initializing" : "&Null");
    name_label_->setText(record ? "Ite&m Name :" : "Colu&mn Name :");
    initialize_->setChecked(true);
    examples_->clear();
    for (const std::string& e : LoadFormatExamples(context)) examples_->addItem(Q(e));
    examples_->setCurrentRow(0);
    SetFormatControls(false, false);
    return true;
}

// The index must be valid, as it is not checked here; both callers bring it into range first.
// Keeping it in shown_ lets CheckName tell items of the same name apart.
void ClLWReplaceDataDlg::ShowItem(int index) {
    const ClLWCol& e = *context.items[static_cast<std::size_t>(index)];
    shown_ = index;
    name_->setText(Q(e.name));
    attribute_->setText(Q(e.description));
}

// The name field can be typed over, so the text decides which item is meant, not the last one
// shown. The result is an index into context.items, or -1 after a message has been shown, so that
// callers simply stop.
int ClLWReplaceDataDlg::CheckName() {
    const std::string name = Narrow(name_->text());
    if (name.empty()) {
        ShowCodeMessage(this, context.system_kind, -42, kPlain, "", 0);
        return -1;
    }
    // Of two items with the same name, the one shown is meant.
    if (shown_ >= 0 && shown_ < static_cast<int>(context.items.size()) &&
        context.items[static_cast<std::size_t>(shown_)]->name == name)
        return found_ = shown_;
    // The match is exact and the first one wins. With items A, B, B and A shown, typing B gives
    // index 1; had the second B been shown, the test above would have given 2.
    for (std::size_t i = 0; i < context.items.size(); ++i)
        if (context.items[i]->name == name) return found_ = static_cast<int>(i);
    ShowCodeMessage(this, context.system_kind, -43, kPlain, "", 0);
    return -1;
}

void ClLWReplaceDataDlg::OnBrowse() {
    ClLWSelectItemDlg dlg(this, context);
    dlg.system_kind = context.system_kind;
    dlg.name = Narrow(name_->text());
    // A result other than 1 leaves the item and all entries as they were.
    if (dlg.DoModal() != 1) return;
    int index = dlg.GetSelectedIndex();
    // An index outside the list falls back to the first item, which keeps ShowItem's precondition.
    if (index < 0 || index >= static_cast<int>(context.items.size())) index = 0;
    ShowItem(index);
    type_->setCurrentIndex(0);
    // OnTypeChanged fills in a default format only when this field is empty, so the text of the
    // previous item has to go, or it would be kept for the new one.
    format_->clear();
    start_->clear();
    end_->clear();
    increment_->setText("1");
    custom_->setChecked(false);
    SetFormatControls(false, false);
    type_->setFocus();
}

void ClLWReplaceDataDlg::OnTypeChanged(int index) {
    type_->setCurrentIndex(index);
    if (index != 1) {
        SetFormatControls(false, false);
        return;
    }
    // The default format depends on the item's attribute and lengths, so an item must be found
    // before the controls are opened.
    const int found = CheckName();
    if (found < 0) return;
    SetFormatControls(false, true);
    // Text already in the field is kept. An empty default means that there is none to offer, and
    // the field then stays empty.
    if (format_->text().isEmpty()) {
        const ClLWCol& e = *context.items[static_cast<std::size_t>(found)];
        const std::string d = DefaultFormatFor(e.attribute, e.length, e.digits, e.decimals, e.is_signed != 0);
        if (!d.empty()) format_->setText(Q(d));
    }
    // The call above locked the format text; a check box that is still ticked opens it again.
    if (custom_->isChecked()) SetFormatControls(true, true);
    if (increment_->text().isEmpty()) increment_->setText("1");
}

// The check box state is kept as 1 or 0 because OnOK hands custom_value_ on to SetFormat.
void ClLWReplaceDataDlg::OnCustom() {
    custom_value_ = custom_->isChecked() ? 1 : 0;
    SetFormatControls(custom_value_ != 0, true);
}

void ClLWReplaceDataDlg::OnAdd() {
    // The add changes the list widget alone. Setting the controls again brings the Add and Delete
    // buttons in line with the new count.
    if (AddFormatExample(this, context, examples_, Narrow(format_->text()), kPlain)) SetFormatControls(true, true);
}

void ClLWReplaceDataDlg::OnDelete() {
    if (DeleteFormatExample(this, context, examples_)) SetFormatControls(true, true);
}

// The steps run in a fixed order: find the item, set its rule, store the examples, save, then
// generate if asked. A failure in the rule, the save or the generation returns early and leaves
// the dialog open.
void ClLWReplaceDataDlg::OnOK() {
    const int kind = context.system_kind;
    const int found = CheckName();
    if (found < 0) return;
    // The rule calls below take no item argument, so the column has to be made current before
    // them.
    context.SetCurrentColumn(found);
    const ClLWCol& e = *context.items[static_cast<std::size_t>(found)];
    if (type_->currentIndex() == 0) {
        if (int rc = context.SetInitialValue(true); rc < 0) {
            ShowCodeMessage(this, kind, rc, kPlain, "", 0);
            return;
        }
    } else if (type_->currentIndex() == 1) {
        const std::string format = Narrow(format_->text()), start = Narrow(start_->text()),
                          end = Narrow(end_->text()), increment = Narrow(increment_->text());
        // The check has already shown its message, so this just returns. Passing true holds
        // attribute 4 to one fixed and one variable part whatever its digits.
        if (CheckFormatEntries(this, context, e, format, start, end, increment, true, kPlain,
                               nullptr) < 0)
            return;
        const int rc = context.SetFormat(format, start, end, increment, initialize_->isChecked(), custom_value_);
        if (rc < 0) {
            ShowCodeMessage(this, kind, rc, kPlain, FormatHint(rc), 0);
            return;
        }
        // Without a variable part there is nothing to count through, so the three values are
        // emptied. This is visible when a later step fails and the dialog stays open.
        if (context.GetVariablePartCount() == 0) {
            start_->clear();
            end_->clear();
            increment_->clear();
        }
    }
    if (examples_->count() > kBuiltInExamples) {
        std::vector<std::string> entries;
        for (int i = 0; i < examples_->count(); ++i) entries.push_back(Narrow(examples_->item(i)->text()));
        StoreFormatExamples(context, entries);
    }
    if (int rc = context.fmt.Save(0); rc != 0) {
        ShowCodeMessage(this, kind, rc, kPlain, "", 0);
        return;
    }
    // Generation starts only after Save has returned 0, and its own failure also keeps the dialog
    // open.
    if (context.call_mode == 1) {
        if (int rc = GenerateSavedRules(context, generator, this); rc != 0) {
            ShowCodeMessage(this, kind, rc, kPlain, "", 0);
            return;
        }
    }
    accept();
}

}  // namespace testfill
