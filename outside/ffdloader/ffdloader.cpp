// Loader of the described-file access library: each c_ entry forwards to
// the export of the same name without the prefix in the library that the
// descriptor names (looked for in the descriptor's folder). While that
// library is absent every member counts as not found.
#include <dlfcn.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "analyzer/outside.h"

namespace {

using Entry = int32_t (*)(FfdFileBlock*);

void* g_library = nullptr;
std::string g_path;

void* Library(const FfdDescriptor* d) {
    if (!d || !d->libraryName) return nullptr;
    std::string name = d->libraryName;
    if (name.size() > 4 && (name.compare(name.size() - 4, 4, ".dll") == 0 ||
                            name.compare(name.size() - 4, 4, ".DLL") == 0)) {
        name = name.substr(0, name.size() - 4) + ".so";
    }
    std::string folder = d->folder ? d->folder : "";
    if (folder.empty()) return nullptr;  // never search the system path
    if (folder.back() != '/') folder += '/';
    std::string path = folder + name;
    if (g_library && path == g_path) return g_library;
    if (g_library) dlclose(g_library);
    g_library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    g_path = g_library ? path : std::string();
    return g_library;
}

int32_t Forward(const char* name, FfdFileBlock* block, FfdDescriptor* d, int32_t absent) {
    void* lib = Library(d);
    if (!lib) return absent;
    auto f = reinterpret_cast<Entry>(dlsym(lib, name));
    return f ? f(block) : absent;
}

}  // namespace

#define FFD_EXPORT extern "C" __attribute__((visibility("default")))

FFD_EXPORT int32_t c_fivlffd(FfdFileBlock* b, FfdDescriptor* d) {
    return Forward("fivlffd", b, d, -7);
}
FFD_EXPORT int32_t c_fiopffd(FfdFileBlock* b, FfdDescriptor* d) {
    return Forward("fiopffd", b, d, -8);
}
FFD_EXPORT int32_t c_firdffd(FfdFileBlock* b, FfdDescriptor* d) {
    return Forward("firdffd", b, d, -1);
}
FFD_EXPORT int32_t c_fissffd(FfdFileBlock* b, FfdDescriptor* d) {
    return Forward("fissffd", b, d, -1);
}
FFD_EXPORT int32_t c_ficlffd(FfdFileBlock* b, FfdDescriptor* d) {
    return Forward("ficlffd", b, d, -1);
}
FFD_EXPORT int32_t c_ficnffd(FfdFileBlock* b, FfdDescriptor* d) {
    return Forward("ficnffd", b, d, -1);
}
