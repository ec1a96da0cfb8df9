// Item-use queries: where the statements of a program, or of one of its
// sections or paragraphs, read and set its data items.
#include <climits>
#include <vector>

#include "pass3/query.h"

using namespace pass3;

namespace {

// Items of levels 1 to 99 with their uses in the order the analysis made them.
std::vector<DataItem*> UsableItems(ProgramEntry* p) {
    std::vector<DataItem*> out;
    for (ObjectCell* c = p->database->items.first; c; c = c->next) {
        auto* item = static_cast<DataItem*>(c->element);
        // An item whose level is 0 or above 99 is dropped here, so none of the queries below can
        // report it.
        if (item->level >= 1 && item->level <= 99) out.push_back(item);
    }
    return out;
}

std::vector<SyntaxNode*> UseNodes(const DataItem* item, int32_t kind) {
    std::vector<SyntaxNode*> out;
    for (ObjectCell* c = item->uses.first; c; c = c->next) {
        auto* use = static_cast<UseRecord*>(c->element);
        // Kind 0 asks for the kinds 1, 2 and 3 together; a use of another kind is left out even
        // then. A statement is added once per matching use, so it can appear more than once.
        if (kind == 0 ? use->kind >= 1 && use->kind <= 3 : use->kind == kind) out.push_back(use->statement);
    }
    return out;
}

struct Range {
    uint32_t start = 0;
    uint32_t end = INT_MAX;
    bool ranged = false;
    bool Holds(const SyntaxNode* n) const { return !ranged || (start < n->firstLine && n->firstLine < end); }
};

// Appends one record per node; false when memory fails.
bool Append(const AnalysisHandle* from, ProgramEntry* p, DataItem* item,
            const std::vector<SyntaxNode*>& nodes, ITEMINFO*** link) {
    // The link is the caller's and moves on with each record, so calls for successive items extend
    // one chain instead of starting a new one.
    for (SyntaxNode* n : nodes) {
        auto* r = TryNew<ITEMINFO>();
        AnalysisHandle* h = r ? CopyHandle(from, p, item) : nullptr;
        // Failure of either allocation ends up here. Only the unlinked record is freed; those
        // already on the chain stay for Finish to release.
        if (!h) {
            ana::AnalyzerFree(r);
            return false;
        }
        *r = {h, item->name, static_cast<int32_t>(n->firstLine), nullptr};
        **link = r;
        *link = &r->next;
    }
    return true;
}

// The result is an address or a code: 0 for an empty chain, 1 for failed memory, otherwise the
// first record. A failure releases the partial chain, so callers get a full list or none.
uintptr_t Finish(ITEMINFO* first, bool ok) {
    if (ok) return reinterpret_cast<uintptr_t>(first);
    FreeItemChain(first);
    return 1;
}

std::vector<SyntaxNode*> InRange(const std::vector<SyntaxNode*>& nodes, const Range& range) {
    std::vector<SyntaxNode*> out;
    for (SyntaxNode* n : nodes)
        if (range.Holds(n)) out.push_back(n);
    return out;
}

// Records are grouped by item, and within an item follow the order of its uses, so lines may go
// back down where the next item starts.
uintptr_t Compares(const AnalysisHandle* from, ProgramEntry* p, const Range& range) {
    ITEMINFO* first = nullptr;
    ITEMINFO** link = &first;
    for (DataItem* item : UsableItems(p))
        if (!Append(from, p, item, InRange(UseNodes(item, 1), range), &link)) return Finish(first, false);
    return Finish(first, true);
}

// Definitions (kind 2) and uses that also define (kind 3), merged by line:
// on equal lines the kind-3 use comes first.
uintptr_t Sets(const AnalysisHandle* from, ProgramEntry* p, const Range& range) {
    ITEMINFO* first = nullptr;
    ITEMINFO** link = &first;
    for (DataItem* item : UsableItems(p)) {
        const std::vector<SyntaxNode*> w = UseNodes(item, 2), b = UseNodes(item, 3);
        std::vector<SyntaxNode*> merged;
        size_t i = 0, j = 0;
        while (i < w.size() && j < b.size())
            merged.push_back(b[j]->firstLine > w[i]->firstLine ? w[i++] : b[j++]);
        // At least one list is used up by now, so no more than one of these two inserts adds
        // anything.
        merged.insert(merged.end(), w.begin() + static_cast<long>(i), w.end());
        merged.insert(merged.end(), b.begin() + static_cast<long>(j), b.end());
        if (!Append(from, p, item, InRange(merged, range), &link)) return Finish(first, false);
    }
    return Finish(first, true);
}

// On false the range may not be filled in, so the callers return 0 without using it.
bool LabelScope(const LABELINFO* label, Range* range) {
    range->ranged = true;
    return LabelRange(label->handle->program, static_cast<LabelEntry*>(label->handle->object), &range->start,
                      &range->end);
}

}  // namespace

extern "C" {

// Gives one record per item, for the first of its uses in analysis order; an item without uses
// gives none.
__attribute__((visibility("default"))) uintptr_t GetUsedItemInProg(PROGRAMINFO* program) {
    // The session is selected before the program's items are read. The 0 returned here is also the
    // result for an empty list.
    if (!program || !SelectAnalyzerSession(program->handle->session)) return 0;
    ProgramEntry* p = program->handle->program;
    ITEMINFO* first = nullptr;
    ITEMINFO** link = &first;
    for (DataItem* item : UsableItems(p)) {
        std::vector<SyntaxNode*> uses = UseNodes(item, 0);
        if (!uses.empty() && !Append(program->handle, p, item, {uses.front()}, &link))
            return Finish(first, false);
    }
    return Finish(first, true);
}

__attribute__((visibility("default"))) uintptr_t GetCompareItemInProg(PROGRAMINFO* program) {
    if (!program || !SelectAnalyzerSession(program->handle->session)) return 0;
    return Compares(program->handle, program->handle->program, Range{});
}

__attribute__((visibility("default"))) uintptr_t GetSetItemInProg(PROGRAMINFO* program) {
    if (!program || !SelectAnalyzerSession(program->handle->session)) return 0;
    return Sets(program->handle, program->handle->program, Range{});
}

__attribute__((visibility("default"))) uintptr_t GetCompareItemInLabel(LABELINFO* label) {
    if (!label || !SelectAnalyzerSession(label->handle->session)) return 0;
    Range range;
    if (!LabelScope(label, &range)) return 0;
    return Compares(label->handle, label->handle->program, range);
}

__attribute__((visibility("default"))) uintptr_t GetSetItemInLabel(LABELINFO* label) {
    if (!label || !SelectAnalyzerSession(label->handle->session)) return 0;
    Range range;
    if (!LabelScope(label, &range)) return 0;
    return Sets(label->handle, label->handle->program, range);
}

}  // extern "C"
