#include "analyzer/host.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace ana {

namespace {

std::string Trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return {};
    size_t e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

bool SameNoCase(const std::string& a, const char* b) {
    size_t n = std::strlen(b);
    if (a.size() != n) return false;
    for (size_t i = 0; i < n; ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]);
        unsigned char y = static_cast<unsigned char>(b[i]);
        if (x >= 'a' && x <= 'z') x = static_cast<unsigned char>(x - 32);
        if (y >= 'a' && y <= 'z') y = static_cast<unsigned char>(y - 32);
        if (x != y) return false;
    }
    return true;
}

std::string g_moduleError;
FatalMessageHook g_fatalHook = nullptr;

}  // namespace

size_t ProfileString(const char* section, const char* key, const char* def, char* buffer,
                     size_t size, const char* path) {
    std::string value = def ? def : "";
    if (path && *path) {
        std::ifstream in(path, std::ios::binary);
        std::string line;
        bool inSection = false;
        while (in && std::getline(in, line)) {
            std::string t = Trim(line);
            if (!t.empty() && t[0] == '[') {
                size_t close = t.find(']');
                inSection =
                    close != std::string::npos && SameNoCase(Trim(t.substr(1, close - 1)), section);
                continue;
            }
            if (!inSection) continue;
            size_t eq = t.find('=');
            if (eq == std::string::npos) continue;
            if (!SameNoCase(Trim(t.substr(0, eq)), key)) continue;
            value = Trim(t.substr(eq + 1));
            if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
                value.back() == value.front()) {
                value = value.substr(1, value.size() - 2);
            }
            break;
        }
    }
    if (!buffer || size == 0) return 0;
    size_t n = value.size() < size - 1 ? value.size() : size - 1;
    std::memcpy(buffer, value.data(), n);
    buffer[n] = '\0';
    return n;
}

bool WriteProfileString(const char* section, const char* key, const char* value, const char* path) {
    std::vector<std::string> lines;
    {
        std::ifstream in(path, std::ios::binary);
        std::string line;
        while (in && std::getline(in, line)) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            lines.push_back(line);
        }
    }
    bool inSection = false, done = false;
    size_t insertAt = lines.size();
    bool sectionFound = false;
    for (size_t i = 0; i < lines.size() && !done; ++i) {
        std::string t = Trim(lines[i]);
        if (!t.empty() && t[0] == '[') {
            if (inSection) {
                insertAt = i;
                break;
            }
            size_t close = t.find(']');
            inSection =
                close != std::string::npos && SameNoCase(Trim(t.substr(1, close - 1)), section);
            if (inSection) {
                sectionFound = true;
                insertAt = lines.size();
            }
            continue;
        }
        if (!inSection) continue;
        size_t eq = t.find('=');
        if (eq != std::string::npos && SameNoCase(Trim(t.substr(0, eq)), key)) {
            lines[i] = std::string(key) + "=" + value;
            done = true;
        }
    }
    if (!done) {
        if (!sectionFound) {
            lines.push_back(std::string("[") + section + "]");
            insertAt = lines.size();
        }
        lines.insert(lines.begin() + static_cast<long>(insertAt), std::string(key) + "=" + value);
    }
    std::string tmp = std::string(path) + ".new";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        for (auto& l : lines) out << l << "\r\n";
        out.flush();
        if (!out) return false;
    }
    return std::rename(tmp.c_str(), path) == 0;
}

namespace {

std::string RegistryFolder() {
    if (const char* e = std::getenv("ORVANE_REGISTRY"); e && *e) return e;
    if (const char* x = std::getenv("XDG_CONFIG_HOME"); x && *x) return std::string(x) + "/orvane";
    if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.config/orvane";
    return ".";
}

std::string Upper(std::string s) {
    for (auto& c : s) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    }
    return s;
}

// Undoes the escapes of a quoted REGEDIT4 string (\\ and \").
std::string Unquote(const std::string& s, size_t start, size_t* end) {
    std::string out;
    size_t i = start;
    for (; i < s.size() && s[i] != '"'; ++i) {
        if (s[i] == '\\' && i + 1 < s.size()) ++i;
        out += s[i];
    }
    *end = i;
    return out;
}

}  // namespace

bool RegistryString(int root, const std::string& keyPath, const std::string& valueName,
                    std::string* value, bool* keyFound) {
    if (keyFound) *keyFound = false;
    std::string file = RegistryFolder() + (root == 0 ? "/HKLM.reg" : "/HKCU.reg");
    std::string wanted = Upper(std::string(root == 0 ? "HKEY_LOCAL_MACHINE" : "HKEY_CURRENT_USER") +
                               (keyPath.empty() ? "" : "\\" + keyPath));
    std::ifstream in(file, std::ios::binary);
    std::string line;
    bool inKey = false;
    while (in && std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty() && line[0] == '[') {
            size_t close = line.rfind(']');
            inKey = close != std::string::npos && Upper(line.substr(1, close - 1)) == wanted;
            if (inKey && keyFound) *keyFound = true;
            continue;
        }
        if (!inKey || line.empty() || line[0] != '"') continue;
        size_t end;
        std::string name = Unquote(line, 1, &end);
        if (Upper(name) != Upper(valueName)) continue;
        size_t eq = line.find('=', end);
        if (eq == std::string::npos || eq + 1 >= line.size() || line[eq + 1] != '"') return false;
        *value = Unquote(line, eq + 2, &end);
        return true;
    }
    return false;
}

void* ModuleLoad(const std::string& path) {
    std::string p = path;
    if (p.size() > 4) {
        std::string ext = p.substr(p.size() - 4);
        for (auto& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (ext == ".dll") p = p.substr(0, p.size() - 4) + ".so";
    }
    void* h = dlopen(p.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!h) {
        const char* e = dlerror();
        g_moduleError = e ? e : "cannot load";
    }
    return h;
}

void* ModuleSymbol(void* module, const char* name) {
    if (!module) return nullptr;
    return dlsym(module, name);
}

void ModuleFree(void* module) {
    if (module) dlclose(module);
}

std::string LastModuleError() {
    return g_moduleError;
}

void* GlobalBlockAlloc(size_t size) {
    return std::calloc(1, size ? size : 1);
}
void GlobalBlockFree(void* block) {
    std::free(block);
}

void ShowFatalMessage(const char* caption, const char* text) {
    if (g_fatalHook) {
        g_fatalHook(caption, text);
        return;
    }
    std::fprintf(stderr, "%s: %s\n", caption, text);
}

void SetFatalMessageHook(FatalMessageHook hook) {
    g_fatalHook = hook;
}

}  // namespace ana
