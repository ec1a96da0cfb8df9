// The encoding identity and the library's table of encoding names.
#include "xmlbase/encoding.h"

namespace RAVAZ {

namespace {

constexpr auto kUnknown = MakeConstText(u"UNKNOWN");
constexpr auto kUtf8 = MakeConstText(u"UTF-8");
constexpr auto kUtf16 = MakeConstText(u"UTF-16");
constexpr auto kIso2022Jp = MakeConstText(u"ISO-2022-JP");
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

const Row* rowOfType(int type) noexcept {
    for (const Row& r : kTable) {
        if (r.type == type) return &r;
    }
    return &kTable[0];
}

}  // namespace

CXmlEncoding::CXmlEncoding() noexcept : CXmlEncoding(XML_ENC_UNKNOWN) {}

CXmlEncoding::CXmlEncoding(EnumXmlEncodingType type) noexcept {
    const Row* r = rowOfType(type);
    type_ = static_cast<EnumXmlEncodingType>(r->type);
    name_ = CVovidString(*r->name);
}

CXmlEncoding::CXmlEncoding(const CVovidString& name, EnumXmlByteOrder order) noexcept {
    const Row* found = &kTable[0];
    bool matched = false;
    for (const Row& r : kTable) {
        const CVovidString match(*r.match);
        if (match.length() == name.length() && name.startsWithIgnoreCase(match)) {
            found = &r;
            matched = true;
            break;
        }
    }
    int type = matched ? found->type : 0;
    if (type == XML_ENC_UTF16BE && order == XML_BO_LITTLE) type = XML_ENC_UTF16LE;
    if (type == XML_ENC_UCS2BE && order == XML_BO_LITTLE) type = XML_ENC_UCS2LE;
    if (type == XML_ENC_UCS4_0 && order >= XML_BO_DEFAULT && order <= XML_BO_UCS4_3) {
        type = XML_ENC_UCS4_0 + static_cast<int>(order);
    }
    type_ = static_cast<EnumXmlEncodingType>(type);
    name_ = CVovidString(*found->name);
}

CXmlEncoding::EnumXmlByteOrder CXmlEncoding::getByteOrder() const noexcept {
    switch (type_) {
        case XML_ENC_UTF16LE:
        case XML_ENC_UCS2LE:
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
