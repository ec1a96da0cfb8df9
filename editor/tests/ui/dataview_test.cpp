// The grid widget offscreen: its editors by control id, the table format
// laid out over a plain record file and painted, the record format.
#include "dataview.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>
#include <cstdlib>
#include <cstring>
#include <string>

#include "grid_fixture.h"

namespace {

// Drives the grid widget offscreen and checks it through the document it shares with the fixture.
// The tests that paint call Open for a plain record file, build the view over doc_, then call
// Show, which lays out and grabs the image; Open comes first because it sets the held count and
// marks the layout pending. Scrolls, keys and clicks then go to the view, and the checks read the
// shown rows, held window and current cell back from doc_, and wait cursors from frame_. The menu
// test needs no document and stands apart.
class DataView : public edtest::GridFixture {};

const QColor kSilver(192, 192, 192);

// No file is opened and nothing is shown: both editors must exist, hidden, as soon as the view is
// built.
TEST_F(DataView, EditorsCarryTheirControlIds) {
    editor::ClDataView view(doc_);
    auto* record = plat::qtest::control<QLineEdit>(&view, 2000);
    auto* cell = plat::qtest::control<QLineEdit>(&view, 3000);
    ASSERT_NE(record, nullptr);
    ASSERT_NE(cell, nullptr);
    EXPECT_FALSE(record->isVisible());
    EXPECT_FALSE(cell->isVisible());
    EXPECT_EQ(record->palette().color(QPalette::Base), QColor(Qt::white));
}

TEST_F(DataView, TableFormatShowsTheFirstPageAndHoldsItsRecords) {
    Open(1000, 100);
    editor::ClDataView view(doc_);
    const QImage image = Show(view, 400, 240, "table");
    const int lineH = doc_.GetLineHeight();
    // Integer division leaves out a line cut off at the bottom: 240 pixels of 18-pixel lines would
    // count 13 rows.
    const int rows = view.viewport()->height() / lineH;
    // Open set this to 1; the OnUpdate inside Show has to clear it.
    EXPECT_EQ(doc_.layoutPending, 0);
    EXPECT_EQ(doc_.records.firstShown, 1);
    EXPECT_EQ(doc_.records.lastShown, rows);
    EXPECT_EQ(doc_.gridCurrentRecord, 1);
    EXPECT_EQ(doc_.labels.firstShown, 1);
    EXPECT_EQ(doc_.labels.lastShown, 2);  // groups are left out of the table
    // The records of the shown page carry cells, the rest of the file none.
    EXPECT_EQ(doc_.records.firstHeld, 1);
    EXPECT_GE(doc_.records.lastHeld, rows);
    // The window has to cover the page but may end at most one past the 100 records asked for in
    // Open, so the check is a range and not an exact end.
    EXPECT_LE(doc_.records.lastHeld, 101);
    EXPECT_EQ(doc_.records.GetByNo(1)->cells.Count(), 2);
    EXPECT_EQ(doc_.records.GetByNo(500)->cells.Count(), 0);
    // Records do not fit: a vertical bar; the columns fit: no horizontal one.
    EXPECT_TRUE(view.verticalScrollBar()->isVisible());
    EXPECT_FALSE(view.horizontalScrollBar()->isVisible());
    // The bar counts pixels, and its end puts the last record on the bottom row. With 18-pixel
    // lines and 13 rows the maximum is 18000 - 234 = 17766, which is 987 lines down: records 988
    // to 1000.
    EXPECT_EQ(view.verticalScrollBar()->maximum(), lineH * 1000 - lineH * rows);

    // The current cell is raised (white top-left), the others sunken (grey),
    // silver right of the columns and at a cell's face.
    EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(0, lineH), QColor(128, 128, 128));
    const int width = doc_.labels.totalWidth;
    // Without free room right of the columns, the next pixel would belong to a cell or lie outside
    // the image.
    ASSERT_LT(width, view.viewport()->width());
    EXPECT_EQ(image.pixelColor(width + 2, 5), kSilver);
    EXPECT_EQ(image.pixelColor(3, lineH + 3), kSilver);
}

TEST_F(DataView, LayingOutFarDownMovesTheHeldWindow) {
    Open(1000, 100);
    doc_.records.firstShown = 500;
    editor::ClDataView view(doc_);
    Show(view, 400, 240, "table-500");
    EXPECT_EQ(doc_.records.firstShown, 500);
    // Nothing here sets the current record; the layout has to bring it into the page that starts
    // at 500.
    EXPECT_EQ(doc_.gridCurrentRecord, 500);
    EXPECT_LE(doc_.records.firstHeld, 500);
    EXPECT_GE(doc_.records.lastHeld, doc_.records.lastShown);
    EXPECT_EQ(doc_.records.GetByNo(500)->cells.Count(), 2);
    EXPECT_EQ(doc_.records.GetByNo(1)->cells.Count(), 0);
    EXPECT_EQ(view.verticalScrollBar()->value(), 499 * doc_.GetLineHeight());
}

TEST_F(DataView, FileWithoutRecordsIsSilver) {
    Open(0, 100);
    editor::ClDataView view(doc_);
    const QImage image = Show(view, 300, 200, "empty");
    // The top-left pixel is included because a current cell drawn there would make it white.
    for (const QPoint at : {QPoint(0, 0), QPoint(150, 100), QPoint(image.width() - 1, 0)})
        EXPECT_EQ(image.pixelColor(at), kSilver) << at.x() << "," << at.y();
}

TEST_F(DataView, RecordFormatShowsTheCurrentRecordAsRows) {
    ctx()->viewMode = VIEW_MODE_RECORD;
    Open(5, 100);
    // The record format shows one record, so the data is loaded and record 2 chosen before the
    // view is built.
    ASSERT_EQ(doc_.LoadData(1, 0), 0);
    doc_.records.SetCurrentNo(2);
    editor::ClDataView view(doc_);
    const QImage image = Show(view, 300, 200, "record");
    EXPECT_EQ(doc_.labels.firstShown, 1);
    // Three rows, where the table has two columns: the group is listed here.
    EXPECT_EQ(doc_.labels.lastShown, 3);
    const int lineH = doc_.GetLineHeight();
    // The group item has no value cell: its row is silver; the items' cells
    // are sunken (grey top-left).
    EXPECT_EQ(image.pixelColor(0, 0), kSilver);
    EXPECT_EQ(image.pixelColor(0, lineH), QColor(128, 128, 128));
    EXPECT_EQ(image.pixelColor(image.width() - 1, lineH + 3), kSilver);
    EXPECT_EQ(image.pixelColor(5, image.height() - 1), kSilver);

    // A vertical scroll shows the wait cursor, as in the table format.
    const int waits = frame_.waitsShown;
    view.OnVScroll(editor::kScrollLineForward);
    // BeginWaitCursor raises both counters and EndWaitCursor lowers only waits, so a higher
    // waitsShown with waits back at 0 means the cursor was shown and taken down again.
    EXPECT_GT(frame_.waitsShown, waits);
    EXPECT_EQ(frame_.waits, 0);

    // A deleted record gives a read-only, silver record editor.
    doc_.records.GetByNo(2)->status = editor::kStatusDelete;
    // The status was set straight on the record, so the view is told to take it up.
    view.OnUpdate();
    EXPECT_TRUE(view.RecordEditor()->isReadOnly());
    EXPECT_EQ(view.RecordEditor()->palette().color(QPalette::Base), kSilver);
}

// Records that carry cells.
int HeldWithCells(const editor::CMainDoc& doc) {
    int held = 0;
    // Goes through the whole file, not just firstHeld to lastHeld, so that cells left behind
    // outside the window are counted too.
    for (int r = 1; r <= doc.records.Count(); ++r)
        held += doc.records.GetByNo(r)->cells.Count() > 0;
    return held;
}

TEST_F(DataView, LineMovesAtTheEdgesSendNothing) {
    Open(1000, 100);
    editor::ClDataView view(doc_);
    Show(view, 400, 240, "lines");
    QSignalSpy moved(&view, &editor::ClDataView::shownRecordsChanged);
    // The spy was attached after Show, so signals from the first layout do not count; at position
    // 0 a step up must stay silent.
    view.verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(moved.count(), 0);
    EXPECT_EQ(view.verticalScrollBar()->value(), 0);
    EXPECT_EQ(doc_.records.firstShown, 1);

    view.verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(moved.count(), 1);
    EXPECT_EQ(doc_.records.firstShown, 2);
    EXPECT_EQ(view.verticalScrollBar()->value(), doc_.GetLineHeight());
}

TEST_F(DataView, OneLinePastTheHeldWindowReadsOneRecordAndFreesOne) {
    Open(1000, 100);
    editor::ClDataView view(doc_);
    Show(view, 400, 240, "held");
    // Scrolls until the last shown record is also the last held one, so that the next line down
    // needs a record from outside the window.
    while (doc_.records.lastShown < doc_.records.lastHeld)
        view.OnVScroll(editor::kScrollLineForward);
    const int firstHeld = doc_.records.firstHeld, lastHeld = doc_.records.lastHeld;
    const int held = HeldWithCells(doc_);
    const uint64_t reads = doc_.workFile.ScreenReads();
    view.OnVScroll(editor::kScrollLineForward);
    // One read, not a reload of the window: a window of 1 to 100 would become 2 to 101, with
    // record 101 read and record 1 freed.
    EXPECT_EQ(doc_.workFile.ScreenReads(), reads + 1);
    EXPECT_EQ(HeldWithCells(doc_), held);
    EXPECT_EQ(doc_.records.firstHeld, firstHeld + 1);
    EXPECT_EQ(doc_.records.lastHeld, lastHeld + 1);
    EXPECT_EQ(doc_.records.GetByNo(firstHeld)->cells.Count(), 0);
    EXPECT_EQ(doc_.records.GetByNo(lastHeld + 1)->cells.Count(), 2);

    // And back up past the start of the window.
    while (doc_.records.firstShown > doc_.records.firstHeld)
        view.OnVScroll(editor::kScrollLineBack);
    // Taken again because the window has moved. It now starts at record 2 or later, so top - 1 is
    // a real record.
    const int top = doc_.records.firstHeld, bottom = doc_.records.lastHeld;
    const uint64_t before = doc_.workFile.ScreenReads();
    view.OnVScroll(editor::kScrollLineBack);
    EXPECT_EQ(doc_.workFile.ScreenReads(), before + 1);
    EXPECT_EQ(HeldWithCells(doc_), held);
    EXPECT_EQ(doc_.records.GetByNo(top - 1)->cells.Count(), 2);
    EXPECT_EQ(doc_.records.GetByNo(bottom)->cells.Count(), 0);
}

TEST_F(DataView, ReleasedThumbBeyond65535PixelsIsPlaced) {
    Open(10000, 100);
    editor::ClDataView view(doc_);
    Show(view, 400, 240, "thumb");
    const int lineH = doc_.GetLineHeight();
    QScrollBar* bar = view.verticalScrollBar();
    // The slider clamps a position to its maximum, so a shorter range would quietly test another
    // place.
    ASSERT_GT(bar->maximum(), 70010);
    bar->setSliderDown(true);
    bar->setSliderPosition(70010);
    EXPECT_EQ(doc_.records.firstShown, 1);  // nothing while the thumb is dragged
    bar->setSliderDown(false);
    // With 18-pixel lines, 70010 / 18 is 3889, so record 3890 comes first and the bar snaps back
    // to 70002. Cut to 16 bits, 70010 would be 4474 and land on record 249.
    const int first = 70010 / lineH + 1;
    EXPECT_EQ(doc_.records.firstShown, first);
    EXPECT_EQ(bar->value(), (first - 1) * lineH);
    EXPECT_EQ(doc_.gridCurrentRecord, first);
    EXPECT_EQ(doc_.records.GetByNo(first)->cells.Count(), 2);
}

TEST_F(DataView, WheelNotchAndArrowKeysMoveOneCell) {
    Open(1000, 100);
    editor::ClDataView view(doc_);
    Show(view, 400, 240, "wheel");
    auto wheel = [&](int delta, int sideways = 0) {
        QWheelEvent e(QPointF(10, 10), view.mapToGlobal(QPointF(10, 10)), QPoint(),
                      QPoint(sideways, delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                      false);
        QApplication::sendEvent(view.viewport(), &e);
    };
    // Ten notches' worth of turn (120 each) in a single event still moves one record.
    wheel(-1200);
    EXPECT_EQ(doc_.gridCurrentRecord, 2);
    // A sideways turn is no move between records.
    for (int sideways : {120, -120, 120}) wheel(0, sideways);
    EXPECT_EQ(doc_.gridCurrentRecord, 2);
    EXPECT_EQ(doc_.records.firstShown, 1);
    wheel(120);
    // The first notch goes from record 2 to 1; this one finds no record above and must change
    // nothing.
    wheel(120);
    EXPECT_EQ(doc_.gridCurrentRecord, 1);
    EXPECT_EQ(doc_.records.firstShown, 1);

    // Down on the last shown row scrolls one line.
    const int last = doc_.records.lastShown;
    const int waits = frame_.waitsShown;
    // From record 1, the first last - 1 presses reach the bottom row and the final one scrolls:
    // with 13 rows, the 13th press makes record 14 current and shows 2 to 14.
    for (int r = 1; r <= last; ++r) QTest::keyClick(&view, Qt::Key_Down);
    EXPECT_EQ(doc_.gridCurrentRecord, last + 1);
    EXPECT_EQ(doc_.records.firstShown, 2);
    EXPECT_GT(frame_.waitsShown, waits);  // the scroll, under the wait cursor
    EXPECT_EQ(frame_.waits, 0);
    QTest::keyClick(&view, Qt::Key_Right);
    EXPECT_EQ(doc_.gridCurrentItem, 2);
    QTest::keyClick(&view, Qt::Key_Right);  // the last item: nothing
    EXPECT_EQ(doc_.gridCurrentItem, 2);
}

TEST_F(DataView, ClickMakesACellCurrent) {
    Open(50, 100);
    editor::ClDataView view(doc_);
    Show(view, 400, 240, "click");
    const int lineH = doc_.GetLineHeight();
    const int x = doc_.GetItemColumnWidth(1) + 2;
    // Two pixels into the second column and into the fourth row; the page starts at record 1, so
    // three lines down is record 4.
    QTest::mousePress(view.viewport(), Qt::LeftButton, {}, QPoint(x, 3 * lineH + 2));
    EXPECT_EQ(doc_.gridCurrentRecord, 4);
    EXPECT_EQ(doc_.gridCurrentItem, 2);
    // Outside every cell: the current cell stays.
    QTest::mousePress(view.viewport(), Qt::LeftButton, {}, QPoint(390, 2));
    EXPECT_EQ(doc_.gridCurrentRecord, 4);
    EXPECT_EQ(doc_.gridCurrentItem, 2);
}

TEST(DataViewMenus, PopupMenusCarryTheFrameCommands) {
    // Without the fixture's SetUp, the application that menus need has to be created here.
    plat::qtest::application();
    auto ids = [](QMenu* m) {
        std::vector<int> out;
        // A separator becomes 0, so the expected lists also fix where the groups divide.
        for (QAction* a : m->actions()) out.push_back(a->isSeparator() ? 0 : a->data().toInt());
        // The menu belongs to this helper, which copies the ids out before deleting it.
        delete m;
        return out;
    };
    EXPECT_EQ(ids(editor::ClDataView::MakeContextMenu(132, nullptr)),
              (std::vector<int>{32779, 0, 32780, 32781, 32782, 32783, 32784, 32785, 0, 32802, 32826,
                                0, 32809, 32814, 32817, 0, 32799}));
    // The same entries as menu 132 up to the third separator, then a single command.
    EXPECT_EQ(ids(editor::ClDataView::MakeContextMenu(134, nullptr)),
              (std::vector<int>{32779, 0, 32780, 32781, 32782, 32783, 32784, 32785, 0, 32802, 32826,
                                0, 32787}));
}

}  // namespace
