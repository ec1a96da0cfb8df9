// Tokens of the syntax pass, the operations that reshape the token chain,
// and the writer of the token stream file.
#pragma once

#include <cstdint>
#include <cstdio>

#include "analyzer/memory.h"
#include "pass2/chain.h"

namespace pass2 {

constexpr uint32_t kTokenTag = 102;

struct Token {
    uint32_t tag;
    int32_t code;
    int32_t firstLine;
    int32_t lastLine;
    ana::TextBuffer* text;
    uintptr_t extra;  // -3: first NameLink; -16: function name; numbers: value
    Token* freeLink;
};

struct KeywordTable;

// Writer state of one run: the output stream, the names of the codes and
// the line pair written last.
void ResetTokenWriter(std::FILE* out, const KeywordTable* names);
std::FILE* TokenOutput();
// Text put out between records (as a record of its own).
void WriteTokenOutputText(const char* text);
// Writes the whole records kept back (not a record left unfinished); false
// when the write fails.
bool WriteKeptRecords();

void ClearTokenFreeList();
Token* NewToken();
Token* MakeToken(ana::TextBuffer* text, int32_t code, int32_t firstLine, int32_t lastLine);
Token* MakeWordToken(const KeywordTable* table, ana::TextBuffer* text, int32_t firstLine,
                     int32_t lastLine);
Token* CodeToken(int32_t code);
Token* JoinTokens(Token* first, Token* second, int32_t code);
inline int32_t TokenCode(const Token* t) {
    return t->code;
}
inline Token* SetTokenCode(Token* t, int32_t code) {
    t->code = code;
    return t;
}
inline ana::TextBuffer* TokenText(Token* t) {
    return t->text;
}
inline Token* SetTokenExtra(Token* t, uintptr_t v) {
    t->extra = v;
    return t;
}
long TokenIntegerValue(Token* t);
char* TokenTextCopy(Token* t);
void MoveTextToNameList(Token* target, Token* source);
void AppendTextToNameList(Token* target, Token* source);
void MoveTextToExtra(Token* target, Token* source);
void SetLinesAndExtraText(Token* target, Token* source, const char* text);
void FoldSingleNameList(Token* t, int32_t code);
void FreeToken(Token* t);
void EmitToken(Token* t);
void WriteToken(Token* t);
void WriteTokenNamed(Token* t);
void WriteLineMapRecord(int32_t workLine, const char* name, int32_t line, int kind,
                        const char* previousName, int32_t previousLine, const char* extra);

// Chain and segment operations.
ChainCell* AppendToChain(CellQueue* chain, Token* t);
void PushOldest(CellQueue* queue, Token* t);
Token* TakeOldest(CellQueue* queue);
Segment* SegmentOrEmpty(Segment* s);
Segment* SegmentOfCell(ChainCell* c);
void FreeSegment(Segment* s);
inline ChainCell* SegmentFirst(const Segment* s) {
    return s->first;
}
inline ChainCell* SegmentLast(const Segment* s) {
    return s->last;
}
inline void SetSegmentFirst(Segment* s, ChainCell* c) {
    s->first = c;
}
inline void SetSegmentLast(Segment* s, ChainCell* c) {
    s->last = c;
}
void ExtendSegment(Segment* s, ChainCell* c);
void JoinSegments(Segment* s, Segment* other);
void FlushSegment(CellQueue* chain, Segment* s, Token* t);
void ReplaceSegment(Segment* s, Token* t);
void InsertAfterSegment(Segment* s, Token* t);
void InsertCodeBefore(Segment* s, int32_t code);
void ReplacePairs(Segment* s, int32_t a, int32_t b, int32_t joined, int32_t second);
void ReplaceCellToken(ChainCell* c, Token* t);
void SetCellToken(ChainCell* c, Segment* s, Token* t);
void RemoveCell(ChainCell* c);
void UnlinkCell(ChainCell* c);
void RemoveLastCell(Segment* s);
void InsertRunAfter(ChainCell* c, ChainCell* first, ChainCell* last);
void FoldLastNameList(Segment* s, int32_t code);
void UpperCaseLiteral(Segment* s);
void PrependToRun(Segment* s, Token* t);
void AppendToRun(Segment* s, Token* t);
void ConcatRuns(Segment* s, Segment* other);

inline Token* CellToken(const ChainCell* c) {
    return static_cast<Token*>(c->value);
}

}  // namespace pass2
