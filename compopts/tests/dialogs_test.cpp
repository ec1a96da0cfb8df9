// The option dialogs, offscreen, driven by their control ids.
#include "compopts/dialogs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <cstdlib>
#include <string>
#include <vector>

#include "dialogs_internal.h"
#include "platform/codepage.h"
#include "platform/globalmem.h"
#include "platform/message.h"
#include "platform/qt_test_support.h"

using plat::qtest::control;

namespace {

// The text of a handed-over block, which is freed.
std::string Take(void* handle) {
    // The word stands for no block at all, so a failed or cancelled call can't be mistaken for one
    // that handed over an empty text.
    if (!handle) return "<none>";
    auto h = static_cast<plat::HGlobal>(handle);
    // The characters are copied into the string while the block is still locked. The pointer
    // belongs to the block and must not be used after the unlock and free below, so a handle may
    // pass through here only once.
    std::string text = static_cast<const char*>(plat::global_lock(h));
    plat::global_unlock(h);
    plat::global_free(h);
    return text;
}

// Saves a picture of a dialog next to the test programs.
void Snapshot(QWidget* dialog, const char* name) {
    const char* bin = std::getenv("ORVANE_BIN_DIR");
    const QString path = (bin ? QString(bin) : QDir::tempPath()) + "/" + name;
    // A dialog that was never shown has not been laid out yet, so it is brought to its preferred
    // size before it is drawn. The result of the save is not checked: an unwritable folder costs
    // the picture, not the test.
    dialog->adjustSize();
    dialog->grab().save(path);
}

// Each test starts on a 1024x768 screen, so one that shrinks it need not restore it. The presenter
// is declared before the scope that holds its address, and so is destroyed after it.
class Dialogs : public ::testing::Test {
  protected:
    void SetUp() override {
        plat::qtest::application();
        compopts::set_screen_size(1024, 768);
    }
    void TearDown() override { EXPECT_TRUE(plat::qtest::take_unanswered().empty()); }
    plat::ScriptedMessagePresenter presenter_;
    plat::ScopedMessagePresenter scope_{&presenter_};
};

TEST_F(Dialogs, SmallScreensGetTheSmallTemplates) {
    // One short side is enough for the small template, and both limits are inclusive: 640 wide
    // fails despite 480 high, 400 high fails despite 1024 wide, and 641x401 is the first size past
    // both.
    struct Case {
        int width, height, expected;
    } cases[] = {{640, 480, 203}, {1024, 400, 203}, {641, 401, 103}, {1920, 1080, 103}};
    for (const Case& c : cases) {
        compopts::set_screen_size(c.width, c.height);
        EXPECT_EQ(compopts::template_for(3), c.expected) << c.width << "x" << c.height;
    }
    compopts::set_screen_size(640, 480);
    QString shown;
    // The handler must be set before the call that opens the dialog, because that call returns
    // only once the dialog has closed.
    plat::qtest::when_modal([&](QWidget* w) {
        shown = w->objectName();
        control<QPushButton>(w, 2)->click();
    });
    // Starting from a non-null value proves that the wrapper itself writes null on Cancel.
    void* out = reinterpret_cast<void*>(1);
    EXPECT_EQ(CompileOption3(nullptr, "", 0, &out), -1);
    EXPECT_EQ(shown, "203");
    EXPECT_EQ(out, nullptr);
}

TEST_F(Dialogs, InterpretDialogRebuildsTheFlagWord) {
    const char* text = "-WC,\"LANGLVL(68),NOALPHAL,SRF(FIX,FIX),TAB(4),CURRENCY($)\"";
    struct Case {
        const char* name;
        std::int32_t mask;
        std::uint32_t flags;
    } cases[] = {
        // NOALPHAL, TAB(4), both formats FIX, the currency sign kept; the
        // language level back to its default.
        {"all enabled", 0,
         (0x05C0134Fu & ~0x800000u & ~0x4000000u & ~0x7E00u) | 0x400u | 0x2000u | 0x2000000u},
        {"alphabet and tab disabled", 0x240,
         (0x05C0134Fu & ~0x7E00u) | 0x400u | 0x2000u | 0x2000000u},
        {"formats disabled", 0x400, (0x05C0134Fu & ~0x800000u & ~0x4000000u) | 0x2000000u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InterpretOptionStruct s{};
        // The mask goes in before the parse, and the enabled checks below rely on the parser
        // leaving it alone.
        s.caller = c.mask;
        ASSERT_EQ(szOptionsToCompile3Struct(text, &s), 1);
        QDialog* d = compopts::create_dialog(103, nullptr);
        ASSERT_NE(d, nullptr);
        // The structure's address travels in the integer parameter and is kept as a property, not
        // as a copy, so the structure must outlive the dialog's use of it.
        EXPECT_EQ(Gamen3(d, kGamenInit, 0, reinterpret_cast<std::intptr_t>(&s)), 1);
        EXPECT_EQ(d->property("npInterpretOptionStruct").value<void*>(), &s);
        // These checks hold for all three masks: a disabled row still shows what the text held,
        // and only OK puts the default in its place.
        EXPECT_TRUE(control<QCheckBox>(d, 114)->isChecked());
        EXPECT_TRUE(control<QRadioButton>(d, 139)->isChecked());
        EXPECT_TRUE(control<QRadioButton>(d, 125)->isChecked());
        EXPECT_TRUE(control<QRadioButton>(d, 129)->isChecked());
        EXPECT_EQ(control<QWidget>(d, 114)->isEnabled(), !(c.mask & 0x40));
        EXPECT_EQ(control<QWidget>(d, 130)->isEnabled(), !(c.mask & 0x400));
        if (c.mask == 0) Snapshot(d, "compopts_dialog_103.png");
        EXPECT_EQ(Gamen3(d, kGamenCommand, 1, 0), 1);
        EXPECT_EQ(d->result(), 1);
        // For the first case, clearing the alphabet, tab and format bits turns 0x05C0134F into
        // 0x0140014F; adding 0x2400 for FIX,FIX and 0x2000000 for the currency sign gives
        // 0x0340254F.
        EXPECT_EQ(s.flags, c.flags);
        Gamen3(d, kGamenDestroy, 0, 0);
        EXPECT_FALSE(d->property("npInterpretOptionStruct").isValid());
        delete d;
    }
    compopts::set_screen_size(640, 480);
    InterpretOptionStruct s{};
    szOptionsToCompile3Struct(text, &s);
    QDialog* small = compopts::create_dialog(203, nullptr);
    Gamen3(small, kGamenInit, 0, reinterpret_cast<std::intptr_t>(&s));
    Snapshot(small, "compopts_dialog_203.png");
    delete small;

    // Through the wrapper: the user turns the tab width back to 8.
    compopts::set_screen_size(1024, 768);
    plat::qtest::when_modal([](QWidget* w) {
        control<QRadioButton>(w, 121)->click();
        control<QPushButton>(w, 1)->click();
    });
    void* out = nullptr;
    EXPECT_EQ(CompileOption3(nullptr, text, 0, &out), 1);
    const std::string built = Take(out);
    EXPECT_NE(built.find("NOALPHAL"), std::string::npos) << built;
    EXPECT_NE(built.find("SRF(FIX,FIX)"), std::string::npos) << built;
    EXPECT_NE(built.find("CURRENCY($)"), std::string::npos) << built;
    EXPECT_EQ(built.find("TAB(4)"), std::string::npos) << built;
    // The builder writes only what differs from the defaults. TAB(4) went with the click on 121,
    // while LANGLVL went without any click, because the dialog resets the language level on OK.
    EXPECT_EQ(built.find("LANGLVL"), std::string::npos) << built;
}

// Runs dialog 105 on a text with a mask; edit sets the fields before OK.
int RunDirectory(const char* text, std::int32_t mask, std::function<void(QWidget*)> edit,
                 std::string* built) {
    plat::qtest::when_modal([edit](QWidget* w) {
        edit(w);
        // An edit may close the dialog itself, for example by Cancel; OK is then left alone so
        // that the first result stands.
        if (w->isVisible()) control<QPushButton>(w, 1)->click();
    });
    void* out = nullptr;
    const int r = CompileOption5(nullptr, text, mask, &out);
    *built = Take(out);
    return r;
}

TEST_F(Dialogs, DirectoryDialogFieldsAndDefaults) {
    std::string built;
    // FORMEXT "None" stands for an empty extension list.
    EXPECT_EQ(RunDirectory(
                  "", 0,
                  [](QWidget* w) {
                      EXPECT_EQ(control<QLineEdit>(w, 114)->text(), "PMD,SMD");
                      EXPECT_EQ(control<QLineEdit>(w, 120)->text(), "FFD");
                      control<QLineEdit>(w, 114)->setText("None");
                      control<QLineEdit>(w, 108)->setText("/src/lib");
                  },
                  &built),
              1);
    EXPECT_NE(built.find("FORMEXT(None),"), std::string::npos) << built;
    EXPECT_NE(built.find("LIB(/src/lib)"), std::string::npos) << built;
    // The untouched field still holds FFD, the default, and a default gets no keyword.
    EXPECT_EQ(built.find("FILEEXT"), std::string::npos) << built;

    // A disabled row gives its default, whatever the text held.
    EXPECT_EQ(RunDirectory(
                  "-WC,\"FORMEXT(ABC),FILEEXT(DAT)\"", 0x10,
                  [](QWidget* w) {
                      EXPECT_FALSE(control<QLineEdit>(w, 114)->isEnabled());
                      EXPECT_FALSE(control<QWidget>(w, 112)->isEnabled());
                      EXPECT_EQ(control<QLineEdit>(w, 114)->text(), "ABC");
                      EXPECT_EQ(control<QLineEdit>(w, 120)->text(), "DAT");
                  },
                  &built),
              1);
    EXPECT_EQ(built.find("FORMEXT"), std::string::npos) << built;
    EXPECT_NE(built.find("FILEEXT(DAT)"), std::string::npos) << built;
}

TEST_F(Dialogs, LongExtensionIsRefusedAndReset) {
    std::string built;
    QString after;
    bool still_open = false;
    plat::qtest::when_modal([&](QWidget* w) {
        // 256 characters still fit the edit field, which takes 257 bytes, but not the 255 the
        // option accepts. The refusal therefore comes on OK and not while typing.
        control<QLineEdit>(w, 114)->setText(QString(256, 'E'));
        control<QPushButton>(w, 1)->click();
        // The state is copied out here, while the dialog is still open, and checked after the call
        // has returned.
        after = control<QLineEdit>(w, 114)->text();
        still_open = w->isVisible();
        Snapshot(w, "compopts_dialog_105.png");
        // The refused OK left the dialog running, so Cancel is needed to let the modal call
        // return.
        control<QPushButton>(w, 2)->click();
    });
    void* out = reinterpret_cast<void*>(1);
    EXPECT_EQ(CompileOption5(nullptr, "", 0, &out), -1);
    EXPECT_EQ(out, nullptr);
    EXPECT_TRUE(still_open);
    EXPECT_EQ(after, "PMD,SMD");
    ASSERT_EQ(presenter_.count(), 1u);
    // Twelve bytes are the first four kanji, at three bytes each in UTF-8.
    EXPECT_EQ(plat::to_utf8(presenter_.shown()[0].text).substr(0, 12), "画面帳票");
    EXPECT_EQ(plat::to_utf8(presenter_.shown()[0].caption), "警告!!");
}

TEST_F(Dialogs, FullFieldIsReportedAndEmptied) {
    QDialog* d = compopts::create_dialog(105, nullptr);
    DirectoryOptionStruct s{};
    szOptionsToCompile5Struct("", &s);
    Gamen5(d, kGamenInit, 0, reinterpret_cast<std::intptr_t>(&s));
    d->show();
    QLineEdit* ext = control<QLineEdit>(d, 120);
    // 257 bytes fill the field exactly, so the single key typed below is the first one too many.
    ext->setText(QString(257, 'X'));
    ext->setFocus();
    // A key typed over a selection would replace it and never reach the limit.
    ext->deselect();
    QTest::keyClick(ext, Qt::Key_Y);
    EXPECT_EQ(ext->text(), "");
    ASSERT_EQ(presenter_.count(), 1u);
    EXPECT_EQ(plat::to_utf8(presenter_.shown()[0].text), "FILE定義拡張子が長すぎます");
    EXPECT_EQ(presenter_.shown()[0].caption, "");
    Gamen5(d, kGamenDestroy, 0, 0);
    delete d;
    compopts::set_screen_size(640, 480);
    QDialog* small = compopts::create_dialog(205, nullptr);
    Gamen5(small, kGamenInit, 0, reinterpret_cast<std::intptr_t>(&s));
    Snapshot(small, "compopts_dialog_205.png");
    Gamen5(small, kGamenDestroy, 0, 0);
    delete small;
    // The parser allocated these folder texts and no builder took them out of the structure, so
    // the test has to free them. The free takes a handle, hence the lookup from the pointer.
    for (char** p : {&s.testFolder, &s.objectFolder, &s.lib, &s.formLib, &s.fileLib})
        if (*p) plat::global_free(plat::global_handle(*p));
}

// The extension fields count bytes: a kanji takes two.
TEST_F(Dialogs, ExtensionFieldsCountShiftJisBytes) {
    std::string built;
    QString typed;
    EXPECT_EQ(RunDirectory(
                  "", 0,
                  [&](QWidget* w) {
                      QLineEdit* ext = control<QLineEdit>(w, 120);
                      ext->setFocus();
                      ext->clear();
                      // Of 130 kanji pasted, 128 fit the 257 bytes; one byte is left.
                      ext->insert(QString::fromUtf16(u"漢").repeated(130));
                      // 128 kanji make 256 bytes, so this one-byte letter brings the field to
                      // exactly 257 and is still accepted without a message.
                      QTest::keyClick(ext, Qt::Key_A);
                      typed = ext->text();
                      // The full field would be refused on OK. Forty kanji are 80 bytes, well
                      // under 255.
                      ext->setText(QString::fromUtf16(u"拡張").repeated(20));
                  },
                  &built),
              1);
    EXPECT_EQ(typed, QString::fromUtf16(u"漢").repeated(128) + "a");
    EXPECT_EQ(presenter_.count(), 0u);
    std::string ext;
    // These are the Shift-JIS bytes of the two kanji: the built text carries code page bytes, not
    // UTF-8.
    for (int i = 0; i < 20; ++i) ext += "\x8A\x67\x92\xA3";
    EXPECT_NE(built.find("FILEEXT(" + ext + ")"), std::string::npos) << built;

    // A key past the limit reports the full field.
    EXPECT_EQ(RunDirectory(
                  "", 0,
                  [&](QWidget* w) {
                      QLineEdit* ext = control<QLineEdit>(w, 120);
                      ext->setFocus();
                      ext->setText(QString::fromUtf16(u"漢").repeated(128) + "a");
                      ext->end(false);
                      QTest::keyClick(ext, Qt::Key_B);
                      typed = ext->text();
                      // Cancelling here hides the dialog, so RunDirectory does not press OK and
                      // the result is -1.
                      control<QPushButton>(w, 2)->click();
                  },
                  &built),
              -1);
    EXPECT_EQ(typed, "");
    ASSERT_EQ(presenter_.count(), 1u);
    EXPECT_EQ(plat::to_utf8(presenter_.shown()[0].text), "FILE定義拡張子が長すぎます");
}

// Tab walks the controls row by row (a group of choices by its first
// button; the arrow keys move within it), then OK and Cancel, and comes back.
TEST_F(Dialogs, TabOrderFollowsTheRows) {
    struct Case {
        int id;
        std::vector<QString> order;
    } cases[] = {
        {103, {"114", "121", "125", "129", "1", "2", "114"}},
        {105, {"108", "111", "114", "117", "120", "1", "2", "108"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        InterpretOptionStruct interpret{};
        DirectoryOptionStruct directory{};
        // TAB(4) leaves 121, the button for width 8, unchecked, yet Tab is expected to stop there:
        // a group is entered at its first button, not at the checked one.
        szOptionsToCompile3Struct("-WC,\"TAB(4),SRF(FIX,FIX)\"", &interpret);
        szOptionsToCompile5Struct("", &directory);
        QDialog* d = compopts::create_dialog(c.id, nullptr);
        if (c.id == 103)
            Gamen3(d, kGamenInit, 0, reinterpret_cast<std::intptr_t>(&interpret));
        else
            Gamen5(d, kGamenInit, 0, reinterpret_cast<std::intptr_t>(&directory));
        d->show();
        QApplication::setActiveWindow(d);
        // Without an active window no widget has the focus, and the focusWidget calls below would
        // return null.
        ASSERT_TRUE(QTest::qWaitForWindowActive(d));
        control<QWidget>(d, c.order[0].toInt())->setFocus();
        std::vector<QString> seen{QApplication::focusWidget()->objectName()};
        for (size_t i = 1; i < c.order.size(); ++i) {
            // The key goes to whichever control has the focus now, so the walk follows the real
            // chain; the first id repeated at the end of the order proves that it wraps round.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            seen.push_back(QApplication::focusWidget()->objectName());
        }
        EXPECT_EQ(seen, c.order);
        if (c.id == 103)
            Gamen3(d, kGamenDestroy, 0, 0);
        else
            Gamen5(d, kGamenDestroy, 0, 0);
        delete d;
    }
}

TEST_F(Dialogs, GroupsWithoutTemplatesEndWithMinusTwo) {
    void* out = nullptr;
    // The -2 does not mean an empty hand: groups 2 and 4 still hand over a block, which must be
    // freed, while group 1 sets the pointer to null.
    EXPECT_EQ(CompileOption4(nullptr, "-WC,\"EQUALS\"", 0, &out), -2);
    EXPECT_EQ(Take(out), "-WC,\"EQUALS\"");
    EXPECT_EQ(CompileOption2(nullptr, "", 0, &out), -2);
    Take(out);
    const std::int32_t masks[5] = {};
    EXPECT_EQ(CompileOption1(nullptr, "-WC,\"MAIN\"", masks, &out), -2);
    EXPECT_EQ(out, nullptr);
    // Their procedures keep the structure as the dialog's property.
    QDialog d;
    ExecuteOptionStruct s{};
    EXPECT_EQ(Gamen4(&d, kGamenInit, 0, reinterpret_cast<std::intptr_t>(&s)), 1);
    EXPECT_EQ(d.property("npExecuteOptionStruct").value<void*>(), &s);
    EXPECT_EQ(Gamen4(&d, kGamenCommand, 2, 0), 1);
    // Button 2 ends this dialog with -3, not with the -1 that CompileOption3 and CompileOption5
    // return for it.
    EXPECT_EQ(d.result(), -3);
    Gamen4(&d, kGamenDestroy, 0, 0);
    EXPECT_FALSE(d.property("npExecuteOptionStruct").isValid());
    // A message the procedure does not handle gives 0, where the handled ones above gave 1.
    EXPECT_EQ(Gamen4(&d, 0x0200, 0, 0), 0);
}

}  // namespace
