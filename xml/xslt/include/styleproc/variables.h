// The variable store of a transformation: top-level variables and
// parameters, parameters given through the processor's interface, the local
// bindings of the template instantiations in progress (frames, and scopes
// within them) and the values passed with xsl:with-param.
//
// Two stores behave alike under the calling protocol (pushFrame/popFrame
// around a template body, pushParamFrame/popParamFrame around a call,
// beginScope/endScope around instruction content): the plain store keeps
// its bindings on two stacks, the hashed one (chosen when the environment
// variable QXSLT_USE_WITH_HASH is defined) one hash table per frame. Both
// bind wherever the other binds. The store owns every value bound in it.
#pragma once

#include <deque>
#include <memory>
#include <vector>

#include "styleproc/xpath.h"

namespace RAVAZ {

// xsl:variable, xsl:param and xsl:with-param (element code 0x1104).
class STYLEPROC_API VariableInstruction : public ElementNode {
  public:
    static constexpr int kCode = 0x1104;
    VariableInstruction() { kind = kCode; }
    virtual const ExpandedName& variableName() const = 0;
    // An xsl:variable, rather than a parameter.
    virtual bool isVariable() const = 0;
    // A new value owned by the caller.
    virtual XPathValue* evaluate(TransformContext& context) = 0;
};

// A variable or parameter whose value is a compiled select expression,
// evaluated at the transformation's current node.
class STYLEPROC_API ExpressionVariable final : public VariableInstruction {
  public:
    ExpressionVariable(const ExpandedName& name, std::unique_ptr<XPathExpression> select,
                       bool variable);
    const ExpandedName& variableName() const override { return m_name; }
    bool isVariable() const override { return m_variable; }
    XPathValue* evaluate(TransformContext& context) override;

  private:
    ExpandedName m_name;
    std::unique_ptr<XPathExpression> m_select;
    bool m_variable;
};

// A chained hash table of bindings keyed by expanded names.
class STYLEPROC_API BindingTable {
  public:
    explicit BindingTable(int buckets = 89);
    ~BindingTable();
    BindingTable(const BindingTable&) = delete;
    BindingTable& operator=(const BindingTable&) = delete;

    XPathValue* find(const ExpandedName& name) const;
    // units: what the value is charged to the store that holds the table
    // (see VariableStore::kMaxHeldUnits). The table owns the value from the
    // call on: when memory runs out the value is destroyed, the exception
    // passes on and the table keeps the bindings it held.
    void insert(const ExpandedName& name, XPathValue* value, std::size_t units = 0);
    // Removes (and destroys) the first binding of a name; false when none.
    bool remove(const ExpandedName& name);
    void clear();
    int size() const { return m_count; }
    // The units charged for the bindings the table holds.
    std::size_t units() const { return m_units; }

  private:
    struct Binding {
        ExpandedName name;
        XPathValue* value;
        std::size_t units;
    };
    std::size_t bucketOf(const ExpandedName& name) const {
        return name.identityHash() % m_buckets.size();
    }
    std::vector<std::vector<Binding>> m_buckets;
    int m_count = 0;
    std::size_t m_units = 0;
};

class STYLEPROC_API VariableStore {
  public:
    VariableStore();
    virtual ~VariableStore();
    VariableStore(const VariableStore&) = delete;
    VariableStore& operator=(const VariableStore&) = delete;

    // A new store of the kind QXSLT_USE_WITH_HASH selects.
    static std::unique_ptr<VariableStore> create();

    // False when the name is already bound in the current frame.
    virtual bool bindVariable(VariableInstruction& instruction, TransformContext& context) = 0;
    // False when the current parameter frame already holds the name.
    virtual bool bindWithParam(VariableInstruction& instruction, TransformContext& context) = 0;
    virtual XPathValue* lookupVariable(const ExpandedName& name) = 0;
    virtual void beginScope(const StylesheetNode* element) = 0;
    virtual void pushFrame(int count) = 0;
    virtual void popFrame() = 0;
    virtual void pushParamFrame(int count) = 0;
    virtual void popParamFrame() = 0;
    virtual void endScope() = 0;
    virtual XPathValue* lookupWithParam(const ExpandedName& name) = 0;

    // A top-level declaration; 8204 when the name is bound already.
    bool bindGlobal(VariableInstruction& declaration, TransformContext& context);
    // A parameter given through the interface; true when it replaced one.
    bool bindParameter(VariableInstruction& instruction, TransformContext& context);
    XPathValue* globalValue(const ExpandedName& name) const { return m_globals.find(name); }
    XPathValue* parameterValue(const ExpandedName& name) const { return m_parameters.find(name); }

    // What the local variables and passed parameters of the templates in
    // progress may hold together, in UTF-16 units of text (a node of a
    // node-set or fragment counts 4): 64 Mi units, 128 MB of text. Recursion
    // that grows a value at every level would otherwise take memory with
    // the square of its depth.
    static constexpr std::size_t kMaxHeldUnits = std::size_t{64} << 20;
    // The units a value is charged.
    static std::size_t unitsOf(const XPathValue& value);
    std::size_t heldUnits() const { return m_heldUnits; }

  protected:
    // Adds a new binding's units; past the bound the value is destroyed
    // and the run fails with 8192.
    void charge(XPathValue* value, std::size_t units);
    void release(std::size_t units) { m_heldUnits -= units; }
    BindingTable m_globals;
    BindingTable m_parameters;

  private:
    std::size_t m_heldUnits = 0;
};

class STYLEPROC_API PlainVariableStore final : public VariableStore {
  public:
    PlainVariableStore();
    ~PlainVariableStore() override;
    bool bindVariable(VariableInstruction& instruction, TransformContext& context) override;
    bool bindWithParam(VariableInstruction& instruction, TransformContext& context) override;
    XPathValue* lookupVariable(const ExpandedName& name) override;
    void beginScope(const StylesheetNode* element) override;
    void pushFrame(int count) override;
    void popFrame() override;
    void pushParamFrame(int count) override;
    void popParamFrame() override;
    void endScope() override;
    XPathValue* lookupWithParam(const ExpandedName& name) override;

  private:
    // A name is held by the identities of its interned local name and URI,
    // which are what makes two names equal: the declaration that bound it
    // keeps them for the run, and a lookup compares two pointers.
    struct Binding {
        const char16_t* local;
        const char16_t* uri;
        XPathValue* value;
    };
    enum Mark { kBinding, kFrame, kScope };
    struct Entry {
        Mark mark;
        Binding binding;
        std::size_t units;  // charged for the binding
    };
    static Entry bindingOf(const ExpandedName& name, XPathValue* value, std::size_t units) {
        return {kBinding,
                {name.localName().getBuffer(), name.namespaceURI().getBuffer(), value},
                units};
    }
    static XPathValue* find(const std::vector<Entry>& stack, const ExpandedName& name);
    // Pushes a binding; when memory runs out its value is destroyed and its
    // charge released before the exception passes on.
    void push(std::vector<Entry>& stack, const Entry& binding);
    void popTo(std::vector<Entry>& stack, Mark mark);
    std::vector<Entry> m_locals;
    std::vector<Entry> m_params;
};

class STYLEPROC_API HashedVariableStore final : public VariableStore {
  public:
    HashedVariableStore();
    ~HashedVariableStore() override;
    bool bindVariable(VariableInstruction& instruction, TransformContext& context) override;
    bool bindWithParam(VariableInstruction& instruction, TransformContext& context) override;
    XPathValue* lookupVariable(const ExpandedName& name) override;
    void beginScope(const StylesheetNode* element) override;
    void pushFrame(int count) override;
    void popFrame() override;
    void pushParamFrame(int count) override;
    void popParamFrame() override;
    void endScope() override;
    XPathValue* lookupWithParam(const ExpandedName& name) override;

  private:
    // A frame's table; made on the first binding when the frame was opened
    // for no declarations.
    struct Frame {
        int buckets = 0;
        std::unique_ptr<BindingTable> table;
        BindingTable& ensure() {
            if (!table) table = std::make_unique<BindingTable>(buckets > 0 ? buckets : 5);
            return *table;
        }
    };
    // BindingTable::insert of a charged value; a failure releases the charge.
    void insertCharged(BindingTable& table, const ExpandedName& name, XPathValue* value,
                       std::size_t units);
    Frame m_frame;
    Frame m_paramFrame;
    std::unique_ptr<std::vector<ExpandedName>> m_scopeNames;
    std::deque<Frame> m_savedFrames;
    std::deque<Frame> m_savedParamFrames;
    std::deque<std::unique_ptr<std::vector<ExpandedName>>> m_savedScopes;
};

}  // namespace RAVAZ
