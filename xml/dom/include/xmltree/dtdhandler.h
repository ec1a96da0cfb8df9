// The DTD parse-event handlers: the handler family that builds a DTD tree from the parser's
// DTD events, runs a parse in place or on a worker thread that reports to a sink, records
// the first error of a parse with its position, and stops a parse on request; the builder
// with its load entry points; and the static DTD operations on tree handles.
//
// A parse runs on the caller's thread, or on one worker thread when a sink is given and
// the call is not synchronous: StartParse then returns false at once and the sink hears,
// on the worker, OnThreadStart, then OnLoadEnd or OnErrorEnd with OnErrorDetail, then
// OnThreadEnd. Abort, InAbort, CloseParse and IsProcessFinished may be called from any
// thread. A handler stays alive while its worker runs (the worker holds a reference), and
// its destructor waits for a worker that has not ended, unless it runs on that worker.
#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <vector>
#include <mutex>
#include <thread>

#include "markscan/admin.h"
#include "markscan/parser.h"
#include "xmltree/dommanager.h"
#include "xmltree/dtdstack.h"
#include "xmltree/dtdtree.h"
#include "xmltree/sysid.h"

namespace RAVAZ {

class CXmlEntityNamespace;
class DtdTreeFiller;

// The sink of DTD parses and saves: the sink of documents under another name.
using DtdTreeEvents = DocumentEvents;

// What a parse worker reads: the running parser, the owning handler, the reader of a parse
// of text and the handler's current tree.
struct XMLTREE_API SXML_THREAD_PARSING_INFO {
    CAdminObject<CWynXmlDocParser> m_parser;
    class CWynDtdParseEventHandler* m_handler = nullptr;
    CAdminObject<CWynXmlStreamReader> m_reader;
    CDtdTree m_tree;
};

// Validation and expansion modes of a parse.
enum : int {
    kDtdNoValidation = 0,
    kDtdValidation = 1,
    kDtdExpandNothing = 0,            // no external file
    kDtdExpandGeneral = 1,            // external general entities only
    kDtdExpandSubset = 2,             // the external subset and external parameter entities
    kDtdExpandAll = 3                 // every external file
};

class XMLTREE_API CWynDtdParseEventHandler : public CWynXmlDocParseEventHandler {
  public:
    CWynDtdParseEventHandler();
    // A configuration copy: shares the source's tree and entity namespace, copies its modes,
    // its system id and its sink; no parse, no thread.
    explicit CWynDtdParseEventHandler(CWynDtdParseEventHandler* source);
    ~CWynDtdParseEventHandler() override;
    CWynDtdParseEventHandler(const CWynDtdParseEventHandler&) = delete;
    CWynDtdParseEventHandler& operator=(const CWynDtdParseEventHandler&) = delete;

    // ---- parse control ----
    // A parse of the entity a system id names (its absolute system id read through its file
    // system when it has one). True when it ended in place without error; false when it
    // runs on a worker thread; the error of an in-place parse is thrown.
    bool StartParse(CXmlSystemId& id, DocumentEvents* sink, CXmlEntityNamespace* ns,
                    EnumXmlValidation validation, EnumXmlEntRefExpansion expansion,
                    bool synchronous) override;
    // A parse of DTD text; declared is the system id the text stands for (may be empty).
    bool StartParse(CVovidString& text, DocumentEvents* sink, CXmlEntityNamespace* ns,
                    EnumXmlValidation validation, EnumXmlEntRefExpansion expansion,
                    bool synchronous, CXmlSystemId declared);
    // Records 0x1101 (unless an error came first) and stops the parse.
    void Abort() override;
    // Stops the parse without recording an error.
    void InAbort();
    // Ends the parse early, without an error.
    void CloseParse() override;
    bool IsProcessFinished() override;
    // The running parser's position on the parse's own thread; -1 otherwise.
    int getLineNumber() const;
    int getColumnNumber() const;

    // ---- errors: the first error of a parse is kept ----
    void SetError(const CQnDOMException& e) override;
    void SetErrorPosition(CQnDOMException& e) override;
    void OnError(const CQnDOMException& e) override;
    void SetParserError(const CQnDOMException& e);
    void SetDtdError(unsigned short code);
    void CallDocumentEventsError(const CQnDOMException& e);
    void CallDocumentEventsEnd();

    // ---- modes ----
    void SetModeXmlValidation(EnumXmlValidation v) { m_validation = v; }
    EnumXmlValidation GetModeXmlValidation() const { return EnumXmlValidation(m_validation); }
    bool isModeNotValid() const { return m_validation == 0; }
    void SetModeEntityExpansion(EnumXmlEntRefExpansion e) { m_entityExpansion = e; }
    EnumXmlEntRefExpansion GetModeEntityExpansion() const {
        return EnumXmlEntRefExpansion(m_entityExpansion);
    }
    void setDisableExternalDTD(bool on) { m_entityExpansion = on ? 0 : 3; }
    bool isModeExpandSubset() const {
        return m_validation != 0 || m_entityExpansion == 2 || m_entityExpansion == 3;
    }
    bool isModeExpandExternalEntity() const { return isModeExpandSubset(); }
    virtual void setModeStandAloneYes(bool on) { m_standAloneYes = on; }
    void SetModeXML(bool on) { m_modeXml = on; }
    bool IsModeXML() const { return m_modeXml; }
    void setInternal(bool on) { m_internal = on; }
    bool isInternal() const { return m_internal; }
    void setModeLoad(bool on) { m_modeLoad = on; }
    bool isModeLoad() const { return m_modeLoad; }
    void SetAbort(bool on) { m_abort.store(on, std::memory_order_release); }
    bool IsAbort() const { return m_abort.load(std::memory_order_acquire); }
    void SetMemory(bool on) { m_memory = on; }
    bool IsMemory() const { return m_memory; }
    void SetExternalExtend(bool on) { m_externalExtend = on; }
    bool IsExternalExtend() const { return m_externalExtend; }
    virtual void SetDtdApplication(DtdTreeEvents* sink) { m_dtdApplication = sink; }
    DocumentEvents* GetDtdApplication() const { return m_dtdApplication; }

    // ---- system id and entity namespace ----
    // Stores the id; a non-empty id sets the XML mode (document entity or not).
    virtual void SetDtdSystemID(CXmlSystemId id);
    CXmlSystemId GetDtdSystemID() const { return m_dtdSystemId; }
    // Installs a new holder around ns (not owned; ns may be null); answers the namespace of
    // the holder it replaces.
    CXmlEntityNamespace* SetEntityNamespace(CXmlEntityNamespace* ns);
    CXmlEntityNamespace* GetEntityNamespace() const;

    // ---- the tree ----
    // The current tree, else the closed one (empty when none).
    virtual CDtdTree GetDtdTree() const;
    // False, changing nothing, when the handler already has a current tree.
    bool SetDtdTree(const CDtdTree& tree);
    // Keeps the current tree only as a plain pointer (its owner holds it).
    void CloseDtdTree();
    void ClearDtdTree();
    // A new tree made current when there is none; empty while a parse runs.
    CDtdTree StartDtdTree();

    // ---- DOCTYPE and DTD assembly ----
    void OnStartDTD() override;
    void OnEndDTD() override;
    void OnStartDOCTYPE() override;
    void OnEndDOCTYPE() override;
    void OnFindRootElementDecl(CVovidString& name) override;
    void OnFindInternalDTD() override;
    void OnFindExternalDTD(CVovidString& systemLiteral, CVovidString& publicLiteral) override;
    void OnStartTextDeclaration() override;
    void OnEndTextDeclaration() override;
    void OnUnknownString(CVovidString& text) override;
    void OnNoticeCompatibilityCharacter() override;

    // ---- DTD events: declarations, literals, references, conditional sections ----
    void OnFindStandalone(CVovidString& v) override;
    void OnFindVersion(CVovidString& v) override;
    void OnFindEncoding(CVovidString& v) override;
    // The encoding (or content type) the reader found for the text: the subset being filled
    // keeps it, or, before the subset exists, the subset made next takes it.
    void OnDetectEncoding(CXmlEncoding::EnumXmlEncodingType t) override;
    void OnDetectContentType(CVovidString& v) override;
    void OnStartComment() override;
    void OnFindComment(CVovidString& v) override;
    void OnEndComment() override;
    void OnFindCharacterReference(const char16_t* chars) override;
    void OnFindProcessingInstructionTarget(CVovidString& v) override;
    void OnFindProcessingInstructionContent(CVovidString& v) override;
    // The start and end of a processing instruction: nothing to do.
    void OnStartProcessingInstruction() {}
    void OnEndProcessingInstruction() {}
    void OnStartElementDeclaration() override;
    void OnEndElementDeclaration() override;
    void OnFindElementName(CVovidString& v) override;
    void OnFindElementContentName(H::EnumDtdElementContent k) override;
    void OnFindElementContentChild(H::EnumDtdElementChild k) override;
    void OnFindElementContentChild(CVovidString& v) override;
    void OnFindOrder(H::EnumDtdOrder k) override;
    void OnFindOccurs(H::EnumDtdOccurs k) override;
    void OnStartGroup() override;
    void OnEndGroup() override;
    void OnStartAttlistDeclaration() override;
    void OnEndAttlistDeclaration() override;
    void OnFindAttlistDeclarationElementName(CVovidString& v) override;
    void OnStartAttributeDeclaration() override;
    void OnEndAttributeDeclaration() override;
    void OnFindAttributeName(CVovidString& v) override;
    void OnFindAttributeType(CVovidString& v) override;
    void OnFindAttributeType(H::EnumDtdAttributeType k) override;
    void OnStartAttributeDefaultValue() override;
    void OnEndAttributeDefaultValue() override;
    void OnFindAttributeDefaultValue(CVovidString& v) override;
    void OnFindAttributeDefaultValue(H::EnumDtdAttributeDefault k) override;
    void OnFindAttributeDefaultValueFixed(CVovidString& v) override;
    void OnFindNOTATIONDeclaredName(CVovidString& v) override;
    void OnStartParamEntityDeclaration() override;
    void OnEndParamEntityDeclaration() override;
    void OnFindParamEntityDeclarationName(CVovidString& v) override;
    void OnStartEntityLiteral() override;
    void OnEndEntityLiteral() override;
    void OnFindEntityLiteral(CVovidString& v) override;
    void OnStartGeneralEntityDeclaration() override;
    void OnEndGeneralEntityDeclaration() override;
    void OnFindGeneralEntityDeclarationName(CVovidString& v) override;
    void OnFindExternalID(H::EnumDtdExternalID k) override;
    void OnFindPublicLiteral(CVovidString& v) override;
    void OnFindSystemLiteral(CVovidString& v) override;
    void OnFindNDATADeclaredName(CVovidString& v) override;
    void OnFindGeneralEntityReference(CVovidString& name, CVovidString& value) override;
    void OnFindParamEntityReference(CVovidString& name, CVovidString& value) override;
    void OnStartReferenceLiteral() override;
    void OnEndReferenceLiteral() override;
    void OnStartNotationDeclaration() override;
    void OnEndNotationDeclaration() override;
    void OnFindNotationName(CVovidString& v) override;
    void OnStartConditionalSection() override;
    void OnEndConditionalSection() override;
    void OnFindConditionalKeyword(H::EnumDtdConditionalKeyword k) override;
    void OnFindConditionalContentStart() override;
    void OnFindConditionalContent(CVovidString& v) override;

  protected:
    // Makes or takes over the subset that the DTD starting now fills (kind: 1 a DTD read by
    // itself, 2 a document's internal subset) and makes this handler the tree's present
    // handler; false (0x1100 recorded) when another handler is present.
    bool HandlerMakeTree(int kind);
    void InitTree();
    // True for a tree's stored clone between parses.
    bool IsCloneHandler() const;
    // Parses text into the tree in place; an error is recorded in the tree, never thrown.
    void CreateDtdTree(CVovidString& text);

    // Stacks of the open conditional sections, the open references (parameter-entity
    // reference nodes and the declarations of general entities being expanded) and the
    // open content groups. Each is made on its first push and holds plain node pointers,
    // no reference: a node stays alive through the tree while it is on a stack. Pushing an
    // empty handle does nothing; popping or peeking an empty stack gives an empty handle.
    void PushConditionalSection(const CDtdNode& section);
    CDtdNode PopConditionalSection();
    void PushReference(const CDtdNode& reference);
    CDtdNode PopReference();
    CDtdNode PeekReference() const;
    bool IsInReference() const;
    // True when the top open reference is a parameter-entity reference.
    bool IsInParameterReference() const;
    void PushGroupNest(const CDtdNode& group);
    CDtdNode PopGroupNest();
    CWynDtdNode* GetLastGroupNest() const;
    // The open general-entity reference of that name (the nearest to the top); empty when
    // none.
    CDtdNode SearchGeneralReference(const CVovidString& name) const;
    // Empties name and answers the kind of entity the subset being filled stands for: the
    // document (6) for a subset other than the external one, the external subset (7);
    // for any other container 0x1300 is recorded and the answer is 9 (unspecified).
    CXmlSystemId::EnumXmlEntityType getEntityNameNow(CVovidString& name);
    // Ends the declaration being read: it goes to the current container, where the tree
    // checks and registers it. False (the refusal recorded as the parse's error) when
    // there is no declaration or container, or the tree refuses it.
    bool appendHandlerDecl();

    // A parameter-entity reference between declarations, and inside one; the end of the
    // replacement text of a parameter-entity reference.
    void OnFindParameterEntityReferenceOut(CVovidString& name, CVovidString& text);
    void OnFindParameterEntityReferenceIn(CVovidString& name, CVovidString& text);
    void EndParameterReferenceLiteral();
    // A reference to an undeclared parameter entity: the tree is told; false (0x121F
    // recorded) while validating.
    bool checkUndefinedParameterEntity();

  private:
    friend class CWynDtdBuilder;
    static void WorkerProcedure(SXML_THREAD_PARSING_INFO* info);
    bool StartParseIn(bool threaded);
    CAdminObject<CWynXmlDocParser> runningParser() const;
    void releaseParser();
    void reportEnd(DocumentEvents* sink, const CQnDOMException& e, bool positionless);
    void clearPresent();
    [[noreturn]] void failStart();
    bool abortAsked() const { return m_abortAsked.load(std::memory_order_acquire); }
    CAdminObject<CWynXmlDocParseEventHandler> clone();
    void joinWorker();

    // ---- filling the tree from the DTD events (dtdbuilder.cpp) ----
    friend class DtdTreeFiller;
    // A parser the filler runs itself (a DTD read by itself, a document's external subset
    // read for the static loads), with the URI of the entity it reads.
    struct FillFrame {
        CWynXmlDocParser* parser;
        std::u16string uri;
        bool text;  // DTD text handed in as a string, not an entity's bytes
    };
    // Whether the parse reads DTD text handed in as a string (which has no encoding).
    bool readingText() const;
    // Starts filling tree: the modes of the parse and the caller's file system.
    void beginFill(const CDtdTree& tree, bool validate, bool readExternal, CXmlFileSystem* fs);
    // Ends a fill: no reference stays open on the tree, the stacks are emptied.
    void endFill();
    // Where a failure of the filler goes once it is recorded: the handler's first error.
    virtual void fillFailed(const CQnDOMException& e);
    void fail(unsigned short code);
    void fail(const CQnDOMException& e);
    void stopAll();
    bool stopped() const { return m_fillError.IsError(); }
    void run(CAdminObject<CWynXmlStreamReader>& reader, int entityType, const std::u16string& uri);
    std::u16string currentBase() const;
    std::u16string resolve(const std::u16string& base, const std::u16string& systemId) const;
    // The URI a parameter entity's replacement text is read at; empty when its text comes
    // from nowhere of its own (undeclared, or external and not read).
    bool referenceBase(const CWynDtdNode* reference, std::u16string& base) const;
    CWynDtdNode* container() const { return m_container.get(); }
    bool inInternalSubsetProper() const;
    void startDecl(int mode);
    long openDecl() const;
    bool nameFits(int mode);
    void append(const CDtdNode& n);
    CDtdNode fromText(CDtdNode n);
    void takePendingReference(const CDtdNode& decl);
    // Pushes the reference and gives the declaration of its entity and its replacement
    // text (empty when it is undeclared or external and not read); false when the
    // reference fails (refusedHere: 0x1301, a reference inside a declaration of the
    // internal subset).
    bool openReference(const CDtdNode& ref, bool refusedHere, CDtdNode& decl, std::u16string& text);
    bool appendToContainer(const CDtdNode& n);
    // Whether a finished declaration stays in the tree as its DTD text only (an entity or
    // attribute-list declaration after an external parameter entity that was not read).
    bool keptAsText(const CDtdNode& decl) const;
    void endDecl();
    void defaultText(const std::u16string& text, bool normalise);
    // Gives a detected encoding and content type that wait for their subset to the subset
    // being filled.
    void takePendingEncoding();
    void fillStartDTD();
    void fillEndDTD();
    void fillStartDOCTYPE();
    void fillEndDOCTYPE();
    void fillRootElementDecl(CVovidString& name);
    void fillExternalDTD(CVovidString& systemLiteral, CVovidString& publicLiteral);
    // Reads the external subset of the document's DOCTYPE through a clone of this handler
    // into a further subset of the tree.
    void readExternalSubset();

    SXML_THREAD_PARSING_INFO m_threadInfo;
    mutable std::mutex m_parserLock;  // guards m_threadInfo.m_parser against other threads
    std::thread m_thread;
    std::atomic<bool> m_running{false};
    std::atomic<std::thread::id> m_parseThread{};
    int m_validation = 1;
    int m_entityExpansion = 3;
    bool m_standAloneYes = false;
    CDtdNode m_container;  // the subset the next DTD fills
    CXmlSystemId m_dtdSystemId;
    DocumentEvents* m_dtdApplication = nullptr;
    bool m_memory = false;
    // Counted: a clone shares it, and the tree the handler fills receives it (InitTree).
    CDtdEntityNamespace m_entityNamespace;
    std::atomic<bool> m_abort{false};
    // Abort was asked for during this parse: the parse records 0x1101 where it stops. The
    // stop flag alone (InAbort, an error of an earlier parse) records nothing.
    std::atomic<bool> m_abortAsked{false};
    bool m_modeXml = false;
    bool m_internal = false;
    bool m_doctypeOpen = false;
    CWynDtdTree* m_closedTree = nullptr;
    bool m_modeLoad = false;
    bool m_externalExtend = false;
    bool m_encodingPending = false;  // detected before the subset node existed
    int m_encoding = 0;
    std::u16string m_contentType;
    std::unique_ptr<CWynDtdPointerContainer> m_condSections, m_references, m_groupNest;

    // The state of the fill: the construct being read (1 none, 2 text declaration, 3
    // element, 4 attribute list, 5 attribute definition, 6 parameter entity, 7 general
    // entity, 8 notation, 9 conditional-section keyword expected), the declaration being
    // built, the node that receives its next part and the attribute definition being read.
    int m_declMode = 1;
    int m_externalIdKind = 0;  // SYSTEM or PUBLIC of the declaration being read; 0: none
    CDtdNode m_decl;
    CWynDtdNode* m_node = nullptr;
    CWynDtdNode* m_attribute = nullptr;
    // The outermost parameter-entity reference open inside the declaration, with the
    // innermost open group and the declaration read when it began.
    CDtdNode m_paramEntityRef;
    CWynDtdNode* m_groupAtReference = nullptr;
    long m_declAtReference = 0;
    bool m_refEndsInName = false;  // its text ends in a name character
    CDtdNode m_pendingRef;  // ended before the name of its declaration came
    CDtdNode m_delayedRef;  // the next node made takes its name from it
    CDtdNode m_sectionRef;  // written where a conditional section's keyword stands
    CDtdTree m_fillTree;  // the tree being filled, held while the fill runs
    bool m_fillValidate = false;
    bool m_fillReadExternal = true;
    CXmlFileSystem* m_fileSystem = nullptr;
    CQnDOMException m_fillError;  // the first failure of the fill
    std::vector<FillFrame> m_frames;
    CDtdNode m_nextSubset;  // the subset the next start of a DTD fills
    bool m_dtdFilled = false;  // the DTD now read fills a subset of its own
    long m_declSerial = 0;
    bool m_inDefault = false;
    bool m_inMarkup = false;  // inside a comment or processing instruction
    bool m_forwarded = false;
    std::function<std::u16string()> m_baseHook;
    bool m_refsOpened = false;  // this fill has told the tree of an open reference
    int m_refLine = 0, m_refColumn = 0;  // where the outermost open reference was written
    std::u16string m_doctypeSystem, m_doctypePublic, m_piTarget;
};

// A handler with the library's memory manager: the concrete class of clones.
class XMLTREE_API CWynDtdParseEventHandlerTwin : public CWynDtdParseEventHandler {
  public:
    CWynDtdParseEventHandlerTwin();
    explicit CWynDtdParseEventHandlerTwin(CWynDtdParseEventHandler* source);
    const MemManager* getAllocInfo() const override;
};

// The handler with the entry points that build DTD trees. Concrete builders supply
// getAllocInfo (CWynDtdLoadBuilder, the document handlers).
class XMLTREE_API CWynDtdBuilder : public CWynDtdParseEventHandler {
  public:
    CWynDtdBuilder();
    explicit CWynDtdBuilder(CWynDtdBuilder* unused);
    ~CWynDtdBuilder() override;

    // Reads the DTD file id names into tree, filling its last subset (a new tree gets the
    // leading subset and one of its own). With the tree's event listener the read runs on a
    // worker thread and false comes back at once.
    bool LoadFile(CDtdTree& tree, CXmlSystemId& id);
    // Reads DTD text into tree in place; validates unless the tree is in not-valid mode.
    bool LoadStringA(CDtdTree& tree, CVovidString& text, CXmlSystemId declared);
    // A DTD file read into a new tree; with events, on a worker (empty handle at once).
    CDtdTree createDtdTree(CXmlSystemId& id, DtdTreeEvents* events);
    CDtdTree createDtdTreeString(CVovidString& text);
    // A new tree: the leading subset, an empty external subset and a stored clone handler.
    CDtdTree createDtdTreeNew();
    // A deep copy of a tree, checked again.
    static CDtdTree cloneDtdTree(const CDtdTree& tree);

    void Abort() override;
    void SetDtdSystemID(CXmlSystemId id) override;
    void SetDtdApplication(DtdTreeEvents* sink) override;
    void setModeStandAloneYes(bool on) override;
    CXmlEntityNamespace* setEntityNamespace(CXmlEntityNamespace* ns);
    CDtdTree GetDtdTree() const override;

  protected:
    // Keeps a parser with the builder (counted) until the builder goes; nothing in the
    // library reads it.
    void SetDtdParser(CAdminObject<CWynXmlDocParser>& parser);
    void SetDtdParser(CWynXmlDocParser* parser);
    SXML_THREAD_PARSING_INFO m_builderInfo;

  private:
    CWynDtdParseEventHandler* m_target;
};

// The builder the static DTD operations create, with the library's memory manager.
class XMLTREE_API CWynDtdLoadBuilder : public CWynDtdBuilder {
  public:
    const MemManager* getAllocInfo() const override;
};

// Static DTD operations on tree handles.
class XMLTREE_API CWynDtdManager {
  public:
    static CDtdTree CreateDtdTree();
    // Aborts the handler that fills or writes the tree (0x1104 for an empty handle).
    static void Abort(CDtdTree& tree);
    // The sink of the tree's later loads and saves (not counted).
    static void Advise(CDtdTree& tree, DtdTreeEvents* events);
    static bool Unadvise(CDtdTree& tree);
    // The sink of a document's later loads and saves, as CWynDOMManager::Advise sets it.
    static void AdviseDocument(CWynDOMManager::DocumentRef& document, DocumentEvents* sink);
    // A path as a URI: a leading "/" makes a file: URI, any other text is kept as a URI
    // (unescaped and escaped again), so a relative path stays relative.
    static CVovidString ResolveSystemIdPath(const CVovidString& path);
    // Reads a DTD file into the tree's last subset, by the tree's load options; 0x1100 while
    // another handler fills or writes the tree.
    static bool LoadFile(CDtdTree& tree, CVovidString path);
    static bool LoadString(CDtdTree& tree, CVovidString& text, CVovidString path);
    // Writes every subset with a system id, one subset to a path, the external subset.
    static bool SaveFile(const CDtdTree& tree);
    static bool SaveFileAs(const CDtdTree& tree, const CDtdNode& subset, const CVovidString& path);
    static bool SaveExternalSubset(const CDtdTree& tree, const CVovidString& path);

    // Convenience loads on the caller's thread that throw the first error; a failed read
    // leaves the tree as it was.
    // A DTD file (a path or a file: URI) read into a new tree.
    static CDtdTree createDtdTree(const CVovidString& path, const DtdLoadOptions& options = {});
    // DTD text read into a new tree; base resolves relative system ids.
    static CDtdTree createDtdTreeString(const CVovidString& text, const CVovidString& base = {},
                                        const DtdLoadOptions& options = {});
    // The internal and external subsets of a document's DOCTYPE; an empty handle when the
    // document has none.
    static CDtdTree createDocumentDtdTree(const CVovidString& path,
                                          const DtdLoadOptions& options = {});
    // DTD text read into an existing tree, as a further subset.
    static bool LoadStringA(CDtdTree& tree, const CVovidString& text, const CVovidString& base);
};

}  // namespace RAVAZ
