// HVengine: one conversion run (set-up, record loop, close, statistics), and
// the engine's batch block.
#include "convcore/engine.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "convcodes/codetables.h"
#include "hvcommon/laycheck.h"
#include "hvcommon/layfile.h"
#include "hvcommon/message.h"
#include "hvcommon/settings.h"
#include "platform/files.h"
#include "platform/module.h"
#include "platform/path.h"
#include "platform/registry.h"
#include "platform/syserror.h"
#include "recio/cobfile.h"
#include "run.h"

namespace convcore {

RunState& Run() {
    static RunState state;
    return state;
}

int CodeIndex(const HVFileDef* def, int32_t* index) {
    int32_t r = CodeTableIndexForJob(def->code, def->codeName, index);
    if (r == 252 || r == 253) return r;
    if (r != 0) return 3;
    return 0;
}

namespace {

// A job path joined to the default folder when it is relative.
std::string JobPath(const HVConvInfo* job, const char* name) {
    if (name[0] == '\0' || name[0] == '/' || job->currentDir[0] == '\0') return name;
    return plat::path::join(job->currentDir, name);
}

// Organisation bits of the COBOL file layer for a file type.
uint32_t OrgBits(int32_t fileType) {
    switch (fileType) {
        case HV_FTYPE_SEQ:
            return cobfile::kOrgSequential;
        case HV_FTYPE_LSQ:
            return cobfile::kOrgLineSequential;
        case HV_FTYPE_REL:
            return cobfile::kOrgRelative;
        default:
            return cobfile::kOrgIndexed;
    }
}

uint8_t CodeMark(int32_t code) {
    if (code == 4 || code == 8) return 0x44;
    if (code == 7) return 0x84;
    if (code == 9) return 0x06;
    return 0;
}

void CobolError(void* hwnd, int number) {
    char text[256];
    CobFileMessage(text);
    HVMessageBox(hwnd, number, text);
}

// Keys of an indexed file in the layer's form: parts in order, each key's
// last part without the "another follows" bit.
std::vector<cobfile::KeyDesc> KeyDescs(const HVFileDef* def) {
    std::vector<cobfile::KeyDesc> keys;
    for (const HVFileKey& key : def->keys) {
        if (key.position[0] <= 0) break;
        size_t start = keys.size();
        for (int p = 0; p < HV_KEY_PARTS && key.position[p] > 0; ++p) {
            cobfile::KeyDesc d{};
            d.position = static_cast<uint16_t>(key.position[p] - 1);
            d.length = static_cast<uint16_t>(key.length[p]);
            d.flags = static_cast<uint8_t>(key.duplicates ? 0x10 : 0);
            if (p > 0) d.flags |= 0x20;
            keys.push_back(d);
        }
        (void)start;
    }
    for (size_t k = 0; k + 1 < keys.size(); ++k) keys[k].flags |= 0x01;
    if (keys.empty()) {
        cobfile::KeyDesc d{};
        d.length = 1;
        keys.push_back(d);
    }
    return keys;
}

bool LargeFileFlag(const HVConvInfo* job) {
    return job->settings.LargeFile == 1;
}

cobfile::OpenFile* CreateCobolFile(HVConvInfo* job, const HVFileDef* def, const char* path) {
    RunState& run = Run();
    HVFileBlock old{};
    HVCopyText(old.path, sizeof old.path, path);
    old.kind = HV_FILE_PLAIN;
    if (HVDeleteFile(&old) != 0 && old.errorCode != 2) {
        HVFileError(job->owner, &old);
        return nullptr;
    }
    uint32_t mode = OrgBits(def->fileType) | 64;
    if ((def->fileType == HV_FTYPE_SEQ || def->fileType == HV_FTYPE_LSQ) && LargeFileFlag(job))
        mode |= cobfile::kLargeFile;
    if (def->recordAttr == 1) mode |= cobfile::kVariable;
    std::vector<cobfile::KeyDesc> keys;
    if (def->fileType == HV_FTYPE_IDX) keys = KeyDescs(def);
    uint8_t mark = def->fileType == HV_FTYPE_LSQ ? CodeMark(def->code) : 0;
    cobfile::OpenFile* file =
        CobFileCreate(run.session, path, mode, 0, static_cast<uint32_t>(def->recordLength),
                      keys.empty() ? nullptr : keys.data(), mark);
    if (file == nullptr) CobolError(job->owner, 402);
    return file;
}

// Prepares the working layout of the job from its multi-layout.
void UseLayout(HVConvInfo* job, int32_t index) {
    if (job->mlayout.count <= index || job->mlayout.entries == nullptr) return;
    job->layout = job->mlayout.entries[index].layout;
    job->layoutIndex = static_cast<int16_t>(index);
}

int ReadLayouts(HVConvInfo* job) {
    HVFreeMLayout(job->owner, &job->mlayout);
    std::memset(&job->layout, 0, sizeof job->layout);
    if (HVReadLayoutFile(job->owner, JobPath(job, job->layoutFile).c_str(), &job->mlayout) != 0)
        return -1;
    if (job->mlayout.count > 100) {
        HVMessageBox(job->owner, 11163, job->layoutFile);
        return -1;
    }
    // The layout check clears the masking mark "M" of its items, which would
    // leave the masking exit unreachable: the run keeps the marks as read.
    std::vector<char> marks;
    for (int32_t e = 0; e < job->mlayout.count; ++e) {
        const tagLAYOUT& l = job->mlayout.entries[e].layout;
        for (int32_t k = 0; k < l.itemCount; ++k) marks.push_back(l.items[k].maskMark);
    }
    if (HVCheckMLayout(job->owner, &job->mlayout, 0) != 0) return -1;
    size_t at = 0;
    for (int32_t e = 0; e < job->mlayout.count; ++e) {
        tagLAYOUT& l = job->mlayout.entries[e].layout;
        for (int32_t k = 0; k < l.itemCount && at < marks.size(); ++k)
            l.items[k].maskMark = marks[at++];
    }
    return 0;
}

// The input's Unicode form from its byte-order mark (7 UCS-2 big endian, 8
// little endian, 9 UTF-8; 0 none) for a text-like input in a Unicode code; a
// fixed record grows by the mark's length. -1 when the input cannot be read.
int UnicodeFormByMark(HVConvInfo* job, int32_t* form) {
    RunState& run = Run();
    HVFileDef& in = job->in;
    HVFileBlock probe{};
    probe.kind = HV_FILE_PLAIN;
    HVCopyText(probe.path, sizeof probe.path, in.fileName);
    if (HVOpenRead(&probe) != 0) {
        HVFileError(job->owner, &probe);
        return -1;
    }
    uint8_t head[3] = {0, 0, 0};
    int32_t count = 3;
    // An input whose first bytes cannot be read is no input without a mark.
    if (HVReadBlock(&probe, head, &count) < 0) {
        HVFileError(job->owner, &probe);
        HVCloseFile(&probe);
        return -1;
    }
    HVCloseFile(&probe);
    if (count >= 2 && head[0] == 0xFE && head[1] == 0xFF) *form = 7;
    if (count >= 2 && head[0] == 0xFF && head[1] == 0xFE) *form = 8;
    if (count >= 3 && head[0] == 0xEF && head[1] == 0xBB && head[2] == 0xBF) *form = 9;
    if (*form != 0 && in.recordAttr == 0) {
        run.inReclRaise = *form == 9 ? 3 : 2;
        in.recordLength += run.inReclRaise;
    }
    return 0;
}

// Opens a COBOL input; a Unicode line-sequential file gives its form
// (*unicodeForm) by the code mark of its header.
int OpenCobolInput(HVConvInfo* job, int32_t* unicodeForm) {
    RunState& run = Run();
    const HVFileDef& in = job->in;
    uint32_t mode = OrgBits(in.fileType) | 32;
    if ((in.fileType == HV_FTYPE_SEQ || in.fileType == HV_FTYPE_LSQ) && LargeFileFlag(job))
        mode |= cobfile::kLargeFile;
    if (in.recordAttr == 1) mode |= cobfile::kVariable;
    run.cobIn = CobFileOpen(run.session, in.fileName, mode, static_cast<uint32_t>(in.recordLength));
    if (run.cobIn == nullptr) {
        CobolError(job->owner, 402);
        return -1;
    }
    if (in.fileType == HV_FTYPE_LSQ && IsUnicodeCode(in.code)) {
        uint8_t mark = run.cobIn->codeSet;
        if ((mark & 0x3F) == 4) *unicodeForm = (mark & 0x80) ? 7 : 8;
        if ((mark & 0x3F) == 6) *unicodeForm = 9;
    }
    return 0;
}

// Opens the input: an XML document, a plain file (standard input without a
// name) or a COBOL file.
int OpenInput(HVConvInfo* job, int32_t* unicodeForm) {
    RunState& run = Run();
    const HVFileDef& in = job->in;
    if (in.dataType == HV_DTYPE_XML)
        return OpenXmlInput(job, JobPath(job, job->layoutFile), JobPath(job, in.fileName));
    if (in.fileType != HV_FTYPE_BINARY) return OpenCobolInput(job, unicodeForm);
    run.input = HVFileBlock{};
    run.input.kind = HV_FILE_PLAIN;
    HVCopyText(run.input.path, sizeof run.input.path, in.fileName);
    int r =
        in.fileName[0] == '\0' ? HVOpenStdHandle(&run.input, HV_STD_INPUT) : HVOpenRead(&run.input);
    if (r != 0) {
        HVFileError(job->owner, &run.input);
        return -1;
    }
    return 0;
}

// Opens the output: a COBOL file made beside its target and put in its place
// when the run succeeds (so a failed run leaves the previous file as it was),
// or a plain file (standard output without a name) new or appended to.
int OpenOutput(HVConvInfo* job) {
    RunState& run = Run();
    const HVFileDef& out = job->out;
    if (out.fileType != HV_FTYPE_BINARY) {
        run.cobOutTarget = out.fileName;
        run.cobOutTemp = run.cobOutTarget + ".~cv";
        run.cobOut = CreateCobolFile(job, &out, run.cobOutTemp.c_str());
        return run.cobOut == nullptr ? -1 : 0;
    }
    bool ok;
    if (out.fileName[0] == '\0') {
        ok = run.output.openStdout();
    } else if (job->append == 1 && !run.preview) {
        // XML output: the closing root tag is taken back once it is known.
        ok = run.output.openAppend(out.fileName);
    } else {
        // Temporary files that killed runs left beside this output go first.
        plat::AtomicFile::remove_stale(run.numbered
                                           ? run.numPrefix + run.numBase + "?????" + run.numSuffix
                                           : std::string(out.fileName));
        ok = run.output.openNew(out.fileName);
    }
    if (!ok) {
        ReportOutputError(job->owner, run.output);
        return -1;
    }
    return 0;
}

// The first input's run removes the error file of an earlier run.
int RemoveOldErrorFile(HVConvInfo* job) {
    HVFileBlock old{};
    old.kind = HV_FILE_PLAIN;
    HVCopyText(old.path, sizeof old.path, job->errFile);
    if (HVDeleteFile(&old) != 0 && old.errorCode != 2) {
        HVFileError(job->owner, &old);
        return -1;
    }
    return 0;
}

// Shows a failure of the code conversion's set-up (message 501).
void CodeConvFailed(HVConvInfo* job, const CodeConvError& error) {
    char text[400];
    FormatCodeConvError(&error, text, sizeof text);
    HVMessageBox(job->owner, 501, text);
}

// The code conversion of the run (run.context); XML input values come in the
// program's code (Shift-JIS). *request keeps the code indexes and the output
// code's name for the name converter.
int OpenCodeConversion(HVConvInfo* job, CodeConvRequest* request) {
    RunState& run = Run();
    const HVFileDef& out = job->out;
    HVFileDef programCode{};
    programCode.code = HV_CODE_SJIS;
    const HVFileDef& codeIn = job->in.dataType == HV_DTYPE_XML ? programCode : job->in;
    *request = CodeConvRequest{};
    int r = CodeIndex(&codeIn, &request->inIndex);
    if (r == 0) r = CodeIndex(&out, &request->outIndex);
    if (r == 252 || r == 253) {
        HVMessageBox(job->owner, r, nullptr);
        return -1;
    }
    if (r != 0) {
        HVMessageBox(job->owner, 501, "The code set is not supported.");
        return -1;
    }
    request->tranzo = job->codeMode == 1;
    request->inIconvName = codeIn.iconvKey;
    request->outIconvName = out.iconvKey;
    request->inCodeName = codeIn.codeName[0] ? codeIn.codeName : nullptr;
    request->outCodeName = out.codeName[0] ? out.codeName : nullptr;
    std::string folder = plat::program_folder() + "/";
    request->programFolder = job->codeMode == 2 ? folder.c_str() : nullptr;
    std::string table = JobPath(job, job->cvTable);
    request->userTablePath = job->cvTable[0] ? table.c_str() : nullptr;
    CodeConvError error{};
    run.context = CreateCodeConvContext(request, &error);
    // The folder and table names live no longer than this call.
    request->programFolder = nullptr;
    request->userTablePath = nullptr;
    if (run.context == nullptr) {
        CodeConvFailed(job, error);
        return -1;
    }
    job->codeContext = run.context;
    return 0;
}

// Pad characters, and the separators and quotes of CSV files in their codes.
void SetFillCharacters(HVConvInfo* job) {
    RunState& run = Run();
    run.inPad = MapFillChar(run.context, 1, ' ');
    run.outPad = MapFillChar(run.context, 0, ' ');
    for (HVFileDef* def : {&job->in, &job->out}) {
        const int side = def == &job->in ? 1 : 0;
        const int32_t c = def->code;
        bool tabStays = c == 0 || c == 1 || c == 4 || c == 5 || c == 7 || c == 8 || c == 9;
        def->csvSeparatorCode = (def->csvSeparator == 0x09 && tabStays)
                                    ? 0x09
                                    : MapFillChar(run.context, side, def->csvSeparator);
        if (def->csvSeparator == 0) def->csvSeparatorCode = 0;
        def->csvQuoteCode = def->csvQuote ? MapFillChar(run.context, side, def->csvQuote) : 0;
    }
}

// Fresh zero-filled work areas (a second file of the run starts clean too);
// message 300 when there is no memory for them.
int AllocateWorkAreas(HVConvInfo* job, HVRunWork* work) {
    RunState& run = Run();
    try {
        work->in = ZeroedBytes(kWorkSize + 4);
        work->out = ZeroedBytes(kWorkSize + 4);
        work->item = ZeroedBytes(kWorkSize + 4);
        work->conv = ZeroedBytes(kWorkSize + 4);
        work->errorMap = ZeroedBytes(kWorkSize + 4);
        work->dbErrors = ZeroedBytes(65536);
        if (job->fileMode == 0)
            work->itemErrors.assign(static_cast<size_t>(job->mlayout.totalItems) + 1, 0);
        if (job->errMax > 0) work->entries.resize(static_cast<size_t>(job->errMax));
        run.inBuffer = HVInputBuffer{};
        run.inBuffer.data = ZeroedBytes(kInputBlock);
    } catch (...) {
        HVMessageBox(job->owner, 300, nullptr);
        return -1;
    }
    return 0;
}

// The name converter (program code into the output code), for the names of
// XML elements and of CSV titles; other outputs never use it, and building
// its tables costs a run about as much as the data's own.
int OpenNameConverter(HVConvInfo* job, const CodeConvRequest& request) {
    RunState& run = Run();
    const HVFileDef& out = job->out;
    const bool namesWanted =
        out.dataType == HV_DTYPE_XML || (out.dataType == HV_DTYPE_CSV && out.csvLabel == 1);
    if (job->fileMode != 0 || !namesWanted) return 0;
    CodeConvRequest names{};
    names.inIndex = kCodeIndexAscii;
    names.outIndex = request.outIndex;
    names.outCodeName = request.outCodeName;
    CodeConvError error{};
    run.names = CreateCodeConvContext(&names, &error);
    if (run.names == nullptr) {
        CodeConvFailed(job, error);
        return -1;
    }
    return 0;
}

// XML output: the root tags named by the first layout (in the output's code),
// the closing tag of an appended output taken back, and the opening tag of a
// new one written.
int StartXmlRoot(HVConvInfo* job) {
    RunState& run = Run();
    const HVFileDef& out = job->out;
    if (out.code != 0 && out.code != 1 && out.code != 5 && out.code != 9 && out.code != 10 &&
        out.code != 8) {
        HVMessageBox(job->owner, 10009, "XML output is not written in this code.");
        return -1;
    }
    char name[HV_NAME_SIZE] = "";
    if (job->mlayout.count > 0)
        HVCopyField(name, sizeof name, job->mlayout.entries[0].layout.layoutName, HV_NAME_SIZE);
    std::string converted;
    if (out.code == 8 || name[0] == '\0') {
        converted = "ADD-ROOTTAG1";
    } else if (ConvertName(name, &converted) != 0) {
        return -1;
    }
    auto markup = [&](const std::string& t) {
        std::string s;
        for (char ch : t) {
            s.push_back(ch);
            if (out.code == 8) s.push_back('\0');
        }
        return s;
    };
    run.rootStart = markup("<") + (out.code == 8 ? markup(converted) : converted) + markup(">");
    run.rootEnd = markup("</") + (out.code == 8 ? markup(converted) : converted) + markup(">");
    if (job->append == 1 && !run.preview && out.fileName[0] != '\0') {
        // The next record replaces the closing root tag of the output, as
        // written in the output's code, and its line end.
        const size_t n = run.rootEnd.size() + Delimiter(out.delimiter, out.code).size();
        if (!run.output.backUp(static_cast<int64_t>(n))) {
            ReportOutputError(job->owner, run.output);
            return -1;
        }
    }
    if (!run.numbered && (job->append == 0 || run.preview)) {
        if (WriteRecord(
                job->owner, &run.output, reinterpret_cast<const uint8_t*>(run.rootStart.data()),
                static_cast<int32_t>(run.rootStart.size()), out.code, out.delimiter, true) != 0)
            return -1;
    }
    return 0;
}

// The data types of the job and of its layout agree (messages 10008, 10009),
// and every item an XML output names has a name.
int CheckLayoutDataTypes(HVConvInfo* job) {
    if (job->in.dataType != job->layout.inDataType) {
        HVGetBatchInfo()->status = 3;
        HVMessageBox(job->owner, 10008, nullptr);
        return -1;
    }
    if (job->out.dataType != job->layout.outDataType) {
        HVGetBatchInfo()->status = 3;
        HVMessageBox(job->owner, 10009, nullptr);
        return -1;
    }
    if (job->out.dataType == HV_DTYPE_XML && CheckXmlNames(job) != 0) return -1;
    return 0;
}

int OpenConversion(HVConvInfo* job, HVRunWork* work, int firstFile) {
    RunState& run = Run();
    HVFileDef& in = job->in;
    const HVFileDef& out = job->out;
    const bool cobolIn = in.fileType != HV_FTYPE_BINARY;
    const bool cobolOut = out.fileType != HV_FTYPE_BINARY;
    const bool textLike = job->fileMode == 1 || in.dataType == HV_DTYPE_CSV;

    if (in.tapeUse) {
        HVMessageBox(job->owner, 3, "Tape input is not supported.");
        run.stopShown = true;
        return -1;
    }
    if (cobolIn || cobolOut) {
        run.session = CobFileSessionStart(2);
        if (run.session == nullptr) {
            CobolError(job->owner, 401);
            return -1;
        }
    }
    int32_t unicodeForm = 0;
    if (in.fileName[0] != '\0' && textLike && IsUnicodeCode(in.code) && !cobolIn &&
        UnicodeFormByMark(job, &unicodeForm) != 0)
        return -1;
    if (OpenInput(job, &unicodeForm) != 0 || OpenOutput(job) != 0) return -1;
    if (firstFile && job->errFile[0] != '\0' && !HVGetBatchInfo()->errorsToStderr &&
        RemoveOldErrorFile(job) != 0)
        return -1;
    if (unicodeForm != 0 && unicodeForm != in.code) {
        run.savedInCode = in.code;
        in.code = unicodeForm;
    }
    CodeConvRequest request{};
    if (OpenCodeConversion(job, &request) != 0) return -1;
    SetFillCharacters(job);
    if (AllocateWorkAreas(job, work) != 0) return -1;
    const bool xmlOut = out.dataType == HV_DTYPE_XML && job->fileMode == 0;
    if (xmlOut && (job->append == 0 || run.preview)) WriteXmlHead(job);
    if (OpenNameConverter(job, request) != 0) return -1;
    if (xmlOut && StartXmlRoot(job) != 0) return -1;
    if (job->fileMode == 0) UseLayout(job, 0);
    if (InitExit(job) != 0) return -1;
    if (job->fileMode == 0 && job->mlayout.count > 0 && CheckLayoutDataTypes(job) != 0) return -1;
    return 0;
}

// A numbered output whose record was not selected stays empty, so an older
// file of its name (its overwrite approved) is not left among this run's
// outputs.
void DropOlderNumbered(const HVConvInfo* job) {
    if (plat::file_exists(job->out.fileName)) plat::delete_file(job->out.fileName);
}

int CloseConversion(HVConvInfo* job, bool failed) {
    RunState& run = Run();
    bool bad = failed;
    auto stepFailed = [&]() {
        bool show = !bad;
        bad = true;
        return show;
    };
    FinishExit();
    // Input.
    CloseXmlInput();
    if (run.input.handle != nullptr) {
        if (HVCloseFile(&run.input) != 0 && stepFailed()) HVFileError(job->owner, &run.input);
    }
    if (run.cobIn != nullptr) {
        if (CobFileClose(run.cobIn) != 0 && stepFailed()) CobolError(job->owner, 402);
        run.cobIn = nullptr;
    }
    // Output.
    if (run.output.isOpen()) {
        const HVFileDef& out = job->out;
        if (!bad && out.dataType == HV_DTYPE_XML && job->fileMode == 0 && !run.numbered &&
            !(run.preview && job->append == 1)) {
            if (WriteRecord(
                    job->owner, &run.output, reinterpret_cast<const uint8_t*>(run.rootEnd.data()),
                    static_cast<int32_t>(run.rootEnd.size()), out.code, out.delimiter, true) != 0)
                bad = true;
        }
        // An empty numbered output (its record was not selected) is not kept.
        const bool unselected = run.numbered && !run.preview && !run.lastSelected;
        bool keep = !bad && !unselected;
        // Later inputs are appended to it: it goes in place after the last.
        const bool aside = job->appendFollows == 1 && !run.numbered && !run.preview;
        if (!run.output.close(keep, aside) && keep && stepFailed()) {
            ReportOutputError(job->owner, run.output);
        }
        if (!bad && unselected) DropOlderNumbered(job);
    }
    if (run.cobOut != nullptr) {
        int r = bad ? cobfile::Discard(run.cobOut) : CobFileClose(run.cobOut);
        run.cobOut = nullptr;
        if (r != 0 && stepFailed()) CobolWriteError(job->owner, run.cobOutTarget.c_str(), "CloseFile");
        if (!bad && !plat::move_file(run.cobOutTemp, run.cobOutTarget, true) && stepFailed()) {
            HVFileBlock block{};
            block.kind = HV_FILE_PLAIN;
            HVCopyText(block.path, sizeof block.path, run.cobOutTarget.c_str());
            HVCopyText(block.failedCall, sizeof block.failedCall, "MoveFile");
            block.errorCode = static_cast<int32_t>(plat::last_error());
            HVFileError(job->owner, &block);
        }
        if (bad) plat::delete_file(run.cobOutTemp);
    }
    if (run.session != nullptr) {
        if (CobFileSessionEnd(run.session) != 0 && stepFailed()) CobolError(job->owner, 403);
        run.session = nullptr;
    }
    FreeCodeConvContext(run.context);
    run.context = nullptr;
    job->codeContext = nullptr;
    FreeCodeConvContext(run.names);
    run.names = nullptr;
    run.work.reset();
    run.inBuffer = HVInputBuffer{};
    run.xmlTemplate.clear();
    return bad ? -1 : 0;
}

// The name of numbered output n: prefix + base + "%05ld" + suffix.
std::string NumberedName(long n) {
    RunState& run = Run();
    char digits[32];
    std::snprintf(digits, sizeof digits, "%05ld", n);
    return run.numPrefix + run.numBase + digits + run.numSuffix;
}

// Whether an existing numbered file may be overwritten (asks or refuses).
int ApproveNumbered(HVConvInfo* job, const std::string& name) {
    RunState& run = Run();
    if (run.overwriteApproved || !plat::file_exists(name)) return 0;
    if (!HVGetBatchInfo()->batchFlag) {
        if (HVMessageBox(job->owner, 220, nullptr) == HV_IDYES) return -1;
        run.overwriteApproved = true;
        return 0;
    }
    if (!job->overwrite) {
        HVMessageBox(job->owner, 217, name.c_str());
        return -1;
    }
    run.overwriteApproved = true;
    return 0;
}

int FirstNumberedName(HVConvInfo* job) {
    RunState& run = Run();
    std::string outName = job->out.fileName;
    size_t star = outName.find('*');
    run.numPrefix = outName.substr(0, star);
    run.numSuffix = outName.substr(star + 1);
    std::string base(plat::path::file_name(job->in.fileName));
    size_t dot = base.rfind('.');
    if (dot != std::string::npos) base.resize(dot);
    run.numBase = base;
    std::string name = NumberedName(0);
    if (ApproveNumbered(job, name) != 0) return -1;
    HVCopyText(job->out.fileName, sizeof job->out.fileName, name.c_str());
    return 0;
}

int NextNumberedFile(HVConvInfo* job, long number) {
    RunState& run = Run();
    // The previous file is kept only when its record was selected.
    bool keep = run.lastSelected;
    if (!run.output.close(keep) && keep) {
        ReportOutputError(job->owner, run.output);
        return -1;
    }
    if (!keep) DropOlderNumbered(job);
    std::string name = NumberedName(number);
    if (ApproveNumbered(job, name) != 0) return -1;
    HVCopyText(job->out.fileName, sizeof job->out.fileName, name.c_str());
    if (!run.output.openNew(name)) {
        ReportOutputError(job->owner, run.output);
        return -1;
    }
    if (job->out.dataType == HV_DTYPE_XML) WriteXmlHead(job);
    return 0;
}

// Reads the XML template (whole content) for XML output.
int LoadTemplate(HVConvInfo* job) {
    RunState& run = Run();
    std::string bytes;
    if (!plat::read_file(JobPath(job, job->xmlTemplate), &bytes)) {
        HVFileBlock block{};
        block.kind = HV_FILE_PLAIN;
        HVCopyText(block.path, sizeof block.path, job->xmlTemplate);
        HVCopyText(block.failedCall, sizeof block.failedCall, "ReadFile");
        block.errorCode = static_cast<int32_t>(plat::last_error());
        HVFileError(job->owner, &block);
        return -1;
    }
    run.xmlTemplate = bytes;
    return 0;
}

// The record loop: 1 normal end, 3 Cancel at the error-limit question, -1 failure.
int RecordLoop(HVConvInfo* job, HVRunWork* work) {
    RunState& run = Run();
    const bool dataMode = job->fileMode == 0;
    const HVFileDef& in = job->in;
    const HVFileDef& out = job->out;
    bool asked = false;
    // Fixed-length plain data records into fixed-length plain data records:
    // a record whose items all take the direct road goes from the input
    // buffer into the output's without the copies between (any other takes
    // the record loop's usual way, from a copy of it).
    const bool takeRecords = dataMode && in.dataType == HV_DTYPE_DATA &&
                             in.fileType == HV_FTYPE_BINARY && in.recordAttr == 0 &&
                             out.dataType == HV_DTYPE_DATA && out.fileType == HV_FTYPE_BINARY &&
                             out.recordAttr == 0 && job->conds == nullptr;
    for (;;) {
        int r;
        const uint8_t* taken = nullptr;  // the record, in the input buffer (not copied)
        auto copyTaken = [&]() {
            if (taken == nullptr) return;
            std::memcpy(work->in.data(), taken, static_cast<size_t>(work->inLength));
            taken = nullptr;
        };
        if (in.dataType == HV_DTYPE_XML) {
            work->inLength = 0;
            r = ReadXmlRecord(job, &run.inBuffer.consumed);
            if (r == 1) run.inBuffer.consumed = run.totalSize;
        } else if (in.fileType != HV_FTYPE_BINARY) {
            r = ReadCobolRecord(job->owner, work->in.data(), &work->inLength);
        } else {
            r = takeRecords ? TakeFixedRecord(job->owner, &in, &run.inBuffer, &run.input, &taken)
                            : 0;
            if (taken != nullptr) {
                work->inLength = in.recordLength;
            } else if (r == 0) {
                r = ReadTextRecord(job->owner, &in, work->in.data(), &work->inLength, &run.inBuffer,
                                   in.code, &run.input);
            }
        }
        if (r != 0) return r;
        run.bytesProcessed = run.inBuffer.consumed;
        if (!run.noWindow && PumpProgress()) return 1;
        if (run.numbered && run.inReadCount > 0) {
            if (run.inReadCount >= 100000) {
                HVMessageBox(job->owner, 8, nullptr);
                return 1;
            }
            if (NextNumberedFile(job, run.inReadCount) != 0) return -1;
        }
        ++run.inReadCount;
        work->record = run.inReadCount;
        if (in.dataType == HV_DTYPE_XML && RecordUnreadEntities(job, work) != 0) return -1;
        job->layoutIndex = 0;
        bool matched = false;
        if (job->mlayout.count > 0) {
            const uint8_t* rec = taken != nullptr ? taken : work->in.data();
            int32_t len = work->inLength;
            int32_t skip = 0;
            if (work->record == 1 && (!dataMode || in.dataType == HV_DTYPE_CSV)) {
                const uint8_t* p = rec;
                if ((in.code == 4 || in.code == 8) && len >= 2 && p[0] == 0xFF && p[1] == 0xFE)
                    skip = 2;
                if (in.code == 7 && len >= 2 && p[0] == 0xFE && p[1] == 0xFF) skip = 2;
                if (in.code == 9 && len >= 3 && p[0] == 0xEF && p[1] == 0xBB && p[2] == 0xBF)
                    skip = 3;
            }
            int chosen = SelectLayout(job, rec + skip, len - skip);
            if (chosen == -1) return -1;
            if (chosen >= 0) {
                UseLayout(job, chosen);
                matched = true;
            }
        }
        if (!dataMode) matched = true;
        if (dataMode && out.csvLabel == 1 && out.dataType == HV_DTYPE_CSV && job->append == 0 &&
            job->mlayout.count == 1 && (work->record == 1 || run.numbered)) {
            if (WriteCsvTitle(job, work) != 0) return -1;
        }
        if (work->record == 1 && (!dataMode || in.dataType == HV_DTYPE_CSV)) {
            int32_t n = RemoveByteOrderMark(work, in.code);
            if (n > 0 && in.recordAttr == 0 && run.inReclRaise > 0) {
                job->in.recordLength -= run.inReclRaise;
                run.inReclRaise = 0;
            }
        }
        bool selected = true;
        if (dataMode && job->conds != nullptr && matched) {
            int e = EvaluateDataConditions(job, work);
            if (e < 0) return -1;
            selected = e == 1;
        }
        run.lastSelected = selected && matched;
        if (selected && matched) {
            const int direct = taken != nullptr ? WriteDirectRecord(job, work, taken) : 0;
            if (direct < 0) return -1;
            if (direct == 0) {
                copyTaken();
                int c = dataMode ? ConvertItems(job, work) : ConvertTextRecord(job, work);
                if (c != 0) return -1;
                if (WriteMainRecord(job, work) != 0) return -1;
            }
            ++run.outCount;
        } else if (run.unmatchedInUse) {
            copyTaken();
            if (WriteUnmatched(job, work) != 0) return -1;
            ++run.unmatchedCount;
        }
        if (!job->nonStop && run.totalErrors > job->errMax && !asked) {
            asked = true;
            int answer = HVMessageBox(job->owner, 7, nullptr);
            if (answer == HV_IDYES) {
                work->mode = 1;
                work->stored = static_cast<int32_t>(
                    std::min<int64_t>(run.totalErrors, static_cast<int64_t>(work->entries.size())));
            } else if (answer == HV_IDNO) {
                work->mode = 2;
            } else {
                // The run stops here; its error file lists the errors so far,
                // also under a limit of 0, which lets none count as stored.
                if (work->stored == 0)
                    work->stored = static_cast<int32_t>(std::min<int64_t>(
                        run.totalErrors, static_cast<int64_t>(work->entries.size())));
                return 3;
            }
        }
        if (run.preview) {
            if (run.inReadCount >= 100) return 1;
            if (run.numbered) return 1;
        }
    }
}

// A fresh run state for the job; whether an earlier input of the job has
// written the output survives.
void StartRun(HVConvInfo* job, int32_t noWindow, int32_t preview, int32_t firstFile) {
    RunState& run = Run();
    const bool wasWritten = run.written;
    run.~RunState();
    new (&run) RunState();
    run.written = wasWritten;
    run.job = job;
    run.noWindow = noWindow;
    run.preview = preview;
    run.firstFile = firstFile;
}

// The second substitute character follows the first as the output code has
// its characters: one byte, or two.
void SetSubstitutes(HVConvInfo* job) {
    const int32_t oc = job->out.code;
    if (oc == 0 || oc == 1 || oc == 2 || oc == 3 || oc == 10 || oc == 11) {
        job->amend2[0] = job->amend1[0];
        job->amend2[1] = 0;
    } else if (oc == 4 || oc == 7 || oc == 8 || oc == 9) {
        job->amend2[0] = job->amend1[0];
        job->amend2[1] = job->amend1[1];
    }
}

// The input's size, the progress total. A plain input whose size cannot be
// had fails the run; for a COBOL input the bar follows the record bytes read
// against the file's size, and a size that cannot be had leaves the total
// unknown (the set-up reports a file it cannot open).
int MeasureInput(HVConvInfo* job) {
    RunState& run = Run();
    const HVFileDef& in = job->in;
    if (in.fileName[0] == '\0' || in.tapeUse) return 0;
    if (in.fileType != HV_FTYPE_BINARY) {
        run.totalSize = plat::file_size(in.fileName);
        run.sizeKnown = run.totalSize > 0;
        if (!run.sizeKnown) run.totalSize = 0;
        return 0;
    }
    int64_t size = plat::file_size(in.fileName);
    if (size < 0) {
        HVFileBlock block{};
        block.kind = HV_FILE_PLAIN;
        HVCopyText(block.path, sizeof block.path, in.fileName);
        HVCopyText(block.failedCall, sizeof block.failedCall, "GetFileSize");
        block.errorCode = static_cast<int32_t>(plat::last_error());
        HVFileError(job->owner, &block);
        HVMessageBox(job->owner, 3, nullptr);
        return -1;
    }
    run.totalSize = size;
    return 0;
}

// An output name with "*" is numbered: its first name (a preview writes a
// temporary file instead).
int StartNumberedOutput(HVConvInfo* job, int32_t preview) {
    if (job->fileMode != 0 || job->out.fileType != HV_FTYPE_BINARY ||
        std::strchr(job->out.fileName, '*') == nullptr)
        return 0;
    if (preview) {
        std::string temp = plat::create_temp_file(job->settings.workFolder, "CIF");
        HVCopyText(job->out.fileName, sizeof job->out.fileName, temp.c_str());
    } else if (FirstNumberedName(job) != 0) {
        return -1;
    }
    Run().numbered = true;
    return 0;
}

// Variable records of length 0 are read and written with up to 32,767 bytes.
void WidenVariableLengths(HVConvInfo* job) {
    RunState& run = Run();
    if (job->in.recordAttr == 1 && job->in.recordLength == 0) {
        run.savedInRecl = 0;
        job->in.recordLength = kMaxRecord;
    }
    if (job->out.recordAttr == 1 && job->out.recordLength == 0) {
        run.savedOutRecl = 0;
        job->out.recordLength = kMaxRecord;
    }
}

// The job's record lengths and input code as the caller gave them (before
// the widening and the byte-order mark's raise and form): the next input of
// the job starts from them.
void RestoreLengths(HVConvInfo* job) {
    RunState& run = Run();
    if (run.savedInCode >= 0) job->in.code = run.savedInCode;
    run.savedInCode = -1;
    if (run.savedInRecl >= 0) job->in.recordLength = run.savedInRecl;
    if (run.savedOutRecl >= 0) job->out.recordLength = run.savedOutRecl;
    if (run.inReclRaise > 0) job->in.recordLength -= run.inReclRaise;
    run.inReclRaise = 0;
}

// The records of a set-up run, its error and unmatched-record files and its
// progress, up to the close: 1 normal end, 3 Cancel at the error-limit
// question, -1 failure. *givenUp: nothing the run wrote is kept.
int ConvertRecords(HVConvInfo* job, HVRunWork* work, int32_t noWindow, int32_t firstFile,
                   bool* givenUp) {
    RunState& run = Run();
    int loop = 1;
    if (job->fileMode == 0 && job->conds != nullptr) {
        if (OpenUnmatched(job) != 0 || PrepareDataConditions(job) != 0) loop = -1;
    }
    if (loop == 1) loop = RecordLoop(job, work);
    if (work->stored > 0 && WriteErrorFile(job, work, firstFile) != 0) loop = -1;
    // An aborted run, like a failed one, keeps nothing it wrote.
    *givenUp = loop != 1 || run.abort;
    if (run.unmatchedInUse && CloseUnmatched(job, *givenUp) != 0 && loop != -1) loop = -1;
    FreeDataConditions();
    if (!noWindow) FinishProgress(loop == 1 && !run.abort);
    return loop;
}

// The log tag: the output's name, unless the caller set a tag of its own
// (handed in with HVdll_SetBatch); the batch block says whether the engine
// set it.
void SetLogTag(const char* outName) {
    HVBatchInfo* batch = HVGetBatchInfo();
    if (outName[0] != '\0' && (batch->programTag[0] == '\0' || batch->tagSetByEngine)) {
        HVCopyText(batch->programTag, sizeof batch->programTag,
                   std::string(plat::path::file_name(outName)).c_str());
        batch->tagSetByEngine = 1;
    }
}

// The end message with the run's statistics, and the run's result: -1 for a
// failed, cancelled or aborted run, else 2 with conversion errors or 0.
int32_t ReportRun(HVConvInfo* job, int loop) {
    RunState& run = Run();
    HVBatchInfo* batch = HVGetBatchInfo();
    char stats[200];
    std::snprintf(stats, sizeof stats,
                  "\n Number of input records: %ld\n Number of output records: %ld Number of "
                  "errors: %ld",
                  static_cast<long>(run.inReadCount), static_cast<long>(run.outCount),
                  static_cast<long>(run.totalErrors));
    if (loop == -1) {
        HVMessageBox(job->owner, 3, stats);
        return -1;
    }
    if (loop == 3) {
        HVMessageBox(job->owner, 4, stats);
        return -1;
    }
    if (run.abort) {
        // Stopped by the user: nothing was written, a failure, never a clean run.
        HVMessageBox(job->owner, 5, stats);
        batch->status = 3;
        return -1;
    }
    HVMessageBox(job->owner, job->codeMode == 1 ? 11200 : 1, stats);
    const int32_t result = run.totalErrors > 0 ? 2 : 0;
    if (result == 2 && batch->status == 0) batch->status = 1;
    return result;
}

}  // namespace

}  // namespace convcore

using namespace convcore;

extern "C" {

HV_ENGINE_EXPORT void HVdll_SetBatch(const HVBatchInfo* batch) {
    if (batch != nullptr) *HVGetBatchInfo() = *batch;
}

HV_ENGINE_EXPORT void HVdll_GetBatch(HVBatchInfo* batch) {
    if (batch != nullptr) *batch = *HVGetBatchInfo();
}

HV_ENGINE_EXPORT int32_t HVengine(HVConvInfo* job, int32_t noWindow, int32_t preview,
                                  int32_t firstFile) try {
    RunState& run = Run();
    if (job == nullptr) return -1;
    StartRun(job, noWindow, preview, firstFile);
    const bool dataMode = job->fileMode == 0;
    // An output kept aside is continued only by the next input of its job; a
    // failed run gives it up.
    if (job->append != 1 || preview) DropKeptOutput();
    struct KeptOutputGuard {
        bool keep = false;
        ~KeptOutputGuard() {
            if (!keep) DropKeptOutput();
        }
    } kept;

    // The work areas hold records of at most kMaxRecord bytes, which the
    // job check enforces; a caller that skipped it is refused here.
    if (job->in.recordLength < 0 || job->in.recordLength > kMaxRecord ||
        job->out.recordLength < 0 || job->out.recordLength > kMaxRecord) {
        HVMessageBox(job->owner, 3, "Record length is out of range.");
        return -1;
    }
    // No file the run writes or removes may be one it reads.
    const std::string layoutPath = dataMode ? JobPath(job, job->layoutFile) : std::string();
    if (HVCheckWrittenFiles(job->owner, job, layoutPath.c_str(), nullptr, 0) != 0) return -1;
    if (dataMode && ReadLayouts(job) != 0) return -1;
    if (PrepareLayoutConditions(job) != 0) return -1;
    if (job->mlayout.count > 0) UseLayout(job, 0);
    SetSubstitutes(job);
    if (job->append == 0) run.written = false;
    *HVGetProgramSettings() = job->settings;
    if (MeasureInput(job) != 0) return -1;
    char savedOut[260];
    std::memcpy(savedOut, job->out.fileName, sizeof savedOut);
    if (StartNumberedOutput(job, preview) != 0) return -1;
    if (dataMode && job->out.dataType == HV_DTYPE_XML && job->xmlTemplate[0] != '\0' &&
        LoadTemplate(job) != 0)
        return -1;
    if (dataMode && LoadExitLibrary(job) != 0) return -1;
    WidenVariableLengths(job);

    run.work = std::make_unique<HVRunWork>();
    HVRunWork* work = run.work.get();
    if (OpenConversion(job, work, firstFile) != 0) {
        CloseConversion(job, true);
        RestoreLengths(job);
        FreeExitLibrary();
        if (!run.stopShown) HVMessageBox(job->owner, 3, nullptr);
        return -1;
    }
    work->mode = job->nonStop ? (job->outputLimit == 1 ? 1 : 2) : 0;
    if (!noWindow && !CreateProgress(job)) {
        HVMessageBox(job->owner, 230, nullptr);
        CloseConversion(job, true);
        RestoreLengths(job);
        FreeExitLibrary();
        return -1;
    }
    bool givenUp = false;
    int loop = ConvertRecords(job, work, noWindow, firstFile, &givenUp);
    RestoreLengths(job);
    int closed = CloseConversion(job, givenUp);
    if (closed != 0 && !givenUp) loop = -1;
    // The summary counts what the output holds: an output that was given up
    // or not kept holds none of this run's records (a numbered run's earlier
    // files are in place, each with its record).
    if ((givenUp || closed != 0) && !run.numbered) run.outCount = 0;
    FreeExitLibrary();
    // The log names the file written last (of a numbered run, its last
    // file); the job keeps the caller's "*" name for its next input.
    char lastOut[sizeof job->out.fileName];
    std::memcpy(lastOut, job->out.fileName, sizeof lastOut);
    if (run.numbered && preview == 0) std::memcpy(job->out.fileName, savedOut, sizeof savedOut);
    // A preview shows no message.
    if (preview) return loop == 1 ? (run.totalErrors > 0 ? 2 : 0) : -1;
    int32_t result;
    try {
        SetLogTag(lastOut);
        result = ReportRun(job, loop);
    } catch (const std::bad_alloc&) {
        // Memory ran out while the end message was shown or logged. The
        // output of a finished run is in place: the result says so, and the
        // status word that the log missed its line (2), as a failed log write
        // does.
        if (loop != 1 || run.abort) throw;
        HVBatchInfo* batch = HVGetBatchInfo();
        if (batch->status < 2) batch->status = 2;
        result = run.totalErrors > 0 ? 2 : 0;
    }
    if (result >= 0) kept.keep = true;
    return result;
} catch (const std::bad_alloc&) {
    return -1;
}

}  // extern "C"
