// The line ring of a source: a step back across the start of a slot goes to
// the end of the slot before and counts its line again.
#include <gtest/gtest.h>

#include "pass1.h"

namespace p1 {
namespace {

TEST(LineRing, StepBackAcrossASlotCountsTheLineBefore) {
    p1::Run run;
    p1::Run* saved = R;
    R = &run;
    SourceReader r;
    r.current = 4;  // slot 0: line 1, slot 1: line 2
    r.slot[0] = "A\n";
    r.slot[1] = "{B\n";
    r.used[0] = r.used[1] = true;
    std::string read;
    for (int i = 0; i < 3; ++i) read += static_cast<char>(GetChar(r));
    EXPECT_EQ(read, "A\n{");
    EXPECT_EQ(r.lineNumber, 2);
    UngetChar(r);
    EXPECT_EQ(r.lineNumber, 2);  // still in the slot of line 2
    UngetChar(r);
    EXPECT_EQ(r.lineNumber, 1);  // back at the line end of line 1
    EXPECT_EQ(GetChar(r), '\n');
    EXPECT_EQ(r.lineNumber, 1);
    EXPECT_EQ(GetChar(r), '{');
    EXPECT_EQ(r.lineNumber, 2);
    R = saved;
}

}  // namespace
}  // namespace p1
