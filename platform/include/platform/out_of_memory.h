// Running out of memory at a boundary of the suite.
//
// Inside the suite a failed allocation throws std::bad_alloc like any other
// C++ code. Where control leaves for a caller that cannot take an exception
// (an exported C function, an automation method, a window program's command,
// a batch program's run), the boundary catches it and answers with the
// result its interface gives for running out of memory. These helpers keep
// that catch to one line at each boundary that reports the failure itself.
#pragma once

#include <new>
#include <utility>

namespace plat {

// Runs f; when it runs out of memory, runs onOutOfMemory (which shows the
// program's message) and returns false. True when f ran to its end.
template <class F, class G>
bool RunReportingOutOfMemory(F&& f, G&& onOutOfMemory) {
    try {
        std::forward<F>(f)();
        return true;
    } catch (const std::bad_alloc&) {
    }
    // The report itself may need memory: a second failure is not passed on.
    try {
        std::forward<G>(onOutOfMemory)();
    } catch (const std::bad_alloc&) {
    }
    return false;
}

}  // namespace plat
