// Saving through system ids: parse events written as text by a save target's handler, and
// DOM trees replayed as parse events by the document id's tree walker. Both must give the
// text the serializer writes for the loaded tree.
#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>

#include "test_support.h"
#include "testsupport/scratch_folder.h"
#include "xmltree/dommanager.h"
#include "xmltree/parsehandler.h"
#include "xmltree/sysid.h"

namespace domtest {
namespace {

using DocPtr = std::unique_ptr<CWynDOMManager::DocumentRef, void (*)(CWynDOMManager::DocumentRef*)>;

// The document needs an explicit release before its handle is deleted, so both steps sit in the
// deleter and run in that order however a test ends. The lambda captures nothing, which lets it
// convert to the function pointer that DocPtr stores.
DocPtr NewDoc() {
    return DocPtr(new CWynDOMManager::DocumentRef(CWynDOMManager::CreateDocument()),
                  [](CWynDOMManager::DocumentRef* d) {
                      CWynDOMManager::ReleaseDocument(*d);
                      delete d;
                  });
}

// Takes the length from the string, where S relies on a terminated literal.
CVovidString V(const std::u16string& s) {
    return CVovidString(g_pETC_MemMngMalloc, s.data(), s.size());
}

// Loads text with the save options of flags; returns the document (null when not loaded).
DocPtr LoadText(const std::u16string& text, unsigned flags = 0) {
    DocPtr doc = NewDoc();
    CWynDOMManager::SetLoadOption(*doc, CDOMManager::ENUM_LOAD_EXTFILE_EXPANSION, 1);
    // One flags value carries all the save options: the low four bits choose the line end, 0x10
    // turns on optional white space and 0x100 writes defaulted attributes. So 0x12 means line end
    // 2 with optional white space. The writing handlers get the same value, which lets both sides
    // of a comparison follow the same settings.
    CWynDOMManager::SetSaveOption(*doc, CDOMManager::ENUM_SAVE_END_OF_LINE, int(flags & 0xF));
    CWynDOMManager::SetSaveOption(*doc, CDOMManager::ENUM_SAVE_OPTIONAL_WHITE_SPACE,
                                  (flags & 0x10) ? 1 : 0);
    CWynDOMManager::SetSaveOption(*doc, CDOMManager::ENUM_SAVE_DEFAULTED_ATTR,
                                  (flags & 0x100) ? 1 : 0);
    CVovidString t = V(text);
    // The null deleter does no harm, because unique_ptr calls its deleter only for a non-null
    // pointer. Callers have to check the result before they use it.
    if (CodeOf([&] { CWynDOMManager::LoadStringA(*doc, t); }) != 0) return DocPtr(nullptr, nullptr);
    return doc;
}

// Gives the text the other two routes are measured against. It takes no flags because the save
// options were already set on the document when it was loaded.
std::u16string Serialized(CWynDOMManager::DocumentRef& doc) {
    CStringBuffer buffer(nullptr);
    Node node(doc);
    EXPECT_TRUE(CWynDOMManager::SaveString(node, buffer));
    return U(buffer.mergeStringBuffer());
}

// Yields null when the object behind the handle is not a CWynXmlParseEventHandler, so a caller
// that cannot rule this out has to check.
CWynXmlParseEventHandler* Parsing(CXmlDocParseEventHandler& h) {
    return dynamic_cast<CWynXmlParseEventHandler*>(h.getBase());
}

// Parses text into a save target's handler; returns the parse's error code.
int ParseInto(CXmlDocParseEventHandler& h, const std::u16string& text) {
    CAdminObject<CWynXmlStreamReader> reader(new CWynXmlStringReader(V(text)));
    CWynXmlParseEventHandler* p = Parsing(h);
    if (!p) return -1;
    // The parser hands its error back as an object and does not throw it, so CodeOf is not needed
    // here. The -1 above marks a handler that cannot parse at all.
    CQnDOMException e = p->ParseDocument(reader, std::u16string());
    return e.IsError() ? e.WCode() : 0;
}

// Text -> parse events -> writing handler -> text.
std::u16string Written(const std::u16string& text, unsigned flags, int* code = nullptr) {
    CStringBuffer buffer(nullptr);
    CXmlSystemId literal(new CWynXmlSystemIdLiteral());
    CXmlDocParseEventHandler h =
        static_cast<CWynXmlSystemIdLiteral*>(literal.get())->CreateEventHandler(buffer, flags);
    int c = ParseInto(h, text);
    if (code) *code = c;
    // Letting the handler go before the buffer is read makes sure that nothing it still does on
    // release comes after the read.
    h = CXmlDocParseEventHandler();
    return U(buffer.mergeStringBuffer());
}

// Tree -> tree walker -> writing handler -> text.
std::u16string Walked(Node node, unsigned flags) {
    CStringBuffer buffer(nullptr);
    CXmlSystemId literal(new CWynXmlSystemIdLiteral());
    CXmlDocParseEventHandler h =
        static_cast<CWynXmlSystemIdLiteral*>(literal.get())->CreateEventHandler(buffer, flags);
    CXmlSystemId source(new CWynXmlSystemIdDocument(node));
    // The walker sends the tree to h as events, so h has to stay alive until the walker is done.
    // The flags go to both the handler and the walker.
    CAdminObject<CWynXmlDocParser> walker =
        static_cast<CWynXmlSystemIdDocument*>(source.get())->CreateParser(h, flags);
    EXPECT_TRUE(walker.get() != nullptr);
    // EXPECT_TRUE only records a failure and goes on, so the null case still has to be kept from
    // the call.
    if (walker.get()) walker->Parse();
    // The walker is released before the handler it feeds, and both before the buffer is read.
    walker.reset();
    h = CXmlDocParseEventHandler();
    return U(buffer.mergeStringBuffer());
}

// Binary mode keeps CR and CR LF as they are on disk, which the line end tests compare byte by
// byte. A file that cannot be opened gives an empty string.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteFile(const std::string& path, const std::string& content) {
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // content is on disk when the function returns.
    std::ofstream(path, std::ios::binary) << content;
}

// The order of the members matters: path is initialised from folder, so folder has to be declared
// first.
struct TempDir {
    testsupport::ScratchFolder folder{"xmltree_write"};
    std::string path = folder.path();
    // Lists the names in the folder in the order readdir gives them. Names that start with a dot
    // are left out, which removes the entries for the folder itself and its parent.
    std::vector<std::string> files() const {
        std::vector<std::string> out;
        if (DIR* d = opendir(path.c_str())) {
            while (dirent* e = readdir(d))
                if (e->d_name[0] != '.') out.push_back(e->d_name);
            closedir(d);
        }
        return out;
    }
};

CXmlSystemId FileId(const std::string& path) {
    return CXmlSystemId(new CWynXmlSystemIdFile(S(u""), ResolveSystemIdPath(localPathText(path)),
                                                CXmlSystemId(), CXmlSystemId::XML_DOCUMENT_ENTITY,
                                                S(u""), S(u""), S(u"")));
}

struct RoundTrip {
    const char* what;
    const char16_t* text;
    // Uses the bit layout that LoadText takes apart.
    unsigned flags;
};

// The rows state no expected text, because both tests compare with what the serializer writes. The
// CDATA row holds x]]>y<& split over two sections, as one section cannot contain its own end mark.
// In the escaping row the tab, LF and CR are written as character references, since an XML parser
// turns the bare characters in an attribute value into spaces.
const RoundTrip kRoundTrips[] = {
    {"elements and attributes", u"<a x='1' y=\"2\"><b/><c>t</c><d></d></a>", 0},
    {"escaping in text and values",
     u"<a v='&lt;&amp;&quot;&#9;&#10;&#13;'>&lt;&amp;&gt;&#13;\"'</a>", 0},
    {"CDATA holding its end", u"<a><![CDATA[x]]]]><![CDATA[>y<&]]></a>", 0},
    {"comments and instructions around the root",
     u"<?p one?><!--c--><a><?q?><!-- in --></a><!--after--><?r two?>", 0},
    {"declaration with encoding and standalone",
     u"<?xml version='1.0' encoding='UTF-8' standalone='yes'?><a/>", 0},
    {"internal subset, defaults left out, reference kept",
     u"<!DOCTYPE a [\n<!ELEMENT a (#PCDATA|b)*>\n<!ATTLIST a d CDATA 'dv' t (x|y) #IMPLIED>"
     u"\n<!ENTITY e 'E<b/>'>\n<!-- note -->\n]><a t='x'>1&e;2&amp;</a>",
     0},
    {"defaulted attributes with the flag", u"<!DOCTYPE a [<!ATTLIST a d CDATA 'dv'>]><a/>", 0x100},
    {"external id", u"<!DOCTYPE a PUBLIC 'p' 'missing.dtd'><a/>", 0},
    {"namespaces", u"<p:a xmlns:p='urn:p' xmlns='urn:d' p:x='1'><b/></p:a>", 0},
    {"optional white space", u"<?xml version='1.0'?><!DOCTYPE a [<!ELEMENT a ANY>]><a x='1'><b/></a>",
     0x10},
    {"CR line ends", u"<!--a\nb--><a>\n</a>", 1},
    {"CR LF line ends", u"<!--a\nb--><a>\n</a>", 2},
    {"attribute values normalised by type",
     u"<!DOCTYPE a [<!ATTLIST a n NMTOKENS #IMPLIED>]><a n='  x   y ' c=' p  q '/>", 0},
};

// The same text takes two routes: through a tree to the serializer, and as parse events straight
// to the writing handler, with no tree on the second route.
TEST(WriteHandlerTest, ParsedTextWritesAsTheSerializerWritesItsTree) {
    for (const RoundTrip& c : kRoundTrips) {
        SCOPED_TRACE(c.what);
        DocPtr doc = LoadText(c.text, c.flags);
        ASSERT_TRUE(doc.get());
        const std::u16string expected = Serialized(*doc);
        // Starts at a value other than 0, so the check below also fails if Written does not set
        // it.
        int code = -1;
        EXPECT_EQ(Written(c.text, c.flags, &code), expected);
        EXPECT_EQ(code, 0);
    }
}

// Here both sides start from one loaded tree, so a difference comes from the walker or the writing
// handler and not from parsing.
TEST(WriteHandlerTest, WalkedTreeWritesAsTheSerializerWritesIt) {
    for (const RoundTrip& c : kRoundTrips) {
        SCOPED_TRACE(c.what);
        DocPtr doc = LoadText(c.text, c.flags);
        ASSERT_TRUE(doc.get());
        EXPECT_EQ(Walked(Node(*doc), c.flags), Serialized(*doc));
    }
    // An element is written with its document's declaration and without the DOCTYPE.
    DocPtr doc = LoadText(u"<!DOCTYPE a [<!ELEMENT a ANY>]><a><b k='v'>x</b></a>");
    ASSERT_TRUE(doc.get());
    Node b((*doc)->getDocumentElement()->itemP(0));
    CStringBuffer buffer(nullptr);
    ASSERT_TRUE(CWynDOMManager::SaveString(b, buffer));
    EXPECT_EQ(Walked(b, 0), U(buffer.mergeStringBuffer()));
}

// Sorted because readdir promises no order. A folder that cannot be opened gives an empty list,
// which lets the suite test skip itself where the data is absent.
std::vector<std::string> XmlFiles(const std::string& dir) {
    std::vector<std::string> names;
    if (DIR* d = opendir(dir.c_str())) {
        while (dirent* e = readdir(d)) {
            std::string n = e->d_name;
            if (n.size() > 4 && n.compare(n.size() - 4, 4, ".xml") == 0) names.push_back(n);
        }
        closedir(d);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// The valid documents of the W3C suite: every tree, walked into the writing handler, gives
// the serializer's text; so does the text of every standalone one parsed into it.
TEST(WriteHandlerTest, ConformanceSuiteValidDocuments) {
    // A relative path, so the suite is found only when the test runs from the matching working
    // directory.
    const std::string base = "../shared/testdata/xmlconf/xmltest/valid/";
    int walked = 0, parsed = 0;
    for (const char* sub : {"sa/", "ext-sa/", "not-sa/"}) {
        const std::string dir = base + sub;
        for (const std::string& n : XmlFiles(dir)) {
            SCOPED_TRACE(dir + n);
            std::string full = dir + n;
            DocPtr doc = NewDoc();
            CVovidString p = localPathText(full);
            // A document that does not load is passed over without a failure. The minimum counts
            // at the end keep this from hiding a loader that refuses many of them.
            if (CodeOf([&] { CWynDOMManager::LoadFile(*doc, p); }) != 0) continue;
            const std::u16string expected = Serialized(*doc);
            EXPECT_EQ(Walked(Node(*doc), 0), expected);
            ++walked;
            if (std::string(sub) != "sa/") continue;
            CStringBuffer buffer(nullptr);
            CXmlSystemId literal(new CWynXmlSystemIdLiteral());
            // The steps of Written, spelled out because the input is a file: the reader opens it
            // by its absolute system id, and the parse gets that id too, where ParseInto passes an
            // empty one.
            CXmlDocParseEventHandler h =
                static_cast<CWynXmlSystemIdLiteral*>(literal.get())->CreateEventHandler(buffer, 0);
            CXmlSystemId source = FileId(full);
            CAdminObject<CWynXmlStreamReader> reader(
                new CWynXmlFileReader(source->GetAbsoluteSystemId(), nullptr));
            EXPECT_FALSE(
                Parsing(h)->ParseDocument(reader, U(source->GetAbsoluteSystemId())).IsError());
            h = CXmlDocParseEventHandler();
            EXPECT_EQ(U(buffer.mergeStringBuffer()), expected);
            ++parsed;
        }
    }
    // No document walked counts as missing data and skips the test. Once at least one was walked,
    // more than 150 walks and more than 100 parses are required.
    if (walked == 0) GTEST_SKIP() << "no conformance suite at " << base;
    EXPECT_GT(walked, 150);
    EXPECT_GT(parsed, 100);
}

TEST(WriteHandlerTest, LineEndsAndFlagsOfTheSaveTargets) {
    struct C {
        unsigned flags;
        const char* expected;
    };
    // The input has one line end, inside the root, and the writer adds one after the declaration
    // and one after the root. All three follow the flags: with 1 each is a CR, with 2 each is CR
    // LF, and 15 gives the same text as 2. Bit 0x10 adds the spaces around the equals signs and
    // before the closing marks.
    const C cases[] = {
        {0, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<a>\n</a>\n"},
        {1, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r<a>\r</a>\r"},
        {2, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<a>\r\n</a>\r\n"},
        {15, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<a>\r\n</a>\r\n"},
        {0x10, "<?xml version = \"1.0\" encoding = \"UTF-8\" ?>\n<a >\n</a >\n"},
        {0x12, "<?xml version = \"1.0\" encoding = \"UTF-8\" ?>\r\n<a >\r\n</a >\r\n"},
    };
    TempDir tmp;
    // Every round writes to the same path, so from the second one on the save also has to replace
    // an existing file.
    for (const C& c : cases) {
        SCOPED_TRACE(c.flags);
        std::string path = tmp.path + "/out.xml";
        CXmlSystemId id = FileId(path);
        CXmlDocParseEventHandler h =
            static_cast<CWynXmlSystemIdFile*>(id.get())->CreateEventHandler(c.flags);
        const char16_t* input = u"<?xml version='1.0' encoding='UTF-8'?><a>\n</a>";
        EXPECT_EQ(ParseInto(h, input), 0);
        // The file is read only after the handler is gone, so that the save is over by then.
        h = CXmlDocParseEventHandler();
        EXPECT_EQ(ReadFile(path), c.expected);
        // The string target takes the same line ends.
        std::u16string text = Written(input, c.flags);
        // Copying 16-bit units into chars keeps the text intact only because the output is pure
        // ASCII.
        EXPECT_EQ(std::string(text.begin(), text.end()), c.expected);
    }
    // The plain form writes CR LF with optional white space.
    std::string path = tmp.path + "/plain.xml";
    CXmlSystemId id = FileId(path);
    // Called through the base id without a cast or flags. The result has the form that 0x12 gives
    // in the table above.
    CXmlDocParseEventHandler h = id->CreateEventHandler();
    EXPECT_EQ(ParseInto(h, u"<?xml version='1.0' encoding='UTF-8'?><a/>"), 0);
    h = CXmlDocParseEventHandler();
    EXPECT_EQ(ReadFile(path), "<?xml version = \"1.0\" encoding = \"UTF-8\" ?>\r\n<a />\r\n");
    // The literal's plain form writes into a scratch buffer of its own; a caller's buffer
    // is emptied first.
    CXmlSystemId literal(new CWynXmlSystemIdLiteral());
    CXmlDocParseEventHandler scratch = literal->CreateEventHandler();
    // The scratch buffer cannot be reached from here, so only the parse's code can be checked.
    EXPECT_EQ(ParseInto(scratch, u"<a/>"), 0);
    CStringBuffer buffer(nullptr);
    buffer.append(u"old text");
    CXmlDocParseEventHandler into =
        static_cast<CWynXmlSystemIdLiteral*>(literal.get())->CreateEventHandler(buffer, 0);
    // The old text is gone as soon as the handler is made, before any event arrives.
    EXPECT_EQ(buffer.length(), 0u);
    // A buffer literal is no save target.
    const char16_t text[] = u"<a/>";
    // The 4 counts the characters of the text without its terminator.
    CXmlSystemId inPlace(
        new CWynXmlSystemIdLiteralBuffer(text, 4, CXmlSystemId(), CXmlSystemId::XML_DOCUMENT_ENTITY));
    EXPECT_TRUE(inPlace->CreateEventHandler() == CXmlDocParseEventHandler());
}

// A failed or unfinished save leaves the target as it was, and no stray file beside it.
TEST(WriteHandlerTest, FailedSavesLeaveTheTargetAsItWas) {
    TempDir tmp;
    const std::string path = tmp.path + "/doc.xml";
    struct C {
        const char* what;
        const char16_t* text;
    };
    // The second row puts the character in a comment, where XML knows no character references, so
    // US-ASCII output has no way to express it.
    const C parseFailures[] = {
        {"not well-formed after the root started", u"<a><b>text</c></a>"},
        {"character the encoding cannot hold in a comment",
         u"<?xml version='1.0' encoding='US-ASCII'?><a><!-- \u3042 --></a>"},
        {"no root element", u"<!-- only -->"},
    };
    for (const C& c : parseFailures) {
        SCOPED_TRACE(c.what);
        WriteFile(path, "old");
        CXmlSystemId id = FileId(path);
        CXmlDocParseEventHandler h =
            static_cast<CWynXmlSystemIdFile*>(id.get())->CreateEventHandler(0u);
        EXPECT_NE(ParseInto(h, c.text), 0);
        h = CXmlDocParseEventHandler();
        EXPECT_EQ(ReadFile(path), "old");
        // Comparing the whole listing shows that a temporary file left beside the target would
        // fail the test, even with the old content intact.
        EXPECT_EQ(tmp.files(), std::vector<std::string>{"doc.xml"});
    }

    // A tree the text cannot hold: the walker's save fails with the serializer's code.
    DocPtr doc = LoadText(u"<a/>");
    ASSERT_TRUE(doc.get());
    // XML forbids two hyphens in a row inside a comment. The DOM call accepts the text, so the
    // trouble comes up only when the tree is written.
    Node comment((*doc)->createComment(S(u"a--b")));
    (*doc)->getDocumentElement()->appendChild(comment);
    WriteFile(path, "old");
    {
        CXmlSystemId id = FileId(path);
        CXmlDocParseEventHandler h =
            static_cast<CWynXmlSystemIdFile*>(id.get())->CreateEventHandler(0u);
        CXmlSystemId source(new CWynXmlSystemIdDocument(Node(*doc)));
        CAdminObject<CWynXmlDocParser> walker = source->CreateParser(h);
        walker->Parse();
        // Checked while the walker and the handler still exist, and again after the block has
        // released them, so neither the failed walk nor the release may touch the file.
        EXPECT_EQ(ReadFile(path), "old");
    }
    EXPECT_EQ(ReadFile(path), "old");

    // A save stopped by its abort flag writes nothing.
    std::remove(path.c_str());
    {
        // The handler is given the address of this flag, so the flag is declared first and is
        // destroyed after the handler.
        std::atomic<bool> stop{true};
        CXmlSystemId id = FileId(path);
        CXmlDocParseEventHandler h =
            static_cast<CWynXmlSystemIdFile*>(id.get())->CreateEventHandler(0u);
        Parsing(h)->setAbortFlag(&stop);
        EXPECT_EQ(ParseInto(h, u"<a>text</a>"), 0x1101);
    }
    EXPECT_TRUE(tmp.files().empty());

    // A walk stopped before its end, or a handler aborted, writes nothing either.
    DocPtr good = LoadText(u"<a><b/>x</a>");
    ASSERT_TRUE(good.get());
    // Round 0 walks normally, round 1 stops the walker and round 2 aborts the handler, in both
    // cases before Parse is called. Without round 0, the empty folder in the others could also
    // mean that this setup never writes a file.
    for (int how = 0; how < 3; ++how) {
        SCOPED_TRACE(how);
        CXmlSystemId id = FileId(path);
        CXmlDocParseEventHandler h =
            static_cast<CWynXmlSystemIdFile*>(id.get())->CreateEventHandler(0u);
        CXmlSystemId source(new CWynXmlSystemIdDocument(Node(*good)));
        CAdminObject<CWynXmlDocParser> walker = source->CreateParser(h);
        if (how == 1) walker->StopParse();
        if (how == 2) h->Abort();
        walker->Parse();
        walker.reset();
        h = CXmlDocParseEventHandler();
        // The unstopped walk (0) shows the same save completes.
        EXPECT_EQ(tmp.files().empty(), how != 0);
        // Clears the file that round 0 leaves, so the next round starts with an empty folder. In
        // the other rounds there is nothing to remove and the call just fails.
        std::remove(path.c_str());
    }

    // A target that cannot be written fails the parse without a crash.
    CXmlSystemId nowhere = FileId(tmp.path + "/no/such/dir/doc.xml");
    CXmlDocParseEventHandler h =
        static_cast<CWynXmlSystemIdFile*>(nowhere.get())->CreateEventHandler(0u);
    EXPECT_NE(ParseInto(h, u"<a/>"), 0);
}

// An id over the whole document works both ways, as a source to walk and as a target to load into.
// An id over an element can only be walked: its CreateEventHandler gives an empty handler, while
// CreateParser still works.
TEST(WriteHandlerTest, DocumentIdAsLoadTargetAndSaveSource) {
    DocPtr doc = LoadText(u"<a><b/></a>");
    ASSERT_TRUE(doc.get());
    CXmlSystemId whole(new CWynXmlSystemIdDocument(Node(*doc)));
    EXPECT_EQ(whole->GetEntityType(), CXmlSystemId::XML_DOM_NODE);
    EXPECT_TRUE(whole->GetAbsoluteSystemId().isEmpty());
    EXPECT_TRUE(whole->CreateEventHandler() != CXmlDocParseEventHandler());
    CXmlSystemId element(new CWynXmlSystemIdDocument(Node((*doc)->getDocumentElement())));
    EXPECT_TRUE(element->CreateEventHandler() == CXmlDocParseEventHandler());
    CXmlDocParseEventHandler sink = CXmlSystemId(new CWynXmlSystemIdLiteral())->CreateEventHandler();
    EXPECT_TRUE(element->CreateParser(sink).get() != nullptr);

    // The builder a document id makes loads parsed text into its document.
    DocPtr target = NewDoc();
    CXmlSystemId into(new CWynXmlSystemIdDocument(Node(*target)));
    CXmlDocParseEventHandler builder =
        static_cast<CWynXmlSystemIdDocument*>(into.get())->CreateEventHandler(1u);
    EXPECT_EQ(ParseInto(builder, u"<r x='1'>t<!--c--></r>"), 0);
    // The builder is released before the target document is read back.
    builder = CXmlDocParseEventHandler();
    // The values come back in double quotes and a line end follows the root. No declaration
    // appears, as the input had none.
    EXPECT_EQ(Serialized(*target), u"<r x=\"1\">t<!--c--></r>\n");
}

}  // namespace
}  // namespace domtest
