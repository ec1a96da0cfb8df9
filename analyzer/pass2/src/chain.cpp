// Cells, segments, stacks and queues.
#include "pass2/chain.h"

#include <charconv>
#include <cstring>

#include "analyzer/memory.h"
#include "analyzer/options.h"
#include "pass2/token.h"

namespace pass2 {

namespace {

// Released segments are kept here, linked through their freeLink, so that NewSegment can reuse the
// latest one before it asks the allocator.
ChainCell* g_retired = nullptr;
Segment* g_freeSegments = nullptr;

}  // namespace

// Only the heads are cleared: nothing on either list is freed, and a segment that was waiting for
// reuse is not handed out again.
void ResetCellPools() {
    g_retired = nullptr;
    g_freeSegments = nullptr;
}

// The links are not set here, yet PopCell and the insert functions test them for null, so this
// counts on AnalyzerAlloc returning zeroed memory.
ChainCell* NewCell(void* value) {
    auto* c = static_cast<ChainCell*>(ana::AnalyzerAlloc(sizeof(ChainCell)));
    c->tag = kCellTag;
    c->value = value;
    return c;
}

ChainCell* NewLinkedCell(void* value, ChainCell* next, ChainCell* previous) {
    ChainCell* c = NewCell(value);
    c->next = next;
    c->previous = previous;
    return c;
}

// The whole cell is wiped, links included, and its neighbours are not mended, so detach the cell
// and read its value first.
void RetireCell(ChainCell* cell) {
    std::memset(cell, 0, sizeof *cell);
    cell->tag = kRetiredCellTag;
    cell->retireLink = g_retired;
    g_retired = cell;
}

// The anchor's old previous link is read twice before the last statement overwrites it; that
// statement must stay last.
void InsertCellBefore(ChainCell* anchor, ChainCell* cell) {
    cell->previous = anchor->previous;
    cell->next = anchor;
    if (anchor->previous) anchor->previous->next = cell;
    anchor->previous = cell;
}

void InsertCellAfter(ChainCell* anchor, ChainCell* cell) {
    cell->next = anchor->next;
    cell->previous = anchor;
    if (anchor->next) anchor->next->previous = cell;
    anchor->next = cell;
}

void DetachCell(ChainCell* cell) {
    if (cell->previous) cell->previous->next = cell->next;
    if (cell->next) cell->next->previous = cell->previous;
}

// The handle is the end cell, and values live between it and the bottom cell. After pushing A and
// B the chain is bottom, A, B, end, so the top is the cell before the handle.
CellStack NewCellStack() {
    ChainCell* bottom = NewCell(nullptr);
    ChainCell* end = NewCell(nullptr);
    bottom->next = end;
    end->previous = bottom;
    return end;
}

void PushCell(CellStack stack, void* value) {
    InsertCellBefore(stack, NewCell(value));
}

// Null comes back for an empty stack and also for a pushed null value; the caller cannot tell them
// apart.
void* PopCell(CellStack stack) {
    ChainCell* top = stack->previous;
    if (!top || !top->previous) return nullptr;  // only the bottom cell
    void* v = top->value;
    DetachCell(top);
    RetireCell(top);
    return v;
}

void* TopValue(CellStack stack) {
    return stack->previous ? stack->previous->value : nullptr;
}
// On an empty stack this returns the bottom cell, not null.
ChainCell* TopCell(CellStack stack) {
    return stack->previous;
}

Segment* NewSegment() {
    Segment* s = g_freeSegments;
    if (s) {
        // The link has to be read before the wipe below clears it.
        g_freeSegments = s->freeLink;
        std::memset(s, 0, sizeof *s);
    } else {
        s = static_cast<Segment*>(ana::AnalyzerAlloc(sizeof(Segment)));
    }
    s->tag = kSegmentTag;
    return s;
}

// Both end cells are permanent, so appending and prepending never need to change first or last.
CellQueue* NewCellQueue() {
    Segment* q = NewSegment();
    q->first = NewCell(nullptr);
    q->last = NewCell(nullptr);
    q->first->next = q->last;
    q->last->previous = q->first;
    return q;
}

void QueueAppend(CellQueue* queue, void* value) {
    InsertCellBefore(queue->last, NewCell(value));
}
void QueuePrepend(CellQueue* queue, void* value) {
    InsertCellAfter(queue->first, NewCell(value));
}

void* QueueTakeFirst(CellQueue* queue) {
    ChainCell* c = queue->first->next;
    if (c == queue->last) return nullptr;
    void* v = c->value;
    DetachCell(c);
    RetireCell(c);
    return v;
}

// Cells still hanging on the segment are not retired or freed; the wipe just drops the pointers to
// them.
void ReleaseSegment(Segment* segment) {
    std::memset(segment, 0, sizeof *segment);
    segment->tag = kReleasedSegmentTag;
    segment->freeLink = g_freeSegments;
    g_freeSegments = segment;
}

char* IntToText(int32_t value, char* buffer) {
    // At most 11 characters ("-2147483648") and the end mark.
    char* end = std::to_chars(buffer, buffer + 11, value).ptr;
    *end = '\0';
    return buffer;
}

void WriteText(std::FILE* stream, const char* text) {
    if (!text) text = "(null)";
    // The token writer keeps its records back: text for its stream goes
    // after them.
    if (stream && stream == TokenOutput()) {
        WriteTokenOutputText(text);
        return;
    }
    size_t n = std::strlen(text);
    if (n && std::fwrite(text, 1, n, stream) != n) ana::AnalyzerFatal(2);
}

// The text pointer is kept, not copied, and FreeNameLink later passes it to AnalyzerFree.
NameLink* MakeNameLink(NameLink* next, char* text) {
    NameLink* l = NewNameLink();
    l->text = text;
    l->next = next;
    return l;
}

NameLink* NewNameLink() {
    return static_cast<NameLink*>(ana::AnalyzerAlloc(sizeof(NameLink)));
}

// Frees this link and its text alone; read next beforehand to go on along the list.
void FreeNameLink(NameLink* link) {
    if (!link) return;
    if (link->text) ana::AnalyzerFree(link->text);
    ana::AnalyzerFree(link);
}

NameNumbering* NewNameNumbering() {
    auto* n = static_cast<NameNumbering*>(ana::AnalyzerAlloc(sizeof(NameNumbering)));
    n->entries = ana::PoolCreate(sizeof(ana::NameEntry));
    return n;
}

ana::NameEntry* NumberName(NameNumbering* numbering, const char* text) {
    return ana::NameEntryNew(numbering->entries, text, numbering->count++);
}

}  // namespace pass2
