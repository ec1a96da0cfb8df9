// The syntax pass's entry point, for a program that carries the pass itself
// (the callers of anapass2.so load PASS2 by name, which calls this).
#pragma once

#include <cstdint>

#include "analyzer/passblock.h"

namespace pass2 {

// Pass 2 over the block's marked source: writes the token stream; 0 on
// success. The grammar's tables are loaded at the first run.
int32_t Pass2(ana::AnalyzerPassBlock* block);

}  // namespace pass2
