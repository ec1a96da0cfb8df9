// File primitives of the form-descriptor library and the path check that
// runs before a descriptor file is opened for reading.
//
// Handles are the descriptors of files opened through the platform layer,
// which keeps the share modes between the suite's programs; the open files
// are held in a process-wide table keyed by their handle.
#include <map>
#include <memory>
#include <mutex>

#include "formfile.h"
#include "platform/files.h"
#include "platform/syserror.h"

namespace formdesc {

namespace {

// Opens, reads, writes, positions and closes files by number for C callers, and turns system
// errors into the library's negative codes. fcsopenfile puts an open file into a process-wide
// table, the other calls look it up there by handle, and fcsclose takes it out again. One mutex
// guards the table but not the input and output on a file. A failed call reports the system error
// through an optional pointer, while read_path_check works on a path alone and needs no handle.
std::mutex& files_mutex() {
    static std::mutex m;
    return m;
}

// The table owns the files. Callers must hold files_mutex while they use the reference.
std::map<std::uint32_t, std::unique_ptr<plat::File>>& open_files() {
    static std::map<std::uint32_t, std::unique_ptr<plat::File>> files;
    return files;
}

// The pointer is borrowed and outlives the lock. Adding other files does not move the object, but
// it is good only until fcsclose takes this handle out.
plat::File* find_file(std::uint32_t handle) {
    std::lock_guard<std::mutex> lock(files_mutex());
    auto it = open_files().find(handle);
    return it == open_files().end() ? nullptr : it->second.get();
}

void set_syserr(std::uint32_t* syserr_out, std::uint32_t value) {
    if (syserr_out) *syserr_out = value;
}

}  // namespace

// Several system errors share one code, such as 32 and 83 for -202, so a caller who needs the
// exact cause must use the system error value. Unlisted values give -222.
std::int32_t open_error_code(std::uint32_t syserr) {
    switch (syserr) {
        case 2: return -209;
        case 3: return -212;
        case 4: return -223;
        case 5: return -218;
        case 15: return -217;
        case 17: return -210;
        case 19: return -219;
        case 20: return -207;
        case 26: return -211;
        case 27: return -203;
        case 32: return -202;
        case 65: return -218;
        case 83: return -202;
        case 101:
        case 102: return -201;
        case 103: return -213;
        case 104: return -215;
        case 105: return -224;
        case 123: return -212;
        default: return -222;
    }
}

std::int32_t read_path_check(const char* name, FormError* error) {
    std::int32_t code = 0;
    const std::uint32_t attrs = plat::file_attributes(name ? name : "");
    if (attrs != plat::kInvalidAttributes) {
        // The directory test comes first, so a hidden directory gives -208 and not -225.
        if (attrs & plat::kAttrDirectory)
            code = -208;
        else if (attrs & (plat::kAttrSystem | plat::kAttrHidden))
            code = -225;
    } else {
        // The mapping differs from open_error_code: error 5 gives -209 here but -218 on opening.
        // Error 80 lets the path pass.
        switch (plat::last_error()) {
            case 2:
            case 5: code = -209; break;
            case 3:
            case 53:
            case 123:
            case 206: code = -212; break;
            case 21: code = -216; break;
            case 65: code = -201; break;
            case 80: code = 0; break;
            case 1006:
            case 1392: code = -207; break;
            default: return -222;
        }
    }
    return code == 0 ? 0 : record_error(code, error);
}

std::int32_t fcs_write(std::uint32_t handle, const void* buffer, std::uint32_t count,
                       std::uint32_t* syserr_out) {
    plat::File* file = find_file(handle);
    if (!file) {
        set_syserr(syserr_out, plat::kErrorInvalidHandle);
        return -1;
    }
    // The handle is checked before this, so a write of zero bytes to an unknown handle still
    // fails.
    if (count == 0) return 0;
    if (!file->write(buffer, count)) {
        set_syserr(syserr_out, plat::last_error());
        return -1;
    }
    return static_cast<std::int32_t>(count);
}

}  // namespace formdesc

using namespace formdesc;

extern "C" {

std::int32_t fcsopenfile(const char* name, std::uint32_t mode, std::uint32_t* handle_out,
                         std::uint32_t* syserr_out) {
    if (!name || !handle_out) {
        set_syserr(syserr_out, plat::kErrorInvalidParameter);
        return -222;
    }
    auto file = std::make_unique<plat::File>();
    bool opened;
    // Only these two mode values give write access, and both shut out other users. 0x12 needs an
    // existing file, while 0x1010 creates the file or empties an existing one. Any other mode
    // opens an existing file for reading only.
    if (mode == 0x12)
        opened = file->open(name, plat::Access::kReadWrite, plat::Share::kDenyAll,
                            plat::Disposition::kOpenExisting);
    else if (mode == 0x1010)
        opened = file->open(name, plat::Access::kReadWrite, plat::Share::kDenyAll,
                            plat::Disposition::kCreateAlways);
    else
        opened = file->open(name, plat::Access::kRead, plat::Share::kDenyWrite,
                            plat::Disposition::kOpenExisting);
    if (!opened) {
        // Fetched at once and kept, so that both results come from the same error value.
        const std::uint32_t err = plat::last_error();
        set_syserr(syserr_out, err);
        return open_error_code(err);
    }
    // Must be read before the move below, which leaves file empty. The caller's handle is written
    // only on success.
    const auto handle = static_cast<std::uint32_t>(file->native_handle());
    {
        std::lock_guard<std::mutex> lock(files_mutex());
        open_files()[handle] = std::move(file);
    }
    *handle_out = handle;
    return 0;
}

std::uint32_t fcsread(std::uint32_t handle, void* buffer, std::uint32_t count,
                      std::uint32_t* syserr_out) {
    plat::File* file = find_file(handle);
    // A null buffer is accepted when count is 0, as the loop then does not run.
    if (!file || (!buffer && count != 0)) {
        set_syserr(syserr_out, plat::kErrorInvalidHandle);
        return 0xFFFFFFFFu;
    }
    // Reads until count bytes are in or the file ends: a short count then
    // means the end of the file, not a failure.
    std::uint32_t done = 0;
    auto* out = static_cast<unsigned char*>(buffer);
    while (done < count) {
        const std::int64_t got = file->read(out + done, count - done);
        if (got < 0) {
            set_syserr(syserr_out, plat::last_error());
            // An error after some bytes were read still fails the whole call; the buffer may be
            // partly filled and the count is lost.
            return 0xFFFFFFFFu;
        }
        if (got == 0) break;
        done += static_cast<std::uint32_t>(got);
    }
    return done;
}

std::uint32_t fcslseek(std::uint32_t handle, std::int32_t distance, std::uint32_t method,
                       std::uint32_t* syserr_out) {
    plat::File* file = find_file(handle);
    if (!file) {
        set_syserr(syserr_out, plat::kErrorInvalidHandle);
        return 0xFFFFFFFFu;
    }
    plat::SeekFrom from;
    switch (method) {
        case 0: from = plat::SeekFrom::kBegin; break;
        case 1: from = plat::SeekFrom::kCurrent; break;
        case 2: from = plat::SeekFrom::kEnd; break;
        default:
            set_syserr(syserr_out, plat::kErrorInvalidParameter);
            return 0xFFFFFFFFu;
    }
    const std::int64_t pos = file->seek(distance, from);
    // 0xFFFFFFFF is the failure value, so a position must stay below it to be told apart. A larger
    // one is reported as a seek error although the file has already moved.
    if (pos < 0 || pos >= 0xFFFFFFFFLL) {
        set_syserr(syserr_out, pos < 0 ? plat::last_error() : plat::kErrorSeek);
        return 0xFFFFFFFFu;
    }
    return static_cast<std::uint32_t>(pos);
}

std::int32_t fcsclose(std::uint32_t handle, std::uint32_t* syserr_out) {
    std::unique_ptr<plat::File> file;
    {
        std::lock_guard<std::mutex> lock(files_mutex());
        auto it = open_files().find(handle);
        if (it != open_files().end()) {
            // The entry leaves the table before the file is closed. Once closed, the system may
            // give the same number to a new file, and erasing later could remove that file's
            // entry.
            file = std::move(it->second);
            open_files().erase(it);
        }
    }
    if (!file) {
        set_syserr(syserr_out, plat::kErrorInvalidHandle);
        return -1;
    }
    // Runs outside the lock, so a slow close does not hold up other files. Even if it fails the
    // handle is gone, and a second fcsclose reports an invalid handle.
    if (!file->close()) {
        set_syserr(syserr_out, plat::last_error());
        return -1;
    }
    return 0;
}

}  // extern "C"
