// Label and control-flow queries: the sections and paragraphs of a program,
// the PERFORM and GO TO statements that name them, and the PERFORM and CALL
// targets inside a section or paragraph.
#include <cstring>
#include <functional>
#include <vector>

#include "pass3/query.h"

using namespace pass3;

namespace {

// Every inner node below `start` in source order (not the start itself).
void ForEachBelow(SyntaxNode* start, const std::function<void(SyntaxNode*)>& visit) {
    // A node is visited before its descendants, and the walk goes on whatever the visitor does.
    // Visitors that want only the first hit, or must stop after a failure, keep their own flag, as
    // ArgumentNames and Jumps do.
    for (SyntaxNode* c = start ? start->FirstChild() : nullptr; c; c = c->next) {
        if (c->IsLeaf()) continue;
        visit(c);
        ForEachBelow(c, visit);
    }
}

// Looks at direct children only, unlike FirstNodeBelow, so a node of the same id nested deeper is
// not taken by mistake.
SyntaxNode* FirstChildWithId(SyntaxNode* node, uint32_t id) {
    for (SyntaxNode* c = node ? node->FirstChild() : nullptr; c; c = c->next)
        if (c->id == id) return c;
    return nullptr;
}

// The name list of a label node (identifier, Perform or Go-to label): its
// first child's first child, a name leaf.
StringList* LabelNodeName(SyntaxNode* n) {
    // Each step down may be missing, and then the result is null and callers skip the name.
    // Names() is read only once the leaf is known to be of category kItem, and an empty list also
    // counts as no name, so callers can use First() at once.
    SyntaxNode* first = n->FirstChild();
    SyntaxNode* leaf = first && !first->IsLeaf() ? first->FirstChild() : nullptr;
    return leaf && leaf->IsLeaf() && leaf->category == kItem && leaf->Names()->count ? leaf->Names()
                                                                                      : nullptr;
}

// The procedure names that a PERFORM (its range) or a GO TO names, in order.
std::vector<StringList*> PerformNames(SyntaxNode* perform) {
    std::vector<StringList*> out;
    // Only label nodes directly in the header count. A PERFORM without them gives an empty list;
    // PERFORM A THRU B gives A and then B.
    SyntaxNode* header = FirstChildWithId(perform, N_perform_sentence_header);
    for (SyntaxNode* c = header ? header->FirstChild() : nullptr; c; c = c->next)
        if (c->id == N_Perform_sentence_label)
            if (StringList* n = LabelNodeName(c)) out.push_back(n);
    return out;
}

// Handles both shapes of the statement: a single label node gives one name, while a labels node
// gives the name of each identifier in it, in order. Nodes without a usable name are left out.
std::vector<StringList*> GoToNames(SyntaxNode* go) {
    std::vector<StringList*> out;
    for (SyntaxNode* c = go->FirstChild(); c; c = c->next) {
        if (c->id == N_Go_to_sentence_label) {
            if (StringList* n = LabelNodeName(c)) out.push_back(n);
        } else if (c->id == N_Go_to_sentence_labels) {
            for (SyntaxNode* i = c->FirstChild(); i; i = i->next)
                if (i->id == N_identifier)
                    if (StringList* n = LabelNodeName(i)) out.push_back(n);
        }
    }
    return out;
}

const char* SectionName(SyntaxNode* section) {
    StringList* n = HeaderNameBelow(section, N_procedure_division_main_section_header);
    return n ? n->First() : nullptr;
}

// Section test: 1 when a section of the program has the name, else 2.
int32_t LabelKind(ProgramEntry* p, const char* name) {
    // Only the first word of a section's name is compared. A name that no section bears gives 2,
    // whether or not a paragraph of that name exists.
    for (SyntaxNode* s : ProcedureSections(p->header)) {
        const char* n = SectionName(s);
        if (n && std::strcmp(n, name) == 0) return 1;
    }
    return 2;
}

// One result before it becomes a LABELINFO. The rows are gathered first so that allocation and its
// failure are handled in one place, LabelChain. The pointers are borrowed, and label is whatever
// the lookup returned, so users of the later handle test it for null.
struct LabelRow {
    LabelEntry* label;
    const char* name;
    uint32_t line;
    int32_t kind;
};

// Frees each record with its handle but not the name, which the record only borrows. It returns
// null so that LabelChain can clean up and return in one statement.
LABELINFO* FreeLabels(LABELINFO* first) {
    while (first) {
        LABELINFO* n = first->next;
        ana::AnalyzerFree(first->handle);
        ana::AnalyzerFree(first);
        first = n;
    }
    return nullptr;
}

// A LABELINFO chain; `ok` false when memory failed (nothing is kept).
LABELINFO* LabelChain(const AnalysisHandle* from, ProgramEntry* p, const std::vector<LabelRow>& rows,
                      bool* ok) {
    *ok = true;
    LABELINFO* first = nullptr;
    // Points at the pointer to fill next, first the head and then each record's next, so rows keep
    // their order without a special case for the first.
    LABELINFO** link = &first;
    for (const LabelRow& row : rows) {
        auto* r = TryNew<LABELINFO>();
        AnalysisHandle* h = r ? CopyHandle(from, p, row.label) : nullptr;
        // Covers both failures, since no handle is requested without a record. The current record
        // is not linked yet, so it is freed apart from the chain.
        if (!h) {
            ana::AnalyzerFree(r);
            *ok = false;
            return FreeLabels(first);
        }
        *r = {h, row.name, row.line, row.kind, nullptr};
        *link = r;
        link = &r->next;
    }
    return first;
}

// Turns a chain into the return value of the queries: 0 for no rows, 1 when memory failed,
// otherwise the address of the first record. Callers must rule out 1 before they use it as a
// pointer.
uintptr_t Result(const AnalysisHandle* from, ProgramEntry* p, const std::vector<LabelRow>& rows) {
    bool ok = true;
    LABELINFO* first = LabelChain(from, p, rows, &ok);
    return ok ? reinterpret_cast<uintptr_t>(first) : 1;
}

// The lookup gets the whole name list, qualifiers included, while the row shows only the first
// word. The list must not be null or empty.
LabelRow RowFor(ProgramEntry* p, StringList* names, uint32_t line, int32_t kind) {
    return {p->database->FindLabel(names), names->First(), line, kind};
}

// The code of an argument label: the paragraph itself, or the paragraphs of
// the section (only its unnamed leading part unless `all`).
std::vector<SyntaxNode*> LabelCode(const LABELINFO* label, bool all) {
    std::vector<SyntaxNode*> out;
    auto* entry = static_cast<LabelEntry*>(label->handle->object);
    SyntaxNode* d = entry ? entry->DefinitionNode() : nullptr;
    if (!d) return out;
    // Any kind other than 1 is treated as a paragraph, whose definition node already holds all its
    // code.
    if (label->kind != 1) {
        out.push_back(d);
        return out;
    }
    for (SyntaxNode* paragraph : SectionParagraphs(d)) {
        SyntaxNode* first = paragraph->FirstChild();
        // A paragraph that does not begin with a header is the unnamed leading part. For a section
        // with some leading sentences followed by P1 and P2, `all` gives three nodes, otherwise
        // just the first.
        if (all || !first || first->id != N_paragraph_header) out.push_back(paragraph);
    }
    return out;
}

// Name list of an argument label: the first named section or paragraph
// header of its definition.
StringList* ArgumentNames(const LABELINFO* label) {
    auto* entry = static_cast<LabelEntry*>(label->handle->object);
    SyntaxNode* d = entry ? entry->DefinitionNode() : nullptr;
    StringList* found = nullptr;
    if (!d) return nullptr;
    ForEachBelow(d, [&](SyntaxNode* n) {
        // The walk cannot be stopped, so once a name is found the remaining nodes are passed over.
        // This keeps the first header in source order, which for a section is its own header and
        // not that of a paragraph in it.
        if (found || (n->id != N_procedure_division_main_section_header && n->id != N_paragraph_header))
            return;
        SyntaxNode* name = n->FirstChild();
        SyntaxNode* leaf = name ? name->FirstChild() : nullptr;
        if (leaf && leaf->IsLeaf() && leaf->category == kItem) found = leaf->Names();
    });
    return found;
}

// Compares the name t used in a statement with the name q of the argument label. First words must
// be equal. If both are qualified, the second words decide; otherwise t must be unqualified. So t
// = A matches q = A OF S, but t = A OF S does not match q = A.
bool NamesMatch(const StringList* t, const StringList* q) {
    if (!t || !q || !t->count || !q->count || std::strcmp(t->First(), q->First()) != 0) return false;
    if (t->count > 1 && q->count > 1) return std::strcmp(t->At(1), q->At(1)) == 0;
    return t->count < 2;
}

// Works from the label table instead of walking the statements, so rows come grouped by label, not
// in source order. Each matching reference gives a row: a label that three PERFORM statements name
// appears three times, each with the line of its statement.
uintptr_t LabelsOfStatements(PROGRAMINFO* program, uint32_t statementId) {
    if (!program || !SelectAnalyzerSession(program->handle->session)) return 0;
    ProgramEntry* p = program->handle->program;
    std::vector<LabelRow> rows;
    for (ObjectCell* c = p->database->labels.first; c; c = c->next) {
        auto* label = static_cast<LabelEntry*>(c->element);
        // Starts as a paragraph and becomes a section only if a reference of kind 2 has a section
        // header with the label's own name. This pass must end before the next one, since every
        // row of the label carries the result.
        int32_t kind = 2;
        for (ObjectCell* r = label->references.first; r; r = r->next) {
            auto* ref = static_cast<LabelReference*>(r->element);
            if (ref->kind != 2) continue;
            StringList* n = HeaderNameBelow(ref->node, N_procedure_division_main_section_header);
            if (n && std::strcmp(n->First(), label->name) == 0) kind = 1;
        }
        for (ObjectCell* r = label->references.first; r; r = r->next) {
            auto* ref = static_cast<LabelReference*>(r->element);
            // Here the reference's node is the statement itself, so its id selects PERFORM or GO
            // TO and its first line becomes the row's line.
            if (ref->kind == 1 && ref->node->id == statementId)
                rows.push_back({label, label->name, ref->node->firstLine, kind});
        }
    }
    return Result(program->handle, p, rows);
}

// Lists the labels that the code of the argument label names. For a section only the unnamed
// leading part is searched, so jumps made in its named paragraphs are not reported for the
// section.
uintptr_t ChildLabels(LABELINFO* label, bool perform) {
    if (!label || !SelectAnalyzerSession(label->handle->session)) return 0;
    ProgramEntry* p = label->handle->program;
    std::vector<LabelRow> rows;
    for (SyntaxNode* code : LabelCode(label, false))
        ForEachBelow(code, [&](SyntaxNode* n) {
            if (n->id != (perform ? N_perform_sentence : N_go_to_sentence)) return;
            // The row describes the target by name and kind, but carries the line of the statement
            // that names it.
            for (StringList* names : perform ? PerformNames(n) : GoToNames(n))
                rows.push_back(RowFor(p, names, n->firstLine, LabelKind(p, names->First())));
        });
    return Result(label->handle, p, rows);
}

// Answers the reverse question of ChildLabels: it searches the whole procedure division for
// statements that name the argument label and reports the section or paragraph each one stands in.
// The result has a row per matching name, so PERFORM A THRU A gives two rows for A.
uintptr_t ParentLabels(LABELINFO* label, bool perform) {
    if (!label || !SelectAnalyzerSession(label->handle->session)) return 0;
    ProgramEntry* p = label->handle->program;
    std::vector<SyntaxNode*> sections = ProcedureSections(p->header);
    if (sections.empty()) return 0;
    StringList* q = ArgumentNames(label);
    std::vector<LabelRow> rows;
    for (SyntaxNode* section : sections) {
        StringList* sectionNames = HeaderNameBelow(section, N_procedure_division_main_section_header);
        for (SyntaxNode* paragraph : SectionParagraphs(section)) {
            SyntaxNode* first = paragraph->FirstChild();
            StringList* scope = nullptr;
            int32_t scopeKind = 0;
            // The paragraph's first child decides who owns its statements: a header makes it a
            // named paragraph, while bare sentences are the leading part and count for the
            // section.
            if (first && first->id == N_paragraph_header) {
                scope = HeaderNameBelow(first, N_paragraph_header);
                scopeKind = 2;
            } else if (first && first->id == N_complete_sentences) {
                scope = sectionNames;
                scopeKind = 1;
            }
            if (!scope) continue;
            ForEachBelow(paragraph, [&](SyntaxNode* n) {
                if (n->id != (perform ? N_perform_sentence : N_go_to_sentence)) return;
                for (StringList* t : perform ? PerformNames(n) : GoToNames(n)) {
                    if (!NamesMatch(t, q)) continue;
                    // The row names the scope, not the target, with the line of the statement. For
                    // PERFORM the kind follows from where the statement stands; for GO TO it comes
                    // from looking the scope's name up among the sections.
                    rows.push_back(RowFor(p, scope, n->firstLine,
                                          perform ? scopeKind : LabelKind(p, scope->First())));
                }
            });
        }
    }
    return Result(label->handle, p, rows);
}

// The PERFORM ranges and CALL targets of a label's code as OPERANDDATA.
uintptr_t Jumps(LABELINFO* label, bool all) {
    if (!label || !SelectAnalyzerSession(label->handle->session)) return 0;
    ProgramEntry* p = label->handle->program;
    std::vector<SyntaxNode*> code = LabelCode(label, all);
    if (code.empty()) return 0;
    OPERANDDATA* first = nullptr;
    OPERANDDATA** link = &first;
    bool failed = false;
    // Takes over the data only when it returns true. After false the caller still owns it and must
    // free it. The kind tells FreeOperands what the data pointer really is, so the two must agree.
    auto append = [&](int32_t kind, void* data) {
        auto* o = TryNew<OPERANDDATA>();
        if (!o) return false;
        *o = {label->handle->session, kind, data, nullptr};
        *link = o;
        link = &o->next;
        return true;
    };
    for (SyntaxNode* c : code) {
        ForEachBelow(c, [&](SyntaxNode* n) {
            // The walk goes on after a failure, so this keeps later statements from allocating
            // more.
            if (failed) return;
            if (n->id == N_perform_sentence) {
                std::vector<LabelRow> rows;
                for (StringList* names : PerformNames(n)) {
                    rows.push_back(RowFor(p, names, n->firstLine, LabelKind(p, names->First())));
                    // A range has a start and an end, so one operand holds at most two labels.
                    if (rows.size() == 2) break;
                }
                // A PERFORM that names no procedure gives no operand, but the walk still goes on
                // to the statements inside it.
                if (rows.empty()) return;
                bool ok = true;
                LABELINFO* labels = LabelChain(label->handle, p, rows, &ok);
                if (!ok || !append(4, labels)) {
                    // After a failed LabelChain the chain is null and this does nothing; after a
                    // failed append it frees the labels that no operand took over.
                    FreeLabels(labels);
                    failed = true;
                }
                return;
            }
            if (n->id != N_call_sentence) return;
            SyntaxNode* caller = n->FirstChild();
            SyntaxNode* target = caller ? caller->FirstChild() : nullptr;
            if (!target) return;
            if (target->id == N_identifier) {
                StringList* names = LabelNodeName(target);
                // The target is a data item here, so the program called is not known from the text
                // and the item's name is reported. The name stays owned by the tree.
                if (names && !append(7, const_cast<char*>(names->First()))) failed = true;
                return;
            }
            SyntaxNode* leaf = target->id == N_constant ? target->FirstChild() : nullptr;
            if (!leaf || !leaf->IsLeaf() || leaf->category != kChar) return;
            const char* quoted = leaf->Text();
            const size_t length = std::strlen(quoted);
            auto* text = static_cast<char*>(ana::CurrentAllocator()->Alloc(length + 1, 0));
            if (!text) {
                failed = true;
                return;
            }
            // Copies what stands between the quotes: for 'SUB1' the length is 6, so 4 characters
            // are taken from index 1. The test keeps length - 2 from wrapping around on shorter
            // text.
            if (length >= 2) std::memcpy(text, quoted + 1, length - 2);
            CallTarget* link = nullptr;
            for (ObjectCell* t = p->database->callTargets.first; t && !link; t = t->next) {
                auto* ct = static_cast<CallTarget*>(t->element);
                // Only the first 60 characters are compared, so longer names that agree that far
                // count as the same target. The loop ends at the first match.
                if (ct->kind != 2 && ct->name && std::strncmp(ct->name, text, 60) == 0) link = ct;
            }
            // Without a matching call target the bare name is reported as kind 7; with one, the
            // operand is a program record of kind 5.
            if (!link) {
                if (!append(7, text)) failed = true;
                return;
            }
            PROGRAMINFO* r = CallRecord(label->handle, p, link, n, true);
            if (!r) {
                failed = true;
                return;
            }
            if (!append(5, r)) {
                // The record is not part of the operand list yet, so the cleanup after the loop
                // would not reach it.
                FreeProgramChain(r);
                failed = true;
            }
        });
    }
    // The result is all or nothing: a partly built list is freed so that the caller gets 1 and not
    // a list that looks complete.
    if (failed) {
        FreeOperands(first);
        return 1;
    }
    return reinterpret_cast<uintptr_t>(first);
}

}  // namespace

// Frees a whole chain, with each operand's data according to its kind. The data pointer is cast
// without a check, so a wrong kind would free the wrong type. A new kind whose data is a chain of
// records needs a branch here.
void pass3::FreeOperands(OPERANDDATA* first) {
    while (first) {
        OPERANDDATA* n = first->next;
        if (first->kind == 2 || first->kind == 3) FreeItemChain(static_cast<ITEMINFO*>(first->data));
        if (first->kind == 1) {  // a LITERALDATA chain whose texts the tree owns
            for (auto* l = static_cast<LITERALDATA*>(first->data); l;) {
                LITERALDATA* next = l->next;
                ana::AnalyzerFree(l);
                l = next;
            }
        }
        if (first->kind == 6) {  // a COPYINFO chain with its handles
            for (auto* c = static_cast<COPYINFO*>(first->data); c;) {
                COPYINFO* next = c->next;
                ana::AnalyzerFree(c->handle);
                ana::AnalyzerFree(c);
                c = next;
            }
        }
        if (first->kind == 4) FreeLabels(static_cast<LABELINFO*>(first->data));
        if (first->kind == 5) FreeProgramChain(static_cast<PROGRAMINFO*>(first->data));
        ana::AnalyzerFree(first);
        first = n;
    }
}

extern "C" {

// Each section is followed by its own paragraphs, in source order. A section without a name gives
// no row, but its named paragraphs are still listed.
__attribute__((visibility("default"))) uintptr_t GetLabelInProg(PROGRAMINFO* program) {
    if (!program || !SelectAnalyzerSession(program->handle->session)) return 0;
    ProgramEntry* p = program->handle->program;
    std::vector<LabelRow> rows;
    for (SyntaxNode* section : ProcedureSections(p->header)) {
        if (StringList* n = HeaderNameBelow(section, N_procedure_division_main_section_header))
            rows.push_back(RowFor(p, n, section->firstLine, 1));
        for (SyntaxNode* paragraph : SectionParagraphs(section))
            if (StringList* n = HeaderNameBelow(paragraph, N_paragraph_header))
                rows.push_back(RowFor(p, n, paragraph->firstLine, 2));
    }
    return Result(program->handle, p, rows);
}

// Looks the label's name up in each program below the handle's root, so it finds programs with a
// label of that name, not just the one this record came from.
__attribute__((visibility("default"))) uintptr_t GetMasterProgOfLabel(LABELINFO* label) {
    if (!label || !SelectAnalyzerSession(label->handle->session)) return 0;
    StringList* q = ArgumentNames(label);
    if (!q) return 0;
    std::vector<ProgramEntry*> programs;
    std::vector<uint32_t> lines;
    for (auto& [module, program] : AllPrograms(label->handle->root)) {
        LabelEntry* found = program->database->FindLabel(q);
        if (!found) continue;
        programs.push_back(program);
        SyntaxNode* d = found->DefinitionNode();
        lines.push_back(d ? d->firstLine : 0);
    }
    const uintptr_t chain = ProgramChain(label->handle, programs);
    size_t i = 0;
    // Replaces the line in each program record with the line of the label's definition there, or 0
    // when it has no definition node. The lines were gathered in the order of the programs, which
    // the chain must keep.
    for (auto* r = chain > 1 ? reinterpret_cast<PROGRAMINFO*>(chain) : nullptr; r; r = r->next)
        r->line = static_cast<int32_t>(lines[i++]);
    return chain;
}

__attribute__((visibility("default"))) uintptr_t GetLabelOfGoto(PROGRAMINFO* program) {
    return LabelsOfStatements(program, N_go_to_sentence);
}

__attribute__((visibility("default"))) uintptr_t GetLabelOfPerform(PROGRAMINFO* program) {
    return LabelsOfStatements(program, N_perform_sentence);
}

__attribute__((visibility("default"))) uintptr_t GetChildLabelOfPerform(LABELINFO* label) {
    return ChildLabels(label, true);
}

__attribute__((visibility("default"))) uintptr_t GetChildLabelOfGoto(LABELINFO* label) {
    return ChildLabels(label, false);
}

__attribute__((visibility("default"))) uintptr_t GetParentLabelOfPerform(LABELINFO* label) {
    return ParentLabels(label, true);
}

__attribute__((visibility("default"))) uintptr_t GetParentLabelOfGoto(LABELINFO* label) {
    return ParentLabels(label, false);
}

// For a section this searches all its paragraphs, while GetJumpInSection stops at the unnamed
// leading part. For a paragraph both give the same result.
__attribute__((visibility("default"))) uintptr_t GetAllJumpInSection(LABELINFO* label) {
    return Jumps(label, true);
}

__attribute__((visibility("default"))) uintptr_t GetJumpInSection(LABELINFO* label) {
    return Jumps(label, false);
}

__attribute__((visibility("default"))) void DeleteLABELINFO(LABELINFO* label) {
    if (!label || !SelectAnalyzerSession(label->handle->session)) return;
    ana::AnalyzerFree(label->handle);
    ana::AnalyzerFree(label);
}

__attribute__((visibility("default"))) void DeleteOPERANDDATA(OPERANDDATA* data) {
    if (!data || !SelectAnalyzerSession(data->session)) return;
    // FreeOperands follows next, so the record is cut off first and only it and its data go. A
    // caller that wants the rest of the chain must have read next before.
    data->next = nullptr;
    FreeOperands(data);
}

}  // extern "C"
