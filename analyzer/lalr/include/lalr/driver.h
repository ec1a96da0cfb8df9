// The table-driven LALR(1) parser: the parsing algorithm of Berkeley yacc
// over a grammar held in a ParserTables view. It knows nothing of COBOL;
// tokens, error reports and rule actions come through the hooks.
#pragma once

#include <cstdint>

#include "lalr/tables.h"

namespace lalr {

using ParserValue = void*;

constexpr int kParserStackSize = 600;

// The messages of the error hook.
inline constexpr const char* kSyntaxErrorMessage = "syntax error";
inline constexpr const char* kStackOverflowMessage = "yacc stack overflow";

struct ParserHooks {
    void* context = nullptr;
    // Next token code (negative at the end of input) and its value.
    int32_t (*next)(void* context, ParserValue* value) = nullptr;
    // kSyntaxErrorMessage or kStackOverflowMessage.
    void (*error)(void* context, const char* message) = nullptr;
    // Reduction by `rule` of length `length`: `result` holds $1 (or the
    // value above the top for an empty rule); $k is top[k - length]. A
    // nonzero answer ends the parse at once with result 0.
    int (*action)(void* context, int32_t rule, int32_t length, ParserValue* result,
                  ParserValue* top) = nullptr;
};

// 0 when the input was accepted, 1 when the parse was given up (an error it
// could not recover from, or a stack overflow).
int ParseWithTables(const ParserTables& tables, const ParserHooks& hooks);

}  // namespace lalr
