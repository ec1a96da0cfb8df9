// A stand-in for the engine library's HVApi, for the editor's XML import
// tests: the result comes from ORVANE_FAKE_HVAPI_RESULT (0, 1 or 2). Every
// call writes one converted record "9999FAKE  " into the output file, and a
// result other than 0 writes a line into the error file, so a failed call
// leaves both behind like a conversion that stopped half-way.
#include <cstdio>
#include <cstdlib>

#include "convcore/engine.h"

extern "C" HV_ENGINE_EXPORT int32_t HVApi(HVApiLink* link) {
    const char* wanted = std::getenv("ORVANE_FAKE_HVAPI_RESULT");
    const int32_t result = wanted ? std::atoi(wanted) : 0;
    if (std::FILE* out = std::fopen(link->outFile, "wb")) {
        std::fputs("9999FAKE  ", out);
        std::fclose(out);
    }
    if (result != 0) {
        if (std::FILE* err = std::fopen(link->errFile, "w")) {
            std::fputs("record 1: a value could not be converted\n", err);
            std::fclose(err);
        }
    }
    return result;
}
