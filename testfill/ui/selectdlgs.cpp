// Select Item (8003) and Select Format Example (8005).
#include <QApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

#include "controls.h"
#include "testfill/dialogs.h"
#include "testfill/examples.h"
#include "testfill/helpers.h"
#include "testfill/listctrl.h"

namespace testfill {

using ui::Narrow;
using ui::Q;
using ui::WithId;

// Both example lists add through this function. It returns true only when the text was appended,
// and otherwise has shown why. The number of entries is not checked here; the dialogs disable
// their Add button at kMaxExamples instead.
bool AddFormatExample(QWidget* owner, const ClColMain& ctx, QListWidget* list, const std::string& text,
                        int error_style) {
    const int kind = ctx.system_kind;
    // The size counts the bytes of the narrowed text, so 255 is the longest that passes.
    // CheckFormatEntries applies the same limit.
    if (text.size() >= 256) {
        ShowCodeMessage(owner, kind, -10, error_style, "", 0);
        return false;
    }
    // A duplicate is reported as information whatever error_style says, and it is looked for
    // before the syntax is checked.
    for (int i = 0; i < list->count(); ++i) {
        if (Narrow(list->item(i)->text()) == text) {
            ShowCodeMessage(owner, kind, -47, kInformation, "", 0);
            return false;
        }
    }
    if (int rc = CheckFormatSyntax(text, nullptr, nullptr); rc < 0) {
        ShowCodeMessage(owner, kind, rc, error_style, rc == -9 || rc == -7 ? "\nPlease check the format." : "", 0);
        return false;
    }
    list->addItem(Q(text));
    return true;
}

bool DeleteFormatExample(QWidget* owner, const ClColMain& ctx, QListWidget* list) {
    const int row = list->currentRow();
    // Built-in examples take the first rows, so a row below their count cannot be deleted. With
    // nothing selected the row is -1, which is refused in the same way.
    if (row < kBuiltInExamples) {
        ShowCodeMessage(owner, ctx.system_kind, -48, kInformation, "", 0);
        return false;
    }
    // takeItem hands ownership of the entry to the caller, so it must be deleted here or it would
    // leak.
    delete list->takeItem(row);
    list->setCurrentRow(row - 1);
    return true;
}

// The caller sets system_kind and name before running the dialog, and Initialize uses both. After
// OK, name holds the accepted text and selected_ the index of its item.
ClLWSelectItemDlg::ClLWSelectItemDlg(QWidget* parent, ClColMain& context) : QDialog(parent), context_(context) {
    plat::install_text_input_guard();
    setObjectName("8003");
    label_ = WithId(new QLabel(this), 1192);
    name_edit_ = WithId(new QLineEdit(this), 1272);
    label_->setBuddy(name_edit_);
    group_ = WithId(new QGroupBox(this), 1007);
    list_ = WithId(new ClLWListCtrl(group_), 1114);
    list_->setMinimumSize(360, 200);
    list_->always_show_selection = true;
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    // The list gets the address of selected_ and not a copy of its value, so the member must stay
    // in place while the list exists.
    list_->kept_row = &selected_;
    auto* inner = new QVBoxLayout(group_);
    inner->addWidget(list_);
    QPushButton *ok, *cancel;
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label_);
    layout->addWidget(name_edit_);
    layout->addWidget(group_);
    layout->addLayout(ui::OkCancelHelp(this, &ok, &cancel));
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(cancel, &QPushButton::clicked, this, [this] { reject(); });
    // While Initialize fills the list, row changes are ignored, or they would overwrite the name
    // given by the caller. Rows are added in the order of context_.items, so a row number is also
    // an item index.
    connect(list_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (!initialising_ && item) OnRow(list_->indexOfTopLevelItem(item));
    });
    connect(list_, &QTreeWidget::itemDoubleClicked, this, [this] { OnOK(); });
}

bool ClLWSelectItemDlg::Initialize() {
    ui::WaitCursor wait;
    const bool record = system_kind == 1;
    setWindowTitle(record ? "Select Item" : "Select Column");
    label_->setText(record ? "Select &Item Name" : "Select &Column Name");
    group_->setTitle(record ? "&Select Item" : "&Select Column");
    // With no items there is no row to select, and the code below relies on there being a first
    // one.
    if (context_.items.empty()) return false;
    // With the minimum width of 360 set in the constructor, (360 - 24) / 10 gives 33, so the
    // columns become 198 and 132 wide.
    const int unit = (list_->minimumWidth() - 24) / 10;  // inside the frame and scroll bar
    list_->setHeaderLabels({record ? "Item" : "Column", "Desc"});
    list_->setColumnWidth(0, unit * 6);
    list_->setColumnWidth(1, unit * 4);
    int match = -1;
    for (std::size_t i = 0; i < context_.items.size(); ++i) {
        const ClLWCol& c = *context_.items[i];
        new QTreeWidgetItem(list_, {Q(c.name), Q(c.description)});
        // The loop goes on after a match because it also fills the list, so match ends as the last
        // item of that name: 2 for A, B, B and the name B.
        if (c.name == name) match = static_cast<int>(i);
    }
    // This comes before initialising_ is cleared, so making the first row current does not reach
    // OnRow.
    list_->setCurrentItem(list_->topLevelItem(0));
    name_edit_->setText(Q(name));
    initialising_ = false;
    // A given name that matches no item stays in the field for the user to correct, and selected_
    // is not touched.
    if (!name.empty()) {
        if (match >= 0) {
            selected_ = match;
            list_->setCurrentItem(list_->topLevelItem(match));
            list_->scrollToItem(list_->topLevelItem(match));
            list_->setFocus();
        }
        return true;
    }
    // The first row is already current, so selecting it again would send no signal; the index and
    // the field are set directly.
    selected_ = 0;
    name_edit_->setText(Q(context_.items[0]->name));
    list_->setFocus();
    return true;
}

void ClLWSelectItemDlg::OnRow(int row) {
    if (row < 0 || row >= static_cast<int>(context_.items.size())) return;
    selected_ = row;
    name_edit_->setText(Q(context_.items[static_cast<std::size_t>(row)]->name));
}

// The field may have been typed over since a row was chosen, so its text is checked against the
// items again.
void ClLWSelectItemDlg::OnOK() {
    name = Narrow(name_edit_->text());
    if (name.empty()) {
        ShowCodeMessage(this, context_.system_kind, -42, kPlain, "", 0);
        return;
    }
    // The row the user chose counts first, so that of two items of the same
    // name the chosen one is returned.
    if (selected_ >= 0 && selected_ < static_cast<int>(context_.items.size()) &&
        context_.items[static_cast<std::size_t>(selected_)]->name == name) {
        accept();
        return;
    }
    // The typed name differs from that of the chosen row, so the first item with the name is
    // taken. If there is none, the dialog stays open.
    for (std::size_t i = 0; i < context_.items.size(); ++i) {
        if (context_.items[i]->name == name) {
            selected_ = static_cast<int>(i);
            accept();
            return;
        }
    }
    ShowCodeMessage(this, context_.system_kind, -72, kPlain, "", 0);
}

// The caller puts its text in format and reads it back after OK. Adds and deletes change only the
// list widget and set changed_; OnOK stores them.
ClLWFormatExampleDlg::ClLWFormatExampleDlg(QWidget* parent, ClColMain& context)
    : QDialog(parent), context_(context) {
    plat::install_text_input_guard();
    setObjectName("8005");
    setWindowTitle("Select Format Example");
    auto* label = WithId(new QLabel("&Format:", this), 1015);
    format_edit_ = WithId(new QLineEdit(this), 1030);
    label->setBuddy(format_edit_);
    add_ = WithId(new QPushButton("&Add", this), 1400);
    delete_ = WithId(new QPushButton("&Delete", this), 1401);
    auto* group = WithId(new QGroupBox("For&mat Example", this), 1017);
    list_ = WithId(new QListWidget(group), 1429);
    list_->setMinimumSize(220, 180);
    auto* inner = new QVBoxLayout(group);
    inner->addWidget(list_);
    auto* top = new QHBoxLayout;
    top->addWidget(label);
    top->addWidget(format_edit_, 1);
    top->addWidget(add_);
    top->addWidget(delete_);
    QPushButton *ok, *cancel;
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(group);
    layout->addLayout(ui::OkCancelHelp(this, &ok, &cancel));
    connect(add_, &QPushButton::clicked, this, [this] { OnAdd(); });
    connect(delete_, &QPushButton::clicked, this, [this] { OnDelete(); });
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(cancel, &QPushButton::clicked, this, [this] { OnCancel(); });
    // The row is -1 when nothing is current, as after the list is cleared, and then there is no
    // item to read.
    connect(list_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0) format_edit_->setText(list_->item(row)->text());
    });
    // The text is set here as well because the row may already be current with the field edited
    // since, in which case no row change would bring it back.
    connect(list_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        format_edit_->setText(item->text());
        OnOK();
    });
}

bool ClLWFormatExampleDlg::Initialize() {
    list_->clear();
    for (const std::string& e : LoadFormatExamples(context_)) list_->addItem(Q(e));
    list_->setCurrentRow(0);
    // Selecting the first example shows it; the field keeps the caller's text.
    format_edit_->setText(Q(format));
    UpdateButtons();
    return true;
}

void ClLWFormatExampleDlg::UpdateButtons() {
    add_->setEnabled(list_->count() < kMaxExamples);
    delete_->setEnabled(list_->count() > kBuiltInExamples);
}

void ClLWFormatExampleDlg::OnAdd() {
    if (!AddFormatExample(this, context_, list_, Narrow(format_edit_->text()), kWarning)) return;
    // Making the new row current also puts its text into the field, through the row signal.
    list_->setCurrentRow(list_->count() - 1);
    UpdateButtons();
    changed_ = true;
}

void ClLWFormatExampleDlg::OnDelete() {
    const bool deleted = DeleteFormatExample(this, context_, list_);
    setFocus();
    // A refused delete must not set changed_, or Cancel would ask about changes that were never
    // made.
    if (!deleted) return;
    UpdateButtons();
    changed_ = true;
}

void ClLWFormatExampleDlg::OnOK() {
    format = Narrow(format_edit_->text());
    // The list is stored only after an add or a delete. If storing fails, the dialog stays open
    // with changed_ still set, so another OK tries again.
    if (changed_) {
        std::vector<std::string> entries;
        for (int i = 0; i < list_->count(); ++i) entries.push_back(Narrow(list_->item(i)->text()));
        if (int rc = StoreFormatExamples(context_, entries); rc < 0) {
            ShowCodeMessage(this, context_.system_kind, rc, kWarning, "", 0);
            return;
        }
    }
    accept();
}

void ClLWFormatExampleDlg::OnCancel() {
    // An answer of 6 keeps the dialog open with the changed list. With any other answer the list
    // is left unstored.
    if (changed_ && ShowCodeMessage(this, context_.system_kind, -107, kQuestion, "", 0) == 6) return;
    QDialog::reject();
}

}  // namespace testfill
