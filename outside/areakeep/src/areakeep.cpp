#include "areakeep/areakeep.h"

#include <cstdlib>
#include <mutex>
#include <unordered_map>

namespace {

// Areas in use, by handle. Handles are never 0 and are not reused until the
// counter wraps, so a stale handle cannot release somebody else's area.
struct AreaBook {
    std::mutex lock;
    std::unordered_map<int32_t, void*> areas;
    int32_t next = 1;
};

AreaBook& book() {
    static AreaBook b;
    return b;
}

int32_t newHandle(AreaBook& b) {
    for (;;) {
        int32_t h = b.next;
        b.next = (b.next == INT32_MAX) ? 1 : b.next + 1;
        if (!b.areas.contains(h)) return h;
    }
}

}  // namespace

extern "C" void* LKGetArea(int32_t size, int32_t* handle) {
    if (handle) *handle = 0;
    if (size < 0 || !handle) return nullptr;
    // A zero size still gets an area of its own, so that the handle means something.
    void* area = std::calloc(size > 0 ? static_cast<size_t>(size) : 1, 1);
    if (!area) return nullptr;
    AreaBook& b = book();
    std::lock_guard guard(b.lock);
    try {
        int32_t h = newHandle(b);
        b.areas.emplace(h, area);
        *handle = h;
    } catch (...) {
        std::free(area);
        return nullptr;
    }
    return area;
}

extern "C" int32_t LKFreeArea(int32_t handle, void* area) {
    AreaBook& b = book();
    std::lock_guard guard(b.lock);
    auto it = b.areas.find(handle);
    if (it == b.areas.end() || it->second != area) return 1;
    std::free(it->second);
    b.areas.erase(it);
    return 0;
}
