/*
 * Checks the font chooser by driving its real controls, and then with an answer installed in its
 * place. Handlers are queued before choose_font, which blocks until the dialog closes; they copy
 * what the controls showed into locals that are compared afterwards. The fixture clears the answer
 * and expects no handler to be left waiting.
 */
#include "platform/qt_fontdialog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFontComboBox>
#include <QFontDatabase>
#include <QSpinBox>
#include <cstdlib>

#include "platform/qt_test_support.h"

namespace {

class FontDialog : public ::testing::Test {
  protected:
    void SetUp() override { plat::qtest::application(); }
    void TearDown() override {
        plat::set_font_dialog_answer(nullptr);
        EXPECT_TRUE(plat::qtest::take_unanswered().empty());
    }
};

TEST_F(FontDialog, SizesStayWithinTheLimitsAndTheChoiceComesBack) {
    int minimum = 0, maximum = 0, shown = 0;
    QFontComboBox::FontFilters filters;
    plat::qtest::when_modal([&](QWidget* w) {
        ASSERT_EQ(w->objectName(), plat::kFontChooserName);
        if (const char* dir = std::getenv("ORVANE_SHOT_DIR"))
            w->grab().save(QString::fromUtf8(dir) + "/font-chooser.png");
        auto* size = w->findChild<QSpinBox*>("size");
        minimum = size->minimum();
        maximum = size->maximum();
        shown = size->value();
        filters = w->findChild<QFontComboBox*>("face")->fontFilters();
        // The spin box clamps to its range, so 40 becomes 26, the value that chosen->points must
        // carry.
        size->setValue(40);  // typed beyond the limit: held at the largest
        // Entry 3 is the style that must come back as both bold and italic.
        w->findChild<QComboBox*>("style")->setCurrentIndex(3);
        qobject_cast<QDialog*>(w)->accept();
    });
    plat::FontDialogRequest request;
    request.initial.face = "no such face";
    // Below min_points, so the dialog must start at 6 and not at 3.
    request.initial.points = 3;
    request.min_points = 6;
    request.max_points = 26;
    // Without effects the choice must come back with neither underline nor strike-out.
    request.effects = false;
    request.fixed_pitch = true;
    const std::optional<plat::FontChoice> chosen = plat::choose_font(nullptr, request);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(filters, QFontComboBox::MonospacedFonts | QFontComboBox::ScalableFonts);
    EXPECT_EQ(minimum, 6);
    EXPECT_EQ(maximum, 26);
    EXPECT_EQ(shown, 6);
    EXPECT_EQ(chosen->points, 26);
    EXPECT_TRUE(chosen->bold && chosen->italic);
    EXPECT_FALSE(chosen->underline || chosen->strike_out);
    EXPECT_FALSE(chosen->face.empty());
}

TEST_F(FontDialog, CancelGivesNothingAndAnAnswerReplacesTheDialog) {
    plat::qtest::when_modal([](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); });
    EXPECT_FALSE(plat::choose_font(nullptr, plat::FontDialogRequest{}));

    plat::set_font_dialog_answer([](const plat::FontDialogRequest& r) {
        plat::FontChoice c = r.initial;
        // The answer reads the request it is given: the size becomes the request's 12, while the
        // face passes through from initial.
        c.points = r.max_points;
        return std::optional<plat::FontChoice>(c);
    });
    plat::FontDialogRequest request;
    request.initial.face = "Mono";
    request.max_points = 12;
    const auto chosen = plat::choose_font(nullptr, request);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->face, "Mono");
    EXPECT_EQ(chosen->points, 12);
}

}  // namespace
