// Command line and batch run of the conversion program.
#include "batch.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "convcore/engine.h"
#include "hvcommon/fileio.h"
#include "hvcommon/message.h"
#include "hvcommon/settings.h"
#include "platform/files.h"
#include "platform/path.h"
#include "platform/syserror.h"

namespace recshift {

namespace {

// Texts of the program's own string table.
constexpr const char* kIncorrectParameters = "Incorrect parameters specified.";
constexpr const char* kNoFileName = "File name not specified.";

// A start-up message: the program shows no box before it knows whether the
// run is a batch run, so these go to the log and to standard error.
void StartupMessage(int number, const char* text) {
    HVBatchInfo* batch = HVGetBatchInfo();
    const int32_t echo = batch->logEcho;
    batch->logEcho = 0;
    char line[300];
    std::snprintf(line, sizeof line, "%s (%d)", text, number);
    HVWriteLog(line);
    batch->logEcho = echo;
    std::fprintf(stderr, "recshift: %s\n", text);
}

// The options and their meaning, shown after a refused command line.
void PrintUsage() {
    std::fputs(
        "usage: recshift -B job.cif [-C folder] [-I input] [-O output] [-E errors] [-F] [-Q] "
        "[-V]\n"
        "  -B file    convert the conversion file in batch, without the progress window\n"
        "  -X file    the same with the progress window when a display is available\n"
        "  -C folder  default folder of the job (replaces CURRENT-DIR)\n"
        "  -I input   input file; \"*\" and \"?\" convert every matching file\n"
        "  -O output  output file; \".ext\" gives each input its own output beside it,\n"
        "             a name with \"*\" numbers one output per record\n"
        "  -E errors  conversion error file\n"
        "  -F         allow overwriting existing outputs\n"
        "  -Q         add the query user exit\n"
        "  -V         copy log lines to the event log\n"
        "Options begin with \"-\" or \"/\" and are one letter in any case.\n"
        "Exit codes: 0 converted, 1 converted with conversion errors, 3 failed.\n",
        stderr);
}

bool OnlyExtension(const std::string& name) {
    return !name.empty() && name[0] == '.' && name.rfind("./", 0) != 0 && name.rfind("../", 0) != 0;
}

bool HasWildcard(const std::string& name) {
    return name.find_first_of("*?") != std::string::npos;
}

// The log is where a batch run reports: when it cannot be written, standard
// error is the one place left to say so, with the file and the system's reason.
void ReportLogNotWritten(const tagREGIST_INF& settings, uint32_t reason) {
    char path[HV_MAX_PATH] = "";
    if (settings.logFile[0] != '\0') {
        HVCopyField(path, sizeof path, settings.logFile, sizeof settings.logFile);
    } else {
        HVGetLogFileName(nullptr, path);
    }
    if (reason == 0) {
        // Not known from the write itself: ask the file system again.
        HVFileBlock log{};
        HVCopyText(log.path, sizeof log.path, path);
        log.kind = HV_FILE_SYSTEM;
        if (HVOpenShared(&log) != 0) {
            reason = static_cast<uint32_t>(log.errorCode);
        } else {
            HVCloseFile(&log);
        }
    }
    const std::string why =
        reason != 0 ? plat::error_text(reason) + " (" + std::to_string(reason) + ")" : "";
    std::fprintf(stderr, "recshift: Cannot write the log file \"%s\".%s%s\n", path,
                 why.empty() ? "" : " ", why.c_str());
}

}  // namespace

void CommandLine::ParseParam(const char* word, bool isOption, bool isLast) {
    if (isOption) {
        std::string option = word;
        char letter = option.size() == 1
                          ? static_cast<char>(std::toupper(static_cast<unsigned char>(option[0])))
                          : 0;
        switch (letter) {
            case 'X':
                batch = true;
                pending = 'X';
                break;
            case 'B':
                pending = 'B';
                batch = true;
                noProgress = true;
                break;
            case 'L':
                link = true;
                pending = 'L';
                break;
            case 'I':
            case 'O':
            case 'E':
            case 'C':
                pending = letter;
                break;
            case 'F':
                overwrite = true;
                pending = 'F';
                break;
            case 'Q':
                queryExit = true;
                pending = 'Q';
                break;
            case 'V':
                eventLog = true;
                pending = 'V';
                break;
            default:
                batch = false;
                StartupMessage(20009, kIncorrectParameters);
                if (!refused) PrintUsage();
                refused = true;
                letter = 0;  // not echoed
                break;
        }
        if (letter != 0 && letter != 'L' && letter != 'Q') echo += "/" + option + " ";
    } else {
        std::string text = word;
        switch (pending) {
            case 'X':
            case 'B':
                convFile = text;
                break;
            case 'C':
                folder = text;
                break;
            case 'E':
                errFile = text;
                break;
            case 'I':
                inFile = text;
                break;
            case 'O':
                outFile = text;
                break;
            default:
                break;
        }
        if (pending == 'X' || pending == 'B' || pending == 'C' || pending == 'E' ||
            pending == 'I' || pending == 'O') {
            echo += text + " ";
        }
        pending = 0;
        if (fileToOpen.empty()) fileToOpen = text;
    }
    if (isLast) {
        if (fileToOpen.empty() && (batch || link)) {
            StartupMessage(20010, kNoFileName);
            // A batch run never opens a window: it ends as a refused command line.
            // -L alone starts the window program, which shows the message first.
            if (batch) refused = true;
            else windowMessage = kNoFileName;
            batch = false;
            link = false;
        }
        if (eventLog && batch) HVReportEventLog(echo.c_str());
    }
}

void CommandLine::Parse(int argc, char** argv) {
    for (int k = 1; k < argc; ++k) {
        const char* w = argv[k];
        bool option = false;
        const char* text = w;
        // "-x" is an option; "/x" only when it is "/" and one letter, so that
        // absolute paths stay parameters.
        if (w[0] == '-' && w[1] != '\0') {
            option = true;
            text = w + 1;
        } else if (w[0] == '/' && w[1] != '\0' && w[2] == '\0' &&
                   std::isalpha(static_cast<unsigned char>(w[1]))) {
            option = true;
            text = w + 1;
        }
        ParseParam(text, option, k == argc - 1);
    }
    if (argc <= 1) ParseParam("", false, true), fileToOpen.clear();
}

std::vector<ConvInput> MatchInputs(const HVConvInfo& job, bool* joined, bool* wildcard) {
    const std::string inName = job.in.fileName;
    const std::string outName = job.out.fileName;
    const bool cobolOut = job.out.fileType != HV_FTYPE_BINARY;
    *joined = false;
    *wildcard = HasWildcard(inName);
    std::vector<ConvInput> inputs;
    if (!*wildcard) return inputs;
    std::vector<plat::FolderEntry> entries;
    plat::find_files(inName, &entries);
    const std::string inFolder(plat::path::folder(inName));
    for (const plat::FolderEntry& e : entries) {
        if (e.attributes & 16) continue;
        std::string path = inFolder.empty() ? e.name : plat::path::join(inFolder, e.name);
        std::string output = outName;
        if (job.fileMode == 1 || cobolOut) {
            size_t dot = path.rfind('.');
            size_t slash = path.rfind('/');
            std::string stem =
                (dot != std::string::npos && (slash == std::string::npos || dot > slash))
                    ? path.substr(0, dot)
                    : path;
            output = stem + outName;
        } else if (outName.find('*') != std::string::npos) {
            // numbered by the engine
        } else if (OnlyExtension(outName)) {
            output = std::string(plat::path::without_extension(path)) + outName;
        } else {
            *joined = true;
        }
        inputs.push_back({path, output});
    }
    return inputs;
}

bool CobolOutputRefused(void* owner, const HVConvInfo& job) {
    if (job.out.fileType == HV_FTYPE_BINARY) return false;
    const std::string inName = job.in.fileName;
    const std::string outName = job.out.fileName;
    if (outName.find('*') != std::string::npos ||
        (HasWildcard(inName) && !OnlyExtension(outName))) {
        HVMessageBox(owner, 10003, outName.c_str());
        return true;
    }
    return false;
}

bool SetStandardTemplate(void* owner, HVConvInfo* job) {
    if (job->stdTemplate != 1) return true;
    char folder[261] = "";
    if (HVRegGetString(HV_HKEY_LOCAL_MACHINE, HV_SETTINGS_KEY, "Product_Directory", folder,
                       sizeof folder - 1) <= 0) {
        HVMessageBox(owner, 10032, "The product folder is not registered.");
        return false;
    }
    static const char* const kTemplates[] = {"ASCII.xml", "EUC.xml",  nullptr,     nullptr,
                                             nullptr,     "JIS.xml",  nullptr,     nullptr,
                                             nullptr,     "UTF8.xml", "Latin1.xml"};
    std::string path = folder;
    int32_t c = job->out.code;
    if (c >= 0 && c <= 10 && kTemplates[c] != nullptr)
        path = plat::path::join(folder, kTemplates[c]);
    HVCopyText(job->xmlTemplate, sizeof job->xmlTemplate, path.c_str());
    return true;
}

int BatchConvert(const CommandLine& cl) try {
    HVBatchInfo* batch = HVGetBatchInfo();
    // 1. Batch block.
    batch->batchFlag = 1;
    batch->logEcho = 1;
    // The conversion file is the word after -B or -X: a plain word before
    // them ("job.cif -B -F") is not taken for it.
    const std::string convFile = cl.convFile;
    if (convFile.empty()) {
        StartupMessage(20010, kNoFileName);
        batch->status = 3;
        return 3;
    }
    std::string full = plat::path::make_absolute(convFile);
    HVCopyText(batch->programTag, sizeof batch->programTag,
               std::string(plat::path::file_name(full)).c_str());
    batch->eventLog = cl.eventLog ? 1 : 0;
    batch->eventSource = 0;
    HVdll_SetBatch(batch);
    auto failed = [&]() {
        batch->status = 3;
        return 3;
    };
    // 2. Settings.
    tagREGIST_INF* settings = HVGetProgramSettings();
    if (HVGetRegistInf(0, settings) != 0) return failed();
    // 3. Conversion file.
    HVConvInfoPtr owned(new HVConvInfo{});
    HVConvInfo* job = owned.get();
    if (HVReadConvFile(nullptr, convFile.c_str(), job) != 0) return failed();
    // 4. Overrides.
    if (!cl.folder.empty()) HVCopyText(job->currentDir, sizeof job->currentDir, cl.folder.c_str());
    if (!cl.inFile.empty()) {
        HVCopyText(job->in.fileName, sizeof job->in.fileName, cl.inFile.c_str());
        job->in.nameGiven = 1;
    }
    if (!cl.outFile.empty()) {
        HVCopyText(job->out.fileName, sizeof job->out.fileName, cl.outFile.c_str());
        job->out.nameGiven = 1;
    }
    if (!cl.errFile.empty()) HVCopyText(job->errFile, sizeof job->errFile, cl.errFile.c_str());
    if (cl.queryExit) HVCopyText(job->exitLibrary, sizeof job->exitLibrary, "exitquery.DLL");
    // 5. Checks.
    if (HVCheckConvInfo(nullptr, job) != 0) return failed();
    // 6. Start line.
    plat::set_last_error(0);
    HVWriteLog("Starts the conversion process.");
    if (batch->status != 0) {
        ReportLogNotWritten(*settings, plat::last_error());
        return failed();
    }
    // 7.
    HVdll_SetBatch(batch);
    job->overwrite = cl.overwrite ? 1 : 0;
    // 8. COBOL output names.
    if (CobolOutputRefused(nullptr, *job)) return failed();
    // 9. Inputs.
    bool wildcard = false, joined = false;
    const std::vector<ConvInput> inputs = MatchInputs(*job, &joined, &wildcard);
    bool first = true;
    int32_t worst = 0;  // 0 clean, 1 conversion errors, 3 failure
    auto runOne = [&](bool isFirst) {
        job->settings = *settings;
        HVdll_SetBatch(batch);
        int32_t r = HVengine(job, cl.noProgress ? 1 : 0, 0, isFirst ? 1 : 0);
        int32_t mapped = r == 0 ? 0 : r == 2 ? 1 : 3;
        if (mapped > worst) worst = mapped;
    };
    // 5. Existing outputs.
    auto outputsFree = [&](bool isFirst) -> bool {
        if (!cl.overwrite) {
            if (job->append == 0 && job->out.fileName[0] != '\0' &&
                std::strchr(job->out.fileName, '*') == nullptr &&
                plat::file_exists(job->out.fileName)) {
                HVMessageBox(nullptr, 217, job->out.fileName);
                return false;
            }
            if (isFirst && job->conds != nullptr && job->conds->outputUnmatched == 1 &&
                job->conds->fileName != nullptr && plat::file_exists(job->conds->fileName)) {
                HVMessageBox(nullptr, 225, job->conds->fileName);
                return false;
            }
        }
        return true;
    };
    // No file of the run may be one it reads, whichever input writes it: the
    // check is made for every input before anything is written.
    std::vector<const char*> reads = {full.c_str()};
    for (const ConvInput& i : inputs) reads.push_back(i.path.c_str());
    const char* layout = job->fileMode == 0 ? job->layoutFile : nullptr;
    for (const ConvInput& i : inputs) {
        HVCopyText(job->in.fileName, sizeof job->in.fileName, i.path.c_str());
        HVCopyText(job->out.fileName, sizeof job->out.fileName, i.output.c_str());
        if (HVCheckWrittenFiles(nullptr, job, layout, reads.data(),
                                static_cast<int32_t>(reads.size())) != 0)
            return failed();
    }
    if (inputs.empty() && HVCheckWrittenFiles(nullptr, job, layout, reads.data(), 1) != 0)
        return failed();
    bool stopped = false;
    for (size_t k = 0; k < inputs.size(); ++k) {
        if (joined) {
            // The output is put in place after the last input.
            job->append = k == 0 ? 0 : 1;
            job->appendFollows = k + 1 < inputs.size() ? 1 : 0;
        }
        HVCopyText(job->in.fileName, sizeof job->in.fileName, inputs[k].path.c_str());
        HVCopyText(job->out.fileName, sizeof job->out.fileName, inputs[k].output.c_str());
        // 4. Standard template.
        if (!SetStandardTemplate(nullptr, job) || !outputsFree(first)) {
            stopped = true;
            break;
        }
        runOne(first);
        first = false;
        // A failed input gives up the joined output: the later ones are not run.
        if (joined && worst == 3) {
            stopped = true;
            break;
        }
    }
    if (stopped) return failed();
    if (first) {
        // No wildcard, or nothing matched: the engine runs once with the
        // job's own names and reports a missing input itself. The existing
        // outputs are checked all the same; the standard template only for
        // a name that matches its file.
        const bool matched = !wildcard && plat::file_exists(job->in.fileName);
        if ((matched && !SetStandardTemplate(nullptr, job)) || !outputsFree(true)) return failed();
        runOne(true);
    }
    // 10.
    HVBatchInfo fromEngine{};
    HVdll_GetBatch(&fromEngine);
    int32_t status = std::max(fromEngine.status, batch->status);
    // A later line of the log could not be written (2): said on standard
    // error, and by the exit code 2 when the conversion itself went through,
    // its output in place; a failed conversion (3) says that first.
    if (status == 2) ReportLogNotWritten(*settings, 0);
    status = std::max(status, worst);
    batch->status = status;
    return status;
} catch (const std::bad_alloc&) {
    // Out of memory: the job failed; its outputs are written beside their
    // targets and put in place only by a finished run, so the old ones stay.
    try {
        HVMessageBox(nullptr, 300, nullptr);
    } catch (const std::bad_alloc&) {
        std::fputs("recshift: Memory allocation error.\n", stderr);
    }
    HVGetBatchInfo()->status = 3;
    return 3;
}

}  // namespace recshift
