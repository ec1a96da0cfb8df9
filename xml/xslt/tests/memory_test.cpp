// The variable stores when memory runs out: a program of its own, as the
// allocations that fail on purpose replace its operator new. The address
// sanitizer's leak check at exit finds a value that a failed binding lost.
#include <gtest/gtest.h>

#include <memory>
#include <new>
#include <string>
#include <vector>

#include "test_support.h"
#include "testsupport/alloc_failure.h"
#include "testsupport/fail_each_allocation.h"

namespace RAVAZ::test {
namespace {

// A table that cannot grow keeps every binding it held and destroys the
// value it was given; a table that grows takes the value.
TEST(BindingTable, AFailedInsertKeepsTheTableWhole) {
    NameTable names;
    std::vector<ExpandedName> keys;
    for (int i = 0; i < 4; ++i)
        keys.emplace_back(names, vs("n" + std::to_string(i)), names.emptyString(),
                          names.emptyString());
    BindingTable table(5);
    for (int i = 0; i < 3; ++i)
        table.insert(keys[i], new XPathValue(XPathValue::fromNumber(i)));
    // The fourth binding passes the load of 5 buckets: the table grows.
    auto* fourth = new XPathValue(XPathValue::fromNumber(3));
    {
        testsupport::FailAllocations fail(0);
        EXPECT_THROW(table.insert(keys[3], fourth), std::bad_alloc);
    }
    EXPECT_EQ(table.size(), 3);
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(table.find(keys[i]), nullptr) << i;
        EXPECT_EQ(table.find(keys[i])->toNumber(), i);
    }
    EXPECT_EQ(table.find(keys[3]), nullptr);
    table.insert(keys[3], new XPathValue(XPathValue::fromNumber(3)));
    EXPECT_EQ(table.size(), 4);
    EXPECT_EQ(table.find(keys[3])->toNumber(), 3);
}

// Binding many globals, interface parameters and locals with each
// allocation failing in turn: every run fails with bad_alloc or binds all,
// and the store, destroyed after each run, frees every value it was given.
class StoresOutOfMemory : public ::testing::TestWithParam<bool> {};

TEST_P(StoresOutOfMemory, LoseNoValue) {
    XPathFixture f("<r><a>1</a><a>2</a></r>");
    std::vector<std::unique_ptr<ExpressionVariable>> globals, parameters, locals, passed;
    auto make = [&](std::vector<std::unique_ptr<ExpressionVariable>>& into, const std::string& name,
                    const char* select, bool isVariable) {
        into.push_back(std::make_unique<ExpressionVariable>(
            ExpandedName(f.names, vs(name), f.names.emptyString(), f.names.emptyString()),
            std::unique_ptr<XPathExpression>(f.processor.compile(vs(std::string(select)))),
            isVariable));
    };
    for (int i = 0; i < 80; ++i) {
        const std::string n = std::to_string(i);
        make(parameters, "p" + n, "concat('given', 'value')", true);
        make(globals, "p" + n, "'declared'", false);
        make(globals, "g" + n, "//a", true);
        make(locals, "l" + n, "concat('local', 'value')", true);
        make(passed, "w" + n, "/r", true);
    }
    const bool hashed = GetParam();
    auto bindAll = [&]() -> int {
        try {
            std::unique_ptr<VariableStore> store =
                hashed ? std::unique_ptr<VariableStore>(std::make_unique<HashedVariableStore>())
                       : std::unique_ptr<VariableStore>(std::make_unique<PlainVariableStore>());
            for (auto& p : parameters) store->bindParameter(*p, f.context);
            for (auto& g : globals) store->bindGlobal(*g, f.context);
            store->pushParamFrame(static_cast<int>(passed.size()));
            for (auto& w : passed) store->bindWithParam(*w, f.context);
            store->pushFrame(2);
            store->beginScope(nullptr);
            for (auto& l : locals) store->bindVariable(*l, f.context);
            if (store->globalValue(globals[0]->variableName()) == nullptr) return 2;
            store->endScope();
            store->popFrame();
            store->popParamFrame();
        } catch (...) {  // bad_alloc, or the library's own out-of-memory errors
            return 1;
        }
        return 0;
    };
    testsupport::FailEachAllocation(hashed ? "hashed store" : "plain store", 0, bindAll,
                                    [](int answer) { return answer == 1; });
}

INSTANTIATE_TEST_SUITE_P(PlainAndHashed, StoresOutOfMemory, ::testing::Values(false, true));

}  // namespace
}  // namespace RAVAZ::test
