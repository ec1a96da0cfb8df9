// The Data Generation dialog (8012).
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <climits>

#include "controls.h"
#include "platform/codepage.h"
#include "platform/files.h"
#include "platform/message.h"
#include "testfill/dialogs.h"
#include "testfill/helpers.h"
#include "testfill/listctrl.h"

namespace testfill {

using ui::Narrow;
using ui::Q;
using ui::WithId;

// Shows the columns of the context with their generation rules, edits their repetition settings
// and saves the rules on OK. Initialize fills the context from the control and format files and
// adds one list row per item, so a row number is also the index into context.items. Selecting a
// row runs OnSelect, which sets current_ and the repeat controls; the button handlers then work on
// current_. Repeat settings are held twice, in the ClLWCol and in the format column's record, and
// must change together. OnOK checks the columns, saves, and in call mode 1 starts the generator.
std::string WithThousands(std::int64_t value) {
    std::string digits = std::to_string(value);
    const std::size_t n = digits.size();
    // n stays the length before any insertion, which works because the commas go in from the
    // right: 1234567 gets one at 4, then one at 1, and becomes 1,234,567.
    for (std::size_t k = 1; 3 * k < n; ++k) digits.insert(n - 3 * k, ",");
    return digits;
}

// Builds the widgets and connections but reads no data; Initialize has to run before the list
// shows anything. The widgets have Qt parents, which delete them with the dialog.
ClLWDataGenDlg::ClLWDataGenDlg(QWidget* parent) : QDialog(parent) {
    plat::install_text_input_guard();
    setObjectName("8012");
    setWindowTitle("Data Generation");
    auto* info = WithId(new QGroupBox("Auto-&Generation Information", this), 1017);
    list_ = WithId(new ClLWListCtrl(info), 1029);
    list_->setMinimumSize(820, 220);  // names of 16 letters and more show whole
    list_->always_show_selection = true;
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    setup_ = WithId(new QPushButton("&Setup", info), 1420);
    delete_ = WithId(new QPushButton("&Delete", info), 1421);
    auto* info_layout = new QVBoxLayout(info);
    info_layout->addWidget(list_);
    auto* info_buttons = new QHBoxLayout;
    info_buttons->addStretch();
    info_buttons->addWidget(setup_);
    info_buttons->addWidget(delete_);
    info_layout->addLayout(info_buttons);

    repeat_group_ = WithId(new QGroupBox("Repetition generation information", this), 1506);
    repeats_ = WithId(new QCheckBox("&Repeats", repeat_group_), 1018);
    level_label_ = WithId(new QLabel("&Level:", repeat_group_), 1507);
    level_ = WithId(new QLineEdit(repeat_group_), 1008);
    // The arrows stop at 32767 although the field takes values up to INT_MAX, so an arrow pressed
    // on 40000 brings it down to 32767.
    level_spin_ = WithId(new SpinButtons(repeat_group_, level_, 0, 32767), 1009);
    count_label_ = WithId(new QLabel("&Number of repetitions:", repeat_group_), 1508);
    count_ = WithId(new QLineEdit(repeat_group_), 1010);
    count_spin_ = WithId(new SpinButtons(repeat_group_, count_, 0, 32767), 1011);
    update_ = WithId(new QPushButton("&Update", repeat_group_), 1026);
    for (QLineEdit* e : {level_, count_}) {
        e->setMaxLength(30);
        // The validator lets unfinished input such as an empty field stand, so ReadRepeatValue
        // checks the text again before it is used.
        e->setValidator(new QIntValidator(0, INT_MAX, e));
        e->setFixedWidth(80);
    }
    level_label_->setBuddy(level_);
    count_label_->setBuddy(count_);
    auto* repeat_layout = new QHBoxLayout(repeat_group_);
    repeat_layout->addWidget(repeats_);
    repeat_layout->addSpacing(12);
    repeat_layout->addWidget(level_label_);
    repeat_layout->addWidget(level_);
    repeat_layout->addWidget(level_spin_);
    repeat_layout->addSpacing(12);
    repeat_layout->addWidget(count_label_);
    repeat_layout->addWidget(count_);
    repeat_layout->addWidget(count_spin_);
    repeat_layout->addStretch();
    repeat_layout->addWidget(update_);

    // Output information: created hidden and disabled, kept up to date.
    auto* output = WithId(new QGroupBox(QString::fromUtf8("出力情報"), this), 1502);
    quotation_label_ = WithId(new QLabel(QString::fromUtf8("引用符の指定(&Z):"), output), 1427);
    quotation_ = WithId(new QComboBox(output), 1428);
    // The order matters: index 1 is the quotation mark, and both Initialize and OnOK translate
    // between this index and the 0 or 1 kept in the format file.
    quotation_->addItems({QString::fromUtf8("なし"), "\"\""});
    count_only_box_ = WithId(
        new QCheckBox(QString::fromUtf8("繰り返し指定書式のみのﾚｺｰﾄﾞ件数を計算して表示する(&C)"),
                      output),
        1039);
    auto* count_label = WithId(new QLabel(QString::fromUtf8("生成ﾚｺｰﾄﾞ件数:"), output), 1503);
    record_count_ = WithId(new QLineEdit(output), 1019);
    auto* size_label = WithId(new QLabel(QString::fromUtf8("生成ﾌｧｲﾙの予測ｻｲｽﾞ:"), output), 1504);
    file_size_ = WithId(new QLineEdit(output), 1020);
    record_count_->setReadOnly(true);
    file_size_->setReadOnly(true);
    auto* output_layout = new QGridLayout(output);
    output_layout->addWidget(quotation_label_, 0, 0);
    output_layout->addWidget(quotation_, 0, 1);
    output_layout->addWidget(count_only_box_, 1, 0, 1, 2);
    output_layout->addWidget(count_label, 2, 0);
    output_layout->addWidget(record_count_, 2, 1);
    output_layout->addWidget(size_label, 3, 0);
    output_layout->addWidget(file_size_, 3, 1);
    output->setVisible(false);
    output->setEnabled(false);

    QPushButton *ok, *cancel;
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(info, 1);
    layout->addWidget(repeat_group_);
    layout->addWidget(output);
    layout->addLayout(ui::OkCancelHelp(this, &ok, &cancel));

    list_->kept_row = &current_;
    // The item is null when the list loses its current row, as can happen on clear(); current_
    // then keeps its value.
    connect(list_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (item) OnSelect(list_->indexOfTopLevelItem(item));
    });
    connect(setup_, &QPushButton::clicked, this, [this] { OnSetup(); });
    connect(delete_, &QPushButton::clicked, this, [this] { OnDelete(); });
    // clicked, unlike toggled, is not emitted by setChecked, so SetRepeatControls can set the box
    // without running OnRepeats and changing the column.
    connect(repeats_, &QCheckBox::clicked, this, [this] { OnRepeats(); });
    connect(update_, &QPushButton::clicked, this, [this] { OnUpdate(); });
    connect(count_only_box_, &QCheckBox::clicked, this, [this](bool on) {
        count_only_ = on ? 1 : 0;
        UpdateRecordCount();
    });
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(cancel, &QPushButton::clicked, this, [this] { OnCancel(); });
    SetRepeatControls(false, false, false);
    ShowRepeatValues(0, 0);
}

// Changes the two fields alone. The column's stored level and count stay as they are, so callers
// pass 0, 0 for a row without a repetition.
void ClLWDataGenDlg::ShowRepeatValues(int level, int count) {
    level_->setText(QString::number(level));
    count_->setText(QString::number(count));
}

// fields has an effect only together with group, because a disabled group box disables its
// children. A row that may be repeated but is not yet has (true, false, false): the check box can
// be used, the level and count cannot.
void ClLWDataGenDlg::SetRepeatControls(bool group, bool fields, bool check) {
    repeat_group_->setEnabled(group);
    repeats_->setEnabled(group);
    repeats_->setChecked(check);
    for (QWidget* w : std::initializer_list<QWidget*>{level_label_, level_, level_spin_,
                                                      count_label_, count_, count_spin_, update_})
        w->setEnabled(fields);
}

// Loads the context, gives a new rule set its defaults, and fills the list and controls. False
// means the dialog should not be shown; apart from the mismatch case, a message has been shown by
// then.
bool ClLWDataGenDlg::Initialize() {
    ui::WaitCursor wait;
    current_ = -1;
    int rc = context.ReadControlFile();
    const int kind = context.system_kind;
    if (rc < 0) {
        ShowCodeMessage(parentWidget(), kind, rc, kWarning, "", 0);
        return false;
    }
    // Unlike the negative results around it, -75 is a notice: the names are listed and loading
    // goes on.
    if (context.invalid_code == -75)
        ShowCodeMessage(
            parentWidget(), kind, -75, kWarning,
            context.invalid_names.substr(0, plat::fit_length(context.invalid_names, 256)), 0);
    context.mismatch = 0;
    rc = context.MergeFormatFile();
    if (rc < 0) {
        ShowCodeMessage(parentWidget(), kind, rc, kWarning, "", 0);
        return false;
    }
    if (context.mismatch) return false;
    // Defaults are built only when the merge gave 0. With nothing held in fmt, default formats are
    // tried for the items; otherwise initial values are set, but just for a kind other than 1 with
    // kInitNull equal to 1.
    if (rc == 0) {
        if (!context.fmt.holding()) {
            bool any = false;
            for (int i = 0; i < static_cast<int>(context.items.size()); ++i) {
                // The column has to be made current first, since MakeDefaultFormat and SetFormat
                // take no column number. The defaults one call leaves in the context are the
                // arguments of the next.
                context.SetCurrentColumn(i);
                // A column for which no default can be made is passed over and the loop goes on,
                // so one such column does not stop the dialog.
                if (context.MakeDefaultFormat() != 0) continue;
                if (context.SetFormat(context.default_format, context.default_start,
                                      context.default_end, context.default_increment, false,
                                      1) >= 0)
                    any = true;
            }
            delete_->setEnabled(any);
        } else if (kind == 1 || context.header.i32(ctl::kInitNull) != 1) {
            delete_->setEnabled(false);
        } else {
            for (int i = 0; i < static_cast<int>(context.items.size()); ++i) {
                context.SetCurrentColumn(i);
                // Here, in contrast to the default formats above, the first failure ends the
                // loading.
                if (int code = context.SetInitialValue(false); code < 0) {
                    ShowCodeMessage(parentWidget(), kind, code, kWarning, "", 0);
                    return false;
                }
            }
        }
    }
    if (LWListCtrlColumnInit(kind) == 0) {
        ShowCodeMessage(parentWidget(), kind, -101, kWarning, "", 0);
        return false;
    }
    list_->clear();
    // The row is added empty and then filled by RefreshRow, which finds it by index. The rows must
    // stay in the order of context.items, because the handlers use one number for both.
    for (std::size_t i = 0; i < context.items.size(); ++i) {
        new QTreeWidgetItem(list_);
        RefreshRow(static_cast<int>(i));
    }
    if (!context.items.empty()) SelectRow(0);
    list_->setFocus();
    // With option 1 the choice is fixed at index 0, so OnOK passes 0 to Save.
    if (quotation_option == 1) {
        quotation_->setCurrentIndex(0);
        quotation_->setEnabled(false);
        quotation_label_->setEnabled(false);
    } else {
        quotation_->setCurrentIndex(context.fmt.quotation() == 1 ? 1 : 0);
    }
    // The highest level in use is the base of the level that OnRepeats proposes.
    highest_level_ = 0;
    for (const auto& e : context.items)
        if (e->repeat) highest_level_ = std::max(highest_level_, e->repeat_level);
    UpdateRecordCount();
    return true;
}

// Sets the headings and column widths; 0 makes Initialize report -101. The headings, the units and
// the texts in RefreshRow are three lists of eight in the same order and have to be changed
// together.
int ClLWDataGenDlg::LWListCtrlColumnInit(int system_kind) {
    const QStringList headings = {system_kind == 1 ? "Item" : "Column",
                                  "Desc",
                                  "Format",
                                  "Start Value",
                                  "End Value",
                                  "Increment Value",
                                  "Level",
                                  "Repeat Value"};
    list_->setHeaderLabels(headings);
    if (list_->columnCount() != headings.size()) return 0;
    const int units[] = {3, 3, 3, 3, 3, 2, 2, 2};
    // One unit is a 21st of the list; a column is made wide enough for its
    // heading to show whole.
    const int unit = (list_->minimumWidth() - 24) / 21;
    const QFontMetrics metrics(list_->header()->font());
    int total = 24;
    for (int c = 0; c < 8; ++c) {
        const int width = std::max(unit * units[c], metrics.horizontalAdvance(headings[c]) + 16);
        list_->setColumnWidth(c, width);
        total += width;
    }
    // The list's minimum width becomes the sum of the columns, so headings that need more room
    // widen the list and are not squeezed. A second call would start from this new width.
    list_->setMinimumWidth(total);
    return 1;
}

// Copies one item into its list row; a row number outside the list or the items is ignored. Level
// and repeat value stay blank for a column without repetition, where a 0 could be taken for a
// setting.
void ClLWDataGenDlg::RefreshRow(int row) {
    QTreeWidgetItem* item = list_->topLevelItem(row);
    if (!item || row < 0 || row >= static_cast<int>(context.items.size())) return;
    const ClLWCol& e = *context.items[static_cast<std::size_t>(row)];
    const std::string texts[8] = {e.name,
                                  e.description,
                                  e.format,
                                  e.start,
                                  e.end,
                                  e.increment,
                                  e.repeat ? std::to_string(e.repeat_level) : "",
                                  e.repeat ? std::to_string(e.repeat_count) : ""};
    for (int c = 0; c < 8; ++c) item->setText(c, Q(texts[c]));
}

void ClLWDataGenDlg::SelectRow(int row) {
    QTreeWidgetItem* item = list_->topLevelItem(row);
    if (!item) return;
    list_->setCurrentItem(item);
    item->setSelected(true);
    list_->scrollToItem(item);
    // After a real change of row the signal has already set current_, so OnSelect runs twice; it
    // sets the same state both times.
    if (row == current_) OnSelect(row);  // no change signal: refresh the controls all the same
}

// Sets Delete and the repeat controls from the column's gen_type. Type 0 leaves everything off,
// and type 1 allows Delete but no repetition, as the generator writes just an empty field for it.
void ClLWDataGenDlg::OnSelect(int row) {
    if (row < 0 || row >= static_cast<int>(context.items.size())) return;
    current_ = row;
    const ClLWCol& e = *context.items[static_cast<std::size_t>(row)];
    switch (e.gen_type) {
        case 0:
            SetRepeatControls(false, false, false);
            delete_->setEnabled(false);
            ShowRepeatValues(0, 0);
            return;
        case 1:
            delete_->setEnabled(true);
            SetRepeatControls(false, false, false);
            ShowRepeatValues(0, 0);
            return;
        default:
            break;
    }
    delete_->setEnabled(true);
    const ClFmtColInf* c = context.fmt.GetColumn(e.number);
    // A lone fixed part writes the same text in every record and so has no end to reach. The
    // generator would not see its cycle complete, hence no repetition is offered.
    const bool fixed_only =
        c && c->items.size() == 1 && c->items[0]->record.i32(item::kKind) == item::kFixedPart;
    if (fixed_only) {
        SetRepeatControls(false, false, false);
        ShowRepeatValues(0, 0);
    } else if (e.repeat) {
        SetRepeatControls(true, true, true);
        ShowRepeatValues(e.repeat_level, e.repeat_count);
    } else {
        SetRepeatControls(true, false, false);
        ShowRepeatValues(0, 0);
    }
}

void ClLWDataGenDlg::OnSetup() {
    if (current_ < 0) return;
    ClLWSetupFormatDlg dlg(this);
    dlg.DoModal();
    // The setup may have changed the column's gen_type or parts, so the controls are worked out
    // again from the column.
    OnSelect(current_);
    if (!level_->isEnabled()) {
        ShowRepeatValues(0, 0);
        repeats_->setChecked(false);
    }
    UpdateRecordCount();
    list_->setFocus();
}

// Clears both copies of the repeat settings. The list shows the ClLWCol while the generator reads
// the record, so clearing one alone would leave a repetition that is shown but not generated, or
// the reverse.
void ClLWDataGenDlg::ClearRepeat(ClLWCol& e) {
    e.repeat = e.repeat_level = e.repeat_count = 0;
    if (ClFmtColInf* c = context.fmt.GetColumn(e.number)) {
        c->record.set_i32(col::kRepeat, 0);
        c->record.set_i32(col::kRepeatLevel, 0);
        c->record.set_i32(col::kRepeatCount, 0);
    }
}

void ClLWDataGenDlg::OnDelete() {
    if (current_ < 0) return;
    ClLWCol& e = *context.items[static_cast<std::size_t>(current_)];
    context.SetCurrentColumn(current_);
    list_->setFocus();
    if (context.DeleteFormat() >= 0) RefreshRow(current_);
    // The repetition is cleared even when DeleteFormat fails, and the row is drawn a second time
    // to show it.
    ClearRepeat(e);
    RefreshRow(current_);
    SelectRow(current_);
    // Whatever the deletion gave, the repeat controls and Delete stay off
    // until a row is chosen again.
    SetRepeatControls(false, false, false);
    delete_->setEnabled(false);
    ShowRepeatValues(0, 0);
    UpdateRecordCount();
    list_->setFocus();
}

// Checking the box just proposes values, and the column is unchanged until Update is pressed.
// Unchecking clears the stored repetition at once.
void ClLWDataGenDlg::OnRepeats() {
    if (current_ < 0) return;
    if (repeats_->isChecked()) {
        SetRepeatControls(true, true, true);
        // The proposal is one above the highest level: 1 when there is none, 4 after 3. At INT_MAX
        // it starts again from 1, since the sum would not pass ReadRepeatValue.
        const int base = highest_level_ == INT_MAX ? 0 : highest_level_;
        level_->setText(QString::number(static_cast<long long>(base) + 1));
        count_->setText("1");
    } else {
        SetRepeatControls(true, false, false);
        ClearRepeat(*context.items[static_cast<std::size_t>(current_)]);
        ShowRepeatValues(0, 0);
        RefreshRow(current_);
        UpdateRecordCount();
    }
    list_->setFocus();
}

// Reads a number from 0 to INT_MAX; on failure it shows the reason, selects the text and leaves
// *value alone. Empty text, or a number too long for 64 bits, gets the first message, 2147483648
// the second. Zero passes here and is refused by OnUpdate.
bool ClLWDataGenDlg::ReadRepeatValue(QLineEdit* edit, int* value) {
    bool ok = false;
    const qulonglong v = edit->text().trimmed().toULongLong(&ok);
    std::string text;
    if (!ok)
        text = "Please enter an integer.";
    else if (v > static_cast<qulonglong>(INT_MAX))
        text = "Please enter an integer between 0 and " + std::to_string(INT_MAX) + ".";
    if (!text.empty()) {
        plat::message_box(this, text, "Data Generation", plat::kMbOk | plat::kMbIconExclamation);
        edit->setFocus();
        edit->selectAll();
        return false;
    }
    *value = static_cast<int>(v);
    return true;
}

// Stores the level and count typed for the current row, in both copies. Both must be at least 1.
// Rules that concern several columns, such as the need for a level 1, wait until OnOK because the
// user may still be changing the others.
void ClLWDataGenDlg::OnUpdate() {
    if (current_ < 0) return;
    int level = 0, count = 0;
    if (!ReadRepeatValue(level_, &level) || !ReadRepeatValue(count_, &count)) return;
    if (!repeats_->isChecked()) return;
    if (level == 0) {
        ShowCodeMessage(this, context.system_kind, -102, kWarning, "", 0);
        return;
    }
    if (count == 0) {
        ShowCodeMessage(this, context.system_kind, -103, kWarning, "", 0);
        return;
    }
    ClLWCol& e = *context.items[static_cast<std::size_t>(current_)];
    e.repeat = 1;
    e.repeat_level = level;
    e.repeat_count = count;
    if (ClFmtColInf* c = context.fmt.GetColumn(e.number)) {
        c->record.set_i32(col::kRepeat, 1);
        c->record.set_i32(col::kRepeatLevel, level);
        c->record.set_i32(col::kRepeatCount, count);
    }
    RefreshRow(current_);
    highest_level_ = std::max(highest_level_, level);
    UpdateRecordCount();
    list_->setFocus();
}

void ClLWDataGenDlg::UpdateRecordCount() {
    std::int64_t count = 0, size = 0;
    context.result = context.PredictRecordCount(count, size, count_only_ != 0);
    record_count_->setText(Q(WithThousands(count)));
    // A size of -1 means the prediction went over size_limit, so a sentence takes the place of the
    // number.
    if (size == -1)
        file_size_->setText(Q(std::to_string(context.size_limit) + " bytes are exceeded."));
    else
        file_size_->setText(Q(WithThousands(size)));
}

// Runs the checks first and saves only when they have passed; a failed check shows its message and
// leaves the dialog open for correction.
void ClLWDataGenDlg::OnOK() {
    const int kind = context.system_kind;
    context.result = 0;
    std::string no_rule_names;
    int repeat_columns = 0;
    bool level_one = false;
    for (int i = 0; i < static_cast<int>(context.items.size()); ++i) {
        const ClLWCol& e = *context.items[static_cast<std::size_t>(i)];
        const std::string detail = "\n" + e.name + " : " + e.description;
        if (e.repeat) {
            if (context.CheckRepeatLevel(e.repeat_level, i) == -104) {
                ShowCodeMessage(this, kind, -104, kWarning, detail, 0);
                return;
            }
            ++repeat_columns;
            level_one = level_one || e.repeat_level == 1;
        }
        if (no_rule_names.empty() && e.null_allowed == 0 && e.format.empty() &&
            no_rule_names.size() + e.name.size() < 128)
            no_rule_names = e.name + " ";
        // Every enumeration column is checked, wherever it stands.
        if (e.gen_type == 4) {
            const ClFmtColInf* c = context.fmt.GetColumn(e.number);
            int line = 0;
            // An enumeration column without a format column gets -36 and so takes the same path as
            // a failed check of its file.
            const int rc =
                c ? context.CheckEnumerationFile(e.enum_path, c->record, false, line, false) : -36;
            if (rc < 0) {
                ShowCodeMessage(this, kind, rc, kWarning, detail, line);
                return;
            }
        }
    }
    // Repeating columns need one at level 1: levels 2 and 3 alone give -108.
    if (repeat_columns > 0 && !level_one) {
        ShowCodeMessage(this, kind, -108, kWarning, "", 0);
        return;
    }
    // A limit of 0 means that the number of repeating columns is not limited.
    if (context.repeat_level_limit != 0 && repeat_columns > context.repeat_level_limit) {
        ShowCodeMessage(this, kind, -109, kWarning, "", context.repeat_level_limit);
        return;
    }
    if (!no_rule_names.empty() &&
        ShowCodeMessage(this, kind, -66, kQuestion, no_rule_names, 0) != 6)
        return;
    std::int64_t count = 0, size = 0;
    context.PredictRecordCount(count, size, true);
    // This has to precede Save, because the generator takes the count from the stored level to
    // decide whether it builds a repeat list.
    if (ClFmtLvlInf* lvl = context.fmt.GetCurrentLevel()) lvl->set_repeat_columns(repeat_columns);

    // Result 0 accepts, -44 asks about deleting the file and accepts whatever the answer, and -6
    // closes without a message. Other codes are shown and close the dialog, except -27, which
    // leaves it open.
    const int rc = context.fmt.Save(quotation_->currentIndex() == 1 ? 1 : 0);
    if (rc == 0) {
        if (context.call_mode == 1) {
            if (int code = GenerateSavedRules(context, generator, this); code != 0) {
                ShowCodeMessage(this, kind, code, kPlain, "", 0);
                QDialog::reject();
                return;
            }
        }
        accept();
    } else if (rc == -44) {
        if (ShowCodeMessage(this, kind, -44, kQuestion, "", 0) == 6) context.fmt.DeleteFile();
        accept();
    } else if (rc == -6) {
        QDialog::reject();
    } else {
        ShowCodeMessage(this, kind, rc, kPlain, "", 0);
        if (rc != -27) QDialog::reject();
    }
}

// The generator has its own context and receives the settings through the control file, so the
// file must be written before Generate runs. It is removed whether or not the generation
// succeeded.
int GenerateSavedRules(ClColMain& ctx, ClGenerateDataFile& gen, QWidget* owner) {
    if (int rc = ctx.WriteResultControlFile(); rc < 0) return rc;
    gen.context.control_path = ctx.control_path;
    gen.owner = owner;
    const int rc = gen.Generate();
    plat::delete_file(ctx.control_path);
    return rc;
}

// Closes without saving. The result is set back to 0 because UpdateRecordCount leaves the
// prediction's result there.
void ClLWDataGenDlg::OnCancel() {
    context.result = 0;
    list_->setFocus();
    QDialog::reject();
}

}  // namespace testfill
