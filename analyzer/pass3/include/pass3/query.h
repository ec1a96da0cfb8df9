// What the query exports share: record allocation, handles and the program
// summary of a PROGRAMINFO.
#pragma once

#include <initializer_list>
#include <vector>

#include "analyzer/memory.h"
#include "pass3/database.h"
#include "pass3/records.h"

namespace pass3 {

// Plain allocation for records handed to the caller: none on shortage.
template <typename T>
T* TryNew() {
    ana::AreaAllocator* a = ana::CurrentAllocator();
    return a ? static_cast<T*>(a->Alloc(sizeof(T), 0)) : nullptr;
}

// A copy of `h` for another object; with a program, the program and the
// module of its outermost program replace those of `h`. None on shortage.
AnalysisHandle* CopyHandle(const AnalysisHandle* h, ProgramEntry* program, void* object);

// Name, line, PROGRAM-ID form, nesting, INITIAL/COMMON flags and USING flag.
void FillProgramSummary(ProgramEntry* p, PROGRAMINFO* r);

// A chain of PROGRAMINFO with the summaries of `programs`; 0 for none, 1
// when memory fails (nothing is kept).
uintptr_t ProgramChain(const AnalysisHandle* from, const std::vector<ProgramEntry*>& programs);
void FreeProgramChain(PROGRAMINFO* first);
void FreeItemChain(ITEMINFO* first);
// A PROGRAMINFO with the summary of `p`; none on shortage.
PROGRAMINFO* NewProgramRecord(const AnalysisHandle* from, ProgramEntry* p);
// Frees a list of OPERANDDATA with the chains its elements hold.
void FreeOperands(OPERANDDATA* first);

// True when a walk below `node` meets a node of one of the ids.
bool WalkMeets(SyntaxNode* node, std::initializer_list<uint32_t> ids);
// 0 a literal CALL of a program (or of nothing analysed), 1 of an ENTRY
// name, 2 a CALL through a data item.
int32_t CallLinkState(const AnalyzerRoot* root, const CallTarget* target);
// The record of one CALL statement of `caller` to `target`: the called
// program when analysed, else the caller with the CALL's name. None on
// shortage. A CALL that the linking left unresolved is looked up by name in
// every program, or with `topLevel` only among the top-level programs (the
// label queries: a program contained in another is not visible from it).
PROGRAMINFO* CallRecord(const AnalysisHandle* from, ProgramEntry* caller, const CallTarget* target,
                        SyntaxNode* call, bool topLevel = false);
// Lines of a label's code: after its definition's first line, before that
// of the next label that is not an ENTRY; false without a definition.
bool LabelRange(const ProgramEntry* p, const LabelEntry* label, uint32_t* start, uint32_t* end);

// The first inner node with the id below `node` in a depth-first walk (not
// the node itself), or none.
SyntaxNode* FirstNodeBelow(SyntaxNode* node, uint32_t id);
// The children of a data item, in order.
std::vector<DataItem*> ItemChildren(const DataItem* item);
// The description items of the files of the program's FILE SECTION.
std::vector<DataItem*> DefinedFiles(const ProgramEntry* p);

// A chain of object records {handle, name, line, next} for the objects,
// each named and placed by `describe`(object, &name, &line): 0 for none,
// 1 when memory fails.
template <typename Record, typename T, typename Describe>
uintptr_t RecordChain(const AnalysisHandle* from, ProgramEntry* p, const std::vector<T*>& objects,
                      Describe describe) {
    Record* first = nullptr;
    Record** link = &first;
    for (T* object : objects) {
        auto* r = TryNew<Record>();
        AnalysisHandle* h = r ? CopyHandle(from, p, object) : nullptr;
        if (!h) {
            ana::AnalyzerFree(r);
            FreeItemChain(reinterpret_cast<ITEMINFO*>(first));
            return 1;
        }
        const char* name = nullptr;
        int32_t line = 0;
        describe(object, &name, &line);
        *r = {h, name, line, nullptr};
        *link = r;
        link = &r->next;
    }
    return reinterpret_cast<uintptr_t>(first);
}

// The same for data items (ITEMINFO, FILEINFO): their names and the lines
// of their description nodes.
template <typename Record>
uintptr_t ObjectChain(const AnalysisHandle* from, ProgramEntry* p, const std::vector<DataItem*>& items) {
    return RecordChain<Record>(from, p, items, [](DataItem* item, const char** name, int32_t* line) {
        *name = item->name;
        *line = static_cast<int32_t>(item->node ? item->node->firstLine : 0);
    });
}

}  // namespace pass3
