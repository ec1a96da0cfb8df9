// The record-access library's exports: reading a COBOL data file into the
// editor's work file, writing the editor's changes back, creating a file from
// a work file, probing files, and the status messages.
#include "recio/recio.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cstring>
#include <exception>
#include <memory>
#include <new>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "areakeep/areakeep.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/syserror.h"
#include "recio/cobfile.h"

namespace {

using cobfile::OpenFile;

// The session record kept in the context between calls.
struct SessionRecord {
    cobfile::SessionBlock* session;
    std::int32_t areaHandle;
    std::int32_t lastRecord;
    OpenFile* open;
    std::int32_t failures;
};

constexpr std::uint32_t kHeaderWords = 5;
constexpr std::uint32_t kHeaderBytes = 4 * kHeaderWords;

// Gives up a file of the file manager that the code holding it leaves by an
// exception (memory ran out part way): what that open wrote is dropped and
// the file is free for the next call. A normal return leaves the file to
// that code, which closes it as it always does.
class DiscardOnUnwind {
  public:
    explicit DiscardOnUnwind(OpenFile*& file)
        : file_(file), exceptions_(std::uncaught_exceptions()) {}
    ~DiscardOnUnwind() {
        if (std::uncaught_exceptions() > exceptions_ && file_ != nullptr) {
            cobfile::Discard(file_);
            file_ = nullptr;
        }
    }
    DiscardOnUnwind(const DiscardOnUnwind&) = delete;
    DiscardOnUnwind& operator=(const DiscardOnUnwind&) = delete;

  private:
    OpenFile*& file_;
    int exceptions_;
};

SessionRecord* sessionOf(tagDATAFILE_INF* ctx) {
    return ctx ? static_cast<SessionRecord*>(ctx->recordAccessSession) : nullptr;
}

std::uint8_t statusByte() {
    return static_cast<std::uint8_t>(cobfile::errorWord() >> 24);
}
std::uint8_t subCode() {
    return static_cast<std::uint8_t>(cobfile::errorWord() >> 16);
}

// A failure reported by the layer below: the message text goes into the
// context; -99 when there is one, else the caller's own code.
std::int32_t runtimeFailure(tagDATAFILE_INF* ctx, std::int32_t code) {
    if (LICobMsg(ctx) == -99) return -99;
    return code;
}

// Failures of an open: a file in use has its own code.
std::int32_t openFailure(tagDATAFILE_INF* ctx, std::int32_t code) {
    if (statusByte() == 0x93 && subCode() == 0x02) {
        LICobMsg(ctx);
        return -25;
    }
    return runtimeFailure(ctx, code);
}

std::int32_t systemFailure(tagDATAFILE_INF* ctx, std::int32_t code) {
    ctx->lastError = static_cast<std::int32_t>(plat::last_error());
    return code;
}

std::uint8_t withExclusive(const tagDATAFILE_INF* ctx, std::uint8_t flags) {
    return ctx->EDITMODE == EDIT_MODE_VIEW ? flags
                                           : static_cast<std::uint8_t>(flags | cobfile::kExclusive);
}

bool isUnicodeLine(const tagDATAFILE_INF* ctx) {
    return ctx->organization == ORG_LINE_SEQUENTIAL && ctx->InCodeMode == CODE_MODE_UNICODE;
}

void putLe32(std::uint8_t* p, std::uint32_t v) {
    if constexpr (std::endian::native == std::endian::big) v = __builtin_bswap32(v);
    std::memcpy(p, &v, 4);
}
std::uint32_t getLe32(const std::uint8_t* p) {
    std::uint32_t v;
    std::memcpy(&v, p, 4);
    if constexpr (std::endian::native == std::endian::big) v = __builtin_bswap32(v);
    return v;
}

// Work records gathered into large blocks, so that a read of many records
// costs a few writes rather than two per record. Whatever was added is in the
// file after flush(); a failed write keeps the system's error for the caller.
class WorkWriter {
  public:
    explicit WorkWriter(plat::File* w) : w_(w) {}
    WorkWriter(const WorkWriter&) = delete;
    WorkWriter& operator=(const WorkWriter&) = delete;

    bool add(const std::uint32_t words[kHeaderWords], const char* area, std::int32_t recordSize) {
        const std::size_t size = static_cast<std::size_t>(recordSize);
        std::uint8_t h[kHeaderBytes];
        for (std::uint32_t i = 0; i < kHeaderWords; ++i) putLe32(h + 4 * i, words[i]);
        if (!block_ && !direct_) {
            capacity_ = std::max(kBlockBytes, kHeaderBytes + size);
            block_.reset(new (std::nothrow) char[capacity_]);
            // No room for a block: record by record, as it comes.
            direct_ = !block_;
        }
        if (direct_) return w_->write(h, kHeaderBytes) && w_->write(area, size);
        if (used_ + kHeaderBytes + size > capacity_ && !flush()) return false;
        std::memcpy(block_.get() + used_, h, kHeaderBytes);
        std::memcpy(block_.get() + used_ + kHeaderBytes, area, size);
        used_ += kHeaderBytes + size;
        return true;
    }
    bool flush() {
        if (used_ == 0) return true;
        const bool ok = w_->write(block_.get(), used_);
        used_ = 0;
        return ok;
    }

  private:
    static constexpr std::size_t kBlockBytes = 256 * 1024;
    plat::File* w_;
    std::unique_ptr<char[]> block_;
    std::size_t capacity_ = 0, used_ = 0;
    bool direct_ = false;
};

bool readWorkRecord(plat::File* w, std::uint32_t words[kHeaderWords], char* area,
                    std::int32_t recordSize) {
    std::uint8_t h[kHeaderBytes];
    if (!w->read_exact(h, kHeaderBytes) ||
        !w->read_exact(area, static_cast<std::size_t>(recordSize)))
        return false;
    for (std::uint32_t i = 0; i < kHeaderWords; ++i) words[i] = getLe32(h + 4 * i);
    return true;
}

// The record area: the caller's record size, but never less than the file's
// longest record (the run time fills up to that).
std::vector<char> recordArea(const OpenFile* f, std::int32_t recordSize) {
    std::size_t n = static_cast<std::size_t>(std::max<std::int32_t>(recordSize, 1));
    if (f) n = std::max<std::size_t>(n, f->maxLength);
    return std::vector<char>(n, 0);
}

std::string baseName(const std::string& path) {
    auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string folderOf(const std::string& path) {
    auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool isEndOfFile() {
    return statusByte() == 0x10;
}

// The record area of a loop: the caller's when it holds the file's longest
// record (the run time fills up to that length), else one of our own.
char* roomyArea(char* given, std::int32_t recordSize, std::size_t need, std::vector<char>* own) {
    if (given && need <= static_cast<std::size_t>(std::max<std::int32_t>(recordSize, 0)))
        return given;
    own->assign(need, 0);
    return own->data();
}

// The writers change an existing file in place: they open it for update
// whatever mode the caller's flags carry (an output open would empty it).
std::uint8_t forUpdate(std::uint8_t flags) {
    return cobfile::withMode(flags, 3);
}

enum class Loop { Sequential, Relative, Indexed };

// Where an indexed file's records stand among those with the same prime key.
struct PrimeRun {
    bool duplicates = false;  // the prime key allows duplicates
    std::string last;         // prime key of the record read last
    std::uint32_t ordinal = 0;

    PrimeRun(const OpenFile* f, Loop kind)
        : duplicates(kind == Loop::Indexed && f->keyCount > 0 && (f->keys[0].flags & 0x10)) {}
    // The ordinal of the record just read into area (0 when the key is unique).
    std::uint32_t next(const OpenFile* f, const char* area, std::size_t areaSize) {
        if (!duplicates) return 0;
        std::string prime;
        for (std::uint32_t i = 0; i < f->keyCount; ++i) {
            const cobfile::KeyDesc& d = f->keys[i];
            if (d.position + d.length <= areaSize) prime.append(area + d.position, d.length);
            if (!(d.flags & 0x20)) break;
        }
        ordinal = prime == last && ordinal > 0 ? ordinal + 1 : 1;
        last = prime;
        return ordinal;
    }
};

// The read loop shared by the three organisations; run carries the records
// of equal prime keys skipped before the range.
std::int32_t readLoop(tagDATAFILE_INF* ctx, OpenFile* f, plat::File* w, std::int32_t start,
                      std::int32_t count, std::int32_t recordSize, char* area, Loop kind,
                      PrimeRun* run = nullptr) {
    SessionRecord* s = sessionOf(ctx);
    const bool selecting = ctx->rangeMode == RANGE_CONDITION && ctx->conditionBlock &&
                           static_cast<const tagSELECT_HEAD*>(ctx->conditionBlock)->count > 0 &&
                           ctx->conditionEntries;
    const std::size_t areaSize =
        std::max<std::size_t>(static_cast<std::size_t>(recordSize), f->maxLength);
    std::vector<char> ownArea;
    area = roomyArea(area, recordSize, areaSize, &ownArea);
    PrimeRun fresh(f, kind);
    if (!run) run = &fresh;
    std::int32_t number = start < 1 ? 1 : start;
    std::int32_t accepted = 0;
    bool any = false;
    WorkWriter out(w);
    for (;;) {
        std::memset(area, 0, areaSize);
        int n = cobfile::Read(f, area, 1);
        if (n < 0) {
            if (isEndOfFile()) break;
            // The records read before the failure stay in the work file.
            if (!out.flush()) return systemFailure(ctx, -5);
            return runtimeFailure(ctx, -14);
        }
        any = true;
        std::uint32_t recordNo = 0;
        if (kind == Loop::Sequential) {
            recordNo = static_cast<std::uint32_t>(number++);
            if (s) s->lastRecord = static_cast<std::int32_t>(recordNo);
        } else if (kind == Loop::Relative) {
            recordNo = f->number;
        } else {
            recordNo = run->next(f, area, areaSize);
        }
        if (selecting && LICobSelect(ctx, n, area) == 0) continue;
        if (++accepted > LICOB_RECORD_LIMIT) break;
        std::uint32_t length = (f->recordForm & 0x10) ? static_cast<std::uint32_t>(n)
                                                      : static_cast<std::uint32_t>(recordSize);
        length = std::min<std::uint32_t>(length, static_cast<std::uint32_t>(recordSize));
        const std::uint32_t words[kHeaderWords] = {length, 0, 0, recordNo, 0};
        if (!out.add(words, area, recordSize)) return systemFailure(ctx, -5);
        if (count > 0 && accepted == count) break;
    }
    if (!out.flush()) return systemFailure(ctx, -5);
    if (accepted > 0) return accepted;
    if (!any && start > 1) return -26;
    if (selecting && any) return -30;
    return kind == Loop::Indexed ? -5 : -7;
}

void closeKept(SessionRecord* s) {
    if (s && s->open) {
        cobfile::Close(s->open);
        s->open = nullptr;
    }
}

// Positions an indexed file on the ordinal-th record with the prime key of
// area (ordinal from 1); the record read goes to scratch.
bool positionIndexed(OpenFile* f, const char* area, char* scratch, std::size_t size,
                     std::uint32_t ordinal) {
    std::memcpy(scratch, area, size);
    f->number = 0;
    if (cobfile::Read(f, scratch, 4) < 0) return false;
    for (std::uint32_t i = 1; i < ordinal; ++i)
        if (cobfile::Read(f, scratch, 1) < 0) return false;
    return true;
}

// A failed record of a writer: its code.
std::int32_t recordFailure(tagDATAFILE_INF* ctx, std::int32_t code, bool indexed) {
    if (indexed && statusByte() == 0x22) {
        LICobMsg(ctx);
        return -27;
    }
    return runtimeFailure(ctx, code);
}

// One pass of a writer that applies the records of a work file to a data file
// opened for update: the record area has room for the file's longest record,
// and the failures are counted as they come; the last one is the result.
struct WriteBatch {
    tagDATAFILE_INF* ctx;
    std::int32_t recordSize;
    SessionRecord* s = nullptr;
    OpenFile* f = nullptr;
    plat::File* w = nullptr;
    std::size_t size = 0;
    char* area = nullptr;
    std::vector<char> ownArea;
    std::int32_t failures = 0, last = 0;
    bool workFailed = false;
    DiscardOnUnwind unwinding{f};

    WriteBatch(tagDATAFILE_INF* c, std::int32_t rs) : ctx(c), recordSize(rs) {}

    // 0 once the data file is open, else the code to return.
    std::int32_t open(std::uint8_t flags, const char* dataFile, void* workFile, char* given) {
        s = sessionOf(ctx);
        if (!s) return -13;
        f = cobfile::Open(s->session, dataFile, forUpdate(flags),
                          static_cast<std::uint32_t>(recordSize));
        if (!f) return openFailure(ctx, -13);
        w = static_cast<plat::File*>(workFile);
        size = std::max<std::size_t>(static_cast<std::size_t>(recordSize), f->maxLength);
        area = roomyArea(given, recordSize, size, &ownArea);
        return 0;
    }
    // Reads the next work record into the cleared area; a work file that
    // fails ends the pass with code.
    bool next(std::uint32_t (&words)[kHeaderWords], std::int32_t code) {
        std::memset(area, 0, size);
        if (readWorkRecord(w, words, area, recordSize)) return true;
        workFailed = true;
        last = systemFailure(ctx, code);
        return false;
    }
    // The length of the record the work file carries, within the record size.
    std::uint32_t length(const std::uint32_t (&words)[kHeaderWords]) const {
        return std::min<std::uint32_t>(words[0], static_cast<std::uint32_t>(recordSize));
    }
    void fail(std::int32_t code) {
        ++failures;
        last = code;
    }
    std::int32_t finish() {
        if (cobfile::Close(std::exchange(f, nullptr)) < 0) fail(runtimeFailure(ctx, -19));
        s->failures = failures;
        return workFailed || failures ? last : 0;
    }
};

std::int32_t rebuildSequential(tagDATAFILE_INF* ctx, std::uint8_t flags, std::int32_t count,
                               std::int32_t recordSize, const char* dataFile, plat::File* w,
                               char* area, std::uint8_t codeSet);
std::string workTempName(const tagDATAFILE_INF* ctx, const char* dataFile);
std::int32_t replaceFromTemp(tagDATAFILE_INF* ctx, const std::string& temp, const char* dataFile);

std::int32_t writeCommon(tagDATAFILE_INF* ctx, std::uint8_t flags, std::int32_t changedOnly,
                         std::int32_t count, std::int32_t recordSize, const char* dataFile,
                         const char* workFile, std::int32_t* failureCount, bool unicode) {
    SessionRecord* s = sessionOf(ctx);
    if (!s || !s->open) return -13;
    if (count == 0) {
        OpenFile* f = s->open;
        s->open = nullptr;
        if (cobfile::Close(f) < 0) return runtimeFailure(ctx, -19);
        return 0;
    }
    plat::File w;
    if (!w.open(workFile, plat::Access::kRead, plat::Share::kDenyNone,
                plat::Disposition::kOpenExisting))
        return systemFailure(ctx, -3);
    std::vector<char> area = recordArea(s->open, recordSize);
    OpenFile* f = s->open;
    s->open = nullptr;
    if (cobfile::Close(f) < 0) return runtimeFailure(ctx, -19);

    if (ctx->BackupFlag == 1) {
        std::string folder = ctx->backupFolder && *ctx->backupFolder ? ctx->backupFolder
                             : ctx->workFolder                       ? ctx->workFolder
                                                                     : "";
        if (!folder.empty() && folder.back() == '/') folder.pop_back();
        std::string backup = folder + "/" + baseName(dataFile) + ".bak";
        if (backup.size() >= DATAFILE_PATH_SIZE) {
            ctx->lastError = 206;  // the name is too long
            return -22;
        }
        // The copy appears under its name only when it is complete.
        if (!plat::copy_file(dataFile, backup, false)) return systemFailure(ctx, -22);
    }

    flags = withExclusive(ctx, flags);
    std::int32_t result = 0;
    switch (flags & cobfile::kOrgMask) {
        case cobfile::kOrgSequential:
        case cobfile::kOrgLineSequential:
            if (unicode)
                result =
                    LICobWriteUnilSqn(ctx, flags, count, recordSize, dataFile, &w, area.data());
            else if (changedOnly)
                result = LICobWriteChgSqn(ctx, flags, count, recordSize, dataFile, &w, area.data());
            else
                result = LICobWriteSqn(ctx, flags, count, recordSize, dataFile, &w, area.data());
            break;
        case cobfile::kOrgRelative:
            result = LICobWriteRel(ctx, flags, count, recordSize, dataFile, &w, area.data());
            break;
        case cobfile::kOrgIndexed:
            result = LICobWriteIdx(ctx, flags, count, recordSize, dataFile, &w, area.data());
            break;
        default:
            cobfile::setErrorWord(0xA2000000u);
            return runtimeFailure(ctx, -13);
    }
    // Set on success too (to 0), so that a caller never reads an older count.
    if (failureCount) *failureCount = result < 0 ? s->failures : 0;
    return result;
}

std::int32_t buildCommon(tagDATAFILE_INF* ctx, std::uint8_t flags, std::int32_t count,
                         std::int32_t recordSize, std::int32_t minRecordLength,
                         const LICobKeyEntry* keys, const char* dataFile, const char* workFile,
                         std::int32_t* failureCount, std::uint8_t codeSet) {
    SessionRecord* s = sessionOf(ctx);
    if (!s) return -17;
    flags = withExclusive(ctx, flags);
    OpenFile* f = cobfile::OpenForCreate(s->session, dataFile, flags,
                                         static_cast<std::uint32_t>(minRecordLength),
                                         static_cast<std::uint32_t>(recordSize),
                                         reinterpret_cast<const cobfile::KeyDesc*>(keys), codeSet);
    if (!f) return openFailure(ctx, -17);
    DiscardOnUnwind unwinding(f);
    std::vector<char> area = recordArea(f, recordSize);
    plat::File w;
    if (!w.open(workFile, plat::Access::kRead, plat::Share::kDenyNone,
                plat::Disposition::kOpenExisting)) {
        // Nothing is made of a file that receives no records: an existing
        // file of the name stays.
        std::int32_t r = systemFailure(ctx, -3);
        cobfile::Discard(f);
        return r;
    }
    std::int32_t failures = 0, last = 0;
    const std::uint8_t org = flags & cobfile::kOrgMask;
    for (std::int32_t i = 0; i < count; ++i) {
        std::uint32_t words[kHeaderWords];
        std::memset(area.data(), 0, area.size());
        if (!readWorkRecord(&w, words, area.data(), recordSize)) {
            // A work file cut short: the records so far are no whole file.
            systemFailure(ctx, -4);
            cobfile::Discard(f);
            return -4;
        }
        f->recordLength = std::min<std::uint32_t>(words[0], static_cast<std::uint32_t>(recordSize));
        bool keyed = org == cobfile::kOrgRelative || org == cobfile::kOrgIndexed;
        if (org == cobfile::kOrgRelative) f->number = words[3];
        if (cobfile::Write(f, area.data(), keyed ? 0x11 : 0x01) < 0) {
            ++failures;
            last = recordFailure(ctx, -18, false);
        }
    }
    if (cobfile::Close(std::exchange(f, nullptr)) < 0) {
        ++failures;
        last = runtimeFailure(ctx, -17);
    }
    s->failures = failures;
    if (failureCount && failures != 0) *failureCount = failures;
    return failures ? last : 0;
}

std::int32_t readCommon(tagDATAFILE_INF* ctx, std::uint8_t flags, std::int32_t start,
                        std::int32_t count, std::int32_t recordSize, const char* dataFile,
                        const char* workFile) {
    SessionRecord* s = sessionOf(ctx);
    if (!s) return -13;
    closeKept(s);
    flags = withExclusive(ctx, flags);
    if (cobfile::openMode(flags) == 2) {
        // An output open reads nothing and would empty the file at its close.
        cobfile::setErrorWord(0xA2000000u);
        return runtimeFailure(ctx, -13);
    }
    OpenFile* f =
        cobfile::Open(s->session, dataFile, flags, static_cast<std::uint32_t>(recordSize));
    if (!f) return openFailure(ctx, -13);
    s->open = f;
    if (count < 0) return 0;
    auto fail = [&](std::int32_t code) {
        closeKept(s);
        return code;
    };
    plat::File w;
    if (!w.open(workFile, plat::Access::kReadWrite, plat::Share::kDenyWrite,
                plat::Disposition::kCreateAlways))
        return fail(systemFailure(ctx, -3));
    std::vector<char> area;
    try {
        area = recordArea(f, recordSize);
    } catch (const std::bad_alloc&) {
        ctx->lastError = -1;
        return fail(-1);
    }
    const bool indexed = (flags & cobfile::kOrgMask) == cobfile::kOrgIndexed;
    PrimeRun run(f, indexed ? Loop::Indexed : Loop::Sequential);
    if (start > 1 && run.duplicates) {
        // Skipped records of the first record's prime key count in its ordinal.
        for (std::int32_t i = 1; i < start; ++i) {
            std::memset(area.data(), 0, area.size());
            std::int32_t r = LICobSeek(ctx, f, 1, 1, area.data());
            if (r == -16) return fail(-26);
            if (r < 0) return fail(r);
            run.next(f, area.data(), area.size());
        }
    } else if (start > 1) {
        std::int32_t r = LICobSeek(ctx, f, 1, start - 1, area.data());
        if (r == -16) return fail(-26);
        if (r < 0) return fail(r);
    }
    std::int32_t result;
    switch (flags & cobfile::kOrgMask) {
        case cobfile::kOrgSequential:
        case cobfile::kOrgLineSequential:
            result = LICobReadSqn(ctx, f, &w, start, count, recordSize, area.data());
            break;
        case cobfile::kOrgRelative:
            result = LICobReadRel(ctx, f, &w, start, count, recordSize, area.data());
            break;
        default:
            result =
                readLoop(ctx, f, &w, start, count, recordSize, area.data(), Loop::Indexed, &run);
            break;
    }
    if (result < 0) return fail(result);
    if (!w.close()) return fail(systemFailure(ctx, -5));
    return result;
}

}  // namespace

extern "C" {

int32_t LICobInit(tagDATAFILE_INF* ctx) try {
    if (!ctx) return -10;
    if (ctx->recordAccessSession) return 0;
    cobfile::SessionBlock* session = cobfile::StartSession(2);
    if (!session) return runtimeFailure(ctx, -10);
    std::int32_t handle = 0;
    auto* s = static_cast<SessionRecord*>(
        LKGetArea(static_cast<std::int32_t>(sizeof(SessionRecord)), &handle));
    if (!s) {
        cobfile::EndSession(session);
        ctx->lastError = -2;
        return -2;
    }
    s->session = session;
    s->areaHandle = handle;
    ctx->recordAccessSession = s;
    return 0;
} catch (const std::bad_alloc&) {
    return -1;
}

int32_t LICobTerm(tagDATAFILE_INF* ctx) try {
    SessionRecord* s = sessionOf(ctx);
    if (!s) return 0;
    closeKept(s);
    if (s->session) {
        cobfile::SessionBlock* session = s->session;
        s->session = nullptr;  // the block is gone after the call, either way
        if (cobfile::EndSession(session) < 0) return runtimeFailure(ctx, -11);
    }
    LKFreeArea(s->areaHandle, s);
    ctx->recordAccessSession = nullptr;
    return 0;
} catch (const std::bad_alloc&) {
    return -1;
}

int32_t LICobCheck(tagDATAFILE_INF* ctx, const char* fileName) try {
    cobfile::Probe p{};
    if (cobfile::ProbeFile(fileName ? fileName : "", &p) != 0) {
        if (cobfile::errorWord() == 0xA3000000u) {
            LICobMsg(ctx);
            return -8;
        }
        return runtimeFailure(ctx, -29);
    }
    if (!(p.access & 0x10) || p.organization != 4) return 0;
    const bool variable = p.minLength != p.maxLength;
    ctx->recordFormat = variable ? 1 : 0;
    ctx->minRecordLength = variable ? static_cast<std::int32_t>(p.minLength) : 0;
    ctx->recordLength = static_cast<std::int32_t>(p.maxLength);
    return static_cast<std::int32_t>(p.keyCount);
} catch (const std::bad_alloc&) {
    return -1;
}

int32_t LICobKeyGet(tagDATAFILE_INF* ctx, const char* fileName, int32_t count,
                    LICobKeyEntry* keys) try {
    std::string name = fileName ? fileName : "";
    cobfile::Probe p{};
    if (cobfile::ProbeFile(name, &p) != 0) return runtimeFailure(ctx, -29);
    if (p.organization != 4) {
        cobfile::setErrorWord(0xA3000000u);
        LICobMsg(ctx);
        return -8;
    }
    if (static_cast<std::int32_t>(p.keyCount) != count) {
        ctx->lastError = -12;
        return -12;
    }
    std::vector<cobfile::KeyDesc> k(p.keyCount);
    if (!keys && count > 0) {
        ctx->lastError = -1;
        return -1;
    }
    if (cobfile::ReadKeys(name, &p, k.data(), p.keyCount) != 0) return runtimeFailure(ctx, -15);
    std::memcpy(keys, k.data(), k.size() * sizeof(LICobKeyEntry));
    return 0;
} catch (const std::bad_alloc&) {
    return -1;
}

int32_t LICobCodeGet(tagDATAFILE_INF* ctx, const char* fileName) try {
    if (ctx->runTimeV60 == 0) return -1;
    cobfile::CodeProbe code{};
    if (cobfile::UnicodeFormOf(fileName ? fileName : "", &code) != 0)
        return runtimeFailure(ctx, -29);
    if (!(code.access & 0x10)) return 0;
    switch (code.codeSet) {
        case 'D':
        case 'E':
            ctx->LsqnUnicodeType = 0;
            return 0;
        case 6:
        case 0x84:
        case 0x85:
            ctx->LsqnUnicodeType = 1;
            return 0;
        default:
            return -31;
    }
} catch (const std::bad_alloc&) {
    return -1;
}

int32_t LICobRead(tagDATAFILE_INF* ctx, uint8_t flags, int32_t start, int32_t count,
                  int32_t recordSize, int32_t, const char* dataFile, const char* workFile) try {
    return readCommon(ctx, flags, start, count, recordSize, dataFile, workFile);
} catch (const std::bad_alloc&) {
    return -1;
}

int32_t LICobSeek(tagDATAFILE_INF* ctx, void* openFile, int32_t mode, int32_t count,
                  char* recordArea) try {
    if (mode != 1 && mode != 2) {
        ctx->lastError = -21;
        return -20;
    }
    auto* f = static_cast<OpenFile*>(openFile);
    for (std::int32_t i = 0; i < count; ++i) {
        if (cobfile::Read(f, recordArea, mode) < 0) {
            if (isEndOfFile()) {
                ctx->lastError = static_cast<std::int32_t>(cobfile::errorWord());
                return -16;
            }
            return runtimeFailure(ctx, -14);
        }
    }
    return 0;
} catch (const std::bad_alloc&) {
    return -1;
}

int32_t LICobReadSqn(tagDATAFILE_INF* ctx, void* openFile, void* workFile, int32_t start,
                     int32_t count, int32_t recordSize, char* recordArea) try {
    return readLoop(ctx, static_cast<OpenFile*>(openFile), static_cast<plat::File*>(workFile),
                    start, count, recordSize, recordArea, Loop::Sequential);
} catch (const std::bad_alloc&) {
    return -1;
}

int32_t LICobReadRel(tagDATAFILE_INF* ctx, void* openFile, void* workFile, int32_t start,
                     int32_t count, int32_t recordSize, char* recordArea) try {
    return readLoop(ctx, static_cast<OpenFile*>(openFile), static_cast<plat::File*>(workFile),
                    start, count, recordSize, recordArea, Loop::Relative);
} catch (const std::bad_alloc&) {
    return -1;
}

int32_t LICobReadIdx(tagDATAFILE_INF* ctx, void* openFile, void* workFile, int32_t start,
                     int32_t count, int32_t recordSize, char* recordArea) try {
    return readLoop(ctx, static_cast<OpenFile*>(openFile), static_cast<plat::File*>(workFile),
                    start, count, recordSize, recordArea, Loop::Indexed);
} catch (const std::bad_alloc&) {
    return -1;
}

int32_t LICobWrite(tagDATAFILE_INF* ctx, uint8_t flags, int32_t changedOnly, int32_t count,
                   int32_t recordSize, int32_t, const char* dataFile, const char* workFile,
                   int32_t* failureCount) try {
    return writeCommon(ctx, flags, changedOnly, count, recordSize, dataFile, workFile, failureCount,
                       false);
} catch (const std::bad_alloc&) {
    return -1;
}

// Sequential files are rebuilt and replaced whole, as LICobWriteChgSqn does:
// a rewrite in place would let a COBOL program reading the file meanwhile,
// or after a kill, see old and new records mixed.
int32_t LICobWriteSqn(tagDATAFILE_INF* ctx, uint8_t flags, int32_t count, int32_t recordSize,
                      const char* dataFile, void* workFile, char* recordArea) try {
    return LICobWriteChgSqn(ctx, flags, count, recordSize, dataFile, workFile, recordArea);
} catch (const std::bad_alloc&) {
    return -1;
}

// The changes go into a copy of the data file in the work folder, which then
// replaces the data file whole; a failure of any record leaves the data file
// as it was.
int32_t LICobWriteRel(tagDATAFILE_INF* ctx, uint8_t flags, int32_t count, int32_t recordSize,
                      const char* dataFile, void* workFile, char* recordArea) try {
    const std::string temp = workTempName(ctx, dataFile);
    if (!plat::copy_file(dataFile, temp, true)) return systemFailure(ctx, -13);
    WriteBatch b(ctx, recordSize);
    if (std::int32_t r = b.open(flags, temp.c_str(), workFile, recordArea)) {
        plat::delete_file(temp);
        return r;
    }
    for (std::int32_t i = 0; i < count; ++i) {
        std::uint32_t words[kHeaderWords];
        if (!b.next(words, -5)) break;
        b.f->number = words[3];
        b.f->recordLength = b.length(words);
        int r = 0;
        if (words[4] == 1)
            r = cobfile::Delete(b.f, b.area, true);
        else if (words[4] == 4)
            r = cobfile::Write(b.f, b.area, 0x12);
        else if (words[4] == 8)
            r = cobfile::Write(b.f, b.area, 0x11);
        if (r < 0) b.fail(recordFailure(ctx, -18, false));
    }
    if (std::int32_t r = b.finish()) {
        plat::delete_file(temp);
        return r;
    }
    return replaceFromTemp(ctx, temp, dataFile);
} catch (const std::bad_alloc&) {
    return -1;
}

// Indexed files are written in place: only the suite's run time reads them,
// and its journal puts a file back after a kill before anyone reads it.
int32_t LICobWriteIdx(tagDATAFILE_INF* ctx, uint8_t flags, int32_t count, int32_t recordSize,
                      const char* dataFile, void* workFile, char* recordArea) try {
    WriteBatch b(ctx, recordSize);
    if (std::int32_t r = b.open(flags, dataFile, workFile, recordArea)) return r;
    std::vector<char> scratch(b.size);
    for (std::int32_t i = 0; i < count; ++i) {
        std::uint32_t words[kHeaderWords];
        if (!b.next(words, -4)) break;
        const std::uint32_t status = words[4], ordinal = words[3];
        const std::uint32_t length = b.length(words);
        b.f->number = 0;
        int r = 0;
        if (status == 1 || status == 4) {
            if (ordinal != 0 && !positionIndexed(b.f, b.area, scratch.data(), b.size, ordinal)) {
                b.fail(runtimeFailure(ctx, -14));
                continue;
            }
            b.f->recordLength = length;
            if (status == 1)
                r = cobfile::Delete(b.f, b.area, ordinal == 0);
            else
                r = cobfile::Write(b.f, b.area, ordinal == 0 ? 0x12 : 0x02);
        } else if (status == 8) {
            b.f->recordLength = length;
            r = cobfile::Write(b.f, b.area, 0x11);
        }
        if (r < 0) b.fail(recordFailure(ctx, -18, true));
    }
    return b.finish();
} catch (const std::bad_alloc&) {
    return -1;
}

int32_t LICobSeekWrite(tagDATAFILE_INF* ctx, void* sourceFile, void* targetFile, int32_t count,
                       char* recordArea) try {
    auto* source = static_cast<OpenFile*>(sourceFile);
    auto* target = static_cast<OpenFile*>(targetFile);
    for (std::int32_t i = 0; i < count; ++i) {
        if (cobfile::Read(source, recordArea, 1) < 0) return runtimeFailure(ctx, -14);
        target->recordLength = source->recordLength;
        if (cobfile::Write(target, recordArea, 1) < 0) return runtimeFailure(ctx, -18);
    }
    return 0;
} catch (const std::bad_alloc&) {
    return -1;
}

int32_t LICobWriteChgSqn(tagDATAFILE_INF* ctx, uint8_t flags, int32_t count, int32_t recordSize,
                         const char* dataFile, void* workFile, char* recordArea) try {
    std::uint8_t codeSet = 0;
    if (isUnicodeLine(ctx)) codeSet = ctx->LsqnUnicodeType > 0 ? 0x86 : 'D';
    return rebuildSequential(ctx, flags, count, recordSize, dataFile,
                             static_cast<plat::File*>(workFile), recordArea, codeSet);
} catch (const std::bad_alloc&) {
    return -1;
}

int32_t LICobWriteUnilSqn(tagDATAFILE_INF* ctx, uint8_t flags, int32_t count, int32_t recordSize,
                          const char* dataFile, void* workFile, char* recordArea) try {
    return LICobWriteChgSqn(ctx, flags, count, recordSize, dataFile, workFile, recordArea);
} catch (const std::bad_alloc&) {
    return -1;
}

int32_t LICobBuild(tagDATAFILE_INF* ctx, uint8_t flags, int32_t count, int32_t recordSize,
                   int32_t minRecordLength, const LICobKeyEntry* keys, const char* dataFile,
                   const char* workFile, int32_t* failureCount) try {
    std::uint8_t codeSet = 0;
    if ((flags & cobfile::kOrgMask) == cobfile::kOrgLineSequential &&
        ctx->InCodeMode == CODE_MODE_UNICODE)
        codeSet = ctx->LsqnUnicodeType > 0 ? 6 : 'D';
    return buildCommon(ctx, flags, count, recordSize, minRecordLength, keys, dataFile, workFile,
                       failureCount, codeSet);
} catch (const std::bad_alloc&) {
    return -1;
}

int32_t LICobUniRead(tagDATAFILE_INF* ctx, uint8_t flags, int32_t start, int32_t count,
                     int32_t recordSize, int32_t keyNumber, const char* dataFile,
                     const char* workFile) try {
    if (isUnicodeLine(ctx) && cobfile::openMode(flags) == 2) flags = cobfile::withMode(flags, 1);
    return LICobRead(ctx, flags, start, count, recordSize, keyNumber, dataFile, workFile);
} catch (const std::bad_alloc&) {
    return -1;
}

int32_t LICobUniBuild(tagDATAFILE_INF* ctx, uint8_t flags, int32_t count, int32_t recordSize,
                      int32_t minRecordLength, const LICobKeyEntry* keys, const char* dataFile,
                      const char* workFile, int32_t* failureCount) try {
    if (isUnicodeLine(ctx) && cobfile::openMode(flags) == 1) flags = cobfile::withMode(flags, 2);
    return LICobBuild(ctx, flags, count, recordSize, minRecordLength, keys, dataFile, workFile,
                      failureCount);
} catch (const std::bad_alloc&) {
    return -1;
}

int32_t LICobUniWrite(tagDATAFILE_INF* ctx, uint8_t flags, int32_t changedOnly, int32_t count,
                      int32_t recordSize, int32_t, const char* dataFile, const char* workFile,
                      int32_t* failureCount) try {
    return writeCommon(ctx, flags, changedOnly, count, recordSize, dataFile, workFile, failureCount,
                       isUnicodeLine(ctx));
} catch (const std::bad_alloc&) {
    return -1;
}

}  // extern "C"

namespace {

// The name of a temporary file in the work folder (the data file's folder
// without one); the editor removes those a killed save left.
std::string workTempName(const tagDATAFILE_INF* ctx, const char* dataFile) {
    std::string folder = ctx->workFolder && *ctx->workFolder ? ctx->workFolder : folderOf(dataFile);
    if (folder.back() != '/') folder += '/';
    const std::string tick = std::to_string(plat::tick_count());
    std::string name = folder + tick + ".tmp";
    for (int more = 1; more < 1000 && plat::file_exists(name); ++more)
        name = folder + tick + std::to_string(more) + ".tmp";
    return name;
}

// Puts the complete file temp in the data file's place: its bytes go to a
// file beside the data file that is renamed over it only when complete, so
// the data file is at every moment either the old file or the new one (a
// COBOL program reading it meanwhile never sees a mixture). temp goes in
// every case.
std::int32_t replaceFromTemp(tagDATAFILE_INF* ctx, const std::string& temp, const char* dataFile) {
    {
        plat::File in;
        if (!in.open(temp, plat::Access::kRead, plat::Share::kDenyWrite,
                     plat::Disposition::kOpenExisting)) {
            std::int32_t r = systemFailure(ctx, -4);
            plat::delete_file(temp);
            return r;
        }
        plat::AtomicFile out;
        if (!out.begin(dataFile)) {
            // A folder that takes no new file, a read-only data file.
            std::int32_t r = systemFailure(ctx, -23);
            in.close();
            plat::delete_file(temp);
            return r;
        }
        // Large blocks (a few calls for the whole file) when there is room.
        constexpr std::size_t kLarge = std::size_t{1} << 20;
        char small[4096];
        std::unique_ptr<char[]> large(new (std::nothrow) char[kLarge]);
        const std::span<char> block = large ? std::span<char>(large.get(), kLarge) : small;
        for (;;) {
            std::int64_t got = in.read(block.data(), block.size());
            std::int32_t failure =
                got < 0                                                                ? -4
                : (got > 0 && !out.write(block.data(), static_cast<std::size_t>(got))) ? -18
                                                                                       : 0;
            if (failure == 0 && got == 0 && !out.commit()) failure = -23;
            if (failure != 0) {
                std::int32_t r = systemFailure(ctx, failure);
                out.abort();
                in.close();
                plat::delete_file(temp);
                return r;
            }
            if (got == 0) break;
        }
    }
    if (!plat::delete_file(temp)) return systemFailure(ctx, -23);
    return 0;
}

// Builds the file anew through a temporary file in the work folder, then puts
// the new file in the data file's place in one rename, so that the data file
// is at every moment either the old file or the complete new one.
std::int32_t rebuildSequential(tagDATAFILE_INF* ctx, std::uint8_t flags, std::int32_t count,
                               std::int32_t recordSize, const char* dataFile, plat::File* w,
                               char* area, std::uint8_t codeSet) {
    SessionRecord* s = sessionOf(ctx);
    if (!s) return -13;
    OpenFile* source = cobfile::Open(s->session, dataFile, cobfile::withMode(flags, 1),
                                     static_cast<std::uint32_t>(recordSize));
    if (!source) return openFailure(ctx, -13);
    DiscardOnUnwind sourceUnwinding(source);
    // The untouched records are copied as they stand, so a file with a mark
    // keeps its own form; the caller's choice serves a file without one.
    if (source->codeSet != 0) codeSet = source->codeSet;
    const std::string temp = workTempName(ctx, dataFile);
    std::uint8_t tempFlags = cobfile::withMode(flags, 2);
    if (ctx->GBFileSize == 1) tempFlags |= cobfile::kLargeFile;
    OpenFile* target = cobfile::OpenForCreate(
        s->session, temp, tempFlags, 0, static_cast<std::uint32_t>(recordSize), nullptr, codeSet);
    if (!target) {
        std::int32_t r = openFailure(ctx, -13);
        cobfile::Close(source);
        return r;
    }
    DiscardOnUnwind targetUnwinding(target);
    const std::size_t size =
        std::max<std::size_t>(static_cast<std::size_t>(recordSize), source->maxLength);
    std::vector<char> ownArea;
    area = roomyArea(area, recordSize, size, &ownArea);
    std::vector<char> copyArea(size);
    std::int32_t result = 0;
    std::uint32_t position = 0;  // records of the data file consumed
    // Copies the untouched records before record n + 1; a file that ends
    // first puts the record that follows at its end.
    bool exhausted = false;
    auto copyUpTo = [&](std::uint32_t n) -> std::int32_t {
        while (position < n && !exhausted) {
            if (cobfile::Read(source, copyArea.data(), 1) < 0) {
                if (!isEndOfFile()) return runtimeFailure(ctx, -14);
                exhausted = true;
                break;
            }
            target->recordLength = source->recordLength;
            if (cobfile::Write(target, copyArea.data(), 1) < 0) return runtimeFailure(ctx, -18);
            ++position;
        }
        return 0;
    };
    auto skipOne = [&]() -> std::int32_t {
        if (cobfile::Read(source, copyArea.data(), 1) < 0) return runtimeFailure(ctx, -6);
        ++position;
        return 0;
    };
    auto writeNew = [&](std::uint32_t length) -> std::int32_t {
        target->recordLength = length;
        return cobfile::Write(target, area, 1) < 0 ? runtimeFailure(ctx, -18) : 0;
    };
    bool appended = false;
    for (std::int32_t i = 0; i < count && result == 0; ++i) {
        std::uint32_t words[kHeaderWords];
        std::memset(area, 0, size);
        if (!readWorkRecord(w, words, area, recordSize)) {
            result = systemFailure(ctx, -5);
            break;
        }
        const std::uint32_t n = words[3], status = words[4];
        const std::uint32_t length =
            std::min<std::uint32_t>(words[0], static_cast<std::uint32_t>(recordSize));
        if (status == 2) {
            result = copyUpTo(n > 0 ? n - 1 : 0);
            if (result == 0) result = writeNew(length);
        } else if (status == 1 || status == 4) {
            result = copyUpTo(n > 0 ? n - 1 : 0);
            if (result == 0) result = skipOne();
            if (result == 0 && status == 4) result = writeNew(length);
        } else if (status == 8) {
            if (!appended) result = copyUpTo(UINT32_MAX);
            appended = true;
            if (result == 0) result = writeNew(length);
        }
    }
    if (result == 0 && !appended) result = copyUpTo(UINT32_MAX);
    const int sourceClosed = cobfile::Close(std::exchange(source, nullptr));
    if (sourceClosed < 0 && result == 0) result = runtimeFailure(ctx, -19);
    const int targetClosed = cobfile::Close(std::exchange(target, nullptr));
    if (targetClosed < 0 && result == 0) result = runtimeFailure(ctx, -18);
    s->failures = result == 0 ? 0 : 1;
    if (result != 0) {
        plat::delete_file(temp);
        return result;
    }
    return replaceFromTemp(ctx, temp, dataFile);
}

}  // namespace
