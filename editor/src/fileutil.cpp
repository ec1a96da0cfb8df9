#include "editor/fileutil.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "editor/messages.h"
#include "platform/files.h"
#include "platform/path.h"
#include "platform/syserror.h"

namespace editor {

namespace {

constexpr std::uint32_t kNotFound = 2;
constexpr std::uint32_t kBadPath = 3;
constexpr std::uint32_t kAccessDenied = 5;
constexpr std::uint32_t kSharing = 32;
constexpr std::uint32_t kDiskFull = 112;
constexpr std::uint32_t kDiskFullAlt = 39;

bool IsDiskFull(std::uint32_t e) {
    return e == kDiskFull || e == kDiskFullAlt;
}

std::string InFolder(std::string_view folder, std::string_view name) {
    std::string path(folder);
    if (!path.empty() && path.back() != '/') path += '/';
    return path + std::string(name);
}

// What became of a probe file: the error numbers of creating it, of
// writing its byte and of closing or removing it (0: done).
struct ProbeResult {
    std::uint32_t create = 0, write = 0, remove = 0;
};

// Creates the probe file in folder, writes one byte into it when asked (so
// that a full disk shows), closes and removes it.
ProbeResult Probe(std::string_view folder, bool writeByte) {
    ProbeResult r;
    const std::string path = InFolder(folder, ProbeFileName());
    plat::File f;
    if (!f.open(path, plat::Access::kWrite, plat::Share::kDenyAll, plat::Disposition::kCreateNew)) {
        r.create = plat::last_error();
        return r;
    }
    if (writeByte && !f.write("W", 1)) r.write = plat::last_error();
    if (!f.close()) r.remove = plat::last_error();
    if (!plat::delete_file(path) && !r.remove) r.remove = plat::last_error();
    return r;
}

bool AllDigits(std::string_view s) {
    return !s.empty() && s.find_first_not_of("0123456789") == std::string_view::npos;
}

bool EndsWith(std::string_view s, std::string_view end) {
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// The backup name an aside "RBK<8 hex>.<name>.TMP" keeps, or empty.
std::string AsideOf(std::string_view n) {
    if (n.size() < 17 || n.compare(0, 3, "RBK") != 0 || n[11] != '.' || !EndsWith(n, ".TMP"))
        return {};
    if (n.substr(3, 8).find_first_not_of("0123456789ABCDEF") != std::string_view::npos) return {};
    return std::string(n.substr(12, n.size() - 16));
}

// Whether name is one of the temporary files an editor makes in its work
// folder: work files and their update files, the COBOL saves' files, the
// test-case library's work files.
bool IsWorkLeftover(std::string_view n) {
    if (plat::wildcard_match("WT*.DT1", n) || plat::wildcard_match("WT*.DTU", n) ||
        plat::wildcard_match("WT*.DTA", n) || plat::wildcard_match("LWF*.TMP", n))
        return true;
    // The file manager's files beside them: a new file's, an update's journal.
    if (EndsWith(n, ".tmp.rfmtmp") || EndsWith(n, ".tmp.rfmjnl")) n.remove_suffix(7);
    return EndsWith(n, ".tmp") && AllDigits(n.substr(0, n.size() - 4));
}

// An older backup a save killed in folder kept aside under name: without a
// backup of its own the older one is the backup again; beside a new one it has
// had its day. A running save holds its aside, which then stays. True when
// the aside went.
bool RestoreBackupAside(const std::string& folder, std::string_view name) {
    const std::string bak = AsideOf(name);
    if (bak.empty()) return false;
    const std::string path = plat::path::join(folder, name);
    plat::File held;
    if (!held.open(path, plat::Access::kRead, plat::Share::kDenyAll,
                   plat::Disposition::kOpenExisting))
        return false;
    const std::string bakPath = plat::path::join(folder, bak);
    return plat::file_exists(bakPath) ? plat::delete_file(path)
                                      : plat::move_file(path, bakPath, false);
}

// Removes the work folder's leftovers; the caller holds the folder alone.
int RemoveWorkLeftovers(const std::string& folder) {
    std::vector<plat::FolderEntry> entries;
    if (!plat::find_files(plat::path::join(folder, "*"), &entries)) return 0;
    int removed = 0;
    for (const plat::FolderEntry& e : entries) {
        if (e.attributes & plat::kAttrDirectory) continue;
        const std::string path = plat::path::join(folder, e.name);
        if (IsWorkLeftover(e.name)) {
            if (plat::delete_file(path)) ++removed;
            continue;
        }
        if (RestoreBackupAside(folder, e.name)) ++removed;
    }
    return removed;
}

// Takes a shared lock on the work folder's lock file; another editor
// starting may hold the folder alone for a moment.
bool TakeShare(const std::string& lock, plat::File* hold) {
    for (int attempt = 0; attempt < 400; ++attempt) {
        if (hold->open(lock, plat::Access::kRead, plat::Share::kDenyNone,
                       plat::Disposition::kOpenAlways))
            return true;
        if (plat::last_error() != kSharing) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

}  // namespace

int HoldWorkFolder(const std::string& folder, plat::File* hold) {
    hold->close();
    if (folder.empty() || !plat::folder_exists(folder)) return -1;
    const std::string lock = plat::path::join(folder, kWorkFolderLockName);
    int removed = 0;
    {
        // Alone: no editor holds its share, and none can take one meanwhile.
        plat::File alone;
        if (alone.open(lock, plat::Access::kRead, plat::Share::kDenyAll,
                       plat::Disposition::kOpenAlways))
            removed = RemoveWorkLeftovers(folder);
    }
    return TakeShare(lock, hold) ? removed : -1;
}

void ShareWorkFolder(const std::string& folder) {
    static std::mutex mutex;
    static std::map<std::string, plat::File> held;
    if (folder.empty() || !plat::folder_exists(folder)) return;
    std::lock_guard guard(mutex);
    plat::File& hold = held[folder];
    if (!hold.is_open()) TakeShare(plat::path::join(folder, kWorkFolderLockName), &hold);
}

std::string CreateBackupAside(const std::string& bakPath) {
    const std::string folder(plat::path::folder(bakPath));
    const std::string name(plat::path::file_name(bakPath));
    static unsigned counter = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const unsigned salt = static_cast<unsigned>(::getpid()) * 2654435761u +
                              static_cast<unsigned>(std::time(nullptr)) + ++counter;
        char hex[9];
        std::snprintf(hex, sizeof hex, "%08X", salt);
        const std::string path =
            plat::path::join(folder, "RBK" + std::string(hex) + "." + name + ".TMP");
        plat::File f;
        if (f.open(path, plat::Access::kWrite, plat::Share::kDenyAll,
                   plat::Disposition::kCreateNew))
            return path;
        if (plat::last_error() != 80) return {};
    }
    return {};
}

std::string ProbeFileName() {
    return plat::work_file_name(std::time(nullptr), ".w");
}

std::int64_t GetFileLength64(std::string_view path) {
    plat::File f;
    if (!f.open(path, plat::Access::kRead, plat::Share::kDenyNone,
                plat::Disposition::kOpenExisting))
        return -1;
    const std::int64_t size = f.size();
    f.close();
    return size < 0 ? -1 : size;
}

int CheckFolderNotFull(std::string_view folder) {
    const ProbeResult r = Probe(folder, true);
    if (r.create != 0) return IsDiskFull(r.create) ? 0 : 1;
    if (IsDiskFull(r.write)) return 0;
    return r.remove == kAccessDenied ? 0 : 1;
}

int CheckFolderWritable(std::string_view path, bool existingFile) {
    if (existingFile) {
        plat::File f;
        if (f.open(path, plat::Access::kRead, plat::Share::kDenyNone,
                   plat::Disposition::kOpenExisting))
            return 1;
        const std::uint32_t e = plat::last_error();
        // A file that is not there yet can be made; one that is there but
        // cannot be opened cannot be written either. One another program
        // holds is the caller's CheckWriteFile's to tell (in use).
        return e == kNotFound || e == kBadPath || e == kSharing ? 1 : 0;
    }
    // Whether a new file can be made there; a full disk is CheckFolderNotFull's
    // to tell.
    return Probe(path, false).create == 0 ? 1 : 0;
}

int CheckPathSyntax(std::string_view path) {
    if (path.find('/') == std::string_view::npos) return -3;
    // Only a "." or ".." step is refused: a folder or file whose name starts
    // or ends with a dot (~/.config, "v1.") is a name like any other.
    for (size_t from = 0; from <= path.size();) {
        size_t end = path.find('/', from);
        if (end == std::string_view::npos) end = path.size();
        const std::string_view step = path.substr(from, end - from);
        if (step == "." || step == "..") return -3;
        from = end + 1;
    }
    return 0;
}

int CheckReadFile(std::string_view path) {
    plat::File f;
    if (f.open(path, plat::Access::kRead, plat::Share::kDenyNone,
               plat::Disposition::kOpenExisting)) {
        const std::int64_t size = f.size();
        f.close();
        return size == 0 ? -104 : 0;
    }
    switch (plat::last_error()) {
        case kNotFound:
            return -101;
        case kBadPath:
            return -102;
        case kSharing:
            // There, and readable once the program that holds it lets go:
            // the caller's CheckWriteFile tells that it is in use.
            return 0;
        default:
            return -103;
    }
}

int CheckWriteFile(std::string_view path) {
    plat::File f;
    if (f.open(path, plat::Access::kRead, plat::Share::kDenyAll,
               plat::Disposition::kOpenExisting)) {
        f.close();
        return 0;
    }
    const std::uint32_t e = plat::last_error();
    if (e == kSharing) return -105;
    if (e == kNotFound || e == kBadPath) return 0;
    return -106;
}

int CheckSaveSize(const SaveSizeInput& file, std::int64_t added, std::int64_t inserted,
                  std::int64_t deleted) {
    if (file.accessMode != 1) return 1;
    const std::int64_t grows = added + inserted - deleted;
    if (grows < 1) return 1;
    const std::int64_t after = file.fileLength + file.recordLength * grows;
    if (after < 2147483648LL) return 1;
    ShowMessage(nullptr, 10, -301, kMessageWarning);
    return 0;
}

int CheckSameFolder(std::string_view folderA, std::string_view folderB) {
    if (folderB.empty()) return 0;
    const std::string name = ProbeFileName();
    const std::string probe = InFolder(folderA, name);
    plat::File f;
    if (!f.open(probe, plat::Access::kWrite, plat::Share::kDenyAll, plat::Disposition::kCreateNew))
        return -2;
    const bool same = plat::file_exists(InFolder(folderB, name));
    bool denied = false;
    if (!f.close() && plat::last_error() == kAccessDenied) denied = true;
    if (!plat::delete_file(probe) && plat::last_error() == kAccessDenied) denied = true;
    if (denied) return -2;
    return same ? -1 : 0;
}

int SplitNextField(const SplitSettings& s, SplitState& st) {
    st.outputLength = 0;
    int p = st.position;
    const int n = st.lineLength;
    if (s.pad != s.delimiter)
        while (p < n && st.line[p] == s.pad) ++p;
    if (p >= n) {
        st.position = n;
        return 0;
    }
    if (s.quote != 0 && st.line[p] == s.quote) {
        ++p;
        while (p < n) {
            const char c = st.line[p];
            if (c == s.quote) {
                if (s.doubledQuote && p + 1 < n && st.line[p + 1] == s.quote) {
                    st.output[st.outputLength++] = c;
                    p += 2;
                    continue;
                }
                ++p;
                break;
            }
            st.output[st.outputLength++] = c;
            ++p;
        }
        while (p < n && st.line[p] != s.delimiter) ++p;
        st.position = p < n ? p + 1 : n;
        return 0;
    }
    while (p < n && st.line[p] != s.delimiter) st.output[st.outputLength++] = st.line[p++];
    st.position = p < n ? p + 1 : n;
    return 0;
}

int GetRegValue(plat::RegRoot root, std::string_view keyPath, std::string_view subkey,
                std::string_view name, char* buffer, std::uint32_t* size) {
    const std::string path = std::string(keyPath) + std::string(subkey);
    if (path.size() >= 256) return -4;
    plat::RegKey key;
    const plat::RegStatus open = plat::reg_open_key(root, path, plat::RegAccess::Read, key);
    if (open == plat::kRegNotFound) return -2;
    if (open != plat::kRegSuccess) return -4;
    const plat::RegStatus rc = plat::reg_get_string(key, name, buffer, size);
    if (rc == plat::kRegNotFound) return -3;
    if (rc == plat::kRegMoreData) return 2;
    if (rc != plat::kRegSuccess) return -4;
    return *size == 1 ? 1 : 0;
}

int SetRegValue(plat::RegRoot root, std::string_view keyPath, std::string_view subkey,
                std::string_view name, std::string_view text) {
    const std::string path = std::string(keyPath) + std::string(subkey);
    plat::RegKey key;
    if (plat::reg_create_key(root, path, key) != plat::kRegSuccess) return -1;
    return plat::reg_set_string(key, name, text) == plat::kRegSuccess ? 0 : -1;
}

bool SameFile(std::string_view a, std::string_view b) {
    std::error_code ea, eb;
    const auto ca = std::filesystem::weakly_canonical(std::filesystem::path(a), ea);
    const auto cb = std::filesystem::weakly_canonical(std::filesystem::path(b), eb);
    if (ea || eb) return a == b;
    return ca == cb;
}

int RemoveStaleTempFiles(const std::string& folder) {
    if (folder.empty() || !plat::folder_exists(folder)) return 0;
    int removed = plat::AtomicFile::remove_stale(plat::path::join(folder, "*"));
    std::vector<plat::FolderEntry> entries;
    if (!plat::find_files(plat::path::join(folder, "RDT*.TMP"), &entries)) entries.clear();
    for (const plat::FolderEntry& e : entries) {
        const std::string path = plat::path::join(folder, e.name);
        // Held by a running save, the file cannot be opened so; once opened
        // so, no save can take it until it is gone.
        plat::File held;
        if (!held.open(path, plat::Access::kReadWrite, plat::Share::kDenyAll,
                       plat::Disposition::kOpenExisting))
            continue;
        if (plat::delete_file(path)) ++removed;
        held.close();
    }
    // Older backups kept aside by saves killed here (a backup folder that is
    // not the work folder).
    entries.clear();
    if (plat::find_files(plat::path::join(folder, "RBK*.TMP"), &entries))
        for (const plat::FolderEntry& e : entries)
            if (!(e.attributes & plat::kAttrDirectory) && RestoreBackupAside(folder, e.name))
                ++removed;
    return removed;
}

}  // namespace editor
