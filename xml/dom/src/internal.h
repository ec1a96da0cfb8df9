// Helpers shared by the node kinds.
#pragma once

#include "xmltree/document.h"

namespace RAVAZ {

class DocumentEvents;

// Adds the elements below container that match (by node name when name is
// given, else by namespace URI and local name; "*" matches all), in document
// order, looking through entity references; the list takes a reference on
// each node it lists.
void CollectElements(CWynNode* container, const CVovidString* name,
                     const CVovidString* namespaceURI, const CVovidString* localName,
                     CWynNodeList* out);
// The same into a new heap list without a root.
NodeListHandle SearchElements(CWynNode* container, CWynDocument* owner, const CVovidString* name,
                              const CVovidString* namespaceURI, const CVovidString* localName);

// The text of node's children: text nodes and, through them, entity references
// (read from the child storage itself, as an attribute's own view may differ).
CVovidString TextOfChildren(const CWynParentNode* node, CWynDocument* owner);

// Tells the sink of a load or save how it ended (nothing without a sink): its end, or its
// error with the description and position (an abort without a position).
void ReportRunEnd(DocumentEvents* sink, const CQnDOMException& error, bool save);

// Lets go of a map its node owns and clears the slot: the map is deleted unless
// it is held elsewhere, in which case it lives on alone, with no link to the
// node or to a document that may go before it.
void DropMap(CWynNamedNodeMap*& map) noexcept;

// Holds a raw node made by a copy while it is attached: a count-0 node
// without a root would be freed by a plain handle going.
inline Node HoldCopy(CWynNode* copy) {
    if (!copy) return Node();
    copy->addRef();
    Node handle(copy);
    copy->release();
    return handle;
}

// Gives up a HoldCopy handle once the node is attached, without freeing it.
inline void LetGo(Node& handle) {
    CWynNode* node = handle.get();
    if (!node) return;
    node->addRef();
    handle = Node();
    node->release();
}

// Appends a raw deep copy of each of the first count children of from to copy.
inline void AppendChildCopies(const CWynNode* from, unsigned long count, CWynNode* copy) {
    for (unsigned long i = 0; i < count; ++i) {
        Node child = HoldCopy(from->itemP(i)->cloneNodeP(true));
        copy->appendChildNoCheck(child);
        LetGo(child);
    }
}

// Appends to copy a deep copy of each of the first count children of from, made for
// document (elements imported into it, other kinds cloned).
inline void AppendImportedChildren(CWynNode* from, unsigned long count, CWynDocument* document,
                                   CWynNode* copy) {
    for (unsigned long i = 0; i < count; ++i) {
        CWynNode* child = from->itemP(i);
        Node c = child->getNodeType() == CWynNode::ELEMENT_NODE
                     ? child->cloneNodeByImport(document, true)
                     : child->cloneNode(true);
        copy->appendChildNoCheck(c);
    }
}

}  // namespace RAVAZ
