// The exception and input-source objects, the error record and its reports, the reading of
// document arguments and the message texts of the server's numbers.
#include "objects.h"

#include <cctype>
#include <string_view>

#include "markscan/bytestream.h"
#include "platform/codepage.h"
#include "platform/com/registration.h"
#include "platform/module.h"

namespace stylecom {

// ---------------------------------------------------------------- texts

namespace {

// An empty view may carry a null pointer, so a zero length is given the empty literal instead.
CVovidString makeText(const char16_t* p, size_t n) {
    return CVovidString(RAVAZ::g_pETC_MemMngMalloc, n ? p : u"", static_cast<unsigned long>(n));
}
CVovidString makeText(std::u16string_view s) {
    return makeText(s.data(), s.size());
}
std::u16string wide(const CVovidString& s) {
    return std::u16string(s.getBuffer(), s.length());
}

// Keeps "no value" apart from "empty value": the first gives a null BSTR, the second an allocated
// one of length 0. Since null already means absent, a failed allocation has to be thrown.
BSTR newBstr(const std::optional<std::u16string>& value) {
    if (!value) return nullptr;
    BSTR b = SysAllocStringLen(value->data(), static_cast<UINT>(value->size()));
    if (b == nullptr) throw ComError(E_OUTOFMEMORY);
    return b;
}

// Frees the string when the scope is left, also by an exception; SysFreeString accepts null. It
// must not be copied, since both copies would free the same string.
struct Bstr {
    BSTR b = nullptr;
    ~Bstr() { SysFreeString(b); }
};

}  // namespace

// Null is refused here with E_FAIL, so callers that want another answer for it must test first, as
// fromSystemId does.
CVovidString TextOf(BSTR b) {
    if (b == nullptr) throw ComError(E_FAIL);
    return CVovidString(RAVAZ::g_pETC_MemMngMalloc, b);
}

// Problems with the message library give a fixed substitute sentence, not an exception, so the
// error being put together can still be raised with its own number. Only the low 16 bits select
// the text: 0x10005 looks up 5.
CVovidString loadComMessageText(int number) {
    // The function's own address finds the module that contains it, so the message library is
    // looked for beside this server and not beside the host program. A path "/a/b/lib.so" gives
    // "/a/b", one without a slash gives ".". The static is computed once, on the first call.
    static const std::string folder = [] {
        const std::string path = module_path_of(reinterpret_cast<const void*>(&loadComMessageText));
        const std::size_t slash = path.rfind('/');
        return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
    }();
    plat::Module library;
    // 1041 is the Japanese locale identifier; each other thread locale gets the second library.
    // The locale is read again on every call.
    const char* name = RAVAZ::GetThreadLocale() == 1041 ? "xmlmsgjp.dll" : "xmlmsgen.dll";
    if (!library.load(name, folder)) return makeText(u"failed in loading resource dll.");
    using MessageTextFn = const char* (*)(unsigned);
    auto lookup = library.entry<MessageTextFn>("XmlMessageText");
    // A missing entry point, a null answer and an empty text all end in the same substitute below.
    const char* utf8 = lookup ? lookup(static_cast<unsigned>(number) & 0xFFFF) : nullptr;
    if (utf8 == nullptr || *utf8 == 0) return makeText(u"failed in loading message string.");
    return makeText(to_utf16(utf8, kCpUtf8));
}

// ---------------------------------------------------------------- error record

MyException::MyException(int number, const CVovidString& text)
    : code(static_cast<HRESULT>(0x80040200u + static_cast<unsigned>(number))),
      description(wide(text)) {}

// Delegates to the short constructor, so the code is derived in one place: number 5 becomes
// 0x80040205. Position and URI are added afterwards.
MyException::MyException(int number, const CVovidString& text, int l, int c, const CVovidString& u)
    : MyException(number, text) {
    line = l;
    column = c;
    uri = wide(u);
}

// The ProgID is optional: if the lookup fails, the source name stays empty and the error is
// reported all the same. An absent description and an empty one both become "Unknown Error".
HRESULT ReportAsErrorInfo(const MyException& e, const CLSID& source, const IID&) {
    std::u16string progId;
    LPOLESTR id = nullptr;
    if (SUCCEEDED(ProgIDFromCLSID(source, &id)) && id != nullptr) progId = id;
    // The lookup hands over memory that the caller must free; CoTaskMemFree does nothing for null,
    // so no test is needed.
    CoTaskMemFree(id);
    const std::u16string text =
        e.description && !e.description->empty() ? *e.description : u"Unknown Error";
    return ReportError(IID_NULL, progId, text, e.code);
}

// ---------------------------------------------------------------- exception object

const InterfaceEntry* QnXSLTException::Interfaces() {
    // IDispatch is listed with IQnXSLTException as the interface that supplies it, and IMarshal
    // comes from a function instead of a base class. New rows belong before the end mark.
    static const InterfaceEntry table[] = {
        PLAT_INTERFACE(QnXSLTException, IQnXSLTException),
        PLAT_INTERFACE_IID(QnXSLTException, IID_IDispatch, IQnXSLTException),
        PLAT_INTERFACE(QnXSLTException, ISupportErrorInfo),
        PLAT_INTERFACE_FUNC(IID_IMarshal, &Marshaled::marshaler<QnXSLTException>),
        PLAT_INTERFACE_END,
    };
    return table;
}
const IID* const* QnXSLTException::ErrorInfoInterfaces() {
    // The null pointer ends the list, as no count is returned with it.
    static const IID* const list[] = {&IID_IQnXSLTException, nullptr};
    return list;
}

// Copies the whole record under one lock, so a getter on another thread can't meet a half-filled
// one. Each getter locks only for itself, however, so two calls in a row may see different
// records.
void QnXSLTException::Fill(const MyException& e) {
    ObjectLock lock(this);
    m_number = e.code;
    m_line = e.line;
    m_column = e.column;
    m_uri = e.uri;
    m_description = e.description;
}

// The member arrives by reference and is read only after the lock is taken, so the getters below
// need no lock of their own. S_OK with a null string means the record has no such text; a failed
// allocation is told apart by E_OUTOFMEMORY.
HRESULT QnXSLTException::text(BSTR* pVal, const std::optional<std::u16string>& value) {
    if (pVal == nullptr) return E_POINTER;
    ObjectLock lock(this);
    *pVal = nullptr;
    if (!value) return S_OK;
    *pVal = SysAllocStringLen(value->data(), static_cast<UINT>(value->size()));
    return *pVal ? S_OK : E_OUTOFMEMORY;
}
HRESULT QnXSLTException::get_Description(BSTR* pVal) {
    return text(pVal, m_description);
}
HRESULT QnXSLTException::get_URI(BSTR* pVal) {
    return text(pVal, m_uri);
}
// Fill stores the full HRESULT here, not the small message number, so message 5 reads as
// 0x80040205.
HRESULT QnXSLTException::get_Number(LONG* pVal) {
    if (pVal == nullptr) return E_POINTER;
    ObjectLock lock(this);
    *pVal = m_number;
    return S_OK;
}
HRESULT QnXSLTException::get_Line(LONG* pVal) {
    if (pVal == nullptr) return E_POINTER;
    ObjectLock lock(this);
    *pVal = m_line;
    return S_OK;
}
HRESULT QnXSLTException::get_Column(LONG* pVal) {
    if (pVal == nullptr) return E_POINTER;
    ObjectLock lock(this);
    *pVal = m_column;
    return S_OK;
}

// ---------------------------------------------------------------- input-source object

const InterfaceEntry* QnXSLTInputSource::Interfaces() {
    static const InterfaceEntry table[] = {
        PLAT_INTERFACE(QnXSLTInputSource, IQnXSLTInputSource),
        PLAT_INTERFACE_IID(QnXSLTInputSource, IID_IDispatch, IQnXSLTInputSource),
        PLAT_INTERFACE(QnXSLTInputSource, ISupportErrorInfo),
        PLAT_INTERFACE_FUNC(IID_IMarshal, &Marshaled::marshaler<QnXSLTInputSource>),
        PLAT_INTERFACE(QnXSLTInputSource, IObjectSafety),
        PLAT_INTERFACE_END,
    };
    return table;
}
const IID* const* QnXSLTInputSource::ErrorInfoInterfaces() {
    static const IID* const list[] = {&IID_IQnXSLTInputSource, nullptr};
    return list;
}
// The variant has to be initialised before anything copies or clears it, because VariantClear acts
// on whatever type tag it finds.
HRESULT QnXSLTInputSource::FinalConstruct() {
    VariantInit(&m_data);
    return makeMarshaler();
}
// Undoes FinalConstruct in reverse order; VariantClear frees the string or array held, or releases
// the object.
void QnXSLTInputSource::FinalRelease() {
    dropMarshaler();
    VariantClear(&m_data);
}

// VariantCopy clears its destination first, so the caller's possibly uninitialised variant is made
// empty beforehand. What the caller had in it is not freed. Strings and arrays are duplicated,
// objects get one more reference, and the caller owns the result.
HRESULT QnXSLTInputSource::get_data(VARIANT* pVal) {
    if (pVal == nullptr) return E_POINTER;
    VariantInit(pVal);
    ObjectLock lock(this);
    return VariantCopy(pVal, &m_data);
}
// The new value is copied into a temporary first, so a failed copy returns with the old data still
// in place.
HRESULT QnXSLTInputSource::put_data(VARIANT newVal) {
    ObjectLock lock(this);
    Var copy;
    const HRESULT hr = VariantCopy(&copy.v, &newVal);
    if (FAILED(hr)) return hr;
    VariantClear(&m_data);
    m_data = copy.v;
    // The assignment above copied only the bits. Marking the temporary empty leaves m_data as the
    // sole owner of the string, array or object.
    copy.v.vt = VT_EMPTY;
    return S_OK;
}

// The exception newBstr throws when memory runs out must not cross the COM boundary, so the work
// runs inside RunMember, which answers with an HRESULT. The output is already null by then.
HRESULT QnXSLTInputSource::get(BSTR* pVal, const std::optional<std::u16string>& value) {
    if (pVal == nullptr) return E_POINTER;
    *pVal = nullptr;
    ObjectLock lock(this);
    return RunMember([&] { *pVal = newBstr(value); }, [](const MyException&) { return E_FAIL; });
}
// Null removes the value, while an empty non-null string is stored as an empty value; get() hands
// the two back as null and as a zero-length string. The new string is built before it replaces the
// old one, so E_OUTOFMEMORY leaves the old value.
HRESULT QnXSLTInputSource::put(BSTR value, std::optional<std::u16string>& into) {
    ObjectLock lock(this);
    if (value == nullptr) {
        into.reset();
        return S_OK;
    }
    try {
        into = std::u16string(value);  // up to the first zero character
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    return S_OK;
}
HRESULT QnXSLTInputSource::get_encoding(BSTR* pVal) {
    return get(pVal, m_encoding);
}
HRESULT QnXSLTInputSource::put_encoding(BSTR v) {
    return put(v, m_encoding);
}
HRESULT QnXSLTInputSource::get_publicId(BSTR* pVal) {
    return get(pVal, m_publicId);
}
HRESULT QnXSLTInputSource::put_publicId(BSTR v) {
    return put(v, m_publicId);
}
HRESULT QnXSLTInputSource::get_systemId(BSTR* pVal) {
    return get(pVal, m_systemId);
}
HRESULT QnXSLTInputSource::put_systemId(BSTR v) {
    return put(v, m_systemId);
}

// ---------------------------------------------------------------- document arguments

namespace {

// Since this never returns, a switch case may end in it without a break.
[[noreturn]] void raise(int number) {
    throw MyException(number, loadComMessageText(number));
}

// The cast to unsigned char is needed because tolower is undefined for negative values, which
// bytes above 0x7F would be where char is signed.
std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The code page an encoding name stands for (0: one this reading does not know).
unsigned codePageOf(std::string_view name) {
    // The lists below hold lower-case names, so "Shift_JIS" matches only after this step.
    const std::string n = lower(name);
    if (n == "utf-8" || n == "utf8") return kCpUtf8;
    if (n == "shift_jis" || n == "shift-jis" || n == "sjis" || n == "x-sjis" ||
        n == "windows-31j" || n == "cp932" || n == "ms_kanji")
        return kCp932;
    if (n == "euc-jp" || n == "x-euc-jp") return kCpEucJp;
    if (n == "iso-8859-1" || n == "latin1") return kCpLatin1;
    if (n == "us-ascii" || n == "ascii") return kCpAscii;
    if (n == "windows-1252") return kCp1252;
    return 0;
}

// The encoding the XML declaration at the head of bytes names ("" when none).
std::string declaredEncoding(std::string_view bytes) {
    // Compares single bytes, so a declaration stored in UTF-16 isn't recognised and yields "".
    if (bytes.substr(0, 5) != "<?xml") return std::string();
    // Without a closing "?>" the position is npos, and substr then takes all the bytes.
    const std::size_t end = bytes.find("?>");
    const std::string_view decl = bytes.substr(0, end);
    const std::size_t at = decl.find("encoding");
    if (at == std::string_view::npos) return std::string();
    // 8 is the length of "encoding"; the loop then skips blanks and the equals sign up to the
    // quote. From encoding = 'EUC-JP' the result is EUC-JP.
    std::size_t i = at + 8;
    while (i < decl.size() && (decl[i] == ' ' || decl[i] == '\t' || decl[i] == '\r' ||
                               decl[i] == '\n' || decl[i] == '='))
        ++i;
    if (i >= decl.size() || (decl[i] != '"' && decl[i] != '\'')) return std::string();
    // Looks for the same kind of quote that opened the value, so a name opened with a single quote
    // can't be closed by a double one.
    const std::size_t close = decl.find(decl[i], i + 1);
    if (close == std::string_view::npos) return std::string();
    return std::string(decl.substr(i + 1, close - i - 1));
}

// Joins bytes in pairs: 0x42 0x30 gives U+3042 in little-endian order and U+4230 in big-endian
// order. An odd last byte is dropped, and the first zero unit ends the text, just as toZero does
// for byte encodings. Surrogates pass through as two units.
std::u16string utf16(std::string_view bytes, bool bigEndian) {
    std::u16string out;
    out.reserve(bytes.size() / 2);
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const auto lo = static_cast<unsigned char>(bytes[bigEndian ? i + 1 : i]);
        const auto hi = static_cast<unsigned char>(bytes[bigEndian ? i : i + 1]);
        const char16_t c = static_cast<char16_t>(lo | (hi << 8));
        if (c == 0) break;
        out += c;
    }
    return out;
}

// With no zero byte, find gives npos and the whole view is kept.
std::string_view toZero(std::string_view bytes) {
    return bytes.substr(0, bytes.find('\0'));
}

// Document bytes by their byte-order mark or the encoding their declaration names; bytes
// with neither are read as fallbackPage text (0: UTF-16LE).
std::u16string decode(std::string_view bytes, unsigned fallbackPage) {
    // The order sets the priority: a byte-order mark beats the declaration, and the declaration
    // beats the fallback. The mark itself is cut off before conversion.
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") return to_utf16(toZero(bytes.substr(3)), kCpUtf8);
    if (bytes.substr(0, 2) == "\xFF\xFE") return utf16(bytes.substr(2), false);
    if (bytes.substr(0, 2) == "\xFE\xFF") return utf16(bytes.substr(2), true);
    const std::string name = declaredEncoding(bytes);
    const std::string n = lower(name);
    if (n == "utf-16" || n == "utf-16le") return utf16(bytes, false);
    if (n == "utf-16be") return utf16(bytes, true);
    // An unknown name and a missing one both give 0 here and go on to the fallback.
    if (const unsigned page = codePageOf(name)) return to_utf16(toZero(bytes), page);
    if (fallbackPage == 0) return utf16(bytes, false);
    return to_utf16(toZero(bytes), fallbackPage);
}

// IStream derives from ISequentialStream, so a pointer obtained under either identifier can be
// used for Read. The second query's failure is thrown.
std::string readStream(IUnknown* object) {
    ComPtr<ISequentialStream> stream;
    if (FAILED(object->QueryInterface(IID_IStream, stream.PutVoid())))
        ThrowIfFailed(object->QueryInterface(IID_ISequentialStream, stream.PutVoid()));
    std::string bytes;
    char piece[1024];
    for (;;) {
        ULONG got = 0;
        const HRESULT hr = stream->Read(piece, sizeof piece, &got);
        // S_FALSE is the stream's own end: its bytes still count.
        // Any other answer, a success code among them, is no data.
        if ((hr != S_OK && hr != S_FALSE) || got > sizeof piece) raise(kStreamRead);
        bytes.append(piece, got);
        // A piece that isn't full counts as the last one. 2500 bytes arrive as 1024, 1024 and 452;
        // exactly 2048 need a third read that brings 0.
        if (hr == S_FALSE || got < sizeof piece) break;
    }
    return bytes;
}

}  // namespace

// Only one level of reference to a variant is followed; a second one ends in DISP_E_TYPEMISMATCH.
// A string is taken as a system identifier, not as document text, and an object has to offer
// IQnXSLTInputSource.
DocumentInput::DocumentInput(const VARIANT& argument, bool restricted) {
    const VARIANT* v = &argument;
    if (v->vt == (VT_BYREF | VT_VARIANT)) {
        if (v->pvarVal == nullptr) throw ComError(E_INVALIDARG);
        v = v->pvarVal;
    }
    switch (v->vt) {
        case VT_EMPTY:
        case VT_NULL:
            raise(kNoDocument);
        case VT_BSTR:
            fromSystemId(v->bstrVal, restricted);
            return;
        case VT_DISPATCH:
        case VT_UNKNOWN:
            // Reading punkVal for VT_DISPATCH too works because the variant's pointers share
            // storage and IDispatch derives from IUnknown.
            if (v->punkVal == nullptr) throw ComError(E_INVALIDARG);
            fromObject(v->punkVal, restricted);
            return;
        default:
            throw ComError(DISP_E_TYPEMISMATCH);
    }
}

// The empty test comes first, so a restricted caller without an identifier gets kNoDocument and
// not kUntrustedCaller.
void DocumentInput::fromSystemId(BSTR id, bool restricted) {
    if (id == nullptr || id[0] == 0) raise(kNoDocument);
    if (restricted) throw XSLTException(loadComMessageText(kUntrustedCaller), kUntrustedCaller);
    m_source = ModifiedInputSource(TextOf(id));
}

// Data takes precedence over the system identifier, and the restriction applies only to the
// latter. Only VT_EMPTY counts as no data: VT_NULL goes to fromData and is refused there as a type
// mismatch.
void DocumentInput::fromObject(IUnknown* object, bool restricted) {
    ComPtr<IQnXSLTInputSource> input;
    ThrowIfFailed(object->QueryInterface(IID_IQnXSLTInputSource, input.PutVoid()));
    Var data;
    // A failing get_data is treated as no data, so the system identifier still gets its turn.
    if (FAILED(input->get_data(&data.v))) VariantClear(&data.v);
    if (data.v.vt != VT_EMPTY) {
        fromData(data.v);
        return;
    }
    Bstr id;
    // A failed call counts as no identifier, which fromSystemId reports as kNoDocument; the null
    // also leaves the destructor nothing to free.
    if (FAILED(input->get_systemId(&id.b))) id.b = nullptr;
    fromSystemId(id.b, restricted);
}

// Each accepted form is first turned into UTF-16 text in m_text, and the common end then makes
// that text the source. A BSTR is taken as it is, without looking at any encoding declaration.
void DocumentInput::fromData(const VARIANT& data) {
    const VARTYPE t = data.vt;
    if (t == VT_BSTR) {
        m_text = TextOf(data.bstrVal);
    } else if (t == (VT_ARRAY | VT_UI1) || t == (VT_BYREF | VT_ARRAY | VT_UI1)) {
        // The by-reference form has one pointer more to follow; null at either level ends in
        // E_INVALIDARG.
        SAFEARRAY* array = t & VT_BYREF ? (data.pparray ? *data.pparray : nullptr) : data.parray;
        if (array == nullptr) throw ComError(E_INVALIDARG);
        void* raw = nullptr;
        ThrowIfFailed(SafeArrayAccessData(array, &raw));
        // Every element of every dimension.
        std::size_t count = array->cDims == 0 ? 0 : 1;
        // An array of 3 by 4 elements gives 1 * 3 * 4 = 12.
        for (unsigned d = 0; d < array->cDims; ++d) count *= array->rgsabound[d].cElements;
        std::string bytes(static_cast<const char*>(raw), count * array->cbElements);
        SafeArrayUnaccessData(array);
        // The bytes were copied, so the array is already released when decoding starts. Bytes
        // without mark or known encoding name are read in the system code page here, whereas the
        // stream branch below passes 0 for UTF-16LE.
        m_text = makeText(decode(bytes, system_codepage()));
    } else if (t == VT_UNKNOWN || t == (VT_BYREF | VT_UNKNOWN)) {
        IUnknown* object = t & VT_BYREF ? (data.ppunkVal ? *data.ppunkVal : nullptr) : data.punkVal;
        if (object == nullptr) throw ComError(E_INVALIDARG);
        m_text = makeText(decode(readStream(object), 0));
    } else {
        throw ComError(DISP_E_TYPEMISMATCH);
    }
    // Reached only when a branch has filled m_text, since the failures above throw. The source is
    // given the address of m_text, so the text has to be complete first.
    m_hasText = true;
    m_source = ModifiedInputSource();
    m_source.setCharacterStream(&m_text);
}

}  // namespace stylecom
