// The version-1 server as its clients use it: documents walked and edited
// through either interface family, what each object answers, the adapters'
// conversions, errors and their sources, and the module's entry points.
#include <functional>
#include <string>
#include <vector>

#include "testsupport/domcom_fixture.h"

namespace {

using namespace plat;
using namespace domcom1;
using namespace domcom2_test;
using Domcom1Test = Domcom2Test;

constexpr HRESULT kHierarchyRequest = static_cast<HRESULT>(0x80040203u);
constexpr HRESULT kNotFound = static_cast<HRESULT>(0x80040208u);
constexpr HRESULT kInvalidCharacter = static_cast<HRESULT>(0x80040205u);
constexpr HRESULT kOtherFailure = static_cast<HRESULT>(0x80041200u);
constexpr HRESULT kRefused = static_cast<HRESULT>(0x80041330u);
// The server's private interface, answered by node, list, map and
// implementation objects only.
constexpr IID kInternalObject = {
    0xD855636A, 0x00CF, 0x47C8, {0xB2, 0x77, 0xBD, 0x95, 0x28, 0x05, 0xA2, 0x94}};

// The object's identity (its IUnknown); the reference is dropped at once,
// the caller holds the object.
IUnknown* Identity(IUnknown* p) {
    IUnknown* u = nullptr;
    if (p == nullptr || FAILED(p->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&u))))
        return nullptr;
    u->Release();
    return u;
}

bool Answers(IUnknown* p, const IID& iid) {
    IUnknown* q = nullptr;
    if (FAILED(p->QueryInterface(iid, reinterpret_cast<void**>(&q)))) return false;
    const bool same = Identity(q) == Identity(p);
    q->Release();
    return same;
}

template <class I>
ComPtr<I> As(IUnknown* p, const IID& iid) {
    ComPtr<I> q;
    EXPECT_EQ(p->QueryInterface(iid, q.PutVoid()), S_OK);
    return q;
}

std::string Utf8(const std::u16string& s) {
    return Utf16ToUtf8(s);
}

// One node of either family as a line of text.
template <class N>
std::string Describe(N* node) {
    EnumNodeType type{};
    EXPECT_EQ(node->get_nodeType(&type), S_OK);
    Bstr name;
    EXPECT_EQ(node->get_nodeName(name.out()), S_OK);
    VARIANT value;
    EXPECT_EQ(node->get_nodeValue(&value), S_OK);
    std::string text = std::to_string(type) + " " + Utf8(name.str());
    if (value.vt == VT_BSTR && value.bstrVal != nullptr)
        text += " = " + Utf8(std::u16string(value.bstrVal, SysStringLen(value.bstrVal)));
    VariantClear(&value);
    VARIANT_BOOL kids = 0;
    EXPECT_EQ(node->hasChildNodes(&kids), S_OK);
    return text + (kids ? " +\n" : "\n");
}

void WalkBoth(IQnNode* q, INode* l, std::string* tq, std::string* tl, int depth);

// The items of a list or map reached through both families: the same
// object, the same count, each item walked.
template <class QL, class LL>
void WalkItems(QL* q, LL* l, std::string* tq, std::string* tl, int depth) {
    ASSERT_EQ(!q, !l);
    if (!q) return;
    EXPECT_EQ(Identity(q), Identity(l));
    LONG nq = -1, nl = -2;
    EXPECT_EQ(q->get_length(&nq), S_OK);
    EXPECT_EQ(l->get_length(&nl), S_OK);
    ASSERT_EQ(nq, nl);
    for (LONG i = 0; i <= nq; ++i) {
        ComPtr<IQnNode> iq;
        ComPtr<INode> il;
        EXPECT_EQ(q->item(i, iq.Put()), S_OK);
        EXPECT_EQ(l->item(i, il.Put()), S_OK);
        if (i == nq) {
            EXPECT_FALSE(iq || il);  // past the end: nothing
        } else {
            WalkBoth(iq.Get(), il.Get(), tq, tl, depth);
        }
    }
}

// Walks one tree through both families at once: the same text, and the same
// object at every step.
void WalkBoth(IQnNode* q, INode* l, std::string* tq, std::string* tl, int depth) {
    ASSERT_TRUE(q && l);
    EXPECT_EQ(Identity(q), Identity(l));
    const std::string indent(static_cast<size_t>(depth) * 2, ' ');
    *tq += indent + Describe(q);
    *tl += indent + Describe(l);
    ComPtr<IQnNamedNodeMap> qa;
    ComPtr<INamedNodeMap> la;
    EXPECT_EQ(q->get_attributes(qa.Put()), S_OK);
    EXPECT_EQ(l->get_attributes(la.Put()), S_OK);
    WalkItems(qa.Get(), la.Get(), tq, tl, depth + 2);
    ComPtr<IQnNodeList> qk;
    ComPtr<INodeList> lk;
    ASSERT_EQ(q->get_childNodes(qk.Put()), S_OK);
    ASSERT_EQ(l->get_childNodes(lk.Put()), S_OK);
    ASSERT_TRUE(qk);
    WalkItems(qk.Get(), lk.Get(), tq, tl, depth + 1);
}

class Domcom1Families : public Domcom1Test {
  protected:
    ComPtr<IDOMManager> level1() { return As<IDOMManager>(manager_.Get(), IID_IDOMManager); }
};

// The same documents through both families: the same walk, node for node
// the same objects; a document made and loaded through IDOMManager.
TEST_F(Domcom1Families, WalksAgree) {
    const std::string data = DOMCOM2_TEST_DATA;
    struct Case {
        const char* name;
        std::string path;  // a file, or the text below
        const char16_t* text;
        const char* expect;  // a line the walk has
    };
    const Case cases[] = {
        {"utf8", data + "/utf8.xml", nullptr, "      3 #text = \xE6\x9D\xB1\xE4\xBA\xAC\n"},
        {"mixed", data + "/mixed.xml", nullptr, "  4 #cdata-section = <not markup> & ]]\n"},
        {"sjis", data + "/sjis.xml", nullptr, "  1 doc =  +\n"},
        {"doctype", "",
         u"<!DOCTYPE r [<!ENTITY e 'ent'><!NOTATION n SYSTEM 'x'>"
         u"<!ATTLIST r d CDATA 'dv'>]><r a='1'>&e;<?p d?><!--c--></r>",
         "  10 r = \n"},
    };
    ComPtr<IDOMManager> l1 = level1();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ComPtr<IDocument> doc;
        ASSERT_EQ(l1->createDocument(doc.Put()), S_OK);
        VARIANT_BOOL ok = 0;
        if (c.text == nullptr) {
            VARIANT id = text(c.path.c_str());
            EXPECT_EQ(l1->LoadFile(doc.Get(), id, &ok), S_OK);
            VariantClear(&id);
        } else {
            Bstr s(c.text);
            EXPECT_EQ(l1->LoadString(doc.Get(), s.b, &ok), S_OK);
        }
        ASSERT_EQ(ok, -1);
        ComPtr<IQnNode> q = As<IQnNode>(doc.Get(), IID_IQnNode);
        std::string tq, tl;
        WalkBoth(q.Get(), doc.Get(), &tq, &tl, 0);
        EXPECT_EQ(tq, tl);
        EXPECT_NE(tq.find(c.expect), std::string::npos) << tq;
    }
}

// The IDOMManager face runs each member's own frame before it looks at the document: a null
// out argument is E_POINTER, and a set one is emptied before an object that is no document
// (here the manager itself) fails with the answer of its query.
TEST_F(Domcom1Families, ManagerMembersCheckTheirOutArgumentsFirst) {
    ComPtr<IDOMManager> l1 = level1();
    INode* notADocument = reinterpret_cast<INode*>(l1.Get());
    EXPECT_EQ(l1->SetLoadOption(notADocument, ENUM_LOAD_VALIDATION, 1, nullptr), E_POINTER);
    VARIANT_BOOL ok = -1;
    EXPECT_EQ(l1->SetLoadOption(notADocument, ENUM_LOAD_VALIDATION, 1, &ok), E_NOINTERFACE);
    EXPECT_EQ(ok, 0);
    EXPECT_EQ(l1->get_XmlVersion(notADocument, nullptr), E_POINTER);
    BSTR version = SysAllocString(u"x");
    BSTR given = version;
    EXPECT_EQ(l1->get_XmlVersion(notADocument, &version), E_NOINTERFACE);
    EXPECT_EQ(version, nullptr);
    SysFreeString(given);
}

// What each kind of object answers (always as one object), and what not.
TEST_F(Domcom1Families, QueryInterfaceTable) {
    ComPtr<IQnDocument> doc =
        loadString(u"<!DOCTYPE r [<!ENTITY e 'x'>]><r a='1'>t<![CDATA[c]]><!--m--><?p d?>&e;</r>");
    ComPtr<IQnElement> r = root(doc.Get());
    auto child = [&](LONG i) {
        ComPtr<IQnNodeList> kids;
        EXPECT_EQ(r->get_childNodes(kids.Put()), S_OK);
        ComPtr<IQnNode> n;
        EXPECT_EQ(kids->item(i, n.Put()), S_OK);
        return n;
    };
    ComPtr<IQnDocumentType> type;
    ASSERT_EQ(doc->get_doctype(type.Put()), S_OK);
    ComPtr<IQnNamedNodeMap> attrs;
    ASSERT_EQ(r->get_attributes(attrs.Put()), S_OK);
    ComPtr<IQnNode> attr;
    ASSERT_EQ(attrs->item(0, attr.Put()), S_OK);
    Bstr star(u"*");
    ComPtr<IQnNodeList> list;
    ASSERT_EQ(doc->getElementsByTagName(star.b, list.Put()), S_OK);
    ComPtr<IQnDOMImplementation> impl;
    ASSERT_EQ(doc->get_implementation(impl.Put()), S_OK);
    ComPtr<IQnDOMException> error;
    ASSERT_EQ(manager_->get_QnDOMException(doc.Get(), error.Put()), S_OK);
    const ComPtr<IQnNode> text = child(0), cdata = child(1), comment = child(2),
                          instruction = child(3);

    struct Row {
        const char* name;
        IUnknown* object;
        std::vector<const IID*> yes;
        std::vector<const IID*> no;
    };
    const Row rows[] = {
        {"element",
         r.Get(),
         {&IID_IQnElement, &IID_IElement, &IID_IQnNode, &IID_INode, &IID_IQnNodeList,
          &IID_INodeList, &IID_IDispatch, &IID_IObjectSafety, &kInternalObject},
         {&IID_IText, &IID_IQnText, &IID_IDocument}},
        {"text",
         text.Get(),
         {&IID_IQnText, &IID_IText, &IID_IQnCharacterData, &IID_ICharacterData, &IID_INode},
         {&IID_IQnNodeList, &IID_INodeList, &IID_ICDATASection, &IID_IComment}},
        {"cdata",
         cdata.Get(),
         {&IID_IQnCDATASection, &IID_ICDATASection, &IID_IQnText, &IID_IText, &IID_ICharacterData,
          &IID_INode},
         {&IID_IQnNodeList}},
        {"comment",
         comment.Get(),
         {&IID_IQnComment, &IID_IComment, &IID_ICharacterData, &IID_INode},
         {&IID_IText, &IID_INodeList}},
        {"instruction",
         instruction.Get(),
         {&IID_IQnProcessingInstruction, &IID_IProcessingInstruction, &IID_INode},
         {&IID_ICharacterData, &IID_INodeList}},
        {"doctype",
         type.Get(),
         {&IID_IQnDocumentType, &IID_IDocumentType, &IID_IQnNode, &IID_INode},
         {&IID_IQnNodeList, &IID_INodeList}},
        {"attribute",
         attr.Get(),
         {&IID_IQnAttr, &IID_IAttr, &IID_INode, &IID_IQnNodeList, &IID_INodeList},
         {&IID_IElement}},
        {"document",
         doc.Get(),
         {&IID_IQnDocument, &IID_IDocument, &IID_INode, &IID_INodeList,
          &IID_IConnectionPointContainer, &IID_IProvideClassInfo2},
         {&IID_IElement}},
        {"list",
         list.Get(),
         {&IID_IQnNodeList, &IID_INodeList, &IID_IObjectSafety},
         {&IID_INode, &IID_IQnNode}},
        {"map",
         attrs.Get(),
         {&IID_IQnNamedNodeMap, &IID_INamedNodeMap, &IID_IObjectSafety},
         {&IID_INodeList}},
        {"implementation",
         impl.Get(),
         {&IID_IQnDOMImplementation, &IID_IDOMImplementation},
         {&IID_INode}},
        {"manager",
         manager_.Get(),
         {&IID_IQnDOMManager, &IID_IDOMManager, &IID_IObjectSafety},
         {&IID_IXmlFileSystem, &IID_IXmlStream, &IID_INode, &kInternalObject}},
        {"exception",
         error.Get(),
         {&IID_IQnDOMException, &IID_IDispatch, &IID_IObjectSafety, &IID_ISupportErrorInfo},
         {&kInternalObject, &IID_INode}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_NE(row.object, nullptr);
        for (const IID* iid : row.yes) EXPECT_TRUE(Answers(row.object, *iid)) << GuidToString(*iid);
        for (const IID* iid : row.no) {
            void* p = reinterpret_cast<void*>(1);
            EXPECT_EQ(row.object->QueryInterface(*iid, &p), E_NOINTERFACE) << GuidToString(*iid);
            EXPECT_EQ(p, nullptr);
        }
    }
    // Every object hands IMarshal to the free-threaded marshaler.
    for (const Row& row : rows) {
        ComPtr<IUnknown> marshal;
        EXPECT_EQ(row.object->QueryInterface(IID_IMarshal, marshal.PutVoid()), S_OK) << row.name;
    }
    // Error information is promised for the object's interfaces of both
    // families (and their bases), for no other.
    struct ErrorRow {
        IUnknown* object;
        const IID* iid;
        HRESULT answer;
    };
    const ErrorRow errorRows[] = {
        {text.Get(), &IID_IQnNode, S_OK},
        {text.Get(), &IID_IText, S_OK},
        {text.Get(), &IID_ICharacterData, S_OK},
        {text.Get(), &IID_IQnNodeList, S_FALSE},
        {text.Get(), &IID_IElement, S_FALSE},
        {cdata.Get(), &IID_IText, S_OK},
        {r.Get(), &IID_INodeList, S_OK},
        {r.Get(), &IID_IElement, S_OK},
        {doc.Get(), &IID_IDocument, S_OK},
        {type.Get(), &IID_IQnNodeList, S_FALSE},
        {list.Get(), &IID_INodeList, S_OK},
        {attrs.Get(), &IID_INamedNodeMap, S_OK},
        {impl.Get(), &IID_IDOMImplementation, S_OK},
        {manager_.Get(), &IID_IDOMManager, S_OK},
        {error.Get(), &IID_IQnDOMException, S_OK},
        {error.Get(), &IID_IQnNode, S_FALSE},
    };
    for (const ErrorRow& row : errorRows) {
        ComPtr<ISupportErrorInfo> info = As<ISupportErrorInfo>(row.object, IID_ISupportErrorInfo);
        EXPECT_EQ(info->InterfaceSupportsErrorInfo(*row.iid), row.answer) << GuidToString(*row.iid);
    }
    // The safety option of a node is its own; only option 1 is named.
    ComPtr<IObjectSafety> safety = As<IObjectSafety>(text.Get(), IID_IObjectSafety);
    DWORD supported = 0, enabled = 9;
    EXPECT_EQ(safety->SetInterfaceSafetyOptions(IID_IText, 1, 1), S_OK);
    EXPECT_EQ(safety->GetInterfaceSafetyOptions(IID_IQnNode, &supported, &enabled), S_OK);
    EXPECT_EQ(supported, 1u);
    EXPECT_EQ(enabled, 1u);
    EXPECT_EQ(safety->SetInterfaceSafetyOptions(IID_IText, 3, 0), E_FAIL);
    EXPECT_EQ(safety->SetInterfaceSafetyOptions(IID_IQnNodeList, 1, 0), E_NOINTERFACE);
    // Every class refuses a mask that names another option, whatever the
    // enabled word holds, and keeps its options.
    const std::pair<IUnknown*, const IID*> safe[] = {{manager_.Get(), &IID_IQnDOMManager},
                                                     {doc.Get(), &IID_IQnDocument},
                                                     {impl.Get(), &IID_IQnDOMImplementation},
                                                     {error.Get(), &IID_IQnDOMException},
                                                     {text.Get(), &IID_IQnNode}};
    for (const auto& [object, iid] : safe) {
        ComPtr<IObjectSafety> s = As<IObjectSafety>(object, IID_IObjectSafety);
        EXPECT_EQ(s->SetInterfaceSafetyOptions(*iid, 3, 1), E_FAIL) << GuidToString(*iid);
        EXPECT_EQ(s->GetInterfaceSafetyOptions(*iid, &supported, &enabled), S_OK);
        EXPECT_EQ(enabled, object == text.Get() ? 1u : 0u) << GuidToString(*iid);
    }
    // IDispatch is the IQn interface.
    ComPtr<IDispatch> d = As<IDispatch>(manager_.Get(), IID_IDispatch);
    EXPECT_EQ(static_cast<void*>(d.Get()), static_cast<void*>(manager_.Get()));
}

// Results come back in the family called, as the same objects; arguments of
// either family are taken; an object of no family is refused before any
// change, as is a missing result pointer.
TEST_F(Domcom1Families, AdaptersConvertResultsAndTakeEitherFamily) {
    ComPtr<IQnDocument> doc = loadString(u"<r><a/><b>x</b></r>");
    ComPtr<IQnElement> r = root(doc.Get());
    ComPtr<IElement> lr = As<IElement>(r.Get(), IID_IElement);
    ComPtr<IQnNode> qa;
    ASSERT_EQ(r->get_firstChild(qa.Put()), S_OK);
    ComPtr<INode> la = As<INode>(qa.Get(), IID_INode);

    ComPtr<IQnNode> qp;
    ComPtr<INode> lp;
    ASSERT_EQ(qa->get_parentNode(qp.Put()), S_OK);
    ASSERT_EQ(la->get_parentNode(lp.Put()), S_OK);
    EXPECT_NE(static_cast<void*>(qp.Get()), static_cast<void*>(lp.Get()));
    EXPECT_EQ(Identity(qp.Get()), Identity(lp.Get()));
    EXPECT_TRUE(Answers(lp.Get(), IID_IElement));

    auto count = [&] {
        LONG n = -1;
        ComPtr<IQnNodeList> kids;
        EXPECT_EQ(r->get_childNodes(kids.Put()), S_OK);
        EXPECT_EQ(kids->get_length(&n), S_OK);
        return n;
    };
    // A Level-1 node given to an IQn member and the other way round.
    ComPtr<IDocument> ld = As<IDocument>(doc.Get(), IID_IDocument);
    ComPtr<IElement> made;
    Bstr c(u"c");
    ASSERT_EQ(ld->createElement(c.b, made.Put()), S_OK);
    ComPtr<IQnNode> added;
    EXPECT_EQ(r->appendChild(reinterpret_cast<IQnNode*>(made.Get()), added.Put()), S_OK);
    EXPECT_EQ(Identity(added.Get()), Identity(made.Get()));
    EXPECT_EQ(count(), 3);
    ComPtr<INode> removed;
    EXPECT_EQ(lr->removeChild(reinterpret_cast<INode*>(qa.Get()), removed.Put()), S_OK);
    EXPECT_EQ(Identity(removed.Get()), Identity(qa.Get()));
    EXPECT_EQ(count(), 2);

    // No result pointer: nothing appended. No object of the server: refused.
    EXPECT_EQ(lr->appendChild(la.Get(), nullptr), E_POINTER);
    EXPECT_EQ(count(), 2);
    ComPtr<INode> none;
    EXPECT_EQ(lr->appendChild(reinterpret_cast<INode*>(manager_.Get()), none.Put()), E_NOINTERFACE);
    EXPECT_FALSE(none);
    EXPECT_EQ(count(), 2);

    // splitText in the family called; normalize through IElement.
    Bstr data(u"abcdef");
    ComPtr<IQnCDATASection> cdata;
    ASSERT_EQ(doc->createCDATASection(data.b, cdata.Put()), S_OK);
    ComPtr<ICDATASection> lcdata = As<ICDATASection>(cdata.Get(), IID_ICDATASection);
    ComPtr<IText> tail;
    ASSERT_EQ(lcdata->splitText(4, tail.Put()), S_OK);
    ComPtr<IQnText> tail2;
    ASSERT_EQ(cdata->splitText(2, tail2.Put()), S_OK);
    Bstr d1, d2, d3;
    EXPECT_EQ(cdata->get_data(d1.out()), S_OK);
    EXPECT_EQ(tail2->get_data(d2.out()), S_OK);
    EXPECT_EQ(tail->get_data(d3.out()), S_OK);
    EXPECT_EQ(d1.str() + u"|" + d2.str() + u"|" + d3.str(), u"ab|cd|ef");

    ComPtr<IQnText> t1, t2;
    Bstr x(u"x"), y(u"y");
    ASSERT_EQ(doc->createTextNode(x.b, t1.Put()), S_OK);
    ASSERT_EQ(doc->createTextNode(y.b, t2.Put()), S_OK);
    ComPtr<IQnElement> holder;
    ASSERT_EQ(doc->createElement(c.b, holder.Put()), S_OK);
    ComPtr<IQnNode> ignored;
    ASSERT_EQ(holder->appendChild(t1.Get(), ignored.Put()), S_OK);
    ASSERT_EQ(holder->appendChild(t2.Get(), ignored.Put()), S_OK);
    ComPtr<IElement> lholder = As<IElement>(holder.Get(), IID_IElement);
    EXPECT_EQ(lholder->normalize(), S_OK);
    ComPtr<INodeList> kids;
    ASSERT_EQ(lholder->get_childNodes(kids.Put()), S_OK);
    LONG n = 0;
    EXPECT_EQ(kids->get_length(&n), S_OK);
    EXPECT_EQ(n, 1);
}

// Attribute-node members refuse a node that is no attribute, in both
// families, and change nothing.
TEST_F(Domcom1Families, AttributeNodeMembersRefuseOtherNodes) {
    ComPtr<IQnDocument> doc = loadString(u"<r a='1'><c/></r>");
    ComPtr<IQnElement> r = root(doc.Get());
    ComPtr<IElement> lr = As<IElement>(r.Get(), IID_IElement);
    ComPtr<IQnNode> c;
    ASSERT_EQ(r->get_firstChild(c.Put()), S_OK);
    Bstr star(u"*");
    ComPtr<IQnNodeList> list;
    ASSERT_EQ(doc->getElementsByTagName(star.b, list.Put()), S_OK);
    for (IUnknown* wrong : {static_cast<IUnknown*>(c.Get()), static_cast<IUnknown*>(list.Get())}) {
        ComPtr<IQnAttr> q;
        ComPtr<IAttr> l;
        EXPECT_EQ(r->setAttributeNode(reinterpret_cast<IQnAttr*>(wrong), q.Put()),
                  kHierarchyRequest);
        EXPECT_EQ(r->setAttributeNodeNS(reinterpret_cast<IQnAttr*>(wrong), q.Put()),
                  kHierarchyRequest);
        EXPECT_EQ(lr->setAttributeNode(reinterpret_cast<IAttr*>(wrong), l.Put()),
                  kHierarchyRequest);
        EXPECT_EQ(lr->removeAttributeNode(reinterpret_cast<IAttr*>(wrong), l.Put()),
                  kHierarchyRequest);
        EXPECT_FALSE(q);
        EXPECT_FALSE(l);
    }
    Bstr text;
    ComPtr<IQnNodeList> kids;
    LONG n = 0;
    ASSERT_EQ(r->get_childNodes(kids.Put()), S_OK);
    EXPECT_EQ(kids->get_length(&n), S_OK);
    EXPECT_EQ(n, 1);
    ComPtr<IQnNamedNodeMap> attrs;
    ASSERT_EQ(r->get_attributes(attrs.Put()), S_OK);
    EXPECT_EQ(attrs->get_length(&n), S_OK);
    EXPECT_EQ(n, 1);
}

// A member that takes an interface and hands one back, called with a null
// argument; the result goes to out.
template <class P, class O, class A, class R>
std::function<HRESULT(IUnknown**)> NullArgument(P* object, HRESULT (O::*member)(A*, R**)) {
    return [=](IUnknown** out) { return (object->*member)(nullptr, reinterpret_cast<R**>(out)); };
}

// A null attribute or map item sets nothing: S_OK, a null result and the
// element unchanged, also on a document type's read-only entity map.
TEST_F(Domcom1Test, NullAttributeOrItemSetsNothing) {
    ComPtr<IQnDocument> doc = loadString(u"<!DOCTYPE r [<!ENTITY e 'x'>]><r a='1'/>");
    ComPtr<IQnElement> r = root(doc.Get());
    ComPtr<IElement> lr = As<IElement>(r.Get(), IID_IElement);
    ComPtr<IQnNamedNodeMap> attrs;
    ASSERT_EQ(r->get_attributes(attrs.Put()), S_OK);
    ComPtr<INamedNodeMap> lattrs = As<INamedNodeMap>(attrs.Get(), IID_INamedNodeMap);
    ComPtr<IQnDocumentType> type;
    ASSERT_EQ(doc->get_doctype(type.Put()), S_OK);
    ASSERT_TRUE(type);
    ComPtr<IQnNamedNodeMap> entities;
    ASSERT_EQ(type->get_entities(entities.Put()), S_OK);

    struct Case {
        const char* member;
        std::function<HRESULT(IUnknown**)> call;
    };
    const Case cases[] = {
        {"setAttributeNode", NullArgument(r.Get(), &IQnElement::setAttributeNode)},
        {"setAttributeNodeNS", NullArgument(r.Get(), &IQnElement::setAttributeNodeNS)},
        {"IElement.setAttributeNode", NullArgument(lr.Get(), &IElement::setAttributeNode)},
        {"attributes.setNamedItem", NullArgument(attrs.Get(), &IQnNamedNodeMap::setNamedItem)},
        {"attributes.setNamedItemNS", NullArgument(attrs.Get(), &IQnNamedNodeMap::setNamedItemNS)},
        {"INamedNodeMap.setNamedItem", NullArgument(lattrs.Get(), &INamedNodeMap::setNamedItem)},
        {"entities.setNamedItem", NullArgument(entities.Get(), &IQnNamedNodeMap::setNamedItem)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.member);
        IUnknown* out = reinterpret_cast<IUnknown*>(&out);  // must be cleared
        EXPECT_EQ(c.call(&out), S_OK);
        EXPECT_EQ(out, nullptr);
    }
    LONG n = 0;
    EXPECT_EQ(attrs->get_length(&n), S_OK);
    EXPECT_EQ(n, 1);
    EXPECT_EQ(entities->get_length(&n), S_OK);
    EXPECT_EQ(n, 1);
}

// removeAttributeNode finds the attribute by the argument's name: another
// element's attribute of that name removes this element's own, which comes
// back; a name this element lacks is not found.
TEST_F(Domcom1Test, RemoveAttributeNodeFindsTheAttributeByName) {
    ComPtr<IQnDocument> doc = loadString(u"<r a='mine'><c a='theirs' b='2'/></r>");
    ComPtr<IQnElement> r = root(doc.Get());
    ComPtr<IQnNode> first;
    ASSERT_EQ(r->get_firstChild(first.Put()), S_OK);
    ComPtr<IQnElement> c = As<IQnElement>(first.Get(), IID_IQnElement);
    Bstr a(u"a"), b(u"b");
    ComPtr<IQnAttr> mine, theirs, other, removed;
    ASSERT_EQ(r->getAttributeNode(a.b, mine.Put()), S_OK);
    ASSERT_EQ(c->getAttributeNode(a.b, theirs.Put()), S_OK);
    ASSERT_EQ(c->getAttributeNode(b.b, other.Put()), S_OK);
    EXPECT_EQ(r->removeAttributeNode(other.Get(), removed.Put()), kNotFound);
    ASSERT_EQ(r->removeAttributeNode(theirs.Get(), removed.Put()), S_OK);
    EXPECT_EQ(removed.Get(), mine.Get());
    ComPtr<IQnAttr> left;
    EXPECT_EQ(r->getAttributeNode(a.b, left.Put()), S_OK);
    EXPECT_FALSE(left);
    ASSERT_EQ(c->getAttributeNode(a.b, left.Put()), S_OK);
    EXPECT_EQ(left.Get(), theirs.Get());
}

// Errors: a document member names the document class, a node member none, a
// failure of no library error is 0x80041200; E_POINTER leaves the last
// error information in place.
TEST_F(Domcom1Test, ErrorsCarryTheFailingClass) {
    ComPtr<IQnDocument> doc = loadString(u"<r><c/></r>");
    ComPtr<IQnElement> r = root(doc.Get());
    Bstr bad(u"1bad");
    ComPtr<IQnElement> e;
    EXPECT_EQ(doc->createElement(bad.b, e.Put()), kInvalidCharacter);
    EXPECT_EQ(errorSource(), u"VantrelXML.QnDocument.1");

    ComPtr<IQnNode> gone;
    EXPECT_EQ(r->removeChild(doc.Get(), gone.Put()), kNotFound);
    EXPECT_EQ(errorSource(), u"");

    // A list is no node: the element's member fails in general.
    Bstr star(u"*");
    ComPtr<IQnNodeList> list;
    ASSERT_EQ(doc->getElementsByTagName(star.b, list.Put()), S_OK);
    EXPECT_EQ(r->appendChild(reinterpret_cast<IQnNode*>(list.Get()), gone.Put()), kOtherFailure);
    EXPECT_EQ(errorSource(), u"");

    EXPECT_EQ(doc->createElement(bad.b, e.Put()), kInvalidCharacter);
    EXPECT_EQ(r->get_tagName(nullptr), E_POINTER);
    EXPECT_EQ(errorSource(), u"VantrelXML.QnDocument.1");
    // The exception property: a new object on each read, through either
    // manager interface; its members refuse a null out pointer.
    ComPtr<IDOMManager> l1 = As<IDOMManager>(manager_.Get(), IID_IDOMManager);
    ComPtr<IDocument> ld = As<IDocument>(doc.Get(), IID_IDocument);
    ComPtr<IQnDOMException> e1, e2;
    ASSERT_EQ(l1->get_QnDOMException(ld.Get(), e1.Put()), S_OK);
    ASSERT_EQ(manager_->get_QnDOMException(doc.Get(), e2.Put()), S_OK);
    ASSERT_TRUE(e1 && e2);
    EXPECT_NE(Identity(e1.Get()), Identity(e2.Get()));
    EXPECT_EQ(e1->get_Number(nullptr), E_POINTER);
    EXPECT_EQ(e1->get_Description(nullptr), E_POINTER);
    EXPECT_EQ(e1->get_Line(nullptr), E_POINTER);
    EXPECT_EQ(e1->get_Column(nullptr), E_POINTER);
    EXPECT_EQ(e1->get_URI(nullptr), E_POINTER);
    EXPECT_EQ(l1->get_QnDOMException(ld.Get(), nullptr), E_POINTER);
}

// The merged dispatch of a class that is its own child list, through all of
// its dual interfaces; a class without one dispatches each of its own.
TEST_F(Domcom1Families, MergedDispatch) {
    ComPtr<IQnDocument> doc = loadString(u"<r><c/>t</r>");
    ComPtr<IQnElement> r = root(doc.Get());
    ComPtr<IElement> lr = As<IElement>(r.Get(), IID_IElement);
    ComPtr<INodeList> ll = As<INodeList>(r.Get(), IID_INodeList);
    for (IDispatch* d : {static_cast<IDispatch*>(r.Get()), static_cast<IDispatch*>(lr.Get()),
                         static_cast<IDispatch*>(ll.Get())}) {
        std::u16string length = u"length", tag = u"tagName";
        LPOLESTR names[1] = {length.data()};
        DISPID id = 0;
        EXPECT_EQ(d->GetIDsOfNames(IID_NULL, names, 1, 0, &id), S_OK);
        EXPECT_EQ(id, 0x10041);
        names[0] = tag.data();
        EXPECT_EQ(d->GetIDsOfNames(IID_NULL, names, 1, 0, &id), S_OK);
        EXPECT_EQ(id, 0x20041);
        DISPPARAMS none{};
        VARIANT result;
        VariantInit(&result);
        EXPECT_EQ(
            d->Invoke(0x30041, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, &result, nullptr, nullptr),
            DISP_E_MEMBERNOTFOUND);
        EXPECT_EQ(
            d->Invoke(65, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, &result, nullptr, nullptr),
            S_OK);
        EXPECT_EQ(result.vt, VT_BSTR);
        EXPECT_EQ(std::u16string(result.bstrVal), u"r");
        VariantClear(&result);
        EXPECT_EQ(
            d->Invoke(0x10041, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, &result, nullptr, nullptr),
            S_OK);
        EXPECT_EQ(result.vt, VT_I4);
        EXPECT_EQ(result.lVal, 2);
        // No names: no DISPID written.
        DISPID untouched = 7;
        d->GetIDsOfNames(IID_NULL, names, 0, 0, &untouched);
        EXPECT_EQ(untouched, 7);
    }
    // Each of the four faces gives its own type information.
    ComPtr<IQnNodeList> ql = As<IQnNodeList>(r.Get(), IID_IQnNodeList);
    const std::pair<IDispatch*, const IID*> faces[] = {{r.Get(), &IID_IQnElement},
                                                       {lr.Get(), &IID_IElement},
                                                       {ql.Get(), &IID_IQnNodeList},
                                                       {ll.Get(), &IID_INodeList}};
    for (const auto& [face, iid] : faces)
        EXPECT_TRUE(IsEqualGUID(TypeInfoGuid(face), *iid)) << GuidToString(*iid);
    // A text node's Level-1 interface resolves against its own description.
    ComPtr<IQnNode> t;
    ASSERT_EQ(r->get_lastChild(t.Put()), S_OK);
    ComPtr<IText> lt = As<IText>(t.Get(), IID_IText);
    std::u16string split = u"splitText", prefix = u"prefix";
    LPOLESTR names[1] = {split.data()};
    DISPID id = 0;
    EXPECT_EQ(lt->GetIDsOfNames(IID_NULL, names, 1, 0, &id), S_OK);
    EXPECT_EQ(id, 97);
    names[0] = prefix.data();
    EXPECT_EQ(lt->GetIDsOfNames(IID_NULL, names, 1, 0, &id), DISP_E_UNKNOWNNAME);
    EXPECT_EQ(static_cast<IQnText*>(nullptr), nullptr);
}

// Strings are never null BSTRs; the internal subset of a new document type
// is not used.
TEST_F(Domcom1Test, EmptyStringsAndNewDocumentTypes) {
    ComPtr<IQnDocument> doc = loadString(u"<r/>");
    ComPtr<IQnElement> r = root(doc.Get());
    using Getter = HRESULT (IQnNode::*)(BSTR*);
    for (Getter g : {static_cast<Getter>(&IQnNode::get_prefix), &IQnNode::get_localName,
                     &IQnNode::get_namespaceURI}) {
        Bstr s;
        EXPECT_EQ((r.Get()->*g)(s.out()), S_OK);
        EXPECT_NE(s.b, nullptr);
        EXPECT_EQ(s.str(), u"");
    }
    ComPtr<IQnDOMImplementation> impl;
    ASSERT_EQ(doc->get_implementation(impl.Put()), S_OK);
    Bstr name(u"t"), pub(u"p"), sys(u"s"), subset1(u"<!ENTITY a 'b'>"), subset2(u"garbage");
    std::vector<std::u16string> seen;
    for (BSTR subset : {subset1.b, subset2.b, static_cast<BSTR>(nullptr)}) {
        ComPtr<IQnDocumentType> type;
        ASSERT_EQ(impl->createDocumentType(name.b, pub.b, sys.b, subset, type.Put()), S_OK);
        Bstr n, p, s, i;
        EXPECT_EQ(type->get_name(n.out()), S_OK);
        EXPECT_EQ(type->get_publicId(p.out()), S_OK);
        EXPECT_EQ(type->get_systemId(s.out()), S_OK);
        EXPECT_EQ(type->get_internalSubset(i.out()), S_OK);
        seen.push_back(n.str() + u"," + p.str() + u"," + s.str() + u"," + i.str());
        ComPtr<IQnNamedNodeMap> entities;
        ASSERT_EQ(type->get_entities(entities.Put()), S_OK);
        LONG count = -1;
        EXPECT_EQ(entities->get_length(&count), S_OK);
        EXPECT_EQ(count, 0);
    }
    EXPECT_EQ(seen, std::vector<std::u16string>(3, u"t,p,s,"));
}

// Enumerations hand out IQn items of a snapshot, through either list face.
TEST_F(Domcom1Families, EnumerationIsASnapshot) {
    ComPtr<IQnDocument> doc = loadString(u"<r><a/><b/><c/></r>");
    ComPtr<IQnElement> r = root(doc.Get());
    ComPtr<INodeList> ll = As<INodeList>(r.Get(), IID_INodeList);
    ComPtr<IUnknown> unknown;
    ASSERT_EQ(ll->get__NewEnum(unknown.Put()), S_OK);
    ComPtr<IEnumVARIANT> items = As<IEnumVARIANT>(unknown.Get(), IID_IEnumVARIANT);
    ComPtr<IQnNode> first;
    ASSERT_EQ(r->get_firstChild(first.Put()), S_OK);
    ComPtr<IQnNode> gone;
    ASSERT_EQ(r->removeChild(first.Get(), gone.Put()), S_OK);
    std::u16string names;
    VARIANT v;
    VariantInit(&v);
    while (items->Next(1, &v, nullptr) == S_OK) {
        ASSERT_EQ(v.vt, VT_DISPATCH);
        ComPtr<IQnNode> n = As<IQnNode>(v.pdispVal, IID_IQnNode);
        EXPECT_EQ(static_cast<void*>(v.pdispVal), static_cast<void*>(n.Get()));
        Bstr name;
        n->get_nodeName(name.out());
        names += name.str();
        VariantClear(&v);
    }
    EXPECT_EQ(names, u"abc");

    ComPtr<IQnNode> a = gone;
    ComPtr<IUnknown> empty;
    ASSERT_EQ(As<INodeList>(a.Get(), IID_INodeList)->get__NewEnum(empty.Put()), S_OK);
    ULONG fetched = 9;
    EXPECT_EQ(As<IEnumVARIANT>(empty.Get(), IID_IEnumVARIANT)->Next(1, &v, &fetched), S_FALSE);
    EXPECT_EQ(fetched, 0u);
}

// A search result keeps its nodes: one removed from the tree and released by
// the client is still its item.
TEST_F(Domcom1Test, SearchResultsHoldTheirNodes) {
    ComPtr<IQnDocument> doc = loadString(u"<r><i n='1'/><i n='2'/></r>");
    Bstr i(u"i");
    ComPtr<IQnNodeList> found;
    ASSERT_EQ(doc->getElementsByTagName(i.b, found.Put()), S_OK);
    {
        ComPtr<IQnElement> r = root(doc.Get());
        ComPtr<IQnNode> first, gone;
        ASSERT_EQ(r->get_firstChild(first.Put()), S_OK);
        ASSERT_EQ(r->removeChild(first.Get(), gone.Put()), S_OK);
    }
    LONG n = 0;
    EXPECT_EQ(found->get_length(&n), S_OK);
    ASSERT_GE(n, 1);
    ComPtr<IQnNode> item;
    ASSERT_EQ(found->item(0, item.Put()), S_OK);
    ASSERT_TRUE(item);
    Bstr name;
    EXPECT_EQ(item->get_nodeName(name.out()), S_OK);
    EXPECT_EQ(name.str(), u"i");
}

// A script's object whose value (its default property) is a path.
class PathObject : public DispatchOnly {
  public:
    static const InterfaceEntry* Interfaces() {
        static const InterfaceEntry table[] = {
            PLAT_INTERFACE(PathObject, IDispatch),
            PLAT_INTERFACE_END,
        };
        return table;
    }
    HRESULT Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS*, VARIANT* result, EXCEPINFO*,
                   UINT*) override {
        if (id != DISPID_VALUE || result == nullptr) return DISP_E_MEMBERNOTFOUND;
        *result = text(path.c_str());
        return S_OK;
    }
    std::string path;
};

// A system id held in an object is the text of the object's value: the file
// it names is loaded and saved (this version reads no streams).
TEST_F(Domcom1Test, ObjectSystemIdIsItsValue) {
    const std::string file = scratch().put("named.xml", "<named/>");
    HRESULT made = S_OK;
    ComPtr<ComObject<PathObject>> named(ComObject<PathObject>::Make(LayerModule(), &made));
    ASSERT_TRUE(named);
    named->path = file;
    VARIANT id;
    VariantInit(&id);
    id.vt = VT_DISPATCH;
    id.pdispVal = named.Get();
    ComPtr<IQnDocument> doc = newDocument();
    VARIANT_BOOL ok = 0;
    ASSERT_EQ(manager_->LoadFile(doc.Get(), id, &ok), S_OK);
    EXPECT_EQ(ok, -1);
    Bstr tag;
    ASSERT_TRUE(root(doc.Get()));
    root(doc.Get())->get_tagName(tag.out());
    EXPECT_EQ(tag.str(), u"named");

    named->path = file + ".saved";
    ASSERT_EQ(manager_->SaveFile(doc.Get(), id, &ok), S_OK);
    EXPECT_EQ(ok, -1);
    ComPtr<IQnDocument> again = newDocument();
    VARIANT path = text(named->path.c_str());
    ASSERT_EQ(manager_->LoadFile(again.Get(), path, &ok), S_OK);
    VariantClear(&path);
    EXPECT_EQ(ok, -1);
    EXPECT_TRUE(root(again.Get()));
}

// Arguments are converted before the document is touched: a system id that
// is no text, or a reference to nothing, fails and the document keeps its
// tree. With the untrusted-caller option, paths are refused.
TEST_F(Domcom1Test, LoadArgumentsAndSafety) {
    ComPtr<IQnDocument> doc = loadString(u"<kept/>");
    VARIANT ref;
    VariantInit(&ref);
    ref.vt = VT_BYREF | VT_VARIANT;
    ref.pvarVal = nullptr;
    VARIANT numbers;
    VariantInit(&numbers);
    numbers.vt = VT_ARRAY | VT_I4;
    numbers.parray = nullptr;
    VARIANT_BOOL ok = -1;
    for (const VARIANT& id : {ref, numbers}) {
        EXPECT_TRUE(FAILED(manager_->LoadFile(doc.Get(), id, &ok)));
        ComPtr<IQnElement> r = root(doc.Get());
        ASSERT_TRUE(r);
        Bstr tag;
        r->get_tagName(tag.out());
        EXPECT_EQ(tag.str(), u"kept");
    }
    EXPECT_EQ(manager_->LoadFile(doc.Get(), ref, &ok), E_INVALIDARG);
    ComPtr<IQnElement> r = root(doc.Get());
    ComPtr<IQnNode> out;
    EXPECT_EQ(r->insertBefore(r.Get(), ref, out.Put()), E_INVALIDARG);
    Bstr a(u"a");
    EXPECT_EQ(r->setAttribute(a.b, ref), E_INVALIDARG);

    ComPtr<IObjectSafety> safety = As<IObjectSafety>(manager_.Get(), IID_IObjectSafety);
    ASSERT_EQ(safety->SetInterfaceSafetyOptions(IID_IQnDOMManager, 1, 1), S_OK);
    VARIANT path = text("/nonexistent/file.xml");
    EXPECT_EQ(manager_->LoadFile(doc.Get(), path, &ok), kRefused);
    EXPECT_EQ(manager_->SaveFile(doc.Get(), path, &ok), kRefused);
    EXPECT_EQ(manager_->SaveFileEx(doc.Get(), path, nullptr, &ok), kRefused);
    VariantClear(&path);
    Bstr inline_text(u"<again/>");
    EXPECT_EQ(manager_->LoadString(doc.Get(), inline_text.b, &ok), S_OK);
    EXPECT_EQ(ok, -1);
    EXPECT_EQ(safety->SetInterfaceSafetyOptions(IID_IQnDOMManager, 3, 0), E_FAIL);
}

// Only the three creatable classes have class objects.
TEST_F(Domcom1Test, ClassObjects) {
    using GetClassFn = HRESULT (*)(REFCLSID, REFIID, void**);
    auto get = server().entry<GetClassFn>("DllGetClassObject");
    for (const CLSID* c : {&CLSID_QnDOMManager, &CLSID_QnDocument, &CLSID_QnDOMImplementation}) {
        ComPtr<IClassFactory> f;
        EXPECT_EQ(get(*c, IID_IClassFactory, f.PutVoid()), S_OK);
    }
    for (const CLSID* c : {&CLSID_QnElement, &CLSID_QnNodeList, &CLSID_QnDOMException}) {
        ComPtr<IClassFactory> f;
        EXPECT_EQ(get(*c, IID_IClassFactory, f.PutVoid()), CLASS_E_CLASSNOTAVAILABLE);
    }
    ComPtr<IUnknown> made;
    CLSID byName{};
    ASSERT_EQ(CLSIDFromProgID(u"VantrelXML.QnDocument.1", &byName), S_OK);
    EXPECT_TRUE(IsEqualGUID(byName, CLSID_QnDocument));
    ASSERT_EQ(
        CoCreateInstance(byName, nullptr, CLSCTX_INPROC_SERVER, IID_IDocument, made.PutVoid()),
        S_OK);
}

}  // namespace
