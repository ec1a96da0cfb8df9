// Tokens, the chain operations of the rule actions, and the token stream
// file writer.
#include "pass2/token.h"

#include <cstring>
#include <string>

#include "analyzer/host.h"
#include "analyzer/options.h"
#include "pass2/lexer.h"
#include "pass2/vocabulary.h"
#include "platform/codepage.h"

namespace pass2 {

namespace {

// Freed tokens, chained through freeLink. FreeToken puts a token at the head and NewToken takes
// from there, so the token freed last is reused first.
Token* g_freeTokens = nullptr;
std::FILE* g_out = nullptr;
const KeywordTable* g_names = nullptr;
// The line pair last written to the stream. PutPosition leaves out a position equal to it, so a
// reader must carry the last one forward, and the order in which tokens are written matters.
int32_t g_lastFirst = -1;
int32_t g_lastLast = -1;

// FreeToken zeroes the whole token, tag included, so a token used after it was freed ends the run
// here instead of corrupting the chain.
void CheckAlive(const Token* t) {
    if (!t || t->tag != kTokenTag) ana::AnalyzerFatal(0);
}

// The records being written (tokens, line-map records and the texts between
// them): whole records are kept back and go out together in writes of about
// 64 KB (a write per record cost a good part of the pass). The first
// `g_whole` bytes are whole records; what follows is the record being made.
std::string g_record;
size_t g_whole = 0;
constexpr size_t kWriteAt = ana::kOutputBufferSize;

// Writes the first g_whole bytes and keeps the unfinished tail in the buffer. The bytes are
// dropped even after a short write, so the caller must act on a false result.
bool WriteWhole() {
    const bool written = std::fwrite(g_record.data(), 1, g_whole, g_out) == g_whole;
    g_record.erase(0, g_whole);
    g_whole = 0;
    return written;
}

// A null pointer is spelled out because appending one to a std::string is undefined.
void Put(const char* s) {
    g_record += s ? s : "(null)";
}
void PutChar(char c) {
    g_record += c;
}
void PutNumber(int32_t v) {
    char buf[16];
    Put(IntToText(v, buf));
}
// Marks all that was put so far as whole. Each record writer ends with this call; without it, its
// bytes would not be counted in g_whole and would stay behind.
void EndRecord() {
    g_whole = g_record.size();
    if (g_whole >= kWriteAt && !WriteWhole()) ana::AnalyzerFatal(2);
}

// The text from its first non-blank character.
void PutText(ana::TextBuffer* text) {
    const char* s = ana::TextData(text);
    while (*s == ' ' || *s == '\t') ++s;
    Put(s);
}

void PutPosition(const Token* t) {
    if (t->firstLine == -1) return;
    if (t->firstLine == g_lastFirst && t->lastLine == g_lastLast) return;
    Put(" [l ");
    PutNumber(t->firstLine);
    PutChar(' ');
    PutNumber(t->lastLine);
    PutChar(']');
    g_lastFirst = t->firstLine;
    g_lastLast = t->lastLine;
}

// Names A and B come out as "{ {A}  {B} }", in list order.
void PutNameList(const Token* t) {
    Put("{");
    for (auto* l = reinterpret_cast<const NameLink*>(t->extra); l; l = l->next) {
        Put(" {");
        Put(l->text);
        Put("} ");
    }
    Put("}");
}

void PutFunction(const Token* t) {
    Put("{FUNCTION ");
    Put(reinterpret_cast<const char*>(t->extra));
    Put("}");
}

// A segment with no cells, or with only one end set, is fatal for the operations that relink its
// neighbours, as they read both ends.
void MustBeFormed(const Segment* s) {
    if (!s || !s->first || !s->last) ana::AnalyzerFatal(0);
}

}  // namespace

// Must run before anything is written, since it sets the output file. Records still kept are
// discarded, so those of an earlier file have to go out through WriteKeptRecords first.
void ResetTokenWriter(std::FILE* out, const KeywordTable* names) {
    g_out = out;
    g_record.clear();
    // The extra room lets the record that crosses the write threshold fit without growing the
    // buffer; a longer one just makes it grow.
    g_record.reserve(kWriteAt + 4096);
    g_whole = 0;
    g_names = names;
    g_lastFirst = -1;
    g_lastLast = -1;
}

std::FILE* TokenOutput() {
    return g_out;
}

// Goes through the same buffer as the tokens and so keeps its place among them. Text written
// straight to TokenOutput() would land ahead of the records still kept.
void WriteTokenOutputText(const char* text) {
    Put(text);
    EndRecord();
}

// Needed once after the last record: whatever stayed below the write threshold is still in memory
// until then.
bool WriteKeptRecords() {
    return g_whole == 0 || WriteWhole();
}

// Only forgets the list; the tokens on it are not released. The next NewToken then allocates.
void ClearTokenFreeList() {
    g_freeTokens = nullptr;
}

Token* NewToken() {
    Token* t = g_freeTokens;
    if (t) {
        g_freeTokens = t->freeLink;
        std::memset(t, 0, sizeof *t);
    } else {
        // Only the tag is set below, so this branch relies on AnalyzerAlloc returning zeroed
        // memory, to match the memset of a reused token.
        t = static_cast<Token*>(ana::AnalyzerAlloc(sizeof(Token)));
    }
    t->tag = kTokenTag;
    return t;
}

// The token takes over `text`: FreeToken releases it unless it has been detached before.
Token* MakeToken(ana::TextBuffer* text, int32_t code, int32_t firstLine, int32_t lastLine) {
    Token* t = NewToken();
    t->text = text;
    t->code = code;
    t->firstLine = firstLine;
    t->lastLine = lastLine;
    return t;
}

// A keyword is told by its code alone, so its token gets no text and `text` stays with the caller.
// For any other word the token takes the text over.
Token* MakeWordToken(const KeywordTable* table, ana::TextBuffer* text, int32_t firstLine,
                     int32_t lastLine) {
    int32_t code = LookUpKeyword(table, text);
    if (code == -1) return MakeToken(text, code::kSymbol, firstLine, lastLine);
    return MakeToken(nullptr, code, firstLine, lastLine);
}

// Lines of -1 make PutPosition write no position for it.
Token* CodeToken(int32_t code) {
    return MakeToken(nullptr, code, -1, -1);
}

Token* JoinTokens(Token* first, Token* second, int32_t code) {
    CheckAlive(first);
    CheckAlive(second);
    // The joined token begins with the first token (its first line, else
    // its last, else the second's first, else the second's last) and ends
    // where the second ends: a second token without lines leaves it without
    // a last line, and two tokens without lines give one without lines.
    int32_t firstLine = second->lastLine;
    for (int32_t candidate : {first->firstLine, first->lastLine, second->firstLine}) {
        if (candidate > 0) {
            firstLine = candidate;
            break;
        }
    }
    Token* t = MakeToken(nullptr, code, firstLine, second->lastLine);
    FreeToken(first);
    FreeToken(second);
    return t;
}

// No text and text that ClassifyNumber does not accept both give 0, so the result alone does not
// tell them from a real zero.
long TokenIntegerValue(Token* t) {
    if (!t->text) return 0;
    long v = 0;
    return ana::ClassifyNumber(ana::TextData(t->text), &v) == 0 ? v : 0;
}

char* TokenTextCopy(Token* t) {
    const char* s = t->text ? ana::TextData(t->text) : "";
    size_t n = std::strlen(s);
    auto* copy = static_cast<char*>(ana::AnalyzerAlloc(n + 1));
    std::memcpy(copy, s, n + 1);
    return copy;
}

// Starts the list with one name and takes both lines from the source. The characters are detached
// rather than copied, and source->text is cleared so that freeing the source later does not
// release them again.
void MoveTextToNameList(Token* target, Token* source) {
    target->firstLine = source->firstLine;
    target->lastLine = source->lastLine;
    char* text = source->text ? ana::TextDetach(source->text) : TokenTextCopy(source);
    source->text = nullptr;
    target->extra = reinterpret_cast<uintptr_t>(MakeNameLink(nullptr, text));
}

// Only lastLine moves, so the target keeps the line where its first name began. Links go to the
// tail: adding B to A gives A, B, and FindQualified reads the head as the name sought and the rest
// as its ancestors.
void AppendTextToNameList(Token* target, Token* source) {
    target->lastLine = source->lastLine;
    char* text = source->text ? ana::TextDetach(source->text) : TokenTextCopy(source);
    source->text = nullptr;
    NameLink* link = MakeNameLink(nullptr, text);
    auto* l = reinterpret_cast<NameLink*>(target->extra);
    if (!l) {
        target->extra = reinterpret_cast<uintptr_t>(link);
        return;
    }
    while (l->next) l = l->next;
    l->next = link;
}

// Here `extra` becomes a plain string, the form PutFunction reads, not a NameLink list. The
// token's code is left alone and must agree with that form.
void MoveTextToExtra(Token* target, Token* source) {
    target->firstLine = source->firstLine;
    target->lastLine = source->lastLine;
    char* text = source->text ? ana::TextDetach(source->text) : TokenTextCopy(source);
    source->text = nullptr;
    target->extra = reinterpret_cast<uintptr_t>(text);
}

void SetLinesAndExtraText(Token* target, Token* source, const char* text) {
    target->firstLine = source->firstLine;
    target->lastLine = source->lastLine;
    size_t n = std::strlen(text);
    auto* copy = static_cast<char*>(ana::AnalyzerAlloc(n + 1));
    std::memcpy(copy, text, n + 1);
    target->extra = reinterpret_cast<uintptr_t>(copy);
}

// A list holding just "42" becomes a token with the text "42" and the given code. A list of two
// names, or a single name that is no number, is left unchanged.
void FoldSingleNameList(Token* t, int32_t code) {
    if (t->code != code::kNameList) return;
    auto* l = reinterpret_cast<NameLink*>(t->extra);
    if (!l || l->next || !l->text) return;
    long v = 0;
    if (ana::ClassifyNumber(l->text, &v) != 0) return;
    if (!t->text) t->text = ana::TextNew();
    // The text is assigned before its link is freed, as it is read from that link.
    ana::TextAssign(t->text, l->text);
    FreeNameLink(l);
    t->extra = 0;
    t->code = code;
}

// The code decides how `extra` is read: only under kNameList is it walked as links. Changing the
// code of a token without changing `extra` to match would break this.
void FreeToken(Token* t) {
    CheckAlive(t);
    if (t->text) ana::TextRelease(t->text);
    if (t->code == code::kNameList) {
        for (auto* l = reinterpret_cast<NameLink*>(t->extra); l;) {
            NameLink* next = l->next;
            FreeNameLink(l);
            l = next;
        }
    }
    std::memset(t, 0, sizeof *t);
    t->freeLink = g_freeTokens;
    g_freeTokens = t;
}

// Placeholders hold a place in the chain but leave no record. The token is not freed here;
// FlushSegment does that itself.
void EmitToken(Token* t) {
    if (t->code == code::kPlaceholder) return;
    WriteToken(t);
}

void WriteToken(Token* t) {
    CheckAlive(t);
    PutChar('[');
    PutNumber(t->code);
    if (t->code == code::kNameList) PutNameList(t);
    if (t->code == code::kFunction) {
        PutFunction(t);
    } else if (t->text) {
        Put(" {");
        PutText(t->text);
        Put("}");
    }
    PutPosition(t);
    Put("]\n");
    EndRecord();
}

// Writes the name in braces when the table has one for the code, else the number. It shares the
// remembered position with WriteToken, so mixing the two still leaves out repeats.
void WriteTokenNamed(Token* t) {
    CheckAlive(t);
    const char* name = TokenName(g_names, t->code);
    if (name) {
        Put("[{");
        Put(name);
        Put("}");
    } else {
        PutChar('[');
        PutNumber(t->code);
    }
    PutChar(' ');
    if (t->code == code::kNameList) PutNameList(t);
    if (t->code == code::kFunction) PutFunction(t);
    if (t->code != code::kNameList && t->code != code::kFunction && t->text) {
        Put(" {");
        PutText(t->text);
        Put("}");
    }
    PutPosition(t);
    Put("]\n");
    EndRecord();
}

// Null names are written as empty quotes, not as "(null)". The extra text goes out for kind 1
// only, for example: ->  5  3  "a"  1  "b"  9  x
void WriteLineMapRecord(int32_t workLine, const char* name, int32_t line, int kind,
                        const char* previousName, int32_t previousLine, const char* extra) {
    Put("->  ");
    PutNumber(workLine);
    Put("  ");
    PutNumber(line);
    Put("  \"");
    Put(name ? name : "");
    Put("\"  ");
    PutNumber(kind);
    Put("  \"");
    Put(previousName ? previousName : "");
    Put("\"  ");
    PutNumber(previousLine);
    if (kind == 1 && extra && *extra) {
        Put("  ");
        Put(extra);
    }
    PutChar('\n');
    EndRecord();
}

// ---- chain and segments ---------------------------------------------------

ChainCell* AppendToChain(CellQueue* chain, Token* t) {
    CheckAlive(t);
    QueueAppend(chain, t);
    // The queue ends in a sentinel cell, so the token just added sits in the cell before it.
    return chain->last->previous;
}

void PushOldest(CellQueue* queue, Token* t) {
    QueuePrepend(queue, t);
}

Token* TakeOldest(CellQueue* queue) {
    auto* t = static_cast<Token*>(QueueTakeFirst(queue));
    if (t) CheckAlive(t);
    return t;
}

Segment* SegmentOrEmpty(Segment* s) {
    return s ? s : NewSegment();
}

Segment* SegmentOfCell(ChainCell* c) {
    Segment* s = NewSegment();
    s->first = c;
    s->last = c;
    return s;
}

void FreeSegment(Segment* s) {
    if (s) ReleaseSegment(s);
}

// Cells between the old end and `c` come in by themselves, since a segment is only two ends on a
// linked chain.
void ExtendSegment(Segment* s, ChainCell* c) {
    s->last = c;
    if (!s->first) s->first = c;
}

// Moves the ends only and links nothing: `other` has to follow `s` in the same chain already.
// ConcatRuns is the one that links separate runs. An empty `other` changes nothing.
void JoinSegments(Segment* s, Segment* other) {
    if (!other) return;
    if ((s->last && !s->first) || (other->first && !other->last)) ana::AnalyzerFatal(0);
    if (!other->last) return;
    if (!s->first) s->first = other->first;
    s->last = other->last;
}

// Reduces the run to a single cell holding `t` and writes out the tokens it replaces, oldest
// first. The new cell is linked in before the old ones are retired, so the neighbours never point
// at a retired cell.
void FlushSegment(CellQueue* chain, Segment* s, Token* t) {
    if (QueueEmpty(chain)) return;
    MustBeFormed(s);
    CheckAlive(t);
    ChainCell* first = s->first;
    ChainCell* last = s->last;
    ChainCell* cell = NewLinkedCell(t, last->next, first->previous);
    if (first->previous) first->previous->next = cell;
    if (last->next) last->next->previous = cell;
    s->first = cell;
    s->last = cell;
    for (ChainCell* c = first;;) {
        // Read before RetireCell, after which the cell's links can no longer be relied on.
        ChainCell* next = c->next;
        bool done = c == last;
        // The chain's end sentinel before the run's last cell: a broken run.
        if (!done && !next) ana::AnalyzerFatal(0);
        EmitToken(CellToken(c));
        FreeToken(CellToken(c));
        RetireCell(c);
        if (done) break;
        c = next;
    }
}

// Does the same relinking as FlushSegment, but the old tokens are freed without being written. `t`
// must not be one of them, or it would be freed while in its new cell.
void ReplaceSegment(Segment* s, Token* t) {
    MustBeFormed(s);
    CheckAlive(t);
    ChainCell* first = s->first;
    ChainCell* last = s->last;
    ChainCell* cell = NewLinkedCell(t, last->next, first->previous);
    if (first->previous) first->previous->next = cell;
    if (last->next) last->next->previous = cell;
    for (ChainCell* c = first;;) {
        ChainCell* next = c->next;
        bool done = c == last;
        if (!done && !next) ana::AnalyzerFatal(0);
        FreeToken(CellToken(c));
        RetireCell(c);
        if (done) break;
        c = next;
    }
    s->first = cell;
    s->last = cell;
}

void InsertAfterSegment(Segment* s, Token* t) {
    MustBeFormed(s);
    CheckAlive(t);
    ChainCell* cell = NewCell(t);
    InsertCellAfter(s->last, cell);
    s->last = cell;
}

// The new cell goes after the first and takes over its token, while the first cell gets the code:
// A B becomes C A B. The start of the segment and the link from the cell before it thus need no
// change.
void InsertCodeBefore(Segment* s, int32_t code) {
    MustBeFormed(s);
    ChainCell* first = s->first;
    ChainCell* cell = NewCell(first->value);
    InsertCellAfter(first, cell);
    first->value = CodeToken(code);
    // In a segment of one cell the old token has moved to the new cell, which is now the end.
    if (s->last == first) s->last = cell;
}

// Each pair a, b turns into joined, second in the same two cells, so the segment's ends stay
// valid. The scan goes on from the second cell, whose new token can itself begin a pair.
void ReplacePairs(Segment* s, int32_t a, int32_t b, int32_t joined, int32_t second) {
    if (!s || !s->first || !s->last) return;
    for (ChainCell* c = s->first; c && c != s->last; c = c->next) {
        ChainCell* n = c->next;
        if (!n) break;
        if (CellToken(c)->code == a && CellToken(n)->code == b) {
            c->value = JoinTokens(CellToken(c), CellToken(n), joined);
            // JoinTokens has freed the token in `n`, so the cell must get a new one at once.
            n->value = CodeToken(second);
        }
    }
}

// The old token is freed first, so `t` must be a different token.
void ReplaceCellToken(ChainCell* c, Token* t) {
    FreeToken(CellToken(c));
    c->value = t;
}

void SetCellToken(ChainCell* c, Segment* s, Token* t) {
    CheckAlive(t);
    FreeToken(CellToken(c));
    c->value = t;
    if (s) {
        s->first = c;
        s->last = c;
    }
}

void UnlinkCell(ChainCell* c) {
    DetachCell(c);
}

void RemoveCell(ChainCell* c) {
    DetachCell(c);
    RetireCell(c);
}

// The end is moved back before the cell is detached, while its previous link still holds. The
// cell's token is not passed to FreeToken here.
void RemoveLastCell(Segment* s) {
    MustBeFormed(s);
    ChainCell* last = s->last;
    if (s->first == last) {
        s->first = nullptr;
        s->last = nullptr;
    } else {
        s->last = last->previous;
    }
    RemoveCell(last);
}

// Overwrites the outer links of the run, so it must no longer be part of another chain. Segments
// that end at `c` are not extended.
void InsertRunAfter(ChainCell* c, ChainCell* first, ChainCell* last) {
    if (!first || !last) return;
    ChainCell* after = c->next;
    c->next = first;
    first->previous = c;
    last->next = after;
    if (after) after->previous = last;
}

void FoldLastNameList(Segment* s, int32_t code) {
    if (s && s->last) FoldSingleNameList(CellToken(s->last), code);
}

void UpperCaseLiteral(Segment* s) {
    if (!s || !s->last) return;
    Token* t = CellToken(s->last);
    if (!t->text || t->text->length == 0) return;
    char* d = t->text->data;
    if (d[0] != '\'' && d[0] != '"') return;
    for (int32_t i = 0; i < t->text->length; ++i) {
        auto b = static_cast<unsigned char>(d[i]);
        // The byte after a lead byte is skipped because it can fall in the range a to z: in
        // Shift-JIS, 0x83 0x61 is one character, and changing 0x61 to 0x41 would make it another.
        if (b >= 0x80 && plat::is_lead_byte(b)) {
            ++i;
            continue;
        }
        if (b >= 'a' && b <= 'z') d[i] = static_cast<char>(b - 'a' + 'A');
    }
}

// For runs built apart from the chain: what stood before the old first cell is not linked to the
// new one. InsertRunAfter can then splice the finished run in.
void PrependToRun(Segment* s, Token* t) {
    ChainCell* cell = NewCell(t);
    if (!s->first) {
        s->first = cell;
        s->last = cell;
        return;
    }
    cell->next = s->first;
    s->first->previous = cell;
    s->first = cell;
}

void AppendToRun(Segment* s, Token* t) {
    ChainCell* cell = NewCell(t);
    if (!s->last) {
        s->first = cell;
        s->last = cell;
        return;
    }
    cell->previous = s->last;
    s->last->next = cell;
    s->last = cell;
}

// Afterwards both segments refer to the same cells, and `other` still has its old ends, so only
// `s` describes the whole run.
void ConcatRuns(Segment* s, Segment* other) {
    if (!other || !other->first) return;
    if (!s->first) {
        s->first = other->first;
        s->last = other->last;
        return;
    }
    s->last->next = other->first;
    other->first->previous = s->last;
    s->last = other->last;
}

}  // namespace pass2
