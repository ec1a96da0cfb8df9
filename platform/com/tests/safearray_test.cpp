/*
 * Checks safe arrays through their whole life: creation from bounds, element access, locking,
 * resizing, copying and destruction. Elements are read back both through the API and directly from
 * pvData, which pins down the memory layout as well as the status codes. Arrays of strings and
 * interfaces get their own test, since there the array owns a copy or a reference. A last,
 * separate test covers the exception that carries a failed status.
 */
#include "platform/com/safearray.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/com/interfaces.h"
#include "platform/com/variant.h"

namespace {

using namespace plat;

TEST(SafeArray, CreateBoundsElementsAndDestroy) {
    // A bound is the element count followed by the lower bound, so five elements from 0 give an
    // upper bound of 0 + 5 - 1 = 4.
    const SAFEARRAYBOUND b{5, 0};
    SAFEARRAY* psa = SafeArrayCreate(VT_UI1, 1, &b);
    ASSERT_NE(psa, nullptr);
    EXPECT_EQ(SafeArrayGetDim(psa), 1u);
    EXPECT_EQ(SafeArrayGetElemsize(psa), 1u);
    std::int32_t lb = -1, ub = -1;
    EXPECT_EQ(SafeArrayGetLBound(psa, 1, &lb), S_OK);
    EXPECT_EQ(SafeArrayGetUBound(psa, 1, &ub), S_OK);
    EXPECT_EQ(lb, 0);
    EXPECT_EQ(ub, 4);
    // Dimensions are numbered from 1, so 2 is out of range for this array.
    EXPECT_EQ(SafeArrayGetLBound(psa, 2, &lb), DISP_E_BADINDEX);

    const std::int32_t i = 4;
    unsigned char v = 0x5A, r = 0;
    EXPECT_EQ(SafeArrayPutElement(psa, &i, &v), S_OK);
    EXPECT_EQ(SafeArrayGetElement(psa, &i, &r), S_OK);
    EXPECT_EQ(r, 0x5A);
    const std::int32_t outside = 5;
    EXPECT_EQ(SafeArrayGetElement(psa, &outside, &r), DISP_E_BADINDEX);

    void* data = nullptr;
    ASSERT_EQ(SafeArrayAccessData(psa, &data), S_OK);
    // Access to the data locks the array. The refused destroy leaves it intact, which the calls
    // below depend on.
    EXPECT_EQ(SafeArrayDestroy(psa), DISP_E_ARRAYISLOCKED);
    const SAFEARRAYBOUND nb{8, 0};
    EXPECT_EQ(SafeArrayRedim(psa, &nb), DISP_E_ARRAYISLOCKED);
    EXPECT_EQ(SafeArrayUnaccessData(psa), S_OK);
    // The lock count is already zero, so one unlock too many is an error.
    EXPECT_EQ(SafeArrayUnaccessData(psa), E_UNEXPECTED);
    EXPECT_EQ(SafeArrayDestroy(psa), S_OK);
    EXPECT_EQ(SafeArrayDestroy(nullptr), S_OK);
}

TEST(SafeArray, RedimKeepsBytesAndZeroesNewOnes) {
    const SAFEARRAYBOUND b{3, 0};
    SAFEARRAY* psa = SafeArrayCreate(VT_UI1, 1, &b);
    ASSERT_NE(psa, nullptr);
    std::memcpy(psa->pvData, "abc", 3);
    const SAFEARRAYBOUND grown{6, 0};
    ASSERT_EQ(SafeArrayRedim(psa, &grown), S_OK);
    // The three old bytes stay in front and the three added ones are zero.
    EXPECT_EQ(std::memcmp(psa->pvData, "abc\0\0\0", 6), 0);
    const SAFEARRAYBOUND shrunk{2, 0};
    ASSERT_EQ(SafeArrayRedim(psa, &shrunk), S_OK);
    std::int32_t ub = 0;
    SafeArrayGetUBound(psa, 1, &ub);
    EXPECT_EQ(ub, 1);
    EXPECT_EQ(std::memcmp(psa->pvData, "ab", 2), 0);

    SAFEARRAY* copy = nullptr;
    ASSERT_EQ(SafeArrayCopy(psa, &copy), S_OK);
    // The copy has its own buffer, so each array is destroyed separately.
    EXPECT_NE(copy->pvData, psa->pvData);
    EXPECT_EQ(std::memcmp(copy->pvData, "ab", 2), 0);
    SafeArrayDestroy(copy);
    SafeArrayDestroy(psa);
}

TEST(SafeArray, TwoDimensionsAndRefusedShapes) {
    // Dimension 1 runs fastest in memory.
    const SAFEARRAYBOUND b[2] = {{2, 0}, {3, 1}};
    SAFEARRAY* psa = SafeArrayCreate(VT_UI1, 2, b);
    ASSERT_NE(psa, nullptr);
    std::int32_t lb = 0;
    SafeArrayGetLBound(psa, 2, &lb);
    EXPECT_EQ(lb, 1);
    // Indices are given with dimension 1 first and count from each lower bound. Here 1 - 0 = 1 and
    // 2 - 1 = 1, and dimension 1 has 2 elements, so the byte lies at 1 + 1 * 2 = 3.
    const std::int32_t idx[2] = {1, 2};
    const unsigned char v = 7;
    ASSERT_EQ(SafeArrayPutElement(psa, idx, &v), S_OK);
    EXPECT_EQ(static_cast<unsigned char*>(psa->pvData)[1 + 1 * 2], 7);
    SafeArrayDestroy(psa);

    EXPECT_EQ(SafeArrayCreate(VT_EMPTY, 1, b), nullptr);
    EXPECT_EQ(SafeArrayCreate(VT_UI1, 0, b), nullptr);
    // The element count alone just fits in 64 bits, but times 4 bytes it overflows. Creation must
    // notice this and not allocate a wrapped, small size.
    const SAFEARRAYBOUND huge[2] = {{0xFFFFFFFFu, 0}, {0xFFFFFFFFu, 0}};
    EXPECT_EQ(SafeArrayCreate(VT_I4, 2, huge), nullptr);
}

// String and interface elements are put as the BSTR or interface pointer
// itself; the array keeps its own copy or reference, replaced on each put.
TEST(SafeArray, StringsAndInterfacesArePutAsThemselves) {
    SAFEARRAY* strings = SafeArrayCreateVector(VT_BSTR, 0, 1);
    ASSERT_NE(strings, nullptr);
    const std::int32_t i = 0;
    // The last text has a null character inside, so lengths must come from the BSTR and not from a
    // search for the terminator.
    const std::u16string texts[] = {u"hello", u"", std::u16string(u"a\0b", 3)};
    for (const std::u16string& text : texts) {
        BSTR s = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
        ASSERT_EQ(SafeArrayPutElement(strings, &i, s), S_OK);
        // Freed before the element is read back, which works because the array holds its own copy.
        SysFreeString(s);
        BSTR back = nullptr;
        ASSERT_EQ(SafeArrayGetElement(strings, &i, &back), S_OK);
        EXPECT_EQ(std::u16string(back, SysStringLen(back)), text);
        SysFreeString(back);
    }
    EXPECT_EQ(SafeArrayPutElement(strings, &i, nullptr), S_OK);  // a null string
    // Leaves back non-null though freed, so null afterwards shows that GetElement wrote the
    // element and did not just leave the variable alone.
    BSTR back = SysAllocString(u"x");
    SysFreeString(back);
    ASSERT_EQ(SafeArrayGetElement(strings, &i, &back), S_OK);
    EXPECT_EQ(back, nullptr);
    EXPECT_EQ(SafeArrayDestroy(strings), S_OK);

    // Lives on the stack and never deletes itself, so refs can still be read after the array is
    // gone. The initial 1 stands for the test's own reference.
    struct Counted : IUnknown {
        ULONG refs = 1;
        HRESULT QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
        ULONG AddRef() override { return ++refs; }
        ULONG Release() override { return --refs; }
    } object;
    SAFEARRAY* objects = SafeArrayCreateVector(VT_UNKNOWN, 0, 1);
    ASSERT_NE(objects, nullptr);
    ASSERT_EQ(SafeArrayPutElement(objects, &i, static_cast<IUnknown*>(&object)), S_OK);
    EXPECT_EQ(object.refs, 2u);
    IUnknown* got = nullptr;
    ASSERT_EQ(SafeArrayGetElement(objects, &i, &got), S_OK);
    EXPECT_EQ(got, &object);
    // GetElement added a reference for the caller, which is given back here.
    got->Release();
    // Putting null releases the interface stored before, so the count drops from 2 to 1.
    EXPECT_EQ(SafeArrayPutElement(objects, &i, nullptr), S_OK);
    EXPECT_EQ(object.refs, 1u);
    ASSERT_EQ(SafeArrayPutElement(objects, &i, static_cast<IUnknown*>(&object)), S_OK);
    // Destroying the array releases the elements it still holds.
    EXPECT_EQ(SafeArrayDestroy(objects), S_OK);
    EXPECT_EQ(object.refs, 1u);

    // Other elements still need their value.
    SAFEARRAY* numbers = SafeArrayCreateVector(VT_I4, 0, 1);
    // Null is a valid string or interface, but a number has to be copied from somewhere.
    EXPECT_EQ(SafeArrayPutElement(numbers, &i, nullptr), E_INVALIDARG);
    SafeArrayDestroy(numbers);
}

TEST(ComError, CarriesItsStatus) {
    try {
        ThrowIfFailed(E_OUTOFMEMORY);
        // Reached only if nothing was thrown, and then fails the test.
        FAIL();
    } catch (const ComError& e) {
        EXPECT_EQ(e.Error(), E_OUTOFMEMORY);
        EXPECT_STRNE(e.what(), "");
    }
    // S_FALSE is not negative, so it counts as success and must not throw.
    EXPECT_NO_THROW(ThrowIfFailed(S_FALSE));
}

}  // namespace
