// Reading of external entities for the handlers that own a document's declarations (the
// DOM loader, the DTD builder, the XSLT processor's source reader): opening an entity by
// its absolute URI, and reading an external entity whole as a literal.
#pragma once

#include <string>

#include "markscan/export.h"
#include "markscan/readers.h"

namespace RAVAZ {

class CXmlFileSystem;

// Whether the URI starts with the scheme (lower case, with its colon), in any case.
MARKSCAN_API bool UriStartsWithScheme(const std::u16string& uri, const char16_t* scheme);

// A reader of the entity at an absolute URI: through the caller's file system when one is
// given, an "http:" or "ftp:" URL through the network reader, anything else as a file.
MARKSCAN_API CWynXmlStreamReader* OpenEntityReader(const std::u16string& uri,
                                                   CXmlFileSystem* fileSystem);

// The whole text of an external entity read as a literal: its text declaration taken off,
// the rest as written. Character and entity references stay as they are: they are replaced
// when the literal that includes the text is read, as XML requires of a parameter entity
// included in an entity value. Returns the parse's first error, with the entity's URI, or no
// error (out then holds the text).
MARKSCAN_API CQnDOMException ReadEntityText(const std::u16string& uri, CXmlFileSystem* fileSystem,
                                            std::u16string& out);

}  // namespace RAVAZ
