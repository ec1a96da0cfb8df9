// A library whose attach function fails, as one whose table files are missing would.
#define EXPORT extern "C" __attribute__((visibility("default")))

EXPORT int OrvaneModuleAttach(void) {
    return 1;
}

EXPORT int PlatTestAdd(int a, int b) {
    return a + b;
}
