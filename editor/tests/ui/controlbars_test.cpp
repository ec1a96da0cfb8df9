// The control bars offscreen by control id: the record bar's status and
// record number, the record-length field, the hexadecimal bar's display.
#include "controlbars.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>

#include "grid_fixture.h"

namespace {

using editor::ClInputBar;
using editor::ClInputHexBar;
using editor::ClRecBar;

// The fixture supplies the document the bars are built on, its context through ctx(), and boxes_,
// which records the messages raised.
class Bars : public edtest::GridFixture {};

// Reads a label or an edit field alike. A control that is absent or of another class gives
// "(missing)", so the comparison fails with a readable text instead of a null pointer being used.
QString Text(QWidget* bar, int id) {
    QWidget* w = plat::qtest::find_control(bar, id);
    if (auto* label = qobject_cast<QLabel*>(w)) return label->text();
    if (auto* edit = qobject_cast<QLineEdit*>(w)) return edit->text();
    return "(missing)";
}

TEST_F(Bars, EachBarCarriesItsControlsById) {
    ClInputBar input(doc_);
    ClRecBar record(doc_, 800);
    ClInputHexBar hex(doc_);
    EXPECT_EQ(input.objectName(), "300");
    EXPECT_EQ(record.objectName(), "320");
    EXPECT_EQ(hex.objectName(), "340");
    auto* name = plat::qtest::control<QLineEdit>(&input, 301);
    auto* value = plat::qtest::control<QLineEdit>(&input, 302);
    ASSERT_TRUE(name && value);
    EXPECT_FALSE(name->isEnabled());
    EXPECT_EQ(name->palette().color(QPalette::Base), QColor(192, 192, 192));
    EXPECT_EQ(value->palette().color(QPalette::Base), QColor(Qt::white));
    EXPECT_EQ(value->width(), 320);
    // No record or item has been set yet, so these are the texts the bars start with.
    EXPECT_EQ(Text(&record, 321), "Status : ");
    EXPECT_EQ(Text(&record, 322), "Record Length : ");
    EXPECT_EQ(plat::qtest::control<QLineEdit>(&record, 323)->maxLength(), 5);
    EXPECT_EQ(Text(&record, 324), " Record Number : ");
    const std::pair<int, const char*> hexTexts[] = {
        {341, "Hexadecimal Edit:"}, {343, "932767/932767 Byte"}, {344, "position:"}, {346, "LE"}};
    for (const auto& [id, text] : hexTexts) EXPECT_EQ(Text(&hex, id), text) << id;
    EXPECT_EQ(plat::qtest::control<QLineEdit>(&hex, 342)->width(), 360);
    EXPECT_EQ(plat::qtest::control<QLineEdit>(&hex, 345)->maxLength(), 6);
    // The bar font: the stored height as pixels.
    EXPECT_EQ(value->font().pixelSize(), 11);
}

TEST_F(Bars, RecordBarShowsStatusWordAndRecordNumber) {
    ClRecBar bar(doc_, 800);
    // The status is a set of bits, and the cases fix which one wins: 9 is 8 + 1 and shows Delete,
    // 10 is 8 + 2 and shows Insert, 12 is 8 + 4 and shows Add. One bar runs through them in order,
    // so 16 must follow 4 for the kept text to be Update.
    const std::pair<int, const char*> cases[] = {
        {1, "Status : Delete"},    {9, "Status : Delete"},    {10, "Status :  Insert "},
        {8, "Status :    Add  "},  {12, "Status :    Add  "}, {4, "Status :  Update "},
        {16, "Status :  Update "},  // no known bit: the text stays
        {0, "Status : "},
    };
    for (const auto& [status, text] : cases) {
        bar.SetStatus(status);
        EXPECT_EQ(bar.StatusText(), text) << status;
    }
    // The number shows once the total is known; 0 is a record not yet placed.
    bar.SetRecordNo(3);
    EXPECT_EQ(bar.RecordNumberText(), " Record Number : ");
    // The number 3 set earlier was kept although it was not shown, so giving the total is enough
    // to bring up 3/12.
    bar.SetRecordCount(12);
    EXPECT_EQ(bar.RecordNumberText(), " Record Number : 3/12");
    bar.SetRecordNo(0);
    EXPECT_EQ(bar.RecordNumberText(), " Record Number : ?/12");
    bar.SetRecordCount(13);  // the current record unknown: left as it is
    EXPECT_EQ(bar.RecordNumberText(), " Record Number : ?/12");
}

TEST_F(Bars, RecordLengthFieldTakesDigitsOnly) {
    ClRecBar bar(doc_, 800);
    bar.SetRecLength(10);
    QLineEdit* field = bar.LengthField();
    // With the old 10 selected, the typed digits replace it instead of being added to it.
    field->selectAll();
    QTest::keyClicks(field, "12a");
    QTest::keyClick(field, Qt::Key_Backspace);
    EXPECT_EQ(field->text(), "12");
    EXPECT_EQ(bar.GetRecLength(), 12);
    EXPECT_FALSE(field->isModified());
}

TEST_F(Bars, RecordLengthIsCheckedBeforeItIsStored) {
    Open(3, 100);
    ASSERT_EQ(doc_.LoadData(1, 0), 0);
    // CommitLength works on the current record, so this must be the same number that GetByNo
    // fetches in the loop.
    doc_.records.SetCurrentNo(2);
    // Lengths are tried against a record of 10 bytes. 0 and 11 fall outside the range, and an
    // indexed file also sets a lower limit: with a minimum of 6, 5 is refused and 6 is taken. The
    // odd 7 is refused with a message of its own in code mode 3 unless lsqnType is 1.
    struct Case {
        int organization, codeMode, lsqnType, minLength;
        const char* typed;
        int result;
        const char* message;  // the start of the message shown
    } cases[] = {
        {ORG_SEQUENTIAL, 0, 0, 0, "0", 999, "20034:"},
        {ORG_SEQUENTIAL, 0, 0, 0, "11", 999, "20034:"},
        {ORG_LINE_SEQUENTIAL, 3, 0, 0, "7", 999, "42035:"},
        {ORG_LINE_SEQUENTIAL, 3, 1, 0, "7", 0, nullptr},  // UTF-8: odd is fine
        {ORG_INDEXED, 0, 0, 6, "5", 999, "20034:"},
        {ORG_INDEXED, 0, 0, 6, "6", 0, nullptr},
    };
    for (const Case& c : cases) {
        ctx()->organization = c.organization;
        ctx()->InCodeMode = c.codeMode;
        ctx()->LsqnUnicodeType = c.lsqnType;
        ctx()->minRecordLength = c.minLength;
        editor::ClRecord* rec = doc_.records.GetByNo(2);
        // An accepted case changes the shared record, so its length, status and mark are put back
        // before each one.
        rec->recordLength = 10;
        rec->status = 0;
        rec->modified = 0;
        boxes_.clear();
        ClRecBar bar(doc_, 800);
        bar.SetRecLength(10);
        bar.LengthField()->setText(c.typed);
        // setText clears Qt's modified mark, so it has to be set afterwards for the text to count
        // as typed by the user.
        bar.LengthField()->setModified(true);
        EXPECT_EQ(bar.LengthField()->CommitLength(), c.result) << c.typed;
        if (c.message) {
            ASSERT_EQ(boxes_.count(), 1u) << c.typed;
            // rfind with position 0 matches only at the start, which makes this a prefix test.
            EXPECT_EQ(boxes_.shown()[0].text.rfind(c.message, 0), 0u) << boxes_.shown()[0].text;
            // A refusal leaves the typed text and its mark in the field, ready to be corrected,
            // and the record keeps its 10.
            EXPECT_EQ(bar.LengthField()->text(), c.typed);
            EXPECT_TRUE(bar.LengthField()->isModified());
            EXPECT_EQ(rec->recordLength, 10);
        } else {
            EXPECT_EQ(boxes_.count(), 0u);
            EXPECT_EQ(rec->recordLength, std::atoi(c.typed));
            EXPECT_EQ(rec->status, editor::kStatusUpdate);
            EXPECT_EQ(bar.GetRecLength(), std::atoi(c.typed));
        }
    }
}

TEST_F(Bars, HexBarShowsBytesAndKeepsAnUncommittedChange) {
    ClInputHexBar bar(doc_);
    bar.SetItem(std::string("\x01\xAB", 2), 'B', 1, 2);
    bar.ShowBytes();
    EXPECT_EQ(bar.Field()->text(), "01AB");
    // Two hexadecimal digits per byte, so the 2-byte item allows 4 characters.
    EXPECT_EQ(bar.Field()->maxChars, 4);
    EXPECT_EQ(bar.PositionText()->text(), "1/2 Byte [H]");
    EXPECT_EQ(Text(&bar, 345), "1");
    EXPECT_EQ(bar.ByteOrderText()->text(), " ");

    // The mark alone stands for an edit here; the text is still the 01AB that was loaded.
    bar.Field()->SetModifiedMark(true);
    bar.SetItem("\x02\x03", 'B', 1, 2);  // the same cell: the change stays
    bar.ShowBytes();
    EXPECT_EQ(bar.Field()->text(), "01AB");
    bar.SetItem("\x02\x03", 'B', 2, 2);  // another record: shown afresh
    bar.ShowBytes();
    EXPECT_EQ(bar.Field()->text(), "0203");

    // Clear both disables the bar and makes the field read-only. Enable has to lift both, since
    // either one alone would keep the user from typing.
    bar.Clear();
    EXPECT_FALSE(bar.isEnabled());
    EXPECT_EQ(bar.Field()->text(), "");
    EXPECT_TRUE(bar.Field()->isReadOnly());
    bar.Enable();
    EXPECT_TRUE(bar.isEnabled());
    EXPECT_FALSE(bar.Field()->isReadOnly());
}

TEST_F(Bars, NationalItemsShowInTheChosenByteOrder) {
    ctx()->InCodeMode = 3;
    // The two bytes of each character are swapped only when the data order and the display order
    // differ: 00 41 shows as 4100 for 0/1 and 1/0, and as 0041 for 0/0 and 1/1. The LE or BE label
    // follows the display setting alone.
    struct Case {
        int dataLittle, hexLittle;
        const char* shown;
        const char* order;
    } cases[] = {
        {0, 1, "4100 4200", "LE"},  // big-endian data shown little-endian
        {0, 0, "0041 0042", "BE"},
        {1, 0, "4100 4200", "BE"},
        {1, 1, "0041 0042", "LE"},
    };
    for (const Case& c : cases) {
        ctx()->Ucs2EndianMode = c.dataLittle;
        ctx()->HexInterface = c.hexLittle;
        ClInputHexBar bar(doc_);
        // The length must be given because the bytes contain zeros; a plain literal would end at
        // the first one.
        bar.SetItem(std::string("\x00\x41\x00\x42", 4), 'I', 1, 1);
        bar.ShowBytes();
        // The spaces in the table only help reading; the field holds the digits without them.
        EXPECT_EQ(bar.Field()->text(), QString(c.shown).remove(' ')) << c.dataLittle << c.hexLittle;
        EXPECT_EQ(bar.ByteOrderText()->text(), c.order);
    }
}

TEST_F(Bars, PositionFieldPutsTheCaretBeforeAByte) {
    ClInputHexBar bar(doc_);
    bar.SetItem("\x01\x02", 'B', 1, 1);
    bar.ShowBytes();
    QLineEdit* position = bar.PositionField();
    // Byte n puts the caret at 2 * (n - 1), so 2 gives 2 and 3, one past this 2-byte item, gives
    // 4. The cases share one bar: the refused 4 leaves the caret at 0 and the text at 1, both from
    // the case before it.
    struct Case {
        const char* typed;
        int caret;     // the hexadecimal field's caret after Enter
        size_t boxes;  // 46004 for a byte beyond the one past the last
        const char* shown;
    } cases[] = {{"2", 2, 0, "2"}, {"3", 4, 0, "3"}, {"1", 0, 0, "1"}, {"4", 0, 1, "1"}};
    for (const Case& c : cases) {
        boxes_.clear();
        position->setText(c.typed);
        position->setModified(true);
        QTest::keyClick(position, Qt::Key_Return);
        EXPECT_EQ(bar.Field()->cursorPosition(), c.caret) << c.typed;
        EXPECT_EQ(boxes_.count(), c.boxes) << c.typed;
        EXPECT_EQ(position->text(), c.shown) << c.typed;
    }
    // The boxes are cleared on every pass, so what remains belongs to the last case, the refused
    // 4.
    ASSERT_EQ(boxes_.count(), 1u);
    EXPECT_EQ(boxes_.shown()[0].text.rfind("46004:", 0), 0u);
    // Only digits go in.
    position->clear();
    QTest::keyClicks(position, "1x2");
    EXPECT_EQ(position->text(), "12");
    // Esc and a refused Enter show the byte where a selection starts.
    for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Tab, Qt::Key_Return}) {
        // The caret at 4 would mean byte 3, so an answer of 1 shows that the start of the
        // selection is used.
        bar.Field()->setSelection(0, 4);  // the caret at its end
        // Enter gets 9, which is out of range. Esc and Tab get 2, which Enter would accept, so the
        // return to 1 shows that they drop the typed value.
        position->setText(key == Qt::Key_Return ? "9" : "2");
        position->setModified(true);
        QTest::keyClick(position, key);
        EXPECT_EQ(position->text(), "1") << key;
    }
}

// Backspace in the hexadecimal field deletes no digit: it only shows the
// position, and the field stays unchanged.
TEST_F(Bars, BackspaceInTheHexFieldDeletesNothing) {
    ClInputHexBar bar(doc_);
    bar.SetItem("0001", 'X', 1, 1);
    bar.ShowBytes();
    editor::ClHexBarEdit* hex = bar.Field();
    // The item is four characters, each shown as two digits, 30 30 30 31. A caret at 2 stands
    // before the second byte, hence 2/4, and an ordinary line edit would delete the digit to its
    // left here.
    hex->setCursorPosition(2);
    QTest::keyClick(hex, Qt::Key_Backspace);
    EXPECT_EQ(hex->text(), "30303031");
    EXPECT_FALSE(hex->isModified());
    EXPECT_EQ(bar.PositionText()->text(), "2/4 Byte [H]");
}

}  // namespace
