// TRZ include expansion through the TRZ tool's own incexpand library.
#include <cstdio>
#include <cstring>
#include <string>

#include "hvcommon/cobol.h"
#include "hvcommon/fileio.h"
#include "hvcommon/message.h"
#include "hvcommon/settings.h"
#include "platform/files.h"
#include "platform/module.h"

namespace {

// The tool's setup file in its installation folder (the name the record
// editor's analysis reads from the same folder).
constexpr const char* kTrzSetupFile = "tzsetup.tzo";

// The work folder comes from the shared settings, which must be filled beforehand. The caller has
// to remove the file.
bool UniqueWorkFile(char* out) {
    std::string path = plat::create_temp_file(HVGetProgramSettings()->workFolder, "CIF");
    if (path.empty() || path.size() >= HV_MAX_PATH) return false;
    HVCopyText(out, HV_MAX_PATH, path.c_str());
    return true;
}

}  // namespace

// Runs the tool on sourcePath with a private copy of its setup file, to which the line "/v" is
// added. On 0, outputPath names the expanded text and the caller must remove it; -1 means there is
// no text to use.
extern "C" int HVTrzExpand(void* hwnd, const char* sourcePath, char* outputPath) {
    char folder[HV_MAX_PATH];
    if (HVRegGetPath(HV_HKEY_LOCAL_MACHINE, HV_TRZ_KEY, "Product_Directory", folder) != 0 ||
        !folder[0]) {
        HVMessageBox(nullptr, 901, nullptr);
        return -1;
    }
    std::string base = folder;
    if (base.back() != '/') base += '/';
    char setupCopy[HV_MAX_PATH];
    if (!UniqueWorkFile(setupCopy)) return -1;
    HVFileBlock in{}, out{};
    HVCopyText(in.path, sizeof in.path, (base + kTrzSetupFile).c_str());
    in.kind = HV_FILE_PLAIN;
    HVCopyText(out.path, sizeof out.path, setupCopy);
    out.kind = HV_FILE_PLAIN;
    // Shared exit for every error of the copy. It may run before out has been opened, and it
    // closes both blocks before the setup copy is removed.
    auto fail = [&](HVFileBlock* b) {
        HVFileError(hwnd, b);
        HVCloseFile(&in);
        HVCloseFile(&out);
        std::remove(setupCopy);
        return -1;
    };
    if (HVOpenRead(&in) != 0) return fail(&in);
    if (HVCreateWrite(&out) != 0) return fail(&out);
    char buffer[2048];
    for (;;) {
        int32_t count = sizeof buffer;
        const int rc = HVReadBlock(&in, buffer, &count);  // 1 at the end of the file
        if (rc < 0) return fail(&in);
        if (rc == 1 || count == 0) break;
        if (HVWriteBlock(&out, buffer, count) != 0) return fail(&out);
    }
    if (HVWriteBlock(&out, "/v\n", 3) != 0) return fail(&out);
    // The result is checked because buffered data may fail to reach the disk only now, and the
    // library needs the complete copy.
    if (HVCloseFile(&out) != 0) return fail(&out);
    HVCloseFile(&in);
    if (!UniqueWorkFile(outputPath)) {
        std::remove(setupCopy);
        return -1;
    }
    plat::Module lib;
    using Main = int32_t (*)(int32_t, const char*, const char*, const char*);
    Main entry = lib.load("incexpand.DLL", base) ? lib.entry<Main>("TrzcobMain") : nullptr;
    if (!entry) {
        std::remove(setupCopy);
        std::remove(outputPath);
        return -1;
    }
    const int32_t result = entry(0, sourcePath, outputPath, setupCopy);
    // Unloaded only after the call, since entry points into the library.
    lib.unload();
    std::remove(setupCopy);
    // Results below 4 count as success, so a 2, for example, keeps the output.
    if (result >= 4) {
        // A failed expansion leaves no partial COBOL text behind.
        std::remove(outputPath);
        return -1;
    }
    return 0;
}
