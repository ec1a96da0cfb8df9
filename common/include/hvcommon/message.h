// Converter messages and the batch log.
//
// Interactively a message is a message box; in batch mode it becomes a line of
// the converter log, optionally copied to standard error and the event log, and
// Yes/No questions answer Yes by themselves.
#pragma once

#include <cstdint>

extern "C" {

// Message-box styles and results used by the converter.
constexpr int32_t HV_MB_OK = 0x00;
constexpr int32_t HV_MB_OKCANCEL = 0x01;
constexpr int32_t HV_MB_YESNOCANCEL = 0x03;
constexpr int32_t HV_MB_YESNO = 0x04;
constexpr int32_t HV_MB_ICONSTOP = 0x10;
constexpr int32_t HV_MB_ICONEXCLAMATION = 0x30;
constexpr int32_t HV_MB_ICONINFORMATION = 0x40;
constexpr int HV_IDOK = 1;
constexpr int HV_IDCANCEL = 2;
constexpr int HV_IDYES = 6;
constexpr int HV_IDNO = 7;

// Longest composed message text (table text, line break, extra text).
constexpr int HV_MAX_MESSAGE = 519;

struct HVMessageTable {
    int32_t number;
    int32_t style;
    char text[520];
};

// The batch block: one per deliverable, exchanged whole with the conversion engine.
struct HVBatchInfo {
    int32_t batchFlag;       // 1 = messages go to the log, questions are not asked
    int32_t status;          // 0 clean, 1 conversion errors, 2 log not written, 3 failure
    char programTag[260];    // put in brackets into every log line
    int32_t stdinAllowed;    // the input may come from standard input
    int32_t stdoutAllowed;   // the output may go to standard output
    int32_t errorsToStderr;  // conversion error lines go to standard error
    int32_t logEcho;         // every log line is also written to standard error
    int32_t eventLog;        // every log line is also reported to the event log
    int32_t eventSource;     // 0 "RECSHIFT", 1 "VADIZUR", 2 "DEVIRUVE"
    int32_t tagSetByEngine;  // the engine has put an output file name into the tag
};

static_assert(sizeof(HVBatchInfo) == 296);

// This deliverable's own batch block (all zero at start).
HVBatchInfo* HVGetBatchInfo();

// The message table, ended by an entry with number 0.
const HVMessageTable* HVGetMessageTable();
// The table entry for number, or null.
const HVMessageTable* HVFindMessage(int32_t number);

// Shows (or in batch mode logs) message number with an optional extra text; returns the button.
int HVMessageBox(void* hwnd, int32_t number, const char* extra);

// The caption of the converter programs' message boxes.
constexpr const char* HV_APP_TITLE = "Vesna Converter";
// Shows text in a message box captioned HV_APP_TITLE (the platform's message
// box, also in batch mode): the programs' own conditions; returns the button.
int HVShowMessageText(void* hwnd, const char* text, int32_t style);
// Appends one line to the converter log.
void HVWriteLog(const char* text);
// Reports one line to the event log.
void HVReportEventLog(const char* text);

// Builds the log line "YYYY/MM/DD hh:mm:ss[TAG] text" (without line end) for the given time.
void HVFormatLogLine(char* out, int outSize, int year, int month, int day, int hour, int minute,
                     int second, const char* tag, const char* text);

}  // extern "C"
