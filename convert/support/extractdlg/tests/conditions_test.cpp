/*
 * Tests the condition rules without opening a window. CheckCondition takes what the edit controls
 * hold, the row and the item table, and gives back an error text or a filled Condition. RowTexts
 * turns a stored entry into the texts of one table row, and BrowseStart and RelativeToBase convert
 * the unmatched file's path from stored form to full path and back. Messages are compared word for
 * word, so a change in wording or in the order of the checks shows up here. Rows count from 0.
 */
#include "conditions.h"

#include <gtest/gtest.h>

namespace extractdlg {
namespace {

// The two lists run in parallel: NUM has the first kind and TXT the fifth, 0. TWICE is listed as a
// group item and again with kind 9, so a search that stopped at the group entry would refuse a
// usable name.
const ItemTable kItems = {
    {"NUM", "GRP", "NAT", "OPT", "TXT", "TWICE", "TWICE"},
    {HV_ITEM_NUMERIC, HV_ITEM_GROUP, HV_ITEM_NATIONAL, HV_ITEM_EMPTY_ALLOWED, 0, HV_ITEM_GROUP, 9},
};

struct CheckCase {
    // Goes into the failure output, since the cases share one assertion.
    const char* name;
    int row;
    // Listed as connector, item name, operator, hexadecimal flag and value.
    ConditionInput in;
    const char* error;  // "" = accepted
};

TEST(ConditionCheck, RefusesWithTheFirstFailureInOrder) {
    const std::string tooLong(151, 'A');
    // Digits are counted without leading zeros, sign or point: 000123456789012345678 has 18 and
    // passes, 1234567890.123456789 has 10 + 9 = 19 and is refused. National values are Shift-JIS
    // pairs, in which 0x7F is no valid second byte.
    const CheckCase cases[] = {
        {"first row needs no connector", 0, {0, "TXT", 1, false, "A"}, ""},
        {"second row without OR or AND",
         1,
         {0, "TXT", 1, false, "A"},
         "Connected condition not specified."},
        {"connector checked before the item",
         1,
         {0, "NOPE", 0, false, ""},
         "Connected condition not specified."},
        {"unknown item", 0, {0, "NOPE", 1, false, "A"}, "Error in specified item name."},
        {"group item", 1, {2, "GRP", 1, false, "A"}, "Group item cannot be input into item name."},
        {"a name that is also a character item", 0, {0, "TWICE", 1, false, "A"}, ""},
        {"item names are case-sensitive",
         0,
         {0, "txt", 1, false, "A"},
         "Error in specified item name."},
        {"no operator", 0, {0, "TXT", 0, false, "A"}, "Operator not specified."},
        {"agreement forward on a number",
         0,
         {0, "NUM", 2, false, "1"},
         "\"Agreement forward\" cannot be used by numeric attributes."},
        {"less than on characters",
         0,
         {0, "TXT", 3, false, "A"},
         "<,>,<=,>= cannot be used by character attributes."},
        {">= on national",
         0,
         {0, "NAT", 6, false, "\x82\xA0"},
         "<,>,<=,>= cannot be used by character attributes."},
        {"!= on a number", 0, {0, "NUM", 7, false, "5"}, ""},
        {"empty value", 0, {0, "TXT", 1, false, ""}, "Error in condition value."},
        {"empty value where allowed", 0, {0, "OPT", 1, false, ""}, ""},
        {"151 bytes",
         0,
         {0, "TXT", 1, false, tooLong},
         "The input condition value must be 150 bytes or fewer."},
        {"150 bytes", 0, {0, "TXT", 1, false, tooLong.substr(1)}, ""},
        {"hexadecimal with groups", 0, {0, "TXT", 1, true, "4142;4344"}, ""},
        {"hexadecimal lower case", 0, {0, "OPT", 2, true, "ab0f"}, ""},
        {"not hexadecimal",
         0,
         {0, "TXT", 1, true, "41G2"},
         "Characters other than 0-9,A-F,a-f cannot be used."},
        {"hexadecimal number",
         0,
         {0, "NUM", 1, true, "41"},
         "Hexadecimal form of numeric attributes not supported."},
        {"signed decimal", 0, {0, "NUM", 3, false, "-0001234.5"}, ""},
        {"plus sign", 0, {0, "NUM", 1, false, "+12"}, ""},
        {"sign after a digit", 0, {0, "NUM", 1, false, "12-3"}, "Error in condition value."},
        {"two points", 0, {0, "NUM", 1, false, "1.2.3"}, "Error in condition value."},
        {"two signs", 0, {0, "NUM", 1, false, "+-1"}, "Error in condition value."},
        {"sign after the point", 0, {0, "NUM", 1, false, ".-1"}, "Error in condition value."},
        {"letter", 0, {0, "NUM", 1, false, "1A"}, "Error in condition value."},
        {"no digit at all", 0, {0, "NUM", 1, false, "-."}, "Error in condition value."},
        {"18 significant digits after zeros", 0, {0, "NUM", 1, false, "000123456789012345678"}, ""},
        {"19 significant digits",
         0,
         {0, "NUM", 1, false, "1234567890.123456789"},
         "The input condition value must be 18 digits or fewer."},
        {"national pair", 0, {0, "NAT", 1, false, "\x82\xA0\xE0\x40\xFC\xFC"}, ""},
        {"national second byte 0x7F",
         0,
         {0, "NAT", 1, false, "\x81\x7F"},
         "Error in condition value."},
        {"national single byte", 0, {0, "NAT", 1, false, "AB"}, "Error in condition value."},
        {"national odd length",
         0,
         {0, "NAT", 1, false, "\x82\xA0\x82"},
         "Error in condition value."},
        {"national in hexadecimal is not a pair check", 0, {0, "NAT", 1, true, "4142"}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new Condition for each case keeps one case's result out of the next.
        Condition out;
        EXPECT_EQ(CheckCondition(c.in, c.row, kItems, &out), c.error);
    }
}

TEST(ConditionCheck, StoresTheConnectorFromTheSecondRowOn) {
    Condition out;
    // An AND (2) given for row 0 is accepted but stored as 0, because there is no earlier
    // condition to join.
    ASSERT_EQ(CheckCondition({2, "TXT", 1, true, "41"}, 0, kItems, &out), "");
    EXPECT_EQ(out.connector, 0);
    ASSERT_EQ(CheckCondition({2, "TXT", 7, true, "41"}, 3, kItems, &out), "");
    EXPECT_EQ(out.connector, 2);
    EXPECT_EQ(out.op, 7);
    EXPECT_TRUE(out.hex);
    EXPECT_EQ(out.value, "41");
}

TEST(ConditionRows, ShowConnectorOperatorAndHexadecimalTexts) {
    char name[] = "TXT";
    char value[] = "4142";
    // The 3 and the 4 are the lengths of the name and the value.
    HVCondEntry e{1, 3, name, 1, 1, 4, value};
    // The connector is 1 here, yet its column stays blank because row 0 has none to show. The
    // number column is the row plus one.
    EXPECT_EQ(RowTexts(e, 0), (std::vector<std::string>{"1", "", "TXT", "=", "4142", "YES"}));
    e.connector = 2;
    e.op = 2;
    e.hex = 0;
    EXPECT_EQ(RowTexts(e, 4),
              (std::vector<std::string>{"5", "AND", "TXT", "Agreement forward", "4142", ""}));
}

TEST(UnmatchedFilePaths, StartInAndShortenToTheBaseFolder) {
    EXPECT_EQ(BrowseStart("/jobs/JOB", ""), "/jobs/JOB");
    EXPECT_EQ(BrowseStart("/jobs/JOB", "OUT/UNMATCH.TXT"), "/jobs/JOB/OUT/UNMATCH.TXT");
    // A slash at the end of the base must not be doubled.
    EXPECT_EQ(BrowseStart("/jobs/JOB/", "U.TXT"), "/jobs/JOB/U.TXT");
    EXPECT_EQ(BrowseStart("/jobs/JOB", "/else/U.TXT"), "/else/U.TXT");
    EXPECT_EQ(RelativeToBase("/jobs/JOB", "/jobs/JOB/OUT/UNMATCH.TXT"), "OUT/UNMATCH.TXT");
    // JOBS begins with the same letters as JOB but is another folder, so a match has to end at a
    // folder boundary. Plain prefix cutting would leave "S/U.TXT".
    EXPECT_EQ(RelativeToBase("/jobs/JOB", "/jobs/JOBS/U.TXT"), "/jobs/JOBS/U.TXT");
    EXPECT_EQ(RelativeToBase("/jobs/JOB", "/else/U.TXT"), "/else/U.TXT");
    EXPECT_EQ(RelativeToBase("", "/else/U.TXT"), "/else/U.TXT");
}

}  // namespace
}  // namespace extractdlg
