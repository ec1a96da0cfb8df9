// Plain record files and the work-file slots they are copied into.
//
// Work-file slot (20-byte header, little-endian 32-bit words, then the
// record area of recordLength bytes):
//   0 record length; 4 insert position (update files: the source number of
//   the record an inserted one follows, 0 = before the first); 8 reserved;
//   12 source number (the record's position in the read range, from 1);
//   16 status bits (1 delete, 2 insert, 4 update, 8 add).
// A short last record is stored zero-padded to recordLength.
#include "editor/datafileio.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "editor/document.h"
#include "editor/filestream.h"
#include "editor/workfile.h"
#include "platform/files.h"
#include "platform/path.h"
#include "platform/syserror.h"

namespace editor {

struct ClDataFileIO::Handle {
    plat::File file;
};

namespace {

constexpr int kSlotHeader = kSlotHeaderSize;
constexpr std::size_t kMaxPath = 260;
constexpr std::int64_t kTwoGigabytes = 2147483647;
constexpr std::size_t kCopyBlock = 1 << 16;

// Bases of the open-failure blocks.
constexpr int kDataBase = -1, kCheckBase = -9, kWorkBase = -17, kSecondBase = -25,
              kBackupBase = -50, kTargetBase = -1;

int OpenCode(int base) {
    switch (plat::last_error()) {
        case 112:
        case 39:
            return base;  // disk full
        case 5:
            return base - 1;  // access denied
        case 2:
            return base - 2;  // not found
        case 3:
        case 123:
            return base - 3;  // bad path
        case 4:
            return base - 4;  // too many open files
        case 1:
        case 31:
            return base - 5;  // generic
        case 32:
            return base - 6;  // sharing violation
        default:
            return base - 7;
    }
}

bool DiskFull(std::uint32_t e) {
    return e == 112 || e == 39;
}

bool OpenForReading(plat::File& f, const std::string& path) {
    return f.open(path, plat::Access::kRead, plat::Share::kDenyAll,
                  plat::Disposition::kOpenExisting);
}

// Copies exactly n bytes from in to out; -1 short read, -2 write failed.
int CopyBytes(BufferedReader& in, BufferedWriter& out, std::int64_t n) {
    std::vector<unsigned char> block(kCopyBlock);
    while (n > 0) {
        const std::size_t want = static_cast<std::size_t>(std::min<std::int64_t>(n, kCopyBlock));
        if (in.Read(block.data(), want) != static_cast<std::int64_t>(want)) return -1;
        if (!out.Write(block.data(), want)) return -2;
        n -= static_cast<std::int64_t>(want);
    }
    return 0;
}

// Copies everything left in `in`; -2 when a write fails, -1 on a read error.
int CopyRest(BufferedReader& in, BufferedWriter& out) {
    std::vector<unsigned char> block(kCopyBlock);
    for (;;) {
        const std::int64_t n = in.Read(block.data(), block.size());
        if (n < 0) return -1;
        if (n == 0) return 0;
        if (!out.Write(block.data(), static_cast<std::size_t>(n))) return -2;
    }
}

}  // namespace

ClDataFileIO::~ClDataFileIO() {
    Close();
    delete file_;
}

std::int64_t ClDataFileIO::CheckDataFile(const std::string& path) {
    plat::File f;
    if (!OpenForReading(f, path)) return OpenCode(kCheckBase);
    const std::int64_t size = f.size();
    f.close();
    return size;
}

int ClDataFileIO::SetParams(const DataFileParams* params) {
    if (!params) return -47;
    if (isOpen_) return -42;
    params_ = *params;
    fileLength_ = 0;
    return 0;
}

int ClDataFileIO::Open() {
    if (isOpen_) return -42;
    if (!file_) file_ = new Handle;
    // An in-place update cut off by a crash is rolled back first.
    RecoverInterruptedUpdate(params_.dataFile);
    const bool existed = plat::file_exists(params_.dataFile);
    const bool ok = params_.readOnly
                        ? file_->file.open(params_.dataFile, plat::Access::kRead,
                                           plat::Share::kDenyAll, plat::Disposition::kOpenExisting)
                        : file_->file.open(params_.dataFile, plat::Access::kReadWrite,
                                           plat::Share::kDenyAll, plat::Disposition::kOpenAlways);
    if (!ok) return OpenCode(kDataBase);
    isOpen_ = true;
    createdByOpen_ = !existed;
    const std::int64_t size = file_->file.size();
    if (size > kTwoGigabytes) {
        Close();
        return -60;
    }
    fileLength_ = size;
    return 0;
}

void ClDataFileIO::Close() {
    if (!isOpen_) return;
    const std::int64_t size = file_->file.size();
    file_->file.close();
    isOpen_ = false;
    // Only a file that this object created (and left empty) goes away; an
    // empty data file that was there before stays.
    if (size == 0 && createdByOpen_) plat::delete_file(params_.dataFile);
    createdByOpen_ = false;
}

std::string ClDataFileIO::BackupPath() const {
    return plat::path::join(params_.backupFolder, plat::path::file_name(params_.dataFile)) + ".BAK";
}

int ClDataFileIO::ReadRecords(const std::string& workFilePath) {
    if (!isOpen_) return -43;
    if (workFilePath.size() > kMaxPath) return -44;
    workFilePath_ = workFilePath;
    capped_ = false;
    tailRemainder_ = 0;
    if (params_.editMode == 3 || params_.newFile == 1) {
        remainderBytes_ = 0;
        recordCount_ = 0;
        readEnd_ = rangeEnd_ = fileLength_;
        return 0;
    }
    const int L = params_.recordLength;
    if (L <= 0 || params_.rangeMode < 0 || params_.dataFile.empty()) return -48;
    if (params_.rangeMode == 1 && params_.rangeFirst > fileLength_) return -61;

    plat::File work;
    if (!work.open(workFilePath, plat::Access::kReadWrite, plat::Share::kDenyAll,
                   plat::Disposition::kCreateAlways))
        return OpenCode(kWorkBase);

    std::int64_t start = 0, bytes = fileLength_;
    if (params_.rangeMode == 1) {
        if (params_.rangeFirst < 1) return -48;
        if (params_.rangeLast == 0) params_.rangeLast = static_cast<int>(fileLength_);
        start = params_.rangeFirst - 1;
        bytes = std::max<std::int64_t>(
            0, static_cast<std::int64_t>(params_.rangeLast) - params_.rangeFirst + 1);
    }
    if (file_->file.seek(start) < 0) return -33;
    remainderBytes_ = static_cast<int>(bytes % L);
    std::int64_t count = bytes / L + (remainderBytes_ ? 1 : 0);
    const std::int64_t fullCount = count;
    if (count > kRecordReadLimit) {
        capped_ = true;
        tailRemainder_ = remainderBytes_;
        remainderBytes_ = 0;
        count = kRecordReadLimit;
    }
    recordCount_ = static_cast<int>(count);
    rangeEnd_ = start + bytes;
    readEnd_ = capped_ ? start + count * L : rangeEnd_;

    BufferedReader in(file_->file);
    BufferedWriter out(work);
    std::vector<unsigned char> slot(kSlotHeader + static_cast<std::size_t>(L));
    for (std::int64_t i = 1; i <= count; ++i) {
        unsigned char* data = slot.data() + kSlotHeader;
        int want = L;
        if (i == count && remainderBytes_) {
            std::memset(data, 0, static_cast<std::size_t>(L));
            want = remainderBytes_;
        }
        if (in.Read(data, static_cast<std::size_t>(want)) != want) return -33;
        SlotHeader h;
        h.length = static_cast<std::uint32_t>(L);
        h.source = static_cast<std::uint32_t>(i);
        PutSlotHeader(slot.data(), h);
        if (!out.Write(slot.data(), slot.size())) return DiskFull(out.Error()) ? -39 : -36;
    }
    if (!out.Flush()) return DiskFull(out.Error()) ? -39 : -36;
    if (!work.close()) return DiskFull(plat::last_error()) ? -39 : -36;
    return static_cast<int>(fullCount);
}

int ClDataFileIO::WriteChanges(int makeBackup, int merge, int count) {
    if (!isOpen_) return -43;
    changeCount_ = count;
    if (makeBackup) {
        if (params_.newFile == 1) return WriteAll(workFilePath_);
        if (const int rc = MakeBackup()) return rc;
    }
    if (params_.newFile == 1) return WriteAll(workFilePath_);
    return merge ? MergeWrite() : UpdateInPlace();
}

std::string ClDataFileIO::OrderedCopyPath() const {
    return subDocument_ ? subDocument_->otherUpdatePath : std::string();
}

int ClDataFileIO::RewriteAll(int makeBackup, int, int count) {
    if (!isOpen_) return -43;
    changeCount_ = count;
    if (makeBackup && params_.newFile == 0)
        if (const int rc = MakeBackup()) return rc;
    return WriteAll(OrderedCopyPath());
}

// The backup is built under a temporary name beside it and renamed over
// the old one only when complete, so the older backup stays whole until
// then.
int ClDataFileIO::MakeBackup() {
    const std::string path = BackupPath();
    if (path.size() > kMaxPath) return -45;
    FileReplacement backup;
    if (!backup.Begin(path)) return OpenCode(kBackupBase);
    if (file_->file.seek(0) < 0) return -33;
    BufferedReader in(file_->file);
    BufferedWriter out(backup.File());
    int rc = CopyRest(in, out);
    if (rc == 0 && !out.Flush()) rc = -2;
    if (rc == 0 && !backup.Commit()) rc = -2;
    if (rc == 0) return 0;
    const std::uint32_t e = out.Error() ? out.Error() : plat::last_error();
    backup.Abort();
    if (rc == -1) return -33;
    return DiskFull(e) ? -59 : -58;
}

int ClDataFileIO::ReopenAfterReplace() {
    file_->file.close();
    if (!file_->file.open(params_.dataFile, plat::Access::kReadWrite, plat::Share::kDenyAll,
                          plat::Disposition::kOpenAlways)) {
        isOpen_ = false;
        return OpenCode(kDataBase);
    }
    fileLength_ = file_->file.size();
    return 0;
}

// Builds the data file anew from the records of the source's slots. Bytes
// of the data file outside what was read (before a range, after it, past the
// read limit, or the whole file in Add mode) are kept around them.
int ClDataFileIO::WriteAll(const std::string& source) {
    const int L = params_.recordLength;
    if (L <= 0) return -48;
    plat::File src;
    if (!OpenForReading(src, source)) return OpenCode(kWorkBase);
    // The new data file is written whole under a name beside it: its
    // failures are the data file's (its open codes, -38 disk full, -35).
    FileReplacement repl;
    if (!repl.Begin(params_.dataFile)) return OpenCode(kDataBase);
    secondWorkPath_ = repl.TempPath();
    BufferedReader data(file_->file);
    BufferedReader in(src);
    BufferedWriter out(repl.File());
    auto writeFailed = [&] { return DiskFull(out.Error()) ? -38 : -35; };

    std::int64_t leading = 0, trailingFrom = fileLength_;
    if (params_.newFile == 0) {
        if (params_.editMode == 3)
            leading = fileLength_;
        else if (params_.rangeMode == 1 && params_.rangeFirst > 1)
            leading = params_.rangeFirst - 1;
        trailingFrom = params_.editMode == 3 ? fileLength_ : readEnd_;
    }
    if (file_->file.seek(0) < 0) return -33;
    if (const int rc = CopyBytes(data, out, leading)) return rc == -1 ? -33 : writeFailed();

    std::vector<unsigned char> slot(kSlotHeader + static_cast<std::size_t>(L));
    for (int i = 0; i < changeCount_; ++i) {
        if (in.Read(slot.data(), slot.size()) != static_cast<std::int64_t>(slot.size())) return -33;
        if (GetSlotHeader(slot.data()).status & kStatusDelete) continue;
        if (!out.Write(slot.data() + kSlotHeader, static_cast<std::size_t>(L)))
            return writeFailed();
    }
    if (trailingFrom < fileLength_) {
        if (file_->file.seek(trailingFrom) < 0) return -33;
        data.Reset();
        if (const int rc = CopyRest(data, out)) return rc == -1 ? -33 : writeFailed();
    }
    if (!out.Flush()) return writeFailed();
    src.close();
    file_->file.close();
    const bool committed = repl.Commit();
    const std::uint32_t commitError = plat::last_error();
    const int reopened = ReopenAfterReplace();
    if (!committed) return DiskFull(commitError) ? -38 : -41;
    return reopened;
}

std::string ClDataFileIO::JournalPath(const std::string& dataFile) {
    return dataFile + ".RDJ";
}

namespace {

// The journal of an in-place update: "RDJ1", the data file's length (64
// bits), the record count (32 bits), then per record its byte offset (64
// bits), its length (32 bits) and its bytes as they were before the update.
// It is complete once it has its name (written under a temporary one and
// renamed); it goes once every record is written. Found at the next open,
// it puts the old bytes back: the file is the one before the save.
constexpr char kJournalMagic[4] = {'R', 'D', 'J', '1'};
// Above this many bytes of old records the copy-and-replace road is taken.
constexpr std::int64_t kJournalLimit = 1 << 20;

struct JournalEntry {
    std::int64_t offset;
    std::vector<unsigned char> old;
};

template <typename T>
void PutRaw(std::string* out, T v) {
    out->append(reinterpret_cast<const char*>(&v), sizeof v);
}

// Writes the entries' old bytes back and restores the length.
bool RollBack(plat::File& data, const std::vector<JournalEntry>& entries, std::int64_t length) {
    for (const JournalEntry& e : entries)
        if (data.seek(e.offset) < 0 || !data.write(e.old.data(), e.old.size())) return false;
    if (data.size() > length && (data.seek(length) < 0 || !data.truncate_here())) return false;
    return data.flush();
}

}  // namespace

int ClDataFileIO::RecoverInterruptedUpdate(const std::string& dataFile) {
    const std::string journal = JournalPath(dataFile);
    if (!plat::file_exists(journal)) return 0;
    std::string bytes;
    if (!plat::read_file(journal, &bytes)) return -1;
    std::int64_t length = 0;
    std::int32_t count = 0;
    std::size_t at = sizeof kJournalMagic + sizeof length + sizeof count;
    if (bytes.size() < at || std::memcmp(bytes.data(), kJournalMagic, 4) != 0) return -1;
    std::memcpy(&length, bytes.data() + 4, sizeof length);
    std::memcpy(&count, bytes.data() + 12, sizeof count);
    std::vector<JournalEntry> entries;
    for (std::int32_t i = 0; i < count; ++i) {
        JournalEntry e{};
        std::int32_t n = 0;
        if (bytes.size() - at < sizeof e.offset + sizeof n) return -1;
        std::memcpy(&e.offset, bytes.data() + at, sizeof e.offset);
        std::memcpy(&n, bytes.data() + at + 8, sizeof n);
        at += sizeof e.offset + sizeof n;
        if (n < 0 || e.offset < 0 || bytes.size() - at < static_cast<std::size_t>(n)) return -1;
        e.old.assign(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                     bytes.begin() + static_cast<std::ptrdiff_t>(at) + n);
        at += static_cast<std::size_t>(n);
        entries.push_back(std::move(e));
    }
    plat::File data;
    if (!data.open(dataFile, plat::Access::kReadWrite, plat::Share::kDenyAll,
                   plat::Disposition::kOpenExisting))
        return -1;
    const bool restored = RollBack(data, entries, length);
    data.close();
    if (!restored) return -1;
    plat::delete_file(journal);
    return 1;
}

int ClDataFileIO::UpdateInPlace() {
    const int L = params_.recordLength;
    if (L <= 0) return -48;
    plat::File work;
    if (!OpenForReading(work, workFilePath_)) return OpenCode(kWorkBase);
    BufferedReader in(work);
    const std::int64_t start =
        params_.rangeMode == 1 && params_.rangeFirst > 0 ? params_.rangeFirst - 1 : 0;
    // Every slot is read and checked before the data file is touched: a
    // source number outside the records read is a damaged work file.
    std::vector<unsigned char> slot(kSlotHeader + static_cast<std::size_t>(L));
    std::vector<JournalEntry> entries;
    std::vector<std::vector<unsigned char>> records;
    std::int64_t journalBytes = 0;
    for (int i = 0; i < changeCount_; ++i) {
        if (in.Read(slot.data(), slot.size()) != static_cast<std::int64_t>(slot.size())) return -34;
        const SlotHeader h = GetSlotHeader(slot.data());
        if (h.source < 1 || h.source > static_cast<std::uint32_t>(recordCount_)) return -34;
        int n = L;
        if (remainderBytes_ && h.source == static_cast<std::uint32_t>(recordCount_))
            n = remainderBytes_;
        journalBytes += n;
        entries.push_back({start + (static_cast<std::int64_t>(h.source) - 1) * L, {}});
        records.emplace_back(slot.begin() + kSlotHeader, slot.begin() + kSlotHeader + n);
    }
    work.close();
    // Many records: the file is rebuilt beside itself and replaced instead.
    if (journalBytes > kJournalLimit) return MergeWrite();

    std::string journal(kJournalMagic, sizeof kJournalMagic);
    PutRaw(&journal, static_cast<std::int64_t>(fileLength_));
    PutRaw(&journal, static_cast<std::int32_t>(entries.size()));
    for (std::size_t i = 0; i < entries.size(); ++i) {
        JournalEntry& e = entries[i];
        e.old.resize(records[i].size());
        if (file_->file.seek(e.offset) < 0 || !file_->file.read_exact(e.old.data(), e.old.size()))
            return -33;
        PutRaw(&journal, e.offset);
        PutRaw(&journal, static_cast<std::int32_t>(e.old.size()));
        journal.append(e.old.begin(), e.old.end());
    }
    // A data folder that takes no new file (the data file itself writable)
    // is updated as before, without a journal.
    std::string journalPath = JournalPath(params_.dataFile);
    {
        FileReplacement j;
        if (!j.Begin(journalPath)) {
            if (DiskFull(plat::last_error())) return OpenCode(kSecondBase);
            journalPath.clear();
        } else if (!j.File().write(journal) || !j.Commit()) {
            const std::uint32_t e = plat::last_error();
            j.Abort();
            return DiskFull(e) ? -40 : -37;
        }
    }
    const auto dropJournal = [&journalPath] {
        if (!journalPath.empty()) plat::delete_file(journalPath);
    };
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (file_->file.seek(entries[i].offset) < 0 ||
            !file_->file.write(records[i].data(), records[i].size())) {
            const int rc = DiskFull(plat::last_error()) ? -38 : -35;
            // Put back what was written; the journal stays for the next
            // open when that fails too.
            if (RollBack(file_->file, entries, fileLength_)) dropJournal();
            return rc;
        }
    }
    if (!file_->file.flush()) {
        const int rc = DiskFull(plat::last_error()) ? -38 : -35;
        if (RollBack(file_->file, entries, fileLength_)) dropJournal();
        return rc;
    }
    dropJournal();
    fileLength_ = file_->file.size();
    return 0;
}

int ClDataFileIO::MergeWrite() {
    const int L = params_.recordLength;
    if (L <= 0) return -48;
    plat::File work;
    FileReplacement repl;
    if (!repl.Begin(params_.dataFile)) return OpenCode(kSecondBase);
    secondWorkPath_ = repl.TempPath();
    if (!OpenForReading(work, workFilePath_)) return OpenCode(kWorkBase);
    BufferedReader in(work);
    BufferedReader data(file_->file);
    BufferedWriter out(repl.File());
    auto writeFailed = [&] { return DiskFull(out.Error()) ? -40 : -37; };
    const std::uint32_t visible = static_cast<std::uint32_t>(recordCount_);
    // Slots that go after every record of the file. After a capped read an
    // insertion after the last record read goes right after it, before the
    // records beyond the limit.
    auto appended = [&](const SlotHeader& h) {
        if (h.status & kStatusDelete) return false;
        if (h.status & kStatusAdd) return true;
        return capped_ ? h.insertPos > visible : h.insertPos >= visible;
    };

    if (file_->file.seek(0) < 0) return -33;
    std::int64_t leading = 0;
    if (params_.editMode == 3)
        leading = fileLength_;
    else if (params_.rangeMode == 1 && params_.rangeFirst > 1)
        leading = params_.rangeFirst - 1;
    if (const int rc = CopyBytes(data, out, leading)) return rc == -1 ? -33 : writeFailed();

    std::vector<unsigned char> slot(kSlotHeader + static_cast<std::size_t>(L));
    const auto slotBytes = static_cast<std::int64_t>(slot.size());
    int a = 0;
    for (int i = 0; i < changeCount_; ++i) {
        if (in.Read(slot.data(), slot.size()) != slotBytes) return -34;
        const SlotHeader h = GetSlotHeader(slot.data());
        // A record replaced or deleted must be one of those read.
        const bool replaces = !(h.status & (kStatusInsert | kStatusAdd)) &&
                              (h.status & (kStatusUpdate | kStatusDelete));
        if (replaces && (h.source < 1 || h.source > visible)) return -34;
        if (appended(h)) ++a;
    }
    const int lastRemainder = capped_ ? tailRemainder_ : remainderBytes_;

    std::vector<unsigned char> record(static_cast<std::size_t>(L));
    std::uint32_t k = 1;
    // Reads data-file record k; writes it unless skip. The short last
    // record stays short when nothing follows it, else it is padded.
    auto copyRecord = [&](bool skip) -> int {
        int want = L;
        if (remainderBytes_ && k == visible) {
            std::memset(record.data(), 0, record.size());
            want = remainderBytes_;
        }
        if (data.Read(record.data(), static_cast<std::size_t>(want)) != want) return -33;
        ++k;
        if (skip) return 0;
        const int put = want < L && a == 0 && !capped_ ? want : L;
        return out.Write(record.data(), static_cast<std::size_t>(put)) ? 0 : writeFailed();
    };

    if (work.seek(0) < 0) return -34;
    in.Reset();
    for (int i = 0; i < changeCount_ && a != changeCount_; ++i) {
        if (in.Read(slot.data(), slot.size()) != slotBytes) return -34;
        const SlotHeader h = GetSlotHeader(slot.data());
        const unsigned char* rec = slot.data() + kSlotHeader;
        if (appended(h)) continue;
        if (h.status & kStatusInsert) {
            if (h.status & kStatusDelete) continue;
            while (k <= h.insertPos && k <= visible)
                if (const int rc = copyRecord(false)) return rc;
            if (!out.Write(rec, static_cast<std::size_t>(L))) return writeFailed();
        } else if (h.status & kStatusDelete) {
            while (k < h.source && k <= visible)
                if (const int rc = copyRecord(false)) return rc;
            if (k == h.source)
                if (const int rc = copyRecord(true)) return rc;
        } else if (h.status & kStatusUpdate) {
            while (k < h.source && k <= visible)
                if (const int rc = copyRecord(false)) return rc;
            int put = L;
            if (remainderBytes_ && h.source == visible && a == 0) put = remainderBytes_;
            if (!out.Write(rec, static_cast<std::size_t>(put))) return writeFailed();
            if (k == h.source)
                if (const int rc = copyRecord(true)) return rc;
        }
    }
    while (k <= visible)
        if (const int rc = copyRecord(false)) return rc;
    // Records beyond the read limit follow unchanged (a short last one is
    // padded when records are appended after it).
    if (capped_) {
        if (const int rc = CopyBytes(data, out, rangeEnd_ - readEnd_))
            return rc == -1 ? -33 : writeFailed();
        if (a > 0 && tailRemainder_) {
            std::vector<unsigned char> pad(static_cast<std::size_t>(L - tailRemainder_), 0);
            if (!out.Write(pad.data(), pad.size())) return writeFailed();
        }
    }
    // What follows a byte range stays.
    if (params_.editMode != 3 && rangeEnd_ < fileLength_)
        if (const int rc = CopyRest(data, out)) return rc == -1 ? -33 : writeFailed();

    if (a > 0) {
        if (work.seek(0) < 0) return -34;
        in.Reset();
        int written = 0;
        for (int i = 0; i < changeCount_; ++i) {
            if (in.Read(slot.data(), slot.size()) != slotBytes) return -34;
            if (!appended(GetSlotHeader(slot.data()))) continue;
            ++written;
            const int put = written == a && lastRemainder ? lastRemainder : L;
            if (!out.Write(slot.data() + kSlotHeader, static_cast<std::size_t>(put)))
                return writeFailed();
        }
    }
    if (!out.Flush()) return writeFailed();
    work.close();
    file_->file.close();
    const bool committed = repl.Commit();
    const int reopened = ReopenAfterReplace();
    if (!committed) return DiskFull(plat::last_error()) ? -40 : -41;
    return reopened;
}

int ClDataFileIO::WriteToFile(const std::string& target, int count) {
    const int L = params_.recordLength;
    if (L <= 0) return -48;
    plat::File src;
    if (!OpenForReading(src, OrderedCopyPath())) return OpenCode(kWorkBase);
    FileReplacement repl;
    if (!repl.Begin(target)) return OpenCode(kTargetBase);
    BufferedReader in(src);
    BufferedWriter out(repl.File());
    std::vector<unsigned char> slot(kSlotHeader + static_cast<std::size_t>(L));
    for (int i = 0; i < count; ++i) {
        if (in.Read(slot.data(), slot.size()) != static_cast<std::int64_t>(slot.size())) return -33;
        if (!out.Write(slot.data() + kSlotHeader, static_cast<std::size_t>(L)))
            return DiskFull(out.Error()) ? -38 : -35;
    }
    if (!out.Flush()) return DiskFull(out.Error()) ? -38 : -35;
    src.close();
    if (!repl.Commit()) return DiskFull(plat::last_error()) ? -38 : -35;
    return 0;
}

}  // namespace editor
