// The main window as a user meets it: where and how large it opens from
// start to start, its toolbar's pictures and tips, and its columns.
#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QIcon>
#include <QImage>
#include <QScrollBar>
#include <QToolBar>
#include <QToolButton>
#include <filesystem>

#include "layfile_fixtures.h"
#include "mainframe.h"
#include "platform/qt_test_support.h"
#include "settings.h"
#include "ui_support.h"
#include "view.h"

namespace hvl {
namespace {

class WindowTest : public hvltest::LayoutTest {
  protected:
    void SetUp() override {
        hvtest::CommonTest::SetUp();
        plat::qtest::application();
    }
    // One start of the program as main() runs it, on a 1600 by 1000 desktop.
    std::unique_ptr<CMainFrame> Start(const std::string& file = "") {
        auto frame = std::make_unique<CMainFrame>();
        frame->SetDesktop(QRect(0, 0, 1600, 1000));
        frame->PlaceFromSettings();
        EXPECT_TRUE(file.empty() ? frame->NewDocument() : frame->OpenDocumentFile(Path(file)));
        frame->show();
        QApplication::processEvents();
        return frame;
    }
    static int ColumnsWidth(CMainFrame& frame) {
        CItemListCtrl* grid = frame.View()->Grid();
        return grid->TotalColumnWidth() - grid->columnWidth(kColumnCount - 1);
    }
};

TEST_F(WindowTest, TheWindowOpensFittedToTheColumnsAndAsLargeAsItWasLeft) {
    std::vector<Rect> saved;
    int columns = 0;
    for (int start = 0; start < 3; ++start) {
        SCOPED_TRACE(start);
        auto frame = Start();
        CItemListCtrl* grid = frame->View()->Grid();
        columns = ColumnsWidth(*frame);
        // Every column is in sight and the empty last one takes next to nothing.
        EXPECT_GE(grid->viewport()->width(), columns);
        EXPECT_LE(grid->columnWidth(kColumnCount - 1), 4);
        EXPECT_EQ(grid->horizontalScrollBar()->maximum(), 0);
        if (start == 0) hvltest::Shot(frame.get(), "layout_first_start");
        frame->close();
        saved.push_back(ReadWindowPosition());
        EXPECT_EQ(saved.back().width, frame->width());
        EXPECT_EQ(saved.back().height, frame->height());
    }
    // The first start has no saved place: top left, 450 high, as wide as the columns.
    EXPECT_EQ(saved[0].left, 0);
    EXPECT_EQ(saved[0].top, 0);
    EXPECT_EQ(saved[0].height, 450);
    EXPECT_GT(saved[0].width, columns);
    EXPECT_LT(saved[0].width, columns + 60);
    // Later starts put it back as it was: it never grows.
    for (const Rect& r : saved) {
        EXPECT_EQ(r.left, saved[0].left);
        EXPECT_EQ(r.top, saved[0].top);
        EXPECT_EQ(r.width, saved[0].width);
        EXPECT_EQ(r.height, saved[0].height);
    }
}

TEST_F(WindowTest, AWindowMovedAndHeightenedComesBackThere) {
    {
        auto frame = Start();
        frame->move(120, 80);
        frame->resize(frame->width(), 640);
        QApplication::processEvents();
        frame->close();
    }
    auto frame = Start();
    EXPECT_EQ(frame->pos(), QPoint(120, 80));
    EXPECT_EQ(frame->height(), 640);
    const Rect saved = ReadWindowPosition();
    EXPECT_EQ(saved.left, 120);
    EXPECT_EQ(saved.top, 80);
}

// A theme of its own, so that the test does not depend on the desktop's.
void WriteIconTheme(const std::string& folder, const std::vector<std::string>& names) {
    std::filesystem::create_directories(folder + "/orvanetest/16x16/actions");
    FILE* index = std::fopen((folder + "/orvanetest/index.theme").c_str(), "w");
    ASSERT_NE(index, nullptr);
    std::fputs(
        "[Icon Theme]\nName=orvanetest\nDirectories=16x16/actions\n\n"
        "[16x16/actions]\nSize=16\nType=Fixed\n",
        index);
    std::fclose(index);
    for (const std::string& name : names) {
        QImage image(16, 16, QImage::Format_ARGB32);
        image.fill(Qt::darkBlue);
        image.save(QString::fromStdString(folder + "/orvanetest/16x16/actions/" + name + ".png"));
    }
}

TEST_F(WindowTest, ToolbarButtonsShowTheDesktopsPicturesAndNameTheirCommands) {
    struct Case {
        int id;
        const char* icon;
        const char* tip;
    };
    const Case cases[] = {
        {ID_FILE_NEW, "document-new", "New"},    {ID_FILE_OPEN, "document-open", "Open"},
        {ID_FILE_SAVE, "document-save", "Save"}, {ID_CUT, "edit-cut", "Cut"},
        {ID_COPY, "edit-copy", "Copy"},          {ID_PASTE, "edit-paste", "Paste"},
        {ID_DELETE, "edit-delete", "Delete"},
    };
    const QStringList oldPaths = QIcon::themeSearchPaths();
    const QString oldTheme = QIcon::themeName();

    // Without a theme: Qt's own pictures where it has the same thing, the
    // command's name where it has none (never the picture of another thing).
    QIcon::setThemeSearchPaths({QString::fromStdString(Path("none"))});
    QIcon::setThemeName("none");
    {
        auto frame = Start();
        auto* tools = frame->findChild<QToolBar*>("toolbar128");
        ASSERT_NE(tools, nullptr);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.tip);
            QAction* a = frame->Action(c.id);
            EXPECT_EQ(a->toolTip(), c.tip);
            const bool drawn = std::string(c.icon).rfind("edit-", 0) != 0 || c.id == ID_DELETE;
            EXPECT_EQ(a->icon().isNull(), !drawn);
            auto* button = qobject_cast<QToolButton*>(tools->widgetForAction(a));
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(button->text(), c.tip);
        }
        hvltest::Shot(tools, "toolbar_without_theme");
        frame->Document().SetModifiedFlag(false);
    }

    // With a theme: its pictures by their standard names.
    WriteIconTheme(Path("icons"), {"document-new", "document-open", "document-save", "edit-cut",
                                   "edit-copy", "edit-paste", "edit-delete"});
    QIcon::setThemeSearchPaths({QString::fromStdString(Path("icons"))});
    QIcon::setThemeName("orvanetest");
    {
        auto frame = Start();
        for (const Case& c : cases) {
            SCOPED_TRACE(c.tip);
            EXPECT_EQ(frame->Action(c.id)->icon().name(), c.icon);
        }
        frame->Document().SetModifiedFlag(false);
    }
    QIcon::setThemeSearchPaths(oldPaths);
    QIcon::setThemeName(oldTheme);
}

TEST_F(WindowTest, ColumnsShowTheirTextsWholeAndEveryHeaderItsTitleAsTip) {
    // A 30-letter name, the longest COBOL allows, and one of 20 wide characters.
    std::string text = hvtest::kMulti;
    text.replace(text.find("ITEM=0;CODE,"), 12, "ITEM=0;CUSTOMER-ACCOUNT-NUMBER-PRIMARY,");
    const char* wide =
        "\x8C\xDA\x8B\x71\x8C\xDA\x8B\x71\x8C\xDA\x8B\x71\x8C\xDA\x8B\x71\x8C\xDA"
        "\x8B\x71\x8C\xDA\x8B\x71\x8C\xDA\x8B\x71\x8C\xDA\x8B\x71\x8C\xDA\x8B\x71"
        "\x8C\xDA\x8B\x71";  // 顧客 ten times
    text.replace(text.find("ITEM=1;AMT,"), 11, std::string("ITEM=1;") + wide + ",");
    WriteFile("long.lay", hvltest::Crlf(text));
    auto frame = Start("long.lay");
    CItemListCtrl* grid = frame->View()->Grid();
    const int inset = 2 * grid->fontMetrics().horizontalAdvance(' ');
    auto whole = [&](int row, int column) {
        const QString shown = grid->model()->index(row, column).data().toString();
        const int room = grid->columnWidth(column) - 2 * inset;
        return grid->fontMetrics().elidedText(shown, Qt::ElideRight, room) == shown;
    };
    for (int row = 0; row < grid->model()->rowCount(); ++row) {
        for (int column = 1; column < kColumnCount - 1; ++column) {
            if (grid->columnWidth(column) == 0) continue;
            EXPECT_TRUE(whole(row, column)) << "row " << row << " column " << column;
        }
    }
    // The least widths stay: a short column keeps its title's room.
    const int lv = grid->fontMetrics().horizontalAdvance("Lv") + 14;
    EXPECT_EQ(grid->columnWidth(COL_LEVEL), lv);
    hvltest::Shot(frame.get(), "layout_long_names");

    frame->RunCommand(ID_EXTENDED);
    QApplication::processEvents();
    hvltest::Shot(frame.get(), "layout_extended");
    for (int column = 0; column < kColumnCount; ++column) {
        const QString title =
            grid->model()->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString().trimmed();
        const QVariant tip = grid->model()->headerData(column, Qt::Horizontal, Qt::ToolTipRole);
        if (title.isEmpty()) {
            EXPECT_FALSE(tip.isValid()) << column;
        } else {
            EXPECT_EQ(tip.toString(), title) << column;
        }
    }
    EXPECT_EQ(grid->model()->headerData(COL_TAG - 2, Qt::Horizontal, Qt::ToolTipRole).toString(),
              "NULL");
    frame->Document().SetModifiedFlag(false);
}

}  // namespace
}  // namespace hvl
