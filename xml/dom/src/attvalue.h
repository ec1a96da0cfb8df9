// The validity code of an attribute value against its definition, shared by the loader's
// validation and the edit tests.
#pragma once

#include "dtdmodel.h"

namespace RAVAZ {

// 0 when the value fits the definition's type; otherwise the code: a NOTATION value that is
// not a Name 0x1219, outside its group 0x121A, naming no declared notation 0x1219; the other
// types as DtdValueCode. Without a DTD the names of entities and notations are not looked up.
unsigned short AttributeValueCode(const CWynLoadDtd* dtd, const DtdAttDef& def, const U16& value);

}  // namespace RAVAZ
