// The converters of the open data file's context: file to display and back,
// and for a Unicode file also the national items' pair in the file's UCS-2
// byte order, each built by CreateCodeConverter into its slot of the context
// (the tables held before are freed first).
#pragma once

#include <string>

#include "recaccess/datafile_context.h"

namespace editor {

// 0 when every converter was built; 73003 when one could not be built for
// want of memory (catalogue message 73003), -1 when the reason is written
// into ctx->messageText (FormatConvError). userTablePath: the user
// definition table, empty for none.
int MakeContextConverters(tagDATAFILE_INF* ctx, const std::string& userTablePath);

}  // namespace editor
