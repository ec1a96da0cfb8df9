// The layout printer of the developer tool, through the query exports as
// the record-layout callers use them.
#include "layout_print.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>

#include "analyzer/passblock.h"
#include "carried_passes.h"
#include "platform/module.h"

namespace {

using ItemInfo = ITEMINFO;
using ProgramInfo = PROGRAMINFO;
using DispData = DISPDATA;
using NumericData = NUMERICDATA;
using OccursData = OCCURSDATA;

// Runs passes 1, 2 and 3 in one session and prints the record layout of the programs found. Each
// call goes through this table of functions, filled either from kCarried, the linked-in code, or
// by LoadApi from libraries in a folder, so the printing code is the same for both. RunLayout
// drives the passes, then PrintPrograms and PrintItem walk the results and free them as they go.
// kCarried fills the table by position, so a change in member order must be made there too.
struct Api {
    int (*pass1)(ana::AnalyzerPassBlock*);
    int (*pass2)(ana::AnalyzerPassBlock*);
    int32_t (*init)(uint32_t*, uint32_t*);
    void (*term)(uint32_t);
    int32_t (*pass3)(pass3::AnalysisResult**, ana::AnalyzerPassBlock*);
    uintptr_t (*programs)(pass3::AnalysisResult*);
    uintptr_t (*records)(ProgramInfo*);
    uintptr_t (*children)(ItemInfo*);
    int32_t (*level)(ItemInfo*);
    uint32_t (*length)(ItemInfo*);
    uintptr_t (*relative)(ItemInfo*);
    int32_t (*dataClass)(ItemInfo*);
    uintptr_t (*numeric)(ItemInfo*);
    uintptr_t (*usage)(ItemInfo*);
    void (*deleteItem)(ItemInfo*);
    void (*deleteProgram)(ProgramInfo*);
    void (*deleteDisp)(DispData*);
    void (*deleteNumeric)(NumericData*);
    uintptr_t (*occurs)(ItemInfo*);
    uintptr_t (*internal)(ProgramInfo*);
    void (*deleteOccurs)(OccursData*);
};

// The queries answer with an address or a small number; 0 and 1 both become null here, so callers
// need only one test.
template <typename T>
T* Chain(uintptr_t v) {
    return v > 1 ? reinterpret_cast<T*>(v) : nullptr;
}

// Prints one line for the item, then its children one level deeper. The offset, number and occurs
// objects are handed back through their delete functions, while the usage text is only read. The
// item itself stays alive, since the caller deletes it.
void PrintItem(const Api& api, ItemInfo* item, int depth) {
    auto* disp = Chain<DispData>(api.relative(item));
    auto* num = Chain<NumericData>(api.numeric(item));
    const char* usage = reinterpret_cast<const char*>(api.usage(item));
    // Depth 1 indents by two spaces and level 5 prints as 05. An item without a displacement
    // object shows offset -1.
    std::printf("%*s%02d %-30s offset %d", depth * 2, "", api.level(item),
                item->name ? item->name : "(none)", disp ? disp->byteOffset : -1);
    if (disp && disp->bitOffset) std::printf(".%d", disp->bitOffset);
    std::printf(" length %d class %d usage %s", static_cast<int32_t>(api.length(item)),
                api.dataClass(item), usage && reinterpret_cast<uintptr_t>(usage) > 1 ? usage : "-");
    // Digits counts both sides of the decimal point: 5 integer and 2 fraction places print as
    // digits 7 scale 2.
    if (num) std::printf(" digits %d scale %d", num->integer + num->fraction, num->fraction);
    if (auto* occ = Chain<OccursData>(api.occurs(item))) {
        std::printf(" occurs %d", occ->maximum);
        // A minimum of 0 is left out, so from appears only with a nonzero lower bound.
        if (occ->minimum) std::printf(" from %d", occ->minimum);
        if (occ->dependingOn) std::printf(" depending on %s", occ->dependingOn->name);
        api.deleteOccurs(occ);
    }
    std::printf("\n");
    if (disp) api.deleteDisp(disp);
    if (num) api.deleteNumeric(num);
    for (ItemInfo* c = Chain<ItemInfo>(api.children(item)); c;) {
        // The link is read before deleteItem, as it lies in the item about to be deleted.
        ItemInfo* n = c->next;
        PrintItem(api, c, depth + 1);
        api.deleteItem(c);
        c = n;
    }
}

// Each program with its records, then the programs it contains.
void PrintPrograms(const Api& api, ProgramInfo* p) {
    while (p) {
        std::printf("program %s\n", p->name ? p->name : "(none)");
        for (ItemInfo* r = Chain<ItemInfo>(api.records(p)); r;) {
            ItemInfo* n = r->next;
            PrintItem(api, r, 1);
            api.deleteItem(r);
            r = n;
        }
        // Contained programs are printed and deleted before their container, while p can still be
        // queried. With none, the null pointer ends the inner call at once.
        PrintPrograms(api, Chain<ProgramInfo>(api.internal(p)));
        // As with the records, next must be read before p is deleted.
        ProgramInfo* n = p->next;
        api.deleteProgram(p);
        p = n;
    }
}

// The passes' entry points from the libraries in `folder`; false (with a
// message) when one cannot be loaded or lacks an entry.
bool LoadApi(const std::string& folder, Api* api) {
    // The libraries stay loaded until the process ends: unloading them just
    // before would only cost time.
    plat::Module& p1 = *new plat::Module;
    plat::Module& p2 = *new plat::Module;
    plat::Module& p3 = *new plat::Module;
    // All three libraries load before any entry is looked up, so a library that fails to load is
    // reported ahead of a missing entry.
    for (auto [lib, name] :
         {std::pair{&p1, "anapass1.dll"}, {&p2, "anapass2.dll"}, {&p3, "anapass3.dll"}}) {
        if (!lib->load(name, folder)) {
            std::fprintf(stderr, "cannot load %s from %s: %s\n", name, folder.c_str(),
                         lib->error_text().c_str());
            return false;
        }
    }
// The pointer type comes from the Api field, but nothing checks it against the name, so a wrong
// pairing would still compile. The macro returns from LoadApi itself and can leave the table half
// filled; RunLayout then stops without using it.
#define BIND(lib, field, name)                                                  \
    api->field = lib.entry<decltype(api->field)>(name);                         \
    if (!api->field) {                                                          \
        std::fprintf(stderr, "%s has no entry %s\n", lib.path().c_str(), name); \
        return false;                                                           \
    }
    BIND(p1, pass1, "PASS1")
    BIND(p2, pass2, "PASS2")
    BIND(p3, init, "InitializeAnalyzer")
    BIND(p3, term, "TerminateAnalyzer")
    BIND(p3, pass3, "PASS3")
    BIND(p3, programs, "GetProgInModule")
    BIND(p3, records, "GetDefineItemInProg")
    BIND(p3, children, "GetChildLevel")
    BIND(p3, level, "GetLevelNo")
    BIND(p3, length, "GetLength")
    BIND(p3, relative, "GetRelative")
    BIND(p3, dataClass, "GetDataClass")
    BIND(p3, numeric, "GetAttributeOfNumericItem")
    BIND(p3, usage, "GetUsage")
    BIND(p3, deleteItem, "DeleteITEMINFO")
    BIND(p3, deleteProgram, "DeletePROGRAMINFO")
    BIND(p3, deleteDisp, "DeleteDISPDATA")
    BIND(p3, deleteNumeric, "DeleteNUMERICDATA")
    BIND(p3, occurs, "GetOccurs")
    BIND(p3, internal, "GetInternalProg")
    BIND(p3, deleteOccurs, "DeleteOCCURSDATA")
#undef BIND
    return true;
}

// The entry points of the passes this program carries.
const Api kCarried{PASS1,
                   pass2::Pass2,
                   InitializeAnalyzer,
                   TerminateAnalyzer,
                   PASS3,
                   GetProgInModule,
                   GetDefineItemInProg,
                   GetChildLevel,
                   GetLevelNo,
                   GetLength,
                   GetRelative,
                   GetDataClass,
                   GetAttributeOfNumericItem,
                   GetUsage,
                   DeleteITEMINFO,
                   DeletePROGRAMINFO,
                   DeleteDISPDATA,
                   DeleteNUMERICDATA,
                   GetOccurs,
                   GetInternalProg,
                   DeleteOCCURSDATA};

}  // namespace

// Returns the first nonzero pass result, or 1 when the libraries or the session cannot be set up;
// anapass uses it as its exit code. An empty folder selects the linked-in passes.
int RunLayout(const std::string& folder, const char* source, const char* profile,
              const char* marked, const char* tokens) {
    Api api = kCarried;
    if (!folder.empty() && !LoadApi(folder, &api)) return 1;
    ana::AnalyzerPassBlock block{};
    // The session must exist before the passes run, as its context and root travel in the block
    // they all share. If this fails, there is no session to end.
    if (int rc = api.init(&block.context, &block.root)) {
        std::fprintf(stderr, "InitializeAnalyzer failed: %d\n", rc);
        return 1;
    }
    block.optionsProfile = profile;
    block.source = source;
    block.markedSource = marked;
    block.tokenStream = tokens;
    int rc = api.pass1(&block);
    // Each pass runs only if the one before returned 0. The result line below is printed in either
    // case, so a failure still shows its status and error line.
    if (rc == 0) rc = api.pass2(&block);
    pass3::AnalysisResult* result = nullptr;
    if (rc == 0) rc = api.pass3(&result, &block);
    std::printf("result %d status %u error line %d\n", rc, block.status, block.errorLine);
    // After a failure result may still be null, so it is queried only on success.
    if (rc == 0) {
        PrintPrograms(api, Chain<ProgramInfo>(api.programs(result)));
    }
    if (block.statusRecord) ana::FreePassStatusRecord(block.statusRecord);
    // The session ends last, once the results have been printed and deleted through the same
    // table.
    api.term(block.context);
    return rc;
}
