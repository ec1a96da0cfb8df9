// Test double of the source-code conversion: lines pass unchanged, and the
// conversions opened and closed are counted, so a test can see that every
// run closes what it opened.
#include <cstring>

#include "analyzer/outside.h"

#define FAKE_EXPORT extern "C" __attribute__((visibility("default")))

namespace {
int g_opened = 0;
int g_closed = 0;
int g_state = 0;
}  // namespace

FAKE_EXPORT int LoadICONV(void* area) {
    if (area) std::memset(area, 0, 4);
    return 1;
}

FAKE_EXPORT void FreeICONV() {}

FAKE_EXPORT int Open_FileConvert(ConversionBlock* block, int) {
    if (!block) return -1;
    block->state = &g_state;
    ++g_opened;
    return 0;
}

FAKE_EXPORT int Close_FileConvert(ConversionBlock* block) {
    if (!block || !block->state) return -1;
    block->state = nullptr;
    ++g_closed;
    return 0;
}

FAKE_EXPORT int FileConvert(ConversionBlock* block) {
    if (!block || !block->state || !block->input || !block->output || block->outputCapacity == 0)
        return -1;
    size_t n = strnlen(block->input, block->inputCapacity);
    if (n >= block->outputCapacity) n = block->outputCapacity - 1;
    std::memcpy(block->output, block->input, n);
    block->output[n] = '\0';
    return 0;
}

FAKE_EXPORT void FakeConversionCounts(int* opened, int* closed) {
    *opened = g_opened;
    *closed = g_closed;
}
