// A caller's sequential stream over bytes in memory, for tests that hand the XML library a
// stream of their own (a system id over a stream, an input source's byte stream).
#pragma once

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

#include "markscan/bytestream.h"

namespace testsupport {

// Reads the bytes once; what is written is kept in `written`.
class MemoryXmlStream : public RAVAZ::CXmlSequentialStream {
  public:
    explicit MemoryXmlStream(std::string bytes) : data(std::move(bytes)) {}
    void Open() override {}
    void Close() override {}
    unsigned long Read(void* buffer, unsigned long count) override {
        unsigned long n = std::min<unsigned long>(count, data.size() - position);
        std::memcpy(buffer, data.data() + position, n);
        position += n;
        return n;
    }
    unsigned long Write(const void* buffer, unsigned long count) override {
        written.append(static_cast<const char*>(buffer), count);
        return count;
    }
    std::string data, written;
    size_t position = 0;
};

}  // namespace testsupport
