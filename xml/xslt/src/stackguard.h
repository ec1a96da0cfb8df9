// Recursion of a transformation is bounded by the stack the calling thread
// has left, whatever its size: every nested template, instruction block and
// expression operand passes a check.
#pragma once

#include <cstddef>
#include <cstdint>

namespace RAVAZ {

namespace detail {

// The lowest address the calling thread's stack may reach before the
// recursion stops, learnt on the thread's first check. Constant-initialised
// and in the initial TLS block, so that a check reads it at a fixed offset
// from the thread pointer: no call to resolve the address and no guard for a
// dynamic initialisation.
struct StackFloor {
    std::uintptr_t floor = 0;
    bool known = false;
};
extern constinit __attribute__((tls_model("initial-exec"))) thread_local StackFloor t_stackFloor;

void learnStackFloor() noexcept;
// The floor of a stack whose lowest address and size are known.
std::uintptr_t stackFloorOf(const void* low, std::size_t size) noexcept;
[[noreturn]] void throwStackExhausted();

}  // namespace detail

// Throws the recursion error (8192, "templates nest too deeply") when less
// than the reserve is left on the calling thread's stack. Inline: it runs
// once per template, instruction and copied element.
inline void checkStackRoom() {
    const detail::StackFloor& f = detail::t_stackFloor;
    if (!f.known) [[unlikely]] {
        detail::learnStackFloor();
    }
    // The stack pointer, not a local's address: a sanitizer may keep locals
    // elsewhere. Read directly rather than as the frame address, which would
    // make every function this is inlined into keep a frame pointer. A stack
    // outside the thread's own (a caller's) is not judged.
#if defined(__x86_64__)
    std::uintptr_t here;
    asm("mov %%rsp, %0" : "=r"(here));
#else
    const auto here = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
#endif
    if (here < f.floor && here + (std::uintptr_t{256} << 10) >= f.floor) [[unlikely]] {
        detail::throwStackExhausted();
    }
}

}  // namespace RAVAZ
