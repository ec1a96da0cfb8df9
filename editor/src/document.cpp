/*
 * Holds the data, settings and save logic behind one open data file of an editor. Records live as
 * a list, a work file on disk keeps their bytes, and only a window of them (firstHeld to lastHeld)
 * has its cells in memory. Edits mark a record's status bits; a save counts those marks, has the
 * work file write the changed or live records to a side file, and passes that to the binary writer
 * or to the record-access library. The context ctx_ is shared by nearly all of it, so it must
 * outlive every call made with it.
 */
#include "editor/document.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <new>
#include <optional>

#include "areakeep/areakeep.h"
#include "casegen/casegen.h"
#include "editor/codetables.h"
#include "editor/filestream.h"
#include "editor/fileutil.h"
#include "editor/itemvalues.h"
#include "editor/messages.h"
#include "itemconv/itemconv.h"
#include "layanalyze/layanalyze.h"
#include "platform/codepage.h"
#include "platform/files.h"
#include "platform/message.h"
#include "platform/path.h"
#include "platform/syserror.h"
#include "recio/recio.h"

namespace editor {

namespace {

// recio's organisation codes.
int RecioOrganization(int organization) {
    // Callers test for a negative result before they combine the code with flag bits: cast to a
    // byte, -1 would set every bit.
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

// Shares one flag byte with the organisation code (0 to 4), 8 and 16, so its bits must stay clear
// of those. An indexed file with record format 1 gives 4 + 16 + 0x60 = 0x74.
constexpr uint8_t kWriteMode = 0x60;

using WaitCursor = FrameWaitCursor;

// Begins with a line break because callers append it straight to a message text.
std::string Trace(const char* process, const char* function) {
    return std::string("\nInternal process") + process + "\nInternal function" + function;
}

}  // namespace

// Takes the context and its buffers through LKGetArea, notes each in areas_ for the destructor,
// and fills in the defaults. A null frame falls back to the document's own frame object, so frame_
// can be used without a null check.
CMainDoc::CMainDoc(FrameServices* frame) : frame_(frame ? frame : &ownFrame_) {
    // The plain-file writer reads the ordered copy the sub-document names.
    binaryIO.SetSubDocument(&subDocument);
    // Every area the context points to exists for the document's life: when
    // one cannot be had the program ends after saying so, rather than run
    // with a null area.
    auto area = [&](size_t size) {
        int32_t handle = 0;
        void* got = LKGetArea(static_cast<int32_t>(size), &handle);
        if (got) {
            try {
                areas_.push_back({handle, got});
            } catch (const std::bad_alloc&) {
                // The area exists but could not be noted for release, so it is given back here and
                // handled like an allocation that failed.
                LKFreeArea(handle, got);
                got = nullptr;
            }
        }
        if (!got) {
            // Called without a context because the first area to be taken is the context itself.
            ShowMessage(nullptr, 20, -1, kMessageError);
            std::exit(EXIT_FAILURE);
        }
        return static_cast<char*>(got);
    };
    // Must come first: the pointers to all the other areas are stored in this one.
    ctx_ = reinterpret_cast<tagDATAFILE_INF*>(area(DATAFILE_CONTEXT_AREA_SIZE));
    // Copies exactly the ten characters, without a terminating null.
    std::memcpy(ctx_->identification, "ORVANE-RDE", 10);
    ctx_->limitWords[0] = 40;
    ctx_->limitWords[2] = 10;
    // Addresses of the pointer fields, so that one loop can give each its own buffer. A path field
    // added to the context needs an entry here before code may write through it.
    char** paths[] = {&ctx_->recentFolder1, &ctx_->recentFile1,   &ctx_->recentFolder2,
                      &ctx_->recentFile2,   &ctx_->recentFolder3, &ctx_->recentFile3,
                      &ctx_->recentFolder4, &ctx_->recentFile4,   &ctx_->recentFolder5,
                      &ctx_->recentFile5,   &ctx_->testCasePath,  &ctx_->testCaseFileName,
                      &ctx_->workFolder,    &ctx_->workFileName,  &ctx_->commonFolder,
                      &ctx_->copyFolder,    &ctx_->editorName,    &ctx_->backupFolder};
    for (char** p : paths) *p = area(DATAFILE_PATH_SIZE);
    char** keywords[] = {&ctx_->sjisKeyword, &ctx_->eucKeyword, &ctx_->kvfKeyword,
                         &ctx_->ucs2Keyword, &ctx_->inKeyword,  &ctx_->outKeyword};
    // Paired with keywords by position, so the two lists must keep the same order and length:
    // index 2 puts "Kvfkana" into kvfKeyword. Each text has to fit DATAFILE_KEYWORD_SIZE with its
    // null, as strcpy does not check.
    const char* values[] = {"sjisms", "S90", "Kvfkana", "UCS2", "sjisms", "sjisms"};
    for (int i = 0; i < 6; ++i) {
        *keywords[i] = area(DATAFILE_KEYWORD_SIZE);
        std::strcpy(*keywords[i], values[i]);
    }
    ctx_->recordBuffer = area(DATAFILE_RECORD_BUFFER_SIZE);
    // Has an area of its own, which must be in place before the option texts below are copied into
    // it.
    ctx_->analysisOptions =
        reinterpret_cast<tagANALYSIS_OPTIONS*>(area(DATAFILE_ANALYSIS_OPTIONS_SIZE));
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
    ctx_->limitWords[2] = 10;
    ctx_->LsqnUnicodeType = 1;
    ctx_->HexInterface = 1;
    ctx_->Ucs2EndianMode = 1;
    // The sub-document borrows the frame pointer; SelectAllOnEntry does nothing while it is null.
    subDocument.frame = frame_;
}

PrinterDeviceMode& CMainDoc::PrinterMode() {
    if (!printerModeAsked_) {
        // Set before the frame is asked, so the default is requested once, whatever that call
        // achieves.
        printerModeAsked_ = true;
        frame_->DefaultPrinterDeviceMode(&printerDeviceMode_);
    }
    return printerDeviceMode_;
}

// Everything that works on the context runs before the areas are freed. They go in reverse order
// of allocation, so the context, taken first, is freed after the buffers it points to.
CMainDoc::~CMainDoc() {
    if (settingsLoaded_) SaveSettings();
    LGTrmAna(ctx_);
    // The library is ended only if a session was started in this context.
    if (ctx_->recordAccessSession) LICobTerm(ctx_);
    FreeContextCodeTables(ctx_);
    PrinterDeviceMode saved;
    if (frame_->SavedPrinterDeviceMode(&saved)) frame_->SetCurrentPrinterDeviceMode(saved);
    KeepSignZoneSample({});
    for (auto it = areas_.rbegin(); it != areas_.rend(); ++it) LKFreeArea(it->handle, it->area);
}

void ClSubDoc::SelectAllOnEntry(const tagDATAFILE_INF& settings) const {
    // The range 0 to -1 stands for the whole text of the field.
    if (frame && allSelEdit && settings.viewMode == VIEW_MODE_RECORD)
        frame->SelectInputFieldText(0, -1);
}

std::string CMainDoc::DataPath() const {
    // A slash is added only where one is missing: "/data" and "/data/" both give "/data/A.DAT" for
    // the file A.DAT. An empty folder gives the bare name, which is then relative to the current
    // directory.
    std::string folder = ctx_->recentFolder1;
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder + ctx_->recentFile1;
}

void CMainDoc::CountChanges(int* updated, int* added, int* deleted, int* inserted) const {
    *updated = *added = *deleted = *inserted = 0;
    // Puts each changed record into at most one class, testing delete first, then add, then
    // insert, and taking what remains as an update. A record both added and updated counts as
    // added, so the four counts sum to the number of records a save has to deal with.
    for (int i = 1; i <= records.Count(); ++i) {
        const int st = records.GetByNo(i)->status;
        if (st == 0) continue;
        if (st & kStatusDelete) {
            // A record that was added or inserted and then deleted never reached the data file, so
            // it counts nowhere.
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
    // Unchanged records count too: the result is the size of a complete rewrite, not of a change
    // list.
    int live = 0;
    for (int i = 1; i <= records.Count(); ++i)
        live += (records.GetByNo(i)->status & kStatusDelete) ? 0 : 1;
    return live;
}

// Empties the window of held records, first putting their cells into the work file unless the
// document is only viewed. Afterwards firstHeld and lastHeld are 0, which LoadData and
// ReleaseRecords read as nothing held.
int CMainDoc::SaveData() {
    if (records.firstHeld == 0 || workFile.RecordCount() == 0) {
        records.firstHeld = records.lastHeld = 0;
        return 0;
    }
    int rc = 0;
    // Nothing can have been edited in view mode, so the cells are dropped without a write.
    if (ctx_->EDITMODE == EDIT_MODE_VIEW) {
        for (int r = records.firstHeld; r <= records.lastHeld; ++r)
            if (ClRecord* rec = records.GetByNo(r)) rec->DeleteCells();
    } else {
        rc = workFile.UpdateWorkFile(static_cast<uint32_t>(records.firstHeld),
                                     static_cast<uint32_t>(records.lastHeld), &labels, &records,
                                     true);
        // The window stays as it was, so the records are still known to be held and the call can
        // be repeated.
        if (rc) return rc;
    }
    records.firstHeld = records.lastHeld = 0;
    return rc;
}

std::string CMainDoc::UpdateFilePath(char last) const {
    // Swaps the last character of the work file's name, which keeps the side file in the same
    // folder: "/work/W1.TMP" with 'U' gives "/work/W1.TMU". The saves use 'U' for a list of
    // changes and 'A' for a copy of the live records.
    std::string s = workFile.GetWorkFileName();
    if (!s.empty()) s.back() = last;
    return s;
}

void CMainDoc::ShowFileAccessError(int group, int code, const std::string& text) {
    // With -99 the message text is already in the context, and fetching another would overwrite
    // it.
    if (code != -99) GetMessageText(ctx_, group, code);
    const std::string body = std::string(ctx_->messageText) + text;
    // DataFileSave compares this counter before and after a save to learn whether the user has
    // already been told.
    ++failuresShown_;
    if (group == 72)
        plat::message_box(nullptr, body, "COBOL file access",
                          plat::kMbOk | plat::kMbIconExclamation);
    else
        plat::message_box(nullptr, body, kApplicationTitle, plat::kMbOk);
}

namespace {

// kNotShown leaves the text in the context for the caller, kStatusBar writes it to a pane of the
// frame, and kBox stops the user with a message box.
enum Shown { kNotShown, kStatusBar, kBox };

// message combines a group and a number within it as group * 1000 + number, so 20017 is message 17
// of group 20. ShowError splits it again.
struct ErrorEntry {
    int number, message;
    Shown shown;
};

constexpr ErrorEntry kErrors[] = {
    {2, 20017, kNotShown},   {3, 20016, kNotShown},   {4, 20018, kBox},
    {8, 20019, kStatusBar},  {9, 20020, kStatusBar},  {10, 20024, kStatusBar},
    {11, 20026, kStatusBar}, {12, 20027, kStatusBar}, {13, 20028, kNotShown},
    {14, 20031, kNotShown},  {16, 20042, kStatusBar}, {40, 20040, kBox},
    {51, 20044, kNotShown},  {52, 20045, kBox},       {53, 20046, kNotShown},
    {54, 20047, kBox},       {55, 20048, kNotShown},  {56, 20049, kBox},
    {57, 20050, kBox},       {58, 20051, kBox},       {101, 20008, kBox},
    {102, 20010, kBox},      {103, 20018, kBox},      {104, 20009, kBox},
    {107, 20022, kBox},      {108, 20025, kBox},      {109, 20026, kBox},
    {110, 20029, kBox},      {111, 20033, kBox},      {112, 20034, kBox},
    {113, 20022, kBox},      {114, 20035, kBox},      {115, 20043, kBox},
    {201, 20023, kBox},      {202, 20004, kBox},      {203, 20005, kBox},
    {204, 20006, kBox},      {205, 20007, kBox},      {207, 20002, kBox},
    {208, 20003, kBox},      {211, 20038, kBox},      {212, 20041, kBox},
    {302, 20001, kBox},      {501, 20009, kBox},      {502, 20009, kBox},
    {503, 20009, kBox},      {504, 20009, kBox},      {505, 20030, kBox},
    {506, 20032, kBox},      {601, 20011, kBox},      {602, 20021, kBox},
    {701, 20012, kBox},      {702, 20014, kBox},      {703, 20036, kBox},
};

}  // namespace

// Turns an error number into a message and shows it the way its table entry asks, with trace
// appended. It returns 0 only when a message meant for display has no text.
int CMainDoc::ShowError(int number, const std::string& trace) {
    int message = 0;
    Shown shown = kBox;
    if ((number >= 401 && number <= 410) || number == 420 || number == 430 || number == 431 ||
        number == 439 || number == 499) {
        // These numbers map by arithmetic and need no table entry: 405 becomes 60005, message 5 of
        // group 60.
        message = 60000 + number - 400;
        shown = kStatusBar;
    } else {
        for (const ErrorEntry& e : kErrors)
            if (e.number == number) {
                message = e.message;
                shown = e.shown;
            }
        // Without an entry, a number of zero or more gets the general message 20015. A negative
        // one is taken as a code of group 72: -13 gives 72000 + 13 = 72013, message 13.
        if (message == 0) message = number >= 0 ? 20015 : 72000 - number;
    }
    GetMessageText(ctx_, message / 1000, message % 1000);
    if (ctx_->messageText[0] == '\0') return shown == kNotShown ? 1 : 0;
    const std::string text = std::string(ctx_->messageText) + trace;
    // These are left in the message buffer for the caller, who asks its own
    // question or says nothing.
    if (shown == kNotShown) {
        // Returned without raising failuresShown_, since the user has seen nothing yet.
        CopyCut(ctx_->messageText, sizeof ctx_->messageText, text);
        return 1;
    }
    ++failuresShown_;
    if (shown == kStatusBar)
        frame_->SetPaneText(4, text);
    else
        plat::message_box(nullptr, text, kApplicationTitle, plat::kMbOk);
    return 1;
}

bool FrameServices::FreeSpace(const std::string& folder, uint64_t* bytes) const {
    plat::DiskSpace space;
    // On failure the output is left untouched.
    if (!plat::disk_free_space(folder, &space)) return false;
    *bytes = space.available;
    return true;
}

int CMainDoc::GetLastRelativeNo() const {
    // Zero means there is no number to give: another organisation, or an empty list.
    if (ctx_->organization != ORG_RELATIVE || records.Count() == 0) return 0;
    // Records of a relative file are placed in order of their numbers, so the first one not
    // deleted from the end has the highest number in use.
    for (int i = records.Count(); i >= 1; --i) {
        const ClRecord* r = records.GetByNo(i);
        if (!(r->status & kStatusDelete)) return r->relativeNo;
    }
    // All records are marked deleted, so the first one's number stands in.
    return records.GetByNo(1)->relativeNo;
}

// Estimates the bytes a save would add and compares them with the free space of the data file's
// folder. It returns 1 to go on and 0 after telling the user there is too little; where it cannot
// estimate or measure, it lets the save go on.
int CMainDoc::CheckDiskSpace(int64_t count) {
    if (count <= 0) return 1;
    // Counted in 64 bits, for the file system that holds the data file.
    const int64_t L = ctx_->recordLength;
    int64_t needed = 0;
    switch (ctx_->organization) {
        case ORG_SEQUENTIAL:
            // Record format 1 needs 8 more bytes for each record: 100 records of length 80 take
            // 8000 + 800 = 8800 bytes.
            needed = L * count + (ctx_->recordFormat == 1 ? 8 * count : 0);
            break;
        case ORG_LINE_SEQUENTIAL:
            // Two bytes are added to each line, so 100 lines of length 80 need 8200 bytes.
            needed = L * count + 2 * count;
            break;
        case ORG_RELATIVE: {
            // No estimate is made when adding to an existing file or when a range end is set.
            if ((!frame_->NewDataFile() && ctx_->EDITMODE == EDIT_MODE_ADD) || ctx_->rangeEnd != 0)
                return 1;
            const auto last = static_cast<unsigned>(GetLastRelativeNo());
            // Up to the count found at opening the file already has its space; only slots beyond
            // it are new. This test also keeps the unsigned subtraction below from wrapping.
            if (last <= relativeCountAtOpen) return 1;
            // With 100 records at opening, a last number of 150 and a work record of 80 bytes,
            // this is 50 * 84 = 4200 bytes.
            needed =
                static_cast<int64_t>(last - relativeCountAtOpen) * (workFile.RecordLength() + 4);
            break;
        }
        default:
            return 1;
    }
    uint64_t free = 0;
    // An empty folder means the current directory. Free space that cannot be determined does not
    // hold up the save.
    if (!frame_->FreeSpace(ctx_->recentFolder1[0] ? ctx_->recentFolder1 : ".", &free)) return 1;
    if (free < static_cast<uint64_t>(needed)) {
        ShowError(40);
        return 0;
    }
    return 1;
}

// Finds out whether the work folder has room by writing a trial file as large as the work file
// would become, then deleting it. The result is 0 when it fits, 502 when a file cannot be opened,
// 503 when the work file cannot be read and 505 when space runs out.
int CMainDoc::ProbeWorkFileSpace(int kind) {
    // A name of its own: the live work file is never touched.
    const std::string probe = plat::create_temp_file(ctx_->workFolder, "WTP");
    if (probe.empty()) return 502;
    plat::File out;
    if (!out.open(probe, plat::Access::kWrite, plat::Share::kDenyAll,
                  plat::Disposition::kTruncateExisting)) {
        plat::delete_file(probe);
        return 502;
    }
    // One slot of the work file is its header followed by the record.
    const size_t S = static_cast<size_t>(ctx_->recordLength) + kSlotHeaderSize;
    std::vector<unsigned char> slot(S, 0);
    int rc = 0;
    // Does nothing once rc is set, so the first failure stands and no more of the disk is filled.
    auto put = [&](const void* data, size_t n) {
        if (rc == 0 && !out.write(data, n) &&
            (plat::last_error() == 112 || plat::last_error() == 39))
            rc = 505;
    };
    // Kind 2 writes the work file's contents and eight slots of reserve, kind 8 one slot more.
    // Other kinds only prove that a file can be created.
    if (kind == 8 || kind == 2) {
        if (kind == 8) put(slot.data(), S);
        plat::File in;
        if (!in.open(workFile.GetWorkFileName(), plat::Access::kRead, plat::Share::kDenyNone,
                     plat::Disposition::kOpenExisting)) {
            rc = 502;
        } else {
            // The copy runs in blocks of ten slots, which bounds the memory used however large the
            // work file is.
            std::vector<unsigned char> block(10 * S);
            int64_t n = 0;
            while (rc == 0 && (n = in.read(block.data(), block.size())) > 0)
                put(block.data(), static_cast<size_t>(n));
            // A work file that cannot be read whole proves nothing about the space.
            if (n < 0) rc = 503;
            for (int i = 0; i < 8; ++i) put(slot.data(), S);
        }
    }
    // The probe was opened with sharing denied, so it is closed before it is deleted.
    out.close();
    plat::delete_file(probe);
    return rc;
}

// Points the document at an existing work file and prepares it. The file is opened here just to
// learn whether that is possible (501 for an empty path, 502 for one that cannot be opened) and
// closed again before Setup. The name is set before that test, so it remains set after a 502.
int CMainDoc::OpenWorkFile(const std::string& path) {
    if (path.empty()) return 501;
    workFile.SetWorkFileName(path);
    plat::File f;
    if (!f.open(path, plat::Access::kRead, plat::Share::kDenyNone,
                plat::Disposition::kOpenExisting))
        return 502;
    f.close();
    // What saves killed in the data file's folder left there (a replacement's
    // full copy, a merge's "RDT*.TMP") goes now, not only at a start that
    // finds the folder among the recent ones; saves running there keep
    // theirs. The recent files are written at once, so that a start after
    // this editor is killed looks in this folder too.
    if (ctx_->recentFolder1[0] != '\0') {
        RemoveStaleTempFiles(ctx_->recentFolder1);
        SaveRecentFiles();
    }
    return workFile.Setup(ctx_);
}

// A path is bytes, UTF-8 or CP932: "&" is never part of a character in
// either (nor a CP932 second byte), so every "&" byte is doubled. Reading the
// path as CP932 would take the last byte of a UTF-8 character for a lead
// byte and swallow the "&" after it.
std::string CMainDoc::EscapeAmpersand(const std::string& text) {
    std::string out;
    // The limit is tested before a source byte is taken, so a doubled ampersand is never split:
    // with 258 bytes written, a further "&" still goes in as two and makes 260.
    for (size_t i = 0; i < text.size() && out.size() < 259; ++i) {
        out += text[i];
        if (text[i] == '&') out += '&';
    }
    return out;
}

namespace {

// Whether text is UTF-8 throughout (as the menu then shows it); otherwise
// the menu shows it as CP932 text.
bool IsUtf8(const std::string& text) {
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits give the length; a byte that cannot begin a character gives 0.
        // E3 81 82 passes as one character of three bytes, while the CP932 pair 82 A0 fails at
        // once because 82 is a continuation byte.
        const size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        // Also rejects a character cut off by the end of the text, which keeps the loop below
        // inside it.
        if (n == 0 || i + n > text.size()) return false;
        for (size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
        i += n;
    }
    return true;
}

// The byte offset of each character of text (and its end): UTF-8
// characters, or CP932 ones whose lead byte takes the next byte with it.
std::vector<size_t> CharacterStarts(const std::string& text, bool utf8) {
    // The result has one entry more than there are characters, so callers subtract 1 for a length.
    // An empty text gives the single entry 0.
    std::vector<size_t> starts;
    for (size_t i = 0; i < text.size();) {
        starts.push_back(i);
        const auto c = static_cast<unsigned char>(text[i]);
        // Lengths are taken from the lead byte without a check, so utf8 may be true only for text
        // that IsUtf8 accepted, or for a piece cut from it between characters.
        if (utf8)
            i += c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : 4;
        else
            i = plat::char_next(text, i, plat::kCp932);
    }
    starts.push_back(text.size());
    return starts;
}

// The first keep characters of text, or all of it.
std::string FirstCharacters(const std::string& text, size_t keep, bool utf8) {
    const std::vector<size_t> starts = CharacterStarts(text, utf8);
    // starts[keep] is the offset of the first character to drop, so the cut falls between two
    // characters even where they have different byte lengths.
    return starts.size() - 1 <= keep ? text : text.substr(0, starts[keep]);
}

}  // namespace

// Lengths count characters as the menu shows them, and a text is cut only
// between two characters.
std::string CMainDoc::ShortenPath(const std::string& folder, const std::string& file) {
    // Keeps a path of up to 45 characters whole. From a longer one it keeps the start of the
    // folder and of the file name: "/data/projects/accounts/monthly/reports" with "CUSTOMER.DAT"
    // is 52 characters and becomes "/data/.../CUSTOMER.DAT".
    const std::string full = folder + "/" + file;
    // Decided once for the whole path, so folder and file name are measured in the same encoding.
    const bool utf8 = IsUtf8(full);
    const auto length = [utf8](const std::string& text) {
        return CharacterStarts(text, utf8).size() - 1;
    };
    if (length(full) <= 45) return EscapeAmpersand(full);
    // A slash is a single byte in both encodings and never the second byte of a CP932 character,
    // so cutting after one cannot split a character.
    const size_t slash = folder.find('/');
    const std::string prefix = slash == std::string::npos ? "" : folder.substr(0, slash + 1);
    const size_t keep = 20;
    std::string rest = slash == std::string::npos ? folder : folder.substr(slash + 1);
    if (length(rest) > keep) {
        const size_t next = rest.find('/');
        // Only the first folder below the prefix stays, together with its slash. FirstCharacters
        // then limits it to 20 characters as well.
        rest = rest.substr(0, next == std::string::npos ? rest.size() : next + 1);
        rest = FirstCharacters(rest, keep, utf8) + "...";
    }
    std::string name = file;
    if (length(name) > keep) name = FirstCharacters(name, keep, utf8) + "...";
    // Ampersands are doubled last, so the added ones do not count towards the lengths above.
    return EscapeAmpersand(prefix + rest + "/" + name);
}

int CMainDoc::UpdateFileMenu() {
    const char* folders[] = {ctx_->recentFolder1, ctx_->recentFolder2, ctx_->recentFolder3,
                             ctx_->recentFolder4, ctx_->recentFolder5};
    const char* files[] = {ctx_->recentFile1, ctx_->recentFile2, ctx_->recentFile3,
                           ctx_->recentFile4, ctx_->recentFile5};
    // Command numbers by position in the recent list. They are not consecutive, so they cannot be
    // computed from the index.
    const int ids[] = {32772, 32773, 32774, 32803, 32804};
    std::vector<std::pair<int, std::string>> entries;
    // Takes the place of the first entry while there is no most recent file.
    if (files[0][0] == '\0') entries.emplace_back(32807, "File list");
    // An empty position is skipped but the others keep their numbers: with the second one empty
    // the menu shows 1, 3, 4 and 5. The single "&" makes the digit the menu shortcut, while those
    // within a path were doubled by ShortenPath.
    for (int i = 0; i < 5; ++i)
        if (files[i][0] != '\0')
            entries.emplace_back(
                ids[i], "&" + std::to_string(i + 1) + " " + ShortenPath(folders[i], files[i]));
    frame_->SetRecentFileEntries(entries);
    return 1;
}

// LGTrmAna reports success as 0, whereas this method returns 1 for success and 0 after showing the
// error.
int CMainDoc::TermAnalyzeTable() {
    if (LGTrmAna(ctx_) == 0) return 1;
    ShowError(801, "CMainDoc::TermAnalyzeTable()");
    return 0;
}

// Tells the user why a save through the record-access library failed, with the error code, the
// number of erroneous records and the trace of the running save.
void CMainDoc::ShowCobolFailure(int result, int32_t failures) {
    char count[48];
    std::snprintf(count, sizeof count, "\n    %5ld erroneous records", static_cast<long>(failures));
    // With -99 the message text is already in the context, so this branch builds its own box and
    // shows the code in hexadecimal.
    if (result == -99) {
        char code[16];
        std::snprintf(code, sizeof code, "%8X", static_cast<unsigned>(ctx_->lastError));
        const std::string text = std::string(ctx_->messageText) + "\n" +
                                 "\n    Saving data file\n   Error code " + code + count +
                                 saveTrace_;
        // This branch bypasses ShowFileAccessError, which would otherwise do the counting.
        ++failuresShown_;
        plat::message_box(nullptr, text, kApplicationTitle, plat::kMbOk | plat::kMbIconExclamation);
        return;
    }
    // The system's own reason where the library kept one.
    std::string code = std::to_string(ctx_->lastError);
    // Only values from 1 to 65535 are looked up as system errors; others appear as the bare
    // number.
    if (ctx_->lastError > 0 && ctx_->lastError < 0x10000)
        code += " (" + plat::error_text(static_cast<uint32_t>(ctx_->lastError)) + ")";
    ShowFileAccessError(72, result,
                        "\n    Saving data file\n   Error code " + code + count + saveTrace_);
}

// Saves the data file by the route AccessMode selects and makes sure a failure is reported once.
// The result is 0 or the error: negative codes come from the file access side, positive ones are
// the editor's own numbers.
int CMainDoc::DataFileSave(const std::string& trace) {
    // Sorted records of a work file that holds only part of the data file
    // never replace it.
    if (sorted && (ctx_->rangeMode != 0 || subDocument.recordLimitHit || overLimit))
        writeSortOrder = 0;
    // Kept in a member because the messages are built several calls further down; it is cleared
    // when the save returns.
    saveTrace_ = trace;
    const unsigned shownBefore = failuresShown_;
    const int rc = ctx_->AccessMode ? DataFileSaveBin() : DataFileSaveCob();
    saveTrace_.clear();
    // A failure is shown once: by the save where it was found, or here.
    if (rc != 0 && !trace.empty() && failuresShown_ == shownBefore) {
        if (rc < 0)
            ShowFileAccessError(72, rc, trace);
        else
            ShowError(rc, trace);
    }
    return rc;
}

int CMainDoc::DataFileSaveAnother() {
    // Both routes write to subDocument.otherDataPath, which has to be set before this call.
    return ctx_->AccessMode ? DataFileSaveAnotherBin() : DataFileSaveAnotherCob();
}

// Lets go of the data file without changing a record.
int CMainDoc::ReleaseDataFile(const std::string& workPath) {
    if (ctx_->AccessMode) {
        binaryIO.Close();
        return 0;
    }
    const int org = RecioOrganization(ctx_->organization);
    if (org < 0) return -13;
    const auto flags = static_cast<uint8_t>(org | (ctx_->recordFormat == 1 ? 16 : 0) | kWriteMode);
    int32_t failures = 0;
    // The library gives up the data file at the end of a write, so a write of zero records serves
    // as the close.
    return WriteCob(flags, 0, 0, workPath, &failures);
}

// Saves through the plain-file writer. Unsorted changes go out as a change list, a sorted document
// as a complete rewrite when writeSortOrder is set, and otherwise the file is merely closed.
int CMainDoc::DataFileSaveBin() {
    int U, A, D, I;
    CountChanges(&U, &A, &D, &I);
    const int T = U + A + D + I;
    int result = 0;
    // The writer is pointed at the update file for a while; this is the path to return it to.
    const std::string original = binaryIO.WorkFilePath();
    if (!sorted && T > 0) {
        const std::string update = UpdateFilePath('U');
        if (const int rc = workFile.GetUpdateData(records, update)) {
            ShowError(rc, Trace("ClWorkFile::GetUpdateData", "CMainDoc::DataFileSaveBin"));
            return rc;
        }
        binaryIO.UseWorkFile(update);
        // The count passed equals T in all three branches, since the classes left out of each sum
        // are zero there. What differs is the second argument, which is 0 only when there are
        // updates alone.
        if (D + I > 0)
            result = binaryIO.WriteChanges(ctx_->BackupFlag, 1, T);
        else if (A > 0)
            result = binaryIO.WriteChanges(ctx_->BackupFlag, 1, A + U);
        else
            result = binaryIO.WriteChanges(ctx_->BackupFlag, 0, U);
        // Done before the result is looked at, so the writer is back on the real work file after a
        // failure too.
        binaryIO.UseWorkFile(original);
        plat::delete_file(update);
    } else if (sorted && writeSortOrder) {
        const int live = CountLiveRecords();
        // The writer finds this file through the sub-document pointer it was given in the
        // constructor, so the path must be set before RewriteAll.
        subDocument.otherUpdatePath = UpdateFilePath('A');
        if (const int rc = workFile.GetUpdateDataAnother(records, subDocument.otherUpdatePath)) {
            ShowError(rc, Trace("ClWorkFile::GetUpdateDataAnother", "CMainDoc::DataFileSaveBin"));
            return rc;
        }
        result = binaryIO.RewriteAll(ctx_->BackupFlag, 1, live);
        plat::delete_file(subDocument.otherUpdatePath);
    }
    if (result < 0) {
        // The data file stays open and as it was, so the save can be repeated.
        ShowFileAccessError(75, result, "\n    Saving data file(Binary Access)  " + saveTrace_);
        return result;
    }
    binaryIO.Close();
    return 0;
}

// Passes the records in updatePath to the library for writing to the open data file, reopening
// that file first if an earlier write let go of it. With a count of 0 it serves as a release.
int CMainDoc::WriteCob(uint8_t flags, int changedOnly, int count, const std::string& updatePath,
                       int32_t* failures) {
    // Only line-sequential files in Unicode mode use the library's Unicode calls. Reopening and
    // writing must choose the same family, so both depend on this one test.
    const bool unicode =
        ctx_->organization == ORG_LINE_SEQUENTIAL && ctx_->InCodeMode == CODE_MODE_UNICODE;
    const std::string data = DataPath();
    const auto length = static_cast<int32_t>(workFile.RecordLength());
    // The library lets go of the data file for every write, whether or not
    // it succeeds: a save tried again after a failed one opens it first.
    if (dataFileLetGo_) {
        auto* open = unicode ? &LICobUniRead : &LICobRead;
        if (const int rc = open(ctx_, flags, 0, -1, length, 0, data.c_str(), "")) return rc;
    }
    // Set before the write, because a failed write lets go of the file as well. ResetData clears
    // it for the next data file.
    dataFileLetGo_ = true;
    auto* write = unicode ? &LICobUniWrite : &LICobWrite;
    return write(ctx_, flags, changedOnly, count, length, 0, data.c_str(), updatePath.c_str(),
                 failures);
}

// Has the library create target from the records in source, in contrast to WriteCob, which works
// on the existing data file.
int CMainDoc::BuildCob(uint8_t flags, int count, bool withKeys, const std::string& target,
                       const std::string& source, int32_t* failures) {
    const bool unicode =
        ctx_->organization == ORG_LINE_SEQUENTIAL && ctx_->InCodeMode == CODE_MODE_UNICODE;
    const auto* table = static_cast<const LGAnalysisTable*>(ctx_->analysisTable);
    // The analysis table's key entries are passed on by a cast, so their structure and
    // LICobKeyEntry must keep the same layout. Without a table, or when no keys are wanted, the
    // library gets null.
    const auto* keys =
        withKeys && table ? reinterpret_cast<const LICobKeyEntry*>(table->keys) : nullptr;
    auto* build = unicode ? &LICobUniBuild : &LICobBuild;
    return build(ctx_, flags, count, static_cast<int32_t>(workFile.RecordLength()),
                 ctx_->minRecordLength, keys, target.c_str(), source.c_str(), failures);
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
        // An older backup that cannot be removed ends the replacement while the data file is still
        // untouched.
        if (plat::file_exists(backup) && !plat::delete_file(backup)) return -22;
        if (!RenameReplacing(data, backup)) {
            // Across file systems a rename cannot move it: copy instead.
            if (!plat::copy_file(data, backup, false)) return -22;
        }
        // After a rename the data file's name is free at this point; after a copy the old file is
        // still there and is replaced. If the new file cannot move in, the backup is moved back
        // only when the data file is really absent, and copied if the move fails.
        if (!RenameReplacing(target, data)) {
            // Put the data file back where it was.
            if (!plat::file_exists(data) && !plat::move_file(backup, data, false))
                plat::copy_file(backup, data, true);
            return -23;
        }
        return 0;
    }
    return RenameReplacing(target, data) ? 0 : -23;
}

namespace {

// The backup the record-access library makes before it writes a data file
// ("<name>.bak" in the backup folder, the work folder without one), kept
// out of the way while the save runs: a failed save removes the backup it
// made and puts the one before back; a backup that the save found read-only
// never blocks it.
class BackupGuard {
  public:
    explicit BackupGuard(std::string path) : path_(std::move(path)) {
        // Without an earlier backup aside_ stays empty, and the later steps have nothing to bring
        // back.
        if (!plat::file_exists(path_)) return;
        plat::set_read_only(path_, false);
        // Named after the backup, so that a start after a kill puts it back.
        aside_ = CreateBackupAside(path_);
        if (aside_.empty()) aside_ = plat::create_temp_file(plat::path::folder(path_), "RBK");
        if (!aside_.empty() && !RenameReplacing(path_, aside_)) {
            // The older backup could not be moved, so it stays where it is, and the reserved name
            // is removed and forgotten.
            plat::delete_file(aside_);
            aside_.clear();
        }
        // Held while the save runs, so that another editor's start leaves it.
        if (!aside_.empty())
            held_.open(aside_, plat::Access::kRead, plat::Share::kDenyAll,
                       plat::Disposition::kOpenExisting);
    }
    BackupGuard(const BackupGuard&) = delete;
    BackupGuard& operator=(const BackupGuard&) = delete;
    // The save is done: the older backup goes.
    void Keep() {
        if (!aside_.empty()) plat::delete_file(aside_);
        held_.close();
        // An empty name marks the guard as settled, so the call from the destructor finds nothing
        // left to do.
        aside_.clear();
    }
    // The save failed: what it made goes, the older backup comes back.
    void Undo() {
        // A file under the backup's own name at this point was made by the failed save, since the
        // older one was moved away.
        if (plat::file_exists(path_)) {
            plat::set_read_only(path_, false);
            plat::delete_file(path_);
        }
        if (!aside_.empty() && !RenameReplacing(aside_, path_)) plat::delete_file(aside_);
        held_.close();
        aside_.clear();
    }
    // Leaving the scope without Undo counts as a finished save.
    ~BackupGuard() { Keep(); }

  private:
    // path_ is the backup's regular name; aside_ is where the older one waits, empty when there is
    // none.
    std::string path_, aside_;
    plat::File held_;
};

}  // namespace

std::string CMainDoc::CobolBackupPath() const {
    // Must give the path the library itself uses, or BackupGuard would protect the wrong file.
    // With the backup folder "/bak/" and the data file "/data/A.DAT" it is "/bak/A.DAT.bak".
    std::string folder = ctx_->backupFolder && *ctx_->backupFolder ? ctx_->backupFolder
                         : ctx_->workFolder                        ? ctx_->workFolder
                                                                   : "";
    if (!folder.empty() && folder.back() == '/') folder.pop_back();
    const std::string data = DataPath();
    return folder + "/" + std::string(plat::path::file_name(data)) + ".bak";
}

// Saves through the record-access library. Unsorted changes are written into the existing file or
// built into a new one, by a call chosen from the organisation and the kinds of change. A sorted
// document is built whole under another name and then takes the data file's place. Negative
// results are shown here; others become 0.
int CMainDoc::DataFileSaveCob() {
    WaitCursor wait(*frame_);
    // Cleared so that a failure message cannot carry the code of an earlier operation.
    ctx_->lastError = 0;
    int32_t failures = 0;
    int U, A, D, I;
    CountChanges(&U, &A, &D, &I);
    int T = U + A + D + I;
    const int org = RecioOrganization(ctx_->organization);
    if (org < 0) return kOutOfRange;
    // Collects the options bit by bit: a line-sequential file (1) with record format 1 (16) and
    // GBFileSize 1 (8) gives 0x19, and 0x79 once the write mode is added.
    uint8_t flags = static_cast<uint8_t>(org);
    if (ctx_->recordFormat == 1)
        flags |= 16;
    else if (ctx_->recordFormat != 0)
        return kOutOfRange;
    const bool sequential =
        ctx_->organization == ORG_SEQUENTIAL || ctx_->organization == ORG_LINE_SEQUENTIAL;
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
        const bool unicode =
            ctx_->organization == ORG_LINE_SEQUENTIAL && ctx_->InCodeMode == CODE_MODE_UNICODE;
        // A line may grow, so a line-sequential file is never rewritten in
        // place: it is rebuilt and replaced whole.
        const bool rebuildLines = ctx_->organization == ORG_LINE_SEQUENTIAL && !newFile;
        std::optional<BackupGuard> backup;
        // The guard is needed only when a write will really make a backup: there are changes, the
        // file already exists and backups are kept.
        if (T > 0 && !newFile && ctx_->BackupFlag == 1) backup.emplace(CobolBackupPath());
        if (T == 0) {
            // Without changes an existing file still has to be let go of, by a write of zero
            // records. A new file without changes needs nothing.
            if (!newFile) result = WriteCob(wflags, 0, 0, workFile.GetWorkFileName(), &failures);
        } else if (!sequential) {
            // Keyed files pass the whole change list in one go. Only the build of a new file is
            // given the key descriptions.
            result = newFile ? BuildCob(wflags, T, true, data, update, &failures)
                             : WriteCob(wflags, 0, T, update, &failures);
        } else if (unicode) {
            // A new file holds nothing but added records, so its count is A rather than T.
            result = newFile ? BuildCob(wflags, A, false, data, update, &failures)
                             : WriteCob(wflags, 1, T, update, &failures);
        } else if (D + I > 0 || (U > 0 && ctx_->GBFileSize == 1) || rebuildLines) {
            // Deletions and insertions shift the records behind them, so they pass 1 for
            // changedOnly, as the line-sequential rebuild does. Plain additions and updates
            // further down pass 0.
            result = WriteCob(wflags, 1, T, update, &failures);
        } else if (A > 0 && U == 0 && newFile) {
            // Additions alone on a new file: there is nothing to merge with, so the file is built
            // directly.
            result = BuildCob(wflags, A, false, data, update, &failures);
        } else if (A > 0) {
            result = WriteCob(wflags, 0, A + U, update, &failures);
        } else {
            result = WriteCob(wflags, 0, U, update, &failures);
        }
        // After any other result the guard's destructor drops the older backup at the end of this
        // block, before a failure message could appear.
        if (backup && result < 0) backup->Undo();
        if (!update.empty()) plat::delete_file(update);
    } else {
        // The library has to let go of the existing file before another can take its place.
        if (!newFile) result = WriteCob(wflags, 0, 0, workFile.GetWorkFileName(), &failures);
        if (result >= 0 && writeSortOrder) {
            std::string target = data;
            if (!newFile) {
                std::string folder = ctx_->recentFolder1;
                if (!folder.empty() && folder.back() != '/') folder += '/';
                // Created in the data file's own folder, so that the final rename stays within one
                // file system.
                target = plat::create_work_file(folder, ".DAT");
                if (target.empty()) {
                    result = -17;
                    target = data;
                }
            }
            if (result >= 0) {
                const int live = CountLiveRecords();
                subDocument.otherUpdatePath = UpdateFilePath('A');
                // The records could not be collected, so the file reserved for the rebuild is
                // removed and the data file stays as it is.
                if (const int rc =
                        workFile.GetUpdateDataAnother(records, subDocument.otherUpdatePath)) {
                    if (!newFile) plat::delete_file(target);
                    ShowError(
                        rc, Trace("ClWorkFile::GetUpdateDataAnother", "CMainDoc::DataFileSaveCob"));
                    return rc;
                }
                result =
                    BuildCob(wflags, live, false, target, subDocument.otherUpdatePath, &failures);
                plat::delete_file(subDocument.otherUpdatePath);
                if (result < 0) {
                    // Removes what the failed build left behind.
                    if (plat::file_exists(target)) plat::delete_file(target);
                } else if (!newFile) {
                    result = ReplaceWithBackup(target);
                    // ReplaceWithBackup leaves the rebuilt file in place when it fails, so it is
                    // removed here.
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
    // Given to WriteToFile as the record count; deleted records are not part of a copy.
    const int live = CountLiveRecords();
    subDocument.otherUpdatePath = UpdateFilePath('A');
    int rc = workFile.GetUpdateDataAnother(records, subDocument.otherUpdatePath);
    if (rc) {
        ShowError(rc, Trace("ClWorkFile::GetUpdateDataAnother", "CMainDoc::DataFileSaveAnother"));
        return rc;
    }
    // WriteToFile replaces the target only once the new file is complete.
    rc = binaryIO.WriteToFile(subDocument.otherDataPath, live);
    if (rc < 0) ShowFileAccessError(75, rc, "\n    Saving data file(Binary Access)  ");
    plat::delete_file(subDocument.otherUpdatePath);
    return rc;
}

int CMainDoc::DataFileSaveAnotherCob() {
    WaitCursor wait(*frame_);
    int32_t failures = 0;
    const int live = CountLiveRecords();
    const int org = RecioOrganization(ctx_->organization);
    // Checked before anything is written: an organisation or record format outside the known ones
    // would give a meaningless flag byte.
    if (org < 0 || (ctx_->recordFormat != 0 && ctx_->recordFormat != 1)) return kOutOfRange;
    const uint8_t flags =
        static_cast<uint8_t>(org | (ctx_->recordFormat == 1 ? 16 : 0) | kWriteMode);
    subDocument.otherUpdatePath = UpdateFilePath('A');
    if (const int rc = workFile.GetUpdateDataAnother(records, subDocument.otherUpdatePath)) {
        ShowError(rc, Trace("ClWorkFile::GetUpdateDataAnother", "CMainDoc::DataFileSaveAnother"));
        return rc;
    }
    // Built under a temporary name beside the target, which it replaces only
    // when complete: an existing file of that name is not lost to a failure.
    const std::string target = subDocument.otherDataPath;
    // Keeps the slash: "/out/B.DAT" gives "/out/". A name without a slash gives an empty folder,
    // for which "." is used below.
    std::string folder(
        target.substr(0, target.rfind('/') == std::string::npos ? 0 : target.rfind('/') + 1));
    const std::string temp = plat::create_work_file(folder.empty() ? "." : folder, ".DAT");
    // Stands as the result if no temporary name can be had.
    int result = -17;
    if (!temp.empty()) {
        // Creating the file reserved the name; it is removed so that the library builds the file
        // from nothing.
        plat::delete_file(temp);
        // Indexed and relative files are built with their key descriptions, sequential ones
        // without.
        const bool keyed = ctx_->organization == ORG_INDEXED || ctx_->organization == ORG_RELATIVE;
        result = BuildCob(flags, live, keyed, temp, subDocument.otherUpdatePath, &failures);
        if (result >= 0 && !RenameReplacing(temp, target)) result = -23;
        if (result < 0 && plat::file_exists(temp)) plat::delete_file(temp);
    }
    plat::delete_file(subDocument.otherUpdatePath);
    if (result < 0) ShowCobolFailure(result, failures);
    return result < 0 ? result : 0;
}

// Optionally writes the selected items of the current layout to the test case file, then
// optionally transfers that file to the other test case path for the other data file. Without a
// test case name it refuses.
int CMainDoc::TestcaseSave(int saveSelection, int transfer) {
    if (ctx_->testCaseFileName[0] == '\0') return kOutOfRange;
    std::string path = ctx_->testCasePath;
    if (!path.empty() && path.back() != '/') path += '/';
    path += ctx_->testCaseFileName;
    int result = 0;
    const auto* table = static_cast<const LGAnalysisTable*>(ctx_->analysisTable);
    // The index is checked against the table because it is used to pick the layout just below.
    if (saveSelection && table && ctx_->layoutIndex >= 0 &&
        ctx_->layoutIndex < table->layoutCount) {
        const LGRecordLayout* l = table->layouts[ctx_->layoutIndex];
        result =
            LFItemSelWrite(ctx_, l->selected, path.c_str(), l->selectedCount, l->expandedSelected);
    }
    // If both names lead to the same file, deleting the target first would destroy the source, so
    // nothing is transferred.
    if (transfer && !SameFile(subDocument.otherTestCasePath, path)) {
        if (plat::file_exists(subDocument.otherTestCasePath))
            plat::delete_file(subDocument.otherTestCasePath);
        result = LFTransferTestcase(ctx_, path.c_str(), subDocument.otherTestCasePath.c_str(),
                                    subDocument.otherDataPath.c_str());
        // A transfer that failed must not leave a partial test case behind.
        if (result != 0) plat::delete_file(subDocument.otherTestCasePath);
    }
    return result;
}

}  // namespace editor

namespace editor {

int CMainDoc::SetLabel() {
    const int rc = labels.BuildFromAnalysis(ctx_);
    // The marks are put on the labels, so this can run only after they have been built.
    if (rc == 0) MarkKeyItems();
    return rc;
}

int CMainDoc::ReadRecords() {
    return workFile.BuildRecordList(records, frame_->NewDataFile() != 0);
}

namespace {

int LoadRange(ClWorkFile& wf, ClLabelList& labels, ClRecordList& records, int first, int last) {
    const int rc = first == last ? wf.ReadRecord(static_cast<uint32_t>(first), &labels, &records)
                                 : wf.ReadWorkFile(static_cast<uint32_t>(first),
                                                   static_cast<uint32_t>(last), &labels, &records);
    // Conversion errors count as success: the records were read, and LoadData must still note them
    // as held.
    return IsConvError(rc) ? 0 : rc;
}

}  // namespace

// Makes sure the records first to last are held, reading only what is missing where the request
// extends the window at one end. The window is always one unbroken range; a last of 0, or one
// beyond the list, means up to the final record.
int CMainDoc::LoadData(int first, int last) {
    const int n = records.Count();
    if (first > n || first < 1) return kOutOfRange;
    const int end = last == 0 || last > n ? n : last;
    int from = first, to = end, newFirst = first, newLast = end;
    const int wf = records.firstHeld, wl = records.lastHeld;
    if (wf && wl) {
        // Everything asked for is already held.
        if (first >= wf && end <= wl) return 0;
        // The request lies wholly apart from the window, so the old records are saved and let go
        // before the new ones are read.
        if (end < wf || first > wl) {
            if (const int rc = SaveData()) return rc;
        } else if (first < wf && end <= wl) {
            // The request starts before the window and ends in it. With 11 to 30 held and 5 to 20
            // asked for, 5 to 10 are read and the window becomes 5 to 30.
            to = wf - 1;
            newLast = wl;
        } else if (first >= wf && end > wl) {
            // The mirror case: with 11 to 30 held and 20 to 40 asked for, 31 to 40 are read and
            // the window becomes 11 to 40.
            from = wl + 1;
            newFirst = wf;
        }
    }
    if (const int rc = LoadRange(workFile, labels, records, from, to)) return rc;
    // Updated only after the read succeeded, so the window never claims records that were not
    // loaded.
    records.firstHeld = newFirst;
    records.lastHeld = newLast;
    return 0;
}

// Lets go of the held records in the given range, writing them to the work file first unless the
// document is only viewed. A last of 0, or one beyond the list, means up to the window's end.
int CMainDoc::ReleaseRecords(int first, int last) {
    const int n = records.Count();
    if (first > n) return kOutOfRange;
    int wf = records.firstHeld, wl = records.lastHeld;
    const int end = last == 0 || last > n ? wl : last;
    if (!wf && !wl) return 0;
    int from = first, to = end;
    int newFirst = wf, newLast = wl;
    if (wf && wl) {
        if (first <= wf && wf <= end && end < wl) {
            // Cuts off the window's front: with 11 to 30 held, releasing 5 to 15 writes 11 to 15
            // and leaves 16 to 30.
            from = wf;
            newFirst = end + 1;
        } else if (wf < first && first <= wl && wl <= end) {
            // Cuts off its end: releasing 25 to 40 from 11 to 30 writes 25 to 30 and leaves 11 to
            // 24.
            to = wl;
            newLast = first - 1;
        } else {
            // Apart from the window, inside it or around it: all of it goes.
            from = wf;
            to = wl;
            newFirst = newLast = 0;
        }
    }
    if (ctx_->EDITMODE == EDIT_MODE_VIEW) {
        for (int r = from; r <= to; ++r)
            if (ClRecord* rec = records.GetByNo(r)) rec->DeleteCells();
    } else if (const int rc =
                   workFile.UpdateWorkFile(static_cast<uint32_t>(from), static_cast<uint32_t>(to),
                                           &labels, &records, true)) {
        // The window is not changed, so the records remain held after a failed write.
        return rc;
    }
    records.firstHeld = newFirst;
    records.lastHeld = newLast;
    return 0;
}

void CMainDoc::KeepSignZoneSample(const std::string& path) {
    // The document owns the sample file and deletes the previous one here, so path must not be the
    // one already kept. An empty path just drops the sample.
    if (!signZoneSample_.empty()) plat::delete_file(signZoneSample_);
    signZoneSample_ = path;
    // A different sample can change the answer, so FileSignZones has to look again.
    signZonesRead_ = false;
}

// Forgets everything tied to the previous data file. The window numbers go back to 0 along with
// the list, since they would otherwise refer to records that no longer exist.
void CMainDoc::ResetData() {
    dataFileLetGo_ = false;
    signZones_ = SignZones::kUnknown;
    signZonesRead_ = false;
    KeepSignZoneSample({});
    labels.Clear();
    printLabels.Clear();
    records.Clear();
    records.firstShown = records.lastShown = records.firstHeld = records.lastHeld = 0;
    records.SetCurrentNo(0);
}

// Builds the image of a fresh record from the initial values of the layout's items and places it
// in the slot buffer. PrepareNewSlot later copies the same image for new records.
void CMainDoc::InitRecordValues() {
    const auto* table = static_cast<const LGAnalysisTable*>(ctx_->analysisTable);
    if (!table || ctx_->viewMode == VIEW_MODE_NONE) return;
    std::vector<unsigned char>& initial = workFile.InitialRecord();
    std::vector<unsigned char>& slot = workFile.SlotBuffer();
    // Limited to the buffer, with a negative length taken as 0, so that the fills and item checks
    // below stay inside it.
    const size_t layoutLength = std::min<size_t>(
        static_cast<size_t>(std::max(ctx_->layoutRecordLength, 0)), initial.size());
    std::fill(initial.begin(), initial.begin() + static_cast<std::ptrdiff_t>(layoutLength), 0);
    const size_t clear = std::min(
        slot.size(), static_cast<size_t>(std::max(ctx_->recordLength, ctx_->layoutRecordLength)) +
                         kSlotHeaderSize);
    std::fill(slot.begin(), slot.begin() + static_cast<std::ptrdiff_t>(clear), 0);
    if (table->layoutIndex < 0 || table->layoutIndex >= table->layoutCount) return;
    // Add mode: the first record is made from these values before any
    // label is built, so they take the zones of the file's records here.
    SignZones zones = SignZones::kUnknown;
    if (!signZoneSample_.empty()) {
        ClLabelList items;
        if (items.BuildFromAnalysis(ctx_) == 0) zones = SampleSignZones(items);
    }
    int lastK = -1;
    for (const LGExpandedItem* node = table->layouts[table->layoutIndex]->expanded; node;
         node = node->next) {
        const LGItem* item = node->item;
        // Groups have no value of their own, and a redefining item shares its bytes with another,
        // whose initial value it would overwrite.
        if (item->elementary != '1' || item->redefineMark == '1') continue;
        // Bit items are measured in the bytes they touch: 3 bits starting at bit 6 give (3 + 6 +
        // 7) / 8 = 2 bytes.
        const int n =
            item->attribute == 'K' ? (item->digits + item->bitOffset + 7) / 8 : item->length;
        // An item reaching past the layout is left out rather than written beyond the image.
        if (node->offset < 0 ||
            static_cast<size_t>(node->offset) + static_cast<size_t>(n) > layoutLength)
            continue;
        char* at = reinterpret_cast<char*>(initial.data()) + node->offset;
        if (item->attribute == 'K') {
            // Several bit items can share a byte. Initialising the same offset again would repeat
            // the work, so a further item at that offset is passed over.
            if (!node->bitGroup || node->offset == lastK) continue;
            lastK = node->offset;
            LHNumberInit(ctx_, n, at, item->sign, item->attribute, item->digits, item->bitOffset);
        } else {
            LHNumberInit(ctx_, item->length, at, item->sign, item->attribute, item->digits,
                         item->scale);
            if (zones == SignZones::kGnuCobol) {
                // No labels of the document exist yet, so a temporary one carries the fields set
                // here.
                ClLabel label;
                label.signChar = item->sign;
                label.attribute = item->attribute;
                label.byteLength = item->length;
                UseGnuCobolZones(label, at, item->length);
            }
        }
    }
    // The record part of a slot starts behind its header.
    std::memcpy(slot.data() + kSlotHeaderSize, initial.data(),
                std::min(layoutLength, slot.size() - kSlotHeaderSize));
}

namespace {

// The cells of a new record from the labels' initial values; sequential
// files also lay the values into the slot buffer. With skipKeys the key
// items (and a relative file's record number) stay empty: their values are
// the user's to type. The last conversion error, mapped, or 0.
int BuildNewCells(CMainDoc& doc, ClRecord& rec, bool sequentialPath, bool skipKeys) {
    tagDATAFILE_INF* ctx = doc.Context();
    // Record bytes begin after the slot header; label offsets count from here.
    unsigned char* data = doc.workFile.SlotBuffer().data() + kSlotHeaderSize;
    int kept = 0;
    for (int no = 1; no <= doc.labels.Count(); ++no) {
        const ClLabel* label = doc.labels.GetByNo(no);
        auto cell = std::make_unique<ClSellData>();
        cell->itemNo = label->seqNo;
        // isRelativeNo marks more than its name says: MarkKeyItems also sets it on items that
        // overlap the primary key.
        const bool noValue =
            !label->isDataItem || label->excluded || (skipKeys && label->isRelativeNo);
        if (!noValue) {
            const int n = sequentialPath ? label->FileBytes() : label->byteLength;
            // At least one byte, so data() points to real storage even for an item of length 0.
            std::vector<char> area(static_cast<size_t>(std::max(n, 1)),
                                   ctx->DefaultWord == 1 ? ' ' : '\0');
            LHNumberInit(ctx, n, area.data(), static_cast<char>(label->signChar),
                         static_cast<char>(label->attribute), label->digits, label->scale);
            // A new record's values take the sign zones of the file's others.
            if (doc.FileSignZones() == SignZones::kGnuCobol)
                UseGnuCobolZones(*label, area.data(), n);
            cell->SetOrgData(area.data(), label->byteLength);
            // An item that does not fit wholly in the work record keeps its cell but is not laid
            // into the slot.
            if (sequentialPath && label->byteOffset + label->byteLength <=
                                      static_cast<int>(doc.workFile.RecordLength()))
                std::memcpy(data + label->byteOffset, area.data(),
                            static_cast<size_t>(label->byteLength));
            // Cleared beforehand so that the length search below stops at the end of this item's
            // text and not in that of an earlier one.
            std::memset(ctx->recordBuffer, 0, DATAFILE_RECORD_BUFFER_SIZE);
            int32_t length = DATAFILE_RECORD_BUFFER_SIZE;
            const int rc = FileToDisp(ctx, *label, area.data(), n, ctx->recordBuffer, &length);
            // A failed conversion marks the cell and the loop goes on, so the record still gets a
            // cell for every label.
            if (rc) {
                kept = MapConvError(rc);
                cell->errorFlag = 1;
            }
            cell->SetDispData(
                ctx->recordBuffer,
                static_cast<int>(strnlen(ctx->recordBuffer, DATAFILE_RECORD_BUFFER_SIZE)));
        }
        // Appended for labels without a value too, which keeps the cells in step with the labels.
        rec.cells.Append(std::move(cell));
    }
    rec.cellsBuilt = 1;
    return kept;
}

// Fills the slot buffer with the initial record and a header for it. It must run before
// BuildNewCells, which lays item values over this image.
void PrepareNewSlot(CMainDoc& doc, int length, int status) {
    tagDATAFILE_INF* ctx = doc.Context();
    std::vector<unsigned char>& slot = doc.workFile.SlotBuffer();
    // When the record is at least as long as the layout, the bytes behind the layout would
    // otherwise keep what an earlier record left there.
    if (ctx->layoutRecordLength <= ctx->recordLength)
        std::fill(slot.begin() + kSlotHeaderSize,
                  slot.begin() + kSlotHeaderSize + ctx->recordLength, 0);
    std::memcpy(slot.data() + kSlotHeaderSize, doc.workFile.InitialRecord().data(),
                std::min<size_t>(static_cast<size_t>(std::max(ctx->layoutRecordLength, 0)),
                                 slot.size() - kSlotHeaderSize));
    PutSlotHeader(slot.data(),
                  {static_cast<uint32_t>(length), 0, 0, 0, static_cast<uint32_t>(status)});
}

// New records stand once the work file holds them, also when the generator
// of their values reported a failure (shown here). Generated records are read
// back so their cells and statuses show the values they got.
bool NewRecordsWritten(CMainDoc& doc, uint32_t slotsBefore, int rc, int first, int count) {
    // An unchanged slot count means nothing was written. The caller then takes its list entries
    // back and returns rc.
    if (doc.workFile.RecordCount() == slotsBefore) return false;
    if (rc) doc.ShowError(rc);
    if (doc.workFile.generator.Active())
        if (const int read = doc.workFile.ReadWorkFile(static_cast<uint32_t>(first),
                                                       static_cast<uint32_t>(first + count - 1),
                                                       &doc.labels, &doc.records))
            if (!IsConvError(read)) doc.ShowError(read);
    return true;
}

}  // namespace

// Appends count new records. Those of sequential files are written at once; one of a keyed file
// waits at the end of the list until its key is typed and PlaceIndexedRecord or
// PlaceRelativeRecord finds its position.
int CMainDoc::AddRecord(int count) {
    if (count < 1) return 0;
    const int L = static_cast<int>(workFile.RecordLength());
    const int before = records.Count();
    for (int i = 0; i < count; ++i) {
        auto rec = std::make_unique<ClRecord>();
        rec->status = kStatusAdd;
        rec->recordLength = L;
        rec->recordNo = records.Count() + 1;
        records.Append(std::move(rec));
    }
    ClRecord* first = records.GetByNo(before + 1);
    PrepareNewSlot(*this, L, kStatusAdd);
    // Only the first new record gets cells here; the slot buffer supplies the image for writing. A
    // conversion error is shown but does not stop the addition.
    if (const int conv = BuildNewCells(*this, *first, true, true)) ShowError(conv);
    const bool sequential =
        ctx_->organization == ORG_SEQUENTIAL || ctx_->organization == ORG_LINE_SEQUENTIAL;
    if (sequential) {
        const uint32_t slots = workFile.RecordCount();
        // Position 0 means behind the last record.
        const int rc = workFile.WriteNewRecords(0, static_cast<uint32_t>(count));
        // Nothing reached the work file, so the list goes back to its former length and the last
        // record becomes the current one.
        if (!NewRecordsWritten(*this, slots, rc, before + 1, count)) {
            while (records.Count() > before) records.Remove(records.Count() - 1);
            records.SetCurrentNo(records.Count());
            return rc;
        }
        records.SetCurrentNo(before + 1);
    } else {
        records.SetCurrentNo(records.Count());
        // Marks the record as not yet placed; the Place methods clear modified or inserted once it
        // is.
        records.GetCurrentRecord()->inserted = 1;
    }
    return 0;
}

// Inserts before the given position in a sequential file. An indexed file gets one unplaced record
// at the end of the list whatever count says, and for other organisations only the current record
// number changes.
int CMainDoc::InsertRecord(int position, int count) {
    const bool sequential =
        ctx_->organization == ORG_SEQUENTIAL || ctx_->organization == ORG_LINE_SEQUENTIAL;
    const int L = static_cast<int>(workFile.RecordLength());
    if (sequential) {
        // Count() + 1 is allowed and puts the records behind the last one.
        if (position < 1 || position > records.Count() + 1 || count < 1) return kOutOfRange;
        const int status = ctx_->EDITMODE == EDIT_MODE_ADD ? kStatusAdd : kStatusInsert;
        for (int i = 0; i < count; ++i) {
            auto rec = std::make_unique<ClRecord>();
            rec->status = status;
            rec->recordLength = L;
            rec->recordNo = position + i;
            records.Insert(position - 1 + i, std::move(rec));
        }
        PrepareNewSlot(*this, L, status);
        const int conv = BuildNewCells(*this, *records.GetByNo(position), true, false);
        const uint32_t slots = workFile.RecordCount();
        const int rc =
            workFile.WriteNewRecords(static_cast<uint32_t>(position), static_cast<uint32_t>(count));
        // Records behind the new ones move up: inserting 2 at position 5 turns record 5 into 7.
        for (int i = position + count; i <= records.Count(); ++i) records.GetByNo(i)->recordNo = i;
        if (!NewRecordsWritten(*this, slots, rc, position, count)) {
            // Removing at the same index count times takes out exactly the new records, as the
            // rest close up after each removal.
            for (int i = 0; i < count; ++i) records.Remove(position - 1);
            for (int i = position; i <= records.Count(); ++i) records.GetByNo(i)->recordNo = i;
            return rc;
        }
        // The held window moves with the records it holds.
        if (records.firstHeld >= position) records.firstHeld += count;
        if (records.lastHeld >= position) records.lastHeld += count;
        records.SetCurrentNo(position);
        // Shown last, when the records are already in place: the error concerns a value, not the
        // insertion.
        if (conv) ShowError(conv);
        return 0;
    }
    if (ctx_->organization == ORG_INDEXED) {
        auto rec = std::make_unique<ClRecord>();
        rec->status = kStatusInsert;
        rec->recordLength = L;
        rec->inserted = 1;
        const int conv = BuildNewCells(*this, *rec, false, true);
        records.Append(std::move(rec));
        records.SetCurrentNo(position);
        if (conv) ShowError(conv);
        return 0;
    }
    records.SetCurrentNo(position);
    return 0;
}

// Copies the current record, using the image already in the slot buffer. The copy takes over the
// cells, so the source must have its own built again, which cellsBuilt = 0 records.
int CMainDoc::CopyRecord(int position, int count) {
    if (count == 0) return 0;
    const bool keyed = ctx_->organization == ORG_INDEXED || ctx_->organization == ORG_RELATIVE;
    // A keyed copy needs a key of its own from the user, so only one can be made at a time.
    if (keyed) count = 1;
    ClRecord* cur = records.GetCurrentRecord();
    if (!cur) return kNoRecordThere;
    const int status = ctx_->EDITMODE == EDIT_MODE_ADD || keyed ? kStatusAdd : kStatusInsert;
    // With record format 1 the copy keeps the length of its source; otherwise the common record
    // length applies.
    const int length =
        ctx_->recordFormat == 1 ? cur->recordLength : static_cast<int>(workFile.RecordLength());
    // Position 0 and keyed files both put the copy at the end of the list.
    const int at = keyed || position == 0 ? records.Count() + 1 : position;
    for (int i = 0; i < count; ++i) {
        auto rec = std::make_unique<ClRecord>();
        rec->status = status;
        rec->recordLength = length;
        rec->recordNo = at + i;
        records.Insert(at - 1 + i, std::move(rec));
    }
    // The insertion may have moved cur's place in the list; it is the same object.
    ClRecord* copy = records.GetByNo(at);
    SlotHeader h = GetSlotHeader(workFile.SlotBuffer().data());
    h.status = static_cast<uint32_t>(status);
    copy->MoveCellsFrom(*cur);
    copy->cellsBuilt = 1;
    cur->cellsBuilt = 0;
    // The copy is not written yet: it stays last and marked as inserted until its key is known.
    if (keyed) {
        records.SetCurrentNo(records.Count());
        copy->inserted = 1;
        PutSlotHeader(workFile.SlotBuffer().data(), h);
        return 0;
    }
    h.source = 0;
    h.length = static_cast<uint32_t>(length);
    PutSlotHeader(workFile.SlotBuffer().data(), h);
    const uint32_t slots = workFile.RecordCount();
    const int rc = workFile.WriteNewRecords(position == 0 ? 0 : static_cast<uint32_t>(position),
                                            static_cast<uint32_t>(count));
    for (int i = at + count; i <= records.Count(); ++i) records.GetByNo(i)->recordNo = i;
    if (!NewRecordsWritten(*this, slots, rc, at, count)) {
        // The cells return to the source before the copies are removed, or they would be lost with
        // them.
        cur->MoveCellsFrom(*copy);
        cur->cellsBuilt = 1;
        for (int i = 0; i < count; ++i) records.Remove(at - 1);
        for (int i = at; i <= records.Count(); ++i) records.GetByNo(i)->recordNo = i;
        return rc;
    }
    // With position 0 the copies lie behind the held window, which therefore does not move.
    if (position != 0) {
        if (records.firstHeld >= position) records.firstHeld += count;
        if (records.lastHeld >= position) records.lastHeld += count;
    }
    return 0;
}

// Stores a typed value in the current record and marks the record as changed. If the value is
// refused, the error is returned before any status is touched.
int CMainDoc::SetCurrentItemValue(const char* text, int itemNumber) {
    ClRecord* rec = records.GetCurrentRecord();
    const ClLabel* label = labels.GetByNo(itemNumber);
    ClSellData* cell = rec ? rec->cells.FindByItemNo(itemNumber) : nullptr;
    if (!label || !cell) return kNoRecordThere;
    if (const int rc = SetItemValue(ctx_, text, *label, *cell, FileSignZones())) return rc;
    // Every other item over the same bytes (a REDEFINES) shows the value now.
    if (workFile.RecordLength() > 0) {
        std::vector<unsigned char> record(workFile.RecordLength(), 0);
        workFile.SettleCells(labels, *rec, record.data(), static_cast<uint32_t>(rec->recordLength));
    }
    // An item wholly beyond the actual length of a shorter record does not mark it as changed.
    // Once modified is set, the status is not touched again.
    if (!rec->modified && label->byteOffset < rec->recordLength) {
        rec->modified = 1;
        rec->status |= kStatusUpdate;
    }
    return 0;
}

// Tells how signs are stored in the file's zoned numbers, deciding by majority over its records
// and keeping the answer until the data or the sample changes.
SignZones CMainDoc::FileSignZones() {
    if (signZonesRead_) return signZones_;
    // The file's own records in the work file tell, not the cells held:
    // a new record is often made just after its neighbours' cells went.
    int gnu = 0, suite = 0;
    // A failed count is not remembered, so the next call tries again.
    if (workFile.CountSignZones(labels, kSignZoneRecords, &gnu, &suite) != 0) return signZones_;
    signZonesRead_ = true;
    // Three against one for GnuCOBOL gives kGnuCobol. An equal count above zero leaves the earlier
    // value, and only when nothing was found at all is the sample file consulted.
    if (gnu != suite)
        signZones_ = gnu > suite ? SignZones::kGnuCobol : SignZones::kSuite;
    else if (gnu == 0)
        signZones_ = SampleSignZones(labels);
    return signZones_;
}

SignZones CMainDoc::SampleSignZones(const ClLabelList& over) {
    if (signZoneSample_.empty()) return SignZones::kUnknown;
    // A separate work file object, so the document's own work file and its position are not
    // disturbed.
    ClWorkFile sample;
    sample.SetWorkFileName(signZoneSample_);
    int gnu = 0, suite = 0;
    if (sample.Setup(ctx_) != 0 ||
        sample.CountSignZones(over, kSignZoneRecords, &gnu, &suite) != 0 || gnu == suite)
        return SignZones::kUnknown;
    return gnu > suite ? SignZones::kGnuCobol : SignZones::kSuite;
}

int CMainDoc::DeleteCurrentRecord() {
    ClRecord* rec = records.GetCurrentRecord();
    if (!rec) return kNoRecordThere;
    // Toggles the mark, so a second call restores the record. The other bits stay: an added record
    // that is deleted and restored counts as added again.
    rec->status ^= kStatusDelete;
    rec->modified = 1;
    return 0;
}

void CMainDoc::CheckKeyPositions() {
    const auto* table = static_cast<const LGAnalysisTable*>(ctx_->analysisTable);
    if (!table || table->keyCount == 0) return;
    // Left as it was when there is no table or no key, since the check has nothing to judge then.
    keysValid = 1;
    const int length = table->layouts[table->layoutIndex]->recordLength;
    // A key at offset 75 with length 10 ends at 85 and does not fit a record of 80. The first such
    // key gives the one warning and ends the check.
    for (int32_t i = 0; i < table->keyCount; ++i)
        if (table->keys[i].offset + table->keys[i].length > length) {
            ShowMessage(ctx_, 20, -61, kMessageWarning);
            keysValid = 0;
            return;
        }
}

// Sets isRelativeNo on the labels that overlap the primary key, which the editor then treats as
// values the user must type.
void CMainDoc::MarkKeyItems() {
    records.allowDuplicates = ctx_->keyDuplicates[0];
    const auto* table = static_cast<const LGAnalysisTable*>(ctx_->analysisTable);
    if (!table) return;
    int keyEnd = 0;
    for (int32_t i = 0; i < table->keyCount; ++i)
        keyEnd = std::max(keyEnd, table->keys[i].offset + table->keys[i].length);
    // Counts the segments of the first key: a set LG_KEY_SAME_KEY flag says the next entry
    // continues it. With the flag on the first of three entries only, primary becomes 2.
    int primary = table->keyCount ? 1 : 0;
    while (primary < table->keyCount && (table->keys[primary - 1].flags & LG_KEY_SAME_KEY))
        ++primary;
    for (int no = 1; no <= labels.Count(); ++no) {
        ClLabel* l = labels.GetByNo(no);
        // The first label of a relative file carries the record number and keeps its mark, though
        // it is no part of a key.
        if (ctx_->organization == ORG_RELATIVE && no == 1 && l->isRelativeNo) continue;
        l->isRelativeNo = 0;
        // Relies on labels being in order of their offsets: from here on none can touch a key.
        if (l->byteOffset >= keyEnd) break;
        const int a0 = l->byteOffset, a1 = l->byteOffset + l->byteLength - 1;
        for (int k = 0; k < primary; ++k) {
            const int b0 = table->keys[k].offset,
                      b1 = table->keys[k].offset + table->keys[k].length - 1;
            // Two ranges overlap if either end of the item lies in the key or the key begins in
            // the item. The last test catches an item around the key, such as bytes 0 to 20 with a
            // key at 5 to 9.
            if ((a0 >= b0 && a0 <= b1) || (a1 >= b0 && a1 <= b1) || (b0 >= a0 && b0 <= a1))
                l->isRelativeNo = 1;
        }
    }
}

}  // namespace editor

namespace editor {

namespace {

int KeyEnd(const ClWorkFile& wf) {
    int end = 0;
    // The result is the offset just behind the last key byte, or 0 without segments.
    for (const KeySegment& s : wf.KeySegments())
        end = std::max(end, static_cast<int>(s.offset + s.length));
    return end;
}

// Moves the current record (the list's last) to position p+1 and writes it
// there; on failure everything is put back.
int MoveIntoPlace(CMainDoc& doc, int p) {
    ClRecordList& list = doc.records;
    const int count = list.Count();
    // p counts from 0 and record numbers from 1. With 10 records and p = 3, the last record
    // becomes number 4 and the former 4 to 9 become 5 to 10.
    list.Insert(p, list.Remove(count - 1));
    for (int i = p + 1; i <= count; ++i) list.GetByNo(i)->recordNo = i;
    list.SetCurrentNo(p + 1);
    const int rc =
        doc.workFile.WriteWorkFile(static_cast<uint32_t>(p + 1), &doc.labels, &list, false);
    if (rc) {
        // Takes the record out of its new place and puts it last again, with the old numbers and
        // current position, so the user can correct it and retry.
        std::unique_ptr<ClRecord> back = list.Remove(p);
        list.Append(std::move(back));
        for (int i = 1; i <= count; ++i) list.GetByNo(i)->recordNo = i;
        list.SetCurrentNo(count);
        return rc;
    }
    return 0;
}

}  // namespace

// Assembles the record's key from its cells: their bytes are laid into an image of the record, and
// the key segments are then cut out of it one after another.
int CMainDoc::BuildRecordKey(ClRecord& record) {
    const int L = static_cast<int>(workFile.RecordLength());
    // Sized for the longer of record and layout, so an item that the layout places behind the
    // record still has room.
    const int size = std::max(L, static_cast<int>(workFile.GetLayoutLength()));
    std::vector<unsigned char> image(static_cast<size_t>(size), ctx_->DefaultWord == 1 ? ' ' : 0);
    const int keyEnd = KeyEnd(workFile);
    for (int no = 1; no <= labels.Count(); ++no) {
        const ClLabel* l = labels.GetByNo(no);
        // Labels are taken to be in offset order, so what follows lies behind the keys.
        if (l->byteOffset > keyEnd) break;
        const ClSellData* c = record.cells.FindByItemNo(l->seqNo);
        // A gap left by a missing cell keeps the filler, a blank or a zero byte depending on
        // DefaultWord.
        if (!c || !c->GetOrgData() || l->byteOffset >= size) continue;
        std::memcpy(image.data() + l->byteOffset, c->GetOrgData(),
                    static_cast<size_t>(std::min(c->GetOrgLength(), size - l->byteOffset)));
    }
    const uint32_t keyLength = workFile.KeyLength();
    std::string key(keyLength, ctx_->DefaultWord == 1 ? ' ' : '\0');
    uint32_t got = 0;
    for (const KeySegment& s : workFile.KeySegments()) {
        if (got + s.length > keyLength) break;
        if (ctx_->InCodeMode <= CODE_MODE_UNICODE) {
            std::memcpy(&key[got], image.data() + s.offset, s.length);
            // Exchanges the two bytes of each character, so 42 30 becomes 30 42 in the key.
            if (ctx_->InCodeMode == CODE_MODE_UNICODE && ctx_->Ucs2EndianMode && (s.flags & 0x40))
                for (uint32_t i = got; i + 1 < got + s.length; i += 2)
                    std::swap(key[i], key[i + 1]);
        }
        got += s.length;
    }
    record.SetKey(key.data(), static_cast<int>(keyLength));
    return 0;
}

// Moves a new record of an indexed file, waiting at the end of the list, to the position its key
// demands and writes it to the work file. On failure the key is dropped, so the next attempt
// builds it afresh from the corrected cells.
int CMainDoc::PlaceIndexedRecord() {
    ClRecord* cur = records.GetCurrentRecord();
    if (!cur) return kNoRecordThere;
    if (!cur->HasKey()) {
        const int keyEnd = KeyEnd(workFile);
        for (int no = 1; no <= labels.Count(); ++no) {
            const ClLabel* l = labels.GetByNo(no);
            if (l->byteOffset > keyEnd) break;
            if (!l->isDataItem || l->excluded || !l->isRelativeNo) continue;
            const ClSellData* c = cur->cells.FindByItemNo(l->seqNo);
            // Each key item needs some text; this is checked before the key is built from them.
            if (!c || c->GetDispLength() == 0) return kKeyMissing;
        }
        BuildRecordKey(*cur);
    }
    // A sole record is in its place already and is written only if it was changed.
    if (records.Count() == 1) {
        cur->inserted = 0;
        if (records.allowDuplicates) cur->duplicateSeq = 1;
        if (cur->modified)
            if (const int rc = workFile.RewriteRecords(1, &labels, &records, false)) {
                cur->SetKey(nullptr, 0);
                return rc;
            }
        return 0;
    }
    int p = 0;
    if (records.FindKeyPosition(&p) != 0) {
        cur->SetKey(nullptr, 0);
        return kDuplicateKey;
    }
    const int count = records.Count();
    int rc = 0;
    // The key is the highest, so the record stays last and position 0 appends it to the work file.
    if (p == count - 1) {
        rc = workFile.WriteWorkFile(0, &labels, &records, false);
    } else {
        rc = MoveIntoPlace(*this, p);
    }
    if (rc) {
        records.GetCurrentRecord()->SetKey(nullptr, 0);
        return rc;
    }
    records.GetCurrentRecord()->modified = 0;
    return 0;
}

// Does for relative files what PlaceIndexedRecord does for indexed ones, with the record number
// typed in the first cell as the key.
int CMainDoc::PlaceRelativeRecord() {
    ClRecord* cur = records.GetCurrentRecord();
    if (!cur) return kNoRecordThere;
    const ClSellData* first = cur->cells.GetByNo(1);
    if (!first || !first->GetOrgData()) return kKeyMissing;
    if (cur->relativeNo == 0) {
        const std::string text(first->GetDispText() ? first->GetDispText() : "");
        char* end = nullptr;
        const long n = std::strtol(text.c_str(), &end, 10);
        // Refuses a text without leading digits as well as zero and negative numbers. Anything
        // after the digits is ignored, so "12 " gives 12.
        if (n <= 0 || end == text.c_str()) return 110;
        cur->relativeNo = static_cast<int>(n);
    }
    if (records.Count() == 1) {
        cur->inserted = 0;
        if (cur->modified) return workFile.WriteWorkFile(1, &labels, &records, false);
        return 0;
    }
    int p = 0;
    if (records.FindRelativePosition(&p) != 0) {
        // Back to 0, so that the next attempt reads the number from the cell again instead of
        // reusing the rejected one.
        cur->relativeNo = 0;
        return kDuplicateRelativeNo;
    }
    // The highest number stays last and is appended; any other is moved to its place in the list.
    const int rc = p == records.Count() - 1 ? workFile.WriteWorkFile(0, &labels, &records, false)
                                            : MoveIntoPlace(*this, p);
    if (rc) {
        records.GetCurrentRecord()->relativeNo = 0;
        return rc;
    }
    records.GetCurrentRecord()->modified = 0;
    return 0;
}

}  // namespace editor

namespace editor {

// Shows a conversion error in the status pane only, without a box and without raising
// failuresShown_. Its numbers differ in part from ShowError: 15 has a message of its own here and
// gets the general one there.
int CMainDoc::ShowConvError(int number) {
    int message;
    switch (number) {
        case 8:
            message = 20019;
            break;
        case 9:
            message = 20020;
            break;
        case 10:
            message = 20024;
            break;
        case 12:
            message = 20027;
            break;
        case 15:
            message = 20039;
            break;
        case 107:
            message = 20022;
            break;
        default:
            if ((number >= 401 && number <= 410) || number == 420 || number == 430 ||
                number == 431 || number == 439 || number == 499) {
                message = 60000 + number - 400;
            } else {
                // The idle prompt first, then the message.
                frame_->SetPaneText(4, "Ready");
                // Numbers without a case of their own are added to group 20: 33 gives 20033,
                // message 33.
                message = 20000 + number;
            }
    }
    GetMessageText(ctx_, message / 1000, message % 1000);
    // Without a text the pane is not given an empty message, and the caller learns of it from the
    // 0.
    if (ctx_->messageText[0] == '\0') return 0;
    frame_->SetPaneText(4, ctx_->messageText);
    return 1;
}

}  // namespace editor
