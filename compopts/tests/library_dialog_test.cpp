// A dialog entry point of compopts.so, with the process's application: it
// loads the dialog library and shows that library's dialog.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <QPushButton>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/globalmem.h"
#include "platform/qt_test_support.h"

namespace {

// Needs ORVANE_BIN_DIR to name the folder of compopts.so. The dialog is modal, so the test answers
// it through a callback and afterwards checks the option text handed back.
TEST(LibraryDialogs, TheEntryOfCompoptsShowsTheDialogOfTheDialogLibrary) {
    plat::qtest::application();
    const char* bin = std::getenv("ORVANE_BIN_DIR");
    ASSERT_NE(bin, nullptr) << "ORVANE_BIN_DIR is not set";
    void* lib = dlopen((std::filesystem::path(bin) / "compopts.so").c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(lib, nullptr) << dlerror();
    auto dialog = reinterpret_cast<int (*)(void*, const char*, std::int32_t, void**)>(
        dlsym(lib, "CompileOption3"));
    ASSERT_NE(dialog, nullptr);
    QString shown;
    // Registered before the call, because the call blocks until the dialog closes. Control 1 is
    // the OK button.
    plat::qtest::when_modal([&](QWidget* w) {
        shown = w->objectName();
        plat::qtest::control<QPushButton>(w, 1)->click();
    });
    void* out = nullptr;
    EXPECT_EQ(dialog(nullptr, "-WC,\"CURRENCY($)\"", 0, &out), 1);
    EXPECT_TRUE(plat::qtest::take_unanswered().empty());
    // Either template may appear, since the screen size chooses between them.
    EXPECT_TRUE(shown == "103" || shown == "203") << shown.toStdString();
    ASSERT_NE(out, nullptr);
    auto h = static_cast<plat::HGlobal>(out);
    // The text is copied while the block is locked. The caller owns the handle, so it frees the
    // block itself.
    const std::string built = static_cast<const char*>(plat::global_lock(h));
    plat::global_unlock(h);
    plat::global_free(h);
    EXPECT_NE(built.find("CURRENCY($)"), std::string::npos) << built;
    dlclose(lib);
}

}  // namespace
