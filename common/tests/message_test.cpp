/*
 * Checks the message table, the message box in interactive and batch runs, and the writing to the
 * log file and the event log. The fixture sets the clock and the tag, so that log lines can be
 * compared byte for byte. The tests steer the library through the block from HVGetBatchInfo:
 * batchFlag answers messages without a box, and status decides the type of an event. Boxes are
 * read back from the presenter, log lines from the test's folder.
 */
#include "hvcommon/message.h"

#include <cstring>
#include <string>

#include "hvcommon/fileio.h"
#include "platform/clock.h"
#include "platform/eventlog.h"
#include "platform/files.h"
#include "testsupport/common_test.h"

namespace {

using hvtest::CommonTest;

TEST(MessageTable, StylesAndTexts) {
    struct {
        int32_t number;
        int32_t style;
        const char* text;
    } cases[] = {
        {1, 0x40, "Conversion successful."},
        {3, 0x10, "Cannot continue, conversion aborted."},
        {6, 0x34, "Abort conversion?"},
        {7, 0x33, "Too many conversion errors. \nContinue to output errors?"},
        {40, 0x30, "Cannot not get the work folder."},
        {41, 0x30, "Cannot  display the conversion errors."},
        {203, 0x34, "Error in definition, save as it is?"},
        {216, 0x10, "Help not found."},
        {218, 0x31, "Error file already exists. Do you want to delete this file?"},
        {801, 0x30, " "},
        {1022, 0x31, "Not the valid continuation tape.\nSet the continuation tape."},
        {10000, 0x30, ""},
        {11104, 0x40, "Used characters other than figure."},
        {11154, 0x34, ""},
        {11167, 0x34, "The layout condition overlaps.\nOutput layout difinition?"},
        {11169, 0x34,
         "The condition of layout is exceeding the range of the record length.\nOutput layout "
         "difinition?"},
        {11200, 0x40, "Conversion successful."},
        {11302, 0x10, "Master file is wrong."},
        {11170, 0x30, "Cannot data condition setting when select multi layout."},
    };
    for (const auto& c : cases) {
        const HVMessageTable* e = HVFindMessage(c.number);
        ASSERT_NE(e, nullptr) << c.number;
        EXPECT_EQ(e->style, c.style) << c.number;
        EXPECT_STREQ(e->text, c.text) << c.number;
    }
    // 2 falls in a gap of the numbering and 0 marks the table's end, so neither may be found.
    EXPECT_EQ(HVFindMessage(2), nullptr);
    EXPECT_EQ(HVFindMessage(0), nullptr);

    // Numbers are unique and the table ends at the first number 0.
    int count = 0;
    for (const HVMessageTable* e = HVGetMessageTable(); e->number > 0; ++e) {
        ++count;
        int same = 0;
        for (const HVMessageTable* f = HVGetMessageTable(); f->number > 0; ++f) {
            same += f->number == e->number;
        }
        EXPECT_EQ(same, 1) << e->number;
    }
    // Adding or removing a message changes this count. A 0 in the middle of the table would end
    // the walk early and lower it.
    EXPECT_EQ(count, 178);
}

class MessageTest : public CommonTest {
  protected:
    // The base set-up comes first because it blanks the batch block and would wipe the tag.
    void SetUp() override {
        CommonTest::SetUp();
        plat::clock_set_local_time(plat::LocalTime{2007, 7, 2, 8, 7, 56, 0, 1});
        plat::eventlog_record(true);
        std::strcpy(HVGetBatchInfo()->programTag, "TAG");
    }
    // The base tear-down resets the clock and the event recording but not the injected faults, so
    // they are cleared here.
    void TearDown() override {
        plat::fault::clear();
        CommonTest::TearDown();
    }
    // A missing log reads as empty text too, so "" does not tell whether the file exists.
    std::string Log() const { return ReadFile(Path("RECSHIFT.LOG")); }
};

TEST_F(MessageTest, InteractiveBoxCarriesCaptionStyleTextAndExtra) {
    presenter_.queue_answer(HV_IDNO);
    EXPECT_EQ(HVMessageBox(nullptr, 203, "Item No.1Error in level."), HV_IDNO);
    auto shown = presenter_.shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].caption, "Vesna Converter");
    EXPECT_EQ(shown[0].style, 0x34u);
    EXPECT_EQ(shown[0].text, "Error in definition, save as it is?\nItem No.1Error in level.");

    // A number without an entry still brings up a box, with empty text and style 0.
    HVMessageBox(nullptr, 12345, nullptr);
    EXPECT_EQ(presenter_.shown().back().text, "");
    EXPECT_EQ(presenter_.shown().back().style, 0u);

    // A long extra text is cut so that the whole text holds 519 characters.
    HVMessageBox(nullptr, 100, std::string(1000, 'x').c_str());
    std::string text = presenter_.shown().back().text;
    // The table text and its line break take 16 characters, which leaves room for 503 of the 1000
    // x.
    EXPECT_EQ(text.size(), 519u);
    EXPECT_EQ(text.substr(0, 16), "File I/O error.\n");
    EXPECT_TRUE(Log().empty());
}

TEST_F(MessageTest, BatchAnswersQuestionsAndLogsTheRest) {
    HVGetBatchInfo()->batchFlag = 1;
    // The yes/no question is answered with yes and leaves no log line; the OK/Cancel one below is
    // answered with OK and logged.
    EXPECT_EQ(HVMessageBox(nullptr, 203, "detail"), HV_IDYES);
    EXPECT_EQ(Log(), "");
    EXPECT_EQ(HVMessageBox(nullptr, 218, nullptr), HV_IDOK);
    EXPECT_EQ(HVMessageBox(nullptr, 100, "File : 'a'\r\nCall : ReadFile, Error : 5"), HV_IDOK);
    EXPECT_EQ(HVMessageBox(nullptr, 4711, nullptr), HV_IDOK);
    EXPECT_EQ(HVMessageBox(nullptr, 10002, nullptr), HV_IDOK);  // an entry without a text
    EXPECT_EQ(BoxCount(), 0u);
    // The extra text follows after a space, and its CR and LF each become a space, so a message
    // stays on one line. Without a table text the number itself is logged, as for 4711 and 10002.
    EXPECT_EQ(Log(),
              "2007/07/02 08:07:56[TAG] Error file already exists. Do you want to delete this "
              "file?\r\n"
              "2007/07/02 08:07:56[TAG] File I/O error. File : 'a'  Call : ReadFile, Error : 5\r\n"
              "2007/07/02 08:07:56[TAG] 4711\r\n"
              "2007/07/02 08:07:56[TAG] 10002\r\n");
    EXPECT_EQ(HVGetBatchInfo()->status, 0);
    EXPECT_TRUE(plat::eventlog_recorded().empty());
}

TEST_F(MessageTest, LogLineForm) {
    HVWriteLog("File I/O error.");
    EXPECT_EQ(Log(), "2007/07/02 08:07:56[TAG] File I/O error.\r\n");
    char line[128];
    // The formatter pads to two digits, keeps the brackets around an empty tag and adds no line
    // end; HVWriteLog's line has one.
    HVFormatLogLine(line, sizeof line, 2024, 12, 1, 0, 0, 5, "", "x");
    EXPECT_STREQ(line, "2024/12/01 00:00:05[] x");
}

TEST_F(MessageTest, UnwritableLogStillEchoesAndReportsTheFailure) {
    HVBatchInfo* batch = HVGetBatchInfo();
    batch->logEcho = 1;
    batch->eventLog = 1;
    batch->eventSource = 1;
    plat::fault::fail_open(Path("RECSHIFT.LOG"), 5);
    testing::internal::CaptureStderr();
    HVWriteLog("Conversion aborted.");
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, "2007/07/02 08:07:56[TAG] Conversion aborted.\r\n");
    EXPECT_EQ(batch->status, 2);
    EXPECT_EQ(Log(), "");

    auto events = plat::eventlog_recorded();
    // The message itself is reported while status is still 0, the failed open after it, as an
    // error.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].source, "VADIZUR");
    EXPECT_EQ(events[0].event_id, 0x40000003u);
    EXPECT_EQ(events[0].type, plat::EventType::Information);  // before the failure
    EXPECT_NE(events[0].message.find("[TAG] Conversion aborted."), std::string::npos);
    EXPECT_EQ(events[1].type, plat::EventType::Error);
    EXPECT_NE(events[1].message.find("Error in accessing log file.(CreateFile)"),
              std::string::npos);
}

// The type is no simple threshold on status: 2 gives an error, but 3 gives a warning again.
TEST_F(MessageTest, EventTypeFollowsSeverity) {
    struct {
        int32_t status;
        plat::EventType type;
    } cases[] = {{0, plat::EventType::Information},
                 {1, plat::EventType::Warning},
                 {2, plat::EventType::Error},
                 {3, plat::EventType::Warning}};
    for (const auto& c : cases) {
        // Recording starts anew in each round; an event kept from the round before would break the
        // count of one.
        plat::eventlog_record(true);
        HVGetBatchInfo()->status = c.status;
        HVReportEventLog("x");
        auto events = plat::eventlog_recorded();
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].type, c.type) << c.status;
        EXPECT_EQ(events[0].source, "RECSHIFT");
    }
}

}  // namespace
