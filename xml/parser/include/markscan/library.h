// Constant strings of the parser library and its conversions to and from the system's
// multi-byte code page.
#pragma once

#include <string>

#include "markscan/base.h"
#include "markscan/export.h"

namespace RAVAZ {

// 0 "anonymous", 1 "application/xml", 2 "ELEMENT", 3 "ATTLIST", 4 "PCDATA", 5 "REQUIRED",
// 6 "IMPLIED", 7 "FIXED", 8 "SYSTEM", 9 "version", 10 "encoding", 11 "standalone",
// 12 "<?xml", 13 "DOCTYPE", 14 the FTP default password.
MARKSCAN_API extern const CVovidString g_parserStrings[15];

// The text in the system's multi-byte code page; empty for a null or empty string.
MARKSCAN_API std::string NarrowText(const CVovidString& text);
// The same as a new zero-terminated array the caller frees with delete[]; null for a null
// or empty string.
MARKSCAN_API char* NewNarrowText(const CVovidString& text);
// A zero-terminated multi-byte text into out (left unchanged when it converts to nothing).
MARKSCAN_API void WidenText(const char* text, CVovidString& out);

}  // namespace RAVAZ
