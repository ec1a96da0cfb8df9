/*
 * Drives the main window through command ids, key presses and modal dialogs, then reads the
 * outcome from the grid, the document, the recorded message boxes, the settings and the disk.
 * Answers to dialogs are set before the command that opens them, because the command waits for the
 * dialog to close. Tests that change the document directly set its modified flag and call
 * UpdateCommandStates themselves before looking at an action. CHVLApp::Instance() is shared by the
 * tests, so those that assign its fields put them back at the end.
 */
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <filesystem>

#include "app.h"
#include "cells.h"
#include "filedialog.h"
#include "hvcommon/settings.h"
#include "mainframe.h"
#include "platform/qt_filedialog.h"
#include "platform/qt_message.h"
#include "platform/qt_path.h"
#include "platform/qt_test_support.h"
#include "resstr.h"
#include "settings.h"
#include "testsupport/layfile_fixtures.h"
#include "testsupport/path_names.h"
#include "ui_support.h"
#include "view.h"

namespace hvl {
namespace {

class MainFrameTest : public hvltest::FrameTest {
  protected:
    CHVLView* View() { return frame_->View(); }
    CItemListCtrl* Grid() { return View()->Grid(); }
    CItemRows& Rows() { return View()->Rows(); }
    // Sends the key to w, or to the grid when w is null, and lets its effects finish. Without the
    // forced deletion a later search for the editor "101" could find the one already closed.
    void Key(int key, QWidget* w = nullptr) {
        QTest::keyClick(w ? w : Grid(), static_cast<Qt::Key>(key));
        QApplication::processEvents();
        // A closed cell editor goes only when deferred deletions run.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

TEST_F(MainFrameTest, NewShowsOneBlankRowAndTheLayoutBar) {
    auto* combo = plat::qtest::control<QComboBox>(frame_.get(), 1088);
    auto* condition = plat::qtest::control<QLabel>(frame_.get(), 1089);
    // Both pointers are used right below, so the test stops here if either control is not found.
    ASSERT_TRUE(combo && condition);
    EXPECT_EQ(combo->count(), 1);
    EXPECT_EQ(combo->currentText(), "- NONE -");
    EXPECT_EQ(condition->text(), "None");
    EXPECT_EQ(Grid()->model()->rowCount(), 1);
    EXPECT_EQ(Grid()->objectName(), "1");
    EXPECT_EQ(Grid()->rowHeight(0), 13);
    EXPECT_FALSE(frame_->Action(ID_FILE_SAVE)->isEnabled());
    hvltest::Shot(frame_.get(), "mainframe_new");

    // Reset Cell Sizes makes the right-aligned columns 2 pixels narrower.
    int position = Grid()->columnWidth(COL_IN_ATTR + 2);
    int name = Grid()->columnWidth(COL_NAME);
    frame_->RunCommand(ID_RESET_CELLS);
    EXPECT_EQ(Grid()->columnWidth(COL_IN_ATTR + 2), position - 2);
    EXPECT_EQ(Grid()->columnWidth(COL_NAME), name);
    // TAG is hidden in the normal display, and the reset must not bring it into view.
    EXPECT_EQ(Grid()->columnWidth(COL_TAG), 0);
}

// Rows in the window colour with column 0's label in the menu colour, on the
// grid's menu-coloured background; the empty last column is widened by the
// room the grid has beside all columns, and keeps its width as the grid
// narrows (a horizontal scroll bar reaches it) until Reset Cell Sizes.
TEST_F(MainFrameTest, RowColoursAndTheLastColumnWidensWithTheGrid) {
    // Adds up the columns before the last afresh on each call, since Reset Cell Sizes changes
    // their widths between the checks.
    auto others = [this] {
        int width = 0;
        for (int c = 0; c < kColumnCount - 1; ++c) width += Grid()->columnWidth(c);
        return width;
    };
    frame_->resize(1800, 400);
    QApplication::processEvents();
    const int wide = Grid()->columnWidth(kColumnCount - 1);
    EXPECT_GT(wide, 0);
    // The last column takes exactly the rest: with a viewport of 1780 and 900 used by the others
    // it would be 880 wide.
    EXPECT_EQ(wide, Grid()->viewport()->width() - others());
    frame_->resize(300, 400);
    QApplication::processEvents();
    EXPECT_EQ(Grid()->columnWidth(kColumnCount - 1), wide);
    EXPECT_GT(Grid()->horizontalScrollBar()->maximum(), 0);
    frame_->resize(1800, 400);
    QApplication::processEvents();
    EXPECT_EQ(Grid()->columnWidth(kColumnCount - 1), wide);
    // Going back to 1800 gave no more room than before; only a frame wider than that makes the
    // column grow again.
    frame_->resize(1900, 400);
    QApplication::processEvents();
    EXPECT_EQ(Grid()->columnWidth(kColumnCount - 1), Grid()->viewport()->width() - others());
    // Reset Cell Sizes gives it 0 again; the frame fits the columns (up to
    // the desktop's edge) and it takes what room is left.
    frame_->RunCommand(ID_RESET_CELLS);
    QApplication::processEvents();
    EXPECT_LT(Grid()->columnWidth(kColumnCount - 1), wide);
    // The other columns can be wider than the viewport when the frame stops at the desktop's edge;
    // the difference is then negative and the width stays 0.
    EXPECT_EQ(Grid()->columnWidth(kColumnCount - 1),
              std::max(0, Grid()->viewport()->width() - others()));
    frame_->resize(1800, 400);
    QApplication::processEvents();
    // The selection colour would cover the cell colours that are read from the picture below.
    Grid()->clearSelection();
    QApplication::processEvents();
    const QImage shot = Grid()->viewport()->grab().toImage();
    const QRect name = Grid()->visualRect(Grid()->model()->index(0, COL_NAME));
    const QRect number = Grid()->visualRect(Grid()->model()->index(0, 0));
    const QPalette pal = Grid()->palette();
    // The row is blank, so the centre of its name cell shows background and no text.
    EXPECT_EQ(shot.pixelColor(name.center()), Grid()->CellColour());
    // One pixel from the left edge keeps the sample clear of the row number's digits.
    EXPECT_EQ(shot.pixelColor(number.left() + 1, number.center().y()), pal.color(QPalette::Button));
    // There is only one row, so 20 pixels below its bottom lies the empty part of the grid.
    EXPECT_EQ(shot.pixelColor(name.center().x(), number.bottom() + 20), pal.color(QPalette::Window));
    // If the two colours were the same, the checks above could not tell a row from the grid's
    // background.
    EXPECT_NE(Grid()->CellColour(), pal.color(QPalette::Window));
    hvltest::Shot(frame_.get(), "mainframe_wide");
}

TEST_F(MainFrameTest, OpenShowsTheItemsAndSaveOfAVanishedFileIsRefused) {
    WriteFile("m.lay", hvltest::Crlf(hvtest::kMulti));
    ASSERT_TRUE(frame_->OpenDocumentFile(Path("m.lay")));
    QApplication::processEvents();
    EXPECT_EQ(Grid()->model()->rowCount(), 4);
    EXPECT_EQ(Grid()->model()->index(2, COL_NAME).data().toString(), "AMT");
    EXPECT_EQ(plat::qtest::control<QComboBox>(frame_.get(), 1088)->count(), 2);
    // The call toggles: this one shows the extended columns for the picture, and the one below
    // returns to the normal display.
    View()->OnExtendedDisplay();
    QApplication::processEvents();
    hvltest::Shot(frame_.get(), "mainframe_open_extended");
    View()->OnExtendedDisplay();

    frame_->Document().SetModifiedFlag();
    frame_->UpdateCommandStates();
    EXPECT_TRUE(frame_->Action(ID_FILE_SAVE)->isEnabled());
    // The document still has its path but the file is gone. Save must report that path and must
    // not create the file anew.
    std::filesystem::remove(Path("m.lay"));
    frame_->RunCommand(ID_FILE_SAVE);
    EXPECT_EQ(LastText(), FormatResString(IDS_FILE_NOT_EXIST, Path("m.lay")));
    EXPECT_FALSE(std::filesystem::exists(Path("m.lay")));

    // Save As writes it again.
    plat::set_file_dialog_answer([this](const plat::FileDialogRequest& request) {
        EXPECT_FALSE(request.open);
        return std::optional<std::string>(Path("again.lay"));
    });
    frame_->RunCommand(ID_FILE_SAVE_AS);
    EXPECT_TRUE(std::filesystem::exists(Path("again.lay")));
    EXPECT_FALSE(frame_->Document().IsModified());
}

// Save writes a layout back to its own file: on a changed untitled layout
// File > Save is greyed and Ctrl+S does nothing; Save As names it, and from
// then on Save (and Ctrl+S) writes there without asking.
TEST_F(MainFrameTest, SaveOfAChangedUntitledLayoutWaitsForSaveAs) {
    // Gives Save As an item to write further down in place of the blank row.
    hvltest::FillAcceptedItem(View()->Rows().Row(0));
    frame_->Document().SetModifiedFlag();
    frame_->UpdateCommandStates();
    EXPECT_FALSE(frame_->Action(ID_FILE_SAVE)->isEnabled());
    EXPECT_TRUE(frame_->Action(ID_FILE_SAVE_AS)->isEnabled());
    frame_->activateWindow();
    // Qt delivers shortcuts only to the active window. Without this wait Ctrl+S might never
    // arrive, and the checks that nothing happened would pass for the wrong reason.
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame_.get()));
    hvltest::Shot(frame_.get(), "mainframe_untitled_changed");

    // Counts the file dialogs over the whole test: 0 after Save, 1 after Save As, and still 1
    // after the last Ctrl+S.
    int asked = 0;
    plat::set_file_dialog_answer([&](const plat::FileDialogRequest& request) {
        ++asked;
        EXPECT_FALSE(request.open);
        return std::optional<std::string>(Path("named.lay"));
    });
    QTest::keyClick(Grid(), Qt::Key_S, Qt::ControlModifier);
    QApplication::processEvents();
    // Running the command directly goes past the greyed action, so the command itself has to do
    // nothing on an untitled layout.
    frame_->RunCommand(ID_FILE_SAVE);  // also when the command comes another way
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(BoxCount(), 0u) << LastText();
    EXPECT_FALSE(std::filesystem::exists(Path("named.lay")));
    EXPECT_TRUE(frame_->Document().IsModified());

    frame_->RunCommand(ID_FILE_SAVE_AS);
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(std::filesystem::exists(Path("named.lay"))) << LastText();
    EXPECT_FALSE(frame_->Document().IsModified());
    EXPECT_EQ(frame_->Document().GetPathName(), Path("named.lay"));
    frame_->UpdateCommandStates();
    // The layout has a name now but no changes, so Save stays greyed until the flag is set again.
    EXPECT_FALSE(frame_->Action(ID_FILE_SAVE)->isEnabled());

    View()->Rows().Row(0).SetText(COL_NAME, "RENAMED");
    frame_->Document().SetModifiedFlag();
    frame_->UpdateCommandStates();
    EXPECT_TRUE(frame_->Action(ID_FILE_SAVE)->isEnabled());
    QTest::keyClick(Grid(), Qt::Key_S, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(frame_->Document().IsModified()) << LastText();
    // A cleared flag alone would not prove the write, so the new name is looked for in the file
    // itself.
    EXPECT_NE(ReadFile(Path("named.lay")).find("RENAMED"), std::string::npos);
}

TEST_F(MainFrameTest, OpenOfAMissingFileNamesIt) {
    plat::set_file_dialog_answer([this](const plat::FileDialogRequest& request) {
        EXPECT_TRUE(request.open);
        return std::optional<std::string>(Path("gone.lay"));
    });
    frame_->RunCommand(ID_FILE_OPEN);
    EXPECT_EQ(LastText(), FormatResString(IDS_FILE_NOT_EXIST_NEW, Path("gone.lay")));
    // The document takes the missing path as its own and starts with one blank row, as a new
    // layout under that name.
    EXPECT_EQ(frame_->Document().GetPathName(), Path("gone.lay"));
    EXPECT_EQ(Grid()->model()->rowCount(), 1);
}

TEST_F(MainFrameTest, OpenThroughTheDialogTakesFoldersNamedInTheUsersLanguage) {
    for (const char* name : testsupport::kOwnLanguageFolders) {
        SCOPED_TRACE(name);
        const std::string folder = Path(name);
        std::filesystem::create_directories(folder);
        WriteFile(std::string(name) + "/a.lay", hvltest::Crlf(hvtest::kMulti));
        // No file dialog answer is set here, so the Qt dialog itself opens and the path passes
        // through its conversions in both directions.
        plat::qtest::when_modal([&](QWidget* w) {
            auto* dialog = qobject_cast<QFileDialog*>(w);
            ASSERT_NE(dialog, nullptr);
            dialog->setDirectory(plat::path_to_qstring(folder));
            dialog->selectFile("a.lay");
            // QFileDialog::accept is protected, so it is called by name through the meta-object.
            QMetaObject::invokeMethod(dialog, "accept");
        });
        // Drops the boxes of the previous folder, so that BoxCount and LastText speak of this one
        // only.
        presenter_.clear();
        frame_->RunCommand(ID_FILE_OPEN);
        QApplication::processEvents();
        EXPECT_TRUE(plat::qtest::take_unanswered().empty());
        EXPECT_EQ(BoxCount(), 0u) << LastText();  // no "does not exist"
        EXPECT_EQ(frame_->Document().GetPathName(), folder + "/a.lay");
        EXPECT_EQ(Grid()->model()->rowCount(), 4);
    }
    // A missing file is named as the user sees it.
    const std::string gone = Path("Données 😀/gone.lay");
    QString text;
    // The presenter of the fixture only records messages; the Qt one shows a box whose text can be
    // read as the user would see it. The recording one is put back right after the open.
    plat::install_qt_message_presenter();
    plat::qtest::answer_message_box(plat::kIdOk, &text);
    frame_->OpenDocumentFile(gone);
    plat::set_message_presenter(&presenter_);
    EXPECT_TRUE(text.contains(plat::path_to_qstring(gone))) << text.toStdString();
}

TEST_F(MainFrameTest, GridKeysMoveTheCurrentColumnWithinItsLimits) {
    Grid()->setFocus();
    Grid()->SelectRow(0);
    EXPECT_EQ(Grid()->CurrentColumn(), 1);
    // Column 0 holds the row number and cannot become current, so Left stops at 1.
    Key(Qt::Key_Left);
    EXPECT_EQ(Grid()->CurrentColumn(), 1);
    // Thirty presses are more than there are columns, so the result is the limit and not the
    // number of presses.
    for (int i = 0; i < 30; ++i) Key(Qt::Key_Right);
    EXPECT_EQ(Grid()->CurrentColumn(), 16);  // normal display: 17 and up are hidden
    View()->OnExtendedDisplay();
    for (int i = 0; i < 30; ++i) Key(Qt::Key_Right);
    EXPECT_EQ(Grid()->CurrentColumn(), 24);
    Key(Qt::Key_Left);
    EXPECT_EQ(Grid()->CurrentColumn(), 23);
    View()->OnExtendedDisplay();
    // A column only 4 pixels wide refuses the editor, and EditCell reports that with false.
    Grid()->setColumnWidth(3, 4);
    EXPECT_FALSE(Grid()->EditCell(0, 3));
}

TEST_F(MainFrameTest, CellEditorCommitsOnEnterCancelsOnEscapeAndChecksTag) {
    // TAG has width 0 in the normal display, so its cell can be edited only in the extended one.
    View()->OnExtendedDisplay();
    Grid()->setFocus();
    Grid()->SelectRow(0);
    // Opens the cell editor with Return, replaces the whole text and ends with endKey: Return
    // stores the text and Escape drops it. The editor is looked up again on each call, because
    // each edit creates a new one.
    auto type = [this](int column, const char* text, int endKey) {
        Grid()->SetCurrentColumn(column);
        Key(Qt::Key_Return);
        auto* editor = Grid()->findChild<QLineEdit*>("101");
        EXPECT_NE(editor, nullptr);
        if (!editor) return;
        editor->selectAll();
        QTest::keyClicks(editor, text);
        Key(endKey, editor);
    };
    // A lower-case e is not a valid TAG, so the cell stays empty; the capital E is stored.
    type(COL_TAG, "e", Qt::Key_Return);
    EXPECT_EQ(Rows().Row(0).Text(COL_TAG), "");
    type(COL_TAG, "E", Qt::Key_Return);
    EXPECT_EQ(Rows().Row(0).Text(COL_TAG), "E");
    EXPECT_TRUE(frame_->Document().IsModified());
    type(COL_NAME, "NAME", Qt::Key_Return);
    EXPECT_EQ(Rows().Row(0).Text(COL_NAME), "NAME");
    type(COL_NAME, "OTHER", Qt::Key_Escape);
    EXPECT_EQ(Rows().Row(0).Text(COL_NAME), "NAME");
    type(COL_LEVEL, "12", Qt::Key_Return);  // one character at most
    EXPECT_EQ(Rows().Row(0).Text(COL_LEVEL), "1");
    // A pasted TAB becomes a blank, so the row text names the same item.
    {
        Grid()->SetCurrentColumn(COL_NAME);
        Key(Qt::Key_Return);
        auto* edit = Grid()->findChild<QLineEdit*>("101");
        ASSERT_NE(edit, nullptr);
        edit->selectAll();
        // insert puts the text in as a paste does, without key events, so the TAB reaches the
        // editor as a character.
        edit->insert("AB\tCD");
        Key(Qt::Key_Return, edit);
        EXPECT_EQ(Rows().Row(0).Text(COL_NAME), "AB CD");
        // Turning the row into text and back must give the same name, which a TAB left inside it
        // would break.
        EXPECT_EQ(std::string(ItemFromRowText(RowItemText(Rows().Row(0))).name), "AB CD");
    }

    // Ctrl+D while editing belongs to the editor, not to Delete lines.
    Grid()->SetCurrentColumn(COL_NAME);
    Key(Qt::Key_Return);
    auto* editor = Grid()->findChild<QLineEdit*>("101");
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(editor, Qt::Key_D, Qt::ControlModifier);
    QApplication::processEvents();
    // Deleting lines would have removed the only row, leaving a count of 0.
    EXPECT_EQ(Rows().Count(), 1);
    Key(Qt::Key_Escape, editor);
}

TEST_F(MainFrameTest, LineCommandsByTheirIds) {
    for (int i = 0; i < 5; ++i) frame_->RunCommand(ID_APPEND);
    ASSERT_EQ(Rows().Count(), 6);
    // The first blank row and five appended ones become R1 to R6, so the order can be followed
    // through the commands below.
    for (int i = 0; i < 6; ++i) Rows().Row(i).SetText(COL_NAME, "R" + std::to_string(i + 1));
    Grid()->SelectRow(5);
    // Insert puts a blank row before the selected one: index 5 is now blank, R6 moves to 6, and
    // there are seven rows.
    frame_->RunCommand(ID_INSERT);
    EXPECT_EQ(Rows().Row(5).Text(COL_NAME), "");
    EXPECT_EQ(Rows().Row(6).Text(COL_NAME), "R6");
    Grid()->SelectRow(1);
    // Adds row 3 to the selected row 1, so Cut takes R2 and R4, which are not neighbours, and
    // leaves R3 in place.
    Grid()->selectionModel()->select(Grid()->model()->index(3, 0),
                                     QItemSelectionModel::Select | QItemSelectionModel::Rows);
    frame_->RunCommand(ID_CUT);
    EXPECT_EQ(Rows().Count(), 5);
    Grid()->SelectRow(0);
    frame_->UpdateCommandStates();
    EXPECT_TRUE(frame_->Action(ID_PASTE)->isEnabled());
    // The cut lines go in before the selected row in their old order. Five rows become seven
    // again, and the last shows 7 because the rows are renumbered.
    frame_->RunCommand(ID_PASTE);
    EXPECT_EQ(Rows().Row(0).Text(COL_NAME), "R2");
    EXPECT_EQ(Rows().Row(1).Text(COL_NAME), "R4");
    EXPECT_EQ(Grid()->model()->index(6, 0).data().toString(), "7");

    // The context menu of an empty grid greys the line entries.
    Grid()->selectAll();
    frame_->RunCommand(ID_DELETE);
    EXPECT_EQ(Rows().Count(), 0);
    std::unique_ptr<QMenu> menu(View()->BuildContextMenu(frame_.get()));
    for (int id : {ID_CUT, ID_COPY, ID_PASTE, ID_INSERT, ID_DELETE}) {
        EXPECT_FALSE(menu->findChild<QAction*>(QString::number(id))->isEnabled()) << id;
    }
    // These entries do not need a line: Append in particular is the way out of an empty grid.
    for (int id : {ID_APPEND, ID_INSERT_LAYOUT, ID_ADD_LAYOUT, ID_EDIT_LAYOUT, ID_DELETE_LAYOUT}) {
        EXPECT_TRUE(menu->findChild<QAction*>(QString::number(id))->isEnabled()) << id;
    }
}

TEST_F(MainFrameTest, WindowPlacementAndClosingSavesIt) {
    // No position has been saved yet, so the frame takes the default size of 600 by 450.
    frame_->PlaceFromSettings();
    EXPECT_EQ(frame_->width(), 600);
    EXPECT_EQ(frame_->height(), 450);
    frame_->close();
    Rect saved = ReadWindowPosition();
    EXPECT_EQ(saved.width, 600);
    EXPECT_EQ(saved.height, 450);
}

TEST_F(MainFrameTest, AboutShowsNotInstalledAndHelpWithoutPagesSaysSo) {
    QString version;
    plat::qtest::when_modal([&](QWidget* w) {
        hvltest::Shot(w, "about");
        // The text is copied while the dialog is open, as its label cannot be relied on after the
        // command returns.
        if (auto* label = plat::qtest::control<QLabel>(w, 1034)) version = label->text();
        static_cast<QDialog*>(w)->accept();
    });
    frame_->RunCommand(ID_ABOUT);
    EXPECT_EQ(version, "Not Installed");

    // With no entry in the map there is no page to open, so the command must say so.
    CHVLApp::Instance().helpMap.clear();
    frame_->RunCommand(ID_HELP_TOPICS);
    EXPECT_EQ(LastText(), "Help not found.");
    std::string opened;
    CHVLApp::Instance().helpMap[1500] = "/h/main.htm";
    // Takes the place of the real page opener and keeps the path it was asked for; true reports
    // success.
    CHVLApp::Instance().openPage = [&](const std::string& page) {
        opened = page;
        return true;
    };
    frame_->RunCommand(ID_HELP_TOPICS);
    EXPECT_EQ(opened, "/h/main.htm");
    // The function refers to the local variable opened, so it must not outlive this test.
    CHVLApp::Instance().openPage = nullptr;
    CHVLApp::Instance().helpMap.clear();
}

TEST_F(MainFrameTest, EnvironmentSetupReadsAnOddValueAsTemplate) {
    // 5 is neither of the two choices, 0 for the template and 1 for direct editing. The view
    // starts at 1, so its change to 0 shows that the stored value was read again and taken as the
    // template.
    ASSERT_TRUE(WriteLayItemEditor(5));
    View()->layItemEditor = 1;
    // Cancel: what was clicked is taken back; the view uses the stored
    // choice and the registry keeps its value.
    plat::qtest::when_modal([](QWidget* w) {
        hvltest::Shot(w, "environment_setup");
        auto* useTemplate = w->findChild<QRadioButton*>("useTemplate");
        EXPECT_TRUE(useTemplate && useTemplate->isChecked());
        w->findChild<QRadioButton*>("editDirectly")->setChecked(true);
        static_cast<QDialog*>(w)->reject();
    });
    frame_->RunCommand(ID_ENV_SETUP);
    // Cancel must leave even the odd 5 as it is and not replace it with the 0 it is read as.
    EXPECT_EQ(RawLayItemEditor(), 5);
    EXPECT_EQ(View()->layItemEditor, 0);
    // OK: stored and used.
    plat::qtest::when_modal([](QWidget* w) {
        w->findChild<QRadioButton*>("editDirectly")->setChecked(true);
        static_cast<QDialog*>(w)->accept();
    });
    frame_->RunCommand(ID_ENV_SETUP);
    EXPECT_EQ(RawLayItemEditor(), 1);
    EXPECT_EQ(View()->layItemEditor, 1);
}

TEST_F(MainFrameTest, TheLastUsedFolderComesFromTheFirstRecentFileOnly) {
    const std::string key = std::string(kProgramKey) + "\\Recent File List";
    // Only File2 exists at first: the folder must become empty, neither taken from the second
    // entry nor left at "/stale/".
    HVRegSetString(HV_HKEY_CURRENT_USER, key.c_str(), "File2", "/older/folder/b.lay");
    CHVLApp::Instance().lastFolder = "/stale/";
    CHVLApp::Instance().Construct();
    EXPECT_EQ(CHVLApp::Instance().lastFolder, "");
    HVRegSetString(HV_HKEY_CURRENT_USER, key.c_str(), "File1", "/gone/folder/a.lay");
    CHVLApp::Instance().Construct();
    // The folder is the path up to and including its last slash, so "/gone/folder/a.lay" gives
    // "/gone/folder/".
    EXPECT_EQ(CHVLApp::Instance().lastFolder, "/gone/folder/");
    CHVLApp::Instance().lastFolder.clear();
}

}  // namespace
}  // namespace hvl
