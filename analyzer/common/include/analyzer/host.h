// The few host services the analyzer passes use: option-profile strings,
// module loading, shared global memory and the fatal message box. They sit
// here, in one place, so that the passes do not reach the system directly.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

namespace ana {

// Reads `key` of `section` from a private profile file (INI text). Section
// and key names compare without regard to ASCII case; the value is cut at
// `size` - 1 characters; a missing file, section or key gives `def`. Returns
// the number of characters copied.
size_t ProfileString(const char* section, const char* key, const char* def, char* buffer,
                     size_t size, const char* path);
// Writes a key of a profile file (used by tests and the developer tool).
bool WriteProfileString(const char* section, const char* key, const char* value, const char* path);

// A string value of the registry store: root 0 HKEY_LOCAL_MACHINE, 1
// HKEY_CURRENT_USER; key path with "\\" separators. False when the key or
// the value is missing.
bool RegistryString(int root, const std::string& keyPath, const std::string& valueName,
                    std::string* value, bool* keyFound);

// Opens a registry key to test it: mode 0 for reading, 2 with full access,
// 1 created when missing. False when it cannot be opened or created.
bool RegistryOpenKey(int root, const std::string& keyPath, int mode);

// Names of the values of a registry key in stored order; false when the
// key is missing.
bool RegistryValueNames(int root, const std::string& keyPath, std::vector<std::string>* names);

// Opens a work file for writing from its start, as fopen(path, "wb") (or
// "w") does: made when missing, emptied when it has content. A file that is
// already empty (a temporary file just made) is not truncated: the file
// system then writes a truncated file out when it is closed, which costs more
// than a small program's analysis. Null when it cannot be opened.
std::FILE* OpenWorkFile(const char* path);

// Module loading by path: "x.dll" loads "x.so". Null on failure; the system
// error text is kept for LastModuleError().
// Buffer size of the passes' output streams (written in few calls).
inline constexpr size_t kOutputBufferSize = size_t{1} << 16;

void* ModuleLoad(const std::string& path);
void* ModuleSymbol(void* module, const char* name);
void ModuleFree(void* module);
std::string LastModuleError();

// Shareable global memory as the callers of the passes free it: a locked,
// zero-filled block of the platform's moveable global memory, released with
// GlobalBlockFree (or plat::global_free(plat::global_handle(block))). Null
// when memory runs out; freeing an address that is no such block does
// nothing.
void* GlobalBlockAlloc(size_t size);
void GlobalBlockFree(void* block);

// Shows a fatal analyzer message (caption and text) to the user, or on
// standard error when no window can be shown. A test may catch the texts.
void ShowFatalMessage(const char* caption, const char* text);
using FatalMessageHook = void (*)(const char* caption, const char* text);
void SetFatalMessageHook(FatalMessageHook hook);

}  // namespace ana
