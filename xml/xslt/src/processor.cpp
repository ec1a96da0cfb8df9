// The expression processor: compiling, and evaluating a compiled token list.
//
// Evaluation reads the flat token list from left to right. An expression is
// a chain of operands joined by binary operators of these strengths (XPath
// 1.0 section 3): or 1, and 2, = != 3, < <= > >= 4, + - 5, * div mod 6,
// | 7; an operator's right operand ends at the first operator that binds no
// more tightly, which makes operators of equal strength left-associative.
// and/or evaluate their right operand only when the left one does not
// decide. A location path narrows a node list step by step; a predicate is
// evaluated once per candidate with that candidate as context.
#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <unordered_set>

#include "stackguard.h"
#include "styleproc/variables.h"
#include "styleproc/xpath.h"
#include "transform.h"
#include "utf8.h"

namespace RAVAZ {

namespace {

using NodeList = std::vector<StylesheetNode*>;

int family(int code) {
    return code & 0x7F00;
}
bool isStepStart(int t) {
    return family(t) == 0x800 || family(t) == 0x1000;
}
// Whether a "/" followed by t selects the root alone: at the end, before ")",
// ",", "]" or an operator. Before anything else a step must follow (8250).
bool endsRootAlone(int t) {
    return t == 0 || t == kTokEnd || t == kTokRightParen || t == kTokComma || t == kTokRightBracket ||
           family(t) == 0x200;
}
bool isXmlSpace(char16_t c) {
    return c == 0x20 || c == 0x09 || c == 0x0A || c == 0x0D;
}
CVovidString vs(const std::u16string& s) {
    return CVovidString(g_pETC_MemMngMalloc, s.data(), s.size());
}
std::u16string us(const CVovidString& s) {
    return std::u16string(s.getBuffer(), s.length());
}

// Binding strengths of the operators by the low byte of their codes (the
// family 0x200): or 1, and 2, = != 3, < <= > >= 4, + - 5, * div mod 6, | 7.
constexpr unsigned char kOperatorStrength[16] = {8, 2, 1, 6, 6, 7, 5, 5, 3, 3, 4, 4, 4, 4, 6, 8};

// Binding strengths of the tokens: 0 ends every operand. Asked for at every
// token an operand may end at, hence a table and no switch.
inline int strength(int t) {
    if (family(t) == 0x200) return (t & 0xFF) < 16 ? kOperatorStrength[t & 0xFF] : 8;
    const bool ends =
        t == 0 || t == kTokEnd || t == kTokRightBracket || t == kTokRightParen || t == kTokComma;
    return ends ? 0 : 8;
}

const char16_t* const kSignatures[] = {
    u"Function: number last()",
    u"Function: number position()",
    u"Function: number count(node-set)",
    u"Function: nodeset id(object)",
    u"Function: string local-name(node-set?)",
    u"Function: string namespace-uri(node-set?)",
    u"Function: string name(node-set?)",
    u"Function: string string(object?)",
    u"Function: string concat(string, string, string*)",
    u"Function: boolean starts-with(string, string)",
    u"Function: boolean contains(string, string)",
    u"Function: string substring-before(string, string)",
    u"Function: string substring-after(string, string)",
    u"Function: string substring(string, number, number?)",
    u"Function: number string-length(string?)",
    u"Function: string normalize-space(string?)",
    u"Function: string translate(string, string, string)",
    u"Function: boolean boolean(object)",
    u"Function: boolean not(boolean)",
    u"Function: boolean true()",
    u"Function: boolean false()",
    u"Function: boolean lang(string)",
    u"Function: number number(object?)",
    u"Function: number sum(node-set)",
    u"Function: number floor(number)",
    u"Function: number ceiling(number)",
    u"Function: number round(number)",
    u"Function: node-set document(object, node-set?)",
    u"Function: node-set key(string, object)",
    u"Function: string format-number(number, string, string?)",
    u"Function: node-set current()",
    u"Function: string unparsed-entity-uri(string)",
    u"Function: string generate-id(node-set?)",
    u"Function: object system-property(string)",
    u"Function: boolean function-available(string)",
    u"Function: boolean element-available(string)",
};

// Fewest and most arguments of each function (-1: no upper bound).
// clang-format off
const int kArity[][2] = {
    {0, 0}, {0, 0}, {1, 1}, {1, 1}, {0, 1}, {0, 1}, {0, 1}, {0, 1}, {2, -1}, {2, 2},
    {2, 2}, {2, 2}, {2, 2}, {2, 3}, {0, 1}, {0, 1}, {3, 3}, {0, 1}, {0, 1}, {0, 0},
    {0, 0}, {1, 1}, {0, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1},
    // document, key, format-number, current, unparsed-entity-uri, generate-id,
    // system-property, function-available, element-available
    {1, 2}, {2, 2}, {2, 3}, {0, 0}, {1, 1}, {0, 1}, {1, 1}, {1, 1}, {1, 1},
};
// clang-format on

// The XSLT elements element-available() answers for.
const char16_t* const kXsltElements[] = {
    u"stylesheet",     u"transform",     u"import",   u"include",         u"strip-space",
    u"preserve-space", u"output",        u"key",      u"decimal-format",  u"attribute-set",
    u"variable",       u"param",         u"template", u"namespace-alias", u"apply-templates",
    u"call-template",  u"apply-imports", u"for-each", u"value-of",        u"copy-of",
    u"number",         u"choose",        u"when",     u"otherwise",       u"if",
    u"text",           u"copy",          u"sort",     u"with-param",      u"message",
    u"fallback",       u"comment",       u"element",  u"attribute",       u"processing-instruction",
};

// The names function-available() answers for, in function-table order.
const char16_t* const kFunctionNames[] = {
    u"last",
    u"position",
    u"count",
    u"id",
    u"local-name",
    u"namespace-uri",
    u"name",
    u"string",
    u"concat",
    u"starts-with",
    u"contains",
    u"substring-before",
    u"substring-after",
    u"substring",
    u"string-length",
    u"normalize-space",
    u"translate",
    u"boolean",
    u"not",
    u"true",
    u"false",
    u"lang",
    u"number",
    u"sum",
    u"floor",
    u"ceiling",
    u"round",
    u"document",
    u"key",
    u"format-number",
    u"current",
    u"unparsed-entity-uri",
    u"generate-id",
    u"system-property",
    u"function-available",
    u"element-available",
};

// Upper-case hexadecimal of the UTF-8 form of a text.
std::u16string utf8Hex(std::u16string_view text) {
    static const char16_t digits[] = u"0123456789ABCDEF";
    std::u16string out;
    auto put = [&](unsigned byte) {
        out += digits[(byte >> 4) & 0xF];
        out += digits[byte & 0xF];
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        std::uint32_t c = text[i];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] < 0xE000)
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        utf8Bytes(c, put);
    }
    return out;
}

[[noreturn]] void fail(int number) {
    throw XSLTException(number);
}
[[noreturn]] void failWith(int number, int detail) {
    XSLTException e(number);
    e.addMessage(detail);
    throw e;
}
[[noreturn]] void failCall(int number, int code) {
    XSLTException e(number);
    e.addMessage(CVovidString(g_pETC_MemMngMalloc, functionSignature(code)));
    throw e;
}

// Fails when the token cannot begin an operand (the end, a closing
// bracket, a comma, a predicate without anything to filter).
[[noreturn]] void failOperandStart(int t) {
    switch (t) {
        case 0:
            fail(kXsltBadExpression);
        case kTokRightParen:
            fail(kXsltStrayCloseParen);
        case kTokComma:
            fail(kXsltStrayComma);
        case kTokRightBracket:
            fail(kXsltStrayBracket);
        case kTokLeftBracket:
            failWith(kXsltPredicateNotAllowed, kXsltPredicateOperand);
        default:
            fail(kXsltBadExpression);
    }
}

// Fails when a token cannot begin an operand (checked at every operand).
inline void requireOperandStart(int t) {
    if (t == 0 || t == kTokRightParen || t == kTokComma || t == kTokRightBracket ||
        t == kTokLeftBracket)
        failOperandStart(t);
}

// Fails on a token that follows a complete operand without an operator.
// A step there (no "/" before it) would start from the operand's value:
// ".", "..", an axis and a node test each have their number.
[[noreturn]] void failAfterOperand(int t) {
    if (t == kTokDot) fail(kXsltDotOperand);
    if (t == kTokDotDot) fail(kXsltDotDotOperand);
    if (family(t) == 0x800) fail(kXsltAxisOperand);
    if (family(t) == 0x1000) fail(kXsltNodeTestOperand);
    fail(kXsltBadExpression);
}

// Fails unless the token is the end of the expression.
void requireEnd(int t) {
    if (t == 0) return;
    if (t == kTokLeftBracket) fail(kXsltBadExpression);
    requireOperandStart(t);
    failAfterOperand(t);
}

void sortUnique(NodeList& nodes) {
    if (nodes.size() < 2) return;
    bool sorted = true;
    for (std::size_t i = 1; i < nodes.size() && sorted; ++i)
        sorted = nodes[i - 1]->order < nodes[i]->order;
    if (sorted) return;
    std::sort(nodes.begin(), nodes.end(), documentOrderLess);
    nodes.erase(std::unique(nodes.begin(), nodes.end()), nodes.end());
}

StylesheetNode* rootOf(StylesheetNode* n) {
    return n ? n->document : nullptr;
}

// The node after c in a document-order walk of the nodes below `start`
// (DescendantIterator::next, inline for the hot walks).
inline StylesheetNode* nextBelow(const StylesheetNode* c, const StylesheetNode* start) {
    if (c->firstChild != nullptr) return c->firstChild;
    for (; c != start; c = c->parent) {
        if (!c->isLastChild()) return c->nextSibling;
    }
    return nullptr;
}

// Appends the descendants of n in document order.
void addDescendants(const StylesheetNode* n, NodeList& out) {
    DescendantIterator it(n);
    for (StylesheetNode* d = it.first(); d != nullptr; d = it.next()) out.push_back(d);
}

// Unicode simple case folding for the letters language tags and names use.
char16_t fold(char16_t c) {
    if (c >= u'A' && c <= u'Z') return static_cast<char16_t>(c + 32);
    if ((c >= 0xC0 && c <= 0xDE && c != 0xD7)) return static_cast<char16_t>(c + 32);
    if (c >= 0x391 && c <= 0x3AB && c != 0x3A2) return static_cast<char16_t>(c + 32);
    if (c >= 0x410 && c <= 0x42F) return static_cast<char16_t>(c + 32);
    if (c >= 0x400 && c <= 0x40F) return static_cast<char16_t>(c + 80);
    if (c >= 0xFF21 && c <= 0xFF3A) return static_cast<char16_t>(c + 32);
    return c;
}

}  // namespace

const char16_t* functionSignature(int code) {
    if (code < kFnLast || code > kFnElementAvailable) return u"";
    return kSignatures[code - kFnLast];
}

// ---------------------------------------------------------------------------
// Records

EvaluationContext::EvaluationContext(const EvaluationContext& o)
    : currentContext(o.currentContext),
      transformContext(o.transformContext),
      pendingVariables(o.pendingVariables),
      currentInstruction(o.currentInstruction),
      result(o.result) {}

EvaluationContext::~EvaluationContext() = default;
PatternStep::~PatternStep() = default;
XPathExpression::~XPathExpression() = default;

TransformContext::TransformContext() : variables(VariableStore::create()) {}
TransformContext::~TransformContext() = default;
VariableInstruction* TransformContext::findGlobal(const ExpandedName&) {
    return nullptr;
}
std::vector<StylesheetNode*> TransformContext::keyNodes(const ExpandedName&,
                                                        const std::vector<std::u16string>&,
                                                        const std::vector<StylesheetNode*>&) {
    throw XSLTException(kXsltBadExpression);
}
StylesheetNode* TransformContext::loadDocument(const std::u16string&) {
    throw XSLTException(kXsltBadExpression);
}
CVovidString TransformContext::formatNumber(double, const CVovidString&, const ExpandedName*) {
    throw XSLTException(kXsltBadExpression);
}

// ---------------------------------------------------------------------------
// The grammar of an expression, checked when a stylesheet is compiled so
// that a malformed expression is refused before any transformation. The
// errors are those the evaluator would raise on reaching the same place.

namespace {

class XPathSyntax {
  public:
    explicit XPathSyntax(const XPathExpression& x) : m_x(x) {}

    void check() {
        if (m_x.tokenCount() == 0) fail(kXsltBadExpression);
        requireEnd(tok(expr(0)));
    }

  private:
    int tok(int i) const { return m_x.tokenAt(i); }

    int expr(int i) {
        if (++m_depth > ExpressionProcessor::kMaxExpressionDepth) fail(kXsltBadExpression);
        checkStackRoom();
        i = unary(i);
        while (family(tok(i)) == 0x200) {
            if (strength(tok(i + 1)) == 0) fail(kXsltBadExpression);  // no right operand
            i = unary(i + 1);
        }
        --m_depth;
        return i;
    }

    int unary(int i) {
        if (tok(i) != kTokMinus) return pathOrFilter(i);
        while (tok(i) == kTokMinus) ++i;
        if (strength(tok(i)) == 0 || family(tok(i)) == 0x200) failCall(kXsltCallShape, 0);
        return pathOrFilter(i);
    }

    int pathOrFilter(int i) {
        const int t = tok(i);
        requireOperandStart(t);
        if (family(t) == 0x200) fail(kXsltBadExpression);  // an operator without a left operand
        if (t == kTokSlash || t == kTokDoubleSlash) {
            if (t == kTokSlash && endsRootAlone(tok(i + 1))) return i + 1;
            return steps(i, true);
        }
        if (isStepStart(t)) {
            // A call of a function this processor lacks fails only when it
            // is called (function-available() may guard the call).
            if ((t == kTokNCName || t == kTokQName) && tok(i + 1) == kTokLeftParen) {
                int j = call(i);
                while (tok(j) == kTokLeftBracket) j = predicate(j);
                if (tok(j) == kTokSlash || tok(j) == kTokDoubleSlash) return steps(j, true);
                return j;
            }
            return steps(i, false);
        }
        int j = primary(i);
        while (tok(j) == kTokLeftBracket) j = predicate(j);
        if (tok(j) == kTokSlash || tok(j) == kTokDoubleSlash) return steps(j, true);
        return j;
    }

    int primary(int i) {
        const int t = tok(i);
        switch (t) {
            case kTokNumber:
            case kTokStringDq:
            case kTokStringSq:
            case kTokVariable:
                return i + 1;
            case kTokLeftParen: {
                const int j = expr(i + 1);
                if (tok(j) != kTokRightParen) failAfterOperand(tok(j));
                return j + 1;
            }
            case kTokNotAFunction:
                return call(i);
            default:
                if (t >= kFnLast && t <= kFnElementAvailable) return call(i);
                fail(kXsltBadExpression);
        }
    }

    int call(int i) {
        const int code = tok(i);
        const int shown = code >= kFnLast && code <= kFnElementAvailable ? code : 0;
        if (tok(i + 1) != kTokLeftParen) failCall(kXsltCallShape, shown);
        // A function of the library takes the arguments its signature allows:
        // the token after "(" or after an argument that would begin one too
        // many, or a ")" before enough of them, fails the call's shape.
        const int* arity = shown ? kArity[shown - kFnLast] : nullptr;
        int j = i + 2;
        int count = 0;
        if (tok(j) == kTokRightParen) {
            if (arity && arity[0] > 0) failCall(kXsltCallShape, shown);
            return j + 1;
        }
        for (;;) {
            if (arity && arity[1] >= 0 && count >= arity[1]) failCall(kXsltCallShape, shown);
            ++count;
            if (tok(j) != kTokComma && tok(j) != kTokRightParen) j = expr(j);
            const int t = tok(j);
            if (t == kTokComma) {
                ++j;
                continue;
            }
            if (t != kTokRightParen) failCall(kXsltCallShape, shown);
            if (arity && count < arity[0]) failCall(kXsltCallShape, shown);
            return j + 1;
        }
    }

    int predicate(int j) {
        j = expr(j + 1);
        if (tok(j) != kTokRightBracket) fail(kXsltBracketMissing);
        return j + 1;
    }

    int steps(int i, bool separated) {
        bool first = !separated;
        for (;;) {
            const int t = tok(i);
            if (!first) {
                if (t != kTokSlash && t != kTokDoubleSlash) return i;
                ++i;
                if (!isStepStart(tok(i))) fail(kXsltNodeTestExpected);
            }
            first = false;
            i = step(i);
        }
    }

    int step(int i) {
        const int t = tok(i);
        if (t == kTokDot || t == kTokDotDot) {
            if (tok(i + 1) == kTokLeftBracket) fail(kXsltPredicateNotAllowed);
            return i + 1;
        }
        int k = family(t) == 0x800 ? i + 1 : i;
        const int test = tok(k);
        if (family(test) != 0x1000) fail(kXsltNodeTestExpected);
        if (test >= kTokQName) {
            ++k;
        } else {
            if (tok(k + 1) != kTokLeftParen) failCall(kXsltCallShape, 0);
            if (tok(k + 2) == 0) fail(kXsltParenMissing);
            if (tok(k + 2) == kTokRightParen) {
                k += 3;
            } else {
                if (test != kTokProcessingInstruction && test != kTokPatternPI)
                    failCall(kXsltCallShape, 0);
                k = expr(k + 2);
                if (tok(k) != kTokRightParen) fail(kXsltParenMissing);
                ++k;
            }
        }
        while (tok(k) == kTokLeftBracket) k = predicate(k);
        return k;
    }

    const XPathExpression& m_x;
    int m_depth = 0;
};

}  // namespace

void checkExpressionSyntax(const XPathExpression& expression) {
    XPathSyntax(expression).check();
}

// ---------------------------------------------------------------------------
// The evaluator of one expression

class XPathEvaluator {
  public:
    struct Ctx {
        StylesheetNode* node;
        int position;
        int size;
    };

    XPathEvaluator(ExpressionProcessor& p, const XPathExpression& x)
        : m_proc(p),
          m_x(x),
          m_codes(x.tokenCodes()),
          m_count(static_cast<unsigned>(x.tokenCount())),
          m_state(p.m_state),
          m_v(p.m_state.result) {}

    // Evaluates the expression from token i; stops at the first operator
    // that binds no more tightly than minStrength, or at a closing token.
    // Every nested operand, argument, predicate and global variable's value
    // passes through here, so the depth bounds the stack an expression takes.
    int expr(int i, int minStrength, const Ctx& c) {
        const DepthGuard nested(m_proc.m_depth);
        clearValue();
        int j;
        // Most operands begin with no step at all (a variable, a number, a
        // call): those are not offered to stepAgainstLiteral.
        const int t = tok(i);
        const bool step = t == kTokDot || family(t) == 0x800 || family(t) == 0x1000;
        i = step && stepAgainstLiteral(i, minStrength, c, j) ? j : unary(i, c);
        for (;;) {
            const int op = tok(i);
            if (family(op) != 0x200 || strength(op) <= minStrength) return i;
            i = binary(i, c);
        }
    }

    // What tokenAt gives, read where the codes stand: evaluation asks for
    // tokens more often than for anything else.
    int tok(int i) const { return static_cast<unsigned>(i) < m_count ? m_codes[i] : 0; }

    // The value of the variable reference that set the context last, or null
    // when none did or a location path or an operator's right operand came
    // after it (they start from the evaluation's context again).
    const XPathValue* variableContext() const { return m_variableContext; }

  private:
    // Counts one level of nesting for as long as it lives; beyond
    // kMaxExpressionDepth the expression is refused as not valid.
    class DepthGuard {
      public:
        explicit DepthGuard(int& depth) : m_depth(depth) {
            if (m_depth >= ExpressionProcessor::kMaxExpressionDepth) fail(kXsltBadExpression);
            checkStackRoom();
            ++m_depth;
        }
        ~DepthGuard() { --m_depth; }
        DepthGuard(const DepthGuard&) = delete;
        DepthGuard& operator=(const DepthGuard&) = delete;

      private:
        int& m_depth;
    };

    // ---- node lists ----

    // Lists come from the processor's spares and go back there when done
    // with: a path evaluated once per node then allocates nothing once the
    // spares have room. Long lists are freed as usual.
    static constexpr std::size_t kSpareLists = 32;
    static constexpr std::size_t kSpareRoom = 4096;

    NodeList takeList() {
        auto& spares = m_proc.m_spareNodeLists;
        if (spares.empty()) return NodeList();
        NodeList list = std::move(spares.back());
        spares.pop_back();
        return list;
    }
    void giveBack(NodeList& list) noexcept {
        auto& spares = m_proc.m_spareNodeLists;
        if (list.capacity() == 0 || list.capacity() > kSpareRoom) return;
        if (spares.size() == spares.capacity()) {
            if (spares.size() >= kSpareLists) return;
            try {
                spares.reserve(kSpareLists);
            } catch (...) {  // no room for spares: the list is freed as usual
                return;
            }
        }
        list.clear();
        spares.push_back(std::move(list));
    }
    // Gives a list back when it goes out of scope.
    struct GivenBack {
        XPathEvaluator& evaluator;
        NodeList& list;
        ~GivenBack() { evaluator.giveBack(list); }
    };
    // m_v = XPathValue(), its list kept as a spare.
    void clearValue() { resetValue(); }
    // setNumber(d) and fromBoolean(b), set where m_v
    // stands: the operators and functions that give them run for every
    // operand, and a value made, moved in and destroyed each time costs more
    // than the operation.
    void setNumber(double d) {
        resetValue();
        m_v.kind = XPathValue::Number;
        m_v.number = d;
    }
    void setBoolean(bool b) {
        resetValue();
        m_v.kind = XPathValue::Boolean;
        m_v.boolean = b;
    }
    // m_v = XPathValue() field by field (every operand starts with it), its
    // list kept as a spare.
    void resetValue() {
        giveBack(m_v.nodes);
        if (m_v.nodes.capacity() != 0) NodeList().swap(m_v.nodes);
        m_v.string = CVovidString();
        m_v.kind = XPathValue::Unset;
        m_v.number = 0;
        m_v.boolean = false;
        m_v.reverseAxis = false;
    }

    // ---- operators ----

    // A comparison of one unfiltered step (a name or "*" on the child or
    // attribute axis, or ".") with a literal that is the whole right operand,
    // as in [@id = 3] or test="name = 'x'": the nodes are compared one by one
    // as the axis is walked, with no node list made. Evaluates it into m_v
    // with the outcome compare() gives the node-set and the literal, sets
    // `next` after the literal and answers true; false, with nothing done,
    // for any other operand.
    bool stepAgainstLiteral(int i, int minStrength, const Ctx& c, int& next) {
        const int t = tok(i);
        // Most operands begin with no step at all (a variable, a number, a call).
        if (t != kTokDot && family(t) != 0x800 && family(t) != 0x1000) return false;
        int axis = kTokChild;
        int test = i;  // the node test's index; -1 for "."
        if (t == kTokDot) {
            axis = kTokSelf;
            test = -1;
        } else if (t == kTokAt || t == kTokAttribute || t == kTokChild) {
            axis = t == kTokChild ? kTokChild : kTokAttribute;
            test = i + 1;
        }
        if (test >= 0 && tok(test) != kTokQName && tok(test) != kTokNCName &&
            tok(test) != kTokStar)
            return false;
        const int at = test < 0 ? i + 1 : test + 1;
        const int op = tok(at);
        const int s = strength(op);
        if ((s != 3 && s != 4) || s <= minStrength) return false;
        const int literal = tok(at + 1);
        if (literal != kTokNumber && literal != kTokStringDq && literal != kTokStringSq)
            return false;
        if (strength(tok(at + 2)) > s) return false;  // the literal is not all of the operand

        const XPathOperand& value = m_x.operandAt(at + 1);
        const bool text = literal != kTokNumber;
        const bool equality = op == kTokEqual || op == kTokNotEqual;
        const double y = text ? (equality ? 0 : XPathValue::stringToNumber(value.text)) : value.number;
        const auto holds = [&](const StylesheetNode* n) {
            // An attribute's value is compared where it stands.
            const CVovidString* own =
                n->kind == kAttributeNode ? &static_cast<const AttributeNode*>(n)->value : nullptr;
            if (text && equality)
                return ((own ? *own : n->stringValue()) == value.text) == (op == kTokEqual);
            const double x = own ? XPathValue::stringToNumber(*own) : numberOf(n);
            return relateNumbers(op, x, y);
        };
        NodeTest nodeTest;
        if (test >= 0) {
            nodeTest.code = tok(test);
            nodeTest.operand = &m_x.operandAt(test);
        }
        bool found = false;
        StylesheetNode* const n = c.node;
        if (n == nullptr) {
        } else if (axis == kTokSelf) {
            found = holds(n);
        } else if (axis == kTokAttribute) {
            if (n->kind == kElementNode)
                for (const AttributeNode* a : static_cast<const ElementNode*>(n)->attributes)
                    if (matches(nodeTest, a, kAttributeNode) && holds(a)) {
                        found = true;
                        break;
                    }
        } else if (n->kind != kAttributeNode && n->kind != kNamespaceNode && n->firstChild) {
            const StylesheetNode* ch = n->firstChild;
            do {
                if (matches(nodeTest, ch, kElementNode) && holds(ch)) {
                    found = true;
                    break;
                }
                ch = ch->nextSibling;
            } while (ch != n->firstChild);
        }
        m_variableContext = nullptr;
        setBoolean(found);
        next = at + 2;
        return true;
    }

    int unary(int i, const Ctx& c) {
        if (tok(i) != kTokMinus) return pathOrFilter(i, c);
        int n = 0;
        while (tok(i + n) == kTokMinus) ++n;
        const int t = tok(i + n);
        if (strength(t) == 0 || family(t) == 0x200) failCall(kXsltCallShape, 0);
        const int j = expr(i + n, 6, c);  // a union binds more tightly than "-"
        const double d = m_v.toNumber();
        setNumber(n % 2 ? -d : d);
        return j;
    }

    // Skips an operand that is not evaluated: up to the first token at the
    // same bracket level that ends it.
    int skipOperand(int j, int s) const {
        int depth = 0;
        for (;; ++j) {
            const int t = tok(j);
            if (t == 0) return j;
            if (t == kTokLeftParen || t == kTokLeftBracket) {
                ++depth;
            } else if (t == kTokRightParen || t == kTokRightBracket) {
                if (depth == 0) return j;
                --depth;
            } else if (depth == 0 && (t == kTokComma || (family(t) == 0x200 && strength(t) <= s))) {
                return j;
            }
        }
    }

    int binary(int i, const Ctx& c) {
        const int op = tok(i);
        const int s = strength(op);
        if (strength(tok(i + 1)) == 0) fail(kXsltBadExpression);  // no right operand
        m_variableContext = nullptr;
        int j;
        switch (op) {
            // The left operand of these is a boolean or a number at once:
            // the value itself need not wait beside the right operand.
            case kTokAnd:
            case kTokOr: {
                const bool l = m_v.toBoolean();
                if (l == (op == kTokOr)) {
                    j = skipOperand(i + 1, s);
                    setBoolean(l);
                    return j;
                }
                j = expr(i + 1, s, c);
                setBoolean(m_v.toBoolean());
                return j;
            }
            case kTokPlus:
            case kTokMinus:
            case kTokMultiply:
            case kTokDiv:
            case kTokMod: {
                const double l = m_v.toNumber();
                j = expr(i + 1, s, c);
                const double r = m_v.toNumber();
                double d;
                switch (op) {
                    case kTokPlus:
                        d = l + r;
                        break;
                    case kTokMinus:
                        d = l - r;
                        break;
                    case kTokMultiply:
                        d = l * r;
                        break;
                    case kTokDiv:
                        d = l / r;
                        break;
                    default:
                        d = std::fmod(l, r);
                        break;
                }
                setNumber(d);
                return j;
            }
            default:
                break;
        }
        XPathValue left = std::move(m_v);
        const GivenBack leftList{*this, left.nodes};
        if (op == kTokUnion) {
            if (left.kind != XPathValue::NodeSet) failWith(kXsltNodeSetRequired, kXsltUnionLeft);
            j = expr(i + 1, s, c);
            if (m_v.kind != XPathValue::NodeSet) failWith(kXsltNodeSetRequired, kXsltUnionRight);
            NodeList merged;
            merged.reserve(left.nodes.size() + m_v.nodes.size());
            std::merge(left.nodes.begin(), left.nodes.end(), m_v.nodes.begin(), m_v.nodes.end(),
                       std::back_inserter(merged), documentOrderLess);
            merged.erase(std::unique(merged.begin(), merged.end()), merged.end());
            m_v.nodes.swap(merged);
            m_v.reverseAxis = false;
            return j;
        }
        j = expr(i + 1, s, c);
        XPathValue right = std::move(m_v);
        setBoolean(compare(op, left, right));
        return j;
    }

    static bool relateNumbers(int op, double x, double y) {
        switch (op) {
            case kTokEqual:
                return x == y;
            case kTokNotEqual:
                return x != y;
            case kTokLess:
                return x < y;
            case kTokLessEqual:
                return x <= y;
            case kTokGreater:
                return x > y;
            default:
                return x >= y;
        }
    }

    static std::u16string stringOf(const StylesheetNode* n) {
        std::u16string s;
        n->appendStringValue(s);
        return s;
    }
    static double numberOf(const StylesheetNode* n) {
        // stringValue shares the text of a leaf or of a single text child.
        const CVovidString s = n->stringValue();
        return XPathValue::stringToNumber(s.getBuffer(), s.length());
    }

    // XPath 1.0 section 3.4.
    bool compare(int op, const XPathValue& l, const XPathValue& r) {
        const bool equality = op == kTokEqual || op == kTokNotEqual;
        if (l.kind == XPathValue::Unset || r.kind == XPathValue::Unset) {
            if (equality) fail(kXsltOperandUnset);
            return false;
        }
        const bool ln = l.isNodeList(), rn = r.isNodeList();
        if (ln && rn) {
            if (equality && (l.nodes.size() == 1 || r.nodes.size() == 1)) {
                // One node on a side (a predicate like [a = current()/b]):
                // its shared string value against each of the other side's.
                const bool leftOne = l.nodes.size() == 1;
                const CVovidString s = (leftOne ? l : r).nodes[0]->stringValue();
                for (const StylesheetNode* n : (leftOne ? r : l).nodes)
                    if ((n->stringValue() == s) == (op == kTokEqual)) return true;
                return false;
            }
            if (equality) {
                std::unordered_set<std::u16string> rs;
                for (const StylesheetNode* n : r.nodes) rs.insert(stringOf(n));
                for (const StylesheetNode* n : l.nodes) {
                    const std::u16string s = stringOf(n);
                    if (op == kTokEqual ? rs.count(s) > 0
                                        : (rs.size() > 1 || (rs.size() == 1 && !rs.count(s))))
                        return true;
                }
                return false;
            }
            // Some pair relates when the least number of one side and the
            // greatest of the other do; what is no number relates to nothing.
            double least[2], greatest[2];
            for (int side = 0; side < 2; ++side) {
                bool any = false;
                least[side] = std::numeric_limits<double>::infinity();
                greatest[side] = -least[side];
                for (const StylesheetNode* n : (side == 0 ? l : r).nodes) {
                    const double x = numberOf(n);
                    if (std::isnan(x)) continue;
                    any = true;
                    least[side] = std::min(least[side], x);
                    greatest[side] = std::max(greatest[side], x);
                }
                if (!any) return false;
            }
            return op == kTokLess || op == kTokLessEqual ? relateNumbers(op, least[0], greatest[1])
                                                         : relateNumbers(op, greatest[0], least[1]);
        }
        if (ln || rn) {
            const XPathValue& set = ln ? l : r;
            const XPathValue& other = ln ? r : l;
            // The operator with the node-set on its left.
            int o = op;
            if (!ln) {
                if (op == kTokLess)
                    o = kTokGreater;
                else if (op == kTokLessEqual)
                    o = kTokGreaterEqual;
                else if (op == kTokGreater)
                    o = kTokLess;
                else if (op == kTokGreaterEqual)
                    o = kTokLessEqual;
            }
            if (other.kind == XPathValue::Boolean) {
                const double x = set.toBoolean() ? 1 : 0, y = other.boolean ? 1 : 0;
                return relateNumbers(o, x, y);
            }
            if (other.kind == XPathValue::String && equality) {
                for (const StylesheetNode* n : set.nodes)
                    if ((n->stringValue() == other.string) == (o == kTokEqual)) return true;
                return false;
            }
            const double y = other.toNumber();
            for (const StylesheetNode* n : set.nodes)
                if (relateNumbers(o, numberOf(n), y)) return true;
            return false;
        }
        if (equality) {
            if (l.kind == XPathValue::Boolean || r.kind == XPathValue::Boolean)
                return (l.toBoolean() == r.toBoolean()) == (op == kTokEqual);
            if (l.kind == XPathValue::Number || r.kind == XPathValue::Number)
                return relateNumbers(op, l.toNumber(), r.toNumber());
            return (l.string == r.string) == (op == kTokEqual);
        }
        return relateNumbers(op, l.toNumber(), r.toNumber());
    }

    // ---- primaries, filters and paths ----

    int pathOrFilter(int i, const Ctx& c) {
        const int t = tok(i);
        requireOperandStart(t);
        if (t == kTokNotAFunction) fail(kXsltBadExpression);
        if (family(t) == 0x200) return i;  // an operator without a left operand
        if (t == kTokSlash || t == kTokDoubleSlash) {
            StylesheetNode* start =
                m_state.transformContext && m_state.transformContext->currentNode
                    ? m_state.transformContext->currentNode
                    : c.node;
            NodeList nodes = takeList();
            if (StylesheetNode* root = rootOf(start)) nodes.push_back(root);
            if (t == kTokSlash && endsRootAlone(tok(i + 1))) {
                setNodes(std::move(nodes));
                return i + 1;
            }
            return steps(i, std::move(nodes), true);
        }
        if (isStepStart(t)) {
            if (t == kTokNCName && tok(i + 1) == kTokLeftParen) fail(kXsltBadExpression);
            NodeList nodes = takeList();
            if (c.node) nodes.push_back(c.node);
            return steps(i, std::move(nodes), false);
        }
        int j = primary(i, c);
        while (tok(j) == kTokLeftBracket) {
            if (m_v.kind != XPathValue::NodeSet)
                failWith(kXsltPredicateNotAllowed, kXsltPredicateOperand);
            NodeList nodes = std::move(m_v.nodes);
            j = filter(nodes, j, false);
            setNodes(std::move(nodes));
        }
        const int s = tok(j);
        if (s == kTokSlash || s == kTokDoubleSlash) {
            if (m_v.kind != XPathValue::NodeSet)
                fail(s == kTokSlash ? kXsltSlashOperand : kXsltDoubleSlashOperand);
            return steps(j, std::move(m_v.nodes), true);
        }
        return j;
    }

    int primary(int i, const Ctx& c) {
        const int t = tok(i);
        switch (t) {
            case kTokNumber:
                setNumber(m_x.operandAt(i).number);
                return i + 1;
            case kTokStringDq:
            case kTokStringSq:
                m_v = XPathValue::fromString(m_x.operandAt(i).text);
                return i + 1;
            case kTokVariable:
                variable(m_x.operandAt(i).name);
                return i + 1;
            case kTokLeftParen: {
                const int j = expr(i + 1, 0, c);
                if (tok(j) != kTokRightParen) failAfterOperand(tok(j));
                m_v.reverseAxis = false;
                return j + 1;
            }
            default:
                if (t >= kFnLast && t <= kFnElementAvailable) return call(i, c);
                fail(kXsltBadExpression);
        }
    }

    void setNodes(NodeList nodes) {
        clearValue();
        m_v.kind = XPathValue::NodeSet;
        m_v.nodes = std::move(nodes);
    }

    void variable(const ExpandedName& name) {
        TransformContext* tc = m_state.transformContext;
        if (tc == nullptr || !tc->variables) fail(kXsltUndefinedVariable);
        for (const ExpandedName* p : m_state.pendingVariables)
            if (*p == name) fail(kXsltCircularVariable);
        m_state.pendingVariables.push_back(&name);
        VariableStore& store = *tc->variables;
        XPathValue* value = store.lookupVariable(name);
        // A parameter given through the interface is read only through the
        // top-level xsl:param it sets (XSLT 1.0, 11.4): never in place of a
        // global xsl:variable of its name, nor without a declaration.
        if (value == nullptr) value = store.globalValue(name);
        if (value == nullptr) {
            VariableInstruction* declaration = tc->findGlobal(name);
            if (declaration == nullptr) {
                m_state.pendingVariables.pop_back();
                fail(kXsltUndefinedVariable);
            }
            try {
                store.bindGlobal(*declaration, *tc);
            } catch (...) {
                m_state.pendingVariables.pop_back();
                throw;
            }
            value = store.globalValue(name);
            if (value == nullptr) {
                m_state.pendingVariables.pop_back();
                fail(kXsltGlobalUnbound);
            }
        }
        m_state.pendingVariables.pop_back();
        m_v = *value;
        m_v.reverseAxis = false;
        m_variableContext = value;
    }

    // The node test of a step.
    struct NodeTest {
        int code = 0;
        const XPathOperand* operand = nullptr;
        bool hasTarget = false;
        std::u16string target;
    };

    // Reads the node test at k; returns the index after it.
    int readNodeTest(int k, NodeTest& test, const Ctx& c) {
        const int t = tok(k);
        if (family(t) != 0x1000) fail(kXsltNodeTestExpected);
        test.code = t;
        if (t >= kTokQName) {
            test.operand = &m_x.operandAt(k);
            return k + 1;
        }
        if (tok(k + 1) != kTokLeftParen) failCall(kXsltCallShape, 0);
        if (tok(k + 2) == 0) fail(kXsltParenMissing);
        if (tok(k + 2) == kTokRightParen) return k + 3;
        if (t != kTokProcessingInstruction && t != kTokPatternPI) failCall(kXsltCallShape, 0);
        // processing-instruction(expr): the target, as a string.
        const XPathValue saved = m_v;
        const int j = expr(k + 2, 0, c);
        if (tok(j) != kTokRightParen) fail(kXsltParenMissing);
        test.hasTarget = true;
        test.target = us(m_v.toString());
        m_v = saved;
        return j + 1;
    }

    static int principalKind(int axis) {
        if (axis == kTokAttribute) return kAttributeNode;
        if (axis == kTokNamespace) return kNamespaceNode;
        return kElementNode;
    }

    static bool matches(const NodeTest& test, const StylesheetNode* n, int principal) {
        switch (test.code) {
            case kTokComment:
                return n->kind == kCommentNode;
            case kTokText:
                return n->kind == kTextNode;
            case kTokNode:
                return true;
            case kTokProcessingInstruction:
            case kTokPatternPI:
                return n->kind == kProcessingInstructionNode &&
                       (!test.hasTarget ||
                        static_cast<const ProcessingInstructionNode*>(n)->target ==
                            test.target.c_str());
            case kTokStar:
                return n->kind == principal;
            case kTokPrefixStar:
                if (n->kind != principal) return false;
                if (principal == kElementNode)
                    return static_cast<const ElementNode*>(n)->name.namespaceURI() ==
                           test.operand->text;
                if (principal == kAttributeNode)
                    return static_cast<const AttributeNode*>(n)->name.namespaceURI() ==
                           test.operand->text;
                return false;
            default: {  // QName, NCName
                if (n->kind != principal) return false;
                const ExpandedName& name = test.operand->name;
                if (principal == kElementNode)
                    return static_cast<const ElementNode*>(n)->name == name;
                if (principal == kAttributeNode)
                    return static_cast<const AttributeNode*>(n)->name == name;
                return name.namespaceURI().isEmpty() &&
                       static_cast<const NamespaceNode*>(n)->prefix == name.localName();
            }
        }
    }

    // The nodes of an axis from n, in document order.
    static void collect(int axis, StylesheetNode* n, NodeList& out) {
        const bool attached = n->kind == kAttributeNode || n->kind == kNamespaceNode;
        switch (axis) {
            case kTokChild:
                if (!attached && n->firstChild) {
                    StylesheetNode* c = n->firstChild;
                    do {
                        out.push_back(c);
                        c = c->nextSibling;
                    } while (c != n->firstChild);
                }
                return;
            case kTokAttribute:
            case kTokAt:
                if (n->kind == kElementNode)
                    for (AttributeNode* a : static_cast<ElementNode*>(n)->attributes)
                        out.push_back(a);
                return;
            case kTokNamespace:
                if (n->kind == kElementNode)
                    for (NamespaceNode* ns : static_cast<ElementNode*>(n)->namespaceAxis())
                        out.push_back(ns);
                return;
            case kTokSelf:
                out.push_back(n);
                return;
            case kTokParent:
                if (n->parent) out.push_back(n->parent);
                return;
            case kTokDescendantOrSelf:
                out.push_back(n);
                [[fallthrough]];
            case kTokDescendant:
                if (!attached) addDescendants(n, out);
                return;
            case kTokAncestorOrSelf:
            case kTokAncestor: {
                const std::size_t start = out.size();
                if (axis == kTokAncestorOrSelf) out.push_back(n);
                for (StylesheetNode* p = n->parent; p; p = p->parent) out.push_back(p);
                std::reverse(out.begin() + static_cast<long>(start), out.end());
                return;
            }
            case kTokFollowingSibling:
                if (attached || !n->parent) return;
                for (StylesheetNode* s = n; !s->isLastChild();) {
                    s = s->nextSibling;
                    out.push_back(s);
                }
                return;
            case kTokPrecedingSibling:
                if (attached || !n->parent) return;
                for (StylesheetNode* s = n->parent->firstChild; s != n; s = s->nextSibling)
                    out.push_back(s);
                return;
            case kTokFollowing:
            case kTokPreceding:
                walkAround(axis, n, [&](StylesheetNode* d) { out.push_back(d); });
                return;
            default:
                return;
        }
    }

    // Calls f with each node of the following or preceding axis of n, in
    // document order, without listing the axis first (it may hold most of
    // the tree).
    template <class F>
    static void walkAround(int axis, StylesheetNode* n, F&& f) {
        const bool attached = n->kind == kAttributeNode || n->kind == kNamespaceNode;
        const auto subtree = [&](StylesheetNode* s) {
            f(s);
            DescendantIterator it(s);
            for (StylesheetNode* d = it.first(); d != nullptr; d = it.next()) f(d);
        };
        StylesheetNode* cur = attached ? n->parent : n;
        if (axis == kTokFollowing) {
            // An attribute's or namespace node's element content follows it.
            if (attached && cur) {
                DescendantIterator it(cur);
                for (StylesheetNode* d = it.first(); d != nullptr; d = it.next()) f(d);
            }
            for (; cur && cur->parent; cur = cur->parent)
                for (StylesheetNode* s = cur; !s->isLastChild();) {
                    s = s->nextSibling;
                    subtree(s);
                }
            return;
        }
        // Preceding: the earlier siblings of each ancestor-or-self, outermost first.
        std::vector<StylesheetNode*> chain;
        for (; cur && cur->parent; cur = cur->parent) chain.push_back(cur);
        for (auto it = chain.rbegin(); it != chain.rend(); ++it)
            for (StylesheetNode* s = (*it)->parent->firstChild; s != *it; s = s->nextSibling)
                subtree(s);
    }

    static bool reverseAxis(int axis) {
        return axis == kTokAncestor || axis == kTokAncestorOrSelf || axis == kTokPreceding ||
               axis == kTokPrecedingSibling;
    }

    // The index after the "]" that closes the predicate opened at i.
    int predicateEnd(int i) const {
        int depth = 0;
        for (int j = i;; ++j) {
            const int t = tok(j);
            if (t == 0) fail(kXsltBracketMissing);
            if (t == kTokLeftBracket) ++depth;
            if (t == kTokRightBracket && --depth == 0) return j + 1;
        }
    }

    // Filters `nodes` (document order) by the predicate opened at i;
    // positions count from the end on a reverse axis. Returns the index
    // after its "]".
    int filter(NodeList& nodes, int i, bool reverse) {
        const int end = predicateEnd(i);
        const int n = static_cast<int>(nodes.size());
        if (n == 0) return end;
        // A number alone selects by position without evaluating anything.
        if (end == i + 3 && tok(i + 1) == kTokNumber) {
            const double d = m_x.operandAt(i + 1).number;
            if (d >= 1 && d <= n && d == std::floor(d)) {
                const int k = static_cast<int>(d);
                nodes[0] = nodes[static_cast<std::size_t>(reverse ? n - k : k - 1)];
                nodes.resize(1);
            } else {
                nodes.clear();
            }
            return end;
        }
        // last() alone selects the last node (the first on a reverse axis).
        if (end == i + 5 && tok(i + 1) == kFnLast && tok(i + 2) == kTokLeftParen &&
            tok(i + 3) == kTokRightParen) {
            nodes[0] = nodes[reverse ? 0 : static_cast<std::size_t>(n) - 1];
            nodes.resize(1);
            return end;
        }
        // The kept nodes move to the front; a predicate never sees the list.
        std::size_t kept = 0;
        ++m_state.predicateDepth;
        for (int k = 0; k < n; ++k) {
            const int position = reverse ? n - k : k + 1;
            StylesheetNode* const node = nodes[static_cast<std::size_t>(k)];
            const Ctx c{node, position, n};
            const int j = expr(i + 1, 0, c);
            if (tok(j) != kTokRightBracket)
                fail(tok(j) == 0 ? kXsltBracketMissing : kXsltBadExpression);
            const bool keep =
                m_v.kind == XPathValue::Number ? m_v.number == position : m_v.toBoolean();
            if (keep) nodes[kept++] = node;
        }
        --m_state.predicateDepth;
        nodes.resize(kept);
        m_variableContext = nullptr;
        return end;
    }

    // One step from `input` (document order, no duplicates); returns the
    // index after it and leaves its nodes in `input`.
    // With `belowInput` the step starts from every root and element at or
    // below the input nodes, met in one walk, in place of the input itself
    // (the child, attribute and namespace axes after "//").
    int step(int i, NodeList& input, const Ctx& c, int axisOverride = 0, bool belowInput = false) {
        const int t = tok(i);
        if (t == kTokDot || t == kTokDotDot) {
            if (tok(i + 1) == kTokLeftBracket) fail(kXsltPredicateNotAllowed);
            if (t == kTokDotDot) {
                NodeList parents = takeList();
                const GivenBack spent{*this, parents};
                for (StylesheetNode* n : input)
                    if (n->parent) parents.push_back(n->parent);
                sortUnique(parents);
                input.swap(parents);
            }
            return i + 1;
        }
        int axis = kTokChild;
        int k = i;
        if (family(t) == 0x800) {
            axis = t == kTokAt ? kTokAttribute : t;
            k = i + 1;
        }
        if (axisOverride) axis = axisOverride;
        NodeTest test;
        int j = readNodeTest(k, test, c);
        const int firstPredicate = j;
        while (tok(j) == kTokLeftBracket) j = predicateEnd(j);
        const int principal = principalKind(axis);
        const bool reverse = reverseAxis(axis);
        NodeList out = takeList(), candidates, own;
        // The input's list, swapped into `out` at the end, goes back then.
        const GivenBack spent{*this, out};
        // sibling::x[k], sibling::x[position() <= k] and [position() < k]:
        // walk only as far as the matches the first predicate can keep.
        const bool siblingAxis = axis == kTokFollowingSibling || axis == kTokPrecedingSibling;
        double first = 0, last = -1;  // the positions the first predicate keeps
        int rest = firstPredicate;
        if (siblingAxis && firstPredicate < j) {
            const int end = predicateEnd(firstPredicate);
            if (end == firstPredicate + 3 && tok(firstPredicate + 1) == kTokNumber) {
                const double k = m_x.operandAt(firstPredicate + 1).number;
                if (k >= 1 && k == std::floor(k))
                    first = last = k;
                else
                    first = 1, last = 0;  // keeps nothing
                rest = end;
            } else if (end == firstPredicate + 7 && tok(firstPredicate + 1) == kFnPosition &&
                       tok(firstPredicate + 2) == kTokLeftParen &&
                       tok(firstPredicate + 3) == kTokRightParen &&
                       (tok(firstPredicate + 4) == kTokLessEqual ||
                        tok(firstPredicate + 4) == kTokLess) &&
                       tok(firstPredicate + 5) == kTokNumber) {
                const double k = m_x.operandAt(firstPredicate + 5).number;
                first = 1;
                last = tok(firstPredicate + 4) == kTokLessEqual ? std::floor(k) : std::ceil(k) - 1;
                if (std::isnan(k)) last = 0;
                rest = end;
            }
        }
        if (rest != firstPredicate) {
            for (StylesheetNode* n : input) {
                if (n->parent == nullptr || n->kind == kAttributeNode || n->kind == kNamespaceNode)
                    continue;
                own.clear();
                double seen = 0;
                for (StylesheetNode* s = n; seen < last;) {
                    if (axis == kTokFollowingSibling ? s->isLastChild() : s->isFirstChild()) break;
                    s = axis == kTokFollowingSibling ? s->nextSibling : s->previousSibling;
                    if (matches(test, s, principal) && ++seen >= first) own.push_back(s);
                }
                if (own.empty()) continue;
                // The later predicates count in document order from the axis' side.
                if (reverse) std::reverse(own.begin(), own.end());
                for (int p = rest; p < j;) p = filter(own, p, reverse);
                out.insert(out.end(), own.begin(), own.end());
            }
            if (input.size() > 1) sortUnique(out);
            input.swap(out);
            return j;
        }
        // Without predicates the descendants are tested as they are walked.
        if (firstPredicate == j && (axis == kTokDescendant || axis == kTokDescendantOrSelf)) {
            reserveForTree(input, out);
            for (StylesheetNode* n : input) {
                if (axis == kTokDescendantOrSelf && matches(test, n, principal)) out.push_back(n);
                if (n->kind == kAttributeNode || n->kind == kNamespaceNode) continue;
                for (StylesheetNode* d = n->firstChild; d != nullptr; d = nextBelow(d, n))
                    if (matches(test, d, principal)) out.push_back(d);
            }
            if (input.size() > 1) sortUnique(out);
            input.swap(out);
            return j;
        }
        const auto from = [&](StylesheetNode* n) {
            const std::size_t start = out.size();
            if (axis == kTokChild) {
                // The children are tested as they are met.
                if (n->kind != kAttributeNode && n->kind != kNamespaceNode && n->firstChild) {
                    StylesheetNode* ch = n->firstChild;
                    do {
                        if (matches(test, ch, principal)) out.push_back(ch);
                        ch = ch->nextSibling;
                    } while (ch != n->firstChild);
                }
            } else if (axis == kTokAttribute) {
                if (n->kind == kElementNode)
                    for (AttributeNode* at : static_cast<ElementNode*>(n)->attributes)
                        if (matches(test, at, principal)) out.push_back(at);
            } else if (axis == kTokDescendant || axis == kTokDescendantOrSelf) {
                if (axis == kTokDescendantOrSelf && matches(test, n, principal)) out.push_back(n);
                if (n->kind != kAttributeNode && n->kind != kNamespaceNode) {
                    DescendantIterator it(n);
                    for (StylesheetNode* d = it.first(); d != nullptr; d = it.next())
                        if (matches(test, d, principal)) out.push_back(d);
                }
            } else if (axis == kTokFollowing || axis == kTokPreceding) {
                walkAround(axis, n, [&](StylesheetNode* d) {
                    if (matches(test, d, principal)) out.push_back(d);
                });
            } else {
                candidates.clear();
                collect(axis, n, candidates);
                for (StylesheetNode* cand : candidates)
                    if (matches(test, cand, principal)) out.push_back(cand);
            }
            if (firstPredicate == j || out.size() == start) return;
            if (start == 0) {
                // The first node's candidates are filtered where they stand.
                for (int p = firstPredicate; p < j;) p = filter(out, p, reverse);
                return;
            }
            own.assign(out.begin() + static_cast<long>(start), out.end());
            out.resize(start);
            for (int p = firstPredicate; p < j;) p = filter(own, p, reverse);
            out.insert(out.end(), own.begin(), own.end());
        };
        if (belowInput) {
            reserveForTree(input, out);
            for (StylesheetNode* n : input) {
                if (n->kind != kRootNode && n->kind != kElementNode) continue;
                from(n);
                for (StylesheetNode* d = n->firstChild; d != nullptr; d = nextBelow(d, n))
                    if (d->kind == kElementNode) from(d);
            }
        } else {
            for (StylesheetNode* n : input) from(n);
        }
        if (input.size() > 1 || belowInput || axis == kTokPreceding || axis == kTokFollowing)
            sortUnique(out);
        input.swap(out);
        return j;
    }

    // Room in `out` for every node of the tree when the walk starts at a
    // root: untouched room costs address space only, and the list never
    // moves while it grows.
    static void reserveForTree(const NodeList& input, NodeList& out) {
        if (input.size() != 1 || input[0]->kind != kRootNode) return;
        const auto* root = static_cast<const RootNode*>(input[0]);
        if (root->orderCounter > root->order) out.reserve(root->orderCounter - root->order);
    }

    // A location path: `nodes` are the start (the root for an absolute path,
    // a filter expression's result after "/"); i is the first step, or the
    // "/" or "//" before it when `separated`.
    int steps(int i, NodeList nodes, bool separated) {
        const Ctx none{nullptr, 0, 0};
        m_variableContext = nullptr;
        bool first = !separated;
        for (;;) {
            int t = tok(i);
            if (!first) {
                if (t != kTokSlash && t != kTokDoubleSlash) break;
                ++i;
                if (!isStepStart(tok(i))) fail(kXsltNodeTestExpected);
                if (t == kTokDoubleSlash) {
                    // "//x" without predicates selects what descendant::x does
                    // (node() included: the children of every node at or below
                    // the start are the nodes below it), walked once in
                    // document order with nothing to sort.
                    const int s = tok(i);
                    if (family(s) == 0x1000 && !predicateFollows(i)) {
                        i = step(i, nodes, none, kTokDescendant);
                        continue;
                    }
                    NodeList all = takeList();
                    const GivenBack spent{*this, all};
                    if (onlyFromElements(i) && nodes.size() == 1) {
                        // Only a root or an element has children, attributes
                        // or namespaces: the step goes from those below the
                        // node as the walk meets them.
                        i = step(i, nodes, none, 0, true);
                        continue;
                    }
                    if (onlyFromElements(i)) {
                        for (StylesheetNode* n : nodes) addParents(n, all);
                    } else {
                        for (StylesheetNode* n : nodes) collect(kTokDescendantOrSelf, n, all);
                    }
                    if (nodes.size() > 1) sortUnique(all);
                    nodes.swap(all);
                }
            }
            first = false;
            i = step(i, nodes, none);
        }
        setNodes(std::move(nodes));
        return i;
    }

    // True when the step at k selects nothing from a node other than a
    // root or an element (the child, attribute and namespace axes).
    bool onlyFromElements(int k) const {
        const int t = tok(k);
        if (t == kTokDot || t == kTokDotDot) return false;
        if (family(t) != 0x800) return true;  // the child axis by default
        return t == kTokChild || t == kTokAttribute || t == kTokAt || t == kTokNamespace;
    }

    // n, when it is a root or an element, then the elements below it, in document order.
    static void addParents(StylesheetNode* n, NodeList& out) {
        if (n->kind != kRootNode && n->kind != kElementNode) return;
        out.push_back(n);
        DescendantIterator it(n);
        for (StylesheetNode* d = it.first(); d != nullptr; d = it.next())
            if (d->kind == kElementNode) out.push_back(d);
    }

    bool predicateFollows(int k) const {
        int j = k + 1;
        if (tok(k) < kTokQName && tok(j) == kTokLeftParen) {
            while (tok(j) != 0 && tok(j) != kTokRightParen) ++j;
            ++j;
        }
        return tok(j) == kTokLeftBracket;
    }

    // ---- functions ----

    int call(int i, const Ctx& c) {
        const int code = tok(i);
        if (tok(i + 1) != kTokLeftParen) failCall(kXsltCallShape, code);
        // The list comes from the processor's spares and goes back, emptied,
        // however the call ends: calls nest, each has a list of its own.
        std::vector<XPathValue> args;
        if (!m_proc.m_argumentLists.empty()) {
            args.swap(m_proc.m_argumentLists.back());
            m_proc.m_argumentLists.pop_back();
        }
        struct GiveBack {
            std::vector<std::vector<XPathValue>>& spares;
            std::vector<XPathValue>& list;
            ~GiveBack() {
                list.clear();
                try {
                    spares.push_back(std::move(list));
                } catch (...) {  // no room to keep it: the list goes
                }
            }
        } giveBack{m_proc.m_argumentLists, args};
        const int slot = code - kFnLast;
        int j = i + 2;
        if (tok(j) == kTokRightParen) {
            ++j;
        } else {
            for (;;) {
                // No argument past the last the signature allows is evaluated.
                if (kArity[slot][1] >= 0 && static_cast<int>(args.size()) >= kArity[slot][1])
                    failCall(kXsltCallShape, code);
                if (tok(j) == kTokComma || tok(j) == kTokRightParen) {
                    args.emplace_back();  // an empty argument
                } else {
                    j = expr(j, 0, c);
                    args.push_back(std::move(m_v));
                }
                const int t = tok(j);
                if (t == kTokComma) {
                    ++j;
                    continue;
                }
                if (t != kTokRightParen) failCall(kXsltCallShape, code);
                ++j;
                break;
            }
        }
        const int count = static_cast<int>(args.size());
        if (count < kArity[slot][0] || (kArity[slot][1] >= 0 && count > kArity[slot][1]))
            failCall(kXsltCallShape, code);
        m_v = XPathValue();
        if (code > kFnRound)
            xsltFunction(code, args, c);
        else
            evaluateFunction(code, args, c);
        return j;
    }

    // ---- the XSLT functions ----

    const ElementNode* instructionElement() const {
        const StylesheetNode* at = m_state.currentInstruction;
        return at && at->kind == kElementNode ? static_cast<const ElementNode*>(at) : nullptr;
    }

    TransformContext& transformation(int code) const {
        if (m_state.transformContext == nullptr) failCall(kXsltBadExpression, code);
        return *m_state.transformContext;
    }

    ExpandedName qnameArgument(const XPathValue& v) {
        return m_proc.expandQName(v.toString(), instructionElement());
    }

    void xsltFunction(int code, std::vector<XPathValue>& a, const Ctx& c) {
        switch (code) {
            case kFnCurrent: {
                TransformContext* t = m_state.transformContext;
                StylesheetNode* n = t && t->currentNode ? t->currentNode : c.node;
                NodeList nodes;
                if (n) nodes.push_back(n);
                return setNodes(std::move(nodes));
            }
            case kFnKey: {
                const ExpandedName name = qnameArgument(a[0]);
                std::vector<std::u16string> values;
                if (a[1].kind == XPathValue::NodeSet) {
                    for (const StylesheetNode* n : a[1].nodes) values.push_back(stringOf(n));
                } else {
                    values.push_back(str(a[1]));
                }
                NodeList roots;
                for (StylesheetNode* n : m_state.currentContext.nodeList)
                    if (StylesheetNode* r = rootOf(n);
                        r && std::find(roots.begin(), roots.end(), r) == roots.end())
                        roots.push_back(r);
                if (roots.empty() && c.node) roots.push_back(rootOf(c.node));
                NodeList found = transformation(code).keyNodes(name, values, roots);
                sortUnique(found);
                return setNodes(std::move(found));
            }
            case kFnDocument:
                return document(a, code);
            case kFnFormatNumber: {
                const double x = a[0].toNumber();
                const CVovidString pattern = a[1].toString();
                if (a.size() > 2) {
                    const ExpandedName format = qnameArgument(a[2]);
                    try {
                        m_v = XPathValue::fromString(
                            transformation(code).formatNumber(x, pattern, &format));
                    } catch (const XSLTException& e) {
                        // No such decimal format: the call's error, with its signature.
                        if (e.getNumber() == 8235) failCall(8235, code);
                        throw;
                    }
                } else {
                    m_v = XPathValue::fromString(
                        transformation(code).formatNumber(x, pattern, nullptr));
                }
                return;
            }
            case kFnGenerateId: {
                NodeList own;
                const NodeList* nodes = &own;
                if (a.empty() || a[0].kind == XPathValue::Unset) {
                    if (c.node) own.push_back(c.node);
                } else if (a[0].kind == XPathValue::NodeSet) {
                    nodes = &a[0].nodes;
                } else {
                    failCall(kXsltNodeSetArgument, code);
                }
                return setString(nodes->empty() ? std::u16string() : generateId(nodes->front()));
            }
            case kFnUnparsedEntityUri: {
                const CVovidString name = a[0].toString();
                if (c.node && c.node->document) {
                    m_v = XPathValue::fromString(c.node->document->unparsedEntityUri(name));
                    return;
                }
                return setString(std::u16string());
            }
            case kFnSystemProperty: {
                const ExpandedName n = qnameArgument(a[0]);
                if (n.prefix() != u"xsl" && n.namespaceURI() != xsltUri())
                    return setString(std::u16string());
                if (n.localName() == u"version") {
                    setNumber(1.0);
                    return;
                }
                if (n.localName() == u"vendor") return setString(u"VANTREL LIMITED");
                if (n.localName() == u"vendor-url") return setString(u"http://www.vantrel.com/");
                return setString(std::u16string());
            }
            case kFnElementAvailable: {
                const ExpandedName n = qnameArgument(a[0]);
                bool found = false;
                if (n.namespaceURI() == xsltUri())
                    for (const char16_t* e : kXsltElements) found = found || n.localName() == e;
                setBoolean(found);
                return;
            }
            case kFnFunctionAvailable: {
                const ExpandedName n = qnameArgument(a[0]);
                bool found = false;
                if (n.namespaceURI().isEmpty())
                    for (const char16_t* f : kFunctionNames) found = found || n.localName() == f;
                setBoolean(found);
                return;
            }
            default:
                failCall(kXsltBadExpression, code);
        }
    }

    static CVovidString xsltUri() { return CVovidString(g_pETC_MemMngMalloc, xsltNamespaceUri()); }

    // generate-id(): "id" and a number given to the node on first asking, one
    // sequence over every tree of the run; a namespace node takes its
    // element's identifier, "ns" and its prefix's UTF-8 bytes in hexadecimal.
    std::u16string generateId(const StylesheetNode* n) {
        if (n->kind == kNamespaceNode && n->parent)
            return generateId(n->parent) + u"ns" +
                   utf8Hex(us(static_cast<const NamespaceNode*>(n)->prefix));
        auto& ids = m_state.transformContext ? m_state.transformContext->generatedIds
                                             : m_proc.m_generatedIds;
        const auto it = ids.emplace(n, ids.size() + 1).first;
        std::u16string out = u"id";
        for (char c : std::to_string(it->second)) out += static_cast<char16_t>(c);
        return out;
    }

    // document(): each URI resolved against the base of its node's document
    // (or the second argument's, or the stylesheet's), each tree once.
    void document(std::vector<XPathValue>& a, int code) {
        const ElementNode* at = instructionElement();
        const std::u16string stylesheetBase = at ? us(at->baseURI) : std::u16string();
        std::u16string overrideBase;
        if (a.size() > 1) {
            if (a[1].kind != XPathValue::NodeSet) failCall(kXsltTranslateThird, code);
            if (!a[1].nodes.empty()) {
                StylesheetNode* r = rootOf(a[1].nodes.front());
                if (r) overrideBase = us(static_cast<RootNode*>(r)->systemId);
            }
            if (overrideBase.empty()) overrideBase = stylesheetBase;
        }
        TransformContext& t = transformation(code);
        NodeList roots;
        auto load = [&](const std::u16string& ref, const std::u16string& base) {
            // Without a base (a stylesheet and source given as text) a reference
            // is a URI reference against the current folder, its escapes kept
            // as written.
            const std::u16string uri =
                ref.empty() ? stylesheetBase
                            : resolveUri(base.empty() ? baseOfText() : base, ref);
            if (StylesheetNode* r = t.loadDocument(uri)) roots.push_back(r);
        };
        if (a[0].kind == XPathValue::NodeSet) {
            for (const StylesheetNode* n : a[0].nodes) {
                const RootNode* r = n->document;
                load(stringOf(n), !overrideBase.empty() ? overrideBase
                                  : r                   ? us(r->systemId)
                                                        : stylesheetBase);
            }
        } else {
            load(str(a[0]), overrideBase.empty() ? stylesheetBase : overrideBase);
        }
        sortUnique(roots);
        setNodes(std::move(roots));
    }

    static const NodeList& nodeSetArgument(const XPathValue& v, int code) {
        if (v.kind != XPathValue::NodeSet) failCall(kXsltNodeSetArgument, code);
        return v.nodes;
    }

    std::u16string str(const XPathValue& v) { return us(v.toString()); }

    std::u16string contextString(const Ctx& c) {
        std::u16string s;
        if (c.node) c.node->appendStringValue(s);
        return s;
    }

    // The context node's string value, shared rather than copied where it can be.
    static CVovidString contextValue(const Ctx& c) {
        return c.node ? c.node->stringValue() : CVovidString(g_pETC_MemMngMalloc);
    }

    void setString(const std::u16string& s) { m_v = XPathValue::fromString(vs(s)); }

    void evaluateFunction(int code, std::vector<XPathValue>& a, const Ctx& c) {
        switch (code) {
            case kFnLast:
                setNumber(c.size);
                return;
            case kFnPosition:
                setNumber(c.position);
                return;
            case kFnCount:
                m_v =
                    XPathValue::fromNumber(static_cast<double>(nodeSetArgument(a[0], code).size()));
                return;
            case kFnId:
                return id(a[0], c);
            case kFnLocalName:
            case kFnNamespaceUri:
            case kFnName: {
                const StylesheetNode* n = c.node;
                if (!a.empty()) {
                    const NodeList& nodes = nodeSetArgument(a[0], code);
                    n = nodes.empty() ? nullptr : nodes.front();
                }
                m_v = XPathValue::fromString(nameOf(code, n));
                return;
            }
            case kFnString:
                m_v = XPathValue::fromString(a.empty() ? contextValue(c) : a[0].toString());
                return;
            case kFnConcat: {
                // Measured first: a text over the limit is refused before it is made.
                std::vector<CVovidString> parts;
                parts.reserve(a.size());
                std::size_t total = 0;
                for (const XPathValue& v : a) {
                    parts.push_back(v.toString());
                    total += parts.back().length();
                    if (total > CVovidString::kMaxLength) CVovidString::ThrowLenException();
                }
                CVovidString s(g_pETC_MemMngMalloc);
                if (total > 0) {
                    s.resize(static_cast<unsigned long>(total));
                    char16_t* out = &s[0];
                    for (const CVovidString& t : parts)
                        out = std::copy_n(t.getBuffer(), t.length(), out);
                }
                m_v = XPathValue::fromString(s);
                return;
            }
            case kFnStartsWith: {
                const std::u16string s = str(a[0]), p = str(a[1]);
                m_v =
                    XPathValue::fromBoolean(s.compare(0, p.size(), p) == 0 && s.size() >= p.size());
                return;
            }
            case kFnContains:
                setBoolean(str(a[0]).find(str(a[1])) != std::u16string::npos);
                return;
            case kFnSubstringBefore:
            case kFnSubstringAfter: {
                const std::u16string s = str(a[0]), p = str(a[1]);
                const std::size_t at = s.find(p);
                if (at == std::u16string::npos) return setString(std::u16string());
                return setString(code == kFnSubstringBefore ? s.substr(0, at)
                                                            : s.substr(at + p.size()));
            }
            case kFnSubstring:
                return substring(a);
            case kFnStringLength:
                setNumber(
                    static_cast<double>((a.empty() ? contextValue(c) : a[0].toString()).length()));
                return;
            case kFnNormalizeSpace: {
                const CVovidString s = a.empty() ? contextValue(c) : a[0].toString();
                const std::u16string_view text(s.getBuffer(), s.length());
                if (isNormalized(text)) {
                    m_v = XPathValue::fromString(s);  // shared, not copied
                    return;
                }
                std::u16string out;
                bool space = false;
                for (char16_t ch : text) {
                    if (isXmlSpace(ch)) {
                        space = !out.empty();
                        continue;
                    }
                    if (space) out += u' ';
                    space = false;
                    out += ch;
                }
                return setString(out);
            }
            case kFnTranslate: {
                // The two tables are taken only as strings, never converted.
                if (a[1].kind != XPathValue::String) failCall(kXsltTranslateSecond, code);
                if (a[2].kind != XPathValue::String) failCall(kXsltTranslateThird, code);
                const std::u16string s = str(a[0]), from = str(a[1]), to = str(a[2]);
                std::u16string out;
                for (char16_t ch : s) {
                    const std::size_t p = from.find(ch);
                    if (p == std::u16string::npos)
                        out += ch;
                    else if (p < to.size())
                        out += to[p];
                }
                return setString(out);
            }
            case kFnBoolean:
                setBoolean(!a.empty() && a[0].toBoolean());
                return;
            case kFnNot:
                setBoolean(a.empty() || !a[0].toBoolean());
                return;
            case kFnTrue:
                setBoolean(true);
                return;
            case kFnFalse:
                setBoolean(false);
                return;
            case kFnLang:
                return lang(str(a[0]), c);
            case kFnNumber: {
                if (!a.empty()) {
                    setNumber(a[0].toNumber());
                    return;
                }
                const std::u16string s = contextString(c);
                setNumber(XPathValue::stringToNumber(s.data(), s.size()));
                return;
            }
            case kFnSum: {
                double sum = 0;
                for (const StylesheetNode* n : nodeSetArgument(a[0], code)) sum += numberOf(n);
                setNumber(sum);
                return;
            }
            case kFnFloor:
                setNumber(std::floor(a[0].toNumber()));
                return;
            case kFnCeiling:
                setNumber(std::ceil(a[0].toNumber()));
                return;
            case kFnRound:
                setNumber(XPathValue::roundHalfUp(a[0].toNumber()));
                return;
            default:
                failCall(kXsltBadExpression, code);
        }
    }

    // The node's names are shared, not copied, where they stand alone.
    static CVovidString nameOf(int code, const StylesheetNode* n) {
        if (n == nullptr) return CVovidString(g_pETC_MemMngMalloc);
        const ExpandedName* name = nullptr;
        if (n->kind == kElementNode) name = &static_cast<const ElementNode*>(n)->name;
        if (n->kind == kAttributeNode) name = &static_cast<const AttributeNode*>(n)->name;
        if (code == kFnNamespaceUri)
            return name ? name->namespaceURI() : CVovidString(g_pETC_MemMngMalloc);
        if (name == nullptr) {
            if (n->kind == kNamespaceNode) return static_cast<const NamespaceNode*>(n)->prefix;
            if (n->kind == kProcessingInstructionNode)
                return static_cast<const ProcessingInstructionNode*>(n)->target;
            return CVovidString(g_pETC_MemMngMalloc);
        }
        if (code == kFnLocalName || name->prefix().isEmpty()) return name->localName();
        CVovidString q = name->prefix();
        q += u':';
        q += name->localName();
        return q;
    }

    // No white space at either end, and none but single spaces inside.
    static bool isNormalized(std::u16string_view s) {
        if (!s.empty() && (isXmlSpace(s.front()) || isXmlSpace(s.back()))) return false;
        for (std::size_t i = 0; i < s.size(); ++i)
            if (isXmlSpace(s[i]) && (s[i] != u' ' || isXmlSpace(s[i + 1]))) return false;
        return true;
    }

    // substring(): the characters at positions p with
    // round(start) <= p < round(start) + round(length).
    void substring(std::vector<XPathValue>& a) {
        const CVovidString s = a[0].toString();
        const double first = XPathValue::roundHalfUp(a[1].toNumber());
        const double last = a.size() > 2 ? first + XPathValue::roundHalfUp(a[2].toNumber())
                                         : std::numeric_limits<double>::infinity();
        const std::size_t size = s.length();
        const double n = static_cast<double>(size);
        std::size_t from = 0, to = 0;
        if (first <= n && last > first && last > 1) {
            from = first < 1 ? 0 : static_cast<std::size_t>(first) - 1;
            to = last > n ? size : static_cast<std::size_t>(last) - 1;
        }
        if (from == 0 && to == size)
            m_v = XPathValue::fromString(s);  // the whole string, shared
        else if (to <= from)
            m_v = XPathValue::fromString(CVovidString(g_pETC_MemMngMalloc));
        else
            m_v = XPathValue::fromString(
                CVovidString(g_pETC_MemMngMalloc, s.getBuffer() + from, to - from));
    }

    // id(): every ID of the argument (a node-set's string values and a
    // string are split at white space), searched in the context node's document.
    void id(const XPathValue& arg, const Ctx& c) {
        if (arg.kind == XPathValue::Fragment || arg.kind == XPathValue::Unset)
            failCall(kXsltNodeSetArgument, kFnId);
        std::vector<std::u16string> texts;
        if (arg.kind == XPathValue::NodeSet) {
            for (const StylesheetNode* n : arg.nodes) texts.push_back(stringOf(n));
        } else {
            texts.push_back(str(arg));
        }
        std::unordered_set<std::u16string> wanted;
        for (const std::u16string& t : texts) {
            std::size_t k = 0;
            while (k < t.size()) {
                while (k < t.size() && isXmlSpace(t[k])) ++k;
                std::size_t e = k;
                while (e < t.size() && !isXmlSpace(t[e])) ++e;
                if (e > k) wanted.insert(t.substr(k, e - k));
                k = e;
            }
        }
        NodeList found;
        if (!wanted.empty() && c.node && c.node->document) {
            for (const std::u16string& w : wanted) {
                if (ElementNode* e = c.node->document->elementWithId(w)) found.push_back(e);
            }
            std::sort(found.begin(), found.end(), documentOrderLess);
        }
        setNodes(std::move(found));
    }

    // lang(): the nearest xml:lang equals the argument ignoring case, or
    // begins with it followed by "-".
    void lang(const std::u16string& wanted, const Ctx& c) {
        const CVovidString xmlUri(g_pETC_MemMngMalloc, xmlNamespaceUri());
        for (const StylesheetNode* n = c.node; n; n = n->parent) {
            if (n->kind != kElementNode) continue;
            for (const AttributeNode* at : static_cast<const ElementNode*>(n)->attributes) {
                if (at->name.localName() != u"lang" || at->name.namespaceURI() != xmlUri) continue;
                const std::u16string v = us(at->value);
                bool match = v.size() >= wanted.size() &&
                             (v.size() == wanted.size() || v[wanted.size()] == u'-');
                for (std::size_t k = 0; match && k < wanted.size(); ++k)
                    match = fold(v[k]) == fold(wanted[k]);
                setBoolean(match);
                return;
            }
        }
        setBoolean(false);
    }

    ExpressionProcessor& m_proc;
    const XPathExpression& m_x;
    const int* m_codes;
    unsigned m_count;
    EvaluationContext& m_state;
    XPathValue& m_v;
    const XPathValue* m_variableContext = nullptr;
};

// ---------------------------------------------------------------------------
// ExpressionProcessor

ExpressionProcessor::ExpressionProcessor() = default;
ExpressionProcessor::ExpressionProcessor(NameTable* names) : m_names(names) {}
ExpressionProcessor::~ExpressionProcessor() = default;

ExpandedName ExpressionProcessor::expandQName(const CVovidString& text,
                                              const ElementNode* element) {
    NameTable* table = element && element->document ? element->document->nameTable : m_names;
    if (table == nullptr) throw XSLTException(kXsltDefault);
    const int colon = text.find(u':');
    if (colon < 0) return ExpandedName(*table, text, table->emptyString(), table->emptyString());
    CVovidString prefix(g_pETC_MemMngMalloc, text.getBuffer(), static_cast<unsigned long>(colon));
    CVovidString local(g_pETC_MemMngMalloc, text.getBuffer() + colon + 1,
                       text.length() - static_cast<unsigned long>(colon) - 1);
    CVovidString uri;
    bool found = false;
    if (element != nullptr) {
        uri = element->namespaceForPrefix(prefix, &found);
    } else {
        CVovidString lower = prefix;
        lower.toLowerCase();
        if (lower == u"xml") {
            uri = CVovidString(g_pETC_MemMngMalloc, xmlNamespaceUri());
            found = true;
        }
    }
    if (!found) throw XSLTException(kXsltUndeclaredPrefix);
    return ExpandedName(*table, local, uri, prefix);
}

CVovidString ExpressionProcessor::getCheckUri(const CVovidString& prefix,
                                              const ElementNode* element) {
    bool found = false;
    if (element != nullptr) {
        CVovidString uri = element->namespaceForPrefix(prefix, &found);
        if (found) return uri;
    }
    CVovidString lower = prefix;
    lower.toLowerCase();
    if (lower == u"xml") return CVovidString(g_pETC_MemMngMalloc, xmlNamespaceUri());
    throw std::runtime_error("ExpressionProcessor::getCheckUri 'undefined prefix'");
}

XPathExpression* ExpressionProcessor::compile(const CVovidString& text,
                                              const ElementNode* element) {
    auto expression = std::make_unique<XPathExpression>();
    m_lexer.reset(text);
    for (int code = m_lexer.nextToken(); code != kTokEnd; code = m_lexer.nextToken()) {
        XPathOperand operand;
        switch (code) {
            case kTokVariable:
            case kTokQName:
            case kTokNCName:
                operand.name = expandQName(m_lexer.tokenText(), element);
                break;
            case kTokNumber:
                operand.text = m_lexer.tokenText();
                operand.number = XPathValue::stringToNumber(operand.text);
                break;
            case kTokStringDq:
            case kTokStringSq:
                operand.text = m_lexer.tokenText();
                break;
            case kTokPrefixStar: {
                const CVovidString& t = m_lexer.tokenText();
                const int colon = t.find(u':');
                CVovidString qname(g_pETC_MemMngMalloc, t.getBuffer(),
                                   static_cast<unsigned long>(colon < 0 ? 0 : colon));
                qname += u":x";
                operand.text = expandQName(qname, element).namespaceURI();
                break;
            }
            default:
                break;
        }
        expression->append(code, std::move(operand));
    }
    return expression.release();
}

void ExpressionProcessor::setContext(StylesheetNode* node, int position, int size) {
    m_state.currentContext.node = node;
    m_state.currentContext.nodeList.assign(1, node);
    m_state.currentContext.position = position;
    m_state.currentContext.size = size;
    m_state.result = XPathValue();
}

void ExpressionProcessor::setContextList(StylesheetNode* node,
                                         const std::vector<StylesheetNode*>* list, int position) {
    m_state.currentContext.node = node;
    if (list != nullptr && !list->empty()) {
        m_state.currentContext.nodeList = *list;
        m_state.currentContext.size = static_cast<int>(list->size());
        m_state.currentContext.position = position;
    } else {
        m_state.currentContext.nodeList.assign(1, node);
        m_state.currentContext.size = 1;
        m_state.currentContext.position = 1;
    }
    m_state.result = XPathValue();
}

const XPathValue& ExpressionProcessor::evaluate(const XPathExpression& expression) {
    if (expression.tokenCount() == 0) throw XSLTException(kXsltBadExpression);
    XPathEvaluator evaluator(*this, expression);
    ContextState& cs = m_state.currentContext;
    const XPathEvaluator::Ctx c{cs.node, cs.position, cs.size};
    try {
        requireEnd(evaluator.tok(evaluator.expr(0, 0, c)));
    } catch (...) {
        m_state.predicateDepth = 1;
        throw;
    }
    // The context follows a node-set result, as a step leaves it; else the
    // value of the variable reference that set it last: its node-set, and
    // for any other value an empty context (its size kept).
    XPathValue& v = m_state.result;
    const XPathValue* variable = evaluator.variableContext();
    const XPathValue* follow = v.kind == XPathValue::NodeSet ? &v : variable;
    if (follow != nullptr && follow->kind == XPathValue::NodeSet) {
        cs.nodeList = follow->nodes;
        cs.position = follow->nodes.empty() ? 0 : 1;
        cs.size = static_cast<int>(follow->nodes.size());
        cs.node = follow->nodes.empty() ? nullptr : follow->nodes.front();
    } else if (follow != nullptr) {
        cs.nodeList.clear();
        cs.position = 0;
        cs.node = nullptr;
    }
    return v;
}

const std::vector<StylesheetNode*>& ExpressionProcessor::toNodeSet(const XPathValue& value) {
    if (value.kind != XPathValue::NodeSet) throw XSLTException(kXsltNodeSetRequired);
    return value.nodes;
}

const std::vector<StylesheetNode*>& ExpressionProcessor::toFragment(const XPathValue& value) {
    if (value.kind != XPathValue::Fragment) throw XSLTException(kXsltFragmentRequired);
    return value.nodes;
}

std::vector<StylesheetNode*> ExpressionProcessor::evaluateNodeSet(const XPathExpression& e) {
    return toNodeSet(evaluate(e));
}
bool ExpressionProcessor::evaluateBoolean(const XPathExpression& e) {
    return evaluate(e).toBoolean();
}
CVovidString ExpressionProcessor::evaluateString(const XPathExpression& e) {
    return evaluate(e).toString();
}
double ExpressionProcessor::evaluateNumber(const XPathExpression& e) {
    return evaluate(e).toNumber();
}

void splitValueTemplate(std::u16string_view text,
                        const std::function<void(std::u16string_view)>& literalPart,
                        const std::function<void(std::u16string_view)>& expressionPart) {
    std::u16string literal;
    std::size_t k = 0;
    const auto addLiteral = [&] {
        if (literal.empty()) return;
        literalPart(literal);
        literal.clear();
    };
    while (k < text.size()) {
        const char16_t ch = text[k];
        if (ch == u'}') {
            if (k + 1 < text.size() && text[k + 1] == u'}') {
                literal += u'}';
                k += 2;
                continue;
            }
            throw XSLTException(kXsltAvtBraces);
        }
        if (ch != u'{') {
            literal += ch;
            ++k;
            continue;
        }
        if (k + 1 < text.size() && text[k + 1] == u'{') {
            literal += u'{';
            k += 2;
            continue;
        }
        addLiteral();
        // The expression ends at the first "}" outside its string literals.
        std::size_t close = k + 1;
        char16_t quote = 0;
        for (; close < text.size(); ++close) {
            const char16_t c = text[close];
            if (quote != 0) {
                if (c == quote) quote = 0;
            } else if (c == u'"' || c == u'\'') {
                quote = c;
            } else if (c == u'}' || c == u'{') {
                break;
            }
        }
        if (close >= text.size() || text[close] == u'{') throw XSLTException(kXsltAvtBraces);
        const std::u16string_view body = text.substr(k + 1, close - k - 1);
        if (body.find_first_not_of(u" \t\r\n") == std::u16string_view::npos)
            throw XSLTException(kXsltBadExpression);
        expressionPart(body);
        k = close + 1;
    }
    addLiteral();
}

CVovidString ExpressionProcessor::evaluateAttributeValueTemplate(const CVovidString& text,
                                                                 const ElementNode* element) {
    if (text.find(u'{') < 0 && text.find(u'}') < 0) return text;
    // The same template is met again and again at the same element: a slot
    // remembers where its parts are, checked against the text itself.
    const auto id = reinterpret_cast<std::uintptr_t>(element);
    const char16_t* const buffer = text.getBuffer();
    TemplateSlot& slot =
        m_templateSlots[((reinterpret_cast<std::uintptr_t>(buffer) ^ id) >> 4) % kTemplateSlots];
    const bool known = slot.entry != nullptr && slot.buffer == buffer && slot.element == element &&
                       slot.entry->first.size() == text.length() + 4 &&
                       std::equal(buffer, buffer + text.length(), slot.entry->first.data());
    if (!known) {
        // Prefixes resolve at the element: its identity is part of the key.
        std::u16string key = us(text);
        const std::size_t textLength = key.size();
        for (int shift = 0; shift < 64; shift += 16)
            key += static_cast<char16_t>((id >> shift) & 0xFFFF);
        auto it = m_templates.find(key);
        if (it == m_templates.end()) {
            TemplateParts parts;
            splitValueTemplate(
                std::u16string_view(key).substr(0, textLength),
                [&](std::u16string_view literal) {
                    parts.literals.push_back(makeString(literal));
                    parts.expressions.emplace_back();
                },
                [&](std::u16string_view body) {
                    parts.literals.emplace_back();
                    parts.expressions.emplace_back(compile(makeString(body), element));
                });
            it = m_templates.emplace(key, std::move(parts)).first;
        }
        slot = {buffer, element, &*it};
    }
    const TemplateParts& parts = slot.entry->second;
    // Each expression is evaluated in the context as it was; the context is
    // as it was afterwards too.
    EvaluationContext saved = m_state;
    const std::size_t count = parts.expressions.size();
    if (count == 1 && parts.expressions[0]) {
        // One expression and nothing else: its string as it is.
        CVovidString value = evaluateString(*parts.expressions[0]);
        m_state = std::move(saved);
        return value;
    }
    std::u16string out;
    for (std::size_t p = 0; p < count; ++p) {
        if (!parts.expressions[p]) {
            out += us(parts.literals[p]);
            continue;
        }
        out += us(evaluateString(*parts.expressions[p]));
        m_state = saved;
    }
    return vs(out);
}

}  // namespace RAVAZ
