// The Unicode editor window offscreen: the value shown, typed over, taken
// back; read-only and Cancel leave the value.
#include "wideedit/wideedit.h"

#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QPushButton>

#include "platform/qt_test_support.h"

// Declared by hand because the header offers only the function's pointer type, for callers that
// load the library by name.
extern "C" int EditUnicode(char16_t* text, const char16_t* title, int characters,
                           wideedit::WideLogFont* font, int readOnly, const char16_t* helpFolder);

namespace {

// One run of the window: what is typed, which button closes it, and the expected return value and
// buffer.
struct Case {
    const char* what;
    std::u16string typed;  // empty: nothing typed
    bool ok, readOnly;
    int result;
    std::u16string after;
};

TEST(WideEdit, TakesTheEditedValueBack) {
    plat::qtest::application();
    const Case cases[] = {
        {"changed", u"\u30a2x\u3042", true, false, 1, u"\u30a2x\u3042"},
        {"cut to the room", u"123456", true, false, 1, u"1234"},
        {"unchanged", u"", true, false, 0, u"\u65e5\u672c"},
        {"cancelled", u"zz", false, false, 0, u"\u65e5\u672c"},
        {"read-only", u"zz", true, true, 0, u"\u65e5\u672c"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Four characters and the terminating zero, matching the 4 passed below; "123456"
        // therefore comes back as "1234".
        char16_t text[5] = {u'\u65e5', u'\u672c', 0, 0, 0};
        wideedit::WideLogFont font{};
        font.height = -16;
        std::u16string shown;
        // Set up before the call, since EditUnicode does not return until its window is closed.
        // The callback works on the open window and must press a button.
        plat::qtest::when_modal([&](QWidget* w) {
            auto* edit = w->findChild<QPlainTextEdit*>("text");
            shown = edit->toPlainText().toStdU16String();
            if (!c.typed.empty() && !c.readOnly)
                edit->setPlainText(QString::fromStdU16String(c.typed));
            EXPECT_EQ(w->windowTitle(), "NAME  desc");
            for (QPushButton* b : w->findChildren<QPushButton*>()) {
                // Button labels can carry a mnemonic mark, so it is removed before comparing.
                const QString t = b->text().remove('&');
                if ((c.ok && !c.readOnly && t == "OK") || (!c.ok && t == "Cancel") ||
                    (c.readOnly && t == "Close")) {
                    b->click();
                    return;
                }
            }
        });
        EXPECT_EQ(EditUnicode(text, u"NAME  desc", 4, &font, c.readOnly, u"/help/"), c.result);
        EXPECT_EQ(shown, u"\u65e5\u672c");
        EXPECT_EQ(std::u16string(text), c.after);
        // -16 became 16 pixels in the window and is written back as -16, after Cancel as well.
        EXPECT_EQ(font.height, -16);  // the font comes back
    }
}

}  // namespace
