// PICTURE strings in run form.
#include <gtest/gtest.h>

#include <vector>

#include "analyzer/memory.h"
#include "pass3/database.h"

namespace pass3 {
namespace {

TEST(PictureTest, RunForm) {
    const std::pair<const char*, const char*> cases[] = {
        {"XX(3)X", "X(5)"},
        {"9(3)CR", "9(3)C(1)"},
        {"s9(5)v99", "S(1)9(5)V(1)9(2)"},
        {"9V9(5)E+99", "+(1)9(1)V(1)9(5)E(1)+(1)9(2)"},
        {"+9.9(5)E99", "+(1)9(1).(1)9(5)E(1)+(1)9(2)"},
        {"X(3", ""},
        {"X()", "X(0)"},
        {"X(0)", "X(0)"},
        {"X(3A)", "X(3)"},
        {"X(0)X", "X(1)"},
        {"X(99999999999)", ""},
        {"9CX", ""},
        {"9DX", ""},
        {"9EE9", ""},
        {"9E(2)9", ""},
        {"9(3)DB", "9(3)D(1)"},
        {"E", "+(1)E(1)+(1)"},
        {"9(0005)", "9(5)"},
        {"x", "X(1)"},
        {"ZZ9CR", "Z(2)9(1)C(1)"},
        {"-9V9E-99", "-(1)9(1)V(1)9(1)E(1)-(1)9(2)"},
    };
    for (auto [pic, runs] : cases) EXPECT_EQ(RunFormText(NormalizePicture(pic)), runs) << pic;
}

// A session whose root cannot be made (memory has run out) leaves its place
// free and the allocator as it was: all fifty places open afterwards.
TEST(SessionTest, RootThatCannotBeMadeLeavesItsPlaceFree) {
    AnalyzerRoot* root = nullptr;
    ana::AreaAllocator* before = ana::CurrentAllocator();
    ana::RefuseAreaBlock(1);
    EXPECT_ANY_THROW(OpenSession(&root));
    ana::RefuseAreaBlock(0);
    EXPECT_EQ(ana::CurrentAllocator(), before);
    std::vector<uint32_t> open;
    for (int i = 0; i < 50; ++i) {
        const uint32_t h = OpenSession(&root);
        ASSERT_NE(h, 0u) << i;
        open.push_back(h);
    }
    EXPECT_TRUE(SessionsFull());
    for (uint32_t h : open) CloseSession(h);
}

// The caller of a session whose root cannot be made finds none in its root
// word, whatever the word held before, and the call's failure.
TEST(SessionTest, RootThatCannotBeMadeIsGivenAsNone) {
    uint32_t session = 7, root = 9;
    ana::RefuseAreaBlock(1);
    EXPECT_EQ(OpenCallerSession(&session, &root), 1);
    ana::RefuseAreaBlock(0);
    EXPECT_EQ(root, 0u);
    EXPECT_EQ(session, 7u);
    ASSERT_EQ(OpenCallerSession(&session, &root), 0);
    EXPECT_NE(session, 7u);
    EXPECT_EQ(root, session);
    CloseSession(session);
}

}  // namespace
}  // namespace pass3
