/*
 * Runs the timing trace on a test clock that moves only when told to, so the expected times can be
 * worked out exactly. Entries are added first, then one WriteFile call puts them out, and the file
 * text is compared whole. The second test checks line size over many entries and both write
 * failures.
 */
#include "editor/trace.h"

#include <gtest/gtest.h>

#include "platform/clock.h"
#include "platform/files.h"
#include "test_support.h"

namespace {

using edtest::ScratchFolder;
using edtest::Slurp;

TEST(TimingTrace, LinesShowTheTimeSinceTheirOperationStarted) {
    ScratchFolder dir;
    plat::clock_set_tick(5000);
    editor::ClTraceList trace;
    EXPECT_EQ(trace.IsEnabled(), 0);
    trace.ResetStart();
    trace.AddEntry("COBOL input start");
    plat::clock_advance_tick(1500);
    trace.AddEntry("COBOL input end, a label longer than thirty-six characters");
    trace.ResetStart();
    plat::clock_advance_tick(3723004);
    // The hour before this entry does not count: timing starts at the first entry after
    // ResetStart. The next advance, 3723004 ms, shows as 01:02:03:004.
    trace.AddEntry("second");
    plat::clock_advance_tick(3723004);
    trace.AddEntry("second end");
    plat::clock_reset();
    ASSERT_EQ(trace.WriteFile(dir / "KWRAL32.abi"), 0);
    EXPECT_EQ(Slurp(dir / "KWRAL32.abi"),
              "COBOL input start                   ,00:00:00:000\n"
              "COBOL input end, a label longer than thirty-six characters,00:00:01:500\n"
              "second                              ,00:00:00:000\n"
              "second end                          ,01:02:03:004\n");
}

TEST(TimingTrace, ManyLinesAndWriteFailures) {
    ScratchFolder dir;
    editor::ClTraceList trace;
    for (int i = 0; i < 200; ++i) trace.AddEntry("entry " + std::to_string(i));
    ASSERT_EQ(trace.WriteFile(dir / "t.abi"), 0);
    const std::string text = Slurp(dir / "t.abi");
    // Label padded to 36, comma, 12 for the time, newline: 50.
    EXPECT_EQ(text.size(), 200u * 50u);
    EXPECT_EQ(text.find("entry 199"), 199u * 50u);
    EXPECT_EQ(trace.WriteFile(dir / "missing/t.abi"), -2);
    plat::fault::fail_write_after(2);
    EXPECT_EQ(trace.WriteFile(dir / "t2.abi"), -3);
    plat::fault::clear();
}

}  // namespace
