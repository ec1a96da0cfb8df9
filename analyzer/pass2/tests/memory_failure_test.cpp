// The syntax pass when the C++ heap runs out: every allocation of a run is
// made to fail in turn, and each call must come back through the C entry
// point with a result, never with an exception. This program replaces the
// global operator new, so it runs apart from the other tests.
#include <cstdlib>
#include <new>

#include "pass2_fixture.h"

namespace {

// Allocations still allowed before the next one fails; negative: no limit.
long g_allowance = -1;
bool g_failed = false;

void* Allocate(std::size_t n) {
    if (g_allowance == 0) {
        g_failed = true;
        throw std::bad_alloc();
    }
    if (g_allowance > 0) --g_allowance;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t n) {
    return Allocate(n);
}
void* operator new[](std::size_t n) {
    return Allocate(n);
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    try {
        return Allocate(n);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
    try {
        return Allocate(n);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}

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
        g_failed = false;
        g_allowance = allowance;
        int32_t result = -1;
        bool escaped = false;
        try {
            result = Pass2(&b);
        } catch (...) {
            escaped = true;
        }
        g_allowance = -1;
        ASSERT_FALSE(escaped) << "allocation " << allowance;
        if (!g_failed) {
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
