// The syntax tree that the tree-building pass makes of a token stream: its
// nodes and leaves, their child lists, name lists, and the value that the
// token reader hands to the parser for each token line.
//
// Every node, list and text comes from the analyzer allocator of the current
// session (ana::AnalyzerAlloc) and lives until the session ends, unless the
// tree builder releases a node it drops. Allocation failure unwinds through
// the fatal exit (ana::AnalyzerFatalError), so no constructor returns null.
#pragma once

#include <cstdint>
#include <cstdio>

#include "pass3/node_ids.h"

namespace pass3 {

// Leaf categories (the dump prints their names).
enum TokenCategory : int32_t {
    kItem = 0,  // name leaf: payload is a StringList
    kStr = 1,
    kInt = 2,
    kHex = 3,
    kBit = 4,
    kChar = 5,
    kKeyword = 6,  // payload is the token code
    kNodeText = 7,
    kPic = 8,
    kComment = 9,  // text decoded from hexadecimal when the leaf is made
    kFunction = 10,
};

// The parts of a name: the name itself first, then its qualifiers.
struct StringList {
    int32_t count;
    char** texts;

    // From a multi-part text (parts ended by NUL, the list by a second NUL);
    // the parts are copied into one new block.
    static StringList* FromText(const char* text);
    // From an array of texts ended by null; the entries point at the texts.
    static StringList* FromArray(char* const* texts);
    const char* First() const { return count > 0 ? texts[0] : nullptr; }
    const char* At(int32_t i) const { return i >= 0 && i < count ? texts[i] : nullptr; }
    // Appends the texts of `other` (entries point at its texts).
    void AppendAll(const StringList* other);
};

struct LineSpan {
    uint32_t first;
    uint32_t last;
};

struct SyntaxNode;

struct NodeChildList {
    SyntaxNode* first;
    SyntaxNode* last;
};

// Put in place of a node's child list by the statement analysis; reads as a
// child list (its first two words).
struct ChildIterator {
    SyntaxNode* first;
    SyntaxNode* last;
    int32_t index;
    int32_t reserved;
};

struct SyntaxNode {
    uint32_t id;        // node id, 0 for a leaf
    int32_t category;   // leaf: TokenCategory; inner node: 0 no list, 1 list, 3 marked
    uint32_t firstLine;
    uint32_t lastLine;
    SyntaxNode* next;   // next sibling
    void* payload;      // child list, text, StringList or keyword id

    static SyntaxNode* NewInner(uint32_t id, LineSpan span);
    static SyntaxNode* NewText(uint32_t id, int32_t category, char* text, LineSpan span);
    static SyntaxNode* NewKeyword(int32_t code, LineSpan span);
    static SyntaxNode* NewNameFromText(const char* text, LineSpan span);
    static SyntaxNode* NewNameFromArray(char* const* texts, LineSpan span);

    bool IsLeaf() const { return id == 0; }
    int32_t GetTokenCategory() const { return id == 0 ? category : kKeyword; }
    LineSpan GetPosition() const { return {firstLine, lastLine}; }
    int32_t GetKeywordId() const { return static_cast<int32_t>(reinterpret_cast<intptr_t>(payload)); }
    const char* Text() const { return static_cast<const char*>(payload); }
    StringList* Names() const { return static_cast<StringList*>(payload); }
    NodeChildList* Children() const { return static_cast<NodeChildList*>(payload); }
    bool HasChildren() const { return id != 0 && category >= 1 && payload && Children()->first; }
    bool HasNoChildren() const { return !HasChildren(); }
    int Classify() const { return HasChildren() ? 0 : 1; }
    SyntaxNode* FirstChild() const { return HasChildren() ? Children()->first : nullptr; }
    SyntaxNode* GetLastChild() const {
        return id != 0 && category >= 1 && payload ? Children()->last : nullptr;
    }

    void AppendChild(SyntaxNode* child);
    void PrependChild(SyntaxNode* child);
    // Move the donor's children behind (in front of) this node's children;
    // the donor node is then released.
    void AppendChildrenOf(SyntaxNode* donor);
    void PrependChildrenOf(SyntaxNode* donor);
};

// The resumable depth-first walk of the queries: stops at every node with
// children (before descending into it) and at a childless node only when
// it was reached from its previous sibling and has a next sibling. A start
// node without children is handed out alone. The stack comes from the
// session's allocator and grows as the walk descends.
class NodeWalker {
  public:
    explicit NodeWalker(SyntaxNode* start);
    ~NodeWalker();
    NodeWalker(const NodeWalker&) = delete;
    NodeWalker& operator=(const NodeWalker&) = delete;
    // The node that was current, advancing to the next stop.
    SyntaxNode* Next();
    // The current node's children are not visited.
    void SkipChildren();
    SyntaxNode* Current() const { return current_; }
    int32_t Depth() const { return depth_; }

  private:
    void Step();
    SyntaxNode* current_;
    int32_t depth_ = 0;
    int32_t state_ = 0;
    SyntaxNode** stack_ = nullptr;
    int32_t count_ = 0;
    int32_t capacity_ = 0;
};

// Decodes a comment text from pairs of hexadecimal digits, in place.
void DecodeCommentText(char* text);

// The value of one token line.
struct TokenValue {
    int32_t code;
    int32_t reserved;
    uint32_t firstLine;
    uint32_t lastLine;
    char* text;  // none, a text, or a multi-part text for a name list

    int32_t GetCode() const { return code; }
    char* GetText() const { return text; }
};
TokenValue* NewTokenValue(int32_t code, uint32_t firstLine, uint32_t lastLine, char* text);

// Vocabulary: "NodeId_<name>" for 0 <= id < 694, "TokenId_<name>" for
// 257 <= id <= 898; null outside.
const char* NodeIdName(int64_t id);
const char* KeywordIdName(int64_t id);
constexpr int32_t kNodeIdCount = 694;
constexpr int32_t kFirstKeywordId = 257;
constexpr int32_t kLastKeywordId = 898;

// Writes the tree (the root and its following siblings), one node per line,
// two blanks per level. False when the file cannot be opened (nothing is
// written). A failed write is the fatal file-access error.
bool DumpTree(const SyntaxNode* root, const char* path);
// The text of one node's dump line (no line end).
void DumpNode(const SyntaxNode* node, std::FILE* out);

}  // namespace pass3
