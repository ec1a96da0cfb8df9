// Reading of external entities (see markscan/entitytext.h).
#include "markscan/entitytext.h"

#include "markscan/bytestream.h"
#include "markscan/bytestreams.h"
#include "markscan/handler.h"
#include "markscan/parser.h"

namespace RAVAZ {

namespace {

// Empty text takes a separate constructor, so the pointer-and-length one only ever gets at least
// one character.
CVovidString make(const std::u16string& s) {
    if (s.empty()) return CVovidString(g_pETC_MemMngMalloc, char16_t(0));
    return CVovidString(g_pETC_MemMngMalloc, s.data(), s.size());
}

// Collects the whole text of an external entity read as a literal.
class TextCollector : public CWynXmlDocParseEventHandler {
  public:
    const MemManager* getAllocInfo() const override { return &m_mem; }
    void OnFindText(const char16_t* chars, int length) override { text.append(chars, length); }
    // Only the first error is kept, since later ones are often just consequences of it.
    // ReadEntityText follows the same rule when it catches an exception.
    void OnError(const CQnDOMException& e) override {
        if (!error.IsError()) error = e;
    }
    std::u16string text;
    CQnDOMException error;

  private:
    MemManager m_mem{true};
};

}  // namespace

bool UriStartsWithScheme(const std::u16string& uri, const char16_t* scheme) {
    for (size_t i = 0; scheme[i]; ++i) {
        if (i >= uri.size()) return false;
        char16_t c = uri[i];
        if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c | 0x20);
        if (c != scheme[i]) return false;
    }
    return true;
}

CWynXmlStreamReader* OpenEntityReader(const std::u16string& uri, CXmlFileSystem* fileSystem) {
    CVovidString id = make(uri);
    // A supplied file system takes every address, whatever its scheme; the scheme is looked at
    // only without one. The caller owns the reader returned.
    if (fileSystem)
        return new CWynXmlByteStreamReader(new CXmlByteStreamForReadingImpl(id, fileSystem),
                                           nullptr);
    if (UriStartsWithScheme(uri, u"http:") || UriStartsWithScheme(uri, u"ftp:"))
        return new CWynXmlHttpReader(id, nullptr, CVovidString(), CVovidString());
    return new CWynXmlFileReader(id, nullptr);
}

CQnDOMException ReadEntityText(const std::u16string& uri, CXmlFileSystem* fileSystem,
                               std::u16string& out) {
    // The counted handle is declared outside the try block, so its reference keeps the collector
    // usable below, after parser and reader are gone.
    auto* collector = new TextCollector();
    CXmlDocParseEventHandler handle(collector);
    try {
        CAdminObject<CWynXmlStreamReader> reader(OpenEntityReader(uri, fileSystem));
        // Declared after reader, so it is destroyed first and never outlives the reader it was
        // given.
        CAdminObject<CWynDocParserBaseImpl> parser(
            new CWynDocParserBaseImpl(reader, handle, CWynDocParserBaseImpl::kExternalLiteral));
        parser->Parse();
    } catch (const CQnDOMException& e) {
        if (!collector->error.IsError()) collector->error = e;
    }
    // Failure is returned with the entity's address set on it, and out keeps its old content. On
    // success out is replaced, not appended to.
    if (collector->error.IsError()) {
        CQnDOMException e = collector->error;
        CVovidString u = make(uri);
        e.SetURI(u);
        return e;
    }
    out = std::move(collector->text);
    return CQnDOMException();
}

}  // namespace RAVAZ
