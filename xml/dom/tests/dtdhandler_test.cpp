// DTD parses and outputs run in place or on a worker thread that reports to a sink: results,
// errors reaching caller and sink, abort from another thread, the busy mark of a tree,
// destruction while a worker runs, and the tree's stored clone handler.
#include "xmltree/dtdhandler.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "markscan/bytestreams.h"
#include "markscan/chartype.h"
#include "markscan/parser.h"
#include "markscan/readers.h"
#include "platform/codepage.h"
#include "testsupport/path_names.h"
#include "testsupport/scratch_folder.h"
#include "testsupport/xml_streams.h"
#include "xmlbase/memmanager.h"
#include "xmltree/entityns.h"

namespace {

using namespace RAVAZ;
using U16 = std::u16string;
using V = CWynXmlDocParseEventHandler::EnumXmlValidation;
using X = CWynXmlDocParseEventHandler::EnumXmlEntRefExpansion;

CVovidString S(const U16& s) {
    return s.empty() ? CVovidString(g_pETC_MemMngMalloc, char16_t(0))
                     : CVovidString(g_pETC_MemMngMalloc, s.data(), s.size());
}

// A path (the file system's bytes, UTF-8 names among them) as the library holds it.
CVovidString S(const std::string& s) {
    return localPathText(s);
}

std::string U8(const CVovidString& s) {
    return plat::from_utf16(std::u16string_view(s.getBuffer(), s.length()), plat::kCpUtf8);
}

int CodeOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const CQnDOMException& e) {
        return e.WCode();
    }
    return 0;
}

// A sink that records its calls; OnThreadStart can be held until the test opens the gate.
class Sink : public DocumentEvents {
  public:
    void OnLoadEnd() override { add("load-end"); }
    void OnSaveEnd() override { add("save-end"); }
    void OnErrorEnd(unsigned short code, const CVovidString&) override {
        std::ostringstream s;
        s << "error-end " << std::hex << code;
        add(s.str());
    }
    bool OnErrorDetail(const CVovidString&, const CVovidString&, const CVovidString&, int line,
                       int, const CQnDOMException& e) override {
        std::lock_guard<std::mutex> l(m);
        detailLine = line;
        detailCode = e.WCode();
        calls.push_back("error-detail");
        return true;
    }
    long OnThreadStart() override {
        add("thread-start");
        if (onStart) onStart();
        if (gated) gate.get_future().wait();
        return startStatus;
    }
    void OnThreadEnd() override {
        add("thread-end");
        std::lock_guard<std::mutex> l(m);
        ended = true;
        cv.notify_all();
    }
    // Waits for the end of the worker (OnThreadEnd).
    bool waitEnd() {
        std::unique_lock<std::mutex> l(m);
        return cv.wait_for(l, std::chrono::seconds(20), [&] { return ended; });
    }
    std::string joined() {
        std::lock_guard<std::mutex> l(m);
        std::string out;
        for (auto& c : calls) out += (out.empty() ? "" : ", ") + c;
        return out;
    }

    bool gated = false;
    std::promise<void> gate;
    std::function<void()> onStart;
    long startStatus = 0;
    int detailLine = -1;
    int detailCode = 0;

  private:
    void add(const std::string& c) {
        std::lock_guard<std::mutex> l(m);
        calls.push_back(c);
    }
    std::mutex m;
    std::condition_variable cv;
    std::vector<std::string> calls;
    bool ended = false;
};

class DtdHandler : public ::testing::Test {
  protected:
    void SetUp() override {
        scratch_ = std::make_unique<testsupport::ScratchFolder>("dtdhandler_");
        dir = scratch_->path();
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { scratch_.reset(); }
    std::string Write(const char* name, const std::string& text) {
        std::ofstream(dir / name, std::ios::binary) << text;
        return (dir / name).string();
    }
    static std::string Read(const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static std::string Text(const CDtdTree& tree) {
        U16 t = DtdTreeText(tree.get());
        return std::string(t.begin(), t.end());
    }
    std::filesystem::path dir;
    std::unique_ptr<testsupport::ScratchFolder> scratch_;
};

CAdminObject<CWynDtdLoadBuilder> NewBuilder() {
    return CAdminObject<CWynDtdLoadBuilder>(new CWynDtdLoadBuilder());
}

// Parses text with a builder: in place or on a worker, with or without a sink; the table
// shows what the caller gets and what the sink hears.
TEST_F(DtdHandler, TextParsesInPlaceOrOnAWorker) {
    struct Case {
        const char* what;
        const char16_t* dtd;
        bool sink, synchronous;
        bool result;   // what StartParse answers
        int thrown;    // the code it throws (0: none)
        const char* heard;
        int line;      // of the error reported in detail (-1: none)
    } cases[] = {
        {"in place, no sink", u"<!ELEMENT a EMPTY>", false, false, true, 0, "", -1},
        {"no sink runs in place whatever synchronous says", u"<!ELEMENT a EMPTY>", false, true,
         true, 0, "", -1},
        {"sink, synchronous", u"<!ELEMENT a EMPTY>", true, true, true, 0, "load-end", -1},
        {"sink, on a worker", u"<!ELEMENT a EMPTY>", true, false, false, 0,
         "thread-start, load-end, thread-end", -1},
        {"error in place reaches caller and sink", u"<!ELEMENT a EMPTY>\n<!ELEMENT b", true,
         true, false, 0x1000, "error-end", 2},
        {"error on a worker reaches the sink", u"<!ELEMENT a EMPTY>\n\n<!ELEMENT b", true, false,
         false, 0, "thread-start, error-end 1448, error-detail, thread-end", 3},
        {"refused declaration on a worker", u"<!ATTLIST a i ID #IMPLIED j ID #IMPLIED>", true,
         false, false, 0, "thread-start, error-end 1211, error-detail, thread-end", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Sink sink;
        auto builder = NewBuilder();
        CVovidString text = S(U16(c.dtd));
        bool result = false;
        int thrown = CodeOf([&] {
            result = builder->StartParse(text, c.sink ? &sink : nullptr, nullptr, V(1), X(3),
                                         c.synchronous, CXmlSystemId());
        });
        EXPECT_EQ(result, c.result);
        if (c.thrown == 0x1000) {
            EXPECT_NE(thrown, 0);  // the parser's own code
        } else {
            EXPECT_EQ(thrown, c.thrown);
        }
        if (c.sink && !c.synchronous) {
            ASSERT_TRUE(sink.waitEnd());
        }
        std::string heard = sink.joined();
        if (c.thrown) {
            EXPECT_EQ(heard.rfind(c.heard, 0), 0u) << heard;
            EXPECT_NE(heard.find("error-detail"), std::string::npos);
        } else {
            EXPECT_EQ(heard, c.heard);
        }
        if (c.line >= 0) {
            EXPECT_EQ(sink.detailLine, c.line);
        }
        EXPECT_TRUE(builder->IsProcessFinished());
        EXPECT_EQ(builder->getLineNumber(), -1);
        // What was built before an error stays; the tree is free again.
        CDtdTree tree = builder->GetDtdTree();
        ASSERT_TRUE(tree);
        EXPECT_FALSE(tree->getPresentHandler().getBase());
        EXPECT_EQ(tree->getSubset(DTD_SUBSET_LEADING), tree->getChildNode(0));
        if (c.result) {
            EXPECT_TRUE(tree->getDeclElement(u"a"));
        }
    }
}

TEST_F(DtdHandler, FileLoadThroughTheManagerReportsToTheTreesListener) {
    std::string good = Write("good.dtd", "<!ELEMENT a (b)*>\n<!ELEMENT b EMPTY>\n");
    std::string bad = Write("bad.dtd", "<!ATTLIST a n NOTATION (gif) #IMPLIED>\n");  // no gif
    // Without a listener the load runs in place.
    CDtdTree tree = CWynDtdManager::CreateDtdTree();
    ASSERT_EQ(tree->getChildCount(), 2);
    EXPECT_TRUE(tree->getParseEventHandler().getBase());
    EXPECT_TRUE(CWynDtdManager::LoadFile(tree, S(good)));
    EXPECT_EQ(tree->getChildCount(), 2);  // the empty subset was filled
    EXPECT_EQ(Text(tree), "<!ELEMENT a (b)*>\n<!ELEMENT b EMPTY>\n");
    // With one it runs on a worker; validation finds the undeclared name at the end.
    struct Case {
        std::string path;
        unsigned validation;
        const char* heard;
    } cases[] = {
        {good, 1, "thread-start, load-end, thread-end"},
        {bad, 1, "thread-start, error-end 1218, error-detail, thread-end"},
        {bad, 0, "thread-start, load-end, thread-end"},
        {(dir / "missing.dtd").string(), 0, "thread-start, error-end 1144, error-detail, thread-end"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path + " " + std::to_string(c.validation));
        Sink sink;
        CDtdTree t = CWynDtdManager::CreateDtdTree();
        t->setLoadValidation(c.validation);
        CWynDtdManager::Advise(t, &sink);
        EXPECT_FALSE(CWynDtdManager::LoadFile(t, S(c.path)));
        ASSERT_TRUE(sink.waitEnd());
        EXPECT_EQ(sink.joined(), c.heard);
        EXPECT_TRUE(CWynDtdManager::Unadvise(t));
    }
    CDtdTree none;
    EXPECT_EQ(CodeOf([&] { CWynDtdManager::LoadFile(none, S(good)); }), 0x1104);
    EXPECT_EQ(CodeOf([&] { CWynDtdManager::Abort(none); }), 0x1104);
}

// A parse on a worker held at its start: the tree is busy for every other load,
// an abort from this thread ends the parse with 0x1101 without position, and the tree is
// free again afterwards.
TEST_F(DtdHandler, AbortFromAnotherThreadAndTheBusyTree) {
    std::string path = Write("a.dtd", "<!ELEMENT a EMPTY>\n<!ELEMENT b EMPTY>\n");
    Sink sink;
    sink.gated = true;
    CDtdTree tree = CWynDtdManager::CreateDtdTree();
    CWynDtdManager::Advise(tree, &sink);
    EXPECT_FALSE(CWynDtdManager::LoadFile(tree, S(path)));
    // The worker waits in OnThreadStart: the tree is busy.
    EXPECT_EQ(CodeOf([&] { CWynDtdManager::LoadFile(tree, S(path)); }), 0x1100);
    CVovidString more = S(U16(u"<!ELEMENT c EMPTY>"));
    EXPECT_EQ(CodeOf([&] { CWynDtdManager::LoadString(tree, more, S(path)); }), 0x1100);
    CWynDtdManager::Abort(tree);
    sink.gate.set_value();
    ASSERT_TRUE(sink.waitEnd());
    EXPECT_EQ(sink.joined(), "thread-start, error-end 1101, error-detail, thread-end");
    EXPECT_EQ(sink.detailLine, 0);
    EXPECT_EQ(sink.detailCode, 0x1101);
    EXPECT_EQ(Read(path), "<!ELEMENT a EMPTY>\n<!ELEMENT b EMPTY>\n");  // no save ran
    EXPECT_FALSE(tree->getPresentHandler().getBase());
    CWynDtdManager::Unadvise(tree);
    EXPECT_TRUE(CWynDtdManager::LoadFile(tree, S(path)));
    EXPECT_TRUE(tree->getDeclElement(u"b"));
}

// A DTD file is loaded by its absolute path in folders named in UTF-8, and a
// "%" in its name is a character of the name, not the start of an escape.
TEST_F(DtdHandler, LoadFileByAnAbsolutePathInFoldersNamedInUtf8) {
    for (const char* name : testsupport::kPathNames) {
        SCOPED_TRACE(name);
        std::filesystem::create_directories(dir / "Dü" / name);
        const std::string path =
            Write((std::string("Dü/") + name + "/a%41 é.dtd").c_str(), "<!ELEMENT a EMPTY>\n");
        CDtdTree tree = CWynDtdManager::CreateDtdTree();
        EXPECT_EQ(CodeOf([&] { EXPECT_TRUE(CWynDtdManager::LoadFile(tree, S(path))); }), 0);
        EXPECT_TRUE(tree->getDeclElement(u"a"));
    }
}

// A backslash in a path is a character of the folder's name: "a\b" is read, not "a/b".
TEST_F(DtdHandler, LoadFileKeepsABackslashOfAName) {
    std::filesystem::create_directories(dir / "a\\b");
    std::filesystem::create_directories(dir / "a" / "b");
    const std::string path = Write("a\\b/x.dtd", "<!ELEMENT right EMPTY>\n");
    Write("a/b/x.dtd", "<!ELEMENT wrong EMPTY>\n");
    CDtdTree tree = CWynDtdManager::CreateDtdTree();
    EXPECT_EQ(CodeOf([&] { EXPECT_TRUE(CWynDtdManager::LoadFile(tree, S(path))); }), 0);
    EXPECT_TRUE(tree->getDeclElement(u"right"));
    EXPECT_FALSE(tree->getDeclElement(u"wrong"));
}

// A folder named in CP932 bytes (no UTF-8; second bytes "\\", "[" and "|") is reached
// through the file URI that escapes those bytes: the manager keeps the escapes, and the
// manager's load and a plain file id read the file there.
TEST_F(DtdHandler, LoadFileInAFolderNamedInCp932Bytes) {
    for (const char* name : {"\x83\x5C", "\x81\x5B", "\x83\x7C"}) {
        SCOPED_TRACE(testing::PrintToString(std::string(name)));
        std::filesystem::create_directories(dir / name);
        const std::string path = Write((std::string(name) + "/x.dtd").c_str(), "<!ELEMENT a EMPTY>\n");
        const CVovidString uri = localPathUri(path);
        const CVovidString resolved = CWynDtdManager::ResolveSystemIdPath(uri);
        EXPECT_EQ(U16(resolved.getBuffer(), resolved.length()), U16(uri.getBuffer(), uri.length()));
        CDtdTree tree = CWynDtdManager::CreateDtdTree();
        bool loaded = false;
        EXPECT_EQ(CodeOf([&] { loaded = CWynDtdManager::LoadFile(tree, uri); }), 0);
        EXPECT_TRUE(loaded);
        EXPECT_TRUE(tree->getDeclElement(u"a"));

        const CVovidString none = S(U16());
        CXmlSystemId id = CXmlSystemIdFileFactory::CreateXmlSystemIdFile(
            none, uri, CXmlSystemId(), CXmlSystemId::XML_EXTERNAL_DTD_SUBSET, none, none, none);
        auto builder = NewBuilder();
        EXPECT_EQ(CodeOf([&] { builder->StartParse(id, nullptr, nullptr, V(1), X(3), true); }), 0);
        ASSERT_TRUE(builder->GetDtdTree());
        EXPECT_TRUE(builder->GetDtdTree()->getDeclElement(u"a"));
    }
}

// The tree a parse fills holds where its entities are declared through the handler's own
// holder: the caller's namespace when one was given, else one the handler makes.
TEST_F(DtdHandler, TheTreeSharesTheHandlersEntityNamespace) {
    const CVovidString uri = localPathUri(Write("ns.dtd", "<!ENTITY e 'v'>\n"));
    const CVovidString none = S(U16());
    CXmlEntityNamespace given;
    for (CXmlEntityNamespace* ns : {static_cast<CXmlEntityNamespace*>(nullptr), &given}) {
        SCOPED_TRACE(ns ? "given" : "none");
        CXmlSystemId id = CXmlSystemIdFileFactory::CreateXmlSystemIdFile(
            none, uri, CXmlSystemId(), CXmlSystemId::XML_EXTERNAL_DTD_SUBSET, none, none, none);
        auto builder = NewBuilder();
        EXPECT_EQ(CodeOf([&] { builder->StartParse(id, nullptr, ns, V(1), X(3), true); }), 0);
        ASSERT_TRUE(builder->GetDtdTree());
        CXmlEntityNamespace* held = builder->GetDtdTree()->getEntityNamespace();
        ASSERT_NE(held, nullptr);
        EXPECT_EQ(builder->GetEntityNamespace(), held);
        if (ns) EXPECT_EQ(held, ns);
    }
}

TEST_F(DtdHandler, AbortFromTheSinkAndAFailingThreadStart) {
    std::string path = Write("a.dtd", "<!ELEMENT a EMPTY>\n");
    {
        // The sink aborts on the worker before the parse begins.
        Sink sink;
        auto builder = NewBuilder();
        sink.onStart = [&] { builder->Abort(); };
        CVovidString text = S(U16(u"<!ELEMENT a EMPTY>"));
        EXPECT_FALSE(builder->StartParse(text, &sink, nullptr, V(1), X(3), false, CXmlSystemId()));
        ASSERT_TRUE(sink.waitEnd());
        EXPECT_EQ(sink.joined(), "thread-start, error-end 1101, error-detail, thread-end");
    }
    {
        // A sink that cannot start: nothing is parsed and nothing more is reported.
        Sink sink;
        sink.startStatus = -1;
        auto builder = NewBuilder();
        CVovidString text = S(U16(u"<!ELEMENT a EMPTY>"));
        EXPECT_FALSE(builder->StartParse(text, &sink, nullptr, V(1), X(3), false, CXmlSystemId()));
        for (int i = 0; i < 2000 && !builder->IsProcessFinished(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        EXPECT_TRUE(builder->IsProcessFinished());
        EXPECT_EQ(sink.joined(), "thread-start");
        EXPECT_FALSE(builder->GetDtdTree() && builder->GetDtdTree()->getDeclElement(u"a"));
    }
}

// An event override that throws something other than the library's error ends the parse like
// an error of the library: the exception reaches the caller, 0x1000 is recorded, the parser
// and the tree's busy mark go, and the same handler parses again.
class ThrowingOnce : public CWynDtdLoadBuilder {
  public:
    void OnStartElementDeclaration() override {
        if (!thrown) {
            thrown = true;
            throw std::runtime_error("event");
        }
        CWynDtdLoadBuilder::OnStartElementDeclaration();
    }
    bool thrown = false;
};

TEST_F(DtdHandler, AForeignExceptionFromAnEventLeavesTheHandlerFree) {
    CAdminObject<ThrowingOnce> builder(new ThrowingOnce());
    CVovidString text = S(U16(u"<!ELEMENT z EMPTY>"));
    EXPECT_THROW(builder->StartParse(text, nullptr, nullptr, V(1), X(3), true, CXmlSystemId()),
                 std::runtime_error);
    EXPECT_TRUE(builder->IsProcessFinished());
    EXPECT_EQ(builder->GetError().WCode(), 0x1000);
    ASSERT_TRUE(builder->GetDtdTree());
    EXPECT_FALSE(builder->GetDtdTree()->getPresentHandler().getBase());
    bool second = false;
    EXPECT_EQ(CodeOf([&] {
                  second =
                      builder->StartParse(text, nullptr, nullptr, V(1), X(3), true, CXmlSystemId());
              }),
              0);
    EXPECT_TRUE(second);
    EXPECT_TRUE(builder->IsProcessFinished());
    EXPECT_TRUE(builder->GetDtdTree()->getDeclElement(u"z"));
}

// Declaration events out of their place are refused as a construct error (0x1300): a literal
// value outside an entity declaration, a system literal after NDATA, the literals of an
// external identifier outside an entity or notation declaration.
class OutOfPlace : public CWynDtdLoadBuilder {
  public:
    explicit OutOfPlace(int what) : what(what) {}
    void OnFindElementName(CVovidString& name) override {
        CWynDtdLoadBuilder::OnFindElementName(name);
        if (what == 3) externalId(CXmlDocParseEventHandler::DTD_SYSTEM);
        if (what == 4) externalId(CXmlDocParseEventHandler::DTD_PUBLIC);
    }
    void OnFindAttributeName(CVovidString& name) override {
        CWynDtdLoadBuilder::OnFindAttributeName(name);
        if (what == 5) externalId(CXmlDocParseEventHandler::DTD_SYSTEM);
    }
    void externalId(CXmlDocParseEventHandler::EnumDtdExternalID kind) {
        OnFindExternalID(kind);
        CVovidString literal = S(U16(u"lit"));
        if (kind == CXmlDocParseEventHandler::DTD_SYSTEM)
            OnFindSystemLiteral(literal);
        else
            OnFindPublicLiteral(literal);
    }
    void OnEndElementDeclaration() override {
        if (what == 0) inject();
        CWynDtdLoadBuilder::OnEndElementDeclaration();
    }
    void OnEndNotationDeclaration() override {
        if (what == 1) inject();
        CWynDtdLoadBuilder::OnEndNotationDeclaration();
    }
    void OnFindNDATADeclaredName(CVovidString& name) override {
        CWynDtdLoadBuilder::OnFindNDATADeclaredName(name);
        if (what != 2) return;
        CVovidString other = S(U16(u"other.bin"));
        OnFindSystemLiteral(other);
    }
    void inject() {
        CVovidString junk = S(U16(u"junk"));
        OnFindEntityLiteral(junk);
    }
    int what;
};

TEST_F(DtdHandler, DeclarationEventsOutOfPlaceAreConstructErrors) {
    struct Case {
        int what;
        const char16_t* dtd;
    } cases[] = {
        {0, u"<!ELEMENT a EMPTY>"},
        {1, u"<!NOTATION n SYSTEM 'n'>"},
        {2, u"<!NOTATION n SYSTEM 'n'><!ENTITY e SYSTEM 's' NDATA n>"},
        {3, u"<!ELEMENT a EMPTY>"},
        {4, u"<!ELEMENT a EMPTY>"},
        {5, u"<!ATTLIST a x CDATA #IMPLIED>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CAdminObject<OutOfPlace> builder(new OutOfPlace(c.what));
        CVovidString text = S(U16(c.dtd));
        EXPECT_EQ(CodeOf([&] {
                      builder->StartParse(text, nullptr, nullptr, V(0), X(3), true, CXmlSystemId());
                  }),
                  0x1300);
    }
    // Without the injected events the same texts read.
    CAdminObject<OutOfPlace> plain(new OutOfPlace(-1));
    CVovidString text = S(U16(cases[2].dtd));
    EXPECT_TRUE(plain->StartParse(text, nullptr, nullptr, V(0), X(3), true, CXmlSystemId()));
    EXPECT_EQ(U8(plain->GetDtdTree()->getDeclGeneralEntity(u"e")->getNodeName()), "e");
}

// A parse that failed leaves the stop flag set, but the next parse of the same handler is
// not taken for aborted: a good text parses after a bad one, on a builder and through the
// tree's stored clone. InAbort stops a parse without recording an error.
TEST_F(DtdHandler, AFailedParseDoesNotAbortTheNextAndInAbortRecordsNothing) {
    auto builder = NewBuilder();
    CVovidString bad = S(U16(u"<!ELEMENT a EMPTY>\n<!ELEMENT b"));
    EXPECT_NE(CodeOf([&] {
                  builder->StartParse(bad, nullptr, nullptr, V(1), X(3), true, CXmlSystemId());
              }),
              0);
    EXPECT_TRUE(builder->IsAbort());
    CVovidString good = S(U16(u"<!ELEMENT c EMPTY>"));
    bool result = false;
    EXPECT_EQ(CodeOf([&] {
                  result =
                      builder->StartParse(good, nullptr, nullptr, V(1), X(3), true, CXmlSystemId());
              }),
              0);
    EXPECT_TRUE(result);
    ASSERT_TRUE(builder->GetDtdTree());
    EXPECT_TRUE(builder->GetDtdTree()->getDeclElement(u"c"));

    CDtdTree tree = CWynDtdManager::CreateDtdTree();
    CDtdCommand command = tree->createDtdCommand(2);
    EXPECT_FALSE(command->parseText(tree, S(U16(u"<!ELEMENT"))));
    CDtdNode parsed = command->parseText(tree, S(U16(u"<!ELEMENT e EMPTY>")));
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->getChildCount(), 1);

    Sink sink;
    auto stopping = NewBuilder();
    sink.onStart = [&] { stopping->InAbort(); };
    CVovidString text = S(U16(u"<!ELEMENT a EMPTY>"));
    EXPECT_FALSE(stopping->StartParse(text, &sink, nullptr, V(1), X(3), false, CXmlSystemId()));
    ASSERT_TRUE(sink.waitEnd());
    EXPECT_EQ(sink.joined(), "thread-start, load-end, thread-end");
    EXPECT_FALSE(stopping->IsErrorDetected());
}

// A builder that hands entity literals over in two pieces, and a public literal before the
// system literal of a SYSTEM identifier when asked.
class PieceBuilder : public CWynDtdLoadBuilder {
  public:
    bool publicBeforeSystem = false;
    void OnFindEntityLiteral(CVovidString& v) override {
        U16 all(v.getBuffer(), v.getBuffer() + v.length());
        CVovidString first = S(all.substr(0, all.size() / 2));
        CVovidString rest = S(all.substr(all.size() / 2));
        CWynDtdLoadBuilder::OnFindEntityLiteral(first);
        CWynDtdLoadBuilder::OnFindEntityLiteral(rest);
    }
    void OnFindSystemLiteral(CVovidString& v) override {
        if (publicBeforeSystem) CWynDtdLoadBuilder::OnFindPublicLiteral(v);
        CWynDtdLoadBuilder::OnFindSystemLiteral(v);
    }
};

TEST_F(DtdHandler, LiteralsInPiecesAndPublicLiteralsOnlyAfterPublic) {
    CAdminObject<PieceBuilder> builder(new PieceBuilder());
    CVovidString text = S(U16(u"<!ENTITY e 'abcd'><!ENTITY % p \"x y\">"
                              u"<!NOTATION n PUBLIC 'pub' 'sys'>"));
    ASSERT_TRUE(builder->StartParse(text, nullptr, nullptr, V(1), X(3), true, CXmlSystemId()));
    CDtdTree tree = builder->GetDtdTree();
    EXPECT_EQ(tree->getDeclGeneralEntity(u"e")->value(), u"abcd");
    EXPECT_EQ(tree->getDeclParameterEntity(u"p")->value(), u"x y");
    EXPECT_EQ(tree->getDeclNotation(u"n")->publicId(), u"pub");

    CAdminObject<PieceBuilder> strict(new PieceBuilder());
    strict->publicBeforeSystem = true;
    CVovidString system = S(U16(u"<!ENTITY x SYSTEM 'x.ent'>"));
    EXPECT_EQ(CodeOf([&] {
                  strict->StartParse(system, nullptr, nullptr, V(1), X(3), true, CXmlSystemId());
              }),
              0x1300);
}

// The last outside reference goes while the worker runs: the worker keeps the handler and
// frees it when it ends, without waiting for itself.
TEST_F(DtdHandler, ReleasedWhileTheWorkerRuns) {
    Sink sink;
    sink.gated = true;
    CDtdTree tree;
    {
        auto builder = NewBuilder();
        CVovidString text = S(U16(u"<!ELEMENT a EMPTY>"));
        EXPECT_FALSE(builder->StartParse(text, &sink, nullptr, V(1), X(3), false, CXmlSystemId()));
    }
    sink.gate.set_value();
    ASSERT_TRUE(sink.waitEnd());
    EXPECT_EQ(sink.joined(), "thread-start, load-end, thread-end");
    // A second handler on the same builder kind, destroyed on this thread after its worker.
    Sink second;
    auto builder = NewBuilder();
    CVovidString text = S(U16(u"<!ELEMENT b EMPTY>"));
    EXPECT_FALSE(builder->StartParse(text, &second, nullptr, V(1), X(3), false, CXmlSystemId()));
    ASSERT_TRUE(second.waitEnd());
    tree = builder->GetDtdTree();
    builder.reset();
    ASSERT_TRUE(tree);
    EXPECT_TRUE(tree->getDeclElement(u"b"));
}

TEST_F(DtdHandler, StoredCloneParsesTextIntoNewSubsets) {
    CDtdTree tree = CWynDtdManager::CreateDtdTree();
    CXmlDocParseEventHandler clone = tree->getParseEventHandler();
    ASSERT_TRUE(clone.getBase());
    CVovidString first = S(U16(u"<!ELEMENT x EMPTY>")), second = S(U16(u"<!ELEMENT y (x)>"));
    clone->OnUnknownString(first);
    clone->OnUnknownString(second);
    ASSERT_EQ(tree->getChildCount(), 4);
    EXPECT_TRUE(tree->getDeclElement(u"x"));
    EXPECT_TRUE(tree->getDeclElement(u"y"));
    EXPECT_FALSE(tree->getException().IsError());
    // A faulty text records its error in the tree and leaves the clone usable.
    CVovidString bad = S(U16(u"<!ELEMENT z"));
    clone->OnUnknownString(bad);
    EXPECT_TRUE(tree->getException().IsError());
    CVovidString third = S(U16(u"<!ELEMENT w EMPTY>"));
    clone->OnUnknownString(third);
    EXPECT_TRUE(tree->getDeclElement(u"w"));
    EXPECT_FALSE(tree->getPresentHandler().getBase());
}

// DTD files written through a tree: on a worker with the tree's listener, refused while the
// tree is busy, aborted before the write (the target is kept).
TEST_F(DtdHandler, OutputOnAWorker) {
    CVovidString text = S(U16(u"<!ELEMENT a EMPTY>"));
    CDtdTree tree = CWynDtdManager::CreateDtdTree();
    auto builder = NewBuilder();
    ASSERT_TRUE(builder->LoadStringA(tree, text, CXmlSystemId()));
    std::string out = (dir / "out.dtd").string();
    {
        Sink sink;
        CWynDtdManager::Advise(tree, &sink);
        EXPECT_TRUE(CWynDtdManager::SaveFileAs(tree, tree->getLastSubset(), S(out)));
        ASSERT_TRUE(sink.waitEnd());
        EXPECT_EQ(sink.joined(), "thread-start, save-end, thread-end");
        EXPECT_EQ(Read(out), "<!ELEMENT a EMPTY>\r\n");
    }
    {
        std::ofstream(out, std::ios::binary) << "old";
        Sink sink;
        sink.gated = true;
        CWynDtdManager::Advise(tree, &sink);
        EXPECT_TRUE(CWynDtdManager::SaveFileAs(tree, tree->getLastSubset(), S(out)));
        EXPECT_EQ(CodeOf([&] { CWynDtdManager::LoadString(tree, text, S(out)); }), 0x1100);
        CWynDtdManager::Abort(tree);
        sink.gate.set_value();
        ASSERT_TRUE(sink.waitEnd());
        EXPECT_EQ(sink.joined(), "thread-start, error-end 1101, thread-end");
        EXPECT_EQ(Read(out), "old");
        EXPECT_FALSE(tree->getPresentHandler().getBase());
    }
    // Without a listener: in place, errors thrown; the tree is free after a failure too.
    CWynDtdManager::Unadvise(tree);
    EXPECT_EQ(CodeOf([&] { CWynDtdManager::SaveFileAs(tree, tree->getLastSubset(), S(std::string("mailto:x"))); }),
              0x114D);
    EXPECT_FALSE(tree->getPresentHandler().getBase());
    EXPECT_TRUE(CWynDtdManager::SaveExternalSubset(tree, S(out)));
    EXPECT_EQ(Read(out), "<!ELEMENT a EMPTY>\r\n");
}

// A tree that another handler holds is not written: the output says so (0x1100) to its
// caller or to the listener, and the target is kept. A listener whose OnThreadStart fails
// hears nothing more and nothing is written.
TEST_F(DtdHandler, OutputThatCannotRun) {
    CDtdTree tree = CWynDtdManager::createDtdTreeString(S(U16(u"<!ELEMENT a EMPTY>")));
    std::string out = Write("out.dtd", "old");
    struct Case {
        const char* what;
        bool busy;  // another handler holds the tree
        bool listener;
        long startStatus;  // what the listener's OnThreadStart answers
        int code;          // what the caller gets
        const char* heard;
    } cases[] = {
        {"busy, no listener", true, false, 0, 0x1100, ""},
        {"busy, listener", true, true, 0, 0, "error-end 1100"},
        {"thread start refused", false, true, -1, 0, "thread-start"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CAdminObject<CWynDtdTextWriter> holder(new CWynDtdTextWriter());
        if (c.busy) {
            ASSERT_TRUE(tree->setPresentHandler(CXmlDocParseEventHandler(holder.get())));
            // A tree has one present handler until it is cleared: the same one too is
            // refused.
            EXPECT_FALSE(tree->setPresentHandler(CXmlDocParseEventHandler(holder.get())));
        }
        Sink sink;
        sink.startStatus = c.startStatus;
        if (c.listener) CWynDtdManager::Advise(tree, &sink);
        CAdminObject<CWynDtdTextWriter> writer(new CWynDtdTextWriter());
        EXPECT_EQ(CodeOf([&] { writer->SaveDtdFile(tree, tree->getLastSubset(), S(out)); }),
                  c.code);
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!writer->IsProcessFinished() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        ASSERT_TRUE(writer->IsProcessFinished());
        EXPECT_EQ(sink.joined(), c.heard);
        EXPECT_EQ(Read(out), "old");
        EXPECT_EQ(tree->getPresentHandler().getBase(), c.busy ? holder.get() : nullptr);
        tree->clearPresentHandler();
        CWynDtdManager::Unadvise(tree);
    }
}

TEST(DtdManager, ResolveSystemIdPath) {
    struct Case {
        const char16_t* path;
        const char16_t* uri;
    } cases[] = {
        {u"/a/b.dtd", u"file:///a/b.dtd"},
        // A backslash is a character of a name, kept as its escape.
        {u"a\\b.dtd", u"a%5Cb.dtd"},
        {u"/x/a\\b/c.dtd", u"file:///x/a%5Cb/c.dtd"},
        {u"sub/x y.dtd", u"sub/x%20y.dtd"},
        {u"file:///a/b%20c.dtd", u"file:///a/b%20c.dtd"},
        {u"/x/Dü/a%41 b.dtd", u"file:///x/D%C3%BC/a%2541%20b.dtd"},
    };
    for (const Case& c : cases) {
        CVovidString r = CWynDtdManager::ResolveSystemIdPath(S(U16(c.path)));
        EXPECT_EQ(U16(r.getBuffer(), r.length()), U16(c.uri));
    }
}

TEST(DtdTreeRing, AppendTreeChainsRingsAndTheyUnlinkWhenFreed) {
    CDtdTree a(new CWynDtdTree()), b(new CWynDtdTree()), c(new CWynDtdTree());
    a->setModeNotValid(true);
    EXPECT_EQ(a->DTDgetNextTree(), a.get());
    b->appendTree(c.get());
    EXPECT_TRUE(a->appendTree(b.get()));
    EXPECT_FALSE(a->isModeNotValid());
    EXPECT_EQ(a->DTDgetNextTree(), b.get());
    EXPECT_EQ(b->DTDgetNextTree(), c.get());
    EXPECT_EQ(c->DTDgetNextTree(), a.get());
    EXPECT_TRUE(a->appendTree(c.get()));  // already a member: unchanged
    EXPECT_EQ(c->DTDgetNextTree(), a.get());
    b.reset();
    EXPECT_EQ(a->DTDgetNextTree(), c.get());
    EXPECT_EQ(c->DTDgetPreviousTree(), a.get());
    // A clone of a tree copies its modes and shares its entity namespace, nothing else.
    a->setModeStandAloneYes(true);
    CDtdEntityNamespace names(new CWynDtdEntityNamespace());
    a->setDtdEntityNamespace(names);
    CDtdTree copy = a->cloneTree();
    EXPECT_TRUE(copy->isModeStandAloneYes());
    EXPECT_EQ(copy->getDtdEntityNamespace().get(), names.get());
    EXPECT_FALSE(copy->hasChildNodes());
    EXPECT_EQ(copy->DTDgetNextTree(), copy.get());
}

}  // namespace

namespace {

std::string TreeText(const CDtdTree& tree) {
    U16 t = DtdTreeText(tree.get());
    return std::string(t.begin(), t.end());
}

// A new element declaration NAME EMPTY, not yet in the tree.
CDtdNode NewElement(CDtdTree& tree, const U16& name) {
    CDtdNode d = tree->createNode(DTD_DECL_ELEMENT, name);
    d->appendChildNode(tree->createNode(DTD_CONTENT, {}, CXmlDocParseEventHandler::DTD_EMPTY));
    return d;
}

TEST(DtdCommand, ReplaceLeadingComments) {
    DtdLoadOptions validating;
    validating.validate = true;
    struct Case {
        const char* what;
        const char16_t* dtd;
        int mode;
        const char16_t* element;  // the declaration put before x
        bool result;
        const char* after;        // the tree's text afterwards ("" = unchanged)
    } cases[] = {
        {"comments replaced", u"<!--a--><!--b--><!ELEMENT x EMPTY>", 2, u"y", true,
         "<!ELEMENT y EMPTY>\n<!ELEMENT x EMPTY>\n"},
        {"refused declaration undoes the removal", u"<!--a--><!--b--><!ELEMENT x EMPTY>", 2,
         u"x", false, ""},
        {"no comment before the place", u"<!--a--><!ELEMENT w EMPTY><!ELEMENT x EMPTY>", 2, u"y",
         false, ""},
        {"direct mode keeps what it removed", u"<!--a--><!--b--><!ELEMENT x EMPTY>", 1, u"x",
         false, "<!ELEMENT x EMPTY>\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CDtdTree tree = CWynDtdManager::createDtdTreeString(S(U16(c.dtd)), {}, validating);
        std::string before = TreeText(tree);
        CDtdCommand command = tree->createDtdCommand(c.mode);
        CDtdNode x = tree->getDeclElement(u"x");
        EXPECT_EQ(command->replaceLeadingComments(tree, NewElement(tree, c.element), x), c.result);
        EXPECT_EQ(TreeText(tree), *c.after ? std::string(c.after) : before);
        EXPECT_EQ(tree->getDeclElement(u"x"), x);
    }
}

// A replace of leading comments that records nothing before it is refused undoes nothing
// either: the command's earlier edits stay, with or without a comment removed first.
TEST(DtdCommand, ARefusedReplaceKeepsTheEarlierEdits) {
    for (bool declarationRef : {false, true}) {
        SCOPED_TRACE(declarationRef ? "declaration as reference" : "reference as reference");
        CDtdTree tree = CWynDtdManager::createDtdTreeString(
            S(U16(u"<!ELEMENT x EMPTY><!ENTITY % p '<!ELEMENT q EMPTY>'><!--c-->%p;"
                  u"<!--d--><!ELEMENT w EMPTY>")),
            {}, DtdLoadOptions());
        CDtdCommand command = tree->createDtdCommand(2);
        ASSERT_TRUE(command->remove(tree, tree->getDeclElement(u"x")));
        CDtdNode subset = tree->getLastSubset();
        CDtdNode ref = declarationRef ? tree->getDeclElement(u"w")
                                      : subset->getChildNode(subset->getChildCount() - 3);
        ASSERT_EQ(ref->getNodeType(), declarationRef ? DTD_DECL_ELEMENT : DTD_PARAMETER_ENTITY);
        CDtdNode text = tree->createNode(DTD_TEXT, u"t");
        EXPECT_FALSE(command->replaceLeadingComments(tree, text, ref));
        EXPECT_FALSE(tree->getDeclElement(u"x"));
        EXPECT_TRUE(TreeText(tree).find("<!--") != std::string::npos);
    }
}

// An undoable edit checks what it places as an edited declaration: an element declaration
// whose name is no Name is refused (0x131D) and the tree stays as it was.
TEST(DtdCommand, UndoableEditsCheckNamesAsEdits) {
    CDtdTree tree = CWynDtdManager::createDtdTreeString(
        S(U16(u"<!ELEMENT r ANY><!ELEMENT q EMPTY>")), {}, DtdLoadOptions());
    const std::string before = TreeText(tree);
    CDtdCommand command = tree->createDtdCommand(2);
    tree->clearException();
    EXPECT_FALSE(command->insertBefore(tree, NewElement(tree, u"1 bad"), tree->getDeclElement(u"q")));
    EXPECT_EQ(tree->getException().WCode(), 0x131D);
    EXPECT_EQ(TreeText(tree), before);
    EXPECT_FALSE(tree->isModeEdit());
    EXPECT_TRUE(command->insertBefore(tree, NewElement(tree, u"good"), tree->getDeclElement(u"q")));
}

TEST(DtdCommand, RemoveElementWithAttlistsAndParseText) {
    CDtdTree tree = CWynDtdManager::CreateDtdTree();
    CDtdCommand command = tree->createDtdCommand(2);
    CDtdNode parsed = command->parseText(
        tree, S(U16(u"<!ELEMENT e EMPTY><!ATTLIST e a CDATA #IMPLIED><!ATTLIST e b CDATA "
                    u"#IMPLIED><!ELEMENT f EMPTY>")));
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->getChildCount(), 4);
    EXPECT_TRUE(parsed->IsTopNode());
    EXPECT_EQ(tree->getChildCount(), 2);  // the parsed subset left the tree
    EXPECT_FALSE(command->parseText(tree, S(U16(u"<!ELEMENT"))));
    EXPECT_EQ(tree->getChildCount(), 2);
    // Put the declarations into the tree's subset and remove e with its lists, then undo.
    CDtdNode subset = tree->getLastSubset();
    while (parsed->hasChildNodes()) {
        CDtdNode d = parsed->getFirstChildNode();
        d->remove();
        ASSERT_TRUE(command->append(tree, d, subset));
    }
    std::string full = TreeText(tree);
    command->pushBoundary(1);
    EXPECT_TRUE(command->removeElementWithAttlists(tree, tree->getDeclElement(u"e")));
    EXPECT_EQ(TreeText(tree), "<!ELEMENT f EMPTY>\n");
    EXPECT_TRUE(command->undo(tree, 1));
    EXPECT_EQ(TreeText(tree), full);
    EXPECT_FALSE(command->removeElementWithAttlists(tree, tree->getDeclAttlists(u"e")[0]));
}

// Text parsed for an edit may declare names the tree declares already (the text of a
// replacement): its declarations are all kept, the edit that places them checks them.
TEST(DtdCommand, ParsedTextKeepsDeclarationsTheTreeHasToo) {
    CDtdTree tree = CWynDtdManager::CreateDtdTree();
    ASSERT_TRUE(tree->parseText(u"<!ELEMENT e EMPTY><!NOTATION n SYSTEM 'n'>"));
    tree->setModeNotValid(false);
    CDtdCommand command = tree->createDtdCommand(2);
    CDtdNode parsed = command->parseText(
        tree, S(U16(u"<!ELEMENT e ANY><!NOTATION n SYSTEM 'm'><!ELEMENT f (e)*>")));
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->getChildCount(), 3);
    EXPECT_FALSE(tree->getException().IsError());
    EXPECT_EQ(tree->getDeclElement(u"e")->getTreeSubsetNode(), tree->getLastSubset());
    // The parsed declarations replace the tree's through the checked edit.
    CDtdNode e = parsed->getFirstChildNode();
    e->remove();
    EXPECT_TRUE(command->replace(tree, e, tree->getDeclElement(u"e")));
    EXPECT_EQ(tree->getDeclElement(u"e"), e);
}

}  // namespace

namespace {

// In edit mode an entity declaration's literals must have the forms of XML 1.0; loads
// (not in edit mode) take what the parser accepted.
TEST(DtdChecks, EntityLiteralFormsInEditMode) {
    struct Case {
        const char* what;
        bool parameter;
        const char16_t* value;     // internal entities
        const char16_t* systemId;  // external ones (value unused)
        const char16_t* publicId;
        const char16_t* notation;
        int code;
    } cases[] = {
        {"plain value", false, u"a&amp;b &#60; %x;", nullptr, u"", u"", 0},
        {"value holding a quotation mark", false, u"say \"hi\"", nullptr, u"", u"", 0},
        {"bare ampersand", false, u"a & b", nullptr, u"", u"", 0x1328},
        {"bare percent sign", false, u"50%", nullptr, u"", u"", 0x1328},
        {"both quotation marks", false, u"'\"", nullptr, u"", u"", 0x1328},
        {"system literal", false, nullptr, u"a b.ent", u"-//x//y", u"", 0},
        {"system literal with both quotes", false, nullptr, u"a'\".ent", u"", u"", 0x1328},
        {"public literal with both quotes", false, nullptr, u"a.ent", u"'\"", u"", 0x1328},
        {"notation not a name", false, nullptr, u"a.gif", u"", u"1gif", 0x1328},
        {"parameter value", true, u"<!ELEMENT a EMPTY>", nullptr, u"", u"", 0},
        {"parameter bare percent sign", true, u"50%", nullptr, u"", u"", 0x1328},
        {"parameter system literal", true, nullptr, u"a'\".ent", u"", u"", 0x1327},
        {"parameter public literal", true, nullptr, u"a.ent", u"'\"", u"", 0x1328},
    };
    for (const Case& c : cases) {
        for (bool edit : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (edit ? " (edit)" : ""));
            CDtdTree tree = CWynDtdManager::CreateDtdTree();
            tree->setModeNotValid(true);
            tree->setModeEdit(edit);
            CDtdNode e = tree->createNode(
                c.parameter ? DTD_DECL_PARAMETER_ENTITY : DTD_DECL_GENERAL_ENTITY, u"e");
            if (c.value) {
                e->setValue(c.value);
            } else {
                e->setExternal(true);
                e->setSystemId(c.systemId);
                e->setPublicId(c.publicId);
                e->setNotation(c.notation);
            }
            tree->clearException();
            // A declaration an edit places is checked in the edit mode; outside it, the
            // check takes the value as it stands.
            CDtdNode placed = e;
            if (edit)
                placed = tree->appendDecl(e, tree->getLastSubset());
            else if (!tree->getLastSubset()->appendChildNode(e) || tree->checkDecl(e))
                placed = CDtdNode();
            int expected = edit ? c.code : 0;
            EXPECT_EQ(static_cast<bool>(placed), expected == 0);
            EXPECT_EQ(tree->getException().IsError() ? tree->getException().WCode() : 0, expected);
        }
    }
}

}  // namespace

namespace {

std::string Describe(const CDtdNode& n) {
    if (!n) return "-";
    std::string s = std::to_string(n->getNodeType());
    if (!n->name().empty()) s += ":" + std::string(n->name().begin(), n->name().end());
    return s;
}

// %b; holds y, a nested %a; (its own group) and z.
TEST(DtdIterators, ParameterEntityGroupWalk) {
    CDtdTree tree = CWynDtdManager::createDtdTreeString(
        S(U16(u"<!ENTITY % a '<!ELEMENT x EMPTY><!--c-->'>"
              u"<!ENTITY % b '<!ELEMENT y EMPTY>&#37;a;<!ELEMENT z ANY>'>%b;")));
    CDtdNode b;
    for (CDtdNode n = tree->getLastSubset()->getFirstChildNode(); n; n = n->getNextSiblingNode())
        if (n->getNodeType() == DTD_PARAMETER_ENTITY) b = n;
    ASSERT_TRUE(b);
    CDtdPEGroupIterator it = tree->createPEGroupIterator(b);
    std::vector<std::string> forward;
    for (CDtdNode n = it.next(); n; n = it.next()) forward.push_back(Describe(n));
    // The subset of its text, y and y's content; the walk stops before the nested reference
    // and does not move on a repeated step.
    EXPECT_EQ(forward, (std::vector<std::string>{"21", "1:y", "18:EMPTY"}));
    EXPECT_FALSE(it.next());
    EXPECT_EQ(Describe(it.current()), "18:EMPTY");
    std::vector<std::string> back;
    for (CDtdNode n = it.previous(); n; n = it.previous()) back.push_back(Describe(n));
    EXPECT_EQ(back, (std::vector<std::string>{"1:y", "21"}));
    // The nested reference walks its own group; a node that is no reference gives no walk.
    CDtdNode a = b->getFirstChildNode()->getChildNode(1);
    ASSERT_EQ(Describe(a), "6:a");
    CDtdPEGroupIterator nested(a);
    std::vector<std::string> inner;
    for (CDtdNode n = nested.next(); n; n = nested.next()) inner.push_back(Describe(n));
    EXPECT_EQ(inner, (std::vector<std::string>{"21", "1:x", "18:EMPTY", "9:c"}));
    EXPECT_FALSE(CDtdPEGroupIterator(tree->getDeclElement(u"y")).next());
}

}  // namespace

namespace {

// The system id of a document held in a file.
class DocumentId : public CWynXmlSystemId {
  public:
    explicit DocumentId(const std::string& path) : m_uri(S("file://" + path)) {}
    CXmlSystemId::EnumXmlEntityType GetEntityType() const override {
        return CXmlSystemId::XML_DOCUMENT_ENTITY;
    }
    CVovidString GetAbsoluteSystemId() const override { return m_uri; }
    CAdminObject<CWynXmlDocParser> CreateParser(CXmlDocParseEventHandler& handler) override {
        CAdminObject<CWynXmlStreamReader> reader(new CWynXmlFileReader(m_uri, nullptr));
        return CAdminObject<CWynXmlDocParser>(
            new CWynDocParserBaseImpl(reader, handler, CWynDocParserBaseImpl::kDocument));
    }

  private:
    CVovidString m_uri;
};

// A parse from a system id reads through the parser the id makes: a file id over a caller's
// stream is read from the stream, whatever its path names.
TEST_F(DtdHandler, AParseFromASystemIdReadsWhatTheIdOpens) {
    CAdminObject<testsupport::MemoryXmlStream> stream(
        new testsupport::MemoryXmlStream("<!ELEMENT z EMPTY>"));
    CXmlSystemId id(new CWynXmlSystemIdFile(
        S(U16()), S("file://" + (dir / "absent" / "x.dtd").string()), CXmlSystemId(),
        CXmlSystemId::XML_EXTERNAL_DTD_SUBSET, stream.get(), CXmlEncoding(), S(U16())));
    auto builder = NewBuilder();
    bool result = false;
    EXPECT_EQ(CodeOf([&] { result = builder->StartParse(id, nullptr, nullptr, V(1), X(3), true); }),
              0);
    EXPECT_TRUE(result);
    ASSERT_TRUE(builder->GetDtdTree());
    EXPECT_TRUE(builder->GetDtdTree()->getDeclElement(u"z"));
}

// Saving the DTD files of a document's tree writes its external subset and the external
// parameter entities read into the DTD back to their files; the internal subset, which
// carries the document's own system id, is not written, so the document stays as it was.
// Files that were not read are not written either.
TEST_F(DtdHandler, DtdFilesOfADocumentLeaveTheDocument) {
    const std::string doc =
        "<!DOCTYPE r SYSTEM 'x.dtd' [<!ENTITY % p SYSTEM 'p.ent'>%p;<!ELEMENT r ANY>]>\n<r/>";
    std::string path = Write("doc.xml", doc);
    struct Case {
        const char* what;
        int expansion;
        bool listener;
        const char* heard;
        const char* x;  // what x.dtd and p.ent hold afterwards
        const char* p;
    } cases[] = {
        {"read, no listener", 3, false, "", "<!ELEMENT x EMPTY>\r\n", "<!ELEMENT p EMPTY>\r\n"},
        {"read, listener", 3, true, "save-end", "<!ELEMENT x EMPTY>\r\n", "<!ELEMENT p EMPTY>\r\n"},
        {"not read", 0, true, "save-end", "<!ELEMENT x EMPTY>", "<!ELEMENT p EMPTY>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Write("x.dtd", "<!ELEMENT x EMPTY>");
        Write("p.ent", "<!ELEMENT p EMPTY>");
        CXmlSystemId id(new DocumentId(path));
        auto builder = NewBuilder();
        ASSERT_TRUE(builder->StartParse(id, nullptr, nullptr, V(0), X(c.expansion), true));
        CDtdTree tree = builder->GetDtdTree();
        ASSERT_TRUE(tree->getSubset(DTD_SUBSET_INTERNAL));
        ASSERT_FALSE(tree->getSubset(DTD_SUBSET_INTERNAL)->systemId().empty());
        Sink sink;
        if (c.listener) CWynDtdManager::Advise(tree, &sink);
        CAdminObject<CWynDtdTextWriter> writer(new CWynDtdTextWriter());
        writer->SaveDtdFiles(tree);
        EXPECT_EQ(sink.joined(), c.heard);
        EXPECT_EQ(Read(path), doc);
        EXPECT_EQ(Read(dir / "x.dtd"), c.x);
        EXPECT_EQ(Read(dir / "p.ent"), c.p);
        EXPECT_FALSE(writer->getTree());
        EXPECT_EQ(writer->getSink(), c.listener ? &sink : nullptr);
        EXPECT_FALSE(tree->getPresentHandler().getBase());
        CWynDtdManager::Unadvise(tree);
    }
}

// A document's external subset is read by a clone of the handler into a further subset at
// the end of the tree; its errors carry the subset's own position, and without validation
// and external files it is skipped.
TEST_F(DtdHandler, ExternalSubsetReadThroughAClone) {
    Write("ext.dtd", "<!ELEMENT r (a)>\n<!ENTITY % m 'a'>\n<!ELEMENT %m; EMPTY>");
    Write("bad.dtd", "<!ELEMENT r EMPTY>\n<!ELEMENT r ANY>");
    std::string good = Write("good.xml", "<!DOCTYPE r PUBLIC 'p' 'ext.dtd' [<!ATTLIST r x CDATA #IMPLIED>]><r/>");
    std::string bad = Write("bad.xml", "<!DOCTYPE r SYSTEM 'bad.dtd'><r/>");

    CXmlSystemId id(new DocumentId(good));
    auto builder = NewBuilder();
    EXPECT_TRUE(builder->StartParse(id, nullptr, nullptr, V(1), X(3), true));
    CDtdTree tree = builder->GetDtdTree();
    ASSERT_TRUE(tree);
    ASSERT_EQ(tree->getChildCount(), 3);
    CDtdNode external = tree->getLastSubset();
    EXPECT_EQ(external->code(), DTD_SUBSET_EXTERNAL);
    EXPECT_EQ(U8(CVovidString(g_pETC_MemMngMalloc, external->systemId().data(),
                              external->systemId().size())),
              "file://" + (dir / "ext.dtd").string());
    EXPECT_EQ(external->publicId(), u"p");
    EXPECT_TRUE(tree->getDeclElement(u"a"));
    EXPECT_EQ(tree->getDeclElement(u"a")->getSubsetNode(), external);
    EXPECT_TRUE(tree->getAttributeDef(u"r", u"x"));
    EXPECT_FALSE(tree->getPresentHandler().getBase());

    // Without validation and external files nothing is read.
    auto skipping = NewBuilder();
    EXPECT_TRUE(skipping->StartParse(id, nullptr, nullptr, V(0), X(1), true));
    EXPECT_EQ(skipping->GetDtdTree()->getChildCount(), 2);
    EXPECT_TRUE(skipping->isSkippedEntity());

    // A second declaration of r while validating: the error is the subset's.
    CXmlSystemId badId(new DocumentId(bad));
    auto failing = NewBuilder();
    try {
        failing->StartParse(badId, nullptr, nullptr, V(1), X(3), true);
        ADD_FAILURE() << "no error";
    } catch (const CQnDOMException& e) {
        EXPECT_EQ(e.WCode(), 0x120B);
        EXPECT_EQ(e.GetLine(), 2);
        CVovidString uri = e.GetURI();
        EXPECT_NE(std::string(uri.getBuffer(), uri.getBuffer() + uri.length()).find("bad.dtd"),
                  std::string::npos);
    }
}

// An external subset that fails (a declaration the tree refuses, a declaration cut off by
// the end of the file) leaves the tree free of the clone that read it: the handler takes
// its next parse, and a load into the tree is not refused as busy.
TEST_F(DtdHandler, AFailedExternalSubsetLeavesTheTreeFree) {
    struct Case {
        const char* what;
        const char* subset;
    } cases[] = {
        {"refused declaration", "<!ELEMENT r EMPTY>\n<!ELEMENT r ANY>\n"},
        {"cut off", "<!ELEMENT r EMPTY>\n<!ELEMENT b (c"},
    };
    std::string doc = Write("doc.xml", "<!DOCTYPE r SYSTEM 'sub.dtd' [<!ELEMENT i EMPTY>]>\n<r/>");
    std::string other = Write("other.dtd", "<!ELEMENT o EMPTY>");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Write("sub.dtd", c.subset);
        CXmlSystemId id(new DocumentId(doc));
        auto builder = NewBuilder();
        EXPECT_NE(CodeOf([&] { builder->StartParse(id, nullptr, nullptr, V(1), X(3), true); }), 0);
        CDtdTree tree = builder->GetDtdTree();
        ASSERT_TRUE(tree);
        EXPECT_FALSE(tree->getPresentHandler().getBase());
        CVovidString text = S(U16(u"<!ELEMENT q EMPTY>"));
        bool parsed = false, loaded = false;
        EXPECT_EQ(CodeOf([&] {
                      parsed = builder->StartParse(text, nullptr, nullptr, V(1), X(3), true,
                                                   CXmlSystemId());
                  }),
                  0);
        EXPECT_TRUE(parsed);
        EXPECT_EQ(CodeOf([&] { loaded = CWynDtdManager::LoadFile(tree, S(other)); }), 0);
        EXPECT_TRUE(loaded);
        EXPECT_TRUE(tree->getDeclElement(u"o"));
    }
}

// A DTD file read through the manager resolves the system ids it declares against its own
// location, whatever the current directory.
TEST_F(DtdHandler, RelativeParameterEntityOfAFileLoad) {
    Write("part.ent", "<!ELEMENT p EMPTY>");
    std::string path = Write("main.dtd", "<!ENTITY % part SYSTEM 'part.ent'> %part;");
    CDtdTree tree = CWynDtdManager::CreateDtdTree();
    tree->setLoadExtFileExpansion(3);
    EXPECT_TRUE(CWynDtdManager::LoadFile(tree, S(path)));
    CDtdNode p = tree->getDeclElement(u"p");
    ASSERT_TRUE(p);
    EXPECT_EQ(p->getParentNode()->getParentNode()->name(), u"part");
}

// A DTD file named by a path relative to the current folder resolves the ids it declares
// against its own folder, not against the current one.
TEST_F(DtdHandler, RelativePathOfAFileLoad) {
    std::filesystem::create_directories(dir / "sub");
    Write("sub/part.ent", "<!ELEMENT p EMPTY>");
    Write("sub/main.dtd", "<!ENTITY % part SYSTEM 'part.ent'> %part;");
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(dir);
    CDtdTree tree = CWynDtdManager::CreateDtdTree();
    tree->setLoadExtFileExpansion(3);
    bool loaded = false;
    const int code =
        CodeOf([&] { loaded = CWynDtdManager::LoadFile(tree, S(U16(u"sub/main.dtd"))); });
    std::filesystem::current_path(before);
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(loaded);
    EXPECT_TRUE(tree->getDeclElement(u"p"));
}

// After a reference to an external parameter entity that is not read, the entity and
// attribute-list declarations that follow are kept as their text, not registered (the
// entity may have declared the names first); the rest of the DTD is still read, element and
// notation declarations in force. The text is written back as it stands, so the DTD reads
// back the same. In a standalone document they are in force.
TEST_F(DtdHandler, DeclarationsAfterAnUnreadParameterEntityStayText) {
    const std::string dtd =
        "<!ENTITY % p 'CDATA'><!ENTITY % x SYSTEM 'x.ent'>%x;<!ENTITY e 'v'>"
        "<!ENTITY % q 'w'><!ATTLIST r a %p; 'z'><!ELEMENT r ANY><!NOTATION n SYSTEM 'n'>";
    const std::string written =
        "<!ENTITY % p  \"CDATA\">\n<!ENTITY % x  SYSTEM \"x.ent\">\n%x;\n<!ENTITY e \"v\">\n"
        "<!ENTITY % q  \"w\">\n<!ATTLIST r\n    a CDATA \"z\"\n>\n<!ELEMENT r ANY>\n"
        "<!NOTATION n SYSTEM \"n\">\n";
    auto builder = NewBuilder();
    CVovidString text = S(dtd);
    ASSERT_TRUE(builder->StartParse(text, nullptr, nullptr, V(0), X(1), true, CXmlSystemId()));
    CDtdTree tree = builder->GetDtdTree();
    EXPECT_TRUE(tree->isNotExtendParameterEntity());
    EXPECT_FALSE(tree->getDeclGeneralEntity(u"e"));
    EXPECT_FALSE(tree->getDeclParameterEntity(u"q"));
    EXPECT_FALSE(tree->getAttributeDef(u"r", u"a"));
    EXPECT_TRUE(tree->getDeclParameterEntity(u"p"));
    EXPECT_TRUE(tree->getDeclElement(u"r"));
    EXPECT_TRUE(tree->getDeclNotation(u"n"));
    CDtdNode subset = tree->getLastSubset();
    ASSERT_EQ(subset->getChildCount(), 8);
    for (int i : {3, 4, 5}) EXPECT_EQ(subset->child(i)->getNodeType(), DTD_TEXT) << i;
    EXPECT_EQ(Text(tree), written);

    // Read back, the written text gives the same tree and text.
    auto again = NewBuilder();
    text = S(written);
    ASSERT_TRUE(again->StartParse(text, nullptr, nullptr, V(0), X(1), true, CXmlSystemId()));
    EXPECT_EQ(Text(again->GetDtdTree()), written);
    EXPECT_TRUE(again->isSkippedEntity()) << "its last parameter entity was not read";

    // The DTD writer writes the kept text with its own line ends; a piece of an attribute
    // default is written only with its default.
    CWynDtdTextWriter writer;
    writer.SetSaveLayout(0, 2);
    CVovidString crlf = writer.GetDtdText(CDtdNode(subset->child(5)));
    EXPECT_EQ(U16(crlf.getBuffer(), crlf.length()), u"<!ATTLIST r\r\n    a CDATA \"z\"\r\n>");
    CDtdTree other = CWynDtdManager::createDtdTreeString(S(U16(u"<!ATTLIST r b CDATA 'y'>")));
    CDtdNode piece = other->getAttributeDef(u"r", u"b")->getAttributeDefault()->getFirstChildNode();
    ASSERT_EQ(piece->getNodeType(), DTD_TEXT);
    EXPECT_EQ(writer.GetDtdText(piece).length(), 0);

    // In a standalone document the declarations are in force.
    std::string path = Write("sa.xml", "<?xml version='1.0' standalone='yes'?><!DOCTYPE r [" +
                                           std::string("<!ENTITY % x SYSTEM 'x.ent'>%x;") +
                                           "<!ENTITY e 'v'><!ATTLIST r a CDATA 'z'>]><r/>");
    CXmlSystemId id(new DocumentId(path));
    auto standalone = NewBuilder();
    ASSERT_TRUE(standalone->StartParse(id, nullptr, nullptr, V(0), X(1), true));
    EXPECT_TRUE(standalone->GetDtdTree()->getDeclGeneralEntity(u"e"));
    EXPECT_TRUE(standalone->GetDtdTree()->getAttributeDef(u"r", u"a"));
}

// The version of a DTD's text declaration: kept on its subset; a validating read refuses
// one the parser does not know (0x1131).
TEST(DtdTextDeclaration, VersionsOfAValidatingRead) {
    struct Case {
        const char* version;
        bool validate;
        int code;
    } cases[] = {{"1.0", true, 0}, {"1.1", true, 0x1131}, {"1.1", false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.version) + (c.validate ? " validating" : ""));
        DtdLoadOptions o;
        o.validate = c.validate;
        CDtdTree tree;
        int code = CodeOf([&] {
            tree =
                CWynDtdManager::createDtdTreeString(S("<?xml version='" + std::string(c.version) +
                                                      "' encoding='UTF-8'?><!ELEMENT a EMPTY>"),
                                                    S(U16()), o);
        });
        EXPECT_EQ(code, c.code);
        if (!code) {
            EXPECT_EQ(tree->getLastSubset()->value(), U16(c.version, c.version + 3));
        }
    }
}

class DtdOnly : public Sink {
  public:
    int GetEventMode() override { return 2; }
};

// A document's DOCTYPE builds the internal subset of a tree; a sink that wants the DTD only
// ends the parse after it, so the broken content is never read.
TEST_F(DtdHandler, DocumentDoctypeBuildsTheInternalSubset) {
    std::string path = Write("doc.xml", "<!DOCTYPE r [<!ELEMENT r (#PCDATA)>]>\n<r></x>");
    CXmlSystemId id(new DocumentId(path));
    {
        auto builder = NewBuilder();
        EXPECT_NE(CodeOf([&] { builder->StartParse(id, nullptr, nullptr, V(0), X(0), false); }), 0);
    }
    DtdOnly sink;
    auto builder = NewBuilder();
    EXPECT_FALSE(builder->StartParse(id, &sink, nullptr, V(0), X(0), false));
    ASSERT_TRUE(sink.waitEnd());
    EXPECT_EQ(sink.joined(), "thread-start, load-end, thread-end");
    CDtdTree tree = builder->GetDtdTree();
    ASSERT_TRUE(tree);
    ASSERT_EQ(tree->getChildCount(), 2);
    EXPECT_EQ(tree->getLastSubset()->code(), DTD_SUBSET_INTERNAL);
    EXPECT_TRUE(tree->getDeclElement(u"r"));
    EXPECT_FALSE(tree->getPresentHandler().getBase());
}

// The absolute system id of id; "(none)" for an empty id.
std::string Uri(const CXmlSystemId& id) {
    return id.isNull() ? "(none)" : U8(id->GetAbsoluteSystemId());
}

// The subset kinds of a tree in order.
std::string Kinds(const CDtdTree& tree) {
    std::string out;
    for (int i = 0; i < tree->getChildCount(); ++i) out += char('0' + tree->child(i)->code());
    return out;
}

// A document's DTD read through a DTD handler keeps an entity namespace: the document, its
// external subset (resolved against the document) and the entities, each located in the
// entity that declares it, so their ids resolve against that entity's folder.
TEST_F(DtdHandler, DocumentDtdKeepsWhereItsEntitiesAreDeclared) {
    std::filesystem::create_directories(dir / "sub");
    Write("sub/ext.dtd", "<!ENTITY e SYSTEM 'e.xml'><!ENTITY % p SYSTEM 'p.ent'>");
    std::string path =
        Write("doc.xml", "<!DOCTYPE r SYSTEM 'sub/ext.dtd' [<!ENTITY i SYSTEM 'i.xml'>]><r/>");
    // The folder's escaped URI (the scratch folder's name holds blanks and letters
    // outside ASCII).
    const std::string base = "file://" + U8(CXmlUtility::toEscapedUri(S(dir.string() + "/")));
    CDtdTree tree = CWynDtdManager::createDocumentDtdTree(S(path));
    ASSERT_TRUE(tree);
    EXPECT_EQ(Kinds(tree), "421");
    EXPECT_EQ(tree->getSubset(DTD_SUBSET_INTERNAL)->name(), u"r") << "named by the document type";
    CXmlEntityNamespace* ns = tree->getEntityNamespace();
    ASSERT_TRUE(ns);
    const CVovidString none = S(U16());
    EXPECT_EQ(Uri(ns->GetEntryEntityXmlSystemId(none, CXmlSystemId::XML_DOCUMENT_ENTITY)),
              base + "doc.xml");
    EXPECT_EQ(Uri(ns->GetEntryEntityXmlSystemId(none, CXmlSystemId::XML_EXTERNAL_DTD_SUBSET)),
              base + "sub/ext.dtd");
    struct Case {
        const char16_t* name;
        bool parameter;
        const char* uri;
    } cases[] = {{u"i", false, "i.xml"}, {u"e", false, "sub/e.xml"}, {u"p", true, "sub/p.ent"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.uri);
        CXmlSystemId id =
            c.parameter
                ? CDtdNodeDeclParameterEntity(tree->getDeclParameterEntity(c.name))
                      ->getCXmlSystemId()
                : CDtdNodeDeclGeneralEntity(tree->getDeclGeneralEntity(c.name))->getCXmlSystemId();
        EXPECT_EQ(Uri(id), base + c.uri);
    }
}

// A text declaration is refused (0x132A) once the subset being filled has content; the
// parser already refuses one that is not at the start of its entity (0x1447), so the
// handler's own test is shown on its events.
TEST_F(DtdHandler, TextDeclarationOnlyAtTheStart) {
    const std::string late = "<!ELEMENT a EMPTY><?xml version='1.0' encoding='UTF-8'?>";
    EXPECT_EQ(CodeOf([&] { CWynDtdManager::createDtdTreeString(S(late)); }), 0x1447);
    for (bool content : {false, true}) {
        SCOPED_TRACE(content ? "after a comment" : "at the start");
        auto builder = NewBuilder();
        builder->OnStartDTD();  // a new tree: the leading subset and the DTD's own
        if (content) {
            CVovidString note = S(U16(u" note "));
            builder->OnStartComment();
            builder->OnFindComment(note);
            builder->OnEndComment();
        }
        builder->OnStartTextDeclaration();
        EXPECT_EQ(builder->IsErrorDetected() ? builder->GetError().WCode() : 0,
                  content ? 0x132A : 0);
        EXPECT_EQ(builder->GetDtdTree()->getLastSubset()->getChildCount(), content ? 1 : 0);
        builder->OnEndDTD();  // the tree lets its present handler go
    }
}

// DOCTYPE events where they do not belong: in a DTD read by itself (0x1315), an end
// without a start (0x1315), and text for a handler that is no tree's stored clone (0x1300).
TEST_F(DtdHandler, DoctypeEventsOutOfPlace) {
    struct Case {
        const char* what;
        bool xml;
        std::function<void(CWynDtdLoadBuilder&)> events;
        int code;
    } cases[] = {
        {"DOCTYPE in a DTD", false, [](CWynDtdLoadBuilder& b) { b.OnStartDOCTYPE(); }, 0x1315},
        {"internal subset in a DTD", false, [](CWynDtdLoadBuilder& b) { b.OnFindInternalDTD(); },
         0x1315},
        {"end without start", true, [](CWynDtdLoadBuilder& b) { b.OnEndDOCTYPE(); }, 0x1315},
        {"start and end", true,
         [](CWynDtdLoadBuilder& b) {
             b.OnStartDOCTYPE();
             b.OnFindInternalDTD();
             b.OnEndDOCTYPE();
         },
         0},
        {"text for no clone", true,
         [](CWynDtdLoadBuilder& b) {
             CVovidString text = S(std::string("<!ELEMENT a EMPTY>"));
             b.OnUnknownString(text);
         },
         0x1300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto builder = NewBuilder();
        builder->SetModeXML(c.xml);
        c.events(*builder);
        EXPECT_EQ(builder->IsErrorDetected() ? builder->GetError().WCode() : 0, c.code);
        // Without a parse around the events, nothing else lets the tree's present handler go.
        if (CDtdTree tree = builder->GetDtdTree()) tree->clearPresentHandler();
    }
}

// Which tree a document gets: none without a DOCTYPE; the leading subset and an empty
// internal subset for a DOCTYPE with only a name.
TEST_F(DtdHandler, TreeOfADocument) {
    struct Case {
        const char* doc;
        const char* kinds;  // "" for no tree
    } cases[] = {{"<r/>", ""}, {"<!DOCTYPE r><r/>", "42"}, {"<!DOCTYPE r []><r/>", "42"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.doc);
        CXmlSystemId id(new DocumentId(Write("d.xml", c.doc)));
        auto builder = NewBuilder();
        ASSERT_TRUE(builder->StartParse(id, nullptr, nullptr, V(1), X(3), true));
        CDtdTree tree = builder->GetDtdTree();
        EXPECT_EQ(tree ? Kinds(tree) : "", c.kinds);
        if (tree) {
            EXPECT_EQ(tree->getLastSubset()->getChildCount(), 0);
        }
    }
}

// The DOCTYPE's literals belong to its document: a handler that reads a second document
// without an external subset reads no subset for it.
TEST_F(DtdHandler, ASecondDocumentDoesNotReadTheFirstOnesSubset) {
    Write("ext.dtd", "<!ELEMENT r ANY>");
    CXmlSystemId first(new DocumentId(Write("a.xml", "<!DOCTYPE r SYSTEM 'ext.dtd'><r/>")));
    CXmlSystemId second(new DocumentId(Write("b.xml", "<!DOCTYPE r [<!ELEMENT x ANY>]><r/>")));
    auto builder = NewBuilder();
    ASSERT_TRUE(builder->StartParse(first, nullptr, nullptr, V(0), X(3), true));
    EXPECT_EQ(Kinds(builder->GetDtdTree()), "421");
    ASSERT_TRUE(builder->StartParse(second, nullptr, nullptr, V(0), X(3), true));
    EXPECT_EQ(Kinds(builder->GetDtdTree()), "4212");
}

// A subset keeps the encoding its bytes were read in (a UTF-16 file needs no text
// declaration), so that the file is written back in it; DTD text handed in as a string
// keeps the subset's own encoding.
TEST_F(DtdHandler, SubsetsKeepTheEncodingTheyWereReadIn) {
    const std::string decl = "<!ELEMENT a EMPTY>";
    std::string utf16 = "\xFF\xFE";
    for (char c : decl) utf16 += std::string{c, '\0'};
    std::string path = Write("u16.dtd", utf16);
    Write("u8.dtd", decl);
    Write("doc.xml", "<!DOCTYPE a SYSTEM 'u16.dtd'><a/>");
    const int le = CXmlEncoding::XML_ENC_UTF16LE, u8 = CXmlEncoding::XML_ENC_UTF8;
    struct Case {
        const char* road;
        std::function<CDtdTree()> read;
        int type;
    } cases[] = {
        {"manager load into a new tree",
         [&] {
             CDtdTree t = CWynDtdManager::CreateDtdTree();
             EXPECT_TRUE(CWynDtdManager::LoadFile(t, S(path)));
             return t;
         },
         le},
        {"new tree from the file", [&] { return CWynDtdManager::createDtdTree(S(path)); }, le},
        {"UTF-8 file", [&] { return CWynDtdManager::createDtdTree(S((dir / "u8.dtd").string())); },
         u8},
        {"external subset of a document",
         [&] { return CWynDtdManager::createDocumentDtdTree(S((dir / "doc.xml").string())); }, le},
        {"text",
         [&] {
             CDtdTree t = CWynDtdManager::CreateDtdTree();
             CVovidString text = S(decl);
             EXPECT_TRUE(CWynDtdManager::LoadString(t, text, S(path)));
             return t;
         },
         u8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.road);
        CDtdTree tree = c.read();
        ASSERT_TRUE(tree);
        CDtdNode subset = tree->getLastSubset();
        ASSERT_TRUE(tree->getDeclElement(u"a"));
        EXPECT_EQ(static_cast<CWynDtdTreeSubset*>(subset.get())->getEncodingType(), c.type);
        CWynDtdTextWriter writer;
        EXPECT_EQ(writer.getSubsetEncodingType(subset), c.type);
    }
    // Written back, the UTF-16 subset stays UTF-16.
    CDtdTree tree = CWynDtdManager::createDtdTree(S(path));
    std::string out = (dir / "out.dtd").string();
    ASSERT_TRUE(CWynDtdManager::SaveFileAs(tree, tree->getLastSubset(), S(out)));
    std::string written = Read(out);
    ASSERT_GE(written.size(), 4u);
    EXPECT_EQ(written.substr(written.size() - 2 * decl.size() - 4, 4), std::string("<\0!\0", 4));
}

}  // namespace

namespace {

TEST(DtdPointerContainer, ChunksGrowAndShrinkInStackOrder) {
    CWynDtdPointerContainer stack;
    EXPECT_FALSE(stack.push(nullptr));
    EXPECT_EQ(stack.pop(), nullptr);
    EXPECT_EQ(stack.last(), nullptr);
    EXPECT_FALSE(stack.hasElements());
    SDTD_POINTER_CONTAINER_POINT point;
    EXPECT_FALSE(stack.getLast(point));
    // Three chunks' worth and a bit: the walk from the top sees every entry in reverse.
    std::vector<int> values(3 * CWynDtdPointerContainer::kChunkSize + 5);
    for (size_t i = 0; i < values.size(); ++i) ASSERT_TRUE(stack.push(&values[i]));
    EXPECT_EQ(stack.last(), &values.back());
    size_t seen = 0;
    for (bool more = stack.getLast(point); more; more = stack.getPrev(point), ++seen)
        ASSERT_EQ(stack.getData(point), &values[values.size() - 1 - seen]);
    EXPECT_EQ(seen, values.size());
    // Popping back to a chunk edge leaves an empty top chunk that last() looks through.
    for (int i = 0; i < 5; ++i) stack.pop();
    EXPECT_EQ(stack.last(), &values[3 * CWynDtdPointerContainer::kChunkSize - 1]);
    ASSERT_TRUE(stack.getLast(point));
    EXPECT_EQ(stack.getData(point), stack.last());
    ASSERT_TRUE(stack.push(&values[0]));
    EXPECT_EQ(stack.pop(), &values[0]);
    for (size_t i = 3 * CWynDtdPointerContainer::kChunkSize; i-- > 0;)
        ASSERT_EQ(stack.pop(), &values[i]);
    EXPECT_FALSE(stack.hasElements());
    EXPECT_EQ(stack.pop(), nullptr);
    // Left with entries, the destructor frees every chunk (checked by the leak build).
    for (int& v : values) stack.push(&v);
}

// An assigned container refers to the same chunks as its source: what one pushes or pops
// the other sees, across chunk borders, and each may go first (the leak and address checks
// of the sanitized build see a chunk freed twice or never).
TEST(DtdPointerContainer, AssignedContainersShareOneStack) {
    std::vector<int> values(CWynDtdPointerContainer::kChunkSize + 3);
    auto a = std::make_unique<CWynDtdPointerContainer>();
    CWynDtdPointerContainer b;
    ASSERT_TRUE(b.push(&values[1]));  // b's own stack goes with the assignment
    a->push(&values[0]);
    b = *a;
    b = b;
    EXPECT_EQ(b.last(), &values[0]);
    for (size_t i = 1; i < values.size(); ++i) ASSERT_TRUE(b.push(&values[i]));
    EXPECT_EQ(a->last(), &values.back());
    {
        CWynDtdPointerContainer c;
        c = b;
        EXPECT_EQ(c.pop(), &values.back());
    }
    a.reset();
    SDTD_POINTER_CONTAINER_POINT point;
    size_t seen = 0;
    for (bool more = b.getLast(point); more; more = b.getPrev(point), ++seen)
        ASSERT_EQ(b.getData(point), &values[values.size() - 2 - seen]);
    EXPECT_EQ(seen, values.size() - 1);
}

class StackHandler : public CWynDtdParseEventHandlerTwin {
  public:
    using CWynDtdParseEventHandler::GetLastGroupNest;
    using CWynDtdParseEventHandler::getEntityNameNow;
    using CWynDtdParseEventHandler::IsInParameterReference;
    using CWynDtdParseEventHandler::IsInReference;
    using CWynDtdParseEventHandler::PeekReference;
    using CWynDtdParseEventHandler::PopConditionalSection;
    using CWynDtdParseEventHandler::PopGroupNest;
    using CWynDtdParseEventHandler::PopReference;
    using CWynDtdParseEventHandler::PushConditionalSection;
    using CWynDtdParseEventHandler::PushGroupNest;
    using CWynDtdParseEventHandler::PushReference;
    using CWynDtdParseEventHandler::SearchGeneralReference;
};

TEST(DtdHandlerStacks, ReferencesSectionsAndGroups) {
    CDtdTree tree = CWynDtdManager::CreateDtdTree();
    auto* h = new StackHandler;
    CXmlDocParseEventHandler keep(h);
    // Never-made stacks answer empty.
    EXPECT_FALSE(h->IsInReference());
    EXPECT_FALSE(h->PeekReference());
    EXPECT_FALSE(h->PopConditionalSection());
    EXPECT_EQ(h->GetLastGroupNest(), nullptr);
    h->PushReference(CDtdNode());  // an empty handle is not pushed
    EXPECT_FALSE(h->IsInReference());

    CDtdNode outer = tree->createNode(DTD_DECL_GENERAL_ENTITY, u"e");
    CDtdNode pe = tree->createNode(DTD_PARAMETER_ENTITY, u"e");
    CDtdNode inner = tree->createNode(DTD_DECL_GENERAL_ENTITY, u"f");
    h->PushReference(outer);
    h->PushReference(pe);
    EXPECT_TRUE(h->IsInParameterReference());
    h->PushReference(inner);
    EXPECT_FALSE(h->IsInParameterReference());
    // Only general-entity declarations count as open general references.
    EXPECT_EQ(h->SearchGeneralReference(S(U16(u"e"))), outer);
    EXPECT_EQ(h->SearchGeneralReference(S(U16(u"f"))), inner);
    EXPECT_FALSE(h->SearchGeneralReference(S(U16(u"g"))));
    EXPECT_EQ(h->PopReference(), inner);
    EXPECT_EQ(h->PeekReference(), pe);
    EXPECT_EQ(h->PopReference(), pe);
    EXPECT_EQ(h->PopReference(), outer);
    EXPECT_FALSE(h->IsInReference());

    CDtdNode section = tree->createNode(DTD_CONDITIONAL_SECTION, {}, 2);
    CDtdNode group = tree->createNode(DTD_ORDER, {}, 2);
    h->PushConditionalSection(section);
    h->PushGroupNest(group);
    EXPECT_EQ(h->GetLastGroupNest(), group.get());
    EXPECT_EQ(h->PopGroupNest(), group);
    EXPECT_EQ(h->PopConditionalSection(), section);
    EXPECT_FALSE(h->PopGroupNest());

    // Without a subset being filled the place is unspecified and the event is refused.
    CVovidString name = S(U16(u"x"));
    EXPECT_EQ(h->getEntityNameNow(name), CXmlSystemId::XML_UNSPECIFIED);
    EXPECT_EQ(name.getLength(), 0u);
}

}  // namespace

namespace {

// A handler that notes, at each element name of a content model, what its stacks hold.
class WatchingHandler : public StackHandler {
  public:
    void OnFindElementContentChild(CVovidString& name) override {
        CWynDtdParseEventHandler::OnFindElementContentChild(name);
        CDtdNode top = PeekReference();
        seen += std::string(1, char(name.getBuffer()[0])) + ":" +
                (GetLastGroupNest() ? "group" : "-") + "," +
                (IsInParameterReference() ? "%" + std::string(top->name().begin(), top->name().end())
                                          : std::string("-")) +
                " ";
    }
    using CWynDtdParseEventHandler::PopConditionalSection;
    std::string seen;
};

// The DTD events keep open references, groups and conditional sections on the handler's
// own stacks; nesting through parameter entities is checked on them, with the same answer
// for a parse through a handler and a load through the manager, and a parse leaves them
// empty.
TEST(DtdHandlerStacks, NestingThroughReferences) {
    struct Case {
        const char* dtd;
        int validate;
        int code;
    } cases[] = {
        // A whole conditional section in the text of a reference inside another section.
        {"<!ENTITY % s '<![INCLUDE[<!ELEMENT a EMPTY>]]>'> <![INCLUDE[ %s; ]]>", 1, 0},
        {"<!ENTITY % s '<![IGNORE[<!ELEMENT a EMPTY>]]>'><![INCLUDE[%s;<![INCLUDE[%s;]]>]]>", 1, 0},
        // The "[" of a section in another text than its start.
        {"<!ENTITY % kw 'INCLUDE['> <![%kw; <!ELEMENT a EMPTY>]]>", 1, 0x1234},
        {"<!ENTITY % kw 'INCLUDE['> <![%kw; <!ELEMENT a EMPTY>]]>", 0, 0},
        // A section left open at the end of a reference between declarations.
        {"<!ENTITY % open '<![INCLUDE['> %open; <!ELEMENT a EMPTY> ]]>", 0, 0x1204},
        // A group closed in another text than the one that opened it.
        {"<!ENTITY % g 'a|b)'> <!ELEMENT e (%g;>", 1, 0x120C},
        {"<!ENTITY % g 'a|b)'> <!ELEMENT e (%g;>", 0, 0},
        {"<!ENTITY % g '(a|b)'> <!ELEMENT e (%g;, c)>", 1, 0},
        // A declaration ended in the text of a reference inside it.
        {"<!ENTITY % d 'EMPTY> <!ELEMENT f EMPTY'> <!ELEMENT e %d;>", 1, 0x1204},
        {"<!ENTITY % d 'EMPTY> <!ELEMENT f EMPTY'> <!ELEMENT e %d;>", 0, 0},
        // A reference between declarations whose text ends inside one.
        {"<!ENTITY % h '<!ELEMENT e'> %h; EMPTY>", 0, 0x1204},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dtd);
        CVovidString text = S(std::string(c.dtd));
        auto* h = new StackHandler;
        CXmlDocParseEventHandler keep(h);
        int handlerCode = CodeOf([&] {
            h->StartParse(text, nullptr, nullptr, V(c.validate), X(3), true, CXmlSystemId());
        });
        EXPECT_EQ(handlerCode, c.code);
        EXPECT_FALSE(h->IsInReference());
        EXPECT_EQ(h->GetLastGroupNest(), nullptr);
        EXPECT_FALSE(h->PopConditionalSection());

        DtdLoadOptions options;
        options.validate = c.validate != 0;
        EXPECT_EQ(CodeOf([&] { CWynDtdManager::createDtdTreeString(text, {}, options); }), c.code);
    }

    // While a content model is read, the open group and the reference whose text is read
    // are the tops of the stacks (the end of the text is met while the name that ends it is
    // read).
    auto* w = new WatchingHandler;
    CXmlDocParseEventHandler keep(w);
    CVovidString text = S(std::string("<!ENTITY % m 'b|c|e'> <!ELEMENT y (a | %m; | d)>"));
    EXPECT_TRUE(w->StartParse(text, nullptr, nullptr, V(1), X(3), true, CXmlSystemId()));
    EXPECT_EQ(w->seen, "a:group,- b:group,%m c:group,%m e:group,- d:group,- ");
}

// A builder keeps a parser handed to it until it goes; the DTD manager advises a document
// as the DOM manager does.
class KeepingBuilder : public CWynDtdLoadBuilder {
  public:
    using CWynDtdBuilder::m_builderInfo;
    using CWynDtdBuilder::SetDtdParser;
};

TEST(DtdBuilder, KeepsItsParserAndAdvisesDocuments) {
    CAdminObject<KeepingBuilder> builder(new KeepingBuilder());
    EXPECT_EQ(builder->m_builderInfo.m_parser.get(), nullptr);
    CVovidString text = CVovidString2(u"<!ELEMENT a EMPTY>");
    CAdminObject<CWynXmlStreamReader> reader(new CWynXmlStringReader(text));
    CXmlDocParseEventHandler handler(builder.get());
    CAdminObject<CWynXmlDocParser> parser(
        new CWynDocParserBaseImpl(reader, handler, CWynDocParserBaseImpl::kExternalSubset));
    builder->SetDtdParser(parser);
    EXPECT_EQ(builder->m_builderInfo.m_parser.get(), parser.get());
    builder->SetDtdParser(static_cast<CWynXmlDocParser*>(nullptr));
    EXPECT_EQ(builder->m_builderInfo.m_parser.get(), nullptr);

    CWynDOMManager::DocumentRef doc = CWynDOMManager::CreateDocument();
    Sink sink;
    CWynDtdManager::AdviseDocument(doc, &sink);
    EXPECT_EQ(doc->eventSink, &sink);
    EXPECT_TRUE(CWynDOMManager::Unadvise(doc));
    EXPECT_EQ(doc->eventSink, nullptr);
    CWynDOMManager::ReleaseDocument(doc);
}

}  // namespace

namespace {

// The handlers the library makes by itself (a tree's stored clone, a load builder) allocate
// through the library's memory manager.
TEST(DtdBuilder, ClonesAndLoadBuildersUseTheLibrarysMemoryManager) {
    CDtdTree tree = CWynDtdManager::CreateDtdTree();
    CXmlDocParseEventHandler clone = tree->getParseEventHandler();
    ASSERT_TRUE(clone.getBase());
    EXPECT_EQ(clone->getAllocInfo(), &g_memCtrl);
    CAdminObject<CWynDtdParseEventHandlerTwin> twin(new CWynDtdParseEventHandlerTwin());
    EXPECT_EQ(twin->getAllocInfo(), &g_memCtrl);
    EXPECT_EQ(NewBuilder()->getAllocInfo(), &g_memCtrl);
}

}  // namespace
