// A library that needs a function nobody provides.
#define EXPORT extern "C" __attribute__((visibility("default")))

extern "C" int plat_test_symbol_nobody_defines(int);

EXPORT int PlatTestCall(int a) {
    return plat_test_symbol_nobody_defines(a);
}
