// The XPath 1.0 engine: token codes and the lexer, compiled expressions,
// values and their conversions, the evaluation record and the expression
// processor that compiles and evaluates expressions over the processor's
// trees with the 27 core functions.
//
// An expression is compiled once into a flat list of tokens, each with the
// operand evaluation needs (a resolved name, a literal, a number's text);
// nothing is evaluated and no grammar is tested then. Evaluation walks the
// token list from left to right. Every failure is an XSLTException whose
// number says what went wrong (8248 an expression that is not valid, 8229 a
// node-set required, 8234 an undefined variable, ...); a function called
// with the wrong shape or argument kinds fails with the text of its number
// followed by the function's signature text.
//
// Names in an expression are interned in the name table of the stylesheet
// element given to compile (or the processor's own table), which must be the
// table of the trees the expression is evaluated over: names compare by the
// identity of their interned strings.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "styleproc/exception.h"
#include "styleproc/export.h"
#include "styleproc/nodes.h"

namespace RAVAZ {

// ---------------------------------------------------------------------------
// Token codes. Bits 8 to 14 name the family, the low byte is the slot in the
// family's table. Bit 15 marks, for the lexer only, a one-character symbol
// that can begin a two-character one.

enum XPathToken : int {
    kTokVariable = 0x101,
    kTokNumber = 0x102,
    kTokStringDq = 0x103,
    kTokStringSq = 0x104,

    kTokAnd = 0x201,
    kTokOr = 0x202,
    kTokMod = 0x203,
    kTokDiv = 0x204,
    kTokUnion = 0x205,
    kTokPlus = 0x206,
    kTokMinus = 0x207,
    kTokEqual = 0x208,
    kTokNotEqual = 0x209,
    kTokLess = 0x820A,
    kTokLessEqual = 0x20B,
    kTokGreater = 0x820C,
    kTokGreaterEqual = 0x20D,
    kTokMultiply = 0x20E,

    kTokFunctionFirst = 0x401,  // last ... element-available, in table order
    kTokFunctionLast = 0x424,
    kTokNotAFunction = 0x4FF,  // a table word followed by "(" that names no function

    kTokAncestor = 0x801,
    kTokAncestorOrSelf = 0x802,
    kTokAttribute = 0x803,
    kTokChild = 0x804,
    kTokDescendant = 0x805,
    kTokDescendantOrSelf = 0x806,
    kTokFollowing = 0x807,
    kTokFollowingSibling = 0x808,
    kTokNamespace = 0x809,
    kTokParent = 0x80A,
    kTokPreceding = 0x80B,
    kTokPrecedingSibling = 0x80C,
    kTokSelf = 0x80D,
    kTokDot = 0x880E,
    kTokDotDot = 0x80F,
    kTokAt = 0x810,

    kTokComment = 0x1001,
    kTokText = 0x1002,
    kTokNode = 0x1003,
    kTokProcessingInstruction = 0x1004,
    kTokPatternPI = 0x1005,  // made by the pattern compiler only
    kTokQName = 0x1006,
    kTokNCName = 0x1007,
    kTokPrefixStar = 0x1008,
    kTokStar = 0x1009,

    kTokLeftBracket = 0x2001,
    kTokRightBracket = 0x2002,

    kTokLeftParen = 0x4001,
    kTokRightParen = 0x4002,
    kTokComma = 0x4003,
    kTokSlash = 0xC804,
    kTokDoubleSlash = 0x4805,

    kTokEnd = 0xFFFF,
};

// Function codes in the order of the function table.
enum XPathFunction : int {
    kFnLast = 0x401,
    kFnPosition,
    kFnCount,
    kFnId,
    kFnLocalName,
    kFnNamespaceUri,
    kFnName,
    kFnString,
    kFnConcat,
    kFnStartsWith,
    kFnContains,
    kFnSubstringBefore,
    kFnSubstringAfter,
    kFnSubstring,
    kFnStringLength,
    kFnNormalizeSpace,
    kFnTranslate,
    kFnBoolean,
    kFnNot,
    kFnTrue,
    kFnFalse,
    kFnLang,
    kFnNumber,
    kFnSum,
    kFnFloor,
    kFnCeiling,
    kFnRound,
    kFnDocument,
    kFnKey,
    kFnFormatNumber,
    kFnCurrent,
    kFnUnparsedEntityUri,
    kFnGenerateId,
    kFnSystemProperty,
    kFnFunctionAvailable,
    kFnElementAvailable,
};

// The one table of words and symbols of the process, filled once (thread-safe).
class STYLEPROC_API XPathTokenTable {
  public:
    static const XPathTokenTable& instance();
    // The code of a word or symbol (case-sensitive), or 0xFFFF.
    int lookup(const char16_t* p, std::size_t n) const;
    int lookup(const CVovidString& s) const { return lookup(s.getBuffer(), s.length()); }
    std::size_t size() const { return m_entries.size(); }

  private:
    XPathTokenTable();
    struct Entry {
        std::u16string key;
        int code;
    };
    void insert(const char16_t* key, int code);
    std::vector<std::vector<Entry>> m_buckets;
    std::vector<const Entry*> m_entries;
    std::vector<std::unique_ptr<Entry>> m_storage;
};

// Splits an expression text into tokens (XPath 1.0 section 3.7: a "*" or an
// operator name after a token that can end an operand is an operator).
class STYLEPROC_API XPathLexer {
  public:
    XPathLexer();
    void reset(const CVovidString& text);
    // The next token's code, 0xFFFF at the end; lexical errors raise 8248.
    int nextToken();
    const CVovidString& tokenText() const { return m_tokenText; }

  private:
    int next();
    void back() { --m_pos; }
    int peek() const { return m_pos < m_length ? m_text[m_pos] : 0; }
    void skipSpace();
    void readName();
    bool operatorContext() const;
    bool readNumber(bool afterPoint);

    std::u16string m_text;
    int m_length = 0;
    int m_pos = 0;
    int m_previous = kTokEnd;
    CVovidString m_tokenText;
    std::u16string m_buffer;
};

// The operand of one token of a compiled expression.
struct STYLEPROC_API XPathOperand {
    ExpandedName name;  // $name, QName and NCName tokens
    CVovidString text;  // literal text, number text, or the URI of prefix:*
    double number = 0;  // number tokens: the value of the text
};

class STYLEPROC_API XPathExpression {
  public:
    XPathExpression() = default;
    XPathExpression(const XPathExpression& other) = default;
    virtual ~XPathExpression();

    // Code of token i; 0 when i is outside the list.
    int tokenAt(int i) const {
        return i >= 0 && i < static_cast<int>(m_codes.size()) ? m_codes[static_cast<std::size_t>(i)]
                                                              : 0;
    }
    const XPathOperand& operandAt(int i) const { return m_operands[static_cast<std::size_t>(i)]; }
    int tokenCount() const { return static_cast<int>(m_codes.size()); }
    // The codes of the tokens, tokenCount() of them.
    const int* tokenCodes() const { return m_codes.data(); }
    void append(int code, XPathOperand operand) {
        m_codes.push_back(code);
        m_operands.push_back(std::move(operand));
    }

  private:
    std::vector<int> m_codes;
    std::vector<XPathOperand> m_operands;
};

// ---------------------------------------------------------------------------
// Values

class STYLEPROC_API XPathValue {
  public:
    enum Kind : int { Fragment = 0, NodeSet = 1, Boolean = 2, String = 3, Number = 4, Unset = 5 };

    XPathValue() = default;
    XPathValue(const XPathValue& other);
    XPathValue(XPathValue&& other) noexcept = default;
    XPathValue& operator=(const XPathValue& other);
    XPathValue& operator=(XPathValue&& other) noexcept = default;
    virtual ~XPathValue();

    static XPathValue fromNumber(double d);
    static XPathValue fromBoolean(bool b);
    static XPathValue fromString(const CVovidString& s);

    double toNumber() const;
    bool toBoolean() const;
    // 8232 for an unset value.
    CVovidString toString() const;
    bool isNodeList() const { return kind == NodeSet || kind == Fragment; }

    static double stringToNumber(const char16_t* p, std::size_t n);
    static double stringToNumber(const CVovidString& s) {
        return stringToNumber(s.getBuffer(), s.length());
    }
    // XPath 1.0 section 4.2: as many digits as tell the number apart, no exponent.
    static CVovidString numberToString(double d);
    static CVovidString booleanToString(bool b);
    // round(): the nearest integer, halves towards positive infinity
    // (round(-2.5) is -2, round(-0.4) is -0); NaN, infinities and zeros unchanged.
    static double roundHalfUp(double d);

    int kind = Unset;
    CVovidString string;
    std::vector<StylesheetNode*> nodes;
    double number = 0;
    bool boolean = false;
    bool reverseAxis = false;
};

// ---------------------------------------------------------------------------
// Evaluation records

struct STYLEPROC_API ContextState {
    StylesheetNode* node = nullptr;
    std::vector<StylesheetNode*> nodeList;
    int size = 0;
    int position = 0;
};

class TransformContext;

class STYLEPROC_API EvaluationContext {
  public:
    EvaluationContext() = default;
    // Copies the context, the transformation, the pending names, the current
    // instruction and the result; the copy has no saved contexts and
    // predicate depth 1.
    EvaluationContext(const EvaluationContext& other);
    EvaluationContext& operator=(const EvaluationContext& other) = default;
    virtual ~EvaluationContext();

    std::vector<StylesheetNode*>& contextNodeList() { return currentContext.nodeList; }
    StylesheetNode* contextNode() const { return currentContext.node; }
    int contextSize() const { return currentContext.size; }
    int contextPosition() const { return currentContext.position; }

    ContextState currentContext;
    std::vector<ContextState> savedContexts;
    int predicateDepth = 1;
    TransformContext* transformContext = nullptr;
    std::vector<const ExpandedName*> pendingVariables;
    const StylesheetNode* currentInstruction = nullptr;
    XPathValue result;
};
using XPathResult = EvaluationContext;

// One step of a compiled match-pattern alternative: three token positions.
class STYLEPROC_API PatternStep {
  public:
    PatternStep(int separator, int nodeTest, int predicate)
        : separatorIndex(separator), nodeTestIndex(nodeTest), predicateIndex(predicate) {}
    virtual ~PatternStep();
    int separatorIndex;
    int nodeTestIndex;
    int predicateIndex;
};

class VariableStore;
class VariableInstruction;

// The run-time state of one transformation that the XPath engine reads: the
// XSLT current node (absolute paths start at its root), the variable store
// and the stylesheet's top-level declarations.
class STYLEPROC_API TransformContext {
  public:
    TransformContext();
    virtual ~TransformContext();
    // The top-level xsl:variable or xsl:param of a name, or null.
    virtual VariableInstruction* findGlobal(const ExpandedName& name);

    StylesheetNode* currentNode = nullptr;
    class ExpressionProcessor* processor = nullptr;  // not owned
    std::unique_ptr<VariableStore> variables;

    // The XSLT current node list (not owned; null for the list of the
    // current node alone), the 1-based position in it and its size.
    const std::vector<StylesheetNode*>* currentNodeList = nullptr;
    int currentPosition = 1;
    int currentSize = 1;
    // The template rule being instantiated, or null.
    const struct TemplateRule* currentTemplateRule = nullptr;
    // Trees that live until the end of the run (result tree fragments).
    std::vector<std::unique_ptr<RootNode>> ownedTrees;
    // Numbers given by generate-id(), one per node asked about, unique over
    // the run.
    std::unordered_map<const StylesheetNode*, std::uint64_t> generatedIds;

    // The XSLT functions that reach into the stylesheet and the run. Without
    // a transformation they fail with 8248.
    // key(): the nodes of the trees of `roots` whose key `name` has one of
    // `values`; 8192 (naming the key) when the stylesheet declares none.
    virtual std::vector<StylesheetNode*> keyNodes(const ExpandedName& name,
                                                  const std::vector<std::u16string>& values,
                                                  const std::vector<StylesheetNode*>& roots);
    // document(): the root of the tree of an absolute URI, built on the
    // first call for it and the same for every later one.
    virtual StylesheetNode* loadDocument(const std::u16string& uri);
    // format-number() with the decimal format of a name (null: the default).
    virtual CVovidString formatNumber(double number, const CVovidString& pattern,
                                      const ExpandedName* format);
};

// ---------------------------------------------------------------------------
// The expression processor

class STYLEPROC_API ExpressionProcessor {
  public:
    ExpressionProcessor();
    explicit ExpressionProcessor(NameTable* names);
    virtual ~ExpressionProcessor();
    ExpressionProcessor(const ExpressionProcessor&) = delete;
    ExpressionProcessor& operator=(const ExpressionProcessor&) = delete;

    // The table names are interned in when compile is given no element.
    void setNameTable(NameTable* names) { m_names = names; }

    // A new compiled expression owned by the caller. Prefixes are resolved
    // at `element` (8205 for an undeclared one); lexical errors raise 8248.
    XPathExpression* compile(const CVovidString& text, const ElementNode* element = nullptr);
    // The expanded name of a QName written at `element`.
    ExpandedName expandQName(const CVovidString& text, const ElementNode* element);
    // The namespace URI of a prefix at a stylesheet element, for the pattern
    // compiler: "xml" in any case is always bound; another undeclared prefix
    // raises the text "ExpressionProcessor::getCheckUri 'undefined prefix'".
    CVovidString getCheckUri(const CVovidString& prefix, const ElementNode* element);

    void setTransformContext(TransformContext* context) { m_state.transformContext = context; }
    void setCurrentInstruction(const StylesheetNode* element) {
        m_state.currentInstruction = element;
    }
    void setContext(StylesheetNode* node, int position, int size);
    void setContextList(StylesheetNode* node, const std::vector<StylesheetNode*>* list,
                        int position);

    // The result stays valid until the next evaluation or context change.
    const XPathValue& evaluate(const XPathExpression& expression);
    std::vector<StylesheetNode*> evaluateNodeSet(const XPathExpression& expression);
    bool evaluateBoolean(const XPathExpression& expression);
    CVovidString evaluateString(const XPathExpression& expression);
    double evaluateNumber(const XPathExpression& expression);

    // 8229 unless a node-set; 8230 unless a result tree fragment.
    static const std::vector<StylesheetNode*>& toNodeSet(const XPathValue& value);
    static const std::vector<StylesheetNode*>& toFragment(const XPathValue& value);
    static CVovidString toStringValue(const XPathValue& value) { return value.toString(); }
    static double toNumber(const XPathValue& value) { return value.toNumber(); }
    static bool toBoolean(const XPathValue& value) { return value.toBoolean(); }

    // Text outside braces is copied, each braced expression is evaluated to a
    // string in the same context; 8284 for unbalanced braces, 8248 for "{}".
    CVovidString evaluateAttributeValueTemplate(const CVovidString& text,
                                                const ElementNode* element = nullptr);

    EvaluationContext& state() { return m_state; }

    // How deeply operands, arguments and predicates may nest (global
    // variables evaluated on the way included); a deeper expression fails
    // with 8248 before it can exhaust the stack.
    static constexpr int kMaxExpressionDepth = 256;

  private:
    friend class XPathEvaluator;
    int m_depth = 0;  // nesting of the evaluations running on this processor
    NameTable* m_names = nullptr;
    XPathLexer m_lexer;
    EvaluationContext m_state;
    struct TemplateParts {
        std::vector<CVovidString> literals;  // empty where a part is compiled
        std::vector<std::unique_ptr<XPathExpression>> expressions;
    };
    std::map<std::u16string, TemplateParts> m_templates;
    // Where the parts of a template text met lately are (text buffer, element).
    struct TemplateSlot {
        const char16_t* buffer = nullptr;
        const ElementNode* element = nullptr;
        const std::pair<const std::u16string, TemplateParts>* entry = nullptr;
    };
    static constexpr std::size_t kTemplateSlots = 64;
    TemplateSlot m_templateSlots[kTemplateSlots];
    // generate-id() numbers outside a transformation.
    std::unordered_map<const StylesheetNode*, std::uint64_t> m_generatedIds;
    // Argument lists of function calls, kept empty with their room between calls.
    std::vector<std::vector<XPathValue>> m_argumentLists;
    // Node lists of steps and values done with, kept empty with their room.
    std::vector<std::vector<StylesheetNode*>> m_spareNodeLists;
};

// The signature text of a function code ("Function: number count(node-set)").
STYLEPROC_API const char16_t* functionSignature(int code);

}  // namespace RAVAZ
