// The run's own stack. A thread of its own would do as well, but the first
// thread a process starts makes every string share step a locked one for the
// rest of the process, and the caller's thread locale (the language of the
// messages) would not follow it: the stack is switched to on the calling
// thread instead, with the C library's context calls.
#include "largestack.h"

#include <sys/mman.h>
#include <ucontext.h>
#include <unistd.h>

#include <cstdint>
#include <exception>

#include "stackguard.h"
#include "xmlbase/baseobject.h"

// The address sanitizer does not follow a throw across a switched stack, so
// that build runs the work on a thread of its own over the same stack (GCC
// names the sanitizer by a macro, clang by a feature).
#if defined(__SANITIZE_ADDRESS__)
#define STYLEPROC_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define STYLEPROC_ASAN 1
#endif
#endif
#ifdef STYLEPROC_ASAN
#include <pthread.h>
#endif

namespace RAVAZ {

namespace {

struct Switch {
    void (*work)(void*) = nullptr;
    void* context = nullptr;
    std::exception_ptr failure;
    void* stack = nullptr;
    std::size_t size = 0;
    detail::StackFloor outerFloor;
    std::uint32_t locale = 0;
    ucontext_t caller{};
    ucontext_t own{};
};

// The switch in progress on this thread (the entry function takes no
// pointer), and whether the thread runs on a large stack now.
[[maybe_unused]] thread_local Switch* t_switch = nullptr;
thread_local bool t_onLargeStack = false;

[[maybe_unused]] void entry() {
    Switch& s = *t_switch;
    try {
        s.work(s.context);
    } catch (...) {
        s.failure = std::current_exception();
    }
    swapcontext(&s.own, &s.caller);
}

#ifdef STYLEPROC_ASAN
// Sanitized frames are many times larger: the depth limit is not reached
// before the stack's end there, and the sanitizer's unwinding of a nearly
// full stack of that size fails. A smaller stack ends endless recursion by
// the stack-room check instead.
constexpr std::size_t kSmallestStack = std::size_t{64} << 20;
constexpr std::size_t kLargestStack = kSmallestStack;
#else
constexpr std::size_t kSmallestStack = std::size_t{64} << 20;
constexpr std::size_t kLargestStack = kLargeStackSize;
#endif

// Reserves the stack: address space only, pages committed as they are
// touched, with an inaccessible page below it. Null when even a smaller
// reserve is refused.
void* reserve(std::size_t& size) {
    for (size = kLargestStack; size >= kSmallestStack; size /= 4) {
        void* p = mmap(nullptr, size, PROT_READ | PROT_WRITE,
                       MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE | MAP_STACK, -1, 0);
        if (p == MAP_FAILED) continue;
        mprotect(p, static_cast<std::size_t>(sysconf(_SC_PAGESIZE)), PROT_NONE);
        return p;
    }
    return nullptr;
}

#ifdef STYLEPROC_ASAN
// A thread over the stack, with the caller's thread locale.
bool enter(Switch& s) {
    pthread_attr_t attr;
    if (pthread_attr_init(&attr) != 0) return false;
    pthread_attr_setstack(&attr, s.stack, s.size);
    s.locale = GetThreadLocale();
    pthread_t thread;
    const bool started = pthread_create(
                             &thread, &attr,
                             [](void* p) -> void* {
                                 Switch& s = *static_cast<Switch*>(p);
                                 SetThreadLocale(s.locale);
                                 t_onLargeStack = true;
                                 try {
                                     s.work(s.context);
                                 } catch (...) {
                                     s.failure = std::current_exception();
                                 }
                                 return nullptr;
                             },
                             &s) == 0;
    pthread_attr_destroy(&attr);
    if (started) pthread_join(thread, nullptr);
    return started;
}
#else
// Runs the switch's work on its stack. Everything it needs lives in the
// switch: getcontext returns like setjmp, so no local is kept across it.
[[gnu::noinline]] bool enter(Switch& s) {
    if (getcontext(&s.own) != 0) return false;
    s.own.uc_stack.ss_sp = s.stack;
    s.own.uc_stack.ss_size = s.size;
    s.own.uc_link = nullptr;
    makecontext(&s.own, entry, 0);
    s.outerFloor = detail::t_stackFloor;
    t_switch = &s;
    t_onLargeStack = true;
    detail::t_stackFloor.floor = detail::stackFloorOf(s.stack, s.size);
    detail::t_stackFloor.known = true;
    swapcontext(&s.caller, &s.own);
    detail::t_stackFloor = s.outerFloor;
    t_onLargeStack = false;
    t_switch = nullptr;
    return true;
}
#endif

}  // namespace

void runOnLargeStack(void (*work)(void*), void* context) {
    Switch s;
    s.stack = t_onLargeStack ? nullptr : reserve(s.size);
    if (s.stack == nullptr) {
        work(context);
        return;
    }
    s.work = work;
    s.context = context;
    const bool switched = enter(s);
    munmap(s.stack, s.size);
    if (!switched) {
        work(context);
        return;
    }
    if (s.failure) std::rethrow_exception(s.failure);
}

}  // namespace RAVAZ
