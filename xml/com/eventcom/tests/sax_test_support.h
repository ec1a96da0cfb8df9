// Shared pieces of the reader's tests: strings, a handler that writes every callback as a
// line, a byte stream over memory, and a folder of files for external entities.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include <unistd.h>

#include "eventcom/readercore.h"
#include "platform/codepage.h"
#include "testsupport/xml_streams.h"

namespace saxtest {

using namespace RAVAZ;

inline CVovidString S(const std::u16string& s) {
    return CVovidString(g_pETC_MemMngMalloc, s.data(), s.size());
}
inline CVovidString S(const std::string& s) {
    return S(plat::to_utf16(s, plat::kCpUtf8));
}
inline CVovidString S(const char* s) {
    return S(std::string(s));
}
inline std::string U8(const char16_t* p, size_t n) {
    return plat::from_utf16(std::u16string_view(p, n), plat::kCpUtf8);
}
inline std::string U8(const CVovidString& s) {
    return U8(s.getBuffer(), s.length());
}
inline CVovidString Feature(const char* name) {
    return S(std::string("http://xml.org/sax/features/") + name);
}

// Every callback as one line; a hook may act on a line before it is kept (throw, call
// the core back).
class Recorder : public ContentHandler, public DTDHandler, public ErrorHandler {
  public:
    std::string log;
    CSAXLocator* locator = nullptr;
    std::function<void(const std::string&)> hook;

    // Shown to the hook alone, never kept in the log.
    void setDocumentLocator(CSAXLocator* l) override {
        locator = l;
        if (hook) hook("setDocumentLocator");
    }
    void startDocument() override { line("startDocument"); }
    void endDocument() override { line("endDocument"); }
    void startPrefixMapping(const CVovidString& p, const CVovidString& uri) override {
        line("startPrefixMapping(" + U8(p) + "," + U8(uri) + ")");
    }
    void endPrefixMapping(const CVovidString& p) override {
        line("endPrefixMapping(" + U8(p) + ")");
    }
    void startElement(const CVovidString& uri, const CVovidString& local, const CVovidString& q,
                      const CSAXAttributeList& a) override {
        std::string s = "startElement(" + U8(uri) + "," + U8(local) + "," + U8(q);
        for (std::int32_t i = 0; i < a.getLength(); ++i)
            s += ",[" + U8(a.getURI(i)) + "|" + U8(a.getLocalName(i)) + "|" + U8(a.getQName(i)) +
                 "|" + U8(a.getType(i)) + "|" + U8(a.getValue(i)) + "]";
        line(s + ")");
    }
    void endElement(const CVovidString& uri, const CVovidString& local,
                    const CVovidString& q) override {
        line("endElement(" + U8(uri) + "," + U8(local) + "," + U8(q) + ")");
    }
    void characters(const char16_t* c, std::int32_t start, std::int32_t n) override {
        line("characters(" + U8(c + start, n) + ")");
    }
    void ignorableWhitespace(const char16_t* c, std::int32_t start, std::int32_t n) override {
        line("ignorableWhitespace(" + U8(c + start, n) + ")");
    }
    void processingInstruction(const CVovidString& t, const CVovidString& d) override {
        line("processingInstruction(" + U8(t) + "," + U8(d) + ")");
    }
    void skippedEntity(const CVovidString& n) override { line("skippedEntity(" + U8(n) + ")"); }
    void notationDecl(const CVovidString& n, const CVovidString& p,
                      const CVovidString& s) override {
        line("notationDecl(" + U8(n) + "," + U8(p) + "," + U8(s) + ")");
    }
    void unparsedEntityDecl(const CVovidString& n, const CVovidString& p, const CVovidString& s,
                            const CVovidString& no) override {
        line("unparsedEntityDecl(" + U8(n) + "," + U8(p) + "," + U8(s) + "," + U8(no) + ")");
    }
    void ignorableWarning(SAXParseException e) override { report("warning", e); }
    void error(SAXParseException e) override { report("error", e); }
    void fatalError(SAXParseException e) override { report("fatalError", e); }

  private:
    void report(const char* kind, const SAXParseException& e) {
        char code[16];
        std::snprintf(code, sizeof code, "%04X", e.getException().WCode());
        line(std::string(kind) + "(" + code + ")");
    }
    void line(const std::string& s) {
        if (hook) hook(s);
        log += s + "\n";
    }
};

// The bytes of a string, read once.
using MemoryStream = testsupport::MemoryXmlStream;

// A folder of files under the test's temporary folder.
// The folder's name carries the process id: CTest runs the tests of one program in
// processes of their own side by side, and a folder shared by name would be removed
// under a running test by another one's end.
struct Files {
    std::filesystem::path dir;
    explicit Files(const char* name)
        : dir(std::filesystem::path(::testing::TempDir()) /
              (std::string(name) + "_" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    ~Files() { std::filesystem::remove_all(dir); }
    std::string add(const char* rel, const std::string& text) const {
        std::filesystem::path p = dir / rel;
        FILE* f = std::fopen(p.c_str(), "wb");
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
        return p.string();
    }
};

// A core with the recorder as content, DTD and error handler.
struct Reader {
    CAdminObject<CSAXReaderCore> core{CSAXReaderCore::Create()};
    Recorder rec;
    Reader() {
        core->setContentHandler(&rec);
        core->setDTDHandler(&rec);
        core->setErrorHandler(&rec);
    }
    void feature(const char* name, bool on) { core->setFeature(Feature(name), on); }
    // Parses a text; "" when it succeeded, else what it threw.
    std::string text(const std::string& xml) {
        CAdminObject<InputSource> in(new InputSource());
        in->setText(S(xml));
        return run([&] { core->parse(in); });
    }
    std::string file(const std::string& path) {
        return run([&] { core->parse(S(path)); });
    }
    std::string run(const std::function<void()>& parse) {
        try {
            parse();
        } catch (const SAXParseException& e) {
            char code[40];
            std::snprintf(code, sizeof code, "SAXParseException %04X", e.getException().WCode());
            return code;
        } catch (const SAXException& e) {
            char code[40];
            if (e.hasHResult())
                std::snprintf(code, sizeof code, "SAXException %08X",
                              static_cast<unsigned>(e.getHResult()));
            else
                std::snprintf(code, sizeof code, "SAXException %04X", e.getException().WCode());
            return code;
        } catch (const CQnDOMException& e) {
            char code[40];
            std::snprintf(code, sizeof code, "CQnDOMException %04X", e.WCode());
            return code;
        }
        return "";
    }
};

}  // namespace saxtest
