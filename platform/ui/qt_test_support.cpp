#include "platform/qt_test_support.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPointer>
#include <QRegularExpression>
#include <QTimer>
#include <cstdlib>
#include <memory>
#include <mutex>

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

// Polls for a modal window other than the one active now and hands it to
// accept(); accept() returns false to keep waiting for another one.
void watch_modal(std::function<bool(QWidget*)> accept, std::function<void()> on_timeout,
                 int timeout_ms) {
    application();
    auto* timer = new QTimer(QCoreApplication::instance());
    QPointer<QWidget> before = QApplication::activeModalWidget();
    // The time out is counted on the clock, not in ticks: on a loaded machine
    // ticks come late, and a count of them would outlast a caller's wait.
    auto waited = std::make_shared<QElapsedTimer>();
    waited->start();
    constexpr int kStepMs = 10;
    QObject::connect(timer, &QTimer::timeout, timer, [=] {
        QWidget* w = QApplication::activeModalWidget();
        if (w && w != before.data() && w->isVisible() && accept(w)) {
            timer->stop();
            timer->deleteLater();
            return;
        }
        if (waited->elapsed() >= timeout_ms) {
            timer->stop();
            timer->deleteLater();
            on_timeout();
        }
    });
    timer->start(kStepMs);
}

}  // namespace

QApplication* application() {
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) return app;
    if (!std::getenv("QT_QPA_PLATFORM")) ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static int argc = 1;
    static char name[] = "orvane-tests";
    static char* argv[] = {name, nullptr};
    // Kept for the life of the test binary: Qt allows one application object.
    return new QApplication(argc, argv);
}

QWidget* find_control(QWidget* parent, int id) {
    if (!parent) return nullptr;
    return parent->findChild<QWidget*>(QString::number(id));
}

void when_modal(std::function<void(QWidget*)> action, int timeout_ms) {
    watch_modal(
        [action](QWidget* w) {
            // With ORVANE_SHOT_DIR set, a picture of each window as the test
            // finds it, named by its title, to be looked at.
            if (const char* dir = std::getenv("ORVANE_SHOT_DIR"); dir && *dir) {
                QString name = w->windowTitle().isEmpty() ? QString(w->metaObject()->className())
                                                          : w->windowTitle();
                name.replace(QRegularExpression("[^A-Za-z0-9]+"), "-");
                w->grab().save(QString::fromUtf8(dir) + "/modal-" + name + ".png");
            }
            action(w);
            return true;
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
        [result, text](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            if (!box) return false;
            if (text) *text = box->text();
            if (QAbstractButton* button = box->button(qt_button_for(result))) {
                button->click();
            } else {
                note_unanswered(result);
                box->reject();
            }
            return true;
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

// Under the leak checker: the font library keeps caches for the life of the
// process, which the checker would otherwise report from every Qt test.
extern "C" __attribute__((visibility("default"), used)) const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}
