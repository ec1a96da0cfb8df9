// Registration of classes in the registry store and activation of in-process
// servers.
//
// HKEY_CLASSES_ROOT is HKEY_LOCAL_MACHINE\SOFTWARE\Classes of the registry
// store: registration writes there; lookups try
// HKEY_CURRENT_USER\Software\Classes first, so a user's own rows win.
//
// A registry script says what a class writes and removes:
//
//     HKCR
//     {
//         Vendor.Thing.1 = s 'Thing Class'
//         {
//             CLSID = s '{...}'
//         }
//         NoRemove CLSID
//         {
//             ForceRemove {...} = s 'Thing Class'
//             {
//                 InprocServer32 = s '%MODULE%'
//                 {
//                     val ThreadingModel = s 'Both'
//                 }
//             }
//         }
//     }
//
// A key line is [ForceRemove|NoRemove|Delete] name [= s 'text' | = d 'number']
// followed by an optional block of keys and "val name = ..." lines. Names and
// texts may be quoted with '...' ('' is a quote inside); %NAME% is replaced
// from the replacements given (%% is a percent sign). Registering creates
// each key and sets its values (ForceRemove first deletes the key whole,
// Delete only deletes it); unregistering deletes ForceRemove keys whole,
// deletes the named values, and deletes every other key that is left without
// subkeys, except NoRemove keys. The root is HKCR, HKLM or HKCU (or their
// long names). A script is read whole before anything is written, so a
// malformed script writes nothing.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/com/object.h"

namespace plat {

struct TypeLibDesc;

// HRESULT of a registry status number.
constexpr HRESULT HRESULT_FROM_WIN32(std::uint32_t status) {
    return status == 0 ? S_OK : static_cast<HRESULT>((status & 0xFFFF) | 0x80070000u);
}

// Runs a script; E_INVALIDARG (with the reason in *error when given) for a
// malformed one, a registry failure as HRESULT_FROM_WIN32.
PLAT_COM_API HRESULT RunRegistryScript(std::string_view script, bool registering,
                                       const std::map<std::string, std::string>& replacements,
                                       std::string* error = nullptr);

// What the entry points of a server do: the classes' scripts, then the type
// library (when given). Registering stops at the first failure and takes out
// again every key it created, so a failed registration leaves no key of its
// own (values it set on keys that were there before stay set);
// unregistering removes what it can and answers S_OK.
PLAT_COM_API HRESULT RegisterServer(ComModule& module, const TypeLibDesc* typelib);

// While alive, records on its thread each key that a registering script run
// creates; RemoveCreated deletes them again, the last created first. A server
// with its own DllRegisterServer keeps one around its registration.
class PLAT_COM_API RegistryKeyJournal {
  public:
    RegistryKeyJournal();
    ~RegistryKeyJournal();
    RegistryKeyJournal(const RegistryKeyJournal&) = delete;
    RegistryKeyJournal& operator=(const RegistryKeyJournal&) = delete;
    // Deletes the keys recorded so far; allocates nothing it cannot do without.
    void RemoveCreated() noexcept;
    // Used by the script runner.
    static RegistryKeyJournal* Current() noexcept;
    void Reserve();
    void Add(int root, std::string path) noexcept;

  private:
    RegistryKeyJournal* previous_;
    std::vector<std::pair<int, std::string>> keys_;
};
PLAT_COM_API HRESULT UnregisterServer(ComModule& module, const TypeLibDesc* typelib);

// Reads the default value (name "") or a named value of a key under
// HKEY_CLASSES_ROOT as lookups see it (the user's rows first); false when
// absent.
PLAT_COM_API bool ReadClassesValue(std::string_view keyPath, std::string_view name,
                                   std::string* value);

// ProgID to class id: CO_E_CLASSSTRING when the ProgID is not registered or
// its class id is malformed.
PLAT_COM_API HRESULT CLSIDFromProgID(LPCOLESTR progId, CLSID* clsid);
// Class id to ProgID (allocated with CoTaskMemAlloc): REGDB_E_CLASSNOTREG
// when the class is not registered, REGDB_E_READREGDB when it has no ProgID,
// E_OUTOFMEMORY when memory runs out.
PLAT_COM_API HRESULT ProgIDFromCLSID(REFCLSID clsid, LPOLESTR* progId);

// Thread initialisation: each thread that creates objects calls
// CoInitialize(Ex) first (S_OK the first time, S_FALSE again with the same
// model, RPC_E_CHANGED_MODE with another) and CoUninitialize as often.
// There are no apartments: every object is free-threaded.
inline constexpr DWORD COINIT_APARTMENTTHREADED = 0x2;
inline constexpr DWORD COINIT_MULTITHREADED = 0x0;
PLAT_COM_API HRESULT CoInitializeEx(void* reserved, DWORD coinit);
PLAT_COM_API HRESULT CoInitialize(void* reserved);
PLAT_COM_API void CoUninitialize();
// Test hook: the next CoInitialize(Ex) on any thread fails with hr.
PLAT_COM_API void ComFailNextInitialize(HRESULT hr);

inline constexpr DWORD CLSCTX_INPROC_SERVER = 0x1;
inline constexpr DWORD CLSCTX_INPROC_HANDLER = 0x2;
inline constexpr DWORD CLSCTX_LOCAL_SERVER = 0x4;
inline constexpr DWORD CLSCTX_ALL = 0x17;
inline constexpr DWORD CLSCTX_SERVER = 0x15;

// The class object of a registered class: its server (the default value of
// CLSID\{...}\InprocServer32) is loaded once per process and asked through
// its DllGetClassObject. CO_E_NOTINITIALIZED on a thread that did not
// initialise, REGDB_E_CLASSNOTREG for a class without an in-process server,
// CO_E_DLLNOTFOUND when the server cannot be loaded, CO_E_ERRORINDLL when it
// has no DllGetClassObject; else the server's answer.
PLAT_COM_API HRESULT CoGetClassObject(REFCLSID clsid, DWORD context, void* reserved, REFIID riid,
                                      void** ppv);
// A new object of the class through its factory.
PLAT_COM_API HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, DWORD context, REFIID riid,
                                      void** ppv);
// Unloads the servers whose DllCanUnloadNow answers S_OK.
PLAT_COM_API void CoFreeUnusedLibraries();
// The text of the last load failure of a server on this thread (for
// messages), empty when there is none.
PLAT_COM_API std::string ComLoadErrorText();
// Loads (once) the in-process server at path; false with ComLoadErrorText()
// set when it cannot be loaded.
PLAT_COM_API bool ComLoadServer(const std::string& path);

// Puts an object in its running state; every in-process object runs as soon
// as it exists, so this checks the pointer only.
PLAT_COM_API HRESULT OleRun(IUnknown* object);

}  // namespace plat
