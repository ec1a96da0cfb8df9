/*
 * Checks the conversion between code page bytes and QString, and the guard that keeps line edits
 * to what the code page can hold. The plain tests call the conversion functions directly, with
 * expected bytes written as CP932 hex escapes. The TextGuard tests send input to real widgets,
 * after the fixture has created the application and installed the guard. Its scripted presenter
 * records message boxes, so a test can count them and read their text.
 */
#include "platform/qt_text.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QtTest/QTest>

#include "platform/codepage.h"
#include "platform/message.h"
#include "platform/qt_test_support.h"

namespace {

TEST(QtText, ConvertsBetweenTheSystemCodePageAndQt) {
    struct Case {
        const char* bytes;
        const char16_t* text;
    };
    const Case cases[] = {
        {"", u""},
        {"ITEM-01", u"ITEM-01"},
        {"\x8C\xDA\x8B\x71\x83\x52\x81\x5B\x83\x68", u"顧客コード"},
        {"\x83\x5C\x95\x5C", u"ソ表"},  // second bytes 0x5C
        {"\xB6\xC5", u"ｶﾅ"},            // half-width katakana
        {"\x87\x40\xFA\x40", u"①ⅰ"},    // NEC and IBM rows
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(plat::to_qstring(c.bytes), QString::fromUtf16(c.text));
        // Starts at the wrong answer, so the check below passes only if from_qstring clears the
        // flag itself.
        bool lossy = true;
        EXPECT_EQ(plat::from_qstring(QString::fromUtf16(c.text), &lossy), c.bytes);
        EXPECT_FALSE(lossy);
        EXPECT_EQ(plat::first_unencodable(QString::fromUtf16(c.text)), -1);
    }
}

TEST(QtText, ReportsWhatTheCodePageCannotHold) {
    struct Case {
        const char16_t* text;
        // Index in UTF-16 units of the first character that does not fit: in "AB€C" the euro sign
        // is at 2, and an emoji is reported at the first half of its surrogate pair.
        qsizetype at;
    };
    const Case cases[] = {{u"€", 0}, {u"AB€C", 2}, {u"顧客한", 2}, {u"A😀", 1}, {u"é", 0}};
    for (const Case& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(plat::first_unencodable(text), c.at);
        bool lossy = false;
        EXPECT_NE(plat::from_qstring(text, &lossy).find('?'), std::string::npos);
        EXPECT_TRUE(lossy);
    }
    // The message takes a whole code point, so a character beyond U+FFFF shows five digits and not
    // a surrogate.
    EXPECT_EQ(plat::unencodable_message(0x20AC),
              "The character U+20AC cannot be used.\nEnter another character.");
    EXPECT_EQ(plat::unencodable_message(0x1F600),
              "The character U+1F600 cannot be used.\nEnter another character.");
}

TEST(QtText, TextLeftAsShownKeepsItsBytes) {
    // 0xED40 (NEC-selected IBM row) reads as U+7E8A, which is written 0xFA5C;
    // an undecodable pair reads as U+30FB.
    const std::string necSelected = "AB\xED\x40";
    const std::string broken = "\x81\x7F";
    for (const std::string& shown : {necSelected, broken}) {
        // Shows that a plain round trip changes these bytes; otherwise the next check would prove
        // nothing about the second argument.
        EXPECT_NE(plat::from_qstring(plat::to_qstring(shown)), shown);
        EXPECT_EQ(plat::from_qstring(plat::to_qstring(shown), shown), shown);
    }
    // Changed text is written anew.
    EXPECT_EQ(plat::from_qstring(QString::fromUtf16(u"AB纊C"), necSelected),
              "AB\xFA\x5C"
              "C");
}

TEST(QtText, DataBytesShowInTheCodePageNamed) {
    plat::set_system_codepage(plat::kCpUtf8);
    EXPECT_EQ(plat::to_qstring("\xE9\xA1\xA7"), QString::fromUtf16(u"顧"));
    EXPECT_EQ(plat::to_qstring("\x8C\xDA", plat::kCp932), QString::fromUtf16(u"顧"));
    // The code page set above is shared state, and the other tests expect CP932 bytes, so it must
    // not stay at UTF-8.
    plat::set_system_codepage(0);
}

class TextGuard : public ::testing::Test {
  protected:
    void SetUp() override {
        plat::qtest::application();
        plat::install_text_input_guard();
        plat::install_text_input_guard();  // a second call adds nothing
    }
    // Delivers text as an input method does when it commits a composition, then runs queued events
    // so that the checks see the settled state.
    static void Commit(QWidget* w, const QString& text) {
        QInputMethodEvent event;
        event.setCommitString(text);
        QApplication::sendEvent(w, &event);
        QApplication::processEvents();
    }
    plat::ScriptedMessagePresenter boxes_;
    // Holds a pointer to boxes_, so it must be declared after it: it is then built later and
    // destroyed earlier.
    plat::ScopedMessagePresenter scope_{&boxes_};
};

TEST_F(TextGuard, EditsRefuseWhatTheCodePageCannotHoldOnceWithAMessage) {
    QDialog dialog;
    dialog.setWindowTitle(QString::fromUtf16(u"項目の設定"));
    auto* layout = new QVBoxLayout(&dialog);
    auto* edit = new QLineEdit(&dialog);
    auto* combo = new QComboBox(&dialog);
    combo->setEditable(true);
    layout->addWidget(edit);
    layout->addWidget(combo);
    dialog.show();
    QApplication::processEvents();

    Commit(edit, QString::fromUtf16(u"顧客"));
    Commit(edit, QString::fromUtf16(u"€"));
    EXPECT_EQ(edit->text(), QString::fromUtf16(u"顧客"));
    EXPECT_EQ(edit->cursorPosition(), 2);
    // Stops the test on a wrong count, since the lines below index into the recorded boxes.
    ASSERT_EQ(boxes_.count(), 1u);  // one box, though every library may link the guard
    EXPECT_EQ(boxes_.shown()[0].text, plat::unencodable_message(0x20AC));
    // The caption is the dialog's window title in code page bytes, two for each of its five
    // characters.
    EXPECT_EQ(boxes_.shown()[0].caption, "\x8D\x80\x96\xDA\x82\xCC\x90\xDD\x92\xE8");
    EXPECT_EQ(boxes_.shown()[0].style, plat::kMbOk | plat::kMbIconExclamation);

    // Pasted text goes the same way; text that fits is taken.
    edit->insert(QString::fromUtf16(u"名é"));
    QApplication::processEvents();
    // The insertion is refused as a whole: 名 would fit, but é beside it does not.
    EXPECT_EQ(edit->text(), QString::fromUtf16(u"顧客"));
    edit->insert(QString::fromUtf16(u"名"));
    EXPECT_EQ(edit->text(), QString::fromUtf16(u"顧客名"));
    EXPECT_EQ(boxes_.count(), 2u);

    // An editable combo box's edit is guarded as well.
    Commit(combo->lineEdit(), QString::fromUtf16(u"A😀"));
    EXPECT_EQ(combo->currentText(), "");
    ASSERT_EQ(boxes_.count(), 3u);
    EXPECT_EQ(boxes_.shown()[2].text, plat::unencodable_message(0x1F600));
}

TEST_F(TextGuard, ByteLimitsCountTheBytesOfTheCodePage) {
    // Each case: limit, text before (set by the program or typed), cursor
    // and selection, what the user types or pastes, and the result.
    struct Case {
        const char* what;
        int limit;
        const char16_t* before;
        bool loaded;  // set by the program, not typed
        int select_from;
        int select_length;
        const char16_t* paste;
        const char16_t* after;
    };
    const Case cases[] = {
        {"ASCII up to the limit", 4, u"AB", false, 2, 0, u"CDE", u"ABCD"},
        {"kanji count two bytes", 6, u"", false, 0, 0, u"顧客コード", u"顧客コ"},
        {"a kanji is never cut", 5, u"AB", false, 2, 0, u"顧客", u"AB顧"},
        {"a full edit refuses", 4, u"AB顧", false, 3, 0, u"X", u"AB顧"},
        {"one byte left, kanji refused", 5, u"ABCD", false, 4, 0, u"顧", u"ABCD"},
        {"half-width kana take one", 4, u"ｶﾅ", false, 2, 0, u"ｶﾅｶ", u"ｶﾅｶﾅ"},
        {"insert in the middle", 6, u"AC", false, 1, 0, u"顧客コ", u"A顧客C"},
        {"a selection is replaced", 6, u"顧客AB", false, 2, 2, u"コードX", u"顧客コ"},
        {"a loaded longer text stays", 4, u"顧客コード", true, 0, 0, u"", u"顧客コード"},
        {"a loaded longer text is not lengthened", 4, u"顧客コード", true, 5, 0, u"A",
         u"顧客コード"},
        {"a loaded longer text may be shortened", 4, u"顧客コード", true, 3, 2, u"", u"顧客コ"},
        {"nothing is inserted into it while too long", 4, u"顧客コード", true, 3, 2, u"A",
         u"顧客コ"},
        {"what is inserted fits the limit", 8, u"顧客コード", true, 0, 4, u"ABCDEF", u"ABCDEFド"},
        {"no limit", 0, u"", false, 0, 0, u"顧客コード", u"顧客コード"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QLineEdit edit;
        // Set before the text, so that typed starting text passes through the limit too, while
        // setText may load more than it allows.
        plat::set_byte_limit(&edit, c.limit);
        EXPECT_EQ(plat::byte_limit(&edit), c.limit);
        if (c.loaded) {
            edit.setText(QString::fromUtf16(c.before));
        } else {
            edit.insert(QString::fromUtf16(c.before));
        }
        EXPECT_EQ(edit.text(), QString::fromUtf16(c.before));
        edit.setSelection(c.select_from, c.select_length);
        if (c.select_length == 0) edit.setCursorPosition(c.select_from);
        // Replaces the selection, and an empty paste just deletes it. With limit 4, deleting two
        // of five kanji leaves six bytes, which is accepted although still too long; pasting A
        // over the same two deletes them but adds nothing.
        edit.insert(QString::fromUtf16(c.paste));
        EXPECT_EQ(edit.text(), QString::fromUtf16(c.after));
    }
    // One byte for A, two for the kanji and one for the half-width kana.
    EXPECT_EQ(plat::byte_length(QString::fromUtf16(u"A顧ｶ")), 4u);
    EXPECT_EQ(boxes_.count(), 0u);  // a full edit refuses without a message
}

TEST_F(TextGuard, ByteLimitsHoldForTypedKeys) {
    QDialog dialog;
    auto* layout = new QVBoxLayout(&dialog);
    auto* edit = new QLineEdit(&dialog);
    layout->addWidget(edit);
    plat::set_byte_limit(edit, 5);
    dialog.show();
    QApplication::processEvents();
    // Takes four of the five bytes. The next kana needs two and is refused, then A fills the last
    // byte and B finds no room.
    Commit(edit, QString::fromUtf16(u"顧客"));
    Commit(edit, QString::fromUtf16(u"コ"));
    EXPECT_EQ(edit->text(), QString::fromUtf16(u"顧客"));
    EXPECT_EQ(edit->cursorPosition(), 2);
    QTest::keyClicks(edit, "AB");
    EXPECT_EQ(edit->text(), QString::fromUtf16(u"顧客A"));
    // QLineEdit::setText clears this flag, so the check would fail if the limit were enforced by
    // setting the text again.
    EXPECT_TRUE(edit->isModified());
    EXPECT_EQ(plat::from_qstring(edit->text()),
              "\x8C\xDA\x8B\x71"
              "A");
}

}  // namespace
