#include "editor/document.h"

#include <cstdio>
#include <cstring>
#include <ctime>

#include "casegen/casegen.h"
#include "editor/filestream.h"
#include "editor/messages.h"
#include "layanalyze/layanalyze.h"
#include "platform/files.h"
#include "platform/message.h"
#include "platform/syserror.h"
#include "recio/recio.h"

namespace editor {

namespace {

// recio's organisation codes.
int RecioOrganization(int organization) {
    switch (organization) {
    case ORG_SEQUENTIAL:
        return 0;
    case ORG_LINE_SEQUENTIAL:
        return 1;
    case ORG_RELATIVE:
        return 2;
    case ORG_INDEXED:
        return 4;
    default:
        return -1;
    }
}

constexpr uint8_t kWriteMode = 0x60;

// The frame's wait cursor for the life of a scope.
class WaitCursor {
  public:
    explicit WaitCursor(FrameServices& frame) : frame_(frame) { frame_.BeginWaitCursor(); }
    ~WaitCursor() { frame_.EndWaitCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

  private:
    FrameServices& frame_;
};

std::string Trace(const char* process, const char* function) {
    return std::string("\nInternal process") + process + "\nInternal function" + function;
}

}  // namespace

CMainDoc::CMainDoc(FrameServices* frame) : frame_(frame ? frame : &ownFrame_) {
    auto area = [&](size_t size) {
        areas_.emplace_back(size, '\0');
        return areas_.back().data();
    };
    ctx_ = reinterpret_cast<tagDATAFILE_INF*>(area(DATAFILE_CONTEXT_AREA_SIZE));
    std::memcpy(ctx_->identification, "ORVANE-RDE", 10);
    ctx_->limitWords[0] = 40;
    ctx_->limitWords[2] = 10;
    char** paths[] = {&ctx_->recentFolder1, &ctx_->recentFile1, &ctx_->recentFolder2, &ctx_->recentFile2,
                      &ctx_->recentFolder3, &ctx_->recentFile3, &ctx_->recentFolder4, &ctx_->recentFile4,
                      &ctx_->recentFolder5, &ctx_->recentFile5, &ctx_->testCasePath, &ctx_->testCaseFileName,
                      &ctx_->workFolder,    &ctx_->workFileName, &ctx_->commonFolder, &ctx_->copyFolder,
                      &ctx_->editorName,    &ctx_->backupFolder};
    for (char** p : paths) *p = area(DATAFILE_PATH_SIZE);
    char** keywords[] = {&ctx_->sjisKeyword, &ctx_->eucKeyword, &ctx_->kvfKeyword, &ctx_->ucs2Keyword,
                         &ctx_->inKeyword,   &ctx_->outKeyword};
    const char* values[] = {"sjisms", "S90", "Kvfkana", "UCS2", "sjisms", "sjisms"};
    for (int i = 0; i < 6; ++i) {
        *keywords[i] = area(DATAFILE_KEYWORD_SIZE);
        std::strcpy(*keywords[i], values[i]);
    }
    ctx_->recordBuffer = area(DATAFILE_RECORD_BUFFER_SIZE);
    ctx_->analysisOptions = reinterpret_cast<tagANALYSIS_OPTIONS*>(area(DATAFILE_ANALYSIS_OPTIONS_SIZE));
    std::strcpy(ctx_->analysisOptions->sourceFormat, "VAR");
    std::strcpy(ctx_->analysisOptions->SrfPrg2, "VAR");
    std::strcpy(ctx_->analysisOptions->Alphal, " ");
    std::strcpy(ctx_->analysisOptions->Tab, " ");
    std::strcpy(ctx_->analysisOptions->Code, "ASCII");
    std::strcpy(ctx_->analysisOptions->ErrorFile, "ANALYZE.ERR");
    std::strcpy(ctx_->analysisOptions->CopyOptBinary, "WORD");
    ctx_->DefaultWord = 1;
    ctx_->EDITMODE = EDIT_MODE_UPDATE;
    ctx_->BackupFlag = 1;
    ctx_->viewMode = VIEW_MODE_NONE;
    ctx_->messageText[0] = ' ';
    ctx_->LsqnUnicodeType = 1;
    ctx_->HexInterface = 1;
    ctx_->Ucs2EndianMode = 1;
}

CMainDoc::~CMainDoc() {
    LGTrmAna(ctx_);
    if (ctx_->recordAccessSession) LICobTerm(ctx_);
}

std::string CMainDoc::DataPath() const {
    std::string folder = ctx_->recentFolder1;
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder + ctx_->recentFile1;
}

void CMainDoc::CountChanges(int* updated, int* added, int* deleted, int* inserted) const {
    *updated = *added = *deleted = *inserted = 0;
    for (int i = 1; i <= records.Count(); ++i) {
        const int st = records.GetByNo(i)->status;
        if (st == 0) continue;
        if (st & kStatusDelete) {
            if (!(st & (kStatusAdd | kStatusInsert))) ++*deleted;
        } else if (st & kStatusAdd) {
            ++*added;
        } else if (st & kStatusInsert) {
            ++*inserted;
        } else {
            ++*updated;
        }
    }
}

int CMainDoc::CountLiveRecords() const {
    int live = 0;
    for (int i = 1; i <= records.Count(); ++i) live += (records.GetByNo(i)->status & kStatusDelete) ? 0 : 1;
    return live;
}

int CMainDoc::SaveData() {
    if (records.firstHeld == 0 || workFile.RecordCount() == 0) {
        records.firstHeld = records.lastHeld = 0;
        return 0;
    }
    int rc = 0;
    if (ctx_->EDITMODE == EDIT_MODE_VIEW) {
        for (int r = records.firstHeld; r <= records.lastHeld; ++r)
            if (ClRecord* rec = records.GetByNo(r)) rec->DeleteCells();
    } else {
        rc = workFile.UpdateWorkFile(static_cast<uint32_t>(records.firstHeld),
                                     static_cast<uint32_t>(records.lastHeld), &labels, &records, true);
        if (rc) return rc;
    }
    records.firstHeld = records.lastHeld = 0;
    return rc;
}

std::string CMainDoc::UpdateFilePath(char last) const {
    std::string s = workFile.GetWorkFileName();
    if (!s.empty()) s.back() = last;
    return s;
}

void CMainDoc::ShowFileAccessError(int group, int code, const std::string& text) {
    GetMessageText(ctx_, group, code);
    const std::string body = std::string(ctx_->messageText) + text;
    const unsigned icon = group == 75 ? 0u : static_cast<unsigned>(plat::kMbIconExclamation);
    plat::message_box(nullptr, body, group == 72 ? "COBOL file access" : kApplicationTitle, plat::kMbOk | icon);
}

void CMainDoc::ShowError(int code, const std::string& trace) {
    int group = 20, detail = code;
    if (code >= 401 && code <= 499) {
        group = 60;
        detail = code - 400;
    } else if (code == kNoMemory) {
        group = 73;
        detail = 3;
    }
    GetMessageText(ctx_, group, detail);
    plat::message_box(nullptr, std::string(ctx_->messageText) + trace, kApplicationTitle,
                      plat::kMbOk | plat::kMbIconExclamation);
}

void CMainDoc::ShowCobolFailure(int result, int32_t failures) {
    char count[48];
    std::snprintf(count, sizeof count, "\n    %5ld erroneous records", static_cast<long>(failures));
    if (result == -99) {
        char code[16];
        std::snprintf(code, sizeof code, "%8X", static_cast<unsigned>(ctx_->lastError));
        const std::string text = std::string(ctx_->messageText) + "\n" + "\n    Saving data file\n   Error code " +
                                 code + count;
        plat::message_box(nullptr, text, kApplicationTitle, plat::kMbOk | plat::kMbIconExclamation);
        return;
    }
    ShowFileAccessError(72, result, std::string("\n    Saving data file\n   Error code ") + "0" + count);
}

int CMainDoc::DataFileSave() { return ctx_->AccessMode ? DataFileSaveBin() : DataFileSaveCob(); }

int CMainDoc::DataFileSaveAnother() {
    return ctx_->AccessMode ? DataFileSaveAnotherBin() : DataFileSaveAnotherCob();
}

int CMainDoc::DataFileSaveBin() {
    int U, A, D, I;
    CountChanges(&U, &A, &D, &I);
    const int T = U + A + D + I;
    int result = 0;
    const std::string original = binaryIO.WorkFilePath();
    if (!sorted && T > 0) {
        const std::string update = UpdateFilePath('U');
        if (const int rc = workFile.GetUpdateData(records, update)) {
            ShowError(rc, Trace("ClWorkFile::GetUpdateData", "CMainDoc::DataFileSaveBin"));
            return rc;
        }
        binaryIO.UseWorkFile(update);
        if (D + I > 0)
            result = binaryIO.WriteChanges(ctx_->BackupFlag, 1, T);
        else if (A > 0)
            result = binaryIO.WriteChanges(ctx_->BackupFlag, 1, A + U);
        else
            result = binaryIO.WriteChanges(ctx_->BackupFlag, 0, U);
        binaryIO.UseWorkFile(original);
        plat::delete_file(update);
    } else if (sorted && writeSortOrder) {
        const int live = CountLiveRecords();
        subDocument.otherUpdatePath = UpdateFilePath('A');
        if (const int rc = workFile.GetUpdateDataAnother(records, subDocument.otherUpdatePath)) {
            ShowError(rc, Trace("ClWorkFile::GetUpdateDataAnother", "CMainDoc::DataFileSaveBin"));
            return rc;
        }
        result = binaryIO.RewriteAll(ctx_->BackupFlag, 1, live, subDocument.otherUpdatePath);
        plat::delete_file(subDocument.otherUpdatePath);
    }
    if (result < 0) {
        // The data file stays open and as it was, so the save can be repeated.
        ShowFileAccessError(75, result, "\n    Saving data file(Binary Access)  ");
        return result;
    }
    binaryIO.Close();
    return 0;
}

int CMainDoc::WriteCob(uint8_t flags, int changedOnly, int count, const std::string& updatePath,
                       int32_t* failures) {
    const bool unicode = ctx_->organization == ORG_LINE_SEQUENTIAL && ctx_->InCodeMode == CODE_MODE_UNICODE;
    const std::string data = DataPath();
    auto* write = unicode ? &LICobUniWrite : &LICobWrite;
    return write(ctx_, flags, changedOnly, count, static_cast<int32_t>(workFile.RecordLength()), 0, data.c_str(),
                 updatePath.c_str(), failures);
}

int CMainDoc::BuildCob(uint8_t flags, int count, bool withKeys, const std::string& target, const std::string& source,
                       int32_t* failures) {
    const bool unicode = ctx_->organization == ORG_LINE_SEQUENTIAL && ctx_->InCodeMode == CODE_MODE_UNICODE;
    const auto* table = static_cast<const LGAnalysisTable*>(ctx_->analysisTable);
    const auto* keys = withKeys && table ? reinterpret_cast<const LICobKeyEntry*>(table->keys) : nullptr;
    auto* build = unicode ? &LICobUniBuild : &LICobBuild;
    return build(ctx_, flags, count, static_cast<int32_t>(workFile.RecordLength()), ctx_->minRecordLength, keys,
                 target.c_str(), source.c_str(), failures);
}

// The rebuilt file takes the data file's place, the old one going to the
// backup path when backups are kept. Every step is checked; a failure puts
// the data file back and is returned (-22 backup, -23 replace).
int CMainDoc::ReplaceWithBackup(const std::string& target) {
    const std::string data = DataPath();
    if (ctx_->BackupFlag) {
        std::string backup = ctx_->backupFolder;
        if (!backup.empty() && backup.back() != '/') backup += '/';
        backup += std::string(ctx_->recentFile1) + ".bak";
        if (plat::file_exists(backup) && !plat::delete_file(backup)) return -22;
        if (!RenameReplacing(data, backup)) {
            // Across file systems a rename cannot move it: copy instead.
            if (!plat::copy_file(data, backup, false)) return -22;
        }
        if (!RenameReplacing(target, data)) {
            // Put the data file back where it was.
            if (!plat::file_exists(data) && !plat::move_file(backup, data, false)) plat::copy_file(backup, data, true);
            return -23;
        }
        return 0;
    }
    return RenameReplacing(target, data) ? 0 : -23;
}

int CMainDoc::DataFileSaveCob() {
    WaitCursor wait(*frame_);
    ctx_->lastError = 0;
    int32_t failures = 0;
    int U, A, D, I;
    CountChanges(&U, &A, &D, &I);
    int T = U + A + D + I;
    const int org = RecioOrganization(ctx_->organization);
    if (org < 0) return kOutOfRange;
    uint8_t flags = static_cast<uint8_t>(org);
    if (ctx_->recordFormat == 1)
        flags |= 16;
    else if (ctx_->recordFormat != 0)
        return kOutOfRange;
    const bool sequential = ctx_->organization == ORG_SEQUENTIAL || ctx_->organization == ORG_LINE_SEQUENTIAL;
    if (ctx_->GBFileSize == 1 && sequential) flags |= 8;
    const uint8_t wflags = flags | kWriteMode;
    const int newFile = frame_->NewDataFile();
    const std::string data = DataPath();
    int result = 0;

    if (!sorted) {
        std::string update;
        if (T > 0) {
            update = UpdateFilePath('U');
            if (const int rc = workFile.GetUpdateData(records, update)) {
                ShowError(rc, Trace("ClWorkFile::GetUpdateData", "CMainDoc::DataFileSaveCob"));
                return rc;
            }
        }
        const bool unicode = ctx_->organization == ORG_LINE_SEQUENTIAL && ctx_->InCodeMode == CODE_MODE_UNICODE;
        if (T == 0) {
            if (!newFile) result = WriteCob(wflags, 0, 0, workFile.GetWorkFileName(), &failures);
        } else if (!sequential) {
            result = newFile ? BuildCob(wflags, T, true, data, update, &failures)
                             : WriteCob(wflags, 0, T, update, &failures);
        } else if (unicode) {
            result = newFile ? BuildCob(wflags, A, false, data, update, &failures)
                             : WriteCob(wflags, 1, T, update, &failures);
        } else if (D + I > 0 || (U > 0 && ctx_->GBFileSize == 1)) {
            result = WriteCob(wflags, 1, T, update, &failures);
        } else if (A > 0 && U == 0 && newFile) {
            result = BuildCob(wflags, A, false, data, update, &failures);
        } else if (A > 0) {
            result = WriteCob(wflags, 0, A + U, update, &failures);
        } else {
            result = WriteCob(wflags, 0, U, update, &failures);
        }
        if (!update.empty()) plat::delete_file(update);
    } else {
        if (!newFile) result = WriteCob(wflags, 0, 0, workFile.GetWorkFileName(), &failures);
        if (result >= 0 && writeSortOrder) {
            std::string target = data;
            if (!newFile) {
                std::string folder = ctx_->recentFolder1;
                if (!folder.empty() && folder.back() != '/') folder += '/';
                target = plat::create_work_file(folder, ".DAT");
                if (target.empty()) {
                    result = -17;
                    target = data;
                }
            }
            if (result >= 0) {
                const int live = CountLiveRecords();
                subDocument.otherUpdatePath = UpdateFilePath('A');
                if (const int rc = workFile.GetUpdateDataAnother(records, subDocument.otherUpdatePath)) {
                    if (!newFile) plat::delete_file(target);
                    ShowError(rc, Trace("ClWorkFile::GetUpdateDataAnother", "CMainDoc::DataFileSaveCob"));
                    return rc;
                }
                result = BuildCob(wflags, live, false, target, subDocument.otherUpdatePath, &failures);
                plat::delete_file(subDocument.otherUpdatePath);
                if (result < 0) {
                    if (plat::file_exists(target)) plat::delete_file(target);
                } else if (!newFile) {
                    result = ReplaceWithBackup(target);
                    if (result < 0) plat::delete_file(target);
                }
            }
        }
    }
    if (result < 0) {
        ShowCobolFailure(result, failures);
        return result;
    }
    return 0;
}

int CMainDoc::DataFileSaveAnotherBin() {
    WaitCursor wait(*frame_);
    const int live = CountLiveRecords();
    subDocument.otherUpdatePath = UpdateFilePath('A');
    int rc = workFile.GetUpdateDataAnother(records, subDocument.otherUpdatePath);
    if (rc) {
        ShowError(rc, Trace("ClWorkFile::GetUpdateDataAnother", "CMainDoc::DataFileSaveAnother"));
        return rc;
    }
    // WriteToFile replaces the target only once the new file is complete.
    rc = binaryIO.WriteToFile(subDocument.otherDataPath, live, subDocument.otherUpdatePath);
    if (rc < 0) ShowFileAccessError(75, rc, "\n    Saving data file(Binary Access)  ");
    plat::delete_file(subDocument.otherUpdatePath);
    return rc;
}

int CMainDoc::DataFileSaveAnotherCob() {
    WaitCursor wait(*frame_);
    int32_t failures = 0;
    const int live = CountLiveRecords();
    const int org = RecioOrganization(ctx_->organization);
    if (org < 0 || (ctx_->recordFormat != 0 && ctx_->recordFormat != 1)) return kOutOfRange;
    const uint8_t flags = static_cast<uint8_t>(org | (ctx_->recordFormat == 1 ? 16 : 0) | kWriteMode);
    subDocument.otherUpdatePath = UpdateFilePath('A');
    if (const int rc = workFile.GetUpdateDataAnother(records, subDocument.otherUpdatePath)) {
        ShowError(rc, Trace("ClWorkFile::GetUpdateDataAnother", "CMainDoc::DataFileSaveAnother"));
        return rc;
    }
    // Built under a temporary name beside the target, which it replaces only
    // when complete: an existing file of that name is not lost to a failure.
    const std::string target = subDocument.otherDataPath;
    std::string folder(target.substr(0, target.rfind('/') == std::string::npos ? 0 : target.rfind('/') + 1));
    const std::string temp = plat::create_work_file(folder.empty() ? "." : folder, ".DAT");
    int result = -17;
    if (!temp.empty()) {
        plat::delete_file(temp);
        const bool keyed = ctx_->organization == ORG_INDEXED || ctx_->organization == ORG_RELATIVE;
        result = BuildCob(flags, live, keyed, temp, subDocument.otherUpdatePath, &failures);
        if (result >= 0 && !RenameReplacing(temp, target)) result = -23;
        if (result < 0 && plat::file_exists(temp)) plat::delete_file(temp);
    }
    plat::delete_file(subDocument.otherUpdatePath);
    if (result < 0) ShowCobolFailure(result, failures);
    return result < 0 ? result : 0;
}

int CMainDoc::TestcaseSave(int saveSelection, int transfer) {
    if (ctx_->testCaseFileName[0] == '\0') return kOutOfRange;
    std::string path = ctx_->testCasePath;
    if (!path.empty() && path.back() != '/') path += '/';
    path += ctx_->testCaseFileName;
    int result = 0;
    const auto* table = static_cast<const LGAnalysisTable*>(ctx_->analysisTable);
    if (saveSelection && table && ctx_->layoutIndex >= 0 && ctx_->layoutIndex < table->layoutCount) {
        const LGRecordLayout* l = table->layouts[ctx_->layoutIndex];
        result = LFItemSelWrite(ctx_, l->selected, path.c_str(), l->selectedCount, l->expandedSelected);
    }
    if (transfer && subDocument.otherTestCasePath != path) {
        if (plat::file_exists(subDocument.otherTestCasePath)) plat::delete_file(subDocument.otherTestCasePath);
        result = LFTransferTestcase(ctx_, path.c_str(), subDocument.otherTestCasePath.c_str(),
                                    subDocument.otherDataPath.c_str());
        if (result != 0) plat::delete_file(subDocument.otherTestCasePath);
    }
    return result;
}

}  // namespace editor
