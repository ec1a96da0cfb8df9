/*
 * Runs the two record-count dialogs from preset values to a confirmed answer. Each exec() loads
 * the public members into the controls; accept() checks the fields, stores them back and, with
 * generation on, calls the shared PrepareGeneration(), whose result decides whether the dialog
 * closes. Details works on the count typed so far, through GenerationCount(), and needs no OK
 * first. A confirmed dialog does not prove that an item-list file exists, so the caller has to
 * test prepared before using paramPath.
 */
#include "records/recorddlgs.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdlib>
#include <string>

#include "editor/messages.h"
#include "editor/recordops.h"
#include "platform/files.h"
#include "platform/message.h"
#include "platform/qt_text.h"
#include "records/generationfiles.h"
#include "records/generationlib.h"
#include "select/dialogcontrols.h"

namespace editor {

namespace {

// The checks on OK use this limit; the up-down controls stop earlier, at 32767.
constexpr long long kRecordLimit = 100000;
constexpr int kUpdownLimit = 32767;
// The fields hold unsigned 32-bit numbers.
constexpr unsigned long long kFieldMax = 0xFFFFFFFFull;

// Reads a field and checks its range; false after the field's message.
bool ReadField(QWidget* owner, QLineEdit* edit, long long low, long long high, long long* value) {
    unsigned long long n = 0;
    if (!ReadUnsignedField(owner, edit, kFieldMax, &n)) return false;
    *value = static_cast<long long>(n);
    return FieldInRange(owner, edit, *value, low, high);
}

}  // namespace

ClGenerationDlg::ClGenerationDlg(CMainDoc* doc, QWidget* parent) : QDialog(parent), doc_(doc) {}

// Reads without a message, as the user may still be typing when Details is pressed: empty text
// gives 0. Text of 13 or more characters gives 999999999999, which GenerationCount() then clamps
// to 100000.
long long ClGenerationDlg::Read(const QLineEdit* edit) {
    const QString t = edit->text();
    // Beyond any allowed value when too long to read.
    return t.size() > 12 ? 999999999999LL : std::strtoll(t.toLatin1().constData(), nullptr, 10);
}

void ClGenerationDlg::AddGenerationControls(QVBoxLayout* layout) {
    auto* row = new QHBoxLayout;
    check_ = new QCheckBox("&Generate item values", this);
    check_->setObjectName("1311");
    details_ = DialogButton(this, "&Details ...", 10);
    row->addWidget(check_);
    row->addWidget(details_);
    layout->addLayout(row);
    connect(check_, &QCheckBox::toggled, details_, &QPushButton::setEnabled);
    connect(details_, &QPushButton::clicked, this, &ClGenerationDlg::OnDetails);
}

void ClGenerationDlg::OnDetails() {
    tagDATAFILE_INF* ctx = doc_->Context();
    doc_->Frame().BeginWaitCursor();
    std::string path;
    const int rc = MakeDetailsFile(ctx, doc_->labels, GenerationCount(), &path);
    doc_->Frame().EndWaitCursor();
    if (rc != 0) {
        doc_->ShowError(rc);
        return;
    }
    const int result = GenerationLibrary::Current().createFormat(path, this);
    // Deleted before the result is examined, so the control file goes after a failed run too.
    plat::delete_file(path);
    if (result < 0) {
        // A library that cannot be loaded has said so already; why its
        // dialog did not run is only kept in the message buffer.
        GetMessageText(ctx, 74, result);
        doc_->ShowError(53, std::string("\n") + ctx->messageText);
    }
}

// The result says whether the dialog may close, not whether a file was written. When
// MakeItemListFile() fails, the error is shown and the result is still true, with prepared 0 and
// paramPath empty.
bool ClGenerationDlg::PrepareGeneration(int count, bool yesNo) {
    tagDATAFILE_INF* ctx = doc_->Context();
    prepared = 0;
    paramPath.clear();
    const GenerationHeader header = MakeGenerationHeader(ctx, count);
    // The format-information file must open for reading: one that is there
    // but cannot be read is asked about as a missing one.
    plat::File format;
    if (!plat::file_exists(header.format) || !format.open_read(header.format)) {
        GetMessageText(ctx, 20, 44);
        const int answer = plat::message_box(this, ctx->messageText, kApplicationTitle,
                                             yesNo ? plat::kMbYesNo | plat::kMbIconQuestion
                                                   : plat::kMbOkCancel | plat::kMbIconInformation);
        // Yes or OK closes the dialog without an item-list file; the other button keeps it open.
        return answer == (yesNo ? plat::kIdYes : plat::kIdOk);
    }
    std::string path;
    if (const int rc = MakeItemListFile(ctx, doc_->labels, count, &path)) {
        doc_->ShowError(rc);
        return true;
    }
    prepared = 1;
    paramPath = path;
    return true;
}

ClRecordDlg::ClRecordDlg(CMainDoc* doc, QWidget* parent) : ClGenerationDlg(doc, parent) {
    setWindowTitle("Record");
    setObjectName("158");  // its help page
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    number_ = AddNumberEdit(this, grid, 0, "&Number:", {0, 1169, 1174}, kUpdownLimit,
                            kNumberDigitsOnly, &updown_);
    layout->addLayout(grid);
    AddGenerationControls(layout);
    AddDialogButtons(this, layout, true);
}

int ClRecordDlg::exec() {
    updown_->setRange(0, kUpdownLimit);
    number_->setText(QString::number(number));
    // Delete overrides a generate preset of 1: the box is cleared and disabled, and accept() then
    // stores 0.
    check_->setChecked(generate != 0 && !deleteMode);
    check_->setEnabled(!deleteMode);
    // Set here as well because toggled is sent only when the state changes; a box already in the
    // preset state would leave the button as it was.
    details_->setEnabled(!deleteMode && check_->isChecked());
    prepared = 0;
    paramPath.clear();
    return QDialog::exec();
}

int ClRecordDlg::GenerationCount() const {
    // The clamp comes before the cast so that the value fits an int: 250000 typed gives 100000.
    return static_cast<int>(std::clamp(Read(number_), 0LL, kRecordLimit));
}

void ClRecordDlg::accept() {
    long long n = 0;
    if (!ReadField(this, number_, 1, kRecordLimit, &n)) return;
    // The members are stored before the question about the format file. They may thus have changed
    // even if the user answers No and then cancels, so they count only after OK.
    number = static_cast<uint32_t>(n);
    if (doc_->trace.IsEnabled()) doc_->trace.AddEntry("Record count: " + std::to_string(n));
    generate = !deleteMode && check_->isChecked();
    if (generate && !PrepareGeneration(static_cast<int>(n), true)) return;
    QDialog::accept();
}

ClRecCopyDlg::ClRecCopyDlg(CMainDoc* doc, QWidget* parent) : ClGenerationDlg(doc, parent) {
    setWindowTitle("Copy Current Record");
    setObjectName("140");  // its help page
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    position_ = AddNumberEdit(this, grid, 0, "&Insert at Record Number:", {1116, 1118, 1119},
                              kUpdownLimit, kNumberDigitsOnly, &positionUpdown_);
    copies_ = AddNumberEdit(this, grid, 1, "&Number of  Copies:", {0, 1162, 1174}, kUpdownLimit,
                            kNumberDigitsOnly, &copiesUpdown_);
    layout->addLayout(grid);
    AddGenerationControls(layout);
    AddDialogButtons(this, layout, true);
}

int ClRecCopyDlg::exec() {
    // The minimum is taken as unsigned, before the cast to int: 12 records give a range of 0 to
    // 12, 50000 give 0 to 32767.
    positionUpdown_->setRange(0, static_cast<int>(std::min<uint32_t>(recordCount, kUpdownLimit)));
    copiesUpdown_->setRange(0, kUpdownLimit);
    position_->setText(QString::number(position));
    copies_->setText(QString::number(copies));
    check_->setChecked(generate != 0);
    details_->setEnabled(check_->isChecked());
    prepared = 0;
    paramPath.clear();
    return QDialog::exec();
}

int ClRecCopyDlg::GenerationCount() const {
    return static_cast<int>(std::clamp(Read(copies_), 0LL, kRecordLimit));
}

void ClRecCopyDlg::accept() {
    long long p = 0, n = 0;
    // The position is checked first, and a failure there skips the copies field, so one OK reports
    // one field. Neither member has changed by then.
    if (!ReadField(this, position_, 0, kRecordLimit, &p) ||
        !ReadField(this, copies_, 1, kRecordLimit, &n))
        return;
    // The fixed limit has passed; this compares with the actual document. With 12 records, 12 is
    // accepted and 13 gives message 702.
    if (p > static_cast<long long>(recordCount)) {
        doc_->ShowError(702, "\n    " + std::to_string(recordCount) + "  Records");
        return;
    }
    position = static_cast<uint32_t>(p);
    copies = static_cast<uint32_t>(n);
    generate = check_->isChecked();
    if (generate && !PrepareGeneration(static_cast<int>(n), false)) return;
    QDialog::accept();
}

}  // namespace editor
