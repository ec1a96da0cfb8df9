// Copy-member queries: the members a program or a member copies, the member
// or programs that copy one, the members copied in a procedure division,
// the member that holds an item, a file or a procedure division, and the
// files and records a member describes.
#include <cstring>
#include <vector>

#include "pass3/query.h"

using namespace pass3;

namespace {

// One result row, gathered before any record is allocated. CopyChain turns each row into a
// COPYINFO, so `member` must not be null: its file name is read there.
struct Found {
    CopyMember* member;
    int32_t line;
    int32_t form;
};

// The cast is unchecked, so this may be used only on records whose handle was made for a
// CopyMember, as CopyChain does.
CopyMember* MemberOf(const COPYINFO* c) {
    return static_cast<CopyMember*>(c->handle->object);
}

// The line map of the module of the handle's outermost program.
LineMap* MapOf(const AnalysisHandle* h) {
    // Nested programs are climbed to the outermost one because its module supplies the map. The
    // handle's own module is used only when it has no program, and a null result means there is no
    // map.
    ProgramEntry* top = h->program;
    while (top && top->parent) top = top->parent;
    SourceModule* m = top ? top->module : h->module;
    return m ? m->lineMap : nullptr;
}

// 2 when the map record whose range holds the work line carries an extra
// text, else 1.
int32_t CopyForm(const LineMap* map, int32_t line) {
    const LineMapEntry* e = map ? map->FindEntry(line) : nullptr;
    return e && e->extra ? 2 : 1;
}

// The translated work lines of {line, name index}, without the closing 0.
std::vector<int32_t> WorkLines(const LineMap* map, int32_t line, int32_t name) {
    std::vector<int32_t> out;
    if (!map) return out;
    // The array returned by FindWorkLines is released here after its values are copied, so callers
    // get a plain vector. A null array, like a null map, gives an empty vector.
    if (int32_t* w = map->FindWorkLines(line, name)) {
        for (int32_t* q = w; *q > 0; ++q) out.push_back(*q);
        ana::AnalyzerFree(w);
    }
    return out;
}

// Builds the records in the order of `found`. The result is 0 for an empty vector, 1 when an
// allocation fails, and otherwise the address of the first record, so callers must test for 1
// before using it as a pointer.
uintptr_t CopyChain(const AnalysisHandle* from, ProgramEntry* p, const std::vector<Found>& found) {
    COPYINFO* first = nullptr;
    COPYINFO** link = &first;
    for (const Found& f : found) {
        auto* r = TryNew<COPYINFO>();
        AnalysisHandle* h = r ? CopyHandle(from, p, f.member) : nullptr;
        if (!h) {
            // The record being built is not linked yet, so it is released on its own. The loop
            // then releases the earlier records with their handles, reading `next` before the
            // record that holds it goes away.
            ana::AnalyzerFree(r);
            while (first) {
                COPYINFO* next = first->next;
                ana::AnalyzerFree(first->handle);
                ana::AnalyzerFree(first);
                first = next;
            }
            return 1;
        }
        *r = {h, f.member->fileName, 0, f.line, f.form, nullptr};
        *link = r;
        // `link` points at the place where the next record's address belongs, which appends
        // without a special case for the first record.
        link = &r->next;
    }
    return reinterpret_cast<uintptr_t>(first);
}

// A missing folder equals an empty one, so a null folder and "" match when the file names agree.
// The comparison is case-sensitive, and both file names must be non-null.
bool SameMember(const CopyMember* a, const CopyMember* b) {
    const char* fa = a->folder ? a->folder : "";
    const char* fb = b->folder ? b->folder : "";
    return std::strcmp(a->fileName, b->fileName) == 0 && std::strcmp(fa, fb) == 0;
}

std::vector<CopyUse*> Uses(const ObjectList& list) {
    std::vector<CopyUse*> out;
    for (ObjectCell* c = list.first; c; c = c->next) out.push_back(static_cast<CopyUse*>(c->element));
    return out;
}

// The members whose own text (between one map record and the next) holds
// the work line.
std::vector<Found> MembersHolding(const AnalysisHandle* h, int32_t line) {
    std::vector<Found> found;
    LineMap* map = MapOf(h);
    if (!map) return found;
    for (ObjectCell* c = h->root->copyMembers.first; c; c = c->next) {
        auto* m = static_cast<CopyMember*>(c->element);
        const int32_t index = map->Intern(m->path);
        for (int32_t i = 0; i + 1 < map->count; ++i)
            if (map->entries[i]->enteredName == index && map->entries[i]->workLine <= line &&
                line < map->entries[i + 1]->workLine)
                found.push_back({m, line, CopyForm(map, line)});
    }
    return found;
}

// The member that holds the description of the handle's item or file.
uintptr_t MemberOfDescription(const AnalysisHandle* h) {
    if (!SelectAnalyzerSession(h->session)) return 0;
    auto* d = static_cast<DataItem*>(h->object);
    if (!d || !d->node) return 0;
    return CopyChain(h, h->program, MembersHolding(h, static_cast<int32_t>(d->node->firstLine)));
}

// True when a range of the member's text in the map holds both the line
// after the record's line and the candidate's line.
bool DescribedIn(const LineMap* map, int32_t index, int32_t after, int32_t line) {
    for (int32_t i = 0; i + 1 < map->count; ++i) {
        const int32_t from = map->entries[i]->workLine, to = map->entries[i + 1]->workLine;
        if (map->entries[i]->enteredName == index && from <= after && after <= to && from <= line &&
            line < to)
            return true;
    }
    return false;
}

// Shared by the file and the item query, which differ in the record type and in the candidates
// they pass. Candidates without a syntax node are dropped, and the rest keep their order.
template <typename Record>
uintptr_t DescribedItems(COPYINFO* copy, const std::vector<DataItem*>& candidates) {
    LineMap* map = MapOf(copy->handle);
    CopyMember* m = MemberOf(copy);
    if (!map || !m) return 0;
    const int32_t index = map->Intern(m->path);
    std::vector<DataItem*> items;
    for (DataItem* item : candidates)
        if (item->node && DescribedIn(map, index, copy->line + 1, static_cast<int32_t>(item->node->firstLine)))
            items.push_back(item);
    return ObjectChain<Record>(copy->handle, copy->handle->program, items);
}

// The uses to scan for a file of the map: the program's own copy list for
// its own source, else those of the member of that path (none when the
// root does not know it).
std::vector<CopyUse*> UsesOfFile(const AnalysisHandle* h, ProgramEntry* p, const LineMap* map,
                                 int32_t file, int32_t sourceFile) {
    // The program's own text has no CopyMember to ask, so its uses come from the program entry.
    // Other files are found through the path that the map keeps for their index.
    if (file == sourceFile) return Uses(p->copyUses);
    const char* path = map->NameAt(file);
    if (!path) return {};
    CopyMember* m = FindCopyMemberByPath(h->root->copyMembers, path);
    return m ? Uses(m->uses) : std::vector<CopyUse*>{};
}

}  // namespace

extern "C" {

__attribute__((visibility("default"))) uintptr_t GetCopyFileInProg(PROGRAMINFO* program) {
    if (!program || !SelectAnalyzerSession(program->handle->session)) return 0;
    ProgramEntry* p = program->handle->program;
    if (!p) return 0;
    LineMap* map = MapOf(program->handle);
    std::vector<Found> found;
    // Name index 0 asks for positions in the program's own source. Only the first position of each
    // use counts, and a use that the map cannot place is left out.
    for (CopyUse* u : Uses(p->copyUses)) {
        std::vector<int32_t> w = WorkLines(map, u->line, 0);
        // The record holds the work line minus one, while the form is looked up with the unchanged
        // line. A use placed at 120 is reported as 119, and queries taking such a record allow for
        // the difference.
        if (!w.empty()) found.push_back({u->member, w[0] - 1, CopyForm(map, w[0])});
    }
    return CopyChain(program->handle, p, found);
}

// Gives at most one record for each use inside the member. The incoming record's line matters,
// because the same member can be expanded at several places in one program.
__attribute__((visibility("default"))) uintptr_t GetChildCopyFile(COPYINFO* copy) {
    if (!copy || !SelectAnalyzerSession(copy->handle->session)) return 0;
    CopyMember* m = MemberOf(copy);
    LineMap* map = MapOf(copy->handle);
    if (!m || !map) return 0;
    const int32_t index = map->Intern(m->path);
    std::vector<Found> found;
    for (CopyUse* u : Uses(m->uses)) {
        // The expansion of the member that starts at the record's line: the
        // first translated position not before it.
        for (int32_t line : WorkLines(map, u->line, index)) {
            // If a use was placed at 40 and 90 and the record's line is 70, position 40 belongs to
            // an earlier expansion. Position 90 is taken and reported as 89.
            if (line < copy->line) continue;
            found.push_back({u->member, line - 1, CopyForm(map, line)});
            break;
        }
    }
    return CopyChain(copy->handle, copy->handle->program, found);
}

// Several members can copy the same one, so the record's line decides which is meant. The first
// parent with a matching range ends the search, and the chain then has a single record.
__attribute__((visibility("default"))) uintptr_t GetParentCopyFile(COPYINFO* copy) {
    if (!copy || !SelectAnalyzerSession(copy->handle->session)) return 0;
    CopyMember* c = MemberOf(copy);
    LineMap* map = MapOf(copy->handle);
    if (!c || !map) return 0;
    for (ObjectCell* cell = c->parents.first; cell; cell = cell->next) {
        auto* parent = static_cast<CopyMember*>(cell->element);
        const int32_t index = map->Intern(parent->path);
        bool selected = false;
        for (CopyUse* u : Uses(parent->uses)) {
            if (!SameMember(u->member, c)) continue;
            // Lines in pairs; a last line without a partner reaches to the
            // end, so a member included once is still found.
            std::vector<int32_t> w = WorkLines(map, u->line, index);
            for (size_t k = 0; k < w.size() && !selected; k += 2)
                selected = w[k] - 1 <= copy->line && (k + 1 == w.size() || w[k + 1] > copy->line);
            if (selected) break;
        }
        if (!selected) continue;
        // The record describes the parent, so its line must be where the parent's own text was
        // included around the child, not where the child is copied.
        const int32_t start = map->FindInclusionStart(index, copy->line);
        return CopyChain(copy->handle, copy->handle->program, {{parent, start - 1, CopyForm(map, start)}});
    }
    return 0;
}

// Adds one record for each matching use, so a program that copies the member twice appears twice.
// The result codes are those of CopyChain: 0 for none, 1 for a failed allocation.
__attribute__((visibility("default"))) uintptr_t GetMasterProgOfCopyFile(COPYINFO* copy) {
    if (!copy || !SelectAnalyzerSession(copy->handle->session)) return 0;
    CopyMember* m = MemberOf(copy);
    if (!m) return 0;
    PROGRAMINFO* first = nullptr;
    PROGRAMINFO** link = &first;
    for (ObjectCell* cell = m->programs.first; cell; cell = cell->next) {
        auto* p = static_cast<ProgramEntry*>(cell->element);
        // A local copy of the handle with the program replaced lets MapOf climb from that program.
        // Using the caller's handle would look up every program's lines in the map of the caller's
        // own program.
        AnalysisHandle probe = *copy->handle;
        probe.program = p;
        LineMap* map = MapOf(&probe);
        for (CopyUse* u : Uses(p->copyUses)) {
            if (!SameMember(u->member, m)) continue;
            std::vector<int32_t> w = WorkLines(map, u->line, 0);
            if (w.empty()) continue;
            PROGRAMINFO* r = NewProgramRecord(copy->handle, p);
            if (!r) {
                FreeProgramChain(first);
                return 1;
            }
            r->line = w[0] - 1;
            *link = r;
            link = &r->next;
        }
    }
    return reinterpret_cast<uintptr_t>(first);
}

__attribute__((visibility("default"))) uintptr_t GetChildCopyFileInProcedure(PROGRAMINFO* program) {
    if (!program || !SelectAnalyzerSession(program->handle->session)) return 0;
    ProgramEntry* p = program->handle->program;
    LineMap* map = MapOf(program->handle);
    SyntaxNode* procedure = p ? ProcedureDivisionOf(p->header) : nullptr;
    if (!procedure || !map) return 0;
    const int32_t first = static_cast<int32_t>(procedure->firstLine);
    const int32_t last = static_cast<int32_t>(procedure->lastLine);
    const LineMapEntry* at = map->FindEntry(first);
    // The entry at the program header tells which file index stands for the program's own source.
    // The outward walk below stops on reaching it.
    const LineMapEntry* head = map->FindEntry(static_cast<int32_t>(p->header->firstLine));
    if (!at || !head) return 0;
    const int32_t source = head->enteredName;
    std::vector<Found> found;
    // Remembers the position accepted last, in scan order, so that the search for the including
    // file starts there. It stays -1 until something is accepted.
    int32_t lastMade = -1;
    // Collects the uses of one file that lie inside the division. Every accepted position gives a
    // record, so one use can produce several, and the result is ordered by file and use rather
    // than by line.
    auto scan = [&](int32_t file, int32_t after) {
        for (CopyUse* u : UsesOfFile(program->handle, p, map, file, source)) {
            for (int32_t line : WorkLines(map, u->line, file)) {
                // The division's first line is excluded and its last included. An `after` of -1
                // switches off the extra bound; for an including file it keeps only what follows
                // the point where the inner file was included.
                if (line <= first || line > last || (after >= 0 && line <= after)) continue;
                const LineMapEntry* e = map->FindByWorkLine(line);
                if (!e || e->direction != 1) continue;
                found.push_back({u->member, line - 1, CopyForm(map, line)});
                lastMade = line;
            }
        }
    };
    int32_t file = at->enteredName;
    scan(file, -1);
    // A header written in a member: go on with the files that include it.
    for (int32_t steps = 0; file != source && steps < map->count; ++steps) {
        const int32_t start = map->FindInclusionStart(file, lastMade >= 0 ? lastMade : first);
        const LineMapEntry* e = start >= 0 ? map->FindByWorkLine(start) : nullptr;
        if (!e) break;
        file = e->previousName;
        scan(file, start);
    }
    return CopyChain(program->handle, p, found);
}

__attribute__((visibility("default"))) uintptr_t GetCopyFileOfDefineItem(ITEMINFO* item) {
    return item ? MemberOfDescription(item->handle) : 0;
}

__attribute__((visibility("default"))) uintptr_t GetCopyFileOfDefineFile(FILEINFO* file) {
    return file ? MemberOfDescription(file->handle) : 0;
}

__attribute__((visibility("default"))) uintptr_t GetCopyFileOfDefineProcedure(PROGRAMINFO* program) {
    if (!program || !SelectAnalyzerSession(program->handle->session)) return 0;
    ProgramEntry* p = program->handle->program;
    SyntaxNode* procedure = p ? ProcedureDivisionOf(p->header) : nullptr;
    if (!procedure) return 0;
    return CopyChain(program->handle, p,
                     MembersHolding(program->handle, static_cast<int32_t>(procedure->firstLine)));
}

__attribute__((visibility("default"))) uintptr_t GetDefineFileInCopyFile(COPYINFO* copy) {
    if (!copy || !SelectAnalyzerSession(copy->handle->session)) return 0;
    ProgramEntry* p = copy->handle->program;
    if (!p) return 0;
    return DescribedItems<FILEINFO>(copy, DefinedFiles(p));
}

__attribute__((visibility("default"))) uintptr_t GetItemInCopyFile(COPYINFO* copy) {
    if (!copy || !SelectAnalyzerSession(copy->handle->session)) return 0;
    ProgramEntry* p = copy->handle->program;
    if (!p) return 0;
    std::vector<DataItem*> records;
    for (DataItem* d = p->database->firstItem; d; d = d->next)
        if (d->level == 1 || d->level == 77) records.push_back(d);
    return DescribedItems<ITEMINFO>(copy, records);
}

__attribute__((visibility("default"))) uintptr_t GetFirstItemInCopyFile(void*) {
    return 0;
}

// Releases this record alone and does not follow `next`, so a caller freeing a chain must read
// `next` first. The handle goes first because its address is stored in the record.
__attribute__((visibility("default"))) void DeleteCOPYINFO(COPYINFO* copy) {
    if (!copy || !SelectAnalyzerSession(copy->handle->session)) return;
    ana::AnalyzerFree(copy->handle);
    ana::AnalyzerFree(copy);
}

}  // extern "C"
