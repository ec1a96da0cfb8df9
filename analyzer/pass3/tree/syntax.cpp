// Syntax-tree nodes, name lists, token values, the vocabulary and the dump.
#include "pass3/syntax.h"

#include <cstring>

#include "analyzer/memory.h"
#include "analyzer/options.h"

namespace pass3 {

namespace {

#include "vocabulary_names.inc"

// Builds, links, dumps and walks the syntax tree of pass 3. The category of a node tells how to
// read its payload: a child list, a text, a StringList or a bare keyword code. The factories start
// from Blank, and the append and prepend methods join sibling chains through next. DumpTree prints
// the tree by way of DumpNode, which takes id 0 for a token, while NodeWalker steps through it
// with a stack of its own. Objects come from AnalyzerAlloc with no constructor run.
template <typename T>
T* New() {
    return static_cast<T*>(ana::AnalyzerAlloc(sizeof(T)));
}

// The id ~0u and the category -1 are placeholders: each factory below overwrites both before it
// hands the node out.
SyntaxNode* Blank(LineSpan span) {
    auto* n = New<SyntaxNode>();
    n->id = ~0u;
    n->category = -1;
    n->firstLine = span.first;
    n->lastLine = span.last;
    return n;
}

// A null text prints as (null), so a node without text can still be dumped. A failed write goes to
// AnalyzerFatal, which is why callers get no result to check.
void Put(std::FILE* out, const char* text) {
    if (!text) text = "(null)";
    if (std::fputs(text, out) < 0) ana::AnalyzerFatal(2);
}

void PutNumber(std::FILE* out, long long n) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%lld", n);
    Put(out, buf);
}

// The loop takes the siblings and recursion only the children, so stack use grows with the depth
// of the tree, not with the length of a chain. Each depth adds two spaces: a node at depth 2
// starts after four.
void DumpSiblings(const SyntaxNode* node, std::FILE* out, int depth) {
    for (; node; node = node->next) {
        for (int i = 0; i < depth; ++i) Put(out, "  ");
        DumpNode(node, out);
        Put(out, "\r\n");
        if (node->HasChildren()) DumpSiblings(node->FirstChild(), out, depth + 1);
    }
}

}  // namespace

// Takes strings laid end to end, each with its terminator, up to an empty one. The first loop
// measures and the second copies into one shared block: AB and CD give count 2 and 6 bytes. A null
// text gives count 0.
StringList* StringList::FromText(const char* text) {
    int32_t n = 0;
    size_t bytes = 0;
    for (const char* p = text; p && *p; p += std::strlen(p) + 1) {
        ++n;
        bytes += std::strlen(p) + 1;
    }
    auto* list = New<StringList>();
    list->count = n;
    list->texts = static_cast<char**>(ana::AnalyzerAlloc(sizeof(char*) * (n + 1)));
    char* block = static_cast<char*>(ana::AnalyzerAlloc(bytes + 1));
    int32_t i = 0;
    for (const char* p = text; p && *p; p += std::strlen(p) + 1) {
        size_t len = std::strlen(p);
        std::memcpy(block, p, len + 1);
        list->texts[i++] = block;
        block += len + 1;
    }
    return list;
}

// Copies only the pointers, up to the null entry that ends the array, so the strings must outlive
// the list. FromText makes copies instead.
StringList* StringList::FromArray(char* const* texts) {
    int32_t n = 0;
    while (texts && texts[n]) ++n;
    auto* list = New<StringList>();
    list->count = n;
    list->texts = static_cast<char**>(ana::AnalyzerAlloc(sizeof(char*) * (n + 1)));
    for (int32_t i = 0; i < n; ++i) list->texts[i] = texts[i];
    return list;
}

// Moves the names to a larger array and leaves other as it was; both lists then point to the same
// strings.
void StringList::AppendAll(const StringList* other) {
    if (!other || other->count == 0) return;
    auto** grown = static_cast<char**>(ana::AnalyzerAlloc(sizeof(char*) * (count + other->count + 1)));
    for (int32_t i = 0; i < count; ++i) grown[i] = texts[i];
    for (int32_t i = 0; i < other->count; ++i) grown[count + i] = other->texts[i];
    // The count may grow only after both loops, which use the old value to place entries: with 2
    // names present, the first added one goes to index 2.
    count += other->count;
    texts = grown;
}

SyntaxNode* SyntaxNode::NewInner(uint32_t id, LineSpan span) {
    SyntaxNode* n = Blank(span);
    n->id = id;
    n->category = 0;
    return n;
}

// Keeps the caller's pointer without a copy. The text of a comment token arrives as hex digits and
// is decoded in that same buffer, so passing one buffer twice would decode it twice.
SyntaxNode* SyntaxNode::NewText(uint32_t id, int32_t category, char* text, LineSpan span) {
    SyntaxNode* n = Blank(span);
    n->id = id;
    n->category = category;
    n->payload = text;
    if (id == 0 && category == kComment && text) DecodeCommentText(text);
    return n;
}

SyntaxNode* SyntaxNode::NewKeyword(int32_t code, LineSpan span) {
    SyntaxNode* n = Blank(span);
    n->id = 0;
    n->category = kKeyword;
    // The payload is the code itself and not an address, so it must not be dereferenced or freed.
    n->payload = reinterpret_cast<void*>(static_cast<intptr_t>(code));
    return n;
}

SyntaxNode* SyntaxNode::NewNameFromText(const char* text, LineSpan span) {
    SyntaxNode* n = Blank(span);
    n->id = 0;
    n->category = kItem;
    n->payload = StringList::FromText(text);
    return n;
}

SyntaxNode* SyntaxNode::NewNameFromArray(char* const* texts, LineSpan span) {
    SyntaxNode* n = Blank(span);
    n->id = 0;
    n->category = kItem;
    n->payload = StringList::FromArray(texts);
    return n;
}

// The first child replaces whatever the payload held and turns the category to 1. The child's next
// is not cleared, so pass a node without siblings; the next append would cut off any that followed
// it.
void SyntaxNode::AppendChild(SyntaxNode* child) {
    if (HasChildren()) {
        Children()->last->next = child;
        Children()->last = child;
        return;
    }
    auto* list = New<NodeChildList>();
    list->first = list->last = child;
    payload = list;
    category = 1;
}

// The last pointer needs no change here, as the list already has a child; an empty list goes
// through AppendChild, which sets both ends.
void SyntaxNode::PrependChild(SyntaxNode* child) {
    if (!HasChildren()) {
        AppendChild(child);
        return;
    }
    child->next = Children()->first;
    Children()->first = child;
}

// Joins the donor's whole chain in one step, without visiting its children. The donor node is
// freed even when it has none, so it must not be used afterwards, nor be this node itself.
void SyntaxNode::AppendChildrenOf(SyntaxNode* donor) {
    if (donor->HasChildren()) {
        NodeChildList* from = donor->Children();
        if (HasChildren()) {
            Children()->last->next = from->first;
            Children()->last = from->last;
        } else {
            auto* list = New<NodeChildList>();
            list->first = from->first;
            list->last = from->last;
            payload = list;
            category = 1;
        }
    }
    ana::AnalyzerFree(donor);
}

void SyntaxNode::PrependChildrenOf(SyntaxNode* donor) {
    if (!HasChildren()) {
        AppendChildrenOf(donor);
        return;
    }
    if (donor->HasChildren()) {
        NodeChildList* from = donor->Children();
        // The donor's last child is linked to the old first one before first moves, or the old
        // chain would be lost. Donor children a, b before c, d give a, b, c, d; last stays at d.
        from->last->next = Children()->first;
        Children()->first = from->first;
    }
    ana::AnalyzerFree(donor);
}

// Turns pairs of hex digits, with capital A to F, into bytes in place. Writing at i never
// overtakes reading at 2 * i, so no second buffer is needed: 4142 becomes AB, as 16 * 4 + 1 is 65.
// An odd last digit is dropped.
void DecodeCommentText(char* text) {
    const size_t pairs = std::strlen(text) / 2;
    auto value = [](char c) {
        return c >= '0' && c <= '9' ? c - 48 : c - 55;
    };
    for (size_t i = 0; i < pairs; ++i)
        text[i] = static_cast<char>((16 * value(text[2 * i]) + value(text[2 * i + 1])) & 0xFF);
    text[pairs] = '\0';
}

TokenValue* NewTokenValue(int32_t code, uint32_t firstLine, uint32_t lastLine, char* text) {
    auto* v = New<TokenValue>();
    v->code = code;
    v->firstLine = firstLine;
    v->lastLine = lastLine;
    v->text = text;
    return v;
}

// The 64-bit parameter lets an unsigned id arrive without turning negative. Out of range gives
// null, which DumpNode answers by printing the number.
const char* NodeIdName(int64_t id) {
    return id >= 0 && id < kNodeIdCount ? kNodeIdNames[id] : nullptr;
}

// Both limits are included, and the table starts at the first keyword id, hence the subtraction.
const char* KeywordIdName(int64_t id) {
    return id >= kFirstKeywordId && id <= kLastKeywordId ? kKeywordIdNames[id - kFirstKeywordId]
                                                         : nullptr;
}

void DumpNode(const SyntaxNode* node, std::FILE* out) {
    auto braced = [&](const char* label) {
        Put(out, label);
        Put(out, "{");
        Put(out, node->Text());
        Put(out, "}");
    };
    if (node->id != 0) {
        Put(out, "Node:");
        if (const char* name = NodeIdName(node->id)) {
            Put(out, name);
        } else {
            Put(out, "Undefined Node: ");
            PutNumber(out, node->id);
        }
        return;
    }
    switch (node->category) {
        case kItem: {
            Put(out, "ITEM:{");
            const StringList* list = node->Names();
            // Names A and B print as ITEM:{ {A} {B} }, and a null list prints as ITEM:{ }.
            for (int32_t i = 0; list && i < list->count; ++i) {
                Put(out, " {");
                Put(out, list->texts[i]);
                Put(out, "}");
            }
            Put(out, " }");
            break;
        }
        case kStr: braced("STR :"); break;
        case kInt: braced("TokenCategory_INT :"); break;
        case kHex: braced("HEX :"); break;
        case kBit: braced("BIT :"); break;
        case kChar: braced("TokenCategory_CHAR:"); break;
        case kKeyword:
            Put(out, "KW  :");
            if (const char* name = KeywordIdName(node->GetKeywordId())) {
                Put(out, name);
            } else {
                Put(out, "Undefined KeyWord: ");
                PutNumber(out, node->GetKeywordId());
            }
            break;
        case kNodeText: braced("NODE:"); break;
        case kPic: braced("PIC :"); break;
        case kComment: braced("COMM:"); break;
        case kFunction: braced("INNF:"); break;
        default:
            Put(out, "Undefined Token: ");
            PutNumber(out, node->category);
    }
}

// Lines end in CR LF, as in the suite's other text files (the error list).
bool DumpTree(const SyntaxNode* root, const char* path) {
    // Binary mode keeps the written CR LF as it is on every platform.
    std::FILE* out = std::fopen(path, "wb");
    if (!out) return false;
    try {
        for (const SyntaxNode* n = root; n; n = n->next) {
            DumpNode(n, out);
            Put(out, "\r\n");
            if (n->HasChildren()) DumpSiblings(n->FirstChild(), out, 1);
        }
    } catch (...) {
        std::fclose(out);
        throw;
    }
    // Buffered output may fail only at the close, so its result counts as a write error too. It
    // stands outside the try block so that the file is not closed twice.
    if (std::fclose(out) != 0) ana::AnalyzerFatal(2);
    return true;
}

// ---- the walker ----

NodeWalker::NodeWalker(SyntaxNode* start) : current_(start) {
    state_ = start ? 0 : 5;
    capacity_ = 64;
    stack_ = static_cast<SyntaxNode**>(ana::AnalyzerAlloc(sizeof(SyntaxNode*) * capacity_));
    stack_[count_++] = nullptr;  // the empty entry
}

NodeWalker::~NodeWalker() {
    ana::AnalyzerFree(stack_);
}

// Makes one move by state: 0 goes down to the first child, 1 goes up to the parent, 2 and 3 go to
// the next sibling, 4 passes over the children, and 5 is the end and stays there. The lambda picks
// the state that follows a move down or sideways.
void NodeWalker::Step() {
    auto after = [](SyntaxNode* n, bool fromSibling) {
        if (n->HasChildren()) return 0;
        if (!n->next) return 1;
        return fromSibling ? 3 : 2;
    };
    switch (state_) {
        case 0: {
            ++depth_;
            // Growing before the push keeps the index in range: a full stack of 64 entries becomes
            // 128.
            if (count_ == capacity_) {
                auto* grown = static_cast<SyntaxNode**>(
                    ana::AnalyzerAlloc(sizeof(SyntaxNode*) * capacity_ * 2));
                std::memcpy(grown, stack_, sizeof(SyntaxNode*) * capacity_);
                ana::AnalyzerFree(stack_);
                stack_ = grown;
                capacity_ *= 2;
            }
            stack_[count_++] = current_;
            current_ = current_->FirstChild();
            state_ = after(current_, false);
            break;
        }
        case 1: {
            --depth_;
            SyntaxNode* popped = count_ > 0 ? stack_[--count_] : nullptr;
            current_ = popped;
            // The start node lies just above the empty entry, so popping it leaves count_ at 1 and
            // ends the walk before its own siblings are looked at.
            if (!popped || count_ < 2) {
                state_ = 5;
                break;
            }
            state_ = popped->next ? 2 : 1;
            break;
        }
        case 2:
        case 3:
            current_ = current_->next;
            state_ = after(current_, true);
            break;
        case 4:
            state_ = current_->next ? 2 : 1;
            break;
        default:
            break;
    }
}

// Returns the node reached earlier and moves on before returning, so current_ is already the one
// the next call will give. After the end each call returns null.
SyntaxNode* NodeWalker::Next() {
    SyntaxNode* was = current_;
    if (current_) {
        // A start node without children ends the walk at once.
        if (state_ == 0 && !current_->HasChildren()) {
            state_ = 5;
        } else {
            do Step();
            while (state_ != 0 && state_ != 3 && state_ != 5);
        }
        if (state_ == 5) current_ = nullptr;
    }
    return was;
}

// Acts on current_, the node the next call of Next will return, not on the one it returned last.
// In other states it does nothing.
void NodeWalker::SkipChildren() {
    if (state_ == 0) state_ = 4;
}

}  // namespace pass3
