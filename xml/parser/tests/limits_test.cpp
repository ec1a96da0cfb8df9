#include <gtest/gtest.h>

#include "../tools/event_printer.h"
#include "test_util.h"

using namespace RAVAZ;

namespace {

std::u16string repeat(const std::u16string& s, int n) {
    std::u16string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

}  // namespace

// Hostile inputs end with their own error, never with a stack overflow or exhausted memory.
TEST(Limits, EachBoundHasItsOwnError) {
    XmlParseLimits limits;
    struct Case {
        std::u16string text;
        unsigned short code;
    };
    const Case cases[] = {
        {repeat(u"<a>", 200000), kXmlErrElementDepth},
        {u"<!DOCTYPE d [" + repeat(u"<![INCLUDE[", 100000) + u"]><d/>", kXmlErrConditionalDepth},
        {u"<!DOCTYPE d [<![IGNORE[" + repeat(u"<![", 100000) + u"]><d/>", kXmlErrConditionalDepth},
        {u"<!DOCTYPE d [<!ELEMENT d " + repeat(u"(", 100000) + u"]><d/>", kXmlErrGroupDepth},
        // A parameter entity that refers to itself nests replacement texts without end.
        {u"<!DOCTYPE d [<!ENTITY % p '&#37;p;'>%p;]><d/>", kXmlErrEntityDepth},
        // Exponential expansion: every level doubles the text.
        {u"<!DOCTYPE d [<!ENTITY % a0 '" + repeat(u"x", 1000) + u"'>" +
             [] {
                 std::u16string s;
                 for (int i = 1; i < 40; ++i) {
                     std::u16string n =
                         u"a" + std::u16string(1, u'0' + i / 10) + std::u16string(1, u'0' + i % 10);
                     std::u16string prev = i == 1 ? u"a0"
                                                  : u"a" + std::u16string(1, u'0' + (i - 1) / 10) +
                                                        std::u16string(1, u'0' + (i - 1) % 10);
                     s += u"<!ENTITY % " + n + u" '%" + prev + u";%" + prev + u";'>";
                 }
                 return s + u"<!ENTITY e '%a39;'>";
             }() +
             u"]><d/>",
         kXmlErrExpansionSize},
    };
    for (const Case& k : cases) {
        XmlEventRecorder::Options o;
        o.record = false;
        XmlEventRecorder r(o);
        r.setLimits(limits);
        EXPECT_FALSE(r.parseText(k.text)) << k.code;
        EXPECT_EQ(r.errorCode(), k.code);
    }
}

TEST(Limits, DocumentsWithinTheBoundsParse) {
    XmlEventRecorder::Options o;
    o.record = false;
    XmlEventRecorder r(o);
    EXPECT_TRUE(r.parseText(repeat(u"<a>", 5000) + repeat(u"</a>", 5000)));
}
