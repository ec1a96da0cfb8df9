/*
 * Checks the helpers that let other tests run modal windows with nobody at the screen. A test
 * first registers an answer or a handler, then opens a window that blocks in its own event loop,
 * where the helper finds it and acts on it. Waits are served in the order they were made, and one
 * that runs out is recorded until take_unanswered collects it. The last tests cover those time
 * limits.
 */
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <chrono>
#include <thread>

#include "platform/message.h"
#include "platform/qt_message.h"
#include "platform/qt_test_support.h"

namespace {

class QtSupport : public ::testing::Test {
  protected:
    void SetUp() override {
        plat::qtest::application();
        plat::install_qt_message_presenter();
    }
    void TearDown() override {
        plat::set_message_presenter(nullptr);
        // Taking the list also empties it, so a test that means to leave a wait unanswered must
        // collect it itself before this check.
        EXPECT_TRUE(plat::qtest::take_unanswered().empty());
    }
};

TEST_F(QtSupport, RunsOffscreenWithOneApplication) {
    EXPECT_EQ(QGuiApplication::platformName(), "offscreen");
    EXPECT_EQ(plat::qtest::application(), qApp);
}

TEST_F(QtSupport, FindsControlsByNumericId) {
    QDialog dialog;
    auto* layout = new QVBoxLayout(&dialog);
    auto* edit = new QLineEdit(&dialog);
    // The object name is the control's number in decimal, which is what control and find_control
    // look up.
    edit->setObjectName("1001");
    auto* ok = new QPushButton("OK", &dialog);
    ok->setObjectName("1");
    layout->addWidget(edit);
    layout->addWidget(ok);
    EXPECT_EQ(plat::qtest::control<QLineEdit>(&dialog, 1001), edit);
    EXPECT_EQ(plat::qtest::control<QPushButton>(&dialog, 1), ok);
    EXPECT_EQ(plat::qtest::control<QLineEdit>(&dialog, 1), nullptr);  // wrong kind
    EXPECT_EQ(plat::qtest::find_control(&dialog, 1002), nullptr);
}

TEST_F(QtSupport, AnswersMessageBoxesShownInTheSystemCodepage) {
    QString text;
    plat::qtest::answer_message_box(plat::kIdNo, &text);
    // The bytes must arrive as three characters, and the tags as literal text and not as markup.
    int result = plat::message_box(nullptr, "\x83\x65\x83\x58\x83\x67 <b>?</b>", "Caption",
                                   plat::kMbYesNo | plat::kMbIconQuestion);
    EXPECT_EQ(result, plat::kIdNo);
    EXPECT_EQ(text, QString::fromUtf16(u"\u30C6\u30B9\u30C8 <b>?</b>"));
}

TEST_F(QtSupport, EnterTakesTheDefaultButtonAndEscapeCancels) {
    struct Case {
        unsigned style;
        Qt::Key key;
        int result;
    };
    // The second button as default makes Enter cancel. Escape gives Cancel where there is one, No
    // for a Yes/No box and OK for a box with OK alone.
    const Case cases[] = {
        {plat::kMbOkCancel | plat::kMbDefButton2, Qt::Key_Return, plat::kIdCancel},
        {plat::kMbYesNoCancel, Qt::Key_Return, plat::kIdYes},
        {plat::kMbYesNoCancel, Qt::Key_Escape, plat::kIdCancel},
        {plat::kMbYesNo, Qt::Key_Escape, plat::kIdNo},
        {plat::kMbOk | plat::kMbIconStop, Qt::Key_Escape, plat::kIdOk},
    };
    for (const Case& c : cases) {
        plat::qtest::when_modal([key = c.key](QWidget* w) { QTest::keyClick(w, key); });
        EXPECT_EQ(plat::message_box(nullptr, "text", "caption", c.style), c.result)
            << std::hex << c.style;
    }
}

TEST_F(QtSupport, ActsOnModalDialogs) {
    QDialog dialog;
    auto* edit = new QLineEdit(&dialog);
    edit->setObjectName("1001");
    plat::qtest::when_modal([](QWidget* w) {
        plat::qtest::control<QLineEdit>(w, 1001)->setText("typed");
        static_cast<QDialog*>(w)->accept();
    });
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_EQ(edit->text(), "typed");
}

TEST_F(QtSupport, ReportsAnswersThatFoundNoBox) {
    plat::qtest::answer_message_box(plat::kIdYes, nullptr, 50);
    // Runs the event loop well past the 50 ms limit, so the wait has given up before it is
    // collected.
    QTest::qWait(200);
    EXPECT_EQ(plat::qtest::take_unanswered(), std::vector<int>{plat::kIdYes});
}

TEST_F(QtSupport, ADialogThatHoldsTheLoopWhileItIsBuiltIsStillAnswered) {
    // The window takes longer to come than the whole wait, but the loop is
    // busy building it all that time: that is not time spent waiting.
    plat::qtest::when_modal([](QWidget* w) { static_cast<QDialog*>(w)->accept(); }, 200);
    // Lets the loop run briefly so the wait is under way, using about 50 of its 200 ms.
    QTest::qWait(50);
    // Blocks the thread without running the loop, for three times the whole limit. Counted as
    // waiting time, it would use up the wait before the dialog opens.
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    QDialog dialog;
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
}

TEST_F(QtSupport, WindowsGoToTheWaitsInTheOrderTheyWereMade) {
    // Two waits made before either window: the first window to the first.
    QStringList order;
    plat::qtest::when_modal([&](QWidget* w) {
        order << "first:" + w->windowTitle();
        static_cast<QDialog*>(w)->accept();
    });
    plat::qtest::when_modal([&](QWidget* w) {
        order << "second:" + w->windowTitle();
        static_cast<QDialog*>(w)->accept();
    });
    // The windows open one after the other, so A is closed and its wait used up before B appears.
    for (const char* title : {"A", "B"}) {
        QDialog dialog;
        dialog.setWindowTitle(title);
        EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    }
    EXPECT_EQ(order, (QStringList{"first:A", "second:B"}));
}

TEST_F(QtSupport, AWindowThatComesAfterItsWaitGaveUpIsClosedAndFailsTheTest) {
    plat::qtest::when_modal([](QWidget* w) { static_cast<QDialog*>(w)->accept(); }, 50);
    QTest::qWait(300);
    // A when_modal wait has no button to name, so it is recorded as 0, where answer_message_box
    // records its id.
    EXPECT_EQ(plat::qtest::take_unanswered(), std::vector<int>{0});
    QDialog dialog;
    dialog.setWindowTitle("Late");
    // Neither Rejected (0) nor Accepted (1), so the check below proves that exec returned.
    int result = -1;
    // The late window must raise a test failure with this text. The macro catches it, so it does
    // not fail this test, and exec returns because the helper closes the window.
    EXPECT_NONFATAL_FAILURE(result = dialog.exec(), "\"Late\" came after");
    EXPECT_EQ(result, QDialog::Rejected);
    // A wait made after that is answered as usual.
    plat::qtest::when_modal([](QWidget* w) { static_cast<QDialog*>(w)->accept(); });
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
}

}  // namespace
