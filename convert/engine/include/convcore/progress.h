// The progress of an interactive run (HVengine with noWindow 0), shown by
// whoever calls the engine: the engine draws no window itself and links no
// window toolkit.
//
// The caller hands the engine a handler (a few callbacks and its own user
// pointer, as an event-driven parser takes its handlers). The engine calls
//   open     once before the first record, with the input's name and size
//            (0 = the window cannot be shown: message 230 and the run fails);
//   show     when the figures are worth showing again (after 5 percent or
//            100000 bytes more; percent < 0: the size is unknown);
//   dispatch after every record, to let the caller's windows handle events;
//   close    once after the last record (normalEnd: every record done and
//            not aborted, after a last show of 100 percent and a dispatch).
// A callback left null is skipped. The window stops the run through the
// control open receives: confirmAbort asks the engine's question (message 6,
// its box owned by owner) and stops the run on Yes; abort stops it without a
// question. Either way the run ends as aborted (message 5, result -1).
//
// HVSetProgressHandler copies the handler for the runs that follow; null
// restores the engine's own: none in a program that links the engine (its
// batch runs show nothing), and in convcore.so the Qt progress window of
// convprogress.so, loaded from convcore.so's folder by the first interactive
// run of a caller that set no handler.
#pragma once

#include <cstdint>

#define HV_PROGRESS_EXPORT __attribute__((visibility("default")))

extern "C" {

struct HVProgressControl {
    int32_t (*confirmAbort)(void* owner);  // nonzero: the user chose to abort
    void (*abort)(void);
    void* owner;  // the job's owner window (a QWidget), null for none
};

struct HVProgressHandler {
    void* userData;
    int32_t (*open)(void* userData, const char* inputName, int64_t totalSize,
                    const HVProgressControl* control);
    void (*show)(void* userData, int32_t percent, int64_t processed, int64_t totalSize,
                 int64_t errors);
    void (*dispatch)(void* userData);
    void (*close)(void* userData);
};

HV_PROGRESS_EXPORT void HVSetProgressHandler(const HVProgressHandler* handler);

// The entry point of convprogress.so: its Qt progress window as a handler.
typedef const HVProgressHandler* (*HVProgressWindowHandlerFn)(void);

}  // extern "C"
