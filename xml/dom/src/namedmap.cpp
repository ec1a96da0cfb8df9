// Named node maps.
#include "internal.h"

namespace RAVAZ {

// Finds, adds, replaces and removes the nodes of an attribute, entity or similar map, by name or
// by namespace and local name. Lookups turn a name into an index, and the setters and removers
// hand that index to setNamedItemAt or removeAt, which do the actual change. A node that leaves
// goes through moveToTrash, which puts it under its document's trash node. The checked entry
// points test for a read-only map and raise DOM errors before anything changes; the NoCheck ones
// skip the read-only test and restore no default.
CWynNamedNodeMap::CWynNamedNodeMap() noexcept = default;
CWynNamedNodeMap::CWynNamedNodeMap(CWynDocument* owner) noexcept : CWynNodeList(owner) {}
CWynNamedNodeMap::~CWynNamedNodeMap() = default;

// Scans from the front, so with duplicate names the entry added earlier wins. The result is signed
// because -1 means absent; callers test the sign before casting, since a cast -1 would become a
// huge index.
long CWynNamedNodeMap::indexOfName(const CVovidString& name) const {
    for (unsigned long i = 0; i < count_; ++i) {
        const CWynNode* node = entryAt(i);
        // An attribute's name is compared where it lies: every setAttribute looks its
        // name up here, and a copy of the name would cost two atomic count changes.
        const bool same = node->getNodeType() == CWynNode::ATTRIBUTE_NODE
                              ? static_cast<const CWynAttr*>(node)->getName() == name
                              : node->getNodeName() == name;
        if (same) return static_cast<long>(i);
    }
    return -1;
}

long CWynNamedNodeMap::indexOfNS(const CVovidString& namespaceURI,
                                 const CVovidString& localName) const {
    for (unsigned long i = 0; i < count_; ++i) {
        const CWynNode* node = itemP(i);
        // The namespace first: it is read in place, the local name is made.
        if (node->getNamespaceURI() == namespaceURI && node->getLocalName() == localName)
            return static_cast<long>(i);
    }
    return -1;
}

Node CWynNamedNodeMap::getNamedItem(const CVovidString& name) const {
    const long i = indexOfName(name);
    return i < 0 ? Node() : Node(itemP(static_cast<unsigned long>(i)));
}

Node CWynNamedNodeMap::getNamedItemNS(const CVovidString& namespaceURI,
                                      const CVovidString& localName) const {
    const long i = indexOfNS(namespaceURI, localName);
    return i < 0 ? Node() : Node(itemP(static_cast<unsigned long>(i)));
}

// The owner node's document takes precedence; the map's own field serves maps without an owner
// node. The result can be null, and moveToTrash and removeAt both handle that.
CWynDocument* CWynNamedNodeMap::documentOfMap() const noexcept {
    if (ownerNode_ && ownerNode_->getOwnerDocumentP()) return ownerNode_->getOwnerDocumentP();
    return ownerDocument_;
}

namespace {

// Moves a node that leaves the map under the trash node of its document. A
// node of a map is held by the map alone (its parent field names the element
// or document type it belongs to, whose child list does not hold it); only a
// node that some child list does hold is taken out of that list. Without a
// document the node is left to its handles.
void moveToTrash(CWynDocument* doc, CWynNode* node) {
    CWynNode* parent = node->getParentNodeP();
    // An attribute's parent is its element, yet its index says nothing about that element's
    // children. The bound test makes itemP legal, and the identity test rejects an unrelated child
    // that happens to sit at the same index.
    const bool inChildList = parent && node->getIndex() < parent->childLength() &&
                             parent->itemP(node->getIndex()) == node;
    if (inChildList && doc) {
        doc->trash().appendChildP(node);
    } else {
        if (inChildList) parent->removeChildNoCheckNoMoveTrash(node);
        node->setParentNodeP(nullptr);
        node->setIndex(0);
        if (doc) {
            doc->trash().appendAttr(node);
        } else {
            node->setRootNodeUnderSubTree(nullptr);
        }
    }
    // The default goes last and for good, so callers that still need it must read it before
    // calling: setNamedItemAt copies it out, removeAt builds the replacement from it.
    if (node->getNodeType() == CWynNode::ATTRIBUTE_NODE)
        static_cast<CWynAttr*>(node)->clearDefault();
}

}  // namespace

// Puts arg at index found, or appends it when found is negative, and returns the displaced node or
// a null handle. Type, document and in-use checks are the caller's duty. ownerNode only selects
// the root: setNamedItem passes null and gets the map's root_, setNamedItemNS passes the owner and
// gets that node's root.
Node CWynNamedNodeMap::setNamedItemAt(Node& arg, long found, CWynNode* ownerNode) {
    CWynNode* node = arg.get();
    CWynDocument* doc = documentOfMap();
    // What may need memory comes first (the old node's place in the trash,
    // or the new entry), so that a refusal leaves everything as it was.
    Node old;
    // A default belongs to the name, not to one node. If attribute a with default "x" is replaced
    // by a new a, the new node takes over "x", so a later removeNamedItem can bring the default
    // back.
    bool takeDefault = false;
    CVovidString defaultValue;
    if (found >= 0) {
        const unsigned long i = static_cast<unsigned long>(found);
        old = Node(itemP(i));
        if (old->getNodeType() == CWynNode::ATTRIBUTE_NODE &&
            node->getNodeType() == CWynNode::ATTRIBUTE_NODE) {
            auto* oldAttr = static_cast<CWynAttr*>(old.get());
            takeDefault = oldAttr->getHasDefaultValue();
            defaultValue = oldAttr->getDefaultValue();
        }
        moveToTrash(doc, old.get());
        ReplaceItemP(i, node);
    } else {
        AddNodeP(node);
    }
    // The trash is found through the parent field, so this must run before that field is
    // overwritten with the owner. It comes after the map has its entry, so a failed insertion
    // leaves the node in the trash.
    if (node->getParentNodeP() && node->getParentNodeP()->isTrash())
        static_cast<CWynTrashNode*>(node->getParentNodeP())->removeChildP(node);
    node->setParentNodeP(ownerNode_);
    if (takeDefault) static_cast<CWynAttr*>(node)->setDefaultValue(defaultValue);
    node->setRootNodeUnderSubTree(ownerNode ? ownerNode->getRoot() : root_);
    return old;
}

Node CWynNamedNodeMap::setNamedItem(Node& arg) {
    if (arg.isNull()) return Node();
    if (isReadOnly()) CWynNode::throwExceptionNoModificationAllowed();
    if (arg->getOwnerDocumentP() != ownerDocument_) ThrowDomException(WRONG_DOCUMENT_ERR);
    if (arg->getNodeType() != CWynNode::ATTRIBUTE_NODE) ThrowDomException(HIERARCHY_REQUEST_ERR);
    CWynNode* parent = arg->getParentNodeP();
    // Setting an attribute that already belongs to this owner changes nothing and returns a null
    // handle. This test must precede the next one, which would otherwise report the attribute as
    // in use. A node whose parent is the trash counts as free.
    if (parent && parent == ownerNode_) return Node();
    if (parent && !parent->isTrash()) ThrowDomException(INUSE_ATTRIBUTE_ERR);
    return setNamedItemAt(arg, indexOfName(arg->getNodeName()), nullptr);
}

Node CWynNamedNodeMap::setNamedItemNS(Node& arg) {
    if (arg.isNull()) return Node();
    if (isReadOnly()) CWynNode::throwExceptionNoModificationAllowed();
    // Unlike setNamedItem, this compares with the owner node's document, so a map without an owner
    // node always raises WRONG_DOCUMENT_ERR.
    if (!ownerNode_ || arg->getOwnerDocumentP() != ownerNode_->getOwnerDocumentP())
        ThrowDomException(WRONG_DOCUMENT_ERR);
    if (arg->getNodeType() != CWynNode::ATTRIBUTE_NODE) ThrowDomException(HIERARCHY_REQUEST_ERR);
    CWynNode* parent = arg->getParentNodeP();
    if (parent && parent == ownerNode_) return Node();
    if (parent && !parent->isTrash()) ThrowDomException(INUSE_ATTRIBUTE_ERR);
    return setNamedItemAt(arg, indexOfNS(arg->getNamespaceURI(), arg->getLocalName()), ownerNode_);
}

// The index must be valid; callers check it. restoreDefault puts a fresh attribute holding the
// default value in place of the removed one, and recordDefault also marks it as defaulted.
Node CWynNamedNodeMap::removeAt(unsigned long index, bool restoreDefault, bool recordDefault) {
    Node removed(itemP(index));
    CWynDocument* doc = documentOfMap();
    if (removed->getNodeType() != CWynNode::ATTRIBUTE_NODE) {
        moveToTrash(doc, removed.get());
        RemoveNode(index);
        return removed;
    }
    auto* attr = static_cast<CWynAttr*>(removed.get());
    // The replacement is made first, so that running out of memory leaves
    // the map as it was.
    CWynAttr* replacement = nullptr;
    Node holdReplacement;
    if (restoreDefault && attr->getHasDefaultValue() && doc) {
        replacement = doc->makePooled<CWynAttr>(PoolKind::Attribute, doc, attr->getName());
        holdReplacement = HoldCopy(replacement);
        replacement->copyNamespaceRecordFrom(*attr);
        replacement->setValueNoCheck(attr->getDefaultValue());
        if (recordDefault) replacement->markDefaulted(replacement->getValue());
        // Appending keeps index valid for the old entry. With three entries and index 1, the
        // replacement lands at index 3, the old entry is then removed at 1, and three remain.
        // Until then two entries can share a name.
        AddNodeP(replacement);
    }
    try {
        moveToTrash(doc, attr);
    } catch (...) {
        // The replacement is still the last entry here, so dropping that one restores the former
        // contents before the error goes on.
        if (replacement) RemoveNode(getLength() - 1);
        throw;
    }
    RemoveNode(index);
    if (replacement) {
        replacement->setParentNodeP(ownerNode_);
        replacement->setRootNodeUnderSubTree(ownerNode_ ? ownerNode_->getRoot() : root_);
        if (isReadOnly()) replacement->setReadOnly(true);
        LetGo(holdReplacement);
    }
    return removed;
}

Node CWynNamedNodeMap::removeNamedItem(const CVovidString& name) {
    if (isReadOnly()) CWynNode::throwExceptionNoModificationAllowed();
    const long i = indexOfName(name);
    if (i < 0) ThrowDomException(NOT_FOUND_ERR);
    return removeAt(static_cast<unsigned long>(i), true, true);
}

Node CWynNamedNodeMap::removeNamedItemNS(const CVovidString& namespaceURI,
                                         const CVovidString& localName) {
    if (isReadOnly()) CWynNode::throwExceptionNoModificationAllowed();
    const long i = indexOfNS(namespaceURI, localName);
    if (i < 0) ThrowDomException(NOT_FOUND_ERR);
    return removeAt(static_cast<unsigned long>(i), true, true);
}

// Appends without a name lookup, so a duplicate name stays in the map behind the earlier entry,
// which lookups keep finding. The parent field is not set to the owner here, unlike in
// setNamedItemAt.
void CWynNamedNodeMap::setNamedItemNoCheck(Node& arg) {
    CWynNode* node = arg.get();
    if (!node) return;
    AddNodeP(node);
    if (node->getParentNodeP() && node->getParentNodeP()->isTrash())
        static_cast<CWynTrashNode*>(node->getParentNodeP())->removeChildP(node);
    node->setRootNodeUnderSubTree(root_);
    if (isReadOnly()) node->setReadOnly(true);
}

Node CWynNamedNodeMap::removeItemAtNoCheck(unsigned long index) {
    if (index >= count_) ThrowDomException(NOT_FOUND_ERR);
    return removeAt(index, false, false);
}

// Forgets the entries without visiting the nodes: no parent, root or trash place is updated. Only
// a capacity above 1 means a separately allocated array to free. Resetting all three fields
// together keeps a second call from freeing it again.
void CWynNamedNodeMap::clearEntries() noexcept {
    if (capacity_ > 1) CWynVarAllocator::heapFallback()->Free(entries_);
    entries_ = nullptr;
    count_ = 0;
    capacity_ = 0;
}

Node CWynNamedNodeMap::removeNamedItemNoCheck(const CVovidString& name) {
    const long i = indexOfName(name);
    if (i < 0) ThrowDomException(NOT_FOUND_ERR);
    return removeAt(static_cast<unsigned long>(i), false, false);
}

Node CWynNamedNodeMap::removeNamedItemNSNoCheck(const CVovidString& namespaceURI,
                                                const CVovidString& localName) {
    const long i = indexOfNS(namespaceURI, localName);
    if (i < 0) ThrowDomException(NOT_FOUND_ERR);
    return removeAt(static_cast<unsigned long>(i), false, false);
}

// Deletes an empty map; one that still has entries stays alive but is cut off from its root, owner
// and document. The caller's pointer becomes null either way, so a repeated call does nothing.
void DropMap(CWynNamedNodeMap*& map) noexcept {
    if (!map) return;
    if (map->GetCount() == 0) {
        delete map;
    } else {
        map->setRoot(nullptr);
        map->setOwnerNode(nullptr);
        map->setOwnerDocumentP(nullptr);
    }
    map = nullptr;
}

}  // namespace RAVAZ
