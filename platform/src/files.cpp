/*
 * Wraps Linux file, folder and whole-file operations and reports failures through a last-error
 * code set beside a false, -1 or empty result. File::open() takes the descriptor, then claims its
 * share locks, and only an admitted open may truncate; reads and writes then go through the File.
 * AtomicFile builds on File: begin() opens a temporary file beside the target, the caller writes
 * to it, and commit() flushes, closes and renames it over the target, while abort() or the
 * destructor drops it. copy_file() uses both classes, and move_file() falls back on copy_file()
 * between file systems. File's open, read and write also consult process-wide fault settings, held
 * in atomics and in data guarded by g_fault_mutex.
 */
#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>

#include "platform/codepage.h"
#include "platform/path.h"
#include "platform/read_faults.h"
#include "platform/syserror.h"

namespace plat {

namespace {

// ---------------------------------------------------------------------------
// Fault hooks.

std::atomic<int> g_write_countdown{0};
// Kept apart from the countdown, so the write that hits the fault loads its code separately.
// fail_write_after() therefore stores the code first.
std::atomic<std::uint32_t> g_write_error{kErrorDiskFull};
// Lets an open skip the mutex and the map lookup while no open fault is set.
std::atomic<bool> g_open_faults{false};
std::mutex g_fault_mutex;
// Allocated once and not freed, so it stays usable while other static objects are being destroyed.
// The transparent comparator lets find() take a string_view without building a string. Callers
// hold g_fault_mutex.
std::map<std::string, std::uint32_t, std::less<>>& open_faults() {
    static auto* faults = new std::map<std::string, std::uint32_t, std::less<>>;
    return *faults;
}

// Matches the path text exactly as the caller passed it, with no normalising: a fault set for
// "a/b" does not hit "./a/b". A fault stays set after it fires, until clear().
bool injected_open_fault(std::string_view path) {
    if (!g_open_faults.load(std::memory_order_relaxed)) return false;
    std::lock_guard lock(g_fault_mutex);
    auto it = open_faults().find(path);
    if (it == open_faults().end()) return false;
    set_last_error(it->second);
    return true;
}

// The armed read fault, the reads of its files seen and the reads failed.
fault::ReadFault& read_fault() {
    // Shared by fail_reads(), clear_read_faults() and readable(), which touch it only under
    // g_fault_mutex.
    static auto* armed = new fault::ReadFault;
    return *armed;
}
// A plain long, because it changes only under g_fault_mutex; the failure count beside it is raised
// without that lock and so is atomic.
long g_reads_seen = 0;
std::atomic<long> g_reads_failed{0};

// Counts writes down and fails the one that takes the counter from 1 to 0. Armed with 3, two
// writes pass, the third fails, and later ones pass again because the counter rests at 0.
bool injected_write_fault() {
    int n = g_write_countdown.load(std::memory_order_relaxed);
    while (n > 0) {
        // A failed exchange reloads n, so concurrent writers each consume their own count and just
        // one sees 1. On success n still holds the value before the decrement.
        if (g_write_countdown.compare_exchange_weak(n, n - 1)) return n == 1;
    }
    return false;
}

// ---------------------------------------------------------------------------
// Errors.

// A path as the system takes it. One holding a NUL byte would name another
// file than the caller meant, so it becomes "" (which names none).
std::string z(std::string_view s) {
    // Callers that do not use well_formed() first rely on this: the system call gets "" and fails
    // with ENOENT.
    return s.find('\0') == std::string_view::npos ? std::string(s) : std::string();
}

// False (with 123) for a path that holds a NUL byte.
bool well_formed(std::string_view p) {
    if (p.find('\0') == std::string_view::npos) return true;
    set_last_error(kErrorInvalidName);
    return false;
}

// Whether the folder that would hold path exists.
bool parent_exists(std::string_view p) {
    std::string_view folder = path::folder(p);
    // A bare name has no folder part; it lies in the current folder, which is taken to exist.
    if (folder.empty()) return true;
    struct stat st {};
    return ::stat(z(folder).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// errno after a failed call on path: ENOENT becomes 3 when the folder is missing.
std::uint32_t fail_on(std::string_view p, int e) {
    // The folder is checked after the failure, so e must be the saved errno: the stat() inside
    // parent_exists() may overwrite the global one.
    if (e == ENOENT && !parent_exists(p)) e = ENOTDIR;
    return set_last_error_from_errno(e);
}

// ---------------------------------------------------------------------------
// Share modes: every open holds shared advisory locks (on the open file
// description, so they work within one process too) on bytes far beyond any
// data, one byte each for "reads", "writes", "denies reading", "denies
// writing"; an open checks the bytes of the other side before it is admitted.
// Two opens that race may both be refused, never both admitted.

constexpr off_t kShareBase = LLONG_MAX - 64;
// Offsets from kShareBase. take_share() indexes its flags by these values, so their order and the
// order of that array must agree.
enum ShareByte { kHasRead = 0, kHasWrite = 1, kDeniesRead = 2, kDeniesWrite = 3 };

// Sets, or with F_OFD_GETLK queries, the lock on one share byte. The zeroed struct matters: the
// F_OFD commands require l_pid to be 0. After a query, found receives F_UNLCK when nothing
// conflicts, otherwise the type of the conflicting lock.
bool lock_byte(int fd, int byte, short type, int cmd, short* found = nullptr) {
    struct flock fl {};
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    fl.l_start = kShareBase + byte;
    fl.l_len = 1;
    if (::fcntl(fd, cmd, &fl) != 0) return false;
    if (found) *found = fl.l_type;
    return true;
}

// Whether another open holds the byte.
bool held_by_other(int fd, int byte) {
    // Asks about a write lock because that conflicts with shared locks too. Locks of this same
    // open file description do not conflict, so only other opens show up. A failed query counts as
    // not held.
    short found = F_UNLCK;
    if (!lock_byte(fd, byte, F_WRLCK, F_OFD_GETLK, &found)) return false;
    return found != F_UNLCK;
}

// True when the open is admitted (or the file system keeps no locks).
bool take_share(int fd, bool reads, bool writes, bool deny_read, bool deny_write) {
    // An open that reads and denies writing locks bytes 0 and 3, then looks for other holders of 2
    // and 1. A second open like it is admitted; one that writes locks byte 1, finds byte 3 held,
    // and is refused.
    const bool mine[4] = {reads, writes, deny_read, deny_write};
    for (int b = 0; b < 4; ++b) {
        if (mine[b] && !lock_byte(fd, b, F_RDLCK, F_OFD_SETLK)) {
            // No locks here (a write-only descriptor, a file system without
            // them): the open goes ahead without share checks.
            if (errno == EBADF || errno == ENOLCK || errno == EINVAL || errno == EOPNOTSUPP)
                return true;
            // Reached when another open holds the byte exclusively, as remove_stale() does for a
            // moment. Locks taken in earlier rounds go when the caller closes the descriptor.
            return false;
        }
    }
    // The checks must follow the locking. If each open checked first, two racing opens could both
    // find nothing and both be admitted.
    if ((reads && held_by_other(fd, kDeniesRead)) || (writes && held_by_other(fd, kDeniesWrite)) ||
        (deny_read && held_by_other(fd, kHasRead)) || (deny_write && held_by_other(fd, kHasWrite)))
        return false;
    return true;
}

// Whether an open of the file at path (by any program, this one included)
// denies writing, so that replacing the file would break its share mode.
bool write_denied_by_open(const std::string& path) {
    // O_NONBLOCK keeps a named pipe at this path from blocking the open until a writer appears.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    // A file that is missing or cannot be opened for reading counts as not denied; the caller's
    // later rename or link then decides.
    if (fd < 0) return false;
    bool denied = held_by_other(fd, kDeniesWrite);
    ::close(fd);  // closing releases nothing: the locks belong to their own opens
    return denied;
}

// Repeats write() until all bytes are out, since one call may accept only part of them. On failure
// the bytes already written stay in the file and the count is not reported.
ssize_t write_all(int fd, const char* p, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        ssize_t n = ::write(fd, p + done, size - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return -1;
        }
        if (n == 0) {
            // A write of a nonzero size that takes nothing would make the loop spin, so it is
            // turned into a disk-full error.
            errno = ENOSPC;
            return -1;
        }
        done += static_cast<std::size_t>(n);
    }
    return static_cast<ssize_t>(done);
}

// "." and ".." start with a dot but are folder entries, not hidden names.
bool is_hidden_name(std::string_view name) {
    return !name.empty() && name.front() == '.' && name != "." && name != "..";
}

// The name is passed separately because stat data does not carry it. Read-only looks at the
// owner's write bit alone, so mode 0464 gives kAttrReadOnly even though the group may write.
std::uint32_t attributes_of(const struct stat& st, std::string_view name) {
    std::uint32_t a = S_ISDIR(st.st_mode) ? kAttrDirectory : kAttrArchive;
    if (!(st.st_mode & S_IWUSR)) a |= kAttrReadOnly;
    if (is_hidden_name(name)) a |= kAttrHidden;
    return a;
}

char ascii_upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// Makes a rename in this folder durable: the new directory entry is data of the folder, not of the
// file. Best effort, since failures are not reported to the caller.
void fsync_folder(std::string_view file_path) {
    std::string folder(path::folder(file_path));
    if (folder.empty()) folder = ".";
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// A name for a temporary file in the folder of target that nobody uses yet.
std::string unique_suffix() {
    // The multiplier is odd, so different counter values give different products in 32-bit
    // arithmetic; names made in one process within one second differ. The process id and time
    // separate processes and runs.
    static std::atomic<unsigned> counter{0};
    unsigned n = counter.fetch_add(1) * 2654435761u ^ static_cast<unsigned>(::getpid()) ^
                 static_cast<unsigned>(::time(nullptr));
    char buffer[16];
    // The zero padding matters: remove_stale() recognises temporary files by exactly eight
    // lower-case hexadecimal digits.
    std::snprintf(buffer, sizeof buffer, "%08x", n);
    return buffer;
}

}  // namespace

// ---------------------------------------------------------------------------
// File

File::~File() {
    close();
}

File::File(File&& other) noexcept
    : fd_(other.fd_), access_(other.access_), path_(std::move(other.path_)) {
    // Marks the source closed, so that its destructor does not close the descriptor now owned
    // here.
    other.fd_ = -1;
}

File& File::operator=(File&& other) noexcept {
    // Without this test a self-assignment would close the descriptor and then keep its stale
    // number.
    if (this != &other) {
        close();
        fd_ = other.fd_;
        access_ = other.access_;
        path_ = std::move(other.path_);
        other.fd_ = -1;
    }
    return *this;
}

// Opens in a fixed order: argument checks, the system open, the file type check, the share locks,
// then truncation. The members are set only at the very end, so a failure at any step leaves this
// object closed.
bool File::open(std::string_view path, Access access, Share share, Disposition disposition) {
    // Whatever was open before is released first, even if the new open then fails.
    close();
    if (path.empty()) {
        set_last_error(kErrorPathNotFound);
        return false;
    }
    if (!well_formed(path) || injected_open_fault(path)) return false;
    const auto a = static_cast<unsigned>(access);
    // Bit 1 of the access value stands for reading and bit 2 for writing; read() and write() test
    // the same bits.
    const bool reads = a & 1, writes = a & 2, appends = access == Access::kAppend;
    // Non-blocking only while opening: a named pipe given as a file must not
    // wait for a writer; it is refused below.
    int flags = O_CLOEXEC | O_NONBLOCK;
    // Writers open for reading too where they may, so that they can take part
    // in the share locks (which need a readable descriptor).
    flags |= writes ? O_RDWR : O_RDONLY;
    if (appends) flags |= O_APPEND;
    bool truncate = false;
    switch (disposition) {
        case Disposition::kCreateNew:
            flags |= O_CREAT | O_EXCL;
            break;
        case Disposition::kCreateAlways:
            flags |= O_CREAT;
            truncate = true;
            break;
        case Disposition::kOpenExisting:
            break;
        case Disposition::kOpenAlways:
            flags |= O_CREAT;
            break;
        case Disposition::kTruncateExisting:
            truncate = true;
            break;
    }
    // Tested before the system open, because O_CREAT could otherwise leave a new empty file behind
    // a call that reports failure.
    if (truncate && !writes) {
        set_last_error(kErrorInvalidParameter);
        return false;
    }
    std::string p(path);
    int fd = ::open(p.c_str(), flags, 0666);
    // A write-only request was tried with O_RDWR for the sake of the locks. Where reading is not
    // permitted, it is tried again write-only; take_share() then gets EBADF and admits it without
    // checks.
    if (fd < 0 && writes && !reads && errno == EACCES) {
        flags = (flags & ~O_RDWR) | O_WRONLY;
        fd = ::open(p.c_str(), flags, 0666);
    }
    if (fd < 0) {
        // Saved at once, since the calls below may change errno.
        int e = errno;
        if (e == EEXIST && disposition == Disposition::kCreateNew) {
            set_last_error(kErrorFileExists);
        } else {
            fail_on(path, e);
        }
        return false;
    }
    struct stat st {};
    // Folders, pipes and sockets are refused here. The fcntl() puts the descriptor back into
    // blocking mode, so that later reads and writes do not return early with EAGAIN.
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode) || S_ISFIFO(st.st_mode) ||
        S_ISSOCK(st.st_mode) || ::fcntl(fd, F_SETFL, flags & ~(O_NONBLOCK | O_CLOEXEC)) != 0) {
        ::close(fd);
        set_last_error(kErrorAccessDenied);
        return false;
    }
    const auto s = static_cast<unsigned>(share);
    // The share bits say what others may do, so they are negated into denials: a clear bit 1
    // denies reading and a clear bit 2 denies writing.
    if (!take_share(fd, reads, writes, !(s & 1), !(s & 2))) {
        ::close(fd);
        set_last_error(kErrorSharingViolation);
        return false;
    }
    // Only an admitted open may cut the file.
    if (truncate && st.st_size != 0 && ::ftruncate(fd, 0) != 0) {
        int e = errno;
        ::close(fd);
        set_last_error_from_errno(e);
        return false;
    }
    fd_ = fd;
    access_ = access;
    path_ = std::move(p);
    return true;
}

bool File::open_read(std::string_view path) {
    return open(path, Access::kRead, Share::kDenyWrite, Disposition::kOpenExisting);
}

// An existing file loses its old contents as soon as the open is admitted. Use AtomicFile where
// the old contents must survive a failed save.
bool File::create(std::string_view path) {
    return open(path, Access::kWrite, Share::kDenyAll, Disposition::kCreateAlways);
}

// Because of O_APPEND each write goes to the current end of the file, wherever seek() has left the
// position.
bool File::open_append(std::string_view path) {
    return open(path, Access::kAppend, Share::kDenyWrite, Disposition::kOpenAlways);
}

// Keeps reading until size bytes have arrived or the file ends, so a result below size means end
// of file and 0 means nothing was left. An error gives -1 even if some bytes were already stored
// in the buffer.
std::int64_t File::read(void* buffer, std::size_t size) {
    if (fd_ < 0) {
        set_last_error(kErrorInvalidHandle);
        return -1;
    }
    if (!(static_cast<unsigned>(access_) & 1)) {
        set_last_error(kErrorAccessDenied);
        return -1;
    }
    // A test's read fault may let only part of the read through.
    std::size_t allowed = size;
    if (fault::reads_armed()) {
        struct stat st {};
        // The current position is passed in so that a fault tied to a byte offset can be placed
        // within this read.
        allowed = fault::readable(path_, ::lseek(fd_, 0, SEEK_CUR), size,
                                  ::fstat(fd_, &st) == 0 ? st.st_size : -1);
    }
    auto* p = static_cast<char*>(buffer);
    std::size_t done = 0;
    while (done < allowed) {
        ssize_t n = ::read(fd_, p + done, allowed - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            set_last_error_from_errno();
            return -1;
        }
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    // Fails only when the read really reached the cut. If the file ended before it, done is below
    // allowed and the short count is returned as usual.
    if (allowed < size && done == allowed) return fault::failed_read();
    return static_cast<std::int64_t>(done);
}

// Here a short read is an error, reported as end of file. The bytes that did arrive are in the
// buffer and the position has moved past them.
bool File::read_exact(void* buffer, std::size_t size) {
    std::int64_t n = read(buffer, size);
    if (n < 0) return false;
    if (static_cast<std::size_t>(n) != size) {
        set_last_error(kErrorHandleEof);
        return false;
    }
    return true;
}

bool File::write(const void* buffer, std::size_t size) {
    if (fd_ < 0) {
        set_last_error(kErrorInvalidHandle);
        return false;
    }
    if (!(static_cast<unsigned>(access_) & 2)) {
        set_last_error(kErrorAccessDenied);
        return false;
    }
    // Comes before the test for size 0, so empty writes use up a count of the armed fault as well.
    if (injected_write_fault()) {
        set_last_error(g_write_error.load());
        return false;
    }
    if (size == 0) return true;
    if (write_all(fd_, static_cast<const char*>(buffer), size) < 0) {
        set_last_error_from_errno();
        return false;
    }
    return true;
}

std::int64_t File::seek(std::int64_t offset, SeekFrom from) {
    if (fd_ < 0) {
        set_last_error(kErrorInvalidHandle);
        return -1;
    }
    int whence = from == SeekFrom::kBegin     ? SEEK_SET
                 : from == SeekFrom::kCurrent ? SEEK_CUR
                                              : SEEK_END;
    off_t r = ::lseek(fd_, static_cast<off_t>(offset), whence);
    if (r < 0) {
        // lseek() gives EINVAL for a position that would fall before the start of the file.
        set_last_error(errno == EINVAL ? kErrorNegativeSeek : error_from_errno(errno));
        return -1;
    }
    return r;
}

std::int64_t File::position() const {
    if (fd_ < 0) {
        set_last_error(kErrorInvalidHandle);
        return -1;
    }
    return ::lseek(fd_, 0, SEEK_CUR);
}

std::int64_t File::size() const {
    struct stat st {};
    if (fd_ < 0) {
        set_last_error(kErrorInvalidHandle);
        return -1;
    }
    if (::fstat(fd_, &st) != 0) {
        set_last_error_from_errno();
        return -1;
    }
    return st.st_size;
}

// Cuts the file at the current position, or extends it with zero bytes when the position lies
// beyond the end.
bool File::truncate_here() {
    std::int64_t pos = position();
    if (pos < 0) return false;
    if (::ftruncate(fd_, pos) != 0) {
        set_last_error_from_errno();
        return false;
    }
    return true;
}

bool File::flush() {
    if (fd_ < 0) {
        set_last_error(kErrorInvalidHandle);
        return false;
    }
    // EINVAL and EROFS come from descriptors that do not support syncing, such as some devices,
    // and are not treated as lost data.
    if (::fsync(fd_) != 0 && errno != EINVAL && errno != EROFS) {
        set_last_error_from_errno();
        return false;
    }
    return true;
}

bool File::close() {
    if (fd_ < 0) return true;
    int r = ::close(fd_);
    // Cleared whatever close() returned: Linux frees the descriptor number even on an error, and
    // closing it again could hit a file opened meanwhile by another thread.
    fd_ = -1;
    if (r != 0 && errno != EINTR) {
        set_last_error_from_errno();
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------
// Whole files

bool file_exists(std::string_view p) {
    // stat() follows links, so a link counts by what it points to and a dangling one does not
    // exist. Anything but a folder, devices included, counts as a file.
    struct stat st {};
    return ::stat(z(p).c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool folder_exists(std::string_view p) {
    struct stat st {};
    return ::stat(z(p).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::int64_t file_size(std::string_view p) {
    struct stat st {};
    if (::stat(z(p).c_str(), &st) != 0) {
        fail_on(p, errno);
        return -1;
    }
    return st.st_size;
}

bool delete_file(std::string_view p) {
    if (!well_formed(p)) return false;
    struct stat st {};
    std::string s = z(p);
    // lstat() looks at the link itself, so a link to a folder is unlinked like a file, while a
    // real folder is refused.
    if (::lstat(s.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
        set_last_error(kErrorAccessDenied);
        return false;
    }
    if (::unlink(s.c_str()) != 0) {
        fail_on(p, errno);
        return false;
    }
    return true;
}

bool move_file(std::string_view from, std::string_view to, bool replace) {
    if (!well_formed(from) || !well_formed(to)) return false;
    std::string f = z(from), t = z(to);
    struct stat st {};
    if (::lstat(f.c_str(), &st) != 0) {
        fail_on(from, errno);
        return false;
    }
    // With RENAME_NOREPLACE the system tests for the target and renames in one step, so no other
    // program can create the target in between.
    int r = ::renameat2(AT_FDCWD, f.c_str(), AT_FDCWD, t.c_str(), replace ? 0 : RENAME_NOREPLACE);
    if (r != 0 && errno == EINVAL && !replace) {
        // A file system without exclusive renames: check, then rename.
        struct stat tst {};
        if (::lstat(t.c_str(), &tst) == 0) {
            set_last_error(kErrorAlreadyExists);
            return false;
        }
        r = ::rename(f.c_str(), t.c_str());
    }
    if (r == 0) return true;
    int e = errno;
    if (e == EEXIST) {
        set_last_error(kErrorAlreadyExists);
        return false;
    }
    // Only non-folders are copied across file systems; for a folder the EXDEV error is reported
    // below.
    if (e == EXDEV && !S_ISDIR(st.st_mode)) {
        // Another file system: copy, then remove the original.
        if (!copy_file(from, to, !replace)) return false;
        // When this fails the call reports failure although the copy already stands at its new
        // place.
        return delete_file(from);
    }
    if (e == ENOENT) {
        // The source was found just above, so a missing folder of the target is checked as the
        // likely cause.
        set_last_error(parent_exists(to) ? kErrorFileNotFound : kErrorPathNotFound);
        return false;
    }
    set_last_error_from_errno(e);
    return false;
}

// Copies through an AtomicFile, so the target shows either its old contents or the complete copy.
// An early return leaves the temporary file to the destructor of out. The source is held open
// throughout, denying writers.
bool copy_file(std::string_view from, std::string_view to, bool fail_if_exists) {
    File in;
    if (!in.open(from, Access::kRead, Share::kDenyWrite, Disposition::kOpenExisting)) return false;
    std::string t = z(to);
    struct stat tst {};
    if (::stat(t.c_str(), &tst) == 0) {
        // An early answer that spares the copying. The target may still appear later, which is why
        // commit() is told again not to replace.
        if (fail_if_exists) {
            set_last_error(kErrorFileExists);
            return false;
        }
        if (S_ISDIR(tst.st_mode)) {
            set_last_error(kErrorAccessDenied);
            return false;
        }
    }
    AtomicFile out;
    if (!out.begin(to)) return false;
    struct stat sst {};
    if (::fstat(in.native_handle(), &sst) == 0)
        ::fchmod(out.file().native_handle(), sst.st_mode & 07777);
    std::vector<char> buffer(1 << 18);
    for (;;) {
        std::int64_t n = in.read(buffer.data(), buffer.size());
        if (n < 0) return false;
        if (n == 0) break;
        if (!out.write(buffer.data(), static_cast<std::size_t>(n))) return false;
    }
    // The two flags have opposite senses: fail_if_exists becomes replace = false.
    return out.commit(!fail_if_exists);
}

// Reads the reported size in one go, then goes on until a read returns 0. This also covers files
// that report size 0 yet deliver data, as those under /proc do. On failure bytes may hold a part
// of the file.
bool read_file(std::string_view p, std::string* bytes) {
    File f;
    if (!f.open(p, Access::kRead, Share::kDenyNone, Disposition::kOpenExisting)) return false;
    std::int64_t size = f.size();
    if (size < 0) return false;
    bytes->clear();
    bytes->resize(static_cast<std::size_t>(size));
    std::int64_t n = f.read(bytes->data(), bytes->size());
    if (n < 0) return false;
    bytes->resize(static_cast<std::size_t>(n));
    // A file that grew while it was read.
    char more[4096];
    while ((n = f.read(more, sizeof more)) > 0) bytes->append(more, static_cast<std::size_t>(n));
    return n == 0;
}

std::uint32_t file_attributes(std::string_view p) {
    struct stat st {};
    if (::stat(z(p).c_str(), &st) != 0) {
        fail_on(p, errno);
        return kInvalidAttributes;
    }
    return attributes_of(st, path::file_name(p));
}

bool set_read_only(std::string_view p, bool read_only) {
    std::string s = z(p);
    struct stat st {};
    if (::stat(s.c_str(), &st) != 0) {
        fail_on(p, errno);
        return false;
    }
    mode_t mode = st.st_mode & 07777;
    // Setting removes all three write bits, while clearing gives back only the owner's: 0664
    // becomes 0444 and then 0644.
    mode = read_only ? mode & ~(S_IWUSR | S_IWGRP | S_IWOTH) : mode | S_IWUSR;
    if (::chmod(s.c_str(), mode) != 0) {
        set_last_error_from_errno();
        return false;
    }
    return true;
}

std::int64_t file_modified_time(std::string_view p) {
    struct stat st {};
    if (::stat(z(p).c_str(), &st) != 0) {
        fail_on(p, errno);
        return -1;
    }
    return st.st_mtime;
}

// An empty path asks about the current folder.
bool disk_free_space(std::string_view p, DiskSpace* space) {
    struct statvfs vfs {};
    std::string s = p.empty() ? std::string(".") : z(p);
    if (::statvfs(s.c_str(), &vfs) != 0) {
        set_last_error(errno == ENOENT ? kErrorPathNotFound : error_from_errno(errno));
        return false;
    }
    // Block counts are in units of f_frsize; f_bsize stands in where a file system reports that as
    // 0.
    const std::uint64_t unit = vfs.f_frsize ? vfs.f_frsize : vfs.f_bsize;
    // available is what unprivileged users may take; free also counts blocks reserved for the
    // superuser.
    space->available = std::uint64_t{vfs.f_bavail} * unit;
    space->total = std::uint64_t{vfs.f_blocks} * unit;
    space->free = std::uint64_t{vfs.f_bfree} * unit;
    return true;
}

// ---------------------------------------------------------------------------
// Folders

bool create_folder(std::string_view p) {
    if (!well_formed(p)) return false;
    if (::mkdir(z(p).c_str(), 0777) != 0) {
        int e = errno;
        set_last_error(e == ENOENT ? kErrorPathNotFound : error_from_errno(e));
        return false;
    }
    return true;
}

// Creates missing parents first by recursion: for "a/b/c" with only "a" present it creates "a/b",
// then "a/b/c". Parents already made stay when a later step fails.
bool create_folders(std::string_view p) {
    if (p.empty()) {
        set_last_error(kErrorPathNotFound);
        return false;
    }
    if (folder_exists(p)) return true;
    std::string_view parent = path::folder(p);
    // The recursion ends at an existing folder, at an empty parent, or where a path is its own
    // parent.
    if (!parent.empty() && parent != p && !create_folders(parent)) return false;
    if (create_folder(p)) return true;
    // Another program may have created the folder since the check above, which is as good as
    // having created it here.
    return last_error() == kErrorAlreadyExists && folder_exists(p);
}

bool remove_folder(std::string_view p) {
    if (!well_formed(p)) return false;
    if (::rmdir(z(p).c_str()) != 0) {
        int e = errno;
        // Removing a folder that still has entries may give either ENOTEMPTY or EEXIST, so both
        // mean "not empty".
        set_last_error(e == ENOTEMPTY || e == EEXIST ? kErrorDirNotEmpty
                       : e == ENOTDIR                ? kErrorDirectory
                       : e == ENOENT ? (parent_exists(p) ? kErrorFileNotFound : kErrorPathNotFound)
                                     : error_from_errno(e));
        return false;
    }
    return true;
}

std::string current_folder() {
    std::vector<char> buffer(PATH_MAX + 1);
    if (!::getcwd(buffer.data(), buffer.size())) {
        set_last_error_from_errno();
        return {};
    }
    return buffer.data();
}

bool set_current_folder(std::string_view p) {
    if (::chdir(z(p).c_str()) != 0) {
        fail_on(p, errno);
        return false;
    }
    return true;
}

// Tells whether the whole name fits the wildcard. ASCII letters match in either case, double-byte
// characters only byte for byte. "?" needs exactly one character, so "a?" does not match "a".
bool wildcard_match(std::string_view wildcard, std::string_view name) {
    // "*.*" stands for all names, including those without a dot.
    if (wildcard == "*.*") wildcard = "*";
    // Matches character by character (a double-byte character is one), with
    // the usual backtracking to the last "*".
    std::size_t w = 0, n = 0, star_w = std::string_view::npos, star_n = 0;
    while (n < name.size()) {
        if (w < wildcard.size() && wildcard[w] == '*') {
            // Remembers where to resume: the pattern just after the star, which at first matches
            // nothing, and the name where it stands.
            star_w = ++w;
            star_n = n;
            continue;
        }
        if (w < wildcard.size()) {
            std::size_t wn = char_next(wildcard, w);
            std::size_t nn = char_next(name, n);
            bool same;
            if (wildcard[w] == '?') {
                same = true;
            } else if (wn - w == 1 && nn - n == 1) {
                same = ascii_upper(wildcard[w]) == ascii_upper(name[n]);
            } else {
                same = wildcard.substr(w, wn - w) == name.substr(n, nn - n);
            }
            if (same) {
                w = wn;
                n = nn;
                continue;
            }
        }
        if (star_w == std::string_view::npos) return false;
        // Lets the last star take one more character and tries again. For "a*b" and "acab" the
        // star takes "c", then "ca", after which "b" matches and the name is used up.
        w = star_w;
        star_n = char_next(name, star_n);
        n = star_n;
    }
    while (w < wildcard.size() && wildcard[w] == '*') ++w;
    return w == wildcard.size();
}

// Lists the entries of one folder that match the last part of pattern; wildcards in the folder
// part are not expanded. Finding nothing is a failure with kErrorFileNotFound, so an empty list
// does not come with true.
bool find_files(std::string_view pattern, std::vector<FolderEntry>* entries) {
    entries->clear();
    if (!well_formed(pattern)) return false;
    std::size_t cut = path::last_separator(pattern);
    std::string folder = cut == std::string_view::npos ? std::string(".")
                         : cut == 0                    ? std::string("/")
                                                       : std::string(pattern.substr(0, cut));
    std::string_view wildcard = cut == std::string_view::npos ? pattern : pattern.substr(cut + 1);
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) {
        int e = errno;
        set_last_error(e == ENOENT || e == ENOTDIR ? kErrorPathNotFound : error_from_errno(e));
        return false;
    }
    int dfd = ::dirfd(dir);
    while (dirent* d = ::readdir(dir)) {
        std::string_view name = d->d_name;
        if (name == "." || name == "..") continue;
        if (!wildcard_match(wildcard, name)) continue;
        struct stat st {};
        // Flags of 0 follow links, so size, time and attributes are those of the file a link
        // points to, under the link's name.
        if (::fstatat(dfd, d->d_name, &st, 0) != 0) continue;  // gone, or a dangling link
        entries->push_back(
            FolderEntry{std::string(name), attributes_of(st, name), st.st_size, st.st_mtime});
    }
    ::closedir(dir);
    if (entries->empty()) {
        set_last_error(kErrorFileNotFound);
        return false;
    }
    // readdir() gives no particular order; sorting by name makes the result repeatable.
    std::sort(entries->begin(), entries->end(),
              [](const FolderEntry& a, const FolderEntry& b) { return a.name < b.name; });
    return true;
}

std::string create_temp_file(std::string_view folder, std::string_view prefix) {
    if (!well_formed(folder) || !well_formed(prefix)) return {};
    if (!folder_exists(folder)) {
        set_last_error(kErrorPathNotFound);
        return {};
    }
    // Up to three characters of the prefix, then a hexadecimal number.
    std::size_t cut = 0;
    // Moves by whole characters, so a double-byte character at the cut is not split: "report"
    // gives "rep".
    for (int i = 0; i < 3 && cut < prefix.size(); ++i) cut = char_next(prefix, cut);
    std::string head(prefix.substr(0, cut));
    static std::atomic<unsigned> counter{0};
    // Spreads the first guess over processes, times and calls, so that few names need trying.
    // Uniqueness itself comes from O_EXCL below.
    unsigned start = (static_cast<unsigned>(::getpid()) * 31u +
                      static_cast<unsigned>(::time(nullptr)) + counter.fetch_add(7919u)) &
                     0xFFFFu;
    for (unsigned i = 0; i < 0x10000u; ++i) {
        unsigned unique = (start + i) & 0xFFFFu;
        // Zero is skipped, which leaves 65535 candidates. Starting at FFFF, the next one tried is
        // 1.
        if (unique == 0) continue;
        char name[32];
        std::snprintf(name, sizeof name, "%X.TMP", unique);
        std::string full = path::join(folder, head + name);
        // O_EXCL makes testing and claiming the name one step. The empty file stays on disk to
        // reserve the name for the caller.
        int fd = ::open(full.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0666);
        if (fd >= 0) {
            ::close(fd);
            return full;
        }
        if (errno != EEXIST) {
            fail_on(full, errno);
            return {};
        }
    }
    set_last_error(kErrorFileExists);
    return {};
}

// Builds prefix, local time and extension without separators: 5 March 2024, 14:07:09 gives
// "2024Mar05140709" between them. The extension must bring its own dot. The month names are fixed,
// so the locale does not change them.
std::string work_file_name(std::time_t local_time, std::string_view extension,
                           std::string_view prefix) {
    static const char* const kMonths[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    struct tm tm {};
    localtime_r(&local_time, &tm);
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%04d%s%02d%02d%02d%02d", tm.tm_year + 1900,
                  kMonths[tm.tm_mon % 12], tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
    std::string out(prefix);
    out += buffer;
    out += extension;
    return out;
}

std::string create_work_file(std::string_view folder, std::string_view extension,
                             std::string_view prefix) {
    if (!well_formed(folder) || !well_formed(extension) || !well_formed(prefix)) return {};
    // Names handed out by this process only move forward, so two names taken
    // in the same second differ even when the first file is already gone.
    static std::mutex mutex;
    static std::time_t last = 0;
    std::lock_guard lock(mutex);
    // Two calls in second 1000 get 1000 and 1001, so the time in a name can run ahead of the
    // clock.
    std::time_t t = std::max(::time(nullptr), last + 1);
    for (int i = 0; i < 100000; ++i, ++t) {
        std::string full = path::join(folder, work_file_name(t, extension, prefix));
        int fd = ::open(full.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0666);
        if (fd >= 0) {
            ::close(fd);
            // Moved on only after a success; a failed call uses up no names.
            last = t;
            return full;
        }
        if (errno != EEXIST) {
            fail_on(full, errno);
            return {};
        }
    }
    set_last_error(kErrorFileExists);
    return {};
}

// ---------------------------------------------------------------------------
// AtomicFile

AtomicFile::~AtomicFile() {
    abort();
}

// Picks the real target, refuses one that may not be replaced, and opens a temporary file beside
// it. The target itself is not touched before commit(). An unfinished earlier save of this object
// is dropped first.
bool AtomicFile::begin(std::string_view target) {
    abort();
    if (!well_formed(target)) return false;
    std::string t(target);
    // Save through a link to the file it names.
    struct stat lst {};
    if (::lstat(t.c_str(), &lst) == 0 && S_ISLNK(lst.st_mode)) {
        // A dangling link does not resolve, so t keeps the link's own name.
        if (char* real = ::realpath(t.c_str(), nullptr)) {
            t = real;
            std::free(real);
        }
    }
    struct stat st {};
    bool exists = ::stat(t.c_str(), &st) == 0;
    if (exists &&
        (S_ISDIR(st.st_mode) || !(st.st_mode & S_IWUSR) || ::access(t.c_str(), W_OK) != 0)) {
        set_last_error(kErrorAccessDenied);  // a folder or a read-only file is not replaced
        return false;
    }
    if (exists && write_denied_by_open(t)) {
        set_last_error(kErrorSharingViolation);
        return false;
    }
    std::string name(path::file_name(t));
    std::string folder(path::folder(t));
    for (int attempt = 0; attempt < 100; ++attempt) {
        // The temporary file lies in the target's folder because a rename cannot cross file
        // systems. For "a.txt" the name looks like ".a.txt.0123abcd.tmp", the form remove_stale()
        // searches for.
        std::string temp = path::join(folder, "." + name + "." + unique_suffix() + ".tmp");
        // kCreateNew keeps it from taking over somebody else's file.
        if (file_.open(temp, Access::kReadWrite, Share::kDenyAll, Disposition::kCreateNew)) {
            // Until its lock was taken the new file looked stale to a
            // remove_stale() of another program, which may have removed it.
            struct stat mine {
            }, named{};
            // Compares the open file with what the name refers to now. If the name is gone or
            // belongs to another file, the data would go to an unlinked file, so another name is
            // tried.
            if (::fstat(file_.native_handle(), &mine) != 0 || ::lstat(temp.c_str(), &named) != 0 ||
                mine.st_dev != named.st_dev || mine.st_ino != named.st_ino) {
                file_.close();
                continue;
            }
            // The rename puts a new file in place of the old one, so the old permissions have to
            // be carried over by hand.
            if (exists) ::fchmod(file_.native_handle(), st.st_mode & 07777);
            target_ = std::move(t);
            temp_ = std::move(temp);
            return true;
        }
        // 32: a remove_stale() holds the new file for a moment; try another name.
        if (last_error() != kErrorFileExists && last_error() != kErrorSharingViolation)
            return false;
    }
    return false;
}

// Deletes temporary files left by saves that did not finish and returns how many went. The file
// name part of target may hold "*" or "?" to cover many targets. Files still locked by a running
// save are left alone.
int AtomicFile::remove_stale(std::string_view target) {
    if (!well_formed(target)) return 0;
    std::string t(target);
    const bool pattern = path::file_name(t).find_first_of("*?") != std::string_view::npos;
    struct stat lst {};
    if (!pattern && ::lstat(t.c_str(), &lst) == 0 && S_ISLNK(lst.st_mode)) {
        if (char* real = ::realpath(t.c_str(), nullptr)) {  // saves go beside the linked file
            t = real;
            std::free(real);
        }
    }
    const std::string name(path::file_name(t));
    std::string folder(path::folder(t));
    if (folder.empty()) folder = ".";
    std::vector<FolderEntry> entries;
    if (!find_files(path::join(folder, ".*.tmp"), &entries)) return 0;
    int removed = 0;
    for (const FolderEntry& e : entries) {
        // "." + target name + "." + 8 hexadecimal digits + ".tmp", as begin() names them.
        const std::string& n = e.name;
        // The shortest possible name is ".a.0123abcd.tmp" with 15 characters. Counted from the
        // end, ".tmp" takes 4 and the digits 8, so the dot before them is at size - 13.
        if (n.size() < 15 || n[0] != '.' || n.compare(n.size() - 4, 4, ".tmp") != 0 ||
            n[n.size() - 13] != '.')
            continue;
        const std::string digits = n.substr(n.size() - 12, 8);
        if (digits.find_first_not_of("0123456789abcdef") != std::string::npos) continue;
        // Drops the leading dot and the 13 characters of suffix: ".a.0123abcd.tmp" leaves "a".
        const std::string of = n.substr(1, n.size() - 14);
        if (pattern ? !wildcard_match(name, of) : of != name) continue;
        // Held by a living save, the lock cannot be had; once had, no save
        // can take the file over until it is gone.
        const std::string full = path::join(folder, n);
        // Opened for writing too, since an exclusive lock needs a writable descriptor. O_NOFOLLOW
        // skips links that merely carry such a name.
        int fd = ::open(full.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        if (fd < 0) continue;
        struct stat opened {
        }, named{};
        // The order matters: lock first, then confirm that the name still refers to the locked
        // file, and only then unlink. Otherwise a file put under this name meanwhile could be
        // deleted.
        if (lock_byte(fd, kDeniesWrite, F_WRLCK, F_OFD_SETLK) && ::fstat(fd, &opened) == 0 &&
            ::lstat(full.c_str(), &named) == 0 && opened.st_dev == named.st_dev &&
            opened.st_ino == named.st_ino && S_ISREG(opened.st_mode) && ::unlink(full.c_str()) == 0)
            ++removed;
        ::close(fd);
    }
    return removed;
}

// Finishes the save. Any failure after the first check removes the temporary file and leaves the
// target's contents as they were, so the save must start again with begin().
bool AtomicFile::commit(bool replace) {
    if (temp_.empty()) {
        set_last_error(kErrorInvalidHandle);
        return false;
    }
    // The data must reach the disk before the rename; otherwise a crash could leave the target's
    // name on an incomplete file. The caller may have closed the file already.
    if (file_.is_open() && (!file_.flush() || !file_.close())) {
        // Kept because abort() closes and unlinks, which could overwrite the error to report.
        std::uint32_t e = last_error();
        abort();
        set_last_error(e);
        return false;
    }
    if (write_denied_by_open(target_)) {  // opened meanwhile by someone denying writes
        abort();
        set_last_error(kErrorSharingViolation);
        return false;
    }
    int r = ::renameat2(AT_FDCWD, temp_.c_str(), AT_FDCWD, target_.c_str(),
                        replace ? 0 : RENAME_NOREPLACE);
    if (r != 0 && errno == EINVAL && !replace) {
        // No exclusive rename on this file system: a hard link fails as well
        // when the target exists; the temporary name goes with abort() below.
        r = ::link(temp_.c_str(), target_.c_str());
        // After link() both names refer to the same file, so the temporary one can go without
        // touching the data.
        if (r == 0) ::unlink(temp_.c_str());
    }
    if (r != 0) {
        std::uint32_t e = errno == EEXIST ? kErrorFileExists : error_from_errno(errno);
        abort();
        set_last_error(e);
        return false;
    }
    fsync_folder(target_);
    // Tells abort(), and so the destructor, that nothing is left to delete.
    temp_.clear();
    return true;
}

// Can be called repeatedly: with the file closed and temp_ empty it does nothing.
void AtomicFile::abort() {
    file_.close();
    if (!temp_.empty()) {
        ::unlink(temp_.c_str());
        temp_.clear();
    }
}

// ---------------------------------------------------------------------------
// Fault hooks

namespace fault {

// With nth 1 the very next write fails; 0 or less disarms the fault.
void fail_write_after(int nth, std::uint32_t error) {
    g_write_error.store(error);
    g_write_countdown.store(nth > 0 ? nth : 0);
}

void fail_open(std::string_view p, std::uint32_t error) {
    std::lock_guard lock(g_fault_mutex);
    open_faults()[std::string(p)] = error;
    g_open_faults.store(true);
}

void clear() {
    // Must come before the lock below: clear_read_faults() takes the same mutex, which is not
    // recursive, and would deadlock.
    clear_read_faults();
    g_write_countdown.store(0);
    std::lock_guard lock(g_fault_mutex);
    open_faults().clear();
    g_open_faults.store(false);
}

std::atomic<bool> g_reads_armed{false};

// Arms one read fault, replacing any earlier one, and restarts both counts. A fault with neither a
// positive nth nor a from_byte of 0 or more stays disarmed.
void fail_reads(const ReadFault& fault) {
    std::lock_guard lock(g_fault_mutex);
    read_fault() = fault;
    g_reads_seen = 0;
    g_reads_failed.store(0);
    g_reads_armed.store(fault.nth > 0 || fault.from_byte >= 0);
}

// Leaves the count of failed reads alone, so failed_reads() can still be asked afterwards.
void clear_read_faults() {
    std::lock_guard lock(g_fault_mutex);
    g_reads_armed.store(false);
    read_fault() = ReadFault{};
}

long failed_reads() {
    return g_reads_failed.load();
}

// Says how many of size bytes may be read before the fault strikes; size itself means no fault.
// When both kinds are set, nth takes precedence over from_byte.
std::size_t readable(std::string_view p, std::int64_t offset, std::size_t size,
                     std::int64_t file_size) {
    std::lock_guard lock(g_fault_mutex);
    const ReadFault& f = read_fault();
    // Checked again under the lock, because the fault may have been cleared since the caller
    // looked. Empty reads and other paths do not count towards nth.
    if (size == 0 || !g_reads_armed.load(std::memory_order_relaxed) ||
        p.find(f.path_part) == std::string_view::npos)
        return size;
    if (f.nth > 0) {
        ++g_reads_seen;
        // Counts are shared by all matching files. With nth 2, the second read gets 0 bytes; with
        // persist, so do all later ones.
        return g_reads_seen == f.nth || (f.persist && g_reads_seen > f.nth) ? 0 : size;
    }
    // No fault if the read ends at or before from_byte, or if the file does not reach that far.
    // The sum is made unsigned so that a large size cannot overflow a signed value.
    if (offset < 0 || f.from_byte >= file_size ||
        static_cast<std::uint64_t>(offset) + size <= static_cast<std::uint64_t>(f.from_byte))
        return size;
    // With from_byte 100, a read of 50 at offset 90 gets 10 bytes, and one starting at 100 or
    // later gets none.
    return offset < f.from_byte ? static_cast<std::size_t>(f.from_byte - offset) : 0;
}

// Sets errno as well as the last error, so the failure looks like a real I/O error to code that
// checks either. Returns -1 for File::read() to pass on.
std::int64_t failed_read() {
    g_reads_failed.fetch_add(1);
    errno = EIO;
    set_last_error_from_errno(EIO);
    return -1;
}

}  // namespace fault

}  // namespace plat
