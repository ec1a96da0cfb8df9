// The syntax pass when the C++ heap runs out: every allocation of a run is
// made to fail in turn, and each call must come back through the C entry
// point with a result, never with an exception. The failing allocations
// replace the program's operator new, so it runs apart from the other tests.
#include "pass2_fixture.h"
#include "testsupport/alloc_failure.h"

namespace pass2::testing {
namespace {

TEST_F(Pass2Test, EveryFailingAllocationEndsTheCallWithStatus1) {
    fs::path errors = dir / "err.txt";
    fs::path prof = Profile("ERRORFILE=" + errors.string() + "\r\n");
    const std::string marked = (dir / "in.msf").string(), tokens = (dir / "out.tok").string(),
                      profile = prof.string();
    WriteAll(dir / "in.msf", Program(" IF A = 1 MOVE 1 TO B . DISPLAY 'X' . "));
    int failures = 0;
    for (long allowance = 0;; ++allowance) {
        fs::remove(dir / "out.tok");
        ana::AnalyzerPassBlock b{};
        b.optionsProfile = profile.c_str();
        b.source = "PROG.CBL";
        b.markedSource = marked.c_str();
        b.tokenStream = tokens.c_str();
        int32_t result = -1;
        bool escaped = false;
        long failed = 0;
        {
            ::testsupport::FailAllocations fail(allowance);
            try {
                result = Pass2(&b);
            } catch (...) {
                escaped = true;
            }
            failed = fail.Failed();
        }
        ASSERT_FALSE(escaped) << "allocation " << allowance;
        if (failed == 0) {
            // Enough memory for the whole run: the normal outcome.
            EXPECT_EQ(result, 0);
            EXPECT_EQ(b.status, 0u);
            break;
        }
        ++failures;
        // A shortage may be survived (an option then reads as missing); a
        // call that fails says it ran out of memory and leaves no stream.
        if (result != 0) {
            EXPECT_EQ(result, 1) << "allocation " << allowance;
            EXPECT_EQ(b.status, 1u) << "allocation " << allowance;
            EXPECT_FALSE(fs::exists(dir / "out.tok")) << "allocation " << allowance;
        }
        ASSERT_LT(allowance, 100000) << "the run never completes";
    }
    EXPECT_GT(failures, 0);
}

}  // namespace
}  // namespace pass2::testing
