/*
 * Shows a byte buffer as hexadecimal digits in a modal-style dialog and turns the edited digits
 * back into bytes on OK. The constructor builds the controls, fixes the byte order and keeps the
 * text it first displayed. Accepting compares the current text with that copy, and only a
 * difference is converted with the same byte order. Closing the window takes the same path as OK.
 */
#include "env/hexeditdlg.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "editor/messages.h"
#include "env/envrules.h"
#include "platform/message.h"
#include "platform/qt_text.h"
#include "select/dialogcontrols.h"

namespace editor {

namespace {

// The label has no parent yet; adding it to a layout installed on the dialog gives it an owner.
// The id becomes the object name, as decimal text.
QLabel* Static(const char* text, int id) {
    auto* label = new QLabel(plat::to_qstring(text));
    label->setObjectName(QString::number(id));
    return label;
}

}  // namespace

// The buffer is kept by pointer, so it must outlive the dialog. A negative length counts as 0, and
// doc must not be null because it is used at once.
ClHexEditDlg::ClHexEditDlg(CMainDoc* doc, unsigned char* bytes, int length, int attribute,
                           const std::string& itemText, const ClLabel* label,
                           const ClRecord* record, QWidget* parent)
    : QDialog(parent), doc_(doc), bytes_(bytes), length_(length > 0 ? length : 0) {
    setWindowTitle(plat::to_qstring("Hexadecimal Edit"));
    setObjectName("141");  // its help page
    tagDATAFILE_INF* ctx = doc_->Context();

    auto* caret = Static("128/256", 1312);
    hex_ = new ClHexEdit(this, caret, ctx);
    auto* item = Static("", 1161);
    item->setText(plat::to_qstring(itemText));
    auto* format = Static("UCS2 Hexadecimal Display Format:", 1122);
    auto* order = Static("Little Endian", 1353);
    auto* position = new ClUpDown;
    position->SetAccelerated(true);
    position_ = position;
    position_->setObjectName("1444");
    // Zero can be entered although positions count from 1; OnUpdate answers it with a warning.
    position_->setRange(0, 32767);
    position_->setValue(1);
    auto* positionLabel = Static("Specify cursor &position:", 1443);
    positionLabel->setBuddy(position_);
    auto* update = DialogButton(this, "&Update", 1446);
    connect(update, &QPushButton::clicked, this, &ClHexEditDlg::OnUpdate);
    auto* ok = DialogButton(this, "OK", 1);
    ok->setDefault(true);
    auto* cancel = DialogButton(this, "Cancel", 2);
    connect(ok, &QPushButton::clicked, this, &ClHexEditDlg::accept);
    connect(cancel, &QPushButton::clicked, this, &ClHexEditDlg::reject);

    auto* layout = new QGridLayout(this);
    layout->addWidget(Static("Hexadecimal:", 1120), 0, 0);
    layout->addWidget(item, 0, 1);
    layout->addWidget(caret, 0, 2, Qt::AlignRight);
    layout->addWidget(hex_, 1, 0, 1, 3);
    auto* positionRow = new QHBoxLayout;
    positionRow->addWidget(positionLabel);
    positionRow->addWidget(position_);
    positionRow->addWidget(update);
    positionRow->addStretch(1);
    layout->addLayout(positionRow, 2, 0, 1, 3);
    auto* orderRow = new QHBoxLayout;
    orderRow->addWidget(format);
    orderRow->addWidget(order);
    orderRow->addStretch(1);
    layout->addLayout(orderRow, 3, 0, 1, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons, 4, 0, 1, 3);
    layout->setColumnStretch(1, 1);

    if (HexShowsByteOrder(ctx, attribute)) {
        order->setText(plat::to_qstring(ctx->HexInterface == 0 ? "Big Endian" : "Little Endian"));
    } else {
        format->setText(" ");
        order->setText(" ");
    }
    // The flag is stored because accept must read the digits in the order in which they were shown
    // here.
    swapped_ = HexShownSwapped(ctx, attribute);
    shown_ = HexEditText(bytes_, length_, swapped_);
    // Each byte takes two digits, so 4 bytes allow 8.
    hex_->SetMaximum(2 * length_);
    hex_->SetHexText(QString::fromLatin1(shown_.data(), static_cast<qsizetype>(shown_.size())));
    const bool readOnly = HexEditReadOnly(*doc_, label, record);
    hex_->setReadOnly(readOnly);
    hex_->setFocus();
}

void ClHexEditDlg::OnUpdate() {
    const int position = position_->value();
    if (position <= 0) {
        ShowMessage(doc_->Context(), 46, 4, kMessageWarning);
        return;
    }
    hex_->deselect();
    // Turns the 1-based position into a 0-based cursor index, capped at the end of the text: with
    // 8 digits, 1 gives 0 and 20 gives 8.
    hex_->setCursorPosition(std::min<int>(position - 1, static_cast<int>(hex_->text().size())));
    hex_->setFocus();
}

void ClHexEditDlg::accept() {
    const std::string text = hex_->text().toStdString();
    // The text shown has the right length: unchanged, OK ends as Cancel.
    if (text == shown_) {
        // The caller gets the rejected result, so an accepted one means the text differed and was
        // converted.
        QDialog::reject();
        return;
    }
    switch (HexEditBytes(text, length_, swapped_, bytes_)) {
        case 0:
            QDialog::accept();
            return;
        // The message names the digit count required, 8 for 4 bytes, and the dialog stays open for
        // correction.
        case 46002:
            plat::message_box(
                this, FormatMessageText(doc_->Context(), 46, 2, std::to_string(2 * length_)),
                kApplicationTitle, plat::kMbOk | plat::kMbIconExclamation);
            return;
        default:
            ShowMessage(doc_->Context(), 46, 3, kMessageWarning);
            return;
    }
}

void ClHexEditDlg::closeEvent(QCloseEvent* event) {
    accept();
    // A successful accept or an unchanged text has already hidden the dialog. If it is still
    // visible, the conversion failed, and ignoring the event keeps the user's text on screen.
    if (isVisible()) event->ignore();
}

}  // namespace editor
