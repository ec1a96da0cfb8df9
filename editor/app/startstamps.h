// Start-up stamps: for measuring how long the program takes to come up as a
// user starts it, from outside the process.
//
// With RECBENCH_START_STAMPS naming a file, the program appends a line to it
// when its first screens have been painted:
//   "dialog <ns>"            the Select Data File dialog's first paint
//   "records <ns> <count>"   the first paint of the data view with records
//                            shown (count: the records of the file)
// where <ns> is CLOCK_MONOTONIC in nanoseconds, the clock a parent process
// reads just before it starts the program. Nothing else changes.
//
// With RECBENCH_SELECT_ANSWER=ok as well, Select Data File and the
// extraction confirmation after it are answered as a user answers them, with
// the Enter key (their default button, OK) once each has been painted, so
// that a run needs no one at the keyboard.
#pragma once

namespace editor {
class CMainFrame;
}

namespace recbench {

// Watches the frame's data view and the dialogs when the variables ask for
// it; does nothing otherwise.
void WatchStartStamps(editor::CMainFrame& frame);

}  // namespace recbench
