// Conditions: value nodes with kind flags, the node builders that the
// condition actions call, the preprocessing that makes each operand and
// test one node, the three small condition parsers, and the flattening of a
// grouped node list back into tokens with bracketing markers.
#pragma once

#include <cstdint>

#include "analyzer/memory.h"
#include "pass2/chain.h"
#include "pass2/symbols.h"
#include "pass2/token.h"

namespace pass2 {

using ana::ValueNode;

namespace cf {
constexpr uint32_t kOperand = 0x1;
constexpr uint32_t kAtom = 0x2;
constexpr uint32_t kSubscriptable = 0x4;
constexpr uint32_t kFigurative = 0x8;
constexpr uint32_t kRefMod = 0x10;
constexpr uint32_t kParen = 0x20;
constexpr uint32_t kZero = 0x40;
constexpr uint32_t kPrefix = 0x80;
constexpr uint32_t kOperator = 0x100;
constexpr uint32_t kAlso = 0x200;
constexpr uint32_t kSignTest = 0x400;
constexpr uint32_t kClassTest = 0x800;
constexpr uint32_t kConnective = 0x1000;
constexpr uint32_t kGroup = 0x2000;
constexpr uint32_t kThru = 0x4000;
constexpr uint32_t kSelector = 0x8000;
constexpr uint32_t kSpan = 0x10000;
constexpr uint32_t kUnit = 0x20000;
constexpr uint32_t kJoin = 0x40000;
constexpr uint32_t kOrEqual = 0x80000;
constexpr uint32_t kLess = 0x100000;
}  // namespace cf

// Marker codes of the flattened form.
namespace marker {
constexpr int32_t kSubscriptOpen = -4;
constexpr int32_t kReferenceOpen = -6, kReferenceClose = -7;
constexpr int32_t kTestOpen = -8, kTestClose = -9;
constexpr int32_t kExpressionOpen = -10, kExpressionClose = -11;
constexpr int32_t kUnitOpen = -12, kUnitClose = -13;
constexpr int32_t kGreaterOrEqual = -17, kLessOrEqual = -18;
}  // namespace marker

inline bool HasFlags(const ValueNode* n, uint32_t mask) {
    return n && (n->flags & mask) == mask;
}

ValueNode* MakeOperandNode(Segment* segment, ScopeStack* scopes);
ValueNode* MakeTokenNode(ChainCell* cell, uint32_t flags);
ValueNode* MakeLeaf(Token* token, uint32_t flags);
ValueNode* MakeParenGroup(ChainCell* open, ValueNode* inner, ChainCell* close);
bool IsArithmeticList(const ValueNode* list);
ValueNode* MakeRefModGroup(ChainCell* open, ValueNode* start, ChainCell* colon, ValueNode* length,
                           ChainCell* close, Token* referenceOpen);

ValueNode* LastNode(ValueNode* node);
void WrapNode(ValueNode* node, uint32_t flags);
void MergeSpan(ValueNode* first, ValueNode* last, uint32_t flags);
// A detached run of the flattened tokens.
Segment* FlattenConditionNodes(ValueNode* list, int depth);
void FreeConditionNodes(ValueNode* list);
ValueNode* CopyNodeFlags(const ValueNode* list);

void PreprocessNodes(ValueNode* list, int depth);
ValueNode* PrepareCondition(ValueNode* list);
ValueNode* PrepareSelectionObjects(ValueNode* objects, const ValueNode* subjectFlags);

// Runs condition parser 1, 2 or 3 from `start`; 0 recognised, 1 not.
int RunConditionParser(int parser, ValueNode* start);

}  // namespace pass2
