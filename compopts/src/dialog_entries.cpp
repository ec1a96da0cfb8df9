// The dialog entry points of compopts.so. The dialogs are a library of their
// own (compoptsui.so, with Qt Widgets), installed beside this one and loaded
// at the first dialog, so that the callers of the option-text converters (the
// analyzer passes) do not load the widget libraries. Once loaded it stays
// loaded for the life of the process (a widget library is not unloaded under
// a running application).
#include <filesystem>
#include <string>
#include <system_error>

#include "compopts/dialogs.h"
#include "platform/module.h"

namespace {

// The dialog library, or null when it cannot be loaded.
plat::ModuleHandle DialogLibrary() {
    static const plat::ModuleHandle library = [] {
        // Beside the file of this library (through any link to it).
        std::error_code ec;
        std::filesystem::path self =
            plat::module_path_of(reinterpret_cast<const void*>(&DialogLibrary));
        const std::filesystem::path real = std::filesystem::canonical(self, ec);
        if (!ec) self = real;
        return plat::load_module("compoptsui.dll", self.parent_path().string());
    }();
    return library;
}

template <class F>
F DialogEntry(const char* name) {
    plat::ModuleHandle library = DialogLibrary();
    return library ? reinterpret_cast<F>(plat::module_symbol(library, name)) : nullptr;
}

using Wrapper = int (*)(void*, const char*, std::int32_t, void**);
using Procedure = std::intptr_t (*)(void*, std::uint32_t, std::uintptr_t, std::intptr_t);

// A wrapper whose dialog library is missing: the dialog could not be shown.
int ForwardWrapper(const char* name, void* owner, const char* text, std::int32_t value,
                   void** out) {
    if (auto f = DialogEntry<Wrapper>(name)) return f(owner, text, value, out);
    if (out) *out = nullptr;
    return -2;
}

std::intptr_t ForwardProcedure(const char* name, void* window, std::uint32_t message,
                               std::uintptr_t wparam, std::intptr_t lparam) {
    if (auto f = DialogEntry<Procedure>(name)) return f(window, message, wparam, lparam);
    return 0;
}

}  // namespace

extern "C" {

int CompileOption1(void* owner, const char* text, const std::int32_t* masks, void** out) {
    using First = int (*)(void*, const char*, const std::int32_t*, void**);
    if (auto f = DialogEntry<First>("CompileOption1")) return f(owner, text, masks, out);
    if (out) *out = nullptr;
    return -2;
}

int CompileOption2(void* owner, const char* text, std::int32_t value, void** out) {
    return ForwardWrapper("CompileOption2", owner, text, value, out);
}

int CompileOption3(void* owner, const char* text, std::int32_t value, void** out) {
    return ForwardWrapper("CompileOption3", owner, text, value, out);
}

int CompileOption4(void* owner, const char* text, std::int32_t value, void** out) {
    return ForwardWrapper("CompileOption4", owner, text, value, out);
}

int CompileOption5(void* owner, const char* text, std::int32_t value, void** out) {
    return ForwardWrapper("CompileOption5", owner, text, value, out);
}

std::intptr_t Gamen1(void* window, std::uint32_t message, std::uintptr_t wparam,
                     std::intptr_t lparam) {
    return ForwardProcedure("Gamen1", window, message, wparam, lparam);
}

std::intptr_t Gamen2(void* window, std::uint32_t message, std::uintptr_t wparam,
                     std::intptr_t lparam) {
    return ForwardProcedure("Gamen2", window, message, wparam, lparam);
}

std::intptr_t Gamen3(void* window, std::uint32_t message, std::uintptr_t wparam,
                     std::intptr_t lparam) {
    return ForwardProcedure("Gamen3", window, message, wparam, lparam);
}

std::intptr_t Gamen4(void* window, std::uint32_t message, std::uintptr_t wparam,
                     std::intptr_t lparam) {
    return ForwardProcedure("Gamen4", window, message, wparam, lparam);
}

std::intptr_t Gamen5(void* window, std::uint32_t message, std::uintptr_t wparam,
                     std::intptr_t lparam) {
    return ForwardProcedure("Gamen5", window, message, wparam, lparam);
}

}  // extern "C"
