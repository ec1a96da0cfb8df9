// XSLTException and the message texts of its numbers.
#include "styleproc/exception.h"

#include <pthread.h>
#include <sys/auxv.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "platform/codepage.h"
#include "platform/module.h"
#include "stackguard.h"

namespace RAVAZ {

namespace {

constexpr std::uint32_t kLocaleJapanese = 1041;
// A text is read into a buffer of 512 bytes: longer ones keep their first
// 511 bytes (less the bytes of a character cut in two).
constexpr std::size_t kLongestText = 511;

using MessageTextFn = const char* (*)(unsigned);

// The message library of a language from the folder of this library,
// opened on first use and kept for the process; null when it cannot be
// opened.
MessageTextFn messageLibrary(bool japanese) {
    struct Library {
        plat::Module module;
        MessageTextFn text = nullptr;
        explicit Library(const char* name) {
            const std::string self =
                plat::module_path_of(reinterpret_cast<const void*>(&loadMessageText));
            if (module.load(name, self.substr(0, self.find_last_of('/') + 1)))
                text = module.entry<MessageTextFn>("XmlMessageText");
        }
    };
    static Library* const japaneseLibrary = new Library("xmlmsgjp.dll");
    static Library* const englishLibrary = new Library("xmlmsgen.dll");
    return (japanese ? japaneseLibrary : englishLibrary)->text;
}

// The text of a number that has none, and of every number when the message
// library cannot be opened.
CVovidString unknownError() {
    return CVovidString(g_pETC_MemMngMalloc, u"Unknown Error.");
}

}  // namespace

CVovidString loadMessageText(int number) {
    const unsigned short id = static_cast<unsigned short>(number & 0xFFFF);
    const MessageTextFn text = messageLibrary(GetThreadLocale() == kLocaleJapanese);
    // Without its library every text is the fallback one ("Unknown Error.").
    if (text == nullptr) return unknownError();
    // 8254 only frames the message of a wrapped exception.
    if (id == 0 || id == kXsltSaxException) return CVovidString(g_pETC_MemMngMalloc);
    const char* utf8 = text(id);
    if (utf8 == nullptr || *utf8 == 0) return unknownError();
    std::size_t length = std::strlen(utf8);
    if (length > kLongestText) {
        length = kLongestText;
        while (length > 0 && (static_cast<unsigned char>(utf8[length]) & 0xC0) == 0x80) --length;
    }
    std::u16string wide;
    try {
        wide = plat::to_utf16(std::string(utf8, length), plat::kCpUtf8);
    } catch (const std::bad_alloc&) {
        CVovidString::ThrowMemException();
    }
    return CVovidString(g_pETC_MemMngMalloc, wide.data(), wide.size());
}

XSLTException::XSLTException() : XSLTException(kXsltDefault) {}

XSLTException::XSLTException(int number) : m_message(loadMessageText(number)), m_number(number) {}

XSLTException::XSLTException(const CVovidString& message, int number)
    : m_message(message), m_number(number) {}

void XSLTException::addMessage(const CVovidString& text) {
    if (text.isEmpty()) return;
    CVovidString joined = m_message;  // copy on write: copies of this exception keep theirs
    joined += text;
    m_message = joined;
}

void XSLTException::addMessage(int number) {
    addMessage(loadMessageText(number));
}

void XSLTException::insertMessage(const CVovidString& text) {
    CVovidString joined(g_pETC_MemMngMalloc, text.getBuffer(), text.length());
    joined += m_message;
    m_message = joined;
}

namespace {

// The floor of the process's first stack when `here` lies on it, else 0.
// Its top is just above the program's file name (AT_EXECFN), the first thing
// the system puts there, and it may grow down by the stack size limit:
// pthread_getattr_np would learn the same by reading and parsing
// /proc/self/maps, a dozen system calls at the start of every run.
std::uintptr_t firstStackFloor(std::uintptr_t here) {
    const auto* name = reinterpret_cast<const char*>(getauxval(AT_EXECFN));
    rlimit limit{};
    if (name == nullptr || getrlimit(RLIMIT_STACK, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return 0;
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const std::uintptr_t top = (reinterpret_cast<std::uintptr_t>(name) + std::strlen(name) + 1 +
                                sizeof(void*) + page - 1) &
                               ~(page - 1);
    const std::size_t size = static_cast<std::size_t>(limit.rlim_cur) & ~(page - 1);
    if (here >= top || top - here >= size) return 0;
    return detail::stackFloorOf(reinterpret_cast<const void*>(top - size), size);
}

// The floor: the stack's end plus a reserve of a quarter of its size (at
// least 16 KB, at most 256 KB) for the work between two checks and the
// unwinding. Zero (nothing judged) when the bounds cannot be read.
std::uintptr_t stackFloor() {
    int local = 0;
    if (const std::uintptr_t floor = firstStackFloor(reinterpret_cast<std::uintptr_t>(&local)))
        return floor;
    pthread_attr_t attr;
    if (pthread_getattr_np(pthread_self(), &attr) != 0) return 0;
    void* low = nullptr;
    std::size_t size = 0;
    const int rc = pthread_attr_getstack(&attr, &low, &size);
    pthread_attr_destroy(&attr);
    if (rc != 0 || low == nullptr) return 0;
    return detail::stackFloorOf(low, size);
}

}  // namespace

namespace detail {

std::uintptr_t stackFloorOf(const void* low, std::size_t size) noexcept {
    const std::size_t reserve =
        std::clamp<std::size_t>(size / 4, std::size_t{16} << 10, std::size_t{256} << 10);
    return reinterpret_cast<std::uintptr_t>(low) + reserve;
}

constinit __attribute__((tls_model("initial-exec"))) thread_local StackFloor t_stackFloor;

void learnStackFloor() noexcept {
    t_stackFloor.floor = stackFloor();
    t_stackFloor.known = true;
}

void throwStackExhausted() {
    XSLTException x(kXsltDefault);
    x.addMessage(CVovidString(g_pETC_MemMngMalloc, u" (templates nest too deeply)"));
    throw x;
}

}  // namespace detail

}  // namespace RAVAZ
