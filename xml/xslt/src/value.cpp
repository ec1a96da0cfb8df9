// XPath values and their conversions.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>

#include "styleproc/xpath.h"

namespace RAVAZ {

namespace {

bool isSpace(char16_t c) {
    return c == 0x20 || c == 0x09 || c == 0x0A || c == 0x0D;
}

CVovidString ascii(const std::string& s) {
    std::u16string u(s.begin(), s.end());
    return CVovidString(g_pETC_MemMngMalloc, u.data(), u.size());
}

}  // namespace

XPathValue::XPathValue(const XPathValue& o) : kind(o.kind) {
    switch (kind) {
        case Fragment: nodes = o.nodes; break;
        case NodeSet: nodes = o.nodes; reverseAxis = o.reverseAxis; break;
        case Boolean: boolean = o.boolean; break;
        case String: string = o.string; break;
        case Number: number = o.number; break;
        default: break;
    }
}

XPathValue& XPathValue::operator=(const XPathValue& o) {
    if (this == &o) return *this;
    kind = o.kind;
    string = o.string;
    nodes = o.nodes;
    number = o.number;
    boolean = o.boolean;
    reverseAxis = o.reverseAxis;
    return *this;
}

XPathValue::~XPathValue() = default;

XPathValue XPathValue::fromNumber(double d) {
    XPathValue v;
    v.kind = Number;
    v.number = d;
    return v;
}
XPathValue XPathValue::fromBoolean(bool b) {
    XPathValue v;
    v.kind = Boolean;
    v.boolean = b;
    return v;
}
XPathValue XPathValue::fromString(const CVovidString& s) {
    XPathValue v;
    v.kind = String;
    v.string = s;
    return v;
}

double XPathValue::toNumber() const {
    switch (kind) {
        case Fragment:
        case NodeSet: {
            if (nodes.empty()) return std::numeric_limits<double>::quiet_NaN();
            std::u16string s;
            nodes.front()->appendStringValue(s);
            return stringToNumber(s.data(), s.size());
        }
        case Boolean: return boolean ? 1.0 : 0.0;
        case String: return stringToNumber(string);
        case Number: return number;
        default: return 0.0;
    }
}

bool XPathValue::toBoolean() const {
    switch (kind) {
        case Fragment:
        case NodeSet: return !nodes.empty();
        case Boolean: return boolean;
        case String: return !string.isEmpty();
        case Number: return !(std::isnan(number) || number == 0.0);
        default: return false;
    }
}

CVovidString XPathValue::toString() const {
    switch (kind) {
        case Fragment:
        case NodeSet:
            return nodes.empty() ? CVovidString(g_pETC_MemMngMalloc) : nodes.front()->stringValue();
        case Boolean: return booleanToString(boolean);
        case String: return string;
        case Number: return numberToString(number);
        case Unset: throw XSLTException(kXsltValueUnset);
        default: return CVovidString(g_pETC_MemMngMalloc);
    }
}

// XPath 1.0 Number: optional minus, digits with at most one point, at least
// one digit; white space around it is ignored. Anything else is NaN.
double XPathValue::stringToNumber(const char16_t* p, std::size_t n) {
    std::size_t b = 0, e = n;
    while (b < e && isSpace(p[b])) ++b;
    while (e > b && isSpace(p[e - 1])) --e;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    if (b == e) return nan;
    // Up to 15 digits make an integer that a double holds exactly, and ten to
    // the power of up to 15 is exact too: their quotient is the correctly
    // rounded value that from_chars gives, without the copy.
    {
        static constexpr double kPowers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                             1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
        std::size_t i = b;
        const bool negative = p[i] == u'-';
        if (negative) ++i;
        std::uint64_t mantissa = 0;
        int digits = 0, fraction = -1;  // fraction: digits after the point, -1 before it
        for (; i < e && digits <= 15; ++i) {
            const char16_t c = p[i];
            if (c >= u'0' && c <= u'9') {
                mantissa = mantissa * 10 + static_cast<std::uint64_t>(c - u'0');
                ++digits;
                if (fraction >= 0) ++fraction;
            } else if (c == u'.' && fraction < 0) {
                fraction = 0;
            } else {
                return nan;
            }
        }
        if (i == e && digits <= 15) {
            if (digits == 0) return nan;
            double value = static_cast<double>(mantissa);
            if (fraction > 0) value /= kPowers[fraction];
            return negative ? -value : value;
        }
    }
    std::string text;
    text.reserve(e - b);
    std::size_t i = b;
    if (p[i] == u'-') {
        text += '-';
        ++i;
    }
    bool digits = false, point = false;
    for (; i < e; ++i) {
        const char16_t c = p[i];
        if (c >= u'0' && c <= u'9') {
            digits = true;
            text += static_cast<char>(c);
        } else if (c == u'.' && !point) {
            point = true;
            text += '.';
        } else {
            return nan;
        }
    }
    if (!digits) return nan;
    double value = 0;
    const char* first = text.data();
    // from_chars takes no "-.5" form issues: it reads "-", digits and a point.
    auto r = std::from_chars(first, first + text.size(), value, std::chars_format::fixed);
    if (r.ec == std::errc::result_out_of_range) {
        value = std::strtod(text.c_str(), nullptr);
    } else if (r.ec != std::errc() || r.ptr != first + text.size()) {
        return nan;
    }
    return value;
}

CVovidString XPathValue::numberToString(double d) {
    if (std::isnan(d)) return ascii("NaN");
    if (std::isinf(d)) return ascii(d > 0 ? "Infinity" : "-Infinity");
    if (d == 0) return ascii("0");
    // Room for the longest form: a sign, "0.", 323 zeros and 17 digits.
    char16_t out[400];
    std::size_t n = 0;
    if (d < 0) out[n++] = u'-';
    // An integer that a double holds exactly (below 2^53) is its digits: its
    // shortest form differs from them only in trailing zeros, written back.
    if (std::fabs(d) < 9007199254740992.0 && d == std::trunc(d)) {
        auto v = static_cast<std::uint64_t>(std::fabs(d));
        char16_t digits[20];
        int k = 0;
        do {
            digits[k++] = static_cast<char16_t>(u'0' + v % 10);
            v /= 10;
        } while (v != 0);
        while (k > 0) out[n++] = digits[--k];
        return CVovidString(g_pETC_MemMngMalloc, out, n);
    }
    // The shortest digits that read back as the same double, then written
    // out in full without an exponent.
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf - 1, std::fabs(d), std::chars_format::scientific);
    *r.ptr = '\0';
    const char* const e = std::find(buf, r.ptr, 'e');
    const int exponent = std::atoi(e + 1);
    char digits[32];
    std::size_t count = 0;
    for (const char* q = buf; q < e; ++q)
        if (*q != '.') digits[count++] = *q;
    // The value is 0.digits x 10^(exponent + 1).
    const int pointAt = exponent + 1;
    const auto put = [&](char c) { out[n++] = static_cast<char16_t>(c); };
    if (pointAt <= 0) {
        put('0');
        put('.');
        for (int z = 0; z < -pointAt; ++z) put('0');
        for (std::size_t i = 0; i < count; ++i) put(digits[i]);
    } else if (static_cast<std::size_t>(pointAt) >= count) {
        for (std::size_t i = 0; i < count; ++i) put(digits[i]);
        for (std::size_t z = count; z < static_cast<std::size_t>(pointAt); ++z) put('0');
    } else {
        for (std::size_t i = 0; i < count; ++i) {
            if (i == static_cast<std::size_t>(pointAt)) put('.');
            put(digits[i]);
        }
    }
    return CVovidString(g_pETC_MemMngMalloc, out, n);
}

CVovidString XPathValue::booleanToString(bool b) {
    return ascii(b ? "true" : "false");
}

double XPathValue::roundHalfUp(double d) {
    if (std::isnan(d) || std::isinf(d) || d == 0) return d;
    double r = std::floor(d);
    if (d - r >= 0.5) r += 1;
    if (r == 0 && d < 0) return -0.0;
    return r;
}

}  // namespace RAVAZ
