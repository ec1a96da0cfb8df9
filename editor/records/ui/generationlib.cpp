/*
 * Gives the dialogs three callable entries into the testfill library, which is loaded when one of
 * them is first called. Each entry looks up its function through Entry(), which reports a failure
 * in a message box, and then returns -1. Current() holds the one shared set, whose members can be
 * replaced until Restore() puts the loading ones back.
 */
#include "records/generationlib.h"

#include <QWidget>

#include "editor/messages.h"
#include "platform/message.h"
#include "platform/module.h"

namespace editor {

namespace {

plat::Module& Library() {
    static plat::Module module;
    return module;
}

// The entry point of that name; null after the message of a library that
// cannot be used.
void* Entry(const char* name, QWidget* parent) {
    plat::Module& m = Library();
    // A failed load is tried again on the next call.
    if (!m.is_loaded()) m.load("testfill");
    void* entry = m.is_loaded() ? m.symbol(name) : nullptr;
    if (!entry) {
        const std::string why = m.is_loaded() ? std::string(name) : m.error_text();
        plat::message_box(parent, "Data generation error.\n" + why, kApplicationTitle,
                          plat::kMbOk | plat::kMbIconExclamation);
    }
    return entry;
}

GenerationLibrary Loaded() {
    GenerationLibrary lib;
    lib.createFormat = [](const std::string& path, QWidget* parent) {
        using F = int (*)(const char*, void*, int);
        // The lookup yields a bare pointer, so F must match the library's function exactly; the
        // compiler cannot check it.
        auto f = reinterpret_cast<F>(Entry("LWCreateFormat", parent));
        return f ? f(path.c_str(), parent, 1) : -1;
    };
    lib.createData = [](const std::string& path, QWidget* parent) {
        using F = int (*)(const char*, int, void*, unsigned, int);
        auto f = reinterpret_cast<F>(Entry("LWCreateData", parent));
        return f ? f(path.c_str(), 1, parent, 0, 0) : -1;
    };
    lib.replaceData = [](const std::string& path, QWidget* parent) {
        using F = int (*)(const char*, void*);
        auto f = reinterpret_cast<F>(Entry("LWReplaceData", parent));
        return f ? f(path.c_str(), parent) : -1;
    };
    return lib;
}

}  // namespace

GenerationLibrary& GenerationLibrary::Current() {
    static GenerationLibrary current = Loaded();
    return current;
}

void GenerationLibrary::Restore() {
    // Assigns into the shared object, so references from Current() stay valid.
    Current() = Loaded();
}

}  // namespace editor
