// The copy-member graph of a root: which copy files the analysed sources
// bring in, which of them copy others, and which programs copy them from
// their own text.
#include <cstring>
#include <string>

#include "analyzer/memory.h"
#include "pass3/database.h"

namespace pass3 {

namespace {

char* CopyText(const char* s, size_t n) {
    auto* c = static_cast<char*>(ana::AnalyzerAlloc(n + 1));
    std::memcpy(c, s, n);
    return c;
}

bool SameText(const char* a, const char* b) {
    if (!a || !b) return a == b;
    return std::strcmp(a, b) == 0;
}

// The innermost program of `p` (or `p` itself) whose text holds the work
// line of a COPY: after the program's first line, up to its last. A COPY
// whose member begins a contained program stands on that program's first
// line and is written in the text of the program around it.
ProgramEntry* ProgramHolding(ProgramEntry* p, uint32_t line) {
    if (!p->header || line <= p->header->firstLine || line > p->header->lastLine) return nullptr;
    for (ObjectCell* c = p->nested.first; c; c = c->next)
        if (ProgramEntry* inner = ProgramHolding(static_cast<ProgramEntry*>(c->element), line)) return inner;
    return p;
}

// The module's own source: its name, the standard input's or none.
bool IsSource(const SourceModule* module, const char* path) {
    return !path || !*path || std::strcmp(path, "STDINPUT") == 0 ||
           (module->sourceName && std::strcmp(path, module->sourceName) == 0);
}

// The separator that cuts a member's path into folder and file name: the
// last "/" that is not the first byte; none when the path has no folder. A
// path is the file system's bytes (a UTF-8 folder such as "日本語" among
// them), so the "/" is found as a byte, never by stepping through the path
// as CP932 text; a "\\" is a character of the name.
const char* FolderCut(const char* path) {
    const char* cut = std::strrchr(path, '/');
    return cut && cut != path ? cut : nullptr;
}

CopyMember* NewMember(const char* path) {
    auto* m = static_cast<CopyMember*>(ana::AnalyzerAlloc(sizeof(CopyMember)));
    m->path = CopyText(path, std::strlen(path));
    if (const char* cut = FolderCut(path)) {
        m->folder = CopyText(path, static_cast<size_t>(cut - path));
        m->fileName = CopyText(cut + 1, std::strlen(cut + 1));
    } else {
        m->fileName = m->path;
    }
    return m;
}

}  // namespace

CopyMember* FindCopyMember(const ObjectList& list, const char* fileName, const char* folder) {
    for (ObjectCell* c = list.first; c; c = c->next) {
        auto* m = static_cast<CopyMember*>(c->element);
        if (SameText(m->fileName, fileName) && SameText(m->folder, folder)) return m;
    }
    return nullptr;
}

CopyMember* FindCopyMemberByPath(const ObjectList& list, const char* path) {
    const char* cut = FolderCut(path);
    const char* fileName = cut ? cut + 1 : path;
    const size_t folderLength = cut ? static_cast<size_t>(cut - path) : 0;
    for (ObjectCell* c = list.first; c; c = c->next) {
        auto* m = static_cast<CopyMember*>(c->element);
        if (!SameText(m->fileName, fileName)) continue;
        if (!cut || (m->folder && std::strlen(m->folder) == folderLength &&
                     std::memcmp(m->folder, path, folderLength) == 0))
            return m;
    }
    return nullptr;
}

void AnalyzerRoot::BuildCopyGraph(SourceModule* module) {
    const LineMap* map = module->lineMap;
    if (!map) return;
    for (int32_t i = 0; i < map->count; ++i) {
        const LineMapEntry* e = map->entries[i];
        const char* enteredPath = map->NameAt(e->enteredName);
        const char* leftPath = map->NameAt(e->previousName);
        // Entering the source itself starts the map; a COPY written in the
        // source belongs to the program around it.
        if (e->direction != 1 || IsSource(module, enteredPath)) continue;
        CopyMember* probe = NewMember(enteredPath);
        CopyMember* entered = FindCopyMember(copyMembers, probe->fileName, probe->folder);
        if (!entered) {
            entered = probe;
            copyMembers.Append(entered);
        }
        const bool fromSource = IsSource(module, leftPath);
        CopyMember* including = nullptr;
        if (!fromSource) {
            CopyMember* left = NewMember(leftPath);
            including = FindCopyMember(copyMembers, left->fileName, left->folder);
        }
        if (including) {
            bool known = false;
            for (ObjectCell* c = including->uses.first; c && !known; c = c->next) {
                auto* u = static_cast<CopyUse*>(c->element);
                known = u->line == e->previousLine && SameText(u->member->fileName, entered->fileName);
            }
            if (!known) {
                auto* u = static_cast<CopyUse*>(ana::AnalyzerAlloc(sizeof(CopyUse)));
                *u = {e->previousLine, entered};
                including->uses.Append(u);
            }
            bool parent = false;
            for (ObjectCell* c = entered->parents.first; c && !parent; c = c->next) {
                auto* m = static_cast<CopyMember*>(c->element);
                parent = SameText(m->fileName, including->fileName) && SameText(m->folder, including->folder);
            }
            if (!parent) entered->parents.Append(including);
            continue;
        }
        if (!fromSource) continue;
        ProgramEntry* program = nullptr;
        for (ObjectCell* c = module->programs.first; c && !program; c = c->next)
            program = ProgramHolding(static_cast<ProgramEntry*>(c->element), static_cast<uint32_t>(e->workLine));
        if (!program) continue;
        auto* u = static_cast<CopyUse*>(ana::AnalyzerAlloc(sizeof(CopyUse)));
        *u = {e->previousLine, entered};
        program->copyUses.Append(u);
        bool listed = false;
        for (ObjectCell* c = entered->programs.first; c && !listed; c = c->next)
            listed = std::strncmp(static_cast<ProgramEntry*>(c->element)->name ? static_cast<ProgramEntry*>(c->element)->name : "",
                                  program->name ? program->name : "", 60) == 0;
        if (!listed) entered->programs.Append(program);
    }
}

}  // namespace pass3
