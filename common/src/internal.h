// Services of the library that stand on the platform layer.
#pragma once

#include <cstdint>

struct HVFileBlock;

namespace hvcommon {

// Starts saving block->path: the data written through the block goes to a
// temporary file beside it. An existing read-only target is refused (5).
int BeginSave(HVFileBlock* block);
// complete: writes the new file through and puts it in place of the old one
// ("CloseHandle" and the error on failure); otherwise drops it. Either way the
// temporary file is gone afterwards.
int EndSave(HVFileBlock* block, bool complete);

// Shows a message box with the converter caption; returns the button pressed.
int ShowBox(void* hwnd, const char* text, int32_t style);

// Local time now.
struct LocalTime {
    int year, month, day, hour, minute, second;
};
LocalTime Now();

// Reports one event under the given source name; type 0 information, 1 warning, 2 error.
bool ReportEvent(const char* source, int type, uint32_t eventId, const char* text);

// The system temporary folder, without a trailing separator.
void SystemTempFolder(char* buffer, int size);

}  // namespace hvcommon
