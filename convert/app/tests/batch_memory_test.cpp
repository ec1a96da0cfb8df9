// A batch run that runs out of memory: message 300, exit code 3, and the
// output of the last good run is still there, whole; memory that runs out
// only while the end line is logged gives exit code 2 and the new output.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "batch.h"
#include "hvcommon/message.h"
#include "testsupport/alloc_failure.h"
#include "testsupport/common_test.h"
#include "testsupport/text_util.h"

namespace fs = std::filesystem;
using convtest::Crlf;

namespace recshift {
namespace {

// The run's work folder (its log) is the test's own.
class BatchMemoryTest : public hvtest::CommonTest {
  protected:
    void SetUp() override {
        CommonTest::SetUp();
        const char* tmp = std::getenv("TMPDIR");
        oldTmp_ = tmp ? tmp : "";
        hadTmp_ = tmp != nullptr;
        ::setenv("TMPDIR", dir_.c_str(), 1);
    }
    void TearDown() override {
        if (hadTmp_)
            ::setenv("TMPDIR", oldTmp_.c_str(), 1);
        else
            ::unsetenv("TMPDIR");
        CommonTest::TearDown();
    }
    std::string oldTmp_;
    bool hadTmp_ = false;
};

TEST_F(BatchMemoryTest, AFailedAllocationFailsTheRunAndKeepsTheOldOutput) {
    WriteFile("a.lay", Crlf("LAYOUT-VER=6\nLAYOUT-NAME=L\nRECORD-NAME=R\nIN-DTYPE=DATA\n"
                            "OUT-DTYPE=DATA\nIN-RECLENG=4\nOUT-RECLENG=4\nITEM-COUNT=1\n"
                            "ITEM=0;A,X;;1;4;0;0;,X;;1;4;0;0;,;;;;,;,,\n"));
    WriteFile("job.cif",
              Crlf("CONTROL-VER=3\nCURRENT-DIR=" + dir_ +
                   "\nFILECV-MODE=DATA\nLAYOUT-FILE=a.lay\nERR-FILE=job.err\nERR-MAX=100\n"
                   "IN-CODE=SJIS\nIN-FNAME=in.dat\nIN-RATTR=FREC\nIN-RECL=4\nIN-DTYPE=DATA\n"
                   "IN-FTYPE=BINARY\nOUT-CODE=SJIS\nOUT-FNAME=out.dat\nOUT-RATTR=FREC\n"
                   "OUT-RECL=4\nOUT-DTYPE=DATA\nOUT-FTYPE=BINARY\n"));
    WriteFile("out.dat", "OLD!");
    WriteFile("in.dat", "ABCDEFGHIJKL");
    CommandLine cl;
    const std::string job = Path("job.cif");
    const char* argv[] = {"recshift", "-B", job.c_str(), "-F"};
    cl.Parse(4, const_cast<char**>(argv));
    ASSERT_TRUE(cl.batch);

    // Each allocation of the run fails in turn, until a run needs none of
    // those that fail.
    int failedRuns = 0;
    for (long after = 0;; after += after < 200 ? 1 : 97) {
        int code;
        long failed;
        // Each run is a process of its own in the program: a fresh status.
        HVGetBatchInfo()->status = 0;
        {
            testsupport::FailAllocations fail(after);
            code = BatchConvert(cl);
            failed = fail.Failed();
        }
        if (failed == 0) {
            EXPECT_EQ(code, 0);
            break;
        }
        ASSERT_TRUE(code == 0 || code == 2 || code == 3) << "after " << after << ": " << code;
        // The exit code tells the truth about the output: 3, the old output
        // stays whole; 0, or 2 when only the log missed a line after the new
        // output was in place, the new output is there, whole.
        const std::string out = ReadFile(Path("out.dat"));
        EXPECT_EQ(out, code == 3 ? "OLD!" : "ABCDEFGHIJKL") << "after " << after << ": " << code;
        if (code == 3) ++failedRuns;
        WriteFile("out.dat", "OLD!");
        ASSERT_LT(after, 1000000);
    }
    EXPECT_GT(failedRuns, 0);
    EXPECT_EQ(ReadFile(Path("out.dat")), "ABCDEFGHIJKL");
    // A batch run's messages go to its log.
    EXPECT_NE(ReadFile(Path("RECSHIFT.LOG")).find("Memory allocation error."), std::string::npos);
}

}  // namespace
}  // namespace recshift
