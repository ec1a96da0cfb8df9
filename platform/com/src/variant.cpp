// Variants: clearing, copying and type conversion.
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "platform/com/interfaces.h"

namespace plat {

namespace {

// Lists the base types this file can hold and copy. VT_VARIANT is missing on purpose: it is valid
// only together with a flag, and validType deals with it before calling here.
bool knownScalar(VARTYPE t) {
    switch (t) {
        case VT_EMPTY:
        case VT_NULL:
        case VT_I2:
        case VT_I4:
        case VT_R4:
        case VT_R8:
        case VT_CY:
        case VT_DATE:
        case VT_BSTR:
        case VT_DISPATCH:
        case VT_ERROR:
        case VT_BOOL:
        case VT_UNKNOWN:
        case VT_I1:
        case VT_UI1:
        case VT_UI2:
        case VT_UI4:
        case VT_I8:
        case VT_UI8:
        case VT_INT:
        case VT_UINT:
            return true;
        default:
            return false;
    }
}

// Whether vt is a type code a VARIANT may carry.
bool validType(VARTYPE vt) {
    const VARTYPE base = vt & VT_TYPEMASK;
    const VARTYPE flags = vt & ~VT_TYPEMASK;
    // Any modifier other than array and reference makes the type invalid.
    if (flags & ~(VT_ARRAY | VT_BYREF)) return false;
    // A VARIANT cannot hold another one directly, only a reference to one or an array of them.
    if (base == VT_VARIANT) return (flags & (VT_BYREF | VT_ARRAY)) != 0;
    // VT_EMPTY and VT_NULL have no value that could be referred to or put in an array.
    if (flags != 0 && (base == VT_EMPTY || base == VT_NULL)) return false;
    return knownScalar(base);
}

}  // namespace

void VariantInit(VARIANT* v) {
    if (v == nullptr) return;
    // Zeroes the whole union and not just the type, so the pointer members start out null. Code
    // below relies on that when it leaves a null string, array or object unset.
    std::memset(v, 0, sizeof *v);
    v->vt = VT_EMPTY;
}

// Frees what the variant owns and leaves it empty. If the type is invalid or the array cannot be
// destroyed, it returns before VariantInit and the variant keeps its type and value.
HRESULT VariantClear(VARIANT* v) {
    if (v == nullptr) return E_INVALIDARG;
    if (!validType(v->vt)) return DISP_E_BADVARTYPE;
    // A reference does not own what it points to, so it is only forgotten and the caller's
    // variable stays as it is.
    if ((v->vt & VT_BYREF) == 0) {
        if (v->vt & VT_ARRAY) {
            if (v->parray != nullptr) {
                const HRESULT hr = SafeArrayDestroy(v->parray);
                if (FAILED(hr)) return hr;
            }
        } else if (v->vt == VT_BSTR) {
            SysFreeString(v->bstrVal);
        } else if ((v->vt == VT_UNKNOWN || v->vt == VT_DISPATCH) && v->punkVal != nullptr) {
            v->punkVal->Release();
        }
    }
    VariantInit(v);
    return S_OK;
}

namespace {

// A copy of the value of src (not a reference) into dest, which is empty.
HRESULT copyValue(VARIANT* dest, VARTYPE vt, const void* value) {
    // The copy is built here and assigned to dest at the end, so a failure part way leaves dest
    // empty. The value pointer may lead into a variant's union or to a variable behind a
    // reference, which is why it is read by type and not as a VARIANT.
    VARIANT out;
    VariantInit(&out);
    out.vt = vt;
    if (vt & VT_ARRAY) {
        const SAFEARRAY* psa = *static_cast<SAFEARRAY* const*>(value);
        if (psa != nullptr) {
            const HRESULT hr = SafeArrayCopy(psa, &out.parray);
            if (FAILED(hr)) return hr;
        }
    } else if (vt == VT_BSTR) {
        BSTR s = *static_cast<const BSTR*>(value);
        if (s != nullptr) {
            out.bstrVal =
                SysAllocStringByteLen(reinterpret_cast<const char*>(s), SysStringByteLen(s));
            if (out.bstrVal == nullptr) return E_OUTOFMEMORY;
        }
    } else if (vt == VT_UNKNOWN || vt == VT_DISPATCH) {
        out.punkVal = *static_cast<IUnknown* const*>(value);
        // An interface pointer is shared, not duplicated, so the copy takes a reference of its own
        // for the later VariantClear to release.
        if (out.punkVal) out.punkVal->AddRef();
    } else {
        // Eight bytes fit the types not named below, such as VT_R8, VT_DATE, VT_CY and the 64-bit
        // integers. The exact size matters for references: the variable behind a VT_UI1 reference
        // may be a single byte, and reading eight would run past it.
        std::size_t size = 8;
        switch (vt) {
            case VT_I1:
            case VT_UI1:
                size = 1;
                break;
            case VT_I2:
            case VT_UI2:
            case VT_BOOL:
                size = 2;
                break;
            case VT_I4:
            case VT_UI4:
            case VT_R4:
            case VT_ERROR:
            case VT_INT:
            case VT_UINT:
                size = 4;
                break;
            case VT_EMPTY:
            case VT_NULL:
                size = 0;
                break;
            default:
                break;
        }
        if (size) std::memcpy(&out.llVal, value, size);
    }
    *dest = out;
    return S_OK;
}

}  // namespace

HRESULT VariantCopy(VARIANT* dest, const VARIANT* src) {
    if (dest == nullptr || src == nullptr) return E_INVALIDARG;
    if (!validType(src->vt)) return DISP_E_BADVARTYPE;
    // This test comes after the type check, so copying an invalid variant onto itself still fails.
    if (dest == src) return S_OK;
    VARIANT tmp;
    VariantInit(&tmp);
    if (src->vt & VT_BYREF) {
        // Only the pointer is copied: both variants then refer to the same variable.
        // VariantCopyInd is the call that copies the value behind it.
        tmp = *src;
    } else {
        const HRESULT hr = copyValue(&tmp, src->vt, &src->llVal);
        if (FAILED(hr)) return hr;
    }
    // The copy is made before dest is cleared. A failed copy thus leaves dest as it was, and src
    // may depend on something dest owns. If the clearing fails, the copy is released, since nobody
    // else holds it.
    const HRESULT hr = VariantClear(dest);
    if (FAILED(hr)) {
        VariantClear(&tmp);
        return hr;
    }
    *dest = tmp;
    return S_OK;
}

HRESULT VariantCopyInd(VARIANT* dest, const VARIANT* src) {
    if (dest == nullptr || src == nullptr) return E_INVALIDARG;
    if (!validType(src->vt)) return DISP_E_BADVARTYPE;
    if ((src->vt & VT_BYREF) == 0) return VariantCopy(dest, src);
    if (src->byref == nullptr) return E_INVALIDARG;
    VARIANT tmp;
    VariantInit(&tmp);
    HRESULT hr;
    if (src->vt == (VT_BYREF | VT_VARIANT)) {
        const VARIANT* inner = src->pvarVal;
        // One level of reference only; a reference to a reference is refused.
        if (inner->vt == (VT_BYREF | VT_VARIANT)) return E_INVALIDARG;
        // The inner variant may still be a reference to a plain value, such as VT_BYREF | VT_I4,
        // and the call reads through that too. It goes no deeper, because a second reference to a
        // VARIANT was refused above.
        hr = VariantCopyInd(&tmp, inner);
    } else {
        hr = copyValue(&tmp, src->vt & ~VT_BYREF, src->byref);
    }
    if (FAILED(hr)) return hr;
    hr = VariantClear(dest);
    if (FAILED(hr)) {
        VariantClear(&tmp);
        return hr;
    }
    *dest = tmp;
    return S_OK;
}

ComVariant::ComVariant(std::u16string_view text) : ComVariant() {
    bstrVal = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    if (bstrVal == nullptr) throw ComError(E_OUTOFMEMORY);
    // The type is set only after the allocation has succeeded, so the exception above does not
    // leave a variant that claims to hold a string.
    vt = VT_BSTR;
}

// ---- Conversion ----

namespace {

// A number on its way between types.
struct Number {
    bool real = false;
    LONGLONG i = 0;
    ULONGLONG u = 0;  // used when big is set (a UI8 above the signed range)
    bool big = false;
    double d = 0;
};

bool isNumeric(VARTYPE t) {
    switch (t) {
        case VT_I1:
        case VT_UI1:
        case VT_I2:
        case VT_UI2:
        case VT_I4:
        case VT_UI4:
        case VT_I8:
        case VT_UI8:
        case VT_INT:
        case VT_UINT:
        case VT_R4:
        case VT_R8:
        case VT_DATE:
        case VT_CY:
        case VT_BOOL:
        case VT_ERROR:
            return true;
        default:
            return false;
    }
}

Number readNumber(const VARIANT& v) {
    Number n;
    switch (v.vt) {
        case VT_I1:
            n.i = v.cVal;
            break;
        case VT_UI1:
            n.i = v.bVal;
            break;
        case VT_I2:
            n.i = v.iVal;
            break;
        case VT_UI2:
            n.i = v.uiVal;
            break;
        case VT_I4:
        case VT_INT:
        case VT_ERROR:
            n.i = v.lVal;
            break;
        case VT_UI4:
        case VT_UINT:
            n.i = v.ulVal;
            break;
        case VT_I8:
            n.i = v.llVal;
            break;
        case VT_UI8:
            // Values up to the signed maximum go into i like other integers; only larger ones need
            // u and the flag.
            if (v.ullVal > static_cast<ULONGLONG>(std::numeric_limits<LONGLONG>::max())) {
                n.big = true;
                n.u = v.ullVal;
            } else {
                n.i = static_cast<LONGLONG>(v.ullVal);
            }
            break;
        case VT_BOOL:
            // Any nonzero boolean is read as -1, the value of VARIANT_TRUE, so True converted to
            // VT_I4 gives -1.
            n.i = v.boolVal ? -1 : 0;
            break;
        case VT_R4:
            n.real = true;
            n.d = v.fltVal;
            break;
        case VT_R8:
        case VT_DATE:
            n.real = true;
            n.d = v.dblVal;
            break;
        case VT_CY:
            // Currency is stored in ten-thousandths. 50000 is a whole 5 and stays an integer,
            // while 12345 becomes the real number 1.2345.
            if (v.cyVal.int64 % 10000 == 0) {
                n.i = v.cyVal.int64 / 10000;
            } else {
                n.real = true;
                n.d = static_cast<double>(v.cyVal.int64) / 10000.0;
            }
            break;
        default:
            break;
    }
    return n;
}

// An integer within [lo, hi] from n: reals round half to even.
HRESULT integerOf(const Number& n, long double lo, long double hi, LONGLONG* out, ULONGLONG* uout) {
    // A big value is above the signed maximum, so it passes only when hi is the VT_UI8 limit, the
    // one case where writeNumber also passes uout.
    if (n.big) {
        if (static_cast<long double>(n.u) > hi) return DISP_E_OVERFLOW;
        if (uout) *uout = n.u;
        *out = static_cast<LONGLONG>(n.u);
        return S_OK;
    }
    if (n.real) {
        // Comparisons with NaN are false, so it would slip through the range test below if it were
        // not refused here.
        if (std::isnan(n.d)) return DISP_E_OVERFLOW;
        // In the default rounding mode 2.5 gives 2 and 3.5 gives 4. The range is checked after
        // rounding: for VT_I1, 127.4 becomes 127 and fits, while 127.5 becomes 128 and overflows.
        const double r = std::nearbyint(n.d);
        if (r < lo || r > hi) return DISP_E_OVERFLOW;
        // From 2^63 on the value no longer fits LONGLONG, so it is delivered through uout alone
        // and out is set to 0.
        if (uout && r >= 9.2233720368547758e18) {
            *uout = static_cast<ULONGLONG>(r);
            *out = 0;
            return S_OK;
        }
        *out = static_cast<LONGLONG>(r);
        if (uout) *uout = static_cast<ULONGLONG>(*out);
        return S_OK;
    }
    if (n.i < lo || n.i > hi) return DISP_E_OVERFLOW;
    *out = n.i;
    if (uout) *uout = static_cast<ULONGLONG>(n.i);
    return S_OK;
}

// Writes n into out as type vt. The type and a value may already be stored when an overflow is
// reported, so out means something only on success; convert passes a scratch variant for that
// reason.
HRESULT writeNumber(const Number& n, VARTYPE vt, VARIANT* out) {
    LONGLONG i = 0;
    ULONGLONG u = 0;
    HRESULT hr = S_OK;
    const double value = n.real ? n.d : n.big ? static_cast<double>(n.u) : static_cast<double>(n.i);
    out->vt = vt;
    switch (vt) {
        case VT_I1:
            hr = integerOf(n, -128, 127, &i, nullptr);
            out->cVal = static_cast<CHAR>(i);
            break;
        case VT_UI1:
            hr = integerOf(n, 0, 255, &i, nullptr);
            out->bVal = static_cast<BYTE>(i);
            break;
        case VT_I2:
            hr = integerOf(n, -32768, 32767, &i, nullptr);
            out->iVal = static_cast<SHORT>(i);
            break;
        case VT_UI2:
            hr = integerOf(n, 0, 65535, &i, nullptr);
            out->uiVal = static_cast<USHORT>(i);
            break;
        case VT_I4:
        case VT_INT:
        case VT_ERROR:
            hr = integerOf(n, -2147483648.0L, 2147483647.0L, &i, nullptr);
            out->lVal = static_cast<LONG>(i);
            break;
        case VT_UI4:
        case VT_UINT:
            hr = integerOf(n, 0, 4294967295.0L, &i, nullptr);
            out->ulVal = static_cast<ULONG>(i);
            break;
        case VT_I8:
            hr = integerOf(n, -9223372036854775808.0L, 9223372036854775807.0L, &i, nullptr);
            out->llVal = i;
            break;
        case VT_UI8:
            hr = integerOf(n, 0, 18446744073709551615.0L, &i, &u);
            out->ullVal = u;
            break;
        case VT_BOOL:
            // Tests the unrounded value, so 0.4 is true although it would round to 0 as an
            // integer.
            out->boolVal = value != 0 ? VARIANT_TRUE : VARIANT_FALSE;
            break;
        case VT_R4:
            // A finite value too large for a float, such as 1e39, is an overflow, but an infinity
            // passes through as an infinity.
            if (std::fabs(value) > std::numeric_limits<float>::max() && !std::isinf(value))
                hr = DISP_E_OVERFLOW;
            out->fltVal = static_cast<float>(value);
            break;
        case VT_R8:
        case VT_DATE:
            out->dblVal = value;
            break;
        case VT_CY: {
            const long double scaled = static_cast<long double>(value) * 10000.0L;
            // The test is negated so that NaN, for which both comparisons are false, also ends as
            // an overflow.
            if (!(scaled >= -9.2233720368547758e18L && scaled <= 9.2233720368547758e18L))
                hr = DISP_E_OVERFLOW;
            else
                out->cyVal.int64 =
                    static_cast<LONGLONG>(std::nearbyint(static_cast<double>(scaled)));
            break;
        }
        default:
            hr = DISP_E_BADVARTYPE;
            break;
    }
    return hr;
}

std::string numberText(const VARIANT& v) {
    char buf[64];
    const Number n = readNumber(v);
    if (v.vt == VT_R4) {
        // A float carries about seven significant digits. With the fifteen used for doubles, 0.1
        // held in a float would be printed as 0.100000001490116.
        std::snprintf(buf, sizeof buf, "%.7G", static_cast<double>(v.fltVal));
    } else if (n.real) {
        std::snprintf(buf, sizeof buf, "%.15G", n.d);
    } else if (n.big) {
        std::snprintf(buf, sizeof buf, "%llu", static_cast<unsigned long long>(n.u));
    } else {
        std::snprintf(buf, sizeof buf, "%lld", static_cast<long long>(n.i));
    }
    return buf;
}

bool equalNoCase(std::u16string_view a, std::u16string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char16_t x = a[i], y = b[i];
        // Folds only the letters A to Z, independent of the locale. That is enough for the fixed
        // English words convert compares with.
        if (x >= 'A' && x <= 'Z') x = static_cast<char16_t>(x + 32);
        if (y >= 'A' && y <= 'Z') y = static_cast<char16_t>(y + 32);
        if (x != y) return false;
    }
    return true;
}

// Reads decimal text (blanks around it allowed) as a number.
HRESULT parseNumber(BSTR text, Number* n) {
    std::u16string_view s(text ? text : u"", SysStringLen(text));
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    // After this test the text has at least one character, so the sign can be looked at without a
    // length check. Longer texts than 400 characters are not treated as numbers.
    if (s.empty() || s.size() > 400) return DISP_E_TYPEMISMATCH;
    std::string narrow;
    for (char16_t c : s) {
        if (c > 0x7F) return DISP_E_TYPEMISMATCH;
        narrow += static_cast<char>(c);
    }
    // Only digits, one sign, one point and an exponent: no hex, no "inf".
    std::size_t p = 0;
    if (narrow[p] == '+' || narrow[p] == '-') ++p;
    std::size_t digits = 0;
    while (p < narrow.size() && std::isdigit(static_cast<unsigned char>(narrow[p]))) ++p, ++digits;
    bool real = false;
    if (p < narrow.size() && narrow[p] == '.') {
        real = true;
        ++p;
        while (p < narrow.size() && std::isdigit(static_cast<unsigned char>(narrow[p])))
            ++p, ++digits;
    }
    // Digits before and after the point count together, so "5." and ".5" pass while "." and "+" do
    // not.
    if (digits == 0) return DISP_E_TYPEMISMATCH;
    if (p < narrow.size() && (narrow[p] == 'e' || narrow[p] == 'E')) {
        real = true;
        ++p;
        if (p < narrow.size() && (narrow[p] == '+' || narrow[p] == '-')) ++p;
        std::size_t ed = 0;
        while (p < narrow.size() && std::isdigit(static_cast<unsigned char>(narrow[p]))) ++p, ++ed;
        if (ed == 0) return DISP_E_TYPEMISMATCH;
    }
    // Anything left over, such as the second point in "1.2.3" or a blank inside the text, means it
    // is not a number.
    if (p != narrow.size()) return DISP_E_TYPEMISMATCH;
    // The strto functions set errno on a range error but do not reset it on success, so it has to
    // be zero before each attempt.
    errno = 0;
    if (!real) {
        char* end = nullptr;
        const long long v = std::strtoll(narrow.c_str(), &end, 10);
        if (errno == 0) {
            n->i = v;
            return S_OK;
        }
        // "9223372036854775808" is one above the signed range and lands here as a big value.
        // Negative text is kept out because strtoull accepts a minus sign and wraps the result
        // around. Longer numbers, such as 20 nines, fall through to the double below.
        if (narrow[0] != '-') {
            errno = 0;
            const unsigned long long u = std::strtoull(narrow.c_str(), &end, 10);
            if (errno == 0) {
                n->big = true;
                n->u = u;
                return S_OK;
            }
        }
        errno = 0;
    }
    n->real = true;
    n->d = std::strtod(narrow.c_str(), nullptr);
    // ERANGE is also reported for results too close to zero. Those are kept, so "1e-400" is
    // accepted, while "1e400" becomes infinite and is an overflow.
    if (errno == ERANGE && std::isinf(n->d)) return DISP_E_OVERFLOW;
    return S_OK;
}

HRESULT makeString(std::string_view text, VARIANT* out) {
    out->vt = VT_BSTR;
    out->bstrVal = SysAllocStringUtf8(text);
    return out->bstrVal ? S_OK : E_OUTOFMEMORY;
}

// The value of an object: its default member read as a property.
HRESULT defaultValue(IUnknown* unk, VARIANT* value) {
    if (unk == nullptr) return DISP_E_TYPEMISMATCH;
    IDispatch* disp = nullptr;
    if (FAILED(unk->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&disp))) || !disp)
        return DISP_E_TYPEMISMATCH;
    DISPPARAMS none{nullptr, nullptr, 0, 0};
    const HRESULT hr = disp->Invoke(DISPID_VALUE, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, value,
                                    nullptr, nullptr);
    // Released before the result is looked at, so both outcomes give the reference back.
    disp->Release();
    if (FAILED(hr)) return DISP_E_TYPEMISMATCH;
    // An object whose default value is again an object is not followed further. The value is
    // cleared here because the caller clears it only after success.
    if (value->vt == VT_DISPATCH || value->vt == VT_UNKNOWN) {
        VariantClear(value);
        return DISP_E_TYPEMISMATCH;
    }
    return S_OK;
}

// Converts src (a value, not a reference) to vt into out (empty).
HRESULT convert(const VARIANT& src, VARTYPE vt, USHORT flags, VARIANT* out, int depth) {
    const VARTYPE from = src.vt;
    // Equal types come first, so an array converts to its own type as a plain copy, and VT_NULL to
    // VT_NULL works although the tests below would refuse it.
    if (from == vt) return copyValue(out, vt, &src.llVal);
    if (vt == VT_EMPTY) return S_OK;
    if ((vt & VT_ARRAY) || (from & VT_ARRAY)) return DISP_E_TYPEMISMATCH;
    if (vt == VT_NULL) return from == VT_EMPTY ? (out->vt = VT_NULL, S_OK) : DISP_E_TYPEMISMATCH;
    if (from == VT_NULL) return DISP_E_TYPEMISMATCH;
    if (vt == VT_UNKNOWN || vt == VT_DISPATCH) {
        // An empty variant becomes a null object pointer, which is a success. Other values that
        // are not objects cannot become one.
        if (from == VT_EMPTY) {
            out->vt = vt;
            out->punkVal = nullptr;
            return S_OK;
        }
        if (from != VT_UNKNOWN && from != VT_DISPATCH) return DISP_E_TYPEMISMATCH;
        out->vt = vt;
        out->punkVal = nullptr;
        if (src.punkVal == nullptr) return S_OK;
        const HRESULT hr =
            src.punkVal->QueryInterface(vt == VT_DISPATCH ? IID_IDispatch : IID_IUnknown,
                                        reinterpret_cast<void**>(&out->punkVal));
        if (FAILED(hr)) {
            // The type was set before the query, so a failure has to reset out, or it would look
            // like a variant holding an interface.
            VariantInit(out);
            return hr;
        }
        return S_OK;
    }
    if (from == VT_UNKNOWN || from == VT_DISPATCH) {
        // Reading the default member happens once at most: the recursive call passes depth 1 and
        // is stopped here if it meets an object again.
        if ((flags & VARIANT_NOVALUEPROP) || depth > 0) return DISP_E_TYPEMISMATCH;
        VARIANT value;
        VariantInit(&value);
        HRESULT hr = defaultValue(src.punkVal, &value);
        if (FAILED(hr)) return hr;
        hr = convert(value, vt, flags, out, depth + 1);
        // The value read from the object belongs to this function and is cleared whether or not
        // the conversion worked.
        VariantClear(&value);
        return hr;
    }
    if (vt == VT_BSTR) {
        if (from == VT_EMPTY) return makeString("", out);
        // Has to stand before the numeric case, since VT_BOOL counts as numeric and would
        // otherwise give "-1".
        if (from == VT_BOOL) return makeString(src.boolVal ? "True" : "False", out);
        if (isNumeric(from)) return makeString(numberText(src), out);
        return DISP_E_TYPEMISMATCH;
    }
    if (!isNumeric(vt)) return DISP_E_BADVARTYPE;
    Number n;
    if (from == VT_EMPTY) {
        // zero
    } else if (from == VT_BSTR) {
        std::u16string_view s(src.bstrVal ? src.bstrVal : u"", SysStringLen(src.bstrVal));
        if (equalNoCase(s, u"True") || equalNoCase(s, u"False")) {
            // The words count only for a boolean target: "True" to VT_I4 is a type mismatch.
            // Numeric text works for both, so "5" to VT_BOOL gives true. The words are compared
            // without trimming, so " True" is refused.
            if (vt != VT_BOOL) return DISP_E_TYPEMISMATCH;
            n.i = equalNoCase(s, u"True") ? -1 : 0;
        } else {
            const HRESULT hr = parseNumber(src.bstrVal, &n);
            if (FAILED(hr)) return hr;
        }
    } else if (isNumeric(from)) {
        n = readNumber(src);
    } else {
        return DISP_E_TYPEMISMATCH;
    }
    // The number goes into a scratch variant first, so out stays empty when writeNumber reports an
    // overflow.
    VARIANT tmp;
    VariantInit(&tmp);
    const HRESULT hr = writeNumber(n, vt, &tmp);
    if (FAILED(hr)) return hr;
    *out = tmp;
    return S_OK;
}

}  // namespace

// Converts in four steps: read through a reference, convert into a separate result, clear dest,
// store. As dest is touched last, it may be the same variant as src, and a failed conversion
// leaves it unchanged.
HRESULT VariantChangeTypeEx(VARIANT* dest, const VARIANT* src, LCID, USHORT flags, VARTYPE vt) {
    if (dest == nullptr || src == nullptr) return E_INVALIDARG;
    if (!validType(src->vt) || !validType(vt) || (vt & VT_BYREF) || vt == VT_VARIANT)
        return DISP_E_BADVARTYPE;
    // Read through a reference (a reference to a VARIANT one level down).
    VARIANT value;
    VariantInit(&value);
    HRESULT hr = S_OK;
    if (src->vt & VT_BYREF) {
        hr = VariantCopyInd(&value, src);
        if (FAILED(hr)) return hr;
    } else {
        value = *src;  // borrowed: not cleared below
    }
    VARIANT result;
    VariantInit(&result);
    hr = convert(value, vt, flags, &result, 0);
    // Only a value fetched through a reference is a copy of our own. Clearing the borrowed one
    // would free what src still holds.
    if (src->vt & VT_BYREF) VariantClear(&value);
    if (FAILED(hr)) return hr;
    hr = VariantClear(dest);
    if (FAILED(hr)) {
        // If dest cannot be cleared, for instance because its array cannot be destroyed, the
        // finished result has no owner and is released here.
        VariantClear(&result);
        return hr;
    }
    *dest = result;
    return S_OK;
}

HRESULT VariantChangeType(VARIANT* dest, const VARIANT* src, USHORT flags, VARTYPE vt) {
    return VariantChangeTypeEx(dest, src, 0, flags, vt);
}

}  // namespace plat
