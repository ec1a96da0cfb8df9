/*
 * Loads the built library from the folder an environment variable names and takes one block
 * through the whole sequence: load, open, convert, close, unload. Because the same block serves
 * all the lines, the conversions also run one after another on a single open descriptor.
 */
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "analyzer/outside.h"

TEST(SrcConv, EucJpLineBecomesCp932) {
    const char* bin = std::getenv("ORVANE_BIN_DIR");
    ASSERT_NE(bin, nullptr);
    void* h = dlopen((std::string(bin) + "/srcconv.so").c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(h, nullptr) << dlerror();
    auto load = reinterpret_cast<int (*)(void*)>(dlsym(h, "LoadICONV"));
    auto open = reinterpret_cast<int (*)(ConversionBlock*, int)>(dlsym(h, "Open_FileConvert"));
    auto conv = reinterpret_cast<int (*)(ConversionBlock*)>(dlsym(h, "FileConvert"));
    auto close = reinterpret_cast<int (*)(ConversionBlock*)>(dlsym(h, "Close_FileConvert"));
    auto unload = reinterpret_cast<void (*)()>(dlsym(h, "FreeICONV"));
    ASSERT_TRUE(load && open && conv && close && unload);
    unsigned char area[4];
    ASSERT_NE(load(area), 0);
    ConversionBlock b{};
    ASSERT_NE(open(&b, 1), -1);
    // In the last case the lead byte has no valid second byte, so it is copied and the newline
    // after it still converts.
    struct {
        std::string in, out;
    } cases[] = {
        {"000100 MOVE \"\xA4\xA2\" TO A.\n", "000100 MOVE \"\x82\xA0\" TO A.\n"},
        {"PLAIN TEXT\n", "PLAIN TEXT\n"},
        {"BAD \xA4\n", "BAD \xA4\n"},  // a cut character is kept as it is
    };
    for (auto& c : cases) {
        // The arrays are one byte longer than the capacities given below, so a zero byte stays
        // behind the usable part.
        char in[520] = {}, out[520] = {};
        c.in.copy(in, sizeof in - 1);
        b.input = in;
        b.inputCapacity = 519;
        b.output = out;
        b.outputCapacity = 519;
        EXPECT_EQ(conv(&b), 0);
        EXPECT_EQ(std::string(out), c.out);
    }
    EXPECT_EQ(close(&b), 0);
    unload();
    dlclose(h);
}
