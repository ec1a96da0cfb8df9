// The DTD events of the DTD parse-event handler: they turn the parser's DTD events into
// the nodes of a DTD tree (see xmltree/dtdtree.h).
//
// Every declaration is built below a declaration node and appended, when its end event
// comes, to the current container (a subset, the subset below a parameter-entity
// reference, or a conditional section), where the tree checks and registers it. A
// parameter-entity reference between declarations becomes a reference node whose
// replacement text is read into a subset below it; a reference inside a declaration is
// expanded in place. General-entity references in attribute defaults are expanded; in
// entity values they stay as written.
#include <algorithm>

#include "dtdfill.h"
#include "exttext.h"
#include "markscan/chartype.h"
#include "markscan/parser.h"
#include "u16text.h"
#include "xmltree/dommanager.h"
#include "xmltree/dtdhandler.h"
#include "xmltree/entityns.h"
#include "xmltree/sysid.h"

namespace RAVAZ {

namespace {

using U16 = std::u16string;
using u16text::str;
using u16text::make;
using H = CXmlDocParseEventHandler;

CVovidString make(IMemString* pool, const U16& s) {
    if (s.empty()) return CVovidString(pool, char16_t(0));
    return CVovidString(pool, s.data(), s.size());
}

bool isWs(char16_t c) {
    return c == 0x20 || c == 0x09 || c == 0x0A || c == 0x0D;
}

enum : unsigned short {
    kErrNotNested = 0x1204,
    kErrGroupNesting = 0x120C,
    kErrUndeclaredPE = 0x121F,
    kErrConstruct = 0x1300,
    kErrPERefInDecl = 0x1301,
    kErrUndeclaredEntity = 0x1307,
    kErrUnparsedReference = 0x1308,
    kErrRecursiveEntity = 0x1309,
    kErrDoctype = 0x1315,
    kErrContent = 0x131E,
    kErrExternalInDefault = 0x1330,
    kErrLessThanInValue = 0x1404,
};

// Declaration modes.
enum {
    kIdle = 1,
    kTextDecl = 2,
    kElement = 3,
    kAttlist = 4,
    kAttribute = 5,
    kParameter = 6,
    kGeneral = 7,
    kNotation = 8,
    kConditional = 9
};

// Whether n is the declaration that the literals of an external identifier belong to in
// this mode: a parameter entity's, a general entity's or a notation's.
bool takesExternalId(int mode, const CWynDtdNode* n) {
    if (!n) return false;
    switch (mode) {
        case kParameter:
            return n->getNodeType() == DTD_DECL_PARAMETER_ENTITY;
        case kGeneral:
            return n->getNodeType() == DTD_DECL_GENERAL_ENTITY;
        case kNotation:
            return n->getNodeType() == DTD_DECL_NOTATION;
    }
    return false;
}

// Drains a stack without touching what its pointers designate.
void drain(std::unique_ptr<CWynDtdPointerContainer>& stack) {
    if (stack)
        while (stack->pop()) {
        }
}

// The nearest parameter-entity reference above n (n itself included).
CWynDtdNode* enclosingReference(CWynDtdNode* n) {
    while (n && n->getNodeType() != DTD_PARAMETER_ENTITY) n = n->parent();
    return n;
}

}  // namespace

// ---------------------------------------------------------------- the fill's own state

void CWynDtdParseEventHandler::beginFill(const CDtdTree& tree, bool validate, bool readExternal,
                                         CXmlFileSystem* fs) {
    endFill();
    m_fillTree = tree;
    m_fillValidate = validate;
    m_fillReadExternal = readExternal;
    m_fileSystem = fs;
    tree->setModeNotValid(!validate);
}

void CWynDtdParseEventHandler::endFill() {
    // A parse that stopped inside a reference leaves no reference open on the tree.
    if (m_fillTree && m_fillTree->getParameterEntityNow() && m_refsOpened)
        m_fillTree->setParameterEntityNow(nullptr);
    // The references still open give back the count their push took.
    if (m_references)
        while (auto* n = static_cast<CWynDtdNode*>(m_references->pop())) n->release();
    drain(m_condSections);
    drain(m_groupNest);
    m_fillError = CQnDOMException();
    m_frames.clear();
    m_decl.reset();
    m_node = nullptr;
    m_attribute = nullptr;
    m_paramEntityRef.reset();
    m_pendingRef.reset();
    m_delayedRef.reset();
    m_groupAtReference = nullptr;
    m_declAtReference = 0;
    m_nextSubset.reset();
    m_dtdFilled = false;
    m_declMode = kIdle;
    m_inDefault = false;
    m_inMarkup = false;
    m_refsOpened = false;
    m_refLine = m_refColumn = 0;
    m_fillTree.reset();
}

void CWynDtdParseEventHandler::fillFailed(const CQnDOMException& e) {
    SetParserError(e);
}

void CWynDtdParseEventHandler::fail(unsigned short code) {
    fail(CQnDOMException(code));
}

void CWynDtdParseEventHandler::fail(const CQnDOMException& e) {
    if (!m_fillError.IsError()) {
        m_fillError = e;
        if (!m_frames.empty() && m_fillError.GetLine() <= 0) {
            const FillFrame& f = m_frames.back();
            // Inside a replacement text the error stands where the outermost reference
            // was written.
            int line = m_refLine ? m_refLine : f.parser->getLine();
            int column = m_refLine ? m_refColumn : f.parser->getColumn();
            m_fillError.SetLine(line);
            m_fillError.SetColumn(column);
            m_fillError.setLineNumber(line);
            m_fillError.setColumnNumber(column);
            CVovidString uri = make(f.uri);
            m_fillError.SetURI(uri);
            m_fillError.setSystemId(uri);
        }
        fillFailed(m_fillError);
    }
    stopAll();
}

void CWynDtdParseEventHandler::stopAll() {
    for (FillFrame& f : m_frames) f.parser->StopParse();
}

void CWynDtdParseEventHandler::run(CAdminObject<CWynXmlStreamReader>& reader, int entityType,
                                   const U16& uri) {
    if (stopped()) return;
    CXmlDocParseEventHandler self(this);
    CAdminObject<CWynDocParserBaseImpl> parser(new CWynDocParserBaseImpl(reader, self, entityType));
    m_frames.push_back(
        {parser.get(), uri, dynamic_cast<CWynXmlStringReader*>(reader.get()) != nullptr});
    try {
        parser->Parse();
    } catch (const CQnDOMException& e) {
        fail(e);
    } catch (const std::bad_alloc&) {
        fail(0x1102);
    }
    m_frames.pop_back();
}

bool CWynDtdParseEventHandler::referenceBase(const CWynDtdNode* reference, U16& base) const {
    CDtdNode decl = m_fillTree->getDeclParameterEntity(reference->name());
    if (!decl) return false;
    if (!decl->isExternal()) {
        base = decl->base();
        return true;
    }
    if (!m_fillReadExternal) return false;
    base = resolve(decl->base(), decl->systemId());
    return true;
}

// The URI of the entity being read: the innermost open parameter entity with text of its
// own, else the entity the parser reads.
U16 CWynDtdParseEventHandler::currentBase() const {
    if (m_references) {
        SDTD_POINTER_CONTAINER_POINT point;
        for (bool more = m_references->getLast(point); more; more = m_references->getPrev(point)) {
            auto* n = static_cast<CWynDtdNode*>(m_references->getData(point));
            U16 base;
            if (n->getNodeType() == DTD_PARAMETER_ENTITY && referenceBase(n, base)) return base;
        }
    }
    if (!m_frames.empty()) return m_frames.back().uri;
    if (m_baseHook) return m_baseHook();
    return m_dtdSystemId.isNull() ? U16() : str(m_dtdSystemId->GetAbsoluteSystemId());
}

U16 CWynDtdParseEventHandler::resolve(const U16& base, const U16& systemId) const {
    CVovidString ref = make(systemId);
    if (base.empty()) return str(ResolveSystemIdPath(ref));
    return str(ResolveUriReference(make(base), ref));
}

// Inside the internal subset's own text (not a parameter entity's replacement text).
bool CWynDtdParseEventHandler::inInternalSubsetProper() const {
    CWynDtdNode* c = container();
    if (!c) return false;
    if (m_references) {
        SDTD_POINTER_CONTAINER_POINT point;
        for (bool more = m_references->getLast(point); more; more = m_references->getPrev(point))
            if (static_cast<CWynDtdNode*>(m_references->getData(point))->getNodeType() ==
                DTD_PARAMETER_ENTITY)
                return false;
    }
    CDtdNode s = c->getSubsetNode();
    return s && s->code() == DTD_SUBSET_INTERNAL;
}

void CWynDtdParseEventHandler::startDecl(int mode) {
    m_pendingRef.reset();
    m_delayedRef.reset();
    if (m_decl || !m_container) return fail(kErrConstruct);
    m_declMode = mode;
    m_externalIdKind = 0;
    ++m_declSerial;
}

// The number of the markup declaration being read; 0 between declarations.
long CWynDtdParseEventHandler::openDecl() const {
    return m_declMode >= kElement && m_declMode <= kNotation ? m_declSerial : 0;
}

bool CWynDtdParseEventHandler::nameFits(int mode) {
    if (m_decl || m_declMode != mode) {
        fail(kErrConstruct);
        return false;
    }
    return true;
}

void CWynDtdParseEventHandler::append(const CDtdNode& n) {
    if (!m_node || !m_node->appendChildNode(n)) fail(kErrConstruct);
}

// A node made while the text of a parameter-entity reference inside a declaration is read
// has its name from that reference: the two names are linked (the outermost reference
// open in the declaration is the one written in it). The attribute-list declaration is
// the exception: its name stays its own.
//
// The parser meets the end of a reference's text while it reads the name that ends it:
// that name's node comes after the end and takes its name from the reference as well.
CDtdNode CWynDtdParseEventHandler::fromText(CDtdNode n) {
    if (!n) return n;
    if (m_paramEntityRef)
        n->linkPEName(m_paramEntityRef);
    else if (m_delayedRef)
        n->linkPEName(m_delayedRef);
    m_delayedRef.reset();
    if (n->isDeclNode()) takePendingReference(n);
    return n;
}

// A declaration whose name came after the end of a reference written in it lists that
// reference.
void CWynDtdParseEventHandler::takePendingReference(const CDtdNode& decl) {
    if (m_pendingRef && !m_pendingRef->getNextPENode()) decl->appendPENode(m_pendingRef);
    m_pendingRef.reset();
}

// Places a finished declaration-level node in the current container, where the tree checks
// and registers it; a refused declaration ends the parse with its code.
bool CWynDtdParseEventHandler::appendToContainer(const CDtdNode& n) {
    CWynDtdNode* c = container();
    if (!c || !c->appendChildNode(n)) {
        fail(kErrConstruct);
        return false;
    }
    const CQnDOMException first = m_fillTree->getException();
    const CQnDOMException* held = m_fillTree->getLastException();
    const CQnDOMException last = held ? *held : CQnDOMException();
    if (!m_fillTree->checkDecl(n)) return true;
    if (m_fillTree->isModeForceNode()) {
        // Text parsed for an edit keeps what the checks refuse (a new declaration of a name
        // the tree declares already): the edit that places it checks it against the tree.
        m_fillTree->clearException();
        if (first.IsError()) m_fillTree->setException(first);
        if (last.IsError()) m_fillTree->setException(last);
        return true;
    }
    fail(m_fillTree->getException());
    return false;
}

bool CWynDtdParseEventHandler::appendHandlerDecl() {
    m_declMode = kIdle;
    if (!m_decl || !m_container || !m_fillTree) {
        fail(kErrConstruct);
        return false;
    }
    if (!appendToContainer(m_decl)) return false;
    m_decl.reset();
    return true;
}

// After a reference to an external parameter entity that was not read, entity and
// attribute-list declarations are not processed (XML 1.0 section 5.1): the unread entity
// may have declared the same names first, and its declarations would be in force. Unless
// the document is standalone, each such declaration stays in the tree as a text node
// holding its DTD text, which the writer writes back as it stands; element and notation
// declarations are processed as usual.
bool CWynDtdParseEventHandler::keptAsText(const CDtdNode& decl) const {
    if (!decl || !m_fillTree->isNotExtendParameterEntity()) return false;
    if (m_standAloneYes || m_fillTree->isModeStandAloneYes()) return false;
    short kind = decl->getNodeType();
    return kind == DTD_DECL_ATTLIST || kind == DTD_DECL_GENERAL_ENTITY ||
           kind == DTD_DECL_PARAMETER_ENTITY;
}

// The end of a markup declaration: the open groups are closed and the declaration goes to
// its container.
void CWynDtdParseEventHandler::endDecl() {
    if (stopped()) return;
    m_node = nullptr;
    m_attribute = nullptr;
    m_pendingRef.reset();
    m_delayedRef.reset();
    drain(m_groupNest);
    if (keptAsText(m_decl)) {
        CWynDtdFormatter formatter;
        m_decl = m_fillTree->createNode(DTD_TEXT, formatter.WriteDtdDeclaration(m_decl));
    }
    appendHandlerDecl();
}

void CWynDtdParseEventHandler::defaultText(const U16& text, bool normalise) {
    if (!m_attribute || m_declMode != kAttribute) return fail(kErrConstruct);
    CDtdNode def = m_attribute->getAttributeDefault();
    if (!def) {
        def = fromText(m_fillTree->createNode(DTD_ATTRIBUTE_DEFAULT, {}, 4));
        m_attribute->appendChildNode(def);
    }
    // White space written as such is a space once the value is normalised; character
    // references keep the character they stand for, in a piece of their own.
    U16 v;
    for (char16_t c : text) v += normalise && isWs(c) ? u' ' : c;
    if (v.empty()) return;
    auto* d = static_cast<CWynDtdNodeAttributeDefault*>(def.get());
    fromText(CDtdNode(d->appendText(v, !normalise).get()));
}

// ---------------------------------------------------------------- DOCTYPE and subsets

void CWynDtdParseEventHandler::fillStartDOCTYPE() {
    if (!m_fillTree) return;
    if (!m_fillTree->hasChildNodes())
        m_fillTree->appendChildNode(m_fillTree->createTreeSubset(DTD_SUBSET_LEADING));
    CDtdNode internal = m_fillTree->createTreeSubset(DTD_SUBSET_INTERNAL);
    internal->setSystemId(currentBase());
    m_fillTree->appendChildNode(internal);
    m_container = internal;
    takePendingEncoding();
    m_declMode = kIdle;
}

void CWynDtdParseEventHandler::fillRootElementDecl(CVovidString& name) {
    if (m_container) m_container->setName(str(name));
}

void CWynDtdParseEventHandler::fillExternalDTD(CVovidString& systemLiteral,
                                               CVovidString& publicLiteral) {
    m_doctypeSystem = str(systemLiteral);
    m_doctypePublic = str(publicLiteral);
}

void CWynDtdParseEventHandler::fillEndDOCTYPE() {
    if (!m_fillTree || stopped()) return;
    if (!m_container || m_container->getNodeType() != DTD_SUBSET ||
        m_container->code() != DTD_SUBSET_INTERNAL)
        return fail(kErrDoctype);
    m_container.reset();
}

void CWynDtdParseEventHandler::fillStartDTD() {
    m_dtdFilled = !m_nextSubset.isNull();
    if (m_nextSubset) {
        m_container = m_nextSubset;
        m_nextSubset.reset();
    }
    takePendingEncoding();
    m_declMode = kIdle;
}

void CWynDtdParseEventHandler::takePendingEncoding() {
    CWynDtdNode* c = container();
    if (!m_encodingPending || !c || c->getNodeType() != DTD_SUBSET) return;
    auto* subset = static_cast<CWynDtdTreeSubset*>(c);
    subset->setEncodingType(m_encoding);
    subset->setContentType(make(m_contentType));
}

bool CWynDtdParseEventHandler::readingText() const {
    return m_frames.empty() ? m_threadInfo.m_reader.get() != nullptr : m_frames.back().text;
}

// Text handed in as a string was never encoded: its subset keeps the encoding it has (a
// new one UTF-8), so that a DTD given as text is saved as a file would be.
void CWynDtdParseEventHandler::OnDetectEncoding(CXmlEncoding::EnumXmlEncodingType t) {
    if (readingText()) return;
    if (CWynDtdNode* c = container(); c && c->getNodeType() == DTD_SUBSET)
        return static_cast<CWynDtdTreeSubset*>(c)->setEncodingType(t);
    if (!m_encodingPending) m_contentType.clear();
    m_encodingPending = true;
    m_encoding = t;
}

void CWynDtdParseEventHandler::OnDetectContentType(CVovidString& v) {
    if (readingText()) return;
    if (CWynDtdNode* c = container(); c && c->getNodeType() == DTD_SUBSET)
        return static_cast<CWynDtdTreeSubset*>(c)->setContentType(v);
    if (!m_encodingPending) m_encoding = 0;
    m_contentType = str(v);
}

void CWynDtdParseEventHandler::fillEndDTD() {
    if (!m_dtdFilled) return;
    m_dtdFilled = false;
    if (stopped()) return;
    if (!m_container || m_container->getNodeType() != DTD_SUBSET) return fail(kErrNotNested);
    m_container.reset();
}

void CWynDtdParseEventHandler::OnStartTextDeclaration() {
    if (!m_fillTree) return;
    CWynDtdNode* c = container();
    if (c && c->hasChildNodes()) return fail(0x132A);
    m_declMode = kTextDecl;
}

void CWynDtdParseEventHandler::OnEndTextDeclaration() {
    if (m_fillTree) m_declMode = kIdle;
}

void CWynDtdParseEventHandler::OnFindVersion(CVovidString& v) {
    if (!m_fillTree || m_declMode != kTextDecl) return;
    // A validating read holds the DTD to the versions the parser knows.
    if (m_fillValidate && !isSupportedXMLVersion(v)) return fail(0x1131);
    if (CWynDtdNode* c = container(); c && c->getNodeType() == DTD_SUBSET) c->setValue(str(v));
}

void CWynDtdParseEventHandler::OnFindEncoding(CVovidString& e) {
    if (!m_fillTree || m_declMode != kTextDecl) return;
    if (CWynDtdNode* c = container(); c && c->getNodeType() == DTD_SUBSET) c->setNotation(str(e));
}

// The document's standalone declaration comes before its DOCTYPE: the tree made there takes
// it (InitTree).
void CWynDtdParseEventHandler::OnFindStandalone(CVovidString& v) {
    bool yes = str(v) == u"yes";
    m_standAloneYes = yes;
    if (m_fillTree) m_fillTree->setModeStandAloneYes(yes);
}

// ---------------------------------------------------------------- element declarations

void CWynDtdParseEventHandler::OnStartElementDeclaration() {
    if (m_fillTree) startDecl(kElement);
}

void CWynDtdParseEventHandler::OnFindElementName(CVovidString& name) {
    if (!m_fillTree || !nameFits(kElement)) return;
    m_decl = fromText(m_fillTree->createNode(DTD_DECL_ELEMENT, str(name)));
    m_node = m_decl.get();
}

void CWynDtdParseEventHandler::OnFindElementContentName(H::EnumDtdElementContent k) {
    if (!m_fillTree) return;
    if (!m_node || m_node != m_decl.get() || m_declMode != kElement) return fail(kErrContent);
    append(fromText(m_fillTree->createNode(DTD_CONTENT, {}, k)));
}

void CWynDtdParseEventHandler::OnStartGroup() {
    if (!m_fillTree) return;
    if (!m_node) return fail(kErrConstruct);
    CDtdNode group = fromText(m_fillTree->createNode(DTD_ORDER, {}, H::DTD_SEQUENCE));
    if (!m_node->appendChildNode(group)) return fail(kErrConstruct);
    m_node = group.get();
    PushGroupNest(group);
}

void CWynDtdParseEventHandler::OnEndGroup() {
    if (!m_fillTree) return;
    if (!m_node || !m_node->parent()) return fail(kErrConstruct);
    m_node = m_node->parent();
    if (m_groupNest) m_groupNest->pop();
}

void CWynDtdParseEventHandler::OnFindElementContentChild(CVovidString& name) {
    if (m_fillTree) append(fromText(m_fillTree->createNode(DTD_ELEMENT, str(name))));
}

void CWynDtdParseEventHandler::OnFindElementContentChild(H::EnumDtdElementChild k) {
    if (!m_fillTree) return;
    if (k != H::DTD_PCDATA) return fail(kErrContent);
    append(fromText(m_fillTree->createNode(DTD_PCDATA, u"#PCDATA")));
}

void CWynDtdParseEventHandler::OnFindOrder(H::EnumDtdOrder k) {
    if (!m_fillTree) return;
    if (!m_node || m_node->getNodeType() != DTD_ORDER) return fail(kErrConstruct);
    if (k == H::DTD_CHOICE) {
        if (m_node->code() == H::DTD_SEQUENCE && m_node->getChildCount() >= 2)
            return fail(kErrConstruct);
        static_cast<CWynDtdNodeOrder*>(m_node)->setOrder(H::DTD_CHOICE);
    } else if (k == H::DTD_SEQUENCE) {
        if (m_node->code() == H::DTD_CHOICE) return fail(kErrConstruct);
    } else {
        fail(kErrConstruct);
    }
}

void CWynDtdParseEventHandler::OnFindOccurs(H::EnumDtdOccurs k) {
    if (!m_fillTree) return;
    if (!m_node || !m_node->hasChildNodes()) return fail(kErrConstruct);
    CDtdNode last = m_node->getLastChildNode();
    if (!last->insertAsParent(fromText(m_fillTree->createNode(DTD_OCCURS, {}, k))))
        fail(kErrConstruct);
}

void CWynDtdParseEventHandler::OnEndElementDeclaration() {
    if (m_fillTree) endDecl();
}

// ---------------------------------------------------------------- attribute lists

void CWynDtdParseEventHandler::OnStartAttlistDeclaration() {
    if (m_fillTree) startDecl(kAttlist);
}

void CWynDtdParseEventHandler::OnFindAttlistDeclarationElementName(CVovidString& name) {
    if (!m_fillTree || !nameFits(kAttlist)) return;
    m_decl = m_fillTree->createNode(DTD_DECL_ATTLIST, str(name));
    m_node = m_decl.get();
    m_delayedRef.reset();
    takePendingReference(m_decl);
}

void CWynDtdParseEventHandler::OnStartAttributeDeclaration() {
    if (!m_fillTree) return;
    if (!m_decl || m_declMode != kAttlist) return fail(kErrConstruct);
    m_declMode = kAttribute;
}

void CWynDtdParseEventHandler::OnFindAttributeName(CVovidString& name) {
    if (!m_fillTree) return;
    if (!m_decl || m_declMode != kAttribute) return fail(kErrConstruct);
    CDtdNode a = fromText(m_fillTree->createNode(DTD_ATTRIBUTE, str(name)));
    if (!m_decl->appendChildNode(a)) return fail(kErrConstruct);
    m_node = a.get();
    m_attribute = a.get();
}

void CWynDtdParseEventHandler::OnFindAttributeType(H::EnumDtdAttributeType k) {
    if (!m_fillTree) return;
    if (!m_attribute || m_declMode != kAttribute) return fail(kErrConstruct);
    m_attribute->appendChildNode(fromText(m_fillTree->createNode(DTD_ATTRIBUTE_TYPE, {}, k)));
}

void CWynDtdParseEventHandler::OnFindAttributeType(CVovidString& value) {
    if (!m_fillTree) return;
    if (!m_node || m_declMode != kAttribute) return fail(kErrConstruct);
    append(fromText(m_fillTree->createNode(DTD_ATTRIBUTE_TYPE, str(value), 0)));
}

void CWynDtdParseEventHandler::OnFindNOTATIONDeclaredName(CVovidString& name) {
    if (!m_fillTree) return;
    if (!m_node || m_declMode != kAttribute) return fail(kErrConstruct);
    append(fromText(m_fillTree->createNode(DTD_ATTRIBUTE_TYPE, str(name), H::DTD_NOTATION)));
}

void CWynDtdParseEventHandler::OnFindAttributeDefaultValue(H::EnumDtdAttributeDefault k) {
    if (!m_fillTree) return;
    if (!m_attribute || m_declMode != kAttribute) return fail(kErrConstruct);
    m_attribute->appendChildNode(fromText(m_fillTree->createNode(DTD_ATTRIBUTE_DEFAULT, {}, k)));
}

void CWynDtdParseEventHandler::OnStartAttributeDefaultValue() {
    if (m_fillTree) m_inDefault = true;
}

void CWynDtdParseEventHandler::OnEndAttributeDefaultValue() {
    if (m_fillTree) m_inDefault = false;
}

void CWynDtdParseEventHandler::OnFindAttributeDefaultValue(CVovidString& text) {
    if (m_fillTree) defaultText(str(text), true);
}

void CWynDtdParseEventHandler::OnFindAttributeDefaultValueFixed(CVovidString& text) {
    if (m_fillTree) defaultText(str(text), true);
}

void CWynDtdParseEventHandler::OnFindCharacterReference(const char16_t* chars) {
    if (!m_fillTree) return;
    if (!m_inDefault) return fail(kErrConstruct);
    defaultText(U16(chars, chars[1] ? 2 : 1), false);
}

void CWynDtdParseEventHandler::OnEndAttributeDeclaration() {
    if (!m_fillTree) return;
    m_inDefault = false;
    if (stopped()) return;
    if (!m_attribute || m_declMode != kAttribute) return fail(kErrConstruct);
    if (!m_attribute->getAttributeDefault())
        m_attribute->appendChildNode(m_fillTree->createNode(DTD_ATTRIBUTE_DEFAULT, {}, 4));
    m_attribute = nullptr;
    m_node = m_decl.get();
    m_declMode = kAttlist;
}

void CWynDtdParseEventHandler::OnEndAttlistDeclaration() {
    if (m_fillTree) endDecl();
}

// ---------------------------------------------------------------- entities and notations

void CWynDtdParseEventHandler::OnStartParamEntityDeclaration() {
    if (m_fillTree) startDecl(kParameter);
}

void CWynDtdParseEventHandler::OnStartGeneralEntityDeclaration() {
    if (m_fillTree) startDecl(kGeneral);
}

void CWynDtdParseEventHandler::OnFindParamEntityDeclarationName(CVovidString& name) {
    if (!m_fillTree || !nameFits(kParameter)) return;
    m_decl = fromText(m_fillTree->createNode(DTD_DECL_PARAMETER_ENTITY, str(name)));
    m_decl->setBase(currentBase());
    m_node = m_decl.get();
}

void CWynDtdParseEventHandler::OnFindGeneralEntityDeclarationName(CVovidString& name) {
    if (!m_fillTree || !nameFits(kGeneral)) return;
    m_decl = fromText(m_fillTree->createNode(DTD_DECL_GENERAL_ENTITY, str(name)));
    m_decl->setBase(currentBase());
    m_node = m_decl.get();
}

void CWynDtdParseEventHandler::OnStartEntityLiteral() {}

void CWynDtdParseEventHandler::OnEndEntityLiteral() {}

void CWynDtdParseEventHandler::OnFindEntityLiteral(CVovidString& text) {
    if (!m_fillTree) return;
    // Only an entity declaration has a literal value.
    if (!m_decl || (m_declMode != kGeneral && m_declMode != kParameter))
        return fail(kErrConstruct);
    // A literal may come in pieces: each is appended in order.
    m_decl->setValue(m_decl->value() + str(text));
}

void CWynDtdParseEventHandler::OnStartNotationDeclaration() {
    if (m_fillTree) startDecl(kNotation);
}

void CWynDtdParseEventHandler::OnFindNotationName(CVovidString& name) {
    if (!m_fillTree || !nameFits(kNotation)) return;
    m_decl = fromText(m_fillTree->createNode(DTD_DECL_NOTATION, str(name)));
    m_node = m_decl.get();
}

void CWynDtdParseEventHandler::OnFindExternalID(H::EnumDtdExternalID k) {
    if (!m_fillTree) return;
    m_delayedRef.reset();  // the keyword makes no node
    if (!m_decl) return fail(kErrConstruct);
    m_externalIdKind = k;
    if (m_declMode == kNotation)
        m_decl->setCode(m_decl->code() | (k == H::DTD_PUBLIC ? 2 : 1));
    else
        m_decl->setExternal(true);
}

void CWynDtdParseEventHandler::OnFindPublicLiteral(CVovidString& text) {
    if (!m_fillTree) return;
    // A public literal follows the PUBLIC keyword of an entity or notation declaration only.
    if (!m_decl || m_externalIdKind != H::DTD_PUBLIC || m_node != m_decl.get() ||
        !takesExternalId(m_declMode, m_node))
        return fail(kErrConstruct);
    m_decl->setPublicId(str(text));
    if (m_declMode == kNotation) m_decl->setCode(m_decl->code() | 2);
}

void CWynDtdParseEventHandler::OnFindSystemLiteral(CVovidString& text) {
    if (!m_fillTree) return;
    // A system literal follows the SYSTEM keyword, or PUBLIC and its public literal; after
    // NDATA (kind 3) there is none.
    if (!m_decl || (m_externalIdKind != H::DTD_SYSTEM && m_externalIdKind != H::DTD_PUBLIC) ||
        m_node != m_decl.get() || !takesExternalId(m_declMode, m_node))
        return fail(kErrConstruct);
    m_decl->setSystemId(str(text));
    if (m_declMode == kNotation)
        m_decl->setCode(m_decl->code() | 1);
    else
        m_decl->setExternal(true);
}

void CWynDtdParseEventHandler::OnFindNDATADeclaredName(CVovidString& name) {
    if (!m_fillTree) return;
    m_delayedRef.reset();
    if (!m_decl || m_declMode != kGeneral) return fail(kErrConstruct);
    m_decl->setNotation(str(name));
    if (m_externalIdKind == H::DTD_SYSTEM || m_externalIdKind == H::DTD_PUBLIC)
        m_externalIdKind = 3;
}

void CWynDtdParseEventHandler::OnEndParamEntityDeclaration() {
    if (m_fillTree) endDecl();
}

void CWynDtdParseEventHandler::OnEndGeneralEntityDeclaration() {
    if (m_fillTree) endDecl();
}

void CWynDtdParseEventHandler::OnEndNotationDeclaration() {
    if (m_fillTree) endDecl();
}

// ---------------------------------------------------------------- comments and PIs

void CWynDtdParseEventHandler::OnStartComment() {
    if (m_fillTree) m_inMarkup = true;
}

void CWynDtdParseEventHandler::OnEndComment() {
    if (m_fillTree) m_inMarkup = false;
}

void CWynDtdParseEventHandler::OnFindComment(CVovidString& text) {
    if (!m_fillTree) return;
    m_inMarkup = false;
    if (!m_container) return;  // outside the DOCTYPE
    if (m_decl) return fail(kErrConstruct);
    appendToContainer(m_fillTree->createNode(DTD_COMMENT, str(text)));
}

void CWynDtdParseEventHandler::OnFindProcessingInstructionTarget(CVovidString& target) {
    if (!m_fillTree) return;
    m_piTarget = str(target);
    m_inMarkup = true;
}

void CWynDtdParseEventHandler::OnFindProcessingInstructionContent(CVovidString& content) {
    if (!m_fillTree) return;
    m_inMarkup = false;
    if (!m_container) return;
    if (m_decl) return fail(kErrConstruct);
    CDtdNode pi = m_fillTree->createNode(DTD_PROCESSING_INSTRUCTION, m_piTarget);
    pi->setValue(str(content));
    appendToContainer(pi);
}

// ---------------------------------------------------------------- conditional sections
//
// The container a section is read in is saved on the section stack; the reference open
// when the section began is the nearest reference above the section in the tree (a
// reference between declarations is the container of what its text declares).

void CWynDtdParseEventHandler::OnStartConditionalSection() {
    if (!m_fillTree) return;
    if (m_decl) return fail(kErrConstruct);
    m_declMode = kConditional;
    m_sectionRef.reset();
}

void CWynDtdParseEventHandler::OnFindConditionalKeyword(H::EnumDtdConditionalKeyword k) {
    if (!m_fillTree) return;
    if (m_decl || m_declMode != kConditional) return fail(kErrConstruct);
    if (inInternalSubsetProper()) return fail(kErrDoctype);
    CDtdNode section = m_fillTree->createNode(DTD_CONDITIONAL_SECTION,
                                              k == H::DTD_INCLUDE ? u"INCLUDE" : u"IGNORE", k);
    // A keyword that came from a reference is written as that reference.
    if (CDtdNode ref = std::move(m_sectionRef)) {
        section->appendPENode(ref);
        section->linkPEName(ref);
        if (m_delayedRef == ref) m_delayedRef.reset();
    }
    if (!appendToContainer(section)) return;
    PushConditionalSection(m_container);
    m_container = section;
    m_declMode = kIdle;
}

void CWynDtdParseEventHandler::OnFindConditionalContentStart() {
    if (!m_fillTree || !m_fillValidate) return;
    CWynDtdNode* c = container();
    if (c && c->getNodeType() == DTD_CONDITIONAL_SECTION &&
        enclosingReference(c->parent()) != PeekReference().get())
        fail(0x1234);
}

void CWynDtdParseEventHandler::OnFindConditionalContent(CVovidString& text) {
    if (!m_fillTree) return;
    CWynDtdNode* c = container();
    if (!c || c->getNodeType() != DTD_CONDITIONAL_SECTION) return fail(kErrConstruct);
    c->appendChildNode(m_fillTree->createNode(DTD_TEXT, str(text)));
}

void CWynDtdParseEventHandler::OnEndConditionalSection() {
    if (!m_fillTree || stopped()) return;
    CWynDtdNode* c = container();
    if (!c || c->getNodeType() != DTD_CONDITIONAL_SECTION) return fail(kErrNotNested);
    if (m_fillValidate && enclosingReference(c->parent()) != PeekReference().get())
        return fail(0x1234);
    m_container = PopConditionalSection();
    m_declMode = kIdle;
}

// ---------------------------------------------------------------- references
//
// Every reference open is on the reference stack, which holds one count of each entry: a
// parameter-entity reference node (flag 0 between declarations, where its replacement
// text is read into a subset below it; 1 inside a declaration, where it is expanded in
// place) or the declaration of a general entity expanded in an attribute default.

// The position of the outermost reference open: errors met in its replacement text are
// reported there, as the parser counts the lines of that text by themselves.
void CWynDtdParseEventHandler::OnStartReferenceLiteral() {
    if (!m_fillTree || m_refLine) return;
    int line = m_frames.empty() ? getLineNumber() : m_frames.back().parser->getLine();
    int column = m_frames.empty() ? getColumnNumber() : m_frames.back().parser->getColumn();
    if (line <= 0) return;
    m_refLine = line;
    m_refColumn = column;
}

void CWynDtdParseEventHandler::OnFindParamEntityReference(CVovidString& name, CVovidString& value) {
    if (!m_fillTree) return;
    setSkippedEntity(false);
    if (!m_decl && m_declMode == kIdle)
        OnFindParameterEntityReferenceOut(name, value);
    else
        OnFindParameterEntityReferenceIn(name, value);
}

// Between declarations the reference becomes a node of the container, and the subset
// below it receives the declarations of its replacement text.
void CWynDtdParseEventHandler::OnFindParameterEntityReferenceOut(CVovidString& nameRef,
                                                                 CVovidString& value) {
    if (!m_fillTree) return;
    CDtdNode ref = m_fillTree->createNode(DTD_PARAMETER_ENTITY, str(nameRef), 0);
    CDtdNode decl;
    U16 text;
    if (!openReference(ref, false, decl, text)) return;
    if (!appendToContainer(ref)) return;
    CDtdNode subset = m_fillTree->createTreeSubset(DTD_SUBSET_ENTITY);
    U16 base;
    if (decl && decl->isExternal() && referenceBase(ref.get(), base)) subset->setSystemId(base);
    ref->appendChildNode(subset);
    m_container = subset;
    m_fillTree->setParameterEntityNow(ref.get());
    m_refsOpened = true;
    if (!text.empty()) value = make(getAllocInfo()->valueAlloc, text);
}

// Inside a declaration the replacement text is read in place; the outermost reference
// open in the declaration is the one written in it, and a name the declaration already
// refers to is the same reference.
void CWynDtdParseEventHandler::OnFindParameterEntityReferenceIn(CVovidString& nameRef,
                                                                CVovidString& value) {
    if (!m_fillTree) return;
    // In the internal subset a reference stands only between declarations (an entity
    // value included).
    bool internal = inInternalSubsetProper();
    CDtdNode ref;
    if (m_decl) ref = m_decl->findPENodeByName(nameRef);
    if (!ref) ref = m_fillTree->createNode(DTD_PARAMETER_ENTITY, str(nameRef), 1);
    if (!m_decl && m_declMode == kConditional && !m_sectionRef) m_sectionRef = ref;
    if (!m_paramEntityRef) {
        m_paramEntityRef = ref;
        m_groupAtReference = GetLastGroupNest();
        m_declAtReference = openDecl();
        m_refEndsInName = false;
        m_fillTree->setParameterEntityNow(ref.get());
        m_refsOpened = true;
    }
    CDtdNode decl;
    U16 text;
    if (!openReference(ref, internal, decl, text)) return;
    if (ref == m_paramEntityRef)
        m_refEndsInName = !text.empty() && CXmlCType::isNameChar(text.back());
    if (!text.empty()) value = make(getAllocInfo()->valueAlloc, text);
}

bool CWynDtdParseEventHandler::openReference(const CDtdNode& ref, bool refusedHere, CDtdNode& decl,
                                             U16& text) {
    const U16 name = ref->name();
    // The recursion test looks at the references open before this one.
    bool recursive = false;
    if (m_references) {
        SDTD_POINTER_CONTAINER_POINT point;
        for (bool more = m_references->getLast(point); more; more = m_references->getPrev(point)) {
            auto* n = static_cast<CWynDtdNode*>(m_references->getData(point));
            if (n->getNodeType() == DTD_PARAMETER_ENTITY && n->name() == name) recursive = true;
        }
    }
    PushReference(ref);
    ref->addRef();  // the stack's count
    if (stopped()) return false;
    if (refusedHere) {
        fail(kErrPERefInDecl);
        return false;
    }
    if (recursive) {
        fail(kErrRecursiveEntity);
        return false;
    }
    decl = m_fillTree->getDeclParameterEntity(name);
    if (!decl) return checkUndefinedParameterEntity();
    if (!decl->isExternal()) {
        text = decl->value();
    } else if (!m_fillReadExternal) {
        setSkippedEntity(true);
        m_fillTree->setNotExtendParameterEntity(true);
    } else {
        CQnDOMException e =
            ReadEntityText(resolve(decl->base(), decl->systemId()), m_fileSystem, text);
        if (e.IsError()) {
            fail(e);
            return false;
        }
    }
    return true;
}

bool CWynDtdParseEventHandler::checkUndefinedParameterEntity() {
    if (m_fillTree) m_fillTree->setNotDecledEntityReference(true);
    if (!m_fillValidate) return true;
    fail(kErrUndeclaredPE);
    return false;
}

void CWynDtdParseEventHandler::OnFindGeneralEntityReference(CVovidString& nameRef,
                                                            CVovidString& value) {
    if (!m_fillTree) return;
    U16 name = str(nameRef);
    CDtdNode decl = m_fillTree->getDeclGeneralEntity(name);
    bool recursive = decl && SearchGeneralReference(nameRef);
    if (decl) {
        PushReference(decl);
        decl->addRef();  // the stack's count
    }
    if (stopped()) return;
    if (!m_inDefault || m_declMode != kAttribute) return fail(kErrConstruct);
    if (!decl) return fail(kErrUndeclaredEntity);
    if (!decl->notation().empty()) return fail(kErrUnparsedReference);
    if (decl->isExternal()) return fail(kErrExternalInDefault);
    if (recursive) return fail(kErrRecursiveEntity);
    if (decl->value().find(u'<') != U16::npos) return fail(kErrLessThanInValue);
    if (!decl->value().empty()) value = make(getAllocInfo()->valueAlloc, decl->value());
}

void CWynDtdParseEventHandler::OnEndReferenceLiteral() {
    if (!m_fillTree) return;
    if (!IsInReference() || IsInParameterReference())
        EndParameterReferenceLiteral();
    else
        PopReference()->release();  // the declaration of a general entity: the stack's count
    if (!IsInReference()) m_refLine = m_refColumn = 0;
}

void CWynDtdParseEventHandler::EndParameterReferenceLiteral() {
    if (!m_fillTree) return;
    CDtdNode r = PopReference();
    if (!r) return fail(kErrConstruct);
    r->release();  // the stack's count; r holds the node for the rest of this event
    bool outermostInDecl = r == m_paramEntityRef;
    if (outermostInDecl) {
        m_paramEntityRef.reset();
        m_fillTree->setParameterEntityNow(enclosingReference(container()));
    }
    if (stopped()) return;
    if (r->code() == 0) {
        // The replacement text of a reference between declarations holds whole
        // declarations, comments and processing instructions.
        CWynDtdNode* subset = r->hasChildNodes() ? r->getFirstChildNode().get() : nullptr;
        if (m_decl || m_declMode != kIdle || m_inMarkup || !subset ||
            m_container.get() != subset || subset->getNodeType() != DTD_SUBSET)
            return fail(kErrNotNested);
        m_container = r->getParentNode();
        // The enclosing reference, if any, is the one being built again.
        m_fillTree->setParameterEntityNow(enclosingReference(container()));
        return;
    }
    // A reference inside a declaration: the outermost one joins the list of references of
    // the declaration it stands in (the one its text completed, when that ended inside it).
    if (!outermostInDecl) return;
    CDtdNode target = m_decl;
    if (!target && m_declMode == kIdle && m_container && m_container->hasChildNodes()) {
        CDtdNode last = m_container->getLastChildNode();
        if (last->isDeclNode() && last->getNodeType() != DTD_TEXT) target = last;
    }
    if (target) {
        if (!r->getNextPENode()) target->appendPENode(r);
    } else if (openDecl()) {
        m_pendingRef = r;  // the declaration's name is still to come
    }
    if (m_refEndsInName) m_delayedRef = r;
    // Its text began and ended in the same declaration and the same group.
    if (!m_fillValidate) return;
    if (openDecl() != m_declAtReference) return fail(kErrNotNested);
    if (GetLastGroupNest() != m_groupAtReference) fail(kErrGroupNesting);
}

// ---------------------------------------------------------------- the filler

DtdTreeFiller::DtdTreeFiller(const CDtdTree& tree, const DtdLoadOptions& options) {
    addRef();  // held by its creator for the whole parse
    beginFill(tree, options.validate, options.readExternal, options.fileSystem);
}

DtdTreeFiller::~DtdTreeFiller() {
    endFill();
}

void DtdTreeFiller::fillFailed(const CQnDOMException& e) {
    CWynXmlDocParseEventHandler::SetError(e);
}

void DtdTreeFiller::forwardFrom(std::function<U16()> base) {
    m_forwarded = true;
    m_baseHook = std::move(base);
}

void DtdTreeFiller::beginExternalSubset(const U16& uri, const U16& publicId) {
    CDtdNode external = m_fillTree->createTreeSubset(DTD_SUBSET_EXTERNAL);
    external->setSystemId(uri);
    external->setPublicId(publicId);
    m_fillTree->appendChildNode(external);
    m_nextSubset = external;
}

CQnDOMException DtdTreeFiller::parseDtd(CAdminObject<CWynXmlStreamReader>& reader, const U16& uri,
                                        const CDtdNode& subset) {
    m_nextSubset = subset;
    run(reader, CWynDocParserBaseImpl::kExternalSubset, uri);
    return finish();
}

CQnDOMException DtdTreeFiller::finish() {
    if (!m_fillError.IsError() && m_fillValidate && !m_fillTree->checkUndefined())
        m_fillError = m_fillTree->getException();
    return m_fillError;
}

namespace {

// A DTD read by itself keeps where its entities are declared, as a DTD handler's read
// does: an entity namespace whose first entry is the DTD's system id, into which the checks
// enter the entities.
void KeepEntityNamespace(CDtdTree& tree, const U16& uri, CXmlFileSystem* files) {
    if (uri.empty() || tree->getEntityNamespace()) return;
    CDtdEntityNamespace holder(new CWynDtdEntityNamespace());
    holder->CreateIfMissing();
    const CVovidString none = make(U16());
    CXmlSystemId id = files ? CXmlSystemId(new CWynXmlSystemIdFile(
                                  none, make(uri), CXmlSystemId(),
                                  CXmlSystemId::XML_EXTERNAL_DTD_SUBSET, files, none))
                            : CXmlSystemIdFileFactory::CreateXmlSystemIdFile(
                                  none, make(uri), CXmlSystemId(),
                                  CXmlSystemId::XML_EXTERNAL_DTD_SUBSET, none, none, none);
    holder->AddFirstEntry(id);
    tree->setDtdEntityNamespace(holder);
    tree->setEntityEntriesFromChecks(true);
}

// Reads DTD text (reader) into a new subset of kind subsetKind at the end of tree.
CQnDOMException ReadIntoTree(CDtdTree& tree, CAdminObject<CWynXmlStreamReader>& reader,
                             const U16& uri, int subsetKind) {
    if (!tree->hasChildNodes()) {
        tree->appendChildNode(tree->createTreeSubset(4));
        if (subsetKind == DTD_SUBSET_EXTERNAL)
            KeepEntityNamespace(tree, uri, tree->loadOptions().fileSystem);
    }
    CDtdNode subset = tree->createTreeSubset(subsetKind);
    subset->setSystemId(uri);
    tree->appendChildNode(subset);
    auto* h = new DtdTreeFiller(tree, tree->loadOptions());
    CXmlDocParseEventHandler handle(h);
    h->release();  // the handle holds it now
    CQnDOMException e = h->parseDtd(reader, uri, subset);
    if (e.IsError()) {
        // A failed read adds nothing: the tree is as it was before.
        subset->remove();
        tree->checkAll();
        tree->clearException();
        tree->setException(e);
    }
    return e;
}

U16 uriOf(const CVovidString& path) {
    return str(ResolveSystemIdPath(path));
}

}  // namespace

DtdTreeFiller* CreateDtdTreeFiller(const CDtdTree& tree, const DtdLoadOptions& options) {
    return new DtdTreeFiller(tree, options);
}

bool DeclaredExternally(const CWynDtdNode* decl) {
    for (const CWynDtdNode* p = decl->parent(); p; p = p->parent()) {
        if (p->getNodeType() == DTD_PARAMETER_ENTITY) return true;
        if (p->getNodeType() == DTD_SUBSET) return p->code() != DTD_SUBSET_INTERNAL;
    }
    return false;
}

// A DTD file read into a further subset of tree; false (error recorded in the tree, which
// is otherwise as it was) when the read fails.
static bool LoadFileInto(CDtdTree& tree, const CVovidString& path) {
    if (!tree) throw CQnDOMException(0x1104);
    U16 uri = uriOf(path);
    CQnDOMException e;
    try {
        CAdminObject<CWynXmlStreamReader> reader(
            OpenEntityReader(uri, tree->loadOptions().fileSystem));
        e = ReadIntoTree(tree, reader, uri, DTD_SUBSET_EXTERNAL);
    } catch (const CQnDOMException& thrown) {
        e = thrown;
        tree->setException(e);
    }
    return !e.IsError();
}

CDtdTree CWynDtdManager::createDtdTree(const CVovidString& path, const DtdLoadOptions& options) {
    CDtdTree tree(new CWynDtdTree());
    tree->setLoadOptions(options);
    tree->setModeNotValid(!options.validate);
    if (!LoadFileInto(tree, path)) throw tree->getException();
    return tree;
}

CDtdTree CWynDtdManager::createDtdTreeString(const CVovidString& text, const CVovidString& base,
                                             const DtdLoadOptions& options) {
    CDtdTree tree(new CWynDtdTree());
    tree->setLoadOptions(options);
    tree->setModeNotValid(!options.validate);
    if (!LoadStringA(tree, text, base)) throw tree->getException();
    return tree;
}

namespace {

// The builder of a read of a document's DTD: the parse ends with the DOCTYPE, or where the
// content begins when there is none.
class DoctypeReader : public CWynDtdLoadBuilder {
  public:
    void OnEndDOCTYPE() override {
        CWynDtdLoadBuilder::OnEndDOCTYPE();
        CloseParse();
    }
    void OnStartElement(const char16_t*, int) override { CloseParse(); }
};

}  // namespace

CDtdTree CWynDtdManager::createDocumentDtdTree(const CVovidString& path,
                                               const DtdLoadOptions& options) {
    U16 uri = uriOf(path);
    CXmlSystemId id(new CWynXmlSystemIdFile(make(U16()), make(uri), CXmlSystemId(),
                                            CXmlSystemId::XML_DOCUMENT_ENTITY, options.fileSystem,
                                            make(U16())));
    CAdminObject<DoctypeReader> builder(new DoctypeReader());
    builder->StartParse(id, nullptr, nullptr,
                        CWynXmlDocParseEventHandler::EnumXmlValidation(options.validate ? 1 : 0),
                        CWynXmlDocParseEventHandler::EnumXmlEntRefExpansion(options.readExternal ? 3 : 1),
                        true);
    CDtdTree tree = builder->GetDtdTree();
    if (tree) tree->setLoadOptions(options);
    return tree;
}

CDtdTree CWynDtdBuilder::cloneDtdTree(const CDtdTree& tree) {
    if (!tree) throw CQnDOMException(0x1104);
    CDtdNode copy = tree->cloneNode(true);
    CDtdTree result(static_cast<CWynDtdTree*>(copy.get()));
    result->checkAll();
    return result;
}

bool CWynDtdManager::LoadStringA(CDtdTree& tree, const CVovidString& text,
                                 const CVovidString& base) {
    if (!tree) throw CQnDOMException(0x1104);
    U16 uri = base.isEmpty() ? U16() : uriOf(base);
    CVovidString copy = text;
    CAdminObject<CWynXmlStreamReader> reader(new CWynXmlStringReader(copy));
    return !ReadIntoTree(tree, reader, uri, DTD_SUBSET_EXTERNAL).IsError();
}

CDtdNode CWynDtdTree::parseText(const std::u16string& text) {
    CVovidString t = text.empty() ? CVovidString(g_pETC_MemMngMalloc, char16_t(0))
                                  : CVovidString(g_pETC_MemMngMalloc, text.data(), text.size());
    CAdminObject<CWynXmlStreamReader> reader(new CWynXmlStringReader(t));
    CDtdTree self(this);
    CDtdNode base = getLastChildNode();
    U16 uri = base ? base->systemId() : U16();
    if (ReadIntoTree(self, reader, uri, DTD_SUBSET_EXTERNAL).IsError()) return {};
    return getLastChildNode();
}

}  // namespace RAVAZ
