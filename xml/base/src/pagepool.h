// The page pool behind a document's manager (not exported).
#pragma once

#include "xmlbase/alloc.h"

namespace RAVAZ::detail {

// A raw allocator for the blocks a document is built of (node blocks, string
// blocks, child arrays), and for the default string heap. Pieces up to 16 KB come
// out of chunks mapped straight from the system and kept on free lists by size, so
// a freed block is reused by the next one of its size. The chunks double from
// 64 KB (the second and third come in with their pages mapped, one system call
// in place of a page fault per page); after three of them (448 KB) they go
// straight to 2 MB and on to 4 MB, placed on 2 MB boundaries and backed by
// huge pages where the system offers them, which spares a large load one page
// fault for every 4 KB it touches.
// Larger pieces come from the C heap, and from 128 KB on each is a mapping of
// its own, so that a growing child array moves its pages instead of copying
// them (unless ownMappings is false: the default string heap's large strings
// are mostly short-lived values, which the C heap hands out again without a
// mapping, page faults and an unmapping each).
// The chunks go back to the system with the last share. Safe to use from several
// threads (a load builds on a worker thread); the lock is taken only once the
// process has more than one.
// Null when memory runs out; the caller takes the first share. Under the
// address sanitizer this is the plain C heap, so that the sanitizer sees every
// block.
IMemBasis* createPagePool(bool ownMappings = true) noexcept;

}  // namespace RAVAZ::detail
