// The document object (QnDocument): the document node's wrapper, the owner
// of the document's keeper and lock, its cached load and save options and
// the bridge of its loads and saves to the connected event sinks.
#pragma once

#include "nodecore.h"

namespace domcom2 {

class DocumentObject;

// The library's events of a document's loads and saves, passed on to the
// sinks connected to the document. Advise prepares an operation; when a
// sink is connected the library runs it on its worker thread, which takes
// the document's lock at its start (OnThreadStart) and leaves it before the
// sinks are called.
class DocumentEventsBridge final : public RAVAZ::DocumentEvents {
  public:
    explicit DocumentEventsBridge(DocumentObject* document) : document_(document) {}
    ~DocumentEventsBridge() override;

    void OnLoadEnd() override;
    void OnSaveEnd() override;
    void OnErrorEnd(unsigned short code, const RAVAZ::CVovidString& description) override;
    int GetEventMode() override { return 1; }
    long OnThreadStart() override;
    void OnThreadEnd() override;
    bool OnErrorDetail(const RAVAZ::CVovidString&, const RAVAZ::CVovidString&,
                       const RAVAZ::CVovidString&, int, int,
                       const RAVAZ::CQnDOMException&) override {
        return false;
    }

    // Called under the document's lock by the manager's members.
    void Clear();
    // kind 1 load, 2 save; the client's file system and stream, or null.
    void Advise(int kind, IXmlFileSystem* fileSystem, ISequentialStream* stream);
    // The end of the member: resets unless the operation went to the worker;
    // an operation that found a sink but never reached the worker (the
    // library refused it at once) is reset here too.
    void Unadvise();

    bool Busy() const { return kind_.load() != 0; }
    bool HasSink() const { return hasSink_; }
    RAVAZ::CXmlFileSystem* FileSystem();
    RAVAZ::CXmlSequentialStream* Stream() { return stream_; }

  private:
    void reset();
    // Calls one sink; a sink that fails is skipped.
    void fire(IUnknown* sink, DISPID id, VARIANT* args, UINT count);
    // The operation's end on the worker: the reset, and the document's lock left.
    void endOperation();
    void endObserved(DISPID id, unsigned short code, const RAVAZ::CVovidString* description);
    void dropDocumentReference();

    DocumentObject* document_;
    std::atomic<int> kind_{0};
    bool hasSink_ = false;
    std::vector<ComPtr<IUnknown>> sinks_;
    RAVAZ::CXmlSequentialStream* stream_ = nullptr;
    struct FileSystemBridge* fileSystem_ = nullptr;
    // References taken by Advise for operations whose worker has not yet
    // ended (a new operation can start before the last worker lets go).
    std::atomic<int> documentHolds_{0};
};

// The document's most derived IQn interface.
#if DOMCOM_LEVEL1
using DocumentInterface = IQnDocument;
inline constexpr const IID* kDocumentIid = &IID_IQnDocument;
#else
using DocumentInterface = IQnDocumentEx;
inline constexpr const IID* kDocumentIid = &IID_IQnDocumentEx;
#endif

class DocumentObject : public NodeCore<DocumentInterface, kDocumentIid, 9, DocumentObject>,
                       public ConnectionPointContainerImpl<DocumentObject>,
                       public ProvideClassInfo2Impl<&kTypeLib_VantrelXML, &CLSID_QnDocument>,
                       public ObjectSafetyImpl<DocumentObject, kLevel1> {
  public:
    DocumentObject() : events_(this) {}

    static const InterfaceEntry* Interfaces();
    static const IID* const* ErrorInfoInterfaces();
    static const IID* const* SourceInterfaces();

    HRESULT FinalConstruct();
    void FinalRelease();

    // IQnDocument
    HRESULT get_doctype(IQnDocumentType** doctype) override;
    HRESULT get_implementation(IQnDOMImplementation** implementation) override;
    HRESULT get_documentElement(IQnElement** documentElement) override;
    HRESULT createElement(BSTR tagName, IQnElement** newElement) override;
    HRESULT createDocumentFragment(IQnDocumentFragment** newDocumentFragment) override;
    HRESULT createTextNode(BSTR data, IQnText** newText) override;
    HRESULT createComment(BSTR data, IQnComment** newComment) override;
    HRESULT createCDATASection(BSTR data, IQnCDATASection** newCDATASection) override;
    HRESULT createProcessingInstruction(
        BSTR target, BSTR data, IQnProcessingInstruction** newProcessingInstruction) override;
    HRESULT createAttribute(BSTR name, IQnAttr** newAttr) override;
    HRESULT createEntityReference(BSTR name, IQnEntityReference** newEntityReference) override;
    HRESULT getElementsByTagName(BSTR tagName, IQnNodeList** resultList) override;
    HRESULT importNode(IQnNode* importedNode, VARIANT_BOOL deep, IQnNode** belongedNode) override;
    HRESULT createElementNS(BSTR namespaceURI, BSTR qualifiedName,
                            IQnElement** newElement) override;
    HRESULT createAttributeNS(BSTR namespaceURI, BSTR qualifiedName, IQnAttr** newAttr) override;
    HRESULT getElementsByTagNameNS(BSTR namespaceURI, BSTR localName,
                                   IQnNodeList** newNodeList) override;
    HRESULT getElementById(BSTR elementId, IQnElement** matchingElement) override;
#if !DOMCOM_LEVEL1
    // IQnDocumentEx
    HRESULT get_encoding(BSTR* encoding) override;
    HRESULT put_encoding(BSTR value) override;
    HRESULT get_version(BSTR* version) override;
    HRESULT put_version(BSTR value) override;
    HRESULT get_standalone(VARIANT_BOOL* standalone) override;
    HRESULT put_standalone(VARIANT_BOOL value) override;
    HRESULT get_documentURI(BSTR* documentURI) override;
    HRESULT put_documentURI(BSTR value) override;
    HRESULT renameNode(IQnNode* pNode, BSTR namespaceURI, BSTR name, IQnNode** pVal) override;

#endif
    // For the manager and the wrap rule (under the lock).
    RAVAZ::DocumentHandle Document() const {
        return RAVAZ::DocumentHandle(static_cast<RAVAZ::CWynDocument*>(node_.get()));
    }
    // Drops the object's own document and takes the given document node.
    void Adopt(const RAVAZ::Node& documentNode);
    // Exchanges trees, keepers and wrapper slots with another document
    // object (both locked).
    void SwapTrees(DocumentObject& other);
    // Empties the document after a failed load; a failure while emptying is thrown on
    // to the caller.
    void EmptyDocument();
    DocumentEventsBridge& Events() {
        return events_;
    }
    IQnDocument* AsDocument() {
        return static_cast<DocumentInterface*>(this);
    }

    LONG loadOptions[5] = {};
    LONG saveOptions[5] = {};

  private:
    static HRESULT marshaler(void* self, REFIID riid, void** ppv);
    template <class Make>
    HRESULT created(IUnknown** out, const IID& iid, Make&& make);
    // (Templates, as created: a std::function of a search could take memory before
    // the member's frame.)
    template <class Search>
    HRESULT searchResult(IQnNodeList** out, bool checkBusy, Search&& search);
    HRESULT declGet(BSTR* out, RAVAZ::CVovidString (*get)(RAVAZ::DocumentHandle&));
    HRESULT declPut(BSTR value, void (*set)(RAVAZ::DocumentHandle&, RAVAZ::CVovidString&));
    void releaseTree();

    RAVAZ::CDOMManager manager_;
    DocumentEventsBridge events_;
    ComPtr<IUnknown> marshaler_;
    friend class DocumentEventsBridge;
};

}  // namespace domcom2
