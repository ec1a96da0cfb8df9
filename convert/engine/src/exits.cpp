// User exits: the general (exitext), query (exitquery) and masking (exitmask)
// exit libraries, loaded for a run from the engine's install folder only.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "hvcommon/message.h"
#include "platform/module.h"
#include "platform/path.h"
#include "platform/syserror.h"
#include "run.h"

extern "C" {

// What the exit's initialisation entry receives (field order is the interface).
// One item is 160 bytes: the number (4) and the whole layout item (156, its
// fields from level to exit mark take 154, padded to its 4-byte alignment).
// An exit walks the array with a stride of 160 (convert/engine/README.md).
struct HVExitItem {
    // Runs from 0 through all layouts, as InitExit assigns it, unlike the item numbers in the
    // error file, which start at 1 in each layout.
    int32_t number;
    tagLAYITEM item;
};
static_assert(sizeof(tagLAYITEM) == 156 && sizeof(HVExitItem) == 160,
              "the exits read items at a stride of 160 bytes");

// Describes the working layout, while items and firstItem cover every layout of the job. The items
// array belongs to InitExit and is gone when that returns; firstItem is the job's own table.
struct HVExitLayoutInfo {
    char layoutName[9];
    char recordName[31];
    int32_t options[11];  // IN-DTYPE .. IN-NULLEND of the working layout
    int32_t totalItems;
    HVExitItem* items;
    int32_t layoutCount;
    int32_t* firstItem;
};

// One side of the conversion; InitExit fills one for the input and one for the output through
// FillFile.
struct HVExitFileInfo {
    char fileName[260];
    int32_t code;
    char codeName[5];
    char iconvKey[20];
    int32_t recordAttr;
    int32_t recordLength;
    int32_t dataType;
    int32_t fileType;
    HVFileKey keys[HV_MAX_KEYS];
    // The line-end choice for records; the character between CSV fields is separator.
    int32_t delimiter;
    uint8_t separator;
    uint8_t quote;
    int32_t quoteDoubling;
    int32_t csvNull;
    int32_t csvLabel;
    uint8_t pad;
};

// The single argument block of the initialisation entry. Its layout, input and output pointers
// lead to locals of InitExit, so an exit must copy whatever it needs after the call.
struct HVExitJobBlock {
    void* owner;
    char currentDir[260];
    int32_t codeMode;
    int32_t fileMode;
    char layoutFile[260];
    HVExitLayoutInfo* layout;
    char cvTable[260];
    uint8_t amend1[2];
    uint8_t amend2[2];
    HVExitFileInfo* input;
    HVExitFileInfo* output;
    char errFile[260];
    int32_t errMax;
    int32_t nonStop;
    tagREGIST_INF settings;
};

}  // extern "C"

namespace convcore {

namespace {

enum class ExitKind { kNone, kGeneral, kMask };
// Reset at the start of LoadExitLibrary and set only when a library has all its entries. If it is
// still kNone at the end, the module is unloaded again.
ExitKind g_kind = ExitKind::kNone;

std::string Lower(std::string s) {
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // a plain char above 7F can have.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The library's base name without folder and extension, in lower case.
std::string BaseName(const std::string& name) {
    std::string base(plat::path::file_name(name));
    // Only the last extension goes: "ExitMask.DLL" becomes "exitmask", but "exit.mask.dll" becomes
    // "exit.mask" and matches no known exit.
    size_t dot = base.rfind('.');
    if (dot != std::string::npos) base.resize(dot);
    return Lower(base);
}

// The memcpy sizes are those of the exit's fields, so the arrays in def must be at least as long.
// The pad byte is passed in because it comes from the run state.
void FillFile(HVExitFileInfo* f, const HVFileDef& def, uint8_t pad) {
    HVCopyText(f->fileName, sizeof f->fileName, def.fileName);
    f->code = def.code;
    std::memcpy(f->codeName, def.codeName, sizeof f->codeName);
    std::memcpy(f->iconvKey, def.iconvKey, sizeof f->iconvKey);
    f->recordAttr = def.recordAttr;
    f->recordLength = def.recordLength;
    f->dataType = def.dataType;
    f->fileType = def.fileType;
    std::memcpy(f->keys, def.keys, sizeof f->keys);
    f->delimiter = def.delimiter;
    f->separator = def.csvSeparatorCode;
    f->quote = def.csvQuoteCode;
    f->quoteDoubling = def.quoteDoubling;
    f->csvNull = def.csvNull;
    f->csvLabel = def.csvLabel;
    f->pad = pad;
}

}  // namespace

// Looks up the module that contains this very function, so the folder is the engine's even when a
// program elsewhere has loaded it. The program's folder is the fallback when the lookup gives
// nothing.
std::string EngineFolder() {
    std::string self = plat::module_path_of(reinterpret_cast<const void*>(&EngineFolder));
    if (self.empty()) return plat::program_folder();
    return std::string(plat::path::folder(self));
}

// Must run before InitExit, which relies on the pointers set here. Returns -1 only if a library
// named by the job cannot be loaded; a run without an exit is a normal result, 0.
int LoadExitLibrary(HVConvInfo* job) {
    RunState& run = Run();
    g_kind = ExitKind::kNone;
    std::string name = job->exitLibrary;
    const bool named = !name.empty();
    if (!named) {
        name = "exitext";
        const tagLAYOUT& l = job->layout;
        for (int32_t k = 0; k < l.itemCount; ++k) {
            // One item marked 'M' in the working layout is enough to choose the masking exit as
            // the default.
            if (l.items[k].maskMark == 'M') {
                name = "exitmask";
                break;
            }
        }
    }
    // Only the install folder is searched, never the job's current folder.
    std::string file = std::string(plat::path::file_name(name));
    std::string error;
    // A folder in the job's library name has been dropped by now: "other/exitmask.dll" is looked
    // for as "exitmask.dll" in the engine's folder.
    plat::ModuleHandle module = plat::load_module(file, EngineFolder(), &error);
    if (module == nullptr) {
        // The default library is optional, so its absence is no error.
        if (!named) return 0;
        HVGetBatchInfo()->status = 3;
        char text[400];
        std::snprintf(text, sizeof text, "LoadLibrary error:%ld\nFileName:%s",
                      static_cast<long>(plat::last_error()), name.c_str());
        HVMessageBox(job->owner, 3, text);
        return -1;
    }
    const std::string base = BaseName(name);
    // The general and the query exit share the same entry names and the same item pointer, exit5.
    if (base == "exitext" || base == "exitquery") {
        auto init = reinterpret_cast<int (*)(int32_t, void*)>(plat::module_symbol(module, "HVPext_init"));
        auto item = reinterpret_cast<decltype(run.exit5)>(plat::module_symbol(module, "HVPext"));
        auto fin = reinterpret_cast<void (*)()>(plat::module_symbol(module, "HVPext_fin"));
        // The pointers are stored only when all three entries exist, so the run never holds half
        // an exit.
        if (init && item && fin) {
            run.exitInit = init;
            run.exit5 = item;
            run.exitFin = fin;
            g_kind = ExitKind::kGeneral;
        }
    } else if (base == "exitmask") {
        // The masking exit has its own entry names, and its item entry goes to exit7 because its
        // type differs from that of exit5.
        auto init = reinterpret_cast<int (*)(int32_t, void*)>(plat::module_symbol(module, "HVPext2_init"));
        auto item = reinterpret_cast<decltype(run.exit7)>(plat::module_symbol(module, "HVPext2"));
        auto fin = reinterpret_cast<void (*)()>(plat::module_symbol(module, "HVPext2_fin"));
        if (init && item && fin) {
            run.exitInit = init;
            run.exit7 = item;
            run.exitFin = fin;
            g_kind = ExitKind::kMask;
        }
    }
    // Reached with a base name that is none of the three, or with an entry lacking. The run then
    // goes on without an exit, even if the job named the library.
    if (g_kind == ExitKind::kNone) {
        plat::free_module(module);
        return 0;
    }
    run.exitModule = module;
    return 0;
}

// Returns 0 when no exit is loaded or the exit accepts the job, and -1 for any non-zero answer.
// The pad bytes in the run state must be set before this call, since FillFile hands them over.
int InitExit(HVConvInfo* job) {
    RunState& run = Run();
    if (run.exitInit == nullptr) return 0;
    HVExitLayoutInfo layout{};
    const tagLAYOUT& l = job->layout;
    std::memcpy(layout.layoutName, l.layoutName, sizeof layout.layoutName);
    std::memcpy(layout.recordName, l.recordName, sizeof layout.recordName);
    // The position in this array is what the exit sees, so a new order here would change the
    // interface without any compiler error.
    const int32_t options[11] = {l.inDataType,    l.inRecLength,   l.outDataType, l.outRecLength,
                                 l.inNullDisplay, l.outNullDisplay, l.inEucKana,  l.outEucKana,
                                 l.inNonReverse,  l.outNonReverse,  l.inNullEnd};
    std::memcpy(layout.options, options, sizeof options);
    std::vector<HVExitItem> items;
    for (int32_t e = 0; e < job->mlayout.count; ++e) {
        const tagLAYOUT& each = job->mlayout.entries[e].layout;
        for (int32_t k = 0; k < each.itemCount; ++k) {
            HVExitItem it{};
            // The size before the push is the item's index: with a first layout of 3 items, the
            // second layout starts at number 3.
            it.number = static_cast<int32_t>(items.size());
            it.item = each.items[k];
            items.push_back(it);
        }
    }
    layout.totalItems = static_cast<int32_t>(items.size());
    // Taken only after the last push_back, because a growing vector moves its items and would
    // leave this pointer dangling.
    layout.items = items.data();
    layout.layoutCount = job->mlayout.count;
    layout.firstItem = job->mlayout.firstItem;
    HVExitFileInfo input{};
    HVExitFileInfo output{};
    FillFile(&input, job->in, run.inPad);
    FillFile(&output, job->out, run.outPad);
    HVExitJobBlock block{};
    block.owner = job->owner;
    std::memcpy(block.currentDir, job->currentDir, sizeof block.currentDir);
    block.codeMode = job->codeMode;
    block.fileMode = job->fileMode;
    std::memcpy(block.layoutFile, job->layoutFile, sizeof block.layoutFile);
    block.layout = &layout;
    std::memcpy(block.cvTable, job->cvTable, sizeof block.cvTable);
    std::memcpy(block.amend1, job->amend1, 2);
    std::memcpy(block.amend2, job->amend2, 2);
    block.input = &input;
    block.output = &output;
    std::memcpy(block.errFile, job->errFile, sizeof block.errFile);
    block.errMax = job->errMax;
    block.nonStop = job->nonStop;
    block.settings = job->settings;
    return run.exitInit(2, &block) == 0 ? 0 : -1;
}

// Must come before FreeExitLibrary, which unloads the code behind exitFin and does not call it.
// Clearing the pointer makes a second call do nothing.
void FinishExit() {
    RunState& run = Run();
    if (run.exitFin != nullptr) run.exitFin();
    run.exitFin = nullptr;
}

// All entry pointers lead into the module, so they are cleared along with it; a later InitExit
// then finds no exit and returns 0. With nothing loaded the call only clears them again.
void FreeExitLibrary() {
    RunState& run = Run();
    if (run.exitModule != nullptr) plat::free_module(static_cast<plat::ModuleHandle>(run.exitModule));
    run.exitModule = nullptr;
    run.exitInit = nullptr;
    run.exit5 = nullptr;
    run.exit7 = nullptr;
    run.exitFin = nullptr;
}

}  // namespace convcore
