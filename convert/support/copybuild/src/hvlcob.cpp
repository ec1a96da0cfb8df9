// HVLcob: the compile-options file, the generated program, the compiler run
// (at most two: with an added 01 record in front of the member, then without
// it) and the reading of the structure-analysis file into the layout.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "copybuild/copybuild.h"
#include "copybuild/saireader.h"
#include "hvcommon/cobol.h"
#include "hvcommon/fileio.h"
#include "platform/files.h"
#include "platform/module.h"
#include "platform/path.h"
#include "platform/process.h"
#include "platform/syserror.h"

namespace {

constexpr const char* kCobolKey = "SOFTWARE\\Vantrel\\COBOL\\";
constexpr const char* kCompilerName = "cblcomp32.EXE";
constexpr const char* kStructDbName = "structdb.DLL";
constexpr const char* kOutputName = "ANALYZE.ERR";
constexpr int kSourceMember = 1;
constexpr int kSourceFileDefinition = 4;

// Formats take the number first and the text second. A format with only %ld is fine because printf
// ignores surplus arguments. Results longer than 799 characters are cut, not overrun.
std::string Format(const char* format, long number, const std::string& text = {}) {
    char buffer[800];
    std::snprintf(buffer, sizeof buffer, format, number, text.c_str());
    return buffer;
}

// What one call holds, released on every path.
struct Call {
    void* hwnd = nullptr;
    std::string source;        // the member (or expanded include file) path
    std::string sourceFolder;  // its folder
    std::string member;        // its name
    std::string optionsPath;   // compile-options file
    std::string reservedPath;  // second temporary file, only reserved
    std::string outputPath;    // "ANALYZE.ERR" in the work folder
    std::string expandedPath;  // expanded include file, or empty
    // Stays at this value for a TRZ include file too, because its expanded text is handled like a
    // plain member.
    int sourceKind = kSourceMember;
    // This default and the one for binary stay in force when the setting is above its table's
    // range.
    const char* copyType = "VAR";
    const char* binary = "WORD";
    std::string compilerPath;
    plat::Module structDb;
    HVAnalyzerRun program{};  // the generated program's path (sourcePath)
    bool compiled = false;    // the compile step was reached
};

// True means that nothing is left to delete: an empty path and error code 2 both count as done.
// With report false, a failure still returns false but shows no message.
bool DeleteTemporary(void* hwnd, const std::string& path, bool report) {
    if (path.empty()) return true;
    HVFileBlock block{};
    HVCopyText(block.path, sizeof block.path, path.c_str());
    block.kind = HV_FILE_WORK;
    if (HVDeleteFile(&block) == 0) return true;
    if (block.errorCode == 2) return true;
    if (report) HVFileError(hwnd, &block);
    return false;
}

// Removes what the call made; false when a work file could not be deleted.
bool CleanUp(Call& c) {
    bool ok = true;
    // The delete stands to the left of && so that it runs even when an earlier step has failed.
    // Passing compiled as the report flag keeps failed deletes silent when the call ended before
    // the compile step.
    ok = DeleteTemporary(c.hwnd, c.optionsPath, c.compiled) && ok;
    ok = DeleteTemporary(c.hwnd, c.reservedPath, c.compiled) && ok;
    // The path is empty until WriteProgram has run and again between the two runs; DeleteTemporary
    // accepts that as success.
    if (c.compiled) ok = DeleteTemporary(c.hwnd, c.program.sourcePath, true) && ok;
    if (!c.structDb.unload()) {
        HVMessageBox(c.hwnd, 609, Format("FreeLibrary error:%ld", c.structDb.error()).c_str());
        ok = false;
    }
    if (!c.expandedPath.empty()) plat::delete_file(c.expandedPath);
    return ok;
}

// Writes the options file that RunCompiler hands over with -i. It needs sourceFolder, copyType and
// binary, so Build settles these first. The SAI line names the work folder, where ReadLayout later
// looks for the analysis file.
bool WriteOptions(Call& c, const tagREGIST_INF& settings) {
    HVFileBlock f{};
    HVCopyText(f.path, sizeof f.path, c.optionsPath.c_str());
    f.kind = HV_FILE_WORK;
    const std::string quotedFolder = "\"" + c.sourceFolder + "\"";
    const std::string lines[] = {
        "[Compile Options]",
        "OBJECT=No",
        std::string("SAI=Yes \"") + settings.workFolder + "\"",
        "LIB=" + quotedFolder,
        "FILELIB=" + quotedFolder,
        std::string("SRF=VAR,") + c.copyType,
        std::string("BINARY=") + c.binary,
    };
    if (HVCreateWrite(&f) != 0) {
        HVFileError(c.hwnd, &f);
        return false;
    }
    for (const std::string& line : lines) {
        if (HVWriteLine(&f, line.c_str()) != 0) {
            // The message comes before the close, while the block describes the failed write.
            HVFileError(c.hwnd, &f);
            HVCloseFile(&f);
            return false;
        }
    }
    if (HVCloseFile(&f) != 0) {
        HVFileError(c.hwnd, &f);
        return false;
    }
    return true;
}

// One compiler run; its exit code in *exitCode. False (after the message)
// when the output file cannot be made or the compiler cannot be started.
bool RunCompiler(Call& c, int* exitCode) {
    // The listing file is made anew: an existing file, or a link put in its
    // place, is removed rather than written through.
    plat::delete_file(c.outputPath);
    // Stays in scope until the function returns, so the handle given to the compiler as standard
    // output remains open for the whole run.
    plat::File output;
    if (!output.open(c.outputPath, plat::Access::kWrite, plat::Share::kDenyNone,
                     plat::Disposition::kCreateNew)) {
        HVMessageBox(
            c.hwnd, 603,
            Format("CreateFile error:%ld\nFileName:%s", plat::last_error(), c.outputPath).c_str());
        return false;
    }
    plat::ProcessOptions options;
    options.stdout_handle = output.native_handle();
    plat::Process process;
    const uint32_t error = plat::start_process(
        {c.compilerPath, "-i", c.optionsPath, "-M", c.program.sourcePath}, options, process);
    if (error != 0) {
        HVMessageBox(c.hwnd, 603,
                     Format("CreateProcess error:%ld\nFileName:%s", error, c.compilerPath).c_str());
        return false;
    }
    // The exit code is meaningful only once the process has ended, and ReadLayout needs the
    // finished analysis file.
    process.wait(-1);
    *exitCode = process.exit_code();
    return true;
}

bool WriteProgram(Call& c, bool withRecord) {
    const std::string member = c.sourceKind == kSourceFileDefinition ? c.member : c.source;
    return HVMakeDummyProgram(c.hwnd, &c.program, member.c_str(), withRecord ? 1 : 0) == 0;
}

// A plain member is first compiled with the added 01 record; if the compiler returns a nonzero
// code, the program is generated again without it and compiled once more. A file definition goes
// without the record in both runs. Failing to start the compiler ends the loop at once, since
// RunCompiler has already shown its message.
bool Compile(Call& c) {
    // Set before the program is written, so that CleanUp also removes a program file left by a
    // failed WriteProgram.
    c.compiled = true;
    if (!WriteProgram(c, c.sourceKind == kSourceMember)) return false;
    for (int run = 1; run <= 2; ++run) {
        int exitCode = -1;
        if (!RunCompiler(c, &exitCode)) return false;
        if (exitCode == 0) return true;
        if (run == 2) break;
        if (!DeleteTemporary(c.hwnd, c.program.sourcePath, true)) return false;
        // The file is gone, so the old path is cleared before WriteProgram fills the block again.
        c.program.sourcePath[0] = '\0';
        if (!WriteProgram(c, false)) return false;
    }
    HVMessageBox(c.hwnd, 608, nullptr);
    return false;
}

// Finds the analysis file by replacing the last three characters of the generated program's path,
// so a path ending in abc.cob gives abc.SAI. It must run before CleanUp, which deletes the program
// but not this file.
bool ReadLayout(Call& c, tagLAYOUT* layout, const tagREGIST_INF& settings, bool* alnum) {
    std::string sai = c.program.sourcePath;
    sai = sai.substr(0, sai.size() >= 3 ? sai.size() - 3 : 0) + "SAI";
    const copybuild::SaiResult r =
        copybuild::ReadStructureFile(sai, layout, settings.CobolDispType == 1, alnum);
    if (r == copybuild::SaiResult::kCannotOpen) {
        HVMessageBox(c.hwnd, 603, nullptr);
        return false;
    }
    // Once it could be opened, the analysis file is removed whatever the reading gave.
    plat::delete_file(sai);
    switch (r) {
        case copybuild::SaiResult::kOk:
            return true;
        case copybuild::SaiResult::kTooMany:
            HVMessageBox(c.hwnd, 606, nullptr);
            break;
        // A record without items and an invalid file share message 603.
        default:
            HVMessageBox(c.hwnd, 603, nullptr);
            break;
    }
    return false;
}

// Returns 0 for a layout, 1 for a layout in which some usage became alphanumeric, and -1 after a
// message. It releases nothing itself: whatever it has stored in the Call by then is left to
// CleanUp, and the item array stays with the caller.
int Build(Call& c, tagLAYOUT* layout, const tagREGIST_INF& settings) {
    bool alnum = false;
    // The source: a TRZ include file is expanded into COBOL text first.
    if (settings.CobolFileType == 1) {
        if (!HVTrzAvailable()) {
            HVMessageBox(nullptr, 903, nullptr);
            return -1;
        }
        char expanded[HV_MAX_PATH] = {};
        if (HVTrzExpand(c.hwnd, c.source.c_str(), expanded) != 0) {
            HVMessageBox(nullptr, 603, nullptr);
            return -1;
        }
        c.expandedPath = expanded;
        // Replaced before the path is split below, so the LIB and FILELIB folder is that of the
        // expanded file.
        c.source = expanded;
    }
    layout->itemCount = 0;
    layout->items =
        static_cast<tagLAYITEM*>(HVGlobalAlloc(c.hwnd, sizeof(tagLAYITEM) * HV_MAX_ITEMS));
    if (!layout->items) {
        HVMessageBox(c.hwnd, 300, nullptr);
        return -1;
    }
    static const char* const kCopyTypes[] = {"FIX", "VAR", "FREE"};
    static const char* const kBinaries[] = {"WORD", "BYTE"};
    // Negative values must stop here, because two of these settings index the tables above and the
    // later checks test only the upper bound.
    if (settings.CobolFileType < 0 || settings.CobolCopyType < 0 || settings.CobolBinary < 0) {
        HVMessageBox(c.hwnd, 603, nullptr);
        return -1;
    }
    if (settings.CobolFileType == 2) c.sourceKind = kSourceFileDefinition;
    // Values above 2 show the message, but the build goes on as for a plain member.
    if (settings.CobolFileType > 2) HVMessageBox(c.hwnd, 603, nullptr);
    if (settings.CobolCopyType <= 2)
        c.copyType = kCopyTypes[settings.CobolCopyType];
    else
        HVMessageBox(c.hwnd, 603, nullptr);
    if (settings.CobolBinary <= 1)
        c.binary = kBinaries[settings.CobolBinary];
    else
        HVMessageBox(c.hwnd, 603, nullptr);

    const size_t slash = plat::path::last_separator(c.source);
    // For /w/a/B.cob the folder is /w/a and the member B.cob. Without a separator the folder is
    // empty and the whole text is the member.
    c.sourceFolder = slash == std::string::npos ? "" : c.source.substr(0, slash);
    c.member = slash == std::string::npos ? c.source : c.source.substr(slash + 1);

    // If the second file cannot be made, the first is already recorded in the Call and CleanUp
    // deletes it.
    for (std::string* p : {&c.optionsPath, &c.reservedPath}) {
        *p = plat::create_temp_file(settings.workFolder, "CIF");
        if (p->empty()) {
            HVMessageBox(c.hwnd, 40,
                         Format("GetTempFileName error:%ld", plat::last_error()).c_str());
            return -1;
        }
    }
    c.outputPath = plat::path::join(settings.workFolder, kOutputName);
    if (!WriteOptions(c, settings)) return -1;

    char folder[HV_MAX_PATH];
    if (HVRegGetPath(HV_HKEY_LOCAL_MACHINE, kCobolKey, "Product_Directory", folder) != 0) {
        HVMessageBox(c.hwnd, 601, nullptr);
        return -1;
    }
    const std::string productFolder = plat::path::with_trailing_separator(folder);
    c.compilerPath = productFolder + kCompilerName;
    if (!c.structDb.load(kStructDbName, productFolder)) {
        HVMessageBox(c.hwnd, 902,
                     Format("LoadLibrary error:%ld\nFileName:%s", c.structDb.error(),
                            productFolder + kStructDbName)
                         .c_str());
        return -1;
    }
    if (!Compile(c)) return -1;
    if (!ReadLayout(c, layout, settings, &alnum)) return -1;
    return alnum ? 1 : 0;
}

}  // namespace

extern "C" {

// Copies the settings and the batch block into the library's shared blocks, then runs Build and
// CleanUp on one Call. Null layout, sourcePath or settings gives -1 without a message; a null
// batch leaves the shared batch block as it was.
int HVLcob(void* hwnd, tagLAYOUT* layout, const char* sourcePath, tagREGIST_INF* settings,
           HVBatchInfo* batch) try {
    if (!layout || !sourcePath || !settings) return -1;
    *HVGetProgramSettings() = *settings;
    if (batch) *HVGetBatchInfo() = *batch;
    const tagREGIST_INF& s = *HVGetProgramSettings();
    Call call;
    call.hwnd = hwnd;
    // The generated program lies in the work folder: a member named relative
    // to the current folder is named in full first.
    call.source = *sourcePath ? plat::path::make_absolute(sourcePath) : "";
    const int built = Build(call, layout, s);
    // Runs after a failed Build as well. A failed cleanup turns a finished layout into -1, and
    // message 607 is then not shown.
    const bool cleaned = CleanUp(call);
    if (built < 0 || !cleaned) return -1;
    if (built == 1) HVMessageBox(hwnd, 607, nullptr);
    return 0;
} catch (const std::bad_alloc&) {
    // Running out of memory becomes the ordinary failure code, so this exception does not cross
    // the C interface.
    return -1;
}

}  // extern "C"
