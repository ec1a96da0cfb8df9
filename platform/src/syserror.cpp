/*
 * Turns failures between three forms: a POSIX errno value, a numeric error code and an English
 * sentence. An errno goes through error_from_errno into a slot that belongs to the calling thread,
 * and last_error reads it back from there. error_text works only on the code it is given and
 * leaves the slot alone. Reading the slot does not clear it, so a code stays until the same thread
 * stores another one.
 */
#include "platform/syserror.h"

#include <cerrno>

namespace plat {

namespace {
// Each thread starts with its own 0, so no lock is needed, but a code must be read on the thread
// that stored it.
thread_local std::uint32_t t_last_error = 0;
}

// Several errno values share one code, so the errno cannot be recovered from the result: EACCES,
// EPERM and EISDIR all give kErrorAccessDenied. It touches neither errno nor the thread's slot.
std::uint32_t error_from_errno(int e) {
    switch (e) {
        case 0:
            return kErrorSuccess;
        case ENOENT:
            return kErrorFileNotFound;
        case ENOTDIR:
            return kErrorPathNotFound;
        // EMFILE is the limit of this process and ENFILE that of the whole system; callers cannot
        // tell them apart afterwards.
        case EMFILE:
        case ENFILE:
            return kErrorTooManyOpenFiles;
        case EACCES:
        case EPERM:
        case EISDIR:
            return kErrorAccessDenied;
        case EROFS:
            return kErrorWriteProtect;
        case EBADF:
            return kErrorInvalidHandle;
        case ENOMEM:
            return kErrorNotEnoughMemory;
        case EEXIST:
            return kErrorAlreadyExists;
        // A used-up quota or a file over its size limit also counts as a full disk, even when the
        // volume still has free space.
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return kErrorDiskFull;
        case EINVAL:
            return kErrorInvalidParameter;
        case ENAMETOOLONG:
            return kErrorFilenameExcedRange;
        case ENOTEMPTY:
            return kErrorDirNotEmpty;
        case EBUSY:
        case ETXTBSY:
            return kErrorBusy;
        // On Linux EWOULDBLOCK has the same value, so a refused non-blocking flock lands here too,
        // and a separate label for it would not compile.
        case EAGAIN:
            return kErrorLockViolation;
        case EPIPE:
            return kErrorBrokenPipe;
        case EIO:
            return kErrorGenFailure;
        case ESPIPE:
            return kErrorSeek;
        case EXDEV:
            return kErrorNotSupported;
        case ELOOP:
            return kErrorInvalidName;
        case ENOSYS:
        case EOPNOTSUPP:
            return kErrorNotSupported;
        // An errno without a case becomes the same general failure as EIO; only 0 is mapped to
        // kErrorSuccess.
        default:
            return kErrorGenFailure;
    }
}

std::uint32_t last_error() {
    return t_last_error;
}

// Stores the code unchanged, so passing kErrorSuccess is how a caller wipes an earlier error.
void set_last_error(std::uint32_t error) {
    t_last_error = error;
}

// Call this straight after the failing call, because library calls made in between, even cleanup,
// may overwrite errno.
std::uint32_t set_last_error_from_errno() {
    return set_last_error_from_errno(errno);
}

// Takes an errno saved earlier, for callers that must clean up before they report. The stored code
// is also returned, so ENOENT can be recorded and passed on as kErrorFileNotFound in one
// statement.
std::uint32_t set_last_error_from_errno(int errno_value) {
    t_last_error = error_from_errno(errno_value);
    return t_last_error;
}

std::string error_text(std::uint32_t error) {
    switch (error) {
        case kErrorSuccess:
            return "The operation completed successfully.";
        case kErrorInvalidFunction:
            return "Incorrect function.";
        case kErrorFileNotFound:
            return "The system cannot find the file specified.";
        case kErrorPathNotFound:
            return "The system cannot find the path specified.";
        case kErrorTooManyOpenFiles:
            return "The system cannot open the file.";
        case kErrorAccessDenied:
            return "Access is denied.";
        case kErrorInvalidHandle:
            return "The handle is invalid.";
        case kErrorNotEnoughMemory:
            return "Not enough storage is available to process this command.";
        case kErrorInvalidData:
            return "The data is invalid.";
        case kErrorNoMoreFiles:
            return "There are no more files.";
        case kErrorWriteProtect:
            return "The media is write protected.";
        case kErrorNotReady:
            return "The device is not ready.";
        case kErrorSeek:
            return "The drive cannot locate a specific area or track on the disk.";
        case kErrorWriteFault:
            return "The system cannot write to the specified device.";
        case kErrorReadFault:
            return "The system cannot read from the specified device.";
        case kErrorGenFailure:
            return "A device attached to the system is not functioning.";
        case kErrorSharingViolation:
            // The compiler joins the two literals, so the space before the closing quote keeps the
            // words apart.
            return "The process cannot access the file because it is being used by another "
                   "process.";
        case kErrorLockViolation:
            return "The process cannot access the file because another process has locked a "
                   "portion of the file.";
        case kErrorHandleEof:
            return "Reached the end of the file.";
        case kErrorNotSupported:
            return "The request is not supported.";
        case kErrorFileExists:
            return "The file exists.";
        case kErrorInvalidParameter:
            return "The parameter is incorrect.";
        case kErrorBrokenPipe:
            return "The pipe has been ended.";
        case kErrorOpenFailed:
            return "The system cannot open the device or file specified.";
        case kErrorBufferOverflow:
            return "The file name is too long.";
        case kErrorDiskFull:
            return "There is not enough space on the disk.";
        case kErrorInsufficientBuffer:
            return "The data area passed to a system call is too small.";
        case kErrorInvalidName:
            return "The filename, directory name, or volume label syntax is incorrect.";
        case kErrorModNotFound:
            return "The specified module could not be found.";
        case kErrorProcNotFound:
            return "The specified procedure could not be found.";
        case kErrorNegativeSeek:
            return "An attempt was made to move the file pointer before the beginning of the "
                   "file.";
        case kErrorDirNotEmpty:
            return "The directory is not empty.";
        case kErrorNotLocked:
            return "The segment is already unlocked.";
        case kErrorBusy:
            return "The requested resource is in use.";
        case kErrorAlreadyExists:
            return "Cannot create a file when that file already exists.";
        case kErrorBadExeFormat:
            return "The file is not a valid application or library.";
        case kErrorFilenameExcedRange:
            return "The filename or extension is too long.";
        case kErrorDirectory:
            return "The directory name is invalid.";
        case kErrorNoUnicodeTranslation:
            return "No mapping for the Unicode character exists in the target multi-byte code "
                   "page.";
        case kErrorDllInitFailed:
            return "A dynamic link library (DLL) initialization routine failed.";
        // Codes without a text keep their number, printed as unsigned decimal: 0xFFFFFFFF would
        // end up as 4294967295, not -1.
        default:
            return "Unknown error " + std::to_string(error) + ".";
    }
}

}  // namespace plat
