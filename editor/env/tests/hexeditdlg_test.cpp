// The Hexadecimal Edit dialog offscreen, by control ids.
#include "env/hexeditdlg.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <cstdlib>
#include <memory>

#include "platform/message.h"
#include "platform/qt_test_support.h"
#include "select/dialogcontrols.h"

namespace {

using editor::ClHexEditDlg;
using plat::qtest::control;

// Owns the document, label and record that the dialogs point at, and sends message boxes to a
// scripted presenter, so a test reads what was shown instead of waiting for a click.
class HexEditDlgTest : public ::testing::Test {
  protected:
    void SetUp() override {
        plat::qtest::application();
        // Edit mode 1 with view mode 3 is a pair for which ReadOnlyCases expects an editable
        // field; the tests that type into it depend on this.
        doc_.Context()->EDITMODE = 1;
        doc_.Context()->viewMode = 3;
    }
    // An accepted dialog writes into the caller's array, so the array must outlive the dialog.
    std::unique_ptr<ClHexEditDlg> Dialog(unsigned char* bytes, int length, int attribute = 'X') {
        auto d = std::make_unique<ClHexEditDlg>(&doc_, bytes, length, attribute, "ITEM-A (1)",
                                                &label_, &record_);
        d->show();
        return d;
    }
    QLineEdit* Hex(ClHexEditDlg& d) { return control<QLineEdit>(&d, 1121); }
    QString Static(ClHexEditDlg& d, int id) { return control<QLabel>(&d, id)->text(); }
    // Empties the presenter as it reads, so each call returns only the messages since the previous
    // one.
    std::vector<std::string> Shown() {
        std::vector<std::string> texts;
        for (const auto& s : presenter_.shown()) texts.push_back(s.text);
        presenter_.clear();
        return texts;
    }

    editor::CMainDoc doc_;
    editor::ClLabel label_;
    editor::ClRecord record_;
    plat::ScriptedMessagePresenter presenter_;
    // Declared after presenter_ and so destroyed before it: the presenter is still alive when its
    // installation ends.
    plat::ScopedMessagePresenter scoped_{&presenter_};
};

TEST_F(HexEditDlgTest, TheTextMustHoldTwoCharactersABytes) {
    unsigned char bytes[] = {0x12, 0xAB, 0x00, 0xFF};
    auto d = Dialog(bytes, 4);
    // The screenshot is taken only when the variable names a folder, and no check depends on it.
    if (const char* dir = std::getenv("ORVANE_SHOT_DIR"))
        d->grab().save(QString("%1/edenv-hexedit.png").arg(dir));
    auto* hex = Hex(*d);
    EXPECT_EQ(hex->text(), "12AB00FF");
    EXPECT_EQ(hex->maxLength(), 8);
    EXPECT_EQ(Static(*d, 1161), "ITEM-A (1)");
    EXPECT_EQ(Static(*d, 1353), " ");  // no national item of a Unicode file
    hex->setFocus();
    hex->end(false);
    // Leaves "12AB00F", seven characters where four bytes need eight, so OK must refuse and keep
    // the dialog open.
    QTest::keyClick(hex, Qt::Key_Backspace);
    d->accept();
    EXPECT_EQ(Shown(),
              std::vector<std::string>{"46002:Insufficient input data. Input 8 characters."});
    EXPECT_TRUE(d->isVisible());
    // The caret is still at the end, so the text becomes "12AB00FE" and the last byte 0xFE.
    QTest::keyClicks(hex, "E");
    d->accept();
    EXPECT_EQ(d->result(), QDialog::Accepted);
    EXPECT_EQ(bytes[3], 0xFE);
}

TEST_F(HexEditDlgTest, OkWithoutAChangeEndsLikeCancel) {
    unsigned char bytes[] = {0x41, 0x42};
    auto d = Dialog(bytes, 2);
    Hex(*d)->end(false);
    // "4142" becomes "414" and then "4142" again: what counts is the text at OK, not whether keys
    // were pressed.
    QTest::keyClick(Hex(*d), Qt::Key_Backspace);
    QTest::keyClicks(Hex(*d), "2");  // back to what it was
    d->accept();
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(d->result(), QDialog::Rejected);
    EXPECT_EQ(Shown(), std::vector<std::string>{});
}

TEST_F(HexEditDlgTest, NationalItemsInTheOtherByteOrder) {
    tagDATAFILE_INF* c = doc_.Context();
    c->InCodeMode = 3;
    c->Ucs2EndianMode = 0;  // the file: big-endian
    c->HexInterface = 1;    // shown little-endian
    unsigned char bytes[] = {0x30, 0x42, 0x30, 0x44};
    auto d = Dialog(bytes, 4, 'J');
    // Each pair of bytes is swapped for display: 30 42 30 44 in the file shows as 4230 4430.
    EXPECT_EQ(Hex(*d)->text(), "42304430");
    EXPECT_EQ(Static(*d, 1353), "Little Endian");
    Hex(*d)->selectAll();
    QTest::keyClicks(Hex(*d), "43304430");
    d->accept();
    EXPECT_EQ(d->result(), QDialog::Accepted);
    // The swap is undone on the way back: the typed 4330 is stored as 30 43, so the array keeps
    // the file's order.
    EXPECT_EQ(bytes[0], 0x30);
    EXPECT_EQ(bytes[1], 0x43);

    // The same order: shown as held.
    c->HexInterface = 0;
    auto same = Dialog(bytes, 4, 'I');
    EXPECT_EQ(Hex(*same)->text(), "30433044");
    EXPECT_EQ(Static(*same, 1353), "Big Endian");
    // Not a national item: never swapped.
    c->HexInterface = 1;
    // The temporary dialog lives until the end of the full expression, so the field is still there
    // when its text is read.
    EXPECT_EQ(Hex(*Dialog(bytes, 4, 'X'))->text(), "30433044");
}

TEST_F(HexEditDlgTest, ReadOnlyCases) {
    unsigned char bytes[] = {0x01};
    // Each row after the first changes the editable base case. Edit mode 2 or a non-zero status
    // makes the field read-only; a relative number does so in view mode 3 but not in view mode 2.
    struct Case {
        int editMode, status, viewMode, relative;
        bool readOnly;
    } cases[] = {
        {1, 0, 3, 0, false}, {2, 0, 3, 0, true},  {1, 1, 2, 0, true},
        {1, 0, 3, 1, true},  {1, 0, 2, 1, false},
    };
    for (const Case& k : cases) {
        doc_.Context()->EDITMODE = k.editMode;
        doc_.Context()->viewMode = k.viewMode;
        record_.status = k.status;
        label_.isRelativeNo = k.relative;
        auto d = Dialog(bytes, 1);
        EXPECT_EQ(Hex(*d)->isReadOnly(), k.readOnly)
            << k.editMode << " " << k.status << " " << k.viewMode << " " << k.relative;
    }
}

TEST_F(HexEditDlgTest, UpdatePlacesTheCaret) {
    unsigned char bytes[] = {1, 2, 3, 4};
    auto d = Dialog(bytes, 4);
    auto* position = control<QSpinBox>(d.get(), 1444);
    auto* update = control<QPushButton>(d.get(), 1446);
    // The position's arrows speed up while held (steps of 1 to 50).
    auto* arrows = dynamic_cast<editor::ClUpDown*>(position);
    ASSERT_NE(arrows, nullptr);
    EXPECT_TRUE(arrows->IsAccelerated());
    // Positions count from 1, so 0 must be refused with 46004.
    position->setValue(0);
    update->click();
    EXPECT_EQ(Shown(),
              std::vector<std::string>{"46004:An invalid value was input for the cursor location. "
                                       "\nPlease input a valid value."});
    // The caret index is one less than the typed position: 3 gives 2. Position 9 is the place
    // behind the last of the eight characters and is still accepted.
    const std::pair<int, int> cases[] = {{3, 2}, {9, 8}, {1, 0}};
    for (const auto& [typed, caret] : cases) {
        position->setValue(typed);
        update->click();
        EXPECT_EQ(Hex(*d)->cursorPosition(), caret) << typed;
        EXPECT_FALSE(Hex(*d)->hasSelectedText());
        EXPECT_EQ(Static(*d, 1312), QString("%1/8").arg(caret + 1));
    }
}

TEST_F(HexEditDlgTest, TheCloseBoxTakesTheTextLikeOk) {
    unsigned char bytes[] = {0x10, 0x20};
    auto d = Dialog(bytes, 2);
    Hex(*d)->selectAll();
    // Three characters are one short of the four that two bytes need. The later "1" completes
    // "1021", which stores 0x21 in the second byte.
    QTest::keyClicks(Hex(*d), "102");
    d->close();
    EXPECT_TRUE(d->isVisible());  // 46002: it stays
    EXPECT_EQ(Shown().size(), 1u);
    QTest::keyClicks(Hex(*d), "1");
    d->close();
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(d->result(), QDialog::Accepted);
    EXPECT_EQ(bytes[1], 0x21);
}

}  // namespace
