// Helpers shared by the tests of the parser library.
#pragma once

#include <string>

#include "markscan/base.h"

namespace RAVAZ::test {

inline CVovidString str(const std::u16string& s) {
    if (s.empty()) return CVovidString(g_pETC_MemMngMalloc, char16_t(0));
    return CVovidString(g_pETC_MemMngMalloc, s.data(), s.size());
}

inline std::u16string u16(const CVovidString& s) {
    return std::u16string(s.getBuffer(), s.length());
}

// Runs f and returns the code of the CQnDOMException it throws (0 when none).
template <class F>
unsigned short codeOf(F f) {
    try {
        f();
    } catch (const CQnDOMException& e) {
        return e.WCode();
    }
    return 0;
}

}  // namespace RAVAZ::test
