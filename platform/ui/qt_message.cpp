/*
 * Shows a message as a modal QMessageBox and turns the button pressed back into one of the result
 * ids that message_buttons() gives for the style. The presenter's show() converts the text, then
 * runs show_box() directly on the application's thread, or sends it there and blocks until it has
 * an answer. Without a QApplication the request goes to StderrMessagePresenter. qt_button_for()
 * serves both to add buttons and to read the answer, so the two directions agree.
 */
#include "platform/qt_message.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QThread>
#include <algorithm>

#include "platform/message_path.h"
#include "platform/qt_path.h"
#include "platform/qt_text.h"

namespace plat {

namespace {

QMessageBox::Icon icon_for(unsigned style) {
    switch (style & kMbIconMask) {
        case kMbIconStop:
            return QMessageBox::Critical;
        case kMbIconQuestion:
            return QMessageBox::Question;
        case kMbIconExclamation:
            return QMessageBox::Warning;
        case kMbIconInformation:
            return QMessageBox::Information;
        default:
            return QMessageBox::NoIcon;
    }
}

int show_box(QWidget* owner, const QString& text, const QString& caption, unsigned style) {
    QMessageBox box(owner ? owner : QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);  // message texts carry names from files, never markup
    box.setIcon(icon_for(style));
    box.setWindowTitle(caption);
    box.setText(text);
    const std::vector<int> results = message_buttons(style);
    for (int result : results) box.addButton(qt_button_for(result));
    box.setDefaultButton(qt_button_for(default_message_result(style)));
    // Escape: Cancel where there is one, else No, else OK on a lone OK.
    for (int escape : {kIdCancel, kIdNo, kIdOk}) {
        // With Yes and No the search passes over Cancel and settles on No.
        if (std::find(results.begin(), results.end(), escape) == results.end()) continue;
        // Reached only when neither Cancel nor No is offered: OK beside other buttons is not a
        // neutral way out, so no escape button is set here.
        if (escape == kIdOk && results.size() > 1) continue;
        box.setEscapeButton(qt_button_for(escape));
        break;
    }
    box.exec();
    if (QAbstractButton* clicked = box.clickedButton()) {
        QMessageBox::StandardButton b = box.standardButton(clicked);
        for (int result : results)
            if (qt_button_for(result) == b) return result;
    }
    // Closed without a button (the window's close box): Cancel where offered.
    for (int result : results)
        if (result == kIdCancel) return result;
    return default_message_result(style);
}

}  // namespace

int QtMessagePresenter::show(QWidget* owner, std::string_view text, std::string_view caption,
                             unsigned style) {
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (!app) return StderrMessagePresenter().show(owner, text, caption, style);
    QString qtext;
    // Path pieces are decoded name by name, so a UTF-8 file name stays readable inside text that
    // is converted from the code page.
    for (const MessagePiece& piece : message_pieces(text))
        qtext += piece.path ? path_to_qstring(piece.bytes) : to_qstring(piece.bytes);
    const QString qcaption = to_qstring(caption);
    if (QThread::currentThread() == app->thread()) return show_box(owner, qtext, qcaption, style);
    // Widgets live on the window thread: show the box there and wait for it.
    int result = default_message_result(style);
    // The owner may be destroyed while the call waits in the queue; the pointer is then null and
    // show_box() falls back to the active window.
    QPointer<QWidget> guarded(owner);
    // The captures by reference hold because this frame blocks until the lambda has run. On the
    // application's own thread a blocking queued call would deadlock, hence the thread check
    // before it.
    QMetaObject::invokeMethod(
        app, [&] { result = show_box(guarded.data(), qtext, qcaption, style); },
        Qt::BlockingQueuedConnection);
    return result;
}

void install_qt_message_presenter() {
    static QtMessagePresenter presenter;
    set_message_presenter(&presenter);
}

// Each id needs a button of its own: show_box() returns the first listed result whose button
// matches.
QMessageBox::StandardButton qt_button_for(int result) {
    switch (result) {
        case kIdOk:
            return QMessageBox::Ok;
        case kIdCancel:
            return QMessageBox::Cancel;
        case kIdAbort:
            return QMessageBox::Abort;
        case kIdRetry:
            return QMessageBox::Retry;
        case kIdIgnore:
            return QMessageBox::Ignore;
        case kIdYes:
            return QMessageBox::Yes;
        case kIdNo:
            return QMessageBox::No;
        default:
            return QMessageBox::NoButton;
    }
}

}  // namespace plat
