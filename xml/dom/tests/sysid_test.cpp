// System-identifier objects: the counted handle, the unsupported answers, and the
// entity-declaration kinds with their resolution against the declaring entity.
#include "xmltree/sysid.h"

#include <cstdio>

#include "test_support.h"

namespace domtest {
namespace {

// An identifier whose absolute system id is given; counts its destructions.
class BaseId : public CWynXmlSystemId {
  public:
    // The counter is optional. Where one is given it must outlive the object, whose destructor
    // writes to it.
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
    // Each call makes a new object, so two handles from the same text do not compare equal.
    return CXmlSystemId(new BaseId(absolute));
}

// The public id and the notation name are fixed, and the tests below expect exactly these values.
CXmlSystemId Unparsed(const char16_t* systemId, const CXmlSystemId& declaring) {
    return CXmlSystemId(
        new CWynXmlSystemIdUnparsedEntity(S(u"-//P//EN"), S(systemId), declaring, S(u"gif")));
}

TEST(SystemIdHandle, SharesOneObjectAndFreesItWithTheLastHandle) {
    // Declared outside the inner block, so it is still there when the last handle goes at the end
    // of that block.
    int destroyed = 0;
    {
        CXmlSystemId a(new BaseId(u"file:///a", &destroyed));
        CXmlSystemId b = a;
        EXPECT_TRUE(a == b);
        EXPECT_TRUE(a != Base(u"file:///a"));  // same text, another object
        // Self-assignment must leave the count at 2. If it lost a share, the next line would
        // destroy the object and the check for 0 would fail.
        a = a;
        // b gives up its share, and a alone keeps the object alive.
        b = CXmlSystemId();
        EXPECT_TRUE(b.isNull());
        EXPECT_EQ(destroyed, 0);
        EXPECT_EQ(U(a->GetAbsoluteSystemId()), u"file:///a");
    }
    EXPECT_EQ(destroyed, 1);
}

// A typed handle derived from the handle counts through its protected steps.
class TypedId : public CXmlSystemId {
  public:
    using CXmlSystemId::CXmlSystemId;
    // Makes the protected counting steps callable, so that a test can change the count without
    // making or dropping handles.
    void take() { addRef(); }
    void drop() { release(); }
};

TEST(SystemIdHandle, DerivedHandlesCountThroughAddRefAndRelease) {
    int destroyed = 0;
    TypedId a(new BaseId(u"file:///a", &destroyed));
    EXPECT_EQ(U((*a).GetAbsoluteSystemId()), u"file:///a");
    // The constructor takes the first reference itself.
    EXPECT_EQ(a->GetCount(), 1);
    a.take();
    EXPECT_EQ(a->GetCount(), 2);
    a.drop();  // not the last reference: the pointer stays
    EXPECT_FALSE(a.isNull());
    EXPECT_EQ(a->GetCount(), 1);
    a.drop();  // the last: the object goes and the handle is empty
    // Emptying the handle with the last reference keeps its destructor from releasing the object a
    // second time.
    EXPECT_TRUE(a.isNull());
    EXPECT_EQ(destroyed, 1);
    TypedId none;
    // Both steps have to do nothing on an empty handle, as there is no object whose count could
    // change.
    none.take();
    none.drop();
    EXPECT_TRUE(none.isNull());
}

TEST(SystemIdHandle, DeclaringChainLivesAsLongAsItsLastMember) {
    int destroyed = 0;
    CXmlSystemId leaf;
    {
        CXmlSystemId dtd(new BaseId(u"file:///d/main.dtd", &destroyed));
        // The new id keeps its own handle on dtd, so the declaring object survives the end of this
        // block.
        leaf = Unparsed(u"p.gif", dtd);
    }
    EXPECT_EQ(destroyed, 0);
    EXPECT_EQ(U(leaf->GetAbsoluteSystemId()), u"file:///d/p.gif");
    // Dropping the leaf destroys it, and its destruction gives up the last share in the declaring
    // id.
    leaf = CXmlSystemId();
    EXPECT_EQ(destroyed, 1);
}

// Runs a table of ids against declaring ids. Only the part before the first colon is put in lower
// case: FILE: becomes file: and a leading C: becomes c:, while the C: inside a path and the file
// names keep their case.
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
        SCOPED_TRACE(
            std::string(c.systemId, c.systemId + std::char_traits<char16_t>::length(c.systemId)));
        // A null entry gives an empty handle, while an empty text gives a real object whose
        // absolute id is empty. Both leave a relative id as it is, but by different ways.
        CXmlSystemId declaring = c.declaring ? Base(c.declaring) : CXmlSystemId();
        CXmlSystemId id = Unparsed(c.systemId, declaring);
        EXPECT_EQ(id->GetEntityType(), CXmlSystemId::XML_UNPARSED_ENTITY);
        EXPECT_EQ(U(id->GetAbsoluteSystemId()), c.absolute);
        // Compares objects, not texts. Where there is no declaring id, both sides are empty
        // handles.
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

TEST(UnparsedEntitySystemId, ALiteralOrABaseWithoutPathResolvesNothing) {
    // A literal has no location: what it declares is resolved as if it had no declaring id.
    CXmlSystemId dtd = Base(u"file:///d/main.dtd");
    CXmlSystemId literal(
        new CWynXmlSystemIdLiteral(S(u"<!ENTITY x SYSTEM 'x.ent'>"), dtd,
                                   CXmlSystemId::XML_INTERNAL_GENERAL_ENTITY));
    EXPECT_EQ(U(literal->GetAbsoluteSystemId()), u"");
    // The literal has a declaring id of its own, but the search does not go on to it, so p.gif
    // stays relative.
    EXPECT_EQ(U(Unparsed(u"p.gif", literal)->GetAbsoluteSystemId()), u"p.gif");
    // The text of an internal parameter entity passes on to the entity that declares it.
    CXmlSystemId pe(new CWynXmlSystemIdInternalEntity(S(u"<!ENTITY x SYSTEM 'x.ent'>"), dtd));
    // This entity's own absolute id is empty just like the literal's, so the empty answer alone
    // does not decide whether the search goes on upwards.
    EXPECT_EQ(U(Unparsed(u"p.gif", pe)->GetAbsoluteSystemId()), u"file:///d/p.gif");
    // A declaring id without a slash after its scheme resolves nothing, as GetAbsolutePath.
    for (const char16_t* base : {u"urn:x:y", u"c:\\data\\doc.xml"}) {
        EXPECT_EQ(U(CXmlSystemId::GetAbsolutePath(S(base), S(u"x.xml"))), u"x.xml");
        EXPECT_EQ(U(Unparsed(u"x.xml", Base(base))->GetAbsoluteSystemId()), u"x.xml");
    }
}

TEST(UnparsedEntitySystemId, KeepsPublicIdFlagAndNotation) {
    CXmlSystemId id = Unparsed(u"a.gif", CXmlSystemId());
    // Starts with another text to show that the call overwrites its argument even when it returns
    // false.
    CVovidString publicId = S(u"stale");
    EXPECT_FALSE(id->GetResolvedPublicId(publicId));
    EXPECT_EQ(U(publicId), u"-//P//EN");
    // Sets the text and the flag together: the getter returns true from here until
    // SetUnresolvedPublicId() puts it back to false.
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
    // The value set just before is dropped, as this kind keeps no literal text.
    EXPECT_EQ(U(id->GetLiteralEntityValue()), u"");
    // The answer is an empty handle, so a caller has to check it before use.
    EXPECT_TRUE(
        id->CreateRelativeXmlSystemId(S(u""), S(u"b.gif"), CXmlSystemId::XML_UNPARSED_ENTITY)
            .isNull());
    EXPECT_EQ(U(id->GetAccount()), u"");
    EXPECT_EQ(id->GetFileSystem(), nullptr);

    // An id built without arguments has empty texts and no declaring id, and its getters still
    // answer.
    CXmlSystemId empty(new CWynXmlSystemIdUnparsedEntity());
    EXPECT_FALSE(empty->GetResolvedPublicId(publicId));
    EXPECT_EQ(U(publicId), u"");
    EXPECT_EQ(U(empty->GetAbsoluteSystemId()), u"");
    EXPECT_TRUE(empty->GetDeclLocatedXmlSystemId().isNull());
}

TEST(InternalEntitySystemId, HoldsItsReplacementTextAndNothingElse) {
    CXmlSystemId dtd = Base(u"file:///d/main.dtd");
    // The values include an empty text and one that looks like a relative path, and neither may be
    // taken for something to resolve.
    for (const char16_t* value : {u"", u"<!ELEMENT a (#PCDATA)>", u"../x.ent"}) {
        CXmlSystemId id(new CWynXmlSystemIdInternalEntity(S(value), dtd));
        EXPECT_EQ(id->GetEntityType(), CXmlSystemId::XML_INTERNAL_PARAMETER_ENTITY);
        EXPECT_EQ(U(id->GetLiteralEntityValue()), value);
        EXPECT_TRUE(id->GetDeclLocatedXmlSystemId() == dtd);
        // Never resolved: the text is no system id.
        EXPECT_EQ(U(id->GetAbsoluteSystemId()), u"");
        // A system id given afterwards has no effect on the absolute id, which stays empty.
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
    // Unlike the unparsed entity above, this kind does store a new literal text.
    id->SetLiteralEntityValue(S(u"new"));
    EXPECT_EQ(U(id->GetLiteralEntityValue()), u"new");
}

// Counts the elements a parse reports and keeps its first error.
class CountingHandler : public CWynXmlDocParseEventHandler {
  public:
    // Lends out a manager that is a member here, so the pointer is good only as long as the
    // handler lives.
    const MemManager* getAllocInfo() const override { return &m_mem; }
    void OnStartElement(const char16_t*, int) override { ++elements; }
    // Appends by length, so text that arrives in several pieces ends up joined in order.
    void OnFindText(const char16_t* chars, int length) override { text.append(chars, length); }
    void OnError(const CQnDOMException& e) override {
        // Zero stands for no error yet, so later errors do not replace the first.
        if (!error) error = e.WCode();
    }
    int elements = 0;
    int error = 0;
    std::u16string text;

  private:
    MemManager m_mem{true};
};

// Result of one attempt to parse. If made is false there was no parser, and the other fields are
// zero or empty.
struct Parsed {
    bool made;
    int elements;
    int error;
    std::u16string text;
};

// Makes a parser for the id, runs it with a counting handler and returns what was seen. A failure
// counts whether it is reported through OnError() or thrown, so callers need only look at error.
Parsed ParseThrough(const CXmlSystemId& id) {
    // The raw pointer is for reading the results. The handle on the next line owns the object, so
    // the pointer is good only while that handle lives.
    auto* counter = new CountingHandler();
    CXmlDocParseEventHandler handler(counter);
    CAdminObject<CWynXmlDocParser> parser = id->CreateParser(handler);
    // An id whose kind is not parsed gives no parser. That is an expected answer here and not an
    // error.
    if (!parser) return {false, 0, 0, u""};
    try {
        parser->Parse();
    } catch (const CQnDOMException& e) {
        // A thrown error counts only if the handler has not already kept one.
        if (!counter->error) counter->error = e.WCode();
    }
    return {true, counter->elements, counter->error, counter->text};
}

// Declaring id for the factory test. Its account and content type differ from those passed to the
// factory, so a result shows which of the two it got them from.
CXmlSystemId HttpBase() {
    return CXmlSystemId(new CWynXmlSystemIdHttp(S(u""), S(u"http://h/d/x.xml"), CXmlSystemId(),
                                                CXmlSystemId::XML_DOCUMENT_ENTITY, S(u"user"),
                                                S(u"secret"), S(u"text/xml")));
}

TEST(FileSystemIdFactory, ChoosesTheClassByScheme) {
    enum Kind { FILE_ID, HTTP_ID, FTP_ID };
    const struct {
        const char16_t* systemId;
        bool declared;  // declared in HttpBase()
        Kind kind;
        const char16_t* absolute;  // null: not checked
        const char16_t* account;
        const char16_t* contentType;
    } cases[] = {
        {u"HTTP://h/a.xml", false, HTTP_ID, u"http://h/a.xml", u"acc", u"text/plain"},
        {u"Ftp://h/a.xml", false, FTP_ID, u"ftp://h/a.xml", u"acc", u""},
        {u"FTP://h/a.xml", true, FTP_ID, u"ftp://h/a.xml", u"acc", u""},
        {u"file:///C:/a.xml", false, FILE_ID, u"file:///C:/a.xml", u"acc", u""},
        // A drive path with a forward slash is absolute and never resolved.
        {u"C:/data/a.xml", true, FILE_ID, u"c:/data/a.xml", u"acc", u""},
        // Relative ids come from the declaring id, with its account and content type.
        {u"a.xml", true, HTTP_ID, u"http://h/d/a.xml", u"user", u"text/xml"},
        {u"C:\\data\\a.xml", true, HTTP_ID, nullptr, u"user", u"text/xml"},
        {u"a.xml", false, FILE_ID, u"a.xml", u"acc", u""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(
            std::string(c.systemId, c.systemId + std::char_traits<char16_t>::length(c.systemId)));
        // Every row passes the same account and content type, so the differences in the results
        // come from the system id and the declaring id alone.
        CXmlSystemId id = CXmlSystemIdFileFactory::CreateXmlSystemIdFile(
            S(u"-//P//EN"), S(c.systemId), c.declared ? HttpBase() : CXmlSystemId(),
            CXmlSystemId::XML_EXTERNAL_PARSED_ENTITY, S(u"acc"), S(u"pw"), S(u"text/plain"));
        ASSERT_FALSE(id.isNull());
        // The two casts pick out HTTP and FTP. FILE_ID is what remains and is not confirmed by a
        // cast of its own.
        Kind kind = dynamic_cast<CWynXmlSystemIdHttp*>(id.get())  ? HTTP_ID
                    : dynamic_cast<CWynXmlSystemIdFtp*>(id.get()) ? FTP_ID
                                                                  : FILE_ID;
        EXPECT_EQ(kind, c.kind);
        // The drive path with backslashes has no expected text. Its row checks that it is treated
        // as relative and so takes the class of its declaring id.
        if (c.absolute) {
            EXPECT_EQ(U(id->GetAbsoluteSystemId()), c.absolute);
        }
        EXPECT_EQ(U(id->GetAccount()), c.account);
        // Only HTTP ids report a content type. The FTP and file rows answer with an empty text
        // although text/plain was passed in.
        EXPECT_EQ(U(id->GetContentType()), c.contentType);
        EXPECT_EQ(id->GetEntityType(), CXmlSystemId::XML_EXTERNAL_PARSED_ENTITY);
        CVovidString publicId;
        // The public id given to the factory is stored but counts as unresolved.
        EXPECT_FALSE(id->GetResolvedPublicId(publicId));
        EXPECT_EQ(U(publicId), u"-//P//EN");
    }
}

TEST(FileSystemId, ParsesOnlyTheKindsReadFromAResource) {
    std::string path = ::testing::TempDir() + "sysid_file_test.xml";
    {
        // Binary mode writes the bytes as they stand, without line-end translation.
        FILE* f = std::fopen(path.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fputs("<r><a/><b/></r>", f);
        std::fclose(f);
    }
    std::u16string uri = u"file://" + U(localPathText(path));
    // Goes through the entity types by number. Only the making of a parser is checked here, as
    // none of them is run.
    for (int type = 1; type <= 10; ++type) {
        auto t = static_cast<CXmlSystemId::EnumXmlEntityType>(type);
        CXmlSystemId id(new CWynXmlSystemIdFile(S(u""), S(uri.c_str()), CXmlSystemId(), t, S(u""),
                                                S(u""), S(u"")));
        // The kinds for which a file id must give a parser. The other five must give an empty
        // result.
        bool parsed = type == 2 || type == 4 || type == 6 || type == 7 || type == 10;
        CXmlDocParseEventHandler handler(new CountingHandler());
        EXPECT_EQ(static_cast<bool>(id->CreateParser(handler)), parsed) << type;
    }
    CXmlSystemId doc(new CWynXmlSystemIdFile(S(u""), S(uri.c_str()), CXmlSystemId(),
                                             CXmlSystemId::XML_DOCUMENT_ENTITY, S(u""), S(u""),
                                             S(u"")));
    Parsed p = ParseThrough(doc);
    EXPECT_EQ(p.error, 0);
    // The elements r, a and b.
    EXPECT_EQ(p.elements, 3);
    // A relative id reads through the file reader, resolved against its declaring id.
    CXmlSystemId missing = doc->CreateRelativeXmlSystemId(S(u""), S(u"no-such-file.xml"),
                                                          CXmlSystemId::XML_DOCUMENT_ENTITY);
    // With no parser the error would be 0, so this also shows that one was made.
    EXPECT_NE(ParseThrough(missing).error, 0);
    // Comes last because the parse of doc above reads the file.
    std::remove(path.c_str());
}

TEST(LiteralSystemId, ParsesTextAsADocumentOrAsContent) {
    const struct {
        CXmlSystemId::EnumXmlEntityType type;
        bool parsed;
    } cases[] = {
        {CXmlSystemId::XML_DOCUMENT_ENTITY, true},
        {CXmlSystemId::XML_INTERNAL_GENERAL_ENTITY, true},
        {CXmlSystemId::XML_INTERNAL_PARAMETER_ENTITY, false},
        {CXmlSystemId::XML_EXTERNAL_PARSED_ENTITY, false},
        {CXmlSystemId::XML_EXTERNAL_DTD_SUBSET, false},
        {CXmlSystemId::XML_UNSPECIFIED, false},
        {CXmlSystemId::XML_EXTERNAL_LITERAL, false},
    };
    for (const auto& c : cases) {
        CXmlSystemId id(new CWynXmlSystemIdLiteral(S(u"<r>x</r>"), CXmlSystemId(), c.type));
        Parsed p = ParseThrough(id);
        // A literal can be read as a document or as the content of a general entity. For the other
        // types listed here no parser is made.
        EXPECT_EQ(p.made, c.parsed) << c.type;
        if (c.parsed) {
            EXPECT_EQ(p.error, 0);
            EXPECT_EQ(p.elements, 1);
            // Only the text between the tags is reported, without the markup.
            EXPECT_EQ(p.text, u"x");
        }
        // Holds for every type in the table: a literal has no location, whether it can be parsed
        // or not.
        EXPECT_EQ(U(id->GetAbsoluteSystemId()), u"");
    }
    // A literal built without arguments has the unspecified type, which is one of those that give
    // no parser.
    CXmlSystemId empty(new CWynXmlSystemIdLiteral());
    EXPECT_EQ(empty->GetEntityType(), CXmlSystemId::XML_UNSPECIFIED);
    EXPECT_FALSE(ParseThrough(empty).made);
}

TEST(LiteralSystemId, BufferIsReadInPlaceUpToItsLength) {
    // The id reads from this array and keeps no copy up front, so the array has to outlive the id
    // and the parse.
    const char16_t text[] = u"<r>abc</r><!--beyond the length-->";
    // The length 10 covers exactly <r>abc</r>: 3 characters for the start tag, 3 of text and 4 for
    // the end tag. The comment behind it must not be seen.
    CXmlSystemId id(new CWynXmlSystemIdLiteralBuffer(text, 10, CXmlSystemId(),
                                                     CXmlSystemId::XML_DOCUMENT_ENTITY));
    Parsed p = ParseThrough(id);
    EXPECT_EQ(p.error, 0);
    EXPECT_EQ(p.text, u"abc");
    EXPECT_EQ(U(id->GetLiteralEntityValue()), u"<r>abc</r>");
    const char16_t withNul[] = {u'a', 0, u'b'};
    CXmlSystemId short_(new CWynXmlSystemIdLiteralBuffer(withNul, 3, CXmlSystemId(),
                                                         CXmlSystemId::XML_DOCUMENT_ENTITY));
    // The text ends at the zero character even though the given length of 3 goes on past it.
    EXPECT_EQ(U(short_->GetLiteralEntityValue()), u"a");
    // A text set later takes the place of the buffer, and the parse reads the new text.
    short_->SetLiteralEntityValue(S(u"<s/>"));
    EXPECT_EQ(ParseThrough(short_).elements, 1);
}

TEST(SystemIdHandle, UriPositionsAndResolution) {
    const struct {
        const char16_t* uri;
        int colon, pathStart, lastSlash;
    } positions[] = {
        {u"file:///x", 4, 8, 7},     {u"file:/x", 4, 6, 5},     {u"file://srv/x", 4, 11, 10},
        {u"file://srv/", 4, -1, 10}, {u"file://srv", 4, -1, 6}, {u"C:\\a", 1, -1, -1},
        {u"1x:/a", -1, -1, -1},      {u"name", -1, -1, -1},     {u"", -1, -1, -1},
    };
    for (size_t i = 0; i < std::size(positions); ++i) {
        const auto& p = positions[i];
        CVovidString uri = S(p.uri);
        // The two calls below take this position. When it is -1, as for 1x:/a, where a scheme may
        // not begin with a digit, they answer -1 as well.
        int colon = CXmlSystemId::GetAbsoluteUriColonPos(uri);
        EXPECT_EQ(colon, p.colon) << "row " << i;
        EXPECT_EQ(CXmlSystemId::GetAbsoluteUriAbsPathStartPos(uri, colon), p.pathStart)
            << "row " << i;
        EXPECT_EQ(CXmlSystemId::GetAbsoluteUriLastSlashPos(uri, colon), p.lastSlash) << "row " << i;
    }
    // An absolute reference comes back unchanged, even with a dot segment in it, while x.dtd#f
    // loses its fragment when it is resolved. An escape already in the text, such as %C3%A9, is
    // not escaped a second time.
    const struct {
        const char16_t *base, *reference, *expected;
    } resolutions[] = {
        // Resolved as every system id is (the resolution's own cases are tested with it).
        {u"file:///d/e/a.xml", u"../b.dtd", u"file:///d/b.dtd"},
        {u"file:///d/a.xml", u"x.dtd#f", u"file:///d/x.dtd"},
        // Left as they are: nothing to resolve against, or nothing to resolve.
        {u"", u"b.dtd", u"b.dtd"},
        {u"relative/a.xml", u"b.dtd", u"b.dtd"},
        {u"c:x.xml", u"b.dtd", u"b.dtd"},
        {u"file:///d/a.xml", u"http://h/./b.dtd", u"http://h/./b.dtd"},
        // Characters outside ASCII become the escapes of their UTF-8 bytes.
        {u"file:///d/doc.xml", u"\u00e9.xml", u"file:///d/%C3%A9.xml"},
        {u"file:///d/doc.xml", u"caf\u00e9/x.xml", u"file:///d/caf%C3%A9/x.xml"},
        {u"file:///d/doc.xml", u"caf%C3%A9/x.xml", u"file:///d/caf%C3%A9/x.xml"},
        // A text no URI holds is no failure: it comes back as it is.
        {u"file:///d/doc.xml", u"\xD800.xml", u"file:///d/\xD800.xml"},
    };
    // Failures are named by row number, as some of the texts hold characters that would not print
    // well.
    for (size_t i = 0; i < std::size(resolutions); ++i) {
        const auto& r = resolutions[i];
        // The row with \xD800 is half of a surrogate pair. It has no UTF-8 form, so it cannot be
        // escaped and is kept in the result as it stands.
        EXPECT_EQ(U(CXmlSystemId::GetAbsolutePath(S(r.base), S(r.reference))), r.expected)
            << "row " << i;
    }
}

}  // namespace
}  // namespace domtest
