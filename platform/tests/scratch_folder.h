// A fresh folder under /tmp for one test, removed with everything in it by the
// process that made it (a forked child that exits leaves it to its parent).
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

class ScratchFolder {
  public:
    ScratchFolder() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "platXXXXXX").string();
        path_ = ::mkdtemp(tmpl.data()) ? tmpl : std::string();
    }
    ~ScratchFolder() {
        if (::getpid() != owner_) return;
        std::error_code ec;
        // Give back write permission first, so read-only leftovers go too.
        for (auto& e : std::filesystem::recursive_directory_iterator(path_, ec))
            std::filesystem::permissions(e.path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(path_, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

    // Writes a file with the given bytes and returns its path.
    std::string put(const std::string& name, const std::string& bytes) const {
        std::string p = *this / name;
        std::ofstream(p, std::ios::binary) << bytes;
        return p;
    }
    static std::string slurp(const std::string& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

  private:
    std::string path_;
    pid_t owner_ = ::getpid();
};
