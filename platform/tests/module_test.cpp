/*
 * Exercises loading libraries under their DLL names, looking up entry points and unloading, both
 * through the Module class and through raw handles. A name is mapped to a .so file and looked for
 * beside the program or in a given folder; failures are reported as system error numbers. The test
 * libraries must lie in the program folder, and platmod_ok writes its attach and detach to the
 * file named by PLATMOD_LOG. Load counts, the last error, the unload failure countdown and the
 * carried libraries are shared beyond a single Module, so tests give back what they load.
 */
#include "platform/module.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/files.h"
#include "platform/syserror.h"
#include "testsupport/scratch_folder.h"

namespace {

using testsupport::ScratchFolder;

TEST(Module, MapsLibraryNames) {
    struct Case {
        const char* name;
        const char* file;
    };
    // Only a final .dll, in upper or lower case, is replaced: "x.dll.dll" becomes "x.dll.so", and
    // a ".dll" in a folder name stays. A name without an extension gains .so, and one that has it
    // is left alone.
    const Case cases[] = {
        {"anapass2.DLL", "anapass2.so"},
        {"x.dll", "x.so"},
        {"x.Dll", "x.so"},
        {"x", "x.so"},
        {"x.so", "x.so"},
        {"/opt/a/x.DLL", "/opt/a/x.so"},
        {"dir.dll/x", "dir.dll/x.so"},
        {"x.dll.dll", "x.dll.so"},
    };
    for (const Case& c : cases) EXPECT_EQ(plat::module_file_name(c.name), c.file) << c.name;
}

TEST(Module, KnowsTheProgramFolder) {
    std::string folder = plat::program_folder();
    ASSERT_FALSE(folder.empty());
    EXPECT_TRUE(plat::file_exists(plat::program_path()));
    // The folder comes without a trailing slash, which is why the tests add "/" before a file
    // name.
    EXPECT_EQ(std::filesystem::path(plat::program_path()).parent_path().string(), folder);
}

TEST(Module, LoadsBesideTheProgramAndBindsEntryPoints) {
    plat::Module m;
    ASSERT_TRUE(m.load("platmod_ok.DLL")) << m.error_text();
    EXPECT_EQ(m.path(), plat::program_folder() + "/platmod_ok.so");
    auto add = m.entry<int (*)(int, int)>("PlatTestAdd");
    ASSERT_NE(add, nullptr);
    EXPECT_EQ(add(2, 3), 5);
    // Resetting the last error first proves that the number read below was set by the failed
    // lookup and is not a leftover.
    plat::set_last_error(0);
    EXPECT_EQ(m.symbol("NoSuchEntry"), nullptr);
    EXPECT_EQ(plat::last_error(), plat::kErrorProcNotFound);
    auto own = m.entry<const void* (*)()>("PlatTestOwnAddress");
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(plat::module_path_of(own()), m.path());
    // Static storage puts the variable in the program's own image, where its address can be traced
    // to a file; a plain local would lie on the stack.
    static const int in_program = 0;
    EXPECT_EQ(plat::module_path_of(&in_program), plat::program_path());
    // This function is compiled into platform.so, so its address leads there and not to the
    // program.
    EXPECT_EQ(plat::module_path_of(reinterpret_cast<const void*>(&plat::program_folder)),
              plat::program_folder() + "/platform.so");
    EXPECT_EQ(plat::module_path_of(nullptr), "");
    m.unload();
    EXPECT_FALSE(m.is_loaded());
    EXPECT_EQ(m.symbol("PlatTestAdd"), nullptr);
}

TEST(Module, AttachAndDetachRunOncePerLibrary) {
    ScratchFolder dir;
    std::string log = dir / "log.txt";
    ::setenv("PLATMOD_LOG", log.c_str(), 1);
    {
        plat::Module a, b;
        ASSERT_TRUE(a.load("platmod_ok.dll"));
        // The same library reached through an explicit folder counts as a second use, so no second
        // "attach" is logged.
        ASSERT_TRUE(b.load("platmod_ok.dll", plat::program_folder()));
        EXPECT_EQ(ScratchFolder::slurp(log), "attach\n");
        a.unload();
        EXPECT_EQ(ScratchFolder::slurp(log), "attach\n");
    }
    // Unloading a left b's use in place; b's destructor at the end of the block gave back the last
    // one, and only then did the detach run.
    EXPECT_EQ(ScratchFolder::slurp(log), "attach\ndetach\n");
    ::unsetenv("PLATMOD_LOG");

    plat::ModuleHandle h = plat::load_module("platmod_ok.dll");
    ASSERT_NE(h, nullptr);
    EXPECT_NE(plat::module_symbol(h, "PlatTestAdd"), nullptr);
    plat::free_module(h);
}

// An unload that fails says so (last error 6) and leaves the library loaded
// for its other users; a null handle is refused alike.
TEST(Module, AFailedUnloadIsReported) {
    plat::set_last_error(0);
    EXPECT_FALSE(plat::free_module(nullptr));
    EXPECT_EQ(plat::last_error(), plat::kErrorInvalidHandle);

    plat::Module m;
    ASSERT_TRUE(m.load("platmod_ok.dll")) << m.error_text();
    plat::ModuleHandle other = plat::load_module("platmod_ok.dll");
    ASSERT_NE(other, nullptr);
    // The argument counts unloads up to the one that fails, so 1 hits the very next one.
    plat::fail_module_unload(1);
    EXPECT_FALSE(m.unload());
    EXPECT_EQ(m.error(), static_cast<std::uint32_t>(plat::kErrorInvalidHandle));
    // The Module lets go of its handle even when the unload fails. The use it held is still
    // counted, which is why the other handle is freed twice below.
    EXPECT_FALSE(m.is_loaded());
    EXPECT_NE(plat::module_symbol(other, "PlatTestAdd"), nullptr);
    EXPECT_TRUE(m.unload());  // nothing left to unload
    // One library record serves both users: give both counts back.
    EXPECT_TRUE(plat::free_module(other));
    EXPECT_TRUE(plat::free_module(other));

    plat::fail_module_unload(2);
    plat::ModuleHandle a = plat::load_module("platmod_ok.dll");
    plat::ModuleHandle b = plat::load_module("platmod_ok.dll");
    EXPECT_TRUE(plat::free_module(a));
    EXPECT_FALSE(plat::free_module(b));  // the second one
    // The injected failure strikes once and takes nothing off the count, so repeating the same
    // free succeeds.
    EXPECT_TRUE(plat::free_module(b));
    plat::fail_module_unload(0);
}

TEST(Module, LoadFailuresGiveSystemErrorNumbers) {
    ScratchFolder dir;
    dir.put("junk.so", "this is not a library");
    struct Case {
        std::string name;
        std::string folder;
        std::uint32_t error;
    };
    // An empty folder means the program folder. A given folder is searched alone: platmod_ok is
    // not found in the scratch folder although it lies beside the program.
    const Case cases[] = {
        {"nosuchlib.DLL", "", plat::kErrorModNotFound},
        {"platmod_ok.DLL", dir.path(), plat::kErrorModNotFound},
        {"junk.DLL", dir.path(), plat::kErrorBadExeFormat},
        {"platmod_unresolved.DLL", "", plat::kErrorProcNotFound},
        {"platmod_badattach.DLL", "", plat::kErrorDllInitFailed},
    };
    for (const Case& c : cases) {
        plat::Module m;
        plat::set_last_error(0);
        EXPECT_FALSE(m.load(c.name, c.folder)) << c.name;
        EXPECT_EQ(m.error(), c.error) << c.name;
        EXPECT_EQ(plat::last_error(), c.error) << c.name;
        EXPECT_FALSE(m.error_text().empty()) << c.name;
        EXPECT_FALSE(m.is_loaded());
    }
    // A library whose attach failed is unloaded again and can be tried anew.
    plat::Module m;
    EXPECT_FALSE(m.load("platmod_badattach.DLL"));
    EXPECT_EQ(m.error(), plat::kErrorDllInitFailed);
}

TEST(Module, LoadsFromAGivenFolder) {
    ScratchFolder dir;
    ASSERT_TRUE(plat::copy_file(plat::program_folder() + "/platmod_ok.so", dir / "copy.so", true));
    plat::Module m;
    ASSERT_TRUE(m.load("copy.DLL", dir.path())) << m.error_text();
    auto add = m.entry<int (*)(int, int)>("PlatTestAdd");
    ASSERT_NE(add, nullptr);
    EXPECT_EQ(add(40, 2), 42);
    plat::Module by_path;
    // The folder may also be part of the name, and the .DLL ending is still mapped to the copied
    // .so.
    EXPECT_TRUE(by_path.load(dir / "copy.DLL"));
}

// The extra 1000 shows whose function answered: 2 and 3 give 5 from the library file but 1005 from
// here.
int CarriedAdd(int a, int b) {
    return 1000 + a + b;
}

// A library the program carries answers with its own entry points, wherever
// the file is found, but only where the file is.
TEST(Module, CarriedLibrariesAnswerWithTheProgramsOwnEntries) {
    // Both tables are static and so outlive the test, which does not take the registration back.
    static const plat::CarriedEntry entries[] = {
        {"PlatTestAdd", reinterpret_cast<void*>(&CarriedAdd)}};
    static const plat::CarriedModule carried[] = {{"platmod_carried.so", entries, 1}};
    plat::carry_modules(carried, 1);
    ScratchFolder dir, other, empty;
    ScratchFolder log_dir;
    const std::string log = log_dir / "log.txt";
    ::setenv("PLATMOD_LOG", log.c_str(), 1);
    for (const ScratchFolder* d : {&dir, &other})
        ASSERT_TRUE(plat::copy_file(plat::program_folder() + "/platmod_ok.so",
                                    *d / "platmod_carried.so", true));
    // A folder with the library's name exists but is no file, so loading it must give
    // kErrorBadExeFormat instead of kErrorModNotFound.
    std::filesystem::create_directory(empty / "platmod_carried.so");

    plat::Module a, b;
    ASSERT_TRUE(a.load("platmod_carried.DLL", dir.path())) << a.error_text();
    EXPECT_EQ(a.path(), dir / "platmod_carried.so");
    auto add = a.entry<int (*)(int, int)>("PlatTestAdd");
    ASSERT_NE(add, nullptr);
    EXPECT_EQ(add(2, 3), 1005);  // not the file's
    plat::set_last_error(0);
    EXPECT_EQ(a.symbol("PlatTestOwnAddress"), nullptr);  // not carried
    EXPECT_EQ(plat::last_error(), plat::kErrorProcNotFound);
    // One record for both files, counted; the file's attach never ran.
    ASSERT_TRUE(b.load(other / "platmod_carried.so"));
    plat::ModuleHandle h1 = plat::load_module(dir / "platmod_carried.so");
    plat::ModuleHandle h2 = plat::load_module(other.path() + "/platmod_carried.dll");
    EXPECT_NE(h1, nullptr);
    // Copies in different folders share one handle, because a carried library is known by its file
    // name. Each load still counts and needs its own free.
    EXPECT_EQ(h1, h2);
    plat::free_module(h1);
    plat::free_module(h2);
    a.unload();
    // Unloading a takes away one use only, so b still finds the same function.
    EXPECT_EQ(b.entry<int (*)(int, int)>("PlatTestAdd"), add);
    b.unload();
    EXPECT_EQ(ScratchFolder::slurp(log), "");
    ::unsetenv("PLATMOD_LOG");

    // Where there is no such file, the load fails as it would without the copy.
    struct Case {
        std::string folder;
        std::uint32_t error;
    };
    const Case cases[] = {{log_dir.path(), plat::kErrorModNotFound},
                          {empty.path(), plat::kErrorBadExeFormat}};
    // log_dir holds no file of that name and empty holds only the folder made above, so carrying a
    // library does not make it loadable everywhere.
    for (const Case& c : cases) {
        plat::Module m;
        EXPECT_FALSE(m.load("platmod_carried.dll", c.folder)) << c.folder;
        EXPECT_EQ(m.error(), c.error) << c.folder;
    }
}

TEST(Module, SystemLibrariesComeFromTheLoadersSearch) {
    std::string why;
    plat::ModuleHandle libm = plat::load_system_module("libm.so.6", &why);
    ASSERT_NE(libm, nullptr) << why;
    auto cosine = reinterpret_cast<double (*)(double)>(plat::module_symbol(libm, "cos"));
    ASSERT_NE(cosine, nullptr);
    // The cosine of 0 is exactly 1, so comparing doubles for equality is sound here.
    EXPECT_EQ(cosine(0.0), 1.0);
    EXPECT_EQ(plat::load_system_module("libm.so.6"), libm);  // one record, counted
    plat::free_module(libm);
    plat::free_module(libm);
    // Only a bare file name is searched for; a missing one is 126 with the loader's text.
    for (const char* name : {"libnosuchlibrary.so.9", "", "/usr/lib/libm.so.6"}) {
        // Text and error number are reset for each name, so a result of the previous round can't
        // satisfy the checks.
        why.clear();
        plat::set_last_error(0);
        EXPECT_EQ(plat::load_system_module(name, &why), nullptr) << name;
        EXPECT_EQ(plat::last_error(), plat::kErrorModNotFound) << name;
        EXPECT_FALSE(why.empty()) << name;
    }
}

}  // namespace
