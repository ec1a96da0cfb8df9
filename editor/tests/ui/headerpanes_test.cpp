// The record and item header panes offscreen over a document whose labels
// and records are made in memory.
#include "headerpanes.h"

#include <gtest/gtest.h>

#include <QImage>
#include <memory>

#include "platform/qt_test_support.h"

namespace {

const QColor kSilver(192, 192, 192);
const QColor kWhite(255, 255, 255);

TEST(HeaderPanes, StatusWordsInTheirColours) {
    struct Case {
        int status;
        const char* text;
        int kind;
    };
    // Combined flags show which word wins: 1 | 8 reads Delete and not Add, 2 | 4 reads Insert and
    // not Update. The padding blanks are part of the expected text.
    const Case cases[] = {
        {0, "      ", 0}, {1, "Delete", 3}, {1 | 8, "Delete", 3}, {8, " Add  ", 2},
        {2, "Insert", 2}, {4, "Update", 1}, {2 | 4, "Insert", 2}, {16, " Error ", 4},
    };
    for (const Case& c : cases) {
        const editor::RecordStatusText t = editor::StatusText(c.status);
        EXPECT_EQ(t.text, c.text) << c.status;
        EXPECT_EQ(t.kind, c.kind) << c.status;
    }
}

TEST(HeaderPanes, OffsetIsBlankForTheRelativeNumberOfARelativeFile) {
    editor::ClLabel item;
    item.byteOffset = 11;
    // The stored offset counts from 0 and the shown one from 1, so 11 reads 12.
    EXPECT_EQ(editor::ItemOffsetText(item, false), "    12 ");
    item.isRelativeNo = 1;
    EXPECT_EQ(editor::ItemOffsetText(item, true), " ");
    // The same item still shows its number when the flag is false, so the blank needs both the
    // flag and isRelativeNo.
    EXPECT_EQ(editor::ItemOffsetText(item, false), "    12 ");
}

class Panes : public ::testing::Test {
  protected:
    void SetUp() override {
        // Qt needs an application object before the first QWidget is made.
        plat::qtest::application();
        for (int i = 1; i <= 4; ++i) {
            auto label = std::make_unique<editor::ClLabel>();
            label->seqNo = i;
            label->name = "ITEM-" + std::to_string(i);
            label->columnWidth = 60;
            label->isDataItem = 1;
            // Four bytes an item: offsets 0, 4, 8 and 12. With 60 pixels a column the headings end
            // at x = 240.
            label->byteOffset = (i - 1) * 4;
            doc_.labels.Append(std::move(label));
        }
        for (int n = 1; n <= 30; ++n) {
            auto rec = std::make_unique<editor::ClRecord>();
            rec->recordNo = n;
            doc_.records.Append(std::move(rec));
        }
        doc_.records.firstShown = 1;
        doc_.records.lastShown = 5;
        doc_.labels.firstShown = 1;
        doc_.labels.lastShown = 4;
        doc_.gridColumnCount = 4;
        // The two columns add up to 140, the pane width used below, and the second cell starts at
        // x = 80.
        doc_.SetRecordViewColumn(2, 80);
        doc_.SetRecordViewColumn(5, 60);
        doc_.Context()->viewMode = VIEW_MODE_TABLE;
    }
    QImage Grab(QWidget& w, int width, int height) {
        w.resize(width, height);
        return w.grab().toImage();
    }
    editor::CMainDoc doc_;
    // Rows are measured in the document's line height, so the sampled pixels follow the font in
    // use.
    int lh() const { return doc_.GetLineHeight(); }
};

TEST_F(Panes, RecordHeaderShowsTheShownRecordsThenSilver) {
    QWidget grid;
    grid.resize(100, 100);
    editor::ClRecView pane(doc_, &grid);
    const QImage image = Grab(pane, 140, 10 * lh());
    EXPECT_EQ(image.pixelColor(0, 0), kWhite);              // raised number cell
    EXPECT_EQ(image.pixelColor(80, 4 * lh()), kWhite);      // raised status cell
    EXPECT_EQ(image.pixelColor(3, 5 * lh() + 3), kSilver);  // below the shown records
    // The pane had room for ten rows, yet while the grid has a size the pane leaves the document's
    // range alone.
    EXPECT_EQ(doc_.records.lastShown, 5);

    // The grid collapsed: the pane decides the last shown record itself.
    grid.resize(0, 100);
    // Called for its effect on the document: eight whole rows fit, and the 5 pixels left over do
    // not count as a ninth.
    Grab(pane, 140, 8 * lh() + 5);
    EXPECT_EQ(doc_.records.lastShown, 8);
}

TEST_F(Panes, RecordFormatCoversAPartlyVisibleRow) {
    doc_.Context()->viewMode = VIEW_MODE_RECORD;
    doc_.SetRecordViewColumn(4, 50);
    editor::ClRecView pane(doc_, nullptr);
    // Two and a half rows. With a line height of 16 that is 40 pixels, so the sample at y = 34
    // lies in the cut third row.
    const QImage image = Grab(pane, 200, lh() * 5 / 2);
    EXPECT_EQ(image.pixelColor(0, lh()), kWhite);           // the second row drawn
    EXPECT_EQ(image.pixelColor(3, 2 * lh() + 2), kSilver);  // the third painted over
}

TEST_F(Panes, ItemHeadingsWithOffsetLine) {
    editor::ClLabelView pane(doc_);
    pane.SetShowOffset(true);
    const QImage image = Grab(pane, 300, 2 * lh());
    EXPECT_EQ(image.pixelColor(0, 0), kWhite);
    EXPECT_EQ(image.pixelColor(60, lh()), kWhite);  // the offset line of item 2
    EXPECT_EQ(image.pixelColor(245, 3), kSilver);   // right of the last column
    // Nothing in the fixture sets this width; it comes from the pane being sized to 300.
    EXPECT_EQ(doc_.GetGridWidth(), 300);

    doc_.Context()->viewMode = VIEW_MODE_RECORD;
    const QImage data = Grab(pane, 300, lh());
    EXPECT_EQ(data.pixelColor(0, 0), kWhite);
    // In record format the raised heading reaches the pane's last column of pixels, where the
    // table headings left silver; its dark edge is the bottom right pixel.
    EXPECT_EQ(data.pixelColor(299, lh() - 1), QColor(128, 128, 128));
}

}  // namespace
