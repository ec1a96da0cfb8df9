/*
 * Edits one grid row at a time in a form and lets the user walk through the rows without closing
 * the dialog. LoadRow turns a row into loaded_, edited_ and form_; ReadForm and ShowForm move data
 * between form_ and the controls. Before the dialog leaves a row or accepts it, CheckCommit
 * validates the form into edited_ and can shift the offsets of the rows below, and WriteCurrent
 * then puts edited_ into the grid. Rows written on the way stay written, even if the dialog is
 * cancelled later.
 */
#include "itemdefdlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app.h"
#include "cells.h"
#include "extensiondlg.h"
#include "hvcommon/fileio.h"
#include "hvcommon/settings.h"
#include "platform/message.h"
#include "platform/qt_text.h"
#include "resstr.h"
#include "view.h"

namespace hvl {

namespace {

// Creates a right-aligned edit for up to six characters. No validator is set, so letters can be
// typed too; the text is judged when CheckCommit hands the form to CheckAndStoreItem.
QLineEdit* NumberEdit(QWidget* parent, int id) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::number(id));
    e->setMaxLength(6);
    e->setAlignment(Qt::AlignRight);
    return e;
}

}  // namespace

CItemDefDlg::CItemDefDlg(CHVLView* view, int row, QWidget* parent)
    : QDialog(parent ? parent : view), view_(view), row_(row) {
    setObjectName("136");
    setWindowTitle("Item Definition Template");
    const tagLAYOUT& layout = view->GetDocument()->WorkingLayout();
    // The formats must be known before MakeSide runs, because it picks the attribute list of each
    // side by them.
    form_.inFormat = layout.inDataType;
    form_.outFormat = layout.outDataType;

    level_ = new QComboBox(this);
    level_->setObjectName("1006");
    // The list runs from 0 to 7 in order, so the index of an entry equals the level it shows.
    for (int i = 0; i <= 7; ++i) level_->addItem(QString::number(i));
    occurs_ = new QCheckBox("&OCCURS", this);
    occurs_->setObjectName("1010");
    occursCount_ = NumberEdit(this, 1009);
    name_ = new QLineEdit(this);
    name_->setObjectName("1008");
    name_->setMinimumWidth(300);

    auto* top = new QGridLayout;
    auto* levelLabel = new QLabel("Le&vel:", this);
    levelLabel->setBuddy(level_);
    auto* nameLabel = new QLabel("Item &name:", this);
    nameLabel->setBuddy(name_);
    top->addWidget(levelLabel, 0, 0);
    top->addWidget(level_, 0, 1);
    top->addWidget(occurs_, 0, 2);
    top->addWidget(occursCount_, 0, 3);
    top->addWidget(nameLabel, 1, 0);
    top->addWidget(name_, 1, 1, 1, 3);

    QWidget* inBox = nullptr;
    QWidget* outBox = nullptr;
    in_ = MakeSide("Input", IDC_IN_ATTR, IDC_IN_POSITION, IDC_IN_LENGTH, IDC_IN_SIGN,
                   IDC_IN_SIGN_KIND, IDC_IN_DIGITS, IDC_IN_DECIMALS, &inBox);
    out_ = MakeSide("Output", IDC_OUT_ATTR, IDC_OUT_POSITION, IDC_OUT_LENGTH, IDC_OUT_SIGN,
                    IDC_OUT_SIGN_KIND, IDC_OUT_DIGITS, IDC_OUT_DECIMALS, &outBox);
    auto* sides = new QHBoxLayout;
    sides->addWidget(inBox);
    sides->addWidget(outBox);

    extension_ = new QPushButton("E&xtension Setting...", this);
    extension_->setObjectName("1066");
    auto* moves = new QHBoxLayout;
    struct Move {
        const char* text;
        int id;
        void (CItemDefDlg::*handler)();
    };
    for (const Move& m : {Move{"To&p", IDC_TOP, &CItemDefDlg::OnTop},
                          Move{"P&revious", IDC_PREVIOUS, &CItemDefDlg::OnPrevious},
                          Move{"Nex&t", IDC_NEXT, &CItemDefDlg::OnNext},
                          Move{"&Bottom", IDC_BOTTOM, &CItemDefDlg::OnBottom}}) {
        auto* b = new QPushButton(m.text, this);
        b->setObjectName(QString::number(m.id));
        // Push buttons in a dialog are auto-default, which lets them become the button that Enter
        // presses; here that would commit the row and move away from it.
        b->setAutoDefault(false);
        // The handler is copied because m refers to a list that is gone once the loop ends.
        auto handler = m.handler;
        connect(b, &QPushButton::clicked, this, [this, handler] { (this->*handler)(); });
        moves->addWidget(b);
    }
    moves->addStretch();
    moves->addWidget(extension_);

    auto* buttons = new QDialogButtonBox(
        QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName("1");
    buttons->button(QDialogButtonBox::Cancel)->setObjectName("2");
    buttons->button(QDialogButtonBox::Help)->setObjectName("9");
    connect(buttons, &QDialogButtonBox::accepted, this, &CItemDefDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CItemDefDlg::reject);
    ConnectHelp(this, buttons->button(QDialogButtonBox::Help), 136);

    auto* layoutBox = new QVBoxLayout(this);
    layoutBox->addLayout(top);
    layoutBox->addLayout(sides);
    layoutBox->addLayout(moves);
    layoutBox->addWidget(buttons);

    // The form is read first, because availability is worked out from form_ and not from the
    // controls.
    connect(occurs_, &QCheckBox::toggled, this, [this] {
        ReadForm();
        ApplyAvailability();
    });
    for (SideControls* s : {&in_, &out_}) {
        bool input = s == &in_;
        connect(s->sign, &QCheckBox::toggled, this, [this] {
            ReadForm();
            ApplyAvailability();
        });
        // The activated signal comes only from a choice by the user, not from setCurrentIndex, so
        // showing a row does not replace its quote setting with the default. Picking the same
        // entry again does reset it.
        connect(s->attr, qOverload<int>(&QComboBox::activated), this, [this, input] {
            ReadForm();
            SideForm& side = input ? form_.in : form_.out;
            side.quote = QuoteDefault(input ? form_.inFormat : form_.outFormat, form_.Letter(input));
            ApplyAvailability();
        });
    }
    connect(extension_, &QPushButton::clicked, this, &CItemDefDlg::OnExtension);

    // Loading comes last, since it fills and enables the controls created above.
    LoadRow(row_);
}

// Builds the controls of one side in a group box, which is returned through box for the caller to
// place. The returned struct holds plain pointers; the widgets belong to the group. The side is
// told apart by attrId alone.
CItemDefDlg::SideControls CItemDefDlg::MakeSide(const char* title, int attrId, int positionId,
                                                int lengthId, int signId, int signKindId,
                                                int digitsId, int decimalsId, QWidget** box) {
    auto* group = new QGroupBox(title, this);
    SideControls c;
    c.attr = new QComboBox(group);
    c.attr->setObjectName(QString::number(attrId));
    bool input = attrId == IDC_IN_ATTR;
    for (const AttrEntry& e : AttributeList(input ? form_.inFormat : form_.outFormat)) {
        c.attr->addItem(e.text);
    }
    c.position = NumberEdit(group, positionId);
    c.length = NumberEdit(group, lengthId);
    c.sign = new QCheckBox("Si&gn", group);
    c.sign->setObjectName(QString::number(signId));
    c.signKind = new QComboBox(group);
    c.signKind->setObjectName(QString::number(signKindId));
    for (const char* kind : SignKindList()) c.signKind->addItem(kind);
    c.digits = NumberEdit(group, digitsId);
    c.decimals = NumberEdit(group, decimalsId);
    auto* grid = new QGridLayout(group);
    int r = 0;
    // Each call takes the next grid row and advances r, so the order of the calls is the order on
    // screen. The sign row is added by hand because its check box stands where a label would be.
    auto add = [&](const char* label, QWidget* w) {
        auto* l = new QLabel(label, group);
        l->setBuddy(w);
        grid->addWidget(l, r, 0);
        grid->addWidget(w, r++, 1);
    };
    add("Attribute:", c.attr);
    add("Offsets:", c.position);
    add("Length:", c.length);
    grid->addWidget(c.sign, r, 0);
    grid->addWidget(c.signKind, r++, 1);
    add("Total digits:", c.digits);
    add("Decimal:", c.decimals);
    *box = group;
    return c;
}

// Makes row the current one and replaces the whole form, so unsaved input is lost unless the
// caller has committed and written it first. The two formats belong to the layout, not to the row,
// and are therefore carried over into the new form.
void CItemDefDlg::LoadRow(int row) {
    row_ = row;
    // loaded_ stays as the row was read; the later checks compare edited_ with it to see what the
    // user changed.
    loaded_ = ItemFromRowText(RowItemText(view_->Rows().Row(row)));
    edited_ = loaded_;
    int inFormat = form_.inFormat, outFormat = form_.outFormat;
    form_ = FormFromItem(loaded_, inFormat, outFormat);
    ShowForm();
    avail_ = ComputeAvailability(form_, avail_);
    ApplyAvailability();
    SelectCurrentRow();
}

void CItemDefDlg::ShowForm() {
    // Without the blockers, setChecked would fire the toggled handlers halfway through. Their
    // ReadForm would then copy texts of the previous row, still in the edits, over the form being
    // shown.
    QSignalBlocker b1(occurs_), b2(in_.sign), b3(out_.sign);
    level_->setCurrentIndex(form_.levelIndex);
    occurs_->setChecked(form_.occurs);
    occursCount_->setText(plat::to_qstring(form_.occursCount));
    name_->setText(plat::to_qstring(form_.name));
    for (auto [side, c] : {std::pair{&form_.in, &in_}, std::pair{&form_.out, &out_}}) {
        c->attr->setCurrentIndex(side->attrIndex);
        c->sign->setChecked(side->signBox);
        c->signKind->setCurrentIndex(side->signIndex);
        c->position->setText(plat::to_qstring(side->position));
        c->length->setText(plat::to_qstring(side->length));
        c->digits->setText(plat::to_qstring(side->digits));
        c->decimals->setText(plat::to_qstring(side->decimals));
    }
}

// Collects only what has a control here. The quote setting and the values from the extension
// dialog have none, so they stay in form_ untouched.
void CItemDefDlg::ReadForm() {
    form_.levelIndex = level_->currentIndex();
    form_.occurs = occurs_->isChecked();
    form_.occursCount = plat::from_qstring(occursCount_->text(), form_.occursCount);
    form_.name = plat::from_qstring(name_->text(), form_.name);
    for (auto [side, c] : {std::pair{&form_.in, &in_}, std::pair{&form_.out, &out_}}) {
        side->attrIndex = c->attr->currentIndex();
        side->signBox = c->sign->isChecked();
        side->signIndex = c->signKind->currentIndex();
        side->position = plat::from_qstring(c->position->text(), side->position);
        side->length = plat::from_qstring(c->length->text(), side->length);
        side->digits = plat::from_qstring(c->digits->text(), side->digits);
        side->decimals = plat::from_qstring(c->decimals->text(), side->decimals);
    }
}

// The earlier avail_ goes into the new calculation along with the form. The decimals edit has no
// flag of its own and follows the one for the digits.
void CItemDefDlg::ApplyAvailability() {
    avail_ = ComputeAvailability(form_, avail_);
    occursCount_->setEnabled(avail_.occursCount);
    name_->setEnabled(avail_.name);
    for (auto [a, c] : {std::pair{&avail_.in, &in_}, std::pair{&avail_.out, &out_}}) {
        c->attr->setEnabled(a->attr);
        c->position->setEnabled(a->position);
        c->length->setEnabled(a->length);
        c->sign->setEnabled(a->signBox);
        c->signKind->setEnabled(a->signList);
        c->digits->setEnabled(a->digits);
        c->decimals->setEnabled(a->digits);
    }
    extension_->setEnabled(avail_.extension);
}

void CItemDefDlg::Say(const char* text) { hvcommon::ShowProgramText(this, text, plat::kMbOk); }

// Validates the form and prepares edited_; false means that the dialog must stay on this row. It
// does not write the row itself, though the offsets of later rows may already have moved, so a
// caller that goes on has to call WriteCurrent.
bool CItemDefDlg::CheckCommit() {
    ReadForm();
    avail_ = ComputeAvailability(form_, avail_);
    int binaryByte = HVRegGetDword(HV_HKEY_CURRENT_USER, HV_SETTINGS_KEY, "BinaryByte");
    tagLAYITEM stored{};
    CheckResult r = CheckAndStoreItem(form_, avail_, binaryByte, &stored);
    if (!r.ok()) {
        hvcommon::ShowProgramText(this, r.message, plat::kMbOk | plat::kMbIconExclamation);
        // The control at fault is found by its object name, which is why the controls carry their
        // ids as names.
        if (QWidget* w = findChild<QWidget*>(QString::number(r.focusId))) w->setFocus();
        return false;
    }
    edited_ = stored;
    // An unchanged item skips the offset questions. The committed_ flag stays set for the life of
    // the dialog, so that reject knows the document has to be marked as modified.
    if (ItemsDiffer(edited_, loaded_)) {
        committed_ = true;
        if (!UpdateFollowingOffsets()) return false;
    }
    return true;
}

// Writes edited_, not the form, so CheckCommit must have succeeded for the current input.
void CItemDefDlg::WriteCurrent() {
    CItemRows& rows = view_->Rows();
    WriteItemToRow(edited_, rows.Row(row_));
    rows.Changed(row_, row_);
}

// Decides whether the change touches a repeated structure, where adding one length difference to
// the later offsets would not do. A changed repetition count is enough by itself; a changed level
// or length counts depending on the item's own repetition or on the rows above.
bool CItemDefDlg::InRepetitionStructure() const {
    CItemRows& rows = view_->Rows();
    auto search = [&] {
        for (int r = row_ - 1; r >= 0; --r) {
            tagLAYITEM above = ItemFromRowText(RowItemText(rows.Row(r)));
            // Rows at the same or a deeper level cannot contain this item. For an item at level 3,
            // a row of level 3 is passed over, and a row of level 2 with 5 repetitions ends the
            // search with true.
            if (above.level >= edited_.level) continue;
            if (above.repetitions > 1) return true;
            // No row can be shallower than level 0, so the search ends at the first one that is
            // not repeated.
            if (above.level == 0) return false;
        }
        return false;
    };
    bool levelChanged = edited_.level != loaded_.level;
    if (edited_.repetitions != loaded_.repetitions) return true;
    if (edited_.repetitions > 1 && levelChanged) return true;
    if (levelChanged && search()) return true;
    bool lengths = edited_.in.length != 0 || edited_.out.length != 0;
    bool lengthChanged =
        edited_.in.length != loaded_.in.length || edited_.out.length != loaded_.out.length;
    return edited_.level >= 1 && lengths && lengthChanged && search();
}

// Shifts the offsets below the current row after a length change, asking for each side separately.
// It returns true when there is nothing to shift or the user declines, and false only on Cancel,
// which keeps the dialog on the row.
bool CItemDefDlg::UpdateFollowingOffsets() {
    CItemRows& rows = view_->Rows();
    if (row_ >= rows.Count() - 1) return true;
    if (form_.inFormat != HV_DTYPE_DATA && form_.outFormat != HV_DTYPE_DATA) return true;
    if (InRepetitionStructure()) {
        int answer = hvcommon::ShowProgramText(
            this, "Redefined items updated, but relative positions not updated automatically.",
            plat::kMbOkCancel | plat::kMbIconExclamation);
        return answer != plat::kIdCancel;
    }
    // The delta is new length minus old, so 4 changed to 6 gives 2 and 6 changed to 4 gives -2. A
    // side that is not in the data format gets 0 and raises no question.
    int inDelta = form_.inFormat == HV_DTYPE_DATA ? edited_.in.length - loaded_.in.length : 0;
    int outDelta = form_.outFormat == HV_DTYPE_DATA ? edited_.out.length - loaded_.out.length : 0;
    auto ask = [this](const char* text, int* delta) {
        if (*delta == 0) return true;
        int answer = hvcommon::ShowProgramText(this, text, plat::kMbYesNoCancel | plat::kMbIconQuestion);
        if (answer == plat::kIdCancel) return false;
        // No clears the delta of this side only; the other side can still be shifted. Both
        // questions come before the loop, so Cancel at either leaves every offset as it was.
        if (answer == plat::kIdNo) *delta = 0;
        return true;
    };
    if (!ask("Input area length updated.\nUpdate relative position of following items "
             "automatically?",
             &inDelta)) {
        return false;
    }
    if (!ask("Output area length updated.\nUpdate relative position of following items "
             "automatically?",
             &outDelta)) {
        return false;
    }
    for (int r = row_ + 1; r < rows.Count(); ++r) {
        for (auto [column, delta] : {std::pair{COL_IN_ATTR + 2, inDelta},
                                     std::pair{COL_OUT_ATTR + 2, outDelta}}) {
            if (delta == 0) continue;
            CItemCellArray& row = rows.Row(r);
            int32_t position = HVStrToNum(row.Text(column).c_str(), nullptr);
            // Offsets below 1 are left alone, and so is one that the shift would take to 0 or
            // less. With a delta of -4, offset 9 becomes 5, while offset 3 stays 3.
            if (position >= 1 && position + delta > 0) {
                row.SetText(column, std::to_string(position + delta));
            }
        }
    }
    rows.Changed(row_ + 1, rows.Count() - 1);
    return true;
}

void CItemDefDlg::SelectCurrentRow() { view_->Grid()->SelectRow(row_); }

void CItemDefDlg::OnPrevious() {
    if (row_ == 0) {
        Say("Cannot move in front of the first line.");
        return;
    }
    if (!CheckCommit()) return;
    WriteCurrent();
    // Once the dialog leaves an added row this way, the row counts as kept and a later Cancel does
    // not remove it.
    rowAdded_ = false;
    LoadRow(row_ - 1);
}

// Moves down one row, or offers to append one when the current row is the last. If the user
// declines or the row limit is reached, nothing is written and the input stays in the form.
void CItemDefDlg::OnNext() {
    if (!CheckCommit()) return;
    rowAdded_ = false;
    CItemRows& rows = view_->Rows();
    if (row_ == rows.Count() - 1) {
        int answer = hvcommon::ShowProgramText(this, "Add a line after the last line?",
                                   plat::kMbYesNo | plat::kMbIconExclamation | plat::kMbDefButton2);
        if (answer != plat::kIdYes) return;
        // The new row would get index row_ + 1, and the highest allowed is kMaxRows - 1. If
        // kMaxRows were 100, index 99 could still be added and index 100 would be refused.
        if (row_ + 1 > kMaxRows - 1) {
            AppMessage(this, IDS_TOO_MANY_ITEMS);
            return;
        }
        rows.Insert(rows.Count(), CItemCellArray::Blank(rows.Count() + 1));
        // The view keeps its own row count, which has to follow each insertion and removal made
        // here.
        view_->rowCount = rows.Count();
        rowAdded_ = true;
    }
    WriteCurrent();
    LoadRow(row_ + 1);
}

void CItemDefDlg::OnTop() {
    if (row_ == 0) {
        Say("Cannot move in front of the header line.");
        return;
    }
    if (!CheckCommit()) return;
    WriteCurrent();
    rowAdded_ = false;
    LoadRow(0);
}

// Goes to the last existing row and, unlike OnNext, never adds one.
void CItemDefDlg::OnBottom() {
    if (row_ == view_->Rows().Count() - 1) {
        Say("Cannot move after the last line.");
        return;
    }
    if (!CheckCommit()) return;
    WriteCurrent();
    rowAdded_ = false;
    LoadRow(view_->Rows().Count() - 1);
}

void CItemDefDlg::OnExtension() {
    // Input is read first so that the extension dialog starts from the current form and ShowForm
    // below does not wipe out typed text. The settings taken back live only in form_ until the row
    // is committed.
    ReadForm();
    CExtensionDlg dlg(ExtensionFromItemForm(form_), this);
    if (dlg.exec() != QDialog::Accepted) return;
    TakeExtensionBack(dlg.Values(), &form_);
    ShowForm();
    ApplyAvailability();
}

void CItemDefDlg::accept() {
    if (!CheckCommit()) return;
    WriteCurrent();
    SelectCurrentRow();
    // OK marks the document as modified even if the item is unchanged.
    view_->GetDocument()->SetModifiedFlag();
    QDialog::accept();
}

// Cancel drops the input for the current row and removes that row if OnNext has just added it.
// Rows committed earlier are not restored, so the document is still marked as modified when
// committed_ is set.
void CItemDefDlg::reject() {
    CItemRows& rows = view_->Rows();
    if (rowAdded_ && row_ < rows.Count()) {
        rows.Remove(row_);
        view_->rowCount = rows.Count();
        // The selection falls back to the row above: after added row 5 is removed, row 4 is
        // selected.
        row_ = std::max(0, row_ - 1);
    }
    SelectCurrentRow();
    if (committed_) view_->GetDocument()->SetModifiedFlag();
    QDialog::reject();
}

}  // namespace hvl
