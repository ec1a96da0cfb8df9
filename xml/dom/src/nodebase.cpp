// Handles, the counted node base, the DOM node base and its tree edits, the
// child storage of the kinds that hold children, namespace-aware nodes and the
// trash node.
#include <algorithm>
#include <cstring>

#include "names.h"
#include "xmltree/document.h"

namespace RAVAZ {

// Every failed check below ends here, and the code after a check relies on this not returning: it
// goes on to use the pointer or position just tested.
void ThrowDomException(unsigned short code) {
    throw CQnDOMException(code);
}

// ---------------------------------------------------------------- handles

Node::Node(CWynNode* node) noexcept : p_(node) {
    // Each non-null handle stands for one count on its node. A null handle counts nothing, so all
    // handle operations test for null first.
    if (p_) p_->addRef();
}

Node::Node(const Node& other) noexcept : p_(other.p_) {
    if (p_) p_->addRef();
}

// The incoming node is counted before the present one is let go. With a self-assignment and a
// count of 1, the other order would drop the count to 0 and could free the node that is about to
// be stored.
Node& Node::operator=(const Node& other) noexcept {
    CWynNode* incoming = other.p_;  // other may be this handle
    if (incoming) incoming->addRef();
    release();
    p_ = incoming;
    return *this;
}

// The reference changes hands without touching its count. The self test is needed because
// release() would otherwise give up the node that the handle is meant to keep.
Node& Node::operator=(Node&& other) noexcept {
    if (this != &other) {
        release();
        p_ = other.p_;
        other.p_ = nullptr;
    }
    return *this;
}

void Node::addRef() const noexcept {
    if (p_) p_->addRef();
}

// Drops this handle's reference and, if it was the last one, decides what becomes of the node by
// its root. No root means free-standing or under construction; a trash root means detached, so
// flash() looks for something to free; under any other root the tree owns the node, which stays
// with a count of 0.
void Node::release() noexcept {
    CWynNode* node = p_;
    if (!node) return;
    p_ = nullptr;
    // The count is read before it drops, so 1 here means that this was the last reference. With 2,
    // another holder remains and nothing more is done.
    const std::int32_t count = node->GetCount();
    node->CNodeBaseObject::release();
    if (count != 1) return;
    CWynNode* root = node->getRoot();
    if (!root) {
        // A node of a tree without a root that is still being put together
        // (a copy or the builder's work) belongs to its parent; a
        // free-standing node goes, taking its unreferenced content with it.
        if (node->getParentNodeP()) return;
        node->removeAllChildNodesAndAttributes();
        delete node;
        return;
    }
    // The node may lie deep inside a detached subtree. flash() climbs to the top of that subtree
    // and frees it as a whole, provided nothing in it is still held.
    if (root->isTrash()) static_cast<CWynTrashNode*>(root)->flash(node);
}

void AddRefNodeContainer(CNodeBaseObject* object) noexcept {
    if (object) object->addRef();
}

// The counterpart of Node::release for handles on lists and maps. The object may itself be a node,
// since a node with children serves as its own child list, so its real kind has to be found by
// dynamic_cast before anything is freed.
void ReleaseNodeContainer(CNodeBaseObject* object) noexcept {
    if (!object) return;
    const std::int32_t count = object->GetCount();
    object->release();
    if (count != 1) return;
    CWynNode* root = object->getRoot();
    if (!root) {
        if (auto* node = dynamic_cast<CWynNode*>(object)) {
            if (node->getParentNodeP()) return;
            // The content goes first: unreferenced children are deleted with the node, while held
            // ones are cut loose and live on for their handles.
            node->removeAllChildNodesAndAttributes();
        } else if (auto* list = dynamic_cast<CWynNodeList*>(object); list && list->getOwnerNode()) {
            return;  // a map of a node: it goes with that node
        }
        delete object;
        return;
    }
    if (root->isTrash()) static_cast<CWynTrashNode*>(root)->flash(object);
}

// ---------------------------------------------------------- counted base

CNodeBaseObject::CNodeBaseObject() noexcept
    : refs_(0), root_(nullptr), ownerDocument_(nullptr), wrapper_(nullptr), poolSlot_(0) {}

CNodeBaseObject::CNodeBaseObject(CWynDocument* owner) noexcept
    : refs_(0), root_(nullptr), ownerDocument_(owner), wrapper_(nullptr), poolSlot_(0) {}

// Starts with one reference that belongs to no handle, for an object of static storage. A handle
// takes the count from 1 to 2 and back, so the release code sees 2, not 1, and does not delete it.
CNodeBaseObject::CNodeBaseObject(bool) noexcept
    : refs_(1), root_(nullptr), ownerDocument_(nullptr), wrapper_(nullptr), poolSlot_(0) {}

CNodeBaseObject::~CNodeBaseObject() = default;

// This base answers as an empty list, and getChildNodes of a node without a document creates a
// plain one for just that use.
Node CNodeBaseObject::item(unsigned long) {
    return Node();
}
unsigned long CNodeBaseObject::getLength() const {
    return 0;
}
CWynNode* CNodeBaseObject::itemP(unsigned long) const {
    return nullptr;
}
// There is no storage at this level, so entries handed in are dropped. CWynParentNode overrides
// these with real child storage.
void CNodeBaseObject::InsertNode(const CWynNode*, unsigned long) {}
void CNodeBaseObject::InsertNode(const Node&, unsigned long) {}
unsigned long CNodeBaseObject::AddNodeP(CWynNode*) {
    return getLength();
}
void CNodeBaseObject::RemoveNode(unsigned long) {}

DocumentHandle CNodeBaseObject::getOwnerDocument() {
    return DocumentHandle(ownerDocument_);
}

// Kept as a plain pointer, with no count on the document. A node that may outlive its document
// must therefore have this link cleared, as unlinkSubTree does.
void CNodeBaseObject::setOwnerDocument(const DocumentHandle& document) {
    ownerDocument_ = document.get();
}

// Deletes an unreferenced object at once. A held one just loses its root, so that the release of
// its last handle takes the branch for rootless objects and frees it then.
void CNodeBaseObject::enforceRelease() noexcept {
    if (refs_ == 0) {
        delete this;
    } else {
        root_ = nullptr;
    }
}

// -------------------------------------------------------------- node base

namespace {

// The document a node's children must come from: the document itself for a
// document, else the owner document.
CWynDocument* documentOfContainer(const CWynNode* node) {
    return node->getNodeType() == CWynNode::DOCUMENT_NODE
               ? static_cast<CWynDocument*>(const_cast<CWynNode*>(node))
               : node->getOwnerDocumentP();
}

// The owner document as getOwnerDocument answers it: none for a document.
CWynDocument* ownerOf(const CWynNode* node) {
    // insertBefore, replaceChild and appendChild compare this with documentOfContainer. Because a
    // document answers null, it is refused as a child of any node that has a document.
    return node->getNodeType() == CWynNode::DOCUMENT_NODE ? nullptr : node->getOwnerDocumentP();
}

// Whether node is of or one of its ancestors. A node without children and without
// attributes is nobody's ancestor, so the walk up is needed only for one that has some:
// appending leaves to a deep chain stays linear in its depth. An element's attributes
// count, since an attribute's parent is its element although the element does not list
// it among its children (a writable entity reference inside an attribute value would
// otherwise take the element itself and make a cycle).
bool isInclusiveAncestor(const CWynNode* node, const CWynNode* of) {
    if (node->childLength() == 0 && !node->hasAttributes()) return node == of;
    for (const CWynNode* a = of; a; a = a->getParentNodeP())
        if (a == node) return true;
    return false;
}

// The kinds that may stand in content. Attributes, documents, document types and fragments fall to
// the default; checkContentKind treats a fragment separately, by its children.
bool isContentKind(unsigned short type) {
    switch (type) {
        case CWynNode::ELEMENT_NODE:
        case CWynNode::TEXT_NODE:
        case CWynNode::CDATA_SECTION_NODE:
        case CWynNode::ENTITY_REFERENCE_NODE:
        case CWynNode::PROCESSING_INSTRUCTION_NODE:
        case CWynNode::COMMENT_NODE:
            return true;
        default:
            return false;
    }
}

}  // namespace

CWynNode::CWynNode() noexcept
    : readOnly_(false), kindMarks_(0), parentKind_(false), index_(0), parent_(nullptr) {}
CWynNode::CWynNode(CWynDocument* owner) noexcept
    : CNodeBaseObject(owner),
      readOnly_(false),
      kindMarks_(0),
      parentKind_(false),
      index_(0),
      parent_(nullptr) {}
CWynNode::~CWynNode() = default;

CVovidString CWynNode::getNodeName() const {
    return CVovidString();
}
CVovidString CWynNode::getNodeValue() const {
    return g_ustr[VovidStringConstValues::kEmpty];
}

// There is no value to store at this level, but a read-only node still refuses the call.
void CWynNode::setNodeValue(const CVovidString&) {
    if (readOnly_) throwExceptionNoModificationAllowed();
}

unsigned short CWynNode::getNodeType() const {
    return BASE_NODE;
}

Node CWynNode::getParentNode() const {
    return getParentNode_noVirtual();
}

// A detached node has the trash node as its parent_, which is internal bookkeeping. Callers are
// told that it has no parent.
Node CWynNode::getParentNode_noVirtual() const {
    if (!parent_ || parent_->isTrash()) return Node();
    return Node(parent_);
}

NodeListHandle CWynNode::getChildNodes() {
    // A node that outlived its document answers with an empty list of its
    // own, freed with its last handle.
    if (!ownerDocument_) return NodeListHandle(new CNodeBaseObject());
    return ownerDocument_->emptyList();
}

CNodeBaseObject* CWynNode::getChildNodesP() const {
    // Answers as an empty list; the reference it starts with keeps a handle
    // made on it from ever freeing it.
    static CNodeBaseObject noChildren(true);
    return ownerDocument_ ? ownerDocument_->emptyParent() : &noChildren;
}

Node CWynNode::getFirstChild() {
    return Node();
}
Node CWynNode::getLastChild() {
    return Node();
}
NamedNodeMapHandle CWynNode::getAttributes() {
    return NamedNodeMapHandle();
}
Node CWynNode::cloneNode(bool) {
    return Node();
}
CWynNode* CWynNode::cloneNodeP(bool) const {
    return nullptr;
}
bool CWynNode::hasAttributes() const {
    return false;
}
bool CWynNode::isTrash() const {
    return false;
}
const CVovidString& CWynNode::getNamespaceURI() const {
    return g_ustr[VovidStringConstValues::kEmpty];
}
CVovidString CWynNode::getPrefix() const {
    return CVovidString();
}

void CWynNode::setPrefix(const CVovidString&) {
    if (readOnly_) throwExceptionNoModificationAllowed();
}

CVovidString CWynNode::getLocalName() const {
    return CVovidString();
}
void CWynNode::setNodeName(const CVovidString&) {}
Node CWynNode::cloneNodeByImport(CWynDocument*, bool) {
    return Node();
}
void CWynNode::setNamespaceURI(const CVovidString&) {}

// Siblings are found by position, so index_ must match the entry in the parent's list. Going
// through getParentNode also keeps detached nodes from seeing each other as siblings, although
// they share the trash node's list.
Node CWynNode::getPreviousSibling() const {
    Node parent = getParentNode();
    if (parent.isNull() || index_ == 0) return Node();
    return parent->item(index_ - 1);
}

Node CWynNode::getNextSibling() const {
    Node parent = getParentNode();
    if (parent.isNull()) return Node();
    const unsigned long length = parent->getLength();
    // Length 0 is tested first because length - 1 is unsigned and would wrap to a huge value. With
    // length 3, index 1 goes on to item 2 and index 2 has no next sibling.
    if (length == 0 || index_ >= length - 1) return Node();
    return parent->item(index_ + 1);
}

bool CWynNode::hasChildNodes() const {
    const CNodeBaseObject* list = getChildNodesP();
    return list && list->getLength() != 0;
}

bool CWynNode::isSupported(const CVovidString& feature, const CVovidString& version) const {
    if (!ownerDocument_) return false;
    DOMImplementation impl = ownerDocument_->getImplementation();
    return !impl.isNull() && impl->hasFeature(feature, version);
}

// For callers that need the document's storage. A node cut loose from its document has none to
// draw on, which is reported as running out of memory.
CWynDocument* CWynNode::storageDocument() const {
    if (!ownerDocument_) ThrowDomException(DOM_NO_MEMORY);
    return ownerDocument_;
}

void CWynNode::throwExceptionNoModificationAllowed() {
    ThrowDomException(NO_MODIFICATION_ALLOWED_ERR);
}

unsigned long CWynNode::childLength() const {
    // An attribute's value kept as a string counts no child (its count word is -2).
    return parentKind_ ? static_cast<const CWynParentNode*>(this)->directLength() : 0;
}

// The index must be below childLength(). That is 0 for kinds without child storage, so a caller
// that keeps to it does not reach this cast with a wrong type.
CWynNode* CWynNode::childAt(unsigned long index) const {
    return static_cast<const CWynParentNode*>(this)->directItem(index);
}

// Restores the rule that a child's index_ is its position in this list, from the first changed
// entry on. After entry 2 of 5 is removed, the entries now at 2 and 3 need new numbers, while 0
// and 1 are still right.
void CWynNode::renumberChildren(unsigned long from) {
    const unsigned long length = childLength();
    for (unsigned long i = from; i < length; ++i) {
        if (CWynNode* child = childAt(i)) child->index_ = static_cast<std::uint32_t>(i);
    }
}

// A fragment is judged by its children, since they are what gets inserted. One unsuitable child
// refuses the whole fragment before anything moves.
void CWynNode::checkContentKind(const CWynNode* newChild) {
    const unsigned short type = newChild->getNodeType();
    if (isContentKind(type)) return;
    if (type == DOCUMENT_FRAGMENT_NODE) {
        const unsigned long n = newChild->getLength();
        for (unsigned long i = 0; i < n; ++i) {
            if (!isContentKind(newChild->itemP(i)->getNodeType()))
                ThrowDomException(HIERARCHY_REQUEST_ERR);
        }
        return;
    }
    ThrowDomException(HIERARCHY_REQUEST_ERR);
}

// The edits below take every entry they need before they unlink anything, so
// that running out of memory leaves the tree, the trash node and the moved
// nodes as they were.

bool CWynNode::holdsChild(const CWynNode* parent, const CWynNode* node) {
    return node->index_ < parent->childLength() && parent->childAt(node->index_) == node;
}

// The target is the position after the entry has been taken out, not before. A CWynParentNode
// shifts its array in place; other kinds remove and insert again, so the node is briefly in no
// list.
void CWynNode::moveEntry(unsigned long from, unsigned long to) {
    if (from == to) return;
    if (auto* holder = dynamic_cast<CWynParentNode*>(this)) {
        holder->MoveItem(from, to);
        return;
    }
    CWynNode* node = itemP(from);
    RemoveNode(from);
    InsertNode(node, to);
}

void CWynNode::adoptRoot(CWynNode* node) {
    // A subtree shares one root, so one that already has this root needs no
    // walk (copies are built bottom up under the trash node; walking them
    // again at every level would cost the depth times the size).
    if (node->getRoot() != root_) node->setRootNodeUnderSubTree(root_);
}

// Puts one node, not a fragment, before position p and takes it out of wherever it was. p counts
// the list as it is before the move, and the list's length means append.
void CWynNode::placeChild(CWynNode* nc, unsigned long p, bool markReadOnly) {
    CWynNode* old = nc->parent_;
    if (old == this) {
        const unsigned long from = nc->index_;
        // Taking the entry out shifts everything behind it down by one. In a b c d e, moving b (1)
        // before e (4) gives to = 3 and the list a c d b e, renumbered from 1.
        const unsigned long to = p > from ? p - 1 : p;
        moveEntry(from, to);
        renumberChildren(std::min(from, to));
    } else {
        if (old && !holdsChild(old, nc)) ThrowDomException(NOT_FOUND_ERR);
        // The insertion can run out of memory, so it comes before the unlinking; a throw leaves
        // the node in its old list. For a moment it stands in both lists, and parent_ and index_
        // still describe the old one, which the removal on the next line depends on.
        InsertNode(nc, p);
        if (old) old->removeChildNoCheckNoMoveTrash(nc);
        // Set after the removal, which clears parent_ and index_. The renumbering from p then
        // gives the node its new index_ along with the entries shifted behind it.
        nc->parent_ = this;
        renumberChildren(p);
    }
    adoptRoot(nc);
    if (markReadOnly && readOnly_) nc->setReadOnly(true);
    if (old != this) examineLeftSubtree(old);
}

void CWynNode::examineLeftSubtree(CWynNode* old) {
    // A detached subtree that a node was moved out of may hold nothing
    // referenced any more; nothing else would look at it again before the
    // document is emptied.
    if (!old || old->isTrash()) return;
    // A node in a live tree has another root and is left alone. Under the trash root, flash()
    // frees the subtree unless some node in it is still referenced.
    CWynNode* root = old->getRoot();
    if (root && root->isTrash()) static_cast<CWynTrashNode*>(root)->flash(old);
}

// First half of inserting a fragment: its children are entered here while the fragment still lists
// them, and their parent_ and index_ stay those of the fragment. If an insertion throws, the
// entries made so far are taken out again. takeFragmentChildren or a rollback by the caller has to
// follow.
unsigned long CWynNode::insertFragmentEntries(CWynNode* fragment, unsigned long p) {
    const unsigned long n = fragment->getLength();
    unsigned long k = 0;
    try {
        for (; k < n; ++k) InsertNode(fragment->itemP(k), p + k);
    } catch (...) {
        while (k-- > 0) RemoveNode(p + k);
        throw;
    }
    return n;
}

void CWynNode::takeFragmentChildren(CWynNode* fragment, unsigned long p, bool markReadOnly) {
    // The entries are already in place; the fragment lets go of its
    // children from the last, which needs no renumbering there.
    for (unsigned long k = fragment->getLength(); k-- > 0;) {
        CWynNode* c = fragment->itemP(k);
        fragment->RemoveNode(k);
        c->parent_ = this;
        adoptRoot(c);
        if (markReadOnly && readOnly_) c->setReadOnly(true);
    }
    // Until here the moved children carry their index_ from the fragment. Three children put at 2
    // into a list of 5 become 2, 3 and 4, and the former 2 to 4 become 5 to 7.
    renumberChildren(p);
}

void CWynNode::placeFragment(CWynNode* fragment, unsigned long p, bool markReadOnly) {
    insertFragmentEntries(fragment, p);
    takeFragmentChildren(fragment, p, markReadOnly);
}

// All checks come before the first edit, so a refused call changes nothing. A null refChild means
// append.
Node CWynNode::insertBefore(Node& newChild, const Node& refChild) {
    if (readOnly_) throwExceptionNoModificationAllowed();
    if (newChild.isNull()) ThrowDomException(HIERARCHY_REQUEST_ERR);
    CWynNode* nc = newChild.get();
    if (ownerOf(nc) != documentOfContainer(this)) ThrowDomException(WRONG_DOCUMENT_ERR);
    // Inserting a node before itself leaves the order as it is. It returns here, ahead of the test
    // that refChild is a child of this node.
    if (nc == refChild.get()) return newChild;
    // Putting a node under itself or one of its descendants would close a cycle, and the walks up
    // through parent_ would then not end.
    if (isInclusiveAncestor(nc, this)) ThrowDomException(HIERARCHY_REQUEST_ERR);
    // Moving a node changes its present parent too, so a read-only one refuses to give it up.
    if (nc->parent_ && nc->parent_->readOnly_) throwExceptionNoModificationAllowed();
    CWynNode* rc = refChild.get();
    if (rc && rc->parent_ != this) ThrowDomException(NOT_FOUND_ERR);

    const unsigned long p = rc ? rc->index_ : getLength();
    if (nc->getNodeType() == DOCUMENT_FRAGMENT_NODE) {
        placeFragment(nc, p, false);
    } else {
        placeChild(nc, p, false);
    }
    return newChild;
}

// The new child takes over the old child's entry and the old child moves to the trash node. Both
// the entry here and the one in the trash node are secured before anything is unlinked, and a
// failure undoes the entries already made.
Node CWynNode::replaceChild(Node& newChild, Node& oldChild) {
    if (readOnly_) throwExceptionNoModificationAllowed();
    if (newChild.isNull()) ThrowDomException(HIERARCHY_REQUEST_ERR);
    if (oldChild.isNull()) ThrowDomException(NOT_FOUND_ERR);
    CWynNode* nc = newChild.get();
    CWynNode* oc = oldChild.get();
    if (ownerOf(nc) != documentOfContainer(this)) ThrowDomException(WRONG_DOCUMENT_ERR);
    if (isInclusiveAncestor(nc, this)) ThrowDomException(HIERARCHY_REQUEST_ERR);
    // Replacing a child by itself changes nothing. Going on would put the node into the trash node
    // and into this list at once.
    if (nc == oc && oc->parent_ == this) return oldChild;
    if (nc->parent_ && nc->parent_->readOnly_) throwExceptionNoModificationAllowed();
    if (oc->parent_ != this) ThrowDomException(NOT_FOUND_ERR);

    Node keep(oldChild);
    // Remembered now because nc->parent_ is overwritten below, while the place the new child came
    // from can be examined only after the edit is complete.
    CWynNode* const formerParent = nc->parent_;
    unsigned long newChildTrashIndex = 0;
    CWynDocument* doc = documentOfContainer(this);
    CWynTrashNode* trash = doc ? &doc->trash() : nullptr;
    const unsigned long p = oc->index_;
    if (nc->getNodeType() == DOCUMENT_FRAGMENT_NODE) {
        // With a fragment of 2 children and p = 1, the new entries take 1 and 2 and the old child
        // is pushed to 3. It is removed only once its trash entry exists.
        const unsigned long n = insertFragmentEntries(nc, p);  // the old child is now at p + n
        if (trash) {
            try {
                trash->reserveEntry(oc);
            } catch (...) {
                for (unsigned long k = n; k-- > 0;) RemoveNode(p + k);
                throw;
            }
        }
        RemoveNode(p + n);
        takeFragmentChildren(nc, p, false);
    } else {
        CWynNode* old = nc->parent_;
        if (old && old != this && !holdsChild(old, nc)) ThrowDomException(NOT_FOUND_ERR);
        // Both positions must be read before the removal below resets index_ to 0. The second
        // matters if the new child comes out of the trash node, where its slot may be refilled by
        // the old child.
        const unsigned long from = nc->index_;
        if (old == trash) newChildTrashIndex = from;
        // The new child overwrites the old child's entry. If it was already in this list it now
        // stands there twice until its former entry is removed: replacing b by d in a b c d gives
        // a d c d, then a d c.
        replaceEntry(p, nc);
        if (trash) {
            try {
                trash->reserveEntry(oc);
            } catch (...) {
                // No node has been unlinked yet and all parent_ and index_ values are still the
                // old ones, so putting the old child back into its entry restores the list.
                replaceEntry(p, oc);
                throw;
            }
        }
        unsigned long renumberFrom = p;
        if (old) {
            // A node of this list leaves its former entry too.
            old->removeChildNoCheckNoMoveTrash(nc);
            // Both the vacated and the replaced position have changed, so numbering starts at the
            // lower one. If a node from 0 replaces the child at 2, it ends up at 1 and everything
            // from 0 on must be renumbered.
            if (old == this) renumberFrom = std::min(from, p);
        }
        nc->parent_ = this;
        renumberChildren(renumberFrom);
        adoptRoot(nc);
    }
    oc->index_ = 0;
    oc->parent_ = nullptr;
    // The old child's entry is the trash node's last one, unless taking the
    // new child out of the trash moved it into the new child's place.
    if (trash) {
        const unsigned long last = trash->getLength() - 1;
        // Say the trash node holds x, nc, y and the old child is entered at 3. Taking nc out of 1
        // moves that last entry into 1 and leaves y last at 2, so the old child is settled at 1,
        // the position saved as newChildTrashIndex.
        trash->settle(oc, trash->itemP(last) == oc ? last : newChildTrashIndex);
    }
    if (formerParent != this) examineLeftSubtree(formerParent);
    return oldChild;
}

// Changes the entry alone; parent_ and index_ of both nodes are the caller's business. Without an
// array the new entry goes in behind the old one first, so a failing insertion leaves the old
// entry in place.
void CWynNode::replaceEntry(unsigned long index, CWynNode* node) {
    if (auto* holder = dynamic_cast<CWynParentNode*>(this)) {
        holder->ReplaceItemP(index, node);
        return;
    }
    InsertNode(node, index + 1);
    RemoveNode(index);
}

// The child is not destroyed: it goes to the trash node, and the caller's handle keeps it there
// until the last reference to its subtree is released.
Node CWynNode::removeChild(Node& oldChild) {
    if (readOnly_) throwExceptionNoModificationAllowed();
    if (oldChild.isNull()) ThrowDomException(NOT_FOUND_ERR);
    CWynNode* oc = oldChild.get();
    if (oc->parent_ != this) ThrowDomException(NOT_FOUND_ERR);
    removeChildNoCheck(oc);
    return oldChild;
}

// Makes the same checks as insertBefore and uses the length as position. A node that is already a
// child moves to the end: child 0 of 3 has p = 3, which placeChild turns into 2.
Node CWynNode::appendChild(Node& newChild) {
    if (readOnly_) throwExceptionNoModificationAllowed();
    if (newChild.isNull()) ThrowDomException(HIERARCHY_REQUEST_ERR);
    CWynNode* nc = newChild.get();
    if (ownerOf(nc) != documentOfContainer(this)) ThrowDomException(WRONG_DOCUMENT_ERR);
    if (isInclusiveAncestor(nc, this)) ThrowDomException(HIERARCHY_REQUEST_ERR);
    if (nc->parent_ && nc->parent_->readOnly_) throwExceptionNoModificationAllowed();

    if (nc->getNodeType() == DOCUMENT_FRAGMENT_NODE) {
        placeFragment(nc, getLength(), false);
    } else {
        placeChild(nc, getLength(), false);
    }
    return newChild;
}

// For callers that have already made sure of document, kind and ancestry. It also fills a
// read-only node, which appendChild refuses, and then passes the read-only state on to what was
// added.
void CWynNode::appendChildNoCheck(Node& newChild) {
    CWynNode* nc = newChild.get();
    if (!nc) return;
    if (nc->getNodeType() == DOCUMENT_FRAGMENT_NODE) {
        placeFragment(nc, getLength(), true);
    } else {
        placeChild(nc, getLength(), true);
    }
}

// Without a document there is no trash node to receive the child, so it is just unlinked and its
// fate is left to the caller.
void CWynNode::removeChildNoCheck(CWynNode* oldChild) {
    if (!oldChild || oldChild->parent_ != this) ThrowDomException(NOT_FOUND_ERR);
    CWynDocument* doc = getNodeType() != BASE_NODE ? documentOfContainer(this) : nullptr;
    if (doc) {
        doc->trash().appendChildP(oldChild);  // takes it out of this list
    } else {
        removeChildNoCheckNoMoveTrash(oldChild);
    }
}

// Unlinks a child without giving it a new place. Its root_ still names the old root, so the caller
// must set a new one, as adoptRoot and settle do, or free the node.
void CWynNode::removeChildNoCheckNoMoveTrash(CWynNode* oldChild) {
    if (!oldChild || oldChild->parent_ != this) ThrowDomException(NOT_FOUND_ERR);
    const unsigned long i = oldChild->index_;
    if (itemP(i) != oldChild) ThrowDomException(NOT_FOUND_ERR);
    if (isTrash()) {
        // The trash node fills the gap with its last entry and renumbers that one itself. Other
        // lists keep their order, so everything behind the gap moves down and is renumbered.
        static_cast<CWynTrashNode*>(this)->takeOut(i);
    } else {
        RemoveNode(i);
        renumberChildren(i);
    }
    oldChild->parent_ = nullptr;
    oldChild->index_ = 0;
}

// freeOrDetach does not touch this list, so its entries may point to deleted nodes while the loop
// runs. They must not be read again, and the whole list is dropped at the end.
void CWynNode::removeAllChildNodesAndAttributes() {
    for (unsigned long i = childLength(); i-- > 0;) {
        if (CWynNode* child = childAt(i)) freeOrDetach(child);
    }
    dropChildList();
}

// Decides for one node by its own count. Held descendants are found one level at a time by the
// recursion: if a held text sits in an unheld element, the element is deleted and the text is cut
// loose.
void CWynNode::freeOrDetach(CWynNode* node) {
    if (node->GetCount() > 0) {
        // Still held: it lives on for its handles with its whole content, so
        // that a caller keeps what it holds.
        detachSurvivor(node);
        return;
    }
    switch (node->getNodeType()) {
        case TEXT_NODE:
        case CDATA_SECTION_NODE:
        case COMMENT_NODE:
        case PROCESSING_INSTRUCTION_NODE:
            break;  // character data holds no children and no attributes
        default:
            node->removeAllChildNodesAndAttributes();
    }
    delete node;
}

void CWynNode::detachSurvivor(CWynNode* node) {
    // It belongs to its handles alone now, and may outlive the document: it
    // keeps no link into the tree or to the document.
    unlinkSubTree(node);
    node->parent_ = nullptr;
    node->index_ = 0;
}

// Clears the root and document links of a node and all its content. Methods that need the document
// then answer as empty or throw, instead of following a pointer to a document that may be gone.
void CWynNode::unlinkSubTree(CWynNode* node) {
    const unsigned short type = node->getNodeType();
    if (type == DOCUMENT_NODE || type == DOCUMENT_TYPE_NODE) {
        node->setRootNodeUnderSubTree(nullptr);
        node->setOwnerDocumentUnderSubTree(nullptr);
        return;
    }
    node->root_ = nullptr;
    node->ownerDocument_ = nullptr;
    for (unsigned long i = node->childLength(); i-- > 0;) {
        if (CWynNode* child = node->childAt(i)) unlinkSubTree(child);
    }
    if (type != ELEMENT_NODE) return;
    // Attributes are not in the child list, so they are reached through the element's map. The map
    // carries the same two links itself and needs them cleared as well.
    if (CWynNamedNodeMap* map = static_cast<CWynElement*>(node)->attributeMap()) {
        for (unsigned long i = map->getLength(); i-- > 0;) unlinkSubTree(map->entryAt(i));
        map->setRoot(nullptr);
        map->setOwnerDocumentP(nullptr);
    }
}

// Needed whenever a subtree moves between the document's tree and the trash node: releasing the
// last handle on any node reads that node's own root_, not the root of its parent.
void CWynNode::setRootNodeUnderSubTree(CWynNode* root) {
    for (unsigned long i = childLength(); i-- > 0;) {
        if (CWynNode* child = childAt(i)) child->setRootNodeUnderSubTree(root);
    }
    root_ = root;
}

void CWynNode::setOwnerDocumentUnderSubTree(CWynDocument* document) {
    ownerDocument_ = document;
    for (unsigned long i = childLength(); i-- > 0;) {
        if (CWynNode* child = childAt(i)) child->setOwnerDocumentUnderSubTree(document);
    }
}

// Stops at the first held node. One handle on a single leaf is enough to keep a whole detached
// subtree, because that handle may still walk up to the parents.
bool CWynNode::hasExtraReference() const {
    if (refs_ > 0) return true;
    for (unsigned long i = childLength(); i-- > 0;) {
        if (const CWynNode* child = childAt(i); child && child->hasExtraReference()) return true;
    }
    return false;
}

// The flag is set here and not cleared. deep concerns the children alone: an element's attribute
// map and its attributes become read-only even in a shallow call.
void CWynNode::setReadOnly(bool deep) {
    readOnly_ = true;
    if (deep) {
        const unsigned long n = childLength();
        for (unsigned long i = 0; i < n; ++i) {
            if (CWynNode* child = childAt(i)) child->setReadOnly(true);
        }
    }
    if (getNodeType() == ELEMENT_NODE) {
        if (CWynNamedNodeMap* map = static_cast<CWynElement*>(this)->attributeMap()) {
            map->setReadOnly(true);
            const unsigned long n = map->getLength();
            for (unsigned long i = 0; i < n; ++i) map->itemP(i)->setReadOnly(true);
        }
    }
}

// Merges each run of adjacent text nodes into its first node and descends into elements. The texts
// "ab", "cd", an element and "f" become "abcd", the element and "f"; CDATA sections are left as
// they are. A read-only node is skipped without an exception.
void CWynNode::normalize() {
    if (readOnly_) return;
    CWynNode* child = childLength() ? itemP(0) : nullptr;
    while (child) {
        if (child->getNodeType() == TEXT_NODE) {
            auto* text = static_cast<CWynText*>(child);
            for (;;) {
                // The position is worked out afresh each time round, since removing the merged
                // sibling brings the next one to the same index.
                const unsigned long next = text->index_ + 1;
                CWynNode* sibling = next < childLength() ? itemP(next) : nullptr;
                if (!sibling || sibling->getNodeType() != TEXT_NODE) {
                    child = sibling;
                    break;
                }
                text->appendData(sibling->getNodeValue());
                // removeChild moves the sibling to the trash node. When this handle goes at the
                // end of the round, the sibling is freed, unless the caller holds a handle on it
                // too.
                Node held(sibling);
                removeChild(held);
            }
            continue;
        }
        if (child->getNodeType() == ELEMENT_NODE) child->normalize();
        const unsigned long next = child->index_ + 1;
        child = next < childLength() ? itemP(next) : nullptr;
    }
}

// Qualified names.

bool CWynNode::isQualifiedName(const CVovidString& name) {
    return dom::isQName(name);
}

// "a:b" gives "a" and "b" gives an empty prefix. The bare name "xmlns" counts as a prefix without
// a local part, and localPartOfQualifiedName answers empty for it to match.
CVovidString CWynNode::prefixOfQualifiedName(const CVovidString& name) {
    const int colon = name.find(u':');
    if (colon < 0) return name == u"xmlns" ? name : CVovidString();
    return name.substring(0, static_cast<unsigned long>(colon));
}

CVovidString CWynNode::localPartOfQualifiedName(const CVovidString& name) {
    const int colon = name.find(u':');
    if (colon < 0) return name == u"xmlns" ? CVovidString() : name;
    return name.substring(static_cast<unsigned long>(colon) + 1, name.length());
}

// Undoes the split of the two methods above: "b" with "a" gives "a:b". An empty part brings no
// colon, so "xmlns" with an empty local part comes back as "xmlns". The pool is used only when
// both parts are present, and a null pool means the general memory manager.
CVovidString CWynNode::joinQualifiedName(const CVovidString& localPart, const CVovidString& prefix,
                                         IMemString* pool) {
    if (localPart.isEmpty()) return prefix;
    if (prefix.isEmpty()) return localPart;
    CVovidString joined(pool ? pool : g_pETC_MemMngMalloc);
    joined += prefix;
    joined += u':';
    joined += localPart;
    return joined;
}

// ---------------------------------------------------------- child storage

namespace {

// The entries an array of n children is allocated with: the next multiple of 8, and from
// 64 children on the next power of two, so that appending to a long list copies it a
// logarithmic number of times instead of once every 8 children.
unsigned long arrayRoom(unsigned long n) {
    // 0 gives 0, 1 gives 8, 9 gives 16 and 64 stays 64; beyond that 65 gives 128. InsertNode and
    // RemoveNode work out an array's size from the child count with this, since no size is stored.
    if (n <= 64) return (n + 7) / 8 * 8;
    unsigned long room = 64;
    while (room < n) room *= 2;
    return room;
}

unsigned long roundUp8(unsigned long n) {
    return (n + 7) & ~7ul;
}

// A node that has lost its document can still change its child array, which then comes from the
// heap fallback.
CWynVarAllocator& allocatorOf(const CNodeBaseObject* object) {
    if (CWynDocument* doc = object->getOwnerDocumentP()) return doc->storage().varAllocator();
    return *CWynVarAllocator::heapFallback();
}

}  // namespace

// childCount_ tells what children_ is. With -1 it is the single child itself, without an array;
// with a positive count it is an array; with 0 and null there are no children. The trash node adds
// 0 with an array kept ready.
CWynParentNode::CWynParentNode() noexcept : children_(nullptr), childCount_(0) {
    // childLength and childAt cast to this class on the strength of this flag, so each constructor
    // has to set it.
    parentKind_ = true;
}
CWynParentNode::CWynParentNode(CWynDocument* owner) noexcept
    : CWynNode(owner), children_(nullptr), childCount_(0) {
    parentKind_ = true;
}
CWynParentNode::~CWynParentNode() {
    freeChildStorage();
}

void CWynParentNode::freeChildStorage() noexcept {
    // At -1 the pointer is the child node and not an array, so it must not be handed to the
    // allocator.
    if (childCount_ != -1 && children_) CWynVarAllocator::heapFallback()->Free(children_);
    children_ = nullptr;
    childCount_ = 0;
}

unsigned long CWynParentNode::childCapacity() const noexcept {
    if (childCount_ < 0) return 0;
    if (childCount_ == 0) return children_ ? 8 : 0;
    const unsigned long cap = roundUp8(static_cast<unsigned long>(childCount_));
    return cap;
}

unsigned long CWynParentNode::getLength() const {
    return childCount_ == -1 ? 1 : static_cast<unsigned long>(childCount_ < 0 ? 0 : childCount_);
}

// An index past the end gives null instead of an exception.
CWynNode* CWynParentNode::itemP(unsigned long index) const {
    if (childCount_ == -1) return index == 0 ? static_cast<CWynNode*>(children_) : nullptr;
    if (childCount_ <= 0 || index >= static_cast<unsigned long>(childCount_)) return nullptr;
    return array()[index];
}

Node CWynParentNode::item(unsigned long index) {
    return Node(itemP(index));
}

// Enters the pointer and leaves the child's parent_, index_ and root_ to the caller. The first
// child of an ordinary node needs no memory; the second and later growth may throw, in which case
// the list is unchanged.
void CWynParentNode::InsertNode(const CWynNode* node, unsigned long index) {
    auto* child = const_cast<CWynNode*>(node);
    if (childCount_ == 0 && !children_) {
        children_ = child;
        childCount_ = -1;
        return;
    }
    CWynVarAllocator& va = allocatorOf(this);
    // The second child turns the single pointer into an array of 8. The first child is copied into
    // entry 0 before children_ is overwritten, and the count becomes a real 1, so the common path
    // below can add the new one.
    if (childCount_ == -1) {
        auto** arr = static_cast<CWynNode**>(va.Alloc(8 * sizeof(CWynNode*)));
        if (!arr) ThrowDomException(DOM_NO_MEMORY);
        arr[0] = static_cast<CWynNode*>(children_);
        children_ = arr;
        childCount_ = 1;
    } else if (childCount_ > 0 && childCount_ % 8 == 0 &&
               arrayRoom(static_cast<unsigned long>(childCount_)) ==
                   static_cast<unsigned long>(childCount_)) {
        // Reached when the array is exactly full: at 8 it grows to 16, at 64 to 128. At 72 the
        // room is already 128, so nothing happens. The old array stays in children_ until the new
        // one is known to exist.
        const unsigned long room = arrayRoom(static_cast<unsigned long>(childCount_) + 1);
        void* grown = va.Realloc(children_, room * sizeof(CWynNode*));
        if (!grown) ThrowDomException(DOM_NO_MEMORY);
        children_ = grown;
    }
    const unsigned long count = static_cast<unsigned long>(childCount_);
    // A position past the end means append; without this the length passed to memmove would wrap
    // around.
    if (index > count) index = count;
    CWynNode** arr = array();
    std::memmove(arr + index + 1, arr + index, (count - index) * sizeof(CWynNode*));
    arr[index] = child;
    ++childCount_;
}

// Allocates nothing, so moving a node within its list cannot fail. Both positions are below the
// length: moving 0 to 2 in a b c d gives b c a d. A single child kept without an array has nowhere
// to move.
void CWynParentNode::MoveItem(unsigned long from, unsigned long to) noexcept {
    const unsigned long n = getLength();
    if (from >= n || to >= n || from == to || childCount_ <= 0) return;
    CWynNode** arr = array();
    CWynNode* node = arr[from];
    if (from < to) {
        std::memmove(arr + from, arr + from + 1, (to - from) * sizeof(CWynNode*));
    } else {
        std::memmove(arr + to + 1, arr + to, (from - to) * sizeof(CWynNode*));
    }
    arr[to] = node;
}

void CWynParentNode::ReplaceItemP(unsigned long index, CWynNode* node) noexcept {
    if (childCount_ == -1) {
        if (index == 0) children_ = node;
    } else if (childCount_ > 0 && index < static_cast<unsigned long>(childCount_)) {
        array()[index] = node;
    }
}

void CWynParentNode::InsertNode(const Node& node, unsigned long index) {
    InsertNode(node.get(), index);
}

// Returns the new length, not the position; the new entry is at one less.
unsigned long CWynParentNode::AddNodeP(CWynNode* node) {
    InsertNode(node, getLength());
    return getLength();
}

// Takes out the entry alone, without touching the child's links. Going from two children to one
// keeps the array with a count of 1; the form without an array returns once the list has been
// empty.
void CWynParentNode::RemoveNode(unsigned long index) {
    if (index >= getLength()) return;
    if (childCount_ == -1) {
        children_ = nullptr;
        childCount_ = 0;
        return;
    }
    const unsigned long oldCount = static_cast<unsigned long>(childCount_);
    const unsigned long oldCap =
        keepArray_ ? std::max(8ul, arrayRoom(oldCount)) : arrayRoom(oldCount);
    CWynNode** arr = array();
    std::memmove(arr + index, arr + index + 1, (oldCount - index - 1) * sizeof(CWynNode*));
    --childCount_;
    const unsigned long count = oldCount - 1;
    // The array shrinks when the count falls to a lower step: 9 to 8 children goes from room 16 to
    // 8, and 1 to 0 frees it. With keepArray_ the room does not fall below 8, so the array
    // outlives its last entry.
    const unsigned long newCap = keepArray_ ? std::max(8ul, arrayRoom(count)) : arrayRoom(count);
    if (newCap < oldCap) {
        if (newCap == 0) {
            CWynVarAllocator::heapFallback()->Free(children_);
            children_ = nullptr;
        } else if (newCap != oldCap) {
            // A failed shrink is harmless: the larger array stays in use, and its entries are all
            // still there.
            if (void* shrunk = allocatorOf(this).Realloc(children_, newCap * sizeof(CWynNode*)))
                children_ = shrunk;
        }
    }
}

// For a newly made child without a former parent or content: nothing is checked, and the root is
// set on the child alone, not on a subtree. The insertion comes first, so if it throws the child
// has no links yet.
void CWynParentNode::appendFresh(CWynNode* child) {
    const unsigned long index = CWynParentNode::getLength();
    CWynParentNode::InsertNode(child, index);
    child->setParentNodeP(this);
    child->setIndex(static_cast<std::uint32_t>(index));
    child->setRoot(root_);
    if (readOnly_) child->setReadOnly(true);
}

void CWynParentNode::removeAllChildNodesAndAttributes() {
    // The single child is held directly in children_, so it is handled without going through
    // array().
    if (childCount_ == -1) {
        freeOrDetach(static_cast<CWynNode*>(children_));
    } else if (childCount_ > 0) {
        CWynNode** arr = array();
        for (std::int32_t i = childCount_; i-- > 0;) freeOrDetach(arr[i]);
    }
    dropChildList();
}

// The node is its own child list, so the handle counts on the node and shows later edits. Its
// release goes through ReleaseNodeContainer, which therefore has to recognise nodes.
NodeListHandle CWynParentNode::getChildNodes() {
    return NodeListHandle(this);
}
CNodeBaseObject* CWynParentNode::getChildNodesP() const {
    return const_cast<CWynParentNode*>(this);
}
Node CWynParentNode::getFirstChild() {
    return item(0);
}

Node CWynParentNode::getLastChild() {
    const unsigned long n = getLength();
    return n ? item(n - 1) : Node();
}

// ------------------------------------------------------ namespace-aware nodes

CWynNodeNS::CWynNodeNS() noexcept : ns_(nullptr) {}
// ns_ has three states: null for a node made without namespace support, the shared empty record
// for one that is in no namespace, and a record of its own. Prefix and local name are empty in the
// first state but are read from the node name in the other two.
CWynNodeNS::CWynNodeNS(CWynDocument* owner) noexcept : CWynParentNode(owner), ns_(nullptr) {}
CWynNodeNS::~CWynNodeNS() {
    dropNamespaceRecord();
}

void CWynNodeNS::dropNamespaceRecord() noexcept {
    // The empty record is shared between nodes, so it is let go without being freed.
    if (ns_ && ns_ != CWynNamespaceRecord::sharedEmpty()) CWynNodeStorage::FreeNamespaceRecord(ns_);
    ns_ = nullptr;
}

const CVovidString& CWynNodeNS::getNamespaceURI() const {
    return ns_ ? ns_->uri : g_ustr[VovidStringConstValues::kEmpty];
}

CVovidString CWynNodeNS::getPrefix() const {
    return ns_ ? prefixOfQualifiedName(getNodeName()) : CVovidString();
}

CVovidString CWynNodeNS::getLocalName() const {
    return ns_ ? localPartOfQualifiedName(getNodeName()) : CVovidString();
}

void CWynNodeNS::setNamespaceURI(const CVovidString& uri) {
    if (uri.isEmpty()) {
        dropNamespaceRecord();
        ns_ = CWynNamespaceRecord::sharedEmpty();
        return;
    }
    // A record of its own is rewritten in place. The shared empty one must not be, as the new name
    // would show up in every node that uses it.
    if (ns_ && ns_ != CWynNamespaceRecord::sharedEmpty()) {
        ns_->uri = uri;
        return;
    }
    if (!ownerDocument_) ThrowDomException(DOM_NO_MEMORY);
    ns_ = ownerDocument_->takeNamespaceRecord(uri);
}

// Null and the shared empty record can be taken over as they are. Any other record belongs to one
// node, so this node gets a new one; handing over the pointer would have it freed twice.
void CWynNodeNS::copyNamespaceRecordFrom(const CWynNodeNS& other) {
    CWynNamespaceRecord* rec = other.ns_;
    if (!rec || rec == CWynNamespaceRecord::sharedEmpty() || rec->uri.isEmpty()) {
        dropNamespaceRecord();
        ns_ = rec && rec->uri.isEmpty() && rec != CWynNamespaceRecord::sharedEmpty()
                  ? CWynNamespaceRecord::sharedEmpty()
                  : rec;
        return;
    }
    // The new record is obtained before the old one is dropped, so that a failure leaves this
    // node's namespace as it was.
    CWynNamespaceRecord* fresh =
        ownerDocument_ ? ownerDocument_->takeNamespaceRecord(rec->uri) : nullptr;
    if (!fresh) ThrowDomException(DOM_NO_MEMORY);
    dropNamespaceRecord();
    ns_ = fresh;
}

// The order of the checks decides which exception is seen: a prefix that is no name at all is an
// invalid character, while "a:b", a valid Name but no NCName, is a namespace error.
void CWynNodeNS::setPrefix(const CVovidString& prefix) {
    if (readOnly_) throwExceptionNoModificationAllowed();
    if (!dom::isName(prefix)) ThrowDomException(INVALID_CHARACTER_ERR);
    if (!dom::isNCName(prefix)) ThrowDomException(NAMESPACE_ERR);
    if (!ns_) ThrowDomException(NAMESPACE_ERR);
    const bool isAttr = getNodeType() == ATTRIBUTE_NODE;
    if (prefix == u"xml" && ns_->uri != dom::kXmlNamespace) ThrowDomException(NAMESPACE_ERR);
    if (prefix == u"xmlns" && isAttr && ns_->uri != dom::kXmlnsNamespace)
        ThrowDomException(NAMESPACE_ERR);
    if (isAttr && getNodeName() == u"xmlns") ThrowDomException(NAMESPACE_ERR);
    // The local part is read from the old name before the new one is stored: prefix "c" turns
    // "a:b" into "c:b".
    setNodeName(joinQualifiedName(getLocalName(), prefix,
                                  ownerDocument_ ? ownerDocument_->stringPool() : nullptr));
}

// ------------------------------------------------------------- trash node

CWynTrashNode::CWynTrashNode() noexcept {
    keepArray_ = true;
}
CWynTrashNode::~CWynTrashNode() = default;

// Has to run before any node is detached. An array with a count of 0 makes InsertNode skip the
// form with a single pointer. The trash node is its own root, which is how a release recognises a
// detached node.
void CWynTrashNode::Init(CWynDocument* document) {
    void* arr = document->storage().varAllocator().Alloc(8 * sizeof(CWynNode*));
    if (!arr) ThrowDomException(DOM_NO_MEMORY);
    children_ = arr;
    childCount_ = 0;
    ownerDocument_ = document;
    parent_ = document;
    root_ = this;
}

Node CWynTrashNode::appendChild(Node& node) {
    appendChildP(node.get());
    return node;
}

// Reserves the entry, unlinks, then settles. Only the first step needs new memory, so a failure
// leaves the node with its parent. The reserved position stays valid because the removal works on
// a different list.
void CWynTrashNode::appendChildP(CWynNode* node) {
    if (!node) return;
    CWynNode* p = node->getParentNodeP();
    if (p == this) return;  // already here
    if (p && !holdsChild(p, node)) ThrowDomException(NOT_FOUND_ERR);
    const unsigned long n = reserveEntry(node);
    if (p) p->removeChildNoCheckNoMoveTrash(node);
    settle(node, n);
}

// Does not look for a former parent: settle simply overwrites the link, so taking the attribute
// out of an element's map is up to the caller.
CWynNode* CWynTrashNode::appendAttr(CWynNode* node) {
    settle(node, reserveEntry(node));
    return node;
}

void CWynTrashNode::takeOut(unsigned long index) {
    // The order of detached nodes means nothing: the last entry fills the
    // hole, so that letting go of many detached nodes in any order stays
    // linear.
    const unsigned long last = getLength() - 1;
    // Taking 1 out of a b c d gives a d c, and d gets index 1. If the entry is the last one,
    // nothing has to be moved.
    if (index != last) {
        CWynNode* moved = itemP(last);
        ReplaceItemP(index, moved);
        moved->setIndex(static_cast<std::uint32_t>(index));
    }
    RemoveNode(last);
}

// Enters the node at the end and returns that position. Its parent_, index_ and root_ still
// describe its old place until settle is called.
unsigned long CWynTrashNode::reserveEntry(CWynNode* node) {
    const unsigned long n = getLength();
    AddNodeP(node);
    return n;
}

// Completes a reservation and needs no new entry. The root is set throughout the subtree so that
// the last release of any node inside it leads to flash().
void CWynTrashNode::settle(CWynNode* node, unsigned long index) {
    node->setParentNodeP(this);
    node->setIndex(static_cast<std::uint32_t>(index));
    node->setRootNodeUnderSubTree(this);
}

void CWynTrashNode::removeChildP(CWynNode* node) {
    if (!node) return;
    if (node->getParentNodeP() != this) ThrowDomException(NOT_FOUND_ERR);
    removeChildNoCheckNoMoveTrash(node);
}

void CWynTrashNode::RemoveNode(unsigned long index) {
    CWynParentNode::RemoveNode(index);
}

// Frees the detached subtree that holds this node if nothing in it is referenced. It climbs to the
// entry directly under the trash node, and gives up if the chain of parents ends without meeting
// it.
void CWynTrashNode::flash(CWynNode* node) {
    CWynNode* top = node;
    while (top->getParentNodeP() != this) {
        top = top->getParentNodeP();
        if (!top) return;
    }
    if (top->hasExtraReference()) return;
    top->removeAllChildNodesAndAttributes();
    // Must come before the deletion, since it finds the entry through the node's own parent_ and
    // index_. The count is 0 by the test above, so enforceRelease then deletes the node.
    removeChildP(top);
    top->enforceRelease();
}

// A node serving as its own child list is taken directly; a separate list or map leads to its
// owner node. One without an owner has no subtree to examine.
void CWynTrashNode::flash(CNodeBaseObject* listOrMap) {
    CWynNode* start = dynamic_cast<CWynNode*>(listOrMap);
    if (!start) {
        if (auto* list = dynamic_cast<CWynNodeList*>(listOrMap)) start = list->getOwnerNode();
    }
    if (start) flash(start);
}

}  // namespace RAVAZ
