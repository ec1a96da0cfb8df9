/*
 * Copies the wanted records of a data file into a work file for editing, by way of the COBOL
 * record library or of the plain binary reader. Both roads work out a range, reserve a work file,
 * read into it, trace the count and let the caller's callback decline. Once a work file is
 * reserved, a failed or declined load removes it, empties workFileName and returns 0. With
 * EDITMODE 3 nobody is asked and the work file is dropped too, but the load returns 1. Both roads
 * reset the over-limit flags before reading, as WarnOverLimit only sets them.
 */
#include "select/recordload.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "areakeep/areakeep.h"
#include "editor/fileutil.h"
#include "editor/messages.h"
#include "platform/files.h"
#include "platform/message.h"
#include "platform/path.h"
#include "recio/recio.h"
#include "select/fileinfo.h"

namespace editor {
namespace {

constexpr int kPathArea = 260;

// A zeroed 260-byte area of the area library, returned on every exit.
class PathArea {
  public:
    PathArea() { area_ = static_cast<char*>(LKGetArea(kPathArea, &handle_)); }
    ~PathArea() {
        if (area_) LKFreeArea(handle_, area_);
    }
    // A copy would free the same handle a second time.
    PathArea(const PathArea&) = delete;
    PathArea& operator=(const PathArea&) = delete;
    char* get() const { return area_; }

  private:
    char* area_ = nullptr;
    std::int32_t handle_ = 0;
};

void Warn(const std::string& text) {
    plat::message_box(nullptr, text, kApplicationTitle, plat::kMbOk | plat::kMbIconExclamation);
}

void RemoveFile(const std::string& path) {
    // The error code overload keeps remove from throwing; a file that cannot be removed stays
    // without a message.
    std::error_code ec;
    std::filesystem::remove(path, ec);
}

// The work file reserved under a name of the current time in the work
// folder; the context keeps its name.
std::string ReserveWorkFile(tagDATAFILE_INF* ctx) {
    // Only the file name goes to the context. Callers keep the returned full path, which is empty
    // when no file could be made.
    const std::string path = plat::create_work_file(ctx->workFolder, ".DT1");
    if (!path.empty() && ctx->workFileName)
        CopyCut(ctx->workFileName, kPathArea, plat::path::file_name(path));
    return path;
}

bool Confirm(const LoadRequest& request, std::int32_t count) {
    // Without a callback the load goes ahead.
    return !request.confirm || request.confirm(count);
}

// The first record and count of the range (count 0: to the end).
void RecordRange(const tagDATAFILE_INF& ctx, int rangeKind, std::int32_t* first,
                 std::int32_t* count) {
    *first = 1;
    *count = 0;
    // Other kinds keep first 1 and count 0, the whole file. With kind 1, a start of 5 and an end
    // of 9 give first 5 and count 5; an end of 0 gives count 0.
    if (rangeKind != 1) return;
    *first = ctx.rangeStart;
    // Counted in 64 bits: a range to the largest record number is no overflow.
    const std::int64_t n =
        ctx.rangeEnd ? std::int64_t{ctx.rangeEnd} - std::int64_t{ctx.rangeStart} + 1 : 0;
    *count = static_cast<std::int32_t>(std::clamp<std::int64_t>(n, 0, INT32_MAX));
}

void TraceStart(CMainDoc* doc, const std::string& path) {
    if (!doc->trace.IsEnabled()) return;
    doc->trace.ResetStart();
    doc->trace.AddEntry(path);
}

void TraceEnd(CMainDoc* doc, std::int64_t count) {
    if (doc->trace.IsEnabled()) doc->trace.AddEntry(std::to_string(count));
}

// The end of a load that extracted count records.
void WarnOverLimit(CMainDoc* doc, std::int64_t count) {
    if (count <= kRecordReadLimit) return;
    ShowMessage(doc->Context(), 41, 46, kMessageWarning);
    doc->overLimit = 1;
    // The work file holds only part of the data file: no save may put it
    // in the data file's place.
    doc->subDocument.recordLimitHit = 1;
}

}  // namespace

std::uint8_t CobolOpenMode(std::uint8_t organization, std::uint8_t recordForm, int editModeIndex,
                           int largeFile) {
    // Organization, file size, record form and edit mode each set their own bits: '3' with form
    // '2' and edit index 2 gives 0x04 | 0x10 | 0x60 = 0x74. An unlisted organization adds no bit.
    std::uint8_t mode = 0;
    switch (organization) {
        case '2':
            mode = 1;
            break;
        case '3':
            mode = 4;
            break;
        case '4':
            mode = 2;
            break;
        default:
            break;
    }
    if (largeFile) mode |= 0x08;
    if (recordForm == '2') mode |= 0x10;
    mode |= editModeIndex == 1 ? 0x20 : 0x60;
    return mode;
}

int UseLargeFileAccess(const tagDATAFILE_INF& ctx, std::uint8_t organization, int editModeIndex) {
    // Only organizations '1' and '2' can use it. View mode decides by runTimeV60, the other modes
    // by GBFileSize.
    if (organization != '1' && organization != '2') return 0;
    return editModeIndex == 1 ? ctx.runTimeV60 != 0 : ctx.GBFileSize == 1;
}

// Add mode reads none of the file's records: its first ones are read
// beforehand, in view mode, into a work file of their own, so that the
// records added take the sign zones the file's own records carry.
void ReadSignZoneSample(CMainDoc* doc, const LoadRequest& request, std::uint8_t org,
                        std::int32_t recordLength, char* dataArea) {
    tagDATAFILE_INF* ctx = doc->Context();
    const std::string path = plat::create_work_file(ctx->workFolder, ".DT1");
    // The sample is optional: without a work file or an area the function returns quietly and the
    // add goes on.
    if (path.empty()) return;
    PathArea workArea;
    if (!workArea.get()) return RemoveFile(path);
    CopyCut(workArea.get(), kPathArea, path);
    const std::uint8_t mode = CobolOpenMode(org, request.info->settings[kInfoRecordForm], 1,
                                            UseLargeFileAccess(*ctx, org, 1));
    const std::int32_t read = ctx->organization == 2 && ctx->InCodeMode == 3
                                  ? LICobUniRead(ctx, mode, 1, CMainDoc::kSignZoneRecords,
                                                 recordLength, 0, dataArea, workArea.get())
                                  : LICobRead(ctx, mode, 1, CMainDoc::kSignZoneRecords,
                                              recordLength, 0, dataArea, workArea.get());
    // A kept file is handed over to the document by its path; an empty or failed read leaves
    // nothing worth keeping.
    if (read > 0)
        doc->KeepSignZoneSample(path);
    else
        RemoveFile(path);
}

int LoadCobolRecords(CMainDoc* doc, const LoadRequest& request) {
    tagDATAFILE_INF* ctx = doc->Context();
    const LFTestcaseInfo& info = *request.info;
    TraceStart(doc, request.dataPath);
    PathArea dataArea;
    if (!dataArea.get()) return ShowMessage(ctx, 41, 16, kMessageWarning), 0;
    PathArea workArea;
    if (!workArea.get()) return ShowMessage(ctx, 41, 17, kMessageWarning), 0;

    const std::uint8_t org = info.settings[kInfoOrganization];
    const int add = request.editModeIndex == 2;
    // Add mode passes first 0 and count -1 to the reader in place of a range.
    std::int32_t first = 0, count = -1;
    if (!add) RecordRange(*ctx, request.rangeKind, &first, &count);
    const std::int32_t recordLength = info.setting556;
    // Reserved only after both areas are obtained, so the returns above have no file to remove.
    const std::string workPath = ReserveWorkFile(ctx);
    if (workPath.empty()) return ShowMessage(ctx, 41, 17, kMessageWarning), 0;
    CopyCut(workArea.get(), kPathArea, workPath);
    CopyCut(dataArea.get(), kPathArea, request.dataPath);
    doc->overLimit = doc->subDocument.recordLimitHit = 0;
    const std::uint8_t mode =
        CobolOpenMode(org, info.settings[kInfoRecordForm], request.editModeIndex,
                      UseLargeFileAccess(*ctx, org, request.editModeIndex));

    if (add) ReadSignZoneSample(doc, request, org, recordLength, dataArea.get());
    const bool unicode = ctx->organization == 2 && ctx->InCodeMode == 3;
    const std::int32_t read =
        unicode
            ? LICobUniRead(ctx, mode, first, count, recordLength, 0, dataArea.get(), workArea.get())
            : LICobRead(ctx, mode, first, count, recordLength, 0, dataArea.get(), workArea.get());
    if (read < 0) {
        if (read == -99) {
            // Saved before GetMessageText puts its own text in the same field. The box shows that
            // text, the error number in hex, then the library's text.
            const std::string library = ctx->messageText;
            char status[16];
            std::snprintf(status, sizeof status, "%8X:", static_cast<unsigned>(ctx->lastError));
            GetMessageText(ctx, 41, 42);
            Warn(ctx->messageText + std::string(status) + library);
        } else if (read == -30) {
            ShowMessage(ctx, 72, 30, kMessageWarning);
        } else {
            // The second number is made from the result: -5 becomes 72005.
            ShowJoinedMessages(ctx, 41042, 72000 - read);
        }
        RemoveFile(workPath);
        if (ctx->workFileName) ctx->workFileName[0] = '\0';
        return 0;
    }
    TraceEnd(doc, read);
    if (ctx->EDITMODE != 3 && !Confirm(request, read)) {
        std::int32_t failures = 0;
        // Runs before the work file is removed, since it is handed that file's path. The OR with
        // 0x60 turns a view mode such as 0x21 into 0x61.
        LICobWrite(ctx, static_cast<std::uint8_t>(mode | 0x60), 0, 0, recordLength, 0,
                   dataArea.get(), workArea.get(), &failures);
        RemoveFile(workPath);
        if (ctx->workFileName) ctx->workFileName[0] = '\0';
        return 0;
    }
    // Comes after the confirmation, so a declined load shows no limit warning.
    WarnOverLimit(doc, read);
    if (ctx->EDITMODE == 3) {
        RemoveFile(workPath);
        if (ctx->workFileName) ctx->workFileName[0] = '\0';
    }
    return 1;
}

int LoadBinaryRecords(CMainDoc* doc, const LoadRequest& request) {
    tagDATAFILE_INF* ctx = doc->Context();
    const LFTestcaseInfo& info = *request.info;
    TraceStart(doc, request.dataPath);
    // Checked before anything is reserved or opened, so this return has nothing to undo.
    if (GetFileLength64(request.dataPath) > kBinaryFileMax)
        return ShowMessage(ctx, 75, 60, kMessageWarning), 0;
    doc->overLimit = doc->subDocument.recordLimitHit = 0;

    std::int32_t first = 0, count = 0;
    if (request.editModeIndex != 2) RecordRange(*ctx, request.rangeKind, &first, &count);
    const std::int64_t recordLength = ctx->recordLength;
    std::int64_t start = 0, end = 0;
    // Record numbers become one-based byte positions, both ends included: length 80, first 3 and
    // count 2 give 161 to 320. Count 0 gives end 0, which leaves the end open.
    if (first >= 0) {
        start = (std::int64_t{first} - 1) * recordLength + 1;
        end = count > 0 ? start + count * recordLength - 1 : 0;
    }
    // Byte positions past what a 32-bit position holds lie beyond any plain
    // file this road takes: the reader refuses them as past the end.
    start = std::min<std::int64_t>(start, INT32_MAX);
    end = std::min<std::int64_t>(end, INT32_MAX);
    if (count > 0) {
        const std::int64_t length = ClDataFileIO::CheckDataFile(request.dataPath);
        if (length < 0)
            return ShowMessage(ctx, 75, static_cast<int>(length), kMessageWarning), 0;
        // A range that reaches past the last byte is read to the end of the file instead of being
        // refused.
        if (end > length) end = 0;
    }
    DataFileParams params;
    params.dataFile = request.dataPath;
    params.workFolder = ctx->workFolder ? ctx->workFolder : "";
    params.backupFolder = ctx->backupFolder ? ctx->backupFolder : "";
    params.editMode = ctx->EDITMODE;
    params.recordLength = info.setting556;
    params.rangeMode = request.rangeKind;
    params.rangeFirst = static_cast<int>(start);
    params.rangeLast = static_cast<int>(end);
    params.newFile = request.newFile ? 1 : 0;
    params.readOnly = !request.writable && ctx->EDITMODE == 2;
    // The reader belongs to the document and stays open after a successful load; here only abandon
    // closes it.
    ClDataFileIO& reader = doc->binaryIO;
    int rc = reader.SetParams(&params);
    if (rc == 0) rc = reader.Open();
    if (rc < 0) return ShowMessage(ctx, 75, rc, kMessageWarning), 0;

    const std::string workPath = ReserveWorkFile(ctx);
    // With no work file, -17 takes the place of a reader error, so both failures go the same way.
    const int read = workPath.empty() ? -17 : reader.ReadRecords(workPath);
    auto abandon = [&] {
        reader.Close();
        if (!workPath.empty()) RemoveFile(workPath);
        if (ctx->workFileName) ctx->workFileName[0] = '\0';
        return 0;
    };
    if (read < 0) {
        ShowMessage(ctx, 75, read, kMessageWarning);
        return abandon();
    }
    // True when the data ends in an incomplete record: 805 bytes at length 80 leave 5. Testing for
    // a length above 0 first keeps the modulo from dividing by zero.
    const bool partial =
        reader.RemainderBytes() != 0 || (request.rangeKind == 0 && info.setting556 > 0 &&
                                         reader.FileLength() % info.setting556 != 0);
    if (partial && ctx->EDITMODE == 1) ShowMessage(ctx, 41, 101, kMessageInfo);
    TraceEnd(doc, read);
    if (ctx->EDITMODE != 3 && !Confirm(request, read)) return abandon();
    WarnOverLimit(doc, read);
    if (ctx->EDITMODE == 3) {
        RemoveFile(workPath);
        if (ctx->workFileName) ctx->workFileName[0] = '\0';
    }
    return 1;
}

}  // namespace editor
