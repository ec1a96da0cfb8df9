// The registry scripts of the version-1 classes, run beside a registered
// version 2: the ".1" names reach version 1, the plain names stay version
// 2's, and removing version 1 leaves version 2 working.
#include "platform/com/registration.h"

#include <gtest/gtest.h>

#include <string>

#include "domcom1.h"
#include "domcom1/scripts.h"
#include "platform/com/automation.h"
#include "platform/module.h"
#include "platform/registry.h"
#include "testsupport/scratch_folder.h"

namespace {

using testsupport::ScratchFolder;

using namespace plat;
using EntryFn = HRESULT (*)();

// The version-2 CLSID is kept as braced text so that it can be compared directly with what ClassOf
// returns.
struct ClassRow {
    const char* name;
    const CLSID* clsid;
    const char* v2clsid;
};
const ClassRow kRows[] = {
    {"QnDOMManager", &domcom1::CLSID_QnDOMManager, "{D36F2E9E-0BFB-4399-B26B-AC4348850E26}"},
    {"QnDocument", &domcom1::CLSID_QnDocument, "{B466245E-D400-4606-92B2-586A16EF14A9}"},
    {"QnDOMImplementation", &domcom1::CLSID_QnDOMImplementation,
     "{E76955BA-4A6A-42D5-80A0-B08957564736}"},
};

std::string Value(const std::string& key, const char* name = "") {
    std::string v;
    return ReadClassesValue(key, name, &v) ? v : "<none>";
}

std::string ClassOf(const std::string& progId) {
    CLSID c{};
    const std::u16string p = Utf8ToUtf16(progId);
    return SUCCEEDED(CLSIDFromProgID(p.c_str(), &c)) ? GuidToString(c) : "<none>";
}

// A failure to open for whatever reason counts as absent.
bool KeyExists(const std::string& path) {
    RegKey key;
    return reg_open_key(RegRoot::LocalMachine, "SOFTWARE\\Classes\\" + path, RegAccess::Read,
                        key) == kRegSuccess;
}

// The same script text serves both directions; registering selects which. It stops at the first
// failure, and the classes already handled stay as they are.
HRESULT RunScripts(bool registering, const std::string& module) {
    for (const ClassRow& row : kRows) {
        const HRESULT hr =
            RunRegistryScript(domcom1::ClassScript(row.name, GuidToString(*row.clsid)), registering,
                              {{"MODULE", module}});
        if (FAILED(hr)) return hr;
    }
    return S_OK;
}

TEST(Domcom1Registration, BesideVersionTwo) {
    ScratchFolder scratch;
    registry_set_folder(scratch.path());
    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED)));
    {
        // This inner block makes the module and the COM pointers go out of scope before
        // CoUninitialize runs.
        Module v2;
        ASSERT_TRUE(v2.load(program_folder() + "/domcom2.so")) << v2.error_text();
        ASSERT_EQ(v2.entry<EntryFn>("DllRegisterServer")(), S_OK);

        // The address of the type library table identifies the module that contains it, and that
        // path is what InprocServer32 must later hold.
        const std::string path = module_path_of(&domcom1::kTypeLib_VantrelXML);
        ASSERT_EQ(RunScripts(true, path), S_OK);
        ASSERT_EQ(RegisterTypeLib(domcom1::kTypeLib_VantrelXML, path, ""), S_OK);

        for (const ClassRow& row : kRows) {
            SCOPED_TRACE(row.name);
            const std::string n = row.name;
            const std::string c = GuidToString(*row.clsid);
            const std::string key = "CLSID\\" + c;
            EXPECT_EQ(Value("VantrelXML." + n + ".1"), n + " Class");
            EXPECT_EQ(ClassOf("VantrelXML." + n + ".1"), c);
            EXPECT_EQ(ClassOf("VantrelXML." + n), row.v2clsid);
            EXPECT_EQ(ClassOf("VantrelXML." + n + ".2"), row.v2clsid);
            // CurVer still names version 2 because the version-1 script writes nothing under the
            // plain name.
            EXPECT_EQ(Value("VantrelXML." + n + "\\CurVer"), "VantrelXML." + n + ".2");
            EXPECT_EQ(Value(key), n + " Class");
            EXPECT_EQ(Value(key + "\\ProgID"), "VantrelXML." + n + ".1");
            // The row names the plain ProgID even though looking that name up leads to the
            // version-2 class.
            EXPECT_EQ(Value(key + "\\VersionIndependentProgID"), "VantrelXML." + n);
            EXPECT_EQ(Value(key + "\\InprocServer32"), path);
            EXPECT_EQ(Value(key + "\\InprocServer32", "ThreadingModel"), "Both");
            EXPECT_EQ(Value(key + "\\TypeLib"), "{F8BFACA0-B853-47F3-882C-E9F6B19D98F0}");
            EXPECT_EQ(Value(key + "\\Version"), "<none>");
            EXPECT_TRUE(KeyExists(key + "\\Programmable"));
            LPOLESTR progId = nullptr;
            ASSERT_EQ(ProgIDFromCLSID(*row.clsid, &progId), S_OK);
            EXPECT_EQ(Utf16ToUtf8(progId), "VantrelXML." + n + ".1");
            // ProgIDFromCLSID allocates the string with the COM allocator, so the caller has to
            // free it.
            CoTaskMemFree(progId);
        }
        // The classes made only by the server have no names.
        EXPECT_EQ(ClassOf("VantrelXML.QnElement.1"), "<none>");
        LPOLESTR none = nullptr;
        EXPECT_EQ(ProgIDFromCLSID(domcom1::CLSID_QnElement, &none), REGDB_E_CLASSNOTREG);

        // Both type library versions under the one library id.
        ComPtr<ITypeLib> lib;
        EXPECT_EQ(LoadRegTypeLib(domcom1::LIBID_VantrelXML, 1, 1, 0, lib.Put()), S_OK);
        EXPECT_EQ(LoadRegTypeLib(domcom1::LIBID_VantrelXML, 2, 3, 0, lib.Put()), S_OK);

        // Registering again replaces the rows; removing version 1 leaves version 2.
        ASSERT_EQ(RunScripts(true, path), S_OK);
        ASSERT_EQ(RunScripts(false, path), S_OK);
        // The class scripts do not register the type library, so it is removed by a call of its
        // own.
        ASSERT_EQ(UnRegisterTypeLib(domcom1::LIBID_VantrelXML, 1, 1, 0, SYS_WIN64), S_OK);
        for (const ClassRow& row : kRows) {
            SCOPED_TRACE(row.name);
            const std::string n = row.name;
            EXPECT_EQ(ClassOf("VantrelXML." + n + ".1"), "<none>");
            EXPECT_FALSE(KeyExists("CLSID\\" + GuidToString(*row.clsid)));
            EXPECT_EQ(ClassOf("VantrelXML." + n), row.v2clsid);
            CLSID c{};
            ASSERT_EQ(CLSIDFromProgID(Utf8ToUtf16("VantrelXML." + n).c_str(), &c), S_OK);
            ComPtr<IUnknown> object;
            // Creating an object shows that the version-2 server can still be loaded, which the
            // name lookup alone would not prove.
            EXPECT_EQ(
                CoCreateInstance(c, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, object.PutVoid()),
                S_OK);
        }
        // The script marks CLSID as NoRemove: the key is shared by all classes, and removing it
        // with version 1 would take version 2's rows too.
        EXPECT_TRUE(KeyExists("CLSID"));
        EXPECT_EQ(LoadRegTypeLib(domcom1::LIBID_VantrelXML, 1, 1, 0, lib.Put()),
                  TYPE_E_LIBNOTREGISTERED);
        EXPECT_EQ(LoadRegTypeLib(domcom1::LIBID_VantrelXML, 2, 3, 0, lib.Put()), S_OK);
        // Released before the unload question, because a type library still held could count as
        // use of the module.
        lib = nullptr;
        EXPECT_EQ(v2.entry<EntryFn>("DllCanUnloadNow")(), S_OK);
    }
    // Comes after the block so that no COM pointer is released once COM is shut down.
    CoUninitialize();
    registry_set_folder("");
}

}  // namespace
