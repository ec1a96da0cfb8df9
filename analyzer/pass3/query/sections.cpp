// Data-division section and item-property queries: the records of each
// section of a program, an item's condition names and RENAMES entries,
// whether its storage is shared, and the GLOBAL and EXTERNAL state of its
// record.
#include <vector>

#include "pass3/query.h"

using namespace pass3;

namespace {


bool IsRecord(const DataItem* item) {
    return item->level == 1 || item->level == 77;
}

// The records of the program's first section item of `level`; for the file
// and report sections, those of each of its entries.
uintptr_t SectionRecords(PROGRAMINFO* program, int32_t level) {
    if (!program || !SelectAnalyzerSession(program->handle->session)) return 0;
    ProgramEntry* p = program->handle->program;
    DataItem* section = nullptr;
    for (DataItem* c : ItemChildren(p->database->firstItem))
        if (c->level == level) {
            section = c;
            break;
        }
    std::vector<DataItem*> records;
    for (DataItem* c : ItemChildren(section)) {
        if (level == -1 || level == -6) {
            for (DataItem* r : ItemChildren(c))
                if (IsRecord(r)) records.push_back(r);
        } else if (IsRecord(c)) {
            records.push_back(c);
        }
    }
    return ObjectChain<ITEMINFO>(program->handle, p, records);
}

uintptr_t ChildrenOfLevel(ITEMINFO* record, int32_t level) {
    if (!record || !SelectAnalyzerSession(record->handle->session)) return 0;
    std::vector<DataItem*> out;
    for (DataItem* c : ItemChildren(static_cast<DataItem*>(record->handle->object)))
        if (c->level == level) out.push_back(c);
    return ObjectChain<ITEMINFO>(record->handle, record->handle->program, out);
}


bool HasChild(SyntaxNode* node, uint32_t id) {
    for (SyntaxNode* c = node ? node->FirstChild() : nullptr; c; c = c->next)
        if (c->id == id) return true;
    return false;
}

// GLOBAL or EXTERNAL on the item's record, or on the FD of a file record.
int32_t CheckRecordClause(ITEMINFO* record, uint32_t clause) {
    if (!record || !SelectAnalyzerSession(record->handle->session)) return -1;
    const DataItem* item = static_cast<DataItem*>(record->handle->object);
    if (!item || !item->node) return -1;
    const DataItem* r = item;
    while (r && r->level != 1) r = r->parent;
    if (!r) return 0;
    if (!r->node) return -1;
    if (HasChild(FirstNodeBelow(r->node, N_data_description_body), clause)) return 1;
    if (!r->parent || r->parent->level != 0) return 0;
    SyntaxNode* description = FirstNodeBelow(r->parent->node, N_file_description);
    return HasChild(FirstNodeBelow(description, N_file_description_body), clause) ? 1 : 0;
}

}  // namespace

extern "C" {

__attribute__((visibility("default"))) uintptr_t GetDefineItemInFile(PROGRAMINFO* program) {
    return SectionRecords(program, -1);
}
__attribute__((visibility("default"))) uintptr_t GetDefineItemInWorking(PROGRAMINFO* program) {
    return SectionRecords(program, -2);
}
__attribute__((visibility("default"))) uintptr_t GetDefineItemInConstant(PROGRAMINFO* program) {
    return SectionRecords(program, -3);
}
__attribute__((visibility("default"))) uintptr_t GetDefineItemInLinkage(PROGRAMINFO* program) {
    return SectionRecords(program, -4);
}
__attribute__((visibility("default"))) uintptr_t GetDefineItemInReport(PROGRAMINFO* program) {
    return SectionRecords(program, -6);
}
__attribute__((visibility("default"))) uintptr_t GetDefineItemInBased(PROGRAMINFO* program) {
    return SectionRecords(program, -7);
}
__attribute__((visibility("default"))) uintptr_t GetDefineItemInScreen(PROGRAMINFO* program) {
    return SectionRecords(program, -8);
}

__attribute__((visibility("default"))) uintptr_t GetConditionName(ITEMINFO* item) {
    return ChildrenOfLevel(item, 88);
}

__attribute__((visibility("default"))) uintptr_t GetRenamesItem(ITEMINFO* item) {
    return ChildrenOfLevel(item, 66);
}

__attribute__((visibility("default"))) int32_t CheckOverlay(ITEMINFO* record) {
    if (!record || !SelectAnalyzerSession(record->handle->session)) return 0;
    const DataItem* item = static_cast<DataItem*>(record->handle->object);
    const ItemLinks* l = item ? item->links : nullptr;
    if (!l) return 0;
    return l->redefinedBy.count > 0 || l->renamedBy.count > 0 || l->redefines || l->renamesFrom ? 1 : 0;
}

__attribute__((visibility("default"))) int32_t CheckGlobalName(ITEMINFO* record) {
    return CheckRecordClause(record, N_global_clause);
}

__attribute__((visibility("default"))) int32_t CheckExternalData(ITEMINFO* record) {
    return CheckRecordClause(record, N_external_clause);
}

}  // extern "C"
