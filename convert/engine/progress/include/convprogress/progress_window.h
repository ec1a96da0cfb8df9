// The Qt progress window of an interactive conversion run: the input's name,
// the bytes and percent done, a bar, the running error count and an Abort
// button, as a handler for the engine (convcore/progress.h).
//
// A window program links convprogress_ui and hands the engine
// HVProgressWindowHandler(); convcore.so loads convprogress.so by name for
// callers that set no handler. The window exists only while a Qt application
// object does: without one the handler shows nothing and dispatches nothing.
#pragma once

#include "convcore/progress.h"

class QWidget;

extern "C" HV_PROGRESS_EXPORT const HVProgressHandler* HVProgressWindowHandler(void);

namespace convcore {

// For tests: the window of the running conversion, or null.
QWidget* ProgressWindow();

}  // namespace convcore
