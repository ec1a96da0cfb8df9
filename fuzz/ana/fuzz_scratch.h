// What the analyzer, form-descriptor and test-data fuzz targets share: the
// process's own scratch folder, made at its start under ORVANE_TEST_TMPDIR
// (or /tmp) and removed with everything in it when the process ends, and the
// folder of the suite's built libraries.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace fuzzana {

namespace fs = std::filesystem;

inline std::string& ScratchPath() {
    static std::string path;
    return path;
}

inline void RemoveScratch() {
    if (ScratchPath().empty()) return;
    std::error_code ec;
    fs::remove_all(ScratchPath(), ec);
    ScratchPath().clear();
}

// Makes the scratch folder "<root>/<prefix>XXXXXX"; ends the process when it
// cannot, as a fuzz target without its folder would test nothing.
inline const std::string& MakeScratch(const char* prefix) {
    const char* set = std::getenv("ORVANE_TEST_TMPDIR");
    const std::string root = set && *set ? set : "/tmp";
    std::error_code ec;
    fs::create_directories(root, ec);
    std::string pattern = root + "/" + prefix + "XXXXXX";
    if (!::mkdtemp(pattern.data())) {
        std::fprintf(stderr, "fuzz: cannot make a scratch folder under %s\n", root.c_str());
        std::exit(2);
    }
    ScratchPath() = pattern;
    std::atexit(RemoveScratch);
    return ScratchPath();
}

// The folder of the built programs and libraries: ORVANE_BIN_DIR, or the
// folder of this program (the fuzzers are built beside the libraries).
inline fs::path BinFolder() {
    if (const char* b = std::getenv("ORVANE_BIN_DIR"); b && *b) return b;
    std::error_code ec;
    return fs::read_symlink("/proc/self/exe", ec).parent_path();
}

inline void WriteFile(const fs::path& path, const void* data, std::size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
}

inline void WriteFile(const fs::path& path, const std::string& text) {
    WriteFile(path, text.data(), text.size());
}

// Removes everything in `folder` except the entries named in `keep`.
inline void EmptyFolder(const fs::path& folder, std::initializer_list<const char*> keep = {}) {
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder, ec)) {
        bool kept = false;
        for (const char* k : keep) kept = kept || e.path().filename() == k;
        if (!kept) fs::remove_all(e.path(), ec);
    }
}

// The registry store of the process, in the scratch folder, with the
// analyzer's install folder.
inline void UseRegistry(const fs::path& scratch, const fs::path& install) {
    fs::create_directories(scratch / "reg");
    WriteFile(scratch / "reg" / "HKLM.reg",
              "REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Vantrel\\ORVANE\\KESTLIB]\r\n"
              "\"Product_Directory\"=\"" +
                  install.string() + "\"\r\n");
    setenv("ORVANE_REGISTRY", (scratch / "reg").c_str(), 1);
}

// Links the named libraries of the build into `install`.
inline void InstallLibraries(const fs::path& install, std::initializer_list<const char*> names) {
    fs::create_directories(install);
    const fs::path bin = BinFolder();
    for (const char* so : names) {
        std::error_code ec;
        fs::create_symlink(bin / so, install / so, ec);
        if (!fs::exists(bin / so))
            std::fprintf(stderr, "fuzz: %s is not built in %s\n", so, bin.c_str());
    }
}

}  // namespace fuzzana
