// Helpers of the window tests: a main window on a fresh document, pictures of
// windows for looking at them, and key presses by control id.
#pragma once

#include <QWidget>
#include <memory>
#include <string>

#include "layout_test_support.h"
#include "mainframe.h"
#include "platform/qt_filedialog.h"

namespace hvltest {

// Saves a picture of a widget as NAME.png in the folder named by
// ORVANE_SHOT_DIR (nothing when it is not set).
void Shot(QWidget* widget, const std::string& name);

// A shown main window on a new document; the document is left unmodified
// and the window closed at the end.
class FrameTest : public LayoutTest {
  protected:
    void SetUp() override;
    void TearDown() override;
    std::unique_ptr<hvl::CMainFrame> frame_;
};

}  // namespace hvltest
