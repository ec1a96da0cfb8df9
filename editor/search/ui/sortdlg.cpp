/*
 * Lets the user pick one record item and a direction, then sorts the document's work file by that
 * item. The caller sets itemName and order and runs exec, which fills the fields; OK leads through
 * accept to StoreData, CheckKey and DataSort. The sort writes a temporary file that replaces the
 * work file only on success. The document's sorted flag carries the outcome beyond the dialog, and
 * itemName and order keep the last choice.
 */
#include "search/sortdlg.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <cstdio>
#include <filesystem>

#include "editor/messages.h"
#include "platform/message.h"
#include "platform/qt_text.h"
#include "progressdlg.h"
#include "select/dialogcontrols.h"
#include "select/itemfinddlg.h"

namespace editor {

namespace {

constexpr int kLongestKey = 128;

// The key's label, or null when name names no item that may be a key
// (beyond the record, longer than 128 bytes, the relative-number item).
const ClLabel* UsableKey(CMainDoc& doc, const std::string& name) {
    const ClLabel* l = name.empty() ? nullptr : doc.labels.FindByName(name);
    if (!l) return nullptr;
    const tagDATAFILE_INF* ctx = doc.Context();
    // An item may end exactly at the record's end: with a record length of 200, offset 80 and
    // length 120 pass, while offset 81 with the same length gives 201 and is refused.
    if (l->byteOffset + l->byteLength > ctx->recordLength || l->byteLength > kLongestKey)
        return nullptr;
    if (ctx->organization == ORG_RELATIVE && l == doc.labels.GetByNo(1)) return nullptr;
    return l;
}

}  // namespace

ClSortSet::ClSortSet(CMainDoc* doc, QWidget* parent) : QDialog(parent), doc_(doc) {
    setWindowTitle("Sort");
    auto* grid = new QGridLayout(this);
    auto* label = new QLabel("Item &Name:", this);
    name_ = new QLineEdit(this);
    name_->setObjectName("1304");
    plat::set_byte_limit(name_, 60);
    label->setBuddy(name_);
    QPushButton* select = DialogButton(this, "&Select Item ...", 1303);
    ascending_ = new QRadioButton("&Ascending Order", this);
    ascending_->setObjectName("1306");
    descending_ = new QRadioButton("&Descending Order", this);
    descending_->setObjectName("1307");
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName("1");
    buttons->button(QDialogButtonBox::Cancel)->setObjectName("2");
    QPushButton* help = buttons->addButton("&Help", QDialogButtonBox::HelpRole);
    help->setObjectName("57670");
    grid->addWidget(label, 0, 0);
    grid->addWidget(name_, 0, 1);
    grid->addWidget(select, 0, 2);
    grid->addWidget(ascending_, 1, 1);
    grid->addWidget(descending_, 2, 1);
    grid->addWidget(buttons, 3, 0, 1, 3);
    connect(buttons, &QDialogButtonBox::accepted, this, &ClSortSet::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(select, &QPushButton::clicked, this, &ClSortSet::SelectItem);
    // Help is only signalled with topic number 174; whoever is connected to helpRequested has to
    // show it.
    connect(help, &QPushButton::clicked, this, [this] { emit helpRequested(174); });
    // The item picker is held as a replaceable callable. On Cancel it returns false and leaves the
    // name untouched, so SelectItem keeps the field as it is.
    selectItem = [this](std::string* name) {
        ClItemFindDlg dlg(doc_, this);
        dlg.itemName = *name;
        if (dlg.exec() != QDialog::Accepted) return false;
        *name = dlg.itemName;
        return true;
    };
}

int ClSortSet::exec() {
    doc_->Frame().BeginWaitCursor();
    // A preset name that cannot serve as a key is dropped silently here; CheckKey reports the
    // reason only for a name confirmed with OK.
    if (!UsableKey(*doc_, itemName)) itemName.clear();
    shown_ = itemName;
    name_->setText(plat::to_qstring(itemName));
    (order ? descending_ : ascending_)->setChecked(true);
    doc_->Frame().EndWaitCursor();
    return QDialog::exec();
}

void ClSortSet::StoreData() {
    itemName = plat::from_qstring(name_->text(), shown_);
    order = descending_->isChecked() ? 1 : 0;
}

void ClSortSet::SelectItem() {
    std::string name = plat::from_qstring(name_->text(), shown_);
    if (!selectItem || !selectItem(&name)) return;
    // shown_ must change together with the field's text, because each later from_qstring call is
    // given it along with that text.
    shown_ = name;
    name_->setText(plat::to_qstring(name));
}

int ClSortSet::CheckKey(const ClLabel** key) {
    tagDATAFILE_INF* ctx = doc_->Context();
    const ClLabel* l = itemName.empty() ? nullptr : doc_->labels.FindByName(itemName);
    int detail = 0;
    // The order matters: the empty and unknown names are settled first, so the later tests can use
    // l without a null check. The number found becomes the negative message code, for example 4
    // for an item past the record's end is shown as -4.
    if (itemName.empty())
        detail = 1;
    else if (!l)
        detail = 2;
    else if (ctx->organization == ORG_RELATIVE && l == doc_->labels.GetByNo(1))
        detail = 3;
    else if (l->byteOffset + l->byteLength > ctx->recordLength)
        detail = 4;
    else if (l->byteLength > kLongestKey)
        detail = 5;
    else if (l->attribute == 'K' || l->attribute == 'U' || l->attribute == 'V' ||
             l->attribute == 'Z')
        detail = 6;
    if (detail) ShowMessage(ctx, 52, -detail, kMessageWarning);
    *key = l;
    // The key is handed over even when it was refused, and is null for details 1 and 2, so callers
    // must test the return value first.
    return detail;
}

void ClSortSet::accept() {
    StoreData();
    const ClLabel* key = nullptr;
    // Returning without closing leaves the dialog open for another choice.
    if (CheckKey(&key) != 0) return;
    tagDATAFILE_INF* ctx = doc_->Context();
    if (doc_->GetEditMode() != EDIT_MODE_VIEW && !doc_->sorted) {
        int question = 0;
        // A range setting takes precedence: when rangeMode and overLimit are both set, only
        // question 100 is asked.
        if (ctx->rangeMode != 0)
            question = 100;
        else if (doc_->overLimit)
            question = 104;
        if (question) {
            GetMessageText(ctx, 52, question);
            if (plat::message_box(this, ctx->messageText, kApplicationTitle,
                                  plat::kMbYesNo | plat::kMbIconInformation) != plat::kIdYes)
                return;
            // The consent holds from here on, also when the sort fails: the
            // data file is no longer saved over.
            doc_->sorted = 1;
        }
    }
    // A failed sort also closes the dialog, so the caller of exec gets Rejected just as after
    // Cancel.
    if (DataSort() != 0) {
        QDialog::reject();
        return;
    }
    QDialog::accept();
}

int ClSortSet::DataSort() {
    FrameServices& frame = doc_->Frame();
    frame.BeginWaitCursor();
    StoreData();
    const ClLabel* key = doc_->labels.FindByName(itemName);
    const std::string work = doc_->workFile.GetWorkFileName();
    const std::string sorted = doc_->workFile.MakeTempFileName();
    // This value stays when the key is not found or no temporary name could be made; no sort is
    // then attempted and the failure branch below runs.
    int rc = -2;
    if (key && !sorted.empty()) {
        // The child widgets are listed before the progress dialog exists, so it is not among those
        // disabled, and the inner block destroys it before they are enabled again.
        for (QWidget* w : findChildren<QWidget*>()) w->setEnabled(false);
        {
            ClProgressDlg progress(this);
            progress.SetMessage(3);
            progress.UpdateData();
            progress.ShowOver(this);
            setEnabled(false);
            rc = doc_->workFile.SortWorkFile(sorted, *key, order);
        }
        setEnabled(true);
        for (QWidget* w : findChildren<QWidget*>()) w->setEnabled(true);
    }
    // The sorted file takes the work file's place by one rename, so the work
    // file is there, old or sorted, at every moment.
    std::error_code ec;
    // The error_code overload reports a failed rename without throwing; it becomes -4 and shares
    // the failure path, which removes the leftover sorted file.
    if (rc == 0) {
        std::filesystem::rename(sorted, work, ec);
        if (ec) rc = -4;
    }
    tagDATAFILE_INF* ctx = doc_->Context();
    if (rc != 0) {
        doc_->ShowError(115,
                        "\nInternal process"
                        "ClSortSet::DataSort"
                        "\nInternal function"
                        "ClWorkFile::SortWorkFile");
        if (!sorted.empty()) std::filesystem::remove(sorted, ec);
        GetMessageText(ctx, 52, 103);
    } else {
        GetMessageText(ctx, 52, 102);
        doc_->sorted = 1;
    }
    // Both branches fetch their text last, after any error display, so the pane shows message 102
    // or 103.
    frame.SetPaneText(4, ctx->messageText);
    frame.EndWaitCursor();
    return rc;
}

}  // namespace editor
