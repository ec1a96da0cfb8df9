#include "hvcommon/restext.h"

#include <gtest/gtest.h>

namespace {

TEST(FormatNumberedText, MarksAndArguments) {
    struct {
        const char* text;
        std::initializer_list<std::string_view> args;
        const char* expected;
    } cases[] = {
        {"Save changes to %1?", {"a.lay"}, "Save changes to a.lay?"},
        {"Please enter an integer between %1 and %2.",
         {"1", "32767"},
         "Please enter an integer between 1 and 32767."},
        // Every occurrence of a mark, in any order.
        {"%1 (%1)", {"x"}, "x (x)"},
        {"%2-%1", {"a", "b"}, "b-a"},
        // An argument's own text is never read for marks.
        {"File %1 and %2", {"%2.txt", "b"}, "File %2.txt and b"},
        // Marks without an argument, and text that is no mark, stay.
        {"%1 of %3", {"a", "b"}, "a of %3"},
        {"100% %0 %x %", {"a"}, "100% %0 %x %"},
        {"no marks", {}, "no marks"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(hvcommon::FormatNumberedText(c.text, c.args), c.expected) << c.text;
    }
}

}  // namespace
