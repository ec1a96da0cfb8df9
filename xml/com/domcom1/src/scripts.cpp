/*
 * Builds the registration text of one class by joining fixed script lines with the name and CLSID,
 * which go in as given, neither checked nor escaped.
 */
#include "domcom1/scripts.h"

namespace domcom1 {

// The caller supplies the CLSID's braces, as GuidToString does, because the text becomes a key
// name unchanged. For QnDocument the ProgID is VantrelXML.QnDocument.1; %MODULE% stays for the
// script runner to fill.
std::string ClassScript(std::string_view name, std::string_view clsid) {
    const std::string n(name);
    const std::string c(clsid);
    const std::string progId = "VantrelXML." + n + ".1";
    const std::string title = "'" + n + " Class'";
    return "HKCR\n{\n"
           "    " +
           progId + " = s " + title +
           "\n    {\n"
           "        CLSID = s '" +
           c +
           "'\n    }\n"
           "    NoRemove CLSID\n    {\n"
           "        ForceRemove " +
           c + " = s " + title +
           "\n        {\n"
           "            ProgID = s '" +
           progId +
           "'\n"
           "            VersionIndependentProgID = s 'VantrelXML." +
           n +
           "'\n"
           "            ForceRemove 'Programmable'\n"
           "            InprocServer32 = s '%MODULE%'\n            {\n"
           "                val ThreadingModel = s 'Both'\n            }\n"
           "            'TypeLib' = s '{F8BFACA0-B853-47F3-882C-E9F6B19D98F0}'\n"
           "        }\n    }\n}\n";
}

}  // namespace domcom1
