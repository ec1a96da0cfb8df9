/*
 * Checks the message texts by code and kind, then the filling in of numbers. MessageText appends
 * to the text it is given, except for the enumeration line errors, which replace it; FillNumber
 * afterwards puts a number in the place of %d or %ld.
 */
#include "testfill/messages.h"

#include <gtest/gtest.h>

namespace testfill {
namespace {

// One call of MessageText: before is the text passed in, expected the same text after the call.
struct Case {
    int code;
    int kind;
    std::string before;
    std::string expected;
};

TEST(Messages, NumberColonAndText) {
    // The number is 99000 plus the code without its sign, so -76 gives 99076 and 5 gives 99005. A
    // code without a text, such as -90, still gives number and colon. Kind 1 says Item, kinds 2
    // and 3 say Column.
    const Case cases[] = {
        {-76, 1, "x",
         "x99076:Cannot create data output which exceeds 2GB.\nThe first 2GB of output data was created."},
        {-6, 1, "",
         "99006:The format is not set to Item.\nPlease set the format.\nTo close the data generation screen, click Cancel."},
        {-6, 2, "",
         "99006:The format is not set to Column.\nPlease set the format.\nTo close the data generation screen, click Cancel."},
        {-70, 2, "", "99070:There is a difference between Table information and the format information."},
        {-70, 1, "", "99070:There is a difference between Item information and the format information."},
        {-65, 3, "",
         "99065:Cannot set a NULL value to Column that has an attribute of NOT NULL. Please reset the format or reference other Column."},
        {-90, 1, "", "99090:"},
        {5, 1, "", "99005:"},
        {0, 1, "", "99000:"},
        {-200, 1, "", "99200:"},
        {-138, 1, "", "99138:No enumeration file.\nSpecify a file name."},
        {-1, 1, "", "99001:Failed to allocate memory area."},
    };
    for (const Case& c : cases) {
        std::string text = c.before;
        MessageText(c.code, c.kind, text);
        EXPECT_EQ(text, c.expected) << c.code << " kind " << c.kind;
    }
}

TEST(Messages, EnumerationLineErrorsReplaceTheTextAndTakeTheLineNumber) {
    std::string text = "99001:old";
    // These texts have no 99128 in front; they open with the place for the line number.
    MessageText(-128, 1, text);
    EXPECT_EQ(text, "%d line of a enum file The numeric value data Item includes two signs.");
    EXPECT_EQ(FillNumber(text, 3), "3 line of a enum file The numeric value data Item includes two signs.");
    text.clear();
    MessageText(-125, 2, text);
    EXPECT_EQ(text, "%d line of a enum file Data longer than Column has been defined.");
}

TEST(Messages, NumbersAreFilledLiterallyAndOtherPercentSignsStay) {
    std::string text;
    MessageText(-109, 1, text);
    EXPECT_NE(text.find("%ld."), std::string::npos);
    EXPECT_TRUE(FillNumber(text, 7).ends_with("can be specified as the number of repeats is 7."));
    // A path with "%s" and "%n" in it stays as it is.
    EXPECT_EQ(FillNumber("/tmp/%s%n/x %d", 12), "/tmp/%s%n/x 12");
    EXPECT_EQ(FillNumber("no number", 1), "no number");
}

}  // namespace
}  // namespace testfill
