// What the registration entry points of a server do.
#include "platform/com/registration.h"

namespace plat {

HRESULT RegisterServer(ComModule& module, const TypeLibDesc*) {
    return module.RegisterClasses();
}

HRESULT UnregisterServer(ComModule& module, const TypeLibDesc*) {
    module.UnregisterClasses();
    return S_OK;
}

}  // namespace plat
