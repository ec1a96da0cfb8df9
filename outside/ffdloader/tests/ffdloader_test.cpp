#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "analyzer/outside.h"
#include "testsupport/scratch_folder.h"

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
    const testsupport::ScratchFolder scratch("ffdl_");
    fs::path empty = scratch.path();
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
    // The loader stays loaded to the end of the process, as it does in pass 1's
    // process: its blocks and the access library go with it then.
}

TEST(FfdLoader, PassOnesBlockReachesTheAccessLibrary) {
    const char* bin = std::getenv("ORVANE_BIN_DIR");
    ASSERT_NE(bin, nullptr);
    const testsupport::ScratchFolder scratch("ffdl_real_");
    fs::path folder = scratch.path();
    fs::create_directories(folder);
    fs::create_symlink(fs::path(bin) / "ffdaccess.so", folder / "ffdaccess.so");
    // A host-code definition: HD, FL (names in EX records), EN.
    std::string def(72 + 60 + 4, '\0');
    def[1] = 72;
    def[2] = '\xC8';
    def[3] = '\xC4';
    def[63] = '\xD3';  // L
    def[72 + 1] = 60;
    def[72 + 2] = '\xC6';
    def[72 + 3] = '\xD3';
    def[72 + 20] = '\xC1';  // "A" as its short name
    def[72 + 58] = 1;
    def[132 + 1] = 4;
    def[132 + 2] = '\xC5';
    def[132 + 3] = '\xD5';
    std::string path = (folder / "R.FFD").string();
    std::ofstream(path, std::ios::binary) << def;
    void* h = dlopen((std::string(bin) + "/ffdloader.so").c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(h, nullptr) << dlerror();
    auto call = [&](const char* name) { return reinterpret_cast<FfdProc>(dlsym(h, name)); };
    std::string dirName = folder.string() + "/";
    FfdDescriptor d{dirName.c_str(), 0, 0, "ffdaccess.dll"};
    // Set up as pass 1 sets its block up.
    std::vector<char> record(8201), input(3073), work1(185), work2(3060);
    FfdFileBlock b{};
    b.b14 = b.b15 = 2;
    b.record = record.data();
    b.input = input.data();
    b.inputSize = 3072;
    b.work1 = work1.data();
    b.b105 = b.b107 = 1;
    b.work2 = work2.data();
    b.path = path.c_str();
    EXPECT_EQ(call("c_fivlffd")(&b, &d), 3);
    ASSERT_EQ(call("c_fiopffd")(&b, &d), 1);
    EXPECT_EQ(b.kind, 1);
    b.kind = 0;
    ASSERT_EQ(call("c_firdffd")(&b, &d), 1);
    EXPECT_EQ(record[0], 72);  // processor order
    ASSERT_EQ(call("c_firdffd")(&b, &d), 1);
    EXPECT_EQ(record[20], 'A');  // in Shift_JIS
    ASSERT_EQ(call("c_firdffd")(&b, &d), 1);
    EXPECT_EQ(call("c_firdffd")(&b, &d), 0);
    EXPECT_EQ(call("c_ficlffd")(&b, &d), 1);
    b.path = "relative/none.ffd";
    EXPECT_EQ(call("c_fiopffd")(&b, &d), -1);
    EXPECT_EQ(b.systemError, 3);
    dlclose(h);
}
