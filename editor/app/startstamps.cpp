/*
 * Times the start-up by watching the paint events of the whole application and appending a line to
 * a file at the first paint of the select dialog and of the data view with records.
 * WatchStartStamps reads the environment and installs one filter object, provided a path is given
 * and the application object exists. The filter notes what has been painted and leaves the writing
 * and the key presses to zero-delay timers. It swallows no event and removes itself once the
 * awaited screens have been seen.
 */
#include "startstamps.h"

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "dataview.h"
#include "mainframe.h"
#include "select/recorddlgs.h"
#include "select/selectfiledlg.h"
#include "splash.h"

namespace recbench {

namespace {

long long MonotonicNs() {
    timespec t{};
    ::clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

class StartStamps : public QObject {
  public:
    StartStamps(editor::CMainFrame& frame, const char* path, bool answer)
        : QObject(&frame), frame_(frame), path_(path), answer_(answer) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint) return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget) return false;
        QWidget* window = widget->window();
        const bool select = qobject_cast<editor::ClSelectFileDlg*>(window) != nullptr;
        const bool confirm = qobject_cast<editor::ClExtractConfirmDlg*>(window) != nullptr;
        // The flag is set at the first paint, so a repaint of the same dialog adds no second line
        // and sends no second answer.
        if ((select && !dialogSeen_) || (confirm && !confirmSeen_)) {
            (select ? dialogSeen_ : confirmSeen_) = true;
            // The stamp and the answer come once this paint is done.
            QPointer<QWidget> target(window);
            QTimer::singleShot(0, this, [this, target, select] {
                if (select) Write("dialog", -1);
                if (answer_ && target) PressEnter(target);
            });
        }
        // A scroll area paints on its viewport, so that is the widget compared here. A paint with
        // no records loaded does not count.
        if (!recordsSeen_ && frame_.DataView() && watched == frame_.DataView()->viewport() &&
            frame_.Document().records.Count() > 0) {
            recordsSeen_ = true;
            const int count = frame_.Document().records.Count();
            QTimer::singleShot(0, this, [this, count] { Write("records", count); });
        }
        // Without the answer setting the confirmation is not waited for, since nothing here would
        // bring it up.
        if (dialogSeen_ && recordsSeen_ && (confirmSeen_ || !answer_))
            QCoreApplication::instance()->removeEventFilter(this);
        return false;
    }

  private:
    // Enter, where the user's key would go: the dialog's focus widget. While
    // the start-up picture is up it takes the first key, so the user's first
    // Enter only puts it away and a second one answers.
    static void PressEnter(QWidget* dialog) {
        QWidget* to = dialog->focusWidget() ? dialog->focusWidget() : dialog;
        for (int k = ClSplashWnd::Current() ? 2 : 1; k > 0; --k) {
            QCoreApplication::postEvent(
                to, new QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier));
            QCoreApplication::postEvent(
                to, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier));
        }
    }

    void Write(const char* what, int count) {
        const long long at = MonotonicNs();
        // Opened and closed for each line, so a stamp is in the file at once. If the file cannot
        // be opened, the stamp is dropped without a message.
        if (FILE* f = std::fopen(path_, "a")) {
            if (count >= 0)
                std::fprintf(f, "%s %lld %d\n", what, at, count);
            else
                std::fprintf(f, "%s %lld\n", what, at);
            std::fclose(f);
        }
    }

    editor::CMainFrame& frame_;
    // Points into the environment as getenv returned it and is not copied, so the variable must
    // stay unchanged while the filter lives.
    const char* path_;
    bool answer_;
    bool dialogSeen_ = false, confirmSeen_ = false, recordsSeen_ = false;
};

}  // namespace

void WatchStartStamps(editor::CMainFrame& frame) {
    const char* path = std::getenv("RECBENCH_START_STAMPS");
    if (!path || !*path || !QCoreApplication::instance()) return;
    const char* answer = std::getenv("RECBENCH_SELECT_ANSWER");
    const bool ok = answer && std::strcmp(answer, "ok") == 0;
    QCoreApplication::instance()->installEventFilter(new StartStamps(frame, path, ok));
}

}  // namespace recbench
