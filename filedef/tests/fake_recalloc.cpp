// Test double of the outside file layer recalloc: files on the local disk,
// with a drive class and failures set by the tests through
// fake_recalloc_set(name, value): "class" (the raw class _BASEGetFileType
// answers), "fail_create" (BASECreateFile fails with that error word),
// "error_size" (_BASEError writes that length into the size word, as a
// layer may). fake_recalloc_count(name) counts calls ("create", "read",
// "write", "delete", "delete with out block", "close", "type"), and under
// "error size in" tells the size word _BASEError last found;
// fake_recalloc_last_access() tells the access word of the last create.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>

namespace {

std::map<std::string, int> g_set, g_count;
int g_error = 0;
std::int32_t g_lastAccess = 0;

}  // namespace

#define FAKE_EXPORT extern "C" __attribute__((visibility("default")))

FAKE_EXPORT void fake_recalloc_set(const char* name, int value) {
    g_set[name] = value;
}
FAKE_EXPORT int fake_recalloc_count(const char* name) {
    return g_count[name];
}
FAKE_EXPORT std::int32_t fake_recalloc_last_access() {
    return g_lastAccess;
}

FAKE_EXPORT std::int32_t _BASEGetFileType(const char* prefix) {
    ++g_count["type"];
    g_count[std::string("prefix:") + prefix] += 1;
    return g_set.count("class") ? g_set["class"] : 0x20;
}

FAKE_EXPORT std::intptr_t BASECreateFile(const char* name, std::int32_t access, std::int32_t,
                                         void* outBlock, char*, std::int32_t, char*, std::int32_t,
                                         char*, std::int32_t*) {
    ++g_count["create"];
    g_lastAccess = access;
    if (access == 0x200) {
        ++g_count["delete"];
        if (outBlock) ++g_count["delete with out block"];
        return std::remove(name) == 0 ? 1 : -1;
    }
    if (g_set["fail_create"]) {
        g_error = g_set["fail_create"];
        return -1;
    }
    const char* mode = access == 0x40 ? "rb" : (access & 0x1000) ? "w+b" : "r+b";
    FILE* f = std::fopen(name, mode);
    if (!f) {
        g_error = 2;
        return -1;
    }
    return reinterpret_cast<std::intptr_t>(f);
}

FAKE_EXPORT std::int32_t BASEReadFile(std::intptr_t h, void* buffer, std::int32_t count) {
    ++g_count["read"];
    return static_cast<std::int32_t>(
        std::fread(buffer, 1, static_cast<size_t>(count), reinterpret_cast<FILE*>(h)));
}

FAKE_EXPORT std::int32_t BASEWriteFile(std::intptr_t h, const void* buffer, std::int32_t count) {
    ++g_count["write"];
    return static_cast<std::int32_t>(
        std::fwrite(buffer, 1, static_cast<size_t>(count), reinterpret_cast<FILE*>(h)));
}

FAKE_EXPORT std::int32_t BASESetFilePointer(std::intptr_t h, std::int32_t distance,
                                            std::int32_t method) {
    FILE* f = reinterpret_cast<FILE*>(h);
    if (std::fseek(f, distance, method == 0 ? SEEK_SET : SEEK_CUR) != 0) return -1;
    return static_cast<std::int32_t>(std::ftell(f));
}

FAKE_EXPORT std::int32_t BASECloseHandle(std::intptr_t h, std::int32_t) {
    ++g_count["close"];
    return std::fclose(reinterpret_cast<FILE*>(h)) == 0 ? 1 : 0;
}

FAKE_EXPORT std::int32_t BASEDeleteFile(const char*) {
    return 0;
}

FAKE_EXPORT std::int32_t _BASEError(std::int32_t* word, char* message, std::int32_t* size,
                                    std::int32_t* systemCode) {
    g_count["error size in"] = *size;
    if (g_set["error_size"]) *size = g_set["error_size"];
    if (g_error == 2 || g_error == 183) {
        // A plain system error ("not found", "already exists"): no text, the
        // code goes back to the caller.
        *systemCode = g_error;
        return 0;
    }
    *word = g_error;
    std::snprintf(message, static_cast<size_t>(*size & 0xFFFF), "layer error %d", g_error);
    return 1;
}
