// Progress of an interactive run. The engine runs headless here: a run that
// asks for the progress window without a window system to show it on runs as
// a batch run does (no window, nothing to pump, never aborted).
#include "run.h"

namespace convcore {

bool CreateProgress(HVConvInfo* /*job*/) {
    return true;
}

int PumpProgress() {
    return Run().abort ? 1 : 0;
}

void FinishProgress(bool /*normalEnd*/) {}

}  // namespace convcore
