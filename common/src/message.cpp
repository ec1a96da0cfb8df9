// Message routine, log writer and event-log report.
#include "hvcommon/message.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "hvcommon/fileio.h"
#include "hvcommon/settings.h"
#include "internal.h"
#include "platform/message_path.h"

namespace {

// One batch block per deliverable: every library or program that links this
// library carries its own copy, hidden from the others.
__attribute__((visibility("hidden"))) HVBatchInfo g_batchInfo{};

const char* const kEventSources[] = {"RECSHIFT", "VADIZUR", "DEVIRUVE"};

// Builds table text + "\n" + extra, cut at HV_MAX_MESSAGE characters.
void ComposeText(char (&out)[HV_MAX_MESSAGE + 1], const char* text, const char* extra) {
    HVCopyText(out, sizeof out, text);
    if (extra == nullptr) return;
    size_t used = std::strlen(out);
    if (used < HV_MAX_MESSAGE) {
        out[used++] = '\n';
        out[used] = '\0';
    }
    HVCopyText(out + used, sizeof out - used, extra);
}

void ReportLogFailure(const char* call) {
    if (!g_batchInfo.eventLog) return;
    char text[128];
    std::snprintf(text, sizeof text, "%s(%s)\r\n", "Error in accessing log file.", call);
    HVReportEventLog(text);
}

void BuildLine(char* out, int size, const char* text) {
    hvcommon::LocalTime t = hvcommon::Now();
    char tag[sizeof g_batchInfo.programTag + 1];
    HVCopyField(tag, sizeof tag, g_batchInfo.programTag, sizeof g_batchInfo.programTag);
    HVFormatLogLine(out, size, t.year, t.month, t.day, t.hour, t.minute, t.second, tag, text);
}

}  // namespace

extern "C" {

HVBatchInfo* HVGetBatchInfo() {
    return &g_batchInfo;
}

const HVMessageTable* HVFindMessage(int32_t number) {
    for (const HVMessageTable* e = HVGetMessageTable(); e->number > 0; ++e) {
        if (e->number == number) return e;
    }
    return nullptr;
}

int HVMessageBox(void* hwnd, int32_t number, const char* extra) {
    const HVMessageTable* entry = HVFindMessage(number);
    int32_t style = entry ? entry->style : 0;
    char text[HV_MAX_MESSAGE + 1];
    ComposeText(text, entry ? entry->text : "", extra);
    if (!g_batchInfo.batchFlag) return hvcommon::ShowBox(hwnd, text, style);
    if (style == (HV_MB_ICONEXCLAMATION | HV_MB_YESNO)) return HV_IDYES;
    // The log holds a named path as its bytes. Nothing is allocated on the
    // way: the message may be the one that says memory ran out, or come after
    // a run's output is in place.
    plat::remove_path_marks(text);
    for (char* c = text; *c != '\0'; ++c) {
        if (*c == '\r' || *c == '\n') *c = ' ';
    }
    // A message without a text of its own (10002, or a number the table has
    // not) is logged by its number, so the log line tells which it was.
    if (text[0] == '\0') std::snprintf(text, sizeof text, "%ld", static_cast<long>(number));
    HVWriteLog(text);
    return HV_IDOK;
}

int HVShowMessageText(void* hwnd, const char* text, int32_t style) {
    return hvcommon::ShowBox(hwnd, text, style);
}

void HVFormatLogLine(char* out, int outSize, int year, int month, int day, int hour, int minute,
                     int second, const char* tag, const char* text) {
    std::snprintf(out, static_cast<size_t>(outSize), "%02d/%02d/%02d %02d:%02d:%02d[%s] %s", year,
                  month, day, hour, minute, second, tag ? tag : "", text ? text : "");
}

void HVWriteLog(const char* text) {
    // Room for the time stamp, the tag and a full message, then CR LF.
    char line[32 + sizeof g_batchInfo.programTag + HV_MAX_MESSAGE + 1 + 2];
    BuildLine(line, sizeof line - 2, text);
    std::strcat(line, "\r\n");
    int32_t length = static_cast<int32_t>(std::strlen(line));

    if (g_batchInfo.eventLog) HVReportEventLog(text);

    HVFileBlock log{};
    const tagREGIST_INF* settings = HVGetProgramSettings();
    if (settings->logFile[0] != '\0') {
        HVCopyField(log.path, sizeof log.path, settings->logFile, sizeof settings->logFile);
    } else {
        HVGetLogFileName(nullptr, log.path);
    }
    log.kind = HV_FILE_SYSTEM;
    if (HVOpenShared(&log) != 0) {
        g_batchInfo.status = 2;
        ReportLogFailure(log.failedCall);
    } else {
        bool ok = HVWriteBlock(&log, line, length) == 0;
        if (!ok) {
            g_batchInfo.status = 2;
            ReportLogFailure("WriteFile");
            HVCloseFile(&log);
        } else if (HVCloseFile(&log) != 0) {
            g_batchInfo.status = 2;
            ReportLogFailure("CloseHandle");
        }
    }

    if (g_batchInfo.logEcho) {
        HVFileBlock err{};
        if (HVOpenStdHandle(&err, HV_STD_ERROR) != 0) {
            ReportLogFailure("STD_ERROR_HANDLE");
        } else {
            if (HVWriteBlock(&err, line, length) != 0) {
                g_batchInfo.status = 2;
                ReportLogFailure("WriteFile");
            }
            HVCloseFile(&err);
        }
    }
}

void HVReportEventLog(const char* text) {
    char line[32 + sizeof g_batchInfo.programTag + HV_MAX_MESSAGE + 1 + 2];
    BuildLine(line, sizeof line - 2, text);
    std::strcat(line, "\r\n");
    int source = g_batchInfo.eventSource;
    if (source < 0 || source > 2) source = 0;
    int type = g_batchInfo.status == 0 ? 0 : g_batchInfo.status == 2 ? 2 : 1;
    hvcommon::ReportEvent(kEventSources[source], type, 0x40000003u, line);
}

}  // extern "C"
