/*
 * Buffers reads and writes through a fixed block of memory, and replaces a file by writing a
 * temporary one in the target's folder and renaming it over the target. The target keeps its old
 * content until the rename in Commit, which needs a successful Begin first. Whatever is not
 * committed is deleted by Abort, which the destructor and the next Begin also run.
 */
#include "editor/filestream.h"

#include <sys/stat.h>

#include <cstring>

#include "platform/path.h"
#include "platform/syserror.h"

namespace editor {

namespace {
int g_failRenameAfter = 0;
}

namespace fault {
// With nth 3 two renames go through while the counter falls to 1, the third fails with error 5,
// and at 0 renames work normally again.
void FailRenameAfter(int nth) {
    g_failRenameAfter = nth;
}
}  // namespace fault

bool RenameReplacing(std::string_view from, std::string_view to) {
    if (g_failRenameAfter > 0 && --g_failRenameAfter == 0) {
        plat::set_last_error(5);
        return false;
    }
    return plat::move_file(from, to, true);
}

bool BufferedWriter::Write(const void* data, std::size_t size) {
    // A failure sticks in error_: every later Write or Flush returns false without touching the
    // file.
    if (error_) return false;
    const auto* p = static_cast<const unsigned char*>(data);
    // A block at least as large as the buffer goes straight to the file, but only after Flush, or
    // it would overtake bytes accepted earlier.
    if (size >= buffer_.size()) {
        if (!Flush()) return false;
        if (!file_.write(p, size)) {
            error_ = plat::last_error();
            return false;
        }
        return true;
    }
    if (used_ + size > buffer_.size() && !Flush()) return false;
    std::memcpy(buffer_.data() + used_, p, size);
    used_ += size;
    return true;
}

bool BufferedWriter::Flush() {
    if (error_) return false;
    if (used_ == 0) return true;
    const bool ok = file_.write(buffer_.data(), used_);
    used_ = 0;
    if (!ok) error_ = plat::last_error();
    return ok;
}

std::int64_t BufferedReader::Read(void* data, std::size_t size) {
    auto* out = static_cast<unsigned char*>(data);
    std::size_t done = 0;
    while (done < size) {
        if (begin_ == end_) {
            // With the buffer empty, a request at least its size is read into the caller's memory
            // by a single call, so the count returned may be short.
            if (size - done >= buffer_.size()) {
                const std::int64_t n = file_.read(out + done, size - done);
                if (n < 0) return -1;
                done += static_cast<std::size_t>(n);
                break;
            }
            const std::int64_t n = file_.read(buffer_.data(), buffer_.size());
            if (n < 0) return -1;
            if (n == 0) break;
            begin_ = 0;
            end_ = static_cast<std::size_t>(n);
        }
        const std::size_t take = std::min(size - done, end_ - begin_);
        std::memcpy(out + done, buffer_.data() + begin_, take);
        begin_ += take;
        done += take;
    }
    return static_cast<std::int64_t>(done);
}

FileReplacement::~FileReplacement() {
    Abort();
}

bool FileReplacement::Begin(std::string_view target) {
    Abort();
    target_ = std::string(target);
    std::string folder(plat::path::folder(target));
    if (folder.empty()) folder = ".";
    // The file is held (locked) from its opening to its rename, so an editor
    // starting meanwhile takes it for one of its own; one removed by such an
    // editor before it was opened is made again under another name.
    for (int attempt = 0; attempt < 3; ++attempt) {
        temp_ = plat::create_temp_file(folder, "RDT");
        if (temp_.empty()) return false;
        if (file_.open(temp_, plat::Access::kReadWrite, plat::Share::kDenyAll,
                       plat::Disposition::kTruncateExisting))
            return true;
        const std::uint32_t e = plat::last_error();
        plat::delete_file(temp_);
        temp_.clear();
        plat::set_last_error(e);
        if (e != 2) return false;
    }
    return false;
}

bool FileReplacement::Commit() {
    if (temp_.empty()) return false;
    if (!file_.flush()) {
        const std::uint32_t e = plat::last_error();
        Abort();
        plat::set_last_error(e);
        return false;
    }
    // The rename brings the temporary file's own permissions along, so it is first given those of
    // the target, if there is one.
    struct stat st {};
    if (::stat(target_.c_str(), &st) == 0) ::chmod(temp_.c_str(), st.st_mode & 07777);
    // Renamed while still held, then let go.
    if (!RenameReplacing(temp_, target_)) {
        const std::uint32_t e = plat::last_error();
        Abort();
        plat::set_last_error(e);
        return false;
    }
    // Once the name is forgotten, a later Abort cannot delete another file that has since been
    // given it.
    temp_.clear();
    file_.close();
    return true;
}

void FileReplacement::Abort() {
    file_.close();
    if (!temp_.empty()) plat::delete_file(temp_);
    temp_.clear();
}

}  // namespace editor
