// Embedded-SQL text writers: a statement's parts written anew from the
// syntax tree in a normalised form (keywords from a fixed spelling table,
// names by their first text, fixed blanks) into one accumulated text.
//
// The accumulated text is library-wide: a caller starts it with
// SqlTextStart, calls writers on the nodes of one statement and takes it
// with SqlTextTake. A writer that meets no node, or that finishes with an
// empty text, leaves no text.
#pragma once

#include <cstdint>

#include "pass3/syntax.h"

namespace pass3 {

// Starts a fresh, empty accumulated text.
void SqlTextStart();
// The accumulated text without its trailing blanks, copied into a block of
// its exact length (the session's), or none when it is none or empty; the
// accumulated block is released.
char* SqlTextTake();

// The text of one leaf in a new block sized to the text: the text of a
// number or literal, the spelling of an SQL keyword, else the empty text.
char* SqlLeafText(SyntaxNode* leaf);
// Writers (simple value, value expression or column list, search
// condition, subquery, table expression, query condition).
void AppendSqlValue(SyntaxNode* node);
void AppendSqlExpression(SyntaxNode* node, int32_t includeStart);
void AppendSearchCondition(SyntaxNode* node);
void AppendSubquery(SyntaxNode* node);
void AppendTableExpression(SyntaxNode* node);
void AppendQueryCondition(SyntaxNode* node, int32_t first);

}  // namespace pass3
