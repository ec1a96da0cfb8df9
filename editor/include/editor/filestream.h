// Buffered reading and writing over platform files, and the replacement of
// a file by a new one built beside it.
//
// The editor moves whole slots and records; these keep the system calls
// few. A write error (112 for a full disk) is kept and reported by the
// failing call and by Flush; nothing is retried.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"

namespace editor {

class BufferedWriter {
  public:
    explicit BufferedWriter(plat::File& file, std::size_t capacity = 1 << 16)
        : file_(file), buffer_(capacity) {}
    bool Write(const void* data, std::size_t size);
    bool Flush();
    // The platform error of the failed write, 0 when none failed.
    std::uint32_t Error() const { return error_; }

  private:
    plat::File& file_;
    std::vector<unsigned char> buffer_;
    std::size_t used_ = 0;
    std::uint32_t error_ = 0;
};

class BufferedReader {
  public:
    explicit BufferedReader(plat::File& file, std::size_t capacity = 1 << 16)
        : file_(file), buffer_(capacity) {}
    // Reads up to size bytes; returns the count (short only at the end) or -1.
    std::int64_t Read(void* data, std::size_t size);
    // Forgets what is buffered (after the file was positioned).
    void Reset() { begin_ = end_ = 0; }

  private:
    plat::File& file_;
    std::vector<unsigned char> buffer_;
    std::size_t begin_ = 0, end_ = 0;
};

// A new version of a file, written to a temporary file in the target's folder
// and renamed over the target only by Commit. Destroying it uncommitted
// removes the temporary file and leaves the target as it was.
class FileReplacement {
  public:
    FileReplacement() = default;
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    // Creates the temporary file; false with the platform error set.
    bool Begin(std::string_view target);
    plat::File& File() { return file_; }
    const std::string& TempPath() const { return temp_; }
    // Flushes, closes and renames over the target (keeping the target's
    // permissions); false with the platform error set, the target untouched.
    bool Commit();
    void Abort();

  private:
    plat::File file_;
    std::string target_;
    std::string temp_;
};

// Renames a file, replacing the target. Every rename of the editor's save
// paths goes through here, so tests can make the nth one fail.
bool RenameReplacing(std::string_view from, std::string_view to);

namespace fault {
// The nth rename from now on (1 = the next one) fails with error 5; 0 turns it off.
void FailRenameAfter(int nth);
}  // namespace fault

}  // namespace editor
