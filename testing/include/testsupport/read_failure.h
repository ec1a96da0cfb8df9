// Makes reads of files fail on purpose (EIO, system error 31), to see what a
// program does when a disk gives an I/O error in the middle of a file: the
// platform layer's read hook (platform/read_faults.h), armed for the life of
// an object. The test links platform.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "platform/read_faults.h"

namespace testsupport {

// While alive, reads fail as made: the nth read (1 = the next one) or every
// read from the nth on, or every read that reaches byte n of a file; only
// reads of files whose path contains `name` when one is given. Reads are
// those of the platform layer's files, whatever thread makes them.
class FailReads {
  public:
    static FailReads Nth(long nth, std::string name = {}) {
        return FailReads(plat::fault::ReadFault{std::move(name), nth, false, -1});
    }
    static FailReads FromNth(long nth, std::string name = {}) {
        return FailReads(plat::fault::ReadFault{std::move(name), nth, true, -1});
    }
    static FailReads FromByte(std::int64_t byte, std::string name = {}) {
        return FailReads(plat::fault::ReadFault{std::move(name), 0, false, byte});
    }
    ~FailReads() { plat::fault::clear_read_faults(); }
    FailReads(const FailReads&) = delete;
    FailReads& operator=(const FailReads&) = delete;

    // How many reads failed so far: a test that expects a failure checks
    // that the read it meant did fail.
    long Failed() const { return plat::fault::failed_reads(); }

  private:
    explicit FailReads(const plat::fault::ReadFault& fault) { plat::fault::fail_reads(fault); }
};

}  // namespace testsupport
