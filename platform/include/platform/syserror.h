// System error numbers.
//
// The suite reports failed system calls with the numbers its users and its
// message texts know ("Call : CreateFile, Error : 32"), so the platform layer
// speaks those numbers too: every failing call of files, modules and code
// pages leaves one of the numbers below in the calling thread's last error,
// mapped from errno where the failure came from the C library.
#pragma once

#include <cstdint>
#include <string>

namespace plat {

enum SystemError : std::uint32_t {
    kErrorSuccess = 0,
    kErrorInvalidFunction = 1,
    kErrorFileNotFound = 2,
    kErrorPathNotFound = 3,
    kErrorTooManyOpenFiles = 4,
    kErrorAccessDenied = 5,
    kErrorInvalidHandle = 6,
    kErrorNotEnoughMemory = 8,
    kErrorInvalidData = 13,
    kErrorNoMoreFiles = 18,
    kErrorWriteProtect = 19,
    kErrorNotReady = 21,
    kErrorSeek = 25,
    kErrorWriteFault = 29,
    kErrorReadFault = 30,
    kErrorGenFailure = 31,
    kErrorSharingViolation = 32,
    kErrorLockViolation = 33,
    kErrorHandleEof = 38,
    kErrorNotSupported = 50,
    kErrorFileExists = 80,
    kErrorInvalidParameter = 87,
    kErrorBrokenPipe = 109,
    kErrorOpenFailed = 110,
    kErrorBufferOverflow = 111,
    kErrorDiskFull = 112,
    kErrorInsufficientBuffer = 122,
    kErrorInvalidName = 123,
    kErrorModNotFound = 126,
    kErrorProcNotFound = 127,
    kErrorNegativeSeek = 131,
    kErrorDirNotEmpty = 145,
    kErrorNotLocked = 158,
    kErrorBusy = 170,
    kErrorAlreadyExists = 183,
    kErrorBadExeFormat = 193,
    kErrorFilenameExcedRange = 206,
    kErrorDirectory = 267,
    kErrorNoUnicodeTranslation = 1113,
    kErrorDllInitFailed = 1114,
};

// The number for an errno value (ENOENT -> 2, EACCES -> 5, ENOSPC -> 112, ...);
// unknown values give kErrorGenFailure.
std::uint32_t error_from_errno(int errno_value);

// The calling thread's last error, set by every platform call that fails
// (and left alone by calls that succeed, as the system does).
std::uint32_t last_error();
void set_last_error(std::uint32_t error);

// Sets the last error from errno (or from the given value) and returns it.
std::uint32_t set_last_error_from_errno();
std::uint32_t set_last_error_from_errno(int errno_value);

// A short English description of a number, e.g. "The system cannot find the
// file specified." for 2; unknown numbers give "Unknown error <n>.".
std::string error_text(std::uint32_t error);

}  // namespace plat
