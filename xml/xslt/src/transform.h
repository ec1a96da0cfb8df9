// The run of a transformation (internal): match patterns, the template
// rule index, and the transformation context with the operations the
// instructions use.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "styleproc/stylesheet.h"

namespace RAVAZ {

// One "|" alternative of a match pattern: its tokens (compiled at the
// pattern's element), its steps left to right, how it begins, and for a
// step with predicates the expression that selects the step's candidates
// from the parent of a node ("../axis::test[...]").
struct PatternAlternative {
    enum Start { kRelative, kRoot, kAnywhere };
    std::shared_ptr<XPathExpression> tokens;
    std::vector<PatternStep> steps;
    std::vector<int> axes;  // per step: kAttributeNode or kElementNode (principal type)
    std::vector<std::unique_ptr<XPathExpression>> predicates;  // per step, or null
    // Per step, each of its predicates alone, when none of them can read the
    // node's place among the step's candidates (position(), last()) or leave
    // a trace in the run by being evaluated (generate-id(), document(),
    // key()): a node then passes the step when each is true of it alone,
    // unless one is a number (a position). Empty for the other steps.
    std::vector<std::vector<std::unique_ptr<XPathExpression>>> ownPredicates;
    std::unique_ptr<XPathExpression> call;  // id(...) or key(...) at the start, or null
    int start = kRelative;
    bool rootOnly = false;  // the pattern "/"
    double priority = std::numeric_limits<double>::quiet_NaN();
    int sequence = 0;
    const TemplateRule* rule = nullptr;
    // False when a predicate reads a variable or current(): its outcome
    // then depends on more than the node and its siblings.
    bool caching = true;
    // One step with no predicate and a node test that the list the
    // alternative is filed in already answers (a name, "*", node(), text(),
    // comment(), processing-instruction()): filed there, it matches.
    bool filedMatches = false;
    // Filtered candidate lists per step and parent node.
    mutable std::vector<std::unordered_map<const StylesheetNode*, std::vector<StylesheetNode*>>>
        cache;
};

// Refuses an expression that is not well formed, with the number the
// evaluator would raise.
void checkExpressionSyntax(const XPathExpression& expression);
// Splits an attribute value template into its literal parts and the texts
// of its expressions, in order; 8284 for braces that do not match, 8248 for
// an empty expression.
void splitValueTemplate(std::u16string_view text,
                        const std::function<void(std::u16string_view)>& literalPart,
                        const std::function<void(std::u16string_view)>& expressionPart);

// Compiles a match pattern into its alternatives; 8195 for a pattern that is
// not valid (the message names the reason).
std::vector<std::unique_ptr<PatternAlternative>> compilePattern(const CVovidString& text,
                                                                const ElementNode* element,
                                                                ExpressionProcessor& compiler);

// The template rules of a run, filed by the node kind and name their
// patterns can match.
class TemplateMatcher {
  public:
    explicit TemplateMatcher(ExpressionProcessor& processor) : m_processor(processor) {}
    void addTemplate(const TemplateRule& rule, ExpressionProcessor& compiler);
    // The rule for a node in a mode (null mode: the default one), or null.
    // With `importsOf`, only rules of the modules that module imports. Each
    // list holds the alternatives best first (import precedence, priority,
    // then the later one), so the first that matches is the rule.
    const TemplateRule* findTemplate(StylesheetNode* node, const ExpandedName* mode,
                                     const ModuleRecord* importsOf);
    bool matches(StylesheetNode* node, const PatternAlternative& alternative);

  private:
    // With `predicates` false only the node tests and the steps' places are
    // asked (the predicates pass).
    bool matchStep(StylesheetNode* node, const PatternAlternative& a, int i, bool predicates);
    bool testNode(const StylesheetNode* node, const PatternAlternative& a, int i) const;
    bool passPredicates(StylesheetNode* node, const PatternAlternative& a, int i);
    void file(std::unique_ptr<PatternAlternative> alternative);

    ExpressionProcessor& m_processor;
    std::vector<std::unique_ptr<PatternAlternative>> m_all;
    std::unordered_map<std::size_t, std::vector<const PatternAlternative*>> m_elements;
    std::unordered_map<std::size_t, std::vector<const PatternAlternative*>> m_attributes;
    std::vector<const PatternAlternative*> m_anyElement, m_anyAttribute, m_root, m_text, m_comment,
        m_pi;
    int m_sequence = 0;
};

class Transformation final : public TransformContext {
  public:
    Transformation(RootNode* source, Stylesheet& stylesheet);
    ~Transformation() override;
    VariableInstruction* findGlobal(const ExpandedName& name) override;
    std::vector<StylesheetNode*> keyNodes(const ExpandedName& name,
                                          const std::vector<std::u16string>& values,
                                          const std::vector<StylesheetNode*>& roots) override;
    StylesheetNode* loadDocument(const std::u16string& uri) override;
    CVovidString formatNumber(double number, const CVovidString& pattern,
                              const ExpandedName* format) override;
    // True when a node matches a pattern written at a stylesheet element
    // (compiled once per run).
    bool matchesPattern(StylesheetNode* node, const CVovidString& pattern, const ElementNode* at);

    // Sets the processor's context to the current node, position and size,
    // with `at` as the instruction whose declarations resolve prefixes.
    void prepare(const ElementNode* at);
    // The value of an expression in the current context (a copy).
    XPathValue evaluate(const XPathExpression& x, const ElementNode* at);
    CVovidString evaluateString(const XPathExpression& x, const ElementNode* at);
    bool evaluateBoolean(const XPathExpression& x, const ElementNode* at);
    CVovidString expandTemplate(const struct ValueTemplate& v, const ElementNode* at);

    // The parts of the attribute sets of a name, lower import precedence
    // first, found in the stylesheet once per run.
    const std::vector<const AttributeSetPart*>& attributeSets(const ExpandedName& name);

    // The nodes an expression selects, in document order, in `out`; 8229
    // when its value is no node-set.
    void selectNodes(const XPathExpression& x, const ElementNode* at,
                     std::vector<StylesheetNode*>& out);

    // A node list for the run's instructions, taken from the lists given
    // back before and given back when it goes: processing a tree then makes
    // lists only as deep as its templates nest, not one per element.
    class SpareList {
      public:
        explicit SpareList(Transformation& t);
        ~SpareList();
        SpareList(const SpareList&) = delete;
        SpareList& operator=(const SpareList&) = delete;
        std::vector<StylesheetNode*> nodes;

      private:
        Transformation& m_t;
    };

    // Processes every node of a list with its template rule (or the
    // built-in one) in a mode.
    void applyTemplates(const std::vector<StylesheetNode*>& nodes, const ExpandedName* mode,
                        ResultHandler& out);
    void applyBuiltIn(StylesheetNode* node, const ExpandedName* mode, ResultHandler& out);
    void instantiate(const TemplateRule& rule, ResultHandler& out);

    Stylesheet& sheet;
    RootNode* source;
    ExpressionProcessor xpath;
    TemplateMatcher matcher;
    const ExpandedName* currentMode = nullptr;
    std::vector<const AttributeSetPart*> expandingSets;
    int generatedPrefixes = 0;
    int depth = 0;            // nesting of template instantiations
    bool terminated = false;  // stopped by xsl:message terminate="yes"
    // The result tree fragments of local variables and parameters, newest
    // last. A fragment is reached only through the values of variables,
    // which are bound in the block that made it or in calls made from it: a
    // block frees those it made when its variables go.
    std::vector<std::unique_ptr<RootNode>> localFragments;

  private:
    // The nodes of one key name per tree and value, made on first use.
    struct KeyIndex {
        ExpandedName name;
        std::vector<const KeyDefinition*> definitions;
        std::vector<std::vector<std::unique_ptr<PatternAlternative>>> patterns;
        std::unordered_map<const StylesheetNode*,
                           std::unordered_map<std::u16string, std::vector<StylesheetNode*>>>
            trees;
    };
    KeyIndex* keyIndex(const ExpandedName& name);
    void fileKeys(KeyIndex& index, StylesheetNode* node,
                  std::unordered_map<std::u16string, std::vector<StylesheetNode*>>& table);
    std::unordered_map<std::size_t, std::vector<std::unique_ptr<KeyIndex>>> m_keys;
    std::unordered_map<std::u16string, RootNode*> m_documents;  // by absolute URI
    std::map<std::pair<const ElementNode*, std::u16string>,
             std::vector<std::unique_ptr<PatternAlternative>>>
        m_patterns;
    std::uint32_t m_orderHigh = 0;  // last order number given in the run's trees
    std::vector<std::vector<StylesheetNode*>> m_spareLists;
    // By the identity hash of the name: the name and its parts.
    std::unordered_multimap<std::size_t,
                            std::pair<ExpandedName, std::vector<const AttributeSetPart*>>>
        m_attributeSets;

  public:
    // Keeps the current node, list, position and size, and restores them.
    struct Saved {
        explicit Saved(Transformation& t)
            : node(t.currentNode),
              list(t.currentNodeList),
              position(t.currentPosition),
              size(t.currentSize),
              m_t(t) {}
        ~Saved() {
            m_t.currentNode = node;
            m_t.currentNodeList = list;
            m_t.currentPosition = position;
            m_t.currentSize = size;
        }
        Saved(const Saved&) = delete;
        Saved& operator=(const Saved&) = delete;

        StylesheetNode* node;
        const std::vector<StylesheetNode*>* list;
        int position, size;

      private:
        Transformation& m_t;
    };
};

// Resolves a reference against a base URI: a leading "/" is a path on the
// base's host (a file path for a file base), "../" never climbs above the
// host or the file system's root.
std::u16string resolveUri(std::u16string_view base, std::u16string_view href);

// The base of a reference in a stylesheet or document given as text, which
// has none: the current folder's file URI.
std::u16string baseOfText();

// Deepest nesting of template instantiations before the run is stopped.
constexpr int kMaxTemplateDepth = 20000;

}  // namespace RAVAZ
