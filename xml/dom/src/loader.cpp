// The DOM build handler (see loader.h). The base handler checks and completes the events;
// this class only places nodes: every override calls the base first and builds nothing
// once the parse has an error.
#include "loader.h"

#include <cstring>

#include "dtdmodel.h"
#include "u16text.h"

namespace RAVAZ {

namespace {

const char16_t kXmlnsNs[] = u"http://www.w3.org/2000/xmlns/";

using u16text::str;

CVovidString make(IMemString* pool, const U16& s) {
    if (s.empty()) return CVovidString(pool, char16_t(0));
    return CVovidString(pool, s.data(), s.size());
}

}  // namespace

CWynDomBuildHandler::CWynDomBuildHandler(CWynDocument* document, const Options& options)
    : CWynXmlParseEventHandler(options), m_doc(document), m_buildMode(options.buildMode) {
    addRef();  // held by its creator for the whole load
    // A released document is the root of its tree again for the load: the nodes built into
    // it (the doctype's entities and notations too) belong to the tree, not to their
    // builder's short-lived handles.
    if (!m_doc->getRoot()) m_doc->setRoot(m_doc);
    m_current = m_doc;
    // The declaration properties are those of this document alone, not of an earlier load:
    // a document without an XML declaration has no version (and is saved without one), and
    // its content type is text/xml unless its reader names one.
    CWynDocumentXmlInfo& info = m_doc->xmlInfo();
    info.version = CVovidString();
    m_doc->contentType = CVovidString(g_pETC_MemMngMalloc, u"text/xml");
    info.encodingName = CVovidString();
    info.encodingType = CXmlEncoding::XML_ENC_UTF8;
    info.standalone = 0;
    info.hasInternalSubset = false;
    info.doctypeSystemId = CVovidString();
    info.doctypePublicId = CVovidString();
    info.setDtdTree(nullptr);
}

CWynDomBuildHandler::~CWynDomBuildHandler() = default;

const MemManager* CWynDomBuildHandler::getAllocInfo() const {
    return m_doc->storage().manager();
}

CVovidString CWynDomBuildHandler::vs(const U16& s) const {
    return make(m_doc->valuePool(), s);
}

// Names are kept once per load. A start tag's names mostly repeat the last of their length,
// first and last unit: that one is compared before the table's hash of every unit.
CVovidString CWynDomBuildHandler::intern(const U16& s) {
    const std::size_t n = s.size();
    if (n == 0 || n > 64) return internInTable(s);
    CVovidString& last = m_lastNames[(s[0] * 31u + s[n - 1] * 7u + n) & (kLastNames - 1)];
    if (last.length() == n) {
        const char16_t* p = last.getBuffer();
        std::size_t i = 0;
        while (i < n && p[i] == s[i]) ++i;
        if (i == n) return last;
    }
    last = internInTable(s);
    return last;
}

CVovidString CWynDomBuildHandler::internInTable(const U16& s) {
    if (CVovidString* known = m_names.find(s.data(), s.size())) return *known;
    return m_names.add(s.data(), s.size(), make(m_doc->stringPool(), s));
}

// Line ends and indentation between elements, flags, kinds and the texts of entities repeat
// all through a document: a short value is looked up among the recent ones (one per slot of
// its hash, the newest taking the slot) and shares the string it finds (strings are written
// on a copy of their own, so sharing cannot leak an edit).
CVovidString CWynDomBuildHandler::shared(const U16& s) {
    constexpr std::size_t kLongestShared = 32;
    const std::size_t n = s.size();
    if (n > kLongestShared || n == 0) return vs(s);
    // The slot by the length and four units (the last two tell numbered values apart).
    const std::uint32_t h = (static_cast<std::uint32_t>(n) | static_cast<std::uint32_t>(s[0]) << 8 |
                             static_cast<std::uint32_t>(s[n / 2]) << 16) *
                                2654435761u ^
                            (static_cast<std::uint32_t>(s[n - 1]) |
                             static_cast<std::uint32_t>(s[n - (n > 1 ? 2 : 1)]) << 8) *
                                40503u;
    if (m_shared.empty()) m_shared.resize(kSharedSlots);
    CVovidString& slot = m_shared[(h ^ (h >> 16)) & (kSharedSlots - 1)];
    if (slot.length() == n && std::memcmp(slot.getBuffer(), s.data(), n * sizeof(char16_t)) == 0)
        return slot;
    slot = vs(s);
    return slot;
}

CQnDOMException CWynDomBuildHandler::run(const CXmlSystemId& source) {
    return ParseDocument(source);
}

// ---------------------------------------------------------------- XML declaration

void CWynDomBuildHandler::OnDetectContentType(CVovidString& type) {
    CWynXmlParseEventHandler::OnDetectContentType(type);
    if (readingDocumentEntity() && !type.isEmpty())
        m_doc->contentType = CVovidString(g_pETC_MemMngMalloc, type.getBuffer(), type.length());
}

void CWynDomBuildHandler::OnFindVersion(CVovidString& v) {
    CWynXmlParseEventHandler::OnFindVersion(v);
    if (stopped()) return;
    if (readingDocumentEntity()) m_doc->xmlInfo().version = vs(str(v));
}

void CWynDomBuildHandler::OnFindEncoding(CVovidString& v) {
    CWynXmlParseEventHandler::OnFindEncoding(v);
    if (!readingDocumentEntity()) return;
    CXmlEncoding enc(v);
    m_doc->xmlInfo().encodingName = vs(str(v));
    m_doc->xmlInfo().encodingType = enc.getType();
}

void CWynDomBuildHandler::OnDetectEncoding(CXmlEncoding::EnumXmlEncodingType t) {
    CWynXmlParseEventHandler::OnDetectEncoding(t);
    if (readingDocumentEntity() && m_doc->xmlInfo().encodingName.isEmpty())
        m_doc->xmlInfo().encodingType = t;
}

void CWynDomBuildHandler::OnFindStandalone(CVovidString& v) {
    CWynXmlParseEventHandler::OnFindStandalone(v);
    if (m_standalone != 0) m_doc->xmlInfo().standalone = m_standalone;
}

// ---------------------------------------------------------------- DOCTYPE

// The document type node is made as soon as the DOCTYPE names the root element, so a
// DOCTYPE whose subsets fail still leaves it, with what was read of it, in the document.
void CWynDomBuildHandler::OnFindRootElementDecl(CVovidString& name) {
    CWynXmlParseEventHandler::OnFindRootElementDecl(name);
    if (stopped()) return;
    CWynDocumentType* dt = m_doc->createDocumentTypeByBuilder(intern(m_doctypeName));
    Node dtNode(dt);
    m_doc->appendChildNoCheck(dtNode);
    m_doctype = dt;
}

void CWynDomBuildHandler::OnFindInternalDTD() {
    CWynXmlParseEventHandler::OnFindInternalDTD();
    m_doc->xmlInfo().hasInternalSubset = true;
    if (m_doctype) m_doctype->setHasInternalSubset(true);
}

void CWynDomBuildHandler::OnFindExternalDTD(CVovidString& systemId, CVovidString& publicId) {
    CWynXmlParseEventHandler::OnFindExternalDTD(systemId, publicId);
    m_doc->xmlInfo().doctypeSystemId = vs(m_doctypeSystem);
    m_doc->xmlInfo().doctypePublicId = vs(m_doctypePublic);
    if (!m_doctype) return;
    m_doctype->setPublicId(vs(m_doctypePublic));
    m_doctype->setSystemId(vs(m_doctypeSystem));
}

void CWynDomBuildHandler::OnEndDOCTYPE() {
    CWynXmlParseEventHandler::OnEndDOCTYPE();
    if (stopped() || !m_doctype) return;
    buildDoctypeMaps();
}

// The entities and notations of the DTD in the order of their declarations, the first
// declaration of a name winning (a predefined entity only when the DTD declares it).
void CWynDomBuildHandler::buildDoctypeMaps() {
    m_doc->xmlInfo().setDtdTree(m_dtd);
    CWynNamedNodeMap* entities = m_doctype->entitiesP();
    CWynNamedNodeMap* notations = m_doctype->notationsP();
    for (const DtdEntityDecl* e : m_dtd->entityOrder()) {
        if (!entities) break;
        CWynEntity* node = m_doc->createEntityByBuilder(intern(e->name));
        if (!e->publicId.empty()) node->setPublicId(vs(e->publicId));
        if (!e->systemId.empty()) node->setSystemId(vs(e->systemId));
        if (!e->notation.empty()) node->setNotationName(vs(e->notation));
        Node n(node);
        entities->setNamedItemNoCheck(n);
    }
    for (const DtdNotationDecl* d : m_dtd->notationOrder()) {
        if (!notations) break;
        CWynNotation* node = m_doc->createNotationByBuilder(intern(d->name));
        if (d->hasPublic) node->setPublicId(vs(d->publicId));
        if (d->hasSystem) node->setSystemId(vs(d->systemId));
        Node n(node);
        notations->setNamedItemNoCheck(n);
    }
}

// ---------------------------------------------------------------- content

void CWynDomBuildHandler::appendNode(CWynNode* node) {
    // The document, an element or an entity reference: every one keeps its children in the
    // parent-node list.
    try {
        static_cast<CWynParentNode*>(m_current)->appendFresh(node);
    } catch (...) {
        delete node;
        throw;
    }
}

void CWynDomBuildHandler::emitText() {
    if (m_textBefore.empty()) return;
    if (m_current != m_doc) appendNode(m_doc->createTextNodeByBuilder(shared(m_textBefore)));
    m_textBefore.clear();
}

void CWynDomBuildHandler::OnFindComment(CVovidString& text) {
    CWynXmlParseEventHandler::OnFindComment(text);
    if (m_inDoctype || stopped()) return;
    emitText();
    appendNode(m_doc->createCommentByBuilder(vs(str(text))));
}

void CWynDomBuildHandler::OnFindProcessingInstructionContent(CVovidString& content) {
    CWynXmlParseEventHandler::OnFindProcessingInstructionContent(content);
    if (m_inDoctype || stopped()) return;
    emitText();
    appendNode(m_doc->createProcessingInstructionByBuilder(intern(m_piTarget), vs(str(content))));
}

void CWynDomBuildHandler::OnFindCDataSection(CVovidString& text) {
    CWynXmlParseEventHandler::OnFindCDataSection(text);
    if (stopped()) return;
    emitText();
    appendNode(m_doc->createCDATASectionByBuilder(vs(str(text))));
}

void CWynDomBuildHandler::OnStartElement(const char16_t* name, int length) {
    CWynXmlParseEventHandler::OnStartElement(name, length);
    if (stopped()) return;
    emitText();
    CWynElement* element = m_doc->createElementByBuilder(intern(m_elementName));
    appendNode(element);
    m_current = element;
    m_element = element;
    m_attrNodes.clear();
}

void CWynDomBuildHandler::OnEndAttribute() {
    CWynXmlParseEventHandler::OnEndAttribute();
    if (stopped()) return;
    CWynAttr* attr = m_element->setAttributeNodeByBuilder(intern(m_attrQName));
    if (m_addingDefaults) {
        attr->markDefaulted(vs(m_attrDtdDefault));
        attr->setValueNoCheck(shared(m_attrValue));
        attr->setSpecified(false);
    } else {
        attr->setValueNoCheck(shared(m_attrValue));
        if (m_attrHasDtdDefault) attr->setDefaultValue(vs(m_attrDtdDefault));
    }
    m_attrNodes.push_back({attr, m_attrIsNsDecl});
}

void CWynDomBuildHandler::OnCloseSTag(const char16_t* name, int length, bool empty) {
    CWynXmlParseEventHandler::OnCloseSTag(name, length, empty);
    if (stopped() || m_namespacesDisabled) return;
    // Namespace names repeat all through a document: one string each, shared.
    if (!m_elementNamespace.empty()) m_element->setNamespaceURI(intern(m_elementNamespace));
    for (const BuiltAttr& a : m_attrNodes)
        if (a.declaration) a.node->setNamespaceURI(intern(kXmlnsNs));
    for (size_t j = 0; j < m_prefixedAttrIndexes.size(); ++j)
        m_attrNodes[m_prefixedAttrIndexes[j]].node->setNamespaceURI(
            intern(m_prefixedAttrNamespaces[j]));
}

void CWynDomBuildHandler::OnEndElement(const char16_t* name, int length) {
    CWynXmlParseEventHandler::OnEndElement(name, length);
    if (stopped()) return;
    emitText();
    m_current = m_current->getParentNodeP();
    if (!m_current) m_current = m_doc;
}

// ---------------------------------------------------------------- entity references

void CWynDomBuildHandler::OnStartEntityExpansion(const U16& name, bool) {
    emitText();
    Expansion x{m_current, nullptr, 0};
    if (m_buildMode != 0) {
        x.ref = m_doc->createEntityReferenceByBuilder(intern(name));
        appendNode(x.ref);
        m_current = x.ref;
    }
    x.before = x.parent->getLength();
    m_expansions.push_back(x);
}

void CWynDomBuildHandler::OnEndEntityExpansion(const U16& name, bool) {
    emitText();
    Expansion x = m_expansions.back();
    m_expansions.pop_back();
    m_current = x.parent;
    if (stopped()) return;
    if (!m_settledEntities.find(name.data(), name.size())) {
        // The document type's entity node keeps a copy of the first expansion that made
        // nodes.
        CWynDocumentType* dt = m_doc->getDoctype().get();
        CWynNamedNodeMap* entities = dt ? dt->entitiesP() : nullptr;
        Node entityNode = entities ? entities->getNamedItem(intern(name)) : Node();
        CWynNode* source = x.ref ? static_cast<CWynNode*>(x.ref) : x.parent;
        unsigned long from = x.ref ? 0 : x.before;
        if (!entityNode.isNull() && entityNode->getLength() == 0)
            for (unsigned long i = from; i < source->getLength(); ++i) {
                Node copy(source->itemP(i)->cloneNodeP(true));
                entityNode->appendChildNoCheck(copy);
            }
        if (entityNode.isNull() || entityNode->getLength() > 0)
            m_settledEntities.add(name.data(), name.size(), true);
    }
    if (x.ref && m_buildMode == 2 && m_expansions.empty())
        while (x.ref->getLength() > 0) x.ref->removeChildNoCheck(x.ref->itemP(0));
}

}  // namespace RAVAZ
