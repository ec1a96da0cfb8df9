// Entry points of the test-data library, exported by name for the record
// editor, which loads the library and looks them up.
#include "testfill/repeatcalc.h"

#define TESTFILL_EXPORT __attribute__((visibility("default")))

extern "C" {

// How many records the repeats of the rule set in the control file produce:
// 0 when that could be worked out, -1 when the control file or the
// format-information file cannot be used.
TESTFILL_EXPORT int LWCheckRepeatCnt(const char* control_path) {
    if (!control_path) return -1;
    testfill::ClRepeatCalcMain calc;
    calc.context.control_path = control_path;
    calc.context.call_mode = 2;
    return calc.Calculate() == 1 ? 0 : -1;
}

}  // extern "C"
