// The default allocators: the C heap, counting nothing.
#include "xmlbase/alloc.h"

#include <cstdlib>

#include "internal.h"
#include "pagepool.h"
#include "xmlbase/memmanager.h"

namespace RAVAZ {

namespace {

template <class Interface>
class HeapAllocator final : public Interface {
  public:
    constexpr HeapAllocator() noexcept = default;
    std::int32_t QueryInterface(const MemIid&, void** out) override {
        if (out) *out = nullptr;
        return kMemNoInterface;
    }
    std::uint32_t AddRef() override { return 1; }
    std::uint32_t Release() override { return 1; }
    void* Alloc(std::size_t size) override { return std::malloc(size == 0 ? 1 : size); }
    void* Realloc(void* p, std::size_t size) override {
        if (p == nullptr) return Alloc(size);
        if (size == 0) {
            std::free(p);
            return nullptr;
        }
        return std::realloc(p, size);
    }
    void Free(void* p) override { std::free(p); }
    std::size_t GetSize(void*) override { return 0; }
    int DidAlloc(void*) override { return -1; }
    void HeapMinimize() override {}
};

// The pool behind the default string heap, made on first use and never given
// back: strings on the default heap may be freed by static destructors.
IMemBasis* stringPool() noexcept {
    static IMemBasis* const pool = [] {
        IMemBasis* made = detail::createPagePool(/*ownMappings=*/false);
        if (made == nullptr) return g_pMemMngMalloc;
        made->AddRef();
        return made;
    }();
    return pool;
}

// The default string heap. A document built through the node interface keeps
// the caller's strings (attribute values, texts) as they are, so they live as
// long as the document: they come from a page pool like the document's own
// blocks, on big pages where the system offers them, rather than from the C
// heap's 4 KB pages.
class StringHeap final : public IMemString {
  public:
    constexpr StringHeap() noexcept = default;
    std::int32_t QueryInterface(const MemIid&, void** out) override {
        if (out) *out = nullptr;
        return kMemNoInterface;
    }
    std::uint32_t AddRef() override { return 1; }
    std::uint32_t Release() override { return 1; }
    void* Alloc(std::size_t size) override { return stringPool()->Alloc(size); }
    void* Realloc(void* p, std::size_t size) override { return stringPool()->Realloc(p, size); }
    void Free(void* p) override { stringPool()->Free(p); }
    std::size_t GetSize(void*) override { return 0; }
    int DidAlloc(void*) override { return -1; }
    void HeapMinimize() override {}
};

constinit HeapAllocator<IMemBasis> s_basisAllocator;
constinit StringHeap s_stringAllocator;
constinit TrickValue s_defaultEmpty(&s_stringAllocator);

}  // namespace

IMemString* detail::defaultStringAllocator() noexcept {
    return &s_stringAllocator;
}
const TrickValue& detail::defaultEmptyValue() noexcept {
    return s_defaultEmpty;
}

IMemBasis* const g_pMemMngMalloc = &s_basisAllocator;
IMemString* const g_pDTD_MemMngMalloc = &s_stringAllocator;
IMemString* const g_pSAX_MemMngMalloc = &s_stringAllocator;
IMemString* const g_pETC_MemMngMalloc = &s_stringAllocator;

}  // namespace RAVAZ
