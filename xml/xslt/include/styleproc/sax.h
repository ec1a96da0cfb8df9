// SAX-style reading of XML documents: the handler interface that receives a
// document event by event, the lists that carry a start tag's attributes and
// namespace declarations, the locator, the two exceptions, the input source
// and the parser driver that runs the XML parser and feeds a handler.
//
// Failures of the XML parser reach the handler's fatalError as a
// ModifiedSAXParseException (with system id, line and column); the handlers
// of this library throw it on, which ends the parse.
#pragma once

#include <memory>
#include <vector>

#include "styleproc/export.h"
#include "xmlbase/xmlbase.h"

namespace RAVAZ {

// Conversions between the library's strings and the system's code page.
class STYLEPROC_API StringFactory {
  public:
    // A new NUL-terminated text in the system code page; the caller deletes
    // it with delete[]. An empty string gives the terminator alone.
    static char* stringToCharPtr(const CVovidString& s);
    // A new string from a NUL-terminated text in the system code page.
    static CVovidString* createString(const char* text);
    // True when every character is XML white space; also for "".
    static bool isWhitespaceString(const CVovidString& s);
};

class STYLEPROC_API ModifiedSAXException {
  public:
    ModifiedSAXException() = default;
    explicit ModifiedSAXException(const CVovidString& message) : m_message(message) {}
    explicit ModifiedSAXException(const CQnDOMException& e) : m_exception(e), m_hasException(true) {}
    ModifiedSAXException(const CVovidString& message, const CQnDOMException& e)
        : m_message(message), m_exception(e), m_hasException(true) {}

    // The message, or the wrapped error's description when the message is empty.
    CVovidString getMessage() const;
    CVovidString toString() const { return getMessage(); }
    CQnDOMException getException() const { return m_exception; }

  private:
    CVovidString m_message;
    CQnDOMException m_exception;
    bool m_hasException = false;
};

class STYLEPROC_API ModifiedSAXParseException : public ModifiedSAXException {
  public:
    using ModifiedSAXException::ModifiedSAXException;
    CVovidString getSystemId() const { return getException().GetURI(); }
    int getLineNumber() const { return getException().GetLine(); }
    int getColumnNumber() const { return getException().GetColumn(); }
};

// Attributes of a start tag: (name, type, value) in insertion order. Lookups
// by name take the first equal entry; bad indexes answer "".
class STYLEPROC_API AttributeList {
  public:
    void setAttributeList(const AttributeList& list) { *this = list; }
    void addAttribute(const CVovidString& name, const CVovidString& type, const CVovidString& value);
    void resetAttribute(const CVovidString& name, const CVovidString& type,
                        const CVovidString& value);
    void removeAttribute(const CVovidString& name);
    void clear();
    int getLength() const { return static_cast<int>(m_names.size()); }
    CVovidString getName(int i) const;
    CVovidString getType(int i) const;
    CVovidString getValue(int i) const;
    CVovidString getType(const CVovidString& name) const;
    CVovidString getValue(const CVovidString& name) const;

  private:
    int indexOf(const CVovidString& name) const;
    std::vector<CVovidString> m_names, m_types, m_values;
};

// Namespace declarations of a start tag: (prefix, uri); the default
// namespace has the empty prefix.
class STYLEPROC_API NamespaceDeclList {
  public:
    void setNamespaceDeclList(const NamespaceDeclList& list) { *this = list; }
    void addNamespaceDecl(const CVovidString& prefix, const CVovidString& uri);
    void resetNamespaceDecl(const CVovidString& prefix, const CVovidString& uri);
    void removeNamespaceDecl(const CVovidString& prefix);
    void clear();
    int getLength() const { return static_cast<int>(m_prefixes.size()); }
    CVovidString getPrefix(int i) const;
    CVovidString getNamespaceUri(int i) const;
    CVovidString getNamespaceUri(const CVovidString& prefix) const;

  private:
    std::vector<CVovidString> m_prefixes, m_uris;
};

// Position of the event being reported: the public and system id of the
// external entity being read (the document's system id, and no public id,
// outside one), line and column.
class STYLEPROC_API Locator {
  public:
    virtual CVovidString getPublicId() = 0;
    virtual CVovidString getSystemId() = 0;
    virtual int getLineNumber() = 0;
    virtual int getColumnNumber() = 0;

  protected:
    ~Locator() = default;
};

// Receives a document's events. notationDecl and unparsedEntityDecl come
// once the whole DTD is read, before the document element, in the order
// of the declarations.
class STYLEPROC_API ModifiedSAXHandler {
  public:
    virtual void notationDecl(CVovidString& name, CVovidString& publicId,
                              CVovidString& systemId) = 0;
    virtual void unparsedEntityDecl(CVovidString& name, CVovidString& publicId,
                                    CVovidString& systemId, CVovidString& notation) = 0;
    virtual void setDocumentLocator(Locator* locator) = 0;
    virtual void startDocument() = 0;
    virtual void endDocument() = 0;
    virtual void startElement(CVovidString& name, AttributeList& attributes,
                              NamespaceDeclList& namespaces) = 0;
    virtual void endElement(CVovidString& name) = 0;
    virtual void characters(CVovidString& text) = 0;
    virtual void ignorableWhitespace(CVovidString& text) = 0;
    virtual void processingInstruction(CVovidString& target, CVovidString& data) = 0;
    virtual void warning(ModifiedSAXParseException e) = 0;
    virtual void error(ModifiedSAXParseException e) = 0;
    virtual void fatalError(ModifiedSAXParseException e) = 0;
    virtual void comment(CVovidString& text) = 0;
    // Where the parser makes the texts and attribute values it hands on, or
    // null for the default heap. A handler that keeps them in memory of its
    // own names that memory here, so that each value is made once, in place.
    virtual IMemString* valueAllocator() { return nullptr; }
    // characters() for a text the parser no longer needs: a handler that
    // keeps it may take it over, which spares a share step on the text.
    virtual void takeCharacters(CVovidString&& text) { characters(text); }

  protected:
    ~ModifiedSAXHandler() = default;
};

// Names a document: by system id, or by its whole text (characterStream,
// borrowed; it wins over the system id).
class STYLEPROC_API ModifiedInputSource {
  public:
    ModifiedInputSource() = default;
    // A relative path is made absolute against the current folder.
    explicit ModifiedInputSource(const CVovidString& systemId);
    explicit ModifiedInputSource(CVovidString* text) : m_stream(text) {}

    void setPublicId(const CVovidString& id) { m_publicId = id; }
    CVovidString getPublicId() const { return m_publicId; }
    void setSystemId(const CVovidString& id) { m_systemId = id; }
    CVovidString getSystemId() const { return m_systemId; }
    void setEncoding(const CVovidString& e) { m_encoding = e; }
    CVovidString getEncoding() const { return m_encoding; }
    void setCharacterStream(CVovidString* text) { m_stream = text; }
    CVovidString* getCharacterStream() const { return m_stream; }

    // True for "scheme://..." and for a path that begins with "/".
    static bool isAbsolute(const CVovidString& id);
    // The id joined to the current folder (no length limit); unchanged when
    // the current folder cannot be read.
    static CVovidString relativeToAbsolute(const CVovidString& id);

  private:
    CVovidString m_publicId, m_systemId, m_encoding;
    CVovidString* m_stream = nullptr;
};

// Runs the XML parser over a document and feeds the handler. Entities are
// expanded (internal ones, and external ones read relative to the entity
// that declared them, as far as setExternalFiles allows); the parser's entity
// and expansion limits apply, and the well-formedness rules the parser leaves
// to the owner of the declarations are kept as the DOM loader keeps them
// (unique attribute names, parameter-entity references in the internal
// subset only between declarations, entity rules).
// The declared types of attributes ("CDATA", "ID", ...) come from the DTD's
// attribute-list declarations, and the attributes those declarations
// default are added to the start tags that omit them.
class STYLEPROC_API ModifiedSAXParser {
  public:
    // Which external files a parse reads besides the document: the values of
    // the DOM loader's external-file load option. An external subset or
    // parameter entity left out is not read (undeclared entities are then no
    // error), a reference to an external general entity left out adds nothing.
    enum ExternalFiles {
        kExternalAll = 0,
        kExternalNothing = 1,  // nothing but the document itself
        kExternalGeneralEntities = 2,
        kExternalDtdAndParameterEntities = 3,
    };

    ModifiedSAXParser() = default;
    explicit ModifiedSAXParser(ModifiedSAXHandler* handler) : m_handler(handler) {}

    // With validation the document must be valid against its DTD: it is
    // first read by the DOM library's validating handler, and its first
    // error goes to the handler's fatalError before any other event.
    void setValidateOrNot(bool validate) { m_validate = validate; }
    void setModifiedHandler(ModifiedSAXHandler* handler) { m_handler = handler; }
    // One of ExternalFiles; kExternalAll unless set.
    void setExternalFiles(int which) { m_externalFiles = which; }

    void parse(const CVovidString& systemId);
    void parse(ModifiedInputSource* source);

    // The URI of a system id: a path beginning with "/" becomes
    // "file://" + path (escaped), a relative path is first joined to the
    // current folder; a URI keeps its escapes.
    static CVovidString toEscapedURI(const CVovidString& id);

  private:
    void run(const CVovidString* text, const CVovidString& uri);
    ModifiedSAXHandler* m_handler = nullptr;
    bool m_validate = false;
    int m_externalFiles = kExternalAll;
};

}  // namespace RAVAZ
