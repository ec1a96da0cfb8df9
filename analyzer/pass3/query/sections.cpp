// Data-division section and item-property queries: the records of each
// section of a program, an item's condition names and RENAMES entries,
// whether its storage is shared, and the GLOBAL and EXTERNAL state of its
// record.
#include <vector>

#include "pass3/query.h"

using namespace pass3;

namespace {


// Levels 1 and 77 start a record of their own. Subordinate levels, and the special levels 66 and
// 88, are left out.
bool IsRecord(const DataItem* item) {
    return item->level == 1 || item->level == 77;
}

// The records of the program's first section item of `level`; for the file
// and report sections, those of each of its entries.
uintptr_t SectionRecords(PROGRAMINFO* program, int32_t level) {
    if (!program || !SelectAnalyzerSession(program->handle->session)) return 0;
    ProgramEntry* p = program->handle->program;
    DataItem* section = nullptr;
    // Stops at the first section of the level. If there is none, section stays null and the loop
    // below runs over an empty vector.
    for (DataItem* c : ItemChildren(p->database->firstItem))
        if (c->level == level) {
            section = c;
            break;
        }
    std::vector<DataItem*> records;
    for (DataItem* c : ItemChildren(section)) {
        // File and report sections have one more layer, the entries, so their records lie a step
        // deeper. The file item, with a level such as 101, is also a child of its entry and is
        // dropped by the record test.
        if (level == -1 || level == -6) {
            for (DataItem* r : ItemChildren(c))
                if (IsRecord(r)) records.push_back(r);
        } else if (IsRecord(c)) {
            records.push_back(c);
        }
    }
    return ObjectChain<ITEMINFO>(program->handle, p, records);
}

// Takes direct children only, so a level-88 name below a nested item is reported for that item and
// not for the group around it.
uintptr_t ChildrenOfLevel(ITEMINFO* record, int32_t level) {
    if (!record || !SelectAnalyzerSession(record->handle->session)) return 0;
    std::vector<DataItem*> out;
    for (DataItem* c : ItemChildren(static_cast<DataItem*>(record->handle->object)))
        if (c->level == level) out.push_back(c);
    return ObjectChain<ITEMINFO>(record->handle, record->handle->program, out);
}


// Looks at direct children and gives false for a null node, so the result of a failed search can
// be passed straight in.
bool HasChild(SyntaxNode* node, uint32_t id) {
    for (SyntaxNode* c = node ? node->FirstChild() : nullptr; c; c = c->next)
        if (c->id == id) return true;
    return false;
}

// GLOBAL or EXTERNAL on the item's record, or on the FD of a file record.
int32_t CheckRecordClause(ITEMINFO* record, uint32_t clause) {
    if (!record || !SelectAnalyzerSession(record->handle->session)) return -1;
    const DataItem* item = static_cast<DataItem*>(record->handle->object);
    // Without a source node there is nothing to read a clause from, so the answer is -1 for
    // unknown, not 0.
    if (!item || !item->node) return -1;
    // The clauses belong to the record, so the search climbs first: an item of level 10 inside a 5
    // inside a 1 is judged by the level-1 item.
    const DataItem* r = item;
    while (r && r->level != 1) r = r->parent;
    // An item without a level-1 ancestor, such as one of level 77, has no record to carry the
    // clause.
    if (!r) return 0;
    if (!r->node) return -1;
    if (HasChild(FirstNodeBelow(r->node, N_data_description_body), clause)) return 1;
    // The record's own clauses were checked first. Only a parent of level 0, a file entry, has a
    // description that can pass its clause on to the record.
    if (!r->parent || r->parent->level != 0) return 0;
    SyntaxNode* description = FirstNodeBelow(r->parent->node, N_file_description);
    return HasChild(FirstNodeBelow(description, N_file_description_body), clause) ? 1 : 0;
}

// The first leaf down the first children of `node`, when it is a word leaf.
SyntaxNode* WordLeaf(SyntaxNode* node) {
    // Follows first children until a leaf is reached. It gives null for a null node, an inner node
    // without children, or a leaf that is not a word with at least one name, so callers can read
    // the first name unchecked.
    SyntaxNode* leaf = node;
    while (leaf && !leaf->IsLeaf()) leaf = leaf->FirstChild();
    return leaf && leaf->category == kItem && leaf->Names() && leaf->Names()->count ? leaf : nullptr;
}

// The ITEMINFO of an identifier of a clause: the item its name finds (or
// none), its first word, the line of its word. None without a word leaf
// or memory.
ITEMINFO* IdentifierRecord(const AnalysisHandle* from, SyntaxNode* identifier, uint32_t line,
                           bool lineOfLeaf) {
    SyntaxNode* leaf = WordLeaf(identifier);
    if (!leaf) return nullptr;
    ProgramEntry* p = from->program;
    auto* r = TryNew<ITEMINFO>();
    AnalysisHandle* h = r ? CopyHandle(from, p, p->database->FindItem(leaf->Names())) : nullptr;
    // One test covers both failures, since the handle is requested only when the record exists. An
    // item that the lookup does not find is not a failure here: the record is still made, with its
    // name and line.
    if (!h) {
        ana::AnalyzerFree(r);
        return nullptr;
    }
    *r = {h, leaf->Names()->First(), static_cast<int32_t>(lineOfLeaf ? leaf->firstLine : line), nullptr};
    return r;
}

// Frees the whole chain. For kinds 2 and 3 data is a list of items; for kind 1 it points to a
// string constant and must be left alone. The item field is an item list for every kind.
void FreeCharType(CHARTYPEDATA* data) {
    while (data) {
        CHARTYPEDATA* next = data->next;
        if (data->kind == 2 || data->kind == 3) FreeItemChain(static_cast<ITEMINFO*>(data->data));
        FreeItemChain(data->item);
        ana::AnalyzerFree(data);
        data = next;
    }
}

// A kind-3 record for the names of `list`, with the DEPENDING item of a
// following character_type_depending node; `at` moves past what it used.
CHARTYPEDATA* NameList(const AnalysisHandle* from, SyntaxNode* list, SyntaxNode** at, bool* failed) {
    auto* r = TryNew<CHARTYPEDATA>();
    if (!r) {
        *failed = true;
        return nullptr;
    }
    *r = {from->session, 3, nullptr, nullptr, nullptr};
    // Starts at the data field itself, so the first item is attached in the same way as the later
    // ones.
    ITEMINFO** link = reinterpret_cast<ITEMINFO**>(&r->data);
    for (SyntaxNode* c = list->FirstChild(); c; c = c->next) {
        ITEMINFO* i = IdentifierRecord(from, c, 0, true);
        // The list ends at the first child that gives no record; the items before it are kept.
        if (!i) break;
        *link = i;
        link = &i->next;
    }
    *at = list->next;
    // The DEPENDING node applies to the list just read, so it is stored with that list and passed
    // over. The caller then finds a following keyword directly at `at`.
    if (*at && (*at)->id == N_character_type_depending) {
        r->item = IdentifierRecord(from, *at, 0, true);
        *at = (*at)->next;
    }
    return r;
}

}  // namespace

extern "C" {

__attribute__((visibility("default"))) uintptr_t GetBasedOn(ITEMINFO* record) {
    if (!record || !SelectAnalyzerSession(record->handle->session)) return 0;
    auto* item = static_cast<DataItem*>(record->handle->object);
    SyntaxNode* clause = item ? FirstNodeBelow(item->node, N_based_on_clause) : nullptr;
    SyntaxNode* identifier = clause ? clause->FirstChild() : nullptr;
    // The word leaf is tested here so that a null record below can only mean that memory failed,
    // which is reported as 1. Without this test a clause with no usable name would look like a
    // memory failure.
    if (!identifier || identifier->id != N_identifier || !WordLeaf(identifier)) return 0;
    // The record gets the line of the clause, not that of the word, hence the false.
    ITEMINFO* r = IdentifierRecord(record->handle, identifier, clause->firstLine, false);
    return r ? reinterpret_cast<uintptr_t>(r) : 1;
}

// Returns the text of the integer as it stands in the tree, not a number or a copy, so the caller
// must not free it. The first printing position clause decides, even when its leaf is not an
// integer; then the result is 0.
__attribute__((visibility("default"))) uintptr_t GetPrintPos(ITEMINFO* record) {
    if (!record || !SelectAnalyzerSession(record->handle->session)) return 0;
    auto* item = static_cast<DataItem*>(record->handle->object);
    for (SyntaxNode* c = item && item->node ? item->node->FirstChild() : nullptr; c; c = c->next) {
        if (c->id != N_data_description_body) continue;
        for (SyntaxNode* k = c->FirstChild(); k; k = k->next) {
            if (k->id != N_printing_position_clause) continue;
            SyntaxNode* first = k->FirstChild();
            SyntaxNode* leaf = first ? first->FirstChild() : nullptr;
            return leaf && leaf->IsLeaf() && leaf->category == kInt ? reinterpret_cast<uintptr_t>(leaf->Text())
                                                                      : 0;
        }
    }
    return 0;
}

// Sorts the clause into four kinds of result: 1 for a mode keyword, 2 for a single item, 3 for
// lists of names, and -1 for any other form. The return value 0 means no clause and 1 means memory
// failed, so neither is a pointer.
__attribute__((visibility("default"))) uintptr_t GetCharacterType(ITEMINFO* record) {
    if (!record || !SelectAnalyzerSession(record->handle->session)) return 0;
    auto* item = static_cast<DataItem*>(record->handle->object);
    SyntaxNode* clause = item ? FirstNodeBelow(item->node, N_character_type_clause) : nullptr;
    if (!clause) return 0;
    SyntaxNode* c = clause->FirstChild();
    const uint32_t session = record->handle->session;
    if (c && c->IsLeaf() && c->category == kKeyword) {
        auto* r = TryNew<CHARTYPEDATA>();
        if (!r) return 1;
        // Keywords 461, 462 and 463 give the three mode names. Any other keyword still gives a
        // record of kind 1, but with null data, so readers must test data.
        const int32_t mode = c->GetKeywordId();
        *r = {session, 1, const_cast<char*>(mode == 461 ? "MODE-1" : mode == 462 ? "MODE-2" : mode == 463 ? "MODE-3" : nullptr),
              nullptr, nullptr};
        if (c->next && c->next->id == N_identifier) r->item = IdentifierRecord(record->handle, c->next, 0, true);
        return reinterpret_cast<uintptr_t>(r);
    }
    if (c && c->id == N_identifiers) {
        // One identifier alone is the simple form of kind 2. Two or more, or one followed by
        // keyword 490, make a list: A B gives one record with two items, while A, keyword 490 and
        // B give two records with one item each.
        const bool list = (c->FirstChild() && c->FirstChild()->next) ||
                          (c->next && c->next->IsLeaf() && c->next->category == kKeyword &&
                           c->next->GetKeywordId() == 490);
        if (!list) {
            auto* r = TryNew<CHARTYPEDATA>();
            if (!r) return 1;
            *r = {session, 2, IdentifierRecord(record->handle, c->FirstChild(), 0, true), nullptr, nullptr};
            return reinterpret_cast<uintptr_t>(r);
        }
        bool failed = false;
        SyntaxNode* at = nullptr;
        CHARTYPEDATA* r = NameList(record->handle, c, &at, &failed);
        // NameList has moved `at` past the first list and its DEPENDING node, so a keyword 490
        // here introduces the second list. At most one further record is chained.
        if (r && at && at->IsLeaf() && at->category == kKeyword && at->GetKeywordId() == 490 && at->next &&
            at->next->id == N_identifiers)
            r->next = NameList(record->handle, at->next, &at, &failed);
        if (failed) {
            // When the second list fails, the first is freed with it, so the caller gets either
            // the full chain or 1. If the first failed, the chain is null and nothing is done.
            FreeCharType(r);
            return 1;
        }
        return reinterpret_cast<uintptr_t>(r);
    }
    // The clause exists but has neither a keyword nor identifiers in front. Kind -1 lets the
    // caller tell this from an item without the clause.
    auto* r = TryNew<CHARTYPEDATA>();
    if (!r) return 1;
    *r = {session, -1, nullptr, nullptr, nullptr};
    return reinterpret_cast<uintptr_t>(r);
}

// Unlike DeleteLABELINFO, this frees the whole chain, so the later records of a list must not be
// deleted again on their own.
__attribute__((visibility("default"))) void DeleteCHARTYPEDATA(CHARTYPEDATA* data) {
    if (!data) return;
    // A record of another shape carries no session: the current one frees it.
    if (data->session && !SelectAnalyzerSession(data->session)) return;
    FreeCharType(data);
}


// Sections are told apart by negative levels, which cannot clash with the positive levels of data
// items. Level -1 and level -6 make SectionRecords look one layer deeper, inside the entries.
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

// Level 88 marks condition names. They are children of the item they test, so only the item's own
// ones are returned.
__attribute__((visibility("default"))) uintptr_t GetConditionName(ITEMINFO* item) {
    return ChildrenOfLevel(item, 88);
}

__attribute__((visibility("default"))) uintptr_t GetRenamesItem(ITEMINFO* item) {
    return ChildrenOfLevel(item, 66);
}

// Storage counts as shared from either side: the item redefines or renames another, or another
// redefines or renames it. An item without link data gives 0, the same answer as a null record, so
// 0 does not prove that an item was examined.
__attribute__((visibility("default"))) int32_t CheckOverlay(ITEMINFO* record) {
    if (!record || !SelectAnalyzerSession(record->handle->session)) return 0;
    const DataItem* item = static_cast<DataItem*>(record->handle->object);
    const ItemLinks* l = item ? item->links : nullptr;
    if (!l) return 0;
    return l->redefinedBy.count > 0 || l->renamedBy.count > 0 || l->redefines || l->renamesFrom ? 1 : 0;
}

// The answer is 1 or 0, or -1 when there is no record, item or source node to judge by, so it must
// not be used as a plain truth value.
__attribute__((visibility("default"))) int32_t CheckGlobalName(ITEMINFO* record) {
    return CheckRecordClause(record, N_global_clause);
}

__attribute__((visibility("default"))) int32_t CheckExternalData(ITEMINFO* record) {
    return CheckRecordClause(record, N_external_clause);
}

}  // extern "C"
