// CBaseObject: the counted base of the XML library's objects, and
// CQnDOMException: the library's one error object.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

#include "xmlbase/export.h"
#include "xmlbase/vovidstring.h"

namespace RAVAZ {

// Intrusive count and a virtual destructor. Objects are created with count
// 0; each holder calls addRef once and release once; the release that brings
// the count to 0 deletes the object. Class-level allocation takes memory from
// this library's heap, so an object is freed by the heap that made it,
// whichever library releases it. The count is atomic: a parse or save that
// runs on a worker thread holds handlers and system ids that the starting
// thread holds too.
class XMLBASE_API CBaseObject {
  public:
    CBaseObject() noexcept : count_(0) {}
    // Copies the other object's count word.
    CBaseObject(const CBaseObject& other) noexcept
        : count_(other.count_.load(std::memory_order_relaxed)) {}
    CBaseObject& operator=(const CBaseObject& other) noexcept {
        count_.store(other.count_.load(std::memory_order_relaxed), std::memory_order_relaxed);
        return *this;
    }
    virtual ~CBaseObject();

    void addRef() noexcept { count_.fetch_add(1, std::memory_order_relaxed); }
    void release() noexcept {
        if (count_.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
    }
    int GetCount() const noexcept { return count_.load(std::memory_order_acquire); }

    // malloc; throws CQnDOMException(0x1102) when it gives nothing.
    static void* operator new(std::size_t size);
    static void* operator new(std::size_t size, int, const char*, int);
    static void* operator new[](std::size_t size);
    static void operator delete(void* p) noexcept;
    static void operator delete(void* p, int, const char*, int) noexcept;
    static void operator delete[](void* p) noexcept;

  private:
    std::atomic<std::int32_t> count_;
};

// The W3C DOM exception code (1 to 10, 0 without a DOM counterpart, 0x1000
// for a default-built object).
class XMLBASE_API DOMException : public CBaseObject {
  public:
    DOMException() noexcept : code(0x1000) {}
    DOMException(const DOMException& other) noexcept : CBaseObject(), code(other.code) {}
    DOMException& operator=(const DOMException& other) noexcept {
        code = other.code;
        return *this;
    }
    ~DOMException() override;

    unsigned short code;
};

// Error codes that the base layer itself raises.
enum : unsigned short {
    kXmlErrIndexSize = 1,          // index or position out of range
    kXmlErrNoMemory = 0x1102,      // out of memory
    kXmlErrNullArgument = 0x1104,  // null text argument
    kXmlErrTooLong = 0x1107,       // string too long
    kXmlErrNone = 0x11FF,          // the no-error state
};

// The library's error object: a 16-bit code, its W3C code, severity (0 fatal
// error, 1 error, 2 warning), position and entity identity. Thrown by value,
// caught by reference.
class XMLBASE_API CQnDOMException : public DOMException {
  public:
    // The no-error state: W3C code 0x1000, code 0x11FF.
    CQnDOMException() noexcept;
    explicit CQnDOMException(unsigned short c) noexcept;
    CQnDOMException(const CQnDOMException& other) noexcept;
    // Copies every field (not the count); returns nothing.
    void operator=(const CQnDOMException& other) noexcept;
    ~CQnDOMException() override;

    // A copy made with the class-level operator new; raises 0x1102.
    CQnDOMException* Clone() const;
    // Deletes a Clone; nothing for null.
    static void Destroy(CQnDOMException* e) noexcept;
    // Deletes this Clone (a holder that may hold none calls Destroy(e)).
    void Destroy() noexcept { Destroy(this); }

    unsigned short WCode() const noexcept { return wCode_; }
    // Sets the code and the W3C code; the severity stays.
    void SetWCode(unsigned short c) noexcept;
    bool IsError() const noexcept { return wCode_ != kXmlErrNone; }
    bool isException() const noexcept { return IsError(); }
    int isFatalError() const noexcept { return kind_ == 0; }
    int isWarning() const noexcept { return kind_ == 2; }

    void SetLine(int line) noexcept { line_ = line; }
    void setLineNumber(int line) noexcept { line_ = line; }
    int GetLine() const noexcept { return line_; }
    int getLineNumber() const noexcept { return line_; }
    void SetColumn(int column) noexcept { column_ = column; }
    void setColumnNumber(int column) noexcept { column_ = column; }
    int GetColumn() const noexcept { return column_; }
    int getColumnNumber() const noexcept { return column_; }

    // Stores a copy; an empty name too.
    void SetEntityName(const CVovidString& name) noexcept;
    // An empty value is ignored (the old one stays).
    void SetURI(const CVovidString& uri) noexcept;
    void setSystemId(const CVovidString& id) noexcept { SetURI(id); }
    void setPublicId(const CVovidString& id) noexcept;
    // New strings on the default allocator; the empty string when unset.
    CVovidString GetEntityName() const;
    CVovidString GetURI() const;
    CVovidString getSystemId() const { return GetURI(); }
    CVovidString getPublicId() const;

    // The user text: the message of the code, then, when a URI or a line is
    // known, a line feed, the URI and the position. Never throws: a missing
    // message, or memory that runs out while the text is joined, gives the
    // fallback "Unknown Error." (it is called while a failure is reported).
    CVovidString Description() const;
    CVovidString getMessage() const { return Description(); }

    static unsigned short ToDomCode(unsigned short c) noexcept;
    static unsigned short getErrorKind(unsigned short c) noexcept;
    unsigned short getErrorKind() const noexcept { return kind_; }

    // Writes the decimal digits of v into units buffer[..14], unit 15 = 0;
    // returns the index of the first digit (16 and nothing written when size
    // is below 16).
    static int itodomstr(int v, void* buffer, int size) noexcept;

  private:
    static CVovidString getString(unsigned short id);

    unsigned short wCode_;
    std::int32_t line_;
    std::int32_t column_;
    char16_t* entityName_;
    char16_t* uri_;
    char16_t* publicId_;
    unsigned short kind_;
};

// The message text of a code, looked up by the thread's locale (1041:
// Japanese, otherwise English) in the message library beside this library;
// "Unknown Error." when the library or the text is missing. Id 0 names no
// message: it raises 0x1104 (null text) once the library is found.
XMLBASE_API CVovidString GetResourceString(unsigned short id);

// The locale the calling thread's messages are chosen by. Starts as 1041
// when the environment's locale (LC_ALL, LC_MESSAGES, LANG) names Japanese
// ("ja..."), else 1033; SetThreadLocale changes it for the calling thread.
XMLBASE_API std::uint32_t GetThreadLocale() noexcept;
XMLBASE_API void SetThreadLocale(std::uint32_t lcid) noexcept;

}  // namespace RAVAZ

// Raise CQnDOMException(0x1102) and CQnDOMException(1); the allocators and the
// double-ended queue of the other XML libraries call them.
extern "C" [[noreturn]] XMLBASE_API void _QDOM_throwAllocatorWithException();
extern "C" [[noreturn]] XMLBASE_API void _QDOM_throwQnDeque();
