// Key Information: rows by key, the shared scrolling and the modeless window.
#include "select/keyinfodlg.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <vector>

#include "layanalyze/layanalyze.h"
#include "platform/qt_test_support.h"
#include "select_shot.h"
#include "select_test_support.h"

namespace {

using KeySegment = LGKeyEntry;
using plat::qtest::control;

// keys keys of one segment each (offsets 0, 10, ...); the second allows duplicates.
std::vector<KeySegment> SingleSegmentKeys(int keys) {
    // Flag 0x01 says that another key follows, so the last key goes without it, and 0x10 allows
    // duplicates. With keys = 2 the entries become {0, 4, 0x01, 0} and {10, 4, 0x10, 0}; with one
    // key the single entry has flag 0.
    std::vector<KeySegment> t;
    for (int i = 0; i < keys; ++i)
        t.push_back(
            KeySegment{static_cast<uint16_t>(10 * i), 4,
                       static_cast<uint8_t>((i + 1 < keys ? 0x01 : 0) | (i == 1 ? 0x10 : 0)), 0});
    return t;
}

// The dialogs are widgets, so SetUp gets the application object before a test body builds one.
class KeyInformation : public ::testing::Test {
  protected:
    void SetUp() override { plat::qtest::application(); }
    editor::CMainDoc doc_;
};

TEST_F(KeyInformation, RowsOfKeysAndSegments) {
    // Flag 0x20 joins an entry to the next one as a further segment of the same key; without it
    // the key ends, and 0x01 tells whether another follows. Offsets show from 1: {8, 2} becomes
    // 9,2. The fifth entry has neither bit and ends the walk, so keyCount = 6 still gives three
    // rows.
    const KeySegment table[] = {
        {0, 4, 0x20, 0},  {8, 2, 0x20, 0}, {20, 3, 0x01, 0},  // primary: three segments
        {30, 6, 0x11, 0},                                     // Sec 1, duplicates
        {40, 2, 0x00, 0},                                     // Sec 2, last key
        {50, 2, 0x00, 0},                                     // after the end: not read
    };
    editor::ClKeyInfoDlg dlg(&doc_);
    dlg.keyCount = 6;
    dlg.keys = table;
    dlg.OnInitDialog();
    ASSERT_EQ(dlg.Rows(), 3);
    EXPECT_EQ(dlg.Row(0), QStringList({"Pri", "   ", "1,4/9,2/21,3"}));
    EXPECT_EQ(dlg.Row(1), QStringList({"Sec  1", "Dup", "31,6"}));
    EXPECT_EQ(dlg.Row(2), QStringList({"Sec  2", "   ", "41,2"}));
    EXPECT_FALSE(control<QScrollBar>(&dlg, 1252)->isEnabled());
}

// 14 and 20 lie on either side of 15, the first count that enables the bar. For 20 keys the
// maximum of 7 is 20 - 14 + 1. The bar counts from 1 where the lists count from 0, so row 5 puts
// it on 6.
TEST_F(KeyInformation, ScrollBarFollowsTheNumberOfKeys) {
    for (int keys : {14, 20}) {
        std::vector<KeySegment> t = SingleSegmentKeys(keys);
        editor::ClKeyInfoDlg dlg(&doc_);
        dlg.keyCount = keys;
        dlg.keys = t.data();
        dlg.OnInitDialog();
        auto* bar = control<QScrollBar>(&dlg, 1252);
        EXPECT_EQ(bar->isEnabled(), keys >= 15) << keys;
        if (keys == 20) {
            EXPECT_EQ(bar->minimum(), 1);
            EXPECT_EQ(bar->maximum(), 7);
            // A line chosen in one list is chosen in the others and moves the bar.
            control<QListWidget>(&dlg, 1246)->setCurrentRow(5);
            EXPECT_EQ(control<QListWidget>(&dlg, 1241)->currentRow(), 5);
            EXPECT_EQ(control<QListWidget>(&dlg, 1251)->currentRow(), 5);
            EXPECT_EQ(bar->value(), 6);
        }
    }
}

TEST_F(KeyInformation, WindowOfTheOpenDataFile) {
    std::vector<KeySegment> t = SingleSegmentKeys(2);
    LGAnalysisTable analysis{};
    analysis.keyCount = 2;
    analysis.keys = t.data();
    doc_.Context()->analysisTable = &analysis;
    doc_.Context()->viewMode = VIEW_MODE_TABLE;
    QWidget frame;
    editor::ClKeyInfoDlg* window = nullptr;
    bool checked = false;
    auto check = [&](bool on) { checked = on; };
    // The caller holds the window pointer: opening fills it, and closing by OK or by the command
    // sets it back to null.
    editor::ToggleKeyInformation(&doc_, &frame, &window, check);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(checked);
    EXPECT_FALSE(window->isModal());
    EXPECT_EQ(window->Row(1), QStringList({"Sec  1", "Dup", "11,4"}));
    seltest::Shot(window, "edselect-keyinfo");
    // OK closes the window and takes the check mark away.
    QPointer<editor::ClKeyInfoDlg> guard(window);
    control<QPushButton>(window, 1)->click();
    // No event loop runs here, so the deferred delete has to be sent by hand before guard can be
    // expected to be null.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guard.isNull());
    EXPECT_EQ(window, nullptr);
    EXPECT_FALSE(checked);
    // The command toggles.
    editor::ToggleKeyInformation(&doc_, &frame, &window, check);
    EXPECT_TRUE(checked);
    editor::ToggleKeyInformation(&doc_, &frame, &window, check);
    EXPECT_FALSE(checked);
    EXPECT_EQ(window, nullptr);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // analysis and t end with this body while doc_ lives on in the fixture, so the context must
    // not keep their address.
    doc_.Context()->analysisTable = nullptr;
}

}  // namespace
