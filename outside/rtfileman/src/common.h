// Small helpers shared by the file manager's sources.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#include "platform/largepages.h"

namespace rfm {

// An I/O status as COBOL gives it: two decimal digits written as a hexadecimal
// pair (status "23" is 0x23) and a sub-code.
struct Status {
    std::uint8_t code = 0;
    std::uint8_t sub = 0;
    bool ok() const { return code < 0x10; }
};

constexpr Status kOk{0x00, 0};
constexpr Status kShortRecord{0x04, 0};  // record length does not match the file's
constexpr Status kEndOfFile{0x10, 0};
constexpr Status kKeySequence{0x21, 0};
constexpr Status kDuplicateKey{0x22, 0};
constexpr Status kNotFound{0x23, 0};
constexpr Status kBoundary{0x24, 0};
constexpr Status kRecordNumberZero{0x24, 1};
constexpr Status kPhysicalError{0x30, 0};
constexpr Status kDiskFull{0x34, 0};
constexpr Status kFileMissing{0x35, 0};
constexpr Status kNotPermitted{0x37, 0};
constexpr Status kReadOnly{0x37, 7};
constexpr Status kAlreadyOpen{0x41, 0};
constexpr Status kNotOpen{0x42, 0};
constexpr Status kNoCurrentRecord{0x43, 0};
constexpr Status kLengthError{0x44, 0};
constexpr Status kNoNextRecord{0x46, 0};
constexpr Status kNotOpenInput{0x47, 0};
constexpr Status kNotOpenOutput{0x48, 0};
constexpr Status kNotOpenUpdate{0x49, 0};
constexpr Status kSystemError{0x90, 0};
constexpr Status kWrongOrganization{0x90, 4};
constexpr Status kFileLocked{0x93, 2};
constexpr Status kBadParameters{0x94, 0};
constexpr Status kBadOrganizationParm{0x94, 0x21};
constexpr Status kBadMaxLength{0x94, 0x23};
constexpr Status kBadCodeSet{0x94, 0x27};
constexpr Status kNoMemory{0x94, 0x60};
constexpr Status kBadStructure{0x98, 0};

// Marks the code that every record request runs. The compiler gives it a
// section of its own, which the link keeps in one place (see CMakeLists.txt):
// after each system call a request pays again for every page of code and data
// it touches, so its code should lie on a few pages.
#define RFM_HOT __attribute__((hot))

// Storage for a large table that is searched from anywhere (the heap list of
// an indexed file): from 1 MB on it is made of whole 2 MB pages where the
// system gives them, so that a search meets a few page-table entries
// instead of one per 4 KB.
template <class T>
struct LargePageAllocator {
    using value_type = T;
    LargePageAllocator() = default;
    template <class U>
    LargePageAllocator(const LargePageAllocator<U>&) noexcept {}
    T* allocate(std::size_t n) {
        const std::size_t bytes = n * sizeof(T);
        void* p =
            large(bytes) ? plat::map_large_pages(whole(bytes)) : std::malloc(bytes ? bytes : 1);
        if (!p) throw std::bad_alloc();
        return static_cast<T*>(p);
    }
    void deallocate(T* p, std::size_t n) noexcept {
        const std::size_t bytes = n * sizeof(T);
        if (large(bytes))
            plat::unmap_large_pages(p, whole(bytes));
        else
            std::free(p);
    }
    static bool large(std::size_t bytes) { return bytes >= plat::kLargePage / 2; }
    static std::size_t whole(std::size_t bytes) {
        return (bytes + plat::kLargePage - 1) / plat::kLargePage * plat::kLargePage;
    }
    template <class U>
    bool operator==(const LargePageAllocator<U>&) const noexcept {
        return true;
    }
};
template <class T>
using LargeVector = std::vector<T, LargePageAllocator<T>>;

inline Status attributeMismatch(std::uint8_t which) {
    return Status{0x39, which};
}

// Fixed-width numbers in the file and message layouts. Each is one load or
// store (and a byte swap where the order differs from the machine's): the
// key compares, block checks and message parameters go through these for
// every request.
template <class T>
inline T loadAs(const std::uint8_t* p) {
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
template <class T>
inline void storeAs(std::uint8_t* p, T v) {
    std::memcpy(p, &v, sizeof v);
}
template <class T>
inline T swapIf(T v, bool swap) {
    if (!swap) return v;
    if constexpr (sizeof(T) == 2) return static_cast<T>(__builtin_bswap16(v));
    if constexpr (sizeof(T) == 4) return static_cast<T>(__builtin_bswap32(v));
    if constexpr (sizeof(T) == 8) return static_cast<T>(__builtin_bswap64(v));
    return v;
}
constexpr bool kLittleHost = std::endian::native == std::endian::little;

inline std::uint16_t getBe16(const std::uint8_t* p) {
    return swapIf(loadAs<std::uint16_t>(p), kLittleHost);
}
inline std::uint32_t getBe32(const std::uint8_t* p) {
    return swapIf(loadAs<std::uint32_t>(p), kLittleHost);
}
inline std::uint64_t getBe64(const std::uint8_t* p) {
    return swapIf(loadAs<std::uint64_t>(p), kLittleHost);
}
inline void putBe16(std::uint8_t* p, std::uint16_t v) {
    storeAs(p, swapIf(v, kLittleHost));
}
inline void putBe32(std::uint8_t* p, std::uint32_t v) {
    storeAs(p, swapIf(v, kLittleHost));
}
inline void putBe64(std::uint8_t* p, std::uint64_t v) {
    storeAs(p, swapIf(v, kLittleHost));
}
inline std::uint32_t getLe32(const std::uint8_t* p) {
    return swapIf(loadAs<std::uint32_t>(p), !kLittleHost);
}
inline std::uint64_t getLe64(const std::uint8_t* p) {
    return swapIf(loadAs<std::uint64_t>(p), !kLittleHost);
}
inline void putLe32(std::uint8_t* p, std::uint32_t v) {
    storeAs(p, swapIf(v, !kLittleHost));
}
inline void putLe64(std::uint8_t* p, std::uint64_t v) {
    storeAs(p, swapIf(v, !kLittleHost));
}

// Copies and compares of the few bytes that keys, file ids and message
// parameters mostly are, without a call: two words that overlap in the
// middle cover every length from one word to two.
inline void copyBytes(void* to, const void* from, std::size_t n) {
    auto* d = static_cast<std::uint8_t*>(to);
    const auto* s = static_cast<const std::uint8_t*>(from);
    if (n > 16) {
        std::memcpy(d, s, n);
    } else if (n >= 8) {
        const auto head = loadAs<std::uint64_t>(s), tail = loadAs<std::uint64_t>(s + n - 8);
        storeAs(d, head);
        storeAs(d + n - 8, tail);
    } else if (n >= 4) {
        const auto head = loadAs<std::uint32_t>(s), tail = loadAs<std::uint32_t>(s + n - 4);
        storeAs(d, head);
        storeAs(d + n - 4, tail);
    } else {
        for (std::size_t i = 0; i < n; ++i) d[i] = s[i];
    }
}

inline bool sameBytes(const void* a, const void* b, std::size_t n) {
    const auto* x = static_cast<const std::uint8_t*>(a);
    const auto* y = static_cast<const std::uint8_t*>(b);
    if (n > 16) return std::memcmp(x, y, n) == 0;
    if (n >= 8)
        return ((loadAs<std::uint64_t>(x) ^ loadAs<std::uint64_t>(y)) |
                (loadAs<std::uint64_t>(x + n - 8) ^ loadAs<std::uint64_t>(y + n - 8))) == 0;
    if (n >= 4)
        return ((loadAs<std::uint32_t>(x) ^ loadAs<std::uint32_t>(y)) |
                (loadAs<std::uint32_t>(x + n - 4) ^ loadAs<std::uint32_t>(y + n - 4))) == 0;
    for (std::size_t i = 0; i < n; ++i)
        if (x[i] != y[i]) return false;
    return true;
}

}  // namespace rfm
