// Validity tests for single edits of a loaded document against its DTD.
//
// A validator is made for a document whose load read its DTD (CWynDocumentXmlInfo's DTD
// lookup). Each test answers a 16-bit validity code, 0x11FF when the edit keeps the
// document valid: 0x1206 an element not declared or a child the content model does not
// allow there, 0x1207 a removal that leaves a required part of the content model missing,
// 0x1208 no attribute-list declaration, 0x1209 an undeclared attribute, 0x120E text where
// the content is neither ANY nor mixed (in element content: text other than white space,
// or a CDATA section) and anything in empty content, 0x1222 an undeclared element under
// ANY, 0x121C removal of a #REQUIRED attribute, 0x121E a
// value other than the #FIXED one, the value codes 0x120F to 0x121A of the attribute types
// (an ID already carried by another element 0x120F, an IDREF naming no ID 0x1213). A new
// value of an attribute node is tested against the attribute's declaration in its owner
// element. The content tests match the element's children as they would stand after the
// edit against the whole content model, an entity reference standing for its children,
// by the rules the validating load applies to the saved document.
//
// Tests throw CQnDOMException 0x1103 for a null element and pass on the DOM's own argument
// checks; a null attribute node answers 0x1103. Each valid... operation throws the code of its test unless it is 0x11FF, leaving
// the tree as it was, and otherwise makes the edit through the DOM.
#pragma once

#include <memory>

#include "xmltree/document.h"
#include "xmltree/dtdtree.h"
#include "xmltree/handles.h"

namespace RAVAZ {

class XMLTREE_API CWynDocumentValidator {
  public:
    // Throws 0x1103 for a null document and 0x1104 for one without a DTD.
    explicit CWynDocumentValidator(CWynDocument* document);
    ~CWynDocumentValidator();
    CWynDocumentValidator(const CWynDocumentValidator&) = delete;
    CWynDocumentValidator& operator=(const CWynDocumentValidator&) = delete;

    // The value against an attribute definition of the document's DTD, as a value the
    // document carries is checked, but recording nothing: the #FIXED value, the type, an ID
    // already carried (0x120F), IDREF names that no ID carries now (0x1213). 0x1209 for a
    // definition the document's DTD does not hold in force; throws 0x1200 for a null one.
    unsigned short testAttributeValue(const CDtdNodeAttribute& definition,
                                      const CVovidString& value);
    unsigned short testSetAttribute(const Node& element, const CVovidString& name,
                                    const CVovidString& value);
    unsigned short testRemoveAttribute(const Node& element, const CVovidString& name);
    unsigned short testSetAttributeNode(const Node& element, const AttrHandle& attr);
    unsigned short testRemoveAttributeNode(const Node& element, const AttrHandle& attr);
    unsigned short testSetAttrValue(const AttrHandle& attr, const CVovidString& value);
    unsigned short testInsertBefore(const Node& element, const Node& newChild,
                                    const Node& refChild);
    unsigned short testAppendChild(const Node& element, const Node& newChild);
    unsigned short testReplaceChild(const Node& element, const Node& newChild,
                                    const Node& oldChild);
    unsigned short testRemoveChild(const Node& element, const Node& oldChild);

    Node validInsertBefore(Node& element, Node& newChild, const Node& refChild);
    Node validReplaceChild(Node& element, Node& newChild, Node& oldChild);
    Node validRemoveChild(Node& element, Node& oldChild);
    void validSetAttribute(Node& element, const CVovidString& name, const CVovidString& value);
    void validRemoveAttribute(Node& element, const CVovidString& name);
    AttrHandle validSetAttributeNode(Node& element, AttrHandle& attr);
    AttrHandle validRemoveAttributeNode(Node& element, AttrHandle& attr);
    void validSetAttrValue(AttrHandle& attr, const CVovidString& value);

  private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace RAVAZ
