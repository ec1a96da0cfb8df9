// Loader of the described-file access library: each c_ entry forwards to
// the export of the same name without the prefix in the library that the
// descriptor names (looked for in the descriptor's folder). While that
// library is absent every member counts as not found.
#include <cstdint>
#include <cstring>
#include <string>

#include "analyzer/outside.h"
#include "platform/module.h"

namespace {

using Entry = int32_t (*)(FfdFileBlock*);

plat::ModuleHandle g_library = nullptr;
std::string g_path;

plat::ModuleHandle Library(const FfdDescriptor* d) {
    if (!d || !d->libraryName || !*d->libraryName) return nullptr;
    std::string folder = d->folder ? d->folder : "";
    if (folder.empty()) return nullptr;  // never search the system path
    if (folder.back() != '/') folder += '/';
    // "ffdaccess.dll" names ffdaccess.so in the descriptor's folder.
    std::string path = folder + plat::module_file_name(d->libraryName);
    if (g_library && path == g_path) return g_library;
    if (g_library) plat::free_module(g_library);
    g_library = plat::load_module(path);
    g_path = g_library ? path : std::string();
    return g_library;
}

int32_t Forward(const char* name, FfdFileBlock* block, FfdDescriptor* d, int32_t absent) {
    plat::ModuleHandle lib = Library(d);
    if (!lib) return absent;
    auto f = reinterpret_cast<Entry>(plat::module_symbol(lib, name));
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
