/*
 * Frees a pass status record together with the currency list hanging from it.
 */
#include "analyzer/passblock.h"

#include "analyzer/host.h"

namespace ana {

void FreeCurrencyList(ProgramCurrencyEntry* list) {
    while (list) {
        // Read next first, since the entry holding it is freed below.
        ProgramCurrencyEntry* next = list->next;
        GlobalBlockFree(list->name);
        GlobalBlockFree(list);
        list = next;
    }
}

void FreePassStatusRecord(PassStatusRecord* record) {
    if (!record) return;
    FreeCurrencyList(record->currencyList);
    GlobalBlockFree(record);
}

}  // namespace ana
