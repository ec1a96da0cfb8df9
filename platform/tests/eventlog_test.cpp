/*
 * Checks event log reports through the recorder, which collects them in memory so that source,
 * priority and joined message text can be compared, and then sends one report with the recorder
 * off.
 */
#include "platform/eventlog.h"

#include <gtest/gtest.h>
#include <syslog.h>

using namespace plat;

namespace {

TEST(EventLogTest, ReportsCarryTypeIdAndLines) {
    eventlog_record(true);
    EXPECT_EQ(report_event("RECSHIFT", EventType::Information, 0x40000003,
                           {"2007/07/02 08:07:56[TAG] File I/O error.\r\n"}),
              0u);
    EXPECT_EQ(report_event("VADIZUR", EventType::Warning, 1, {"two", "  lines\r\nhere  "}), 0u);
    EXPECT_EQ(report_event("DEVIRUVE", EventType::Error, 2, {}), 0u);
    // An empty source is refused with 87 and leaves no event, so four calls give three recorded
    // events.
    EXPECT_EQ(report_event("", EventType::Error, 2, {"x"}), 87u);
    auto events = eventlog_recorded();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].source, "RECSHIFT");
    EXPECT_EQ(events[0].priority, LOG_INFO);
    EXPECT_EQ(events[0].message, "[0x40000003] 2007/07/02 08:07:56[TAG] File I/O error.");
    EXPECT_EQ(events[1].priority, LOG_WARNING);
    EXPECT_EQ(events[1].message, "[0x00000001] two lines  here");
    EXPECT_EQ(events[2].type, EventType::Error);
    EXPECT_EQ(events[2].priority, LOG_ERR);
    // Switching the recorder on again drops what it held before.
    eventlog_record(true);
    EXPECT_TRUE(eventlog_recorded().empty());
    eventlog_record(false);
    // Without the recorder the report goes to syslog.
    EXPECT_EQ(report_event("orvane-platform-test", EventType::Information, 0, {"test report"}), 0u);
    EXPECT_TRUE(eventlog_recorded().empty());
}

}  // namespace
