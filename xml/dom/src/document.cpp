// The document: construction and storage, factories, child rules, searches,
// import, renaming, copies and emptying; the DOM implementation.
#include "xmltree/document.h"

#include "internal.h"
#include "names.h"

namespace RAVAZ {

namespace {

constexpr const char16_t* kDocumentName = u"#document";

bool isFragment(const CWynNode* n) {
    return n->getNodeType() == CWynNode::DOCUMENT_FRAGMENT_NODE;
}

// Restores a document's storage pointer on every way out.
class StorageRedirect {
  public:
    // redirectStorage hands back the pointer it replaces, and old_ keeps it for the destructor.
    // Nested redirects of one document therefore unwind in the right order. A null document makes
    // both ends do nothing.
    StorageRedirect(CWynDocument* doc, CWynNodeStorage* to) : doc_(doc) {
        if (doc_) old_ = doc_->redirectStorage(to);
    }
    ~StorageRedirect() {
        if (doc_) doc_->redirectStorage(old_);
    }
    // A copy would put the old pointer back a second time, perhaps while another redirect is in
    // force.
    StorageRedirect(const StorageRedirect&) = delete;
    StorageRedirect& operator=(const StorageRedirect&) = delete;

  private:
    CWynDocument* doc_;
    CWynNodeStorage* old_ = nullptr;
};

// Guards the public factories that take a plain name. The builder factories do not call it, so
// their callers must bring valid names.
void checkName(const CVovidString& name) {
    if (name.isEmpty() || !dom::isName(name)) ThrowDomException(INVALID_CHARACTER_ERR);
}

}  // namespace

// Walks the content of a container in document order, adding the matching
// elements to the list (entity references are searched as if their content
// stood in their place).
void CollectElements(CWynNode* container, const CVovidString* name,
                     const CVovidString* namespaceURI, const CVovidString* localName,
                     CWynNodeList* out) {
    // The container itself is not tested, only what lies below it. The count is read once, because
    // the search does not change the tree.
    const unsigned long n = container->childLength();
    for (unsigned long i = 0; i < n; ++i) {
        CWynNode* child = container->itemP(i);
        const unsigned short type = child->getNodeType();
        if (type == CWynNode::ELEMENT_NODE) {
            bool match;
            // The arguments select one of two modes. With a name, the node name is compared and
            // the other two may be null. Without one, namespaceURI and localName are both
            // dereferenced and must be set.
            if (name) {
                match = *name == u"*" || child->getNodeName().compare(*name) == 0;
            } else {
                match = (*localName == u"*" || child->getLocalName() == *localName) &&
                        (*namespaceURI == u"*" || child->getNamespaceURI() == *namespaceURI);
            }
            if (match) {
                // The reference is taken only after the entry is in, so an add that throws leaves
                // no stray count on the node.
                out->AddNodeP(child);
                child->addRef();  // the list's own reference
            }
            // Descending after the element itself has been added is what gives document order: a
            // parent stands in the list before its descendants. The recursion goes as deep as the
            // tree.
            CollectElements(child, name, namespaceURI, localName, out);
        } else if (type == CWynNode::ENTITY_REFERENCE_NODE) {
            // The reference node is never listed itself, not even for "*"; only elements below it
            // can match.
            CollectElements(child, name, namespaceURI, localName, out);
        }
    }
}

namespace {

// The result of a search: a snapshot that holds a reference on every node it
// lists, so that a listed node taken out of its tree meanwhile stays valid
// for as long as the list does.
class CWynSearchList final : public CWynNodeList {
  public:
    // The list also holds its document object (not its tree), which it
    // names as its owner.
    explicit CWynSearchList(CWynDocument* owner) noexcept : CWynNodeList(owner), document_(owner) {}
    // Each entry gets a handle before the list's own count is dropped. For a node held by nothing
    // else the count goes from 1 to 2, back to 1, and reaches 0 only when the handle ends. The
    // qualified call takes the plain base release, so the last step is left to the handle.
    ~CWynSearchList() override {
        for (unsigned long i = count_; i-- > 0;) {
            CWynNode* node = itemP(i);
            Node last(node);  // the list's reference goes by the trash rule
            node->CNodeBaseObject::release();
        }
    }

  private:
    // Members are destroyed after the destructor body, so the document object is still there while
    // the body gives the nodes back.
    DocumentHandle document_;
};

}  // namespace

// A heap list for a search, deleted with its last handle.
NodeListHandle SearchElements(CWynNode* container, CWynDocument* owner, const CVovidString* name,
                              const CVovidString* namespaceURI, const CVovidString* localName) {
    auto* list = new CWynSearchList(owner);
    // The handle exists before the search starts, so a throw during collection frees the list
    // together with the references it has taken so far.
    NodeListHandle handle(list);
    CollectElements(container, name, namespaceURI, localName, list);
    return handle;
}

// ----------------------------------------------------------- dtd lookups

CWynDtdLookup::~CWynDtdLookup() = default;

// Keeps the name as given and derives the type from it and the byte order. SetXmlEncodingType goes
// the other way, so name and type stay in step as long as changes go through one of the two.
void CWynDocumentXmlInfo::SetXmlEncoding(const CVovidString& name,
                                         CXmlEncoding::EnumXmlByteOrder order) {
    encodingName = name;
    encodingType = CXmlEncoding(name, order).getType();
}

void CWynDocumentXmlInfo::SetXmlEncodingType(CXmlEncoding::EnumXmlEncodingType type) {
    encodingType = type;
    encodingName = CXmlEncoding(type).getName();
}

// The stored number has three states: 1 is yes, 2 is no, and every other value reads as not
// declared.
CVovidString CWynDocumentXmlInfo::GetXmlStandaloneDecl() const {
    if (standalone == 1) return g_ustr[VovidStringConstValues::kYes];
    if (standalone == 2) return g_ustr[VovidStringConstValues::kNo];
    return g_ustr[VovidStringConstValues::kEmpty];
}

// Any string other than the yes and no constants is stored as 0, without an error, and reads back
// as kEmpty.
void CWynDocumentXmlInfo::SetXmlStandaloneDecl(const CVovidString& s) {
    standalone = s == g_ustr[VovidStringConstValues::kYes]  ? 1
                 : s == g_ustr[VovidStringConstValues::kNo] ? 2
                                                            : 0;
}

CWynDocumentXmlInfo::~CWynDocumentXmlInfo() {
    setDtdTree(nullptr);
}

// The new tree is counted before the old one is released. Setting the tree that is already held
// takes its count from 1 to 2 and back to 1; the other order would pass through 0. Null just lets
// go of the present tree, which is how the destructor uses it.
void CWynDocumentXmlInfo::setDtdTree(CWynDtdLookup* dtd) noexcept {
    if (dtd) dtd->addRef();
    if (dtd_) dtd_->release();
    dtd_ = dtd;
}

// ----------------------------------------------------------- construction

CWynDocument::CWynDocument()
    : CWynParentNode(this), storagePtr_(&storage_), interning_(nullptr), emptyParent_(this) {
    // A document is the root of its own tree. releaseDocument sets this to null again once the
    // tree has been emptied.
    root_ = this;
    xmlInfo_.document = this;
    trash_.Init(this);
    // The context works with the memory manager of storage_, so it must be deleted while storage_
    // still exists.
    interning_ = new CVovidStringInterningContext(storage_.manager());
    emptyParent_.addRef();  // embedded: a handle made on it never frees it
    // The shared empty list lives on the heap: a caller may keep a handle on
    // it after the document is gone, and its last handle then frees it.
    emptyListHandle_ = NodeListHandle(new CNodeBaseObject(this));
}

// The order matters. Children and trash go first, then the interning context, all in the body,
// because the storage they draw on is a member and is destroyed after it. The empty list may
// outlive the document through a caller's handle, so its owner pointer is cleared before this
// document lets go of it.
CWynDocument::~CWynDocument() {
    implementation_ = DOMImplementation();
    freeChildStorage();
    trash_.freeArray();
    delete interning_;
    interning_ = nullptr;
    if (!emptyListHandle_.isNull()) emptyListHandle_->setOwnerDocumentP(nullptr);
    emptyListHandle_.release();
}

CVovidString CWynDocument::getNodeName() const {
    return g_ustr[VovidStringConstValues::kDocument];
}
CVovidString CWynDocument::getNodeValue() const {
    return g_ustr[VovidStringConstValues::kEmpty];
}

void CWynDocument::setImplementation(DOMImplementation& implementation) {
    implementation_ = implementation;
}

// Turns a null record into DOM_NO_MEMORY, so callers such as renameNode can use the result without
// testing it.
CWynNamespaceRecord* CWynDocument::takeNamespaceRecord(const CVovidString& uri) {
    CWynNamespaceRecord* record = storage().TakeNamespaceRecord(uri);
    if (!record) ThrowDomException(DOM_NO_MEMORY);
    return record;
}

// -------------------------------------------------------------- factories

template <class Handle>
Handle CWynDocument::toTrash(CWynNode* node) {
    try {
        // A node fresh from a factory has no parent, so the trash node takes it in until it is
        // placed in a tree. If that fails nobody owns the node yet, and it is deleted here.
        trash_.appendChildP(node);
    } catch (...) {
        delete node;
        throw;
    }
    // The cast goes to whatever pointer type the handle's get() returns. Nothing checks it at run
    // time, so the Handle argument must match the class the factory has just made.
    return Handle(static_cast<decltype(std::declval<Handle>().get())>(node));
}

// The name is checked before anything is allocated, so a refused name leaves nothing to free.
ElementHandle CWynDocument::createElementNoAddDefaultAttr(const CVovidString& tagName) {
    checkName(tagName);
    return toTrash<ElementHandle>(makePooled<CWynElement>(PoolKind::Element, this, tagName));
}

ElementHandle CWynDocument::createElement(const CVovidString& tagName) {
    ElementHandle element = createElementNoAddDefaultAttr(tagName);
    addDtdDefaults(element.get());
    return element;
}

// Does nothing without a DTD tree. Defaults are looked up by tag name, which for createElementNS
// is the qualified name with its prefix. A non-empty value already present is kept: if the tree
// reports a=1 and then a=2, the element ends with a=1.
void CWynDocument::addDtdDefaults(CWynElement* element) {
    const CWynDtdLookup* dtd = xmlInfo_.getDtdTree();
    if (!dtd) return;
    dtd->forEachDefault(element->getTagName(),
                        [element](const CVovidString& name, const CVovidString& value) {
                            if (element->getAttribute(name).isEmpty())
                                element->setDefaultAttribute(name, value);
                        });
}

ElementHandle CWynDocument::createElementNS(const CVovidString& namespaceURI,
                                            const CVovidString& qualifiedName) {
    // The last argument separates the two callers: false for element names here, true for
    // attribute names in createAttributeNS.
    dom::checkQualifiedName(namespaceURI, qualifiedName, false);
    ElementHandle element =
        toTrash<ElementHandle>(makePooled<CWynElement>(PoolKind::Element, this, qualifiedName));
    // The element is already in the trash and held by the handle, so a throw from here on does not
    // lose it.
    addDtdDefaults(element.get());
    element->setNamespaceURI(namespaceURI);
    return element;
}

AttrHandle CWynDocument::createAttribute(const CVovidString& name) {
    checkName(name);
    return toTrash<AttrHandle>(makePooled<CWynAttr>(PoolKind::Attribute, this, name));
}

AttrHandle CWynDocument::createAttributeNS(const CVovidString& namespaceURI,
                                           const CVovidString& qualifiedName) {
    dom::checkQualifiedName(namespaceURI, qualifiedName, true);
    AttrHandle attr =
        toTrash<AttrHandle>(makePooled<CWynAttr>(PoolKind::Attribute, this, qualifiedName));
    attr->setNamespaceURI(namespaceURI);
    return attr;
}

TextHandle CWynDocument::createTextNode(const CVovidString& data) {
    return toTrash<TextHandle>(makePooled<CWynText>(PoolKind::Text, this, data));
}

CommentHandle CWynDocument::createComment(const CVovidString& data) {
    return toTrash<CommentHandle>(makePooled<CWynComment>(PoolKind::Comment, this, data));
}

CDATASectionHandle CWynDocument::createCDATASection(const CVovidString& data) {
    return toTrash<CDATASectionHandle>(
        makePooled<CWynCDATASection>(PoolKind::CDATASection, this, data));
}

ProcessingInstructionHandle CWynDocument::createProcessingInstruction(const CVovidString& target,
                                                                      const CVovidString& data) {
    checkName(target);
    return toTrash<ProcessingInstructionHandle>(
        makePooled<CWynProcessingInstruction>(PoolKind::ProcessingInstruction, this, target, data));
}

EntityReferenceHandle CWynDocument::createEntityReference(const CVovidString& name) {
    checkName(name);
    // This constructor takes neither document nor name, so both are set by hand before the node
    // goes to the trash.
    CWynEntityReference* ref = makePooled<CWynEntityReference>(PoolKind::EntityReference);
    ref->setOwnerDocumentP(this);
    ref->setNodeName(name);
    ref->setReadOnlyFlag();
    EntityReferenceHandle handle = toTrash<EntityReferenceHandle>(ref);
    // Expansion comes after toTrash, so a throw while copying entity content finds the reference
    // already owned. The content goes in through appendChildNoCheck, since the reference is
    // already marked read-only.
    expandEntityReference(ref, true);
    return handle;
}

// Fills the reference with copies of the entity's children. Without a document type, an entities
// map or an entity of that name it returns quietly and the reference stays empty.
void CWynDocument::expandEntityReference(CWynEntityReference* ref, bool deep) {
    DocumentTypeHandle doctype = getDoctype();
    if (doctype.isNull() || !doctype->entitiesP()) return;
    Node entity = doctype->entitiesP()->getNamedItem(ref->getNodeName());
    if (entity.isNull()) return;
    const unsigned long n = entity->getLength();
    for (unsigned long i = 0; i < n; ++i) {
        // The entity keeps its own children, so each use gets clones. Each clone is made read-only
        // only after it has been attached.
        Node copy = entity->itemP(i)->cloneNode(deep);
        ref->appendChildNoCheck(copy);
        copy->setReadOnly(true);
    }
}

DocumentFragmentHandle CWynDocument::createDocumentFragment() {
    auto* fragment = new CWynDocumentFragment();
    fragment->setOwnerDocumentP(this);
    return toTrash<DocumentFragmentHandle>(fragment);
}

// Builder factories.

CWynElement* CWynDocument::createElementByBuilder(const CVovidString& tagName) {
    // Builder factories return a bare pointer: the name is not checked and the node is not put in
    // the trash. Until the caller attaches the node, the caller is responsible for it.
    return makePooled<CWynElement>(PoolKind::Element, this, tagName);
}

CWynText* CWynDocument::createTextNodeByBuilder(const CVovidString& data) {
    return makePooled<CWynText>(PoolKind::Text, this, data);
}

CWynComment* CWynDocument::createCommentByBuilder(const CVovidString& data) {
    return makePooled<CWynComment>(PoolKind::Comment, this, data);
}

CWynCDATASection* CWynDocument::createCDATASectionByBuilder(const CVovidString& data) {
    return makePooled<CWynCDATASection>(PoolKind::CDATASection, this, data);
}

CWynProcessingInstruction* CWynDocument::createProcessingInstructionByBuilder(
    const CVovidString& target, const CVovidString& data) {
    auto* pi =
        makePooled<CWynProcessingInstruction>(PoolKind::ProcessingInstruction, this, target, data);
    // The root is set here, as for attributes and entity references, whereas the element, text and
    // comment factories for the builder leave it alone.
    pi->setRoot(this);
    return pi;
}

CWynAttr* CWynDocument::createAttributeByBuilder(const CVovidString& name) {
    auto* attr = makePooled<CWynAttr>(PoolKind::Attribute, this, name);
    attr->setRoot(this);
    return attr;
}

CWynAttr* CWynDocument::createAttributeNSByBuilder(const CVovidString& namespaceURI,
                                                   const CVovidString& qualifiedName) {
    // Setting the namespace may throw, and the attribute is known only to this method at that
    // point, so it is deleted before the error goes on.
    CWynAttr* attr = createAttributeByBuilder(qualifiedName);
    try {
        attr->setNamespaceURI(namespaceURI);
    } catch (...) {
        delete attr;
        throw;
    }
    return attr;
}

// Unlike createEntityReference, this does not expand the entity. The node comes back empty and any
// content is up to the caller.
CWynEntityReference* CWynDocument::createEntityReferenceByBuilder(const CVovidString& name) {
    auto* ref = makePooled<CWynEntityReference>(PoolKind::EntityReference);
    ref->setOwnerDocumentP(this);
    ref->setRoot(this);
    ref->setNodeName(name);
    ref->setReadOnlyFlag();
    return ref;
}

CWynEntity* CWynDocument::createEntityByBuilder(const CVovidString& name) {
    auto* entity = makePooled<CWynEntity>(PoolKind::Entity, this, name);
    entity->setRoot(this);
    entity->setReadOnly(false);  // the flag itself, not the content
    return entity;
}

CWynNotation* CWynDocument::createNotationByBuilder(const CVovidString& name) {
    auto* notation = makePooled<CWynNotation>(PoolKind::Notation, this, name);
    notation->setRoot(this);
    notation->setReadOnly(false);  // the flag itself
    return notation;
}

CWynNamedNodeMap* CWynDocument::createNamedNodeMapByBuilder() {
    return makePooled<CWynNamedNodeMap>(PoolKind::NamedNodeMap, this);
}

CWynNodeList* CWynDocument::createNodeListByBuilderBlk() {
    return makePooled<CWynNodeList>(PoolKind::NodeList, this);
}

// The same kind of list as from createNodeListByBuilderBlk, but made with new instead of being
// taken from the NodeList pool.
CWynNodeList* CWynDocument::createNodeListByBuilder() {
    return new CWynNodeList(this);
}

CWynDocumentFragment* CWynDocument::createDocumentFragmentByBuilder() {
    auto* fragment = new CWynDocumentFragment();
    fragment->setOwnerDocumentP(this);
    return fragment;
}

CWynDocumentType* CWynDocument::createDocumentTypeByBuilder(const CVovidString& name) {
    auto* doctype = new CWynDocumentType();
    doctype->setOwnerDocumentP(this);
    doctype->setName(name);
    try {
        // The first round makes the entities map, the second the notations map; both are read-only
        // before they are installed.
        for (int i = 0; i < 2; ++i) {
            CWynNamedNodeMap* map = createNamedNodeMapByBuilder();
            map->setReadOnly(true);
            // The extra count covers the moment in which the handle changes hands, so the map's
            // count cannot fall to zero there. After the release, the handle alone holds the map
            // until the document type takes it.
            map->addRef();
            NamedNodeMapHandle handle;
            handle = NamedNodeMapHandle(map);
            map->release();
            if (i == 0) {
                doctype->setEntities(handle);
            } else {
                doctype->setNotations(handle);
            }
        }
        // Installing the second map handed the document type's empty root down to the
        // first: both roots are set once both maps are in place.
        doctype->entitiesP()->setRoot(doctype);
        doctype->notationsP()->setRoot(doctype);
    } catch (...) {
        delete doctype;
        throw;
    }
    doctype->setRootNodeUnderSubTree(this);
    return doctype;
}

// Turns an attribute value kept as a plain string into a real text child. The attribute must have
// no children yet, since children_ is overwritten. The node is made first, so if that throws the
// attribute still has its string.
CWynText* CWynDocument::createTextNodeForAttr(CWynAttr* attr) {
    CWynText* text = makePooled<CWynText>(PoolKind::Text, this, attr->inPlace_);
    text->setParentNodeP(attr);
    text->setIndex(0);
    text->setRootNodeUnderSubTree(attr->getRoot());
    // From here the text node is the only holder of the value. children_ points at that node
    // itself, and a child count of -1 goes with this form.
    attr->inPlace_.Clear();
    attr->children_ = text;
    attr->childCount_ = -1;
    if (attr->isReadOnly()) text->setReadOnly(true);
    return text;
}

// ------------------------------------------------------------ child rules

DocumentTypeHandle CWynDocument::getDoctype() const {
    // Looks only at direct children and returns the first document type, or a null handle. The
    // child rules allow one at most, though two stand side by side for a moment while insertBefore
    // exchanges them.
    for (unsigned long i = 0, n = getLength(); i < n; ++i) {
        CWynNode* child = itemP(i);
        if (child->getNodeType() == DOCUMENT_TYPE_NODE)
            return DocumentTypeHandle(static_cast<CWynDocumentType*>(child));
    }
    return DocumentTypeHandle();
}

ElementHandle CWynDocument::getDocumentElement() const {
    // Only direct children are considered, so the result is the top element of the tree, or a null
    // handle for a document without one.
    for (unsigned long i = 0, n = getLength(); i < n; ++i) {
        CWynNode* child = itemP(i);
        if (child->getNodeType() == ELEMENT_NODE)
            return ElementHandle(static_cast<CWynElement*>(child));
    }
    return ElementHandle();
}

// The append runs the child rules, so a second document type is refused and its ids stay
// untouched. After a successful append, the ids recorded in xmlInfo_ replace those the type
// carried.
void CWynDocument::setDoctype(const DocumentTypeHandle& doctype) {
    if (doctype.isNull()) return;
    Node node(doctype);
    appendChild(node);
    doctype->setSystemId(xmlInfo_.doctypeSystemId);
    doctype->setPublicId(xmlInfo_.doctypePublicId);
}

// operation: 0 insertBefore, 1 replaceChild, 2 appendChild.
void CWynDocument::checkChildRules(const Node& newChild, const Node* oldChild, int operation) {
    if (readOnly_) throwExceptionNoModificationAllowed();
    if (newChild.isNull()) ThrowDomException(HIERARCHY_REQUEST_ERR);
    // A child of this document that only moves within it is no second one.
    const ElementHandle element = getDocumentElement();
    const DocumentTypeHandle doctype = getDoctype();
    // With root r in place, appending r again passes, because it is newChild itself, while
    // appending another element s is refused.
    const bool hasElement = !element.isNull() && element != newChild;
    const bool hasDoctype = !doctype.isNull() && doctype != newChild;
    const bool oldIsElement =
        oldChild && !oldChild->isNull() && (*oldChild)->getNodeType() == ELEMENT_NODE;
    const bool replacing = operation == 1;

    // An element may come in while another is present only if it replaces an element. With root r,
    // replaceChild(s, r) passes, but putting s in place of a comment is refused.
    auto checkElement = [&] {
        if (hasElement && !(replacing && oldIsElement)) ThrowDomException(HIERARCHY_REQUEST_ERR);
    };
    const CWynNode* nc = newChild.get();
    switch (nc->getNodeType()) {
        case ELEMENT_NODE:
            checkElement();
            return;
        case DOCUMENT_TYPE_NODE:
            // This holds for all three operations, so even replacing the present document type by
            // a new one is refused. The error also differs from the one for a second element.
            if (hasDoctype) throwExceptionNoModificationAllowed();
            return;
        case PROCESSING_INSTRUCTION_NODE:
        case COMMENT_NODE:
            return;
        case DOCUMENT_FRAGMENT_NODE: {
            int elements = 0;
            int doctypes = 0;
            // All children of the fragment are checked before any is moved, so a refusal leaves
            // document and fragment as they were.
            for (unsigned long i = 0, n = nc->getLength(); i < n; ++i) {
                switch (nc->itemP(i)->getNodeType()) {
                    case ELEMENT_NODE:
                        if (++elements == 2) ThrowDomException(HIERARCHY_REQUEST_ERR);
                        checkElement();
                        break;
                    case DOCUMENT_TYPE_NODE:
                        // A document never holds two document types, so a fragment
                        // that brings two is refused like one with two elements.
                        if (++doctypes == 2) ThrowDomException(HIERARCHY_REQUEST_ERR);
                        // For operation 0 neither test applies: insertBefore lets the fragment's
                        // document type take the place of the present one.
                        if (hasDoctype && operation == 1) throwExceptionNoModificationAllowed();
                        if (hasDoctype && operation == 2) ThrowDomException(HIERARCHY_REQUEST_ERR);
                        break;
                    case PROCESSING_INSTRUCTION_NODE:
                    case COMMENT_NODE:
                        break;
                    default:
                        ThrowDomException(HIERARCHY_REQUEST_ERR);
                }
            }
            return;
        }
        // Text, CDATA sections, attributes and entity references, among others, cannot stand
        // directly under a document.
        default:
            ThrowDomException(HIERARCHY_REQUEST_ERR);
    }
}

Node CWynDocument::insertBefore(Node& newChild, const Node& refChild) {
    checkChildRules(newChild, nullptr, 0);
    CWynNode* nc = newChild.get();
    if (isFragment(nc)) {
        bool bringsDoctype = false;
        for (unsigned long i = 0, n = nc->getLength(); i < n; ++i)
            bringsDoctype |= nc->itemP(i)->getNodeType() == DOCUMENT_TYPE_NODE;
        // The exchange below is needed only if the fragment brings a document type and the
        // document already has one. Otherwise the ordinary insertion at the end does the work.
        DocumentTypeHandle old = bringsDoctype ? getDoctype() : DocumentTypeHandle();
        if (!old.isNull()) {
            // The fragment's document type takes the place of the present
            // one. Every check of the insertion runs before the present one
            // goes, so that a refused insertion leaves the document as it was.
            if (nc->getOwnerDocumentP() != this) ThrowDomException(WRONG_DOCUMENT_ERR);
            if (!refChild.isNull() && refChild->getParentNodeP() != this)
                ThrowDomException(NOT_FOUND_ERR);
            Node ref = refChild;
            // The present type is about to go, so it cannot serve as the reference. For children
            // [dt, r] and a fragment [dt2] put before dt, the reference becomes r: the insertion
            // gives [dt, dt2, r], and removing dt leaves [dt2, r]. If dt was last, the reference
            // is null.
            if (ref == old) ref = old->getNextSibling();
            // The present one keeps its place until the fragment is in; its
            // entry in the trash node is taken first.
            trash_.reserveEntry(old.get());
            try {
                CWynNode::insertBefore(newChild, ref);
            } catch (...) {
                // The reserved entry is found again by being the last one, here and in settle
                // below. Nothing may add an entry behind it in between.
                trash_.RemoveNode(trash_.getLength() - 1);
                throw;
            }
            // The old type goes only now that the fragment is in. It is removed without the usual
            // move to the trash, because its entry there is already reserved and settle completes
            // it.
            removeChildNoCheckNoMoveTrash(old.get());
            trash_.settle(old.get(), trash_.getLength() - 1);
            return newChild;
        }
    }
    return CWynNode::insertBefore(newChild, refChild);
}

Node CWynDocument::replaceChild(Node& newChild, Node& oldChild) {
    // The old child is passed along so that the rules can allow one element to replace another.
    checkChildRules(newChild, &oldChild, 1);
    return CWynNode::replaceChild(newChild, oldChild);
}

Node CWynDocument::appendChild(Node& newChild) {
    checkChildRules(newChild, nullptr, 2);
    return CWynNode::appendChild(newChild);
}

// Goes around checkChildRules, so the caller must keep to one element and one document type.
// cloneNode copies a document that already does, and createDocument adds at most one of each.
void CWynDocument::appendChildNoCheck(Node& newChild) {
    CWynNode::appendChildNoCheck(newChild);
}

// --------------------------------------------------------------- searches

NodeListHandle CWynDocument::getElementsByTagName(const CVovidString& tagName) {
    // The document is both the place searched and the owner of the list. Later changes to the tree
    // do not show in the result.
    return SearchElements(this, this, &tagName, nullptr, nullptr);
}

NodeListHandle CWynDocument::getElementsByTagNameNS(const CVovidString& namespaceURI,
                                                    const CVovidString& localName) {
    return SearchElements(this, this, nullptr, &namespaceURI, &localName);
}

// Without a DTD tree the answer is null at once, whatever attributes the elements carry. Otherwise
// each top-level element searches its own subtree, and the first hit is returned.
ElementHandle CWynDocument::getElementById(const CVovidString& elementId) {
    if (!xmlInfo_.getDtdTree()) return ElementHandle();
    for (unsigned long i = 0, n = getLength(); i < n; ++i) {
        CWynNode* child = itemP(i);
        if (child->getNodeType() != ELEMENT_NODE) continue;
        if (CWynElement* hit = static_cast<CWynElement*>(child)->getElementById(elementId))
            return ElementHandle(hit);
    }
    return ElementHandle();
}

// ------------------------------------------------------- import and rename

Node CWynDocument::importNode(const Node& importedNode, bool deep) {
    if (importedNode.isNull()) ThrowDomException(NOT_SUPPORTED_ERR);
    CWynNode* source = importedNode.get();
    const unsigned short type = source->getNodeType();
    if (type == DOCUMENT_NODE || type == DOCUMENT_TYPE_NODE || type == BASE_NODE)
        ThrowDomException(NOT_SUPPORTED_ERR);
    // The copy is made through the source's own document, whose storage is redirected below, so a
    // node without an owner cannot be imported.
    CWynDocument* from = source->getOwnerDocumentP();
    if (!from) ThrowDomException(NOT_SUPPORTED_ERR);

    Node copy;
    {
        // While this block runs, what the source document allocates for the copies comes from this
        // document's storage. The source gets its own storage back at the closing brace, before
        // the copy is adopted, and also if cloning throws.
        StorageRedirect redirect(from, &storage());
        switch (type) {
            case ELEMENT_NODE:
                copy = source->cloneNodeByImport(this, deep);
                break;
            case ATTRIBUTE_NODE:
                // An attribute's children are its value, so it is copied with them whatever deep
                // says.
                copy = source->cloneNode(true);
                break;
            case ENTITY_REFERENCE_NODE: {
                // The source's expansion is left behind. The reference is filled from the entity
                // of the same name in this document's type, and stays empty if there is none. Here
                // deep governs only how far the entity's children are copied.
                copy = source->cloneNode(false);
                auto* ref = static_cast<CWynEntityReference*>(copy.get());
                DocumentTypeHandle doctype = getDoctype();
                if (!doctype.isNull() && doctype->entitiesP()) {
                    Node entity = doctype->entitiesP()->getNamedItem(ref->getNodeName());
                    if (!entity.isNull()) {
                        for (unsigned long i = 0, n = entity->getLength(); i < n; ++i) {
                            Node child = entity->itemP(i)->cloneNode(deep);
                            ref->appendChildNoCheck(child);
                            child->setReadOnly(true);
                        }
                    }
                }
                break;
            }
            case ENTITY_NODE:
            case DOCUMENT_FRAGMENT_NODE:
                copy = source->cloneNode(deep);
                break;
            default:
                copy = source->cloneNode(false);
                break;
        }
    }
    if (copy.isNull()) ThrowDomException(NOT_SUPPORTED_ERR);
    // The copy has no parent yet, so it goes to the trash like a node from a factory.
    trash_.appendChildP(copy.get());
    // Clones made through the source may still name the source document as their owner; this
    // corrects it for the whole copy.
    copy->setOwnerDocumentUnderSubTree(this);
    return copy;
}

Node CWynDocument::renameNode(Node& n, const CVovidString& namespaceURI,
                              const CVovidString& qualifiedName) {
    if (n.isNull()) ThrowDomException(0x1104);
    CWynNode* node = n.get();
    if (node->getOwnerDocumentP() != this || node == this) ThrowDomException(WRONG_DOCUMENT_ERR);
    if (node->isReadOnly()) throwExceptionNoModificationAllowed();
    // All name checks come before the first change, so a refused rename leaves the node as it was.
    // They apply to every node type: a:b with an empty URI gives NAMESPACE_ERR, and so does xml:b
    // with any URI but the XML one.
    if (!dom::isName(qualifiedName)) ThrowDomException(INVALID_CHARACTER_ERR);
    if (!isQualifiedName(qualifiedName)) ThrowDomException(NAMESPACE_ERR);
    const CVovidString prefix = prefixOfQualifiedName(qualifiedName);
    if (!prefix.isEmpty()) {
        if (namespaceURI.isEmpty()) ThrowDomException(NAMESPACE_ERR);
        if (prefix == u"xml" && namespaceURI != dom::kXmlNamespace)
            ThrowDomException(NAMESPACE_ERR);
    }
    const unsigned short type = node->getNodeType();
    if (type == ELEMENT_NODE || type == ATTRIBUTE_NODE) {
        // The record is fetched before the name is set. If memory runs out here, the node keeps
        // both its old name and its old namespace. An empty URI needs no record of its own and
        // uses the shared one.
        CWynNamespaceRecord* record = namespaceURI.isEmpty() ? CWynNamespaceRecord::sharedEmpty()
                                                             : takeNamespaceRecord(namespaceURI);
        node->setNodeName(qualifiedName);
        static_cast<CWynNodeNS*>(node)->replaceNamespaceRecord(record);
    } else {
        // Other node types have no namespace record; the URI took part in the checks but is not
        // stored.
        node->setNodeName(qualifiedName);
    }
    return n;
}

// ------------------------------------------------------------------ copies

Node CWynDocument::cloneNode(bool deep) {
    auto* clone = new CWynDocument();
    DocumentHandle handle(clone);
    try {
        // The load heap is set up before any node is copied, so that the content is allocated from
        // it.
        if (loadHeapSize != 0 && !clone->SetInitialHeapSizeForLoad(loadHeapSize))
            ThrowDomException(DOM_NO_MEMORY);
        CWynDocumentXmlInfo& info = clone->xmlInfo_;
        info.version = xmlInfo_.version;
        info.encodingName = xmlInfo_.encodingName;
        info.encodingType = xmlInfo_.encodingType;
        info.standalone = xmlInfo_.standalone;
        info.hasInternalSubset = xmlInfo_.hasInternalSubset;
        info.doctypeSystemId = xmlInfo_.doctypeSystemId;
        info.doctypePublicId = xmlInfo_.doctypePublicId;
        clone->eventSink = eventSink;
        clone->loadOption1 = loadOption1;
        clone->loadOption2 = loadOption2;
        clone->loadOption3 = loadOption3;
        clone->loadOption128 = loadOption128;
        clone->loadOption32768 = loadOption32768;
        clone->saveOption1 = saveOption1;
        clone->saveOption2 = saveOption2;
        clone->saveOption3 = saveOption3;
        clone->saveOption128 = saveOption128;
        clone->saveOption32768 = saveOption32768;
        clone->contentType = contentType;
        clone->systemId = systemId;
        clone->implementation_ = implementation_;
        if (deep) {
            // The nodes clone themselves through this document, so its storage points at the
            // clone's for the length of the loop. Anything else this document allocates meanwhile
            // would land there too.
            StorageRedirect redirect(this, &clone->storage_);
            for (unsigned long i = 0; i < getLength(); ++i) {
                Node copy = itemP(i)->cloneNode(true);
                if (copy.isNull()) continue;
                clone->appendChildNoCheck(copy);
                // The copies were made by this document's nodes, so the clone is entered as the
                // owner across its tree after each append.
                clone->setOwnerDocumentUnderSubTree(clone);
            }
        }
    } catch (...) {
        // The redirect has already been undone by the time this runs. The half-built clone is
        // emptied before its handle lets go of it.
        clone->releaseDocument();
        throw;
    }
    return handle;
}

// Gives a fragment with copies of the children, not a document. It is a bare pointer outside the
// trash, so the caller must take charge of it.
CWynNode* CWynDocument::cloneNodeP(bool deep) const {
    auto* fragment = new CWynDocumentFragment();
    fragment->setOwnerDocumentP(const_cast<CWynDocument*>(this));
    try {
        if (deep) {
            for (unsigned long i = 0; i < getLength(); ++i) {
                CWynNode* copy = itemP(i)->cloneNodeP(true);
                if (!copy) continue;
                // The temporary count keeps the copy alive while its handle is made; after the
                // release the handle alone holds it until the append.
                copy->addRef();
                Node c(copy);
                copy->release();
                fragment->appendChildNoCheck(c);
            }
        }
    } catch (...) {
        // The copies attached so far are cleared out before the fragment itself is deleted.
        fragment->removeAllChildNodesAndAttributes();
        delete fragment;
        throw;
    }
    return fragment;
}

// ---------------------------------------------------------------- emptying

void CWynDocument::removeAllChildNodesAndAttributes() {
    CWynParentNode::removeAllChildNodesAndAttributes();
    // Nodes without a parent live under the trash node and not among the children, so emptying the
    // children alone would leave them behind.
    trash_.removeAllChildNodesAndAttributes();
}

void CWynDocument::setRootNodeUnderSubTree(CWynNode* root) {
    CWynNode::setRootNodeUnderSubTree(root);
}

// The clean-up step for cloneNode and createDocument when they fail midway. The root pointer is
// cleared only after the tree is empty.
void CWynDocument::releaseDocument() {
    removeAllChildNodesAndAttributes();
    root_ = nullptr;
}

bool CWynDocument::setHeapSize(IMemBasis*& slot, std::uint32_t& sizeField, unsigned int size) {
    // No size while none was set keeps the document's own memory (its page
    // pool): a caller passing on every option with its default value must
    // not move the blocks of a large load to the C heap's small pieces.
    if (size == 0 && sizeField == 0) return true;
    IMemBasis* next = nullptr;
    if (size == 0) {
        // Going back to 0 after a size was set does not restore the page pool; it switches to the
        // malloc allocator.
        next = g_pMemMngMalloc;
    } else if (size < 0x40000) {
        // The smallest size accepted is 0x40000, that is 262144 bytes: 0x3FFFF returns false,
        // 0x40000 makes a new heap. A false result leaves slot and size unchanged.
        return false;
    } else {
        next = CMemField::CreateObject(size);
        if (!next) return false;
    }
    // The slot holds one reference on its allocator. The new one is counted before the old one is
    // released, and slot and size change together, so they always describe the same heap.
    next->AddRef();
    if (slot) slot->Release();
    slot = next;
    sizeField = size;
    return true;
}

bool CWynDocument::SetInitialHeapSizeForLoad(unsigned int size) {
    return setHeapSize(storage_.manager()->basis, loadHeapSize, size);
}

// Uses a slot and a size field of its own, so setting the save heap leaves the load heap as it is.
bool CWynDocument::SetInitialHeapSizeForSave(unsigned int size) {
    return setHeapSize(storage_.manager()->auxBasis, saveHeapSize, size);
}

// ------------------------------------------------------ DOM implementation

DOMImplementation::DOMImplementation(CWynDOMImplementation* p) noexcept : p_(p) {
    if (p_) p_->addRef();
}

DOMImplementation::DOMImplementation(const DOMImplementation& other) noexcept : p_(other.p_) {
    if (p_) p_->addRef();
}

DOMImplementation& DOMImplementation::operator=(const DOMImplementation& other) noexcept {
    // The incoming object is counted before the old one is released. Assigning a handle to itself
    // takes the count from 1 to 2 and back, never through 0. Null is allowed on either side.
    CWynDOMImplementation* incoming = other.p_;
    if (incoming) incoming->addRef();
    if (p_) p_->release();
    p_ = incoming;
    return *this;
}

DOMImplementation::~DOMImplementation() {
    if (p_) p_->release();
}

DOMImplementation DOMImplementation::CreateInstance() {
    return DOMImplementation(new CWynDOMImplementation());
}

// The feature name is compared in upper case, on a copy, so case does not matter. "xml" with an
// empty version is true, "XML" with "3.0" is false, and "Events" is false with any version.
bool CWynDOMImplementation::hasFeature(CVovidString feature, CVovidString version) const {
    CVovidString upper(g_pETC_MemMngMalloc);
    upper += feature;
    upper.toUpperCase();
    if (upper != u"XML" && upper != u"CORE") return false;
    return version.isEmpty() || version == u"2.0" || version == u"1.0";
}

DocumentTypeHandle CWynDOMImplementation::createDocumentType(const CVovidString& qualifiedName,
                                                             const CVovidString& publicId,
                                                             const CVovidString& systemId) {
    if (!dom::isName(qualifiedName)) ThrowDomException(INVALID_CHARACTER_ERR);
    if (!CWynNode::isQualifiedName(qualifiedName)) ThrowDomException(NAMESPACE_ERR);
    auto* doctype = new CWynDocumentType();
    // The handle takes the new type at once, so a throw in the steps below frees it. The type has
    // no owner document, which is what createDocument asks of one passed to it.
    DocumentTypeHandle handle(doctype);
    doctype->setName(qualifiedName);
    doctype->setPublicId(publicId);
    doctype->setSystemId(systemId);
    NamedNodeMapHandle entities(new CWynNamedNodeMap());
    NamedNodeMapHandle notations(new CWynNamedNodeMap());
    entities->setReadOnly(true);
    notations->setReadOnly(true);
    doctype->setEntities(entities);
    doctype->setNotations(notations);
    // Installing a map hands the document type's own (still empty) root down to both maps:
    // the roots are set once both are in place, so neither is set back afterwards.
    entities->setRoot(doctype);
    notations->setRoot(doctype);
    return handle;
}

DocumentHandle CWynDOMImplementation::createDocument(const CVovidString& namespaceURI,
                                                     const CVovidString& qualifiedName,
                                                     DocumentTypeHandle& doctype) {
    if (!dom::isName(qualifiedName)) ThrowDomException(INVALID_CHARACTER_ERR);
    if (!CWynNode::isQualifiedName(qualifiedName)) ThrowDomException(NAMESPACE_ERR);
    // xml:a with a non-empty URI other than the XML one is refused here. With an empty URI this
    // test passes, and createElementNS applies its own check.
    if (!namespaceURI.isEmpty() && CWynNode::prefixOfQualifiedName(qualifiedName) == u"xml" &&
        namespaceURI != dom::kXmlNamespace)
        ThrowDomException(NAMESPACE_ERR);
    // A document type that already has an owner belongs to another document. This and the name
    // checks run before the new document is made, so a refusal leaves nothing to undo.
    if (!doctype.isNull() && doctype->getOwnerDocumentP()) ThrowDomException(WRONG_DOCUMENT_ERR);

    auto* doc = new CWynDocument();
    DocumentHandle handle(doc);
    try {
        // The element is made before the document type is touched, so a throw here leaves the
        // caller's type unowned and usable.
        ElementHandle element = doc->createElementNS(namespaceURI, qualifiedName);
        // The start values of a document made by the DOM manager.
        doc->contentType = CVovidString2(u"text/xml");
        if (!doctype.isNull()) {
            doctype->setOwnerDocumentUnderSubTree(doc);
            Node dt(doctype);
            // Appended before the root element, so that the document type stands first among the
            // children.
            doc->appendChildNoCheck(dt);
        }
        Node root(element);
        doc->appendChildNoCheck(root);
        // The new document shares this object through a counted handle, so the implementation
        // stays alive as long as the document refers to it.
        DOMImplementation self(this);
        doc->setImplementation(self);
    } catch (...) {
        // The type belongs to the caller and must survive the failure. It is taken out without
        // going to the trash of the doomed document, and its root and owner are cleared, so the
        // owner check above accepts it on a later call.
        if (!doctype.isNull() && doctype->getParentNodeP() == doc) {
            doc->removeChildNoCheckNoMoveTrash(doctype.get());
            doctype->setRootNodeUnderSubTree(nullptr);
            doctype->setOwnerDocumentUnderSubTree(nullptr);
        }
        doc->releaseDocument();
        throw;
    }
    return handle;
}

}  // namespace RAVAZ
