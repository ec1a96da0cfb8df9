// Test double of the form-definition reader: a member is a text file whose
// lines it serves one by one; a member whose name holds "INCOMPLETE" is an
// incomplete descriptor.
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "analyzer/outside.h"

namespace {
std::FILE* g_file = nullptr;
}

extern "C" __attribute__((visibility("default"))) uint16_t frreccr(FormReaderBlock* b) {
    switch (b->operation) {
        case 1:
            if (b->path && std::strstr(b->path, "INCOMPLETE")) return 0xFFE4;
            g_file = b->path ? std::fopen(b->path, "rb") : nullptr;
            return g_file ? 0 : 0xFFEC;
        case 2: {
            if (!g_file || !std::fgets(b->line, 263, g_file)) return 0xFFFC;
            size_t n = std::strlen(b->line);
            if (n && b->line[n - 1] == '\n') b->line[n - 1] = '\0';
            return 0;
        }
        case 3:
            if (g_file) std::fclose(g_file);
            g_file = nullptr;
            return 0;
        default:
            return 0xFFFF;
    }
}
