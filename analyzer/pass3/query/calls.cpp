// Program relation and CALL/ENTRY queries: the programs that CALL
// statements name and the statements that call a program, ENTRY points and
// the USING operands of programs, ENTRY points and CALL statements.
#include <climits>
#include <cstring>
#include <functional>
#include <vector>

#include "pass3/query.h"

using namespace pass3;

namespace pass3 {

// Tests the children before descending, so `node` itself is never compared and a null node gives
// false. Leaves are passed over, because their id is 0 and they have no children.
bool WalkMeets(SyntaxNode* node, std::initializer_list<uint32_t> ids) {
    for (SyntaxNode* c = node ? node->FirstChild() : nullptr; c; c = c->next) {
        if (c->IsLeaf()) continue;
        for (uint32_t id : ids)
            if (c->id == id) return true;
        if (WalkMeets(c, ids)) return true;
    }
    return false;
}

// A data-item CALL is settled first. For the others the link state counts only once a program is
// linked, so 0 stands both for a linked program and for an unresolved name; a caller that must
// tell these apart has to look at `target->linked`.
int32_t CallLinkState(const AnalyzerRoot*, const CallTarget* target) {
    if (target->kind == 2) return 2;
    return target->linked ? target->linkState : 0;
}

PROGRAMINFO* CallRecord(const AnalysisHandle* from, ProgramEntry* caller, const CallTarget* target,
                        SyntaxNode* call, bool topLevel) {
    auto* r = TryNew<PROGRAMINFO>();
    // The handle starts out on the calling program and stays there unless a called program is
    // found below.
    AnalysisHandle* h = r ? CopyHandle(from, caller, nullptr) : nullptr;
    if (!h) {
        ana::AnalyzerFree(r);
        return nullptr;
    }
    r->handle = h;
    const int32_t state = CallLinkState(from->root, target);
    // The called name is known only at run time, so the record carries the data item's own name,
    // and -1 where a program's nesting and attributes would stand.
    if (state == 2) {
        r->name = target->identifier->First();
        r->nameForm = 3;
        r->nesting = -1;
        r->attributes = -1;
    } else {
        // The target token as written: three levels of first children.
        SyntaxNode* token = call;
        // FirstChild gives none for a leaf, so a tree that ends before the third level leaves
        // `token` null and no written text is tried.
        for (int i = 0; i < 3 && token; ++i) token = token->FirstChild();
        const char* written = token && token->IsLeaf() && token->category == kChar ? token->Text() : nullptr;
        auto find = [&](const char* name) {
            if (state != 0) return from->root->FindAnyProgramWithLabel(name);
            return topLevel ? from->root->FindProgram(name) : from->root->FindAnyProgram(name);
        };
        // The order matters: the program chosen by the linking wins, then the target's name is
        // looked up, and the text as written in the CALL is tried last.
        ProgramEntry* found = target->linked;
        if (!found) found = find(target->name);
        if (!found && written) found = find(written);
        if (found) {
            // From here the handle leads to the called program, so later queries on this record
            // work on that program and not on the caller.
            h->program = found;
            FillProgramSummary(found, r);
            // The summary has just put in the program's own name; a CALL of an ENTRY needs the
            // ENTRY name back. Nesting 3 marks the record as an ENTRY, which GetParentProg and
            // GetUsingOfEntry test.
            if (state == 1) {
                r->name = target->name;
                r->nesting = 3;
            }
        } else {
            r->name = target->name;
            r->nameForm = 1;
            r->nesting = state == 0 ? 1 : 3;
            r->attributes = -1;
        }
    }
    // Has to follow the summary, which fills line and USING flag from the called program; both
    // must describe this CALL statement.
    r->line = static_cast<int32_t>(call->firstLine);
    // The flag is inverted: 0 when the CALL has a USING phrase, 1 when it has none.
    r->usingFlag = WalkMeets(call, {N_Call_sentence_using, N_Call_sentence_using_reference,
                                    N_Call_sentence_using_value})
                       ? 0
                       : 1;
    r->reserved = -1;
    return r;
}

// Relies on the label list being in source order. `start` and `end` may already be written when
// the result is false, so they count only when it is true.
bool LabelRange(const ProgramEntry* p, const LabelEntry* label, uint32_t* start, uint32_t* end) {
    SyntaxNode* d = label ? label->DefinitionNode() : nullptr;
    if (!d) return false;
    *start = d->firstLine;
    *end = INT_MAX;
    // Rises at the label itself, and the `continue` then moves on, so the label can't end its own
    // range. For the last label `end` stays INT_MAX.
    bool after = false;
    for (ObjectCell* c = p->database->labels.first; c; c = c->next) {
        auto* l = static_cast<LabelEntry*>(c->element);
        if (!after) {
            after = std::strcmp(l->name, label->name) == 0;
            continue;
        }
        SyntaxNode* next = l->DefinitionNode();
        if (!next) return false;
        // An ENTRY stands inside the code of the label around it, so it does not close the range.
        if (next->id == N_entry_sentence) continue;
        *end = next->firstLine;
        break;
    }
    return true;
}

}  // namespace pass3

namespace {

// Inserts `r` by line, after the records of equal line.
void InsertByLine(PROGRAMINFO** first, PROGRAMINFO* r) {
    PROGRAMINFO** at = first;
    while (*at && (*at)->line <= r->line) at = &(*at)->next;
    r->next = *at;
    *at = r;
}

// The CALL records of the program's targets whose statement line lies in
// (start, end); sorted by line.
uintptr_t CallsOf(const AnalysisHandle* from, ProgramEntry* p, uint32_t start, uint32_t end,
                  bool ranged) {
    PROGRAMINFO* first = nullptr;
    for (ObjectCell* t = p->database->callTargets.first; t; t = t->next) {
        auto* target = static_cast<CallTarget*>(t->element);
        for (ObjectCell* s = target->statements.first; s; s = s->next) {
            auto* call = static_cast<SyntaxNode*>(s->element);
            if (ranged && !(start < call->firstLine && call->firstLine < end)) continue;
            PROGRAMINFO* r = CallRecord(from, p, target, call);
            if (!r) {
                // The result 1 means memory ran out and is no pointer; callers must test for it
                // before they follow the chain.
                FreeProgramChain(first);
                return 1;
            }
            InsertByLine(&first, r);
        }
    }
    return reinterpret_cast<uintptr_t>(first);
}


// Pre-order over the inner nodes below `node`; the visitor returns false to
// keep out of a node's children.
void Visit(SyntaxNode* node, const std::function<bool(SyntaxNode*)>& visit) {
    // A false from the visitor prunes only that node's subtree; its siblings are still visited. A
    // visitor that wants to end the whole walk therefore has to keep a flag and return false from
    // then on.
    for (SyntaxNode* c = node ? node->FirstChild() : nullptr; c; c = c->next)
        if (!c->IsLeaf() && visit(c)) Visit(c, visit);
}


}  // namespace

extern "C" {

// The session is selected before any record is made, because TryNew takes its memory from the
// current allocator.
__attribute__((visibility("default"))) uintptr_t GetChildProg(PROGRAMINFO* program) {
    if (!program || !SelectAnalyzerSession(program->handle->session)) return 0;
    return CallsOf(program->handle, program->handle->program, 0, 0, false);
}

__attribute__((visibility("default"))) uintptr_t GetChildProgInLabel(LABELINFO* label) {
    if (!label || !SelectAnalyzerSession(label->handle->session)) return 0;
    ProgramEntry* p = label->handle->program;
    uint32_t start = 0, end = 0;
    // A handle without a label object, or a label without a definition, ends here with 0, the same
    // result as a label without CALLs.
    if (!LabelRange(p, static_cast<LabelEntry*>(label->handle->object), &start, &end)) return 0;
    return CallsOf(label->handle, p, start, end, true);
}

// Searches by name through the CALL targets of all programs. Each matching statement gives its own
// record, so a program that calls twice appears twice; the records follow program and statement
// order and are not sorted by line.
__attribute__((visibility("default"))) uintptr_t GetParentProg(PROGRAMINFO* program) {
    if (!program || !SelectAnalyzerSession(program->handle->session) || !program->name) return 0;
    std::string key = program->name;
    // Name form 2 holds the name with its delimiters, while targets are compared without them:
    // 'SUBA' with quotes has 6 characters and substr(1, 4) leaves SUBA. ENTRY records (nesting 3)
    // also have form 2, but their name is a bare label name. The size test keeps the unsigned
    // subtraction from wrapping.
    if (program->nameForm == 2 && program->nesting != 3 && key.size() >= 2)
        key = key.substr(1, key.size() - 2);
    AnalyzerRoot* root = program->handle->root;
    PROGRAMINFO* first = nullptr;
    PROGRAMINFO** link = &first;
    for (auto& [module, p] : AllPrograms(root)) {
        for (ObjectCell* t = p->database->callTargets.first; t; t = t->next) {
            auto* target = static_cast<CallTarget*>(t->element);
            // Kind 2 is ruled out before the comparison, since a CALL through a data item names no
            // fixed program.
            if (target->kind == 2 || std::strcmp(target->name, key.c_str()) != 0) continue;
            // For an ENTRY an equal name is not enough: the target must be linked to an ENTRY, or
            // this program adds nothing.
            if (program->nesting == 3 && CallLinkState(root, target) != 1) break;
            for (ObjectCell* s = target->statements.first; s; s = s->next) {
                auto* call = static_cast<SyntaxNode*>(s->element);
                PROGRAMINFO* r = NewProgramRecord(program->handle, p);
                if (!r) {
                    FreeProgramChain(first);
                    return 1;
                }
                // The record describes the calling program, but its line and USING flag are
                // replaced by those of the CALL statement.
                r->line = static_cast<int32_t>(call->firstLine);
                r->usingFlag = WalkMeets(call, {N_Call_sentence_using, N_Call_sentence_using_reference,
                                                N_Call_sentence_using_value})
                                   ? 0
                                   : 1;
                *link = r;
                link = &r->next;
            }
            break;
        }
    }
    return reinterpret_cast<uintptr_t>(first);
}

// Goes from an ENTRY name to the program that holds it. The search is by name over the root's
// programs, so the program in the handle plays no part.
__attribute__((visibility("default"))) uintptr_t GetMainEntry(PROGRAMINFO* record) {
    if (!record || !SelectAnalyzerSession(record->handle->session) || !record->name) return 0;
    ProgramEntry* p = record->handle->root->FindAnyProgramWithLabel(record->name);
    return p ? ProgramChain(record->handle, {p}) : 0;
}

__attribute__((visibility("default"))) uintptr_t GetSubEntry(PROGRAMINFO* program) {
    if (!program || !SelectAnalyzerSession(program->handle->session)) return 0;
    ProgramEntry* p = program->handle->program;
    PROGRAMINFO* first = nullptr;
    PROGRAMINFO** link = &first;
    for (ObjectCell* c = p->database->labels.first; c; c = c->next) {
        auto* label = static_cast<LabelEntry*>(c->element);
        SyntaxNode* entry = nullptr;
        for (ObjectCell* r = label->references.first; r && !entry; r = r->next) {
            auto* ref = static_cast<LabelReference*>(r->element);
            // A label counts as an ENTRY only through a reference of kind 2 that sits on an entry
            // sentence; the first such reference gives the line, and other labels are skipped.
            if (ref->kind == 2 && ref->node->id == N_entry_sentence) entry = ref->node;
        }
        if (!entry) continue;
        auto* r = TryNew<PROGRAMINFO>();
        // The label becomes the handle's object. The record made from it has name form 2 and
        // nesting 3, the values by which the other queries recognise an ENTRY.
        AnalysisHandle* h = r ? CopyHandle(program->handle, p, label) : nullptr;
        if (!h) {
            ana::AnalyzerFree(r);
            FreeProgramChain(first);
            return 1;
        }
        *r = {h, label->name, static_cast<int32_t>(entry->firstLine), 2, 3, 0, 1, -1, nullptr};
        // The flag starts at 1 and falls to 0 when a direct child of the entry sentence holds
        // operands.
        for (SyntaxNode* k = entry->FirstChild(); k; k = k->next)
            if (k->id == N_Identifiers_data_use) r->usingFlag = 0;
        *link = r;
        link = &r->next;
    }
    return reinterpret_cast<uintptr_t>(first);
}

__attribute__((visibility("default"))) uintptr_t GetUsingOfEntry(PROGRAMINFO* program) {
    if (!program || !SelectAnalyzerSession(program->handle->session)) return 0;
    ProgramEntry* p = program->handle->program;
    SyntaxNode* start = nullptr;
    // Nesting decides where the operands are read: 3 from the ENTRY sentence of that name, 1 or 2
    // from the USING part of the PROCEDURE DIVISION. Other values, such as the -1 of a CALL
    // through a data item, leave no start and give 0.
    if (program->nesting == 3) {
        LabelEntry* label = program->name ? p->database->FindLabelByName(program->name) : nullptr;
        for (ObjectCell* r = label ? label->references.first : nullptr; r && !start; r = r->next) {
            auto* ref = static_cast<LabelReference*>(r->element);
            if (ref->kind == 2 && ref->node->id == N_entry_sentence) start = ref->node;
        }
    } else if (program->nesting == 1 || program->nesting == 2) {
        start = FirstNodeBelow(ProcedureDivisionOf(p->header), N_procedure_division_using_part);
    }
    if (!start) return 0;
    ITEMINFO* first = nullptr;
    ITEMINFO** link = &first;
    bool failed = false;
    Visit(start, [&](SyntaxNode* n) {
        // After a failure every further call returns false, so the walk runs out without another
        // allocation.
        if (failed || n->id != N_identifier) return !failed;
        const char* name = nullptr;
        DataItem* item = nullptr;
        SyntaxNode* header = n->FirstChild();
        SyntaxNode* leaf = header ? header->FirstChild() : nullptr;
        // A name leaf is looked up with its qualifiers, a character leaf by its text alone. An
        // operand that is not found still gets a record, with no object, so the chain keeps its
        // place in the operand order.
        if (leaf && leaf->IsLeaf() && leaf->category == kItem) {
            name = leaf->Names()->First();
            item = p->database->FindItem(leaf->Names());
        } else if (leaf && leaf->IsLeaf() && leaf->category == kChar) {
            name = leaf->Text();
            item = p->database->FindItemByName(name);
        }
        auto* r = TryNew<ITEMINFO>();
        AnalysisHandle* h = r ? CopyHandle(program->handle, p, item) : nullptr;
        if (!h) {
            ana::AnalyzerFree(r);
            failed = true;
            return false;
        }
        *r = {h, name, static_cast<int32_t>(n->firstLine), nullptr};
        *link = r;
        link = &r->next;
        // Keeps identifiers nested inside an operand from becoming operands of their own.
        return false;
    });
    if (failed) {
        FreeItemChain(first);
        return 1;
    }
    return reinterpret_cast<uintptr_t>(first);
}

// `program` must be the caller, since its PROCEDURE DIVISION is searched. Of `call` only the line
// is used: its handle may already lead to the called program.
__attribute__((visibility("default"))) uintptr_t GetUsingOfCall(PROGRAMINFO* program, PROGRAMINFO* call) {
    if (!program || !call || !SelectAnalyzerSession(program->handle->session)) return 0;
    ProgramEntry* p = program->handle->program;
    const uint32_t line = static_cast<uint32_t>(call->line);
    OPERANDDATA* first = nullptr;
    OPERANDDATA** link = &first;
    bool failed = false;
    // Reports a shortage only through its result; the callers set `failed`.
    auto add = [&](int32_t kind, void* data) {
        auto* o = TryNew<OPERANDDATA>();
        if (!o) return false;
        *o = {program->handle->session, kind, data, nullptr};
        *link = o;
        link = &o->next;
        return true;
    };
    auto operand = [&](SyntaxNode* n) {
        if (failed) return false;
        if (n->id == N_constant) {
            SyntaxNode* leaf = n->FirstChild();
            // The element points at the text in the syntax tree without copying it, so the text
            // stays the session's. Constants of other categories add no element.
            if (leaf && leaf->IsLeaf() && leaf->category == kChar && !add(7, const_cast<char*>(leaf->Text()))) failed = true;
            return false;
        }
        if (n->id != N_identifier) return true;
        SyntaxNode* leaf = n;
        while (leaf && !leaf->IsLeaf()) leaf = leaf->FirstChild();
        if (!leaf || leaf->category != kItem) return false;
        DataItem* item = p->database->FindItem(leaf->Names());
        if (!item) {
            // A name without a data item is still reported, as a text with its first part only.
            if (!add(7, const_cast<char*>(leaf->Names()->First()))) failed = true;
            return false;
        }
        auto* r = TryNew<ITEMINFO>();
        AnalysisHandle* h = r ? CopyHandle(program->handle, p, item) : nullptr;
        // Levels below 100 give kind 2, so 05 and 88 both do; 100 and above give kind 3. `add`
        // stores the pointer before the record is filled, which happens just below. If it fails,
        // nothing links to `r` and `h`, so they are freed here and not by FreeOperands.
        if (!h || !add(item->level < 100 ? 2 : 3, r)) {
            ana::AnalyzerFree(h);
            ana::AnalyzerFree(r);
            failed = true;
            return false;
        }
        *r = {h, leaf->Names()->First(), static_cast<int32_t>(leaf->firstLine), nullptr};
        return false;
    };
    Visit(ProcedureDivisionOf(p->header), [&](SyntaxNode* statement) {
        // Other nodes are descended into, so a CALL nested in another statement is found too. The
        // match is on the statement's first line, the value CallRecord puts in `line`.
        if (statement->id != N_call_sentence || statement->firstLine != line) return true;
        Visit(statement, [&](SyntaxNode* n) {
            // These parts can hold statements with CALLs of their own, whose USING operands would
            // otherwise mix with those of this one.
            if (n->id == N_call_sentence_tailer || n->id == N_on_overflow_procedure ||
                n->id == N_on_exception_procedure || n->id == N_not_on_exception_procedure)
                return false;
            if (n->id != N_Call_sentence_using && n->id != N_Call_sentence_using_reference &&
                n->id != N_Call_sentence_using_value)
                return true;
            SyntaxNode* group = n->FirstChild();
            // Visit starts below the group node, so `operand` sees the operands and not the group
            // itself.
            if (group && (group->id == N_Identifiers_data_use_and_def || group->id == N_Identifiers_data_use ||
                          group->id == N_Uniq_name_or_constants_data_use))
                Visit(group, operand);
            return false;
        });
        return false;
    });
    if (failed) {
        // Frees the elements linked so far together with their item records; a partial list is
        // never returned.
        FreeOperands(first);
        return 1;
    }
    return reinterpret_cast<uintptr_t>(first);
}

}  // extern "C"
