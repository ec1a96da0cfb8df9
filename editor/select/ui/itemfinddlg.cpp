/*
 * Lets the user pick one data item by name, from a list of the document's labels or by typing.
 * exec() rebuilds the list on each call and preselects a row; a change of row copies its name into
 * the edit field, and accept() judges what the field holds, not the row. rows_ keeps the label
 * pointers in list order, so one row number indexes both. itemName carries the choice in and,
 * after OK, out.
 */
#include "select/itemfinddlg.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "editor/messages.h"
#include "platform/qt_text.h"
#include "select/dialogcontrols.h"

namespace editor {

namespace {
constexpr int kRelativeFile = 4;
}

ClItemFindDlg::ClItemFindDlg(CMainDoc* doc, QWidget* parent) : QDialog(parent), doc_(doc) {
    setWindowTitle("Select Item");
    setObjectName("9003");  // its help page
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel("Item &Name:", this);
    name_ = new QLineEdit(this);
    name_->setObjectName("1272");
    plat::set_byte_limit(name_, 60);
    label->setBuddy(name_);
    list_ = new ClItemListCtrl(this);
    list_->setHeaderLabels({"Item", "Desc"});
    list_->setMinimumSize(420, 260);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName("1");
    buttons->button(QDialogButtonBox::Cancel)->setObjectName("2");
    layout->addWidget(label);
    layout->addWidget(name_);
    layout->addWidget(list_);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &ClItemFindDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(list_, &QTreeWidget::itemSelectionChanged, this, &ClItemFindDlg::RowSelected);
    // accept() reads the edit field, so the row is made current first; a change of row reaches the
    // field through RowSelected().
    connect(list_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        list_->setCurrentItem(item);
        accept();
    });
}

int ClItemFindDlg::exec() {
    doc_->Frame().BeginWaitCursor();
    // Filling and preselecting emit selection signals; while this is set RowSelected() ignores
    // them. Both ways out of this method must clear it, or later clicks would have no effect.
    initialising_ = true;
    const tagDATAFILE_INF* ctx = doc_->Context();
    const bool relative = ctx->organization == kRelativeFile;
    rows_.clear();
    list_->clear();
    for (int n = 1; n <= doc_->labels.Count(); ++n) {
        const ClLabel* l = doc_->labels.GetByNo(n);
        // In a relative file the first label gets no row, so list rows and label numbers differ;
        // hence rows_.
        if (n == 1 && relative) continue;
        // The first label that ends past the record stops the list. With a record length of 80,
        // offset 76 and length 4 still fits; length 5 does not.
        if (l->byteOffset + l->byteLength > ctx->recordLength) break;
        list_->AddRow(l->name, l->typeText);
        rows_.push_back(l);
    }
    const int width = list_->minimumWidth();
    list_->header()->resizeSection(0, width * 6 / 10);
    list_->header()->resizeSection(1, width * 4 / 10);
    doc_->Frame().EndWaitCursor();
    if (doc_->labels.Count() == 0) {
        initialising_ = false;
        return QDialog::Rejected;
    }
    SetName(itemName);
    int select = -1;
    if (!itemName.empty()) {
        // Without a break, the last of several equal names wins. A name with no row leaves select
        // at -1 and stays in the field.
        for (std::size_t i = 0; i < rows_.size(); ++i)
            if (rows_[i]->name == itemName) select = static_cast<int>(i);
    } else if (!rows_.empty()) {
        select = 0;
        SetName(rows_[0]->name);
    }
    if (select >= 0) {
        list_->setCurrentItem(list_->topLevelItem(select));
        list_->scrollToItem(list_->topLevelItem(select));
    }
    selectedRow_ = select;
    initialising_ = false;
    list_->setFocus();
    return QDialog::exec();
}

void ClItemFindDlg::SetName(const std::string& name) {
    shown_ = name;
    name_->setText(plat::to_qstring(name));
}

void ClItemFindDlg::RowSelected() {
    if (initialising_) return;
    const QList<QTreeWidgetItem*> items = list_->selectedItems();
    if (items.isEmpty()) return;
    selectedRow_ = list_->indexOfTopLevelItem(items.first());
    if (selectedRow_ >= 0 && selectedRow_ < static_cast<int>(rows_.size()))
        SetName(rows_[selectedRow_]->name);
}

void ClItemFindDlg::accept() {
    tagDATAFILE_INF* ctx = doc_->Context();
    const std::string name = plat::from_qstring(name_->text(), shown_);
    if (name.empty()) {
        ShowMessage(ctx, 51, -2, kMessageWarning);
        return;
    }
    const ClLabel* l = doc_->labels.FindByName(name);
    if (l && (!l->isDataItem || l->excluded)) {
        ShowMessage(ctx, 51, -12, kMessageWarning);
        return;
    }
    // The label that exec() leaves out can still be typed, so it is refused here, as is one that
    // ends past the record.
    const bool pseudo = l && ctx->organization == kRelativeFile && l == doc_->labels.GetByNo(1);
    if (!l || pseudo || l->byteOffset + l->byteLength > ctx->recordLength) {
        ShowMessage(ctx, 51, -3, kMessageWarning);
        return;
    }
    itemName = name;
    QDialog::accept();
}

}  // namespace editor
