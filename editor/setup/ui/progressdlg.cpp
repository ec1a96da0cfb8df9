/*
 * A frameless window that shows one line of text during a long operation. SetMessage only stores
 * the text and UpdateData moves it into the label; ShowOver does the latter itself, so only a text
 * changed while the window is up needs a separate UpdateData.
 */
#include "progressdlg.h"

#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

#include "platform/qt_text.h"

namespace editor {

ClProgressDlg::ClProgressDlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::FramelessWindowHint) {
    setObjectName("162");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* frame = new QFrame(this);
    frame->setFrameStyle(QFrame::Panel | QFrame::Raised);
    frame->setLineWidth(2);
    layout->addWidget(frame);
    auto* inner = new QVBoxLayout(frame);
    inner->setContentsMargins(24, 18, 24, 18);
    text_ = new QLabel(frame);
    text_->setObjectName("1237");
    text_->setAlignment(Qt::AlignCenter);
    text_->setMinimumWidth(220);
    inner->addWidget(text_);
}

void ClProgressDlg::SetMessage(int kind) {
    static const char* const kTexts[] = {"Extracting data.", "Updating data.", "Analyzing now.",
                                         "Sorting ..."};
    if (kind >= 0 && kind < 4) message_ = kTexts[kind];
}

void ClProgressDlg::UpdateData() {
    text_->setText(plat::to_qstring(message_));
}

void ClProgressDlg::ShowOver(QWidget* owner) {
    UpdateData();
    setModal(false);
    // The size must fit the new text before rect().center() is used below, or the window would be
    // centred by its old size.
    adjustSize();
    if (owner) {
        const QRect frame = owner->frameGeometry();
        move(frame.center() - rect().center());
    }
    show();
    raise();
    // Paints now, without waiting for the event loop.
    repaint();
}

}  // namespace editor
