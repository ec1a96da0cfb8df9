// DTD nodes when memory runs out: every failed allocation reaches the caller as 0x1102, a
// node that cannot be moved stays where it was, and a copy that cannot be finished leaves
// nothing behind (the sanitizer's leak check runs over this program).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "dtd_support.h"
#include "testsupport/fail_each_allocation.h"
#include "xmltree/dtdkinds.h"

using namespace domtest;

namespace {

// Runs an edit and answers 0, or the library's code when it threw one (the edit is taken
// as it is: a std::function made here could itself fail to allocate).
template <class Edit>
unsigned Code(const Edit& edit) {
    // Only the library's own exception is turned into a code. Anything else, a bare std::bad_alloc
    // for example, passes through, so an allocation failure the library did not translate is not
    // mistaken for an answer.
    try {
        edit();
        return 0;
    } catch (const CQnDOMException& e) {
        return e.WCode();
    }
}

// The predicate every test hands to FailEachAllocation: false for 0, and for other library codes
// such as 0x1000.
bool OutOfMemory(unsigned code) {
    return code == 0x1102;
}

// The children of a node by name, nested: "e[a[],b[]]".
std::string Shape(const CWynDtdNode* n) {
    // Each UTF-16 unit is narrowed to one char, which is enough for the ASCII names used here.
    std::string s(n->name().begin(), n->name().end());
    s += '[';
    for (int i = 0; i < n->getChildCount(); ++i) s += (i ? "," : "") + Shape(n->child(i));
    return s + ']';
}

// Two attribute lists, e with definitions a and b, f with c; the declaration d heads a
// parameter-entity list with the reference p, and q stands alone.
struct Lists {
    CDtdNodeDeclAttlist e{new CWynDtdNodeDeclAttlist(S(u"e"))};
    CDtdNodeDeclAttlist f{new CWynDtdNodeDeclAttlist(S(u"f"))};
    CDtdNodeAttribute a{new CWynDtdNodeAttribute(S(u"a"))};
    CDtdNodeAttribute b{new CWynDtdNodeAttribute(S(u"b"))};
    CDtdNodeAttribute c{new CWynDtdNodeAttribute(S(u"c"))};
    CDtdNode d{new CWynDtdNodeDeclElement(S(u"d"))};
    CDtdNode p{new CWynDtdNodeParameterEntity(S(u"p"))};
    CDtdNode q{new CWynDtdNodeParameterEntity(S(u"q"))};
    // After these calls shape() reads "e[a[],b[]] f[c[]] d:p", the state a row without a setup
    // starts from. q stays unlinked so that the appendPENode row has a node to add.
    Lists() {
        e->appendAttribute(a);
        e->appendAttribute(b);
        f->appendAttribute(c);
        d->appendPENode(p);
    }
    std::string shape() const {
        std::string list;
        // The walk ends at null or on coming back to d, so it serves an open list and a ring
        // alike; d itself is not listed.
        for (CDtdNode m = d->getNextPENode(); m && m != d; m = m->getNextPENode())
            list += std::string(m->name().begin(), m->name().end());
        return Shape(e.get()) + " " + Shape(f.get()) + " d:" + list;
    }
};

TEST(DtdMemory, AMoveThatFailsLeavesTheNodeWhereItWas) {
    struct Row {
        const char* name;
        // setup runs apart from edit, so its result is part of the state that must survive and its
        // calls are not wrapped in Code.
        std::function<void(Lists&)> setup, edit;
        const char* after;
    };
    auto none = [](Lists&) {};
    // In the last row the setup hangs e below f, giving "e[a[],b[]] f[c[],e[a[],b[]]] d:p"; the
    // edit then leaves a and b in f where e stood, and e empty.
    const Row rows[] = {
        {"appendAttribute", none, [](Lists& l) { l.f->appendAttribute(l.a); },
         "e[b[]] f[c[],a[]] d:p"},
        {"insertBeforeNode", none, [](Lists& l) { l.f->insertBeforeNode(l.a, l.c); },
         "e[b[]] f[a[],c[]] d:p"},
        {"addSibling", none, [](Lists& l) { l.c->addSibling(l.a.get()); },
         "e[b[]] f[c[],a[]] d:p"},
        {"appendPENode", none, [](Lists& l) { l.d->appendPENode(l.q); }, "e[a[],b[]] f[c[]] d:pq"},
        {"removeAsParent", [](Lists& l) { l.f->appendChildNode(l.e); },
         [](Lists& l) { l.e->removeAsParent(); }, "e[] f[c[],a[],b[]] d:p"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Held by pointer so that the callback below can swap in a fresh set; the lambdas capture
        // the pointer by reference and so see the new one.
        auto lists = std::make_unique<Lists>();
        row.setup(*lists);
        const std::string before = lists->shape();
        testsupport::FailEachAllocation(
            row.name, 0u, [&] { return Code([&] { row.edit(*lists); }); }, OutOfMemory,
            [&] {
                const std::string now = lists->shape();
                // A half-done move matches neither string: with a taken from e but not yet in f,
                // the shape would be "e[b[]] f[c[]] d:p".
                EXPECT_TRUE(now == before || now == row.after) << now;
                // An edit that went through cannot be repeated from where it ended, as a would
                // already be in f, so every run gets new lists and its setup again.
                lists = std::make_unique<Lists>();
                row.setup(*lists);
            });
    }
}

TEST(DtdMemory, ACopyThatFailsAnswers0x1102AndLeavesTheSourceAsItWas) {
    CDtdTree tree = Load(
        u"<!ENTITY % t 'CDATA'><!ELEMENT e (a|(b,c)*)><!ATTLIST e x %t; 'v&#9;w' y (m|n) #IMPLIED>"
        u"<!ELEMENT a EMPTY><!-- note -->");
    ASSERT_TRUE(tree);
    CDtdNode list = Find(tree, DTD_DECL_ATTLIST, u"e");
    const std::string shape = Shape(tree.get());
    // Both the whole tree and a single declaration are copied; the conversion gives the two list
    // entries one type.
    for (const CDtdNode& source : {CDtdNode(tree), list}) {
        // The copy is dropped inside the lambda, so a finished one is released too and only a real
        // leak is left to report. Shape compares names and nesting, not codes or values.
        testsupport::FailEachAllocation(
            "cloneNode", 0u, [&] { return Code([&] { source->cloneNode(true); }); },
            OutOfMemory, [&] { EXPECT_EQ(Shape(tree.get()), shape); });
    }
}

TEST(DtdMemory, NodesNamedByTheLibrarysStringsAnswer0x1102) {
    // Made before the runs, so its own allocation is not among those tested. At 39 characters it
    // exceeds the in-place buffer of the usual std::u16string implementations, so copying it into
    // one needs the heap.
    const CVovidString name = S(u"a name longer than a short string holds");
    testsupport::FailEachAllocation(
        "CWynDtdNodeDeclElement", 0u,
        [&] { return Code([&] { CDtdNode(new CWynDtdNodeDeclElement(name)); }); },
        OutOfMemory);
    // When the constructor throws, the new expression gives back the node's memory; otherwise the
    // unnamed handle lets go of the node at the end of the statement.
    testsupport::FailEachAllocation(
        "CWynDtdNodeParameterEntity", 0u,
        [&] { return Code([&] { CDtdNode(new CWynDtdNodeParameterEntity(name)); }); },
        OutOfMemory);
}

TEST(DtdMemory, NodesNamedByTheirKeywordAnswer0x1102) {
    struct Row {
        const char* name;
        std::function<CDtdNode()> make;
    };
    // The strings only label a failure; nothing compares them with the name the node gets. The
    // type rows pass an empty value, leaving the keyword as the name.
    const Row rows[] = {
        {"#REQUIRED", [] { return CDtdNode(new CWynDtdNodeAttributeDefault(1)); }},
        {"#IMPLIED", [] { return CDtdNode(new CWynDtdNodeAttributeDefault(2)); }},
        {"#FIXED", [] { return CDtdNode(new CWynDtdNodeAttributeDefault(3, u"v")); }},
        {"NMTOKENS", [] { return CDtdNode(new CWynDtdNodeAttributeType(8, std::u16string())); }},
        {"NOTATION", [] { return CDtdNode(new CWynDtdNodeAttributeType(9, std::u16string())); }},
        {"ENTITIES", [] { return CDtdNode(new CWynDtdNodeAttributeType(6, std::u16string())); }},
        {"NORMAL", [] { return CDtdNode(new CWynDtdNodeContent(0)); }},
        {"order", [] { return CDtdNode(new CWynDtdNodeOrder(2)); }},
        {"occurs", [] { return CDtdNode(new CWynDtdNodeOccurs(3)); }},
        {"INCLUDE", [] { return CDtdNode(new CWynDtdNodeConditionalSection(2)); }},
        {"NDATA", [] { return CDtdNode(new CWynDtdNodeExternalId(3)); }},
        {"#PCDATA", [] { return CDtdNode(new CWynDtdNodePCDATA()); }},
    };
    for (const Row& row : rows) {
        testsupport::FailEachAllocation(
            row.name, 0u, [&] { return Code([&] { row.make(); }); }, OutOfMemory);
    }
    // The keyword given again to a node that is there.
    CDtdNodeAttributeDefault dflt(new CWynDtdNodeAttributeDefault(4));
    // Each node starts with a different keyword from the one set below (this one goes from CDATA
    // to NMTOKENS), so the first call that succeeds really changes the name.
    CDtdNodeAttributeType type(new CWynDtdNodeAttributeType(1, std::u16string()));
    CDtdNode section(new CWynDtdNodeConditionalSection(1));
    testsupport::FailEachAllocation(
        "setDefaultKind", 0u, [&] { return Code([&] { dflt->setDefaultKind(1); }); },
        OutOfMemory);
    testsupport::FailEachAllocation(
        "setType", 0u, [&] { return Code([&] { type->setType(8); }); }, OutOfMemory);
    // setKeyword is called through the concrete class because section is a general node handle;
    // the cast holds because the node was created as that class.
    testsupport::FailEachAllocation(
        "setKeyword", 0u,
        [&] {
            return Code([&] {
                static_cast<CWynDtdNodeConditionalSection*>(section.get())->setKeyword(2);
            });
        },
        OutOfMemory);
}

TEST(DtdMemory, NodesMadeByTheTreeAnswer0x1102) {
    CDtdTree tree(new CWynDtdTree);
    const short kinds[] = {DTD_DECL_ELEMENT, DTD_ATTRIBUTE_DEFAULT, DTD_UNDEFINED, DTD_PCDATA,
                           DTD_ATTRIBUTE_TYPE, DTD_SUBSET};
    const std::u16string name = u"nm";  // held without an allocation
    // All kinds share one tree, made beforehand, and the label "createNode", so the trace is what
    // tells which kind failed.
    for (short kind : kinds) {
        SCOPED_TRACE(kind);
        testsupport::FailEachAllocation(
            "createNode", 0u,
            [&] { return Code([&] { tree->createNode(kind, name, 1); }); }, OutOfMemory);
    }
}

}  // namespace
