// comreg: registers and unregisters in-process servers and shows what the
// registry holds for classes.
//
//   comreg register <server.so>     runs the server's DllRegisterServer
//   comreg unregister <server.so>   runs its DllUnregisterServer
//   comreg dump [<ProgID>|<{CLSID}>] the rows of one class, or of every class
//
// The registry store is the one ORVANE_REGISTRY (or the user's default) names.
// Exit codes: 0 done, 1 the server or the registry failed, 2 a usage error.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/com/registration.h"
#include "platform/module.h"
#include "platform/registry.h"

using namespace plat;

namespace {

int usage() {
    std::fprintf(stderr,
                 "usage: comreg register <server>\n"
                 "       comreg unregister <server>\n"
                 "       comreg dump [<ProgID> | <{CLSID}>]\n");
    return 2;
}

void printHr(const char* what, HRESULT hr) {
    std::printf("%s: 0x%08X %s\n", what, static_cast<unsigned>(hr), HResultText(hr));
}

int runEntry(const std::string& given, const char* entry) {
    // The rows name the server by its full path.
    char* full = ::realpath(given.c_str(), nullptr);
    if (full == nullptr) {
        std::fprintf(stderr, "comreg: cannot find %s\n", given.c_str());
        return 1;
    }
    const std::string path = full;
    std::free(full);
    Module server;
    if (!server.load(path)) {
        std::fprintf(stderr, "comreg: cannot load %s: %s\n", path.c_str(),
                     server.error_text().c_str());
        return 1;
    }
    auto fn = server.entry<HRESULT (*)()>(entry);
    if (fn == nullptr) {
        std::fprintf(stderr, "comreg: %s has no %s entry point\n", path.c_str(), entry);
        return 1;
    }
    const HRESULT hr = fn();
    printHr(entry, hr);
    return FAILED(hr) ? 1 : 0;
}

void dumpClass(const std::string& clsid) {
    const std::string key = "CLSID\\" + clsid;
    std::string value;
    std::printf("%s\n", clsid.c_str());
    if (ReadClassesValue(key, "", &value)) std::printf("  description: %s\n", value.c_str());
    for (const char* sub :
         {"ProgID", "VersionIndependentProgID", "InprocServer32", "TypeLib", "Version"})
        if (ReadClassesValue(key + "\\" + sub, "", &value))
            std::printf("  %s: %s\n", sub, value.c_str());
    if (ReadClassesValue(key + "\\InprocServer32", "ThreadingModel", &value))
        std::printf("  ThreadingModel: %s\n", value.c_str());
}

int dump(const std::string& which) {
    if (!which.empty()) {
        GUID g{};
        std::string clsid = which;
        if (!GuidFromString(which, &g)) {
            const std::u16string wide = Utf8ToUtf16(which);
            const HRESULT hr = CLSIDFromProgID(wide.c_str(), &g);
            if (FAILED(hr)) {
                std::fprintf(stderr, "comreg: %s: 0x%08X %s\n", which.c_str(),
                             static_cast<unsigned>(hr), HResultText(hr));
                return 1;
            }
        }
        clsid = GuidToString(g);
        std::string value;
        if (!ReadClassesValue("CLSID\\" + clsid, "", &value) &&
            !ReadClassesValue("CLSID\\" + clsid + "\\InprocServer32", "", &value)) {
            std::fprintf(stderr, "comreg: %s: class not registered\n", clsid.c_str());
            return 1;
        }
        dumpClass(clsid);
        return 0;
    }
    // Every class of both roots (the user's first, as lookups see them).
    const std::pair<RegRoot, const char*> roots[] = {
        {RegRoot::CurrentUser, "Software\\Classes\\CLSID"},
        {RegRoot::LocalMachine, "SOFTWARE\\Classes\\CLSID"}};
    for (const auto& [root, path] : roots) {
        RegKey key;
        if (reg_open_key(root, path, RegAccess::Read, key) != kRegSuccess) continue;
        std::string name;
        for (std::uint32_t i = 0; reg_enum_key(key, i, name) == kRegSuccess; ++i) dumpClass(name);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return usage();
    const std::string verb = argv[1];
    if (verb == "register" && argc == 3) return runEntry(argv[2], "DllRegisterServer");
    if (verb == "unregister" && argc == 3) return runEntry(argv[2], "DllUnregisterServer");
    if (verb == "dump" && argc <= 3) return dump(argc == 3 ? argv[2] : "");
    return usage();
}
