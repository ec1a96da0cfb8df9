// The message texts of the XML library, looked up by number in the table of
// the library that links this lookup (xmlmsg::kTexts).
//
// The library exports one function: XmlMessageText(number) gives the text
// of a number as UTF-8, or null when the number has no text.
#include <algorithm>

#include "xmlmsg/texts.h"

extern "C" __attribute__((visibility("default"))) const char* XmlMessageText(unsigned id) {
    const auto end = xmlmsg::kTexts.end();
    const auto e = std::lower_bound(xmlmsg::kTexts.begin(), end, id,
                                    [](const xmlmsg::Entry& a, unsigned b) { return a.id < b; });
    return (e != end && e->id == id) ? e->text : nullptr;
}
