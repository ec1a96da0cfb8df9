// Services of the library that stand on the platform layer.
#pragma once

#include <cstdint>

#include "hvcommon/fileio.h"

namespace hvcommon {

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
