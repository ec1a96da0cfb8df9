// A transformation runs on a stack of its own: reserved large (only address
// space until the recursion reaches a page) and switched to on the calling
// thread, so that deep template recursion does not depend on the stack the
// caller's thread happens to have.
#pragma once

#include <cstddef>

namespace RAVAZ {

// The address space reserved for the run's stack.
constexpr std::size_t kLargeStackSize = std::size_t{1} << 30;

// Calls work(context) on a large stack of its own, on the calling thread,
// and passes on what it throws. Where no such stack can be had (an address
// space limit), and when already running on one, work runs on the caller's
// stack; the stack-room check then bounds the recursion there.
void runOnLargeStack(void (*work)(void*), void* context);

}  // namespace RAVAZ
