// First-fit division of a memory area into fields (not exported).
//
// An area is a run of fields, each with a header {size, state} and ended by
// an end field of size 0. size counts the header and is a multiple of 8;
// state is kFree or the field's offset from the area's base (never 0). A
// search starts at a rover, merges neighbouring free fields as it goes and
// wraps to the first field once; see assign().
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>

namespace RAVAZ::detail {

// A field header with 32-bit size and state (arenas and buffers).
struct WideField {
    std::uint32_t size;
    std::uint32_t state;
};

template <class F>
struct FieldArea {
    using Field = F;
    using Size = decltype(F::size);
    using State = decltype(F::state);
    static constexpr State kFree = std::numeric_limits<State>::max();
    static constexpr std::size_t kHeader = sizeof(Field);

    static Field* at(void* p) noexcept { return static_cast<Field*>(p); }
    static char* bytes(Field* f) noexcept { return reinterpret_cast<char*>(f); }
    static Field* next(Field* f) noexcept {
        return at(bytes(f) + static_cast<std::size_t>(f->size));
    }
    static bool isEnd(const Field* f) noexcept { return f->size == 0; }
    static bool isFree(const Field* f) noexcept { return f->size != 0 && f->state == kFree; }
    static void* dataOf(Field* f) noexcept { return bytes(f) + kHeader; }
    static Field* fieldOf(const void* p) noexcept {
        return at(const_cast<char*>(static_cast<const char*>(p)) - kHeader);
    }
    static State offsetOf(char* base, Field* f) noexcept {
        return static_cast<State>(bytes(f) - base);
    }

    // Lays out one free field of size bytes at first and the end field.
    static void format(char* base, Field* first, std::size_t size) noexcept {
        Field* end = at(bytes(first) + size);
        if (size != 0) {
            first->size = static_cast<Size>(size);
            first->state = kFree;
        }
        end->size = 0;
        end->state = offsetOf(base, end);
    }

    // Takes size bytes from the free run of len bytes at run.
    static void* take(char* base, Field* run, std::size_t len, std::size_t size,
                      Field*& rover) noexcept {
        if (len > size) {
            Field* rest = at(bytes(run) + size);
            rest->size = static_cast<Size>(len - size);
            rest->state = kFree;
            rover = rest;
        } else {
            rover = at(bytes(run) + len);
        }
        run->size = static_cast<Size>(size);
        run->state = offsetOf(base, run);
        return dataOf(run);
    }

    // First fit for a field of size bytes. Walks from the rover to the end
    // field, then from the first field up to and including the rover's field.
    // A run of free fields is measured when a field in use (or the end field)
    // closes it. Without a rover, one walk from the first field.
    static void* assign(char* base, Field* first, Field*& rover, std::size_t size,
                        bool withRover) noexcept {
        Field* run = nullptr;
        Field* f = withRover ? rover : first;
        for (;;) {
            if (isFree(f)) {
                if (run == nullptr) run = f;
            } else {
                if (run != nullptr) {
                    const std::size_t len = static_cast<std::size_t>(bytes(f) - bytes(run));
                    if (len >= size) return take(base, run, len, size, rover);
                    run = nullptr;
                }
                if (isEnd(f)) break;
            }
            f = next(f);
        }
        if (!withRover) return nullptr;
        run = nullptr;
        for (f = first;; f = next(f)) {
            if (isFree(f)) {
                if (run == nullptr) run = f;
            } else {
                if (run != nullptr) {
                    const std::size_t len = static_cast<std::size_t>(bytes(f) - bytes(run));
                    if (len >= size) return take(base, run, len, size, rover);
                    run = nullptr;
                }
                if (isEnd(f)) return nullptr;
            }
            if (f == rover) return nullptr;
        }
    }

    // Grows the field in place over the free fields behind it; false when
    // they are too few.
    static bool grow(Field* f, std::size_t size, Field*& rover) noexcept {
        Field* g = next(f);
        while (isFree(g)) g = next(g);
        const std::size_t span = static_cast<std::size_t>(bytes(g) - bytes(f));
        if (span < size) return false;
        if (span > size) {
            Field* rest = at(bytes(f) + size);
            rest->size = static_cast<Size>(span - size);
            rest->state = kFree;
            rover = rest;
        } else {
            rover = g;
        }
        f->size = static_cast<Size>(size);
        return true;
    }

    // Shrinks the field to size bytes; the rest becomes a free field.
    static void reduce(Field* f, std::size_t size, Field*& rover) noexcept {
        const std::size_t old = static_cast<std::size_t>(f->size);
        if (old <= size) return;
        Field* rest = at(bytes(f) + size);
        rest->size = static_cast<Size>(old - size);
        rest->state = kFree;
        f->size = static_cast<Size>(size);
        rover = rest;
    }
};

}  // namespace RAVAZ::detail
