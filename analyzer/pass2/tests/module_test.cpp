// Loading the library as its callers do: the parser tables are read when it
// is attached, and the load fails when one of them is missing or cut short.
#include "platform/module.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "analyzer/passblock.h"
#include "testsupport/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

// Loads the library against a scratch install folder and checks whether the load succeeds as the
// parser tables there are complete, missing, short or not to be found. Setup writes a registry
// file naming that folder, points ORVANE_REGISTRY at it and copies the tables in. Each test then
// alters files or the variable before it tries a load.
class ModuleTest : public ::testing::Test {
  protected:
    fs::path dir, bin;
    std::unique_ptr<testsupport::ScratchFolder> scratch_;
    void SetUp() override {
        const char* b = std::getenv("ORVANE_BIN_DIR");
        ASSERT_NE(b, nullptr) << "ORVANE_BIN_DIR is not set";
        bin = b;
        scratch_ = std::make_unique<testsupport::ScratchFolder>("pass2_module_");
        dir = scratch_->path();
        fs::create_directories(dir / "reg");
        fs::create_directories(dir / "install");
        std::ofstream(dir / "reg" / "HKLM.reg", std::ios::binary)
            << "REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Vantrel\\ORVANE\\KESTLIB]\r\n"
               "\"Product_Directory\"=\""
            << (dir / "install").string() << "\"\r\n";
        setenv("ORVANE_REGISTRY", (dir / "reg").c_str(), 1);
        for (int k = 0; k < 9; ++k) {
            std::string n = "cbtab2" + std::to_string(k) + ".tbl";
            fs::copy_file(bin / n, dir / "install" / n);
        }
    }
    void TearDown() override {
        unsetenv("ORVANE_REGISTRY");
        scratch_.reset();
    }
    bool Loads() {
        plat::ModuleHandle h = plat::load_module("anapass2.dll", bin.string());
        if (!h) return false;
        bool bound = plat::module_symbol(h, "PASS2") != nullptr;
        // Unloading lets a later call in the same test attach the library anew and read the
        // changed tables.
        plat::free_module(h);
        return bound;
    }
};

TEST_F(ModuleTest, LoadsWithAllNineTables) {
    EXPECT_TRUE(Loads());
}

TEST_F(ModuleTest, MissingOrShortTableFailsTheLoad) {
    fs::remove(dir / "install" / "cbtab25.tbl");
    EXPECT_FALSE(Loads());
    fs::copy_file(bin / "cbtab25.tbl", dir / "install" / "cbtab25.tbl");
    // Loading again with the file restored shows that its absence caused the failure, and gives a
    // good starting point before another table loses its last 4 bytes.
    ASSERT_TRUE(Loads());
    fs::resize_file(dir / "install" / "cbtab27.tbl", fs::file_size(bin / "cbtab27.tbl") - 4);
    EXPECT_FALSE(Loads());
}

TEST_F(ModuleTest, NoInstallFolderFailsTheLoad) {
    unsetenv("ORVANE_REGISTRY");
    // This folder is never created, so no install folder can be looked up, although the tables
    // still exist in both bin and the scratch folder.
    setenv("ORVANE_REGISTRY", (dir / "none").c_str(), 1);
    EXPECT_FALSE(Loads());
}

}  // namespace
