// Shared helpers of the editor tests: a scratch folder per test and whole-file I/O.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "editor/codetables.h"
#include "platform/registry.h"
#include "testsupport/scratch_folder.h"
#include "testsupport/test_tables.h"

namespace edtest {

// The context's file-to-display and display-to-file tables for ASCII files
// as GnuCOBOL writes them: printable characters map to themselves, signed
// zoned items carry zone 3 when positive and 7 when negative. The context
// owns them (the document releases them).
inline void BuildAsciiTables(tagDATAFILE_INF* ctx) {
    LHCodeSide file = testtables::side(testtables::Code::Sjis);
    const LHCodeSide display = file;
    std::memset(file.positiveZone, 0, sizeof file.positiveZone);
    std::memset(file.negativeZone, 0, sizeof file.negativeZone);
    file.positiveZone[0] = 0x30;
    file.negativeZone[0] = 0x70;
    const uint8_t dbSubstitute[2] = {0x81, 0xA1};
    for (int slot : {CODE_TABLE_FILE_TO_DISPLAY, CODE_TABLE_DISPLAY_TO_FILE}) {
        const bool toDisplay = slot == CODE_TABLE_FILE_TO_DISPLAY;
        LHCodeTable* t = editor::BuildCodeTable(ctx, slot, toDisplay ? file : display,
                                                toDisplay ? display : file, 0x5F, dbSubstitute);
        ASSERT_NE(t, nullptr);
        for (int b = 0x20; b < 0x7F; ++b) {
            t->singleMap[2 * b] = static_cast<uint8_t>(b);
            t->singleFlags[b] = LH_MAP_PRESENT;
        }
    }
}

using ScratchFolder = testsupport::ScratchFolder;

inline std::string Slurp(const std::string& path) {
    return ScratchFolder::slurp(path);
}

inline void Spit(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

inline bool Exists(const std::string& path) {
    return std::filesystem::exists(path);
}

// GnuCOBOL for the tests that check files against a real COBOL program.
inline bool HaveCobol() {
    return std::system("cobc --version >/dev/null 2>&1") == 0;
}

// Compiles source as name.cob in dir and runs it there: its output in
// name.out, the compiler's messages in name.err.
inline bool RunCobol(const std::string& dir, const std::string& name, const std::string& source) {
    Spit(dir + "/" + name + ".cob", source);
    const std::string cmd = "cd '" + dir + "' && cobc -x -o " + name + " " + name + ".cob 2>" +
                            name + ".err && ./" + name + " > " + name + ".out 2>&1";
    return std::system(cmd.c_str()) == 0;
}

inline constexpr const char kNoFileManager[] =
    "ORVANE_BIN_DIR is not set; the file manager cannot be found";

// Makes the registry in regFolder the process's and points the COBOL run
// time's entry at the file manager the build made (ORVANE_BIN_DIR); false
// when that folder is not known.
inline bool UseBuiltFileManager(const std::string& regFolder) {
    const char* bin = std::getenv("ORVANE_BIN_DIR");
    if (!bin) return false;
    std::filesystem::create_directories(regFolder);
    plat::registry_set_folder(regFolder);
    plat::RegKey key;
    EXPECT_EQ(plat::reg_create_key(plat::RegRoot::LocalMachine, "SOFTWARE\\Vantrel\\COBOL", key),
              0u);
    EXPECT_EQ(plat::reg_set_string(key, "RTS_Product_Directory", bin), 0u);
    return true;
}

}  // namespace edtest
