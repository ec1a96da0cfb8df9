// Escaping of system identifiers and normalisation of public identifiers.
#include <string>

#include "markscan/chartype.h"

namespace RAVAZ {

namespace {

using U16 = std::u16string;

CVovidString make(const char16_t* p, size_t n) {
    if (n == 0) return CVovidString(g_pETC_MemMngMalloc, char16_t(0));
    return CVovidString(g_pETC_MemMngMalloc, p, n);
}

CVovidString copyOf(const CVovidString& s) {
    return make(s.getBuffer(), s.length());
}

bool mustEscape(unsigned b) {
    if (b <= 0x20 || b >= 0x7F) return true;
    switch (b) {
        case '"':
        case '%':
        case '<':
        case '>':
        case '{':
        case '}':
        case '|':
        case '\\':
        case '^':
        case '`':
        case '#':
            return true;
    }
    return false;
}

// The UTF-8 bytes of a code point below 0x110000; their count.
int utf8Bytes(uint32_t cp, unsigned char b[4]) {
    if (cp < 0x80) {
        b[0] = static_cast<unsigned char>(cp);
        return 1;
    }
    if (cp < 0x800) {
        b[0] = static_cast<unsigned char>(0xC0 | cp >> 6);
        b[1] = static_cast<unsigned char>(0x80 | (cp & 0x3F));
        return 2;
    }
    if (cp < 0x10000) {
        b[0] = static_cast<unsigned char>(0xE0 | cp >> 12);
        b[1] = static_cast<unsigned char>(0x80 | ((cp >> 6) & 0x3F));
        b[2] = static_cast<unsigned char>(0x80 | (cp & 0x3F));
        return 3;
    }
    b[0] = static_cast<unsigned char>(0xF0 | cp >> 18);
    b[1] = static_cast<unsigned char>(0x80 | ((cp >> 12) & 0x3F));
    b[2] = static_cast<unsigned char>(0x80 | ((cp >> 6) & 0x3F));
    b[3] = static_cast<unsigned char>(0x80 | (cp & 0x3F));
    return 4;
}

// The code point of the unit at p[i] (a surrogate pair read as one; a
// surrogate standing alone is its own code point), and i moved past it.
uint32_t codePointAt(const char16_t* p, unsigned long n, unsigned long& i) {
    uint32_t cp = p[i];
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < n && p[i + 1] >= 0xDC00 && p[i + 1] <= 0xDFFF) {
        cp = 0x10000 + (((cp & 0x3FF) << 10) | (p[i + 1] & 0x3FF));
        ++i;
    }
    ++i;
    return cp;
}

int hexValue(unsigned c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Both passes of fromEscapedUri; false when the text comes back unchanged.
// The escapes are the bytes of the text's UTF-8 form; a character that is not
// escaped stands for itself, so it joins the bytes as its own UTF-8 bytes
// (a system id "file:///x/Dätä o.xml" names the file "Dätä o.xml", not a
// sequence that "ä" would begin if it were taken for the byte 0xE4).
// With forPath, a decoded NUL, an escaped separator ("/"; a backslash is a
// byte of a Linux file name like any other) and an over-long form of
// an ASCII character (where a NUL or a "/" would hide) are refused as well.
bool unescape(const CVovidString& uri, U16& out, bool forPath, bool& refused) {
    refused = false;
    const char16_t* p = uri.getBuffer();
    unsigned long n = uri.length();
    U16 bytes;
    bytes.reserve(n);
    for (unsigned long i = 0; i < n;) {
        if (p[i] != '%') {
            unsigned char b[4];
            const int k = utf8Bytes(codePointAt(p, n, i), b);
            bytes.append(b, b + k);
            continue;
        }
        if (i + 2 >= n) return false;
        int hi = hexValue(p[i + 1]), lo = hexValue(p[i + 2]);
        if (hi < 0 || lo < 0) return false;
        unsigned b = hi * 16 + lo;
        if (forPath && (b == 0 || b == '/')) {
            refused = true;
            return false;
        }
        bytes.push_back(static_cast<char16_t>(b));
        i += 3;
    }
    out.clear();
    out.reserve(bytes.size());
    for (size_t i = 0; i < bytes.size();) {
        unsigned lead = bytes[i];
        int k;
        unsigned marker;
        if (lead < 0xC0)
            k = 1, marker = 0;
        else if (lead <= 0xDF)
            k = 2, marker = 0xC0;
        else if (lead <= 0xEF)
            k = 3, marker = 0xE0;
        else if (lead <= 0xF7)
            k = 4, marker = 0xF0;
        else if (lead <= 0xFB)
            k = 5, marker = 0xF8;
        else if (lead <= 0xFD)
            k = 6, marker = 0xFC;
        else
            return false;
        if (i + k > bytes.size()) return false;
        uint32_t cp = lead - marker;
        for (int j = 1; j < k; ++j) cp = cp * 64 + (static_cast<uint32_t>(bytes[i + j]) - 0x80);
        i += k;
        if (cp > 0x10FFFF) throw CQnDOMException(0x1143);
        if (forPath && (cp == 0 || (k > 1 && cp < 0x80))) {
            refused = true;
            return false;
        }
        if (cp < 0x10000) {
            out.push_back(static_cast<char16_t>(cp));
        } else {
            out.push_back(static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF)));
        }
    }
    return true;
}

}  // namespace

CVovidString CXmlUtility::toEscapedUri(const CVovidString& uri) {
    static const char kHex[] = "0123456789ABCDEF";
    const char16_t* p = uri.getBuffer();
    unsigned long n = uri.length();
    U16 out;
    out.reserve(n);
    for (unsigned long i = 0; i < n;) {
        if (p[i] >= 0xD800 && p[i] <= 0xDBFF &&
            (i + 1 >= n || p[i + 1] < 0xDC00 || p[i + 1] > 0xDFFF))
            throw CQnDOMException(0x1143);
        unsigned char b[4];
        const int k = utf8Bytes(codePointAt(p, n, i), b);
        for (int j = 0; j < k; ++j) {
            if (mustEscape(b[j])) {
                out.push_back('%');
                out.push_back(kHex[b[j] >> 4]);
                out.push_back(kHex[b[j] & 15]);
            } else {
                out.push_back(b[j]);
            }
        }
    }
    return make(out.data(), out.size());
}

CVovidString CXmlUtility::toEscapedUriKeepingEscapes(const CVovidString& uri) {
    const char16_t* p = uri.getBuffer();
    const unsigned long n = uri.length();
    auto isHex = [](char16_t c) {
        return (c >= u'0' && c <= u'9') || ((c | 0x20) >= u'a' && (c | 0x20) <= u'f');
    };
    U16 out;
    out.reserve(n);
    unsigned long run = 0;  // start of the text not yet escaped
    auto escapeRun = [&](unsigned long end) {
        if (end <= run) return;
        const CVovidString e = toEscapedUri(make(p + run, end - run));
        out.append(e.getBuffer(), e.length());
    };
    try {
        for (unsigned long i = 0; i < n;) {
            if (p[i] == u'%' && i + 2 < n && isHex(p[i + 1]) && isHex(p[i + 2])) {
                escapeRun(i);
                out.append(p + i, 3);
                i += 3;
                run = i;
            } else {
                ++i;
            }
        }
        escapeRun(n);
    } catch (const CQnDOMException& e) {
        if (e.WCode() == 0x1102) throw;
        return copyOf(uri);
    }
    return make(out.data(), out.size());
}

CVovidString CXmlUtility::fromEscapedUri(const CVovidString& uri) {
    U16 out;
    bool refused;
    if (!unescape(uri, out, false, refused)) return copyOf(uri);
    return make(out.data(), out.size());
}

bool CXmlUtility::fromEscapedPath(const CVovidString& uri, CVovidString& result) {
    U16 out;
    bool refused;
    if (!unescape(uri, out, true, refused)) {
        if (refused) return false;
        result = copyOf(uri);
        return true;
    }
    result = make(out.data(), out.size());
    return true;
}

CVovidString CXmlUtility::normalizeAsPubid(const CVovidString& id) {
    const char16_t* p = id.getBuffer();
    unsigned long n = id.length();
    U16 out;
    bool pendingSpace = false;
    for (unsigned long i = 0; i < n; ++i) {
        if (CXmlCType::isSpace(p[i])) {
            pendingSpace = !out.empty();
            continue;
        }
        if (pendingSpace) out.push_back(' ');
        pendingSpace = false;
        out.push_back(p[i]);
    }
    return make(out.data(), out.size());
}

}  // namespace RAVAZ
