// The structure of embedded SQL statements (tree/sql.cpp).
#pragma once

#include "pass3/syntax.h"

namespace pass3 {

// Builds the structure of one inner_sql_stmt node from the words the
// grammar left under it (an EXEC DCSQL statement becomes inner_dcsql_stmt).
void StructureSqlStatement(SyntaxNode* statement);
// The same for every EXEC statement in the tree from `node` and its
// following siblings.
void StructureSql(SyntaxNode* node);

}  // namespace pass3
