// The list of format examples offered by the rule dialogs: nine built-in
// examples, then the user's own, at most 100 entries in all. The user's
// examples are kept under the library's registry key in the string values
// ListFmt1 to ListFmt3, each a ","-separated run of at most 1023 characters.
#pragma once

#include <string>
#include <vector>

#include "testfill/context.h"

namespace testfill {

inline constexpr int kBuiltInExamples = 9;
inline constexpr int kMaxExamples = 100;

// The built-in examples followed by the stored ones (up to 100 entries); a
// value that cannot be read ends the reading.
std::vector<std::string> LoadFormatExamples(const ClColMain& ctx);

// Stores the entries after the built-in ones; 0, or -61 when a value cannot
// be written. Values that the entries no longer need are emptied, so that
// deleted examples do not come back.
int StoreFormatExamples(const ClColMain& ctx, const std::vector<std::string>& list);

}  // namespace testfill
