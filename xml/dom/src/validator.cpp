// Validity tests for single DOM edits (see xmltree/validator.h).
#include "xmltree/validator.h"

#include <algorithm>
#include <vector>

#include "dtdmodel.h"
#include "u16text.h"
#include "xmltree/nodes.h"

namespace RAVAZ {

namespace {

// The result of a passed test. It is not zero, so results must be compared with it and not tested
// for truth; DtdValueCode below differs, as its 0 means no objection.
constexpr unsigned short kValid = 0x11FF;

using u16text::str;

bool isText(const CWynNode* n) {
    unsigned short t = n->getNodeType();
    return t == CWynNode::TEXT_NODE || t == CWynNode::CDATA_SECTION_NODE;
}

// An empty text counts as white space. The cast is unchecked, so callers must have tested the node
// with isText first.
bool allWhiteSpace(const CWynNode* n) {
    const CVovidString& d = static_cast<const CWynCharacterData*>(n)->getData();
    for (unsigned long i = 0; i < d.length(); ++i) {
        char16_t c = d.getBuffer()[i];
        if (c != 0x20 && c != 0x09 && c != 0x0A && c != 0x0D) return false;
    }
    return true;
}

// Gives 0x1103 for a null node and 0x1104 for a node of another type, so the cast is reached by
// elements alone.
CWynElement* asElement(const Node& n) {
    if (n.isNull()) throw CQnDOMException(0x1103);
    if (n->getNodeType() != CWynNode::ELEMENT_NODE) throw CQnDOMException(0x1104);
    return static_cast<CWynElement*>(n.get());
}

}  // namespace

struct CWynDocumentValidator::Impl {
    // A plain pointer without a reference: the document must outlive the validator.
    CWynDocument* document = nullptr;
    // Holds one reference, taken in the constructor and given back in ~Impl. It is still null when
    // the constructor throws, and then there is nothing to release.
    CWynLoadDtd* dtd = nullptr;

    ~Impl() {
        if (dtd) dtd->release();
    }

    // The values of the ID attributes of the document, but for one attribute (the one an
    // edit replaces).
    CWynNameSet ids(const CWynElement* skipElement, const U16& skipName) const {
        CWynNameSet out;
        // An explicit stack in place of recursion, so deep documents do not use up the call stack.
        // The visiting order does not matter because the result is a set. The walk is repeated on
        // every call and so sees the tree as it is now.
        std::vector<CWynNode*> stack;
        for (unsigned long i = 0; i < document->getLength(); ++i)
            stack.push_back(document->itemP(i));
        while (!stack.empty()) {
            CWynNode* n = stack.back();
            stack.pop_back();
            // The load's ID set holds the elements of entity expansions as well: a reference
            // node kept in the tree is walked into like an element.
            if (n->getNodeType() == CWynNode::ENTITY_REFERENCE_NODE) {
                for (unsigned long i = 0; i < n->getLength(); ++i) stack.push_back(n->itemP(i));
                continue;
            }
            if (n->getNodeType() != CWynNode::ELEMENT_NODE) continue;
            auto* e = static_cast<CWynElement*>(n);
            U16 tag = str(e->getTagName());
            if (CWynNamedNodeMap* map = e->attributeMap()) {
                for (unsigned long i = 0; i < map->getLength(); ++i) {
                    auto* a = static_cast<CWynAttr*>(map->itemP(i));
                    U16 name = str(a->getName());
                    // Both the element and the name must match. The same attribute name on another
                    // element still counts, and a null skipElement leaves nothing out.
                    if (e == skipElement && name == skipName) continue;
                    const DtdAttDef* def = dtd->attdef(tag, name);
                    U16 value = str(a->getValue());
                    // Type 2 is the ID type. Empty values are not collected, so two empty IDs do
                    // not clash here.
                    if (def && def->type == 2 && !value.empty()) out.add(value);
                }
            }
            for (unsigned long i = 0; i < e->getLength(); ++i) stack.push_back(e->itemP(i));
        }
        return out;
    }

    unsigned short attributeValue(const CWynElement* element, const DtdAttDef& def,
                                  const U16& raw) const {
        U16 value = raw;
        // Values of type 1 are tested as they stand. For the other types the tokens are joined
        // again with one space between them: the tokens a and b give "a b", whatever separated
        // them in raw. The tests below see this form.
        if (def.type != 1) {
            U16 collapsed;
            for (const U16& t : DtdTokens(raw)) collapsed += (collapsed.empty() ? U16() : u" ") + t;
            value = collapsed;
        }
        // Kind 3 is a fixed default: a value other than the declared one is refused. The
        // comparison comes after the joining, so extra space in a tokenized value makes no
        // difference.
        if (def.defaultKind == 3 && value != def.defaultValue) return 0x121E;
        if (unsigned short code = DtdValueCode(dtd, def, value)) return code;
        // The attribute being set is left out of the set, so giving an ID the value it already has
        // passes. With a null element nothing is left out, and an ID present anywhere in the
        // document gives 0x120F.
        if (def.type == 2 && !value.empty() && ids(element, def.name).contains(value))
            return 0x120F;
        // Types 3 and 4 refer to IDs, and each token must name one in the document. With the IDs a
        // and b, the value "a c" fails at c with 0x1213. Nothing is skipped here, so an element
        // may refer to its own ID.
        if (def.type == 3 || def.type == 4) {
            CWynNameSet known = ids(nullptr, U16());
            for (const U16& v : DtdTokens(value))
                if (!known.contains(v)) return 0x1213;
        }
        return kValid;
    }

    // The declaration of an element, or the code that says why there is none to test
    // against.
    unsigned short definition(const CWynElement* e, const U16& name, const DtdAttDef** def) const {
        U16 tag = str(e->getTagName());
        // The codes go from the general to the particular: 0x1206 for an undeclared element,
        // 0x1208 for one without an attribute list, 0x1209 for an attribute the list does not
        // have. The caller may use def only after kValid.
        if (!dtd->element(tag)) return 0x1206;
        if (!dtd->attlist(tag)) return 0x1208;
        *def = dtd->attdef(tag, name);
        return *def ? kValid : 0x1209;
    }

    unsigned short setAttribute(const CWynElement* e, const CVovidString& name,
                                const CVovidString& value) const {
        const DtdAttDef* def = nullptr;
        if (unsigned short code = definition(e, str(name), &def); code != kValid) return code;
        return attributeValue(e, *def, str(value));
    }

    unsigned short removeAttribute(const CWynElement* e, const CVovidString& name) const {
        // Removing an attribute that is not there changes nothing, so it passes even on an
        // undeclared element.
        if (!e->hasAttribute(name)) return kValid;
        const DtdAttDef* def = nullptr;
        if (unsigned short code = definition(e, str(name), &def); code != kValid) return code;
        // Kind 1 marks an attribute that must be present. Other kinds, the fixed one included, may
        // be removed.
        return def->defaultKind == 1 ? 0x121C : kValid;
    }

    // The children of e as they stand after an edit, matched against its content model by
    // the rules a validating load applies to the saved document: an entity reference
    // stands for its children; empty content holds nothing at all (0x120E, an element
    // 0x1206); element content holds white space between its elements but no other text
    // and no CDATA section (0x120E); comments and processing instructions are allowed
    // wherever content is; every element child must be declared (0x1222 under ANY, 0x1206
    // elsewhere, as no model matches an undeclared name).
    unsigned short content(const CWynElement* e, const std::vector<CWynNode*>& children,
                           bool removal) const {
        const DtdElementDecl* decl = dtd->element(str(e->getTagName()));
        if (!decl) return 0x1206;
        // The automaton positions reachable after the children read so far. They are advanced only
        // for element content; the other content kinds do not use them.
        std::vector<int> states = decl->automaton.start();
        // Filled back to front because the list is used as a stack: children a, b, c are stored as
        // c, b, a, and a is taken first.
        std::vector<const CWynNode*> pending(children.rbegin(), children.rend());
        while (!pending.empty()) {
            const CWynNode* c = pending.back();
            pending.pop_back();
            const unsigned short type = c->getNodeType();
            if (type == CWynNode::ENTITY_REFERENCE_NODE) {
                if (decl->content == DtdElementDecl::EMPTY) return 0x120E;
                // Pushed last to first, so the children of the reference come out in document
                // order and before the siblings that follow it. The condition tests i before
                // lowering it, which keeps the unsigned counter from wrapping at 0.
                for (unsigned long i = c->getLength(); i-- > 0;) pending.push_back(c->itemP(i));
                // A reference without children gives the loop nothing to judge, so the declared
                // text of the entity is looked at in its place.
                if (c->getLength() == 0 && decl->content == DtdElementDecl::CHILDREN &&
                    plainTextOfEntity(str(c->getNodeName())))
                    return 0x120E;
                continue;
            }
            if (isText(c)) {
                if (decl->content == DtdElementDecl::EMPTY) return 0x120E;
                if (decl->content == DtdElementDecl::CHILDREN &&
                    (type == CWynNode::CDATA_SECTION_NODE || !allWhiteSpace(c)))
                    return 0x120E;
                continue;
            }
            // Comments and processing instructions do not move the automaton; they are refused
            // under empty content alone.
            if (type != CWynNode::ELEMENT_NODE) {
                if (decl->content == DtdElementDecl::EMPTY) return 0x120E;
                continue;
            }
            U16 name = str(c->getNodeName());
            const bool declared = dtd->element(name) != nullptr;
            switch (decl->content) {
                case DtdElementDecl::EMPTY:
                    return 0x1206;
                case DtdElementDecl::ANY:
                    if (!declared) return 0x1222;
                    break;
                case DtdElementDecl::MIXED:
                    if (!declared || !decl->mixedNames.count(name)) return 0x1206;
                    break;
                default:
                    // No position left means that no sequence of the model starts this way. For a
                    // model (a, b), a first child b leaves the set empty and gives 0x1206 at once.
                    states = decl->automaton.step(states, name);
                    if (!declared || states.empty()) return 0x1206;
            }
        }
        // Each step was possible, but the model may still want more. For (a, b), a alone ends
        // here: 0x1207 after a removal, 0x1206 after another edit. A removal can also give 0x1206
        // from the loop: taking b out of (a, b, c) leaves c where the automaton cannot step.
        if (decl->content == DtdElementDecl::CHILDREN && !decl->automaton.accepts(states))
            return removal ? 0x1207 : 0x1206;
        return kValid;
    }

    // Whether a reference the document never expanded (its node holds no children) stands
    // for text other than white space: an internal entity whose replacement text holds no
    // markup and no reference. One whose text holds markup is not matched.
    bool plainTextOfEntity(const U16& name) const {
        const DtdEntityDecl* entity = dtd->entity(name, false);
        // An undeclared or external entity has no replacement text to judge here, so the reference
        // is let through.
        if (!entity || entity->external) return false;
        const U16& v = entity->value;
        if (v.find_first_of(u"<&") != U16::npos) return false;
        // Empty or all white space text finds nothing and gives false, so such a reference is
        // allowed in element content.
        return v.find_first_not_of(u" \t\r\n") != U16::npos;
    }

    // A working list of plain pointers. The tests edit this list and leave the tree alone; it must
    // not be kept across a change of the tree.
    static std::vector<CWynNode*> childrenOf(const CWynElement* e) {
        std::vector<CWynNode*> out;
        for (unsigned long i = 0; i < e->getLength(); ++i) out.push_back(e->itemP(i));
        return out;
    }
    // The children of a document fragment stand in its place.
    static void insert(std::vector<CWynNode*>& list, size_t at, CWynNode* n) {
        if (n->getNodeType() == CWynNode::DOCUMENT_FRAGMENT_NODE) {
            // at + i keeps the fragment's order: x, y inserted at 1 into a, b gives a, x, y, b.
            for (unsigned long i = 0; i < n->getLength(); ++i)
                list.insert(list.begin() + at + i, n->itemP(i));
        } else {
            list.insert(list.begin() + at, n);
        }
    }
    // Does nothing when the node is not in the list, which is the usual case for a new child.
    static void erase(std::vector<CWynNode*>& list, const CWynNode* n) {
        list.erase(std::remove(list.begin(), list.end(), n), list.end());
    }
};

CWynDocumentValidator::CWynDocumentValidator(CWynDocument* document) : m_impl(new Impl) {
    if (!document) throw CQnDOMException(0x1103);
    // The cast gives null both for a document without a DTD and for a DTD tree of another kind, so
    // both end in 0x1104.
    auto* dtd = dynamic_cast<CWynLoadDtd*>(document->xmlInfo().getDtdTree());
    if (!dtd) throw CQnDOMException(0x1104);
    // With its own reference the validator keeps testing against this DTD, whatever the document
    // does with its DTD later.
    dtd->addRef();
    m_impl->document = document;
    m_impl->dtd = dtd;
}

CWynDocumentValidator::~CWynDocumentValidator() = default;

unsigned short CWynDocumentValidator::testAttributeValue(const CDtdNodeAttribute& definition,
                                                         const CVovidString& value) {
    CWynDtdNodeAttribute* node = definition.get();
    if (!node) throw CQnDOMException(0x1200);
    CDtdNodeDeclAttlist list = node->getParentAttlist();
    // The declaration is looked up again by element and attribute name in the validator's own DTD.
    // A definition without a parent list, or one whose names this DTD does not have, gives 0x1209.
    const DtdAttDef* def =
        list.get() ? m_impl->dtd->attdef(str(list->getElementName()), str(node->getName()))
                   : nullptr;
    if (!def) return 0x1209;
    // There is no element whose present value could be left out, so an ID value that is already
    // used in the document is reported as a duplicate.
    return m_impl->attributeValue(nullptr, *def, str(value));
}

unsigned short CWynDocumentValidator::testSetAttribute(const Node& element,
                                                       const CVovidString& name,
                                                       const CVovidString& value) {
    CWynElement* e = asElement(element);
    // The DOM's own check of the edit runs before the validity test, as in the other tests that
    // have such a check.
    e->checkSetAttribute(name, value);
    return m_impl->setAttribute(e, name, value);
}

unsigned short CWynDocumentValidator::testRemoveAttribute(const Node& element,
                                                          const CVovidString& name) {
    return m_impl->removeAttribute(asElement(element), name);
}

unsigned short CWynDocumentValidator::testSetAttributeNode(const Node& element,
                                                           const AttrHandle& attr) {
    CWynElement* e = asElement(element);
    e->checkSetAttributeNode(attr);
    if (attr.isNull()) return 0x1103;  // no attribute to test, as for testSetAttrValue
    return m_impl->setAttribute(e, attr->getName(), attr->getValue());
}

unsigned short CWynDocumentValidator::testRemoveAttributeNode(const Node& element,
                                                              const AttrHandle& attr) {
    CWynElement* e = asElement(element);
    e->checkRemoveAttributeNode(attr);
    return m_impl->removeAttribute(e, attr->getName());
}

unsigned short CWynDocumentValidator::testSetAttrValue(const AttrHandle& attr,
                                                       const CVovidString& value) {
    // Returned as a code here, whereas a null element makes the tests that take one throw the same
    // number.
    if (attr.isNull()) return 0x1103;
    ElementHandle owner = attr->getOwnerElement();
    if (owner.isNull()) return kValid;  // a free attribute answers to no declaration
    return m_impl->setAttribute(owner.get(), attr->getName(), value);
}

unsigned short CWynDocumentValidator::testInsertBefore(const Node& element, const Node& newChild,
                                                       const Node& refChild) {
    CWynElement* e = asElement(element);
    e->checkInsertBefore(newChild, refChild);
    std::vector<CWynNode*> kids = Impl::childrenOf(e);
    // Has to come before the position is looked up. Moving a before c in a, b, c leaves b, c with
    // c at 1, and the result is b, a, c; an index of 2 taken beforehand would put a behind c.
    Impl::erase(kids, newChild.get());  // a child moved within its parent
    size_t at = kids.size();
    // Without a reference child the position stays at the end, as for an append.
    if (!refChild.isNull())
        at =
            static_cast<size_t>(std::find(kids.begin(), kids.end(), refChild.get()) - kids.begin());
    Impl::insert(kids, at, newChild.get());
    return m_impl->content(e, kids, false);
}

unsigned short CWynDocumentValidator::testAppendChild(const Node& element, const Node& newChild) {
    CWynElement* e = asElement(element);
    e->checkAppendChild(newChild);
    std::vector<CWynNode*> kids = Impl::childrenOf(e);
    // A child that is already here moves to the end: appending a to a, b, c is tested as b, c, a.
    Impl::erase(kids, newChild.get());
    Impl::insert(kids, kids.size(), newChild.get());
    return m_impl->content(e, kids, false);
}

unsigned short CWynDocumentValidator::testReplaceChild(const Node& element, const Node& newChild,
                                                       const Node& oldChild) {
    CWynElement* e = asElement(element);
    e->checkReplaceChild(newChild, oldChild);
    std::vector<CWynNode*> kids = Impl::childrenOf(e);
    // oldChild must be one of the children, since the erase below needs a real position.
    size_t at =
        static_cast<size_t>(std::find(kids.begin(), kids.end(), oldChild.get()) - kids.begin());
    kids.erase(kids.begin() + at);
    auto moved = std::find(kids.begin(), kids.end(), newChild.get());
    if (moved != kids.end()) {
        // Taking out an earlier sibling shifts the gap to the left. Replacing c by a in a, b, c,
        // d: the gap is at 2, a is found at 0, the gap becomes 1, and the result is b, a, d. A
        // node replaced by itself is not found here and goes back to its old place.
        if (static_cast<size_t>(moved - kids.begin()) < at) --at;
        kids.erase(moved);
    }
    Impl::insert(kids, at, newChild.get());
    return m_impl->content(e, kids, false);
}

unsigned short CWynDocumentValidator::testRemoveChild(const Node& element, const Node& oldChild) {
    CWynElement* e = asElement(element);
    e->checkRemoveChild(oldChild);
    std::vector<CWynNode*> kids = Impl::childrenOf(e);
    Impl::erase(kids, oldChild.get());
    // Passes true so that content left incomplete is reported as 0x1207.
    return m_impl->content(e, kids, true);
}

namespace {

// Turns a failed test into an exception with the same code. The valid methods call it before they
// edit, so a refused edit leaves the tree as it was.
void require(unsigned short code) {
    if (code != kValid) throw CQnDOMException(code);
}

}  // namespace

Node CWynDocumentValidator::validInsertBefore(Node& element, Node& newChild, const Node& refChild) {
    require(testInsertBefore(element, newChild, refChild));
    // The test worked on a list of pointers; the tree changes here for the first time, and the
    // caller gets the result of the DOM call.
    return element->insertBefore(newChild, refChild);
}

Node CWynDocumentValidator::validReplaceChild(Node& element, Node& newChild, Node& oldChild) {
    require(testReplaceChild(element, newChild, oldChild));
    return element->replaceChild(newChild, oldChild);
}

Node CWynDocumentValidator::validRemoveChild(Node& element, Node& oldChild) {
    require(testRemoveChild(element, oldChild));
    return element->removeChild(oldChild);
}

void CWynDocumentValidator::validSetAttribute(Node& element, const CVovidString& name,
                                              const CVovidString& value) {
    require(testSetAttribute(element, name, value));
    // The test has already gone through asElement, so a null node or another type has thrown
    // before this point.
    asElement(element)->setAttribute(name, value);
}

void CWynDocumentValidator::validRemoveAttribute(Node& element, const CVovidString& name) {
    require(testRemoveAttribute(element, name));
    asElement(element)->removeAttribute(name);
}

AttrHandle CWynDocumentValidator::validSetAttributeNode(Node& element, AttrHandle& attr) {
    require(testSetAttributeNode(element, attr));
    return asElement(element)->setAttributeNode(attr);
}

AttrHandle CWynDocumentValidator::validRemoveAttributeNode(Node& element, AttrHandle& attr) {
    require(testRemoveAttributeNode(element, attr));
    return asElement(element)->removeAttributeNode(attr);
}

void CWynDocumentValidator::validSetAttrValue(AttrHandle& attr, const CVovidString& value) {
    // Also guards the call below: a null attribute gives 0x1103 and throws before it is used. An
    // attribute without an owner element passes and is simply set.
    require(testSetAttrValue(attr, value));
    attr->setValue(value);
}

}  // namespace RAVAZ
