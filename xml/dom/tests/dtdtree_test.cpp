// The editable DTD model: building from DTD text, the text writer, checks, edits with
// undo, and load-write-load round trips over the W3C suite's DTDs.
#include "xmltree/dtdtree.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "dtd_support.h"
#include "markscan/bytestreams.h"
#include "testsupport/scratch_folder.h"
#include "xmltree/dommanager.h"
#include "xmltree/dtdhandler.h"
#include "xmltree/entityns.h"
#include "xmltree/sysid.h"

namespace {

using namespace RAVAZ;
using U16 = std::u16string;

CVovidString S(const U16& s) {
    return s.empty() ? CVovidString(g_pETC_MemMngMalloc, char16_t(0))
                     : CVovidString(g_pETC_MemMngMalloc, s.data(), s.size());
}

// A path (the file system's bytes, read as UTF-8) as the library's text.
U16 Wide(const std::string& s) {
    const CVovidString text = localPathText(s);
    return U16(text.getBuffer(), text.length());
}

std::string N(const U16& s) {
    std::string out;
    for (char16_t c : s) out += c < 0x80 ? static_cast<char>(c) : '?';
    return out;
}

U16 U(const CVovidString& s) {
    return U16(s.getBuffer(), s.length());
}

// The code of the CQnDOMException f throws (0 when it throws none).
int CodeOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const CQnDOMException& e) {
        return e.WCode();
    }
    return 0;
}

DtdLoadOptions Opts(bool validate) {
    DtdLoadOptions o;
    o.validate = validate;
    return o;
}

CDtdTree Load(const U16& text, bool validate = false) {
    return CWynDtdManager::createDtdTreeString(S(text), {}, Opts(validate));
}

// The code of the error a load of text throws; 0 when it loads.
int LoadError(const U16& text, bool validate) {
    try {
        Load(text, validate);
    } catch (const CQnDOMException& e) {
        return e.WCode();
    }
    return 0;
}

// Declarations written one per line: the writer's default layout.
TEST(DtdWriter, DeclarationsReadBackAsWritten) {
    struct Case {
        const char16_t* in;
        const char16_t* out;
    } cases[] = {
        {u"<!ELEMENT a (b, (c | d)*, e?)>", u"<!ELEMENT a (b,(c|d)*,e?)>\n"},
        {u"<!ELEMENT p (#PCDATA | q)*>", u"<!ELEMENT p (#PCDATA|q)*>\n"},
        {u"<!ELEMENT p (#PCDATA)>", u"<!ELEMENT p (#PCDATA)>\n"},
        {u"<!ELEMENT x EMPTY><!ELEMENT y ANY>", u"<!ELEMENT x EMPTY>\n<!ELEMENT y ANY>\n"},
        {u"<!ELEMENT a ((b|c)+,d)>", u"<!ELEMENT a ((b|c)+,d)>\n"},
        {u"<!ATTLIST a>", u"<!ATTLIST a\n>\n"},
        {u"<!ATTLIST a b CDATA #IMPLIED>", u"<!ATTLIST a\n    b CDATA #IMPLIED\n>\n"},
        {u"<!ATTLIST a b (x|y) 'x' c ID #REQUIRED>",
         u"<!ATTLIST a\n    b (x|y) \"x\"\n    c ID #REQUIRED\n>\n"},
        {u"<!NOTATION n SYSTEM 'n'><!ATTLIST a f NOTATION (n) #IMPLIED>",
         u"<!NOTATION n SYSTEM \"n\">\n<!ATTLIST a\n    f NOTATION (n) #IMPLIED\n>\n"},
        // Defaults are escaped so that they read back as the same value.
        {u"<!ATTLIST a b CDATA #FIXED '&lt;\"&#10;x\ty'>",
         u"<!ATTLIST a\n    b CDATA #FIXED \"&lt;&quot;&#10;x y\"\n>\n"},
        {u"<!ATTLIST a b CDATA 'it&apos;s &amp; &gt;&#9;'>",
         u"<!ATTLIST a\n    b CDATA \"it&apos;s &amp; &gt;&#9;\"\n>\n"},
        // A value that holds a quotation mark stands between apostrophes.
        {u"<!ENTITY e 'say \"hi\"'>", u"<!ENTITY e 'say \"hi\"'>\n"},
        {u"<!ENTITY q '\"it&#39;s\"'>", u"<!ENTITY q '\"it&#39;s\"'>\n"},
        {u"<!ENTITY q \"it's\">", u"<!ENTITY q \"it's\">\n"},
        {u"<!ENTITY e '&#37;&#38;#60;&amp;'>", u"<!ENTITY e \"&#37;&#38;#60;&amp;\">\n"},
        // An external identifier keeps a blank after it; a parameter entity has two
        // before its value or keyword.
        {u"<!ENTITY e SYSTEM \"e.xml\">", u"<!ENTITY e SYSTEM \"e.xml\" >\n"},
        {u"<!ENTITY e PUBLIC \"-//p\" 'a\"b'>", u"<!ENTITY e PUBLIC \"-//p\" 'a\"b' >\n"},
        {u"<!NOTATION g SYSTEM 'g'><!ENTITY e SYSTEM 'e.gif' NDATA g>",
         u"<!NOTATION g SYSTEM \"g\">\n<!ENTITY e SYSTEM \"e.gif\"  NDATA g>\n"},
        {u"<!ENTITY % p 'x'>", u"<!ENTITY % p  \"x\">\n"},
        {u"<!ENTITY % p SYSTEM 'p.ent'>", u"<!ENTITY % p  SYSTEM \"p.ent\">\n"},
        {u"<!NOTATION n PUBLIC '-//n'>", u"<!NOTATION n PUBLIC \"-//n\">\n"},
        {u"<!NOTATION n PUBLIC '-//n' 'n.exe'>", u"<!NOTATION n PUBLIC \"-//n\" \"n.exe\">\n"},
        {u"<!-- c --><?pi data?>", u"<!-- c -->\n<?pi data?>\n"},
        {u"<![IGNORE[ <!ELEMENT z EMPTY> ]]>", u"<![IGNORE[ <!ELEMENT z EMPTY> ]]>\n"},
        {u"<![INCLUDE[ <!ELEMENT z EMPTY> ]]>", u"<![INCLUDE[\n<!ELEMENT z EMPTY>\n]]>\n"},
        {u"<!ENTITY % d '<!ELEMENT x EMPTY>'>%d;<!ELEMENT y EMPTY>",
         u"<!ENTITY % d  \"<!ELEMENT x EMPTY>\">\n%d;\n<!ELEMENT y EMPTY>\n"},
        // A reference inside a declaration is written as it stood; so is one that gave a
        // conditional section its keyword.
        {u"<!ENTITY % m 'a|b'><!ELEMENT y (%m;)>", u"<!ENTITY % m  \"a|b\">\n<!ELEMENT y (%m;)>\n"},
        {u"<!ENTITY % kw 'INCLUDE'><![%kw;[<!ELEMENT e EMPTY>]]>",
         u"<!ENTITY % kw  \"INCLUDE\">\n<![%kw;[\n<!ELEMENT e EMPTY>\n]]>\n"},
        {u"<!ENTITY % kw ' IGNORE '><![ %kw; [<!ELEMENT e EMPTY>]]>",
         u"<!ENTITY % kw  \" IGNORE \">\n<![%kw;[<!ELEMENT e EMPTY>]]>\n"},
        {u"<?xml version='1.0' encoding='UTF-8'?><!ELEMENT a EMPTY>",
         u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!ELEMENT a EMPTY>\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(N(c.in));
        CDtdTree tree = Load(c.in);
        U16 text = DtdTreeText(tree.get());
        EXPECT_EQ(N(text), N(c.out));
        // The text reads back to a tree that writes the same text.
        EXPECT_EQ(N(DtdTreeText(Load(text).get())), N(text));
    }
}

// A conditional section's keyword is written as the reference it came from while the
// entity holds that keyword; as the keyword itself once the entity holds another or goes.
TEST(DtdWriter, AKeywordFromAReferenceFollowsTheEntity) {
    const U16 dtd = u"<!ENTITY % kw 'INCLUDE'><![%kw;[<!ELEMENT e EMPTY>]]>";
    for (bool remove : {false, true}) {
        SCOPED_TRACE(remove);
        CDtdTree tree = Load(dtd);
        CDtdNode kw = tree->getDeclParameterEntity(u"kw");
        if (remove) {
            ASSERT_TRUE(tree->removeDecl(kw));
        } else {
            CDtdNode other = Load(u"<!ENTITY % kw 'IGNORE'>")->getDeclParameterEntity(u"kw");
            ASSERT_TRUE(tree->replaceDecl(other->cloneNode(true), kw));
        }
        const U16 text = DtdTreeText(tree.get());
        EXPECT_NE(N(text).find("<![INCLUDE[\n<!ELEMENT e EMPTY>\n]]>"), std::string::npos)
            << N(text);
        EXPECT_TRUE(Load(text)->getDeclElement(u"e"));
    }
    // A command removes the entity too; undo gives the section its reference back.
    CDtdTree tree = Load(u"<!ELEMENT a EMPTY>" + dtd);
    const U16 before = DtdTreeText(tree.get());
    CDtdCommand cmd = tree->createDtdCommandUndoable();
    ASSERT_TRUE(cmd->remove(tree, tree->getDeclParameterEntity(u"kw")));
    EXPECT_EQ(N(DtdTreeText(tree.get())),
              "<!ELEMENT a EMPTY>\n<![INCLUDE[\n<!ELEMENT e EMPTY>\n]]>\n");
    EXPECT_TRUE(cmd->undo(tree, 0));
    EXPECT_EQ(N(DtdTreeText(tree.get())), N(before));
}

// Parts of a declaration that came from a parameter-entity reference are written as the
// reference, once, and the text reads back to a tree whose parts come from it again.
TEST(DtdWriter, ReferencesInsideDeclarationsAreWrittenAsTheyStood) {
    struct Case {
        const char16_t* in;
        const char* declaration;  // the written text of the last declaration
    };
    const Case cases[] = {
        {u"<!ENTITY % c '(a|b)'><!ELEMENT e %c;>", "<!ELEMENT e %c;>"},
        {u"<!ENTITY % c '(a|b)*'><!ELEMENT e %c;>", "<!ELEMENT e %c;>"},
        {u"<!ENTITY % x 'ANY'><!ELEMENT e %x;>", "<!ELEMENT e %x;>"},
        {u"<!ENTITY % n 'e'><!ELEMENT %n; EMPTY>", "<!ELEMENT %n; EMPTY>"},
        {u"<!ENTITY % x 'e (a|b)'><!ELEMENT %x;>", "<!ELEMENT %x; >"},
        // Particles of a group: the separators inside the replacement are its own.
        {u"<!ENTITY % p 'b|c'><!ELEMENT e (a|%p;)*>", "<!ELEMENT e (a|%p;)*>"},
        {u"<!ENTITY % p 'b|c'><!ELEMENT e (%p;|d)>", "<!ELEMENT e (%p;|d)>"},
        {u"<!ENTITY % p 'b|c|'><!ELEMENT e (a|%p;d)>", "<!ELEMENT e (a|%p;d)>"},
        {u"<!ENTITY % p '|b|c'><!ELEMENT e (a%p;)>", "<!ELEMENT e (a%p;)>"},
        {u"<!ENTITY % m '#PCDATA|b'><!ELEMENT e (%m;)*>", "<!ELEMENT e (%m;)*>"},
        {u"<!ENTITY % c '(a|b)'><!ELEMENT e (%c;,d)>", "<!ELEMENT e (%c;,d)>"},
        {u"<!ENTITY % c '(a|b)'><!ELEMENT e (%c;,%c;)>", "<!ELEMENT e (%c;,%c;)>"},
        {u"<!ENTITY % c '(a|b),d'><!ELEMENT e (%c;)>", "<!ELEMENT e (%c;)>"},
        // Attribute types, enumerations and their values.
        {u"<!ENTITY % t 'CDATA'><!ATTLIST e x %t; #IMPLIED>",
         "<!ATTLIST e\n    x %t; #IMPLIED\n>"},
        {u"<!ENTITY % v '(a|b)'><!ATTLIST e x %v; #IMPLIED y %v; 'a'>",
         "<!ATTLIST e\n    x %v; #IMPLIED\n    y %v; \"a\"\n>"},
        {u"<!ENTITY % v 'a|b|'><!ATTLIST e x (%v;c) #IMPLIED>",
         "<!ATTLIST e\n    x (%v;c) #IMPLIED\n>"},
        {u"<!ENTITY % v 'a|b'><!ATTLIST e x (%v;|c) #IMPLIED>",
         "<!ATTLIST e\n    x (%v;|c) #IMPLIED\n>"},
        {u"<!ENTITY % v 'b|c'><!ATTLIST e x (a|%v;) #IMPLIED>",
         "<!ATTLIST e\n    x (a|%v;) #IMPLIED\n>"},
        // NOTATION: the keyword with its group, or the keyword alone.
        {u"<!NOTATION n SYSTEM 'n'><!NOTATION m SYSTEM 'm'><!ENTITY % nt 'NOTATION (n|m)'>"
         u"<!ATTLIST e x %nt; #IMPLIED>",
         "<!ATTLIST e\n    x %nt; #IMPLIED\n>"},
        {u"<!NOTATION n SYSTEM 'n'><!ENTITY % nk 'NOTATION'><!ATTLIST e x %nk; (n) #IMPLIED>",
         "<!ATTLIST e\n    x %nk;(n) #IMPLIED\n>"},
        {u"<!NOTATION n SYSTEM 'n'><!NOTATION m SYSTEM 'm'><!ENTITY % ns 'n|m'>"
         u"<!ATTLIST e x NOTATION (%ns;) #IMPLIED>",
         "<!ATTLIST e\n    x NOTATION (%ns;) #IMPLIED\n>"},
        // A whole definition, and a default.
        {u"<!ENTITY % a 'x CDATA #IMPLIED'><!ATTLIST e %a; y CDATA 'v'>",
         "<!ATTLIST e\n    %a;  \n    y CDATA \"v\"\n>"},
        {u"<!ENTITY % d \"'v'\"><!ATTLIST e x CDATA #FIXED %d;>",
         "<!ATTLIST e\n    x CDATA #FIXED %d;\n>"},
        {u"<!ENTITY % d \"#FIXED 'v'\"><!ATTLIST e x CDATA %d;>",
         "<!ATTLIST e\n    x CDATA %d;\n>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(N(c.in));
        CDtdTree tree = Load(c.in);
        ASSERT_TRUE(tree);
        const U16 text = DtdTreeText(tree.get());
        const size_t last = text.rfind(u"<!");
        ASSERT_NE(last, U16::npos);
        EXPECT_EQ(N(text.substr(last)), std::string(c.declaration) + "\n");
        // Read back, the parts come from the references again, and the text is the same.
        CDtdTree again = Load(text);
        ASSERT_TRUE(again);
        EXPECT_EQ(N(DtdTreeText(again.get())), N(text));
        bool linked = false;
        for (CWynDtdNode* n = again->getNextLinearNode(again.get()); n;
             n = n->getNextLinearNode(again.get()))
            linked = linked || n->searchPENode() != nullptr;
        EXPECT_TRUE(linked);
    }
}

// A part changed after it came from a reference no longer reads as that reference: the
// declaration is then written as it stands.
TEST(DtdWriter, EditedPartsFromReferencesAreWrittenAsTheyStand) {
    CDtdTree tree = Load(u"<!ENTITY % d \"'v'\"><!ATTLIST e x CDATA %d; y CDATA %d;>");
    ASSERT_TRUE(tree);
    EXPECT_NE(DtdTreeText(tree.get()).find(u"x CDATA %d;"), U16::npos);
    CDtdNodeAttribute x = domtest::Find(tree, DTD_ATTRIBUTE, u"x");
    ASSERT_TRUE(x);
    x->getFirstDefaultText()->setText(S(u"w"));
    const U16 text = DtdTreeText(tree.get());
    EXPECT_NE(text.find(u"x CDATA \"w\""), U16::npos) << N(text);
    CDtdTree again = Load(text);
    ASSERT_TRUE(again);
    EXPECT_EQ(N(DtdTreeText(again.get())), N(text));

    CDtdTree model = Load(u"<!ENTITY % c '(a|b)'><!ELEMENT e (%c;,d)>");
    ASSERT_TRUE(model);
    CDtdNode a = domtest::Find(model, DTD_ELEMENT, u"a");
    ASSERT_TRUE(a);
    a->setNodeName(S(u"z"));
    EXPECT_NE(N(DtdTreeText(model.get())).find("<!ELEMENT e ((z|b),d)>"), std::string::npos);
}

TEST(DtdWriter, OptionalSpaceAndNonDeclarations) {
    CDtdTree tree = Load(u"<!ELEMENT a (b|c)*>");
    CDtdNode decl = tree->getDeclElement(u"a");
    CWynDtdFormatter f;
    f.setOptionalSpace(u" ");
    EXPECT_EQ(N(f.WriteDtdDeclaration(decl)), "<!ELEMENT a ( b |c )* >");
    U16 text;
    EXPECT_FALSE(f.WriteDtdNode(decl->getFirstChildNode(), text));
    EXPECT_TRUE(text.empty());
    // With the tree and the library's string: appended, as the node alone gives it.
    CVovidString appended = S(u"x");
    EXPECT_TRUE(f.WriteDtdNode(tree, decl, appended));
    EXPECT_EQ(U(appended), u"x<!ELEMENT a ( b |c )* >");
    EXPECT_FALSE(f.WriteDtdNode(tree, decl->getFirstChildNode(), appended));
    EXPECT_EQ(U(appended), u"x<!ELEMENT a ( b |c )* >");
}

TEST(DtdBuilder, TreeShape) {
    CDtdTree tree = Load(u"<!ELEMENT a (b, (c | d)*, e?)><!ENTITY % d '<!ELEMENT x EMPTY>'>%d;");
    ASSERT_EQ(tree->getChildCount(), 2);
    EXPECT_EQ(tree->child(0)->code(), DTD_SUBSET_LEADING);
    CWynDtdNode* subset = tree->child(1);
    EXPECT_EQ(subset->code(), DTD_SUBSET_EXTERNAL);
    // a: one sequence group holding b, "*" over a choice of c and d, "?" over e.
    CDtdNode a = tree->getDeclElement(u"a");
    ASSERT_TRUE(a);
    ASSERT_EQ(a->getChildCount(), 1);
    CWynDtdNode* seq = a->child(0);
    EXPECT_EQ(seq->getNodeType(), DTD_ORDER);
    EXPECT_EQ(seq->code(), 2);
    ASSERT_EQ(seq->getChildCount(), 3);
    EXPECT_EQ(seq->child(0)->getNodeType(), DTD_ELEMENT);
    EXPECT_EQ(seq->child(1)->getNodeType(), DTD_OCCURS);
    EXPECT_EQ(seq->child(1)->code(), 2);
    EXPECT_EQ(seq->child(1)->child(0)->code(), 1);
    EXPECT_EQ(seq->child(2)->child(0)->name(), u"e");
    // %d; is a reference node whose subset holds the declaration of x.
    CWynDtdNode* ref = subset->child(2);
    EXPECT_EQ(ref->getNodeType(), DTD_PARAMETER_ENTITY);
    ASSERT_EQ(ref->getChildCount(), 1);
    EXPECT_EQ(ref->child(0)->code(), DTD_SUBSET_ENTITY);
    CDtdNode x = tree->getDeclElement(u"x");
    ASSERT_TRUE(x);
    EXPECT_EQ(x->parent(), ref->child(0));
    // b, c, d, e are named but not declared: placeholders in the leading subset, which
    // the declaration of one of them takes away.
    EXPECT_EQ(tree->child(0)->getChildCount(), 4);
    CDtdNode decl = tree->createNode(DTD_DECL_ELEMENT, u"b");
    decl->appendChildNode(tree->createNode(DTD_CONTENT, {}, 1));
    EXPECT_TRUE(tree->appendDecl(decl, subset));
    EXPECT_EQ(tree->child(0)->getChildCount(), 3);
    // The walk: declarations in document order through the reference.
    CDtdDeclIterator it(tree);
    std::vector<U16> names;
    for (CDtdNode d = it.next(); d; d = it.next()) names.push_back(d->name());
    // ... then the placeholders of the names still undeclared.
    EXPECT_EQ(names, (std::vector<U16>{u"a", u"d", u"x", u"b", u"c", u"d", u"e"}));
    CDtdSubsetIterator subsets(tree);
    EXPECT_EQ(subsets.next().get(), subset);
    EXPECT_FALSE(subsets.next());
    EXPECT_FALSE(subsets.next());
    // The declaration of b, then the content-model item that names it.
    CDtdSameDeclIterator same(tree->getDeclElement(u"b"));
    EXPECT_EQ(same.next()->getNodeType(), DTD_DECL_ELEMENT);
    CDtdNode use = same.next();
    ASSERT_TRUE(use);
    EXPECT_EQ(use->getNodeType(), DTD_ELEMENT);
    EXPECT_EQ(use->getDeclNode().get(), a.get());
    EXPECT_FALSE(same.next());
}

// The declaration walk goes on over edits made between its steps: the declaration after
// the one it returned removed, the one it returned removed, a name declared while it
// walks the placeholders (which every edit makes again).
TEST(DtdIterators, EditsBetweenStepsOfTheDeclarationWalk) {
    CDtdTree tree = Load(
        u"<!ELEMENT a (w|x|y|z)*><!ELEMENT b EMPTY><!ELEMENT c EMPTY><!ELEMENT d EMPTY>");
    CDtdDeclIterator it(tree);
    std::vector<U16> names;
    for (CDtdNode d = it.next(); d; d = it.next()) {
        names.push_back(d->name());
        if (d->name() == u"a") {
            ASSERT_TRUE(tree->removeDecl(tree->getDeclElement(u"b")));
        } else if (d->name() == u"c") {
            ASSERT_TRUE(tree->removeDecl(d));
        } else if (d->name() == u"x") {
            CDtdNode y = tree->createNode(DTD_DECL_ELEMENT, u"y");
            y->appendChildNode(tree->createNode(DTD_CONTENT, {}, 1));
            ASSERT_TRUE(tree->appendDecl(y, tree->getLastSubset()));
        }
    }
    EXPECT_EQ(names, (std::vector<U16>{u"a", u"c", u"d", u"w", u"x", u"z"}));
}

// Iterators compare by where they stand; the subset walk steps back; the walk to the node
// after a subtree can end at a parent of a kind.
TEST(DtdIterators, EqualityPreviousSubsetAndClimbsToAKind) {
    CDtdTree tree = Load(u"<!ELEMENT a EMPTY><![INCLUDE[<!ELEMENT b EMPTY>]]>");
    ASSERT_TRUE(tree->parseText(u"<!ELEMENT c EMPTY>"));
    CDtdDeclIterator one(tree), two(tree);
    EXPECT_TRUE(one == two);
    one.next();
    EXPECT_TRUE(one != two);
    two.next();
    EXPECT_TRUE(one == two);

    CDtdSubsetIterator subsets(tree);
    EXPECT_FALSE(subsets.previous());  // fresh
    CDtdNode first = subsets.next(), second = subsets.next();
    ASSERT_TRUE(first && second);
    EXPECT_EQ(subsets.previous(), first);
    EXPECT_FALSE(subsets.previous());  // before the first
    EXPECT_EQ(subsets.next(), second);
    CDtdSubsetIterator again(tree);
    again.next();
    again.next();
    EXPECT_TRUE(subsets == again);

    CDtdSameDeclIterator s1(tree->getDeclElement(u"a")), s2(tree->getDeclElement(u"a"));
    EXPECT_TRUE(s1 == s2);
    s1.next();
    EXPECT_TRUE(s1 != s2);

    CDtdNode b = tree->getDeclElement(u"b");
    // After b: its section ends its subset's children, so the climb meets the subset.
    EXPECT_EQ(b->getNextLinearParentNode(DTD_CONDITIONAL_SECTION), nullptr);
    EXPECT_EQ(b->getNextLinearParentNode(DTD_TREE), second.get());
    EXPECT_EQ(tree->getDeclElement(u"a")->getNextLinearParentNode(DTD_TREE),
              b->getParentNode().get());
}

TEST(DtdBuilder, ErrorsEndTheLoad) {
    struct Case {
        const char16_t* text;
        bool validate;
        int code;
    } cases[] = {
        {u"<!NOTATION n SYSTEM 'a'><!NOTATION n SYSTEM 'b'>", true, 0x1232},
        {u"<!NOTATION n SYSTEM 'a'><!NOTATION n SYSTEM 'b'>", false, 0},
        {u"<!ENTITY lt 'x'>", false, 0x132F},
        {u"<!ENTITY lt '&#38;#60;'><!ENTITY gt '>'>", false, 0},
        {u"<!ELEMENT a EMPTY><!ELEMENT a ANY>", false, 0},
        {u"<!ELEMENT a EMPTY><!ELEMENT a ANY>", true, 0x120B},
        {u"<!ATTLIST a b ID #IMPLIED c ID #IMPLIED>", true, 0x1211},
        {u"<!ATTLIST a b ID #IMPLIED c ID #IMPLIED>", false, 0},
        // Only the definition in force counts: an ignored redefinition as ID adds none.
        {u"<!ATTLIST e x CDATA #IMPLIED><!ATTLIST e x ID #IMPLIED><!ATTLIST e y ID #IMPLIED>", true,
         0},
        {u"<!ATTLIST e x ID #IMPLIED><!ATTLIST e x ID #IMPLIED><!ATTLIST e y ID #IMPLIED>", true,
         0x1211},
        // The second ID or NOTATION is told before the faults of the definitions after it.
        {u"<!ATTLIST a b ID #IMPLIED c ID #IMPLIED d NMTOKEN '!!'>", true, 0x1211},
        {u"<!NOTATION n SYSTEM 'n'><!ATTLIST a b NOTATION (n) #IMPLIED c NOTATION (n) #IMPLIED"
         u" d NMTOKEN '!!'>",
         true, 0x1221},
        {u"<!ATTLIST a b ID 'x'>", true, 0x1212},
        {u"<!ATTLIST a b (x|x) #IMPLIED>", true, 0x121B},
        {u"<!ELEMENT a (#PCDATA|b|b)*>", true, 0x120D},
        {u"<!ELEMENT a (%p;)>", true, 0x121F},
        {u"<!ENTITY % p '&#37;p;'><!ELEMENT a (%p;)>", false, 0x1309},
        {u"<!ATTLIST a b CDATA '&u;'>", false, 0x1307},
        {u"<!NOTATION g SYSTEM 'g'><!ENTITY u SYSTEM 'u' NDATA g><!ATTLIST a b CDATA '&u;'>", false,
         0x1308},
        {u"<!ENTITY x SYSTEM 'x'><!ATTLIST a b CDATA '&x;'>", false, 0x1330},
        {u"<!ENTITY x '&#60;'><!ATTLIST a b CDATA '&x;'>", false, 0x1404},
        {u"<!ENTITY x 'v'><!ATTLIST a b CDATA '&x;'>", false, 0},
        {u"<!ENTITY % d '<!ELEMENT x'>%d; EMPTY>", false, 0x1204},
        // An empty parameter entity read inside a declaration still separates what
        // stands around it, as its replacement text is read with a space on each side.
        {u"<!ENTITY % e ''><!ELEMENT%e;x EMPTY>", true, 0},
        {u"<!ENTITY % e ''><!ATTLIST x a CDATA%e;#IMPLIED>", false, 0},
        {u"<!ENTITY % e '<!ELEMENT x EMPTY>'><!ENTITY % f '%e;<!ELEMENT y EMPTY>'>%f;", true, 0},
        {u"<!ENTITY % e '<!ELEMENT x EMPTY>'><!ENTITY % f '&#37;f;'>%f;", false, 0x1309},
        {u"<!ELEMENT a <!-- c --> EMPTY>", false, 0x1514},
        {u"<!ENTITY u SYSTEM 'u' NDATA nope>", true, 0x1220},
        {u"<!ATTLIST a f NOTATION (nope) #IMPLIED>", true, 0x1218},
        {u"<!ATTLIST a f NOTATION (nope) #IMPLIED>", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(N(c.text));
        EXPECT_EQ(LoadError(c.text, c.validate), c.code);
    }
}

// After a conditional section or a reference between declarations, the declarations that
// follow go to the container that held it; an IGNORE section keeps its contents as text.
TEST(DtdBuilder, SectionsAndReferencesHandTheContainerBack) {
    CDtdTree tree = Load(
        u"<![IGNORE[ <!ELEMENT z EMPTY> ]]><![INCLUDE[ <!ELEMENT i EMPTY> ]]>"
        u"<!ENTITY % d '<!ELEMENT x EMPTY>'>%d;<!ELEMENT q EMPTY>");
    CWynDtdNode* subset = tree->child(1);
    ASSERT_EQ(subset->getChildCount(), 5);
    CWynDtdNode* ignored = subset->child(0);
    EXPECT_EQ(ignored->getNodeType(), DTD_CONDITIONAL_SECTION);
    ASSERT_EQ(ignored->getChildCount(), 1);
    EXPECT_EQ(ignored->child(0)->getNodeType(), DTD_TEXT);
    EXPECT_FALSE(tree->getDeclElement(u"z"));
    EXPECT_EQ(tree->getDeclElement(u"i")->parent(), subset->child(1));
    EXPECT_EQ(tree->getDeclElement(u"x")->parent()->parent(), subset->child(3));
    EXPECT_EQ(tree->getDeclElement(u"q")->parent(), subset);
}

TEST(DtdBuilder, ErrorsCarryTheirPosition) {
    try {
        Load(u"<!ELEMENT a EMPTY>\n<!NOTATION n SYSTEM 'a'>\n<!NOTATION n SYSTEM 'b'>", true);
        FAIL() << "loaded";
    } catch (const CQnDOMException& e) {
        EXPECT_EQ(e.WCode(), 0x1232);
        EXPECT_EQ(e.GetLine(), 3);
    }
    // A declaration refused in a parameter entity's replacement text is reported where the
    // outermost reference was written (the lines of the text are not lines of the file),
    // through a load and through a handler's parse; an error after the reference has
    // ended has its own position again.
    struct Case {
        const char16_t* text;
        int line;
    } cases[] = {
        {u"<!ELEMENT a EMPTY>\n\n<!ENTITY % d '\n\n\n\n<!ELEMENT a EMPTY>'>\n"
         u"<!ENTITY % o '\n\n%d;'>\n   %o;",
         11},
        {u"<!ENTITY % d 'a'>\n<!ELEMENT %d; EMPTY>\n<!ELEMENT a ANY>", 3},
    };
    for (const Case& c : cases) {
        const U16 text = c.text;
        const int want = c.line;
        try {
            Load(text, true);
            ADD_FAILURE() << "loaded";
        } catch (const CQnDOMException& e) {
            EXPECT_EQ(e.WCode(), 0x120B);
            EXPECT_EQ(e.GetLine(), want);
        }
        auto* h = new CWynDtdLoadBuilder;
        CXmlDocParseEventHandler keep(h);
        CVovidString t = S(text);
        try {
            h->StartParse(t, nullptr, nullptr, CWynXmlDocParseEventHandler::EnumXmlValidation(1),
                          CWynXmlDocParseEventHandler::EnumXmlEntRefExpansion(3), true,
                          CXmlSystemId());
            ADD_FAILURE() << "parsed";
        } catch (const CQnDOMException& e) {
            EXPECT_EQ(e.WCode(), 0x120B);
            EXPECT_EQ(e.GetLine(), want);
        }
    }
}

TEST(DtdBuilder, DefaultsAndRegistry) {
    CDtdTree tree = Load(
        u"<!ENTITY x 'v&#38;#38;w'><!ATTLIST a b CDATA 'p&x;q' c CDATA '1'>"
        u"<!ATTLIST a b CDATA 'later' d CDATA #REQUIRED>");
    CDtdNode b = tree->getAttributeDef(u"a", u"b");
    ASSERT_TRUE(b);
    EXPECT_EQ(N(b->getAttributeDefault()->value()), "pv&wq");
    EXPECT_EQ(tree->getDeclAttlists(u"a").size(), 2u);
    EXPECT_EQ(N(tree->getAttributeDef(u"a", u"d")->attributeTypeText()), "CDATA");
    // The lists of an element type not declared hang on its placeholder's element.
    ASSERT_TRUE(tree->getDeclElement(u"a"));
    EXPECT_TRUE(tree->getDeclElement(u"a")->getParentUndefinedNode());
}

TEST(DtdBuilder, DocumentSubsets) {
    namespace fs = std::filesystem;
    const testsupport::ScratchFolder scratch("dtdtree_doc_");
    fs::path dir = scratch.path();
    fs::create_directories(dir);
    std::ofstream(dir / "ext.dtd") << "<!ELEMENT doc (#PCDATA)>\n<!ENTITY % more SYSTEM "
                                      "'more.ent'>\n%more;\n";
    std::ofstream(dir / "more.ent") << "<!ATTLIST doc a CDATA 'x'>";
    std::ofstream(dir / "d.xml") << "<?xml version='1.0' standalone='no'?>\n"
                                    "<!DOCTYPE doc SYSTEM 'ext.dtd' [<!ENTITY e 'v'>]>\n<doc/>";
    std::ofstream(dir / "none.xml") << "<doc/>";
    std::string base = (dir / "d.xml").string();
    U16 path = Wide(base);
    CDtdTree tree = CWynDtdManager::createDocumentDtdTree(S(path));
    ASSERT_TRUE(tree);
    ASSERT_EQ(tree->getChildCount(), 3);
    EXPECT_EQ(tree->child(1)->code(), DTD_SUBSET_INTERNAL);
    EXPECT_EQ(N(tree->child(1)->name()), "doc");
    EXPECT_EQ(tree->child(2)->code(), DTD_SUBSET_EXTERNAL);
    EXPECT_TRUE(tree->getDeclGeneralEntity(u"e"));
    EXPECT_TRUE(tree->getAttributeDef(u"doc", u"a"));
    EXPECT_EQ(N(DtdTreeText(CDtdNode(tree->child(1)))), "<!ENTITY e \"v\">\n");
    // Without external files the external subset is not read.
    DtdLoadOptions o;
    o.readExternal = false;
    EXPECT_EQ(CWynDtdManager::createDocumentDtdTree(S(path), o)->getChildCount(), 2);
    std::string none = (dir / "none.xml").string();
    EXPECT_FALSE(CWynDtdManager::createDocumentDtdTree(S(Wide(none))));
}

// ---------------------------------------------------------------- edits

CDtdNode Element(CDtdTree& tree, const U16& name) {
    CDtdNode d = tree->createNode(DTD_DECL_ELEMENT, name);
    d->appendChildNode(tree->createNode(DTD_CONTENT, {}, 1));
    return d;
}

TEST(DtdEdit, RefusedEditsChangeNothing) {
    CDtdTree tree = Load(u"<!ELEMENT a EMPTY><!NOTATION n SYSTEM 'n'>", true);
    U16 before = DtdTreeText(tree.get());
    CDtdNode subset = tree->getLastSubset();
    struct Case {
        const char* what;
        std::function<bool()> edit;
        int code;
    } cases[] = {
        {"second element a", [&] { return !!tree->appendDecl(Element(tree, u"a"), subset); },
         0x120B},
        {"second notation",
         [&] {
             CDtdNode n = tree->createNode(DTD_DECL_NOTATION, u"n", 1);
             return !!tree->appendDecl(n, subset);
         },
         0x1232},
        {"content model node as declaration",
         [&] { return !!tree->appendDecl(tree->createNode(DTD_ELEMENT, u"q"), subset); }, 0x1000},
        {"rename to a declared name",
         [&] {
             CDtdNode b = tree->appendDecl(Element(tree, u"b"), subset);
             bool ok = tree->treeSetElementName(b, u"a");
             tree->removeDecl(b);
             return ok;
         },
         0x1000},
        {"rename to no name",
         [&] { return tree->treeSetElementName(tree->getDeclElement(u"a"), u"1x"); }, 0x131D},
        {"rename to its own name",
         [&] { return tree->treeSetElementName(tree->getDeclElement(u"a"), S(u"a")); }, 0x1000},
        {"rename to a lone surrogate",
         [&] { return tree->treeSetElementName(tree->getDeclElement(u"a"), U16(1, 0xD800)); },
         0x131D},
        // A placed declaration is checked in the edit mode: its name must be a Name.
        {"entity named no Name",
         [&] {
             return !!tree->appendDecl(tree->createNodeDeclGeneralEntity(S(u"1x"), S(u"v")),
                                       tree->getDeclElement(u"a"));
         },
         0x1327},
        {"element named no Name after a",
         [&] { return !!tree->appendDecl(Element(tree, u"1 bad"), tree->getDeclElement(u"a")); },
         0x131D},
        {"element named no Name put before a by a command",
         [&] {
             return !!tree->createDtdCommand(1)->insertBefore(tree, Element(tree, u"1 bad"),
                                                              tree->getDeclElement(u"a"));
         },
         0x131D},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tree->clearException();
        EXPECT_FALSE(c.edit());
        EXPECT_EQ(tree->getException().WCode(), c.code);
        EXPECT_EQ(N(DtdTreeText(tree.get())), N(before));
    }
    EXPECT_THROW(tree->appendDecl(CDtdNode(), subset), CQnDOMException);
    // A name holding a character beyond the BMP is taken exactly when the parser takes it.
    const U16 wide = u"\U0002000B\u540D";
    tree->clearException();
    EXPECT_EQ(tree->treeSetElementName(tree->getDeclElement(u"a"), wide),
              LoadError(u"<!ELEMENT " + wide + u" EMPTY>", false) == 0);
}

TEST(DtdChecks, ReferencesInsideADeclarationNameDeclaredEntities) {
    struct Case {
        const char* what;
        bool validate, standalone;
        int code;
    } cases[] = {
        {"validating", true, false, 0x121F},
        {"standalone", false, true, 0x1307},
        {"neither", false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CDtdTree tree = Load(u"<!ENTITY % m '(a)*'><!ELEMENT x %m;><!ELEMENT a EMPTY>", c.validate);
        tree->setModeStandAloneYes(c.standalone);
        CDtdNode x = tree->getDeclElement(u"x");
        ASSERT_TRUE(x->findPENodeByName(S(u"m")));
        EXPECT_FALSE(tree->checkDecl(x));
        // The entity's declaration goes behind the tree's back; the reference stays, and
        // is the node refused.
        tree->getDeclParameterEntity(u"m")->remove();
        tree->checkAll();
        tree->clearException();
        EXPECT_EQ(tree->checkDecl(x), c.code == 0 ? CDtdNode() : x->findPENodeByName(S(u"m")));
        EXPECT_EQ(tree->getException().IsError() ? tree->getException().WCode() : 0, c.code);
    }
}

// The steps of checkDecl answer for their own kind.
TEST(DtdChecks, StepsByKind) {
    CDtdTree tree = Load(
        u"<!ELEMENT a (#PCDATA|b)*><!ELEMENT b EMPTY><!ATTLIST b x CDATA 'v'>"
        u"<!ENTITY e 'v'><!ENTITY % p 'v'><!NOTATION n SYSTEM 'n'>",
        true);
    CDtdNode a = tree->getDeclElement(u"a"), b = tree->getDeclElement(u"b");
    CDtdNode list = tree->getDeclAttlists(u"b").at(0);
    EXPECT_FALSE(tree->checkElementDecl(a));
    EXPECT_FALSE(tree->checkGeneralEntityDecl(tree->getDeclGeneralEntity(u"e")));
    EXPECT_FALSE(tree->checkParameterEntityDecl(tree->getDeclParameterEntity(u"p")));
    EXPECT_FALSE(tree->checkAttlistDecl(list));
    EXPECT_FALSE(tree->checkAttribute(list->getFirstChildNode()));
    // A default refused for itself is the node rejected; a value of the wrong type, the
    // definition.
    CDtdTree t = Load(u"<!ELEMENT e EMPTY><!ATTLIST e i ID #FIXED 'x' n NMTOKEN 'a b'>");
    t->setModeNotValid(false);
    CDtdNode defs = t->getDeclAttlists(u"e").at(0);
    EXPECT_EQ(t->checkAttribute(defs->getChildNode(0)),
              defs->getChildNode(0)->getAttributeDefault());
    EXPECT_EQ(t->getLastException()->WCode(), 0x1212);
    EXPECT_EQ(t->checkAttribute(defs->getChildNode(1)), defs->getChildNode(1));
    EXPECT_EQ(t->getLastException()->WCode(), 0x1228);
    // The list's check answers the node its definitions refused; checkDecl (and so
    // editCheckDecl) the list itself.
    t->clearException();
    EXPECT_EQ(t->checkAttlistDecl(defs), defs->getChildNode(0)->getAttributeDefault());
    EXPECT_EQ(t->getException().WCode(), 0x1212);
    EXPECT_EQ(t->checkDecl(defs), defs);
    EXPECT_EQ(t->editCheckDecl(defs), defs);
    // An element's check answers the content-model node it refused.
    CDtdTree mixed = Load(u"<!ELEMENT m (#PCDATA|b|b)*>");
    CDtdNode m = mixed->getDeclElement(u"m");
    mixed->setModeNotValid(false);
    mixed->clearException();
    // A name that stands twice in a mixed group is refused at the #PCDATA node.
    CDtdNode pcdataOfM = m->getFirstChildNode()->getFirstChildNode()->getChildNode(0);
    EXPECT_EQ(mixed->checkDecl(m), pcdataOfM);
    EXPECT_EQ(mixed->getException().WCode(), 0x120D);
    EXPECT_EQ(mixed->editCheckDecl(m), pcdataOfM);
    CDtdNode answerOfM = pcdataOfM;
    EXPECT_FALSE(mixed->checkElementPCDATA(m, answerOfM));
    EXPECT_EQ(answerOfM, pcdataOfM);
    // The notation is registered already: checked again, it is a second declaration.
    tree->clearException();
    EXPECT_TRUE(tree->checkNotationDecl(Load(u"<!NOTATION n SYSTEM 'm'>")->getDeclNotation(u"n")));
    EXPECT_EQ(tree->getException().WCode(), 0x1232);
    // A declaration of another kind is rejected.
    tree->clearException();
    EXPECT_EQ(tree->checkNotationDecl(a), a);
    EXPECT_EQ(tree->getException().WCode(), 0x1000);
    // Content-model nodes.
    CDtdNode star = a->getFirstChildNode(), group = star->getFirstChildNode();
    CDtdNode pcdata = group->getFirstChildNode();
    EXPECT_TRUE(tree->checkElementNode(a, group));
    // A #PCDATA node answers as checkElementPCDATA does: false, also where it is accepted.
    EXPECT_FALSE(tree->checkElementNode(a, pcdata));
    CDtdNode n = pcdata;
    EXPECT_FALSE(tree->checkElementPCDATA(a, n));
    EXPECT_FALSE(n);  // accepted
    tree->clearException();
    n = group->getChildNode(1);  // a name where #PCDATA must stand first
    EXPECT_FALSE(tree->checkElementPCDATA(a, n));
    EXPECT_TRUE(n);
    EXPECT_EQ(tree->getException().WCode(), 0x131E);
    EXPECT_TRUE(tree->checkElementContent(b, b->getFirstChildNode()));
    tree->clearException();
    EXPECT_FALSE(tree->checkElementContent(a, group));  // not a's own child
    EXPECT_EQ(tree->getException().WCode(), 0x131D);
    EXPECT_THROW(tree->checkElementContent(a, CDtdNode()), CQnDOMException);
    // An ENTITY default may name an entity to come; a parsed one it may not.
    EXPECT_TRUE(tree->checkAttributeDefaultEntity(S(u"later"), list->getFirstChildNode()));
    EXPECT_FALSE(tree->checkAttributeDefaultEntity(S(u"e"), list->getFirstChildNode()));
}

TEST(DtdNodeOps, ParameterEntityListAsARing) {
    CDtdTree tree = Load(u"<!ENTITY % m '(a)'><!ENTITY % n 'EMPTY'><!ELEMENT x %m;>");
    CDtdNode x = tree->getDeclElement(u"x");
    CDtdNode m = x->getFirstPENode();
    ASSERT_TRUE(m);
    EXPECT_EQ(x->DTDgetNextPENode(), m);
    EXPECT_EQ(m->DTDgetNextPENode(), x);
    EXPECT_EQ(x->DTDgetPreviousPENode(), m);
    EXPECT_EQ(m->DTDgetPreviousPENode(), x);
    CDtdNode alone = tree->getDeclParameterEntity(u"n");
    EXPECT_EQ(alone->DTDgetNextPENode(), alone);
    EXPECT_EQ(alone->DTDgetPreviousPENode(), alone);
    // The undo mode has its type.
    CDtdCommand command = tree->createDtdCommand(CWynDtdCommand::DTD_UNDO_RECORD);
    EXPECT_EQ(command->getUndoMode(), CWynDtdCommand::DTD_UNDO_RECORD);
    EXPECT_TRUE(command->setUndoMode(CWynDtdCommand::DTD_UNDO_DIRECT));
}

TEST(DtdEdit, UndoPutsEveryEditBack) {
    CDtdTree tree = Load(
        u"<!ELEMENT a EMPTY><!ENTITY % d '<!ELEMENT x EMPTY>'>%d;"
        u"<![INCLUDE[<!ELEMENT w EMPTY><!ELEMENT y EMPTY>]]><!ELEMENT b EMPTY><!-- end -->");
    U16 original = DtdTreeText(tree.get());
    CDtdCommand cmd = tree->createDtdCommand(2);
    CDtdNode subset = tree->getLastSubset();
    CDtdNode a = tree->getDeclElement(u"a");
    CDtdNode w = tree->getDeclElement(u"w");
    CDtdNode y = tree->getDeclElement(u"y");
    CDtdNode b = tree->getDeclElement(u"b");
    // A run of edits of every kind, each checked against the text it should give.
    ASSERT_TRUE(cmd->append(tree, Element(tree, u"c"), a));
    ASSERT_TRUE(cmd->insertBefore(tree, Element(tree, u"v"), w));
    ASSERT_TRUE(cmd->remove(tree, y));  // the last declaration of the section
    ASSERT_TRUE(cmd->pushBoundary(1));
    ASSERT_TRUE(cmd->remove(tree, b));
    ASSERT_TRUE(cmd->replace(tree, Element(tree, u"r"), a));
    ASSERT_TRUE(cmd->renameElement(tree, tree->getDeclElement(u"c"), u"k"));
    ASSERT_TRUE(cmd->append(tree, tree->createNode(DTD_COMMENT, u" new "), subset));
    EXPECT_EQ(N(DtdTreeText(tree.get())),
              "<!ELEMENT r EMPTY>\n<!ELEMENT k EMPTY>\n<!ENTITY % d  \"<!ELEMENT x EMPTY>\">\n"
              "%d;\n<![INCLUDE[\n<!ELEMENT v EMPTY>\n<!ELEMENT w EMPTY>\n]]>\n<!-- end -->\n"
              "<!-- new -->\n");
    EXPECT_TRUE(tree->getDeclElement(u"v"));
    EXPECT_FALSE(tree->getDeclElement(u"y"));
    // Undo to the boundary leaves the edits before it.
    EXPECT_TRUE(cmd->undo(tree, 1));
    EXPECT_EQ(N(DtdTreeText(tree.get())),
              "<!ELEMENT a EMPTY>\n<!ELEMENT c EMPTY>\n<!ENTITY % d  \"<!ELEMENT x EMPTY>\">\n"
              "%d;\n<![INCLUDE[\n<!ELEMENT v EMPTY>\n<!ELEMENT w EMPTY>\n]]>\n"
              "<!ELEMENT b EMPTY>\n<!-- end -->\n");
    EXPECT_TRUE(tree->getDeclElement(u"b"));
    EXPECT_FALSE(tree->getDeclElement(u"k"));
    // Undo of the rest gives the tree as it was read, registry included.
    EXPECT_TRUE(cmd->undo(tree, 0));
    EXPECT_EQ(N(DtdTreeText(tree.get())), N(original));
    EXPECT_EQ(tree->getDeclElement(u"y").get(), y.get());
    EXPECT_FALSE(tree->getDeclElement(u"v"));
    EXPECT_EQ(cmd->recordCount(), 0u);
    // The undo mode changes only at a boundary or with no records.
    EXPECT_TRUE(cmd->setUndoMode(1));
    EXPECT_EQ(N(cmd->declarationText(a)), "<!ELEMENT a EMPTY>");
    EXPECT_EQ(N(CWynDtdCommand::lineEnds(u"a\nb")), "a\r\nb");
}

// The writer writes a parameter-entity reference between declarations, not its text: the
// declarations of that text are not edited, and no edit may give the reference another
// text, so that the written DTD always reads back as the tree.
TEST(DtdEdit, ParameterEntityTextStaysAsTheEntityHoldsIt) {
    CDtdTree tree = Load(
        u"<!ELEMENT o EMPTY><!ENTITY % decls '<!ELEMENT b (o)*><!ATTLIST b x CDATA #IMPLIED>'>"
        u"%decls;"
        u"<!ELEMENT a (b)*><![IGNORE[<!ELEMENT i EMPTY>]]>");
    const U16 before = DtdTreeText(tree.get());
    CDtdCommand cmd = tree->createDtdCommand(2);
    CDtdNode b = tree->getDeclElement(u"b");
    CDtdNode list = tree->getDeclAttlists(u"b").at(0);
    CDtdNode ref = domtest::Find(tree, DTD_PARAMETER_ENTITY, u"decls");
    CDtdNode entity = tree->getDeclParameterEntity(u"decls");
    auto entityWith = [&](const U16& value) {
        CDtdNode e = tree->createNode(DTD_DECL_PARAMETER_ENTITY, u"decls");
        e->setValue(value);
        return e;
    };
    struct Case {
        const char* what;
        std::function<bool()> edit;
    } cases[] = {
        {"rename in the text", [&] { return tree->treeSetElementName(b, u"bb"); }},
        {"rename of a type used in the text",
         [&] { return tree->treeSetElementName(tree->getDeclElement(u"o"), u"oo"); }},
        {"remove in the text", [&] { return !!tree->removeDecl(b); }},
        {"append after a declaration of the text",
         [&] { return !!tree->appendDecl(Element(tree, u"c"), b); }},
        {"insert before a declaration of the text",
         [&] { return !!cmd->insertBefore(tree, Element(tree, u"c"), b); }},
        {"replace in the text", [&] { return !!cmd->replace(tree, Element(tree, u"c"), b); }},
        {"attribute edit in the text",
         [&] { return !!cmd->removeAttribute(tree, list->child(0)); }},
        {"section around the text",
         [&] {
             return !!tree->insertConditionalSection(
                 tree->createNode(DTD_CONDITIONAL_SECTION, {}, 2), b, b);
         }},
        {"a new reference",
         [&] {
             return !!tree->appendDecl(tree->createNode(DTD_PARAMETER_ENTITY, u"decls"),
                                       tree->getLastSubset());
         }},
        {"the entity replaced by another text",
         [&] { return !!tree->replaceDecl(entityWith(u"<!ELEMENT b EMPTY>"), entity); }},
        {"another declaration in force before it",
         [&] { return !!tree->insertBeforeDecl(entityWith(u""), entity); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tree->clearException();
        EXPECT_FALSE(c.edit());
        EXPECT_EQ(tree->getException().WCode(), 0x1000);
        EXPECT_EQ(N(DtdTreeText(tree.get())), N(before));
    }
    EXPECT_EQ(cmd->recordCount(), 0u);
    // A later declaration of the entity leaves the one in force, and so the text, alone.
    EXPECT_TRUE(tree->appendDecl(entityWith(u""), tree->getLastSubset()));
}

// Undo restores what the edits changed also where the edits' own checks would refuse the
// way back: a second declaration of a name, a notation that is named by others.
TEST(DtdEdit, UndoRestoresWhatTheChecksWouldRefuse) {
    struct Case {
        const char* what;
        const char16_t* dtd;
        std::function<bool(CDtdTree&, CDtdCommand&)> edit;
    } cases[] = {
        {"one of two declarations of a name renamed",
         u"<!ELEMENT p (a)><!ELEMENT a EMPTY><!ELEMENT a ANY><!ATTLIST a x CDATA #IMPLIED>",
         [](CDtdTree& t, CDtdCommand& c) {
             CDtdNode second = t->getDeclElement(u"a")->getNextSiblingNode();
             return c->renameElement(t, second, u"b");
         }},
        {"the declaration in force renamed, a second one stays",
         u"<!ELEMENT p (a)><!ELEMENT a EMPTY><!ELEMENT a ANY><!ATTLIST a x CDATA #IMPLIED>",
         [](CDtdTree& t, CDtdCommand& c) {
             return c->renameElement(t, t->getDeclElement(u"a"), u"b");
         }},
        {"a notation that an attribute type names appended",
         u"<!ELEMENT e EMPTY><!ATTLIST e n NOTATION (gif) #IMPLIED>",
         [](CDtdTree& t, CDtdCommand& c) {
             CDtdNode n = t->createNode(DTD_DECL_NOTATION, u"gif", 1);
             n->setSystemId(u"gif");
             return !!c->append(t, n, t->getLastSubset());
         }},
        {"a notation that an unparsed entity names appended",
         u"<!ENTITY pic SYSTEM 'p.gif' NDATA gif>",
         [](CDtdTree& t, CDtdCommand& c) {
             CDtdNode n = t->createNode(DTD_DECL_NOTATION, u"gif", 1);
             n->setSystemId(u"gif");
             return !!c->append(t, n, t->getLastSubset());
         }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        CDtdTree tree = Load(k.dtd);
        const U16 original = DtdTreeText(tree.get());
        CDtdCommand cmd = tree->createDtdCommand(2);
        ASSERT_TRUE(k.edit(tree, cmd));
        EXPECT_NE(N(DtdTreeText(tree.get())), N(original));
        EXPECT_TRUE(cmd->undo(tree, 0));
        EXPECT_EQ(N(DtdTreeText(tree.get())), N(original));
    }
}

TEST(DtdEdit, ReplaceAnswersTheNewDeclarationAndKeepsANotationInUse) {
    CDtdTree tree = Load(
        u"<!NOTATION gif SYSTEM 'gif'><!NOTATION png SYSTEM 'png'><!ELEMENT e EMPTY>"
        u"<!ATTLIST e n NOTATION (gif) #IMPLIED>",
        true);
    const U16 before = DtdTreeText(tree.get());
    // A notation in use stays, as removeDecl keeps it.
    CDtdNode gif = tree->getDeclNotation(u"gif");
    EXPECT_FALSE(tree->replaceDecl(Element(tree, u"f"), gif));
    EXPECT_EQ(tree->getException().WCode(), 0x1000);
    EXPECT_FALSE(tree->removeDecl(gif));
    EXPECT_EQ(N(DtdTreeText(tree.get())), N(before));
    // One that nothing names is replaced; the answer is the declaration put in its place.
    CDtdNode f = Element(tree, u"f");
    EXPECT_EQ(tree->replaceDecl(f, tree->getDeclNotation(u"png")), f);
    EXPECT_FALSE(tree->getDeclNotation(u"png"));
    // A placeholder gives up the declaration it wraps, and is made again while its name
    // is used.
    CDtdTree t = Load(u"<!ELEMENT a (b)>");
    CDtdNode u = t->getSubset(DTD_SUBSET_LEADING)->getFirstChildNode();
    CDtdNode wrapped = u->getFirstChildNode();
    EXPECT_EQ(t->removeDecl(u), wrapped);
    EXPECT_TRUE(wrapped->IsTopNode());
    EXPECT_TRUE(t->getDeclElement(u"b")->getParentUndefinedNode());
}

std::filesystem::path SuiteDir();

// Random runs of edits over real DTDs (and one with parameter-entity references and
// conditional sections), validating and not, second declarations allowed: every accepted
// edit leaves a tree whose written text reads back as the same tree, and undoing every
// edit gives back the text read, byte for byte.
struct RandomRun {
    CDtdTree tree;
    CDtdCommand cmd;
    std::uint32_t seed;
    std::uint32_t next(std::uint32_t bound) {
        seed = seed * 1103515245u + 12345u;
        return bound ? (seed >> 8) % bound : 0;
    }
    // The declaration-level nodes below the tree's subsets (parameter-entity texts
    // included, to try the edits refused there), but the leading subset's.
    std::vector<CDtdNode> nodes(short kind = 0) {
        std::vector<CDtdNode> out;
        for (CWynDtdNode* n = tree->getNextLinearNode(tree.get()); n;
             n = n->getNextLinearNode(tree.get())) {
            CWynDtdNode* s = n->getTreeSubsetNode();
            if (!s || s == n || s->code() == DTD_SUBSET_LEADING || !n->parent() ||
                !n->parent()->isContainerNode() || n->getNodeType() == DTD_SUBSET)
                continue;
            if (!kind || n->getNodeType() == kind) out.emplace_back(n);
        }
        return out;
    }
    // A name of a declaration (the edits take them; the text of a comment is no name).
    U16 declaredName() {
        for (const CDtdNode& n : nodes())
            if (n->getNodeType() == DTD_DECL_ELEMENT || n->getNodeType() == DTD_DECL_ATTLIST ||
                n->getNodeType() == DTD_DECL_NOTATION)
                if (next(4) == 0) return n->name();
        return u"a";
    }
    CDtdNode pick(short kind = 0) {
        std::vector<CDtdNode> all = nodes(kind);
        return all.empty() ? CDtdNode() : all[next(static_cast<std::uint32_t>(all.size()))];
    }
    void edit(int step) {
        CDtdNode a = pick(), b = pick();
        if (!a || !b) return;
        U16 fresh = u"n";
        for (char c : std::to_string(step)) fresh += static_cast<char16_t>(c);
        switch (next(9)) {
            case 0:
                cmd->append(tree, b->cloneNode(true), a);
                break;
            case 1:
                cmd->insertBefore(tree, b->cloneNode(true), a);
                break;
            case 2:
                cmd->remove(tree, a);
                break;
            case 3:
                if (CDtdNode e = pick(DTD_DECL_ELEMENT))
                    cmd->renameElement(tree, e, next(3) ? fresh : declaredName());
                break;
            case 4:
                cmd->replace(tree, b->cloneNode(true), a);
                break;
            case 5:
                if (CDtdNode list = pick(DTD_DECL_ATTLIST); list && list->hasChildNodes()) {
                    CDtdNode at = list->getChildNode(next(list->getChildCount()));
                    if (next(2)) {
                        cmd->removeAttribute(tree, at);
                    } else {
                        CDtdNode copy = at->cloneNode(true);
                        copy->setName(fresh);
                        cmd->insertAttribute(tree, list, next(list->getChildCount() + 1), copy);
                    }
                }
                break;
            case 6:
                if (CDtdNode ref = pick(DTD_PARAMETER_ENTITY))
                    cmd->removeParameterEntityReference(tree, ref);
                break;
            case 7: {
                // A declaration of a name that is used or declared already.
                CDtdNode n = tree->createNode(next(2) ? DTD_DECL_NOTATION : DTD_DECL_ELEMENT,
                                              declaredName(), 1);
                if (n->getNodeType() == DTD_DECL_ELEMENT)
                    n->appendChildNode(tree->createNode(DTD_CONTENT, {}, 2));
                cmd->append(tree, n, b);
                break;
            }
            default:
                cmd->pushBoundary(1);
                break;
        }
    }
};

void ExpectReadsBack(const CDtdTree& tree, bool validate, const std::string& what) {
    for (int i = 1; i < tree->getChildCount(); ++i) {
        CDtdNode subset(tree->child(i));
        U16 text = DtdTreeText(subset);
        CDtdTree again(new CWynDtdTree());
        again->setModeNotValid(!validate);
        if (!CWynDtdManager::LoadStringA(again, S(text), S(subset->systemId()))) {
            ADD_FAILURE() << what
                          << ": written text does not read back: " << again->getException().WCode()
                          << "\n"
                          << N(text);
            return;
        }
        ASSERT_EQ(N(DtdTreeText(again->getLastSubset())), N(text)) << what;
    }
}

TEST(DtdEdit, RandomEditRunsReadBackAndUndoToTheTextRead) {
    std::vector<std::pair<std::string, std::function<CDtdTree(bool)>>> dtds;
    dtds.emplace_back("references and sections", [](bool validate) {
        return Load(
            u"<!ENTITY % decls '<!ELEMENT b (#PCDATA|c)*><!ATTLIST b id ID #IMPLIED>'>"
            u"<!ENTITY % model '(b|c)*'><!ELEMENT a %model;><!NOTATION gif SYSTEM 'gif'>"
            u"%decls;<!ELEMENT c EMPTY><!ATTLIST c n NOTATION (gif) #IMPLIED w CDATA 'x'>"
            u"<![INCLUDE[<!ELEMENT d ANY><!ENTITY pic SYSTEM 'p.gif' NDATA gif>]]>"
            u"<![IGNORE[<!ELEMENT i EMPTY>]]><!-- end --><?pi data?>",
            validate);
    });
    std::filesystem::path suite = SuiteDir();
    if (std::filesystem::exists(suite)) {
        for (const char* file : {"testcases.dtd", "japanese/spec.dtd", "japanese/weekly-utf-8.dtd",
                                 "oasis/p31pass2.dtd"}) {
            std::string path = (suite / file).string();
            dtds.emplace_back(path, [path](bool validate) {
                return CWynDtdManager::createDtdTree(S(Wide(path)), Opts(validate));
            });
        }
    } else {
        std::printf("no W3C suite at %s: the suite's DTDs are left out\n", suite.string().c_str());
    }
    for (const auto& [name, load] : dtds) {
        for (bool validate : {true, false}) {
            SCOPED_TRACE(name + (validate ? ", validating" : ", not validating"));
            RandomRun run{load(validate), {}, validate ? 7u : 11u};
            run.cmd = run.tree->createDtdCommand(2);
            const U16 original = DtdTreeText(run.tree.get());
            for (int step = 0; step < 200; ++step) {
                run.edit(step);
                if (step % 20 == 19) ExpectReadsBack(run.tree, validate, name);
                if (::testing::Test::HasFatalFailure()) return;
            }
            ExpectReadsBack(run.tree, validate, name);
            EXPECT_TRUE(run.cmd->undo(run.tree, 0));
            ASSERT_EQ(N(DtdTreeText(run.tree.get())), N(original));
        }
    }
}

TEST(DtdEdit, UndoAcrossRecordBlocks) {
    // More records than one block holds: undo frees the blocks it empties and replays every
    // record in reverse order.
    CDtdTree tree = Load(u"<!ELEMENT a EMPTY>");
    U16 original = DtdTreeText(tree.get());
    CDtdCommand cmd = tree->createDtdCommand(2);
    CDtdNode subset = tree->getLastSubset();
    auto appendElements = [&](int from, int to) {
        for (int i = from; i < to; ++i) {
            std::u16string name = u"e";
            for (char c : std::to_string(i)) name += static_cast<char16_t>(c);
            ASSERT_TRUE(cmd->append(tree, Element(tree, name), subset));
        }
    };
    appendElements(0, 256);
    U16 full = DtdTreeText(tree.get());
    ASSERT_TRUE(cmd->pushBoundary(1));  // the first record of the second block
    appendElements(256, 300);
    EXPECT_EQ(cmd->recordCount(), 301u);
    EXPECT_TRUE(cmd->undo(tree, 1));
    EXPECT_EQ(cmd->recordCount(), 256u);
    EXPECT_EQ(N(DtdTreeText(tree.get())), N(full));
    EXPECT_FALSE(tree->getDeclElement(u"e256"));
    appendElements(300, 301);  // reuses the emptied second block
    EXPECT_TRUE(cmd->undo(tree, 0));
    EXPECT_EQ(cmd->recordCount(), 0u);
    EXPECT_EQ(N(DtdTreeText(tree.get())), N(original));
    EXPECT_FALSE(tree->getDeclElement(u"e0"));
    EXPECT_TRUE(cmd->undo(tree, 0));  // nothing left to replay
}

TEST(DtdEdit, BoundariesAndUndoMode) {
    CDtdTree tree = Load(u"<!ELEMENT a EMPTY>");
    CDtdNode subset = tree->getLastSubset();
    CDtdCommand cmd = tree->createDtdCommand(2);
    // A new command may change its mode; a recorded boundary or edit fixes it.
    EXPECT_TRUE(cmd->setUndoMode(2));
    ASSERT_TRUE(cmd->pushBoundary(1));
    EXPECT_FALSE(cmd->setUndoMode(1));
    EXPECT_EQ(cmd->getUndoMode(), 2);
    EXPECT_TRUE(cmd->pushBoundary(4));  // not a boundary code: nothing pushed
    EXPECT_EQ(cmd->recordCount(), 1u);
    ASSERT_TRUE(cmd->append(tree, Element(tree, u"b"), subset));
    ASSERT_TRUE(cmd->pushBoundary(1));
    ASSERT_TRUE(cmd->append(tree, Element(tree, u"c"), subset));
    ASSERT_TRUE(cmd->pushBoundary(1));
    // An undo right after a boundary consumes it and undoes the edits before it.
    EXPECT_TRUE(cmd->undo(tree, 1));
    EXPECT_FALSE(tree->getDeclElement(u"c"));
    EXPECT_TRUE(tree->getDeclElement(u"b"));
    EXPECT_TRUE(cmd->undo(tree, 1));
    EXPECT_FALSE(tree->getDeclElement(u"b"));
    EXPECT_EQ(cmd->recordCount(), 0u);
    EXPECT_TRUE(cmd->setUndoMode(1));
    // In direct mode nothing is recorded and undo leaves the edit.
    ASSERT_TRUE(cmd->append(tree, Element(tree, u"d"), subset));
    EXPECT_EQ(cmd->recordCount(), 0u);
    EXPECT_TRUE(cmd->undo(tree, 0));
    EXPECT_TRUE(tree->getDeclElement(u"d"));
}

TEST(DtdEdit, InsertBeforeAndRenameUndefinedElement) {
    CDtdTree tree = Load(u"<!ELEMENT a (b)><!ELEMENT c EMPTY>", true);
    CDtdCommand cmd = tree->createDtdCommand(2);
    CDtdNode c = tree->getDeclElement(u"c");
    EXPECT_TRUE(cmd->insertBeforeBool(tree, Element(tree, u"x"), c));
    EXPECT_FALSE(cmd->insertBeforeBool(tree, Element(tree, u"a"), c));  // declared twice
    EXPECT_EQ(tree->getDeclElement(u"c")->getPreviousSiblingNode(), tree->getDeclElement(u"x"));
    EXPECT_TRUE(cmd->undo(tree, 0));
    EXPECT_FALSE(tree->getDeclElement(u"x"));

    // A placeholder renames only an element declaration that it wraps.
    auto wrapping = [&](CDtdNode decl) {
        CDtdNode u = tree->createNode(DTD_UNDEFINED, u"w", DTD_DECL_ELEMENT);
        if (decl) u->appendChildNode(decl);
        return u;
    };
    struct Case {
        const char* what;
        int mode;
        CDtdNode node;
        bool result;
    } cases[] = {
        {"wraps nothing", 1, wrapping({}), false},
        {"wraps an attribute-list declaration", 1,
         wrapping(tree->createNode(DTD_DECL_ATTLIST, u"w")), false},
        {"not a placeholder", 1, Element(tree, u"w"), false},
        {"wrapped element without an order number", 2, wrapping(Element(tree, u"w")), false},
        {"wrapped element, direct mode", 1, wrapping(Element(tree, u"w")), true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        CDtdCommand command = tree->createDtdCommand(k.mode);
        EXPECT_EQ(command->renameUndefinedElement(tree, k.node, u"v"), k.result);
        if (k.result) {
            EXPECT_EQ(N(k.node->getFirstChildNode()->name()), "v");
        }
        EXPECT_EQ(command->recordCount(), 0u);
    }
    EXPECT_THROW(cmd->renameUndefinedElement(tree, CDtdNode(), u"v"), CQnDOMException);
}

TEST(DtdTreeModes, ReferenceFlagsOfALoad) {
    struct Case {
        const char* what;
        const char16_t* dtd;
        bool readExternal;
        bool notDecled;
        bool notExtended;
    } cases[] = {
        {"declared internal entity", u"<!ENTITY % p '<!ELEMENT a EMPTY>'>%p;", true, false,
         false},
        {"undeclared entity", u"<!ELEMENT a EMPTY>%nowhere;", true, true, false},
        {"external entity left unread", u"<!ENTITY % x SYSTEM 'x.ent'>%x;", false, false, true},
        {"no reference", u"<!ELEMENT a EMPTY>", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DtdLoadOptions o;
        o.readExternal = c.readExternal;
        CDtdTree tree = CWynDtdManager::createDtdTreeString(S(U16(c.dtd)), {}, o);
        EXPECT_EQ(tree->hasNotDecledEntityReference(), c.notDecled);
        EXPECT_EQ(tree->isNotExtendParameterEntity(), c.notExtended);
        EXPECT_EQ(tree->getParameterEntityNow(), nullptr);
        // A clone keeps the modes.
        CDtdTree clone = tree->cloneTree();
        EXPECT_EQ(clone->hasNotDecledEntityReference(), c.notDecled);
        EXPECT_EQ(clone->isNotExtendParameterEntity(), c.notExtended);
    }
    // A parse that fails inside nested references leaves none open on the tree, and an
    // edit leaves no command in progress.
    CDtdTree tree = Load(u"<!ENTITY % in '<!ELEMENT x'><!ENTITY % out '%in;'>");
    EXPECT_FALSE(tree->parseText(u"%out;"));
    EXPECT_EQ(tree->getParameterEntityNow(), nullptr);
    CDtdCommand cmd = tree->createDtdCommand(2);
    ASSERT_TRUE(cmd->append(tree, Element(tree, u"e"), tree->getLastSubset()));
    EXPECT_EQ(tree->getCommand(), nullptr);
}

TEST(DtdEdit, AttributeEditsAndDissolvedReferencesUndo) {
    CDtdTree tree = Load(
        u"<!ATTLIST a b CDATA #IMPLIED c ID #IMPLIED><!ENTITY % d '<!ELEMENT x EMPTY>"
        u"<!ELEMENT y EMPTY>'>%d;<!ELEMENT z EMPTY>",
        true);
    U16 original = DtdTreeText(tree.get());
    CDtdCommand cmd = tree->createDtdCommand(2);
    auto attribute = [&](const char16_t* name, int type, int def) {
        CDtdNode a = tree->createNode(DTD_ATTRIBUTE, name);
        a->appendChildNode(tree->createNode(DTD_ATTRIBUTE_TYPE, {}, type));
        a->appendChildNode(tree->createNode(DTD_ATTRIBUTE_DEFAULT, {}, def));
        return a;
    };
    CDtdNode list = tree->getDeclAttlists(u"a").front();
    ASSERT_TRUE(cmd->insertAttribute(tree, list, 1, attribute(u"n", 7, 2)));
    // A second ID attribute is refused while validating; nothing changes.
    list = tree->getDeclAttlists(u"a").front();
    EXPECT_FALSE(cmd->insertAttribute(tree, list, -1, attribute(u"i", 2, 2)));
    EXPECT_EQ(tree->getException().WCode(), 0x1211);
    ASSERT_TRUE(cmd->removeAttribute(tree, tree->getAttributeDef(u"a", u"b")));
    ASSERT_TRUE(
        cmd->replaceAttribute(tree, tree->getAttributeDef(u"a", u"c"), attribute(u"e", 1, 1)));
    CDtdNode ref = tree->getLastSubset()->getChildNode(2);
    ASSERT_EQ(ref->getNodeType(), DTD_PARAMETER_ENTITY);
    ASSERT_TRUE(cmd->removeParameterEntityReference(tree, ref));
    EXPECT_EQ(N(DtdTreeText(tree.get())),
              "<!ATTLIST a\n    n NMTOKEN #IMPLIED\n    e CDATA #REQUIRED\n>\n"
              "<!ENTITY % d  \"<!ELEMENT x EMPTY><!ELEMENT y EMPTY>\">\n"
              "<!ELEMENT x EMPTY>\n<!ELEMENT y EMPTY>\n<!ELEMENT z EMPTY>\n");
    EXPECT_TRUE(cmd->undo(tree, 0));
    EXPECT_EQ(N(DtdTreeText(tree.get())), N(original));
    EXPECT_EQ(tree->getDeclElement(u"x")->getParentNode()->getParentNode().get(), ref.get());
}

// What the loads record of parameter-entity references inside declarations: each
// declaration lists the references written in it (one node per name), and the nodes
// made from a reference's text have their names linked with it (searchPENode). An
// attribute-list declaration keeps its own name; a reference between declarations holds
// its declarations below it instead.
std::string PELinks(const CDtdNode& decl) {
    std::string out = "[";
    for (CDtdNode m = decl->getNextPENode(); m && m != decl; m = m->getNextPENode())
        out += N(m->name()) + ":" + std::to_string(m->code()) + " ";
    out += "]";
    for (CWynDtdNode* n = decl.get(); n; n = n->getNextLinearNode(decl.get()))
        if (CWynDtdNode* r = n->searchPENode())
            out += " " + std::to_string(n->getNodeType()) + (n->name().empty() ? "" : ":") +
                   N(n->name()) + "<%" + N(r->name());
    return out;
}

// A command made with a parse context of its own holds the handler and the tree while it
// lives, and edits as any other.
TEST(DtdCommand, AParseContextOfItsOwn) {
    CDtdTree tree = Load(u"<!ELEMENT a EMPTY>");
    ASSERT_TRUE(tree);
    CXmlDocParseEventHandler handler = tree->getParseEventHandler();
    CDtdCommand cmd(new CWynDtdCommand(2, handler, tree));
    CWynDtdTree* held = tree.get();
    tree = CDtdTree();
    CDtdTree same(held);  // still alive: the command holds it
    ASSERT_TRUE(cmd->append(same, Load(u"<!ELEMENT b EMPTY>")->getDeclElement(u"b")->cloneNode(true),
                            same->getDeclElement(u"a")));
    EXPECT_TRUE(same->getDeclElement(u"b"));
    EXPECT_TRUE(cmd->undo(same, 0));
    EXPECT_FALSE(same->getDeclElement(u"b"));
}

// An undoable edit checks the declaration it places in the edit mode, and the rest of the
// tree in the tree's own: values held as replacement text ("%" from "&#37;") stay as
// they were read, while a placed declaration whose name is no Name is refused.
TEST(DtdCommand, EditsCheckWhatTheyPlaceInTheEditMode) {
    const U16 dtd = u"<!ENTITY pct \"&#37;x\"><!ELEMENT a EMPTY><!ELEMENT q EMPTY>";
    for (int mode : {1, 2}) {
        SCOPED_TRACE(mode);
        CDtdTree tree = Load(dtd);
        CDtdCommand cmd = tree->createDtdCommand(mode);
        EXPECT_TRUE(cmd->append(tree, Element(tree, u"b"), tree->getDeclElement(u"a")));
        EXPECT_TRUE(cmd->remove(tree, tree->getDeclElement(u"b")));
        EXPECT_FALSE(tree->isModeEdit());
        const U16 before = DtdTreeText(tree.get());
        tree->clearException();
        EXPECT_FALSE(cmd->insertBefore(tree, Element(tree, u"1 bad"), tree->getDeclElement(u"q")));
        EXPECT_EQ(tree->getException().WCode(), 0x131D);
        tree->clearException();
        EXPECT_FALSE(cmd->append(tree, tree->createNodeDeclGeneralEntity(S(u"e"), S(u"&1x;")),
                                 tree->getDeclElement(u"q")));
        EXPECT_EQ(tree->getException().WCode(), 0x1328);
        EXPECT_EQ(N(DtdTreeText(tree.get())), N(before));
        EXPECT_FALSE(tree->isModeEdit());
    }
    CDtdCommand cmd = Load(dtd)->createDtdCommandUndoable();
    EXPECT_EQ(CodeOf([&] {
                  CDtdTree none;
                  cmd->undo(none, 0);
              }),
              0x1103);
}

// Removing a reference written inside a declaration: the declaration's list and the
// links of the names that came from it go, in both undo modes, so the declaration is
// written as it stands; undo in mode 2 brings them back, and the reference with them.
TEST(DtdCommand, RemoveAReferenceInsideADeclaration) {
    const char16_t* dtd = u"<!ENTITY % t 'CDATA #IMPLIED'> <!ATTLIST e a %t; b ID #REQUIRED>";
    for (int mode : {1, 2}) {
        SCOPED_TRACE(mode);
        CDtdTree tree = Load(dtd);
        CDtdNode list = tree->getDeclAttlists(u"e").front();
        ASSERT_EQ(PELinks(list), "[t:1 ] 13:CDATA<%t 22:#IMPLIED<%t");
        const std::string text = N(DtdTreeText(tree.get()));
        EXPECT_NE(text.find("    a %t; \n"), std::string::npos) << text;
        CDtdCommand cmd = tree->createDtdCommand(mode);
        CDtdNode ref = list->getFirstPENode();
        cmd->pushBoundary(1);
        EXPECT_EQ(CDtdNode(cmd->removeParameterEntityReference(tree, ref)), ref);
        EXPECT_EQ(PELinks(list), "[]");
        const std::string expanded = N(DtdTreeText(tree.get()));
        EXPECT_NE(expanded.find("    a CDATA #IMPLIED\n"), std::string::npos) << expanded;
        EXPECT_TRUE(cmd->undo(tree, 1));
        EXPECT_EQ(PELinks(list), mode == 2 ? "[t:1 ] 13:CDATA<%t 22:#IMPLIED<%t" : "[]");
        EXPECT_EQ(N(DtdTreeText(tree.get())), mode == 2 ? text : expanded);
    }
}

TEST(DtdBuilder, ParameterEntityLinksOfALoad) {
    struct Case {
        const char16_t* dtd;
        short kind;
        const char16_t* decl;
        const char* links;
    } cases[] = {
        {u"<!ENTITY % n 'e'> <!ELEMENT %n; EMPTY>", DTD_DECL_ELEMENT, u"e", "[n:1 ] 1:e<%n"},
        {u"<!ENTITY % m 'a|b'> <!ELEMENT y (%m;|c)>", DTD_DECL_ELEMENT, u"y",
         "[m:1 ] 20:a<%m 20:b<%m"},
        {u"<!ENTITY % m 'a'> <!ELEMENT y (%m;, %m;)>", DTD_DECL_ELEMENT, u"y",
         "[m:1 ] 20:a<%m 20:a<%m"},
        {u"<!ENTITY % c '(a|b)*'> <!ELEMENT y %c;>", DTD_DECL_ELEMENT, u"y",
         "[c:1 ] 14:*<%c 15:|<%c 20:a<%c 20:b<%c"},
        // A reference in the text of another: the outermost one is the declaration's.
        {u"<!ENTITY % j 'a'> <!ENTITY % i '&#37;j;|b'> <!ELEMENT y (%i;)>", DTD_DECL_ELEMENT,
         u"y", "[i:1 ] 20:a<%i 20:b<%i"},
        {u"<!ENTITY % n 'e'> <!ATTLIST %n; a CDATA #IMPLIED>", DTD_DECL_ATTLIST, u"e", "[n:1 ]"},
        {u"<!ENTITY % t 'CDATA #IMPLIED'> <!ATTLIST e a %t; b ID #REQUIRED>", DTD_DECL_ATTLIST,
         u"e", "[t:1 ] 13:CDATA<%t 22:#IMPLIED<%t"},
        {u"<!ENTITY % s 'SYSTEM'> <!ENTITY % x %s; 'x.ent'>", DTD_DECL_PARAMETER_ENTITY, u"x",
         "[s:1 ]"},
        {u"<!ENTITY % d '<!ELEMENT x EMPTY>'> %d;", DTD_DECL_ELEMENT, u"x", "[]"},
        {u"<!ELEMENT x EMPTY>", DTD_DECL_ELEMENT, u"x", "[]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(N(c.dtd));
        // The static load and a load through a builder record the same.
        CDtdTree trees[2] = {Load(c.dtd), CWynDtdManager::CreateDtdTree()};
        CVovidString text = S(c.dtd);
        ASSERT_TRUE(CWynDtdManager::LoadString(trees[1], text, S(u"/t/a.dtd")));
        for (CDtdTree& tree : trees) {
            CDtdNode decl;
            for (CWynDtdNode* n = tree->getNextLinearNode(tree.get()); n && !decl;
                 n = n->getNextLinearNode(tree.get()))
                if (n->getNodeType() == c.kind && n->name() == c.decl) decl = CDtdNode(n);
            ASSERT_TRUE(decl);
            EXPECT_EQ(PELinks(decl), c.links);
        }
    }

    // Edits and their undo keep what the load recorded.
    CDtdTree tree = Load(u"<!ENTITY % m 'a|b'> <!ELEMENT y (%m;|c)> <!ELEMENT z EMPTY>");
    U16 original = DtdTreeText(tree.get());
    CDtdNode y = tree->getDeclElement(u"y");
    CDtdCommand cmd = tree->createDtdCommand(2);
    ASSERT_TRUE(cmd->remove(tree, y));
    ASSERT_TRUE(cmd->replace(tree, Element(tree, u"w"), tree->getDeclElement(u"z")));
    ASSERT_TRUE(cmd->append(tree, Element(tree, u"v"), tree->getDeclElement(u"w")));
    EXPECT_FALSE(tree->getDeclElement(u"y"));
    EXPECT_TRUE(cmd->undo(tree, 0));
    EXPECT_EQ(N(DtdTreeText(tree.get())), N(original));
    EXPECT_EQ(tree->getDeclElement(u"y").get(), y.get());
    EXPECT_EQ(PELinks(y), "[m:1 ] 20:a<%m 20:b<%m");
}

// A default value is held in pieces: text as written (white space a space) and each
// character reference by itself, flagged, which normalisation leaves alone.
std::string Pieces(const CDtdNodeAttribute& a) {
    std::string out;
    for (CDtdNodeText t = a->getFirstDefaultText(); t.get(); t = a->getNextDefaultText(t))
        out += std::string(t->isCharRef() ? "#" : "") + "[" + N(t->name()) + "]";
    return out;
}

TEST(DtdBuilder, DefaultValuePieces) {
    struct Case {
        const char16_t* dtd;
        const char* pieces;
        const char16_t* value;
    } cases[] = {
        {u"<!ATTLIST e a CDATA 'x&#9;y z'>", "[x]#[\t][y z]", u"x\ty z"},
        {u"<!ATTLIST e a CDATA 'p\nq'>", "[p q]", u"p q"},
        {u"<!ATTLIST e a CDATA #FIXED '&#32;&#x41;'>", "#[ ]#[A]", u" A"},
        {u"<!ENTITY g 'v&#38;#9;w'><!ATTLIST e a CDATA '[&g;]'>", "[[][v]#[\t][w][]]",
         u"[v\tw]"},
        {u"<!ATTLIST e a CDATA ''>", "", u""},
        {u"<!ATTLIST e a CDATA #IMPLIED>", "", u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(N(c.dtd));
        CDtdTree tree = Load(c.dtd);
        CDtdNodeAttribute a = tree->getAttributeDef(u"e", u"a");
        ASSERT_TRUE(a.get());
        EXPECT_EQ(Pieces(a), c.pieces);
        EXPECT_EQ(U(a->getDefaultValue()), c.value);
        // The written text reads back to the same value.
        CDtdTree again = Load(DtdTreeText(tree.get()));
        EXPECT_EQ(U(CDtdNodeAttribute(again->getAttributeDef(u"e", u"a"))->getDefaultValue()),
                  c.value);
        // A copy has the same value, its pieces from references among them.
        CDtdNodeAttribute copy = a->cloneNode(true);
        EXPECT_EQ(U(copy->getDefaultValue()), c.value);
    }

    // An undoable edit of another attribute of the list puts a copy of the list in the tree:
    // the value made from a character reference stays as it was.
    {
        CDtdTree edited = Load(u"<!ATTLIST e a CDATA 'x&#9;y' b CDATA #IMPLIED>");
        CDtdCommand cmd = edited->createDtdCommand(2);
        ASSERT_TRUE(cmd->removeAttribute(edited, edited->getAttributeDef(u"e", u"b")));
        EXPECT_EQ(U(CDtdNodeAttribute(edited->getAttributeDef(u"e", u"a"))->getDefaultValue()),
                  u"x\ty");
    }

    // Normalisation leaves a character reference's white space; a new value is one piece.
    CDtdTree tree = Load(u"<!ATTLIST e a CDATA 'x&#9;y'>");
    CDtdNodeAttribute a = tree->getAttributeDef(u"e", u"a");
    a->getDefault()->appendText(u"\t", false);
    a->getDefault()->normalizeCDATA();
    EXPECT_EQ(Pieces(a), "[x]#[\t][y][ ]");
    EXPECT_EQ(U(a->getDefaultValue()), u"x\ty ");
    // Tokens are separated by spaces only: the referenced tab stays, and every piece keeps
    // its place.
    a->getDefault()->normalizeTokens();
    EXPECT_EQ(Pieces(a), "[x]#[\t][y][]");
    a->setDefaultValue(S(u"n"));
    EXPECT_EQ(Pieces(a), "[n]");
    a->setDefaultKind(2);
    EXPECT_EQ(Pieces(a), "");
    // A definition without a default gets a plain one with its first piece.
    CDtdNodeAttribute b = tree->createNode(DTD_ATTRIBUTE, u"b");
    b->appendCharRefText(S(u"\n"));
    b->appendDefaultValue(S(u"c"));
    EXPECT_EQ(b->getDefaultKind(), 4);
    EXPECT_EQ(Pieces(b), "#[\n][c]");
}

TEST(DtdEdit, ParseTextAddsASubset) {
    CDtdTree tree = Load(u"<!ENTITY % p 'q'>");
    CDtdNode s = tree->parseText(u"<!ELEMENT q EMPTY><!ATTLIST q %p; CDATA #IMPLIED>");
    ASSERT_TRUE(s);
    EXPECT_EQ(tree->getChildCount(), 3);
    EXPECT_TRUE(tree->getAttributeDef(u"q", u"q"));
    // Text that does not parse adds nothing.
    EXPECT_FALSE(tree->parseText(u"<!ELEMENT z"));
    EXPECT_EQ(tree->getChildCount(), 3);
    EXPECT_TRUE(tree->getException().IsError());
    // A copy holds the same declarations, but its names no longer came from the
    // reference: it is written as it stands.
    CDtdTree copy = CWynDtdBuilder::cloneDtdTree(tree);
    EXPECT_EQ(N(DtdTreeText(tree.get())),
              "<!ENTITY % p  \"q\">\n<!ELEMENT q EMPTY>\n<!ATTLIST q\n    %p; CDATA #IMPLIED\n>\n");
    EXPECT_EQ(N(DtdTreeText(copy.get())),
              "<!ENTITY % p  \"q\">\n<!ELEMENT q EMPTY>\n<!ATTLIST q\n    q CDATA #IMPLIED\n>\n");
    EXPECT_NE(copy->getDeclElement(u"q").get(), tree->getDeclElement(u"q").get());
}

// ---------------------------------------------------------------- W3C suite

std::filesystem::path SuiteDir() {
    const char* src = std::getenv("ORVANE_SOURCE_DIR");
    std::filesystem::path root = src ? src : ".";
    return root / ".." / "shared" / "testdata" / "xmlconf";
}

// Every subset of the tree written and read again, in order, into a second tree: each
// subset must write the same text the second time.
void ExpectRoundTrip(const CDtdTree& tree, const std::string& file) {
    CDtdTree again(new CWynDtdTree());
    again->setModeNotValid(true);
    for (int i = 1; i < tree->getChildCount(); ++i) {
        CDtdNode subset(tree->child(i));
        U16 text = DtdTreeText(subset);
        if (!CWynDtdManager::LoadStringA(again, S(text), S(subset->systemId()))) {
            ADD_FAILURE() << file
                          << ": written text does not read back: " << again->getException().WCode()
                          << "\n"
                          << N(text);
            return;
        }
        U16 second = DtdTreeText(again->getLastSubset());
        EXPECT_EQ(N(second), N(text)) << file;
    }
}

TEST(DtdRoundTrip, W3CSuiteDtdsAndDocuments) {
    std::filesystem::path dir = SuiteDir();
    if (!std::filesystem::exists(dir)) GTEST_SKIP() << "no W3C suite at " << dir;
    int dtds = 0, documents = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
        if (!entry.is_regular_file()) continue;
        std::string ext = entry.path().extension().string();
        std::string path = entry.path().string();
        try {
            if (ext == ".dtd") {
                CDtdTree tree = CWynDtdManager::createDtdTree(S(Wide(path)));
                ++dtds;
                ExpectRoundTrip(tree, path);
            } else if (ext == ".xml") {
                CDtdTree tree = CWynDtdManager::createDocumentDtdTree(S(Wide(path)));
                if (!tree) continue;
                ++documents;
                ExpectRoundTrip(tree, path);
            }
        } catch (const CQnDOMException&) {
            // Not well-formed DTDs of the suite do not load; that is not this test's matter.
        }
    }
    EXPECT_GT(dtds, 0);
    EXPECT_GT(documents, 0);
    std::printf("round trips: %d DTD files, %d documents\n", dtds, documents);
}

}  // namespace

namespace {

// ---------------------------------------------------------------- DTD output

std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class DtdOutput : public ::testing::Test {
  protected:
    void SetUp() override {
        scratch_ = std::make_unique<testsupport::ScratchFolder>("dtdtree_out_");
        dir = scratch_->path();
    }
    void TearDown() override { scratch_.reset(); }
    CVovidString Path(const char* name) { return localPathText((dir / name).string()); }
    std::filesystem::path dir;
    std::unique_ptr<testsupport::ScratchFolder> scratch_;
};

TEST_F(DtdOutput, FileReadsBackAsTheSameTree) {
    CDtdTree tree = Load(
        u"<?xml encoding='ISO-8859-1'?><!ELEMENT a (#PCDATA)><!-- caf\u00e9 -->"
        u"<!ATTLIST a b CDATA 'x'>");
    CWynDtdTextWriter writer;
    writer.SaveDtdFile(tree->getLastSubset(), Path("a.dtd"));
    std::string bytes = ReadFile(dir / "a.dtd");
    // Latin-1 bytes and CR LF line ends.
    EXPECT_EQ(bytes.rfind("<?xml encoding=\"ISO-8859-1\"?>\r\n<!ELEMENT a", 0), 0u);
    EXPECT_NE(bytes.find("caf\xe9"), std::string::npos);
    CDtdTree again = CWynDtdManager::createDtdTree(Path("a.dtd"));
    EXPECT_EQ(N(DtdTreeText(again.get())), N(DtdTreeText(tree.get())));
    // Layout: optional blanks and LF line ends.
    writer.SetSaveLayout(1, 0);
    EXPECT_EQ(N(U(writer.GetDtdText(tree->getDeclElement(u"a")))), "<!ELEMENT a ( #PCDATA ) >");
    writer.SaveDtdFile(tree->getLastSubset(), Path("b.dtd"));
    EXPECT_EQ(ReadFile(dir / "b.dtd").find('\r'), std::string::npos);
    EXPECT_TRUE(U(writer.GetDtdText(tree->getDeclElement(u"a")->getFirstChildNode())).empty());
    // A target given as a system id; the text with a sink of its own.
    std::string c = (dir / "c.dtd").string();
    CXmlSystemId target = CXmlSystemIdFileFactory::CreateXmlSystemIdFile(
        S(u""), S(u"file://" + Wide(c)), CXmlSystemId(), CXmlSystemId::XML_EXTERNAL_DTD_SUBSET,
        S(u""), S(u""), S(u""));
    CAdminObject<CWynDtdTextWriter> counted(new CWynDtdTextWriter());
    counted->SetSaveLayout(1, 0);
    counted->SaveDtdFile(tree, tree->getLastSubset(), target);
    EXPECT_EQ(ReadFile(dir / "c.dtd"), ReadFile(dir / "b.dtd"));
    EXPECT_EQ(N(U(writer.GetDtdText(tree, tree->getDeclElement(u"a"), nullptr))),
              "<!ELEMENT a ( #PCDATA ) >");
}

TEST_F(DtdOutput, AFailedOutputLeavesTheTarget) {
    std::ofstream(dir / "keep.dtd") << "old";
    struct Case {
        const char* what;
        const char16_t* dtd;
        bool abort;
        int code;
    } cases[] = {
        {"unencodable character", u"<?xml encoding='ISO-8859-1'?><!-- \u65e5 --><!ELEMENT a EMPTY>",
         false, 0x1143},
        {"aborted", u"<!ELEMENT a EMPTY>", true, 0x1101},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CDtdTree tree = Load(c.dtd);
        CWynDtdTextWriter writer;
        if (c.abort) writer.Abort();
        EXPECT_EQ(CodeOf([&] { writer.SaveDtdFile(tree->getLastSubset(), Path("keep.dtd")); }),
                  c.code);
        EXPECT_EQ(ReadFile(dir / "keep.dtd"), "old");
    }
    CDtdTree tree = Load(u"<!ELEMENT a EMPTY>");
    CWynDtdTextWriter writer;
    EXPECT_EQ(CodeOf([&] { writer.SaveDtdFile(tree->getLastSubset(), S(u"mailto:x@y")); }), 0x114D);
    // Every subset with a system id is written there; the leading subset never.
    tree->getLastSubset()->setSystemId(U(Path("all.dtd")));
    CAdminObject<CWynDtdTextWriter> counted(new CWynDtdTextWriter());
    counted->SaveDtdFiles(tree);
    EXPECT_EQ(ReadFile(dir / "all.dtd"), "<!ELEMENT a EMPTY>\r\n");
}

// A file is written in the encoding its text declaration names (UTF-16 in the byte order it
// was read in), else in the encoding its text was read in, and reads back as the same tree.
TEST_F(DtdOutput, EncodingOfAFile) {
    struct Case {
        const char* what;
        const char16_t* declared;  // encoding name of the text declaration
        int readIn;                // encoding type the subset was read in
        CXmlEncoding::EnumXmlEncodingType type;
        std::string lead;  // the file's first bytes
    } cases[] = {
        {"no declaration", u"", 1, CXmlEncoding::XML_ENC_UTF8, "<!ELEMENT"},
        {"read as UTF-16LE", u"", 3, CXmlEncoding::XML_ENC_UTF16LE, "\xFF\xFE<\0!\0"},
        {"read as UTF-16BE", u"", 2, CXmlEncoding::XML_ENC_UTF16BE, "\xFE\xFF\0<\0!"},
        {"UTF-16 read little-endian", u"UTF-16", 3, CXmlEncoding::XML_ENC_UTF16LE,
         "\xFF\xFE<\0?\0"},
        {"UTF-16 read big-endian", u"UTF-16", 2, CXmlEncoding::XML_ENC_UTF16BE, "\xFE\xFF\0<\0?"},
        {"the name wins", u"ISO-8859-1", 3, CXmlEncoding::XML_ENC_ISO8859_1, "<?xml encoding="},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CDtdTree tree = Load(u"<!ELEMENT a EMPTY><!-- caf\u00e9 -->");
        CDtdNode subset = tree->getLastSubset();
        subset->setNotation(c.declared);
        static_cast<CWynDtdTreeSubset&>(*subset).setEncodingType(c.readIn);
        EXPECT_EQ(CWynDtdTextWriter::getSubsetEncodingType(subset), c.type);
        CWynDtdTextWriter writer;
        writer.SaveDtdFile(subset, Path("e.dtd"));
        std::string bytes = ReadFile(dir / "e.dtd");
        EXPECT_EQ(bytes.substr(0, c.lead.size()), c.lead);
        CDtdTree again = CWynDtdManager::createDtdTree(Path("e.dtd"));
        EXPECT_EQ(DtdTreeText(again->getLastSubset()), DtdTreeText(subset));
    }
    EXPECT_EQ(CodeOf([] { CWynDtdTextWriter::getSubsetEncodingType(CDtdNode()); }), 0x1103);
    CDtdTree tree = Load(u"<!ELEMENT a EMPTY>");
    EXPECT_EQ(CodeOf([&] { CWynDtdTextWriter::getSubsetEncodingType(tree->getDeclElement(u"a")); }),
              0x1104);
}

// Every line end of a file is the layout's, also the line feeds inside a comment and a
// processing instruction; text keeps line feeds unless the layout says otherwise.
TEST_F(DtdOutput, LineEndsOfAFile) {
    struct Case {
        const char* what;
        int endOfLine;  // -1: no layout set
        std::string end;
    } cases[] = {{"default", -1, "\r\n"}, {"LF", 0, "\n"}, {"CR", 1, "\r"}, {"CR LF", 2, "\r\n"}};
    CDtdTree tree = Load(u"<!-- a\nb --><?p x\ny?><!ELEMENT a EMPTY>");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CWynDtdTextWriter writer;
        if (c.endOfLine >= 0) writer.SetSaveLayout(0, c.endOfLine);
        writer.SaveDtdFile(tree->getLastSubset(), Path("l.dtd"));
        const std::string& e = c.end;
        EXPECT_EQ(ReadFile(dir / "l.dtd"),
                  "<!-- a" + e + "b -->" + e + "<?p x" + e + "y?>" + e + "<!ELEMENT a EMPTY>" + e);
        // Text ends its declarations with the layout's line end (a line feed without one)
        // and keeps a comment's text as it stands.
        const std::string t = c.endOfLine < 0 ? "\n" : e;
        EXPECT_EQ(N(U(writer.GetDtdText(tree->getLastSubset()))),
                  "<!-- a\nb -->" + t + "<?p x\ny?>" + t + "<!ELEMENT a EMPTY>" + t);
    }
}

// The text of a node: a subset with an encoding name starts with its text declaration, a
// node that is neither a declaration nor a container gives nothing; optional white space
// 0 and 1 take blanks out and put them in, any other value leaves them as they were.
TEST(DtdOutputText, TextOfANode) {
    CDtdTree tree =
        Load(u"<?xml encoding='UTF-8'?><!ELEMENT a (b|c)*><!ATTLIST a x CDATA #IMPLIED>");
    CDtdNode subset = tree->getLastSubset();
    struct Case {
        const char* what;
        std::vector<unsigned> spaces;  // SetOptionalWhiteSpace calls in order
        CDtdNode node;
        std::string text;
    } cases[] = {
        {"subset",
         {},
         subset,
         "<?xml encoding=\"UTF-8\"?>\n<!ELEMENT a (b|c)*>\n<!ATTLIST a\n    x CDATA #IMPLIED\n>\n"},
        {"optional blanks", {1}, tree->getDeclElement(u"a"), "<!ELEMENT a ( b |c )* >"},
        {"other value keeps them", {1, 7}, tree->getDeclElement(u"a"), "<!ELEMENT a ( b |c )* >"},
        {"taken out again", {1, 0}, tree->getDeclElement(u"a"), "<!ELEMENT a (b|c)*>"},
        {"attribute definition", {}, tree->getAttributeDef(u"a", u"x"), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CWynDtdTextWriter writer;
        for (unsigned mode : c.spaces) writer.SetOptionalWhiteSpace(mode);
        EXPECT_EQ(N(U(writer.GetDtdText(tree, c.node))), c.text);
        EXPECT_EQ(writer.getSink(), nullptr);
    }
}

// Targets: the scheme in any case; anything but file:, http: and ftp: with a name after it
// is refused, and the target is left as it was.
TEST_F(DtdOutput, TargetsOfAFile) {
    std::ofstream(dir / "t.dtd") << "old";
    std::string path = (dir / "t.dtd").string();
    struct Case {
        std::string target;
        int code;
        std::string left;  // what t.dtd holds afterwards
    } cases[] = {
        {"mailto:x@y", 0x114D, "old"},
        {"ftp:", 0x114D, "old"},
        {"FILE://" + path, 0, "<!ELEMENT a EMPTY>\r\n"},
    };
    CDtdTree tree = Load(u"<!ELEMENT a EMPTY>");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        CWynDtdTextWriter writer;
        EXPECT_EQ(CodeOf([&] { writer.SaveDtdFile(tree->getLastSubset(), S(Wide(c.target))); }),
                  c.code);
        EXPECT_EQ(ReadFile(dir / "t.dtd"), c.left);
    }
}

// ---------------------------------------------------------------- registry and checks

// The text of a tree next to the text of the DTD it should now hold.
void ExpectText(const CDtdTree& tree, const U16& dtd) {
    EXPECT_EQ(N(DtdTreeText(tree.get())), N(DtdTreeText(Load(dtd).get())));
}

// appendDecl places the declaration right after its reference node, in the container that
// holds it: after a conditional section or a parameter-entity reference, not inside it. No
// reference places nothing.
TEST(DtdEdit, AppendDeclGoesAfterTheReferenceNode) {
    for (const char16_t* dtd :
         {u"<!ELEMENT a EMPTY><![IGNORE[<!ELEMENT i EMPTY>]]><!ELEMENT z EMPTY>",
          u"<!ELEMENT a EMPTY><!ENTITY % p '<!ELEMENT i EMPTY>'>%p;<!ELEMENT z EMPTY>"}) {
        SCOPED_TRACE(N(dtd));
        CDtdTree tree = Load(dtd);
        CDtdNode subset = tree->getLastSubset();
        CDtdNode ref = subset->child(subset->getChildCount() - 2);
        ASSERT_TRUE(ref->isContainerNode());
        CDtdNode d = Element(tree, u"added");
        ASSERT_TRUE(tree->appendDecl(d, ref));
        EXPECT_EQ(d->getParentNode(), subset);
        EXPECT_EQ(d->getPreviousSiblingNode(), ref);
        EXPECT_TRUE(tree->getDeclElement(u"added"));
        CDtdTree again = Load(DtdTreeText(tree.get()));
        EXPECT_TRUE(again->getDeclElement(u"added"));
    }
    CDtdTree tree = Load(u"<!ELEMENT a EMPTY>");
    CDtdNode d = Element(tree, u"b");
    EXPECT_FALSE(tree->appendDecl(d, CDtdNode()));
    EXPECT_FALSE(d->getParentNode());
}

// Removing a subset removes its declarations and then the subset; one that may not go (a
// notation in use elsewhere) keeps the subset in the tree with what is left in it.
TEST(DtdEdit, RemoveDeclOfASubset) {
    CDtdTree tree(new CWynDtdTree());
    CDtdNode internal = tree->createTreeSubset(DTD_SUBSET_INTERNAL);
    ASSERT_TRUE(tree->addTreeSubset(internal).get());
    ASSERT_TRUE(tree->appendDecl(Element(tree, u"a"), internal));
    ASSERT_TRUE(tree->appendDecl(Element(tree, u"b"), internal));
    EXPECT_EQ(tree->removeDecl(internal), internal);
    EXPECT_FALSE(internal->getParentNode());
    EXPECT_FALSE(tree->getDeclElement(u"a"));
    EXPECT_FALSE(tree->getDeclElement(u"b"));

    // The internal subset declares a notation that an entity of the external one names.
    CDtdTree two(new CWynDtdTree());
    CDtdNode first = two->createTreeSubset(DTD_SUBSET_INTERNAL);
    ASSERT_TRUE(two->addTreeSubset(first).get());
    ASSERT_TRUE(two->appendDecl(two->createNode(DTD_DECL_NOTATION, u"n", 1), first));
    ASSERT_TRUE(two->appendDecl(Element(two, u"c"), first));
    CDtdTree other = Load(u"<!NOTATION n SYSTEM 'n'><!ENTITY u SYSTEM 'u' NDATA n>");
    CDtdNode external = other->getLastSubset();
    external->remove();
    external->removeChildNode(external->getFirstChildNode());
    ASSERT_TRUE(two->addTreeSubset(external).get());
    two->clearException();
    EXPECT_FALSE(two->removeDecl(first).get());
    EXPECT_EQ(first->getParentNode(), CDtdNode(two.get()));
    EXPECT_TRUE(two->getDeclNotation(u"n"));
    EXPECT_FALSE(two->getDeclElement(u"c"));
}

// The declaration checks: a second declaration is told before its content model is looked
// at, an element name stands only in a declaration, group or occurrence, and a declaration
// in no container is neither accepted nor registered.
TEST(DtdChecks, OrderPlacesAndFreeDeclarations) {
    CDtdTree tree = Load(u"<!ELEMENT a EMPTY>", true);
    CDtdNode subset = tree->getLastSubset();
    CDtdNode second = tree->createNode(DTD_DECL_ELEMENT, u"a");
    second->appendChildNode(tree->createNode(DTD_CONTENT, {}, 1));
    second->appendChildNode(tree->createNode(DTD_CONTENT, {}, 2));
    ASSERT_TRUE(subset->appendChildNode(second));
    tree->clearException();
    EXPECT_EQ(tree->checkElementDecl(second), second);
    EXPECT_EQ(tree->getException().WCode(), 0x120B);
    second->remove();

    CDtdNode q = Element(tree, u"q");
    CDtdNode z = tree->createNode(DTD_ELEMENT, u"z");
    q->getFirstChildNode()->appendChildNode(z);
    tree->clearException();
    EXPECT_FALSE(tree->checkElementNode(q, z));
    EXPECT_EQ(tree->getException().WCode(), 0x131D);

    // A mixed group whose #PCDATA is not first is refused at the #PCDATA node; a mixed group
    // with a group in it answers that group.
    auto mixed = [&](const U16& name, bool pcdataFirst, bool nested) {
        CDtdNode e = tree->createNode(DTD_DECL_ELEMENT, name);
        CDtdNode star = tree->createNode(DTD_OCCURS, {}, 2);
        CDtdNode choice = tree->createNode(DTD_ORDER, {}, 1);
        CDtdNode pcdata = tree->createNode(DTD_PCDATA, {});
        CDtdNode member = tree->createNode(DTD_ELEMENT, u"m");
        if (nested) {
            CDtdNode group = tree->createNode(DTD_ORDER, {}, 1);
            group->appendChildNode(member);
            member = group;
        }
        choice->appendChildNode(pcdataFirst ? pcdata : member);
        choice->appendChildNode(pcdataFirst ? member : pcdata);
        star->appendChildNode(choice);
        e->appendChildNode(star);
        subset->appendChildNode(e);
        return std::make_pair(e, pcdata);
    };
    auto [late, latePcdata] = mixed(u"late", false, false);
    tree->clearException();
    EXPECT_EQ(tree->checkElementDecl(late), latePcdata);
    EXPECT_EQ(tree->getException().WCode(), 0x131E);
    EXPECT_FALSE(tree->checkElementNode(late, latePcdata));
    auto [nested, nestedPcdata] = mixed(u"nested", true, true);
    CDtdNode answer = nestedPcdata;
    EXPECT_FALSE(tree->checkElementPCDATA(nested, answer));
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->getNodeType(), DTD_ORDER);
    tree->clearException();
    EXPECT_EQ(tree->checkElementDecl(nested), answer);
    EXPECT_EQ(tree->getException().WCode(), 0x131E);
    late->remove();
    nested->remove();

    CDtdNode free = tree->createNode(DTD_DECL_GENERAL_ENTITY, u"free");
    tree->clearException();
    EXPECT_EQ(tree->checkGeneralEntityDecl(free), free);
    EXPECT_EQ(tree->getException().WCode(), 0x1000);
    EXPECT_FALSE(tree->getDeclGeneralEntity(u"free"));
    CDtdNode loose = Element(tree, u"loose");
    tree->clearException();
    EXPECT_EQ(tree->checkElementDecl(loose), loose);
    EXPECT_EQ(tree->getException().WCode(), 0x1000);
    EXPECT_FALSE(tree->getDeclElement(u"loose"));
    // checkDecl, which the steps serve, neither accepts nor registers them either.
    for (const CDtdNode& d : {free, loose, tree->createNode(DTD_DECL_NOTATION, u"nn", 1)}) {
        SCOPED_TRACE(N(d->name()));
        tree->clearException();
        EXPECT_EQ(tree->checkDecl(d), d);
        EXPECT_EQ(tree->getException().WCode(), 0x1000);
    }
    EXPECT_FALSE(tree->getDeclGeneralEntity(u"free"));
    EXPECT_FALSE(tree->getDeclElement(u"loose"));
    EXPECT_FALSE(tree->getDeclNotation(u"nn"));
}

// Ignored text that is no declaration (legal: XML 1.0 asks only that sections nest in it)
// cannot become declarations: the section stays and the parse's error is recorded.
TEST(DtdEdit, AnIgnoredTextThatDoesNotParseKeepsItsSection) {
    CDtdTree tree = Load(u"<!ELEMENT a EMPTY><![IGNORE[ this is not a declaration ]]>");
    const U16 before = DtdTreeText(tree.get());
    CDtdNode section = tree->getLastSubset()->child(1);
    ASSERT_EQ(section->getNodeType(), DTD_CONDITIONAL_SECTION);
    tree->clearException();
    EXPECT_FALSE(tree->removeConditionalSection(section).get());
    EXPECT_NE(tree->getException().WCode(), 0);
    EXPECT_EQ(section->getParentNode(), tree->getLastSubset());
    EXPECT_EQ(N(DtdTreeText(tree.get())), N(before));
}

TEST(DtdRename, TheElementTypeIsRenamedWhereverItIsUsed) {
    const U16 dtd = u"<!ELEMENT a (b)><!ELEMENT b EMPTY><!ATTLIST b x CDATA #IMPLIED>";
    CDtdTree tree = Load(dtd, true);
    ASSERT_TRUE(tree->treeSetElementName(tree->getDeclElement(u"b"), u"c"));
    ExpectText(tree, u"<!ELEMENT a (c)><!ELEMENT c EMPTY><!ATTLIST c x CDATA #IMPLIED>");
    EXPECT_TRUE(tree->checkAll());
    EXPECT_FALSE(tree->getDeclElement(u"b"));
    ASSERT_EQ(tree->getDeclAttlists(u"c").size(), 1u);
    EXPECT_EQ(CDtdNodeDeclAttlist(tree->getDeclAttlists(u"c")[0])->getDeclElement(),
              tree->getDeclElement(u"c"));

    // Undone by the command that did it.
    CDtdTree again = Load(dtd, true);
    CDtdCommand command = again->createDtdCommandUndoable();
    ASSERT_TRUE(command->renameElement(again, again->getDeclElement(u"b"), u"c"));
    ASSERT_TRUE(command->undo(again, 0));
    ExpectText(again, dtd);

    // A name already declared or used stays another element type's.
    struct Case {
        const char* what;
        const char16_t* to;
    } refused[] = {{"declared", u"a"}, {"used in a content model", u"d"}, {"with a list", u"z"}};
    const U16 busy = u"<!ELEMENT a (b|d)><!ELEMENT b EMPTY><!ATTLIST z y CDATA #IMPLIED>";
    for (const Case& c : refused) {
        SCOPED_TRACE(c.what);
        CDtdTree t = Load(busy, true);
        EXPECT_FALSE(t->treeSetElementName(t->getDeclElement(u"b"), c.to));
        EXPECT_EQ(t->getException().WCode(), 0x1000);
        ExpectText(t, busy);
        EXPECT_TRUE(t->getDeclElement(u"b"));
    }
}

TEST(DtdRemove, ANotationInUseStays) {
    struct Case {
        const char16_t* dtd;
        bool validate;
        bool removed;
    } cases[] = {
        {u"<!NOTATION n SYSTEM 'n'><!ATTLIST a x NOTATION (n) #IMPLIED>", true, false},
        {u"<!NOTATION n SYSTEM 'n'><!ATTLIST a x NOTATION (n) #IMPLIED>", false, false},
        {u"<!NOTATION n SYSTEM 'n'><!ENTITY e SYSTEM 'e' NDATA n>", true, false},
        {u"<!NOTATION n SYSTEM 'n'><!ENTITY e SYSTEM 'e' NDATA n>", false, false},
        {u"<!NOTATION n SYSTEM 'n'><!ATTLIST a x NOTATION (m) #IMPLIED><!NOTATION m SYSTEM 'm'>",
         true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(N(c.dtd) + (c.validate ? " validating" : ""));
        CDtdTree tree = Load(c.dtd, c.validate);
        CDtdNode n = tree->getDeclNotation(u"n");
        ASSERT_TRUE(n);
        EXPECT_EQ(!!tree->checkRemoveDecl(n), !c.removed);
        EXPECT_EQ(!!tree->removeDecl(n), c.removed);
        EXPECT_EQ(!!tree->getDeclNotation(u"n"), !c.removed);
        EXPECT_TRUE(tree->checkUndefined());
    }
}

TEST(DtdRemove, AnElementInUseLeavesItsPlaceholder) {
    CDtdTree tree = Load(u"<!ELEMENT a (b)><!ELEMENT b EMPTY><!ATTLIST b x CDATA #IMPLIED>", true);
    CDtdNode list = tree->getDeclAttlists(u"b")[0];
    ASSERT_TRUE(tree->removeDecl(tree->getDeclElement(u"b")));
    // The placeholder wraps an element of the name with "#PCDATA" content, and the list
    // hangs on it.
    CDtdNodeDeclElement b = tree->getDeclElement(u"b");
    ASSERT_TRUE(b.get());
    ASSERT_TRUE(b->getParentUndefinedNode());
    EXPECT_EQ(b->getParentUndefinedNode()->parent()->code(), DTD_SUBSET_LEADING);
    EXPECT_EQ(N(DtdTreeText(b)), "<!ELEMENT b (#PCDATA)>");
    EXPECT_EQ(CDtdNodeDeclAttlist(list)->getDeclElement(), CDtdNode(b));
    EXPECT_TRUE(b->hasAttributeNodes());
    EXPECT_EQ(b->getNextAttributeNode(), list);
    EXPECT_TRUE(tree->checkUndefined());
    // Declared again, the element takes the name back from the placeholder.
    ASSERT_TRUE(tree->appendDecl(Element(tree, u"b"), tree->getLastSubset()));
    EXPECT_FALSE(tree->getDeclElement(u"b")->getParentUndefinedNode());
    EXPECT_FALSE(tree->getSubset(DTD_SUBSET_LEADING)->hasChildNodes());
    EXPECT_EQ(CDtdNodeDeclAttlist(list)->getDeclElement(), tree->getDeclElement(u"b"));
}

TEST(DtdRemove, AReferencedParameterEntityGivesWayToItsText) {
    CDtdTree tree = Load(
        u"<!ENTITY % p '<!ELEMENT e EMPTY>'>%p;<!ENTITY % m '(e)*'><!ELEMENT f %m;>"
        u"<!ENTITY % q ''>");
    // The references dissolve: the declarations of the text stand in the reference's
    // place, and the written DTD reads back as the tree.
    ASSERT_TRUE(tree->removeDeclParameterEntity(tree->getDeclParameterEntity(u"p")).get());
    EXPECT_FALSE(domtest::Find(tree, DTD_PARAMETER_ENTITY, u"p"));
    EXPECT_EQ(tree->getDeclElement(u"e")->getParentNode(), tree->getLastSubset());
    // A reference inside a declaration leaves its list; the declaration stays as written.
    ASSERT_TRUE(tree->removeDeclParameterEntity(tree->getDeclParameterEntity(u"m")).get());
    EXPECT_FALSE(tree->getDeclElement(u"f")->findPENodeByName(S(u"m")));
    EXPECT_EQ(N(DtdTreeText(tree.get())),
              "<!ELEMENT e EMPTY>\n<!ELEMENT f (e)*>\n<!ENTITY % q  \"\">\n");
    EXPECT_FALSE(tree->getSubset(DTD_SUBSET_LEADING)->hasChildNodes());
    // One that nothing refers to goes without a trace.
    ASSERT_TRUE(tree->removeDeclParameterEntity(tree->getDeclParameterEntity(u"q")).get());
    EXPECT_EQ(N(DtdTreeText(tree.get())), "<!ELEMENT e EMPTY>\n<!ELEMENT f (e)*>\n");
}

TEST(DtdOrder, NumbersStopAtDeclarations) {
    CDtdTree tree = Load(
        u"<!ENTITY % p '<!ELEMENT e EMPTY>'>%p;<!ELEMENT f EMPTY>"
        u"<!ATTLIST f x CDATA 'p&#32;q'>");
    CDtdNode subset = tree->getLastSubset();
    CDtdNode ref = domtest::Find(tree, DTD_PARAMETER_ENTITY, u"p");
    ASSERT_TRUE(ref);
    // The subset, the entity, the reference, the reference's text, e, f and the list;
    // nothing inside a declaration (the default's pieces) has a number.
    std::vector<CDtdNode> order = {subset,
                                   tree->getDeclParameterEntity(u"p"),
                                   ref,
                                   ref->getFirstChildNode(),
                                   tree->getDeclElement(u"e"),
                                   tree->getDeclElement(u"f"),
                                   tree->getDeclAttlists(u"f")[0]};
    for (size_t i = 0; i < order.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(tree->getOrderDeclNo(order[i]), static_cast<int>(i));
        EXPECT_EQ(tree->DTDgetOrderDeclNo(order[i]), static_cast<int>(i));
        EXPECT_EQ(CDtdNode(tree->orderDeclNo(static_cast<int>(i))), order[i]);
        EXPECT_EQ(tree->getDeclByOrderNo(static_cast<int>(i)), order[i]);
    }
    EXPECT_EQ(tree->numberDecls(), static_cast<int>(order.size()));
    EXPECT_FALSE(tree->orderDeclNo(static_cast<int>(order.size())));
    EXPECT_EQ(tree->getOrderDeclNo(domtest::Find(tree, DTD_ATTRIBUTE_DEFAULT)), -1);
    EXPECT_EQ(tree->getOrderDeclNo(domtest::Find(tree, DTD_TEXT, u"p")), -1);
}

// Attribute-list declarations of a validating load: the defaults against their types and
// the entities they name.
TEST(DtdAttlistChecks, DefaultsFitTheirType) {
    struct Case {
        const char16_t* dtd;
        int code;  // of the validating load; 0 when it loads
    } cases[] = {
        {u"<!ATTLIST a x (p|q) 'r'>", 0x122A},
        {u"<!ATTLIST a x (p|q) ' q '>", 0},
        {u"<!NOTATION n SYSTEM 'n'><!ATTLIST a x NOTATION (n) 'm'>", 0x122A},
        {u"<!ATTLIST a x NMTOKEN 'a b'>", 0x1228},
        {u"<!ATTLIST a x NMTOKENS ' a  b '>", 0},
        {u"<!ATTLIST a x NMTOKENS '&#32;'>", 0x1229},
        {u"<!ATTLIST a x IDREF '1x'>", 0x1224},
        {u"<!ATTLIST a x IDREFS 'a 1x'>", 0x1225},
        {u"<!ATTLIST a x ENTITY '1e'>", 0x1226},
        {u"<!ENTITY e 't'><!ATTLIST a x ENTITY 'e'>", 0x1227},
        {u"<!ENTITY e 't'><!ATTLIST a x ENTITIES 'e'>", 0x1227},
        {u"<!ATTLIST a x ENTITY 'pic'><!NOTATION g SYSTEM 'g'><!ENTITY pic SYSTEM 'p' NDATA g>", 0},
        {u"<!ATTLIST a x ENTITIES ' pic  q '><!NOTATION g SYSTEM 'g'>"
         u"<!ENTITY pic SYSTEM 'p' NDATA g><!ENTITY q SYSTEM 'q' NDATA g>",
         0},
        {u"<!ATTLIST a x ENTITY 'pic'><!ENTITY pic 't'>", 0x122B},
        {u"<!ATTLIST a x ENTITIES 'pic q'><!ENTITY pic 't'>", 0x122C},
        {u"<!ATTLIST a x ENTITY 'pic'>", 0x122B},
        {u"<!ATTLIST a x ID 'i'>", 0x1212},
        {u"<!NOTATION n SYSTEM 'n'><!ATTLIST a x NOTATION (n) #IMPLIED y NOTATION (n) #IMPLIED>",
         0x1221},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(N(c.dtd));
        EXPECT_EQ(LoadError(c.dtd, true), c.code);
    }
    // Without validation only the rules of well-formedness and of the tree's shape hold.
    EXPECT_EQ(LoadError(cases[0].dtd, false), 0);
    EXPECT_EQ(LoadError(cases[13].dtd, false), 0);
    EXPECT_EQ(LoadError(cases[17].dtd, false), 0x1221);
}

// A list the tree holds already is checked again against the lists before it, and keeps
// its one place among the element's lists whatever the answer.
TEST(DtdAttlistChecks, AListCheckedAgain) {
    struct Case {
        const char16_t* dtd;
        int list;           // which list of e is checked again
        int code;           // 0: accepted
        bool firstInForce;  // whether the list's first definition is in force
    } cases[] = {
        {u"<!ELEMENT e EMPTY><!ATTLIST e x ID #IMPLIED y ID #IMPLIED>", 0, 0x1211, true},
        {u"<!ELEMENT e EMPTY><!ATTLIST e x ID #IMPLIED><!ATTLIST e y ID #IMPLIED>", 1, 0x1211,
         true},
        {u"<!ELEMENT e EMPTY><!ATTLIST e x ID #IMPLIED><!ATTLIST e y ID #IMPLIED>", 0, 0, true},
        {u"<!ELEMENT e EMPTY><!ATTLIST e x CDATA #IMPLIED><!ATTLIST e x ID #IMPLIED y ID "
         u"#IMPLIED>",
         1, 0, false},
        {u"<!ELEMENT e EMPTY><!ATTLIST e x CDATA 'v' i ID #IMPLIED>", 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(N(c.dtd) + " list " + std::to_string(c.list));
        CDtdTree tree = Load(c.dtd);  // read without validating
        tree->setModeNotValid(false);
        const std::vector<CDtdNode> lists = tree->getDeclAttlists(u"e");
        CDtdNode list = lists.at(c.list);
        for (bool edit : {false, true}) {
            tree->clearException();
            CDtdNode refused = edit ? tree->editCheckDecl(list) : tree->checkDecl(list);
            EXPECT_EQ(refused, c.code ? list : CDtdNode());
            EXPECT_EQ(tree->getException().IsError() ? tree->getException().WCode() : 0, c.code);
            EXPECT_EQ(tree->getDeclAttlists(u"e"), lists);
            EXPECT_EQ(
                static_cast<CWynDtdNodeAttribute*>(list->getFirstChildNode().get())->isInForce(),
                c.firstInForce);
        }
    }
}

// A definition built by an edit, checked in edit mode.
TEST(DtdAttlistChecks, EditedDefinitions) {
    CDtdTree tree = Load(u"<!ENTITY early 'v'>");
    CDtdNode subset = tree->getLastSubset();
    auto attribute = [&](const U16& name, CDtdNode type, int kind, const U16& value) {
        CDtdNode list = tree->createNodeDeclAttlist(S(u"a"));
        CDtdNode d = kind ? CDtdNode(tree->createNodeAttributeDefault(kind, S(value))) : CDtdNode();
        list->appendChildNode(tree->createNodeAttribute(S(name), type, d));
        return list;
    };
    auto cdata = [&] { return CDtdNode(tree->createNodeAttributeType(1)); };
    auto values = [&](const U16& v) {
        CDtdNode g = tree->createNodeOrder(1);
        g->appendChildNode(tree->createNodeAttributeType(0, S(v)));
        return g;
    };
    struct Case {
        const char* what;
        std::function<CDtdNode()> list;
        bool validating;
        int code;
        bool undeclaredReference;
    } cases[] = {
        {"no default", [&] { return attribute(u"x", cdata(), 0, u""); }, true, 0x1320, false},
        {"no type", [&] { return attribute(u"x", {}, 2, u""); }, false, 0x1320, false},
        {"attribute name", [&] { return attribute(u"1x", cdata(), 2, u""); }, false, 0x1320, false},
        {"value not a token", [&] { return attribute(u"x", values(u"a b"), 2, u""); }, false,
         0x1322, false},
        {"default not a value", [&] { return attribute(u"x", cdata(), 4, u"a<b"); }, true, 0x121D,
         false},
        {"entity declared before", [&] { return attribute(u"x", cdata(), 4, u"&early;"); }, true, 0,
         false},
        {"entity not declared", [&] { return attribute(u"x", cdata(), 4, u"&late;"); }, true,
         0x121F, true},
        {"entity not declared, not validating",
         [&] { return attribute(u"x", cdata(), 4, u"&late;"); }, false, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tree->setModeNotValid(!c.validating);
        tree->clearException();
        tree->setNotDecledEntityReference(false);
        CDtdNode list = c.list();
        subset->appendChildNode(list);
        CDtdNode refused = tree->editCheckDecl(list);
        EXPECT_EQ(refused ? tree->getException().WCode() : 0, c.code);
        EXPECT_EQ(tree->hasNotDecledEntityReference(), c.undeclaredReference);
        list->remove();
        tree->checkAll();
    }
    // In a stand-alone document an undeclared entity is a well-formedness error.
    tree->setModeNotValid(true);
    tree->setModeStandAloneYes(true);
    tree->clearException();
    CDtdNode list = attribute(u"x", cdata(), 4, u"&late;");
    subset->appendChildNode(list);
    EXPECT_TRUE(tree->editCheckDecl(list));
    EXPECT_EQ(tree->getException().WCode(), 0x1307);
}

TEST(DtdAttlistChecks, AListOfAnUndeclaredElementGetsItsPlaceholder) {
    CDtdTree tree = Load(u"<!ATTLIST z x CDATA #IMPLIED><!ATTLIST z y CDATA #IMPLIED>", true);
    CDtdNode leading = tree->getSubset(DTD_SUBSET_LEADING);
    ASSERT_EQ(leading->getChildCount(), 1);
    CDtdNode z = tree->getDeclElement(u"z");
    ASSERT_TRUE(z);
    EXPECT_EQ(z->getParentNode(), leading->getFirstChildNode());
    EXPECT_EQ(N(DtdTreeText(z)), "<!ELEMENT z (#PCDATA)>");
    EXPECT_TRUE(tree->checkUndefined());
    // The undefined notation of a NOTATION type is reported as such.
    CDtdTree notation = Load(u"<!ATTLIST z x NOTATION (n) #IMPLIED>");
    notation->setModeNotValid(false);
    notation->checkAll();
    EXPECT_FALSE(notation->checkUndefined());
    EXPECT_EQ(notation->getException().WCode(), 0x1218);
}

// Default values as normalisation makes them, by the attribute's type.
TEST(DtdDefaults, ValuesNormalisedByType) {
    struct Piece {
        const char16_t* text;
        bool charRef;
    };
    struct Case {
        int type;
        std::vector<Piece> pieces;
        const char16_t* value;   // getDefaultValue
        const char* normalised;  // the pieces after normalisation by type
        const char16_t* after;   // getDefaultValue then
    } cases[] = {
        // A CR LF pair is two white-space characters of the value, one of the normalised
        // text.
        {1, {{u"a", false}, {u"\t", true}, {u"b\r\n", false}}, u"a\tb  ", "[a]#[\t][b ]", u"a\tb "},
        {8, {{u" p  ", false}, {u"  q ", false}}, u"p q", "[p][ q]", u"p q"},
        {7, {{u" x ", false}, {u" y", false}}, u"x y", "[x][ y]", u"x y"},
        {8, {{u"x", false}, {u"\t", true}, {u"y", false}}, u"x\ty", "[x]#[\t][y]", u"x\ty"},
        {8, {{u"x ", false}, {u" ", true}, {u" y", false}}, u"x y", "[x]#[][ y]", u"x y"},
    };
    CDtdTree tree = Load(u"");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        CDtdNodeAttribute a =
            tree->createNodeAttribute(S(u"a"), tree->createNodeAttributeType(c.type),
                                      tree->createNodeAttributeDefault(4, S(u"")));
        for (const Piece& p : c.pieces) a->getDefault()->appendText(p.text, p.charRef);
        EXPECT_EQ(U(a->getDefaultValue()), c.value);
        tree->normalizeAttributeDefaultValue(a);
        EXPECT_EQ(Pieces(a), c.normalised);
        EXPECT_EQ(U(a->getDefaultValue()), c.after);
    }
    // While a reference to an undeclared entity was met, defaults stay as written.
    CDtdNodeAttribute a = tree->createNodeAttribute(S(u"a"), tree->createNodeAttributeType(7),
                                                    tree->createNodeAttributeDefault(4, S(u" v ")));
    tree->setNotDecledEntityReference(true);
    tree->normalizeAttributeDefaultValue(a);
    EXPECT_EQ(Pieces(a), "[ v ]");
}

// ---------------------------------------------------------------- tree operations

TEST(DtdTreeOps, FactoriesMakeTheirKindAndJoinTheGroup) {
    CDtdTree tree(new CWynDtdTree());
    struct Case {
        const char* what;
        CDtdNode node;
        short kind;
        const char16_t* name;
        int code;
    } cases[] = {
        {"element", tree->createNodeDeclElement(S(u"e")), DTD_DECL_ELEMENT, u"e", 0},
        {"attlist", tree->createNodeDeclAttlist(S(u"e")), DTD_DECL_ATTLIST, u"e", 0},
        {"choice", tree->createNodeOrder(1), DTD_ORDER, u"|", 1},
        {"sequence", tree->createNodeOrder(2), DTD_ORDER, u",", 2},
        {"#PCDATA", tree->createNodePCDATA(), DTD_PCDATA, u"#PCDATA", 0},
        {"notation type", tree->createNodeAttributeType(9, S(u"n")), DTD_ATTRIBUTE_TYPE, u"n", 9},
        {"fixed", tree->createNodeAttributeDefault(3, S(u"v")), DTD_ATTRIBUTE_DEFAULT, u"#FIXED",
         3},
        {"include", tree->createNodeConditionalSection(2), DTD_CONDITIONAL_SECTION, u"INCLUDE", 2},
        {"reference", tree->createNodeParameterEntity(S(u"p")), DTD_PARAMETER_ENTITY, u"p", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(c.node);
        EXPECT_EQ(c.node->getNodeType(), c.kind);
        EXPECT_EQ(N(c.node->name()), N(c.name));
        EXPECT_EQ(c.node->code(), c.code);
        EXPECT_FALSE(c.node->isPEName());
    }
    CDtdNodeDeclNotation n = tree->createNodeDeclNotation(S(u"n"), 1, S(u"a b"), S(u"p"));
    EXPECT_EQ(N(n->systemId()), "a%20b");
    EXPECT_EQ(N(n->publicId()), "p");
    CDtdNodeDeclGeneralEntity u =
        tree->createNodeDeclGeneralEntity(S(u"u"), S(u"s"), S(u""), S(u"n"));
    EXPECT_EQ(u->getEntityType(), CXmlSystemId::XML_UNPARSED_ENTITY);

    // Made while a reference's text is read, a node and its children belong to its group.
    CDtdNode ref = tree->createNodeParameterEntity(S(u"p"));
    tree->setParameterEntityNow(ref.get());
    CDtdNode d = tree->createNodeAttributeDefault(4, S(u"v"));
    tree->setParameterEntityNow(nullptr);
    EXPECT_EQ(d->searchPENode(), ref.get());
    EXPECT_EQ(d->getFirstChildNode()->searchPENode(), ref.get());
    EXPECT_TRUE(CDtdNodeAttributeDefault(d)->hasPEText());
    EXPECT_FALSE(
        CDtdNodeAttributeDefault(tree->createNodeAttributeDefault(4, S(u"v")))->hasPEText());

    CDtdNodeUndefined undefined = tree->createNodeUndefined(tree->createNodeDeclElement(S(u"x")));
    EXPECT_EQ(undefined->getDeclKind(), DTD_DECL_ELEMENT);
    EXPECT_EQ(N(undefined->getDecl()->name()), "x");
}

TEST(DtdTreeOps, OneExternalSubsetAfterTheInternalOne) {
    CDtdTree tree(new CWynDtdTree());
    EXPECT_FALSE(tree->hasExternalDecl());
    for (int k = 1; k <= 4; ++k) EXPECT_FALSE(tree->getTreeSubset(k)) << k;
    CDtdNode internal = tree->createTreeSubset(DTD_SUBSET_INTERNAL);
    EXPECT_EQ(CDtdNode(tree->addTreeSubset(internal)), internal);
    EXPECT_EQ(CDtdNode(tree->getInternalSubset()), internal);

    CDtdTree other = Load(u"<!ELEMENT a EMPTY><!ENTITY e 'v'>");
    CDtdNode external = other->getLastSubset();
    external->remove();
    CDtdTreeSubset added = tree->addTreeSubset(external);
    ASSERT_TRUE(added.get());
    EXPECT_NE(CDtdNode(added), external);
    EXPECT_FALSE(external->hasChildNodes());
    EXPECT_EQ(N(DtdTreeText(CDtdNode(added))), "<!ELEMENT a EMPTY>\n<!ENTITY e \"v\">\n");
    EXPECT_TRUE(tree->getDeclElement(u"a"));
    EXPECT_TRUE(tree->hasExternalDecl());
    EXPECT_EQ(CDtdNode(tree->getExternalSubset()), CDtdNode(added));
    EXPECT_FALSE(tree->addTreeSubset(tree->createTreeSubset(DTD_SUBSET_EXTERNAL)).get());
    // After a subset that is no internal one nothing is added.
    CDtdTree plain = Load(u"");
    EXPECT_FALSE(plain->addTreeSubset(plain->createTreeSubset(DTD_SUBSET_INTERNAL)).get());
}

// A declaration the tree refuses while a subset is added is not lost: the ones moved before
// it stay in the added copy, it and the rest stay in the given subset.
TEST(DtdTreeOps, ARefusedDeclarationStaysInTheGivenSubset) {
    CDtdTree tree(new CWynDtdTree());
    tree->setModeNotValid(false);
    CDtdNode internal = tree->createTreeSubset(DTD_SUBSET_INTERNAL);
    ASSERT_TRUE(tree->addTreeSubset(internal).get());
    ASSERT_TRUE(tree->appendDecl(Element(tree, u"a"), internal));
    CDtdTree other = Load(u"<!ELEMENT b EMPTY><!ELEMENT a EMPTY><!ELEMENT c EMPTY>");
    CDtdNode external = other->getLastSubset();
    external->remove();
    CDtdNode duplicate = external->child(1);
    tree->clearException();
    EXPECT_FALSE(tree->addTreeSubset(external).get());
    EXPECT_EQ(tree->getException().WCode(), 0x120B);
    CDtdNode copy = tree->getLastSubset();
    ASSERT_NE(copy, internal);
    EXPECT_EQ(N(DtdTreeText(copy)), "<!ELEMENT b EMPTY>\n");
    EXPECT_EQ(duplicate->getParentNode(), external);
    EXPECT_EQ(N(DtdTreeText(external)), "<!ELEMENT a EMPTY>\n<!ELEMENT c EMPTY>\n");
}

TEST(DtdTreeOps, WalksOverDeclarations) {
    CDtdTree tree = Load(
        u"<!ELEMENT a (u)><!ENTITY % p '<!ELEMENT e EMPTY>'>%p;"
        u"<![INCLUDE[<!NOTATION n SYSTEM 'n'>]]><!ENTITY g 'v'>");
    CDtdNode a = tree->getDeclElement(u"a"), p = tree->getDeclParameterEntity(u"p"),
             e = tree->getDeclElement(u"e"), n = tree->getDeclNotation(u"n"),
             g = tree->getDeclGeneralEntity(u"g");
    CDtdNode u = tree->getSubset(DTD_SUBSET_LEADING)->getFirstChildNode();
    EXPECT_EQ(CDtdNode(tree->searchDecl(DTD_DECL_ELEMENT, S(u"e"))), e);
    EXPECT_EQ(CDtdNode(tree->searchDecl(DTD_UNDEFINED, S(u"u"))), u);
    EXPECT_FALSE(tree->searchDecl(DTD_DECL_ELEMENT, S(u"zz")).get());
    EXPECT_EQ(CDtdNode(tree->getFirstDecl()), u);
    EXPECT_EQ(CDtdNode(tree->getNextDecl(a)), p);
    EXPECT_EQ(CDtdNode(tree->getLastDecl()), tree->getLastSubset());
    std::vector<CDtdNode> order;
    for (CDtdNode d = a; d; d = tree->getNextIncludeDecl(d)) order.push_back(d);
    EXPECT_EQ(order, (std::vector<CDtdNode>{a, p, e, n, g}));
    EXPECT_EQ(CDtdNode(tree->getFirstElementDecl()), a);
    EXPECT_EQ(CDtdNode(tree->getFirstParameterDecl()), p);
    EXPECT_EQ(CDtdNode(tree->getFirstGeneralDecl()), g);
    EXPECT_EQ(CDtdNode(tree->getFirstNotationDecl()), n);
    // The walks that take containers as they are.
    CDtdNode ref = domtest::Find(tree, DTD_PARAMETER_ENTITY, u"p");
    EXPECT_EQ(p->DTDgetNextIncludeDecl(), ref.get());
    EXPECT_EQ(p->DTDgetFirstIncludeDecl(), p.get());
    EXPECT_EQ(g->DTDgetLastIncludeDecl(), g.get());
    EXPECT_EQ(CDtdNode(e->nextIncludeDeclHandle()), n);
    // The reference between declarations is on its subset's container ring.
    CDtdNodeContainer subset = tree->getLastSubset();
    EXPECT_EQ(CDtdNode(subset->getLinkedParameterEntity()), ref);
    EXPECT_EQ(CDtdNode(CDtdNodeContainer(ref)->getNextContainer()), CDtdNode(subset));
}

TEST(DtdTreeOps, ExceptionsAndRegistry) {
    CDtdTree tree =
        Load(u"<!ELEMENT a (b)><!ENTITY % p ''><!NOTATION n SYSTEM 'n'><!ENTITY g 'v'>");
    EXPECT_FALSE(tree->isError());
    EXPECT_EQ(tree->getFirstException(), nullptr);
    EXPECT_EQ(tree->getLastException(), nullptr) << "no exception held: the caller can tell";
    EXPECT_TRUE(tree->setException(0x1000));
    EXPECT_EQ(tree->getLastException()->WCode(), 0x1000);
    EXPECT_FALSE(tree->setException(0x1001));
    EXPECT_TRUE(tree->isError());
    EXPECT_EQ(tree->getFirstException()->WCode(), 0x1000);
    EXPECT_EQ(tree->getLastException()->WCode(), 0x1001);
    tree->clearException();
    EXPECT_EQ(tree->getFirstException(), nullptr);
    EXPECT_EQ(tree->getLastException(), nullptr);

    CDtdNode ref = tree->createNodeParameterEntity(S(u"p"));
    EXPECT_TRUE(tree->registerNodeParameterEntity(ref));
    EXPECT_FALSE(tree->registerNodeParameterEntity(tree->createNodeParameterEntity(S(u"q"))));
    EXPECT_EQ(N(tree->getFirstElement(S(u"b"))->name()), "b");
    EXPECT_FALSE(tree->getFirstElement(S(u"a")).get());
    tree->unregisterDeclElement(tree->getDeclElement(u"a"));
    tree->unregisterDeclNotation(tree->getDeclNotation(u"n"));
    tree->unregisterDeclGeneralEntity(tree->getDeclGeneralEntity(u"g"));
    EXPECT_FALSE(tree->getDeclElement(u"a") || tree->getDeclNotation(u"n") ||
                 tree->getDeclGeneralEntity(u"g"));
    EXPECT_TRUE(tree->checkAll());
    EXPECT_TRUE(tree->getDeclElement(u"a") && tree->getDeclNotation(u"n"));
    tree->clearHashTables();
    EXPECT_FALSE(tree->getDeclElement(u"a") || tree->getDeclParameterEntity(u"p"));

    CDtdNode first = tree->getDeclElement(u"a");
    tree->checkAll();
    CDtdDeclIterator decls = tree->createDeclIterator();
    EXPECT_EQ(decls.next(), tree->getDeclElement(u"a"));
    CDtdSubsetIterator subsets = tree->createSubsetIterator();
    EXPECT_EQ(subsets.next(), tree->getLastSubset());
    CDtdSameDeclIterator same = tree->createSameDeclIterator(tree->getDeclElement(u"b"));
    EXPECT_EQ(same.next(), tree->getDeclElement(u"b"));
    EXPECT_EQ(tree->createDtdCommandUndoable()->getUndoMode(), 2);
}

TEST(DtdTreeOps, PerSubsetNumbering) {
    CDtdTree tree = Load(u"<!ELEMENT a EMPTY><!ELEMENT b EMPTY><!ELEMENT c EMPTY>");
    CDtdNode a = tree->getDeclElement(u"a"), b = tree->getDeclElement(u"b");
    tree->numberDecls();
    EXPECT_EQ(tree->clearDeclNo(b), 2);
    EXPECT_EQ(b->getOrderNo(), 0);
    EXPECT_NE(a->getOrderNo(), 0);
    EXPECT_EQ(tree->clearDeclNo(tree->createNodeDeclElement(S(u"x"))), -1);
    tree->clearDeclNo(a);
    // With no subset counted, numbering starts again from the first declaration.
    EXPECT_EQ(CDtdNode(tree->getOrderDecl(1)), b);
    EXPECT_EQ(CDtdNode(tree->clearDeclNo(2)), b);

    // Counted subsets are passed by their count; the first one without numbers follows.
    CDtdTree t(new CWynDtdTree());
    CDtdTreeSubset first = t->createTreeSubset(DTD_SUBSET_EXTERNAL);
    CDtdTreeSubset second = t->createTreeSubset(DTD_SUBSET_EXTERNAL);
    t->appendChildNode(first);
    t->appendChildNode(second);
    std::vector<CDtdNode> d;
    for (const char16_t* name : {u"p", u"q", u"r", u"s"}) {
        d.push_back(Element(t, name));
        (d.size() < 4 ? first : second)->appendChildNode(d.back());
    }
    EXPECT_EQ(CDtdNode(t->getOrderDecl(1)), d[1]);
    EXPECT_EQ(first->countNumbers(0, CDtdNode()), -1);
    EXPECT_EQ(first->getDeclCount(), 3);
    int n = 1;
    EXPECT_EQ(CDtdNode(t->getOrderedDeclNo(n)), d[2]);
    EXPECT_EQ(n, 1);
    EXPECT_EQ(CDtdNode(t->getClearedDeclNo()), d[3]);
}

TEST(DtdTreeOps, EditsByKindAndConditionalSections) {
    const U16 dtd = u"<!ELEMENT a EMPTY><!ELEMENT b EMPTY><!ATTLIST a x CDATA #IMPLIED>";
    CDtdTree tree = Load(dtd, true);
    CDtdNode subset = tree->getLastSubset();
    CDtdNode c = tree->insertFirstChildDecl(Element(tree, u"c"), subset);
    ASSERT_TRUE(c);
    EXPECT_EQ(subset->getFirstChildNode(), c);
    ASSERT_TRUE(tree->removeDecl(c));
    tree->clearException();
    EXPECT_FALSE(tree->insertFirstChildDecl(Element(tree, u"a"), subset).get());
    EXPECT_EQ(tree->getException().WCode(), 0x120B);
    ExpectText(tree, dtd);
    EXPECT_FALSE(tree->removeDeclAttlist(tree->getDeclElement(u"a")).get());
    EXPECT_EQ(tree->getLastException()->WCode(), 0x1000);
    CDtdNode copy = tree->cloneDecl(tree->getDeclAttlists(u"a")[0]);
    EXPECT_TRUE(copy->IsTopNode());
    EXPECT_EQ(N(DtdTreeText(copy)), N(DtdTreeText(tree->getDeclAttlists(u"a")[0])));
    EXPECT_TRUE(tree->removeDeclAttlist(tree->getDeclAttlists(u"a")[0]).get());
    ExpectText(tree, u"<!ELEMENT a EMPTY><!ELEMENT b EMPTY>");

    // Sections around two declarations, and back.
    for (int keyword : {1, 2}) {
        SCOPED_TRACE(keyword);
        CDtdTree t = Load(u"<!ELEMENT a EMPTY><!ELEMENT b EMPTY><!ELEMENT z EMPTY>");
        CDtdNode s = t->createNodeConditionalSection(keyword);
        ASSERT_TRUE(
            t->insertConditionalSection(s, t->getDeclElement(u"a"), t->getDeclElement(u"b")));
        EXPECT_EQ(t->getLastSubset()->getChildCount(), 2);
        if (keyword == 1) {
            ASSERT_EQ(s->getChildCount(), 1);
            EXPECT_EQ(s->getFirstChildNode()->getNodeType(), DTD_TEXT);
            EXPECT_EQ(N(s->getFirstChildNode()->name()), "<!ELEMENT a EMPTY><!ELEMENT b EMPTY>");
            EXPECT_FALSE(t->getDeclElement(u"a"));
        } else {
            EXPECT_EQ(s->getChildCount(), 2);
            EXPECT_TRUE(t->getDeclElement(u"a"));
        }
        EXPECT_EQ(CDtdNode(t->removeConditionalSection(s)), s);
        ExpectText(t, u"<!ELEMENT a EMPTY><!ELEMENT b EMPTY><!ELEMENT z EMPTY>");
        EXPECT_TRUE(t->getDeclElement(u"a") && t->getDeclElement(u"b"));
    }
}

TEST(DtdTreeOps, PlaceholdersAndReferences) {
    CDtdTree tree = Load(u"<!ELEMENT a (b)><!ENTITY % p '<!ELEMENT e EMPTY>'>%p;");
    CDtdNodeUndefined x = tree->createUndefinedDeclElement(S(u"x"));
    EXPECT_EQ(x->getDeclKind(), DTD_DECL_ELEMENT);
    EXPECT_EQ(N(DtdTreeText(x->getDecl())), "<!ELEMENT x (#PCDATA)>");
    CDtdNodeUndefined q = tree->createUndefinedDeclParameterEntity(S(u"q"));
    EXPECT_EQ(q->getDeclKind(), DTD_DECL_PARAMETER_ENTITY);
    EXPECT_EQ(N(q->getDecl()->value()), "");
    CDtdNode leading = tree->getSubset(DTD_SUBSET_LEADING);
    EXPECT_EQ(CDtdNode(tree->appendUndefinedDecl(x)), CDtdNode(x));
    EXPECT_EQ(x->getParentNode(), leading);
    tree->appendUndefined(x);
    EXPECT_EQ(CDtdNode(tree->removeUndefinedDecl(x)), CDtdNode(x));
    EXPECT_TRUE(x->IsTopNode());
    EXPECT_FALSE(CDtdTree(new CWynDtdTree())->appendUndefinedDecl(q).get());

    // A declaration of the name takes the placeholder's place in the registry.
    CDtdNode placeholder = tree->getDeclElement(u"b")->getParentNode();
    CDtdNode b = Element(tree, u"b");
    EXPECT_EQ(CDtdNode(tree->clearUndefinedElementDecl(b)), placeholder);
    EXPECT_EQ(tree->getDeclElement(u"b"), b);
    EXPECT_FALSE(tree->clearUndefinedElementDecl(Element(tree, u"a")).get());

    // Dissolving a reference without a command: the nodes it made stay, unlinked.
    tree->checkAll();
    CDtdNode ref = domtest::Find(tree, DTD_PARAMETER_ENTITY, u"p");
    CDtdNode e = tree->getDeclElement(u"e");
    e->linkPEName(ref);
    ASSERT_EQ(e->searchPENode(), ref.get());
    EXPECT_EQ(CDtdNode(tree->removePEwithUndo(ref)), ref);
    EXPECT_FALSE(e->isPEName());
    EXPECT_EQ(tree->getDeclElement(u"e"), e);
}

TEST(DtdTreeOps, DefaultsOfAnElementType) {
    CDtdTree tree = Load(
        u"<!ELEMENT e EMPTY><!ATTLIST e a CDATA ' x ' b NMTOKEN ' y ' c CDATA #IMPLIED>"
        u"<!ATTLIST e a CDATA 'late' d CDATA #FIXED 'z'><!ATTLIST f a CDATA 'v'>");
    struct Case {
        const char16_t* element;
        const char16_t* attribute;
        const char16_t* value;
    } cases[] = {{u"e", u"a", u" x "}, {u"e", u"b", u"y"}, {u"e", u"c", u""}, {u"e", u"d", u"z"},
                 {u"e", u"zz", u""},   {u"f", u"a", u"v"}, {u"g", u"a", u""}};
    for (const Case& c : cases)
        EXPECT_EQ(U(tree->getDefaultAttrValue(S(c.element), S(c.attribute))), c.value)
            << N(c.element) << " " << N(c.attribute);
    std::string order;
    for (CDtdNodeAttribute a = tree->getFirstAttributeWithDefault(S(u"e")); a.get();
         a = tree->getNextAttributeWithDefault(a))
        order += N(a->name());
    EXPECT_EQ(order, "abd");
    CDtdNode element = tree->getDeclElement(u"e");
    std::vector<CDtdNode> lists = tree->getDeclAttlists(u"e");
    EXPECT_TRUE(CDtdNodeAttribute(lists[0]->getFirstChildNode())->isFirstDefinition(element));
    EXPECT_FALSE(CDtdNodeAttribute(lists[1]->getFirstChildNode())->isFirstDefinition(element));
    // A definition put before another in its list.
    CDtdNodeAttribute d = lists[1]->getLastChildNode();
    CDtdNode w = tree->createNodeAttribute(S(u"w"), tree->createNodeAttributeType(1),
                                           tree->createNodeAttributeDefault(2, S(u"")));
    EXPECT_EQ(CDtdNode(d->insertAttributeBefore(w)), w);
    EXPECT_EQ(w->getNextSiblingNode(), CDtdNode(d));
    EXPECT_THROW(CDtdNodeAttribute(w->cloneNode(true))->insertAttributeBefore(w), CQnDOMException);
}

TEST(DtdNodeOps, RingsAndNameRecords) {
    CDtdTree tree(new CWynDtdTree());
    CDtdNode head = tree->createNodeDeclElement(S(u"h"));
    CDtdNode one = tree->createNodeDeclElement(S(u"h")), two = tree->createNodeDeclElement(S(u"h"));
    EXPECT_FALSE(head->getPreviousRefNode());
    head->appendRef(one);
    head->appendRef(two);
    EXPECT_EQ(head->getPreviousRefNode(), two);
    EXPECT_EQ(two->getPreviousRefNode(), one);
    EXPECT_EQ(one->getPreviousRefNode(), head);

    CDtdString* record = head->getPointerDTDString();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(U(record->getText()), u"h");
    EXPECT_EQ(record->getOwner(), head.get());
    CDtdString other;
    one->setStringName(other, S(u"t"));
    EXPECT_EQ(U(other.getText()), u"t");
    EXPECT_EQ(other.getOwner(), one.get());

    // Containers and subsets linked by hand.
    CDtdNodeContainer s = tree->createTreeSubset(DTD_SUBSET_INTERNAL);
    CDtdNodeContainer r = tree->createNodeParameterEntity(S(u"p"));
    EXPECT_FALSE(s->getLinkedParameterEntity().get());
    EXPECT_EQ(CDtdNode(s->getNextContainer()), CDtdNode(s));
    s->linkContainer(r);
    s->linkContainer(r);  // once only
    EXPECT_EQ(CDtdNode(s->getLinkedParameterEntity()), CDtdNode(r));
    EXPECT_EQ(CDtdNode(s->getPreviousContainer()), CDtdNode(r));
    CDtdTreeSubset t = tree->createTreeSubset(DTD_SUBSET_EXTERNAL);
    t->linkSubset(CDtdNode(s));
    EXPECT_EQ(CDtdNode(t->getNextContainer()), CDtdNode(s));

    // The command's formatter.
    CDtdCommand command = tree->createDtdCommand();
    CWynDtdFormatter* formatter = command->getFormatter();
    ASSERT_NE(formatter, nullptr);
    EXPECT_EQ(command->getFormatter(), formatter);
    auto* own = new CWynDtdFormatter();
    command->setFormatter(own);
    EXPECT_EQ(command->getFormatter(), own);
}

TEST(DtdTreeOps, ADtdReadByItselfKnowsWhereItsEntitiesAre) {
    namespace fs = std::filesystem;
    const testsupport::ScratchFolder scratch("dtdtree_ns_");
    fs::path dir = scratch.path();
    fs::create_directories(dir);
    std::ofstream(dir / "t.dtd") << "<!ENTITY e SYSTEM 'sub/e.xml'><!ENTITY i 'v'>";
    std::string path = (dir / "t.dtd").string();
    CXmlSystemId id = CXmlSystemIdFileFactory::CreateXmlSystemIdFile(
        S(u""), S(u"file://" + Wide(path)), CXmlSystemId(), CXmlSystemId::XML_EXTERNAL_DTD_SUBSET,
        S(u""), S(u""), S(u""));
    CAdminObject<CWynDtdLoadBuilder> builder(new CWynDtdLoadBuilder());
    CDtdTree tree = builder->createDtdTree(id, nullptr);
    ASSERT_TRUE(tree);
    ASSERT_NE(tree->getEntityNamespace(), nullptr);
    CXmlSystemId e = CDtdNodeDeclGeneralEntity(tree->getDeclGeneralEntity(u"e"))->getCXmlSystemId();
    ASSERT_FALSE(e.isNull());
    // The file it names (its URI may be escaped: the scratch folder's name holds
    // blanks and letters outside ASCII).
    EXPECT_EQ(toLocalFilePathBytes(e->GetAbsoluteSystemId()), (dir / "sub" / "e.xml").string());
    EXPECT_FALSE(
        CDtdNodeDeclGeneralEntity(tree->getDeclGeneralEntity(u"i"))->getCXmlSystemId().isNull());
    // Outside a tree there is no namespace to ask.
    CDtdNode alone = tree->getDeclGeneralEntity(u"e")->cloneNode(true);
    EXPECT_TRUE(CDtdNodeDeclGeneralEntity(alone)->getCXmlSystemId().isNull());

    // The DTD manager's roads know them as well.
    CDtdTree loaded = CWynDtdManager::CreateDtdTree();
    ASSERT_TRUE(CWynDtdManager::LoadFile(loaded, S(Wide(path))));
    for (const CDtdTree& t : {loaded, CWynDtdManager::createDtdTree(S(Wide(path)))}) {
        CXmlSystemId id =
            CDtdNodeDeclGeneralEntity(t->getDeclGeneralEntity(u"e"))->getCXmlSystemId();
        ASSERT_FALSE(id.isNull());
        EXPECT_EQ(toLocalFilePathBytes(id->GetAbsoluteSystemId()),
                  (dir / "sub" / "e.xml").string());
        EXPECT_FALSE(
            CDtdNodeDeclGeneralEntity(t->getDeclGeneralEntity(u"i"))->getCXmlSystemId().isNull());
    }
}

}  // namespace
