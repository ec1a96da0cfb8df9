/*
 * Loads shared libraries and hands out counted records as handles; a library can also be carried
 * inside the program, as a table of entry points. load_module turns a name into a full path,
 * answers from the carried list when the file name is on it, and otherwise opens the file with
 * dlopen and runs its attach function once. free_module counts down and, at zero, runs the detach
 * function and closes the library. The lists of records and carried libraries are guarded by one
 * recursive lock, and Module wraps one handle together with its last error.
 */
#include "platform/module.h"

#include <dlfcn.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/path.h"
#include "platform/syserror.h"

namespace plat {

// One loaded library, shared by all its handles. Either dl or carried is set; for a library from
// dlopen, path is also its key in the map, which free_module relies on to remove it.
struct ModuleRecord {
    void* dl = nullptr;
    std::string path;
    int refs = 0;
    const CarriedModule* carried = nullptr;  // the program's own copy, when it carries it
};

namespace {

// Loaded libraries by canonical path, so that attach and detach run once per
// library however often it is loaded. Recursive: an attach function may load
// further libraries.
std::recursive_mutex g_modules_mutex;
// Unloads left before one fails on purpose (fail_module_unload); 0 = none.
std::uint32_t g_unload_fail_countdown = 0;
// Allocated once and never freed, so the map still exists when static destructors unload libraries
// at program exit.
std::map<std::string, ModuleRecord*>& loaded_modules() {
    static auto* modules = new std::map<std::string, ModuleRecord*>;
    return *modules;
}

// The libraries the program carries, by file name.
std::vector<CarriedModule>& carried_modules() {
    static auto* modules = new std::vector<CarriedModule>;
    return *modules;
}

// The key of a carried library's one record (it cannot be a path).
std::string carried_key(const CarriedModule& m) {
    return std::string(1, '\0') + m.file_name;
}

const CarriedModule* find_carried(std::string_view file_name) {
    for (const CarriedModule& m : carried_modules())
        if (file_name == m.file_name) return &m;
    return nullptr;
}

// Only s is lowered, so suffix has to be given in lower case.
bool ends_with_no_case(std::string_view s, std::string_view suffix) {
    if (s.size() < suffix.size()) return false;
    for (std::size_t i = 0; i < suffix.size(); ++i) {
        char a = s[s.size() - suffix.size() + i];
        if (a >= 'A' && a <= 'Z') a = static_cast<char>(a - 'A' + 'a');
        if (a != suffix[i]) return false;
    }
    return true;
}

// The entry point of name in the library itself (not in one it depends on).
void* own_symbol(void* dl, const char* name) {
    // dlsym on a handle also searches the library's dependencies, so the file holding the symbol
    // is compared with the library's own; otherwise a dependency's attach function could be run
    // for this library.
    void* sym = dlsym(dl, name);
    if (!sym) return nullptr;
    link_map* map = nullptr;
    Dl_info info{};
    if (dlinfo(dl, RTLD_DI_LINKMAP, &map) != 0 || !map || !dladdr(sym, &info)) return nullptr;
    if (!info.dli_fname || !map->l_name) return nullptr;
    return std::string_view(info.dli_fname) == map->l_name ? sym : nullptr;
}

std::uint32_t classify_dl_error(std::string_view text) {
    if (text.find("undefined symbol") != std::string_view::npos) return kErrorProcNotFound;
    if (text.find("No such file") != std::string_view::npos) return kErrorModNotFound;
    return kErrorBadExeFormat;
}

}  // namespace

// "tools/Conv.DLL" becomes "tools/Conv.so" and "conv" becomes "conv.so", while a name with another
// extension stays as it is.
std::string module_file_name(std::string_view name) {
    std::string_view base = path::file_name(name);
    if (ends_with_no_case(base, ".dll"))
        return std::string(name.substr(0, name.size() - 4)) + ".so";
    if (path::extension(base).empty()) return std::string(name) + ".so";
    return std::string(name);
}

std::string program_path() {
    char buffer[PATH_MAX + 1];
    ssize_t n = ::readlink("/proc/self/exe", buffer, PATH_MAX);
    if (n <= 0) return {};
    return std::string(buffer, static_cast<std::size_t>(n));
}

std::string module_path_of(const void* address) {
    Dl_info info{};
    if (!address || !dladdr(address, &info) || !info.dli_fname || !*info.dli_fname) return {};
    // Libraries are reported by the full path they were found at; the main
    // program by the name it was started with, which may be relative.
    if (!path::is_absolute(info.dli_fname)) return program_path();
    return info.dli_fname;
}

std::string program_folder() {
    return std::string(path::folder(program_path()));
}

namespace {

// The record of the library dlopen finds by key, counted once more when it is
// loaded already (fresh false), else made (fresh true). The caller holds the
// modules' lock.
ModuleRecord* open_record(const std::string& key, std::string* why, bool& fresh) {
    auto& modules = loaded_modules();
    if (auto it = modules.find(key); it != modules.end()) {
        ++it->second->refs;
        return it->second;
    }
    // Clears any older error, so that the text read after a failure belongs to this dlopen.
    dlerror();
    // RTLD_NOW resolves undefined symbols here, so a missing one fails the load instead of a later
    // call. RTLD_LOCAL keeps the library's symbols out of the lookups of libraries loaded later.
    void* dl = dlopen(key.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!dl) {
        const char* text = dlerror();
        std::string message = text ? text : "the library cannot be loaded";
        set_last_error(classify_dl_error(message));
        if (why) *why = std::move(message);
        return nullptr;
    }
    // Memory that runs out here leaves nothing open or listed.
    std::unique_ptr<ModuleRecord> record;
    try {
        record.reset(new ModuleRecord{dl, key, 1});
        modules.emplace(key, record.get());
    } catch (...) {
        dlclose(dl);
        throw;
    }
    fresh = true;
    return record.release();
}

}  // namespace

// A bare name is looked for in folder, or in the program's folder when that is empty; a relative
// name with a separator is joined to folder when one is given. A failed load returns null, with
// the last error set and a text in why if it is given.
ModuleHandle load_module(std::string_view name, std::string_view folder, std::string* why) {
    auto fail = [&](std::uint32_t error, std::string text) -> ModuleHandle {
        if (why) *why = std::move(text);
        set_last_error(error);
        return nullptr;
    };
    if (name.empty()) return fail(kErrorModNotFound, "no library name given");
    std::string file = module_file_name(name);
    std::string full;
    if (path::last_separator(file) != std::string::npos || path::is_absolute(file)) {
        full = path::is_absolute(file) || folder.empty() ? file : path::join(folder, file);
    } else {
        full = path::join(folder.empty() ? std::string_view(program_folder()) : folder, file);
    }

    // Checking the file first tells a missing file from other errors by errno, which dlopen does
    // not report.
    struct stat st {};
    if (::stat(full.c_str(), &st) != 0) {
        int e = errno;
        return fail(
            e == ENOENT || e == ENOTDIR ? kErrorModNotFound : error_from_errno(e),
            full + ": " +
                error_text(e == ENOENT || e == ENOTDIR ? kErrorModNotFound : error_from_errno(e)));
    }
    if (!S_ISREG(st.st_mode)) return fail(kErrorBadExeFormat, full + ": not a library file");
    {
        std::lock_guard lock(g_modules_mutex);
        // The file has to exist even for a carried library, as this comes after stat; only its
        // name decides, and the file itself is not opened.
        if (const CarriedModule* carried = find_carried(path::file_name(full))) {
            // One record per carried library, wherever its file was found.
            const std::string key = carried_key(*carried);
            auto& modules = loaded_modules();
            if (auto it = modules.find(key); it != modules.end()) {
                ++it->second->refs;
                return it->second;
            }
            auto* record = new ModuleRecord{nullptr, full, 1, carried};
            modules.emplace(key, record);
            return record;
        }
    }
    // Freed also when the key's copy runs out of memory.
    const std::unique_ptr<char, decltype(&std::free)> real(::realpath(full.c_str(), nullptr),
                                                           &std::free);
    // Symbolic links resolve to one real path, so a library reached by two names gets one record
    // and attaches once.
    std::string key = real ? real.get() : full;

    std::lock_guard lock(g_modules_mutex);
    bool fresh = false;
    ModuleRecord* record = open_record(key, why, fresh);
    if (!record || !fresh) return record;
    void* dl = record->dl;
    auto& modules = loaded_modules();
    if (auto attach = reinterpret_cast<int (*)()>(own_symbol(dl, "OrvaneModuleAttach"))) {
        if (attach() != 0) {
            // A nonzero result refuses the load: the record is taken out and the library closed,
            // without calling its detach function.
            modules.erase(key);
            dlclose(dl);
            delete record;
            return fail(kErrorDllInitFailed, full + ": " + error_text(kErrorDllInitFailed));
        }
    }
    return record;
}

// Takes a bare file name only and leaves the search to dlopen. The name itself is the key, and no
// attach function is run.
ModuleHandle load_system_module(std::string_view file_name, std::string* why) {
    if (file_name.empty() || path::last_separator(file_name) != std::string::npos) {
        if (why) *why = "no system library name given";
        set_last_error(kErrorModNotFound);
        return nullptr;
    }
    std::lock_guard lock(g_modules_mutex);
    bool fresh = false;
    return open_record(std::string(file_name), why, fresh);
}

void* module_symbol(ModuleHandle module, const char* name) {
    if (!module || !name) {
        set_last_error(module ? kErrorProcNotFound : kErrorInvalidHandle);
        return nullptr;
    }
    void* sym = nullptr;
    if (const CarriedModule* carried = module->carried) {
        for (std::size_t i = 0; i < carried->entry_count && !sym; ++i)
            if (std::strcmp(carried->entries[i].name, name) == 0) sym = carried->entries[i].address;
    } else {
        sym = dlsym(module->dl, name);
    }
    if (!sym) set_last_error(kErrorProcNotFound);
    return sym;
}

std::string module_path(ModuleHandle module) {
    return module ? module->path : std::string();
}

// True means the reference was given back, even if others keep the library loaded. When dlclose
// fails the result is false, yet the record is gone and the handle must not be used again.
bool free_module(ModuleHandle module) {
    if (!module) {
        set_last_error(kErrorInvalidHandle);
        return false;
    }
    std::lock_guard lock(g_modules_mutex);
    // With the countdown at 2 the next unload goes through and the one after it fails, before the
    // count is touched.
    if (g_unload_fail_countdown != 0 && --g_unload_fail_countdown == 0) {
        // As a refused unload: the library stays loaded with its count.
        set_last_error(kErrorInvalidHandle);
        return false;
    }
    if (--module->refs > 0) return true;
    if (module->carried) {
        loaded_modules().erase(carried_key(*module->carried));
        delete module;
        return true;
    }
    // Detach has to run before dlclose, while the library's code is still mapped.
    if (auto detach = reinterpret_cast<void (*)()>(own_symbol(module->dl, "OrvaneModuleDetach")))
        detach();
    loaded_modules().erase(module->path);
    const bool closed = dlclose(module->dl) == 0;
    delete module;
    if (!closed) set_last_error(kErrorInvalidHandle);
    return closed;
}

void fail_module_unload(std::uint32_t nth) {
    std::lock_guard lock(g_modules_mutex);
    g_unload_fail_countdown = nth;
}

// Records keep pointers into this list, whose elements may move when it grows, so libraries are to
// be registered before any is loaded.
void carry_modules(const CarriedModule* modules, std::size_t count) {
    std::lock_guard lock(g_modules_mutex);
    carried_modules().insert(carried_modules().end(), modules, modules + count);
}

Module::Module(Module&& other) noexcept
    : handle_(other.handle_),
      path_(std::move(other.path_)),
      error_(other.error_),
      error_text_(std::move(other.error_text_)) {
    other.handle_ = nullptr;
}

Module& Module::operator=(Module&& other) noexcept {
    if (this != &other) {
        unload();
        handle_ = other.handle_;
        path_ = std::move(other.path_);
        error_ = other.error_;
        error_text_ = std::move(other.error_text_);
        other.handle_ = nullptr;
    }
    return *this;
}

bool Module::load(std::string_view name, std::string_view folder) {
    unload();
    error_text_.clear();
    handle_ = load_module(name, folder, &error_text_);
    if (!handle_) {
        error_ = last_error();
        return false;
    }
    error_ = 0;
    path_ = handle_->path;
    return true;
}

void* Module::symbol(const char* name) const {
    return module_symbol(handle_, name);
}

// The handle is given up even when the unload fails, so a second call does nothing and returns
// true.
bool Module::unload() {
    if (!handle_) return true;
    const bool unloaded = free_module(handle_);
    handle_ = nullptr;
    if (!unloaded) error_ = last_error();
    return unloaded;
}

}  // namespace plat
