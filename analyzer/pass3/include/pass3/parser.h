// Reading the token stream of the syntax pass and building its syntax tree:
// the token-file line reader, the token reader, the value stack of tree
// nodes with its building primitives, the rule actions, and the parse.
//
// One parse runs at a time per process (the parse state is library-wide).
// Syntax errors are recorded (at most 100) and the parse then runs no
// further rule action; the tree of a failed parse is abandoned.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "analyzer/errorlist.h"
#include "pass3/linemap.h"
#include "pass3/syntax.h"

namespace lalr {
struct ParserTables;
}

namespace pass3 {

// Reads whole lines of any length from a stream into one growing buffer.
class TokenLineReader {
  public:
    explicit TokenLineReader(std::FILE* file);
    // Replaces the file. The bytes read ahead of the lines given out go
    // back to the file left (a seek back), so that it stands after the last
    // line given out, as line input would leave it, and the same file goes
    // on with its next line. A stream that cannot seek (a pipe) is never
    // read past the line given out.
    void SetFile(std::FILE* file);
    // The next line (line feed included when present), or null at the end.
    char* ReadLine();
    // The next line that starts with "[" or "-"; null (buffer empty) at the end.
    char* NextRecordLine();
    int32_t Capacity() const { return capacity_; }
    // Whether a read failed (an I/O error): the null it gave was no end.
    bool Failed() const { return failed_; }

  private:
    void Grow();
    // As std::fgets, from the file read in chunks of kChunk bytes (a call of
    // std::fgets per line was a good part of the pass's reading); std::fgets
    // itself for a stream that cannot seek.
    char* Gets(char* out, int32_t n);
    static constexpr size_t kChunk = 16384;
    std::FILE* file_;
    char* buffer_ = nullptr;
    int32_t capacity_ = 0;
    std::unique_ptr<char[]> chunk_;
    size_t chunkAt_ = 0;
    size_t chunkEnd_ = 0;
    bool failed_ = false;
    bool seekable_ = false;
};

// Grammar token number of a token code of the stream (negative codes are
// categories of the syntax pass); -1 for a code the grammar does not know.
int32_t GrammarTokenOf(int32_t code);

// Parses one token-line text (without its line end) into a value; false when
// it is not a token line.
TokenValue* ReadTokenLine(const char* line, uint32_t* lastFirst, uint32_t* lastLast);

// The node value stack of the tree builder.
struct NodeValueStack {
    SyntaxNode** slots;
    int32_t top;
    int32_t capacity;
    // Slots from here on were never written: they read as null, and their
    // memory is cleared (first touched) only when the stack reaches them.
    int32_t written;
};

// The parse state shared by the token reader, the driver and the actions.
struct ParseState {
    NodeValueStack stack;
    LineMap* lineMap = nullptr;
    LineSpan span{0, 0};
    const char* sourcePath = nullptr;
    ana::ErrorRecord* errorsFirst = nullptr;
    ana::ErrorRecord* errorsLast = nullptr;
    int32_t errorCount = 0;
    int32_t lastCode = 0;
    uint32_t lastWorkLine = 0;
    uint32_t errorWorkLine = 0;  // work-file line of the first syntax error
    TokenValue* lastToken = nullptr;
    bool actionsOff = false;
};

ParseState& CurrentParse();

// Makes a fresh parse state (value stack, line map) for the next parse.
void SetUpParse(const char* sourcePath);

struct ParseResult {
    SyntaxNode* root;
    LineMap* lineMap;
};

// Parses the token stream of `path` with the grammar `tables`. A stream that
// cannot be opened is the fatal file-access error. The root is none when the
// parse failed; the error records are in CurrentParse().
ParseResult ParseTokenStream(const lalr::ParserTables& tables, const char* path);

// Records a syntax error at the last work-file line read (at most 100).
void ReportSyntaxError();

// The tree-building primitives (slots count from the top of the value stack).
void MakeNodeAt(uint32_t id, int32_t slot);
void ReleaseNodeAt(int32_t slot);
SyntaxNode* NodeAt(int32_t slot);
void SetNodeAt(int32_t slot, SyntaxNode* node);
// The node at `from` goes to slot -count; the stack then shrinks by count - 1.
int ReduceValues(int32_t count, int32_t from);

// Runs the action of `rule` over the parser values ending at `top` ($k is
// top[k - length]); false when the action could not run (a bad rule or a
// value stack that would overflow).
bool RunRuleAction(int32_t rule, int32_t length, void** top);

// Number of rules of the compiled grammar (for tests).
int32_t GrammarRuleCount();

}  // namespace pass3
