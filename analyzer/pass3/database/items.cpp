// Data items: their place in the record hierarchy, their data class and
// their layout (length, byte and bit offset), computed on first request.
#include <climits>
#include <cstdlib>
#include <cstring>

#include "analyzer/memory.h"
#include "pass3/database.h"

namespace pass3 {

namespace {

// No constructor runs, so T must be usable as raw memory. The list cells' `next` and the items'
// `length` and `dataClass` are read without having been set here, which means the allocation has
// to arrive zeroed.
template <typename T>
T* New() {
    return static_cast<T*>(ana::AnalyzerAlloc(sizeof(T)));
}

// The first node with `id` in a depth-first walk of `node` and its children.
SyntaxNode* FindBelow(SyntaxNode* node, uint32_t id) {
    // The walk is preorder and tests `node` itself before its children, but not the siblings of
    // `node`. A null start simply finds nothing, so lookups can be chained without a test in
    // between.
    if (!node) return nullptr;
    if (node->id == id) return node;
    for (SyntaxNode* c = node->FirstChild(); c; c = c->next)
        if (SyntaxNode* f = FindBelow(c, id)) return f;
    return nullptr;
}

// Looks one level down only, unlike FindBelow, so a clause nested deeper in the entry is not
// mistaken for the node's own. A null node has no match.
SyntaxNode* ChildWithId(SyntaxNode* node, uint32_t id) {
    for (SyntaxNode* c = node ? node->FirstChild() : nullptr; c; c = c->next)
        if (c->id == id) return c;
    return nullptr;
}

// Once this holds, Names()->First() may be read: the list exists and has at least one entry. The
// callers rely on that and do not test again.
bool IsNameLeaf(const SyntaxNode* n) {
    return n && n->IsLeaf() && n->category == kItem && n->Names() && n->Names()->count > 0;
}

// The name list of an identifier node (identifier -> header -> name leaf).
StringList* IdentifierNames(SyntaxNode* n) {
    if (!n || n->id != N_identifier) return nullptr;
    SyntaxNode* header = n->FirstChild();
    SyntaxNode* leaf = header ? header->FirstChild() : nullptr;
    return IsNameLeaf(leaf) ? leaf->Names() : nullptr;
}

// Two null texts do not count as equal, so a missing name never matches another missing name.
bool SameText(const char* a, const char* b) {
    return a && b && std::strcmp(a, b) == 0;
}

bool HasSync(const DataItem* item) {
    return FindBelow(item->node, N_syncronized_clause) != nullptr;
}

// Positions are 32-bit: one that would pass INT32_MAX has no known place
// ({-2, -2}), and an unknown position stays unknown.
void NextByte(RecordPosition* p) {
    // A position that is already at bit 0 stays put, so repeated calls move it once at most: {4,
    // 3} becomes {5, 0}, and {5, 0} remains {5, 0}.
    if (p->byte < 0 || p->bit == 0) return;
    *p = p->byte < INT32_MAX ? RecordPosition{p->byte + 1, 0} : RecordPosition{-2, -2};
}

// Added in 64 bits because a single run may be as large as INT32_MAX, and two of those would
// overflow 32 bits.
int64_t Sum(const PictureRuns& runs) {
    int64_t s = 0;
    for (auto& r : runs) s += r.second;
    return s;
}

// A null usage matches no name here. The default for an item without a USAGE is handled by
// IsDisplayUsage, which is why the callers ask that first.
bool Is(const char* usage, std::initializer_list<const char*> names) {
    if (!usage) return false;
    for (const char* n : names)
        if (std::strcmp(usage, n) == 0) return true;
    return false;
}

// An item for which no USAGE was found counts as DISPLAY.
bool IsDisplayUsage(const char* usage) {
    return !usage || std::strcmp(usage, "DISPLAY") == 0;
}

// A `limit` of 0 means that the number of symbols is not bounded at all, not that the picture must
// be empty.
bool IsDisplayWithin(const PictureRuns& runs, int64_t limit, const DataItem* item) {
    if (limit != 0 && Sum(runs) > limit) return false;
    return IsDisplayUsage(GetEffectiveUsage(item));
}

// strchr also finds the terminating NUL of `set`, so a zero character has to be ruled out first.
bool In(char c, const char* set) {
    return c && std::strchr(set, c) != nullptr;
}

}  // namespace

// ---- object lists ----

void ObjectList::Append(void* element) {
    // The list owns its cells but not the elements. `next` of the new cell is not written, and the
    // walks end correctly because New gives zeroed memory.
    auto* cell = New<ObjectCell>();
    cell->element = element;
    cell->previous = last;
    if (last)
        last->next = cell;
    else
        first = cell;
    last = cell;
    ++count;
}

// Unlinks the first cell that holds `element` and frees that cell, not the element. A second cell
// with the same pointer would stay, and false means that nothing was found.
bool ObjectList::Remove(void* element) {
    for (ObjectCell* c = first; c; c = c->next) {
        if (c->element != element) continue;
        if (c->previous) c->previous->next = c->next; else first = c->next;
        if (c->next) c->next->previous = c->previous; else last = c->previous;
        --count;
        ana::AnalyzerFree(c);
        return true;
    }
    return false;
}

// ---- PICTURE run form ----

PictureRuns NormalizePicture(const char* picture) {
    // Turns a PICTURE text into pairs of symbol and count, with neighbouring equal symbols merged:
    // "s9(3)99V9" gives S 1, 9 5, V 1, 9 1. An empty result stands for a null, empty, malformed or
    // oversized picture, and the callers test for just that.
    PictureRuns runs;
    if (!picture) return {};
    // Merging here gives the invariant that two neighbouring runs differ in their symbol. Both
    // operands are at most INT32_MAX, so the 64-bit sum cannot wrap before the limit is tested.
    auto add = [&](char c, int64_t n) {
        if (!runs.empty() && runs.back().first == c)
            runs.back().second += n;
        else
            runs.emplace_back(c, n);
        return runs.back().second <= INT32_MAX;
    };
    // toupper is defined only for values of unsigned char (and EOF), so a plain char with its high
    // bit set must not reach it.
    const unsigned char* p = reinterpret_cast<const unsigned char*>(picture);
    while (*p) {
        char c = static_cast<char>(std::toupper(*p));
        int consumed = 1;
        // CR and DB are two characters but one symbol, kept as 'C' or 'D' with a count of 1. Code
        // that measures storage therefore has to double these runs. Reading p[1] stays inside the
        // text because *p is not its terminator.
        if ((c == 'C' && std::toupper(p[1]) == 'R') || (c == 'D' && std::toupper(p[1]) == 'B'))
            consumed = 2;
        else if (c == 'C' || c == 'D')
            return {};  // C only in CR, D only in DB
        p += consumed;
        int64_t count = 1;
        if (*p == '(') {
            ++p;
            count = 0;
            while (*p >= '0' && *p <= '9') {
                count = count * 10 + (*p++ - '0');
                // Tested after each digit, so a long row of digits is turned down before the
                // 64-bit count can overflow.
                if (count > INT32_MAX) return {};
            }
            // The number read is the count (none reads as 0); whatever else
            // stands before the ')' is passed over. Only a missing ')' is malformed.
            while (*p && *p != ')') ++p;
            if (*p != ')') return {};
            ++p;
        }
        if (consumed == 2) count = 1 * count;
        if (!add(c, count)) return {};
    }
    // A floating picture gets explicit signs before the mantissa and the
    // exponent; it has exactly one E.
    for (size_t i = 0; i < runs.size(); ++i) {
        // For example 9V99E99 becomes + 1, 9 1, V 1, 9 2, E 1, + 1, 9 2. The loop ends at the
        // first E, and a second one is refused later by FloatClass.
        if (runs[i].first != 'E') continue;
        if (runs[i].second != 1) return {};
        if (runs[0].first != '+' && runs[0].first != '-') {
            runs.insert(runs.begin(), {'+', 1});
            // The sign put in front has moved the E up by one place. Without this step the test
            // below would look at the E itself instead of the symbol after it.
            ++i;
        }
        if (i + 1 >= runs.size() || (runs[i + 1].first != '+' && runs[i + 1].first != '-'))
            runs.insert(runs.begin() + static_cast<long>(i) + 1, {'+', 1});
        break;
    }
    return runs;
}

// Writes each count out, even a count of 1, so that S9(5)V99 reads S(1)9(5)V(1)9(2).
std::string RunFormText(const PictureRuns& runs) {
    std::string s;
    for (auto& r : runs) s += r.first + std::string("(") + std::to_string(r.second) + ")";
    return s;
}

// ---- description of an entry ----

DataDescriptionInfo DescribeDataEntry(SyntaxNode* node) {
    // Entries without a level number of their own get artificial ones: negative for the root and
    // the sections, 0 for a file paragraph, and 101 to 103 for file, sort and report descriptions.
    // FindParent compares these numbers to build the hierarchy, so a change here changes the
    // parents found there.
    DataDescriptionInfo d{};
    switch (node->id) {
        case N_data_division_body: d.level = -10; d.name = "DATA_ROOT"; return d;
        case N_file_section: d.level = -1; d.name = "FILE_SECTION"; return d;
        case N_working_strage_section: d.level = -2; d.name = "WORKING_SECTION"; return d;
        case N_constant_section: d.level = -3; d.name = "CONSTANT_SECTION"; return d;
        case N_linkage_section: d.level = -4; d.name = "LINKAGE_SECTION"; return d;
        case N_Report_list: d.level = -5; d.name = "REPORT_PARGRAPH"; return d;
        case N_report_section: d.level = -6; d.name = "REPORT_SECTION"; return d;
        case N_based_strage_section: d.level = -7; d.name = "BASED_STRAGE_SECTION"; return d;
        case N_screen_section: d.level = -8; d.name = "SCREEN_SECTION"; return d;
        case N_file_section_entry: d.level = 0; d.name = "FILE_PARAGRAPH"; return d;
        case N_file_description_header:
        case N_sort_merge_file_description: {
            d.level = node->id == N_file_description_header ? 101 : 102;
            SyntaxNode* leaf = node->FirstChild();
            if (IsNameLeaf(leaf)) d.name = leaf->Names()->First();
            return d;
        }
        case N_report_description: {
            d.level = 103;
            SyntaxNode* n = node;
            // The name of a report description sits three levels down. The loop stops early on a
            // missing child, and the name then stays null.
            for (int i = 0; i < 3 && n; ++i) n = n->FirstChild();
            if (IsNameLeaf(n)) d.name = n->Names()->First();
            return d;
        }
        case N_data_description_itr: break;
        default: return d;
    }
    SyntaxNode* first = node->FirstChild();
    // An entry that is empty or holds embedded SQL keeps level 0 and has no name.
    if (!first || first->id == N_inner_sql_stmt || first->id == N_inner_dcsql_stmt) return d;
    // The order of the children matters: the prefix sets `d.level`, and the OCCURS case in the
    // body reads it.
    for (SyntaxNode* c = first; c; c = c->next) {
        if (c->id == N_data_description_itr_prefix) {
            for (SyntaxNode* p = c->FirstChild(); p; p = p->next) {
                if (p->IsLeaf() && p->category == kInt) {
                    // Past 32 bits no level number (0), never a wrapped one.
                    const long level = std::strtol(p->Text(), nullptr, 10);
                    d.level = level < INT32_MIN || level > INT32_MAX ? 0
                                                                     : static_cast<int32_t>(level);
                } else if (p->id == N_data_description_neck) {
                    // A keyword in place of a name marks an unnamed entry, which gets the name
                    // FILLER. If neither is there, the name stays null.
                    SyntaxNode* n = p->FirstChild();
                    if (IsNameLeaf(n))
                        d.name = n->Names()->First();
                    else if (n && n->IsLeaf() && n->category == kKeyword)
                        d.name = "FILLER";
                } else if (p->id == N_redefine_clause) {
                    SyntaxNode* id = p->FirstChild();
                    // The identifier may be wrapped in one more node, which is stepped over so
                    // that both shapes yield the same name list.
                    if (id && id->id == N_redefine_clause_through_value) id = id->FirstChild();
                    d.redefines = IdentifierNames(id);
                }
            }
        } else if (c->id == N_data_description_body) {
            for (SyntaxNode* b = c->FirstChild(); b; b = b->next) {
                if (b->id == N_renames_clause) {
                    SyntaxNode* f = b->FirstChild();
                    if (f && f->id == N_identifier) {
                        d.renamesFrom = IdentifierNames(f);
                    } else if (f && f->id == N_rename_clause_through_value) {
                        // With THRU the two identifiers are siblings under the wrapper: the first
                        // names the start of the range, the next one its end. Without THRU
                        // `renamesThru` stays null, and the layout code tells the two forms apart
                        // by the item resolved from it.
                        SyntaxNode* a = f->FirstChild();
                        d.renamesFrom = IdentifierNames(a);
                        d.renamesThru = a ? IdentifierNames(a->next) : nullptr;
                    }
                } else if (b->id == N_occurs_clause && d.level != 1 && d.level != 66 &&
                           d.level != 77 && d.level != 88) {
                    // The last INDEXED BY of the clause, depth first.
                    struct Walk {
                        static void Last(SyntaxNode* n, SyntaxNode** out) {
                            for (; n; n = n->next) {
                                if (n->id == N_index_clause) *out = n;
                                if (n->HasChildren()) Last(n->FirstChild(), out);
                            }
                        }
                    };
                    Walk::Last(b->FirstChild(), &d.indexClause);
                }
            }
        }
    }
    return d;
}

// ---- the item and its relations ----

DataItem* DataItem::Create(const char* name, SyntaxNode* node, int32_t level) {
    // Sets just the fields whose unset value is not zero. An offset of -1 means not yet computed,
    // because 0 is a real offset, whereas `length` and `dataClass` use 0 for that. The name is
    // kept as a pointer, so its text must outlive the item.
    auto* item = New<DataItem>();
    item->name = name;
    item->node = node;
    item->level = level;
    item->byteOffset = -1;
    item->bitOffset = -1;
    // A named OCCURS count that is still unresolved is negative, which keeps a constant of value 0
    // distinguishable.
    item->namedCounts[0] = item->namedCounts[1] = -1;
    return item;
}

DataItem* DataItem::FindParent() const {
    // Walks back along `previous` to the nearest entry of a lower level. After 01, 05, 10, 10 a
    // new 05 passes over both 10s and the equal 05 and ends at the 01. Levels 66 and 77 do not
    // nest by number, so they look for the record and for the section instead.
    for (DataItem* p = previous; p; p = p->previous) {
        if (level == 77) {
            if (p->level < 0 && p->level >= -8 && p->level != -5) return p;
        } else if (level == 66) {
            if (p->level == 1) return p;
        } else if (p->level < level) {
            // Sections stand side by side below the root although their numbers differ. When the
            // lower-numbered entry found is another section rather than the root (-10), its parent
            // is taken, so that section numbers do not nest into each other.
            if (level < 0 && level != -5 && level != -7) return p->level == -10 ? p : p->parent;
            return p;
        }
    }
    return nullptr;
}

void DataItem::AttachToParent() {
    // `previous` must already be linked and the entries before this one attached, because
    // FindParent may return the parent of an earlier item. Calling this in source order is what
    // keeps `children` in source order, on which the layout depends.
    DataItem* p = FindParent();
    if (!p) return;
    p->children.Append(this);
    parent = p;
}

DataItem* DataItem::GetRecord() {
    // The climb stops at the first ancestor of level 1 or lower. A level 77 item has no record, so
    // what it gets is its section, for which ComputeItemLength returns -1 without storing
    // anything.
    if (level == 1) return this;
    if (level < 1) return nullptr;
    for (DataItem* p = parent; p; p = p->parent)
        if (p->level <= 1) return p;
    return nullptr;
}

DataItem* DataItem::NextSibling() const {
    // The following entry is usually the sibling, which saves the search through the parent's
    // list. That list is needed when subordinates lie in between, and it may yield an item of
    // another level, such as an 88.
    if (next && next->level == level) return next;
    if (!parent) return nullptr;
    for (ObjectCell* c = parent->children.first; c; c = c->next)
        if (c->element == this) return c->next ? static_cast<DataItem*>(c->next->element) : nullptr;
    return nullptr;
}

// Levels 2 to 49 alone make an item a group. A condition name (88) or a RENAMES entry (66) below
// an item leaves it elementary.
bool DataItem::HasSubordinates() const {
    for (ObjectCell* c = children.first; c; c = c->next) {
        int32_t l = static_cast<DataItem*>(c->element)->level;
        if (l >= 2 && l <= 49) return true;
    }
    return false;
}

// Goes down through the first real subordinate at each level. The recursive call cannot come back
// empty, since HasSubordinates has just held for that child. The alignment of a group is taken
// from the item returned here.
DataItem* DataItem::FirstElementaryItem() const {
    for (ObjectCell* c = children.first; c; c = c->next) {
        auto* child = static_cast<DataItem*>(c->element);
        if (child->level >= 2 && child->level <= 49)
            return child->HasSubordinates() ? child->FirstElementaryItem() : child;
    }
    return nullptr;
}

// Null means that there is no usable picture, which ClassifyItem takes as the sign to try a group,
// a RENAMES or a bare USAGE.
const char* DataItem::GetPicture() const {
    SyntaxNode* pic = FindBelow(node, N_picture_clause);
    SyntaxNode* leaf = pic ? pic->FirstChild() : nullptr;
    return leaf && leaf->IsLeaf() && leaf->category == kPic ? leaf->Text() : nullptr;
}

// Reads the item's own SIGN clause and no inherited one; EffectiveSignFlags adds the inheritance.
// The bits combine, so LEADING SEPARATE gives 1 + 4 = 5, and 0 means that there is no clause.
int32_t DataItem::GetSignFlags() const {
    SyntaxNode* body = FindBelow(node, N_data_description_body);
    SyntaxNode* sign = ChildWithId(body, N_sign_clause);
    int32_t flags = 0;
    for (SyntaxNode* c = sign ? sign->FirstChild() : nullptr; c; c = c->next) {
        if (!c->IsLeaf() || c->category != kKeyword) continue;
        switch (c->GetKeywordId()) {
            case 448: flags |= 1; break;  // LEADING
            case 609: flags |= 2; break;  // TRAILING
            case 566: flags |= 4; break;  // SEPARATE
        }
    }
    return flags;
}

bool DataItem::IsGlobal() const {
    SyntaxNode* first = node ? node->FirstChild() : nullptr;
    return ChildWithId(first ? first->next : nullptr, N_global_clause) != nullptr;
}

// The item that a REDEFINES names is the nearest preceding item of the same
// level under the same superordinate: subordinates of earlier siblings are
// passed over, and an item of a lower level ends the search. (A lookup by
// name alone would find an equally named item of an earlier record.)
DataItem* DataItem::FindRedefinedItem(const StringList* list) const {
    // Entries of level 66, 88 and 200 are skipped first, since their numbers say nothing about
    // nesting here. For levels 1 and 77 the search is bounded by the section, for others by the
    // first item of a lower level.
    if (!list) return nullptr;
    for (DataItem* p = previous; p; p = p->previous) {
        if (p->level == 200 || p->level == 88 || p->level == 66) continue;
        if (level == 1 || level == 77) {
            if (p->level < 1) return nullptr;
        } else if (p->level < level) {
            return nullptr;
        }
        if (p->level == level && SameText(p->name, list->First())) return p;
    }
    return nullptr;
}

// Stopping at the first entry below level 2 keeps the search inside the current record. A null
// list matches nothing.
DataItem* DataItem::FindRenamedItem(const StringList* list) const {
    for (DataItem* p = previous; p && p->level >= 2; p = p->previous)
        if (p->MatchesQualifiedName(list)) return p;
    return nullptr;
}

bool DataItem::MatchesQualifiedName(const StringList* list) const {
    return list && SameText(name, list->First()) && MatchesQualifiers(list);
}

bool DataItem::MatchesQualifiers(const StringList* list) const {
    // The qualifiers are compared step by step going up: for A OF B OF C, texts[1] is held against
    // the parent and texts[2] against the grandparent. An ancestor without a name is accepted as
    // it is.
    if (!name) return false;
    const DataItem* a = parent;
    for (int32_t i = 1; a && i < list->count; ++i, a = a->parent)
        if (a->name && std::strcmp(a->name, list->texts[i]) != 0) return false;
    return true;
}

// ---- data class ----

const char* GetUsageText(const DataItem* item) {
    // Returns the usage written on the entry itself. Null covers both a missing clause and a
    // keyword that is not in the table. The texts are string literals and must not be freed.
    SyntaxNode* body = FindBelow(item->node, N_data_description_body);
    SyntaxNode* usage = ChildWithId(body, N_usage_clause);
    SyntaxNode* k = usage ? usage->FirstChild() : nullptr;
    if (!k || !k->IsLeaf() || k->category != kKeyword) return nullptr;
    switch (k->GetKeywordId()) {
        case 283: return "BINARY";
        case 284: return "BIT";
        case 306: return "COMP";
        case 308: return "COMP-1";
        case 309: return "COMP-2";
        case 310: return "COMP-3";
        case 311: return "COMP-4";
        case 312: return "COMP-5";
        case 353: return "DISPLAY";
        case 428: return "INDEX";
        case 496: return "PACKED-DECIMAL";
        case 504: return "POINTER";
    }
    return nullptr;
}

const char* GetEffectiveUsage(const DataItem* item) {
    // The nearest usage wins: the item's own first, then that of each enclosing group. The climb
    // ends where the parent is no longer of level 1 to 49, so a section contributes nothing.
    for (const DataItem* i = item; i; i = i->parent) {
        if (const char* u = GetUsageText(i)) return u;
        if (!i->parent || i->parent->level < 1 || i->parent->level > 49) break;
    }
    return nullptr;
}

// The result is allocated for the caller, who has to free it. Null means that the item is not a
// table, which the layout code treats as a single occurrence.
OccursBounds* GetOccursBounds(const DataItem* item) {
    SyntaxNode* times = FindBelow(item->node, N_occurs_clause_times);
    if (!times) return nullptr;
    auto* b = New<OccursBounds>();
    // Writes to `out` only when the operand is an integer literal, so a value set earlier survives
    // a failed call.
    auto value = [](SyntaxNode* v, int32_t* out) {
        SyntaxNode* c = v ? v->FirstChild() : nullptr;
        SyntaxNode* leaf = c && c->id == N_constant ? c->FirstChild() : nullptr;
        if (leaf && leaf->IsLeaf() && leaf->category == kInt) {
            *out = static_cast<int32_t>(std::strtol(leaf->Text(), nullptr, 10));
            return true;
        }
        return false;
    };
    // A count given by a name counts when the name is a constant's.
    auto named = [&](int which, int32_t* out) {
        if (item->namedCounts[which] < 0) return false;
        *out = item->namedCounts[which];
        return true;
    };
    // One operand serves as both bounds: OCCURS 5 gives 5 and 5. With a second operand the maximum
    // is replaced, so OCCURS 1 TO 10 gives 1 and 10. The call inside the condition does that
    // replacing, and the name is consulted only if it fails.
    SyntaxNode* v1 = times->FirstChild();
    if (value(v1, &b->minimum) || named(0, &b->minimum)) b->maximum = b->minimum;
    if (v1 && v1->next && !value(v1->next, &b->maximum) && v1->next->id == N_uniq_name_or_constant)
        named(1, &b->maximum);
    b->depending = times->next && times->next->id == N_identifier ? 1 : 0;
    return b;
}

void ResolveNamedOccursCounts(ProgramEntry* p) {
    // Has to run before a length, offset or class is asked for, because those are stored on first
    // use and would not follow a count that is filled in later.
    for (ObjectCell* c = p->database->items.first; c; c = c->next) {
        auto* item = static_cast<DataItem*>(c->element);
        SyntaxNode* times = item->node ? FindBelow(item->node, N_occurs_clause_times) : nullptr;
        int which = 0;
        // `which` is 0 for the first operand and 1 for the second, matching the two entries of
        // `namedCounts`. A literal ends in a leaf of another category and is left to
        // GetOccursBounds.
        for (SyntaxNode* v = times ? times->FirstChild() : nullptr; v && which < 2; v = v->next, ++which) {
            if (v->id != N_uniq_name_or_constant) break;
            SyntaxNode* leaf = v->FirstChild();
            while (leaf && !leaf->IsLeaf()) leaf = leaf->FirstChild();
            const char* text = nullptr;
            if (leaf && leaf->category == kItem &&
                ResolveSymbolicConstant(p, leaf->Names()->First(), &text) == 1)
                item->namedCounts[which] = static_cast<int32_t>(std::strtol(text, nullptr, 10));
        }
    }
}

namespace {

// Checks the form of a plain number (optional S, at most one V, P for scaling positions) and then
// lets the usage choose the class: 10 for DISPLAY, 11 packed, 12 binary, 19 for COMP-5. For
// S9(5)V99 the digits come to 7 and V to 1. A result of -1 lets ClassifyItem try the next
// candidate.
int32_t NumericClass(DataItem* item, const PictureRuns& runs) {
    size_t i = 0;
    int64_t digits = 0, pcount = 0, vcount = 0;
    if (i < runs.size() && runs[i].first == 'S') {
        if (runs[i].second != 1) return -1;
        ++i;
    }
    if (i < runs.size() && runs[i].first == 'V') {
        if (runs[i].second > 1) return -1;
        vcount = runs[i].second;
        ++i;
    }
    // A leading P run is taken here without setting `pMet`, so digits may still follow it. A P met
    // in the loop below ends the digits.
    if (i < runs.size() && runs[i].first == 'P') {
        if (runs[i].second > 18) return -1;
        pcount = runs[i].second;
        ++i;
    }
    bool pMet = false;
    for (; i < runs.size(); ++i) {
        const auto& [c, n] = runs[i];
        if (c == 'P') {
            pMet = true;
            pcount += n;
            // Scaling positions count towards the limit of 18 together with the digits: 9(10)P(8)
            // passes, while 9(10)P(9) does not.
            if (digits + pcount > 18) return -1;
        } else if (c == 'V') {
            vcount += n;
            if (vcount > 1) return -1;
        } else if (c == '9' && !pMet) {
            digits += n;
            if (digits + pcount > 18) return -1;
        } else {
            return -1;
        }
    }
    // A picture made of P or V alone has no digit to store.
    if (digits < 1) return -1;
    const char* u = GetEffectiveUsage(item);
    int32_t cls;
    if (IsDisplayUsage(u))
        cls = 10;
    else if (Is(u, {"COMP", "COMPUTATIONAL", "COMPUTATIONAL-4", "COMP-4", "BINARY"}))
        cls = 12;
    else if (Is(u, {"PACKED-DECIMAL", "COMPUTATIONAL-3", "COMP-3"}))
        cls = 11;
    else if (Is(u, {"COMPUTATIONAL-5", "COMP-5"}))
        cls = 19;
    else
        return -1;
    // BLANK WHEN ZERO makes an unsigned DISPLAY number an edited one (16). Together with a sign or
    // another usage it is refused.
    if (FindBelow(item->node, N_blank_when_zero_clause)) {
        if (cls != 10 || runs[0].first == 'S') return -1;
        cls = 16;
    }
    return cls;
}

int32_t FloatClass(DataItem* item, const PictureRuns& runs) {
    if (!IsDisplayWithin(runs, 0, item)) return -1;
    bool point = false, eMet = false;
    int64_t digits = 0;
    bool exponentCandidate = false;
    for (size_t i = 0; i < runs.size(); ++i) {
        const auto& [c, n] = runs[i];
        // Reset for each run, so in the end it tells whether the last run was exactly 99, the two
        // digits of the exponent.
        exponentCandidate = false;
        if (c == '+' || c == '-') {
            if (i + 1 < runs.size() && (runs[i + 1].first == '+' || runs[i + 1].first == '-'))
                return -1;
        } else if (c == '.' || c == 'V') {
            if (point || n > 9) return -1;
            point = true;
        } else if (c == '9') {
            digits += n;
            exponentCandidate = n == 2;
        } else if (c == 'E') {
            // At the E the mantissa is complete: it needs a point and 1 to 16 digits. For
            // +9V99E+99 that is 3 digits.
            if (eMet || n != 1 || !point || digits < 1 || digits > 16) return -1;
            if (i + 1 >= runs.size() || (runs[i + 1].first != '+' && runs[i + 1].first != '-'))
                return -1;
            eMet = true;
        } else {
            return -1;
        }
    }
    // The E need not be checked once more: Candidates offers this class only for a run form that
    // contains one.
    return exponentCandidate ? 13 : -1;
}

// Class 3 needs both a character position (A or X) and an insertion symbol: XX/XX gives 3, whereas
// X(3)9 gives 2. Without A or X the picture is not of this kind.
int32_t AlnumEditedClass(DataItem* item, const PictureRuns& runs) {
    if (!IsDisplayWithin(runs, INT32_MAX, item)) return -1;
    bool ax = false, insert = false;
    for (auto& r : runs) {
        if (r.first == 'A' || r.first == 'X') ax = true;
        if (r.first == 'B' || r.first == '0' || r.first == '/') insert = true;
        if (ax && insert) return 3;
    }
    return ax ? 2 : -1;
}

// Accepts up to 160 symbols and 18 digit positions, and asks for at least one editing symbol,
// since a picture of 9, P and V alone belongs to NumericClass.
int32_t NumericEditedClass(DataItem* item, const PictureRuns& runs) {
    if (!IsDisplayWithin(runs, 0, item)) return -1;
    int64_t sum = 0, digits = 0;
    char sign = 0;
    bool editing = false;
    for (auto& [c, n] : runs) {
        sum += n;
        if (sum > 160) return -1;
        if (In(c, "$*,/0BZ\\")) {
            editing = true;
        } else if (In(c, "+-CD")) {
            // One kind of sign is allowed per picture. The same sign may return in a later run,
            // but + together with - or CR is refused.
            if (sign && sign != c) return -1;
            sign = c;
            editing = true;
        } else if (c == '.') {
            if (n != 1) return -1;
            editing = true;
        } else if (c == '9' || c == 'P') {
            digits += n;
            if (digits >= 19) return -1;
        } else if (c == 'V') {
            if (n != 1) return -1;
        } else {
            return -1;
        }
    }
    return editing ? 16 : -1;
}

// Candidate set of a run form (bits as in the classification tables).
uint32_t Candidates(const PictureRuns& runs) {
    // Each bit stands for one check in TryCandidate, and the result says which checks are worth
    // trying. `runs` must not be empty, as the first symbol chooses the branch.
    const char first = runs[0].first;
    const size_t n = runs.size();
    auto restAll = [&](const char* set, size_t from = 1) {
        for (size_t i = from; i < n; ++i)
            if (!In(runs[i].first, set)) return false;
        return true;
    };
    // Starts from the possible kinds and intersects them with what each symbol allows, stopping at
    // 0 when a symbol does not fit. For 9(3)X the set 256, 1024, 2048 shrinks to 1024 at the X.
    auto table = [&](uint32_t start, size_t from, auto setOf) -> uint32_t {
        uint32_t s = start;
        for (size_t i = from; i < n; ++i) {
            uint32_t t = setOf(runs[i].first);
            if ((s & t) == 0) return 0;
            s &= t;
        }
        return s;
    };
    switch (first) {
        case 'A': return n == 1 ? 2 : (restAll("AX9B0/") ? 1024 : 0);
        case 'X': return n == 1 ? 4 : (restAll("AX9B0/") ? 1024 : 0);
        case '1': return n == 1 ? 8 : 0;
        case 'N': return n == 1 ? 16 : (restAll("BNG") ? 64 : 0);
        case 'G': return n == 1 ? 32 : (restAll("BNG") ? 128 : 0);
        case 'S': return runs[0].second == 1 && restAll("9VP") ? 256 : 0;
        case '9': {
            uint32_t s = table(256 | 1024 | 2048, 0, [](char c) -> uint32_t {
                if (In(c, "AX")) return 1024;
                if (c == '9') return 256 | 1024 | 2048;
                if (In(c, "VP")) return 256 | 2048;
                if (In(c, "B0/")) return 1024 | 2048;
                if (In(c, "+-.Z,*CD\\$")) return 2048;
                return 0;
            });
            // If digits, V and P leave more than one kind open, the plain number is chosen. Digits
            // with insertion symbols, such as 99/99, leave 1024 and 2048, and the numeric edited
            // kind wins.
            if (s == (256u | 1024 | 2048) || s == (256u | 2048)) return 256;
            if (s == (1024u | 2048)) return 2048;
            return s;
        }
        case '/':
        case '0': {
            uint32_t s = table(1024 | 2048, 0, [](char c) -> uint32_t {
                if (In(c, "AX")) return 1024;
                if (In(c, "9B0/")) return 1024 | 2048;
                if (In(c, "VP+-.Z,*CD\\$")) return 2048;
                return 0;
            });
            return s == (1024u | 2048) ? 2048 : s;
        }
        case 'B': {
            const uint32_t start = 64 | 128 | 1024 | 2048;
            uint32_t s = table(start, 0, [](char c) -> uint32_t {
                if (In(c, "AX")) return 1024;
                if (In(c, "NG")) return 64;
                if (c == 'B') return 64 | 128 | 1024 | 2048;
                if (In(c, "90/")) return 1024 | 2048;
                if (In(c, "VP+-.Z,*CD\\$")) return 2048;
                return 0;
            });
            // B alone rules nothing out, so a picture that consists just of B has no class.
            if (s == start) return 0;
            return s == (1024u | 2048) ? 2048 : s;
        }
        case '+':
        case '-': {
            // The leading sign is already covered by the start value, so the table begins at the
            // second run. An E narrows the set to 512; without one the sign is an editing symbol,
            // and the tie below goes to 2048.
            uint32_t s = table(512 | 2048, 1, [](char c) -> uint32_t {
                if (c == 'E') return 512;
                if (In(c, "+-9V.")) return 512 | 2048;
                if (In(c, "BP0/Z,*\\$")) return 2048;
                return 0;
            });
            return s == (512u | 2048) ? 2048 : s;
        }
        case 'P':
        case 'V': {
            if (first == 'V' && runs[0].second != 1) return 0;
            uint32_t s = 256 | 2048;
            for (size_t i = 1; i < n; ++i) {
                char c = runs[i].first;
                if (!In(c, "9VPB+-.0/Z,*CD\\$")) return 0;
                if (first == 'V' && (c == 'V' || c == '.')) return 0;
                // Once an editing symbol has been met the set stays at 2048, because nothing later
                // in the loop widens it again.
                if (In(c, "B+-.0/Z,*CD\\$")) s = 2048;
            }
            return s == (256u | 2048) ? 256 : s;
        }
        case '.':
            return runs[0].second == 1 && restAll("9BP0/Z,*\\$+-CD") ? 2048 : 0;
        case '$':
        case '*':
        case ',':
        case 'Z':
        case '\\':
            return restAll("9BP0/Z,*\\$V.+-CD", 0) ? 2048 : 0;
        case 'C':
        case 'D':
            return runs[0].second == 1 && restAll("9BP0/Z,*\\$V.") ? 2048 : 0;
    }
    return 0;
}

// Maps a candidate bit to the final class number, or to -1 when usage or size forbid it. The
// caller then goes on to the next higher bit.
int32_t TryCandidate(uint32_t bit, DataItem* item, const PictureRuns& runs) {
    switch (bit) {
        case 2: return IsDisplayWithin(runs, INT32_MAX, item) ? 1 : -1;
        case 4: return IsDisplayWithin(runs, INT32_MAX, item) ? 2 : -1;
        case 8: {
            if (Sum(runs) > INT32_MAX) return -1;
            const char* u = GetEffectiveUsage(item);
            if (IsDisplayUsage(u)) return 8;
            return Is(u, {"BIT"}) ? 7 : -1;
        }
        // These symbols take two bytes each, so the limit is half of INT32_MAX: 2 * 1073741823 =
        // 2147483646 still fits the 32-bit length.
        case 16: return IsDisplayWithin(runs, 1073741823, item) ? 4 : -1;
        case 32: return Sum(runs) <= 1073741823 && IsDisplayUsage(GetEffectiveUsage(item)) ? 4 : -1;
        case 64: return IsDisplayWithin(runs, 1073741823, item) ? 5 : -1;
        case 128: return Sum(runs) <= 1073741823 && IsDisplayUsage(GetEffectiveUsage(item)) ? 5 : -1;
        case 256: return NumericClass(item, runs);
        case 512: return FloatClass(item, runs);
        case 1024: return AlnumEditedClass(item, runs);
        case 2048: return NumericEditedClass(item, runs);
    }
    return -1;
}

int32_t GroupClass(DataItem* item) {
    // A group is 18 as soon as a subordinate varies in size, either by its own OCCURS DEPENDING
    // or, through the recursion of ClassifyItem, by something deeper. Otherwise it is 17.
    for (ObjectCell* c = item->children.first; c; c = c->next) {
        auto* child = static_cast<DataItem*>(c->element);
        if (child->level < 2 || child->level > 49) continue;
        if (ClassifyItem(child) == 18) return 18;
        OccursBounds* b = GetOccursBounds(child);
        const bool depending = b && b->depending;
        ana::AnalyzerFree(b);
        if (depending) return 18;
    }
    return 17;
}

}  // namespace

int32_t ClassifyItem(DataItem* item) {
    // The stored class is 0 until the first call. A failure is stored as -1 as well, so a bad
    // picture is not analyzed again.
    if (item->dataClass > 0) return item->dataClass;
    if (item->dataClass < 0) return -1;
    int32_t cls = -1;
    if (const char* pic = item->GetPicture()) {
        PictureRuns runs = NormalizePicture(pic);
        if (!runs.empty()) {
            uint32_t set = Candidates(runs);
            // Candidates are tried from the lowest bit up, and the first that yields a class ends
            // the loop.
            for (uint32_t bit = 1; bit <= 2048 && cls < 0; bit <<= 1)
                if (set & bit) cls = TryCandidate(bit, item, runs);
        }
    } else if (item->HasSubordinates()) {
        cls = GroupClass(item);
    } else if (item->level == 66) {
        // With THRU the entry covers a range and is treated as a group. Without it, it takes over
        // the class of the single item renamed.
        DataItem* from = item->links ? item->links->renamesFrom : nullptr;
        if (from) cls = item->links->renamesThru ? 17 : ClassifyItem(from);
    } else {
        // Usages that take no PICTURE decide the class by themselves. Any other item without a
        // picture stays at -1.
        const char* u = GetEffectiveUsage(item);
        if (Is(u, {"COMPUTATIONAL-1", "COMP-1"})) cls = 14;
        else if (Is(u, {"COMPUTATIONAL-2", "COMP-2"})) cls = 15;
        else if (Is(u, {"INDEX"})) cls = 9;
        else if (Is(u, {"POINTER"})) cls = 6;
    }
    item->dataClass = cls;
    return cls;
}

// ---- layout ----

namespace {

// The item's own SIGN flags, else those of the nearest ancestor of level 1
// to 49 that has any.
int32_t EffectiveSignFlags(const DataItem* item) {
    // The clauses are not merged: an item with LEADING of its own does not pick up SEPARATE from
    // its group.
    if (int32_t f = item->GetSignFlags()) return f;
    for (const DataItem* i = item->parent; i && i->level >= 1 && i->level <= 49; i = i->parent)
        if (int32_t f = i->GetSignFlags()) return f;
    return 0;
}

// Offset and length depend on each other: an item's offset comes from advancing over its earlier
// siblings, a group's length from advancing over its children, and both store results in the
// items. -1 stands for not computed, -2 for a place that cannot be known. ComputeItemOffset
// returns a copy that the caller frees.
RecordPosition* ComputeItemOffset(DataItem* item);
RecordPosition* AdvancePosition(DataItem* item, RecordPosition* position, bool multiply);

void AlignPosition(DataItem* item, RecordPosition* p) {
    const int32_t cls = item->GetDataClass();
    if (HasSync(item)) {
        NextByte(p);
        if (p->byte < 0) return;
        int64_t to = 1;
        // Asking for the length is harmless here: for a binary item it follows from the digits in
        // the picture and does not lead back into the offsets.
        if (cls == 12 || cls == 19)
            to = ComputeItemLength(item) == 2 ? 2 : 4;
        else if (cls == 14)
            to = 4;
        else if (cls == 15)
            to = 8;
        // Rounds up to a multiple of `to`: from byte 5 with 4 it gives (5 + 3) / 4 * 4 = 8, while
        // byte 8 stays at 8.
        const int64_t up = (p->byte + to - 1) / to * to;
        if (up > INT32_MAX) *p = {-2, -2};
        else p->byte = static_cast<int32_t>(up);
        return;
    }
    // A bit item (class 7) may go on inside a byte that is already begun, unless the item just
    // before it on the same level was synchronized. Other classes start on a whole byte.
    if (cls != 7 || (item->previous && item->previous->level == item->level &&
                     HasSync(item->previous)))
        NextByte(p);
}

RecordPosition* Fail(RecordPosition* p) {
    ana::AnalyzerFree(p);
    return nullptr;
}

// A REDEFINES longer than the item it redefines widens the item's place:
// `p` (the end of the item in `cell`) moves to the end of the longest of the
// redefinitions that follow the item, so that the next item and the group's
// length follow it. False when a redefinition's place cannot be computed.
bool WidenOverRedefinitions(ObjectCell* cell, RecordPosition* p) {
    // With an item at bytes 0 to 3 and a redefinition of 10 bytes, `p` moves from 4 to 10. A
    // shorter redefinition leaves `p` alone.
    for (ObjectCell* d = cell->next; d; d = d->next) {
        auto* r = static_cast<DataItem*>(d->element);
        if (!r->RedefinesOf()) break;
        if (r->level < 2 || r->level > 49) continue;
        RecordPosition* at = ComputeItemOffset(r);
        if (!at) return false;
        const RecordPosition start = *at;
        ana::AnalyzerFree(at);
        const int32_t len = ComputeItemLength(r);
        if (start.byte < 0 || len < 0) return false;
        OccursBounds* bounds = GetOccursBounds(r);
        const int64_t times = bounds ? bounds->maximum : 1;
        ana::AnalyzerFree(bounds);
        int64_t size = len * times;
        // The length of a bit item counts bits, so it is turned into bytes here, rounded up and
        // including the bits before its start.
        if (r->GetDataClass() == 7) size = (start.bit + size + 7) / 8;
        const int64_t end = start.byte + size;
        // A byte that `p` has only partly used counts as used, so a redefinition ending within
        // that byte does not move `p`.
        if (end > p->byte + (p->bit > 0 ? int64_t{1} : 0) && end <= INT32_MAX)
            *p = {static_cast<int32_t>(end), 0};
    }
    return true;
}

RecordPosition* ComputeItemOffset(DataItem* item) {
    auto* pos = New<RecordPosition>();
    // Anything but -1 is a finished answer, including the -2 of an unknown place, so failures are
    // not computed again.
    if (item->byteOffset != -1) {
        *pos = {item->byteOffset, item->bitOffset};
        return pos;
    }
    // A REDEFINES item starts where its base starts, and a RENAMES range where its first item
    // starts, so neither needs the walk over siblings.
    DataItem* base = item->RedefinesOf();
    if (!base && item->HasRenamesRange()) {
        base = item->links->renamesFrom;
        if (!base) {
            *pos = {-1, -1};
            return pos;
        }
    }
    if (base) {
        RecordPosition* b = ComputeItemOffset(base);
        if (!b) return Fail(pos);
        *pos = *b;
        ana::AnalyzerFree(b);
    } else if (item->parent && item->parent->level >= 1) {
        RecordPosition* p = ComputeItemOffset(item->parent);
        if (!p) return Fail(pos);
        *pos = *p;
        ana::AnalyzerFree(p);
        // Adds up the siblings before this item, starting from the parent's place. Redefinitions,
        // RENAMES and condition names take no room of their own and are passed over; the excess of
        // a longer redefinition is added by WidenOverRedefinitions.
        for (ObjectCell* c = item->parent->children.first; c && c->element != item; c = c->next) {
            auto* child = static_cast<DataItem*>(c->element);
            if (child->RedefinesOf() || child->HasRenamesRange() || child->level < 2 ||
                child->level > 49)
                continue;
            if (!AdvancePosition(child, pos, true)) return nullptr;
            if (pos->byte < 0) break;
            if (!WidenOverRedefinitions(c, pos)) return Fail(pos);
        }
        if (pos->byte >= 0) {
            if (item->HasSubordinates()) {
                NextByte(pos);
                // A group begins where its first elementary item can begin, so the gap before a
                // synchronized first item lies in front of the group. A group due at byte 5 whose
                // first item needs a multiple of 4 starts at 8.
                if (DataItem* e = item->FirstElementaryItem()) AlignPosition(e, pos);
            } else {
                AlignPosition(item, pos);
            }
        }
    } else {
        *pos = {0, 0};
    }
    item->byteOffset = pos->byte;
    item->bitOffset = pos->bit;
    return pos;
}

RecordPosition* AdvancePosition(DataItem* item, RecordPosition* p, bool multiply) {
    // Moves `p` from where the previous item ended to the end of this one and returns the same
    // pointer. `multiply` false measures one occurrence of a group, as its length requires.
    // Offsets of elementary items passed on the way are stored as a side effect.
    if (item->HasSubordinates()) {
        NextByte(p);
        if (DataItem* e = item->FirstElementaryItem()) AlignPosition(e, p);
    } else {
        AlignPosition(item, p);
    }
    if (p->byte < 0) return p;
    // `bounds` belongs to this function and has to be freed on the paths that leave below. The
    // early return just after it needs no free, since it is reached only when `bounds` is null.
    OccursBounds* bounds = GetOccursBounds(item);
    // The next sibling's start is this item's end only when the item takes
    // its own place: a REDEFINES item may be shorter than what it redefines.
    // Nor when a redefinition follows it, which may be the longer.
    if (!bounds && !item->RedefinesOf()) {
        DataItem* n = item->NextSibling();
        const bool redefined = n && n->RedefinesOf();
        while (n && (n->RedefinesOf() || n->HasRenamesRange())) n = n->NextSibling();
        if (!redefined && n && n->byteOffset > 0) {
            *p = {n->byteOffset, n->bitOffset};
            return p;
        }
    }
    // Kept for the table calculation, which needs the size of one occurrence after `p` has moved
    // on.
    const RecordPosition start = *p;
    if (item->HasSubordinates()) {
        for (ObjectCell* c = item->children.first; c; c = c->next) {
            auto* child = static_cast<DataItem*>(c->element);
            // A redefinition shares the place of its base. Counting it as a child would add the
            // same bytes twice.
            if (child->level < 2 || child->level > 49 || child->RedefinesOf()) continue;
            DataItem* m = nullptr;
            for (ObjectCell* d = c->next; d; d = d->next) {
                auto* cand = static_cast<DataItem*>(d->element);
                if (!cand->RedefinesOf()) {
                    m = cand;
                    break;
                }
            }
            // If the next child that is not a redefinition is already placed, its start serves as
            // the end of this one and saves a walk through the subtree.
            if (m && m->byteOffset >= 0) {
                *p = {m->byteOffset, m->bitOffset};
            } else {
                AdvancePosition(child, p, true);
            }
            if (p->byte >= 0 && !WidenOverRedefinitions(c, p)) *p = {-2, -2};
            if (p->byte < 0) {
                ana::AnalyzerFree(bounds);
                return p;
            }
        }
        if (multiply && bounds) {
            // With a start at 10, one occurrence ending at 16 and a maximum of 5, the end is (16 -
            // 10) * 5 + 10 = 40. A partly used last byte is counted in full, so that each
            // occurrence starts on a byte.
            const int64_t byte = p->byte + (p->bit != 0 ? int64_t{1} : 0);
            const int64_t end = (byte - start.byte) * bounds->maximum + start.byte;
            // A table past what a position holds has no known end.
            *p = end <= INT32_MAX ? RecordPosition{static_cast<int32_t>(end), 0}
                                  : RecordPosition{-2, -2};
        }
    } else if (!item->RedefinesOf()) {
        // Aligning a position that is already aligned changes nothing, so doing it once more
        // before the offset is stored does no harm.
        AlignPosition(item, p);
        if (p->byte < 0) {
            ana::AnalyzerFree(bounds);
            return p;
        }
        item->byteOffset = p->byte;
        item->bitOffset = p->bit;
        const int32_t cls = item->GetDataClass();
        const int32_t len = ComputeItemLength(item);
        if (len < 0) {
            *p = {-2, -2};
            ana::AnalyzerFree(bounds);
            return p;
        }
        // Counted in 64 bits: an end past what a position holds is unknown.
        int64_t byte = p->byte, bit = p->bit;
        if (bounds) {
            if (cls == 7) {
                // A synchronized bit item fills whole bytes per occurrence, others are packed: 4
                // times 3 bits take 4 bytes with SYNC but 12 bits, that is 1 byte and 4 bits,
                // without.
                if (HasSync(item))
                    byte += (len + int64_t{7}) / 8 * bounds->maximum;
                else
                    bit += static_cast<int64_t>(bounds->maximum) * len;
            } else {
                byte += static_cast<int64_t>(bounds->maximum) * len;
            }
        } else if (cls == 7) {
            if (item->previous && item->previous->level == item->level &&
                HasSync(item->previous) && bit != 0) {
                byte += 1;
                bit = 0;
            }
            bit += len;
        } else {
            byte += len;
        }
        // Carries full bytes out of the bit count: from {2, 5} a 6-bit item gives bit 11 and ends
        // at {3, 3}.
        byte += bit / 8;
        bit %= 8;
        *p = byte <= INT32_MAX ? RecordPosition{static_cast<int32_t>(byte), static_cast<int32_t>(bit)}
                               : RecordPosition{-2, -2};
    }
    ana::AnalyzerFree(bounds);
    return p;
}

}  // namespace

// The result is in bytes, except for class 7, where it is in bits. It covers one occurrence,
// without the item's own OCCURS. A failure is stored as -1, and 0 means not yet computed, so a
// picture that really has length 0 is worked out again on each call.
int32_t ComputeItemLength(DataItem* item) {
    if (item->level < 1) return -1;
    if (item->length != 0) return item->length;
    const int32_t cls = item->GetDataClass();
    int64_t len = -1;
    switch (cls) {
        case -1: len = -1; break;
        case 6:
        case 9:
        case 14: len = 4; break;
        case 15: len = 8; break;
        case 17:
        case 18: {
            RecordPosition* start = ComputeItemOffset(item);
            if (!start) { len = -1; break; }
            auto* end = New<RecordPosition>();
            *end = *start;
            // Walks from the start of the group to its end without multiplying by its own OCCURS.
            // Tables inside the group count with their maximum, also when they depend on a
            // variable. `start` and `end` are both owned here.
            if (start->byte < 0 || !AdvancePosition(item, end, false) || end->byte < 0) {
                len = -1;
            } else {
                // A last byte that is only begun still belongs to the group: from {0, 0} to {4, 3}
                // makes 5 bytes.
                len = int64_t{end->byte} - start->byte + (end->bit - start->bit > 0 ? 1 : 0);
            }
            ana::AnalyzerFree(start);
            ana::AnalyzerFree(end);
            break;
        }
        default: {
            const char* pic = item->GetPicture();
            if (!pic && item->HasRenamesRange() && item->links->renamesFrom)
                pic = item->links->renamesFrom->GetPicture();
            PictureRuns runs = NormalizePicture(pic);
            if (runs.empty()) { len = -1; break; }
            int64_t nines = 0, all = 0, noPV = 0;
            // For ZZ9.99CR `noPV` is 2 + 1 + 1 + 2 + 2 = 8: CR is stored as one symbol but fills
            // two bytes, whereas P and V fill none.
            for (auto& [c, n] : runs) {
                all += n;
                if (c == '9') nines += n;
                if (c != 'P' && c != 'V') noPV += (c == 'C' || c == 'D') ? 2 * n : n;
            }
            auto binary = [](int64_t d) -> int64_t {
                // Digits choose the size of a binary item: 1 to 4 take 2 bytes, 5 to 9 take 4, and
                // 10 to 18 take 8.
                return d >= 1 && d <= 4 ? 2 : d >= 5 && d <= 9 ? 4 : d >= 10 && d <= 18 ? 8 : -1;
            };
            switch (cls) {
                // Pictures of these classes consist of a single run, because Candidates offers
                // their bits for no other form.
                case 1:
                case 7:
                case 8: len = runs[0].second; break;
                case 2:
                case 3: len = all; break;
                case 5: len = 2 * all; break;
                case 4: len = 2 * runs[0].second; break;
                case 13: {
                    len = 0;
                    for (auto& [c, n] : runs)
                        if (c != 'V') len += n;
                    break;
                }
                case 16: len = noPV; break;
                // Two digits share a byte, and the sign takes the last half byte: 7 digits need 4
                // bytes, and 4 digits need 3.
                case 11: len = nines / 2 + 1; break;
                case 12:
                case 19: len = binary(nines); break;
                case 10:
                    // SIGN SEPARATE adds the sign's own byte, and only to an
                    // item whose PICTURE has an S.
                    len = nines + ((EffectiveSignFlags(item) & 4) && runs[0].first == 'S' ? 1 : 0);
                    break;
                default: len = -1;
            }
        }
    }
    // A length beyond 32 bits is reported as unknown instead of being cut off by the cast below.
    if (len > INT32_MAX) len = -1;
    item->length = static_cast<int32_t>(len);
    return item->length;
}

namespace {

void ComputeRenamesLength(DataItem* item) {
    if (!item->HasRenamesRange() || !item->links->renamesFrom) return;
    DataItem* from = item->links->renamesFrom;
    DataItem* thru = item->links->renamesThru;
    if (thru) {
        // From the start of the first item to the end of the last: with offsets 4 and 10 and a
        // last length of 3 this gives 10 + 3 - 4 = 9. The sum is made in 64 bits, and an unknown
        // part makes the whole unknown.
        const int64_t a = from->GetOffset(), b = thru->GetOffset(), l = thru->GetLength();
        const int64_t len = b + l - a;
        item->length = a < 0 || b < 0 || l < 0 || len > INT32_MAX ? -1 : static_cast<int32_t>(len);
    } else {
        item->length = from->GetLength();
    }
}

}  // namespace

int32_t DataItem::GetLength() {
    // A RENAMES length is derived from other items, so it is taken from them on each call instead
    // of being read from the stored field first.
    if (level == 66) {
        ComputeRenamesLength(this);
        return length;
    }
    if (level < 1 || length != 0) return length;
    return ComputeItemLength(this);
}

int32_t DataItem::GetOffset() {
    if (level < 1) return byteOffset;
    // Measuring the whole record first places the elementary items it passes in one walk, so later
    // requests mostly find a stored offset.
    if (DataItem* record = GetRecord(); record && record->length == 0) ComputeItemLength(record);
    if (byteOffset != -1) return byteOffset;
    // Called for what it stores in the item; the returned copy is not needed and is freed at once.
    ana::AnalyzerFree(ComputeItemOffset(this));
    return byteOffset;
}

int32_t DataItem::GetBitOffset() {
    if (level < 1) return bitOffset;
    // Both halves of the position are stored together, so asking for the byte offset fills in the
    // bit offset too.
    GetOffset();
    return bitOffset;
}

int32_t DataItem::GetDataClass() {
    if (level < 1 || dataClass != 0) return dataClass;
    return ClassifyItem(this);
}

void DataItem::EnsureLayout() {
    // The length of a record brings the offsets of the items it walks over with it. Levels 66, 77
    // and 88 are outside this range and are computed when asked for.
    if (level >= 1 && level <= 50) ComputeItemLength(this);
}

// ---- numeric attributes ----

NumericAttributes AnalyzeNumericItem(DataItem* item, int32_t cls) {
    // Describes digits, scale and sign of an item whose class the caller passes in as `cls`. A
    // picture that cannot be read leaves the fields at zero.
    NumericAttributes a{};
    if (cls == 14 || cls == 15) {
        a.total = a.fraction = cls == 14 ? 8 : 17;
        a.flags = 0x01 | 0x02 | 0x04 | 0x40;
        return a;
    }
    PictureRuns runs = NormalizePicture(item->GetPicture());
    if (runs.empty()) return a;
    size_t i = 0;
    if (cls == 13) {
        // NormalizePicture puts a sign in front of each floating picture, so a first symbol other
        // than + means -.
        if (runs[0].first != '+') a.flags |= 0x04;
        a.flags |= 0x40;
        bool after = false;
        // Counts the mantissa and stops at the exponent's sign, so exponent digits are not
        // included. +9V99E+99 gives 1 integer and 2 fraction digits, 3 in total.
        for (i = 1; i < runs.size(); ++i) {
            const auto& [c, n] = runs[i];
            if (c == '+') { a.flags &= ~0x02; break; }
            if (c == '-') { a.flags |= 0x02; break; }
            if (c == '.' || c == 'V') {
                after = true;
                if (c == '.') a.flags |= 0x01; else a.flags &= ~0x01;
            } else if (c != 'E') {
                (after ? a.fraction : a.integer) += static_cast<int32_t>(n);
            }
        }
        a.total = a.integer + a.fraction;
        return a;
    }
    if (runs[0].first == 'S') {
        a.flags |= 0x20;
        i = 1;
        // Where the sign stands matters for DISPLAY items alone, as the other usages hold it
        // within the number.
        if (cls == 10) {
            int32_t f = EffectiveSignFlags(item);
            if (f & 4) a.flags |= 0x08;
            if (f & 1) a.flags |= 0x10;
        }
    }
    // `I` and `F` count the positions before and after the point, `L` and `R` the P positions on
    // either side of it. P positions scale the value but are not stored, so they stay out of the
    // total.
    int64_t I = 0, F = 0, L = 0, R = 0;
    bool pFirst = false, pLater = false;
    int point = 0;  // 0 none, 1 point, 2 V
    while (i < runs.size() && In(runs[i].first, "+-\\")) I += runs[i++].second;
    if (i < runs.size() && runs[i].first == 'P') {
        L = runs[i++].second;
        pFirst = true;
    }
    for (; i < runs.size(); ++i) {
        const auto& [c, n] = runs[i];
        if (c == '.') point = 1;
        else if (c == 'P') { pLater = true; (point ? R : L) += n; }
        else if (c == 'V') point = 2;
        else (point ? F : I) += (c == 'C' || c == 'D') ? 2 * n : n;
    }
    // A written point takes a position, a V does not: ZZ9.99 has a total of 6, S9(5)V99 one of 7.
    a.total = static_cast<int32_t>(I + F + (point == 1 ? 1 : 0));
    // Without a point the side of the P decides the scale: 999PP has 5 integer places and PP999
    // has 5 fraction places, both with a total of 3. Without any P the whole total is integer.
    if (point) {
        a.integer = static_cast<int32_t>(L + I);
        a.fraction = static_cast<int32_t>(R + F);
    } else if (pLater) {
        a.integer = static_cast<int32_t>(L + I);
    } else if (pFirst) {
        a.fraction = static_cast<int32_t>(L + I);
    } else {
        a.integer = a.total;
    }
    if (point == 1) a.flags |= 0x01;
    if (a.fraction) a.flags |= 0x40;
    return a;
}

}  // namespace pass3
