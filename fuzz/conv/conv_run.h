// One conversion run of the engine over the scratch folder: "in.dat" through
// a layout file there to "out.dat", the errors in "job.err".
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "conv_fuzz.h"
#include "convcore/convinfo.h"
#include "convcore/engine.h"
#include "hvcommon/fileio.h"
#include "hvcommon/message.h"
#include "hvcommon/settings.h"

namespace convfuzz {

// The job of a run: its layout file, then what the caller sets on in and out.
inline void PrepareJob(HVConvInfo* job, const char* layoutFile) {
    *HVGetBatchInfo() = HVBatchInfo{};
    tagREGIST_INF* settings = HVGetProgramSettings();
    *settings = tagREGIST_INF{};
    HVCopyText(settings->logFile, sizeof settings->logFile, Path("RECSHIFT.LOG").c_str());
    HVCopyText(settings->workFolder, sizeof settings->workFolder, (Folder() + "/").c_str());
    HVCopyText(job->currentDir, sizeof job->currentDir, Folder().c_str());
    HVCopyText(job->layoutFile, sizeof job->layoutFile, layoutFile);
    HVCopyText(job->in.fileName, sizeof job->in.fileName, Path("in.dat").c_str());
    HVCopyText(job->out.fileName, sizeof job->out.fileName, Path("out.dat").c_str());
    HVCopyText(job->errFile, sizeof job->errFile, Path("job.err").c_str());
    job->errMax = 100;
    job->settings = *settings;
}

// Runs the job without a window and lets go of it; the log (which only grows)
// goes with it.
inline int32_t Run(HVConvInfo* job) {
    KeepCurrentFolder keep;
    const int32_t result = HVengine(job, 1, 0, 1);
    HVFreeConvInfo(job);
    std::remove(Path("RECSHIFT.LOG").c_str());
    return result;
}

}  // namespace convfuzz
