// The DTD builder: turns the parser's DTD events into the nodes of a DTD tree (see
// xmltree/dtdtree.h).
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
#include "markscan/parser.h"
#include "xmltree/dommanager.h"
#include "xmltree/dtdhandler.h"
#include "u16text.h"

namespace RAVAZ {

namespace {

using U16 = std::u16string;
using u16text::str;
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

class DtdBuildHandler : public DtdTreeFiller {
  public:
    DtdBuildHandler(const CDtdTree& tree, const DtdLoadOptions& options)
        : m_tree(tree), m_opt(options) {
        addRef();  // held by its creator for the whole parse
        m_tree->setModeNotValid(!options.validate);
    }
    ~DtdBuildHandler() override {
        // A parse that stopped inside a reference leaves no reference open on the tree.
        if (m_tree && m_tree->getParameterEntityNow() && m_refsOpened)
            m_tree->setParameterEntityNow(nullptr);
    }

    const MemManager* getAllocInfo() const override { return &m_mem; }

    void forwardFrom(std::function<U16()> base) override {
        m_forwarded = true;
        m_baseHook = std::move(base);
    }
    void beginExternalSubset(const U16& uri, const U16& publicId) override {
        CDtdNode external = m_tree->createTreeSubset(DTD_SUBSET_EXTERNAL);
        external->setSystemId(uri);
        external->setPublicId(publicId);
        m_tree->appendChildNode(external);
        m_nextSubset = external;
    }
    const CQnDOMException& treeError() const override { return m_error; }
    void setFailureHook(std::function<void(const CQnDOMException&)> hook) override {
        m_failureHook = std::move(hook);
    }
    void fillNext(const CDtdNode& subset) override { m_nextSubset = subset; }

    // A DTD by itself into subset; uri is its absolute system id (may be empty).
    CQnDOMException parseDtd(CAdminObject<CWynXmlStreamReader>& reader, const U16& uri,
                             const CDtdNode& subset) {
        m_nextSubset = subset;
        run(reader, CWynDocParserBaseImpl::kExternalSubset, uri);
        return finish();
    }

    // The DOCTYPE of a document: its internal subset, then its external subset.
    CQnDOMException parseDocument(CAdminObject<CWynXmlStreamReader>& reader, const U16& uri) {
        m_documentMode = true;
        m_documentUri = uri;
        run(reader, CWynDocParserBaseImpl::kDocument, uri);
        return finish();
    }

    bool sawDoctype() const { return m_sawDoctype; }

    // ---- events ----
    void OnError(const CQnDOMException& e) override { fail(e); }

    void OnFindStandalone(CVovidString& v) override {
        m_tree->setModeStandAloneYes(str(v) == u"yes");
    }
    void OnStartElement(const char16_t*, int) override { stopAll(); }

    void OnStartDOCTYPE() override {
        m_sawDoctype = true;
        if (!m_tree->hasChildNodes()) m_tree->appendChildNode(m_tree->createTreeSubset(4));
        CDtdNode internal = m_tree->createTreeSubset(DTD_SUBSET_INTERNAL);
        internal->setSystemId(m_forwarded ? currentBase() : m_documentUri);
        m_tree->appendChildNode(internal);
        m_containers.push_back(internal.get());
        m_declMode = kIdle;
    }
    void OnFindRootElementDecl(CVovidString& name) override {
        if (!m_containers.empty()) m_containers.back()->setName(str(name));
    }
    void OnFindExternalDTD(CVovidString& systemLiteral, CVovidString& publicLiteral) override {
        m_doctypeSystem = str(systemLiteral);
        m_doctypePublic = str(publicLiteral);
    }
    void OnEndDOCTYPE() override {
        if (stopped()) return;
        if (m_containers.size() != 1) return fail(kErrDoctype);
        m_containers.pop_back();
        if (m_forwarded) return;
        if (!m_doctypeSystem.empty() && m_opt.readExternal) {
            U16 uri = resolve(currentBase(), m_doctypeSystem);
            CDtdNode external = m_tree->createTreeSubset(DTD_SUBSET_EXTERNAL);
            external->setSystemId(uri);
            external->setPublicId(m_doctypePublic);
            m_tree->appendChildNode(external);
            m_nextSubset = external;
            try {
                CAdminObject<CWynXmlStreamReader> reader(OpenEntityReader(uri, m_opt.fileSystem));
                run(reader, CWynDocParserBaseImpl::kExternalSubset, uri);
            } catch (const CQnDOMException& e) {
                fail(e);
            }
        }
        stopAll();  // the content of the document is not read
    }

    void OnStartDTD() override {
        m_dtdPushed.push_back(!m_nextSubset.isNull());
        if (m_nextSubset) {
            m_containers.push_back(m_nextSubset.get());
            m_nextSubset.reset();
        }
        m_declMode = kIdle;
    }
    void OnEndDTD() override {
        if (m_dtdPushed.empty()) return;
        bool pushed = m_dtdPushed.back();
        m_dtdPushed.pop_back();
        if (stopped() || !pushed) return;
        if (m_containers.empty() || m_containers.back()->getNodeType() != DTD_SUBSET)
            return fail(kErrNotNested);
        m_containers.pop_back();
    }

    void OnStartTextDeclaration() override {
        CWynDtdNode* c = container();
        if (c && c->hasChildNodes()) return fail(0x132A);
        m_declMode = kTextDecl;
    }
    void OnEndTextDeclaration() override { m_declMode = kIdle; }
    void OnFindVersion(CVovidString& v) override {
        if (m_declMode != kTextDecl) return;
        if (CWynDtdNode* c = container(); c && c->getNodeType() == DTD_SUBSET) c->setValue(str(v));
    }
    void OnFindEncoding(CVovidString& e) override {
        if (m_declMode != kTextDecl) return;
        if (CWynDtdNode* c = container(); c && c->getNodeType() == DTD_SUBSET)
            c->setNotation(str(e));
    }

    // ---- element declarations ----
    void OnStartElementDeclaration() override { startDecl(kElement); }
    void OnFindElementName(CVovidString& name) override {
        if (!nameFits(kElement)) return;
        m_decl = m_tree->createNode(DTD_DECL_ELEMENT, str(name));
        m_node = m_decl.get();
    }
    void OnFindElementContentName(H::EnumDtdElementContent k) override {
        if (!m_node || m_node != m_decl.get() || m_declMode != kElement) return fail(kErrContent);
        append(m_tree->createNode(DTD_CONTENT, {}, k));
    }
    void OnStartGroup() override {
        if (!m_node) return fail(kErrConstruct);
        CDtdNode group = m_tree->createNode(DTD_ORDER, {}, H::DTD_SEQUENCE);
        if (!m_node->appendChildNode(group)) return fail(kErrConstruct);
        m_node = group.get();
        m_groups.push_back(group.get());
    }
    void OnEndGroup() override {
        if (!m_node || !m_node->parent()) return fail(kErrConstruct);
        m_node = m_node->parent();
        if (!m_groups.empty()) m_groups.pop_back();
    }
    void OnFindElementContentChild(CVovidString& name) override {
        append(m_tree->createNode(DTD_ELEMENT, str(name)));
    }
    void OnFindElementContentChild(H::EnumDtdElementChild k) override {
        if (k != H::DTD_PCDATA) return fail(kErrContent);
        append(m_tree->createNode(DTD_PCDATA, u"#PCDATA"));
    }
    void OnFindOrder(H::EnumDtdOrder k) override {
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
    void OnFindOccurs(H::EnumDtdOccurs k) override {
        if (!m_node || !m_node->hasChildNodes()) return fail(kErrConstruct);
        CDtdNode last = m_node->getLastChildNode();
        if (!last->insertAsParent(m_tree->createNode(DTD_OCCURS, {}, k))) fail(kErrConstruct);
    }
    void OnEndElementDeclaration() override { endDecl(); }

    // ---- attribute-list declarations ----
    void OnStartAttlistDeclaration() override { startDecl(kAttlist); }
    void OnFindAttlistDeclarationElementName(CVovidString& name) override {
        if (!nameFits(kAttlist)) return;
        m_decl = m_tree->createNode(DTD_DECL_ATTLIST, str(name));
        m_node = m_decl.get();
    }
    void OnStartAttributeDeclaration() override {
        if (!m_decl || m_declMode != kAttlist) return fail(kErrConstruct);
        m_declMode = kAttribute;
    }
    void OnFindAttributeName(CVovidString& name) override {
        if (!m_decl || m_declMode != kAttribute) return fail(kErrConstruct);
        CDtdNode a = m_tree->createNode(DTD_ATTRIBUTE, str(name));
        if (!m_decl->appendChildNode(a)) return fail(kErrConstruct);
        m_node = a.get();
        m_attribute = a.get();
    }
    void OnFindAttributeType(H::EnumDtdAttributeType k) override {
        if (!m_attribute || m_declMode != kAttribute) return fail(kErrConstruct);
        m_attribute->appendChildNode(m_tree->createNode(DTD_ATTRIBUTE_TYPE, {}, k));
    }
    void OnFindAttributeType(CVovidString& value) override {
        if (!m_node || m_declMode != kAttribute) return fail(kErrConstruct);
        append(m_tree->createNode(DTD_ATTRIBUTE_TYPE, str(value), 0));
    }
    void OnFindNOTATIONDeclaredName(CVovidString& name) override {
        if (!m_node || m_declMode != kAttribute) return fail(kErrConstruct);
        append(m_tree->createNode(DTD_ATTRIBUTE_TYPE, str(name), H::DTD_NOTATION));
    }
    void OnFindAttributeDefaultValue(H::EnumDtdAttributeDefault k) override {
        if (!m_attribute || m_declMode != kAttribute) return fail(kErrConstruct);
        m_attribute->appendChildNode(m_tree->createNode(DTD_ATTRIBUTE_DEFAULT, {}, k));
    }
    void OnStartAttributeDefaultValue() override { m_inDefault = true; }
    void OnEndAttributeDefaultValue() override { m_inDefault = false; }
    void OnFindAttributeDefaultValue(CVovidString& text) override { defaultText(str(text), true); }
    void OnFindAttributeDefaultValueFixed(CVovidString& text) override {
        defaultText(str(text), true);
    }
    void OnFindCharacterReference(const char16_t* chars) override {
        if (!m_inDefault) return fail(kErrConstruct);
        defaultText(U16(chars, chars[1] ? 2 : 1), false);
    }
    void OnEndAttributeDeclaration() override {
        m_inDefault = false;
        if (stopped()) return;
        if (!m_attribute || m_declMode != kAttribute) return fail(kErrConstruct);
        if (!m_attribute->getAttributeDefault())
            m_attribute->appendChildNode(m_tree->createNode(DTD_ATTRIBUTE_DEFAULT, {}, 4));
        m_attribute = nullptr;
        m_node = m_decl.get();
        m_declMode = kAttlist;
    }
    void OnEndAttlistDeclaration() override { endDecl(); }

    // ---- entity and notation declarations ----
    void OnStartParamEntityDeclaration() override { startDecl(kParameter); }
    void OnStartGeneralEntityDeclaration() override { startDecl(kGeneral); }
    void OnFindParamEntityDeclarationName(CVovidString& name) override {
        if (!nameFits(kParameter)) return;
        m_decl = m_tree->createNode(DTD_DECL_PARAMETER_ENTITY, str(name));
        m_decl->setBase(currentBase());
        m_node = m_decl.get();
    }
    void OnFindGeneralEntityDeclarationName(CVovidString& name) override {
        if (!nameFits(kGeneral)) return;
        m_decl = m_tree->createNode(DTD_DECL_GENERAL_ENTITY, str(name));
        m_decl->setBase(currentBase());
        m_node = m_decl.get();
    }
    void OnFindEntityLiteral(CVovidString& text) override {
        if (!m_decl) return fail(kErrConstruct);
        m_decl->setValue(str(text));
    }
    void OnStartNotationDeclaration() override { startDecl(kNotation); }
    void OnFindNotationName(CVovidString& name) override {
        if (!nameFits(kNotation)) return;
        m_decl = m_tree->createNode(DTD_DECL_NOTATION, str(name));
        m_node = m_decl.get();
    }
    void OnFindExternalID(H::EnumDtdExternalID k) override {
        if (!m_decl) return fail(kErrConstruct);
        if (m_declMode == kNotation)
            m_decl->setCode(m_decl->code() | (k == H::DTD_PUBLIC ? 2 : 1));
        else
            m_decl->setExternal(true);
    }
    void OnFindPublicLiteral(CVovidString& text) override {
        if (!m_decl) return fail(kErrConstruct);
        m_decl->setPublicId(str(text));
        if (m_declMode == kNotation) m_decl->setCode(m_decl->code() | 2);
    }
    void OnFindSystemLiteral(CVovidString& text) override {
        if (!m_decl) return fail(kErrConstruct);
        m_decl->setSystemId(str(text));
        if (m_declMode == kNotation)
            m_decl->setCode(m_decl->code() | 1);
        else
            m_decl->setExternal(true);
    }
    void OnFindNDATADeclaredName(CVovidString& name) override {
        if (!m_decl || m_declMode != kGeneral) return fail(kErrConstruct);
        m_decl->setNotation(str(name));
    }
    void OnEndParamEntityDeclaration() override { endDecl(); }
    void OnEndGeneralEntityDeclaration() override { endDecl(); }
    void OnEndNotationDeclaration() override { endDecl(); }

    // ---- comments and processing instructions ----
    void OnStartComment() override { m_inMarkup = true; }
    void OnEndComment() override { m_inMarkup = false; }
    void OnFindComment(CVovidString& text) override {
        m_inMarkup = false;
        if (m_containers.empty()) return;  // outside the DOCTYPE
        if (m_decl) return fail(kErrConstruct);
        appendToContainer(m_tree->createNode(DTD_COMMENT, str(text)));
    }
    void OnFindProcessingInstructionTarget(CVovidString& target) override {
        m_piTarget = str(target);
        m_inMarkup = true;
    }
    void OnFindProcessingInstructionContent(CVovidString& content) override {
        m_inMarkup = false;
        if (m_containers.empty()) return;
        if (m_decl) return fail(kErrConstruct);
        CDtdNode pi = m_tree->createNode(DTD_PROCESSING_INSTRUCTION, m_piTarget);
        pi->setValue(str(content));
        appendToContainer(pi);
    }

    // ---- conditional sections ----
    void OnStartConditionalSection() override {
        if (m_decl) return fail(kErrConstruct);
        m_declMode = kConditional;
        m_sectionRefs.push_back(m_refs.size());
    }
    void OnFindConditionalKeyword(H::EnumDtdConditionalKeyword k) override {
        if (m_decl || m_declMode != kConditional) return fail(kErrConstruct);
        if (inInternalSubsetProper()) return fail(kErrDoctype);
        CDtdNode section = m_tree->createNode(DTD_CONDITIONAL_SECTION,
                                              k == H::DTD_INCLUDE ? u"INCLUDE" : u"IGNORE", k);
        if (!appendToContainer(section)) return;
        m_containers.push_back(section.get());
        m_declMode = kIdle;
    }
    void OnFindConditionalContentStart() override {
        if (m_opt.validate && !m_sectionRefs.empty() && m_sectionRefs.back() != m_refs.size())
            fail(0x1234);
    }
    void OnFindConditionalContent(CVovidString& text) override {
        CWynDtdNode* c = container();
        if (!c || c->getNodeType() != DTD_CONDITIONAL_SECTION) return fail(kErrConstruct);
        c->appendChildNode(m_tree->createNode(DTD_TEXT, str(text)));
    }
    void OnEndConditionalSection() override {
        if (stopped()) return;
        if (!m_sectionRefs.empty()) {
            if (m_opt.validate && m_sectionRefs.back() != m_refs.size()) return fail(0x1234);
            m_sectionRefs.pop_back();
        }
        CWynDtdNode* c = container();
        if (!c || c->getNodeType() != DTD_CONDITIONAL_SECTION) return fail(kErrNotNested);
        m_containers.pop_back();
        m_declMode = kIdle;
    }

    // ---- references ----
    void OnFindParamEntityReference(CVovidString& name, CVovidString& value) override;
    void OnFindGeneralEntityReference(CVovidString& name, CVovidString& value) override;
    void OnEndReferenceLiteral() override;

  private:
    struct Ref {
        U16 name;
        bool parameter;
        bool between;  // a parameter entity referred to between declarations
        size_t containers;
        long decl;  // the declaration open when the reference began (0: none)
        size_t groups;
        bool inMarkup;  // inside a comment or processing instruction
    };
    struct Frame {
        CWynDocParserBaseImpl* parser;
        U16 uri;
    };

    void run(CAdminObject<CWynXmlStreamReader>& reader, int entityType, const U16& uri) {
        if (stopped()) return;
        CXmlDocParseEventHandler self(this);
        CAdminObject<CWynDocParserBaseImpl> parser(
            new CWynDocParserBaseImpl(reader, self, entityType));
        m_frames.push_back({parser.get(), uri});
        m_bases.push_back(uri);
        try {
            parser->Parse();
        } catch (const CQnDOMException& e) {
            fail(e);
        } catch (const std::bad_alloc&) {
            fail(0x1102);
        }
        m_frames.pop_back();
        m_bases.pop_back();
    }

    CQnDOMException finish() {
        if (!m_error.IsError() && m_opt.validate && !m_tree->checkUndefined())
            m_error = m_tree->getException();
        return m_error;
    }

    void fail(unsigned short code) { fail(CQnDOMException(code)); }
    void fail(const CQnDOMException& e) {
        if (!m_error.IsError()) {
            m_error = e;
            if (!m_frames.empty() && m_error.GetLine() <= 0) {
                const Frame& f = m_frames.back();
                m_error.SetLine(f.parser->getLine());
                m_error.SetColumn(f.parser->getColumn());
                m_error.setLineNumber(f.parser->getLine());
                m_error.setColumnNumber(f.parser->getColumn());
                CVovidString uri = make(g_pETC_MemMngMalloc, f.uri);
                m_error.SetURI(uri);
                m_error.setSystemId(uri);
            }
            SetError(m_error);
            if (m_failureHook) m_failureHook(m_error);
        }
        stopAll();
    }
    void stopAll() {
        for (Frame& f : m_frames) f.parser->StopParse();
    }
    bool stopped() const { return m_error.IsError(); }

    U16 currentBase() const {
        if (!m_bases.empty()) return m_bases.back();
        return m_baseHook ? m_baseHook() : U16();
    }
    U16 resolve(const U16& base, const U16& systemId) const {
        CVovidString ref = make(g_pETC_MemMngMalloc, systemId);
        if (base.empty()) return str(ResolveSystemIdPath(ref));
        return str(ResolveUriReference(make(g_pETC_MemMngMalloc, base), ref));
    }

    CWynDtdNode* container() const { return m_containers.empty() ? nullptr : m_containers.back(); }
    // Inside the internal subset's own text (not a parameter entity's replacement text).
    bool inInternalSubsetProper() const {
        CWynDtdNode* c = container();
        if (!c) return false;
        for (const Ref& r : m_refs)
            if (r.parameter) return false;
        CDtdNode s = c->getSubsetNode();
        return s && s->code() == DTD_SUBSET_INTERNAL;
    }

    void startDecl(int mode) {
        if (m_decl || m_containers.empty()) return fail(kErrConstruct);
        m_declMode = mode;
        ++m_declSerial;
    }
    // The number of the markup declaration being read; 0 between declarations.
    long openDecl() const {
        return m_declMode >= kElement && m_declMode <= kNotation ? m_declSerial : 0;
    }
    bool nameFits(int mode) {
        if (m_decl || m_declMode != mode) {
            fail(kErrConstruct);
            return false;
        }
        return true;
    }
    void append(const CDtdNode& n) {
        if (!m_node || !m_node->appendChildNode(n)) fail(kErrConstruct);
    }
    // Places a finished declaration-level node in the current container, where the tree
    // checks and registers it; a refused declaration ends the parse with its code.
    bool appendToContainer(const CDtdNode& n) {
        CWynDtdNode* c = container();
        if (!c || !c->appendChildNode(n)) {
            fail(kErrConstruct);
            return false;
        }
        if (!m_tree->checkDecl(n)) {
            fail(m_tree->getException());
            return false;
        }
        return true;
    }
    void endDecl() {
        if (stopped()) return;
        if (!m_decl) return fail(kErrConstruct);
        CDtdNode d = m_decl;
        m_decl.reset();
        m_node = nullptr;
        m_attribute = nullptr;
        m_groups.clear();
        m_declMode = kIdle;
        appendToContainer(d);
    }
    void defaultText(const U16& text, bool normalise) {
        if (!m_attribute || m_declMode != kAttribute) return fail(kErrConstruct);
        CDtdNode def = m_attribute->getAttributeDefault();
        if (!def) {
            def = m_tree->createNode(DTD_ATTRIBUTE_DEFAULT, {}, 4);
            m_attribute->appendChildNode(def);
        }
        // White space written as such is a space once the value is normalised; character
        // references keep the character they stand for.
        U16 v = def->value();
        for (char16_t c : text) v += normalise && isWs(c) ? u' ' : c;
        def->setValue(std::move(v));
    }

    CDtdTree m_tree;
    DtdLoadOptions m_opt;
    MemManager m_mem{true};
    CQnDOMException m_error;
    std::vector<Frame> m_frames;
    std::vector<U16> m_bases;
    std::vector<Ref> m_refs;
    std::vector<CWynDtdNode*> m_containers;
    std::vector<bool> m_dtdPushed;
    std::vector<size_t> m_sectionRefs;
    CDtdNode m_nextSubset;
    CDtdNode m_decl;
    CWynDtdNode* m_node = nullptr;
    CWynDtdNode* m_attribute = nullptr;
    std::vector<CWynDtdNode*> m_groups;
    int m_declMode = kIdle;
    long m_declSerial = 0;
    bool m_inDefault = false;
    bool m_inMarkup = false;
    bool m_documentMode = false;
    bool m_forwarded = false;
    std::function<U16()> m_baseHook;
    std::function<void(const CQnDOMException&)> m_failureHook;
    bool m_sawDoctype = false;
    bool m_refsOpened = false;  // this parse has set the tree's parameter entity now
    U16 m_documentUri, m_doctypeSystem, m_doctypePublic, m_piTarget;
};

void DtdBuildHandler::OnFindParamEntityReference(CVovidString& nameRef, CVovidString& value) {
    U16 name = str(nameRef);
    bool between = !m_decl && m_declMode == kIdle;
    bool internal = inInternalSubsetProper();
    m_refs.push_back(
        {name, true, between, m_containers.size(), openDecl(), m_groups.size(), m_inMarkup});
    m_bases.push_back(currentBase());
    if (stopped()) return;
    // In the internal subset a reference stands only between declarations (an entity
    // value included).
    if (!between && internal) return fail(kErrPERefInDecl);
    for (size_t i = 0; i + 1 < m_refs.size(); ++i)
        if (m_refs[i].parameter && m_refs[i].name == name) return fail(kErrRecursiveEntity);
    CDtdNode decl = m_tree->getDeclParameterEntity(name);
    if (!decl) {
        m_tree->setNotDecledEntityReference(true);
        if (m_opt.validate) return fail(kErrUndeclaredPE);
    }
    U16 text, base = currentBase();
    if (decl && !decl->isExternal()) {
        text = decl->value();
        base = decl->base();
    } else if (decl && !m_opt.readExternal) {
        m_tree->setNotExtendParameterEntity(true);
    } else if (decl) {
        U16 uri = resolve(decl->base(), decl->systemId());
        CQnDOMException e = ReadEntityText(uri, m_opt.fileSystem, text);
        if (e.IsError()) return fail(e);
        base = uri;
    }
    m_bases.back() = base;
    if (between) {
        CDtdNode ref = m_tree->createNode(DTD_PARAMETER_ENTITY, name, 0);
        if (!appendToContainer(ref)) return;
        CDtdNode subset = m_tree->createTreeSubset(DTD_SUBSET_ENTITY);
        if (decl && decl->isExternal()) subset->setSystemId(base);
        ref->appendChildNode(subset);
        m_containers.push_back(subset.get());
        m_tree->setParameterEntityNow(ref.get());
        m_refsOpened = true;
    }
    if (!text.empty()) value = make(getAllocInfo()->valueAlloc, text);
}

void DtdBuildHandler::OnFindGeneralEntityReference(CVovidString& nameRef, CVovidString& value) {
    U16 name = str(nameRef);
    m_refs.push_back(
        {name, false, false, m_containers.size(), openDecl(), m_groups.size(), m_inMarkup});
    m_bases.push_back(currentBase());
    if (stopped()) return;
    if (!m_inDefault || m_declMode != kAttribute) return fail(kErrConstruct);
    CDtdNode decl = m_tree->getDeclGeneralEntity(name);
    if (!decl) return fail(kErrUndeclaredEntity);
    if (!decl->notation().empty()) return fail(kErrUnparsedReference);
    if (decl->isExternal()) return fail(kErrExternalInDefault);
    for (size_t i = 0; i + 1 < m_refs.size(); ++i)
        if (!m_refs[i].parameter && m_refs[i].name == name) return fail(kErrRecursiveEntity);
    if (decl->value().find(u'<') != U16::npos) return fail(kErrLessThanInValue);
    if (!decl->value().empty()) value = make(getAllocInfo()->valueAlloc, decl->value());
}

void DtdBuildHandler::OnEndReferenceLiteral() {
    if (m_refs.empty()) return;
    Ref r = m_refs.back();
    m_refs.pop_back();
    if (!m_bases.empty()) m_bases.pop_back();
    if (!r.parameter || stopped()) return;
    if (r.between) {
        // The replacement text of a reference between declarations holds whole
        // declarations, comments and processing instructions.
        if (m_decl || m_declMode != kIdle || m_inMarkup != r.inMarkup ||
            m_containers.size() != r.containers + 1 ||
            m_containers.back()->getNodeType() != DTD_SUBSET)
            return fail(kErrNotNested);
        m_containers.pop_back();
        // The enclosing reference, if any, is the one being built again.
        CWynDtdNode* now = m_containers.empty() ? nullptr : m_containers.back();
        while (now && now->getNodeType() != DTD_PARAMETER_ENTITY) now = now->parent();
        m_tree->setParameterEntityNow(now);
        return;
    }
    if (!m_opt.validate) return;
    if (openDecl() != r.decl) return fail(kErrNotNested);
    if (m_groups.size() != r.groups) fail(kErrGroupNesting);
}

// Reads DTD text (reader) into a new subset of kind subsetKind at the end of tree.
CQnDOMException ReadIntoTree(CDtdTree& tree, CAdminObject<CWynXmlStreamReader>& reader,
                             const U16& uri, int subsetKind) {
    if (!tree->hasChildNodes()) tree->appendChildNode(tree->createTreeSubset(4));
    CDtdNode subset = tree->createTreeSubset(subsetKind);
    subset->setSystemId(uri);
    tree->appendChildNode(subset);
    auto* h = new DtdBuildHandler(tree, tree->loadOptions());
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
    return new DtdBuildHandler(tree, options);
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

CDtdTree CWynDtdManager::createDocumentDtdTree(const CVovidString& path,
                                               const DtdLoadOptions& options) {
    CDtdTree tree(new CWynDtdTree());
    tree->setLoadOptions(options);
    U16 uri = uriOf(path);
    auto* h = new DtdBuildHandler(tree, options);
    CXmlDocParseEventHandler handle(h);
    h->release();
    CQnDOMException e;
    try {
        CAdminObject<CWynXmlStreamReader> reader(OpenEntityReader(uri, options.fileSystem));
        e = h->parseDocument(reader, uri);
    } catch (const CQnDOMException& thrown) {
        e = thrown;
    }
    if (e.IsError()) throw e;
    if (!h->sawDoctype()) return {};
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
