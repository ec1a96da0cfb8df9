// The DOM implementation, processing instructions, document types,
// notations, entities, entity references and document fragments.
#include "test_support.h"

namespace RAVAZ {
// Fills document-type nodes as the loader does; callers of the library cannot.
struct DtdNodeFilling {
    // setPublicId can be called here but not from outside the class, as the static_asserts on
    // kSetsPublicId further down require. The test code therefore goes through this struct
    // whenever an entity needs a public id.
    static void publicId(CWynEntity* e, const CVovidString& id) { e->setPublicId(id); }
    static void hasInternalSubset(CWynDocumentType* d, bool on) { d->setHasInternalSubset(on); }
};
}  // namespace RAVAZ

namespace domtest {
namespace {

// The rows fix three rules. The feature name is matched without regard to case, an empty or null
// version accepts a known feature, and any other version has to match exactly: "2.0 " with its
// trailing blank is refused although "2.0" passes for Core.
TEST(DOMImplementationTest, HasFeature) {
    DOMImplementation impl = DOMImplementation::CreateInstance();
    struct Case {
        const char16_t* feature;
        const char16_t* version;  // null: a null string
        bool expected;
    };
    const Case cases[] = {
        {u"xml", u"", true},        {u"Core", u"2.0", true}, {u"XML", nullptr, true},
        {u"core", u"1.0", true},    {u"XML", u"3.0", false}, {u"XML", u"2.0 ", false},
        {u"Events", u"2.0", false},
    };
    for (const auto& k : cases)
        EXPECT_EQ(impl->hasFeature(S(k.feature), k.version ? S(k.version) : CVovidString()),
                  k.expected);
}

// Follows a document type through its two states: free, as createDocumentType returns it, and
// bound to the document that createDocument builds around it. The documents made here are released
// by hand, after the handles to the document types and their maps are dropped.
TEST(DOMImplementationTest, CreateDocumentTypeAndDocument) {
    DOMImplementation impl = DOMImplementation::CreateInstance();
    // Two colons make a malformed qualified name and give 14, while a name that starts with a
    // digit gives 5, so the two checks stay distinguishable.
    EXPECT_EQ(CodeOf([&] { impl->createDocumentType(S(u"a:b:c"), S(u""), S(u"")); }), 14);
    EXPECT_EQ(CodeOf([&] { impl->createDocumentType(S(u"1a"), S(u""), S(u"")); }), 5);
    DocumentTypeHandle none;
    // The name is well formed here; what gives 14 is the prefix xml together with a namespace that
    // is not its own. The next call gives the same code for a prefix with nothing after the colon.
    EXPECT_EQ(CodeOf([&] { impl->createDocument(S(u"urn:x"), S(u"xml:root"), none); }), 14);
    EXPECT_EQ(CodeOf([&] { impl->createDocument(S(u""), S(u"a:"), none); }), 14);

    // With a null document type the root element is the only child, hence the length of 1. With a
    // type, as for d below, the type is child 0 and the root child 1.
    DocumentHandle plain = impl->createDocument(CVovidString(), S(u"root"), none);
    EXPECT_EQ(plain->getLength(), 1u);
    EXPECT_EQ(U(plain->getDocumentElement()->getNodeName()), u"root");
    EXPECT_FALSE(plain->getImplementation().isNull());
    // The start values of a document made by the DOM manager.
    EXPECT_EQ(U(plain->contentType), u"text/xml");
    EXPECT_EQ(U(plain->xmlInfo().version), u"1.0");
    // A document type of the implementation cannot be inserted by hand.
    DocumentTypeHandle loose = impl->createDocumentType(S(u"x"), S(u""), S(u""));
    Node looseNode(loose);
    EXPECT_EQ(CodeOf([&] { plain->insertBefore(looseNode, plain->getFirstChild()); }), 4);
    // Both maps of a free document type belong to it and have it as their root, so a node
    // put into either lives as long as the map lists it.
    for (CWynNamedNodeMap* map : {loose->entitiesP(), loose->notationsP()}) {
        EXPECT_EQ(map->getRoot(), loose.get());
        {
            // The inner block ends the only handle the test has on the notation, so the reads
            // after it reach a node that the map alone keeps alive.
            Node item(plain->createNotationByBuilder(S(u"nota")));
            map->setNamedItemNoCheck(item);
        }
        ASSERT_EQ(map->getLength(), 1u);
        EXPECT_EQ(U(map->itemP(0)->getNodeName()), u"nota");
    }
    // loose and looseNode refer to the same node, so both have to be cleared before the test lets
    // go of the type.
    loose = DocumentTypeHandle();
    looseNode = Node();
    plain->releaseDocument();

    DocumentTypeHandle dt = impl->createDocumentType(S(u"root"), S(u"pub"), S(u"sys"));
    DocumentHandle d = impl->createDocument(S(u"urn:x"), S(u"p:root"), dt);
    EXPECT_EQ(d->itemP(0), dt.get());
    EXPECT_EQ(U(d->itemP(1)->getNodeName()), u"p:root");
    // createDocument takes the type over: its owner becomes the new document, and so does the
    // owner of its entity map.
    EXPECT_EQ(dt->getOwnerDocumentP(), d.get());
    EXPECT_EQ(U(dt->getPublicId()), u"pub");
    NamedNodeMapHandle entities = dt->getEntities();
    EXPECT_TRUE(entities->isReadOnly());
    EXPECT_EQ(entities->getOwnerDocumentP(), d.get());
    // The type already belongs to d, so a second document cannot take it.
    EXPECT_EQ(CodeOf([&] { impl->createDocument(S(u""), S(u"other"), dt); }), 4);
    entities.release();
    dt = DocumentTypeHandle();
    d->releaseDocument();
}

// The read side is all a caller reaches of the document type, notation and entity nodes:
// a loaded document's read-only DTD nodes cannot be rewritten through them.
template <class T>
constexpr bool kSetsPublicId = requires(T& t, CVovidString s) { t.setPublicId(s); };
// Access is checked as part of the requires-expression, so a setter that is private gives false
// just as a missing one does, instead of stopping the build.
template <class T>
constexpr bool kSetsSystemId = requires(T& t, CVovidString s) { t.setSystemId(s); };
template <class T>
constexpr bool kSetsName = requires(T& t, CVovidString s) { t.setName(s); };
template <class T>
constexpr bool kSetsInternalSubsetMark = requires(T& t) { t.setHasInternalSubset(true); };
// Either setter alone makes this true, so the negated use below shows that both are out of reach.
template <class T>
constexpr bool kSetsMaps = requires(T& t, NamedNodeMapHandle m) { t.setEntities(m); } ||
                           requires(T& t, NamedNodeMapHandle m) { t.setNotations(m); };
template <class T>
constexpr bool kSetsNotationName = requires(T& t, CVovidString s) { t.setNotationName(s); };
template <class T>
constexpr bool kReadsNotationName = requires(T& t) { t.getNotationName(); };
template <class T>
constexpr bool kRenames = requires(T& t, CVovidString s) {
    t.setNodeName(s);
};
static_assert(!kSetsPublicId<CWynDocumentType> && !kSetsSystemId<CWynDocumentType> &&
              !kSetsName<CWynDocumentType> && !kSetsInternalSubsetMark<CWynDocumentType> &&
              !kSetsMaps<CWynDocumentType>);
static_assert(!kSetsPublicId<CWynNotation> && !kSetsSystemId<CWynNotation>);
// The getter is asserted as reachable beside the refused setter, so hiding the notation name
// altogether would also stop the build.
static_assert(!kSetsPublicId<CWynEntity> && !kSetsSystemId<CWynEntity> &&
              !kSetsNotationName<CWynEntity> && kReadsNotationName<CWynEntity>);
// Nor is their name, nor that of an element or processing instruction: those are renamed
// through the document's renameNode, which looks at the read-only mark first.
static_assert(!kRenames<CWynDocumentType> && !kRenames<CWynNotation> && !kRenames<CWynEntity> &&
              !kRenames<CWynProcessingInstruction> && !kRenames<CWynElement> &&
              !kRenames<CWynNode>);

// Fixture for the tests that need a document type with content. addDoctype uses the ByBuilder and
// NoCheck calls because nodes such as the entity are read-only from the start, and the checked
// calls refuse to change those.
class KindsTest : public DocTest {
  public:
    // A document type with entity "e" (text 'abc') and notation "n".
    DocumentTypeHandle addDoctype() {
        DocumentTypeHandle dt(doc->createDocumentTypeByBuilder(S(u"d")));
        CWynEntity* entity = doc->createEntityByBuilder(S(u"e"));
        Node en(entity);
        Node t(doc->createTextNodeByBuilder(S(u"abc")));
        entity->appendChildNoCheck(t);
        // The id goes on the entity, not on the type. The type's own public id stays empty, which
        // DocumentTypeMapsAndClone reads back from the copy.
        DtdNodeFilling::publicId(entity, S(u"pub"));
        dt->entitiesP()->setNamedItemNoCheck(en);
        Node n(doc->createNotationByBuilder(S(u"n")));
        dt->notationsP()->setNamedItemNoCheck(n);
        doc->setDoctype(dt);
        return dt;
    }
};

TEST_F(KindsTest, ProcessingInstruction) {
    ProcessingInstructionHandle pi = doc->createProcessingInstruction(S(u"t"), S(u"d"));
    EXPECT_EQ(U(pi->getNodeName()), u"t");
    EXPECT_EQ(U(pi->getNodeValue()), u"d");
    pi->setData(S(u"x"));
    Node copy = pi->cloneNode(false);
    EXPECT_EQ(U(copy->getNodeValue()), u"x");
    Node any = text(u"t");
    EXPECT_EQ(CodeOf([&] { pi->appendChild(any); }), 3);
    // Passing false does not clear the mark: after this call the node is read-only, and the
    // setData that worked above is refused with 7.
    pi->setReadOnly(false);
    EXPECT_EQ(CodeOf([&] { pi->setData(S(u"y")); }), 7);
    EXPECT_FALSE(pi->hasChildNodes());
}

TEST_F(KindsTest, DocumentTypeMapsAndClone) {
    DocumentTypeHandle dt = addDoctype();
    EXPECT_EQ(doc->getDoctype(), dt);
    EXPECT_EQ(U(dt->getInternalSubset()), u"");
    DtdNodeFilling::hasInternalSubset(dt.get(), true);
    // The text is set on the installed DTD, not on the type, and getInternalSubset reports it from
    // there. Before the mark and this text were set, the same call gave an empty string.
    installDtd()->subset = u"<!ENTITY e 'abc'>";
    EXPECT_EQ(U(dt->getInternalSubset()), u"<!ENTITY e 'abc'>");
    Node none;
    // A null child is refused with 3, the code that a child of a wrong kind gets elsewhere in
    // these tests.
    EXPECT_EQ(CodeOf([&] { dt->appendChild(none); }), 3);

    Node copy = dt->cloneNode(true);
    auto* c = static_cast<CWynDocumentType*>(copy.get());
    EXPECT_EQ(U(c->getName()), u"d");
    EXPECT_EQ(U(c->getPublicId()), u"");
    EXPECT_TRUE(c->entitiesP()->isReadOnly());
    ASSERT_EQ(c->entitiesP()->getLength(), 1u);
    CWynNode* entity = c->entitiesP()->itemP(0);
    EXPECT_TRUE(entity->isReadOnly());
    // The parent of a copied entity is the document type itself, not the map that lists it.
    EXPECT_EQ(entity->getParentNodeP(), c);
    EXPECT_EQ(U(entity->getFirstChild()->getNodeValue()), u"abc");
    EXPECT_EQ(c->notationsP()->getLength(), 1u);
    Node t = text(u"x");
    EXPECT_EQ(CodeOf([&] { entity->appendChild(t); }), 7);

    // The copy's entity is held by its map alone; taken out of the map it
    // goes under the trash node like any removed node.
    Node out = c->entitiesP()->removeNamedItemNoCheck(S(u"e"));
    EXPECT_EQ(c->entitiesP()->getLength(), 0u);
    EXPECT_EQ(out->getParentNodeP(), &doc->trash());
    EXPECT_EQ(out->getRoot(), &doc->trash());
}

TEST_F(KindsTest, EntityAndNotation) {
    CWynEntity* raw = doc->createEntityByBuilder(S(u"w"));
    Node held(raw);
    ElementHandle writable(static_cast<CWynElement*>(nullptr));
    auto* entity = static_cast<CWynEntity*>(raw);
    // Builder entities are read-only; a fresh one made here is not.
    EXPECT_TRUE(entity->isReadOnly());
    CWynNotation* notation = doc->createNotationByBuilder(S(u"n"));
    Node nh(notation);
    // The two clone calls differ for a notation: cloneNodeP gives null, while cloneNode below
    // gives a read-only copy.
    EXPECT_EQ(notation->cloneNodeP(false), nullptr);
    Node nc = notation->cloneNode(false);
    EXPECT_TRUE(nc->isReadOnly());
    EXPECT_EQ(CodeOf([&] { notation->appendChild(held); }), 3);
    // Puts both nodes under the document's trash node, where nodes taken out of a map also end up.
    doc->trash().appendChildP(raw);
    doc->trash().appendChildP(notation);
}

TEST_F(KindsTest, WritableEntityChildKinds) {
    // Made with new instead of the builder, so the entity is not read-only. On a builder entity
    // the appends below would stop at the read-only check with 7 and never show which kinds of
    // child are allowed.
    auto* entity = new CWynEntity(doc.get(), S(u"w"));
    Node held(entity);
    doc->trash().appendChildP(entity);
    Node attr = doc->createAttribute(S(u"a"));
    EXPECT_EQ(CodeOf([&] { entity->appendChild(attr); }), 3);
    DocumentFragmentHandle f = doc->createDocumentFragment();
    append(f, elem(u"x"));
    append(f, doc->createComment(S(u"c")));
    // Appending a fragment puts its children in, in their order, and not the fragment itself.
    append(entity, f);
    EXPECT_EQ(names(entity), u"x,#comment");
}

TEST_F(KindsTest, EntityReferenceExpansionAndText) {
    addDoctype();
    EntityReferenceHandle ref = doc->createEntityReference(S(u"e"));
    EXPECT_TRUE(ref->isReadOnly());
    // The reference has its content as soon as it is created: one text node, taken from entity e
    // of the document type.
    ASSERT_EQ(ref->getLength(), 1u);
    EXPECT_TRUE(ref->getFirstChild()->isReadOnly());
    EXPECT_EQ(U(ref->getTextValue()), u"abc");
    Node t = text(u"x");
    EXPECT_EQ(CodeOf([&] { ref->appendChild(t); }), 7);
    // A name without an entity is no error; the reference is just left empty.
    EXPECT_EQ(doc->createEntityReference(S(u"unknown"))->getLength(), 0u);

    // A reference that is not read-only takes content like an element.
    auto* loose = new CWynEntityReference();
    Node lh(loose);
    // The default constructor is given no document, so the owner is set by hand before nodes of
    // doc are appended.
    loose->setOwnerDocumentP(doc.get());
    doc->trash().appendChildP(loose);
    Node a = doc->createAttribute(S(u"a"));
    EXPECT_EQ(CodeOf([&] { loose->appendChild(a); }), 3);
    append(lh, text(u"a"));
    append(lh, doc->createComment(S(u"c")));
    // Being read-only protects what ref contains, not where it stands, so it can still be moved
    // into another node.
    append(lh, ref);
    // The text "a" plus "abc" from the nested reference gives "aabc"; the comment between them
    // adds nothing. A CDATA section adds nothing either, as the empty result below shows.
    EXPECT_EQ(U(loose->getTextValue()), u"aabc");
    auto* onlyCdata = new CWynEntityReference();
    Node oh(onlyCdata);
    onlyCdata->setOwnerDocumentP(doc.get());
    doc->trash().appendChildP(onlyCdata);
    append(oh, doc->createCDATASection(S(u"c")));
    EXPECT_EQ(U(onlyCdata->getTextValue()), u"");

    Node shallow = ref->cloneNode(false);
    EXPECT_TRUE(shallow->isReadOnly());
    // A shallow copy stays empty even though the document knows the entity; it is not filled again
    // as a newly created reference would be.
    EXPECT_FALSE(shallow->hasChildNodes());
    Node deep = ref->cloneNode(true);
    EXPECT_TRUE(deep->getFirstChild()->isReadOnly());
}

TEST_F(KindsTest, SearchesLookThroughEntityReferences) {
    DocumentTypeHandle dt = addDoctype();
    auto* entity = static_cast<CWynEntity*>(dt->entitiesP()->itemP(0));
    Node x(doc->createElementByBuilder(S(u"x")));
    Node y(doc->createElementByBuilder(S(u"y")));
    // The elements have to be in the entity before createEntityReference runs below, since a
    // reference takes its content when it is created.
    entity->appendChildNoCheck(x);
    entity->appendChildNoCheck(y);
    ElementHandle root = elem(u"root");
    append(doc, root);
    append(root, doc->createEntityReference(S(u"e")));
    append(root, elem(u"z"));
    NodeListHandle all = doc->getElementsByTagName(S(u"*"));
    // The four are root, x, y and z. The reference and its text are not counted, and neither are
    // the x and y held by the entity in the document type, which would make six.
    ASSERT_EQ(all->getLength(), 4u);
    EXPECT_EQ(U(all->item(1)->getNodeName()), u"x");
    EXPECT_EQ(U(all->item(2)->getNodeName()), u"y");
    EXPECT_EQ(U(all->item(3)->getNodeName()), u"z");
}

TEST_F(KindsTest, DocumentFragment) {
    DocumentFragmentHandle f = doc->createDocumentFragment();
    f->contentType = S(u"text/xml");
    f->xmlSystemId = S(u"file:///a.xml");
    append(f, elem(u"a"));
    append(f, text(u"b"));
    Node bad = doc->createAttribute(S(u"x"));
    EXPECT_EQ(CodeOf([&] { f->appendChild(bad); }), 3);

    // A shallow copy leaves the children behind but carries the content type and system id, and it
    // has an error record in lastError.
    Node shallow = f->cloneNode(false);
    auto* s = static_cast<CWynDocumentFragment*>(shallow.get());
    EXPECT_FALSE(s->hasChildNodes());
    EXPECT_EQ(U(s->contentType), u"text/xml");
    EXPECT_EQ(U(s->xmlSystemId), u"file:///a.xml");
    EXPECT_NE(s->lastError, nullptr);
    Node deep = f->cloneNode(true);
    EXPECT_EQ(names(deep.get()), u"a,b");

    DocumentFragmentHandle g = doc->createDocumentFragment();
    // The children are moved, not copied: f is empty afterwards and their parent is g.
    append(g, f);
    EXPECT_EQ(names(g.get()), u"a,b");
    EXPECT_FALSE(f->hasChildNodes());
    EXPECT_EQ(g->getFirstChild()->getParentNodeP(), g.get());
    ElementHandle root = elem(u"r");
    append(doc, root);
    append(root, g);
    EXPECT_TRUE(g->getParentNode().isNull());
    EXPECT_TRUE(g->getNextSibling().isNull());
    EXPECT_EQ(names(root.get()), u"a,b");
    // A fragment holding an entity is refused whole.
    DocumentFragmentHandle h = doc->createDocumentFragment();
    CWynEntity* e = doc->createEntityByBuilder(S(u"e"));
    Node en(e);
    // The unchecked append gets the entity into the fragment, so that the refusal below comes from
    // root looking at the fragment's children.
    h->appendChildNoCheck(en);
    Node hn(h);
    EXPECT_EQ(CodeOf([&] { root->appendChild(hn); }), 3);
    // The children are checked before anything moves: after the refusal root still has a and b,
    // and h still has its entity.
    EXPECT_EQ(names(root.get()), u"a,b");
    EXPECT_EQ(h->getLength(), 1u);
}

TEST_F(KindsTest, CopiesAcrossDocumentsWithADocumentType) {
    addDoctype();
    ElementHandle root = elem(u"r");
    append(doc, root);
    append(root, doc->createEntityReference(S(u"e")));
    // A deep copy of the document carries the document type and the
    // expanded reference, all owned by the copy.
    Node copy = doc->cloneNode(true);
    auto* d = static_cast<CWynDocument*>(copy.get());
    DocumentTypeHandle dt = d->getDoctype();
    ASSERT_FALSE(dt.isNull());
    EXPECT_EQ(dt->getOwnerDocumentP(), d);
    EXPECT_EQ(dt->entitiesP()->getOwnerDocumentP(), d);
    // The path runs from the root element to the entity reference to its text, so the expansion
    // was copied along with the reference.
    EXPECT_EQ(U(d->getDocumentElement()->getFirstChild()->getFirstChild()->getNodeValue()), u"abc");
    // A reference imported from a document without the entity takes the
    // content of the importing document's entity.
    DocumentHandle src(new CWynDocument());
    Node ref = src->createEntityReference(S(u"e"));
    EXPECT_EQ(ref->getLength(), 0u);
    Node imported = doc->importNode(ref, true);
    EXPECT_EQ(U(static_cast<CWynEntityReference*>(imported.get())->getTextValue()), u"abc");
    EXPECT_TRUE(imported->getFirstChild()->isReadOnly());
    // The handle to the node of src is dropped before src is released, and dt below likewise
    // before d.
    ref = Node();
    src->releaseDocument();
    dt = DocumentTypeHandle();
    d->releaseDocument();
}

TEST_F(KindsTest, DocumentCloneNodePGivesAFragment) {
    ElementHandle root = elem(u"r");
    append(doc, root);
    append(root, text(u"t"));
    // Unlike cloneNode(true) in the test above, which gives a whole document, cloneNodeP on a
    // document gives a fragment that holds copies of its children.
    Node copy(doc->cloneNodeP(true));
    EXPECT_EQ(copy->getNodeType(), CWynNode::DOCUMENT_FRAGMENT_NODE);
    EXPECT_EQ(names(copy.get()), u"r");
    EXPECT_EQ(names(copy->getFirstChild().get()), u"t");
}

}  // namespace
}  // namespace domtest
