// The helper libraries pass 1 loads from the install folder for every
// program (the option-text converters of compopts.so, formrec.so and
// ffdloader.so) are linked into this program: a run of one program then
// maps and relocates none of them, nor the C++ runtime they would bring.
// Pass 1 still loads them by name, and the file must be in the install
// folder; only the code comes from here.
#include "carried_libraries.h"

#include <cstdint>

#include "compopts/compopts.h"
#include "ffdloader/ffdloader.h"
#include "formrec/formrec.h"
#include "platform/module.h"

namespace {

template <class F>
void* Address(F* f) {
    return reinterpret_cast<void*>(f);
}

#define ENTRY(f) \
    { #f, Address(&f) }

// The converters only: the dialogs stay in the library files.
const plat::CarriedEntry kCompopts[] = {
    ENTRY(szOptionsToCompile1Struct), ENTRY(szOptionsToCompile2Struct),
    ENTRY(szOptionsToCompile3Struct), ENTRY(szOptionsToCompile4Struct),
    ENTRY(szOptionsToCompile5Struct), ENTRY(szOptionsToCompile5StructEx),
    ENTRY(Compile1StructToszOptions), ENTRY(Compile2StructToszOptions),
    ENTRY(Compile3StructToszOptions), ENTRY(Compile4StructToszOptions),
    ENTRY(Compile5StructToszOptions),
};
const plat::CarriedEntry kFormrec[] = {ENTRY(frreccr)};
const plat::CarriedEntry kFfdloader[] = {ENTRY(c_fivlffd), ENTRY(c_fiopffd), ENTRY(c_firdffd),
                                         ENTRY(c_fissffd), ENTRY(c_ficlffd), ENTRY(c_ficnffd)};

#undef ENTRY

template <std::size_t N>
plat::CarriedModule Carried(const char* file, const plat::CarriedEntry (&entries)[N]) {
    return {file, entries, N};
}

}  // namespace

void CarryHelperLibraries() {
    static const plat::CarriedModule modules[] = {
        Carried("compopts.so", kCompopts),
        Carried("formrec.so", kFormrec),
        Carried("ffdloader.so", kFfdloader),
    };
    plat::carry_modules(modules, sizeof modules / sizeof modules[0]);
}
