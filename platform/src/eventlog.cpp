// Event reports through syslog, or into an in-memory record for tests.
#include "platform/eventlog.h"

#include <syslog.h>

#include <cstdio>
#include <mutex>

namespace plat {
namespace {

std::mutex g_mutex;
bool g_recording = false;
std::vector<ReportedEvent> g_recorded;

int priority_of(EventType type) {
    switch (type) {
        case EventType::Error:
            return LOG_ERR;
        case EventType::Warning:
            return LOG_WARNING;
        default:
            return LOG_INFO;
    }
}

// "[id] line line ...", control characters (line ends included) as blanks,
// blanks at the ends and runs from line ends dropped.
std::string compose(std::uint32_t event_id, const std::vector<std::string>& lines) {
    char id[32];
    std::snprintf(id, sizeof id, "[0x%08X]", event_id);
    std::string out = id;
    for (const auto& line : lines) {
        std::string text;
        for (char c : line) text += (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) ? ' ' : c;
        std::size_t b = text.find_first_not_of(' ');
        if (b == std::string::npos) continue;
        std::size_t e = text.find_last_not_of(' ');
        out += ' ';
        out.append(text, b, e - b + 1);
    }
    return out;
}

}  // namespace

std::uint32_t report_event(std::string_view source, EventType type, std::uint32_t event_id,
                           const std::vector<std::string>& lines) {
    if (source.empty()) return 87;
    ReportedEvent event;
    event.source = std::string(source);
    event.type = type;
    event.event_id = event_id;
    event.priority = priority_of(type);
    event.message = compose(event_id, lines);
    std::lock_guard guard(g_mutex);
    if (g_recording) {
        g_recorded.push_back(std::move(event));
        return 0;
    }
    // openlog keeps the ident pointer; event.source lives until closelog.
    openlog(event.source.c_str(), LOG_PID, LOG_USER);
    syslog(event.priority, "%s", event.message.c_str());
    closelog();
    return 0;
}

void eventlog_record(bool on) {
    std::lock_guard guard(g_mutex);
    g_recording = on;
    if (on) g_recorded.clear();
}

std::vector<ReportedEvent> eventlog_recorded() {
    std::lock_guard guard(g_mutex);
    return g_recorded;
}

}  // namespace plat
