// The entity namespace (entity name to system id) and the counted holder a DTD parse and
// its tree share.
#include "xmltree/entityns.h"

#include "test_support.h"

namespace domtest {
namespace {

using T = CXmlSystemId;

// Every relative system id in these tests is resolved, directly or through a chain of declaring
// entities, from this location. A call makes a new id object each time.
CXmlSystemId DocumentId(const char16_t* uri = u"file:///d/doc.xml") {
    return CXmlSystemId(new CWynXmlSystemIdFile(
        S(u""), S(uri), CXmlSystemId(), T::XML_DOCUMENT_ENTITY, S(u""), S(u""), S(u"text/xml")));
}

// A namespace with the document registered and, declared in it, the entities the tests use.
struct Fixture {
    CXmlEntityNamespace ns;
    Fixture() {
        EXPECT_TRUE(ns.AddFirstEntry(DocumentId()));
        EXPECT_TRUE(ns.AddEntryExternalSubset(S(u"-//P//DTD"), S(u"dtd/main.dtd")));
    }
    // The loc and locType pair names the entity in which the declaration stands; an empty loc is
    // used for the document and the external subset, which have no name.
    bool internal(const char16_t* name, T::EnumXmlEntityType type, const char16_t* loc,
                  T::EnumXmlEntityType locType, const char16_t* text = u"v") {
        return ns.AddEntryInternalEntity(S(name), type, S(loc), locType, S(text));
    }
    // The public id is left empty and the notation is gif for all kinds; it matters just for the
    // unparsed entity.
    bool external(const char16_t* name, T::EnumXmlEntityType type, const char16_t* loc,
                  T::EnumXmlEntityType locType, const char16_t* system) {
        return ns.AddEntryExternalEntity(S(name), type, S(loc), locType, S(u""), S(system),
                                         S(u"gif"));
    }
    bool has(const char16_t* name, T::EnumXmlEntityType type) {
        return !ns.GetEntryEntityXmlSystemId(S(name), type).isNull();
    }
};

// The checks run in order on one namespace: nothing can be declared while it is empty, a null id
// and a parsed entity are refused as first entry, and a document is accepted once.
TEST(EntityNamespace, FirstEntryOnceAndOnlyForADocumentOrSubset) {
    CXmlEntityNamespace ns;
    EXPECT_FALSE(ns.AddEntryInternalEntity(S(u"x"), T::XML_INTERNAL_GENERAL_ENTITY, S(u""),
                                           T::XML_DOCUMENT_ENTITY, S(u"v")));
    EXPECT_FALSE(ns.AddFirstEntry(CXmlSystemId()));
    CXmlSystemId entity(new CWynXmlSystemIdFile(S(u""), S(u"file:///e.ent"), CXmlSystemId(),
                                                T::XML_EXTERNAL_PARSED_ENTITY, S(u""), S(u""),
                                                S(u"")));
    EXPECT_FALSE(ns.AddFirstEntry(entity));
    CXmlSystemId doc = DocumentId();
    EXPECT_TRUE(ns.AddFirstEntry(doc));
    EXPECT_FALSE(ns.AddFirstEntry(DocumentId()));
    // For the document type the name plays no part in the lookup. The result must be the first id,
    // not the refused second one.
    EXPECT_TRUE(ns.GetEntryEntityXmlSystemId(S(u"ignored"), T::XML_DOCUMENT_ENTITY) == doc);
}

TEST(EntityNamespace, RegistersEachKindWhereItBelongs) {
    Fixture f;
    CXmlSystemId subset = f.ns.GetEntryEntityXmlSystemId(S(u""), T::XML_EXTERNAL_DTD_SUBSET);
    ASSERT_FALSE(subset.isNull());
    EXPECT_EQ(U(subset->GetAbsoluteSystemId()), u"file:///d/dtd/main.dtd");
    // A relative file id takes the declaring id's account and password, not its content type.
    EXPECT_EQ(U(subset->GetContentType()), u"");

    EXPECT_TRUE(f.external(u"x", T::XML_EXTERNAL_PARAMETER_ENTITY, u"", T::XML_EXTERNAL_DTD_SUBSET,
                           u"mods/x.ent"));
    // One map for all parameter kinds; the general map is another.
    EXPECT_FALSE(f.internal(u"x", T::XML_INTERNAL_PARAMETER_ENTITY, u"", T::XML_DOCUMENT_ENTITY));
    // The name x is taken among the parameter entities but still free among the general ones, so
    // this succeeds where the line before failed.
    EXPECT_TRUE(f.internal(u"x", T::XML_INTERNAL_GENERAL_ENTITY, u"", T::XML_DOCUMENT_ENTITY));
    EXPECT_TRUE(f.external(u"l", T::XML_EXTERNAL_LITERAL, u"x", T::XML_EXTERNAL_PARAMETER_ENTITY,
                           u"l.txt"));
    EXPECT_TRUE(f.has(u"l", T::XML_INTERNAL_PARAMETER_ENTITY));  // the type only picks the map
    // Declared in x, resolved against x's own location.
    CXmlSystemId l = f.ns.GetEntryParameterEntityXmlSystemId(S(u"l"));
    EXPECT_EQ(U(l->GetAbsoluteSystemId()), u"file:///d/dtd/mods/l.txt");
    EXPECT_EQ(l->GetEntityType(), T::XML_EXTERNAL_LITERAL);
    // The declaring entity must be present.
    EXPECT_FALSE(f.internal(u"y", T::XML_INTERNAL_GENERAL_ENTITY, u"nope",
                            T::XML_EXTERNAL_PARAMETER_ENTITY));

    EXPECT_TRUE(
        f.external(u"pic", T::XML_UNPARSED_ENTITY, u"", T::XML_DOCUMENT_ENTITY, u"a%20b c.gif"));
    CXmlSystemId pic = f.ns.GetEntryGeneralEntityXmlSystemId(S(u"pic"));
    EXPECT_EQ(U(pic->GetNotationName()), u"gif");
    // The escape already written stays as it is and the bare space becomes %20, so an existing %20
    // is not escaped a second time.
    EXPECT_EQ(U(pic->GetAbsoluteSystemId()), u"file:///d/a%20b%20c.gif");  // escapes normalised
    EXPECT_EQ(U(f.ns.GetEntryGeneralEntityXmlSystemId(S(u"x"))->GetLiteralEntityValue()), u"v");
    // A type that belongs to neither map finds nothing, even though x is present in both.
    EXPECT_TRUE(f.ns.GetEntryEntityXmlSystemId(S(u"x"), T::XML_DOM_NODE).isNull());
}

// A system literal keeps the escapes it was written with: an escaped "/", "?", ":" or a
// byte of a character names something else than the character itself would.
TEST(EntityNamespace, SystemLiteralsKeepTheirEscapes) {
    // The rows cover three rules. A valid escape is copied through; a raw character that a URI
    // cannot hold is written as its UTF-8 bytes, as é becomes %C3%A9; and a percent sign with no
    // two hex digits after it, as in "50%.ent", becomes %25.
    const struct {
        const char16_t* literal;
        const char16_t* absolute;
    } cases[] = {
        {u"a%2Fb.ent", u"file:///d/a%2Fb.ent"},
        {u"a%3Fb.ent", u"file:///d/a%3Fb.ent"},
        {u"c%3A/x.ent", u"file:///d/c%3A/x.ent"},
        {u"caf%C3%A9 x.ent", u"file:///d/caf%C3%A9%20x.ent"},
        {u"caf\u00e9.ent", u"file:///d/caf%C3%A9.ent"},
        {u"50%.ent", u"file:///d/50%25.ent"},
    };
    for (const auto& k : cases) {
        // A new namespace per row lets all of them declare the same name e.
        Fixture f;
        ASSERT_TRUE(f.external(u"e", T::XML_EXTERNAL_PARSED_ENTITY, u"", T::XML_DOCUMENT_ENTITY,
                               k.literal));
        EXPECT_EQ(U(f.ns.GetEntryGeneralEntityXmlSystemId(S(u"e"))->GetAbsoluteSystemId()),
                  k.absolute);
    }
}

// The declarations form a tree: the subset declares a, a declares b and i, and b declares g.
// Removing a must follow it through both maps and to the second level, since g hangs on a just by
// way of b.
TEST(EntityNamespace, RemovingAnExternalEntityTakesWhatItDeclared) {
    Fixture f;
    ASSERT_TRUE(f.external(u"a", T::XML_EXTERNAL_PARAMETER_ENTITY, u"", T::XML_EXTERNAL_DTD_SUBSET,
                           u"a.ent"));
    ASSERT_TRUE(f.external(u"b", T::XML_EXTERNAL_PARAMETER_ENTITY, u"a",
                           T::XML_EXTERNAL_PARAMETER_ENTITY, u"b.ent"));
    ASSERT_TRUE(
        f.internal(u"g", T::XML_INTERNAL_GENERAL_ENTITY, u"b", T::XML_EXTERNAL_PARAMETER_ENTITY));
    ASSERT_TRUE(
        f.internal(u"i", T::XML_INTERNAL_PARAMETER_ENTITY, u"a", T::XML_EXTERNAL_PARAMETER_ENTITY));
    // Declared in the document itself, this entry is the control that must survive both removals
    // that follow.
    ASSERT_TRUE(f.internal(u"keep", T::XML_INTERNAL_GENERAL_ENTITY, u"", T::XML_DOCUMENT_ENTITY));

    EXPECT_TRUE(f.ns.RemoveEntry(S(u"a"), T::XML_EXTERNAL_PARAMETER_ENTITY));
    // The first element spells out std::pair to give the list its type. The names are one letter
    // long, so the failure message takes a single character.
    for (auto [name, type] : {std::pair{u"a", T::XML_EXTERNAL_PARAMETER_ENTITY},
                              {u"b", T::XML_EXTERNAL_PARAMETER_ENTITY},
                              {u"g", T::XML_INTERNAL_GENERAL_ENTITY},
                              {u"i", T::XML_INTERNAL_PARAMETER_ENTITY}})
        EXPECT_FALSE(f.has(name, type)) << std::string(name, name + 1);
    EXPECT_TRUE(f.has(u"keep", T::XML_INTERNAL_GENERAL_ENTITY));
    // A second removal reports false because the entry is gone.
    EXPECT_FALSE(f.ns.RemoveEntry(S(u"a"), T::XML_EXTERNAL_PARAMETER_ENTITY));

    // The external subset goes with what it declared; the document empties everything.
    ASSERT_TRUE(f.internal(u"s", T::XML_INTERNAL_GENERAL_ENTITY, u"", T::XML_EXTERNAL_DTD_SUBSET));
    // The subset is addressed by its type with an empty name. Its removal reaches s in the general
    // map but not keep, which the document declared.
    EXPECT_TRUE(f.ns.RemoveEntry(S(u""), T::XML_EXTERNAL_DTD_SUBSET));
    EXPECT_FALSE(f.has(u"s", T::XML_INTERNAL_GENERAL_ENTITY));
    EXPECT_FALSE(f.has(u"", T::XML_EXTERNAL_DTD_SUBSET));
    EXPECT_TRUE(f.has(u"keep", T::XML_INTERNAL_GENERAL_ENTITY));
    // The name is ignored for the document. Its own entry goes too, so the namespace no longer has
    // a first entry.
    EXPECT_TRUE(f.ns.RemoveEntry(S(u"whatever"), T::XML_DOCUMENT_ENTITY));
    EXPECT_FALSE(f.has(u"keep", T::XML_INTERNAL_GENERAL_ENTITY));
    EXPECT_FALSE(f.has(u"", T::XML_DOCUMENT_ENTITY));
}

// The number in the modify calls selects which of the values that follow are applied; the others
// are passed as empty strings and must not overwrite anything.
TEST(EntityNamespace, ModifiesEntriesInPlaceOrUnderANewName) {
    Fixture f;
    ASSERT_TRUE(f.internal(u"t", T::XML_INTERNAL_GENERAL_ENTITY, u"", T::XML_DOCUMENT_ENTITY));
    ASSERT_TRUE(
        f.external(u"e", T::XML_EXTERNAL_PARSED_ENTITY, u"", T::XML_DOCUMENT_ENTITY, u"e.xml"));
    // With 3 both the name and the text change, so the entry moves to the key t2 and the old key t
    // must stop working.
    EXPECT_TRUE(f.ns.ModifyEntryInternalEntity(S(u"t"), T::XML_INTERNAL_GENERAL_ENTITY, 3, S(u"t2"),
                                               S(u"new")));
    EXPECT_FALSE(f.has(u"t", T::XML_INTERNAL_GENERAL_ENTITY));
    EXPECT_EQ(U(f.ns.GetEntryGeneralEntityXmlSystemId(S(u"t2"))->GetLiteralEntityValue()), u"new");
    // The entity exists, but the internal form of the call refuses an external type.
    EXPECT_FALSE(f.ns.ModifyEntryInternalEntity(S(u"t2"), T::XML_EXTERNAL_PARSED_ENTITY, 2, S(u""),
                                                S(u"x")));

    // With 8 just the system id changes. The empty name is not applied, since the entry is still
    // found under e, and other.xml is resolved against the document as e.xml was.
    EXPECT_TRUE(f.ns.ModifyEntryExternalEntity(S(u"e"), T::XML_EXTERNAL_PARSED_ENTITY, 8, S(u""),
                                               S(u""), S(u"other.xml"), S(u"")));
    EXPECT_EQ(U(f.ns.GetEntryGeneralEntityXmlSystemId(S(u"e"))->GetAbsoluteSystemId()),
              u"file:///d/other.xml");
    // The external subset cannot be renamed, but its system id can change.
    EXPECT_FALSE(f.ns.ModifyEntryExternalEntity(S(u""), T::XML_EXTERNAL_DTD_SUBSET, 1, S(u"n"),
                                                S(u""), S(u""), S(u"")));
    // An absolute id replaces the whole location instead of being joined to the document's folder.
    EXPECT_TRUE(f.ns.ModifyEntryExternalEntity(S(u""), T::XML_EXTERNAL_DTD_SUBSET, 8, S(u""),
                                               S(u""), S(u"http://h/x.dtd"), S(u"")));
    EXPECT_EQ(U(f.ns.GetEntryEntityXmlSystemId(S(u""), T::XML_EXTERNAL_DTD_SUBSET)
                    ->GetAbsoluteSystemId()),
              u"http://h/x.dtd");
}

// A copy has maps of its own whose entries refer to the same id objects. A change made through an
// id is therefore seen on both sides, while adding or removing an entry is not.
TEST(EntityNamespace, CopiesShareIdsButNotMaps) {
    Fixture f;
    ASSERT_TRUE(f.internal(u"t", T::XML_INTERNAL_GENERAL_ENTITY, u"", T::XML_DOCUMENT_ENTITY));
    CXmlEntityNamespace copy(f.ns);
    // Assigning a namespace to itself must not empty it; the lookups below would then find
    // nothing.
    copy = copy;
    f.ns.GetEntryGeneralEntityXmlSystemId(S(u"t"))->SetLiteralEntityValue(S(u"seen"));
    EXPECT_EQ(U(copy.GetEntryGeneralEntityXmlSystemId(S(u"t"))->GetLiteralEntityValue()), u"seen");
    ASSERT_TRUE(f.internal(u"only", T::XML_INTERNAL_GENERAL_ENTITY, u"", T::XML_DOCUMENT_ENTITY));
    EXPECT_TRUE(copy.GetEntryGeneralEntityXmlSystemId(S(u"only")).isNull());
    EXPECT_TRUE(copy.RemoveEntry(S(u"t"), T::XML_INTERNAL_GENERAL_ENTITY));
    EXPECT_FALSE(f.ns.GetEntryGeneralEntityXmlSystemId(S(u"t")).isNull());
}

// A namespace that counts its destructions and the first-entry calls it gets.
class CountingNamespace : public CXmlEntityNamespace {
  public:
    // The counter belongs to the caller, so it can still be read after the namespace has been
    // destroyed.
    explicit CountingNamespace(int* destroyed) : m_destroyed(destroyed) {}
    ~CountingNamespace() override { ++*m_destroyed; }
    // Counts the call and then lets the base class do the work, which shows whether a repeated
    // call on the holder gets as far as the namespace.
    bool AddFirstEntry(const CXmlSystemId& id) override {
        ++calls;
        return CXmlEntityNamespace::AddFirstEntry(id);
    }
    int calls = 0;

  private:
    int* m_destroyed;
};

TEST(EntityNamespaceHolder, DeletesOnlyWhatItCreatedAndAddsTheFirstEntryOnce) {
    int destroyed = 0;
    // This object lives on the stack, so a holder that deleted it would break the test. The holder
    // merely borrows it.
    CountingNamespace callers(&destroyed);
    {
        CDtdEntityNamespace holder(new CWynDtdEntityNamespace(&callers));
        holder->CreateIfMissing();  // has one already
        EXPECT_EQ(holder->GetNamespace(), &callers);
        EXPECT_TRUE(holder->AddFirstEntry(DocumentId()));
        EXPECT_FALSE(holder->AddFirstEntry(DocumentId()));
        // Two calls on the holder led to one on the namespace: the holder itself remembers that
        // the first entry is in.
        EXPECT_EQ(callers.calls, 1);
        // A second handle to the same holder; letting both go must still not delete the borrowed
        // namespace.
        CDtdEntityNamespace second = holder;
    }
    EXPECT_EQ(destroyed, 0);  // the caller's namespace outlives the holder

    // A tree keeps its own reference to the holder it shares with its parse.
    CDtdTree tree(new CWynDtdTree());
    {
        CDtdEntityNamespace holder(new CWynDtdEntityNamespace());
        holder->CreateIfMissing();
        // The setter returns the holder that was there before, which is null for a new tree.
        EXPECT_TRUE(tree->setDtdEntityNamespace(holder).isNull());
    }
    // The local handle is gone by now, so the tree's reference is what keeps the holder and its
    // namespace alive.
    ASSERT_FALSE(tree->getDtdEntityNamespace().isNull());
    EXPECT_EQ(tree->getEntityNamespace(), tree->getDtdEntityNamespace()->GetNamespace());
    EXPECT_NE(tree->getEntityNamespace(), nullptr);
    // Setting a null holder detaches the old one and returns it, hence the non-null result.
    EXPECT_FALSE(tree->setDtdEntityNamespace(CDtdEntityNamespace()).isNull());
    EXPECT_EQ(tree->getEntityNamespace(), nullptr) << "no holder: no namespace";
    {
        CDtdEntityNamespace empty(new CWynDtdEntityNamespace());
        tree->setDtdEntityNamespace(empty);
        EXPECT_EQ(tree->getEntityNamespace(), nullptr) << "a holder that holds none";
        tree->setDtdEntityNamespace(CDtdEntityNamespace());
    }

    CDtdEntityNamespace empty(new CWynDtdEntityNamespace());
    // With no namespace to pass it on to, the call fails. It must not use up the one allowed first
    // entry, as the same call succeeds once a namespace has been created.
    EXPECT_FALSE(empty->AddFirstEntry(DocumentId()));
    empty->CreateIfMissing();
    EXPECT_TRUE(empty->OwnsNamespace());
    EXPECT_TRUE(empty->AddFirstEntry(DocumentId()));
}

}  // namespace
}  // namespace domtest
