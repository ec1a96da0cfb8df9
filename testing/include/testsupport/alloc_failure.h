// Makes allocations fail on purpose, to see what a boundary does when memory
// runs out. Linking a test program that uses it replaces the program's global
// operator new (and delete): while no FailAllocations object is alive they
// allocate as usual.
#pragma once

#include <cstddef>

namespace testsupport {

// While alive, the allocation number `after` + 1 made by this thread (0: the
// very next one) throws std::bad_alloc (a nothrow form returns null), and so
// does every later one when `persist` is true; other threads are untouched.
class FailAllocations {
  public:
    explicit FailAllocations(long after, bool persist = false);
    ~FailAllocations();
    FailAllocations(const FailAllocations&) = delete;
    FailAllocations& operator=(const FailAllocations&) = delete;

    // How many allocations failed so far.
    long Failed() const;
};

}  // namespace testsupport
