// XSLTException and the message texts of its numbers.
#include "styleproc/exception.h"

#include <pthread.h>

#include <algorithm>
#include <cstdint>

#include "stackguard.h"

namespace RAVAZ {

CVovidString loadMessageText(int number) {
    const unsigned short id = static_cast<unsigned short>(number & 0xFFFF);
    // 8254 only frames the message of a wrapped exception.
    if (id == 0 || id == kXsltSaxException) return CVovidString(g_pETC_MemMngMalloc);
    return GetResourceString(id);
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

// The lowest address the calling thread's stack may reach before the
// recursion stops: its end plus a reserve of a quarter of its size (at least
// 16 KB, at most 256 KB) for the work between two checks and the unwinding.
struct StackBounds {
    std::uintptr_t floor = 0;
    std::uintptr_t top = 0;
};

StackBounds stackBounds() {
    StackBounds b;
    pthread_attr_t attr;
    if (pthread_getattr_np(pthread_self(), &attr) != 0) return b;
    void* low = nullptr;
    std::size_t size = 0;
    const int rc = pthread_attr_getstack(&attr, &low, &size);
    pthread_attr_destroy(&attr);
    if (rc != 0 || low == nullptr) return b;
    const std::size_t reserve =
        std::clamp<std::size_t>(size / 4, std::size_t{16} << 10, std::size_t{256} << 10);
    b.floor = reinterpret_cast<std::uintptr_t>(low) + reserve;
    b.top = reinterpret_cast<std::uintptr_t>(low) + size;
    return b;
}

// Filled on a thread's first check. Constant-initialised and in the initial
// TLS block, so that a check (one per template, instruction and copied
// element) reads it at a fixed offset from the thread pointer: no call to
// resolve the address and no guard for a dynamic initialisation.
__attribute__((tls_model("initial-exec"))) thread_local StackBounds t_bounds;
__attribute__((tls_model("initial-exec"))) thread_local bool t_boundsKnown = false;

}  // namespace

void checkStackRoom() {
    if (!t_boundsKnown) [[unlikely]] {
        t_bounds = stackBounds();
        t_boundsKnown = true;
    }
    const StackBounds& bounds = t_bounds;
    // The frame address, not a local's: a sanitizer may keep locals elsewhere.
    // A frame outside the thread's stack (a caller's own stack) is not judged.
    const auto here = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
    if (here < bounds.floor && here + (std::uintptr_t{256} << 10) >= bounds.floor) {
        XSLTException x(kXsltDefault);
        x.addMessage(CVovidString(g_pETC_MemMngMalloc, u" (templates nest too deeply)"));
        throw x;
    }
}

}  // namespace RAVAZ
