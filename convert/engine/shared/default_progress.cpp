// convcore.so's own progress handler, for callers that set none: the Qt
// progress window of convprogress.so, loaded from this library's folder by
// the first interactive run and kept for the life of the process (its windows
// and the toolkit it brings must not go away under them). So a window
// program that loads convcore.so by name sees the progress window as it
// always did, and the engine links no window toolkit. A library that cannot
// be loaded is a window that cannot be shown: message 230 and the run fails.
#include "convprogress/progress_window.h"
#include "platform/module.h"
#include "run.h"

namespace convcore {

namespace {

const HVProgressHandler* g_window = nullptr;

const HVProgressHandler* LoadWindow() {
    if (g_window != nullptr) return g_window;
    plat::ModuleHandle module = plat::load_module("convprogress.so", EngineFolder());
    if (module == nullptr) return nullptr;
    auto handler = reinterpret_cast<HVProgressWindowHandlerFn>(
        plat::module_symbol(module, "HVProgressWindowHandler"));
    if (handler == nullptr || handler() == nullptr) {
        plat::free_module(module);
        return nullptr;
    }
    g_window = handler();
    return g_window;
}

int32_t Open(void*, const char* inputName, int64_t totalSize, const HVProgressControl* control) {
    const HVProgressHandler* window = LoadWindow();
    if (window == nullptr) return 0;
    return window->open(window->userData, inputName, totalSize, control);
}

void Show(void*, int32_t percent, int64_t processed, int64_t totalSize, int64_t errors) {
    if (g_window != nullptr)
        g_window->show(g_window->userData, percent, processed, totalSize, errors);
}

void Dispatch(void*) {
    if (g_window != nullptr) g_window->dispatch(g_window->userData);
}

void Close(void*) {
    if (g_window != nullptr) g_window->close(g_window->userData);
}

struct InstallDefault {
    InstallDefault() { SetDefaultProgressHandler({nullptr, Open, Show, Dispatch, Close}); }
} g_installDefault;

}  // namespace

}  // namespace convcore
