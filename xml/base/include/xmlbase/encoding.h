// CXmlEncoding: the identity of a character encoding (a type number that
// readers and writers switch on, and the canonical name written back).
#pragma once

#include "xmlbase/export.h"
#include "xmlbase/vovidstring.h"

namespace RAVAZ {

class XMLBASE_API CXmlEncoding {
  public:
    enum EnumXmlEncodingType {
        XML_ENC_UNKNOWN = 0,
        XML_ENC_UTF8 = 1,
        XML_ENC_UTF16BE = 2,
        XML_ENC_UTF16LE = 3,
        XML_ENC_ISO2022JP = 4,
        XML_ENC_SHIFT_JIS = 5,
        XML_ENC_EUCJP = 6,
        XML_ENC_UCS2BE = 7,
        XML_ENC_UCS2LE = 8,
        XML_ENC_UCS4_0 = 9,  // UCS-4 in byte orders 0 to 3
        XML_ENC_UCS4_1 = 10,
        XML_ENC_UCS4_2 = 11,
        XML_ENC_UCS4_3 = 12,
        XML_ENC_USASCII = 13,
        XML_ENC_ISO8859_1 = 14,  // ISO-8859-n is 13 + n
        XML_ENC_ISO8859_15 = 28,
        XML_ENC_EBCDIC = 29,
        // Encodings converted through the platform's code pages, one type
        // each (windows-1250 to windows-1258, KOI8-R, Big5, GBK, ...);
        // codePageOf gives the code page.
        XML_ENC_CODEPAGE_FIRST = 30,
        XML_ENC_CODEPAGE_LAST = 63
    };
    // 0 the default order (big-endian for UTF-16 and UCS-2), 1 little-endian,
    // 2 and 3 the two other byte orders of UCS-4.
    enum EnumXmlByteOrder {
        XML_BO_DEFAULT = 0,
        XML_BO_LITTLE = 1,
        XML_BO_UCS4_2 = 2,
        XML_BO_UCS4_3 = 3
    };

    CXmlEncoding() noexcept;
    // The type with its canonical name; an unknown type gives 0 "UNKNOWN".
    CXmlEncoding(EnumXmlEncodingType type) noexcept;
    // The name looked up whole, ignoring ASCII case; no match gives 0
    // "UNKNOWN". The order picks the byte order of UTF-16, UCS-2 and UCS-4.
    CXmlEncoding(const CVovidString& name, EnumXmlByteOrder order = XML_BO_DEFAULT) noexcept;
    CXmlEncoding(const CXmlEncoding& other) noexcept = default;
    CXmlEncoding& operator=(const CXmlEncoding& other) noexcept = default;
    ~CXmlEncoding() = default;

    const CVovidString& getName() const noexcept { return name_; }
    EnumXmlEncodingType getType() const noexcept { return type_; }
    // 1 for types 3, 8, 10; 2 for 11; 3 for 12; 0 otherwise.
    EnumXmlByteOrder getByteOrder() const noexcept;
    // The platform code page of a type converted through the code pages,
    // or 0 for every other type.
    static unsigned codePageOf(int type) noexcept;

  private:
    EnumXmlEncodingType type_;
    CVovidString name_;
};

}  // namespace RAVAZ
