// The document parse-event handler as a handler outside the library derives from it: what
// a derived handler sees of attributes (defaults replayed after the written ones), of
// namespaces, of character data and of entity expansions, and the errors that end a parse.
#include "xmltree/parsehandler.h"

#include <cstdio>
#include <filesystem>
#include <future>

#include "markscan/readers.h"
#include "test_support.h"
#include "xmltree/dommanager.h"
#include "xmltree/entityns.h"

namespace domtest {
namespace {

// Writes what the base hands on, one line per item.
class Recorder : public CWynXmlParseEventHandler {
  public:
    explicit Recorder(const Options& options) : CWynXmlParseEventHandler(options) {}
    const MemManager* getAllocInfo() const override { return &m_mem; }

    void OnStartElement(const char16_t* name, int length) override {
        CWynXmlParseEventHandler::OnStartElement(name, length);
        text();
        CXmlSystemId in = GetExternalGeneralEntityXmlSystemId();
        if (!in.isNull()) log += u"in " + U(in->GetAbsoluteSystemId()) + u"\n";
    }
    void OnEndAttribute() override {
        CWynXmlParseEventHandler::OnEndAttribute();
        if (stopped()) return;
        log += u"@" + m_attrQName + u"=" + m_attrValue;
        if (m_addingDefaults) log += u" defaulted";
        if (m_attrHasDtdDefault && !m_addingDefaults) log += u" default=" + m_attrDtdDefault;
        if (m_attrIsNsDecl) log += u" nsdecl";
        log += u"\n";
    }
    void OnCloseSTag(const char16_t* name, int length, bool empty) override {
        CWynXmlParseEventHandler::OnCloseSTag(name, length, empty);
        if (stopped()) return;
        log += u"<" + m_elementName;
        if (!m_namespacesDisabled && !m_elementNamespace.empty())
            log += u" {" + m_elementNamespace + u"}";
        for (size_t j = 0; j < m_prefixedAttrIndexes.size(); ++j)
            log += u" " + std::u16string(1, char16_t(u'0' + m_prefixedAttrIndexes[j])) + u"{" +
                   m_prefixedAttrNamespaces[j] + u"}";
        log += u">\n";
    }
    void OnEndElement(const char16_t* name, int length) override {
        CWynXmlParseEventHandler::OnEndElement(name, length);
        text();
        log += u"</>\n";
    }
    void OnFindComment(CVovidString& c) override {
        CWynXmlParseEventHandler::OnFindComment(c);
        if (!m_inDoctype) text();
    }

  protected:
    void OnStartEntityExpansion(const std::u16string& name, bool skipped) override {
        text();
        log += u"&" + name + (skipped ? u" skipped" : u"") + u"\n";
    }
    void OnEndEntityExpansion(const std::u16string& name, bool) override {
        text();
        log += u"&/" + name + u"\n";
    }

  public:
    std::u16string log;

  private:
    void text() {
        if (!m_textBefore.empty()) log += u"'" + m_textBefore + u"'\n";
        m_textBefore.clear();
    }
    MemManager m_mem{true};
};

struct Outcome {
    std::u16string log;
    int code;
};

Outcome Parse(const char16_t* xml, bool namespaces = true, bool validate = false) {
    CWynXmlParseEventHandler::Options o;
    o.namespaces = namespaces;
    o.validate = validate;
    auto* recorder = new Recorder(o);
    CXmlDocParseEventHandler hold(recorder);
    CAdminObject<CWynXmlStreamReader> reader(new CWynXmlStringReader(S(xml)));
    CQnDOMException e = recorder->ParseDocument(reader, u"");
    return {recorder->log, e.IsError() ? e.WCode() : 0};
}

struct Case {
    const char* what;
    const char16_t* xml;
    const char16_t* log;
};

TEST(ParseEventHandler, DerivedHandlerSeesCompletedEvents) {
    const Case cases[] = {
        {"DTD defaults follow the written attributes, a written one keeps its default",
         u"<!DOCTYPE r [<!ATTLIST r a CDATA 'x' b CDATA #FIXED 'y' c CDATA #IMPLIED>]>"
         u"<r b='y'/>",
         u"@b=y default=y\n@a=x defaulted\n<r>\n</>\n"},
        {"values of tokenised types are normalised, CDATA only maps white space",
         u"<!DOCTYPE r [<!ATTLIST r t NMTOKENS #IMPLIED>]><r t='  a \t b ' c='\ta  b'/>",
         u"@t=a b\n@c= a  b\n<r>\n</>\n"},
        {"namespaces of the element and of prefixed attributes, by position",
         u"<p:r a='1' p:b='2' xmlns:p='urn:p' xmlns='urn:d'><s/></p:r>",
         u"@a=1\n@p:b=2\n@xmlns:p=urn:p nsdecl\n@xmlns=urn:d nsdecl\n<p:r {urn:p} 1{urn:p}>\n"
         u"<s {urn:d}>\n</>\n</>\n"},
        {"a defaulted declaration binds like a written one",
         u"<!DOCTYPE r [<!ATTLIST r xmlns CDATA 'urn:d'>]><r/>",
         u"@xmlns=urn:d defaulted nsdecl\n<r {urn:d}>\n</>\n"},
        {"text is handed on at each markup event; an expansion's events nest in place",
         u"<!DOCTYPE r [<!ENTITY e '<b/>t'>]><r>x<!--c-->y&e;z</r>",
         u"<r>\n'x'\n'y'\n&e\n<b>\n</>\n't'\n&/e\n'z'\n</>\n"},
        {"an undeclared entity where declarations could exist is skipped",
         u"<!DOCTYPE r [<!ENTITY % p ''>%p;]><r>a&u;b</r>",
         u"<r>\n'a'\n&u skipped\n&/u\n'b'\n</>\n"},
    };
    for (const Case& c : cases) {
        Outcome r = Parse(c.xml);
        EXPECT_EQ(r.code, 0) << c.what;
        EXPECT_EQ(r.log, std::u16string(c.log)) << c.what;
    }
}

TEST(ParseEventHandler, NamespacesOffLeaveNamesAlone) {
    Outcome r = Parse(u"<p:r xmlns:p='urn:p' q:a='1'/>", false);
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.log, u"@xmlns:p=urn:p\n@q:a=1\n<p:r>\n</>\n");
}

TEST(ParseEventHandler, ErrorsEndTheParseWithTheirCode) {
    const struct {
        const char16_t* xml;
        int code;
        bool validate;
    } cases[] = {
        {u"<r a='1' a='2'/>", 0x1303, false},
        {u"<r p:a='1'/>", 0x12C4, false},
        // Names with a colon that are no qualified names.
        {u"<a:b:c xmlns:a='u'/>", 5, false},
        {u"<r a:1x='1' xmlns:a='u'/>", 5, false},
        {u"<r xmlns:a:b='u'/>", 5, false},
        {u"<a:/>", 5, false},
        {u"<r xmlns:p=''/>", 0x12C2, false},
        {u"<r a:x='1' b:x='2' xmlns:a='urn:u' xmlns:b='urn:u'/>", 0x12C5, false},
        {u"<r>&u;</r>", 0x1307, false},
        {u"<!DOCTYPE r [<!ENTITY a '&b;'><!ENTITY b '&a;'>]><r>&a;</r>", 0x1309, false},
        // An entity referred to from an attribute value in its own text.
        {u"<!DOCTYPE r [<!ENTITY a \"<e y='&a;'/>\">]><r>&a;</r>", 0x1309, false},
        {u"<!DOCTYPE r [<!ELEMENT r EMPTY>]><r>x</r>", 0x120E, true},
        {u"<!DOCTYPE r [<!ELEMENT r EMPTY><!ATTLIST r a CDATA #REQUIRED>]><r/>", 0x121C, true},
        // A written attribute's fault comes before the defaults' and the #REQUIRED check.
        {u"<!DOCTYPE r [<!ELEMENT r EMPTY><!ATTLIST r need CDATA #REQUIRED>]><r zz='1'/>", 0x1209,
         true},
        {u"<!DOCTYPE r [<!ELEMENT r EMPTY>]><r zz='1' zz='2'/>", 0x1209, true},
        // Each written attribute in document order: a bad value before an undeclared name.
        {u"<!DOCTYPE r [<!ELEMENT r EMPTY><!ATTLIST r e (a|b) #IMPLIED>]><r e='c' zz='1'/>",
         0x121A, true},
        {u"<!DOCTYPE r [<!ELEMENT r EMPTY><!ATTLIST r need CDATA #REQUIRED e (a|b) #IMPLIED>]>"
         u"<r e='c'/>",
         0x121A, true},
        {u"<!DOCTYPE r [<!ELEMENT r EMPTY><!ATTLIST r need CDATA #REQUIRED f CDATA #FIXED 'k'>]>"
         u"<r f='other'/>",
         0x121E, true},
        {u"<!DOCTYPE r [<!ELEMENT r EMPTY><!ATTLIST r e (a|b) #IMPLIED d ENTITY 'nope'>]>"
         u"<r e='c'/>",
         0x121A, true},
        // The missing #REQUIRED attribute is reported after the defaults declared behind it.
        {u"<!DOCTYPE r [<!ELEMENT r EMPTY><!ATTLIST r q CDATA #REQUIRED e ENTITY 'nope'>]><r/>",
         0x1215, true},
        {u"<?xml version='1.0' standalone='yes'?><!DOCTYPE r [<!ELEMENT r EMPTY>"
         u"<!ENTITY % x '<!ATTLIST r req CDATA #REQUIRED d CDATA \"dv\">'>%x;]><r/>",
         0x122D, true},
    };
    for (const auto& c : cases) {
        Outcome r = Parse(c.xml, true, c.validate);
        EXPECT_EQ(r.code, c.code) << std::string(c.xml,
                                                 c.xml + std::char_traits<char16_t>::length(c.xml));
    }
}

// The namespace checks of a start tag run where each piece is read: the element's name as it
// starts, each attribute's name as it starts (before its validity), each declaration as it
// ends, and the prefixes when the tag closes. A tag with two faults reports the first one
// read, at the line where it stands.
TEST(ParseEventHandler, NamespaceFaultsAreReportedWhereTheyAreRead) {
    const struct {
        const char16_t* xml;
        bool validate;
        int code;
        int line;
    } cases[] = {
        {u"<xmlns:a\nxmlns:b=''/>", false, 0x12C1, 1},
        {u"<a:\nxmlns:b=''/>", false, 5, 1},
        {u"<e a:='1'\nxmlns:b=''/>", false, 5, 1},
        {u"<e\nxmlns:xmlns='urn:x'\nxmlns:b=''/>", false, 0x12C1, 2},
        {u"<e\na='1'\nxmlns:p=''\nb='2'\nc='3'/>", false, 0x12C2, 3},
        {u"<e\nxmlns:xml='urn:x'\nxmlns:b=''/>", false, 0x12C3, 2},
        {u"<e\nxmlns='http://www.w3.org/2000/xmlns/'\nb:c='1'/>", false, 0x12C3, 2},
        // Prefixes resolve at the tag's end, where a declaration after their use is known.
        {u"<p:e\np:a='1'\nq:b='2'\nxmlns:p='urn:p'/>", false, 0x12C4, 4},
        {u"<p:e p:a='1' xmlns:p='urn:p'/>", false, 0, 0},
        // Validating: a malformed name comes before its missing declaration.
        {u"<!DOCTYPE e [<!ELEMENT e EMPTY>]><e a:='1'/>", true, 5, 1},
        {u"<!DOCTYPE e [<!ELEMENT e EMPTY>]><e a='1'/>", true, 0x1209, 1},
    };
    for (const auto& c : cases) {
        const std::string what(c.xml, c.xml + std::char_traits<char16_t>::length(c.xml));
        CWynXmlParseEventHandler::Options o;
        o.validate = c.validate;
        auto* recorder = new Recorder(o);
        CXmlDocParseEventHandler hold(recorder);
        CAdminObject<CWynXmlStreamReader> reader(new CWynXmlStringReader(S(c.xml)));
        CQnDOMException e = recorder->ParseDocument(reader, u"");
        EXPECT_EQ(e.IsError() ? e.WCode() : 0, c.code) << what;
        if (c.code) EXPECT_EQ(e.getLineNumber(), c.line) << what;
    }
}

// One handler parses one document: a second parse, after a good or a failed one, is refused
// and reads nothing.
TEST(ParseEventHandler, ASecondParseOnTheSameHandlerIsRefused) {
    for (const char16_t* first : {u"<!DOCTYPE r [<!ELEMENT r EMPTY><!ATTLIST r i ID #IMPLIED>]><r i='x'/>",
                                  u"<r><e></r>"}) {
        CWynXmlParseEventHandler::Options o;
        o.validate = true;
        auto* recorder = new Recorder(o);
        CXmlDocParseEventHandler hold(recorder);
        CAdminObject<CWynXmlStreamReader> one(new CWynXmlStringReader(S(first)));
        recorder->ParseDocument(one, u"");
        const std::u16string log = recorder->log;
        CAdminObject<CWynXmlStreamReader> two(new CWynXmlStringReader(S(u"<s/>")));
        EXPECT_EQ(recorder->ParseDocument(two, u"").WCode(), 0x114B);
        EXPECT_EQ(recorder->log, log);
    }
}

// A sink that writes down the end it hears and lets a test wait for the worker's last call.
class EndSink : public DocumentEvents {
  public:
    void OnLoadEnd() override { heard += "end;"; }
    void OnSaveEnd() override { heard += "save end;"; }
    void OnErrorEnd(unsigned short code, const CVovidString&) override {
        heard += "error " + std::to_string(code) + ";";
    }
    bool OnErrorDetail(const CVovidString&, const CVovidString&, const CVovidString&, int line, int,
                       const CQnDOMException&) override {
        heard += "line " + std::to_string(line) + ";";
        return true;
    }
    long OnThreadStart() override {
        heard += "start;";
        return 0;
    }
    void OnThreadEnd() override {
        heard += "thread end;";
        m_end.set_value();
    }
    // What the sink heard, once the worker made its last call.
    std::string waitEnd() {
        m_end.get_future().wait();
        return heard;
    }
    std::string heard;

  private:
    std::promise<void> m_end;
};

CXmlSystemId TextId(const char16_t* text) {
    return CXmlSystemId(
        new CWynXmlSystemIdLiteral(S(text), CXmlSystemId(), CXmlSystemId::XML_DOCUMENT_ENTITY));
}

// StartParse reads the document its id names with the settings it is given: in place (the
// error thrown, the sink told), or on the handler's worker when a sink asks for it; a
// handler reads one document.
TEST(ParseEventHandler, StartParseRunsInPlaceOrOnAWorker) {
    const auto validation = CWynXmlDocParseEventHandler::EnumXmlValidation(1);
    const auto allFiles = CWynXmlDocParseEventHandler::EnumXmlEntRefExpansion(3);
    const char16_t* invalid = u"<!DOCTYPE r [<!ELEMENT r EMPTY>]>\n<r>x</r>";
    {
        auto* recorder = new Recorder(CWynXmlParseEventHandler::Options());
        CXmlDocParseEventHandler hold(recorder);
        CXmlSystemId id = TextId(invalid);
        EndSink sink;
        EXPECT_TRUE(recorder->StartParse(
            id, &sink, nullptr, CWynXmlDocParseEventHandler::EnumXmlValidation(0), allFiles, true));
        EXPECT_EQ(sink.heard, "end;");
        EXPECT_TRUE(recorder->IsProcessFinished());
        CXmlSystemId again = TextId(u"<s/>");
        EXPECT_EQ(CodeOf([&] {
                      recorder->StartParse(again, nullptr, nullptr, validation, allFiles, true);
                  }),
                  0x114B);
    }
    {
        auto* recorder = new Recorder(CWynXmlParseEventHandler::Options());
        CXmlDocParseEventHandler hold(recorder);
        CXmlSystemId id = TextId(invalid);
        EXPECT_EQ(CodeOf([&] {
                      recorder->StartParse(id, nullptr, nullptr, validation, allFiles, false);
                  }),
                  0x120E);
    }
    {
        auto* recorder = new Recorder(CWynXmlParseEventHandler::Options());
        CXmlDocParseEventHandler hold(recorder);
        CXmlSystemId id = TextId(invalid);
        EndSink sink;
        EXPECT_FALSE(recorder->StartParse(id, &sink, nullptr, validation, allFiles, false));
        EXPECT_EQ(sink.waitEnd(), "start;error 4622;line 2;thread end;");
        EXPECT_TRUE(recorder->IsProcessFinished());
    }
}

// What a derived handler reads after the base took a reference: the skipped-entity flag
// (set for every outcome but an expansion), and the position SetErrorPosition gives.
class ReferenceWatcher : public Recorder {
  public:
    using Recorder::Recorder;
    void OnFindEntityReference(CVovidString& name) override {
        setSkippedEntity(false);
        Recorder::OnFindEntityReference(name);
        flags += isSkippedEntity() ? u's' : u'e';
    }
    void OnStartElement(const char16_t* name, int length) override {
        Recorder::OnStartElement(name, length);
        CQnDOMException e(0x1000);
        SetErrorPosition(e);
        lines.push_back(e.GetLine());
    }
    std::u16string flags;
    std::vector<int> lines;
};

TEST(ParseEventHandler, SkippedEntityFlagAndErrorPositionForDerivedHandlers) {
    CWynXmlParseEventHandler::Options o;
    o.external = 0;
    auto* watcher = new ReferenceWatcher(o);
    CXmlDocParseEventHandler hold(watcher);
    CAdminObject<CWynXmlStreamReader> reader(new CWynXmlStringReader(
        S(u"<!DOCTYPE r [<!ENTITY a 'x'><!ENTITY x SYSTEM 'x.ent'>]>\n"
          u"<r b='&a;'>&a;\n<e/>&x;</r>")));
    EXPECT_FALSE(watcher->ParseDocument(reader, u"").IsError());
    EXPECT_EQ(watcher->flags, u"ees");
    EXPECT_EQ(watcher->lines, (std::vector<int>{2, 3}));
}

void WriteFile(const std::filesystem::path& path, const char* text) {
    std::filesystem::create_directories(path.parent_path());
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fputs(text, f);
    std::fclose(f);
}

// A folder of files under the test's temporary folder, parsed from its "doc.xml".
struct FileTree {
    std::filesystem::path dir;
    std::string base;
    explicit FileTree(const char* name)
        : dir(std::filesystem::path(::testing::TempDir()) / name),
          base("file://" + dir.string() + "/") {
        std::filesystem::remove_all(dir);
    }
    ~FileTree() { std::filesystem::remove_all(dir); }
    void add(const char* rel, const char* text) const { WriteFile(dir / rel, text); }
    std::u16string uri(const char* rel) const {
        const CVovidString u = localPathText(base + rel);
        return std::u16string(u.getBuffer(), u.length());
    }
    // Parses doc.xml into a recorder that hold keeps; its entity namespace, null when the
    // parse failed. Each file of loaded must have been read as an entity in content.
    CXmlEntityNamespace* parse(CXmlDocParseEventHandler& hold,
                    std::initializer_list<const char*> loaded) const {
        auto* recorder = new Recorder(CWynXmlParseEventHandler::Options());
        hold = CXmlDocParseEventHandler(recorder);
        std::u16string docUri = uri("doc.xml");
        CAdminObject<CWynXmlStreamReader> reader(
            new CWynXmlFileReader(S(docUri.c_str()), nullptr));
        CQnDOMException e = recorder->ParseDocument(reader, docUri);
        if (e.IsError()) {
            ADD_FAILURE() << std::hex << e.WCode();
            return nullptr;
        }
        const std::string log(recorder->log.begin(), recorder->log.end());
        for (const char* file : loaded)
            EXPECT_NE(recorder->log.find(u"in " + uri(file)), std::u16string::npos)
                << file << "\n"
                << log;
        return recorder->GetEntityNamespace();
    }
};

// External entities and the external subset are read through the ids of the parse's
// entity namespace, which keeps them afterwards.
TEST(ParseEventHandler, ExternalEntitiesAreReadThroughTheirSystemIds) {
    FileTree files("parsehandler_ids");
    files.add("doc.xml",
              "<!DOCTYPE r SYSTEM 'dtd/sub.dtd' [<!ENTITY ext SYSTEM 'parts/e.ent'>]><r>&ext;</r>");
    files.add("dtd/sub.dtd",
              "<!ENTITY t 'text'><!NOTATION gif SYSTEM 'g'><!ENTITY pic SYSTEM 'p.gif' NDATA gif>");
    files.add("parts/e.ent", "<in/>");
    auto uri = [&files](const char* rel) { return files.uri(rel); };
    const std::u16string docUri = uri("doc.xml");

    CXmlDocParseEventHandler hold;
    CXmlEntityNamespace* ns = files.parse(hold, {"parts/e.ent"});
    ASSERT_NE(ns, nullptr);
    using T = CXmlSystemId;
    const struct {
        const char16_t* name;
        T::EnumXmlEntityType type;
        std::u16string absolute;
    } entries[] = {
        {u"", T::XML_DOCUMENT_ENTITY, docUri},
        {u"", T::XML_EXTERNAL_DTD_SUBSET, uri("dtd/sub.dtd")},
        {u"ext", T::XML_EXTERNAL_PARSED_ENTITY, uri("parts/e.ent")},
        {u"pic", T::XML_UNPARSED_ENTITY, uri("dtd/p.gif")},
        {u"t", T::XML_INTERNAL_GENERAL_ENTITY, u""},
    };
    for (const auto& x : entries) {
        CXmlSystemId id = ns->GetEntryEntityXmlSystemId(S(x.name), x.type);
        ASSERT_FALSE(id.isNull()) << x.type;
        EXPECT_EQ(id->GetEntityType(), x.type);
        EXPECT_EQ(U(id->GetAbsoluteSystemId()), x.absolute);
    }
    EXPECT_EQ(U(ns->GetEntryGeneralEntityXmlSystemId(S(u"t"))->GetLiteralEntityValue()), u"text");
}

// An error inside an external entity carries that entity's position and ids: its system id
// with the escapes decoded, as a user reads it, and the public id it was declared with.
TEST(ParseEventHandler, ErrorInAnExternalEntityCarriesItsIdsAndPosition) {
    FileTree files("parsehandler_error_ids");
    files.add("doc.xml",
              "<!DOCTYPE r [<!ENTITY ext PUBLIC '-//Test//Part' 'sub dir/e.ent'>]>\n<r>&ext;</r>");
    files.add("sub dir/e.ent", "<in>\n  <x a='1' a='2'/></in>");
    auto* recorder = new Recorder(CWynXmlParseEventHandler::Options());
    CXmlDocParseEventHandler hold(recorder);
    const std::u16string docUri = files.uri("doc.xml");
    CAdminObject<CWynXmlStreamReader> reader(new CWynXmlFileReader(S(docUri.c_str()), nullptr));
    CQnDOMException e = recorder->ParseDocument(reader, docUri);
    EXPECT_EQ(e.WCode(), 0x1303);
    EXPECT_EQ(e.GetLine(), 2);
    EXPECT_EQ(U(e.GetURI()), files.uri("sub dir/e.ent"));
    EXPECT_EQ(U(e.getPublicId()), u"-//Test//Part");
}

// Entities declared inside parameter entities are registered like those of the subsets,
// located in the entity whose text declares them, so relative ids resolve against that
// entity (nested external parameter entities in subfolders, an internal one in between),
// and the external parsed ones load from there.
TEST(ParseEventHandler, EntitiesDeclaredInParameterEntitiesResolveWhereDeclared) {
    FileTree files("parsehandler_nested_pe");
    files.add("doc.xml",
              "<!DOCTYPE r SYSTEM 'dtd/main.dtd' [\n"
              "<!ENTITY % outer SYSTEM 'pe/a.pe'>%outer;\n"
              "<!ENTITY % lit \"<!ENTITY l SYSTEM 'lit/l.ent'>\">%lit;\n"
              "<!ENTITY a SYSTEM 'not/this.ent'>\n"
              "]><r>&a;&b;&l;&c;&t;</r>");
    files.add("pe/a.pe",
              "<!ENTITY a SYSTEM 'ents/a.ent'>\n"
              "<!ENTITY % inner SYSTEM 'more/b.pe'>%inner;\n"
              "<!ENTITY % inlit '<!ENTITY il SYSTEM \"il.ent\">'>%inlit;");
    files.add("pe/more/b.pe", "<!ENTITY b SYSTEM '../b.ent'>");
    files.add("dtd/main.dtd", "<!ENTITY % sub SYSTEM 'x/c.pe'>%sub;");
    files.add("dtd/x/c.pe",
              "<!ENTITY c SYSTEM 'c.ent'><!ENTITY t 'text'>"
              "<!NOTATION n SYSTEM 'n'><!ENTITY u SYSTEM 'u.bin' NDATA n>");
    files.add("pe/ents/a.ent", "<a/>");
    files.add("pe/b.ent", "<b/>");
    files.add("lit/l.ent", "<l/>");
    files.add("dtd/x/c.ent", "<c/>");
    auto uri = [&files](const char* rel) { return files.uri(rel); };
    const std::u16string docUri = uri("doc.xml");

    CXmlDocParseEventHandler hold;
    CXmlEntityNamespace* ns =
        files.parse(hold, {"pe/ents/a.ent", "pe/b.ent", "lit/l.ent", "dtd/x/c.ent"});
    ASSERT_NE(ns, nullptr);
    using T = CXmlSystemId;
    const struct {
        const char16_t* name;
        T::EnumXmlEntityType type;
        std::u16string absolute;  // empty for text in memory
        std::u16string declaredIn;
    } entries[] = {
        {u"outer", T::XML_EXTERNAL_PARAMETER_ENTITY, uri("pe/a.pe"), docUri},
        {u"lit", T::XML_INTERNAL_PARAMETER_ENTITY, u"", docUri},
        {u"inner", T::XML_EXTERNAL_PARAMETER_ENTITY, uri("pe/more/b.pe"), uri("pe/a.pe")},
        {u"inlit", T::XML_INTERNAL_PARAMETER_ENTITY, u"", uri("pe/a.pe")},
        {u"sub", T::XML_EXTERNAL_PARAMETER_ENTITY, uri("dtd/x/c.pe"), uri("dtd/main.dtd")},
        // The first declaration of a is the one in force.
        {u"a", T::XML_EXTERNAL_PARSED_ENTITY, uri("pe/ents/a.ent"), uri("pe/a.pe")},
        {u"b", T::XML_EXTERNAL_PARSED_ENTITY, uri("pe/b.ent"), uri("pe/more/b.pe")},
        // Declared in internal parameter entities: resolved against the entity that
        // declares the parameter entity.
        {u"l", T::XML_EXTERNAL_PARSED_ENTITY, uri("lit/l.ent"), u""},
        {u"il", T::XML_EXTERNAL_PARSED_ENTITY, uri("pe/il.ent"), u""},
        {u"c", T::XML_EXTERNAL_PARSED_ENTITY, uri("dtd/x/c.ent"), uri("dtd/x/c.pe")},
        {u"t", T::XML_INTERNAL_GENERAL_ENTITY, u"", uri("dtd/x/c.pe")},
        {u"u", T::XML_UNPARSED_ENTITY, uri("dtd/x/u.bin"), uri("dtd/x/c.pe")},
    };
    for (const auto& x : entries) {
        std::string name(x.name, x.name + std::char_traits<char16_t>::length(x.name));
        CXmlSystemId id = ns->GetEntryEntityXmlSystemId(S(x.name), x.type);
        ASSERT_FALSE(id.isNull()) << name;
        EXPECT_EQ(id->GetEntityType(), x.type) << name;
        EXPECT_EQ(U(id->GetAbsoluteSystemId()), x.absolute) << name;
        CXmlSystemId in = id->GetDeclLocatedXmlSystemId();
        ASSERT_FALSE(in.isNull()) << name;
        EXPECT_EQ(U(in->GetAbsoluteSystemId()), x.declaredIn) << name;
    }
    // The internal parameter entities are where l and il stand.
    EXPECT_EQ(ns->GetEntryGeneralEntityXmlSystemId(S(u"l"))->GetDeclLocatedXmlSystemId().get(),
              ns->GetEntryParameterEntityXmlSystemId(S(u"lit")).get());
    EXPECT_EQ(ns->GetEntryGeneralEntityXmlSystemId(S(u"il"))->GetDeclLocatedXmlSystemId().get(),
              ns->GetEntryParameterEntityXmlSystemId(S(u"inlit")).get());
}

// An http: entity goes through the network reader: an unreachable one ends the parse with
// the reader's error.
TEST(ParseEventHandler, UnreachableUrlEntityFailsWithTheReadersError) {
    Outcome r = Parse(u"<!DOCTYPE r [<!ENTITY e SYSTEM 'http://127.0.0.1:1/e.ent'>]><r>&e;</r>");
    EXPECT_EQ(r.code, 0x114F);
}

}  // namespace
}  // namespace domtest
