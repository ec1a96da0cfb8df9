// Moveable global memory: zero-filled heap blocks reached through a handle,
// locked to get their address.
//
// A block's address is stable between lock and unlock; global_realloc may
// move it. Every call that fails leaves its reason in the thread's last error
// (syserror.h): kErrorNotEnoughMemory (8) or kErrorInvalidHandle (6), and 158
// (not locked) for an unlock of a block that is not locked.
#pragma once

#include <cstddef>
#include <cstdint>

namespace plat {

struct GlobalBlock;
using HGlobal = GlobalBlock*;

// Allocation flags, accepted for the callers' sake: every block is moveable
// and zero-filled, and so is the part a reallocation adds.
inline constexpr std::uint32_t kGmemFixed = 0x0000;
inline constexpr std::uint32_t kGmemMoveable = 0x0002;
inline constexpr std::uint32_t kGmemZeroInit = 0x0040;
// Low memory: the block lies below 4 GB (below 2 GB on x86-64), so its
// address fits a 32-bit field; it stays there when reallocated.
inline constexpr std::uint32_t kGmemLow = 0x1000;

// A new block of size bytes (0 allowed); null on failure.
HGlobal global_alloc(std::uint32_t flags, std::size_t size);

// The block's address, lock count raised by one; null for an invalid handle.
void* global_lock(HGlobal block);

// Lowers the lock count; true while the block stays locked, false when the
// count reached 0 (last error 0) or on failure (last error 158 or 6).
bool global_unlock(HGlobal block);

// Resizes a block, keeping its contents (and the handle). Null on failure,
// the block then unchanged.
HGlobal global_realloc(HGlobal block, std::size_t size, std::uint32_t flags);

// The size of a block; 0 for an invalid handle (last error 6).
std::size_t global_size(HGlobal block);

// The lock count of a block; 0 for an invalid handle.
std::uint32_t global_lock_count(HGlobal block);

// Frees a block, locked or not. Null on success, the handle on failure.
HGlobal global_free(HGlobal block);

// The handle of the block whose address global_lock returned; null (last
// error 6) for any other pointer.
HGlobal global_handle(const void* address);

// Test hook: the nth allocation from now (global_alloc or a growing
// global_realloc; 1 = the next) fails as if memory ran out. 0 cancels.
void global_fail_allocation(std::uint32_t nth);

}  // namespace plat
