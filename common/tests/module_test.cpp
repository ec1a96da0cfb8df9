#include "platform/module.h"

#include <string>

#include "hvcommon/hvcommon.h"
#include "test_support.h"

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
