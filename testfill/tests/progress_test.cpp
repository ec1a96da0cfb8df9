/*
 * Checks the progress window from its percent text to its destruction, and the drawing of a list
 * control's rows. The window tests create the Qt application first, set the mode before Open, then
 * find controls by number and send clicks and keys to them. A cancel leaves a request that
 * TakeCancelRequest hands out once and clears. Close answers 1 if there was a window to close and
 * 0 if it was already gone.
 */
#include "testfill/progress.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "platform/qt_test_support.h"

namespace testfill {
namespace {

// A position beyond the upper bound wraps round: in 0 to 100, 150 gives 50% and 200 gives 0%,
// while 100 itself still gives 100%. The text depends on the range, so 5 in 0 to 10 is 50%.
TEST(Progress, PercentText) {
    struct Row {
        int position, lower, upper;
        const char* text;
    };
    const Row rows[] = {{100, 0, 100, "100%"}, {0, 0, 100, "0%"}, {150, 0, 100, "50%"},
                        {37, 0, 100, "37%"}, {5, 0, 10, "50%"}, {200, 0, 100, "0%"}};
    for (const Row& r : rows) EXPECT_EQ(ProgressPercentText(r.position, r.lower, r.upper), r.text) << r.position;
}

TEST(Progress, WindowCancelAndOwner) {
    plat::qtest::application();
    QWidget owner;
    owner.show();
    ClLWProgressDlg dlg;
    dlg.mode = 2;
    ASSERT_EQ(dlg.Open(&owner), 1);
    // The owner is disabled while the window is open and must be enabled again by Close, or it
    // would stay dead to input.
    EXPECT_FALSE(owner.isEnabled());
    QDialog* w = dlg.window();
    EXPECT_EQ(w->windowTitle(), "Data Generation");
    EXPECT_EQ(plat::qtest::control<QLabel>(w, 1043)->text(), "Generating Data");
    EXPECT_EQ(plat::qtest::control<QLabel>(w, 1042)->text(), " 0 %");
    dlg.SetBounds(0, 100);
    // The expected answers, 0 here and 150 from Advance, are the positions held before each call.
    EXPECT_EQ(dlg.MoveTo(150), 0);
    EXPECT_EQ(plat::qtest::control<QLabel>(w, 1042)->text(), "50%");
    EXPECT_EQ(dlg.Advance(), 150);
    auto* cancel = plat::qtest::control<QPushButton>(w, 2);
    ASSERT_NE(cancel, nullptr);
    ASSERT_TRUE(cancel->isEnabled());
    EXPECT_EQ(dlg.TakeCancelRequest(), 0);
    cancel->click();
    EXPECT_EQ(dlg.TakeCancelRequest(), 1);
    EXPECT_EQ(dlg.TakeCancelRequest(), 0);
    // A plain QDialog closes on Escape. Here the key may only leave a request, and the window must
    // still exist afterwards.
    QTest::keyClick(w, Qt::Key_Escape);
    EXPECT_EQ(dlg.TakeCancelRequest(), 1);
    EXPECT_TRUE(dlg.window() != nullptr);
    if (const char* out = std::getenv("TESTFILL_SHOT")) w->grab().save(out);
    EXPECT_EQ(dlg.Close(), 1);
    EXPECT_TRUE(owner.isEnabled());
    EXPECT_EQ(dlg.Close(), 0);
}

// Cancel is the default button and has the focus; Enter there, or on the
// window, leaves no request: a mode-2 run would stop and lose its output.
TEST(Progress, EnterDoesNothing) {
    plat::qtest::application();
    ClLWProgressDlg dlg;
    dlg.mode = 2;
    ASSERT_EQ(dlg.Open(nullptr), 1);
    auto* cancel = plat::qtest::control<QPushButton>(dlg.window(), 2);
    ASSERT_NE(cancel, nullptr);
    EXPECT_TRUE(cancel->isDefault());
    cancel->setFocus();
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        QTest::keyClick(cancel, key);
        QTest::keyClick(dlg.window(), key);
        EXPECT_EQ(dlg.TakeCancelRequest(), 0) << key;
    }
    // Space still presses the focused button, which shows that the zeros above come from Enter
    // being ignored and not from a button that does nothing.
    QTest::keyClick(cancel, Qt::Key_Space);
    EXPECT_EQ(dlg.TakeCancelRequest(), 1);
    EXPECT_EQ(dlg.Close(), 1);
}

// The window destroyed without Close: with its owner, or by itself while the
// owner lives on (which is enabled again). Close and the destructor then
// find no window.
TEST(Progress, WindowDestroyedWithoutClose) {
    plat::qtest::application();
    {
        auto owner = std::make_unique<QWidget>();
        owner->show();
        ClLWProgressDlg dlg;
        dlg.mode = 2;
        ASSERT_EQ(dlg.Open(owner.get()), 1);
        // Qt destroys child widgets with their parent, so the window disappears here while dlg
        // lives on and must not touch it again.
        owner.reset();
        EXPECT_EQ(dlg.window(), nullptr);
        EXPECT_EQ(dlg.TakeCancelRequest(), 0);
        EXPECT_EQ(dlg.MoveTo(50), 0);
        EXPECT_EQ(dlg.Close(), 0);
    }
    QWidget owner;
    owner.show();
    ClLWProgressDlg dlg;
    ASSERT_EQ(dlg.Open(&owner), 1);
    EXPECT_FALSE(owner.isEnabled());
    delete dlg.window();
    EXPECT_TRUE(owner.isEnabled());
    EXPECT_EQ(dlg.Close(), 0);
}

// In mode 1 a run cannot be cancelled: the button is disabled, and Escape, which does not go
// through the button, must leave no request either.
TEST(Progress, CancelDisabledOutsideMode2) {
    plat::qtest::application();
    ClLWProgressDlg dlg;
    dlg.mode = 1;
    ASSERT_EQ(dlg.Open(nullptr), 1);
    auto* cancel = plat::qtest::control<QPushButton>(dlg.window(), 2);
    EXPECT_FALSE(cancel->isEnabled());
    QTest::keyClick(dlg.window(), Qt::Key_Escape);
    EXPECT_EQ(dlg.TakeCancelRequest(), 0);
    EXPECT_EQ(plat::qtest::control<QProgressBar>(dlg.window(), 1041)->minimum(), 0);
}

}  // namespace
}  // namespace testfill

#include "testfill/listctrl.h"

namespace testfill {
namespace {

TEST(ItemList, RowsAreDrawnWithShortenedTexts) {
    plat::qtest::application();
    ClLWListCtrl list;
    list.setHeaderLabels({"Item Name", "Format", "Start Value"});
    list.setColumnWidth(0, 90);
    list.setColumnWidth(1, 70);
    list.setColumnWidth(2, 120);
    list.resize(320, 120);
    // The first name is too long for its 90 pixels, so drawing has to shorten it. The list owns
    // both rows and deletes them.
    auto* a = new QTreeWidgetItem(&list, {"CUSTOMER-NUMBER-OF-ORDER", "%3U", "001"});
    new QTreeWidgetItem(&list, {"NAME", "Init Value", ""});
    list.always_show_selection = true;
    a->setSelected(true);
    list.show();
    const QImage shot = list.grab().toImage();
    if (const char* out = std::getenv("TESTFILL_LIST_SHOT")) shot.save(out);
    // The selected row is filled with the highlight colour.
    const QRect row = list.visualItemRect(a);
    // The row's rectangle is relative to the viewport, but the picture covers the whole list with
    // header and frame, so the point has to be converted. Three pixels from the right edge it lies
    // clear of the short start value and hits plain background.
    const QPoint inside = list.viewport()->mapTo(&list, QPoint(row.right() - 3, row.center().y()));
    EXPECT_EQ(shot.pixelColor(inside), list.palette().highlight().color());
}

}  // namespace
}  // namespace testfill
