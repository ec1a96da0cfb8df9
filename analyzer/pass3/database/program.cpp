// Sessions, the analysis root, source modules, programs and their databases.
#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "analyzer/memory.h"
#include "pass3/database.h"

namespace pass3 {

// Turns a syntax tree into programs with their data items, and keeps the sessions whose memory all
// of this lives in. A session must be current before anything is built, because allocation goes to
// the current area. CollectPrograms makes an entry for each top program and, through recursion,
// for its nested ones; every database is built before the statements are analysed. Data items are
// chained in document order, and the handling of report groups and renames ranges depends on that
// order. The table g_sessions is shared by all session functions, and closing a session takes its
// area away together with the root and whatever was built there.
SyntaxNode* InnerChild(SyntaxNode* node, uint32_t id) {
    for (SyntaxNode* c = node ? node->FirstChild() : nullptr; c; c = c->next)
        if (!c->IsLeaf() && c->id == id) return c;
    return nullptr;
}

// Follows first children only, so a branch whose first path ends in an inner node without children
// gives null, even if a sibling holds a leaf.
SyntaxNode* LeafBelow(SyntaxNode* node) {
    while (node && !node->IsLeaf()) node = node->FirstChild();
    return node;
}

namespace {

// The value leaf of the first SYMBOLIC CONSTANT pair named `name` in the
// special-names bodies below `node`, or none.
SyntaxNode* ConstantValue(SyntaxNode* node, const char* name) {
    for (SyntaxNode* c = node ? node->FirstChild() : nullptr; c; c = c->next) {
        if (c->IsLeaf()) continue;
        // Other inner nodes are searched through, so a body is found at any depth, in document
        // order.
        if (c->id != N_special_name_description_body) {
            if (SyntaxNode* v = ConstantValue(c, name)) return v;
            continue;
        }
        for (SyntaxNode* clause = c->FirstChild(); clause; clause = clause->next) {
            SyntaxNode* first = clause->IsLeaf() ? nullptr : clause->FirstChild();
            if (!first || first->IsLeaf() || first->id != N_special_name_symbolic_Constant_body) continue;
            // The constant bodies are siblings, and each one is a name followed by its value.
            for (SyntaxNode* pair = first; pair; pair = pair->next) {
                SyntaxNode* n = pair->IsLeaf() ? nullptr : pair->FirstChild();
                if (n && n->IsLeaf() && n->category == kItem && n->Names() && n->Names()->First() &&
                    std::strcmp(n->Names()->First(), name) == 0)
                    return LeafBelow(n->next);
            }
        }
    }
    return nullptr;
}

}  // namespace

// InnerChild accepts null, so a missing body or division comes out as null without further tests.
SyntaxNode* EnvironmentDivisionOf(const ProgramEntry* p) {
    return p && p->header ? InnerChild(InnerChild(p->header, N_program_body), N_environment_division) : nullptr;
}

// Searches the program itself and then its parents, so a constant of a nested program hides one of
// the same name further out. Returns 1 for an integer, 2 for a character literal and 3 when
// nothing usable is found; `value` is left untouched on 3.
int32_t ResolveSymbolicConstant(const ProgramEntry* p, const char* name, const char** value) {
    for (; p && name; p = p->parent) {
        if (SyntaxNode* leaf = ConstantValue(EnvironmentDivisionOf(p), name)) {
            // A constant of another kind ends the search here; an outer program's constant of that
            // name is not tried.
            if (leaf->category != kInt && leaf->category != kChar) return 3;
            *value = leaf->Text();
            return leaf->category == kInt ? 1 : 2;
        }
    }
    return 3;
}

}  // namespace pass3

namespace pass3 {

namespace {

// No constructor runs, so a new object consists of what AnalyzerAlloc returns. The code relies on
// that being zeroes: empty lists, null pointers and zero counts.
template <typename T>
T* New() {
    return static_cast<T*>(ana::AnalyzerAlloc(sizeof(T)));
}

constexpr int kMaxSessions = 50;

// Handle 0 marks a free place. The area owns the memory the root lies in, so `root` is a plain
// pointer that must not outlive `area`.
struct Session {
    uint32_t handle = 0;
    std::unique_ptr<ana::AreaAllocator> area;
    AnalyzerRoot* root = nullptr;
};
Session g_sessions[kMaxSessions];
uint32_t g_nextHandle = 1;

// Unlike InnerChild, this also accepts a leaf with the wanted id.
SyntaxNode* ChildWithId(SyntaxNode* node, uint32_t id) {
    for (SyntaxNode* c = node ? node->FirstChild() : nullptr; c; c = c->next)
        if (c->id == id) return c;
    return nullptr;
}

// Visits a node and its following siblings in document order. A section heading becomes an item
// before its contents are walked, so a heading precedes its entries in the item chain.
void Walk(ProgramDatabase* db, SyntaxNode* node) {
    for (; node; node = node->next) {
        switch (node->id) {
            case N_data_division_body:
            case N_file_section:
            case N_file_section_entry:
            case N_working_strage_section:
            case N_constant_section:
            case N_linkage_section:
            case N_report_section:
            case N_Report_list:
            case N_file_description_header:
            case N_sort_merge_file_description:
            case N_based_strage_section:
            case N_screen_section:
                db->AddItemNode(node);
                Walk(db, node->FirstChild());
                break;
            case N_data_description_itr: {
                SyntaxNode* first = node->FirstChild();
                // An SQL statement standing among the data entries is no item itself, but data
                // descriptions inside it are picked up.
                if (first && (first->id == N_inner_sql_stmt || first->id == N_inner_dcsql_stmt)) {
                    Walk(db, first);
                    break;
                }
                db->AddItemNode(node);
                break;
            }
            // These nodes become one item each and their children are not walked.
            case N_report_grupe_description_entry:
            case N_report_description:
                db->AddItemNode(node);
                break;
            default:
                // Any other node is looked through without making an item.
                Walk(db, node->FirstChild());
        }
    }
}

// Puts the item at the end of the chain and of the item list. An item without a name stays out of
// the name index, so name lookups cannot meet it.
void Link(ProgramDatabase* db, DataItem* item) {
    item->previous = db->lastItem;
    if (db->lastItem)
        db->lastItem->next = item;
    else
        db->firstItem = item;
    db->lastItem = item;
    db->items.Append(item);
    if (item->name) IndexByName(db->itemsByName, item);
}

// Created on first need, so an item that takes no part in a redefinition or renaming keeps a null
// `links`.
ItemLinks* LinksOf(DataItem* item) {
    if (!item->links) item->links = New<ItemLinks>();
    return item->links;
}

}  // namespace

// Makes the item for one entry, then the items for its index names, and afterwards connects it to
// its parent and to the items it redefines or renames. Those references are looked up at once, so
// they can reach only items that were added earlier.
void ProgramDatabase::AddItemNode(SyntaxNode* node) {
    DataDescriptionInfo d = DescribeDataEntry(node);
    if (!d.name && node->id == N_data_description_itr && d.level > 0) {
        // A report group written without a name is a FILLER of its report.
        const DataItem* section = lastItem;
        while (section && section->level > 0) section = section->previous;
        // The walk stopped at the nearest item with level 0 or below, which is the enclosing
        // heading. The new item is not linked yet, so lastItem was still the one before it.
        if (section && (section->level == -5 || section->level == -6)) d.name = "FILLER";
    }
    DataItem* item = DataItem::Create(d.name, node, d.level);
    Link(this, item);
    if (d.indexClause) {
        SyntaxNode* ids = d.indexClause->FirstChild();
        for (SyntaxNode* h = ids && ids->id == N_identifiers ? ids->FirstChild() : nullptr; h;
             h = h->next) {
            SyntaxNode* leaf = h->id == N_identifier_header ? h->FirstChild() : nullptr;
            if (!leaf || !leaf->IsLeaf() || leaf->category != kItem || !leaf->Names()->count)
                continue;
            const char* text = leaf->Names()->First();
            char* copy = static_cast<char*>(ana::AnalyzerAlloc(std::strlen(text) + 1));
            std::strcpy(copy, text);
            // Level 200 marks an index name; FindItem and FindItemByName pass over items by this
            // number.
            DataItem* index = DataItem::Create(copy, d.indexClause, 200);
            Link(this, index);
            // The parent is set directly, since AttachToParent is not called for index names.
            index->parent = item;
            item->children.Append(index);
        }
    }
    item->AttachToParent();
    if (d.redefines) {
        DataItem* target = item->FindRedefinedItem(d.redefines);
        if (!target) target = FindItem(d.redefines);
        // Link has already indexed the new item under its name, so the search may come back with
        // the item itself. Linking it to itself would make it its own redefinition.
        if (target && target != item) {
            LinksOf(item)->redefines = target;
            LinksOf(target)->redefinedBy.Append(item);
        }
    }
    if (d.renamesFrom) {
        DataItem* from = item->FindRenamedItem(d.renamesFrom);
        DataItem* thru = d.renamesThru ? item->FindRenamedItem(d.renamesThru) : nullptr;
        // Without a known starting item nothing is recorded. A missing THRU item is stored as null
        // and does not undo the rest.
        if (from) {
            ItemLinks* l = LinksOf(item);
            l->hasRenames = true;
            l->renamesFrom = from;
            l->renamesThru = thru;
            if (!d.renamesThru) {
                LinksOf(from)->renamedBy.Append(item);
            } else {
                // Every item from the first to the THRU name is marked. In the chain A B C D,
                // renaming B THRU D marks B, C and D. The new item is last in the chain, so
                // reaching it ends the walk when the THRU name does not turn up.
                for (DataItem* i = from; i && i != item; i = i->next) {
                    LinksOf(i)->renamedBy.Append(item);
                    if (i->name && std::strcmp(i->name, d.renamesThru->First()) == 0) break;
                }
            }
        }
    }
}

// Looks up the first name of the list and leaves the others to MatchesQualifiers. The indexed item
// is tried first, then the rest from lastSameName backwards. If none matches the qualifiers, the
// first usable item of that name is returned, unless `exact` asks for null.
DataItem* ProgramDatabase::FindItem(const StringList* list, bool exact) const {
    if (!list || !list->count) return nullptr;
    const ana::NameEntry* e =
        itemsByName ? ana::NameTableFind(itemsByName, list->First()) : nullptr;
    auto* first = e ? reinterpret_cast<DataItem*>(e->value) : nullptr;
    if (!first) return nullptr;
    DataItem* fallback = nullptr;
    auto matches = [&](DataItem* i) {
        // Index names and FILLER items are refused before the fallback is set, so they cannot be
        // returned that way either.
        if (i->level == 200 || std::strcmp(i->name, "FILLER") == 0) return false;
        if (!fallback) fallback = i;
        return i->MatchesQualifiers(list);
    };
    if (matches(first)) return first;
    for (DataItem* i = first->lastSameName; i && i != first; i = i->previousSameName)
        if (matches(i)) return i;
    return exact ? nullptr : fallback;
}

// Takes no qualifiers and goes forward through nextSameName, so the first item that is no index
// name wins. FILLER finds nothing.
DataItem* ProgramDatabase::FindItemByName(const char* name) const {
    const ana::NameEntry* e = itemsByName ? ana::NameTableFind(itemsByName, name) : nullptr;
    for (DataItem* i = e ? reinterpret_cast<DataItem*>(e->value) : nullptr; i; i = i->nextSameName)
        if (i->level != 200 && std::strcmp(name, "FILLER") != 0) return i;
    return nullptr;
}

ProgramDatabase* BuildProgramDatabase(SyntaxNode* programNode) {
    auto* db = New<ProgramDatabase>();
    db->programNode = programNode;
    SyntaxNode* body = ChildWithId(programNode, N_program_body);
    SyntaxNode* data = ChildWithId(body, N_data_division);
    // A program without a data division keeps an empty item list, but its labels are still
    // collected.
    if (data && data->FirstChild()) Walk(db, data->FirstChild());
    CollectLabels(db);
    return db;
}

namespace {

// Builds the entry, its database and then its nested programs by recursion. A nested program that
// yields null is left out, together with the programs inside it, because the null is returned
// before the recursion.
ProgramEntry* MakeProgram(SyntaxNode* header, SourceModule* module, ProgramEntry* parent) {
    // A PROGRAM-ID that is neither a name nor a literal makes no program.
    SyntaxNode* id = ChildWithId(header, N_identification_division);
    // ChildWithId accepts null, so a missing division or header ends in a null leaf and is refused
    // by the test below.
    SyntaxNode* head = ChildWithId(id, N_identification_division_header);
    SyntaxNode* leaf = head ? head->FirstChild() : nullptr;
    if (!leaf || !leaf->IsLeaf() || (leaf->category != kItem && leaf->category != kChar))
        return nullptr;
    auto* p = New<ProgramEntry>();
    p->header = header;
    p->module = module;
    p->parent = parent;
    if (leaf->category == kItem) {
        p->name = leaf->Names()->First();
        // Tells a plain word from a literal, whose text CollectPrograms must strip of its first
        // and last character before comparing.
        p->nameIsWord = true;
    } else {
        p->name = leaf->Text();
    }
    p->database = BuildProgramDatabase(header);
    ResolveNamedOccursCounts(p);
    SyntaxNode* body = ChildWithId(header, N_program_body);
    for (SyntaxNode* c = body ? body->FirstChild() : nullptr; c; c = c->next) {
        if (c->id != N_internal_program) continue;
        for (SyntaxNode* h = c->FirstChild(); h; h = h->next)
            if (h->id == N_program_header)
                if (ProgramEntry* n = MakeProgram(h, module, p)) p->nested.Append(n);
    }
    return p;
}

}  // namespace

// Works in two rounds: all programs are made first, then each top program gets its mode and
// currency and has its statements analysed. The settings must be in place before AnalyzeStatements
// is called.
void CollectPrograms(SourceModule* module, bool procedureOnly, const ana::ProgramCurrencyEntry* currencies) {
    for (SyntaxNode* c = module->tree ? module->tree->FirstChild() : nullptr; c; c = c->next)
        if (c->id == N_program_header)
            if (ProgramEntry* p = MakeProgram(c, module, nullptr)) module->programs.Append(p);
    // Nested programs take the mode and the currency sign of their top.
    std::function<void(ProgramEntry*, char)> setMode = [&](ProgramEntry* p, char currency) {
        p->procedureOnly = procedureOnly;
        p->currency = currency;
        for (ObjectCell* n = p->nested.first; n; n = n->next)
            setMode(static_cast<ProgramEntry*>(n->element), currency);
    };
    const ana::ProgramCurrencyEntry* record = currencies;
    // The current SQL statement of an earlier module may lie in a tree that
    // its session has freed since: the module's own statements start afresh.
    ResetCurrentSqlStatement();
    for (ObjectCell* c = module->programs.first; c; c = c->next) {
        auto* p = static_cast<ProgramEntry*>(c->element);
        // The backslash stands when no record fits the program.
        char currency = '\\';
        // Records are paired with top programs by position, and the name is compared as well, so a
        // record for another program does not set the sign.
        if (record && record->name && p->name && record->currency) {
            // Pass 1 records a literal PROGRAM-ID without its quotes.
            std::string name = p->name;
            // A literal 'PAY' has five characters, and substr(1, 3) leaves PAY.
            if (!p->nameIsWord && name.size() >= 2) name = name.substr(1, name.size() - 2);
            if (name == record->name) currency = static_cast<char>(record->currency);
        }
        // Moves on whether or not the name matched, to keep step with the programs.
        if (record) record = record->next;
        setMode(p, currency);
        p->AnalyzeStatements();
    }
}

SourceModule* AnalyzerRoot::FindModule(const char* name) const {
    for (ObjectCell* c = modules.first; c; c = c->next) {
        auto* m = static_cast<SourceModule*>(c->element);
        if (std::strcmp(m->sourceName, name) == 0) return m;
    }
    return nullptr;
}

// Makes the session's area current, so that later allocations land in it. An unknown session
// returns false and leaves the current allocator as it was.
bool SelectAnalyzerSession(uint32_t session) {
    for (Session& s : g_sessions) {
        // Free places hold handle 0, so without the second test session 0 would match one of them.
        if (s.handle == session && session != 0) {
            ana::SetCurrentAllocator(s.area.get());
            return true;
        }
    }
    return false;
}

bool SessionsFull() {
    for (const Session& s : g_sessions)
        if (s.handle == 0) return false;
    return true;
}

// Takes the first free place and returns its handle, or 0 when all are in use. After success the
// new area stays current, so the caller can start building without selecting the session.
uint32_t OpenSession(AnalyzerRoot** root) {
    for (Session& s : g_sessions) {
        if (s.handle != 0) continue;
        // The place is taken only once the root is made: a root that cannot
        // be made leaves the place free and its area gone.
        auto area = std::make_unique<ana::AreaAllocator>(ana::BlockPolicy::Large);
        ana::AreaAllocator* before = ana::CurrentAllocator();
        ana::SetCurrentAllocator(area.get());
        AnalyzerRoot* made = nullptr;
        try {
            made = New<AnalyzerRoot>();
        } catch (...) {
            // The new area is destroyed as the exception leaves, so it must not remain the current
            // allocator.
            ana::SetCurrentAllocator(before);
            throw;
        }
        made->tag = "APL1";
        s.area = std::move(area);
        s.root = made;
        s.handle = g_nextHandle++;
        // After 4294967295 the counter wraps to 0, which means a free place, so counting resumes
        // at 1.
        if (g_nextHandle == 0) g_nextHandle = 1;
        *root = s.root;
        return s.handle;
    }
    return 0;
}

// Turns an exception or a full table into return code 1, and success into 0. Both output pointers
// may be null. With a full table neither output is written; after an exception the root is set to
// 0.
int32_t OpenCallerSession(uint32_t* session, uint32_t* root) {
    AnalyzerRoot* made = nullptr;
    uint32_t handle = 0;
    try {
        handle = OpenSession(&made);
    } catch (...) {
        if (root) *root = 0;
        return 1;
    }
    if (!handle) return 1;
    if (session) *session = handle;
    // The caller gets the handle in place of the root's address; SessionRoot turns it back into
    // the pointer.
    if (root) *root = handle;
    return 0;
}

AnalyzerRoot* SessionRoot(uint32_t session) {
    for (Session& s : g_sessions)
        if (s.handle == session && session != 0) return s.root;
    return nullptr;
}

void CloseSession(uint32_t session) {
    for (Session& s : g_sessions) {
        if (s.handle != session || session == 0) continue;
        // Must come before the area is destroyed, or the current allocator would point to freed
        // memory. Another session's area stays current.
        if (ana::CurrentAllocator() == s.area.get()) ana::SetCurrentAllocator(nullptr);
        s.area.reset();
        s.handle = 0;
        s.root = nullptr;
    }
}

}  // namespace pass3
