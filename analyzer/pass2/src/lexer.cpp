// The lexer over the marked source.
#include "pass2/lexer.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "analyzer/options.h"
#include "analyzer/passblock.h"
#include "analyzer/wordindex.h"
#include "platform/codepage.h"

namespace pass2 {

namespace {

// Next turns the reader's -1 into this value, so the scanner can test for the end like any other
// character. A byte 0xFF in the source gives the same value; only a reader position below zero
// tells the real end from that byte.
constexpr int kEnd = 0xFF;

// Fills one buffer of the ring and marks it 0, meaning it holds text still to be read; -1 means it
// is due for filling. A line longer than the buffer simply goes on in the next one, because fgets
// stops when the buffer is full.
bool FillLine(SourceReader* r, int index) {
    char* line = r->lines[index];
    if (!std::fgets(line, kReaderLineSize, r->stream)) {
        // A read error is a file error, not the end of the source.
        if (std::ferror(r->stream)) ana::AnalyzerFatal(2);
        return false;
    }
    r->state[index] = 0;
    return true;
}

// The source is opened in binary mode, so a carriage return before the line feed can reach the
// scanner and has to count as a blank here.
bool IsBlank(int c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Names cut from a group need a copy of their own: the text buffer they are cut from is cleared
// for the next token, while the reader goes on holding the name.
char* CopyText(const char* s, size_t n) {
    auto* p = static_cast<char*>(ana::AnalyzerAlloc(n + 1));
    std::memcpy(p, s, n);
    p[n] = '\0';
    return p;
}

}  // namespace

// Opens the source and fills the first buffer at once. An empty source leaves the position at -1,
// so the first read already reports the end. The counter is not set here, so the code relies on
// AnalyzerAlloc handing out zeroed memory.
SourceReader* OpenSourceReader(const char* path) {
    std::FILE* f = path ? std::fopen(path, "rb") : nullptr;
    if (!f) ana::AnalyzerFatal(2);
    auto* r = static_cast<SourceReader*>(ana::AnalyzerAlloc(sizeof(SourceReader)));
    r->stream = f;
    r->workLine = 1;
    r->fileName = r->mainName = nullptr;
    r->fileLine = 0;
    r->stretch[0] = r->stretch[1] = SourceReader::Stretch{};
    for (int i = 0; i < kReaderLines; ++i) r->state[i] = -1;
    r->position = FillLine(r, 0) ? 0 : -1;
    return r;
}

// Reads from a ring of line buffers, where counter modulo kReaderLines picks the current one.
// Returns the next byte, or -1 at the end; once the position is -1, every later call returns -1
// too. A line spread over several buffers counts once, since only the line feed raises the counts.
int ReadCharSlow(SourceReader* r) {
    for (;;) {
        if (r->position < 0) return -1;
        const char* line = r->lines[r->counter % kReaderLines];
        auto b = static_cast<unsigned char>(line[r->position]);
        if (b != 0) {
            ++r->position;
            if (b == '\n') {
                // Line numbers stop at the largest count (a file group may
                // set one that high).
                if (r->workLine < INT32_MAX) ++r->workLine;
                if (r->fileLine < INT32_MAX) ++r->fileLine;
            }
            return b;
        }
        // End of this buffer: move on to the next one, filling it when due.
        r->state[r->counter % kReaderLines] = -1;
        ++r->counter;
        int next = r->counter % kReaderLines;
        // A buffer that UnreadChar stepped back out of still has state 0 and is read again as it
        // stands. Filling it regardless would lose the line it holds.
        if (r->state[next] == -1 && !FillLine(r, next)) {
            r->position = -1;
            return -1;
        }
        r->position = 0;
    }
}

// Steps back one character, into the previous buffer if need be, and takes back the line count
// when that character is a line feed. At the very first character it does nothing.
void UnreadChar(SourceReader* r) {
    if (r->position < 0) return;  // the end of the input stays the end
    if (r->position <= 0) {
        if (r->counter == 0) return;
        --r->counter;
        int prev = r->counter % kReaderLines;
        // The earlier buffer was marked -1 when it was read to its end. Marking it 0 again shows
        // that it holds text; the position then goes to its last character, so a line of 5 bytes
        // gives position 4.
        r->state[prev] = 0;
        r->position = static_cast<int32_t>(std::strlen(r->lines[prev])) - 1;
        if (r->position < 0) r->position = 0;
    } else {
        --r->position;
    }
    if (r->lines[r->counter % kReaderLines][r->position] == '\n') {
        --r->workLine;
        --r->fileLine;
    }
}

namespace {

// A file group at the reader's work line: the file now read starts at its
// line at the given depth. The line a group's own line feed ends is the last
// line read of the file left, so the COPY stands on the line before it.
void NewStretch(SourceReader* r, int32_t line, int32_t depth) {
    // Starting from a copy of the current stretch carries sourceLine and memberLine along, so a
    // file at depth 2 still knows the source line of the outer COPY. With fileLine at 13 on
    // entering depth 1, sourceLine becomes 12.
    SourceReader::Stretch s = r->stretch[0];
    if (depth == 1 && s.depth == 0) s.sourceLine = r->fileLine - 1;
    if (depth == 2 && s.depth == 1) s.memberLine = r->fileLine - 1;
    s.workLine = r->workLine;
    s.fileLine = line;
    s.depth = depth;
    // Just one earlier stretch is kept, so SourceLineOf can tell apart only the lines of the
    // current stretch and those before it.
    r->stretch[1] = r->stretch[0];
    r->stretch[0] = s;
}

}  // namespace

// The order matters: the record and NewStretch both need the name and line of the file being left,
// so these are overwritten last. The first file entered becomes mainName at depth 0; each later
// entry goes one level deeper.
void EnterFile(SourceReader* r, const char* name, int32_t line, const char* extra) {
    WriteLineMapRecord(r->workLine, name, line, 1, r->fileName, r->fileLine, extra);
    if (!r->fileName) r->mainName = name;
    NewStretch(r, line, r->fileName ? r->stretch[0].depth + 1 : 0);
    r->fileName = name;
    r->fileLine = line;
}

// Goes back up one level, stopping at depth 0 when there are more returns than entries. As in
// EnterFile, the old name and line must be used before they are replaced.
void ReturnToFile(SourceReader* r, const char* name, int32_t line) {
    WriteLineMapRecord(r->workLine, name, line, 2, r->fileName, r->fileLine, nullptr);
    NewStretch(r, line, r->stretch[0].depth > 0 ? r->stretch[0].depth - 1 : 0);
    r->fileName = name;
    r->fileLine = line;
}

// Turns a work line into a line of the file it came from. A work line before the current stretch
// is counted from the previous one, if there is one.
int32_t SourceLineOf(const SourceReader* r, int32_t workLine, bool loneMember) {
    const SourceReader::Stretch& s = workLine < r->stretch[0].workLine && r->stretch[1].workLine > 0
                                         ? r->stretch[1]
                                         : r->stretch[0];
    if (s.workLine == 0) return workLine;  // before the first file group
    const int64_t line = static_cast<int64_t>(s.fileLine) + workLine - s.workLine;
    return ana::ErrorLineOf(s.depth, line, loneMember ? 7 : s.sourceLine, s.memberLine);
}

// Closes the file and clears the stream, so a second call does nothing. The reader's own memory is
// not released here.
void CloseSourceReader(SourceReader* r) {
    if (r && r->stream) {
        std::fclose(r->stream);
        r->stream = nullptr;
    }
}

// ---- keyword and phrase tables ---------------------------------------------

int32_t LookUpKeywordText(const KeywordTable* table, const char* text) {
    size_t n = std::strlen(text);
    // The length test also guards the copy below: it fits only while the table's longest does not
    // exceed kLongestWord.
    if (static_cast<int32_t>(n) > table->longest) return -1;
    char upper[KeywordTable::kLongestWord];
    for (size_t i = 0; i < n; ++i) {
        char c = text[i];
        upper[i] = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    }
    const int32_t at =
        ana::FindWordSlot(table->slots, KeywordTable::kSlots, std::string_view(upper, n),
                          [table](size_t i) { return table->words[i].word; });
    return at < 0 ? -1 : table->words[at].code;
}

int32_t LookUpKeyword(const KeywordTable* table, ana::TextBuffer* text) {
    return LookUpKeywordText(table, ana::TextData(text));
}

const char* TokenName(const KeywordTable* table, int32_t code) {
    if (!table || code < 0 || code >= table->nameSlots) return nullptr;
    return table->names[code];
}

// Reads zero-ended sequences, the list itself ending with one more zero. Each sequence starts with
// the resulting code, followed by the codes of its words.
PhraseTable* BuildPhraseTable(const int32_t* sequences) {
    auto* p = static_cast<PhraseTable*>(ana::AnalyzerAlloc(sizeof(PhraseTable)));
    int32_t count = 0;
    for (const int32_t* s = sequences; *s; ++count) {
        while (*s) ++s;
        ++s;
    }
    p->count = count;
    p->phrases = static_cast<const int32_t**>(
        ana::AnalyzerAlloc(sizeof(const int32_t*) * static_cast<size_t>(count + 1)));
    int32_t i = 0;
    for (const int32_t* s = sequences; *s; ++i) {
        int32_t n = 0;
        while (s[n]) ++n;
        // The sequence 300, 10, 11 has n = 3 and is stored as 2, 300, 10, 11, 0: word count,
        // result, words, closing zero. Words therefore start at index 2.
        auto* phrase = static_cast<int32_t*>(ana::AnalyzerAlloc(sizeof(int32_t) * (n + 2)));
        phrase[0] = n - 1;  // word count
        std::memcpy(phrase + 1, s, sizeof(int32_t) * static_cast<size_t>(n));
        phrase[n + 1] = 0;
        p->phrases[i] = phrase;
        p->longest = std::max(p->longest, n);
        s += n + 1;
    }
    // Every token asks for the longest phrase its code starts: a table per
    // code answers without a look at every phrase.
    for (int32_t k = 0; k < count; ++k)
        p->firstWords = std::max(p->firstWords, p->phrases[k][2] + 1);
    p->wordsFrom = static_cast<int16_t*>(
        ana::AnalyzerAlloc(sizeof(int16_t) * static_cast<size_t>(p->firstWords + 1)));
    for (int32_t k = 0; k < count; ++k) {
        const int32_t* phrase = p->phrases[k];
        if (phrase[2] < 0) continue;
        int16_t& w = p->wordsFrom[phrase[2]];
        // The table holds the word count plus one, so that 0 can mean no phrase starts here. With
        // phrases of two and three words from code 10 the entry is 4, and LongestPhrase answers 3.
        w = static_cast<int16_t>(std::max<int32_t>(w, phrase[0] + 1));
    }
    return p;
}

int32_t LongestPhrase(const PhraseTable* table, int32_t code) {
    // Codes beyond the table start no phrase. Negative codes cannot index it and take the search
    // below instead.
    if (code >= 0) return code < table->firstWords ? table->wordsFrom[code] - 1 : -1;
    int32_t best = -1;
    for (int32_t i = 0; i < table->count; ++i) {
        const int32_t* p = table->phrases[i];
        if (p[2] == code) best = std::max(best, p[0]);
    }
    return best;
}

// Finds the longest phrase that matches the front of codes, giving its result code and, in count,
// its number of words; both are -1 without a match. Between phrases of equal length the earlier
// one in the table wins.
int32_t BestPhrase(const PhraseTable* table, const int32_t* codes, int32_t* count) {
    int32_t best = -1;
    int32_t bestCount = -1;
    for (int32_t i = 0; i < table->count; ++i) {
        const int32_t* p = table->phrases[i];
        int32_t n = p[0];
        bool match = true;
        // The list ends with 0, so a phrase longer than the tokens at hand fails at that 0 and
        // nothing behind it is read.
        for (int32_t k = 0; k < n && match; ++k) match = codes[k] != 0 && codes[k] == p[2 + k];
        if (match && n > bestCount) {
            best = p[1];
            bestCount = n;
        }
    }
    *count = bestCount;
    return best;
}

// ---- scanner -----------------------------------------------------------------

PassTwoLexer* CreateLexer(const char* path, const KeywordTable* keywords,
                          const PhraseTable* phrases) {
    auto* l = static_cast<PassTwoLexer*>(ana::AnalyzerAlloc(sizeof(PassTwoLexer)));
    l->reader = OpenSourceReader(path);
    l->lookahead = NewCellQueue();
    l->keywords = keywords;
    l->phrases = phrases;
    // Room for the word codes of the longest phrase and the closing 0 that BestPhrase needs.
    l->codes = static_cast<int32_t*>(
        ana::AnalyzerAlloc(sizeof(int32_t) * static_cast<size_t>(phrases->longest + 2)));
    return l;
}

// Only the source file is closed; the memory of the lexer, its queue and its tokens is not
// released here.
void DestroyLexer(PassTwoLexer* lexer) {
    if (!lexer) return;
    CloseSourceReader(lexer->reader);
}

namespace {

int Next(PassTwoLexer* l) {
    int c = ReadChar(l->reader);
    l->current = c < 0 ? kEnd : c;
    return l->current;
}

// The text of a file group: name (quoted or up to a blank), line, extra.
void FileGroup(PassTwoLexer* l, const char* text, size_t len) {
    // BraceGroup calls this only after finding "file" in the same text, so the search cannot come
    // back empty.
    const char* p = std::strstr(text, "file");
    // The group's own word tells a return from an entry; a path that merely
    // contains "file2" (a member named file2.cpy) is still an entry.
    const bool back = std::strncmp(p, "file2", 5) == 0;
    // Five characters cover both "file" with the blank after it and "file2". The clamp below
    // handles a group that ends right after "file".
    size_t i = static_cast<size_t>(p - text) + 5;
    if (i > len) i = len;
    while (i < len && IsBlank(static_cast<unsigned char>(text[i]))) ++i;
    const char* name;
    if (i < len && text[i] == '"') {
        size_t s = ++i;
        while (i < len && text[i] != '"') ++i;
        name = CopyText(text + s, i - s);
        if (i < len) ++i;
    } else {
        size_t s = i;
        while (i < len && !IsBlank(static_cast<unsigned char>(text[i]))) ++i;
        name = CopyText(text + s, i - s);
    }
    while (i < len && (text[i] == ' ' || text[i] == '\t')) ++i;
    // A damaged work file may hold any number of digits: the line stops at
    // the largest value it can hold instead of overflowing.
    int32_t line = 0;
    while (i < len && text[i] >= '0' && text[i] <= '9') {
        const int32_t digit = text[i++] - '0';
        // At 214748364 a digit 7 still fits and gives 2147483647; a digit 8 exceeds the limit of
        // 214748363 and sets INT32_MAX.
        line = line > (INT32_MAX - digit) / 10 ? INT32_MAX : line * 10 + digit;
    }
    while (i < len && text[i] != ' ' && text[i] != '\t' && text[i] != '\n') ++i;
    while (i < len && (text[i] == ' ' || text[i] == '\t')) ++i;
    const char* extra = nullptr;
    if (i < len && text[i] != '\n' && text[i] != '\r') {
        // The extra text keeps its first character and its closing quote, so a quoted text is
        // handed on with both quotes.
        size_t s = i;
        ++i;
        while (i < len && text[i] != '"') ++i;
        if (i < len) ++i;
        extra = CopyText(text + s, i - s);
    }
    if (back)
        ReturnToFile(l->reader, name, line);
    else
        EnterFile(l->reader, name, line, extra);
}

// Removes everything up to `word` plus `skip` characters, and trailing blanks.
void CutFront(ana::TextBuffer* t, int32_t at, int32_t skip) {
    ana::TextDeleteFront(t, at + skip);
    ana::TextTrimRight(t);
}

// A brace group: 1 a token was made, 0 the group yields nothing (a file
// change; scanning goes on), -1 an unknown group (no token).
int BraceGroup(PassTwoLexer* l) {
    // The tests run in a fixed order and the first match decides the kind. CutFront changes this
    // buffer in place, so the token's text has to be copied after the cut.
    ana::TextBuffer* t = l->text;
    const char* s = ana::TextData(t);
    const size_t len = static_cast<size_t>(ana::TextLength(t));
    int32_t at;
    if (std::strstr(s, "file")) {
        FileGroup(l, s, len);
        return 0;
    }
    auto make = [&](int32_t code, bool keepText) {
        ana::TextBuffer* text = nullptr;
        if (keepText) {
            text = ana::TextNew();
            ana::TextAssign(text, ana::TextData(t));
        }
        l->made = MakeToken(text, code, l->startLine, ReaderLine(l->reader));
        return 1;
    };
    if ((at = ana::TextFind(t, "Pic")) >= 0) {
        CutFront(t, at, 3);
        return make(code::kPicture, true);
    }
    if ((at = ana::TextFind(t, "Comment")) >= 0) {
        // Eight characters are the word and the one after it: "Comment abc" leaves "abc".
        CutFront(t, at, 8);
        return make(code::kComment, true);
    }
    if ((at = ana::TextFind(t, "Exec-sql")) >= 0) {
        CutFront(t, at, 9);
        return make(code::kSqlText, true);
    }
    if (ana::TextFind(t, "Div-h") >= 0) return make(code::kDivHeader, false);
    if (ana::TextFind(t, "Sec-h") >= 0) return make(code::kSecHeader, false);
    if (ana::TextFind(t, "Par-h") >= 0) return make(code::kParHeader, false);
    return -1;
}

void WordToken(PassTwoLexer* l) {
    int32_t code = LookUpKeyword(l->keywords, l->text);
    const int32_t last = ReaderLine(l->reader);
    if (code != -1) {
        l->made = MakeToken(nullptr, code, l->startLine, last);
        return;
    }
    ana::TextBuffer* text = ana::TextNew();
    ana::TextAssign(text, ana::TextData(l->text));
    long value = 0;
    int kind = ana::ClassifyNumber(ana::TextData(text), &value);
    if (kind == 0 || kind == 1) {
        l->made = MakeToken(text, code::kNumeric, l->startLine, last);
        // Only kind 0 stores its value with the token; kind 1 is numeric too, but is left with its
        // text alone.
        if (kind == 0) l->made->extra = static_cast<uintptr_t>(value);
    } else {
        l->made = MakeToken(text, code::kSymbol, l->startLine, last);
    }
}

// Skips a group inside a word or literal up to its closing brace.
void SkipGroup(PassTwoLexer* l) {
    for (;;) {
        int c = Next(l);
        if (c == kEnd || c == '}') return;
        // The second byte of a double-byte character can have the value of a closing brace, so it
        // is skipped unseen.
        if (c >= 0x80 && plat::is_lead_byte(static_cast<unsigned char>(c))) Next(l);
    }
}

}  // namespace

// Makes one token in l->made, or leaves it null when none is made. State 0 looks for a start, 1 is
// inside a literal, 2 is just after a possible closing quote, 3 is in a word, 4 in a brace group,
// and 7 ends the scan.
void ScanToken(PassTwoLexer* l) {
    l->made = nullptr;
    l->state = 0;
    int c = Next(l);
    while (c != kEnd && IsBlank(c)) c = Next(l);
    if (c == kEnd) return;
    if (!l->text) l->text = ana::TextNew();
    ana::TextClear(l->text);
    l->startLine = ReaderLine(l->reader);
    int quote = 0;
    for (;;) {
        c = l->current;
        switch (l->state) {
            case 0:
                if (IsBlank(c)) break;
                if (c == '"' || c == '\'') {
                    quote = c;
                    ana::TextAppendChar(l->text, static_cast<char>(c));
                    l->state = 1;
                } else if (c == '{') {
                    l->state = 4;
                } else if (c == '(' || c == ')' || c == ':') {
                    int32_t code = c == '(' ? code::kLp : c == ')' ? code::kRp : code::kColon;
                    l->made = MakeToken(nullptr, code, l->startLine, ReaderLine(l->reader));
                    l->state = 7;
                } else if (c == kEnd) {
                    l->state = 7;
                } else {
                    ana::TextAppendChar(l->text, static_cast<char>(c));
                    l->state = 3;
                }
                break;
            case 1:
                if (c == kEnd) {  // literal left open: end it here
                    l->made = MakeToken(ana::TextNewFrom(ana::TextData(l->text)), code::kString,
                                        l->startLine, ReaderLine(l->reader));
                    l->state = 7;
                } else if (c == quote) {
                    ana::TextAppendChar(l->text, static_cast<char>(c));
                    l->state = 2;
                } else if (c == '{') {
                    SkipGroup(l);
                } else {
                    ana::TextAppendChar(l->text, static_cast<char>(c));
                }
                break;
            case 2:
                // A doubled quote stands for a quote within the literal, so 'it''s' stays one
                // token with both quotes kept in its text. Any other character closes the literal
                // and is put back.
                if (c == quote) {
                    ana::TextAppendChar(l->text, static_cast<char>(c));
                    l->state = 1;
                } else {
                    if (c != kEnd || l->reader->position >= 0) UnreadChar(l->reader);
                    l->made = MakeToken(ana::TextNewFrom(ana::TextData(l->text)), code::kString,
                                        l->startLine, ReaderLine(l->reader));
                    l->state = 7;
                }
                break;
            case 3:
                if (IsBlank(c) || c == '(' || c == ')' || c == ':' || c == kEnd) {
                    // A byte 0xFF read from the file is stepped back over too:
                    // the next scan meets it and ends the input.
                    if (c != kEnd || l->reader->position >= 0) UnreadChar(l->reader);
                    WordToken(l);
                    l->state = 7;
                } else if (c == '{') {
                    SkipGroup(l);
                } else if (c == '"' || c == '\'') {
                    // A quote directly after word characters turns the whole into a literal: X"0F"
                    // becomes one string token, prefix included.
                    quote = c;
                    ana::TextAppendChar(l->text, static_cast<char>(c));
                    l->state = 1;
                } else {
                    ana::TextAppendChar(l->text, static_cast<char>(c));
                }
                break;
            case 4:
                if (c == kEnd) {  // group left open: no token
                    l->state = 7;
                } else if (c == '}') {
                    int r = BraceGroup(l);
                    if (r == 0) {
                        // A file change: go on with the next token.
                        ana::TextClear(l->text);
                        l->state = 0;
                        c = Next(l);
                        while (c != kEnd && IsBlank(c)) c = Next(l);
                        l->startLine = ReaderLine(l->reader);
                        if (c == kEnd) return;
                        // The next character is already in l->current, so the loop must not read
                        // another one; a plain break would lose it.
                        continue;
                    }
                    l->state = 7;
                } else {
                    ana::TextAppendChar(l->text, static_cast<char>(c));
                    if (c >= 0x80 && plat::is_lead_byte(static_cast<unsigned char>(c))) {
                        int trail = Next(l);
                        if (trail != kEnd) ana::TextAppendChar(l->text, static_cast<char>(trail));
                    }
                }
                break;
        }
        if (l->state == 7) break;
        Next(l);
    }
    l->state = 0;
}

// Returns the next token after joining keyword phrases, or null at the end. Tokens read ahead but
// not used wait in the queue for later calls, where they may start a phrase themselves. The queued
// count must follow every change to the queue.
Token* NextLexerToken(PassTwoLexer* l) {
    if (QueueEmpty(l->lookahead)) {
        ScanToken(l);
        if (!l->made) return nullptr;
        PushOldest(l->lookahead, l->made);
        l->queued = 1;
    }
    const int32_t c = CellToken(l->lookahead->first->next)->code;
    const int32_t m = LongestPhrase(l->phrases, c);
    if (m > 0) {
        while (l->queued < m) {
            ScanToken(l);
            // At the end of the input a shorter phrase may still match the tokens already read.
            if (!l->made) break;
            QueueAppend(l->lookahead, l->made);
            ++l->queued;
        }
        int32_t n = 0;
        for (ChainCell* cell = l->lookahead->first->next; cell != l->lookahead->last && n < m;
             cell = cell->next)
            l->codes[n++] = CellToken(cell)->code;
        l->codes[n] = 0;
        int32_t k = 0;
        int32_t r = BestPhrase(l->phrases, l->codes, &k);
        if (r != -1 && k >= 1) {
            Token* first = TakeOldest(l->lookahead);
            --l->queued;
            if (k >= 2) {
                // For a phrase of four words the first token is held, the two in the middle are
                // freed, and the fourth is joined to the first under the phrase's code. With queue
                // 10, 11, 50 and phrase 10, 11, the 50 stays queued.
                for (int32_t i = 0; i < k - 2; ++i) {
                    FreeToken(TakeOldest(l->lookahead));
                    --l->queued;
                }
                Token* kth = TakeOldest(l->lookahead);
                --l->queued;
                first = JoinTokens(first, kth, r);
            } else {
                first->code = r;
            }
            PushOldest(l->lookahead, first);
            ++l->queued;
        }
    }
    --l->queued;
    return TakeOldest(l->lookahead);
}

}  // namespace pass2
