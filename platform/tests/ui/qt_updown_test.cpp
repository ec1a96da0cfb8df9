#include "platform/qt_updown.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include "platform/qt_test_support.h"

namespace {

// Each step starts from the edit's number, by the arrows' stepping or by the
// Up and Down keys in the edit.
TEST(UpDown, StepsTheNumberInItsEdit) {
    plat::qtest::application();
    struct Case {
        const char* text;
        bool wrap;
        int key;  // Qt::Key_Up or Qt::Key_Down typed in the edit; 0: stepBy(1)
        const char* after;
    } cases[] = {
        {"12", true, 0, "13"},
        {"12", true, Qt::Key_Up, "13"},
        {"12", true, Qt::Key_Down, "11"},
        {"00012", false, Qt::Key_Up, "13"},
        {"99", true, Qt::Key_Up, "1"},
        {"1", true, Qt::Key_Down, "99"},
        {"99", false, Qt::Key_Up, "99"},
        {"1", false, Qt::Key_Down, "1"},
        {"", false, Qt::Key_Up, "2"},
        {"12a", false, Qt::Key_Down, "1"},
        {"500", false, Qt::Key_Down, "98"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + (c.wrap ? " wrap " : " ") + std::to_string(c.key));
        QWidget window;
        auto* edit = new QLineEdit(&window);
        auto* arrows = new plat::UpDown(edit, 1, 99, c.wrap, &window);
        edit->setText(c.text);
        if (c.key == 0) {
            arrows->stepBy(1);
        } else {
            QTest::keyClick(edit, static_cast<Qt::Key>(c.key));
        }
        EXPECT_EQ(edit->text().toStdString(), c.after);
    }

    // Disabled, the keys are the edit's own again.
    QWidget window;
    auto* edit = new QLineEdit("5", &window);
    auto* arrows = new plat::UpDown(edit, 1, 99, false, &window);
    arrows->setEnabled(false);
    QTest::keyClick(edit, Qt::Key_Up);
    EXPECT_EQ(edit->text(), "5");
}

}  // namespace
