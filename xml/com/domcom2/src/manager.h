// The DOM manager (QnDOMManager), the exception object (QnDOMException) and
// the DOM implementation object (QnDOMImplementation).
#pragma once

#include "document.h"

namespace domcom2 {

// Offers XML documents to COM callers through three objects: one that loads, saves and configures
// documents, one that reports an error, and one that answers feature queries and creates document
// types and documents. Apart from createDocument, the manager's interface calls name their
// document in the first argument, so one manager can serve several documents. The load calls and
// the file saves are told apart inside by a mode number. A base wrapped in DOMCOM_L1_BASE exists
// in the version-1 build only, and the macro brings its own leading comma, so none may be written
// before it.
class QnDOMManager : public ObjectRoot,
                     public DispatchImpl<IQnDOMManager, &kTypeLib_VantrelXML, &IID_IQnDOMManager,
                                         &MembersResolveArgument>,
                     public SupportErrorInfoTable<QnDOMManager>,
                     public ObjectSafetyImpl<QnDOMManager, kLevel1>
                     DOMCOM_L1_BASE(Level1Manager<QnDOMManager>) {
  public:
    static const InterfaceEntry* Interfaces();
    static const IID* const* ErrorInfoInterfaces();
    HRESULT FinalConstruct();
    void FinalRelease();

    HRESULT createDocument(IQnDocument** newDocument) override;
    // The HRESULT and isSuccessful are separate answers, so a caller has to look at both. This
    // holds for the load and save calls too.
    HRESULT SetLoadOption(IQnNode* pDoc, EnumXmlLoadOption optionType, LONG value,
                          VARIANT_BOOL* isSuccessful) override;
    HRESULT SetSaveOption(IQnNode* pDoc, EnumXmlSaveOption optionType, LONG value,
                          VARIANT_BOOL* isSuccessful) override;
    HRESULT LoadFile(IQnNode* pDoc, VARIANT systemId, VARIANT_BOOL* isSuccessful) override;
    HRESULT SaveFile(IQnNode* pDoc, VARIANT systemId, VARIANT_BOOL* isSuccessful) override;
    // By COM rules pFileSystem is borrowed for the call; code that keeps it longer must take its
    // own reference.
    HRESULT LoadFileEx(IQnNode* pDoc, VARIANT systemId, IXmlFileSystem* pFileSystem,
                       VARIANT_BOOL* isSuccessful) override;
    HRESULT SaveFileEx(IQnNode* pDoc, VARIANT systemId, IXmlFileSystem* pFileSystem,
                       VARIANT_BOOL* isSuccessful) override;
    HRESULT LoadString(IQnNode* pDoc, BSTR xmlString, VARIANT_BOOL* isSuccessful) override;
    // Unlike the file saves, this has no success flag: the text comes back in pVal, and the caller
    // frees it with SysFreeString.
    HRESULT SaveString(IQnNode* pDoc, BSTR* pVal) override;
    HRESULT Abort(IQnNode* pDoc) override;
    // Takes the document because the error is asked for per document, not per manager.
    HRESULT get_QnDOMException(IQnNode* pDoc, IQnDOMException** pVal) override;
    HRESULT get_XmlSystemId(IQnNode* pDoc, BSTR* pVal) override;
    HRESULT put_XmlSystemId(IQnNode* pDoc, BSTR newVal) override;
    HRESULT get_XmlVersion(IQnNode* pDoc, BSTR* pVal) override;
    HRESULT put_XmlVersion(IQnNode* pDoc, BSTR newVal) override;
    HRESULT get_XmlEncoding(IQnNode* pDoc, BSTR* pVal) override;
    HRESULT put_XmlEncoding(IQnNode* pDoc, BSTR newVal) override;
    HRESULT get_XmlEncodingType(IQnNode* pDoc, EnumXmlEncodingType* pVal) override;
    HRESULT put_XmlEncodingType(IQnNode* pDoc, EnumXmlEncodingType newVal) override;
    HRESULT get_XmlStandaloneDecl(IQnDocument* pDoc, BSTR* pVal) override;
    HRESULT put_XmlStandaloneDecl(IQnDocument* pDoc, BSTR newVal) override;
    HRESULT get_HasInternalDtd(IQnDocument* pDoc, VARIANT_BOOL* pVal) override;
    // VARIANT_TRUE is -1, not 1, so newVal must be tested against zero and not compared with 1 or
    // a C++ true.
    HRESULT put_HasInternalDtd(IQnDocument* pDoc, VARIANT_BOOL newVal) override;
    HRESULT get_DtdPublicId(IQnDocument* pDoc, BSTR* pVal) override;
    HRESULT put_DtdPublicId(IQnDocument* pDoc, BSTR newVal) override;
    HRESULT get_DtdSystemId(IQnDocument* pDoc, BSTR* pVal) override;
    HRESULT put_DtdSystemId(IQnDocument* pDoc, BSTR newVal) override;
    HRESULT get_ContentType(IQnNode* pDoc, BSTR* pVal) override;
    HRESULT put_ContentType(IQnNode* pDoc, BSTR newVal) override;

  private:
    // Static, with the object passed as void*, so that a plain function pointer can refer to it.
    // The class has several bases at different addresses, so self must be the same pointer type
    // that the body casts back to.
    static HRESULT marshaler(void* self, REFIID riid, void** ppv);
    bool Untrusted() const;
    // The document of pDoc and, for the saves, the object saved (its node is
    // read under the document's lock).
    HRESULT reach(IUnknown* pDoc, bool documentOnly, DocumentObject** doc, WrapperBase** target);
    // A template so that lambdas can be passed directly; its body must be visible wherever it is
    // called.
    template <class F>
    HRESULT locked(DocumentObject* doc, F&& f);
    // Both option enums arrive here as LONG, so the code alone no longer tells which one it came
    // from; load carries that.
    HRESULT setOption(IQnNode* pDoc, LONG code, LONG value, VARIANT_BOOL* ok, bool load);
    void applyLoadOptions(DocumentObject* doc);
    void applySaveOptions(DocumentObject* doc);
    // One VARIANT can name a stream or a path, hence two outputs. With no return value, a failure
    // can reach the caller only as an exception or through what the outputs hold.
    void sourceOf(const VARIANT& systemId, ComPtr<ISequentialStream>* stream,
                  RAVAZ::CVovidString* path);
    // mode 0 LoadFile, 1 LoadFileEx, 2 LoadString
    HRESULT load(IQnNode* pDoc, int mode, const VARIANT* systemId, IXmlFileSystem* fileSystem,
                 BSTR text, VARIANT_BOOL* isSuccessful);
    // mode 0 SaveFile, 1 SaveFileEx
    HRESULT save(IQnNode* pDoc, int mode, const VARIANT* systemId, IXmlFileSystem* fileSystem,
                 VARIANT_BOOL* isSuccessful);
    // A plain function pointer accepts a function or a lambda without captures, so the document is
    // passed in as the handle argument.
    HRESULT getText(IQnNode* pDoc, BSTR* pVal, RAVAZ::CVovidString (*get)(RAVAZ::DocumentHandle&));
    // The setter takes its string by non-const reference, so the BSTR must first be converted into
    // a named variable; a temporary would not bind.
    HRESULT putText(IQnNode* pDoc, BSTR value,
                    void (*set)(RAVAZ::DocumentHandle&, RAVAZ::CVovidString&));

    // Declared before marshaler_ and therefore destroyed after it.
    RAVAZ::CDOMManager manager_;
    ComPtr<IUnknown> marshaler_;
};

// Carries one error to the caller; its getters take no document, since they concern the error held
// here. Only the version-1 build gives it IObjectSafety and a marshaler.
class QnDOMExceptionObject : public ObjectRoot,
                             public DispatchImpl<IQnDOMException, &kTypeLib_VantrelXML,
                                                 &IID_IQnDOMException, &MembersResolveArgument>,
                             public SupportErrorInfoTable<QnDOMExceptionObject>
                             DOMCOM_L1_BASE(ObjectSafetyImpl<QnDOMExceptionObject, true>) {
  public:
    static const InterfaceEntry* Interfaces();
    static const IID* const* ErrorInfoInterfaces();
#if DOMCOM_LEVEL1
    // Version 1's exception object aggregates the free-threaded marshaler.
    HRESULT FinalConstruct();
    // Gives the marshaler up at this point instead of leaving it to the ComPtr's destructor.
    void FinalRelease() {
        marshaler_.Reset();
    }
#endif
    HRESULT get_Number(LONG* pVal) override;
    HRESULT get_Description(BSTR* pVal) override;
    HRESULT get_Line(LONG* pVal) override;
    HRESULT get_Column(LONG* pVal) override;
    HRESULT get_URI(BSTR* pVal) override;

    // Public, so code outside the class can fill it in after the object is created.
    RAVAZ::CQnDOMException error_;

#if DOMCOM_LEVEL1
  private:
    static HRESULT marshaler(void* self, REFIID riid, void** ppv);
    ComPtr<IUnknown> marshaler_;
#endif
};

// Unlike the manager and the exception object, this derives from WrapperBase and passes it a kind
// tag. In version 1 it also answers a second dual interface, IDOMImplementation.
class QnDOMImplementation
    : public WrapperBase,
      public SupportErrorInfoTable<QnDOMImplementation>,
      public DispatchImpl<IQnDOMImplementation, &kTypeLib_VantrelXML, &IID_IQnDOMImplementation,
                          &MembersResolveArgument>,
      public ObjectSafetyImpl<QnDOMImplementation, kLevel1>
      DOMCOM_L1_BASE(DispatchImpl<IDOMImplementation, &kTypeLib_VantrelXML, &IID_IDOMImplementation,
                                  &MembersResolveArgument>) {
  public:
    // The class factory needs this form, as it creates objects without arguments; impl_ is then
    // default-constructed.
    QnDOMImplementation() : WrapperBase(kKindImplementation) {}
    // Wraps an implementation the library already has. It is explicit so that a library value
    // never turns into a COM object by silent conversion.
    explicit QnDOMImplementation(const RAVAZ::DOMImplementation& impl)
        : WrapperBase(kKindImplementation), impl_(impl) {}
    static const InterfaceEntry* Interfaces();
    static const IID* const* ErrorInfoInterfaces();
    HRESULT FinalConstruct();
    void FinalRelease();

    HRESULT hasFeature(BSTR feature, BSTR version, VARIANT_BOOL* hasFeature) override;
#if DOMCOM_LEVEL1
    // Version 1's interface has the extra internalSubset argument. Each build must declare exactly
    // its own signature, or override fails to compile.
    HRESULT createDocumentType(BSTR qualifiedName, BSTR publicId, BSTR systemId,
                               BSTR internalSubset, IQnDocumentType** newDocumentType) override;
#else
    HRESULT createDocumentType(BSTR qualifiedName, BSTR publicId, BSTR systemId,
                               IQnDocumentType** newDocumentType) override;
#endif
    HRESULT createDocument(BSTR namespaceURI, BSTR qualifiedName, VARIANT doctype,
                           IQnDocument** newDocument) override;

  private:
    static HRESULT marshaler(void* self, REFIID riid, void** ppv);
    RAVAZ::DOMImplementation impl_;
    ComPtr<IUnknown> marshaler_;
};

}  // namespace domcom2
