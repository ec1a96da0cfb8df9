/*
 * Pins down the results, error codes and memory ownership of the platform layer's BSTR, VARIANT,
 * SAFEARRAY and GUID functions. Each test builds its own values, partly with small helpers that
 * return a VARIANT of a given type. Type conversions run from a table: a row makes a source,
 * converts it, and the result is read back as text through a second conversion. Memory failures
 * come from ComFailAllocation, which arms a countdown for the allocations that follow, so it must
 * be set just before the call under test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "com_test_support.h"
#include "platform/com/interfaces.h"

namespace {

using namespace plat;

TEST(Bstr, LengthPrefixEmbeddedNulAndNullVersusEmpty) {
    const OLECHAR text[] = {u'a', 0, u'b'};
    // The explicit length carries the zero in the middle into the string; a copy that stopped at
    // the first zero would hold one character.
    BSTR s = SysAllocStringLen(text, 3);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(SysStringLen(s), 3u);
    EXPECT_EQ(SysStringByteLen(s), 6u);
    EXPECT_EQ(s[1], 0);
    EXPECT_EQ(s[2], u'b');
    EXPECT_EQ(s[3], 0);
    std::uint32_t prefix = 0;
    // The byte length sits in the four bytes before the first character: 3 characters of 2 bytes
    // give 6, and the terminator is not counted.
    std::memcpy(&prefix, reinterpret_cast<char*>(s) - 4, 4);
    EXPECT_EQ(prefix, 6u);

    // An empty string is a real allocation that must be freed, while a null source gives a null
    // BSTR. Both report length 0, so length alone cannot tell them apart.
    BSTR empty = SysAllocString(u"");
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(SysStringLen(empty), 0u);
    EXPECT_EQ(SysAllocString(nullptr), nullptr);
    EXPECT_EQ(SysStringLen(nullptr), 0u);

    // Byte strings may have an odd size: 3 bytes hold one whole 2-byte character, so the character
    // length rounds down to 1.
    BSTR odd = SysAllocStringByteLen("abc", 3);
    EXPECT_EQ(SysStringByteLen(odd), 3u);
    EXPECT_EQ(SysStringLen(odd), 1u);

    EXPECT_TRUE(SysReAllocString(&s, u"xyz"));
    EXPECT_EQ(BstrToUtf8(s), "xyz");
    SysFreeString(s);
    SysFreeString(empty);
    SysFreeString(odd);
    SysFreeString(nullptr);
}

TEST(Bstr, Utf8RoundTripAndSurrogates) {
    BSTR s = SysAllocStringUtf8("a\xE3\x81\x82\xF0\x9F\x98\x80");
    ASSERT_NE(s, nullptr);
    // The length counts UTF-16 units, not characters: the 8 UTF-8 bytes become 1 + 1 + 2 units.
    EXPECT_EQ(SysStringLen(s), 4u);  // a, U+3042, a surrogate pair
    EXPECT_EQ(BstrToUtf8(s), "a\xE3\x81\x82\xF0\x9F\x98\x80");
    SysFreeString(s);
}

TEST(Allocation, TheNthAllocationFails) {
    // The countdown starts here: the first allocation passes, the second fails and the third
    // passes again, so one call arms one failure.
    ComFailAllocation(2);
    BSTR first = SysAllocString(u"one");
    BSTR second = SysAllocString(u"two");
    BSTR third = SysAllocString(u"three");
    EXPECT_NE(first, nullptr);
    EXPECT_EQ(second, nullptr);
    EXPECT_NE(third, nullptr);
    ComFailAllocation(1);
    EXPECT_FALSE(SysReAllocString(&first, u"other"));
    EXPECT_EQ(BstrToUtf8(first), "one");  // unchanged on failure
    ComFailAllocation(1);
    VARIANT a, b;
    VariantInit(&a);
    VariantInit(&b);
    a.vt = VT_BSTR;
    // The variant takes over the string, so VariantClear(&a) at the end frees it and there is no
    // separate SysFreeString(first).
    a.bstrVal = first;
    b.vt = VT_I4;
    b.lVal = 7;
    EXPECT_EQ(VariantCopy(&b, &a), E_OUTOFMEMORY);
    EXPECT_EQ(b.vt, VT_I4);  // destination kept
    EXPECT_EQ(b.lVal, 7);
    VariantClear(&a);
    SysFreeString(third);
}

// One row of the conversion table. The source is made by a function rather than stored, because a
// VARIANT holding a string owns memory that the loop must clear after use.
struct Conversion {
    const char* name;
    VARIANT (*make)();
    VARTYPE to;
    HRESULT hr;
    const char* text;  // the result read back as a string, when it succeeds
};

using comtest_support::i4;
using comtest_support::str;

VARIANT r8(double d) {
    VARIANT x;
    VariantInit(&x);
    x.vt = VT_R8;
    x.dblVal = d;
    return x;
}
// VARIANT_TRUE has all bits set (-1), so a C++ bool is mapped to it instead of being assigned
// directly.
VARIANT boolean(bool b) {
    VARIANT x;
    VariantInit(&x);
    x.vt = VT_BOOL;
    x.boolVal = b ? VARIANT_TRUE : VARIANT_FALSE;
    return x;
}
// Sets the type tag alone, which is enough for VT_EMPTY and VT_NULL because they carry no value.
VARIANT ofType(VARTYPE t) {
    VARIANT x;
    VariantInit(&x);
    x.vt = t;
    return x;
}

// Returns a marker text when the conversion fails, so the comparison in the calling test fails
// with a readable message.
std::string asText(const VARIANT& v) {
    VARIANT s;
    VariantInit(&s);
    if (FAILED(VariantChangeType(&s, &v, 0, VT_BSTR))) return "<no text>";
    std::string out = BstrToUtf8(s.bstrVal);
    VariantClear(&s);
    return out;
}

TEST(VariantChangeType, Table) {
    // The rows sit on the edges of the rules. Halves go to the even neighbour, so 2.5 becomes 2
    // and 3.5 becomes 4; 2147483648 is one past the largest I4, and 300 is past the UI1 limit of
    // 255. Rows that fail have a null text, which the loop does not read.
    const Conversion cases[] = {
        {"I4 to BSTR", [] { return i4(42); }, VT_BSTR, S_OK, "42"},
        {"negative I4 to BSTR", [] { return i4(-7); }, VT_BSTR, S_OK, "-7"},
        {"BOOL true to BSTR", [] { return boolean(true); }, VT_BSTR, S_OK, "True"},
        {"BOOL false to BSTR", [] { return boolean(false); }, VT_BSTR, S_OK, "False"},
        {"R8 to BSTR", [] { return r8(2.5); }, VT_BSTR, S_OK, "2.5"},
        {"EMPTY to BSTR", [] { return ofType(VT_EMPTY); }, VT_BSTR, S_OK, ""},
        {"NULL to BSTR", [] { return ofType(VT_NULL); }, VT_BSTR, DISP_E_TYPEMISMATCH, nullptr},
        {"NULL to I4", [] { return ofType(VT_NULL); }, VT_I4, DISP_E_TYPEMISMATCH, nullptr},
        {"EMPTY to I4", [] { return ofType(VT_EMPTY); }, VT_I4, S_OK, "0"},
        {"BSTR digits to I4", [] { return str(" 123 "); }, VT_I4, S_OK, "123"},
        {"BSTR letters to I4", [] { return str("12a"); }, VT_I4, DISP_E_TYPEMISMATCH, nullptr},
        {"BSTR hex to I4", [] { return str("0x10"); }, VT_I4, DISP_E_TYPEMISMATCH, nullptr},
        {"BSTR empty to I4", [] { return str(""); }, VT_I4, DISP_E_TYPEMISMATCH, nullptr},
        {"BSTR too big for I4", [] { return str("2147483648"); }, VT_I4, DISP_E_OVERFLOW, nullptr},
        {"BSTR real to I4 rounds to even", [] { return str("2.5"); }, VT_I4, S_OK, "2"},
        {"R8 3.5 to I2 rounds to even", [] { return r8(3.5); }, VT_I2, S_OK, "4"},
        {"I4 300 to UI1", [] { return i4(300); }, VT_UI1, DISP_E_OVERFLOW, nullptr},
        {"I4 -1 to UI4", [] { return i4(-1); }, VT_UI4, DISP_E_OVERFLOW, nullptr},
        {"BSTR True to BOOL", [] { return str("true"); }, VT_BOOL, S_OK, "True"},
        {"BSTR 0 to BOOL", [] { return str("0"); }, VT_BOOL, S_OK, "False"},
        {"I4 5 to BOOL", [] { return i4(5); }, VT_BOOL, S_OK, "True"},
        {"BSTR to DISPATCH", [] { return str("x"); }, VT_DISPATCH, DISP_E_TYPEMISMATCH, nullptr},
        {"I4 to R8", [] { return i4(3); }, VT_R8, S_OK, "3"},
        {"BSTR 1e3 to R8", [] { return str("1e3"); }, VT_R8, S_OK, "1000"},
        {"I4 to unknown type", [] { return i4(3); }, 0x0FFF, DISP_E_BADVARTYPE, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        VARIANT src = c.make();
        VARIANT dst;
        VariantInit(&dst);
        EXPECT_EQ(VariantChangeType(&dst, &src, 0, c.to), c.hr);
        if (SUCCEEDED(c.hr)) {
            EXPECT_EQ(dst.vt, c.to);
            EXPECT_EQ(asText(dst), c.text);
        } else {
            // A failed conversion must leave the destination as VariantInit set it.
            EXPECT_EQ(dst.vt, VT_EMPTY);
        }
        VariantClear(&dst);
        VariantClear(&src);
    }
}

TEST(VariantChangeType, InPlaceAndByReference) {
    VARIANT v = i4(42);
    // Source and destination are the same variable, so the new value has to be complete before the
    // old one is replaced.
    EXPECT_EQ(VariantChangeType(&v, &v, 0, VT_BSTR), S_OK);
    EXPECT_EQ(v.vt, VT_BSTR);
    EXPECT_EQ(BstrToUtf8(v.bstrVal), "42");

    // A reference to a VARIANT is read through one level.
    VARIANT ref;
    VariantInit(&ref);
    ref.vt = VT_BYREF | VT_VARIANT;
    ref.pvarVal = &v;
    VARIANT out;
    VariantInit(&out);
    EXPECT_EQ(VariantChangeType(&out, &ref, 0, VT_I4), S_OK);
    EXPECT_EQ(out.lVal, 42);

    // A reference to nothing is refused, not read.
    ref.pvarVal = nullptr;
    EXPECT_EQ(VariantChangeType(&out, &ref, 0, VT_BSTR), E_INVALIDARG);
    // Still the type from the successful conversion above: the refused call did not touch the
    // destination.
    EXPECT_EQ(out.vt, VT_I4);

    LONG number = 9;
    VARIANT lref;
    VariantInit(&lref);
    lref.vt = VT_BYREF | VT_I4;
    lref.plVal = &number;
    EXPECT_EQ(VariantChangeType(&out, &lref, 0, VT_BSTR), S_OK);
    EXPECT_EQ(BstrToUtf8(out.bstrVal), "9");
    VariantClear(&out);
    VariantClear(&v);
}

TEST(Variant, CopyKeepsReferencesCopyIndFollowsThem) {
    VARIANT text = str("abc");
    VARIANT ref;
    VariantInit(&ref);
    ref.vt = VT_BYREF | VT_BSTR;
    // The reference points into text, which therefore has to stay alive and uncleared until the
    // last use of ref.
    ref.pbstrVal = &text.bstrVal;

    VARIANT copy;
    VariantInit(&copy);
    EXPECT_EQ(VariantCopy(&copy, &ref), S_OK);
    EXPECT_EQ(copy.vt, VT_BYREF | VT_BSTR);
    EXPECT_EQ(copy.pbstrVal, &text.bstrVal);

    EXPECT_EQ(VariantCopyInd(&copy, &ref), S_OK);
    EXPECT_EQ(copy.vt, VT_BSTR);
    // A different pointer shows that the string was duplicated, so copy and text are each cleared
    // on their own.
    EXPECT_NE(copy.bstrVal, text.bstrVal);
    EXPECT_EQ(BstrToUtf8(copy.bstrVal), "abc");
    VariantClear(&copy);

    VARIANT bad;
    VariantInit(&bad);
    bad.vt = 0x7FF;
    EXPECT_EQ(VariantClear(&bad), DISP_E_BADVARTYPE);
    EXPECT_EQ(VariantCopy(&copy, &bad), DISP_E_BADVARTYPE);
    VariantClear(&text);
}

TEST(SafeArray, StringAndVariantElementsAreOwned) {
    SAFEARRAY* strings = SafeArrayCreateVector(VT_BSTR, 0, 2);
    ASSERT_NE(strings, nullptr);
    BSTR s = SysAllocString(u"hello");
    // Index 1 is the last slot of the string array, which has bounds 0 to 1, and also the sole
    // slot of the variant array below, whose lower bound is 1.
    std::int32_t i = 1;
    EXPECT_EQ(SafeArrayPutElement(strings, &i, s), S_OK);  // the BSTR itself
    SysFreeString(s);  // the array keeps its own copy
    BSTR back = nullptr;
    // Reading takes the address of a BSTR and hands out a new copy, which the caller frees.
    EXPECT_EQ(SafeArrayGetElement(strings, &i, &back), S_OK);
    EXPECT_EQ(BstrToUtf8(back), "hello");
    SysFreeString(back);

    SAFEARRAY* copy = nullptr;
    EXPECT_EQ(SafeArrayCopy(strings, &copy), S_OK);
    // Destroying the source before reading the copy shows that the copied elements do not share
    // strings with it.
    EXPECT_EQ(SafeArrayDestroy(strings), S_OK);
    EXPECT_EQ(SafeArrayGetElement(copy, &i, &back), S_OK);
    EXPECT_EQ(BstrToUtf8(back), "hello");
    SysFreeString(back);

    SAFEARRAY* variants = SafeArrayCreateVector(VT_VARIANT, 1, 1);
    ASSERT_NE(variants, nullptr);
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_BSTR | VT_ARRAY;
    // The variant now owns the copied array, and clearing it below destroys that array. The
    // element read back afterwards must therefore come from a copy made by SafeArrayPutElement.
    v.parray = copy;
    EXPECT_EQ(SafeArrayPutElement(variants, &i, &v), S_OK);
    VariantClear(&v);
    VARIANT got;
    VariantInit(&got);
    EXPECT_EQ(SafeArrayGetElement(variants, &i, &got), S_OK);
    EXPECT_EQ(got.vt, VT_BSTR | VT_ARRAY);
    VariantClear(&got);

    // Shrinking frees the elements that fall away.
    const SAFEARRAYBOUND none{0, 1};
    // The new bound has 0 elements with lower bound 1, so the one stored variant, and the array
    // inside it, are released here.
    EXPECT_EQ(SafeArrayRedim(variants, &none), S_OK);
    EXPECT_EQ(SafeArrayDestroy(variants), S_OK);

    ComFailAllocation(1);
    EXPECT_EQ(SafeArrayCreateVector(VT_UI1, 0, 4), nullptr);
}

}  // namespace

namespace {

using namespace plat;

TEST(Guid, TextFormsBothWays) {
    // The last eight bytes are split in the text: the first two form the fourth group (C000) and
    // the other six the final one.
    const GUID g{0x00020400, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
    EXPECT_EQ(GuidToString(g), "{00020400-0000-0000-C000-000000000046}");
    GUID back{};
    // Lower-case digits are accepted on input, although the output above is upper case.
    EXPECT_TRUE(GuidFromString("{00020400-0000-0000-c000-000000000046}", &back));
    EXPECT_TRUE(IsEqualGUID(back, g));
    for (const char* bad :
         {"", "00020400-0000-0000-C000-000000000046", "{00020400-0000-0000-C000-00000000004}",
          "{00020400-0000-0000-C000-0000000000G6}", "{00020400+0000-0000-C000-000000000046}",
          "{00020400-0000-0000-C000-000000000046}x"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(GuidFromString(bad, &back));
    }
    // 32 digits, 4 hyphens and 2 braces make 38 characters, plus the terminator. With room for 38
    // the call returns 0, and the parse below still finds the text written by the successful call.
    OLECHAR text[39];
    EXPECT_EQ(StringFromGUID2(g, text, 39), 39);
    EXPECT_EQ(StringFromGUID2(g, text, 38), 0);
    CLSID c{};
    EXPECT_EQ(CLSIDFromString(text, &c), S_OK);
    EXPECT_TRUE(IsEqualGUID(c, g));
    // The same malformed text gives different codes from the two parsers: CO_E_CLASSSTRING for a
    // CLSID and E_INVALIDARG for an IID.
    EXPECT_EQ(CLSIDFromString(u"{nonsense}", &c), CO_E_CLASSSTRING);
    IID i{};
    EXPECT_EQ(IIDFromString(u"{nonsense}", &i), E_INVALIDARG);
}

}  // namespace
