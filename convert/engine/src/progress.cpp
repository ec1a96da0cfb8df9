// The progress of an interactive run, reported to the caller's handler
// (convcore/progress.h): when to show the figures again, the abort question,
// and the abort flag the record loop stops on. The window itself belongs to
// the caller.
#include "convcore/progress.h"

#include "hvcommon/message.h"
#include "run.h"

namespace convcore {

namespace {

HVProgressHandler g_default{};  // the engine's own (SetDefaultProgressHandler)
HVProgressHandler g_handler{};  // the caller's
bool g_callerSet = false;
int64_t g_lastShown = 0;

const HVProgressHandler& Handler() {
    return g_callerSet ? g_handler : g_default;
}

long PercentOf(int64_t processed, int64_t total) {
    int64_t unit = total < 100 ? 1 : total / 100;
    return static_cast<long>(processed / unit);
}

int32_t ConfirmAbort(void* owner) {
    if (HVMessageBox(owner, 6, nullptr) == HV_IDNO) return 0;
    Run().abort = true;
    return 1;
}

void Abort() {
    Run().abort = true;
}

HVProgressControl g_control{ConfirmAbort, Abort, nullptr};

void Show(const HVProgressHandler& h, long percent, int64_t processed, int64_t total) {
    if (h.show)
        h.show(h.userData, static_cast<int32_t>(percent), processed, total, Run().totalErrors);
}

}  // namespace

void SetDefaultProgressHandler(const HVProgressHandler& handler) {
    g_default = handler;
}

bool CreateProgress(HVConvInfo* job) {
    g_lastShown = 0;
    const HVProgressHandler& h = Handler();
    if (!h.open) return true;
    g_control.owner = job->owner;  // the window is owned by the job's owner
    return h.open(h.userData, job->in.fileName, Run().totalSize, &g_control) != 0;
}

int PumpProgress() {
    RunState& run = Run();
    const HVProgressHandler& h = Handler();
    if (!run.abort) {
        const int64_t processed = run.bytesProcessed;
        if (!run.sizeKnown) {
            g_lastShown = processed;
            Show(h, -1, processed, 0);
        } else {
            long percent = PercentOf(processed, run.totalSize);
            long last = PercentOf(g_lastShown, run.totalSize);
            if (percent >= last + 5 || processed - g_lastShown >= 100000) {
                g_lastShown = processed;
                Show(h, percent, processed, run.totalSize);
            }
        }
    }
    if (h.dispatch) h.dispatch(h.userData);
    return run.abort ? 1 : 0;
}

void FinishProgress(bool normalEnd) {
    RunState& run = Run();
    const HVProgressHandler& h = Handler();
    if (normalEnd) {
        Show(h, 100, run.totalSize, run.totalSize);
        if (h.dispatch) h.dispatch(h.userData);
    }
    if (h.close) h.close(h.userData);
}

}  // namespace convcore

extern "C" HV_PROGRESS_EXPORT void HVSetProgressHandler(const HVProgressHandler* handler) {
    convcore::g_callerSet = handler != nullptr;
    convcore::g_handler = handler != nullptr ? *handler : HVProgressHandler{};
}
