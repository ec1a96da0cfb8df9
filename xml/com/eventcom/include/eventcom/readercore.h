// The library-level SAX 2 reader: its handler interfaces, the input record of a parse and
// the reader core that runs one parse at a time on the calling thread.
//
// Handlers report failure by throwing SAXException; that ends the parse, which then
// throws it on. The core throws CQnDOMException with these codes of its own:
//   0x108B  a feature name it does not know      0x108C  any property
//   0x108D  setFeature while a parse runs          0x108F  the string-interning feature
//   0x1090  parse with namespaces and namespace-prefixes both off
//   0x1100  parse while a parse runs on the same core (from one of its handlers)
#pragma once

#include <cstdint>

#include "eventcom/saxtypes.h"
#include "markscan/admin.h"
#include "markscan/bytestream.h"

namespace RAVAZ {

class InputSource;
class CSAXEventBridge;

class EntityResolver {
  public:
    // The input to read in place of the entity, or null to read it as declared.
    virtual CAdminObject<InputSource> resolveEntity(const CVovidString& publicId,
                                                    const CVovidString& systemId) = 0;

  protected:
    ~EntityResolver() = default;
};

class DTDHandler {
  public:
    virtual void notationDecl(const CVovidString& name, const CVovidString& publicId,
                              const CVovidString& systemId) = 0;
    virtual void unparsedEntityDecl(const CVovidString& name, const CVovidString& publicId,
                                    const CVovidString& systemId,
                                    const CVovidString& notationName) = 0;

  protected:
    ~DTDHandler() = default;
};

class ContentHandler {
  public:
    virtual void setDocumentLocator(CSAXLocator* locator) = 0;
    virtual void startDocument() = 0;
    virtual void endDocument() = 0;
    // The prefix argument is the declaring attribute's name ("xmlns:p"), or the empty
    // string for the default namespace; receivers take the part after the first colon.
    virtual void startPrefixMapping(const CVovidString& prefix, const CVovidString& uri) = 0;
    virtual void endPrefixMapping(const CVovidString& prefix) = 0;
    virtual void startElement(const CVovidString& uri, const CVovidString& localName,
                              const CVovidString& qName, const CSAXAttributeList& attributes) = 0;
    virtual void endElement(const CVovidString& uri, const CVovidString& localName,
                            const CVovidString& qName) = 0;
    virtual void characters(const char16_t* chars, std::int32_t start, std::int32_t length) = 0;
    virtual void ignorableWhitespace(const char16_t* chars, std::int32_t start,
                                     std::int32_t length) = 0;
    virtual void processingInstruction(const CVovidString& target, const CVovidString& data) = 0;
    virtual void skippedEntity(const CVovidString& name) = 0;

  protected:
    ~ContentHandler() = default;
};

class ErrorHandler {
  public:
    virtual void ignorableWarning(SAXParseException e) = 0;
    virtual void error(SAXParseException e) = 0;
    virtual void fatalError(SAXParseException e) = 0;

  protected:
    ~ErrorHandler() = default;
};

// Stands in for every handler that is not set: ignores everything, resolves nothing, and
// throws the fatal errors it is given.
class DefaultHandler final : public EntityResolver,
                             public DTDHandler,
                             public ContentHandler,
                             public ErrorHandler {
  public:
    CAdminObject<InputSource> resolveEntity(const CVovidString&, const CVovidString&) override;
    void notationDecl(const CVovidString&, const CVovidString&, const CVovidString&) override {}
    void unparsedEntityDecl(const CVovidString&, const CVovidString&, const CVovidString&,
                            const CVovidString&) override {}
    void setDocumentLocator(CSAXLocator*) override {}
    void startDocument() override {}
    void endDocument() override {}
    void startPrefixMapping(const CVovidString&, const CVovidString&) override {}
    void endPrefixMapping(const CVovidString&) override {}
    void startElement(const CVovidString&, const CVovidString&, const CVovidString&,
                      const CSAXAttributeList&) override {}
    void endElement(const CVovidString&, const CVovidString&, const CVovidString&) override {}
    void characters(const char16_t*, std::int32_t, std::int32_t) override {}
    void ignorableWhitespace(const char16_t*, std::int32_t, std::int32_t) override {}
    void processingInstruction(const CVovidString&, const CVovidString&) override {}
    void skippedEntity(const CVovidString&) override {}
    void ignorableWarning(SAXParseException) override {}
    void error(SAXParseException) override {}
    void fatalError(SAXParseException e) override { throw e; }
};

// One input of a parse, or what a resolver answers for an entity: a text, a byte stream
// (read with the encoding name when one is given) or only a system id, with a public id.
class InputSource : public CBaseObject {
  public:
    CVovidString getPublicId() const { return m_publicId; }
    CVovidString getSystemId() const { return m_systemId; }
    CVovidString getEncoding() const { return m_encoding; }
    void setPublicId(const CVovidString& v) { m_publicId = v; }
    void setSystemId(const CVovidString& v) { m_systemId = v; }
    void setEncoding(const CVovidString& v) { m_encoding = v; }

    bool hasText() const { return m_hasText; }
    const CVovidString& getText() const { return m_text; }
    void setText(const CVovidString& text) {
        m_hasText = true;
        m_text = text;
    }
    // The stream the bytes come from; the record keeps it alive.
    CXmlSequentialStream* getByteStream() const { return m_stream.get(); }
    void setByteStream(CXmlSequentialStream* stream) { m_stream = stream; }

  private:
    CVovidString m_publicId;
    CVovidString m_systemId;
    CVovidString m_encoding;
    bool m_hasText = false;
    CVovidString m_text;
    CAdminObject<CXmlSequentialStream> m_stream;
};

class CSAXReaderCore : public CBaseObject {
  public:
    // A new core (features at their defaults, no handlers set).
    static CSAXReaderCore* Create();
    ~CSAXReaderCore() override;

    virtual bool getFeature(const CVovidString& name);
    virtual void setFeature(const CVovidString& name, bool value);
    [[noreturn]] virtual void getProperty(const CVovidString& name);
    [[noreturn]] virtual void setProperty(const CVovidString& name, const CVovidString& value);
    virtual void setEntityResolver(EntityResolver* resolver);
    virtual EntityResolver* getEntityResolver();
    virtual void setDTDHandler(DTDHandler* handler);
    virtual DTDHandler* getDTDHandler();
    virtual void setContentHandler(ContentHandler* handler);
    virtual ContentHandler* getContentHandler();
    virtual void setErrorHandler(ErrorHandler* handler);
    virtual ErrorHandler* getErrorHandler();
    // A URL or a path (a Windows path or a relative one becomes a "file:" URL).
    virtual void parse(const CVovidString& systemId);
    virtual void parse(const CAdminObject<InputSource>& input);

    bool isParsing() const { return m_parsing; }
    // The external-entity flags: bit 0 general entities, bit 1 parameter entities and the
    // external DTD subset.
    unsigned externalEntityFlags() const { return m_externalEntities; }

    // A system id as the document's: Windows paths and absolute paths become "file:" URLs,
    // URLs are re-escaped, relative ids resolve against the current folder; any failure
    // leaves the id as it is.
    static CVovidString NormalizeSystemId(const CVovidString& id);

  private:
    CSAXReaderCore();

    ContentHandler* m_contentHandler;
    DTDHandler* m_dtdHandler;
    ErrorHandler* m_errorHandler;
    EntityResolver* m_entityResolver = nullptr;
    DefaultHandler m_default;
    bool m_validation = false;
    bool m_parseNamespaces = true;
    bool m_parseNamespacePrefixes = false;
    bool m_namespaces = true;
    bool m_namespacePrefixes = false;
    bool m_parsing = false;
    unsigned m_externalEntities = 3;
    CAdminObject<CSAXEventBridge> m_bridge;
};

}  // namespace RAVAZ
