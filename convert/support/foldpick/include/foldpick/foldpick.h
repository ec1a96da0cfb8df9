// foldpick: the folder chooser of the conversion program (the default folder
// of a job, the work folder of the settings).
#pragma once

#include <cstdint>

#define FOLDPICK_API __attribute__((visibility("default")))

extern "C" {

// Lets the user pick a folder over owner (a QWidget* or null). folder is a
// buffer of at least 260 bytes: the initial folder on entry (the chooser
// opens there when it exists), the chosen folder on return. Returns 1 when a
// folder was chosen, 0 when the user cancelled or no chooser could be shown;
// then the buffer is unchanged. A folder whose path does not fit the buffer
// cannot be chosen: the chooser says the name is too long and stays open.
// title and error are not used by this chooser (the chooser's caption is
// "Select Folder."); *error, when given, is left as is.
FOLDPICK_API int HVcomdlg(void* owner, const char* title, char* folder, uint32_t* error);

}  // extern "C"
