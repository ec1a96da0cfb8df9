// The server module: the two classes with class objects, the registry scripts of all four
// classes (only the factory's and the input source's run) and the four entry points.
#include "objects.h"
#include "platform/com/registration.h"

namespace stylecom {

namespace {

constexpr char kScriptForm[] =
    "HKCR\n{\n"
    "    VantrelXSLT.@N.1 = s '@N Class'\n    {\n        CLSID = s '@C'\n    }\n"
    "    VantrelXSLT.@N = s '@N Class'\n    {\n        CLSID = s '@C'\n"
    "        CurVer = s 'VantrelXSLT.@N.1'\n    }\n"
    "    NoRemove CLSID\n    {\n"
    "        ForceRemove @C = s '@N Class'\n        {\n"
    "            ProgID = s 'VantrelXSLT.@N.1'\n"
    "            VersionIndependentProgID = s 'VantrelXSLT.@N'\n"
    "            ForceRemove Programmable\n"
    "            InprocServer32 = s '%MODULE%'\n"
    "            {\n                val ThreadingModel = s 'Both'\n            }\n"
    "            TypeLib = s '{B626FC21-3E8B-4A53-9FF8-72751FEE32FF}'\n"
    "        }\n    }\n}\n";

// The registry script of a class: "@N" is its name, "@C" its class identifier.
std::string script(const std::string& name, const std::string& clsid) {
    std::string out;
    for (const char* p = kScriptForm; *p; ++p) {
        if (p[0] == '@' && (p[1] == 'N' || p[1] == 'C')) {
            out += p[1] == 'N' ? name : clsid;
            ++p;
        } else {
            out += *p;
        }
    }
    return out;
}

const std::string kFactoryScript =
    script("QnXSLTFactory", "{F7CC46F4-AF24-47CE-BE39-CA912FA1915D}");
const std::string kInputSourceScript =
    script("QnXSLTInputSource", "{43475C2C-C90C-4C34-BB56-F69E064BEBE5}");

const ComModule::ClassEntry kClasses[] = {
    {&CLSID_QnXSLTFactory, &CreateAggregatable<QnXSLTFactory>, kFactoryScript.c_str()},
    {&CLSID_QnXSLTInputSource, &CreateAggregatable<QnXSLTInputSource>, kInputSourceScript.c_str()},
};

ComModule g_module(kClasses, 2);

}  // namespace

ComModule& Module() {
    return g_module;
}

}  // namespace stylecom

extern "C" __attribute__((visibility("default"))) plat::HRESULT DllGetClassObject(
    const plat::CLSID& clsid, const plat::IID& iid, void** ppv) {
    return stylecom::g_module.GetClassObject(clsid, iid, ppv);
}

// E_FAIL, not S_FALSE, while an object or a server lock is alive.
extern "C" __attribute__((visibility("default"))) plat::HRESULT DllCanUnloadNow() {
    return stylecom::g_module.LockCount() == 0 ? plat::S_OK : plat::E_FAIL;
}

extern "C" __attribute__((visibility("default"))) plat::HRESULT DllRegisterServer() {
    return plat::RegisterServer(stylecom::g_module, &stylecom::kTypeLib_VantrelXSLT);
}

// Removes what it can; failures (rows or a type library already gone) are not
// the caller's concern, so the answer is always S_OK.
extern "C" __attribute__((visibility("default"))) plat::HRESULT DllUnregisterServer() try {
    using namespace plat;
    const std::map<std::string, std::string> module{{"MODULE", stylecom::g_module.ModulePath()}};
    for (const std::string* s : {&stylecom::kFactoryScript, &stylecom::kInputSourceScript})
        RunRegistryScript(*s, false, module);
    const TypeLibDesc& lib = stylecom::kTypeLib_VantrelXSLT;
    AnnounceTypeLib(&lib, stylecom::g_module.ModulePath());
    UnRegisterTypeLib(lib.libid, lib.major, lib.minor, lib.lcid, SYS_WIN64);
    return S_OK;
} catch (const std::bad_alloc&) {
    return plat::E_OUTOFMEMORY;
}
