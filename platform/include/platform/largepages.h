// Memory on large pages: a block mapped on a 2 MB boundary and marked for the
// system's large pages before anything in it is touched, so that a big
// structure costs a page fault per 2 MB instead of one per 4 KB.
#pragma once

#include <cstddef>

namespace plat {

inline constexpr std::size_t kLargePage = std::size_t{2} << 20;

// `bytes` of zeroed memory starting on a kLargePage boundary; null when the
// system gives none. Give it back with unmap_large_pages and the same size.
void* map_large_pages(std::size_t bytes) noexcept;
void unmap_large_pages(void* block, std::size_t bytes) noexcept;

}  // namespace plat
