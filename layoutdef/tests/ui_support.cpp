/*
 * Saves pictures of widgets on request, and opens and closes the main window around each window
 * test.
 */
#include "ui_support.h"

#include <QApplication>
#include <QPixmap>
#include <cstdlib>

#include "filedialog.h"
#include "platform/qt_test_support.h"

namespace hvltest {

void Shot(QWidget* widget, const std::string& name) {
    const char* dir = std::getenv("ORVANE_SHOT_DIR");
    // An empty value counts as unset; otherwise the path would start at the root.
    if (!dir || !*dir) return;
    widget->grab().save(QString::fromStdString(std::string(dir) + "/" + name + ".png"));
}

void FrameTest::SetUp() {
    hvtest::CommonTest::SetUp();
    plat::qtest::application();
    frame_ = std::make_unique<hvl::CMainFrame>();
    frame_->resize(900, 500);
    ASSERT_TRUE(frame_->NewDocument());
    frame_->show();
    QApplication::processEvents();
}

void FrameTest::TearDown() {
    frame_->Document().SetModifiedFlag(false);
    frame_.reset();
    // Drops the test's answer function so that it cannot serve a later test.
    plat::set_file_dialog_answer(nullptr);
    hvtest::CommonTest::TearDown();
}

}  // namespace hvltest
