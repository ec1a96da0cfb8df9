/*
 * Thin layer between the analyzer passes and the platform library, which does the profile,
 * registry, module, global memory and message box work. Functions report failure through false,
 * null or a default value instead of raising an error. Two pieces of state outlast a call: the
 * text of the last failed module load and the hook that takes over fatal messages. Work files are
 * the exception to the layering, as they use POSIX calls directly.
 */
#include "analyzer/host.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/globalmem.h"
#include "platform/message.h"
#include "platform/module.h"
#include "platform/profile.h"
#include "platform/registry.h"

namespace ana {

namespace {

std::string g_moduleError;
FatalMessageHook g_fatalHook = nullptr;

}  // namespace

size_t ProfileString(const char* section, const char* key, const char* def, char* buffer,
                     size_t size, const char* path) {
    if (!buffer || size == 0) return 0;
    if (!path || !*path) {
        std::string d = def ? def : "";
        // One byte is left for the NUL: with size 4, "12345" is cut to "123" and 3 is returned.
        size_t n = d.size() < size - 1 ? d.size() : size - 1;
        std::memcpy(buffer, d.data(), n);
        buffer[n] = '\0';
        return n;
    }
    return plat::get_profile_string(section, key, def ? def : "", buffer,
                                    static_cast<uint32_t>(size), path);
}

bool WriteProfileString(const char* section, const char* key, const char* value, const char* path) {
    return plat::write_profile_string(section, key, value, path) == 0;
}

bool RegistryString(int root, const std::string& keyPath, const std::string& valueName,
                    std::string* value, bool* keyFound) {
    // Cleared first and set once the key opens, so that a caller can tell a missing key from a
    // missing value when the result is false.
    if (keyFound) *keyFound = false;
    plat::RegKey key;
    plat::RegRoot r = root == 0 ? plat::RegRoot::LocalMachine : plat::RegRoot::CurrentUser;
    if (plat::reg_open_key(r, keyPath, plat::RegAccess::Read, key) != plat::kRegSuccess) {
        return false;
    }
    if (keyFound) *keyFound = true;
    return plat::reg_get_string(key, valueName, *value) == plat::kRegSuccess;
}

bool RegistryOpenKey(int root, const std::string& keyPath, int mode) {
    plat::RegKey key;
    plat::RegRoot r = root == 0 ? plat::RegRoot::LocalMachine : plat::RegRoot::CurrentUser;
    if (mode == 1) return plat::reg_create_key(r, keyPath, key) == plat::kRegSuccess;
    plat::RegAccess access = mode == 2 ? plat::RegAccess::Write : plat::RegAccess::Read;
    return plat::reg_open_key(r, keyPath, access, key) == plat::kRegSuccess;
}

bool RegistryValueNames(int root, const std::string& keyPath, std::vector<std::string>* names) {
    plat::RegKey key;
    plat::RegRoot r = root == 0 ? plat::RegRoot::LocalMachine : plat::RegRoot::CurrentUser;
    if (plat::reg_open_key(r, keyPath, plat::RegAccess::Read, key) != plat::kRegSuccess) {
        return false;
    }
    std::string name;
    // Names are added behind what the vector already holds. The first index that gives no name
    // ends the list, so a key without values still returns true.
    for (uint32_t i = 0; plat::reg_enum_value(key, i, name) == plat::kRegSuccess; ++i) {
        names->push_back(name);
    }
    return true;
}

void* ModuleLoad(const std::string& path) {
    std::string error;
    plat::ModuleHandle h = plat::load_module(path, {}, &error);
    // Only a failure replaces the text, so after a successful load LastModuleError still gives the
    // earlier one.
    if (!h) g_moduleError = error;
    return h;
}

void* ModuleSymbol(void* module, const char* name) {
    if (!module) return nullptr;
    return plat::module_symbol(static_cast<plat::ModuleHandle>(module), name);
}

void ModuleFree(void* module) {
    if (module) plat::free_module(static_cast<plat::ModuleHandle>(module));
}

std::string LastModuleError() {
    return g_moduleError;
}

std::FILE* OpenWorkFile(const char* path) {
    if (!path) return nullptr;
    // No O_TRUNC here: the size is looked at first, and only a regular file with content is
    // truncated. Devices and pipes skip ftruncate, which would fail on them.
    const int fd = ::open(path, O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) return nullptr;
    struct stat st {};
    if (::fstat(fd, &st) != 0 ||
        (S_ISREG(st.st_mode) && st.st_size > 0 && ::ftruncate(fd, 0) != 0)) {
        ::close(fd);
        return nullptr;
    }
    std::FILE* f = ::fdopen(fd, "wb");
    // The stream owns the descriptor only once fdopen succeeds; until then it has to be closed by
    // hand.
    if (!f) ::close(fd);
    return f;
}

// Moveable, zero-filled, shareable blocks (allocation flags 0x2042), kept
// locked while in use: the address is what callers hold.
void* GlobalBlockAlloc(size_t size) {
    // A request for 0 bytes takes 1, so that the caller still gets a block with an address of its
    // own.
    plat::HGlobal h =
        plat::global_alloc(0x2000 | plat::kGmemMoveable | plat::kGmemZeroInit, size ? size : 1);
    if (!h) return nullptr;
    void* p = plat::global_lock(h);
    // Without an address the caller could never release the block, so the handle is freed here.
    if (!p) plat::global_free(h);
    return p;
}

void GlobalBlockFree(void* block) {
    if (!block) return;
    if (plat::HGlobal h = plat::global_handle(block)) plat::global_free(h);
}

void ShowFatalMessage(const char* caption, const char* text) {
    if (g_fatalHook) {
        g_fatalHook(caption, text);
        return;
    }
    // The platform call takes the text before the caption, the reverse of this function's own
    // order.
    plat::message_box(nullptr, text, caption, plat::kMbOk | plat::kMbTaskModal);
}

// Passing null brings the message box back.
void SetFatalMessageHook(FatalMessageHook hook) {
    g_fatalHook = hook;
}

}  // namespace ana
