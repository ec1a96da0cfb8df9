/*
 * Exercises the file layer on real files in a scratch folder: opens with access and share modes,
 * reads, seeks, copies, moves, listings, temporary names and atomic saves. Failing calls are
 * mostly paired with a check of plat::last_error(), which has to come before another plat call can
 * replace the number. Fault hooks stand in for a full disk, a failing read or a refused open, and
 * the fixture disarms them after its tests. Forked children show what holds between processes and
 * what a killed save leaves behind.
 */
#include "platform/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <ctime>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "platform/read_faults.h"
#include "platform/syserror.h"
#include "testsupport/read_failure.h"
#include "testsupport/scratch_folder.h"

namespace {

using testsupport::ScratchFolder;

using plat::Access;
using plat::Disposition;
using plat::File;
using plat::Share;

// Root is not held back by permission bits, so tests that expect a chmod to deny access leave out
// that part when the effective user id is 0.
bool running_as_root() {
    return ::geteuid() == 0;
}

class Files : public ::testing::Test {
  protected:
    // Runs even when a failed ASSERT has left the test body early, so a fault armed there cannot
    // reach the next test.
    void TearDown() override { plat::fault::clear(); }
    ScratchFolder dir;
};

TEST(SystemError, MapsErrnoValues) {
    struct Case {
        int e;
        std::uint32_t error;
    };
    // Several errno values may share one system number: EACCES and EPERM both give 5, ENOSPC and
    // EDQUOT both give 112.
    const Case cases[] = {{ENOENT, 2},   {ENOTDIR, 3},  {EACCES, 5},        {EPERM, 5},
                          {EEXIST, 183}, {ENOSPC, 112}, {EDQUOT, 112},      {ENOTEMPTY, 145},
                          {EMFILE, 4},   {EROFS, 19},   {ENAMETOOLONG, 206}};
    for (const Case& c : cases) EXPECT_EQ(plat::error_from_errno(c.e), c.error) << c.e;
    EXPECT_EQ(plat::error_text(32).find("used by another process") != std::string::npos, true);
    EXPECT_EQ(plat::error_text(99999), "Unknown error 99999.");
}

TEST_F(Files, OpenFailuresGiveSystemErrorNumbers) {
    dir.put("exists.dat", "x");
    ASSERT_TRUE(plat::create_folder(dir / "sub"));
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    struct Case {
        std::string name;
        Access access;
        Disposition disposition;
        std::uint32_t error;
    };
    // The length 15 in the last row counts the 10 bytes of "exists.dat", the NUL and the 4 of
    // ".bak"; without it the string would end at the NUL and the row would test an ordinary name.
    const Case cases[] = {
        {"missing.dat", Access::kRead, Disposition::kOpenExisting, plat::kErrorFileNotFound},
        {"nofolder/x.dat", Access::kRead, Disposition::kOpenExisting, plat::kErrorPathNotFound},
        {"nofolder/x.dat", Access::kWrite, Disposition::kCreateAlways, plat::kErrorPathNotFound},
        {"exists.dat", Access::kWrite, Disposition::kCreateNew, plat::kErrorFileExists},
        {"missing.dat", Access::kWrite, Disposition::kTruncateExisting, plat::kErrorFileNotFound},
        {"sub", Access::kRead, Disposition::kOpenExisting, plat::kErrorAccessDenied},
        // A named pipe is no file: refused at once instead of waiting for a writer.
        {"pipe", Access::kRead, Disposition::kOpenExisting, plat::kErrorAccessDenied},
        {"pipe", Access::kReadWrite, Disposition::kOpenAlways, plat::kErrorAccessDenied},
        // A NUL byte would cut the name short and open "exists.dat".
        {std::string("exists.dat\0.bak", 15), Access::kWrite, Disposition::kCreateAlways,
         plat::kErrorInvalidName},
    };
    for (const Case& c : cases) {
        File f;
        // Zeroed for each row, so that the number left by the row before cannot pass for this
        // row's error.
        plat::set_last_error(0);
        EXPECT_FALSE(f.open(dir / c.name, c.access, Share::kDenyNone, c.disposition)) << c.name;
        EXPECT_EQ(plat::last_error(), c.error) << c.name;
        EXPECT_FALSE(f.is_open());
    }
    // The refused kCreateNew row and the name with the NUL must both have left this file's content
    // alone.
    EXPECT_EQ(ScratchFolder::slurp(dir / "exists.dat"), "x");
    if (!running_as_root()) {
        // Mode 0400 leaves the owner reading only, so the same file refuses the write open and
        // admits the read open.
        std::string locked = dir.put("locked.dat", "x");
        ::chmod(locked.c_str(), 0400);
        File f;
        EXPECT_FALSE(f.open(locked, Access::kWrite, Share::kDenyNone, Disposition::kOpenExisting));
        EXPECT_EQ(plat::last_error(), plat::kErrorAccessDenied);
        EXPECT_TRUE(f.open_read(locked));
    }
}

TEST_F(Files, ReadsWritesAndSeeksBeyondFourGigabytes) {
    File f;
    ASSERT_TRUE(
        f.open(dir / "big.dat", Access::kReadWrite, Share::kDenyAll, Disposition::kCreateNew));
    // Above 2^32 = 4,294,967,296, so an offset cut to 32 bits anywhere on the way would come back
    // as a different number.
    const std::int64_t far = 5'000'000'000LL;
    EXPECT_EQ(f.seek(far), far);
    ASSERT_TRUE(f.write("END"));
    // Only three bytes were written, but the gap before them counts towards the size:
    // 5,000,000,003.
    EXPECT_EQ(f.size(), far + 3);
    // Three back from 5,000,000,003 is 5,000,000,000, the first byte of "END".
    EXPECT_EQ(f.seek(-3, plat::SeekFrom::kEnd), far);
    char buf[8] = {};
    EXPECT_EQ(f.read(buf, sizeof buf), 3);
    EXPECT_EQ(std::string(buf, 3), "END");
    EXPECT_EQ(f.read(buf, sizeof buf), 0);  // at the end
    // At the end read returns 0 as a normal result, while read_exact treats the missing byte as a
    // failure and sets an error.
    EXPECT_FALSE(f.read_exact(buf, 1));
    EXPECT_EQ(plat::last_error(), plat::kErrorHandleEof);
    EXPECT_EQ(f.seek(-1, plat::SeekFrom::kBegin), -1);
    EXPECT_EQ(plat::last_error(), plat::kErrorNegativeSeek);
    EXPECT_EQ(f.seek(10), 10);
    // The cut is made at the current position, so the seek to 10 just before decides the new size.
    ASSERT_TRUE(f.truncate_here());
    EXPECT_EQ(f.size(), 10);
    EXPECT_TRUE(f.flush());
    EXPECT_TRUE(f.close());
    EXPECT_EQ(plat::file_size(dir / "big.dat"), 10);
}

TEST_F(Files, AccessIsEnforcedAndAppendWritesAtTheEnd) {
    std::string p = dir.put("log.txt", "one\n");
    File f;
    ASSERT_TRUE(f.open_append(p));
    // The seek has no say in where an append lands: "two" still goes after "one", as the content
    // check below shows.
    f.seek(0);
    ASSERT_TRUE(f.write("two\n"));
    char c;
    EXPECT_EQ(f.read(&c, 1), -1);
    EXPECT_EQ(plat::last_error(), plat::kErrorAccessDenied);
    f.close();
    EXPECT_EQ(ScratchFolder::slurp(p), "one\ntwo\n");

    ASSERT_TRUE(f.open_read(p));
    EXPECT_FALSE(f.write("x"));
    EXPECT_EQ(plat::last_error(), plat::kErrorAccessDenied);
    f.close();
    // With no file open the error is an invalid handle, not the access denied that the read-only
    // open gave for the same write.
    EXPECT_FALSE(f.write("x"));
    EXPECT_EQ(plat::last_error(), plat::kErrorInvalidHandle);
}

// An open is checked in both directions: its access against what the first open denies, and its
// share mode against the access the first already has. The fourth row fails only by the second
// direction: the first denies nothing, but it is reading and the newcomer denies reading.
TEST_F(Files, ShareModesAreKeptBetweenOpens) {
    struct Case {
        Access first_access;
        Share first_share;
        Access second_access;
        Share second_share;
        bool admitted;
    };
    const Case cases[] = {
        {Access::kRead, Share::kDenyWrite, Access::kRead, Share::kDenyWrite, true},
        {Access::kRead, Share::kDenyWrite, Access::kWrite, Share::kDenyNone, false},
        {Access::kRead, Share::kDenyNone, Access::kReadWrite, Share::kDenyNone, true},
        {Access::kRead, Share::kDenyNone, Access::kWrite, Share::kDenyRead, false},
        {Access::kWrite, Share::kDenyAll, Access::kRead, Share::kDenyNone, false},
        {Access::kWrite, Share::kDenyRead, Access::kWrite, Share::kDenyNone, true},
        {Access::kWrite, Share::kDenyNone, Access::kRead, Share::kDenyWrite, false},
        {Access::kAppend, Share::kDenyWrite, Access::kRead, Share::kDenyNone, true},
    };
    std::string p = dir.put("shared.dat", "data");
    for (const Case& c : cases) {
        File first, second;
        ASSERT_TRUE(first.open(p, c.first_access, c.first_share, Disposition::kOpenExisting));
        plat::set_last_error(0);
        EXPECT_EQ(second.open(p, c.second_access, c.second_share, Disposition::kOpenExisting),
                  c.admitted)
            << static_cast<int>(c.first_access) << "/" << static_cast<int>(c.first_share)
            << " then " << static_cast<int>(c.second_access) << "/"
            << static_cast<int>(c.second_share);
        if (!c.admitted) {
            EXPECT_EQ(plat::last_error(), plat::kErrorSharingViolation);
        }
        // The second file is closed as well, because in the admitted rows it is still open and the
        // last open has to start with nobody holding the file.
        first.close();
        second.close();
        // Once the first is closed, the second open goes through.
        EXPECT_TRUE(second.open(p, c.second_access, c.second_share, Disposition::kOpenExisting));
    }
}

// Creating over a file empties it, so the share check has to come before the truncation. Otherwise
// an open that is refused would still destroy the content that the reader is holding.
TEST_F(Files, RefusedOpenDoesNotTruncate) {
    std::string p = dir.put("keep.dat", "precious");
    File reader;
    ASSERT_TRUE(reader.open(p, Access::kRead, Share::kDenyWrite, Disposition::kOpenExisting));
    File writer;
    EXPECT_FALSE(writer.create(p));
    EXPECT_EQ(plat::last_error(), plat::kErrorSharingViolation);
    EXPECT_EQ(ScratchFolder::slurp(p), "precious");
}

TEST_F(Files, ShareModesHoldAcrossProcesses) {
    std::string p = dir.put("other.dat", "x");
    // The child reports on the first pipe whether it got the file, and the second tells it when to
    // let go, so the order of the steps does not depend on timing.
    int ready[2], done[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(done), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child holds the file until a byte arrives and then leaves by _exit, which skips the
    // destructors and the test framework's own shutdown; the fixture it inherited belongs to the
    // parent.
    if (child == 0) {
        File f;
        char c =
            f.open(p, Access::kReadWrite, Share::kDenyAll, Disposition::kOpenExisting) ? 'y' : 'n';
        (void)!::write(ready[1], &c, 1);
        (void)!::read(done[0], &c, 1);
        ::_exit(0);
    }
    char c = 0;
    // Blocks until the child has tried its open, so the open below surely meets the child's hold.
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    ASSERT_EQ(c, 'y');
    File f;
    EXPECT_FALSE(f.open_read(p));
    EXPECT_EQ(plat::last_error(), plat::kErrorSharingViolation);
    (void)!::write(done[1], &c, 1);
    // The child does not close the file itself. Its share mode goes when the process ends, so the
    // parent has to wait for that before it opens again.
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(f.open_read(p));
    for (int fd : {ready[0], ready[1], done[0], done[1]}) ::close(fd);
}

TEST_F(Files, DeleteMoveAndCopy) {
    std::string a = dir.put("a.dat", "alpha");
    std::string b = dir.put("b.dat", "beta");
    ASSERT_TRUE(plat::create_folder(dir / "sub"));

    EXPECT_FALSE(plat::delete_file(dir / "none.dat"));
    EXPECT_EQ(plat::last_error(), plat::kErrorFileNotFound);
    EXPECT_FALSE(plat::delete_file(dir / "nofolder/none.dat"));
    EXPECT_EQ(plat::last_error(), plat::kErrorPathNotFound);
    // A folder is refused with access denied, even an empty one; remove_folder is the call for
    // those.
    EXPECT_FALSE(plat::delete_file(dir / "sub"));
    EXPECT_EQ(plat::last_error(), plat::kErrorAccessDenied);

    // Without a third argument an existing target stops the move and stays as it is; passing true,
    // as below, replaces it.
    EXPECT_FALSE(plat::move_file(a, b));
    EXPECT_EQ(plat::last_error(), plat::kErrorAlreadyExists);
    EXPECT_EQ(ScratchFolder::slurp(b), "beta");
    EXPECT_FALSE(plat::move_file(dir / "none.dat", dir / "c.dat"));
    EXPECT_EQ(plat::last_error(), plat::kErrorFileNotFound);
    EXPECT_TRUE(plat::move_file(a, b, true));
    EXPECT_EQ(ScratchFolder::slurp(b), "alpha");
    EXPECT_FALSE(plat::file_exists(a));

    ::chmod(b.c_str(), 0640);
    // Here the third argument has the opposite sense to the one of move_file: true means fail if
    // the target exists, false means overwrite it.
    EXPECT_TRUE(plat::copy_file(b, dir / "c.dat", true));
    EXPECT_EQ(ScratchFolder::slurp(dir / "c.dat"), "alpha");
    struct stat st {};
    ::stat((dir / "c.dat").c_str(), &st);
    // The copy takes over the permission bits of its source, which were set to 0640 above.
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    dir.put("d.dat", "old");
    EXPECT_FALSE(plat::copy_file(b, dir / "d.dat", true));
    EXPECT_EQ(plat::last_error(), plat::kErrorFileExists);
    EXPECT_TRUE(plat::copy_file(b, dir / "d.dat", false));
    EXPECT_EQ(ScratchFolder::slurp(dir / "d.dat"), "alpha");
    EXPECT_FALSE(plat::copy_file(dir / "none.dat", dir / "e.dat", false));
    EXPECT_EQ(plat::last_error(), plat::kErrorFileNotFound);

    std::string bytes;
    EXPECT_TRUE(plat::read_file(b, &bytes));
    EXPECT_EQ(bytes, "alpha");
}

TEST_F(Files, CopyThatRunsOutOfSpaceLeavesNoTarget) {
    // One megabyte, so that the copy needs more than one write: fail_write_after(2) lets the first
    // through and fails the second, as DiskFullDuringSaveKeepsTheOldFile shows.
    std::string src = dir.put("src.dat", std::string(1 << 20, 'x'));
    std::string old = dir.put("dst.dat", "old");
    plat::fault::fail_write_after(2);
    EXPECT_FALSE(plat::copy_file(src, old, false));
    EXPECT_EQ(plat::last_error(), plat::kErrorDiskFull);
    // Even with overwriting allowed, a copy that fails halfway leaves the old target whole.
    EXPECT_EQ(ScratchFolder::slurp(old), "old");
    std::vector<plat::FolderEntry> entries;
    ASSERT_TRUE(plat::find_files(dir / "*", &entries));
    EXPECT_EQ(entries.size(), 2u);  // no temporary file left behind
}

TEST_F(Files, AttributesAndFreeSpace) {
    std::string plain = dir.put("plain.dat", "x");
    std::string hidden = dir.put(".hidden", "x");
    ASSERT_TRUE(plat::set_read_only(plain, true));
    // Compared as a whole mask, so an unexpected extra bit fails too.
    EXPECT_EQ(plat::file_attributes(plain), plat::kAttrArchive | plat::kAttrReadOnly);
    ASSERT_TRUE(plat::set_read_only(plain, false));
    EXPECT_EQ(plat::file_attributes(plain), plat::kAttrArchive);
    // Nothing but the leading dot of the name makes this file hidden.
    EXPECT_EQ(plat::file_attributes(hidden), plat::kAttrArchive | plat::kAttrHidden);
    EXPECT_EQ(plat::file_attributes(dir.path()) & plat::kAttrDirectory, plat::kAttrDirectory);
    EXPECT_EQ(plat::file_attributes(dir / "none"), plat::kInvalidAttributes);
    EXPECT_EQ(plat::last_error(), plat::kErrorFileNotFound);
    EXPECT_GT(plat::file_modified_time(plain), 0);

    plat::DiskSpace space;
    ASSERT_TRUE(plat::disk_free_space(dir.path(), &space));
    EXPECT_GT(space.total, 0u);
    // The space open to ordinary users can be smaller than the free space, because file systems
    // may keep blocks back for root.
    EXPECT_LE(space.available, space.free);
    EXPECT_LE(space.free, space.total);
    EXPECT_FALSE(plat::disk_free_space(dir / "none/deeper", &space));
    EXPECT_EQ(plat::last_error(), plat::kErrorPathNotFound);
}

TEST_F(Files, FoldersAreCreatedRemovedAndListed) {
    EXPECT_TRUE(plat::create_folder(dir / "f"));
    EXPECT_FALSE(plat::create_folder(dir / "f"));
    EXPECT_EQ(plat::last_error(), plat::kErrorAlreadyExists);
    // create_folder makes one level and needs the parent to exist, while create_folders below
    // makes x, x/y and x/y/z in one call.
    EXPECT_FALSE(plat::create_folder(dir / "x/y"));
    EXPECT_EQ(plat::last_error(), plat::kErrorPathNotFound);
    EXPECT_TRUE(plat::create_folders(dir / "x/y/z"));
    EXPECT_TRUE(plat::folder_exists(dir / "x/y/z"));
    // Removal is not recursive: x still holds y, so it stays.
    EXPECT_FALSE(plat::remove_folder(dir / "x"));
    EXPECT_EQ(plat::last_error(), plat::kErrorDirNotEmpty);
    EXPECT_TRUE(plat::remove_folder(dir / "x/y/z"));
    EXPECT_FALSE(plat::remove_folder(dir / "x/y/z"));
    EXPECT_EQ(plat::last_error(), plat::kErrorFileNotFound);

    // The current folder belongs to the whole process, so it is noted here and put back for
    // whatever runs next.
    std::string here = plat::current_folder();
    ASSERT_TRUE(plat::set_current_folder(dir / "f"));
    // The path is made canonical for the comparison, as the system reports the current folder with
    // symbolic links resolved and the scratch path may run through one.
    EXPECT_EQ(plat::current_folder(), std::filesystem::canonical(dir / "f").string());
    ASSERT_TRUE(plat::set_current_folder(here));
    EXPECT_FALSE(plat::set_current_folder(dir / "none"));
    EXPECT_EQ(plat::last_error(), plat::kErrorFileNotFound);
}

TEST_F(Files, FindFilesMatchesWildcards) {
    for (const char* name : {"WT1.DT1", "wt2.dt1", "WT3.DT2", "notes", ".hidden.DT1"})
        dir.put(name, "x");
    plat::create_folder(dir / "SUB.DT1");
    struct Case {
        std::string pattern;
        std::vector<std::string> names;
    };
    // The order of the names is part of the check: they come sorted by byte value, upper case
    // before lower, so "WT3.DT2" stands before "notes" and "wt2.dt1" last. Matching itself ignores
    // case, finds dot files and folders, and lets "*.*" match "notes", which has no dot. The
    // entries "." and ".." do not appear.
    const Case cases[] = {
        {"*.DT1", {".hidden.DT1", "SUB.DT1", "WT1.DT1", "wt2.dt1"}},
        {"WT?.DT?", {"WT1.DT1", "WT3.DT2", "wt2.dt1"}},
        {"*.*", {".hidden.DT1", "SUB.DT1", "WT1.DT1", "WT3.DT2", "notes", "wt2.dt1"}},
        {"notes", {"notes"}},
    };
    for (const Case& c : cases) {
        std::vector<plat::FolderEntry> entries;
        ASSERT_TRUE(plat::find_files(dir / c.pattern, &entries)) << c.pattern;
        std::vector<std::string> names;
        for (const auto& e : entries) names.push_back(e.name);
        EXPECT_EQ(names, c.names) << c.pattern;
    }
    std::vector<plat::FolderEntry> entries;
    ASSERT_TRUE(plat::find_files(dir / "SUB.*", &entries));
    EXPECT_EQ(entries[0].attributes & plat::kAttrDirectory, plat::kAttrDirectory);
    // No match is a failure with file not found, not a success with an empty list; a missing
    // folder gives path not found instead.
    EXPECT_FALSE(plat::find_files(dir / "*.XYZ", &entries));
    EXPECT_EQ(plat::last_error(), plat::kErrorFileNotFound);
    EXPECT_FALSE(plat::find_files(dir / "none/*.*", &entries));
    EXPECT_EQ(plat::last_error(), plat::kErrorPathNotFound);
}

TEST(Wildcard, ComparesCharactersNotBytes) {
    struct Case {
        const char* wildcard;
        const char* name;
        bool match;
    };
    const Case cases[] = {
        {"a*b?c", "aXXbYc", true},
        {"a*b?c", "abc", false},
        {"*", "", true},
        {"*x", "xxx", true},
        {"A.dAT", "a.Dat", true},
        {"?.txt", "\x83\x5C.txt", true},
        {"??.txt", "\x83\x5C.txt", false},
        // The second bytes are trail bytes: different characters, whatever their case.
        {"\x83\x61", "\x83\x41", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(plat::wildcard_match(c.wildcard, c.name), c.match) << c.wildcard << " " << c.name;
}

TEST_F(Files, TempFilesAreNewAndUnique) {
    std::string a = plat::create_temp_file(dir.path(), "CIF");
    std::string b = plat::create_temp_file(dir.path(), "LWFX");
    ASSERT_FALSE(a.empty());
    ASSERT_FALSE(b.empty());
    EXPECT_NE(a, b);
    EXPECT_TRUE(std::regex_match(a, std::regex(".*/CIF[0-9A-F]{1,4}\\.TMP")));
    // Only the first three characters of the prefix are used: "LWFX" gives a name starting with
    // "LWF".
    EXPECT_TRUE(std::regex_match(b, std::regex(".*/LWF[0-9A-F]{1,4}\\.TMP")));
    // The file already exists, empty, when its name is returned, which keeps the name from being
    // handed out again.
    EXPECT_TRUE(plat::file_exists(a));
    EXPECT_EQ(plat::file_size(a), 0);
    EXPECT_TRUE(plat::create_temp_file(dir / "none", "CIF").empty());
    EXPECT_EQ(plat::last_error(), plat::kErrorPathNotFound);
}

TEST_F(Files, WorkFileNamesFollowTheClockAndNeverCollide) {
    struct tm tm {};
    // The year in a tm counts from 1900 and the month from 0, so the 2 below is March.
    tm.tm_year = 2024 - 1900;
    tm.tm_mon = 2;
    tm.tm_mday = 5;
    tm.tm_hour = 13;
    tm.tm_min = 45;
    tm.tm_sec = 2;
    // A negative value lets mktime work out whether daylight saving applies, so the local hour
    // stays 13 in any time zone.
    tm.tm_isdst = -1;
    // After "WT" come the year, the short month name, and then day 05, hour 13, minute 45 and
    // second 02, each in two digits.
    EXPECT_EQ(plat::work_file_name(std::mktime(&tm), ".DT1"), "WT2024Mar05134502.DT1");

    // Two calls in a row usually fall within the same second, where the clock alone would give one
    // name twice. The second must differ and still fit the pattern below.
    std::string first = plat::create_work_file(dir.path(), ".DT1");
    std::string second = plat::create_work_file(dir.path(), ".DT1");
    ASSERT_FALSE(first.empty());
    ASSERT_FALSE(second.empty());
    EXPECT_NE(first, second);
    const std::regex pattern(".*/WT[0-9]{4}[A-Z][a-z]{2}[0-9]{8}\\.DT1");
    EXPECT_TRUE(std::regex_match(first, pattern)) << first;
    EXPECT_TRUE(std::regex_match(second, pattern)) << second;
    EXPECT_TRUE(plat::file_exists(first));
    EXPECT_TRUE(plat::file_exists(second));
    EXPECT_TRUE(plat::create_work_file(dir / "none", ".DT1").empty());
    EXPECT_EQ(plat::last_error(), plat::kErrorPathNotFound);
}

TEST_F(Files, AtomicSaveReplacesOnlyOnCommit) {
    std::string target = dir.put("layout.txt", "old");
    ::chmod(target.c_str(), 0640);
    {
        plat::AtomicFile save;
        ASSERT_TRUE(save.begin(target));
        ASSERT_TRUE(save.write("new contents"));
        // The new text is already written but not yet visible under the target's name; a reader
        // sees the old content until the commit.
        EXPECT_EQ(ScratchFolder::slurp(target), "old");
        ASSERT_TRUE(save.commit());
    }
    EXPECT_EQ(ScratchFolder::slurp(target), "new contents");
    struct stat st {};
    ::stat(target.c_str(), &st);
    // The saved file keeps the 0640 of the file it replaced.
    EXPECT_EQ(st.st_mode & 0777, 0640u);

    {
        plat::AtomicFile save;
        ASSERT_TRUE(save.begin(target));
        ASSERT_TRUE(save.write("half"));
        save.abort();
        // An abort ends the save, so a commit after it has nothing to put in place and reports
        // failure.
        EXPECT_FALSE(save.commit());
    }
    {
        plat::AtomicFile save;  // dropped without a commit
        ASSERT_TRUE(save.begin(target));
        ASSERT_TRUE(save.write("half"));
    }
    EXPECT_EQ(ScratchFolder::slurp(target), "new contents");
    std::vector<plat::FolderEntry> entries;
    ASSERT_TRUE(plat::find_files(dir / "*", &entries));
    // Only layout.txt is left: the aborted save and the dropped one both cleared away their
    // temporary files.
    EXPECT_EQ(entries.size(), 1u);

    plat::AtomicFile fresh;
    ASSERT_TRUE(fresh.begin(dir / "fresh.txt"));
    ASSERT_TRUE(fresh.write("x"));
    ASSERT_TRUE(fresh.commit());
    EXPECT_EQ(ScratchFolder::slurp(dir / "fresh.txt"), "x");

    // A new file that someone else created meanwhile is not overwritten.
    plat::AtomicFile late;
    ASSERT_TRUE(late.begin(dir / "late.txt"));
    ASSERT_TRUE(late.write("mine"));
    dir.put("late.txt", "theirs");
    EXPECT_FALSE(late.commit(false));
    EXPECT_EQ(plat::last_error(), plat::kErrorFileExists);
    EXPECT_EQ(ScratchFolder::slurp(dir / "late.txt"), "theirs");

    plat::AtomicFile nowhere;
    EXPECT_FALSE(nowhere.begin(dir / "none/x.txt"));
    EXPECT_EQ(plat::last_error(), plat::kErrorPathNotFound);
    if (!running_as_root()) {
        ::chmod(target.c_str(), 0440);
        plat::AtomicFile locked;
        // Refused at the start, although replacing a file by a rename would need write permission
        // only on the folder; a read-only target is thus protected from a save as from an ordinary
        // write.
        EXPECT_FALSE(locked.begin(target));
        EXPECT_EQ(plat::last_error(), plat::kErrorAccessDenied);
    }
}

TEST_F(Files, AtomicSaveKeepsTheShareModesOfOpenFiles) {
    std::string target = dir.put("shared.dat", "old");
    {
        File reader;  // an open that lets others write does not stop a save
        ASSERT_TRUE(reader.open(target, plat::Access::kRead, plat::Share::kDenyNone,
                                plat::Disposition::kOpenExisting));
        plat::AtomicFile save;
        ASSERT_TRUE(save.begin(target));
        ASSERT_TRUE(save.write("one"));
        ASSERT_TRUE(save.commit());
    }
    {
        File reader;  // an open that denies writing does, with a sharing violation
        ASSERT_TRUE(reader.open_read(target));
        plat::AtomicFile save;
        EXPECT_FALSE(save.begin(target));
        EXPECT_EQ(plat::last_error(), plat::kErrorSharingViolation);
    }
    plat::AtomicFile save;
    ASSERT_TRUE(save.begin(target));
    ASSERT_TRUE(save.write("two"));
    {
        File reader;  // opened between begin and commit
        ASSERT_TRUE(reader.open_read(target));
        // The share modes are checked a second time here, because begin found the file free and
        // the reader came only afterwards.
        EXPECT_FALSE(save.commit());
        EXPECT_EQ(plat::last_error(), plat::kErrorSharingViolation);
    }
    EXPECT_EQ(ScratchFolder::slurp(target), "one");
    std::vector<plat::FolderEntry> entries;
    ASSERT_TRUE(plat::find_files(dir / "*", &entries));
    // The save object is still alive at this point, so it was the failed commit, not the
    // destructor, that removed the temporary file.
    EXPECT_EQ(entries.size(), 1u);  // no temporary file left
}

// A save whose program was killed leaves its temporary file; the next one
// of the same target removes it, never the temporary file of a living save.
TEST_F(Files, StaleTemporaryFilesOfKilledSavesAreRemoved) {
    std::string target = dir.put("out.dat", "old");
    std::string other = dir.put("other.dat", "x");
    // Runs a save in a child that kills itself before the commit. SIGKILL cannot be caught, so no
    // destructor gets to remove the temporary file. The result is true only when a signal ended
    // the child; a begin or write that failed leads to _exit(1) and gives false.
    auto killedSave = [](const std::string& path) {
        pid_t child = ::fork();
        if (child == 0) {
            plat::AtomicFile save;
            if (save.begin(path) && save.write("half")) ::kill(::getpid(), SIGKILL);
            ::_exit(1);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        return WIFSIGNALED(status);
    };
    ASSERT_TRUE(killedSave(target));
    ASSERT_TRUE(killedSave(target));
    ASSERT_TRUE(killedSave(other));
    ASSERT_TRUE(killedSave(dir / "out00001.dat"));
    dir.put(".out.dat.notahex!.tmp", "kept: not a save's name");
    auto temporaries = [&]() {
        std::vector<plat::FolderEntry> entries;
        plat::find_files(dir / ".*.tmp", &entries);
        return entries.size();
    };
    // Two from out.dat, one each from other.dat and out00001.dat, and the odd name put there by
    // hand. The second killed save left the first one's file in place.
    ASSERT_EQ(temporaries(), 5u);

    plat::AtomicFile living;
    ASSERT_TRUE(living.begin(target));
    ASSERT_TRUE(living.write("new"));
    // The living save has a temporary file for the same target, which makes three, but only the
    // two of the dead processes go.
    EXPECT_EQ(plat::AtomicFile::remove_stale(target), 2);
    EXPECT_EQ(temporaries(), 4u);  // the living save's, the other targets' and the odd name
    // The target may hold wildcards. This one fits out00001.dat, which itself does not exist since
    // its save was killed, but not out.dat, whose living save must stay untouched.
    EXPECT_EQ(plat::AtomicFile::remove_stale(dir / "out?????.dat"), 1);
    EXPECT_EQ(plat::AtomicFile::remove_stale(dir / "missing.dat"), 0);
    ASSERT_TRUE(living.commit());
    EXPECT_EQ(ScratchFolder::slurp(target), "new");
    EXPECT_EQ(plat::AtomicFile::remove_stale(other), 1);
    // Of the four, the wildcard call took one, the commit turned the living save's into the target
    // and the call above took other.dat's. What stays is the odd name, which does not have the
    // form of a save's file.
    EXPECT_EQ(temporaries(), 1u);
    EXPECT_EQ(ScratchFolder::slurp(other), "x");
}

TEST_F(Files, DiskFullDuringSaveKeepsTheOldFile) {
    std::string target = dir.put("data.dat", "old");
    plat::AtomicFile save;
    ASSERT_TRUE(save.begin(target));
    // Armed after begin, so that the count starts with the writes below: the first passes and the
    // second fails.
    plat::fault::fail_write_after(2);
    EXPECT_TRUE(save.write("first"));
    EXPECT_FALSE(save.write("second"));
    EXPECT_EQ(plat::last_error(), plat::kErrorDiskFull);
    EXPECT_TRUE(save.write("third"));  // the hook fires once
    // A later write can succeed although an earlier one was lost, so the caller has to act on the
    // failure itself and abort.
    save.abort();
    EXPECT_EQ(ScratchFolder::slurp(target), "old");
}

// The read hook: each row arms a fault and reads a 10,000-byte file in
// blocks of 4,096 bytes through File::read, then whole through read_file and
// copy_file; what comes before the failure, and the error, are as from a disk.
TEST_F(Files, ReadFaultsFailReadsAsADiskWould) {
    std::string data(10000, 'x');
    // The letters repeat every 26 bytes and a block of 4,096 is no multiple of that, so data
    // shifted by one block would not compare equal at the end.
    for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<char>('a' + i % 26);
    const std::string path = dir.put("data.dat", data);
    const std::string other = dir.put("other.dat", data);
    struct Case {
        const char* what;
        plat::fault::ReadFault fault;
        std::vector<std::int64_t> counts;  // of the blocks read in turn; -1 failed
        bool wholeFails;                   // read_file and copy_file of data.dat
    };
    // A fault holds a name to match, the number of the read that fails, whether later reads fail
    // too, and the offset from which reads fail; 0 and -1 leave the number and the offset out of
    // play. The file reads as 4096 + 4096 + 1808 bytes. With a fault from byte 5000 the second
    // block, 4096 to 8191, fails as a whole instead of returning its first 904 bytes.
    const Case cases[] = {
        {"second read", {"", 2, false, -1}, {4096, -1, 1808, 0}, false},
        {"from the second read on", {"", 2, true, -1}, {4096, -1, -1, -1}, true},
        {"from byte 5000", {"", 0, false, 5000}, {4096, -1, -1, -1}, true},
        {"from the block's start", {"", 0, false, 4096}, {4096, -1, -1, -1}, true},
        {"past the end", {"", 0, false, 10000}, {4096, 4096, 1808, 0}, false},
        {"another file's name", {"other", 0, false, 0}, {4096, 4096, 1808, 0}, false},
        {"its own name", {"data.dat", 0, false, 9000}, {4096, 4096, -1, -1}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        plat::fault::fail_reads(c.fault);
        File f;
        ASSERT_TRUE(f.open_read(path));
        std::vector<char> block(4096);
        for (std::size_t i = 0; i < c.counts.size(); ++i) {
            EXPECT_EQ(f.read(block.data(), block.size()), c.counts[i]) << i;
            // After a failed read the file goes on from where the disk stopped.
            if (c.counts[i] < 0) {
                EXPECT_EQ(plat::last_error(), plat::kErrorGenFailure);
                // Moves to the start of the next block, so the rows do not depend on where a
                // failed read leaves the position: after the failure at i = 1 it is 8192, from
                // where 1808 bytes remain.
                f.seek(static_cast<std::int64_t>(i + 1) * 4096);
            }
        }
        f.close();
        if (c.fault.nth > 0 && !c.fault.persist) continue;  // the one failure is spent
        std::string bytes;
        EXPECT_EQ(plat::read_file(path, &bytes), !c.wholeFails);
        EXPECT_EQ(plat::copy_file(path, dir / "copy.dat", false), !c.wholeFails);
        EXPECT_EQ(plat::file_exists(dir / "copy.dat"), !c.wholeFails);  // no cut copy
        // Removed so that the next row's check for a missing copy does not find this one; where no
        // copy was made the call merely fails.
        plat::delete_file(dir / "copy.dat");
        if (c.wholeFails) {
            EXPECT_GT(plat::fault::failed_reads(), 0) << "the hook fired";
        }
        plat::fault::clear_read_faults();
    }
    // Disarmed, nothing fails and read_exact is whole again.
    File f;
    ASSERT_TRUE(f.open_read(path));
    std::string all(data.size(), '\0');
    EXPECT_TRUE(f.read_exact(all.data(), all.size()));
    EXPECT_EQ(all, data);
}

// The tests' object arms the hook for its life and counts the failures.
TEST_F(Files, FailReadsObjectArmsTheHookWhileAlive) {
    const std::string path = dir.put("data.dat", std::string(100, 'x'));
    std::string bytes;
    {
        auto fail = testsupport::FailReads::FromByte(50, "data");
        EXPECT_FALSE(plat::read_file(path, &bytes));
        // Checked directly after the failed read, before another system call can change errno.
        EXPECT_EQ(errno, EIO);
        EXPECT_EQ(fail.Failed(), 1);
        File f;
        ASSERT_TRUE(f.open_read(path));
        // Bytes 0 to 49 lie before the fault and read normally; the next single byte is number 50
        // and fails, which brings the count to 2.
        char head[50];
        EXPECT_TRUE(f.read_exact(head, sizeof head));
        EXPECT_FALSE(f.read_exact(head, 1));
        EXPECT_EQ(fail.Failed(), 2);
    }
    // The object went out of scope with the block above, which disarmed the hook, so the same read
    // now gets all 100 bytes.
    EXPECT_TRUE(plat::read_file(path, &bytes));
    EXPECT_EQ(bytes.size(), 100u);
}

TEST_F(Files, OpenFaultHitsOnlyItsPath) {
    std::string a = dir.put("a.dat", "x");
    std::string b = dir.put("b.dat", "x");
    plat::fault::fail_open(a);
    File f;
    EXPECT_FALSE(f.open_read(a));
    EXPECT_EQ(plat::last_error(), plat::kErrorAccessDenied);
    EXPECT_TRUE(f.open_read(b));
    // The second argument picks the error to report; left out, as for the first file, it is access
    // denied.
    plat::fault::fail_open(b, plat::kErrorSharingViolation);
    EXPECT_FALSE(f.open_read(b));
    EXPECT_EQ(plat::last_error(), plat::kErrorSharingViolation);
    plat::fault::clear();
    EXPECT_TRUE(f.open_read(a));
}

}  // namespace
