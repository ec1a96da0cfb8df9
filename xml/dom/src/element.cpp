// Element nodes: children, the attribute map and its DTD-aware rules,
// searches and copies.
#include "internal.h"
#include "names.h"

namespace RAVAZ {

// map_ stays null until ensureMap is first called, so the reading methods treat a null map as an
// element without attributes instead of creating one.
CWynElement::CWynElement() noexcept : map_(nullptr) {}
CWynElement::CWynElement(CWynDocument* owner, const CVovidString& tagName) noexcept
    : CWynNodeNS(owner), tagName_(tagName), map_(nullptr) {}

CWynElement::~CWynElement() {
    DropMap(map_);
}

// Creates the attribute map on first need and gives it the element's root and read-only state of
// that moment; later changes of root or document are passed on by the subtree walks at the end.
// map_ is assigned last, so a creation that throws leaves the element without a map.
CWynNamedNodeMap* CWynElement::ensureMap() {
    if (map_) return map_;
    CWynNamedNodeMap* map =
        ownerDocument_ ? ownerDocument_->createNamedNodeMapByBuilder() : new CWynNamedNodeMap();
    map->setOwnerNode(this);
    map->setRoot(root_);
    map->setReadOnly(readOnly_);
    map_ = map;
    return map_;
}

NamedNodeMapHandle CWynElement::getAttributes() {
    // The caller gets a handle to the element's own map, so the map has to exist even when it is
    // empty. hasAttributes answers the simpler question without creating one.
    return NamedNodeMapHandle(ensureMap());
}

bool CWynElement::hasAttributes() const {
    return map_ && map_->getLength() > 0;
}

// ------------------------------------------------------------ attributes

CWynAttr* CWynElement::newPoolAttribute(const CVovidString& name) {
    // Attributes come from the owner document's pool, so an element without a document can change
    // the attributes it has but cannot gain one by name.
    if (!ownerDocument_) ThrowDomException(DOM_NO_MEMORY);
    return ownerDocument_->makePooled<CWynAttr>(PoolKind::Attribute, ownerDocument_, name);
}

// Links an attribute to this element after it has entered the map: parent first, then the root for
// the attribute and its children. The read-only state is taken from the map, not from the
// element's own flag.
void CWynElement::adopt(CWynAttr* attr) {
    attr->setParentNodeP(this);
    attr->setRootNodeUnderSubTree(root_);
    if (map_ && map_->isReadOnly()) attr->setReadOnly(true);
}

CVovidString CWynElement::getAttribute(const CVovidString& name) const {
    if (!map_) return CVovidString();
    const long i = map_->indexOfName(name);
    // A missing attribute and one with an empty value both give an empty string; hasAttribute
    // tells them apart.
    return i < 0 ? CVovidString() : map_->itemP(static_cast<unsigned long>(i))->getNodeValue();
}

bool CWynElement::hasAttribute(const CVovidString& name) const {
    return map_ && map_->indexOfName(name) >= 0;
}

AttrHandle CWynElement::getAttributeNode(const CVovidString& name) const {
    if (!map_) return AttrHandle();
    const long i = map_->indexOfName(name);
    // The cast relies on the map holding nothing but attributes, as do the other casts of itemP
    // results in this class.
    return i < 0 ? AttrHandle()
                 : AttrHandle(static_cast<CWynAttr*>(map_->itemP(static_cast<unsigned long>(i))));
}

// The read-only state is tested before the name, so a read-only element reports that error even
// for a bad name. The value is not examined.
void CWynElement::checkSetAttribute(const CVovidString& name, const CVovidString&) const {
    if (readOnly_) throwExceptionNoModificationAllowed();
    if (name.isEmpty() || !dom::isName(name)) ThrowDomException(INVALID_CHARACTER_ERR);
}

void CWynElement::setAttribute(const CVovidString& name, const CVovidString& value) {
    checkSetAttribute(name, value);
    CWynNamedNodeMap* map = ensureMap();
    const long i = map->indexOfName(name);
    if (i >= 0) {
        // An existing attribute is changed in place: it keeps its position in the map, and handles
        // to it see the new value.
        static_cast<CWynAttr*>(map->itemP(static_cast<unsigned long>(i)))->setValueNoCheck(value);
        return;
    }
    CWynAttr* attr = newPoolAttribute(name);
    // The new attribute is held while its value is set and it enters the map, and let go once map
    // and element are both linked to it. The value is set before AddNodeP, so a failure there
    // leaves no attribute without its value in the map.
    Node hold = HoldCopy(attr);
    attr->setValueNoCheck(value);
    map->AddNodeP(attr);
    adopt(attr);
    LetGo(hold);
}

// Sets an attribute from its DTD default. Unlike setAttribute it tests neither the read-only state
// nor the name, and it overwrites the value of an attribute that is already there, marking it as
// defaulted.
void CWynElement::setDefaultAttribute(const CVovidString& name, const CVovidString& value) {
    CWynNamedNodeMap* map = ensureMap();
    const long i = map->indexOfName(name);
    if (i >= 0) {
        auto* attr = static_cast<CWynAttr*>(map->itemP(static_cast<unsigned long>(i)));
        attr->setValueNoCheck(value);
        attr->markDefaulted(attr->getValue());
        return;
    }
    CWynAttr* attr = newPoolAttribute(name);
    Node hold = HoldCopy(attr);
    attr->setValueNoCheck(value);
    attr->markDefaulted(value);
    map->AddNodeP(attr);
    adopt(attr);
    LetGo(hold);
}

// Appends attr to the map, taking out the attribute at `index` (none for
// -1) and attr's place in the trash node. The new entry is taken first, so
// that running out of memory changes nothing.
void CWynElement::replaceInMap(CWynNamedNodeMap* map, unsigned long index, CWynAttr* attr) {
    map->AddNodeP(attr);
    // -1ul is what a long of -1 becomes when cast to unsigned long, so callers can cast a failed
    // search result directly. The index is still right after AddNodeP because the new entry goes
    // to the end: with three entries and index 1, attr enters at 3 and stands at 2 once the old
    // one is gone.
    if (index != -1ul) {
        try {
            map->removeItemAtNoCheck(index);
        } catch (...) {
            // The new entry is still the last one, so taking it out gives back the map as it was
            // before the call.
            map->RemoveNode(map->getLength() - 1);
            throw;
        }
    }
    // Done after the exchange in the map has succeeded, so a failure leaves attr in the trash
    // node. A parent that is not a trash node is left alone.
    if (CWynNode* parent = attr->getParentNodeP(); parent && parent->isTrash())
        static_cast<CWynTrashNode*>(parent)->removeChildP(attr);
}

// Puts a defaulted attribute with the DTD default of the attribute at index
// in its place (at the end of the map).
AttrHandle CWynElement::restoreDefault(CWynAttr* old, bool, const CVovidString&,
                                       const CVovidString&) {
    // The handle keeps the old attribute alive after the map drops it, because it is the return
    // value.
    AttrHandle held(old);
    AttrHandle fresh = ownerDocument_->createAttribute(old->getName());
    // With the same namespace record the replacement is found by namespace and local name just as
    // the old attribute was.
    fresh->copyNamespaceRecordFrom(*old);
    fresh->setValueNoCheck(old->getDefaultValue());
    // Nothing has changed so far; the exchange in the map is all or nothing.
    const long i = [&] {
        // The search compares pointers, since the callers may have found the attribute by name, by
        // namespace or through a handle. They pass an attribute that is in the map; for another
        // one the result would be -1 and the default would be added without removing anything.
        for (unsigned long k = 0; k < map_->getLength(); ++k)
            if (map_->itemP(k) == old) return static_cast<long>(k);
        return -1L;
    }();
    replaceInMap(map_, static_cast<unsigned long>(i), fresh.get());
    adopt(fresh.get());
    fresh->markDefaulted(fresh->getValue());
    return held;
}

void CWynElement::removeAttribute(const CVovidString& name) {
    // An element without a map has nothing to remove, and this is decided before the read-only
    // test. With a map, a read-only element throws even when the name is not found.
    if (!map_) return;
    if (readOnly_) throwExceptionNoModificationAllowed();
    const long i = map_->indexOfName(name);
    if (i < 0) return;
    auto* attr = static_cast<CWynAttr*>(map_->itemP(static_cast<unsigned long>(i)));
    // An attribute with a DTD default is not simply removed but replaced by a fresh one holding
    // that default. Making it takes the owner document, so without one the attribute is just taken
    // out.
    if (!attr->getHasDefaultValue() || !ownerDocument_) {
        map_->removeItemAtNoCheck(static_cast<unsigned long>(i));
        return;
    }
    restoreDefault(attr, false, CVovidString(), CVovidString());
}

void CWynElement::checkSetAttributeNode(const AttrHandle& newAttr) const {
    if (newAttr.isNull()) return;  // setAttributeNode does nothing with a null handle
    if (readOnly_) throwExceptionNoModificationAllowed();
    if (newAttr->getOwnerDocumentP() != ownerDocument_) ThrowDomException(WRONG_DOCUMENT_ERR);
    // An attribute whose parent is a trash node counts as free and may be used again; one with
    // another parent is in use.
    CWynNode* parent = newAttr->getParentNodeP();
    if (parent && !parent->isTrash()) ThrowDomException(INUSE_ATTRIBUTE_ERR);
}

AttrHandle CWynElement::setAttributeNodeImpl(AttrHandle& newAttr, bool byNamespace) {
    if (newAttr.isNull()) return AttrHandle();
    // Setting an attribute this element already has changes nothing and returns a null handle.
    // This must come before the check, which would find a parent that is not a trash node and
    // report the attribute as in use.
    if (newAttr->getParentNodeP() == this) return AttrHandle();
    checkSetAttributeNode(newAttr);
    CWynNamedNodeMap* map = ensureMap();
    CWynAttr* attr = newAttr.get();
    const long i = byNamespace ? map->indexOfNS(attr->getNamespaceURI(), attr->getLocalName())
                               : map->indexOfName(attr->getName());
    AttrHandle old;
    if (i >= 0) {
        old = AttrHandle(static_cast<CWynAttr*>(map->itemP(static_cast<unsigned long>(i))));
        // The DTD default is read from the old attribute before the exchange and handed to the new
        // one, so that removing the new one later can restore it. If the default is "a" and the
        // new attribute holds "b", "b" stays the value and "a" is kept as the default.
        const bool takeDefault = old->getHasDefaultValue();
        const CVovidString defaultValue = old->getDefaultValue();
        replaceInMap(map, static_cast<unsigned long>(i), attr);
        if (takeDefault) attr->setDefaultValue(defaultValue);
    } else {
        replaceInMap(map, -1ul, attr);
    }
    adopt(attr);
    return old;
}

AttrHandle CWynElement::setAttributeNode(AttrHandle& newAttr) {
    return setAttributeNodeImpl(newAttr, false);
}
AttrHandle CWynElement::setAttributeNodeNS(AttrHandle& newAttr) {
    return setAttributeNodeImpl(newAttr, true);
}

// Leaves every test to the caller, including the one for null: newAttr is dereferenced after the
// map has taken the node.
void CWynElement::setAttributeNodeNoCheck(AttrHandle& newAttr) {
    CWynNamedNodeMap* map = ensureMap();
    Node node(newAttr);
    map->setNamedItemNoCheck(node);
    newAttr->setParentNodeP(this);
}

// The attribute is looked for by identity. Another attribute of the same name, or an element that
// has no map yet, gives NOT_FOUND_ERR.
void CWynElement::checkRemoveAttributeNode(const AttrHandle& oldAttr) const {
    if (readOnly_) throwExceptionNoModificationAllowed();
    if (oldAttr.isNull() || !map_) ThrowDomException(NOT_FOUND_ERR);
    for (unsigned long k = 0; k < map_->getLength(); ++k) {
        if (map_->itemP(k) == oldAttr.get()) return;
    }
    ThrowDomException(NOT_FOUND_ERR);
}

AttrHandle CWynElement::removeAttributeNode(AttrHandle& oldAttr) {
    checkRemoveAttributeNode(oldAttr);
    CWynAttr* attr = oldAttr.get();
    if (!attr->getHasDefaultValue() || !ownerDocument_) {
        // The check reports no position, so the attribute is searched for again. The loop stops
        // right after the removal, which shortens the map.
        for (unsigned long k = 0; k < map_->getLength(); ++k) {
            if (map_->itemP(k) == attr) {
                map_->removeItemAtNoCheck(k);
                break;
            }
        }
        return oldAttr;
    }
    return restoreDefault(attr, false, CVovidString(), CVovidString());
}

// Adds an attribute without a value and returns it for the builder to fill. It does not look for
// one of the same name, so avoiding duplicates is up to the caller.
CWynAttr* CWynElement::setAttributeNodeByBuilder(const CVovidString& name) {
    CWynNamedNodeMap* map = ensureMap();
    CWynAttr* attr = newPoolAttribute(name);
    attr->replaceNamespaceRecord(CWynNamespaceRecord::sharedEmpty());
    try {
        map->AddNodeP(attr);
    } catch (...) {
        // Until the map has taken the attribute nothing else refers to it, so it is deleted here
        // before the exception goes on.
        delete attr;
        throw;
    }
    // A new attribute has no children: it takes this element's root by itself.
    attr->setParentNodeP(this);
    attr->setRoot(root_);
    if (map->isReadOnly()) attr->setReadOnly(true);
    return attr;
}

CVovidString CWynElement::getAttributeNS(const CVovidString& namespaceURI,
                                         const CVovidString& localName) const {
    if (!map_) return CVovidString();
    const long i = map_->indexOfNS(namespaceURI, localName);
    return i < 0 ? CVovidString() : map_->itemP(static_cast<unsigned long>(i))->getNodeValue();
}

bool CWynElement::hasAttributeNS(const CVovidString& namespaceURI,
                                 const CVovidString& localName) const {
    return map_ && map_->indexOfNS(namespaceURI, localName) >= 0;
}

AttrHandle CWynElement::getAttributeNodeNS(const CVovidString& namespaceURI,
                                           const CVovidString& localName) const {
    if (!map_) return AttrHandle();
    const long i = map_->indexOfNS(namespaceURI, localName);
    return i < 0 ? AttrHandle()
                 : AttrHandle(static_cast<CWynAttr*>(map_->itemP(static_cast<unsigned long>(i))));
}

void CWynElement::setAttributeNS(const CVovidString& namespaceURI,
                                 const CVovidString& qualifiedName, const CVovidString& value) {
    if (readOnly_) throwExceptionNoModificationAllowed();
    // The qualified name is checked before ensureMap, so a name that is refused leaves the element
    // untouched.
    dom::checkQualifiedName(namespaceURI, qualifiedName, true);

    // The first attribute of an element replaces nothing: no local name to look for.
    CWynNamedNodeMap* map = ensureMap();
    const long i = map->getLength() == 0
                       ? -1
                       : map->indexOfNS(namespaceURI, localPartOfQualifiedName(qualifiedName));
    if (i >= 0) {
        auto* attr = static_cast<CWynAttr*>(map->itemP(static_cast<unsigned long>(i)));
        attr->setValueNoCheck(value);
        // The match ignores the prefix, so the name has to be updated too: setting "b:id" where
        // "a:id" stands in the same namespace keeps the node and renames it to "b:id".
        attr->setNodeName(qualifiedName);
        return;
    }
    CWynAttr* attr = newPoolAttribute(qualifiedName);
    Node hold = HoldCopy(attr);
    // The namespace is set before the attribute enters the map, so lookups by namespace never meet
    // it without one.
    attr->setNamespaceURI(namespaceURI);
    attr->setValueNoCheck(value);
    // Matched by namespace URI and local name only: an attribute of the same
    // qualified name in another namespace stays.
    map->AddNodeP(attr);
    adopt(attr);
    LetGo(hold);
}

void CWynElement::removeAttributeNS(const CVovidString& namespaceURI,
                                    const CVovidString& localName) {
    if (readOnly_) throwExceptionNoModificationAllowed();
    if (!map_) return;
    const long i = map_->indexOfNS(namespaceURI, localName);
    if (i < 0) return;
    auto* attr = static_cast<CWynAttr*>(map_->itemP(static_cast<unsigned long>(i)));
    if (!attr->getHasDefaultValue() || !ownerDocument_) {
        map_->removeItemAtNoCheck(static_cast<unsigned long>(i));
        return;
    }
    // The restored attribute keeps the namespace record of the old one, so the same namespace and
    // local name find it afterwards.
    restoreDefault(attr, true, namespaceURI, localName);
}

// --------------------------------------------------------------- children

void CWynElement::checkInsertBefore(const Node& newChild, const Node& refChild) const {
    if (readOnly_) throwExceptionNoModificationAllowed();
    if (newChild.isNull()) ThrowDomException(HIERARCHY_REQUEST_ERR);
    // A null refChild is accepted; one that is given must be a direct child of this element. The
    // order of the tests decides which error is reported: a foreign refChild gives NOT_FOUND_ERR
    // even when newChild belongs to another document.
    if (!refChild.isNull() && refChild->getParentNodeP() != this) ThrowDomException(NOT_FOUND_ERR);
    checkContentKind(newChild.get());
    if (newChild->getOwnerDocumentP() != ownerDocument_) ThrowDomException(WRONG_DOCUMENT_ERR);
}

void CWynElement::checkReplaceChild(const Node& newChild, const Node& oldChild) const {
    if (readOnly_) throwExceptionNoModificationAllowed();
    if (newChild.isNull()) ThrowDomException(HIERARCHY_REQUEST_ERR);
    if (oldChild.isNull()) ThrowDomException(NOT_FOUND_ERR);
    // Here the document is tested before the parent of oldChild, so when both are wrong
    // WRONG_DOCUMENT_ERR is reported, unlike in checkInsertBefore.
    if (newChild->getOwnerDocumentP() != ownerDocument_) ThrowDomException(WRONG_DOCUMENT_ERR);
    if (oldChild->getParentNodeP() != this) ThrowDomException(NOT_FOUND_ERR);
    checkContentKind(newChild.get());
}

void CWynElement::checkRemoveChild(const Node& oldChild) const {
    if (readOnly_) throwExceptionNoModificationAllowed();
    if (oldChild.isNull() || oldChild->getParentNodeP() != this) ThrowDomException(NOT_FOUND_ERR);
}

void CWynElement::checkAppendChild(const Node& newChild) const {
    if (readOnly_) throwExceptionNoModificationAllowed();
    if (newChild.isNull()) ThrowDomException(HIERARCHY_REQUEST_ERR);
    checkContentKind(newChild.get());
    if (newChild->getOwnerDocumentP() != ownerDocument_) ThrowDomException(WRONG_DOCUMENT_ERR);
}

Node CWynElement::insertBefore(Node& newChild, const Node& refChild) {
    checkInsertBefore(newChild, refChild);
    return CWynNode::insertBefore(newChild, refChild);
}

Node CWynElement::replaceChild(Node& newChild, Node& oldChild) {
    checkReplaceChild(newChild, oldChild);
    return CWynNode::replaceChild(newChild, oldChild);
}

Node CWynElement::removeChild(Node& oldChild) {
    checkRemoveChild(oldChild);
    return CWynNode::removeChild(oldChild);
}

Node CWynElement::appendChild(Node& newChild) {
    checkAppendChild(newChild);
    return CWynNode::appendChild(newChild);
}

// Skips checkAppendChild, so the caller answers for the read-only state, the kind of node and the
// document. cloneNode uses it to add children copied from an element of the same kind.
void CWynElement::appendChildNoCheck(Node& newChild) {
    CWynNode::appendChildNoCheck(newChild);
}

void CWynElement::normalize() {
    // A read-only element is skipped as a whole, without an error: neither its children nor its
    // attributes are normalized.
    if (readOnly_) return;
    CWynNode::normalize();
    if (!map_) return;
    // Attributes are not in the child list, so the base method does not reach them and they are
    // normalized through the map.
    for (unsigned long i = 0; i < map_->getLength(); ++i) map_->itemP(i)->normalize();
}

// --------------------------------------------------------------- searches

NodeListHandle CWynElement::getElementsByTagName(const CVovidString& name) {
    // The null arguments choose the way of matching: by tag name here, by namespace URI and local
    // name in getElementsByTagNameNS.
    return SearchElements(this, ownerDocument_, &name, nullptr, nullptr);
}

NodeListHandle CWynElement::getElementsByTagNameNS(const CVovidString& namespaceURI,
                                                   const CVovidString& localName) {
    return SearchElements(this, ownerDocument_, nullptr, &namespaceURI, &localName);
}

// Searches depth first, this element before its children, and returns the first hit or null. An
// attribute counts when the DTD declares it as an ID for this tag name; being called "id" is not
// enough, and without a DTD tree nothing is found. The recursion goes as deep as the elements are
// nested.
CWynElement* CWynElement::getElementById(const CVovidString& elementId) {
    const CWynDtdLookup* dtd = ownerDocument_ ? ownerDocument_->xmlInfo().getDtdTree() : nullptr;
    if (map_ && dtd && dtd->hasElementDecl(tagName_)) {
        for (unsigned long i = 0; i < map_->getLength(); ++i) {
            auto* attr = static_cast<CWynAttr*>(map_->itemP(i));
            if (attr->getValue() == elementId && dtd->isIdAttribute(tagName_, attr->getName()))
                return this;
        }
    }
    for (unsigned long i = 0, n = childLength(); i < n; ++i) {
        CWynNode* child = itemP(i);
        if (child->getNodeType() != ELEMENT_NODE) continue;
        if (CWynElement* hit = static_cast<CWynElement*>(child)->getElementById(elementId))
            return hit;
    }
    return nullptr;
}

// ------------------------------------------------------------------ copies

// Adds attribute copies to the copy's map. onlySpecified: leave defaulted
// attributes behind (import); a copy then takes the place of a default of
// the same name that the importing document added. raw: copies made
// directly, keeping namespace and DTD-default marks.
void CWynElement::copyAttributesTo(CWynElement* copy, bool onlySpecified, bool raw) const {
    if (!map_) return;
    // The copy gets a map only when the source has one.
    CWynNamedNodeMap* map = copy->ensureMap();
    for (unsigned long i = 0; i < map_->getLength(); ++i) {
        auto* attr = static_cast<CWynAttr*>(map_->itemP(i));
        if (onlySpecified && !attr->getSpecified()) continue;
        Node ac;
        if (raw) {
            ac = HoldCopy(attr->cloneNodeP(true));
            auto* a = static_cast<CWynAttr*>(ac.get());
            // Having a default and being defaulted are separate: an attribute with default "a" and
            // the specified value "b" passes on the default but is not marked as defaulted.
            if (attr->getHasDefaultValue()) a->setDefaultValue(attr->getDefaultValue());
            if (!attr->getSpecified()) a->markDefaulted(attr->getDefaultValue());
        } else {
            ac = attr->cloneNode(true);
        }
        auto* a = static_cast<CWynAttr*>(ac.get());
        // A clash of names is looked for on import alone, where createElement may already have
        // added defaults. If the copy has a default x at index 0 and the source specifies x, the
        // source's x is appended and entry 0 removed.
        const long same = onlySpecified ? map->indexOfName(a->getName()) : -1;
        replaceInMap(map, same >= 0 ? static_cast<unsigned long>(same) : -1ul, a);
        // The root comes from the map of the copy, since the copied attribute now belongs to that
        // tree and not to the source's.
        a->setRootNodeUnderSubTree(map->getRoot());
        if (map->isReadOnly()) a->setReadOnly(true);
        a->setParentNodeP(copy);
        // Raw copies are the ones taken through HoldCopy, so they alone are let go, after map and
        // parent are set.
        if (raw) LetGo(ac);
    }
}

Node CWynElement::cloneNode(bool deep) {
    // The element is created without default attributes because copyAttributesTo brings over the
    // source's own, defaulted ones included. Attributes are copied even when deep is false.
    ElementHandle copy = storageDocument()->createElementNoAddDefaultAttr(tagName_);
    copy->tagName_ = tagName_;
    copy->copyNamespaceRecordFrom(*this);
    copyAttributesTo(copy.get(), false, false);
    if (deep) {
        for (unsigned long i = 0, n = childLength(); i < n; ++i) {
            Node child = itemP(i)->cloneNode(true);
            copy->appendChildNoCheck(child);
        }
    }
    return copy;
}

// Builds the copy directly from the pool and returns a plain pointer. The hold covers the steps in
// between and is let go just before the return, so the caller has to take charge of the copy.
CWynNode* CWynElement::cloneNodeP(bool deep) const {
    CWynElement* copy =
        storageDocument()->makePooled<CWynElement>(PoolKind::Element, ownerDocument_, tagName_);
    Node hold = HoldCopy(copy);
    copy->copyNamespaceRecordFrom(*this);
    copyAttributesTo(copy, false, true);
    if (deep) AppendChildCopies(this, childLength(), copy);
    LetGo(hold);
    return copy;
}

Node CWynElement::cloneNodeByImport(CWynDocument* document, bool deep) {
    // createElement lets the importing document supply its own defaults; the specified attributes
    // of the source then replace those of the same name. The source's defaulted attributes are not
    // brought over.
    ElementHandle copy = document->createElement(tagName_);
    copy->tagName_ = tagName_;
    copy->copyNamespaceRecordFrom(*this);
    copyAttributesTo(copy.get(), true, false);
    if (deep) AppendImportedChildren(this, childLength(), document, copy.get());
    return copy;
}

// ------------------------------------------------------- subtree walks

void CWynElement::removeAllChildNodesAndAttributes() {
    CWynParentNode::removeAllChildNodesAndAttributes();
    if (!map_) return;
    for (unsigned long i = map_->getLength(); i-- > 0;) freeOrDetach(map_->itemP(i));
    // The entries must be cleared after the loop, since the map still lists nodes that may have
    // been freed. The map itself stays with the element and can be filled again.
    map_->clearEntries();
}

void CWynElement::setRootNodeUnderSubTree(CWynNode* root) {
    CWynNode::setRootNodeUnderSubTree(root);
    if (!map_) return;
    for (unsigned long i = map_->getLength(); i-- > 0;)
        map_->itemP(i)->setRootNodeUnderSubTree(root);
    // The map keeps a root of its own, which copyAttributesTo reads, so it has to change together
    // with the attributes.
    map_->setRoot(root);
}

void CWynElement::setOwnerDocumentUnderSubTree(CWynDocument* document) {
    CWynNode::setOwnerDocumentUnderSubTree(document);
    if (!map_) return;
    for (unsigned long i = map_->getLength(); i-- > 0;)
        map_->itemP(i)->setOwnerDocumentUnderSubTree(document);
    // The map also records the document and must follow the element and its attributes when they
    // move to another one.
    map_->setOwnerDocumentP(document);
}

bool CWynElement::hasExtraReference() const {
    if (CWynNode::hasExtraReference()) return true;
    if (!map_) return false;
    // The element holds its map by plain pointer, so a count above zero means that a handle, such
    // as one from getAttributes, still refers to the map.
    if (map_->GetCount() > 0) return true;
    for (unsigned long i = map_->getLength(); i-- > 0;) {
        if (map_->itemP(i)->hasExtraReference()) return true;
    }
    return false;
}

}  // namespace RAVAZ
