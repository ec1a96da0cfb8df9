#include "platform/module.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "hvcommon/hvcommon.h"
#include "testsupport/common_test.h"

namespace {

class ModuleTest : public hvtest::CommonTest {
  protected:
    void SetUp() override {
        hvtest::CommonTest::SetUp();
        // Every program and library of a build lands in one folder.
        const char* env = std::getenv("ORVANE_BIN_DIR");
        std::string bin = env && *env ? env : plat::program_folder();
        std::string error;
        module_ = plat::load_module("hvcommon_probe.so", bin, &error);
        ASSERT_NE(module_, nullptr) << error;
    }
    void TearDown() override {
        if (module_) plat::free_module(module_);
        hvtest::CommonTest::TearDown();
    }
    template <typename F>
    F Bind(const char* name) {
        return reinterpret_cast<F>(plat::module_symbol(module_, name));
    }
    plat::ModuleHandle module_ = nullptr;
};

TEST_F(ModuleTest, EachDeliverableKeepsItsOwnBlocksAndExportsTheLayoutConversions) {
    auto batch = Bind<HVBatchInfo* (*)()>("ProbeBatchInfo");
    auto settings = Bind<tagREGIST_INF* (*)()>("ProbeSettings");
    ASSERT_NE(batch, nullptr);
    ASSERT_NE(settings, nullptr);
    EXPECT_NE(batch(), HVGetBatchInfo());
    EXPECT_NE(settings(), HVGetProgramSettings());
    HVGetBatchInfo()->batchFlag = 1;
    EXPECT_EQ(batch()->batchFlag, 0);

    EXPECT_NE(plat::module_symbol(module_, "LayoutToMultiLayout"), nullptr);
    EXPECT_NE(plat::module_symbol(module_, "MultiLayoutToLayout"), nullptr);
    EXPECT_EQ(plat::module_symbol(module_, "HVGetBatchInfo"), nullptr);
    EXPECT_EQ(plat::module_symbol(module_, "HVMessageBox"), nullptr);
}

TEST_F(ModuleTest, ItemArraysAllocatedByOneCopyAreReleasedByAnother) {
    auto fill = Bind<int (*)(tagLAYOUT*)>("ProbeFillLayout");
    ASSERT_NE(fill, nullptr);
    tagLAYOUT layout{};
    ASSERT_EQ(fill(&layout), 0);
    EXPECT_EQ(HVFreeLayItems(nullptr, &layout), 0);
    EXPECT_EQ(BoxCount(), 0u);
}

}  // namespace

// The analysis libraries are unloaded one after the other; one that cannot be
// unloaded is reported (609 with the system's error number), the others are
// still released, and the clean-up fails.
TEST_F(ModuleTest, AnalysisLibraryThatCannotBeUnloadedIsReported) {
    const char* env = std::getenv("ORVANE_BIN_DIR");
    const std::string bin = env && *env ? env : plat::program_folder();
    for (std::uint32_t failing : {0u, 2u}) {
        SCOPED_TRACE(failing);
        presenter_.clear();
        HVAnalyzerEntries entries{};
        for (void*& m : entries.modules) {
            auto* module = new plat::Module;
            ASSERT_TRUE(module->load("hvcommon_probe.so", bin)) << module->error_text();
            m = module;
        }
        HVAnalyzerRun run{};
        plat::fail_module_unload(failing);
        EXPECT_EQ(HVFreeAnalyzer(nullptr, &entries, &run), failing ? -1 : 0);
        for (void* m : entries.modules) EXPECT_EQ(m, nullptr);
        if (failing) {
            EXPECT_EQ(Texts(), std::vector<std::string>{
                                   "Cannot close analysis library.\nFreeLibrary error:6"});
            // The refused unload left its count on the library record that
            // the fixture's handle shares: give it back.
            EXPECT_TRUE(plat::free_module(module_));
        } else {
            EXPECT_EQ(BoxCount(), 0u);
        }
    }
}

// An analyzer without a version entry is refused by name of the oldest
// level that has one; its libraries are still released.
TEST_F(ModuleTest, AnalyzerWithoutVersionIsRefused) {
    const char* env = std::getenv("ORVANE_BIN_DIR");
    const std::string bin = env && *env ? env : plat::program_folder();
    const std::string install = Path("install");
    std::filesystem::create_directories(install);
    for (const char* name : {"anapass1.so", "anapass2.so", "anapass3.so"})
        std::filesystem::create_symlink(bin + "/hvcommon_probe.so", install + "/" + name);
    HVRegSetString(HV_HKEY_LOCAL_MACHINE, HV_KESTLIB_KEY, "Product_Directory", install.c_str());
    HVAnalyzerEntries entries{};
    EXPECT_EQ(HVLoadAnalyzer(nullptr, &entries), -1);
    ASSERT_EQ(BoxCount(), 1u);
    EXPECT_NE(LastText().find("\nAnalyzer version level:V10L10"), std::string::npos) << LastText();
    HVAnalyzerRun run{};
    EXPECT_EQ(HVFreeAnalyzer(nullptr, &entries, &run), 0);
}
