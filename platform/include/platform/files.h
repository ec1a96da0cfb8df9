// Files and folders.
//
// Paths are narrow strings handed to the system unchanged (bytes stay bytes);
// the separator is "/". Every call that fails returns false (or -1, or an
// empty value, as documented) and leaves a system error number in
// plat::last_error() (see syserror.h): 2 file not found, 3 path not found,
// 5 access denied, 32 sharing violation, 80 file exists, 112 disk full,
// 145 folder not empty, 183 already exists.
//
// Share modes are kept between the suite's own programs with advisory
// byte-range locks taken on each open file: an open that would break the
// share mode of another open of the same file (in this process or another)
// fails with 32. Programs that do not take part see ordinary files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

// What an open file may be used for. kAppend: every write goes to the end.
enum class Access : unsigned {
    kRead = 1,
    kWrite = 2,
    kReadWrite = 3,
    kAppend = 6,  // write, always at the end of the file
};

// What other opens of the same file may do while this one is open.
enum class Share : unsigned {
    kDenyAll = 0,    // no other open at all
    kDenyWrite = 1,  // others may read
    kDenyRead = 2,   // others may write
    kDenyNone = 3,   // others may read and write
};

// What to do about a file that does or does not exist.
enum class Disposition {
    kCreateNew = 1,         // create; 80 when it exists
    kCreateAlways = 2,      // create or truncate
    kOpenExisting = 3,      // open; 2 when it does not exist
    kOpenAlways = 4,        // open or create
    kTruncateExisting = 5,  // open and truncate; 2 when it does not exist
};

enum class SeekFrom { kBegin, kCurrent, kEnd };

// One open file. Move-only; the destructor closes it.
class File {
  public:
    File() = default;
    ~File();
    File(File&& other) noexcept;
    File& operator=(File&& other) noexcept;
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    // Opens path. Fails with 2, 3, 5, 32, 80, ... (see above).
    bool open(std::string_view path, Access access, Share share, Disposition disposition);
    // Shorthands: read with others allowed to read; create for writing alone;
    // open or create for appending with others allowed to read.
    bool open_read(std::string_view path);
    bool create(std::string_view path);
    bool open_append(std::string_view path);

    bool is_open() const { return fd_ >= 0; }
    const std::string& path() const { return path_; }
    int native_handle() const { return fd_; }

    // Reads up to size bytes; returns the count read (0 at the end) or -1.
    std::int64_t read(void* buffer, std::size_t size);
    // Reads exactly size bytes; fails with 38 when the file ends first.
    bool read_exact(void* buffer, std::size_t size);
    // Writes all size bytes or fails (112 when the disk is full).
    bool write(const void* buffer, std::size_t size);
    bool write(std::string_view bytes) { return write(bytes.data(), bytes.size()); }

    // Moves the file position; returns the new position or -1 (131 before the start).
    std::int64_t seek(std::int64_t offset, SeekFrom from = SeekFrom::kBegin);
    std::int64_t position() const;
    // The file's size in bytes or -1.
    std::int64_t size() const;
    // Cuts (or extends) the file at the current position.
    bool truncate_here();
    // Writes the file's data through to the disk.
    bool flush();
    // Closes the file; false when the final write-back failed. Safe to repeat.
    bool close();

  private:
    int fd_ = -1;
    Access access_ = Access::kRead;
    std::string path_;
};

// Whole-file and name operations.
bool file_exists(std::string_view path);  // a file, not a folder
bool folder_exists(std::string_view path);
std::int64_t file_size(std::string_view path);  // -1 with last error on failure
bool delete_file(std::string_view path);        // 2 when missing, 5 for a folder
// Renames from to to; with replace, an existing target is replaced, otherwise 183.
bool move_file(std::string_view from, std::string_view to, bool replace = false);
// Copies data and permissions; with fail_if_exists an existing target gives 80.
// The target appears only when the copy is complete.
bool copy_file(std::string_view from, std::string_view to, bool fail_if_exists);
// Reads a whole file into bytes; false with last error on failure.
bool read_file(std::string_view path, std::string* bytes);

// File attribute bits as the suite knows them.
enum FileAttribute : std::uint32_t {
    kAttrReadOnly = 0x01,   // no write permission for the owner
    kAttrHidden = 0x02,     // name starts with "."
    kAttrSystem = 0x04,     // never set here; kept so callers' masks read as before
    kAttrDirectory = 0x10,  // a folder
    kAttrArchive = 0x20,    // an ordinary file
    kAttrNormal = 0x80,
};
constexpr std::uint32_t kInvalidAttributes = 0xFFFFFFFFu;
// The attributes of path, or kInvalidAttributes with last error.
std::uint32_t file_attributes(std::string_view path);
// Sets or clears the read-only attribute (the write permission bits).
bool set_read_only(std::string_view path, bool read_only);
// Last modification time (seconds since the epoch) or -1.
std::int64_t file_modified_time(std::string_view path);

// Free space on the file system holding path, in bytes.
struct DiskSpace {
    std::uint64_t available = 0;  // free bytes this user may use
    std::uint64_t total = 0;
    std::uint64_t free = 0;  // free bytes altogether
};
bool disk_free_space(std::string_view path, DiskSpace* space);

// Folders.
bool create_folder(std::string_view path);   // 183 when it exists, 3 when the parent is missing
bool create_folders(std::string_view path);  // every missing level; true when it exists
bool remove_folder(std::string_view path);   // 145 when not empty
std::string current_folder();
bool set_current_folder(std::string_view path);

// One entry of a folder listing.
struct FolderEntry {
    std::string name;  // without folder
    std::uint32_t attributes = 0;
    std::int64_t size = 0;
    std::int64_t modified = 0;  // seconds since the epoch
};
// Lists the entries of a folder whose names match the wildcard in the last
// part of pattern ("data/*.DT?"): "*" any run, "?" one character, letters
// compared without case, "*.*" everything; "." and ".." are left out. Sorted
// by name. Fails with 3 when the folder is missing and 2 when nothing matches.
bool find_files(std::string_view pattern, std::vector<FolderEntry>* entries);
// Whether name matches a wildcard as find_files compares them.
bool wildcard_match(std::string_view wildcard, std::string_view name);

// Creates a new empty file "<prefix><hex>.TMP" in folder (prefix: up to three
// characters, e.g. "CIF") that did not exist before, and returns its full
// path; empty with last error (3 for a missing folder) on failure.
std::string create_temp_file(std::string_view folder, std::string_view prefix);

// The name "WT%Y%b%d%H%M%S" + extension for a local time, months in English
// ("WT2024Mar05134502.DT1"); extension includes its dot. Libraries with names
// of their own pass another prefix ("LW").
std::string work_file_name(std::time_t local_time, std::string_view extension,
                           std::string_view prefix = "WT");
// Reserves a work file in folder named from the current local time: when the
// name exists already (or was taken by anyone in the same second), the time is
// moved on a second at a time, so names never collide. The file is created
// empty (so that no one else takes the name) and its full path returned; the
// caller overwrites it. Empty with last error on failure.
std::string create_work_file(std::string_view folder, std::string_view extension,
                             std::string_view prefix = "WT");

// Saves a file so that it is either the complete new one or the old one:
// data goes to a temporary file in the target's folder; commit() writes it
// through to the disk and renames it over the target. Without a commit (or
// after abort(), or when commit() fails) the temporary file is removed and the
// target is untouched. The new file keeps the permissions of the old one.
class AtomicFile {
  public:
    AtomicFile() = default;
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    bool begin(std::string_view target);
    File& file() { return file_; }
    bool write(const void* data, std::size_t size) { return file_.write(data, size); }
    bool write(std::string_view bytes) { return file_.write(bytes); }
    // replace false: fails with 80 (and keeps nothing) when the target has
    // appeared meanwhile, so a new file never overwrites another's.
    bool commit(bool replace = true);
    void abort();
    const std::string& target() const { return target_; }

    // Removes the temporary files that saves of target left behind when
    // their program ended without commit or abort (killed): a save holds a
    // lock on its temporary file while its program lives, so only those no
    // one holds go. The last part of target may hold "*" and "?" to cover
    // a set of targets (matched as find_files does). Returns how many went.
    static int remove_stale(std::string_view target);

  private:
    File file_;
    std::string target_;
    std::string temp_;
};

// Fault injection for tests: the process-wide hooks below make later calls
// fail as a full disk or a locked-down file would.
namespace fault {
// The nth File::write from now on (1 = the next one) fails with error (default
// 112, the disk is full); 0 turns it off.
void fail_write_after(int nth, std::uint32_t error = 112);
// Opening exactly this path (as given) fails with error (default 5).
void fail_open(std::string_view path, std::uint32_t error = 5);
// Removes every hook.
void clear();
}  // namespace fault

}  // namespace plat
