/*
 * Predicts the record count from the merged control and format files; a failed prediction still
 * returns 1, with count 0.
 */
#include "testfill/repeatcalc.h"

namespace testfill {

int ClRepeatCalcMain::Calculate() {
    if (context.ReadControlFile() < 0) return 0;
    context.mismatch = 0;
    if (context.MergeFormatFile() <= 0 || context.mismatch) return 0;
    count = 0;
    std::int64_t records = 0, size = 0;
    if (context.PredictRecordCount(records, size, true) < 0) return 1;
    count = size == -1 ? 0 : records;
    return 1;
}

}  // namespace testfill
