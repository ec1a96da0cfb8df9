// Moveable global memory blocks.
//
// A handle points at a small descriptor that owns the storage; the live
// descriptors are kept in a set so that a stale or foreign handle is refused
// instead of being followed, and a map from storage address to descriptor
// answers global_handle.
#include "platform/globalmem.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <unordered_map>
#include <unordered_set>

#include "platform/syserror.h"

namespace plat {

struct GlobalBlock {
    void* data = nullptr;
    std::size_t size = 0;
    std::uint32_t locks = 0;
    bool low = false;     // mapped below 4 GB
    bool mapped = false;  // pages of its own instead of heap storage (low blocks too)
};

namespace {

std::mutex g_mutex;
std::unordered_set<GlobalBlock*> g_blocks;
std::unordered_map<const void*, GlobalBlock*> g_by_address;
std::uint32_t g_fail_countdown = 0;

// True when the allocation now being made is the one a test asked to fail.
bool injected_failure() {
    if (g_fail_countdown == 0) return false;
    return --g_fail_countdown == 0;
}

bool valid(GlobalBlock* block) {
    return block && g_blocks.count(block) != 0;
}

// Blocks of this size and more get pages of their own. Fresh pages are zero
// already, so such a block is zero-filled without being written, and the
// pages its owner never writes are never touched (a code-conversion context
// is mostly tables of which a run uses a few rows; filling them cost a page
// fault per 4 KB). The heap cannot promise that: memory it hands out again
// must be cleared.
// Under AddressSanitizer every block stays on the heap, where it watches
// their bounds.
#if defined(__SANITIZE_ADDRESS__)
#define PLATFORM_GLOBAL_HEAP_ONLY 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PLATFORM_GLOBAL_HEAP_ONLY 1
#endif
#endif
#ifdef PLATFORM_GLOBAL_HEAP_ONLY
constexpr std::size_t kMappedMinimum = SIZE_MAX;
#else
constexpr std::size_t kMappedMinimum = 64 * 1024;
#endif

// Zero-filled heap storage of at least one byte, so every block has an
// address of its own.
void* allocate(std::size_t size) {
    return std::calloc(size ? size : 1, 1);
}

std::size_t mapped_length(std::size_t size) {
    static const std::size_t page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    std::size_t bytes = size ? size : 1;
    return (bytes + page - 1) / page * page;
}

// Zero-filled pages below 4 GB; null when none are left.
void* allocate_low(std::size_t size) {
#if defined(__x86_64__) && defined(MAP_32BIT)
    void* p = ::mmap(nullptr, mapped_length(size), PROT_READ | PROT_WRITE,
                     MAP_PRIVATE | MAP_ANONYMOUS | MAP_32BIT, -1, 0);
    if (p == MAP_FAILED) return nullptr;
    return p;
#else
    void* p = ::mmap(nullptr, mapped_length(size), PROT_READ | PROT_WRITE,
                     MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) return nullptr;
    if (reinterpret_cast<std::uintptr_t>(p) + mapped_length(size) > 0xFFFFFFFFu) {
        ::munmap(p, mapped_length(size));
        return nullptr;
    }
    return p;
#endif
}

// Zero-filled pages anywhere; null when none are left.
void* allocate_pages(std::size_t size) {
    void* p = ::mmap(nullptr, mapped_length(size), PROT_READ | PROT_WRITE,
                     MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    return p == MAP_FAILED ? nullptr : p;
}

// Zero-filled storage of the kind a block of these flags and size takes;
// *mapped tells whether it is pages of its own.
void* allocate_block(std::size_t size, bool low, bool* mapped) {
    *mapped = low || size >= kMappedMinimum;
    if (low) return allocate_low(size);
    return *mapped ? allocate_pages(size) : allocate(size);
}

void release(void* data, std::size_t size, bool mapped) {
    if (mapped)
        ::munmap(data, mapped_length(size));
    else
        std::free(data);
}

}  // namespace

HGlobal global_alloc(std::uint32_t flags, std::size_t size) {
    // Blocks are always zero-filled: callers that do not ask lose nothing.
    const bool low = (flags & kGmemLow) != 0;
    bool mapped = false;
    std::lock_guard guard(g_mutex);
    void* data = injected_failure() ? nullptr : allocate_block(size, low, &mapped);
    GlobalBlock* block = data ? new (std::nothrow) GlobalBlock : nullptr;
    if (!block) {
        if (data) release(data, size, mapped);
        set_last_error(kErrorNotEnoughMemory);
        return nullptr;
    }
    block->data = data;
    block->size = size;
    block->low = low;
    block->mapped = mapped;
    try {
        g_blocks.insert(block);
        g_by_address.emplace(data, block);
    } catch (const std::bad_alloc&) {
        g_blocks.erase(block);
        release(data, size, mapped);
        delete block;
        set_last_error(kErrorNotEnoughMemory);
        return nullptr;
    }
    return block;
}

void* global_lock(HGlobal block) {
    std::lock_guard guard(g_mutex);
    if (!valid(block)) {
        set_last_error(kErrorInvalidHandle);
        return nullptr;
    }
    ++block->locks;
    return block->data;
}

bool global_unlock(HGlobal block) {
    std::lock_guard guard(g_mutex);
    if (!valid(block)) {
        set_last_error(kErrorInvalidHandle);
        return false;
    }
    if (block->locks == 0) {
        set_last_error(kErrorNotLocked);
        return false;
    }
    if (--block->locks == 0) {
        set_last_error(kErrorSuccess);
        return false;
    }
    return true;
}

HGlobal global_realloc(HGlobal block, std::size_t size, std::uint32_t flags) {
    (void)flags;
    std::lock_guard guard(g_mutex);
    if (!valid(block)) {
        set_last_error(kErrorInvalidHandle);
        return nullptr;
    }
    if (size == block->size) return block;
    bool grows = size > block->size;
    void* data = nullptr;
    if (!(grows && injected_failure())) {
        if (block->mapped) {
            // Mapped blocks move to new pages (low ones below 4 GB), whose
            // added part is zero already.
            data = block->low ? allocate_low(size) : allocate_pages(size);
            if (data) {
                std::memcpy(data, block->data, grows ? block->size : size);
                release(block->data, block->size, true);
            }
        } else {
            data = std::realloc(block->data, size ? size : 1);
        }
    }
    if (!data) {
        set_last_error(kErrorNotEnoughMemory);
        return nullptr;
    }
    if (grows && !block->mapped)
        std::memset(static_cast<char*>(data) + block->size, 0, size - block->size);
    g_by_address.erase(block->data);
    block->data = data;
    block->size = size;
    g_by_address[data] = block;
    return block;
}

std::size_t global_size(HGlobal block) {
    std::lock_guard guard(g_mutex);
    if (!valid(block)) {
        set_last_error(kErrorInvalidHandle);
        return 0;
    }
    return block->size;
}

std::uint32_t global_lock_count(HGlobal block) {
    std::lock_guard guard(g_mutex);
    if (!valid(block)) {
        set_last_error(kErrorInvalidHandle);
        return 0;
    }
    return block->locks;
}

HGlobal global_free(HGlobal block) {
    std::lock_guard guard(g_mutex);
    if (!valid(block)) {
        set_last_error(kErrorInvalidHandle);
        return block;
    }
    g_by_address.erase(block->data);
    g_blocks.erase(block);
    release(block->data, block->size, block->mapped);
    delete block;
    return nullptr;
}

HGlobal global_handle(const void* address) {
    std::lock_guard guard(g_mutex);
    auto it = g_by_address.find(address);
    if (it == g_by_address.end()) {
        set_last_error(kErrorInvalidHandle);
        return nullptr;
    }
    return it->second;
}

void global_fail_allocation(std::uint32_t nth) {
    std::lock_guard guard(g_mutex);
    g_fail_countdown = nth;
}

}  // namespace plat
