// Queries over the environment division: the ASSIGN names, organization,
// FORMAT item and SYMBOLIC DESTINATION of a file's SELECT entry, the modes
// in which OPEN, SORT and MERGE statements use it, its record format, and
// the values of SYMBOLIC CONSTANT names.
#include <cstring>
#include <functional>
#include <vector>

#include "pass3/query.h"

using namespace pass3;

extern "C" {
int32_t GetDataClass(ITEMINFO* item);
uint32_t GetLength(ITEMINFO* item);
uintptr_t GetItemInFile(FILEINFO* file);
void DeleteITEMINFO(ITEMINFO* item);
}

namespace {

// Pre-order walk of the inner nodes below `node`; the visitor returns false
// to stop the whole walk.
bool WalkInner(SyntaxNode* node, const std::function<bool(SyntaxNode*)>& visit) {
    for (SyntaxNode* c = node ? node->FirstChild() : nullptr; c; c = c->next) {
        if (c->IsLeaf()) continue;
        if (!visit(c) || !WalkInner(c, visit)) return false;
    }
    return true;
}

// A true result guarantees that `Names()->First()` is not null, which is why callers pass that
// text on without testing it again.
bool IsWordLeaf(const SyntaxNode* n) {
    return n && n->IsLeaf() && n->category == kItem && n->Names() && n->Names()->First();
}

ProgramEntry* Outermost(ProgramEntry* p) {
    while (p && p->parent) p = p->parent;
    return p;
}

// The file_control_description_tail of the SELECT entry that names the file
// in the program's environment division, or none.
SyntaxNode* FileControlEntry(ProgramEntry* p, const char* name) {
    SyntaxNode* found = nullptr;
    // The walk stops at the first entry whose SELECT clause begins with the file's name, so a
    // later entry with the same name is not considered. The comparison is case-sensitive.
    WalkInner(EnvironmentDivisionOf(p), [&](SyntaxNode* n) {
        if (n->id != N_file_control_description_tail) return true;
        SyntaxNode* select = InnerChild(n, N_select_clause);
        SyntaxNode* leaf = select ? select->FirstChild() : nullptr;
        if (IsWordLeaf(leaf) && std::strcmp(leaf->Names()->First(), name) == 0) found = n;
        return found == nullptr;
    });
    return found;
}

// The caller chooses the program to search: GetFormat passes the outermost one, the other queries
// the program of the file's handle. A file without a name has no entry.
SyntaxNode* EntryOf(const FILEINFO* file, ProgramEntry* p) {
    return file->name ? FileControlEntry(p, file->name) : nullptr;
}

// A new ITEMINFO for `item` (none: the handle names no item).
ITEMINFO* NewItemRecord(const AnalysisHandle* from, ProgramEntry* p, DataItem* item, const char* name,
                        int32_t line) {
    auto* r = TryNew<ITEMINFO>();
    AnalysisHandle* h = r ? CopyHandle(from, p, item) : nullptr;
    if (!h) {
        ana::AnalyzerFree(r);
        return nullptr;
    }
    *r = {h, name, line, nullptr};
    return r;
}

int32_t LineOf(const DataItem* item) {
    return static_cast<int32_t>(item && item->node ? item->node->firstLine : 0);
}

// The text of an operand of GetAssign: a kind 7 text, or an item's name.
const char* OperandText(const OPERANDDATA* o) {
    if (o->kind == 7) return static_cast<const char*>(o->data);
    if (o->kind == 2 && o->data) return static_cast<const ITEMINFO*>(o->data)->name;
    return nullptr;
}

// Organization code from the letter before the last "-" of an assignment
// name ("SYS001-S-NAME" gives S): 5 S, 6 R, 7 D, 8 W, 9 I, else 0.
int32_t OrganizationLetter(const char* text) {
    if (!text) return 0;
    const char* dash = nullptr;
    for (const char* c = text; *c; ++c)
        if (*c == '-') dash = c;
    if (!dash || dash == text) return 0;
    const char* letter = dash - 1;
    if (letter != text && letter[-1] != '-') return 0;
    switch (*letter) {
        case 'S': return 5;
        case 'R': return 6;
        case 'D': return 7;
        case 'W': return 8;
        case 'I': return 9;
        default: return 0;
    }
}

// The text an OPEN, SORT or MERGE operand names: the first word of a name,
// else the leaf's text.
const char* OperandName(SyntaxNode* header) {
    SyntaxNode* leaf = LeafBelow(header);
    if (!leaf) return nullptr;
    if (leaf->category == kItem) return leaf->Names() ? leaf->Names()->First() : nullptr;
    return leaf->Text();
}

// True when an identifier below `clause` names the file.
bool ClauseNamesFile(SyntaxNode* clause, const char* name) {
    bool match = false;
    // `match` is overwritten at each identifier, but the walk ends at the first equal name, so a
    // later identifier cannot undo a match.
    WalkInner(clause, [&](SyntaxNode* n) {
        if (n->id != N_identifier_header) return true;
        const char* text = OperandName(n);
        match = text && std::strcmp(text, name) == 0;
        return !match;
    });
    return match;
}

}  // namespace

extern "C" {

// Gives one operand for each usable name or literal, in source order. The result is 0 when there
// are none and 1 when an allocation fails, so it must be tested before use as a pointer.
__attribute__((visibility("default"))) uintptr_t GetAssign(FILEINFO* file) {
    if (!file || !SelectAnalyzerSession(file->handle->session)) return 0;
    ProgramEntry* p = file->handle->program;
    SyntaxNode* assign = InnerChild(EntryOf(file, p), N_assign_clause);
    SyntaxNode* names = assign ? assign->FirstChild() : nullptr;
    if (!names || names->IsLeaf()) return 0;
    OPERANDDATA* first = nullptr;
    OPERANDDATA** link = &first;
    for (SyntaxNode* c = names->FirstChild(); c; c = c->next) {
        SyntaxNode* leaf = nullptr;
        // An identifier can have its word several levels down, while a constant is expected to
        // hold its text as the direct first child. Other children leave `leaf` null and are
        // skipped.
        if (!c->IsLeaf() && c->id == N_identifier) leaf = LeafBelow(c);
        else if (!c->IsLeaf() && c->id == N_constant) leaf = c->FirstChild();
        if (!leaf || !leaf->IsLeaf()) continue;
        const bool word = c->id == N_identifier && IsWordLeaf(leaf);
        if (!word && leaf->category != kChar) continue;
        auto* o = TryNew<OPERANDDATA>();
        if (!o) {
            FreeOperands(first);
            return 1;
        }
        o->session = file->handle->session;
        o->kind = 7;
        if (word) {
            DataItem* item = p->database->FindItem(leaf->Names());
            o->data = const_cast<char*>(leaf->Names()->First());
            // A word becomes kind 2 with an item record only when the database knows an item with
            // a level below 100. Otherwise the operand stays kind 7 and carries the bare word.
            if (item && item->level < 100) {
                ITEMINFO* r = NewItemRecord(file->handle, p, item, leaf->Names()->First(), LineOf(item));
                if (!r) {
                    // The new operand is not in the chain yet, so FreeOperands would miss it and
                    // it has to be released separately.
                    ana::AnalyzerFree(o);
                    FreeOperands(first);
                    return 1;
                }
                o->kind = 2;
                o->data = r;
            }
        } else {
            o->data = const_cast<char*>(leaf->Text());
        }
        *link = o;
        link = &o->next;
    }
    return reinterpret_cast<uintptr_t>(first);
}

// An ORGANIZATION clause with one of the listed keywords decides, giving 1 to 4. Without it, the
// first ASSIGN name is examined for a letter, giving 5 to 9, so INDEXED gives 3 even when the name
// is "SYS001-S-NAME".
__attribute__((visibility("default"))) int32_t GetOrganization(FILEINFO* file) {
    if (!file || !SelectAnalyzerSession(file->handle->session)) return 0;
    SyntaxNode* clause = InnerChild(EntryOf(file, file->handle->program), N_organization_clause);
    SyntaxNode* keyword = clause ? clause->FirstChild() : nullptr;
    if (keyword && keyword->IsLeaf() && keyword->category == kKeyword) {
        switch (keyword->GetKeywordId()) {
            case 429: return 3;  // INDEXED
            case 454: return 4;  // LINE SEQUENTIAL
            case 531: return 2;  // RELATIVE
            case 568: return 1;  // SEQUENTIAL
            default: break;
        }
    }
    const uintptr_t list = GetAssign(file);
    // Both 0 (no operands) and 1 (failed allocation) must be caught before the cast, because
    // neither is an address. Either way the organization is reported as 0.
    if (list <= 1) return 0;
    auto* first = reinterpret_cast<OPERANDDATA*>(list);
    // The code is worked out before the chain is released, because the text is reached through the
    // operand and, for kind 2, through its item record.
    const int32_t code = OrganizationLetter(OperandText(first));
    FreeOperands(first);
    return code;
}

__attribute__((visibility("default"))) uintptr_t GetFormat(FILEINFO* file) {
    if (!file || !SelectAnalyzerSession(file->handle->session)) return 0;
    // The SELECT entry and the item are both looked up in the outermost program, so a file of a
    // nested program gets the answer from there. The returned handle still carries the file's own
    // program.
    ProgramEntry* outer = Outermost(file->handle->program);
    SyntaxNode* clause = InnerChild(EntryOf(file, outer), N_format_clause);
    SyntaxNode* leaf = clause;
    // The item's name is expected exactly three first-child steps below the clause. The loop stops
    // at a missing child, and IsWordLeaf then rejects the null.
    for (int i = 0; i < 3 && leaf; ++i) leaf = leaf->FirstChild();
    if (!IsWordLeaf(leaf)) return 0;
    DataItem* item = outer->database->FindItemByName(leaf->Names()->First());
    if (!item) return 0;
    ITEMINFO* r = NewItemRecord(file->handle, file->handle->program, item, leaf->Names()->First(), LineOf(item));
    return r ? reinterpret_cast<uintptr_t>(r) : 1;
}

// Returns a single operand: kind 2 for a name or kind 1 for a literal. Any other form in the
// clause gives 0, and a failed allocation gives 1.
__attribute__((visibility("default"))) uintptr_t GetSymbolicDestination(FILEINFO* file) {
    if (!file || !SelectAnalyzerSession(file->handle->session)) return 0;
    ProgramEntry* p = file->handle->program;
    SyntaxNode* clause = InnerChild(EntryOf(file, p), N_symbolic_destination_clause);
    SyntaxNode* holder = clause ? clause->FirstChild() : nullptr;
    SyntaxNode* x = holder ? holder->FirstChild() : nullptr;
    if (!x || x->IsLeaf()) return 0;
    SyntaxNode* leaf = LeafBelow(x);
    auto* o = TryNew<OPERANDDATA>();
    if (!o) return 1;
    o->session = file->handle->session;
    if (x->id == N_identifier && IsWordLeaf(leaf)) {
        DataItem* item = p->database->FindItem(leaf->Names());
        // The line is that of the name inside the clause, whereas GetAssign reports the line of
        // the item's description. A name for which no item is found still gets a record.
        ITEMINFO* r = NewItemRecord(file->handle, p, item, leaf->Names()->First(),
                                    static_cast<int32_t>(leaf->firstLine));
        if (!r) {
            ana::AnalyzerFree(o);
            return 1;
        }
        o->kind = 2;
        o->data = r;
    } else if (x->id == N_constant && leaf && leaf->category == kChar) {
        auto* literal = TryNew<LITERALDATA>();
        if (!literal) {
            ana::AnalyzerFree(o);
            return 1;
        }
        literal->session = file->handle->session;
        literal->value = leaf->Text();
        o->kind = 1;
        o->data = literal;
    } else {
        ana::AnalyzerFree(o);
        return 0;
    }
    return reinterpret_cast<uintptr_t>(o);
}

// Combines the modes of all statements that use the file: 8 for input, 4 for output, 2 for I-O, 1
// for extend. A file opened for input in one place and for extend in another gives 9.
__attribute__((visibility("default"))) uintptr_t GetOpenMode(FILEINFO* file) {
    if (!file || !SelectAnalyzerSession(file->handle->session) || !file->name) return 0;
    auto* item = static_cast<DataItem*>(file->handle->object);
    if (!item) return 0;
    auto* modes = TryNew<OPENMODEDATA>();
    if (!modes) return 1;
    int matches = 0;
    // The clause's names must be checked because one OPEN can list several files in different
    // modes. In OPEN INPUT A OUTPUT B, only the output bit may be set for B.
    auto mark = [&](SyntaxNode* clause, uint32_t bit) {
        if (ClauseNamesFile(clause, file->name)) {
            ++matches;
            modes->modes |= bit;
        }
    };
    // A USING file is read and a GIVING file is written, so they count as input and output. The
    // visitor always returns true, so that a file named in both clauses gets both bits.
    auto usingGiving = [&](SyntaxNode* n) {
        if (n->id == N_sort_sentence_using) mark(n, 8);
        if (n->id == N_sort_sentence_giving) mark(n, 4);
        return true;
    };
    for (ObjectCell* c = item->uses.first; c; c = c->next) {
        auto* use = static_cast<UseRecord*>(c->element);
        SyntaxNode* s = use->statement;
        // Only use records of kinds 1 to 3 that have a statement are examined; the rest add
        // nothing to the modes.
        if (use->kind < 1 || use->kind > 3 || !s) continue;
        if (s->id == N_open_sentence) {
            WalkInner(s, [&](SyntaxNode* n) {
                switch (n->id) {
                    case N_Open_clause_io: mark(n, 2); break;
                    case N_Open_clause_extend: mark(n, 1); break;
                    case N_open_clause_input: mark(n, 8); break;
                    case N_open_clause_output: mark(n, 4); break;
                    default: break;
                }
                return true;
            });
        } else if (s->id == N_sort_sentence) {
            if (SyntaxNode* body = FirstNodeBelow(s, N_sort_sentence_body)) WalkInner(body, usingGiving);
        } else if (s->id == N_merge_sentence) {
            WalkInner(s, usingGiving);
        }
    }
    // When no clause names the file, the empty record is released and 0 returned, so a caller
    // never receives a record without a mode.
    if (matches == 0) {
        ana::AnalyzerFree(modes);
        return 0;
    }
    modes->session = file->handle->session;
    return reinterpret_cast<uintptr_t>(modes);
}

// Tries the sources in a fixed order: line sequential organization, then the RECORDING MODE
// clause, then the records themselves. The codes 1 to 4 stand for modes F, V, U and S, and -1
// means that no answer was possible.
__attribute__((visibility("default"))) int32_t CheckRecordFormat(FILEINFO* file) {
    if (!file || !SelectAnalyzerSession(file->handle->session)) return -1;
    if (GetOrganization(file) == 4) return 2;
    auto* item = static_cast<DataItem*>(file->handle->object);
    DataItem* entry = item ? item->parent : nullptr;
    // The file's parent must be a level 0 entry, since the description clauses are searched below
    // that entry's node.
    if (!entry || entry->level != 0) return -1;
    SyntaxNode* body = FirstNodeBelow(entry->node, N_file_description_body);
    if (!body) body = FirstNodeBelow(entry->node, N_sort_merge_file_description_body);
    if (body) {
        SyntaxNode* record = FirstNodeBelow(body, N_record_clause);
        SyntaxNode* varying = record ? record->FirstChild() : nullptr;
        // A RECORD clause that begins with VARYING makes the recording mode irrelevant here, and
        // the decision falls through to the records below.
        if (!varying || varying->IsLeaf() || varying->id != N_record_clause_varying_clause) {
            if (SyntaxNode* mode = FirstNodeBelow(body, N_recording_mode_clause)) {
                SyntaxNode* type = mode->FirstChild();
                SyntaxNode* leaf = type && !type->IsLeaf() ? type->FirstChild() : nullptr;
                if (!IsWordLeaf(leaf)) return -1;
                // Only the first letter of the mode name counts, so F and FIXED both give 1. An
                // unlisted letter ends with -1 instead of falling back to the record lengths.
                switch (leaf->Names()->First()[0]) {
                    case 'F': return 1;
                    case 'V': return 2;
                    case 'U': return 3;
                    case 'S': return 4;
                    default: return -1;
                }
            }
        }
    }
    const uintptr_t list = GetItemInFile(file);
    // A failed allocation gives no answer, while a file without records counts as fixed. Both must
    // be handled before the value is used as a pointer.
    if (list == 1) return -1;
    if (list == 0) return 1;
    auto* first = reinterpret_cast<ITEMINFO*>(list);
    int32_t result = 1;
    if (!first->next) {
        // A single record has no other length to compare with, so its data class decides: -1 is
        // passed on as unknown, 18 gives 2, and anything else gives 1.
        const int32_t cls = GetDataClass(first);
        result = cls == -1 ? -1 : cls == 18 ? 2 : 1;
    } else {
        // Comparing neighbours is enough, since equal neighbours throughout mean equal lengths
        // overall. Lengths 80, 80, 100 give 2 at the second pair, and three records of 80 keep the
        // result at 1.
        for (ITEMINFO* r = first; r->next; r = r->next)
            if (GetLength(r) != GetLength(r->next)) {
                result = 2;
                break;
            }
    }
    FreeItemChain(first);
    return result;
}

// Takes only a real record from GetOpenMode. The result 1 marks a failed allocation and is not an
// address, so it must not be passed here.
__attribute__((visibility("default"))) void DeleteOPENMODEDATA(OPENMODEDATA* data) {
    if (!data || !SelectAnalyzerSession(data->session)) return;
    ana::AnalyzerFree(data);
}

}  // extern "C"
