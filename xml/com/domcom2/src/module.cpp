// The server module: its three creatable classes, their registry scripts
// and the four entry points.
#include "manager.h"
#if DOMCOM_LEVEL1
#include "domcom1/scripts.h"
#endif

namespace domcom2 {

namespace {

#if DOMCOM_LEVEL1
// Version 1 writes its ".1" ProgIDs only.
std::string script(const char* name, const std::string& clsid) {
    return domcom1::ClassScript(name, clsid);
}
#else
// The registry script of a class: its two ProgIDs and its CLSID row.
std::string script(const char* name, const std::string& clsid) {
    const std::string n = name;
    const std::string c = clsid;
    return "HKCR\n{\n"
           "    VantrelXML." +
           n + ".2 = s '" + n +
           " Class'\n    {\n"
           "        CLSID = s '" +
           c +
           "'\n    }\n"
           "    VantrelXML." +
           n + " = s '" + n +
           " Class'\n    {\n"
           "        CLSID = s '" +
           c +
           "'\n"
           "        CurVer = s 'VantrelXML." +
           n +
           ".2'\n    }\n"
           "    NoRemove CLSID\n    {\n"
           "        ForceRemove " +
           c + " = s '" + n +
           " Class'\n        {\n"
           "            ProgID = s 'VantrelXML." +
           n +
           ".2'\n"
           "            VersionIndependentProgID = s 'VantrelXML." +
           n +
           "'\n"
           "            ForceRemove Programmable\n"
           "            InprocServer32 = s '%MODULE%'\n            {\n"
           "                val ThreadingModel = s 'Both'\n            }\n"
           "            TypeLib = s '{F8BFACA0-B853-47F3-882C-E9F6B19D98F0}'\n"
           "            Version = s '2.3'\n"
           "        }\n    }\n}\n";
}
#endif

const std::string kManagerScript = script("QnDOMManager", GuidToString(CLSID_QnDOMManager));
const std::string kDocumentScript = script("QnDocument", GuidToString(CLSID_QnDocument));
const std::string kImplementationScript =
    script("QnDOMImplementation", GuidToString(CLSID_QnDOMImplementation));

const ComModule::ClassEntry kClasses[] = {
    {&CLSID_QnDOMManager, &CreateServerObject<QnDOMManager>, kManagerScript.c_str()},
    {&CLSID_QnDocument, &CreateServerObject<DocumentObject>, kDocumentScript.c_str()},
    {&CLSID_QnDOMImplementation, &CreateServerObject<QnDOMImplementation>,
     kImplementationScript.c_str()},
};

// The library's workers of observed loads and saves call the server's event bridge to
// their end, after the last object may have gone.
void finishWorkers(bool idle) {
    RAVAZ::CWynDOMManager::JoinWorkers(idle);
}

ComModule g_module(kClasses, 3, &finishWorkers);

}  // namespace

ComModule& Module() {
    return g_module;
}

}  // namespace domcom2

PLAT_COM_SERVER_EXPORTS(domcom2::g_module, &domcom2::kTypeLib_VantrelXML)
