// The values that travel with the SAX callbacks: the attribute list of one start tag, the
// position source behind a locator, and the exceptions a parse throws and the server
// catches at its boundary.
#pragma once

#include <cstdint>
#include <vector>

#include "xmlbase/baseobject.h"
#include "xmlbase/vovidstring.h"

namespace RAVAZ {

// The attributes of one start tag as five parallel sequences (URI, name as written,
// qualified name, type name, value), one entry per attribute in the order reported.
// Reads by index answer the null string out of range (the index is read as unsigned, so
// -1 is out of range); look-ups answer the first match, the null string or -1 without one.
class CSAXAttributeList {
  public:
    virtual std::int32_t getLength() const;
    virtual CVovidString getURI(unsigned index) const;
    // The name as stored (prefix included); callers derive the local name.
    virtual CVovidString getLocalName(unsigned index) const;
    virtual CVovidString getQName(unsigned index) const;
    virtual CVovidString getType(const CVovidString& qName) const;
    virtual CVovidString getType(const CVovidString& uri, const CVovidString& localName) const;
    virtual CVovidString getType(unsigned index) const;
    virtual CVovidString getValue(const CVovidString& qName) const;
    virtual CVovidString getValue(const CVovidString& uri, const CVovidString& localName) const;
    virtual CVovidString getValue(unsigned index) const;
    virtual std::int32_t getIndex(const CVovidString& qName) const;
    virtual std::int32_t getIndex(const CVovidString& uri, const CVovidString& localName) const;

    // Filling (the parse-event bridge).
    void add(const CVovidString& uri, const CVovidString& name, const CVovidString& qName,
             const CVovidString& type, const CVovidString& value);
    void setURI(unsigned index, const CVovidString& uri) { m_uri.at(index) = uri; }
    // Empties all five sequences; their storage stays for the next start tag.
    void clear();
    bool isEmpty() const { return m_uri.empty(); }

  private:
    std::int32_t byQName(const CVovidString& qName) const;
    std::int32_t byName(const CVovidString& uri, const CVovidString& localName) const;
    static CVovidString at(const std::vector<CVovidString>& v, unsigned index);

    std::vector<CVovidString> m_uri;
    std::vector<CVovidString> m_name;
    std::vector<CVovidString> m_qname;
    std::vector<CVovidString> m_type;
    std::vector<CVovidString> m_value;
};

// A position in the document being read.
class CSAXLocator {
  public:
    virtual CVovidString getPublicId() const = 0;
    virtual CVovidString getSystemId() const = 0;
    virtual std::int32_t getLineNumber() const = 0;
    virtual std::int32_t getColumnNumber() const = 0;

  protected:
    ~CSAXLocator() = default;
};

// The fixed position of no document: null ids, line and column -1.
class CSAXDefaultLocator final : public CSAXLocator {
  public:
    CVovidString getPublicId() const override { return m_publicId; }
    CVovidString getSystemId() const override { return m_systemId; }
    std::int32_t getLineNumber() const override { return m_line; }
    std::int32_t getColumnNumber() const override { return m_column; }

  private:
    CVovidString m_publicId;
    CVovidString m_systemId;
    std::int32_t m_line = -1;
    std::int32_t m_column = -1;
};

// A failure inside a parse: either a library exception with a message, or the failure
// code (HRESULT) a handler or an event sink returned, which ends the parse unchanged.
class SAXException {
  public:
    explicit SAXException(std::int32_t hresult);
    SAXException(const CVovidString& message, const CQnDOMException& exception);
    SAXException(const SAXException& other);
    SAXException& operator=(const SAXException& other);
    virtual ~SAXException() = default;

    // The message, or the library exception's description when the message is empty.
    CVovidString getMessage() const;
    CQnDOMException getException() const { return m_exception; }
    bool hasException() const { return m_hasException; }
    bool hasHResult() const { return m_hasHResult; }
    std::int32_t getHResult() const { return m_hresult; }

  private:
    CQnDOMException m_exception;
    CVovidString m_message;
    bool m_hasException = false;
    std::int32_t m_hresult = 0;
    bool m_hasHResult = false;
};

// A parse error with the position where it lies.
class SAXParseException : public SAXException {
  public:
    SAXParseException(const CVovidString& message, const CQnDOMException& exception,
                      const CVovidString& publicId, const CVovidString& systemId, std::int32_t line,
                      std::int32_t column);
    CVovidString getPublicId() const { return m_publicId; }
    CVovidString getSystemId() const { return m_systemId; }

    std::int32_t line;
    std::int32_t column;

  private:
    CVovidString m_publicId;
    CVovidString m_systemId;
};

}  // namespace RAVAZ
