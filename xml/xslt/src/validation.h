// The validating pass over a source document, kept in a library of its own
// (styleproc_validate.so) that the driver loads on the first parse asking
// for validation: the DOM library it needs is large, and a program that
// never validates then maps and relocates none of it.
#pragma once

#include <string>

#include "markscan/admin.h"
#include "markscan/readers.h"
#include "xmlbase/baseobject.h"

namespace RAVAZ {

// One pass: the document read through `reader` (named `uri`) by the DOM
// library's validating handler with namespaces off; `error` gets its first
// validity or well-formedness error, and stays no error for a valid document.
struct ValidationRun {
    int external = 3;  // the DOM handler's external-file choice (0 nothing ... 3 all)
    CAdminObject<CWynXmlStreamReader>* reader = nullptr;
    const std::u16string* uri = nullptr;
    CQnDOMException* error = nullptr;
};

// The entry point's name in the library, and its type.
inline constexpr const char* kValidateEntry = "StyleprocValidate";
using ValidateEntry = void (*)(ValidationRun*);

}  // namespace RAVAZ
