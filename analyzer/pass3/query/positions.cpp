// LineChanger: the file and line of the source that a record's work-file
// line stands for, through the line map of the record's module.
#include "pass3/linemap.h"
#include "pass3/query.h"

using namespace pass3;

namespace {

// The words every record of the queries begins with: its handle, its name
// and two 32-bit words, the line of most records in the first, that of a
// COPYINFO in the second.
struct RecordHead {
    AnalysisHandle* handle;
    const char* name;
    int32_t third;
    int32_t fourth;
};

}  // namespace

extern "C" {

// Kind 1: the line of the record's own module; kind 2: a COPYINFO's line;
// kinds 3 to 9: the line of a record of a program, in the module of its
// outermost program. 0 for no record or another kind, 1 when memory fails.
__attribute__((visibility("default"))) uintptr_t LineChanger(void* record, int32_t kind) {
    if (!record || kind < 1 || kind > 9) return 0;
    const auto* head = static_cast<const RecordHead*>(record);
    if (!head->handle || !SelectAnalyzerSession(head->handle->session)) return 0;
    const int32_t line = kind == 2 ? head->fourth : head->third;
    SourceModule* module = nullptr;
    if (kind == 1) {
        module = head->handle->module;
    } else {
        ProgramEntry* p = head->handle->program;
        while (p && p->parent) p = p->parent;
        module = p ? p->module : nullptr;
    }
    if (!module) return 0;
    auto* r = TryNew<POSITIONINFO>();
    if (!r) return 1;
    *r = {head->handle->session, module->sourceName, -1};
    if (const LineMap* map = module->lineMap) {
        if (const LineMapEntry* e = map->FindEntry(line))
            if (e->enteredName != 0 && map->NameAt(e->enteredName)) r->fileName = map->NameAt(e->enteredName);
        r->line = map->Translate(line);
    }
    return reinterpret_cast<uintptr_t>(r);
}

__attribute__((visibility("default"))) void DeletePOSITIONINFO(POSITIONINFO* data) {
    if (!data || !SelectAnalyzerSession(data->session)) return;
    ana::AnalyzerFree(data);
}

}  // extern "C"
