/*
 * Tables of inputs and expected answers drive the character-class predicates, the
 * string-production predicates and the unit comparison. Single units go through both CXmlCType and
 * the parser's own functions, which have to agree with the same row. Whole strings go through
 * CXmlStringType by way of a function pointer held in each row, so one loop serves every
 * production. The tests share no state; a new case is normally just a new row, with its columns in
 * the order the row type declares.
 */
#include "markscan/chartype.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>

#include "markscan/parser.h"
#include "test_util.h"

using namespace RAVAZ;
using test::str;

TEST(CharClasses, UnitsAgainstEveryClass) {
    using P = CWynDocParserBaseImpl;
    // The flags are positional: a row reads unit, chr, content, name, nameStart, pubid. The unit
    // is wider than 16 bits so that it can also hold 0x10000, one past the largest UTF-16 unit.
    struct Case {
        unsigned c;
        bool chr, content, name, nameStart, pubid;
    };
    // Most rows sit at an edge or separate two classes. 0x9FA5 may start a name while 0x9FA6 may
    // not even occur in one; '7' may continue a name but not start it; ']' and '&' are characters
    // but not content characters. Surrogates such as 0xD800 count as characters here because a
    // single unit is judged without its partner.
    const Case cases[] = {
        {0x10000, false, false, false, false, false},  // the end marker
        {0x09, true, true, false, false, false},      {0x0B, false, false, false, false, false},
        {0x0A, true, true, false, false, true},       {0xD800, true, true, false, false, false},
        {0xDFFF, true, true, false, false, false},    {0xFFFD, true, true, false, false, false},
        {0xFFFE, false, false, false, false, false},  {']', true, false, false, false, false},
        {'>', true, true, false, false, false},       {'&', true, false, false, false, false},
        {0x00B7, true, true, true, false, false},     {0x0300, true, true, true, false, false},
        {'_', true, true, true, true, true},          {':', true, true, true, true, true},
        {0x4E00, true, true, true, true, false},      {0x9FA5, true, true, true, true, false},
        {0x9FA6, true, true, false, false, false},    {0xAC00, true, true, true, true, false},
        {0x0660, true, true, true, false, false},     {'7', true, true, true, false, true},
        {'\'', true, true, false, false, true},       {'"', true, true, false, false, false},
        {0x00D7, true, true, false, false, false},
    };
    for (const Case& k : cases) {
        // All rows share the same expectation lines, so a failure would not tell which row it came
        // from without this trace. It shows the unit in decimal: 0x4E00 appears as 19968.
        SCOPED_TRACE(k.c);
        EXPECT_EQ(CXmlCType::isChar(k.c), k.chr);
        EXPECT_EQ(CXmlCType::isContentChar(k.c), k.content);
        EXPECT_EQ(CXmlCType::isNameChar(k.c), k.name);
        EXPECT_EQ(CXmlCType::isNameStartChar(k.c), k.nameStart);
        EXPECT_EQ(CXmlCType::isPubidChar(k.c), k.pubid);
        // The parser's own tests, which also take the end marker.
        const int u = static_cast<int>(k.c);
        // Both arrays list the classes in the same order, chr to pubid. Reordering one alone would
        // compare different classes with each other.
        const std::array<bool, 5> parser = {P::isChar(u), P::isContentChar(u), P::isNameChar(u),
                                            P::isNameStartChar(u), P::isPubidChar(u)};
        EXPECT_EQ(parser, (std::array<bool, 5>{k.chr, k.content, k.name, k.nameStart, k.pubid}));
    }
    // The ASCII tests: digits, hexadecimal digits, upper and lower case, each at its bounds.
    struct Ascii {
        int c;
        bool digit, xdigit, upper, lower;
    };
    // Each range is tested at its first and last member and at the neighbours outside: '/' and ':'
    // enclose the digits, '@' and '[' the upper case, '`' and '{' the lower case. 'f' and 'g' mark
    // where hexadecimal digits stop inside the alphabet.
    const Ascii ascii[] = {
        {'0', true, true, false, false},       {'9', true, true, false, false},
        {'/', false, false, false, false},     {':', false, false, false, false},
        {'a', false, true, false, true},       {'f', false, true, false, true},
        {'g', false, false, false, true},      {'z', false, false, false, true},
        {'A', false, true, true, false},       {'F', false, true, true, false},
        {'G', false, false, true, false},      {'Z', false, false, true, false},
        {'@', false, false, false, false},     {'[', false, false, false, false},
        {'`', false, false, false, false},     {'{', false, false, false, false},
        {0xFF10, false, false, false, false},  // a full-width digit
        {0x10000, false, false, false, false},
    };
    for (const Ascii& k : ascii) {
        const std::array<bool, 4> got = {P::isAsciiDigit(k.c), P::isAsciiXDigit(k.c),
                                         P::isAsciiUpperCase(k.c), P::isAsciiLowerCase(k.c)};
        EXPECT_EQ(got, (std::array<bool, 4>{k.digit, k.xdigit, k.upper, k.lower})) << k.c;
    }
    // This test takes a whole code point, not a unit, so 0xD800 is refused here although isChar
    // accepts it above. 0x10FFFF is the last code point there is.
    EXPECT_FALSE(CXmlCType::isUcs4Char(0xD800));
    EXPECT_TRUE(CXmlCType::isUcs4Char(0x10FFFF));
    EXPECT_FALSE(CXmlCType::isUcs4Char(0x110000));
}

TEST(StringProductions, WholeStrings) {
    struct Case {
        const char16_t* text;
        bool (*test)(const CVovidString&);
        bool expected;
    };
    // The reference rows separate what is written from what it stands for. A bare '<' is refused
    // in an attribute value, but "&#0060;" (decimal 60, the same character) passes. Leading zeros
    // do not matter, so "&#x0000000041;" is simply 'A', while a capital X is no hexadecimal
    // marker. Entity values allow '<' but refuse a bare '%' or '&'.
    const Case cases[] = {
        {u"a b", CXmlStringType::isNames, true},
        {u"a\t\r\n b", CXmlStringType::isNames, true},
        {u"a ", CXmlStringType::isNames, false},
        {u" a", CXmlStringType::isNames, false},
        {u"a:b", CXmlStringType::isNCName, false},
        {u"a:b", CXmlStringType::isQName, true},
        {u"a:b:c", CXmlStringType::isQName, false},
        {u"a::b", CXmlStringType::isQName, false},
        {u"'a]b'", CXmlStringType::isAttValue, true},
        {u"'&#x0000000041;'", CXmlStringType::isAttValue, true},
        {u"'a<b'", CXmlStringType::isAttValue, false},
        {u"'&#0060;'", CXmlStringType::isAttValue, true},
        {u"'&#X41;'", CXmlStringType::isAttValue, false},
        {u"'a<b'", CXmlStringType::isEntityValue, true},
        {u"'&#38;amp;'", CXmlStringType::isEntityValue, true},
        {u"'&#38;#60;'", CXmlStringType::isEntityValue, true},
        // Any character may be written by reference, "&" too; what the value then spells
        // is not looked at here.
        {u"'&#38;'", CXmlStringType::isEntityValue, true},
        {u"\"&#x26;\"", CXmlStringType::isEntityValue, true},
        {u"'&#38;;'", CXmlStringType::isEntityValue, true},
        {u"'&#38;#;'", CXmlStringType::isEntityValue, true},
        {u"'&#x1F600;'", CXmlStringType::isEntityValue, true},
        {u"'&#38'", CXmlStringType::isEntityValue, false},
        {u"'&#38;&'", CXmlStringType::isEntityValue, false},
        {u"'&#0;'", CXmlStringType::isEntityValue, false},
        {u"'100%'", CXmlStringType::isEntityValue, false},
        {u"'a'b'", CXmlStringType::isEntityValue, false},
        {u"<!---->", CXmlStringType::isComment, true},
        {u"<!-- a -- b -->", CXmlStringType::isComment, false},
        // A surrogate pair is one character; a surrogate standing alone is none.
        {u"'a\xD83D\xDE00.dtd'", CXmlStringType::isSystemLiteral, true},
        {u"'a\xDE00.dtd'", CXmlStringType::isSystemLiteral, false},
        {u"'a\xD83D.dtd'", CXmlStringType::isSystemLiteral, false},
        {u"'\xDE00\xD83D'", CXmlStringType::isSystemLiteral, false},
        {u"'a\xD83D'", CXmlStringType::isSystemLiteral, false},
        {u"'-//a\xDE00'", CXmlStringType::isPubidLiteral, false},
        {u"'\xD83D\xDE00'", CXmlStringType::isAttValue, true},
        {u"'\xDE00'", CXmlStringType::isAttValue, false},
        {u"'\xD83D\xDE00'", CXmlStringType::isEntityValue, true},
        {u"'\xDE00'", CXmlStringType::isEntityValue, false},
        {u"<!--\xD83D\xDE00-->", CXmlStringType::isComment, true},
        {u"<!--\xD83D-->", CXmlStringType::isComment, false},
        {u"<!--\xDE00-->", CXmlStringType::isComment, false},
        {u"<!---\xDE00-->", CXmlStringType::isComment, false},
        {u"<!--a-->x", CXmlStringType::isComment, false},
        {u"UTF-8", CXmlStringType::isEncName, true},
        {u"8bit", CXmlStringType::isEncName, false},
        {u"1 0", CXmlStringType::isVersionNum, false},
        {u"", CXmlStringType::isName, false},
    };
    for (const Case& k : cases) {
        std::string shown;  // units beyond ASCII in hex
        for (const char16_t* p = k.text; *p; ++p) {
            // The longest text written is a backslash, an x and four digits, six characters plus
            // the terminator, so eight bytes are enough for any 16-bit unit.
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%04X", static_cast<unsigned>(*p));
            shown += *p < 0x80 ? std::string(1, static_cast<char>(*p)) : std::string(hex);
        }
        SCOPED_TRACE(shown);
        EXPECT_EQ(k.test(str(k.text)), k.expected);
    }
    // The result is an index into the string, not a count from the start position: blank, tab and
    // blank fill 0 to 2, and 'a' stands at 3. Without any such character the answer is -1.
    EXPECT_EQ(CXmlStringType::getNextNots(str(u" \t a"), 0), 3);
    EXPECT_EQ(CXmlStringType::getNextNots(str(u"  "), 0), -1);
    // A negative start gives -1 as well, even though the string holds a match at index 0.
    EXPECT_EQ(CXmlStringType::getNextNots(str(u"a"), -1), -1);
}

TEST(CharClasses, CompareUnits) {
    // The strings differ only in their fifth unit, so the length decides: five units give -1
    // because 'A' is below 'B', four units compare equal.
    EXPECT_EQ(compareUnits(u"CDATA", u"CDATB", 5), -1);
    EXPECT_EQ(compareUnits(u"CDATA", u"CDATB", 4), 0);
    // Units compare as unsigned values. Taken as a signed 16-bit number, 0xFFFF would be -1 and
    // sort before 'a'.
    EXPECT_EQ(compareUnits(u"\xFFFF", u"a", 1), 1);
    // With a length of zero there is nothing to read, so null pointers are accepted and count as
    // equal.
    EXPECT_EQ(compareUnits(nullptr, nullptr, 0), 0);
}
