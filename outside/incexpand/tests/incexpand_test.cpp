// The include-expansion stand-in: includes replaced by their files, nested
// and beside the including file; missing files and sources fail.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "testsupport/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

// Gives each test a fresh folder and its own handle on the library; sources, includes, setup file
// and output all live in that folder.
class IncexpandTest : public ::testing::Test {
  protected:
    fs::path dir;
    std::unique_ptr<testsupport::ScratchFolder> scratch_;
    void* lib = nullptr;
    using Main = int32_t (*)(int32_t, const char*, const char*, const char*);
    Main main = nullptr;

    void SetUp() override {
        const char* bin = std::getenv("ORVANE_BIN_DIR");
        ASSERT_NE(bin, nullptr);
        lib = dlopen((fs::path(bin) / "incexpand.so").c_str(), RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(lib, nullptr) << dlerror();
        main = reinterpret_cast<Main>(dlsym(lib, "TrzcobMain"));
        ASSERT_NE(main, nullptr);
        scratch_ = std::make_unique<testsupport::ScratchFolder>("incexpand_");
        dir = scratch_->path();
        fs::create_directories(dir / "sub");
        // Run passes this file each time, and TrzcobMain returns 8 when a setup file it is given
        // cannot be opened.
        Write("setup.ini", "/v\n");
    }
    void TearDown() override {
        // GoogleTest calls TearDown even after a failed assertion in SetUp, so lib may still be
        // null.
        if (lib) dlclose(lib);
        scratch_.reset();
    }
    void Write(const std::string& name, const std::string& text) {
        std::ofstream(dir / name, std::ios::binary) << text;
    }
    // A missing file also reads as an empty string, so a test for absence has to use fs::exists.
    std::string Read(const std::string& name) {
        std::ifstream in(dir / name, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    int Run(const std::string& source) {
        return main(0, (dir / source).c_str(), (dir / "out.cbl").c_str(), (dir / "setup.ini").c_str());
    }
};

TEST_F(IncexpandTest, IncludesAreReplacedByTheirLines) {
    Write("order.trz", "       01 R.\n       %INCLUDE sub/a.inc.\n       05 Z PIC X.\n");
    // The lower-case keyword is accepted too, and b.inc resolves to sub/b.inc because names are
    // looked up beside the including file.
    Write("sub/a.inc", "           05 A PIC X.\n       %include b.inc\n");
    Write("sub/b.inc", "           05 B PIC 9.\n");
    EXPECT_EQ(Run("order.trz"), 0);
    EXPECT_EQ(Read("out.cbl"),
              "       01 R.\n           05 A PIC X.\n           05 B PIC 9.\n       05 Z PIC X.\n");
}

TEST_F(IncexpandTest, MissingFilesFailWithoutOutput) {
    Write("order.trz", "       %INCLUDE missing.inc\n");
    EXPECT_EQ(Run("order.trz"), 4);
    // The expansion is collected in memory first, so a failed include ends the run before any
    // output is written.
    EXPECT_FALSE(fs::exists(dir / "out.cbl"));
    EXPECT_EQ(Run("nothing.trz"), 8);
    // The file includes itself until the depth limit stops it: the copy at depth 15 would open
    // depth 16, so 4 is returned and passed up.
    Write("loop.trz", "       %INCLUDE loop.trz\n");
    EXPECT_EQ(Run("loop.trz"), 4);
}

}  // namespace
