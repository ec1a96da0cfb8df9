// Loadable libraries.
//
// A library is named as the suite names it ("anapass2.DLL"): the extension
// ".dll" (any case) becomes ".so", and a name without an extension gets ".so".
// A bare name is looked for in the given folder, or beside the running
// program when no folder is given; a name with a "/" is taken as a path.
//
// A library may export
//     extern "C" int OrvaneModuleAttach(void);   // nonzero: the load fails
//     extern "C" void OrvaneModuleDetach(void);
// The first is called once after the library is first loaded in the process
// (a failure unloads it again and the load fails with 1114); the second once
// before it is finally unloaded.
//
// Load failures: 126 the library (or one it needs) is missing, 193 not a
// loadable library, 127 a symbol it needs is missing, 1114 its attach
// function failed; binding an entry point that is missing gives 127.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace plat {

// The file name a library name maps to ("x.DLL" -> "x.so").
std::string module_file_name(std::string_view name);
// The folder of the running program (no trailing "/").
std::string program_folder();
// The full path of the running program.
std::string program_path();
// The full path of the program or library that holds address (a function or
// variable of it), so a library can find files kept beside it; empty when
// the address belongs to none.
std::string module_path_of(const void* address);

// Handle form, for code that keeps a library in a plain structure. A handle
// is null on failure (last error set, error_text filled when given).
struct ModuleRecord;
using ModuleHandle = ModuleRecord*;
ModuleHandle load_module(std::string_view name, std::string_view folder = {},
                         std::string* error_text = nullptr);
// A library of the system, named by its versioned file name ("libcurl.so.4")
// and found by the dynamic loader's own search; no attach or detach function
// is called. Same failures and handle as load_module.
ModuleHandle load_system_module(std::string_view file_name, std::string* error_text = nullptr);
void* module_symbol(ModuleHandle module, const char* name);
// Full path of a loaded library.
std::string module_path(ModuleHandle module);
// Gives the handle back; the library is unloaded (its detach function run)
// when this was its last user. False with last error 6 for a null handle or
// when the system refuses to unload the library.
bool free_module(ModuleHandle module);
// For tests of the callers' failure paths: the nth next free_module (1 = the
// next) fails as a refused unload, leaving the library loaded. 0 cancels.
void fail_module_unload(std::uint32_t nth);

// Libraries a program carries itself. A one-shot program may link the code
// of libraries it would load (so that the dynamic loader maps and relocates
// nothing for them) and name them here with their entry points: a later
// load of a library file of that name answers with those entry points
// instead of mapping the file. The load still finds the file first, so a
// load that fails without the carried copy (no such file, not a file) fails
// alike; the handle, its path and its counting are as for a mapped file. An
// entry the program does not carry is missing (127); no attach or detach
// function is called. The tables must stay valid while the program runs.
struct CarriedEntry {
    const char* name;
    void* address;
};
struct CarriedModule {
    const char* file_name;  // "compopts.so"
    const CarriedEntry* entries;
    std::size_t entry_count;
};
void carry_modules(const CarriedModule* modules, std::size_t count);

// Owning form: unloads in its destructor.
class Module {
  public:
    Module() = default;
    ~Module() { unload(); }
    Module(Module&& other) noexcept;
    Module& operator=(Module&& other) noexcept;
    Module(const Module&) = delete;
    Module& operator=(const Module&) = delete;

    // Loads name from folder (empty: the program's folder). On failure returns
    // false, sets last_error() and error(), and keeps a text for messages.
    bool load(std::string_view name, std::string_view folder = {});
    bool is_loaded() const { return handle_ != nullptr; }
    // The entry point of that name, or null with last error 127.
    void* symbol(const char* name) const;
    template <class F>
    F entry(const char* name) const {
        return reinterpret_cast<F>(symbol(name));
    }
    // Unloads (calling the detach function when this was the last user).
    // False when the unload failed: last_error() and error() then say why.
    // Either way the object holds no library afterwards.
    bool unload();

    const std::string& path() const { return path_; }
    std::uint32_t error() const { return error_; }
    // The loader's own explanation of the last failure (for messages and logs).
    const std::string& error_text() const { return error_text_; }

  private:
    ModuleHandle handle_ = nullptr;
    std::string path_;
    std::uint32_t error_ = 0;
    std::string error_text_;
};

}  // namespace plat
