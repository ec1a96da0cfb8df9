// The source preprocessor's entry points, for a program that carries the
// pass itself (the callers of anapass1.so load them by name).
#pragma once

#include "analyzer/passblock.h"

extern "C" {
// Pass 1 over the block's source: writes the marked source; 0 on success.
int PASS1(ana::AnalyzerPassBlock* block);
// The same for a COPY member analysed on its own.
int PASS1COPY(ana::AnalyzerPassBlock* block);
}
