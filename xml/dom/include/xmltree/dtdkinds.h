// The node classes of the DTD tree by kind, and their typed handles. Every node of a tree
// is made by CWynDtdTree::createNode (or cloneNode) as the class of its kind, so a handle
// of a kind's class gives that kind's own operations over the fields all nodes share
// (name, code, value, identifiers, children).
//
// A kind handle is a CDtdNode: it converts from any CDtdNode without a test, and its
// operator-> throws 0x1103 when it is empty or holds a node of another class, so a wrong
// conversion is refused instead of acting on an object of another class.
#pragma once

// Included at the end of xmltree/dtdtree.h.

#include "xmltree/sysid.h"

namespace RAVAZ {

template <class T>
class CDtdKindHandle : public CDtdNode {
  public:
    CDtdKindHandle() noexcept = default;
    CDtdKindHandle(T* p) noexcept : CDtdNode(p) {}                   // NOLINT: like a pointer
    CDtdKindHandle(const CDtdNode& n) noexcept : CDtdNode(n) {}      // NOLINT: no kind test
    CDtdKindHandle(const CDtdTree& t) noexcept : CDtdNode(t.get()) {}  // NOLINT
    T* operator->() const {
        T* p = get();
        if (!p) throw CQnDOMException(0x1103);
        return p;
    }
    T& operator*() const { return *operator->(); }
    // The node as its class; null when empty or of another class.
    T* get() const noexcept { return dynamic_cast<T*>(CDtdNode::get()); }
    CWynDtdNode* getBase() const noexcept { return CDtdNode::get(); }
};

// ---------------------------------------------------------------- declaration level

// Base of the declaration-level kinds: carries the declaration's order number (0 = none).
class XMLTREE_API CWynDtdNodeDecl : public CWynDtdNode {
  public:
    int getDeclNo() const noexcept { return getOrderNo(); }
    void setDeclNo(int n) noexcept { setOrderNo(n); }
    void copyDeclNo(const CDtdNode& other) { setOrderNo(other->getOrderNo()); }

  protected:
    explicit CWynDtdNodeDecl(short kind, std::u16string name = {})
        : CWynDtdNode(kind, std::move(name)) {}
};

// Base of the kinds whose children are declaration-level nodes: parameter-entity
// references, conditional sections, subsets.
class XMLTREE_API CWynDtdNodeContainer : public CWynDtdNodeDecl {
  public:
    int getDeclCount() const noexcept { return m_declCount; }
    void setDeclCount(int n) noexcept { m_declCount = n; }
    // d's next sibling as a declaration handle (empty at the end or for another class).
    CDtdNodeDecl getNextSiblingDecl(const CDtdNode& d) const;
    // Appends d as the last child, checks it against the tree and numbers it after its
    // previous sibling. A refused declaration is taken out again (its code recorded in the
    // tree) and the result is empty; empty too when the container is in no tree.
    CDtdNode appendCheckedDecl(const CDtdNode& d);
    // From d on along its following siblings, clears the order numbers until a
    // declaration without one; containers on the way get their count cleared and are not
    // entered. Answers how many numbers were cleared.
    int clearNumbersAfter(const CDtdNode& d);
    // The first comment of the run of comments right before n; empty when n's previous
    // sibling is no comment.
    static CDtdNode firstCommentBefore(const CDtdNode& n);
    // Walks over the container's included declarations (see getFirstIncludeDecl) in
    // document order. These numbers are scratch: the tree's numbering (numberDecls)
    // renumbers every declaration before an order number is relied on.
    // numberFrom: a declaration without a number gets the running number, which starts
    // at start and grows by one per declaration; the declaration reached when the running
    // number is end is answered unnumbered; empty when the walk ends first.
    CDtdNode numberFrom(int start, int end);
    // Numbers every declaration from start on; answers target's number when the walk
    // reaches it, else sets the declaration count to the count numbered and answers -1.
    int countNumbers(int start, const CDtdNode& target);
    // Numbers as countNumbers; answers the declaration numbered end (empty when none).
    CDtdNode numberUntil(int start, int end);

    // The container ring: a container and the parameter-entity references placed
    // directly in it (the checks link each one), and the subsets linked with linkSubset.
    // The neighbours are the container itself when it is alone; linkContainer splices c's
    // ring in before this container (nothing when c is in it already); the linked
    // reference is the next member, empty when alone.
    CDtdNodeContainer getNextContainer() const { return CDtdNode(m_nextContainer); }
    CDtdNodeContainer getPreviousContainer() const { return CDtdNode(m_previousContainer); }
    void linkContainer(CWynDtdNodeContainer* c);
    void linkContainer(const CDtdNode& c);
    CDtdNodeParameterEntity getLinkedParameterEntity() const;
    bool isContainerLinked() const noexcept { return m_nextContainer != this; }
    ~CWynDtdNodeContainer() override;

  protected:
    explicit CWynDtdNodeContainer(short kind, std::u16string name = {})
        : CWynDtdNodeDecl(kind, std::move(name)) {}

  private:
    int m_declCount = 0;
    CWynDtdNodeContainer* m_nextContainer = this;
    CWynDtdNodeContainer* m_previousContainer = this;
};

// A subset (kind 21). Its code is the subset kind (EnumDtdSubset); its system id is the
// absolute URI of its text; value and notation hold the version and encoding name of its
// text declaration.
class XMLTREE_API CWynDtdTreeSubset : public CWynDtdNodeContainer {
  public:
    explicit CWynDtdTreeSubset(int subsetKind);
    int getSubsetKind() const noexcept { return code(); }
    void setSubsetKind(int kind) noexcept { setCode(kind); }
    bool isExternalSubset() const noexcept { return code() == DTD_SUBSET_EXTERNAL; }
    // The absolute URI of the subset's text.
    CVovidString getSystemId() const;
    using CWynDtdNode::setSystemId;
    void setSystemId(const CVovidString& id);
    CVovidString getEncoding() const;
    void setEncoding(const CVovidString& text);
    CVovidString getVersion() const;
    void setVersion(const CVovidString& text);
    CVovidString getContentType() const;
    void setContentType(const CVovidString& text);
    int getEncodingType() const noexcept { return m_encodingType; }
    void setEncodingType(int type) noexcept { m_encodingType = type; }
    bool isEdited() const noexcept { return m_edited; }
    void setEdited(bool on) noexcept { m_edited = on; }
    // Follows the numbers start, start + 1, ... from the first declaration on: n becomes
    // the number of the last declaration that carries its expected number (start - 1 when
    // none) and that declaration is answered, unless the next expected number exceeds n
    // as given: then n stays and the declaration after the last match is answered.
    CDtdNode lastNumberedUpTo(int start, int& n) const;
    // The first of the trailing declarations without a number; empty when the subset has
    // no declaration or its last one is numbered.
    CDtdNode firstUnnumbered() const;
    // Clears the numbers from the subset's first declaration on while they are set (the
    // walk may go on into later subsets) and the subset's declaration count.
    void clearSubsetNumbers();
    // The neighbours among the tree's subsets, wrapping around; the subset itself when it
    // is alone or in no tree.
    CDtdTreeSubset getNextSubset() const;
    CDtdTreeSubset getPreviousSubset() const;
    // Puts declarations of the five predefined entities in front of the subset's
    // children; false (nothing added) when the subset is in no tree or has no children.
    bool addPredefinedEntities();
    // Splices s's ring of subsets in before this subset (the container ring).
    void linkSubset(const CDtdNode& s) { linkContainer(s); }
    void linkSubset(CWynDtdTreeSubset* s) { linkContainer(s); }

  private:
    std::u16string m_contentType;
    int m_encodingType = 1;
    bool m_edited = false;
};

// Text between declarations, ignored text, or a piece of a literal (kind 3).
class XMLTREE_API CWynDtdNodeText : public CWynDtdNodeDecl {
  public:
    explicit CWynDtdNodeText(std::u16string text = {}) : CWynDtdNodeDecl(DTD_TEXT, std::move(text)) {}
    explicit CWynDtdNodeText(const CVovidString& text);
    CVovidString getText() const { return getNodeName(); }
    void setText(const CVovidString& text) { setNodeName(text); }
    void addText(const CVovidString& text);
    CDtdNodeText appendString(const CVovidString& text);
    void setCharRef(bool on) noexcept { m_charRef = on; }
    bool isCharRef() const noexcept { return m_charRef; }
    // Neither a character reference nor text that came from a parameter-entity reference.
    bool isPlainText() const noexcept { return !m_charRef && !isPEName(); }
    // The name of a reference written as text ("%name;", "&name;"); empty when the text
    // is no such reference.
    CVovidString getPEReferenceName() const;
    CVovidString getEntityReferenceName() const;
    CDtdNodeText appendTextChild(const CDtdNode& t) { return appendChildNode(t); }
    // The declaration in force of the parameter-entity reference the text came from, when
    // that reference answers for its declaration; empty otherwise.
    CDtdNodeDeclParameterEntity getSourceDecl() const;

  private:
    bool m_charRef = false;
};

// A comment (kind 9); its text is the name.
class XMLTREE_API CWynDtdNodeComment : public CWynDtdNodeDecl {
  public:
    explicit CWynDtdNodeComment(std::u16string text = {})
        : CWynDtdNodeDecl(DTD_COMMENT, std::move(text)) {}
    explicit CWynDtdNodeComment(const CVovidString& text);
    CVovidString getText() const { return getNodeName(); }
    // The count characters from offset (fewer at the end); an offset beyond the text
    // throws 1, as do insertData and replaceData; deleteData ignores it.
    CVovidString substringData(unsigned long offset, unsigned long count) const;
    void insertData(unsigned long offset, const CVovidString& text);
    void deleteData(unsigned long offset, unsigned long count);
    void replaceData(unsigned long offset, unsigned long count, const CVovidString& text);
};

// A processing instruction (kind 8): the target is the name, the data the value.
class XMLTREE_API CWynDtdNodeProcessingInstruction : public CWynDtdNodeDecl {
  public:
    explicit CWynDtdNodeProcessingInstruction(std::u16string target = {}, std::u16string data = {})
        : CWynDtdNodeDecl(DTD_PROCESSING_INSTRUCTION, std::move(target)) {
        setValue(std::move(data));
    }
    CWynDtdNodeProcessingInstruction(const CVovidString& target, const CVovidString& data);
    CVovidString getTarget() const { return getNodeName(); }
    CVovidString getData() const;
    void setData(const CVovidString& data);
};

// A conditional section (kind 17): code 1 IGNORE, 2 INCLUDE; the keyword text is the name.
class XMLTREE_API CWynDtdNodeConditionalSection : public CWynDtdNodeContainer {
  public:
    explicit CWynDtdNodeConditionalSection(int keyword = 1);
    // 1 or 2 sets keyword and name; any other code changes nothing.
    void setKeyword(int keyword);
    // Empty: IGNORE with the name unchanged; "INCLUDE" (exactly): INCLUDE; any other text
    // IGNORE; a given text becomes the name.
    void setKeyword(const CVovidString& text);
    bool isInclude() const noexcept { return code() == 2; }
    CVovidString getName() const { return getNodeName(); }
    CDtdNode getFirstChild() const { return getFirstChildNode(); }
    CDtdNode getLastChild() const { return getLastChildNode(); }
    // The ignored text (the first child's text); empty for an INCLUDE section.
    CVovidString getIgnoredText() const;
    // IGNORE sections only: adds text to the last text child or appends a new one.
    void appendIgnoredText(const CVovidString& text);
};

// ---------------------------------------------------------------- content models

// The content type of an element declaration (kind 18): code 1 EMPTY, 2 ANY.
class XMLTREE_API CWynDtdNodeContent : public CWynDtdNode {
  public:
    explicit CWynDtdNodeContent(int kind);
    int getContentKind() const noexcept { return code(); }
    void setContentKind(int kind) noexcept { setCode(kind); }
};

// A group (kind 15): code 1 choice ("|"), 2 sequence (","); also the values of an
// enumerated attribute type.
class XMLTREE_API CWynDtdNodeOrder : public CWynDtdNode {
  public:
    explicit CWynDtdNodeOrder(int order);
    int getOrder() const noexcept { return code(); }
    // The order; for 1 and 2 the name follows.
    void setOrder(int order);
    // Only the name, for 1 and 2.
    void setOrderName(int order);
    CDtdNodeElement appendElement(const CDtdNode& n);
    CDtdNodePCDATA appendPCDATA(const CDtdNode& n);
    CDtdNodeOrder appendOrder(const CDtdNode& n);
    CDtdNodeOccurs appendOccurs(const CDtdNode& n);
};

// An occurrence indicator (kind 14): code 1 "?", 2 "*", 3 "+"; its child is the item.
class XMLTREE_API CWynDtdNodeOccurs : public CWynDtdNode {
  public:
    explicit CWynDtdNodeOccurs(int occurs);
    int getOccurs() const noexcept { return code(); }
    void setOccurs(int occurs) noexcept { setCode(occurs); }
    CDtdNodeElement appendElement(const CDtdNode& n);
    CDtdNodeOrder appendOrder(const CDtdNode& n);
};

// "#PCDATA" in a content model (kind 19).
class XMLTREE_API CWynDtdNodePCDATA : public CWynDtdNode {
  public:
    CWynDtdNodePCDATA() : CWynDtdNode(DTD_PCDATA, u"#PCDATA") {}
};

// An element name in a content model (kind 20).
class XMLTREE_API CWynDtdNodeElement : public CWynDtdNode {
  public:
    explicit CWynDtdNodeElement(std::u16string name = {}) : CWynDtdNode(DTD_ELEMENT, std::move(name)) {}
    explicit CWynDtdNodeElement(const CVovidString& name) : CWynDtdNodeElement(nameText(name)) {}
};

// A notation name of a NOTATION attribute type (kind 12).
class XMLTREE_API CWynDtdNodeNotation : public CWynDtdNode {
  public:
    explicit CWynDtdNodeNotation(std::u16string name = {})
        : CWynDtdNode(DTD_NOTATION, std::move(name)) {}
    explicit CWynDtdNodeNotation(const CVovidString& name) : CWynDtdNodeNotation(nameText(name)) {}
};

// An external-identifier literal (kind 24): code 1 system literal, 2 public literal, 3
// the notation of an unparsed entity ("NDATA").
class XMLTREE_API CWynDtdNodeExternalId : public CWynDtdNode {
  public:
    explicit CWynDtdNodeExternalId(int subKind = 1, std::u16string literal = {});
    CWynDtdNodeExternalId(int subKind, const CVovidString& literal)
        : CWynDtdNodeExternalId(subKind, nameText(literal)) {}
    int getSubKind() const noexcept { return code(); }
};

// ---------------------------------------------------------------- attributes

// An attribute type (kind 13): code EnumDtdAttributeType; name the keyword, or the value
// (code 0) or notation (code 9) it names.
class XMLTREE_API CWynDtdNodeAttributeType : public CWynDtdNode {
  public:
    CWynDtdNodeAttributeType(int type, std::u16string name);
    CWynDtdNodeAttributeType(int type, const CVovidString& name);
    int getType() const noexcept { return code(); }
    // The type; types 1 to 9 name the node by their keyword.
    void setType(int type);
    CVovidString getTypeName() const { return getNodeName(); }
    CVovidString getNotationName() const;
    CDtdNodeAttributeType getNextAttributeType() const { return getNextSiblingNode(); }
    CDtdNodeAttributeType getPreviousAttributeType() const { return getPreviousSiblingNode(); }
    // The literal of the parameter entity the name came from; empty when the name came
    // from no reference or the reference's entity is not declared.
    CVovidString getPELiteral() const;
};

// An attribute default (kind 22): code 1 #REQUIRED, 2 #IMPLIED, 3 #FIXED, 4 a value; the
// value is the default's value.
class XMLTREE_API CWynDtdNodeAttributeDefault : public CWynDtdNode {
  public:
    explicit CWynDtdNodeAttributeDefault(int kind = 4, std::u16string value = {});
    CWynDtdNodeAttributeDefault(int kind, const CVovidString& value);
    int getDefaultKind() const noexcept { return code(); }
    // The kind; kinds 1 to 4 name the node.
    void setDefaultKind(int kind);
    // The value: the texts of the pieces (the text children) in order.
    CVovidString getValue() const;
    CVovidString getDefaultValue() const { return getValue(); }
    // Drops every piece and holds v as one plain piece (none when v is empty).
    void setValue(const CVovidString& v);
    void setDefaultValue(const CVovidString& v) { setValue(v); }
    // The value with the five XML special characters as entity references.
    CVovidString getEscapedValue() const;
    // Attribute-value normalisation in place: CDATA (each white-space character, a CR LF
    // pair counting as one, becomes a space) or tokens (then leading and trailing spaces
    // dropped and inner runs made one space).
    void normalizeCDATA();
    void normalizeTokens();
    // True when the value holds two tokens or more.
    bool hasSeveralTokens() const;
    // True when the default or one of its pieces came from a parameter-entity reference.
    bool hasPEText() const;
    // The value is held in pieces, the default's text children in order; a piece made
    // from a character reference is flagged and never normalised. Appends a piece.
    CDtdNodeText appendText(const std::u16string& text, bool charRef);

  private:
    // The value as one plain piece (none when empty).
    void replaceValue(std::u16string v);
};

// An attribute definition (kind 16): children are its type (a type node, a group of
// values, or NOTATION followed by a group of notation names) and its default.
class XMLTREE_API CWynDtdNodeAttribute : public CWynDtdNode {
  public:
    explicit CWynDtdNodeAttribute(std::u16string name = {})
        : CWynDtdNode(DTD_ATTRIBUTE, std::move(name)) {}
    explicit CWynDtdNodeAttribute(const CVovidString& name);
    CVovidString getName() const { return getNodeName(); }
    CDtdNodeDeclAttlist getParentAttlist() const;
    CDtdNodeAttribute getNextAttribute() const { return getNextSiblingNode(); }
    CDtdNodeAttribute getPreviousAttribute() const { return getPreviousSiblingNode(); }
    // Puts a right before this definition in its attribute list; answers a, or an empty
    // handle when the list refuses it (0x1103 when this definition has no list).
    CDtdNodeAttribute insertAttributeBefore(const CDtdNode& a);
    // True when this is the definition in force of its name for the element type of
    // elementDecl: no earlier definition of the name in the element type's attribute
    // lists, nor before it in its own list.
    bool isFirstDefinition(const CDtdNode& elementDecl) const;
    // The type node: the keyword, or the first enumerated value or notation name; empty
    // when the definition has no type. (CWynDtdNode::getAttributeType answers the type
    // child itself: the keyword node or the group of values.)
    CDtdNodeAttributeType getAttributeType() const;
    CDtdNodeAttributeType getTypeNode() const { return getAttributeType(); }
    // Adds a type: a keyword type only to a definition without one; a value (code 0) to
    // the enumeration group, made when missing. Empty when refused.
    CDtdNodeAttributeType setAttributeType(const CDtdNode& t);
    // Takes t out when it is a child of this definition; empty otherwise.
    CDtdNodeAttributeType removeAttributeType(const CDtdNode& t);
    CDtdNodeAttributeDefault getDefault() const { return getAttributeDefault(); }
    // d becomes the default, in the place of the one there was (a copy of the definition
    // has a default of its own); an empty d takes the default away.
    void setAttributeDefault(const CDtdNode& d);
    // 4 without a default.
    int getDefaultKind() const;
    // Sets the kind of the default, made when missing (a value given before is dropped).
    void setDefaultKind(int kind);
    // The default value as written, one piece; for a #FIXED or plain default only.
    void setDefaultValue(const CVovidString& v);
    CVovidString getDefaultValue() const;
    // Add a piece to the default value (a plain default made when there is none): text
    // as written, or the character of a character reference.
    CDtdNodeText appendDefaultValue(const CVovidString& v);
    CDtdNodeText appendCharRefText(const CVovidString& v);
    // The pieces of the default value in order; empty after the last.
    CDtdNodeText getFirstDefaultText() const;
    CDtdNodeText getNextDefaultText(const CDtdNode& t) const;
    bool isInForce() const noexcept { return m_inForce; }
    // Marks the default's last piece as coming from that parameter-entity reference.
    // Nothing without a default, a reference, or a text as the default's last child.
    void linkDefaultText(CWynDtdNode* reference);
    void setInForce(bool on) noexcept { m_inForce = on; }

  private:
    bool m_inForce = true;
};

// ---------------------------------------------------------------- declarations

// An element declaration (kind 1); its child is the content type.
class XMLTREE_API CWynDtdNodeDeclElement : public CWynDtdNodeDecl {
  public:
    explicit CWynDtdNodeDeclElement(std::u16string name = {})
        : CWynDtdNodeDecl(DTD_DECL_ELEMENT, std::move(name)) {}
    explicit CWynDtdNodeDeclElement(const CVovidString& name)
        : CWynDtdNodeDeclElement(nameText(name)) {}
    CVovidString getName() const { return getNodeName(); }
    // The first attribute-list declaration of the element type in the tree; empty when
    // none, when the declaration is in no tree or is not the one in force (a later
    // declaration of the name heads no attribute lists).
    CDtdNodeDeclAttlist getFirstAttlist() const;
    // The attribute definition of that name among the element type's attribute lists, in
    // their order (the first one declared); empty when none, and on a declaration not in
    // force.
    CDtdNodeAttribute findAttribute(const CVovidString& name) const;

  private:
    CWynDtdTree* attlistTree() const;
};

// An attribute-list declaration (kind 2): name = element type, children = definitions.
class XMLTREE_API CWynDtdNodeDeclAttlist : public CWynDtdNodeDecl {
  public:
    explicit CWynDtdNodeDeclAttlist(std::u16string element = {})
        : CWynDtdNodeDecl(DTD_DECL_ATTLIST, std::move(element)) {}
    explicit CWynDtdNodeDeclAttlist(const CVovidString& element)
        : CWynDtdNodeDeclAttlist(nameText(element)) {}
    CVovidString getElementName() const { return getNodeName(); }
    // The element declaration in force for the element type; empty when none.
    CDtdNodeDeclElement getDeclElement() const;
    // The neighbours among the element type's attribute-list declarations in the tree.
    CDtdNodeDeclAttlist getNextAttlist() const;
    CDtdNodeDeclAttlist getPreviousAttlist() const;
    bool isFirstAttlist() const { return !getPreviousAttlist(); }
    CDtdNodeAttribute appendAttribute(const CDtdNode& a) { return appendChildNode(a); }
    CWynDtdNode* getFirstChildPointer() const noexcept { return hasChildNodes() ? child(0) : nullptr; }
    CWynDtdNode* getLastChildPointer() const noexcept {
        return hasChildNodes() ? child(getChildCount() - 1) : nullptr;
    }
    // The definition of that name among this declaration's own definitions.
    CDtdNodeAttribute findAttribute(const CVovidString& name) const;
};

// The external-identifier literals of entity and notation declarations, over the node's
// identifier fields. The system literal is stored URI-escaped: the DTD... members read and
// write it as stored, the others escape and unescape. An entity answers only while it is
// external; giving it a system literal makes it external (its literal and notation go).
class XMLTREE_API CWynDtdNodeDeclExternal : public CWynDtdNodeDecl {
  public:
    CVovidString DTDgetSystemLiteral() const;
    CVovidString getSystemLiteral() const;
    CVovidString getComposeSystemLiteral() const { return getSystemLiteral(); }
    void DTDsetSystemLiteral(const CVovidString& literal);
    void setSystemLiteral(const CVovidString& literal);
    CVovidString getPublicLiteral() const;
    void DTDsetPublicLiteral(const CVovidString& publicLiteral, const CVovidString& systemLiteral);
    void setPublicLiteral(const CVovidString& publicLiteral, const CVovidString& systemLiteral);

  protected:
    using CWynDtdNodeDecl::CWynDtdNodeDecl;
};

// What general- and parameter-entity declarations share: the name and the literal of an
// internal entity (the value).
class XMLTREE_API CWynDtdNodeDeclEntity : public CWynDtdNodeDeclExternal {
  public:
    CVovidString getName() const { return getNodeName(); }
    bool setName(const CVovidString& name);
    // The literal of an internal entity; empty for an external one.
    CVovidString getLiteral() const;
    // Adds to the literal of an internal entity (false for an external one).
    bool appendLiteral(const CVovidString& text);
    // True when the name came from a parameter-entity reference.
    bool hasPEString() const noexcept { return isPEName(); }
    // Makes the entity internal with that literal.
    bool setLiteral(const CVovidString& text);
    // The system id the tree's entity namespace holds for the entity (by its name and
    // entity type); an empty id outside a tree or without a namespace.
    CXmlSystemId getCXmlSystemId() const;

  protected:
    CWynDtdNodeDeclEntity(short kind, std::u16string name, std::u16string literal);
    CWynDtdNodeDeclEntity(short kind, std::u16string name, const CVovidString& systemLiteral,
                          const CVovidString& publicLiteral);
};

// A general-entity declaration (kind 5). Entity type (EnumXmlEntityType): 3 internal, 4
// external parsed, 5 unparsed.
class XMLTREE_API CWynDtdNodeDeclGeneralEntity : public CWynDtdNodeDeclEntity {
  public:
    explicit CWynDtdNodeDeclGeneralEntity(std::u16string name = {}, std::u16string literal = {})
        : CWynDtdNodeDeclEntity(DTD_DECL_GENERAL_ENTITY, std::move(name), std::move(literal)) {}
    CWynDtdNodeDeclGeneralEntity(std::u16string name, const CVovidString& systemLiteral,
                                 const CVovidString& publicLiteral, const CVovidString& notation);
    // The same with the name (and literal) held as the library's strings.
    explicit CWynDtdNodeDeclGeneralEntity(const CVovidString& name)
        : CWynDtdNodeDeclGeneralEntity(nameText(name)) {}
    CWynDtdNodeDeclGeneralEntity(const CVovidString& name, const CVovidString& literal)
        : CWynDtdNodeDeclGeneralEntity(nameText(name), nameText(literal)) {}
    CWynDtdNodeDeclGeneralEntity(const CVovidString& name, const CVovidString& systemLiteral,
                                 const CVovidString& publicLiteral, const CVovidString& notation)
        : CWynDtdNodeDeclGeneralEntity(nameText(name), systemLiteral, publicLiteral, notation) {}
    // The literal as a declaration writes it (the predefined entities in their escaped
    // form).
    CVovidString getComposeLiteral() const;
    bool isExternalEntity() const noexcept { return isExternal(); }
    bool isUnparsedEntity() const noexcept { return isExternal() && !notation().empty(); }
    CXmlSystemId::EnumXmlEntityType getEntityType() const noexcept {
        return isUnparsedEntity() ? CXmlSystemId::XML_UNPARSED_ENTITY
               : isExternal()     ? CXmlSystemId::XML_EXTERNAL_PARSED_ENTITY
                                  : CXmlSystemId::XML_INTERNAL_GENERAL_ENTITY;
    }
    CVovidString getNotationLiteral() const;
    // Names the notation of an external entity (it becomes unparsed); nothing for an
    // internal one.
    void setNotationLiteral(const CVovidString& notation);
    // A new declaration of the same name and type, without literals.
    CDtdNodeDeclGeneralEntity cloneDeclGeneralEntity() const;
};

// A parameter-entity declaration (kind 7). Entity type: 1 internal, 2 external.
class XMLTREE_API CWynDtdNodeDeclParameterEntity : public CWynDtdNodeDeclEntity {
  public:
    explicit CWynDtdNodeDeclParameterEntity(std::u16string name = {}, std::u16string literal = {})
        : CWynDtdNodeDeclEntity(DTD_DECL_PARAMETER_ENTITY, std::move(name), std::move(literal)) {}
    CWynDtdNodeDeclParameterEntity(std::u16string name, const CVovidString& systemLiteral,
                                   const CVovidString& publicLiteral)
        : CWynDtdNodeDeclEntity(DTD_DECL_PARAMETER_ENTITY, std::move(name), systemLiteral,
                                publicLiteral) {}
    // The same with the name (and literal) held as the library's strings.
    explicit CWynDtdNodeDeclParameterEntity(const CVovidString& name)
        : CWynDtdNodeDeclParameterEntity(nameText(name)) {}
    CWynDtdNodeDeclParameterEntity(const CVovidString& name, const CVovidString& literal)
        : CWynDtdNodeDeclParameterEntity(nameText(name), nameText(literal)) {}
    CWynDtdNodeDeclParameterEntity(const CVovidString& name, const CVovidString& systemLiteral,
                                   const CVovidString& publicLiteral)
        : CWynDtdNodeDeclParameterEntity(nameText(name), systemLiteral, publicLiteral) {}
    CVovidString getComposeLiteral() const { return getLiteral(); }
    CXmlSystemId::EnumXmlEntityType getEntityType() const noexcept {
        return isExternal() ? CXmlSystemId::XML_EXTERNAL_PARAMETER_ENTITY
                            : CXmlSystemId::XML_INTERNAL_PARAMETER_ENTITY;
    }
    CDtdNodeDeclParameterEntity cloneDeclParameterEntity() const;
};

// A notation declaration (kind 11): code bit 1 = has a SYSTEM literal, bit 2 = has a
// PUBLIC literal.
class XMLTREE_API CWynDtdNodeDeclNotation : public CWynDtdNodeDeclExternal {
  public:
    explicit CWynDtdNodeDeclNotation(std::u16string name = {})
        : CWynDtdNodeDeclExternal(DTD_DECL_NOTATION, std::move(name)) {}
    CWynDtdNodeDeclNotation(std::u16string name, const CVovidString& systemLiteral,
                            const CVovidString& publicLiteral);
    // The same with the name held as the library's string; the external-identifier kind has
    // no effect (a notation built so has a system and a public node).
    explicit CWynDtdNodeDeclNotation(const CVovidString& name)
        : CWynDtdNodeDeclNotation(nameText(name)) {}
    CWynDtdNodeDeclNotation(const CVovidString& name, CXmlDocParseEventHandler::EnumDtdExternalID,
                            const CVovidString& systemLiteral, const CVovidString& publicLiteral)
        : CWynDtdNodeDeclNotation(nameText(name), systemLiteral, publicLiteral) {}
    CVovidString getNotationName() const { return getNodeName(); }
    CDtdNodeDeclNotation cloneDeclNotation() const;
};

// ---------------------------------------------------------------- references

// A parameter-entity reference (kind 6): code 0 between declarations (its child is the
// subset of its replacement text), 1 inside a declaration.
class XMLTREE_API CWynDtdNodeParameterEntity : public CWynDtdNodeContainer {
  public:
    explicit CWynDtdNodeParameterEntity(std::u16string name = {})
        : CWynDtdNodeContainer(DTD_PARAMETER_ENTITY, std::move(name)) {}
    explicit CWynDtdNodeParameterEntity(const CVovidString& name)
        : CWynDtdNodeParameterEntity(nameText(name)) {}
    CVovidString getName() const { return getNodeName(); }
    // The declaration in force for the name in the node's tree (for a reference inside a
    // declaration, the tree of that declaration); empty when none; the second only when
    // the node is marked as answering for its declaration.
    CDtdNodeDeclParameterEntity getDecl() const;
    CDtdNodeDeclParameterEntity getDeclEnabled() const;
    unsigned char getHandlerFlag() const noexcept { return m_handlerFlag; }
    void setHandlerFlag(unsigned char f) noexcept { m_handlerFlag = f; }
    bool isDeclEnabled() const noexcept { return m_declEnabled != 0; }
    void setDeclEnabled(bool on) noexcept { m_declEnabled = on ? 1 : 0; }
    // Leaves the parameter-entity list it is in and undoes the links of the names that
    // came from it; answers the node.
    CDtdNodeParameterEntity detach();

  private:
    unsigned char m_handlerFlag = 0;
    unsigned char m_declEnabled = 0;
};

// A general-entity reference (kind 26); no builder makes one.
class XMLTREE_API CWynDtdNodeGeneralEntity : public CWynDtdNode {
  public:
    explicit CWynDtdNodeGeneralEntity(std::u16string name = {})
        : CWynDtdNode(DTD_GENERAL_ENTITY, std::move(name)) {}
    explicit CWynDtdNodeGeneralEntity(const CVovidString& name)
        : CWynDtdNodeGeneralEntity(nameText(name)) {}
    unsigned char getFlag() const noexcept { return m_flag; }
    void setFlag(unsigned char f) noexcept { m_flag = f; }
    // The general-entity declaration in force for the name; empty when none.
    CDtdNodeDeclGeneralEntity getDecl() const;

  private:
    unsigned char m_flag = 0;
};

// A placeholder (kind 23) for a name referred to but not declared; code = the kind of the
// declaration it stands for. Named "#Undefined" when made without a name.
class XMLTREE_API CWynDtdNodeUndefined : public CWynDtdNodeDecl {
  public:
    explicit CWynDtdNodeUndefined(std::u16string name = u"#Undefined")
        : CWynDtdNodeDecl(DTD_UNDEFINED, std::move(name)) {}
    explicit CWynDtdNodeUndefined(const CVovidString& name)
        : CWynDtdNodeUndefined(nameText(name)) {}
    // The wrapped declaration (the first child); empty when none.
    CDtdNodeDecl getDecl() const { return getFirstChildNode(); }
    int getDeclKind() const noexcept { return code(); }
    // The placeholder ring (a tree's appendUndefined puts its placeholders on one): the
    // next and previous placeholder on it, this node when it is alone. A placeholder leaves
    // its ring when it goes.
    CDtdNodeUndefined getNextUndefined() const;
    CDtdNodeUndefined getPreviousUndefined() const;
    // Puts u's ring after the last placeholder of this node's ring (nothing when they
    // share one).
    void linkUndefined(const CDtdNode& u);
    // Leaves the ring; the others stay linked with each other.
    void leaveUndefined() noexcept { m_undefinedLink.unlink(); }
    DtdUndefinedLink& undefinedLink() noexcept { return m_undefinedLink; }

  private:
    DtdUndefinedLink m_undefinedLink{this};
};

// The node of a kind as its class (the tree's factories use it): kinds 10 and 25 and
// kinds without a class give null.
XMLTREE_API CWynDtdNode* NewDtdNodeOfKind(short kind, std::u16string name, int code);

}  // namespace RAVAZ
