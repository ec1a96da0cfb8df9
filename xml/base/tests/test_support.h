// Helpers shared by the base layer's tests.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "xmlbase/xmlbase.h"

namespace xmlbase_test {

using namespace RAVAZ;

inline std::u16string text(const CVovidString& s) {
    return std::u16string(s.getBuffer(), s.length());
}

// The code of the error object that f throws (0 when it throws nothing).
template <class F>
unsigned short codeOf(F&& f) {
    try {
        f();
    } catch (const CQnDOMException& e) {
        return e.WCode();
    }
    return 0;
}

// A raw allocator on the C heap that counts its shares and its blocks.
class CountingBasis final : public IMemBasis {
  public:
    std::int32_t QueryInterface(const MemIid&, void**) override { return kMemNoInterface; }
    std::uint32_t AddRef() override { return ++shares; }
    std::uint32_t Release() override { return --shares; }
    void* Alloc(std::size_t n) override {
        ++allocs;
        ++live;
        return g_pMemMngMalloc->Alloc(n);
    }
    void* Realloc(void* p, std::size_t n) override {
        ++reallocs;
        if (p == nullptr) ++live;
        return g_pMemMngMalloc->Realloc(p, n);
    }
    void Free(void* p) override {
        if (p) --live;
        g_pMemMngMalloc->Free(p);
    }
    std::size_t GetSize(void*) override { return 0; }
    int DidAlloc(void*) override { return -1; }
    void HeapMinimize() override {}

    int shares = 0;
    int allocs = 0;
    int reallocs = 0;
    int live = 0;
};

// A string allocator whose blocks are stand-alone pieces naming it, so
// that every allocation and resize of a string block is seen here.
class CountingStrings final : public IMemString {
  public:
    std::int32_t QueryInterface(const MemIid&, void**) override { return kMemNoInterface; }
    std::uint32_t AddRef() override { return ++shares; }
    std::uint32_t Release() override { return --shares; }
    void* Alloc(std::size_t n) override {
        ++allocs;
        return CExtVarAloneImpl::CreateData(n, g_pMemMngMalloc, this);
    }
    void* Realloc(void* p, std::size_t n) override {
        ++reallocs;
        return CExtVarAloneImpl::ResizeData(p, n);
    }
    void Free(void* p) override {
        if (p) CExtVarAloneImpl::DeleteData(p);
    }
    std::size_t GetSize(void*) override { return 0; }
    int DidAlloc(void*) override { return -1; }
    void HeapMinimize() override {}

    int shares = 0;
    int allocs = 0;
    int reallocs = 0;
};

}  // namespace xmlbase_test
