// The procedure division of a program: its sections and paragraphs as
// labels, the CALL targets, and the statement analysis that records which
// items, labels and programs each statement names.
#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <string>

#include "analyzer/memory.h"
#include "pass3/database.h"

namespace pass3 {

namespace {

// Hands out a raw block cast to T, and no constructor runs. A field that the caller does not set
// keeps whatever AnalyzerAlloc leaves there, and AddLabel already appends to a list it never
// initialises, so such fields have to start out as zero.
template <typename T>
T* New() {
    return static_cast<T*>(ana::AnalyzerAlloc(sizeof(T)));
}

// The source needs no terminator of its own, because exactly `length` bytes are copied and the
// extra byte takes the closing zero. StripQuotes relies on this to cut a literal short.
char* CopyText(const char* text, size_t length) {
    char* copy = static_cast<char*>(ana::AnalyzerAlloc(length + 1));
    std::memcpy(copy, text, length);
    copy[length] = '\0';
    return copy;
}

// Looks at direct children only and returns the first match. A null node gives null, so calls can
// be chained without a check between them, as ProcedureDivisionOf does.
SyntaxNode* ChildWithId(SyntaxNode* node, uint32_t id) {
    for (SyntaxNode* c = node ? node->FirstChild() : nullptr; c; c = c->next)
        if (c->id == id) return c;
    return nullptr;
}

SyntaxNode* LastChildWithId(SyntaxNode* node, uint32_t id) {
    SyntaxNode* found = nullptr;
    for (SyntaxNode* c = node ? node->FirstChild() : nullptr; c; c = c->next)
        if (c->id == id) found = c;
    return found;
}

// The text of a literal without its delimiters: everything after the first
// quote character, less the last character.
char* StripQuotes(const char* text) {
    // A prefix before the quote is skipped along with it: for X'AB' the scan stops at the first
    // quote, p moves on to AB', rest is 3 and the two bytes AB are copied.
    const char* p = text;
    if (*p != '\'')
        while (*p && *p != '"' && *p != '\'') ++p;
    // Text without a quote is copied whole, so the caller gets a fresh copy in either case.
    if (!*p) return CopyText(text, std::strlen(text));
    ++p;
    const size_t rest = std::strlen(p);
    // The test on rest keeps a text that ends right after its opening quote from wrapping the
    // unsigned length; it yields an empty string.
    return CopyText(p, rest ? rest - 1 : 0);
}

// Exact, case-sensitive comparison. FindOperandItem looks these names up by their first word alone
// and skips the qualified and GLOBAL lookups.
bool IsEditSpecialName(const char* text) {
    for (const char* n : {"EDIT-MODE", "EDIT-OPTION", "EDIT-COLOR", "EDIT-STATUS", "EDIT-CURSOR"})
        if (std::strcmp(text, n) == 0) return true;
    return false;
}

// ---- the role of each node id in the statement analysis ----

enum Role {
    // A statement inside another statement. It is analysed on its own, so the names in it are
    // recorded against the inner statement and not the outer one.
    kStatement = 0,
    kOneIdentifier = 1,
    kOperandList = 2,
    kOneLabel = 3,
    kLabelList = 4,
    kCallTarget = 5,
    kEntryName = 6,
    kStructure = 7,
    kNoNames = 8,
    kExpression = 9,
    kNoRow = -1,
};

// `use` is the number stored as the kind of the use or label reference that a node produces, so
// what it stands for depends on the role beside it.
struct RoleRow {
    uint32_t id;
    int32_t role;
    int32_t use;
};

// To give a node id a role, add a row here; the limit and the index below are computed from this
// table at compile time. Roles from 10 up have no enumerator, and AnalyzeNode passes them on by
// number.
constexpr RoleRow kRoleRows[] = {
    // statements
    {222, 0, 0}, {228, 0, 0}, {231, 0, 0}, {237, 0, 0}, {243, 0, 0}, {250, 0, 0},
    {251, 0, 0}, {253, 0, 0}, {260, 0, 0}, {264, 0, 0}, {270, 0, 0}, {272, 0, 0},
    {278, 0, 0}, {286, 0, 0}, {287, 0, 0}, {288, 0, 0}, {293, 0, 0}, {303, 0, 0},
    {307, 0, 0}, {324, 0, 0}, {325, 0, 0}, {326, 0, 0}, {327, 0, 0}, {335, 0, 0},
    {338, 0, 0}, {342, 0, 0}, {347, 0, 0}, {349, 0, 0}, {350, 0, 0}, {353, 0, 0},
    {354, 0, 0}, {356, 0, 0}, {357, 0, 0}, {369, 0, 0}, {379, 0, 0}, {382, 0, 0},
    {383, 0, 0}, {384, 0, 0}, {386, 0, 0}, {387, 0, 0}, {388, 0, 0}, {389, 0, 0},
    {390, 0, 0}, {391, 0, 0}, {399, 0, 0}, {400, 0, 0}, {404, 0, 0}, {536, 0, 0},
    {537, 0, 0},
    // the statement name a PREPARE defines
    {575, 0, 2},
    // one identifier
    {488, 1, 1}, {483, 1, 2}, {493, 1, 3},
    // operand lists
    {480, 2, 1}, {479, 2, 1}, {486, 2, 1}, {490, 2, 1}, {360, 2, 1}, {482, 2, 2},
    {494, 2, 2}, {481, 2, 3}, {485, 2, 3},
    // labels
    {484, 3, 1}, {489, 3, 1}, {487, 3, 1}, {495, 3, 1}, {496, 3, 1}, {497, 3, 1},
    {498, 3, 1}, {499, 3, 1}, {507, 4, 1}, {505, 4, 1},
    // CALL target, ENTRY name
    {254, 5, 1}, {492, 6, 4},
    // structure
    {221, 7, 0}, {223, 7, 0}, {230, 7, 0}, {232, 7, 0}, {238, 7, 0}, {244, 7, 0},
    {249, 7, 0}, {252, 7, 0}, {255, 7, 0}, {256, 7, 0}, {257, 7, 0}, {258, 7, 0},
    {265, 7, 0}, {266, 7, 0}, {267, 7, 0}, {271, 7, 0}, {273, 7, 0}, {274, 7, 0},
    {275, 7, 0}, {276, 7, 0}, {277, 7, 0}, {279, 7, 1}, {280, 7, 0}, {281, 7, 0},
    {282, 7, 0}, {283, 7, 0}, {284, 7, 0}, {289, 7, 0}, {290, 7, 0}, {291, 7, 0},
    {292, 7, 0}, {294, 7, 0}, {295, 7, 0}, {296, 7, 0}, {297, 7, 0}, {298, 7, 0},
    {299, 7, 0}, {300, 7, 0}, {301, 7, 0}, {302, 7, 0}, {304, 7, 0}, {305, 7, 0},
    {306, 7, 0}, {308, 7, 0}, {309, 7, 0}, {310, 7, 0}, {311, 7, 0}, {312, 7, 0},
    {313, 7, 0}, {314, 7, 0}, {315, 7, 0}, {316, 7, 0}, {317, 7, 0}, {318, 7, 0},
    {319, 7, 0}, {320, 7, 0}, {321, 7, 0}, {322, 7, 0}, {323, 7, 0}, {328, 7, 0},
    {331, 7, 0}, {332, 7, 0}, {333, 7, 0}, {334, 7, 0}, {336, 7, 0}, {337, 7, 0},
    {339, 7, 0}, {340, 7, 0}, {341, 7, 0}, {343, 7, 0}, {344, 7, 0}, {346, 7, 0},
    {348, 7, 0}, {351, 7, 0}, {352, 7, 0}, {358, 7, 0}, {359, 7, 0}, {361, 7, 0},
    {362, 7, 0}, {363, 7, 0}, {364, 7, 0}, {365, 7, 0}, {366, 7, 0}, {367, 7, 0},
    {368, 7, 0}, {370, 7, 0}, {371, 7, 0}, {372, 7, 0}, {373, 7, 0}, {374, 7, 0},
    {375, 7, 0}, {376, 7, 0}, {377, 7, 0}, {378, 7, 0}, {380, 7, 0}, {381, 7, 0},
    {385, 7, 0}, {392, 7, 0}, {393, 7, 0}, {394, 7, 0}, {395, 7, 0}, {396, 7, 0},
    {397, 7, 0}, {398, 7, 0}, {401, 7, 0}, {402, 7, 0}, {403, 7, 0}, {405, 7, 0},
    {406, 7, 0},
    // statements that name nothing
    {227, 8, 0}, {259, 8, 0}, {268, 8, 0}, {269, 8, 0}, {285, 8, 0}, {355, 8, 0},
    // expressions
    {217, 9, 1}, {261, 9, 0}, {262, 9, 0}, {263, 9, 0},
    // embedded SQL: names, statements, table references, predicates
    {527, 10, 1}, {545, 11, 0}, {531, 12, 1}, {584, 12, 1}, {544, 12, 2}, {532, 12, 4},
    {603, 13, 4}, {586, 14, 0}, {549, 15, 1}, {542, 16, 1}, {519, 16, 4}, {526, 17, 0},
    {518, 18, 0}, {541, 19, 0}, {546, 20, 0}, {554, 21, 0}, {539, 22, 0}, {587, 22, 0},
    {621, 22, 0}, {602, 23, 2}, {558, 24, 0}, {559, 24, 0}, {560, 24, 0}, {561, 24, 2},
    {562, 24, 2}, {563, 24, 2}, {574, 24, 2}, {577, 24, 2}, {579, 24, 2}, {580, 24, 2},
    {611, 26, 0}, {612, 26, 0}, {613, 26, 0}, {614, 26, 0}, {615, 26, 0}, {616, 26, 0},
    {617, 26, 0},
    // embedded-SQL structure
    {510, 7, 0}, {691, 7, 0}, {520, 7, 1}, {543, 7, 0}, {578, 7, 2}, {576, 7, 2}, {631, 7, 0},
    {521, 7, 0}, {525, 7, 0}, {522, 7, 0}, {524, 7, 0}, {583, 7, 0}, {528, 7, 0}, {530, 7, 0},
    {533, 7, 0}, {534, 7, 0}, {535, 7, 0}, {588, 7, 0}, {540, 7, 0}, {593, 7, 0}, {604, 7, 0},
    {547, 7, 0}, {548, 7, 0}, {551, 7, 0}, {552, 7, 0}, {623, 7, 0}, {555, 7, 0}, {557, 7, 0},
    {628, 7, 0}, {624, 7, 0}, {627, 7, 2}, {564, 7, 2}, {567, 7, 2}, {565, 7, 2}, {568, 7, 1},
    {570, 7, 2}, {573, 7, 2}, {571, 7, 2}, {630, 7, 2}, {581, 7, 2}, {585, 7, 2}, {589, 7, 2},
    {592, 7, 2}, {596, 7, 2}, {597, 7, 2}, {598, 7, 2}, {599, 7, 2}, {606, 7, 2}, {608, 7, 2},
    {622, 7, 0}, {643, 7, 0}, {625, 7, 0}, {626, 7, 0}, {629, 7, 0}, {633, 7, 0}, {635, 7, 0},
    {636, 7, 0}, {638, 7, 0}, {644, 7, 0}, {639, 7, 0}, {640, 7, 0}, {642, 7, 0},
};

// The row of each node id (1 + its place, 0 none), looked up for every node
// below every statement.
constexpr uint32_t kRoleIdLimit = [] {
    // One more than the largest id, so that every listed id is a valid index. With 691 as the
    // largest id the limit is 692.
    uint32_t limit = 0;
    for (const RoleRow& r : kRoleRows) limit = std::max(limit, r.id + 1);
    return limit;
}();
constexpr auto kRoleIndex = [] {
    std::array<uint16_t, kRoleIdLimit> index{};
    // The first row of an id wins; a later row with the same id would be ignored without any
    // message.
    for (size_t i = 0; i < std::size(kRoleRows); ++i)
        if (index[kRoleRows[i].id] == 0) index[kRoleRows[i].id] = static_cast<uint16_t>(i + 1);
    return index;
}();

const RoleRow* FindNodeRole(uint32_t id) {
    // The range check has to come before the array access, since node ids above the largest listed
    // one are possible input. Id 0 never has a role.
    if (id == 0 || id >= kRoleIdLimit) return nullptr;
    const uint16_t at = kRoleIndex[id];
    return at ? &kRoleRows[at - 1] : nullptr;
}

// A pre-order walk below `start` (not the start itself) that the visitor
// prunes by returning false.
template <typename Visit>
void WalkBelow(SyntaxNode* start, const Visit& visit) {
    // Leaves are never shown to the visitor, which must read them from their parent. Returning
    // false skips only the children of that node and the walk goes on with its siblings, so a
    // visitor that wants to stop altogether has to keep returning false, as FindDescendant does.
    for (SyntaxNode* c = start->FirstChild(); c; c = c->next)
        if (!c->IsLeaf() && visit(c)) WalkBelow(c, visit);
}

// The values of an operand list: a name leaf for an identifier or a label,
// the leaf of a constant.
std::vector<SyntaxNode*> Operands(SyntaxNode* list) {
    // Keeps the order of the list. Children of other kinds, and those with nothing below them, are
    // left out, so the result can be shorter than the list.
    std::vector<SyntaxNode*> out;
    for (SyntaxNode* c = list->FirstChild(); c; c = c->next) {
        SyntaxNode* value = nullptr;
        if (c->id == N_identifier || c->id == 489 || c->id == 487) {
            SyntaxNode* h = c->FirstChild();
            // The name leaf may sit directly below the identifier or one level deeper inside a
            // header, and this steps over the header if there is one.
            value = h && !h->IsLeaf() ? h->FirstChild() : h;
        } else if (c->id == N_constant) {
            value = c->FirstChild();
        } else if (c->id == N_host_id) {
            // An embedded-SQL host variable: host_id over an identifier.
            SyntaxNode* id = c->FirstChild();
            SyntaxNode* h = id ? id->FirstChild() : nullptr;
            value = h && !h->IsLeaf() ? h->FirstChild() : h;
        }
        if (value) out.push_back(value);
    }
    return out;
}

// Guards the reads that follow it: once this is true, Names() is not null and holds at least one
// name, so First() can be used. Null is accepted and gives false.
bool IsNameLeaf(const SyntaxNode* n) {
    return n && n->IsLeaf() && n->category == kItem && n->Names() && n->Names()->count > 0;
}

// Adds a record for each mention without looking for an earlier one, so a statement that names an
// item twice appears twice in its uses.
void AddUse(DataItem* item, SyntaxNode* statement, int32_t kind) {
    auto* use = New<UseRecord>();
    use->kind = kind;
    use->statement = statement;
    item->uses.Append(use);
}

// Declared ahead because AnalyzeNode and AnalyzeStatement call each other for nested statements.
void AnalyzeStatement(SyntaxNode* s, ProgramEntry* p);

// Names a label either by a name list, which may be qualified, or by an integer, which is looked
// up by its text. A label that is not in the database is dropped silently. The label rows of
// kRoleRows all carry use 1, so these references are not taken for the definition, which has kind
// 2.
void RecordLabel(SyntaxNode* leaf, SyntaxNode* s, ProgramEntry* p, int32_t use) {
    if (!leaf || !leaf->IsLeaf()) return;
    LabelEntry* label = nullptr;
    if (leaf->category == kItem)
        label = p->database->FindLabel(leaf->Names());
    else if (leaf->category == kInt)
        label = p->database->FindLabelByName(leaf->Text());
    if (label) label->AddReference(s, 0, use);
}

// `names` must hold at least one name, which the caller ensures through IsNameLeaf. The program's
// own item comes first, then a GLOBAL one from outside, and the looser lookup last.
DataItem* FindOperandItem(ProgramEntry* p, const StringList* names) {
    if (IsEditSpecialName(names->First())) return p->database->FindItemByName(names->First());
    // A name that no item of the program matches may be a GLOBAL item of a
    // program around it before it falls back to an item of that name.
    DataItem* item = p->database->FindItem(names, true);
    if (!item && p->parent) item = p->FindGlobalItem(names);
    return item ? item : p->database->FindItem(names);
}

// Handles one node met below statement `s`; false skips its children,
// `ended` the rest of the statement.
bool AnalyzeNode(SyntaxNode* n, SyntaxNode* s, ProgramEntry* p, bool* ended) {
    const RoleRow* row = FindNodeRole(n->id);
    // Ids without a row, role 13 and role 26 are passed through: nothing is recorded for the node
    // itself, but its children are still visited. This test must stay ahead of the next one, which
    // would otherwise send them to the SQL analysis.
    if (!row || row->role > 24 || row->role == 13) return true;
    if (row->role >= 10) return AnalyzeSqlNode(n, row->role, row->use, s, p, ended);
    switch (row->role) {
        case kStatement:
            MarkNode(n, 6);
            AnalyzeStatement(n, p);
            // False keeps the outer walk out of the nested statement, whose names would otherwise
            // be recorded a second time under `s`.
            return false;
        case kOneIdentifier: {
            SyntaxNode* first = n->FirstChild();
            SyntaxNode* leaf = first && !first->IsLeaf() ? first->FirstChild() : nullptr;
            if (IsNameLeaf(leaf))
                if (DataItem* item = p->database->FindItem(leaf->Names())) AddUse(item, s, row->use);
            return false;
        }
        case kOperandList:
            for (SyntaxNode* v : Operands(n))
                if (IsNameLeaf(v))
                    if (DataItem* item = FindOperandItem(p, v->Names())) AddUse(item, s, row->use);
            return false;
        case kOneLabel: {
            SyntaxNode* first = n->FirstChild();
            // An integer label is a leaf right here, while a name sits below an identifier header.
            // Any other inner node becomes null, which RecordLabel ignores.
            if (first && !first->IsLeaf())
                first = first->id == N_identifier_header ? first->FirstChild() : nullptr;
            RecordLabel(first, s, p, row->use);
            return false;
        }
        case kLabelList:
            for (SyntaxNode* v : Operands(n))
                if (IsNameLeaf(v)) RecordLabel(v, s, p, row->use);
            return false;
        case kCallTarget: {
            SyntaxNode* first = n->FirstChild();
            // Goes through the wrapper to what the CALL names: a character leaf for a literal, or
            // a header with the name leaf below it for an identifier. Targets of the first sort
            // get kind 0, the second kind 2.
            SyntaxNode* value = first ? first->FirstChild() : nullptr;
            if (value && value->IsLeaf() && value->category == kChar)
                p->database->AddCallByName(StripQuotes(value->Text()), s, 0);
            else if (value && !value->IsLeaf() && IsNameLeaf(value->FirstChild()))
                p->database->AddCallByIdentifier(value->FirstChild()->Names(), s, 2);
            return false;
        }
        case kEntryName: {
            // An ENTRY defines a label while the statements are being analysed, later than the
            // sections and paragraphs. The reference is added with kind 2, which makes `s` the
            // node that DefinitionNode returns for it.
            SyntaxNode* first = n->FirstChild();
            if (first && first->IsLeaf() && first->category == kChar)
                p->database->AddEntryLabel(StripQuotes(first->Text()), s, 2);
            return true;
        }
        case kStructure:
            // Mark 0 gives the node a child iterator without making it a statement, since
            // IsStatementMarked looks for 6.
            MarkNode(n, 0);
            return true;
        case kNoNames:
            return false;
        case kExpression: {
            // In this mode the expression gets no treatment of its own, and its children are
            // visited like those of any other node.
            if (p->procedureOnly) return true;
            // The first stop below the expression node is its own wrapper.
            bool first = true;
            // Picks up every name header at whatever depth the expression nests it. Each is tried
            // as an item of this program, then as a GLOBAL item of an enclosing one, then by the
            // looser lookup; a name that matches nowhere leaves no record.
            WalkBelow(n, [&](SyntaxNode* m) {
                if (first) {
                    first = false;
                    return true;
                }
                if (m->id != N_identifier_header) return true;
                SyntaxNode* leaf = m->FirstChild();
                if (!IsNameLeaf(leaf)) return false;
                if (DataItem* item = p->database->FindItem(leaf->Names(), true))
                    AddUse(item, s, 1);
                else if (DataItem* global = p->parent ? p->FindGlobalItem(leaf->Names()) : nullptr)
                    AddUse(global, s, row->use);
                else if (DataItem* named = p->database->FindItem(leaf->Names()))
                    AddUse(named, s, 1);
                return false;
            });
            return false;
        }
        default:
            return false;
    }
}

void AnalyzeStatement(SyntaxNode* s, ProgramEntry* p) {
    // The mark is set before the early return, so statements that name nothing are also marked and
    // FindDescendant will not enter them.
    MarkNode(s, 6);
    const RoleRow* row = FindNodeRole(s->id);
    if (!row || row->role == kNoNames || !s->FirstChild()) return;
    // Shared by all visits of this walk: once the SQL analysis sets it, every remaining node is
    // refused. A nested statement has its own flag, so ending it does not cut the outer one short.
    bool ended = false;
    WalkBelow(s, [&](SyntaxNode* n) { return !ended && AnalyzeNode(n, s, p, &ended); });
}

}  // namespace

void AnalyzeStatementNode(SyntaxNode* s, ProgramEntry* p) {
    AnalyzeStatement(s, p);
}

// When the id has no row, the result is false and neither output is written, so callers must test
// the result before reading them.
bool NodeRoleOf(uint32_t id, int32_t* role, int32_t* use) {
    const RoleRow* row = FindNodeRole(id);
    if (!row) return false;
    *role = row->role;
    *use = row->use;
    return true;
}

// ---- the procedure division ----

SyntaxNode* ProcedureDivisionOf(SyntaxNode* programNode) {
    return ChildWithId(ChildWithId(programNode, N_program_body), N_procedure_division);
}

// Declaratives come before the main part, which fixes the order in which labels are added and
// statements analysed. If a part occurs more than once in the body, the last one is used. A
// program without a procedure division gives an empty list.
std::vector<SyntaxNode*> ProcedureSections(SyntaxNode* programNode) {
    std::vector<SyntaxNode*> out;
    SyntaxNode* body = ChildWithId(ProcedureDivisionOf(programNode), N_procedure_division_body);
    for (uint32_t part : {N_procedure_division_declaratives_section, N_procedure_division_main_section})
        for (SyntaxNode* c = LastChildWithId(body, part) ? LastChildWithId(body, part)->FirstChild() : nullptr;
             c; c = c->next)
            out.push_back(c);
    return out;
}

std::vector<SyntaxNode*> SectionParagraphs(SyntaxNode* section) {
    std::vector<SyntaxNode*> out;
    SyntaxNode* list = ChildWithId(section, N_procedure_division_paragraphs);
    SyntaxNode* first = list ? list->FirstChild() : nullptr;
    // The kind of the first child decides for the whole list: if it is not a paragraph, the
    // section counts as having none.
    if (!first || first->id != N_procedure_division_paragraph) return out;
    for (SyntaxNode* c = first; c; c = c->next) out.push_back(c);
    return out;
}

std::vector<SyntaxNode*> ParagraphStatements(SyntaxNode* paragraph) {
    std::vector<SyntaxNode*> out;
    SyntaxNode* sentences = ChildWithId(paragraph, N_complete_sentences);
    for (SyntaxNode* c = sentences ? sentences->FirstChild() : nullptr; c; c = c->next) {
        SyntaxNode* list = c->FirstChild();
        // The first sentence without a filled statement list ends the collection, so nothing from
        // the sentences after it is returned.
        if (!list || list->id != N_sentences || !list->FirstChild()) break;
        for (SyntaxNode* s = list->FirstChild(); s; s = s->next) out.push_back(s);
    }
    return out;
}

// The name leaf is three first-child steps below a section or paragraph node. Null means that the
// node has no usable name, and CollectLabels then adds no label for it.
StringList* GetLabelName(SyntaxNode* node) {
    SyntaxNode* n = node;
    for (int i = 0; i < 3 && n; ++i) n = n->FirstChild();
    if (!n || !n->IsLeaf()) return nullptr;
    if (n->category == kItem) return n->Names();
    if (n->category == kInt) {
        // An all-digit name is an integer leaf without a name list, so a list of one name is built
        // from its text; the null closes the array.
        char* one[2] = {const_cast<char*>(n->Text()), nullptr};
        return StringList::FromArray(one);
    }
    return nullptr;
}

// Returns the first match in pre-order and never tests `node` itself. A marked statement can match
// but is not entered, so the result depends on whether MarkNode has already run on the tree.
SyntaxNode* FindDescendant(SyntaxNode* node, uint32_t id) {
    SyntaxNode* found = nullptr;
    WalkBelow(node, [&](SyntaxNode* n) {
        if (found) return false;
        if (n->id == id) {
            found = n;
            return false;
        }
        return !IsStatementMarked(n);
    });
    return found;
}

// The node is compared first because the search below it does not include it.
StringList* HeaderNameBelow(SyntaxNode* node, uint32_t headerId) {
    SyntaxNode* header = node && node->id == headerId ? node : FindDescendant(node, headerId);
    SyntaxNode* name = header ? header->FirstChild() : nullptr;
    SyntaxNode* leaf = name ? name->FirstChild() : nullptr;
    return IsNameLeaf(leaf) ? leaf->Names() : nullptr;
}

// Category 3 means that the payload is a ChildIterator, which must be established before the cast.
// The 6 is the mark that AnalyzeStatement sets.
bool IsStatementMarked(const SyntaxNode* node) {
    return node->id != 0 && node->category == 3 && node->payload &&
           static_cast<const ChildIterator*>(node->payload)->index == 6;
}

void MarkNode(SyntaxNode* node, int32_t mark) {
    if (node->IsLeaf()) return;
    // A node marked before already has its iterator, so only the number changes: the latest mark
    // wins and the children stay as they are.
    if (node->category == 3) {
        static_cast<ChildIterator*>(node->payload)->index = mark;
        return;
    }
    auto* it = New<ChildIterator>();
    if (node->category == 1 && node->payload) {
        // Both ends of the child list are copied before the payload is replaced, because
        // afterwards the node no longer points to the old list and its children would be lost.
        it->first = node->Children()->first;
        it->last = node->Children()->last;
    }
    it->index = mark;
    node->payload = it;
    node->category = 3;
}

// ---- labels ----

void LabelEntry::AddReference(SyntaxNode* node, int32_t second, int32_t kind) {
    auto* r = New<LabelReference>();
    *r = {node, second, kind};
    references.Append(r);
}

// Kind 2 marks the defining node, and the first such reference is returned. Labels from
// CollectLabels get it on creation, so it stands ahead of the references from statements.
SyntaxNode* LabelEntry::DefinitionNode() const {
    for (ObjectCell* c = references.first; c; c = c->next) {
        auto* r = static_cast<LabelReference*>(c->element);
        if (r->kind == 2) return r->node;
    }
    return nullptr;
}

bool LabelEntry::MatchesQualified(const StringList* list) const {
    if (!list || !list->count || std::strcmp(name, list->First()) != 0) return false;
    if (list->count < 2) return true;
    // Goes back to the nearest section before this label, and that section alone decides. With
    // labels S1, P, S2, P in this order, the list P, S1 fails on the second P, whose section is
    // S2, and matches the first. An ENTRY label has no `previous`, so it never matches a qualified
    // name.
    for (const LabelEntry* l = previous; l; l = l->previous) {
        SyntaxNode* d = l->DefinitionNode();
        if (d && d->id == N_procedure_division_section) return std::strcmp(l->name, list->At(1)) == 0;
    }
    return false;
}

LabelEntry* ProgramDatabase::FindLabelByName(const char* text) const {
    const ana::NameEntry* e = labelsByName ? ana::NameTableFind(labelsByName, text) : nullptr;
    return e ? reinterpret_cast<LabelEntry*>(e->value) : nullptr;
}

// A qualified name that matches no label exactly still returns the first label of that name, so a
// result does not prove that the section matched.
LabelEntry* ProgramDatabase::FindLabel(const StringList* list) const {
    if (!list || !list->count) return nullptr;
    LabelEntry* first = FindLabelByName(list->First());
    if (!first) return nullptr;
    if (first->MatchesQualified(list)) return first;
    // Tries the others from the newest back: of three labels of one name the order is first,
    // third, second. The loop ends only on reaching `first`, so lastSameName must point to `first`
    // itself when the name occurs once.
    for (LabelEntry* l = first->lastSameName; l != first; l = l->previousSameName)
        if (l->MatchesQualified(list)) return l;
    return first;
}

LabelEntry* ProgramDatabase::AddLabel(const StringList* name, SyntaxNode* node, int32_t kind) {
    auto* l = New<LabelEntry>();
    // Only the pointer is taken, so the text of the name list has to live as long as the label.
    l->name = name->First();
    l->AddReference(node, 0, kind);
    labels.Append(l);
    IndexByName(labelsByName, l);
    // The previous and next links keep the labels in source order. MatchesQualified depends on a
    // section being added before its paragraphs.
    l->previous = lastLabel;
    if (lastLabel)
        lastLabel->next = l;
    else
        firstLabel = l;
    lastLabel = l;
    return l;
}

// Found by name like other labels but deliberately outside the previous and next chain, which
// holds only what AddLabel adds. The text is kept by pointer, and AnalyzeNode passes a copy made
// for it.
LabelEntry* ProgramDatabase::AddEntryLabel(const char* text, SyntaxNode* node, int32_t kind) {
    auto* l = New<LabelEntry>();
    l->name = text;
    l->AddReference(node, 0, kind);
    labels.Append(l);
    IndexByName(labelsByName, l);
    return l;
}

// The target that `same` picks, with the statement added; a new target
// {name, identifier, kind} when none is.
template <typename Same>
CallTarget* AddCall(ObjectList* targets, const char* name, StringList* identifier, int32_t kind,
                    SyntaxNode* statement, Same same) {
    // One target stands for all CALLs of the same program: three statements that call SUB give one
    // target with three entries in its statement list. The kind of the first CALL stays.
    for (ObjectCell* c = targets->first; c; c = c->next) {
        auto* t = static_cast<CallTarget*>(c->element);
        if (same(t)) {
            t->statements.Append(statement);
            return t;
        }
    }
    auto* t = New<CallTarget>();
    *t = {name, identifier, kind, {}, nullptr, 0};
    t->statements.Append(statement);
    targets->Append(t);
    return t;
}

CallTarget* ProgramDatabase::AddCallByName(const char* text, SyntaxNode* statement, int32_t kind) {
    return AddCall(&callTargets, text, nullptr, kind, statement, [&](const CallTarget* t) {
        // The kind is tested first because a target of kind 2 has a null name, which strcmp must
        // not receive.
        return (t->kind == 0 || t->kind == 1) && std::strcmp(t->name, text) == 0;
    });
}

CallTarget* ProgramDatabase::AddCallByIdentifier(StringList* list, SyntaxNode* statement, int32_t kind) {
    return AddCall(&callTargets, nullptr, list, kind, statement, [&](const CallTarget* t) {
        // Only the first name is compared, so identifiers that differ just in their qualifiers
        // share one target.
        return t->kind == 2 && std::strcmp(t->identifier->First(), list->First()) == 0;
    });
}

// Has to run before the statements are analysed: RecordLabel drops names it cannot find, and a
// statement may refer to a paragraph further down.
void CollectLabels(ProgramDatabase* db) {
    for (SyntaxNode* section : ProcedureSections(db->programNode)) {
        StringList* sectionName = GetLabelName(section);
        if (sectionName) db->AddLabel(sectionName, section, 2);
        for (SyntaxNode* paragraph : SectionParagraphs(section)) {
            StringList* name = GetLabelName(paragraph);
            if (!name) continue;
            // Paragraph P in section S gets the list P, S. The test on count leaves a list that is
            // already qualified alone, so a second run over the same tree does not append the
            // section again.
            if (sectionName && name->count == 1) name->AppendAll(sectionName);
            db->AddLabel(name, paragraph, 2);
        }
    }
}

// ---- statements ----

DataItem* ProgramEntry::FindGlobalItem(const StringList* list) const {
    // Searches outward from the nearest enclosing program. A match that is not GLOBAL does not end
    // the search, and the next program out is tried.
    for (const ProgramEntry* p = parent; p; p = p->parent)
        if (DataItem* item = p->database->FindItem(list, true))
            if (item->IsGlobal()) return item;
    return nullptr;
}

// Handles this program's statements first and then the contained programs, each against its own
// database.
void ProgramEntry::AnalyzeStatements() {
    for (SyntaxNode* section : ProcedureSections(header))
        for (SyntaxNode* paragraph : SectionParagraphs(section))
            for (SyntaxNode* statement : ParagraphStatements(paragraph)) AnalyzeStatement(statement, this);
    for (ObjectCell* c = nested.first; c; c = c->next)
        static_cast<ProgramEntry*>(c->element)->AnalyzeStatements();
}

// ---- programs of the root ----

std::vector<std::pair<SourceModule*, ProgramEntry*>> AllPrograms(const AnalyzerRoot* root) {
    std::vector<std::pair<SourceModule*, ProgramEntry*>> out;
    // Held in a std::function because the lambda has to call itself. A program is listed before
    // those it contains, each with the module it came from.
    std::function<void(SourceModule*, ProgramEntry*)> visit = [&](SourceModule* m, ProgramEntry* p) {
        out.emplace_back(m, p);
        for (ObjectCell* c = p->nested.first; c; c = c->next) visit(m, static_cast<ProgramEntry*>(c->element));
    };
    for (ObjectCell* mc = root->modules.first; mc; mc = mc->next) {
        auto* m = static_cast<SourceModule*>(mc->element);
        for (ObjectCell* pc = m->programs.first; pc; pc = pc->next) visit(m, static_cast<ProgramEntry*>(pc->element));
    }
    return out;
}

// A program name as the CALL literals name it: a literal PROGRAM-ID
// without its quotes, at most its first 60 bytes.
bool ProgramNamed(const ProgramEntry* p, const char* name) {
    if (!p->name) return false;
    std::string own = p->name;
    // A literal PROGRAM-ID keeps its quotes in `name`: 'SUB1' is 6 bytes long, and substr(1, 4)
    // leaves SUB1. The length test protects the subtraction.
    if (!p->nameIsWord && own.size() >= 2) own = own.substr(1, own.size() - 2);
    return own.substr(0, 60) == std::string(name).substr(0, 60);
}

namespace {

// Sections, paragraphs and ENTRY names share one index, so any of them satisfies this test.
bool HasLabel(const ProgramEntry* p, const char* name) {
    return p->database && p->database->FindLabelByName(name);
}

// The programs of the root's modules that stand at the top, in order.
template <typename F>
ProgramEntry* FirstTopProgram(const AnalyzerRoot* root, F&& test) {
    // Stops at the first program for which the test is true. LinkModules uses it as a plain loop
    // by always returning false.
    for (ObjectCell* mc = root->modules.first; mc; mc = mc->next)
        for (ObjectCell* pc = static_cast<SourceModule*>(mc->element)->programs.first; pc; pc = pc->next)
            if (test(static_cast<ProgramEntry*>(pc->element)))
                return static_cast<ProgramEntry*>(pc->element);
    return nullptr;
}

// The first program below `p` (each child, then its own programs, before
// the next child) that passes the test.
template <typename F>
ProgramEntry* FirstBelow(const ProgramEntry* p, F&& test) {
    for (ObjectCell* c = p->nested.first; c; c = c->next) {
        auto* n = static_cast<ProgramEntry*>(c->element);
        if (test(n)) return n;
        if (ProgramEntry* found = FirstBelow(n, test)) return found;
    }
    return nullptr;
}

// The top-level programs first; then the programs they contain.
template <typename F>
ProgramEntry* FirstAnywhere(const AnalyzerRoot* root, F&& test) {
    if (ProgramEntry* top = FirstTopProgram(root, test)) return top;
    // The second pass starts only after no top-level program has passed, so a top-level match in a
    // later module beats a contained one in an earlier module. The lambda leaves the contained
    // program in `found`, because FirstTopProgram would return the program around it.
    ProgramEntry* found = nullptr;
    FirstTopProgram(root,
                    [&](ProgramEntry* p) { return (found = FirstBelow(p, test)) != nullptr; });
    return found;
}

// A program directly contained in `p` with the name, or with a label or
// ENTRY of it.
ProgramEntry* FindDirectNested(const ProgramEntry* p, const char* name) {
    for (ObjectCell* c = p->nested.first; c; c = c->next) {
        auto* n = static_cast<ProgramEntry*>(c->element);
        // Name and label are tested together for each child, so an earlier child with a matching
        // label comes before a later child with the matching name.
        if (ProgramNamed(n, name) || HasLabel(n, name)) return n;
    }
    return nullptr;
}

// 1 for a COMMON program, 0 for another, -1 without an identification
// division.
int IsCommon(const ProgramEntry* p) {
    SyntaxNode* id = ChildWithId(p->header, N_identification_division);
    if (!id) return -1;
    SyntaxNode* tail = ChildWithId(id, N_identification_division_tail);
    for (SyntaxNode* k = tail ? tail->FirstChild() : nullptr; k; k = k->next)
        if (k->IsLeaf() && k->category == kKeyword && k->GetKeywordId() == 304) return 1;
    return 0;
}

// State 1 says that the link goes to a label or ENTRY, 0 that it goes to the program itself. An
// unlinked CALL has a null target and state 0.
void Link(CallTarget* t, ProgramEntry* target, int32_t state) {
    t->linked = target;
    t->linkState = state;
}

// Links a literal CALL of `p`: a program it contains directly (by name, or
// by a label or ENTRY, which makes the link an ENTRY's), a COMMON program
// beside it, a top-level program of the name, a top-level program with a
// label or ENTRY of the name; else the CALL stays unlinked.
void ResolveCall(const AnalyzerRoot* root, const ProgramEntry* p, CallTarget* t) {
    // Clears the old link first, so a CALL that is resolved again and finds nothing does not keep
    // its former target.
    Link(t, nullptr, 0);
    if (ProgramEntry* n = FindDirectNested(p, t->name))
        return Link(t, n, HasLabel(n, t->name) ? 1 : 0);
    if (p->parent) {
        ProgramEntry* s = FindDirectNested(p->parent, t->name);
        // Only the first match beside `p` is considered; if it is not COMMON, the search moves on
        // to the top-level programs. The -1 of a program without an identification division passes
        // as well.
        if (s && IsCommon(s) != 0) return Link(t, s, HasLabel(s, t->name) ? 1 : 0);
    }
    if (ProgramEntry* r = root->FindProgram(t->name)) return Link(t, r, 0);
    if (ProgramEntry* r = root->FindProgramWithLabel(t->name)) Link(t, r, 1);
}

void ResolveCalls(const AnalyzerRoot* root, const ProgramEntry* p) {
    // Kind 2 names a data item, whose content is known only at run time, and its `name` is null,
    // so it must not reach ResolveCall.
    for (ObjectCell* c = p->database->callTargets.first; c; c = c->next)
        if (auto* t = static_cast<CallTarget*>(c->element); t->kind != 2) ResolveCall(root, p, t);
    for (ObjectCell* c = p->nested.first; c; c = c->next)
        ResolveCalls(root, static_cast<ProgramEntry*>(c->element));
}

// Takes the quotes off `a` as ProgramNamed does for `b`, so a PROGRAM-ID written as a word equals
// the same one written as a literal.
bool SameName(const ProgramEntry* a, const ProgramEntry* b) {
    if (!a->name || !b->name) return false;
    std::string own = a->name;
    if (!a->nameIsWord && own.size() >= 2) own = own.substr(1, own.size() - 2);
    return ProgramNamed(b, own.c_str());
}

// Links the CALLs of `q` that nothing satisfied yet to the new top-level
// program `added`, by its name or by a label or ENTRY of it, unless `q`
// contains a program of that name itself; then the same for the programs
// `q` contains.
void ResolveCallsTo(ProgramEntry* q, ProgramEntry* added) {
    if (q != added && !SameName(q, added))
        for (ObjectCell* c = q->database->callTargets.first; c; c = c->next) {
            auto* t = static_cast<CallTarget*>(c->element);
            // The kind is checked before `name` is used, since it is null for kind 2. A CALL that
            // already has a link keeps it, so adding a module does not redirect existing links.
            if (t->kind == 2 || t->linked || FindDirectNested(q, t->name)) continue;
            if (ProgramNamed(added, t->name))
                Link(t, added, 0);
            else if (HasLabel(added, t->name))
                Link(t, added, 1);
        }
    for (ObjectCell* c = q->nested.first; c; c = c->next)
        ResolveCallsTo(static_cast<ProgramEntry*>(c->element), added);
}

ProgramEntry* OutermostOf(ProgramEntry* p) {
    while (p && p->parent) p = p->parent;
    return p;
}

}  // namespace

ProgramEntry* AnalyzerRoot::FindProgram(const char* name) const {
    return FirstTopProgram(this, [&](const ProgramEntry* p) { return ProgramNamed(p, name); });
}

ProgramEntry* AnalyzerRoot::FindAnyProgram(const char* name) const {
    return FirstAnywhere(this, [&](const ProgramEntry* p) { return ProgramNamed(p, name); });
}

ProgramEntry* AnalyzerRoot::FindProgramWithLabel(const char* name) const {
    return FirstTopProgram(this, [&](const ProgramEntry* p) { return HasLabel(p, name); });
}

ProgramEntry* AnalyzerRoot::FindAnyProgramWithLabel(const char* name) const {
    return FirstAnywhere(this, [&](const ProgramEntry* p) { return HasLabel(p, name); });
}

void AnalyzerRoot::LinkModules(SourceModule* added) {
    // The new module's own CALLs are resolved against the whole root first. For them to find each
    // other's programs at the top level, the module must already be in `modules`.
    for (ObjectCell* pc = added->programs.first; pc; pc = pc->next)
        ResolveCalls(this, static_cast<ProgramEntry*>(pc->element));
    for (ObjectCell* pc = added->programs.first; pc; pc = pc->next) {
        auto* p = static_cast<ProgramEntry*>(pc->element);
        FirstTopProgram(this, [&](ProgramEntry* q) {
            // The second step serves the other modules only, because the CALLs of the new one have
            // just been resolved.
            if (q->module != added) ResolveCallsTo(q, p);
            return false;
        });
    }
}

void AnalyzerRoot::RemoveModule(const char* sourceName) {
    SourceModule* m = sourceName ? FindModule(sourceName) : nullptr;
    if (!m) return;
    // Taken out before the links are renewed, or ResolveCall could find the same programs again.
    // `m` and its programs are still read below, so they must remain allocated after this.
    modules.Remove(m);
    // No CALL stays linked to a program of the module taken out.
    for (const auto& [module, q] : AllPrograms(this))
        for (ObjectCell* c = q->database->callTargets.first; c; c = c->next) {
            auto* t = static_cast<CallTarget*>(c->element);
            // The module is read from the outermost program, so links to contained programs are
            // covered too. The CALL may end up linked to a program of another module.
            if (t->linked && OutermostOf(t->linked)->module == m) ResolveCall(this, q, t);
        }
}

}  // namespace pass3
