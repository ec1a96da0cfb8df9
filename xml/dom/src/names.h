// XML name tests of the node model.
#pragma once

#include "xmlbase/vovidstring.h"

namespace RAVAZ::dom {

// Name and NCName of XML 1.0 (surrogate pairs read as one character).
bool isName(const CVovidString& s);
bool isNCName(const CVovidString& s);
// NCName, or NCName ":" NCName (namespaces in XML 1.0), read in place.
bool isQName(const CVovidString& s);
// Both at once, for the namespace-aware factories: not a Name, a Name only, or
// also a qualified name.
enum class NameKind { None, Name, QName };
NameKind nameKind(const CVovidString& s);

// Namespace names bound to the prefixes xml and xmlns.
extern const char16_t kXmlNamespace[];
extern const char16_t kXmlnsNamespace[];

}  // namespace RAVAZ::dom
