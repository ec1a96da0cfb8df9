// The library's use of the platform layer: message boxes, local time, the
// event log and the temporary folder.
#include <cstring>

#include "hvcommon/fileio.h"
#include "hvcommon/message.h"
#include "internal.h"
#include "platform/clock.h"
#include "platform/environment.h"
#include "platform/eventlog.h"
#include "platform/message.h"

// Thin wrappers over the platform layer: each function turns the library's plain arguments, such
// as an untyped window handle or an event number, into platform types and hands back the library's
// own kind of result.
class QWidget;

namespace hvcommon {

int ShowBox(void* hwnd, const char* text, int32_t style) {
    return plat::message_box(static_cast<QWidget*>(hwnd), text, HV_APP_TITLE,
                             static_cast<unsigned>(style));
}

LocalTime Now() {
    plat::LocalTime t = plat::local_time();
    return LocalTime{t.year, t.month, t.day, t.hour, t.minute, t.second};
}

// Type 0 is information and 2 an error; every other number, 1 included, is reported as a warning.
bool ReportEvent(const char* source, int type, uint32_t eventId, const char* text) {
    plat::EventType kind = type == 0   ? plat::EventType::Information
                           : type == 2 ? plat::EventType::Error
                                       : plat::EventType::Warning;
    return plat::report_event(source, kind, eventId, {text}) == 0;
}

void SystemTempFolder(char* buffer, int size) {
    auto dir = plat::get_env("TMPDIR");
    // An unset or empty TMPDIR gives "/tmp". Trailing slashes are then cut, but a lone "/" stays.
    std::string folder = dir && !dir->empty() ? *dir : "/tmp";
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    HVCopyText(buffer, static_cast<size_t>(size), folder.c_str());
}

}  // namespace hvcommon
