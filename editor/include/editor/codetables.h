// The code tables of the data-file context: built by the editor's
// code-conversion setup, read by the item-conversion library, released by
// the document.
//
// A table is one block (LHCodeTable) with six lookup areas of its own, each
// allocated zeroed: single-byte map and flags, double-byte map and flags, and
// the three-byte map and flags, which exist only when the source code set is
// of kind 2 (single-shift prefixes). The context owns the tables in its four
// slots (CODE_TABLE_*); FreeCodeTables releases one with all its areas.
#pragma once

#include <cstdint>

#include "recaccess/codetable.h"
#include "recaccess/datafile_context.h"

namespace editor {

// Builds one table with the given source and target code-set records and
// substitutes and its lookup areas zeroed, and stores it in slot `index` of
// the context, releasing the table that was there. Returns the new table;
// null, with the slot left as it was, when the index is not a slot or the
// memory cannot be had.
LHCodeTable* BuildCodeTable(tagDATAFILE_INF* ctx, int index, const LHCodeSide& source,
                            const LHCodeSide& target, uint8_t substitute,
                            const uint8_t dbSubstitute[2]);

// Releases one table built by BuildCodeTable with all its areas; null is
// accepted.
void FreeCodeTables(LHCodeTable* table);

// Releases every table of the context, slot by slot (file-to-display,
// display-to-file, national file-to-display, national display-to-file), and
// clears the slots.
void FreeContextCodeTables(tagDATAFILE_INF* ctx);

}  // namespace editor
