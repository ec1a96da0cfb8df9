/*
 * Tests the preview from the inside out: the byte filter for display, then PreviewModel without a
 * window, then the whole window opened through HVprview. The fixture writes a data file of three
 * 80-byte records and builds its index with HVprvtmp_FrecTmpMak, so the model and window tests
 * also depend on that function. Window tests pass a callback to RunPreview, which registers it
 * before HVprview opens the modal frame. Checks on the frame belong inside that callback; return
 * codes and message texts can be checked after it.
 */
#include <QAction>
#include <QApplication>
#include <QScrollBar>
#include <QTest>
#include <cstdlib>
#include <filesystem>

#include "convview/convview.h"
#include "fake_desktop.h"
#include "platform/qt_test_support.h"
#include "platform/registry.h"
#include "preview_internal.h"
#include "preview_window.h"
#include "testsupport/common_test.h"

namespace {

using convview::PreviewFrame;
using convview::PreviewModel;

struct FilterCase {
    const char* name;
    std::string bytes;
    std::string shown;
};

// Each byte that cannot be shown becomes one 0xA5 mark, so the result is as long as the input and
// columns still match byte offsets. A lead byte without a valid trail byte is marked alone, and
// the byte after it is then judged by itself: in 82 7F both are marked, in F0 40 only the first.
TEST(PreviewDisplayBytes, KeepsPrintablesAndPairsAndMarksTheRest) {
    const FilterCase cases[] = {
        {"printable ASCII", "AZ az~", "AZ az~"},
        {"CR LF", "AB\r\n", "AB\xA5\xA5"},
        {"control, DEL and 0xFF", std::string("\x00\x1F\x7F\xFF", 4), "\xA5\xA5\xA5\xA5"},
        {"half-width katakana", "\xA0\xB1\xDF", "\xA0\xB1\xDF"},
        {"a Shift-JIS pair", "\x82\xA0x", "\x82\xA0x"},
        {"a pair starting at 0xE0", "\xE0\x40", "\xE0\x40"},
        {"a lead byte at the row's end", "x\x82", "x\xA5"},
        {"a lead byte before 0x7F", "\x82\x7F", "\xA5\xA5"},
        {"a lead byte before a control", "\x82\x0A", "\xA5\xA5"},
        {"a trail byte taken by a pair is no lead", "\x81\x81\x81", "\x81\x81\xA5"},
        {"lead bytes 0xF0 and above are not pairs", "\xF0\x40", "\xA5\x40"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(convview::DisplayBytes(c.bytes), c.shown);
    }
}

class PreviewTest : public hvtest::CommonTest {
  protected:
    void SetUp() override {
        hvtest::CommonTest::SetUp();
        // Widgets need an application object, so it is set up before a test can open the frame.
        plat::qtest::application();
        // Three records of 80; the third starts with a Shift-JIS pair and two
        // half-width katakana and ends with CR LF.
        std::string data = std::string(80, 'A') + std::string(80, 'B') + "\x82\xA0\xB1\xB2" +
                           std::string(74, 'C') + "\r\n";
        WriteFile("data.out", data);
        ASSERT_EQ(HVprvtmp_FrecTmpMak(nullptr, Path("data.out").c_str(), Path("data.idx").c_str(),
                                      80, 100),
                  0);
    }
    // Runs the preview and hands its frame to action, which must close it.
    int RunPreview(std::function<void(PreviewFrame*)> action, const char* errorFile = nullptr,
                   const char* help = "/opt/help/preview.htm") {
        // Must be registered before HVprview is called, since the callback runs while that call is
        // still showing the frame.
        plat::qtest::when_modal([action](QWidget* w) {
            auto* frame = dynamic_cast<PreviewFrame*>(w);
            ASSERT_NE(frame, nullptr);
            action(frame);
            // An action may have closed the frame itself, as the Escape test does. Otherwise it is
            // closed here, so that HVprview can return.
            if (frame->isVisible()) frame->close();
        });
        tagREGIST_INF settings{};
        int r = HVprview(nullptr, Path("data.out").c_str(), Path("data.idx").c_str(), errorFile,
                         help, &settings);
        EXPECT_TRUE(plat::qtest::take_unanswered().empty());
        return r;
    }
    // Saves a picture of the widget as a PNG, only when ORVANE_SHOT_DIR names a folder. No test
    // result depends on it.
    static void Shot(QWidget* w, const char* name) {
        const char* dir = std::getenv("ORVANE_SHOT_DIR");
        if (dir && *dir) w->grab().save(QString("%1/%2.png").arg(dir, name));
    }
};

TEST_F(PreviewTest, ModelRangesFollowTheWindowSize) {
    struct Case {
        const char* name;
        bool hex;
        bool opening;
        int width, height;
        int rows, columns, vmax, hmax;
    };
    // Records of 80 bytes; the opening ranges differ from the refreshed ones.
    const Case cases[] = {
        {"opening", false, true, 600, 300, 25, 100, 88, 0},
        {"refresh", false, false, 600, 300, 25, 100, 76, 0},
        {"narrow refresh", false, false, 300, 300, 25, 50, 76, 33},
        {"narrow opening", false, true, 300, 300, 25, 50, 88, 31},
        {"hexadecimal halves the rows", true, false, 600, 300, 12, 50, 89, 33},
        {"taller than every record", false, false, 600, 1300, 108, 100, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PreviewModel m;
        ASSERT_TRUE(m.Open(nullptr, Path("data.out"), Path("data.idx")));
        EXPECT_EQ(m.longest(), 80);
        m.SetHex(c.hex);
        m.Layout(c.width, c.height, c.opening);
        EXPECT_EQ(m.fullRows(), c.rows);
        EXPECT_EQ(m.fullColumns(), c.columns);
        EXPECT_EQ(m.visibleColumns(), c.columns + (c.opening ? 1 : 3));
        EXPECT_EQ(m.verticalMax(), c.vmax);
        EXPECT_EQ(m.horizontalMax(), c.hmax);
    }
}

TEST_F(PreviewTest, RowsReadOnlyTheVisiblePartOfEachRecord) {
    PreviewModel m;
    ASSERT_TRUE(m.Open(nullptr, Path("data.out"), Path("data.idx")));
    m.Layout(300, 300, false);  // 50 columns, 53 visible
    m.ScrollTo(1, 30);
    // From column 30 a record has 50 bytes left, fewer than the 53 visible columns, so the row is
    // cut at the record's end and does not run on into the next record. For the third record these
    // are 48 "C" and the CR LF, unfiltered, since Row returns the raw bytes.
    EXPECT_EQ(m.Row(0), std::string(50, 'B'));
    EXPECT_EQ(m.Row(1), std::string(48, 'C') + "\r\n");
    EXPECT_EQ(m.Row(2), "");  // no record
    m.ScrollTo(0, 1000);      // clamped to the maximum, 33
    EXPECT_EQ(m.left(), 33);
    // 80 - 33 leaves 47 bytes.
    EXPECT_EQ(m.Row(0), std::string(47, 'A'));
    EXPECT_EQ(BoxCount(), 0u);
}

TEST_F(PreviewTest, WindowShowsHundredRowsAndTheRecordsThroughTheIndex) {
    int r = RunPreview([&](PreviewFrame* frame) {
        PreviewModel& m = frame->model();
        Shot(frame, "preview");
        EXPECT_EQ(frame->windowTitle(), "Vesna Converter Preview function");
        // The row count is the index maximum of 100 although the file has three records; rows
        // without a record are empty.
        EXPECT_EQ(m.count(), 100);
        for (const char* name : {"HVPRHEAD", "HVPRREC", "HVPRDATA"})
            EXPECT_NE(frame->findChild<QWidget*>(name), nullptr) << name;
        // Compared at the length the row has, because the visible width depends on the window.
        EXPECT_EQ(m.Row(0), std::string(80, 'A').substr(0, m.Row(0).size()));
        // The third record's CR LF shows as two marks when its end is in view.
        frame->data()->MoveTo(0, m.horizontalMax());
        std::string third = convview::DisplayBytes(m.Row(2));
        ASSERT_GE(third.size(), 2u);
        EXPECT_EQ(third.substr(third.size() - 2), "\xA5\xA5");
        EXPECT_TRUE(m.Row(3).empty());
        // Ranges of the refreshed window, as its scroll bars show them.
        QWidget* vp = frame->data()->viewport();
        // Computed from the real viewport, whose size depends on the frame and its scroll bars,
        // with the same 12 and 6 pixel cells as the model test.
        EXPECT_EQ(m.fullRows(), vp->height() / 12);
        EXPECT_EQ(m.verticalMax(), std::max(0, 100 - m.fullRows() + 1));
        EXPECT_EQ(m.horizontalMax(), std::max(0, 80 - vp->width() / 6 + 3));
        EXPECT_EQ(frame->data()->verticalScrollBar()->maximum(), m.verticalMax());
        EXPECT_EQ(frame->data()->horizontalScrollBar()->maximum(), m.horizontalMax());
        // Disabled without an error file.
        EXPECT_FALSE(frame->findChild<QAction*>("1002")->isEnabled());
    });
    EXPECT_EQ(r, 0);
}

TEST_F(PreviewTest, KeysScrollByLinePageAndToTheEnds) {
    RunPreview([&](PreviewFrame* frame) {
        // At 6 pixels a column, 400 pixels hold at most 66 of the 80 columns, so there is
        // something to scroll sideways. The events are processed so that the new size reaches the
        // model before its ranges are read.
        frame->resize(400, 300);  // narrower than a record
        QCoreApplication::processEvents();
        PreviewModel& m = frame->model();
        ASSERT_GT(m.horizontalMax(), 0);
        QWidget* keys = frame->data();
        QTest::keyClick(keys, Qt::Key_End);
        EXPECT_EQ(m.left(), m.horizontalMax());
        EXPECT_EQ(m.top(), 0);  // End alone stays on the record
        QTest::keyClick(keys, Qt::Key_Home);
        EXPECT_EQ(m.left(), 0);
        QTest::keyClick(keys, Qt::Key_PageDown);
        // A page is a fixed 10 records, whatever number of rows fits the window.
        EXPECT_EQ(m.top(), 10);
        QTest::keyClick(keys, Qt::Key_Down);
        QTest::keyClick(keys, Qt::Key_Right);
        EXPECT_EQ(m.top(), 11);
        EXPECT_EQ(m.left(), 1);
        QTest::keyClick(keys, Qt::Key_End, Qt::ControlModifier);
        EXPECT_EQ(m.top(), m.verticalMax());
        EXPECT_EQ(m.left(), m.horizontalMax());
        EXPECT_EQ(frame->data()->verticalScrollBar()->value(), m.verticalMax());
        QTest::keyClick(keys, Qt::Key_Home, Qt::ControlModifier);
        EXPECT_EQ(m.top(), 0);
        EXPECT_EQ(m.left(), 0);
        // Hexadecimal display doubles the row pitch; a page still moves 10 records.
        frame->findChild<QAction*>("1004")->trigger();
        EXPECT_TRUE(m.hex());
        EXPECT_EQ(m.RowPitch(), 24);
        // Divided in two steps like the model's count: whole 12-pixel rows first, then half of
        // them.
        EXPECT_EQ(m.fullRows(), frame->data()->viewport()->height() / 12 / 2);
        QTest::keyClick(keys, Qt::Key_PageDown);
        EXPECT_EQ(m.top(), 10);
        frame->data()->MoveTo(0, 0);
        Shot(frame, "preview_hex");
        frame->findChild<QAction*>("1007")->trigger();
        EXPECT_EQ(frame->data()->grid(), 5);
        QTest::keyClick(keys, Qt::Key_Escape);
        EXPECT_FALSE(frame->isVisible());
    });
}

TEST_F(PreviewTest, HelpAndErrorViewerReportWhatCannotBeShown) {
    auto help = [](PreviewFrame* frame) { frame->findChild<QAction*>("9")->trigger(); };
    {
        supporttest::FakeDesktop desktop(Path("desktop"), true);
        RunPreview(help);
        EXPECT_EQ(desktop.Opened(), "/opt/help/preview.htm");
        EXPECT_EQ(BoxCount(), 0u);
    }
    {
        // The same help path as before; only the desktop's flag differs, so the message comes from
        // the failed opening and not from the path.
        supporttest::FakeDesktop desktop(Path("nodesktop"), false);
        RunPreview(help);
        EXPECT_EQ(LastText(), "Help not found.");
    }
    {
        // A name without a folder is not opened.
        supporttest::FakeDesktop desktop(Path("desktop2"), true);
        // The block before left the same text, which would satisfy the check below even if no new
        // message came.
        presenter_.clear();
        RunPreview(help, nullptr, "preview.htm");
        EXPECT_EQ(LastText(), "Help not found.");
    }

    WriteFile("errors.txt", "E\r\n");
    // Names a viewer that does not exist, so starting it must fail. The menu item is still
    // enabled, because that depends on the error file being given and not on the viewer.
    ASSERT_EQ(HVRegSetString(HV_HKEY_CURRENT_USER, HV_SETTINGS_KEY, "ConvErrViwer",
                             Path("no-such-viewer").c_str()),
              1);
    presenter_.clear();
    RunPreview(
        [&](PreviewFrame* frame) {
            QAction* errors = frame->findChild<QAction*>("1002");
            EXPECT_TRUE(errors->isEnabled());
            errors->trigger();
        },
        Path("errors.txt").c_str());
    EXPECT_EQ(LastText(), "Cannot  display the conversion errors.");
}

TEST_F(PreviewTest, MissingIndexIsReportedAndTheWindowStaysEmpty) {
    // Removes the index that SetUp built. HVprview still opens the window and returns 0, so only
    // the message, which names the file, tells of the failure.
    std::filesystem::remove(Path("data.idx"));
    int r = RunPreview([&](PreviewFrame* frame) { EXPECT_TRUE(frame->model().Row(0).empty()); });
    EXPECT_EQ(r, 0);
    EXPECT_NE(LastText().find("data.idx"), std::string::npos) << LastText();
}

}  // namespace
