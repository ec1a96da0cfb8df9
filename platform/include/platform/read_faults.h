// Reads that fail on purpose, for tests: what a program does when a disk
// gives an I/O error in the middle of a file (EIO, system error 31).
//
// While a fault is armed, reads of the platform layer's files fail as the
// fault says: File::read and read_exact, and through them read_file,
// copy_file and everything built on File; code that reads a file through
// calls of its own (positioned reads of the indexed-file manager) asks
// readable() and failed_read() below. A failed read returns -1 (false) with
// last_error() 31 and errno EIO, as the system's read would.
//
// Disarmed, which is how every program runs, a read pays one relaxed atomic
// load. The hooks are process-wide; tests arm them through
// testsupport::FailReads (testsupport/read_failure.h).
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace plat::fault {

struct ReadFault {
    // Only reads of files whose path contains this; empty: every file.
    std::string path_part;
    // > 0: the nth read of such a file from now on (1 = the next) fails,
    // and with persist every later one too.
    long nth = 0;
    bool persist = false;
    // >= 0 (with nth 0): every read that reaches this byte of such a file
    // fails, as long as the file holds the byte; a read from before it that
    // would cross it fails as well, once the bytes before it were read (the
    // system's read gives the short count first and the error on the next
    // call, which File::read makes).
    std::int64_t from_byte = -1;
};

// Arms a fault in place of any armed before; the count of failed reads
// starts again from 0.
void fail_reads(const ReadFault& fault);
// Disarms it (clear() in files.h does too).
void clear_read_faults();
// How many reads failed since the fault was armed.
long failed_reads();

extern std::atomic<bool> g_reads_armed;
inline bool reads_armed() {
    return g_reads_armed.load(std::memory_order_relaxed);
}

// For a read of size bytes at offset of the file at path, file_size bytes
// long, with a fault armed: how many bytes may be read. Less than size means
// the read fails once that many were read (0: at once); when fewer come (the
// end of the file) it does not fail. Call only when reads_armed().
std::size_t readable(std::string_view path, std::int64_t offset, std::size_t size,
                     std::int64_t file_size);
// Counts a failed read and sets its error (31, errno EIO); returns -1.
std::int64_t failed_read();

}  // namespace plat::fault
