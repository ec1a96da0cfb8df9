// The compiled stylesheet: its modules (the trees of the principal
// stylesheet and of every included or imported one), template rules, named
// templates, top-level variables and parameters, attribute sets, namespace
// aliases, white-space rules, keys and output settings, and the instruction
// objects the templates are compiled into.
//
// A stylesheet is read through the parser into a tree per module (text that
// is only white space dropped, except in xsl:text and under
// xml:space="preserve"); the compiler then walks the trees. Expressions and
// patterns are compiled at the stylesheet elements that carry them, whose
// declarations resolve their prefixes: the trees stay as long as the
// stylesheet.
#pragma once

#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "styleproc/output.h"
#include "styleproc/sourcetree.h"
#include "styleproc/variables.h"
#include "styleproc/xpath.h"

namespace RAVAZ {

class Transformation;
class Stylesheet;

// The namespace of the XSLT elements.
STYLEPROC_API const char16_t* xsltNamespaceUri();

// Import precedence of one stylesheet module (an included module shares
// the record of the module that includes it). Modules are numbered when
// their reading ends, so a module's number is above those of every module it
// imports, and a later import's numbers are above an earlier one's. The
// modules a module imports, directly or further down, hold the numbers from
// `lowest` to `precedence` - 1.
struct ModuleRecord {
    int precedence = 0;
    int lowest = 0;
};

// One compiled instruction of a template body.
class Instruction {
  public:
    explicit Instruction(const ElementNode* element) : m_element(element) {}
    virtual ~Instruction();
    Instruction(const Instruction&) = delete;
    Instruction& operator=(const Instruction&) = delete;
    virtual void execute(Transformation& t, ResultHandler& out) const = 0;
    // The stylesheet element the instruction was compiled from.
    const ElementNode* element() const { return m_element; }

  protected:
    const ElementNode* m_element;
};

// A sequence of instructions run in a scope of its own: variables bound in
// it are gone at its end. The scope node holds the block's variables as
// children, as the variable store expects of a scope.
class Block {
  public:
    Block();
    ~Block();
    Block(const Block&) = delete;
    Block& operator=(const Block&) = delete;
    void run(Transformation& t, ResultHandler& out) const;
    bool empty() const { return m_steps.empty(); }
    std::vector<std::unique_ptr<Instruction>>& steps() { return m_steps; }
    const std::vector<std::unique_ptr<Instruction>>& steps() const { return m_steps; }
    ElementNode& scope() { return m_scope; }

  private:
    ElementNode m_scope;
    std::vector<std::unique_ptr<Instruction>> m_steps;
};

// xsl:variable, xsl:param and xsl:with-param: a select expression, or
// content captured as a result tree fragment, or the empty string.
class BoundVariable final : public VariableInstruction {
  public:
    enum Role { kVariable, kParam, kWithParam };
    BoundVariable(const ExpandedName& name, Role role, const ElementNode* element);
    const ExpandedName& variableName() const override { return m_name; }
    bool isVariable() const override { return m_role == kVariable; }
    XPathValue* evaluate(TransformContext& context) override;

    Role role() const { return m_role; }
    const ElementNode* source() const { return m_source; }
    std::unique_ptr<XPathExpression> select;
    std::unique_ptr<Block> content;
    ModuleRecord* module = nullptr;
    bool global = false;  // a top-level declaration (evaluated at the source root)
    // A value given to the facade: evaluated with no context node, while the
    // current node (the root a path from "/" starts at) is the source root.
    bool withoutContextNode = false;

  private:
    ExpandedName m_name;
    Role m_role;
    const ElementNode* m_source;
};

// One xsl:template.
struct TemplateRule {
    const ElementNode* element = nullptr;
    CVovidString match;  // "" for a template without a pattern
    bool hasName = false;
    ExpandedName name;
    bool hasMode = false;
    ExpandedName mode;
    double priority = std::numeric_limits<double>::quiet_NaN();
    ModuleRecord* module = nullptr;
    int position = 0;  // place among the template rules
    Block body;
};

// One xsl:attribute-set declaration (sets of one name are used together).
struct AttributeSetPart {
    const ElementNode* element = nullptr;
    ExpandedName name;
    std::vector<ExpandedName> uses;
    Block attributes;
    ModuleRecord* module = nullptr;
    bool misplacedChild = false;  // a child other than xsl:attribute: 8194 when applied
};

// xsl:namespace-alias: the result prefix and URI for a stylesheet URI.
struct NamespaceAlias {
    CVovidString resultPrefix;
    CVovidString resultUri;
};

// xsl:key (read and kept; key() uses them).
struct KeyDefinition {
    const ElementNode* element = nullptr;
    ExpandedName name;
    CVovidString match;
    std::unique_ptr<XPathExpression> use;
};

// xsl:decimal-format: the symbols format-number() reads its patterns with.
struct STYLEPROC_API DecimalFormat {
    bool named = false;  // false: the default format
    // The one-character symbols, each a whole character (a code point).
    ExpandedName name;
    char32_t decimalSeparator = u'.';
    char32_t groupingSeparator = u',';
    char32_t percent = u'%';
    char32_t perMille = u'\u2030';
    char32_t zeroDigit = u'0';
    char32_t digit = u'#';
    char32_t patternSeparator = u';';
    char32_t minusSign = u'-';
    std::u16string infinity = u"Infinity";
    std::u16string nan = u"NaN";
    // Every symbol equal (the name aside).
    bool sameSymbols(const DecimalFormat& o) const;
    bool operator==(const DecimalFormat& o) const { return sameSymbols(o); }
    bool operator!=(const DecimalFormat& o) const { return !sameSymbols(o); }
};

// A number written by a format-number() pattern with a format's symbols;
// XSLTException 8201 (with the reason) for a pattern that is not valid.
STYLEPROC_API std::u16string formatNumberPattern(double number, std::u16string_view pattern,
                                                 const DecimalFormat& format);

// xsl:strip-space and xsl:preserve-space: each name test with its import
// precedence, default priority and kind (strip or preserve).
class STYLEPROC_API StripRules final : public WhitespaceRules {
  public:
    struct Rule {
        ExpandedName name;  // local name "*" for a wildcard
        bool anyName = false;
        bool anyLocal = false;  // prefix:*
        bool strip = false;
        int precedence = 0;
        int order = 0;
    };
    bool stripText(const ElementNode* element) const override;
    bool empty() const { return m_rules.empty(); }
    void add(Rule rule) { m_rules.push_back(std::move(rule)); }

  private:
    std::vector<Rule> m_rules;
};

// Called with the URI of each module that xsl:include or xsl:import reads
// and of each document that document() reads, before it is read; it throws
// (an XSLTException) to refuse it. The caller's policy for what a
// stylesheet may read.
using ResourceCheck = std::function<void(const CVovidString& uri)>;

class STYLEPROC_API Stylesheet {
  public:
    explicit Stylesheet(NameTable& names);
    ~Stylesheet();
    Stylesheet(const Stylesheet&) = delete;
    Stylesheet& operator=(const Stylesheet&) = delete;

    NameTable& names() { return m_names; }
    ExpressionProcessor& compiler() { return m_compiler; }

    // Tables, filled by the compiler and read by the transformation.
    std::vector<std::unique_ptr<RootNode>> modules;  // the principal module first
    std::vector<std::unique_ptr<ModuleRecord>> moduleRecords;
    std::vector<std::unique_ptr<TemplateRule>> templates;  // every xsl:template
    std::vector<TemplateRule*> rules;                      // those with a match pattern
    std::unordered_map<std::size_t, std::vector<TemplateRule*>> namedTemplates;
    std::vector<std::unique_ptr<BoundVariable>> globals;
    std::vector<std::unique_ptr<AttributeSetPart>> attributeSets;
    std::map<std::u16string, NamespaceAlias> aliases;
    std::vector<std::unique_ptr<KeyDefinition>> keys;
    std::unique_ptr<DecimalFormat> defaultDecimalFormat;         // null: none declared
    std::vector<std::unique_ptr<DecimalFormat>> decimalFormats;  // the named ones
    StripRules whitespace;
    OutputParameters output;
    std::vector<CVovidString> loadedUris;
    // The principal module's text when the stylesheet was given as text (it
    // has no URI to read it again from: document("") reads this); empty
    // otherwise.
    CVovidString principalText;
    CVovidString version;
    ResourceCheck resourceCheck;  // empty: everything may be read
    // The principal xsl:stylesheet element (a simplified stylesheet's
    // document element): the parameters given to a run are compiled and
    // evaluated there.
    const ElementNode* element = nullptr;

    TemplateRule* findNamedTemplate(const ExpandedName& name) const;
    BoundVariable* findGlobal(const ExpandedName& name) const;
    std::vector<const AttributeSetPart*> findAttributeSets(const ExpandedName& name) const;
    const NamespaceAlias* findAlias(const CVovidString& uri) const;

  private:
    NameTable& m_names;
    ExpressionProcessor m_compiler;
};

// Compiles the stylesheet of a system id (path or URI) or of a text. With
// embedded, an xml-stylesheet processing instruction before the document
// element that names "#id" (type text/xml, application/xml or text/xsl)
// makes the xsl:stylesheet element of that ID, anywhere in the document,
// the stylesheet (8255 when there is none). Errors:
// ModifiedSAXParseException (a module is no well-formed XML), XSLTException.
// The check, when given, sees every module included or imported.
STYLEPROC_API std::unique_ptr<Stylesheet> compileStylesheet(const CVovidString& systemId,
                                                            NameTable& names, bool embedded,
                                                            const ResourceCheck& check = {});
STYLEPROC_API std::unique_ptr<Stylesheet> compileStylesheetText(const CVovidString& text,
                                                                NameTable& names,
                                                                const ResourceCheck& check = {});

// A parameter given through the processor's interface: the name (a QName),
// the value (an XPath expression) and the namespace URI of the name.
struct TopLevelParameter {
    CVovidString name;
    CVovidString value;
    CVovidString uri;
};

// Runs one transformation of a source tree into a result handler.
// stoppedByMessage, when given, tells whether an xsl:message with
// terminate="yes" ended the run.
STYLEPROC_API void runTransformation(RootNode* source, Stylesheet& stylesheet,
                                     ResultHandler& result,
                                     const std::vector<TopLevelParameter>* parameters,
                                     bool* stoppedByMessage = nullptr);

}  // namespace RAVAZ
