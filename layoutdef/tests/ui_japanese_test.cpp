// Japanese item names in Shift_JIS: shown as the characters they are, kept
// byte for byte when only looked at, written in Shift_JIS when typed, and a
// character Shift_JIS cannot hold refused where it is typed.
#include <QApplication>
#include <QDialog>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "hvcommon/laycheck.h"
#include "hvcommon/layfile.h"
#include "hvcommon/layout.h"
#include "layoutconddlg.h"
#include "mainframe.h"
#include "platform/qt_test_support.h"
#include "platform/qt_text.h"
#include "ui_support.h"
#include "view.h"

namespace hvl {
namespace {

// Item names in Shift_JIS; two hold the second byte 0x5C ("\").
const char* const kCode = "\x8C\xDA\x8B\x71\x83\x52\x81\x5B\x83\x68";   // 顧客コード
const char* const kGroup = "\x83\x5C\x83\x74\x83\x67\x8B\xE6\x95\xAA";  // ソフト区分
const char* const kAmount = "\x8B\xE0\x8A\x7A";                         // 金額
const char* const kPlan = "\x97\x5C\x92\xE8\x95\x5C";                   // 予定表

// A layout of Japanese item names, as the library writes it. One name holds
// a character of the NEC-selected IBM rows (0xED40), which reads back as the
// IBM row's code (0xFA5C): left alone it must keep its own bytes.
const std::string kNames[] = {
    "\x8C\xDA\x8B\x71\x83\x52\x81\x5B\x83\x68",  // 顧客コード
    "\x83\x5C\x83\x74\x83\x67\x8B\xE6\x95\xAA",  // ソフト区分
    "\x8B\xE0\x8A\x7A\xED\x40",                  // 金額纊
    "\x97\x5C\x92\xE8\x95\x5C",                  // 予定表
};
const char16_t* const kShown[] = {u"顧客コード", u"ソフト区分", u"金額\u7E8A", u"予定表"};

std::string JapaneseLayoutFile() {
    return hvltest::Crlf(
        "LAYOUT-VER=6\nLAYOUT-NAME=JP\nRECORD-NAME=REC\nIN-DTYPE=DATA\n"
        "OUT-DTYPE=DATA\nIN-RECLENG=30\nOUT-RECLENG=30\nIN-NULLDSP=NO\n"
        "OUT-NULLDSP=NO\nIN-EUCKANA=EUC\nOUT-EUCKANA=EUC\nIN-NONREVERSE=NO\n"
        "OUT-NONREVERSE=NO\nIN-NULLEND=NO\nITEM-COUNT=4\n"
        "ITEM=0;" +
        kNames[0] +
        ",X;;1;10;0;0;,X;;1;10;0;0;,;;;;,;,,\n"
        "ITEM=0;" +
        kNames[1] +
        ";2,,,,,,\n"
        "ITEM=1;" +
        kNames[2] +
        ",X;;11;4;0;0;,X;;11;4;0;0;,;;;;,;,,\n"
        "ITEM=1;" +
        kNames[3] + ",X;;15;6;0;0;,X;;15;6;0;0;,;;;;,;,,\n");
}

class JapaneseTest : public hvltest::LayoutTest {
  protected:
    void SetUp() override {
        hvtest::CommonTest::SetUp();
        plat::qtest::application();
        frame_ = std::make_unique<CMainFrame>();
        frame_->resize(900, 500);
        // The file as the library writes it, so that a save of what was
        // read gives the same bytes.
        WriteFile("draft.lay", JapaneseLayoutFile());
        tagMLAYOUT ml{};
        ASSERT_EQ(HVReadLayoutFile(nullptr, Path("draft.lay").c_str(), &ml), 0) << LastText();
        ASSERT_EQ(HVCheckMLayout(nullptr, &ml, 1), 0);
        ASSERT_EQ(HVWriteLayoutFile(nullptr, Path("jp.lay").c_str(), &ml), 0);
        HVFreeMLayout(nullptr, &ml);
        ASSERT_TRUE(frame_->OpenDocumentFile(Path("jp.lay")));
        frame_->show();
        QApplication::processEvents();
    }
    void TearDown() override {
        frame_->Document().SetModifiedFlag(false);
        frame_.reset();
        hvtest::CommonTest::TearDown();
    }
    CItemListCtrl* Grid() { return frame_->View()->Grid(); }
    QString Shown(int row) { return Grid()->model()->index(row, COL_NAME).data().toString(); }
    // Text typed as an input method hands it over (Japanese is typed so).
    static void Type(QWidget* edit, const QString& text) {
        QInputMethodEvent event;
        event.setCommitString(text);
        QApplication::sendEvent(edit, &event);
        QApplication::processEvents();  // a refusal's message comes once the text is handled
    }
    void Save() {
        frame_->RunCommand(ID_FILE_SAVE);
        EXPECT_FALSE(frame_->Document().IsModified()) << LastText();
    }
    // Opens the cell editor on a row's name, types the pieces and presses Enter.
    void TypeName(int row, const QStringList& pieces) {
        Grid()->setFocus();
        Grid()->SelectRow(row);
        Grid()->SetCurrentColumn(COL_NAME);
        QTest::keyClick(Grid(), Qt::Key_Return);
        auto* editor = Grid()->findChild<QLineEdit*>("101");
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        for (const QString& piece : pieces) Type(editor, piece);
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    std::unique_ptr<CMainFrame> frame_;
};

TEST_F(JapaneseTest, NamesShowAsTheirCharactersAndF8OkSaveKeepsTheFileByteForByte) {
    const std::string before = ReadFile(Path("jp.lay"));
    for (int row = 0; row < 4; ++row) EXPECT_EQ(Shown(row), QString::fromUtf16(kShown[row])) << row;
    hvltest::Shot(frame_.get(), "layout_japanese");

    // Item Definition on each item, OK without a change.
    for (int row = 0; row < 4; ++row) {
        SCOPED_TRACE(row);
        Grid()->SelectRow(row);
        QString name;
        plat::qtest::when_modal([&](QWidget* w) {
            if (auto* edit = plat::qtest::control<QLineEdit>(w, 1008)) name = edit->text();
            if (row == 1) hvltest::Shot(w, "itemdef_japanese");
            if (auto* ok = w->findChild<QPushButton*>("1")) ok->click();
        });
        frame_->RunCommand(ID_ITEM_DEFINITION);
        EXPECT_TRUE(plat::qtest::take_unanswered().empty());
        EXPECT_EQ(name, Shown(row));
    }
    EXPECT_TRUE(frame_->Document().IsModified());
    Save();
    EXPECT_EQ(ReadFile(Path("jp.lay")), before);
}

TEST_F(JapaneseTest, ANameTypedInTheGridIsSavedInShiftJis) {
    TypeName(2, {QString::fromUtf16(u"請求額")});
    EXPECT_EQ(Shown(2), QString::fromUtf16(u"請求額"));
    EXPECT_EQ(frame_->View()->Rows().Row(2).Text(COL_NAME), "\x90\xBF\x8B\x81\x8A\x7A");
    Save();
    const std::string saved = ReadFile(Path("jp.lay"));
    EXPECT_NE(saved.find("ITEM=1;\x90\xBF\x8B\x81\x8A\x7A,"), std::string::npos);
    EXPECT_EQ(saved.find("\xE8\xAB\x8B"), std::string::npos);  // no UTF-8 of 請
    EXPECT_EQ(saved.find(kNames[2]), std::string::npos);
    EXPECT_NE(saved.find(kNames[3]), std::string::npos);
}

TEST_F(JapaneseTest, ACharacterShiftJisCannotHoldIsRefusedWhereItIsTyped) {
    // "€" and "한" have no Shift_JIS code: typing them is refused with a
    // message; what was typed before them stays.
    TypeName(0, {QString::fromUtf16(u"単価"), QString::fromUtf16(u"€")});
    ASSERT_EQ(BoxCount(), 1u);
    EXPECT_EQ(LastText(), "The character U+20AC cannot be used.\nEnter another character.");
    EXPECT_EQ(frame_->View()->Rows().Row(0).Text(COL_NAME), "\x92\x50\x89\xBF");  // 単価

    // The same in a dialog's edit: the Item Definition Template's name.
    Grid()->SelectRow(1);
    QString after;
    plat::qtest::when_modal([&](QWidget* w) {
        auto* edit = plat::qtest::control<QLineEdit>(w, 1008);
        if (!edit) return static_cast<QDialog*>(w)->reject();
        edit->setFocus();
        edit->end(false);
        Type(edit, QString::fromUtf16(u"한"));
        after = edit->text();
        if (auto* ok = w->findChild<QPushButton*>("1")) ok->click();
    });
    frame_->RunCommand(ID_ITEM_DEFINITION);
    EXPECT_TRUE(plat::qtest::take_unanswered().empty());
    EXPECT_EQ(after, QString::fromUtf16(u"ソフト区分"));
    EXPECT_EQ(BoxCount(), 2u);
    EXPECT_EQ(LastText(), "The character U+D55C cannot be used.\nEnter another character.");
    EXPECT_EQ(frame_->View()->Rows().Row(1).Text(COL_NAME), kNames[1]);
    Save();
    EXPECT_EQ(ReadFile(Path("jp.lay")).find('?'), std::string::npos);
}

// Text limits count Shift_JIS bytes: a double-byte character takes two, and
// no field is cut inside a character.
QString Repeat(const char16_t* c, int n) {
    return QString::fromUtf16(c).repeated(n);
}
std::string RepeatBytes(const char* c, int n) {
    std::string s;
    while (n-- > 0) s += c;
    return s;
}

TEST_F(JapaneseTest, TextLimitsCountShiftJisBytesAndNeverCutACharacter) {
    // The item-name cell holds 60 bytes: of 40 hiragana, 30 are taken.
    TypeName(0, {Repeat(u"あ", 40)});
    EXPECT_EQ(Shown(0), Repeat(u"あ", 30));
    const std::string name = RepeatBytes("\x82\xA0", 30);
    EXPECT_EQ(frame_->View()->Rows().Row(0).Text(COL_NAME), name);
    Save();
    EXPECT_NE(ReadFile(Path("jp.lay")).find("ITEM=0;" + name + ",X"), std::string::npos);

    // Special Codes: "A" and 59 kanji in a 60-byte name keep "A" and 29 kanji.
    plat::qtest::when_modal([](QWidget* w) {
        auto* layout = plat::qtest::control<QLineEdit>(w, 1034);
        layout->setFocus();
        layout->selectAll();
        Type(layout, "A" + Repeat(u"漢", 59));
        static_cast<QDialog*>(w)->accept();
    });
    frame_->RunCommand(ID_SPECIAL_CODES);
    EXPECT_TRUE(plat::qtest::take_unanswered().empty());
    EXPECT_EQ(std::string(frame_->Document().WorkingLayout().layoutName),
              "A" + RepeatBytes("\x8A\xBF", 29));
    EXPECT_EQ(BoxCount(), 0u);
}

TEST_F(JapaneseTest, ALayoutConditionLongerThanItsFieldIsShownWholeAndRefusedOnOk) {
    // A minimum of 70 kanji in quotes (142 bytes) is longer than the field's
    // 100 bytes (and the stored field's 127): shown whole, refused on OK, kept
    // as it was (never stored cut without its closing quote).
    CHVLViewCore::LayoutCondRequest request;
    request.fields.kind = HV_COND_EQ;
    request.fields.name = "JP";
    request.fields.length = 140;
    const std::string loaded = "\"" + RepeatBytes("\x8A\xBF", 70) + "\"";
    request.fields.minimum = loaded;
    CLayoutCondDlg dlg(&request);
    QString shown;
    QString name;
    bool stillOpen = false;
    plat::qtest::when_modal([&](QWidget* w) {
        shown = plat::qtest::control<QLineEdit>(w, 1096)->text();
        plat::qtest::control<QPushButton>(w, 1)->click();
        stillOpen = w->isVisible();
        // The name holds 60 bytes: of 31 kanji, 30 are taken.
        auto* edit = plat::qtest::control<QLineEdit>(w, 1034);
        edit->setFocus();
        edit->selectAll();
        Type(edit, Repeat(u"漢", 31));
        name = edit->text();
        static_cast<QDialog*>(w)->reject();
    });
    EXPECT_EQ(dlg.exec(), QDialog::Rejected);
    EXPECT_TRUE(plat::qtest::take_unanswered().empty());
    EXPECT_EQ(shown, "\"" + Repeat(u"漢", 70) + "\"");
    EXPECT_TRUE(stillOpen);
    ASSERT_EQ(BoxCount(), 1u);
    EXPECT_EQ(LastText(), "Please enter no more than 100 characters.");
    EXPECT_EQ(name, Repeat(u"漢", 30));
    EXPECT_EQ(request.fields.minimum, loaded);

    // One that fits its field (49 kanji, 100 bytes) is taken as it is.
    request.fields.length = 98;
    request.fields.minimum = "\"" + RepeatBytes("\x8A\xBF", 49) + "\"";
    plat::qtest::when_modal([](QWidget* w) { plat::qtest::control<QPushButton>(w, 1)->click(); });
    EXPECT_EQ(dlg.exec(), QDialog::Accepted);
    EXPECT_EQ(request.fields.minimum, "\"" + RepeatBytes("\x8A\xBF", 49) + "\"");
    tagMLAYOUTITEM stored{};
    StoreCondition(request.fields, &stored);
    EXPECT_EQ(std::string(stored.minimum), request.fields.minimum);

    // Stored into an entry, a text is cut before a lead byte, never inside.
    tagMLAYOUTITEM entry{};
    LayoutCondition c;
    c.name = "A" + RepeatBytes("\x8A\xBF", 31);  // 63 bytes for a 61-byte field
    StoreCondition(c, &entry);
    EXPECT_EQ(std::string(entry.name), "A" + RepeatBytes("\x8A\xBF", 29));
}

}  // namespace
}  // namespace hvl
