/*
 * Checks the path functions, which work on strings of bytes: splitting into folder, name and
 * extension, joining, and making a path absolute. The names include CP932 and UTF-8 bytes, since
 * both kinds must split at the right "/".
 */
#include "platform/path.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

namespace {

namespace path = plat::path;

TEST(Path, SplitsFolderNameAndExtension) {
    struct Case {
        std::string p, folder, name, ext, stem;
    };
    // The extension starts at the last dot of the file name: "c.tar.gz" gives ".gz", a leading dot
    // as in ".profile" starts none, and a dot in a folder name is ignored.
    const Case cases[] = {
        {"/a/b/c.txt", "/a/b", "c.txt", ".txt", "/a/b/c"},
        {"/c.txt", "/", "c.txt", ".txt", "/c"},
        {"c.tar.gz", "", "c.tar.gz", ".gz", "c.tar"},
        {"/a.dir/file", "/a.dir", "file", "", "/a.dir/file"},
        {"/a/.profile", "/a", ".profile", "", "/a/.profile"},
        {"/a/b/", "/a/b", "", "", "/a/b/"},
        {"", "", "", "", ""},
        // A double-byte name whose trail byte is 0x5C stays whole.
        {"/w/\x83\x5C.DT1", "/w", "\x83\x5C.DT1", ".DT1", "/w/\x83\x5C"},
        // UTF-8 folder names whose last byte reads as a CP932 lead byte: the
        // "/" after them is the separator ("日本語", "DATEN Е", "data ā").
        {"/s/\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E/MEMK.CBL",
         "/s/\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E", "MEMK.CBL", ".CBL",
         "/s/\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E/MEMK"},
        {"DATEN \xD0\x95/MEMK.CBL", "DATEN \xD0\x95", "MEMK.CBL", ".CBL", "DATEN \xD0\x95/MEMK"},
        {"data \xC4\x81/M.\xC4\x81", "data \xC4\x81", "M.\xC4\x81", ".\xC4\x81", "data \xC4\x81/M"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(path::folder(c.p), c.folder) << c.p;
        EXPECT_EQ(path::file_name(c.p), c.name) << c.p;
        EXPECT_EQ(path::extension(c.p), c.ext) << c.p;
        EXPECT_EQ(path::without_extension(c.p), c.stem) << c.p;
    }
    // The new extension brings its own dot. It is appended when the name has none to replace.
    EXPECT_EQ(path::replace_extension("/w/WT1.DT1", ".BWK"), "/w/WT1.BWK");
    EXPECT_EQ(path::replace_extension("/w/name", ".BAK"), "/w/name.BAK");
}

TEST(Path, JoinsAndTestsAbsolutePaths) {
    EXPECT_EQ(path::join("/a", "b"), "/a/b");
    EXPECT_EQ(path::join("/a/", "b"), "/a/b");
    // An absolute second part wins and the first is dropped.
    EXPECT_EQ(path::join("/a", "/b"), "/b");
    EXPECT_EQ(path::join("", "b"), "b");
    EXPECT_EQ(path::with_trailing_separator("/a"), "/a/");
    EXPECT_EQ(path::with_trailing_separator("/a/"), "/a/");
    // An empty path stays empty, as adding "/" would turn it into the root.
    EXPECT_EQ(path::with_trailing_separator(""), "");
    EXPECT_TRUE(path::is_absolute("/x"));
    EXPECT_FALSE(path::is_absolute("x/y"));
    EXPECT_FALSE(path::is_absolute("C:\\x"));
    EXPECT_FALSE(path::is_absolute(""));
}

TEST(Path, MakesPathsAbsolute) {
    char cwd[4096];
    ASSERT_NE(::getcwd(cwd, sizeof cwd), nullptr);
    EXPECT_EQ(path::make_absolute("x/./y/../z"), std::string(cwd) + "/x/z");
    // Three ".." against two folders stop at the root.
    EXPECT_EQ(path::make_absolute("/a/b/../../.."), "/");
    // Doubled slashes collapse but a trailing one is kept, while a final "." goes together with
    // its slash.
    EXPECT_EQ(path::make_absolute("/a//b/"), "/a/b/");
    EXPECT_EQ(path::make_absolute("/a/b/."), "/a/b");
}

}  // namespace
