/*
 * Lets the user type the primary and secondary keys as text, each with a duplicate flag, and turns
 * them into an array of key entries. exec() loads the rows from keyArea before the modal loop
 * starts. OK runs accept(), which reads the rows back, checks them, converts them and only then
 * replaces the public key fields. The member keys is the working copy between the widgets and the
 * entries.
 */
#include "keysetupdlg.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cstring>

#include "areakeep/areakeep.h"
#include "controlid.h"
#include "editor/messages.h"
#include "platform/qt_text.h"

namespace editor {

namespace {

constexpr int kEditIds[kKeyCount] = {1106, 1109, 1111, 1112, 1049};
constexpr int kDuplicateIds[kKeyCount] = {1107, 1110, 1046, 1048, 1050};

}  // namespace

ClKeySetupDlg::ClKeySetupDlg(tagDATAFILE_INF* context, QWidget* parent)
    : QDialog(parent), context_(context) {
    setObjectName("135");
    setWindowTitle("Key Information Setup");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(WithId(
        new QLabel("Primary Key        ( Offset, Length [ / Offset, Length [ ... ] ] )", this),
        1105));
    auto* grid = new QGridLayout;
    layout->addLayout(grid);
    for (int k = 0; k < kKeyCount; ++k) {
        // Grid row 1 belongs to the Secondary Key label, so key 0 sits in row 0, key 1 in row 2
        // and key 2 in row 3.
        const int row = k == 0 ? 0 : k + 1;
        if (k == 1) grid->addWidget(WithId(new QLabel("Secondary Key", this), 1108), 1, 0, 1, 2);
        edits_[k] = WithId(new QLineEdit(this), kEditIds[k]);
        plat::set_byte_limit(edits_[k], 255);
        edits_[k]->setMinimumWidth(280);
        duplicates_[k] = WithId(new QCheckBox("Duplicate Key", this), kDuplicateIds[k]);
        grid->addWidget(edits_[k], row, 0);
        grid->addWidget(duplicates_[k], row, 1);
    }
    auto* buttons = new QDialogButtonBox(this);
    WithId(buttons->addButton(QDialogButtonBox::Ok), 1);
    WithId(buttons->addButton(QDialogButtonBox::Cancel), 2);
    WithId(buttons->addButton(QDialogButtonBox::Help), -7866);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

void ClKeySetupDlg::OnInitDialog() {
    // A null area counts as zero entries, whatever keyCount says.
    keys = KeyTextsFromEntries(keyArea, keyArea ? keyCount : 0);
    minimumWarned_ = false;
    for (int k = 0; k < kKeyCount; ++k) {
        edits_[k]->setText(plat::to_qstring(keys.text[k]));
        duplicates_[k]->setChecked(keys.duplicates[k] != 0);
    }
}

int ClKeySetupDlg::exec() {
    OnInitDialog();
    return QDialog::exec();
}

void ClKeySetupDlg::accept() {
    for (int k = 0; k < kKeyCount; ++k) {
        keys.text[k] = plat::from_qstring(edits_[k]->text());
        keys.duplicates[k] = duplicates_[k]->isChecked() ? 1 : 0;
    }
    KeyCheckState state{maxRecordLength, variableLength, minRecordLength, minimumWarned_};
    const int passed = CheckKeyTexts(context_, keys, &state);
    // Both values are taken back even when the check fails, so the next OK in this run starts from
    // them.
    minRecordLength = state.minRecordLength;
    minimumWarned_ = state.minimumWarned;
    if (!passed) return;
    const std::vector<LICobKeyEntry> entries = KeyEntriesFromTexts(keys);
    std::int32_t handle = 0;
    const auto size = static_cast<std::int32_t>(entries.size() * sizeof(LICobKeyEntry));
    auto* area = static_cast<LICobKeyEntry*>(LKGetArea(size, &handle));
    // On failure the dialog stays open and the key fields still describe the old area.
    if (!area) {
        ShowMessage(context_, 43, 6, kMessageWarning);
        return;
    }
    std::memcpy(area, entries.data(), static_cast<std::size_t>(size));
    // The old address and handle are overwritten here, so the caller must keep its own copy of
    // them to release that area.
    keyArea = area;
    keyHandle = handle;
    keyCount = static_cast<std::int32_t>(entries.size());
    QDialog::accept();
}

}  // namespace editor
