// File primitives and the path check before reading.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "formfile.h"
#include "platform/files.h"
#include "testsupport/scratch_folder.h"

using namespace formdesc;

namespace {

// Each test on this fixture works on real files in its own scratch folder, where Write puts a file
// and Path gives its full name. Failures that are hard to stage on disk are armed through
// plat::fault. The calls report through a return code and, beside it, a system error number or
// last_error, and the tests compare both.
class FileIo : public ::testing::Test {
  protected:
    void SetUp() override {
        scratch_ = std::make_unique<testsupport::ScratchFolder>("fdio");
        dir_ = scratch_->path();
    }
    // Armed failures are dropped first so that none reaches the next test. The folder regains its
    // owner rights before the scratch object goes, because entries cannot be deleted without write
    // and search permission on it.
    void TearDown() override {
        plat::fault::clear();
        std::filesystem::permissions(dir_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add);
        scratch_.reset();
    }
    std::string Path(const std::string& name) const { return dir_ + "/" + name; }
    void Write(const std::string& name, const std::string& bytes) {
        // The temporary stream closes at the end of this statement, so the bytes are written out
        // before a test opens the file.
        std::ofstream(Path(name), std::ios::binary) << bytes;
    }
    std::string dir_;
    std::unique_ptr<testsupport::ScratchFolder> scratch_;
};

}  // namespace

TEST_F(FileIo, CreateWriteSeekReadClose) {
    std::uint32_t handle = 0, syserr = 0;
    ASSERT_EQ(fcsopenfile(Path("a.SMD").c_str(), 0x1010, &handle, &syserr), 0);
    EXPECT_EQ(fcs_write(handle, "0123456789", 10, &syserr), 10);
    EXPECT_EQ(fcs_write(handle, "", 0, &syserr), 0);
    EXPECT_EQ(fcslseek(handle, 0, 2, &syserr), 10u);
    // Counted from position 10, where the seek to the end left off: 10 - 4 = 6, so four bytes
    // remain for the read below.
    EXPECT_EQ(fcslseek(handle, -4, 1, &syserr), 6u);
    char buf[16] = {};
    EXPECT_EQ(fcsread(handle, buf, 16, &syserr), 4u);  // short read at the end
    EXPECT_EQ(std::string(buf, 4), "6789");
    EXPECT_EQ(fcslseek(handle, 2, 0, &syserr), 2u);
    EXPECT_EQ(fcsread(handle, buf, 3, &syserr), 3u);
    EXPECT_EQ(std::string(buf, 3), "234");
    EXPECT_EQ(syserr, 0u);
    EXPECT_EQ(fcslseek(handle, -1, 0, &syserr), 0xFFFFFFFFu);
    EXPECT_NE(syserr, 0u);
    EXPECT_EQ(fcsclose(handle, &syserr), 0);
    // A closed handle is gone.
    syserr = 0;
    EXPECT_EQ(fcsclose(handle, &syserr), -1);
    EXPECT_EQ(syserr, 6u);
    EXPECT_EQ(fcsread(handle, buf, 1, &syserr), 0xFFFFFFFFu);
    EXPECT_EQ(fcs_write(handle, "x", 1, &syserr), -1);
}

TEST_F(FileIo, OpenFailuresMapToCodes) {
    std::uint32_t handle = 0, syserr = 0;
    EXPECT_EQ(fcsopenfile(Path("missing.PMD").c_str(), 0, &handle, &syserr), -209);
    EXPECT_EQ(syserr, 2u);
    // Unlike 0x1010, which creates a.SMD in the test above, 0x12 does not create a missing file.
    EXPECT_EQ(fcsopenfile(Path("missing.PMD").c_str(), 0x12, &handle, &syserr), -209);
    EXPECT_EQ(handle, 0u);

    // Exclusive open against a second open of the same file.
    Write("x.SMD", "data");
    ASSERT_EQ(fcsopenfile(Path("x.SMD").c_str(), 0x12, &handle, &syserr), 0);
    std::uint32_t other = 0;
    // The first handle must still be open here; once it is closed, the same 0x20 open succeeds
    // twice.
    EXPECT_EQ(fcsopenfile(Path("x.SMD").c_str(), 0x20, &other, &syserr), -202);
    EXPECT_EQ(syserr, 32u);
    EXPECT_EQ(fcsclose(handle, &syserr), 0);
    // Shared reading.
    std::uint32_t r1 = 0, r2 = 0;
    ASSERT_EQ(fcsopenfile(Path("x.SMD").c_str(), 0x20, &r1, &syserr), 0);
    ASSERT_EQ(fcsopenfile(Path("x.SMD").c_str(), 0x20, &r2, &syserr), 0);
    EXPECT_EQ(fcsclose(r1, &syserr), 0);
    EXPECT_EQ(fcsclose(r2, &syserr), 0);

    // The file exists and opened just now, so the code can only come from the armed number.
    plat::fault::fail_open(Path("x.SMD"), 19);
    EXPECT_EQ(fcsopenfile(Path("x.SMD").c_str(), 0x1010, &handle, &syserr), -219);
    plat::fault::fail_open(Path("x.SMD"), 4);
    EXPECT_EQ(fcsopenfile(Path("x.SMD").c_str(), 0x20, &handle, &syserr), -223);
    // 999 has no code of its own and falls to -222, yet the caller still gets the raw number.
    plat::fault::fail_open(Path("x.SMD"), 999);
    EXPECT_EQ(fcsopenfile(Path("x.SMD").c_str(), 0x20, &handle, &syserr), -222);
    EXPECT_EQ(syserr, 999u);
}

TEST(OpenErrorTable, Codes) {
    const std::pair<std::uint32_t, std::int32_t> table[] = {
        {2, -209},  {3, -212},  {4, -223},  {5, -218},   {15, -217},  {17, -210},
        {19, -219}, {20, -207}, {26, -211}, {27, -203},  {32, -202},  {65, -218},
        {83, -202}, {101, -201}, {102, -201}, {103, -213}, {104, -215}, {105, -224},
        {123, -212}, {1, -222}, {112, -222},
    };
    for (auto [err, code] : table) EXPECT_EQ(open_error_code(err), code) << err;
}

TEST_F(FileIo, ReadPathCheck) {
    Write("form.SMD", "x");
    Write(".hidden", "x");
    std::filesystem::create_directory(Path("sub"));
    FormError error{};
    EXPECT_EQ(read_path_check(Path("form.SMD").c_str(), &error), 0);
    EXPECT_EQ(error.last_error, 0);
    EXPECT_EQ(read_path_check(Path("sub").c_str(), &error), -208);
    EXPECT_EQ(error.last_error, -208);
    // The file exists, so -225 comes from its leading dot and not from a failed lookup.
    EXPECT_EQ(read_path_check(Path(".hidden").c_str(), &error), -225);
    EXPECT_EQ(error.last_error, -225);
    EXPECT_EQ(read_path_check(Path("none.SMD").c_str(), &error), -209);
    EXPECT_EQ(error.last_error, -209);
    // A path through a file is a path that cannot be found.
    EXPECT_EQ(read_path_check(Path("form.SMD/x").c_str(), &error), -212);
    // 5000 characters exceed the Linux path limit of 4096, which gives -212 and not the -209 of a
    // missing file.
    EXPECT_EQ(read_path_check(std::string(5000, 'a').c_str(), &error), -212);
    EXPECT_EQ(error.last_error, -212);
}
