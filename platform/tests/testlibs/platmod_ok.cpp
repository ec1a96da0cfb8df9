// A library for the module tests: adds numbers, and notes its attach and
// detach calls in the file named by PLATMOD_LOG.
#include <cstdio>
#include <cstdlib>

#define EXPORT extern "C" __attribute__((visibility("default")))

namespace {
void note(const char* what) {
    if (const char* log = std::getenv("PLATMOD_LOG")) {
        if (FILE* f = std::fopen(log, "a")) {
            std::fprintf(f, "%s\n", what);
            std::fclose(f);
        }
    }
}
}  // namespace

EXPORT int OrvaneModuleAttach(void) {
    note("attach");
    return 0;
}

EXPORT void OrvaneModuleDetach(void) {
    note("detach");
}

EXPORT int PlatTestAdd(int a, int b) {
    return a + b;
}

// Where this library was loaded from, as the platform layer finds it.
EXPORT const void* PlatTestOwnAddress(void) {
    return reinterpret_cast<const void*>(&PlatTestAdd);
}
