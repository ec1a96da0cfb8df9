/*
 * Stores the attributes of a start tag and the exceptions that SAX handlers and errors use. The
 * list is five parallel vectors that are extended and emptied together, so one index means the
 * same attribute in each of them. Lookups by name scan for the first match and give an index, or
 * -1, which the string getters turn into a null string. An exception carries a result code, or a
 * message with a DOM exception; the parse exception adds a position and ids.
 */
#include "eventcom/saxtypes.h"

namespace RAVAZ {

// ---------------------------------------------------------------- attribute list

std::int32_t CSAXAttributeList::getLength() const {
    return static_cast<std::int32_t>(m_uri.size());
}

CVovidString CSAXAttributeList::at(const std::vector<CVovidString>& v, unsigned index) {
    // An index out of range gives the null string rather than an exception. The -1 of a failed
    // getIndex, converted to unsigned, is a huge index and ends here too.
    return index < v.size() ? v[index] : CVovidString();
}

CVovidString CSAXAttributeList::getURI(unsigned index) const {
    return at(m_uri, index);
}
CVovidString CSAXAttributeList::getLocalName(unsigned index) const {
    return at(m_name, index);
}
CVovidString CSAXAttributeList::getQName(unsigned index) const {
    return at(m_qname, index);
}
CVovidString CSAXAttributeList::getType(unsigned index) const {
    return at(m_type, index);
}
CVovidString CSAXAttributeList::getValue(unsigned index) const {
    return at(m_value, index);
}

std::int32_t CSAXAttributeList::byQName(const CVovidString& qName) const {
    // The size of m_uri stands for the length of the whole list. Reading the other vectors with
    // at() throws if they ever fall out of step.
    for (size_t i = 0; i < m_uri.size(); ++i)
        if (m_qname.at(i) == qName) return static_cast<std::int32_t>(i);
    return -1;
}

// The local name is the part of the stored name after its first colon.
std::int32_t CSAXAttributeList::byName(const CVovidString& uri,
                                       const CVovidString& localName) const {
    for (size_t i = 0; i < m_uri.size(); ++i) {
        if (!(m_uri[i] == uri)) continue;
        const CVovidString& name = m_name.at(i);
        const char16_t* p = name.getBuffer();
        // start stays 0 when there is no colon, so an unprefixed name is compared whole. For "p:a"
        // it becomes 2, and the one character left is matched against localName.
        unsigned long n = name.length(), start = 0;
        for (unsigned long k = 0; k < n; ++k)
            if (p[k] == u':') {
                start = k + 1;
                break;
            }
        // The lengths are compared first, so the character compare never runs past the end of
        // localName.
        if (n - start == localName.length() &&
            std::char_traits<char16_t>::compare(p + start, localName.getBuffer(), n - start) == 0)
            return static_cast<std::int32_t>(i);
    }
    return -1;
}

// The entry i of v, or the null string for no match (-1).
static CVovidString pick(const std::vector<CVovidString>& v, std::int32_t i) {
    return i < 0 ? CVovidString() : v.at(static_cast<size_t>(i));
}

CVovidString CSAXAttributeList::getType(const CVovidString& qName) const {
    return pick(m_type, byQName(qName));
}
CVovidString CSAXAttributeList::getType(const CVovidString& uri,
                                        const CVovidString& localName) const {
    return pick(m_type, byName(uri, localName));
}
// An absent attribute gives the null string, while a present one gives its stored value, even if
// that is empty.
CVovidString CSAXAttributeList::getValue(const CVovidString& qName) const {
    return pick(m_value, byQName(qName));
}
CVovidString CSAXAttributeList::getValue(const CVovidString& uri,
                                         const CVovidString& localName) const {
    return pick(m_value, byName(uri, localName));
}
std::int32_t CSAXAttributeList::getIndex(const CVovidString& qName) const {
    return byQName(qName);
}
std::int32_t CSAXAttributeList::getIndex(const CVovidString& uri,
                                         const CVovidString& localName) const {
    return byName(uri, localName);
}

// Appends to all five vectors, which keeps the indexes aligned; a sixth column would have to be
// added here and in clear. The name may carry a prefix, which byName skips.
void CSAXAttributeList::add(const CVovidString& uri, const CVovidString& name,
                            const CVovidString& qName, const CVovidString& type,
                            const CVovidString& value) {
    m_uri.push_back(uri);
    m_name.push_back(name);
    m_qname.push_back(qName);
    m_type.push_back(type);
    m_value.push_back(value);
}

// Clearing a vector keeps its capacity, so a list reused for the next start tag seldom has to
// allocate its arrays again.
void CSAXAttributeList::clear() {
    m_uri.clear();
    m_name.clear();
    m_qname.clear();
    m_type.clear();
    m_value.clear();
}

// ---------------------------------------------------------------- exceptions

SAXException::SAXException(std::int32_t hresult) : m_hresult(hresult), m_hasHResult(true) {}

SAXException::SAXException(const CVovidString& message, const CQnDOMException& exception)
    : m_exception(exception), m_message(message), m_hasException(true) {}

// The fields are copied by hand: one added to the class must be added here and in operator= too,
// or copies lose it.
SAXException::SAXException(const SAXException& other)
    : m_exception(other.m_exception),
      m_message(other.m_message),
      m_hasException(other.m_hasException),
      m_hresult(other.m_hresult),
      m_hasHResult(other.m_hasHResult) {}

SAXException& SAXException::operator=(const SAXException& other) {
    m_exception = other.m_exception;
    m_message = other.m_message;
    m_hasException = other.m_hasException;
    m_hresult = other.m_hresult;
    m_hasHResult = other.m_hasHResult;
    return *this;
}

CVovidString SAXException::getMessage() const {
    // The exception's own message wins, then the description of the DOM exception. One built from
    // a result code alone has neither and returns its empty message.
    if (!m_message.isEmpty()) return m_message;
    if (m_hasException) return m_exception.Description();
    return m_message;
}

// Copying this into a plain SAXException drops the line, column and ids, so code that must keep
// them has to hold the exception as thrown, as the bridge does with its exception_ptr.
SAXParseException::SAXParseException(const CVovidString& message, const CQnDOMException& exception,
                                     const CVovidString& publicId, const CVovidString& systemId,
                                     std::int32_t line_, std::int32_t column_)
    : SAXException(message, exception),
      line(line_),
      column(column_),
      m_publicId(publicId),
      m_systemId(systemId) {}

}  // namespace RAVAZ
