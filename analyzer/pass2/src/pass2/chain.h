// Linked cells, segment headers, cell stacks and queues of the syntax pass,
// and a few small helpers. All storage comes from the pass's areas.
#pragma once

#include <cstdint>
#include <cstdio>

#include "analyzer/memory.h"

namespace pass2 {

constexpr int32_t kCellTag = 100;
constexpr int32_t kRetiredCellTag = -100;
constexpr int32_t kSegmentTag = 101;
constexpr int32_t kReleasedSegmentTag = -101;

struct ChainCell {
    int32_t tag;
    void* value;
    ChainCell* previous;
    ChainCell* next;
    ChainCell* retireLink;
};

// A run of adjacent cells (first is the oldest), or a queue between its
// start sentinel (first) and end sentinel (last).
struct Segment {
    int32_t tag;
    ChainCell* last;
    ChainCell* first;
    Segment* freeLink;
};

// Handle of a stack: the end cell; the top is the cell before it.
using CellStack = ChainCell*;
using CellQueue = Segment;

void ResetCellPools();

ChainCell* NewCell(void* value);
ChainCell* NewLinkedCell(void* value, ChainCell* next, ChainCell* previous);
void RetireCell(ChainCell* cell);
inline void* CellValue(const ChainCell* c) {
    return c->value;
}
inline void SetCellValue(ChainCell* c, void* v) {
    c->value = v;
}
inline ChainCell* CellPrevious(const ChainCell* c) {
    return c->previous;
}
inline void SetCellPrevious(ChainCell* c, ChainCell* previous) {
    c->previous = previous;
}
inline ChainCell* CellNext(const ChainCell* c) {
    return c->next;
}
inline void SetCellNext(ChainCell* c, ChainCell* next) {
    c->next = next;
}
void InsertCellBefore(ChainCell* anchor, ChainCell* cell);
void InsertCellAfter(ChainCell* anchor, ChainCell* cell);
void DetachCell(ChainCell* cell);

CellStack NewCellStack();
void PushCell(CellStack stack, void* value);
void* PopCell(CellStack stack);
void* TopValue(CellStack stack);
ChainCell* TopCell(CellStack stack);

Segment* NewSegment();
CellQueue* NewCellQueue();
void QueueAppend(CellQueue* queue, void* value);
void QueuePrepend(CellQueue* queue, void* value);
void* QueueTakeFirst(CellQueue* queue);
inline bool QueueEmpty(const CellQueue* q) {
    return q->first->next == q->last;
}
void ReleaseSegment(Segment* segment);

// Decimal text of `value` into `buffer` (at least 12 bytes).
char* IntToText(int32_t value, char* buffer);
// Writes `text` to the stream; null writes "(null)". A failed write is the
// fatal file-access error.
void WriteText(std::FILE* stream, const char* text);

// Links of a qualified name: {text, next}.
struct NameLink {
    char* text;
    NameLink* next;
};
NameLink* MakeNameLink(NameLink* next, char* text);
NameLink* NewNameLink();
void FreeNameLink(NameLink* link);

// Numbering of recorded names: each name numbered gets a private copy of
// its text and the next number (0 first), from the numbering's own pool.
struct NameNumbering {
    int32_t count;
    ana::ElementPool* entries;
};
NameNumbering* NewNameNumbering();
ana::NameEntry* NumberName(NameNumbering* numbering, const char* text);

}  // namespace pass2
