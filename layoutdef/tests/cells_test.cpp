/*
 * Checks how a layout item passes between three shapes: the tagLAYITEM record, a grid row of texts
 * and the tab-separated row text. A record goes into a row through FromItem or WriteItemToRow, a
 * row into text through RowItemText, and both come back to records through ItemFromRowText and
 * ItemFromRow. The two ways back differ on purpose: the text reader drops values that do not suit
 * the attribute letter, while the grid reader keeps them and also looks at the row below. The
 * tests share no state, so their order does not matter.
 */
#include "cells.h"

#include <gtest/gtest.h>

#include <cstring>

namespace hvl {
namespace {

// The record starts zeroed, so a member that a test leaves alone reads as unset. The name is
// copied without a length check and must fit the array with its terminator.
tagLAYITEM MakeItem(int level, int reps, const char* name) {
    tagLAYITEM item{};
    item.level = static_cast<int16_t>(level);
    item.repetitions = reps;
    std::strcpy(item.name, name);
    return item;
}

// Both ends are included: columns 0 to 12 give 13 texts.
std::vector<std::string> Texts(const CItemCellArray& row, int first, int last) {
    std::vector<std::string> out;
    for (int c = first; c <= last; ++c) out.push_back(row.Text(c));
    return out;
}

TEST(RowTexts, ItemShowsItsFieldsByColumn) {
    tagLAYITEM item = MakeItem(3, 0, "A");
    // Read by column, this side is letter Z, sign 4 shown as LS, position 1, length 6 and 5
    // digits. The trailing zeros show as empty texts, not as "0".
    item.in = {'Z', 4, 1, 6, 5, 0, 0};
    item.out = {'V', 0, 0, 0, 0, 0, 0};
    item.nullMode = 2;
    item.maskMark = 'M';
    item.xmlTag = 'A';
    item.inputCheck = 1;
    auto row = CItemCellArray::FromItem(item, 7);
    EXPECT_EQ(Texts(*row, 0, 12), (std::vector<std::string>{"7", "3", "", "A", "Z", "LS", "1", "6",
                                                             "5", "", "", "V", ""}));
    EXPECT_EQ(Texts(*row, 18, 25),
              (std::vector<std::string>{"Y", "", "", "", "N", "M", "A", ""}));
    // The row number in column 0 and the column after TAG cannot be typed into. The 24 columns
    // between them are the ones the row text carries.
    EXPECT_FALSE(row->IsEditable(0));
    EXPECT_TRUE(row->IsEditable(1));
    EXPECT_TRUE(row->IsEditable(24));
    EXPECT_FALSE(row->IsEditable(25));
}

TEST(RowTexts, SignOnlyForNumericLettersAndGroupsShowNoSides) {
    tagLAYITEM x = MakeItem(0, 0, "X");
    // Sign 1 is set in the record, but X is not a numeric letter, so the sign column stays empty.
    x.in = {'X', 1, 1, 2, 0, 0, 0};
    EXPECT_EQ(CItemCellArray::FromItem(x, 1)->Text(COL_IN_ATTR + 1), "");

    tagLAYITEM group = MakeItem(0, 1, "G");
    // The side holds a letter, position, length and quote, yet none of it may show: a repetition
    // count of 1 already makes the item a group. Of the later columns, TAG still shows its letter.
    group.in = {'X', 0, 1, 2, 0, 0, 1};
    group.maskMark = 'M';
    group.xmlTag = 'E';
    auto row = CItemCellArray::FromItem(group, 1);
    EXPECT_EQ(row->Text(COL_REPEAT), "");  // a count of 1 shows nothing
    for (int c = COL_IN_ATTR; c <= COL_EXTEND; ++c) EXPECT_EQ(row->Text(c), "") << c;
    EXPECT_EQ(row->Text(COL_TAG), "E");

    // Rewriting an existing row with a group keeps its EXTEND text.
    tagLAYITEM plain = MakeItem(0, 0, "P");
    plain.in = {'X', 0, 1, 2, 0, 0, 0};
    plain.maskMark = 'M';
    auto existing = CItemCellArray::FromItem(plain, 1);
    // With the mark cleared in the group, the M found below can only be the text the plain item
    // left in the row.
    group.maskMark = 0;
    group.repetitions = 3;
    WriteItemToRow(group, *existing);
    EXPECT_EQ(existing->Text(COL_REPEAT), "3");
    EXPECT_EQ(existing->Text(COL_IN_ATTR), "");
    EXPECT_EQ(existing->Text(COL_EXTEND), "M");
    // The rewrite takes no row number, so the one given when the row was made must stay.
    EXPECT_EQ(existing->Text(COL_NUMBER), "1");
}

TEST(RowTexts, EmptyRowTextIsTwentyThreeTabs) {
    // 24 fields need 23 separators. The row number is left out, or the text would begin with "1".
    EXPECT_EQ(RowItemText(*CItemCellArray::Blank(1)), std::string(23, '\t'));
}

// One item row text per case and the members it must give.
struct TextCase {
    const char* name;
    std::vector<std::string> fields;  // fields 1..n, the rest empty
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    void (*check)(const tagLAYITEM&);
};

std::string Join(std::vector<std::string> fields) {
    // Pads a short list with empty fields, so each joined text has 24 fields and 23 tabs. A list
    // longer than 24 would be cut.
    fields.resize(24);
    std::string text;
    for (std::size_t i = 0; i < fields.size(); ++i) text += (i ? "\t" : "") + fields[i];
    return text;
}

TEST(RowTextReader, TableOfCases) {
    const TextCase cases[] = {
        {"repeat line takes only level, count, name and TAG",
         {"2", "5", "GRP", "X", "", "1", "4", "", "", "", "X", "", "1", "4", "", "", "", "Y", "",
          "", "", "N", "M", "A"},
         [](const tagLAYITEM& i) {
             EXPECT_EQ(i.level, 2);
             EXPECT_EQ(i.repetitions, 5);
             EXPECT_STREQ(i.name, "GRP");
             // The text gives X, position 1 and length 4 for this side, but the count of 5 makes
             // the line a group and the side stays zero.
             EXPECT_EQ(i.in.attribute, 0);
             EXPECT_EQ(i.in.length, 0);
             EXPECT_EQ(i.inputCheck, 0);
             EXPECT_EQ(i.maskMark, 0);
             EXPECT_EQ(i.xmlTag, 'A');
         }},
        {"sign on a character letter is ignored",
         {"0", "", "N", "X", "LS", "1", "4", "3", "1"},
         [](const tagLAYITEM& i) {
             // LS would read as 4 on a numeric letter. On X the sign, the digits 3 and the
             // decimals 1 are dropped, while position and length are kept.
             EXPECT_EQ(i.in.sign, 0);
             EXPECT_EQ(i.in.digits, 0);
             EXPECT_EQ(i.in.decimals, 0);
             EXPECT_EQ(i.in.position, 1);
             EXPECT_EQ(i.in.length, 4);
         }},
        {"numeric side takes sign, digits and decimals",
         {"1", "", "Z1", "Z", "TS", "3", "6", "5", "2", "", "V", "L", "", "", "", "", "Y"},
         [](const tagLAYITEM& i) {
             EXPECT_EQ(i.in.sign, 5);
             EXPECT_EQ(i.in.digits, 5);
             EXPECT_EQ(i.in.decimals, 2);
             EXPECT_EQ(i.out.attribute, 'V');
             // On a V side the sign field takes its own texts: L reads as 2. The Y five fields
             // later is the quote flag.
             EXPECT_EQ(i.out.sign, 2);
             EXPECT_EQ(i.out.quote, 1);
         }},
        {"NULL texts and flags",
         {"0", "", "F", "X", "", "1", "1", "", "", "", "X", "", "1", "1", "", "", "", "Y", "Y",
          "Y", "Y", "I", "M", "E"},
         [](const tagLAYITEM& i) {
             EXPECT_EQ(i.nullMode, 1);
             EXPECT_EQ(i.inputCheck + i.noConversion + i.fixedOutput + i.zeroSuppress, 4);
             EXPECT_EQ(i.maskMark, 'M');
             EXPECT_EQ(i.xmlTag, 'E');
         }},
        {"a position of six digits reads as 0",
         {"0", "", "P", "X", "", "123456", "2"},
         [](const tagLAYITEM& i) {
             // Only the overlong field is lost: 123456 gives 0, and the length after it is still
             // read as 2.
             EXPECT_EQ(i.in.position, 0);
             EXPECT_EQ(i.in.length, 2);
         }},
        {"a name keeps its inner blanks, ends trimmed",
         {"0", "", "  CUSTOMER  NAME ", "X"},
         [](const tagLAYITEM& i) { EXPECT_STREQ(i.name, "CUSTOMER  NAME"); }},
        {"missing fields leave zeros",
         {"4"},
         [](const tagLAYITEM& i) {
             EXPECT_EQ(i.level, 4);
             EXPECT_EQ(i.name[0], 0);
             EXPECT_EQ(i.out.attribute, 0);
         }},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Join has padded the fields, so these cases test empty fields. The text with fewer tabs
        // is tested after the loop.
        c.check(ItemFromRowText(Join(c.fields)));
    }
    // A short text (fewer than 24 fields) is read as far as it goes.
    EXPECT_EQ(ItemFromRowText("3\t\tA").level, 3);
}

TEST(RowCopy, GridCopyKeepsWhatTheRowTextDrops) {
    auto row = CItemCellArray::Blank(1);
    row->SetText(COL_LEVEL, "1");
    row->SetText(COL_NAME, "MY NAME");
    row->SetText(COL_IN_ATTR, "X");
    row->SetText(COL_IN_ATTR + 1, "LS");
    row->SetText(COL_NULL, "N");
    // A null second argument stands for a last row with nothing below it. The empty Repeat text
    // then gives 0, not a group.
    tagLAYITEM item = ItemFromRow(*row, nullptr);
    EXPECT_STREQ(item.name, "MY NAME");
    // The grid reader keeps LS on an X item, which the row text reader would drop.
    EXPECT_EQ(item.in.sign, 4);
    EXPECT_EQ(item.nullMode, 2);
    EXPECT_EQ(item.repetitions, 0);

    // An empty Repeat text before a deeper row makes a group of 1.
    auto next = CItemCellArray::Blank(2);
    next->SetText(COL_LEVEL, "2");
    // Level 2 under level 1 makes this row a group. With equal levels, as tried next, it is a
    // plain item again.
    EXPECT_EQ(ItemFromRow(*row, next.get()).repetitions, 1);
    next->SetText(COL_LEVEL, "1");
    EXPECT_EQ(ItemFromRow(*row, next.get()).repetitions, 0);
}

TEST(RowCopy, HiddenMembersSurviveTheGridAndTheTemplateRewrite) {
    tagLAYITEM item = MakeItem(0, 0, "E");
    item.in = {'X', 0, 1, 1, 0, 0, 0};
    item.out = {'X', 0, 1, 1, 0, 0, 0};
    item.groupItems = 7;
    item.extendFlag = 1;
    item.extendByte = 0x80;
    auto row = CItemCellArray::FromItem(item, 1);
    // The row text has no field for groupItems, extendFlag or extendByte, so the edited record
    // carries none of them. WriteItemToRow must leave the row's own copies alone, or editing an
    // item would wipe them.
    tagLAYITEM edited = ItemFromRowText(RowItemText(*row));
    edited.in.length = 2;
    WriteItemToRow(edited, *row);
    tagLAYITEM back = ItemFromRow(*row, nullptr);
    EXPECT_EQ(back.groupItems, 7);
    EXPECT_EQ(back.extendFlag, 1);
    EXPECT_EQ(back.extendByte, 0x80);
    EXPECT_EQ(back.in.length, 2);
}

}  // namespace
}  // namespace hvl
