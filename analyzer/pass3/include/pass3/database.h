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

struct ProgramDatabase {
    SyntaxNode* programNode;
    DataItem* firstItem;
    DataItem* lastItem;
    ObjectList items;
    void AddItemNode(SyntaxNode* node);
    DataItem* FindItem(const StringList* list) const;
    DataItem* FindItemByName(const char* name) const;
};
ProgramDatabase* BuildProgramDatabase(SyntaxNode* programNode);

struct SourceModule;

struct ProgramEntry {
    const char* name;
    SyntaxNode* header;
    SourceModule* module;
    ProgramEntry* parent;
    ObjectList nested;
    ProgramDatabase* database;
    bool nameIsWord;
};

struct AnalyzerRoot;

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
};

// Collects the programs of the module's tree and builds their databases.
void CollectPrograms(SourceModule* module);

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
void CloseSession(uint32_t session);
AnalyzerRoot* SessionRoot(uint32_t session);

}  // namespace pass3
