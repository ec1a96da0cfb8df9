// Processing instructions, document types, notations, entities, entity
// references and document fragments.
#include "internal.h"

namespace RAVAZ {

namespace {

// Never returns, which lets the overrides below that only call it go without a return statement
// although they are declared to return a Node.
[[noreturn]] void refuseChild() {
    ThrowDomException(HIERARCHY_REQUEST_ERR);
}

// The read-only test comes first, so a null child offered to a read-only container reports the
// forbidden modification, not the hierarchy error. The null test must run before the callers pass
// newChild.get() to checkContentKind. The reference or old child is not looked at here; it goes on
// to CWynNode as given.
void checkContainerEdit(const CWynNode* container, const Node& newChild) {
    if (container->isReadOnly()) CWynNode::throwExceptionNoModificationAllowed();
    if (newChild.isNull()) ThrowDomException(HIERARCHY_REQUEST_ERR);
}

}  // namespace

// --------------------------------------------------- processing instruction

CWynProcessingInstruction::~CWynProcessingInstruction() = default;

// The test precedes the assignment, so a refused change leaves data_ as it was.
void CWynProcessingInstruction::setNodeValue(const CVovidString& value) {
    if (readOnly_) throwExceptionNoModificationAllowed();
    data_ = value;
}

// A processing instruction holds no children. This and the next two methods throw whatever they
// are given, a null node included, and do not consult the read-only flag, so the error is the
// hierarchy one even on a read-only node.
Node CWynProcessingInstruction::insertBefore(Node&, const Node&) {
    refuseChild();
}
Node CWynProcessingInstruction::replaceChild(Node&, Node&) {
    refuseChild();
}
Node CWynProcessingInstruction::appendChild(Node&) {
    refuseChild();
}

// The depth flag is ignored because there are no children to copy. Only target and data are handed
// to the document's factory; the read-only flag of this node is not.
Node CWynProcessingInstruction::cloneNode(bool) {
    return storageDocument()->createProcessingInstruction(target_, data_);
}

CWynNode* CWynProcessingInstruction::cloneNodeP(bool) const {
    return storageDocument()->createProcessingInstructionByBuilder(target_, data_);
}

// ----------------------------------------------------------- document type

CWynDocumentType::CWynDocumentType() noexcept
    : hasInternalSubset_(false), entities_(nullptr), notations_(nullptr) {}

CWynDocumentType::~CWynDocumentType() {
    DropMap(entities_);
    DropMap(notations_);
}

NodeListHandle CWynDocumentType::getChildNodes() {
    return NodeListHandle(this);
}

Node CWynDocumentType::insertBefore(Node&, const Node&) {
    refuseChild();
}
Node CWynDocumentType::replaceChild(Node&, Node&) {
    refuseChild();
}
Node CWynDocumentType::appendChild(Node&) {
    refuseChild();
}

NamedNodeMapHandle CWynDocumentType::getEntities() const {
    return NamedNodeMapHandle(entities_);
}
NamedNodeMapHandle CWynDocumentType::getNotations() const {
    return NamedNodeMapHandle(notations_);
}

// The slot is a reference to entities_ or notations_, so one routine serves both setters. A null
// map empties the slot.
void CWynDocumentType::setMap(CWynNamedNodeMap*& slot, CWynNamedNodeMap* map) {
    // Setting the map already held must change nothing: going on would drop the very map that is
    // then stored again.
    if (slot == map) return;
    DropMap(slot);
    slot = map;
    if (map) map->setOwnerNode(this);
    // Gives the new map and its entries the root this node already has. The walk covers the other
    // map too, where it sets the same root again.
    setRootNodeUnderSubTree(root_);
}

void CWynDocumentType::setEntities(const NamedNodeMapHandle& map) {
    setMap(entities_, map.get());
}
void CWynDocumentType::setNotations(const NamedNodeMapHandle& map) {
    setMap(notations_, map.get());
}

// The text is not kept in this node but read from the DTD tree of the owner document. The result
// is an empty string when the flag is unset, when the node has no owner document, or when that
// document has no DTD tree.
CVovidString CWynDocumentType::getInternalSubset() const {
    if (!hasInternalSubset_ || !ownerDocument_) return CVovidString();
    const CWynDtdLookup* dtd = ownerDocument_->xmlInfo().getDtdTree();
    return dtd ? dtd->internalSubsetText() : CVovidString();
}

// Serves both clone methods: with toTrash the copy ends under the document's trash node, otherwise
// it is returned with a null root. Entities and notations are copied even when deep is false, as
// the flag is only passed on to the clone of each entry.
CWynDocumentType* CWynDocumentType::copy(bool deep, bool toTrash) const {
    CWynDocument* doc = storageDocument();
    auto* clone = new CWynDocumentType();
    Node hold = HoldCopy(clone);
    clone->setOwnerDocumentP(doc);
    clone->name_ = name_;
    // Both maps are created even where the source has none, so a copy has empty maps rather than
    // null ones. In this loop and the next, k is 0 for entities and 1 for notations.
    for (int k = 0; k < 2; ++k) {
        CWynNamedNodeMap* map = doc->createNamedNodeMapByBuilder();
        map->setReadOnly(true);
        (k == 0 ? clone->entities_ : clone->notations_) = map;
        map->setOwnerNode(clone);
    }
    clone->setReadOnly(false);
    for (int k = 0; k < 2; ++k) {
        const CWynNamedNodeMap* from = k == 0 ? entities_ : notations_;
        CWynNamedNodeMap* to = k == 0 ? clone->entities_ : clone->notations_;
        if (!from) continue;
        for (unsigned long i = 0; i < from->getLength(); ++i) {
            Node c = from->itemP(i)->cloneNode(deep);
            if (c.isNull()) continue;
            // cloneNode of an entity or a notation leaves the new node under the trash. It has to
            // be taken out before it joins the map, or the trash would still list a node whose
            // parent is set to the doctype below.
            if (CWynNode* parent = c->getParentNodeP(); parent && parent->isTrash())
                static_cast<CWynTrashNode*>(parent)->removeChildP(c.get());
            to->AddNodeP(c.get());
            c->setReadOnly(true);
            c->setParentNodeP(clone);
        }
    }
    if (toTrash) {
        doc->trash().appendChildP(clone);
    } else {
        // The override walks the maps as well, so the copied entries receive the null root
        // together with the doctype.
        clone->setRootNodeUnderSubTree(nullptr);
    }
    LetGo(hold);
    return clone;
}

Node CWynDocumentType::cloneNode(bool deep) {
    return Node(copy(deep, true));
}
CWynNode* CWynDocumentType::cloneNodeP(bool deep) const {
    return copy(deep, false);
}

// Empties both maps but keeps the map objects. The countdown suits an unsigned index: a length of
// 3 visits 2, 1, 0, and a length of 0 visits nothing.
void CWynDocumentType::removeAllChildNodesAndAttributes() {
    for (CWynNamedNodeMap* map : {entities_, notations_}) {
        if (!map) continue;
        for (unsigned long i = map->getLength(); i-- > 0;) freeOrDetach(map->itemP(i));
        // Has to follow the loop, which still reads the entries through the map; left out, the map
        // would go on listing nodes that were freed or detached.
        map->clearEntries();
    }
}

// Entities and notations are held in maps, so the root has to be carried to them here. A map that
// was never set is skipped.
void CWynDocumentType::setRootNodeUnderSubTree(CWynNode* root) {
    root_ = root;
    for (CWynNamedNodeMap* map : {entities_, notations_}) {
        if (!map) continue;
        for (unsigned long i = map->getLength(); i-- > 0;)
            map->itemP(i)->setRootNodeUnderSubTree(root);
        map->setRoot(root);
    }
}

// Works like the root walk: this node, the entries and the maps must all change together, or an
// entry would still name the former document.
void CWynDocumentType::setOwnerDocumentUnderSubTree(CWynDocument* document) {
    ownerDocument_ = document;
    for (CWynNamedNodeMap* map : {entities_, notations_}) {
        if (!map) continue;
        for (unsigned long i = map->getLength(); i-- > 0;)
            map->itemP(i)->setOwnerDocumentUnderSubTree(document);
        map->setOwnerDocumentP(document);
    }
}

// The doctype counts as referenced when it, one of its maps or anything below an entry is
// referenced. The cheap count of the node itself is tried first, and the search stops at the first
// hit.
bool CWynDocumentType::hasExtraReference() const {
    if (refs_ > 0) return true;
    for (const CWynNamedNodeMap* map : {entities_, notations_}) {
        if (!map) continue;
        if (map->GetCount() > 0) return true;
        for (unsigned long i = map->getLength(); i-- > 0;) {
            if (map->itemP(i)->hasExtraReference()) return true;
        }
    }
    return false;
}

// ----------------------------------------------------------------- notation

CWynNotation::~CWynNotation() = default;

Node CWynNotation::insertBefore(Node&, const Node&) {
    refuseChild();
}
Node CWynNotation::replaceChild(Node&, Node&) {
    refuseChild();
}
Node CWynNotation::appendChild(Node&) {
    refuseChild();
}

Node CWynNotation::cloneNode(bool) {
    CWynDocument* doc = storageDocument();
    auto* copy = doc->makePooled<CWynNotation>(PoolKind::Notation, doc, name_);
    copy->readOnly_ = true;
    copy->publicId_ = publicId_;
    copy->systemId_ = systemId_;
    // The hold is taken before the copy goes to the trash and is itself the return value, so the
    // copy is never without a reference in between.
    Node hold = HoldCopy(copy);
    doc->trash().appendChildP(copy);
    return hold;
}

// ------------------------------------------------------------------- entity

CWynEntity::~CWynEntity() = default;

// Copies made by copyInto are read-only, so on them this method and the next two throw before the
// child is examined.
Node CWynEntity::insertBefore(Node& newChild, const Node& refChild) {
    checkContainerEdit(this, newChild);
    checkContentKind(newChild.get());
    return CWynNode::insertBefore(newChild, refChild);
}

Node CWynEntity::replaceChild(Node& newChild, Node& oldChild) {
    checkContainerEdit(this, newChild);
    checkContentKind(newChild.get());
    return CWynNode::replaceChild(newChild, oldChild);
}

Node CWynEntity::appendChild(Node& newChild) {
    checkContainerEdit(this, newChild);
    checkContentKind(newChild.get());
    return CWynNode::appendChild(newChild);
}

// Skips the read-only and content tests of the public methods. copyInto depends on that, since it
// marks the copy read-only before adding children.
void CWynEntity::appendChildNoCheck(Node& newChild) {
    CWynNode::appendChildNoCheck(newChild);
}

// mode 0: cloneNode, 1: cloneNodeByImport into document, 2: cloneNodeP.
CWynEntity* CWynEntity::copyInto(CWynDocument* document, bool deep, int mode) const {
    // Taken from the pool of the document passed in, so an import yields an entity of the target
    // document, not of this one.
    auto* copy = document->makePooled<CWynEntity>(PoolKind::Entity, document, name_);
    Node hold = HoldCopy(copy);
    copy->publicId_ = publicId_;
    copy->systemId_ = systemId_;
    copy->notationName_ = notationName_;
    copy->readOnly_ = true;
    // Only mode 2 stays out of the trash, because its caller receives a bare pointer instead of a
    // Node.
    if (mode != 2) document->trash().appendChildP(copy);
    if (deep) {
        for (unsigned long i = 0, n = childLength(); i < n; ++i) {
            CWynNode* child = itemP(i);
            Node c;
            if (mode == 2) {
                // cloneNodeP returns a bare pointer, so it is wrapped at once to be held until the
                // copy has taken the child.
                c = HoldCopy(child->cloneNodeP(true));
            } else if (mode == 1 && child->getNodeType() == ELEMENT_NODE) {
                c = child->cloneNodeByImport(document, true);
            } else {
                c = child->cloneNode(true);
            }
            copy->appendChildNoCheck(c);
        }
    }
    LetGo(hold);
    if (mode == 2) copy->setRoot(nullptr);
    return copy;
}

Node CWynEntity::cloneNode(bool deep) {
    return Node(copyInto(storageDocument(), deep, 0));
}
Node CWynEntity::cloneNodeByImport(CWynDocument* document, bool deep) {
    return Node(copyInto(document, deep, 1));
}
CWynNode* CWynEntity::cloneNodeP(bool deep) const {
    return copyInto(storageDocument(), deep, 2);
}

// --------------------------------------------------------- entity reference

CWynEntityReference::~CWynEntityReference() = default;

Node CWynEntityReference::insertBefore(Node& newChild, const Node& refChild) {
    checkContainerEdit(this, newChild);
    checkContentKind(newChild.get());
    return CWynNode::insertBefore(newChild, refChild);
}

Node CWynEntityReference::replaceChild(Node& newChild, Node& oldChild) {
    checkContainerEdit(this, newChild);
    checkContentKind(newChild.get());
    return CWynNode::replaceChild(newChild, oldChild);
}

Node CWynEntityReference::appendChild(Node& newChild) {
    checkContainerEdit(this, newChild);
    checkContentKind(newChild.get());
    return CWynNode::appendChild(newChild);
}

void CWynEntityReference::appendChildNoCheck(Node& newChild) {
    CWynNode::appendChildNoCheck(newChild);
}

// The copy and its direct children always end up read-only, whatever the state of the source.
// toTrash picks the same kind of clone for the children as for the reference itself.
CWynEntityReference* CWynEntityReference::copy(bool deep, bool toTrash) const {
    CWynDocument* doc = storageDocument();
    auto* ref = doc->makePooled<CWynEntityReference>(PoolKind::EntityReference);
    Node hold = HoldCopy(ref);
    ref->setOwnerDocumentP(doc);
    ref->name_ = name_;
    ref->readOnly_ = true;
    if (toTrash) doc->trash().appendChildP(ref);
    if (deep) {
        for (unsigned long i = 0, n = childLength(); i < n; ++i) {
            Node c = toTrash ? itemP(i)->cloneNode(true) : HoldCopy(itemP(i)->cloneNodeP(true));
            ref->appendChildNoCheck(c);
            // Set on each child separately, since its own clone method need not have made it
            // read-only.
            c->setReadOnly(true);
        }
    }
    LetGo(hold);
    // Unlike a doctype copy, which gets a null root here, the reference and its children take the
    // document as root.
    if (!toTrash) ref->setRootNodeUnderSubTree(doc);
    return ref;
}

Node CWynEntityReference::cloneNode(bool deep) {
    return Node(copy(deep, true));
}
CWynNode* CWynEntityReference::cloneNodeP(bool deep) const {
    return copy(deep, false);
}

CVovidString CWynEntityReference::getTextValue() const {
    return TextOfChildren(this, ownerDocument_);
}

// The search is chosen by which pointers are set: here the qualified name alone, in the namespace
// variant the URI and local name with a null first name.
NodeListHandle CWynEntityReference::getElementsByTagName(const CVovidString& name) {
    return SearchElements(this, ownerDocument_, &name, nullptr, nullptr);
}

NodeListHandle CWynEntityReference::getElementsByTagNameNS(const CVovidString& namespaceURI,
                                                           const CVovidString& localName) {
    return SearchElements(this, ownerDocument_, nullptr, &namespaceURI, &localName);
}

// ------------------------------------------------------- document fragment

CWynDocumentFragment::CWynDocumentFragment() noexcept = default;

CWynDocumentFragment::~CWynDocumentFragment() {
    // Each fragment owns its error object: copyManagerValuesTo gives a copy a new one instead of
    // sharing the pointer, so destroying it here affects no other fragment.
    CQnDOMException::Destroy(lastError);
    // The DOM manager's record of the fragment is a counted object it holds one share of.
    if (xmlInfoHolder) static_cast<CBaseObject*>(xmlInfoHolder)->release();
}

CVovidString CWynDocumentFragment::getNodeName() const {
    return g_ustr[VovidStringConstValues::kDocumentFragment];
}
CVovidString CWynDocumentFragment::getNodeValue() const {
    return g_ustr[VovidStringConstValues::kEmpty];
}

Node CWynDocumentFragment::insertBefore(Node& newChild, const Node& refChild) {
    checkContainerEdit(this, newChild);
    checkContentKind(newChild.get());
    return CWynNode::insertBefore(newChild, refChild);
}

Node CWynDocumentFragment::replaceChild(Node& newChild, Node& oldChild) {
    checkContainerEdit(this, newChild);
    checkContentKind(newChild.get());
    return CWynNode::replaceChild(newChild, oldChild);
}

Node CWynDocumentFragment::appendChild(Node& newChild) {
    checkContainerEdit(this, newChild);
    checkContentKind(newChild.get());
    return CWynNode::appendChild(newChild);
}

void CWynDocumentFragment::appendChildNoCheck(Node& newChild) {
    CWynNode::appendChildNoCheck(newChild);
}

// Meant for a newly made fragment, as lastError is overwritten without destroying what it held.
// xmlInfoHolder is left out on purpose of ownership: the destructor releases one share, and a
// plain pointer copy would add none.
void CWynDocumentFragment::copyManagerValuesTo(CWynDocumentFragment* copy) const {
    copy->managerWord = managerWord;
    std::copy(std::begin(optionWords), std::end(optionWords), std::begin(copy->optionWords));
    copy->contentType = contentType;
    copy->xmlSystemId = xmlSystemId;
    copy->finalWord = finalWord;
    // The copy starts with a default exception, not with the error of the source.
    copy->lastError = CQnDOMException().Clone();
}

Node CWynDocumentFragment::cloneNode(bool deep) {
    DocumentFragmentHandle copy = storageDocument()->createDocumentFragment();
    copyManagerValuesTo(copy.get());
    if (deep) {
        for (unsigned long i = 0, n = childLength(); i < n; ++i) {
            Node c = itemP(i)->cloneNode(true);
            copy->appendChildNoCheck(c);
        }
    }
    return copy;
}

// The new fragment comes from the target document, and the children are imported into that
// document too. A shallow import yields an empty fragment that still carries the manager values.
Node CWynDocumentFragment::cloneNodeByImport(CWynDocument* document, bool deep) {
    DocumentFragmentHandle copy = document->createDocumentFragment();
    copyManagerValuesTo(copy.get());
    if (deep) AppendImportedChildren(this, childLength(), document, copy.get());
    return copy;
}

// Built with new rather than by the document's factory, so the owner document has to be set by
// hand.
CWynNode* CWynDocumentFragment::cloneNodeP(bool deep) const {
    auto* copy = new CWynDocumentFragment();
    Node hold = HoldCopy(copy);
    copy->setOwnerDocumentP(ownerDocument_);
    copyManagerValuesTo(copy);
    if (deep) AppendChildCopies(this, childLength(), copy);
    // Ends the local hold before the bare pointer is returned; from here the copy is the caller's
    // to hold.
    LetGo(hold);
    return copy;
}

}  // namespace RAVAZ
