// The embedded-SQL tokenizer: the hexadecimal text of an EXEC SQL statement
// decoded and cut into SQL tokens as a free-standing run of chain cells.
#pragma once

#include <cstdint>

#include "pass2/chain.h"
#include "pass2/token.h"

namespace pass2 {

// The run of SQL tokens of a Sql-stmt-string token, or null when the
// statement yields none.
Segment* TokenizeSql(Token* statement);
// The code of an SQL keyword (exact, case-sensitive), or 0.
int32_t LookUpSqlKeyword(const char* text);

}  // namespace pass2
