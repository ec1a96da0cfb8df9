#include "analyzer/options.h"

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "analyzer/host.h"
#include "analyzer/memory.h"
#include "platform/syserror.h"

namespace ana {

const FatalTexts kPassTwoFatalTexts = {
    "Parlenta",
    {"Analysis process cannot be continued in error.\nExit application.",
     "Memory is insufficient in analyzing.\nExit application.",
     "File access error occured in analyzing.\nExit application."}};

size_t GetOtherOption(const char* profile, const char* key, char* buffer, size_t size) {
    if (!buffer || size == 0) return 0;
    std::memset(buffer, 0, size);
    if (!profile) return 0;
    return ProfileString("Other Options", key, "", buffer, size, profile);
}

namespace {

struct KindInfo {
    int kind;
    int root;  // 0 local machine, 1 current user
    const char* base;
};

const KindInfo kKinds[] = {
    {100, 1, "Software\\Vantrel\\COBOL Toolyard\\"},
    {101, 1, "Software\\Vantrel\\Benchmoor\\"},
    {102, 0, "SOFTWARE\\Vantrel\\Benchmoor\\Marvolt_32\\"},
    {103, 1, "Software\\Vantrel\\Marvolt\\"},
    {104, 0, "SOFTWARE\\Vantrel\\Benchmoor\\COBOL-TY_32\\"},
    {105, 0, ""},
    {106, 1, ""},
    {110, 0, "SOFTWARE\\Vantrel\\ORVANE\\KESTLIB\\"},
};

const KindInfo* FindKind(int kind) {
    for (const auto& k : kKinds) {
        if (k.kind == kind) return &k;
    }
    return nullptr;
}

void CopyText(char* buffer, uint32_t size, const char* s) {
    if (!buffer || size == 0) return;
    size_t n = std::strlen(s);
    if (n >= size) n = size - 1;
    std::memcpy(buffer, s, n);
    buffer[n] = '\0';
}

}  // namespace

int OpenProductKey(int kind, const char* subPath, ProductKey* key, int mode) {
    const KindInfo* info = FindKind(kind);
    if (!info || !key) return kRegBadKind;
    key->open = false;
    if (mode < 0 || mode > 2) return kRegNoKey;
    std::string keyPath = std::string(info->base) + (subPath ? subPath : "");
    if (!keyPath.empty() && keyPath.back() == '\\') keyPath.pop_back();
    if (!RegistryOpenKey(info->root, keyPath, mode)) return kRegNoKey;
    key->root = info->root;
    key->path = keyPath;
    key->mode = mode;
    key->open = true;
    return kRegOk;
}

void CloseProductKey(ProductKey* key) {
    if (key) key->open = false;
}

int ListRegistryValueNames(const ProductKey& key, char* buffer, uint32_t* size) {
    if (!key.open || !buffer || !size) return kRegBadKind;
    std::vector<std::string> names;
    if (!RegistryValueNames(key.root, key.path, &names)) return kRegNoKey;
    uint32_t total = 1, used = 0;
    int result = kRegOk;
    for (const auto& n : names) {
        uint32_t len = static_cast<uint32_t>(n.size() + 1);
        total += len;
        if (used + len + 1 > *size) {
            result = kRegSmall;
            continue;
        }
        std::memcpy(buffer + used, n.c_str(), len);
        used += len;
    }
    if (used < *size) buffer[used] = '\0';
    *size = total;
    return result;
}

int ReadRegistryValue(int kind, const char* subPath, const char* valueName, const char* def,
                      char* buffer, uint32_t* size) {
    if (!FindKind(kind) || !buffer || !size) return kRegBadKind;
    const char* d = def ? def : "";
    CopyText(buffer, *size, d);
    ProductKey key;
    int r = OpenProductKey(kind, subPath, &key, 0);
    if (r != kRegOk) return r;
    if (!valueName) {
        r = ListRegistryValueNames(key, buffer, size);
        CloseProductKey(&key);
        return r;
    }
    std::string value;
    bool keyFound = false;
    bool found = RegistryString(key.root, key.path, valueName, &value, &keyFound);
    CloseProductKey(&key);
    if (!found) {
        CopyText(buffer, *size, d);
        return keyFound ? kRegNoValue : kRegNoKey;
    }
    uint32_t need = static_cast<uint32_t>(value.size() + 1);
    if (need > *size) {
        CopyText(buffer, *size, d);
        *size = need;
        return kRegSmall;
    }
    std::memcpy(buffer, value.c_str(), need);
    *size = need;
    return kRegOk;
}

int GetProductDirectory(const char* subKey, char* buffer, uint32_t* size) {
    uint32_t capacity = *size;
    int r;
    if (subKey) {
        std::string path = std::string("SOFTWARE\\Vantrel\\Benchmoor\\") + subKey;
        r = ReadRegistryValue(105, path.c_str(), "Product_Directory", "", buffer, size);
    } else {
        r = ReadRegistryValue(105, "SOFTWARE\\Vantrel\\ORVANE\\KESTLIB\\", "Product_Directory", "",
                              buffer, size);
    }
    if (r != kRegOk) return r;
    size_t len = std::strlen(buffer);
    if (len > 0 && buffer[len - 1] != '/') {
        if (len + 2 > capacity) {
            *size = static_cast<uint32_t>(len + 2);
            return kRegSmall;
        }
        buffer[len] = '/';
        buffer[len + 1] = '\0';
    }
    return kRegOk;
}

size_t GetAnalyzerDirectory(char* buffer, size_t size) {
    if (!buffer || size == 0) return 0;
    uint32_t sz = static_cast<uint32_t>(size);
    buffer[0] = '\0';
    if (GetProductDirectory(nullptr, buffer, &sz) != kRegOk) {
        buffer[0] = '\0';
        return 0;
    }
    size_t len = std::strlen(buffer);
    if (len == 0) return 0;
    return len;
}

namespace {

// The helper libraries that keep nothing from one call to the next (the
// option parser, the form-record reader and the source converter) stay
// loaded from their first use until this pass library is unloaded, and so
// may others that a caller knows were not used (KeepLibraryLoaded). Every
// call still loads and frees them by name, and a library that has gone from
// the folder still fails its load; only the unloading between calls is
// saved, which cost more than the analysis of a small program (every unload
// unmaps the library, and each processor the process ran on has to hear of
// it).
bool KeepsNoState(const char* fileName) {
    for (const char* name : {"compopts.dll", "formrec.dll", "srcconv.dll"})
        if (std::strcmp(fileName, name) == 0) return true;
    return false;
}

class ResidentLibraries {
  public:
    ~ResidentLibraries() {
        for (auto& [path, module] : kept_) ModuleFree(module);
    }
    void Loaded(void* module, const std::string& path) { paths_[module] = path; }
    void Keep(void* module) {
        auto it = paths_.find(module);
        if (it == paths_.end() || kept_.count(it->second)) return;
        if (void* extra = ModuleLoad(it->second)) kept_.emplace(it->second, extra);
    }
    void Drop(void* module) {
        auto it = paths_.find(module);
        if (it == paths_.end()) return;
        auto kept = kept_.find(it->second);
        if (kept == kept_.end()) return;
        ModuleFree(kept->second);
        kept_.erase(kept);
    }

  private:
    std::map<void*, std::string> paths_;  // every library loaded, by handle
    std::map<std::string, void*> kept_;   // the extra reference of each kept one
};

ResidentLibraries& Residents() {
    static ResidentLibraries residents;
    return residents;
}

}  // namespace

void* LoadAnalyzerLibrary(const char* subKey, const char* fileName, uint32_t* status) {
    uint32_t dummy;
    if (!status) status = &dummy;
    if (!fileName || !*fileName) {
        *status = kLoadNoName;
        return nullptr;
    }
    char folder[1024] = {};
    uint32_t sz = 1023;
    if (const int r = GetProductDirectory(subKey, folder, &sz); r != kRegOk) {
        // A folder that is there but does not fit is told apart from none.
        *status = r == kRegSmall ? kLoadTooLong : kLoadNoFolder;
        return nullptr;
    }
    std::string path = folder;
    // An empty install folder would hand a bare name to the system loader,
    // which then searches folders the suite does not control: refuse it.
    if (path.empty()) {
        *status = kLoadNoFolder;
        return nullptr;
    }
    NormalizeFolder(path, true);
    path += fileName;
    if (path.size() >= 1023) {
        *status = kLoadTooLong;
        return nullptr;
    }
    void* h = ModuleLoad(path);
    // A failed load passes on the system's error code of it (126 no such
    // module, 193 not a library, ...).
    const uint32_t error = h ? 0 : plat::last_error();
    *status = h ? kLoadOk : error != 0 ? error : 2;
    if (h) {
        Residents().Loaded(h, path);
        if (KeepsNoState(fileName)) Residents().Keep(h);
    }
    return h;
}

void ReleaseLibrary(void* module) {
    ModuleFree(module);
}

void KeepLibraryLoaded(void* module) {
    if (module) Residents().Keep(module);
}

void LetLibraryUnload(void* module) {
    if (module) Residents().Drop(module);
}

void NormalizeFolder(std::string& path, bool add) {
    if (path.empty()) return;
    if (add) {
        if (path.back() != '/') path += '/';
    } else if (path.size() > 1 && path.back() == '/') {
        path.pop_back();
    }
}

void SplitSourcePath(const char* path, std::string* folder, std::string* name) {
    std::string p = path ? path : "";
    size_t slash = p.rfind('/');
    std::string f = slash == std::string::npos ? std::string() : p.substr(0, slash + 1);
    std::string n = slash == std::string::npos ? p : p.substr(slash + 1);
    if (f.size() > 1 && f.back() == '/') f.pop_back();
    if (folder) *folder = f.size() < 1024 ? f : std::string();
    if (name) *name = n.size() < 256 ? n : std::string();
}

namespace {
const FatalTexts* g_fatalTexts = &kPassTwoFatalTexts;
}

void SetFatalTexts(const FatalTexts* texts) {
    g_fatalTexts = texts ? texts : &kPassTwoFatalTexts;
}

void AnalyzerFatal(int code) {
    const char* text = code >= 0 && code <= 2 ? g_fatalTexts->texts[code] : "";
    ShowFatalMessage(g_fatalTexts->caption, text);
    throw AnalyzerFatalError{code};
}

}  // namespace ana
