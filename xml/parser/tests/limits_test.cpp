#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../tools/event_printer.h"
#include "markscan/readers.h"
#include "test_util.h"
#include "testsupport/scratch_folder.h"

using namespace RAVAZ;

namespace {

std::u16string repeat(const std::u16string& s, int n) {
    std::u16string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

std::u16string number(int i) {
    std::string s = std::to_string(i);
    return std::u16string(s.begin(), s.end());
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
    // Entity texts used often, nested and in attribute values, within the budget.
    XmlEventRecorder r2(o);
    EXPECT_TRUE(r2.parseText(
        u"<!DOCTYPE d [<!ENTITY t \"" + repeat(u"y", 1000) +
        u"\"><!ENTITY u \"<b>&t;</b>\"><!ENTITY a0 \"x\">" +
        [] {
            std::u16string s;
            for (int i = 1; i < 16; ++i)
                s += u"<!ENTITY a" + number(i) + u" \"&a" + number(i - 1) + u";&a" +
                     number(i - 1) + u";\">";
            return s;
        }() + u"]><d x=\"&a15;\">" + repeat(u"&u;", 300) + repeat(u"<c y='&a10;'/>", 100) +
        u"</d>"))
        << r2.errorCode();
}

namespace {

// A DOCTYPE declaring `name`0 as `first` and each `name`i as `text`(i - 1 spelled out
// by the caller) for i in 1..levels-1.
std::u16string chainOfEntities(const std::u16string& name, const std::u16string& first,
                               int levels, std::u16string (*text)(const std::u16string& inner)) {
    std::u16string s = u"<!DOCTYPE d [<!ENTITY " + name + u"0 \"" + first + u"\">";
    for (int i = 1; i < levels; ++i)
        s += u"<!ENTITY " + name + number(i) + u" \"" + text(u"&" + name + number(i - 1) + u";") +
             u"\">";
    return s + u"]>";
}

// A handler that knows one entity and expands every reference to it with a parser of its
// own, as a loader does; it sets no limits and passes nothing on.
class Expander : public CWynXmlDocParseEventHandler {
  public:
    explicit Expander(std::u16string text) : m_text(std::move(text)) { addRef(); }
    const MemManager* getAllocInfo() const override { return &m_mem; }
    void OnError(const CQnDOMException& e) override {
        if (!error) error = e.WCode();
        for (auto* p : m_parsers) p->StopParse();
    }
    void OnFindEntityReference(CVovidString&) override {
        CAdminObject<CWynXmlStreamReader> reader(new CWynXmlStringReader(test::str(m_text)));
        CXmlDocParseEventHandler self(this);
        CAdminObject<CWynDocParserBaseImpl> p(
            new CWynDocParserBaseImpl(reader, self, CWynDocParserBaseImpl::kInternalGE));
        m_parsers.push_back(p.get());
        p->Parse();
        m_parsers.pop_back();
    }
    unsigned short parse(const std::u16string& document, const XmlParseLimits& limits) {
        CAdminObject<CWynXmlStreamReader> reader(new CWynXmlStringReader(test::str(document)));
        CXmlDocParseEventHandler self(this);
        CAdminObject<CWynDocParserBaseImpl> p(
            new CWynDocParserBaseImpl(reader, self, CWynDocParserBaseImpl::kDocument));
        p->setLimits(limits);
        m_parsers.push_back(p.get());
        p->Parse();
        m_parsers.pop_back();
        return error;
    }
    unsigned short error = 0;

  private:
    std::u16string m_text;
    MemManager m_mem{true};
    std::vector<CWynDocParserBaseImpl*> m_parsers;
};

}  // namespace

// Entity attacks through the recording handler of xmlevents: the parsers of the nested
// replacement texts share the document's budget, so each attack stops at its limit
// after little work (the recorded events stay few).
TEST(Limits, NestedExpansionsShareTheDocumentsBudget) {
    struct Case {
        const char* what;
        std::u16string text;
        unsigned short code;
    };
    const Case cases[] = {
        {"ten levels of ten references in content",
         chainOfEntities(u"l", u"lol", 10, [](const std::u16string& r) { return repeat(r, 10); }) +
             u"<d>&l9;</d>",
         kXmlErrExpansionSize},
        {"a 100,000-unit text referred to 20,000 times",
         u"<!DOCTYPE d [<!ENTITY big \"" + repeat(u"x", 100000) + u"\">]><d>" +
             repeat(u"&big;", 20000) + u"</d>",
         kXmlErrExpansionSize},
        {"sixty nested texts of 9,000 open elements each",
         chainOfEntities(u"e", repeat(u"<a>", 9000) + repeat(u"</a>", 9000), 60,
                         [](const std::u16string& r) {
                             return repeat(u"<a>", 9000) + r + repeat(u"</a>", 9000);
                         }) +
             u"<d>&e59;</d>",
         kXmlErrElementDepth},
        {"a hundred texts each referring to the one before",
         chainOfEntities(u"n", u"x", 100, [](const std::u16string& r) { return r; }) +
             u"<d>&n99;</d>",
         kXmlErrEntityDepth},
        {"doubling references in an attribute value",
         chainOfEntities(u"a", u"x", 30, [](const std::u16string& r) { return r + r; }) +
             u"<d x=\"&a29;\"/>",
         kXmlErrExpansionSize},
    };
    for (const Case& k : cases) {
        XmlEventRecorder r;
        EXPECT_FALSE(r.parseText(k.text)) << k.what;
        EXPECT_EQ(r.errorCode(), k.code) << k.what;
        EXPECT_LT(r.lines().size(), 200000u) << k.what;
    }
}

// The budget is the parser's: a handler that starts a parser for each reference, with no
// limits of its own, is held to the document's limits.
TEST(Limits, EveryHandlerInheritsTheBudget) {
    XmlParseLimits limits;
    limits.maxElementDepth = 10;
    Expander nested(repeat(u"<b>", 6) + repeat(u"</b>", 6));
    EXPECT_EQ(nested.parse(u"<a><a><a><a><a>&e;</a></a></a></a></a>", limits),
              kXmlErrElementDepth);
    Expander shallow(u"<b/>");
    EXPECT_EQ(shallow.parse(u"<a><a><a><a><a>&e;</a></a></a></a></a>", limits), 0);
    // A text that refers to itself through the handler nests until the limit.
    Expander recursive(u"x&e;");
    EXPECT_EQ(recursive.parse(u"<a>&e;</a>", XmlParseLimits()), kXmlErrEntityDepth);
    // Each parser's text counts against the one budget of expanded units.
    Expander large(repeat(u"x", 50000));
    EXPECT_EQ(large.parse(u"<a>" + repeat(u"&e;", 100) + u"</a>", XmlParseLimits()),
              kXmlErrExpansionSize);
}

// A large external entity is the document's own text, not an amplification; read again
// and again it still meets the ceiling of expanded units.
TEST(Limits, ExternalEntitiesCountAsTheDocumentsText) {
    const testsupport::ScratchFolder scratch("markscan-limits-");
    const std::string dir = scratch.path();
    {
        std::ofstream(dir + "/big.ent") << std::string(1500000, 'x');
        std::ofstream(dir + "/once.xml")
            << "<!DOCTYPE d [<!ENTITY big SYSTEM 'big.ent'>]><d>&big;</d>";
        std::string many = "<!DOCTYPE d [<!ENTITY big SYSTEM 'big.ent'>]><d>";
        for (int i = 0; i < 30; ++i) many += "&big;";
        std::ofstream(dir + "/many.xml") << many + "</d>";
    }
    XmlEventRecorder::Options o;
    o.record = false;
    XmlEventRecorder once(o);
    EXPECT_TRUE(once.parseFile(dir + "/once.xml")) << once.errorCode();
    XmlEventRecorder many(o);
    EXPECT_FALSE(many.parseFile(dir + "/many.xml"));
    EXPECT_EQ(many.errorCode(), kXmlErrExpansionSize);
}
