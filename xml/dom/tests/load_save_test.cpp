// Loading documents into trees and saving them as text, through the DOM manager.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <new>
#include <set>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "test_support.h"
#include "testsupport/read_failure.h"
#include "testsupport/scratch_folder.h"
#include "testsupport/xml_streams.h"
#include "xmltree/dommanager.h"
#include "xmltree/dtdtree.h"

namespace domtest {
namespace {

// A document handle that empties and frees its document when it goes or is replaced.
struct Doc : CWynDOMManager::DocumentRef {
    Doc() = default;
    Doc(const CWynDOMManager::DocumentRef& d) : CWynDOMManager::DocumentRef(d) {}
    Doc(const Doc&) = delete;
    Doc& operator=(const CWynDOMManager::DocumentRef& d) {
        drop();
        CWynDOMManager::DocumentRef::operator=(d);
        return *this;
    }
    ~Doc() { drop(); }
    void drop() {
        if (!isNull()) CWynDOMManager::ReleaseDocument(*this);
    }
};

struct LoadOptions {
    int validate = 0;
    int external = 0;
    int entref = 0;
    bool namespaces = true;
};

// Loads text; returns the error code (0 when loaded).
int Load(Doc& doc, const std::u16string& text, const LoadOptions& o = {}) {
    doc = CWynDOMManager::CreateDocument();
    CWynDOMManager::SetLoadOption(doc, CDOMManager::ENUM_LOAD_VALIDATION, o.validate);
    CWynDOMManager::SetLoadOption(doc, CDOMManager::ENUM_LOAD_EXTFILE_EXPANSION, o.external);
    CWynDOMManager::SetLoadOption(doc, CDOMManager::ENUM_LOAD_ENTREF_EXPANSION, o.entref);
    CWynDOMManager::SetDisableNamespace(doc, !o.namespaces);
    CVovidString t(g_pETC_MemMngMalloc, text.data(), text.size());
    return CodeOf([&] { CWynDOMManager::LoadStringA(doc, t); });
}

std::u16string Save(Doc& doc) {
    CStringBuffer buffer(nullptr);
    Node node(doc);
    EXPECT_TRUE(CWynDOMManager::SaveString(node, buffer));
    return U(buffer.mergeStringBuffer());
}

int SaveCode(Doc& doc) {
    CStringBuffer buffer(nullptr);
    Node node(doc);
    return CodeOf([&] { CWynDOMManager::SaveString(node, buffer); });
}

CWynElement* Root(Doc& doc) {
    return doc->getDocumentElement().get();
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

struct Case {
    const char* what;
    const char16_t* text;
    int code;
};

// Well-formedness rules the parser leaves to the loader: each case is refused with its code
// (and a well-formed neighbour loads).
TEST(LoadTest, RefusesWhatIsNotWellFormed) {
    const Case cases[] = {
        {"repeated attribute", u"<a x='1' x='2'/>", 0x1303},
        {"undeclared entity", u"<a>&e;</a>", 0x1307},
        {"undeclared entity, internal subset only", u"<!DOCTYPE a [<!ELEMENT a ANY>]><a>&e;</a>",
         0x1307},
        {"undeclared entity in a standalone document",
         u"<?xml version='1.0' standalone='yes'?><!DOCTYPE a [<!ENTITY % p ''>%p;]><a>&e;</a>",
         0x1307},
        {"recursive entity", u"<!DOCTYPE a [<!ENTITY e '&f;'><!ENTITY f '&e;'>]><a>&e;</a>",
         0x1309},
        {"recursive entity in a value",
         u"<!DOCTYPE a [<!ENTITY e '&f;'><!ENTITY f '&e;'>]><a x='&e;'/>", 0x1309},
        {"unparsed entity in content",
         u"<!DOCTYPE a [<!NOTATION n SYSTEM 'n'><!ENTITY u SYSTEM 'u' NDATA n>]><a>&u;</a>",
         0x1308},
        {"'<' in a value through an entity", u"<!DOCTYPE a [<!ENTITY e '&#60;'>]><a x='&e;'/>",
         0x1404},
        {"external entity in a value", u"<!DOCTYPE a [<!ENTITY e SYSTEM 'e.ent'>]><a x='&e;'/>",
         0x1304},
        // A character reference that an entity brings into a value is checked as in content.
        {"NUL through an entity in a value", u"<!DOCTYPE a [<!ENTITY e '&#38;#0;'>]><a x='&e;'/>",
         0x140B},
        {"NUL through an entity in content", u"<!DOCTYPE a [<!ENTITY e '&#38;#0;'>]><a>&e;</a>",
         0x140B},
        {"code point past U+10FFFF in a value",
         u"<!DOCTYPE a [<!ENTITY e '&#38;#1114112;'>]><a x='&e;'/>", 0x140B},
        {"non-character U+FFFE in a value", u"<!DOCTYPE a [<!ENTITY e '&#38;#xFFFE;'>]><a x='&e;'/>",
         0x140B},
        {"surrogate code point in a value", u"<!DOCTYPE a [<!ENTITY e '&#38;#xD800;'>]><a x='&e;'/>",
         0x140B},
        {"too many digits in a value",
         u"<!DOCTYPE a [<!ENTITY e '&#38;#x000000041;&#38;#1000000000000000065;'>]><a x='&e;'/>",
         0x140C},
        {"reference without digits in a value", u"<!DOCTYPE a [<!ENTITY e '&#38;#x;'>]><a x='&e;'/>",
         0x1409},
        {"parameter-entity reference inside a declaration of the internal subset",
         u"<!DOCTYPE a [<!ENTITY % p 'CDATA'><!ATTLIST a x %p; #IMPLIED>]><a/>", 0x1301},
        {"conditional section in the internal subset",
         u"<!DOCTYPE a [<![INCLUDE[<!ELEMENT a ANY>]]>]><a/>", 0x1315},
        {"declaration split over a parameter entity",
         u"<!DOCTYPE a [<!ENTITY % p '<!ELEMENT a '>%p;ANY>]><a/>", 0x1204},
        {"mixed content with names and no '*'", u"<!DOCTYPE a [<!ELEMENT a (#PCDATA|b)>]><a/>",
         0x131E},
        {"undeclared prefix", u"<p:a/>", 0x12C4},
        {"same expanded attribute name", u"<a xmlns:p='urn:x' xmlns:q='urn:x' p:b='1' q:b='2'/>",
         0x12C5},
        {"prefix bound to no namespace", u"<a xmlns:p=''/>", 0x12C2},
        {"xml prefix rebound", u"<a xmlns:xml='urn:other'/>", 0x12C3},
        {"exponential expansion in an attribute value",
         u"<!DOCTYPE a [<!ENTITY a0 'xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx'>"
         u"<!ENTITY a1 '&a0;&a0;&a0;&a0;&a0;&a0;&a0;&a0;&a0;&a0;&a0;&a0;&a0;&a0;&a0;&a0;'>"
         u"<!ENTITY a2 '&a1;&a1;&a1;&a1;&a1;&a1;&a1;&a1;&a1;&a1;&a1;&a1;&a1;&a1;&a1;&a1;'>"
         u"<!ENTITY a3 '&a2;&a2;&a2;&a2;&a2;&a2;&a2;&a2;&a2;&a2;&a2;&a2;&a2;&a2;&a2;&a2;'>"
         u"<!ENTITY a4 '&a3;&a3;&a3;&a3;&a3;&a3;&a3;&a3;&a3;&a3;&a3;&a3;&a3;&a3;&a3;&a3;'>"
         u"<!ENTITY a5 '&a4;&a4;&a4;&a4;&a4;&a4;&a4;&a4;&a4;&a4;&a4;&a4;&a4;&a4;&a4;&a4;'>"
         u"<!ENTITY a6 '&a5;&a5;&a5;&a5;&a5;&a5;&a5;&a5;&a5;&a5;&a5;&a5;&a5;&a5;&a5;&a5;'>]>"
         u"<a x='&a6;'/>",
         0x1564},
    };
    for (const Case& c : cases) {
        Doc doc;
        EXPECT_EQ(Load(doc, c.text), c.code) << c.what;
    }
    Doc refs;
    ASSERT_EQ(Load(refs, u"<!DOCTYPE a [<!ENTITY e '&#38;#x0041;&#38;#0000066;&#38;#x1F600;'>]><a x='&e;'/>"),
              0);
    EXPECT_EQ(U(Root(refs)->getAttribute(S(u"x"))), u"AB\U0001F600");
    Doc doc;
    EXPECT_EQ(Load(doc, u"<!DOCTYPE a SYSTEM 'none.dtd'><a>&e;</a>",
                   {0, CDOMManager::ENUM_EXTFILE_EXPANSION_NOTHING}),
              0)
        << "an undeclared entity may live in an external subset that is not read";
}

// A character reference may put "&" or "<" into an entity value: the declaration loads and
// is saved so that it reads back the same; the text is parsed where a reference uses it,
// and refused there when it is no content or no attribute value.
TEST(LoadTest, CharacterReferencesInEntityValues) {
    struct Row {
        std::u16string value;     // as written between the quotes of the declaration
        std::u16string expanded;  // the value of a='&e;' when it is well-formed
        int inContent;            // the error of <d>&e;</d>, 0 when well-formed
        int inAttribute;          // the error of <d a='&e;'/>
    };
    const Row rows[] = {
        {u"&#38;", u"", 0x1448, 0x142B},
        {u"&#x26;", u"", 0x1448, 0x142B},
        {u"&#60;", u"", 0x1448, 0x1404},
        {u"&#38;#38;", u"&", 0, 0},
        {u"&#38;#60;", u"<", 0, 0},
        {u"&#38;#;", u"", 0x1409, 0x1409},
        {u"&#38; x;", u"", 0x142B, 0x142B},
        {u"&#38;a b;", u"", 0x141E, 0x141E},
        {u"a&#x1F600;b", u"a\U0001F600b", 0, 0},
    };
    for (const Row& r : rows) {
        const std::u16string decl = u"<!DOCTYPE d [<!ENTITY e \"" + r.value + u"\">]>";
        const std::string what(r.value.begin(), r.value.end());
        Doc doc;
        ASSERT_EQ(Load(doc, decl + u"<d/>"), 0) << what;
        const std::u16string saved = Save(doc);
        Doc again;
        ASSERT_EQ(Load(again, saved), 0) << what;
        EXPECT_EQ(Save(again), saved) << what;
        Doc content;
        EXPECT_EQ(Load(content, decl + u"<d>&e;</d>"), r.inContent) << what;
        Doc attribute;
        EXPECT_EQ(Load(attribute, decl + u"<d a='&e;'/>"), r.inAttribute) << what;
        if (r.inAttribute == 0) {
            EXPECT_EQ(U(Root(attribute)->getAttribute(S(u"a"))), r.expanded) << what;
        }
    }
}

// A character reference to "<" puts "<" into an attribute value, written in the element or as
// the default of a declaration; a save escapes it, and the saved text loads to the same value.
// What is refused is an entity whose replacement text holds "<" itself, however it is reached.
TEST(LoadTest, CharacterReferenceToLessThanInAttributeValues) {
    for (const std::u16string ref : {u"&#60;", u"&#x3C;", u"&#0060;"}) {
        const std::string what(ref.begin(), ref.end());
        Doc written;
        ASSERT_EQ(Load(written, u"<d a='" + ref + u"'/>"), 0) << what;
        EXPECT_EQ(U(Root(written)->getAttribute(S(u"a"))), u"<") << what;
        const std::u16string saved = Save(written);
        EXPECT_NE(saved.find(u"a=\"&lt;\""), std::u16string::npos) << what;
        Doc again;
        ASSERT_EQ(Load(again, saved), 0) << what;
        EXPECT_EQ(U(Root(again)->getAttribute(S(u"a"))), u"<") << what;

        Doc defaulted;
        ASSERT_EQ(Load(defaulted, u"<!DOCTYPE d [<!ATTLIST d a CDATA '" + ref + u"'>]><d/>"), 0)
            << what;
        EXPECT_EQ(U(Root(defaulted)->getAttribute(S(u"a"))), u"<") << what;
    }
    const std::u16string refused[] = {
        u"<!DOCTYPE d [<!ENTITY e '&#60;'>]><d a='&e;'/>",
        u"<!DOCTYPE d [<!ENTITY e '&#60;'><!ENTITY f 'x&e;'>]><d a='&f;'/>",
        u"<!DOCTYPE d [<!ENTITY e '&#60;'><!ATTLIST d a CDATA '&e;'>]><d/>",
    };
    for (const std::u16string& text : refused) {
        Doc doc;
        EXPECT_EQ(Load(doc, text), 0x1404) << std::string(text.begin(), text.end());
    }
}

TEST(LoadTest, ErrorCarriesPositionAndIsStoredByOption) {
    Doc doc = CWynDOMManager::CreateDocument();
    CWynDOMManager::SetLoadOption(doc, CDOMManager::ENUM_LOAD_ERROR_NOTIFICATION,
                                  CDOMManager::ENUM_ERROR_NOTIFICATION_BY_RET_VALUE);
    CVovidString t = S(u"<a>\n  <b x='1' x='2'/>\n</a>");
    EXPECT_FALSE(CWynDOMManager::LoadStringA(doc, t));
    CQnDOMException e = CWynDOMManager::GetQnDOMException(doc);
    EXPECT_EQ(e.WCode(), 0x1303);
    EXPECT_EQ(e.GetLine(), 2);
    EXPECT_GT(e.GetColumn(), 0);
    // A second load into the partly built document is refused.
    CVovidString again = S(u"<a/>");
    EXPECT_FALSE(CWynDOMManager::LoadStringA(doc, again));
    EXPECT_EQ(CWynDOMManager::GetQnDOMException(doc).WCode(), 0x113F);
    // Validation needs the external files.
    Doc other = CWynDOMManager::CreateDocument();
    CWynDOMManager::SetLoadOption(other, CDOMManager::ENUM_LOAD_VALIDATION,
                                  CDOMManager::ENUM_VALIDATION_ON);
    CWynDOMManager::SetLoadOption(other, CDOMManager::ENUM_LOAD_EXTFILE_EXPANSION,
                                  CDOMManager::ENUM_EXTFILE_EXPANSION_NOTHING);
    EXPECT_EQ(CodeOf([&] { CWynDOMManager::LoadStringA(other, again); }), 0x113C);
    EXPECT_FALSE(CWynDOMManager::SetLoadOption(other, CDOMManager::EnumXmlLoadOption(4), 0));
    EXPECT_EQ(CWynDOMManager::GetQnDOMException(other).WCode(), 0x1104);
}

TEST(LoadTest, BuildsTheTree) {
    Doc doc;
    ASSERT_EQ(Load(doc,
                   u"<?xml version='1.0' encoding='UTF-8' standalone='no'?>\n"
                   u"<!-- before -->\n"
                   u"<!DOCTYPE r [<!ATTLIST r d CDATA 'dv' e CDATA #IMPLIED>]>\n"
                   u"<r a='1&#9;2\n3' d='given'>t&#x41;<![CDATA[<c>]]>u<?p q?></r>"),
              0);
    EXPECT_EQ(U(CWynDOMManager::GetXmlVersion(doc)), u"1.0");
    EXPECT_EQ(U(CWynDOMManager::GetXmlEncoding(doc)), u"UTF-8");
    EXPECT_EQ(U(CWynDOMManager::GetXmlStandaloneDecl(doc)), u"no");
    EXPECT_EQ(doc->itemP(0)->getNodeType(), CWynNode::COMMENT_NODE);
    EXPECT_FALSE(doc->getDoctype().isNull());
    CWynElement* r = Root(doc);
    EXPECT_EQ(U(r->getAttribute(S(u"a"))), u"1\t2 3");
    AttrHandle d = r->getAttributeNode(S(u"d"));
    EXPECT_TRUE(d->getSpecified());
    EXPECT_EQ(U(d->getDefaultValue()), u"dv");
    ASSERT_EQ(r->getLength(), 4u);
    EXPECT_EQ(U(r->itemP(0)->getNodeValue()), u"tA");
    EXPECT_EQ(r->itemP(1)->getNodeType(), CWynNode::CDATA_SECTION_NODE);
    EXPECT_EQ(U(r->itemP(2)->getNodeValue()), u"u");
    EXPECT_EQ(r->itemP(3)->getNodeType(), CWynNode::PROCESSING_INSTRUCTION_NODE);

    Doc defaulted;
    ASSERT_EQ(
        Load(defaulted, u"<!DOCTYPE r [<!ATTLIST r d CDATA 'dv' f CDATA #FIXED '&#41;'>]><r/>"), 0);
    AttrHandle dd = Root(defaulted)->getAttributeNode(S(u"d"));
    ASSERT_FALSE(dd.isNull());
    EXPECT_FALSE(dd->getSpecified());
    EXPECT_EQ(U(dd->getValue()), u"dv");
    EXPECT_EQ(U(Root(defaulted)->getAttribute(S(u"f"))), u")");

    // The node model asks the loaded DTD for IDs and for the defaults of new elements.
    Doc ids;
    ASSERT_EQ(Load(ids, u"<!DOCTYPE r [<!ATTLIST e i ID #IMPLIED d CDATA 'x'>]><r><e i='k'/></r>"),
              0);
    ElementHandle found = ids->getElementById(S(u"k"));
    ASSERT_FALSE(found.isNull());
    EXPECT_EQ(found.get(), Root(ids)->itemP(0));
    ElementHandle fresh = ids->createElement(S(u"e"));
    EXPECT_EQ(U(fresh->getAttribute(S(u"d"))), u"x");
}

// White space between elements is kept once per load; an edit of one such text leaves the
// others as they were.
TEST(LoadTest, SharedWhiteSpaceTextsChangeApart) {
    Doc doc;
    ASSERT_EQ(Load(doc, u"<r>\n  <a/>\n  <b/>\n  <c/>\n  <d/>\n  </r>"), 0);
    CWynElement* r = Root(doc);
    ASSERT_EQ(r->getLength(), 9u);
    auto text = [&](unsigned long i) { return static_cast<CWynCharacterData*>(r->itemP(i)); };
    EXPECT_EQ(text(0)->getData().getBuffer(), text(2)->getData().getBuffer());
    text(0)->appendData(S(u"x"));
    text(2)->insertData(0, S(u"y"));
    text(4)->replaceData(0, 1, S(u"z"));
    text(6)->deleteData(0, 1);
    EXPECT_EQ(U(text(0)->getData()), u"\n  x");
    EXPECT_EQ(U(text(2)->getData()), u"y\n  ");
    EXPECT_EQ(U(text(4)->getData()), u"z  ");
    EXPECT_EQ(U(text(6)->getData()), u"  ");
    EXPECT_EQ(U(text(8)->getData()), u"\n  ");
}

// Short texts and attribute values that repeat (flags, kinds, an entity's text) share their
// strings within a load; every kind of edit of one node leaves the others as they were.
TEST(LoadTest, RepeatedValuesChangeApart) {
    const std::u16string text =
        u"<!DOCTYPE r [<!ENTITY e 'same'>]>"
        u"<r><a k='same'>same</a><a k='same'>same</a><a k='same'>&e;</a><a k='same'>same</a>"
        u"<a k='same'>same</a><a k='same'>same</a></r>";
    auto element = [](Doc& doc, unsigned long i) {
        return static_cast<CWynElement*>(Root(doc)->itemP(i));
    };
    auto data = [](CWynNode* n) { return static_cast<CWynCharacterData*>(n); };
    struct Edit {
        const char* what;
        std::function<void(CWynElement*)> edit;
        std::u16string attribute, content;
    };
    const Edit edits[] = {
        {"text appended", [&](CWynElement* a) { data(a->itemP(0))->appendData(S(u"x")); }, u"same",
         u"samex"},
        {"text replaced", [&](CWynElement* a) { data(a->itemP(0))->replaceData(0, 1, S(u"n")); },
         u"same", u"name"},
        {"text split", [&](CWynElement* a) { static_cast<CWynText*>(a->itemP(0))->splitText(2); },
         u"same", u"sa"},
        {"value set", [&](CWynElement* a) { a->setAttribute(S(u"k"), S(u"other")); }, u"other",
         u"same"},
        {"value's text appended",
         [&](CWynElement* a) { data(a->getAttributeNode(S(u"k"))->itemP(0))->appendData(S(u"y")); },
         u"samey", u"same"},
        {"value's text cut",
         [&](CWynElement* a) { data(a->getAttributeNode(S(u"k"))->itemP(0))->deleteData(0, 2); },
         u"me", u"same"},
    };
    for (const Edit& e : edits) {
        SCOPED_TRACE(e.what);
        for (unsigned long edited = 0; edited < 6; ++edited) {
            if (edited == 2) continue;  // the entity reference
            Doc fresh;
            ASSERT_EQ(Load(fresh, text), 0);
            EXPECT_EQ(element(fresh, 0)->getAttribute(S(u"k")).getBuffer(),
                      element(fresh, 5)->getAttribute(S(u"k")).getBuffer());
            EXPECT_EQ(data(element(fresh, 0)->itemP(0))->getData().getBuffer(),
                      data(element(fresh, 2)->itemP(0)->itemP(0))->getData().getBuffer());
            e.edit(element(fresh, edited));
            for (unsigned long i = 0; i < 6; ++i) {
                CWynElement* a = element(fresh, i);
                const bool it = i == edited;
                EXPECT_EQ(U(a->getAttribute(S(u"k"))), it ? e.attribute : u"same") << i;
                CWynNode* content = i == 2 ? a->itemP(0)->itemP(0) : a->itemP(0);
                EXPECT_EQ(U(data(content)->getData()), it ? e.content : u"same") << i;
            }
        }
    }
}

// Names of one length with the same first and last unit, one after another, keep their own
// text (and one string per name).
TEST(LoadTest, NamesAlikeAtTheirEndsStayApart) {
    Doc doc;
    ASSERT_EQ(Load(doc, u"<r><abc bxd='1' byd='2'/><axc/><abc/><ayc bxd='3'/></r>"), 0);
    CWynElement* r = Root(doc);
    const char16_t* expected[] = {u"abc", u"axc", u"abc", u"ayc"};
    for (unsigned long i = 0; i < 4; ++i)
        EXPECT_EQ(U(r->itemP(i)->getNodeName()), expected[i]) << i;
    auto* first = static_cast<CWynElement*>(r->itemP(0));
    EXPECT_EQ(U(first->getAttribute(S(u"bxd"))), u"1");
    EXPECT_EQ(U(first->getAttribute(S(u"byd"))), u"2");
    EXPECT_EQ(U(static_cast<CWynElement*>(r->itemP(3))->getAttribute(S(u"bxd"))), u"3");
    EXPECT_EQ(r->itemP(0)->getNodeName().getBuffer(), r->itemP(2)->getNodeName().getBuffer());
}

TEST(LoadTest, DocumentDtdIsAnEditableTree) {
    Doc doc;
    ASSERT_EQ(Load(doc,
                   u"<!DOCTYPE a [<!ENTITY % p '<!ELEMENT a (b)*>'>%p;<!ELEMENT b EMPTY>"
                   u"<!ATTLIST b c CDATA 'd'><!-- note -->]><a><b/></a>",
                   LoadOptions{1, 3}),
              0);
    CWynDtdLookup* lookup = doc->xmlInfo().getDtdTree();
    ASSERT_NE(lookup, nullptr);
    CDtdTree tree(lookup->getEditableTree());
    ASSERT_TRUE(tree);
    CDtdNode a = tree->getDeclElement(u"a");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->getParentNode()->getParentNode()->getNodeType(), DTD_PARAMETER_ENTITY);
    EXPECT_TRUE(tree->getAttributeDef(u"b", u"c"));
    // The internal subset text the document reports is the tree's own text.
    EXPECT_EQ(U(lookup->internalSubsetText()), DtdTreeText(tree->getSubset(DTD_SUBSET_INTERNAL)));
    EXPECT_EQ(U(lookup->internalSubsetText()),
              u"<!ENTITY % p  \"<!ELEMENT a (b)*>\">\n%p;\n<!ELEMENT b EMPTY>\n<!ATTLIST b\n"
              u"    c CDATA \"d\"\n>\n<!-- note -->\n");
    // An edit of the tree shows in the document type's internal subset and in a save.
    CDtdNode decl = tree->createNode(DTD_DECL_ELEMENT, u"z");
    decl->appendChildNode(tree->createNode(DTD_CONTENT, {}, 2));
    ASSERT_TRUE(tree->appendDecl(decl, tree->getSubset(DTD_SUBSET_INTERNAL)));
    EXPECT_NE(U(doc->getDoctype()->getInternalSubset()).find(u"<!ELEMENT z ANY>"),
              std::u16string::npos);
    EXPECT_NE(Save(doc).find(u"<!-- note -->\n<!ELEMENT z ANY>\n]>"), std::u16string::npos);
}

// Every general entity the DTD declares has its node, a predefined one included, in the
// order of the declarations (the first of a name counts); the five predefined entities
// that are not declared have none.
TEST(LoadTest, EntityNodesOfDeclaredEntities) {
    const struct {
        const char16_t* text;
        const char16_t* names;
    } cases[] = {
        {u"<!DOCTYPE r [<!ENTITY lt '&#38;#60;'><!ENTITY e 'x'>]><r/>", u"lt e "},
        {u"<!DOCTYPE r [<!ENTITY e 'x'><!ENTITY amp '&#38;#38;'>]><r/>", u"e amp "},
        {u"<!DOCTYPE r [<!ENTITY e 'x'><!ENTITY gt '>'><!ENTITY f 'y'><!ENTITY e 'z'>"
         u"<!ENTITY gt '>'><!ENTITY quot '&#34;'>]><r/>",
         u"e gt f quot "},
        {u"<!DOCTYPE r [<!ENTITY e 'x'>]><r/>", u"e "},
    };
    for (const auto& k : cases) {
        Doc doc;
        ASSERT_EQ(Load(doc, k.text), 0);
        NamedNodeMapHandle entities = doc->getDoctype()->getEntities();
        std::u16string names;
        for (unsigned long i = 0; i < entities->getLength(); ++i)
            names += U(entities->itemP(i)->getNodeName()) + u" ";
        EXPECT_EQ(names, k.names);
    }
}

// The document type node is made when the DOCTYPE names its root element: a DOCTYPE whose
// subset fails leaves it in the document with its name and ids.
TEST(LoadTest, ADoctypeThatFailsKeepsItsNode) {
    Doc doc;
    EXPECT_NE(Load(doc, u"<!DOCTYPE r PUBLIC '-//P//X' 'r.dtd' [<!ENTITY e 'x'><!ELEMENT>]><r/>"),
              0);
    DocumentTypeHandle dt = doc->getDoctype();
    ASSERT_FALSE(dt.isNull());
    EXPECT_EQ(U(dt->getName()), u"r");
    EXPECT_EQ(U(dt->getPublicId()), u"-//P//X");
    EXPECT_EQ(U(dt->getSystemId()), u"r.dtd");
    EXPECT_TRUE(dt->getHasInternalSubset());
    EXPECT_TRUE(Root(doc) == nullptr);

    EXPECT_NE(Load(doc, u"<!DOCTYPE r [<!ENTITY e '&undeclared;'>]><r>&e;</r>"), 0);
    ASSERT_FALSE(doc->getDoctype().isNull());
    EXPECT_EQ(doc->getDoctype()->getEntities()->getLength(), 1u);
}

TEST(LoadTest, EntityReferenceModes) {
    const std::u16string text =
        u"<!DOCTYPE r [<!ENTITY e 'x<b>&f;</b>'><!ENTITY f 'y'>]><r>a&e;c</r>";
    Doc doc;
    // Included: the expansion sits inside a reference node, nested references too.
    ASSERT_EQ(Load(doc, text, {0, 0, 0}), 0);
    CWynElement* r = Root(doc);
    ASSERT_EQ(r->getLength(), 3u);
    CWynNode* ref = r->itemP(1);
    EXPECT_EQ(ref->getNodeType(), CWynNode::ENTITY_REFERENCE_NODE);
    ASSERT_EQ(ref->getLength(), 2u);
    EXPECT_EQ(ref->itemP(1)->itemP(0)->getNodeType(), CWynNode::ENTITY_REFERENCE_NODE);
    Node entity = doc->getDoctype()->getEntities()->getNamedItem(S(u"e"));
    ASSERT_FALSE(entity.isNull());
    EXPECT_EQ(entity->getLength(), 2u) << "the entity node keeps a copy of the expansion";
    EXPECT_EQ(Save(doc).find(u"<r>a&e;c</r>") != std::u16string::npos, true);
    // Replaced: the expansion in place.
    ASSERT_EQ(Load(doc, text, {0, 0, 1}), 0);
    r = Root(doc);
    ASSERT_EQ(r->getLength(), 4u);
    EXPECT_EQ(U(r->itemP(0)->getNodeValue()), u"a");
    EXPECT_EQ(U(r->itemP(1)->getNodeValue()), u"x");
    EXPECT_EQ(r->itemP(2)->getNodeType(), CWynNode::ELEMENT_NODE);
    // Not expanded: an empty reference node.
    ASSERT_EQ(Load(doc, text, {0, 0, 2}), 0);
    r = Root(doc);
    ASSERT_EQ(r->getLength(), 3u);
    EXPECT_EQ(r->itemP(1)->getLength(), 0u);
}

// The version is held to 1.0 only when validating; an external entity may not be newer
// than its document.
TEST(LoadTest, Versions) {
    Doc doc;
    EXPECT_EQ(Load(doc, u"<?xml version='1.1'?><a/>"), 0);
    EXPECT_EQ(Load(doc, u"<?xml version='1.1'?><!DOCTYPE a [<!ELEMENT a EMPTY>]><a/>", {1}),
              0x1131);
    const testsupport::ScratchFolder scratch("xmltree_version");
    const std::string dir = scratch.path();
    const std::string d = dir;
    std::ofstream(d + "/e.ent") << "<?xml version='1.1' encoding='UTF-8'?><b/>";
    const struct {
        const char* name;
        const char* version;
        int code;
    } cases[] = {{"/doc10.xml", "1.0", 0x1131}, {"/doc11.xml", "1.1", 0}};
    for (const auto& c : cases) {
        std::ofstream(d + c.name) << "<?xml version='" << c.version
                                  << "'?><!DOCTYPE a [<!ENTITY e SYSTEM 'e.ent'>]><a>&e;</a>";
        CVovidString path = localPathText(d + c.name);
        doc = CWynDOMManager::CreateDocument();
        CWynDOMManager::SetLoadOption(doc, CDOMManager::ENUM_LOAD_ENTREF_EXPANSION, 1);
        EXPECT_EQ(CodeOf([&] { CWynDOMManager::LoadFile(doc, path); }), c.code) << c.name;
        std::remove((d + c.name).c_str());
    }
    std::remove((d + "/e.ent").c_str());
}

TEST(LoadTest, Namespaces) {
    Doc doc;
    ASSERT_EQ(Load(doc, u"<a xmlns='urn:d' xmlns:p='urn:p' p:x='1' y='2'><p:b/><c xmlns=''/></a>"),
              0);
    CWynElement* a = Root(doc);
    EXPECT_EQ(U(a->getNamespaceURI()), u"urn:d");
    EXPECT_EQ(U(a->getAttributeNode(S(u"p:x"))->getNamespaceURI()), u"urn:p");
    EXPECT_EQ(U(a->getAttributeNode(S(u"y"))->getNamespaceURI()), u"");
    EXPECT_EQ(U(a->getAttributeNode(S(u"xmlns:p"))->getNamespaceURI()),
              u"http://www.w3.org/2000/xmlns/");
    EXPECT_EQ(U(a->itemP(0)->getNamespaceURI()), u"urn:p");
    EXPECT_EQ(U(a->itemP(1)->getNamespaceURI()), u"");
    // Without namespace processing names may hold colons freely.
    EXPECT_EQ(Load(doc, u"<p:a/>", {0, 0, 0, false}), 0);
}

// Validation while loading: content models decide as XML 1.0 section 3.2.1 reads them,
// whether or not they are deterministic.
TEST(ValidationTest, ContentModelsAndAttributes) {
    const std::u16string dtd =
        u"<!DOCTYPE r [<!ELEMENT r ((a,(b?,c?),d)|(a,e)|g)*><!ELEMENT g ANY>"
        u"<!ELEMENT a EMPTY><!ELEMENT b EMPTY><!ELEMENT c EMPTY><!ELEMENT d EMPTY>"
        u"<!ELEMENT e (#PCDATA|a)*><!ELEMENT f (a+,b?)>"
        u"<!ATTLIST a id ID #IMPLIED ref IDREF #IMPLIED k (x|y) 'x' fx CDATA #FIXED 'v'>"
        u"<!ATTLIST b n NMTOKEN #REQUIRED en ENTITY #IMPLIED>"
        u"<!NOTATION gif SYSTEM 'g'><!ENTITY pic SYSTEM 'p' NDATA gif><!ENTITY t 'text'>]>";
    struct V {
        const char* what;
        const char16_t* body;
        int code;
    };
    const V cases[] = {
        {"a, d skips the optional middle", u"<r><a/><d/></r>", 0},
        {"a, b, c, d", u"<r><a/><b n='t'/><c/><d/></r>", 0},
        {"the second branch", u"<r><a/><e>x<a/>y</e></r>", 0},
        {"repeated groups", u"<r><a/><d/><a/><e/></r>", 0},
        {"white space in element content", u"<r> <a/>\n<d/> </r>", 0},
        {"a missing last child", u"<r><a/><b n='t'/></r>", 0x1207},
        {"a child out of order", u"<r><a/><c/><b n='t'/><d/></r>", 0x1206},
        {"text in element content", u"<r>x</r>", 0x120E},
        {"entity text in element content", u"<r>&t;</r>", 0x120E},
        {"content in an empty element", u"<r><a> </a><d/></r>", 0x120E},
        {"an undeclared element", u"<r><g><z/></g></r>", 0x1222},
        {"an element mixed content does not name", u"<r><a/><e><b n='t'/></e></r>", 0x1206},
        {"the wrong root", u"<a/>", 0x1203},
        {"an undeclared attribute", u"<r><a q='1'/><d/></r>", 0x1209},
        {"a required attribute missing", u"<r><a/><b/><d/></r>", 0x121C},
        {"a duplicate ID", u"<r><a id='i'/><d/><a id='i'/><d/></r>", 0x120F},
        {"an IDREF to nothing", u"<r><a ref='j'/><d/></r>", 0x1213},
        {"an IDREF that matches", u"<r><a ref='j'/><d/><a id='j'/><d/></r>", 0},
        {"a value outside the enumeration", u"<r><a k='z'/><d/></r>", 0x121A},
        {"a #FIXED value changed", u"<r><a fx='w'/><d/></r>", 0x121E},
        {"a name token with a space", u"<r><a/><b n='t u'/><d/></r>", 0x1217},
        {"ENTITY naming a parsed entity", u"<r><a/><b n='t' en='t'/><d/></r>", 0x1215},
        {"ENTITY naming an unparsed entity", u"<r><a/><b n='t' en='pic'/><d/></r>", 0},
    };
    for (const V& c : cases) {
        Doc doc;
        EXPECT_EQ(Load(doc, dtd + c.body, {1}), c.code) << c.what;
        if (c.code) {
            EXPECT_EQ(Load(doc, dtd + c.body, {0}), 0) << c.what << " (not validating)";
        }
    }
    Doc doc;
    EXPECT_EQ(Load(doc, u"<r/>", {1}), 0x1201) << "validation needs a DOCTYPE";
    EXPECT_EQ(Load(doc, u"<!DOCTYPE r [<!ELEMENT r ANY><!ATTLIST r i ID 'x'>]><r/>", {1}), 0x1212);
    EXPECT_EQ(Load(doc,
                   u"<!DOCTYPE r [<!ELEMENT r ANY><!ATTLIST r i ID #IMPLIED j ID #IMPLIED>]>"
                   u"<r/>",
                   {1}),
              0x1211);
}

// Which code each validity fault gives, in documents of their own.
TEST(ValidationTest, CodesOfUndeclaredElementsContentAndValues) {
    const struct {
        const char* what;
        const char16_t* text;
        int code;
    } cases[] = {
        {"an undeclared root", u"<!DOCTYPE z [<!ELEMENT r ANY>]><z/>", 0x1202},
        {"an undeclared child under ANY", u"<!DOCTYPE r [<!ELEMENT r ANY>]><r><z/></r>", 0x1222},
        {"an undeclared child a model names", u"<!DOCTYPE r [<!ELEMENT r (z)>]><r><z/></r>",
         0x1206},
        {"an undeclared child mixed content names",
         u"<!DOCTYPE r [<!ELEMENT r (#PCDATA|z)*>]><r><z/></r>", 0x1206},
        {"an empty element with start and end tags", u"<!DOCTYPE r [<!ELEMENT r EMPTY>]><r></r>",
         0},
        {"white space in an empty element", u"<!DOCTYPE r [<!ELEMENT r EMPTY>]><r> </r>", 0x120E},
        {"a CDATA section in an empty element",
         u"<!DOCTYPE r [<!ELEMENT r EMPTY>]><r><![CDATA[]]></r>", 0x120E},
        {"a comment in an empty element", u"<!DOCTYPE r [<!ELEMENT r EMPTY>]><r><!--c--></r>",
         0x120E},
        {"a child element in an empty element", u"<!DOCTYPE r [<!ELEMENT r EMPTY>]><r><r/></r>",
         0x1206},
        {"a defaulted IDREF naming no ID",
         u"<!DOCTYPE r [<!ELEMENT r ANY><!ELEMENT e EMPTY>"
         u"<!ATTLIST e i ID #IMPLIED r IDREF 'zz'>]><r><e/></r>",
         0x1213},
        {"a defaulted IDREF naming an ID",
         u"<!DOCTYPE r [<!ELEMENT r ANY><!ELEMENT e EMPTY>"
         u"<!ATTLIST e i ID #IMPLIED r IDREF 'zz'>]><r><e/><e i='zz' r='zz'/></r>",
         0},
        {"a #FIXED value that its type refuses too",
         u"<!DOCTYPE r [<!ELEMENT r ANY><!ATTLIST r f NMTOKEN #FIXED 'v'>]><r f='a b'/>", 0x121E},
        {"a NOTATION value outside its group",
         u"<!DOCTYPE r [<!ELEMENT r ANY><!NOTATION n SYSTEM 'n'><!NOTATION m SYSTEM 'm'>"
         u"<!ATTLIST r t NOTATION (n) #IMPLIED>]><r t='m'/>",
         0x121A},
        {"a NOTATION value that is no Name",
         u"<!DOCTYPE r [<!ELEMENT r ANY><!NOTATION n SYSTEM 'n'>"
         u"<!ATTLIST r t NOTATION (n) #IMPLIED>]><r t='1n'/>",
         0x1219},
    };
    for (const auto& c : cases) {
        Doc doc;
        EXPECT_EQ(Load(doc, c.text, {1}), c.code) << c.what;
    }
}

// Content models against a reference: a plain matcher that carries the set of positions in
// the children each part of the model can end at. Random models of names, sequences,
// choices and occurrence marks (deterministic or not) and random children.
struct Particle {
    char name = 0;  // 0 for a group
    bool choice = false;
    char mark = 0;  // 0, '?', '*' or '+'
    std::vector<Particle> children;
};

std::set<size_t> Ends(const Particle& p, const std::string& s, const std::set<size_t>& from) {
    auto once = [&](const std::set<size_t>& starts) {
        std::set<size_t> out;
        if (p.name) {
            for (size_t i : starts)
                if (i < s.size() && s[i] == p.name) out.insert(i + 1);
        } else if (p.choice) {
            for (const Particle& c : p.children) {
                std::set<size_t> e = Ends(c, s, starts);
                out.insert(e.begin(), e.end());
            }
        } else {
            out = starts;
            for (const Particle& c : p.children) out = Ends(c, s, out);
        }
        return out;
    };
    std::set<size_t> ends = once(from);
    if (p.mark == '*' || p.mark == '+') {
        for (std::set<size_t> more = ends; !more.empty();) {
            std::set<size_t> next;
            for (size_t e : once(more))
                if (ends.insert(e).second) next.insert(e);
            more = next;
        }
    }
    if (p.mark == '?' || p.mark == '*') ends.insert(from.begin(), from.end());
    return ends;
}

TEST(ValidationTest, ContentModelsDecideAsAPlainMatcher) {
    unsigned seed = 20261215;
    auto rnd = [&seed](unsigned n) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % n;
    };
    std::function<Particle(int)> make = [&](int depth) {
        Particle p;
        const char marks[] = {0, 0, '?', '*', '+'};
        p.mark = marks[rnd(5)];
        if (depth > 1 && (depth > 3 || rnd(3) == 0)) {
            p.name = static_cast<char>('a' + rnd(3));
        } else {
            p.choice = rnd(2) == 0;
            for (unsigned i = 0, n = 1 + rnd(4); i < n; ++i) p.children.push_back(make(depth + 1));
        }
        return p;
    };
    std::function<std::string(const Particle&)> text = [&](const Particle& p) {
        std::string out(1, p.name);
        if (!p.name) {
            out = "(";
            for (size_t i = 0; i < p.children.size(); ++i)
                out += (i ? (p.choice ? "|" : ",") : "") + text(p.children[i]);
            out += ")";
        }
        if (p.mark) out += p.mark;
        return out;
    };
    int accepted = 0, refused = 0;
    for (int m = 0; m < 150; ++m) {
        const Particle model = make(1);
        const std::string model_text = text(model);
        const std::u16string dtd = u"<!DOCTYPE r [<!ELEMENT r " +
                                   std::u16string(model_text.begin(), model_text.end()) +
                                   u"><!ELEMENT a EMPTY><!ELEMENT b EMPTY><!ELEMENT c EMPTY>]>";
        for (int k = 0; k < 12; ++k) {
            std::string children;
            std::u16string body = u"<r>";
            for (unsigned i = 0, n = rnd(6); i < n; ++i) {
                char name = static_cast<char>('a' + rnd(3));
                children += name;
                body += u"<" + std::u16string(1, name) + u"/>";
            }
            body += u"</r>";
            const bool valid = Ends(model, children, {0}).count(children.size()) != 0;
            Doc doc;
            const int code = Load(doc, dtd + body, {1});
            EXPECT_EQ(code == 0, valid)
                << model_text << " with children '" << children << "': 0x" << std::hex << code;
            (valid ? accepted : refused)++;
        }
    }
    EXPECT_GT(accepted, 100);
    EXPECT_GT(refused, 100);
}

// Large declarations and start tags: a model of many alternatives or optional names, many
// attributes and namespace declarations, long attribute lists, with their faults at the end.
TEST(LoadTest, LargeModelsTagsAndListsKeepTheirRules) {
    const int n = 5000;
    auto names = [n](const char* before, const char* separator, const char* after) {
        std::u16string out;
        for (int i = 0; i < n; ++i) {
            std::string item =
                (i ? std::string(separator) : std::string()) + before + std::to_string(i) + after;
            out += std::u16string(item.begin(), item.end());
        }
        return out;
    };
    const std::u16string elements = names("<!ELEMENT e", "", " EMPTY>");
    const std::u16string choice = u"<!DOCTYPE r [<!ELEMENT r (" + names("e", "|", "") + u")+>" +
                                  elements + u"<!ELEMENT x EMPTY>]>";
    const std::u16string optional =
        u"<!DOCTYPE r [<!ELEMENT r (" + names("e", ",", "?") + u")>" + elements + u"]>";
    const std::u16string attrs = names(" a", "", "='v'");
    std::u16string decls;  // p0 ... p4999 bound to urn:x0 ... urn:x4999
    for (int i = 0; i < n; ++i) {
        std::string item = " xmlns:p" + std::to_string(i) + "='urn:x" + std::to_string(i) + "'";
        decls += std::u16string(item.begin(), item.end());
    }
    const std::u16string list = names(" a", "", " CDATA 'first'");
    struct Row {
        const char* what;
        std::u16string text;
        int validate, code;
    } rows[] = {
        {"the alternatives in any order", choice + u"<r><e4999/><e0/><e2500/><e0/></r>", 1, 0},
        {"a name outside the alternatives", choice + u"<r><e4999/><x/></r>", 1, 0x1206},
        {"one alternative at least", choice + u"<r></r>", 1, 0x1207},
        {"optional names in their order", optional + u"<r><e10/><e4000/><e4999/></r>", 1, 0},
        {"none of the optional names", optional + u"<r/>", 1, 0},
        {"optional names out of order", optional + u"<r><e4000/><e10/></r>", 1, 0x1206},
        {"an optional name twice", optional + u"<r><e10/><e10/></r>", 1, 0x1206},
        {"a large model is only read when not validating", choice + u"<r><x/></r>", 0, 0},
        {"many attributes", u"<r" + attrs + u"/>", 0, 0},
        {"a repeated attribute after many", u"<r" + attrs + u" a4999='w'/>", 0, 0x1303},
        {"many namespace declarations", u"<r" + decls + u" p4999:a='1' p0:a='2'/>", 0, 0},
        {"a repeated namespace declaration", u"<r" + decls + u" xmlns:p0='urn:y'/>", 0, 0x1303},
        {"the same expanded name through two prefixes",
         u"<r" + decls + u" xmlns:q='urn:x0' p0:a='1' q:a='2'/>", 0, 0x12C5},
        {"a prefix of no declaration after many", u"<r" + decls + u" q:a='1'/>", 0, 0x12C4},
        {"a long attribute list", u"<!DOCTYPE r [<!ATTLIST r" + list + u">]><r/>", 0, 0},
        {"two ID attributes in two lists",
         u"<!DOCTYPE r [<!ELEMENT r EMPTY><!ATTLIST r" + list +
             u" i ID #IMPLIED><!ATTLIST r j ID #IMPLIED>]><r/>",
         1, 0x1211},
        {"an ID repeated in a later list is ignored",
         u"<!DOCTYPE r [<!ELEMENT r EMPTY><!ATTLIST r" + list +
             u" i ID #IMPLIED><!ATTLIST r i ID #IMPLIED>]><r/>",
         1, 0},
    };
    for (const Row& r : rows) {
        Doc doc;
        EXPECT_EQ(Load(doc, r.text, {r.validate}), r.code) << r.what;
    }

    // Namespace scopes end with their element; the last declaration of a prefix is in force.
    Doc doc;
    ASSERT_EQ(Load(doc, u"<r" + decls + u"><s xmlns:p0='urn:inner'><p0:a/></s><p0:b/></r>"), 0);
    CWynElement* s = static_cast<CWynElement*>(Root(doc)->itemP(0));
    EXPECT_EQ(U(s->itemP(0)->getNamespaceURI()), u"urn:inner");
    EXPECT_EQ(U(Root(doc)->itemP(1)->getNamespaceURI()), u"urn:x0");

    // Repeated definitions in one list and in a later list: the first one holds, for the
    // default and for the DTD tree.
    ASSERT_EQ(Load(doc, u"<!DOCTYPE r [<!ATTLIST r" + list + u" a0 CDATA 'second'>" +
                            u"<!ATTLIST r a4999 CDATA 'third' z CDATA 'new'>]><r/>"),
              0);
    EXPECT_EQ(U(Root(doc)->getAttribute(S(u"a0"))), u"first");
    EXPECT_EQ(U(Root(doc)->getAttribute(S(u"a4999"))), u"first");
    EXPECT_EQ(U(Root(doc)->getAttribute(S(u"z"))), u"new");
    CDtdTree tree(doc->xmlInfo().getDtdTree()->getEditableTree());
    EXPECT_EQ(tree->getAttributeDef(u"r", u"a0")->getAttributeDefault()->value(), u"first");

    // The leading subset keeps a placeholder for the names used and never declared only.
    ASSERT_EQ(Load(doc, u"<!DOCTYPE r [<!ELEMENT r (" + names("e", "|", "") + u"|u1|u2)*>" +
                            elements + u"]><r/>"),
              0);
    CDtdTree used(doc->xmlInfo().getDtdTree()->getEditableTree());
    CDtdNode leading = used->getSubset(DTD_SUBSET_LEADING);
    ASSERT_EQ(leading->getChildCount(), 2);
    EXPECT_EQ(leading->child(0)->name(), u"u1");
    EXPECT_EQ(leading->child(1)->name(), u"u2");
}

// A load takes the declaration as the text has it: none gives no version, and the save
// writes none; the content type is text/xml again whatever it was before the load.
TEST(SaveTest, TheXmlDeclarationAndContentTypeComeFromTheLoadedText) {
    const struct {
        const char16_t* text;
        const char16_t* version;
        const char16_t* saved;
    } cases[] = {
        {u"<r/>", u"", u"<r/>\n"},
        {u"<?xml version='1.0'?><r/>", u"1.0", u"<?xml version=\"1.0\"?>\n<r/>\n"},
        {u"<?xml version='1.0' standalone='yes'?><r/>", u"1.0",
         u"<?xml version=\"1.0\" standalone=\"yes\"?>\n<r/>\n"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.text, k.text + std::char_traits<char16_t>::length(k.text)));
        Doc doc;
        doc = CWynDOMManager::CreateDocument();
        CVovidString html = S(u"text/html");
        CWynDOMManager::SetContentType(doc, html);
        CVovidString t = S(k.text);
        ASSERT_EQ(CodeOf([&] { CWynDOMManager::LoadStringA(doc, t); }), 0);
        EXPECT_EQ(U(CWynDOMManager::GetXmlVersion(doc)), k.version);
        EXPECT_EQ(U(CWynDOMManager::GetContentType(doc)), u"text/xml");
        EXPECT_EQ(Save(doc), k.saved);
    }
}

TEST(SaveTest, WritesTextThatReadsBackTheSame) {
    Doc doc;
    ASSERT_EQ(Load(doc,
                   u"<?xml version='1.0'?><!--c--><r a='&quot;&lt;&amp;&#9;&#10;&#13;x'>"
                   u"&lt;&amp;&gt;&#13;<e/><f></f><![CDATA[x]]>y]]&gt;z</r><?t d?>"),
              0);
    const std::u16string saved = Save(doc);
    EXPECT_EQ(saved,
              u"<?xml version=\"1.0\"?>\n<!--c-->\n"
              u"<r a=\"&quot;&lt;&amp;&#9;&#10;&#13;x\">&lt;&amp;&gt;&#13;<e/><f/>"
              u"<![CDATA[x]]>y]]&gt;z</r><?t d?>\n");
    Doc again;
    ASSERT_EQ(Load(again, saved), 0);
    EXPECT_EQ(Save(again), saved);

    // "]]>" inside a CDATA section splits it; a comment holding "--" cannot be written.
    Doc edited;
    ASSERT_EQ(Load(edited, u"<r/>"), 0);
    Node section(edited->createCDATASection(S(u"a]]>b")));
    Root(edited)->appendChild(section);
    std::u16string text = Save(edited);
    EXPECT_NE(text.find(u"<![CDATA[a]]]]><![CDATA[>b]]>"), std::u16string::npos);
    ASSERT_EQ(Load(again, text), 0);
    EXPECT_EQ(U(Root(again)->itemP(0)->getNodeValue()) + U(Root(again)->itemP(1)->getNodeValue()),
              u"a]]>b");
    Node comment(edited->createComment(S(u"a--b")));
    Root(edited)->appendChild(comment);
    EXPECT_EQ(SaveCode(edited), 0x140E);
    Node pi(edited->createProcessingInstruction(S(u"t"), S(u"a?>b")));
    Root(edited)->removeChild(comment);
    Root(edited)->appendChild(pi);
    EXPECT_EQ(SaveCode(edited), 0x1428);

    // An element whose only child is an empty text node keeps its end tag.
    Doc empty;
    ASSERT_EQ(Load(empty, u"<r><e/></r>"), 0);
    Node blank(empty->createTextNode(S(u"")));
    Root(empty)->itemP(0)->appendChild(blank);
    EXPECT_EQ(Save(empty), u"<r><e></e></r>\n");
}

// The internal subset is written back as text that reads back as the same declarations.
TEST(SaveTest, InternalSubsetReadsBackTheSame) {
    Doc doc;
    ASSERT_EQ(Load(doc,
                   u"<!DOCTYPE r [\n"
                   u"<!ELEMENT r (a,(b|c)*,d?)+><!ELEMENT a (#PCDATA|b)*><!ELEMENT b EMPTY>"
                   u"<!ELEMENT c ANY><!ELEMENT d (#PCDATA)>\n"
                   u"<!ATTLIST r k (x|y) 'y' n NOTATION (g) #IMPLIED"
                   u" f CDATA #FIXED 'q&#34;&#38;&lt;&#9;z' t NMTOKENS '  a   b '>\n"
                   u"<!ENTITY % pe '&#37;&#34;x'>\n"
                   u"<!ENTITY e \"it's &#38;amp; &#38;#38; 50&#37; &#60;\">\n"
                   u"<!ENTITY x PUBLIC '-//X//EN' 'x.ent'>\n"
                   u"<!ENTITY u SYSTEM 'u.gif' NDATA g>\n"
                   u"<!NOTATION g PUBLIC '-//G//EN'>\n<!NOTATION h SYSTEM 'h'>\n"
                   u"<?pi data?><!-- note -->]><r/>",
                   {0, CDOMManager::ENUM_EXTFILE_EXPANSION_NOTHING}),
              0);
    const std::u16string first = Save(doc);
    Doc again;
    ASSERT_EQ(Load(again, first, {0, CDOMManager::ENUM_EXTFILE_EXPANSION_NOTHING}), 0);
    EXPECT_EQ(Save(again), first);
    EXPECT_EQ(U(Root(again)->getAttribute(S(u"f"))), u"q\"&<\tz");
    EXPECT_EQ(U(Root(doc)->getAttribute(S(u"f"))), U(Root(again)->getAttribute(S(u"f"))));
    EXPECT_EQ(U(Root(again)->getAttribute(S(u"t"))), u"a b");
    EXPECT_EQ(again->getDoctype()->getEntities()->getLength(), 3u);
    EXPECT_EQ(again->getDoctype()->getNotations()->getLength(), 2u);
}

// After a parameter entity that is not read, the entity and attribute-list declarations
// that follow are not in force (the entity might have declared the same names); they are
// kept as text and saved as they stood. A standalone document's declarations are in force.
TEST(LoadTest, DeclarationsAfterAnUnreadParameterEntity) {
    const std::u16string subset =
        u"<!DOCTYPE d [<!ENTITY % x SYSTEM 'x.ent'>%x;<!ENTITY e 'v'>"
        u"<!ATTLIST d a CDATA 'z'><!ELEMENT d ANY>]><d>&e;</d>";
    for (int external : {CDOMManager::ENUM_EXTFILE_EXPANSION_NOTHING,
                         CDOMManager::ENUM_EXTFILE_EXPANSION_GENERALENT}) {
        SCOPED_TRACE(external);
        Doc doc;
        ASSERT_EQ(Load(doc, subset, {0, external}), 0)
            << "an undeclared entity is no error after an unread parameter entity";
        EXPECT_EQ(U(Root(doc)->getAttribute(S(u"a"))), u"");
        // The reference stays, empty.
        ASSERT_EQ(Root(doc)->getLength(), 1u);
        EXPECT_EQ(Root(doc)->itemP(0)->getNodeType(), CWynNode::ENTITY_REFERENCE_NODE);
        EXPECT_EQ(Root(doc)->itemP(0)->getLength(), 0u);
        EXPECT_EQ(doc->getDoctype()->getEntities()->getLength(), 0u);
        const std::u16string saved = Save(doc);
        EXPECT_NE(saved.find(u"%x;\n<!ENTITY e \"v\">\n<!ATTLIST d\n    a CDATA \"z\"\n>\n"
                             u"<!ELEMENT d ANY>\n]>\n<d>&e;</d>"),
                  std::u16string::npos)
            << std::string(saved.begin(), saved.end());
        Doc again;
        ASSERT_EQ(Load(again, saved, {0, external}), 0);
        EXPECT_EQ(Save(again), saved);
    }
    Doc standalone;
    ASSERT_EQ(Load(standalone, u"<?xml version='1.0' standalone='yes'?>" + subset,
                   {0, CDOMManager::ENUM_EXTFILE_EXPANSION_NOTHING}),
              0);
    EXPECT_EQ(U(Root(standalone)->getAttribute(S(u"a"))), u"z");
    ASSERT_EQ(Root(standalone)->getLength(), 1u);
    EXPECT_EQ(U(Root(standalone)->itemP(0)->itemP(0)->getNodeValue()), u"v");
}

TEST(SaveTest, OptionsAndDefaults) {
    Doc doc;
    ASSERT_EQ(Load(doc,
                   u"<?xml version='1.0'?><!DOCTYPE r [<!ATTLIST r d CDATA 'dv'>]><r x='1'>"
                   u"\n</r>"),
              0);
    std::u16string plain = Save(doc);
    EXPECT_NE(plain.find(u"<!DOCTYPE r[\n<!ATTLIST r\n    d CDATA \"dv\"\n>\n]>"),
              std::u16string::npos);
    EXPECT_NE(plain.find(u"<r x=\"1\">\n</r>"), std::u16string::npos);
    CWynDOMManager::SetSaveOption(doc, CDOMManager::ENUM_SAVE_DEFAULTED_ATTR,
                                  CDOMManager::ENUM_DEFAULTED_ATTR_INCLUDED);
    CWynDOMManager::SetSaveOption(doc, CDOMManager::ENUM_SAVE_OPTIONAL_WHITE_SPACE,
                                  CDOMManager::ENUM_OPTIONAL_WHITE_SPACE_TRUE);
    CWynDOMManager::SetSaveOption(doc, CDOMManager::ENUM_SAVE_END_OF_LINE,
                                  CDOMManager::ENUM_END_OF_LINE_CRLF);
    std::u16string spaced = Save(doc);
    EXPECT_NE(spaced.find(u"<?xml version = \"1.0\" ?>\r\n"), std::u16string::npos);
    EXPECT_NE(spaced.find(u"<r x = \"1\" d = \"dv\" >\r\n</r >"), std::u16string::npos);
    // The internal subset takes the layout's optional blanks too, and still reads back.
    EXPECT_NE(spaced.find(u"<!DOCTYPE r [\r\n<!ATTLIST r\r\n    d CDATA \"dv\"\r\n >\r\n] >"),
              std::u16string::npos);
    Doc again;
    EXPECT_EQ(Load(again, spaced), 0);

    Doc empty = CWynDOMManager::CreateDocument();
    EXPECT_EQ(SaveCode(empty), 0x113B);
}

// Saving an element writes the document's XML declaration and the element's subtree,
// without the DOCTYPE and without the rest of the document.
TEST(SaveTest, AnElementIsSavedWithTheDeclarationAndWithoutTheDoctype) {
    Doc doc;
    ASSERT_EQ(Load(doc,
                   u"<?xml version='1.0' encoding='UTF-8'?><!DOCTYPE r [<!ELEMENT r ANY>]>"
                   u"<!--c--><r><a x='1'><b/></a><c/></r>"),
              0);
    CStringBuffer buffer(nullptr);
    Node a(Root(doc)->itemP(0));
    ASSERT_TRUE(CWynDOMManager::SaveString(a, buffer));
    EXPECT_EQ(U(buffer.mergeStringBuffer()),
              u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<a x=\"1\"><b/></a>\n");
}

// Texts and values are scanned in runs: a character to replace is found wherever it stands
// in a run, and the characters around it are kept.
TEST(SaveTest, ReplacesCharactersAtEveryPositionOfALongText) {
    struct Case {
        char16_t c;
        const char16_t* inText;  // null: written as it is in text
        const char16_t* inValue;
    };
    const Case cases[] = {
        {u'&', u"&amp;", u"&amp;"},  {u'<', u"&lt;", u"&lt;"},      {u'>', u"&gt;", u"&gt;"},
        {u'\r', u"&#13;", u"&#13;"}, {u'"', nullptr, u"&quot;"},    {u'\t', nullptr, u"&#9;"},
        {u'\n', nullptr, u"&#10;"},  {u'\u00e9', nullptr, nullptr},
    };
    for (const Case& k : cases) {
        for (int at = 0; at < 19; ++at) {
            std::u16string raw(19, u'x');
            raw[at] = k.c;
            raw[(at + 9) % 19] = k.c;
            auto expect = [&](const char16_t* replacement) {
                std::u16string out;
                for (char16_t c : raw)
                    out += c == k.c && replacement ? replacement : std::u16string(1, c);
                return out;
            };
            Doc doc;
            ASSERT_EQ(Load(doc, u"<r/>"), 0);
            Root(doc)->setAttribute(S(u"a"), S(raw.c_str()));
            Node text(doc->createTextNode(S(raw.c_str())));
            Root(doc)->appendChild(text);
            EXPECT_EQ(Save(doc), u"<r a=\"" + expect(k.inValue) + u"\">" +
                                     expect(k.inText) + u"</r>\n")
                << "character " << static_cast<int>(k.c) << " at " << at;
        }
    }
}

TEST(SaveTest, UnencodableCharactersBecomeReferencesOrFail) {
    const testsupport::ScratchFolder scratch("xmltree_save");
    const std::string dir = scratch.path();
    const std::string path = std::string(dir) + "/out.xml";
    Doc doc;
    ASSERT_EQ(Load(doc,
                   u"<?xml version='1.0' encoding='ISO-8859-1'?><r a='\u00e9\u3042'>"
                   u"\u00e9\u3042<![CDATA[\u3042]]></r>"),
              0);
    CVovidString target = localPathText(path);
    Node node(doc);
    ASSERT_TRUE(CWynDOMManager::SaveFile(node, target));
    const std::string first = ReadFile(path);
    EXPECT_EQ(first,
              "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<r a=\"\xe9&#x3042;\">"
              "\xe9&#x3042;<![CDATA[]]>&#x3042;<![CDATA[]]></r>\n");
    // A character no reference may stand for fails the save, and the file stays as it was.
    Node comment(doc->createComment(S(u"\u3042")));
    Root(doc)->appendChild(comment);
    EXPECT_EQ(CodeOf([&] { CWynDOMManager::SaveFile(node, target); }), 0x1143);
    EXPECT_EQ(ReadFile(path), first);
    std::remove(path.c_str());
}

// An encoding name the writer has no encoder for fails the save: no text goes out under
// that name as if it were good, and a file already there keeps its content.
TEST(SaveTest, UnknownEncodingNameFailsTheSave) {
    const testsupport::ScratchFolder scratch("xmltree_save");
    const std::string path = scratch.path() + "/out.xml";
    const std::string fresh = scratch.path() + "/fresh.xml";
    Doc doc;
    ASSERT_EQ(Load(doc, u"<?xml version='1.0'?><r>a</r>"), 0);
    Node node(doc);
    CVovidString target = localPathText(path), freshTarget = localPathText(fresh);
    ASSERT_TRUE(CWynDOMManager::SaveFile(node, target));
    const std::string first = ReadFile(path);
    CVovidString unknown = S(u"EBCDIC-X");
    CWynDOMManager::SetXmlEncoding(doc, unknown);
    EXPECT_EQ(CWynDOMManager::GetXmlEncodingType(doc), CXmlEncoding::XML_ENC_UNKNOWN);
    EXPECT_EQ(CodeOf([&] { CWynDOMManager::SaveFile(node, target); }), 0x113E);
    EXPECT_EQ(ReadFile(path), first);
    EXPECT_EQ(CodeOf([&] { CWynDOMManager::SaveFile(node, freshTarget); }), 0x113E);
    EXPECT_NE(::access(fresh.c_str(), F_OK), 0);
    std::remove(path.c_str());
}

// A unit that is no XML character has no form a reading would take back, not even a
// character reference: the save fails with the reading's code for the place, whatever the
// output encoding, and the file it was to replace stays as it was.
TEST(SaveTest, UnitsThatAreNoXmlCharacterFailTheSave) {
    const testsupport::ScratchFolder scratch("xmltree_save");
    const std::string path = scratch.path() + "/out.xml";
    CVovidString target = localPathText(path);
    enum Place { kText, kAttribute, kComment, kPI, kCData, kSystemId, kEscapedSystemId };
    const struct {
        Place place;
        unsigned short code;
    } places[] = {{kText, 0x140A}, {kAttribute, 0x1404}, {kComment, 0x140D},
                  {kPI, 0x1429},   {kCData, 0x1408},     {kSystemId, 0x152A},
                  {kEscapedSystemId, 0x152A}};
    const char16_t* const units[] = {u"\u0001", u"\u001F", u"\u007F\u0008", u"\uFFFE", u"\uFFFF",
                                     u"\xD800",  u"\xDC00", u"\xDC00\xD800"};
    const char16_t* const encodings[] = {u"UTF-8", u"ISO-8859-1", u"Shift_JIS"};
    for (int e = 0; e < 3; ++e) {
        for (const auto& at : places) {
            for (const char16_t* unit : units) {
                if (at.place == kEscapedSystemId && unit[0] >= 0x80) continue;
                // Long enough on both sides for the text to be looked at in blocks.
                const std::u16string data = u"abcdefghijklmnop" + std::u16string(unit) + u"qrstuvwxyz";
                Doc doc;
                ASSERT_EQ(Load(doc, u"<?xml version='1.0'?><r>a</r>"), 0);
                CVovidString encoding = S(encodings[e]);
                CWynDOMManager::SetXmlEncoding(doc, encoding);
                Node node(doc);
                ASSERT_TRUE(CWynDOMManager::SaveFile(node, target));
                const std::string before = ReadFile(path);
                switch (at.place) {
                    case kText: {
                        Node text(doc->createTextNode(S(data.c_str())));
                        Root(doc)->appendChild(text);
                        break;
                    }
                    case kAttribute:
                        Root(doc)->setAttribute(S(u"a"), S(data.c_str()));
                        break;
                    case kComment: {
                        Node comment(doc->createComment(S(data.c_str())));
                        Root(doc)->appendChild(comment);
                        break;
                    }
                    case kPI: {
                        Node pi(doc->createProcessingInstruction(S(u"t"), S(data.c_str())));
                        Root(doc)->appendChild(pi);
                        break;
                    }
                    case kCData: {
                        Node section(doc->createCDATASection(S(data.c_str())));
                        Root(doc)->appendChild(section);
                        break;
                    }
                    case kSystemId:
                    case kEscapedSystemId: {
                        // The system id is written with its escapes decoded.
                        std::u16string id = data;
                        if (at.place == kEscapedSystemId) {
                            id = u"a";
                            for (const char16_t* u = unit; *u; ++u) {
                                char escape[8];
                                std::snprintf(escape, sizeof escape, "%%%02X", unsigned(*u));
                                id += std::u16string(escape, escape + 3);
                            }
                            id += u".dtd";
                        }
                        CVovidString text = S(id.c_str());
                        CWynDOMManager::SetDtdSystemId(doc, text);
                        break;
                    }
                }
                EXPECT_EQ(CodeOf([&] { CWynDOMManager::SaveFile(node, target); }), at.code)
                    << "encoding " << e << ", place " << at.place << ", unit " << +unit[0];
                EXPECT_EQ(ReadFile(path), before);
            }
        }
    }
    // Tab, line feed and a surrogate pair are characters, and read back.
    Doc doc;
    ASSERT_EQ(Load(doc, u"<r/>"), 0);
    const char16_t* good = u"x\t\n\xD83D\xDE00\uFFFD";
    Root(doc)->setAttribute(S(u"a"), S(good));
    for (Node n : {Node(doc->createTextNode(S(good))), Node(doc->createComment(S(good))),
                   Node(doc->createProcessingInstruction(S(u"t"), S(good))),
                   Node(doc->createCDATASection(S(good)))})
        Root(doc)->appendChild(n);
    const std::u16string saved = Save(doc);
    Doc again;
    ASSERT_EQ(Load(again, saved), 0);
    EXPECT_EQ(Save(again), saved);
    std::remove(path.c_str());
}

// The document types below name DTD files that are not there.
const LoadOptions kNoExternalFiles{0, CDOMManager::ENUM_EXTFILE_EXPANSION_NOTHING};

// A document whose characters its own encoding holds saves byte for byte in that encoding,
// however many different characters outside ASCII it has.
TEST(SaveTest, EveryCharacterTheEncodingHoldsIsWritten) {
    const testsupport::ScratchFolder scratch("xmltree_save");
    const std::string path = scratch.path() + "/out.xml";
    const struct {
        const char16_t* text;
        std::string bytes;
    } cases[] = {
        {u"<?xml version='1.0' encoding='ISO-8859-1'?><r><!-- \u00e9\u00fc\u00e0 --></r>",
         "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<r><!-- \xe9\xfc\xe0 --></r>\n"},
        {u"<?xml version='1.0' encoding='ISO-8859-1'?><r>\u00e9\u00fc</r>",
         "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<r>\xe9\xfc</r>\n"},
        // Shift_JIS characters whose second bytes are "[" and "\\".
        {u"<?xml version='1.0' encoding='Shift_JIS'?><!DOCTYPE r SYSTEM '\u30bc\u30bd.dtd'>"
         u"<r>\u30bc\u30bd\u3042</r>",
         "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\n<!DOCTYPE r SYSTEM \"\x83[\x83\\.dtd\">\n"
         "<r>\x83[\x83\\\x82\xa0</r>\n"},
    };
    for (const auto& k : cases) {
        Doc doc;
        ASSERT_EQ(Load(doc, k.text, kNoExternalFiles), 0);
        Node node(doc);
        CVovidString target = localPathText(path);
        EXPECT_EQ(CodeOf([&] { CWynDOMManager::SaveFile(node, target); }), 0);
        EXPECT_EQ(ReadFile(path), k.bytes);
    }
    std::remove(path.c_str());
}

// The system id of the document type is written between the quotes its decoded text allows;
// a double quote that no literal could hold beside an apostrophe stays escaped, and a public
// id that no literal holds fails the save instead of being written as text that does not load.
TEST(SaveTest, DoctypeIdsReadBackTheSame) {
    const struct {
        const char16_t* text;
        const char16_t* saved;
    } cases[] = {
        {u"<!DOCTYPE r SYSTEM \"a%22b.dtd\"><r/>", u"<!DOCTYPE r SYSTEM 'a\"b.dtd'>\n<r/>\n"},
        {u"<!DOCTYPE r SYSTEM 'a\"b%27c.dtd'><r/>", u"<!DOCTYPE r SYSTEM \"a%22b'c.dtd\">\n<r/>\n"},
        {u"<!DOCTYPE r SYSTEM \"a'b.dtd\"><r/>", u"<!DOCTYPE r SYSTEM \"a'b.dtd\">\n<r/>\n"},
        {u"<!DOCTYPE r PUBLIC \"-//P'x\" 'a.dtd'><r/>",
         u"<!DOCTYPE r PUBLIC \"-//P'x\" \"a.dtd\">\n<r/>\n"},
    };
    for (const auto& k : cases) {
        Doc doc, again;
        ASSERT_EQ(Load(doc, k.text, kNoExternalFiles), 0);
        const std::u16string saved = Save(doc);
        EXPECT_EQ(saved, k.saved);
        ASSERT_EQ(Load(again, saved, kNoExternalFiles), 0);
        EXPECT_EQ(Save(again), saved);
    }
    Doc set;
    ASSERT_EQ(Load(set, u"<!DOCTYPE r SYSTEM 'a.dtd'><r/>", kNoExternalFiles), 0);
    CVovidString both = S(u"a\"b'c.dtd");
    CWynDOMManager::SetDtdSystemId(set, both);
    const std::u16string saved = Save(set);
    EXPECT_EQ(saved, u"<!DOCTYPE r SYSTEM \"a%22b'c.dtd\">\n<r/>\n");
    Doc again;
    EXPECT_EQ(Load(again, saved, kNoExternalFiles), 0);
    CVovidString quoted = S(u"-//P\"x");
    CWynDOMManager::SetDtdPublicId(set, quoted);
    EXPECT_EQ(SaveCode(set), 0x152F);
    CVovidString accented = S(u"-//P\u00e9");
    CWynDOMManager::SetDtdPublicId(set, accented);
    EXPECT_EQ(SaveCode(set), 0x152F);
}

// The target of a save is chosen by the scheme of its id: an "http:" URL is sent by the
// network writer (an unreachable server fails the save with the writer's error), and a
// path the platform cannot write fails with the file writer's.
TEST(SaveTest, TargetsByTheSchemeOfTheirId) {
    Doc doc;
    ASSERT_EQ(Load(doc, u"<a/>"), 0);
    Node node(doc);
    auto code = [&node](const char16_t* id) {
        CVovidString target = S(id);
        return CodeOf([&] { CWynDOMManager::SaveFile(node, target); });
    };
    const int http = code(u"http://127.0.0.1:1/out.xml");
    const int file = code(u"/nonexistent-folder/out.xml");
    EXPECT_NE(http, 0);
    EXPECT_NE(file, 0);
    EXPECT_NE(http, file);
    // With the error-notification option the failure is stored and the call says false.
    CWynDOMManager::SetSaveOption(doc, CDOMManager::ENUM_SAVE_ERROR_NOTIFICATION, 1);
    CVovidString target = S(u"http://127.0.0.1:1/out.xml");
    EXPECT_FALSE(CWynDOMManager::SaveFile(node, target));
    EXPECT_EQ(CWynDOMManager::GetQnDOMException(doc).WCode(), http);
}

TEST(SystemIdTest, Resolution) {
    struct R {
        const char16_t *base, *ref, *expected;
    };
    const R cases[] = {
        {u"file:///a/b/c.xml", u"d.dtd", u"file:///a/b/d.dtd"},
        {u"file:///a/b/c.xml", u"../d.dtd", u"file:///a/d.dtd"},
        {u"file:///a/b/c.xml", u"/x/y.ent", u"file:///x/y.ent"},
        {u"file:///a/b/c.xml", u"sub dir/e.ent", u"file:///a/b/sub%20dir/e.ent"},
        {u"http://h/a/b.xml", u"./c/../d.xml", u"http://h/a/d.xml"},
        {u"http://h/a/b.xml", u"//k/e.xml", u"http://k/e.xml"},
        {u"file:///a/b.xml", u"http://h/x.dtd", u"http://h/x.dtd"},
        // A fragment is dropped; an escaped "#" is part of the name.
        {u"file:///a/b.xml", u"x.dtd#f", u"file:///a/x.dtd"},
        {u"file:///a/b.xml", u"x%23y.dtd#f", u"file:///a/x%23y.dtd"},
        {u"file:///a/b.xml", u"#f", u"file:///a/b.xml"},
        // Escapes already in a reference stay as written, whatever they stand for; only
        // what a URI cannot hold is escaped.
        {u"file:///d/b.xml", u"a%2Fb.xml", u"file:///d/a%2Fb.xml"},
        {u"file:///d/b.xml", u"a%3Fb.xml", u"file:///d/a%3Fb.xml"},
        {u"file:///d/b.xml", u"a%3A/x.xml", u"file:///d/a%3A/x.xml"},
        {u"file:///d/b.xml", u"a%C3.xml", u"file:///d/a%C3.xml"},
        {u"file:///d/b.xml", u"\u00e9.xml", u"file:///d/%C3%A9.xml"},
        {u"file:///d/b.xml", u"a%2fb %.xml", u"file:///d/a%2fb%20%25.xml"},
    };
    for (const R& c : cases) EXPECT_EQ(U(ResolveUriReference(S(c.base), S(c.ref))), c.expected);
    EXPECT_EQ(U(ResolveSystemIdPath(S(u"/a/b c.xml"))), u"file:///a/b%20c.xml");
    EXPECT_EQ(U(ResolveSystemIdPath(S(u"ab"))), u"ab");
    EXPECT_EQ(U(ResolveSystemIdPath(S(u"http://h/a.xml"))), u"http://h/a.xml");
    EXPECT_EQ(U(ResolveSystemIdPath(S(u"http://h/a%2Fb \u00e9.xml"))),
              u"http://h/a%2Fb%20%C3%A9.xml");
    std::string cwd(4096, '\0');
    ASSERT_NE(getcwd(cwd.data(), cwd.size()), nullptr);
    std::u16string expected =
        u"file://" + U(CXmlUtility::toEscapedUri(localPathText(cwd.substr(0, cwd.find('\0')))));
    EXPECT_EQ(U(ResolveSystemIdPath(S(u"a.xml"))).substr(0, expected.size()), expected);
}

// A document's external subset read in UTF-16 without a text declaration keeps that
// encoding in the document's DTD tree, so that its file is written back in it.
TEST(LoadTest, ExternalSubsetKeepsItsEncoding) {
    const testsupport::ScratchFolder scratch("xmltree_load");
    const std::string d = scratch.path();
    std::ofstream(d + "/doc.xml") << "<!DOCTYPE r SYSTEM 'r.dtd' [<!ATTLIST r a CDATA 'x'>]><r/>";
    std::string utf16 = "\xFF\xFE";
    for (char c : std::string("<!ELEMENT r EMPTY>")) utf16 += std::string{c, '\0'};
    std::ofstream(d + "/r.dtd", std::ios::binary) << utf16;
    CVovidString path = localPathText(d + "/doc.xml");
    Doc doc = CWynDOMManager::CreateDocument();
    CWynDOMManager::SetLoadOption(doc, CDOMManager::ENUM_LOAD_VALIDATION, 1);
    ASSERT_TRUE(CWynDOMManager::LoadFile(doc, path));
    CDtdTree tree(doc->xmlInfo().getDtdTree()->getEditableTree());
    CDtdNode external = tree->getSubset(DTD_SUBSET_EXTERNAL);
    ASSERT_TRUE(external);
    EXPECT_EQ(static_cast<CWynDtdTreeSubset*>(external.get())->getEncodingType(),
              CXmlEncoding::XML_ENC_UTF16LE);
    EXPECT_EQ(static_cast<CWynDtdTreeSubset*>(tree->getSubset(DTD_SUBSET_INTERNAL).get())
                  ->getEncodingType(),
              CXmlEncoding::XML_ENC_UTF8)
        << "the document's own encoding is the document's";
}

TEST(LoadTest, FilesAndTheNoExternalFilesOption) {
    const testsupport::ScratchFolder scratch("xmltree_load");
    const std::string dir = scratch.path();
    const std::string d = dir;
    std::ofstream(d + "/doc.xml") << "<!DOCTYPE r SYSTEM 'sub/r.dtd'><r>&e;</r>";
    mkdir((d + "/sub").c_str(), 0700);
    std::ofstream(d + "/sub/r.dtd") << "<!ELEMENT r (#PCDATA)><!ENTITY e SYSTEM 'e.ent'>";
    std::ofstream(d + "/sub/e.ent") << "<?xml encoding='UTF-8'?>from the entity";
    CVovidString path = localPathText(d + "/doc.xml");

    Doc doc = CWynDOMManager::CreateDocument();
    CWynDOMManager::SetLoadOption(doc, CDOMManager::ENUM_LOAD_VALIDATION, 1);
    CWynDOMManager::SetLoadOption(doc, CDOMManager::ENUM_LOAD_ENTREF_EXPANSION, 1);
    ASSERT_TRUE(CWynDOMManager::LoadFile(doc, path));
    EXPECT_EQ(U(Root(doc)->itemP(0)->getNodeValue()), u"from the entity")
        << "the entity resolves against the DTD that declares it";
    EXPECT_EQ(U(CWynDOMManager::GetDtdSystemId(doc)), u"sub/r.dtd");

    // With no external files read, neither the DTD nor the entity is opened.
    std::remove((d + "/sub/e.ent").c_str());
    std::remove((d + "/sub/r.dtd").c_str());
    doc = CWynDOMManager::CreateDocument();
    CWynDOMManager::SetLoadOption(doc, CDOMManager::ENUM_LOAD_EXTFILE_EXPANSION, 1);
    ASSERT_TRUE(CWynDOMManager::LoadFile(doc, path));
    EXPECT_EQ(Root(doc)->itemP(0)->getLength(), 0u);
    doc = CWynDOMManager::CreateDocument();
    EXPECT_EQ(CodeOf([&] { CWynDOMManager::LoadFile(doc, path); }), 0x1144)
        << "a missing external subset fails the load when it is to be read";

    std::remove((d + "/doc.xml").c_str());
    rmdir((d + "/sub").c_str());
}

// A read error part way through the document, its external subset or an
// external entity fails the load with the file error (0x1146), never as the
// end of that file (which would leave an unclosed element, or a shorter DTD
// or entity text that passes).
TEST(LoadTest, AReadErrorFailsTheLoad) {
    const testsupport::ScratchFolder scratch("xmltree_load");
    const std::string d = scratch.path();
    std::ofstream(d + "/doc.xml") << "<!DOCTYPE r SYSTEM 'r.dtd'><r>&e;" << std::string(100000, ' ')
                                  << "</r>";
    std::ofstream(d + "/r.dtd") << "<!ELEMENT r (#PCDATA)><!ENTITY e SYSTEM 'e.ent'>";
    std::ofstream(d + "/e.ent") << "<?xml encoding='UTF-8'?>from the entity";
    // The scratch folder's name may hold any characters: UTF-8 to UTF-16.
    const std::u16string p16 = std::filesystem::path(d + "/doc.xml").u16string();
    CVovidString path(g_pETC_MemMngMalloc, p16.data(), p16.size());
    const struct {
        const char* what;
        const char* failing;
        std::int64_t from;
    } cases[] = {{"document", "doc.xml", 50000},
                 {"external subset", "r.dtd", 20},
                 {"external entity", "e.ent", 30}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Doc doc = CWynDOMManager::CreateDocument();
        CWynDOMManager::SetLoadOption(doc, CDOMManager::ENUM_LOAD_VALIDATION, 1);
        CWynDOMManager::SetLoadOption(doc, CDOMManager::ENUM_LOAD_ENTREF_EXPANSION, 1);
        auto fail = testsupport::FailReads::FromByte(c.from, c.failing);
        EXPECT_EQ(CodeOf([&] { CWynDOMManager::LoadFile(doc, path); }), 0x1146);
        EXPECT_GT(fail.Failed(), 0) << "the read fault fired";
    }
    Doc doc = CWynDOMManager::CreateDocument();
    CWynDOMManager::SetLoadOption(doc, CDOMManager::ENUM_LOAD_ENTREF_EXPANSION, 1);
    EXPECT_TRUE(CWynDOMManager::LoadFile(doc, path)) << "and whole once the disk reads";
}

// A validating load reads external parsed entities in content also when the external-file
// option reads only the DTD and parameter entities: their content is validated too.
TEST(LoadTest, ValidationReadsExternalEntitiesInContent) {
    const testsupport::ScratchFolder scratch("xmltree_validext");
    const std::string d = scratch.path();
    std::ofstream(d + "/text.ent") << "from the entity";
    std::ofstream(d + "/elem.ent") << "<b/>";
    const std::u16string base = u"file://" + U(localPathText(d)) + u"/";
    for (const char16_t* entity : {u"text.ent", u"elem.ent"}) {
        const std::u16string text = u"<!DOCTYPE a [<!ELEMENT a (#PCDATA)><!ENTITY e SYSTEM '" +
                                    base + entity + u"'>]><a>&e;</a>";
        Doc doc;
        const int code = Load(doc, text, {1, 3, 1});
        if (std::u16string(entity) == u"elem.ent") {
            EXPECT_EQ(code, 0x1206) << "b is not allowed in a";
            continue;
        }
        ASSERT_EQ(code, 0);
        ASSERT_EQ(Root(doc)->getLength(), 1u) << "the entity was read";
        EXPECT_EQ(U(Root(doc)->itemP(0)->getNodeValue()), u"from the entity");
        // Without validation the same option leaves the entity unread.
        ASSERT_EQ(Load(doc, text, {0, 3, 1}), 0);
        EXPECT_EQ(Root(doc)->getLength(), 0u);
    }
    std::remove((d + "/text.ent").c_str());
    std::remove((d + "/elem.ent").c_str());
}
}  // namespace
}  // namespace domtest

namespace domtest {
namespace {

// Whether an operation runs is the manager's to tell the classes built on it, not every
// caller's.
struct RunningOperations : CWynDOMManager {
    using CWynDOMManager::IsDocumentProcessing;
};
template <class M>
constexpr bool kTellsRunning = requires(CWynDOMManager::DocumentRef& d) {
    M::IsDocumentProcessing(d);
};
static_assert(!kTellsRunning<CWynDOMManager> && kTellsRunning<RunningOperations>);

// A sink that records what it hears; OnThreadStart waits until the test lets it go.
class Sink : public DocumentEvents {
  public:
    void OnLoadEnd() override { add("load end"); }
    void OnSaveEnd() override { add("save end"); }
    void OnErrorEnd(unsigned short code, const CVovidString&) override {
        add("error " + std::to_string(code));
    }
    bool OnErrorDetail(const CVovidString&, const CVovidString&, const CVovidString&, int, int,
                       const CQnDOMException&) override {
        add("detail");
        return true;
    }
    long OnThreadStart() override {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_started = true;
        m_changed.notify_all();
        m_changed.wait(lock, [this] { return m_go; });
        return 0;
    }
    void OnThreadEnd() override {
        add("thread end");
        std::lock_guard<std::mutex> lock(m_mutex);
        m_ended = true;
        m_changed.notify_all();
    }
    void waitStarted() {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_changed.wait(lock, [this] { return m_started; });
    }
    void go() {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_go = true;
        m_changed.notify_all();
    }
    // The log once the thread has ended (what it holds after 20 s when it does not end).
    std::string waitEnd() {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_changed.wait_for(lock, std::chrono::seconds(20), [this] { return m_ended; });
        return m_log;
    }

  private:
    void add(const std::string& s) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_log += s + ";";
    }
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_started = false, m_go = false, m_ended = false;
    std::string m_log;
};

TEST(AsyncTest, LoadAndSaveOnAWorkerWithASink) {
    CDOMManager manager;
    manager.CreateInstance();
    Sink sink;
    Doc doc = CWynDOMManager::CreateDocument();
    CWynDOMManager::SetLoadOption(doc, CDOMManager::ENUM_LOAD_ERROR_NOTIFICATION, 1);
    manager->Advise(doc, &sink);
    // Made before the load: handles are counted without locks, so none is taken meanwhile.
    Node whole(doc);
    CStringBuffer refused(nullptr);
    CVovidString text = S(u"<a><b/></a>");
    EXPECT_FALSE(CWynDOMManager::LoadStringA(doc, text)) << "the load goes on on the worker";
    sink.waitStarted();
    EXPECT_TRUE(RunningOperations::IsDocumentProcessing(doc));
    EXPECT_EQ(CodeOf([&] { CWynDOMManager::GetQnDOMException(doc); }), 0x1100);
    CVovidString other = S(u"<c/>");
    EXPECT_FALSE(CWynDOMManager::LoadStringA(doc, other));
    // A save is refused too (thrown, as the save error notification is 0).
    EXPECT_EQ(CodeOf([&] { CWynDOMManager::SaveString(whole, refused); }), 0x1100);
    CWynDOMManager::ReleaseDocument(doc);  // refused while the load runs
    sink.go();
    EXPECT_EQ(sink.waitEnd(), "load end;thread end;");
    while (RunningOperations::IsDocumentProcessing(doc)) std::this_thread::yield();
    EXPECT_EQ(CWynDOMManager::GetQnDOMException(doc).WCode(), 0x1100)
        << "a clean end keeps the failure the refused calls stored";
    EXPECT_EQ(U(Root(doc)->getNodeName()), u"a");

    // A save on the worker fills the buffer before the sink hears of its end.
    Sink saveSink;
    manager->Advise(doc, &saveSink);
    CVovidString noVersion;
    CWynDOMManager::SetXmlVersion(doc, noVersion);
    CStringBuffer buffer(nullptr);
    Node node(doc);
    EXPECT_FALSE(CWynDOMManager::SaveString(node, buffer));
    saveSink.go();
    EXPECT_EQ(saveSink.waitEnd(), "save end;thread end;");
    while (RunningOperations::IsDocumentProcessing(doc)) std::this_thread::yield();
    EXPECT_EQ(U(buffer.mergeStringBuffer()), u"<a><b/></a>\n");
    CWynDOMManager::Unadvise(doc);
}

// A sink whose end report throws still hears the thread's end, which is where a sink lets
// go of what it holds for the worker; the document is free again afterwards.
TEST(AsyncTest, TheThreadEndFollowsAnEndReportThatThrows) {
    class Throwing : public Sink {
      public:
        void OnLoadEnd() override {
            Sink::OnLoadEnd();
            throw std::bad_alloc();
        }
        void OnErrorEnd(unsigned short code, const CVovidString& description) override {
            Sink::OnErrorEnd(code, description);
            throw std::runtime_error("sink");
        }
    };
    CDOMManager manager;
    manager.CreateInstance();
    const struct {
        const char16_t* text;
        const char* log;
    } cases[] = {
        {u"<a><b/></a>", "load end;thread end;"},
        {u"<a><b></a>", "error 5149;thread end;"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.log);
        Throwing sink;
        sink.go();
        Doc doc = CWynDOMManager::CreateDocument();
        manager->Advise(doc, &sink);
        CVovidString text = S(c.text);
        EXPECT_FALSE(CWynDOMManager::LoadStringA(doc, text));
        EXPECT_EQ(sink.waitEnd(), c.log);
        while (RunningOperations::IsDocumentProcessing(doc)) std::this_thread::yield();
        CWynDOMManager::Unadvise(doc);
    }
}

TEST(AsyncTest, FailuresAndAbortsReachTheSinkAndTheDocument) {
    CDOMManager manager;
    manager.CreateInstance();
    Sink sink;
    Doc doc = CWynDOMManager::CreateDocument();
    manager->Advise(doc, &sink);
    CVovidString text = S(u"<a><b></a>");
    EXPECT_FALSE(CWynDOMManager::LoadStringA(doc, text));
    sink.go();
    EXPECT_EQ(sink.waitEnd(), "error 5149;detail;thread end;");
    while (RunningOperations::IsDocumentProcessing(doc)) std::this_thread::yield();
    EXPECT_EQ(CWynDOMManager::GetQnDOMException(doc).WCode(), 0x141D);

    Sink aborted;
    Doc second = CWynDOMManager::CreateDocument();
    manager->Advise(second, &aborted);
    CVovidString fine = S(u"<a><b/></a>");
    EXPECT_FALSE(CWynDOMManager::LoadStringA(second, fine));
    aborted.waitStarted();
    CWynDOMManager::Abort(second);
    aborted.go();
    EXPECT_EQ(aborted.waitEnd(), "error 4353;detail;thread end;");
    while (RunningOperations::IsDocumentProcessing(second)) std::this_thread::yield();
    EXPECT_EQ(CWynDOMManager::GetQnDOMException(second).WCode(), 0x1101);

    // With the synchronous option the sink is told on the caller's thread.
    Sink direct;
    direct.go();
    Doc third = CWynDOMManager::CreateDocument();
    manager->Advise(third, &direct);
    CWynDOMManager::SetLoadOption(third, CDOMManager::ENUM_LOAD_SYNCHRONOUS, 1);
    EXPECT_TRUE(CWynDOMManager::LoadStringA(third, fine));
    CWynDOMManager::Unadvise(third);
}

// A save aborted on its worker writes nothing: the file keeps its old text, and the sink
// and the document get 0x1101.
TEST(AsyncTest, AnAbortedSaveKeepsTheOldFile) {
    const testsupport::ScratchFolder scratch("xmltree_abort");
    const std::string dir = scratch.path();
    const std::string path = std::string(dir) + "/out.xml";
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fputs("old", f);
    std::fclose(f);
    Doc doc;
    ASSERT_EQ(Load(doc, u"<a><b>text</b><c/></a>"), 0);
    CDOMManager manager;
    manager.CreateInstance();
    Sink sink;
    manager->Advise(doc, &sink);
    CVovidString target = localPathText(path);
    Node node(doc);
    EXPECT_FALSE(CWynDOMManager::SaveFile(node, target));
    sink.waitStarted();
    CWynDOMManager::Abort(doc);
    sink.go();
    EXPECT_EQ(sink.waitEnd(), "error 4353;detail;thread end;");
    while (RunningOperations::IsDocumentProcessing(doc)) std::this_thread::yield();
    EXPECT_EQ(CWynDOMManager::GetQnDOMException(doc).WCode(), 0x1101);
    EXPECT_EQ(ReadFile(path), "old");
    CWynDOMManager::Unadvise(doc);
    std::remove(path.c_str());
}

// The source of a load is read as the scheme of its id says: an "http:" URL through the
// network reader (an unreachable server: the reader's 0x114F), a missing file through the
// file reader (0x1144); with a sink on a worker, the failure reaches the sink.
TEST(LoadTest, SourcesByTheSchemeOfTheirId) {
    const struct {
        const char16_t* id;
        int code;
    } cases[] = {
        {u"http://127.0.0.1:1/in.xml", 0x114F},
        {u"/nonexistent-folder/in.xml", 0x1144},
    };
    for (const auto& c : cases) {
        Doc doc = CWynDOMManager::CreateDocument();
        CVovidString id = S(c.id);
        EXPECT_EQ(CodeOf([&] { CWynDOMManager::LoadFile(doc, id); }), c.code);
        EXPECT_EQ(CWynDOMManager::GetQnDOMException(doc).WCode(), c.code);
    }
    CDOMManager manager;
    manager.CreateInstance();
    Sink sink;
    sink.go();
    Doc doc = CWynDOMManager::CreateDocument();
    manager->Advise(doc, &sink);
    CVovidString missing = S(u"/nonexistent-folder/in.xml");
    EXPECT_FALSE(CWynDOMManager::LoadFile(doc, missing));
    EXPECT_EQ(sink.waitEnd(), "error 4420;detail;thread end;");
    while (RunningOperations::IsDocumentProcessing(doc)) std::this_thread::yield();
    EXPECT_EQ(CWynDOMManager::GetQnDOMException(doc).WCode(), 0x1144);
    CWynDOMManager::Unadvise(doc);
}

}  // namespace
}  // namespace domtest

namespace domtest {
namespace {

// A caller's sequential stream over bytes in memory, held by the test.
class MemoryStream : public testsupport::MemoryXmlStream {
  public:
    explicit MemoryStream(std::string bytes) : MemoryXmlStream(std::move(bytes)) { addRef(); }
};

TEST(ManagerTest, DocumentAndFragmentProperties) {
    Doc doc = CWynDOMManager::CreateDocument();
    EXPECT_EQ(U(CWynDOMManager::GetXmlVersion(doc)), u"1.0");
    EXPECT_EQ(U(CWynDOMManager::GetContentType(doc)), u"text/xml");
    CVovidString bad = S(u"1.x!"), yes = S(u"YES"), sjis = S(u"Shift_JIS");
    CWynDOMManager::SetXmlVersion(doc, bad);
    EXPECT_EQ(CWynDOMManager::GetQnDOMException(doc).WCode(), 0x1439);
    EXPECT_EQ(U(CWynDOMManager::GetXmlVersion(doc)), u"1.0");
    CWynDOMManager::SetXmlStandaloneDecl(doc, yes);
    EXPECT_EQ(CWynDOMManager::GetQnDOMException(doc).WCode(), 0x142F);
    CWynDOMManager::SetXmlEncoding(doc, sjis);
    EXPECT_EQ(CWynDOMManager::GetXmlEncodingType(doc), CXmlEncoding::XML_ENC_SHIFT_JIS);
    EXPECT_FALSE(
        CWynDOMManager::SetLoadOption(doc, CDOMManager::ENUM_LOAD_INITIAL_HEAPSIZE, 0x3FFFF));

    auto fragment = CWynDOMManager::CreateDocumentFragment(doc);
    EXPECT_EQ(U(CWynDOMManager::GetXmlVersion(fragment)), u"1.0");
    CWynDOMManager::SetXmlEncoding(fragment, sjis);
    EXPECT_EQ(CWynDOMManager::GetXmlEncodingType(fragment), CXmlEncoding::XML_ENC_SHIFT_JIS);
    CWynDOMManager::SetXmlEncodingType(fragment, CXmlEncoding::XML_ENC_UNKNOWN);
    EXPECT_EQ(CWynDOMManager::GetQnDOMException(fragment).WCode(), 0x113E);
    // A fragment made without the manager has no record: every property operation stores
    // 0x1104, getters answer empty and setters change nothing.
    auto plain = CWynDOMManager::FragmentRef(doc->createDocumentFragment());
    CVovidString html = S(u"text/html");
    const std::function<void()> operations[] = {
        [&] { CWynDOMManager::GetXmlVersion(plain); },
        [&] { EXPECT_EQ(U(CWynDOMManager::GetContentType(plain)), u""); },
        [&] { CWynDOMManager::SetContentType(plain, html); },
        [&] { EXPECT_EQ(U(CWynDOMManager::GetXmlSystemId(plain)), u""); },
    };
    for (const auto& op : operations) {
        if (plain->lastError) *plain->lastError = CQnDOMException();
        op();
        EXPECT_EQ(CWynDOMManager::GetQnDOMException(plain).WCode(), 0x1104);
    }
    EXPECT_NE(U(plain->contentType), u"text/html");
}

TEST(LoadTest, FromAndToACallersStream) {
    MemoryStream in("<?xml version='1.0' encoding='ISO-8859-1'?><a>caf\xe9</a>");
    Doc doc = CWynDOMManager::CreateDocument();
    CVovidString name = S(u"/virtual/in.xml");
    ASSERT_TRUE(CWynDOMManager::LoadFile(doc, name, &in));
    EXPECT_EQ(U(Root(doc)->itemP(0)->getNodeValue()), u"caf\u00e9");
    MemoryStream out("");
    Node node(doc);
    CVovidString target = S(u"/virtual/out.xml");
    ASSERT_TRUE(CWynDOMManager::SaveFile(node, target, &out));
    EXPECT_EQ(out.written, "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<a>caf\xe9</a>\n");
}

// A caller's file system that keeps the one file written and the content type it was given.
class OneFileSystem final : public CXmlFileSystem {
  public:
    class Stream final : public CXmlFileSystemStream {
      public:
        explicit Stream(OneFileSystem& owner) : m_owner(owner) {}
        bool AtEndOfStream() override { return true; }
        CVovidString GetCharset() override { return S(u""); }
        void SetCharset(CVovidString) override {}
        CVovidString GetContentType() override { return S(u""); }
        void SetContentType(CVovidString type) override { m_owner.contentType = U(type); }
        void Close() override { delete this; }
        tagSAFEARRAY* Read(unsigned long) override { return nullptr; }
        void Write(tagSAFEARRAY* bytes) override {
            const CXmlByteSafeArray block(bytes);
            for (unsigned long i = 0; i < block.GetSize(); ++i)
                m_owner.written += static_cast<char>(block.GetElement(static_cast<long>(i)));
        }

      private:
        OneFileSystem& m_owner;
    };
    CXmlFileSystemStream* OpenXmlFile(CVovidString) override { return nullptr; }
    CXmlFileSystemStream* CreateXmlFile(CVovidString) override { return new Stream(*this); }
    void DeleteXmlFile(CVovidString) override { written.clear(); }
    std::string written;
    std::u16string contentType = u"unset";
};

// A save hands its target no content type of the document's: the writer gives the file
// system (and an HTTP server) the library's own "application/xml".
TEST(SaveTest, ThroughACallersFileSystemWithTheWritersContentType) {
    Doc doc;
    ASSERT_EQ(Load(doc, u"<?xml version='1.0' encoding='UTF-8'?><a>x</a>"), 0);
    CVovidString html = S(u"text/html");
    CWynDOMManager::SetContentType(doc, html);
    OneFileSystem files;
    Node node(doc);
    CVovidString target = S(u"/virtual/out.xml");
    ASSERT_TRUE(CWynDOMManager::SaveFileEx(node, target, &files));
    EXPECT_EQ(files.written, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<a>x</a>\n");
    EXPECT_EQ(files.contentType, u"application/xml");
}

std::u16string Str16(int n) {
    std::string s = std::to_string(n);
    return std::u16string(s.begin(), s.end());
}

// "<!ENTITY nameN '&name(N-1);' x10>" for N = 1..levels over a first text, and a document that
// refers to the last one in content or in an attribute value.
std::u16string Laughs(const std::u16string& first, int levels, bool inAttribute) {
    std::u16string d = u"<!DOCTYPE a [<!ENTITY l0 '" + first + u"'>";
    for (int n = 1; n <= levels; ++n) {
        std::u16string inner = u"&l" + Str16(n - 1) + u";";
        d += u"<!ENTITY l" + Str16(n) + u" '";
        for (int k = 0; k < 10; ++k) d += inner;
        d += u"'>";
    }
    std::u16string last = u"&l" + Str16(levels) + u";";
    return d + u"]>" + (inAttribute ? u"<a x='" + last + u"'/>" : u"<a>" + last + u"</a>");
}

// Entities nested `levels` deep, each opening `open` elements around the next one.
std::u16string NestedElements(int levels, int open) {
    std::u16string starts, ends, d = u"<!DOCTYPE a [";
    for (int k = 0; k < open; ++k) starts += u"<e>", ends += u"</e>";
    for (int n = 0; n < levels; ++n) {
        std::u16string next = n + 1 < levels ? u"&d" + Str16(n + 1) + u";" : u"";
        d += u"<!ENTITY d" + Str16(n) + u" '" + starts + next + ends + u"'>";
    }
    return d + u"]><a>&d0;</a>";
}

// Every parser of a load, and the loader's own expansion of attribute values, draw on one
// budget per document: hostile entities end with the error of the limit they reach instead
// of running out of time or memory.
TEST(LoadTest, HostileEntitiesEndWithTheirLimit) {
    std::u16string big(100 * 1024, u'x'),
        quadratic = u"<!DOCTYPE a [<!ENTITY b '" + big + u"'>]><a>";
    for (int k = 0; k < 20000; ++k) quadratic += u"&b;";
    quadratic += u"</a>";
    struct Hostile {
        const char* what;
        std::u16string text;
        int code;
    } cases[] = {
        {"billion laughs in content", Laughs(u"lol", 9, false), 0x1564},
        {"billion laughs in an attribute value", Laughs(u"lol", 9, true), 0x1564},
        {"a cascade of references to an empty text in an attribute value", Laughs(u"", 9, true),
         0x1564},
        {"a 100 KB entity referred to 20,000 times", quadratic, 0x1564},
        {"60 nested entities opening elements past the depth limit", NestedElements(60, 170),
         0x1560},
        {"65 nested entities", NestedElements(65, 1), 0x1563},
    };
    for (const Hostile& c : cases) {
        Doc doc;
        EXPECT_EQ(Load(doc, c.text), c.code) << c.what;
    }
    Doc doc;
    EXPECT_EQ(Load(doc, NestedElements(30, 170)), 0) << "half the depth limit over nested entities";
    EXPECT_EQ(Load(doc, Laughs(u"lol", 3, true)), 0) << "a small expansion in an attribute value";
}

TEST(LoadTest, AReleasedDocumentWithADoctypeLoadsAgain) {
    // Released documents stay usable: each load builds its doctype's entities and notations
    // afresh, and a reference in the content finds them.
    const std::u16string text =
        u"<!DOCTYPE r [<!NOTATION n SYSTEM 'n.exe'><!ENTITY e 'x'>]><r>&e;</r>";
    Doc doc = CWynDOMManager::CreateDocument();
    for (int round = 0; round < 3; ++round) {
        CVovidString t(g_pETC_MemMngMalloc, text.data(), text.size());
        ASSERT_EQ(CodeOf([&] { CWynDOMManager::LoadStringA(doc, t); }), 0) << round;
        ASSERT_FALSE(doc->getDoctype().isNull()) << round;
        EXPECT_EQ(doc->getDoctype()->getEntities()->getLength(), 1u) << round;
        EXPECT_EQ(doc->getDoctype()->getNotations()->getLength(), 1u) << round;
        ASSERT_EQ(Root(doc)->getLength(), 1u) << round;
        EXPECT_EQ(Root(doc)->itemP(0)->getLength(), 1u) << round << ": the reference's text";
        CWynDOMManager::ReleaseDocument(doc);
        EXPECT_EQ(doc->getLength(), 0u) << round;
    }
}

TEST(LoadTest, ADocumentsHandlerTakesALiteralsParser) {
    // The document's build handler driven by another id's parser: references in attribute
    // values are expanded, and held to the expansion limit, as in a load of the manager.
    struct Case {
        std::u16string text;
        int code;
        const char16_t* value;
    } cases[] = {
        {u"<!DOCTYPE r [<!ENTITY f 'x'>]><r a='&f;&f;'/>", 0, u"xx"},
        {u"<r a='&amp;'>t</r>", 0, u"&"},
        {Laughs(u"lol", 9, true), 0x1564, nullptr},
    };
    for (const Case& k : cases) {
        Doc doc = CWynDOMManager::CreateDocument();
        CXmlSystemId target(new CWynXmlSystemIdDocument(Node(doc)));
        CXmlDocParseEventHandler handler =
            static_cast<CWynXmlSystemIdDocument*>(target.get())->CreateEventHandler(0u);
        CXmlSystemId source(new CWynXmlSystemIdLiteral(
            CVovidString(g_pETC_MemMngMalloc, k.text.data(), k.text.size()), CXmlSystemId(),
            CXmlSystemId::XML_DOCUMENT_ENTITY));
        CAdminObject<CWynXmlDocParser> parser = source->CreateParser(handler);
        ASSERT_TRUE(parser.get() != nullptr) << (&k - cases);
        EXPECT_EQ(CodeOf([&] { parser->Parse(); }), 0) << (&k - cases);
        parser.reset();
        const CQnDOMException& error = handler.getBase()->GetError();
        EXPECT_EQ(error.IsError() ? error.WCode() : 0, k.code) << (&k - cases);
        handler = CXmlDocParseEventHandler();
        if (!k.value) continue;
        ASSERT_TRUE(Root(doc) != nullptr) << (&k - cases);
        EXPECT_EQ(U(Root(doc)->getAttribute(S(u"a"))), k.value) << (&k - cases);
    }
}

}  // namespace
}  // namespace domtest
