// The engine's progress hooks for the program's own batch run, which has no
// window to show progress in: a run without a window program never creates
// the progress window, so what is left is the abort flag.
#include "run.h"

namespace convcore {

bool CreateProgress(HVConvInfo*) {
    return true;
}

int PumpProgress() {
    return Run().abort ? 1 : 0;
}

void FinishProgress(bool) {}

}  // namespace convcore
