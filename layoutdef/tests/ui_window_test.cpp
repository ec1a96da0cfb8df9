// The main window as a user meets it: where and how large it opens from
// start to start, its toolbar's pictures and tips, and its columns.
#include <QApplication>
#include <QDir>
#include <QHelpEvent>
#include <QHeaderView>
#include <QIcon>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QStyle>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>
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

// The columns keep the widths of the column rules whatever their texts: a
// text too long for its cell is cut with an ellipsis and has the whole text
// as its tip; every header has its title as tip.
TEST_F(WindowTest, LongTextsAreCutToTheirColumnsAndShownWholeAsTips) {
    // A 30-letter name, the longest COBOL allows, and one of 20 wide characters.
    std::string text = hvtest::kMulti;
    const std::string longName = "CUSTOMER-ACCOUNT-NUMBER-PRIMARY";
    text.replace(text.find("ITEM=0;CODE,"), 12, "ITEM=0;" + longName + ",");
    const char* wide =
        "\x8C\xDA\x8B\x71\x8C\xDA\x8B\x71\x8C\xDA\x8B\x71\x8C\xDA\x8B\x71\x8C\xDA"
        "\x8B\x71\x8C\xDA\x8B\x71\x8C\xDA\x8B\x71\x8C\xDA\x8B\x71\x8C\xDA\x8B\x71"
        "\x8C\xDA\x8B\x71";  // 顧客 ten times
    text.replace(text.find("ITEM=1;AMT,"), 11, std::string("ITEM=1;") + wide + ",");
    WriteFile("long.lay", hvltest::Crlf(text));
    auto frame = Start("long.lay");
    CItemListCtrl* grid = frame->View()->Grid();
    const QFontMetrics fm = grid->fontMetrics();

    // The widths of the rules: the title's width plus the column's margin.
    const struct {
        int column;
        int margin;
    } rules[] = {{0, 20}, {COL_LEVEL, 14}, {COL_NAME, 100}, {COL_IN_ATTR, 13},
                 {COL_IN_ATTR + 1, 13}, {COL_IN_ATTR + 2, 14}, {COL_OUT_ATTR + 5, 14}};
    for (const auto& rule : rules) {
        const QString title = QString(ColumnDefs()[rule.column].title);
        EXPECT_EQ(grid->columnWidth(rule.column), fm.horizontalAdvance(title) + rule.margin)
            << "column " << rule.column;
    }
    EXPECT_EQ(grid->columnWidth(COL_TAG), 0);

    // What a cell shows, and the tip the mouse resting on it gets.
    auto shown = [&](int row, int column) {
        QStyleOptionViewItem option;
        option.initFrom(grid);
        option.rect = grid->visualRect(grid->model()->index(row, column));
        option.fontMetrics = fm;
        return CItemDelegate::ShownText(option, grid->model()->index(row, column));
    };
    auto tip = [&](int row, int column) {
        QToolTip::hideText();
        if (!QTest::qWaitFor([] { return !QToolTip::isVisible(); })) ADD_FAILURE() << "tip stays";
        const QPoint at = grid->visualRect(grid->model()->index(row, column)).center();
        QHelpEvent help(QEvent::ToolTip, at, grid->viewport()->mapToGlobal(at));
        QApplication::sendEvent(grid->viewport(), &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    const QString wideName = grid->model()->index(2, COL_NAME).data().toString();
    ASSERT_EQ(grid->model()->index(0, COL_NAME).data().toString(),
              QString::fromStdString(longName));
    ASSERT_EQ(wideName.size(), 20);
    for (int row : {0, 2}) {
        SCOPED_TRACE(row);
        const QString whole = grid->model()->index(row, COL_NAME).data().toString();
        const QString cut = shown(row, COL_NAME);
        EXPECT_TRUE(cut.endsWith(QChar(0x2026))) << cut.toStdString();
        EXPECT_TRUE(whole.startsWith(cut.chopped(1))) << cut.toStdString();
        EXPECT_EQ(tip(row, COL_NAME), whole);
    }
    // A text that fits is shown as it is, without a tip.
    const QString attribute = grid->model()->index(0, COL_IN_ATTR).data().toString();
    ASSERT_FALSE(attribute.isEmpty());
    EXPECT_EQ(shown(0, COL_IN_ATTR), attribute);
    EXPECT_EQ(tip(0, COL_IN_ATTR), QString());
    hvltest::Shot(frame.get(), "layout_long_names");

    // Row numbers are never cut: a cut "1000" would read as row 000.
    CItemRows& rows = frame->View()->Rows();
    while (rows.Count() < 1000) rows.Insert(rows.Count(), CItemCellArray::Blank(rows.Count() + 1));
    const int inset = 2 * fm.horizontalAdvance(' ');
    EXPECT_GE(grid->columnWidth(0) - inset / 2 - (inset - 3), fm.horizontalAdvance("1000"));
    frame->RunCommand(ID_RESET_CELLS);
    EXPECT_GE(grid->columnWidth(0) - inset / 2 - (inset - 3), fm.horizontalAdvance("1000"));
    grid->scrollToBottom();
    QApplication::processEvents();
    hvltest::Shot(frame.get(), "layout_thousand_rows");

    // Extended display shows the quote and extension columns, 26 pixels each.
    frame->RunCommand(ID_EXTENDED);
    QApplication::processEvents();
    hvltest::Shot(frame.get(), "layout_extended");
    for (int column : {10, 17, 18, 19, 20, 21, 22, 23, 24}) {
        EXPECT_EQ(grid->columnWidth(column), 26) << "column " << column;
    }
    EXPECT_EQ(grid->columnWidth(kColumnCount - 1) > 0,
              grid->viewport()->width() > ColumnsWidth(*frame));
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
