// The encoding identity and the library's table of encoding names.
#include "xmlbase/encoding.h"

namespace RAVAZ {

namespace {

constexpr auto kUnknown = MakeConstText(u"UNKNOWN");
constexpr auto kUtf8 = MakeConstText(u"UTF-8");
constexpr auto kUtf16 = MakeConstText(u"UTF-16");
constexpr auto kIso2022Jp = MakeConstText(u"ISO-2022-JP");
// Shift_JIS has two constants: this spelling is the one reported, and the upper-case one below is
// the one compared with the given name.
constexpr auto kShiftJis = MakeConstText(u"Shift_JIS");
constexpr auto kShiftJisMatch = MakeConstText(u"SHIFT_JIS");
constexpr auto kEucJp = MakeConstText(u"EUC-JP");
constexpr auto kUcs2 = MakeConstText(u"UCS-2");
constexpr auto kUcs4 = MakeConstText(u"UCS-4");
constexpr auto kUsAscii = MakeConstText(u"US-ASCII");
constexpr auto kIso646 = MakeConstText(u"ISO-646-1991");
constexpr auto kIso8859_1 = MakeConstText(u"ISO-8859-1");
constexpr auto kIso8859_2 = MakeConstText(u"ISO-8859-2");
constexpr auto kIso8859_3 = MakeConstText(u"ISO-8859-3");
constexpr auto kIso8859_4 = MakeConstText(u"ISO-8859-4");
constexpr auto kIso8859_5 = MakeConstText(u"ISO-8859-5");
constexpr auto kIso8859_6 = MakeConstText(u"ISO-8859-6");
constexpr auto kIso8859_7 = MakeConstText(u"ISO-8859-7");
constexpr auto kIso8859_8 = MakeConstText(u"ISO-8859-8");
constexpr auto kIso8859_9 = MakeConstText(u"ISO-8859-9");
constexpr auto kIso8859_10 = MakeConstText(u"ISO-8859-10");
constexpr auto kIso8859_11 = MakeConstText(u"ISO-8859-11");
constexpr auto kIso8859_12 = MakeConstText(u"ISO-8859-12");
constexpr auto kIso8859_13 = MakeConstText(u"ISO-8859-13");
constexpr auto kIso8859_14 = MakeConstText(u"ISO-8859-14");
constexpr auto kIso8859_15 = MakeConstText(u"ISO-8859-15");
constexpr auto kEbcdic = MakeConstText(u"EBCDIC");
constexpr auto kWin1250 = MakeConstText(u"windows-1250");
constexpr auto kWin1251 = MakeConstText(u"windows-1251");
constexpr auto kWin1252 = MakeConstText(u"windows-1252");
constexpr auto kWin1253 = MakeConstText(u"windows-1253");
constexpr auto kWin1254 = MakeConstText(u"windows-1254");
constexpr auto kWin1255 = MakeConstText(u"windows-1255");
constexpr auto kWin1256 = MakeConstText(u"windows-1256");
constexpr auto kWin1257 = MakeConstText(u"windows-1257");
constexpr auto kWin1258 = MakeConstText(u"windows-1258");
constexpr auto kKoi8r = MakeConstText(u"KOI8-R");
constexpr auto kBig5 = MakeConstText(u"Big5");
constexpr auto kGbk = MakeConstText(u"GBK");
constexpr auto kGb18030 = MakeConstText(u"GB18030");
constexpr auto kIbm437 = MakeConstText(u"IBM437");
constexpr auto kIbm850 = MakeConstText(u"IBM850");
constexpr auto kWin31j = MakeConstText(u"windows-31J");

// Neither column is unique. UTF-16, UCS-2 and UCS-4 each appear under several types that differ in
// byte order, and type 13 has two names. A search by type 13 reports US-ASCII, while a search by
// the name ISO-646-1991 keeps that name.
struct Row {
    int type;
    const ConstValue* name;   // canonical name
    const ConstValue* match;  // name matched, ignoring ASCII case
};

// In scan order: the first row whose matched name equals the given one wins.
constexpr Row kTable[] = {
    {0, &kUnknown.head, &kUnknown.head},
    {1, &kUtf8.head, &kUtf8.head},
    {2, &kUtf16.head, &kUtf16.head},
    {3, &kUtf16.head, &kUtf16.head},
    {4, &kIso2022Jp.head, &kIso2022Jp.head},
    {5, &kShiftJis.head, &kShiftJisMatch.head},
    {6, &kEucJp.head, &kEucJp.head},
    {7, &kUcs2.head, &kUcs2.head},
    {8, &kUcs2.head, &kUcs2.head},
    {9, &kUcs4.head, &kUcs4.head},
    {10, &kUcs4.head, &kUcs4.head},
    {11, &kUcs4.head, &kUcs4.head},
    {12, &kUcs4.head, &kUcs4.head},
    {13, &kUsAscii.head, &kUsAscii.head},
    {13, &kIso646.head, &kIso646.head},
    {14, &kIso8859_1.head, &kIso8859_1.head},
    {15, &kIso8859_2.head, &kIso8859_2.head},
    {16, &kIso8859_3.head, &kIso8859_3.head},
    {17, &kIso8859_4.head, &kIso8859_4.head},
    {18, &kIso8859_5.head, &kIso8859_5.head},
    {19, &kIso8859_6.head, &kIso8859_6.head},
    {20, &kIso8859_7.head, &kIso8859_7.head},
    {21, &kIso8859_8.head, &kIso8859_8.head},
    {22, &kIso8859_9.head, &kIso8859_9.head},
    {23, &kIso8859_10.head, &kIso8859_10.head},
    {24, &kIso8859_11.head, &kIso8859_11.head},
    {25, &kIso8859_12.head, &kIso8859_12.head},
    {26, &kIso8859_13.head, &kIso8859_13.head},
    {27, &kIso8859_14.head, &kIso8859_14.head},
    {28, &kIso8859_15.head, &kIso8859_15.head},
    {29, &kEbcdic.head, &kEbcdic.head},
};

// Encodings the platform's code pages convert: type, canonical name, the
// other names matched (ignoring ASCII case), code page.
struct CodePageRow {
    int type;
    const ConstValue* name;
    // Unused places are null, which sameName rejects, so rows with fewer aliases need no count.
    const char16_t* aliases[3];
    unsigned codePage;
};

// The types here do not occur in kTable, so a type belongs to one table only. A new row needs a
// type unused in both, since codePageRow returns the first match.
constexpr CodePageRow kCodePages[] = {
    {30, &kWin1250.head, {u"cp1250"}, 1250},
    {31, &kWin1251.head, {u"cp1251"}, 1251},
    {32, &kWin1252.head, {u"cp1252"}, 1252},
    {33, &kWin1253.head, {u"cp1253"}, 1253},
    {34, &kWin1254.head, {u"cp1254"}, 1254},
    {35, &kWin1255.head, {u"cp1255"}, 1255},
    {36, &kWin1256.head, {u"cp1256"}, 1256},
    {37, &kWin1257.head, {u"cp1257"}, 1257},
    {38, &kWin1258.head, {u"cp1258"}, 1258},
    {39, &kKoi8r.head, {u"csKOI8R"}, 20866},
    {40, &kBig5.head, {u"csBig5", u"cp950"}, 950},
    {41, &kGbk.head, {u"cp936", u"windows-936"}, 936},
    {42, &kGb18030.head, {}, 54936},
    {43, &kIbm437.head, {u"cp437", u"437"}, 437},
    {44, &kIbm850.head, {u"cp850", u"850"}, 850},
    {45, &kWin31j.head, {u"cp932"}, 932},
};

// Compares whole names, so differing lengths fail at once. Only A to Z are folded, by adding 32
// ('A' is 65, 'a' is 97); other characters must be identical, which keeps the result independent
// of any locale.
bool sameName(const CVovidString& name, const char16_t* candidate, unsigned long n) noexcept {
    if (candidate == nullptr || n != name.length()) return false;
    const char16_t* p = name.getBuffer();
    for (unsigned long i = 0; i < n; ++i) {
        char16_t a = p[i], b = candidate[i];
        if (a >= u'A' && a <= u'Z') a = static_cast<char16_t>(a + 32);
        if (b >= u'A' && b <= u'Z') b = static_cast<char16_t>(b + 32);
        if (a != b) return false;
    }
    return true;
}

bool sameName(const CVovidString& name, const char16_t* candidate) noexcept {
    // Tested before counting, because the loop below would otherwise read through the null of an
    // unused alias place.
    if (candidate == nullptr) return false;
    unsigned long n = 0;
    while (candidate[n] != 0) ++n;
    return sameName(name, candidate, n);
}

// Null means the type is not converted through a code page. Both the constructor from a type and
// codePageOf rely on that to tell the two tables apart.
const CodePageRow* codePageRow(int type) noexcept {
    for (const CodePageRow& r : kCodePages)
        if (r.type == type) return &r;
    return nullptr;
}

// Tries each row's canonical name before its aliases. "CP936", for instance, fails against "GBK",
// matches the first alias of that row, and so selects type 41.
const CodePageRow* codePageRow(const CVovidString& name) noexcept {
    for (const CodePageRow& r : kCodePages) {
        const CVovidString canonical(*r.name);
        if (sameName(name, canonical.getBuffer(), canonical.length())) return &r;
        for (const char16_t* a : r.aliases)
            if (sameName(name, a)) return &r;
    }
    return nullptr;
}

// An unlisted type gives the first row, UNKNOWN, and not null, so the caller can use the result
// without a test. It also gives that row for code page types, which must therefore be looked up
// first.
const Row* rowOfType(int type) noexcept {
    for (const Row& r : kTable) {
        if (r.type == type) return &r;
    }
    return &kTable[0];
}

}  // namespace

CXmlEncoding::CXmlEncoding() noexcept : CXmlEncoding(XML_ENC_UNKNOWN) {}

// Looks in the code page table first, then in kTable.
CXmlEncoding::CXmlEncoding(EnumXmlEncodingType type) noexcept {
    if (const CodePageRow* c = codePageRow(type)) {
        type_ = type;
        name_ = CVovidString(*c->name);
        return;
    }
    const Row* r = rowOfType(type);
    // The type comes from the row and not from the argument, so a value in neither table, such as
    // 99, is stored as 0 together with the name UNKNOWN.
    type_ = static_cast<EnumXmlEncodingType>(r->type);
    name_ = CVovidString(*r->name);
}

// Searches kTable by name, then the code page names and aliases, and last lets the byte order
// select among types that share a name. The stored name is the canonical one, so "utf-8" becomes
// "UTF-8". A name found nowhere gives type 0 and UNKNOWN; the caller's spelling is not kept.
CXmlEncoding::CXmlEncoding(const CVovidString& name, EnumXmlByteOrder order) noexcept {
    const Row* found = &kTable[0];
    bool matched = false;
    for (const Row& r : kTable) {
        const CVovidString match(*r.match);
        // Equal length plus equal beginning means the whole name matches. Without the length test
        // a name such as "UTF-8X" would be taken for UTF-8.
        if (match.length() == name.length() && name.startsWithIgnoreCase(match)) {
            found = &r;
            matched = true;
            break;
        }
    }
    if (!matched) {
        if (const CodePageRow* c = codePageRow(name)) {
            type_ = static_cast<EnumXmlEncodingType>(c->type);
            name_ = CVovidString(*c->name);
            // Code page encodings have no variants by byte order, so the order argument plays no
            // part for them.
            return;
        }
    }
    int type = matched ? found->type : 0;
    // The scan stops at the first row bearing a shared name, so the little-endian type is not
    // found by name and has to be chosen here.
    if (type == XML_ENC_UTF16BE && order == XML_BO_LITTLE) type = XML_ENC_UTF16LE;
    if (type == XML_ENC_UCS2BE && order == XML_BO_LITTLE) type = XML_ENC_UCS2LE;
    if (type == XML_ENC_UCS4_0 && order >= XML_BO_DEFAULT && order <= XML_BO_UCS4_3) {
        // Relies on the UCS-4 types being numbered consecutively in the same sequence as the byte
        // orders. Changing either enumeration alone would select the wrong type; the range test
        // keeps other order values out of the sum.
        type = XML_ENC_UCS4_0 + static_cast<int>(order);
    }
    type_ = static_cast<EnumXmlEncodingType>(type);
    // The name of the row found still holds after the type was changed, because the byte order
    // variants share one canonical name.
    name_ = CVovidString(*found->name);
}

// Gives 0 for types outside the code page table. Type 45 yields 932, but type 5, Shift_JIS, yields
// 0 because it is listed in kTable.
unsigned CXmlEncoding::codePageOf(int type) noexcept {
    const CodePageRow* c = codePageRow(type);
    return c ? c->codePage : 0;
}

// Works back from the stored type, since the order passed to the constructor is not kept. An order
// given with a name that has no variants, such as UTF-8, is therefore reported as XML_BO_DEFAULT.
CXmlEncoding::EnumXmlByteOrder CXmlEncoding::getByteOrder() const noexcept {
    switch (type_) {
        case XML_ENC_UTF16LE:
        case XML_ENC_UCS2LE:
        // Of the four UCS-4 types this one counts as little-endian; the next two have byte orders
        // of their own, and XML_ENC_UCS4_0 falls under the default.
        case XML_ENC_UCS4_1:
            return XML_BO_LITTLE;
        case XML_ENC_UCS4_2:
            return XML_BO_UCS4_2;
        case XML_ENC_UCS4_3:
            return XML_BO_UCS4_3;
        default:
            return XML_BO_DEFAULT;
    }
}

}  // namespace RAVAZ
