#include <gtest/gtest.h>
#include <dlfcn.h>

#include <cstdlib>

#include "control_fixture.h"
#include "platform/registry.h"
#include "scratch.h"
#include "testfill/repeatcalc.h"

namespace testfill {
namespace {

class RepeatCount : public ::testing::Test {
  protected:
    void SetUp() override { plat::registry_set_folder(dir / "registry"); }
    void TearDown() override { plat::registry_set_folder(""); }

    // Control file of two numeric items; the second repeats 4 times at level 1.
    std::string job() {
        ControlFixture f;
        f.work_folder = dir.path();
        f.format_path = dir / "X.LDF";
        f.items = {{1, "A", "", 4, 0, 5, 5, 0}, {2, "B", "", 4, 0, 5, 5, 0}};
        const std::string path = dir / "ctl.bin";
        std::ofstream(path, std::ios::binary) << f.bytes();
        ClColMain ctx;
        ctx.control_path = path;
        ctx.call_mode = 2;
        EXPECT_EQ(ctx.ReadControlFile(), 0);
        EXPECT_EQ(ctx.MergeFormatFile(), 0);
        ctx.SetCurrentColumn(0);
        EXPECT_EQ(ctx.SetFormat("%3U", "1", "3", "1", false, 0), 1);
        ctx.SetCurrentColumn(1);
        EXPECT_EQ(ctx.SetFormat("%3U", "1", "2", "1", false, 0), 1);
        ClFmtColInf* c = ctx.fmt.GetColumn(2);
        c->record.set_i32(col::kRepeat, 1);
        c->record.set_i32(col::kRepeatLevel, 1);
        c->record.set_i32(col::kRepeatCount, 4);
        EXPECT_EQ(ctx.fmt.Save(0), 0);
        return path;
    }
    Scratch dir;
};

TEST_F(RepeatCount, CountOfTheRepeatsAndTheSizeLimit) {
    const std::string path = job();
    ClRepeatCalcMain calc;
    calc.context.control_path = path;
    calc.context.call_mode = 2;
    ASSERT_EQ(calc.Calculate(), 1);
    EXPECT_EQ(calc.count, 8);

    ClColMain settings;
    ASSERT_EQ(settings.WriteRegistryValue("CheckFileSizeMax", "20"), 0);
    ClRepeatCalcMain limited;
    limited.context.control_path = path;
    limited.context.call_mode = 2;
    ASSERT_EQ(limited.Calculate(), 1);
    EXPECT_EQ(limited.count, 0);

    ClRepeatCalcMain missing;
    missing.context.control_path = dir / "none.bin";
    missing.context.call_mode = 2;
    EXPECT_EQ(missing.Calculate(), 0);
}

TEST_F(RepeatCount, ExportLoadedByName) {
    const char* bin = std::getenv("ORVANE_BIN_DIR");
    ASSERT_NE(bin, nullptr);
    void* lib = dlopen((std::string(bin) + "/testfill.so").c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(lib, nullptr) << dlerror();
    using Fn = int (*)(const char*);
    auto check = reinterpret_cast<Fn>(dlsym(lib, "LWCheckRepeatCnt"));
    ASSERT_NE(check, nullptr);
    // The library keeps its registry store where this process does.
    EXPECT_EQ(check(job().c_str()), 0);
    EXPECT_EQ(check((dir / "none.bin").c_str()), -1);
    EXPECT_EQ(check(nullptr), -1);
    dlclose(lib);
}

}  // namespace
}  // namespace testfill
