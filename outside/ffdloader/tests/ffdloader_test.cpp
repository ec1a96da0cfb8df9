#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "analyzer/outside.h"

namespace fs = std::filesystem;

TEST(FfdLoader, ForwardsToTheAccessLibraryOrReportsItUnusable) {
    const char* bin = std::getenv("ORVANE_BIN_DIR");
    ASSERT_NE(bin, nullptr);
    void* h = dlopen((std::string(bin) + "/ffdloader.so").c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(h, nullptr) << dlerror();
    auto fivl = reinterpret_cast<FfdProc>(dlsym(h, "c_fivlffd"));
    auto fiop = reinterpret_cast<FfdProc>(dlsym(h, "c_fiopffd"));
    for (const char* name : {"c_firdffd", "c_fissffd", "c_ficlffd", "c_ficnffd"}) {
        EXPECT_NE(dlsym(h, name), nullptr) << name;
    }
    FfdFileBlock block{};
    fs::path empty = fs::temp_directory_path() / ("ffdl_" + std::to_string(getpid()));
    fs::create_directories(empty);
    std::string folder = empty.string() + "/";
    FfdDescriptor d{folder.c_str(), 0, 0, "ffdaccess.dll"};
    EXPECT_EQ(fivl(&block, &d), -7);  // no access library in the folder
    FfdDescriptor none{"", 0, 0, "ffdaccess.dll"};
    EXPECT_EQ(fivl(&block, &none), -7);  // never searched for on the system path
    // With an access library beside it, the calls reach it.
    fs::create_symlink(fs::path(bin) / "fake_ffdaccess.so", empty / "ffdaccess.so");
    EXPECT_EQ(fivl(&block, &d), 3);
    block.path = "/no/such/definition";
    EXPECT_EQ(fiop(&block, &d), -8);
    dlclose(h);
    fs::remove_all(empty);
}
