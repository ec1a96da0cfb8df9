// Prints the SAX callbacks of a document, one line per callback (UTF-8; in texts "\" is
// written "\\", and line feed, carriage return and tab "\n", "\r", "\t"):
//   saxevents [-n] [-p] [-v] [-g] [-e] FILE|URL
//   saxevents [-n] [-p] [-v] [-g] [-e] --batch   (one FILE|URL a line on the standard
//                                                  input; each document's lines end with
//                                                  "#end", a tab and its exit code)
//     -n  namespaces off        -p  namespace-prefixes on     -v  validation on
//     -g  no external general entities   -e  no external subset nor parameter entities
// Prefix arguments are printed as handlers receive them (after the first colon); the
// exit code is 0 after a successful parse, 1 after a parse error, 2 for bad arguments.
#include <cstdio>
#include <cstring>
#include <string>

#include "eventcom/readercore.h"
#include "markscan/bytestreams.h"
#include "platform/codepage.h"

using namespace RAVAZ;

namespace {

// Conversion to UTF-8 comes first and escaping second, byte by byte. That works because each byte
// of a multi-byte UTF-8 sequence is 0x80 or above and can't match one of the four ASCII characters
// tested. Tabs separate the fields and line feeds end the records, so neither may stay raw in a
// text.
std::string esc(const char16_t* p, size_t n) {
    std::string u = plat::from_utf16(std::u16string_view(p, n), plat::kCpUtf8);
    std::string out;
    for (char c : u) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else if (c == '\t')
            out += "\\t";
        else
            out += c;
    }
    return out;
}

// The length is passed along, so the conversion doesn't depend on a terminating zero.
std::string esc(const CVovidString& s) {
    return esc(s.getBuffer(), s.length());
}

// An argument "xmlns:a" gives "a", while one without a colon comes back whole. Escaping beforehand
// adds and removes no colon, so the search finds the same one.
std::string prefixOf(const CVovidString& arg) {
    std::string p = esc(arg);
    size_t colon = p.find(':');
    return colon == std::string::npos ? p : p.substr(colon + 1);
}

// One object takes the content, DTD and error callbacks, so their lines appear on the standard
// output in the order the callbacks arrive. It has no fields, which lets the same object serve one
// document after another in batch mode.
class Printer : public ContentHandler, public DTDHandler, public ErrorHandler {
  public:
    // The locator isn't kept, because report() takes line and column from the exception itself.
    void setDocumentLocator(CSAXLocator*) override {}
    void startDocument() override { std::puts("startDocument"); }
    void endDocument() override { std::puts("endDocument"); }
    void startPrefixMapping(const CVovidString& prefix, const CVovidString& uri) override {
        std::printf("startPrefixMapping\t%s\t%s\n", prefixOf(prefix).c_str(), esc(uri).c_str());
    }
    void endPrefixMapping(const CVovidString& prefix) override {
        std::printf("endPrefixMapping\t%s\n", prefixOf(prefix).c_str());
    }
    void startElement(const CVovidString& uri, const CVovidString& localName,
                      const CVovidString& qName, const CSAXAttributeList& a) override {
        std::printf("startElement\t%s\t%s\t%s", esc(uri).c_str(), esc(localName).c_str(),
                    esc(qName).c_str());
        // Each attribute adds one tab-led field of five parts: URI, local name, qualified name,
        // type and value.
        for (std::int32_t i = 0; i < a.getLength(); ++i)
            std::printf("\t%s|%s|%s|%s|%s", esc(a.getURI(i)).c_str(),
                        esc(a.getLocalName(i)).c_str(), esc(a.getQName(i)).c_str(),
                        esc(a.getType(i)).c_str(), esc(a.getValue(i)).c_str());
        // Writes only the line feed that ends the record, which is needed even when the loop above
        // printed no attribute.
        std::puts("");
    }
    void endElement(const CVovidString& uri, const CVovidString& localName,
                    const CVovidString& qName) override {
        std::printf("endElement\t%s\t%s\t%s\n", esc(uri).c_str(), esc(localName).c_str(),
                    esc(qName).c_str());
    }
    // The second argument is an offset into the buffer and the third a count, not an end position:
    // start 5 and n 3 print units 5 to 7.
    void characters(const char16_t* c, std::int32_t start, std::int32_t n) override {
        std::printf("characters\t%s\n", esc(c + start, n).c_str());
    }
    void ignorableWhitespace(const char16_t* c, std::int32_t start, std::int32_t n) override {
        std::printf("ignorableWhitespace\t%s\n", esc(c + start, n).c_str());
    }
    void processingInstruction(const CVovidString& target, const CVovidString& data) override {
        std::printf("processingInstruction\t%s\t%s\n", esc(target).c_str(), esc(data).c_str());
    }
    void skippedEntity(const CVovidString& name) override {
        std::printf("skippedEntity\t%s\n", esc(name).c_str());
    }
    void notationDecl(const CVovidString& name, const CVovidString& pub,
                      const CVovidString& sys) override {
        std::printf("notationDecl\t%s\t%s\t%s\n", esc(name).c_str(), esc(pub).c_str(),
                    esc(sys).c_str());
    }
    void unparsedEntityDecl(const CVovidString& name, const CVovidString& pub,
                            const CVovidString& sys, const CVovidString& notation) override {
        std::printf("unparsedEntityDecl\t%s\t%s\t%s\t%s\n", esc(name).c_str(), esc(pub).c_str(),
                    esc(sys).c_str(), esc(notation).c_str());
    }
    // The three severities differ only in their label. None of these callbacks throws the
    // exception on, so whether parsing continues after one is left to the core.
    void ignorableWarning(SAXParseException e) override { report("warning", e); }
    void error(SAXParseException e) override { report("error", e); }
    void fatalError(SAXParseException e) override { report("fatalError", e); }

  private:
    static void report(const char* kind, const SAXParseException& e) {
        std::printf("%s\t%04X\t%d\t%d\n", kind, e.getException().WCode(), e.line, e.column);
    }
};

// Widens the name char by char, which is right only for ASCII; the names passed in main are ASCII
// literals.
CVovidString feature(const char* name) {
    std::string full = std::string("http://xml.org/sax/features/") + name;
    std::u16string u(full.begin(), full.end());
    return CVovidString(g_pETC_MemMngMalloc, u.data(), u.size());
}

// Turns both exception types into a "failed" line and the code 1, so one bad document doesn't stop
// a batch. The file argument is converted inside the try as well, so these exceptions are handled
// alike when they come from there. Exceptions of other types pass through to the caller.
int parseOne(CSAXReaderCore& core, const std::string& file) {
    try {
        core.parse(commandLineFileId(file));
    } catch (const SAXException& e) {
        // This failure has eight hexadecimal digits, the one below at least four. The cast gives
        // %X the unsigned argument it requires.
        std::printf("failed\t%08X\n", static_cast<unsigned>(e.getHResult()));
        return 1;
    } catch (const CQnDOMException& e) {
        std::printf("failed\t%04X\n", e.WCode());
        return 1;
    }
    return 0;
}

}  // namespace

// Options go straight into the core as they are read, then the handlers are attached, and only
// then does parsing start. One core serves the whole batch, so features and handlers are set just
// once.
int main(int argc, char** argv) {
    CAdminObject<CSAXReaderCore> core(CSAXReaderCore::Create());
    const char* file = nullptr;
    bool batch = false;
    // An unknown option or a second FILE clears file and moves i to argc, which ends the loop.
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "-n"))
            core->setFeature(feature("namespaces"), false);
        else if (!std::strcmp(argv[i], "-p"))
            core->setFeature(feature("namespace-prefixes"), true);
        else if (!std::strcmp(argv[i], "-v"))
            core->setFeature(feature("validation"), true);
        else if (!std::strcmp(argv[i], "-g"))
            core->setFeature(feature("external-general-entities"), false);
        else if (!std::strcmp(argv[i], "-e"))
            core->setFeature(feature("external-parameter-entities"), false);
        else if (!std::strcmp(argv[i], "--batch"))
            batch = true;
        else if (argv[i][0] != '-' && !file)
            file = argv[i];
        else
            file = nullptr, i = argc;
    }
    if (!file && !batch) {
        std::fprintf(stderr, "usage: saxevents [-n] [-p] [-v] [-g] [-e] FILE|URL\n");
        return 2;
    }
    // Runs after the loop, so the order of -n and -p on the command line doesn't matter. SAX
    // doesn't allow both features to be off, hence -n alone also turns the prefixes on.
    if (!core->getFeature(feature("namespaces")))
        core->setFeature(feature("namespace-prefixes"), true);
    // The core gets plain pointers to this local object, so it has to live until the last parse is
    // over.
    Printer printer;
    core->setContentHandler(&printer);
    core->setDTDHandler(&printer);
    core->setErrorHandler(&printer);
    if (!batch) return parseOne(*core, file);
    char line[4096];
    while (std::fgets(line, sizeof line, stdin)) {
        // Both line-end characters are stripped, so "a.xml" followed by CR LF still gives "a.xml".
        std::string path(line);
        while (!path.empty() && (path.back() == '\n' || path.back() == '\r')) path.pop_back();
        // A blank line is passed over without an "#end" line.
        if (path.empty()) continue;
        const int rc = parseOne(*core, path);
        std::printf("#end\t%d\n", rc);
        // Output to a pipe is normally buffered in blocks; flushing here lets a program that feeds
        // names one at a time read each answer before it sends the next.
        std::fflush(stdout);
    }
    return 0;
}
