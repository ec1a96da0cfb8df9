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

// The checks of a namespace-aware factory or setter: a qualified name, and the
// prefix xml (and for an attribute xmlns, or the name xmlns) only with its own
// namespace name. Throws the DOM exception of the first that fails.
void checkQualifiedName(const CVovidString& namespaceURI, const CVovidString& qualifiedName,
                        bool attribute);

// Namespace names bound to the prefixes xml and xmlns.
extern const char16_t kXmlNamespace[];
extern const char16_t kXmlnsNamespace[];

}  // namespace RAVAZ::dom
