// Runs a call with each of its allocations failing in turn (through
// FailAllocations; the test program links testsupport_allocfail), to show what
// a boundary answers when memory runs out.
#pragma once

#include <gtest/gtest.h>

#include <exception>
#include <functional>
#include <ios>
#include <vector>

#include "testsupport/alloc_failure.h"

namespace testsupport {

// Calls call() with allocation 0, 1, ... failing until a run in which none
// failed, which must answer ok. Every other run answers ok or an answer that
// accepted(answer) takes; an exception escaping call fails the test. After
// each run, with allocations working again, afterRun() checks what the run
// left and sets up the next one. Returns the number of runs that did not
// answer ok. The first 256 allocations fail each in turn; past them every 64th
// part of the way is tried, so that a call of many thousand allocations (a
// transformation) stays quick to test.
template <class Answer, class Call, class Accepted, class AfterRun>
int FailEachAllocation(const char* what, Answer ok, Call&& call, Accepted&& accepted,
                       AfterRun&& afterRun) {
    int failedRuns = 0;
    for (long after = 0;; after += after < 256 ? 1 : after / 64) {
        if (after >= 100000) {
            ADD_FAILURE() << what << ": does not end";
            return failedRuns;
        }
        Answer answer = ok;
        long failed = 0;
        bool escaped = false;
        {
            FailAllocations fail(after);
            try {
                answer = call();
            } catch (const std::exception& e) {
                escaped = true;
                ADD_FAILURE() << what << ", allocation " << after << ": " << e.what()
                              << " escaped";
            }
            failed = fail.Failed();
        }
        {
            SCOPED_TRACE(testing::Message() << what << ", allocation " << after);
            afterRun();
        }
        if (escaped || answer != ok) {
            ++failedRuns;
            if (!escaped) {
                EXPECT_TRUE(accepted(answer))
                    << what << ", allocation " << after << ": " << std::hex << answer;
            }
        }
        if (failed == 0) {
            EXPECT_EQ(answer, ok) << what;
            return failedRuns;
        }
    }
}

template <class Answer, class Call, class Accepted>
int FailEachAllocation(const char* what, Answer ok, Call&& call, Accepted&& accepted) {
    return FailEachAllocation(what, ok, call, accepted, [] {});
}

// A call of a table for FailEachAllocationOfEach, named in its failures.
template <class Answer>
struct NamedCall {
    const char* name;
    std::function<Answer()> call;
};

// FailEachAllocation for every call of the table in turn.
template <class Answer, class Accepted>
void FailEachAllocationOfEach(const std::vector<NamedCall<Answer>>& calls, Answer ok,
                              Accepted&& accepted) {
    for (const NamedCall<Answer>& c : calls) {
        SCOPED_TRACE(c.name);
        FailEachAllocation(c.name, ok, c.call, accepted);
    }
}

}  // namespace testsupport
