// XML name tests of the node model: the parser's own productions, so that a
// name the DOM accepts is one the parser reads back.
#include "names.h"

#include "markscan/chartype.h"

namespace RAVAZ::dom {

const char16_t kXmlNamespace[] = u"http://www.w3.org/XML/1998/namespace";
const char16_t kXmlnsNamespace[] = u"http://www.w3.org/2000/xmlns/";

bool isName(const CVovidString& s) {
    return CXmlStringType::isName(s);
}
bool isNCName(const CVovidString& s) {
    return CXmlStringType::isNCName(s);
}

}  // namespace RAVAZ::dom
