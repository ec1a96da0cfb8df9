// The document parse-event handler as a handler outside the library derives from it: what
// a derived handler sees of attributes (defaults replayed after the written ones), of
// namespaces, of character data and of entity expansions, and the errors that end a parse.
#include "xmltree/parsehandler.h"

#include "markscan/readers.h"
#include "test_support.h"

namespace domtest {
namespace {

// Writes what the base hands on, one line per item.
class Recorder : public CWynXmlParseEventHandler {
  public:
    explicit Recorder(const Options& options) : CWynXmlParseEventHandler(options) {}
    const MemManager* getAllocInfo() const override { return &m_mem; }

    void OnStartElement(const char16_t* name, int length) override {
        CWynXmlParseEventHandler::OnStartElement(name, length);
        text();
    }
    void OnEndAttribute() override {
        CWynXmlParseEventHandler::OnEndAttribute();
        if (stopped()) return;
        log += u"@" + m_attrQName + u"=" + m_attrValue;
        if (m_addingDefaults) log += u" defaulted";
        if (m_attrHasDtdDefault && !m_addingDefaults) log += u" default=" + m_attrDtdDefault;
        if (m_attrIsNsDecl) log += u" nsdecl";
        log += u"\n";
    }
    void OnCloseSTag(const char16_t* name, int length, bool empty) override {
        CWynXmlParseEventHandler::OnCloseSTag(name, length, empty);
        if (stopped()) return;
        log += u"<" + m_elementName;
        if (!m_namespacesDisabled && !m_elementNamespace.empty()) log += u" {" + m_elementNamespace + u"}";
        for (size_t j = 0; j < m_prefixedAttrIndexes.size(); ++j)
            log += u" " + std::u16string(1, char16_t(u'0' + m_prefixedAttrIndexes[j])) + u"{" +
                   m_prefixedAttrNamespaces[j] + u"}";
        log += u">\n";
    }
    void OnEndElement(const char16_t* name, int length) override {
        CWynXmlParseEventHandler::OnEndElement(name, length);
        text();
        log += u"</>\n";
    }
    void OnFindComment(CVovidString& c) override {
        CWynXmlParseEventHandler::OnFindComment(c);
        if (!m_inDoctype) text();
    }

  protected:
    void OnStartEntityExpansion(const std::u16string& name, bool skipped) override {
        text();
        log += u"&" + name + (skipped ? u" skipped" : u"") + u"\n";
    }
    void OnEndEntityExpansion(const std::u16string& name, bool) override {
        text();
        log += u"&/" + name + u"\n";
    }

  public:
    std::u16string log;

  private:
    void text() {
        if (!m_textBefore.empty()) log += u"'" + m_textBefore + u"'\n";
        m_textBefore.clear();
    }
    MemManager m_mem{true};
};

struct Outcome {
    std::u16string log;
    int code;
};

Outcome Parse(const char16_t* xml, bool namespaces = true, bool validate = false) {
    CWynXmlParseEventHandler::Options o;
    o.namespaces = namespaces;
    o.validate = validate;
    auto* recorder = new Recorder(o);
    CXmlDocParseEventHandler hold(recorder);
    CAdminObject<CWynXmlStreamReader> reader(new CWynXmlStringReader(S(xml)));
    CQnDOMException e = recorder->ParseDocument(reader, u"");
    return {recorder->log, e.IsError() ? e.WCode() : 0};
}

struct Case {
    const char* what;
    const char16_t* xml;
    const char16_t* log;
};

TEST(ParseEventHandler, DerivedHandlerSeesCompletedEvents) {
    const Case cases[] = {
        {"DTD defaults follow the written attributes, a written one keeps its default",
         u"<!DOCTYPE r [<!ATTLIST r a CDATA 'x' b CDATA #FIXED 'y' c CDATA #IMPLIED>]>"
         u"<r b='y'/>",
         u"@b=y default=y\n@a=x defaulted\n<r>\n</>\n"},
        {"values of tokenised types are normalised, CDATA only maps white space",
         u"<!DOCTYPE r [<!ATTLIST r t NMTOKENS #IMPLIED>]><r t='  a \t b ' c='\ta  b'/>",
         u"@t=a b\n@c= a  b\n<r>\n</>\n"},
        {"namespaces of the element and of prefixed attributes, by position",
         u"<p:r a='1' p:b='2' xmlns:p='urn:p' xmlns='urn:d'><s/></p:r>",
         u"@a=1\n@p:b=2\n@xmlns:p=urn:p nsdecl\n@xmlns=urn:d nsdecl\n<p:r {urn:p} 1{urn:p}>\n"
         u"<s {urn:d}>\n</>\n</>\n"},
        {"a defaulted declaration binds like a written one",
         u"<!DOCTYPE r [<!ATTLIST r xmlns CDATA 'urn:d'>]><r/>",
         u"@xmlns=urn:d defaulted nsdecl\n<r {urn:d}>\n</>\n"},
        {"text is handed on at each markup event; an expansion's events nest in place",
         u"<!DOCTYPE r [<!ENTITY e '<b/>t'>]><r>x<!--c-->y&e;z</r>",
         u"<r>\n'x'\n'y'\n&e\n<b>\n</>\n't'\n&/e\n'z'\n</>\n"},
        {"an undeclared entity where declarations could exist is skipped",
         u"<!DOCTYPE r [<!ENTITY % p ''>%p;]><r>a&u;b</r>",
         u"<r>\n'a'\n&u skipped\n&/u\n'b'\n</>\n"},
    };
    for (const Case& c : cases) {
        Outcome r = Parse(c.xml);
        EXPECT_EQ(r.code, 0) << c.what;
        EXPECT_EQ(r.log, std::u16string(c.log)) << c.what;
    }
}

TEST(ParseEventHandler, NamespacesOffLeaveNamesAlone) {
    Outcome r = Parse(u"<p:r xmlns:p='urn:p' q:a='1'/>", false);
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.log, u"@xmlns:p=urn:p\n@q:a=1\n<p:r>\n</>\n");
}

TEST(ParseEventHandler, ErrorsEndTheParseWithTheirCode) {
    const struct {
        const char16_t* xml;
        int code;
        bool validate;
    } cases[] = {
        {u"<r a='1' a='2'/>", 0x1303, false},
        {u"<r p:a='1'/>", 0x12C4, false},
        {u"<r xmlns:p=''/>", 0x12C2, false},
        {u"<r a:x='1' b:x='2' xmlns:a='urn:u' xmlns:b='urn:u'/>", 0x12C5, false},
        {u"<r>&u;</r>", 0x1307, false},
        {u"<!DOCTYPE r [<!ENTITY a '&b;'><!ENTITY b '&a;'>]><r>&a;</r>", 0x1309, false},
        {u"<!DOCTYPE r [<!ELEMENT r EMPTY>]><r>x</r>", 0x1206, true},
        {u"<!DOCTYPE r [<!ELEMENT r EMPTY><!ATTLIST r a CDATA #REQUIRED>]><r/>", 0x121C, true},
    };
    for (const auto& c : cases) {
        Outcome r = Parse(c.xml, true, c.validate);
        EXPECT_EQ(r.code, c.code) << std::string(c.xml, c.xml + std::char_traits<char16_t>::length(c.xml));
    }
}

}  // namespace
}  // namespace domtest
