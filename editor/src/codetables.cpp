/*
 * Allocates code conversion tables, keeps them in the slots of the context and frees them. A new
 * table is complete before the slot's old one is freed, so a failed build leaves the context as it
 * was. The context owns what BuildCodeTable returns; FreeContextCodeTables releases it.
 */
#include "editor/codetables.h"

#include <cstdlib>
#include <cstring>
#include <initializer_list>

namespace editor {

namespace {

constexpr size_t kSingleMapBytes = LH_SINGLE_ENTRIES * 2;
constexpr size_t kDoubleMapBytes = LH_DOUBLE_ENTRIES * 2;

uint8_t* Zeroed(size_t size) {
    return static_cast<uint8_t*>(std::calloc(1, size));
}

}  // namespace

LHCodeTable* BuildCodeTable(tagDATAFILE_INF* ctx, int index, const LHCodeSide& source,
                            const LHCodeSide& target, uint8_t substitute,
                            const uint8_t dbSubstitute[2]) {
    if (!ctx || index < CODE_TABLE_FILE_TO_DISPLAY || index > CODE_TABLE_NATIONAL_DISPLAY_TO_FILE)
        return nullptr;
    // Zero filling leaves every area pointer null, so FreeCodeTables can take a half-built table,
    // and the triple areas stay null unless the source is EUC.
    auto* table = static_cast<LHCodeTable*>(std::calloc(1, sizeof(LHCodeTable)));
    if (!table) return nullptr;
    table->singleMap = Zeroed(kSingleMapBytes);
    table->singleFlags = Zeroed(LH_SINGLE_ENTRIES);
    table->doubleMap = Zeroed(kDoubleMapBytes);
    table->doubleFlags = Zeroed(LH_DOUBLE_ENTRIES);
    bool complete = table->singleMap && table->singleFlags && table->doubleMap &&
                    table->doubleFlags;
    if (source.kind == LH_KIND_EUC) {
        table->tripleMap = Zeroed(kDoubleMapBytes);
        table->tripleFlags = Zeroed(LH_DOUBLE_ENTRIES);
        complete = complete && table->tripleMap && table->tripleFlags;
    }
    if (!complete) {
        FreeCodeTables(table);
        return nullptr;
    }
    table->source = source;
    table->target = target;
    table->substitute = substitute;
    // Without dbSubstitute the two bytes stay zero from calloc.
    if (dbSubstitute) std::memcpy(table->dbSubstitute, dbSubstitute, sizeof table->dbSubstitute);
    // Pointers that earlier calls returned for this index are invalid from here on.
    FreeCodeTables(ctx->codeTables[index]);
    ctx->codeTables[index] = table;
    return table;
}

void FreeCodeTables(LHCodeTable* table) {
    if (!table) return;
    for (uint8_t* area : {table->singleMap, table->singleFlags, table->doubleMap,
                          table->doubleFlags, table->tripleMap, table->tripleFlags})
        std::free(area);
    std::free(table);
}

void FreeContextCodeTables(tagDATAFILE_INF* ctx) {
    if (!ctx) return;
    for (LHCodeTable*& slot : ctx->codeTables) {
        if (!slot) continue;
        FreeCodeTables(slot);
        // A cleared slot keeps a second call, or a later build, from freeing the same table twice.
        slot = nullptr;
    }
}

}  // namespace editor
