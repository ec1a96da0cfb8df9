// xsltrun [--param NAME EXPR] [--stringparam NAME TEXT] [-o FILE] [--embedded]
//         STYLESHEET SOURCE
//
// Transforms SOURCE with STYLESHEET through the processor facade and writes
// the result to FILE, or to standard output through a sequential stream
// (the same bytes a file gets). The texts of xsl:message go to standard
// error. --param binds a top-level parameter to the value of an XPath
// expression, --stringparam to a text. With --embedded, STYLESHEET must
// name its stylesheet through an xml-stylesheet instruction ("#id").
//
// STYLESHEET, SOURCE and FILE are file names (the file system's bytes, a
// relative one in the current folder) or URIs (holding "://").
//
// Exit codes, as xsltproc's: 0 done, 1 wrong command line, 4 the stylesheet
// could not be parsed, 5 an error in the stylesheet, 6 an error in the
// source or while transforming, 10 stopped by xsl:message, 11 the output
// could not be written.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "large_page_heap.h"
#include "markscan/bytestreams.h"
#include "styleproc/qxslt.h"
#include "textconv.h"

using namespace RAVAZ;

namespace {

using tools::text;
using tools::utf8;

// Standard output as a sequential stream.
class StandardOutput final : public CXmlSequentialStream {
  public:
    void Open() override {}
    void Close() override {}
    unsigned long Read(void*, unsigned long) override { return 0; }
    unsigned long Write(const void* buffer, unsigned long count) override {
        const char* p = static_cast<const char*>(buffer);
        unsigned long done = 0;
        while (done < count) {
            const ssize_t n = ::write(1, p + done, count - done);
            if (n <= 0) return done;
            done += static_cast<unsigned long>(n);
        }
        return done;
    }
};

// The target the facade writes to: the method the stylesheet asks for over
// the output stream; warnings (xsl:message texts among them) to standard error.
class RunTarget final : public OutputTarget {
  public:
    explicit RunTarget(ModifiedOutputStream& stream) : m_out(stream) {}
    bool outputFailed = false;

    void initialize(const OutputParameters& parameters) override {
        OutputTarget::initialize(parameters);
        m_inner = makeOutputTarget(parameters);
        m_inner->setOutputStream(&m_out);
        m_inner->initialize(parameters);
        try {
            m_out.initialize(parameters.resultMediaType(), parameters.encoding);
            m_out.open();
        } catch (...) {
            outputFailed = true;
            throw;
        }
    }
    void startDocument() override {
        guard([&] { m_inner->startDocument(); });
    }
    void endDocument() override {
        guard([&] { m_inner->endDocument(); });
    }
    void startElement(const CVovidString& q, const AttributeList& a,
                      const NamespaceDeclList& n) override {
        guard([&] { m_inner->startElement(q, a, n); });
    }
    void endElement(const CVovidString& q, bool empty) override {
        guard([&] { m_inner->endElement(q, empty); });
    }
    void characters(const CVovidString& t) override {
        guard([&] { m_inner->characters(t); });
    }
    void cdataSectionCharacters(const CVovidString& t) override {
        guard([&] { m_inner->cdataSectionCharacters(t); });
    }
    void rawCharacters(const CVovidString& t) override {
        guard([&] { m_inner->rawCharacters(t); });
    }
    void ignorableWhitespace(const CVovidString& t) override {
        guard([&] { m_inner->ignorableWhitespace(t); });
    }
    void comment(const CVovidString& t) override {
        guard([&] { m_inner->comment(t); });
    }
    void processingInstruction(const CVovidString& t, const CVovidString& d) override {
        guard([&] { m_inner->processingInstruction(t, d); });
    }
    void warning(const XSLTException& e) override {
        std::fprintf(stderr, "%s\n", utf8(e.getMessage()).c_str());
    }
    void error(const XSLTException& e) override {
        std::fprintf(stderr, "error %d: %s\n", e.getNumber(), utf8(e.getMessage()).c_str());
    }

  private:
    // A failure while writing is an output error.
    template <class F>
    void guard(F&& f) {
        try {
            f();
        } catch (...) {
            outputFailed = true;
            throw;
        }
    }
    ModifiedOutputStream& m_out;
    std::unique_ptr<OutputTarget> m_inner;
};

// An XPath expression whose value is the text: quoted, or a concat() of
// quoted parts when it holds both kinds of quotes.
std::string quoted(const std::string& s) {
    if (s.find('\'') == std::string::npos) return "'" + s + "'";
    if (s.find('"') == std::string::npos) return "\"" + s + "\"";
    std::string out = "concat(";
    std::string part;
    for (char c : s) {
        if (c == '\'') {
            out += "'" + part + "',\"'\",";
            part.clear();
        } else {
            part += c;
        }
    }
    return out + "'" + part + "')";
}

int usage() {
    std::fprintf(stderr,
                 "usage: xsltrun [--param NAME EXPR] [--stringparam NAME TEXT] [-o FILE] "
                 "[--embedded] STYLESHEET SOURCE\n");
    return 1;
}

void report(const char* what, const XSLTException& e) {
    std::fprintf(stderr, "xsltrun: %s: error %d: %s\n", what, e.getNumber(),
                 utf8(e.getMessage()).c_str());
}

void report(const char* what, const ModifiedSAXParseException& e) {
    std::fprintf(stderr, "xsltrun: %s: %s line %d column %d: %s\n", what,
                 utf8(e.getSystemId()).c_str(), e.getLineNumber(), e.getColumnNumber(),
                 utf8(e.getMessage()).c_str());
}

}  // namespace

int main(int argc, char** argv) {
    // A run is one task whose heap is mostly fresh memory (result tree
    // fragments, strings, node lists): on large pages it costs a page fault
    // per 2 MB instead of one per 4 KB, as the source tree's pool does. Only
    // address space is taken up front; pages come as they are touched.
    UseLargePageHeap(std::size_t{1} << 30);
    std::string output;
    bool embedded = false;
    std::vector<std::pair<std::string, std::string>> params;
    int i = 1;
    for (; i < argc && argv[i][0] == '-' && argv[i][1] != 0; ++i) {
        const std::string a = argv[i];
        if ((a == "--param" || a == "--stringparam") && i + 2 < argc) {
            params.emplace_back(argv[i + 1], a == "--param" ? argv[i + 2] : quoted(argv[i + 2]));
            i += 2;
        } else if (a == "-o" && i + 1 < argc) {
            output = argv[++i];
        } else if (a == "--embedded") {
            embedded = true;
        } else {
            return usage();
        }
    }
    if (argc - i != 2) return usage();
    // File names are the file system's bytes, whatever their encoding; a
    // URI is taken as written.
    const CVovidString stylesheet = commandLineFileId(argv[i]);
    const CVovidString source = commandLineFileId(argv[i + 1]);

    ModifiedSAXParser parser;
    QXSLT processor(&parser);
    for (const auto& [name, value] : params)
        processor.setParameter(text(name.c_str()), text(value.c_str()),
                               CVovidString(g_pETC_MemMngMalloc));
    try {
        if (embedded) {
            // The stylesheet document must name an embedded stylesheet.
            const std::unique_ptr<NameTable> names = std::make_unique<NameTable>();
            compileStylesheet(stylesheet, *names, true);
        }
        processor.parseXSL(stylesheet);
    } catch (const ModifiedSAXParseException& e) {
        report("stylesheet", e);
        return 4;
    } catch (const XSLTException& e) {
        report("stylesheet", e);
        return 5;
    }

    ModifiedOutputStream stream;
    StandardOutput standardOutput;
    if (output.empty()) {
        stream.setSequentialStream(&standardOutput);
    } else {
        stream.setName(commandLineFileId(output));
    }
    RunTarget target(stream);
    try {
        processor.transform(source, target);
    } catch (const ModifiedSAXParseException& e) {
        stream.abort();
        report("source", e);
        return 6;
    } catch (const XSLTException& e) {
        stream.abort();
        if (processor.stoppedByMessage()) {
            std::fprintf(stderr, "%s\n", utf8(e.getMessage()).c_str());
            return 10;
        }
        report(target.outputFailed ? "output" : "transformation", e);
        return target.outputFailed ? 11 : 6;
    }
    try {
        stream.close();
    } catch (...) {
        std::fprintf(stderr, "xsltrun: the output could not be written\n");
        return 11;
    }
    // The result is written and closed. The source tree, the stylesheet and
    // their names go with the process: taking them apart node by node would
    // cost a twentieth of the run and give nothing back to anyone.
    std::fflush(nullptr);
    std::_Exit(0);
}
