#include "pager.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <type_traits>

#include "platform/read_faults.h"

namespace rfm {
namespace {

constexpr char kJournalMagic[8] = {'R', 'F', 'M', 'J', 'R', 'N', 'L', '1'};
constexpr std::size_t kJournalHeader = 20;

std::uint32_t fnv1a(std::uint32_t number, const std::uint8_t* data, std::size_t length) {
    std::uint32_t h = 2166136261u;
    for (int i = 0; i < 4; ++i) h = (h ^ ((number >> (8 * i)) & 0xFF)) * 16777619u;
    for (std::size_t i = 0; i < length; ++i) h = (h ^ data[i]) * 16777619u;
    return h;
}

// A test's read fault (platform/read_faults.h) on the file behind fd: true
// (errno EIO) when a read of length bytes at offset must fail. Unarmed, the
// one atomic load; armed, the file is named by its descriptor.
bool readFaultHits(int fd, std::uint64_t offset, std::size_t length) {
    if (!plat::fault::reads_armed()) return false;
    char link[32], path[PATH_MAX];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t n = ::readlink(link, path, sizeof path);
    struct stat st {};
    if (n <= 0 || ::fstat(fd, &st) != 0) return false;
    // The file holds the bytes up to the failing one, so a read that is let
    // through only in part reaches it and fails.
    if (plat::fault::readable(std::string_view(path, static_cast<std::size_t>(n)),
                              static_cast<std::int64_t>(offset), length, st.st_size) >= length)
        return false;
    plat::fault::failed_read();
    return true;
}

RFM_HOT bool preadAll(int fd, void* out, std::size_t length, std::uint64_t offset,
                      std::size_t* got) {
    if (readFaultHits(fd, offset, length)) return false;
    auto* p = static_cast<std::uint8_t*>(out);
    std::size_t done = 0;
    while (done < length) {
        ssize_t n = ::pread(fd, p + done, length - done, static_cast<off_t>(offset + done));
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    *got = done;
    return true;
}

// Reads (or writes) count buffers from offset on; *done is the bytes moved
// (a read moves fewer at the end of the file). The parts are used up.
bool transferAll(int fd, iovec* parts, std::uint32_t count, std::uint64_t offset, bool write,
                 std::size_t* done) {
    *done = 0;
    if (!write && plat::fault::reads_armed()) {
        std::size_t total = 0;
        for (std::uint32_t i = 0; i < count; ++i) total += parts[i].iov_len;
        if (readFaultHits(fd, offset, total)) return false;
    }
    std::uint32_t first = 0;
    while (first < count) {
        const int batch = static_cast<int>(std::min<std::uint32_t>(count - first, IOV_MAX));
        const auto at = static_cast<off_t>(offset + *done);
        const ssize_t n = write ? ::pwritev(fd, parts + first, batch, at)
                                : ::preadv(fd, parts + first, batch, at);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) break;
        *done += static_cast<std::size_t>(n);
        // Past the parts done; one done in part goes on from where it stopped.
        for (auto left = static_cast<std::size_t>(n); left > 0 && first < count;) {
            const std::size_t step = std::min(left, parts[first].iov_len);
            parts[first].iov_base = static_cast<std::uint8_t*>(parts[first].iov_base) + step;
            parts[first].iov_len -= step;
            left -= step;
            if (parts[first].iov_len == 0) ++first;
        }
    }
    return true;
}

bool pwriteAll(int fd, const void* data, std::size_t length, std::uint64_t offset) {
    auto* p = static_cast<const std::uint8_t*>(data);
    std::size_t done = 0;
    while (done < length) {
        ssize_t n = ::pwrite(fd, p + done, length - done, static_cast<off_t>(offset + done));
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

Status statusFromErrno(int e) {
    switch (e) {
        case ENOENT:
        case ENOTDIR:
            return kFileMissing;
        case EACCES:
        case EPERM:
        case EROFS:
            return kReadOnly;
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return kDiskFull;
        case ENOMEM:
            return kNoMemory;
        default:
            return kPhysicalError;
    }
}

// Opens path and takes its lock; makes sure the lock is on the file that the
// name still names (an output open may have replaced it meanwhile).
int lockedOpen(const std::string& path, int flags, bool exclusive, Status* status) {
    for (int attempt = 0; attempt < 8; ++attempt) {
        int fd = ::open(path.c_str(), flags | O_CLOEXEC, 0666);
        if (fd < 0) {
            *status = statusFromErrno(errno);
            return -1;
        }
        struct stat st {};
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
            ::close(fd);
            *status = kFileMissing;
            return -1;
        }
        if (::flock(fd, (exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB) != 0) {
            ::close(fd);
            *status = errno == EWOULDBLOCK ? kFileLocked : kPhysicalError;
            return -1;
        }
        struct stat named {};
        if (::stat(path.c_str(), &named) == 0 && named.st_ino == st.st_ino &&
            named.st_dev == st.st_dev)
            return fd;
        ::close(fd);
    }
    *status = kFileLocked;
    return -1;
}

// The 2 MB slabs of closed files, kept for the next open in this process: a
// fresh slab costs its first touch of every page (the system clears them),
// which for a large file is much of the time it takes to open and read it.
// The pool keeps at most one cache's worth; the system may take back what it
// holds when memory runs short (MADV_FREE), in which case a slab taken from
// the pool is cleared on first touch like a new one (every buffer is written
// before it is read).
//
// The pool is a fixed object that is never destroyed (its members have no
// destructors), so a file closed while the module's objects are being
// destroyed still finds it; the slabs it keeps are freed when the module is
// unloaded or the process ends, and a slab given back after that is freed at
// once. Nothing it holds then outlives the module's code.
class SlabPool {
  public:
    static SlabPool& instance() { return pool_; }
    std::uint8_t* take() {
        std::lock_guard<std::mutex> lock(mutex_);
        return count_ > 0 ? slabs_[--count_] : nullptr;
    }
    void give(std::uint8_t* slab) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (!closed_ && count_ < kMost) {
                ::madvise(slab, kSlabBytes, MADV_FREE);
                slabs_[count_++] = slab;
                return;
            }
        }
        std::free(slab);
    }
    // Frees what the pool keeps and keeps nothing more.
    void close() {
        std::lock_guard<std::mutex> lock(mutex_);
        closed_ = true;
        while (count_ > 0) std::free(slabs_[--count_]);
    }

  private:
    static constexpr std::size_t kMost = kCacheBytes / kSlabBytes;
    static SlabPool pool_;
    std::mutex mutex_;
    std::uint8_t* slabs_[kMost] = {};
    std::size_t count_ = 0;
    bool closed_ = false;
};
static_assert(std::is_trivially_destructible_v<SlabPool>);

constinit SlabPool SlabPool::pool_;

__attribute__((destructor)) void closeSlabPool() {
    SlabPool::instance().close();
}

}  // namespace

void PagedFile::SlabFree::operator()(std::uint8_t* p) const {
    if (huge)
        SlabPool::instance().give(p);
    else
        std::free(p);
}

std::string folderOf(const std::string& path) {
    auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// Without an allocation: it runs after a file is put in place, when a
// failure could no longer give the file up.
void syncFolder(const std::string& path) {
    char folder[PATH_MAX];
    const auto slash = path.rfind('/');
    const std::size_t length = slash == std::string::npos ? 0 : slash == 0 ? 1 : slash;
    if (length >= sizeof folder) return;
    if (length == 0) {
        std::strcpy(folder, ".");
    } else {
        std::memcpy(folder, path.data(), length);
        folder[length] = '\0';
    }
    int fd = ::open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

PagedFile::~PagedFile() {
    if (fd_ >= 0) abandon();
}

void PagedFile::fail(Status s) {
    if (error_.ok()) error_ = s;
}

void PagedFile::closeFds() {
    if (journalFd_ >= 0) ::close(journalFd_);
    if (fd_ >= 0 && fd_ != lockFd_) ::close(fd_);
    if (lockFd_ >= 0) ::close(lockFd_);
    fd_ = lockFd_ = journalFd_ = -1;
    far_.clear();
    direct_.clear();
    cachedPages_.clear();
    nextRead_[0] = nextRead_[1] = ~std::uint64_t{0};
    onceRead_ = aloneRead_ = false;
    dirtied_ = 0;
    writtenTick_ = 0;
    spare_.clear();
    slabs_.clear();
    slabPages_ = 0;
    journaled_.clear();
}

Status PagedFile::open(const std::string& path, Mode mode, bool exclusive) {
    path_ = path;
    mode_ = mode;
    tempPath_ = path + ".rfmtmp";
    journalPath_ = path + ".rfmjnl";
    error_ = kOk;
    if (const char* pages = std::getenv("RTFILEMAN_CACHE_PAGES"))
        capacityPages_ = static_cast<std::size_t>(std::strtoul(pages, nullptr, 10));
    Status st = kOk;
    if (mode == Mode::Output) {
        // The new contents are built under the temporary name, locked so
        // that no second output open can build there at the same time. A
        // file that does not exist yet gets its name only when it is complete
        // (the rename at commit): a writer that dies leaves no file behind
        // that would open as a good empty one.
        if (::access(path.c_str(), F_OK) == 0) {
            lockFd_ = lockedOpen(path, O_RDWR, true, &st);
            if (lockFd_ < 0) return st;
        }
        fd_ = lockedOpen(tempPath_, O_RDWR | O_CREAT, true, &st);
        if (fd_ < 0 || ::ftruncate(fd_, 0) != 0) {
            if (fd_ >= 0) st = statusFromErrno(errno);
            closeFds();
            return st;
        }
        struct stat target {};
        if (lockFd_ >= 0 && ::fstat(lockFd_, &target) == 0) ::fchmod(fd_, target.st_mode & 07777);
        if (lockFd_ < 0) lockFd_ = fd_;
        size_ = diskSize_ = originalSize_ = 0;
        return kOk;
    }
    bool update = mode == Mode::Update;
    exclusive = exclusive || update;
    lockFd_ = lockedOpen(path, update ? O_RDWR : O_RDONLY, exclusive, &st);
    if (lockFd_ < 0) return st;
    fd_ = lockFd_;
    if (::access(journalPath_.c_str(), F_OK) == 0) {
        // The last writer died before closing: put the file back as it was.
        if (!exclusive && ::flock(lockFd_, LOCK_EX | LOCK_NB) != 0) {
            closeFds();
            return kFileLocked;
        }
        int rw = update ? fd_ : ::open(path.c_str(), O_RDWR | O_CLOEXEC);
        bool restored = rw >= 0 && rollback(rw);
        if (rw >= 0 && rw != fd_) ::close(rw);
        if (!exclusive) ::flock(lockFd_, LOCK_SH | LOCK_NB);
        if (!restored) {
            closeFds();
            return kBadStructure;
        }
    }
    struct stat st2 {};
    if (::fstat(fd_, &st2) != 0) {
        closeFds();
        return kPhysicalError;
    }
    size_ = diskSize_ = originalSize_ = static_cast<std::uint64_t>(st2.st_size);
    return kOk;
}

bool PagedFile::rollback(int fd) {
    int jfd = ::open(journalPath_.c_str(), O_RDONLY | O_CLOEXEC);
    if (jfd < 0) return errno == ENOENT;
    std::uint8_t head[kJournalHeader];
    std::size_t got = 0;
    bool ok = true;
    if (preadAll(jfd, head, sizeof head, 0, &got) && got == sizeof head &&
        std::memcmp(head, kJournalMagic, 8) == 0) {
        std::uint32_t ps = getLe32(head + 8);
        std::uint64_t original = getLe64(head + 12);
        if (ps >= 512 && ps <= (1u << 20)) {
            std::vector<std::uint8_t> entry(ps + 8);
            std::uint64_t off = kJournalHeader;
            while (preadAll(jfd, entry.data(), entry.size(), off, &got) && got == entry.size()) {
                std::uint32_t number = getLe32(entry.data());
                if (fnv1a(number, entry.data() + 4, ps) != getLe32(entry.data() + 4 + ps)) break;
                std::uint64_t at = std::uint64_t{number} * ps;
                if (at < original) {
                    std::size_t n =
                        static_cast<std::size_t>(std::min<std::uint64_t>(ps, original - at));
                    if (!pwriteAll(fd, entry.data() + 4, n, at)) ok = false;
                }
                off += entry.size();
            }
            if (ok && ::ftruncate(fd, static_cast<off_t>(original)) != 0) ok = false;
        }
        // A journal whose header never got written had no page written after it.
    }
    ::close(jfd);
    if (!ok || ::fsync(fd) != 0) return false;
    if (::unlink(journalPath_.c_str()) != 0) return false;
    syncFolder(journalPath_);
    return true;
}

RFM_HOT long PagedFile::readRaw(std::uint64_t offset, void* out, std::size_t length) {
    std::size_t got = 0;
    if (!preadAll(fd_, out, length, offset, &got)) return -1;
    return static_cast<long>(got);
}

PagedFile::Frame* PagedFile::cached(std::uint32_t number) {
    if (number < kDirectPages)
        return number < direct_.size() && direct_[number].data ? &direct_[number] : nullptr;
    auto it = far_.find(number);
    return it != far_.end() ? &it->second : nullptr;
}

PagedFile::Frame* PagedFile::frame(std::uint32_t number) {
    if (fd_ < 0 || !error_.ok()) return nullptr;
    Frame* f = cached(number);
    if (!f) return load(number);
    f->tick = ++tick_;
    return f;
}

std::uint8_t* PagedFile::takeBuffer() {
    if (spare_.empty()) {
        // Slabs start small (most files are) and double up to 2 MB; a slab
        // that a closed file left is taken first, whatever the size so far.
        const std::size_t most = std::max<std::size_t>(1, kSlabBytes / pageSize_);
        // Room for the slab and its pages first: once a slab is held,
        // nothing may throw before slabs_ owns it.
        slabs_.reserve(slabs_.size() + 1);
        spare_.reserve(spare_.size() + most);
        std::uint8_t* slab = SlabPool::instance().take();
        slabPages_ = slab ? most : std::min(most, slabPages_ ? slabPages_ * 2 : 4);
        const std::size_t bytes = slabPages_ * pageSize_;
        const bool huge = bytes == kSlabBytes;
        if (!slab) {
            slab = static_cast<std::uint8_t*>(huge ? std::aligned_alloc(kSlabBytes, bytes)
                                                   : std::malloc(bytes));
            if (!slab) return nullptr;
            if (huge) ::madvise(slab, bytes, MADV_HUGEPAGE);
        }
        slabs_.emplace_back(slab, SlabFree{huge});
        for (std::size_t i = slabPages_; i-- > 0;) spare_.push_back(slab + i * pageSize_);
    }
    std::uint8_t* buffer = spare_.back();
    spare_.pop_back();
    return buffer;
}

void PagedFile::drop(std::uint32_t number) {
    Frame* f = cached(number);
    if (!f) return;
    spare_.push_back(f->data);
    const std::uint32_t last = cachedPages_.back();
    cachedPages_[f->slot] = last;
    cached(last)->slot = f->slot;
    cachedPages_.pop_back();
    if (number < kDirectPages)
        *f = Frame{};
    else
        far_.erase(number);
}

// A page not in the cache. While the whole file fits in the cache, or when
// the pages are being read in order (in one of two runs), the pages after it
// that are not there yet come with it in the same read (up to 128 KB), so
// that reading a file costs few calls.
PagedFile::Frame* PagedFile::load(std::uint32_t number, bool read) {
    const std::uint64_t at = std::uint64_t{number} * pageSize_;
    // A page to be overwritten whole is not read.
    const bool fromDisk = read && at < diskSize_;
    std::uint32_t run = 1;
    const int inRun = number == nextRead_[0] ? 0 : number == nextRead_[1] ? 1 : -1;
    if (fromDisk && (inRun >= 0 || std::max(size_, diskSize_) / pageSize_ < limitPages())) {
        const std::uint64_t left = (diskSize_ - at + pageSize_ - 1) / pageSize_;
        const std::uint32_t most = std::max<std::uint32_t>(1, (128u << 10) / pageSize_);
        while (run < most && run < left && number + run > number && !cached(number + run)) ++run;
    }
    if (std::size_t{number} + run > direct_.size() && number < kDirectPages) {
        // The frames double, but those of a file that cannot grow are made at
        // once for its every page: no more of them (a large file read from
        // all over soon asks for its last pages), and none copied on the way.
        std::size_t frames = std::max<std::size_t>(direct_.size() * 2, 1024);
        if (mode_ == Mode::Input) frames = (diskSize_ + pageSize_ - 1) / pageSize_;
        direct_.resize(std::min<std::size_t>(
            kDirectPages, std::max<std::size_t>(std::size_t{number} + run, frames)));
    }
    // The pages are read straight into their buffers.
    thread_local std::vector<std::uint8_t*> buffers;
    thread_local std::vector<iovec> parts;
    buffers.clear();
    parts.clear();
    for (std::uint32_t i = 0; i < run; ++i) {
        std::uint8_t* buffer = takeBuffer();
        if (!buffer) {
            spare_.insert(spare_.end(), buffers.begin(), buffers.end());
            fail(kNoMemory);
            return nullptr;
        }
        buffers.push_back(buffer);
        parts.push_back({buffer, pageSize_});
    }
    std::size_t got = 0;
    if (fromDisk && !transferAll(fd_, parts.data(), run, at, false, &got)) {
        spare_.insert(spare_.end(), buffers.begin(), buffers.end());
        fail(kPhysicalError);
        return nullptr;
    }
    if (read) {
        // A read that goes on from neither run starts one in place of the
        // run read less lately.
        recentRun_ = inRun >= 0 ? inRun : 1 - recentRun_;
        nextRead_[recentRun_] = std::uint64_t{number} + run;
    }
    Frame* first = nullptr;
    for (std::uint32_t i = 0; i < run; ++i) {
        Frame f;
        f.data = buffers[i];
        const std::size_t from = std::size_t{i} * pageSize_;
        const std::size_t have = got > from ? std::min<std::size_t>(pageSize_, got - from) : 0;
        std::memset(f.data + have, 0, pageSize_ - have);
        f.tick = ++tick_;
        f.slot = static_cast<std::uint32_t>(cachedPages_.size());
        Frame* added = number + i < kDirectPages ? &(direct_[number + i] = f)
                                                 : &far_.emplace(number + i, f).first->second;
        cachedPages_.push_back(number + i);
        if (i == 0) first = added;
    }
    return first;
}

// A page read alone is read again through the cache when it is asked for
// again at once (the next record of the same block): reads in order then
// take the page, and the next one starts a run. Reading a page alone leaves
// the runs as they are.
const std::uint8_t* PagedFile::pageOnce(std::uint32_t number, std::uint32_t length) {
    if (fd_ < 0 || !error_.ok()) return nullptr;
    const std::uint64_t at = std::uint64_t{number} * pageSize_;
    if (mode_ != Mode::Input || cached(number) || number == nextRead_[0] ||
        number == nextRead_[1] || std::max(size_, diskSize_) / pageSize_ < limitPages() ||
        at >= diskSize_ || (onceRead_ && number == onceNumber_))
        return page(number);
    length = std::min(length, pageSize_);
    once_.resize(pageSize_);
    onceRead_ = false;
    std::size_t got = 0;
    if (!preadAll(fd_, once_.data(), length, at, &got)) {
        fail(kPhysicalError);
        return nullptr;
    }
    std::memset(once_.data() + got, 0, length - got);
    onceNumber_ = number;
    onceRead_ = true;
    return once_.data();
}

bool PagedFile::passBy(std::uint32_t number) {
    // Full: at the size that trimming between requests leaves it.
    if (mode_ != Mode::Input || fd_ < 0 || !error_.ok() ||
        cachedPages_.size() < limitPages() * 7 / 8 || number == nextRead_[0] ||
        number == nextRead_[1] || std::uint64_t{number} * pageSize_ >= diskSize_ ||
        (aloneRead_ && number == aloneNumber_) || cached(number))
        return false;
    return ++passedBy_ % kAdmitEvery != 0;
}

std::uint8_t* PagedFile::readAlone(std::uint32_t number) {
    alone_.resize(pageSize_);
    aloneRead_ = false;
    std::size_t got = 0;
    if (!preadAll(fd_, alone_.data(), pageSize_, std::uint64_t{number} * pageSize_, &got)) {
        fail(kPhysicalError);
        return nullptr;
    }
    std::memset(alone_.data() + got, 0, pageSize_ - got);
    aloneNumber_ = number;
    aloneRead_ = true;
    return alone_.data();
}

std::uint8_t* PagedFile::pageSlow(std::uint32_t number) {
    Frame* f = frame(number);
    return f ? f->data : nullptr;
}

std::uint8_t* PagedFile::pageForWrite(std::uint32_t number) {
    if (mode_ == Mode::Input) {
        fail(kNotOpenOutput);
        return nullptr;
    }
    Frame* f = frame(number);
    if (!f) return nullptr;
    if (!f->dirty) ++dirtied_;
    f->dirty = true;
    return f->data;
}

std::uint8_t* PagedFile::pageToOverwrite(std::uint32_t number) {
    if (mode_ == Mode::Input) {
        fail(kNotOpenOutput);
        return nullptr;
    }
    if (fd_ < 0 || !error_.ok()) return nullptr;
    Frame* f = cached(number);
    if (f)
        f->tick = ++tick_;
    else if (!(f = load(number, false)))
        return nullptr;
    if (!f->dirty) ++dirtied_;
    f->dirty = true;
    return f->data;
}

bool PagedFile::read(std::uint64_t offset, void* out, std::size_t length) {
    auto* o = static_cast<std::uint8_t*>(out);
    while (length > 0) {
        auto number = static_cast<std::uint32_t>(offset / pageSize_);
        std::size_t in = static_cast<std::size_t>(offset % pageSize_);
        std::size_t n = std::min<std::size_t>(length, pageSize_ - in);
        const std::uint8_t* p = page(number);
        if (!p) return false;
        std::memcpy(o, p + in, n);
        o += n;
        offset += n;
        length -= n;
    }
    return true;
}

const std::uint8_t* PagedFile::span(std::uint64_t offset, std::size_t* available) {
    *available = 0;
    if (offset >= size_) return nullptr;
    const std::uint8_t* p = page(static_cast<std::uint32_t>(offset / pageSize_));
    if (!p) return nullptr;
    std::size_t in = static_cast<std::size_t>(offset % pageSize_);
    *available = static_cast<std::size_t>(std::min<std::uint64_t>(pageSize_ - in, size_ - offset));
    return p + in;
}

bool PagedFile::write(std::uint64_t offset, const void* data, std::size_t length) {
    auto* d = static_cast<const std::uint8_t*>(data);
    std::uint64_t end = offset + length;
    while (length > 0) {
        auto number = static_cast<std::uint32_t>(offset / pageSize_);
        std::size_t in = static_cast<std::size_t>(offset % pageSize_);
        std::size_t n = std::min<std::size_t>(length, pageSize_ - in);
        std::uint8_t* p = pageForWrite(number);
        if (!p) return false;
        std::memcpy(p + in, d, n);
        d += n;
        offset += n;
        length -= n;
    }
    if (end > size_) size_ = end;
    return true;
}

bool PagedFile::journalPages(const std::vector<std::uint32_t>& pages) {
    // The journal exists before the first write of an update, even one that
    // only appends, so that a crash cuts the file back to its original size.
    if (journalFd_ < 0) {
        journalFd_ = ::open(journalPath_.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (journalFd_ < 0) return false;
        std::uint8_t head[kJournalHeader];
        std::memcpy(head, kJournalMagic, 8);
        putLe32(head + 8, pageSize_);
        putLe64(head + 12, originalSize_);
        if (!pwriteAll(journalFd_, head, sizeof head, 0) || ::fsync(journalFd_) != 0) return false;
        syncFolder(journalPath_);
    }
    if (pages.empty()) return true;
    struct stat st {};
    if (::fstat(journalFd_, &st) != 0) return false;
    std::uint64_t off = static_cast<std::uint64_t>(st.st_size);
    std::vector<std::uint8_t> entry(pageSize_ + 8);
    for (std::uint32_t number : pages) {
        std::size_t got = 0;
        putLe32(entry.data(), number);
        if (!preadAll(fd_, entry.data() + 4, pageSize_, std::uint64_t{number} * pageSize_, &got))
            return false;
        std::memset(entry.data() + 4 + got, 0, pageSize_ - got);
        putLe32(entry.data() + 4 + pageSize_, fnv1a(number, entry.data() + 4, pageSize_));
        if (!pwriteAll(journalFd_, entry.data(), entry.size(), off)) return false;
        off += entry.size();
        journaled_.insert(number);
    }
    return ::fdatasync(journalFd_) == 0;
}

bool PagedFile::flush(std::vector<std::pair<std::uint32_t, Frame*>>& frames) {
    std::sort(frames.begin(), frames.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    if (mode_ == Mode::Update) {
        std::vector<std::uint32_t> need;
        bool anyDirty = false;
        for (auto& [number, f] : frames) anyDirty = anyDirty || f->dirty;
        for (auto& [number, f] : frames)
            if (f->dirty && std::uint64_t{number} * pageSize_ < originalSize_ &&
                !journaled_.count(number))
                need.push_back(number);
        if (anyDirty && !journalPages(need)) {
            fail(kPhysicalError);
            return false;
        }
    }
    // Runs of neighbouring pages go out in one write of up to 1 MB.
    thread_local std::vector<iovec> parts;
    const std::size_t most = std::max<std::size_t>(1, (1u << 20) / pageSize_);
    for (std::size_t i = 0; i < frames.size();) {
        if (!frames[i].second->dirty) {
            ++i;
            continue;
        }
        std::size_t end = i + 1;
        while (end < frames.size() && end - i < most && frames[end].second->dirty &&
               frames[end].first == frames[end - 1].first + 1)
            ++end;
        const std::uint64_t at = std::uint64_t{frames[i].first} * pageSize_;
        if (mode_ == Mode::Output && !growPieces(at, at + (end - i) * pageSize_)) {
            fail(statusFromErrno(errno));
            return false;
        }
        parts.clear();
        for (std::size_t j = i; j < end; ++j) parts.push_back({frames[j].second->data, pageSize_});
        std::size_t done = 0;
        if (!transferAll(fd_, parts.data(), static_cast<std::uint32_t>(parts.size()), at, true,
                         &done)) {
            fail(statusFromErrno(errno));
            return false;
        }
        for (std::size_t j = i; j < end; ++j) frames[j].second->dirty = false;
        diskSize_ = std::max<std::uint64_t>(diskSize_, at + (end - i) * pageSize_);
        i = end;
    }
    return true;
}

// A new file grows by 512 KB at a time: each piece that pages go to for the
// first time is written whole (zeros) before they go out, and the system
// then keeps the file's contents in pieces of that size instead of one per
// page, which a reader going to pages from all over the file finds at a
// fraction of the cost. Only pieces that nothing was written to yet are
// filled (so holes stay holes), and none within the first 512 KB, which is
// all that most files have; the commit cuts the file to its size.
bool PagedFile::growPieces(std::uint64_t from, std::uint64_t to) {
    constexpr std::uint64_t kPiece = std::uint64_t{512} << 10;
    constexpr std::size_t kZeros = std::size_t{64} << 10;
    static const std::vector<std::uint8_t> zeros(kZeros);
    const std::uint64_t fresh = std::max(diskSize_, kPiece);  // no byte written from here on
    for (std::uint64_t at = from / kPiece * kPiece; at < to; at += kPiece) {
        if (at < fresh) continue;
        iovec parts[kPiece / kZeros];
        for (iovec& part : parts) part = {const_cast<std::uint8_t*>(zeros.data()), kZeros};
        std::size_t done = 0;
        if (!transferAll(fd_, parts, kPiece / kZeros, at, true, &done)) return false;
    }
    return true;
}

void PagedFile::passed(std::uint32_t number) {
    for (; passed_ < number; ++passed_) {
        const Frame* f = cached(passed_);
        if (f && !f->dirty) drop(passed_);
    }
}

// Between requests (no page is in use then), the cache goes back to an
// eighth below its bound: the pages used least recently leave it, the
// changed ones written back first. (A reader that goes round a set of pages
// nearly as large as the cache keeps the most of them this way; the sort of
// the pages' ages that a trim costs is small beside the reads it saves.)
void PagedFile::trimSlow() {
    writeOut();
    const std::size_t limit = limitPages();
    if (cachedPages_.size() <= limit || !error_.ok()) return;
    std::vector<std::pair<std::uint32_t, Frame*>> all;
    all.reserve(cachedPages_.size());
    forEachFrame([&](std::uint32_t number, Frame& f) { all.emplace_back(number, &f); });
    const std::size_t leave = all.size() - limit * 7 / 8;
    std::nth_element(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(leave), all.end(),
                     [](const auto& a, const auto& b) { return a.second->tick < b.second->tick; });
    all.resize(leave);
    if (!flush(all)) return;
    for (auto& entry : all) drop(entry.first);
}

// Pages changed and then left alone for a while go to the file as the work
// goes on, and the system is asked to start writing them to the disk: the
// close that makes the file durable then finds little left to wait for.
void PagedFile::writeOut() {
    constexpr std::size_t kWriteOutBytes = std::size_t{16} << 20;
    if (mode_ == Mode::Input || !error_.ok() || dirtied_ * pageSize_ < kWriteOutBytes) return;
    std::vector<std::pair<std::uint32_t, Frame*>> cold;
    forEachFrame([&](std::uint32_t number, Frame& f) {
        if (f.dirty && f.tick <= writtenTick_) cold.emplace_back(number, &f);
    });
    writtenTick_ = tick_;
    dirtied_ = 0;
    if (cold.empty() || !flush(cold)) return;
    // Only long runs (pages filled one after another, not to be changed
    // again) are sent on: a page that is written to the disk while it is
    // still being changed would go there again and again.
    constexpr std::size_t kRunPages = 16;
    for (std::size_t i = 0, end = 0; i < cold.size(); i = end) {
        for (end = i + 1; end < cold.size() && cold[end].first == cold[end - 1].first + 1;) ++end;
        if (end - i >= kRunPages)
            ::sync_file_range(fd_, static_cast<off_t>(std::uint64_t{cold[i].first} * pageSize_),
                              static_cast<off_t>((end - i) * pageSize_), SYNC_FILE_RANGE_WRITE);
    }
}

std::uint64_t PagedFile::nextData(std::uint64_t offset) {
    if (offset >= size_) return size_;
    std::uint64_t best = size_;
    // Pages changed in the cache; the others are as the file holds them.
    forEachFrame([&](std::uint32_t number, const Frame& f) {
        const std::uint64_t start = std::uint64_t{number} * pageSize_;
        if (f.dirty && start + pageSize_ > offset) best = std::min(best, std::max(start, offset));
    });
    if (offset < diskSize_) {
        const off_t at = ::lseek(fd_, static_cast<off_t>(offset), SEEK_DATA);
        if (at >= 0)
            best = std::min(best, static_cast<std::uint64_t>(at));
        else if (errno != ENXIO)
            return offset;  // no hole information: every byte counts
    }
    return best;
}

Status PagedFile::commit() {
    if (fd_ < 0) return kNotOpen;
    Status result = error_;
    if (result.ok() && mode_ != Mode::Input) {
        // Out of memory while the pages are listed or written: nothing of
        // this open is kept (below), as for a failed write.
        try {
            std::vector<std::pair<std::uint32_t, Frame*>> all;
            forEachFrame([&](std::uint32_t number, Frame& f) {
                if (f.dirty) all.emplace_back(number, &f);
            });
            if (!flush(all) || ::ftruncate(fd_, static_cast<off_t>(size_)) != 0 ||
                ::fsync(fd_) != 0)
                result = error_.ok() ? kPhysicalError : error_;
        } catch (const std::bad_alloc&) {
            result = kNoMemory;
        }
        if (result.ok() && mode_ == Mode::Output) {
            if (::rename(tempPath_.c_str(), path_.c_str()) != 0)
                result = statusFromErrno(errno);
            else
                syncFolder(path_);
        }
        if (result.ok() && mode_ == Mode::Update && journalFd_ >= 0) {
            ::close(journalFd_);
            journalFd_ = -1;
            if (::unlink(journalPath_.c_str()) != 0) result = kPhysicalError;
            syncFolder(path_);
        }
    }
    if (!result.ok()) {
        abandon();
        return result;
    }
    closeFds();
    return kOk;
}

void PagedFile::abandon() {
    if (fd_ < 0) return;
    if (mode_ == Mode::Output) {
        ::unlink(tempPath_.c_str());  // still ours: its lock is held
    } else if (mode_ == Mode::Update && journalFd_ >= 0 && lockFd_ >= 0) {
        // Put back what this open changed; a journal left behind is rolled
        // back by the next open.
        ::close(journalFd_);
        journalFd_ = -1;
        rollback(lockFd_);
    } else if (mode_ == Mode::Update && lockFd_ >= 0 && diskSize_ > originalSize_) {
        if (::ftruncate(lockFd_, static_cast<off_t>(originalSize_)) == 0) ::fsync(lockFd_);
    }
    closeFds();
}

}  // namespace rfm
