// The DOM loader alone, as the XML input of conversions uses it: creates the
// version 2 DOM manager in process, loads the file without validation and
// takes the document element; prints the root's name. The bench runs it as a
// whole process beside recshift -B on the same document.
//   convxml_domload <registry folder> <xml file>
#include <cstdio>
#include <string>

#include "domcom2.h"
#include "platform/codepage.h"
#include "platform/com/hresult.h"
#include "platform/com/registration.h"
#include "platform/com/variant.h"
#include "platform/module.h"
#include "platform/registry.h"

using namespace plat;
using namespace domcom2;

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: convxml_domload <registry folder> <xml file>\n");
        return 2;
    }
    registry_set_folder(argv[1]);
    Module server;
    if (!server.load(program_folder() + "/domcom2.so")) return 2;
    using EntryFn = HRESULT (*)();
    if (server.entry<EntryFn>("DllRegisterServer")() != S_OK) return 2;
    CoInitialize(nullptr);
    int result = 1;
    {
        ComPtr<IQnDOMManager> manager;
        ComPtr<IQnDocument> document;
        if (FAILED(CoCreateInstance(CLSID_QnDOMManager, nullptr, CLSCTX_INPROC_SERVER,
                                    IID_IQnDOMManager, manager.PutVoid())) ||
            FAILED(manager->createDocument(document.Put())))
            return 1;
        VARIANT_BOOL ok = 0;
        manager->SetLoadOption(document.Get(), ENUM_LOAD_VALIDATION, ENUM_VALIDATION_OFF, &ok);
        ComVariant source;
        const std::u16string path = to_utf16(argv[2]);
        source.vt = VT_BSTR;
        source.bstrVal = SysAllocStringLen(path.data(), static_cast<UINT>(path.size()));
        ok = 0;
        ComPtr<IQnElement> root;
        BSTR name = nullptr;
        if (SUCCEEDED(manager->LoadFile(document.Get(), source, &ok)) && ok != 0 &&
            SUCCEEDED(document->get_documentElement(root.Put())) && root &&
            SUCCEEDED(root->get_tagName(&name))) {
            std::printf("%s\n", from_utf16(std::u16string(name, SysStringLen(name))).c_str());
            result = 0;
        }
        SysFreeString(name);
    }
    CoUninitialize();
    return result;
}
