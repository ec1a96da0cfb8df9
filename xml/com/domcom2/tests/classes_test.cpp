// The classes one by one: registration and identities, the document's
// factories and declaration properties, elements and attributes, lists and
// maps, the DOM implementation, and the interface description beside widl's.
#include <cstdlib>
#include <filesystem>
#include <map>
#include <regex>

#include "platform/com/automation.h"
#include "testsupport/domcom_fixture.h"

namespace {

using namespace plat;
using namespace domcom2;
using namespace domcom2_test;

// The codes below exceed the range of a signed HRESULT literal, so they are cast here once. A DOM
// exception's code shows in them as its value plus 0x200.
HRESULT hr32(unsigned v) {
    return static_cast<HRESULT>(v);
}

class ClassesTest : public Domcom2Test {};

TEST_F(ClassesTest, RegistrationAndIdentities) {
    std::string value;
    // An empty value name reads the key's default value.
    EXPECT_TRUE(ReadClassesValue("VantrelXML.QnDOMManager\\CurVer", "", &value));
    EXPECT_EQ(value, "VantrelXML.QnDOMManager.2");
    EXPECT_TRUE(
        ReadClassesValue("CLSID\\{D36F2E9E-0BFB-4399-B26B-AC4348850E26}\\Version", "", &value));
    EXPECT_EQ(value, "2.3");
    EXPECT_TRUE(ReadClassesValue("CLSID\\{B466245E-D400-4606-92B2-586A16EF14A9}\\InprocServer32",
                                 "ThreadingModel", &value));
    EXPECT_EQ(value, "Both");

    // Only the three creatable classes are registered and served.
    ComPtr<IUnknown> none;
    // Two ways to the same refusal: COM finds no registration for the element class, and the
    // module's own entry point, asked directly, does not serve it either. Elements come from a
    // document's factory methods instead.
    EXPECT_EQ(CoCreateInstance(CLSID_QnElement, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown,
                               none.PutVoid()),
              REGDB_E_CLASSNOTREG);
    using GetClassObject = HRESULT (*)(const CLSID&, const IID&, void**);
    EXPECT_EQ(server().entry<GetClassObject>("DllGetClassObject")(
                  CLSID_QnElement, IID_IClassFactory, none.PutVoid()),
              CLASS_E_CLASSNOTAVAILABLE);
    CLSID clsid{};
    ASSERT_EQ(CLSIDFromProgID(u"VantrelXML.QnDocument", &clsid), S_OK);
    ComPtr<IQnDocument> doc;
    ASSERT_EQ(
        CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IQnDocument, doc.PutVoid()),
        S_OK);
    // Aggregation asks for IUnknown only.
    ComPtr<IClassFactory> factory;
    // Taken from the module's entry point rather than through CoCreateInstance, so that
    // CreateInstance can be given an outer object below.
    ASSERT_EQ(server().entry<GetClassObject>("DllGetClassObject")(clsid, IID_IClassFactory,
                                                                  factory.PutVoid()),
              S_OK);
    ComPtr<IUnknown> inner;
    // The outer object is valid here, so the refusal comes from the interface asked for: COM lets
    // an aggregating caller request IUnknown only.
    EXPECT_EQ(factory->CreateInstance(doc.Get(), IID_IQnDocument, inner.PutVoid()),
              CLASS_E_NOAGGREGATION);
    factory.Reset();

    // What QueryInterface answers.
    struct Probe {
        IUnknown* object;
        const IID* iid;
        HRESULT hr;
    };
    ComPtr<IQnDOMImplementation> impl;
    ASSERT_EQ(CoCreateInstance(CLSID_QnDOMImplementation, nullptr, CLSCTX_INPROC_SERVER,
                               IID_IQnDOMImplementation, impl.PutVoid()),
              S_OK);
    // The refusals matter as much as the answers. A document also answers as a node list, since it
    // merges the child list's interface with its own, but must not pass for an element.
    const Probe probes[] = {
        {manager_.Get(), &IID_IXmlFileSystem, E_NOINTERFACE},
        {manager_.Get(), &IID_IMarshal, S_OK},
        {manager_.Get(), &IID_IObjectSafety, S_OK},
        {doc.Get(), &IID_IQnDocumentEx, S_OK},
        {doc.Get(), &IID_IQnNodeList, S_OK},
        {doc.Get(), &IID_IConnectionPointContainer, S_OK},
        {doc.Get(), &IID_IProvideClassInfo2, S_OK},
        {doc.Get(), &IID_IMarshal, S_OK},
        {doc.Get(), &IID_IQnElement, E_NOINTERFACE},
        {impl.Get(), &IID_IObjectSafety, S_OK},
        {impl.Get(), &IID_IMarshal, S_OK},
        {impl.Get(), &IID_IQnNode, E_NOINTERFACE},
    };
    // The interface id is printed on failure because the loop would otherwise hide which row went
    // wrong.
    for (const Probe& p : probes) {
        ComPtr<IUnknown> answer;
        EXPECT_EQ(p.object->QueryInterface(*p.iid, answer.PutVoid()), p.hr) << GuidToString(*p.iid);
    }
    ComPtr<IProvideClassInfo2> info;
    ASSERT_EQ(doc->QueryInterface(IID_IProvideClassInfo2, info.PutVoid()), S_OK);
    GUID source{};
    // The default source interface is what a client connects its event handlers to, so it has to
    // be the document's event interface.
    EXPECT_EQ(info->GetGUID(GUIDKIND_DEFAULT_SOURCE_DISP_IID, &source), S_OK);
    EXPECT_TRUE(IsEqualGUID(source, DIID__IDocumentEvents));
}

TEST_F(ClassesTest, DocumentFactoriesSearchesAndDeclaration) {
    // The declaration gives the version that a refused new one leaves in place.
    ComPtr<IQnDocument> doc = loadString(u"<?xml version='1.0'?><r><a id='1'/><b><a/></b></r>");
    struct Bad {
        const char16_t* name;
        HRESULT hr;
    };
    // A null, an empty and a malformed name end in the same way: DOM code 5 plus 0x200 gives
    // 0x80040205.
    for (const Bad& b : {Bad{nullptr, hr32(0x80040205)}, Bad{u"", hr32(0x80040205)},
                         Bad{u"a b", hr32(0x80040205)}}) {
        // Bstr always needs some text to hold; for the null row the call below passes nullptr and
        // leaves this one unused.
        Bstr name(b.name ? b.name : u"");
        ComPtr<IQnElement> e;
        EXPECT_EQ(doc->createElement(b.name ? name.b : nullptr, e.Put()), b.hr);
        // A failed factory call must leave no object behind in the out parameter.
        EXPECT_FALSE(e);
    }
    Bstr xmlA(u"xml:a"), other(u"urn:other");
    ComPtr<IQnElement> e;
    // The prefix xml is bound to one fixed namespace, so another URI is refused, and so is none at
    // all. DOM code 14 plus 0x200 gives 0x8004020E.
    EXPECT_EQ(doc->createElementNS(other.b, xmlA.b, e.Put()), hr32(0x8004020E));
    EXPECT_EQ(doc->createElementNS(nullptr, xmlA.b, e.Put()), hr32(0x8004020E));

    // A BSTR is read up to its first NUL.
    BSTR withNul = SysAllocStringLen(u"ab\0cd", 5);
    ComPtr<IQnText> t;
    ASSERT_EQ(doc->createTextNode(withNul, t.Put()), S_OK);
    SysFreeString(withNul);
    LONG length = 0;
    EXPECT_EQ(t->get_length(&length), S_OK);
    EXPECT_EQ(length, 2);

    // A search is a snapshot in document order.
    Bstr all(u"*");
    ComPtr<IQnNodeList> list;
    ASSERT_EQ(doc->getElementsByTagName(all.b, list.Put()), S_OK);
    LONG n = 0;
    list->get_length(&n);
    // The elements in document order are r, a, b and the a inside b.
    EXPECT_EQ(n, 4);
    ComPtr<IQnNode> first;
    list->item(0, first.Put());
    Bstr name;
    first->get_nodeName(name.out());
    EXPECT_EQ(name.str(), u"r");
    ComPtr<IQnNodeList> enumerated;
    ComPtr<IUnknown> unknown;
    // The enumerator must exist before the removal below, or the test would not show that it keeps
    // its items.
    ASSERT_EQ(list->get__NewEnum(unknown.Put()), S_OK);
    ComPtr<IEnumVARIANT> items;
    ASSERT_EQ(unknown->QueryInterface(IID_IEnumVARIANT, items.PutVoid()), S_OK);
    // Removing a node afterwards leaves the enumerator as it was.
    ComPtr<IQnElement> r = root(doc.Get());
    ComPtr<IQnNode> a, removed;
    r->get_firstChild(a.Put());
    ASSERT_EQ(r->removeChild(a.Get(), removed.Put()), S_OK);
    ComPtr<IQnNode> parent;
    // The removed element lives on through the pointer a, but answers S_OK with a null parent.
    EXPECT_EQ(a->get_parentNode(parent.Put()), S_OK);
    EXPECT_FALSE(parent);
    VARIANT got[5];
    ULONG fetched = 0;
    // One more item is asked for than there is, so S_FALSE tells of the short count. All 4
    // elements still come, the removed one included.
    EXPECT_EQ(items->Next(5, got, &fetched), S_FALSE);
    EXPECT_EQ(fetched, 4u);
    // The caller owns each fetched VARIANT and the reference in it.
    for (ULONG i = 0; i < fetched; ++i) VariantClear(&got[i]);

    // The declaration through the document and through the manager.
    VARIANT_BOOL standalone = -1;
    EXPECT_EQ(static_cast<IQnDocumentEx*>(reinterpret_cast<IQnDocumentEx*>(doc.Get()))
                  ->get_standalone(&standalone),
              S_OK);
    ComPtr<IQnDocumentEx> ex;
    ASSERT_EQ(doc->QueryInterface(IID_IQnDocumentEx, ex.PutVoid()), S_OK);
    EXPECT_EQ(ex->get_standalone(&standalone), S_OK);
    // The loaded declaration names no standalone value, which reads as false.
    EXPECT_EQ(standalone, 0);
    // Passes 1 where VARIANT_TRUE is -1; the "yes" read back through the manager shows that 1 is
    // taken as true as well.
    EXPECT_EQ(ex->put_standalone(1), S_OK);
    Bstr decl;
    EXPECT_EQ(manager_->get_XmlStandaloneDecl(doc.Get(), decl.out()), S_OK);
    EXPECT_EQ(decl.str(), u"yes");
    Bstr badVersion(u"1 0");
    // The setter answers S_OK even for a version it refuses. The old value read back and the
    // exception kept for the document, fetched through the manager below, are the only signs of
    // the refusal.
    EXPECT_EQ(ex->put_version(badVersion.b), S_OK);
    Bstr version;
    EXPECT_EQ(ex->get_version(version.out()), S_OK);
    EXPECT_EQ(version.str(), u"1.0");
    ComPtr<IQnDOMException> error;
    ASSERT_EQ(manager_->get_QnDOMException(doc.Get(), error.Put()), S_OK);
    LONG number = 0;
    error->get_Number(&number);
    // By the mapping in ReportDomError this number stands for code 0x1439, since 0x1439 + 0x200 =
    // 0x1639.
    EXPECT_EQ(number, hr32(0x80041639));
    // Encoding types outside the published ones are ignored.
    EnumXmlEncodingType before{}, after{};
    manager_->get_XmlEncodingType(doc.Get(), &before);
    // S_OK alone would not show that the value was ignored, hence the readings before and after.
    EXPECT_EQ(manager_->put_XmlEncodingType(doc.Get(), static_cast<EnumXmlEncodingType>(29)), S_OK);
    manager_->get_XmlEncodingType(doc.Get(), &after);
    EXPECT_EQ(before, after);
    // Unknown option codes change nothing.
    VARIANT_BOOL ok = -1;
    EXPECT_EQ(manager_->SetLoadOption(doc.Get(), static_cast<EnumXmlLoadOption>(32768), 1, &ok),
              S_OK);
    EXPECT_EQ(ok, 0);
}

TEST_F(ClassesTest, ImportAndRenameKeepTheirObjects) {
    ComPtr<IQnDocument> target = loadString(u"<t/>");
    ComPtr<IQnDocument> source = loadString(u"<s><c k='v'/></s>");
    ComPtr<IQnElement> s = root(source.Get());
    ComPtr<IQnNode> copy;
    // The -1 is VARIANT_TRUE and asks for a deep copy; the child c of the copied element is looked
    // for below.
    ASSERT_EQ(target->importNode(s.Get(), -1, copy.Put()), S_OK);
    ComPtr<IQnDocument> owner;
    ASSERT_EQ(copy->get_ownerDocument(owner.Put()), S_OK);
    // Equal pointers, not just equal content: the copy's owner is found through the wrap rule,
    // which answers the target's living wrapper.
    EXPECT_EQ(owner.Get(), target.Get());
    VARIANT_BOOL has = 0;
    copy->hasChildNodes(&has);
    EXPECT_EQ(has, -1);
    // A document cannot be imported, and a null node is answered in the same way: DOM code 9 plus
    // 0x200 gives 0x80040209.
    EXPECT_EQ(target->importNode(source.Get(), 0, copy.Put()), hr32(0x80040209));
    EXPECT_EQ(target->importNode(nullptr, 0, copy.Put()), hr32(0x80040209));

    ComPtr<IQnDocumentEx> ex;
    ASSERT_EQ(target->QueryInterface(IID_IQnDocumentEx, ex.PutVoid()), S_OK);
    ComPtr<IQnElement> t = root(target.Get());
    Bstr renamed(u"renamed");
    ComPtr<IQnNode> same;
    ASSERT_EQ(ex->renameNode(t.Get(), nullptr, renamed.b, same.Put()), S_OK);
    // Renaming keeps the element's object, so t stays valid and shows the new name below. A caller
    // holding the old pointer need not fetch it again.
    EXPECT_EQ(same.Get(), static_cast<IQnNode*>(t.Get()));
    Bstr tag;
    t->get_tagName(tag.out());
    EXPECT_EQ(tag.str(), u"renamed");
    Bstr an(u"a");
    ComPtr<IQnAttr> attr;
    ASSERT_EQ(target->createAttribute(an.b, attr.Put()), S_OK);
    // Only elements are renamed in this test; an attribute gets code 9, not supported.
    EXPECT_EQ(ex->renameNode(attr.Get(), nullptr, renamed.b, same.Put()), hr32(0x80040209));
}

TEST_F(ClassesTest, ElementsAttributesAndMaps) {
    ComPtr<IQnDocument> doc = loadString(u"<r a='1'/>");
    ComPtr<IQnElement> r = root(doc.Get());
    Bstr a(u"a"), b(u"b");
    ComPtr<IQnAttr> first, second;
    ASSERT_EQ(r->getAttributeNode(a.b, first.Put()), S_OK);
    ASSERT_EQ(r->getAttributeNode(a.b, second.Put()), S_OK);
    // Both reads reach the same attribute node, whose living wrapper is handed out again with one
    // more reference.
    EXPECT_EQ(first.Get(), second.Get());
    // Setting an existing attribute keeps its node.
    VARIANT five;
    VariantInit(&five);
    // A number is given on purpose: the value has to become the text "5" on its way into the
    // attribute.
    five.vt = VT_I4;
    five.lVal = 5;
    ASSERT_EQ(r->setAttribute(a.b, five), S_OK);
    VARIANT value;
    // Read through the pointer taken before the change, which shows that the value changed inside
    // the same node.
    ASSERT_EQ(first->get_value(&value), S_OK);
    EXPECT_EQ(std::u16string(value.bstrVal), u"5");
    VariantClear(&value);
    VARIANT_BOOL specified = 0;
    first->get_specified(&specified);
    EXPECT_EQ(specified, -1);
    VARIANT nullRef;
    VariantInit(&nullRef);
    nullRef.vt = VT_BYREF | VT_VARIANT;
    EXPECT_EQ(r->setAttribute(b.b, nullRef), E_INVALIDARG);
    // Starts as true, so that the 0 proves the refused call added no attribute b.
    VARIANT_BOOL has = -1;
    r->hasAttribute(b.b, &has);
    EXPECT_EQ(has, 0);

    // A new attribute replaces the one of its name; the map answers the old object.
    ComPtr<IQnAttr> fresh;
    ASSERT_EQ(doc->createAttribute(a.b, fresh.Put()), S_OK);
    ComPtr<IQnElement> noOwner;
    // An attribute not yet set on an element answers S_OK with a null owner, not an error.
    EXPECT_EQ(fresh->get_ownerElement(noOwner.Put()), S_OK);
    EXPECT_FALSE(noOwner);
    ComPtr<IQnAttr> replaced;
    ASSERT_EQ(r->setAttributeNode(fresh.Get(), replaced.Put()), S_OK);
    // The object handed back is the one fetched at the start, so it keeps its identity after
    // leaving the element.
    EXPECT_EQ(replaced.Get(), first.Get());
    ComPtr<IQnAttr> again;
    // Setting an attribute on the element that already holds it is accepted and not treated as an
    // attribute in use elsewhere.
    EXPECT_EQ(r->setAttributeNode(fresh.Get(), again.Put()), S_OK);
    ComPtr<IQnElement> owner;
    ASSERT_EQ(fresh->get_ownerElement(owner.Put()), S_OK);
    EXPECT_EQ(owner.Get(), r.Get());

    ComPtr<IQnDocument> otherDoc = newDocument();
    ComPtr<IQnAttr> foreign;
    ASSERT_EQ(otherDoc->createAttribute(b.b, foreign.Put()), S_OK);
    // The attribute was made by another document and was not imported, so code 4, wrong document,
    // comes back as 0x80040204.
    EXPECT_EQ(r->setAttributeNode(foreign.Get(), replaced.Put()), hr32(0x80040204));
    EXPECT_EQ(r->removeAttributeNode(nullptr, replaced.Put()), hr32(0x80040208));
    // The attribute first was replaced by fresh above, so the element no longer holds it. Code 8,
    // not found, gives 0x80040208, the same as for a null argument.
    EXPECT_EQ(r->removeAttributeNode(first.Get(), replaced.Put()), hr32(0x80040208));

    // Maps: an attribute held as text has one child, made on request.
    ComPtr<IQnNamedNodeMap> map;
    ASSERT_EQ(r->get_attributes(map.Put()), S_OK);
    ComPtr<IQnNode> byName;
    ASSERT_EQ(map->getNamedItem(a.b, byName.Put()), S_OK);
    // The map hands out the object set through setAttributeNode, so both ways to the attribute
    // share one wrapper.
    EXPECT_EQ(byName.Get(), static_cast<IQnNode*>(fresh.Get()));
    ComPtr<IQnNodeList> children;
    ASSERT_EQ(fresh->get_childNodes(children.Put()), S_OK);
    LONG n = 0;
    children->get_length(&n);
    // The attribute fresh was created without a value, so there is no text to make a child from.
    EXPECT_EQ(n, 0);
    ComPtr<ISupportErrorInfo> support;
    ASSERT_EQ(map->QueryInterface(IID_ISupportErrorInfo, support.PutVoid()), S_OK);
    // Rich error information is promised for the object's own interface, while IDispatch gets
    // S_FALSE.
    EXPECT_EQ(support->InterfaceSupportsErrorInfo(IID_IQnNamedNodeMap), S_OK);
    EXPECT_EQ(support->InterfaceSupportsErrorInfo(IID_IDispatch), S_FALSE);

    // Leaf nodes share one empty child list; a foreign object is refused.
    ComPtr<IQnText> t1, t2;
    Bstr x(u"x");
    // The two nodes are separate although their text is equal, so the shared list cannot come from
    // a shared node.
    doc->createTextNode(x.b, t1.Put());
    doc->createTextNode(x.b, t2.Put());
    ComPtr<IQnNodeList> l1, l2;
    t1->get_childNodes(l1.Put());
    t2->get_childNodes(l2.Put());
    EXPECT_EQ(l1.Get(), l2.Get());
    ComPtr<IQnNode> added;
    // Every COM interface starts with the three IUnknown slots, so a query sent through the cast
    // pointer still reaches the manager. It must be refused there, before any node method is
    // called on it.
    EXPECT_EQ(r->appendChild(reinterpret_cast<IQnNode*>(manager_.Get()), added.Put()),
              E_NOINTERFACE);
}

TEST_F(ClassesTest, ImplementationMakesDocumentTypesAndDocuments) {
    ComPtr<IQnDOMImplementation> impl;
    ASSERT_EQ(CoCreateInstance(CLSID_QnDOMImplementation, nullptr, CLSCTX_INPROC_SERVER,
                               IID_IQnDOMImplementation, impl.PutVoid()),
              S_OK);
    struct Feature {
        const char16_t* feature;
        const char16_t* version;
        VARIANT_BOOL answer;
    };
    // The rows vary the letter case, leave out the version, ask for a version that is not offered
    // and name a feature that is not offered.
    for (const Feature& f : {Feature{u"xml", u"1.0", -1}, Feature{u"Core", nullptr, -1},
                             Feature{u"XML", u"3.0", 0}, Feature{u"HTML", u"1.0", 0}}) {
        Bstr feature(f.feature), version(f.version ? f.version : u"");
        // 7 is neither of the two expected answers, so a call that leaves the value unwritten
        // fails the check.
        VARIANT_BOOL answer = 7;
        EXPECT_EQ(impl->hasFeature(feature.b, f.version ? version.b : nullptr, &answer), S_OK);
        EXPECT_EQ(answer, f.answer) << BstrToUtf8(feature.b);
    }
    Bstr name(u"a:b"), bad(u"a:b:c"), pub(u"-//P"), none;
    ComPtr<IQnDocumentType> type;
    // A qualified name may hold one colon at most; a:b:c gives code 14, the namespace error.
    EXPECT_EQ(impl->createDocumentType(bad.b, nullptr, nullptr, type.Put()), hr32(0x8004020E));
    ASSERT_EQ(impl->createDocumentType(name.b, pub.b, nullptr, type.Put()), S_OK);
    Bstr systemId;
    EXPECT_EQ(type->get_systemId(systemId.out()), S_OK);
    // The pointer itself is checked: a missing system id is answered as a null BSTR, not as an
    // empty one.
    EXPECT_EQ(systemId.b, nullptr);
    ComPtr<IQnDocument> noOwner;
    EXPECT_EQ(type->get_ownerDocument(noOwner.Put()), S_OK);
    // A document type made by the implementation belongs to no document until createDocument takes
    // it.
    EXPECT_FALSE(noOwner);

    VARIANT doctype;
    VariantInit(&doctype);
    doctype.vt = VT_DISPATCH;
    doctype.pdispVal = type.Get();
    // The VARIANT needs a reference of its own, because VariantClear releases it at the end while
    // type still holds one.
    type->AddRef();
    Bstr ns(u"urn:x"), root(u"x:root");
    ComPtr<IQnDocument> doc;
    ASSERT_EQ(impl->createDocument(ns.b, root.b, doctype, doc.Put()), S_OK);
    ComPtr<IQnNode> first;
    ASSERT_EQ(doc->get_firstChild(first.Put()), S_OK);
    // The document takes the given type node itself, not a copy, so the old pointer is its first
    // child.
    EXPECT_EQ(first.Get(), static_cast<IQnNode*>(type.Get()));
    ComPtr<IQnDocument> owner;
    ASSERT_EQ(type->get_ownerDocument(owner.Put()), S_OK);
    EXPECT_EQ(owner.Get(), doc.Get());
    ComPtr<IQnDocument> second;
    // The type now belongs to the first document, so using it for a second one gives code 4, wrong
    // document.
    EXPECT_EQ(impl->createDocument(ns.b, root.b, doctype, second.Put()), hr32(0x80040204));
    VariantClear(&doctype);
    // An element as doctype is refused by the query.
    VARIANT element;
    VariantInit(&element);
    element.vt = VT_DISPATCH;
    ComPtr<IQnElement> e;
    ASSERT_EQ(doc->get_documentElement(e.Put()), S_OK);
    // The pointer is only lent to this VARIANT, which is not cleared, so no reference is added.
    element.pdispVal = e.Get();
    EXPECT_EQ(impl->createDocument(ns.b, root.b, element, second.Put()), E_NOINTERFACE);
}

// Late binding reaches every member of each object's interface: each name
// gives its DISPID (tagged with its entry where an object merges two
// interfaces), and every property without arguments reads through Invoke.
TEST_F(ClassesTest, LateBindingReachesEveryMember) {
    // The text holds one node of each kind that can be parsed. Its subset supplies the entity and
    // the notation, and the children of r are text, CDATA section, comment and processing
    // instruction, at indexes 0 to 3.
    ComPtr<IQnDocument> doc = loadString(
        u"<!DOCTYPE r [<!ENTITY e 'x'><!NOTATION n SYSTEM 's'>]><r a='1'>t<![CDATA[c]]><!--m-->"
        u"<?p d?></r>");
    ComPtr<IQnElement> r = root(doc.Get());
    auto child = [&](LONG i) {
        ComPtr<IQnNodeList> list;
        r->get_childNodes(list.Put());
        ComPtr<IQnNode> n;
        list->item(i, n.Put());
        return n;
    };
    Bstr a(u"a");
    ComPtr<IQnAttr> attr;
    r->getAttributeNode(a.b, attr.Put());
    ComPtr<IQnDocumentType> type;
    doc->get_doctype(type.Put());
    ASSERT_TRUE(type);
    ComPtr<IQnNamedNodeMap> entities, notations;
    type->get_entities(entities.Put());
    type->get_notations(notations.Put());
    ComPtr<IQnNode> entity, notation;
    entities->item(0, entity.Put());
    notations->item(0, notation.Put());
    ComPtr<IQnDocumentFragment> fragment;
    // Fragments and entity references do not come out of this parse, so the document's factories
    // make them.
    doc->createDocumentFragment(fragment.Put());
    Bstr e(u"e");
    ComPtr<IQnEntityReference> ref;
    doc->createEntityReference(e.b, ref.Put());
    ComPtr<IQnDOMImplementation> impl;
    doc->get_implementation(impl.Put());
    ComPtr<IQnDOMException> error;
    manager_->get_QnDOMException(doc.Get(), error.Put());
    ComPtr<IQnNode> text = child(0), cdata = child(1), comment = child(2), pi = child(3);
    struct Object {
        IUnknown* object;
        const IID* iid;
        bool merged;  // with IQnNodeList
    };
    // Pairs each object with the interface whose members are to be found by name. The flag says
    // whether its DISPIDs carry a tag in their upper half or equal the type library's member ids
    // as they are.
    const Object objects[] = {
        {doc.Get(), &IID_IQnDocumentEx, true},
        {r.Get(), &IID_IQnElement, true},
        {attr.Get(), &IID_IQnAttr, true},
        {text.Get(), &IID_IQnText, false},
        {cdata.Get(), &IID_IQnCDATASection, false},
        {comment.Get(), &IID_IQnComment, false},
        {pi.Get(), &IID_IQnProcessingInstruction, false},
        {type.Get(), &IID_IQnDocumentType, false},
        {entity.Get(), &IID_IQnEntity, true},
        {notation.Get(), &IID_IQnNotation, false},
        {fragment.Get(), &IID_IQnDocumentFragment, true},
        {ref.Get(), &IID_IQnEntityReference, true},
        {entities.Get(), &IID_IQnNamedNodeMap, false},
        {impl.Get(), &IID_IQnDOMImplementation, false},
        {error.Get(), &IID_IQnDOMException, false},
        {manager_.Get(), &IID_IQnDOMManager, false},
    };
    ComPtr<ITypeLib> lib;
    ASSERT_EQ(LoadRegTypeLib(LIBID_VantrelXML, 2, 3, 0, lib.Put()), S_OK);
    // The library is version 2.3 for locale 0x409, and registered under that locale.
    TLIBATTR* la = nullptr;
    ASSERT_EQ(lib->GetLibAttr(&la), S_OK);
    EXPECT_EQ(la->lcid, 0x409u);
    EXPECT_EQ(la->wMajorVerNum, 2);
    EXPECT_EQ(la->wMinorVerNum, 3);
    // The type library owns the attribute block and must get it back, like the TYPEATTR and
    // FUNCDESC blocks further down.
    lib->ReleaseTLibAttr(la);
    std::string file;
    EXPECT_TRUE(ReadClassesValue("TypeLib\\{F8BFACA0-B853-47F3-882C-E9F6B19D98F0}\\2.3\\409\\win64",
                                 "", &file));
    int reached = 0;
    for (const Object& o : objects) {
        ASSERT_NE(o.object, nullptr);
        ComPtr<ITypeInfo> info;
        ASSERT_EQ(lib->GetTypeInfoOfGuid(*o.iid, info.Put()), S_OK);
        ComPtr<IDispatch> d;
        ASSERT_EQ(o.object->QueryInterface(IID_IDispatch, d.PutVoid()), S_OK);
        // The interface and its bases, down to IDispatch.
        for (ComPtr<ITypeInfo> level = info; level;) {
            // Only the member count is needed, so the block is released before the loop starts.
            TYPEATTR* attr = nullptr;
            level->GetTypeAttr(&attr);
            const WORD funcs = attr->cFuncs;
            level->ReleaseTypeAttr(attr);
            for (UINT f = 0; f < funcs; ++f) {
                FUNCDESC* fd = nullptr;
                level->GetFuncDesc(f, &fd);
                BSTR name = nullptr;
                UINT count = 0;
                // One name is asked for, which yields the member's own name without its
                // parameters.
                level->GetNames(fd->memid, &name, 1, &count);
                SCOPED_TRACE(BstrToUtf8(name));
                DISPID id = 0;
                LPOLESTR names[] = {name};
                EXPECT_EQ(d->GetIDsOfNames(IID_NULL, names, 1, 0, &id), S_OK);
                if (!o.merged) {
                    // An object with a single interface uses the library's ids unchanged.
                    EXPECT_EQ(id, fd->memid);
                } else if ((id >> 16) == 1) {  // found in the child-list face first
                    EXPECT_TRUE(std::u16string(name) == u"item" ||
                                std::u16string(name) == u"length" ||
                                std::u16string(name) == u"_NewEnum");
                } else {
                    // Entry 2 is the object's own interface: member id 5 would be answered as
                    // 0x20005. Entry 1 is the child list, whose names win when both interfaces
                    // have them.
                    EXPECT_EQ(id, 0x20000 | fd->memid);
                }
                if (fd->invkind == INVOKE_PROPERTYGET && fd->cParams == 1) {  // the result only
                    DISPPARAMS none{nullptr, nullptr, 0, 0};
                    VARIANT result;
                    VariantInit(&result);
                    EXPECT_EQ(d->Invoke(id, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, &result,
                                        nullptr, nullptr),
                              S_OK);
                    // A result may own a string or an object, and has to be cleared before the
                    // next round.
                    VariantClear(&result);
                    ++reached;
                }
                SysFreeString(name);
                level->ReleaseFuncDesc(fd);
            }
            // The first implemented type of an interface is its base. When there is none the call
            // fails, next stays null and the walk ends.
            HREFTYPE base = 0;
            ComPtr<ITypeInfo> next;
            if (level->GetRefTypeOfImplType(0, &base) == S_OK)
                level->GetRefTypeInfo(base, next.Put());
            BSTR baseName = nullptr;
            if (next) next->GetDocumentation(-1, &baseName, nullptr, nullptr, nullptr);
            // The null test comes first, so a missing base name is never converted. IDispatch
            // itself is left out because its members are not the object's own.
            const bool stop = !next || BstrToUtf8(baseName) == "IDispatch";
            SysFreeString(baseName);
            level = stop ? ComPtr<ITypeInfo>() : next;
        }
    }
    // Guards against a walk that visits nothing and would pass without a single check; 100 is a
    // lower bound, not the exact number.
    EXPECT_GT(reached, 100);
}

// widl's reading of the description: the interfaces, their bases and their
// members in slot order equal the compiled type library's.
TEST_F(ClassesTest, DescriptionAgreesWithWidl) {
    // The path is fixed, so the test is skipped where the tool is not installed there.
    const char* widl = "/usr/bin/x86_64-w64-mingw32-widl";
    if (!std::filesystem::exists(widl)) GTEST_SKIP() << "widl (mingw-w64-tools) is not installed";
    const std::string out = scratch() / "domcom2_widl.h";
    // Writes a C++ header from the description into the scratch folder; the quotes keep an output
    // path with spaces in one piece.
    const std::string cmd =
        std::string(widl) + " -I" DOMCOM2_WIDL_INCLUDE " -h -o '" + out + "' " DOMCOM2_IDL " 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    const std::string text = ScratchFolder::slurp(out);
    struct Itf {
        std::string iid, base;
        std::vector<std::string> members;
    };
    std::map<std::string, Itf> theirs;
    // Captures the interface id, the name and the base from the head of each interface in the
    // generated header.
    std::regex head(R"re(MIDL_INTERFACE\("([0-9a-fA-F-]+)"\)\s*\n\s*(\w+)\s*:\s*public\s+(\w+))re");
    // Matches one pure virtual declaration and captures its name, so the matches come in the order
    // of the slots.
    std::regex method(R"(virtual\s+\w+\s+STDMETHODCALLTYPE\s+(\w+)\()");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), head);
         it != std::sregex_iterator(); ++it) {
        Itf itf{(*it)[1], (*it)[3], {}};
        // The body runs from the end of the head to the next closing brace with a semicolon, which
        // keeps the members of the following interfaces out.
        const std::size_t start = it->position() + it->length();
        const std::string body = text.substr(start, text.find("};", start) - start);
        for (auto m = std::sregex_iterator(body.begin(), body.end(), method);
             m != std::sregex_iterator(); ++m)
            itf.members.push_back((*m)[1]);
        theirs[(*it)[2]] = itf;
    }
    ComPtr<ITypeLib> lib;
    ASSERT_EQ(LoadRegTypeLib(LIBID_VantrelXML, 2, 3, 0, lib.Put()), S_OK);
    std::size_t compared = 0;
    for (UINT i = 0; i < lib->GetTypeInfoCount(); ++i) {
        ComPtr<ITypeInfo> info;
        lib->GetTypeInfo(i, info.Put());
        TYPEATTR* attr = nullptr;
        info->GetTypeAttr(&attr);
        const TYPEKIND kind = attr->typekind;
        const WORD funcs = attr->cFuncs;
        // GuidToString puts braces around the id; dropping them leaves the 36 characters the
        // header uses.
        std::string iid = GuidToString(attr->guid).substr(1, 36);
        info->ReleaseTypeAttr(attr);
        // Type libraries also describe classes and enumerations, for example; these have no
        // counterpart among the interfaces gathered above.
        if (kind != TKIND_INTERFACE) continue;
        BSTR name = nullptr;
        info->GetDocumentation(-1, &name, nullptr, nullptr, nullptr);
        const std::string n = BstrToUtf8(name);
        SysFreeString(name);
        SCOPED_TRACE(n);
        // Checked before the map is indexed, as theirs[n] would silently insert an empty entry for
        // an unknown name.
        ASSERT_EQ(theirs.count(n), 1u);
        // The id is brought to lower case to compare it as text.
        for (auto& c : iid) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        EXPECT_EQ(theirs[n].iid, iid);
        std::vector<std::string> ours;
        for (UINT f = 0; f < funcs; ++f) {
            FUNCDESC* fd = nullptr;
            info->GetFuncDesc(f, &fd);
            BSTR fn = nullptr;
            UINT count = 0;
            info->GetNames(fd->memid, &fn, 1, &count);
            // The library stores a property's plain name with its kind, while the header has names
            // like get_length, so the prefix is put back.
            const std::string prefix = fd->invkind == INVOKE_PROPERTYGET   ? "get_"
                                       : fd->invkind == INVOKE_PROPERTYPUT ? "put_"
                                                                           : "";
            ours.push_back(prefix + BstrToUtf8(fn));
            SysFreeString(fn);
            info->ReleaseFuncDesc(fd);
        }
        // Comparing whole vectors checks the names, their number and their order, and a changed
        // order would change the vtable.
        EXPECT_EQ(ours, theirs[n].members);
        ++compared;
    }
    // The loop looks up only what the library contains, so this count is what notices an interface
    // that has vanished from it. Adding an interface to the description means changing it.
    EXPECT_EQ(compared, 22u);
}

}  // namespace
