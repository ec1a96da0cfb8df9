// The main window as a user meets it: where and how large it opens from
// start to start, its toolbar's pictures and tips, and its columns.
#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QIcon>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <filesystem>

#include "mainframe.h"
#include "platform/qt_test_support.h"
#include "settings.h"
#include "testsupport/layfile_fixtures.h"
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
        // Every column is in sight and the empty last one takes the little
        // room left (that of a vertical scroll bar, when none is shown).
        EXPECT_GE(grid->viewport()->width(), columns);
        EXPECT_EQ(grid->columnWidth(kColumnCount - 1), grid->viewport()->width() - columns);
        EXPECT_LE(grid->columnWidth(kColumnCount - 1),
                  grid->verticalScrollBar()->sizeHint().width() + 4);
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

TEST_F(WindowTest, ToolbarButtonsShowPicturesOfTheirCommandsAndNameThem) {
    struct Case {
        int id;
        const char* icon;  // the freedesktop name, null where none means the command
        const char* tip;
    };
    const Case cases[] = {
        {ID_FILE_NEW, "document-new", "New"},
        {ID_FILE_OPEN, "document-open", "Open"},
        {ID_FILE_SAVE, "document-save", "Save"},
        {ID_CUT, "edit-cut", "Cut"},
        {ID_COPY, "edit-copy", "Copy"},
        {ID_PASTE, "edit-paste", "Paste"},
        {ID_INSERT, nullptr, "Insert"},
        {ID_DELETE, "edit-delete", "Delete"},
        {ID_APPEND, nullptr, "Append"},
        {ID_INSERT_LAYOUT, nullptr, "Insert new layout"},
        {ID_ADD_LAYOUT, nullptr, "Add new layout"},
        {ID_EDIT_LAYOUT, nullptr, "Edit layout condition"},
        {ID_DELETE_LAYOUT, nullptr, "Delete layout"},
    };
    const QStringList oldPaths = QIcon::themeSearchPaths();
    const QString oldTheme = QIcon::themeName();

    // Without a theme every button still has a picture, each its own, drawn
    // in colour (a grey picture reads as a disabled button).
    QIcon::setThemeSearchPaths({QString::fromStdString(Path("none"))});
    QIcon::setThemeName("none");
    {
        auto frame = Start();
        auto* tools = frame->findChild<QToolBar*>("toolbar128");
        ASSERT_NE(tools, nullptr);
        std::vector<QImage> seen;
        for (const Case& c : cases) {
            SCOPED_TRACE(c.tip);
            QAction* a = frame->Action(c.id);
            EXPECT_EQ(a->toolTip(), c.tip);
            ASSERT_FALSE(a->icon().isNull());
            const QImage image = a->icon().pixmap(16, 16).toImage();
            for (const QImage& other : seen) EXPECT_NE(image, other) << "the same picture twice";
            seen.push_back(image);
            auto* button = qobject_cast<QToolButton*>(tools->widgetForAction(a));
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(button->toolButtonStyle(), Qt::ToolButtonIconOnly);
            if (c.icon == nullptr) {
                bool coloured = false;
                for (int y = 0; y < 16 && !coloured; ++y)
                    for (int x = 0; x < 16 && !coloured; ++x) {
                        const QColor px = image.pixelColor(x, y);
                        coloured = px.alpha() > 128 && px.hsvSaturation() > 100;
                    }
                EXPECT_TRUE(coloured);
            }
        }
        hvltest::Shot(tools, "toolbar_without_theme");
        frame->Document().SetModifiedFlag(false);
    }

    // With a theme: its pictures by their standard names, ours where no
    // standard name means the command.
    std::vector<std::string> names;
    for (const Case& c : cases)
        if (c.icon) names.push_back(c.icon);
    WriteIconTheme(Path("icons"), names);
    QIcon::setThemeSearchPaths({QString::fromStdString(Path("icons"))});
    QIcon::setThemeName("orvanetest");
    {
        auto frame = Start();
        for (const Case& c : cases) {
            SCOPED_TRACE(c.tip);
            EXPECT_EQ(frame->Action(c.id)->icon().name(), c.icon ? c.icon : "");
            EXPECT_FALSE(frame->Action(c.id)->icon().isNull());
        }
        frame->Document().SetModifiedFlag(false);
    }
    QIcon::setThemeSearchPaths(oldPaths);
    QIcon::setThemeName(oldTheme);
}

TEST_F(WindowTest, ReadyComesBackWhenAMenuCloses) {
    auto frame = Start();
    frame->show();
    QStatusBar* status = frame->statusBar();
    EXPECT_EQ(status->currentMessage(), "Ready");
    for (QMenu* menu : frame->menuBar()->findChildren<QMenu*>()) {
        if (menu->actions().isEmpty()) continue;
        SCOPED_TRACE(menu->title().toStdString());
        menu->popup(frame->mapToGlobal(QPoint(10, 10)));
        // Hovering the commands shows their prompts (or nothing).
        for (QAction* a : menu->actions()) {
            if (a->isSeparator()) continue;
            menu->setActiveAction(a);
            a->hover();
        }
        menu->hide();
        QApplication::processEvents();
        EXPECT_EQ(status->currentMessage(), "Ready");
    }
    // What a command without a prompt sends when the mouse moves onto it.
    QStatusTipEvent prompt("Create DTD");
    QApplication::sendEvent(frame.get(), &prompt);
    EXPECT_EQ(status->currentMessage(), "Create DTD");
    QStatusTipEvent none("");
    QApplication::sendEvent(frame.get(), &none);
    EXPECT_EQ(status->currentMessage(), "Ready");
    frame->Document().SetModifiedFlag(false);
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
    // Every shown column, the extension columns too, paints its title whole.
    const QHeaderView* header = grid->horizontalHeader();
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    for (int column = 0; column < kColumnCount; ++column) {
        if (grid->columnWidth(column) == 0) continue;
        const QString title =
            grid->model()->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString().trimmed();
        const int room = grid->columnWidth(column) - 2 * margin;
        EXPECT_EQ(header->fontMetrics().elidedText(title, Qt::ElideRight, room), title)
            << "column " << column;
    }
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
