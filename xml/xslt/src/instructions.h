// The instruction classes of template bodies (internal to the library).
#pragma once

#include <memory>
#include <vector>

#include "styleproc/stylesheet.h"

namespace RAVAZ {

// An attribute value template: the text, and whether it holds braces at
// all (a plain text is used as it is). A template with braces is kept in
// parts, compiled once at its element: literal text, or an expression whose
// string value is put in its place.
struct ValueTemplate {
    CVovidString text;
    bool plain = true;
    bool given = false;
    struct Part {
        CVovidString literal;
        std::shared_ptr<const XPathExpression> expression;  // null: the literal
    };
    std::vector<Part> parts;
    void set(const CVovidString& t);
};

// Literal text and xsl:text.
class LiteralText final : public Instruction {
  public:
    LiteralText(const ElementNode* e, const CVovidString& text, bool raw)
        : Instruction(e), m_text(text), m_raw(raw) {}
    void execute(Transformation& t, ResultHandler& out) const override;

  private:
    CVovidString m_text;
    bool m_raw;
};

// The attribute sets a literal result element, xsl:copy or xsl:element
// uses. The names are expanded when the stylesheet is compiled; one that
// cannot be (an undeclared prefix) keeps its error, raised where the
// element or instruction runs.
struct AttributeSetUses {
    std::vector<ExpandedName> names;
    int error = 0;
    bool empty() const { return names.empty() && error == 0; }
};

// A literal result element.
class LiteralElement final : public Instruction {
  public:
    using Instruction::Instruction;
    void execute(Transformation& t, ResultHandler& out) const override;

    ResultName name;
    std::vector<NamespaceBinding> namespaces;
    struct Attribute {
        ResultName name;
        ValueTemplate value;
    };
    std::vector<Attribute> attributes;
    AttributeSetUses uses;
    Block content;
};

// Binds a local variable or parameter of its block.
class VariableStep final : public Instruction {
  public:
    VariableStep(const ElementNode* e, BoundVariable* variable)
        : Instruction(e), m_variable(variable) {}
    void execute(Transformation& t, ResultHandler& out) const override;

  private:
    BoundVariable* m_variable;  // a child of the block's scope node
};

// The xsl:with-param elements of a call; the scope node owns them.
struct ParameterList {
    ElementNode holder;
    std::vector<BoundVariable*> items;
    ParameterList() = default;
    ParameterList(const ParameterList&) = delete;
    ParameterList& operator=(const ParameterList&) = delete;
    // Opens a parameter frame and binds the values (8218 for a name given twice).
    void bind(Transformation& t) const;
};

// One xsl:sort key: its select expression (null: the node's string value)
// and its attributes, attribute value templates expanded at each run.
struct SortKey {
    const ElementNode* element = nullptr;
    std::unique_ptr<XPathExpression> select;
    ValueTemplate order, dataType, caseOrder;
};

// xsl:number: the numbers of a value, or of the current node's place
// counted at level single, multiple or any, written by a format
// (src/number.cpp).
class NumberInstruction final : public Instruction {
  public:
    using Instruction::Instruction;
    void execute(Transformation& t, ResultHandler& out) const override;
    enum Level { kSingle, kMultiple, kAny };
    std::unique_ptr<XPathExpression> value;
    int level = kSingle;
    CVovidString count, from;  // patterns; empty when not given
    ValueTemplate format, groupingSeparator, groupingSize;

  private:
    std::vector<double> countNodes(Transformation& t) const;
};

// Orders a node list by its keys, stably: each key decides among the nodes
// the keys before it found equal (src/sort.cpp).
void sortNodes(Transformation& t, std::vector<StylesheetNode*>& nodes,
               const std::vector<SortKey>& keys, const ElementNode* at);

class ApplyTemplates final : public Instruction {
  public:
    using Instruction::Instruction;
    void execute(Transformation& t, ResultHandler& out) const override;
    std::unique_ptr<XPathExpression> select;  // null: child::node()
    bool hasMode = false;
    ExpandedName mode;
    ParameterList params;
    std::vector<SortKey> sorts;
};

class CallTemplate final : public Instruction {
  public:
    using Instruction::Instruction;
    void execute(Transformation& t, ResultHandler& out) const override;
    ExpandedName name;
    ParameterList params;
};

class ApplyImports final : public Instruction {
  public:
    using Instruction::Instruction;
    void execute(Transformation& t, ResultHandler& out) const override;
};

class ForEach final : public Instruction {
  public:
    using Instruction::Instruction;
    void execute(Transformation& t, ResultHandler& out) const override;
    std::unique_ptr<XPathExpression> select;  // null: 8209 when it runs
    std::vector<SortKey> sorts;
    Block body;
    bool misplacedSort = false;  // an xsl:sort after other content: 8274 when it runs
};

// xsl:if, and xsl:choose as a list of branches (test null for xsl:otherwise).
class Choose final : public Instruction {
  public:
    using Instruction::Instruction;
    void execute(Transformation& t, ResultHandler& out) const override;
    // The children of xsl:choose in order: xsl:when (a test), xsl:otherwise
    // (no test), or a child that is neither (no body: skipped with warning
    // 8199). An xsl:otherwise before other children warns with 8198.
    struct Branch {
        std::unique_ptr<XPathExpression> test;
        std::unique_ptr<Block> body;
        bool followed = false;   // xsl:otherwise with children after it
        bool needsTest = false;  // xsl:when or xsl:if: without a test, 8209 when it runs
    };
    std::vector<Branch> branches;
};

class ValueOf final : public Instruction {
  public:
    using Instruction::Instruction;
    void execute(Transformation& t, ResultHandler& out) const override;
    std::unique_ptr<XPathExpression> select;
    bool raw = false;
};

class CopyOf final : public Instruction {
  public:
    using Instruction::Instruction;
    void execute(Transformation& t, ResultHandler& out) const override;
    std::unique_ptr<XPathExpression> select;
};

class Copy final : public Instruction {
  public:
    using Instruction::Instruction;
    void execute(Transformation& t, ResultHandler& out) const override;
    AttributeSetUses uses;
    Block content;
};

// xsl:element, xsl:attribute, xsl:comment and xsl:processing-instruction.
class Constructor final : public Instruction {
  public:
    enum Kind { kElement, kAttribute, kComment, kPI };
    Constructor(const ElementNode* e, Kind kind) : Instruction(e), m_kind(kind) {}
    void execute(Transformation& t, ResultHandler& out) const override;
    ValueTemplate name;
    ValueTemplate ns;
    AttributeSetUses uses;
    Block content;

  private:
    Kind m_kind;
};

class Message final : public Instruction {
  public:
    using Instruction::Instruction;
    void execute(Transformation& t, ResultHandler& out) const override;
    bool terminate = false;
    Block content;
};

// An element this processor does not implement: its xsl:fallback content
// runs; without any, the run fails (an extension element with 8282, an
// XSLT element with 8254) unless forwards-compatible processing lets an
// XSLT element pass silently.
class Fallback final : public Instruction {
  public:
    Fallback(const ElementNode* e, bool extension, bool forwardsCompatible)
        : Instruction(e), m_extension(extension), m_forwards(forwardsCompatible) {}
    void execute(Transformation& t, ResultHandler& out) const override;
    std::vector<std::unique_ptr<Block>> fallbacks;

  private:
    bool m_extension;
    bool m_forwards;
};

// Adds the attributes of the named attribute sets (and of the sets they use).
void useAttributeSets(Transformation& t, const std::vector<ExpandedName>& names,
                      ResultHandler& out);
void useAttributeSets(Transformation& t, const AttributeSetUses& uses, ResultHandler& out);
// Whether a text is a QName (prefix and local part NCNames).
bool isQName(std::u16string_view s);
// Copies a node (and, deep, its content) to the result.
void copyNode(Transformation& t, const StylesheetNode* node, ResultHandler& out, bool deep);

}  // namespace RAVAZ
