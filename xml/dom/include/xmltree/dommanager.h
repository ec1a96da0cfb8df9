// The DOM manager: creates documents, keeps their load and save options, loads XML text
// into a document and saves a document or element as XML text.
//
// Failures are CQnDOMException codes. A load or save either throws its failure or, when
// the document's error-notification option of that kind is not 0, stores it on the document
// (GetQnDOMException) and returns false. Loads and saves run on the caller's thread, or on
// one worker thread when the document has a DocumentEvents sink (Advise) and the
// synchronous option of the kind is not 1: the call then returns false at once and the sink
// hears of the end on the worker (OnThreadStart, the end report, OnThreadEnd).
#pragma once

#include "markscan/bytestream.h"
#include "markscan/writers.h"
#include "xmltree/document.h"

namespace RAVAZ {

// The sink of loads and saves, implemented by the caller.
class XMLTREE_API DocumentEvents {
  public:
    virtual ~DocumentEvents();
    virtual void OnLoadEnd() = 0;
    virtual void OnSaveEnd() = 0;
    virtual void OnErrorEnd(unsigned short code, const CVovidString& description) = 0;
    virtual int GetEventMode() { return 0; }
    // A negative status stops the worker before it starts the work.
    virtual long OnThreadStart() { return 0; }
    virtual void OnThreadEnd() {}
    virtual bool OnErrorDetail(const CVovidString& description, const CVovidString& publicId,
                               const CVovidString& systemId, int line, int column,
                               const CQnDOMException& error) = 0;
};

class CWynDOMManager;

// Counted handle on a DOM manager; it also scopes the option enumerations.
class XMLTREE_API CDOMManager {
  public:
    enum EnumXmlLoadOption {
        ENUM_LOAD_VALIDATION = 1,
        ENUM_LOAD_EXTFILE_EXPANSION = 2,
        ENUM_LOAD_ENTREF_EXPANSION = 3,
        ENUM_LOAD_ERROR_NOTIFICATION = 128,
        ENUM_LOAD_INITIAL_HEAPSIZE = 4096,
        ENUM_LOAD_SYNCHRONOUS = 32768,
    };
    enum EnumXmlSaveOption {
        ENUM_SAVE_END_OF_LINE = 1,
        ENUM_SAVE_OPTIONAL_WHITE_SPACE = 2,
        ENUM_SAVE_DEFAULTED_ATTR = 3,
        ENUM_SAVE_ERROR_NOTIFICATION = 128,
        ENUM_SAVE_INITIAL_HEAPSIZE = 4096,
        ENUM_SAVE_SYNCHRONOUS = 32768,
    };
    // Values of the validation option.
    enum { ENUM_VALIDATION_OFF = 0, ENUM_VALIDATION_ON = 1 };
    // Values of the error-notification options of loads and saves.
    enum { ENUM_ERROR_NOTIFICATION_BY_EXCEPTION = 0, ENUM_ERROR_NOTIFICATION_BY_RET_VALUE = 1 };
    // Values of the end-of-line save option.
    enum { ENUM_END_OF_LINE_LF = 0, ENUM_END_OF_LINE_CR = 1, ENUM_END_OF_LINE_CRLF = 2 };
    // Values of the optional-white-space save option.
    enum { ENUM_OPTIONAL_WHITE_SPACE_FALSE = 0, ENUM_OPTIONAL_WHITE_SPACE_TRUE = 1 };
    // Values of the defaulted-attribute save option.
    enum { ENUM_DEFAULTED_ATTR_REMOVED = 0, ENUM_DEFAULTED_ATTR_INCLUDED = 1 };
    // Values of the external-file option.
    enum {
        ENUM_EXTFILE_EXPANSION_ALL = 0,
        ENUM_EXTFILE_EXPANSION_NOTHING = 1,
        ENUM_EXTFILE_EXPANSION_GENERALENT = 2,
        ENUM_EXTFILE_EXPANSION_DTD_PARAMENT = 3
    };
    // Values of the entity-reference option.
    enum {
        ENUM_ENTREF_EXPANSION_INCLUDE = 0,
        ENUM_ENTREF_EXPANSION_REPLACE = 1,
        ENUM_ENTREF_EXPANSION_NOT_EXPAND = 2
    };

    CDOMManager() noexcept : m_p(nullptr) {}
    explicit CDOMManager(CWynDOMManager* p) noexcept;
    CDOMManager(const CDOMManager& other) noexcept;
    CDOMManager& operator=(const CDOMManager& other) noexcept;
    virtual ~CDOMManager();
    // Creates a manager and holds it.
    virtual void CreateInstance();
    CWynDOMManager* operator->() const noexcept { return m_p; }
    CWynDOMManager& operator*() const noexcept { return *m_p; }
    bool operator==(const CDOMManager& o) const noexcept { return m_p == o.m_p; }
    bool operator!=(const CDOMManager& o) const noexcept { return m_p != o.m_p; }
    static CInhNodeObj<CWynDocument, Node> CreateDocument();
    static void ReleaseDocument(CInhNodeObj<CWynDocument, Node>& document);

  private:
    void addRef() noexcept;
    void release() noexcept;
    CWynDOMManager* m_p;
};

// The XML-declaration record of a document fragment (its text declaration when saved). The
// fragment holds it; it knows the fragment by a plain pointer, so the two form no cycle.
class XMLTREE_API CWynDomXmlDocFragment : public CBaseObject {
  public:
    // Plain accessors of the fields below, as those of CWynDocumentXmlInfo: an encoding set
    // by name also sets its type, one set by type its canonical name.
    CWynDocumentFragment* GetDocument() const noexcept { return fragment; }
    void SetDocument(CWynDocumentFragment* f) noexcept { fragment = f; }
    CVovidString GetXmlSystemId() const { return systemId; }
    void SetXmlSystemId(const CVovidString& s) { systemId = s; }
    CVovidString GetXmlVersion() const { return version; }
    void SetXmlVersion(const CVovidString& v) { version = v; }
    CVovidString GetXmlEncoding() const { return encodingName; }
    void SetXmlEncoding(const CVovidString& name, CXmlEncoding::EnumXmlByteOrder order) {
        encodingName = name;
        encodingType = CXmlEncoding(name, order).getType();
    }
    CXmlEncoding::EnumXmlEncodingType GetXmlEncodingType() const {
        return static_cast<CXmlEncoding::EnumXmlEncodingType>(encodingType);
    }
    void SetXmlEncodingType(CXmlEncoding::EnumXmlEncodingType type) {
        encodingType = type;
        encodingName = CXmlEncoding(type).getName();
    }

    CWynDocumentFragment* fragment = nullptr;
    CVovidString systemId;  // absolute
    CVovidString version = CVovidString2(u"1.0");
    CVovidString encodingName;
    int encodingType = 1;
};

// The manager: static entry points on documents, and Advise, the one operation that needs
// a manager object.
class XMLTREE_API CWynDOMManager : public CBaseObject {
  public:
    using DocumentRef = CInhNodeObj<CWynDocument, Node>;

    static DocumentRef CreateDocument();
    static void ReleaseDocument(DocumentRef& document);
    static CQnDOMException GetQnDOMException(DocumentRef& document);

    // Fragments with their own declaration record; their property failures are stored on
    // the fragment (0x1104 for a fragment made without a record).
    using FragmentRef = CInhNodeObj<CWynDocumentFragment, Node>;
    static FragmentRef CreateDocumentFragment(DocumentRef& document);
    static CQnDOMException GetQnDOMException(FragmentRef& fragment);
    static CVovidString GetXmlSystemId(FragmentRef& fragment);
    static void SetXmlSystemId(FragmentRef& fragment, CVovidString& systemId);
    static CVovidString GetXmlVersion(FragmentRef& fragment);
    static void SetXmlVersion(FragmentRef& fragment, CVovidString& version);
    static CVovidString GetXmlEncoding(FragmentRef& fragment);
    static void SetXmlEncoding(FragmentRef& fragment, CVovidString& name);
    static CXmlEncoding::EnumXmlEncodingType GetXmlEncodingType(FragmentRef& fragment);
    static void SetXmlEncodingType(FragmentRef& fragment, CXmlEncoding::EnumXmlEncodingType type);
    static CVovidString GetContentType(FragmentRef& fragment);
    static void SetContentType(FragmentRef& fragment, CVovidString& type);

    static bool SetLoadOption(DocumentRef& document, CDOMManager::EnumXmlLoadOption option,
                              int value);
    static bool SetSaveOption(DocumentRef& document, CDOMManager::EnumXmlSaveOption option,
                              int value);
    // Namespace processing of later loads (on by default).
    static void SetDisableNamespace(DocumentRef& document, bool disable);

    // The sink of later loads and saves (not counted: the caller keeps it alive).
    virtual void Advise(DocumentRef& document, DocumentEvents* sink);
    static bool Unadvise(DocumentRef& document);
    // Stops a running load or save (it ends with 0x1101); nothing when none runs.
    static void Abort(DocumentRef& document);
    // Waits for the end of the worker threads of every document (never the calling
    // thread); with endingOnly, of those past their last report to the sink only (their
    // sink's OnThreadEnd and the thread's own end remain). A server that unloads calls it
    // once nothing holds it, so that no worker still runs its code.
    static void JoinWorkers(bool endingOnly);

    // Properties of the XML declaration and the DOCTYPE.
    static CVovidString GetXmlSystemId(DocumentRef& document);
    static void SetXmlSystemId(DocumentRef& document, CVovidString& systemId);
    static CVovidString GetXmlVersion(DocumentRef& document);
    static void SetXmlVersion(DocumentRef& document, CVovidString& version);
    static CVovidString GetXmlEncoding(DocumentRef& document);
    static void SetXmlEncoding(DocumentRef& document, CVovidString& name);
    static CXmlEncoding::EnumXmlEncodingType GetXmlEncodingType(DocumentRef& document);
    static void SetXmlEncodingType(DocumentRef& document, CXmlEncoding::EnumXmlEncodingType type);
    static CVovidString GetXmlStandaloneDecl(DocumentRef& document);
    static void SetXmlStandaloneDecl(DocumentRef& document, CVovidString& text);
    static bool GetHasInternalDtd(DocumentRef& document);
    static void SetHasInternalDtd(DocumentRef& document, bool on);
    static CVovidString GetDtdSystemId(DocumentRef& document);
    static CVovidString GetDtdPublicId(DocumentRef& document);
    static void SetDtdSystemId(DocumentRef& document, CVovidString& id);
    static void SetDtdPublicId(DocumentRef& document, CVovidString& id);
    static CVovidString GetContentType(DocumentRef& document);
    static void SetContentType(DocumentRef& document, CVovidString& type);

    // Loads into an empty document: a path or URI (read from the caller's stream when one is
    // given, or through the caller's file system, which then also serves the document's
    // external entities), or UTF-16 text.
    static bool LoadFile(DocumentRef& document, CVovidString& systemId,
                         CXmlSequentialStream* stream = nullptr);
    static bool LoadFileEx(DocumentRef& document, CVovidString& systemId,
                           CXmlFileSystem* fileSystem);
    static bool LoadStringA(DocumentRef& document, CVovidString& text);
    static bool LoadStringA(DocumentRef& document, const unsigned short* buffer,
                            unsigned int length);

    // Saves a document or an element (with its owner document's declaration).
    static bool SaveFile(Node& node, CVovidString& systemId,
                         CXmlSequentialStream* stream = nullptr);
    static bool SaveFileEx(Node& node, CVovidString& systemId, CXmlFileSystem* fileSystem);
    static bool SaveString(Node& node, CStringBuffer& buffer);

  protected:
    // Whether a load or save runs on the document (its running handler has not finished).
    // For classes built on the manager, such as a server's bridge to its sinks; safe to
    // call while the operation runs on a worker.
    static bool IsDocumentProcessing(DocumentRef& document);
};

// A file name or URI as an absolute URI: a path becomes a "file:" URI, resolved against the
// current directory when relative; a URI with a scheme is kept (re-escaped).
XMLTREE_API CVovidString ResolveSystemIdPath(const CVovidString& path);

// Resolves a relative reference against an absolute base URI (RFC 3986, section 5.2).
XMLTREE_API CVovidString ResolveUriReference(const CVovidString& base,
                                             const CVovidString& reference);

}  // namespace RAVAZ
