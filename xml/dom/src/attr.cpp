// Attribute nodes.
#include "internal.h"

namespace RAVAZ {

// Keeps an attribute's value in one of two forms: a string in inPlace_, marked by a childCount_ of
// -2, or real child nodes. Reading the value leaves the string as it is, while code that reaches
// for a child or adds one goes through materialize(), which has the owner document build the text
// node. setValue and setValueNoCheck drop the children and return to the string form, marking the
// attribute as specified. insertBefore, replaceChild and appendChild check the new child's type
// before the general node code runs.
CWynAttr::CWynAttr() noexcept {
    setMarks(true, false);
}

CWynAttr::CWynAttr(CWynDocument* owner, const CVovidString& name) noexcept
    : CWynNodeNS(owner), name_(name) {
    setMarks(true, false);
}

CWynAttr::~CWynAttr() {
    // The mark is not a real count, so it becomes 0 before the base destructors run.
    if (childCount_ == -2) childCount_ = 0;
}

// Does nothing once the value is held as children, so callers need not test the form first.
// Without an owner document there is nothing to create the text node, and the call throws
// DOM_NO_MEMORY.
void CWynAttr::materialize() {
    if (childCount_ != -2) return;
    if (!ownerDocument_) ThrowDomException(DOM_NO_MEMORY);
    ownerDocument_->createTextNodeForAttr(this);
}

unsigned long CWynAttr::getLength() const {
    // An in-place value counts as one child even when the string is empty, matching the single
    // text node that itemP(0) would create.
    return childCount_ == -2 ? 1 : CWynParentNode::getLength();
}

// Looking up index 0 can change a const attribute from the string form to the child form. Any
// other index on an in-place value answers null and leaves the form alone.
CWynNode* CWynAttr::itemP(unsigned long index) const {
    if (childCount_ == -2) {
        if (index != 0) return nullptr;
        const_cast<CWynAttr*>(this)->materialize();
    }
    return CWynParentNode::itemP(index);
}

Node CWynAttr::item(unsigned long index) {
    return Node(itemP(index));
}

void CWynAttr::InsertNode(const CWynNode* node, unsigned long index) {
    materialize();
    CWynParentNode::InsertNode(node, index);
}

void CWynAttr::InsertNode(const Node& node, unsigned long index) {
    InsertNode(node.get(), index);
}

unsigned long CWynAttr::AddNodeP(CWynNode* node) {
    materialize();
    return CWynParentNode::AddNodeP(node);
}

void CWynAttr::RemoveNode(unsigned long index) {
    if (childCount_ == -2) {
        // Removing the only virtual child needs no text node: the string is cleared and the count
        // becomes a true 0. Other indexes are ignored.
        if (index == 0) {
            inPlace_.Clear();
            childCount_ = 0;
        }
        return;
    }
    CWynParentNode::RemoveNode(index);
}

void AppendTextValue(const CWynNode* node, CVovidString& out) {
    switch (node->getNodeType()) {
        case CWynNode::TEXT_NODE:
            out += static_cast<const CWynText*>(node)->getData();
            break;
        case CWynNode::ENTITY_REFERENCE_NODE:
            out += static_cast<const CWynEntityReference*>(node)->getTextValue();
            break;
        default:
            break;
    }
}

CVovidString TextOfChildren(const CWynParentNode* node, CWynDocument* owner) {
    // The qualified calls bypass the overrides in CWynAttr, so reading the text never materializes
    // a node.
    const unsigned long n = node->CWynParentNode::getLength();
    if (n == 0) return CVovidString();
    if (n == 1) {
        const CWynNode* child = node->CWynParentNode::itemP(0);
        if (child->getNodeType() == CWynNode::TEXT_NODE)
            return static_cast<const CWynText*>(child)->getData();
        if (child->getNodeType() == CWynNode::ENTITY_REFERENCE_NODE)
            return static_cast<const CWynEntityReference*>(child)->getTextValue();
        return CVovidString();
    }
    // With two or more children the pieces are joined in document order in a string from the
    // owner's value pool, or from the malloc manager when there is no owner. Text "a", an entity
    // reference worth "b" and text "c" give "abc".
    CVovidString value(owner ? owner->valuePool() : g_pETC_MemMngMalloc);
    for (unsigned long i = 0; i < n; ++i) AppendTextValue(node->CWynParentNode::itemP(i), value);
    return value;
}

CVovidString CWynAttr::getValue() const {
    if (childCount_ == -2) return inPlace_;
    return TextOfChildren(this, ownerDocument_);
}

void CWynAttr::setValue(const CVovidString& value) {
    if (readOnly_) throwExceptionNoModificationAllowed();
    Node child = getFirstChild();
    while (!child.isNull()) {
        // Fetched before the removal, because a removed child no longer leads to its former
        // sibling.
        Node next = child->getNextSibling();
        removeChild(child);
        child = next;
    }
    freeChildStorage();
    inPlace_ = value;
    childCount_ = -2;
    setSpecifiedMark(true);
}

// Unlike setValue, this ignores the read-only flag and removes children through the unchecked
// path.
void CWynAttr::setValueNoCheck(const CVovidString& value) {
    if (childCount_ != -2) {
        while (CWynParentNode::getLength() > 0) {
            // Held while it moves, so that the trash node frees it as soon as
            // nothing else holds it.
            Node child(CWynParentNode::itemP(0));
            removeChildNoCheck(child.get());
        }
        freeChildStorage();
    }
    inPlace_ = value;
    childCount_ = -2;
    setSpecifiedMark(true);
}

void CWynAttr::setSpecified(bool flag) {
    setSpecifiedMark(flag);
    // Specifying the attribute discards its default. Clearing the flag instead records the current
    // value as the default, in whichever form it is held.
    if (flag) {
        clearDefault();
    } else {
        setHasDefaultMark(true);
        defaultValue_ = getValue();
    }
}

void CWynAttr::setDefaultValue(const CVovidString& value) {
    setHasDefaultMark(true);
    defaultValue_ = value;
}

// Sets only the marks and the default; the value itself has to be stored separately.
void CWynAttr::markDefaulted(const CVovidString& value) {
    setMarks(false, true);
    defaultValue_ = value;
}

void CWynAttr::clearDefault() noexcept {
    setMarks(true, false);
    defaultValue_.Clear();
}

ElementHandle CWynAttr::getOwnerElement() const {
    if (parent_ && parent_->getNodeType() == ELEMENT_NODE)
        return ElementHandle(static_cast<CWynElement*>(parent_));
    return ElementHandle();
}

Node CWynAttr::getLastChild_noVirtual() {
    const unsigned long n = getLength();
    // The zero test keeps n - 1 from wrapping. For an in-place value n is 1, so asking for the
    // last child materializes it.
    return n ? item(n - 1) : Node();
}

namespace {

void checkAttrChild(const CWynAttr* attr, const Node& newChild) {
    if (attr->isReadOnly()) CWynNode::throwExceptionNoModificationAllowed();
    if (newChild.isNull()) ThrowDomException(HIERARCHY_REQUEST_ERR);
    auto accepted = [](unsigned short t) {
        return t == CWynNode::TEXT_NODE || t == CWynNode::ENTITY_REFERENCE_NODE;
    };
    const unsigned short type = newChild->getNodeType();
    if (accepted(type)) return;
    if (type == CWynNode::DOCUMENT_FRAGMENT_NODE) {
        // The whole fragment is examined before anything is inserted, so one unsuitable child
        // rejects it with the attribute unchanged. An empty fragment passes.
        for (unsigned long i = 0, n = newChild->getLength(); i < n; ++i) {
            if (!accepted(newChild->itemP(i)->getNodeType()))
                ThrowDomException(HIERARCHY_REQUEST_ERR);
        }
        return;
    }
    ThrowDomException(HIERARCHY_REQUEST_ERR);
}

}  // namespace

Node CWynAttr::insertBefore(Node& newChild, const Node& refChild) {
    checkAttrChild(this, newChild);
    return CWynNode::insertBefore(newChild, refChild);
}

Node CWynAttr::replaceChild(Node& newChild, Node& oldChild) {
    checkAttrChild(this, newChild);
    return CWynNode::replaceChild(newChild, oldChild);
}

Node CWynAttr::appendChild(Node& newChild) {
    checkAttrChild(this, newChild);
    return CWynNode::appendChild(newChild);
}

void CWynAttr::appendChildNoCheck(Node& newChild) {
    materialize();
    CWynNode::appendChildNoCheck(newChild);
}

Node CWynAttr::cloneNode(bool deep) {
    AttrHandle copy = storageDocument()->createAttribute(name_);
    copy->setNodeName(name_);
    copy->copyNamespaceRecordFrom(*this);
    // A deep copy of an in-place value materializes the source too, since itemP(0) must supply a
    // node to clone.
    if (deep) {
        for (unsigned long i = 0, n = getLength(); i < n; ++i) {
            Node child = itemP(i)->cloneNode(true);
            copy->appendChildNoCheck(child);
        }
    }
    return copy;
}

CWynNode* CWynAttr::cloneNodeP(bool deep) const {
    CWynAttr* copy = storageDocument()->makePooled<CWynAttr>(PoolKind::Attribute);
    // The handle keeps the copy alive while children are added, and is let go just before the raw
    // pointer is returned.
    Node hold = HoldCopy(copy);
    copy->setOwnerDocumentP(ownerDocument_);
    copy->name_ = name_;
    copy->copyNamespaceRecordFrom(*this);
    if (deep) AppendChildCopies(this, getLength(), copy);
    LetGo(hold);
    copy->setRootNodeUnderSubTree(ownerDocument_);
    return copy;
}

}  // namespace RAVAZ
