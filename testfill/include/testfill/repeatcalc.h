// The repeat calculation behind LWCheckRepeatCnt: how many records the
// repeats of a rule set produce.
#pragma once

#include <cstdint>

#include "testfill/context.h"

namespace testfill {

struct ClRepeatCalcMain {
    ClColMain context;
    std::int64_t count = 0;  // 0 when the predicted output is beyond the size limit

    // 1 when the count was worked out, 0 when the control file or the
    // format-information file cannot be used.
    int Calculate();
};

}  // namespace testfill
