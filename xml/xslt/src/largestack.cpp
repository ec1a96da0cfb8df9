// The run's own stack. A thread of its own would do as well, but the first
// thread a process starts makes every string share step a locked one for the
// rest of the process, and the caller's thread locale (the language of the
// messages) would not follow it: the stack is switched to on the calling
// thread instead, with the C library's context calls.
#include "largestack.h"

#include <sys/mman.h>
#include <ucontext.h>
#include <unistd.h>

#include <exception>

#include "stackguard.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#include <sanitizer/common_interface_defs.h>
#define STYLEPROC_ASAN 1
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
    ucontext_t caller{};
    ucontext_t own{};
    // What the address sanitizer is told of the two stacks.
    void* callerFakeStack = nullptr;
    const void* callerBottom = nullptr;
    std::size_t callerSize = 0;
};

// The switch in progress on this thread (the entry function takes no
// pointer), and whether the thread runs on a large stack now.
thread_local Switch* t_switch = nullptr;
thread_local bool t_onLargeStack = false;

void entry() {
    Switch& s = *t_switch;
#ifdef STYLEPROC_ASAN
    __sanitizer_finish_switch_fiber(nullptr, &s.callerBottom, &s.callerSize);
#endif
    try {
        s.work(s.context);
    } catch (...) {
        s.failure = std::current_exception();
    }
#ifdef STYLEPROC_ASAN
    // This stack is left for good.
    __sanitizer_start_switch_fiber(nullptr, s.callerBottom, s.callerSize);
#endif
    swapcontext(&s.own, &s.caller);
}

// Reserves the stack: address space only, pages committed as they are
// touched, with an inaccessible page below it. Null when even a smaller
// reserve is refused.
void* reserve(std::size_t& size) {
    for (size = kLargeStackSize; size >= (std::size_t{64} << 20); size /= 4) {
        void* p = mmap(nullptr, size, PROT_READ | PROT_WRITE,
                       MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE | MAP_STACK, -1, 0);
        if (p == MAP_FAILED) continue;
        mprotect(p, static_cast<std::size_t>(sysconf(_SC_PAGESIZE)), PROT_NONE);
        return p;
    }
    return nullptr;
}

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
#ifdef STYLEPROC_ASAN
    __sanitizer_start_switch_fiber(&s.callerFakeStack, s.stack, s.size);
#endif
    swapcontext(&s.caller, &s.own);
#ifdef STYLEPROC_ASAN
    __sanitizer_finish_switch_fiber(s.callerFakeStack, nullptr, nullptr);
    // The frames left on the stack keep their poison: cleared before the
    // memory goes back, so that a later mapping there is clean.
    __asan_unpoison_memory_region(s.stack, s.size);
#endif
    detail::t_stackFloor = s.outerFloor;
    t_onLargeStack = false;
    t_switch = nullptr;
    return true;
}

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
