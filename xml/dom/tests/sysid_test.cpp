// System-identifier objects: the counted handle, the unsupported answers, and the
// entity-declaration kinds with their resolution against the declaring entity.
#include "xmltree/sysid.h"

#include "test_support.h"

namespace domtest {
namespace {

// An identifier whose absolute system id is given; counts its destructions.
class BaseId : public CWynXmlSystemId {
  public:
    explicit BaseId(std::u16string absolute, int* destroyed = nullptr)
        : m_absolute(std::move(absolute)), m_destroyed(destroyed) {}
    ~BaseId() override {
        if (m_destroyed) ++*m_destroyed;
    }
    CXmlSystemId::EnumXmlEntityType GetEntityType() const override {
        return CXmlSystemId::XML_EXTERNAL_DTD_SUBSET;
    }
    CVovidString GetAbsoluteSystemId() const override {
        return m_absolute.empty() ? CVovidString(g_pETC_MemMngMalloc, char16_t(0))
                                  : S(m_absolute.c_str());
    }

  private:
    std::u16string m_absolute;
    int* m_destroyed;
};

CXmlSystemId Base(const char16_t* absolute) {
    return CXmlSystemId(new BaseId(absolute));
}

CXmlSystemId Unparsed(const char16_t* systemId, const CXmlSystemId& declaring) {
    return CXmlSystemId(
        new CWynXmlSystemIdUnparsedEntity(S(u"-//P//EN"), S(systemId), declaring, S(u"gif")));
}

TEST(SystemIdHandle, SharesOneObjectAndFreesItWithTheLastHandle) {
    int destroyed = 0;
    {
        CXmlSystemId a(new BaseId(u"file:///a", &destroyed));
        CXmlSystemId b = a;
        EXPECT_TRUE(a == b);
        EXPECT_TRUE(a != Base(u"file:///a"));  // same text, another object
        a = a;
        b = CXmlSystemId();
        EXPECT_TRUE(b.isNull());
        EXPECT_EQ(destroyed, 0);
        EXPECT_EQ(U(a->GetAbsoluteSystemId()), u"file:///a");
    }
    EXPECT_EQ(destroyed, 1);
}

TEST(SystemIdHandle, DeclaringChainLivesAsLongAsItsLastMember) {
    int destroyed = 0;
    CXmlSystemId leaf;
    {
        CXmlSystemId dtd(new BaseId(u"file:///d/main.dtd", &destroyed));
        leaf = Unparsed(u"p.gif", dtd);
    }
    EXPECT_EQ(destroyed, 0);
    EXPECT_EQ(U(leaf->GetAbsoluteSystemId()), u"file:///d/p.gif");
    leaf = CXmlSystemId();
    EXPECT_EQ(destroyed, 1);
}

TEST(UnparsedEntitySystemId, StoresTheSchemeInLowerCaseAndResolvesAgainstItsDeclarer) {
    struct Case {
        const char16_t* declaring;  // nullptr: no declaring id
        const char16_t* systemId;
        const char16_t* absolute;
    };
    const Case cases[] = {
        {u"file:///C:/dtd/main.dtd", u"Pics/A.GIF", u"file:///C:/dtd/Pics/A.GIF"},
        {u"file:///C:/dtd/main.dtd", u"FILE:///C:/a.gif", u"file:///C:/a.gif"},
        {u"file:///C:/dtd/main.dtd", u"../x.gif", u"file:///C:/x.gif"},
        {u"http://h/d/main.dtd", u"/img/x.gif", u"http://h/img/x.gif"},
        {nullptr, u"a.gif", u"a.gif"},
        {nullptr, u"C:\\Dir\\a.gif", u"c:\\Dir\\a.gif"},
        // A declarer without a system id of its own (an in-memory text) resolves nothing.
        {u"", u"a.gif", u"a.gif"},
        // A base that is not absolute resolves nothing either.
        {u"data/doc.xml", u"a.gif", u"a.gif"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.systemId, c.systemId + std::char_traits<char16_t>::length(
                                                               c.systemId)));
        CXmlSystemId declaring = c.declaring ? Base(c.declaring) : CXmlSystemId();
        CXmlSystemId id = Unparsed(c.systemId, declaring);
        EXPECT_EQ(id->GetEntityType(), CXmlSystemId::XML_UNPARSED_ENTITY);
        EXPECT_EQ(U(id->GetAbsoluteSystemId()), c.absolute);
        EXPECT_TRUE(id->GetDeclLocatedXmlSystemId() == declaring);
    }
}

TEST(UnparsedEntitySystemId, ResolutionWalksUpTheChainOfDeclaringIds) {
    CXmlSystemId dtd = Base(u"file:///d/main.dtd");
    CXmlSystemId sub = Unparsed(u"sub/part.ent", dtd);
    CXmlSystemId leaf = Unparsed(u"p.gif", sub);
    EXPECT_EQ(U(sub->GetAbsoluteSystemId()), u"file:///d/sub/part.ent");
    EXPECT_EQ(U(leaf->GetAbsoluteSystemId()), u"file:///d/sub/p.gif");
    // The relative text stays stored; a new system id is resolved the same way.
    leaf->SetSystemId(S(u"Q.GIF"));
    EXPECT_EQ(U(leaf->GetAbsoluteSystemId()), u"file:///d/sub/Q.GIF");
}

TEST(UnparsedEntitySystemId, KeepsPublicIdFlagAndNotation) {
    CXmlSystemId id = Unparsed(u"a.gif", CXmlSystemId());
    CVovidString publicId = S(u"stale");
    EXPECT_FALSE(id->GetResolvedPublicId(publicId));
    EXPECT_EQ(U(publicId), u"-//P//EN");
    id->SetResolvedPublicId(S(u"-//Q//EN"));
    EXPECT_TRUE(id->GetResolvedPublicId(publicId));
    EXPECT_EQ(U(publicId), u"-//Q//EN");
    id->SetUnresolvedPublicId(S(u"-//R//EN"));
    EXPECT_FALSE(id->GetResolvedPublicId(publicId));
    EXPECT_EQ(U(publicId), u"-//R//EN");
    EXPECT_EQ(U(id->GetNotationName()), u"gif");
    id->SetNotationName(S(u"png"));
    EXPECT_EQ(U(id->GetNotationName()), u"png");
    // Never read: no literal text, no URL access, no relative ids.
    id->SetLiteralEntityValue(S(u"text"));
    EXPECT_EQ(U(id->GetLiteralEntityValue()), u"");
    EXPECT_TRUE(id->CreateRelativeXmlSystemId(S(u""), S(u"b.gif"),
                                              CXmlSystemId::XML_UNPARSED_ENTITY)
                    .isNull());
    EXPECT_EQ(U(id->GetAccount()), u"");
    EXPECT_EQ(id->GetFileSystem(), nullptr);

    CXmlSystemId empty(new CWynXmlSystemIdUnparsedEntity());
    EXPECT_FALSE(empty->GetResolvedPublicId(publicId));
    EXPECT_EQ(U(publicId), u"");
    EXPECT_EQ(U(empty->GetAbsoluteSystemId()), u"");
    EXPECT_TRUE(empty->GetDeclLocatedXmlSystemId().isNull());
}

TEST(InternalEntitySystemId, HoldsItsReplacementTextAndNothingElse) {
    CXmlSystemId dtd = Base(u"file:///d/main.dtd");
    for (const char16_t* value : {u"", u"<!ELEMENT a (#PCDATA)>", u"../x.ent"}) {
        CXmlSystemId id(new CWynXmlSystemIdInternalEntity(S(value), dtd));
        EXPECT_EQ(id->GetEntityType(), CXmlSystemId::XML_INTERNAL_PARAMETER_ENTITY);
        EXPECT_EQ(U(id->GetLiteralEntityValue()), value);
        EXPECT_TRUE(id->GetDeclLocatedXmlSystemId() == dtd);
        // Never resolved: the text is no system id.
        EXPECT_EQ(U(id->GetAbsoluteSystemId()), u"");
        id->SetSystemId(S(u"y.ent"));
        EXPECT_EQ(U(id->GetAbsoluteSystemId()), u"");
        CVovidString publicId = S(u"stale");
        EXPECT_FALSE(id->GetResolvedPublicId(publicId));
        EXPECT_EQ(U(publicId), u"");
        EXPECT_EQ(U(id->GetNotationName()), u"");
    }
    CXmlSystemId id(new CWynXmlSystemIdInternalEntity());
    EXPECT_EQ(U(id->GetLiteralEntityValue()), u"");
    EXPECT_TRUE(id->GetDeclLocatedXmlSystemId().isNull());
    id->SetLiteralEntityValue(S(u"new"));
    EXPECT_EQ(U(id->GetLiteralEntityValue()), u"new");
}

}  // namespace
}  // namespace domtest
