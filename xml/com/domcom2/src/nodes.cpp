// The node classes but the document, the node list and the named node map.
#include "nodes.h"

#include "markscan/chartype.h"

namespace domcom2 {

using RAVAZ::CVovidString;
using RAVAZ::Node;

namespace {

// The cast is unchecked and rests on the pairing in MakeNodeWrapper, where kind 1 makes a
// QnElement. Use it for the node_ of a QnElement; a null node gives a null pointer, not an
// exception.
RAVAZ::CWynElement* element(const Node& n) {
    return static_cast<RAVAZ::CWynElement*>(n.get());
}

// The attribute node of an attribute argument. Any other object is refused:
// by version 1 as a misplaced node, by version 2 as a failure of its own.
RAVAZ::AttrHandle attrOf(WrapperBase* object) {
    // Null is no error at this point. The empty handle goes back to the caller, which decides:
    // SetAttrNode answers by version, and RemoveAttrNode passes it on to the library.
    if (object == nullptr) return RAVAZ::AttrHandle();
    if (object->Kind() != RAVAZ::CWynNode::ATTRIBUTE_NODE)
        throw RAVAZ::CQnDOMException(kLevel1 ? RAVAZ::HIERARCHY_REQUEST_ERR : 0x1000);
    return RAVAZ::AttrHandle(static_cast<RAVAZ::CWynAttr*>(NodeOf(object).get()));
}

// A negative offset or count of the character-data members.
void checkIndex(LONG value) {
    // This test has to run before the casts to unsigned long, where -1 would become a huge offset.
    // An offset past the end of the data is not tested here but left to the library call. Since it
    // throws, call it inside a Guarded body.
    if (value < 0) throw RAVAZ::CQnDOMException(RAVAZ::INDEX_SIZE_ERR);
}

}  // namespace

// ---------------------------------------------------------------- element

HRESULT QnElement::get_tagName(BSTR* tagName) {
    return get_nodeName(tagName);
}

HRESULT QnElement::getAttribute(BSTR name, VARIANT* value) {
    if (value == nullptr) return E_POINTER;
    // The variant is initialized, not cleared, because an out argument may hold garbage on entry.
    // Doing so before Guarded means a failing call still leaves VT_EMPTY for the caller.
    VariantInit(value);
    return Guarded(ErrorSource(), [&] {
        DocLock lock(this);
        PutBstr(value, element(node_)->getAttribute(FromBstr(name)));
        return S_OK;
    });
}

HRESULT QnElement::setAttribute(BSTR name, VARIANT value) {
    return Guarded(ErrorSource(), [&] {
        DocLock lock(this);
        // The value is converted before the element is touched, so one that cannot be converted
        // leaves the old attribute as it was.
        CVovidString text = VariantToVovidString(value);
        element(node_)->setAttribute(FromBstr(name), text);
        return S_OK;
    });
}

HRESULT QnElement::removeAttribute(BSTR name) {
    return Guarded(ErrorSource(), [&] {
        DocLock lock(this);
        element(node_)->removeAttribute(FromBstr(name));
        return S_OK;
    });
}

HRESULT QnElement::getAttributeNode(BSTR name, IQnAttr** specifiedAttr) {
    if (specifiedAttr == nullptr) return E_POINTER;
    *specifiedAttr = nullptr;
    // The attribute handle is widened to Node so that one helper can carry the result of the get,
    // set and remove members. An absent attribute comes back as S_OK with a null pointer.
    return attrResult(specifiedAttr,
                      [&] { return Node(element(node_)->getAttributeNode(FromBstr(name))); });
}

// Shared body of setAttributeNode and setAttributeNodeNS. It takes IUnknown so that attributes of
// both interface families reach it; ResolveObject turns the argument into a wrapper before the
// lock is taken. The result is the attribute that was displaced, or null if the name was free.
HRESULT QnElement::SetAttrNode(IUnknown* newAttr, IQnAttr** replacedAttr, bool byNamespace) {
    if (replacedAttr == nullptr) return E_POINTER;
    *replacedAttr = nullptr;
    WrapperBase* a = nullptr;
    const HRESULT hr = ResolveObject(newAttr, &a);
    if (FAILED(hr)) return hr;
    return attrResult(replacedAttr, [&] {
        // attrOf may throw, so it runs inside the callback, under the Guarded frame of attrResult.
        // The ResolveObject failure above is a plain HRESULT and needs no such frame.
        RAVAZ::AttrHandle attr = attrOf(a);
        // Version 1 takes a null attribute as "nothing to set": S_OK and a
        // null result. Version 2 keeps refusing it, as its clients expect.
        if (attr.isNull() && kLevel1) return Node();
        if (attr.isNull()) throw RAVAZ::CQnDOMException(RAVAZ::NOT_FOUND_ERR);
        // The flag decides how the attribute to be replaced is found: by namespace and local name,
        // or by its full node name.
        return Node(byNamespace ? element(node_)->setAttributeNodeNS(attr)
                                : element(node_)->setAttributeNode(attr));
    });
}

HRESULT QnElement::setAttributeNode(IQnAttr* newAttr, IQnAttr** replacedAttr) {
    return SetAttrNode(newAttr, replacedAttr, false);
}

HRESULT QnElement::setAttributeNodeNS(IQnAttr* newAttr, IQnAttr** replacedAttr) {
    return SetAttrNode(newAttr, replacedAttr, true);
}

HRESULT QnElement::removeAttributeNode(IQnAttr* oldAttr, IQnAttr** removedAttr) {
    return RemoveAttrNode(oldAttr, removedAttr);
}

// In version 1 the argument serves as a name: passing element B's "id" attribute to element A
// removes A's own "id". If A has none, the lookup leaves a null handle and the library reports not
// found. Version 2 passes the given node through unchanged.
HRESULT QnElement::RemoveAttrNode(IUnknown* oldAttr, IQnAttr** removedAttr) {
    if (removedAttr == nullptr) return E_POINTER;
    *removedAttr = nullptr;
    WrapperBase* a = nullptr;
    const HRESULT hr = ResolveObject(oldAttr, &a);
    if (FAILED(hr)) return hr;
    return attrResult(removedAttr, [&] {
        // The library checks a read-only element first, then a null
        // attribute or one the element lacks (not found).
        RAVAZ::AttrHandle attr = attrOf(a);
        // Version 1 removes the element's attribute of the argument's name
        // (another element's attribute names it); the library, and version
        // 2, only the node given.
        if (kLevel1 && !attr.isNull()) attr = element(node_)->getAttributeNode(attr->getName());
        return Node(element(node_)->removeAttributeNode(attr));
    });
}

HRESULT QnElement::getElementsByTagName(BSTR name, IQnNodeList** newNodeList) {
    if (newNodeList == nullptr) return E_POINTER;
    *newNodeList = nullptr;
    return Guarded(ErrorSource(), [&] {
        DocLock lock(this);
        RAVAZ::NodeListHandle list = element(node_)->getElementsByTagName(FromBstr(name));
        // The wrapper is tied to the keeper of the node's owner, and HandOut then gives the caller
        // the requested interface. The list holds matches in the library's tree, not copies of
        // nodes.
        return HandOut(WrapList(list, KeeperOfOwner(node_)), IID_IQnNodeList, newNodeList);
    });
}

HRESULT QnElement::getAttributeNS(BSTR namespaceURI, BSTR localName, VARIANT* value) {
    if (value == nullptr) return E_POINTER;
    VariantInit(value);
    return Guarded(ErrorSource(), [&] {
        DocLock lock(this);
        PutBstr(value, element(node_)->getAttributeNS(FromBstr(namespaceURI), FromBstr(localName)));
        return S_OK;
    });
}

HRESULT QnElement::setAttributeNS(BSTR namespaceURI, BSTR qualifiedName, VARIANT value) {
    return Guarded(ErrorSource(), [&] {
        DocLock lock(this);
        CVovidString text = VariantToVovidString(value);
        const CVovidString uri = FromBstr(namespaceURI), name = FromBstr(qualifiedName);
        // A read-only element refuses first; then a prefix needs a namespace (DOM Level 2
        // Core, setAttributeNS): the library lets a prefixed name without one through.
        if (node_->isReadOnly()) RAVAZ::ThrowDomException(RAVAZ::NO_MODIFICATION_ALLOWED_ERR);
        // With an empty namespace, "p:a" is refused here while "a" passes. A malformed name such
        // as "p:a:b" is not a qualified name, so it skips this test and goes on to the library
        // call below.
        if (uri.isEmpty() && name.find(u':') >= 0 && RAVAZ::CXmlStringType::isQName(name))
            RAVAZ::ThrowDomException(RAVAZ::NAMESPACE_ERR);
        element(node_)->setAttributeNS(uri, name, text);
        return S_OK;
    });
}

HRESULT QnElement::removeAttributeNS(BSTR namespaceURI, BSTR localName) {
    return Guarded(ErrorSource(), [&] {
        DocLock lock(this);
        element(node_)->removeAttributeNS(FromBstr(namespaceURI), FromBstr(localName));
        return S_OK;
    });
}

HRESULT QnElement::getAttributeNodeNS(BSTR namespaceURI, BSTR localName, IQnAttr** specifiedAttr) {
    if (specifiedAttr == nullptr) return E_POINTER;
    *specifiedAttr = nullptr;
    return attrResult(specifiedAttr, [&] {
        return Node(
            element(node_)->getAttributeNodeNS(FromBstr(namespaceURI), FromBstr(localName)));
    });
}

HRESULT QnElement::getElementsByTagNameNS(BSTR namespaceURI, BSTR localName,
                                          IQnNodeList** newNodeList) {
    if (newNodeList == nullptr) return E_POINTER;
    *newNodeList = nullptr;
    return Guarded(ErrorSource(), [&] {
        DocLock lock(this);
        RAVAZ::NodeListHandle list =
            element(node_)->getElementsByTagNameNS(FromBstr(namespaceURI), FromBstr(localName));
        // The keeper again comes from the node's owner, as in getElementsByTagName, so lists from
        // both searches are tied in the same way.
        return HandOut(WrapList(list, KeeperOfOwner(node_)), IID_IQnNodeList, newNodeList);
    });
}

#if !DOMCOM_LEVEL1
// The result is set to kFalse before any work, so a call that fails inside Guarded leaves a
// defined answer. The ternary maps the C++ bool to the two VARIANT_BOOL constants.
HRESULT QnElement::hasAttribute(BSTR name, VARIANT_BOOL* result) {
    if (result == nullptr) return E_POINTER;
    *result = kFalse;
    return Guarded(ErrorSource(), [&] {
        DocLock lock(this);
        *result = element(node_)->hasAttribute(FromBstr(name)) ? kTrue : kFalse;
        return S_OK;
    });
}

HRESULT QnElement::hasAttributeNS(BSTR namespaceURI, BSTR localName, VARIANT_BOOL* result) {
    if (result == nullptr) return E_POINTER;
    *result = kFalse;
    return Guarded(ErrorSource(), [&] {
        DocLock lock(this);
        *result = element(node_)->hasAttributeNS(FromBstr(namespaceURI), FromBstr(localName))
                      ? kTrue
                      : kFalse;
        return S_OK;
    });
}
#endif

// Common frame of the members that return an attribute: it sets up Guarded, takes the lock, runs
// get, then wraps the node. Callers must have tested and nulled out beforehand, because a null
// node returns S_OK without writing to it.
template <class Get>
HRESULT QnElement::attrResult(IQnAttr** out, Get&& get) {
    return Guarded(ErrorSource(), [&] {
        DocLock lock(this);
        Node n = get();
        if (n.isNull()) return S_OK;
        return HandOut(WrapNode(n), IID_IQnAttr, out);
    });
}

// ---------------------------------------------------------------- attribute

namespace {
// Unchecked like element(), and meant for the node_ of a QnAttr, which MakeNodeWrapper makes for
// kind 2.
RAVAZ::CWynAttr* attr(const Node& n) {
    return static_cast<RAVAZ::CWynAttr*>(n.get());
}
}  // namespace

HRESULT QnAttr::get_name(BSTR* name) {
    return get_nodeName(name);
}

HRESULT QnAttr::get_specified(VARIANT_BOOL* specified) {
    if (specified == nullptr) return E_POINTER;
    DocLock lock(this);
    *specified = attr(node_)->getSpecified() ? kTrue : kFalse;
    return S_OK;
}

HRESULT QnAttr::get_value(VARIANT* value) {
    if (value == nullptr) return E_POINTER;
    VariantInit(value);
    return Guarded(ErrorSource(), [&] {
        DocLock lock(this);
        PutBstr(value, attr(node_)->getValue());
        return S_OK;
    });
}

HRESULT QnAttr::put_value(VARIANT value) {
    return Guarded(ErrorSource(), [&] {
        DocLock lock(this);
        // Conversion comes first here too, so a value that cannot be turned into text does not
        // disturb the attribute.
        CVovidString text = VariantToVovidString(value);
        attr(node_)->setValue(text);
        return S_OK;
    });
}

// An attribute that belongs to no element, such as one just created or removed, gives S_OK and a
// null pointer.
HRESULT QnAttr::get_ownerElement(IQnElement** ownerElement) {
    if (ownerElement == nullptr) return E_POINTER;
    *ownerElement = nullptr;
    return Guarded(ErrorSource(), [&] {
        DocLock lock(this);
        Node owner(attr(node_)->getOwnerElement());
        if (owner.isNull()) return S_OK;
        return HandOut(WrapNode(owner), IID_IQnElement, ownerElement);
    });
}

// ---------------------------------------------------------------- character data

RAVAZ::CWynCharacterData* CharacterDataOf(const Node& n) {
    // Text, comment and CDATA nodes share this library base, so one cast serves the three wrapper
    // classes. Nothing checks the type; another kind of node must not be passed.
    return static_cast<RAVAZ::CWynCharacterData*>(n.get());
}

// The length is read under the lock and narrowed to LONG, the type the interface asks for. The
// zero written first is just a defined starting value.
HRESULT CharacterDataLength(NodeData* self, LONG* length) {
    if (length == nullptr) return E_POINTER;
    *length = 0;
    DocLock lock(self);
    *length = static_cast<LONG>(CharacterDataOf(self->node_)->getData().length());
    return S_OK;
}

// Uses ToBstr, while substringData uses ToBstrOrNull, so the two members may represent empty text
// differently.
HRESULT CharacterDataGet(NodeData* self, BSTR* data) {
    if (data == nullptr) return E_POINTER;
    *data = nullptr;
    return Guarded(self->ErrorSource(), [&] {
        DocLock lock(self);
        *data = ToBstr(CharacterDataOf(self->node_)->getData());
        return S_OK;
    });
}

// One body for six operations, picked by op; the numbers must match those passed by
// CharacterDataCore. Only op 0 reads out, which is why the others may pass null for it. Arguments
// an operation does not need are ignored, and an unknown op changes nothing and returns S_OK.
HRESULT CharacterDataEdit(NodeData* self, int op, LONG offset, LONG count, BSTR text, BSTR* out) {
    if (op == 0) {
        if (out == nullptr) return E_POINTER;
        *out = nullptr;
    }
    return Guarded(self->ErrorSource(), [&] {
        DocLock lock(self);
        RAVAZ::CWynCharacterData* d = CharacterDataOf(self->node_);
        switch (op) {
            case 0:  // substringData
                // The offset is tested before the count, and both before the library is called, so
                // a negative argument is refused with the data still unread.
                checkIndex(offset);
                checkIndex(count);
                *out = ToBstrOrNull(d->substringData(static_cast<unsigned long>(offset),
                                                     static_cast<unsigned long>(count)));
                break;
            case 1:
                d->appendData(FromBstr(text));
                break;
            case 2:
                checkIndex(offset);
                d->insertData(static_cast<unsigned long>(offset), FromBstr(text));
                break;
            case 3:
                // For deletion the checks must come first, since a negative count cast to unsigned
                // long would ask for far more than was meant. For example, deleting 3 from offset
                // 2 of "abcdef" leaves "abf".
                checkIndex(offset);
                checkIndex(count);
                d->deleteData(static_cast<unsigned long>(offset),
                              static_cast<unsigned long>(count));
                break;
            case 4:
                checkIndex(offset);
                checkIndex(count);
                d->replaceData(static_cast<unsigned long>(offset),
                               static_cast<unsigned long>(count), FromBstr(text));
                break;
            case 5:  // data put
                d->setData(FromBstr(text));
                break;
            default:
                break;
        }
        return S_OK;
    });
}

// Shared by text and CDATA wrappers. The node keeps the part before offset and the new node gets
// the rest: "abcdef" split at 2 leaves "ab" and returns "cdef".
HRESULT SplitText(NodeData* self, LONG offset, IQnText** newText) {
    if (newText == nullptr) return E_POINTER;
    *newText = nullptr;
    return Guarded(self->ErrorSource(), [&] {
        DocLock lock(self);
        checkIndex(offset);
        Node tail = static_cast<RAVAZ::CWynText*>(self->node_.get())
                        ->splitText(static_cast<unsigned long>(offset));
        if (tail.isNull()) return S_OK;
        const unsigned short type = tail->getNodeType();
        // The tail is handed out as IQnText, which the text and CDATA wrappers both answer. A tail
        // of another type ends in the same exception code that attrOf uses in version 2.
        if (type != RAVAZ::CWynNode::TEXT_NODE && type != RAVAZ::CWynNode::CDATA_SECTION_NODE)
            throw RAVAZ::CQnDOMException(0x1000);
        return HandOut(WrapNode(tail), IID_IQnText, newText);
    });
}

// ---------------------------------------------------------------- processing instruction

HRESULT QnProcessingInstruction::get_target(BSTR* target) {
    return get_nodeName(target);
}

HRESULT QnProcessingInstruction::get_data(BSTR* data) {
    if (data == nullptr) return E_POINTER;
    *data = nullptr;
    return Guarded(ErrorSource(), [&] {
        DocLock lock(this);
        *data = ToBstr(static_cast<RAVAZ::CWynProcessingInstruction*>(node_.get())->getData());
        return S_OK;
    });
}

HRESULT QnProcessingInstruction::put_data(BSTR value) {
    return Guarded(ErrorSource(), [&] {
        DocLock lock(this);
        static_cast<RAVAZ::CWynProcessingInstruction*>(node_.get())->setData(FromBstr(value));
        return S_OK;
    });
}

// ---------------------------------------------------------------- DTD nodes

namespace {
RAVAZ::CWynDocumentType* doctype(const Node& n) {
    return static_cast<RAVAZ::CWynDocumentType*>(n.get());
}
}  // namespace

// Common frame of the string properties of the DTD nodes. With nullWhenEmpty the caller can tell
// an identifier that is not there by a null BSTR; without it the string goes through ToBstr. The
// callback runs under the lock, so it may read node_ directly.
HRESULT StringResult(WrapperBase* self, BSTR* out, bool nullWhenEmpty,
                     const std::function<CVovidString()>& get) {
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    return Guarded(self->ErrorSource(), [&] {
        DocLock lock(self);
        const CVovidString s = get();
        *out = nullWhenEmpty ? ToBstrOrNull(s) : ToBstr(s);
        return S_OK;
    });
}

HRESULT QnDocumentType::get_name(BSTR* name) {
    return StringResult(this, name, false, [&] { return doctype(node_)->getName(); });
}
// The identifiers and the internal subset are optional in a document type declaration, hence true
// here, whereas get_name passes false because the name is mandatory.
HRESULT QnDocumentType::get_publicId(BSTR* id) {
    return StringResult(this, id, true, [&] { return doctype(node_)->getPublicId(); });
}
HRESULT QnDocumentType::get_systemId(BSTR* id) {
    return StringResult(this, id, true, [&] { return doctype(node_)->getSystemId(); });
}
HRESULT QnDocumentType::get_internalSubset(BSTR* subset) {
    return StringResult(this, subset, true, [&] { return doctype(node_)->getInternalSubset(); });
}

// The flag picks notations or entities, so both properties share the null test and the wrapping. A
// document type without such a map gives S_OK and null, and the map wrapper is tied to this
// object's own keeper.
HRESULT QnDocumentType::mapResult(IQnNamedNodeMap** out, bool notations) {
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    return Guarded(ErrorSource(), [&] {
        DocLock lock(this);
        RAVAZ::NamedNodeMapHandle map =
            notations ? doctype(node_)->getNotations() : doctype(node_)->getEntities();
        if (map.isNull()) return S_OK;
        return HandOut(WrapMap(map, Keeper()), IID_IQnNamedNodeMap, out);
    });
}

HRESULT QnDocumentType::get_entities(IQnNamedNodeMap** entities) {
    return mapResult(entities, false);
}
HRESULT QnDocumentType::get_notations(IQnNamedNodeMap** notations) {
    return mapResult(notations, true);
}

// The list is made on first request and reused later, so repeated calls return the same object.
// The AddRef on it counts on this document type, which is how a client holding just the list keeps
// both alive.
HRESULT QnDocumentType::ChildList(IQnNodeList** out) {
    return Guarded(ErrorSource(), [&] {
        DocLock lock(this);
        // Test and creation happen under the lock; otherwise two threads could each make a list
        // and one of them would be lost.
        if (children_ == nullptr) {
            children_ = new (std::nothrow) ChildListPart(Module(), Identity());
            if (children_ == nullptr) return E_OUTOFMEMORY;
        }
        *out = static_cast<IQnNodeList*>(children_);
        (*out)->AddRef();
        return S_OK;
    });
}

// The list goes first, while node_ and the tie to the document are still in place, and the common
// node part is ended last. Deleting is harmless if ChildList was never called, because children_
// is then null.
void QnDocumentType::FinalRelease() {
    // Nobody holds the list either: its count is this object's.
    delete children_;
    children_ = nullptr;
    NodeData::FinalRelease();
}

// The owner pointer is kept without AddRef. The list is a part of the owner, so a counted
// reference would be a cycle and neither object could end.
ChildListPart::ChildListPart(plat::ComModule& module, IUnknown* owner) : owner_(owner) {
    SetRoot(&module, static_cast<IQnNodeList*>(this), nullptr,
            reinterpret_cast<char*>(static_cast<plat::ObjectRoot*>(this)) -
                reinterpret_cast<char*>(this));
    // A bare library node without children stands in as the list, so item and get_length of
    // QnNodeList work here unchanged and report an empty list.
    list_ = RAVAZ::NodeListHandle(new RAVAZ::CNodeBaseObject());
    list_->setWrapper(static_cast<WrapperBase*>(this));
    // Locking the module is the last step on purpose: if the allocation above throws, the
    // destructor does not run and no lock is left without its Unlock.
    module.Lock();
}

// The list is deleted directly and not through a count of its own, so it must call FinalRelease
// itself to cut the library node's link to it. The Unlock balances the Lock in the constructor and
// comes last.
ChildListPart::~ChildListPart() {
    QnNodeList::FinalRelease();
    Module().Unlock();
}

// The entity and notation getters below all pass true, so an identifier or notation name that was
// not declared reads as a null BSTR.
HRESULT QnEntity::get_publicId(BSTR* id) {
    return StringResult(this, id, true, [&] {
        return static_cast<RAVAZ::CWynEntity*>(node_.get())->getPublicId();
    });
}
HRESULT QnEntity::get_systemId(BSTR* id) {
    return StringResult(this, id, true, [&] {
        return static_cast<RAVAZ::CWynEntity*>(node_.get())->getSystemId();
    });
}
HRESULT QnEntity::get_notationName(BSTR* name) {
    return StringResult(this, name, true, [&] {
        return static_cast<RAVAZ::CWynEntity*>(node_.get())->getNotationName();
    });
}
HRESULT QnNotation::get_publicId(BSTR* id) {
    return StringResult(this, id, true, [&] {
        return static_cast<RAVAZ::CWynNotation*>(node_.get())->getPublicId();
    });
}
HRESULT QnNotation::get_systemId(BSTR* id) {
    return StringResult(this, id, true, [&] {
        return static_cast<RAVAZ::CWynNotation*>(node_.get())->getSystemId();
    });
}

// ---------------------------------------------------------------- node lists and maps

HRESULT QnNodeList::item(LONG index, IQnNode** listItem) {
    if (listItem == nullptr) return E_POINTER;
    *listItem = nullptr;
    // An index outside the list is no error: a negative one ends here, and one past the end gives
    // a null node below. Both return S_OK with a null item, unlike the negative offsets of
    // character data, which raise an index error.
    if (index < 0) return S_OK;
    return Guarded(ErrorSource(), [&] {
        DocLock lock(this);
        Node n = list_->item(static_cast<unsigned long>(index));
        if (n.isNull()) return S_OK;
        return HandOut(WrapNode(n), IID_IQnNode, listItem);
    });
}

HRESULT QnNodeList::get_length(LONG* length) {
    if (length == nullptr) return E_POINTER;
    DocLock lock(this);
    *length = static_cast<LONG>(list_->getLength());
    return S_OK;
}

// Takes a snapshot: the items are collected into variants first and the enumerator is built from
// them, so later changes to the tree do not alter which nodes it was given. If the third of three
// items fails, the first two are released, the error is returned and out stays null.
HRESULT EnumerateItems(WrapperBase* self, const std::function<LONG()>& count,
                       const std::function<HRESULT(LONG, IQnNode**)>& item, IUnknown** out) {
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    // Held across the count and the whole loop. The item callbacks take the same lock again
    // through their own DocLock, so this relies on one thread being able to nest it.
    DocLock lock(self);
    const LONG n = count();
    std::vector<VARIANT> items;
    HRESULT hr = S_OK;
    try {
        for (LONG i = 0; i < n && SUCCEEDED(hr); ++i) {
            IQnNode* n = nullptr;
            hr = item(i, &n);
            if (FAILED(hr)) break;
            VARIANT v;
            VariantInit(&v);
            v.vt = VT_DISPATCH;
            // The variant takes over the reference that item returned, so there is no AddRef here
            // and VariantClear is what releases it.
            v.pdispVal = n;
            try {
                items.push_back(v);
            } catch (...) {
                // The variant is not in the vector yet, so the clean-up loop at the end would miss
                // it. It is released here before the exception goes on to the outer handler.
                VariantClear(&v);
                throw;
            }
        }
        if (SUCCEEDED(hr)) {
            IEnumVARIANT* e = nullptr;
            hr = CreateEnumVARIANT(items, &e, &Module());
            *out = e;
        }
    } catch (const std::bad_alloc&) {
        // The enumerator (or its list of the items) could not be made.
        hr = E_OUTOFMEMORY;
    }
    // Drops the references collected above, whether or not the enumerator was made.
    for (VARIANT& v : items) VariantClear(&v);
    return hr;
}

HRESULT QnNodeList::get__NewEnum(IUnknown** ppUnk) {
    return EnumerateItems(
        this, [&] { return static_cast<LONG>(list_->getLength()); },
        [&](LONG i, IQnNode** p) { return item(i, p); }, ppUnk);
}

// Ends the wrapper in two stages: under the lock it cuts the links to the library list and the
// document, then it releases the document outside the lock.
void QnNodeList::FinalRelease() {
    IQnDocument* drop = nullptr;
    {
        DocLock lock(this);
        // The back pointer is cleared just when it still names this object; otherwise a newer
        // wrapper of the same list would lose its registration.
        if (!list_.isNull() && list_->getWrapper() == static_cast<WrapperBase*>(this))
            list_->setWrapper(nullptr);
        list_.release();
        drop = DetachLocked();
    }
    // This may be the last reference to the document, so it must wait until DocLock has gone out
    // of scope.
    if (drop) drop->Release();
}

// The map's counterpart of attrResult, with the same duty on callers: out is tested and nulled
// before the call, because a null node returns S_OK without touching it.
template <class Get>
HRESULT QnNamedNodeMap::nodeResult(IQnNode** out, Get&& get) {
    return Guarded(ErrorSource(), [&] {
        DocLock lock(this);
        Node n = get();
        if (n.isNull()) return S_OK;
        return HandOut(WrapNode(n), IID_IQnNode, out);
    });
}

HRESULT QnNamedNodeMap::item(LONG index, IQnNode** listItem) {
    if (listItem == nullptr) return E_POINTER;
    *listItem = nullptr;
    if (index < 0) return S_OK;
    return nodeResult(listItem, [&] { return map_->item(static_cast<unsigned long>(index)); });
}

HRESULT QnNamedNodeMap::get_length(LONG* length) {
    if (length == nullptr) return E_POINTER;
    DocLock lock(this);
    *length = static_cast<LONG>(map_->getLength());
    return S_OK;
}

HRESULT QnNamedNodeMap::getNamedItem(BSTR name, IQnNode** namedItem) {
    if (namedItem == nullptr) return E_POINTER;
    *namedItem = nullptr;
    return nodeResult(namedItem, [&] { return map_->getNamedItem(FromBstr(name)); });
}

// Works like SetAttrNode but makes no test of the node's kind, leaving it to the library map to
// accept or refuse the node. The result is the item displaced by the new one, or null.
HRESULT QnNamedNodeMap::SetItem(IUnknown* newItem, IQnNode** namedItem, bool byNamespace) {
    if (namedItem == nullptr) return E_POINTER;
    *namedItem = nullptr;
    WrapperBase* a = nullptr;
    const HRESULT hr = ResolveObject(newItem, &a);
    if (FAILED(hr)) return hr;
    return nodeResult(namedItem, [&] {
        Node n = NodeOf(a);
        if (n.isNull() && kLevel1) return Node();  // as the element's setAttributeNode
        if (n.isNull()) throw RAVAZ::CQnDOMException(RAVAZ::NOT_FOUND_ERR);
        return byNamespace ? map_->setNamedItemNS(n) : map_->setNamedItem(n);
    });
}

HRESULT QnNamedNodeMap::setNamedItem(IQnNode* newItem, IQnNode** namedItem) {
    return SetItem(newItem, namedItem, false);
}
HRESULT QnNamedNodeMap::setNamedItemNS(IQnNode* newItem, IQnNode** namedItem) {
    return SetItem(newItem, namedItem, true);
}

HRESULT QnNamedNodeMap::removeNamedItem(BSTR name, IQnNode** namedItem) {
    if (namedItem == nullptr) return E_POINTER;
    *namedItem = nullptr;
    return nodeResult(namedItem, [&] { return map_->removeNamedItem(FromBstr(name)); });
}

HRESULT QnNamedNodeMap::getNamedItemNS(BSTR namespaceURI, BSTR localName, IQnNode** namedItem) {
    if (namedItem == nullptr) return E_POINTER;
    *namedItem = nullptr;
    // The strings are converted inside the callback, so a failure while converting them falls
    // within the Guarded frame of nodeResult.
    return nodeResult(namedItem, [&] {
        return map_->getNamedItemNS(FromBstr(namespaceURI), FromBstr(localName));
    });
}

HRESULT QnNamedNodeMap::removeNamedItemNS(BSTR namespaceURI, BSTR localName, IQnNode** namedItem) {
    if (namedItem == nullptr) return E_POINTER;
    *namedItem = nullptr;
    return nodeResult(namedItem, [&] {
        return map_->removeNamedItemNS(FromBstr(namespaceURI), FromBstr(localName));
    });
}

HRESULT QnNamedNodeMap::get__NewEnum(IUnknown** ppUnk) {
    return EnumerateItems(
        this, [&] { return static_cast<LONG>(map_->getLength()); },
        [&](LONG i, IQnNode** p) { return item(i, p); }, ppUnk);
}

// Same order as for the list: clear the back pointer if it is still this object's, drop the map,
// detach under the lock, then release the document without it.
void QnNamedNodeMap::FinalRelease() {
    IQnDocument* drop = nullptr;
    {
        DocLock lock(this);
        if (!map_.isNull() && map_->getWrapper() == static_cast<WrapperBase*>(this))
            map_->setWrapper(nullptr);
        map_.release();
        drop = DetachLocked();
    }
    if (drop) drop->Release();
}

// ---------------------------------------------------------------- the common node part

void NodeData::FinalRelease() {
    IQnDocument* drop = nullptr;
    {
        DocLock lock(this);
        if (!node_.isNull() && node_->getWrapper() == static_cast<WrapperBase*>(this))
            node_->setWrapper(nullptr);
        node_ = Node();
        drop = DetachLocked();
    }
    if (drop) drop->Release();
}

// A variant of FinalRelease that may leave the object dormant with its keeper for later use. It
// returns true if the object was kept, and from then on this thread must not touch it; false means
// it was not taken and still has to be ended.
bool NodeData::EndOrKeep() {
    IQnDocument* drop = nullptr;
    bool kept = false;
    {
        DocLock lock(this);
        if (!node_.isNull() && node_->getWrapper() == static_cast<WrapperBase*>(this))
            node_->setWrapper(nullptr);
        node_ = Node();
        // The keeper outlives this: the document object, which ends it and its
        // kept objects, holds on while the others of its objects hold its lock
        // to leave it, or until drop is given up below.
        DocumentKeeper* keeper = Keeper();
        drop = DetachLocked();
        // The object is offered after it has been emptied and detached, and still under the lock,
        // so whoever takes it next finds no trace of the old node. The result goes into a local
        // because members may not be read afterwards.
        kept = keeper != nullptr && KeepDormant(keeper, this);
    }
    // Once kept, the object may be taken again or ended by another thread.
    if (drop) drop->Release();
    return kept;
}

// The library node itself answers getLength and item for its children. No lock is taken here;
// EnumerateItems already holds it when ChildEnum gets the count.
LONG NodeData::ChildCount() {
    return static_cast<LONG>(node_->getLength());
}

// Expects the caller to hold the lock, as ChildItem does. A negative index gives a null node
// before the cast could turn it into a large unsigned one.
Node NodeData::ChildAt(LONG index) {
    if (index < 0) return Node();
    return node_->item(static_cast<unsigned long>(index));
}

HRESULT NodeData::ChildItem(LONG index, IQnNode** item) {
    if (item == nullptr) return E_POINTER;
    *item = nullptr;
    return Guarded(ErrorSource(), [&] {
        DocLock lock(this);
        Node n = ChildAt(index);
        if (n.isNull()) return S_OK;
        return HandOut(WrapNode(n), IID_IQnNode, item);
    });
}

// The count and the items come from the same children as ChildItem, so the enumerator agrees with
// access by index.
HRESULT NodeData::ChildEnum(IUnknown** out) {
    return EnumerateItems(
        this, [&] { return ChildCount(); }, [&](LONG i, IQnNode** p) { return ChildItem(i, p); },
        out);
}

// ---------------------------------------------------------------- making wrappers

WrapperBase* MakeNodeWrapper(LONG kind) {
    switch (kind) {
        case 1:
            return Wrapper<QnElement>::MakeOrThrow();
        case 2:
            return Wrapper<QnAttr>::MakeOrThrow();
        case 3:
            return Wrapper<QnText>::MakeOrThrow();
        case 4:
            return Wrapper<QnCDATASection>::MakeOrThrow();
        case 5:
            return Wrapper<QnEntityReference>::MakeOrThrow();
        case 6:
            return Wrapper<QnEntity>::MakeOrThrow();
        case 7:
            return Wrapper<QnProcessingInstruction>::MakeOrThrow();
        case 8:
            return Wrapper<QnComment>::MakeOrThrow();
        case 10:
            return Wrapper<QnDocumentType>::MakeOrThrow();
        case 11:
            return Wrapper<QnDocumentFragment>::MakeOrThrow();
        case 12:
            return Wrapper<QnNotation>::MakeOrThrow();
        default:
            throw RAVAZ::CQnDOMException(0x1000);
    }
}

// Only the list handle is filled in; the library's back pointer and the tie to the document are
// not set here. MakeOrThrow reports failure by exception, so call this within a frame that handles
// it.
WrapperBase* MakeListWrapper(const RAVAZ::NodeListHandle& list) {
    auto* w = Wrapper<QnNodeList>::MakeOrThrow();
    w->list_ = list;
    return w;
}

WrapperBase* MakeMapWrapper(const RAVAZ::NamedNodeMapHandle& map) {
    auto* w = Wrapper<QnNamedNodeMap>::MakeOrThrow();
    w->map_ = map;
    return w;
}

}  // namespace domcom2
