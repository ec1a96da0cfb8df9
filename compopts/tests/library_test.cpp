// compopts.so as its callers load it: the option-text converters bring in no
// widget library; the dialog entry points load the dialog library on first
// use.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <link.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "compopts/dialogs.h"

namespace {

// Whether a library whose file name holds `part` is loaded in the process.
bool Loaded(const char* part) {
    struct Search {
        const char* part;
        bool found;
    } search{part, false};
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
            auto* s = static_cast<Search*>(data);
            const std::string name = info->dlpi_name ? info->dlpi_name : "";
            if (name.find(s->part) != std::string::npos) s->found = true;
            return 0;
        },
        &search);
    return search.found;
}

TEST(Library, ConvertersLoadNoWidgetLibraryAndDialogsLoadTheirOwn) {
    const char* bin = std::getenv("ORVANE_BIN_DIR");
    ASSERT_NE(bin, nullptr) << "ORVANE_BIN_DIR is not set";
    ASSERT_FALSE(Loaded("libQt6")) << "the test itself must not link Qt";
    void* lib = dlopen((std::filesystem::path(bin) / "compopts.so").c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(lib, nullptr) << dlerror();
    auto parse = reinterpret_cast<int (*)(const char*, InterpretOptionStruct*)>(
        dlsym(lib, "szOptionsToCompile3Struct"));
    ASSERT_NE(parse, nullptr);
    InterpretOptionStruct s{};
    EXPECT_EQ(parse("-WC,\"CURRENCY($)\"", &s), 1);
    EXPECT_STREQ(s.currency, "$");
    EXPECT_FALSE(Loaded("libQt6Widgets"));
    EXPECT_FALSE(Loaded("compoptsui"));

    // A dialog without the process's application is not shown; the dialog
    // library (and Qt with it) is loaded now.
    auto dialog = reinterpret_cast<int (*)(void*, const char*, std::int32_t, void**)>(
        dlsym(lib, "CompileOption3"));
    auto procedure =
        reinterpret_cast<std::intptr_t (*)(void*, std::uint32_t, std::uintptr_t, std::intptr_t)>(
            dlsym(lib, "Gamen3"));
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(procedure, nullptr);
    void* out = reinterpret_cast<void*>(1);
    EXPECT_EQ(dialog(nullptr, "", 0, &out), -2);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(procedure(nullptr, 0x9999, 0, 0), 0);
    EXPECT_TRUE(Loaded("compoptsui"));
    EXPECT_TRUE(Loaded("libQt6Widgets"));
    dlclose(lib);
}

}  // namespace
