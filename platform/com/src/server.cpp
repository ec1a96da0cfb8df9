// What the registration entry points of a server do.
#include <new>
#include <string>

#include "platform/com/automation.h"
#include "platform/com/registration.h"

namespace plat {

// Running out of memory (a registry script, a path) answers E_OUTOFMEMORY: these are
// the bodies of a server's exported entry points.
namespace {

HRESULT registerServer(ComModule& module, const TypeLibDesc* typelib) try {
    HRESULT hr = module.RegisterClasses();
    if (FAILED(hr) || typelib == nullptr) return hr;
    // The library is registered for the module file, with the module's
    // folder as its help folder.
    const std::string path = module.ModulePath();
    const std::size_t cut = path.find_last_of("/\\:");
    hr = RegisterTypeLib(*typelib, path,
                         cut == std::string::npos ? std::string() : path.substr(0, cut));
    return hr;
} catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
}

}  // namespace

// A registration that fails part way takes out the keys it made: a client that finds a
// class key finds the whole registration.
HRESULT RegisterServer(ComModule& module, const TypeLibDesc* typelib) {
    RegistryKeyJournal journal;
    const HRESULT hr = registerServer(module, typelib);
    if (FAILED(hr)) journal.RemoveCreated();
    return hr;
}

HRESULT UnregisterServer(ComModule& module, const TypeLibDesc* typelib) try {
    module.UnregisterClasses();
    if (typelib != nullptr) {
        AnnounceTypeLib(typelib, module.ModulePath());
        UnRegisterTypeLib(typelib->libid, typelib->major, typelib->minor, typelib->lcid, SYS_WIN64);
    }
    return S_OK;
} catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
}

}  // namespace plat
