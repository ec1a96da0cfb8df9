// Fuzz target of the record editor's open of a COBOL data file (the record
// access library over the run time's file manager): the input bytes after the
// first are the data file, read whole into the editor's work file. The first
// byte picks the organisation (its value modulo 5: sequential fixed,
// sequential variable, line sequential, relative, indexed) and, for all but
// indexed files, whose header gives it, the record size (1 + value / 5 % 40).
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "conv_fuzz.h"
#include "platform/module.h"
#include "platform/registry.h"
#include "recio/recio.h"

namespace {

// Open flags as the editor builds them: organisation, variable, open mode.
std::uint8_t Flags(int org, int mode, bool variable) {
    return static_cast<std::uint8_t>(org | (variable ? 0x10 : 0) | (mode << 5));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    convfuzz::Folder();
    // The product folder of the run time: where its file manager is.
    plat::RegKey key;
    plat::reg_create_key(plat::RegRoot::LocalMachine, "SOFTWARE\\Vantrel\\COBOL", key);
    plat::reg_set_string(key, "RTS_Product_Directory", convfuzz::BinFolder());
    // Loaded for the whole process and never let go: the library loads it
    // per session and lets it go at the end, and libFuzzer keeps counting in
    // the code it instruments.
    plat::load_module("rtfileman.so", convfuzz::BinFolder());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const int pick = data[0];
    const std::string path = convfuzz::Put("in.dat", data + 1, size - 1);
    const std::string work = convfuzz::Path("work.DT1");

    std::vector<char> folder(260, '\0'), backup(260, '\0');
    std::strncpy(folder.data(), convfuzz::Folder().c_str(), 259);
    std::strncpy(backup.data(), convfuzz::Folder().c_str(), 259);
    tagDATAFILE_INF ctx;
    std::memset(&ctx, 0, sizeof ctx);
    ctx.workFolder = folder.data();
    ctx.backupFolder = backup.data();
    ctx.EDITMODE = EDIT_MODE_VIEW;
    ctx.runTimeV60 = 1;
    ctx.LsqnUnicodeType = 1;
    if (LICobInit(&ctx) != 0) return 0;

    static const int kOrgs[5] = {0, 0, 1, 2, 4};
    const int org = kOrgs[pick % 5];
    const bool variable = pick % 5 == 1;
    std::int32_t recordSize = 1 + pick / 5 % 40;
    int keys = 1;
    if (org == 4) {
        // As the editor opens an indexed file: its keys and lengths first.
        keys = LICobCheck(&ctx, path.c_str());
        if (keys > 0) {
            std::vector<LICobKeyEntry> entries(static_cast<std::size_t>(keys));
            LICobKeyGet(&ctx, path.c_str(), keys, entries.data());
            recordSize = ctx.recordLength;
        }
    }
    if (keys > 0 && recordSize > 0 && recordSize <= 32767) {
        // The file by each of its keys (at most three), or once.
        for (int k = 0; k < keys && k < 3; ++k) {
            const std::uint8_t flags = Flags(org, 1, variable || ctx.recordFormat == 1);
            LICobRead(&ctx, flags, 1, 0, recordSize, k, path.c_str(), work.c_str());
            // A write of no records closes the file.
            LICobWrite(&ctx, flags, 0, 0, recordSize, 0, nullptr, nullptr, nullptr);
        }
    }
    LICobTerm(&ctx);
    return 0;
}
