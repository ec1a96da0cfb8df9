// Variable stores.
#include "styleproc/variables.h"

#include <cstdlib>

namespace RAVAZ {

// ---------------------------------------------------------------------------
// ExpressionVariable

ExpressionVariable::ExpressionVariable(const ExpandedName& name,
                                       std::unique_ptr<XPathExpression> select, bool variable)
    : m_name(name), m_select(std::move(select)), m_variable(variable) {}

// Returns a new value that the caller owns. The expression runs with the current node as a
// one-node context at position 1 of 1, and the processor's earlier state is put back on both the
// normal and the throwing path.
XPathValue* ExpressionVariable::evaluate(TransformContext& context) {
    ExpressionProcessor* processor = context.processor;
    if (processor == nullptr) throw XSLTException(kXsltDefault);
    // The value may be asked for in the middle of another evaluation on the
    // same processor (a global bound on first reference): keep that one's state.
    EvaluationContext saved = processor->state();
    // These two are assigned explicitly so that the restore below does not depend on what the copy
    // constructor carries over.
    saved.savedContexts = processor->state().savedContexts;
    saved.predicateDepth = processor->state().predicateDepth;
    try {
        processor->setContext(context.currentNode, 1, 1);
        // The result is copied to the heap before the state is restored, so the restore cannot
        // touch it.
        auto* value = new XPathValue(processor->evaluate(*m_select));
        processor->state() = saved;
        return value;
    } catch (...) {
        // An error must leave the outer evaluation's context as it was, because a caller may catch
        // it and go on using the same processor.
        processor->state() = saved;
        throw;
    }
}

// ---------------------------------------------------------------------------
// BindingTable

BindingTable::BindingTable(int buckets) : m_buckets(static_cast<std::size_t>(buckets > 0 ? buckets : 1)) {}

// A Binding does not delete its value, so the table has to do it here.
BindingTable::~BindingTable() {
    clear();
}

// Returns a borrowed pointer, or null when the name is unbound. The table may delete the value
// later through remove() or clear().
XPathValue* BindingTable::find(const ExpandedName& name) const {
    for (const Binding& b : m_buckets[bucketOf(name)])
        if (b.name == name) return b.value;
    return nullptr;
}

// Does not look for an existing binding: a second one of the same name would sit behind the first
// and stay hidden from find(). Callers look up or remove the name beforehand.
void BindingTable::insert(const ExpandedName& name, XPathValue* value, std::size_t units) {
    // The table owns the value from here on: when memory runs out the value
    // is destroyed and the table keeps every binding it held.
    try {
        const std::size_t n = m_buckets.size();
        // Grows before the load would pass 0.75. One bucket becomes 3 on the first insert, and 3
        // become 7 on the third, since 3 > 2.25.
        if (static_cast<double>(m_count + 1) > static_cast<double>(n) * 0.75) {
            std::vector<std::vector<Binding>> grown(2 * n + 1);
            for (auto& bucket : m_buckets)
                for (Binding& b : bucket)
                    grown[b.name.identityHash() % grown.size()].push_back(b);
            // The swap comes after each binding has been copied, so running out of memory during
            // the copying leaves the old buckets in use.
            m_buckets.swap(grown);
        }
        m_buckets[bucketOf(name)].push_back({name, value, units});
    } catch (...) {
        delete value;
        throw;
    }
    // Count and units change only once the binding is stored, so a failed insert leaves both
    // totals correct.
    ++m_count;
    m_units += units;
}

// Deletes the value and returns true, or returns false when the name is unbound. Pointers obtained
// earlier from find() for this name dangle afterwards.
bool BindingTable::remove(const ExpandedName& name) {
    auto& bucket = m_buckets[bucketOf(name)];
    for (auto it = bucket.begin(); it != bucket.end(); ++it) {
        if (it->name == name) {
            delete it->value;
            m_units -= it->units;
            // Erasing invalidates the iterator, which is harmless because the loop is left right
            // away.
            bucket.erase(it);
            --m_count;
            return true;
        }
    }
    return false;
}

// Destroys the values but keeps the number of buckets, so the table can be filled again without
// growing from the start.
void BindingTable::clear() {
    for (auto& bucket : m_buckets) {
        for (Binding& b : bucket) delete b.value;
        bucket.clear();
    }
    m_count = 0;
    m_units = 0;
}

// ---------------------------------------------------------------------------
// VariableStore

VariableStore::VariableStore() = default;
VariableStore::~VariableStore() = default;

std::unique_ptr<VariableStore> VariableStore::create() {
    // The variable's mere presence selects the hashed store; its content is not read, so an empty
    // setting counts too.
    if (std::getenv("QXSLT_USE_WITH_HASH") != nullptr) return std::make_unique<HashedVariableStore>();
    return std::make_unique<PlainVariableStore>();
}

// Measures a value as its string length plus 4 per listed node, so a node-set of three nodes
// weighs 12. A fragment also pays for the nodes its walk reaches under each root, 4 apiece plus
// the length of the text nodes.
std::size_t VariableStore::unitsOf(const XPathValue& value) {
    std::size_t units = value.string.length() + 4 * value.nodes.size();
    if (value.kind != XPathValue::Fragment) return units;
    for (const StylesheetNode* root : value.nodes) {
        DescendantIterator walk(root);
        for (const StylesheetNode* n = walk.first(); n; n = walk.next()) {
            units += 4;
            if (n->kind == kTextNode) units += static_cast<const TextNode*>(n)->text.length();
        }
    }
    return units;
}

// Takes responsibility for the value on failure: it is deleted before the throw, so callers must
// not free it again. On success the caller still owns it and has to give the units back through
// release() when the binding goes.
void VariableStore::charge(XPathValue* value, std::size_t units) {
    // Comparing with the room left, rather than adding first, keeps a huge size from wrapping
    // round and passing the test.
    if (units > kMaxHeldUnits - m_heldUnits) {
        delete value;
        XSLTException x(kXsltDefault);
        x.addMessage(CVovidString(g_pETC_MemMngMalloc,
                                  u" (the variables of the templates in progress hold too much)"));
        throw x;
    }
    m_heldUnits += units;
}

// Binds a top-level declaration once; a second binding of the name throws. Globals are stored
// without being charged against the held-units limit.
bool VariableStore::bindGlobal(VariableInstruction& declaration, TransformContext& context) {
    const ExpandedName& name = declaration.variableName();
    if (m_globals.find(name) != nullptr) throw XSLTException(kXsltGlobalUnbound);
    XPathValue* passed = declaration.isVariable() ? nullptr : m_parameters.find(name);
    // The passed value is copied because both tables delete what they hold; sharing one pointer
    // would free it twice.
    XPathValue* value = passed ? new XPathValue(*passed) : declaration.evaluate(context);
    m_globals.insert(name, value);
    return true;
}

// Evaluates before removing the old value, so an expression that throws leaves the earlier
// parameter in place. Returns whether one was replaced.
bool VariableStore::bindParameter(VariableInstruction& instruction, TransformContext& context) {
    XPathValue* value = instruction.evaluate(context);
    const bool replaced = m_parameters.remove(instruction.variableName());
    m_parameters.insert(instruction.variableName(), value);
    return replaced;
}

// ---------------------------------------------------------------------------
// PlainVariableStore

PlainVariableStore::PlainVariableStore() = default;

PlainVariableStore::~PlainVariableStore() {
    // Scope and frame marks carry a null value, which delete ignores.
    for (Entry& e : m_locals) delete e.binding.value;
    for (Entry& e : m_params) delete e.binding.value;
}

// Searches from the top down to the nearest frame mark, which hides the caller's bindings. Scope
// marks are passed over, so bindings of enclosing scopes in the same frame stay visible.
XPathValue* PlainVariableStore::find(const std::vector<Entry>& stack, const ExpandedName& name) {
    // Names are compared by buffer address, not by characters. This needs equal names to share one
    // buffer; a name with its own copy of the text would never match.
    const char16_t* const local = name.localName().getBuffer();
    const char16_t* const uri = name.namespaceURI().getBuffer();
    for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
        if (it->mark == kFrame) break;
        if (it->mark == kBinding && it->binding.local == local && it->binding.uri == uri)
            return it->binding.value;
    }
    return nullptr;
}

// Expects a value that has already been charged; if the stack cannot grow, both the value and its
// charge are undone here.
void PlainVariableStore::push(std::vector<Entry>& stack, const Entry& binding) {
    try {
        stack.push_back(binding);
    } catch (...) {
        delete binding.binding.value;
        release(binding.units);
        throw;
    }
}

// Removes entries up to and including the nearest mark of the given kind, discarding other marks
// on the way. With frame, a, scope, b on the stack, popping to the scope drops b and the scope,
// and popping to the frame then drops a and the frame. Without such a mark the stack is emptied,
// so begin and end calls must balance.
void PlainVariableStore::popTo(std::vector<Entry>& stack, Mark mark) {
    while (!stack.empty()) {
        const Entry e = stack.back();
        stack.pop_back();
        if (e.mark == kBinding) {
            delete e.binding.value;
            release(e.units);
            continue;
        }
        if (e.mark == mark) return;
    }
}

// Returns false, without evaluating, when the name is already bound in this frame, even in an
// outer scope. A parameter first takes the value passed by the caller and falls back to its own
// expression.
bool PlainVariableStore::bindVariable(VariableInstruction& instruction, TransformContext& context) {
    const ExpandedName& name = instruction.variableName();
    if (find(m_locals, name) != nullptr) return false;
    XPathValue* passed = instruction.isVariable() ? nullptr : lookupWithParam(name);
    XPathValue* value = passed ? new XPathValue(*passed) : instruction.evaluate(context);
    // A passed value shares its text with the parameter that holds it.
    const std::size_t units = passed ? 0 : unitsOf(*value);
    // Charging precedes the push because push() releases these units when it fails.
    charge(value, units);
    push(m_locals, bindingOf(name, value, units));
    return true;
}

bool PlainVariableStore::bindWithParam(VariableInstruction& instruction, TransformContext& context) {
    if (lookupWithParam(instruction.variableName()) != nullptr) return false;
    XPathValue* value = instruction.evaluate(context);
    const std::size_t units = unitsOf(*value);
    charge(value, units);
    push(m_params, bindingOf(instruction.variableName(), value, units));
    return true;
}

XPathValue* PlainVariableStore::lookupVariable(const ExpandedName& name) {
    return find(m_locals, name);
}
XPathValue* PlainVariableStore::lookupWithParam(const ExpandedName& name) {
    return find(m_params, name);
}
void PlainVariableStore::beginScope(const StylesheetNode*) {
    m_locals.push_back({kScope, {nullptr, nullptr, nullptr}, 0});
}
void PlainVariableStore::endScope() {
    popTo(m_locals, kScope);
}
// The count is not needed here, since the stack grows as bindings arrive.
void PlainVariableStore::pushFrame(int) {
    m_locals.push_back({kFrame, {nullptr, nullptr, nullptr}, 0});
}
void PlainVariableStore::popFrame() {
    popTo(m_locals, kFrame);
}
void PlainVariableStore::pushParamFrame(int) {
    m_params.push_back({kFrame, {nullptr, nullptr, nullptr}, 0});
}
void PlainVariableStore::popParamFrame() {
    popTo(m_params, kFrame);
}

// ---------------------------------------------------------------------------
// HashedVariableStore

HashedVariableStore::HashedVariableStore() = default;
HashedVariableStore::~HashedVariableStore() = default;

bool HashedVariableStore::bindVariable(VariableInstruction& instruction, TransformContext& context) {
    const ExpandedName& name = instruction.variableName();
    // The table exists only once something is bound in the frame, hence the null test.
    if (m_frame.table && m_frame.table->find(name) != nullptr) return false;
    XPathValue* passed = instruction.isVariable() ? nullptr : lookupWithParam(name);
    BindingTable& table = m_frame.ensure();
    XPathValue* value = passed ? new XPathValue(*passed) : instruction.evaluate(context);
    const std::size_t units = passed ? 0 : unitsOf(*value);
    charge(value, units);
    insertCharged(table, name, value, units);
    return true;
}

bool HashedVariableStore::bindWithParam(VariableInstruction& instruction,
                                        TransformContext& context) {
    if (lookupWithParam(instruction.variableName()) != nullptr) return false;
    BindingTable& table = m_paramFrame.ensure();
    XPathValue* value = instruction.evaluate(context);
    const std::size_t units = unitsOf(*value);
    charge(value, units);
    insertCharged(table, instruction.variableName(), value, units);
    return true;
}

// The units were charged before this call, so a failed insert has to return them.
void HashedVariableStore::insertCharged(BindingTable& table, const ExpandedName& name,
                                        XPathValue* value, std::size_t units) {
    try {
        table.insert(name, value, units);
    } catch (...) {
        release(units);  // the table destroyed the value
        throw;
    }
}

XPathValue* HashedVariableStore::lookupVariable(const ExpandedName& name) {
    return m_frame.table ? m_frame.table->find(name) : nullptr;
}
XPathValue* HashedVariableStore::lookupWithParam(const ExpandedName& name) {
    return m_paramFrame.table ? m_paramFrame.table->find(name) : nullptr;
}

// A frame has one flat table with no scope marks, so the names declared directly under the element
// are collected now for endScope() to remove.
void HashedVariableStore::beginScope(const StylesheetNode* element) {
    // Pushed even when null, so that each endScope() restores exactly the list its beginScope()
    // put aside.
    m_savedScopes.push_back(std::move(m_scopeNames));
    std::unique_ptr<std::vector<ExpandedName>> names;
    if (element != nullptr && element->firstChild != nullptr) {
        const StylesheetNode* c = element->firstChild;
        do {
            if (c->kind == VariableInstruction::kCode) {
                if (!names) names = std::make_unique<std::vector<ExpandedName>>();
                names->push_back(static_cast<const VariableInstruction*>(c)->variableName());
            }
            // The siblings form a ring that leads back to the first child, so the loop ends there
            // and not at null.
            c = c->nextSibling;
        } while (c != element->firstChild);
    }
    m_scopeNames = std::move(names);
}

void HashedVariableStore::endScope() {
    if (m_scopeNames && m_frame.table) {
        const std::size_t before = m_frame.table->units();
        // A declaration that was never reached has no binding, and remove() then changes nothing.
        for (const ExpandedName& n : *m_scopeNames) m_frame.table->remove(n);
        // The drop in the table's total is the charge to return: from 50 units to 30 releases 20.
        release(before - m_frame.table->units());
    }
    m_scopeNames.reset();
    if (!m_savedScopes.empty()) {
        m_scopeNames = std::move(m_savedScopes.back());
        m_savedScopes.pop_back();
    }
}

namespace {

template <class Frame>
void openFrame(Frame& current, std::deque<Frame>& saved, int count) {
    saved.push_back(std::move(current));
    current = Frame();
    // Twice the expected count keeps the table from growing: 4 bindings in 8 buckets stay under
    // the limit of 6.
    current.buckets = count * 2;
}

template <class Frame>
void closeFrame(Frame& current, std::deque<Frame>& saved) {
    // Drops the current table first, so the frame ends up empty even when nothing was saved.
    current = Frame();
    if (saved.empty()) return;
    current = std::move(saved.back());
    saved.pop_back();
}

}  // namespace

void HashedVariableStore::pushFrame(int count) {
    openFrame(m_frame, m_savedFrames, count);
}
void HashedVariableStore::popFrame() {
    // The units must be read before closeFrame() destroys the table that holds them.
    if (m_frame.table) release(m_frame.table->units());
    closeFrame(m_frame, m_savedFrames);
}
void HashedVariableStore::pushParamFrame(int count) {
    openFrame(m_paramFrame, m_savedParamFrames, count);
}
void HashedVariableStore::popParamFrame() {
    if (m_paramFrame.table) release(m_paramFrame.table->units());
    closeFrame(m_paramFrame, m_savedParamFrames);
}

}  // namespace RAVAZ
