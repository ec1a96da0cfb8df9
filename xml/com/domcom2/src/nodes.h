// The node, list and map classes of the server (the document is in document.h).
#pragma once

#include <functional>

#include "nodecore.h"

namespace domcom2 {

// The interface-table rows every node class has after its own interfaces.
// Version 1's objects also hand IMarshal to the free-threaded marshaler and
// answer IObjectSafety.
#if DOMCOM_LEVEL1
#define DOMCOM2_NODE_TAIL(T)                                           \
    PLAT_INTERFACE(T, ISupportErrorInfo),                              \
        PLAT_INTERFACE_FUNC(IID_IMarshal, &WrapperBase::Marshaler<T>), \
        PLAT_INTERFACE(T, IObjectSafety), PLAT_INTERFACE(T, IQnInternalObject), PLAT_INTERFACE_END
#else
// Ends the table, so it must be the last entry. A row added to one of the two variants of this
// macro reaches the other version only if it is added there as well.
#define DOMCOM2_NODE_TAIL(T) \
    PLAT_INTERFACE(T, ISupportErrorInfo), PLAT_INTERFACE(T, IQnInternalObject), PLAT_INTERFACE_END
#endif

// Wrapper of kind 1, the number MakeNodeWrapper uses to create it. An element can have children,
// so it also answers IQnNodeList for itself: the object is its own child list, served by the child
// members of NodeData.
class QnElement : public NodeCore<IQnElement, &IID_IQnElement, 1, QnElement> {
  public:
    static const InterfaceEntry* Interfaces() {
        // The DOMCOM_L1 rows exist in version 1 and vanish in version 2. The macro brings its own
        // trailing comma, so do not write one after it. IQnNode and IDispatch are reached through
        // IQnElement, which names one base path where version 1 has a second interface family.
        static const InterfaceEntry t[] = {
            PLAT_INTERFACE(QnElement, IQnElement),
            DOMCOM_L1(PLAT_INTERFACE(QnElement, IElement),
                      PLAT_INTERFACE_IID(QnElement, IID_INode, IElement))
                PLAT_INTERFACE_IID(QnElement, IID_IQnNode, IQnElement),
            PLAT_INTERFACE_IID(QnElement, IID_IDispatch, IQnElement),
            PLAT_INTERFACE(QnElement, IQnNodeList),
            DOMCOM_L1(PLAT_INTERFACE(QnElement, INodeList)) DOMCOM2_NODE_TAIL(QnElement)};
        return t;
    }
    // Interfaces that may report rich error information, closed by nullptr since no length is
    // passed along. Keep it in step with the table above: a new DOM interface there needs its
    // entry here too.
    static const IID* const* ErrorInfoInterfaces() {
        static const IID* const l[] = {
            &IID_IQnElement, &IID_IQnNode, &IID_IQnNodeList,
            DOMCOM_L1(&IID_IElement, &IID_INode, &IID_INodeList) nullptr};
        return l;
    }
    HRESULT get_tagName(BSTR* tagName) override;
    HRESULT getAttribute(BSTR name, VARIANT* value) override;
    HRESULT setAttribute(BSTR name, VARIANT value) override;
    HRESULT removeAttribute(BSTR name) override;
    HRESULT getAttributeNode(BSTR name, IQnAttr** specifiedAttr) override;
    HRESULT setAttributeNode(IQnAttr* newAttr, IQnAttr** replacedAttr) override;
    HRESULT removeAttributeNode(IQnAttr* oldAttr, IQnAttr** removedAttr) override;
    // The result is a QnNodeList over the library's list. That wrapper caches nothing and asks the
    // list on each call, so its length can change when the tree is edited.
    HRESULT getElementsByTagName(BSTR name, IQnNodeList** newNodeList) override;
    HRESULT getAttributeNS(BSTR namespaceURI, BSTR localName, VARIANT* value) override;
    // Stricter than the library call beneath it: a prefixed name with an empty namespace is
    // refused, after the read-only test.
    HRESULT setAttributeNS(BSTR namespaceURI, BSTR qualifiedName, VARIANT value) override;
    HRESULT removeAttributeNS(BSTR namespaceURI, BSTR localName) override;
    HRESULT getAttributeNodeNS(BSTR namespaceURI, BSTR localName, IQnAttr** specifiedAttr) override;
    HRESULT setAttributeNodeNS(IQnAttr* newAttr, IQnAttr** replacedAttr) override;
    HRESULT getElementsByTagNameNS(BSTR namespaceURI, BSTR localName,
                                   IQnNodeList** newNodeList) override;
#if !DOMCOM_LEVEL1
    HRESULT hasAttribute(BSTR name, VARIANT_BOOL* hasAttribute) override;
    HRESULT hasAttributeNS(BSTR namespaceURI, BSTR localName, VARIANT_BOOL* hasAttribute) override;
#endif
    // The attribute-node edits with an attribute of either family.
    HRESULT SetAttrNode(IUnknown* newAttr, IQnAttr** replacedAttr, bool byNamespace);
    // Returns the attribute that was taken off the element. Version 1 and version 2 differ in
    // which attribute that is when the argument belongs to another element.
    HRESULT RemoveAttrNode(IUnknown* oldAttr, IQnAttr** removedAttr);

  private:
    // Defined in nodes.cpp, so it can be used from that source alone. As a template it takes the
    // lambda directly and needs no std::function, which might allocate before the error frame is
    // set up.
    template <class Get>
    HRESULT attrResult(IQnAttr** out, Get&& get);
};

// Wrapper of kind 2. It carries an IQnNodeList row like the element, because in the DOM an
// attribute's value is held in child nodes.
class QnAttr : public NodeCore<IQnAttr, &IID_IQnAttr, 2, QnAttr> {
  public:
    static const InterfaceEntry* Interfaces() {
        static const InterfaceEntry t[] = {
            PLAT_INTERFACE(QnAttr, IQnAttr),
            DOMCOM_L1(PLAT_INTERFACE(QnAttr, IAttr), PLAT_INTERFACE_IID(QnAttr, IID_INode, IAttr))
                PLAT_INTERFACE_IID(QnAttr, IID_IQnNode, IQnAttr),
            PLAT_INTERFACE_IID(QnAttr, IID_IDispatch, IQnAttr), PLAT_INTERFACE(QnAttr, IQnNodeList),
            DOMCOM_L1(PLAT_INTERFACE(QnAttr, INodeList)) DOMCOM2_NODE_TAIL(QnAttr)};
        return t;
    }
    // Same form as in the other classes: the version 1 names come in just before the closing
    // nullptr, which must stay outside DOMCOM_L1 so that both versions end the list.
    static const IID* const* ErrorInfoInterfaces() {
        static const IID* const l[] = {&IID_IQnAttr, &IID_IQnNode, &IID_IQnNodeList,
                                       DOMCOM_L1(&IID_IAttr, &IID_INode, &IID_INodeList) nullptr};
        return l;
    }
    HRESULT get_name(BSTR* name) override;
    HRESULT get_specified(VARIANT_BOOL* specified) override;
    HRESULT get_value(VARIANT* value) override;
    // The variant is converted to text before the attribute is set; see setAttribute for the same
    // order.
    HRESULT put_value(VARIANT value) override;
    HRESULT get_ownerElement(IQnElement** ownerElement) override;
};

// The character-data members, shared by text, comment and CDATA section.
RAVAZ::CWynCharacterData* CharacterDataOf(const RAVAZ::Node& n);
// The functions take NodeData so that their code exists once and is not repeated in each instance
// of the template below. They expect the node of a text, comment or CDATA wrapper.
HRESULT CharacterDataLength(NodeData* self, LONG* length);
HRESULT CharacterDataGet(NodeData* self, BSTR* data);
// op: 0 substringData, 1 appendData, 2 insertData, 3 deleteData, 4 replaceData, 5 data put.
HRESULT CharacterDataEdit(NodeData* self, int op, LONG offset, LONG count, BSTR text, BSTR* out);
// For text and CDATA nodes only, as a comment cannot be split; QnComment therefore has no member
// that calls it.
HRESULT SplitText(NodeData* self, LONG offset, IQnText** newText);

// Implements the members that text, CDATA and comment have in common, whatever their interface.
// Each override just packs its arguments for the shared functions, so a change of behavior belongs
// in nodes.cpp. The numbers given to CharacterDataEdit must match the cases of its switch.
template <class Itf, const IID* ItfIid, LONG K, class Derived>
class CharacterDataCore : public NodeCore<Itf, ItfIid, K, Derived> {
  public:
    HRESULT get_length(LONG* length) override { return CharacterDataLength(this, length); }
    HRESULT get_data(BSTR* data) override { return CharacterDataGet(this, data); }
    // Replaces the whole text, so no range applies and the two zeros are placeholders that op 5
    // does not read.
    HRESULT put_data(BSTR value) override {
        return CharacterDataEdit(this, 5, 0, 0, value, nullptr);
    }
    // The one operation with a result, and so the one that passes a real out pointer. Substring 2,
    // 3 of "abcdef" is "cde".
    HRESULT substringData(LONG offset, LONG count, BSTR* subString) override {
        return CharacterDataEdit(this, 0, offset, count, nullptr, subString);
    }
    HRESULT appendData(BSTR arg) override { return CharacterDataEdit(this, 1, 0, 0, arg, nullptr); }
    // Inserting "XY" at offset 2 of "abcdef" gives "abXYcdef". The count is unused by op 2 and
    // passed as zero.
    HRESULT insertData(LONG offset, BSTR arg) override {
        return CharacterDataEdit(this, 2, offset, 0, arg, nullptr);
    }
    HRESULT deleteData(LONG offset, LONG count) override {
        return CharacterDataEdit(this, 3, offset, count, nullptr, nullptr);
    }
    // Removes the range and puts arg in its place; the lengths need not agree. Replacing offset 1,
    // count 2 of "abcd" by "X" gives "aXd".
    HRESULT replaceData(LONG offset, LONG count, BSTR arg) override {
        return CharacterDataEdit(this, 4, offset, count, arg, nullptr);
    }
};

// Wrapper of kind 3. Its table has no IQnNodeList row, unlike the element's, as a text node has no
// children to list.
class QnText : public CharacterDataCore<IQnText, &IID_IQnText, 3, QnText> {
  public:
    static const InterfaceEntry* Interfaces() {
        // IQnCharacterData, IQnNode and IDispatch are all answered through IQnText, so a query for
        // one of them yields the same interface pointer path as IQnText itself.
        static const InterfaceEntry t[] = {
            PLAT_INTERFACE(QnText, IQnText),
            DOMCOM_L1(PLAT_INTERFACE(QnText, IText),
                      PLAT_INTERFACE_IID(QnText, IID_ICharacterData, IText),
                      PLAT_INTERFACE_IID(QnText, IID_INode, IText))
                PLAT_INTERFACE_IID(QnText, IID_IQnCharacterData, IQnText),
            PLAT_INTERFACE_IID(QnText, IID_IQnNode, IQnText),
            PLAT_INTERFACE_IID(QnText, IID_IDispatch, IQnText), DOMCOM2_NODE_TAIL(QnText)};
        return t;
    }
    static const IID* const* ErrorInfoInterfaces() {
        static const IID* const l[] = {
            &IID_IQnText, &IID_IQnCharacterData, &IID_IQnNode,
            DOMCOM_L1(&IID_IText, &IID_ICharacterData, &IID_INode) nullptr};
        return l;
    }
    // Declared here and not in CharacterDataCore, because the comment interface, which shares that
    // base, has no such member.
    HRESULT splitText(LONG offset, IQnText** newText) override {
        return SplitText(this, offset, newText);
    }
};

// Wrapper of kind 4. In the DOM a CDATA section is a kind of text, so it answers IQnText as well
// as its own interface; SplitText depends on that row when the tail it hands out is a CDATA
// section.
class QnCDATASection
    : public CharacterDataCore<IQnCDATASection, &IID_IQnCDATASection, 4, QnCDATASection> {
  public:
    static const InterfaceEntry* Interfaces() {
        static const InterfaceEntry t[] = {
            PLAT_INTERFACE(QnCDATASection, IQnCDATASection),
            DOMCOM_L1(PLAT_INTERFACE(QnCDATASection, ICDATASection),
                      PLAT_INTERFACE_IID(QnCDATASection, IID_IText, ICDATASection),
                      PLAT_INTERFACE_IID(QnCDATASection, IID_ICharacterData, ICDATASection),
                      PLAT_INTERFACE_IID(QnCDATASection, IID_INode, ICDATASection))
                PLAT_INTERFACE_IID(QnCDATASection, IID_IQnText, IQnCDATASection),
            PLAT_INTERFACE_IID(QnCDATASection, IID_IQnCharacterData, IQnCDATASection),
            PLAT_INTERFACE_IID(QnCDATASection, IID_IQnNode, IQnCDATASection),
            PLAT_INTERFACE_IID(QnCDATASection, IID_IDispatch, IQnCDATASection),
            DOMCOM2_NODE_TAIL(QnCDATASection)};
        return t;
    }
    static const IID* const* ErrorInfoInterfaces() {
        static const IID* const l[] = {
            &IID_IQnCDATASection, &IID_IQnText, &IID_IQnCharacterData, &IID_IQnNode,
            DOMCOM_L1(&IID_ICDATASection, &IID_IText, &IID_ICharacterData, &IID_INode) nullptr};
        return l;
    }
    // The result is typed IQnText even if the tail is a CDATA section; a client that needs the
    // narrower interface has to query for it.
    HRESULT splitText(LONG offset, IQnText** newText) override {
        return SplitText(this, offset, newText);
    }
};

// Wrapper of kind 8. It offers the character-data members but neither IQnText nor splitText, since
// a comment is not text in the DOM.
class QnComment : public CharacterDataCore<IQnComment, &IID_IQnComment, 8, QnComment> {
  public:
    static const InterfaceEntry* Interfaces() {
        static const InterfaceEntry t[] = {
            PLAT_INTERFACE(QnComment, IQnComment),
            DOMCOM_L1(PLAT_INTERFACE(QnComment, IComment),
                      PLAT_INTERFACE_IID(QnComment, IID_ICharacterData, IComment),
                      PLAT_INTERFACE_IID(QnComment, IID_INode, IComment))
                PLAT_INTERFACE_IID(QnComment, IID_IQnCharacterData, IQnComment),
            PLAT_INTERFACE_IID(QnComment, IID_IQnNode, IQnComment),
            PLAT_INTERFACE_IID(QnComment, IID_IDispatch, IQnComment), DOMCOM2_NODE_TAIL(QnComment)};
        return t;
    }
    static const IID* const* ErrorInfoInterfaces() {
        static const IID* const l[] = {
            &IID_IQnComment, &IID_IQnCharacterData, &IID_IQnNode,
            DOMCOM_L1(&IID_IComment, &IID_ICharacterData, &IID_INode) nullptr};
        return l;
    }
};

// Wrapper of kind 7. It derives from NodeCore directly and has its own get_data and put_data: the
// node has data, but it is not character data and offers no edits by offset.
class QnProcessingInstruction
    : public NodeCore<IQnProcessingInstruction, &IID_IQnProcessingInstruction, 7,
                      QnProcessingInstruction> {
  public:
    static const InterfaceEntry* Interfaces() {
        static const InterfaceEntry t[] = {
            PLAT_INTERFACE(QnProcessingInstruction, IQnProcessingInstruction),
            DOMCOM_L1(
                PLAT_INTERFACE(QnProcessingInstruction, IProcessingInstruction),
                PLAT_INTERFACE_IID(QnProcessingInstruction, IID_INode, IProcessingInstruction))
                PLAT_INTERFACE_IID(QnProcessingInstruction, IID_IQnNode, IQnProcessingInstruction),
            PLAT_INTERFACE_IID(QnProcessingInstruction, IID_IDispatch, IQnProcessingInstruction),
            DOMCOM2_NODE_TAIL(QnProcessingInstruction)};
        return t;
    }
    static const IID* const* ErrorInfoInterfaces() {
        static const IID* const l[] = {&IID_IQnProcessingInstruction, &IID_IQnNode,
                                       DOMCOM_L1(&IID_IProcessingInstruction, &IID_INode) nullptr};
        return l;
    }
    // The target is the node's name in the DOM, so this returns get_nodeName.
    HRESULT get_target(BSTR* target) override;
    HRESULT get_data(BSTR* data) override;
    HRESULT put_data(BSTR value) override;
};

// Wrapper of kind 10. Its table has no IQnNodeList row: the child list is a separate object,
// obtained through ChildList, which shares this object's reference count.
class QnDocumentType : public NodeCore<IQnDocumentType, &IID_IQnDocumentType, 10, QnDocumentType> {
  public:
    static const InterfaceEntry* Interfaces() {
        static const InterfaceEntry t[] = {
            PLAT_INTERFACE(QnDocumentType, IQnDocumentType),
            DOMCOM_L1(PLAT_INTERFACE(QnDocumentType, IDocumentType),
                      PLAT_INTERFACE_IID(QnDocumentType, IID_INode, IDocumentType))
                PLAT_INTERFACE_IID(QnDocumentType, IID_IQnNode, IQnDocumentType),
            PLAT_INTERFACE_IID(QnDocumentType, IID_IDispatch, IQnDocumentType),
            DOMCOM2_NODE_TAIL(QnDocumentType)};
        return t;
    }
    static const IID* const* ErrorInfoInterfaces() {
        static const IID* const l[] = {&IID_IQnDocumentType, &IID_IQnNode,
                                       DOMCOM_L1(&IID_IDocumentType, &IID_INode) nullptr};
        return l;
    }
    HRESULT get_name(BSTR* name) override;
    HRESULT get_entities(IQnNamedNodeMap** entities) override;
    HRESULT get_notations(IQnNamedNodeMap** notations) override;
    // Null when the declaration has no such identifier; the same holds for the system identifier
    // and the internal subset.
    HRESULT get_publicId(BSTR* publicId) override;
    HRESULT get_systemId(BSTR* systemId) override;
    HRESULT get_internalSubset(BSTR* internalSubset) override;

    // Its own empty child list, a part of this object, made once.
    HRESULT ChildList(IQnNodeList** out);
    // Takes the place of the NodeData version for this class and must end by calling it, or the
    // node and the document reference would not be given up.
    void FinalRelease();

  private:
    // One body for entities and notations, told apart by the flag.
    HRESULT mapResult(IQnNamedNodeMap** out, bool notations);
    // Null until ChildList is first called, then owned here and deleted in FinalRelease. The word
    // class declares the type on the spot, because ChildListPart derives from QnNodeList and both
    // are defined further down.
    class ChildListPart* children_ = nullptr;
};

// Wrapper of kind 6. It lists its own children through IQnNodeList, since an entity's replacement
// content hangs below it in the tree.
class QnEntity : public NodeCore<IQnEntity, &IID_IQnEntity, 6, QnEntity> {
  public:
    static const InterfaceEntry* Interfaces() {
        static const InterfaceEntry t[] = {
            PLAT_INTERFACE(QnEntity, IQnEntity),
            DOMCOM_L1(PLAT_INTERFACE(QnEntity, IEntity),
                      PLAT_INTERFACE_IID(QnEntity, IID_INode, IEntity))
                PLAT_INTERFACE_IID(QnEntity, IID_IQnNode, IQnEntity),
            PLAT_INTERFACE_IID(QnEntity, IID_IDispatch, IQnEntity),
            PLAT_INTERFACE(QnEntity, IQnNodeList),
            DOMCOM_L1(PLAT_INTERFACE(QnEntity, INodeList)) DOMCOM2_NODE_TAIL(QnEntity)};
        return t;
    }
    static const IID* const* ErrorInfoInterfaces() {
        static const IID* const l[] = {&IID_IQnEntity, &IID_IQnNode, &IID_IQnNodeList,
                                       DOMCOM_L1(&IID_IEntity, &IID_INode, &IID_INodeList) nullptr};
        return l;
    }
    HRESULT get_publicId(BSTR* publicId) override;
    HRESULT get_systemId(BSTR* systemId) override;
    HRESULT get_notationName(BSTR* notationName) override;
};

// Wrapper of kind 12. A notation is a name with identifiers and has no children, so there is no
// IQnNodeList row.
class QnNotation : public NodeCore<IQnNotation, &IID_IQnNotation, 12, QnNotation> {
  public:
    static const InterfaceEntry* Interfaces() {
        static const InterfaceEntry t[] = {
            PLAT_INTERFACE(QnNotation, IQnNotation),
            DOMCOM_L1(PLAT_INTERFACE(QnNotation, INotation),
                      PLAT_INTERFACE_IID(QnNotation, IID_INode, INotation))
                PLAT_INTERFACE_IID(QnNotation, IID_IQnNode, IQnNotation),
            PLAT_INTERFACE_IID(QnNotation, IID_IDispatch, IQnNotation),
            DOMCOM2_NODE_TAIL(QnNotation)};
        return t;
    }
    static const IID* const* ErrorInfoInterfaces() {
        static const IID* const l[] = {&IID_IQnNotation, &IID_IQnNode,
                                       DOMCOM_L1(&IID_INotation, &IID_INode) nullptr};
        return l;
    }
    HRESULT get_publicId(BSTR* publicId) override;
    HRESULT get_systemId(BSTR* systemId) override;
};

// Wrapper of kind 5. It adds no members to those of a node; the class exists to give the kind its
// own interfaces and, through IQnNodeList, access to the children.
class QnEntityReference
    : public NodeCore<IQnEntityReference, &IID_IQnEntityReference, 5, QnEntityReference> {
  public:
    static const InterfaceEntry* Interfaces() {
        static const InterfaceEntry t[] = {
            PLAT_INTERFACE(QnEntityReference, IQnEntityReference),
            DOMCOM_L1(PLAT_INTERFACE(QnEntityReference, IEntityReference),
                      PLAT_INTERFACE_IID(QnEntityReference, IID_INode, IEntityReference))
                PLAT_INTERFACE_IID(QnEntityReference, IID_IQnNode, IQnEntityReference),
            PLAT_INTERFACE_IID(QnEntityReference, IID_IDispatch, IQnEntityReference),
            PLAT_INTERFACE(QnEntityReference, IQnNodeList),
            DOMCOM_L1(PLAT_INTERFACE(QnEntityReference, INodeList))
                DOMCOM2_NODE_TAIL(QnEntityReference)};
        return t;
    }
    static const IID* const* ErrorInfoInterfaces() {
        static const IID* const l[] = {
            &IID_IQnEntityReference, &IID_IQnNode, &IID_IQnNodeList,
            DOMCOM_L1(&IID_IEntityReference, &IID_INode, &IID_INodeList) nullptr};
        return l;
    }
};

// Wrapper of kind 11. Like the entity reference it adds nothing to the node members, and it
// answers IQnNodeList for its own children.
class QnDocumentFragment
    : public NodeCore<IQnDocumentFragment, &IID_IQnDocumentFragment, 11, QnDocumentFragment> {
  public:
    static const InterfaceEntry* Interfaces() {
        static const InterfaceEntry t[] = {
            PLAT_INTERFACE(QnDocumentFragment, IQnDocumentFragment),
            DOMCOM_L1(PLAT_INTERFACE(QnDocumentFragment, IDocumentFragment),
                      PLAT_INTERFACE_IID(QnDocumentFragment, IID_INode, IDocumentFragment))
                PLAT_INTERFACE_IID(QnDocumentFragment, IID_IQnNode, IQnDocumentFragment),
            PLAT_INTERFACE_IID(QnDocumentFragment, IID_IDispatch, IQnDocumentFragment),
            PLAT_INTERFACE(QnDocumentFragment, IQnNodeList),
            DOMCOM_L1(PLAT_INTERFACE(QnDocumentFragment, INodeList))
                DOMCOM2_NODE_TAIL(QnDocumentFragment)};
        return t;
    }
    static const IID* const* ErrorInfoInterfaces() {
        static const IID* const l[] = {
            &IID_IQnDocumentFragment, &IID_IQnNode, &IID_IQnNodeList,
            DOMCOM_L1(&IID_IDocumentFragment, &IID_INode, &IID_INodeList) nullptr};
        return l;
    }
};

// Wraps a list object of the library, such as the result of getElementsByTagName. It derives from
// WrapperBase and not from NodeCore, so it has no node members and supplies its own dispatch and
// error support.
class QnNodeList : public WrapperBase,
                   public SupportErrorInfoTable<QnNodeList>,
                   public DispatchImpl<IQnNodeList, &kTypeLib_VantrelXML, &IID_IQnNodeList,
                                       &MembersResolveArgument>
                   DOMCOM_L1_BASE(Level1List<QnNodeList>)
                       DOMCOM_L1_BASE(ObjectSafetyImpl<QnNodeList, true>) {
  public:
    QnNodeList() : WrapperBase(kKindNodeList) {}
    static const InterfaceEntry* Interfaces() {
        // IDispatch goes through IQnNodeList, which fixes the interface that scripts see in
        // version 1, where the object has a second list interface.
        static const InterfaceEntry t[] = {
            PLAT_INTERFACE(QnNodeList, IQnNodeList),
            DOMCOM_L1(PLAT_INTERFACE(QnNodeList, INodeList))
                PLAT_INTERFACE_IID(QnNodeList, IID_IDispatch, IQnNodeList),
            DOMCOM2_NODE_TAIL(QnNodeList)};
        return t;
    }
    static const IID* const* ErrorInfoInterfaces() {
        static const IID* const l[] = {&IID_IQnNodeList, DOMCOM_L1(&IID_INodeList) nullptr};
        return l;
    }
    HRESULT item(LONG index, IQnNode** listItem) override;
    HRESULT get_length(LONG* length) override;
    // Gives an enumerator over the items as they stand at the call; see EnumerateItems. Changes
    // made to the list afterwards do not add to it or take from it.
    HRESULT get__NewEnum(IUnknown** ppUnk) override;
    void FinalRelease();

    // Public because MakeListWrapper fills it in after construction. It is empty until then and
    // again after FinalRelease, so the members may be called only in between.
    RAVAZ::NodeListHandle list_;
};

// The empty child list of a document type object, a part of that object:
// AddRef and Release are its owner's, so the list lives exactly as long as
// the document type and a client that holds only the list keeps the document
// type alive. Its queries are its own: the list's interfaces, but no
// free-threaded marshaler and none of its owner's. It counts as one more
// object of the module while it exists.
class ChildListPart final : public QnNodeList {
  public:
    // The rows are written out because DOMCOM2_NODE_TAIL would bring in the marshaler in version
    // 1. When that macro changes, check whether this table needs the same change.
    static const InterfaceEntry* Interfaces() {
        static const InterfaceEntry t[] = {
            PLAT_INTERFACE(ChildListPart, IQnNodeList),
            DOMCOM_L1(PLAT_INTERFACE(ChildListPart, INodeList))
                PLAT_INTERFACE_IID(ChildListPart, IID_IDispatch, IQnNodeList),
            PLAT_INTERFACE(ChildListPart, ISupportErrorInfo),
            DOMCOM_L1(PLAT_INTERFACE(ChildListPart, IObjectSafety))
                PLAT_INTERFACE(ChildListPart, IQnInternalObject),
            PLAT_INTERFACE_END};
        return t;
    }
    // The owner must outlive the list and is not counted by it. The part adds itself to the
    // module's count as its last step.
    ChildListPart(plat::ComModule& module, IUnknown* owner);
    ~ChildListPart();

    // Answers from the list's own table, so a query here does not lead back to the document type.
    // A client sees two separate objects, although they share one count.
    HRESULT QueryInterface(REFIID riid, void** ppv) override {
        return InternalQueryInterface(Interfaces(), riid, ppv);
    }
    ULONG AddRef() override { return owner_->AddRef(); }
    // The last Release ends the owner, which deletes this list during the call. Nothing may touch
    // a member after it returns.
    ULONG Release() override { return owner_->Release(); }

  private:
    // An uncounted pointer: a reference held here would keep the owner's count above zero and
    // neither object would be freed.
    IUnknown* owner_;
};

// Wraps a named node map of the library, for example a document type's entities. The members share
// nodeResult, which supplies the lock, the error frame and the wrapping of the node found.
class QnNamedNodeMap : public WrapperBase,
                       public SupportErrorInfoTable<QnNamedNodeMap>,
                       public DispatchImpl<IQnNamedNodeMap, &kTypeLib_VantrelXML,
                                           &IID_IQnNamedNodeMap, &MembersResolveArgument>
                       DOMCOM_L1_BASE(Level1Map<QnNamedNodeMap>)
                           DOMCOM_L1_BASE(ObjectSafetyImpl<QnNamedNodeMap, true>) {
  public:
    QnNamedNodeMap() : WrapperBase(kKindNamedNodeMap) {}
    static const InterfaceEntry* Interfaces() {
        static const InterfaceEntry t[] = {
            PLAT_INTERFACE(QnNamedNodeMap, IQnNamedNodeMap),
            DOMCOM_L1(PLAT_INTERFACE(QnNamedNodeMap, INamedNodeMap))
                PLAT_INTERFACE_IID(QnNamedNodeMap, IID_IDispatch, IQnNamedNodeMap),
            DOMCOM2_NODE_TAIL(QnNamedNodeMap)};
        return t;
    }
    static const IID* const* ErrorInfoInterfaces() {
        static const IID* const l[] = {&IID_IQnNamedNodeMap, DOMCOM_L1(&IID_INamedNodeMap) nullptr};
        return l;
    }
    // As in the node list, an index outside the map gives S_OK and a null item, not an error.
    HRESULT item(LONG index, IQnNode** listItem) override;
    HRESULT get_length(LONG* length) override;
    HRESULT getNamedItem(BSTR name, IQnNode** namedItem) override;
    HRESULT setNamedItem(IQnNode* newItem, IQnNode** namedItem) override;
    // Hands back the node that was removed, so the caller can still use it after it has left the
    // map.
    HRESULT removeNamedItem(BSTR name, IQnNode** namedItem) override;
    HRESULT getNamedItemNS(BSTR namespaceURI, BSTR localName, IQnNode** namedItem) override;
    HRESULT setNamedItemNS(IQnNode* newItem, IQnNode** namedItem) override;
    HRESULT removeNamedItemNS(BSTR namespaceURI, BSTR localName, IQnNode** namedItem) override;
    HRESULT get__NewEnum(IUnknown** ppUnk) override;
    // Must cut the library map's link to this wrapper before the object goes away, and releases
    // the document after leaving the lock.
    void FinalRelease();
    // setNamedItem(NS) with an item of either family.
    HRESULT SetItem(IUnknown* newItem, IQnNode** namedItem, bool byNamespace);

    // Filled in by MakeMapWrapper and emptied in FinalRelease, under the same rules as list_ in
    // QnNodeList.
    RAVAZ::NamedNodeMapHandle map_;

  private:
    // (A template: a std::function of get could take memory before the member's frame.)
    template <class Get>
    HRESULT nodeResult(IQnNode** out, Get&& get);
};

// An enumerator over the items got one by one; the count and the items are
// read under the object's lock, so they come from one state of the tree.
HRESULT EnumerateItems(WrapperBase* self, const std::function<LONG()>& count,
                       const std::function<HRESULT(LONG, IQnNode**)>& item, IUnknown** out);

// New wrappers (no reference yet) of a node kind, a list, a map.
WrapperBase* MakeNodeWrapper(LONG kind);
// Throws when no wrapper can be made and does not return null, so callers need no null test but do
// need a frame for the exception.
WrapperBase* MakeListWrapper(const RAVAZ::NodeListHandle& list);
WrapperBase* MakeMapWrapper(const RAVAZ::NamedNodeMapHandle& map);

}  // namespace domcom2
