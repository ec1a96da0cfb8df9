// The analysis database: sessions, the analysis root with its source
// modules, the programs of a module and, for each program, its data items
// with their layout (length, offset in the record, data class).
//
// Everything lives in the session's allocator and goes with
// TerminateAnalyzer. A layout is computed when a query first asks for it
// and then kept in the item.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "analyzer/memory.h"
#include "analyzer/passblock.h"
#include "pass3/linemap.h"
#include "pass3/syntax.h"

namespace pass3 {

// A doubly linked list of database objects (cells {next, previous, element}).
struct ObjectCell {
    ObjectCell* next;
    ObjectCell* previous;
    void* element;
};
struct ObjectList {
    ObjectCell* first;
    ObjectCell* last;
    int32_t count;
    void Append(void* element);
    bool Remove(void* element);
};

struct DataItem;

struct ItemLinks {
    ObjectList redefinedBy;
    DataItem* redefines;
    ObjectList renamedBy;
    DataItem* renamesFrom;
    DataItem* renamesThru;
    bool hasRenames;
};

struct OccursBounds {
    int32_t minimum;
    int32_t maximum;
    int32_t depending;
};

struct RecordPosition {
    int32_t byte;
    int32_t bit;
};

struct DataDescriptionInfo {
    int32_t level;
    const char* name;
    StringList* redefines;
    StringList* renamesFrom;
    StringList* renamesThru;
    SyntaxNode* indexClause;
};
DataDescriptionInfo DescribeDataEntry(SyntaxNode* node);

struct DataItem {
    const char* name;
    SyntaxNode* node;
    int32_t level;
    int32_t length;      // 0 not computed, -1 cannot be computed
    int32_t byteOffset;  // -1 not computed
    int32_t bitOffset;
    int32_t dataClass;   // 0 not computed, -1 invalid
    DataItem* parent;
    ObjectList children;
    ItemLinks* links;
    ObjectList uses;
    DataItem* next;
    DataItem* previous;
    // The items of one name in the order of the chain; the first of them
    // knows the last, each later one the one before it.
    DataItem* nextSameName;
    DataItem* previousSameName;
    DataItem* lastSameName;
    // OCCURS counts given by SYMBOLIC CONSTANT names, resolved in the
    // program (the count and the maximum of a range); -1 for none.
    int32_t namedCounts[2];

    static DataItem* Create(const char* name, SyntaxNode* node, int32_t level);
    void AttachToParent();
    DataItem* FindParent() const;
    DataItem* GetRecord();
    DataItem* NextSibling() const;
    bool HasSubordinates() const;
    DataItem* FirstElementaryItem() const;
    DataItem* RedefinesOf() const { return links ? links->redefines : nullptr; }
    bool HasRenamesRange() const { return links && links->hasRenames; }
    const char* GetPicture() const;
    int32_t GetSignFlags() const;
    bool IsGlobal() const;
    DataItem* FindRedefinedItem(const StringList* list) const;
    DataItem* FindRenamedItem(const StringList* list) const;
    bool MatchesQualifiedName(const StringList* list) const;
    bool MatchesQualifiers(const StringList* list) const;

    int32_t GetLength();
    int32_t GetOffset();
    int32_t GetBitOffset();
    int32_t GetDataClass();
    void EnsureLayout();
};

// A PICTURE in run form: each run a symbol (CR as C, DB as D) and its count.
using PictureRuns = std::vector<std::pair<char, int64_t>>;
// Empty when the PICTURE cannot be read.
PictureRuns NormalizePicture(const char* picture);
std::string RunFormText(const PictureRuns& runs);

// USAGE text of the entry's own clause, or none.
const char* GetUsageText(const DataItem* item);
const char* GetEffectiveUsage(const DataItem* item);
int32_t ClassifyItem(DataItem* item);
OccursBounds* GetOccursBounds(const DataItem* item);

struct NumericAttributes {
    int32_t total;
    int32_t integer;
    int32_t fraction;
    int32_t flags;
};
NumericAttributes AnalyzeNumericItem(DataItem* item, int32_t dataClass);

int32_t ComputeItemLength(DataItem* item);

// ---- programs and modules ----

// A use of a data item by a statement: 1 use, 2 definition, 3 both, 0 a
// GLOBAL item of an enclosing program used in a condition.
struct UseRecord {
    int32_t kind;
    SyntaxNode* statement;
};

// One reference to a label: its definition (kind 2: the section or paragraph
// node) or a statement that names it (kind 1).
struct LabelReference {
    SyntaxNode* node;
    int32_t second;
    int32_t kind;
};

// A section, paragraph or ENTRY name of a program.
struct LabelEntry {
    const char* name;
    ObjectList references;
    LabelEntry* next;      // chain of sections and paragraphs
    LabelEntry* previous;
    // The labels of one name in the order they were added; the first of
    // them knows the last.
    LabelEntry* nextSameName;
    LabelEntry* previousSameName;
    LabelEntry* lastSameName;

    void AddReference(SyntaxNode* node, int32_t second, int32_t kind);
    // Node of the first definition reference, or none.
    SyntaxNode* DefinitionNode() const;
    // The name equals the first text and, when a second text is given, the
    // nearest section before this label in the chain has that name.
    bool MatchesQualified(const StringList* list) const;
};

// A program that CALL statements name: by a literal (kind 0) or through an
// identifier (kind 2), with the statements that name it.
struct ProgramEntry;

struct CallTarget {
    const char* name;
    StringList* identifier;
    int32_t kind;
    ObjectList statements;
    // The program a literal CALL is linked to (none while no analysed
    // program has the name or an ENTRY of it); 1 when linked to an ENTRY.
    ProgramEntry* linked;
    int32_t linkState;
};

struct SqlSchema;

struct ProgramDatabase {
    SyntaxNode* programNode;
    DataItem* firstItem;
    DataItem* lastItem;
    ObjectList items;
    LabelEntry* firstLabel;
    LabelEntry* lastLabel;
    ObjectList labels;
    ana::NameTable* labelsByName;  // the first label of each name
    ana::NameTable* itemsByName;   // the first item of each name
    ObjectList callTargets;
    // Labels by name: the first label of that name, then the later ones
    // from the most recent back (the order a qualified lookup tries them).
    LabelEntry* FindLabel(const StringList* list) const;
    LabelEntry* FindLabelByName(const char* name) const;
    LabelEntry* AddLabel(const StringList* name, SyntaxNode* node, int32_t kind);
    LabelEntry* AddEntryLabel(const char* text, SyntaxNode* node, int32_t kind);
    CallTarget* AddCallByName(const char* text, SyntaxNode* statement, int32_t kind);
    CallTarget* AddCallByIdentifier(StringList* list, SyntaxNode* statement, int32_t kind);
    void AddItemNode(SyntaxNode* node);
    // The item a (qualified) name designates: of the items of that name the
    // first, then the later ones newest first, the first whose qualifiers
    // match; when none matches, the first of the name, unless `exact`.
    DataItem* FindItem(const StringList* list, bool exact = false) const;
    DataItem* FindItemByName(const char* name) const;
    // The schemas, tables, columns and cursors its embedded SQL names.
    ObjectList sqlSchemas;
    SqlSchema* FindSqlSchema(const char* name) const;
    SqlSchema* GetOrAddSqlSchema(const char* name);
};
ProgramDatabase* BuildProgramDatabase(SyntaxNode* programNode);

// Adds `object` (a label or a data item) to `table`, made when first needed,
// under its name: the table holds the first object of a name, the later ones
// chain behind it in the order they are added.
template <typename T>
void IndexByName(ana::NameTable*& table, T* object) {
    if (!table) table = ana::NameTableCreate(257);
    const ana::NameEntry* e = ana::NameTableFind(table, object->name);
    if (!e) {
        ana::NameTableInsert(
            table, ana::NameEntryNew(nullptr, object->name, reinterpret_cast<intptr_t>(object)));
        object->lastSameName = object;
        return;
    }
    auto* first = reinterpret_cast<T*>(e->value);
    if constexpr (requires { object->previousSameName; })
        object->previousSameName = first->lastSameName;
    first->lastSameName->nextSameName = object;
    first->lastSameName = object;
}

// ---- embedded SQL objects ----

struct ProgramEntry;

// What schemas, tables, columns and cursors share: a name and the uses by
// statements (UseRecord: 1 use, 2 definition, 4 declaration).
struct SqlObject {
    const char* name;
    ObjectList uses;
    void AddUse(SyntaxNode* statement, int32_t kind);
    // The statements of the uses the selector admits: 0 kind 1, 1 kind 2,
    // 2 kind 3, 3 kinds 1 to 3, 4 the first declaration only.
    std::vector<SyntaxNode*> FilterUses(int32_t selector) const;
    SyntaxNode* GetDeclaringUse() const;
};
struct SqlTable;
struct SqlCursor;
struct SqlSchema : SqlObject {
    ObjectList tables;
    SqlTable* FindTable(const char* text) const;
};
struct SqlColumn : SqlObject {
    SqlTable* table;
    SqlCursor* cursor;
};
struct SqlCursor : SqlObject {
    SqlTable* table;
    ObjectList columns;
};
struct SqlTable : SqlObject {
    SqlSchema* schema;
    ObjectList columns;
    ObjectList cursors;
    const char* correlation;        // from a table declaration
    const char* secondCorrelation;  // from a table reference of a FROM clause
    SqlColumn* FindColumn(const char* text) const;
    SqlColumn* FindOrAddColumn(const char* text);
    SqlCursor* FindCursor(const char* text) const;
};

// The name of a node's leftmost leaf (first children down to a leaf), or
// none when that leaf is not a name.
const char* SqlFirstLeafName(SyntaxNode* node);
// The embedded-SQL part of the statement analysis: handles a node of SQL
// role 10 to 24 met below statement `s`; false skips the node's children,
// and `ended` set ends the analysis of the statement.
bool AnalyzeSqlNode(SyntaxNode* n, int32_t role, int32_t use, SyntaxNode* s, ProgramEntry* p,
                    bool* ended);
// Forgets the SQL statement being analysed (before a module's analysis).
void ResetCurrentSqlStatement();
// The statement analysis of one statement node (labels.cpp).
void AnalyzeStatementNode(SyntaxNode* s, ProgramEntry* p);
// The role row of a node id: role and use, or false when it has none.
bool NodeRoleOf(uint32_t id, int32_t* role, int32_t* use);


// ---- the procedure division ----

// The sections of a procedure division (declaratives first, then the main
// part); a division without sections has one section node without header.
std::vector<SyntaxNode*> ProcedureSections(SyntaxNode* programNode);
SyntaxNode* ProcedureDivisionOf(SyntaxNode* programNode);
// The paragraph nodes of a section node.
std::vector<SyntaxNode*> SectionParagraphs(SyntaxNode* section);
// The statements of a paragraph, sentence by sentence.
std::vector<SyntaxNode*> ParagraphStatements(SyntaxNode* paragraph);
// Name of a section or paragraph node (three levels of first children), or
// none; a paragraph named by digits gets a list of its own.
StringList* GetLabelName(SyntaxNode* node);
// The name list of the first section or paragraph header below `node`.
StringList* HeaderNameBelow(SyntaxNode* node, uint32_t headerId);
// The node below `node` (not itself) with the id, not looking inside
// statements other than the start; none when there is none.
SyntaxNode* FindDescendant(SyntaxNode* node, uint32_t id);
// Statement boundary mark of a node (6), set by the statement analysis.
bool IsStatementMarked(const SyntaxNode* node);
void MarkNode(SyntaxNode* node, int32_t mark);
// Collects the sections and paragraphs of the program as labels.
void CollectLabels(ProgramDatabase* db);

struct SourceModule;

struct ProgramEntry {
    const char* name;
    SyntaxNode* header;
    SourceModule* module;
    ProgramEntry* parent;
    ObjectList nested;
    ProgramDatabase* database;
    bool nameIsWord;
    bool procedureOnly;  // ANALYZE=Proc: conditions are single words
    char currency;       // the program's currency sign (backslash by default)
    ObjectList copyUses; // CopyUse records of the COPY statements in its own text

    // Records item uses, label references, CALL targets and ENTRY names of
    // every statement, then does the same for the nested programs.
    void AnalyzeStatements();
    // A GLOBAL item of an enclosing program that the name list names.
    DataItem* FindGlobalItem(const StringList* list) const;
};

// The first child of `node` that is an inner node with the id, or none.
SyntaxNode* InnerChild(SyntaxNode* node, uint32_t id);
// The leaf reached by following first children (the node itself when it is
// a leaf), or none.
SyntaxNode* LeafBelow(SyntaxNode* node);
// The environment division of a program, or none.
SyntaxNode* EnvironmentDivisionOf(const ProgramEntry* p);
// The value of a SYMBOLIC CONSTANT name of the program or of a program that
// contains it: 1 a number, 2 a nonnumeric literal (`value` is its text as
// written), 3 no such name.
int32_t ResolveSymbolicConstant(const ProgramEntry* p, const char* name, const char** value);
// Resolves the OCCURS counts of the program's items that name a SYMBOLIC
// CONSTANT of a number, so that layouts count them.
void ResolveNamedOccursCounts(ProgramEntry* p);

struct AnalyzerRoot;

// One copy file of the analyses of a root: its folder (none when its name
// has none), its file name, the COPY statements written in it (CopyUse),
// the members whose text copies it and the programs whose own text does.
struct CopyMember {
    char* folder;
    char* fileName;
    char* path;  // the name as the line map records it
    ObjectList uses;
    ObjectList parents;
    ObjectList programs;
};

// A COPY statement: its line in the including file and the member copied.
struct CopyUse {
    int32_t line;
    CopyMember* member;
};

// The member of the list with that file name and folder (a missing folder
// matches only a missing folder), or none.
CopyMember* FindCopyMember(const ObjectList& list, const char* fileName, const char* folder);
// The member of a path as a line map names it: by file name and folder, or
// by file name alone when the path has no folder.
CopyMember* FindCopyMemberByPath(const ObjectList& list, const char* path);

struct SourceModule {
    char* sourceName;
    AnalyzerRoot* root;
    SyntaxNode* tree;
    LineMap* lineMap;
    ObjectList programs;  // top-level programs in source order
};

struct AnalyzerRoot {
    const char* tag;
    ObjectList modules;
    ObjectList copyMembers;
    SourceModule* FindModule(const char* name) const;
    // Takes the module of that source name out of the list (a failed
    // analysis); a name not in the list changes nothing. CALL links are
    // found over the listed modules when a query asks, so none remain.
    void RemoveModule(const char* sourceName);
    // Links the literal CALLs of the new module's programs (a program the
    // caller contains, a COMMON program beside it, then a top-level program
    // of the name or with a label or ENTRY of it), and the CALLs of the
    // other modules that nothing satisfied yet to the new module's
    // top-level programs.
    void LinkModules(SourceModule* added);
    // The first top-level program (modules in order) with that name.
    ProgramEntry* FindProgram(const char* name) const;
    // As FindProgram, else the first program they contain (each program's
    // nesting searched depth first).
    ProgramEntry* FindAnyProgram(const char* name) const;
    // The first top-level program with a label or ENTRY of that name.
    ProgramEntry* FindProgramWithLabel(const char* name) const;
    // As FindProgramWithLabel, else the first program they contain.
    ProgramEntry* FindAnyProgramWithLabel(const char* name) const;
    // Enters the copy members that the module's line map shows into the
    // copy-member list, with the COPY statements of programs and members.
    void BuildCopyGraph(SourceModule* module);
};

// Programs of the root in visiting order: each module's outermost programs,
// each followed by the programs it contains.
std::vector<std::pair<SourceModule*, ProgramEntry*>> AllPrograms(const AnalyzerRoot* root);

// Collects the programs of the module's tree and builds their databases.
// `currencies` is pass 1's list of the top-level programs' currency signs
// (name, sign, next), or none.
void CollectPrograms(SourceModule* module, bool procedureOnly = false,
                     const ana::ProgramCurrencyEntry* currencies = nullptr);

// ---- sessions ----

struct AnalysisHandle {
    uint32_t session;
    AnalyzerRoot* root;
    SourceModule* module;
    ProgramEntry* program;
    void* object;
};

struct AnalysisResult {
    AnalysisHandle* handle;
    const char* sourceName;
};

// Makes the session current (its allocator serves AnalyzerAlloc); false
// when no such session is open.
bool SelectAnalyzerSession(uint32_t session);
uint32_t OpenSession(AnalyzerRoot** root);
// Opens a session for a caller: its handle goes through `session` and
// `root` (the root travels in the pass block's 32-bit word, named by its
// session's handle), 0. When no place is free, 1 and nothing stored; when
// the root cannot be made (memory has run out), none through `root` and 1.
int32_t OpenCallerSession(uint32_t* session, uint32_t* root);
// Whether every one of the 50 session places is taken.
bool SessionsFull();
void CloseSession(uint32_t session);
AnalyzerRoot* SessionRoot(uint32_t session);

}  // namespace pass3
