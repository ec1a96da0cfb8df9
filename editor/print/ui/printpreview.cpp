/*
 * Builds a top-level window around Qt's preview widget and turns its button clicks into signals or
 * page and zoom changes. Print and Setup only emit signals, so the work belongs to whoever
 * connected; paging and zooming act directly on the view. When the view needs its pages it emits
 * paintRequested, which the window passes on with the same printer. Closing by the button or by
 * the platform ends in closeEvent, where closed() is emitted.
 */
#include "print/printpreview.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

#include "editor/messages.h"
#include "platform/qt_text.h"

namespace editor {

ClPrintPreview::ClPrintPreview(std::unique_ptr<QPrinter> printer, QWidget* parent)
    : QWidget(parent, Qt::Window), printer_(std::move(printer)) {
    setObjectName("ClPrintPreview");
    setWindowTitle(plat::to_qstring(kApplicationTitle));
    // Qt deletes the window once a close is accepted, so a holder of a plain pointer must drop it
    // when closed() arrives.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* bar = new QWidget(this);
    bar->setObjectName("113");
    auto* buttons = new QHBoxLayout(bar);
    view_ = new QPrintPreviewWidget(printer_.get(), this);
    view_->setObjectName("preview");
    struct Button {
        int id;
        const char* text;
    };
    for (const Button& b :
         {Button{57607, "&Print ..."}, Button{58115, "P&revious"}, Button{58114, "&Next"},
          Button{58117, "&Zoom In"}, Button{58118, "Z&oom Out"}, Button{156, "&Setup ..."},
          Button{58112, "&Close"}}) {
        auto* button = new QPushButton(QString::fromLatin1(b.text), bar);
        button->setObjectName(QString::number(b.id));
        buttons->addWidget(button);
        switch (b.id) {
            case 57607:
                connect(button, &QPushButton::clicked, this, &ClPrintPreview::printRequested);
                break;
            case 58115:
                previous_ = button;
                connect(button, &QPushButton::clicked, this, [this] { Turn(-1); });
                break;
            case 58114:
                connect(button, &QPushButton::clicked, this, [this] { Turn(1); });
                break;
            case 58117:
                connect(button, &QPushButton::clicked, view_, [this] { view_->zoomIn(); });
                break;
            case 58118:
                connect(button, &QPushButton::clicked, view_, [this] { view_->zoomOut(); });
                break;
            case 156:
                connect(button, &QPushButton::clicked, this, &ClPrintPreview::setupRequested);
                break;
            // Only 58112, Close, gets here; a new id in the list needs its own case, or its button
            // closes the window.
            default:
                connect(button, &QPushButton::clicked, this, &ClPrintPreview::ClosePreview);
                break;
        }
    }
    buttons->addStretch();
    layout->addWidget(bar);
    layout->addWidget(view_, 1);
    connect(view_, &QPrintPreviewWidget::paintRequested, this, &ClPrintPreview::paintRequested);
    resize(900, 700);
}

// Members are destroyed before the QWidget base deletes its children, so without this delete
// printer_ would go first.
ClPrintPreview::~ClPrintPreview() {
    // The preview widget reads the printer until it is gone.
    delete view_;
}

// Qt ignores a page number outside the preview's pages, so turning back from page 1 stays there.
void ClPrintPreview::Turn(int delta) {
    view_->setCurrentPage(view_->currentPage() + delta);
}

void ClPrintPreview::ClosePreview() {
    close();
}

void ClPrintPreview::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    if (!closed_) {
        // Set before the signal, so a slot that closes the window again does not get a second
        // closed().
        closed_ = true;
        emit closed();
    }
}

void ClPrintPreview::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) previous_->setFocus();
}

void ClPrintPreview::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    previous_->setFocus();
}

}  // namespace editor
