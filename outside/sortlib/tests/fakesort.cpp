// A scripted sort library for the callers' tests: FAKESORT_OPEN and
// FAKESORT_CLOSE give the results of the two calls (default 0),
// FAKESORT_DETAIL the detail code; each call appends a line to the file
// FAKESORT_LOG describing the blocks it was handed. An open that returns 0
// or a warning copies the input to the output unchanged.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "sortlib/sortlib.h"

namespace {

int EnvInt(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::atoi(v) : 0;
}

void Log(const char* text) {
    if (const char* path = std::getenv("FAKESORT_LOG")) {
        if (std::FILE* f = std::fopen(path, "a")) {
            std::fputs(text, f);
            std::fclose(f);
        }
    }
}

}  // namespace

extern "C" {

__attribute__((visibility("default"))) int bsrtopen(uint32_t code, void* handle, void* record,
                                                    void* result, void* keys, void* files,
                                                    void* options) {
    (void)handle, (void)options;
    const auto* r = static_cast<const unsigned char*>(record);
    const auto* k = static_cast<const sortlib::KeyBlock*>(keys);
    const auto* d = static_cast<const sortlib::FileDescriptor*>(files);
    char line[512];
    std::snprintf(line, sizeof line,
                  "open code=%x reclen=%u marks=%02x%02x%02x%02x%02x%02x keys=%u pos=%u len=%u "
                  "type=%02x order=%02x inputs=%u\n",
                  code, r[12] | r[13] << 8 | r[14] << 16 | unsigned(r[15]) << 24, r[4], r[5], r[6],
                  r[9], r[10], r[11], k->count, k->position, k->length, k->type, k->order,
                  d->inputs->count);
    Log(line);
    const int rc = EnvInt("FAKESORT_OPEN");
    const int detail = EnvInt("FAKESORT_DETAIL");
    std::memcpy(static_cast<unsigned char*>(result) + 4, &detail, 4);
    if (rc == 0 || rc > 0) {
        std::FILE* in = std::fopen(d->inputs->names[0], "rb");
        std::FILE* out = std::fopen(d->output, "wb");
        char buffer[4096];
        size_t n;
        while (in && out && (n = std::fread(buffer, 1, sizeof buffer, in)) > 0)
            std::fwrite(buffer, 1, n, out);
        if (in) std::fclose(in);
        if (out) std::fclose(out);
    } else if (rc == -1) {
        // A failure half-way: a partial output is left behind.
        if (std::FILE* out = std::fopen(d->output, "wb")) {
            std::fputs("partial", out);
            std::fclose(out);
        }
    }
    return rc;
}

__attribute__((visibility("default"))) int bsrtclse(uint32_t code, void* handle, void* record,
                                                    void* result) {
    (void)code, (void)handle, (void)record, (void)result;
    Log("close\n");
    return EnvInt("FAKESORT_CLOSE");
}
}
