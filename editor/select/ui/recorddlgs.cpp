#include "select/recorddlgs.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <optional>
#include <string>

#include "editor/messages.h"
#include "select/dialogcontrols.h"

namespace editor {
namespace {

constexpr uint32_t kRecordLimit = 100000;
// The up-down controls of these dialogs follow what is typed; those of the
// record range speed up while held.
constexpr unsigned kSelectUpdown = kNumberTracksTyping;
constexpr unsigned kRangeUpdown = kNumberTracksTyping | kNumberAccelerated;

// The typed text as a decimal integer: an optional sign and at least one
// ASCII digit, nothing else (no blanks, no full-width digits). A number past
// 64 bits is held at the nearest end, beyond every limit. nullopt for any
// other text, an empty field too.
std::optional<long long> ReadInteger(const QLineEdit* edit) {
    const QString text = edit->text();
    qsizetype at = 0;
    const bool negative = text.startsWith('-');
    if (negative || text.startsWith('+')) at = 1;
    if (at == text.size()) return std::nullopt;
    unsigned long long n = 0;
    constexpr unsigned long long kHeld = static_cast<unsigned long long>(LLONG_MAX) + 1;
    for (; at < text.size(); ++at) {
        const char16_t c = text[at].unicode();
        if (c < u'0' || c > u'9') return std::nullopt;
        const unsigned digit = c - u'0';
        n = n > (kHeld - digit) / 10 ? kHeld : n * 10 + digit;
    }
    if (negative) return n == kHeld ? LLONG_MIN : -static_cast<long long>(n);
    return static_cast<long long>(std::min<unsigned long long>(n, LLONG_MAX));
}

QLineEdit* ReadOnlyCount(QWidget* parent, QGridLayout* grid, int row, const char* label, int id) {
    grid->addWidget(new QLabel(label, parent), row, 0);
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::number(id));
    edit->setReadOnly(true);
    edit->setAlignment(Qt::AlignRight);
    grid->addWidget(edit, row, 1);
    grid->addWidget(new QLabel("record", parent), row, 2);
    return edit;
}

}  // namespace

ClRecRangeDlg::ClRecRangeDlg(CMainDoc* doc, QWidget* parent) : QDialog(parent), doc_(doc) {
    setObjectName("136");
    setWindowTitle("Record Range");
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    first_ = AddNumberEdit(this, grid, 0, "&First Record:", {0, 1076, 1078}, 32767,
                           kNumberDigitsOnly | kRangeUpdown);
    last_ = AddNumberEdit(this, grid, 1, "&Last Record:", {0, 1079, 1080}, 32767,
                          kNumberDigitsOnly | kRangeUpdown);
    layout->addLayout(grid);
    AddDialogButtons(this, layout, true);
}

int ClRecRangeDlg::exec() {
    if (first == 0) first = 1;
    first_->setText(QString::number(first));
    last_->setText(QString::number(last));
    return QDialog::exec();
}

void ClRecRangeDlg::accept() {
    // The order checks take each field as an unsigned number, a field that
    // holds none (emptied) as 0; the range checks then refuse such a field
    // with the range message, so an emptied Last Record never reads as 0,
    // "to the end". A number past 32 bits keeps its value through them.
    const std::optional<long long> typedFirst = ReadInteger(first_);
    const std::optional<long long> typedLast = ReadInteger(last_);
    const long long f = typedFirst && *typedFirst > 0 ? *typedFirst : 0;
    const long long l = typedLast && *typedLast > 0 ? *typedLast : 0;
    if (l != 0 && l < f) {
        ShowMessage(doc_->Context(), 47, -1, kMessageWarning);
        return;
    }
    if (l != 0 && l - f + 1 > kRecordLimit) {
        ShowMessage(doc_->Context(), 20, -38, kMessageWarning);
        return;
    }
    if (!FieldInRange(this, last_, typedLast.value_or(LLONG_MIN), 0, 2147483647) ||
        !FieldInRange(this, first_, typedFirst.value_or(LLONG_MIN), 1, 2147483647))
        return;
    first = static_cast<uint32_t>(f);
    last = static_cast<uint32_t>(l);
    QDialog::accept();
}

ClRecNoDlg::ClRecNoDlg(CMainDoc* doc, QWidget* parent) : QDialog(parent), doc_(doc) {
    setObjectName("145");  // its help page
    setWindowTitle("Specify Record Number");
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    number_ = AddNumberEdit(this, grid, 0, "Record &Number:", {0, 1036, 1038}, 32767, kSelectUpdown,
                            &updown_);
    layout->addLayout(grid);
    AddDialogButtons(this, layout, true);
}

int ClRecNoDlg::exec() {
    updown_->setRange(0, maxRecordNo < 32768 ? static_cast<int>(maxRecordNo) : 32767);
    number_->setText(QString::number(recordNo));
    return QDialog::exec();
}

void ClRecNoDlg::accept() {
    // Text that is no integer is refused as out of range.
    const long long n = ReadInteger(number_).value_or(LLONG_MIN);
    if (n > static_cast<long long>(maxRecordNo)) {
        doc_->ShowError(702, "\n    " + std::to_string(maxRecordNo) + "  Records");
        return;
    }
    // 0 names the last record.
    if (!FieldInRange(this, number_, n, 0, kRecordLimit)) return;
    recordNo = static_cast<uint32_t>(n);
    QDialog::accept();
}

ClUpdateConfirmDlg::ClUpdateConfirmDlg(CMainDoc* doc, QWidget* parent)
    : QDialog(parent), doc_(doc) {
    setWindowTitle("Confirm Update");
    setObjectName("144");  // its help page
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    updated_ = ReadOnlyCount(this, grid, 0, "Update:", 1134);
    added_ = ReadOnlyCount(this, grid, 1, "Add:", 1039);
    deleted_ = ReadOnlyCount(this, grid, 2, "Delete:", 1047);
    layout->addLayout(grid);
    sort_ = new QCheckBox("Update &sort results in the data file.", this);
    sort_->setObjectName("1313");
    sort_->setEnabled(false);
    items_ = new QCheckBox("Save select &Items.", this);
    items_->setObjectName("1155");
    layout->addWidget(sort_);
    layout->addWidget(items_);
    AddDialogButtons(this, layout, false);
}

int ClUpdateConfirmDlg::exec() {
    updated_->setText(QString::number(updated));
    added_->setText(QString::number(added));
    deleted_->setText(QString::number(deleted));
    items_->setChecked(true);
    sort_->setChecked(false);
    sort_->setEnabled(false);
    const bool partial =
        doc_->Context()->rangeMode != 0 || doc_->overLimit || doc_->subDocument.recordLimitHit;
    if (doc_->sorted && !partial) {
        sort_->setChecked(true);
        sort_->setEnabled(updated == 0 && added == 0 && deleted == 0);
    }
    return QDialog::exec();
}

void ClUpdateConfirmDlg::accept() {
    writeSortOrder = sort_->isChecked() ? 1 : 0;
    saveItems = items_->isChecked() ? 1 : 0;
    QDialog::accept();
}

ClExtractConfirmDlg::ClExtractConfirmDlg(QWidget* parent) : QDialog(parent) {
    setObjectName("9013");
    setWindowTitle("Extraction confirmation");
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    number_ = new QLineEdit(this);
    number_->setObjectName("1010");
    number_->setReadOnly(true);
    number_->setAlignment(Qt::AlignRight);
    row->addWidget(new QLabel("Number:", this));
    row->addWidget(number_);
    row->addWidget(new QLabel("record", this));
    layout->addLayout(row);
    AddDialogButtons(this, layout, false);
}

int ClExtractConfirmDlg::exec() {
    number_->setText(QString::number(number));
    return QDialog::exec();
}

}  // namespace editor
