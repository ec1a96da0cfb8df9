// The DTD node classes by kind and their typed handles, the DTD string record, and the
// name hash tables of validation.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "../src/namehash.h"
#include "dtd_support.h"
#include "xmltree/dtdhandler.h"
#include "xmltree/dtdtree.h"

namespace {

using namespace domtest;
using U16 = std::u16string;

const U16 kDtd =
    u"<!ELEMENT doc (a|b)*>\n"
    u"<!ELEMENT a (#PCDATA)>\n"
    u"<!ELEMENT b EMPTY>\n"
    u"<!ELEMENT c (a,b?)+>\n"
    u"<!ATTLIST doc id ID #IMPLIED kind (x|y) 'x'>\n"
    u"<!ATTLIST doc n NOTATION (gif) #REQUIRED id CDATA #FIXED 'later'>\n"
    u"<!ENTITY e 'text'>\n"
    u"<!ENTITY u SYSTEM 'u.gif' NDATA gif>\n"
    u"<!ENTITY % p 'ANY'>\n"
    u"<!NOTATION gif PUBLIC 'image/gif'>\n"
    u"<!-- note -->\n"
    u"<?pi data?>\n"
    u"<!ELEMENT d %p;>\n"
    u"<!ENTITY % decls '<!ELEMENT e ANY>'>\n"
    u"%decls;\n";

// Every kind a DTD text produces is made as its own class, and the typed handle of that
// class finds it; a copy keeps the class.
TEST(DtdKinds, EveryParsedNodeHasTheClassOfItsKind) {
    CDtdTree tree = Load(kDtd);
    ASSERT_TRUE(tree);
    struct Row {
        short kind;
        std::function<bool(const CDtdNode&)> fits;
    };
    const Row rows[] = {
        {DTD_DECL_ELEMENT, [](const CDtdNode& n) { return CDtdNodeDeclElement(n).get() != nullptr; }},
        {DTD_DECL_ATTLIST, [](const CDtdNode& n) { return CDtdNodeDeclAttlist(n).get() != nullptr; }},
        {DTD_DECL_GENERAL_ENTITY,
         [](const CDtdNode& n) { return CDtdNodeDeclGeneralEntity(n).get() != nullptr; }},
        {DTD_DECL_PARAMETER_ENTITY,
         [](const CDtdNode& n) { return CDtdNodeDeclParameterEntity(n).get() != nullptr; }},
        {DTD_DECL_NOTATION, [](const CDtdNode& n) { return CDtdNodeDeclNotation(n).get() != nullptr; }},
        {DTD_COMMENT, [](const CDtdNode& n) { return CDtdNodeComment(n).get() != nullptr; }},
        {DTD_PROCESSING_INSTRUCTION,
         [](const CDtdNode& n) { return CDtdNodeProcessingInstruction(n).get() != nullptr; }},
        {DTD_ORDER, [](const CDtdNode& n) { return CDtdNodeOrder(n).get() != nullptr; }},
        {DTD_OCCURS, [](const CDtdNode& n) { return CDtdNodeOccurs(n).get() != nullptr; }},
        {DTD_ELEMENT, [](const CDtdNode& n) { return CDtdNodeElement(n).get() != nullptr; }},
        {DTD_PCDATA, [](const CDtdNode& n) { return CDtdNodePCDATA(n).get() != nullptr; }},
        {DTD_CONTENT, [](const CDtdNode& n) { return CDtdNodeContent(n).get() != nullptr; }},
        {DTD_ATTRIBUTE, [](const CDtdNode& n) { return CDtdNodeAttribute(n).get() != nullptr; }},
        {DTD_ATTRIBUTE_TYPE, [](const CDtdNode& n) { return CDtdNodeAttributeType(n).get() != nullptr; }},
        {DTD_ATTRIBUTE_DEFAULT,
         [](const CDtdNode& n) { return CDtdNodeAttributeDefault(n).get() != nullptr; }},
        {DTD_SUBSET, [](const CDtdNode& n) { return CDtdTreeSubset(n).get() != nullptr; }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.kind);
        CDtdNode n = Find(tree, r.kind);
        ASSERT_TRUE(n);
        EXPECT_TRUE(r.fits(n));
        EXPECT_TRUE(r.fits(n->cloneNode(true)));
        EXPECT_EQ(CDtdNodeDecl(n).get() != nullptr, n->isDeclNode() || n->isContainerNode());
    }
    // The tree still writes the same text after the classes took over.
    CDtdTree again = Load(DtdTreeText(CDtdNode(tree.get())));
    EXPECT_EQ(DtdTreeText(CDtdNode(tree.get())), DtdTreeText(CDtdNode(again.get())));
}

TEST(DtdKinds, HandlesConvertWithoutKindTestButRefuseTheWrongClass) {
    CDtdTree tree = Load(kDtd);
    CDtdNode notation = Find(tree, DTD_DECL_NOTATION);
    int before = notation->GetCount();
    CDtdNodeDeclGeneralEntity wrong = notation;  // converts: no kind test
    EXPECT_TRUE(wrong);
    EXPECT_EQ(notation->GetCount(), before + 1);
    EXPECT_EQ(wrong.get(), nullptr);
    EXPECT_EQ(CodeOf([&] { wrong->getLiteral(); }), 0x1103);
    CDtdNodeDeclNotation right = notation;
    EXPECT_EQ(U(right->getPublicLiteral()), u"image/gif");
    EXPECT_TRUE(right == notation);
    CDtdNodeComment empty;
    EXPECT_FALSE(empty);
    EXPECT_EQ(CodeOf([&] { empty->getText(); }), 0x1103);
    right = right;  // self-assignment keeps the count
    EXPECT_EQ(notation->GetCount(), before + 2);
}

// Names that follow the codes of content-model, type and default nodes.
TEST(DtdKinds, NamesFollowTheCodes) {
    CWynDtdNodeOrder group(2);
    EXPECT_EQ(group.name(), u",");
    group.setOrder(1);
    EXPECT_EQ(group.name(), u"|");
    group.setOrder(3);
    EXPECT_EQ(group.getOrder(), 3);
    EXPECT_EQ(group.name(), u"|");
    EXPECT_EQ(CWynDtdNodeContent(3).name(), u"NORMAL");
    EXPECT_EQ(CWynDtdNodeContent(1).name(), u"EMPTY");
    EXPECT_EQ(CWynDtdNodeOccurs(4).name(), u"");
    EXPECT_EQ(CWynDtdNodeOccurs(3).name(), u"+");
    EXPECT_EQ(CWynDtdNodePCDATA().name(), u"#PCDATA");
    EXPECT_EQ(CWynDtdNodeAttributeType(2, u"").name(), u"ID");
    EXPECT_EQ(CWynDtdNodeAttributeType(0, u"v").name(), u"v");
    EXPECT_EQ(U(CWynDtdNodeAttributeType(9, u"gif").getNotationName()), u"gif");
    EXPECT_EQ(U(CWynDtdNodeAttributeType(2, u"").getNotationName()), u"");
    EXPECT_EQ(CWynDtdNodeAttributeDefault(1).name(), u"#REQUIRED");
    EXPECT_EQ(CWynDtdNodeUndefined().name(), u"#Undefined");
    EXPECT_EQ(CWynDtdNodeExternalId(3, u"x").name(), u"NDATA");
    // Copies keep what the code says: an external identifier its sub-kind, a placeholder
    // the kind it stands for.
    CDtdNodeExternalId publicId(new CWynDtdNodeExternalId(2, u"-//P"));
    CDtdNodeExternalId idCopy = publicId->cloneNode(false);
    EXPECT_EQ(idCopy->getSubKind(), 2);
    EXPECT_EQ(idCopy->name(), u"-//P");
    CDtdNode placeholder(new CWynDtdNodeUndefined(u"u"));
    placeholder->setCode(DTD_DECL_NOTATION);
    EXPECT_EQ(CDtdNodeUndefined(placeholder->cloneNode(false))->getDeclKind(), DTD_DECL_NOTATION);
    // A content, group or occurrence node's copy is named by its code, whatever name the
    // node kept after its code changed.
    CDtdNodeContent content(new CWynDtdNodeContent(1));
    content->setContentKind(2);
    EXPECT_EQ(CDtdNode(content->cloneNode(false))->name(), CWynDtdNodeContent(2).name());
    CDtdNode occurs(new CWynDtdNodeOccurs(1));
    CDtdNodeOccurs(occurs)->setOccurs(3);
    EXPECT_EQ(occurs->cloneNode(false)->name(), u"+");
    CDtdNode order(new CWynDtdNodeOrder(1));
    CDtdNodeOrder(order)->setOrder(3);
    EXPECT_EQ(order->cloneNode(false)->name(), u"");
    // So are a keyword type and a default (by kind), whatever name they were given; a
    // #PCDATA node is made anew; an enumerated value and a notation name keep theirs.
    struct Renamed {
        CDtdNode node;
        std::u16string copyName;
    };
    const Renamed renamed[] = {
        {CDtdNode(new CWynDtdNodeAttributeType(2, u"")), u"ID"},
        {CDtdNode(new CWynDtdNodeAttributeDefault(1)), u"#REQUIRED"},
        {CDtdNode(new CWynDtdNodeAttributeDefault(4)), u""},
        {CDtdNode(new CWynDtdNodePCDATA()), u"#PCDATA"},
        {CDtdNode(new CWynDtdNodeAttributeType(0, u"v")), u"zz"},
        {CDtdNode(new CWynDtdNodeAttributeType(9, u"n")), u"zz"},
    };
    for (const Renamed& r : renamed) {
        r.node->setName(u"zz");
        EXPECT_EQ(r.node->cloneNode(false)->name(), r.copyName) << r.node->getNodeType();
        EXPECT_EQ(r.node->cloneNode(true)->name(), r.copyName) << r.node->getNodeType();
    }
    // A caller that holds the library's strings builds the nodes with them; a bare node is
    // of kind 0.
    const CVovidString name(g_pETC_MemMngMalloc, u"n");
    EXPECT_EQ(CWynDtdNodeDeclElement(name).name(), u"n");
    EXPECT_EQ(CWynDtdNodeDeclAttlist(name).name(), u"n");
    EXPECT_EQ(CWynDtdNodeParameterEntity(name).name(), u"n");
    EXPECT_EQ(CWynDtdNodeElement(name).name(), u"n");
    EXPECT_EQ(CWynDtdNodeNotation(name).name(), u"n");
    EXPECT_EQ(CWynDtdNodeGeneralEntity(name).name(), u"n");
    EXPECT_EQ(CWynDtdNodeUndefined(name).name(), u"n");
    EXPECT_EQ(CWynDtdNodeExternalId(1, name).name(), u"n");
    EXPECT_EQ(CWynDtdNode().getNodeType(), 0);
    // A choice read from DTD text is named by its separator.
    CDtdTree tree = Load(kDtd);
    EXPECT_EQ(Find(tree, DTD_ORDER)->name(), u"|");
}

TEST(DtdKinds, ReferencesWrittenAsText) {
    struct Row {
        U16 text, entity, pe;
    } rows[] = {
        {u"&amp;", u"amp", u""},   {u"&1a;", u"", u""},   {u"amp;", u"", u""},
        {u"&amp", u"", u""},       {u"&a;", u"a", u""},   {u"&;", u"", u""},
        {u"%name;", u"", u"name"}, {u"&a b;", u"", u""},  {u"", u"", u""},
    };
    for (const Row& r : rows) {
        CWynDtdNodeText t(r.text);
        EXPECT_EQ(U(t.getEntityReferenceName()), r.entity) << std::string(r.text.begin(), r.text.end());
        EXPECT_EQ(U(t.getPEReferenceName()), r.pe);
    }
    CDtdNodeText t(new CWynDtdNodeText(u"ab"));
    EXPECT_EQ(t->appendString(S(u"cd")), t);
    EXPECT_EQ(t->name(), u"abcd");
    EXPECT_TRUE(t->isPlainText());
    t->setCharRef(true);
    EXPECT_FALSE(t->isPlainText());
    // A copy keeps the flag: a piece made from a character reference stays unnormalised.
    EXPECT_TRUE(CDtdNodeText(t->cloneNode(false))->isCharRef());
}

TEST(DtdKinds, CommentDataEdits) {
    struct Row {
        std::function<void(CWynDtdNodeComment&)> edit;
        U16 text;
        int code;
    } rows[] = {
        {[](CWynDtdNodeComment& c) { c.deleteData(2, 100); }, u"ab", 0},
        {[](CWynDtdNodeComment& c) { c.insertData(0, S(u"<")); }, u"<abcdefg", 0},
        {[](CWynDtdNodeComment& c) { c.insertData(7, S(u">")); }, u"abcdefg>", 0},
        {[](CWynDtdNodeComment& c) { c.replaceData(1, 2, S(u"XY")); }, u"aXYdefg", 0},
        {[](CWynDtdNodeComment& c) { c.deleteData(9, 1); }, u"abcdefg", 0},
        {[](CWynDtdNodeComment& c) { c.insertData(8, S(u"x")); }, u"abcdefg", 1},
        {[](CWynDtdNodeComment& c) { c.substringData(8, 1); }, u"abcdefg", 1},
    };
    for (const Row& r : rows) {
        CWynDtdNodeComment c(u"abcdefg");
        EXPECT_EQ(CodeOf([&] { r.edit(c); }), r.code);
        EXPECT_EQ(c.name(), r.text);
    }
    EXPECT_EQ(U(CWynDtdNodeComment(u"abcdefg").substringData(5, 10)), u"fg");
}

TEST(DtdKinds, ConditionalSectionKeywordsAndIgnoredText) {
    CWynDtdNodeConditionalSection s(2);
    EXPECT_TRUE(s.isInclude());
    EXPECT_EQ(s.name(), u"INCLUDE");
    s.setKeyword(S(u"include"));
    EXPECT_FALSE(s.isInclude());
    EXPECT_EQ(s.name(), u"include");
    s.setKeyword(S(u""));
    EXPECT_EQ(s.code(), 1);
    EXPECT_EQ(s.name(), u"include");
    s.setKeyword(7);
    EXPECT_EQ(s.code(), 1);

    CDtdNodeConditionalSection ignore(new CWynDtdNodeConditionalSection(1));
    ignore->appendIgnoredText(S(u"<!ELEMENT"));
    ignore->appendIgnoredText(S(u" x ANY>"));
    EXPECT_EQ(ignore->getChildCount(), 1);
    EXPECT_EQ(U(ignore->getIgnoredText()), u"<!ELEMENT x ANY>");
    CDtdNodeConditionalSection include(new CWynDtdNodeConditionalSection(2));
    include->appendIgnoredText(S(u"x"));
    EXPECT_FALSE(include->hasChildNodes());
    EXPECT_EQ(U(include->getIgnoredText()), u"");
}

TEST(DtdKinds, AttributeDefinitionsTypesAndDefaults) {
    CDtdTree tree = Load(kDtd);
    CDtdNodeDeclElement doc = tree->getDeclElement(u"doc");
    CDtdNodeAttribute kind = doc->findAttribute(S(u"kind"));
    ASSERT_TRUE(kind);
    EXPECT_EQ(kind->getTypeNode()->name(), u"x");
    EXPECT_EQ(U(kind->getDefaultValue()), u"x");
    EXPECT_TRUE(kind->setAttributeType(CDtdNode(new CWynDtdNodeAttributeType(0, u"z"))));
    EXPECT_EQ(kind->attributeTypeText(), u"(x|y|z)");
    EXPECT_FALSE(doc->findAttribute(S(u"id"))->setAttributeType(
        CDtdNode(new CWynDtdNodeAttributeType(1, u""))));
    // The first definition of a name is the one found.
    EXPECT_EQ(doc->findAttribute(S(u"id"))->attributeTypeText(), u"ID");
    EXPECT_EQ(CDtdNodeAttribute(doc->findAttribute(S(u"n")))->getTypeNode()->name(), u"gif");
    EXPECT_FALSE(doc->findAttribute(S(u"none")));
    EXPECT_EQ(CDtdNodeAttribute(kind)->getParentAttlist(), kind->getParentNode());

    // A copy has a default of its own: changing it leaves the original's as it was.
    CDtdNodeAttribute copy = kind->cloneNode(true);
    copy->setDefaultKind(2);
    EXPECT_EQ(kind->getDefaultKind(), 4);
    EXPECT_EQ(U(kind->getDefaultValue()), u"x");
    copy->setAttributeDefault(CDtdNode(new CWynDtdNodeAttributeDefault(3, u"y")));
    EXPECT_EQ(copy->getDefaultKind(), 3);
    EXPECT_EQ(copy->getChildCount(), 2);
    CDtdNode typeNode = copy->getChildNode(0);
    EXPECT_TRUE(copy->removeAttributeType(typeNode));
    EXPECT_FALSE(copy->removeAttributeType(typeNode));  // no longer its child
    EXPECT_EQ(copy->getChildCount(), 1);

    CDtdNodeAttribute fresh(new CWynDtdNodeAttribute(u"f"));
    EXPECT_EQ(fresh->getDefaultKind(), 4);
    fresh->setDefaultKind(1);
    EXPECT_EQ(fresh->getDefault()->name(), u"#REQUIRED");
    fresh->setDefaultValue(S(u"ignored"));  // #REQUIRED holds no value
    EXPECT_EQ(U(fresh->getDefaultValue()), u"");
    EXPECT_TRUE(fresh->setAttributeType(CDtdNode(new CWynDtdNodeAttributeType(0, u"a"))));
    EXPECT_EQ(fresh->getChildNode(0)->getNodeType(), DTD_ORDER);  // the type comes first
    EXPECT_EQ(fresh->getChildNode(0)->name(), u"|");
}

TEST(DtdKinds, DefaultValueNormalisation) {
    struct Row {
        U16 value, cdata, tokens;
        bool several;
    } rows[] = {
        {u"a\tb\r\nc", u"a b c", u"a b c", true},
        {u"  x  ", u"  x  ", u"x", false},
        {u"x\r", u"x ", u"x", false},
        {u"x   ", u"x   ", u"x", false},
        {u" x \r\n y", u" x   y", u"x y", true},
        {u"x\ty", u"x y", u"x y", true},
    };
    for (const Row& r : rows) {
        CWynDtdNodeAttributeDefault d(4, r.value);
        EXPECT_EQ(d.hasSeveralTokens(), r.several);
        d.normalizeCDATA();
        EXPECT_EQ(d.value(), r.cdata);
        CWynDtdNodeAttributeDefault t(4, r.value);
        t.normalizeTokens();
        EXPECT_EQ(t.value(), r.tokens);
    }
    EXPECT_EQ(U(CWynDtdNodeAttributeDefault(4, u"<a & \"b\" 'c'>").getEscapedValue()),
              u"&lt;a &amp; &quot;b&quot; &apos;c&apos;&gt;");
}

TEST(DtdKinds, EntityAndNotationDeclarations) {
    CWynDtdNodeDeclGeneralEntity empty(u"e", u"");
    // The type is the system id's entity type, as an id of the entity is made with it.
    static_assert(std::is_same_v<decltype(empty.getEntityType()), CXmlSystemId::EnumXmlEntityType>);
    EXPECT_EQ(empty.getEntityType(), CXmlSystemId::XML_INTERNAL_GENERAL_ENTITY);
    EXPECT_EQ(U(empty.getLiteral()), u"");

    CDtdNodeDeclGeneralEntity sys(new CWynDtdNodeDeclGeneralEntity(u"s", S(u"a b.xml"), S(u""), S(u"")));
    EXPECT_EQ(sys->getEntityType(), CXmlSystemId::XML_EXTERNAL_PARSED_ENTITY);
    EXPECT_EQ(U(sys->getPublicLiteral()), u"");
    sys->setSystemLiteral(S(u"a b.xml"));
    EXPECT_EQ(U(sys->DTDgetSystemLiteral()), u"a%20b.xml");
    EXPECT_EQ(U(sys->getSystemLiteral()), u"a b.xml");
    sys->setNotationLiteral(S(u"gif"));
    sys->setNotationLiteral(S(u"png"));
    EXPECT_TRUE(sys->isUnparsedEntity());
    EXPECT_EQ(U(sys->getNotationLiteral()), u"png");
    EXPECT_EQ(sys->cloneDeclGeneralEntity()->getEntityType(),
              CXmlSystemId::XML_UNPARSED_ENTITY);  // the type kept
    EXPECT_EQ(U(sys->cloneDeclGeneralEntity()->getSystemLiteral()), u"");
    EXPECT_EQ(CDtdNodeDeclGeneralEntity(sys->cloneNode(true))->getEntityType(),
              CXmlSystemId::XML_UNPARSED_ENTITY);

    CWynDtdNodeDeclGeneralEntity internal(u"i", u"v");
    internal.setNotationLiteral(S(u"gif"));
    EXPECT_EQ(internal.getEntityType(), CXmlSystemId::XML_INTERNAL_GENERAL_ENTITY);
    EXPECT_FALSE(internal.isUnparsedEntity());
    EXPECT_TRUE(internal.appendLiteral(S(u"w")));
    EXPECT_EQ(U(internal.getLiteral()), u"vw");

    struct Row {
        U16 name, literal, compose;
    } rows[] = {{u"lt", u"&#60;", u"&#38;#60;"}, {u"lt", u"<", u"<"},
                {u"gt", u">", u"&#62;"},         {u"amp", u"&#38;", u"&#38;#38;"},
                {u"apos", u"'", u"&#39;"},       {u"quot", u"\"", u"&#34;"},
                {u"other", u">", u">"}};
    for (const Row& r : rows)
        EXPECT_EQ(U(CWynDtdNodeDeclGeneralEntity(r.name, r.literal).getComposeLiteral()), r.compose);

    CWynDtdNodeDeclParameterEntity pe(u"p", S(u"p.ent"), S(u"-//P"));
    static_assert(std::is_same_v<decltype(pe.getEntityType()), CXmlSystemId::EnumXmlEntityType>);
    EXPECT_EQ(pe.getEntityType(), CXmlSystemId::XML_EXTERNAL_PARAMETER_ENTITY);
    EXPECT_EQ(U(pe.getPublicLiteral()), u"-//P");
    pe.setLiteral(S(u"x"));
    EXPECT_EQ(pe.getEntityType(), CXmlSystemId::XML_INTERNAL_PARAMETER_ENTITY);
    EXPECT_EQ(U(pe.getSystemLiteral()), u"");

    // A notation declared PUBLIC only writes back without a system literal.
    CDtdTree tree = Load(kDtd);
    CDtdNodeDeclNotation gif = tree->getDeclNotation(u"gif");
    EXPECT_EQ(U(gif->getNotationName()), u"gif");
    EXPECT_EQ(gif->cloneDeclNotation()->name(), u"gif");
    CWynDtdNodeDeclNotation both(u"n", S(u"n.exe"), S(u"-//N"));
    EXPECT_EQ(both.code(), 3);
    CWynDtdNodeDeclNotation publicOnly(u"n", S(u""), S(u"-//N"));
    EXPECT_EQ(publicOnly.code(), 2);
    CDtdNodeDeclGeneralEntity u = tree->getDeclGeneralEntity(u"u");
    EXPECT_EQ(U(u->getNotationLiteral()), u"gif");
    EXPECT_EQ(U(u->getSystemLiteral()), u"u.gif");
}

TEST(DtdKinds, ElementsAttributeListsAndReferences) {
    CDtdTree tree = Load(kDtd);
    CDtdNodeDeclElement doc = tree->getDeclElement(u"doc");
    CDtdNodeDeclAttlist first = doc->getFirstAttlist();
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->isFirstAttlist());
    CDtdNodeDeclAttlist second = first->getNextAttlist();
    ASSERT_TRUE(second);
    EXPECT_EQ(second->getPreviousAttlist(), first);
    EXPECT_FALSE(second->getNextAttlist());
    EXPECT_EQ(second->getDeclElement(), doc);
    EXPECT_EQ(second->getFirstChildPointer()->name(), u"n");
    EXPECT_EQ(second->getLastChildPointer()->name(), u"id");
    EXPECT_FALSE(CDtdNodeDeclElement(tree->getDeclElement(u"a"))->getFirstAttlist());
    EXPECT_FALSE(CDtdNodeDeclElement(tree->getDeclElement(u"a"))->findAttribute(S(u"id")));
    // A second declaration of an element type heads none of its attribute lists.
    CDtdTree twice = Load(u"<!ELEMENT e EMPTY><!ELEMENT e ANY><!ATTLIST e a CDATA #IMPLIED>");
    ASSERT_TRUE(twice);
    CDtdNodeDeclElement inForce = twice->getDeclElement(u"e");
    CDtdNodeDeclElement later = inForce->getNextSiblingNode();
    ASSERT_TRUE(later.get() && later != inForce);
    EXPECT_TRUE(inForce->getFirstAttlist() && inForce->findAttribute(S(u"a")));
    EXPECT_FALSE(later->getFirstAttlist());
    EXPECT_FALSE(later->findAttribute(S(u"a")));
    EXPECT_FALSE(later->hasAttributeNodes());
    // Outside a tree a declaration has no attribute lists and an attribute list no element.
    CDtdNodeDeclAttlist loose(new CWynDtdNodeDeclAttlist(u"doc"));
    EXPECT_FALSE(loose->getDeclElement());
    EXPECT_TRUE(loose->isFirstAttlist());

    CDtdNodeParameterEntity ref = Find(tree, DTD_PARAMETER_ENTITY, u"decls");
    ASSERT_TRUE(ref);
    EXPECT_EQ(U(ref->getDecl()->getLiteral()), u"<!ELEMENT e ANY>");
    EXPECT_FALSE(ref->getDeclEnabled());
    ref->setDeclEnabled(true);
    EXPECT_EQ(ref->getDeclEnabled(), ref->getDecl());
    ref->setHandlerFlag(5);
    CDtdNodeParameterEntity copy = ref->cloneNode(false);
    EXPECT_EQ(copy->getHandlerFlag(), 5);
    EXPECT_FALSE(copy->isDeclEnabled());
}

// The ring of placeholders a tree's appendUndefined builds: in the order appended, a
// placeholder alone is its own neighbour, one that goes (or is removed) leaves the others
// linked with each other, and a tree that goes leaves its placeholders linked.
TEST(DtdKinds, PlaceholderRing) {
    auto names = [](const CDtdNodeUndefined& from) {
        std::string out;
        CDtdNodeUndefined u = from;
        do {
            out += char(u->name()[0]);
            u = u->getNextUndefined();
        } while (u != from);
        return out;
    };
    CDtdNodeUndefined alone(new CWynDtdNodeUndefined());
    EXPECT_EQ(alone->name(), u"#Undefined");
    EXPECT_EQ(alone->getNextUndefined(), alone);
    EXPECT_EQ(alone->getPreviousUndefined(), alone);

    CDtdNodeUndefined a(new CWynDtdNodeUndefined(u"a")), c(new CWynDtdNodeUndefined(u"c"));
    CDtdNodeUndefined d(new CWynDtdNodeUndefined(u"d")), e(new CWynDtdNodeUndefined(u"e"));
    {
        CDtdTree tree(new CWynDtdTree());
        tree->appendUndefined(a);
        {
            CDtdNodeUndefined b(new CWynDtdNodeUndefined(u"b"));
            tree->appendUndefined(b);
            tree->appendUndefined(c);
            tree->appendUndefined(b);  // already on the ring: stays where it is
            EXPECT_EQ(names(a), "abc");
            EXPECT_EQ(c->getPreviousUndefined(), b);
            EXPECT_EQ(a->getPreviousUndefined(), c);
        }
        EXPECT_EQ(names(a), "ac") << "b went";
        tree->appendUndefined(d);
        EXPECT_EQ(names(a), "acd");
        tree->removeUndefinedDecl(c);
        EXPECT_EQ(names(a), "ad");
        EXPECT_EQ(c->getNextUndefined(), c);
        // Two rings linked: c's ring goes after the last of a's.
        c->linkUndefined(e);
        a->linkUndefined(c);
        EXPECT_EQ(names(a), "adce");
    }
    EXPECT_EQ(names(a), "adce") << "the tree went";
    // Something that is no placeholder joins no ring.
    CDtdTree tree(new CWynDtdTree());
    tree->appendUndefined(CDtdNode(new CWynDtdNodeDeclElement(u"x")));
    EXPECT_EQ(alone->getNextUndefined(), alone);
}

TEST(DtdKinds, ContainersNumberCheckAndWalk) {
    CDtdTree tree = Load(u"<!ELEMENT a ANY>\n<!-- c1 --><!-- c2 --><!ELEMENT b ANY>");
    CDtdTreeSubset subset = tree->getLastSubset();
    ASSERT_TRUE(subset);
    EXPECT_EQ(subset->getEncodingType(), 1);
    EXPECT_FALSE(subset->isEdited());
    subset->setSystemId(S(u"file:///d/x.dtd"));
    EXPECT_EQ(U(subset->getSystemId()), u"file:///d/x.dtd");
    EXPECT_EQ(subset->systemId(), u"file:///d/x.dtd");
    EXPECT_EQ(subset->getNextSubset()->getSubsetKind(), DTD_SUBSET_LEADING);  // wraps around
    tree->numberDecls();

    // Appended after a numbered sibling, a declaration takes the next number.
    CDtdNode c = tree->createNode(DTD_DECL_ELEMENT, u"c");
    c->appendChildNode(tree->createNode(DTD_CONTENT, {}, 1));
    CDtdNode last = subset->getLastChildNode();
    ASSERT_TRUE(subset->appendCheckedDecl(c));
    EXPECT_EQ(c->getOrderNo(), last->getOrderNo() + 1);
    // A declaration the checks refuse is not kept.
    CDtdNode again = tree->createNode(DTD_DECL_ELEMENT, u"c");
    again->appendChildNode(tree->createNode(DTD_CONTENT, {}, 2));
    tree->setModeNotValid(false);
    int children = subset->getChildCount();
    EXPECT_FALSE(subset->appendCheckedDecl(again));
    EXPECT_EQ(subset->getChildCount(), children);
    // Outside a tree nothing is appended.
    CDtdTreeSubset loose(new CWynDtdTreeSubset(DTD_SUBSET_INTERNAL));
    EXPECT_FALSE(loose->appendCheckedDecl(tree->createNode(DTD_COMMENT, u"x")));
    EXPECT_FALSE(loose->hasChildNodes());

    CDtdNode b = tree->getDeclElement(u"b");
    EXPECT_EQ(CWynDtdNodeContainer::firstCommentBefore(b)->name(), u" c1 ");
    EXPECT_FALSE(CWynDtdNodeContainer::firstCommentBefore(subset->getFirstChildNode()));

    // Clearing stops at the first declaration without a number.
    CDtdNode first = subset->getFirstChildNode();
    b->setOrderNo(0);
    EXPECT_EQ(subset->clearNumbersAfter(first), 3);  // a, c1, c2
    EXPECT_EQ(first->getOrderNo(), 0);
    EXPECT_NE(c->getOrderNo(), 0);

    EXPECT_FALSE(loose->addPredefinedEntities());
    ASSERT_TRUE(subset->addPredefinedEntities());
    EXPECT_EQ(subset->getFirstChildNode()->name(), u"lt");
    EXPECT_EQ(U(CDtdNodeDeclGeneralEntity(tree->getDeclGeneralEntity(u"quot"))->getLiteral()), u"\"");
    EXPECT_NE(DtdTreeText(CDtdNode(subset.getBase())).find(u"<!ENTITY amp \"&#38;#38;\">"),
              U16::npos);
}

// A new subset stands alone; the comments an edit moves with a declaration are the run
// right before it; clearing numbers stops at the first declaration without one.
TEST(DtdKinds, NewSubsetCommentRunsAndClearedNumbers) {
    CDtdTreeSubset fresh(new CWynDtdTreeSubset(DTD_SUBSET_INTERNAL));
    EXPECT_TRUE(fresh->getNodeName().isEmpty());
    EXPECT_EQ(fresh->getEncodingType(), 1);
    EXPECT_FALSE(fresh->isEdited());
    EXPECT_EQ(fresh->getDeclCount(), 0);
    EXPECT_FALSE(fresh->isContainerLinked());
    EXPECT_EQ(CDtdNode(fresh->getNextSubset()), CDtdNode(fresh));

    CDtdTree tree = Load(
        u"<!--1--><!--2--><!ELEMENT x ANY><!--3--><!ELEMENT n ANY>"
        u"<!ELEMENT m ANY><!ELEMENT k ANY>");
    ASSERT_TRUE(tree);
    CDtdTreeSubset subset = tree->getLastSubset();
    CDtdNode x = tree->getDeclElement(u"x"), n = tree->getDeclElement(u"n");
    EXPECT_EQ(CWynDtdNodeContainer::firstCommentBefore(n)->name(), u"3");
    EXPECT_EQ(CWynDtdNodeContainer::firstCommentBefore(x)->name(), u"1");
    EXPECT_FALSE(CWynDtdNodeContainer::firstCommentBefore(tree->getDeclElement(u"m")));

    tree->numberDecls();
    CDtdNode m = tree->getDeclElement(u"m"), k = tree->getDeclElement(u"k");
    const int kNumber = k->getOrderNo();
    ASSERT_NE(kNumber, 0);
    m->setOrderNo(0);
    EXPECT_EQ(subset->clearNumbersAfter(x), 3);  // x, the comment, n
    EXPECT_EQ(n->getOrderNo(), 0);
    EXPECT_EQ(k->getOrderNo(), kNumber);
}

TEST(DtdKinds, NavigationAndIncludedDeclarationWalks) {
    CDtdTree tree = Load(
        u"<!ENTITY % empty ''>%empty;<![IGNORE[<!ELEMENT x ANY>]]>"
        u"<![INCLUDE[<!ELEMENT y ANY>]]><!ELEMENT z (y)>"
        u"<!ENTITY % decls '<!ELEMENT w ANY>'>%decls;<![INCLUDE[]]>");
    ASSERT_TRUE(tree);
    CDtdNode subset = tree->getLastSubset();
    CDtdNode ref = Find(tree, DTD_PARAMETER_ENTITY, u"empty");
    CDtdNode ignore = Find(tree, DTD_CONDITIONAL_SECTION, u"IGNORE");
    CDtdNode include = Find(tree, DTD_CONDITIONAL_SECTION, u"INCLUDE");
    CDtdNode y = tree->getDeclElement(u"y"), z = tree->getDeclElement(u"z");
    CDtdNode w = tree->getDeclElement(u"w");
    ASSERT_TRUE(ref && ignore && include && y && z && w);

    // Through an empty reference to the IGNORE section, which is one declaration; into an
    // INCLUDE section; past the leading subset into the first subset read.
    EXPECT_EQ(ref->getFirstIncludeDecl(), ignore.get());
    EXPECT_EQ(include->getFirstIncludeDecl(), y.get());
    EXPECT_EQ(tree->getFirstIncludeDecl(), Find(tree, DTD_DECL_PARAMETER_ENTITY).get());
    EXPECT_EQ(z->getFirstIncludeDecl(), z.get());
    // The empty INCLUDE section at the end has nothing in or after it.
    EXPECT_EQ(subset->getLastChildNode()->getFirstIncludeDecl(), nullptr);
    EXPECT_EQ(include->getLastIncludeDecl(), y.get());
    EXPECT_EQ(ignore->getLastIncludeDecl(), ignore.get());
    EXPECT_EQ(Find(tree, DTD_PARAMETER_ENTITY, u"decls")->getLastIncludeDecl(), w.get());

    struct Row {
        CDtdNode node;
        bool known;
        int type;
        U16 name;
    } rows[] = {
        {y, true, 7, u""},
        {z, true, 7, u""},
        {w, true, 2, u"decls"},
        {Find(tree, DTD_ELEMENT, u"y"), true, 7, u""},
        {CDtdNode(new CWynDtdNodeComment(u"alone")), false, 9, u""},
    };
    for (const Row& r : rows) {
        int type = 0;
        CVovidString name;
        EXPECT_EQ(r.node->getEntityNameNow(type, name), r.known);
        EXPECT_EQ(type, r.type);
        EXPECT_EQ(U(name), r.name);
    }

    EXPECT_EQ(y->getTreeSubsetNode(), subset.get());
    EXPECT_EQ(y->getFirstSiblingNode(), y);
    EXPECT_EQ(Find(tree, DTD_ELEMENT, u"y")->searchParentDeclNode(), z);
    EXPECT_FALSE(subset->searchParentDeclNode());
    EXPECT_TRUE(subset->isNotContainerNode() == false);
    EXPECT_FALSE(CDtdTreeSubset(subset)->isEdited());
    y->edit();
    EXPECT_TRUE(CDtdTreeSubset(subset)->isEdited());
    EXPECT_EQ(U(y->composeConvert(S(u"a<b&c\"d'e>"))), u"a&lt;b&amp;c&quot;d&apos;e&gt;");

    CDtdNode placeholder(new CWynDtdNodeUndefined());
    CDtdNode wrapped(new CWynDtdNodeDeclElement(u"q"));
    placeholder->appendChildNode(wrapped);
    EXPECT_EQ(wrapped->getParentUndefinedNode(), placeholder.get());
    EXPECT_EQ(CDtdNodeUndefined(placeholder)->getDecl(), wrapped);
    // A placeholder standing alone answers itself; below another node, that node's kind.
    EXPECT_EQ(placeholder->getParentUndefinedNode(), placeholder.get());
    CDtdNode holder(new CWynDtdTreeSubset(DTD_SUBSET_LEADING));
    holder->appendChildNode(placeholder);
    EXPECT_EQ(placeholder->getParentUndefinedNode(), nullptr);
}

// Text that came from a character reference or a parameter-entity reference is not plain;
// a copy of a conditional section is named by its keyword.
TEST(DtdKinds, PlainTextAndSectionCopies) {
    CDtdTree tree = Load(u"<!ENTITY % d '<!--c-->'>\n%d;");
    ASSERT_TRUE(tree);
    CDtdNode ref = Find(tree, DTD_PARAMETER_ENTITY, u"d");
    CDtdNodeText plain(new CWynDtdNodeText(S(u"t"))), charRef(new CWynDtdNodeText(S(u"\t")));
    CDtdNodeText fromEntity(new CWynDtdNodeText(S(u"t")));
    charRef->setCharRef(true);
    fromEntity->linkPEName(ref);
    EXPECT_TRUE(plain->isPlainText());
    EXPECT_FALSE(charRef->isPlainText());
    EXPECT_FALSE(fromEntity->isPlainText());
    EXPECT_EQ(U(CWynDtdNodeComment(S(u"c")).getText()), u"c");
    CWynDtdNodeProcessingInstruction pi(S(u"t"), S(u"d"));
    EXPECT_EQ(U(pi.getTarget()) + U(pi.getData()), u"td");

    struct Row {
        int keyword;
        U16 text;  // given to setKeyword(text) when not empty
        int code;
        U16 name, copyName;
    } rows[] = {
        {2, u"", 2, u"INCLUDE", u"INCLUDE"},
        {1, u"", 1, u"IGNORE", u"IGNORE"},
        {2, u"include", 1, u"include", u"IGNORE"},
        {1, u"INCLUDE", 2, u"INCLUDE", u"INCLUDE"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.name.begin(), r.name.end()));
        CDtdNodeConditionalSection s(new CWynDtdNodeConditionalSection(r.keyword));
        if (!r.text.empty()) s->setKeyword(S(r.text.c_str()));
        s->appendChildNode(CDtdNode(new CWynDtdNodeComment(u"x")));
        EXPECT_EQ(s->code(), r.code);
        EXPECT_EQ(s->name(), r.name);
        CDtdNodeConditionalSection copy = s->cloneNode(true);
        EXPECT_EQ(copy->code(), r.code);
        EXPECT_EQ(copy->name(), r.copyName);
        EXPECT_EQ(copy->getFirstChild()->name(), u"x");
    }
}

// The type a definition answers: the keyword, or the first value or notation name; the
// node's own getAttributeType answers the type child itself.
TEST(DtdKinds, AttributeTypeOfADefinition) {
    auto type = [](int code, const char16_t* name) {
        return CDtdNode(new CWynDtdNodeAttributeType(code, S(name)));
    };
    auto group = [](std::vector<CDtdNode> items) {
        CDtdNode g(new CWynDtdNodeOrder(1));
        for (CDtdNode& i : items) g->appendChildNode(i);
        return g;
    };
    struct Row {
        const char* what;
        std::vector<CDtdNode> children;
        U16 answer;   // the name of the node answered; "-" for none
        short child;  // the kind getAttributeType of the base answers (0: none)
    } rows[] = {
        {"none", {}, u"-", 0},
        {"keyword",
         {type(2, u""), CDtdNode(new CWynDtdNodeAttributeDefault(2))},
         u"ID",
         DTD_ATTRIBUTE_TYPE},
        {"values", {group({type(0, u"x"), type(0, u"y")})}, u"x", DTD_ORDER},
        {"notations",
         {type(9, u""), group({type(9, u"gif"), type(9, u"png")})},
         u"gif",
         DTD_ATTRIBUTE_TYPE},
        {"NOTATION alone", {type(9, u"")}, u"NOTATION", DTD_ATTRIBUTE_TYPE},
        {"empty group", {group({})}, u"-", DTD_ORDER},
        {"group of names", {group({CDtdNode(new CWynDtdNodeElement(u"e"))})}, u"-", DTD_ORDER},
        {"default only", {CDtdNode(new CWynDtdNodeAttributeDefault(1))}, u"-", 0},
    };
    for (Row& r : rows) {
        SCOPED_TRACE(r.what);
        CDtdNodeAttribute a(new CWynDtdNodeAttribute(S(u"a")));
        for (CDtdNode& c : r.children) a->appendChildNode(c);
        CDtdNodeAttributeType t = a->getAttributeType();
        EXPECT_EQ(t.get() ? t->name() : U16(u"-"), r.answer);
        CDtdNode own = CDtdNode(a)->getAttributeType();
        EXPECT_EQ(own ? own->getNodeType() : 0, r.child);
    }

    // A value goes to the group; a keyword only to a definition without a type; a type
    // goes before the default.
    CDtdNodeAttribute a(new CWynDtdNodeAttribute(S(u"a")));
    a->setDefaultKind(2);
    EXPECT_TRUE(a->setAttributeType(type(0, u"x")));
    EXPECT_TRUE(a->setAttributeType(type(0, u"y")));
    EXPECT_FALSE(a->setAttributeType(type(1, u"")));  // no keyword among the values
    EXPECT_EQ(a->attributeTypeText(), u"(x|y)");
    EXPECT_EQ(a->getChildNode(1)->getNodeType(), DTD_ATTRIBUTE_DEFAULT);
    CDtdNodeAttribute n(new CWynDtdNodeAttribute(S(u"n")));
    n->appendChildNode(type(9, u""));
    n->appendChildNode(group({type(9, u"gif")}));
    EXPECT_FALSE(n->setAttributeType(type(0, u"v")));  // a NOTATION type takes no value
}

// The default a definition holds: kinds, values in pieces, and the value by type.
TEST(DtdKinds, DefaultPiecesValuesAndLinks) {
    CDtdNodeAttribute a(new CWynDtdNodeAttribute(S(u"a")));
    a->setAttributeType(CDtdNode(new CWynDtdNodeAttributeType(1, S(u""))));
    a->appendDefaultValue(S(u"a"));
    a->appendCharRefText(S(u"\t"));
    a->appendDefaultValue(S(u"b\r\n"));
    CDtdNodeAttributeDefault d = a->getDefault();
    EXPECT_EQ(d->getDefaultKind(), 4);
    EXPECT_EQ(U(d->getValue()), u"a\tb\r\n");
    EXPECT_EQ(U(a->getDefaultValue()), u"a\tb  ");  // CDATA: the referenced tab stays
    EXPECT_TRUE(d->hasSeveralTokens());
    d->normalizeCDATA();
    EXPECT_EQ(U(d->getValue()), u"a\tb ");
    // The value is read from the pieces: taking one out changes it.
    d->removeChildNode(d->getLastChildNode());
    EXPECT_EQ(U(d->getValue()), u"a\t");
    EXPECT_FALSE(d->hasSeveralTokens());

    // Token values: the run of white space at the end of one piece becomes the space in
    // front of the next piece's token.
    CDtdNodeAttributeDefault t(new CWynDtdNodeAttributeDefault(4, S(u" x ")));
    t->appendText(u" y", false);
    t->normalizeTokens();
    EXPECT_EQ(t->getFirstChildNode()->name(), u"x");
    EXPECT_EQ(t->getLastChildNode()->name(), u" y");

    // #FIXED and plain defaults take a value as one piece; others keep none.
    struct Row {
        int kind;
        U16 value;
        int pieces;
    } rows[] = {{3, u"v", 1}, {4, u"v", 1}, {4, u"", 1}, {1, u"v", 0}, {2, u"v", 0}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.kind);
        CDtdNodeAttribute b(new CWynDtdNodeAttribute(S(u"b")));
        b->setDefaultKind(r.kind);
        b->getDefault()->appendText(u"old", false);
        b->setDefaultValue(S(r.value.c_str()));
        CDtdNode def = b->getDefault();
        EXPECT_EQ(def->getChildCount(), r.kind >= 3 ? r.pieces : 1);
        EXPECT_EQ(U(CDtdNodeAttributeDefault(def)->getValue()), r.kind >= 3 ? r.value : u"old");
    }

    // Giving no default takes it away.
    CDtdNodeAttribute c(new CWynDtdNodeAttribute(S(u"c")));
    c->setDefaultKind(3);
    c->setAttributeDefault(CDtdNode());
    EXPECT_FALSE(c->getDefault());
    EXPECT_EQ(c->getDefaultKind(), 4);
    c->setAttributeDefault(CDtdNode());  // none to take
    EXPECT_FALSE(c->hasChildNodes());

    // Only a text as the default's last child is marked as coming from the reference.
    CDtdTree tree = Load(u"<!ENTITY % d '<!--c-->'>\n%d;");
    CDtdNode ref = Find(tree, DTD_PARAMETER_ENTITY, u"d");
    ASSERT_TRUE(ref);
    c->setDefaultKind(2);
    c->linkDefaultText(ref.get());
    EXPECT_FALSE(c->getDefault()->hasPEText());
    c->appendDefaultValue(S(u"v"));
    c->linkDefaultText(ref.get());
    EXPECT_TRUE(c->getDefault()->hasPEText());
    EXPECT_EQ(c->getFirstDefaultText()->searchPENode(), ref.get());
}

// The written default is what its pieces hold after they were edited one by one, and an
// attribute-list declaration answers whether it took a new definition.
TEST(DtdKinds, EditedDefaultPiecesAreWrittenAndRefusedInsertionsAnswerEmpty) {
    CDtdTree tree = Load(u"<!ELEMENT a EMPTY>\n<!ATTLIST a x CDATA 'old' y CDATA #FIXED 'f'>\n");
    CDtdNodeAttribute x = Find(tree, DTD_ATTRIBUTE, u"x");
    ASSERT_TRUE(x);
    x->getFirstDefaultText()->setText(S(u"new"));
    EXPECT_EQ(U(x->getDefaultValue()), u"new");
    EXPECT_NE(DtdTreeText(CDtdNode(tree.get())).find(u"x CDATA \"new\""), U16::npos);
    CDtdNodeAttributeDefault d = x->getDefault();
    d->removeChildNode(d->getFirstChildNode());
    EXPECT_NE(DtdTreeText(CDtdNode(tree.get())).find(u"x CDATA \"\""), U16::npos);
    CDtdNodeAttribute y = Find(tree, DTD_ATTRIBUTE, u"y");
    y->getFirstDefaultText()->setText(S(u"g"));
    EXPECT_NE(DtdTreeText(CDtdNode(tree.get())).find(u"#FIXED \"g\""), U16::npos);

    CDtdNode list = x->getParentAttlist();
    EXPECT_FALSE(x->insertAttributeBefore(x));
    EXPECT_FALSE(x->insertAttributeBefore(list));
    EXPECT_EQ(list->getChildCount(), 2);
    CDtdNodeAttribute z(new CWynDtdNodeAttribute(S(u"z")));
    z->setAttributeType(CDtdNode(new CWynDtdNodeAttributeType(1, S(u""))));
    EXPECT_EQ(x->insertAttributeBefore(z), z);
    EXPECT_EQ(list->getFirstChildNode(), CDtdNode(z));
}

// A definition is in force when no definition of its name comes before it in its list or
// in any earlier list of the element type.
TEST(DtdKinds, FirstDefinitionOverTheElementTypesLists) {
    CDtdTree tree = Load(
        u"<!ELEMENT e EMPTY><!ATTLIST e x CDATA #IMPLIED b CDATA #IMPLIED>"
        u"<!ATTLIST e c CDATA #IMPLIED b CDATA #IMPLIED c CDATA #IMPLIED>");
    ASSERT_TRUE(tree);
    CDtdNode element = tree->getDeclElement(u"e");
    std::vector<CDtdNode> lists = tree->getDeclAttlists(u"e");
    ASSERT_EQ(lists.size(), 2u);
    struct Row {
        int list, index;
        bool first;
    } rows[] = {{0, 0, true}, {0, 1, true}, {1, 0, true}, {1, 1, false}, {1, 2, false}};
    for (const Row& r : rows) {
        CDtdNodeAttribute a = lists[static_cast<size_t>(r.list)]->getChildNode(r.index);
        EXPECT_EQ(a->isFirstDefinition(element), r.first) << r.list << " " << r.index;
        EXPECT_EQ(a->isInForce(), r.first);
    }
}

// Handles: counts, when a node goes, and the conversions between the handle classes.
TEST(DtdHandles, CountsLifetimesAndConversions) {
    struct Probe : CWynDtdNodeComment {
        explicit Probe(bool* gone) : CWynDtdNodeComment(u"p"), gone(gone) {}
        ~Probe() override { *gone = true; }
        bool* gone;
    };
    CDtdNode none;
    EXPECT_TRUE(none == nullptr);
    EXPECT_TRUE(none == CDtdNode());
    // A node compared by its pointer is not counted (a fresh node would be freed).
    CWynDtdNodeComment* loose = new CWynDtdNodeComment(u"l");
    EXPECT_TRUE(none != loose);
    EXPECT_FALSE(CDtdNodeComment() == loose);
    EXPECT_EQ(loose->GetCount(), 0);
    CDtdNode(loose).reset();
    EXPECT_EQ(CodeOf([&] { none->getNodeType(); }), 0x1103);
    CDtdNode copy = none;
    copy = none;
    EXPECT_FALSE(copy);

    // A node held by one handle and nothing else goes with it, with the children no
    // handle holds; a child still held lives on as a top node until its handle goes.
    bool parentGone = false, freeGone = false, heldGone = false;
    CDtdNode held;
    {
        CDtdNode parent(new Probe(&parentGone));
        EXPECT_EQ(parent->GetCount(), 1);
        parent->appendChildNode(CDtdNode(new Probe(&freeGone)));
        held = parent->appendChildNode(CDtdNode(new Probe(&heldGone)));
        EXPECT_EQ(held->GetCount(), 2);  // the handle and the parent
        CDtdNode again = parent;
        again = again;
        EXPECT_EQ(parent->GetCount(), 2);
    }
    EXPECT_TRUE(parentGone);
    EXPECT_TRUE(freeGone);
    EXPECT_FALSE(heldGone);
    EXPECT_TRUE(held->IsTopNode());
    EXPECT_EQ(held->GetCount(), 1);
    held.reset();
    EXPECT_TRUE(heldGone);

    // A node in a tree is held by its parent: the last outside handle leaves it there.
    CDtdTree tree = Load(u"<!ELEMENT a ANY>");
    ASSERT_TRUE(tree);
    bool inTreeGone = false;
    {
        CDtdNode n(new Probe(&inTreeGone));
        tree->getLastSubset()->appendChildNode(n);
    }
    EXPECT_FALSE(inTreeGone);

    // Tree and command handles convert to a node handle and back; a node of another
    // class gives an empty tree handle. Each handle is one more count.
    CDtdNode asNode = tree;
    EXPECT_EQ(asNode.get(), tree.get());
    EXPECT_TRUE(asNode == tree);
    EXPECT_TRUE(tree == asNode);
    const int count = tree->GetCount();
    CDtdTree back = asNode;
    EXPECT_EQ(back, tree);
    EXPECT_EQ(tree->GetCount(), count + 1);
    CDtdNode comment(new CWynDtdNodeComment(u"c"));
    CDtdTree notATree = comment;
    EXPECT_FALSE(notATree);
    EXPECT_FALSE(notATree == comment);
    EXPECT_TRUE(notATree != comment);
    EXPECT_EQ(comment->GetCount(), 1);
    CDtdNodeDecl decl = comment;  // kind handles convert without a test
    EXPECT_FALSE(CDtdTree(decl));
    CDtdCommand command = tree->createDtdCommandUndoable();
    ASSERT_TRUE(command);
    CDtdNode commandNode = command;
    EXPECT_EQ(commandNode->getNodeType(), DTD_COMMAND);
    EXPECT_EQ(CDtdCommand(commandNode), command);
}

// ---------------------------------------------------------------- DTD strings

TEST(DtdString, CrossRingSplicesAndDestructionFreesTheOthers) {
    CDtdString a(S(u"a")), b(S(u"b")), c(S(u"c"));
    EXPECT_FALSE(a.isLinked());
    a.cross(a);  // crossing with itself changes nothing
    EXPECT_FALSE(a.isLinked());
    a.cross(b);
    a.cross(c);
    // Ring read from a: a, b, c.
    EXPECT_EQ(a.getCrossNext(), &b);
    EXPECT_EQ(b.getCrossNext(), &c);
    EXPECT_EQ(c.getCrossNext(), &a);
    EXPECT_EQ(a.getCrossPrevious(), &c);
    b.leaveCross();
    EXPECT_FALSE(b.isLinked());
    EXPECT_EQ(a.getCrossNext(), &c);
    {
        CDtdString name(S(u"name"));
        name.cross(a);
        EXPECT_TRUE(a.isLinked());
    }
    // The destroyed record left both others alone, not linked with each other.
    EXPECT_FALSE(a.isLinked());
    EXPECT_FALSE(c.isLinked());
}

TEST(DtdString, OwnedStringsNumbersAndTexts) {
    CDtdString s(S(u"a"));
    s.appendOwned(S(u"b"));
    s.appendOwned(S(u"c"));
    EXPECT_EQ(U(s.concatenated()), u"abc");
    CDtdString t(S(u"x"));
    t.appendOwned(S(u"y"));
    s.exchangeOwned(t);  // joins the two owned rings
    EXPECT_EQ(U(s.concatenated()), u"ayxbc");  // t itself is in the joined ring
    s.exchangeOwned(t);  // and splits them again
    EXPECT_EQ(U(s.concatenated()), u"abc");
    std::unique_ptr<CDtdString> first(s.takeFirstOwned());
    EXPECT_EQ(U(first->getText()), u"b");
    EXPECT_EQ(U(s.concatenated()), u"ac");

    struct Row {
        unsigned long n;
        U16 text;
    } rows[] = {{0, u"0"}, {255, u"ff"}, {0xDEADBEEFul, u"deadbeef"}, {0x1234, u"1234"}};
    for (const Row& r : rows) EXPECT_EQ(U(CDtdString(r.n).getText()), r.text);
    EXPECT_TRUE(CDtdString(static_cast<const char16_t*>(nullptr)) == u"");
    EXPECT_TRUE(CDtdString(u"abc") == u"abc");

    CWynDtdNodeComment owner(u"text");
    CDtdString record = owner.getNameString();
    EXPECT_EQ(record.getOwner(), &owner);
    EXPECT_EQ(U(record.getText()), u"text");
    CDtdString copy = record;
    EXPECT_FALSE(copy.isLinked());
    EXPECT_EQ(copy.getOwner(), &owner);
}

// ---------------------------------------------------------------- name hash tables

TEST(NameHash, BucketsByFirstAndLastUnit) {
    struct Row {
        U16 name;
        int buckets, index;
    } rows[] = {{u"a", 255, 194}, {u"ab", 255, 195}, {u"ba", 255, 195},
                {u"a", 20, 14},   {u"\xFFFF\xFFFF", 255, 0}, {u"az", 255, 219},
                {u"a-very-long-name-ending-in-z", 255, 219}};
    for (const Row& r : rows) EXPECT_EQ(DtdNameHash(r.name, r.buckets), r.index);
    EXPECT_EQ(CodeOf([] { DtdNameHash(u"", 255); }), 1);
}

TEST(NameHash, CollisionsAreToldApartAndNothingGrows) {
    CWynNameSet set;
    set.add(u"ab");
    EXPECT_TRUE(set.contains(u"ab"));
    EXPECT_FALSE(set.contains(u"ba"));  // same bucket, other name
    set.add(u"ab");                     // a second entry, no uniqueness test
    EXPECT_EQ(set.bucket(195).size(), 2u);
    EXPECT_EQ(CodeOf([&] { set.contains(u""); }), 1);

    // Many names in one bucket: every lookup still finds its own name; the table keeps its
    // 255 buckets.
    std::vector<U16> names;
    for (int i = 0; i < 2000; ++i) names.push_back(u"a" + std::u16string(1, char16_t(0x100 + i)) + u"z");
    for (const U16& n : names) set.add(n);
    for (const U16& n : names) EXPECT_TRUE(set.contains(n));
    EXPECT_EQ(set.bucket(219).size(), 2000u);  // every a...z name: the middle does not count
    EXPECT_EQ(set.getBucketCount(), 255);
    EXPECT_EQ(set.size(), 2002u);

    struct Rec {
        U16 name;
        int value;
        int bucket = -1;
    };
    CWynRecordTable<Rec, 255> table;
    table.add(std::make_unique<Rec>(Rec{u"el", 1}));
    Rec* second = table.add(std::make_unique<Rec>(Rec{u"el", 2}));
    EXPECT_EQ(table.find(u"el")->value, 1);  // the first one added
    EXPECT_EQ(second->bucket, DtdNameHash(u"el", 255));
    EXPECT_EQ(table.find(u"le"), nullptr);

    CWynAttributeTable attrs;
    EXPECT_EQ(attrs.getBucketCount(), 20);
    attrs.add(u"id", 0);
    attrs.add(u"di", 1);
    attrs.add(u"id", 2);
    EXPECT_EQ(attrs.find(u"id"), 0);
    EXPECT_EQ(attrs.find(u"di"), 1);
    EXPECT_EQ(attrs.find(u"undeclared"), -1);
    EXPECT_EQ(CodeOf([&] { attrs.find(u""); }), 1);
    attrs.setBucketCount(40);  // more than the buckets made: the index error
    EXPECT_EQ(CodeOf([&] { attrs.find(u"aa"); }), 1);
}

}  // namespace
