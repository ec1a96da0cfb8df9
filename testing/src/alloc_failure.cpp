/*
 * Replaces the program's plain, array and nothrow forms of new and delete with malloc and free, so
 * that a chosen allocation can be made to fail. A FailAllocations object arms thread-local state,
 * which Allocate consults before each request; throwing forms turn its null into bad_alloc,
 * nothrow forms return it. Only the thread that constructs the object is affected.
 */
#include "testsupport/alloc_failure.h"

#include <cstdlib>
#include <new>

namespace {

// Per thread: allocations still to go before the failure (-1: not armed),
// whether the failure stays, and how many failed.
thread_local long t_countdown = -1;
thread_local bool t_persist = false;
thread_local long t_failed = 0;

// With a countdown of 2, two allocations succeed and the third fails. The countdown then becomes
// -1, or stays at 0 when persistent, so later ones fail too.
bool ShouldFail() {
    if (t_countdown < 0) return false;
    if (t_countdown > 0) {
        --t_countdown;
        return false;
    }
    ++t_failed;
    if (!t_persist) t_countdown = -1;
    return true;
}

void* Allocate(std::size_t size) {
    if (ShouldFail()) return nullptr;
    // malloc(0) may return null, which would look like a failure.
    return std::malloc(size == 0 ? 1 : size);
}

}  // namespace

namespace testsupport {

FailAllocations::FailAllocations(long after, bool persist) {
    t_failed = 0;
    t_persist = persist;
    // A negative value would mean "not armed", so it becomes 0: the next allocation fails.
    t_countdown = after < 0 ? 0 : after;
}

FailAllocations::~FailAllocations() {
    t_countdown = -1;
    t_persist = false;
}

long FailAllocations::Failed() const {
    return t_failed;
}

}  // namespace testsupport

void* operator new(std::size_t size) {
    if (void* p = Allocate(size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    if (void* p = Allocate(size)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
