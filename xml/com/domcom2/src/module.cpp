// The server module: its three creatable classes, their registry scripts
// and the four entry points.
#include "manager.h"

namespace domcom2 {

namespace {

// The registry script of a class: its two ProgIDs and its CLSID row.
std::string script(const char* name, const char* clsid) {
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

const std::string kManagerScript = script("QnDOMManager", "{D36F2E9E-0BFB-4399-B26B-AC4348850E26}");
const std::string kDocumentScript = script("QnDocument", "{B466245E-D400-4606-92B2-586A16EF14A9}");
const std::string kImplementationScript =
    script("QnDOMImplementation", "{E76955BA-4A6A-42D5-80A0-B08957564736}");

const ComModule::ClassEntry kClasses[] = {
    {&CLSID_QnDOMManager, &CreateServerObject<QnDOMManager>, kManagerScript.c_str()},
    {&CLSID_QnDocument, &CreateServerObject<DocumentObject>, kDocumentScript.c_str()},
    {&CLSID_QnDOMImplementation, &CreateServerObject<QnDOMImplementation>,
     kImplementationScript.c_str()},
};

ComModule g_module(kClasses, 3);

}  // namespace

ComModule& Module() {
    return g_module;
}

}  // namespace domcom2

PLAT_COM_SERVER_EXPORTS(domcom2::g_module, &domcom2::kTypeLib_VantrelXML)
