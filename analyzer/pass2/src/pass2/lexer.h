// The lexer of the syntax pass over the marked source that pass 1 writes:
// a four-line reader, a seven-state scanner, keyword lookup, brace groups
// (file changes, headers, PICTURE strings, comment entries, embedded SQL)
// and the folding of keyword phrases into one token.
#pragma once

#include <cstdint>
#include <cstdio>

#include "analyzer/memory.h"
#include "pass2/chain.h"
#include "pass2/token.h"
#include "pass2/vocabulary.h"

namespace pass2 {

constexpr int kReaderLines = 4;
constexpr int kReaderLineSize = 1000;

struct SourceReader {
    std::FILE* stream;
    int32_t position;  // -1 once the end of the input was met
    int32_t counter;   // current buffer = counter mod 4
    int32_t workLine;
    int32_t state[kReaderLines];  // -1 to be filled, 0 filled
    char lines[kReaderLines][kReaderLineSize];
    const char* fileName;
    int32_t fileLine;
    // Where the lines of the current file stand among the source's: the
    // depth of library text (0 the source itself, 1 a member it copies, 2 and
    // more the members that one copies), the work line and file line of the
    // last file group, the source's line of the COPY that brought in the
    // member of depth 1, and that member's line of the COPY below it. The
    // stretch before the last file group is kept too.
    struct Stretch {
        int32_t workLine, fileLine, depth, sourceLine, memberLine;
    } stretch[2];
    const char* mainName;  // the source's own name, from the first file group
};

SourceReader* OpenSourceReader(const char* path);
int ReadCharSlow(SourceReader* r);
// The next character (as unsigned char), or -1 at the end of the input. A
// character other than a line end within the current buffer is taken here;
// the slow path counts lines and moves on to the next buffer.
inline int ReadChar(SourceReader* r) {
    if (r->position >= 0) {
        const auto b = static_cast<unsigned char>(
            r->lines[static_cast<uint32_t>(r->counter) % kReaderLines][r->position]);
        if (b != 0 && b != '\n') {
            ++r->position;
            return b;
        }
    }
    return ReadCharSlow(r);
}
void UnreadChar(SourceReader* r);
inline int32_t ReaderLine(const SourceReader* r) {
    return r->workLine;
}
void EnterFile(SourceReader* r, const char* name, int32_t line, const char* extra);
void ReturnToFile(SourceReader* r, const char* name, int32_t line);
// The line of the source for a work line, as error lines count it: a line of
// the source itself is its own; a line of library text is the source's line of
// the COPY that brought in the member of depth 1 plus the line within that
// member (for text of a deeper member, the member's line of the COPY that
// leads to it). With a lone member wrapped by pass 1, whose generated program
// counts as seven lines, the base is 7.
int32_t SourceLineOf(const SourceReader* r, int32_t workLine, bool loneMember);
void CloseSourceReader(SourceReader* r);

// The keywords of the vocabulary, built when the program is compiled: every
// word of the keyword list (of equal words, the first) in an open-addressed
// table, and the printable name of every token code.
struct KeywordTable {
    static constexpr uint32_t kSlots = 2048;  // a power of 2
    static constexpr int32_t kLongestWord = 63;
    int32_t longest;
    int32_t nameSlots;
    const VocabularyEntry* words;
    const int16_t* slots;  // per slot 1 + the index in words, 0 when empty
    const char* const* names;
};

struct PhraseTable {
    int32_t count;
    int32_t longest;          // longest sequence, result code included
    const int32_t** phrases;  // each: word count, result, words..., 0
    // Per code below firstWords: 1 + the largest word count of the phrases
    // whose first word it is, 0 when there are none.
    int32_t firstWords;
    int16_t* wordsFrom;
};

// The table of the keyword list and the token-name list.
const KeywordTable* GetKeywordTable();
int32_t LookUpKeyword(const KeywordTable* table, ana::TextBuffer* text);
int32_t LookUpKeywordText(const KeywordTable* table, const char* text);
const char* TokenName(const KeywordTable* table, int32_t code);

PhraseTable* BuildPhraseTable(const int32_t* sequences);
int32_t LongestPhrase(const PhraseTable* table, int32_t code);
int32_t BestPhrase(const PhraseTable* table, const int32_t* codes, int32_t* count);

struct PassTwoLexer {
    SourceReader* reader;
    CellQueue* lookahead;
    int32_t queued;
    Token* made;
    int current;  // current character; the end of input is 0xFF
    ana::TextBuffer* text;
    int state;
    int32_t startLine;
    const KeywordTable* keywords;
    const PhraseTable* phrases;
    int32_t* codes;
};

PassTwoLexer* CreateLexer(const char* path, const KeywordTable* keywords,
                          const PhraseTable* phrases);
void DestroyLexer(PassTwoLexer* lexer);
void ScanToken(PassTwoLexer* lexer);
Token* NextLexerToken(PassTwoLexer* lexer);

}  // namespace pass2
