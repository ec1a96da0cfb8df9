// The DOM node kinds other than the document.
#pragma once

#include "xmltree/nodebase.h"
#include "xmltree/storage.h"

namespace RAVAZ {

class CWynDocumentFragment;

// Text, comments and CDATA sections: a string and the CharacterData edits.
class XMLTREE_API CWynCharacterData : public CWynNode {
  public:
    CWynCharacterData() noexcept = default;
    // The constructor is noexcept although it copies a string, so an exception thrown by that copy
    // would end the program instead of reaching the caller.
    CWynCharacterData(CWynDocument* owner, const CVovidString& data) noexcept
        : CWynNode(owner), data_(data) {}
    ~CWynCharacterData() override;

    // Overrides the node's own length call with the length of the string. For text kinds the
    // number is a count of characters in data_, not of children, so do not use it as a loop bound
    // over child nodes.
    unsigned long getLength() const override { return data_.length(); }
    CVovidString getNodeValue() const override { return data_; }
    void setNodeValue(const CVovidString& value) override;
    // The three insertion calls are overridden once here, in the shared base. Text, CDATA and
    // comment nodes do not override them again, so a change here reaches all three kinds.
    Node insertBefore(Node& newChild, const Node& refChild) override;
    Node replaceChild(Node& newChild, Node& oldChild) override;
    Node appendChild(Node& newChild) override;

    // Returns a reference into the node, while getNodeValue returns a string by value. The
    // reference shows later edits and must not outlive the node.
    const CVovidString& getData() const noexcept { return data_; }
    // Goes through the virtual setNodeValue, so its read-only check applies and a derived class
    // that overrides setNodeValue changes setData too.
    void setData(const CVovidString& data) { setNodeValue(data); }
    // Sets the data without the read-only check (loader, copies).
    void setDataNoCheck(const CVovidString& data) noexcept { data_ = data; }

    // Offsets and counts are unsigned, so a negative argument arrives as a huge number and offset
    // + count can wrap: offset 4 with the largest count gives 3. A range test in any of these
    // edits has to compare count with the length left after offset, not with the sum.
    virtual CVovidString substringData(unsigned long offset, unsigned long count) const;
    virtual void appendData(const CVovidString& arg);
    virtual void insertData(unsigned long offset, const CVovidString& arg);
    virtual void deleteData(unsigned long offset, unsigned long count);
    virtual void replaceData(unsigned long offset, unsigned long count, const CVovidString& arg);

  protected:
    IMemString* stringPool() const noexcept;
    CVovidString data_;
};

// Adds splitting to the character data edits. CWynCDATASection derives from this class, so a cast
// to CWynText succeeds for CDATA sections as well; compare getNodeType() when only plain text is
// wanted.
class XMLTREE_API CWynText : public CWynCharacterData {
  public:
    using CWynCharacterData::CWynCharacterData;
    CVovidString getNodeName() const override;
    unsigned short getNodeType() const override { return TEXT_NODE; }
    Node cloneNode(bool deep) override;
    // The const, raw-pointer counterpart of cloneNode. The pointer type holds no reference by
    // itself, so a caller has to settle who keeps the copy before handing it on.
    CWynNode* cloneNodeP(bool deep) const override;
    // Virtual because the split-off part has to be of the same kind as the node being split;
    // CWynCDATASection overrides it for that reason.
    virtual Node splitText(unsigned long offset);

  protected:
    // Takes the tail node from the caller, so the split itself need not know whether the tail is a
    // text node or a CDATA section.
    Node splitOff(Node tail, unsigned long offset);
};

// Inherits the edits and splitOff from CWynText and overrides what depends on the kind: name,
// type, cloning and splitText. An override dropped here would silently fall back to the text
// version, for example reporting TEXT_NODE.
class XMLTREE_API CWynCDATASection : public CWynText {
  public:
    using CWynText::CWynText;
    CVovidString getNodeName() const override;
    unsigned short getNodeType() const override { return CDATA_SECTION_NODE; }
    Node cloneNode(bool deep) override;
    CWynNode* cloneNodeP(bool deep) const override;
    Node splitText(unsigned long offset) override;
};

// Derives from the character data base directly, not from CWynText, so a comment has the string
// edits but no splitText, and a cast to CWynText fails.
class XMLTREE_API CWynComment : public CWynCharacterData {
  public:
    using CWynCharacterData::CWynCharacterData;
    CVovidString getNodeName() const override;
    unsigned short getNodeType() const override { return COMMENT_NODE; }
    Node cloneNode(bool deep) override;
    CWynNode* cloneNodeP(bool deep) const override;
};

// Attribute: its value kept as a plain string until a caller reaches for its
// children, the specified flag and the DTD default it carries.
class XMLTREE_API CWynAttr : public CWynNodeNS {
  public:
    CWynAttr() noexcept;
    CWynAttr(CWynDocument* owner, const CVovidString& name) noexcept;
    ~CWynAttr() override;

    Node item(unsigned long index) override;
    unsigned long getLength() const override;
    CWynNode* itemP(unsigned long index) const override;
    // Both overloads are overridden together. Declaring only one would hide the other from calls
    // made on a CWynAttr, because C++ name lookup stops at the first class that declares the name.
    void InsertNode(const CWynNode* node, unsigned long index) override;
    void InsertNode(const Node& node, unsigned long index) override;
    unsigned long AddNodeP(CWynNode* node) override;
    void RemoveNode(unsigned long index) override;
    CVovidString getNodeName() const override { return name_; }
    // The generic value calls forward to getValue and setValue, so node code and attribute code
    // see the same value whether it is held as a string or as children.
    CVovidString getNodeValue() const override { return getValue(); }
    void setNodeValue(const CVovidString& value) override { setValue(value); }
    unsigned short getNodeType() const override { return ATTRIBUTE_NODE; }
    // An attribute hangs off its element through the attribute map, not as a child, so its parent
    // is an empty handle. Use getOwnerElement to reach the element.
    Node getParentNode() const override { return Node(); }
    Node insertBefore(Node& newChild, const Node& refChild) override;
    Node replaceChild(Node& newChild, Node& oldChild) override;
    Node appendChild(Node& newChild) override;
    Node cloneNode(bool deep) override;
    CWynNode* cloneNodeP(bool deep) const override;
    void appendChildNoCheck(Node& newChild) override;
    // Public here, though the same override is private in CWynElement. It only assigns name_:
    // nothing is checked and no map is told of the new name.
    void setNodeName(const CVovidString& name) override { name_ = name; }

    const CVovidString& getName() const noexcept { return name_; }
    CVovidString getValue() const;
    void setValue(const CVovidString& value);
    void setValueNoCheck(const CVovidString& value);
    // Tests one bit of the shared mark byte. With kindMarks_ at 3 both marks are set; at 2 the
    // attribute has a default but is not specified.
    bool getSpecified() const noexcept { return (kindMarks_ & kSpecified) != 0; }
    void setSpecified(bool flag);
    void setDefaultValue(const CVovidString& value);
    bool getHasDefaultValue() const noexcept { return (kindMarks_ & kHasDefault) != 0; }
    // Returns the string without looking at the has-default mark. Ask getHasDefaultValue first to
    // tell a missing default from an empty one.
    CVovidString getDefaultValue() const { return defaultValue_; }
    // Records a DTD default: not specified, has-default, default := value.
    void markDefaulted(const CVovidString& value);
    // Clears the DTD marks: specified, no default.
    void clearDefault() noexcept;
    ElementHandle getOwnerElement() const;
    Node getLastChild_noVirtual();
    // True while the value is kept as a plain string.
    bool holdsValueInPlace() const noexcept { return childCount_ == -2; }
    // The value kept as a plain string; null while it is kept as child nodes.
    const CVovidString* valueInPlace() const noexcept {
        // The child count doubles as the state: -2 means the string in inPlace_ is the value, so
        // code that uses childCount_ as a number must rule out -2 first. With a count of 0 the
        // result is null, even if inPlace_ still holds text. The pointer leads into the node, so
        // do not keep it across a change of value or the node's end.
        return childCount_ == -2 ? &inPlace_ : nullptr;
    }

  private:
    friend class CWynDocument;
    // Not const, so const readers such as getLength, itemP and getValue cannot call it without a
    // cast and have to cope with both forms of the value.
    void materialize();

    // The specified and has-default marks, kept in the node's mark byte.
    static constexpr std::uint8_t kSpecified = 1;
    // Each mark needs a bit of its own: 1 and 2 combine to 3 and can still be read apart.
    static constexpr std::uint8_t kHasDefault = 2;
    // Rewrites the whole byte from the two flags, so any other bit in it is lost; a third mark
    // would have to be added here as well. For example, false and true give 0 | 2 = 2. The cast is
    // there because the | of the two values yields an int.
    void setMarks(bool specified, bool hasDefault) noexcept {
        kindMarks_ = static_cast<std::uint8_t>((specified ? kSpecified : 0) |
                                               (hasDefault ? kHasDefault : 0));
    }
    // Reads the other mark back before the byte is rewritten, so that one survives. Starting from
    // 2, switching specified on calls setMarks(true, true) and leaves 3. The next setter does the
    // same the other way round.
    void setSpecifiedMark(bool on) noexcept { setMarks(on, getHasDefaultValue()); }
    void setHasDefaultMark(bool on) noexcept { setMarks(getSpecified(), on); }

    CVovidString name_;
    // The value only while childCount_ is -2; in the other state the children hold it. Read it
    // through valueInPlace, which makes that test.
    CVovidString inPlace_;
    CVovidString defaultValue_;
};

// Element: children, a lazily made attribute map and the DTD-aware
// attribute rules.
class XMLTREE_API CWynElement : public CWynNodeNS {
  public:
    CWynElement() noexcept;
    CWynElement(CWynDocument* owner, const CVovidString& tagName) noexcept;
    ~CWynElement() override;

    CVovidString getNodeName() const override { return tagName_; }
    unsigned short getNodeType() const override { return ELEMENT_NODE; }
    NamedNodeMapHandle getAttributes() override;
    Node insertBefore(Node& newChild, const Node& refChild) override;
    Node replaceChild(Node& newChild, Node& oldChild) override;
    Node removeChild(Node& oldChild) override;
    Node appendChild(Node& newChild) override;
    Node cloneNode(bool deep) override;
    CWynNode* cloneNodeP(bool deep) const override;
    void normalize() override;
    bool hasAttributes() const override;
    // The attributes hang off map_, not off the child list, so a walk over the children alone
    // would miss them. This call, setRootNodeUnderSubTree, hasExtraReference and
    // setOwnerDocumentUnderSubTree are overridden together here and in CWynDocumentType, the other
    // kind that keeps nodes in maps.
    void removeAllChildNodesAndAttributes() override;
    void setRootNodeUnderSubTree(CWynNode* root) override;
    bool hasExtraReference() const override;
    void setOwnerDocumentUnderSubTree(CWynDocument* document) override;
    void appendChildNoCheck(Node& newChild) override;
    Node cloneNodeByImport(CWynDocument* document, bool deep) override;

    CVovidString getTagName() const { return tagName_; }
    // Gives the name by reference, without making a string object for each comparison. It follows
    // a later rename and must not outlive the element.
    const CVovidString& tagNameRef() const noexcept { return tagName_; }
    // The call is unqualified, so it still dispatches virtually: a class that overrides
    // getAttributes is reached through this name too. The same holds for the next two members.
    NamedNodeMapHandle getAttributes_noVirtual() { return getAttributes(); }
    bool hasAttributes_noVirtual() const { return hasAttributes(); }
    Node getLastChild_noVirtual() { return getLastChild(); }
    // The map, made when missing.
    CWynNamedNodeMap* ensureMap();
    // Does not make the map, so it gives null for an element whose map has not been created yet.
    // Use ensureMap when a map is required.
    CWynNamedNodeMap* attributeMap() const noexcept { return map_; }
    // Takes no attributes despite the name; it only makes sure that the map exists.
    void setAttributes() { ensureMap(); }

    CVovidString getAttribute(const CVovidString& name) const;
    bool hasAttribute(const CVovidString& name) const;
    AttrHandle getAttributeNode(const CVovidString& name) const;
    void setAttribute(const CVovidString& name, const CVovidString& value);
    // The check members are const and kept apart from the calls that change the tree, so a caller
    // can ask for the checks alone. They return nothing, so there is no result to test.
    void checkSetAttribute(const CVovidString& name, const CVovidString& value) const;
    void setDefaultAttribute(const CVovidString& name, const CVovidString& value);
    void removeAttribute(const CVovidString& name);
    AttrHandle setAttributeNode(AttrHandle& newAttr);
    void checkSetAttributeNode(const AttrHandle& newAttr) const;
    void setAttributeNodeNoCheck(AttrHandle& newAttr);
    AttrHandle removeAttributeNode(AttrHandle& oldAttr);
    void checkRemoveAttributeNode(const AttrHandle& oldAttr) const;
    // Takes a name but no value; the caller fills in the value on the attribute it gets back.
    CWynAttr* setAttributeNodeByBuilder(const CVovidString& name);

    CVovidString getAttributeNS(const CVovidString& namespaceURI,
                                const CVovidString& localName) const;
    bool hasAttributeNS(const CVovidString& namespaceURI, const CVovidString& localName) const;
    AttrHandle getAttributeNodeNS(const CVovidString& namespaceURI,
                                  const CVovidString& localName) const;
    // Takes the qualified name, while the matching get, has and remove calls take the local name.
    // An attribute set as "x:id" is looked up with its namespace URI and "id".
    void setAttributeNS(const CVovidString& namespaceURI, const CVovidString& qualifiedName,
                        const CVovidString& value);
    void removeAttributeNS(const CVovidString& namespaceURI, const CVovidString& localName);
    AttrHandle setAttributeNodeNS(AttrHandle& newAttr);

    void checkInsertBefore(const Node& newChild, const Node& refChild) const;
    void checkReplaceChild(const Node& newChild, const Node& oldChild) const;
    void checkRemoveChild(const Node& oldChild) const;
    void checkAppendChild(const Node& newChild) const;

    NodeListHandle getElementsByTagName(const CVovidString& name);
    NodeListHandle getElementsByTagNameNS(const CVovidString& namespaceURI,
                                          const CVovidString& localName);
    CWynElement* getElementById(const CVovidString& elementId);

  private:
    // Renaming goes through the document's renameNode.
    void setNodeName(const CVovidString& name) override { tagName_ = name; }
    CWynAttr* newPoolAttribute(const CVovidString& name);
    void adopt(CWynAttr* attr);
    AttrHandle setAttributeNodeImpl(AttrHandle& newAttr, bool byNamespace);
    AttrHandle restoreDefault(CWynAttr* old, bool byNamespace, const CVovidString& nsURI,
                              const CVovidString& localName);
    static void replaceInMap(CWynNamedNodeMap* map, unsigned long index, CWynAttr* attr);
    void copyAttributesTo(CWynElement* copy, bool onlySpecified, bool plainCopies) const;

    CVovidString tagName_;
    // Null until the map is first needed. It is a raw pointer without an initializer, so each
    // constructor has to set it, and the destructor has to deal with whatever hold the element has
    // on the map.
    CWynNamedNodeMap* map_;
};

// A leaf node with two strings: the target serves as the node name and the data as the node value.
// Only the data has a public setter.
class XMLTREE_API CWynProcessingInstruction : public CWynNode {
  public:
    CWynProcessingInstruction() noexcept = default;
    CWynProcessingInstruction(CWynDocument* owner, const CVovidString& target,
                              const CVovidString& data) noexcept
        : CWynNode(owner), target_(target), data_(data) {}
    ~CWynProcessingInstruction() override;

    CVovidString getNodeName() const override { return target_; }
    CVovidString getNodeValue() const override { return data_; }
    void setNodeValue(const CVovidString& value) override;
    unsigned short getNodeType() const override { return PROCESSING_INSTRUCTION_NODE; }
    Node insertBefore(Node& newChild, const Node& refChild) override;
    Node replaceChild(Node& newChild, Node& oldChild) override;
    Node appendChild(Node& newChild) override;
    Node cloneNode(bool deep) override;
    CWynNode* cloneNodeP(bool deep) const override;

    const CVovidString& getTarget() const noexcept { return target_; }
    const CVovidString& getData() const noexcept { return data_; }
    // Forwards to the virtual setNodeValue, so both ways of changing the data follow one set of
    // rules.
    void setData(const CVovidString& data) { setNodeValue(data); }

  private:
    // Renaming goes through the document's renameNode.
    void setNodeName(const CVovidString& name) override { target_ = name; }

    CVovidString target_;
    CVovidString data_;
};

// Keeps entities and notations in two maps beside the child list, which is why it overrides the
// subtree calls for root, owner document, extra references and removal, as CWynElement does for
// its attributes.
class XMLTREE_API CWynDocumentType : public CWynNode {
  public:
    CWynDocumentType() noexcept;
    ~CWynDocumentType() override;

    CVovidString getNodeName() const override { return name_; }
    unsigned short getNodeType() const override { return DOCUMENT_TYPE_NODE; }
    NodeListHandle getChildNodes() override;
    Node insertBefore(Node& newChild, const Node& refChild) override;
    Node replaceChild(Node& newChild, Node& oldChild) override;
    Node appendChild(Node& newChild) override;
    Node cloneNode(bool deep) override;
    CWynNode* cloneNodeP(bool deep) const override;
    void removeAllChildNodesAndAttributes() override;
    void setRootNodeUnderSubTree(CWynNode* root) override;
    bool hasExtraReference() const override;
    void setOwnerDocumentUnderSubTree(CWynDocument* document) override;

    const CVovidString& getName() const noexcept { return name_; }
    const CVovidString& getPublicId() const noexcept { return publicId_; }
    const CVovidString& getSystemId() const noexcept { return systemId_; }
    NamedNodeMapHandle getEntities() const;
    NamedNodeMapHandle getNotations() const;
    CVovidString getInternalSubset() const;
    bool getHasInternalSubset() const noexcept { return hasInternalSubset_; }
    // Gives the bare map pointer for internal walks, where getEntities returns a handle. The same
    // goes for notationsP.
    CWynNamedNodeMap* entitiesP() const noexcept { return entities_; }
    CWynNamedNodeMap* notationsP() const noexcept { return notations_; }

  private:
    // The loader, the document, the implementation and the DOM manager fill these nodes;
    // callers see the read side only (the setters, the name's too, look at no read-only
    // mark, so they are not theirs).
    friend class CWynDomBuildHandler;
    friend class CWynDocument;
    friend class CWynDOMImplementation;
    friend class CWynDOMManager;
    friend struct DtdNodeFilling;  // tests that build such nodes by hand
    // Private in this class, but C++ checks access by the static type, so a call through a base
    // class pointer follows the access given there and still lands here.
    void setNodeName(const CVovidString& name) override { name_ = name; }
    void setName(const CVovidString& name) { name_ = name; }
    void setPublicId(const CVovidString& id) { publicId_ = id; }
    void setSystemId(const CVovidString& id) { systemId_ = id; }
    void setHasInternalSubset(bool on) noexcept { hasInternalSubset_ = on; }
    void setEntities(const NamedNodeMapHandle& map);
    void setNotations(const NamedNodeMapHandle& map);
    CWynDocumentType* copy(bool deep, bool toTrash) const;
    // Takes the slot by reference to the pointer, so one body can replace either entities_ or
    // notations_.
    void setMap(CWynNamedNodeMap*& slot, CWynNamedNodeMap* map);

    // This flag and the two map pointers have no initializers, so the constructor must set them;
    // the strings below start out empty by themselves.
    bool hasInternalSubset_;
    CWynNamedNodeMap* entities_;
    CWynNamedNodeMap* notations_;
    CVovidString publicId_;
    CVovidString systemId_;
    CVovidString name_;
};

// A leaf node of three strings. It overrides cloneNode but not cloneNodeP, so the raw-pointer
// clone is whatever the base class provides.
class XMLTREE_API CWynNotation : public CWynNode {
  public:
    CWynNotation() noexcept = default;
    CWynNotation(CWynDocument* owner, const CVovidString& name) noexcept
        : CWynNode(owner), name_(name) {}
    ~CWynNotation() override;

    CVovidString getNodeName() const override { return name_; }
    unsigned short getNodeType() const override { return NOTATION_NODE; }
    Node insertBefore(Node& newChild, const Node& refChild) override;
    Node replaceChild(Node& newChild, Node& oldChild) override;
    Node appendChild(Node& newChild) override;
    Node cloneNode(bool deep) override;

    CVovidString getPublicId() const { return publicId_; }
    CVovidString getSystemId() const { return systemId_; }

  private:
    // The loader, the document, the implementation and the DOM manager fill these nodes;
    // callers see the read side only (the setters, the name's too, look at no read-only
    // mark, so they are not theirs).
    friend class CWynDomBuildHandler;
    friend class CWynDocument;
    friend class CWynDOMImplementation;
    friend class CWynDOMManager;
    friend struct DtdNodeFilling;  // tests that build such nodes by hand
    void setNodeName(const CVovidString& name) override { name_ = name; }
    void setPublicId(const CVovidString& id) { publicId_ = id; }
    void setSystemId(const CVovidString& id) { systemId_ = id; }

    CVovidString publicId_;
    CVovidString systemId_;
    CVovidString name_;
};

// Derives from CWynParentNode, unlike CWynNotation, because an entity can carry its content as
// child nodes besides its identifiers.
class XMLTREE_API CWynEntity : public CWynParentNode {
  public:
    CWynEntity() noexcept = default;
    CWynEntity(CWynDocument* owner, const CVovidString& name) noexcept
        : CWynParentNode(owner), name_(name) {}
    ~CWynEntity() override;

    CVovidString getNodeName() const override { return name_; }
    unsigned short getNodeType() const override { return ENTITY_NODE; }
    Node insertBefore(Node& newChild, const Node& refChild) override;
    Node replaceChild(Node& newChild, Node& oldChild) override;
    Node appendChild(Node& newChild) override;
    Node cloneNode(bool deep) override;
    CWynNode* cloneNodeP(bool deep) const override;
    void appendChildNoCheck(Node& newChild) override;
    Node cloneNodeByImport(CWynDocument* document, bool deep) override;

    CVovidString getPublicId() const { return publicId_; }
    CVovidString getSystemId() const { return systemId_; }
    CVovidString getNotationName() const { return notationName_; }
    // The qualified call bypasses virtual dispatch, unlike the member of the same name in
    // CWynElement, so an override of getLastChild in a derived class is not reached from here.
    Node getLastChild_noVirtual() { return CWynParentNode::getLastChild(); }

  private:
    // The loader, the document, the implementation and the DOM manager fill these nodes;
    // callers see the read side only (the setters, the name's too, look at no read-only
    // mark, so they are not theirs).
    friend class CWynDomBuildHandler;
    friend class CWynDocument;
    friend class CWynDOMImplementation;
    friend class CWynDOMManager;
    friend struct DtdNodeFilling;  // tests that build such nodes by hand
    void setNodeName(const CVovidString& name) override { name_ = name; }
    void setPublicId(const CVovidString& id) { publicId_ = id; }
    void setSystemId(const CVovidString& id) { systemId_ = id; }
    void setNotationName(const CVovidString& name) { notationName_ = name; }

    CWynEntity* copyInto(CWynDocument* document, bool deep, int mode) const;

    CVovidString publicId_;
    CVovidString systemId_;
    CVovidString notationName_;
    CVovidString name_;
};

// Holds its content as child nodes under a name. It has only a default constructor, so whoever
// makes a reference has to set the name, the owner and the read-only mark afterwards.
class XMLTREE_API CWynEntityReference : public CWynParentNode {
  public:
    CWynEntityReference() noexcept = default;
    ~CWynEntityReference() override;

    CVovidString getNodeName() const override { return name_; }
    unsigned short getNodeType() const override { return ENTITY_REFERENCE_NODE; }
    Node insertBefore(Node& newChild, const Node& refChild) override;
    Node replaceChild(Node& newChild, Node& oldChild) override;
    Node appendChild(Node& newChild) override;
    Node cloneNode(bool deep) override;
    CWynNode* cloneNodeP(bool deep) const override;
    void appendChildNoCheck(Node& newChild) override;
    // Public because no constructor takes the name. It does not look at the read-only mark, so it
    // also works after setReadOnlyFlag.
    void setNodeName(const CVovidString& name) override { name_ = name; }

    // The text of the content through nested references.
    CVovidString getTextValue() const;
    NodeListHandle getElementsByTagName(const CVovidString& name);
    NodeListHandle getElementsByTagNameNS(const CVovidString& namespaceURI,
                                          const CVovidString& localName);
    // Marks a reference made by hand read-only (the factories do it).
    void setReadOnlyFlag() noexcept { readOnly_ = true; }

  private:
    CWynEntityReference* copy(bool deep, bool toTrash) const;
    CVovidString name_;
};

// A parent node that carries a block of public loading and saving values besides its children. The
// values are plain members, so nothing guards a change to them.
class XMLTREE_API CWynDocumentFragment : public CWynParentNode {
  public:
    CWynDocumentFragment() noexcept;
    ~CWynDocumentFragment() override;

    CVovidString getNodeName() const override;
    CVovidString getNodeValue() const override;
    unsigned short getNodeType() const override { return DOCUMENT_FRAGMENT_NODE; }
    // A fragment is not placed in a tree itself; under the DOM rules its children are inserted in
    // its stead. Its parent is therefore an empty handle.
    Node getParentNode() const override { return Node(); }
    Node insertBefore(Node& newChild, const Node& refChild) override;
    Node replaceChild(Node& newChild, Node& oldChild) override;
    Node appendChild(Node& newChild) override;
    Node cloneNode(bool deep) override;
    CWynNode* cloneNodeP(bool deep) const override;
    void appendChildNoCheck(Node& newChild) override;
    Node cloneNodeByImport(CWynDocument* document, bool deep) override;

    // Values kept for the DOM manager's loading and saving of fragments.
    void* xmlInfoHolder = nullptr;
    std::uint32_t managerWord = 0;
    // A raw pointer, null at the start. Copying it to another fragment copies only the address, so
    // both would then name the same exception object.
    CQnDOMException* lastError = nullptr;
    std::uint32_t reservedWord = 0;
    std::uint32_t optionWords[10] = {};
    CVovidString contentType;
    CVovidString xmlSystemId;
    std::uint32_t finalWord = 0;

  private:
    // Const, so the source fragment stays as it is and values flow only into the copy. When a
    // field is added to the block above, decide here whether a clone should carry it.
    void copyManagerValuesTo(CWynDocumentFragment* copy) const;
};

// Text of the kinds an element may hold: used by attribute values and entity
// references.
XMLTREE_API void AppendTextValue(const CWynNode* node, CVovidString& out);

}  // namespace RAVAZ
