// Source-code conversion for analyzer pass 1: EUC-JP source lines to CP932
// through glibc iconv.
#include <iconv.h>

#include <cerrno>
#include <cstring>

#include "analyzer/outside.h"

// C linkage and default visibility keep the plain names visible to dlsym.
#define SRCCONV_EXPORT extern "C" __attribute__((visibility("default")))

// Tests whether iconv offers this conversion by opening a descriptor and closing it at once;
// nothing is kept for later calls. Returns 1 when it does, 0 when not.
SRCCONV_EXPORT int LoadICONV(void* area) {
    if (area) std::memset(area, 0, 4);
    iconv_t cd = iconv_open("CP932", "EUC-JP");
    if (cd == reinterpret_cast<iconv_t>(-1)) return 0;
    iconv_close(cd);
    return 1;
}

SRCCONV_EXPORT void FreeICONV() {}

// The descriptor stays in block->state until Close_FileConvert releases it, and FileConvert
// refuses a block without one.
SRCCONV_EXPORT int Open_FileConvert(ConversionBlock* block, int) {
    if (!block) return -1;
    iconv_t cd = iconv_open("CP932", "EUC-JP");
    if (cd == reinterpret_cast<iconv_t>(-1)) return -1;
    block->state = cd;
    return 0;
}

SRCCONV_EXPORT int Close_FileConvert(ConversionBlock* block) {
    if (!block || !block->state) return -1;
    iconv_close(static_cast<iconv_t>(block->state));
    block->state = nullptr;
    return 0;
}

// Converts one line; bytes that do not convert are copied unchanged.
SRCCONV_EXPORT int FileConvert(ConversionBlock* block) {
    if (!block || !block->state || !block->input || !block->output || block->outputCapacity == 0)
        return -1;
    iconv_t cd = static_cast<iconv_t>(block->state);
    // Returns the descriptor to its initial state, so nothing carries over from the line before.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    // The input ends at its first zero byte or at inputCapacity, whichever comes first.
    size_t inLeft = strnlen(block->input, block->inputCapacity);
    char* in = const_cast<char*>(block->input);
    char* out = block->output;
    // One byte is held back for the closing zero.
    size_t outLeft = block->outputCapacity - 1;
    while (inLeft > 0 && outLeft > 0) {
        // iconv moves both pointers past what it has converted, so after a failure in points at
        // the offending byte and the loop resumes behind it.
        if (iconv(cd, &in, &inLeft, &out, &outLeft) != static_cast<size_t>(-1)) break;
        if (errno == E2BIG) break;
        *out++ = *in++;  // not convertible: keep the byte
        --inLeft;
        --outLeft;
    }
    *out = '\0';
    return 0;
}
