// A fresh folder for one test (or one test program), made under the build's
// folder for temporary files and removed with everything in it when the
// object goes. Only the process that made it removes it: a forked child that
// exits leaves it to its parent. Read-only leftovers go too.
//
// The folder's root is ORVANE_TEST_TMPDIR when that is set, otherwise the
// build's own "tmp" folder (made on first use). A folder that cannot be made
// throws std::system_error, which fails the test that asked for it.
// A fixture that makes its folder in SetUp holds it in a std::unique_ptr
// and resets it in TearDown.
#pragma once

#include <sys/types.h>

#include <memory>  // fixtures hold their folder in a unique_ptr
#include <string>

namespace testsupport {

// The root under which scratch folders are made.
std::string ScratchRoot();

class ScratchFolder {
  public:
    // prefix starts the folder's name, so a leftover names its test.
    explicit ScratchFolder(const std::string& prefix = "test");
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& path() const { return path_; }
    const std::string& str() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

    // Writes a file in the folder with the given bytes and returns its path.
    std::string put(const std::string& name, const std::string& bytes) const;
    // The number of plain files directly in the folder.
    int count_files() const;
    // The whole content of a file ("" when it cannot be read).
    static std::string slurp(const std::string& path);

  private:
    std::string path_;
    pid_t owner_;
};

// A scratch folder kept until the test program ends, for helpers that hand
// out a folder's path rather than an object: a new folder on every call.
const std::string& KeptScratchFolder(const std::string& prefix = "test");

}  // namespace testsupport
