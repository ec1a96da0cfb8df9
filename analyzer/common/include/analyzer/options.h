// Option keys, the install folder, companion libraries and the fatal exit of
// every analyzer pass.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace ana {

// Registry results.
constexpr int kRegOk = 0;
constexpr int kRegBadKind = -1;
constexpr int kRegNoKey = -2;
constexpr int kRegSmall = -3;
constexpr int kRegNoValue = -4;

// Library-loading status codes.
constexpr uint32_t kLoadOk = 0x20000000;
constexpr uint32_t kLoadTooLong = 0x20000002;
constexpr uint32_t kLoadNoFolder = 0x20000003;
constexpr uint32_t kLoadNoName = 0x20000006;

// Reads `key` of section "Other Options"; zero-fills `size` bytes first; no
// profile gives 0. Returns the number of characters read.
size_t GetOtherOption(const char* profile, const char* key, char* buffer, size_t size);

// A key of the registry store opened by OpenProductKey. The store is read
// again on every use, so a key holds no system resource.
struct ProductKey {
    int root = 0;  // 0 HKEY_LOCAL_MACHINE, 1 HKEY_CURRENT_USER
    std::string path;
    int mode = 0;
    bool open = false;
};

// Opens the key of `kind` (root and base key) followed by `subPath`, without
// one trailing backslash: mode 0 for reading, 2 with full access, 1 created or
// opened with full access. -1 for a bad kind or no key, -2 when the key
// cannot be opened or created or for another mode.
int OpenProductKey(int kind, const char* subPath, ProductKey* key, int mode);
void CloseProductKey(ProductKey* key);

// The value names of an open key one after another, each ended by a NUL, the
// list ended by an empty name. Names that do not fit are left out (-3); the
// size gets the length of all names, each with its NUL, plus 1.
int ListRegistryValueNames(const ProductKey& key, char* buffer, uint32_t* size);

// Reads a string value of the registry; `kind` selects root and base key.
int ReadRegistryValue(int kind, const char* subPath, const char* valueName, const char* def,
                      char* buffer, uint32_t* size);
// "Product_Directory" of the analyzer's install key, ending in "/".
int GetProductDirectory(const char* subKey, char* buffer, uint32_t* size);
// The install folder with a final "/", or 0 when it cannot be read.
size_t GetAnalyzerDirectory(char* buffer, size_t size);

// Loads `fileName` from the install folder. An empty or unreadable install
// folder loads nothing (the search path is never used).
void* LoadAnalyzerLibrary(const char* subKey, const char* fileName, uint32_t* status);
void ReleaseLibrary(void* module);
// A library loaded by LoadAnalyzerLibrary that this call did not use (so its
// state is as loading left it) may stay loaded after its release, for the
// next call; LetLibraryUnload undoes that, so that the release of a library
// that was used unloads it and its state starts afresh at the next load.
void KeepLibraryLoaded(void* module);
void LetLibraryUnload(void* module);

// Appends (add) or removes a final "/"; an empty path stays empty.
void NormalizeFolder(std::string& path, bool add);
// Folder (without a final "/") and name of a path; either output may be null.
void SplitSourcePath(const char* path, std::string* folder, std::string* name);

// Texts of the fatal exit by code.
struct FatalTexts {
    const char* caption;
    const char* texts[3];
};
extern const FatalTexts kPassTwoFatalTexts;

// Shows the fatal message and unwinds to the entry point of the pass
// (AnalyzerFatalError). Never ends the process.
[[noreturn]] void AnalyzerFatal(int code);
// Each pass library names its own texts once (default: the texts above).
void SetFatalTexts(const FatalTexts* texts);

}  // namespace ana
