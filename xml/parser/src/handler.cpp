// The handler base and its counted handle.
#include "markscan/handler.h"

#include "markscan/chartype.h"

namespace RAVAZ {

CXmlDocParseEventHandler::CXmlDocParseEventHandler(CWynXmlDocParseEventHandler* p) noexcept
    : m_p(p) {
    addRef();
}

CXmlDocParseEventHandler::CXmlDocParseEventHandler(const CXmlDocParseEventHandler& other) noexcept
    : m_p(other.m_p) {
    addRef();
}

CXmlDocParseEventHandler& CXmlDocParseEventHandler::operator=(
    const CXmlDocParseEventHandler& other) noexcept {
    // The new reference is taken before the old one is dropped. On self-assignment with a count of
    // 1 the count goes 1, 2, 1; in the opposite order release() would see 1, clear m_p and lose
    // the object.
    other.addRef();
    release();
    m_p = other.m_p;
    return *this;
}

void CXmlDocParseEventHandler::addRef() const noexcept {
    if (m_p) m_p->addRef();
}

void CXmlDocParseEventHandler::release() noexcept {
    if (!m_p) return;
    CWynXmlDocParseEventHandler* p = m_p;
    // The last reference clears m_p before giving the object up, hence the local copy p. With a
    // count of 2 or more m_p stays set, and operator= then overwrites it.
    if (p->GetCount() == 1) m_p = nullptr;
    p->release();
}

CWynXmlDocParseEventHandler::CWynXmlDocParseEventHandler() {}

// The base part starts afresh instead of being copied from other; operator= leaves it alone too.
// Only the four fields travel.
CWynXmlDocParseEventHandler::CWynXmlDocParseEventHandler(const CWynXmlDocParseEventHandler& other)
    : CBaseObject(),
      m_error(other.m_error),
      m_uri(other.m_uri),
      m_publicId(other.m_publicId),
      m_skippedEntity(other.m_skippedEntity) {}

CWynXmlDocParseEventHandler& CWynXmlDocParseEventHandler::operator=(
    const CWynXmlDocParseEventHandler& other) {
    m_error = other.m_error;
    m_uri = other.m_uri;
    m_publicId = other.m_publicId;
    m_skippedEntity = other.m_skippedEntity;
    return *this;
}

CWynXmlDocParseEventHandler::~CWynXmlDocParseEventHandler() {}

void CWynXmlDocParseEventHandler::SetError(const CQnDOMException& error) {
    m_error = error;
}

void CWynXmlDocParseEventHandler::ClearError() {
    // A default-constructed exception stands for "no error", as in the success return of
    // ReadEntityText.
    m_error = CQnDOMException();
}

bool CWynXmlDocParseEventHandler::isSupportedXMLVersion(const CVovidString& version) const {
    // The 3 is the length of the literal; "1.1" gives false.
    return version.equals(u"1.0", 3);
}

CVovidString CWynXmlDocParseEventHandler::GetURIDecoded() const {
    return CXmlUtility::fromEscapedUri(m_uri);
}

}  // namespace RAVAZ
