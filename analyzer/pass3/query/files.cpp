// File queries: the files a program describes in its FILE SECTION, their
// records, the file of a record, the level indicator, the programs that
// describe a file of a name, and the GLOBAL and EXTERNAL clauses of an FD.
#include <cstring>
#include <vector>

#include "pass3/query.h"

using namespace pass3;

namespace {

// The handle's object pointer is untyped, so the cast holds only for handles made for a DataItem.
// It may be null, and the callers test for that.
DataItem* ItemOfRecord(const AnalysisHandle* h) {
    return static_cast<DataItem*>(h->object);
}


}  // namespace

// Searches depth first: a child is tested before its own subtree, and that subtree before the next
// sibling, so the first match in source order wins. The start node itself is not tested and leaves
// are skipped. Null in gives null out, so calls can be nested without checks.
SyntaxNode* pass3::FirstNodeBelow(SyntaxNode* node, uint32_t id) {
    for (SyntaxNode* c = node ? node->FirstChild() : nullptr; c; c = c->next) {
        if (c->IsLeaf()) continue;
        if (c->id == id) return c;
        if (SyntaxNode* f = FirstNodeBelow(c, id)) return f;
    }
    return nullptr;
}

// Copies the linked cells into a vector in list order. A null item gives an empty vector, which
// SectionRecords relies on when a program lacks the section.
std::vector<DataItem*> pass3::ItemChildren(const DataItem* item) {
    std::vector<DataItem*> out;
    for (ObjectCell* c = item ? item->children.first : nullptr; c; c = c->next)
        out.push_back(static_cast<DataItem*>(c->element));
    return out;
}

// Goes down three steps: the root's children, the entries of a file section, and the first child
// of each entry, which stands for the file itself. An entry without children adds nothing.
std::vector<DataItem*> pass3::DefinedFiles(const ProgramEntry* p) {
    std::vector<DataItem*> files;
    for (DataItem* section : ItemChildren(p->database->firstItem)) {
        if (section->level != -1) continue;
        for (DataItem* entry : ItemChildren(section))
            if (entry->children.first) files.push_back(static_cast<DataItem*>(entry->children.first->element));
    }
    return files;
}

namespace {


// Answers 1 when the clause is there, 0 when it is not, and -1 when the item has no file
// description to look in. Only direct children of the description body count as clauses.
int32_t CheckFileClause(const FILEINFO* file, uint32_t clause) {
    const DataItem* item = ItemOfRecord(file->handle);
    if (!item || !item->parent || item->parent->level != 0) return -1;
    SyntaxNode* description = FirstNodeBelow(item->parent->node, N_file_description);
    if (!description) return -1;
    SyntaxNode* body = FirstNodeBelow(description, N_file_description_body);
    // A description without a body has no clauses, which is a definite no, unlike the missing
    // description above.
    if (!body) return 0;
    for (SyntaxNode* c = body->FirstChild(); c; c = c->next)
        if (c->id == clause) return 1;
    return 0;
}

}  // namespace

extern "C" {

__attribute__((visibility("default"))) uintptr_t GetDefineFile(PROGRAMINFO* program) {
    if (!program || !SelectAnalyzerSession(program->handle->session)) return 0;
    ProgramEntry* p = program->handle->program;
    return ObjectChain<FILEINFO>(program->handle, p, DefinedFiles(p));
}

__attribute__((visibility("default"))) uintptr_t GetItemInFile(FILEINFO* file) {
    if (!file || !SelectAnalyzerSession(file->handle->session)) return 0;
    const DataItem* item = ItemOfRecord(file->handle);
    if (!item || !item->parent) return 0;
    std::vector<DataItem*> records;
    // The records are siblings of the file item under the same entry, so the level test also keeps
    // the file item itself out.
    for (DataItem* c : ItemChildren(item->parent))
        if (c->level == 1 || c->level == 77) records.push_back(c);
    return ObjectChain<ITEMINFO>(file->handle, file->handle->program, records);
}

__attribute__((visibility("default"))) uintptr_t GetFileOfDefineItem(ITEMINFO* record) {
    if (!record || !SelectAnalyzerSession(record->handle->session)) return 0;
    // Climbs from a nested item to its record, for example from level 5 through its parents to
    // level 1.
    DataItem* item = ItemOfRecord(record->handle);
    while (item && item->level != 1) item = item->parent;
    // A parent of level 0 marks a file entry. A record that hangs directly below a section of
    // negative level fails here and gives 0.
    if (!item || !item->parent || item->parent->level != 0 || !item->parent->children.first) return 0;
    auto* file = static_cast<DataItem*>(item->parent->children.first->element);
    return ObjectChain<FILEINFO>(record->handle, record->handle->program, {file});
}

__attribute__((visibility("default"))) const char* GetLevelIndicator(FILEINFO* file) {
    if (!file || !SelectAnalyzerSession(file->handle->session)) return nullptr;
    const DataItem* item = ItemOfRecord(file->handle);
    switch (item ? item->level : 0) {
        case 101: return "FD";
        case 102: return "SD";
        case 103: return "RD";
        default: return nullptr;
    }
}

__attribute__((visibility("default"))) uintptr_t GetDefineProgOfFile(FILEINFO* file) {
    if (!file || !SelectAnalyzerSession(file->handle->session) || !file->name) return 0;
    std::vector<ProgramEntry*> programs;
    // Runs parallel to programs: found[i] is the item that programs[i] has under the name.
    std::vector<DataItem*> found;
    for (auto& [module, q] : AllPrograms(file->handle->root))
        if (DataItem* item = q->database->FindItemByName(file->name)) {
            programs.push_back(q);
            found.push_back(item);
        }
    const uintptr_t chain = ProgramChain(file->handle, programs);
    size_t i = 0;
    // Chain values 0 and 1 are not pointers and must not be followed. The index relies on the
    // chain keeping the order of programs.
    for (auto* r = chain > 1 ? reinterpret_cast<PROGRAMINFO*>(chain) : nullptr; r; r = r->next, ++i) {
        r->line = static_cast<int32_t>(found[i]->node ? found[i]->node->firstLine : 0);
        r->attributes = 0;  // counted over the item's node, which has no such children
    }
    return chain;
}

__attribute__((visibility("default"))) int32_t CheckGlobalFileName(FILEINFO* file) {
    if (!file || !SelectAnalyzerSession(file->handle->session)) return -1;
    return CheckFileClause(file, N_global_clause);
}

__attribute__((visibility("default"))) int32_t CheckExternalFileName(FILEINFO* file) {
    if (!file || !SelectAnalyzerSession(file->handle->session)) return -1;
    return CheckFileClause(file, N_external_clause);
}

// Frees one record, not its successors, so a caller walking a chain must read next first. The
// handle goes before the record because the record holds the only pointer used to reach it.
__attribute__((visibility("default"))) void DeleteFILEINFO(FILEINFO* file) {
    if (!file || !SelectAnalyzerSession(file->handle->session)) return;
    ana::AnalyzerFree(file->handle);
    ana::AnalyzerFree(file);
}

}  // extern "C"
