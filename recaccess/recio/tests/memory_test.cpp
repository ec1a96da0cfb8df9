// Running out of memory inside the record-access exports: each failed
// allocation gives a failure result, never an exception into the C caller,
// and a file being rebuilt keeps its old records.
#include "recio_fixture.h"
#include "testsupport/alloc_failure.h"

using namespace reciotest;

namespace {

std::vector<WorkRecord> Records(std::initializer_list<const char*> texts) {
    std::vector<WorkRecord> out;
    std::uint32_t n = 0;
    for (const char* t : texts) {
        std::string data(t);
        data.resize(10, ' ');
        out.push_back({10, ++n, 0, data});
    }
    return out;
}

TEST(RecioMemory, AFailedAllocationFailsTheBuildAndTheOldFileStays) {
    const std::string dir = makeFolder("memory");
    setProductFolder(dir, "SOFTWARE\\Vantrel\\COBOL", binFolder());
    Context context(dir);
    tagDATAFILE_INF* ctx = context.get();
    ASSERT_EQ(LICobInit(ctx), 0);
    const std::string path = dir + "/s.dat", work = dir + "/work.DT1";
    const std::uint8_t f = flags(0, 1);
    std::int32_t failures = 0;
    writeWork(work, Records({"OLD1", "OLD2"}), 10);
    ASSERT_EQ(LICobBuild(ctx, f, 2, 10, 0, nullptr, path.c_str(), work.c_str(), &failures), 0);
    const std::string old = slurp(path);

    // Each allocation of the build fails in turn, until a build needs none
    // of those that fail. A build that gets past its failure (a cache it
    // does without) has made the whole new file; one that fails has left the
    // file free for the next call.
    writeWork(work, Records({"NEW1", "NEW2", "NEW3"}), 10);
    int failedRuns = 0;
    for (long after = 0;; ++after) {
        ASSERT_LT(after, 5000);
        std::int32_t rc;
        long failed;
        {
            failures = 0;
            testsupport::FailAllocations fail(after);
            rc = LICobBuild(ctx, f, 3, 10, 0, nullptr, path.c_str(), work.c_str(), &failures);
            failed = fail.Failed();
        }
        if (rc == 0) {
            ASSERT_EQ(slurp(path), "NEW1      NEW2      NEW3      ") << "after " << after;
            if (failed == 0) break;
            writeWork(work, Records({"OLD1", "OLD2"}), 10);
            ASSERT_EQ(LICobBuild(ctx, f, 2, 10, 0, nullptr, path.c_str(), work.c_str(), &failures),
                      0);
            writeWork(work, Records({"NEW1", "NEW2", "NEW3"}), 10);
            continue;
        }
        ++failedRuns;
        ASSERT_LT(rc, 0) << "after " << after;
        // A record the file manager could not take is counted and the build
        // goes on with the next (the caller is told how many). Any other
        // failure leaves the old file or, when only the answer to a finished
        // close was lost, the whole new one: never a part.
        if (failures == 0) {
            const std::string now = slurp(path);
            ASSERT_TRUE(now == old || now == "NEW1      NEW2      NEW3      ")
                << "after " << after << ": " << now;
            if (now != old) {
                writeWork(work, Records({"OLD1", "OLD2"}), 10);
                ASSERT_EQ(
                    LICobBuild(ctx, f, 2, 10, 0, nullptr, path.c_str(), work.c_str(), &failures),
                    0);
                writeWork(work, Records({"NEW1", "NEW2", "NEW3"}), 10);
            }
        }
    }
    EXPECT_GT(failedRuns, 0);
    std::int32_t read = LICobRead(ctx, f, 1, 0, 10, 0, path.c_str(), work.c_str());
    ASSERT_EQ(read, 3);
    EXPECT_EQ(readWork(work, 10)[2].data, "NEW3      ");
    EXPECT_EQ(LICobWrite(ctx, f, 0, 0, 10, 0, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(LICobTerm(ctx), 0);
}

}  // namespace
