// Helpers of the window tests: a fixture with a private registry, work folder
// and scripted message boxes, the install folder of the built programs, a
// layout and job in the test's folder, pictures of windows and clicks by id.
#pragma once

#include <QWidget>
#include <string>

#include "testsupport/common_test.h"

namespace rstest {

class UiTest : public hvtest::CommonTest {
  protected:
    void SetUp() override;
    void TearDown() override;
    // Clicks the button with the numeric id inside parent.
    void Click(QWidget* parent, int id);
    // Sets the text of the line edit with the numeric id (a path edit's as a
    // path's bytes, another's as CP932 text).
    void SetText(QWidget* parent, int id, const std::string& text);
    std::string binDir_;
    std::string oldFolder_;
};

// A one-layout file of 4 bytes of text in and out.
extern const char* const kLayout4;

// Saves a picture of a widget as NAME.png in the folder named by
// ORVANE_SHOT_DIR (nothing when it is not set).
void Shot(QWidget* widget, const std::string& name);

}  // namespace rstest
