// Counted objects, the error object and its message lookup.
#include "xmlbase/baseobject.h"

#include <cstdlib>
#include <cstring>
#include <exception>
#include <new>
#include <string>

#include "platform/codepage.h"
#include "platform/module.h"

namespace RAVAZ {

// ---------------------------------------------------------------------------
// Counted objects

CBaseObject::~CBaseObject() = default;

// Raises the library's own no-memory error instead of std::bad_alloc, so creating a counted object
// fails with the same type as other XML errors. A size of 0 asks malloc for 1 byte, because
// malloc(0) may return null and would then look like exhausted memory.
void* CBaseObject::operator new(std::size_t size) {
    void* p = std::malloc(size == 0 ? 1 : size);
    if (p == nullptr) throw CQnDOMException(kXmlErrNoMemory);
    return p;
}

// The three extra arguments are ignored, and the block comes from the same malloc as the plain
// form. The plain delete can therefore release objects made either way.
void* CBaseObject::operator new(std::size_t size, int, const char*, int) {
    return operator new(size);
}

void* CBaseObject::operator new[](std::size_t size) {
    return operator new(size);
}

void CBaseObject::operator delete(void* p) noexcept {
    std::free(p);
}
// The language calls this form by itself when a constructor throws after the four-argument new.
// Without it the block would leak.
void CBaseObject::operator delete(void* p, int, const char*, int) noexcept {
    std::free(p);
}
void CBaseObject::operator delete[](void* p) noexcept {
    std::free(p);
}

DOMException::~DOMException() = default;

// ---------------------------------------------------------------------------
// The error object

namespace {

std::size_t unitCount(const char16_t* t) noexcept {
    std::size_t n = 0;
    while (t[n] != 0) ++n;
    return n;
}

// A malloc'ed, 0-terminated copy; null when there is no text or no memory
// (the error object is often built while memory runs out, so a text that
// cannot be copied is left out rather than raising again).
char16_t* copyText(const char16_t* p, std::size_t n) noexcept {
    // One unit more than n is requested for the terminator, so a text of length 0 still gives a
    // real, empty string and not null.
    auto* t = static_cast<char16_t*>(std::malloc((n + 1) * sizeof(char16_t)));
    if (t == nullptr) return nullptr;
    if (n) std::memcpy(t, p, n * sizeof(char16_t));
    t[n] = 0;
    return t;
}

char16_t* copyText(const char16_t* t) noexcept {
    return t ? copyText(t, unitCount(t)) : nullptr;
}

// An absent text reads back as the empty string, and so does one that copyText could not store.
// Callers test isEmpty() and never see null.
CVovidString storedText(const char16_t* t) {
    if (t == nullptr) return g_ustr[VovidStringConstValues::kEmpty];
    return CVovidString(g_pETC_MemMngMalloc, t);
}

constexpr auto kUnknownError = MakeConstText(u"Unknown Error.");

}  // namespace

// Only codes 1 to 10 pass through as DOM codes; the others map to 0. For example 5 stays 5, while
// 0x1201 gives 0.
unsigned short CQnDOMException::ToDomCode(unsigned short c) noexcept {
    return (c >= 1 && c <= 10) ? c : 0;
}

// Sorts a code into kind 1, 2 or 0 for none of the listed values. The ranges include both ends and
// do not overlap, so the order of the tests does not matter: 0x1202 gives 1, 0x11DF gives 2 and
// 0x11E0 gives 0.
unsigned short CQnDOMException::getErrorKind(unsigned short c) noexcept {
    if (c == 0x1201) return 2;
    if (c >= 0x1202 && c <= 0x12BF) return 1;
    if (c == 0x1131) return 1;
    if (c >= 0x1180 && c <= 0x11DF) return 2;
    return 0;
}

CQnDOMException::CQnDOMException() noexcept
    : wCode_(kXmlErrNone),
      line_(0),
      column_(0),
      entityName_(nullptr),
      uri_(nullptr),
      publicId_(nullptr),
      kind_(0) {}

// Sets both views of the error: wCode_ keeps the full code, while the inherited code holds only
// its DOM part, or 0.
CQnDOMException::CQnDOMException(unsigned short c) noexcept
    : wCode_(c),
      line_(0),
      column_(0),
      entityName_(nullptr),
      uri_(nullptr),
      publicId_(nullptr),
      kind_(getErrorKind(c)) {
    code = ToDomCode(c);
}

// Each object owns its three texts, so they are duplicated and not shared. The copy cannot throw:
// when memory is short, a text becomes null and the codes and position still arrive.
CQnDOMException::CQnDOMException(const CQnDOMException& other) noexcept
    : DOMException(other),
      wCode_(other.wCode_),
      line_(other.line_),
      column_(other.column_),
      entityName_(copyText(other.entityName_)),
      uri_(copyText(other.uri_)),
      publicId_(copyText(other.publicId_)),
      kind_(other.kind_) {}

void CQnDOMException::operator=(const CQnDOMException& other) noexcept {
    // Needed because the old texts are freed before the new ones are copied. Assigning an object
    // to itself would otherwise read freed memory.
    if (this == &other) return;
    DOMException::operator=(other);
    wCode_ = other.wCode_;
    line_ = other.line_;
    column_ = other.column_;
    kind_ = other.kind_;
    std::free(entityName_);
    std::free(uri_);
    std::free(publicId_);
    entityName_ = copyText(other.entityName_);
    uri_ = copyText(other.uri_);
    publicId_ = copyText(other.publicId_);
}

CQnDOMException::~CQnDOMException() {
    std::free(entityName_);
    std::free(uri_);
    std::free(publicId_);
}

// The clone is allocated through the class's operator new, so this can throw the no-memory error,
// unlike the copy constructor. Destroy releases the result.
CQnDOMException* CQnDOMException::Clone() const {
    return new CQnDOMException(*this);
}

void CQnDOMException::Destroy(CQnDOMException* e) noexcept {
    delete e;
}

void CQnDOMException::SetWCode(unsigned short c) noexcept {
    wCode_ = c;
    code = ToDomCode(c);
}

// An empty name replaces the stored one, whereas SetURI and setPublicId ignore empty input and
// keep what they had.
void CQnDOMException::SetEntityName(const CVovidString& name) noexcept {
    std::free(entityName_);
    entityName_ = copyText(name.getBuffer(), name.length());
}

void CQnDOMException::SetURI(const CVovidString& uri) noexcept {
    // A caller without a URI leaves the earlier one in place, so a known location is not wiped
    // out.
    if (uri.isEmpty()) return;
    std::free(uri_);
    uri_ = copyText(uri.getBuffer(), uri.length());
}

void CQnDOMException::setPublicId(const CVovidString& id) noexcept {
    if (id.isEmpty()) return;
    std::free(publicId_);
    publicId_ = copyText(id.getBuffer(), id.length());
}

CVovidString CQnDOMException::GetEntityName() const {
    return storedText(entityName_);
}
CVovidString CQnDOMException::GetURI() const {
    return storedText(uri_);
}
CVovidString CQnDOMException::getPublicId() const {
    return storedText(publicId_);
}

// Writes the decimal digits backwards from the end of a 16-unit buffer and returns the index of
// the first one, so the text starts at buffer + result. For -305 the units 11 to 14 hold "-305",
// unit 15 the terminator, and the result is 11. A size below 16 returns 16 and writes nothing.
int CQnDOMException::itodomstr(int v, void* buffer, int size) noexcept {
    if (size < 16) return 16;
    auto* out = static_cast<char16_t*>(buffer);
    out[15] = 0;
    // Negating in unsigned arithmetic also handles the smallest int, whose positive value does not
    // fit in an int.
    unsigned int m = v < 0 ? 0u - static_cast<unsigned int>(v) : static_cast<unsigned int>(v);
    int i = 15;
    do {
        out[--i] = static_cast<char16_t>(u'0' + m % 10);
        m /= 10;
    } while (m != 0);
    if (v < 0) out[--i] = u'-';
    return i;
}

CVovidString CQnDOMException::getString(unsigned short id) {
    return GetResourceString(id);
}

CVovidString CQnDOMException::Description() const {
    try {
        // For code 0 the lookup itself can throw; the handler below then turns that into the fixed
        // text.
        CVovidString msg = getString(wCode_);
        const CVovidString u = GetURI();
        if (u.isEmpty() && line_ == 0) return msg;
        char16_t digits[16];
        msg += u'\n';
        if (!u.isEmpty()) msg += u;
        if (line_ != 0) {
            if (!u.isEmpty()) {
                msg += u"(";
                msg += digits + itodomstr(line_, digits, 16);
                msg += u") : ";
            }
            msg += getString(32513);
            msg += u' ';
            msg += digits + itodomstr(line_, digits, 16);
            msg += getString(32514);
            msg += u' ';
            msg += digits + itodomstr(column_, digits, 16);
            msg += u' ';
            msg += getString(32515);
        }
        return msg;
    } catch (const CQnDOMException&) {
        // Only memory can run out here; the user still gets a text.
    } catch (const std::exception&) {
    }
    // Reached only from the handlers. The text is a built-in constant, so it needs no message
    // library.
    return CVovidString(kUnknownError.head);
}

// ---------------------------------------------------------------------------
// Message lookup

namespace {

constexpr std::uint32_t kLocaleJapanese = 1041;
constexpr std::uint32_t kLocaleEnglish = 1033;

// This library's own strings.
constexpr const char* kJapaneseLibrary = "xmlmsgjp.dll";
constexpr const char* kEnglishLibrary = "xmlmsgen.dll";

std::uint32_t environmentLocale() noexcept {
    // Read once for the whole process, so later changes to the environment have no effect;
    // SetThreadLocale is the way to change language afterwards.
    static const std::uint32_t locale = [] {
        for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
            const char* v = std::getenv(name);
            // The first variable that is set and not empty decides alone. With LC_ALL=C and
            // LANG=ja_JP the result is English, because LANG is never looked at.
            if (v != nullptr && *v != 0) {
                return (v[0] == 'j' && v[1] == 'a') ? kLocaleJapanese : kLocaleEnglish;
            }
        }
        return kLocaleEnglish;
    }();
    return locale;
}

thread_local std::uint32_t t_locale = 0;  // 0: not set on this thread

// The folder this library was loaded from.
const std::string& ownFolder() {
    static const std::string folder = [] {
        // The address of a function in this library identifies the module to look up, so the
        // message libraries are sought beside it and not beside the program.
        const std::string path =
            plat::module_path_of(reinterpret_cast<const void*>(&GetResourceString));
        const std::size_t slash = path.rfind('/');
        return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
    }();
    return folder;
}

using MessageTextFn = const char* (*)(unsigned);

}  // namespace

std::uint32_t GetThreadLocale() noexcept {
    return t_locale ? t_locale : environmentLocale();
}

// Affects the calling thread only. Passing 0 returns it to the locale taken from the environment.
void SetThreadLocale(std::uint32_t lcid) noexcept {
    t_locale = lcid;
}

// Loads the message library for the thread's locale and converts its UTF-8 text to UTF-16. A
// locale other than Japanese uses the English library. A missing library, entry point or text
// gives the fallback, so only id 0 and lack of memory are reported as errors.
CVovidString GetResourceString(unsigned short id) {
    const CVovidString fallback(kUnknownError.head);
    plat::Module library;
    const char* name = GetThreadLocale() == kLocaleJapanese ? kJapaneseLibrary : kEnglishLibrary;
    if (!library.load(name, ownFolder())) return fallback;
    // Id 0 names no message: with the library at hand there is no text to
    // give, and the missing text is the null-argument error.
    if (id == 0) throw CQnDOMException(kXmlErrNullArgument);
    auto text = library.entry<MessageTextFn>("XmlMessageText");
    const char* utf8 = text ? text(id) : nullptr;
    if (utf8 == nullptr || *utf8 == 0) return fallback;
    std::u16string wide;
    try {
        wide = plat::to_utf16(utf8, plat::kCpUtf8);
    } catch (const std::bad_alloc&) {
        // Callers such as Description expect the library's own error type, so the standard
        // exception is translated here.
        CVovidString::ThrowMemException();
    }
    if (wide.empty()) return fallback;
    return CVovidString(g_pETC_MemMngMalloc, wide.data(), wide.size());
}

}  // namespace RAVAZ

// C linkage gives these two functions unmangled names, yet both leave by a C++ exception and never
// return.
extern "C" void _QDOM_throwAllocatorWithException() {
    throw RAVAZ::CQnDOMException(RAVAZ::kXmlErrNoMemory);
}

extern "C" void _QDOM_throwQnDeque() {
    throw RAVAZ::CQnDOMException(RAVAZ::kXmlErrIndexSize);
}
