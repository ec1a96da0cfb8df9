// convxml: XML data files read record by record for the conversion engine.
//
// Call order: InitXmlIO, ReadLayoutFile, OpenXML, GetRecordTagData for
// records 1..n, CloseXML, FreeMemory. The state is held once per process (one
// XML file at a time, one thread). Every failure is a negative code; the
// texts of the codes come from LZGetXmlMsg.
#pragma once

#include <cstdint>

#define CONVXML_API __attribute__((visibility("default")))

extern "C" {

constexpr int XML_NAME_SIZE = 64;

// Kinds of a layout item in the XML file.
enum XmlNodeKind : int32_t {
    XML_KIND_ELEMENT = 0,    // the text of an element of the item's name
    XML_KIND_ATTRIBUTE = 1,  // the attribute of the item's name on the enclosing element
    XML_KIND_EMPTY = 2,      // an element without a value of its own
    XML_KIND_NONE = 3,       // no counterpart in the file
};

// Status of a value entry.
enum XmlValueStatus : int32_t {
    XML_VALUE_PRESENT = 0,
    XML_VALUE_NOT_FOUND = 1,
    XML_VALUE_EMPTY = 2,
};

// One value of a record, as handed to the engine.
struct XmlItemValue {
    char name[XML_NAME_SIZE];
    int32_t occurs;     // the item's occurrence count
    int32_t status;     // XmlValueStatus
    int32_t valueKind;  // 0 element text, 1 attribute, 2 empty element, -1 none
    int32_t length;     // bytes of value (UTF-16: twice the characters)
    char* value;        // length + 1 zero-filled bytes, or null
};

// One step of an element path.
struct XmlPathEntry {
    char name[XML_NAME_SIZE];
    int32_t occurrence;  // 1-based; 0 = the first
    int32_t kind;        // XmlNodeKind
    int32_t level;
};

// Sets the include-unmapped and wide-text flags; returns includeUnmapped.
CONVXML_API int InitXmlIO(int includeUnmapped, int wideText);
// Reads the layout-definition file (input data type XML). 0 or a negative code.
CONVXML_API int ReadLayoutFile(const char* path);
// Loads the XML file. Returns the number of records or a negative code; on
// success *encoding is the document's encoding type, *records a new array of
// *count entries (*records must be null on entry).
CONVXML_API int OpenXML(const char* path, int32_t* encoding, XmlItemValue** records,
                        int32_t* count);
// Fills records with the values of record recordNo (from 1). 0, or -62 when
// the DOM server fails on the way.
CONVXML_API int GetRecordTagData(XmlItemValue* records, int32_t recordNo);
// One value by an explicit path; 0 or -99.
CONVXML_API int GetTagData(XmlItemValue* result, const XmlPathEntry* path, int32_t pathCount,
                           int32_t recordNo, int32_t kind);
// Releases the layout table, the record array (when not null) and the document.
CONVXML_API int FreeMemory(XmlItemValue* records);
// Closes the data file.
CONVXML_API int CloseXML();
// The characters of entry `entry` of the record last filled that the code
// page cannot hold (each became "?"): their byte offsets in the value, at
// most max of them into offsets; returns how many there are.
CONVXML_API int32_t GetUnconvertedChars(const XmlItemValue* records, int32_t entry,
                                        int32_t* offsets, int32_t max);
// One character of a value that the code page cannot hold (or holds as
// another), as the document had it.
struct XmlUnconvertedChar {
    int32_t offset;        // byte offset of its "?" (or its other form) in the value
    int32_t sourceOffset;  // byte offset of the character in the item's text as UTF-8
    int32_t byteCount;     // its UTF-8 bytes, 1 to 4
    uint8_t bytes[4];
};
// Character `index` (from 0) of GetUnconvertedChars' list of entry `entry`;
// 0, or -1 when there is no such character.
CONVXML_API int GetUnconvertedChar(const XmlItemValue* records, int32_t entry, int32_t index,
                                   XmlUnconvertedChar* character);
// Character `index` (from 0) of the characters of entry `entry` that the code
// page holds only as another character (¢ £ ¬ as ￠ ￡ ￢, 〜 − ‖ as ～ － ∥):
// offset is where that character's bytes start in the value, the rest as
// above. 0, or -1 when there is no such character.
CONVXML_API int GetMappedChar(const XmlItemValue* records, int32_t entry, int32_t index,
                              XmlUnconvertedChar* character);
// Reference `index` (from 0), by its entity's name, to an entity whose text
// was not read in the record last filled: an entity of another file (a data
// file's external entities are never read) or one the document does not
// declare. Each name once, in document order; the name in the system code
// page, cut to size - 1 bytes. 0, or -1 when there is no such reference.
CONVXML_API int GetUnreadEntity(int32_t index, char* name, int32_t size);
// Writes "XML-R-nnn:" and (kind 1) the code's text into buffer, at most as
// many bytes as the text the buffer holds on entry.
CONVXML_API int LZGetXmlMsg(char* buffer, int kind, int code);

}  // extern "C"
