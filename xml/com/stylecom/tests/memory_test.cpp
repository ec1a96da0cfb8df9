// The XSLT server when memory runs out: each failed allocation of a member (the
// compilation of a stylesheet and a transformation included) is a failed HRESULT, never
// an exception into the client, and the processor transforms again afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/com/registration.h"
#include "platform/module.h"
#include "platform/registry.h"
#include "stylecom.h"
#include "testsupport/fail_each_allocation.h"
#include "testsupport/registry_dump.h"
#include "testsupport/scratch_folder.h"

namespace {

using namespace plat;
using namespace stylecom;

using EntryFn = HRESULT (*)();

// What a member answers for running out: E_OUTOFMEMORY for what the server makes itself,
// the processor library's 8704 (with error information) for what the library makes.
constexpr HRESULT kLibraryOutOfMemory = static_cast<HRESULT>(0x80040200u + 8704u);

bool OutOfMemory(HRESULT hr) {
    return hr == E_OUTOFMEMORY || hr == kLibraryOutOfMemory;
}

class StyleMemory : public ::testing::Test {
  protected:
    void SetUp() override {
        registry_set_folder(scratch_.path());
        ASSERT_TRUE(server_.load(program_folder() + "/stylecom.so")) << server_.error_text();
        ASSERT_EQ(server_.entry<EntryFn>("DllRegisterServer")(), S_OK);
        ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED)));
        ASSERT_EQ(CLSIDFromProgID(u"VantrelXSLT.QnXSLTFactory.1", &factoryClass_), S_OK);
        ASSERT_EQ(CLSIDFromProgID(u"VantrelXSLT.QnXSLTInputSource", &sourceClass_), S_OK);
        ASSERT_EQ(CoCreateInstance(factoryClass_, nullptr, CLSCTX_INPROC_SERVER,
                                   IID_IQnXSLTFactory, factory_.PutVoid()),
                  S_OK);
    }
    void TearDown() override {
        factory_.Reset();
        EXPECT_EQ(server_.entry<EntryFn>("DllCanUnloadNow")(), S_OK);
        CoUninitialize();
        registry_set_folder("");
    }
    // An input source whose data is the text, as the VARIANT an argument takes.
    void source(const char* text, ComVariant* out) {
        ComPtr<IQnXSLTInputSource> in;
        ASSERT_EQ(CoCreateInstance(sourceClass_, nullptr, CLSCTX_INPROC_SERVER,
                                   IID_IQnXSLTInputSource, in.PutVoid()),
                  S_OK);
        ComVariant data;
        data.vt = VT_BSTR;
        data.bstrVal = SysAllocStringUtf8(text);
        ASSERT_EQ(in->put_data(data), S_OK);
        out->vt = VT_DISPATCH;
        out->pdispVal = in.Detach();
    }

    testsupport::ScratchFolder scratch_;
    Module server_;
    CLSID factoryClass_{};
    CLSID sourceClass_{};
    ComPtr<IQnXSLTFactory> factory_;
};

TEST_F(StyleMemory, EveryMemberAnswersRunningOutWithAFailedResultAndTheProcessorGoesOn) {
    ComVariant xsl, xml;
    source(
        "<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform'>"
        "<xsl:param name='p' select='0'/>"
        "<xsl:template match='/'><out n='{count(//c)}'><xsl:value-of select='$p'/>"
        "<xsl:for-each select='//c'><i><xsl:value-of select='.'/></i></xsl:for-each>"
        "</out></xsl:template></xsl:stylesheet>",
        &xsl);
    source("<r><c>one</c><c>two</c></r>", &xml);
    ComPtr<IQnXSLTProcessor> processor;
    ASSERT_EQ(factory_->createProcessor(xsl, processor.Put()), S_OK);
    BSTR name = SysAllocString(u"p");
    BSTR subset = SysAllocString(u"<!ENTITY e 'x'>");
    ComVariant value;
    value.vt = VT_BSTR;
    value.bstrVal = SysAllocString(u"7");

    std::vector<testsupport::NamedCall<HRESULT>> calls = {
        {"registration", [&] { return server_.entry<EntryFn>("DllRegisterServer")(); }},
        {"factory",
         [&] {
             ComPtr<IQnXSLTFactory> f;
             return CoCreateInstance(factoryClass_, nullptr, CLSCTX_INPROC_SERVER,
                                     IID_IQnXSLTFactory, f.PutVoid());
         }},
        {"addParameter", [&] { return processor->addParameter(name, value, nullptr); }},
        {"internalSubset",
         [&] {
             HRESULT hr = processor->put_internalSubset(subset);
             BSTR back = nullptr;
             if (SUCCEEDED(hr)) hr = processor->get_internalSubset(&back);
             SysFreeString(back);
             return hr;
         }},
    };
    calls.push_back({"createProcessor", [&] {
                         ComPtr<IQnXSLTProcessor> p;
                         return factory_->createProcessor(xsl, p.Put());
                     }});
    calls.push_back({"transformEx", [&] {
                         ComVariant out;
                         return processor->transformEx(xml, VT_BSTR, &out);
                     }});
    testsupport::FailEachAllocationOfEach(calls, S_OK, OutOfMemory);
    SysFreeString(name);
    SysFreeString(subset);

    // The processor transforms again, with the parameter given.
    ComVariant out;
    ASSERT_EQ(processor->transformEx(xml, VT_BSTR, &out), S_OK);
    ASSERT_EQ(out.vt, VT_BSTR);
    EXPECT_EQ(BstrToUtf8(out.bstrVal).find("<out n=\"2\">7<i>one</i><i>two</i></out>") !=
                  std::string::npos,
              true)
        << BstrToUtf8(out.bstrVal);
}

// The descriptors open in this process.
int OpenDescriptors() {
    int n = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator("/proc/self/fd")) ++n;
    return n;
}

// The names of the registry's temporary files left in folder.
std::vector<std::string> TempFiles(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder)) {
        std::string name = e.path().filename().string();
        if (name.starts_with(".HKLM.reg.") || name.starts_with(".HKCU.reg.")) names.push_back(name);
    }
    return names;
}

// HKEY_LOCAL_MACHINE as the registry answers it.
std::string Dump() {
    return testsupport::RegistryDump();
}

// A folder of its own in memory (/dev/shm) where there is one, else a scratch folder: each
// save of the registry syncs its file, and the runs below save some ten thousand times.
class MemoryFolder {
  public:
    MemoryFolder() {
        std::string name = "/dev/shm/orvane-registry-XXXXXX";
        if (::mkdtemp(name.data())) {
            path_ = name;
        } else {
            scratch_ = std::make_unique<testsupport::ScratchFolder>("registry");
            path_ = scratch_->path();
        }
    }
    ~MemoryFolder() {
        if (!scratch_) std::filesystem::remove_all(path_);
    }
    const std::string& path() const { return path_; }

  private:
    std::unique_ptr<testsupport::ScratchFolder> scratch_;
    std::string path_;
};

TEST_F(StyleMemory, RegistrationThatRunsOutLeavesNoFileNorDescriptorAndTheStoreAsOnDisk) {
    const auto reg = server_.entry<EntryFn>("DllRegisterServer");
    const auto unreg = server_.entry<EntryFn>("DllUnregisterServer");
    MemoryFolder store, copy;
    const std::string folder = store.path();
    registry_set_folder(folder);
    // One whole round first, so that what the process opens once is open.
    ASSERT_EQ(unreg(), S_OK);
    ASSERT_EQ(reg(), S_OK);
    const std::string registered = Dump();
    ASSERT_EQ(unreg(), S_OK);
    const std::string unregistered = Dump();
    ASSERT_NE(registered, unregistered);
    const int descriptors = OpenDescriptors();

    // What a run left: no descriptor and no temporary file more, and the registry answers
    // what its file holds (read through a copy of the file in another folder).
    const auto left = [&] {
        EXPECT_EQ(OpenDescriptors(), descriptors);
        EXPECT_EQ(TempFiles(folder), std::vector<std::string>{});
        std::filesystem::copy_file(folder + "/HKLM.reg", copy.path() + "/HKLM.reg",
                                   std::filesystem::copy_options::overwrite_existing);
        const std::string seen = Dump();
        registry_set_folder(copy.path());
        const std::string onDisk = Dump();
        registry_set_folder(folder);
        EXPECT_EQ(seen, onDisk);
    };
    testsupport::FailEachAllocation("DllRegisterServer", S_OK, reg, OutOfMemory, [&] {
        left();
        // A registration is there whole or not at all: one that failed part way took out
        // the keys it had made.
        const std::string now = Dump();
        EXPECT_TRUE(now == registered || now == unregistered) << now;
        ASSERT_EQ(unreg(), S_OK);
    });
    ASSERT_EQ(reg(), S_OK);
    testsupport::FailEachAllocation("DllUnregisterServer", S_OK, unreg, OutOfMemory, [&] {
        left();
        ASSERT_EQ(reg(), S_OK);
    });
    registry_set_folder(scratch_.path());
}

}  // namespace
