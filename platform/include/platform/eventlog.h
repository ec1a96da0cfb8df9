// The event log: reports of the suite's programs go to syslog.
//
// One report is one syslog message under the source name (the ident), with the
// priority of its type: error LOG_ERR, warning LOG_WARNING, information
// LOG_INFO. The text is the event id followed by the report's lines; line
// ends and other control characters become blanks.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

// Numbered as the system numbers event types.
enum class EventType : std::uint16_t { Error = 1, Warning = 2, Information = 4 };

// Reports one event. 0, or 87 for an empty source name.
std::uint32_t report_event(std::string_view source, EventType type, std::uint32_t event_id,
                           const std::vector<std::string>& lines);

// What a report looked like, as the recorder keeps it.
struct ReportedEvent {
    std::string source;
    EventType type = EventType::Information;
    std::uint32_t event_id = 0;
    int priority = 0;     // syslog priority
    std::string message;  // the syslog message text
};

// Test hook: while recording, reports are kept in memory instead of going to
// syslog. Switching recording on empties the record.
void eventlog_record(bool on);
std::vector<ReportedEvent> eventlog_recorded();

}  // namespace plat
