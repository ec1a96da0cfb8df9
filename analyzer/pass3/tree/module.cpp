// The exports of anapass3: sessions, PASS3 and the record-layout queries.
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <exception>
#include <new>
#include <string>
#include <vector>

#include "analyzer/errorlist.h"
#include "analyzer/host.h"
#include "analyzer/memory.h"
#include "analyzer/options.h"
#include "analyzer/passblock.h"
#include "lalr/tables.h"
#include "pass3/database.h"
#include "pass3/grammar_counts.h"
#include "pass3/parser.h"
#include "pass3/query.h"
#include "pass3/records.h"
#include "platform/codepage.h"
#include "platform/message.h"

using namespace pass3;

namespace {

// One table set for the whole process, whatever the session. LoadTables fills it, PASS3 parses
// through its View(), and OrvaneModuleDetach frees it.
lalr::ParserTableSet g_tables;

const ana::FatalTexts kFatalTexts{"Parlenta",
                                  {"Analysis process cannot be continued in error.\nExit application.",
                                   "Memory is insufficient in analyzing.\nExit application.",
                                   "File access error occured in analyzing.\nExit application."}};

// Gives 0 once no table is missing, so a repeated call costs a single check. Nothing records a
// failed load: the next call tries again, which is why PASS3 can call it although
// OrvaneModuleAttach may already have done so.
int LoadTables() {
    if (!g_tables.Missing()) return 0;
    char folder[512] = {};
    if (ana::GetAnalyzerDirectory(folder, sizeof folder) == 0) return 1;
    // The counts come from the grammar this library was built with and travel with the load. The
    // 30 is also one of the two base numbers whose files InitializeAnalyzer looks for.
    g_tables.Load(folder, 30,
                  {kGrammarRules, kGrammarStates, kGrammarNonterminals, kGrammarTableEntries,
                   kGrammarFinalState});
    return g_tables.Missing();
}

std::string Option(const char* profile, const char* key, size_t size = 512) {
    // The buffer has one zeroed byte more than the size passed on, so the text is terminated even
    // when the callee fills all of that size. Returning through c_str() cuts the string at its
    // first null; an option that writes nothing comes back empty.
    std::string buf(size + 1, '\0');
    ana::GetOtherOption(profile, key, buf.data(), size);
    return buf.c_str();
}

}  // namespace

// Makes a shallow copy of h, whose session and root carry over, while the object is replaced even
// when the new one is null. A given program also sets the module; a null program leaves program
// and module as they were. The caller owns the copy; null means that memory failed.
AnalysisHandle* pass3::CopyHandle(const AnalysisHandle* h, ProgramEntry* program, void* object) {
    auto* n = TryNew<AnalysisHandle>();
    if (!n) return nullptr;
    *n = *h;
    if (program) {
        n->program = program;
        // The module is read from the outermost program, so the walk climbs the parents first. For
        // a program nested two deep it takes two steps.
        ProgramEntry* top = program;
        while (top->parent) top = top->parent;
        n->module = top->module;
    }
    n->object = object;
    return n;
}

namespace {

// Depth-first search for the first node with this id, node itself included. Siblings of the
// starting node are not searched, and a null start gives null, which lets callers pass on a lookup
// that found nothing.
SyntaxNode* FindNode(SyntaxNode* node, uint32_t id) {
    if (!node) return nullptr;
    if (node->id == id) return node;
    for (SyntaxNode* c = node->FirstChild(); c; c = c->next)
        if (SyntaxNode* f = FindNode(c, id)) return f;
    return nullptr;
}

// The cast is unchecked: the handle must have been made for a data item. Handles in program
// records carry a null object (see NewProgramRecord) and must not come here.
DataItem* ItemOf(const ITEMINFO* r) {
    return static_cast<DataItem*>(r->handle->object);
}

// Builds a chain of ITEMINFO for `items` (null entries end nothing); 0 for
// none, 1 when memory fails (everything made is freed).
template <typename Items>
uintptr_t ItemChain(const AnalysisHandle* h, const Items& items, bool keepModule = false) {
    ITEMINFO* first = nullptr;
    ITEMINFO** link = &first;
    for (DataItem* item : items) {
        auto* r = TryNew<ITEMINFO>();
        // With keepModule the null program makes CopyHandle keep both program and module of h;
        // without it the module is derived again from the outermost program. When r failed, no
        // handle is attempted.
        AnalysisHandle* handle = r ? CopyHandle(h, keepModule ? nullptr : h->program, item) : nullptr;
        // Either allocation may have failed. The new record is not linked in yet, so it is freed
        // apart from the chain, while FreeItemChain releases the earlier records together with
        // their handles.
        if (!r || !handle) {
            ana::AnalyzerFree(r);
            FreeItemChain(first);
            return 1;
        }
        r->handle = handle;
        // The name is borrowed from the item. Deleting a record therefore leaves it alone, and it
        // must not be used once the item is gone.
        r->name = item->name;
        r->line = static_cast<int32_t>(item->node ? item->node->firstLine : 0);
        *link = r;
        link = &r->next;
    }
    // No allocated record can have the address 1, which leaves that value free to signal a memory
    // failure. Callers have to rule out 0 and 1 before they cast the result back to a pointer.
    return reinterpret_cast<uintptr_t>(first);
}


}  // namespace

extern "C" {

__attribute__((visibility("default"))) int OrvaneModuleAttach(void) {
    return LoadTables();
}

__attribute__((visibility("default"))) void OrvaneModuleDetach(void) {
    g_tables.Free();
}

__attribute__((visibility("default"))) uint32_t GetAnalyzerVersion(void) {
    return 0x0001280A;
}

__attribute__((visibility("default"))) int32_t InitializeAnalyzer(uint32_t* session,
                                                                  uint32_t* root) {
    // The session limit comes first, before the installation is looked at.
    if (SessionsFull()) return 1;
    // The install folder is looked up in 150 bytes, and a separator is added
    // only while the value's length plus 2 stays below that: a value of 148
    // characters without a final separator is refused.
    char folder[512] = {};
    uint32_t size = 150;
    if (ana::GetProductDirectory(nullptr, folder, &size) != ana::kRegOk) return 1;
    // `stored` is the length of the value without its terminator and `len` the length of what now
    // stands in the folder, so len > stored shows that a separator was added. A stored length of
    // 147 passes, as 147 + 2 is 149; 148 gives 150 and is refused.
    const size_t stored = size > 0 ? size - 1 : 0, len = std::strlen(folder);
    if (len == 0 || (len > stored && stored + 2 >= 150)) return 1;
    // Every parser table of the installation must be there and readable: a
    // look at each, without opening it (the passes map them as they need).
    for (int first : {20, 30}) {
        // Nine files for each base: cbtab20.tbl to cbtab28.tbl, then cbtab30.tbl to cbtab38.tbl.
        // The name is appended straight to the folder, which must already end in its separator. An
        // unreadable table returns 2, apart from the 1 given for a full session list or a bad
        // folder.
        for (int k = 0; k < 9; ++k) {
            std::string path = std::string(folder) + "cbtab" + std::to_string(first + k) + ".tbl";
            if (access(path.c_str(), R_OK) != 0) return 2;
        }
    }
    return OpenCallerSession(session, root);
}

__attribute__((visibility("default"))) void TerminateAnalyzer(uint32_t session) {
    CloseSession(session);
}

__attribute__((visibility("default"))) int32_t PASS3(AnalysisResult** result,
                                                     ana::AnalyzerPassBlock* block) {
    // A null block returns before result is touched, so *result keeps its old value. Past this
    // point a failed call leaves *result null and gives its reason in block->status.
    if (!block) return 1;
    if (result) *result = nullptr;
    block->errorLine = 0;
    // This exit comes before SetUpParse, so it leaves only the status: no error record is made and
    // no error list is written.
    if (!SelectAnalyzerSession(block->context)) {
        block->status = 3;
        return 1;
    }
    ana::SetFatalTexts(&kFatalTexts);
    // The tables load when the library is attached; a host that did not
    // attach it (a plain dlopen) gets them here.
    LoadTables();
    // A block without a root falls back to its context for the lookup. A null result is not
    // refused here but further down, where it can be reported as an error record.
    AnalyzerRoot* root = SessionRoot(block->root ? block->root : block->context);
    // Taken from the status record of the run: when an error list was already written, the list
    // appended below gets no second header.
    const bool headerWritten = block->statusRecord && block->statusRecord->errorListWritten;
    const char* source = block->source ? block->source : "";
    // Both are declared outside the try because the cleanup after the handlers reads them to see
    // how far the call came: nothing made, only the path copied, or a module created.
    SourceModule* added = nullptr;
    char* path = nullptr;
    try {
        path = static_cast<char*>(ana::AnalyzerAlloc(std::strlen(source) + 1));
        std::strcpy(path, source);
        SetUpParse(source);
        ParseState& parse = CurrentParse();
        auto record = [&](uint32_t code) {
            ana::AppendErrorRecord(&parse.errorsFirst, &parse.errorsLast,
                                   ana::NewErrorRecord(source, 0, code, nullptr, nullptr));
            ++parse.errorCount;
        };
        bool failed = false;
        if (g_tables.Missing() || !root) {
            block->status = 3;
            record(3);
            failed = true;
        } else if (root->FindModule(path)) {
            // A root holds a source name once. RemoveModule takes a module out by its name, so a
            // second module of the same name could not be told from the first.
            block->status = 3;
            record(4);
            failed = true;
        } else {
            added = static_cast<SourceModule*>(ana::AnalyzerAlloc(sizeof(SourceModule)));
            // The module takes over the copied path, and it joins the root before parsing starts.
            // A parse that fails must therefore take it out again, which the code after the
            // handlers does.
            added->sourceName = path;
            added->root = root;
            root->modules.Append(added);
            const std::string dump = Option(block->optionsProfile, "DEEPPRINT");
            ParseResult parsed = ParseTokenStream(g_tables.View(), block->tokenStream);
            added->tree = parsed.root;
            added->lineMap = parsed.lineMap;
            // A tree alone is not success: the parse may return a root and still have counted
            // errors. Either sign leads to status 3.
            if (!parsed.root || parse.errorCount > 0) {
                block->status = 3;
                const auto work = static_cast<int32_t>(parse.errorWorkLine);
                block->errorLine = parsed.lineMap ? parsed.lineMap->SourceLine(work, source) : work;
                failed = true;
            } else {
                // The dump comes before the databases are built: a run that
                // fails in their build (memory running out) still leaves it.
                if (!dump.empty()) DumpTree(added->tree, dump.c_str());
                CollectPrograms(added, Option(block->optionsProfile, "ANALYZE") == "Proc",
                                block->statusRecord ? block->statusRecord->currencyList : nullptr);
                root->LinkModules(added);
                root->BuildCopyGraph(added);
                auto* handle = static_cast<AnalysisHandle*>(ana::AnalyzerAlloc(sizeof(AnalysisHandle)));
                *handle = {block->context, root, added, nullptr, nullptr};
                auto* res = static_cast<AnalysisResult*>(ana::AnalyzerAlloc(sizeof(AnalysisResult)));
                *res = {handle, added->sourceName};
                // The result is handed out last, after every build step and allocation that can
                // throw. An exception before this point leaves *result null and the module is
                // removed; the return just below skips that cleanup, so the module stays in the
                // root. With a null result pointer the module is kept as well.
                if (result) *result = res;
                block->status = 0;
                return 0;
            }
        }
        if (failed) {
            const std::string level = Option(block->optionsProfile, "PARSERLEVEL");
            const std::string errorFile = Option(block->optionsProfile, "ERRORFILE");
            // The list is appended to the named file, and only when there is a record to print.
            // The level V10L10A turns it off. A run ended by an exception does not come through
            // here, so it writes no list.
            if (level != "V10L10A" && !errorFile.empty() && parse.errorsFirst) {
                const bool header = !headerWritten && Option(block->optionsProfile, "HEADER", 4) != "No";
                ana::WriteErrorList(errorFile.c_str(), "a", header, source, parse.errorsFirst);
            }
        }
    } catch (const ana::AnalyzerFatalError& e) {
        // The fatal exit fails the call; the host goes on.
        block->status = e.code == 1 ? 1 : 3;
    } catch (const std::bad_alloc&) {
        // Running out of memory reports the same status as a fatal error of code 1.
        block->status = 1;
    }
    // Reached after a refused or failed parse and after either exception. When the root already
    // held the source name, `added` is still null: only the copied path is freed and the earlier
    // module stays in place.
    if (added)
        root->RemoveModule(added->sourceName);
    else if (path)
        ana::AnalyzerFree(path);  // no module took the copied path
    return 1;
}

// The program summary: name, line of the identification division, name form,
// nesting, INITIAL (1) and COMMON (2) attributes, and USING (0 when the
// procedure division has a USING phrase).
extern "C++" {
// Fills all fields from the program's syntax tree. The name is borrowed from the program entry, so
// deleting the record does not free it.
void pass3::FillProgramSummary(ProgramEntry* p, PROGRAMINFO* r) {
    r->name = p->name;
    SyntaxNode* id = nullptr;
    for (SyntaxNode* c = p->header->FirstChild(); c; c = c->next)
        if (c->id == N_identification_division) id = c;
    // Without an identification division the line of the whole program header stands in.
    r->line = static_cast<int32_t>(id ? id->firstLine : p->header->firstLine);
    r->nameForm = p->nameIsWord ? 1 : 2;
    r->nesting = p->parent ? 2 : 1;
    // The two values add up, so a program that is both INITIAL and COMMON gives 3.
    r->attributes = 0;
    for (SyntaxNode* c = id ? id->FirstChild() : nullptr; c; c = c->next) {
        if (c->id != N_identification_division_tail) continue;
        for (SyntaxNode* k = c->FirstChild(); k; k = k->next) {
            if (!k->IsLeaf() || k->category != kKeyword) continue;
            if (k->GetKeywordId() == 431) r->attributes += 1;  // INITIAL
            if (k->GetKeywordId() == 304) r->attributes += 2;  // COMMON
        }
    }
    SyntaxNode* body = nullptr;
    for (SyntaxNode* c = p->header->FirstChild(); c; c = c->next)
        if (c->id == N_program_body) body = c;
    SyntaxNode* procedure = nullptr;
    for (SyntaxNode* c = body ? body->FirstChild() : nullptr; c; c = c->next)
        if (c->id == N_procedure_division) procedure = c;
    // The USING phrase stands in the division's header: the statements
    // below it need no search.
    SyntaxNode* heading = nullptr;
    for (SyntaxNode* c = procedure ? procedure->FirstChild() : nullptr; c && !heading; c = c->next)
        if (c->id == N_procedure_division_header) heading = c;
    // FindNode accepts a null heading, so a program without a procedure division gets 1, the same
    // as one whose header has no USING phrase.
    r->usingFlag = FindNode(heading, N_procedure_division_using_part) ? 0 : 1;
    r->reserved = -1;
}
}  // extern "C++"

extern "C++" {
// Frees the records along with their handles, reading `next` before each one goes. It selects no
// session, unlike DeletePROGRAMINFO; the exported queries that lead here have done so already.
void pass3::FreeProgramChain(PROGRAMINFO* first) {
    while (first) {
        PROGRAMINFO* n = first->next;
        ana::AnalyzerFree(first->handle);
        ana::AnalyzerFree(first);
        first = n;
    }
}

PROGRAMINFO* pass3::NewProgramRecord(const AnalysisHandle* from, ProgramEntry* p) {
    auto* r = TryNew<PROGRAMINFO>();
    // A record is useless without its handle, so if either allocation fails the half-made record
    // is freed and the caller sees a single null.
    AnalysisHandle* h = r ? CopyHandle(from, p, nullptr) : nullptr;
    if (!h) {
        ana::AnalyzerFree(r);
        return nullptr;
    }
    r->handle = h;
    FillProgramSummary(p, r);
    return r;
}

// Follows the convention of ItemChain: 0 for an empty list, 1 when memory fails and the part
// already built has been freed, otherwise the address of the first record. The chain keeps the
// order of `programs`.
uintptr_t pass3::ProgramChain(const AnalysisHandle* from, const std::vector<ProgramEntry*>& programs) {
    PROGRAMINFO* first = nullptr;
    PROGRAMINFO** link = &first;
    for (ProgramEntry* p : programs) {
        PROGRAMINFO* r = NewProgramRecord(from, p);
        if (!r) {
            FreeProgramChain(first);
            return 1;
        }
        *link = r;
        link = &r->next;
    }
    return reinterpret_cast<uintptr_t>(first);
}
}  // extern "C++"

// List elements are untyped, so the list passed in must hold program entries. Copying them out
// lets ProgramChain serve both lists and single programs.
static std::vector<ProgramEntry*> ProgramsOf(const ObjectList& list) {
    std::vector<ProgramEntry*> out;
    for (ObjectCell* c = list.first; c; c = c->next) out.push_back(static_cast<ProgramEntry*>(c->element));
    return out;
}

__attribute__((visibility("default"))) uintptr_t GetProgInModule(AnalysisResult* result) {
    // The session comes from the handle inside the argument. If it cannot be selected the answer
    // is 0, the same as for a module without programs.
    if (!result || !SelectAnalyzerSession(result->handle->session)) return 0;
    return ProgramChain(result->handle, ProgramsOf(result->handle->module->programs));
}

__attribute__((visibility("default"))) uintptr_t GetInternalProg(PROGRAMINFO* program) {
    if (!program || !SelectAnalyzerSession(program->handle->session)) return 0;
    return ProgramChain(program->handle, ProgramsOf(program->handle->program->nested));
}

__attribute__((visibility("default"))) uintptr_t GetExternalProg(PROGRAMINFO* program) {
    if (!program || !SelectAnalyzerSession(program->handle->session)) return 0;
    ProgramEntry* parent = program->handle->program->parent;
    // An outermost program has no container and gives 0. The PROGRAMINFO queries also need a
    // program in the handle, which NewProgramRecord puts there.
    if (!parent) return 0;
    return ProgramChain(program->handle, {parent});
}

// Filters the program's flat chain of items, keeping their order: level 1 entries, and level 77
// ones too when with77 is set. A program without a database gives an empty list and so 0.
static uintptr_t RecordsOfLevel(PROGRAMINFO* program, bool with77) {
    if (!program || !SelectAnalyzerSession(program->handle->session)) return 0;
    ProgramDatabase* db = program->handle->program->database;
    std::vector<DataItem*> items;
    for (DataItem* i = db ? db->firstItem : nullptr; i; i = i->next)
        if (i->level == 1 || (with77 && i->level == 77)) items.push_back(i);
    return ItemChain(program->handle, items);
}

__attribute__((visibility("default"))) uintptr_t GetDefineRecInProg(PROGRAMINFO* program) {
    return RecordsOfLevel(program, false);
}

__attribute__((visibility("default"))) uintptr_t GetDefineItemInProg(PROGRAMINFO* program) {
    return RecordsOfLevel(program, true);
}

static uintptr_t Children(ITEMINFO* item, bool skipRedefines) {
    if (!item || !SelectAnalyzerSession(item->handle->session)) return 0;
    std::vector<DataItem*> items;
    for (ObjectCell* c = ItemOf(item)->children.first; c; c = c->next) {
        auto* child = static_cast<DataItem*>(c->element);
        // Children also hold entries that are no subordinate items, such as the index names kept
        // at level 200 that GetOccurs looks up. Levels 2 to 49 let through group and elementary
        // items and leave out 66, 77 and 88.
        if (child->level < 2 || child->level > 49) continue;
        // A redefining child shares the place of another one. GetChildItem leaves it out,
        // GetChildLevel lists it.
        if (skipRedefines && child->RedefinesOf()) continue;
        items.push_back(child);
    }
    return ItemChain(item->handle, items);
}

__attribute__((visibility("default"))) uintptr_t GetChildLevel(ITEMINFO* item) {
    return Children(item, false);
}

__attribute__((visibility("default"))) uintptr_t GetChildItem(ITEMINFO* item) {
    return Children(item, true);
}

__attribute__((visibility("default"))) uintptr_t GetParentItem(ITEMINFO* item) {
    if (!item || !SelectAnalyzerSession(item->handle->session)) return 0;
    DataItem* i = ItemOf(item);
    // Entries of level 1 and 77 give 0 whether or not a parent is set for them.
    if (i->level == 1 || i->level == 77 || !i->parent) return 0;
    std::vector<DataItem*> one{i->parent};
    return ItemChain(item->handle, one, true);
}

uintptr_t CheckClauseData(ITEMINFO* item);
void DeleteITEMINFO(ITEMINFO* item);
void DeleteCLAUSEDATA(CLAUSEDATA* data);

__attribute__((visibility("default"))) uintptr_t GetNextItem(ITEMINFO* item) {
    if (!item || !SelectAnalyzerSession(item->handle->session)) return 0;
    DataItem* i = ItemOf(item);
    if (i->level == 77) return 0;
    // `next` is the flat chain that RecordsOfLevel walks too, so the entry after a group can be
    // its own first child. The walk below decides which entries count.
    DataItem* n = i->next;
    while (n) {
        if (n->level == 200 || n->level == 88) {
            n = n->next;
        } else if (n->RedefinesOf()) {
            // A redefining entry is passed over together with everything below it. After 05 B
            // REDEFINES A with 10 C and 10 D, v is 5, so C and D are skipped and the walk stops at
            // a following 05 E, since 5 <= 5. E then goes through the outer tests itself, as it
            // may redefine something too.
            const int32_t v = n->level;
            n = n->next;
            while (n && !(n->level <= v || n->level >= 66)) n = n->next;
        } else {
            break;
        }
    }
    // Reaching level 1 means another record has begun, and 77 stands on its own, so both end the
    // search with 0. A level 66 entry is let through.
    if (!n || n->level < 2 || n->level > 99 || n->level == 77) return 0;
    std::vector<DataItem*> one{n};
    uintptr_t result = ItemChain(item->handle, one, true);
    if (result <= 1) return result;
    // A REDEFINES whose object was not found still does not take a place of
    // its own: the entry after it follows.
    auto* record = reinterpret_cast<ITEMINFO*>(result);
    // CheckClauseData reads the clause from the syntax tree, so it sees a REDEFINES that
    // RedefinesOf() could not resolve to an item. Bit 0x4 of `extra` carries it.
    uintptr_t clauses = CheckClauseData(record);
    if (clauses == 1) {
        DeleteITEMINFO(record);
        return 1;
    }
    const bool redefines = reinterpret_cast<CLAUSEDATA*>(clauses)->extra & 0x4;
    DeleteCLAUSEDATA(reinterpret_cast<CLAUSEDATA*>(clauses));
    if (!redefines) return result;
    // The search goes on from the rejected record, which must live until the call returns because
    // its handle is read there. Only then is it freed.
    uintptr_t next = GetNextItem(record);
    DeleteITEMINFO(record);
    return next;
}

__attribute__((visibility("default"))) int32_t GetLevelNo(ITEMINFO* item) {
    // The handle is read at once, so item must not be null here. The same holds for the other
    // queries without a null test at their top.
    SelectAnalyzerSession(item->handle->session);
    return ItemOf(item)->level;
}

__attribute__((visibility("default"))) uint32_t GetLength(ITEMINFO* item) {
    SelectAnalyzerSession(item->handle->session);
    DataItem* i = ItemOf(item);
    int32_t len = i->GetLength();
    // Length 0 means that none is known yet: the layout is worked out on the first demand and the
    // length read again. If it is still 0, the caller gets 0xFFFFFFFF.
    if (len == 0) {
        i->EnsureLayout();
        len = i->GetLength();
        if (len == 0) return 0xFFFFFFFFu;
    }
    return static_cast<uint32_t>(len);
}

__attribute__((visibility("default"))) int32_t GetDataClass(ITEMINFO* item) {
    SelectAnalyzerSession(item->handle->session);
    DataItem* i = ItemOf(item);
    int32_t c = i->GetDataClass();
    // Class 0 is treated as not yet determined and triggers the layout. Anything not positive
    // after that is reported as -1, so 0 never reaches the caller.
    if (c == 0) {
        i->EnsureLayout();
        c = i->GetDataClass();
    }
    return c > 0 ? c : -1;
}

__attribute__((visibility("default"))) uintptr_t GetRelative(ITEMINFO* item) {
    SelectAnalyzerSession(item->handle->session);
    DataItem* i = ItemOf(item);
    auto* r = TryNew<DISPDATA>();
    if (!r) return 1;
    int32_t byte = i->GetOffset();
    // An offset of -1 asks for the layout. The bit offset is read after this step, not before, so
    // that both parts come from the same state of the item. The record carries the session itself,
    // so it can be deleted after the item record is gone.
    if (byte == -1) {
        i->EnsureLayout();
        byte = i->GetOffset();
    }
    *r = {item->handle->session, byte, i->GetBitOffset()};
    return reinterpret_cast<uintptr_t>(r);
}

__attribute__((visibility("default"))) uintptr_t GetAttributeOfNumericItem(ITEMINFO* item) {
    // GetDataClass also selects the session and works out the layout if needed, so it has to come
    // first. Classes 10 to 16 and 19 pass; 17, 18 and the -1 of an unknown class give 0.
    const int32_t cls = GetDataClass(item);
    if (cls < 10 || (cls > 16 && cls != 19)) return 0;
    auto* r = TryNew<NUMERICDATA>();
    if (!r) return 1;
    NumericAttributes a = AnalyzeNumericItem(ItemOf(item), cls);
    *r = {item->handle->session, a.total, a.integer, a.fraction, a.flags};
    return reinterpret_cast<uintptr_t>(r);
}

__attribute__((visibility("default"))) uintptr_t GetUsage(ITEMINFO* item) {
    SelectAnalyzerSession(item->handle->session);
    return reinterpret_cast<uintptr_t>(GetUsageText(ItemOf(item)));
}

// Frees one record and its handle, not the chain behind it: a caller walking a chain must read
// `next` first. The data item and its name stay.
__attribute__((visibility("default"))) void DeleteITEMINFO(ITEMINFO* item) {
    if (!item || !SelectAnalyzerSession(item->handle->session)) return;
    ana::AnalyzerFree(item->handle);
    ana::AnalyzerFree(item);
}

__attribute__((visibility("default"))) void DeletePROGRAMINFO(PROGRAMINFO* program) {
    if (!program || !SelectAnalyzerSession(program->handle->session)) return;
    ana::AnalyzerFree(program->handle);
    ana::AnalyzerFree(program);
}

__attribute__((visibility("default"))) void DeleteDISPDATA(DISPDATA* data) {
    if (!data || !SelectAnalyzerSession(data->session)) return;
    ana::AnalyzerFree(data);
}

__attribute__((visibility("default"))) void DeleteNUMERICDATA(NUMERICDATA* data) {
    if (!data || !SelectAnalyzerSession(data->session)) return;
    ana::AnalyzerFree(data);
}

// Does nothing on purpose: texts such as the copy from GetPictureData remain with the session, so
// a caller may pass them here without effect.
__attribute__((visibility("default"))) void DeleteString(const char*) {}

// The message boxes of the analyzer's callers. Texts are held here in UTF-8
// and shown in the system code page, as every message of the suite.
namespace {

// Only the text is converted from UTF-8. The caption is passed on as it is, so it must already be
// in the system code page; a null one becomes empty.
int ShowAnalyzerMessage(void* window, const char* utf8, const char* caption, unsigned style) {
    return plat::message_box(static_cast<QWidget*>(window), plat::from_utf8(utf8),
                             caption ? std::string_view(caption) : std::string_view(), style);
}

const char* const kQueryMemoryText = "解析情報取得中にﾒﾓﾘ不足が発生しました。";
const char* const kQueryFailureText = "解析情報取得中に異常が発生しました。";

}  // namespace

// Code 1 is the value the queries return when memory fails and selects the memory text. Any other
// code shows the general failure text.
__attribute__((visibility("default"))) int32_t EXAPIMessageBoxByPtr(void* window,
                                                                    const char* caption,
                                                                    uint16_t code) {
    return ShowAnalyzerMessage(window, code == 1 ? kQueryMemoryText : kQueryFailureText, caption,
                               plat::kMbTaskModal);
}

__attribute__((visibility("default"))) int32_t EXAPIMessageBoxByValue(void* window,
                                                                      const char* caption,
                                                                      int32_t value) {
    // Here the memory failure is marked by -2, not by 1 as in EXAPIMessageBoxByPtr.
    return ShowAnalyzerMessage(window, value == -2 ? kQueryMemoryText : kQueryFailureText, caption,
                               plat::kMbTaskModal);
}

__attribute__((visibility("default"))) int32_t PARSERMessageBox(void* window, const char* caption,
                                                                uint32_t style, int32_t code) {
    static const char* const kTexts[8] = {
        "オプション解析に必要なﾓｼﾞｭｰﾙがありません。", "オプション解析に失敗しました。",
        "文字コード変換に必要なﾓｼﾞｭｰﾙがありません。", "文字コード変換に失敗しました。",
        "画面帳票定義体解析に必要なﾓｼﾞｭｰﾙがありません。", "画面帳票定義体解析に失敗しました。",
        "ﾌｧｲﾙ定義体解析に必要なﾓｼﾞｭｰﾙがありません。", "ﾌｧｲﾙ定義体解析に失敗しました。"};
    // Codes 10 to 17 index the table from 0, so 13 shows kTexts[3]; the range test keeps other
    // codes from reading outside it.
    const char* text = code >= 10 && code <= 17 ? kTexts[code - 10]
                                                : "解析処理中に予期しないｴﾗｰを検出しました。";
    // Converted here because ShowAnalyzerMessage does not convert captions. The named string keeps
    // the bytes alive while the box is shown.
    const std::string defaultCaption = plat::from_utf8("COBOL Toolyard ｱﾅﾗｲｻﾞ");
    return ShowAnalyzerMessage(window, text, caption ? caption : defaultCaption.c_str(),
                               style ? style : 48);
}

// A copy of the item's PICTURE string (the session keeps it); 0 without one.
__attribute__((visibility("default"))) uintptr_t GetPictureData(ITEMINFO* item) {
    SelectAnalyzerSession(item->handle->session);
    const char* pic = ItemOf(item)->GetPicture();
    if (!pic) return 0;
    // A copy is needed because the exchange below edits the text in place, and the item's own
    // string must stay unchanged for later queries.
    char* copy = static_cast<char*>(ana::AnalyzerAlloc(std::strlen(pic) + 1));
    std::strcpy(copy, pic);
    // The program's currency sign and the backslash trade places.
    const char currency = item->handle->program ? item->handle->program->currency : '\\';
    if (currency != '\\')
        for (char* c = copy; *c; ++c) {
            // One pass with an else, so that a character just exchanged is not changed back. With
            // the currency sign $ the picture $$9 becomes \\9, and a backslash becomes $. Without
            // a program, or with a backslash as the sign, the copy stays as it is.
            if (*c == currency)
                *c = '\\';
            else if (*c == '\\')
                *c = currency;
        }
    return reinterpret_cast<uintptr_t>(copy);
}

// The item's offsets from the start of its parent.
__attribute__((visibility("default"))) uintptr_t GetDisplacementOfParent(ITEMINFO* item) {
    SelectAnalyzerSession(item->handle->session);
    auto* r = TryNew<DISPDATA>();
    if (!r) return 1;
    r->session = item->handle->session;
    DataItem* it = ItemOf(item);
    DataItem* parent = it->level == 1 || it->level == 77 ? nullptr : it->parent;
    // Level 1 and 77 items and those without a parent get the record with the offsets TryNew left
    // in it; the code counts on fresh records being zeroed.
    if (!parent) return reinterpret_cast<uintptr_t>(r);
    int32_t p = parent->GetOffset();
    if (p == -1) {
        parent->EnsureLayout();
        p = parent->GetOffset();
    }
    const int32_t pb = parent->GetBitOffset();
    // Below -1 the parent offers no base to subtract from, so both offsets are reported as -1.
    if (p < -1) {
        r->byteOffset = r->bitOffset = -1;
        return reinterpret_cast<uintptr_t>(r);
    }
    // The first child that takes its own place starts where its parent does.
    for (ObjectCell* c = parent->children.first; c; c = c->next) {
        // Only the first child that is an ordinary level and redefines nothing matters. If it is
        // the item, the zero offsets go back without its own layout being asked for; otherwise the
        // loop ends and the difference is worked out below.
        auto* child = static_cast<DataItem*>(c->element);
        if (child->level < 2 || child->level > 49 || child->RedefinesOf()) continue;
        if (child == it) return reinterpret_cast<uintptr_t>(r);
        break;
    }
    int32_t b = it->GetOffset();
    if (b == -1) {
        it->EnsureLayout();
        b = it->GetOffset();
    }
    int32_t ib = it->GetBitOffset();
    // Borrows a byte when the item's bit lies before the parent's. With the parent at byte 10, bit
    // 6 and the item at byte 12, bit 2, b becomes 11 and ib 10, which gives 1 byte and 4 bits: 12
    // bits, as 98 - 86.
    if (ib < pb) {
        b -= 1;
        ib += 8;
    }
    r->byteOffset = b - p;
    r->bitOffset = ib - pb;
    return reinterpret_cast<uintptr_t>(r);
}

namespace {

const char* FigurativeText(int32_t keyword) {
    switch (keyword) {
        case 632: return "ZERO";
        case 633: return "SPACE";
        case 634: return "HIGH-VALUE";
        case 635: return "LOW-VALUE";
    }
    return "KEY-WORD";
}

// The value of one value node (uniq_name_or_constant): its text and, for a
// name, the name.
void ValueOf(const ProgramEntry* p, SyntaxNode* v, const char** value, const char** name) {
    // The outputs are written only for a form recognised here, so the caller must have cleared
    // them. *value may point into the syntax tree, at a fixed literal or at a new allocation, so
    // nobody may free it through the record.
    SyntaxNode* c = v ? v->FirstChild() : nullptr;
    if (!c) return;
    if (c->id == N_identifier) {
        SyntaxNode* leaf = c;
        while (leaf && !leaf->IsLeaf()) leaf = leaf->FirstChild();
        // A SYMBOLIC CONSTANT name: the name, and its value when the program
        // defines it.
        if (leaf && leaf->category == kItem) {
            *name = leaf->Names()->First();
            ResolveSymbolicConstant(p, *name, value);
        }
        return;
    }
    if (c->id != N_constant) return;
    SyntaxNode* first = c->FirstChild();
    if (!first) return;
    if (first->IsLeaf() && (first->category == kInt || first->category == kChar)) {
        *value = first->Text();
    } else if (first->IsLeaf() && first->category == kKeyword && first->next &&
               first->next->category == kInt) {
        // A signed number: its sign and its digits.
        const char* digits = first->next->Text();
        // Two extra bytes: one for the sign, one for the terminator. Digits 12 after keyword 716
        // become -12 in four bytes; any other keyword gives a plus sign.
        char* text = static_cast<char*>(ana::AnalyzerAlloc(std::strlen(digits) + 2));
        text[0] = first->GetKeywordId() == 716 ? '-' : '+';
        std::strcpy(text + 1, digits);
        *value = text;
    } else if (first->id == N_figurative_constant) {
        SyntaxNode* k = first->FirstChild();
        if (!k || !k->IsLeaf()) return;
        // Keyword 263 opens the ALL form, which needs the node after it; any other figurative
        // constant is complete in its one keyword.
        if (k->GetKeywordId() != 263) {
            *value = FigurativeText(k->GetKeywordId());
            return;
        }
        SyntaxNode* what = k->next;
        // Put together in a local string first, for example ALL followed by SPACE, because the
        // part after ALL may be a keyword or a literal. The result has to outlive the function,
        // hence the copy.
        std::string text = "ALL ";
        if (what && what->category == kKeyword) {
            text += FigurativeText(what->GetKeywordId());
        } else if (what) {
            text += what->Text();
        }
        char* copy = static_cast<char*>(ana::AnalyzerAlloc(text.size() + 1));
        std::memcpy(copy, text.data(), text.size());
        *value = copy;
    }
}

// Collects the values of n and its siblings in source order, as pairs whose second part is null
// for a single value. It does not go down into a node it has matched, so the two ends of a range
// are not listed again as single values.
void CollectValues(SyntaxNode* n, std::vector<std::pair<SyntaxNode*, SyntaxNode*>>* out) {
    for (; n; n = n->next) {
        if (n->id == N_constant_clause_through) {
            out->emplace_back(n->FirstChild(), n->FirstChild() ? n->FirstChild()->next : nullptr);
        } else if (n->id == N_uniq_name_or_constant) {
            out->emplace_back(n, nullptr);
        } else if (n->HasChildren()) {
            CollectValues(n->FirstChild(), out);
        }
    }
}

}  // namespace

__attribute__((visibility("default"))) void DeleteLITERALDATA(LITERALDATA* data) {
    if (!data || !SelectAnalyzerSession(data->session)) return;
    // One call frees the whole chain, unlike DeleteITEMINFO. The session of the first record
    // serves for all, since GetValue gives every record the same one. The texts are left alone
    // because the records may not own them.
    while (data) {
        LITERALDATA* n = data->next;
        ana::AnalyzerFree(data);
        data = n;
    }
}

// The values of the item's VALUE clause, a record per value or range.
__attribute__((visibility("default"))) uintptr_t GetValue(ITEMINFO* item) {
    SelectAnalyzerSession(item->handle->session);
    SyntaxNode* clause = FindNode(ItemOf(item)->node, N_value_clause);
    if (!clause) return 0;
    std::vector<std::pair<SyntaxNode*, SyntaxNode*>> values;
    CollectValues(clause->FirstChild(), &values);
    LITERALDATA* first = nullptr;
    LITERALDATA** link = &first;
    // Each pair becomes one record, so a range followed by a single value gives two. For a single
    // value the thru fields stay as TryNew left them. If memory fails, the records made so far are
    // freed and 1 is returned.
    for (auto [v, thru] : values) {
        auto* r = TryNew<LITERALDATA>();
        if (!r) {
            DeleteLITERALDATA(first);
            return 1;
        }
        r->session = item->handle->session;
        ValueOf(item->handle->program, v, &r->value, &r->name);
        if (thru) ValueOf(item->handle->program, thru, &r->thruValue, &r->thruName);
        *link = r;
        link = &r->next;
    }
    return reinterpret_cast<uintptr_t>(first);
}

__attribute__((visibility("default"))) uintptr_t GetRenameBy(ITEMINFO* item) {
    if (!item || !SelectAnalyzerSession(item->handle->session)) return 0;
    DataItem* it = ItemOf(item);
    std::vector<DataItem*> items;
    // An item may have no links at all; the list is then empty and the answer 0.
    for (ObjectCell* c = it->links ? it->links->renamedBy.first : nullptr; c; c = c->next)
        items.push_back(static_cast<DataItem*>(c->element));
    return ItemChain(item->handle, items);
}

__attribute__((visibility("default"))) uintptr_t GetRenameOf(ITEMINFO* item) {
    if (!item || !SelectAnalyzerSession(item->handle->session)) return 0;
    DataItem* it = ItemOf(item);
    if (!it->HasRenamesRange() || !it->links->renamesFrom) return 0;
    // The order matters to the caller: the first record is where the renamed range starts, and a
    // second one, if present, is where it ends.
    std::vector<DataItem*> items{it->links->renamesFrom};
    if (it->links->renamesThru) items.push_back(it->links->renamesThru);
    uintptr_t chain = ItemChain(item->handle, items);
    auto* r = chain > 1 ? reinterpret_cast<ITEMINFO*>(chain) : nullptr;
    // The thru item's line is a line of its own file.
    if (r && r->next && item->handle->module && item->handle->module->lineMap) {
        const int32_t line = item->handle->module->lineMap->Translate(r->next->line);
        if (line != -1) r->next->line = line;
    }
    return chain;
}

namespace {

// One bit per clause, and the 32 clauses fill the word, which is why EXTERNAL, BASED ON and
// REDEFINES have a word of their own in ExtraBit. An id that is no clause gives 0, so the result
// can be OR-ed in unchecked. Callers test these bits, so their values must stay.
uint32_t ClauseBit(uint32_t id) {
    switch (id) {
        case N_global_clause: return 0x80000000u;
        case N_picture_clause: return 0x40000000u;
        case N_usage_clause: return 0x20000000u;
        case N_sign_clause: return 0x10000000u;
        case N_occurs_clause: return 0x08000000u;
        case N_syncronized_clause: return 0x04000000u;
        case N_justified_clause: return 0x02000000u;
        case N_blank_when_zero_clause: return 0x01000000u;
        case N_value_clause: return 0x00800000u;
        case N_character_type_clause: return 0x00400000u;
        case N_printing_position_clause: return 0x00200000u;
        case N_renames_clause: return 0x00100000u;
        case N_blank_screen_clause: return 0x00080000u;
        case N_foreground_color_clause: return 0x00040000u;
        case N_background_color_clause: return 0x00020000u;
        case N_auto_clause: return 0x00010000u;
        case N_secure_clause: return 0x00008000u;
        case N_required_clause: return 0x00004000u;
        case N_full_clause: return 0x00002000u;
        case N_bell_clause: return 0x00001000u;
        case N_blink_clause: return 0x00000800u;
        case N_erase_clause: return 0x00000400u;
        case N_highlight_clause: return 0x00000200u;
        case N_lowlight_clause: return 0x00000100u;
        case N_reverse_video_clause: return 0x00000080u;
        case N_line_number_clause: return 0x00000040u;
        case N_column_number_clause: return 0x00000020u;
        case N_underline_clause: return 0x00000010u;
        case N_type_clause: return 0x00000008u;
        case N_source_clause: return 0x00000004u;
        case N_sum_clause: return 0x00000002u;
        case N_group_indicate_clause: return 0x00000001u;
    }
    return 0;
}

uint32_t ExtraBit(uint32_t id) {
    switch (id) {
        case N_external_clause: return 0x1;
        case N_based_on_clause: return 0x2;
        case N_redefine_clause: return 0x4;
    }
    return 0;
}

// Depth first up to the entry's body: REDEFINES on the way, then the
// clauses of the body.
bool ScanClauses(SyntaxNode* n, CLAUSEDATA* r) {
    for (; n; n = n->next) {
        if (n->id == N_data_description_body) {
            // Only direct children of the body count, so a clause-like node deeper inside one
            // clause sets no bit.
            for (SyntaxNode* c = n->FirstChild(); c; c = c->next) {
                r->clauses |= ClauseBit(c->id);
                r->extra |= ExtraBit(c->id);
            }
            return true;
        }
        if (n->id == N_redefine_clause) r->extra |= 0x4;
        // A true result ends the search at every level of the recursion. Without that, the body of
        // a later entry could add its clauses to this item's record.
        if (n->HasChildren() && ScanClauses(n->FirstChild(), r)) return true;
    }
    return false;
}

}  // namespace

__attribute__((visibility("default"))) uintptr_t CheckClauseData(ITEMINFO* item) {
    SelectAnalyzerSession(item->handle->session);
    auto* r = TryNew<CLAUSEDATA>();
    if (!r) return 1;
    r->session = item->handle->session;
    SyntaxNode* node = ItemOf(item)->node;
    if (node) {
        // The scan below starts at the node's children, unless the node is the body itself, so a
        // REDEFINES at the node has to be caught here. Starting with the children also keeps the
        // node's own siblings, which are other entries, out of the scan.
        if (node->id == N_redefine_clause) r->extra |= 0x4;
        if (node->id == N_data_description_body) {
            ScanClauses(node, r);
        } else {
            ScanClauses(node->FirstChild(), r);
        }
    }
    return reinterpret_cast<uintptr_t>(r);
}

__attribute__((visibility("default"))) void DeleteCLAUSEDATA(CLAUSEDATA* data) {
    if (!data || !SelectAnalyzerSession(data->session)) return;
    ana::AnalyzerFree(data);
}

__attribute__((visibility("default"))) uintptr_t GetRedefineOf(ITEMINFO* item) {
    if (!item || !SelectAnalyzerSession(item->handle->session)) return 0;
    // Null also when the clause names an object that was not found. The clause itself still shows
    // in CheckClauseData.
    DataItem* of = ItemOf(item)->RedefinesOf();
    if (!of) return 0;
    std::vector<DataItem*> one{of};
    return ItemChain(item->handle, one);
}

__attribute__((visibility("default"))) uintptr_t GetRedefineBy(ITEMINFO* item) {
    if (!item || !SelectAnalyzerSession(item->handle->session)) return 0;
    DataItem* it = ItemOf(item);
    std::vector<DataItem*> items;
    for (ObjectCell* c = it->links ? it->links->redefinedBy.first : nullptr; c; c = c->next)
        items.push_back(static_cast<DataItem*>(c->element));
    return ItemChain(item->handle, items);
}

// Accepts null and expects the session to be selected already. The C++ linkage is spelled out
// because the definition stands inside the extern "C" block while the function belongs to a
// namespace used from C++.
extern "C++" void pass3::FreeItemChain(ITEMINFO* r) {
    while (r) {
        ITEMINFO* n = r->next;
        ana::AnalyzerFree(r->handle);
        ana::AnalyzerFree(r);
        r = n;
    }
}

__attribute__((visibility("default"))) void DeleteOCCURSDATA(OCCURSDATA* data) {
    if (!data || !SelectAnalyzerSession(data->session)) return;
    // The nested chains belong to this record and go with it: the DEPENDING ON item, the items of
    // each key, and the index names. Parts never filled in are null, so GetOccurs can hand over a
    // half-built record when memory fails.
    FreeItemChain(data->dependingOn);
    for (KEYDATA* k = data->keys; k;) {
        KEYDATA* n = k->next;
        FreeItemChain(k->keys);
        ana::AnalyzerFree(k);
        k = n;
    }
    FreeItemChain(data->indexNames);
    ana::AnalyzerFree(data);
}

// The OCCURS clause of an item: counts, DEPENDING ON object, every KEY
// clause (chained in source order) and the index names.
__attribute__((visibility("default"))) uintptr_t GetOccurs(ITEMINFO* item) {
    if (!item || !SelectAnalyzerSession(item->handle->session)) return 0;
    DataItem* it = ItemOf(item);
    SyntaxNode* clause = FindNode(it->node, N_occurs_clause);
    SyntaxNode* times = clause ? clause->FirstChild() : nullptr;
    // The repeat count must come first in the clause; without it there is nothing to report and
    // the answer is 0.
    if (!times || times->id != N_occurs_clause_times) return 0;
    auto* r = TryNew<OCCURSDATA>();
    if (!r) return 1;
    r->session = item->handle->session;
    ProgramDatabase* db = item->handle->program ? item->handle->program->database : nullptr;
    // Reads one count, either an integer literal or a name. The name is handed out even when it
    // does not resolve to a number; the count is then 0, so a caller should look at the name
    // before trusting a 0.
    auto count = [&](SyntaxNode* v, const char** name) -> int32_t {
        SyntaxNode* c = v ? v->FirstChild() : nullptr;
        if (c && c->id == N_constant) {
            SyntaxNode* leaf = c->FirstChild();
            return leaf && leaf->category == kInt ? static_cast<int32_t>(std::strtol(leaf->Text(), nullptr, 10)) : 0;
        }
        SyntaxNode* leaf = c;
        while (leaf && !leaf->IsLeaf()) leaf = leaf->FirstChild();
        if (!leaf || leaf->category != kItem) return 0;
        *name = leaf->Names()->First();
        // A count given by a SYMBOLIC CONSTANT name of a number.
        const char* value = nullptr;
        if (ResolveSymbolicConstant(item->handle->program, *name, &value) == 1)
            return static_cast<int32_t>(std::strtol(value, nullptr, 10));
        return 0;
    };
    SyntaxNode* v1 = times->FirstChild();
    // A second value directly after the first makes it a range: OCCURS 1 TO 5 gives minimum 1 and
    // maximum 5. OCCURS 5 sets only the maximum.
    SyntaxNode* v2 = v1 && v1->next && v1->next->id == N_uniq_name_or_constant ? v1->next : nullptr;
    if (v2) {
        r->minimum = count(v1, &r->minimumName);
        r->maximum = count(v2, &r->maximumName);
    } else {
        r->maximum = count(v1, &r->maximumName);
    }
    bool failed = false;
    // Wraps a single item in a record of its own. On a memory failure `out` is not written and
    // `failed` is set, which ends the loops below.
    auto one = [&](DataItem* found, ITEMINFO** out) {
        std::vector<DataItem*> items{found};
        uintptr_t c = ItemChain(item->handle, items, true);
        if (c == 1) failed = true; else *out = reinterpret_cast<ITEMINFO*>(c);
    };
    if (times->next && times->next->id == N_identifier && db) {
        SyntaxNode* leaf = times->next->FirstChild() ? times->next->FirstChild()->FirstChild() : nullptr;
        // The lookup takes the whole name list, so qualifiers can take part. The keys below are
        // looked up by their first name alone.
        if (DataItem* d = leaf && leaf->category == kItem ? db->FindItem(leaf->Names()) : nullptr)
            one(d, &r->dependingOn);
    }
    KEYDATA** keyLink = &r->keys;
    ITEMINFO** indexLink = &r->indexNames;
    // Starts after the last count, wherever that stands. The DEPENDING ON identifier is no child
    // of the counts but their sibling, so it does not turn up in this loop.
    for (SyntaxNode* c = v2 ? v2->next : (v1 ? v1->next : nullptr); c && !failed; c = c->next) {
        if (c->id == N_key_clause && db) {
            SyntaxNode* k = c->FirstChild();
            // A KEY phrase reports its keys only when the program has an
            // item of every name it gives.
            std::vector<DataItem*> keys;
            bool missing = false;
            SyntaxNode* names = k ? k->FirstChild() : nullptr;
            for (SyntaxNode* n = names ? names->FirstChild() : nullptr; n && !missing;
                 n = n->next) {
                SyntaxNode* leaf = n;
                while (leaf && !leaf->IsLeaf()) leaf = leaf->FirstChild();
                if (!leaf || leaf->category != kItem) continue;
                DataItem* found = db->FindItemByName(leaf->Names()->First());
                if (found)
                    keys.push_back(found);
                else
                    missing = true;
            }
            // Left before a KEYDATA is made, so an incomplete phrase leaves no empty record in the
            // chain.
            if (missing || keys.empty()) continue;
            auto* kd = TryNew<KEYDATA>();
            if (!kd) { failed = true; break; }
            kd->direction = k && k->id == N_ascending_key_clause ? 1 : k && k->id == N_descending_key_clause ? 2 : 0;
            *keyLink = kd;
            // The key record joins the chain before its items are built. If they fail, it is
            // already reachable from r, and DeleteOCCURSDATA frees it.
            keyLink = &kd->next;
            const uintptr_t chain = ItemChain(item->handle, keys, true);
            if (chain == 1)
                failed = true;
            else
                kd->keys = reinterpret_cast<ITEMINFO*>(chain);
        } else if (c->id == N_index_clause) {
            SyntaxNode* ids = c->FirstChild();
            for (SyntaxNode* h = ids ? ids->FirstChild() : nullptr; h && !failed; h = h->next) {
                SyntaxNode* leaf = h;
                while (leaf && !leaf->IsLeaf()) leaf = leaf->FirstChild();
                if (!leaf || leaf->category != kItem) continue;
                DataItem* index = nullptr;
                // Index names are kept as children of level 200 of the item itself, so the search
                // stays among its children and cannot pick up an index of the same name from
                // another table.
                for (ObjectCell* ch = it->children.first; ch; ch = ch->next) {
                    auto* d = static_cast<DataItem*>(ch->element);
                    if (d->level == 200 && d->name && std::strcmp(d->name, leaf->Names()->First()) == 0) index = d;
                }
                if (!index) continue;
                one(index, indexLink);
                // Moves on only when a record was made; after a failure the link is still null and
                // must not be followed.
                if (*indexLink) indexLink = &(*indexLink)->next;
            }
        }
    }
    if (failed) {
        // Everything collected so far hangs on r, so one call releases it all before the failure
        // is reported as 1.
        DeleteOCCURSDATA(r);
        return 1;
    }
    return reinterpret_cast<uintptr_t>(r);
}

}  // extern "C"
