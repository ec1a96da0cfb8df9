// The DOM automation server through the registry, as its clients use it:
// the conversion engine's sequence (create by class id, createDocument,
// SetLoadOption, LoadFile, XmlEncodingType, the walk) on documents in three
// encodings, identities and lifetimes, errors, and the edits.
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "platform/com/threads.h"
#include "testsupport/domcom_fixture.h"

namespace {

using namespace plat;
using namespace domcom2_test;

// The conversion engine's whole sequence, one document per encoding.
TEST_F(Domcom2Test, ConversionSequenceReadsThreeEncodings) {
    struct Case {
        const char* name;
        std::string bytes;
        EnumXmlEncodingType type;
    };
    const std::string nichi_utf8 = "\xE6\x97\xA5\xE6\x9C\xAC";
    const Case cases[] = {
        {"utf8.xml",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><r a=\"" + nichi_utf8 + "\">" + nichi_utf8 +
             "<c/></r>",
         ENUM_ENC_UTF_8},
        {"sjis.xml",
         "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?><r "
         "a=\"\x93\xFA\x96\x7B\">\x93\xFA\x96\x7B<c/></r>",
         ENUM_ENC_SHIFT_JIS},
        {"eucjp.xml",
         "<?xml version=\"1.0\" encoding=\"EUC-JP\"?><r "
         "a=\"\xC6\xFC\xCB\xDC\">\xC6\xFC\xCB\xDC<c/></r>",
         ENUM_ENC_EUC_JP},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = scratch().put(c.name, c.bytes);
        ComPtr<IQnDocument> doc = newDocument();
        VARIANT_BOOL ok = 0;
        ASSERT_EQ(
            manager_->SetLoadOption(doc.Get(), ENUM_LOAD_VALIDATION, ENUM_VALIDATION_OFF, &ok),
            S_OK);
        EXPECT_EQ(ok, -1);
        VARIANT id = text(path.c_str());
        ASSERT_EQ(manager_->LoadFile(doc.Get(), id, &ok), S_OK);
        VariantClear(&id);
        EXPECT_EQ(ok, -1);
        EnumXmlEncodingType type = ENUM_ENC_UNKNOWN;
        ASSERT_EQ(manager_->get_XmlEncodingType(doc.Get(), &type), S_OK);
        EXPECT_EQ(type, c.type);

        ComPtr<IQnElement> r = root(doc.Get());
        ASSERT_TRUE(r);
        Bstr tag;
        EXPECT_EQ(r->get_tagName(tag.out()), S_OK);
        EXPECT_EQ(tag.str(), u"r");
        VARIANT a;
        Bstr name(u"a");
        ASSERT_EQ(r->getAttribute(name.b, &a), S_OK);
        EXPECT_EQ(a.vt, VT_BSTR);
        EXPECT_EQ(std::u16string(a.bstrVal), u"\u65E5\u672C");
        VariantClear(&a);
        Bstr missing(u"none");
        ASSERT_EQ(r->getAttribute(missing.b, &a), S_OK);
        EXPECT_EQ(a.vt, VT_BSTR);
        EXPECT_NE(a.bstrVal, nullptr);
        EXPECT_EQ(SysStringLen(a.bstrVal), 0u);
        VariantClear(&a);

        ComPtr<IQnNodeList> children;
        ASSERT_EQ(r->get_childNodes(children.Put()), S_OK);
        LONG n = 0;
        EXPECT_EQ(children->get_length(&n), S_OK);
        EXPECT_EQ(n, 2);
        ComPtr<IQnNode> first;
        ASSERT_EQ(children->item(0, first.Put()), S_OK);
        EnumNodeType nodeType{};
        EXPECT_EQ(first->get_nodeType(&nodeType), S_OK);
        EXPECT_EQ(nodeType, TEXT_NODE);
        ComPtr<IQnCharacterData> data;
        ASSERT_EQ(first->QueryInterface(IID_IQnCharacterData, data.PutVoid()), S_OK);
        Bstr d;
        EXPECT_EQ(data->get_data(d.out()), S_OK);
        EXPECT_EQ(d.str(), u"\u65E5\u672C");
        ComPtr<IQnNode> second;
        ASSERT_EQ(children->item(1, second.Put()), S_OK);
        Bstr nodeName;
        EXPECT_EQ(second->get_nodeName(nodeName.out()), S_OK);
        EXPECT_EQ(nodeName.str(), u"c");
        ComPtr<IQnNode> past;
        EXPECT_EQ(children->item(2, past.Put()), S_OK);
        EXPECT_FALSE(past);
    }
}

TEST_F(Domcom2Test, FailedLoadReportsTheLibraryCodeAndEmptiesTheDocument) {
    const std::string path = scratch().put("bad.xml", "<r><unclosed></r>");
    ComPtr<IQnDocument> doc = newDocument();
    VARIANT id = text(path.c_str());
    VARIANT_BOOL ok = -1;
    const HRESULT hr = manager_->LoadFile(doc.Get(), id, &ok);
    EXPECT_EQ(static_cast<unsigned>(hr) & 0xFFFF0000u, 0x80040000u);
    EXPECT_EQ(errorSource(), kManagerSource);
    EXPECT_EQ(ok, 0);
    ComPtr<IQnDOMException> error;
    ASSERT_EQ(manager_->get_QnDOMException(doc.Get(), error.Put()), S_OK);
    LONG number = 0;
    EXPECT_EQ(error->get_Number(&number), S_OK);
    EXPECT_EQ(number, hr);
    EXPECT_FALSE(root(doc.Get()));

    // Reported by return value: S_OK, false, the document emptied.
    ASSERT_EQ(manager_->SetLoadOption(doc.Get(), ENUM_LOAD_ERROR_NOTIFICATION, 1, &ok), S_OK);
    EXPECT_EQ(manager_->LoadFile(doc.Get(), id, &ok), S_OK);
    EXPECT_EQ(ok, 0);
    Bstr systemId;
    EXPECT_EQ(manager_->get_XmlSystemId(doc.Get(), systemId.out()), S_OK);
    EXPECT_EQ(systemId.str(), kEmptyText);
    VariantClear(&id);

    // A systemId that is no text fails before the document is touched.
    ComPtr<IQnDocument> kept = loadString(u"<keep/>");
    VARIANT nul;
    VariantInit(&nul);
    nul.vt = VT_NULL;
    EXPECT_EQ(manager_->LoadFile(kept.Get(), nul, &ok), DISP_E_TYPEMISMATCH);
    EXPECT_TRUE(root(kept.Get()));

    // Without an error the exception object answers 0 and an empty text.
    ComPtr<IQnDOMException> none;
    ASSERT_EQ(manager_->get_QnDOMException(kept.Get(), none.Put()), S_OK);
    number = 7;
    EXPECT_EQ(none->get_Number(&number), S_OK);
    EXPECT_EQ(number, 0);
    Bstr description;
    EXPECT_EQ(none->get_Description(description.out()), S_OK);
    EXPECT_EQ(description.str(), u"");
}

// The options and encoding types of version 2 that version 1 does not have: S_OK
// and false there, and nothing changed.
TEST_F(Domcom2Test, OptionsAndEncodingTypesOfTheVersion) {
    ComPtr<IQnDocument> doc = loadString(u"<r/>");
    VARIANT_BOOL ok = 0;
    EXPECT_EQ(manager_->SetLoadOption(doc.Get(), static_cast<EnumXmlLoadOption>(4096), 262144, &ok),
              S_OK);
    EXPECT_EQ(ok, kHasVersion2Options ? -1 : 0);
    ok = 0;
    EXPECT_EQ(manager_->SetSaveOption(doc.Get(), static_cast<EnumXmlSaveOption>(4096), 262144, &ok),
              S_OK);
    EXPECT_EQ(ok, kHasVersion2Options ? -1 : 0);
    struct Row {
        int put;
        int expect;  // what reads back
    };
    const Row rows[] = {
        {5, 5}, {6, 6}, {14, kHasVersion2Options ? 14 : 6}, {7, kHasVersion2Options ? 14 : 6}};
    for (const Row& row : rows) {
        EXPECT_EQ(
            manager_->put_XmlEncodingType(doc.Get(), static_cast<EnumXmlEncodingType>(row.put)),
            S_OK);
        EnumXmlEncodingType type = ENUM_ENC_UNKNOWN;
        EXPECT_EQ(manager_->get_XmlEncodingType(doc.Get(), &type), S_OK);
        EXPECT_EQ(type, row.expect) << row.put;
    }
    // A save still works with the options each version has.
    Bstr saved;
    EXPECT_EQ(manager_->SaveString(doc.Get(), saved.out()), S_OK);
}

TEST_F(Domcom2Test, OneObjectPerNodeWhileHeldAndDocumentKeptByItsNodes) {
    ComPtr<IQnDocument> doc = loadString(u"<r><a/><b/></r>");
    ComPtr<IQnElement> r = root(doc.Get());
    ComPtr<IQnNode> a1, a2;
    ASSERT_EQ(r->get_firstChild(a1.Put()), S_OK);
    ASSERT_EQ(r->get_firstChild(a2.Put()), S_OK);
    EXPECT_EQ(a1.Get(), a2.Get());
    // childNodes of an element is the element itself.
    ComPtr<IQnNodeList> list;
    ASSERT_EQ(r->get_childNodes(list.Put()), S_OK);
    ComPtr<IUnknown> u1, u2;
    r->QueryInterface(IID_IUnknown, u1.PutVoid());
    list->QueryInterface(IID_IUnknown, u2.PutVoid());
    EXPECT_EQ(u1.Get(), u2.Get());
    // The element keeps the released document alive.
    doc.Reset();
    ComPtr<IQnDocument> owner;
    ASSERT_EQ(a1->get_ownerDocument(owner.Put()), S_OK);
    ASSERT_TRUE(owner);
    ComPtr<IQnElement> again = root(owner.Get());
    EXPECT_EQ(static_cast<IQnElement*>(again.Get()), r.Get());
    EXPECT_EQ(server().entry<EntryFn>("DllCanUnloadNow")(), S_FALSE);
}

// The child list of a document type is a part of the document type object:
// holding the list keeps the document type, which is found again with the
// same list; the list answers the list's interfaces only, its kind is the
// list kind, and it is empty.
TEST_F(Domcom2Test, DocumentTypeChildListIsPartOfTheDocumentType) {
    ComPtr<IQnDocument> doc = loadString(u"<!DOCTYPE r [<!ELEMENT r EMPTY>]><r/>");
    ComPtr<IQnDocumentType> type;
    ASSERT_EQ(doc->get_doctype(type.Put()), S_OK);
    ASSERT_TRUE(type);
    ComPtr<IQnNodeList> list;
    ASSERT_EQ(type->get_childNodes(list.Put()), S_OK);
    ASSERT_TRUE(list);
    LONG length = -1;
    EXPECT_EQ(list->get_length(&length), S_OK);
    EXPECT_EQ(length, 0);
    ComPtr<IUnknown> none;
    EXPECT_EQ(list->QueryInterface(IID_IQnDocumentType, none.PutVoid()), E_NOINTERFACE);
    EXPECT_EQ(list->QueryInterface(IID_IMarshal, none.PutVoid()), E_NOINTERFACE);
    ComPtr<IDispatch> dispatch;
    EXPECT_EQ(list->QueryInterface(IID_IDispatch, dispatch.PutVoid()), S_OK);

    type.Reset();  // only the list holds the document type now
    ComPtr<IQnDocumentType> again;
    ASSERT_EQ(doc->get_doctype(again.Put()), S_OK);
    ComPtr<IQnNodeList> sameList;
    ASSERT_EQ(again->get_childNodes(sameList.Put()), S_OK);
    EXPECT_EQ(sameList.Get(), list.Get());
}

// Threads that take and drop the same nodes' objects at once: an object is
// handed out again only while it lives, and a new one once it has gone.
TEST_F(Domcom2Test, ObjectsOfOneNodeAreTakenAndDroppedFromManyThreads) {
    ComPtr<IQnDocument> doc = loadString(u"<r><a x='1'/><b/></r>");
    ComPtr<IQnElement> r = root(doc.Get());
    doc.Reset();  // the element keeps the document
    std::vector<std::thread> threads;
    std::atomic<int> failures{0};
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            CoInitializeEx(nullptr, COINIT_MULTITHREADED);
            for (int i = 0; i < 2000; ++i) {
                ComPtr<IQnNode> first, again;
                ComPtr<IQnDocument> owner;
                if (r->get_firstChild(first.Put()) != S_OK || !first) ++failures;
                if (first->get_ownerDocument(owner.Put()) != S_OK || !owner) ++failures;
                ComPtr<IQnNamedNodeMap> map;
                if (first->get_attributes(map.Put()) != S_OK || !map) ++failures;
                if (r->get_firstChild(again.Put()) != S_OK || again.Get() != first.Get())
                    ++failures;
            }
            CoUninitialize();
        });
    for (auto& t : threads) t.join();
    EXPECT_EQ(failures, 0);
}

// Objects of nodes taken and dropped in turn, as a walk does: each object
// answers for the node it was asked for, one node's object stays one object
// while held, and nothing outlives the document and its objects (the fixture
// checks that the server can unload).
TEST_F(Domcom2Test, ObjectsTakenAndDroppedInTurnAnswerForTheirNodes) {
    ComPtr<IQnDocument> doc = loadString(u"<r><a>1</a><b>2</b><!--c--><d>4</d></r>");
    ComPtr<IQnElement> r = root(doc.Get());
    auto nameOf = [](IQnNode* n) {
        Bstr name;
        EXPECT_EQ(n->get_nodeName(name.out()), S_OK);
        return name.str();
    };
    auto valueOf = [](IQnNode* n) {
        ComVariant v;
        EXPECT_EQ(n->get_nodeValue(&v), S_OK);
        return v.vt == VT_BSTR && v.bstrVal ? std::u16string(v.bstrVal) : std::u16string();
    };
    for (int round = 0; round < 3; ++round) {
        std::u16string names, values;
        ComPtr<IQnNode> child;
        ASSERT_EQ(r->get_firstChild(child.Put()), S_OK);
        while (child) {
            names += nameOf(child.Get()) + u",";
            ComPtr<IQnNode> text;
            ASSERT_EQ(child->get_firstChild(text.Put()), S_OK);
            if (text) values += valueOf(text.Get()) + u",";
            ComPtr<IQnNode> next;
            ASSERT_EQ(child->get_nextSibling(next.Put()), S_OK);
            child = std::move(next);  // the previous object ends here
        }
        EXPECT_EQ(names, u"a,b,#comment,d,");
        EXPECT_EQ(values, u"1,2,4,");
    }
    ComPtr<IQnNode> first, last, again, lastAgain;
    ASSERT_EQ(r->get_firstChild(first.Put()), S_OK);
    ASSERT_EQ(r->get_lastChild(last.Put()), S_OK);
    ASSERT_EQ(last->get_previousSibling(again.Put()), S_OK);  // the comment
    again.Reset();
    ASSERT_EQ(r->get_lastChild(lastAgain.Put()), S_OK);
    EXPECT_EQ(lastAgain.Get(), last.Get());
    EXPECT_NE(first.Get(), last.Get());
    EXPECT_EQ(nameOf(first.Get()), u"a");
    EXPECT_EQ(nameOf(last.Get()), u"d");
    // The document goes first, its objects after it.
    doc.Reset();
    r.Reset();
    first.Reset();
}

TEST_F(Domcom2Test, ErrorsCarryTheLibraryCodeAndTheDocumentAsSource) {
    ComPtr<IQnDocument> doc = loadString(u"<r><a/></r>");
    ComPtr<IQnElement> r = root(doc.Get());
    Bstr name(u"x");
    ComPtr<IQnElement> loose;
    ASSERT_EQ(doc->createElement(name.b, loose.Put()), S_OK);
    ComPtr<IQnNode> removed;
    EXPECT_EQ(r->removeChild(loose.Get(), removed.Put()), static_cast<HRESULT>(0x80040208u));
    EXPECT_EQ(errorSource(), kNodeSource);

    ComPtr<IQnNodeList> list;
    Bstr all(u"*");
    ASSERT_EQ(doc->getElementsByTagName(all.b, list.Put()), S_OK);
    ComPtr<IQnNode> added;
    EXPECT_EQ(r->appendChild(reinterpret_cast<IQnNode*>(list.Get()), added.Put()),
              static_cast<HRESULT>(0x80041200u));
    Bstr bad(u"a b");
    ComPtr<IQnElement> none;
    EXPECT_EQ(doc->createElement(bad.b, none.Put()), static_cast<HRESULT>(0x80040205u));
    // A prefixed attribute name needs a namespace URI (NAMESPACE_ERR), null or empty alike.
    Bstr prefixed(u"p:a"), noUri(u""), uri(u"urn:p");
    VARIANT value;
    VariantInit(&value);
    value.vt = VT_BSTR;
    value.bstrVal = SysAllocString(u"v");
    EXPECT_EQ(r->setAttributeNS(nullptr, prefixed.b, value), static_cast<HRESULT>(0x8004020Eu));
    EXPECT_EQ(r->setAttributeNS(noUri.b, prefixed.b, value), static_cast<HRESULT>(0x8004020Eu));
    EXPECT_EQ(r->setAttributeNS(uri.b, prefixed.b, value), S_OK);
    // A read-only element (inside an entity reference) refuses before the name is looked at.
    ComPtr<IQnDocument> withEntity = loadString(u"<!DOCTYPE r [<!ENTITY e '<x/>'>]><r>&e;</r>");
    ComPtr<IQnNode> ref, inner;
    ASSERT_EQ(root(withEntity.Get())->get_firstChild(ref.Put()), S_OK);
    ASSERT_EQ(ref->get_firstChild(inner.Put()), S_OK);
    ComPtr<IQnElement> readOnly;
    ASSERT_EQ(inner->QueryInterface(IID_IQnElement, readOnly.PutVoid()), S_OK);
    EXPECT_EQ(readOnly->setAttributeNS(noUri.b, prefixed.b, value),
              static_cast<HRESULT>(0x80040207u));
    VariantClear(&value);
    EXPECT_EQ(manager_->SaveFile(reinterpret_cast<IQnNode*>(list.Get()), VARIANT{}, nullptr),
              E_POINTER);
}

// A node's value whose string cannot be made: the member fails and its out value stays
// cleared (VT_EMPTY), whatever the caller put there.
TEST_F(Domcom2Test, AFailedNodeValueLeavesItsOutValueEmpty) {
    ComPtr<IQnDocument> doc = loadString(u"<r>text<?p data?></r>");
    ComPtr<IQnElement> r = root(doc.Get());
    ComPtr<IQnNode> text, pi;
    ASSERT_EQ(r->get_firstChild(text.Put()), S_OK);
    ASSERT_EQ(text->get_nextSibling(pi.Put()), S_OK);
    for (IQnNode* node : {text.Get(), pi.Get()}) {
        VARIANT out;
        out.vt = VT_I4;
        out.lVal = 77;
        ComFailAllocation(1);
        const HRESULT hr = node->get_nodeValue(&out);
        ComFailAllocation(0);
        EXPECT_EQ(hr, E_OUTOFMEMORY);
        EXPECT_EQ(out.vt, VT_EMPTY);
        ASSERT_EQ(node->get_nodeValue(&out), S_OK);
        EXPECT_EQ(out.vt, VT_BSTR);
        VariantClear(&out);
    }
}

// A document whose making fails half-way (its object is made, the list it
// shares among its leaf nodes is not) leaves nothing behind; version 1
// answers E_FAIL for any failure of the making, version 2 the failure.
TEST_F(Domcom2Test, FailedDocumentMakingLeavesNothing) {
    ComPtr<IQnDocument> doc;
    ComFailAllocation(2);
    const HRESULT hr = manager_->createDocument(doc.Put());
    ComFailAllocation(0);
    EXPECT_EQ(hr, kFailedDocumentMaking);
    EXPECT_FALSE(doc);
    EXPECT_TRUE(newDocument());
}

// An element inside an entity reference is read-only: removing one of its
// attribute nodes fails with NO_MODIFICATION_ALLOWED_ERR before the argument
// is looked at, also for a null argument; a writable element answers
// NOT_FOUND_ERR for the null one.
TEST_F(Domcom2Test, AttributeNodeRemovalChecksReadOnlyFirst) {
    ComPtr<IQnDocument> doc =
        loadString(u"<!DOCTYPE r [<!ENTITY e '<x a=\"1\"/>'>]><r b='2'>&e;</r>");
    ComPtr<IQnElement> r = root(doc.Get());
    ComPtr<IQnNode> ref, inner;
    ASSERT_EQ(r->get_firstChild(ref.Put()), S_OK);
    ASSERT_TRUE(ref);
    EnumNodeType type{};
    ASSERT_EQ(ref->get_nodeType(&type), S_OK);
    ASSERT_EQ(type, ENTITY_REFERENCE_NODE);
    ASSERT_EQ(ref->get_firstChild(inner.Put()), S_OK);
    ComPtr<IQnElement> x;
    ASSERT_TRUE(inner);
    ASSERT_EQ(inner->QueryInterface(IID_IQnElement, x.PutVoid()), S_OK);
    Bstr a(u"a");
    ComPtr<IQnAttr> attr, removed;
    ASSERT_EQ(x->getAttributeNode(a.b, attr.Put()), S_OK);
    ASSERT_TRUE(attr);

    constexpr HRESULT kReadOnly = static_cast<HRESULT>(0x80040207u);
    EXPECT_EQ(x->removeAttributeNode(nullptr, removed.Put()), kReadOnly);
    EXPECT_EQ(x->removeAttributeNode(attr.Get(), removed.Put()), kReadOnly);
    EXPECT_FALSE(removed);
    ComPtr<IQnAttr> still;
    ASSERT_EQ(x->getAttributeNode(a.b, still.Put()), S_OK);
    EXPECT_EQ(still.Get(), attr.Get());
    EXPECT_EQ(r->removeAttributeNode(nullptr, removed.Put()), static_cast<HRESULT>(0x80040208u));
}

// The character-data members on "hello".
TEST_F(Domcom2Test, CharacterDataEditsFollowTheDomRules) {
    ComPtr<IQnDocument> doc = newDocument();
    struct Case {
        int op;  // 0 substring, 1 insert, 2 delete, 3 replace
        LONG offset, count;
        const char16_t* arg;
        HRESULT hr;
        const char16_t* result;  // substring result or the data afterwards
    };
    const Case cases[] = {
        {0, 1, 3, nullptr, S_OK, u"ell"},
        {0, 2, 1000, nullptr, S_OK, u"llo"},
        {0, 5, 1, nullptr, S_OK, kEmptyText.c_str()},
        {0, 6, 0, nullptr, static_cast<HRESULT>(0x80040201u), u"<null>"},
        {0, -1, 1, nullptr, static_cast<HRESULT>(0x80040201u), u"<null>"},
        {1, 5, 0, u"!", S_OK, u"hello!"},
        {1, 6, 0, u"x", static_cast<HRESULT>(0x80040201u), u"hello"},
        {2, 1, 3, nullptr, S_OK, u"ho"},
        {2, 3, 1000, nullptr, S_OK, u"hel"},
        {2, 5, 1, nullptr, S_OK, u"hello"},
        {3, 1, 3, u"EY", S_OK, u"hEYo"},
        {3, 3, 1000, u"p!", S_OK, u"help!"},
        {3, 5, 0, u"!", S_OK, u"hello!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.op << " " << c.offset << " " << c.count);
        Bstr hello(u"hello");
        ComPtr<IQnText> t;
        ASSERT_EQ(doc->createTextNode(hello.b, t.Put()), S_OK);
        Bstr arg(c.arg ? c.arg : u"");
        Bstr out;
        HRESULT hr = S_OK;
        switch (c.op) {
            case 0:
                hr = t->substringData(c.offset, c.count, out.out());
                break;
            case 1:
                hr = t->insertData(c.offset, arg.b);
                break;
            case 2:
                hr = t->deleteData(c.offset, c.count);
                break;
            default:
                hr = t->replaceData(c.offset, c.count, arg.b);
                break;
        }
        EXPECT_EQ(hr, c.hr);
        if (c.op != 0) t->get_data(out.out());
        EXPECT_EQ(out.str(), c.result);
    }
    // splitText keeps the head and places the tail right after it.
    ComPtr<IQnElement> p;
    Bstr pn(u"p");
    ASSERT_EQ(doc->createElement(pn.b, p.Put()), S_OK);
    Bstr hello(u"hello");
    ComPtr<IQnText> t;
    ASSERT_EQ(doc->createTextNode(hello.b, t.Put()), S_OK);
    ComPtr<IQnNode> added;
    ASSERT_EQ(p->appendChild(t.Get(), added.Put()), S_OK);
    ComPtr<IQnText> tail;
    ASSERT_EQ(t->splitText(2, tail.Put()), S_OK);
    Bstr head, rest;
    t->get_data(head.out());
    tail->get_data(rest.out());
    EXPECT_EQ(head.str(), u"he");
    EXPECT_EQ(rest.str(), u"llo");
    ComPtr<IQnNode> next;
    ASSERT_EQ(t->get_nextSibling(next.Put()), S_OK);
    EXPECT_EQ(static_cast<IQnNode*>(tail.Get()), next.Get());
}

// nodeValue: read forms by kind, and the conversions of a put.
TEST_F(Domcom2Test, NodeValueFormsAndConversions) {
    ComPtr<IQnDocument> doc = loadString(u"<r a='v'>t<!--c--></r>");
    ComPtr<IQnElement> r = root(doc.Get());
    VARIANT v;
    ASSERT_EQ(r->get_nodeValue(&v), S_OK);
    EXPECT_EQ(v.vt, VT_BSTR);
    EXPECT_EQ(v.bstrVal ? std::u16string(v.bstrVal) : u"<null>", kEmptyText);
    VariantClear(&v);
    ComPtr<IQnNode> t;
    ASSERT_EQ(r->get_firstChild(t.Put()), S_OK);
    struct Put {
        VARIANT value;
        HRESULT hr;
        const char16_t* after;
    };
    VARIANT byref = text("via reference");
    VARIANT ref;
    VariantInit(&ref);
    ref.vt = VT_BYREF | VT_VARIANT;
    ref.pvarVal = &byref;
    VARIANT five;
    VariantInit(&five);
    five.vt = VT_I4;
    five.lVal = 5;
    VARIANT empty;
    VariantInit(&empty);
    VARIANT nul;
    VariantInit(&nul);
    nul.vt = VT_NULL;
    const Put puts[] = {
        {five, S_OK, u"5"},
        {empty, S_OK, u""},
        {nul, DISP_E_TYPEMISMATCH, u""},
        {ref, S_OK, u"via reference"},
    };
    for (const Put& p : puts) {
        EXPECT_EQ(t->put_nodeValue(p.value), p.hr);
        VARIANT after;
        ASSERT_EQ(t->get_nodeValue(&after), S_OK);
        EXPECT_EQ(std::u16string(after.bstrVal ? after.bstrVal : u""), p.after);
        VariantClear(&after);
    }
    VariantClear(&byref);
    // An element ignores a value.
    EXPECT_EQ(r->put_nodeValue(five), S_OK);
    // Attribute values through the map.
    ComPtr<IQnNamedNodeMap> map;
    ASSERT_EQ(r->get_attributes(map.Put()), S_OK);
    LONG n = 0;
    EXPECT_EQ(map->get_length(&n), S_OK);
    EXPECT_EQ(n, 1);
    ComPtr<IQnNode> a;
    ASSERT_EQ(map->item(0, a.Put()), S_OK);
    ASSERT_EQ(a->get_nodeValue(&v), S_OK);
    EXPECT_EQ(std::u16string(v.bstrVal), u"v");
    VariantClear(&v);
    ComPtr<IQnNode> outside;
    EXPECT_EQ(map->item(-1, outside.Put()), S_OK);
    EXPECT_FALSE(outside);
}

// A load replaces the tree: objects of the old one keep it, under a
// document object of their own.
TEST_F(Domcom2Test, ReloadLeavesHeldObjectsWithTheOldTree) {
    ComPtr<IQnDocument> doc = loadString(u"<old><kept/></old>");
    ComPtr<IQnElement> old = root(doc.Get());
    const std::string path = scratch().put("new.xml", "<new/>");
    VARIANT id = text(path.c_str());
    VARIANT_BOOL ok = 0;
    ASSERT_EQ(manager_->LoadFile(doc.Get(), id, &ok), S_OK);
    VariantClear(&id);
    Bstr name;
    old->get_tagName(name.out());
    EXPECT_EQ(name.str(), u"old");
    ComPtr<IQnNode> kept;
    ASSERT_EQ(old->get_firstChild(kept.Put()), S_OK);
    ASSERT_TRUE(kept);
    ComPtr<IQnDocument> oldOwner;
    ASSERT_EQ(old->get_ownerDocument(oldOwner.Put()), S_OK);
    EXPECT_NE(oldOwner.Get(), doc.Get());
    Bstr fresh;
    root(doc.Get())->get_tagName(fresh.out());
    EXPECT_EQ(fresh.str(), u"new");
    // The old tree is still edited under its own document's lock.
    ComPtr<IQnNode> removed;
    EXPECT_EQ(old->removeChild(kept.Get(), removed.Put()), S_OK);
}

// A stream in the systemId VARIANT is read; an object that is no stream is
// refused before the document is touched; only documents and elements save.
TEST_F(Domcom2Test, StreamsAndWhatSavesAccept) {
    ComPtr<IStream> stream;
    ASSERT_EQ(CreateMemoryStream(stream.Put()), S_OK);
    const char xml[] = "<s>streamed</s>";
    ULONG written = 0;
    ASSERT_EQ(stream->Write(xml, sizeof xml - 1, &written), S_OK);
    LARGE_INTEGER start{};
    stream->Seek(start, STREAM_SEEK_SET, nullptr);
    ComPtr<IQnDocument> doc = newDocument();
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_UNKNOWN;
    v.punkVal = stream.Get();
    VARIANT_BOOL ok = 0;
    // Version 1 reads an object for its value, which a stream has not.
    if (kLoadsStreams) {
        ASSERT_EQ(manager_->LoadFile(doc.Get(), v, &ok), S_OK);
        EXPECT_EQ(ok, -1);
        Bstr tag;
        root(doc.Get())->get_tagName(tag.out());
        EXPECT_EQ(tag.str(), u"s");
    } else {
        doc = loadString(u"<s/>");
        EXPECT_EQ(manager_->LoadFile(doc.Get(), v, &ok), DISP_E_TYPEMISMATCH);
    }

    ComPtr<IQnDocument> other = loadString(u"<x>t</x>");
    v.punkVal = other.Get();
    EXPECT_EQ(manager_->LoadFile(doc.Get(), v, &ok),
              kLoadsStreams ? E_NOINTERFACE : DISP_E_TYPEMISMATCH);
    EXPECT_TRUE(root(doc.Get()));

    ComPtr<IQnNode> textNode;
    ASSERT_EQ(root(other.Get())->get_firstChild(textNode.Put()), S_OK);
    Bstr out;
    EXPECT_EQ(manager_->SaveString(textNode.Get(), out.out()), kSaveOfOtherNode);
    EXPECT_EQ(manager_->LoadString(root(other.Get()).Get(), nullptr, &ok), E_NOINTERFACE);
}

// Saving a loaded document through the server gives the library's text back.
TEST_F(Domcom2Test, SaveStringWritesTheTree) {
    ComPtr<IQnDocument> doc = loadString(u"<r a=\"1\"><b>x</b></r>");
    Bstr saved;
    ASSERT_EQ(manager_->SaveString(doc.Get(), saved.out()), S_OK);
    EXPECT_NE(saved.str().find(u"<r a=\"1\"><b>x</b></r>"), std::u16string::npos)
        << BstrToUtf8(saved.b);
    // An element saves under its document, where elements are saved at all.
    ComPtr<IQnElement> r = root(doc.Get());
    Bstr part;
    if (!kSavesElements) {
        EXPECT_EQ(manager_->SaveString(r.Get(), part.out()), E_NOINTERFACE);
        VARIANT_BOOL ok = -1;
        VARIANT path = text("never.xml");
        EXPECT_EQ(manager_->SaveFile(r.Get(), path, &ok), E_NOINTERFACE);
        VariantClear(&path);
        return;
    }
    ASSERT_EQ(manager_->SaveString(r.Get(), part.out()), S_OK);
    EXPECT_NE(part.str().find(u"<b>x</b>"), std::u16string::npos);
}

// Late binding: the merged IDispatch of a node and its child list.
TEST_F(Domcom2Test, LateBoundCallsReachBothFacesOfAnElement) {
    ComPtr<IQnDocument> doc = loadString(u"<r><a/><b/></r>");
    ComPtr<IQnElement> r = root(doc.Get());
    ComPtr<IDispatch> d;
    ASSERT_EQ(r->QueryInterface(IID_IDispatch, d.PutVoid()), S_OK);
    LPOLESTR names[] = {const_cast<LPOLESTR>(u"length")};
    DISPID id = 0;
    ASSERT_EQ(d->GetIDsOfNames(IID_NULL, names, 1, 0, &id), S_OK);
    EXPECT_EQ(id, 0x10041);
#ifndef DOMCOM_TEST_LEVEL1
    // The element's getElementsByTagName names its argument as the document's does.
    LPOLESTR byName[] = {const_cast<LPOLESTR>(u"getElementsByTagName"),
                         const_cast<LPOLESTR>(u"tagName")};
    DISPID ids[2] = {0, 0};
    EXPECT_EQ(d->GetIDsOfNames(IID_NULL, byName, 2, 0, ids), S_OK);
    EXPECT_EQ(ids[0] & 0xFFFF, 72);  // the merged dispatch id of the element face
    EXPECT_EQ(ids[1], 0);
#endif
    DISPPARAMS none{nullptr, nullptr, 0, 0};
    VARIANT result;
    VariantInit(&result);
    ASSERT_EQ(d->Invoke(id, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, &result, nullptr, nullptr),
              S_OK);
    EXPECT_EQ(result.lVal, 2);
    VariantClear(&result);
    ASSERT_EQ(d->Invoke(65, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, &result, nullptr, nullptr),
              S_OK);
    EXPECT_EQ(std::u16string(result.bstrVal), u"r");
    VariantClear(&result);

    // Each face describes itself: the element's interface and its child list.
    ComPtr<IQnNodeList> list;
    ASSERT_EQ(r->QueryInterface(IID_IQnNodeList, list.PutVoid()), S_OK);
    const std::pair<IDispatch*, const IID*> faces[] = {{r.Get(), &IID_IQnElement},
                                                       {list.Get(), &IID_IQnNodeList}};
    for (const auto& [face, iid] : faces)
        EXPECT_TRUE(IsEqualGUID(TypeInfoGuid(face), *iid)) << GuidToString(*iid);
}

// Node arguments of the wrong kind through IDispatch get the member's own
// answer: a list of this server fails as the library's 0x1000, an object that
// is no node of this server with its query's E_NOINTERFACE.
TEST_F(Domcom2Test, LateBoundNodeArgumentsOfTheWrongKindGetTheMembersAnswer) {
    ComPtr<IQnDocument> doc = loadString(u"<r><a/><b/></r>");
    ComPtr<IQnElement> r = root(doc.Get());
    Bstr tag(u"a");
    ComPtr<IQnNodeList> list;
    ASSERT_EQ(r->getElementsByTagName(tag.b, list.Put()), S_OK);
    ComPtr<IQnElement> fresh;
    Bstr name(u"c");
    ASSERT_EQ(doc->createElement(name.b, fresh.Put()), S_OK);
    ComPtr<IDispatch> d;
    ASSERT_EQ(r->QueryInterface(IID_IDispatch, d.PutVoid()), S_OK);
    LPOLESTR names[] = {const_cast<LPOLESTR>(u"appendChild")};
    DISPID id = 0;
    ASSERT_EQ(d->GetIDsOfNames(IID_NULL, names, 1, 0, &id), S_OK);
    struct Row {
        IUnknown* argument;
        HRESULT expect;
    };
    const Row rows[] = {
        {list.Get(), static_cast<HRESULT>(0x80041200u)},
        {manager_.Get(), E_NOINTERFACE},
        {fresh.Get(), S_OK},
    };
    for (const Row& row : rows) {
        VARIANT arg;
        VariantInit(&arg);
        arg.vt = VT_DISPATCH;
        ASSERT_EQ(
            row.argument->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&arg.pdispVal)),
            S_OK);
        DISPPARAMS params{&arg, nullptr, 1, 0};
        VARIANT result;
        VariantInit(&result);
        UINT argErr = 99;
        EXPECT_EQ(d->Invoke(id, IID_NULL, 0, DISPATCH_METHOD, &params, &result, nullptr, &argErr),
                  row.expect);
        VariantClear(&result);
        VariantClear(&arg);
    }
    LONG length = 0;
    ComPtr<IQnNodeList> children;
    ASSERT_EQ(r->get_childNodes(children.Put()), S_OK);
    EXPECT_EQ(children->get_length(&length), S_OK);
    EXPECT_EQ(length, 3);
}

}  // namespace
