// Reading of external entities that the DTD builder and the document loader share.
#pragma once

#include <string>

#include "markscan/readers.h"

namespace RAVAZ {

class CXmlFileSystem;

// A reader of the entity at an absolute URI: through the caller's file system when one is
// given, else the file itself.
CWynXmlStreamReader* OpenEntityReader(const std::u16string& uri, CXmlFileSystem* fileSystem);

// The whole text of an external entity read as a literal (its text declaration taken
// off). Returns the parse's error, with the entity's URI, or no error.
CQnDOMException ReadEntityText(const std::u16string& uri, CXmlFileSystem* fileSystem,
                               std::u16string& out);

}  // namespace RAVAZ
