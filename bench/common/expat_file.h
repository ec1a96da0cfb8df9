// The benchmarks' in-process expat side: a file fed to a parser the caller set up, in 64 KB
// blocks read into expat's own buffer.
#pragma once

#include <expat.h>

#include <cstdio>
#include <string>

namespace sidebyside {

// Parses the file at path with parser; false (the reason on standard error) when the file
// cannot be read or is not well-formed.
inline bool expatParseFile(XML_Parser parser, const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    bool ok = f != nullptr;
    while (ok) {
        void* buffer = XML_GetBuffer(parser, 1 << 16);
        const size_t n = buffer ? std::fread(buffer, 1, 1 << 16, f) : 0;
        const bool last = n == 0;
        ok = buffer != nullptr &&
             XML_ParseBuffer(parser, static_cast<int>(n), last ? 1 : 0) == XML_STATUS_OK;
        if (last) break;
    }
    if (!ok) std::fprintf(stderr, "expat: %s\n", XML_ErrorString(XML_GetErrorCode(parser)));
    if (f) std::fclose(f);
    return ok;
}

}  // namespace sidebyside
