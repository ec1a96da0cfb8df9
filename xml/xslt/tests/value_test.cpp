// Conversions between the kinds of values.
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "test_support.h"

namespace RAVAZ::test {
namespace {

// NaN in the number column marks text the conversion has to reject. The table pins the grammar:
// digits may be missing on one side of the point but not on both, a single leading minus is the
// one sign taken, and exponents and hex are refused. Blanks, tabs and line feeds around the number
// are dropped, but "1 2" with a blank inside is NaN.
TEST(StringToNumber, ReadsXPathNumbersOnly) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        const char* text;
        double number;
    } cases[] = {{".", nan},       {"5.", 5},      {".5", 0.5},   {"1.2.3", nan}, {"+1", nan},
                 {"1e3", nan},     {"0x10", nan},  {"1 2", nan},  {" 12 ", 12},   {"", nan},
                 {"-", nan},       {" -12.50 ", -12.5}, {"\t7\n", 7}, {"--1", nan},
                 {"123456789012345678901234567890", 1.2345678901234568e29}};
    for (const auto& c : cases) {
        const double got = XPathValue::stringToNumber(vs(std::string(c.text)));
        // NaN is unequal to itself, so EXPECT_EQ would fail even on the right answer; those rows
        // ask isnan instead.
        if (std::isnan(c.number)) {
            EXPECT_TRUE(std::isnan(got)) << c.text;
        } else {
            EXPECT_EQ(got, c.number) << c.text;
        }
    }
    // -0 == 0 holds for doubles, so the table could not catch a lost sign; signbit can.
    EXPECT_TRUE(std::signbit(XPathValue::stringToNumber(vs(std::string("-0")))));
}

// Short numbers are read without a copy; each must be the double strtod
// rounds to, on both sides of the length where the long road takes over.
TEST(StringToNumber, ShortAndLongNumbersRoundAsStrtod) {
    // Write these texts in the form both readers accept, without exponent, plus sign or blanks,
    // since strtod takes more than XPath does. 9007199254740993 is 2^53 + 1, which no double
    // holds: it lies halfway between two of them and rounds to the even one, 9007199254740992.
    const char* const cases[] = {
        "0",
        "-0.0",
        "7",
        "0.1",
        "0.3",
        "-.5",
        "123.456",
        "95012.38841989999",
        "0.000000000000001",
        "0.0000000000000001",
        "999999999999999",
        "9999999999999999",
        "9007199254740993",
        "12345678.1234567",
        "1234567.12345678",
        "000000000000000000012",
        "3.141592653589793",
        "2.2250738585072014",
        "-4503599627370495.5",
    };
    for (const char* text : cases) {
        const double got = XPathValue::stringToNumber(vs(std::string(text)));
        EXPECT_EQ(got, std::strtod(text, nullptr)) << text;
        // The expected sign is read from the first character, so a negative text must begin with
        // its minus. This is what tells "-0.0" from "0".
        EXPECT_EQ(std::signbit(got), text[0] == '-') << text;
    }
}

// The result has no exponent, however large or small the number: 1e-20 becomes "0.", nineteen
// zeros and a 1. Digits stop once they identify the double, and zeros fill the places up to the
// point, as in 12345678901234567000. Negative zero loses its sign here, unlike in the reading
// direction.
TEST(NumberToString, PrintsAsManyDigitsAsTellTheNumberApart) {
    const struct {
        double number;
        std::string text;
    } cases[] = {{1.5, "1.5"},
                 {100, "100"},
                 {0.1 + 0.2, "0.30000000000000004"},
                 {1.0 / 3, "0.3333333333333333"},
                 {2.0 / 3, "0.6666666666666666"},
                 {123456.789, "123456.789"},
                 {-0.5, "-0.5"},
                 {1e-20, "0.00000000000000000001"},
                 {-1e-20, "-0.00000000000000000001"},
                 {-0.0, "0"},
                 {1234567.125, "1234567.125"},
                 {0.000001, "0.000001"},
                 {1e20, "100000000000000000000"},
                 {1.5e300 / 1e280, "150000000000000000000"},
                 {12345678901234567890.0, "12345678901234567000"},
                 // Integers on both sides of 2^53, where exact digits give way
                 // to the shortest form.
                 {-7, "-7"},
                 {9007199254740991.0, "9007199254740991"},
                 {-9007199254740991.0, "-9007199254740991"},
                 {9007199254740992.0, "9007199254740992"},
                 {9007199254740994.0, "9007199254740994"},
                 {123456789012345680000.0, "123456789012345680000"},
                 {4503599627370495.5, "4503599627370495.5"},
                 {1e308, "1" + std::string(308, '0')},
                 {-1e-300, "-0." + std::string(299, '0') + "1"},
                 {5e-324, "0." + std::string(323, '0') + "5"},
                 {std::numeric_limits<double>::infinity(), "Infinity"},
                 {-std::numeric_limits<double>::infinity(), "-Infinity"},
                 {std::numeric_limits<double>::quiet_NaN(), "NaN"}};
    for (const auto& c : cases) EXPECT_EQ(narrow(XPathValue::numberToString(c.number)), c.text);
}

// Adding 0.5 and taking the floor is not enough: 0.49999999999999994 + 0.5 rounds to 1 as a
// double, yet the answer must be 0. The values around 3e9 lie beyond a signed 32-bit integer, so a
// detour through int would break them.
TEST(RoundHalfUp, RoundsHalvesTowardsPositiveInfinity) {
    const struct {
        double in, out;
    } cases[] = {{2.5, 3},         {-2.5, -2}, {2.4, 2},          {-0.4, -0.0}, {-0.5, -0.0},
                 {0.49999999999999994, 0}, {-1.5, -1}, {3e9 + 0.5, 3e9 + 1}, {-3e9 - 0.5, -3e9}};
    for (const auto& c : cases) {
        const double got = XPathValue::roundHalfUp(c.in);
        EXPECT_EQ(got, c.out) << c.in;
        // Inputs from -0.5 up to zero round to negative zero, which EXPECT_EQ takes for 0. The
        // sign matters because 1 div round(-0.4) depends on it.
        EXPECT_EQ(std::signbit(got), std::signbit(c.out)) << c.in;
    }
    EXPECT_TRUE(std::isnan(XPathValue::roundHalfUp(std::nan(""))));
}

TEST(Conversions, FollowTheKindOfTheValue) {
    // An unset value still answers as a number and as a boolean; asking for its string is what
    // throws.
    XPathValue unset;
    EXPECT_EQ(unset.toNumber(), 0);
    EXPECT_FALSE(unset.toBoolean());
    try {
        unset.toString();
        ADD_FAILURE();
    } catch (const XSLTException& e) {
        EXPECT_EQ(e.getNumber(), kXsltValueUnset);
    }
    // A string is true when it is not empty, whatever it spells, so "false" converts to true.
    EXPECT_TRUE(XPathValue::fromString(vs(std::string("false"))).toBoolean());
    EXPECT_FALSE(XPathValue::fromNumber(std::nan("")).toBoolean());
    EXPECT_FALSE(XPathValue::fromNumber(-0.0).toBoolean());
    // A number is false for zero and NaN alone; a tiny one must not be taken for zero.
    EXPECT_TRUE(XPathValue::fromNumber(-1e-300).toBoolean());
    // A copy carries only the member of its kind.
    XPathValue s = XPathValue::fromString(vs(std::string("text")));
    // The kind is changed by hand while the string member still holds "text". The copy has to go
    // by kind, so it takes the 2 and leaves its own string empty.
    s.kind = XPathValue::Number;
    s.number = 2;
    XPathValue copy(s);
    EXPECT_TRUE(copy.string.isEmpty());
    EXPECT_EQ(narrow(copy.toString()), "2");
    XPathValue empty;
    // A node-set without nodes has the empty string as its string value, and its number follows
    // from that string: NaN, not the 0 of an unset value.
    empty.kind = XPathValue::NodeSet;
    EXPECT_EQ(narrow(empty.toString()), "");
    EXPECT_TRUE(std::isnan(empty.toNumber()));
}

TEST(Messages, ComeFromTheMessageLibraryByNumber) {
    XSLTException e(kXsltNodeSetRequired);
    EXPECT_EQ(e.getNumber(), 8229);
    EXPECT_FALSE(e.getMessage().isEmpty());
    // A number without a text gives an empty string rather than an error.
    EXPECT_TRUE(loadMessageText(0).isEmpty());
    EXPECT_TRUE(loadMessageText(kXsltSaxException).isEmpty());
    // 8229 + 65536 = 73765 finds the same text as 8229, so bits above the low sixteen must not
    // affect the lookup.
    EXPECT_EQ(narrow(loadMessageText(8229 + 0x10000)), narrow(loadMessageText(8229)));
    XSLTException d;
    EXPECT_EQ(d.getNumber(), 8192);
    // The expected text is built from e after the copy has grown. Were the two to share their
    // text, e would have grown as well and the comparison would fail.
    XSLTException copy = e;
    copy.addMessage(kXsltUnionLeft);
    EXPECT_EQ(narrow(copy.getMessage()), narrow(e.getMessage()) + narrow(loadMessageText(8257)));
    copy.insertMessage(vs(std::string("> ")));
    EXPECT_EQ(narrow(copy.getMessage()).substr(0, 2), "> ");
    // Adding and inserting text leaves the number of the first message in place.
    EXPECT_EQ(copy.getNumber(), 8229);
}

}  // namespace
}  // namespace RAVAZ::test
