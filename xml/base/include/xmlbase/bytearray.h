// CXmlByteSafeArray: owner of one automation byte array (one dimension,
// lower bound 0). CFlags32: 32 flags with a search for a clear one.
#pragma once

#include <cstdint>

#include "platform/com/safearray.h"
#include "xmlbase/export.h"

namespace RAVAZ {

using tagSAFEARRAY = plat::tagSAFEARRAY;

// Failures of the array functions are thrown as plat::ComError.
class XMLBASE_API CXmlByteSafeArray {
  public:
    CXmlByteSafeArray() noexcept : psa_(nullptr) {}
    // A copy of all the bytes of psa (every dimension) as one vector from 0;
    // null psa: no array.
    CXmlByteSafeArray(const tagSAFEARRAY* psa);
    CXmlByteSafeArray(const tagSAFEARRAY& sa) : CXmlByteSafeArray(&sa) {}
    CXmlByteSafeArray(const CXmlByteSafeArray& other);
    CXmlByteSafeArray& operator=(const CXmlByteSafeArray& other);
    ~CXmlByteSafeArray() { Clear(); }

    // Frees the array (holding none is allowed).
    void Destroy();
    // Takes over psa: E_POINTER for null, DISP_E_TYPEMISMATCH unless it is
    // one-dimensional, of bytes, lower bound 0; the held array stays then.
    void Attach(tagSAFEARRAY* psa);
    tagSAFEARRAY* Detach() noexcept;
    // A new array of n zero bytes (E_OUTOFMEMORY).
    void Create(unsigned long n);
    unsigned long GetSize() const;
    void Resize(unsigned long n);
    unsigned char* AccessData();
    void UnaccessData();
    unsigned char GetElement(long i) const;
    void PutElement(long i, unsigned char b);

    operator tagSAFEARRAY*() noexcept { return psa_; }
    operator const tagSAFEARRAY*() const noexcept { return psa_; }
    bool operator==(const tagSAFEARRAY* psa) const;
    bool operator==(tagSAFEARRAY* psa) const {
        return *this == static_cast<const tagSAFEARRAY*>(psa);
    }
    bool operator==(const tagSAFEARRAY& sa) const { return *this == &sa; }
    bool operator==(const CXmlByteSafeArray& other) const { return *this == other.psa_; }

  private:
    void Clear() noexcept;
    long GetLBound() const;
    long GetUBound() const;

    tagSAFEARRAY* psa_;
};

class XMLBASE_API CFlags32 {
  public:
    CFlags32() noexcept : bits_(0) {}
    explicit CFlags32(std::uint32_t bits) noexcept : bits_(bits) {}
    CFlags32& operator=(const CFlags32& other) noexcept = default;
    CFlags32(const CFlags32& other) noexcept = default;

    bool get(int i) const noexcept { return (bits_ >> (static_cast<unsigned>(i) & 31u)) & 1u; }
    void set(int i, bool on) noexcept {
        const std::uint32_t bit = 1u << (static_cast<unsigned>(i) & 31u);
        bits_ = on ? (bits_ | bit) : (bits_ & ~bit);
    }
    // The index of a clear flag, or -1 when all 32 are set.
    int getEmpty() const noexcept;
    std::uint32_t word() const noexcept { return bits_; }

  private:
    std::uint32_t bits_;
};

}  // namespace RAVAZ
