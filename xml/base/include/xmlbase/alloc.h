// Allocator interfaces of the XML library.
//
// Every allocator has the slot order of the COM allocator interface IMalloc:
// QueryInterface, AddRef, Release, Alloc, Realloc, Free, GetSize, DidAlloc,
// HeapMinimize. `IMemBasis` hands out raw memory, `IMemString` the blocks of
// `CVovidString` values, `IMemKeeper` the storage of string lists. Allocators
// of this library answer QueryInterface with E_NOINTERFACE, GetSize with 0
// and DidAlloc with -1.
#pragma once

#include <cstddef>
#include <cstdint>

#include "xmlbase/export.h"

namespace RAVAZ {

// Interface identifier of the QueryInterface slot (never matched).
struct MemIid {
    std::uint32_t data1;
    std::uint16_t data2, data3;
    std::uint8_t data4[8];
};

class XMLBASE_API IMemMalloc {
  public:
    virtual std::int32_t QueryInterface(const MemIid& iid, void** out) = 0;
    virtual std::uint32_t AddRef() = 0;
    virtual std::uint32_t Release() = 0;
    // size bytes, or null.
    virtual void* Alloc(std::size_t size) = 0;
    // p null: as Alloc; size 0: frees p, returns null; otherwise p resized
    // (possibly moved, contents kept), or null with p untouched.
    virtual void* Realloc(void* p, std::size_t size) = 0;
    // Null is ignored.
    virtual void Free(void* p) = 0;
    virtual std::size_t GetSize(void* p) = 0;
    virtual int DidAlloc(void* p) = 0;
    virtual void HeapMinimize() = 0;

  protected:
    ~IMemMalloc() = default;
};

class XMLBASE_API IMemBasis : public IMemMalloc {
  protected:
    ~IMemBasis() = default;
};

class XMLBASE_API IMemString : public IMemMalloc {
  protected:
    ~IMemString() = default;
};

class XMLBASE_API IMemKeeper : public IMemMalloc {
  protected:
    ~IMemKeeper() = default;
};

// The status QueryInterface of every allocator answers with.
inline constexpr std::int32_t kMemNoInterface = static_cast<std::int32_t>(0x80004002u);

// The plain C heap as raw allocator; AddRef and Release count nothing.
XMLBASE_API extern IMemBasis* const g_pMemMngMalloc;
// The default string allocator (a page pool of the process, the C heap for
// blocks above 16 KB and under the address sanitizer); the three pointers name one
// object, and a string's allocator is the default one exactly when it is
// this object.
XMLBASE_API extern IMemString* const g_pDTD_MemMngMalloc;
XMLBASE_API extern IMemString* const g_pSAX_MemMngMalloc;
XMLBASE_API extern IMemString* const g_pETC_MemMngMalloc;

}  // namespace RAVAZ
