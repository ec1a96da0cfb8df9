// Error recording, work memory, the level check and the medium checks.
#include <gtest/gtest.h>

#include "formfile.h"
#include "platform/globalmem.h"

using namespace formdesc;

// record_error hands back the code it was given, so a caller can record and return in one
// statement. The answer is set to a non-zero value before each call to show whether the call
// changed it.
TEST(ErrorRecording, StoresCodeAndAnswer) {
    FormError error{};
    error.answer = 7;
    EXPECT_EQ(record_error(-209, &error), -209);
    EXPECT_EQ(error.last_error, -209);
    EXPECT_EQ(error.answer, 0);  // the hook gives no answer

    // Quiet: the answer stays as it was.
    error.quiet = 1;
    error.answer = 0x20;
    EXPECT_EQ(record_error(-401, &error), -401);
    EXPECT_EQ(error.last_error, -401);
    EXPECT_EQ(error.answer, 0x20);

    // No detail number: answer 0 all the same.
    error.quiet = 0;
    error.answer = 5;
    EXPECT_EQ(record_error(-222, &error), -222);
    EXPECT_EQ(error.answer, 0);
    // Without an error record nothing can be stored, but the code still comes back.
    EXPECT_EQ(record_error(-1, nullptr), -1);
}

// Maps error codes to detail numbers. A 0 stands for a code without one, as with -222, which the
// test above uses for that case.
TEST(ErrorRecording, DetailNumbers) {
    const std::pair<std::int32_t, std::uint32_t> table[] = {
        {-101, 1},    {-104, 1},    {-105, 0},   {-109, 1},    {-110, 0},   {-111, 2},
        {-112, 10},   {-116, 5599}, {-201, 14},  {-202, 13},   {-203, 16},  {-205, 0},
        {-208, 12},   {-210, 0},    {-213, 221}, {-215, 0},    {-216, 18},  {-217, 20},
        {-218, 11},   {-220, 0},    {-221, 0},   {-222, 0},    {-226, 221}, {-251, 4503},
        {-252, 24},   {-253, 23},   {-254, 12},  {-301, 43},   {-304, 0},   {-306, 45},
        {-308, 42},   {-309, 0},    {-310, 44},  {-318, 41},   {-320, 0},   {-321, 0},
        {-324, 61},   {-353, 4600}, {-399, 1000}, {-401, 211}, {-901, 0},   {-903, 0},
        {-904, 9},    {-905, 1002},
    };
    for (auto [code, detail] : table) EXPECT_EQ(detail_number(code), detail) << code;
}

// The result is 1 for a level that the family serves, -4 for a level above its highest, and 0 for
// an unknown family or a level of 0. By these cases the highest level is 3 for family 2, 2 for
// family 4, and 1 for families 1, 3 and 5.
TEST(LevelCheck, Families) {
    struct Case {
        std::int32_t family, level, expected;
    };
    const Case cases[] = {
        {1, 1, 1}, {1, 2, -4}, {2, 3, 1},  {2, 4, -4}, {3, 1, 1}, {3, 2, -4},
        {4, 2, 1}, {4, 3, -4}, {5, 1, 1},  {5, 2, -4}, {6, 1, 0}, {0, 1, 0},
        {1, 0, 0}, {-1, 1, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(frflvchk(c.family, c.level), c.expected) << c.family << "," << c.level;
}

TEST(MediumCheck, KindsAndFlags) {
    unsigned char header[384] = {};
    // The check takes an array of pointers and finds the header through the first one.
    const unsigned char* context[2] = {header, nullptr};
    const std::pair<std::uint8_t, std::int32_t> kinds[] = {
        {0x81, 1}, {0x80, 1}, {0x82, -3}, {16, 1}, {17, -3}, {1, 1}, {0, 1},
    };
    for (auto [kind, expected] : kinds) {
        header[13] = kind;
        // The kind is printed as an int because a one-byte value would appear as a character.
        EXPECT_EQ(frmedchk(context), expected) << int(kind);
    }
    // Kind 1 was accepted above, so the -2 that follows can come only from the flag in byte 28.
    header[13] = 1;
    header[28] = 0x20;
    EXPECT_EQ(frmedchk(context), -2);
    // A missing context and a missing header both give 0, which differs from acceptance (1) and
    // from the negative refusals.
    EXPECT_EQ(frmedchk(nullptr), 0);
    context[0] = nullptr;
    EXPECT_EQ(frmedchk(context), 0);

    EXPECT_EQ(fccIsPmdFile(14), 1);
    EXPECT_EQ(fccIsPmdFile(0x80), 1);
    EXPECT_EQ(fccIsPmdFile(0xFF), 1);
    // 13 and 14 are neighbours on either side of the lower bound.
    EXPECT_EQ(fccIsPmdFile(13), 0);
    EXPECT_EQ(fccIsPmdFile(1), 0);
}

TEST(WorkMemory, AllocateAndFree) {
    void* handle = nullptr;
    auto* block = static_cast<unsigned char*>(fralloc(4096, &handle));
    ASSERT_NE(block, nullptr);
    ASSERT_NE(handle, nullptr);
    for (int i = 0; i < 4096; ++i) ASSERT_EQ(block[i], 0) << i;
    // The end of the block must lie below 4 GiB, so that any address in it fits into 32 bits.
    EXPECT_LT(reinterpret_cast<std::uintptr_t>(block) + 4096, std::uintptr_t{1} << 32);
    block[4095] = 1;
    EXPECT_EQ(frfree(block, nullptr), 0);  // found by its address

    void* second = fralloc(16, nullptr);
    ASSERT_NE(second, nullptr);
    // No handle was asked for at allocation, so it is looked up from the address.
    void* h2 = plat::global_handle(second);
    // 0x10 is no block address; the call succeeds because a given handle takes precedence over the
    // address.
    EXPECT_EQ(frfree(reinterpret_cast<void*>(0x10), h2), 0);  // by the handle given
    EXPECT_EQ(frfree(nullptr, nullptr), 0);

    // Makes the next allocation fail. The handle is cleared first, so the last check proves that a
    // failure leaves no stale handle behind.
    plat::global_fail_allocation(1);
    handle = nullptr;
    EXPECT_EQ(fralloc(64, &handle), nullptr);
    EXPECT_EQ(handle, nullptr);
}

namespace {

// Builds a context with work areas for a source set and a result set. Source areas start at index
// 1 and result areas at kFormResultAreaBase; the section slots of both sets share one array, with
// the result set in the second half.
struct ContextFixture {
    SectionEntry sections[2 * kFormSetEntries] = {};
    WorkArea areas[20] = {};
    FormContext context{};
    ContextFixture(std::uint16_t source, std::uint16_t result) {
        context.sections = sections;
        context.areas = areas;
        context.source_count = source;
        context.result_count = result;
        for (int i = 0; i < source; ++i) Allocate(1 + i);
        for (int i = 0; i < result; ++i) Allocate(kFormResultAreaBase + i);
        for (int slot = 0; slot < kFormSlots; ++slot) {
            // All source slots point to the first source area with size 4, and all result slots to
            // the first result area with size 8. The different sizes let a test see which set was
            // changed.
            sections[slot] = SectionEntry{areas[1].address, 4, 1};
            sections[kFormSetEntries + slot] =
                SectionEntry{areas[kFormResultAreaBase].address, 8, kFormResultAreaBase};
        }
    }
    // Frees what the test left allocated. This relies on fcmfree clearing the address of each area
    // it releases; otherwise a block would be freed twice.
    ~ContextFixture() {
        for (WorkArea& a : areas)
            if (a.address) frfree(a.address, a.handle);
    }
    void Allocate(int pos) {
        areas[pos].address = static_cast<unsigned char*>(fralloc(256, &areas[pos].handle));
        areas[pos].size = areas[pos].free = 256;
    }
};

}  // namespace

// The last argument of fcmfree picks the sets: 0 frees the source set, 1 the result set, 2 both,
// and 3 neither.
TEST(WorkMemory, FreeSectionSets) {
    FormError error{};
    {
        ContextFixture f(2, 1);
        EXPECT_EQ(fcmfree(&f.context, &error, 3), 0);
        EXPECT_EQ(f.context.source_count, 2);
        EXPECT_NE(f.areas[1].address, nullptr);

        EXPECT_EQ(fcmfree(&f.context, &error, 0), 0);  // link mode 0 clears the slots
        EXPECT_EQ(f.context.source_count, 0);
        EXPECT_EQ(f.areas[1].address, nullptr);
        EXPECT_EQ(f.areas[2].address, nullptr);
        EXPECT_EQ(f.sections[5].address, nullptr);
        EXPECT_EQ(f.sections[5].size, 0);
        EXPECT_EQ(f.context.result_count, 1);
        EXPECT_NE(f.areas[kFormResultAreaBase].address, nullptr);
        // The result slots keep their size of 8, since only the source set was freed.
        EXPECT_EQ(f.sections[kFormSetEntries + 5].size, 8);
    }
    {
        // Linked descriptors keep their slots unless the clean-up mode is 1,
        // their sizes only: no address into a freed area stays behind; link
        // mode 2 becomes 1.
        ContextFixture f(1, 2);
        f.context.link_mode = 2;
        EXPECT_EQ(fcmfree(&f.context, &error, 2), 0);
        EXPECT_EQ(f.context.link_mode, 1);
        EXPECT_EQ(f.context.source_count, 0);
        EXPECT_EQ(f.context.result_count, 0);
        EXPECT_EQ(f.areas[1].address, nullptr);
        EXPECT_EQ(f.areas[kFormResultAreaBase + 1].address, nullptr);
        // The size is still readable while the address is null, so a slot's size alone does not
        // tell that its data can be reached.
        EXPECT_EQ(f.sections[kFormSetEntries + 3].size, 8);
        EXPECT_EQ(f.sections[kFormSetEntries + 3].address, nullptr);
        EXPECT_EQ(f.sections[3].size, 4);
        EXPECT_EQ(f.sections[3].address, nullptr);
    }
    {
        ContextFixture f(1, 1);
        f.context.link_mode = 1;
        f.context.cleanup_mode = 1;
        EXPECT_EQ(fcmfree(&f.context, &error, 1), 0);
        // Clean-up mode 1 clears the slot in spite of link mode 1; in the block before, the same
        // slot kept its size. The source slot still has 4 because only the result set was named.
        EXPECT_EQ(f.sections[kFormSetEntries + 3].size, 0);
        EXPECT_EQ(f.sections[3].size, 4);
        EXPECT_EQ(f.context.source_count, 1);
    }
    EXPECT_EQ(fcmfree(nullptr, &error, 2), 0);
}
