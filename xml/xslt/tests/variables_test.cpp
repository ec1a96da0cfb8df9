// The variable stores, and variable references in expressions.
#include <cstdlib>
#include <map>
#include <string>

#include "test_support.h"

namespace RAVAZ::test {
namespace {

// A transformation whose top-level declarations are select expressions.
class GlobalsContext : public TransformContext {
  public:
    // Searches in order of declaration and hands out a pointer that the vector keeps owning. Null
    // means no such global; the reference to $missing below then ends in kXsltUndefinedVariable.
    VariableInstruction* findGlobal(const ExpandedName& name) override {
        for (auto& g : globals)
            if (g->variableName() == name) return g.get();
        return nullptr;
    }
    // Held by pointer, so an instruction already handed out stays where it is when the vector
    // grows.
    std::vector<std::unique_ptr<ExpressionVariable>> globals;
};

// Runs the same expectations against both stores: the bool parameter picks the hashed store when
// true and the plain one when false. Tests reach the store through its base type, so a difference
// in behaviour between the two shows up as a failure of one variant.
class Stores : public ::testing::TestWithParam<bool> {
  protected:
    Stores() : f("<r><a>1</a><a>2</a></r>") {
        store = GetParam() ? std::unique_ptr<VariableStore>(std::make_unique<HashedVariableStore>())
                           : std::unique_ptr<VariableStore>(std::make_unique<PlainVariableStore>());
    }
    // Compiles the select expression but does not evaluate it; that happens when a store binds the
    // instruction in a context. Pass false for isVariable to get a parameter, which may take a
    // value from outside instead of its own.
    std::unique_ptr<ExpressionVariable> variable(const char* name, const char* select,
                                                 bool isVariable = true) {
        return std::make_unique<ExpressionVariable>(
            ExpandedName(f.names, vs(std::string(name)), f.names.emptyString(), f.names.emptyString()),
            std::unique_ptr<XPathExpression>(f.processor.compile(vs(std::string(select)))), isVariable);
    }
    ExpandedName name(const char* n) {
        return ExpandedName(f.names, vs(std::string(n)), f.names.emptyString(), f.names.emptyString());
    }
    // Looks the name up in the store's present state, so the answer changes as frames and scopes
    // come and go. A missing binding gives "unbound", which no test uses as a value.
    std::string value(const char* n) {
        XPathValue* v = store->lookupVariable(name(n));
        return v ? narrow(v->toString()) : "unbound";
    }
    XPathFixture f;
    std::unique_ptr<VariableStore> store;
};

TEST_P(Stores, BindInFramesAndScopes) {
    auto x = variable("x", "1"), y = variable("y", "'why'");
    // A frame for a template with no declarations still takes bindings.
    store->pushFrame(0);
    // A scope may come without an element; binding in it has to work all the same.
    store->beginScope(nullptr);
    // True means the instruction was bound by this call, false that the name was already taken and
    // the old value stays.
    EXPECT_TRUE(store->bindVariable(*x, f.context));
    EXPECT_FALSE(store->bindVariable(*x, f.context));  // already bound in this frame
    EXPECT_EQ(value("x"), "1");
    store->pushFrame(2);  // a called template does not see the caller's locals
    EXPECT_EQ(value("x"), "unbound");
    EXPECT_TRUE(store->bindVariable(*y, f.context));
    EXPECT_EQ(value("y"), "why");
    // Dropping the called template's frame discards y and brings the caller's x back into view,
    // with its value untouched.
    store->popFrame();
    EXPECT_EQ(value("y"), "unbound");
    EXPECT_EQ(value("x"), "1");
    store->endScope();
    store->popFrame();
}

TEST_P(Stores, SiblingScopesBindTheSameNameInTurn) {
    auto x1 = variable("x", "1"), x2 = variable("x", "2");
    // The hashed store learns a scope's names from its element's children.
    ElementNode scope;
    auto child = variable("x", "0");
    // This child only supplies the name x; its own value "0" is not bound, and the test binds x1
    // and x2 instead.
    scope.appendChild(child.get());
    store->pushFrame(1);
    store->beginScope(&scope);
    EXPECT_TRUE(store->bindVariable(*x1, f.context));
    // Ending the scope has to free the name. Otherwise the second bind below would return false,
    // as a repeated bind in one frame does.
    store->endScope();
    store->beginScope(&scope);
    EXPECT_TRUE(store->bindVariable(*x2, f.context));
    EXPECT_EQ(value("x"), "2");
    store->endScope();
    store->popFrame();
    scope.firstChild = nullptr;  // the child belongs to the test
}

TEST_P(Stores, ParametersTakeThePassedValue) {
    auto passed = variable("p", "'passed'"), twice = variable("p", "'again'");
    auto param = variable("p", "'own'", false), other = variable("q", "'default'", false);
    // The passed values go into their own frame before the called template's frame is pushed, and
    // the two are popped in the reverse order.
    store->pushParamFrame(1);
    EXPECT_TRUE(store->bindWithParam(*passed, f.context));
    // The first value passed under a name wins; 'again' is refused and p later reads "passed".
    EXPECT_FALSE(store->bindWithParam(*twice, f.context));
    store->pushFrame(2);
    // As a parameter, p takes the passed value and its own select is left aside. Nothing was
    // passed for q, so it falls back to its default.
    EXPECT_TRUE(store->bindVariable(*param, f.context));
    EXPECT_TRUE(store->bindVariable(*other, f.context));
    EXPECT_EQ(value("p"), "passed");
    EXPECT_EQ(value("q"), "default");
    store->popFrame();
    store->popParamFrame();
    // The built-in rule passes nothing.
    store->pushParamFrame(0);
    store->pushFrame(1);
    // The earlier frames are gone, so p can be bound again and the value passed before must not
    // leak in.
    EXPECT_TRUE(store->bindVariable(*param, f.context));
    EXPECT_EQ(value("p"), "own");
    store->popFrame();
    store->popParamFrame();
}

TEST_P(Stores, GlobalsTakeInterfaceParametersAndBindOnce) {
    auto given = variable("g", "'given'"), param = variable("g", "'declared'", false);
    auto var = variable("g", "'variable'");
    // The result runs opposite to bindVariable: false for a new name, true when a parameter of
    // that name was given before.
    EXPECT_FALSE(store->bindParameter(*given, f.context));
    EXPECT_TRUE(store->bindParameter(*given, f.context));
    // A declared parameter yields to the value given through the interface, so g reads "given" and
    // not "declared".
    EXPECT_TRUE(store->bindGlobal(*param, f.context));
    EXPECT_EQ(narrow(store->globalValue(name("g"))->toString()), "given");
    try {
        // A variable, unlike a parameter, cannot take over a global name that already has a value;
        // the store must throw, and reaching the next line is a failure.
        store->bindGlobal(*var, f.context);
        ADD_FAILURE();
    } catch (const XSLTException& e) {
        EXPECT_EQ(e.getNumber(), kXsltGlobalUnbound);
    }
}

INSTANTIATE_TEST_SUITE_P(PlainAndHashed, Stores, ::testing::Values(false, true));

// QXSLT_USE_WITH_HASH, defined with any value (also empty), makes each new
// transformation take the hashed store; undefined, the plain one. The
// variable is restored afterwards: the suite also runs under it (CMake test
// styleproc_hashed_store).
TEST(VariableStoreChoice, FollowsTheEnvironmentAtEachTransformation) {
    const char* const before = std::getenv("QXSLT_USE_WITH_HASH");
    // The text is copied at once because changing the environment may invalidate the pointer from
    // getenv. Afterwards the pointer serves only to tell set from unset.
    const std::string saved = before ? before : "";
    // Builds a new context at each call, since the choice is read while a transformation is set
    // up; an existing context would not notice a later change.
    const auto hashed = [] {
        TransformContext context;
        return dynamic_cast<HashedVariableStore*>(context.variables.get()) != nullptr;
    };
    unsetenv("QXSLT_USE_WITH_HASH");
    EXPECT_FALSE(hashed());
    setenv("QXSLT_USE_WITH_HASH", "", 1);
    EXPECT_TRUE(hashed());
    setenv("QXSLT_USE_WITH_HASH", "0", 1);
    EXPECT_TRUE(hashed());
    unsetenv("QXSLT_USE_WITH_HASH");
    EXPECT_FALSE(hashed());
    // If the variable was not set before, the unsetenv above has already restored that state.
    if (before) setenv("QXSLT_USE_WITH_HASH", saved.c_str(), 1);
}

TEST(VariableReferences, FindLocalsGlobalsAndParameters) {
    XPathFixture f("<r><a>1</a><a>2</a><a>3</a></r>");
    GlobalsContext context;
    context.currentNode = f.root.get();
    context.processor = &f.processor;
    // The processor resolves variable references through this context, so it must be set before
    // the first evaluation.
    f.processor.setTransformContext(&context);
    // Compiling does not resolve the names inside: loop1 may refer to loop2 before loop2 is
    // declared. A missing or circular variable therefore shows up at evaluation.
    auto global = [&](const char* n, const char* select) {
        context.globals.push_back(std::make_unique<ExpressionVariable>(
            ExpandedName(f.names, vs(std::string(n)), f.names.emptyString(), f.names.emptyString()),
            std::unique_ptr<XPathExpression>(f.processor.compile(vs(std::string(select)))), true));
    };
    global("all", "//a");
    global("later", "$all[2] + 10");  // binds $all on the spot
    global("loop1", "$loop2");
    global("loop2", "$loop1");
    // $all has no value yet when $later is asked for. Its second node reads "2", and 2 + 10 gives
    // 12.
    EXPECT_EQ(f.eval("$later"), "12");
    EXPECT_EQ(f.eval("count($all)"), "3");
    // A node-set result comes back from the fixture as element names, hence "a"; the next line
    // wraps it in string() to get at the text.
    EXPECT_EQ(f.eval("$all[last()]"), "a");
    EXPECT_EQ(f.eval("string($all[3])"), "3");
    EXPECT_EQ(f.error("$loop1"), kXsltCircularVariable);
    EXPECT_EQ(f.error("$missing"), kXsltUndefinedVariable);
    // After a node-set variable the context is its nodes.
    f.eval("$all");
    EXPECT_EQ(f.processor.state().contextSize(), 3);
    EXPECT_EQ(f.processor.state().contextPosition(), 1);
    // Neither the circle nor the missing name may leave a variable marked as pending, or a later
    // reference to it could be mistaken for a circle.
    EXPECT_TRUE(f.processor.state().pendingVariables.empty());
}

}  // namespace
}  // namespace RAVAZ::test
