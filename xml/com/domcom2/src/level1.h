// The Level-1 interface family (INode, IElement, INodeList, ...) of the
// version-1 objects: thin adapters over the IQn members each class has.
//
// A member whose signature is the same in both families (no interface type
// among its parameters or result) is one method that fills both slots. A
// member with an object result calls the IQn member and hands its result
// out as the Level-1 interface of the same object (Converted). Interface
// arguments go to the operations unchanged: the operations resolve any
// object of this server, of either family.
//
// Included by nodecore.h inside the version-1 build only (domcom2_level1_objects).
#pragma once

#include <type_traits>

namespace domcom2 {

// The converting adapter of a member: Q is the IQn result type, iid the
// Level-1 interface asked for, expr the IQn call with result slot r.
#define DOMCOM1_CONVERT(Q, iid, out, expr) \
    return Converted<Q>(out, iid, [&](Q** r) { return (expr); })

// The Level-1 interface Itf1 and INodeList of a class that is its own child
// list: their names and calls go to the object's merged IDispatch (that of
// its IQn interface, whose results are of the IQn family); each gives its
// own type information.
template <class Itf1, const IID* Iid1, class Derived>
class Level1ListDispatch : public OwnTypeInfo<Itf1, Iid1>,
                           public OwnTypeInfo<INodeList, &IID_INodeList> {
    Derived* self() { return static_cast<Derived*>(this); }
    IDispatch* merged() { return static_cast<IQnNode*>(self()); }

  public:
    HRESULT GetTypeInfoCount(UINT* count) override { return merged()->GetTypeInfoCount(count); }
    HRESULT GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, LCID lcid,
                          DISPID* ids) override {
        return merged()->GetIDsOfNames(riid, names, count, lcid, ids);
    }
    HRESULT Invoke(DISPID id, REFIID riid, LCID lcid, WORD flags, DISPPARAMS* params,
                   VARIANT* result, EXCEPINFO* excep, UINT* argErr) override {
        return merged()->Invoke(id, riid, lcid, flags, params, result, excep, argErr);
    }
    HRESULT item(LONG index, INode** out) override {
        DOMCOM1_CONVERT(IQnNode, IID_INode, out, self()->ChildItem(index, r));
    }
    HRESULT get_length(LONG* length) override {
        return static_cast<IQnNodeList*>(self())->get_length(length);
    }
    HRESULT get__NewEnum(IUnknown** ppUnk) override { return self()->ChildEnum(ppUnk); }
};

// The INode members of a node class whose Level-1 interface is Itf1; the
// six classes that are their own child list answer INodeList as well.
template <class Itf1, const IID* Iid1, LONG K, class Derived>
class Level1Node : public std::conditional_t<
                       IsListKind(K), Level1ListDispatch<Itf1, Iid1, Derived>,
                       DispatchImpl<Itf1, &kTypeLib_VantrelXML, Iid1, &MembersResolveArgument>> {
  protected:
    Derived* self() { return static_cast<Derived*>(this); }
    IQnNode* qn() { return static_cast<IQnNode*>(self()); }

  public:
    HRESULT get_parentNode(INode** out) override {
        DOMCOM1_CONVERT(IQnNode, IID_INode, out, qn()->get_parentNode(r));
    }
    HRESULT get_childNodes(INodeList** out) override {
        DOMCOM1_CONVERT(IQnNodeList, IID_INodeList, out, qn()->get_childNodes(r));
    }
    HRESULT get_firstChild(INode** out) override {
        DOMCOM1_CONVERT(IQnNode, IID_INode, out, qn()->get_firstChild(r));
    }
    HRESULT get_lastChild(INode** out) override {
        DOMCOM1_CONVERT(IQnNode, IID_INode, out, qn()->get_lastChild(r));
    }
    HRESULT get_previousSibling(INode** out) override {
        DOMCOM1_CONVERT(IQnNode, IID_INode, out, qn()->get_previousSibling(r));
    }
    HRESULT get_nextSibling(INode** out) override {
        DOMCOM1_CONVERT(IQnNode, IID_INode, out, qn()->get_nextSibling(r));
    }
    HRESULT get_attributes(INamedNodeMap** out) override {
        DOMCOM1_CONVERT(IQnNamedNodeMap, IID_INamedNodeMap, out, qn()->get_attributes(r));
    }
    HRESULT get_ownerDocument(IDocument** out) override {
        DOMCOM1_CONVERT(IQnDocument, IID_IDocument, out, qn()->get_ownerDocument(r));
    }
    HRESULT insertBefore(INode* newChild, VARIANT refChild, INode** out) override {
        DOMCOM1_CONVERT(IQnNode, IID_INode, out, self()->InsertBefore(newChild, refChild, r));
    }
    HRESULT replaceChild(INode* newChild, INode* oldChild, INode** out) override {
        DOMCOM1_CONVERT(IQnNode, IID_INode, out, self()->ReplaceChild(newChild, oldChild, r));
    }
    HRESULT removeChild(INode* oldChild, INode** out) override {
        DOMCOM1_CONVERT(IQnNode, IID_INode, out, self()->RemoveChild(oldChild, r));
    }
    HRESULT appendChild(INode* newChild, INode** out) override {
        DOMCOM1_CONVERT(IQnNode, IID_INode, out, self()->AppendChild(newChild, r));
    }
    HRESULT cloneNode(VARIANT_BOOL deep, INode** out) override {
        DOMCOM1_CONVERT(IQnNode, IID_INode, out, qn()->cloneNode(deep, r));
    }
};

// The Level-1 face of node kind K.
template <LONG K, class Derived>
class Level1Face;

template <class Derived>
class Level1Face<1, Derived> : public Level1Node<IElement, &IID_IElement, 1, Derived> {
    IQnElement* qe() { return static_cast<IQnElement*>(static_cast<Derived*>(this)); }

  public:
    HRESULT getAttributeNode(BSTR name, IAttr** out) override {
        DOMCOM1_CONVERT(IQnAttr, IID_IAttr, out, qe()->getAttributeNode(name, r));
    }
    HRESULT setAttributeNode(IAttr* newAttr, IAttr** out) override {
        DOMCOM1_CONVERT(IQnAttr, IID_IAttr, out, this->self()->SetAttrNode(newAttr, r, false));
    }
    HRESULT removeAttributeNode(IAttr* oldAttr, IAttr** out) override {
        DOMCOM1_CONVERT(IQnAttr, IID_IAttr, out, this->self()->RemoveAttrNode(oldAttr, r));
    }
    HRESULT getElementsByTagName(BSTR name, INodeList** out) override {
        DOMCOM1_CONVERT(IQnNodeList, IID_INodeList, out, qe()->getElementsByTagName(name, r));
    }
};

template <class Derived>
class Level1Face<2, Derived> : public Level1Node<IAttr, &IID_IAttr, 2, Derived> {};

// Text and CDATA section: splitText in the caller's family.
template <class Itf1, const IID* Iid1, LONG K, class Derived>
class Level1Text : public Level1Node<Itf1, Iid1, K, Derived> {
  public:
    HRESULT splitText(LONG offset, IText** out) override {
        DOMCOM1_CONVERT(IQnText, IID_IText, out,
                        static_cast<IQnText*>(this->self())->splitText(offset, r));
    }
};
template <class Derived>
class Level1Face<3, Derived> : public Level1Text<IText, &IID_IText, 3, Derived> {};
template <class Derived>
class Level1Face<4, Derived> : public Level1Text<ICDATASection, &IID_ICDATASection, 4, Derived> {};

template <class Derived>
class Level1Face<5, Derived>
    : public Level1Node<IEntityReference, &IID_IEntityReference, 5, Derived> {};
template <class Derived>
class Level1Face<6, Derived> : public Level1Node<IEntity, &IID_IEntity, 6, Derived> {};
template <class Derived>
class Level1Face<7, Derived>
    : public Level1Node<IProcessingInstruction, &IID_IProcessingInstruction, 7, Derived> {};
template <class Derived>
class Level1Face<8, Derived> : public Level1Node<IComment, &IID_IComment, 8, Derived> {};

template <class Derived>
class Level1Face<9, Derived> : public Level1Node<IDocument, &IID_IDocument, 9, Derived> {
    IQnDocument* qd() { return static_cast<IQnDocument*>(static_cast<Derived*>(this)); }

  public:
    HRESULT get_doctype(IDocumentType** out) override {
        DOMCOM1_CONVERT(IQnDocumentType, IID_IDocumentType, out, qd()->get_doctype(r));
    }
    HRESULT get_implementation(IDOMImplementation** out) override {
        DOMCOM1_CONVERT(IQnDOMImplementation, IID_IDOMImplementation, out,
                        qd()->get_implementation(r));
    }
    HRESULT get_documentElement(IElement** out) override {
        DOMCOM1_CONVERT(IQnElement, IID_IElement, out, qd()->get_documentElement(r));
    }
    HRESULT createElement(BSTR tagName, IElement** out) override {
        DOMCOM1_CONVERT(IQnElement, IID_IElement, out, qd()->createElement(tagName, r));
    }
    HRESULT createDocumentFragment(IDocumentFragment** out) override {
        DOMCOM1_CONVERT(IQnDocumentFragment, IID_IDocumentFragment, out,
                        qd()->createDocumentFragment(r));
    }
    HRESULT createTextNode(BSTR data, IText** out) override {
        DOMCOM1_CONVERT(IQnText, IID_IText, out, qd()->createTextNode(data, r));
    }
    HRESULT createComment(BSTR data, IComment** out) override {
        DOMCOM1_CONVERT(IQnComment, IID_IComment, out, qd()->createComment(data, r));
    }
    HRESULT createCDATASection(BSTR data, ICDATASection** out) override {
        DOMCOM1_CONVERT(IQnCDATASection, IID_ICDATASection, out, qd()->createCDATASection(data, r));
    }
    HRESULT createProcessingInstruction(BSTR target, BSTR data,
                                        IProcessingInstruction** out) override {
        DOMCOM1_CONVERT(IQnProcessingInstruction, IID_IProcessingInstruction, out,
                        qd()->createProcessingInstruction(target, data, r));
    }
    HRESULT createAttribute(BSTR name, IAttr** out) override {
        DOMCOM1_CONVERT(IQnAttr, IID_IAttr, out, qd()->createAttribute(name, r));
    }
    HRESULT createEntityReference(BSTR name, IEntityReference** out) override {
        DOMCOM1_CONVERT(IQnEntityReference, IID_IEntityReference, out,
                        qd()->createEntityReference(name, r));
    }
    HRESULT getElementsByTagName(BSTR tagName, INodeList** out) override {
        DOMCOM1_CONVERT(IQnNodeList, IID_INodeList, out, qd()->getElementsByTagName(tagName, r));
    }
};

template <class Derived>
class Level1Face<10, Derived> : public Level1Node<IDocumentType, &IID_IDocumentType, 10, Derived> {
    IQnDocumentType* qt() { return static_cast<IQnDocumentType*>(static_cast<Derived*>(this)); }

  public:
    HRESULT get_entities(INamedNodeMap** out) override {
        DOMCOM1_CONVERT(IQnNamedNodeMap, IID_INamedNodeMap, out, qt()->get_entities(r));
    }
    HRESULT get_notations(INamedNodeMap** out) override {
        DOMCOM1_CONVERT(IQnNamedNodeMap, IID_INamedNodeMap, out, qt()->get_notations(r));
    }
};

template <class Derived>
class Level1Face<11, Derived>
    : public Level1Node<IDocumentFragment, &IID_IDocumentFragment, 11, Derived> {};
template <class Derived>
class Level1Face<12, Derived> : public Level1Node<INotation, &IID_INotation, 12, Derived> {};

// INodeList of the node-list class (length and _NewEnum are its IQn ones).
template <class Derived>
class Level1List : public DispatchImpl<INodeList, &kTypeLib_VantrelXML, &IID_INodeList,
                                       &MembersResolveArgument> {
  public:
    HRESULT item(LONG index, INode** out) override {
        DOMCOM1_CONVERT(IQnNode, IID_INode, out,
                        static_cast<IQnNodeList*>(static_cast<Derived*>(this))->item(index, r));
    }
};

// INamedNodeMap of the map class (length and _NewEnum are its IQn ones).
template <class Derived>
class Level1Map : public DispatchImpl<INamedNodeMap, &kTypeLib_VantrelXML, &IID_INamedNodeMap,
                                      &MembersResolveArgument> {
    Derived* self() { return static_cast<Derived*>(this); }
    IQnNamedNodeMap* qm() { return static_cast<IQnNamedNodeMap*>(self()); }

  public:
    HRESULT item(LONG index, INode** out) override {
        DOMCOM1_CONVERT(IQnNode, IID_INode, out, qm()->item(index, r));
    }
    HRESULT getNamedItem(BSTR name, INode** out) override {
        DOMCOM1_CONVERT(IQnNode, IID_INode, out, qm()->getNamedItem(name, r));
    }
    HRESULT setNamedItem(INode* newItem, INode** out) override {
        DOMCOM1_CONVERT(IQnNode, IID_INode, out, self()->SetItem(newItem, r, false));
    }
    HRESULT removeNamedItem(BSTR name, INode** out) override {
        DOMCOM1_CONVERT(IQnNode, IID_INode, out, qm()->removeNamedItem(name, r));
    }
};

// Runs f with the IQn interface Q of a document argument of either family
// (null stays null). An object that has none goes to the member as it is: the
// member's own frame checks and clears its out argument first and then fails
// with the answer of its query of the object, as for any object that is not a
// document of this server (the members reach their document arguments through
// IUnknown only).
template <class Q, class P, class F>
HRESULT OnQn(P* p, const IID& iid, F&& f) {
    ComPtr<Q> q;
    if (p != nullptr) {
        const HRESULT hr = p->QueryInterface(iid, q.PutVoid());
        if (FAILED(hr)) return f(reinterpret_cast<Q*>(static_cast<IUnknown*>(p)));
    }
    return f(q.Get());
}
#define DOMCOM1_ON_DOC(Q, expr) return OnQn<Q>(pDoc, IID_##Q, [&](Q* d) { return (expr); })

// IDOMManager of the manager class, over its IQnDOMManager members; the
// exception property hands out the same IQnDOMException object.
template <class Derived>
class Level1Manager : public DispatchImpl<IDOMManager, &kTypeLib_VantrelXML, &IID_IDOMManager,
                                          &MembersResolveArgument> {
    IQnDOMManager* m() { return static_cast<IQnDOMManager*>(static_cast<Derived*>(this)); }

  public:
    HRESULT createDocument(IDocument** out) override {
        DOMCOM1_CONVERT(IQnDocument, IID_IDocument, out, m()->createDocument(r));
    }
    HRESULT SetLoadOption(INode* pDoc, EnumXmlLoadOption optionType, LONG value,
                          VARIANT_BOOL* ok) override {
        DOMCOM1_ON_DOC(IQnNode, m()->SetLoadOption(d, optionType, value, ok));
    }
    HRESULT SetSaveOption(INode* pDoc, EnumXmlSaveOption optionType, LONG value,
                          VARIANT_BOOL* ok) override {
        DOMCOM1_ON_DOC(IQnNode, m()->SetSaveOption(d, optionType, value, ok));
    }
    HRESULT LoadFile(INode* pDoc, VARIANT systemId, VARIANT_BOOL* ok) override {
        DOMCOM1_ON_DOC(IQnNode, m()->LoadFile(d, systemId, ok));
    }
    HRESULT SaveFile(INode* pDoc, VARIANT systemId, VARIANT_BOOL* ok) override {
        DOMCOM1_ON_DOC(IQnNode, m()->SaveFile(d, systemId, ok));
    }
    HRESULT LoadFileEx(INode* pDoc, VARIANT systemId, IXmlFileSystem* fs,
                       VARIANT_BOOL* ok) override {
        DOMCOM1_ON_DOC(IQnNode, m()->LoadFileEx(d, systemId, fs, ok));
    }
    HRESULT SaveFileEx(INode* pDoc, VARIANT systemId, IXmlFileSystem* fs,
                       VARIANT_BOOL* ok) override {
        DOMCOM1_ON_DOC(IQnNode, m()->SaveFileEx(d, systemId, fs, ok));
    }
    HRESULT LoadString(INode* pDoc, BSTR xmlString, VARIANT_BOOL* ok) override {
        DOMCOM1_ON_DOC(IQnNode, m()->LoadString(d, xmlString, ok));
    }
    HRESULT SaveString(INode* pDoc, BSTR* out) override {
        DOMCOM1_ON_DOC(IQnNode, m()->SaveString(d, out));
    }
    HRESULT Abort(INode* pDoc) override { DOMCOM1_ON_DOC(IQnNode, m()->Abort(d)); }
    HRESULT get_QnDOMException(INode* pDoc, IQnDOMException** out) override {
        DOMCOM1_ON_DOC(IQnNode, m()->get_QnDOMException(d, out));
    }
    // The document properties, each a get and a put over the IQn pair.
#define DOMCOM1_PROPERTY(Name, P, T, Q)               \
    HRESULT get_##Name(P* pDoc, T* out) override {    \
        DOMCOM1_ON_DOC(Q, m()->get_##Name(d, out));   \
    }                                                 \
    HRESULT put_##Name(P* pDoc, T value) override {   \
        DOMCOM1_ON_DOC(Q, m()->put_##Name(d, value)); \
    }
    DOMCOM1_PROPERTY(XmlSystemId, INode, BSTR, IQnNode)
    DOMCOM1_PROPERTY(XmlVersion, INode, BSTR, IQnNode)
    DOMCOM1_PROPERTY(XmlEncoding, INode, BSTR, IQnNode)
    DOMCOM1_PROPERTY(XmlEncodingType, INode, EnumXmlEncodingType, IQnNode)
    DOMCOM1_PROPERTY(XmlStandaloneDecl, IDocument, BSTR, IQnDocument)
    DOMCOM1_PROPERTY(HasInternalDtd, IDocument, VARIANT_BOOL, IQnDocument)
    DOMCOM1_PROPERTY(DtdPublicId, IDocument, BSTR, IQnDocument)
    DOMCOM1_PROPERTY(DtdSystemId, IDocument, BSTR, IQnDocument)
    DOMCOM1_PROPERTY(ContentType, INode, BSTR, IQnNode)
#undef DOMCOM1_PROPERTY
};

}  // namespace domcom2
