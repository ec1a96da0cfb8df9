/*
 * Loads formrec.so at run time and checks the result codes of its entry point: 0xFFEC for
 * operation 1 even with a path set, 0 for operation 3, and 0xFFFF for a null block.
 */
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "analyzer/outside.h"

TEST(FormRec, EveryMemberIsNotFound) {
    const char* bin = std::getenv("ORVANE_BIN_DIR");
    ASSERT_NE(bin, nullptr);
    void* h = dlopen((std::string(bin) + "/formrec.so").c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(h, nullptr) << dlerror();
    auto frreccr = reinterpret_cast<FrreccrProc>(dlsym(h, "frreccr"));
    ASSERT_NE(frreccr, nullptr);
    FormReaderBlock b{};
    b.path = "/any/member.PMD";
    b.operation = 1;
    EXPECT_EQ(frreccr(&b), 0xFFEC);
    b.operation = 3;
    EXPECT_EQ(frreccr(&b), 0);
    EXPECT_EQ(frreccr(nullptr), 0xFFFF);
    dlclose(h);
}
