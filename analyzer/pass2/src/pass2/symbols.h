// The symbol table of the syntax pass: one scope per program, a stack of the
// enclosing programs' scopes, qualified lookup of recorded names.
#pragma once

#include <cstdint>

#include "analyzer/memory.h"
#include "pass2/chain.h"

namespace pass2 {

constexpr uint32_t kBitDataName = 1;
constexpr uint32_t kBitCondition = 4;
constexpr uint32_t kBitOccurs = 8;
constexpr uint32_t kBitFiller = 16;
constexpr uint32_t kBitGlobal = 32;
constexpr uint32_t kBitExternal = 64;
constexpr uint32_t kBitClassName = 128;
constexpr uint32_t kBitMnemonic = 256;

struct SymbolEntry {
    int32_t level;
    const char* name;
    uint32_t bits;
    int32_t references;
    SymbolEntry* parent;
    SymbolEntry* previous;
};

struct SymbolScope;

struct ScopeStack {
    SymbolScope* current;
    CellStack enclosing;
    int32_t size;
    int32_t depth;
};

// Makes the pools and the name numbering of a run (before its first scope).
void InitSymbolTables();
ScopeStack* NewScopeStack(int32_t size);
void PushScope(ScopeStack* stack);
void PopScope(ScopeStack* stack);
void DeclareInScope(ScopeStack* stack, const char* name, int32_t level, uint32_t bits);
// A new entry under the nearest earlier entry of a lower level, its name
// numbered once per scope and shared by the entries of that name.
SymbolEntry* AddSymbol(SymbolScope* scope, const char* name, int32_t level);
SymbolEntry* Declare(SymbolScope* scope, const char* name, int32_t level, uint32_t bits);
SymbolEntry* FindQualified(SymbolScope* scope, const NameLink* names);
uint32_t SymbolBits(SymbolScope* scope, const NameLink* names);
uint32_t LookUpSymbolBits(ScopeStack* stack, const NameLink* names);

}  // namespace pass2
