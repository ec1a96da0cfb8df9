/*
 * Makes uniquely named folders under one root, writes and reads files for tests, and deletes each
 * folder with its object. KeptScratchFolder instead holds its folders until the process exits
 * normally.
 */
#include "testsupport/scratch_folder.h"

#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <list>
#include <mutex>
#include <system_error>

namespace fs = std::filesystem;

namespace testsupport {

std::string ScratchRoot() {
    const char* set = std::getenv("ORVANE_TEST_TMPDIR");
    // A variable that is set but empty counts as unset.
    return set && *set ? std::string(set) : std::string(TESTSUPPORT_BUILD_TMPDIR);
}

ScratchFolder::ScratchFolder(const std::string& prefix) : owner_(::getpid()) {
    const std::string root = ScratchRoot();
    std::error_code ec;
    fs::create_directories(root, ec);
    std::string pattern = root + "/" + prefix + "XXXXXX";
    // mkdtemp overwrites the six X characters in place, so pattern then holds the real path.
    if (!::mkdtemp(pattern.data()))
        throw std::system_error(errno, std::generic_category(),
                                "cannot make a scratch folder under " + root);
    path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
    // A forked child inherits a copy of the object; only the creating process may delete the
    // folder.
    if (::getpid() != owner_) return;
    std::error_code ec;
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
    // Each entry is visited before the walk descends into it, so permissions are restored in time.
    for (auto it = fs::recursive_directory_iterator(path_, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        // Folders left without write or search permission are opened again first.
        fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
        ec.clear();
    }
    fs::remove_all(path_, ec);
}

std::string ScratchFolder::put(const std::string& name, const std::string& bytes) const {
    std::string p = *this / name;
    // The temporary stream closes at the end of this statement, so the bytes are written out
    // before the path is returned.
    std::ofstream(p, std::ios::binary) << bytes;
    return p;
}

// Counts the top level only, not files in subfolders.
int ScratchFolder::count_files() const {
    int n = 0;
    for (const auto& e : fs::directory_iterator(path_)) n += e.is_regular_file() ? 1 : 0;
    return n;
}

// A file that cannot be opened gives an empty string.
std::string ScratchFolder::slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

const std::string& KeptScratchFolder(const std::string& prefix) {
    static std::mutex guard;
    // A list never moves its elements, so returned references stay valid as folders are added.
    static std::list<ScratchFolder> kept;
    std::lock_guard<std::mutex> lock(guard);
    return kept.emplace_back(prefix).path();
}

}  // namespace testsupport
