#include "platform/qt_test_support.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPointer>
#include <QRegularExpression>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <list>
#include <memory>
#include <mutex>
#include <string>

#include "platform/message.h"
#include "platform/qt_message.h"

namespace plat::qtest {

namespace {

std::mutex g_unanswered_mutex;
std::vector<int> g_unanswered;

void note_unanswered(int result) {
    std::lock_guard lock(g_unanswered_mutex);
    g_unanswered.push_back(result);
}

// The test that runs now, as "Suite.Name", or "" outside a test.
std::string current_test() {
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    if (!info) return {};
    return std::string(info->test_suite_name()) + "." + info->name();
}

std::string describe(QWidget* w) {
    std::string text = w->metaObject()->className();
    if (!w->windowTitle().isEmpty()) text += " \"" + w->windowTitle().toStdString() + "\"";
    if (!w->objectName().isEmpty()) text += " (" + w->objectName().toStdString() + ")";
    return text;
}

// One registered wait for a modal window. Each has a timer of its own: a
// timer does not fire again while its own slot runs, so an action that opens
// a dialog (a nested event loop) must leave the next window to another
// watcher's timer.
struct Watcher {
    std::function<bool(QWidget*)> wants;  // the kind of window waited for
    std::function<void(QWidget*)> take;
    std::function<void()> on_timeout;
    QPointer<QWidget> before;  // the modal window active when the wait began
    const char* kind;
    std::string test;
    int timeout_ms;
    // The time the event loop was free to show the window. While a window
    // is still being built (a file dialog reading its folder, a slow start
    // on a busy machine) the loop is held and no tick comes; such a gap is
    // not counted, so the wait measures a loop that turned with nothing
    // coming. Ticks that are merely late on a loaded machine count whole.
    qint64 waited_ms = 0;
    QElapsedTimer since_tick;
    QElapsedTimer since_start;
    bool gave_up = false;
};

// Watchers still waiting or, having given up, still watching for the window
// they waited for, in the order they were registered.
std::list<std::shared_ptr<Watcher>> g_watchers;

constexpr int kStepMs = 10;
// A gap between ticks longer than this is the loop held by other work, not
// waiting, and counts as one step.
constexpr qint64 kHeldLoopMs = 250;
// However slow the ticks, a wait ends after this much time on the clock.
constexpr qint64 kLongestWaitMs = 120000;

// A window goes to the first watcher still waiting that wants it; a watcher
// that gave up comes after every watcher still waiting.
bool claimed_by_another(const Watcher* self, QWidget* w) {
    for (const auto& other : g_watchers) {
        if (other.get() == self) {
            if (!self->gave_up) return false;
            continue;
        }
        if (!other->gave_up && w != other->before.data() && other->wants(w)) return true;
    }
    return false;
}

void forget(const std::shared_ptr<Watcher>& watcher, QTimer* timer) {
    timer->stop();
    timer->deleteLater();
    g_watchers.remove(watcher);
}

// A window that came after its watcher gave up: nobody will answer it, so
// it is closed here, and the test that waited for it fails now instead of
// hanging in the window's event loop.
void close_late_window(const Watcher& watcher, QWidget* w) {
    std::string message = "modal window " + describe(w) + " came after the " + watcher.kind +
                          " watcher of test " +
                          (watcher.test.empty() ? std::string("(none)") : watcher.test) +
                          " had given up; it was closed";
    std::fprintf(stderr, "qt_test_support: %s\n", message.c_str());
    if (auto* dialog = qobject_cast<QDialog*>(w)) {
        dialog->reject();
    } else {
        w->close();
    }
    ADD_FAILURE() << message;
}

void tick(const std::shared_ptr<Watcher>& watcher, QTimer* timer) {
    qint64 gap = watcher->since_tick.restart();
    watcher->waited_ms += gap > kHeldLoopMs ? kStepMs : gap;
    // A watcher belongs to the test that registered it: once that test has
    // ended, its action (which may use the test's own objects) must not take
    // another test's window, nor may a watcher that gave up close one.
    if (!watcher->test.empty() && current_test() != watcher->test) {
        if (!watcher->gave_up)
            std::fprintf(stderr, "qt_test_support: the %s watcher of test %s was never served\n",
                         watcher->kind, watcher->test.c_str());
        forget(watcher, timer);
        return;
    }
    if (watcher->gave_up && watcher->since_start.elapsed() >= 2 * kLongestWaitMs) {
        forget(watcher, timer);
        return;
    }
    QWidget* w = QApplication::activeModalWidget();
    if (w && w != watcher->before.data() && w->isVisible() && watcher->wants(w) &&
        !claimed_by_another(watcher.get(), w)) {
        forget(watcher, timer);
        if (watcher->gave_up) {
            close_late_window(*watcher, w);
        } else {
            watcher->take(w);
        }
        return;
    }
    if (watcher->gave_up) return;
    if (watcher->waited_ms >= watcher->timeout_ms ||
        watcher->since_start.elapsed() >= kLongestWaitMs) {
        watcher->gave_up = true;
        watcher->on_timeout();
    }
}

// Watches for a modal window other than the one active now that wants()
// accepts, and hands it to take() from the event loop that shows it.
void watch_modal(const char* kind, std::function<bool(QWidget*)> wants,
                 std::function<void(QWidget*)> take, std::function<void()> on_timeout,
                 int timeout_ms) {
    application();
    auto watcher = std::make_shared<Watcher>();
    watcher->wants = std::move(wants);
    watcher->take = std::move(take);
    watcher->on_timeout = std::move(on_timeout);
    watcher->before = QApplication::activeModalWidget();
    watcher->kind = kind;
    watcher->test = current_test();
    watcher->timeout_ms = timeout_ms;
    watcher->since_tick.start();
    watcher->since_start.start();
    g_watchers.push_back(watcher);
    auto* timer = new QTimer(QCoreApplication::instance());
    QObject::connect(timer, &QTimer::timeout, timer, [watcher, timer] { tick(watcher, timer); });
    timer->start(kStepMs);
}

}  // namespace

void when_modal(std::function<void(QWidget*)> action, int timeout_ms) {
    watch_modal(
        "when_modal", [](QWidget*) { return true; },
        [action](QWidget* w) {
            // With ORVANE_SHOT_DIR set, a picture of each window as the test
            // finds it, named by its title, to be looked at.
            if (const char* dir = std::getenv("ORVANE_SHOT_DIR"); dir && *dir) {
                QString name = w->windowTitle().isEmpty() ? QString(w->metaObject()->className())
                                                          : w->windowTitle();
                name.replace(QRegularExpression("[^A-Za-z0-9]+"), "-");
                w->grab().save(QString::fromUtf8(dir) + "/modal-" + name + ".png");
            }
            QPointer<QWidget> window(w);
            action(w);
            // A fatal assertion inside the action left it early: the window
            // it would have closed is closed here, so that the failed test
            // ends rather than waiting on that window for ever.
            if (::testing::Test::HasFatalFailure() && window && window->isVisible()) {
                if (auto* dialog = qobject_cast<QDialog*>(window.data()))
                    dialog->reject();
                else
                    window->close();
            }
        },
        [] { note_unanswered(0); }, timeout_ms);
}

void when_ready(QObject* owner, std::function<bool()> done, std::function<void()> then,
                int timeout_ms) {
    auto* timer = new QTimer(owner);
    auto waited = std::make_shared<QElapsedTimer>();
    waited->start();
    QObject::connect(timer, &QTimer::timeout, timer, [=] {
        if (!done() && waited->elapsed() < timeout_ms) return;
        timer->stop();
        timer->deleteLater();
        then();
    });
    timer->start(10);
}

void answer_message_box(int result, QString* text, int timeout_ms) {
    watch_modal(
        "answer_message_box", [](QWidget* w) { return qobject_cast<QMessageBox*>(w) != nullptr; },
        [result, text](QWidget* w) {
            auto* box = static_cast<QMessageBox*>(w);
            if (text) *text = box->text();
            if (QAbstractButton* button = box->button(qt_button_for(result))) {
                button->click();
            } else {
                note_unanswered(result);
                box->reject();
            }
        },
        [result] { note_unanswered(result); }, timeout_ms);
}

std::vector<int> take_unanswered() {
    std::lock_guard lock(g_unanswered_mutex);
    std::vector<int> out;
    out.swap(g_unanswered);
    return out;
}

}  // namespace plat::qtest
