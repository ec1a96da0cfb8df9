// The printing commands of the main window: Print and Print Preview by
// their ids, and closing the main window while the preview is shown.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QPrinter>
#include <QTest>
#include <QTimer>

#include "commands.h"
#include "grid_fixture.h"
#include "mainframe.h"
#include "platform/registry.h"

namespace {

// Runs the commands by id through ClCommands, against a table of 12 records, with the printer and
// the print dialog replaced by hooks on the static view.
class PrintCommands : public edtest::GridFixture {
  protected:
    void SetUp() override {
        GridFixture::SetUp();
        plat::registry_set_folder(dir_ / "reg");
        frame_ = std::make_unique<editor::CMainFrame>();
        editor::CMainDoc& doc = frame_->Document();
        Prepare(doc);
        OpenIn(doc, 12, 100);
        EXPECT_EQ(doc.LoadData(1, 0), 0);
        EXPECT_EQ(frame_->CreateInputBar(), 0);
        frame_->resize(800, 400);
        frame_->show();
        frame_->RefreshViews();
        commands_ = std::make_unique<recbench::ClCommands>(*frame_);
        // Adds the printing ids to commands_, so it has to come before any Execute call with them.
        recbench::AddPrintCommands(*commands_, *frame_);
        const std::string pdf = Pdf();
        editor::ClStaticView* view = frame_->StaticView();
        // Sends the output to a PDF in the test folder, so no printer is needed. The path is
        // captured by value and does not depend on the fixture.
        view->preparePrinter = [pdf](QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(QString::fromStdString(pdf));
        };
        // The comma expression counts the call and then returns true, as if the user had pressed
        // OK.
        view->printDialog = [this](QPrinter&) { return ++dialogs_, true; };
    }
    void TearDown() override {
        // The commands were built on a reference to the frame, so they go first.
        commands_.reset();
        frame_.reset();
        plat::registry_set_folder("");
        GridFixture::TearDown();
    }
    std::string Pdf() const { return dir_ / "commands.pdf"; }

    std::unique_ptr<editor::CMainFrame> frame_;
    std::unique_ptr<recbench::ClCommands> commands_;
    int dialogs_ = 0;
};

TEST_F(PrintCommands, PrintAndPreviewRunByTheirIds) {
    EXPECT_TRUE(commands_->Execute(57607));
    EXPECT_EQ(dialogs_, 1);
    EXPECT_TRUE(edtest::Exists(Pdf()));
    EXPECT_TRUE(commands_->Execute(57609));
    // Execute returns with the preview still open, so the test has to close it itself.
    ASSERT_NE(frame_->StaticView()->Preview(), nullptr);
    frame_->StaticView()->ClosePreview();
    EXPECT_EQ(frame_->StaticView()->Preview(), nullptr);
}

TEST_F(PrintCommands, SetupPrintPageRunsTheSheetAndCancelKeepsTheSettings) {
    std::string title;
    // Queued before Execute, which blocks while the sheet is open; the timer fires inside the
    // sheet's own event loop.
    QTimer::singleShot(0, [&title] {
        QWidget* sheet = QApplication::activeModalWidget();
        ASSERT_NE(sheet, nullptr);
        title = sheet->windowTitle().toStdString();
        // The check box is found by its object name, which is the control id as text.
        auto* hex = sheet->findChild<QCheckBox*>("1255");
        ASSERT_NE(hex, nullptr);
        hex->setChecked(true);
        static_cast<QDialog*>(sheet)->reject();
    });
    EXPECT_TRUE(commands_->Execute(57606));
    EXPECT_EQ(title, "Setup Print Page");
    // The box was ticked before the sheet was rejected, so a 0 here shows that the tick was not
    // carried over.
    EXPECT_EQ(frame_->Document().print.PrnHexFlg, 0);
}

TEST_F(PrintCommands, ClosingTheMainWindowDuringThePreviewClosesOnlyThePreview) {
    commands_->Execute(57609);
    ASSERT_NE(frame_->StaticView()->Preview(), nullptr);
    EXPECT_EQ(frame_->Document().preview, 1);
    // close() returns false when the window refuses the close event; the request is used up by
    // closing the preview.
    EXPECT_FALSE(frame_->close());
    EXPECT_TRUE(frame_->isVisible());
    EXPECT_EQ(frame_->StaticView()->Preview(), nullptr);
    EXPECT_EQ(frame_->Document().preview, 0);
    EXPECT_NE(frame_->InputBar(), nullptr);
}

}  // namespace
