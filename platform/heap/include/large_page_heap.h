// The heap of a one-shot program on large pages: a program that does one
// task and ends (anapass, xsltrun) calls UseLargePageHeap once at its start.
// A failure leaves the heap as it was and is no error.
#pragma once

#include <cstddef>

// Grows the C library's heap by `bytes` and has the system back it with
// large pages from the next 2 MB boundary on (see large_page_heap.cpp); to be
// called once, early, by a program that ends after one task. False when the
// heap is left as it was (another allocator, an unexpected layout, or the
// system refuses).
bool UseLargePageHeap(size_t bytes);
