// Shared set-up of the record-access tests: a registry that names the folder
// of the built file manager, a data-file context, work files, COBOL programs.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/registry.h"
#include "recio/recio.h"
#include "testsupport/scratch_folder.h"

namespace reciotest {

// Prepares the registry, folders and work files that the record-access tests run on, and reads the
// results back. A test makes a folder, points the registry at the file manager, then takes a
// Context for its calls. Records go out through writeWork and come back through readWork, which
// must be given the same record size because the file does not store it.
inline std::string binFolder() {
    const char* bin = std::getenv("ORVANE_BIN_DIR");
    return bin ? bin : "";
}

inline std::string makeFolder(const std::string& tag) {
    // Removed when the test program ends (not by forked children).
    return testsupport::KeptScratchFolder("reciotest_" + tag + "_");
}

// Points the product folder of the registry at folder (empty: no value at all).
inline void setProductFolder(const std::string& registryDir, const char* key,
                             const std::string& folder) {
    plat::registry_set_folder(registryDir);
    // Both keys go first, so a value left by an earlier call cannot be found in place of the one
    // set here.
    plat::reg_delete_key(plat::RegRoot::LocalMachine, "SOFTWARE\\Vantrel\\COBOL");
    plat::reg_delete_key(plat::RegRoot::LocalMachine, "SOFTWARE\\Vantrel\\Marvolt");
    // With a null key neither key is left.
    if (!key) return;
    plat::RegKey k;
    plat::reg_create_key(plat::RegRoot::LocalMachine, key, k);
    plat::reg_set_string(k, "RTS_Product_Directory", folder);
}

// A file that cannot be opened gives an empty string, just as an empty file does.
inline std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void spit(const std::string& path, const std::string& bytes) {
    // The temporary stream closes at the end of the statement, so the bytes are written out before
    // a caller opens the file again.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

struct WorkRecord {
    std::uint32_t length, number, status;
    std::string data;
};

// Low byte first whatever the host's order: 0x01020304 becomes 04 03 02 01.
inline std::string word(std::uint32_t v) {
    return std::string{static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
                       static_cast<char>(v >> 24)};
}

inline void writeWork(const std::string& path, const std::vector<WorkRecord>& records,
                      int recordSize) {
    std::string bytes;
    for (const WorkRecord& r : records) {
        std::string area = r.data;
        // Pads or cuts the data to recordSize so that entries stay evenly spaced; the length word
        // still carries r.length unchanged.
        area.resize(recordSize, '\0');
        bytes += word(r.length) + word(0) + word(0) + word(r.number) + word(r.status) + area;
    }
    spit(path, bytes);
}

inline std::vector<WorkRecord> readWork(const std::string& path, int recordSize) {
    std::string bytes = slurp(path);
    std::vector<WorkRecord> out;
    auto get = [&](std::size_t at) {
        // Without the unsigned casts a byte of 0x80 or more could be sign-extended and spoil the
        // higher bytes.
        return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at]) |
                                          (static_cast<unsigned char>(bytes[at + 1]) << 8) |
                                          (static_cast<unsigned char>(bytes[at + 2]) << 16) |
                                          (static_cast<unsigned char>(bytes[at + 3]) << 24));
    };
    // With recordSize 10 an entry takes 30 bytes, so 60 bytes give entries at 0 and 30; an
    // incomplete tail is ignored.
    for (std::size_t at = 0; at + 20 + recordSize <= bytes.size(); at += 20 + recordSize)
        out.push_back({get(at), get(at + 12), get(at + 16), bytes.substr(at + 20, recordSize)});
    return out;
}

// A data-file context with its text areas, and a session when asked.
class Context {
  public:
    explicit Context(const std::string& folder) : work_(260, '\0'), backup_(260, '\0') {
        std::memset(&ctx_, 0, sizeof ctx_);
        // At most 259 of the 260 zeroed bytes are filled, so the text stays terminated.
        std::strncpy(work_.data(), folder.c_str(), 259);
        std::strncpy(backup_.data(), folder.c_str(), 259);
        ctx_.workFolder = work_.data();
        ctx_.backupFolder = backup_.data();
        ctx_.EDITMODE = EDIT_MODE_UPDATE;
        ctx_.BackupFlag = 0;
        ctx_.runTimeV60 = 1;
        ctx_.LsqnUnicodeType = 1;
    }
    // Runs before the text areas are destroyed, and also after a test that has already called
    // LICobTerm itself.
    ~Context() { LICobTerm(&ctx_); }
    tagDATAFILE_INF* operator->() { return &ctx_; }
    tagDATAFILE_INF* get() { return &ctx_; }

  private:
    tagDATAFILE_INF ctx_;
    std::vector<char> work_, backup_;
};

inline bool haveCobol() {
    return ::access("/usr/bin/cobc", X_OK) == 0;
}

inline bool runCobol(const std::string& dir, const std::string& source) {
    spit(dir + "/p.cob", source);
    std::string cmd = "cd '" + dir + "' && cobc -x -o p p.cob 2>cobc.err && ./p > p.out 2>&1";
    // True only when the compile and the program both exit with 0.
    return std::system(cmd.c_str()) == 0;
}

// Open flags as the editor builds them: organisation, variable, open mode.
inline std::uint8_t flags(int org, int mode, bool variable = false) {
    // For example, org 2, mode 1 and variable give 0x02 | 0x10 | 0x20 = 0x32.
    return static_cast<std::uint8_t>(org | (variable ? 0x10 : 0) | (mode << 5));
}

}  // namespace reciotest
