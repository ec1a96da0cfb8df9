#include <gtest/gtest.h>

#include "../tools/event_printer.h"
#include "test_util.h"

using namespace RAVAZ;

namespace {

using Doc = CWynDocParserBaseImpl;

// The events of a parse without the encoding report and the document frame.
std::string events(const std::u16string& text, int type = Doc::kDocument) {
    XmlEventRecorder r;
    r.parseText(text, type);
    std::string out;
    for (const auto& l : r.lines()) {
        if (l.rfind("detectEncoding", 0) == 0 || l == "startDocument" ||
            l.rfind("endDocument", 0) == 0)
            continue;
        out += l + "|";
    }
    return out;
}

unsigned short errorOf(const std::u16string& text, int type = Doc::kDocument) {
    XmlEventRecorder r;
    r.parseText(text, type);
    return r.errorCode();
}

}  // namespace

TEST(Parser, EventSequences) {
    struct Case {
        std::u16string text;
        std::string events;
    };
    const Case cases[] = {
        {u"<a x=\"1\">t</a>",
         "startElement \"a\"|startAttribute \"x\"|value \"1\"|endAttribute|closeTag \"a\"|text "
         "\"t\"|"
         "endElement \"a\"|"},
        {u"<a/>", "startElement \"a\"|closeEmptyTag \"a\"|endElement \"a\"|"},
        {u"<?xml version='1.0' encoding='UTF-8' standalone='yes'?>\n<a/>",
         "startXmlDecl|version \"1.0\"|encoding \"UTF-8\"|standalone \"yes\"|endXmlDecl|text "
         "\"\\n\"|"
         "startElement \"a\"|closeEmptyTag \"a\"|endElement \"a\"|"},
        {u"  \r\n\t<a/>",
         "text \"  \\n\"|text \"\\t\"|startElement \"a\"|closeEmptyTag \"a\"|endElement \"a\"|"},
        {u"<a>x<!--c-->y&amp;z</a>",
         "startElement \"a\"|closeTag \"a\"|text \"x\"|startComment|comment \"c\"|endComment|text "
         "\"y\"|"
         "text \"&\"|text \"z\"|endElement \"a\"|"},
        {u"<a>one\r\ntwo</a>",
         "startElement \"a\"|closeTag \"a\"|text \"one\\n\"|text \"two\"|endElement \"a\"|"},
        {u"<a>]]</a>", "startElement \"a\"|closeTag \"a\"|text \"]]\"|endElement \"a\"|"},
        {u"<a>&e;&f;&e;&e;&ef;</a>",
         "startElement \"a\"|closeTag \"a\"|entityReference \"e\"|entityReference "
         "\"f\"|entityReference \"e\"|entityReference \"e\"|entityReference \"ef\"|endElement "
         "\"a\"|"},
        {u"<a>&#x10000;&e;</a>",
         "startElement \"a\"|closeTag \"a\"|text \"\xF0\x90\x80\x80\"|entityReference "
         "\"e\"|endElement \"a\"|"},
        {u"<a x='p&lt;q' y=\"&#65;\"/>",
         "startElement \"a\"|startAttribute \"x\"|value \"p\"|value \"<\"|value \"q\"|endAttribute|"
         "startAttribute \"y\"|charRef \"A\"|endAttribute|closeEmptyTag \"a\"|endElement \"a\"|"},
        {u"<a x='a\r\nb'/>",
         "startElement \"a\"|startAttribute \"x\"|text \"a\\n\"|value \"b\"|endAttribute|"
         "closeEmptyTag \"a\"|endElement \"a\"|"},
        {u"<a><![CDATA[x]]]]></a>",
         "startElement \"a\"|closeTag \"a\"|cdata \"x]]\"|endElement \"a\"|"},
        {u"<a><?pi  x?"
         u"?></a>",
         "startElement \"a\"|closeTag \"a\"|piTarget \"pi\"|piContent \"x?\"|endElement \"a\"|"},
        {u"<a/>\n\n",
         "startElement \"a\"|closeEmptyTag \"a\"|endElement \"a\"|text \"\\n\"|text \"\\n\"|"},
        {u"<a/>  <!--x-->",
         "startElement \"a\"|closeEmptyTag \"a\"|endElement \"a\"|text \"  \"|startComment|"
         "comment \"x\"|endComment|"},
    };
    for (const Case& k : cases) EXPECT_EQ(events(k.text), k.events);
}

TEST(Parser, SyntaxErrors) {
    struct Case {
        std::u16string text;
        unsigned short code;
    };
    const Case cases[] = {
        {u"", 0x1448},
        {u"  ", 0x1448},
        {u"x<a/>", 0x1424},
        {u"</a>", 0x1426},
        {u"<![CDATA[x]]><a/>", 0x1437},
        {u" <?xml version='1.0'?><a/>", 0x1446},
        {u"<?XML version='1.0'?><a/>", 0x143E},
        {u"<?xml version='1.0' standalone='YES'?><a/>", 0x1430},
        {u"<?xml version='1.0' standalone='maybe'?><a/>", 0x142F},
        {u"<?xml version=\"1.0'?><a/>", 0x1439},
        {u"<?xml version=''?><a/>", 0x143A},
        {u"<!DOCTYPE a><!DOCTYPE a><a/>", 0x1413},
        {u"<!DOCTYPE a SYSTEMS 'x'><a/>", 0x152b},
        {u"<a x='1'y='2'/>", 0x1432},
        {u"<a/ >", 0x1414},
        {u"<a x></a>", 0x1405},
        {u"<a x=1/>", 0x1406},
        {u"<a x='<'/>", 0x1404},
        {u"<ab></a>", 0x141d},
        {u"<a></a x>", 0x141b},
        {u"<a></ a>", 0x141c},
        {u"<a>x]]>y</a>", 0x1449},
        {u"<a>\u0001</a>", 0x140a},
        {u"<a>&1;</a>", 0x142b},
        {u"<a>&#X41;</a>", 0x1409},
        {u"<a>&#xD800;</a>", 0x140b},
        {u"<a>&#12345678901;</a>", 0x140c},
        {u"<a>&amp </a>", 0x141e},
        {u"<a><![cdata[x]]></a>", 0x1407},
        {u"<a><!--a--b--></a>", 0x140e},
        {u"<a><?xml x?></a>", 0x1446},
        {u"<a>", 0x1448},
        {u"<a/><b/>", 0x1443},
        {u"<a/>x", 0x1442},
        {u"<a/><", 0x1448},
    };
    for (const Case& k : cases)
        EXPECT_EQ(errorOf(k.text), k.code) << std::string(k.text.begin(), k.text.end());
}

// Every pseudo-attribute after the first needs white space before it.
// Every ASCII unit inside and at the start of a name: letters, digits, "-", ".", "_" and ":"
// continue a name, letters, "_" and ":" start one; any other unit ends the tag badly here.
// In content every character but "<" and "&" is text.
TEST(Parser, AsciiUnitsOfNamesAndText) {
    for (char16_t c = 0; c < 128; ++c) {
        SCOPED_TRACE(static_cast<int>(c));
        const bool letter = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
        const bool start = letter || c == u'_' || c == u':';
        const bool name = start || (c >= u'0' && c <= u'9') || c == u'-' || c == u'.';
        const std::u16string inside = std::u16string(u"<a") + c + u"b/>";
        EXPECT_EQ(errorOf(inside) == 0, name);
        if (name) {
            std::string expected = "startElement \"a";
            expected += static_cast<char>(c);
            EXPECT_EQ(events(inside).rfind(expected + "b\"|", 0), 0u) << events(inside);
        }
        EXPECT_EQ(errorOf(std::u16string(u"<") + c + u"b/>") == 0, start);
        const bool chr = c == 0x09 || c == 0x0A || c == 0x0D || c >= 0x20;
        EXPECT_EQ(errorOf(std::u16string(u"<a>x") + c + u"y</a>") == 0,
                  chr && c != u'<' && c != u'&');
    }
}

TEST(Parser, PseudoAttributesAreSeparatedByWhiteSpace) {
    struct Case {
        std::u16string text;
        int type;
        unsigned short code;
    };
    const Case cases[] = {
        {u"<?xml version='1.0' encoding='UTF-8'standalone='yes'?><a/>", Doc::kDocument, 0x143D},
        {u"<?xml version='1.0'encoding='UTF-8'?><a/>", Doc::kDocument, 0x143D},
        {u"<?xml version='1.0'standalone='no'?><a/>", Doc::kDocument, 0x143D},
        {u"<?xml version='1.0' encoding='UTF-8' standalone='yes'?><a/>", Doc::kDocument, 0},
        {u"<?xml version='1.0'\tencoding='UTF-8'\nstandalone='yes' ?><a/>", Doc::kDocument, 0},
        {u"<?xml version='1.0'encoding='UTF-8'?>x", Doc::kExternalParsedEntity, 0x1444},
        {u"<?xml encoding='UTF-8'standalone='yes'?>x", Doc::kExternalParsedEntity, 0x1445},
        {u"<?xml version='1.0' encoding='UTF-8'?>x", Doc::kExternalParsedEntity, 0},
    };
    for (const Case& k : cases)
        EXPECT_EQ(errorOf(k.text, k.type), k.code) << std::string(k.text.begin(), k.text.end());
}

TEST(Parser, EntityTextsAndLiterals) {
    // Text of an internal general entity: no element need be open, "</" with none is refused.
    EXPECT_EQ(events(u"x<b/>y", Doc::kInternalGE),
              "text \"x\"|startElement \"b\"|closeEmptyTag \"b\"|endElement \"b\"|text \"y\"|");
    EXPECT_EQ(errorOf(u"</a>", Doc::kInternalGE), 0x1426);
    // Carriage returns of entity texts are not folded.
    EXPECT_EQ(events(u"a\r\nb", Doc::kInternalGE), "text \"a\\r\"|text \"\\n\"|text \"b\"|");
    EXPECT_EQ(events(u"<?xml encoding='UTF-8'?>t", Doc::kExternalParsedEntity),
              "startTextDecl|encoding \"UTF-8\"|endTextDecl|text \"t\"|");
    EXPECT_EQ(errorOf(u"<?xml version='1.0'?>t", Doc::kExternalParsedEntity), 0x1444);
    EXPECT_EQ(errorOf(u"\n<?xml encoding='UTF-8'?>", Doc::kExternalParsedEntity), 0x1447);
    EXPECT_EQ(events(u"<?xml-stylesheet x?>&a;<b>", Doc::kExternalLiteral),
              "text \"<?xml-stylesheet \"|text \"x?>&a;<b>\"|");
}

namespace {

class Stopper : public XmlEventRecorder {
  public:
    CWynXmlDocParser* parser = nullptr;
    void OnStartElement(const char16_t* n, int l) override {
        XmlEventRecorder::OnStartElement(n, l);
        parser->StopParse();
    }
};

}  // namespace

TEST(Parser, StopEndsTheParseWithoutAnError) {
    Stopper s;
    CXmlDocParseEventHandler handle(&s);
    CAdminObject<CWynXmlStreamReader> reader(new CWynXmlStringReader(test::str(u"<a><b/></a>")));
    CAdminObject<CWynDocParserBaseImpl> p(
        new CWynDocParserBaseImpl(reader, handle, Doc::kDocument));
    s.parser = p.get();
    p->Parse();
    EXPECT_FALSE(s.failed());
    EXPECT_EQ(s.lines().back(), "endDocument 0");
    EXPECT_EQ(
        test::codeOf([&] {
            CAdminObject<CWynDocParserBaseImpl> bad(new CWynDocParserBaseImpl(reader, handle, 5));
        }),
        0x1400);
}

TEST(Parser, ASecondParseIsRefused) {
    // The first parse consumes the reader and drops the handler, whether it failed or not.
    for (const char16_t* text : {u"<a><b></a>", u"<a/>"}) {
        XmlEventRecorder r;
        CXmlDocParseEventHandler handle(&r);
        CAdminObject<CWynXmlStreamReader> reader(new CWynXmlStringReader(test::str(text)));
        CAdminObject<CWynDocParserBaseImpl> p(
            new CWynDocParserBaseImpl(reader, handle, Doc::kDocument));
        p->Parse();
        size_t events = r.lines().size();
        EXPECT_EQ(test::codeOf([&] { p->Parse(); }), 0x114B);
        EXPECT_EQ(r.lines().size(), events);
    }
}

TEST(Parser, LocationsOfErrors) {
    XmlEventRecorder r;
    r.parseText(u"<a>\n  <b>\n</a>");
    EXPECT_EQ(r.errorCode(), 0x141d);
    EXPECT_EQ(r.errorLine(), 3);
    EXPECT_EQ(r.errorColumn(), 3);
}

TEST(Parser, LongTextCrossesBufferLoads) {
    std::u16string text =
        u"<a>" + std::u16string(0x50000, u'x') + u"\r\n" + std::u16string(10, u'y') + u"</a>";
    XmlEventRecorder r;
    ASSERT_TRUE(r.parseText(text));
    size_t units = 0;
    for (const auto& l : r.lines())
        if (l.rfind("text ", 0) == 0) units += l.size() - 7;
    EXPECT_EQ(units, 0x50000u + 1 + 10 + 1);  // "\n" is printed as two characters
}

namespace {

// Records where the parser says each event's construct begins and ends.
class Locator : public XmlEventRecorder {
  public:
    CWynXmlDocParser* parser = nullptr;
    std::string where;
    void mark(const char* e) {
        where += std::string(e) + " " + std::to_string(parser->getTopLineNumber()) + ":" +
                 std::to_string(parser->getTopColumnNumber()) + "-" +
                 std::to_string(parser->getTailLineNumber()) + ":" +
                 std::to_string(parser->getTailColumnNumber()) + "|";
    }
    void OnStartElement(const char16_t*, int) override { mark("start"); }
    void OnStartAttribute(const char16_t* n, int l) override {
        XmlEventRecorder::OnStartAttribute(n, l);
        mark("attr");
    }
    void OnFindAttributeValue(const char16_t*, int) override { mark("value"); }
    void OnFindText(const char16_t*, int) override { mark("text"); }
    void OnEndElement(const char16_t*, int) override { mark("end"); }
    void OnFindComment(CVovidString&) override { mark("comment"); }
    void OnFindRootElementDecl(CVovidString&) override { mark("root"); }
    void OnFindInternalDTD() override { mark("subset"); }
    void OnEndDTD() override { mark("endSubset"); }
};

std::string locate(const std::u16string& text) {
    Locator l;
    CXmlDocParseEventHandler handle(&l);
    CAdminObject<CWynXmlStreamReader> reader(new CWynXmlStringReader(test::str(text)));
    CAdminObject<CWynDocParserBaseImpl> p(
        new CWynDocParserBaseImpl(reader, handle, Doc::kDocument));
    l.parser = p.get();
    p->Parse();
    return l.where;
}

}  // namespace

TEST(Parser, LocationsOfEvents) {
    EXPECT_EQ(locate(u"<a x='12'>\n ab<b/>cd</a><!--c-->"),
              "start 1:1-1:1|attr 1:4-1:5|value 1:7-1:8|text 1:11-1:11|text 2:1-2:3|start 2:4-2:4|"
              "end 2:7-2:7|text 2:8-2:9|end 2:10-2:13|comment 2:18-2:18|");
    // The internal subset's start and end are its brackets, top and tail alike.
    EXPECT_EQ(locate(u"<!DOCTYPE a SYSTEM 'x' [\n<!--c-->\n]><a/>"),
              "root 1:11-1:11|subset 1:24-1:24|comment 2:5-2:5|endSubset 3:1-3:1|start 3:3-3:3|"
              "end 3:6-3:6|");
    // The document type's name: its first and last unit, also when a line end follows it.
    EXPECT_EQ(locate(u"<!DOCTYPE\n  rootname SYSTEM 'a.dtd'><rootname/>").substr(0, 14),
              "root 2:3-2:10|");
    EXPECT_EQ(locate(u"<!DOCTYPE rootname\n><rootname/>").substr(0, 15), "root 1:11-1:18|");
}

// The state every handler inherits: the version check, the system id with and
// without its escapes decoded, and the error it keeps.
TEST(Handler, VersionSystemIdAndError) {
    XmlEventRecorder h;
    const std::pair<const char16_t*, bool> versions[] = {
        {u"1.0", true}, {u"1.1", false}, {u"1.0 ", false}, {u"", false}, {u"1.00", false}};
    for (const auto& [text, supported] : versions)
        EXPECT_EQ(h.isSupportedXMLVersion(CVovidString2(text)), supported);

    h.setSystemId(CVovidString2(u"file:///a%20b.xml"));
    EXPECT_TRUE(h.GetURI() == u"file:///a%20b.xml");
    EXPECT_TRUE(h.getSystemId() == u"file:///a%20b.xml");
    EXPECT_TRUE(h.GetURIDecoded() == u"file:///a b.xml");
    h.SetURI(CVovidString2(u"other.xml"));
    EXPECT_TRUE(h.getSystemId() == u"other.xml");  // one field under two names

    EXPECT_FALSE(h.IsErrorDetected());
    h.SetError(CQnDOMException(0x1143));
    EXPECT_TRUE(h.IsErrorDetected());
    EXPECT_EQ(h.GetError().WCode(), 0x1143);
    h.ClearError();
    EXPECT_FALSE(h.IsErrorDetected());
}

// A character reference may put any character into an entity value, "&" and "<" too: the
// declaration stands as it is, and the text is parsed where a reference uses it, refused
// there when it is no content or no attribute value.
TEST(Parser, CharacterReferencesInEntityValues) {
    struct Case {
        std::u16string value;        // as written between the quotes of the declaration
        const char* content;         // the text events of <d>&e;</d>
        unsigned short inContent;    // its error, 0 when well-formed
        unsigned short inAttribute;  // the error of <d a='&e;'/>
    };
    const Case cases[] = {
        {u"&#38;", "", 0x1448, 0x142b},
        {u"&#x26;", "", 0x1448, 0x142b},
        {u"&#60;", "", 0x1448, 0x1573},
        {u"&#38;#38;", "text \"&\"|", 0, 0},
        {u"&#38;amp;", "text \"&\"|", 0, 0},
        {u"&#38;#;", "", 0x1409, 0x142b},
        {u"&#38; x;", "", 0x142b, 0x142b},
        {u"&#38;a b;", "", 0x141e, 0x142b},
        {u"a&#128512;b", "text \"a\xF0\x9F\x98\x80" "b\"|", 0, 0},
    };
    for (const Case& k : cases) {
        const std::u16string decl = u"<!DOCTYPE d [<!ENTITY e \"" + k.value + u"\">]>";
        const std::string what(k.value.begin(), k.value.end());
        EXPECT_EQ(errorOf(decl + u"<d/>"), 0) << what;
        EXPECT_EQ(errorOf(decl + u"<d>&e;</d>"), k.inContent) << what;
        EXPECT_EQ(errorOf(decl + u"<d a='&e;'/>"), k.inAttribute) << what;
        if (k.inContent == 0) {
            std::string got;
            const std::string all = events(decl + u"<d>&e;</d>");
            for (size_t i = all.find("text "); i != std::string::npos; i = all.find("text ", i + 1))
                got += all.substr(i, all.find('|', i) - i + 1);
            EXPECT_EQ(got, k.content) << what;
        }
    }
}

// A character reference to "<" is data in an attribute value and in a declared default; an
// entity whose replacement text holds "<" itself is refused where a value refers to it.
TEST(Parser, CharacterReferenceToLessThanInAttributeValues) {
    for (const std::u16string ref : {u"&#60;", u"&#x3C;", u"&#0060;"}) {
        const std::string what(ref.begin(), ref.end());
        EXPECT_EQ(events(u"<d a='" + ref + u"'/>"),
                  "startElement \"d\"|startAttribute \"a\"|charRef \"<\"|endAttribute|"
                  "closeEmptyTag \"d\"|endElement \"d\"|")
            << what;
        const std::u16string declared = u"<!DOCTYPE d [<!ATTLIST d a CDATA '" + ref + u"'>]><d/>";
        EXPECT_EQ(errorOf(declared), 0) << what;
        const std::string dtd = events(declared);
        EXPECT_NE(dtd.find("charRef \"<\""), std::string::npos) << what << ": " << dtd;
    }
    const std::u16string refused[] = {
        u"<!DOCTYPE d [<!ENTITY e '&#60;'>]><d a='&e;'/>",
        u"<!DOCTYPE d [<!ENTITY e '&#60;'><!ENTITY f 'x&e;'>]><d a='&f;'/>",
    };
    for (const std::u16string& text : refused)
        EXPECT_EQ(errorOf(text), 0x1573) << std::string(text.begin(), text.end());
}
