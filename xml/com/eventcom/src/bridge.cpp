#include "bridge.h"

#include "xmltree/dtdtree.h"
#include "xmltree/sysid.h"

namespace RAVAZ {

namespace {

constexpr auto kNmtoken = MakeConstText(u"NMTOKEN");
constexpr auto kCdata = MakeConstText(u"CDATA");
constexpr auto kId = MakeConstText(u"ID");
constexpr auto kIdref = MakeConstText(u"IDREF");
constexpr auto kIdrefs = MakeConstText(u"IDREFS");
constexpr auto kEntity = MakeConstText(u"ENTITY");
constexpr auto kEntities = MakeConstText(u"ENTITIES");
constexpr auto kNmtokens = MakeConstText(u"NMTOKENS");
constexpr auto kNotation = MakeConstText(u"NOTATION");
constexpr auto kSkippedDtd = MakeConstText(u"[dtd]");

CVovidString text(const std::u16string& s) {
    if (s.empty()) return CVovidString();
    return CVovidString(g_pETC_MemMngMalloc, s.data(), s.size());
}

// The value of a list type (IDREFS, ENTITIES, NMTOKENS) as tokens separated by one space:
// tab, line feed, carriage return and space separate; separators before the first token go,
// a run after the last token leaves one space.
void rebuildList(std::u16string& v) {
    auto sep = [](char16_t c) { return c == 9 || c == 10 || c == 13 || c == 32; };
    std::u16string out;
    size_t i = 0;
    while (i < v.size()) {
        size_t start = i;
        while (i < v.size() && !sep(v[i])) ++i;
        const bool token = i > start;
        if (token) out.append(v, start, i - start);
        if (i == v.size()) break;
        while (i < v.size() && sep(v[i])) ++i;
        if (token) out += u' ';
    }
    v.swap(out);
}

}  // namespace

CSAXEventBridge::CSAXEventBridge()
    : CWynXmlParseEventHandler(Options()), m_mem(MemManagerWithKeeper::CreateObject()) {
    if (!m_mem) throw CQnDOMException(0x1102);
    m_mem->AddRef();
    // Type names by the DTD's type code; an enumeration (0) reads as a name token.
    const CVovidString names[10] = {CVovidString(kNmtoken.head),  CVovidString(kCdata.head),
                                    CVovidString(kId.head),       CVovidString(kIdref.head),
                                    CVovidString(kIdrefs.head),   CVovidString(kEntity.head),
                                    CVovidString(kEntities.head), CVovidString(kNmtoken.head),
                                    CVovidString(kNmtokens.head), CVovidString(kNotation.head)};
    for (int i = 0; i < 10; ++i) m_typeNames[i] = names[i];
}

CSAXEventBridge::~CSAXEventBridge() {
    m_attributes.clear();
    m_open.clear();
    m_declared.clear();
    m_elementNames.clear();
    m_names.clear();
    m_pendingException = SAXException(0);
    m_pendingThrown = nullptr;
    m_mem->Release();
}

CVovidString CSAXEventBridge::intern(const U16& s) {
    if (s.empty()) return CVovidString();
    auto it = m_names.find(s);
    if (it != m_names.end()) return it->second;
    return m_names.emplace(s, CVovidString(m_mem->nameAlloc, s.data(), s.size())).first->second;
}

// The qualified and local name of an element name, made once per parse.
const CSAXEventBridge::ElementNames& CSAXEventBridge::elementNames(const U16& name) {
    auto it = m_elementNames.find(name);
    if (it != m_elementNames.end()) return it->second;
    const size_t colon = name.find(u':');
    ElementNames n;
    n.qName = intern(name);
    n.localName = colon == U16::npos ? n.qName : intern(name.substr(colon + 1));
    return m_elementNames.emplace(name, n).first->second;
}

CVovidString CSAXEventBridge::value(const U16& s) const {
    if (s.empty()) return CVovidString();
    return CVovidString(m_mem->valueAlloc, s.data(), s.size());
}

template <class F>
void CSAXEventBridge::guarded(F call) {
    try {
        call();
    } catch (const SAXException& e) {
        m_pendingException = e;
        m_pendingThrown = std::current_exception();
        m_pending = true;
        // The parser stops at its next test; the error this records is never reported, as
        // the pending failure takes its place.
        fail(0x1101);
    }
}

CVovidString CSAXEventBridge::getPublicId() const {
    CXmlSystemId in = GetExternalGeneralEntityXmlSystemId();
    CVovidString id;
    if (in.isNull() || !in->GetResolvedPublicId(id)) return CVovidString();
    return id;
}

// ---------------------------------------------------------------- the parse

bool CSAXEventBridge::StartParse(CXmlSystemId& id, DocumentEvents*, CXmlEntityNamespace* entities,
                                 EnumXmlValidation validation, EnumXmlEntRefExpansion expansion,
                                 bool) {
    Options options;
    options.validate = static_cast<int>(validation) != 0;
    options.external = static_cast<int>(expansion) & 3;
    options.namespaces = !IsDisableNamespace();
    options.entityNamespace = entities;
    SetParseOptions(options);
    m_pending = false;
    m_mem->SetupAllocForWork();
    CQnDOMException error;
    try {
        error = ParseDocument(id);
    } catch (...) {
        m_mem->ClearAllocForWork();
        m_open.clear();
        m_declared.clear();
        throw;
    }
    m_mem->ClearAllocForWork();
    m_open.clear();
    m_declared.clear();
    // The error the parse recorded reaches the error handler once, at the end, also when a
    // handler's failure is pending (a content handler that throws from endDocument after a
    // syntax error); the pending failure then decides what is thrown. The stop a pending
    // failure records itself (0x1101) is not reported: the failure takes its place.
    if (error.IsError() && !(m_pending && error.WCode() == 0x1101)) {
        if (reportError(error)) std::rethrow_exception(m_pendingThrown);
        throw error;
    }
    if (m_pending) std::rethrow_exception(m_pendingThrown);
    return true;
}

bool CSAXEventBridge::reportError(const CQnDOMException& e) {
    if (!m_errorHandler) return false;
    SAXParseException report(e.Description(), e, e.getPublicId(), e.getSystemId(),
                             e.getLineNumber(), e.getColumnNumber());
    guarded([&] {
        if (e.WCode() == 0x1000 || e.isFatalError())
            m_errorHandler->fatalError(report);
        else if (e.isWarning())
            m_errorHandler->ignorableWarning(report);
        else
            m_errorHandler->error(report);
    });
    return m_pending;
}

// The base collects character data until markup and then checks it as one run; the
// pieces are told apart here, so that a character reference or a predefined entity comes
// as a call of its own. Text the base added without a parser event (a short entity's
// replacement text) is one piece.
void CSAXEventBridge::OnFindText(const char16_t* chars, int length) {
    if (m_text.empty()) m_pieceEnds.clear();
    CWynXmlParseEventHandler::OnFindText(chars, length);
    if (m_text.size() > (m_pieceEnds.empty() ? 0 : m_pieceEnds.back()))
        m_pieceEnds.push_back(m_text.size());
}

void CSAXEventBridge::flushText() {
    if (m_textBefore.empty() || stopped()) return;
    const U16& t = m_textBefore;
    const bool ignorable = m_textBeforeIgnorable;
    if (m_pieceEnds.empty() || m_pieceEnds.back() != t.size()) m_pieceEnds.assign(1, t.size());
    size_t start = 0;
    for (const size_t end : m_pieceEnds) {
        if (stopped()) break;
        const auto n = static_cast<std::int32_t>(end - start);
        guarded([&] {
            if (ignorable)
                m_content->ignorableWhitespace(t.data() + start, 0, n);
            else
                m_content->characters(t.data() + start, 0, n);
        });
        start = end;
    }
    m_pieceEnds.clear();
    m_textBefore.clear();
}

// ---------------------------------------------------------------- events

void CSAXEventBridge::OnStartDocument() {
    CWynXmlParseEventHandler::OnStartDocument();
    // Each call is guarded on its own: a failing setDocumentLocator still
    // lets startDocument come.
    guarded([&] { m_content->setDocumentLocator(this); });
    guarded([&] { m_content->startDocument(); });
}

void CSAXEventBridge::OnEndDocument(int success) {
    CWynXmlParseEventHandler::OnEndDocument(success);
    // A handler failure also ends the document: endDocument comes whatever the outcome.
    guarded([&] { m_content->endDocument(); });
}

void CSAXEventBridge::OnStartElement(const char16_t* name, int length) {
    CWynXmlParseEventHandler::OnStartElement(name, length);
    flushText();
    m_attributes.clear();
    m_listIndex.clear();
    m_declaredAtStart = m_declared.size();
}

void CSAXEventBridge::OnEndAttribute() {
    CWynXmlParseEventHandler::OnEndAttribute();
    if (stopped()) return;
    const CVovidString& type = m_typeNames[m_attrType >= 0 && m_attrType < 10 ? m_attrType : 1];
    const CVovidString qName = intern(m_attrQName);
    if (m_attrType == 4 || m_attrType == 6 || m_attrType == 8) rebuildList(m_attrValue);
    const CVovidString v = value(m_attrValue);
    const int next = m_attributes.getLength();
    if (m_namespacesDisabled) {
        m_attributes.add(CVovidString(), CVovidString(), qName, type, v);
        m_listIndex.push_back(next);
    } else if (m_attrIsNsDecl) {
        const CVovidString prefix = m_attrQName.size() == 5 ? CVovidString() : qName;
        m_declared.push_back(prefix);
        guarded([&] { m_content->startPrefixMapping(prefix, v); });
        if (m_prefixes) {
            m_attributes.add(CVovidString(), CVovidString(), qName, type, v);
            m_listIndex.push_back(next);
        } else {
            m_listIndex.push_back(-1);
        }
    } else {
        m_attributes.add(CVovidString(), qName, m_prefixes ? qName : CVovidString(), type, v);
        m_listIndex.push_back(next);
    }
}

void CSAXEventBridge::OnCloseSTag(const char16_t* name, int length, bool empty) {
    CWynXmlParseEventHandler::OnCloseSTag(name, length, empty);
    if (stopped()) return;
    OpenElement e;
    e.declarations = m_declared.size() - m_declaredAtStart;
    if (m_namespacesDisabled) {
        e.qName = intern(m_elementName);
    } else {
        for (size_t j = 0; j < m_prefixedAttrIndexes.size(); ++j) {
            const size_t at = static_cast<size_t>(m_prefixedAttrIndexes[j]);
            if (at < m_listIndex.size() && m_listIndex[at] >= 0)
                m_attributes.setURI(m_listIndex[at], intern(m_prefixedAttrNamespaces[j]));
        }
        e.uri = intern(m_elementNamespace);
        const ElementNames& names = elementNames(m_elementName);
        e.localName = names.localName;
        if (m_prefixes) e.qName = names.qName;
    }
    m_open.push_back(e);
    const OpenElement& top = m_open.back();
    guarded([&] { m_content->startElement(top.uri, top.localName, top.qName, m_attributes); });
    if (!m_attributes.isEmpty()) m_attributes.clear();
}

// The callbacks first, then the base's end of the element (its content-model check), so
// that an element whose content fails the check is still ended for the handler.
void CSAXEventBridge::OnEndElement(const char16_t* name, int length) {
    // The text before the end tag is the element's last content: it is taken (and checked)
    // first, as the base would take it.
    if (!stopped()) moveText();
    flushText();
    if (!stopped() && !m_open.empty()) {
        OpenElement e = m_open.back();
        m_open.pop_back();
        guarded([&] { m_content->endElement(e.uri, e.localName, e.qName); });
        for (size_t i = 0; i < e.declarations && !m_declared.empty(); ++i) {
            const CVovidString prefix = m_declared.back();
            m_declared.pop_back();
            guarded([&] { m_content->endPrefixMapping(prefix); });
        }
    }
    CWynXmlParseEventHandler::OnEndElement(name, length);
}

void CSAXEventBridge::OnFindCDataSection(CVovidString& section) {
    CWynXmlParseEventHandler::OnFindCDataSection(section);
    flushText();
    if (stopped()) return;
    guarded([&] {
        m_content->characters(section.getBuffer(), 0, static_cast<std::int32_t>(section.length()));
    });
}

void CSAXEventBridge::OnFindComment(CVovidString& comment) {
    CWynXmlParseEventHandler::OnFindComment(comment);
    if (!m_inDoctype) flushText();
}

void CSAXEventBridge::OnFindProcessingInstructionContent(CVovidString& content) {
    CWynXmlParseEventHandler::OnFindProcessingInstructionContent(content);
    if (!m_inDoctype) flushText();
    if (stopped()) return;
    const CVovidString target = intern(m_piTarget);
    guarded([&] { m_content->processingInstruction(target, content); });
}

void CSAXEventBridge::OnStartEntityExpansion(const U16& name, bool skipped) {
    flushText();
    if (skipped && !stopped()) {
        const CVovidString n = intern(name);
        guarded([&] { m_content->skippedEntity(n); });
    }
}

void CSAXEventBridge::OnEndEntityExpansion(const U16&, bool) {
    flushText();
}

// A parameter entity that is not read: an undeclared one, or an external one while the
// external parameter entities are left out.
void CSAXEventBridge::OnFindParamEntityReference(CVovidString& name, CVovidString& replacement) {
    CWynXmlParseEventHandler::OnFindParamEntityReference(name, replacement);
    if (stopped() || !m_dtdTree) return;
    CDtdNode decl = m_dtdTree->getDeclParameterEntity(U16(name.getBuffer(), name.length()));
    if (decl && !(decl->isExternal() && (m_opt.external & 2) == 0)) return;
    const CVovidString skipped = text(u"%" + U16(name.getBuffer(), name.length()));
    guarded([&] { m_content->skippedEntity(skipped); });
}

// The notations and unparsed entities of both subsets, in the order they were declared,
// once the DOCTYPE is complete.
void CSAXEventBridge::OnEndDOCTYPE() {
    CWynXmlParseEventHandler::OnEndDOCTYPE();
    if (stopped()) return;
    if (m_hasExternalSubset && (m_opt.external & 2) == 0)
        guarded([&] { m_content->skippedEntity(CVovidString(kSkippedDtd.head)); });
    if (!m_dtdTree) return;
    CDtdDeclIterator it(m_dtdTree);
    for (CDtdNode n = it.next(); n; n = it.next()) {
        const CWynDtdNode* d = n.get();
        if (d->getNodeType() == DTD_DECL_NOTATION) {
            guarded([&] {
                m_dtd->notationDecl(text(d->name()), text(d->publicId()), text(d->systemId()));
            });
        } else if (d->getNodeType() == DTD_DECL_GENERAL_ENTITY && !d->notation().empty()) {
            guarded([&] {
                m_dtd->unparsedEntityDecl(text(d->name()), text(d->publicId()), text(d->systemId()),
                                          text(d->notation()));
            });
        }
    }
}

}  // namespace RAVAZ
