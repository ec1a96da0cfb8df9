// The reader core: features, handler slots, the SAX callbacks a parse reports under each
// feature setting, handler failures, errors and re-entrant calls from handlers.
#include "eventcom/readercore.h"

#include <unistd.h>

#include "markscan/chartype.h"
#include "sax_test_support.h"
#include "testsupport/path_names.h"
#include "testsupport/scratch_folder.h"

namespace saxtest {
namespace {

// Runs CSAXReaderCore over small documents and compares its answers as text. Reader wraps a core
// and turns the outcome of a parse into a string: empty for success, else the exception's type and
// its code in hex. Its recorder, rec, writes the handler callbacks to log, one line each. A hook
// set on the recorder gets the line of a callback first, so a hook that throws makes that callback
// fail and keeps its line out of the log. Tests share no core; the one process-wide state is the
// current folder, which two tests change and put back.
TEST(SAXReaderCore, FeaturesAndTheirErrors) {
    Reader r;
    CSAXReaderCore& core = *r.core;
    const struct {
        const char* name;
        bool value;
    } defaults[] = {{"namespaces", true},
                    {"namespace-prefixes", false},
                    {"validation", false},
                    {"external-general-entities", true},
                    {"external-parameter-entities", true}};
    // A fresh core is asked before any setFeature, so these are the values a client gets without
    // setting anything.
    for (const auto& d : defaults) EXPECT_EQ(core.getFeature(Feature(d.name)), d.value) << d.name;
    core.setFeature(Feature("external-general-entities"), false);
    // The flags are a bit mask: 1 for general entities, 2 for parameter entities. With general off
    // and parameter still on it is 2; the opposite setting below gives 1.
    EXPECT_EQ(core.externalEntityFlags(), 2u);
    EXPECT_TRUE(core.getFeature(Feature("external-parameter-entities")));
    core.setFeature(Feature("external-parameter-entities"), false);
    core.setFeature(Feature("external-general-entities"), true);
    EXPECT_EQ(core.externalEntityFlags(), 1u);

    // Names are compared exactly: a bare name, a capital letter or a trailing blank gives 0x108B,
    // the same as an unknown feature. string-interning has a code of its own, 0x108F. Reading and
    // setting are refused alike.
    const struct {
        CVovidString name;
        int code;
    } refused[] = {
        {Feature("string-interning"), 0x108F},
        {Feature("lexical-handler"), 0x108B},
        {S("namespaces"), 0x108B},
        {Feature("Namespaces"), 0x108B},
        {S("http://xml.org/sax/features/namespaces "), 0x108B},
    };
    for (const auto& c : refused) {
        // The ADD_FAILURE is reached only when the call returns, so a missing exception fails the
        // test, as a wrong code does in the catch.
        try {
            core.getFeature(c.name);
            ADD_FAILURE() << U8(c.name);
        } catch (const CQnDOMException& e) {
            EXPECT_EQ(e.WCode(), c.code) << U8(c.name);
        }
        try {
            core.setFeature(c.name, true);
            ADD_FAILURE() << U8(c.name);
        } catch (const CQnDOMException& e) {
            EXPECT_EQ(e.WCode(), c.code) << U8(c.name);
        }
    }
    // The unary plus turns each lambda into a plain function pointer. Without it the two lambdas
    // have different types and the braced list has no common element type to loop over.
    for (auto property : {+[](CSAXReaderCore& c) { c.getProperty(S("x")); },
                          +[](CSAXReaderCore& c) { c.setProperty(S("x"), S("y")); }}) {
        try {
            property(core);
            ADD_FAILURE();
        } catch (const CQnDOMException& e) {
            EXPECT_EQ(e.WCode(), 0x108C);
        }
    }
}

// Uses a core made directly, because the one inside Reader already has its recorder installed and
// could not show the empty slots.
TEST(SAXReaderCore, HandlerSlotsAnswerNullForTheDefault) {
    CAdminObject<CSAXReaderCore> core(CSAXReaderCore::Create());
    EXPECT_EQ(core->getContentHandler(), nullptr);
    EXPECT_EQ(core->getDTDHandler(), nullptr);
    EXPECT_EQ(core->getErrorHandler(), nullptr);
    EXPECT_EQ(core->getEntityResolver(), nullptr);
    Recorder rec;
    core->setContentHandler(&rec);
    core->setErrorHandler(&rec);
    EXPECT_EQ(core->getContentHandler(), &rec);
    EXPECT_EQ(core->getErrorHandler(), &rec);
    core->setContentHandler(nullptr);
    EXPECT_EQ(core->getContentHandler(), nullptr);
    // Events of a parse go to the default handler then, which ignores them.
    CAdminObject<InputSource> in(new InputSource());
    in->setText(S("<a>x</a>"));
    core->parse(in);
    // rec is still the error handler here, but a well-formed document gives it nothing to report,
    // so an empty log shows that the content events went elsewhere.
    EXPECT_EQ(rec.log, "");
}

// One document with the features to set before its parse and the exact callbacks expected from it.
struct Case {
    const char* what;
    const char* xml;
    // Features not named here keep the defaults of a fresh core.
    std::vector<std::pair<const char*, bool>> features;
    // An element is written as (namespace,local name,qualified name) and each attribute after it
    // as [namespace|local name|qualified name|type|value]: [|x||CDATA|1] is x='1' with no
    // namespace and no qualified name. A line end inside reported text is spelled as a backslash
    // and an n, to tell it from the real line end that closes each callback.
    const char* log;
};

// The logs also fix where text is split: a call ends at a reference and after a line end. In
// x&#65;y&#x1F600;&lt;z\r\nw the tail comes as "z" with a single line feed and then "w", the
// carriage return being dropped. In the DTD case the enumerated attribute e is reported as
// NMTOKEN, and n, which is #IMPLIED and not written, is not listed.
TEST(SAXReaderCore, CallbacksByFeature) {
    const Case cases[] = {
        {"namespaces: no qualified names without namespace-prefixes",
         "<a x='1'/>",
         {},
         "startDocument\nstartElement(,a,,[|x||CDATA|1])\nendElement(,a,)\nendDocument\n"},
        {"prefixed element with its declaration, which only prefixes list",
         "<p:a xmlns:p='urn:x' p:y='2'/>",
         {},
         "startDocument\nstartPrefixMapping(xmlns:p,urn:x)\n"
         "startElement(urn:x,a,,[urn:x|p:y||CDATA|2])\nendElement(urn:x,a,)\n"
         "endPrefixMapping(xmlns:p)\nendDocument\n"},
        {"namespace-prefixes lists the declaration and gives qualified names",
         "<p:a xmlns:p='urn:x' p:y='2'/>",
         {{"namespace-prefixes", true}},
         "startDocument\nstartPrefixMapping(xmlns:p,urn:x)\n"
         "startElement(urn:x,a,p:a,[||xmlns:p|CDATA|urn:x],[urn:x|p:y|p:y|CDATA|2])\n"
         "endElement(urn:x,a,p:a)\nendPrefixMapping(xmlns:p)\nendDocument\n"},
        {"two declarations end last first; the default one has the empty prefix",
         "<a xmlns:p='urn:p' xmlns:q='urn:q' xmlns='urn:d'><b/></a>",
         {},
         "startDocument\nstartPrefixMapping(xmlns:p,urn:p)\nstartPrefixMapping(xmlns:q,urn:q)\n"
         "startPrefixMapping(,urn:d)\nstartElement(urn:d,a,)\nstartElement(urn:d,b,)\n"
         "endElement(urn:d,b,)\nendElement(urn:d,a,)\nendPrefixMapping()\n"
         "endPrefixMapping(xmlns:q)\nendPrefixMapping(xmlns:p)\nendDocument\n"},
        {"namespaces off: names as written, declarations are attributes",
         "<p:a xmlns:p='urn:x' q:y='2'/>",
         {{"namespaces", false}, {"namespace-prefixes", true}},
         "startDocument\nstartElement(,,p:a,[||xmlns:p|CDATA|urn:x],[||q:y|CDATA|2])\n"
         "endElement(,,p:a)\nendDocument\n"},
        {"no text outside the root; processing instructions everywhere",
         "<?a b?>\n<r> x <![CDATA[x<y]]>&#65;&lt;</r>\n<?c?>\n",
         {},
         "startDocument\nprocessingInstruction(a,b)\nstartElement(,r,)\ncharacters( x )\n"
         "characters(x<y)\ncharacters(A)\ncharacters(<)\nendElement(,r,)\n"
         "processingInstruction(c,)\nendDocument\n"},
        {"a character reference and a predefined entity each come as a call of their own",
         "<a>x&#65;y&#x1F600;&lt;z\r\nw</a>",
         {},
         "startDocument\nstartElement(,a,)\ncharacters(x)\ncharacters(A)\ncharacters(y)\n"
         "characters(\xf0\x9f\x98\x80)\ncharacters(<)\ncharacters(z\\n)\ncharacters(w)\n"
         "endElement(,a,)\nendDocument\n"},
        {"DTD: defaults follow the written attributes, types by declaration",
         "<!DOCTYPE a [<!ATTLIST a b CDATA '1' e (x|y) 'x' t NMTOKENS #IMPLIED"
         " n NOTATION (m) #IMPLIED><!NOTATION m SYSTEM 'm.exe'>]>"
         "<a c='2' t=' u&#9;v  '/>",
         {},
         "startDocument\nnotationDecl(m,,m.exe)\nstartElement(,a,,[|c||CDATA|2],"
         "[|t||NMTOKENS|u v],[|b||CDATA|1],[|e||NMTOKEN|x])\nendElement(,a,)\nendDocument\n"},
        {"notations and unparsed entities come at the end of the DOCTYPE, as written",
         "<!DOCTYPE a [<!ENTITY e SYSTEM 'rel/e.bin' NDATA n><?p?>"
         "<!NOTATION n PUBLIC '-//N//EN' 'n.exe'>]><a/>",
         {},
         "startDocument\nprocessingInstruction(p,)\nunparsedEntityDecl(e,,rel/e.bin,n)\n"
         "notationDecl(n,-//N//EN,n.exe)\nstartElement(,a,)\nendElement(,a,)\nendDocument\n"},
        {"validation: white space in element content is ignorable",
         "<!DOCTYPE a [<!ELEMENT a (b)*><!ELEMENT b EMPTY>]><a>\n <b/> </a>",
         {{"validation", true}},
         "startDocument\nstartElement(,a,)\nignorableWhitespace(\\n)\nignorableWhitespace( )\n"
         "startElement(,b,)\n"
         "endElement(,b,)\nignorableWhitespace( )\nendElement(,a,)\nendDocument\n"},
        {"without validation the same white space is character data",
         "<!DOCTYPE a [<!ELEMENT a (b)*><!ELEMENT b EMPTY>]><a> <b/></a>",
         {},
         "startDocument\nstartElement(,a,)\ncharacters( )\nstartElement(,b,)\n"
         "endElement(,b,)\nendElement(,a,)\nendDocument\n"},
        {"internal entities expand in place",
         "<!DOCTYPE a [<!ENTITY e 'x<b/>y'>]><a>1&e;2</a>",
         {},
         "startDocument\nstartElement(,a,)\ncharacters(1)\ncharacters(x)\nstartElement(,b,)\n"
         "endElement(,b,)\ncharacters(y)\ncharacters(2)\nendElement(,a,)\nendDocument\n"},
    };
    for (const Case& c : cases) {
        // A new Reader for each case keeps the features and the log of one from leaking into the
        // next.
        Reader r;
        for (const auto& [name, on] : c.features) r.feature(name, on);
        EXPECT_EQ(r.text(c.xml), "") << c.what;
        std::string expected = c.log;
        // Turns the spelled-out line ends into real ones, as the recorder logs text unchanged. The
        // loop ends because each replacement removes one match and adds no backslash that could
        // form another.
        for (size_t at; (at = expected.find("\\n")) != std::string::npos;)
            expected.replace(at, 2, "\n");
        EXPECT_EQ(r.rec.log, expected) << c.what;
    }
}

// The same document is read twice, with the external entity features at their defaults and with
// both off. Leaving the entities out is not an error: the second parse succeeds as well and names
// in skippedEntity what it did not read.
TEST(SAXReaderCore, ExternalEntitiesSkippedWhenNotRead) {
    Files files("eventcom_skipped");
    files.add("e.txt", "text");
    files.add("d.dtd", "<!ATTLIST a b CDATA 'from-dtd'>");
    // The document is parsed from a file, not from text, because d.dtd and e.txt are relative and
    // have to be found next to it.
    const std::string doc = files.add(
        "doc.xml", "<!DOCTYPE a SYSTEM 'd.dtd' [<!ENTITY e SYSTEM 'e.txt'>]><a>[&e;]</a>");
    Reader all;
    EXPECT_EQ(all.file(doc), "");
    EXPECT_EQ(all.rec.log,
              "startDocument\nstartElement(,a,,[|b||CDATA|from-dtd])\ncharacters([)\n"
              "characters(text)\ncharacters(])\nendElement(,a,)\nendDocument\n");
    Reader none;
    none.feature("external-general-entities", false);
    none.feature("external-parameter-entities", false);
    EXPECT_EQ(none.file(doc), "");
    // [dtd] is the name SAX gives the external subset. As d.dtd is not read, its default for b is
    // unknown and the start tag has no attribute, while the text around &e; still arrives in two
    // calls.
    EXPECT_EQ(none.rec.log,
              "startDocument\nskippedEntity([dtd])\nstartElement(,a,)\ncharacters([)\n"
              "skippedEntity(e)\ncharacters(])\nendElement(,a,)\nendDocument\n");
}

// A SAXException from a handler comes out of the parse with its own code and is not told to the
// error handler: the log has no fatalError line, unlike that of the library's CQnDOMException in
// the next test.
TEST(SAXReaderCore, HandlerFailureEndsTheParseWithIt) {
    Reader r;
    r.rec.hook = [](const std::string& line) {
        // rfind with position 0 can match only at the start of the line, so this asks whether the
        // line begins with the name, whatever the arguments after it.
        if (line.rfind("startElement", 0) == 0)
            throw SAXException(static_cast<std::int32_t>(0x80070057));
    };
    EXPECT_EQ(r.text("<a><b/><c/></a>"), "SAXException 80070057");
    // The document still ends; nothing after the failing call is reported.
    EXPECT_EQ(r.rec.log, "startDocument\nendDocument\n");
    // The core is idle again.
    r.rec.hook = nullptr;
    r.rec.log.clear();
    // A core still marked as parsing would refuse a feature change with 0x108D and a parse with
    // 0x1100, so both calls going through shows that the failed parse cleared that state.
    r.feature("validation", true);
    EXPECT_EQ(r.text("<!DOCTYPE a [<!ELEMENT a EMPTY>]><a/>"), "");
}

// A library failure of code 0x1000 that ends the parse (here thrown by a handler) reaches
// the error handler once, as fatalError, after endDocument, like every other error.
TEST(SAXReaderCore, AFailureOfCode1000IsReportedOnce) {
    Reader r;
    r.rec.hook = [](const std::string& line) {
        if (line.rfind("startElement", 0) == 0) throw CQnDOMException(0x1000);
    };
    // The recorder's fatalError returns normally, and the parse still fails with the original
    // code: reporting an error does not use it up.
    EXPECT_EQ(r.text("<a><b/></a>"), "CQnDOMException 1000");
    EXPECT_EQ(r.rec.log, "startDocument\nendDocument\nfatalError(1000)\n");
}

// Each handler call of an event is guarded on its own: a failing
// setDocumentLocator still lets startDocument come, a failing endElement the
// endPrefixMapping after it.
TEST(SAXReaderCore, EachCallOfAnEventIsGuardedOnItsOwn) {
    for (const char* failing : {"setDocumentLocator", "endElement"}) {
        Reader r;
        r.rec.hook = [&](const std::string& line) {
            if (line.rfind(failing, 0) == 0) throw SAXException(static_cast<std::int32_t>(0x80004005));
        };
        // The failure is held while the remaining calls are made and is then the result, so the
        // caller learns of it although later callbacks succeeded.
        EXPECT_EQ(r.text("<p:a xmlns:p='urn:x'/>"), "SAXException 80004005") << failing;
        // The locator call leaves no line in the log, so the log begins with startDocument in both
        // rounds.
        EXPECT_EQ(r.rec.log.rfind("startDocument\n", 0), 0u) << r.rec.log;
        if (std::string(failing) == "endElement") {
            EXPECT_EQ(r.rec.log,
                      "startDocument\nstartPrefixMapping(xmlns:p,urn:x)\nstartElement(urn:x,a,)\n"
                      "endPrefixMapping(xmlns:p)\nendDocument\n");
        }
    }
}

// Which failure the caller sees depends on the error handler: the library's own error when the
// handler returns, the handler's exception when it throws, and a SAXParseException when no handler
// is set.
TEST(SAXReaderCore, ErrorsReachTheErrorHandlerOnceAfterEndDocument) {
    {
        Reader r;  // the error handler returns: the parse fails with the library error
        const std::string result = r.text("<a><b></a>");
        // "CQnDOMException " is 16 characters long, so the rest of the string is the code in hex,
        // and the log must show fatalError with that same code. This has to be an ASSERT:
        // substr(16) on a shorter result would throw.
        ASSERT_EQ(result.substr(0, 16), "CQnDOMException ");
        EXPECT_NE(r.rec.log.find("fatalError(" + result.substr(16) + ")"), std::string::npos)
            << r.rec.log;
        EXPECT_NE(r.rec.log.find("endDocument\nfatalError("), std::string::npos) << r.rec.log;
        // The first and the last match being at the same place means there is exactly one.
        EXPECT_EQ(r.rec.log.find("fatalError("), r.rec.log.rfind("fatalError("));
    }
    {
        // A core without Reader, since Reader would bring its recorder as the error handler.
        CAdminObject<CSAXReaderCore> core(CSAXReaderCore::Create());
        CAdminObject<InputSource> in(new InputSource());
        in->setText(S("<a><b></a>"));
        // Without an error handler the default one throws the fatal error.
        try {
            core->parse(in);
            ADD_FAILURE();
        } catch (const SAXParseException& e) {
            EXPECT_TRUE(e.hasException());
            EXPECT_GT(e.line, 0);
        }
    }
    {
        Reader r;  // an error handler that fails: its failure is the result
        r.rec.hook = [](const std::string& line) {
            if (line.rfind("fatalError", 0) == 0)
                throw SAXException(static_cast<std::int32_t>(0x80004004));
        };
        // The unclosed element is the library's error, but its code does not reach the caller once
        // the handler throws one of its own.
        EXPECT_EQ(r.text("<a>"), "SAXException 80004004");
    }
    {
        Reader r;  // a validity error is an "error"
        r.feature("validation", true);
        // error() returns here and the parse fails all the same: a validity error is told through
        // another method than a syntax error but is just as final for the caller.
        EXPECT_EQ(r.text("<!DOCTYPE a [<!ELEMENT a EMPTY>]><a>x</a>"), "CQnDOMException 120E");
        EXPECT_NE(r.rec.log.find("endDocument\nerror(120E)\n"), std::string::npos) << r.rec.log;
    }
    {
        Reader r;  // an element whose content fails its model is still ended first
        r.feature("validation", true);
        // The missing b can be noticed only at the end tag of a, when its start has already been
        // reported. The endElement that follows keeps the handler's start and end calls paired.
        EXPECT_EQ(r.text("<!DOCTYPE a [<!ELEMENT a (b)><!ELEMENT b EMPTY>]><a></a>"),
                  "CQnDOMException 1207");
        EXPECT_NE(r.rec.log.find("startElement(,a,)\nendElement(,a,)\nendDocument\nerror(1207)\n"),
                  std::string::npos)
            << r.rec.log;
    }
    {
        Reader r;  // a content handler that fails at endDocument after a syntax error
        r.rec.hook = [](const std::string& line) {
            // endDocument has no arguments, so its line can be compared whole.
            if (line == "endDocument") throw SAXException(static_cast<std::int32_t>(0x80004004));
        };
        // The later failure of the handler takes the place of the syntax error as the result, yet
        // the syntax error is still reported, and only once.
        EXPECT_EQ(r.text("<a><b></a>"), "SAXException 80004004");
        EXPECT_NE(r.rec.log.find("fatalError("), std::string::npos) << r.rec.log;
        EXPECT_EQ(r.rec.log.find("fatalError("), r.rec.log.rfind("fatalError("));
    }
}

// What a handler may do to the core that is calling it: read a feature and replace a handler, but
// not change a feature or start another parse. The hook notes each outcome in seen, ended by a
// semicolon.
TEST(SAXReaderCore, CallsFromHandlersDuringAParse) {
    Reader r;
    Recorder second;
    std::string seen;
    r.rec.hook = [&](const std::string& line) {
        // Matching the whole line limits the hook to the start of a, so the calls are tried once
        // and not again for b.
        if (line == "startElement(,a,)") {
            try {
                r.core->setFeature(Feature("validation"), true);
                seen += "set;";
            } catch (const CQnDOMException& e) {
                // WCode is written in decimal here, so the expectation below passes 0x108D through
                // to_string too and both read 4237. The 1100 of the nested parse is hex, as it
                // comes from Reader's result string.
                seen += std::to_string(e.WCode()) + ";";
            }
            seen += r.core->getFeature(Feature("namespaces")) ? "ns;" : "no-ns;";
            // A nested parse is refused and leaves the running one alone.
            seen += r.text("<x/>").empty() ? "nested;" : r.text("<x/>") + ";";
            // Takes effect with the next event: the start of a has already gone to rec, and second
            // receives everything from the start of b on. The core therefore looks up its handler
            // for each call and does not fix it when the parse begins.
            r.core->setContentHandler(&second);
        }
    };
    EXPECT_EQ(r.text("<a><b/></a>"), "");
    EXPECT_EQ(seen, std::to_string(0x108D) + ";ns;CQnDOMException 1100;");
    EXPECT_EQ(second.log, "startElement(,b,)\nendElement(,b,)\nendElement(,a,)\nendDocument\n");
    r.core->setFeature(Feature("validation"), true);  // allowed again once the parse ended
    EXPECT_TRUE(r.core->getFeature(Feature("validation")));
}

// Switching both features off is accepted by the setters; it is the parse that checks the
// combination. It fails with 0x1090 before startDocument, hence the empty log, and turning either
// name form back on is enough to parse again.
TEST(SAXReaderCore, BothNamespaceFeaturesOffRefusesTheParse) {
    Reader r;
    r.feature("namespaces", false);
    r.feature("namespace-prefixes", false);
    EXPECT_EQ(r.text("<a/>"), "CQnDOMException 1090");
    EXPECT_EQ(r.rec.log, "");
    r.feature("namespace-prefixes", true);
    EXPECT_EQ(r.text("<a/>"), "");
}

// The locator is the object the recorder got through setDocumentLocator. It is live: it answers
// for the callback being made, so the hook has to read it during the parse.
TEST(SAXReaderCore, LocatorFollowsTheParse) {
    Reader r;
    std::string positions;
    r.rec.hook = [&](const std::string& line) {
        if (line.rfind("startElement", 0) == 0 || line == "endDocument")
            positions += std::to_string(r.rec.locator->getLineNumber()) + ":" +
                         std::to_string(r.rec.locator->getColumnNumber()) + " ";
    };
    Files files("eventcom_locator");
    const std::string doc = files.add("doc.xml", "<a>\n  <b/>\n</a>\n");
    EXPECT_EQ(r.file(doc), "");
    ASSERT_NE(r.rec.locator, nullptr);
    // The tag <a> is three characters long and is reported at 1:3, so lines count from 1 and the
    // position is that of the tag's end, not its start. These four characters are the first entry
    // in positions; the next one, for b, begins at index 4.
    EXPECT_EQ(positions.substr(0, 4), "1:3 ");
    EXPECT_EQ(positions.substr(4, 2), "2:");
    r.rec.hook = [&](const std::string& line) {
        // Assigns instead of appending, so positions drops the entries of the first parse and ends
        // up holding a single system id.
        if (line.rfind("startElement", 0) == 0) positions = U8(r.rec.locator->getSystemId());
    };
    EXPECT_EQ(r.file(doc), "");
    // The path begins with a slash, so the URI has three after "file:", the host being empty.
    EXPECT_EQ(positions, "file://" + doc);
}

TEST(SAXReaderCore, SystemIdNormalisation) {
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    const std::string here = std::string("file://") + cwd + "/";
    const struct {
        const char* in;
        std::string out;
    } cases[] = {
        {"C:\\dir\\a.xml", "file:///C:/dir/a.xml"},
        {"\\\\srv\\share\\a.xml", "file://srv/share/a.xml"},
        {"\\dir\\a.xml", "file:///dir/a.xml"},
        {"/dir/my file.xml", "file:///dir/my%20file.xml"},
        {"http://host/a b.xml", "http://host/a%20b.xml"},
        {"file:///x/a%20b.xml", "file:///x/a%20b.xml"},
        {"file:///x/a%2Fb %95%5C.xml", "file:///x/a%2Fb%20%95%5C.xml"},  // escapes as written
        {"a.xml", here + "a.xml"},
        {"sub\\a.xml", here + "sub/a.xml"},
        {"ab", "ab"},
    };
    // Backslashes become slashes, a drive letter goes behind an empty host and a share's server
    // becomes the host. Blanks are escaped, but a % already there is kept, so normalising an id
    // twice does not turn %20 into %2520.
    for (const auto& c : cases)
        EXPECT_EQ(U8(CSAXReaderCore::NormalizeSystemId(S(c.in))), c.out) << c.in;
}

// The current folder's name is the file system's bytes, read as UTF-8: in a
// folder named in UTF-8 a relative system id becomes that folder's escaped
// URI and the parse reads the file there.
TEST(SAXReaderCore, RelativeSystemIdsInFoldersNamedInUtf8) {
    char cwd[4096];
    // The starting folder is remembered because chdir acts on the whole process and the tests
    // after this one would inherit the change.
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    const testsupport::ScratchFolder scratch("readercore-");
    for (const char* name : testsupport::kPathNames) {
        SCOPED_TRACE(name);
        const std::string folder = scratch.path() + "/" + name;
        std::filesystem::create_directories(folder);
        std::FILE* f = std::fopen((folder + "/a.xml").c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fputs("<a/>", f);
        std::fclose(f);
        // A relative id is resolved against the folder that is current at the time of the call, so
        // the normalisation and the parse both have to run before the chdir back.
        ASSERT_EQ(chdir(folder.c_str()), 0);
        const std::string uri = U8(CSAXReaderCore::NormalizeSystemId(S("a.xml")));
        Reader r;
        const std::string outcome = r.file("a.xml");
        // The results are in local strings by now. Going back before they are compared means a
        // failed check cannot leave the process in the scratch folder.
        ASSERT_EQ(chdir(cwd), 0);
        // The expected URI is built from the absolute path by the library's own escaping, so the
        // test needs no escaped form for each name.
        EXPECT_EQ(uri, U8(CXmlUtility::toEscapedUri(S("file://" + folder + "/a.xml"))));
        EXPECT_EQ(outcome, "");
        EXPECT_NE(r.rec.log.find("startElement"), std::string::npos) << r.rec.log;
    }
}

// A folder whose name is CP932 bytes, not UTF-8 ("\x95\x5c" is a kanji whose second
// byte is a backslash): a relative system id resolved against it as the current
// folder, and a "file:" URI that escapes the folder's bytes, both read the file in it.
TEST(SAXReaderCore, SystemIdsInAFolderNamedInCp932Bytes) {
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    const Files files("eventcom_cp932");
    // The name is given as raw bytes. Read as UTF-8 it is malformed, so it can reach the file
    // system intact only if the bytes are carried through unchanged.
    std::filesystem::create_directories(files.dir / "\x95\x5c\x8a\x5c sj");
    const std::string folder = files.dir.string() + "/\x95\x5c\x8a\x5c sj";
    files.add("\x95\x5c\x8a\x5c sj/t.xml", "<t/>");
    ASSERT_EQ(chdir(folder.c_str()), 0);
    std::string uri = "file://";
    // unsigned char matters: where plain char is signed, 0x95 would be negative, fail the test for
    // 0x80 and above, and print as FFFFFF95.
    for (const unsigned char b : folder + "/t.xml") {
        // Room for the percent sign, two hex digits and the closing zero.
        char escape[4];
        std::snprintf(escape, sizeof escape, "%%%02X", b);
        // The folder's name becomes %95%5C%8A%5C%20sj. The percent sign is escaped as well, so
        // that one in the path is not taken for the start of an escape.
        uri += (b >= 0x80 || b == '\\' || b == ' ' || b == '%') ? std::string(escape)
                                                                : std::string(1, char(b));
    }
    // The first id depends on the current folder and the second does not; both have to arrive at
    // the same file.
    for (const std::string& id : {std::string("t.xml"), uri}) {
        SCOPED_TRACE(id);
        Reader r;
        // EXPECT and not ASSERT, since an ASSERT would return from the test before the chdir back
        // after the loop.
        EXPECT_EQ(r.file(id), "");
        EXPECT_NE(r.rec.log.find("startElement(,t,)"), std::string::npos) << r.rec.log;
    }
    ASSERT_EQ(chdir(cwd), 0);
}

TEST(SAXReaderCore, StreamInputWithItsEncoding) {
    Reader r;
    CAdminObject<InputSource> in(new InputSource());
    in->setByteStream(new MemoryStream("<a>\x82\xa0</a>"));  // HIRAGANA A in Shift_JIS
    // The document has no XML declaration, so the encoding can come only from the input source.
    // The bytes 82 A0 are not valid UTF-8; decoded as Shift_JIS they are one character, which the
    // log shows as its UTF-8 bytes E3 81 82.
    in->setEncoding(S("Shift_JIS"));
    // run takes any call and gives its outcome in the same form as text and file, which suits an
    // input source put together by hand.
    EXPECT_EQ(r.run([&] { r.core->parse(in); }), "");
    EXPECT_EQ(r.rec.log,
              "startDocument\nstartElement(,a,)\ncharacters(\xe3\x81\x82)\n"
              "endElement(,a,)\nendDocument\n");
}

}  // namespace
}  // namespace saxtest
