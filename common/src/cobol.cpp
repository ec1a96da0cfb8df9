// The COBOL analysis driver: copy member, TRZ include or file definition to
// a layout through the three analyzer passes and their query interface.
#include "hvcommon/cobol.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "analyzer/passblock.h"
#include "hvcommon/fileio.h"
#include "hvcommon/message.h"
#include "hvcommon/settings.h"
#include "platform/files.h"
#include "pass3/copyliteral.h"
#include "pass3/records.h"
#include "platform/globalmem.h"
#include "platform/module.h"
#include "platform/path.h"

namespace {

using PassBlock = ana::AnalyzerPassBlock;
using ItemInfo = ITEMINFO;
using ProgramInfo = PROGRAMINFO;
using ClauseData = CLAUSEDATA;
using OccursData = OCCURSDATA;
using NumericData = NUMERICDATA;
using DispData = DISPDATA;

constexpr uint32_t kClauseSign = 0x10000000;
constexpr uint32_t kClauseOccurs = 0x08000000;
constexpr uint32_t kClauseSync = 0x04000000;
// Tested against the extra word of a clause record, while the OCCURS and SYNCHRONIZED masks are
// tested against its clauses word.
constexpr uint32_t kExtraRedefines = 0x4;

// The analyzer's queries return a record address as an integer. Both 0 and 1 become null here, so
// a caller that must tell an error (1) from the end of a list (0) has to look at the raw value
// first, as the walk does with GetNextItem.
template <typename T>
T* Record(uintptr_t v) {
    return v > 1 ? reinterpret_cast<T*>(v) : nullptr;
}

// The number and the text are both passed on every call, so a format must take a long first and a
// string second; a format with only "%ld" leaves the text unread. The result is cut at 599
// characters.
std::string Format(const char* format, long a, const char* b) {
    char buf[600];
    std::snprintf(buf, sizeof buf, format, a, b);
    return buf;
}

// Returns -1 after showing message 608, so that a caller can report and fail in one return
// statement.
int LineError(void* hwnd, long line, const char* what) {
    char text[600];
    std::snprintf(text, sizeof text, "Error at line:%d (%s)", static_cast<int>(line), what);
    HVMessageBox(hwnd, 608, text);
    return -1;
}

bool WriteLine(std::FILE* f, const std::string& text, bool sequenceArea = true) {
    return HVWriteSourceLine(f, text.c_str(), 'Y', sequenceArea ? 'Y' : 'N') == 0;
}

// out must hold HV_MAX_PATH bytes. It is written only on success, so after a failure a zeroed path
// stays empty and DeleteWorkFile passes over it.
bool NewWorkFile(char* out) {
    const char* folder = HVGetProgramSettings()->workFolder;
    std::string path = plat::create_temp_file(folder, "CIF");
    if (path.empty() || path.size() >= HV_MAX_PATH) return false;
    HVCopyText(out, HV_MAX_PATH, path.c_str());
    return true;
}

// An empty path counts as deleted, which lets the cleanup run over a run whose work files were
// only partly created.
bool DeleteWorkFile(void* hwnd, const char* path) {
    if (!path || !path[0]) return true;
    HVFileBlock block{};
    HVCopyText(block.path, sizeof block.path, path);
    block.kind = HV_FILE_WORK;
    if (HVDeleteFile(&block) == 0) return true;
    // Code 2 means there is no such file: nothing is left to delete, so no message is shown.
    if (block.errorCode == 2) return true;
    HVFileError(hwnd, &block);
    return false;
}

}  // namespace

extern "C" {

// Both switches are on only for the letter 'Y'. The text goes through the stream's buffer, so a 0
// here does not yet prove that the line is on disk; the result of fclose has to be checked as
// well.
int HVWriteSourceLine(void* file, const char* text, char lineEnd, char sequenceArea) {
    auto* f = static_cast<std::FILE*>(file);
    if (sequenceArea == 'Y' && std::fputs("      ", f) < 0) return -1;
    if (std::fputs(text, f) < 0) return -1;
    if (lineEnd == 'Y' && std::fputs("\r\n", f) < 0) return -1;
    return 0;
}

// Writes a minimal program whose WORKING-STORAGE SECTION copies the member, so that the passes
// have a whole program to analyze. The number of lines before the member matters:
// HVRunAnalyzerPasses subtracts it from error lines, so a line added or dropped here must be
// matched there.
int HVMakeDummyProgram(void* hwnd, HVAnalyzerRun* run, const char* memberPath, int withRecord) {
    if (!NewWorkFile(run->sourcePath)) {
        HVMessageBox(hwnd, 602, Format("GetTempFileName error:%ld", errno, "").c_str());
        return -1;
    }
    // Binary mode keeps the CR LF that HVWriteSourceLine puts at each line end exactly as written.
    std::FILE* f = std::fopen(run->sourcePath, "wb");
    if (!f) {
        std::remove(run->sourcePath);
        return -1;
    }
    const tagREGIST_INF* s = HVGetProgramSettings();
    // WriteLine puts six blanks before each text, so the leading blank here falls in column 7, the
    // indicator column, and the words start in column 8. The COPY statements with five blanks
    // start in column 12.
    bool ok = WriteLine(f, " IDENTIFICATION DIVISION.") && WriteLine(f, " PROGRAM-ID. KW-HALVEX.") &&
              WriteLine(f, " ENVIRONMENT DIVISION.") && WriteLine(f, " DATA DIVISION.") &&
              WriteLine(f, " WORKING-STORAGE SECTION.");
    // Gives a member that starts below level 01 a record to belong to. If the member brings its
    // own 01 level, this record stays without children and HVAnalyzeCobol moves on to the next
    // one.
    if (ok && withRecord) ok = WriteLine(f, " 01 KW-HALVEX-ADDREC.");
    std::string member = memberPath;
    if (ok) {
        if (HVIsFileDefinition()) {
            // Drops the last four characters, such as a dot and a three-letter extension; a name
            // of four characters or fewer is kept whole.
            std::string name = member.size() > 4 ? member.substr(0, member.size() - 4) : member;
            ok = WriteLine(f, "     COPY " + name + " OF RECSRC.");
        } else if (s->CobolAddCopy < 1) {
            ok = WriteLine(f, "     COPY " + pass3::CobolLiteral(member) + ".");
        } else {
            // The added text ends the COPY statement on a second line, which moves the member down
            // by one: the case in which HVRunAnalyzerPasses subtracts 8 instead of 7.
            ok = WriteLine(f, "     COPY " + pass3::CobolLiteral(member)) &&
                 WriteLine(f, "     " + std::string(s->CobolAddString) + ".");
        }
    }
    ok = ok && WriteLine(f, " PROCEDURE DIVISION.") && WriteLine(f, " DUMMY-SECTION.");
    // The file is closed before ok is looked at, so it is closed after a failed write too, and an
    // error that shows only when the buffer is flushed still counts as a failure.
    if (std::fclose(f) != 0 || !ok) {
        std::remove(run->sourcePath);
        return -1;
    }
    return 0;
}

// What the pass options' source path cannot hold (see below).
constexpr const char* kUnquotablePathMarks = "()\"\r\n";

// Returns 1 on success and 0 on failure, unlike the neighbouring functions with their 0 and -1. It
// shows no message itself; the caller does.
int HVWriteAnalyzerProfile(void*, HVAnalyzerRun* run) {
    const tagREGIST_INF* s = HVGetProgramSettings();
    // The option line takes the path between parentheses and the whole line
    // between quotation marks, with no way to escape either: a path holding
    // one of them (or a line break) cannot be written faithfully.
    if (std::strpbrk(run->sourcePath, kUnquotablePathMarks)) return 0;
    static const char* const kCopyTypes[3] = {"FIX", "VAR", "FREE"};
    // A copy type outside 0 to 2 falls back to FIX instead of indexing past the table.
    const int copyType = s->CobolCopyType >= 0 && s->CobolCopyType <= 2 ? s->CobolCopyType : 0;
    std::string text = "[Compile Options]\r\n-WC,\"SRF(VAR,";
    text += kCopyTypes[copyType];
    text += "),";
    // With copy type 0 and the source /work/CIF1 the option line of a copy member reads
    // -WC,"SRF(VAR,FIX),LIB(/work/CIF1)". A file definition names its path under FILELIB instead.
    text += HVIsFileDefinition() ? "FILEEXT(FFD),FILELIB(" : "LIB(";
    text += run->sourcePath;
    text += ")\"\r\n[Other Options]\r\nANALYZE=All\r\nCOPY=Yes\r\nPARSERLEVEL=V10L20\r\n";
    if (HVIsFileDefinition()) text += "PASS1COPY=FILE\r\n";
    text += "ERRORFILEMODE=Write\r\nHEADER=No\r\n";
    std::FILE* f = std::fopen(run->profilePath, "wb");
    if (!f) return 0;
    // The write is judged before the close, and the close runs even after a short write, so the
    // stream is released in both cases.
    const bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    return std::fclose(f) == 0 && ok ? 1 : 0;
}

// Loads the three pass modules from the product directory, binds their entries and checks the
// analyzer's version. On failure the modules loaded so far stay in e->modules, and the caller must
// release them with HVFreeAnalyzer.
int HVLoadAnalyzer(void* hwnd, HVAnalyzerEntries* e) {
    char folder[HV_MAX_PATH];
    if (HVRegGetPath(HV_HKEY_LOCAL_MACHINE, HV_KESTLIB_KEY, "Product_Directory", folder) != 0) {
        HVMessageBox(hwnd, 601, nullptr);
        return -1;
    }
    const char* names[3] = {"anapass1.DLL", "anapass2.DLL", "anapass3.DLL"};
    for (int i = 0; i < 3; ++i) {
        auto* m = new plat::Module();
        // Stored before loading, so that HVFreeAnalyzer also deletes the module object whose load
        // failed.
        e->modules[i] = m;
        if (!m->load(names[i], folder)) {
            std::string full = folder;
            if (full.empty() || full.back() != '/') full += '/';
            full += names[i];
            HVMessageBox(hwnd, 602,
                         Format("LoadLibrary error:%ld\nFileName:%s", static_cast<long>(m->error()),
                                full.c_str())
                             .c_str());
            return -1;
        }
    }
    auto* p1 = static_cast<plat::Module*>(e->modules[0]);
    auto* p2 = static_cast<plat::Module*>(e->modules[1]);
    auto* p3 = static_cast<plat::Module*>(e->modules[2]);
    bool all = true;
    // The pointer type of the entry is taken from the field itself. An entry that is not found
    // only clears all; the binding goes on, and one message covers all the absent entries.
    auto bind = [&](plat::Module* m, auto& field, const char* name) {
        field = m->entry<std::remove_reference_t<decltype(field)>>(name);
        if (!field) all = false;
    };
    bind(p1, e->PASS1, "PASS1");
    bind(p1, e->PASS1COPY, "PASS1COPY");
    bind(p2, e->PASS2, "PASS2");
    bind(p3, e->InitializeAnalyzer, "InitializeAnalyzer");
    bind(p3, e->PASS3, "PASS3");
    bind(p3, e->TerminateAnalyzer, "TerminateAnalyzer");
    bind(p3, e->GetProgInModule, "GetProgInModule");
    bind(p3, e->GetDefineRecInProg, "GetDefineRecInProg");
    bind(p3, e->GetNextItem, "GetNextItem");
    bind(p3, e->GetChildLevel, "GetChildLevel");
    bind(p3, e->GetLevelNo, "GetLevelNo");
    bind(p3, e->GetRelative, "GetRelative");
    bind(p3, e->GetRedefineBy, "GetRedefineBy");
    bind(p3, e->GetRedefineOf, "GetRedefineOf");
    bind(p3, e->GetLength, "GetLength");
    bind(p3, e->GetUsage, "GetUsage");
    bind(p3, e->GetOccurs, "GetOccurs");
    bind(p3, e->GetAttributeOfNumericItem, "GetAttributeOfNumericItem");
    bind(p3, e->GetDataClass, "GetDataClass");
    bind(p3, e->CheckClauseData, "CheckClauseData");
    bind(p3, e->DeletePROGRAMINFO, "DeletePROGRAMINFO");
    bind(p3, e->DeleteITEMINFO, "DeleteITEMINFO");
    bind(p3, e->DeleteOCCURSDATA, "DeleteOCCURSDATA");
    bind(p3, e->DeleteNUMERICDATA, "DeleteNUMERICDATA");
    bind(p3, e->DeleteString, "DeleteString");
    bind(p3, e->DeleteCLAUSEDATA, "DeleteCLAUSEDATA");
    bind(p3, e->DeleteDISPDATA, "DeleteDISPDATA");
    // Bound outside the common check because its absence has a message of its own: an analyzer
    // without this entry is reported as V10L10.
    e->GetAnalyzerVersion = p3->entry<uint32_t (*)()>("GetAnalyzerVersion");
    if (!all) {
        HVMessageBox(hwnd, 602, "GetProcAddress error.");
        return -1;
    }
    if (!e->GetAnalyzerVersion) {
        HVMessageBox(hwnd, 602, "Analyzer version level:V10L10");
        return -1;
    }
    const uint32_t v = e->GetAnalyzerVersion();
    if ((v >> 16) == 0) {
        HVMessageBox(hwnd, 602, "GetAnalyzerVersion error.");
        return -1;
    }
    // The low 16 bits hold the version in the upper byte and the level in the lower, so a plain
    // comparison orders by version first. 0x1E0A is version 30 level 10, the lowest accepted:
    // 0x1D63 (version 29, level 99) is smaller and refused.
    if ((v & 0xFFFF) < 0x1E0A) {
        char level[32];
        std::snprintf(level, sizeof level, "V%2dL%2d", (v >> 8) & 0xFF, v & 0xFF);
        HVMessageBox(hwnd, 602, (std::string("Analyzer version level:") + level).c_str());
        return -1;
    }
    return 0;
}

// Needs the source, profile, marked and token paths of run filled in. Whatever it has taken by the
// time it returns, also after a failure, is recorded in e and run, and HVFreeAnalyzer gives it
// back.
int HVRunAnalyzerPasses(void* hwnd, HVAnalyzerEntries* e, HVAnalyzerRun* run) {
    if (HVLoadAnalyzer(hwnd, e) != 0) return -1;
    auto* b = static_cast<PassBlock*>(HVGlobalAlloc(hwnd, sizeof(PassBlock)));
    if (!b) return -1;
    // Recorded at once, so that the block is released even if InitializeAnalyzer fails.
    run->passBlock = b;
    if (e->InitializeAnalyzer(&b->context, &b->root) == 1 || b->context == 0 || b->root == 0) {
        HVMessageBox(hwnd, 603, "InitializeAnalyzer error.");
        return -1;
    }
    run->initialised = 1;
    // The block gets pointers into run's own path buffers, not copies: run must stay in place and
    // keep these paths until the passes are done.
    b->optionsProfile = run->profilePath;
    b->source = run->sourcePath;
    b->markedSource = run->markedPath;
    // Error lines count the lines that stand before the member: the seven of
    // the generated program, one more when its COPY statement takes two lines
    // (pass 1 counts its own wrapping of a file definition as seven lines).
    const bool file = HVIsFileDefinition() != 0;
    const long before = !file && HVGetProgramSettings()->CobolAddCopy >= 1 ? 8 : 7;
    // Turns the status a pass left in the block into a message and returns -1 in every case. A
    // status other than 1, 2 or 3 fails without a message, as does status 2 when diskFull is
    // false, the case of pass 3.
    auto failed = [&](const char* name, bool diskFull) {
        switch (b->status) {
            case 1: HVMessageBox(hwnd, 604, name); break;
            case 2:
                if (diskFull) HVMessageBox(hwnd, 605, name);
                break;
            case 3:
                LineError(hwnd, b->errorLine - before, name);
                break;
        }
        return -1;
    };
    if ((file ? e->PASS1COPY : e->PASS1)(b) != 0) {
        if (b->status == 3) return LineError(hwnd, b->errorLine - before, "API-PASS1COPY");
        return failed("API-PASS1", true);
    }
    b->tokenStream = run->tokenPath;
    if (e->PASS2(b) != 0) return failed("API-PASS2", true);
    if (e->PASS3(&run->analysisResult, b) != 0) return failed("API-PASS3", false);
    return 0;
}

namespace {

// A block pass 1 took from the global memory (moveable, locked), by its address.
void FreePassGlobal(void* block) {
    // A null block is skipped, and an address for which no handle is found is left alone.
    if (!block) return;
    if (plat::HGlobal h = plat::global_handle(block)) plat::global_free(h);
}

// The record pass 1 leaves for the later passes: its list of programs and
// their currency signs, then the record. Pass 1 hands it over; the run that
// asked for the passes gives it back.
void FreeStatusRecord(ana::PassStatusRecord* record) {
    if (!record) return;
    for (ana::ProgramCurrencyEntry* e = record->currencyList; e;) {
        // The link and the name are read out of the entry before the entry itself is freed.
        ana::ProgramCurrencyEntry* next = e->next;
        FreePassGlobal(e->name);
        FreePassGlobal(e);
        e = next;
    }
    FreePassGlobal(record);
}

}  // namespace

// Releases whatever a run has taken so far, so it can follow a failure at any stage, provided e
// and run started zeroed. The order matters: files, analyzer context, pass block, then the
// modules.
int HVFreeAnalyzer(void* hwnd, HVAnalyzerEntries* e, HVAnalyzerRun* run) {
    bool ok = true;
    // The deletion stands before the && so that one file that cannot be deleted does not keep the
    // others from being tried.
    for (const char* p : {run->markedPath, run->tokenPath, run->sparePath, run->profilePath})
        ok = DeleteWorkFile(hwnd, p) && ok;
    // For a file definition sourcePath names the analyzed file itself, not a program generated for
    // this run, so it must not be deleted here.
    if (!HVIsFileDefinition()) ok = DeleteWorkFile(hwnd, run->sourcePath) && ok;
    auto* b = static_cast<PassBlock*>(run->passBlock);
    // Must come before the block is freed and the modules are unloaded: the context is read from
    // the block, and the entry's code lies in the third module.
    if (run->initialised && e->TerminateAnalyzer && b) e->TerminateAnalyzer(b->context);
    run->initialised = 0;
    if (b) {
        FreeStatusRecord(b->statusRecord);
        b->statusRecord = nullptr;
        HVGlobalFree(hwnd, b);
    }
    run->passBlock = nullptr;
    // After this the function pointers in e lead into unloaded modules and must not be called, so
    // records from the analyzer have to be given back earlier.
    for (void*& m : e->modules) {
        auto* module = static_cast<plat::Module*>(m);
        if (module && !module->unload()) {
            HVMessageBox(hwnd, 609, Format("FreeLibrary error:%ld", module->error(), "").c_str());
            ok = false;
        }
        delete module;
        m = nullptr;
    }
    return ok ? 0 : -1;
}

// Fills the input side from the analyzer's queries and copies it to the output side. out must come
// in zeroed, because sign, digits and repetitions are set only where they apply. out->level is the
// COBOL level number here; HVAnalyzeCobol puts the nesting depth in its place. The item stays the
// caller's, and a refused clause is reported with ordinal as its line.
int HVMakeLayItem(void* hwnd, void* item, tagLAYITEM* out, HVAnalyzerEntries* e, int32_t ordinal,
                  int32_t* otherClass) {
    auto* info = static_cast<ItemInfo*>(item);
    const int32_t level = e->GetLevelNo(item);
    // Levels 66, 77 and 88 fall outside this range and are refused.
    if (level < 1 || level > 49) return LineError(hwnd, ordinal, "Level number");
    out->level = static_cast<int16_t>(level);
    HVCopyText(out->name, sizeof out->name, info->name ? info->name : "");
    const int32_t cls = e->GetDataClass(item);
    // The starting 'X' is kept for a class the switch does not know; otherClass then makes the
    // caller show a notice at the end instead of failing. Letter 0 is what the walk takes for a
    // group.
    char letter = 'X';
    switch (cls) {
        case 1: case 2: case 3: case 16: letter = 'X'; break;
        case 4: case 5: letter = 'N'; break;
        case 10: letter = 'Z'; break;
        case 11: letter = 'P'; break;
        case 12: letter = 'B'; break;
        case 19: letter = '5'; break;
        case 17: case 18: letter = 0; break;
        default: *otherClass = 1;
    }
    out->in.attribute = letter;
    auto* clauses = Record<ClauseData>(e->CheckClauseData(item));
    if (!clauses) {
        HVMessageBox(hwnd, 603, "CheckClauseData error.");
        return -1;
    }
    // Both words are copied out so that the record can be given back before the checks, which
    // return early.
    const uint32_t bits = clauses->clauses, extra = clauses->extra;
    e->DeleteCLAUSEDATA(clauses);
    if (bits & kClauseSync) return LineError(hwnd, ordinal, "SYNCHRONIZED clause");
    if (extra & kExtraRedefines) return LineError(hwnd, ordinal, "REDEFINES clause");
    if (bits & kClauseOccurs) {
        auto* occurs = Record<OccursData>(e->GetOccurs(item));
        if (!occurs) {
            HVMessageBox(hwnd, 603, "GetOccurs error.");
            return -1;
        }
        // The pointer is reduced to a yes or no before the record that holds it is deleted.
        const bool depending = occurs->dependingOn != nullptr;
        // The whole count: cut to 16 bits a table of 65537 occurrences would
        // become one of 1 and pass every check.
        out->repetitions = occurs->maximum;
        e->DeleteOCCURSDATA(occurs);
        if (depending) return LineError(hwnd, ordinal, "DEPENDING ON clause");
    }
    if (letter == 'Z' || letter == 'P' || letter == 'B' || letter == '5') {
        auto* num = Record<NumericData>(e->GetAttributeOfNumericItem(item));
        if (!num) {
            HVMessageBox(hwnd, 603, "GetAttributeOfNumericItem error.");
            return -1;
        }
        out->in.digits = num->total;
        out->in.decimals = num->fraction;
        // Bit 0x20 means signed, 0x10 leading and 0x08 separate. For letter 'Z', 0x38 gives
        // leading separate, 0x28 trailing separate and 0x30 leading, while 0x20 alone stays plain
        // signed. The other letters ignore the position bits.
        if (num->flags & 0x20) {
            out->in.sign = HV_SIGN_SIGNED;
            if (letter == 'Z') {
                const bool leading = num->flags & 0x10;
                if (num->flags & 0x08)
                    out->in.sign = leading ? HV_SIGN_LEADING_SEPARATE : HV_SIGN_TRAILING_SEPARATE;
                else
                    out->in.sign = leading ? HV_SIGN_LEADING : HV_SIGN_SIGNED;
            }
        }
        e->DeleteNUMERICDATA(num);
    }
    const int32_t length = static_cast<int32_t>(e->GetLength(item));
    if (length < 0) {
        HVMessageBox(hwnd, 603, "GetLength error.");
        return -1;
    }
    // The length of class 7 is taken in bits and rounded up to whole bytes: 17 becomes (17 + 7) /
    // 8 = 3.
    out->in.length = cls == 7 ? (length + 7) / 8 : length;
    auto* disp = Record<DispData>(e->GetRelative(item));
    if (!disp || disp->byteOffset < 0) {
        if (disp) e->DeleteDISPDATA(disp);
        HVMessageBox(hwnd, 603, "GetRelative error");
        return -1;
    }
    // Offsets count from 0 and layout positions from 1, so the first byte of the record is
    // position 1.
    out->in.position = disp->byteOffset + 1;
    e->DeleteDISPDATA(disp);
    out->out = out->in;
    (void)bits;
    return 0;
}

// Replaces layout's items with those of the COBOL source. layout->items must be null or a block of
// HVGlobalAlloc on entry, as it is released here. On failure the layout may be left with a new
// array and some items in it, still owned by the caller. Returns 0, or -1 after a failure.
int HVAnalyzeCobol(void* hwnd, tagLAYOUT* layout, const char* sourcePath) {
    const tagREGIST_INF* settings = HVGetProgramSettings();
    char trzOutput[HV_MAX_PATH] = {};
    const bool trz = HVIsTrzSource() != 0;
    // The generated program and the work files lie in the work folder: a
    // member named relative to the current folder is named in full first.
    std::string source = sourcePath && *sourcePath ? plat::path::make_absolute(sourcePath) : "";
    if (trz) {
        if (!HVTrzAvailable()) {
            HVMessageBox(nullptr, 903, nullptr);
            return -1;
        }
        if (HVTrzExpand(hwnd, source.c_str(), trzOutput) != 0) {
            HVMessageBox(nullptr, 603, nullptr);
            return -1;
        }
        source = trzOutput;
    }
    // Each later exit has to call this, or the expanded TRZ source would stay behind.
    auto cleanupTrz = [&]() {
        if (trz) std::remove(trzOutput);
    };
    layout->itemCount = 0;
    if (layout->items) HVGlobalFree(hwnd, layout->items);
    // Taken at full size, 3000 items of 156 bytes, so the array never moves while the walk appends
    // to it; itemCount tells how much is in use.
    layout->items = static_cast<tagLAYITEM*>(HVGlobalAlloc(hwnd, sizeof(tagLAYITEM) * HV_MAX_ITEMS));
    if (!layout->items) {
        cleanupTrz();
        return -1;
    }
    HVAnalyzerEntries entries{};
    HVAnalyzerRun run{};
    if (HVIsFileDefinition()) {
        HVCopyText(run.sourcePath, sizeof run.sourcePath, source.c_str());
    } else if (HVMakeDummyProgram(hwnd, &run, source.c_str(), 1) != 0) {
        cleanupTrz();
        return -1;
    }
    for (char* p : {run.profilePath, run.markedPath, run.tokenPath, run.sparePath}) {
        if (!NewWorkFile(p)) {
            HVMessageBox(hwnd, 602, Format("GetTempFileName error:%ld", errno, "").c_str());
            HVFreeAnalyzer(hwnd, &entries, &run);
            cleanupTrz();
            return -1;
        }
    }
    // HVWriteAnalyzerProfile refuses the same marks but only returns 0; testing first lets the
    // message name the path.
    if (std::strpbrk(run.sourcePath, kUnquotablePathMarks)) {
        // The source is the file definition itself, or the program generated
        // in the work folder: say which path the pass options cannot carry.
        const std::string text =
            std::string("The analysis options cannot carry a path holding a parenthesis, a "
                        "quotation mark or a line break.\nFileName:") +
            run.sourcePath;
        HVMessageBox(hwnd, 602, text.c_str());
        HVFreeAnalyzer(hwnd, &entries, &run);
        cleanupTrz();
        return -1;
    }
    // Cleared so that the message does not show the code of some earlier, unrelated error.
    errno = 0;
    if (!HVWriteAnalyzerProfile(hwnd, &run)) {
        HVMessageBox(hwnd, 602, Format("GetTempFileName error:%ld", errno, "").c_str());
        HVFreeAnalyzer(hwnd, &entries, &run);
        cleanupTrz();
        return -1;
    }
    if (HVRunAnalyzerPasses(hwnd, &entries, &run) != 0) {
        HVFreeAnalyzer(hwnd, &entries, &run);
        cleanupTrz();
        return -1;
    }
    bool failed = false;
    int32_t otherClass = 0;
    HVAnalyzerEntries* e = &entries;
    auto* programs = Record<ProgramInfo>(e->GetProgInModule(run.analysisResult));
    ItemInfo* records = programs ? Record<ItemInfo>(e->GetDefineRecInProg(programs)) : nullptr;
    if (!programs || !records) {
        HVMessageBox(hwnd, 603, programs ? "GetDefineRecInProg error." : "GetProgInModule error.");
        failed = true;
    }
    ItemInfo* item = records;
    if (item) {
        ItemInfo* children = Record<ItemInfo>(e->GetChildLevel(item));
        // A first record without children is passed over if another follows, as happens when the
        // member brings its own 01 level. The children are fetched only for this test and given
        // back at once.
        if (!children && item->next) item = item->next;
        for (ItemInfo* c = children; c;) {
            ItemInfo* n = c->next;
            e->DeleteITEMINFO(c);
            c = n;
        }
        // The other records of the list go; the walk keeps only its start.
        for (ItemInfo* r = records; r;) {
            ItemInfo* n = r->next;
            if (r != item) e->DeleteITEMINFO(r);
            r = n;
        }
        // The records after it may just have been deleted, so the link must not be followed any
        // more.
        item->next = nullptr;
    }
    // The open repetition lines. Each knows the bytes its group takes in
    // the record and how far the entries under it reach: the layout takes
    // the span of those entries for one repetition, so a table whose entries
    // end short of the next occurrence (a longer REDEFINES passed over by the
    // walk) would put every later occurrence in the wrong place.
    struct OpenLine {
        int32_t cobolLevel, ordinal, repetitions;
        // Positions count from 1: start is the first byte, length the bytes of one occurrence,
        // reach the last byte covered so far. They are 64 bits wide because length times
        // repetitions can pass the 32-bit range.
        int64_t start, length, reach;
    };
    OpenLine lines[HV_MAX_LEVEL + 1] = {};
    int32_t depth = 0;
    int64_t recordEnd = 0, recordReach = 0;
    // Credits the end position to the innermost open line, or to the record itself when none is
    // open.
    auto reached = [&](int64_t end) {
        int64_t& reach = depth > 0 ? lines[depth - 1].reach : recordReach;
        if (end > reach) reach = end;
    };
    // Closes the innermost line and passes its end to the one around it; depth drops first so that
    // reached addresses that outer line. With start 11, length 5 and 3 repetitions the entries
    // must reach byte 15, and the outer line is credited with 11 + 15 - 1 = 25. A line of one
    // repetition is not checked and passes on only what its entries reached.
    auto closeLine = [&]() {
        const OpenLine& g = lines[--depth];
        if (g.repetitions > 1 && g.reach < g.start + g.length - 1) {
            LineError(hwnd, g.ordinal, "REDEFINES clause");
            return false;
        }
        reached(g.repetitions > 1 ? g.start + g.length * g.repetitions - 1 : g.reach);
        return true;
    };
    // The walk owns the current item, so each way out of the loop has to delete it first.
    for (int32_t ordinal = 0; item && !failed; ++ordinal) {
        if (layout->itemCount >= HV_MAX_ITEMS) {
            HVMessageBox(hwnd, 606, nullptr);
            e->DeleteITEMINFO(item);
            failed = true;
            break;
        }
        tagLAYITEM work{};
        if (HVMakeLayItem(hwnd, item, &work, e, ordinal, &otherClass) != 0) {
            e->DeleteITEMINFO(item);
            failed = true;
            break;
        }
        const int32_t cobolLevel = work.level;
        if (ordinal == 0) {
            HVCopyText(layout->recordName, sizeof layout->recordName, work.name);
            // The last byte of the record as the analyzer gives it, held against recordReach once
            // the walk is over.
            recordEnd = int64_t{work.in.position} + work.in.length - 1;
        }
        // An entry ends the open groups of its own level or deeper: with 05 and 10 open, a new 05
        // closes both and a new 10 only the inner one.
        bool ok = true;
        while (ok && depth > 0 && lines[depth - 1].cobolLevel >= cobolLevel) ok = closeLine();
        const bool elementary = work.in.attribute != 0;
        const bool occurs = work.repetitions > 0;
        // Appends a repetition line at the current depth and opens it, so what follows lies one
        // level deeper. An item of three characters with OCCURS 4 at the top gives a line of 4
        // repetitions at level 0, then the item at level 1.
        auto addRepetition = [&](int32_t repetitions, const char* name) {
            if (depth >= HV_MAX_LEVEL) {
                HVMessageBox(hwnd, 608, "");
                return false;
            }
            if (layout->itemCount >= HV_MAX_ITEMS) {
                HVMessageBox(hwnd, 606, nullptr);
                return false;
            }
            tagLAYITEM& line = layout->items[layout->itemCount++];
            line = tagLAYITEM{};
            line.level = static_cast<int16_t>(depth);
            line.repetitions = repetitions;
            if (name) HVCopyText(line.name, sizeof line.name, name);
            lines[depth++] =
                OpenLine{cobolLevel, ordinal, repetitions, work.in.position, work.in.length, 0};
            return true;
        };
        auto addItem = [&]() {
            if (layout->itemCount >= HV_MAX_ITEMS) {
                HVMessageBox(hwnd, 606, nullptr);
                return false;
            }
            tagLAYITEM& it = layout->items[layout->itemCount++];
            it = work;
            it.level = static_cast<int16_t>(depth);
            // The count stands in the repetition line before the item; left here as well, it would
            // make the item look like a repetition line itself.
            it.repetitions = 0;
            reached(int64_t{work.in.position} + work.in.length - 1);
            return true;
        };
        // With display type 0 each group below the first entry gets a named line, with 1
        // repetition if it has no OCCURS. Otherwise a group without OCCURS adds no line and its
        // entries stay at the depth around it.
        if (ok && settings->CobolDispType == 0 && ordinal != 0) {
            if (elementary && !occurs)
                ok = addItem();
            else if (!elementary)
                ok = addRepetition(occurs ? work.repetitions : 1, work.name);
            else
                ok = addRepetition(work.repetitions, nullptr) && addItem();
        } else if (ok) {
            if (elementary && !occurs) {
                ok = addItem();
            } else if (occurs) {
                // Here only the first entry, as a repeated group under display type 0, gives its
                // name to the line.
                const bool named = !elementary && ordinal == 0 && settings->CobolDispType == 0;
                ok = addRepetition(work.repetitions, named ? work.name : nullptr);
                if (ok && elementary) ok = addItem();
            }
        }
        if (!ok) {
            e->DeleteITEMINFO(item);
            failed = true;
            break;
        }
        // Asked for before the deletion, because the query starts from the current item.
        const uintptr_t next = e->GetNextItem(item);
        e->DeleteITEMINFO(item);
        // 1 is the error value; Record would turn it into null, and the walk would end as if the
        // record were complete.
        if (next == 1) {
            HVMessageBox(hwnd, 603, "GetNextItem error.");
            failed = true;
            break;
        }
        item = Record<ItemInfo>(next);
    }
    // The record ends where its last entry ends, or the layout's record
    // would be shorter than the records of the file.
    while (!failed && depth > 0) failed = !closeLine();
    // If the first entry ends at byte 80 and the entries reached only 72, the layout would be 8
    // bytes short, so the source is refused.
    if (!failed && recordReach < recordEnd) {
        LineError(hwnd, 0, "REDEFINES clause");
        failed = true;
    }
    // The programs go back before HVFreeAnalyzer, since DeletePROGRAMINFO lies in a module that it
    // unloads.
    for (ProgramInfo* p = programs; p;) {
        ProgramInfo* n = p->next;
        e->DeletePROGRAMINFO(p);
        p = n;
    }
    cleanupTrz();
    // HVFreeAnalyzer stands first in the condition so that it also runs when the walk has failed.
    // A failed cleanup alone makes the result -1 too.
    if (HVFreeAnalyzer(hwnd, &entries, &run) != 0 || failed) return -1;
    // Only a notice: the items of unknown class are kept with letter 'X', and the analysis still
    // succeeds.
    if (otherClass) HVMessageBox(hwnd, 607, nullptr);
    return 0;
}

}  // extern "C"
