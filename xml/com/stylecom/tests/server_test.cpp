// The XSLT server early-bound: compiling and transforming by every kind of input and
// output, the two error modes, the untrusted-caller option, the module's entry points.
// After every test the module can unload.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <thread>

#include "platform/codepage.h"
#include "platform/com/errorinfo.h"
#include "platform/com/registration.h"
#include "platform/com/threads.h"
#include "platform/module.h"
#include "platform/registry.h"
#include "stylecom.h"
#include "testsupport/scratch_folder.h"
#include "xmlbase/baseobject.h"

namespace {

using testsupport::ScratchFolder;

using namespace plat;
using namespace stylecom;
namespace fs = std::filesystem;

using EntryFn = HRESULT (*)();

// Folder of the test's input files, set by the build. Paths are made by appending "/name", so a
// file is reached as kData + "/doc.xml".
const std::string kData = STYLECOM_DATA;

std::u16string u16(const std::string& utf8) {
    return to_utf16(utf8, kCpUtf8);
}
std::string utf8(const char16_t* p, size_t n) {
    return from_utf16(std::u16string_view(p, n), kCpUtf8);
}
// A null BSTR becomes "(null)", which keeps it apart from an empty string: a comparison with ""
// holds only for a BSTR that exists and has length zero.
std::string utf8(BSTR b) {
    return b ? utf8(b, SysStringLen(b)) : std::string("(null)");
}

// Binary mode keeps line ends as they are, so results can be compared byte for byte. A file that
// cannot be opened reads as an empty string, without an error.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A VARIANT cleared when it goes.
struct Var {
    // Public so that tests can set the type and the union directly for shapes the constructors do
    // not offer, such as VT_BYREF. Whatever v owns at the end is freed by VariantClear, so
    // ownership must match its type by then.
    VARIANT v;
    Var() { VariantInit(&v); }
    // The length is passed on explicitly, so zero characters inside the text survive. An empty
    // text gives VT_BSTR with an empty string, which is a different argument from VT_EMPTY.
    explicit Var(const std::string& text) : Var() {
        const std::u16string u = u16(text);
        v.vt = VT_BSTR;
        v.bstrVal = SysAllocStringLen(u.data(), static_cast<UINT>(u.size()));
    }
    // The extra reference balances the release in VariantClear; the caller keeps its own. A null
    // object is allowed and gives a VARIANT of an object type that holds a null pointer. punkVal
    // shares its storage with pdispVal, so the one assignment serves VT_DISPATCH too.
    explicit Var(IUnknown* object, VARTYPE type = VT_UNKNOWN) : Var() {
        v.vt = type;
        v.punkVal = object;
        if (object) object->AddRef();
    }
    ~Var() { VariantClear(&v); }
    // The bits are taken over and the source is set to VT_EMPTY, so that one destructor frees the
    // string, array or object, not both. Copying is deleted for the same reason.
    Var(Var&& o) noexcept : v(o.v) { o.v.vt = VT_EMPTY; }
    Var(const Var&) = delete;
    Var& operator=(const Var&) = delete;
};

// Puts the bytes in a one-dimensional array of VT_UI1 with indexes from 0. The returned Var owns
// the array and destroys it when cleared, so the array must not be freed separately.
Var bytes(const std::string& data) {
    Var out;
    SAFEARRAY* a = SafeArrayCreateVector(VT_UI1, 0, static_cast<std::uint32_t>(data.size()));
    void* raw = nullptr;
    SafeArrayAccessData(a, &raw);
    std::memcpy(raw, data.data(), data.size());
    SafeArrayUnaccessData(a);
    out.v.vt = VT_ARRAY | VT_UI1;
    out.v.parray = a;
    return out;
}

// A client stream over fixed bytes whose last read answers lastResult.
class ByteStream : public ObjectRoot, public ISequentialStream {
  public:
    static const InterfaceEntry* Interfaces() {
        static const InterfaceEntry table[] = {
            PLAT_INTERFACE(ByteStream, ISequentialStream),
            PLAT_INTERFACE_END,
        };
        return table;
    }
    std::string data;
    HRESULT lastResult = S_OK;
    // lastResult is answered on a short read alone. With 1024 bytes of data and a request for
    // 1024, the first read fills the buffer and answers S_OK, and the next one gives 0 bytes and
    // lastResult.
    HRESULT Read(void* buffer, ULONG n, ULONG* got) override {
        const size_t k = std::min<size_t>(n, data.size() - at);
        std::memcpy(buffer, data.data() + at, k);
        at += k;
        *got = static_cast<ULONG>(k);
        return k < n ? lastResult : S_OK;
    }
    HRESULT Write(const void*, ULONG, ULONG*) override { return E_NOTIMPL; }

  private:
    // Reading position; it moves forward and there is no seek, so a stream serves one pass and
    // each case makes a new one.
    size_t at = 0;
};

// Handed to ComObject::Make for the ByteStream objects, which the test program makes itself, apart
// from the objects of the loaded server.
ComModule g_testModule(nullptr, 0);

// Gives each test a fresh registry folder, the loaded and registered server, and a factory made
// through COM by its ProgID. The helpers build on that factory and report failures with EXPECT, so
// a test can get a null pointer back and must check it where it matters.
class StyleServer : public ::testing::Test {
  protected:
    // The order counts: the registry folder is redirected first so that DllRegisterServer writes
    // its rows to the scratch folder, and the rows must exist before the factory can be found by
    // ProgID. A failed ASSERT ends the set-up and the test body is then not run.
    void SetUp() override {
        registry_set_folder(scratch_.path());
        ASSERT_TRUE(server_.load(program_folder() + "/stylecom.so")) << server_.error_text();
        ASSERT_EQ(entry("DllRegisterServer")(), S_OK);
        ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED)));
        factory = create<IQnXSLTFactory>(u"VantrelXSLT.QnXSLTFactory.1", IID_IQnXSLTFactory);
        ASSERT_TRUE(factory);
    }
    // The factory goes first, since DllCanUnloadNow answers E_FAIL while it lives. The test body's
    // local pointers are gone by now, so an object still alive here is a leaked reference.
    // CoUninitialize comes after the last release.
    void TearDown() override {
        factory.Reset();
        // Every object the server made is gone once its clients let go.
        EXPECT_EQ(entry("DllCanUnloadNow")(), S_OK);
        CoUninitialize();
        registry_set_folder("");
    }
    // Finds an exported function by name. The cast to EntryFn is right just for exports that take
    // no argument and return an HRESULT, as the registration and unload functions do.
    EntryFn entry(const char* name) { return server_.entry<EntryFn>(name); }

    // iid must be the identifier of I: PutVoid passes an untyped pointer, so the compiler cannot
    // notice a mismatch. On failure the test is marked failed and the result is null.
    template <class I>
    ComPtr<I> create(const char16_t* progId, const IID& iid) {
        CLSID clsid{};
        EXPECT_EQ(CLSIDFromProgID(progId, &clsid), S_OK);
        ComPtr<I> out;
        EXPECT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, iid, out.PutVoid()), S_OK);
        return out;
    }
    // Wraps data in an input source. Tests use it to pass a document's text, because a plain
    // string given to createProcessor or transformEx is taken as a path.
    ComPtr<IQnXSLTInputSource> inputSource(const VARIANT& data) {
        auto in =
            create<IQnXSLTInputSource>(u"VantrelXSLT.QnXSLTInputSource", IID_IQnXSLTInputSource);
        EXPECT_EQ(in->put_data(data), S_OK);
        return in;
    }
    ComPtr<IQnXSLTProcessor> processor(const VARIANT& xsl) {
        ComPtr<IQnXSLTProcessor> p;
        EXPECT_EQ(factory->createProcessor(xsl, p.Put()), S_OK);
        return p;
    }
    ComPtr<IQnXSLTProcessor> processor(const std::string& xslPath) {
        Var xsl(xslPath);
        return processor(xsl.v);
    }
    // transformEx to a string: "!<hr>" when it fails.
    std::string toText(IQnXSLTProcessor* p, const VARIANT& xml) {
        // A success code without a result, as the return-value error mode gives, shows up as "(not
        // a string)", so it cannot pass for an empty document.
        Var out;
        const HRESULT hr = p->transformEx(xml, VT_BSTR, &out.v);
        if (FAILED(hr)) {
            char buf[16];
            // Eight hexadecimal digits after the mark: 0x80042401 gives "!80042401", nine
            // characters and the end, which fit in the 16.
            std::snprintf(buf, sizeof buf, "!%08X", static_cast<unsigned>(hr));
            return buf;
        }
        return out.v.vt == VT_BSTR ? utf8(out.v.bstrVal) : "(not a string)";
    }
    std::string scratchPath(const char* name) {
        return (fs::path(scratch_.path()) / name).string();
    }

    // Members are destroyed in reverse order: the factory pointer, then the server's module, then
    // the scratch folder. A pointer into the server must therefore be declared after server_.
    ScratchFolder scratch_;
    Module server_;
    ComPtr<IQnXSLTFactory> factory;
};

// What style.xsl makes of doc.xml when the parameter p is not passed. Tests search for it inside
// the result, since an XML declaration can stand before it.
const char kExpected[] = "<out p=\"none\">日本 text</out>";

TEST_F(StyleServer, CompilesAPathAndTransformsToAString) {
    auto p = processor(kData + "/style.xsl");
    ASSERT_TRUE(p);
    Var xml(kData + "/doc.xml");
    const std::string text = toText(p.Get(), xml.v);
    EXPECT_NE(text.find(kExpected), std::string::npos) << text;
    // Parameters stay in force for the later transformations.
    Var value("'given'");
    // The value is an XPath expression, so the inner quotes make it a string literal: 'given'
    // arrives in the output as p="given", without them.
    BSTR name = SysAllocString(u"p");
    EXPECT_EQ(p->addParameter(name, value.v, nullptr), S_OK);
    Var number;
    number.v.vt = VT_I4;
    // A value of type VT_I4 is accepted but has no effect: the transformations below still show
    // "given".
    EXPECT_EQ(p->addParameter(name, number.v, nullptr), S_OK);  // passes nothing
    EXPECT_EQ(p->addParameter(nullptr, value.v, nullptr), E_FAIL);
    SysFreeString(name);
    // Run twice on purpose: the second call shows that the first did not use the parameter up.
    EXPECT_NE(toText(p.Get(), xml.v).find("p=\"given\""), std::string::npos);
    EXPECT_NE(toText(p.Get(), xml.v).find("p=\"given\""), std::string::npos);
    // An internal subset makes a document type declaration of its own (the
    // stylesheet names no system identifier), the subset on a line of its own.
    BSTR subset = SysAllocString(u"<!ENTITY e 'x'>");
    EXPECT_EQ(p->put_internalSubset(subset), S_OK);
    SysFreeString(subset);
    EXPECT_NE(toText(p.Get(), xml.v).find("?>\n<!DOCTYPE out\n[<!ENTITY e 'x'>]>\n<out p="),
              std::string::npos)
        << toText(p.Get(), xml.v);
}

// Documents by every kind of argument and data give the same result.
TEST_F(StyleServer, DocumentsByEveryKindOfInput) {
    // One processor serves all the cases, so they also show that a transformation leaves it fit
    // for the next, whatever form the document came in.
    auto p = processor(kData + "/style.xsl");
    const std::string doc = "<doc><item>日本 text</item></doc>";
    const std::string path = kData + "/doc.xml";
    // The same 31 characters in two encodings: 33 bytes in code page 932, where each of the two
    // kanji takes two bytes, and 62 bytes as UTF-16 in the host's little-endian order. Neither
    // says in its data which encoding it is.
    const std::string cp932 = from_utf16(u16(doc), kCp932);
    std::u16string wide = u16(doc);
    std::string le(reinterpret_cast<const char*>(wide.data()), wide.size() * 2);

    Var pathArg(path);
    Var byRef;
    // byRef points into pathArg and owns nothing, so pathArg must outlive it. Clearing a VT_BYREF
    // variant does not free what it points to.
    byRef.v.vt = VT_BYREF | VT_VARIANT;
    byRef.v.pvarVal = &pathArg.v;
    struct Case {
        const char* what;
        std::function<void(Var&)> make;
    };
    std::vector<ComPtr<IUnknown>> keep;
    // Detach hands the reference to arg, which releases it when cleared. arg must be empty on
    // entry, because its fields are overwritten without clearing. The caller's data variant is
    // cleared when its lambda ends, before the transformation reads the source.
    auto viaSource = [&](Var& arg, const VARIANT& data) {
        auto in = inputSource(data);
        arg.v.vt = VT_DISPATCH;
        arg.v.pdispVal = in.Detach();
    };
    // Makes a new stream each time, since a stream can be read once. The temporary pointer lasts
    // to the end of the caller's statement, by which time the Var built from it holds a reference
    // of its own.
    auto stream = [&](const std::string& data, HRESULT last) {
        HRESULT hr = S_OK;
        auto* s = ComObject<ByteStream>::Make(g_testModule, &hr);
        s->data = data;
        s->lastResult = last;
        return ComPtr<ISequentialStream>(s);
    };
    const Case cases[] = {
        {"path", [&](Var& a) { VariantCopy(&a.v, &pathArg.v); }},
        {"text",
         [&](Var& a) {
             Var d(doc);
             viaSource(a, d.v);
         }},
        {"bytes in the system code page",
         [&](Var& a) {
             Var d = bytes(cp932);
             viaSource(a, d.v);
         }},
        {"bytes with zero after the document",
         [&](Var& a) {
             // The length 5 is given because a plain literal would end at its first character: one
             // zero and four letters. The same result is expected, so the zero must end the
             // document.
             Var d = bytes(cp932 + std::string("\0junk", 5));
             viaSource(a, d.v);
         }},
        {"bytes in an array of two dimensions",
         [&](Var& a) {
             // Rounds the length up to an even number so that it splits into 2 by n: 33 bytes
             // become 34, that is 2 by 17. The filler is a blank, which XML allows after the root
             // element.
             std::string even = cp932;
             even.resize((even.size() + 1) / 2 * 2, ' ');
             const SAFEARRAYBOUND bounds[2] = {{2, 0}, {static_cast<std::uint32_t>(even.size() / 2), 0}};
             Var d;
             d.v.vt = VT_ARRAY | VT_UI1;
             d.v.parray = SafeArrayCreate(VT_UI1, 2, bounds);
             void* raw = nullptr;
             // The elements of a SAFEARRAY lie in one block whatever its dimensions, so one copy
             // fills it. The case expects the bytes to be read in memory order.
             SafeArrayAccessData(d.v.parray, &raw);
             std::memcpy(raw, even.data(), even.size());
             SafeArrayUnaccessData(d.v.parray);
             viaSource(a, d.v);
         }},
        {"UTF-8 bytes with a declaration",
         [&](Var& a) {
             // The kanji have different bytes in UTF-8 and in the system code page, so this gives
             // the expected text only if the declaration decides the encoding.
             Var d = bytes("<?xml version='1.0' encoding='UTF-8'?>" + doc);
             viaSource(a, d.v);
         }},
        {"UTF-8 bytes with a byte-order mark",
         [&](Var& a) {
             Var d = bytes("\xEF\xBB\xBF" + doc);
             viaSource(a, d.v);
         }},
        {"UTF-16LE stream",
         [&](Var& a) {
             Var d(stream(le, S_OK).Get());
             viaSource(a, d.v);
         }},
        {"stream ending with S_FALSE",
         [&](Var& a) {
             // Here the short last read answers S_FALSE in place of S_OK; both count as a normal
             // end of the data.
             Var d(stream(le, S_FALSE).Get());
             viaSource(a, d.v);
         }},
        {"stream of 1024 bytes",
         [&](Var& a) {
             // 512 characters of two bytes make exactly 1024 bytes. A reader asking for 1024 at a
             // time gets a full buffer first and learns of the end from an empty read, so the
             // padding of blanks tests that boundary.
             std::u16string padded = u16(doc);
             padded.resize(512, u' ');
             std::string b(reinterpret_cast<const char*>(padded.data()), 1024);
             Var d(stream(b, S_OK).Get());
             viaSource(a, d.v);
         }},
        {"UTF-8 stream with a declaration",
         [&](Var& a) {
             Var d(stream("<?xml version=\"1.0\" encoding=\"utf-8\"?>" + doc, S_OK).Get());
             viaSource(a, d.v);
         }},
        {"system id of an input source",
         [&](Var& a) {
             // No data is set here, just the system id, so the source has to open the file itself.
             // It is also passed as VT_UNKNOWN, where the other sources go as VT_DISPATCH.
             auto in = create<IQnXSLTInputSource>(u"VantrelXSLT.QnXSLTInputSource",
                                                  IID_IQnXSLTInputSource);
             BSTR id = SysAllocString(u16(path).c_str());
             in->put_systemId(id);
             SysFreeString(id);
             a.v.vt = VT_UNKNOWN;
             a.v.punkVal = in.Detach();
         }},
    };
    // arg is new for each case because the makers write into it without clearing it first.
    for (const Case& c : cases) {
        Var arg;
        c.make(arg);
        EXPECT_NE(toText(p.Get(), arg.v).find(kExpected), std::string::npos) << c.what;
    }
    EXPECT_NE(toText(p.Get(), byRef.v).find(kExpected), std::string::npos) << "by reference";
    // A read that answers a success code other than S_OK and S_FALSE gives no data.
    for (const HRESULT odd : {static_cast<HRESULT>(2), static_cast<HRESULT>(0x00030201)}) {
        // Both codes are positive and pass SUCCEEDED, so a test of the sign alone would accept
        // them. The data itself is the good UTF-16 text, which leaves the answer of the read as
        // the reason for the failure.
        Var d(stream(le, odd).Get());
        Var arg, out;
        viaSource(arg, d.v);
        EXPECT_EQ(p->transformEx(arg.v, VT_BSTR, &out.v), static_cast<HRESULT>(0x80042403)) << odd;
    }
}

TEST_F(StyleServer, RefusedArguments) {
    auto p = processor(kData + "/style.xsl");
    Var path(kData + "/doc.xml");
    Var byRefText;
    // A string by reference is refused as a document, although a VARIANT by reference is accepted
    // there and transform takes a string by reference as its output name.
    byRefText.v.vt = VT_BYREF | VT_BSTR;
    byRefText.v.pbstrVal = &path.v.bstrVal;
    Var empty, number, emptyText("");
    number.v.vt = VT_I4;
    Var emptySource;
    {
        // put_data takes an empty VARIANT and answers S_OK; the lack of a document shows when the
        // source is used.
        Var none;
        auto in = inputSource(none.v);
        emptySource.v.vt = VT_DISPATCH;
        emptySource.v.pdispVal = in.Detach();
    }
    struct Case {
        const char* what;
        // A reference, not a copy: the variants above keep ownership and must stay alive as long
        // as the table.
        const VARIANT& arg;
        HRESULT hr;
    };
    const Case cases[] = {
        {"a string by reference", byRefText.v, DISP_E_TYPEMISMATCH},
        {"a number", number.v, DISP_E_TYPEMISMATCH},
        {"nothing", empty.v, static_cast<HRESULT>(0x80042501)},
        {"an empty path", emptyText.v, static_cast<HRESULT>(0x80042501)},
        {"an input source without data or system id", emptySource.v,
         static_cast<HRESULT>(0x80042501)},
    };
    for (const Case& c : cases) {
        Var out;
        EXPECT_EQ(p->transformEx(c.arg, VT_BSTR, &out.v), c.hr) << c.what;
        // A refused call must leave the result untouched, so that the client has nothing to free.
        EXPECT_EQ(out.v.vt, VT_EMPTY) << c.what;
    }
    Var out;
    // An empty document would give 0x80042501, as in the table above. E_NOTIMPL here shows that
    // the result type is checked before the document.
    EXPECT_EQ(p->transformEx(empty.v, VT_ARRAY | VT_UI1, &out.v), E_NOTIMPL);
    EXPECT_EQ(p->transformEx(path.v, VT_I4, &out.v), DISP_E_TYPEMISMATCH);
    // Starts as true so that the 0 below proves that the failing call wrote it.
    VARIANT_BOOL ok = VARIANT_TRUE;
    // Validation takes 0 or 1, so 2 is out of range. An unknown option, tried further down, gets
    // the same error code.
    EXPECT_EQ(p->SetLoadOption(ENUM_LOAD_VALIDATION, 2, &ok), static_cast<HRESULT>(0x80042505));
    EXPECT_EQ(ok, 0);
    EXPECT_EQ(p->SetLoadOption(ENUM_LOAD_ERROR_NOTIFICATION, 0, &ok), S_OK);
    EXPECT_EQ(ok, 1);  // 1, not VARIANT_TRUE
    EXPECT_EQ(p->SetLoadOption(static_cast<EnumXmlLoadOption>(2), 0, &ok),
              static_cast<HRESULT>(0x80042505));
    // transform's output
    Var none;
    // Three wrong outputs with three answers: a VARIANT that is neither a name nor an object, an
    // object type holding null, and an object that is not a stream, for which the processor itself
    // stands in.
    EXPECT_EQ(p->transform(path.v, none.v, &ok), DISP_E_TYPEMISMATCH);
    Var nullObject(nullptr);
    EXPECT_EQ(p->transform(path.v, nullObject.v, &ok), E_INVALIDARG);
    Var notAStream(p.Get(), VT_DISPATCH);
    EXPECT_EQ(p->transform(path.v, notAStream.v, &ok), E_NOINTERFACE);
    EXPECT_EQ(ok, VARIANT_FALSE);
}

// transform writes the bytes xsltrun writes, to a file (named by a string or a string by
// reference) and to the client's stream.
TEST_F(StyleServer, TransformToAFileOrAStreamWritesWhatXsltrunWrites) {
    // xsltrun runs as a separate process and its file is the standard for the three outputs below.
    // The test stops if it fails, since there would be nothing to compare with.
    const std::string want = scratchPath("want.xml");
    ASSERT_EQ(std::system((std::string(XSLTRUN_PATH) + " -o '" + want + "' " + kData +
                           "/style.xsl " + kData + "/doc.xml")
                              .c_str()),
              0);
    auto p = processor(kData + "/style.xsl");
    Var xml(kData + "/doc.xml");
    VARIANT_BOOL ok = VARIANT_FALSE;
    Var file(scratchPath("got.xml"));
    ASSERT_EQ(p->transform(xml.v, file.v, &ok), S_OK);
    EXPECT_EQ(ok, VARIANT_TRUE);
    EXPECT_EQ(readFile(scratchPath("got.xml")), readFile(want));

    Var name(scratchPath("byref.xml"));
    Var byRef;
    byRef.v.vt = VT_BYREF | VT_BSTR;
    // Points at name's string, which name still owns and must keep until the call returns.
    byRef.v.pbstrVal = &name.v.bstrVal;
    ASSERT_EQ(p->transform(xml.v, byRef.v, &ok), S_OK);
    EXPECT_EQ(readFile(scratchPath("byref.xml")), readFile(want));

    ComPtr<IStream> memory;
    ASSERT_EQ(CreateMemoryStream(memory.Put()), S_OK);
    Var target(memory.Get());
    ok = VARIANT_FALSE;
    ASSERT_EQ(p->transform(xml.v, target.v, &ok), S_OK);
    EXPECT_EQ(ok, VARIANT_TRUE);
    LARGE_INTEGER zero{};
    // Writing left the position at the end, so without the seek the read would give nothing.
    memory->Seek(zero, STREAM_SEEK_SET, nullptr);
    // The result must fit in 4096 bytes; n, the count actually read, then cuts the buffer to size.
    std::string got(4096, '\0');
    ULONG n = 0;
    memory->Read(got.data(), static_cast<ULONG>(got.size()), &n);
    got.resize(n);
    EXPECT_EQ(got, readFile(want));
}

TEST_F(StyleServer, ParseErrorsAsErrorInformationOrAsTheExceptionObject) {
    Var broken(kData + "/broken.xsl");
    ComPtr<IQnXSLTProcessor> none;
    // Clears the thread's error object, so that what GetErrorInfo finds afterwards comes from this
    // call and not from an earlier failure.
    SetErrorInfo(0, nullptr);
    EXPECT_EQ(factory->createProcessor(broken.v, none.Put()), static_cast<HRESULT>(0x80042401));
    EXPECT_FALSE(none);
    ComPtr<IErrorInfo> info;
    ASSERT_EQ(GetErrorInfo(0, info.Put()), S_OK);
    BSTR source = nullptr, description = nullptr;
    info->GetSource(&source);
    info->GetDescription(&description);
    EXPECT_EQ(utf8(source), "VantrelXSLT.QnXSLTFactory.1");
    EXPECT_NE(utf8(description), "") << utf8(description);
    SysFreeString(source);
    SysFreeString(description);

    auto p = processor(kData + "/style.xsl");
    ComPtr<IQnXSLTException> last;
    ASSERT_EQ(p->get_XSLTException(last.Put()), S_OK);
    EXPECT_FALSE(last);  // none on a fresh processor
    Var bad("<doc><item></doc>");
    auto in = inputSource(bad.v);
    Var arg(in.Get(), VT_DISPATCH);
    // Mode 0: error information with no source (the processor has no ProgID).
    Var out;
    SetErrorInfo(0, nullptr);
    EXPECT_EQ(p->transformEx(arg.v, VT_BSTR, &out.v), static_cast<HRESULT>(0x80042401));
    ASSERT_EQ(GetErrorInfo(0, info.Put()), S_OK);
    info->GetSource(&source);
    // Needs an empty string that exists: a null BSTR would read as "(null)" and fail.
    EXPECT_EQ(utf8(source), "");
    SysFreeString(source);
    // Mode 1: S_OK and the exception object.
    VARIANT_BOOL ok = VARIANT_FALSE;
    ASSERT_EQ(
        p->SetLoadOption(ENUM_LOAD_ERROR_NOTIFICATION, ENUM_ERROR_NOTIFICATION_BY_RET_VALUE, &ok),
        S_OK);
    // The same document as above now counts as a successful call. A client in this mode has to
    // look at the empty result and at get_XSLTException to notice the failure.
    EXPECT_EQ(p->transformEx(arg.v, VT_BSTR, &out.v), S_OK);
    EXPECT_EQ(out.v.vt, VT_EMPTY);
    ASSERT_EQ(p->get_XSLTException(last.Put()), S_OK);
    ASSERT_TRUE(last);
    LONG number = 0, line = 0, column = 0;
    last->get_Number(&number);
    last->get_Line(&line);
    last->get_Column(&column);
    EXPECT_EQ(static_cast<unsigned>(number), 0x80042401u);
    EXPECT_EQ(line, 1);
    EXPECT_GT(column, 0);
    // A later success keeps it; a later failure replaces it.
    Var xml(kData + "/doc.xml");
    EXPECT_NE(toText(p.Get(), xml.v).find(kExpected), std::string::npos);
    ComPtr<IQnXSLTException> still;
    p->get_XSLTException(still.Put());
    // Compares addresses: the very same exception object must still be there, not an equal new
    // one.
    EXPECT_EQ(still.Get(), last.Get());
    // Rejecting an option follows the error mode too: with return-value notification an
    // out-of-range value answers S_OK with 0 in ok and records 0x80042505, whereas in the default
    // mode the call itself fails.
    EXPECT_EQ(p->SetLoadOption(ENUM_LOAD_VALIDATION, 5, &ok), S_OK);
    EXPECT_EQ(ok, 0);
    p->get_XSLTException(still.Put());
    ASSERT_TRUE(still);
    EXPECT_NE(still.Get(), last.Get());
    still->get_Number(&number);
    EXPECT_EQ(static_cast<unsigned>(number), 0x80042505u);
    // A value that is not null beforehand, so that the null below proves get_URI wrote it. This
    // error belongs to no document and has no URI.
    BSTR uri = reinterpret_cast<BSTR>(1);
    still->get_URI(&uri);
    EXPECT_EQ(uri, nullptr);
    // The source's parse error names the file.
    Var missing(kData + "/broken.xsl");
    // The stylesheet that does not parse is used as the source document, this time by path, so
    // that the recorded error has a file to name.
    EXPECT_EQ(p->transformEx(missing.v, VT_BSTR, &out.v), S_OK);
    p->get_XSLTException(still.Put());
    still->get_URI(&uri);
    EXPECT_NE(utf8(uri).find("broken.xsl"), std::string::npos) << utf8(uri);
    SysFreeString(uri);
}

// With the untrusted-caller option nothing is read by name: transform is refused, and so
// are paths, URLs and included modules in createProcessor and transformEx; text works.
TEST_F(StyleServer, ValidationLoadOptionChecksSourceDocuments) {
    auto p = processor(kData + "/style.xsl");
    // Well-formed but not valid: the declaration says doc is empty, yet it holds an item. Without
    // validation it transforms; with it, it fails. The second document's declarations match its
    // content and pass both ways.
    Var invalid("<!DOCTYPE doc [<!ELEMENT doc EMPTY>]><doc><item>x</item></doc>");
    Var valid(
        "<!DOCTYPE doc [<!ELEMENT doc (item)><!ELEMENT item (#PCDATA)>]><doc><item>y</item></doc>");
    auto invalidSource = inputSource(invalid.v);
    auto validSource = inputSource(valid.v);
    Var invalidArg(invalidSource.Get(), VT_DISPATCH), validArg(validSource.Get(), VT_DISPATCH);
    EXPECT_NE(toText(p.Get(), invalidArg.v).find(">x</out>"), std::string::npos);
    VARIANT_BOOL ok = VARIANT_FALSE;
    ASSERT_EQ(p->SetLoadOption(ENUM_LOAD_VALIDATION, 1, &ok), S_OK);
    EXPECT_EQ(ok, 1);
    // A validity error has the same code as a document that is not well-formed, so the code alone
    // does not tell them apart.
    EXPECT_EQ(toText(p.Get(), invalidArg.v), "!80042401");
    EXPECT_NE(toText(p.Get(), validArg.v).find(">y</out>"), std::string::npos);
    // The option can be turned off again and applies from the next transformation on, with the
    // same processor.
    ASSERT_EQ(p->SetLoadOption(ENUM_LOAD_VALIDATION, 0, &ok), S_OK);
    EXPECT_NE(toText(p.Get(), invalidArg.v).find(">x</out>"), std::string::npos);
}

TEST_F(StyleServer, UntrustedCallersReadNothingByName) {
    ComPtr<IObjectSafety> safety;
    ASSERT_EQ(factory->QueryInterface(IID_IObjectSafety, safety.PutVoid()), S_OK);
    // The second argument is the mask of options to change, the third their new values. Mask 3
    // includes an option the factory does not support, so the whole call fails.
    EXPECT_EQ(safety->SetInterfaceSafetyOptions(IID_IQnXSLTFactory, 3, 1), E_FAIL);
    ASSERT_EQ(safety->SetInterfaceSafetyOptions(IID_IQnXSLTFactory, 1, 1), S_OK);
    EXPECT_EQ(safety->SetInterfaceSafetyOptions(IID_IQnXSLTFactory, 1, 0), E_FAIL);  // stays set
    // An empty mask changes nothing and succeeds, and the option stays on.
    EXPECT_EQ(safety->SetInterfaceSafetyOptions(IID_IQnXSLTFactory, 0, 0), S_OK);
    DWORD supported = 0, enabled = 0;
    // The option was set through IQnXSLTFactory and is read back through IDispatch: it holds for
    // the whole object, not for one interface.
    ASSERT_EQ(safety->GetInterfaceSafetyOptions(IID_IDispatch, &supported, &enabled), S_OK);
    EXPECT_EQ(enabled, 1u);

    const HRESULT refused = static_cast<HRESULT>(0x80041330);
    Var path(kData + "/style.xsl");
    ComPtr<IQnXSLTProcessor> p;
    EXPECT_EQ(factory->createProcessor(path.v, p.Put()), refused);
    // The stylesheet comes as text, which is allowed, but the module it includes has to be fetched
    // by name, and that is what is refused.
    Var includer(readFile(kData + "/includer.xsl"));
    auto includerSource = inputSource(includer.v);
    Var includerArg(includerSource.Get(), VT_DISPATCH);
    EXPECT_EQ(factory->createProcessor(includerArg.v, p.Put()), refused);

    Var text(readFile(kData + "/style.xsl"));
    auto styleSource = inputSource(text.v);
    Var styleArg(styleSource.Get(), VT_DISPATCH);
    // The factory hands its restriction to the processor it makes, which is why the path is
    // refused below without a setting on p.
    ASSERT_EQ(factory->createProcessor(styleArg.v, p.Put()), S_OK);
    Var xml(kData + "/doc.xml");
    EXPECT_EQ(toText(p.Get(), xml.v), "!80041330");
    VARIANT_BOOL ok = VARIANT_TRUE;
    Var file(scratchPath("out.xml"));
    EXPECT_EQ(p->transform(xml.v, file.v, &ok), refused);
    EXPECT_EQ(ok, VARIANT_FALSE);
    // The refusal comes before the output is opened, so no file is left behind, not even an empty
    // one.
    EXPECT_FALSE(fs::exists(scratchPath("out.xml")));
    Var doc(readFile(kData + "/doc.xml"));
    auto docSource = inputSource(doc.v);
    Var docArg(docSource.Get(), VT_DISPATCH);
    EXPECT_NE(toText(p.Get(), docArg.v).find(kExpected), std::string::npos);
    // document() of a local file is refused as well, by a processor made restricted and by
    // one restricted later; without the option it reads the file.
    Var reader(
        "<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform'>"
        "<xsl:template match='/'><r><xsl:value-of select=\"count(document('" +
        kData + "/doc.xml'))\"/></r></xsl:template></xsl:stylesheet>");
    auto readerSource = inputSource(reader.v);
    Var readerArg(readerSource.Get(), VT_DISPATCH);
    ComPtr<IQnXSLTProcessor> documents;
    // Compiling succeeds because document() opens its file while transforming; the refusal
    // therefore comes from transformEx.
    ASSERT_EQ(factory->createProcessor(readerArg.v, documents.Put()), S_OK);
    EXPECT_EQ(toText(documents.Get(), docArg.v), "!80041330");
    ComPtr<IQnXSLTProcessor> open;  // made by a factory without the option
    {
        // The option belongs to one factory object, so a second factory is unrestricted. It is
        // released at the end of this block, before the processor it made is used.
        auto plain = create<IQnXSLTFactory>(u"VantrelXSLT.QnXSLTFactory.1", IID_IQnXSLTFactory);
        ASSERT_TRUE(plain);
        ASSERT_EQ(plain->createProcessor(readerArg.v, open.Put()), S_OK);
    }
    EXPECT_NE(toText(open.Get(), docArg.v).find("<r>1</r>"), std::string::npos);
    EXPECT_EQ(open->set_dwParentSafety(1), S_OK);
    EXPECT_EQ(toText(open.Get(), docArg.v), "!80041330");
    // A client cannot lift the ban.
    EXPECT_EQ(p->set_dwParentSafety(0), S_OK);
    EXPECT_EQ(p->transform(docArg.v, file.v, &ok), refused);
    // In mode 1 the refusal is recorded.
    ASSERT_EQ(p->SetLoadOption(ENUM_LOAD_ERROR_NOTIFICATION, 1, &ok), S_OK);
    EXPECT_EQ(p->transform(docArg.v, file.v, &ok), S_OK);
    EXPECT_EQ(ok, VARIANT_FALSE);
}

// The interfaces of the header widl writes for the description: ids, bases and members
// in slot order, read from its text.
struct HeaderInterface {
    // The members stand in the order of the virtual table and exclude inherited ones. The default
    // comparison checks that order too, so two swapped methods count as a difference.
    std::string iid, base;
    std::vector<std::string> members;
    bool operator==(const HeaderInterface&) const = default;
};

// The names the method pattern finds from start to the interface's closing "};".
std::vector<std::string> members(const std::string& text, std::size_t start,
                                 const std::regex& method) {
    // start must lie after the interface's head, otherwise the first closing brace could belong to
    // something earlier. The pattern's first group must be the method name.
    std::vector<std::string> out;
    const std::string body = text.substr(start, text.find("};", start) - start);
    for (auto m = std::sregex_iterator(body.begin(), body.end(), method);
         m != std::sregex_iterator(); ++m)
        out.push_back((*m)[1]);
    return out;
}

std::map<std::string, HeaderInterface> widlInterfaces(const std::string& text) {
    std::map<std::string, HeaderInterface> out;
    const std::regex head(
        R"re(MIDL_INTERFACE\("([0-9a-fA-F-]+)"\)\s*\n\s*(\w+)\s*:\s*public\s+(\w+))re");
    const std::regex method(R"(virtual\s+\w+\s+STDMETHODCALLTYPE\s+(\w+)\()");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), head);
         it != std::sregex_iterator(); ++it) {
        HeaderInterface itf{(*it)[1], (*it)[3], {}};
        // The search begins right after the head and ends at this interface's closing brace, so
        // methods of the next one are not taken in.
        itf.members = members(text, it->position() + it->length(), method);
        out[(*it)[2]] = itf;
    }
    return out;
}

// The same from the header of our own description compiler.
std::map<std::string, HeaderInterface> ourInterfaces(const std::string& text) {
    std::map<std::string, HeaderInterface> out;
    // Groups: 1 the name, 2 to 4 the first three fields of the identifier, 5 the list of its last
    // eight bytes, 6 the base. The struct must follow directly on its identifier, or the interface
    // is not found.
    const std::regex id(
        R"(IID_(\w+) = \{0x([0-9A-F]{8}), 0x([0-9A-F]{4}), 0x([0-9A-F]{4}), \{((?:0x[0-9A-F]{2},? ?){8})\}\};\s*struct \w+ : plat::(\w+) \{)");
    const std::regex method(R"(virtual plat::HRESULT (\w+)\()");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), id); it != std::sregex_iterator();
         ++it) {
        std::string bytes;
        const std::string list = (*it)[5];
        // Takes the two digits after each "0x", giving 16 digits, which are then split after the
        // fourth. Bytes C0, 00 and so on up to 46 give C000-000000000046.
        for (std::size_t k = list.find("0x"); k != std::string::npos; k = list.find("0x", k + 2))
            bytes += list.substr(k + 2, 2);
        std::string iid = std::string((*it)[2]) + "-" + std::string((*it)[3]) + "-" +
                          std::string((*it)[4]) + "-" + bytes.substr(0, 4) + "-" + bytes.substr(4);
        // The two headers can differ in the case of the digits, so ours are brought to lower case.
        // The cast matters because tolower is undefined for negative characters.
        for (char& c : iid) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        HeaderInterface itf{iid, (*it)[6], {}};
        itf.members = members(text, it->position() + it->length(), method);
        out[(*it)[1]] = itf;
    }
    return out;
}

TEST_F(StyleServer, HeaderAgreesWithWidl) {
    const char* widl = "/usr/bin/x86_64-w64-mingw32-widl";
    if (!fs::exists(widl)) GTEST_SKIP() << "widl (mingw-w64-tools) is not installed";
    const std::string out = scratchPath("stylecom_widl.h");
    // widl takes no attribute on an enumeration's constant (our compiler takes a help
    // string there): it reads a copy without them.
    const std::string idl = scratchPath("stylecom.idl");
    // The temporary stream is closed at the end of this statement, so the copy is complete on disk
    // before widl reads it. A help string is dropped where a name and an equals sign follow, which
    // leaves those on interfaces and methods.
    std::ofstream(idl) << std::regex_replace(readFile(STYLECOM_IDL),
                                             std::regex(R"(\[helpstring\("[^"]*"\)\]\s*(\w+\s*=))"),
                                             "$1");
    const std::string cmd = std::string(widl) + " -I" STYLECOM_WIDL_INCLUDE " -h -o '" + out +
                            "' '" + idl + "' 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    const auto theirs = widlInterfaces(readFile(out));
    const auto ours = ourInterfaces(readFile(STYLECOM_HEADER));
    // Without a fixed count, patterns that matched nothing in either header would give two empty
    // maps, which compare as equal.
    ASSERT_EQ(ours.size(), 4u);
    EXPECT_EQ(ours, theirs);
}

TEST_F(StyleServer, ModuleEntryPointsAndClassTraits) {
    EXPECT_EQ(entry("DllCanUnloadNow")(), E_FAIL);  // the factory is alive
    CLSID clsid{};
    EXPECT_EQ(CLSIDFromProgID(u"VantrelXSLT.QnXSLTInputSource", &clsid), S_OK);
    // The processor and the exception have no ProgID and no class to create: a client gets them
    // from createProcessor and get_XSLTException. The input source and the factory can be created
    // directly.
    EXPECT_NE(CLSIDFromProgID(u"VantrelXSLT.QnXSLTProcessor", &clsid), S_OK);
    EXPECT_NE(CLSIDFromProgID(u"VantrelXSLT.QnXSLTException", &clsid), S_OK);
    ComPtr<IUnknown> object;
    EXPECT_EQ(CoCreateInstance(CLSID_QnXSLTProcessor, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown,
                               object.PutVoid()),
              REGDB_E_CLASSNOTREG);
    ComPtr<ISupportErrorInfo> errors;
    ASSERT_EQ(factory->QueryInterface(IID_ISupportErrorInfo, errors.PutVoid()), S_OK);
    EXPECT_EQ(errors->InterfaceSupportsErrorInfo(IID_IQnXSLTFactory), S_OK);
    // Error information is promised for the factory's own interface and not for others it also
    // implements.
    EXPECT_EQ(errors->InterfaceSupportsErrorInfo(IID_IDispatch), E_FAIL);
    ComPtr<IUnknown> marshal;
    EXPECT_EQ(factory->QueryInterface(IID_IMarshal, marshal.PutVoid()), S_OK);
    Var ignored;
    EXPECT_EQ(factory->put_EntityResolver(ignored.v), E_NOTIMPL);

    auto p = processor(kData + "/style.xsl");
    ComPtr<IObjectSafety> none;
    EXPECT_EQ(p->QueryInterface(IID_IObjectSafety, none.PutVoid()), E_NOINTERFACE);
    BSTR subset = SysAllocString(u"<!ENTITY e 'x'>");
    EXPECT_EQ(p->put_internalSubset(subset), S_OK);
    SysFreeString(subset);
    subset = nullptr;
    EXPECT_EQ(p->get_internalSubset(&subset), S_OK);
    EXPECT_EQ(utf8(subset), "<!ENTITY e 'x'>");
    SysFreeString(subset);
    p.Reset();

    // Unregistering removes the rows and answers S_OK, also when nothing is left
    // to remove.
    EXPECT_EQ(entry("DllUnregisterServer")(), S_OK);
    // The row of the ProgID without a version number goes too; the fixture creates the factory by
    // the one with a version.
    EXPECT_NE(CLSIDFromProgID(u"VantrelXSLT.QnXSLTFactory", &clsid), S_OK);
    EXPECT_EQ(entry("DllUnregisterServer")(), S_OK);
    // Registering again shows that removal left the registry in a state the server can write to.
    EXPECT_EQ(entry("DllRegisterServer")(), S_OK);
}

// Parameter names are the type library's; the value of a property put has none, neither in
// GetNames nor for a named argument.
TEST_F(StyleServer, APropertyPutValueHasNoName) {
    ComPtr<ITypeInfo> info;
    ASSERT_EQ(factory->GetTypeInfo(0, 0, info.Put()), S_OK);
    const auto names = [&](MEMBERID id) {
        // Room for a member's own name, which comes first, and up to three parameters. The strings
        // belong to the caller and are freed as they are copied.
        BSTR got[4] = {};
        UINT count = 0;
        EXPECT_EQ(info->GetNames(id, got, 4, &count), S_OK);
        std::vector<std::string> out;
        for (UINT i = 0; i < count; ++i) {
            out.push_back(utf8(got[i]));
            SysFreeString(got[i]);
        }
        return out;
    };
    EXPECT_EQ(names(2), std::vector<std::string>{"EntityResolver"});  // a put only
    // The parentheses keep the macro from taking the commas inside the braces as separators
    // between its arguments.
    EXPECT_EQ(names(1), (std::vector<std::string>{"createProcessor", "xsl", "processor"}));
    LPOLESTR asked[] = {const_cast<LPOLESTR>(u"EntityResolver"), const_cast<LPOLESTR>(u"None")};
    DISPID ids[2] = {};
    // One unknown name fails the whole call, yet the ids are still filled in: the member's own
    // where it is known and DISPID_UNKNOWN for the rest.
    EXPECT_EQ(factory->GetIDsOfNames(IID_NULL, asked, 2, 0, ids), DISP_E_UNKNOWNNAME);
    EXPECT_EQ(ids[0], 2);
    EXPECT_EQ(ids[1], DISPID_UNKNOWN);
    asked[0] = const_cast<LPOLESTR>(u"createProcessor");
    asked[1] = const_cast<LPOLESTR>(u"xsl");
    EXPECT_EQ(factory->GetIDsOfNames(IID_NULL, asked, 2, 0, ids), S_OK);
    // The id of a parameter is its position, counted from 0.
    EXPECT_EQ(ids[1], 0);
}

// Each enumeration of the type library and each of its constants carries its help
// string, trailing blanks included.
TEST_F(StyleServer, EnumerationsAndTheirConstantsCarryTheirHelpStrings) {
    ComPtr<ITypeInfo> factoryInfo;
    ASSERT_EQ(factory->GetTypeInfo(0, 0, factoryInfo.Put()), S_OK);
    ComPtr<ITypeLib> lib;
    UINT index = 0;
    // The library is reached through the factory's own type information, so the test needs neither
    // its identifier nor its file.
    ASSERT_EQ(factoryInfo->GetContainingTypeLib(lib.Put(), &index), S_OK);
    std::map<std::string, std::vector<std::string>> seen;  // enumeration -> its help, then each
                                                          // constant's "name=value help"
    for (UINT i = 0; i < lib->GetTypeInfoCount(); ++i) {
        TYPEKIND kind{};
        ASSERT_EQ(lib->GetTypeInfoType(i, &kind), S_OK);
        if (kind != TKIND_ENUM) continue;
        ComPtr<ITypeInfo> info;
        ASSERT_EQ(lib->GetTypeInfo(i, info.Put()), S_OK);
        const auto documentation = [&](MEMBERID id) {
            BSTR name = nullptr, doc = nullptr;
            EXPECT_EQ(info->GetDocumentation(id, &name, &doc, nullptr, nullptr), S_OK);
            std::pair<std::string, std::string> out{utf8(name), utf8(doc)};
            SysFreeString(name);
            SysFreeString(doc);
            return out;
        };
        // Id -1 asks for the documentation of the type itself instead of one of its members.
        const auto [enumName, enumHelp] = documentation(-1);
        std::vector<std::string>& rows = seen[enumName];
        rows.push_back(enumHelp);
        for (UINT c = 0;; ++c) {
            VARDESC* var = nullptr;
            // The constants are not counted beforehand: the loop ends at the first index without a
            // description.
            if (info->GetVarDesc(c, &var) != S_OK) break;
            const auto [name, help] = documentation(var->memid);
            rows.push_back(name + "=" + std::to_string(var->lpvarValue->lVal) + " " + help);
            // Must come after the row is built, because the constant's value is read through this
            // description.
            info->ReleaseVarDesc(var);
        }
    }
    const std::map<std::string, std::vector<std::string>> expected = {
        {"EnumXmlValidation",
         {"Enum EnumXmlValidation ", "ENUM_VALIDATION_OFF=0 Parser VALIDATION OFF",
          "ENUM_VALIDATION_ON=1 Parser VALIDATION ON"}},
        {"EnumXmlErrorNotification",
         {"Enum EnumXmlErrorNotification ",
          "ENUM_ERROR_NOTIFICATION_BY_EXCEPTION=0 Error by exception ",
          "ENUM_ERROR_NOTIFICATION_BY_RET_VALUE=1 Error by ret_value "}},
        {"EnumXmlLoadOption",
         {"Enum EnumXmlLoadOption", "ENUM_LOAD_VALIDATION=1 Deal LOAD_VALIDATION",
          "ENUM_LOAD_ERROR_NOTIFICATION=128 Deal LOAD_ERROR_NOTIFICATION"}},
    };
    EXPECT_EQ(seen, expected);
}

// For every case of the conformance data that the processor passes, createProcessor and
// transformEx give xsltrun's text, and transform to a file and to a memory stream its bytes.
TEST_F(StyleServer, ConformanceCasesGiveWhatXsltrunGives) {
    const fs::path data = fs::path(STYLECOM_SHARED) / "testdata" / "xslt";
    if (!fs::exists(data)) GTEST_SKIP() << "no conformance data";
    std::set<std::string> notYet;
    // Cases listed as not passing yet. The id is the text up to the first blank, or the whole line
    // if there is none; empty lines and lines starting with # are skipped.
    std::ifstream list(STYLECOM_NOT_YET);
    for (std::string line; std::getline(list, line);)
        if (!line.empty() && line[0] != '#') notYet.insert(line.substr(0, line.find(' ')));
    const fs::path here = fs::current_path();
    int compared = 0;
    for (const char* folder : {"REC", "XSLTMark"}) {
        // xsltrun is given bare file names below, so it must start in the data folder. The old
        // folder is put back at the end of the test.
        fs::current_path(data / folder);
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(data / folder))
            if (e.path().extension() == ".xsl") names.push_back(e.path().stem().string());
        // A directory lists its files in no fixed order; sorting makes the runs repeatable.
        std::sort(names.begin(), names.end());
        for (const std::string& name : names) {
            const std::string id = std::string(folder) + "/" + name;
            // Left out are the listed cases, stylesheets without a document of the same name, and
            // those with an .err file beside them.
            if (notYet.count(id) || !fs::exists(name + ".xml") || fs::exists(name + ".err"))
                continue;
            const std::string want = scratchPath("want.out");
            // The name is the same for each case, so the previous result is removed and cannot be
            // mistaken for this one's.
            fs::remove(want);
            const std::string run = std::string(XSLTRUN_PATH) + " -o '" + want + "' " + name +
                                    ".xsl " + name + ".xml 2>/dev/null";
            if (std::system(run.c_str()) != 0) continue;
            const std::string bytes = readFile(want);
            Var xsl((data / folder / (name + ".xsl")).string());
            Var xml((data / folder / (name + ".xml")).string());
            ComPtr<IQnXSLTProcessor> p;
            ASSERT_EQ(factory->createProcessor(xsl.v, p.Put()), S_OK) << id;
            EXPECT_EQ(toText(p.Get(), xml.v), bytes) << id;
            Var file(scratchPath("got.out"));
            VARIANT_BOOL ok = VARIANT_FALSE;
            ASSERT_EQ(p->transform(xml.v, file.v, &ok), S_OK) << id;
            EXPECT_EQ(readFile(scratchPath("got.out")), bytes) << id;
            ComPtr<IStream> memory;
            ASSERT_EQ(CreateMemoryStream(memory.Put()), S_OK);
            Var target(memory.Get());
            ASSERT_EQ(p->transform(xml.v, target.v, &ok), S_OK) << id;
            LARGE_INTEGER zero{};
            memory->Seek(zero, STREAM_SEEK_SET, nullptr);
            // The 16 extra bytes let a result that is too long show up: with a buffer of the exact
            // size, surplus output would go unread and the comparison would still hold.
            std::string got(bytes.size() + 16, '\0');
            ULONG n = 0;
            memory->Read(got.data(), static_cast<ULONG>(got.size()), &n);
            got.resize(n);
            EXPECT_EQ(got, bytes) << id;
            ++compared;
        }
    }
    fs::current_path(here);
    // If each case were skipped, the loop would have checked nothing; this makes that a failure.
    EXPECT_GT(compared, 0);
}

// The registry rows, as comreg lists them, with the module's path as "%MODULE%".
TEST_F(StyleServer, RegistryRowsAsComregListsThem) {
    const std::string listed = scratchPath("dump.txt");
    // comreg is a process of its own and does not see the folder set in this one, so the
    // environment variable tells it where the registry is.
    const std::string cmd = "ORVANE_REGISTRY='" + std::string(scratch_.path()) + "' " COMREG_PATH +
                            " dump > '" + listed + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    std::string text = readFile(listed);
    const std::string module = program_folder() + "/stylecom.so";
    // The path differs from one build to another. The loop ends because each round takes one
    // occurrence away and the replacement does not contain the path.
    for (std::size_t at; (at = text.find(module)) != std::string::npos;)
        text.replace(at, module.size(), "%MODULE%");
    EXPECT_EQ(text, readFile(STYLECOM_TESTS "/registry.expected"));
}

// The server's own message texts follow the thread's locale.
TEST_F(StyleServer, MessageTextsInTheThreadsLanguage) {
    auto p = processor(kData + "/style.xsl");
    auto description = [&] {
        VARIANT_BOOL ok = VARIANT_FALSE;
        // The processor is in its default error mode, so the rejected value fails the call and
        // leaves error information, whose text is made anew each time and follows the locale set
        // just before.
        EXPECT_EQ(p->SetLoadOption(ENUM_LOAD_VALIDATION, 2, &ok), static_cast<HRESULT>(0x80042505));
        ComPtr<IErrorInfo> info;
        EXPECT_EQ(GetErrorInfo(0, info.Put()), S_OK);
        BSTR text = nullptr;
        if (info) info->GetDescription(&text);
        const std::string out = utf8(text);
        SysFreeString(text);
        return out;
    };
    // The locale belongs to the thread, which goes on to run other tests, so it is put back at the
    // end.
    const std::uint32_t before = RAVAZ::GetThreadLocale();
    RAVAZ::SetThreadLocale(1033);
    EXPECT_EQ(description(), "The load option is not valid.");
    RAVAZ::SetThreadLocale(1041);
    EXPECT_EQ(description(), "読み込みオプションが正しくありません。");
    RAVAZ::SetThreadLocale(before);
}

// Two processors transforming on two threads at once give what one thread gives.
TEST_F(StyleServer, TwoProcessorsOnTwoThreads) {
    auto first = processor(kData + "/style.xsl");
    auto second = processor(kData + "/style.xsl");
    Var xml(kData + "/doc.xml");
    // Taken before the threads start, so the result to match comes from a single thread. Both
    // processors use the same stylesheet and the same document.
    const std::string want = toText(first.Get(), xml.v);
    std::string got[2];
    auto run = [&](IQnXSLTProcessor* p, std::string& out) {
        // COM is entered per thread; the fixture's call covers the main thread's own use of it.
        CoInitializeEx(nullptr, COINIT_MULTITHREADED);
        // Stops at the first result that differs and keeps it, so the failure message shows the
        // wrong text. An empty string means that all 20 rounds matched.
        for (int i = 0; i < 20 && out.empty(); ++i) {
            const std::string t = toText(p, xml.v);
            if (t != want) out = t;
        }
        CoUninitialize();
    };
    // A thread copies its arguments, so the reference wrapper is needed for the result to land in
    // got. Each thread writes to its own element, and both are read after the joins.
    std::thread a(run, first.Get(), std::ref(got[0]));
    std::thread b(run, second.Get(), std::ref(got[1]));
    a.join();
    b.join();
    EXPECT_EQ(got[0], "");
    EXPECT_EQ(got[1], "");
}

}  // namespace
